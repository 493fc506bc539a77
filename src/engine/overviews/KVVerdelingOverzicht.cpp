/*
 * Divides what sources and main groups received and paid into an income side and an expense side,
 * and writes each side as a grid. The year and month entry points put their differences into the
 * callbacks of a TKolommen; Run hands these to one TVerdeling, which does the rest alike for both.
 * It fills working tables first, because the grids are sized by counting rows in them, and then
 * writes rows, nets the funds, and adds totals, balance row and averages before sorting. Sources
 * and group lines are numbered from 1, columns k from 0.
 */
#include "engine/overviews/KVVerdelingOverzicht.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepSaldos.h"
#include "engine/core/KZGroepen.h"
#include "engine/overviews/KVMaandTotalen.h"
#include "engine/overviews/KVOverzichtGrid.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// The types whose figures count only with BelfTotals, and which lose their own row when
// NetFundTotals is on.
bool IsFondsType(int type) { return type == 8 || type == 9 || type == 12; }

// Income and expense of a source from what it received and paid, by its type.
void BronCijfers(int type, double received, double paid, bool fundResults, double& inc, double& exp) {
  inc = 0;
  exp = 0;
  switch (type) {
    // These types have a fixed side, so the amount can be negative: received 50 and paid 20 gives
    // an income of -30, not an expense of 30.
    case 3:
    case 5:
      inc = paid - received;
      break;
    case 4:
    case 6:
      exp = received - paid;
      break;
    case 8:
    case 9:
    case 12:
      // Without fund results both sides stay 0, which keeps the source out of rows and totals
      // alike; with them the fund follows the rule of type 7.
      if (!fundResults) break;
      [[fallthrough]];
    case 7:
      // The sign picks the side: received 100 and paid 250 gives income 150, the reverse gives
      // expense 150. It is decided per column, so one source can have a row in both grids.
      if (received - paid <= 0)
        inc = paid - received;
      else
        exp = received - paid;
      break;
    default:
      break;
  }
}

// Income and expense of a main group from what its members received (in) and paid (out).
void GroepCijfers(int kind, double in, double out, double& inc, double& exp) {
  inc = 0;
  exp = 0;
  switch (kind) {
    // Kind 0 chooses its side by sign in each column; kinds 1 and 2 keep to one side and may go
    // negative there.
    case 0:
      if (in - out < 0)
        inc = out - in;
      else
        exp = in - out;
      break;
    case 1:
      inc = out - in;
      break;
    case 2:
      exp = in - out;
      break;
    default:
      break;
  }
}

// What the year and the month fill differ in.
struct TKolommen {
  // Also decides the layout: years always get a total row, months only with the Totalen option,
  // and averages exist for years only.
  bool Jaren = true;
  int Count = 0;
  std::vector<std::string> Kop;
  // Judged over the whole period, whereas Bestaat judges one column; a source can take part and
  // still be missing from some columns.
  std::function<bool(int bron)> Deelname;                    // the source takes part
  std::function<bool(int bron, int k)> Bestaat;              // it exists in column k
  std::function<void(int bron, int k, double& received, double& paid)> BronInUit;
  // The main group of line `line` that column k uses (0: none), with its received and paid.
  std::function<int(int line, int k)> Hoofdgroep;
  // Called only with an entry that Hoofdgroep returned for the same line and column, and never
  // with 0.
  std::function<void(int line, int k, int entry, double& in, double& out)> GroepInUit;
  // The group entries that decide the "*" of a line.
  std::function<std::vector<int>(int line)> SterGroepen;
  std::function<double(int k)> Maanden;  // years with the average per month
};

// One side (income or expense) of the working tables.
struct TKant {
  // Element 0 of the outer vector is unused, so source and line numbers index directly.
  std::vector<std::vector<double>> bron;   // [bron][k]
  std::vector<std::vector<double>> lijn;   // [line][k]
  std::vector<double> totaal;              // [k]
  // Sum of the fund sources that Rijen held back from a row of their own; Fondsen then nets it
  // against the other side.
  std::vector<double> fonds;               // [k]
};

// Tests the columns one by one rather than their sum, so a row with +50 and -50 is still shown.
bool AnyNonZero(const std::vector<double>& v) {
  for (double x : v)
    if (x != 0) return true;
  return false;
}

