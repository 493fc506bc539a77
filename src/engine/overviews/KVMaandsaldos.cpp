/*
 * Builds the month, year and saldos overviews of sources or groups as grids, and from them the
 * charts, drill-down ranges and print job. Settings travel from stored form-data words into a
 * TMaandsaldosState; MSSetCaptions then derives the titles and ItemCount from the selection, so it
 * has to run before a grid is filled. The fill functions walk the transactions or read the yearly
 * tables, apply the sign of each item and write amounts in the display currency. They also record
 * GridKind, RowsPerItem or ShownItems in the state. Chart and drill-down code depends on those
 * values and on the grid layout, so a change of rows or columns must be made on both sides.
 */
#include "engine/overviews/KVMaandsaldos.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <vector>

#include "engine/components/grid/KVCellValue.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepSaldos.h"
#include "engine/core/KZGroepen.h"
#include "engine/core/KZSaldos.h"
#include "engine/import/KVFormDataWords.h"
#include "engine/import/KVImpFormData.h"
#include "engine/overviews/KVOverzichtGrid.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/ODialog.h"
#include "engine/storage/KVInOutNames.h"

namespace kv {

namespace {

// Positions of the settings inside a stored form-data entry. Changing a value makes saved entries
// read back as other settings. A date takes three words, so mwStart fills 11 to 13 and mwEnd 14 to
// 16, which makes 17 the first free position after them.
enum TMSWord : int {
  mwMonthMode = 0,
  mwMaandTotalen = 4,
  mwNoDecimals = 5,
  mwMarker = 10,
  mwStart = 11,  // year, month, day
  mwEnd = 14,    // year, month, day
  mwEndToday = 17,
  mwJaarStart = 20,
  mwJaarIn = 21,
  mwJaarUit = 22,
  mwJaarEind = 23,
  mwJaarTotalen = 24,
  mwJaarNetto = 25,
  mwOSBinnenGroep = 26,
  mwYearFrom = 27,
  mwYearTo = 28,
  mwAlleItems = 29,
  mwSaldosTotalen = 30,
  mwSortColumn = 31,
  mwSortMode = 32,
  mwPerJaar = 33,
  mwGemiddelden = 34,
};

// Existing cell flags double as markers for the total column, total row and joined cells. They are
// put on with AddCellFlags, so that the currency or text flag set earlier stays in place.
constexpr uint32_t kMSTotalCol = cfThickLeft;
constexpr uint32_t kMSTotalRow = cfThickTop;
constexpr uint32_t kMSJoined = cfGradient3;  // a fixed cell drawn joined to the one above

// Period dates in captions follow the user's own short date format.
std::string MSDateText(const Session& session, TDateTime d) {
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  return FormatDateTime(fs.ShortDateFormat, d, fs);
}

// One item of the month and year grids: a source, or a group entry with its line.
struct TMSItem {
  // For a group, Nr is an entry of Groepen and not a line number; FillSaldosGrid is the place that
  // works with line numbers instead.
  bool IsBron = true;
  int Nr = 0;  // the source or the group entry
};

TMSItem MSItemOf(const TMaandsaldosState& s, int i) { return {s.ShowBronnen, s.Item(i)}; }

// Whether the item has figures in the year: a source with a sub-page, a group line with an entry.
bool MSPresent(const Book& book, const TMSItem& item, int year) {
  // Valid is tested first because the same number is then used as an index.
  if (item.IsBron) return book.Bronnen.Valid(item.Nr) && book.Bronnen[item.Nr].ActiveIn(year);
  return book.Groepen.Valid(item.Nr) && GroepEntryForYear(book, item.Nr, year) > 0;
}

// Membership of the group line's entry of each year, looked up once per year.
class TMSLeden {
public:
  TMSLeden(const Book& book, int groep) : book_(book), groep_(groep) {}
  bool In(int year, int bron) {
    // Only the last requested year is kept. A run of transactions in one year costs one lookup,
    // while going from 2023 to 2024 and back rebuilds the list twice.
    if (year != year_) {
      year_ = year;
      members_.clear();
      // An invalid group or a year without an entry leaves the list empty, so no source counts as
      // a member that year.
      const int entry = book_.Groepen.Valid(groep_) ? GroepEntryForYear(book_, groep_, year) : 0;
      if (entry > 0) {
        const WGroepen& g = book_.Groepen[entry];
        // A stored member count below 0 or above kMaxLeden is limited here before it drives the
        // index into Bronnr.
        for (int k = 0; k < std::clamp<int>(g.AantalLeden, 0, WGroepen::kMaxLeden); ++k)
          members_.push_back(g.Bronnr[static_cast<std::size_t>(k)]);
      }
    }
    return std::find(members_.begin(), members_.end(), bron) != members_.end();
  }

private:
  const Book& book_;
  int groep_;
  // No book year equals -1, so the first call to In loads its list.
  int year_ = -1;
  std::vector<int> members_;
};

// The change of one item by a transaction: a source loses what it pays and gains what it
// receives (in member mode only while it is a member); a group the same for its members, so a
// transfer between two members nets to 0.
double MSMovement(const TMaandsaldosState& s, const TMSItem& item, TMSLeden& leden, TMSLeden* groupMembers,
                  const TWOSNode& t) {
  double d = 0;
  if (item.IsBron) {
    // Membership follows the book year of the transaction, not the period of the grid. A source
    // that belongs to the group in 2023 but not in 2024 contributes its 2023 movements only.
    if (groupMembers && !groupMembers->In(t.Boekjaar, item.Nr)) return 0;
    // Two separate tests instead of an else: a transaction with the same source on both sides must
    // cancel out, for example -50 + 50 = 0.
    if (t.VanBron == item.Nr) d -= t.Bedrag;
    if (t.NaarBron == item.Nr) d += t.Bedrag;
    return d;
  }
  (void)s;
  if (leden.In(t.Boekjaar, t.VanBron)) d -= t.Bedrag;
  if (leden.In(t.Boekjaar, t.NaarBron)) d += t.Bedrag;
  return d;
}

// The balance just before the period: for a group the start balance of its year when the
// period starts in January.
double MSStartValue(const Book& book, const TMaandsaldosState& s, const TMSItem& item) {
  // Cumulative figures count from zero at the start of the period, so the first month shows just
  // its own movement.
  if (s.Cumulative()) return 0;
  if (item.IsBron) return BronSaldoOnDate(book, item.Nr, s.StartDate, false);
  if (s.StartMonth() == 1) {
    double start = 0, end = 0, in = 0, out = 0;
    // GroepSaldos delivers five results through references; only the start balance is needed here,
    // the others are there to satisfy the call.
    GroepSaldos(book, s.StartYear(), item.Nr, start, end, in, out);
    return start;
  }
  return GroupSaldoOnDate(book, item.Nr, s.StartDate, false);
}

// At the first month of `year` in the standard mode: true with the value a running balance
// restarts from (a source's own start balance when it is not carried over; a group's start
// balance always).
bool MSRestart(const Book& book, const TMSItem& item, int year, double& value) {
  // When the answer is false, value is left untouched and the caller carries its running balance
  // on into the new year.
  if (!IsTableYear(year)) return false;
  if (item.IsBron) {
    if (!book.Bronnen.Valid(item.Nr)) return false;
    const WBronnen& b = book.Bronnen[item.Nr];
    // A nonzero entry means the start balance is linked to the previous year, so there is nothing
    // to restart from.
    if (b.GekoppeldStartsaldo[YearSlot(year)] != 0) return false;
    value = b.Startsaldo[YearSlot(year)];
    return true;
  }
  double end = 0, in = 0, out = 0;
  // Cleared first, because value belongs to the caller and may still hold an earlier year's
  // figure.
  value = 0;
  GroepSaldos(book, year, item.Nr, value, end, in, out);
  return true;
}

// Factor for showing an item's amounts, applied after the sums are made. An invalid item gets 1,
// so its figures pass through unchanged.
int MSSign(const Book& book, const TMSItem& item) {
  if (item.IsBron) return book.Bronnen.Valid(item.Nr) ? BronSaldoSign(book, item.Nr) : 1;
  return book.Groepen.Valid(item.Nr) ? GroepSaldoSign(book, item.Nr) : 1;
}

// Converts a finished grid in place, from row 1 and firstCol on. It must run once and after the
// totals: a second pass would convert amounts again, and totals added later would mix with
// converted cells. Cells flagged as text are skipped even when their content could be read as a
// number.
void MSToValuta(const Session& session, TKVGridModel& g, int firstCol) {
  for (int r = 1; r < g.GetRows(); ++r)
    for (int c = firstCol; c < g.GetColumns(); ++c) {
      double d = 0;
      if (VarToNumber(g.CellData(c, r), g.FormatSettings, d) && !(g.CellFlags(c, r) & cfText))
        g.CellData(c, r) = ToValuta(session, d);
    }
}

// The line's entry of its latest year.
int MSLineLastEntry(const Book& book, int line) {
  if (line < 1 || line >= static_cast<int>(book.GroepLines.size())) return 0;
  const auto& row = book.GroepLines[static_cast<std::size_t>(line)];
  // Scans from the last column back to column 1 for a filled entry; column 0 is the fallback and
  // is returned without a test. A row of {3, 7, 0} gives 7, a row of {3, 0, 0} gives 3.
  for (std::size_t c = row.size(); c-- > 1;)
    if (row[c] > 0) return row[c];
  return row.empty() ? 0 : row[0];
}

std::string MSGroepName(const Book& book, int groep) {
  return book.Groepen.Valid(groep) ? book.Groepen[groep].Naam : std::string();
}

// One row per month and one column per item. Movements are first summed in a separate table, then
// turned into running balances in saldo mode, then signed and written to the grid. Totals and
// currency conversion come last, in that order.
void MSFillMaandNormal(const Book& book, const Session& session, TMaandsaldosState& s, TKVGridModel& g) {
  const int n = s.ItemCount;
  // Counting months from year 0 makes year boundaries plain arithmetic. For November 2023 to
  // February 2024, first is 2023 * 12 + 10 = 24286 and the last month is 24289, which gives 4
  // months.
  const int first = s.StartYear() * 12 + s.StartMonth() - 1;  // months counted from year 0
  // At least one month row is made, even if the end would lie before the start.
  const int months = std::max(1, s.EndYear() * 12 + s.EndMonth() - 1 - first + 1);
  const int rows = months + 1;
  const int cols = 1 + n + (s.MaandTotalen ? 1 : 0);
  SizeOverzichtGrid(g, rows, cols, 1);
  g.SetFixedCols(1);
  // Flag ranges are given as first row, last row, first column, last column, while CellData and
  // CellFlags take the column first. The whole grid is set to currency before the fixed column and
  // header row are set to text, so the order of these calls matters.
  g.SetCellFlags(0, rows - 1, 0, cols - 1, cfCurrency);
  g.SetCellFlags(0, rows - 1, 0, 0, cfText);
  g.SetCellFlags(0, 0, 0, cols - 1, cfText);
  if (s.MaandTotalen) g.AddCellFlags(0, rows - 1, cols - 1, cols - 1, kMSTotalCol);
  g.CellData(0, 0) = s.ItemWord;
  for (int i = 1; i <= n; ++i) g.CellData(i, 0) = MSItemName(book, s, i);
  if (s.MaandTotalen) g.CellData(cols - 1, 0) = s.GroupMembers ? "Groep " + MSGroepName(book, s.GroepIndex) : "Totaal";
  const auto& namen = session.Regional.UserFormatSettings.ShortMonthNames;
  for (int r = 1; r < rows; ++r) {
    // The reverse of the month count: index 24288 gives year 2024 and month 1.
    const int idx = first + r - 1, year = idx / 12, month = idx % 12 + 1;
    g.CellData(0, r) = namen[static_cast<std::size_t>(month - 1)] + "-" + std::to_string(year);
    // Odd years get a background, which makes the change of year visible between the month rows.
    if (year % 2 == 1) g.AddCellFlags(r, r, 0, cols - 1, cfBackground1);
    for (int i = 1; i < cols; ++i) g.CellData(i, r) = 0.0;
    for (int i = 1; i <= n; ++i)
      if (!MSPresent(book, MSItemOf(s, i), year)) g.AddCellFlags(r, r, i, i, cfEmpty);
  }
  // The movements, in one walk over the period's transactions.
  std::vector<TMSLeden> leden;
  // One membership list per item, at index i - 1. For sources the group number is 0 and the list
  // is not consulted, since MSMovement returns before it reaches that part.
  for (int i = 1; i <= n; ++i) leden.emplace_back(book, s.ShowBronnen ? 0 : s.Item(i));
  TMSLeden groupMembers(book, s.GroepIndex);
  // Each row has n + 1 places, so that the item number 1 to n serves directly as index; place 0
  // stays unused.
  std::vector<double> cells(static_cast<std::size_t>(months) * static_cast<std::size_t>(n + 1), 0.0);
  const auto cell = [&](int r, int i) -> double& {
    return cells[static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(n + 1) + static_cast<std::size_t>(i)];
  };
  // A single pass over the transactions serves all items. Doing it per item would repeat the date
  // tests and month calculation for each column.
  for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
    if (t->Datum < s.StartDate || t->Datum > s.EndDate) continue;
    // The grid row of the transaction's month. With a period from November 2023, January 2024
    // gives 24288 - 24286 + 1 = 3.
    const int r = YearOf(t->Datum) * 12 + MonthOf(t->Datum) - 1 - first + 1;
    if (r < 1 || r > months) continue;
    for (int i = 1; i <= n; ++i)
      cell(r, i) += MSMovement(s, MSItemOf(s, i), leden[static_cast<std::size_t>(i - 1)],
                               s.GroupMembers ? &groupMembers : nullptr, *t);
  }
  for (int i = 1; i <= n; ++i) {
    const TMSItem item = MSItemOf(s, i);
    if (s.SaldoMode()) {
      // The opening balance goes into the first month only; the loop below passes it on to the
      // later months, so these must be handled in rising order.
      cell(1, i) += MSStartValue(book, s, item);
      for (int r = 2; r <= months; ++r) {
        const int idx = first + r - 1;
        double restart = 0;
        // January of a later year may start from its own balance instead of December's. With
        // December at 500, a January movement of 20 and a start balance of 300, the cell becomes
        // 320 after a restart and 520 when carried on. The first month is not tested here, because
        // MSStartValue already covers it.
        if (!s.Cumulative() && idx % 12 == 0 && MSRestart(book, item, idx / 12, restart))
          cell(r, i) += restart;
        else
          cell(r, i) += cell(r - 1, i);
      }
    }
    // The sign is applied after the running balances are complete. Applying it earlier would mix
    // signed months with unsigned opening and restart balances.
    const int sign = MSSign(book, item);
    for (int r = 1; r <= months; ++r) g.CellData(i, r) = sign * cell(r, i);
  }
  if (s.MaandTotalen && n > 0) g.RowTotals(1, rows - 1, 1, n, false);
  MSToValuta(session, g, 1);
}

constexpr std::array<const char*, 12> kMSMaandNamen = {"Januari", "Februari", "Maart",     "April",
                                                       "Mei",     "Juni",     "Juli",      "Augustus",
                                                       "September", "Oktober", "November", "December"};

// Shows one item, PerYearItem, with the twelve months as rows and the years as columns. The sums
// follow the same steps as in MSFillMaandNormal, but are stored by year and month.
void MSFillMaandPerJaar(const Book& book, const Session& session, TMaandsaldosState& s, TKVGridModel& g) {
  const TMSItem item = MSItemOf(s, s.PerYearItem);
  const int y0 = s.StartYear(), years = s.EndYear() - y0 + 1;
  // Averages are offered for movements only, so in saldo mode the extra column is left out even
  // when MaandTotalen is on.
  const bool gem = s.MaandTotalen && !s.SaldoMode();
  const int cols = 1 + years + (gem ? 1 : 0);
  SizeOverzichtGrid(g, 13, cols, 1);
  g.SetFixedCols(1);
  g.SetCellFlags(0, 12, 0, cols - 1, cfCurrency);
  g.SetCellFlags(0, 12, 0, 0, cfText);
  g.SetCellFlags(0, 0, 0, cols - 1, cfText);
  if (gem) {
    g.AddCellFlags(0, 12, cols - 1, cols - 1, kMSTotalCol);
    g.CellData(cols - 1, 0) = "Gemiddelde";
  }
  const std::string name = MSItemName(book, s, s.PerYearItem);
  if (!item.IsBron)
    g.CellData(0, 0) = "Groep " + name;
  else if (s.GroupMembers)
    g.CellData(0, 0) = MSGroepName(book, s.GroepIndex) + "-" + name;
  else
    g.CellData(0, 0) = "Bron " + name;
  for (int m = 1; m <= 12; ++m) g.CellData(0, m) = kMSMaandNamen[static_cast<std::size_t>(m - 1)];
  for (int c = 1; c <= years; ++c) {
    g.CellData(c, 0) = std::to_string(y0 + c - 1);
    const bool present = MSPresent(book, item, y0 + c - 1);
    for (int m = 1; m <= 12; ++m) {
      g.CellData(c, m) = 0.0;
      if (!present) g.AddCellFlags(m, m, c, c, cfEmpty);
    }
  }
  // Holds twelve places per year, also for months outside the period; those receive no movements
  // and no running balance and stay 0.
  std::vector<double> v(static_cast<std::size_t>(years) * 12, 0.0);
  const auto at = [&](int year, int month) -> double& {
    return v[static_cast<std::size_t>(year - y0) * 12 + static_cast<std::size_t>(month - 1)];
  };
  TMSLeden leden(book, item.IsBron ? 0 : item.Nr);
  TMSLeden groupMembers(book, s.GroepIndex);
  for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
    if (t->Datum < s.StartDate || t->Datum > s.EndDate) continue;
    const int y = YearOf(t->Datum);
    if (y < y0 || y > s.EndYear()) continue;
    at(y, MonthOf(t->Datum)) += MSMovement(s, item, leden, s.GroupMembers ? &groupMembers : nullptr, *t);
  }
  if (s.SaldoMode()) {
    double running = MSStartValue(book, s, item);
    // Runs only over the months of the period, across year boundaries, so that December feeds
    // January of the next column.
    for (int idx = y0 * 12 + s.StartMonth() - 1; idx <= s.EndYear() * 12 + s.EndMonth() - 1; ++idx) {
      const int y = idx / 12, m = idx % 12 + 1;
      at(y, m) += running;
      running = at(y, m);
      double restart = 0;
      // The restart is decided in December, after that month is stored, because running is what
      // the next January adds to its own movement.
      if (m == 12 && !s.Cumulative() && MSRestart(book, item, y + 1, restart)) running = restart;
    }
  }
  const int sign = MSSign(book, item);
  for (int c = 1; c <= years; ++c)
    for (int m = 1; m <= 12; ++m) g.CellData(c, m) = sign * at(y0 + c - 1, m);
  if (gem) {
    for (int m = 1; m <= 12; ++m) {
      double sum = 0;
      int count = 0;
      for (int c = 1; c <= years; ++c)
        if (!(g.CellFlags(c, m) & cfEmpty)) {
          sum += sign * at(y0 + c - 1, m);
          ++count;
        }
      // Without a single present year the average cell is left unwritten, which avoids a division
      // by zero.
      if (count > 0) g.CellData(cols - 1, m) = sum / count;
    }
  }
  MSToValuta(session, g, 1);
}

