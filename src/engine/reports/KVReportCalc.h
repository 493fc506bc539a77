// The recalculation of the report worksheet and the evaluator of its formula language.
//
// `TReportCalc` classifies every cell, computes the formulas in passes (column by column, then
// row by row, then column by column until a pass fails nothing or computes nothing), fills in
// the text formulas last and leaves in `TReportView` what each cell shows. One formula is
// computed by `EvaluateExpression`: terms joined by + - * / ^, where a term is a number, a
// quoted text, a cell address, a bracketed part or a word of the language. The words that read
// only the clock and the book's bounds (HDATUM, HJAAR, HMAAND, HDAG, HBOEKJAAR,
// LAATSTEOSDATUM) are answered here; every other word goes to the installed `TReportFunctions`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/reports/KVReportSheet.h"

namespace kv {

class Book;
class Session;
class TReportCalc;

inline constexpr const char* kReportNoString = "#NoString#";

// The state of the formula being computed, shared by nested evaluations and the functions.
struct TReportEvalState {
  uint8_t CalcError = 0;                    // code of the report error table; 0 = none
  std::string CalcErrorDetail;              // replaces "$ERR$"
  std::string CalcTextResult = kReportNoString;  // the text of the last evaluation ending in text
  bool CalcFailed = false;                  // the last recalculation stopped on an exception
};

// The words of the language whose evaluators live outside this file, with the kind each is
// called with (see `TReportFunctions::EvalWord`).
enum class TReportWord : uint8_t {
  Bron,            // BRON[...]
  Groep,           // GROEP[...]
  Belfonds,        // BELFONDS[...]
  Formule,         // FORMULE[...]
  GroepVanNaar,    // GROEPVANNAAR[...], kind 1
  VanNaar,         // VANNAAR 1, MAXVANNAAR 2, MINVANNAAR 3, GEMVANNAAR 4, AANTALVANNAAR 5, STDEVVANNAAR 6
  Datum,           // DATUM(d,m,y)
  RangeStatistic,  // SOM 1, GEM 2, MIN 3, MAX 4, AANTAL 5, STDEV 6
  DatePart,        // JAAR 1, MAAND 2, DAG 3, WEEK 4, DAGVDWEEK 5
  Als,             // ALS(...): may leave a text in CalcTextResult
  Rounding,        // AFRONDEN 1, GEHEEL 2
};

// The functions of the language: the general ones and those over the book, the text formulas
// and the list cells. The recalculation and the evaluator call them; each reports failure
// through the calculation's state (or, for text formulas and lists, the cell's ErrorCode) and
// never throws for bad input.
class TReportFunctions {
public:
  virtual ~TReportFunctions() = default;
  // `term` is the whole term: in capitals outside double quotes, without "$" and without blanks
  // outside quotes and name brackets. Returns the value; on failure sets `calc.State().CalcError`
  // (and maybe the detail) and returns 0.
  virtual double EvalWord(TReportWord word, int kind, const std::string& term, TReportCalc& calc) = 0;
  // The text a "$" cell shows; a failure sets that cell's ErrorCode.
  virtual std::string EvalTextFunction(int column, int row, TReportCalc& calc) = 0;
  // Expands the list cell at (column, row) into the cells below it; returns the text the list
  // cell itself shows. `interactive` allows questions and warnings.
  virtual std::string FillList(int column, int row, bool interactive, TReportCalc& calc) = 0;
};

// Until the functions are installed: every word is an unknown function (error 2 with the term),
// a text formula and a list show nothing.
class TReportNoFunctions final : public TReportFunctions {
public:
  double EvalWord(TReportWord word, int kind, const std::string& term, TReportCalc& calc) override;
  std::string EvalTextFunction(int column, int row, TReportCalc& calc) override;
  std::string FillList(int column, int row, bool interactive, TReportCalc& calc) override;
};

// What the recalculation needs of the program around the worksheet.
struct TReportContext {
  const Book& book;        // the open book: its years and its last transaction
  const Session& session;  // today, the book year shown, the book's file name
  TFormatSettings fs = DutchFormatSettings();
  std::string ReportFileName;  // the open report file, with its folder; may be empty
};

// Flags of a grid cell that the recalculation sets; other bits of the word are the cell's formats.
inline constexpr uint32_t kReportShowsNumber = 0x100;
inline constexpr uint32_t kReportShowsText = 8;
inline constexpr uint32_t kReportCellMark = 0x80000000u;

// What one cell of the grid shows.
struct TReportShown {
  std::string Text;       // the text shown when HasValue is false
  double Value = 0;       // the number shown when HasValue is true
  bool HasValue = false;
  uint32_t Flags = 0;     // the grid's flag word: the formats and what the recalculation set
  uint8_t Decimals = 0;   // the cell's own number of decimals, used with a fixed-decimals format
};

// The grid's side of the worksheet: a shown cell per cell, column by column like the sheet, and
// the status panel's text after the last recalculation.
class TReportView {
public:
  TReportView() : cells_(static_cast<std::size_t>(kReportColumns) * kReportRows) {}
  TReportShown& Cell(int column, int row);
  const TReportShown& Cell(int column, int row) const;
  std::string StatusText;      // "Berekening in ... s in N loops  ", or the circular warning
  bool CircularWarning = false;  // the last pass failed cells and computed none

private:
  std::vector<TReportShown> cells_;
};

inline constexpr const char* kReportCircular = "Niet alle cellen zijn berekend. Circulaire referentie?";

class TReportCalc {
public:
  TReportCalc(TReportSheet& sheet, TReportView& view, TReportFunctions& functions, TReportContext context);