// Holds references only, so the book, options and columns must outlive it. Run makes a new one for
// each fill: fondsRij is only ever set, and Rijen adds to fonds.
struct TVerdeling {
  const Book& book;
  const Session& session;
  const TVerdelingOpties& o;
  const TKolommen& kol;
  TKant ink, uit;
  std::vector<std::vector<char>> lid;  // [bron][k]: taken over by a main group
  // Gives both grids a fund row, even where one side has nothing to show in it.
  bool fondsRij = false;

  TVerdeling(const Book& b, const Session& s, const TVerdelingOpties& opties, const TKolommen& k)
      : book(b), session(s), o(opties), kol(k) {}

  int Bronnen() const { return book.Bronnen.Count(); }
  int Lijnen() const { return book.GroepLineCount; }

  // Order matters here: source figures first, then the main groups, which wipe the figures of
  // their members, and the totals last, so that a member's money counts through its group and not
  // a second time by itself.
  void Bereken() {
    const std::size_t nb = static_cast<std::size_t>(Bronnen()) + 1;
    const std::size_t nl = static_cast<std::size_t>(Lijnen()) + 1;
    const std::size_t nk = static_cast<std::size_t>(kol.Count);
    for (TKant* kant : {&ink, &uit}) {
      kant->bron.assign(nb, std::vector<double>(nk, 0.0));
      kant->lijn.assign(nl, std::vector<double>(nk, 0.0));
      kant->totaal.assign(nk, 0.0);
      kant->fonds.assign(nk, 0.0);
    }
    lid.assign(nb, std::vector<char>(nk, 0));
    for (int b = 1; b <= Bronnen(); ++b) {
      if (!kol.Deelname(b)) continue;
      const int type = book.Bronnen[b].Brontype;
      if (o.BelfTotals && o.NetFundTotals && (type == 8 || type == 9)) fondsRij = true;
      for (int k = 0; k < kol.Count; ++k) {
        double received = 0, paid = 0;
        kol.BronInUit(b, k, received, paid);
        BronCijfers(type, received, paid, o.BelfTotals, ink.bron[b][k], uit.bron[b][k]);
      }
    }
    if (o.UseMainGroups)
      for (int line = 1; line <= Lijnen(); ++line)
        for (int k = 0; k < kol.Count; ++k) {
          const int entry = kol.Hoofdgroep(line, k);
          // No main group on this line in this column, so its former or later members keep their
          // own figures here.
          if (entry == 0) continue;
          const WGroepen& g = book.Groepen[entry];
          double in = 0, out = 0;
          kol.GroepInUit(line, k, entry, in, out);
          GroepCijfers(g.Groeptype, in, out, ink.lijn[line][k], uit.lijn[line][k]);
          // The clamp keeps a member count outside 0..kMaxLeden from reading beyond the Bronnr
          // array.
          for (int m = 0; m < std::clamp(g.AantalLeden, 0, WGroepen::kMaxLeden); ++m) {
            const int bron = g.Bronnr[static_cast<std::size_t>(m)];
            if (bron < 1 || bron > Bronnen()) continue;
            // Cleared for this column only. A source that was a member in 2 of 3 years keeps its
            // figure, and so its row, for the third; lid then lets Rijen blank the other two
            // cells.
            ink.bron[bron][k] = 0;
            uit.bron[bron][k] = 0;
            lid[bron][k] = 1;
          }
        }
    // Totals are taken from the tables, fund sources included, before any fund netting; Fondsen
    // lowers them afterwards.
    for (TKant* kant : {&ink, &uit})
      for (int k = 0; k < kol.Count; ++k) {
        double sum = 0;
        for (int b = 1; b <= Bronnen(); ++b) sum += kant->bron[b][k];
        for (int line = 1; line <= Lijnen(); ++line) sum += kant->lijn[line][k];
        kant->totaal[k] = sum;
      }
  }

  // A fund source kept for netting gives no row of its own.
  bool EigenRij(int b, const TKant& kant) const {
    if (!kol.Deelname(b) || !AnyNonZero(kant.bron[b])) return false;
    return !IsFondsType(book.Bronnen[b].Brontype) || (o.BelfTotals && !o.NetFundTotals);
  }

