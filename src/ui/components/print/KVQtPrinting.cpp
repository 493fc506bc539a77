/*
 * Puts the print engine's dialogs on screen as Qt windows and joins them with a printer device and
 * the engine in one object. The options dialog works on a copy of the settings, which reaches the
 * caller on acceptance alone. The progress window lives from ShowProgress until CloseProgress or
 * until the user closes it, and page numbers sent while there is none are ignored.
 */
#include "ui/components/print/KVQtPrinting.h"

#include "ui/components/print/TPrintForm.h"
#include "ui/components/print/TPrintOptionsForm.h"

namespace kv {

TQtPrintWindows::~TQtPrintWindows() { CloseProgress(); }

bool TQtPrintWindows::RunPrintOptions(TPrintDevice& device, TPrintSettingsRec& settings,
                                      const TPrintPagesEvent& estimator, int firstPageHeaderPx,
                                      int nextPageHeaderPx) {
  TPrintOptionsForm dialog(device,
                           {.Settings = settings,
                            .Estimator = estimator,
                            .FirstPageHeaderPx = firstPageHeaderPx,
                            .NextPageHeaderPx = nextPageHeaderPx},
                           parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  settings = dialog.Settings;
  return true;
}

void TQtPrintWindows::ShowProgress() {
  CloseProgress();
  progress_ = new TPrintForm(parent_);
  // Closing also deletes the form. The QPointer turns null with it, so a window closed by the user
  // leaves no dangling pointer for ProgressPage.
  progress_->setAttribute(Qt::WA_DeleteOnClose);
  progress_->show();
}

void TQtPrintWindows::ProgressPage(int page) {
  if (progress_) progress_->SetPage(page);
}

void TQtPrintWindows::CloseProgress() {
  if (progress_) progress_->close();
  progress_ = nullptr;
}

TQtPrinting::TQtPrinting(QWidget* parent, const TClock& clock, const TFormatSettings& fs, QPrinter* printer)
    : Device(printer ? *printer : ProgramPrinter(), parent), Windows(parent), Engine(Device, Windows, clock, fs) {}

}  // namespace kv
