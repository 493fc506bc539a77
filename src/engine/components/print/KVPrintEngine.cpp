/*
 * Runs a print job on a TPrintDevice, from the options dialog through headings, page footers, text
 * lines and table rows to the end of the document. Callers keep their position in whole
 * millimetres, and the drawing methods turn it into pixels with PrintPixelsPerMM. RunPrintJob ties
 * this to a book: it loads the settings of a window, begins the job, lets the body draw, ends the
 * job and stores the settings. PrintTableInit has to come before PrintTableRow, since it measures
 * the column edges that the rows use.
 */
#include "engine/components/print/KVPrintEngine.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/KVBook.h"
#include "engine/core/KVBookTables.h"
#include "engine/core/KZUtilsDraw.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/ODialog.h"

namespace kv {
namespace {

// A font of the settings as it prints on white paper.
TFont FontOf(const FontRecord& rec) {
  TFontDesc desc;
  SetFontFromRec(desc, rec);
  TFont f = CanvasFont(desc);
  f.Color = PaperTextColor(f.Color);
  return f;
}

// Tags count from 1 and the table from 0, so tag 1 is entry 0; a tag outside the table throws.
std::size_t Entry(int tag) {
  if (tag < 1 || tag > kPrintSettingsEntries)
    throw std::out_of_range("print settings of window " + std::to_string(tag));
  return static_cast<std::size_t>(tag - 1);
}

}  // namespace

TColor PaperTextColor(TColor colour) {
  return ReadableTextColor(DefaultSystemColors().ColorToRGB(colour), clWhite, kPaperTextContrast);
}

// The result is a copy of the stored bytes, so a change reaches the table only through
// PutPrintSettings.
TPrintSettingsRec GetPrintSettings(const TBookTables& tables, int tag) {
  return RecordFromBytes<TPrintSettingsRec>(tables.PrintSettingsTable[Entry(tag)].data());
}

void PutPrintSettings(TBookTables& tables, int tag, const TPrintSettingsRec& rec) {
  WriteRecord(rec, tables.PrintSettingsTable[Entry(tag)].data());
}

TPrintEngine::TPrintEngine(TPrintDevice& device, TPrintWindows& windows, const TClock& clock,
                           const TFormatSettings& fs)
    : device_(device), windows_(windows), clock_(clock), fs_(fs) {}

// Line distance is 1.4 times the text height of the font now set on the canvas, so set the font
// first: a height of 20 gives 28.
int TPrintEngine::LineStep() { return Canvas().TextHeight("Hg") * 14 / 10; }

// FontScale is a percentage: size 12 at 150 prints as 18.
TFont TPrintEngine::ScaledFont(const FontRecord& rec) const {
  TFont f = FontOf(rec);
  f.Size = f.Size * JobSettings.FontScale / 100;
  return f;
}

// Fills each line with as many words as fit. If "aa bb" fits and "aa bb cc" does not, the lines
// are "aa bb" and "cc". A single word wider than the page stays whole on its own line, an empty
// text gives one empty line, and a width of zero or less turns wrapping off.
std::vector<std::string> PrintTextLines(TCanvas& canvas, const std::string& text, int widthPx) {
  if (widthPx <= 0) return {text};
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  // The end position itself is still visited, so a trailing space adds an empty last word and is
  // kept; the step to end + 1 then stops the loop.
  while (at <= text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && canvas.TextWidth(longer) > widthPx) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    at = end + 1;
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

void TPrintEngine::RefreshPageSize() {
  PrintPageWidthMM = device_.PageWidthMM();
  PrintPageHeightMM = device_.PageHeightMM();
  // A driver that reports no size would divide by zero; one pixel per millimetre keeps the
  // arithmetic defined.
  PrintPixelsPerMM = PrintPageWidthMM > 0 ? std::max(1, device_.PageWidth() / PrintPageWidthMM) : 1;
}

// Returns true with the document open and the headings printed. It returns false when the dialog
// is cancelled, the printer does not take the document or an exception is caught. The caller's
// settings change only once the dialog is confirmed.
bool TPrintEngine::BeginPrintJob(const std::string& title, const std::string& subTitle, int& Y,
                                 TPrintSettingsRec& settings, const FontRecord& titleFont,
                                 const FontRecord& subTitleFont) {
  bool progressShown = false;
  try {
    TitleFont = FontOf(titleFont);
    SubTitleFont = FontOf(subTitleFont);
    JobSettings = settings;
    TPrintSettingsRec work = settings;
    aborted_ = false;

    // The space the headers take, for the estimate of the page count.
    TCanvas& measure = device_.Canvas();
    // Both heights are in pixels and include one spare line. With steps of 28 for the title and 20
    // for the subtitle, firstHeader is 28 + 28 + 20 = 76, while nextHeader is 28 + 56 = 84, as it
    // is taken before the subtitle is added.
    int firstHeader = 0;
    if (!title.empty()) {
      measure.Font = TitleFont;
      firstHeader = LineStep();
    }
    firstHeader += LineStep();
    const int nextHeader = LineStep() + firstHeader;
    if (!subTitle.empty()) {
      measure.Font = SubTitleFont;
      firstHeader += LineStep();
    }

    const TPrintPagesEvent estimator = PrintPagesEvent;
    const bool ok = windows_.RunPrintOptions(device_, work, estimator, firstHeader, nextHeader);
    PrintPagesEvent = nullptr;  // it serves exactly one dialog
    if (!ok) return false;

    settings = work;
    JobSettings = work;
    windows_.ShowProgress();
    progressShown = true;
    // The orientation goes to the device before the document starts, and the page size is read
    // after that, because turning the page changes it.
    device_.SetPortrait(work.Portrait != 0);
    device_.SetTitle(kPrintJobTitle);
    device_.BeginDoc();
    if (!device_.Printing()) {
      windows_.CloseProgress();
      return false;
    }
    // Set only when the device has accepted the document; PrintNewPage and EndPrintJob leave the
    // device alone without it.
    running_ = true;

    TCanvas& c = device_.Canvas();
    c.Brush.Color = clWhite;
    c.Brush.Style = TBrushStyle::bsClear;
    RefreshPageSize();
    const int p = PrintPixelsPerMM;
    int y = JobSettings.TopMargin * p;
    // A title wider than the page between its margins goes on over more lines.
    const int widthPx = (PrintPageWidthMM - JobSettings.LeftMargin - JobSettings.RightMargin) * p;
    for (const auto& [text, font] : {std::pair{&title, TitleFont}, std::pair{&subTitle, SubTitleFont}}) {
      if (text->empty()) continue;
      c.Font = font;
      for (const std::string& line : PrintTextLines(c, *text, widthPx)) {
        c.TextOut(JobSettings.LeftMargin * p, y, line);
        y += LineStep();
      }
    }
    PrintPageHeader();
    // Back to whole millimetres, with 2 mm of space: y = 455 at 23 pixels per millimetre gives 19
    // + 2 = 21.
    Y = y / p + 2;
    return true;
  } catch (const std::exception& e) {
    PrintPagesEvent = nullptr;
    // Printing() is asked as well, because an error can come after BeginDoc but before running_ is
    // set.
    if (running_ || device_.Printing()) device_.Abort();
    running_ = false;
    if (progressShown) windows_.CloseProgress();
    ShowInternalError(kPrintErrorText, e.what());
    return false;
  }
}

// Prints the page's footer: the date on the left and the page number on the right, both resting on
// the bottom margin. The caller's vertical position is not touched.
void TPrintEngine::PrintPageHeader() {
  if (!device_.Printing()) return;
  RefreshPageSize();
  const int p = PrintPixelsPerMM;
  TCanvas& c = device_.Canvas();
  // The shrinking below changes only the canvas font, so every page starts again from the full
  // title size.
  c.Font = TitleFont;
  c.Brush.Style = TBrushStyle::bsClear;
  const std::string pageText = "Pagina -" + std::to_string(device_.PageNumber()) + "-";
  const TDateTime today = clock_.Today();
  const std::string dateText = "Geprint op " + FormatDateTime(fs_.ShortDateFormat, today, fs_) + " met " +
                               ProgramName + ", (C)" + std::to_string(YearOf(today));
  const int bottom = device_.PageHeight() - JobSettings.BottomMargin * p;
  const int left = JobSettings.LeftMargin * p;
  const int right = device_.PageWidth() - JobSettings.RightMargin * p;
  // The date and the page number share one line: a title font too large for both prints the
  // footer smaller, never the one over the other.
  while (c.Font.Size > 4 && left + c.TextWidth(dateText) + 2 * p > right - c.TextWidth(pageText)) --c.Font.Size;
  c.TextOut(left, bottom - c.TextHeight(dateText), dateText);
  c.TextOut(right - c.TextWidth(pageText), bottom - c.TextHeight(pageText), pageText);
}

// Does nothing outside a running job, so a body that goes on after a failed page causes no further
// page breaks.
void TPrintEngine::PrintNewPage() {
  if (!running_ || !device_.Printing()) return;
  try {
    device_.NewPage();
    windows_.ProgressPage(device_.PageNumber());
    PrintPageHeader();
  } catch (const std::exception& e) {
    // A printer that fails between pages ends the job; the callers see JobAborted.
    AbortPrintJob();
    ShowInternalError(kPrintErrorText, e.what());
  }
}

// After an abort running_ is already false, so the device gets no EndDoc and only the progress
// window is closed.
void TPrintEngine::EndPrintJob() {
  if (running_ && device_.Printing()) device_.EndDoc();
  running_ = false;
  windows_.CloseProgress();
}

void TPrintEngine::AbortPrintJob() {
  if (device_.Printing()) device_.Abort();
  running_ = false;
  aborted_ = true;
}

// Prints one line without wrapping and moves Y down by 1.4 times the text height, cut to whole
// millimetres: 40 pixels at 8 per millimetre give 560 / 80 = 7.
void TPrintEngine::PrintTextLine(int X, int& Y, const FontRecord& font, const std::string& text) {
  const int p = PrintPixelsPerMM;
  TCanvas& c = Canvas();
  c.Font = ScaledFont(font);
  c.Brush.Style = TBrushStyle::bsClear;
  c.TextOut(X * p, Y * p, text);
  Y += c.TextHeight(text) * 14 / (p * 10);
}

// Measures the widest texts to fix the columns for the rows that follow, so pass the fonts the
// rows will use. At 8 pixels per millimetre, a left edge of 20 mm is 160; a label of 200 pixels
// puts the second column at 160 + 200 + 48 = 408, and a value of 100 puts its right edge at 408 +
// 100 + 72 = 580.
void TPrintEngine::PrintTableInit(int leftMM, const std::string& title, const std::string& widestLabel,
                                  const std::string& widestValue, const FontRecord& labelFont,
                                  const FontRecord& valueFont) {
  const int p = PrintPixelsPerMM;
  TCanvas& c = Canvas();
  tableLeft_ = leftMM * p;
  c.Font = ScaledFont(labelFont);
  const int a = c.TextWidth(title) + tableLeft_ + 6 * p;
  tableSecondX_ = c.TextWidth(widestLabel) + tableLeft_ + 6 * p;
  const int h1 = c.TextHeight("fghj");
  c.Font = ScaledFont(valueFont);
  tableValueRight_ = c.TextWidth(widestValue) + tableSecondX_ + 9 * p;
  // A long title widens only the frame; the values stay aligned to their own right edge.
  tableFrameRight_ = std::max(a, tableValueRight_);
  const int h2 = c.TextHeight("fghj");
  tableRowHeight_ = std::max(h1, h2) * 12 / 10;
}

// The kind decides which horizontal lines are drawn and whether an empty row follows; the side
// lines are drawn for every kind. At 8 pixels per millimetre with a row height of 40, a ptkBoxed
// row at Y = 50 runs from 400 over 408, 448 and 456 to Y = 57.
void TPrintEngine::PrintTableRow(int& Y, const std::string& labelText, const std::string& middleText,
                                 const std::string& valueText, const FontRecord& labelFont,
                                 const FontRecord& valueFont, uint8_t kind) {
  const int p = PrintPixelsPerMM;
  TCanvas& c = Canvas();
  int y = Y * p;
  const int top = y;
  c.Pen.Color = clBlack;
  c.Pen.Style = TPenStyle::psSolid;
  c.Pen.Width = std::max(1, p / 5);
  c.Brush.Style = TBrushStyle::bsClear;
  const bool above = kind == ptkTop || kind == ptkBoxed || kind == ptkBoxedSpace;
  const bool below = kind == ptkBottomSpace || kind == ptkBoxed || kind == ptkBoxedSpace;
  if (above) {
    c.MoveTo(tableLeft_, y);
    c.LineTo(tableFrameRight_, y);
    y += p;
  }
  c.Font = ScaledFont(labelFont);
  c.TextOut(tableLeft_ + 3 * p, y, labelText);
  c.Font = ScaledFont(valueFont);
  c.TextOut(tableSecondX_, y, middleText);
  c.TextOut(tableValueRight_ - 3 * p - c.TextWidth(valueText), y, valueText);
  y += tableRowHeight_;
  if (below) {
    c.MoveTo(tableLeft_, y);
    c.LineTo(tableFrameRight_, y);
  }
  // The sides are drawn before the closing space is added, so they end at the bottom line and the
  // gap below stays open.
  c.MoveTo(tableLeft_, top);
  c.LineTo(tableLeft_, y);
  c.MoveTo(tableFrameRight_, top);
  c.LineTo(tableFrameRight_, y);
  if (below) y += p;
  if (kind == ptkBottomSpace || kind == ptkBoxedSpace) y += tableRowHeight_;
  Y = y / p;
}

// Gives the right edge of the values in millimetres, not that of the frame; the lower bound of 1
// prevents a division by zero.
int TPrintEngine::PrintTableRight() const { return tableValueRight_ / std::max(1, PrintPixelsPerMM); }

// Returns true only when the body ran to its end and the job was not aborted. Prepare may adjust
// the settings before the dialog shows them.
bool RunPrintJob(Book& book, TPrintEngine& engine, const TPrintJob& job,
                 const std::function<void(TPrintSettingsRec& settings, int& y)>& body) {
  try {
    TPrintSettingsRec s = GetPrintSettings(book.Tables, job.Tag);
    if (job.Prepare) job.Prepare(s);
    engine.PrintPagesEvent = job.Estimator;
    int y = s.TopMargin;
    if (!engine.BeginPrintJob(job.Title, job.SubTitle, y, s, book.Opties.PrintHeaderFont,
                              job.SubTitleFont ? *job.SubTitleFont : book.Opties.PrintSubHeaderFont)) {
      // Stored after a cancel too, so what Prepare changed is kept.
      PutPrintSettings(book.Tables, job.Tag, s);
      return false;
    }
    body(s, y);
    const bool printed = !engine.JobAborted();
    engine.EndPrintJob();
    PutPrintSettings(book.Tables, job.Tag, s);
    return printed;
  } catch (const std::exception& e) {
    // An exception from the body ends here without storing the settings. The job is aborted only
    // if it had started.
    if (engine.JobRunning()) engine.AbortPrintJob();
    ReportError(ekProcedure, job.Module, job.Routine, e.what(), "", job.ErrorExtra);
    return false;
  }
}

}  // namespace kv
