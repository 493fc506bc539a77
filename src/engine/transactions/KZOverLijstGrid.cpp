// What the transaction list's grids show: the header of the column set, one row per listed
// transaction with its cell types, the running balance (plain or at the end of each day), the
// cumulative sum of the selection lists, and the grid of a source's future transactions.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepSaldos.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/ODialog.h"
#include "engine/storage/KVInOutNames.h"
#include "engine/transactions/KZOverLijst.h"

namespace kv {

namespace {

// Fills the list grids from the book's listed transactions and the future grid from its future
// ones. Each fill runs inside a wrapper that supplies a name cache and reports exceptions; it
// sizes the grid and writes the header, then the rows, and sorts last. Running balances follow the
// list order, or date order for future transactions, so they must be computed before the sort
// moves rows. The source, group and future fills add up euros and convert for display, while the
// selection fill adds the converted amounts.
constexpr const char* kOverLijstGridModule = "KZOverLijst";

// The cell type of a set index in a list kind.
uint32_t ColumnTypeOf(TOverLijstKind kind, int index) {
  const bool bron = kind == TOverLijstKind::Bron;
  // The source set has one counterpart column where the other sets have two, so its later items
  // sit one lower: its incoming amount is item 3 and becomes 4 here, the same as in the group set.
  const int i = bron ? index + 1 : index;  // the group and selection sets' numbering
  if (index == 0) return cfDate;
  if (bron && index == 2) return cfText | cfLineRight;
  if (!bron && index == 3) return kind == TOverLijstKind::Groep ? (cfText | cfLineRight) : cfText;
  if (i == 4) return cfCurrency | cfAltFont1;
  if (i == 5) return cfCurrency | cfAltFont2;
  if (i == 6) return cfCurrency;
  if (i == 7) return bron ? 0 : cfText;
  // These are the account and counter-account numbers, items 9 and 10 of the source set and 10 and
  // 11 of the others.
  if (i == 10 || i == 11) return cfText | cfRightAlign;
  return cfText;
}

// Each line break becomes one bar: CR LF counts as a single break, so "a\r\nb" gives "a|b", while
// a lone CR or LF gives a bar of its own.
std::string OverLijstGridOneLine(std::string s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += '|';
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else if (s[i] == '\n') {
      out += '|';
    } else {
      out += s[i];
    }
  }
  return out;
}

// Drops the time of day, so that two moments on one date compare equal.
double WholeDay(TDateTime d) { return std::floor(d); }

}  // namespace

// Names looked up once per fill.
class TOverLijstNames {
public:
  // Keeps a reference to the book, and a cached name is not refreshed when the book changes. An
  // instance should therefore live no longer than one fill.
  explicit TOverLijstNames(const Book& book) : book_(book) {}
  // The returned reference points into the map and stays valid when later lookups add entries,
  // because an unordered_map does not move its elements. Id 0 is cached as an empty text without
  // asking the book.
  const std::string& Relatie(int id) {
    auto it = relaties_.find(id);
    if (it == relaties_.end()) it = relaties_.emplace(id, id == 0 ? std::string() : GetRelatieName(book_, id)).first;
    return it->second;
  }
  const std::string& Remark(int id) {
    auto it = remarks_.find(id);
    if (it == remarks_.end()) it = remarks_.emplace(id, id <= 0 ? std::string() : OverLijstGridOneLine(GetRemarkText(book_, id))).first;
    return it->second;
  }
  const std::string& DigiDoc(int id) {
    auto it = docs_.find(id);
    if (it == docs_.end()) it = docs_.emplace(id, id == 0 ? std::string() : GetDigiDocText(book_, id)).first;
    return it->second;
  }

  // An account number as the lists show it; the same numbers come back on many rows.
  const std::string& Account(const std::string& iban, int64_t number) {
    // The plain number is used when there is no IBAN; number 0 then shows as empty text.
    if (iban.empty()) {
      auto it = numbers_.find(number);
      if (it == numbers_.end()) it = numbers_.emplace(number, number != 0 ? std::to_string(number) : std::string()).first;
      return it->second;
    }
    auto it = ibans_.find(iban);
    if (it == ibans_.end()) it = ibans_.emplace(iban, FormatIBAN(book_.Opties.IBANFormated, iban)).first;
    return it->second;
  }

private:
  const Book& book_;
  std::unordered_map<int, std::string> relaties_, remarks_, docs_;
  std::unordered_map<std::string, std::string> ibans_;
  std::unordered_map<int64_t, std::string> numbers_;
};