// The kinds of the year grid in their order.
enum TMSKind : int { mkStart, mkIn, mkUit, mkEind, mkNetto };

// The order of the pushes fixes the order of the rows within an item. FillJaarGrid uses the
// position in this list as row offset for names, amounts and totals alike.
std::vector<int> MSKinds(const TMaandsaldosState& s) {
  std::vector<int> k;
  if (s.JaarStart) k.push_back(mkStart);
  if (s.JaarIn) k.push_back(mkIn);
  if (s.JaarUit) k.push_back(mkUit);
  if (s.JaarEind) k.push_back(mkEind);
  if (s.JaarNetto) k.push_back(mkNetto);
  return k;
}

std::string MSKindName(const Book& book, const Session& session, const TMSItem& item, int kind) {
  switch (kind) {
    case mkStart: return "Startsaldo";
    case mkIn:
    case mkUit:
      // Income and expense names depend on the item, so two items in one grid may carry different
      // words for the same kind of row.
      return item.IsBron ? InOutName(book, session, item.Nr, kind == mkIn)
                         : GroupInOutName(book, session, item.Nr, kind == mkIn);
    case mkEind: return "Eindsaldo";
    default: return "Jaarsaldo";
  }
}

}  // namespace

int TMaandsaldosState::StartYear() const { return YearOf(StartDate); }
int TMaandsaldosState::StartMonth() const { return MonthOf(StartDate); }
int TMaandsaldosState::EndYear() const { return YearOf(EndDate); }
int TMaandsaldosState::EndMonth() const { return MonthOf(EndDate); }
// Selections count from 1, with place 0 unused. A number outside the selection gives 0, which
// MSDrillDown takes as nothing to open.
int TMaandsaldosState::Item(int i) const {
  const TSelectedArray& sel = Selection();
  return i >= 1 && i < static_cast<int>(sel.size()) ? sel[static_cast<std::size_t>(i)] : 0;
}

