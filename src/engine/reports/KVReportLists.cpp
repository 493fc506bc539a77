#include "engine/reports/KVReportLists.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr const char* kReportListTitles[] = {"", "Bronnen", "Groepen", "Beleggingsfondsen", "Bronnen in groep"};

// One argument of the list: empty, a whole number, or (mode 4's parameter) a name.
struct TReportListArg {
  bool Empty = true;
  bool IsNumber = false;
  int Number = 0;
  std::string Text;  // the argument, or the text of the text cell it addresses
};

enum class TReportListRead : uint8_t { Ok, TextCell, Bad };

// Reads one argument: empty, a number, or a cell address whose number or formula value is taken
// (computed first when needed). A text cell gives its text; anything else unreadable is Bad.
TReportListRead ReadReportListArg(const std::string& raw, TReportCalc& calc, TReportListArg& arg) {
  arg = TReportListArg{};
  const std::string text = Trim(raw);
  if (text.empty()) return TReportListRead::Ok;
  arg.Empty = false;
  arg.Text = text;
  double value = 0;
  int row = 0, column = 0;
  if (ParseCellAddress(AnsiUpperCase(text), row, column) && row >= 1) {
    ReportEntry& e = calc.Sheet().Cell(column, row);
    if (!e.IsNumber && !e.IsFormula) {
      arg.Text = e.Text;
      return TReportListRead::TextCell;
    }
    if (e.IsFormula && !e.Computed) {
      int computed = 0, failed = 0;
      calc.CalcCell(column, row, computed, failed);
      if (failed > 0) return TReportListRead::Bad;
    }
    value = e.Value;
  } else if (!ParseNumber(text, value, false, calc.Context().fs)) {
    return TReportListRead::Bad;
  }
  if (!std::isfinite(value) || std::fabs(value) > 1e9) return TReportListRead::Bad;
  arg.IsNumber = true;
  arg.Number = static_cast<int>(std::nearbyint(value));
  return TReportListRead::Ok;
}

std::vector<std::string> ReportListNames(const Book& book, int mode, int year, int param, int group) {
  std::vector<std::string> names;
  switch (mode) {
    case 1:
      for (int i = 1; i <= book.Bronnen.Count(); ++i) {
        const WBronnen& b = book.Bronnen[i];
        if (year != 0 && !b.ActiveIn(year)) continue;
        // Type choice: 0 all; 1..8 the types 0..7; 9 a type no source has; 10, 11 the types 9, 10;
        // -1 (empty) type 0.
        bool match = false;
        if (param == 0) match = true;
        else if (param == -1) match = b.Brontype == 0;
        else if (param >= 1 && param <= 8) match = b.Brontype == param - 1;
        else if (param == 10 || param == 11) match = b.Brontype == param - 1;
        if (match) names.push_back(b.Naam);
      }
      break;
    case 2:
      for (int i = 1; i <= book.Groepen.Count(); ++i) {
        const WGroepen& g = book.Groepen[i];
        if (g.Boekjaar == year && (param == 0 || g.Hoofdgroep != 0)) names.push_back(g.Naam);
      }
      break;
    case 3:
      for (int i = 1; i <= book.Belfondsen.Count(); ++i) {
        const belegingsfondsen& f = book.Belfondsen[i];
        const bool active = year == 0 || (f.BronNr >= 1 && f.BronNr <= book.Bronnen.Count() &&
                                          book.Bronnen[f.BronNr].ActiveIn(year));
        if (active) names.push_back(f.Naam);
      }
      break;
    default: {
      const WGroepen& g = book.Groepen[group];
      const int members = std::clamp(g.AantalLeden, 0, WGroepen::kMaxLeden);
      for (int k = 0; k < members; ++k) {
        const int bron = g.Bronnr[static_cast<std::size_t>(k)];
        if (bron >= 1 && bron <= book.Bronnen.Count()) names.push_back(book.Bronnen[bron].Naam);
      }
      break;
    }
  }
  return names;
}

}  // namespace