  // Recalculates the whole used sheet and fills the view. An exception stops it where it is:
  // CalcFailed is set and the internal-error box names the cell. A call made while it runs (by
  // anything a box or a function sets off) does nothing.
  void CalculateReport();
  // Evaluates one formula cell that is not computed yet; counts it as computed or failed.
  void CalcCell(int column, int row, int& computedCount, int& failedCount);
  // One expression of the language (without its "="). On failure CalcError is set and the value
  // has no meaning.
  double EvaluateExpression(const std::string& expression);

  TReportEvalState& State() { return state_; }
  const TReportEvalState& State() const { return state_; }
  TReportSheet& Sheet() { return sheet_; }
  TReportView& View() { return view_; }
  const TReportContext& Context() const { return context_; }
  TReportFunctions& Functions() { return functions_; }
  // The open report file that "#RAPPORTNAAM" shows.
  void SetReportFileName(const std::string& name) { context_.ReportFileName = name; }
  int PassCount() const { return passCount_; }  // passes of the last recalculation
  // The number of the recalculation that is running (1 for the first); 0 outside one.
  uint64_t Recalculation() const { return running_ ? serial_ : 0; }

private:
  double EvaluateTerms(const std::string& expression, int depth);
  void ClassifyCell(int column, int row, bool& hasList);
  void RunPass(bool rowByRow, int& computed, int& failed);
  void ShowCellResult(int column, int row);
  double WordValue(const std::string& term, bool& matched, bool& alwaysStored);

  TReportSheet& sheet_;
  TReportView& view_;
  TReportFunctions& functions_;
  TReportContext context_;
  TReportEvalState state_;
  int passCount_ = 0;
  bool running_ = false;
  uint64_t serial_ = 0;
  int atColumn_ = 0;  // the cell the running loop is at, for the error box
  int atRow_ = 0;
};

// Puts `text` into the cell and makes it a plain text of the running recalculation, shown at once
// (a list writing its names, a text committed where no formula looks).
void PutReportText(TReportCalc& calc, int column, int row, const std::string& text);

// True when `text` is one capital "A" to "Z" followed by digits only, with row at most 500
// (row 0 passes; using it is the caller's error). On false Row and Column are 1.
bool ParseCellAddress(const std::string& text, int& row, int& column);
// "=B2" style: at least 3 characters, "=" and an address (any case).
bool ParseReferenceFormula(const std::string& text, int& row, int& column);
// 90 when `date` lies before 1 January of the first book year or after 31 December of the last
// book year + 1 (+ 2 with `oneMoreYear`); else 0.
uint8_t CheckDateInBookYears(const Book& book, bool oneMoreYear, TDateTime date);
// 91 when `year` lies outside the book years; else 0.
uint8_t CheckYearInBookYears(const Book& book, int year);
// Capitals everywhere except between a pair of double quotes (paired from the left).
std::string UpperCaseOutsideQuotes(const std::string& text);

}  // namespace kv