// Loads the saved settings and then repairs combinations that can't be shown. The checks after the
// reading also run for an unused entry, so the state ends with a period, a year range and at least
// one kind of row.
void ReadMaandsaldosFormData(const TFormDataEntry& e, TMaandsaldosState& s, const Book& book, int cur,
                             TDateTime today) {
  today = DateOf(today);
  s.StartDate = 0;
  s.EndDate = 0;
  s.MonthMode = mmNetto;
  if (e[kFdInUse] == 1) {
    s.MonthMode = FormDataWord(e, mwMonthMode);
    s.Decimalen = FormDataWord(e, mwNoDecimals) != 1;
    // Without the marker only the month mode and the decimals are taken from the entry, and the
    // yearly net row is switched on. The other words are then not read at all.
    if (FormDataWord(e, mwMarker) == kMaandsaldosMarker) {
      s.MaandTotalen = FormDataWordOn(e, mwMaandTotalen);
      TDateTime start = 0, end = 0;
      if (FormDataWordDate(e, mwStart, start)) s.StartDate = start;
      // An end date saved as today moves along: settings saved on 3 March and opened on 10 March
      // end on 10 March. The stored date is used only when this word is off.
      if (FormDataWordOn(e, mwEndToday))
        s.EndDate = today;
      else if (FormDataWordDate(e, mwEnd, end))
        s.EndDate = end;
      s.JaarStart = FormDataWordOn(e, mwJaarStart);
      s.JaarIn = FormDataWordOn(e, mwJaarIn);
      s.JaarUit = FormDataWordOn(e, mwJaarUit);
      s.JaarEind = FormDataWordOn(e, mwJaarEind);
      s.JaarTotalen = FormDataWordOn(e, mwJaarTotalen);
      s.JaarNetto = FormDataWordOn(e, mwJaarNetto);
      s.OSBinnenGroep = FormDataWordOn(e, mwOSBinnenGroep);
      s.YearFrom = FormDataWord(e, mwYearFrom);
      s.YearTo = FormDataWord(e, mwYearTo);
      s.AlleItems = FormDataWordOn(e, mwAlleItems);
      s.SaldosTotalen = FormDataWordOn(e, mwSaldosTotalen);
      // The cast to 16 bits with sign brings back negative values: -1 is written as 65535 and read
      // here as -1 again. FillSaldosGrid later limits the column to the range it has.
      s.SavedSortColumn = static_cast<int16_t>(FormDataWord(e, mwSortColumn));
      s.SavedSortMode = static_cast<int16_t>(FormDataWord(e, mwSortMode));
      s.PerJaar = FormDataWordOn(e, mwPerJaar);
      s.JaarGemiddelden = FormDataWordOn(e, mwGemiddelden);
    } else {
      s.JaarNetto = true;
    }
  }
  if (s.MonthMode < mmNetto || s.MonthMode > mmStandaard) s.MonthMode = mmNetto;
  if (!s.JaarStart && !s.JaarIn && !s.JaarUit && !s.JaarEind && !s.JaarNetto) s.JaarEind = true;
  // Totals and averages share the same extra column, so one of them has to give way; totals win.
  if (s.JaarTotalen && s.JaarGemiddelden) s.JaarGemiddelden = false;
  // A missing or reversed date replaces both dates, not just the bad one. The period becomes 1
  // January of cur up to today.
  if (s.StartDate == 0 || s.EndDate == 0 || s.StartDate > s.EndDate) {
    s.StartDate = EncodeDate(cur, 1, 1);
    s.EndDate = today;
  }
  // Both years must lie within the book and in order, otherwise the pair is replaced as a whole. A
  // saved range of 2018 to 2022 in a book that begins in 2020 becomes cur up to the last book
  // year.
  if (s.YearFrom == 0 || s.YearTo < s.YearFrom || s.YearFrom < book.FirstBoekjaar || s.YearTo > book.LastBoekjaar) {
    s.YearFrom = cur;
    s.YearTo = book.LastBoekjaar;
  }
  s.SavedSortMode = std::clamp(s.SavedSortMode, 0, 2);
}

