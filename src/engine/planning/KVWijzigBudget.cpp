/*
 * Edits the budget of one source for one year and sets it beside the real monthly figures. Load
 * takes a working copy, the setters change that copy and recalculate the amounts that depend on
 * the chosen kind, and Store writes it to the book. Amounts are held in euro and converted where
 * text comes in or figures go out. Column delivers months, total and average, from which both the
 * table and the chart are filled.
 */
#include "engine/planning/KVWijzigBudget.h"

#include <cmath>

#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KVRemarks.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZSaldos.h"
#include "engine/import/KVImpFormData.h"
#include "engine/overviews/KVMaandTotalen.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// Row 0 holds the titles and rows 1 to 12 the months, so a month number is also its row; total and
// average follow. The arrays returned by Column use the same numbering.
constexpr int kBudgetGridRows = 15;
constexpr int kBudgetGridCols = 4;
constexpr int kBudgetTotaalRow = 13;
constexpr int kBudgetGemiddeldRow = 14;

bool WijzigBudgetBlank(const std::string& text) { return Trim(text).empty(); }

}  // namespace

TBronList BuildBudgetBronList(const Book& book, const Session& session, int year) {
  TBronList all;
  BuildBronList(book, session, all, year);
  TBronList list;
  for (TBronListItem item : all) {
    const uint8_t type = book.Bronnen[item.BronNr].Brontype;
    if (type < 3 || type > 7) continue;
    item.Kind = 0;
    // The list shows whole amounts, with halves rounded away from zero: 1249.50 becomes 1250 and
    // -12.50 becomes -13.
    item.Saldo = static_cast<int32_t>(std::lround(BronYearSaldo(book, item.BronNr, year)));
    list.push_back(item);
  }
  return list;
}

// Indexed by month number, so element 0 stays unused at 0. An unknown source gives zeros
// throughout.
std::array<double, 13> BudgetMonthFigures(const Book& book, int bron, int year) {
  std::array<double, 13> figures{};
  if (!book.Bronnen.Valid(bron)) return figures;
  const TMaandTotalen totals(book, year);
  const uint8_t type = book.Bronnen[bron].Brontype;
  const bool income = type == 3 || type == 5;
  for (int m = 1; m <= 12; ++m) {
    const double received = totals.In(bron, m);
    const double paid = totals.Out(bron, m);
    // The sign is chosen so that the usual direction of a source comes out positive. Type 3 with
    // 2000 paid and 50 received gives 1950; type 4 with 300 received and 20 paid gives 280.
    figures[static_cast<std::size_t>(m)] = income ? paid - received : received - paid;
  }
  return figures;
}

bool WijzigBudgetCumulative(const TFormDataEntry& entry) {
  return entry[kFdInUse] != 0 && FormDataWord(entry, 1) == 1;
}

void SetWijzigBudgetCumulative(TFormDataEntry& entry, bool cumulative) {
  SetFormDataWord(entry, 1, cumulative ? 1 : 0);
}

// The result is a divisor and must not be 0. In March a total of 300 for the current year averages
// 100, the running month included; a past year is divided by 12, and for a later year the average
// equals the total.
int BudgetAverageMonths(int year, int thisYear, int monthToday) {
  if (year < thisYear) return 12;
  if (year == thisYear) return monthToday;
  return 1;
}

TWijzigBudget::TWijzigBudget(Book& book, Session& session, int bron, int year)
    : book_(book), session_(session), year_(year) {
  Load(bron, false);
}

bool TWijzigBudget::VariabelBron() const {
  return book_.Bronnen.Valid(bron_) && book_.Bronnen[bron_].Brontype == 7;
}

void TWijzigBudget::Load(int bron, bool storeFirst) {
  // Storing must come before anything else changes, because Store still needs the index and
  // working copy of the previous source.
  if (storeFirst) Store();
  bron_ = bron;
  index_ = FindBudgetIndex(book_, bron, year_);
  // Without a budget a blank record is prepared with a valid kind but nothing ticked, so no
  // amounts are derived until the user picks a kind.
  if (index_ < 1) {
    index_ = -1;
    cur_ = Budget{};
    cur_.Budgettype = bkVastMaand;
    cur_.Bronnummer = static_cast<uint16_t>(bron);
    cur_.Jaar = static_cast<uint16_t>(year_);
    ticked_ = bkNone;
  } else {
    cur_ = book_.Budgetten[index_];
    // A stored kind outside the known range shows no tick, and ApplyKindRule then leaves the
    // stored amounts as they are.
    ticked_ = cur_.Budgettype >= bkVastMaand && cur_.Budgettype <= bkVariabelMaand ? cur_.Budgettype : static_cast<uint8_t>(bkNone);
  }
  Remark = GetRemarkText(book_, cur_.OpmerkingNummer);
  ApplyKindRule();
}

