// The one small print engine every printing window goes through: the options dialog for the
// job, the printer document with its progress window, the title and subtitle on the first page,
// the footer on every page, a text line and a boxed table of labels and amounts. Tables and
// charts print their own content between BeginPrintJob and EndPrintJob.
//
// Positions handed in and out are whole millimetres from the top-left corner of the printable
// area; inside, the engine works in printer pixels and converts with PrintPixelsPerMM.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/components/print/KVPrintDevice.h"
#include "engine/components/print/KVPrintOptions.h"
#include "engine/core/records/KVFontRecord.h"
#include "engine/core/records/TPrintSettingsRec.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

class Book;
struct TBookTables;

// The windows the engine shows; the window system implements them. The default bodies show
// nothing and count the dialog as cancelled.
class TPrintWindows {
public:
  virtual ~TPrintWindows() = default;
  // "Print Opties", modal, over the working copy `settings`; true on "&Printen starten" with the
  // choices in `settings`. The printer's setup and orientation are asked of `device`.
  virtual bool RunPrintOptions(TPrintDevice& /*device*/, TPrintSettingsRec& /*settings*/,
                               const TPrintPagesEvent& /*estimator*/, int /*firstPageHeaderPx*/,
                               int /*nextPageHeaderPx*/) {
    return false;
  }
  // The progress window "Afdrukken", shown without being modal while the job runs.
  virtual void ShowProgress() {}
  virtual void ProgressPage(int /*page*/) {}
  virtual void CloseProgress() {}
};

// The job title in the printer's queue.
inline constexpr const char* kPrintJobTitle = "Kasvolo Printopdracht";
inline constexpr const char* kPrintErrorText = "Fout tijdens het printen!";

// Text prints on white paper: a colour of less contrast than this on white (the settings'
// light-blue screen fonts, yellow) prints black instead; red and green amounts keep theirs.
inline constexpr double kPaperTextContrast = 3.0;
TColor PaperTextColor(TColor colour);

// Frame lines of a boxed table row (PrintTableRow).
enum TPrintTableKind : uint8_t {
  ptkTop = 0,           // line above
  ptkPlain = 1,         // no lines
  ptkBottomSpace = 2,   // line below, 1 mm and an empty row after
  ptkBoxed = 3,         // lines above and below, 1 mm after
  ptkBoxedSpace = 4,    // lines above and below, 1 mm and an empty row after
};

// `text` in the canvas's font as lines no wider than `widthPx`, broken at blanks; a word wider
// than that stands on a line of its own.
std::vector<std::string> PrintTextLines(TCanvas& canvas, const std::string& text, int widthPx);

class TPrintEngine {
public:
  TPrintEngine(TPrintDevice& device, TPrintWindows& windows, const TClock& clock, const TFormatSettings& fs);

  // Set when a job starts; windows lay out their pages with them.
  int PrintPixelsPerMM = 1;
  int PrintPageWidthMM = 0;
  int PrintPageHeightMM = 0;
  // The settings of the current (or last) job: the font scale and the margins.
  TPrintSettingsRec JobSettings;
  // The title and subtitle fonts; the footer is printed in the title font.
  TFont TitleFont{"Arial", 9, clBlack, 0};
  TFont SubTitleFont{"Arial", 9, clBlack, 0};
  // The page-count estimator of the next dialog; cleared when that dialog closes.
  TPrintPagesEvent PrintPagesEvent;
  // The program file's name as the footer names it.
  std::string ProgramName = "Kasvolo";

  // Runs the options dialog for `settings`, starts the document and prints the first page's
  // title, subtitle and footer. True when the job runs, with `Y` the first free line of page 1;
  // false when the user cancelled or the printer did not start (nothing printed, no job open).
  // On OK the dialog's choices are written back into `settings`.
  bool BeginPrintJob(const std::string& title, const std::string& subTitle, int& Y, TPrintSettingsRec& settings,
                     const FontRecord& titleFont, const FontRecord& subTitleFont);
  // The next page, its number in the progress window and its footer. The caller resets its Y.
  void PrintNewPage();
  // The document goes to the printer; the progress window closes.
  void EndPrintJob();
  // An error ended the job: the document is dropped and nothing more reaches the printer.
  void AbortPrintJob();
  // A job runs and still prints.
  bool JobRunning() const { return running_; }
  bool JobAborted() const { return aborted_; }

  void PrintTextLine(int X, int& Y, const FontRecord& font, const std::string& text);
  void PrintTableInit(int leftMM, const std::string& title, const std::string& widestLabel,
                      const std::string& widestValue, const FontRecord& labelFont, const FontRecord& valueFont);
  void PrintTableRow(int& Y, const std::string& labelText, const std::string& middleText, const std::string& valueText,
                     const FontRecord& labelFont, const FontRecord& valueFont, uint8_t kind);
  int PrintTableRight() const;
  // The footer of the current page.
  void PrintPageHeader();

  // The advance of one text line in the canvas's current font.
  int LineStep();
  // `font` at the job's font scale.
  TFont ScaledFont(const FontRecord& font) const;

  TPrintDevice& Device() { return device_; }
  TCanvas& Canvas() { return device_.Canvas(); }

private:
  void RefreshPageSize();

  TPrintDevice& device_;
  TPrintWindows& windows_;
  const TClock& clock_;
  const TFormatSettings& fs_;
  bool running_ = false;
  bool aborted_ = false;
  // The current boxed table, printer pixels.
  int tableLeft_ = 0;
  int tableSecondX_ = 0;
  int tableValueRight_ = 0;
  int tableFrameRight_ = 0;
  int tableRowHeight_ = 0;
};

// The print settings of window number `tag` (1..100) in the book's table, and back;
// std::out_of_range for another number.
TPrintSettingsRec GetPrintSettings(const TBookTables& tables, int tag);
void PutPrintSettings(TBookTables& tables, int tag, const TPrintSettingsRec& rec);

// One print job of a window, as every printing window runs it: the window's stored settings
// (`Tag`), changed by `Prepare` before the options dialog; the job begun with the title and
// subtitle in the book's header fonts (`SubTitleFont` instead of the sub-header font when set);
// `body` prints the content from the first free line on; the job ended. The settings the dialog
// and the body leave are kept for the window, also when the dialog was cancelled. True when the
// job ran to its end; an exception aborts the job and is reported as the module's routine (with
// `ErrorExtra` as the report's extra text).
struct TPrintJob {
  int Tag = 0;
  const char* Module = "";
  const char* Routine = "PrintTabelExecute";
  std::string Title = {};
  std::string SubTitle = {};
  TPrintPagesEvent Estimator = {};  // the dialog's page count
  std::function<void(TPrintSettingsRec& settings)> Prepare = {};
  const FontRecord* SubTitleFont = nullptr;
  std::string ErrorExtra = {};
};
bool RunPrintJob(Book& book, TPrintEngine& engine, const TPrintJob& job,
                 const std::function<void(TPrintSettingsRec& settings, int& y)>& body);

}  // namespace kv