  // Must count exactly the rows that Rijen and Fondsen will write, since Opzet places the total
  // row directly after them. Both sides therefore use EigenRij and the same non-zero test for
  // lines.
  int DataRijen(const TKant& kant) const {
    int n = fondsRij ? 1 : 0;
    for (int b = 1; b <= Bronnen(); ++b)
      if (EigenRij(b, kant)) ++n;
    if (o.UseMainGroups)
      for (int line = 1; line <= Lijnen(); ++line)
        if (AnyNonZero(kant.lijn[line])) ++n;
    return n;
  }

  std::string GroepNaam(int line) const {
    const std::vector<int32_t>& row = book.GroepLines[static_cast<std::size_t>(line)];
    std::string naam = "Groep ";
    if (!row.empty() && book.Groepen.Valid(row[0])) naam += book.Groepen[row[0]].Naam;
    // One entry with a non-zero composition check is enough for the star, even if the line's other
    // entries pass.
    for (int entry : kol.SterGroepen(line))
      if (CheckGroepComposition(book, entry) != 0) return naam + "*";
    return naam;
  }

  // Percentages take precedence: with both options on, no averages are made.
  bool Gemiddeld() const { return kol.Jaren && o.GemPerMaand && !o.ShowPercentages; }

  // Sizes a grid, writes its flags, headers and texts; returns its total row (-1: none).
  int Opzet(TKVGridModel& g, int dataRows, bool inkomsten) const {
    const int P = kol.Count;
    const bool totaalRij = kol.Jaren || o.Totalen;
    // Example for years with Totalen and 5 data rows: header 0, data 1 to 5, total row 6, balance
    // row 7, so 8 rows. Months without Totalen have neither closing row.
    const int rows = 1 + dataRows + (kol.Jaren ? 1 + (o.Totalen ? 1 : 0) : (o.Totalen ? 2 : 0));
    const int cols = P + 1 + (o.Totalen ? 1 : 0);
    SizeOverzichtGrid(g, rows, cols);
    g.SetRealFixX(2);
    g.SetCellFlags(0, rows - 1, 0, 0, cfText);
    if (rows > 1)
      g.SetCellFlags(1, rows - 1, 1, cols - 1,
                     o.ShowPercentages ? cfFixedDecimals | cfFloat | cfRightAlign : cfCurrency);
    g.SetCellFlags(0, 0, 1, cols - 1, cfText | cfRightAlign);
    g.CellData(0, 0) = "Bron/Groep";
    for (int k = 0; k < P; ++k) g.CellData(1 + k, 0) = kol.Kop[static_cast<std::size_t>(k)];
    if (o.Totalen) {
      g.CellData(P + 1, 0) = o.ShowPercentages || Gemiddeld() ? "Gemiddeld" : "Totaal";
      g.AddCellFlags(0, rows - 1, P + 1, P + 1, cfThickLeft);
    }
    // Without a total row the caller gets -1, which Totalen and Fill test with > 0 before writing
    // to it.
    if (!totaalRij) return -1;
    const int totaal = 1 + dataRows;
    AddRowFlags(g, totaal, cfThickTop);
    if (Gemiddeld())
      g.CellData(0, totaal) = inkomsten ? "Gemiddelde Inkomsten per maand" : "Gemiddelde Uitgaven per maand";
    else
      g.CellData(0, totaal) = inkomsten ? "Totaal Inkomsten" : "Totaal Uitgaven";
    if (o.Totalen) {
      AddRowFlags(g, rows - 1, cfThickTop);
      g.CellData(0, rows - 1) = !kol.Jaren ? "Maandsaldo" : Gemiddeld() ? "Gemiddelde Maandsaldo" : "Jaarsaldo";
    }
    return totaal;
  }

