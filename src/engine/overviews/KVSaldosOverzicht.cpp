/*
 * Fills a grid with balances, per year over a range of years or per month within one year. Both
 * tables list the main groups by name, each with a total row and if wanted its members, followed
 * by the sources that stand outside the main groups. Each fill works in two phases: it first
 * collects and sorts the lines, then counts the rows, sizes the grid and writes the cells. The
 * phases catch their exceptions separately, so the second still runs on whatever the first
 * collected. Column positions, headers and block colours come from helpers that both tables share.
 */
#include "engine/overviews/KVSaldosOverzicht.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepSaldos.h"
#include "engine/core/KZGroepen.h"
#include "engine/core/KZSaldos.h"
#include "engine/overviews/KVMaandTotalen.h"
#include "engine/overviews/KVOverzichtGrid.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// Where the columns are: P period columns, in start-and-end mode framed by a start column
// before them and a total and an end column after them.
struct TIndeling {
  // With P = 12 and se set, the start is column 2, the periods are 3 to 14, the total is 15 and
  // the end is 16, 17 columns in all. Without se the periods are 2 to 13. Start, Totaal and Eind
  // may only be used when se is set: otherwise Start is the first period column and the other two
  // lie beyond the grid.
  int P = 0;
  bool se = false;
  int Kolom(int k) const { return (se ? 3 : 2) + k; }
  int Kolommen() const { return se ? P + 5 : P + 2; }
  int Start() const { return 2; }
  int Totaal() const { return P + 3; }
  int Eind() const { return P + 4; }
};

// Sources of these types get no row of their own; as members of a main group they are still shown.
bool NooitEigen(int type) { return type == 8 || type == 9 || type == 12; }

// The rank that puts the kinds in order; types without a case of their own share the last place.
int SoortRang(int type) {
  switch (type) {
    case 1: return 0;
    case 11: return 1;
    case 0: return 2;
    default: return 3;
  }
}

// Own sources: bank accounts, funds, capital, the rest; within a kind by name.
void SorteerEigen(const Book& book, std::vector<int>& bronnen) {
  // Sources with the same kind and name keep the order of the book, since the sort is stable and
  // the lists are built by ascending index.
  std::stable_sort(bronnen.begin(), bronnen.end(), [&](int a, int b) {
    const int ra = SoortRang(book.Bronnen[a].Brontype);
    const int rb = SoortRang(book.Bronnen[b].Brontype);
    if (ra != rb) return ra < rb;
    return NaamVoor(book.Bronnen[a].Naam, book.Bronnen[b].Naam);
  });
}

// `anders` is the text for the remaining types: the year table passes an empty text, the month
// table a dash.
std::string SoortTekst(int type, const char* anders) {
  switch (type) {
    case 1: return "Bankrekening";
    case 11: return "Beleggingsfonds";
    case 0: return "Vermogen";
    default: return anders;
  }
}

// Sizes the grid and writes its flags and the headers of row 0; row 1 is the caller's.
void Opzet(TKVGridModel& g, const TIndeling& L, int rows, bool maanden) {
  SizeOverzichtGrid(g, rows, L.Kolommen(), 2);
  const int cols = L.Kolommen();
  g.SetCellFlags(0, rows - 1, 0, 1, cfText);
  // In the month table row 1 is centred without the text flag, because its start and end cells
  // hold dates and get cfDate afterwards.
  g.SetCellFlags(0, maanden ? 0 : 1, 2, cols - 1, cfText | cfCentre);
  if (maanden) g.SetCellFlags(1, 1, 2, cols - 1, cfCentre);
  // Without any line under the two header rows the range would run backwards, from 2 to 1.
  if (rows > 2) g.SetCellFlags(2, rows - 1, 2, cols - 1, cfCurrency);
  if (L.se) {
    g.AddCellFlags(0, rows - 1, L.Start(), L.Start(), cfLineRight);
    g.AddCellFlags(0, rows - 1, L.Totaal(), L.Totaal(), cfLineLeft);
  }
  g.CellData(0, 0) = "Hoofdgroep";
  g.CellData(1, 0) = "Bron";
  // The period's title, drawn once over its columns.
  const int first = L.Kolom(0);
  const int last = L.Kolom(L.P - 1);
  // Each period column but the last is flagged as merged and the last one closes the run. Three
  // periods from column 2 give cfMerged on 2 and 3 and cfMergeEnd on 4; a single period gets only
  // the end flag.
  if (last > first) g.AddCellFlags(0, 0, first, last - 1, cfMerged);
  g.AddCellFlags(0, 0, last, last, cfMergeEnd);
}

