/*
 * Takes one QPrinter through a print job. BeginDoc opens the painter and a canvas on it, NewPage
 * advances, and EndDoc or Abort closes both again. The printing_ flag gates the last three, so
 * after a BeginDoc that did not start they do nothing, and Printing() tells the caller so.
 * Canvas() gives the page's canvas during a job and at other times a small image of the printer's
 * resolution to measure on. A file name asked from the user belongs to one job and is taken off
 * the printer afterwards.
 */
#include "ui/components/print/QtPrintDevice.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "engine/platform/KVWinUtil.h"
#include "engine/platform/ODialog.h"
#include "ui/components/print/TPrintForm.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"
#include "ui/platform/KVWidgetUtil.h"

namespace kv {

// Built at the first call and shared by all callers, so a printer or orientation set for one job
// is still there for the next.
QPrinter& ProgramPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

TQtPrintDevice::TQtPrintDevice(QPrinter& printer, QWidget* dialogParent)
    : printer_(printer), dialogParent_(dialogParent) {}

TQtPrintDevice::~TQtPrintDevice() {
  // The canvas draws through painter_, so it goes before the painter ends.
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
  // A running job keeps the orientation it began with; the request is dropped silently.
  if (printing_) return;
  printer_.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
}

void TQtPrintDevice::SetTitle(const std::string& title) { printer_.setDocName(QStr(title)); }

bool TQtPrintDevice::Setup() {
  QPrintDialog dialog(&printer_, dialogParent_);
  return dialog.exec() == QDialog::Accepted;
}

QString TQtPrintDevice::AskPdfFile() const {
  QWidget* window = dialogParent_ ? dialogParent_->window() : nullptr;
  QString name = window && !window->windowTitle().isEmpty() ? window->windowTitle() : printer_.docName();
  // The window's title as the file's name, without what a file name cannot hold.
  name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]+")), QStringLiteral(" ")).replace('\r', ' ');
  // Trims the ends and folds runs of spaces: the title "Rooster: week 3/4" becomes "Rooster week 3
  // 4". A title of nothing but forbidden characters ends up empty and gets the fixed name below.
  name = name.simplified();
  if (name.isEmpty()) name = QStringLiteral("Kasvolo");
  const QString folder = SaveDialogFolder(GetSpecialFolder(TSpecialFolder::Personal));
  // The progress window stays on top of every window: it steps aside while the user chooses.
  QList<QWidget*> aside;
  // Windows that were already hidden are left out of the list, so the loop after the dialog does
  // not bring them up.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<TPrintForm*>(w) && w->isVisible()) {
      aside.push_back(w);
      w->hide();
    }
  QFileDialog dialog(window, QStringLiteral("PDF opslaan als"), QDir(folder).filePath(name + ".pdf"),
                     QStringLiteral("PDF bestanden (*.pdf)"));
  dialog.setObjectName("PdfFileDialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  for (QWidget* w : aside) w->show();
  return chosen ? dialog.selectedFiles().constFirst() : QString();
}

void TQtPrintDevice::BeginDoc() {
  page_ = 0;
  printing_ = false;
  askedPdf_.clear();
  // A PDF printer without a file asks the user for one; without an answer nothing prints.
  if (printer_.outputFormat() == QPrinter::PdfFormat && printer_.outputFileName().isEmpty()) {
    askedPdf_ = AskPdfFile();
    // Leaves printing_ false and page_ 0, the state the caller sees after a cancelled choice.
    if (askedPdf_.isEmpty()) return;
    printer_.setOutputFileName(askedPdf_);
  }
  if (!painter_.begin(&printer_)) {
    // The name must not stay on the printer when the painter fails to start, or the next BeginDoc
    // would find a file name and not ask.
    ForgetAskedPdf();
    return;
  }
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
  if (!askedPdf_.isEmpty()) {
    // ForgetAskedPdf clears askedPdf_, so the message needs its own copy of the name.
    const QString file = askedPdf_;
    ForgetAskedPdf();
    ShowInformation("De afdruk is als PDF opgeslagen in \"" + StdStr(QDir::toNativeSeparators(file)) + "\".");
  }
}

void TQtPrintDevice::ForgetAskedPdf() {
  // The next job asks again: a file chosen once is not written over unasked.
  if (!askedPdf_.isEmpty()) printer_.setOutputFileName(QString());
  askedPdf_.clear();
}

void TQtPrintDevice::Abort() {
  if (!printing_) return;
  canvas_.reset();
  // Aborting comes before the painter ends, because ending it normally completes the document.
  printer_.abort();
  if (painter_.isActive()) painter_.end();
  printing_ = false;
  // Nothing of an aborted job is printed: a half-written file goes as well.
  if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
    QFile::remove(printer_.outputFileName());
  // This empties the printer's file name when the job asked for it, and the removal above still
  // needs that name; hence last.
  ForgetAskedPdf();
}

TCanvas& TQtPrintDevice::Canvas() {
  if (printing_ && canvas_) return *canvas_;
  const int dpi = printer_.resolution();
  // The measuring canvas is kept until the resolution differs. The image stores whole dots per
  // metre, which rounds back to the same dpi: 600 / 0.0254 gives 23622, and 23622 * 0.0254 is 600
  // again, so the comparison does not rebuild it at each call.
  if (!measureCanvas_ || measureImage_.logicalDpiX() != dpi) {
    // The old canvas draws on measureImage_ and has to go before that image is replaced.
    measureCanvas_.reset();
    measureImage_ = QImage(16, 16, QImage::Format_RGB32);
    const int dpm = qRound(dpi / 0.0254);
    measureImage_.setDotsPerMeterX(dpm);
    measureImage_.setDotsPerMeterY(dpm);
    measureCanvas_ = std::make_unique<TQtCanvas>(measureImage_, DefaultSystemColors());
  }
  return *measureCanvas_;
}

// The paintable area inside the margins, in pixels at the printer's current resolution; it follows
// orientation and paper size.
int TQtPrintDevice::PageWidth() const { return printer_.pageLayout().paintRectPixels(printer_.resolution()).width(); }

int TQtPrintDevice::PageHeight() const {
  return printer_.pageLayout().paintRectPixels(printer_.resolution()).height();
}

// The cast cuts off the fraction: 203.9 mm counts as 203.
int TQtPrintDevice::PageWidthMM() const {
  return static_cast<int>(printer_.pageLayout().paintRect(QPageLayout::Millimeter).width());
}

int TQtPrintDevice::PageHeightMM() const {
  return static_cast<int>(printer_.pageLayout().paintRect(QPageLayout::Millimeter).height());
}

}  // namespace kv
