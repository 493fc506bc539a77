// The print engine's printer over a QPrinter: a system printer or a PDF file, its pages drawn
// through the engine's canvas on a QPainter; before the document starts, a picture of the same
// resolution to measure texts on.
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>

#include "engine/components/print/KVPrintDevice.h"

class QPrinter;
class QWidget;

namespace kv {

class TQtCanvas;

class TQtPrintDevice : public TPrintDevice {
public:
  explicit TQtPrintDevice(QPrinter& printer, QWidget* dialogParent = nullptr);
  ~TQtPrintDevice() override;

  std::string PrinterName() const override;
  bool Portrait() const override;
  void SetPortrait(bool portrait) override;
  void SetTitle(const std::string& title) override;
  bool Setup() override;

  void BeginDoc() override;
  bool Printing() const override { return printing_; }
  void NewPage() override;
  void EndDoc() override;
  void Abort() override;
  int PageNumber() const override { return page_; }

  TCanvas& Canvas() override;

  int PageWidth() const override;
  int PageHeight() const override;
  int PageWidthMM() const override;
  int PageHeightMM() const override;

  QPrinter& Printer() { return printer_; }

private:
  // A PDF printer without a file: the file the user names (in the documents folder, the
  // printing window's title as its name); empty when the user cancels.
  QString AskPdfFile() const;
  void ForgetAskedPdf();

  QPrinter& printer_;
  QWidget* dialogParent_;
  QPainter painter_;
  std::unique_ptr<TQtCanvas> canvas_;
  QImage measureImage_;
  std::unique_ptr<TQtCanvas> measureCanvas_;
  bool printing_ = false;
  int page_ = 0;
  QString askedPdf_;  // the file this job asked for, told to the user when it is written
};

// The program's printer: the one the user chose last, for the whole run.
QPrinter& ProgramPrinter();

}  // namespace kv