// The colours of a block's rows: members of odd-numbered blocks in colour 1; the group total
// row in colour 2 between two lines with member rows, else alternating 1 and 2.
void BlokKleuren(TKVGridModel& g, int firstMember, int totalRow, int blok, bool leden, bool maanden) {
  // Blocks are numbered from 1, so the first block is a coloured one. Without member rows
  // firstMember equals totalRow and the loop does nothing.
  const bool oneven = blok % 2 == 1;
  if (oneven)
    for (int r = firstMember; r < totalRow; ++r) AddRowFlags(g, r, cfBackground1);
  if (leden)
    AddRowFlags(g, totalRow, cfBackground2 | cfLineTop | cfThickBottom);
  else if (maanden)
    AddRowFlags(g, totalRow, cfBackground2 | (oneven ? cfBackground1 : 0u));
  else
    AddRowFlags(g, totalRow, oneven ? cfBackground1 : cfBackground2);
}

// A line goes by the name of its first entry, whichever years are shown; an empty line or an
// invalid entry gives an empty name.
std::string LineNaam(const Book& book, int line) {
  const std::vector<int32_t>& row = book.GroepLines[static_cast<std::size_t>(line)];
  return !row.empty() && book.Groepen.Valid(row[0]) ? book.Groepen[row[0]].Naam : std::string();
}

// A group line with every source that is a member in at least one of the years, up to kMaxLeden.
struct THoofdLijn {
  int line = 0;
  std::vector<int> leden;
};