namespace {

// The balance column of rows 1..n from the balances after each row; with day balances every
// row of a day shows the balance after the day's last transaction.
template <class Shown>
void PutBalanceColumn(TKVGridModel& g, Book& book, int cSaldo, int n, bool dayBalances, std::vector<double>& after,
                      Shown shown) {
  // Works from the last row upwards, so the day's closing balance travels row by row to its first
  // transaction: 10, 30, 25 on one day become 25, 25, 25. Going downwards would just shift each
  // figure by one row. Transactions of one day must be adjacent in the list.
  if (dayBalances) {
    for (int r = n; r >= 1; --r) {
      const WOSPointer w = ListWOSAt(book, r), next = r < n ? ListWOSAt(book, r + 1) : nullptr;
      if (w && next && WholeDay(next->Datum) == WholeDay(w->Datum))
        after[static_cast<std::size_t>(r)] = after[static_cast<std::size_t>(r + 1)];
    }
  }
  // The balances are indexed by grid row, so `after` needs n + 1 entries, with entry 0 unused.
  for (int r = 1; r <= n; ++r) g.CellData(cSaldo, r) = shown(after[static_cast<std::size_t>(r)]);
}

std::string OverLijstGridBronNaam(const Book& book, int bron) { return book.Bronnen.Valid(bron) ? book.Bronnen[bron].Naam : std::string(); }

// The amount into `col` and an empty zero into `other`.
void PutAmount(TKVGridModel& g, int row, int col, int other, double value) {
  g.CellData(col, row) = value;
  g.CellData(other, row) = 0.0;
  g.CellFlags(other, row) |= cfEmpty;
}

}  // namespace

// Callers keep their own amounts in euro and convert a figure when it goes into a cell; the
// session's mode decides whether conversion applies.
double TOverLijst::Display(double euro) const { return EuroToValuta(session, session.ValutaMode != 0, euro); }

// Items whose grid column is below 1 or beyond the grid are skipped, so the header fits whatever
// columns the grid has. Column 0 is outside the column set and has a fixed type.
void TOverLijst::WriteHeader(TKVGridModel& g) {
  const SelItemsRecord& k = Kolommen();
  // Reset to text first, so that types from a previously shown column set do not linger.
  g.ColumnTypes.assign(static_cast<std::size_t>(g.GetColumns()), cfText);
  g.ColumnTypes[0] = cfYesNo;
  for (int i = 0; i <= k.LastIndex; ++i) {
    const int col = GridColumnOf(i);
    if (col < 1 || col >= g.GetColumns()) continue;
    g.ColumnTypes[static_cast<std::size_t>(col)] = ColumnTypeOf(Kind(), i);
  }
  g.SetDefaultCellFlags(0, 0);
  for (int i = 0; i <= k.LastIndex; ++i) {
    const int col = GridColumnOf(i);
    if (col < 1 || col >= g.GetColumns()) continue;
    // The grid of future transactions has no fixed row; writing names there would land in its
    // first data row.
    if (g.FixedRows() > 0) g.CellData(col, 0) = k.ItemNames[static_cast<std::size_t>(i)];
    const uint32_t type = ColumnTypeOf(Kind(), i);
    int32_t filter = fdtText;
    if (type & cfFilterNumberTypes) filter = fdtNumbers;
    else if (type == cfDate) filter = fdtDates;
    if (static_cast<int>(g.FilterColTypes.size()) < g.GetColumns())
      g.FilterColTypes.resize(static_cast<std::size_t>(g.GetColumns()), fdtText);
    g.FilterColTypes[static_cast<std::size_t>(col)] = filter;
  }
}