std::string FillList(int column, int row, bool interactive, TReportCalc& calc) {
  ReportEntry& cell = calc.Sheet().Cell(column, row);
  std::string text = AnsiUpperCase(cell.Text);
  RemoveChar(text, '$');
  if (!text.starts_with("#LIJST(")) return {};
  const Book& book = calc.Context().book;
  auto fail = [&](uint8_t code) {
    cell.ErrorCode = code;
    return "Error: " + std::to_string(code);
  };
  // The arguments, as written (mode 4's group name keeps its letters as typed).
  std::string list = Trim(cell.Text);
  list.erase(0, 7);
  if (!list.empty()) list.pop_back();
  RemoveChar(list, '$');
  TReportListArg args[4];
  TReportListRead read[4];
  for (int i = 0; i < 4; ++i) {
    std::string field;
    NextField(list, field, ',');
    read[i] = ReadReportListArg(field, calc, args[i]);
  }
  auto readsAsNumber = [&](int i) { return read[i] == TReportListRead::Ok; };
  // Mode.
  const int mode = args[0].Empty ? 1 : args[0].Number;
  if (!readsAsNumber(0) || mode < 1 || mode > 4) return fail(160);
  const std::string title = kReportListTitles[mode];
  // Year.
  const Session& session = calc.Context().session;
  const int year = args[1].Empty ? session.CurBoekjaar : args[1].Number;
  if (!readsAsNumber(1) || (year != 0 && (year < book.FirstBoekjaar || year > book.LastBoekjaar))) return fail(161);
  // Active link; the address of a text cell counts as 0.
  const int active = read[2] == TReportListRead::TextCell || args[2].Empty ? 0 : args[2].Number;
  if (read[2] == TReportListRead::Bad || active < 0 || active >= 2) return fail(162);
  // Parameter.
  int param = -1;
  int group = 0;
  if (mode == 4) {
    const std::string name = Trim(args[3].Text);
    group = name.empty() || year == 0 ? -1 : FindGroepByName(book, name, year);
    if (group < 1) return fail(163);
  } else if (mode == 1) {
    if (!args[3].Empty) {
      if (!readsAsNumber(3) || args[3].Number < 0 || args[3].Number > 11) return fail(163);
      param = args[3].Number;
    }
  } else if (mode == 2) {
    param = args[3].Empty ? 0 : args[3].Number;
    if (!readsAsNumber(3) || param < 0 || param > 1) return fail(163);
  }
  // A list that is not refilled at a recalculation stays as it is; its arguments were checked
  // all the same, so that a wrong one shows its error after every recalculation, not only until
  // the next.
  if (!interactive && active == 0) return title;
  // The previous list goes.
  if (cell.ListEndRow > row) {
    const int lastOld = std::min<int>(cell.ListEndRow, kReportRows);
    for (int r = row + 1; r <= lastOld; ++r) PutReportText(calc, column, r, "");
  }
  std::vector<std::string> names = ReportListNames(book, mode, year, param, group);
  // Fill, asking before a formula or keyword cell is overwritten.
  bool agreed = false;
  int last = row;
  bool stopped = false;
  for (const std::string& name : names) {
    const int target = last + 1;
    if (target > calc.Sheet().RowCount) {
      if (interactive) ShowWarning(kReportListTooShort);
      break;
    }
    const std::string& old = calc.Sheet().Cell(column, target).Text;
    if (!agreed && !old.empty() && (old[0] == '=' || old[0] == '#' || old[0] == '$')) {
      if (!interactive || !AskConfirmation(kReportListOverwrite)) {
        stopped = true;
        break;
      }
      agreed = true;
    }
    PutReportText(calc, column, target, name);
    last = target;
  }
  // Sorted without regard to case.
  std::vector<std::string> filled;
  for (int r = row + 1; r <= last; ++r) filled.push_back(calc.Sheet().Cell(column, r).Text);
  std::stable_sort(filled.begin(), filled.end(),
                   [](const std::string& a, const std::string& b) { return AnsiUpperCase(a) < AnsiUpperCase(b); });
  for (int r = row + 1; r <= last; ++r) PutReportText(calc, column, r, filled[static_cast<std::size_t>(r - row - 1)]);
  // After the user's "Nee" the list records no extent, so the rows written stay at the next
  // expansion.
  cell.ListEndRow = stopped && interactive ? 0 : last;
  return title;
}

TInsertListState PresetInsertList(const std::string& cellText, int32_t currentYear, TReportCalc& calc) {
  TInsertListState state;
  state.ListYear = currentYear;
  std::string list = Trim(cellText);
  if (!AnsiUpperCase(list).starts_with("#LIJST(")) return state;
  list.erase(0, 7);
  if (!list.empty() && list.back() == ')') list.pop_back();
  std::string fields[4];
  for (std::string& f : fields) NextField(list, f, ',');
  TReportListArg arg;
  if (ReadReportListArg(fields[0], calc, arg) == TReportListRead::Ok && arg.IsNumber)
    state.ListMode = static_cast<uint8_t>(std::clamp(arg.Number, 0, 255));
  if (!Trim(fields[1]).empty()) {
    const double year = calc.EvaluateExpression(fields[1]);
    if (calc.State().CalcError == 0 && std::isfinite(year) && std::fabs(year) < 1e9)
      state.ListYear = static_cast<int32_t>(std::nearbyint(year));
  }
  if (ReadReportListArg(fields[2], calc, arg) == TReportListRead::Ok && arg.IsNumber)
    state.ListActiveLink = static_cast<uint8_t>(std::clamp(arg.Number, 0, 255));
  const TReportListRead fourth = ReadReportListArg(fields[3], calc, arg);
  if (state.ListMode == 4)
    state.ListGroupName = Trim(arg.Text);
  else if (fourth == TReportListRead::Ok && arg.IsNumber)
    state.ListParam = arg.Number;
  return state;
}

std::string InsertListText(const TInsertListState& state) {
  return "#LIJST(" + std::to_string(state.ListMode) + "," + std::to_string(state.ListYear) + "," +
         std::to_string(state.ListActiveLink) + "," +
         (state.ListMode == 4 ? state.ListGroupName : std::to_string(state.ListParam)) + ")";
}

}  // namespace kv
