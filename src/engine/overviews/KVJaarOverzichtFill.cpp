/*
 * Turns the book's transactions and balances into filled grid models for one chosen source or
 * group. JOVerdeling walks the transaction list into two arrays indexed by source number, then
 * folds, nets and totals them in that order, and FillJOVerdelingGrids lays out the result one side
 * per grid. The two balance fills take their figures from the core balance routines instead. In
 * all of them a display sign other than 1 trades the received and paid sides. The fills hand
 * standard exceptions to ReportError and still return their row counts.
 */
#include "engine/overviews/KVJaarOverzichtFill.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/core/KVRegional.h"
#include "engine/core/KZGroepSaldos.h"
#include "engine/core/KZGroepen.h"
#include "engine/core/KZSaldos.h"
#include "engine/overviews/KVOverzichtGrid.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// The look of the two kinds of total rows.
constexpr uint32_t kJOLineAbove = cfThickTop;
constexpr uint32_t kJOTotalRow = cfBackground2 | cfLineTop | cfThickBottom;

// The members of the group's entries by year, each looked up once.
class TJOLeden {
public:
  TJOLeden(const Book& book, int groep) : book_(book), groep_(groep) {}
  bool In(int year, int bron) {
    auto it = members_.find(year);
    if (it == members_.end()) {
      std::vector<int> m;
      // A year in which the group has no entry gets an empty list, which is cached too, so In then
      // answers false for every source of that year.
      const int entry = groep_ > 0 ? GroepEntryForYear(book_, groep_, year) : 0;
      if (entry > 0) {
        const WGroepen& g = book_.Groepen[entry];
        for (int k = 0; k < std::clamp<int>(g.AantalLeden, 0, WGroepen::kMaxLeden); ++k)
          m.push_back(g.Bronnr[static_cast<std::size_t>(k)]);
        // In searches with binary_search, which needs this order.
        std::sort(m.begin(), m.end());
      }
      it = members_.emplace(year, std::move(m)).first;
    }
    return std::binary_search(it->second.begin(), it->second.end(), bron);
  }

private:
  const Book& book_;
  int groep_;
  std::map<int, std::vector<int>> members_;
};

// Folds the amount of `from` into `into`, on both sides.
void JOFold(TJOVerdeling& v, int into, int from) {
  const std::size_t n = v.In.size();
  // Folding an entry into itself must be refused: an amount of 40 would first become 80 and then
  // be cleared, so it would vanish from the totals.
  if (into <= 0 || from <= 0 || static_cast<std::size_t>(into) >= n || static_cast<std::size_t>(from) >= n ||
      into == from)
    return;
  for (Bronverdeling* side : {&v.In, &v.Uit}) {
    (*side)[static_cast<std::size_t>(into)].Bedrag += (*side)[static_cast<std::size_t>(from)].Bedrag;
    (*side)[static_cast<std::size_t>(from)].Bedrag = 0;
  }
}

// Replaces the source number in Nr by a group or fund index, on both sides. The position in the
// array remains the source number, so later folding and netting still find the entry by its
// source.
void JOMark(TJOVerdeling& v, int entry, int nr, bool groep) {
  if (entry <= 0 || static_cast<std::size_t>(entry) >= v.In.size()) return;
  for (Bronverdeling* side : {&v.In, &v.Uit}) {
    Bronrec& r = (*side)[static_cast<std::size_t>(entry)];
    r.Nr = static_cast<uint16_t>(nr);
    (groep ? r.IsGroep : r.IsBelfonds) = 1;
  }
}

// The cells of one balance row: name, start, the two sides by the sign, net and end.
void JOSaldoRow(TKVGridModel& g, const Session& session, int row, const std::string& name, double start,
                double received, double paid, int sign) {
  g.CellData(0, row) = name;
  g.CellData(1, row) = ToValuta(session, start);
  // With sign -1 the two sides trade columns: 30 received and 10 paid show as 10 and 30, and the
  // net in column 4 becomes -20, still column 2 minus column 3.
  g.CellData(2, row) = ToValuta(session, sign == 1 ? received : paid);
  g.CellData(3, row) = ToValuta(session, sign == 1 ? paid : received);
  g.CellData(4, row) = ToValuta(session, sign * (received - paid));
  g.CellData(5, row) = ToValuta(session, sign * (start + received - paid));
}