// Columns are told apart by their distance from the balance column, which lets one switch serve
// every set: with the balance at item 5, item 9 is distance 4, the account number. The balance
// itself is left to the caller. This needs `names_`, so it must run inside FillWithNames.
void TOverLijst::WriteOptionalColumns(TKVGridModel& g, int row, const Overschrijvingen& w, int firstIndex,
                                      bool toGrid) {
  const SelItemsRecord& k = Kolommen();
  const int base = SaldoIndex();
  for (int i = firstIndex; i <= k.LastIndex; ++i) {
    if (!k.ItemChecked[static_cast<std::size_t>(i)] || i == base) continue;
    const int col = GridColumnOf(i);
    if (col < 1 || col >= g.GetColumns()) continue;
    TCellValue& cell = g.CellData(col, row);
    switch (i - base) {
      case 1: cell = names_->Relatie(w.RelatieNummer); break;
      case 2: cell = w.Code; break;
      case 3: cell = names_->Remark(w.OpmerkingNummer); break;
      case 4: cell = names_->Account(w.IBANRekeningnummer, w.Rekeningnummer); break;
      case 5: cell = names_->Account(w.IBANTegenrekeningnummer, w.Tegenrekeningnummer); break;
      case 6: cell = w.IncassantID; break;
      case 7: cell = w.MachtigingID; break;
      case 8: cell = w.Kenmerk; break;
      case 9: cell = toGrid ? std::string() : names_->DigiDoc(w.DigiDocNr); break;
      default: break;
    }
  }
}

// `names_` points at a local cache and is cleared on both the normal and the exception path, so it
// does not dangle afterwards. An exception is reported under the name `routine` and goes no
// further; the grid keeps what was written up to then.
template <class Fill>
void TOverLijst::FillWithNames(const char* routine, Fill fill) {
  try {
    TOverLijstNames names(book);
    names_ = &names;
    fill();
    names_ = nullptr;
  } catch (const std::exception& e) {
    names_ = nullptr;
    ReportError(ekProcedure, kOverLijstGridModule, routine, e.what());
  }
}

// Must run before the header is written, as it changes the item names the header shows. `in` is
// the incoming column, with the outgoing and balance columns right after it: 3, 4, 5 for a source
// and 4, 5, 6 for a group. An empty name keeps the one already there.
void TOverLijst::NameInOutColumns(int in, const std::string& inName, const std::string& outName) {
  SelItemsRecord& k = Kolommen();
  const auto i = static_cast<std::size_t>(in);
  if (!inName.empty()) k.ItemNames[i] = inName;
  if (!outName.empty()) k.ItemNames[i + 1] = outName;
  k.ItemNames[i + 2] = Settings.ShowDagSaldo ? "Dagsaldo" : "Saldo";
  InkLabel = "Totaal " + k.ItemNames[i];
  UitLabel = "Totaal " + k.ItemNames[i + 1];
}

int TOverLijst::StartListGrid(TKVGridModel& g, int emptyFirst, int emptyLast) {
  const int n = book.ListWOSCount;
  // Row 0 is the header, so five transactions need six rows. An empty list still gets one row,
  // whose cells are marked empty below, and the 0 returned tells the caller to stop.
  g.SetGridSize(n == 0 ? 2 : n + 1, g.GetColumns(), 1, 0);
  WriteHeader(g);
  if (n == 0) {
    g.AddCellFlags(1, 1, emptyFirst, emptyLast, cfEmpty);
    return 0;
  }
  g.AltFont1.Color = book.Opties.GridPosCurrencyColor;
  g.AltFont2.Color = book.Opties.GridNegCurrencyColor;
  return n;
}

TOverLijst::TSourceColumns TOverLijst::SourceColumns() const {
  // Callers test just the balance column before using it; the five before it are the base columns
  // that loading the settings switches on.
  return {GridColumnOf(0), GridColumnOf(1), GridColumnOf(2), GridColumnOf(3), GridColumnOf(4), GridColumnOf(5)};
}

void TOverLijst::PutSourceRow(TKVGridModel& g, int r, const Overschrijvingen& w, const TSourceColumns& c,
                              bool amountOut) {
  g.CellData(c.Date, r) = w.Datum;
  g.CellData(c.Oms, r) = OverLijstGridOneLine(w.Omschrijving);
  // The text follows the real direction, while `amountOut` decides the amount column separately.
  // With a reversed sign a "naar" row can therefore have its amount in the incoming column.
  const bool leaves = w.VanBron == BronNr;
  g.CellData(c.Tegen, r) = leaves ? "naar " + OverLijstGridBronNaam(book, w.NaarBron) : "van " + OverLijstGridBronNaam(book, w.VanBron);
  if (amountOut)
    PutAmount(g, r, c.Out, c.In, Display(w.Bedrag));
  else
    PutAmount(g, r, c.In, c.Out, Display(w.Bedrag));
}