void JaarSaldos(const Book& book, const Session& session, int firstYear, int lastYear, TKVGridModel& g,
                const TSaldosOpties& o) {
  const int N = lastYear - firstYear + 1;
  std::vector<THoofdLijn> lijnen;
  std::vector<int> eigen;
  // Phase 1: the main-group lines with their members, and the own sources.
  try {
    // For each group line its place in `lijnen`, or -1 until a year is found in which it is a main
    // group.
    std::vector<int> positie(static_cast<std::size_t>(book.GroepLineCount) + 1, -1);
    // Marks the sources that are active in at least one year in which no main group holds them.
    std::vector<char> vrij(static_cast<std::size_t>(book.Bronnen.Count()) + 1, 0);
    for (int y = firstYear; y <= lastYear; ++y) {
      // Starts afresh for each year, because membership can differ from year to year.
      std::vector<char> lid(vrij.size(), 0);
      for (int line = 1; line <= book.GroepLineCount; ++line) {
        const int entry = GroepLineEntry(book, line, y);
        if (entry == 0 || book.Groepen[entry].Hoofdgroep == 0) continue;
        int& pos = positie[static_cast<std::size_t>(line)];
        if (pos < 0) {
          pos = static_cast<int>(lijnen.size());
          lijnen.push_back({line, {}});
        }
        std::vector<int>& leden = lijnen[static_cast<std::size_t>(pos)].leden;
        const WGroepen& gr = book.Groepen[entry];
        for (int m = 0; m < std::clamp(gr.AantalLeden, 0, WGroepen::kMaxLeden); ++m) {
          const int bron = gr.Bronnr[static_cast<std::size_t>(m)];
          if (bron >= 1 && bron < static_cast<int>(lid.size())) lid[static_cast<std::size_t>(bron)] = 1;
          // Members are gathered over the years without duplicates, in the order they are first
          // met. `lid` is set before this test, so membership counts even for a source that finds
          // the list full.
          if (std::find(leden.begin(), leden.end(), bron) == leden.end() &&
              static_cast<int>(leden.size()) < WGroepen::kMaxLeden)
            leden.push_back(bron);
        }
      }
      // A source can end up in both parts of the table: active in 2021 and 2022 but a member only
      // in 2021, it gets a member row with 2022 empty and a row of its own with only 2022 filled.
      for (int b = 1; b <= book.Bronnen.Count(); ++b)
        if (book.Bronnen[b].ActiveIn(y) && !lid[static_cast<std::size_t>(b)]) vrij[static_cast<std::size_t>(b)] = 1;
    }
    for (int b = 1; b <= book.Bronnen.Count(); ++b)
      if (vrij[static_cast<std::size_t>(b)] && !NooitEigen(book.Bronnen[b].Brontype)) eigen.push_back(b);
    // Sorting has to wait until all years are done, because `positie` holds places in this list.
    std::stable_sort(lijnen.begin(), lijnen.end(), [&](const THoofdLijn& a, const THoofdLijn& b) {
      return NaamVoor(LineNaam(book, a.line), LineNaam(book, b.line));
    });
    SorteerEigen(book, eigen);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverzichtModule, "FillJaarSaldosOverzicht", e.what(), "",
                "Boekhoudingoverzicht Jaarsaldo's Initialisatie");
  }

  // Phase 2: the grid.
  try {
    TIndeling L{N, o.StartEindSaldos};
    // The count must match the rows written below: two headers, a total per line, the own sources
    // and if wanted the members. Two lines with 3 and 2 members and 4 own sources make 2 + 2 + 4 +
    // 5 = 13.
    int rows = 2 + static_cast<int>(lijnen.size()) + static_cast<int>(eigen.size());
    if (o.GroepBronnen)
      for (const THoofdLijn& l : lijnen) rows += static_cast<int>(l.leden.size());
    Opzet(g, L, rows, false);
    if (L.se) {
      g.CellData(L.Start(), 0) = "StartSaldo";
      g.CellData(L.Kolom(0), 0) = "Netto Jaarsaldo's";
      g.CellData(L.Totaal(), 0) = "Totaal";
      g.CellData(L.Eind(), 0) = "EindSaldo";
      g.CellData(L.Start(), 1) = std::to_string(firstYear);
      g.CellData(L.Totaal(), 1) = std::to_string(firstYear) + "-" + std::to_string(lastYear);
      g.CellData(L.Eind(), 1) = std::to_string(lastYear);
    } else {
      g.CellData(L.Kolom(0), 0) = "Saldo's";
    }
    for (int k = 0; k < N; ++k) g.CellData(L.Kolom(k), 1) = std::to_string(firstYear + k);

    // In start-and-end mode a year shows its net change: a start of 100 and an end of 250 give 150
    // before sign and currency. Otherwise it shows the end balance.
    auto waarde = [&](int b, int y) {
      const double eind = BronYearSaldo(book, b, y);
      const double v = L.se ? eind - book.Bronnen[b].Startsaldo[YearSlot(y)] : eind;
      return ToValuta(session, BronSaldoSign(book, b) * v);
    };
    auto markEmpty = [&](int col, int row) { g.CellFlags(col, row) |= cfEmpty; };

    int row = 2;
    int blok = 0;
    for (const THoofdLijn& l : lijnen) {
      ++blok;
      const std::string naam = LineNaam(book, l.line);
      const int firstMember = row;
      if (o.GroepBronnen)
        for (int b : l.leden) {
          g.CellData(0, row) = naam;
          // A member number that is not in the book still takes its row, with an empty name,
          // because the row count included it.
          g.CellData(1, row) = book.Bronnen.Valid(b) ? book.Bronnen[b].Naam : std::string();
          if (book.Bronnen.Valid(b)) {
            const double sign = BronSaldoSign(book, b);
            for (int k = 0; k < N; ++k) {
              const int y = firstYear + k;
              // An inactive year is passed over without a mark; only an active year outside the
              // group is marked empty.
              if (!book.Bronnen[b].ActiveIn(y)) continue;
              const int entry = GroepLineEntry(book, l.line, y);
              if (entry != 0 && IsBronInGroep(book, b, entry))
                g.CellData(L.Kolom(k), row) = waarde(b, y);
              else
                markEmpty(L.Kolom(k), row);
            }
            if (L.se) {
              // Start and end follow the first and last period cell, so those must have been
              // handled before. A balance from a year in which the source was not in the group
              // would not belong to this block.
              if (g.CellFlags(L.Kolom(0), row) & cfEmpty)
                markEmpty(L.Start(), row);
              else
                g.CellData(L.Start(), row) =
                    ToValuta(session, sign * book.Bronnen[b].Startsaldo[YearSlot(firstYear)]);
              if (g.CellFlags(L.Kolom(N - 1), row) & cfEmpty)
                markEmpty(L.Eind(), row);
              else
                g.CellData(L.Eind(), row) = ToValuta(session, sign * BronYearSaldo(book, b, lastYear));
            }
          }
          ++row;
        }
      g.CellData(0, row) = naam;
      g.CellData(1, row) = "Groeptotaal";
      for (int k = 0; k < N; ++k) {
        const int entry = GroepLineEntry(book, l.line, firstYear + k);
        // A year without an entry for this line counts as 0 and is written as such, unlike the
        // start and end cells, which are marked empty.
        double v = 0;
        if (entry != 0) {
          v = GroepSaldo(book, entry);
          if (L.se) v -= GroepStartSaldo(book, entry);
          // The sign is applied after the subtraction: an end of -900, a start of -500 and sign -1
          // give (-900 + 500) * -1 = 400.
          v *= GroepSaldoSign(book, entry);
        }
        g.CellData(L.Kolom(k), row) = ToValuta(session, v);
      }
      if (L.se) {
        const int eerste = GroepLineEntry(book, l.line, firstYear);
        const int laatste = GroepLineEntry(book, l.line, lastYear);
        if (eerste)
          g.CellData(L.Start(), row) = ToValuta(session, GroepSaldoSign(book, eerste) * GroepStartSaldo(book, eerste));
        else
          markEmpty(L.Start(), row);
        if (laatste)
          g.CellData(L.Eind(), row) = ToValuta(session, GroepSaldoSign(book, laatste) * GroepSaldo(book, laatste));
        else
          markEmpty(L.Eind(), row);
      }
      BlokKleuren(g, firstMember, row, blok, o.GroepBronnen, false);
      ++row;
    }
    for (int b : eigen) {
      const WBronnen& bron = book.Bronnen[b];
      g.CellData(0, row) = SoortTekst(bron.Brontype, "");
      g.CellData(1, row) = bron.Naam;
      for (int k = 0; k < N; ++k) {
        const int y = firstYear + k;
        if (!bron.ActiveIn(y)) continue;
        // Years in which a main group holds the source are left out here, as the amount already
        // stands in that group's block.
        bool inHoofdgroep = false;
        for (const THoofdLijn& l : lijnen) {
          const int entry = GroepLineEntry(book, l.line, y);
          if (entry != 0 && IsBronInGroep(book, b, entry)) inHoofdgroep = true;
        }
        if (!inHoofdgroep) g.CellData(L.Kolom(k), row) = waarde(b, y);
      }
      if (L.se) {
        const double sign = BronSaldoSign(book, b);
        g.CellData(L.Start(), row) = ToValuta(session, sign * bron.Startsaldo[YearSlot(firstYear)]);
        g.CellData(L.Eind(), row) = ToValuta(session, sign * BronYearSaldo(book, b, lastYear));
      }
      ++row;
    }
    // Comes last because it works on the period cells written above; a table of only headers has
    // no row to total.
    if (L.se && rows > 2) g.RowTotals(2, rows - 1, L.Kolom(0), L.Kolom(N - 1), false);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverzichtModule, "FillJaarSaldosOverzicht", e.what(), "",
                "Boekhoudingoverzicht Jaarsaldo's");
  }
}

