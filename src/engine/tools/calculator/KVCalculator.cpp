/*
 * Turns key codes into a list of entries, evaluates the list and prepares the texts and grid rows
 * to show. ProcessKey edits the display text, copies it as a number into the entry under Cursor,
 * opens a next entry after an operator, then calls Calculate and ShowResults. Calculate reduces a
 * copy of Entries segment by segment, so typed operators survive; it writes back just the carried
 * results and the error mark. Inserting, deleting and conversions change the same Entries and
 * recalculate. Entries count from 1 and fill the bottom rows of Grid, so Cursor and SelectedRow
 * must stay matched through FirstDataRow.
 */
#include "engine/tools/calculator/KVCalculator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/platform/ODialog.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {

namespace detail {

constexpr const char* TooManyEntriesText = "Een berekening kan niet meer dan 250 getallen bevatten!";
constexpr const char* TooManyDigitsText = "Getallen met meer dan 20 cijfers kunnen niet verwerkt worden";

// A failure while evaluating; the message is what the user reads in the result field.
struct TCalcFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Calculate searches for "division by zero" in this text to choose the Dutch message, so those
// words must stay.
constexpr const char* DivisionByZeroMessage = "Floating point division by zero";
constexpr const char* OverflowMessage = "Floating point overflow";
constexpr const char* InvalidOperationMessage = "Invalid floating point operation";

// The digit codes come in three separate runs plus ck0, with other keys in between, so one range
// test would not do.
bool IsDigitKey(int code) {
  return (code >= ck7 && code <= ck9) || (code >= ck4 && code <= ck6) || (code >= ck1 && code <= ck3) || code == ck0;
}

// Keys that begin or change a number: after a completed calculation they start a new one.
bool IsNumberKey(int code) {
  return code == ckMemRecall || IsDigitKey(code) || code == ckPoint || code == ckSign || code == ckBackspace;
}

char DigitOf(int code) {
  switch (code) {
    case ck7: return '7';
    case ck8: return '8';
    case ck9: return '9';
    case ck4: return '4';
    case ck5: return '5';
    case ck6: return '6';
    case ck1: return '1';
    case ck2: return '2';
    case ck3: return '3';
    default: return '0';
  }
}

// Keys whose number ends up in the entry under the cursor as the display shows it.
bool TakesDisplayIntoEntry(int code) {
  // The range ck7 to ckClear is 5 to 8, so it takes in the clear key along with 7, 8 and 9.
  return code == ckMemRecall || (code >= ck7 && code <= ckClear) || IsDigitKey(code) || code == ckPoint ||
         code == ckSign || code == ckBackspace || code == ckPower || code == ckLog;
}

bool IsOperatorKey(int code) {
  return code == ckTimes || code == ckDivide || code == ckPlus || code == ckMinus || code == ckPower || code == ckLog;
}

// With percent, b is a percentage of a: 200 and 10 give 220 for '+', 180 for '-', 20 for 'x' and
// 2000 for '/'. The power ignores the percentage.
double Apply(char op, double a, double b, bool percent) {
  double r = 0;
  switch (op) {
    case '+': r = percent ? (b / 100 + 1) * a : a + b; break;
    case '-': r = percent ? (1 - b / 100) * a : a - b; break;
    case 'x': r = percent ? b / 100 * a : a * b; break;
    case '/':
      // Tested before dividing; otherwise the infinite quotient would be reported below as an
      // overflow.
      if (b == 0) throw TCalcFailure(DivisionByZeroMessage);
      r = percent ? a / (b / 100) : a / b;
      break;
    case '^': r = PowerOf(a, b); break;
    default: return b;
  }
  if (!std::isfinite(r)) throw TCalcFailure(OverflowMessage);
  return r;
}

// Counts 'L' as an end, which TCalculator::SegmentEnds does not.
bool EndsSegment(char op) { return op == '=' || op == '%' || op == 'L'; }

using TWork = std::array<TCalcEntry, MaxCalcEntries + 2>;

// One pass over the open segment for the operators in `ops`; returns how many it applied.
int EvaluatePass(TWork& work, int count, const char* ops) {
  // Works from left to right and leaves the outcome in the right operand's entry, blanking the
  // left one. For 2 + 3 x 4 = the pass for "/^x" puts 12 in entry 3; the pass for "+-" then skips
  // blank entry 2 and puts 14 there.
  int applied = 0;
  for (int i = 1; i <= count; ++i) {
    const char op = work[i].Op;
    if (op != ' ' && std::strchr(ops, op)) {
      int j = i + 1;
      while (j <= count && work[j].Op == ' ') ++j;
      // The percentage rule depends on the operator behind the right operand. Without a right
      // operand the operator is just dropped, which touches the working copy alone.
      if (j <= count) work[j].Value = Apply(op, work[i].Value, work[j].Value, work[j].Op == '%');
      work[i].Op = ' ';
      work[i].Value = 0;
      ++applied;
    } else if (EndsSegment(op)) {
      // Later segments wait until Calculate has carried this segment's result into them.
      break;
    }
  }
  return applied;
}

// The logarithm of the first "log" entry of the open segment; 1 when there was one.
int EvaluateLog(TWork& work, int count) {
  for (int i = 1; i <= count; ++i) {
    const char op = work[i].Op;
    if (op == '=' || op == '%') return 0;
    if (op == 'L') {
      if (work[i].Value <= 0) throw TCalcFailure(InvalidOperationMessage);
      // The logarithm is taken of this entry's own number, before the operators in front of it: 2
      // + 100 log gives 2 + 2 = 4.
      work[i].Value = std::log(work[i].Value) / std::log(10.0);
      // As '=' the entry still ends the segment, but the next call does not take its logarithm
      // again.
      work[i].Op = '=';
      return 1;
    }
  }
  return 0;
}

}  // namespace detail