// ---- The source list -------------------------------------------------------------------------

void TOverLijst::FillOverLijst(TKVGridModel& g) {
  FillWithNames("FillOverLijst", [&]() {
    NameInOutColumns(3, InOutName(book, session, BronNr, true), InOutName(book, session, BronNr, false));
    const int n = StartListGrid(g, 1, g.GetColumns() - 1);
    if (n == 0) return;
    const int sign = BronSaldoSign(book, BronNr);
    const TSourceColumns c = SourceColumns();
    // One entry more than there are rows, so that the index equals the grid row.
    std::vector<double> after(static_cast<std::size_t>(n) + 1, 0.0);
    double b = 0;
    int prevYear = 0;
    for (int r = 1; r <= n; ++r) {
      const WOSPointer w = ListWOSAt(book, r);
      if (!w) continue;
      const bool leaves = w->VanBron == BronNr;
      // With sign -1 the columns swap: 50 leaving the source is shown as incoming, and the balance
      // below rises by 50 to match.
      PutSourceRow(g, r, *w, c, sign == 1 ? leaves : !leaves);
      WriteOptionalColumns(g, r, *w, 6, false);
      // The balance in euro and in the sign the source is shown with. At a change of year the
      // balance starts from what the balance engine holds at that day: the year's stored start
      // balance, or the year before carried over.
      const int year = YearOf(w->Datum);
      if (r == 1 || year != prevYear) b = sign * BronSaldoOnDate(book, BronNr, w->Datum, false);
      prevYear = year;
      // From a start of 100 with sign 1, 30 leaving and then 50 arriving give 70 and 120.
      b += sign * (leaves ? -w->Bedrag : w->Bedrag);
      after[static_cast<std::size_t>(r)] = b;
    }
    if (c.Saldo > 0)
      PutBalanceColumn(g, book, c.Saldo, n, Settings.ShowDagSaldo, after,
                       [this](double euro) { return Display(euro); });
    // Sorting comes after the balances, which were computed by list position and have to move
    // along with their rows.
    g.Sort(false);
  });
}

// ---- The group list --------------------------------------------------------------------------

void TOverLijst::FillGroepLijst(TKVGridModel& g) {
  FillWithNames("FillGroepLijst", [&]() {
    NameInOutColumns(4, GroupInOutName(book, session, GroepNr, true), GroupInOutName(book, session, GroepNr, false));
    const int n = StartListGrid(g, 1, g.GetColumns() - 1);
    if (n == 0) return;
    const int sign = GroepNr >= 1 ? GroepSaldoSign(book, GroepNr) : 1;
    const int cDate = GridColumnOf(0), cOms = GridColumnOf(1), cVan = GridColumnOf(2), cNaar = GridColumnOf(3);
    const int c5 = GridColumnOf(4), c6 = GridColumnOf(5), cSaldo = GridColumnOf(6);
    // As in the source list, a sign other than 1 swaps the two amount columns, and the balance is
    // multiplied by the same sign.
    const int cIn = sign == 1 ? c5 : c6, cOut = sign == 1 ? c6 : c5;
    std::vector<double> after(static_cast<std::size_t>(n) + 1, 0.0);
    double b = 0;
    int prevYear = 0, entryYear = -1, entry = 0;
    for (int r = 1; r <= n; ++r) {
      const WOSPointer w = ListWOSAt(book, r);
      if (!w) continue;
      // The group's members can differ per year, so the entry is looked up again when Boekjaar
      // changes; the -1 forces the first lookup. The balance restart below follows the year of
      // Datum instead, which is why two years are tracked.
      if (w->Boekjaar != entryYear) {
        entryYear = w->Boekjaar;
        entry = GroepEntryForYear(book, GroepNr, entryYear);
      }
      g.CellData(cDate, r) = w->Datum;
      g.CellData(cOms, r) = OverLijstGridOneLine(w->Omschrijving);
      g.CellData(cVan, r) = OverLijstGridBronNaam(book, w->VanBron);
      g.CellData(cNaar, r) = OverLijstGridBronNaam(book, w->NaarBron);
      // Both can be true. A transfer of 200 within the group then shows in both columns and
      // changes the balance by 200 - 200 = 0.
      const bool into = MemberOfYear(w->NaarBron, entry), outOf = MemberOfYear(w->VanBron, entry);
      const double shown = Display(w->Bedrag);
      g.CellData(cIn, r) = into ? shown : 0.0;
      g.CellData(cOut, r) = outOf ? shown : 0.0;
      if (!into) g.CellFlags(cIn, r) |= cfEmpty;
      if (!outOf) g.CellFlags(cOut, r) |= cfEmpty;
      // Assigning the flags instead of adding to them also drops the colour font of the two amount
      // columns.
      if (into && outOf) g.CellFlags(cIn, r) = g.CellFlags(cOut, r) = cfCurrency;  // a transfer inside the group
      WriteOptionalColumns(g, r, *w, 7, false);
      // The balance restarts at the group's start balance at every change of year.
      const int year = YearOf(w->Datum);
      // The first row can lie anywhere in a year, so it needs the balance at its date; a later
      // year begins within the list and can take the year's start balance.
      if (r == 1) {
        b = sign * GroupSaldoOnDate(book, GroepNr, w->Datum, false);
      } else if (year != prevYear) {
        b = sign * GroepStartSaldo(book, GroepEntryForYear(book, GroepNr, year));
      }
      prevYear = year;
      b += sign * ((into ? w->Bedrag : 0.0) - (outOf ? w->Bedrag : 0.0));
      after[static_cast<std::size_t>(r)] = b;
    }
    if (cSaldo > 0)
      PutBalanceColumn(g, book, cSaldo, n, Settings.ShowDagSaldo, after, [this](double euro) { return Display(euro); });
    g.Sort(false);
  });
}

