#include "ui/mainwindow/KZDialogHost.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>

#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

// While the progress window is up, a modal window that opens over it (the password of the book
// being opened, a question) comes on top and takes the keys; the progress window waits behind it
// and is in front again once that window is gone.
class TProgressStepsAside : public QObject {
public:
  explicit TProgressStepsAside(QDialog* progress) : QObject(progress), progress_(progress) {
    qApp->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Show && e->type() != QEvent::Hide) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->isWindow() || w == progress_ || w->windowModality() == Qt::NonModal) return false;
    if (e->type() == QEvent::Show) {
      if (asideFor_.contains(w)) return false;
      asideFor_.push_back(w);
      OnTop(false);
      // Once it is on the screen: in front, with the keys.
      QTimer::singleShot(0, w, [w]() {
        w->raise();
        w->activateWindow();
      });
    } else if (asideFor_.removeAll(w) > 0 && asideFor_.isEmpty()) {
      OnTop(true);
    }
    return false;
  }

private:
  void OnTop(bool on) {
    const bool shown = progress_->isVisible();
    progress_->setWindowFlag(Qt::WindowStaysOnTopHint, on);  // hides the window
    if (shown) progress_->show();
    if (!on) progress_->lower();
  }

  QDialog* progress_;
  QList<QWidget*> asideFor_;
};

}  // namespace

TKZDialogHost::~TKZDialogHost() { delete progress_.data(); }

void TKZDialogHost::ProgressStart(const std::string& caption, int max) {
  if (depth_++ > 0) return;
  progress_ = new TLoadProgressForm(DialogOwner(), QStr(caption), max);
  general_ = progress_->GeneralLabel;
  file_ = progress_->FilenaamLabel;
  action_ = progress_->AktieLabel;
  bar_ = progress_->PBar;
  new TProgressStepsAside(progress_);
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
  if (progress_) progress_->Repaint();
  else QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace kv