// Memory plus, memory minus and ckFromOutside have no character here; they reach ProcessKey as
// codes.
int CalcKeyOfChar(char32_t ch) {
  switch (ch) {
    case 'S': case 's': return ckMemStore;
    case 'M': case 'm': return ckMemRecall;
    case 'R': case 'r': return ckMemClear;
    case '7': return ck7;
    case '8': return ck8;
    case '9': return ck9;
    case 'C': case 'c': return ckClear;
    case 'A': case 'a': return ckAllClear;
    case '4': return ck4;
    case '5': return ck5;
    case '6': return ck6;
    case '*': case 'x': return ckTimes;
    case '/': case ':': return ckDivide;
    case '1': return ck1;
    case '2': return ck2;
    case '3': return ck3;
    case '+': return ckPlus;
    case '-': return ckMinus;
    case '0': return ck0;
    case ',': case '.': return ckPoint;
    case 'N': case 'n': return ckSign;
    case '\r': case '\n': case '=': return ckEquals;
    case '%': return ckPercent;
    case '\b': return ckBackspace;
    case '^': case 'P': case 'p': return ckPower;
    case 'L': case 'l': return ckLog;
    default: return -1;
  }
}

// fs_ must be set before ClearAll runs, because filling the grid already formats numbers with it.
TCalculator::TCalculator(const TFormatSettings& fs) : fs_(fs) { ClearAll(); }

// Accepts 0, so callers can pass Cursor - 1 while the cursor is on the first entry.
bool TCalculator::SegmentEnds(int entry) const {
  return entry >= 1 && (Entries[entry].Op == '=' || Entries[entry].Op == '%');
}

bool TCalculator::AnySegmentCompleted() const {
  for (int i = 1; i <= EntryCount; ++i)
    if (detail::EndsSegment(Entries[i].Op)) return true;
  return false;
}

bool TCalculator::RoomFor(int entries) {
  if (EntryCount + entries <= MaxCalcEntries) return true;
  ShowWarning(detail::TooManyEntriesText);
  return false;
}

// Text that does not parse counts as 0, since the display may hold a half-typed number.
double TCalculator::DisplayNumber() const {
  double v = 0;
  return ParseNumber(Display, v, false, fs_) ? v : 0;
}

std::string TCalculator::FormatValue(double x) const {
  return FloatToTextDec(FixedDecimals ? static_cast<uint8_t>(Decimals) : 255, x, fs_);
}

