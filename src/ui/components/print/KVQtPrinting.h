// A print job of the program as the windows start one: the program's printer (or a PDF file),
// the options dialog and the progress window, and the print engine over them.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "engine/components/print/KVPrintEngine.h"
#include "ui/components/print/QtPrintDevice.h"
#include "ui/components/print/TPrintForm.h"

class QPrinter;
class QWidget;

namespace kv {

// The dialogs of the print engine as Qt windows.
class TQtPrintWindows : public TPrintWindows {
public:
  explicit TQtPrintWindows(QWidget* parent) : parent_(parent) {}
  ~TQtPrintWindows() override;
  bool RunPrintOptions(TPrintDevice& device, TPrintSettingsRec& settings, const TPrintPagesEvent& estimator,
                       int firstPageHeaderPx, int nextPageHeaderPx) override;
  void ShowProgress() override;
  void ProgressPage(int page) override;
  void CloseProgress() override;
  TPrintForm* Progress() const { return progress_; }

private:
  QWidget* parent_;
  QPointer<TPrintForm> progress_;
};

// Everything one printing window needs: device, windows and engine, for as long as it prints.
class TQtPrinting {
public:
  // `clock` and `fs` give the footer's date; `printer` defaults to the program's printer.
  TQtPrinting(QWidget* parent, const TClock& clock, const TFormatSettings& fs, QPrinter* printer = nullptr);
  TQtPrintDevice Device;
  TQtPrintWindows Windows;
  TPrintEngine Engine;
};

}  // namespace kv
