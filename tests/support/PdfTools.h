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
#include <vector>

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
  // pdftotext gives a ligature the font drew as one glyph ("ﬂ" in "Aflossing") as one character.
  QString flat = text.normalized(QString::NormalizationForm_KC).simplified();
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

// What a printed window lost: the column headers of `grids` (as MissingColumnHeaders) and the
// `titles` that the PDF's text does not hold whole; each title is compared with its spaces and
// line breaks made single, so a title is found whether it printed on one line or wrapped.
inline QStringList MissingFromPrint(const std::filesystem::path& pdf, const std::vector<const TKVGridModel*>& grids,
                                    const QStringList& titles) {
  const QString text = PdfLayoutText(pdf);
  if (text.trimmed().isEmpty()) return {"(no text in " + QString::fromStdString(pdf.string()) + ")"};
  QStringList missing;
  for (const TKVGridModel* grid : grids) missing << MissingColumnHeaders(*grid, text);
  const QString flat = text.normalized(QString::NormalizationForm_KC).simplified();
  for (const QString& title : titles)
    if (!title.simplified().isEmpty() && !flat.contains(title.simplified())) missing << "title: " + title;
  return missing;
}

}  // namespace kv::test