void TWijzigBudget::SetKind(uint8_t kind) {
  if (kind < bkVastMaand || kind > bkVariabelMaand) return;
  ticked_ = kind;
  cur_.Budgettype = kind;
  // Recalculating at once can lose detail. Varying months that add up to 1300 have an average of
  // 108.33; switching to the fixed month kind fills each month with 108.33 and makes the year
  // 1299.96.
  ApplyKindRule();
}

bool TWijzigBudget::SetMaandbudgetText(const std::string& text) {
  double v = 0;
  if (!ReadNumberField(text, {.Name = "Vast maandbudget"}, session_.Regional.UserFormatSettings, v)) return false;
  cur_.Maandbudget = ValutaToEuro(session_, session_.ValutaMode != 0, v);
  // The typed month amount lasts only with the fixed month kind or no tick; the other kinds derive
  // it again from the year or the months.
  ApplyKindRule();
  return true;
}

bool TWijzigBudget::SetJaarbudgetText(const std::string& text) {
  double v = 0;
  if (!ReadNumberField(text, {.Name = "Jaarbudget"}, session_.Regional.UserFormatSettings, v)) return false;
  cur_.Jaarbudget = ValutaToEuro(session_, session_.ValutaMode != 0, v);
  // Likewise the typed year amount survives only with the year kind or no tick.
  ApplyKindRule();
  return true;
}

bool TWijzigBudget::SetMonthText(int month, const std::string& text) {
  if (month < 1 || month > 12) return false;
  double v = 0;
  if (!ReadNumberField(text, {.Name = MaandNamen[static_cast<std::size_t>(month - 1)], .MayBeEmpty = true},
                       session_.Regional.UserFormatSettings, v))
    return false;
  cur_.Maandbedragen[static_cast<std::size_t>(month - 1)] = ValutaToEuro(session_, session_.ValutaMode != 0, v);
  // Totals are updated directly, whatever kind is ticked. With a fixed month or year kind, the
  // next ApplyKindRule fills all months evenly again.
  UpdateTotals();
  return true;
}

void TWijzigBudget::ClearMonth(int month) {
  if (month < 1 || month > 12) return;
  cur_.Maandbedragen[static_cast<std::size_t>(month - 1)] = 0;
  UpdateTotals();
}

void TWijzigBudget::ApplyKindRule() {
  switch (ticked_) {
    case bkVastMaand:
      cur_.Jaarbudget = cur_.Maandbudget * 12;
      cur_.Maandbedragen.fill(cur_.Maandbudget);
      break;
    case bkJaar:
      // The year amount stays as typed while the month is rounded: 1000 gives 83.33 a month, so
      // the months add up to 999.96.
      cur_.Maandbudget = Round2Decimals(cur_.Jaarbudget / 12);
      cur_.Maandbedragen.fill(cur_.Maandbudget);
      break;
    case bkVariabelMaand:
      UpdateTotals();
      break;
    default:
      break;
  }
}

void TWijzigBudget::UpdateTotals() {
  double sum = 0;
  for (double m : cur_.Maandbedragen) sum += m;
  cur_.Jaarbudget = sum;
  cur_.Maandbudget = Round2Decimals(sum / 12);
}

void TWijzigBudget::Store() {
  // A record without a kind is not written, nor is its remark.
  if (cur_.Budgettype == bkNone) return;
  const bool exists = index_ > 0 && book_.Budgetten.Valid(index_);
  // A new budget of nothing is not kept, and neither is a remark typed for it.
  if (!exists && cur_.Jaarbudget == 0) return;
  // An emptied remark is deleted and its number set to 0, so that the step below does not store it
  // again and the budget does not keep pointing to it.
  if (exists && cur_.OpmerkingNummer > 0 && WijzigBudgetBlank(Remark)) {
    DeleteRemark(book_, cur_.OpmerkingNummer);
    cur_.OpmerkingNummer = 0;
  }
  if (cur_.OpmerkingNummer != 0)
    StoreRemark(book_, cur_.OpmerkingNummer, Remark);
  else if (!WijzigBudgetBlank(Remark))
    cur_.OpmerkingNummer = StoreRemark(book_, 0, Remark);
  // The remark is dealt with first, as its number is part of the record saved here. Keeping the
  // index from Add makes a following Store update this budget instead of adding a second one.
  if (exists)
    book_.Budgetten[index_] = cur_;
  else
    index_ = book_.Budgetten.Add(cur_);
  NotifyRecordsChanged(book_, TRecordKind::Budgets);
}

bool TWijzigBudget::Delete() {
  if (index_ < 1 || !book_.Budgetten.Valid(index_)) return false;
  if (!AskConfirmation("Het budget word verwijderd. Wilt u Doorgaan?")) return false;
  // Read before the record is deleted, because the number of its remark disappears with it.
  const int remark = book_.Budgetten[index_].OpmerkingNummer;
  if (remark > 0) DeleteRemark(book_, remark);
  book_.Budgetten.Delete(index_);
  index_ = -1;
  NotifyRecordsChanged(book_, TRecordKind::Budgets);
  return true;
}

