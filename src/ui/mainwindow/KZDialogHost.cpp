#include "ui/mainwindow/KZDialogHost.h"

#include <QApplication>
#include <QProgressDialog>

#include "ui/platform/KVQtText.h"

namespace kv {

TKZDialogHost::~TKZDialogHost() { delete progress_.data(); }


void TKZDialogHost::ProgressStart(const std::string& caption, int max) {
  if (depth_++ > 0) return;
  progress_ = new QProgressDialog(QApplication::activeWindow());
  progress_->setObjectName("LoadProgress");
  progress_->setWindowTitle(QStr(caption));
  progress_->setLabelText(QStr(caption));
  progress_->setCancelButton(nullptr);
  progress_->setRange(0, max > 0 ? max : 100);
  progress_->setMinimumDuration(0);
  progress_->setWindowModality(Qt::NonModal);
  progress_->setValue(0);
  progress_->show();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TKZDialogHost::ProgressPosition(int position) {
  if (!progress_) return;
  progress_->setValue(std::min(position, progress_->maximum()));
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TKZDialogHost::ProgressEnd() {
  if (depth_ > 0 && --depth_ > 0) return;
  delete progress_.data();
}

}  // namespace kv