// Counterpart of ReadMaandsaldosFormData; a setting added to one has to be added to the other at
// the same position.
void WriteMaandsaldosFormData(TFormDataEntry& e, const TMaandsaldosState& s, TDateTime today) {
  SetFormDataWord(e, mwMonthMode, static_cast<uint16_t>(s.MonthMode));
  SetFormDataWordOn(e, mwMaandTotalen, s.MaandTotalen);
  // Stored the other way round: the word is on when decimals are hidden.
  SetFormDataWordOn(e, mwNoDecimals, !s.Decimalen);
  SetFormDataWord(e, mwMarker, kMaandsaldosMarker);
  if (s.StartDate > 0) SetFormDataWordDate(e, mwStart, s.StartDate);
  if (s.EndDate > 0) SetFormDataWordDate(e, mwEnd, s.EndDate);
  // Compared by whole days, so a time of day in either value doesn't matter.
  SetFormDataWordOn(e, mwEndToday, DateOf(s.EndDate) == DateOf(today));
  SetFormDataWordOn(e, mwJaarStart, s.JaarStart);
  SetFormDataWordOn(e, mwJaarIn, s.JaarIn);
  SetFormDataWordOn(e, mwJaarUit, s.JaarUit);
  SetFormDataWordOn(e, mwJaarEind, s.JaarEind);
  SetFormDataWordOn(e, mwJaarTotalen, s.JaarTotalen);
  SetFormDataWordOn(e, mwJaarNetto, s.JaarNetto);
  SetFormDataWordOn(e, mwOSBinnenGroep, s.OSBinnenGroep);
  SetFormDataWord(e, mwYearFrom, static_cast<uint16_t>(s.YearFrom));
  SetFormDataWord(e, mwYearTo, static_cast<uint16_t>(s.YearTo));
  SetFormDataWordOn(e, mwAlleItems, s.AlleItems);
  SetFormDataWordOn(e, mwSaldosTotalen, s.SaldosTotalen);
  SetFormDataWord(e, mwSortColumn, static_cast<uint16_t>(s.SavedSortColumn));
  SetFormDataWord(e, mwSortMode, static_cast<uint16_t>(s.SavedSortMode));
  SetFormDataWordOn(e, mwPerJaar, s.PerJaar);
  SetFormDataWordOn(e, mwGemiddelden, s.JaarGemiddelden);
  // Without this mark the next read ignores the entry and uses the defaults.
  e[kFdInUse] = 1;
}