void MaandSaldos(const Book& book, const Session& session, int year, TKVGridModel& g, int firstMonth, int lastMonth,
                 const TSaldosOpties& o) {
  const int M = lastMonth - firstMonth + 1;
  std::vector<int> hoofd;
  std::vector<int> eigen;
  try {
    // One list is enough here, since a single year is shown.
    std::vector<char> lid(static_cast<std::size_t>(book.Bronnen.Count()) + 1, 0);
    for (int i = 1; i <= book.Groepen.Count(); ++i) {
      const WGroepen& gr = book.Groepen[i];
      // Groups are taken straight from the book by year; the group lines are needed only to follow
      // a group across years.
      if (gr.Boekjaar != year || gr.Hoofdgroep == 0) continue;
      hoofd.push_back(i);
      for (int m = 0; m < std::clamp(gr.AantalLeden, 0, WGroepen::kMaxLeden); ++m) {
        const int bron = gr.Bronnr[static_cast<std::size_t>(m)];
        if (bron >= 1 && bron < static_cast<int>(lid.size())) lid[static_cast<std::size_t>(bron)] = 1;
      }
    }
    std::stable_sort(hoofd.begin(), hoofd.end(),
                     [&](int a, int b) { return NaamVoor(book.Groepen[a].Naam, book.Groepen[b].Naam); });
    for (int b = 1; b <= book.Bronnen.Count(); ++b)
      if (book.Bronnen[b].ActiveIn(year) && !lid[static_cast<std::size_t>(b)] && !NooitEigen(book.Bronnen[b].Brontype))
        eigen.push_back(b);
    SorteerEigen(book, eigen);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverzichtModule, "FillSaldosOverzicht", e.what(), "",
                "Boekhouding Maandsaldo's Initialisatie");
  }

  try {
    // Built once for the whole year and then asked for each source and month.
    const TMaandTotalen maanden(book, year);
    const auto& namen = session.Regional.UserFormatSettings.ShortMonthNames;
    TIndeling L{M, o.StartEindSaldos};
    int rows = 2 + static_cast<int>(hoofd.size()) + static_cast<int>(eigen.size());
    // The same clamp as in the loop that writes the members, so that the count and the rows
    // written agree.
    if (o.GroepBronnen)
      for (int i : hoofd) rows += std::clamp(book.Groepen[i].AantalLeden, 0, WGroepen::kMaxLeden);
    Opzet(g, L, rows, true);
    if (L.se) {
      g.CellData(L.Start(), 0) = "Startsaldo";
      g.CellData(L.Kolom(0), 0) = "Netto Maandsaldo's";
      g.CellData(L.Totaal(), 0) = "Totaal";
      g.CellData(L.Eind(), 0) = "Eindsaldo";
      // Stored as dates, so the grid's date flag decides how they look. For February 2024 the end
      // cell holds the 29th.
      g.CellData(L.Start(), 1) = EncodeDate(year, firstMonth, 1);
      g.CellData(L.Eind(), 1) = EncodeDate(year, lastMonth, DaysInAMonth(year, lastMonth));
      g.AddCellFlags(1, 1, L.Start(), L.Start(), cfDate);
      g.AddCellFlags(1, 1, L.Eind(), L.Eind(), cfDate);
      // The names are indexed from 0: March to May uses entries 2 and 4.
      g.CellData(L.Totaal(), 1) = namen[static_cast<std::size_t>(firstMonth - 1)] + "-" +
                                  namen[static_cast<std::size_t>(lastMonth - 1)];
    } else {
      g.CellData(L.Kolom(0), 0) = "Saldo's";
    }
    for (int k = 0; k < M; ++k) g.CellData(L.Kolom(k), 1) = namen[static_cast<std::size_t>(firstMonth + k - 1)];

    // The values of a source, in the display currency: the columns, then start, total, end.
    auto waarden = [&](int b, std::vector<double>& v) {
      // The vector is reused for each source, so it is cleared first; a source outside the book
      // therefore yields zeros and adds nothing to its group.
      v.assign(static_cast<std::size_t>(L.Kolommen()), 0.0);
      if (!book.Bronnen.Valid(b)) return;
      const double sign = BronSaldoSign(book, b);
      double totaal = 0;
      for (int k = 0; k < M; ++k) {
        const int m = firstMonth + k;
        // Net movement of the month in start-and-end mode, otherwise the balance at the end of the
        // month.
        const double x = L.se ? maanden.In(b, m) - maanden.Out(b, m) : maanden.SaldoEind(b, m);
        v[static_cast<std::size_t>(L.Kolom(k))] = ToValuta(session, sign * x);
        totaal += ToValuta(session, sign * x);
      }
      if (L.se) {
        const double start = ToValuta(session, sign * maanden.SaldoBegin(b, firstMonth));
        v[static_cast<std::size_t>(L.Start())] = start;
        v[static_cast<std::size_t>(L.Totaal())] = totaal;
        // The end is derived from the row itself, so it always adds up: a start of 100 with months
        // of 20 and -5 gives a total of 15 and an end of 115.
        v[static_cast<std::size_t>(L.Eind())] = start + totaal;
      }
    };
    const int firstValue = 2;
    std::vector<double> v;
    int row = 2;
    int blok = 0;
    for (int i : hoofd) {
      ++blok;
      const WGroepen& gr = book.Groepen[i];
      const int firstMember = row;
      std::vector<double> som(static_cast<std::size_t>(L.Kolommen()), 0.0);
      for (int m = 0; m < std::clamp(gr.AantalLeden, 0, WGroepen::kMaxLeden); ++m) {
        const int b = gr.Bronnr[static_cast<std::size_t>(m)];
        waarden(b, v);
        // The sum is gathered before the test on GroepBronnen, since the total row needs the
        // members even when they are not listed. Each member comes in with its own sign, whereas
        // the year table takes the group's balance and applies the group's sign.
        for (int c = firstValue; c < L.Kolommen(); ++c) som[static_cast<std::size_t>(c)] += v[static_cast<std::size_t>(c)];
        if (!o.GroepBronnen) continue;
        g.CellData(0, row) = gr.Naam;
        g.CellData(1, row) = book.Bronnen.Valid(b) ? book.Bronnen[b].Naam : std::string();
        for (int c = firstValue; c < L.Kolommen(); ++c) g.CellData(c, row) = v[static_cast<std::size_t>(c)];
        ++row;
      }
      g.CellData(0, row) = gr.Naam;
      g.CellData(1, row) = "Groeptotaal";
      for (int c = firstValue; c < L.Kolommen(); ++c) g.CellData(c, row) = som[static_cast<std::size_t>(c)];
      BlokKleuren(g, firstMember, row, blok, o.GroepBronnen, true);
      ++row;
    }
    for (int b : eigen) {
      g.CellData(0, row) = SoortTekst(book.Bronnen[b].Brontype, "-");
      g.CellData(1, row) = book.Bronnen[b].Naam;
      waarden(b, v);
      for (int c = firstValue; c < L.Kolommen(); ++c) g.CellData(c, row) = v[static_cast<std::size_t>(c)];
      ++row;
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverzichtModule, "FillSaldosOverzicht", e.what(), "", "Boekhouding Maandsaldo's");
  }
}

}  // namespace

// Both years count: 2021 to 2023 gives three period columns.
void FillJaarSaldosOverzicht(const Book& book, const Session& session, int firstYear, int lastYear, TKVGridModel& grid,
                             const TSaldosOpties& opties) {
  JaarSaldos(book, session, firstYear, lastYear, grid, opties);
}

// The months are numbered from 1 and both count, so 4 to 6 gives three columns. They must lie
// within 1..12, because they index the month names.
void FillSaldosOverzicht(const Book& book, const Session& session, int year, TKVGridModel& grid, int firstMonth,
                         int lastMonth, const TSaldosOpties& opties) {
  MaandSaldos(book, session, year, grid, firstMonth, lastMonth, opties);
}

}  // namespace kv
