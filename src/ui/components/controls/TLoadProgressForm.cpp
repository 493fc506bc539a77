#include "ui/components/controls/TLoadProgressForm.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

namespace kv {

TLoadProgressForm::TLoadProgressForm(QWidget* owner, const QString& caption, int max)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  setObjectName("TLoadProgressForm");
  setWindowTitle(caption);
  setWindowModality(Qt::NonModal);
  auto* grid = new QGridLayout(this);
  GeneralLabel = new QLabel(caption, this);
  GeneralLabel->setObjectName("GeneralLabel");
  QFont bold = GeneralLabel->font();
  bold.setBold(true);
  GeneralLabel->setFont(bold);
  Label2 = new QLabel(QStringLiteral("Bestand:"), this);
  Label2->setObjectName("Label2");
  FilenaamLabel = new QLabel(this);
  FilenaamLabel->setObjectName("FilenaamLabel");
  FilenaamLabel->setMinimumWidth(380);
  FilenaamLabel->setTextInteractionFlags(Qt::NoTextInteraction);
  Label4 = new QLabel(QStringLiteral("Actie:"), this);
  Label4->setObjectName("Label4");
  AktieLabel = new QLabel(this);
  AktieLabel->setObjectName("AktieLabel");
  PBar = new QProgressBar(this);
  PBar->setObjectName("PBar");
  PBar->setRange(0, max > 0 ? max : 100);
  PBar->setValue(0);
  grid->addWidget(GeneralLabel, 0, 0, 1, 2);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(FilenaamLabel, 1, 1);
  grid->addWidget(Label4, 2, 0);
  grid->addWidget(AktieLabel, 2, 1);
  grid->addWidget(PBar, 3, 0, 1, 2);
  grid->setColumnStretch(1, 1);
}

void TLoadProgressForm::ShowFileLine(bool on) {
  Label2->setVisible(on);
  FilenaamLabel->setVisible(on);
}

void TLoadProgressForm::Step(const QString& action, int position) {
  AktieLabel->setText(action);
  PBar->setValue(std::clamp(position, PBar->minimum(), PBar->maximum()));
  Repaint();
}

void TLoadProgressForm::Repaint() {
  if (isVisible()) repaint();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace kv