// Switching one option on switches the other off, which matches the rule applied when settings are
// read. Switching one off leaves the other as it is.
void MSSetJaarTotalen(TMaandsaldosState& s, bool totalen, bool checked) {
  (totalen ? s.JaarTotalen : s.JaarGemiddelden) = checked;
  if (checked) (totalen ? s.JaarGemiddelden : s.JaarTotalen) = false;
}

std::string MSItemName(const Book& book, const TMaandsaldosState& s, int i) {
  const int nr = s.Item(i);
  if (s.ShowBronnen) return book.Bronnen.Valid(nr) ? book.Bronnen[nr].Naam : std::string();
  return MSGroepName(book, nr);
}

// Returns the window title, and also sets ItemWord, ChartTitle and ItemCount for the fill and
// chart functions. After a change of selection, item type or group it must run again before the
// grid is filled, or the grid is sized for the old selection.
std::string MSSetCaptions(const Book& book, const Session& session, TMaandsaldosState& s, int kind) {
  if (!s.ShowBronnen)
    s.ItemWord = "Groepen";
  else if (s.GroupMembers)
    s.ItemWord = "Groep " + MSGroepName(book, s.GroepIndex) + " bronnen";
  else
    s.ItemWord = "Bronnen";
  std::string t;
  if (kind == msgMaand || kind == msgJaar) {
    const std::string word = kind == msgMaand ? "Maandsaldo's" : "Jaarsaldo's";
    t = word + " " + s.ItemWord;
    // The chart title is taken before the period and the mode are added to t, so it stays without
    // them. The text between # signs is left in the title as a placeholder.
    s.ChartTitle = s.ShowBronnen && s.GroupMembers ? word + " Bronnen in de groep \"#groepnaam#\"" : t;
    if (kind == msgMaand) {
      t += " (" + MSDateText(session, s.StartDate) + " t/m " + MSDateText(session, s.EndDate) + ")";
      if (s.MonthMode == mmNetto) t = "Netto " + t;
      if (s.MonthMode == mmCumulatief) t = "Cumulatieve " + t;
    } else {
      t += " (" + std::to_string(s.YearFrom) + " t/m " + std::to_string(s.YearTo) + ")";
    }
  } else if (kind == msgSaldos) {
    t = std::string(s.ShowBronnen ? "Bron" : "Groep") + " Inkomsten, Uitgaven en Saldo's (" +
        MSDateText(session, s.StartDate) + " t/m " + MSDateText(session, s.EndDate) + ")";
  }
  // Place 0 of the selection is not an item, hence the minus 1; an empty selection gives 0 instead
  // of -1.
  s.ItemCount = std::max(0, static_cast<int>(s.Selection().size()) - 1);
  return t;
}

void FillMaandGrid(const Book& book, const Session& session, TMaandsaldosState& s, TKVGridModel& g) {
  if (!s.Ready) return;
  try {
    g.SortingAllowed = false;
    // Sorting is switched off and reset before filling, because the rows are in order of date and
    // are addressed by number.
    g.SetSortMode(0);
    // An item number outside the selection falls back to the normal grid with all items.
    if (s.PerJaar && s.ItemCount >= s.PerYearItem && s.PerYearItem >= 1)
      MSFillMaandPerJaar(book, session, s, g);
    else
      MSFillMaandNormal(book, session, s, g);
    // Set after a successful fill only; when an exception is reported, GridKind keeps its earlier
    // value.
    s.GridKind = msgMaand;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kMaandsaldosModule, "FillMaandGrid", e.what());
  }
}

