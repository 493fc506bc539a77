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

#include "engine/components/grid/KVGridModel.h"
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

// The text of a PDF as pdftotext -layout lays it out: the columns of a table side by side.
inline QString PdfLayoutText(const std::filesystem::path& pdf) {
  return RunTool("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
}

// The column headers of `grid` (the texts of its fixed rows in the columns shown on the
// screen) that `text` does not hold: a printed table whose columns do not fit loses its last
// ones.
inline QStringList MissingColumnHeaders(const TKVGridModel& grid, const QString& text) {
  QString flat = text.simplified();
  QStringList missing;
  for (int c = 0; c < grid.GetColumns(); ++c) {
    if (c < static_cast<int>(grid.ColWidths.size()) && grid.ColWidths[c] <= 0) continue;
    if (c == grid.SelectedColumn()) continue;
    for (int r = 0; r < grid.FixedRows(); ++r) {
      const QString header = QString::fromStdString(grid.GetCellText(ctmScreen, grid.GetDataRow(r), c)).simplified();
      if (!header.isEmpty() && !flat.contains(header)) missing << header;
    }
  }
  return missing;
}

}  // namespace kv::test