// A month index is year * 12 + month - 1, so adding 1 steps over a year's end by itself. March
// 2024 is 24290: divided by 12 it gives 2024 with remainder 2, hence month 3.
TDateTime JOMonthStart(int index) { return EncodeDate(index / 12, index % 12 + 1, 1); }
TDateTime JOMonthEnd(int index) {
  const int y = index / 12, m = index % 12 + 1;
  return EncodeDate(y, m, DaysInAMonth(y, m));
}

// One distribution grid: header, the entries above 0 in source-number order, the total row.
void JOVerdelingGrid(const Book& book, const Session& session, TKVGridModel& g, const Bronverdeling& side,
                     int count, double total, bool isBron, const std::string& totalName) {
  // One header row and one total row besides the data. The count must be the number of entries
  // above 0, as JOVerdeling counts them, because the loop below writes a row for each of those
  // without checking the grid's size.
  const int rows = count + 2;
  SizeOverzichtGrid(g, rows, 3, 1);
  g.SetFixedCols(1);
  g.SetCellFlags(0, rows - 1, 0, 0, cfText);
  g.SetCellFlags(0, 0, 1, 2, cfText | cfCentre);
  if (rows > 1) {
    g.SetCellFlags(1, rows - 1, 1, 1, cfCurrency);
    g.SetCellFlags(1, rows - 1, 2, 2, cfFloat | cfFixedDecimals);
  }
  if (g.RealDecimals.size() > 2) g.RealDecimals[2] = 2;
  g.CellData(0, 0) = isBron ? "Bron" : "Groep";
  g.CellData(1, 0) = "Bedrag";
  g.CellData(2, 0) = "%";
  int row = 1;
  for (std::size_t i = 1; i < side.size(); ++i) {
    const Bronrec& r = side[i];
    // Entries emptied by folding or netting drop out here, by the same test that JOVerdeling uses
    // for its counts.
    if (r.Bedrag <= 0) continue;
    g.CellData(0, row) = JOVerdelingNaam(book, r);
    g.CellData(1, row) = ToValuta(session, r.Bedrag);
    // Both amounts are still unconverted, so the share doesn't depend on the display currency: 25
    // out of 200 gives 12.5.
    g.CellData(2, row) = total != 0 ? 100.0 * r.Bedrag / total : 0.0;
    ++row;
  }
  g.CellData(0, rows - 1) = "Totaal " + totalName;
  g.CellData(1, rows - 1) = ToValuta(session, total);
  g.CellData(2, rows - 1) = 100.0;
  AddRowFlags(g, rows - 1, kJOLineAbove);
  g.FirstDataRow = 1;
  // With no entries this is 0, below FirstDataRow, and the caller then skips sorting. The total
  // row stays outside the range in any case.
  g.LastDataRow = rows - 2;
}

}  // namespace

std::string JOVerdelingNaam(const Book& book, const Bronrec& r) {
  // The fund flag is tested first because an entry can carry both flags; JOVerdeling marks funds
  // after groups, so Nr then holds the fund index.
  if (r.IsBelfonds && book.Belfondsen.Valid(r.Nr)) return "Belfonds " + book.Belfondsen[r.Nr].Naam;
  if (r.IsGroep && book.Groepen.Valid(r.Nr)) return "Groep " + book.Groepen[r.Nr].Naam;
  return book.Bronnen.Valid(r.Nr) ? book.Bronnen[r.Nr].Naam : std::string();
}