// With two decimals 1.234 differs by 0.004 from its rounded value and gives true; the small
// tolerance absorbs floating point noise.
bool TCalculator::ValueIsRounded(double x) const {
  return FixedDecimals && std::fabs(x - RoundToDecimals(static_cast<uint8_t>(Decimals), x)) > 0.000001;
}

void TCalculator::ShowResults() {
  ResultText = ErrorText.empty() ? FormatValue(CalcResult) : ErrorText;
  MemText = FormatValue(Memory);
}

// Keeps the selection at the same distance from the bottom, where the entries are. With 5 rows and
// row 4 selected, a sixth entry makes 6 rows and moves the selection to row 5.
void TCalculator::FillHistoryGrid() {
  const int oldRows = static_cast<int>(Grid.size());
  const int fromBottom = oldRows > 0 ? oldRows - 1 - SelectedRow : 0;
  const int rows = std::max(HistoryRows, EntryCount);
  Grid.assign(static_cast<std::size_t>(rows), TCalcGridRow{});
  FirstDataRow = rows - EntryCount;
  for (int k = 1; k <= EntryCount; ++k) {
    TCalcGridRow& row = Grid[static_cast<std::size_t>(FirstDataRow + k - 1)];
    const TCalcEntry& e = Entries[k];
    row.Value = e.Op == 'E' ? "Error" : FormatValue(e.Value);
    row.Op = e.Op == '%' ? "%=" : e.Op == 'L' ? "L=" : e.Op == ' ' ? "" : std::string(1, e.Op);
    row.Emphasis = detail::EndsSegment(e.Op);
  }
  SelectedRow = std::clamp(rows - 1 - fromBottom, 0, rows - 1);
}

// Callers have the cursor on the last entry, so moving it one on lands on the new entry. A full
// history gives false without a warning; RoomFor is the check that warns.
bool TCalculator::AppendEntry() {
  if (EntryCount >= MaxCalcEntries) return false;
  ++EntryCount;
  ++Cursor;
  Entries[EntryCount] = TCalcEntry{};
  FillHistoryGrid();
  SelectedRow = static_cast<int>(Grid.size()) - 1;
  return true;
}

// Leaves one open entry with the cursor on it, which the other methods count on. Memory and the
// options are kept.
void TCalculator::ClearAll() {
  EntryCount = 0;
  Cursor = 0;
  CalcResult = 0;
  Display = "0";
  ResultText.clear();
  Entries.fill(TCalcEntry{});
  Grid.assign(static_cast<std::size_t>(HistoryRows), TCalcGridRow{});
  SelectedRow = HistoryRows - 1;
  AppendEntry();
}

// Handles one segment per round of the outer loop. For 2 + 3 = followed by x 4 = the first round
// gives 5 and carries it into entry 3; the second gives 20.
void TCalculator::Calculate() {
  ErrorText.clear();
  detail::TWork work = Entries;
  const int count = EntryCount;
  try {
    for (;;) {
      int applied;
      do {
        applied = detail::EvaluateLog(work, count);
        // These three operators rank equally and go from left to right, so 2 x 3 ^ 2 is worked out
        // as (2 x 3) ^ 2.
        applied += detail::EvaluatePass(work, count, "/^x");
        applied += detail::EvaluatePass(work, count, "+-");
      } while (applied > 0);
      int i = 1;
      while (i <= count && !detail::EndsSegment(work[i].Op)) ++i;
      // A last segment that is still open has no end, so CalcResult keeps the result of the
      // segment before it.
      if (i > count) break;
      // The segment's result is the first operand of the next one.
      if (i < count) {
        work[i + 1].Value = work[i].Value;
        // The stored entry takes the unrounded result too. This replaces the number that
        // ProcessKey read back from a display with fixed decimals.
        Entries[i + 1].Value = work[i].Value;
      }
      CalcResult = work[i].Value;
      // Blanked so that the next round passes over this finished segment.
      work[i].Op = ' ';
      if (i >= count) break;
    }
  } catch (const detail::TCalcFailure& failure) {
    // The mark goes on the last entry, wherever the failure arose, and replaces that entry's
    // operator.
    Entries[EntryCount].Op = 'E';
    const std::string message = failure.what();
    ErrorText = message.find("division by zero") != std::string::npos ? "Delen door 0" : message;
  }
  FillHistoryGrid();
}

