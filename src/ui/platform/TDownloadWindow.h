// A download as the program's windows run it: the transfer goes on a thread of its own while the
// small modal window "Downloaden" names the address with the button "&Annuleren". The program's
// windows keep painting meanwhile, and the user can stop the transfer at any moment.
#pragma once

#include <QDialog>

#include <atomic>
#include <cstdint>
#include <string>

class QLabel;
class QPushButton;

namespace kv {

class TDownloadWindow : public QDialog {
  Q_OBJECT
public:
  // Sets `cancel` when the user cancels; the window goes once Finish is called.
  TDownloadWindow(QWidget* owner, const std::string& address, std::atomic<bool>& cancel);

  QLabel* StatusLabel = nullptr;
  QPushButton* CancelBut = nullptr;  // "&Annuleren"

  // The transfer ended: the window closes.
  void Finish();

public slots:
  // Escape, the window's close button and "Annuleren" cancel the transfer; the window stays
  // until the transfer has stopped.
  void reject() override;

private:
  std::atomic<bool>& cancel_;
};

// DownloadToFile (engine/platform/KVInternet.h) run while TDownloadWindow shows above the
// active window: its result, and in `refusal` the reason it was refused, given up at its time
// limit or cancelled. Fits TDownloadFunction.
bool DownloadInWindow(const std::string& address, const std::string& fileName, long maxSeconds, uint64_t maxBytes,
                      std::string* refusal);

}  // namespace kv