TJOVerdeling JOVerdeling(const Book& book, const Session& session, bool isBron, int nr, TDateTime start,
                         TDateTime end, bool useGroups, bool netto) {
  TJOVerdeling v;
  const std::size_t n = static_cast<std::size_t>(book.Bronnen.Count()) + 1;
  v.In.assign(n, Bronrec{});
  for (std::size_t i = 0; i < n; ++i) v.In[i].Nr = static_cast<uint16_t>(i);
  v.Uit = v.In;
  // The arrays already have their full size here, so a caller without a valid selection gets zero
  // amounts and counts rather than empty arrays.
  if (nr <= 0) return v;
  const auto add = [n](Bronverdeling& side, int bron, double amount) {
    if (bron > 0 && static_cast<std::size_t>(bron) < n) side[static_cast<std::size_t>(bron)].Bedrag += amount;
  };
  // For a source, nr is no group number, but the loop then never asks for members, so nothing is
  // looked up.
  TJOLeden leden(book, nr);
  for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
    if (t->Datum < start || t->Datum > end) continue;
    if (isBron) {
      // A transaction from the source to itself matches this first test and counts as paid only,
      // not as received as well.
      if (t->VanBron == nr)
        add(v.Uit, t->NaarBron, t->Bedrag);
      else if (t->NaarBron == nr)
        add(v.In, t->VanBron, t->Bedrag);
      continue;
    }
    // Only what crosses the group's border counts.
    const bool van = leden.In(t->Boekjaar, t->VanBron);
    // Membership follows the transaction's book year, not its date, so a transaction dated in one
    // year but booked in another uses the members of the booked year.
    const bool naar = leden.In(t->Boekjaar, t->NaarBron);
    if (van && !naar) add(v.Uit, t->NaarBron, t->Bedrag);
    if (naar && !van) add(v.In, t->VanBron, t->Bedrag);
  }
  if (useGroups) {
    const int cur = session.CurBoekjaar;
    for (int g = 1; g <= book.Groepen.Count(); ++g) {
      const WGroepen& groep = book.Groepen[g];
      if (groep.Boekjaar != cur || groep.Hoofdgroep == 0 || groep.AantalLeden < 1) continue;
      // The first member's entry carries the whole group; the other members are added to it and
      // left at 0, so they get no row of their own.
      const int first = groep.Bronnr[0];
      JOMark(v, first, g, true);
      for (int k = 1; k < std::min<int>(groep.AantalLeden, WGroepen::kMaxLeden); ++k)
        JOFold(v, first, groep.Bronnr[static_cast<std::size_t>(k)]);
    }
    for (int f = 1; f <= book.Belfondsen.Count(); ++f) {
      const belegingsfondsen& fonds = book.Belfondsen[f];
      if (!book.Bronnen.Valid(fonds.BronNr) || !book.Bronnen[fonds.BronNr].ActiveIn(cur)) continue;
      JOMark(v, fonds.BronNr, f, false);
      // The fund's cost, dividend and price sources go into the entry of its own source. JOFold
      // ignores a number that is 0 or out of range, and one equal to the fund's own source.
      for (int other : {static_cast<int>(fonds.KostenBronNr), static_cast<int>(fonds.DividendBronNr),
                        static_cast<int>(fonds.KoersBronNr)})
        JOFold(v, fonds.BronNr, other);
    }
  }
  // Netting has to follow the folding. If one member has 100 in and another 60 out, the folded
  // entry nets to 40 in; netting first would leave the group with 100 on one side and 60 on the
  // other.
  if (netto) {
    for (std::size_t i = 1; i < n; ++i) {
      double& in = v.In[i].Bedrag;
      double& uit = v.Uit[i].Bedrag;
      if (in > uit) {
        in -= uit;
        uit = 0;
      } else {
        // Equal amounts also come here and leave 0 on both sides, so the entry disappears from
        // both grids.
        uit -= in;
        in = 0;
      }
    }
  }
  // Totals and counts are taken last, so they describe the folded and netted entries that the
  // grids show.
  for (std::size_t i = 1; i < n; ++i) {
    v.TotIn += v.In[i].Bedrag;
    v.TotUit += v.Uit[i].Bedrag;
    if (v.In[i].Bedrag > 0) ++v.InCount;
    if (v.Uit[i].Bedrag > 0) ++v.UitCount;
  }
  return v;
}