  // The source and main-group rows of one side; returns the next free row.
  int Rijen(TKVGridModel& g, TKant& kant, int& rowCount) const {
    int row = 1;
    for (int b = 1; b <= Bronnen(); ++b) {
      const std::vector<double>& v = kant.bron[b];
      // Held back from the rows but added to fonds. These amounts are already in totaal, so
      // nothing is added there.
      if (IsFondsType(book.Bronnen[b].Brontype) && o.NetFundTotals && AnyNonZero(v)) {
        for (int k = 0; k < kol.Count; ++k) kant.fonds[k] += v[k];
        continue;
      }
      if (!EigenRij(b, kant)) continue;
      ++rowCount;
      g.CellData(0, row) = book.Bronnen[b].Naam;
      for (int k = 0; k < kol.Count; ++k) {
        g.CellData(1 + k, row) = ToValuta(session, v[k]);
        // Replaces the cell's flags, so a column in which the source was absorbed by a group or
        // did not exist shows as empty instead of as a zero amount.
        if (lid[b][k] || !kol.Bestaat(b, k)) g.CellFlags(1 + k, row) = cfEmpty;
      }
      ++row;
    }
    if (o.UseMainGroups)
      for (int line = 1; line <= Lijnen(); ++line) {
        if (!AnyNonZero(kant.lijn[line])) continue;
        ++rowCount;
        g.CellData(0, row) = GroepNaam(line);
        for (int k = 0; k < kol.Count; ++k) g.CellData(1 + k, row) = ToValuta(session, kant.lijn[line][k]);
        ++row;
      }
    return row;
  }

  // Runs after Rijen has filled fonds for both sides and before Totalen writes the totals it
  // changes.
  void Fondsen(TKVGridModel& gi, int rowI, TKVGridModel& gu, int rowU) {
    gi.CellData(0, rowI) = "Beleggingsfondsen totaal";
    gu.CellData(0, rowU) = "Beleggingsfondsen totaal";
    for (int k = 0; k < kol.Count; ++k) {
      double& fi = ink.fonds[k];
      double& fu = uit.fonds[k];
      // The smaller side is taken off both. Income 300 against expense 120 becomes 180 and 0, and
      // both totals drop by 120, so the balance between them stays the same.
      const double kleinste = fi >= fu ? fu : fi;
      ink.totaal[k] -= kleinste;
      uit.totaal[k] -= kleinste;
      fi -= kleinste;
      fu -= kleinste;
      gi.CellData(1 + k, rowI) = ToValuta(session, fi);
      gu.CellData(1 + k, rowU) = ToValuta(session, fu);
    }
  }

  // Totals, percentages and the total row of one side.
  void Totalen(TKVGridModel& g, const TKant& kant, int lastData, int totaal) const {
    const int P = kol.Count;
    // The total column comes first because it has to add amounts; once the loop below has run with
    // percentages on, the columns no longer hold any.
    if (o.Totalen) {
      g.RowTotals(1, lastData, 1, P, false);
      const double sum = g.ColumnTotal(P + 1, 1, lastData, false);
      if (o.ShowPercentages && sum != 0)
        for (int r = 1; r <= totaal; ++r) g.CellData(P + 1, r) = 100 * CellNumber(g, P + 1, r) / sum;
    }
    for (int k = 0; k < P; ++k) {
      const double total = ToValuta(session, kant.totaal[k]);
      if (o.ShowPercentages) {
        // Guards the division. With a total of 400, rows of 300 and 100 become 75 and 25.
        if (total != 0)
          for (int r = 1; r <= lastData; ++r) g.CellData(1 + k, r) = 100 * CellNumber(g, 1 + k, r) / total;
        if (totaal > 0) g.CellData(1 + k, totaal) = 100.0;
      } else if (totaal > 0) {
        g.CellData(1 + k, totaal) = total;
      }
    }
  }