// For 12 + 3 = the digits build up "12", "+" closes entry 1 and opens entry 2, and "=" closes
// entry 2 and opens entry 3, which receives 15. With the cursor on an earlier entry the same keys
// change that entry in place and append nothing.
void TCalculator::ProcessKey(int code) {
  const char sep = fs_.DecimalSeparator;
  // A number key right after a completed calculation starts a new one; on an earlier entry
  // that carries a segment's result it is ignored.
  if (detail::IsNumberKey(code) && Cursor == EntryCount && EntryCount > 1 && SegmentEnds(Cursor - 1)) {
    ClearAll();
  } else if (detail::IsNumberKey(code) && Cursor > 1 && SegmentEnds(Cursor - 1)) {
    return;
  }

  // Keys that add entries are refused when the history is full.
  if (Cursor == EntryCount) {
    int needed = 0;
    if (!Display.empty() && (detail::IsOperatorKey(code) || ((code == ckEquals || code == ckPercent) && Cursor > 1)))
      needed = 1;
    // A repeat appends twice: once for the repeated operand and once for the next open entry. The
    // room is checked here, before the operator of the current entry is changed.
    if (code == ckEquals && EntryCount > 2 && SegmentEnds(Cursor - 1)) needed = 2;
    if (needed > 0 && !RoomFor(needed)) return;
  }

  // A lone "0" stands for nothing typed yet, so the first key replaces it; the sign key then
  // leaves "-", ready for digits.
  if ((detail::IsDigitKey(code) || code == ckPoint || code == ckSign) && Display == "0") Display.clear();

  switch (code) {
    // The memory keys work with the last calculated result, not with the number being typed.
    case ckMemStore: Memory = CalcResult; break;
    case ckMemRecall: Display = FormatValue(Memory); break;
    case ckMemPlus: Memory += CalcResult; break;
    case ckMemMinus: Memory -= CalcResult; break;
    case ckMemClear: Memory = 0; break;
    case ckClear: Display = "0"; break;
    case ckAllClear: ClearAll(); break;
    case ckTimes: Entries[Cursor].Op = 'x'; break;
    case ckDivide: Entries[Cursor].Op = '/'; break;
    case ckPlus: Entries[Cursor].Op = '+'; break;
    case ckMinus: Entries[Cursor].Op = '-'; break;
    case ckPower: Entries[Cursor].Op = '^'; break;
    case ckLog: Entries[Cursor].Op = 'L'; break;
    case ckPoint:
      if (Display.find(sep) == std::string::npos) Display += sep;
      break;
    case ckSign:
      if (!Display.empty() && Display[0] == '-') Display.erase(0, 1);
      else Display.insert(Display.begin(), '-');
      break;
    case ckEquals:
    case ckPercent:
      if (Cursor > 1) {
        // Guards earlier entries, where a second end would leave an empty segment beside the
        // first. On the last entry "=" passes, for the repeat below.
        if ((SegmentEnds(Cursor - 1) && Cursor != EntryCount) || (Cursor < EntryCount && SegmentEnds(Cursor + 1))) {
          ShowWarning("2 \"=\"- of \"%\"-tekens na elkaar zijn niet toegestaan!");
          return;
        }
        Entries[Cursor].Op = code == ckEquals ? '=' : '%';
      }
      break;
    case ckBackspace:
      if (!Display.empty()) Display.pop_back();
      break;
    default:
      if (detail::IsDigitKey(code)) Display += detail::DigitOf(code);
      break;
  }

  if (Display.size() > static_cast<std::size_t>(MaxDisplayChars)) {
    ShowWarning(detail::TooManyDigitsText);
    Display.resize(MaxDisplayChars);
  }
  // Typing "-05" and then the sign key leaves "05", which becomes "5"; "0" before the separator
  // stays.
  if (Display.size() > 1 && Display[0] == '0' && Display[1] != sep) Display.erase(0, 1);

  if ((code == ckEquals || code == ckPercent) && Cursor == 1) return;

  // "=" after a completed segment repeats its last operation on the result.
  if (code == ckEquals && Cursor == EntryCount && EntryCount > 2 && SegmentEnds(Cursor - 1)) {
    // For 2 + 3 = = entry 3 holds the result 5. It takes the '+' of entry 1, and a new entry 4
    // takes the 3 and the '=' of entry 2, giving 8. After a '%' the percentage is repeated
    // likewise.
    const int n = Cursor;
    Entries[n].Op = Entries[n - 2].Op;
    AppendEntry();
    // Formatted without the fixed decimals, because the operand is read back from the display
    // further down.
    Display = FloatToTextDec(255, Entries[n - 1].Value, fs_);
    Entries[n + 1].Op = Entries[n - 1].Op;
  }

  if (detail::TakesDisplayIntoEntry(code)) {
    Grid[static_cast<std::size_t>(SelectedRow)].Value = Display;
    Entries[Cursor].Value = DisplayNumber();
  }
  if ((detail::IsOperatorKey(code) || code == ckEquals || code == ckPercent) && !Display.empty()) {
    Entries[Cursor].Value = DisplayNumber();
    if (Cursor == EntryCount) {
      Display = "0";
      AppendEntry();
    }
  }
  if (code == ckFromOutside && !Display.empty()) Entries[Cursor].Value = DisplayNumber();

  if (Cursor == EntryCount && (code == ckEquals || code == ckPercent || code == ckLog)) {
    Calculate();
    ShowResults();
    // The display now shows the first operand of a next segment, or the error text.
    Display = ResultText;
  } else if (!Display.empty()) {
    Calculate();
    ShowResults();
    // Calculate has rebuilt the grid with formatted numbers, so the text being typed has to be put
    // back in its row.
    Grid[static_cast<std::size_t>(SelectedRow)].Value = Display;
  }
}

