// Window tests that print to a PDF file read it back with the poppler-utils programs
// (pdfinfo, pdftotext, pdfimages, pdftoppm).
#pragma once

#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <filesystem>

#include "ui/components/print/QtPrintDevice.h"

namespace kv::test {

// Runs a program of poppler-utils; its standard output. A failed run fails the test case.
inline QString RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The program's printer writes to `pdf` (on A4) for as long as this lives.
class PrinterToPdf {
public:
  explicit PrinterToPdf(const std::filesystem::path& pdf) {
    std::filesystem::remove(pdf);
    QPrinter& p = ProgramPrinter();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QString::fromStdString(pdf.string()));
    p.setPageSize(QPageSize(QPageSize::A4));
  }
  ~PrinterToPdf() { ProgramPrinter().setOutputFileName(QString()); }
  PrinterToPdf(const PrinterToPdf&) = delete;
  PrinterToPdf& operator=(const PrinterToPdf&) = delete;
};

}  // namespace kv::test