int FillJOJaarSaldos(const Book& book, const Session& session, const TJaarOverzichtState& s, const TJONames& names,
                     TKVGridModel& g) {
  int members = 0;
  try {
    const bool bron = s.IsBron && book.Bronnen.Valid(s.BronNr);
    const bool groep = !s.IsBron && book.Groepen.Valid(s.GroepNr);
    if (groep) members = std::clamp<int>(book.Groepen[s.GroepNr].AantalLeden, 0, WGroepen::kMaxLeden);
    // Two header rows come first. A group of 5 members gets 9 rows: members in rows 2 to 6, the
    // sum of the members in row 7 and the group total in row 8.
    const int rows = bron ? 3 : groep ? members + 4 : 2;
    SizeOverzichtGrid(g, rows, 6, 2);
    g.SetFixedCols(1);
    g.SetCellFlags(0, rows - 1, 0, 0, cfText);
    g.SetCellFlags(0, 1, 1, 5, cfText | cfCentre);
    if (rows > 2) g.SetCellFlags(2, rows - 1, 1, 5, cfCurrency);
    g.CellData(1, 0) = "Saldo";
    g.CellData(2, 0) = names.In;
    g.CellData(3, 0) = names.Uit;
    g.CellData(4, 0) = "Saldo";
    g.CellData(5, 0) = "Saldo";
    const TFormatSettings& fs = session.Regional.UserFormatSettings;
    g.CellData(1, 1) = FormatDateTime(fs.ShortDateFormat, s.StartDate, fs);
    g.CellData(5, 1) = FormatDateTime(fs.ShortDateFormat, s.EndDate, fs);
    g.FirstDataRow = 2;
    if (bron) {
      double received = 0, paid = 0;
      InUitBronVanTotNetto(book, s.BronNr, s.Netto, s.StartDate, s.EndDate, received, paid);
      JOSaldoRow(g, session, 2, book.Bronnen[s.BronNr].Naam, BronSaldoOnDate(book, s.BronNr, s.StartDate, false),
                 received, paid, BronSaldoSign(book, s.BronNr));
      g.LastDataRow = 2;
    } else if (groep) {
      const WGroepen& entry = book.Groepen[s.GroepNr];
      for (int k = 0; k < members; ++k) {
        const int b = entry.Bronnr[static_cast<std::size_t>(k)];
        double received = 0, paid = 0;
        InUitBronVanTotNetto(book, b, s.Netto, s.StartDate, s.EndDate, received, paid);
        JOSaldoRow(g, session, 2 + k, book.Bronnen.Valid(b) ? book.Bronnen[b].Naam : std::string(),
                   BronSaldoOnDate(book, b, s.StartDate, false), received, paid, BronSaldoSign(book, b));
      }
      const int bronnen = members + 2, totaal = members + 3;
      g.CellData(0, bronnen) = "Totaal bronnen";
      for (int c = 1; c <= 5; ++c) {
        double sum = 0;
        // Reads back the cells just written, so the sum is of amounts already converted and
        // already placed by each member's own sign.
        for (int r = 2; r < bronnen; ++r) sum += CellNumber(g, c, r);
        g.CellData(c, bronnen) = sum;
      }
      double received = 0, paid = 0;
      // The group's own figures come from the group routine, with the option for transfers inside
      // the group, so this row can differ from the sum of the members above it.
      InUitGroepVanTotNetto(book, s.GroepNr, s.StartDate, s.EndDate, s.OSBinnenGroep, s.Netto, received, paid);
      JOSaldoRow(g, session, totaal, "Groepstotaal", GroupSaldoOnDate(book, s.GroepNr, s.StartDate, false), received,
                 paid, GroepSaldoSign(book, s.GroepNr));
      AddRowFlags(g, bronnen, kJOLineAbove);
      AddRowFlags(g, totaal, kJOTotalRow);
      g.LastDataRow = members + 1;
    } else {
      EmptyOverzichtGrid(g);
    }
    // Sorting covers the data rows only; LastDataRow stops before the two total rows, which keep
    // their place at the bottom.
    if (g.LastDataRow >= g.FirstDataRow) g.Sort(false);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kJaarOverzichtModule, "FillLastYearSaldos", e.what());
  }
  return members;
}

