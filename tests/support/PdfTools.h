// Window tests that print to a PDF file read it back with the poppler-utils programs
// (pdfinfo, pdftotext, pdfimages, pdftoppm).
#pragma once

#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/components/grid/KVGridModel.h"
#include "engine/components/grid/KVGridPrint.h"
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

// A word on a printed page as `pdftotext -bbox` finds it: the page (0 the first), its box in
// points from the page's top left, and its text.
struct TPdfWord {
  int Page = 0;
  QRectF Box;
  QString Text;
};

inline std::vector<TPdfWord> PdfWords(const std::filesystem::path& pdf) {
  const QString xml = RunTool("pdftotext", {"-bbox", QString::fromStdString(pdf.string()), "-"});
  std::vector<TPdfWord> words;
  int page = -1;
  static const QRegularExpression tag(
      R"re(<page\b|<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
  for (auto it = tag.globalMatch(xml); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(0).startsWith("<page")) {
      ++page;
      continue;
    }
    QString text = m.captured(5);
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&#39;", "'").replace("&amp;", "&");
    const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
    words.push_back({page, QRectF(QPointF(x0, y0), QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())), text});
  }
  return words;
}

// A cell a grid printer printed: its page (0 the first), its box in points of the PDF page and
// the text it shows (a currency cell's symbol first).
struct TPrintedCell {
  int Page = 0;
  QRectF Box;
  QString Text;
};

// Keeps the cells `printer` prints of `grid` onto `paper`'s pages: every plain cell of a printed
// row (the cells of a merged run and those under a picture left out). A cell that starts higher
// up than the cell before it starts a new page.
inline void RecordPrintedCells(TKVGridPrinter& printer, const TKVGridModel& grid, const QPrinter& paper,
                               std::vector<TPrintedCell>& cells) {
  const QPointF origin = paper.pageLayout().paintRect(QPageLayout::Point).topLeft();
  const double pt = 72.0 / paper.resolution();
  auto page = std::make_shared<int>(0);
  auto lastTop = std::make_shared<int>(-1);
  printer.OnPrintDataCell = [&grid, &cells, &printer, origin, pt, page, lastTop](TCanvas&, int col, int row,
                                                                                const TRect& r) {
    if (r.Top < *lastTop) ++*page;
    *lastTop = r.Top;
    const int stored = grid.GetDataRow(row);
    if (grid.CellFlags(col, stored) & (cfMerged | cfMergeEnd | cfPrintScreenWidth)) return;
    QString text = QString::fromStdString(grid.GetCellText(ctmScreen, stored, col));
    if (text.isEmpty()) return;
    if (grid.CellFlags(col, stored) & cfCurrency) text = QString::fromStdString(printer.CurrencySymbol) + " " + text;
    cells.push_back({*page, QRectF(origin + QPointF(r.Left * pt, r.Top * pt), origin + QPointF(r.Right * pt, r.Bottom * pt)),
                     text});
  };
}

// What of a printed table does not stand inside its own cell on the rendered page: a cell whose
// text is not made up of the words inside it (cut, or missing), and a word that begins in a
// cell but passes its edge (printed over a neighbour, or into the next row). Each as
// "page 1 "Betaalrekening": ...".
inline QStringList TextsOutsideTheirCells(const std::vector<TPdfWord>& words, const std::vector<TPrintedCell>& cells) {
  constexpr double kSlack = 0.25;  // points: pdftotext's boxes are rounded
  const auto flat = [](QString t) { return t.normalized(QString::NormalizationForm_KC).remove(' '); };
  QStringList faults;
  for (const TPrintedCell& cell : cells) {
    const QRectF room = cell.Box.adjusted(-kSlack, -kSlack, kSlack, kSlack);
    std::vector<const TPdfWord*> inside;
    for (const TPdfWord& w : words)
      if (w.Page == cell.Page && cell.Box.contains(w.Box.center())) inside.push_back(&w);
    std::sort(inside.begin(), inside.end(), [](const TPdfWord* a, const TPdfWord* b) { return a->Box.left() < b->Box.left(); });
    QString got;
    for (const TPdfWord* w : inside) {
      got += w->Text;
      if (!room.contains(w->Box))
        faults << QString("page %1 \"%2\": the word \"%3\" passes its cell (%4..%5 x %6..%7 in %8..%9 x %10..%11)")
                      .arg(cell.Page + 1).arg(cell.Text, w->Text)
                      .arg(w->Box.left(), 0, 'f', 1).arg(w->Box.right(), 0, 'f', 1)
                      .arg(w->Box.top(), 0, 'f', 1).arg(w->Box.bottom(), 0, 'f', 1)
                      .arg(cell.Box.left(), 0, 'f', 1).arg(cell.Box.right(), 0, 'f', 1)
                      .arg(cell.Box.top(), 0, 'f', 1).arg(cell.Box.bottom(), 0, 'f', 1);
    }
    if (flat(got) != flat(cell.Text))
      faults << QString("page %1 \"%2\": its cell holds \"%3\"").arg(cell.Page + 1).arg(cell.Text, got);
  }
  return faults;
}

}  // namespace kv::test
