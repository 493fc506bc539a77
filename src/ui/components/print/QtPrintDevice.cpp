#include "ui/components/print/QtPrintDevice.h"

#include <QFile>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

QPrinter& ProgramPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

TQtPrintDevice::TQtPrintDevice(QPrinter& printer, QWidget* dialogParent)
    : printer_(printer), dialogParent_(dialogParent) {}

TQtPrintDevice::~TQtPrintDevice() {
  canvas_.reset();
  if (painter_.isActive()) painter_.end();
}

std::string TQtPrintDevice::PrinterName() const {
  if (printer_.outputFormat() == QPrinter::PdfFormat)
    return printer_.outputFileName().isEmpty() ? std::string("PDF") : StdStr(printer_.outputFileName());
  return StdStr(printer_.printerName());
}

bool TQtPrintDevice::Portrait() const { return printer_.pageLayout().orientation() == QPageLayout::Portrait; }

void TQtPrintDevice::SetPortrait(bool portrait) {
  if (printing_) return;
  printer_.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
}

void TQtPrintDevice::SetTitle(const std::string& title) { printer_.setDocName(QStr(title)); }

bool TQtPrintDevice::Setup() {
  QPrintDialog dialog(&printer_, dialogParent_);
  return dialog.exec() == QDialog::Accepted;
}

void TQtPrintDevice::BeginDoc() {
  page_ = 0;
  printing_ = false;
  // A PDF printer without a file has nowhere to print to.
  if (printer_.outputFormat() == QPrinter::PdfFormat && printer_.outputFileName().isEmpty()) return;
  if (!painter_.begin(&printer_)) return;
  canvas_ = std::make_unique<TQtCanvas>(painter_, DefaultSystemColors());
  printing_ = true;
  page_ = 1;
}

void TQtPrintDevice::NewPage() {
  if (!printing_) return;
  printer_.newPage();
  ++page_;
}

void TQtPrintDevice::EndDoc() {
  if (!printing_) return;
  canvas_.reset();
  painter_.end();
  printing_ = false;
}

void TQtPrintDevice::Abort() {
  if (!printing_) return;
  canvas_.reset();
  printer_.abort();
  if (painter_.isActive()) painter_.end();
  printing_ = false;
  // Nothing of an aborted job is printed: a half-written file goes as well.
  if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
    QFile::remove(printer_.outputFileName());
}

TCanvas& TQtPrintDevice::Canvas() {
  if (printing_ && canvas_) return *canvas_;
  const int dpi = printer_.resolution();
  if (!measureCanvas_ || measureImage_.logicalDpiX() != dpi) {
    measureCanvas_.reset();
    measureImage_ = QImage(16, 16, QImage::Format_RGB32);
    const int dpm = qRound(dpi / 0.0254);
    measureImage_.setDotsPerMeterX(dpm);
    measureImage_.setDotsPerMeterY(dpm);
    measureCanvas_ = std::make_unique<TQtCanvas>(measureImage_, DefaultSystemColors());
  }
  return *measureCanvas_;
}

int TQtPrintDevice::PageWidth() const { return printer_.pageLayout().paintRectPixels(printer_.resolution()).width(); }

int TQtPrintDevice::PageHeight() const {
  return printer_.pageLayout().paintRectPixels(printer_.resolution()).height();
}

int TQtPrintDevice::PageWidthMM() const {
  return static_cast<int>(printer_.pageLayout().paintRect(QPageLayout::Millimeter).width());
}

int TQtPrintDevice::PageHeightMM() const {
  return static_cast<int>(printer_.pageLayout().paintRect(QPageLayout::Millimeter).height());
}

}  // namespace kv