void FillJaarGrid(const Book& book, const Session& session, TMaandsaldosState& s, TKVGridModel& g) {
  if (!s.Ready) return;
  s.GridKind = msgJaar;
  g.SortingAllowed = false;
  g.SetSortMode(0);
  try {
    const std::vector<int> kinds = MSKinds(s);
    const int k = static_cast<int>(kinds.size());
    // Kept for the charts and the drill-down, which use it to turn a grid row back into an item.
    s.RowsPerItem = k;
    const int n = s.ItemCount;
    // With nothing to show, a small grid with only headings is made. It also keeps k = 0 away from
    // the divisions by k further down.
    if (k == 0 || n == 0) {
      SizeOverzichtGrid(g, 2, 3, 1);
      g.SetFixedCols(2);
      g.SetCellFlags(0, 1, 0, 2, cfText);
      g.CellData(0, 0) = s.ItemWord;
      g.CellData(1, 0) = "Saldo";
      return;
    }
    const bool totals = s.JaarTotalen || s.JaarGemiddelden;
    const int years = s.YearTo - s.YearFrom + 1;
    // A header row, k rows per item and k total rows. With 3 kinds, 2 items and totals that is 1 +
    // 6 + 3 = 10 rows; item 2 starts at row 4 and the totals at row 7.
    const int rows = 1 + k * n + (totals ? k : 0);
    const int cols = 2 + years + (totals ? 1 : 0);
    SizeOverzichtGrid(g, rows, cols, 1);
    g.SetFixedCols(2);
    g.SetCellFlags(0, rows - 1, 0, cols - 1, cfCurrency);
    g.SetCellFlags(0, rows - 1, 0, 1, cfText);
    g.SetCellFlags(0, 0, 0, cols - 1, cfText);
    const int totalsRow = 1 + k * n;
    if (totals) {
      g.AddCellFlags(0, rows - 1, cols - 1, cols - 1, kMSTotalCol);
      g.AddCellFlags(totalsRow, totalsRow, 0, cols - 1, kMSTotalRow);
      g.AddCellFlags(totalsRow, rows - 1, 0, cols - 1, cfBackground2);
    }
    // Lines and alternating backgrounds separate blocks of rows, so they are skipped when an item
    // has just one row.
    for (int i = 2; k >= 2 && i <= n; ++i) {
      const int r = 1 + (i - 1) * k;
      g.AddCellFlags(r, r, 0, cols - 1, cfLineTop);
      if (i % 2 == 0) g.AddCellFlags(r, r + k - 1, 0, cols - 1, cfBackground1);
    }
    for (int r = 1; r < rows; ++r)
      if ((r - 1) % k != 0) g.AddCellFlags(r, r, 0, 0, kMSJoined);
    g.CellData(0, 0) = s.ItemWord;
    for (int c = 0; c < years; ++c) g.CellData(2 + c, 0) = std::to_string(s.YearFrom + c);
    for (int r = 1; r < rows; ++r)
      for (int c = 2; c < cols; ++c) g.CellData(c, r) = 0.0;
    TMSLeden groupMembers(book, s.GroepIndex);
    for (int i = 1; i <= n; ++i) {
      const TMSItem item = MSItemOf(s, i);
      const int top = 1 + (i - 1) * k;
      g.CellData(0, top) = MSItemName(book, s, i);
      // A failure while looking up names is reported on its own, so the amounts of the item are
      // still filled in.
      try {
        for (int j = 0; j < k; ++j) g.CellData(1, top + j) = MSKindName(book, session, item, kinds[static_cast<std::size_t>(j)]);
      } catch (const std::exception& e) {
        ReportError(ekProcedure, kMaandsaldosModule, "FillJaarGrid-SetName", e.what());
      }
      const int sign = MSSign(book, item);
      for (int c = 0; c < years; ++c) {
        const int y = s.YearFrom + c;
        double start = 0, in = 0, out = 0, end = 0;
        if (!MSPresent(book, item, y)) {
          // Cells of an absent year keep 0 but are flagged empty, which also keeps them out of the
          // column totals below.
          g.AddCellFlags(top, top + k - 1, 2 + c, 2 + c, cfEmpty);
          continue;
        }
        if (item.IsBron) {
          // A source that exists but is not a member that year keeps its zeros, without the empty
          // flag.
          if (s.GroupMembers && !groupMembers.In(y, item.Nr)) continue;
          const WBronnen& b = book.Bronnen[item.Nr];
          // Sources are read from their yearly tables, so no walk over the transactions is needed.
          // The end balance is worked out: 100 + 50 - 30 gives 120.
          start = b.Startsaldo[YearSlot(y)];
          in = b.Inkomsten[YearSlot(y)];
          out = b.Uitgaven[YearSlot(y)];
          end = start + in - out;
        } else {
          GroepSaldos(book, y, item.Nr, start, end, in, out);
          // Replaces only in and out, with figures for the whole calendar year; the start and end
          // balance from GroepSaldos stay as they are.
          if (!s.OSBinnenGroep) {
            const int entry = GroepEntryForYear(book, item.Nr, y);
            InUitGroepVanTot(book, entry, EncodeDate(y, 1, 1), EncodeDate(y, 12, 31), false, in, out);
          }
        }
        for (int j = 0; j < k; ++j) {
          double v = 0;
          switch (kinds[static_cast<std::size_t>(j)]) {
            case mkStart: v = start; break;
            // With sign -1, income and expenses change places. For in = 100 and out = 30 the rows
            // show 30 and -100, and their sum equals the net row: -1 * (100 - 30) = -70.
            case mkIn: v = sign == -1 ? out : in; break;
            case mkUit: v = sign == -1 ? -in : -out; break;
            case mkEind: v = sign * end; break;
            default: v = sign * (in - out); break;
          }
          g.CellData(2 + c, top + j) = v;
        }
      }
    }
    if (totals) {
      g.CellData(0, totalsRow) = s.GroupMembers ? "Groep " + MSGroepName(book, s.GroepIndex) : "Totaal";
      for (int j = 0; j < k; ++j) g.CellData(1, totalsRow + j) = g.CellData(1, 1 + j);
      // For the members of one group the total rows get the group's own names; otherwise they
      // reuse the names of the first item.
      if (s.GroupMembers) {
        const TMSItem groep{false, s.GroepIndex};
        for (int j = 0; j < k; ++j)
          g.CellData(1, totalsRow + j) = MSKindName(book, session, groep, kinds[static_cast<std::size_t>(j)]);
      }
      g.CellData(cols - 1, 0) = s.JaarTotalen ? "Totaal" : "Gemiddeld";
      for (int c = 0; c < years; ++c)
        for (int j = 0; j < k; ++j) {
          double sum = 0;
          for (int i = 1; i <= n; ++i) {
            const int r = 1 + (i - 1) * k + j;
            if (!(g.CellFlags(2 + c, r) & cfEmpty)) sum += CellNumber(g, 2 + c, r);
          }
          // The total rows hold sums even when averages are chosen; the choice affects only the
          // extra column.
          g.CellData(2 + c, totalsRow + j) = sum;
        }
      // Runs after the total rows are filled, so that these get a figure in the last column as
      // well.
      g.RowTotals(1, rows - 1, 2, cols - 2, s.JaarGemiddelden);
    }
    // Column 1 holds names, so conversion starts at column 2.
    MSToValuta(session, g, 2);
    g.CellData(1, 0) = "Saldo";
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kMaandsaldosModule, "FillJaarGrid", e.what());
  }
}

// One row per item with start balance, income, expenses and net result over the period. There are
// two header rows, the second with the dates, so the data begins at row 2. Unlike the other grids,
// it can be sorted by column.
void FillSaldosGrid(const Book& book, const Session& session, TMaandsaldosState& s, TKVGridModel& g) {
  try {
    g.SortingAllowed = true;
    const int y0 = s.StartYear(), y1 = s.EndYear();
    // Begins with a dummy at place 0, so that item numbers count from 1 as in the selections.
    TSelectedArray shown{0};
    if (s.AlleItems) {
      if (s.ShowBronnen) {
        for (int b = 1; b <= book.Bronnen.Count(); ++b)
          if (BronActiefInPeriode(book, b, y0, y1)) shown.push_back(b);
      } else {
        for (int l = 1; l <= book.GroepLineCount && l < static_cast<int>(book.GroepLines.size()); ++l)
          if (GroepActiefInPeriode(book, l, y0, y1)) shown.push_back(l);
      }
    } else {
      for (int i = 1; i <= s.ItemCount; ++i) {
        const int nr = s.Item(i);
        if (s.ShowBronnen) {
          if (book.Bronnen.Valid(nr)) shown.push_back(nr);
        } else if (book.Groepen.Valid(nr)) {
          // A selected group entry is turned into its line number, so ShownItems holds lines for
          // groups in both branches.
          shown.push_back(book.Groepen[nr].HoofdgroepNummer);
        }
      }
    }
    s.ShownItems = shown;
    const int items = static_cast<int>(shown.size()) - 1;
    const int rows = 2 + items + (s.SaldosTotalen ? 1 : 0);
    SizeOverzichtGrid(g, rows, 6, 2);
    g.SetFixedCols(1);
    g.SetCellFlags(0, rows - 1, 0, 5, cfCurrency);
    g.SetCellFlags(0, rows - 1, 0, 0, cfText);
    g.SetCellFlags(0, 0, 0, 5, cfText);
    // The date flag is set over the whole second header row and then replaced for columns 2 to 4
    // and column 0. Reversing these calls would turn the text cells back into dates.
    g.SetCellFlags(1, 1, 0, 5, cfDate);
    g.SetCellFlags(1, 1, 2, 4, cfText);
    g.SetCellFlags(1, 1, 0, 0, cfText);
    if (s.SaldosTotalen) g.AddCellFlags(rows - 1, rows - 1, 0, 5, kMSTotalRow);
    const char* const headers[6] = {"", "Startsaldo", "Inkomsten", "Uitgaven", "Netto saldo", "Startsaldo+Netto saldo"};
    g.CellData(0, 0) = s.ItemWord;
    for (int c = 1; c < 6; ++c) g.CellData(c, 0) = headers[c];
    g.CellData(1, 1) = s.StartDate;
    g.CellData(5, 1) = s.EndDate;
    for (int i = 1; i <= items; ++i) {
      const int nr = shown[static_cast<std::size_t>(i)];
      const int r = 1 + i;
      double start = 0, in = 0, out = 0;
      if (s.ShowBronnen) {
        g.CellData(0, r) = book.Bronnen[nr].Naam;
        start = BronSaldoOnDate(book, nr, s.StartDate, false);
        InUitBronVanTot(book, nr, s.StartDate, s.EndDate, in, out);
      } else {
        // The line is shown through its latest entry, which supplies the name and the balances. A
        // line without an entry gets zeros and an empty name.
        const int entry = MSLineLastEntry(book, nr);
        g.CellData(0, r) = MSGroepName(book, entry);
        if (entry > 0) {
          start = GroupSaldoOnDate(book, entry, s.StartDate, false);
          InUitGroepVanTot(book, entry, s.StartDate, s.EndDate, false, in, out);
        }
      }
      // Amounts are converted before the net figures are worked out. A conversion of the whole
      // grid afterwards would start at row 1, where the dates are.
      start = ToValuta(session, start);
      in = ToValuta(session, in);
      out = ToValuta(session, out);
      g.CellData(1, r) = start;
      g.CellData(2, r) = in;
      g.CellData(3, r) = out;
      g.CellData(4, r) = in - out;
      g.CellData(5, r) = start + in - out;
    }
    // Marks off the item rows, leaving out the two header rows and the total row.
    g.FirstDataRow = 2;
    g.LastDataRow = 1 + items;
    if (s.SaldosTotalen) {
      g.CellData(0, rows - 1) = "Totaal";
      if (items > 0) g.ColumnTotals(1, 5, 2, 1 + items, false);
    }
    s.GridKind = msgSaldos;
    // The saved column may come from damaged or older settings, so it is limited to the six
    // columns here.
    g.SetSortColumn(std::clamp(s.SavedSortColumn, 0, 5));
    g.SetSortMode(static_cast<uint8_t>(std::clamp(s.SavedSortMode, 0, 2)));
    if (items > 1) g.Sort(false);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kMaandsaldosModule, "FillSaldosGrid", e.what());
  }
}

