/*
 * Runs a blocking download on a worker thread while a modal dialog keeps the event loop alive.
 * DownloadInWindow holds the cancel flag, the window and the results on its own stack, and both
 * threads reach them by reference. Cancelling only raises the flag; the modal loop ends when the
 * worker's queued call reaches Finish.
 */
#include "ui/platform/TDownloadWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <thread>

#include "engine/platform/KVInternet.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtDialogHost.h"

namespace kv {

TDownloadWindow::TDownloadWindow(QWidget* owner, const std::string& address, std::atomic<bool>& cancel)
    : QDialog(owner), cancel_(cancel) {
  setObjectName("TDownloadWindow");
  setWindowTitle("Downloaden");
  StatusLabel = new QLabel(QStr("Bezig met downloaden van " + address), this);
  StatusLabel->setObjectName("StatusLabel");
  StatusLabel->setWordWrap(true);
  StatusLabel->setMinimumWidth(360);
  CancelBut = new QPushButton("&Annuleren", this);
  CancelBut->setObjectName("CancelBut");
  connect(CancelBut, &QPushButton::clicked, this, &TDownloadWindow::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CancelBut);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(StatusLabel);
  layout->addLayout(buttons);
}

// Does not close the window, because the worker still refers to it and to the caller's locals. A
// second Escape or click finds the flag set and does nothing.
void TDownloadWindow::reject() {
  if (cancel_) return;
  cancel_ = true;
  StatusLabel->setText("De download wordt afgebroken...");
  CancelBut->setEnabled(false);
}

void TDownloadWindow::Finish() { QDialog::done(QDialog::Accepted); }

bool DownloadInWindow(const std::string& address, const std::string& fileName, long maxSeconds, uint64_t maxBytes,
                      std::string* refusal) {
  std::atomic<bool> cancel{false};
  TDownloadWindow window(DialogOwner(), address, cancel);
  bool ok = false;
  std::string why;
  // The transfer's end is told to the window through its event queue; the window's loop runs
  // until it arrives, also when the transfer ended before the window showed.
  std::thread transfer([&]() {
    ok = DownloadToFile(address, fileName, maxSeconds, maxBytes, &why, &cancel);
    QMetaObject::invokeMethod(&window, [&window]() { window.Finish(); }, Qt::QueuedConnection);
  });
  window.exec();
  // The worker writes ok and why, so they may be read only after the join.
  transfer.join();
  if (refusal) *refusal = why;
  return ok;
}

}  // namespace kv