// ---- The selection lists -----------------------------------------------------------------------

void TOverLijst::FillZoekSelData(TKVGridModel& g) {
  FillWithNames("FillZoekSelData", [&]() {
    const int n = StartListGrid(g, 0, std::min(5, g.GetColumns() - 1));
    if (n == 0) {
      // The message can be empty, and then nothing is shown; either way the blank row set up
      // before stays.
      const std::string message = EmptyListMessage(Mode, SelectieNaam(), ZoekExpressie);
      if (!message.empty()) ShowInformation(message);
      return;
    }
    const int cSaldo = GridColumnOf(6);
    // A plain sum over the listed rows: it starts at 0, does not restart at a new year and ignores
    // the day-balance switch.
    double b = 0;
    for (int r = 1; r <= n; ++r) {
      const WOSPointer w = ListWOSAt(book, r);
      if (!w) continue;
      // Columns 1 to 6 are addressed directly instead of through GridColumnOf, which relies on the
      // first six items of this set being visible.
      g.CellData(1, r) = w->Datum;
      g.CellData(2, r) = OverLijstGridOneLine(w->Omschrijving);
      g.CellData(3, r) = OverLijstGridBronNaam(book, w->VanBron);
      g.CellData(4, r) = OverLijstGridBronNaam(book, w->NaarBron);
      const double shown = Display(w->Bedrag);
      // Amounts of 100 classified 1, 40 classified 0 and 25 neutral give the sums 100, 60 and 60.
      switch (Classify(*w)) {
        case 1:
          PutAmount(g, r, 5, 6, shown);
          b += shown;
          break;
        case 0:
          PutAmount(g, r, 6, 5, shown);
          b -= shown;
          break;
        default:  // neutral: the amount in both columns, plain, and nothing added
          g.CellData(5, r) = shown;
          g.CellData(6, r) = shown;
          g.CellFlags(5, r) = g.CellFlags(6, r) = cfCurrency;
          break;
      }
      if (cSaldo > 0) g.CellData(cSaldo, r) = b;
      WriteOptionalColumns(g, r, *w, 7, false);
    }
    g.Sort(false);
  });
}

// ---- The future transactions of a source ---------------------------------------------------------