double TWijzigBudget::Shown(double euro) const { return EuroToValuta(session_, session_.ValutaMode != 0, euro); }

std::array<double, 15> TWijzigBudget::Column(int col) const {
  std::array<double, 15> c{};
  double sum = 0;
  // Column 3 is the budget, from the working copy, so edits show before they are stored; column 1
  // is the year before and column 2 the year itself.
  if (col == 3) {
    for (int m = 1; m <= 12; ++m) {
      c[static_cast<std::size_t>(m)] = Shown(cur_.Maandbedragen[static_cast<std::size_t>(m - 1)]);
      sum += c[static_cast<std::size_t>(m)];
    }
    c[kBudgetTotaalRow] = sum;
    c[kBudgetGemiddeldRow] = sum / 12;
    return c;
  }
  const int year = col == 1 ? year_ - 1 : year_;
  const std::array<double, 13> figures = BudgetMonthFigures(book_, bron_, year);
  for (int m = 1; m <= 12; ++m) {
    c[static_cast<std::size_t>(m)] = Shown(figures[static_cast<std::size_t>(m)]);
    sum += c[static_cast<std::size_t>(m)];
  }
  const int thisYear = session_.SelBoekjaar > 0 ? session_.SelBoekjaar : YearOf(session_.Today());
  c[kBudgetTotaalRow] = sum;
  // With 1200 received in the selected year and today in April, the average is 300; column 1 for
  // the year before is divided by 12.
  c[kBudgetGemiddeldRow] = sum / BudgetAverageMonths(year, thisYear, MonthOf(session_.Today()));
  return c;
}

void TWijzigBudget::FillGrid(TKVGridModel& grid) const {
  grid.SetGridSize(kBudgetGridRows, kBudgetGridCols, 1, 1);
  grid.FirstDataRow = 1;
  grid.LastDataRow = kBudgetGridRows - 1;
  grid.SetCellFlags(0, kBudgetGridRows - 1, 0, 0, cfText);
  grid.SetCellFlags(0, 0, 0, kBudgetGridCols - 1, cfText);
  grid.SetCellFlags(1, kBudgetGridRows - 1, 1, 3, cfCurrency);
  // These flags are added to the ones set above, so they have to come after them; the total row
  // keeps its currency format and gains bold and a line.
  grid.AddCellFlags(1, kBudgetGridRows - 1, 1, 2, cfBackground2);
  grid.AddCellFlags(kBudgetTotaalRow, kBudgetTotaalRow, 0, kBudgetGridCols - 1, cfBold | cfThickTop);
  grid.CellData(0, 0) = std::string("Maand");
  grid.CellData(1, 0) = std::to_string(year_ - 1);
  grid.CellData(2, 0) = std::to_string(year_);
  grid.CellData(3, 0) = std::string("Budget");
  for (int m = 1; m <= 12; ++m) grid.CellData(0, m) = std::string(MaandNamen[static_cast<std::size_t>(m - 1)]);
  grid.CellData(0, kBudgetTotaalRow) = std::string("Totaal");
  grid.CellData(0, kBudgetGemiddeldRow) = std::string("Gemiddeld");
  for (int col = 1; col <= 3; ++col) {
    const std::array<double, 15> c = Column(col);
    for (int r = 1; r < kBudgetGridRows; ++r) grid.CellData(col, r) = c[static_cast<std::size_t>(r)];
  }
}

TBudgetChart TWijzigBudget::Chart(bool cumulative) const {
  TBudgetChart chart;
  chart.Names = {"Saldo " + std::to_string(year_ - 1), "Saldo " + std::to_string(year_),
                 "Budget " + std::to_string(year_)};
  for (int col = 1; col <= 3; ++col) {
    const std::array<double, 15> c = Column(col);
    double sum = 0;
    // Only the months are charted; total and average are left out. Cumulative turns 100, 50 and 25
    // into 100, 150 and 175.
    for (int m = 1; m <= 12; ++m) {
      sum += c[static_cast<std::size_t>(m)];
      chart.Values[static_cast<std::size_t>(col - 1)][static_cast<std::size_t>(m - 1)] =
          cumulative ? sum : c[static_cast<std::size_t>(m)];
    }
  }
  chart.Header1 = std::string(cumulative ? "Cummulatief m" : "M") + "aandsaldoverloop versus budget";
  const std::string naam = book_.Bronnen.Valid(bron_) ? book_.Bronnen[bron_].Naam : std::string();
  // The words between # signs are placeholders and stay in the text as they are here.
  chart.Header2 = "\"" + naam + "\" in #boekjaar#";
  chart.YTitle = "Bedrag (#valuta#)";
  chart.XTitle = "Maand";
  return chart;
}

}  // namespace kv