  TVerdelingRijen Fill(TKVGridModel& gi, TKVGridModel& gu) {
    TVerdelingRijen n;
    // Needed before Opzet, because DataRijen counts from the tables it fills and from fondsRij.
    Bereken();
    const int totI = Opzet(gi, DataRijen(ink), true);
    const int totU = Opzet(gu, DataRijen(uit), false);
    // Both sides are written before the funds are netted, since Fondsen needs the fund sums of
    // income and expense together.
    int nextI = Rijen(gi, ink, n.InkRowCount);
    int nextU = Rijen(gu, uit, n.UitRowCount);
    if (fondsRij) {
      ++n.InkRowCount;
      ++n.UitRowCount;
      Fondsen(gi, nextI++, gu, nextU++);
    }
    const int lastI = nextI - 1;
    const int lastU = nextU - 1;
    Totalen(gi, ink, lastI, totI);
    Totalen(gu, uit, lastU, totU);
    const int P = kol.Count;
    // Income less expense goes into the last row of both grids. It is taken before the averaging,
    // which then divides this row along with the others.
    if (o.Totalen && totI > 0 && totU > 0) {
      for (int c = 1; c <= P + 1; ++c) {
        const double saldo = CellNumber(gi, c, totI) - CellNumber(gu, c, totU);
        gi.CellData(c, gi.GetRows() - 1) = saldo;
        gu.CellData(c, gu.GetRows() - 1) = saldo;
      }
    }
    if (Gemiddeld()) {
      double alle = 0;
      // Each year is divided by its own months and the total column by all months together. With
      // 2400 over 12 months and 600 over 6, the averages are 200 and 100, and the total column
      // gives 3000 / 18 = 166.67, not 150.
      for (int k = 0; k <= P; ++k) {
        double maanden = 0;
        if (k < P) {
          maanden = kol.Maanden(k);
          alle += maanden;
        } else {
          // Without Totalen there is no column after the last year.
          if (!o.Totalen) break;
          maanden = alle;
        }
        // A year of no months (a book that starts on its last day) keeps its amounts.
        if (maanden <= 0) continue;
        for (TKVGridModel* g : {&gi, &gu})
          for (int r = 1; r < g->GetRows(); ++r) {
            TCellValue& v = g->CellData(1 + k, r);
            // Leaves cells without a value as they are; dividing would turn them into a number.
            if (v.IsUnassigned()) continue;
            v = CellNumber(*g, 1 + k, r) / maanden;
          }
      }
    }
    // Set before sorting so that header, total and balance rows stay in place.
    gi.FirstDataRow = gu.FirstDataRow = 1;
    gi.LastDataRow = lastI;
    gu.LastDataRow = lastU;
    gi.Sort(false);
    gu.Sort(false);
    return n;
  }
};

TVerdelingRijen Run(const Book& book, const Session& session, const TVerdelingOpties& o, const TKolommen& kol,
                    TKVGridModel& income, TKVGridModel& expense, const char* routine, const char* tekst) {
  TVerdeling v(book, session, o, kol);
  try {
    return v.Fill(income, expense);
  } catch (const std::exception& e) {
    // A failure is reported and the caller gets counts of 0; the grids may by then be partly
    // filled.
    ReportError(ekProcedure, kOverzichtModule, routine, e.what(), "", tekst);
  }
  return {};
}

}  // namespace

double VerdelingMaanden(const Book& book, const Session& session, int year, int firstYearOfRange) {
  const double days = DaysInAYear(year);
  double left = 0;
  const TWOSNode* first = book.FirstWOS();
  // With a first transaction on 1 April of a 365-day year, 90 + 1 = 91 days are left out, giving
  // 12 x 274 / 365, about 9.0 months. The pointer is tested before use because a book may have no
  // first transaction.
  if (year == firstYearOfRange && year == book.FirstBoekjaar && first && YearOf(first->Datum) == year &&
      MonthOf(first->Datum) > 1)
    left += first->Datum - EncodeDate(year, 1, 1) + 1;
  const TDateTime today = session.Today();
  // On 30 June of a 365-day year, day 181, this leaves out 184 days, about 5.95 months remaining.
  // It adds to the deduction above when the first book year is also the current one.
  if (year == YearOf(today) && MonthOf(today) != 12) left += days - (today - EncodeDate(year, 1, 1) + 1);
  return 12 * (days - left) / days;
}