void TOverLijst::FillToekOSList(TKVGridModel& g, const TKVGridModel& main) {
  FillWithNames("FillToekOSList", [&]() {
    // ToekWOSRows links the grid to the future transactions, with slot 0 unused: if numbers 2 and
    // 5 touch this source, slots 1 and 2 hold 2 and 5 and fill grid rows 0 and 1. The fill
    // rebuilds it from scratch.
    book.ToekWOSRowCount = 0;
    if (book.ToekWOSRows.size() < 101) book.ToekWOSRows.resize(101, 0);
    for (int i = 1; i <= book.ToekWOSCount(); ++i) {
      const WOSPointer w = book.ToekWOS[static_cast<std::size_t>(i)];
      if (!w || (w->VanBron != BronNr && w->NaarBron != BronNr)) continue;
      // Grows before the next slot would fall outside the vector, so the write below stays in
      // range.
      if (book.ToekWOSRowCount + 1 >= static_cast<int>(book.ToekWOSRows.size()))
        book.ToekWOSRows.resize(book.ToekWOSRows.size() * 2, 0);
      book.ToekWOSRows[static_cast<std::size_t>(++book.ToekWOSRowCount)] = i;
    }
    const int n = book.ToekWOSRowCount;
    // No header row here, so data starts at row 0; at least one row remains for the empty case.
    g.SetGridSize(std::max(n, 1), g.GetColumns(), 0, 0);
    WriteHeader(g);
    const int lastIndex = Kolommen().LastIndex;
    if (const int docCol = GridColumnOf(lastIndex); docCol > 0 && docCol < g.GetColumns())
      g.ColumnTypes[static_cast<std::size_t>(docCol)] = 0;
    if (n == 0) {
      g.AddCellFlags(0, 0, 0, g.GetColumns() - 1, cfEmpty);
      return;
    }
    g.AltFont1.Color = book.Opties.GridPosCurrencyColor;
    g.AltFont2.Color = book.Opties.GridNegCurrencyColor;
    const TSourceColumns c = SourceColumns();
    const TDateTime today = session.Today();
    for (int r = 0; r < n; ++r) {
      const WOSPointer w = book.ToekWOS[static_cast<std::size_t>(book.ToekWOSRows[static_cast<std::size_t>(r + 1)])];
      // The direction alone picks the amount column here; the source's sign is not applied, nor is
      // it to the balance below.
      PutSourceRow(g, r, *w, c, w->VanBron == BronNr);
      // A future transaction that has fallen due stands out.
      if (WholeDay(w->Datum) <= WholeDay(today)) g.AddCellFlags(r, r, 0, 3, cfItalic | cfAltFont2);
      WriteOptionalColumns(g, r, *w, 6, true);
    }
    if (c.Saldo > 0) {
      // The balance from today's, in date order whatever the grid's order.
      std::vector<int> order(static_cast<std::size_t>(n));
      std::iota(order.begin(), order.end(), 0);
      auto wosOf = [&](int r) {
        return book.ToekWOS[static_cast<std::size_t>(book.ToekWOSRows[static_cast<std::size_t>(r + 1)])];
      };
      // A stable sort, so transactions with the same date keep the order in which they were
      // collected.
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return wosOf(a)->Datum < wosOf(b)->Datum; });
      const WBronnen& bron = book.Bronnen[BronNr];
      // Asked with true, unlike in the source list, because the figure has to stand as of today
      // before the future amounts are added.
      double b = BronSaldoOnDate(book, BronNr, today, true);
      int prevYear = YearOf(today);
      for (int r : order) {
        const WOSPointer w = wosOf(r);
        const int year = YearOf(w->Datum);
        // A year whose start balance is not linked begins from its stored figure; a linked year,
        // or one outside the table, carries the running balance on. With 300 running and 500
        // stored, an unlinked new year continues from 500.
        if (year != prevYear && IsTableYear(year) && !bron.GekoppeldStartsaldo[static_cast<std::size_t>(YearSlot(year))])
          b = bron.Startsaldo[static_cast<std::size_t>(YearSlot(year))];
        prevYear = year;
        b += w->VanBron == BronNr ? -w->Bedrag : w->Bedrag;
        // Written to the transaction's own grid row, not to its place in the date order.
        g.CellData(c.Saldo, r) = Display(b);
      }
    }
    // Takes over the main list's sort so that both grids are ordered alike, with column 2 as the
    // second sort column; this has to be set before the sort runs.
    g.SetSortMode(main.SortMode());
    g.SetSortColumn(main.SortColumn());
    g.SortSecondColumn = true;
    g.SecondSortColumn = 2;
    g.Sort(false);
  });
}

}  // namespace kv