void TCalculator::InsertEntry() {
  if (!RoomFor(1)) return;
  // Runs from the end down so that no entry is overwritten before it has moved.
  for (int k = EntryCount; k >= Cursor; --k) Entries[k + 1] = Entries[k];
  // The cursor keeps its number and so points at the new entry; '+' links it to the entry behind
  // it.
  Entries[Cursor] = TCalcEntry{0, '+'};
  ++EntryCount;
  Calculate();
  Display = FloatToTextDec(255, Entries[Cursor].Value, fs_);
  // Comes after Calculate, which refills the grid and may change FirstDataRow.
  SelectedRow = CursorRow();
}

void TCalculator::DeleteEntry() {
  // The last remaining entry is reset rather than removed, so there is still one to type in.
  if (EntryCount <= 1) {
    ClearAll();
    return;
  }
  for (int k = Cursor; k < EntryCount; ++k) Entries[k] = Entries[k + 1];
  Entries[EntryCount] = TCalcEntry{};
  if (Cursor > 1) --Cursor;
  --EntryCount;
  Calculate();
  Display = FloatToTextDec(255, Entries[Cursor].Value, fs_);
  SelectedRow = CursorRow();
}

// Repeats the segment checks of ProcessKey, because ckFromOutside is not among its number keys.
void TCalculator::EnterValue(double x) {
  if (Cursor == EntryCount && EntryCount > 1 && SegmentEnds(Cursor - 1)) {
    ClearAll();
  } else if (Cursor > 1 && SegmentEnds(Cursor - 1)) {
    return;  // that entry carries the previous result, as for a typed number
  }
  // ProcessKey parses this text back, so with fixed decimals the entry holds the number as
  // formatted.
  Display = FormatValue(x);
  ProcessKey(ckFromOutside);
}

void TCalculator::SetFixedDecimals(bool on) {
  FixedDecimals = on;
  // The display shows the result again only where it held the result; a number being typed
  // stays as it is, or the next digit would be added behind the rounded result.
  if (Cursor == EntryCount && EntryCount > 1 && SegmentEnds(Cursor - 1)) Display = FormatValue(CalcResult);
  ShowResults();
  FillHistoryGrid();
}