int FillJOMaandSaldos(const Book& book, const Session& session, const TJaarOverzichtState& s, const TJONames& names,
                      TKVGridModel& g) {
  const int months = std::max(0, s.MonthCount());
  try {
    const int rows = months + 3;
    SizeOverzichtGrid(g, rows, 5, 1);
    g.SetFixedCols(1);
    g.SetCellFlags(0, rows - 1, 0, 0, cfText);
    g.SetCellFlags(0, 0, 1, 4, cfText | cfCentre);
    g.SetCellFlags(1, rows - 1, 1, 4, cfCurrency);
    g.AddCellFlags(0, rows - 1, 2, 2, cfLineRight);
    g.CellData(0, 0) = "Maand";
    g.CellData(1, 0) = names.In;
    g.CellData(2, 0) = names.Uit;
    g.CellData(3, 0) = "Maandsaldo";
    g.CellData(4, 0) = "Maand eindsaldo";
    g.FirstDataRow = 1;
    g.LastDataRow = 0;  // no sorting
    const bool bron = s.IsBron && s.BronNr >= 1 && book.Bronnen.Valid(s.BronNr);
    const bool groep = !s.IsBron && s.GroepNr >= 1 && book.Groepen.Valid(s.GroepNr);
    AddRowFlags(g, months + 1, kJOLineAbove);
    g.CellData(0, months + 1) = "Gemiddeld";
    g.CellData(0, months + 2) = "Totaal";
    // Without a valid source or group the month rows stay blank under the headers, while the
    // labels of the last two rows are already set.
    if (!bron && !groep) return months;
    const int sign = bron ? BronSaldoSign(book, s.BronNr) : GroepSaldoSign(book, s.GroepNr);
    // The opening balance is converted once, and each month then adds its converted net. An
    // opening 100 with nets 20 and -5 gives month ends 120 and 115.
    double b = ToValuta(session, bron ? BronSaldoOnDate(book, s.BronNr, s.StartDate, false)
                                      : GroupSaldoOnDate(book, s.GroepNr, s.StartDate, false));
    double sumIn = 0, sumOut = 0;
    const int first = s.StartYear() * 12 + s.StartMonth() - 1;
    for (int m = 0; m < months; ++m) {
      const int row = m + 1;
      const int index = first + m;
      g.CellData(0, row) = std::string(MaandNamen[static_cast<std::size_t>(index % 12)]) + " " +
                           std::to_string(index / 12);
      double received = 0, paid = 0;
      if (bron)
        InUitBronVanTotNetto(book, s.BronNr, s.Netto, JOMonthStart(index), JOMonthEnd(index), received, paid);
      else
        InUitGroepVanTotNetto(book, s.GroepNr, JOMonthStart(index), JOMonthEnd(index), s.OSBinnenGroep, s.Netto,
                              received, paid);
      const double c1 = ToValuta(session, sign == 1 ? received : paid);
      const double c2 = ToValuta(session, sign == 1 ? paid : received);
      g.CellData(1, row) = c1;
      g.CellData(2, row) = c2;
      g.CellData(3, row) = c1 - c2;
      b += c1 - c2;
      g.CellData(4, row) = b;
      sumIn += c1;
      sumOut += c2;
    }
    // A period without months would divide by zero. Column 4 stays unset in both closing rows, as
    // a running balance is not summed.
    if (months > 0) {
      g.CellData(1, months + 1) = sumIn / months;
      g.CellData(2, months + 1) = sumOut / months;
      g.CellData(3, months + 1) = (sumIn - sumOut) / months;
    }
    g.CellData(1, months + 2) = sumIn;
    g.CellData(2, months + 2) = sumOut;
    g.CellData(3, months + 2) = sumIn - sumOut;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kJaarOverzichtModule, "FillMaandSaldos", e.what());
  }
  return months;
}

TJOVerdelingRijen FillJOVerdelingGrids(const Book& book, const Session& session, const TJaarOverzichtState& s,
                                       const TJONames& names, TKVGridModel& left, TKVGridModel& right, bool sort) {
  TJOVerdelingRijen rijen;
  try {
    const int nr = s.IsBron ? s.BronNr : s.GroepNr;
    const bool valid = s.IsBron ? book.Bronnen.Valid(nr) : book.Groepen.Valid(nr);
    // An invalid selection is passed on as 0, which yields zero amounts, so both grids still get
    // their header and total row.
    const TJOVerdeling v = JOVerdeling(book, session, s.IsBron, valid ? nr : 0, s.StartDate, s.EndDate, s.UseGroups,
                                       s.Netto);
    rijen.InCount = v.InCount;
    rijen.UitCount = v.UitCount;
    const int sign = !valid ? 1 : s.IsBron ? BronSaldoSign(book, nr) : GroepSaldoSign(book, nr);
    rijen.SidesSwapped = sign != 1;
    // The data keeps its meaning and only the target grid changes: when swapped, what was received
    // goes to the right grid together with its own name.
    TKVGridModel& inGrid = rijen.SidesSwapped ? right : left;
    TKVGridModel& uitGrid = rijen.SidesSwapped ? left : right;
    JOVerdelingGrid(book, session, inGrid, v.In, v.InCount, v.TotIn, s.IsBron, names.In);
    JOVerdelingGrid(book, session, uitGrid, v.Uit, v.UitCount, v.TotUit, s.IsBron, names.Uit);
    if (sort) {
      for (TKVGridModel* g : {&left, &right})
        if (g->LastDataRow >= g->FirstDataRow) g->Sort(false);
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kJaarOverzichtModule, "FillVerdelingGrids", e.what());
  }
  return rijen;
}

}  // namespace kv