// ---- Charts ---------------------------------------------------------------------------------

std::string MSJaarChartWarning() {
  const std::string m = std::to_string(kMSMaxSeries);
  return "In een grafiek kunnen maximaal " + m +
         " series getoond worden! Reduceer het aantal bronnen en/of saldo's (aantal bronnen x aantal saldo's moet "
         "kleiner of gelijk zijn aan " +
         m + ").";
}

std::string MSMaandChartWarning() {
  return "Er kunnen maximaal " + std::to_string(kMSMaxSeries) + " series getoond worden! Verminder het aantal bronnen.";
}

// Depends on RowsPerItem, so the year grid must have been filled with the current kinds first.
// With 4 items and 3 kinds the chart would need 12 series.
bool MSJaarChartTooLarge(const TMaandsaldosState& s) { return s.ItemCount * s.RowsPerItem > kMSMaxSeries; }
bool MSMaandChartTooLarge(const TMaandsaldosState& s) { return s.ItemCount > kMSMaxSeries; }

// Makes one series per item and kind, with the years as points. The bounds on rows and years leave
// out the total rows and the total column.
TBHChart MSJaarChart(const TMaandsaldosState& s, const TKVGridModel& g) {
  TBHChart c;
  const int k = s.RowsPerItem;
  const int rows = k * s.ItemCount;
  const int years = s.YearTo - s.YearFrom + 1;
  for (int y = 0; y < years && 2 + y < g.GetColumns(); ++y)
    c.XLabels.push_back(VarToStr(g.CellData(2 + y, 0), g.FormatSettings));
  for (int r = 1; r <= rows && r < g.GetRows() && k > 0; ++r) {
    // The item name stands only in the first row of its block. For k = 3 and row 5 this gives 1 +
    // (4 / 3) * 3 = 4.
    const int top = 1 + ((r - 1) / k) * k;
    c.SerieNames.push_back(VarToStr(g.CellData(0, top), g.FormatSettings) + " " +
                           VarToStr(g.CellData(1, r), g.FormatSettings));
    std::vector<double> v;
    for (int y = 0; y < c.Points(); ++y) v.push_back(CellNumber(g, 2 + y, r));
    c.Values.push_back(std::move(v));
  }
  c.Title = s.ChartTitle;
  c.YTitle = "Bedrag (#valuta#)";
  c.XTitle = "Jaar";
  return c;
}

// Reads the normal month grid: each item column becomes a series and each month row a point.
// Stopping at ItemCount leaves out the total column.
TBHChart MSMaandChart(const TMaandsaldosState& s, const TKVGridModel& g, const std::string& modeCaption) {
  TBHChart c;
  for (int r = 1; r < g.GetRows(); ++r) c.XLabels.push_back(VarToStr(g.CellData(0, r), g.FormatSettings));
  for (int i = 1; i <= s.ItemCount && i < g.GetColumns(); ++i) {
    c.SerieNames.push_back(VarToStr(g.CellData(i, 0), g.FormatSettings));
    std::vector<double> v;
    for (int r = 1; r < g.GetRows(); ++r) v.push_back(CellNumber(g, i, r));
    c.Values.push_back(std::move(v));
  }
  c.Title = s.ChartTitle;
  c.SubTitle = modeCaption + " Saldo's";
  c.YTitle = "Maandsaldo's (#Valuta#)";
  c.XTitle = "Datum";
  return c;
}

std::string MSPerJaarChartWarning() {
  return "Er kunnen maximaal " + std::to_string(kMSMaxSeries) + " series getoond worden! Reduceer het aantal jaren.";
}

bool MSPerJaarChartTooLarge(const TMaandsaldosState& s) { return s.EndYear() - s.StartYear() >= kMSMaxSeries + 1; }