// With 5 rows and 2 entries FirstDataRow is 3: row 4 selects entry 2, and the empty row 1 falls
// back to entry 1 in row 3.
void TCalculator::SelectGridRow(int row) {
  row = std::clamp(row, 0, static_cast<int>(Grid.size()) - 1);
  Cursor = row + 1 - FirstDataRow;
  if (Cursor < 1) {
    Cursor = 1;
    SelectedRow = FirstDataRow;
  } else {
    SelectedRow = row;
  }
  Display = "0";
}

void TCalculator::EditEntry() { Display = FormatValue(Entries[Cursor].Value); }

double TCalculator::FinishForTransfer() {
  if (Cursor == EntryCount && EntryCount > 1 && Entries[EntryCount].Op == ' ' &&
      !detail::EndsSegment(Entries[EntryCount - 1].Op))
    ProcessKey(ckEquals);
  // Covers a single number without an operator, for which ProcessKey refuses "=".
  if (!AnySegmentCompleted()) {
    CalcResult = Entries[Cursor].Value;
    ShowResults();
  }
  return CalcResult;
}

void TCalculator::ReadConversions(const std::string& dataFolder, const std::string& settingsDir) {
  ConvFile = ConversionFileName(dataFolder, settingsDir);
  LoadConversions(ConvFile, fs_, Conversions);
}

void TCalculator::RunConversion(int index) {
  if (index < 0 || index >= static_cast<int>(Conversions.size())) return;
  const ConvRec& conv = Conversions[static_cast<std::size_t>(index)];
  // Must be read before ClearAll wipes the entries.
  const double current = Entries[EntryCount].Op == ' ' ? Entries[EntryCount].Value : CalcResult;
  // A conversion that begins with a number of its own starts afresh; one that begins with the
  // current value continues from the last entry.
  const bool fresh = conv.OperandFlags[0] == 0;
  // Counts the open entry left after the last pair: 3 pairs on a cleared history make 4 entries.
  if ((fresh ? 1 : EntryCount) + conv.PairCount > MaxCalcEntries) {
    ShowWarning(detail::TooManyEntriesText);
    return;
  }
  if (fresh) ClearAll();
  // AppendEntry moves the cursor by one, so it has to start at the last entry.
  Cursor = EntryCount;
  for (int k = 0; k < conv.PairCount; ++k) {
    const auto p = static_cast<std::size_t>(k);
    Entries[Cursor].Op = conv.Operators[p];
    Entries[Cursor].Value = conv.OperandFlags[p] ? current : conv.Numbers[p];
    AppendEntry();
  }
  Calculate();
  ShowResults();
  Display = ResultText;
}

void TCalculator::LoadCalcSettings(const TFormDataBlock& block) {
  HistoryRows = 5;
  if (FormDataInUse(block)) {
    FixedDecimals = GetFormWord(block, 19) == 1;
    Decimals = std::min<int>(GetFormWord(block, 21), 10);
    FlatButtons = GetFormWord(block, 23) == 1;
    // The row count and conversion index are read only if this mark is present; otherwise 5 rows
    // stay.
    if (GetFormWord(block, 29) == 11111) {
      HistoryRows = std::clamp<int>(GetFormWord(block, 31), 5, 15);
      // The signed cast brings a stored -1 back, which is 65535 as a word.
      ConvIndex = static_cast<int16_t>(GetFormWord(block, 33));
    }
  } else {
    Decimals = 2;
    FlatButtons = false;
  }
}

// Offsets and the mark must match those in LoadCalcSettings.
void TCalculator::StoreCalcSettings(TFormDataBlock& block) const {
  PutFormWord(block, 19, FixedDecimals ? 1 : 0);
  PutFormWord(block, 21, static_cast<uint16_t>(Decimals));
  PutFormWord(block, 23, FlatButtons ? 1 : 0);
  PutFormWord(block, 29, 11111);
  PutFormWord(block, 31, static_cast<uint16_t>(HistoryRows));
  PutFormWord(block, 33, static_cast<uint16_t>(ConvIndex));
}

}  // namespace kv
