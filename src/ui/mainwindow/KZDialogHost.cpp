#include "ui/mainwindow/KZDialogHost.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

#include "ui/platform/KVQtText.h"

namespace kv {

TKZDialogHost::~TKZDialogHost() { delete progress_.data(); }

void TKZDialogHost::ProgressStart(const std::string& caption, int max) {
  if (depth_++ > 0) return;
  progress_ = new QDialog(QApplication::activeWindow(), Qt::Dialog | Qt::WindowStaysOnTopHint);
  progress_->setObjectName("TLoadProgressForm");
  progress_->setWindowTitle(QStr(caption));
  progress_->setWindowModality(Qt::NonModal);
  auto* grid = new QGridLayout(progress_);
  general_ = new QLabel(QStr(caption), progress_);
  general_->setObjectName("GeneralLabel");
  QFont bold = general_->font();
  bold.setBold(true);
  general_->setFont(bold);
  auto* fileCaption = new QLabel(QStringLiteral("Bestand:"), progress_);
  fileCaption->setObjectName("Label2");
  file_ = new QLabel(progress_);
  file_->setObjectName("FilenaamLabel");
  // A long path is cut in the middle by the window's width, not by growing it off the screen.
  file_->setMinimumWidth(380);
  file_->setTextInteractionFlags(Qt::NoTextInteraction);
  auto* actionCaption = new QLabel(QStringLiteral("Actie:"), progress_);
  actionCaption->setObjectName("Label4");
  action_ = new QLabel(progress_);
  action_->setObjectName("AktieLabel");
  bar_ = new QProgressBar(progress_);
  bar_->setObjectName("PBar");
  bar_->setRange(0, max > 0 ? max : 100);
  bar_->setValue(0);
  grid->addWidget(general_, 0, 0, 1, 2);
  grid->addWidget(fileCaption, 1, 0);
  grid->addWidget(file_, 1, 1);
  grid->addWidget(actionCaption, 2, 0);
  grid->addWidget(action_, 2, 1);
  grid->addWidget(bar_, 3, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  progress_->show();
  Repaint();
}

void TKZDialogHost::ProgressLines(const std::string& general, const std::string& file, const std::string& action) {
  if (!progress_ || depth_ > 1) return;  // a nested window's lines would overwrite the outer one's
  general_->setText(QStr(general));
  const QString path = QStr(file);
  file_->setToolTip(path);
  file_->setText(file_->fontMetrics().elidedText(path, Qt::ElideMiddle, std::max(file_->width(), 380)));
  action_->setText(QStr(action));
  Repaint();
}

void TKZDialogHost::ProgressPosition(int position) {
  if (!progress_) return;
  bar_->setValue(std::clamp(position, bar_->minimum(), bar_->maximum()));
  Repaint();
}

void TKZDialogHost::ProgressEnd() {
  if (depth_ > 0 && --depth_ > 0) return;
  delete progress_.data();
  general_ = file_ = action_ = nullptr;
  bar_ = nullptr;
}

void TKZDialogHost::Repaint() {
  // The window has no event loop of its own while the work runs: it is painted at once.
  if (progress_) progress_->repaint();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace kv