TVerdelingRijen FillVerdelingJaarOverzicht(const Book& book, const Session& session, int firstYear, int lastYear,
                                           TKVGridModel& income, TKVGridModel& expense, const TVerdelingOpties& o) {
  // The callbacks capture locals and parameters by reference, so kol is valid only during this
  // call; Run finishes with it before returning.
  TKolommen kol;
  kol.Jaren = true;
  // Expects lastYear not to lie before firstYear, as Count sizes the working tables.
  kol.Count = lastYear - firstYear + 1;
  for (int y = firstYear; y <= lastYear; ++y) kol.Kop.push_back(std::to_string(y));
  kol.Deelname = [&](int b) { return BronBestaat(book, b, firstYear, lastYear); };
  kol.Bestaat = [&](int b, int k) { return book.Bronnen[b].ActiveIn(firstYear + k); };
  kol.BronInUit = [&](int b, int k, double& received, double& paid) {
    const int slot = YearSlot(firstYear + k);
    received = book.Bronnen[b].Inkomsten[slot];
    paid = book.Bronnen[b].Uitgaven[slot];
  };
  // Looked up per year, because a line can have another entry, or none, from one year to the next,
  // and may be a main group in only some of them.
  kol.Hoofdgroep = [&](int line, int k) {
    const int entry = GroepLineEntry(book, line, firstYear + k);
    return entry != 0 && book.Groepen[entry].Hoofdgroep != 0 ? entry : 0;
  };
  kol.GroepInUit = [&](int, int k, int entry, double& in, double& out) {
    double start = 0, end = 0;
    // Only the received and paid amounts are used; the start and end balances are required by the
    // call and dropped.
    GroepSaldos(book, firstYear + k, entry, start, end, in, out);
  };
  // Takes the line's entry of every year in the range, including years in which it is not a main
  // group.
  kol.SterGroepen = [&](int line) {
    std::vector<int> entries;
    for (int y = firstYear; y <= lastYear; ++y)
      if (const int entry = GroepLineEntry(book, line, y)) entries.push_back(entry);
    return entries;
  };
  kol.Maanden = [&](int k) { return VerdelingMaanden(book, session, firstYear + k, firstYear); };
  return Run(book, session, o, kol, income, expense, "FillVerdelingJaarOverzicht",
             "Boekhouding Jaar inkomsten/uitgaven verdeling");
}

TVerdelingRijen FillVerdelingMaandOverzicht(const Book& book, const Session& session, int year, int firstMonth,
                                            int lastMonth, TKVGridModel& income, TKVGridModel& expense,
                                            const TVerdelingOpties& o) {
  // The main groups of the year, in line order, and their figures from one pass.
  std::vector<int> hoofd(static_cast<std::size_t>(book.GroepLineCount) + 1, 0);
  std::vector<int> entries;
  std::vector<int> positie(static_cast<std::size_t>(book.GroepLineCount) + 1, -1);
  if (o.UseMainGroups)
    for (int line = 1; line <= book.GroepLineCount; ++line) {
      const int entry = GroepLineEntry(book, line, year);
      if (entry == 0 || book.Groepen[entry].Hoofdgroep == 0) continue;
      hoofd[static_cast<std::size_t>(line)] = entry;
      positie[static_cast<std::size_t>(line)] = static_cast<int>(entries.size());
      entries.push_back(entry);
    }
  // Built once entries is complete, and before the callbacks that read from it.
  const TMaandTotalen maanden(book, year, entries);
  TKolommen kol;
  kol.Jaren = false;
  kol.Count = lastMonth - firstMonth + 1;
  // Months must lie within 1..12, since they index the month names from 0.
  for (int m = firstMonth; m <= lastMonth; ++m) kol.Kop.push_back(KorteMaandNamen[static_cast<std::size_t>(m - 1)]);
  kol.Deelname = [&](int b) { return book.Bronnen[b].ActiveIn(year); };
  kol.Bestaat = [&](int b, int) { return book.Bronnen[b].ActiveIn(year); };
  kol.BronInUit = [&](int b, int k, double& received, double& paid) {
    received = maanden.In(b, firstMonth + k);
    paid = maanden.Out(b, firstMonth + k);
  };
  // The same entry for each month, so a member of a main group is cleared in all columns and gets
  // no row, unlike in the year view.
  kol.Hoofdgroep = [&](int line, int) { return hoofd[static_cast<std::size_t>(line)]; };
  kol.GroepInUit = [&](int line, int k, int, double& in, double& out) {
    const int pos = positie[static_cast<std::size_t>(line)];
    in = maanden.GroepIn(pos, firstMonth + k);
    out = maanden.GroepOut(pos, firstMonth + k);
  };
  kol.SterGroepen = [&](int line) {
    const int entry = GroepLineEntry(book, line, year);
    return entry ? std::vector<int>{entry} : std::vector<int>{};
  };
  // Not used for months, as Gemiddeld is false without Jaren; it merely gives the callback a
  // value.
  kol.Maanden = [](int) { return 0.0; };
  return Run(book, session, o, kol, income, expense, "FillVerdelingMaandOverzicht",
             "Boekhouding Maand inkomsten/uitgaven verdeling");
}

}  // namespace kv