// Draws one line per year over twelve months. The figures come either from the per-year grid,
// where each column is a year already, or from one column of the normal month grid, which is then
// split by year.
TBHChart MSPerJaarChart(const TMaandsaldosState& s, const TKVGridModel& g, const std::string& modeCaption, int column) {
  TBHChart c;
  const int y0 = s.StartYear(), years = s.EndYear() - y0 + 1;
  for (int m = 1; m <= 12; ++m) c.XLabels.push_back(std::to_string(m));
  const bool perJaar = s.PerJaar && s.ItemCount >= s.PerYearItem;
  for (int y = 0; y < years; ++y) {
    c.SerieNames.push_back(std::to_string(y0 + y));
    // Each year starts with twelve zeros, so months outside the period are drawn as 0.
    c.Values.emplace_back(12, 0.0);
  }
  std::string header;
  if (perJaar) {
    header = VarToStr(g.CellData(0, 0), g.FormatSettings);
    for (int y = 0; y < years && 1 + y < g.GetColumns(); ++y)
      for (int m = 1; m <= 12 && m < g.GetRows(); ++m)
        c.Values[static_cast<std::size_t>(y)][static_cast<std::size_t>(m - 1)] = CellNumber(g, 1 + y, m);
  } else if (column >= 1 && column < g.GetColumns()) {
    header = VarToStr(g.CellData(column, 0), g.FormatSettings);
    const int first = y0 * 12 + s.StartMonth() - 1;
    for (int r = 1; r < g.GetRows(); ++r) {
      // Turns a month row into a year and month index. With a period from November 2023, row 3 has
      // index 24288 and lands at year 1, month 0, which is January 2024.
      const int idx = first + r - 1, y = idx / 12 - y0, m = idx % 12;
      if (y >= 0 && y < years) c.Values[static_cast<std::size_t>(y)][static_cast<std::size_t>(m)] = CellNumber(g, column, r);
    }
  }
  c.Title = s.ChartTitle;
  c.SubTitle = modeCaption + " Saldo's " + header;
  c.YTitle = "Maandsaldo's (#valuta#)";
  c.XTitle = "Maand";
  return c;
}

// Picks a chart layout by item type, chart and style. An unknown chart number is limited to the
// nearest valid one. The numbers in the file names follow no fixed rule: for month charts the line
// version has the higher number.
std::string MSChartFile(const TMaandsaldosState& s, int chart, bool bar) {
  // Per kind of item: the year chart, the month chart and the per-year chart, line and bar.
  static constexpr const char* kFiles[3][3][2] = {
      {{"GroepJaarsaldos.gof", "GroepJaarsaldos2.gof"},
       {"GroepMaandSaldos2.gof", "GroepMaandSaldos1.gof"},
       {"GroepMaandsaldos3.gof", "GroepMaandsaldos4.gof"}},
      {{"GroepBronJaarsaldos.gof", "GroepBronJaarsaldos2.gof"},
       {"GroepBronMaandsaldos2.gof", "GroepBronMaandsaldos1.gof"},
       {"GroepBronMaandsaldos3.gof", "GroepBronMaandsaldos4.gof"}},
      {{"Jaarsaldos.gof", "Jaarsaldos2.gof"}, {"Maandsaldos4.gof", "Maandsaldos3.gof"}, {"Maandsaldos1.gof", "Maandsaldos2.gof"}},
  };
  const int kind = !s.ShowBronnen ? 0 : s.GroupMembers ? 1 : 2;
  return kFiles[kind][std::clamp(chart, 0, 2)][bar ? 1 : 0];
}

// ---- Drill-down -----------------------------------------------------------------------------

TBHDrillDown MSDrillDown(const Book& book, const TMaandsaldosState& s, const TKVGridModel& g) {
  TBHDrillDown d;
  const TGridRect sel = g.Selection;
  const auto open = [&d](bool isBron, int index, TDateTime from, TDateTime to) {
    d.IsBron = isBron;
    d.Index = index;
    d.From = from;
    d.To = to;
    // Item number 0 or a reversed range gives None, so the branches below may pass such results on
    // without testing them.
    d.Kind = index > 0 && from <= to ? TBHDrillDown::Open : TBHDrillDown::None;
  };
  const auto monthEnd = [](int y, int m) { return EncodeDate(y, m, DaysInAMonth(y, m)); };
  if (s.GridKind == msgMaand) {
    if (s.PerJaar && s.ItemCount >= s.PerYearItem) {
      const int year = s.StartYear() + sel.Left - 1;
      // Refuses the header, the name column and the average column, which lies one year past the
      // end. It also makes sure that Top is at most 12, which the clamp below requires of its
      // bounds.
      if (year > s.EndYear() || sel.Top < 1 || sel.Top > 12 || sel.Left < 1) return d;
      const int last = std::clamp(sel.Bottom, sel.Top, 12);
      open(s.ShowBronnen, s.Item(s.PerYearItem), EncodeDate(year, sel.Top, 1), monthEnd(year, last));
      return d;
    }
    if (g.Col < 1 || g.Col > s.ItemCount) return d;
    const int first = s.StartYear() * 12 + s.StartMonth() - 1;
    // Converts rows to month counts. With only the header selected, top becomes the first month
    // and bottom the month before it; the reversed range then ends as None.
    const int top = first + std::max(1, sel.Top) - 1, bottom = first + std::max(sel.Top, sel.Bottom) - 1;
    open(s.ShowBronnen, s.Item(g.Col), EncodeDate(top / 12, top % 12 + 1, 1), monthEnd(bottom / 12, bottom % 12 + 1));
  } else if (s.GridKind == msgJaar) {
    if (s.RowsPerItem < 1 || g.Row < 1) return d;
    // For 3 rows per item, row 5 gives 4 / 3 + 1 = 2. The total rows come out above ItemCount and
    // are refused.
    const int item = (g.Row - 1) / s.RowsPerItem + 1;
    if (item > s.ItemCount) return d;
    const int from = s.YearFrom + std::max(2, sel.Left) - 2;
    // Limiting to YearTo cuts off the total column when the selection reaches into it. From 2020,
    // columns 3 to 4 stand for 2021 to 2022.
    const int to = std::min(s.YearTo, s.YearFrom + std::max(sel.Left, sel.Right) - 2);
    open(s.ShowBronnen, s.Item(item), EncodeDate(from, 1, 1), EncodeDate(std::max(from, to), 12, 31));
  } else if (s.GridKind == msgSaldos) {
    if (g.Row < 2 || g.Row >= g.GetRows()) return d;
    // After sorting, the visible row differs from the row that was filled. ShownItems follows the
    // order of filling, so the stored row is needed; its first item is in row 2, hence the minus
    // 1.
    const int stored = g.GetDataRow(g.Row);
    const int i = stored - 1;
    if (i < 1 || i >= static_cast<int>(s.ShownItems.size())) return d;  // the "Totaal" row
    int nr = s.ShownItems[static_cast<std::size_t>(i)];
    // ShownItems holds line numbers for groups, while the result needs an entry, the same one
    // whose figures the row shows.
    if (!s.ShowBronnen) nr = MSLineLastEntry(book, nr);
    open(s.ShowBronnen, nr, s.StartDate, s.EndDate);
  }
  return d;
}

// ---- Printing -------------------------------------------------------------------------------

void MSPreparePrintSettings(Book& book) {
  ShowGridPrintOptions(book, kMaandsaldosTag);
}

// Prints the grid as it stands, with the caption supplied by the caller, and passes on the result
// of the print job.
bool PrintMaandsaldos(Book& book, TPrintEngine& engine, const std::string& caption, TKVGridModel& grid,
                      TKVGridPrinter& printer) {
  return PrintGridJob(
      book, engine,
      {.Tag = kMaandsaldosTag, .Module = kMaandsaldosModule, .Routine = "Tools_PrintExecute", .Title = caption}, grid,
      printer);
}

}  // namespace kv
