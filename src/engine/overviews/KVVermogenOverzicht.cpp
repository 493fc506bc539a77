/*
 * Fills three grids of balances per period with one shared set of routines. The two public
 * functions differ only in the TPeriode they build, which supplies the headers, the existence
 * test, the balance lookup and the dates for the residual value. Fill then runs accounts, assets
 * and loans in that order, and the order matters: the assets grid copies the last row of the
 * accounts grid, and the loans grid copies the last row of the assets grid, or of the accounts
 * grid when there are no assets. So the grand total has to stay in the last row, outside the range
 * that is sorted.
 */
#include "engine/overviews/KVVermogenOverzicht.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZBezittingen.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/overviews/KVMaandTotalen.h"
#include "engine/overviews/KVOverzichtGrid.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// The period of one fill: its value columns (years, or the start and the month ends), what a
// source shows in each, and where the two kinds of fill differ.
struct TPeriode {
  bool Maanden = false;
  int Count = 0;                  // value columns; the months add a difference column after them
  std::vector<std::string> Kop;   // header of each value column, then the difference column's
  // Asked once to count the rows and again to fill them, so it must give the same answer both
  // times or the rows no longer fit the grid.
  std::function<bool(int bron)> Bestaat;
  // The balance in euro of the source in value column p; none where the source does not exist.
  std::function<std::optional<double>(int bron, int p)> Saldo;
  // The date on which column p takes the residual value of the possessions.
  std::function<TDateTime(int p)> RestwaardeDatum;
  const char* Routine = "";
  const char* TekstRekeningen = "";
  const char* TekstVermogen = "";
  const char* TekstLeningen = "";

  int Kolommen() const { return Count + (Maanden ? 1 : 0); }  // value and difference columns
};

// Holds references only, so the TPeriode and the locals its functions capture must live until Fill
// returns.
struct TFill {
  const Book& book;
  const Session& session;
  const TVermogenOpties& opties;
  const TPeriode& periode;
};

bool IsRekening(const Book& book, int b) { return book.Bronnen[b].Brontype == 1; }

// Reading the cell first lets several sources add up in one folded row; a cell not yet written has
// to count as 0 here.
void Add(TKVGridModel& g, int col, int row, double x) { g.CellData(col, row) = CellNumber(g, col, row) + x; }

// The difference column of a row of the months: its last month less its start.
void Verschil(TKVGridModel& g, const TPeriode& p, int first, int row) {
  // The years have no difference column, and first + Count would lie one past the last column of
  // their grid.
  if (!p.Maanden) return;
  // March to May with first = 2 gives Count 4: the start in column 2, the month ends in 3 to 5,
  // and column 6 becomes column 5 less column 2.
  g.CellData(first + p.Count, row) = CellNumber(g, first + p.Count - 1, row) - CellNumber(g, first, row);
}

// Cell flags and headers of a grid whose value columns start at `first` (2 with "Nummer").
void Opmaak(TKVGridModel& g, const TPeriode& p, int first) {
  const int rows = g.GetRows();
  const int cols = g.GetColumns();
  g.SetCellFlags(0, rows - 1, 0, 0, cfText);
  // Year headers line up with the amounts below them; the longer month headers stay left.
  g.SetCellFlags(0, 0, 1, cols - 1, p.Maanden ? cfText : cfText | cfRightAlign);
  if (first == 2 && rows > 1) g.SetCellFlags(1, rows - 1, 1, 1, cfText | cfRightAlign);
  if (rows > 1) g.SetCellFlags(1, rows - 1, first, cols - 1, cfCurrency);
  g.CellData(0, 0) = "Naam";
  if (first == 2) g.CellData(1, 0) = "Nummer";
  // Kop needs an entry for every column, so the months must also supply the header of the
  // difference.
  for (int c = 0; c < p.Kolommen(); ++c) g.CellData(first + c, 0) = p.Kop[static_cast<std::size_t>(c)];
}

// A source's balances into a row from column `first`: 0 where it does not exist, or left
// empty with `leegZonder`; added to what the row holds.
void BronWaarden(const TFill& f, TKVGridModel& g, int bron, int row, int first, bool leegZonder) {
  for (int p = 0; p < f.periode.Count; ++p) {
    const std::optional<double> s = f.periode.Saldo(bron, p);
    // Leaving the cell untouched keeps it empty in a folded row until some source does have a
    // balance for that period.
    if (s)
      Add(g, first + p, row, ToValuta(f.session, *s));
    else if (!leegZonder)
      Add(g, first + p, row, 0.0);
  }
}

void Sorteer(TKVGridModel& g, int lastDataRow) {
  // Only rows 1 to lastDataRow may move. Callers pass the last row above their totals; a folded
  // assets or loans grid passes 0, which leaves an empty range.
  g.FirstDataRow = 1;
  g.LastDataRow = lastDataRow;
  g.Sort(false);
}

// The accounts and funds grid.
void FillRekeningen(const TFill& f, TKVGridModel& g) {
  const Book& book = f.book;
  const TPeriode& p = f.periode;
  const TVermogenOpties& o = f.opties;
  int accounts = 0;
  int funds = 0;
  for (int b = 1; b <= book.Bronnen.Count(); ++b) {
    if (!p.Bestaat(b)) continue;
    if (IsRekening(book, b))
      ++accounts;
    else if (IsBelfondsBron(book, b))
      ++funds;
  }
  // A folded row is reserved even when no account or fund exists, so the row positions below hold
  // in that case too.
  if (o.RekTot) accounts = 1;
  if (o.TotBelf) funds = 1;
  // Header and grand total are the 2 extra rows: 3 accounts and 2 funds give 7 rows, or 6 with the
  // funds folded.
  const int rows = accounts + funds + 2;
  SizeOverzichtGrid(g, rows, p.Kolommen() + 2);
  Opmaak(g, p, 2);
  AddRowFlags(g, rows - 1, cfThickTop);

  // The years put the folded accounts in row 1, the months below the single rows.
  const int totRekRow = !o.RekTot ? -1 : p.Maanden ? rows - 2 - (o.TotBelf ? 1 : 0) : 1;
  // With both folds in the months there are 4 rows: accounts in row 1, funds in row 2 and the
  // grand total in row 3.
  const int totBelfRow = o.TotBelf ? rows - 2 : -1;
  // The next row for a single source; row 1 is already taken when the years fold the accounts
  // there.
  int next = o.RekTot && !p.Maanden ? 2 : 1;
  // The folded funds are summed in euro for each value column and converted once at the end.
  std::vector<double> fondsen(static_cast<std::size_t>(p.Count), 0.0);
  for (int b = 1; b <= book.Bronnen.Count(); ++b) {
    const bool rekening = IsRekening(book, b);
    const bool fonds = !rekening && IsBelfondsBron(book, b);
    if (!rekening && !fonds) continue;
    // Folded funds are handled before the Bestaat test, so what counts is whether Saldo gives a
    // balance for the column.
    if (fonds && o.TotBelf) {
      for (int k = 0; k < p.Count; ++k)
        if (const std::optional<double> s = p.Saldo(b, k)) fondsen[static_cast<std::size_t>(k)] += *s;
      continue;
    }
    if (!p.Bestaat(b)) continue;
    if (rekening && o.RekTot) {
      g.CellData(0, totRekRow) = "Totaal rekeningen";
      g.CellData(1, totRekRow) = "";
      BronWaarden(f, g, b, totRekRow, 2, true);
      continue;
    }
    const int row = next++;
    g.CellData(0, row) = book.Bronnen[b].Naam;
    g.CellData(1, row) = FormatIBAN(book.Opties.IBANFormated, book.Bronnen[b].IBANRekeningnummer);
    BronWaarden(f, g, b, row, 2, false);
    Verschil(g, p, 2, row);
  }
  if (o.RekTot && p.Maanden) {
    // The months show the row also without accounts, with zeros.
    g.CellData(0, totRekRow) = "Totaal rekeningen";
    g.CellData(1, totRekRow) = "";
    // Adding 0 leaves a summed cell as it is and turns an untouched one into a zero.
    for (int k = 0; k < p.Count; ++k) Add(g, 2 + k, totRekRow, 0.0);
  }
  // Has to wait until all accounts are added, because it is worked out from the summed cells.
  if (o.RekTot) Verschil(g, p, 2, totRekRow);
  if (o.TotBelf) {
    g.CellData(0, totBelfRow) = "Totaal beleggingsfondsen";
    g.CellData(1, totBelfRow) = "";
    for (int k = 0; k < p.Count; ++k)
      g.CellData(2 + k, totBelfRow) = ToValuta(f.session, fondsen[static_cast<std::size_t>(k)]);
    Verschil(g, p, 2, totBelfRow);
  }
  g.CellData(0, rows - 1) = "Totaal";
  g.CellData(1, rows - 1) = "";
  // The range includes the difference column: the sum of the differences equals the difference of
  // the sums.
  g.ColumnTotals(2, p.Kolommen() + 1, 1, rows - 2, false);
  Sorteer(g, rows - 2);
}

// The row "Totaal" of a grid, value and difference columns from `first`.
std::vector<double> TotaalRij(const TKVGridModel& g, const TPeriode& p, int first) {
  std::vector<double> v(static_cast<std::size_t>(p.Kolommen()), 0.0);
  // Relies on the grand total being the last row, which holds because sorting stops above it.
  const int row = g.GetRows() - 1;
  for (int c = 0; c < p.Kolommen(); ++c) v[static_cast<std::size_t>(c)] = CellNumber(g, first + c, row);
  return v;
}

// The assets grid; returns the number of asset sources.
int FillVermogen(const TFill& f, TKVGridModel& g, const TKVGridModel& rekeningen) {
  const Book& book = f.book;
  const TPeriode& p = f.periode;
  const TVermogenOpties& o = f.opties;
  int count = 0;
  for (int b = 1; b <= book.Bronnen.Count(); ++b)
    if (book.Bronnen[b].Brontype == 0 && p.Bestaat(b)) ++count;
  // The 0 returned here also tells FillLeningen to carry over the total of the accounts instead.
  if (count == 0) {
    EmptyOverzichtGrid(g);
    return 0;
  }
  // The number of single rows. Three assets give rows 1 to 3, their total in 4, the accounts in 5
  // and the grand total in 6. Folded, n is 0, so the total row n + 1 is the same row 1 in which
  // the sources are added up.
  const int n = o.RekTot ? 0 : count;
  const int rows = n + 4 + (o.TotRestwaarde ? 1 : 0);
  SizeOverzichtGrid(g, rows, p.Kolommen() + 1);
  Opmaak(g, p, 1);
  int next = 1;
  for (int b = 1; b <= book.Bronnen.Count(); ++b) {
    if (book.Bronnen[b].Brontype != 0 || !p.Bestaat(b)) continue;
    const int row = o.RekTot ? 1 : next++;
    g.CellData(0, row) = o.RekTot ? std::string("Totaal Vermogensbronnen") : book.Bronnen[b].Naam;
    BronWaarden(f, g, b, row, 1, true);
  }
  // Runs after the loop so that a folded row has all its sources before its difference is taken.
  for (int row = 1; row <= (o.RekTot ? 1 : n); ++row) Verschil(g, p, 1, row);
  const int totVerm = n + 1;
  // When folded, row 1 already is this total and there are no single rows to add.
  if (!o.RekTot) {
    g.CellData(0, totVerm) = "Totaal Vermogensbronnen";
    g.ColumnTotals(1, p.Kolommen(), 1, n, false);
  }
  AddRowFlags(g, totVerm, cfThickTop);
  const int totRek = n + 2;
  g.CellData(0, totRek) = "Totaal Rekeningen";
  // These amounts were converted when the accounts grid was filled, so they are copied as they
  // are. They move from column 2 to column 1 because this grid has no "Nummer" column.
  const std::vector<double> rek = TotaalRij(rekeningen, p, 2);
  for (int c = 0; c < p.Kolommen(); ++c) g.CellData(1 + c, totRek) = rek[static_cast<std::size_t>(c)];
  if (o.TotRestwaarde) {
    const int rest = n + 3;
    g.CellData(0, rest) = "Totaal restwaarde bezittingen";
    // Every value column is calculated for its own date; the difference then follows from the
    // cells.
    for (int k = 0; k < p.Count; ++k)
      g.CellData(1 + k, rest) =
          ToValuta(f.session, CalcBezittingenTotaal(book, f.session, true, p.RestwaardeDatum(k)));
    Verschil(g, p, 1, rest);
  }
  const int last = rows - 1;
  g.CellData(0, last) = "Totaal";
  // The difference column can be added like the others, since each row above it carries its own
  // difference.
  for (int c = 1; c <= p.Kolommen(); ++c) {
    double sum = CellNumber(g, c, totVerm) + CellNumber(g, c, totRek);
    if (o.TotRestwaarde) sum += CellNumber(g, c, n + 3);
    g.CellData(c, last) = sum;
  }
  AddRowFlags(g, last, cfThickTop);
  Sorteer(g, n);
  return count;
}

// The loans grid; returns the number of loans.
int FillLeningen(const TFill& f, TKVGridModel& g, const TKVGridModel& rekeningen, const TKVGridModel& vermogen,
                 int assetCount) {
  const Book& book = f.book;
  const TPeriode& p = f.periode;
  const TVermogenOpties& o = f.opties;
  int count = 0;
  for (int b = 1; b <= book.Bronnen.Count(); ++b)
    if (book.Bronnen[b].Brontype == 2 && p.Bestaat(b)) ++count;
  if (count == 0) {
    EmptyOverzichtGrid(g);
    return 0;
  }
  // Same scheme as in the assets grid: 2 loans take rows 1 and 2, their total row 3, the carried
  // total row 4 and the grand total row 5; folded, the loans total is row 1.
  const int m = o.RekTot ? 0 : count;
  const int rows = m + 4;
  SizeOverzichtGrid(g, rows, p.Kolommen() + 2);
  Opmaak(g, p, 2);
  int next = 1;
  for (int b = 1; b <= book.Bronnen.Count(); ++b) {
    if (book.Bronnen[b].Brontype != 2 || !p.Bestaat(b)) continue;
    const int row = o.RekTot ? 1 : next++;
    if (o.RekTot) {
      g.CellData(0, row) = "Totaal Leningen";
      g.CellData(1, row) = "";
    } else {
      g.CellData(0, row) = book.Bronnen[b].Naam;
      g.CellData(1, row) = FormatIBAN(book.Opties.IBANFormated, book.Bronnen[b].IBANRekeningnummer);
    }
    BronWaarden(f, g, b, row, 2, true);
  }
  for (int row = 1; row <= (o.RekTot ? 1 : m); ++row) Verschil(g, p, 2, row);
  const int totLen = m + 1;
  if (!o.RekTot) {
    g.CellData(0, totLen) = "Totaal Leningen";
    g.CellData(1, totLen) = "";
    // Stops at the last value column; Verschil fills the difference from these totals.
    g.ColumnTotals(2, p.Count + 1, 1, m, false);
    Verschil(g, p, 2, totLen);
  }
  AddRowFlags(g, totLen, cfThickTop);
  const int totRV = m + 2;
  g.CellData(0, totRV) = "Totaal Rekeningen+Vermogen";
  g.CellData(1, totRV) = "";
  // The total of the assets grid already contains the accounts, so only one of the two may be
  // carried over.
  const std::vector<double> rv = assetCount > 0 ? TotaalRij(vermogen, p, 1) : TotaalRij(rekeningen, p, 2);
  for (int c = 0; c < p.Kolommen(); ++c) g.CellData(2 + c, totRV) = rv[static_cast<std::size_t>(c)];
  const int last = m + 3;
  g.CellData(0, last) = "Totaal";
  g.CellData(1, last) = "";
  // Loans are added with the sign of their balance, so only a negative balance lowers the total.
  for (int c = 2; c < 2 + p.Kolommen(); ++c) g.CellData(c, last) = CellNumber(g, c, totRV) + CellNumber(g, c, totLen);
  AddRowFlags(g, last, cfThickTop);
  Sorteer(g, m);
  return count;
}

TVermogenAantallen Fill(const TFill& f, TKVGridModel& accounts, TKVGridModel& assets, TKVGridModel& loans) {
  TVermogenAantallen n;
  const TPeriode& p = f.periode;
  // Each grid has its own try, so an error in one is reported and the next is still filled.
  try {
    FillRekeningen(f, accounts);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverzichtModule, p.Routine, e.what(), "", p.TekstRekeningen);
  }
  try {
    // When this throws, AssetCount stays 0 and the loans grid falls back on the accounts total.
    n.AssetCount = FillVermogen(f, assets, accounts);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverzichtModule, p.Routine, e.what(), "", p.TekstVermogen);
  }
  try {
    n.LoanCount = FillLeningen(f, loans, accounts, assets, n.AssetCount);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverzichtModule, p.Routine, e.what(), "", p.TekstLeningen);
  }
  return n;
}

}  // namespace

TVermogenAantallen FillRekeningenJaarOverzicht(const Book& book, const Session& session, int startYear, int endYear,
                                               TKVGridModel& accounts, TKVGridModel& assets, TKVGridModel& loans,
                                               const TVermogenOpties& opties) {
  TPeriode p;
  // Both ends count: 2020 to 2022 gives 3 columns.
  p.Count = endYear - startYear + 1;
  for (int y = startYear; y <= endYear; ++y) p.Kop.push_back(std::to_string(y));
  // True for the range as a whole; a source can still lack a balance in some of its years, which
  // Saldo reports per column.
  p.Bestaat = [&](int b) { return BronBestaat(book, b, startYear, endYear); };
  p.Saldo = [&](int b, int k) -> std::optional<double> {
    const int y = startYear + k;
    if (!book.Bronnen[b].ActiveIn(y)) return std::nullopt;
    return BronYearSaldo(book, b, y);
  };
  // The first of January after the year of the column, so the column of 2020 uses 1 January 2021.
  p.RestwaardeDatum = [&](int k) { return EncodeDate(startYear + k + 1, 1, 1); };
  p.Routine = "FillRekeningenJaarOverzicht";
  p.TekstRekeningen = "Multijaar Rekeningoverzicht";
  p.TekstVermogen = "Multijaar Vermogenoverzicht";
  p.TekstLeningen = "Multijaar Leningoverzicht";
  return Fill(TFill{book, session, opties, p}, accounts, assets, loans);
}

TVermogenAantallen FillRekeningenMaandOverzicht(const Book& book, const Session& session, int year, int firstMonth,
                                                int lastMonth, TKVGridModel& accounts, TKVGridModel& assets,
                                                TKVGridModel& loans, const TVermogenOpties& opties) {
  // Built once for the whole year and captured by reference in Saldo, so it must stay alive during
  // Fill.
  const TMaandTotalen maanden(book, year);
  const auto& namen = session.Regional.UserFormatSettings.ShortMonthNames;
  auto naam = [&](int month) { return namen[static_cast<std::size_t>(month - 1)]; };
  TPeriode p;
  p.Maanden = true;
  // One column for the start plus one per month end: March to May gives 4, a single month gives 2.
  p.Count = lastMonth - firstMonth + 2;
  p.Kop.push_back("Startaldo " + naam(firstMonth));
  // Stops before the last month, which gets the "Eindsaldo" header instead.
  for (int m = firstMonth; m < lastMonth; ++m) p.Kop.push_back(naam(m));
  p.Kop.push_back("Eindsaldo " + naam(lastMonth));
  // Must come last, because it is made from the first and last headers and belongs to the column
  // after the value columns.
  p.Kop.push_back(p.Kop.back() + " - " + p.Kop.front());
  p.Bestaat = [&](int b) { return book.Bronnen[b].ActiveIn(year); };
  p.Saldo = [&](int b, int k) -> std::optional<double> {
    // Column 0 is the start; with firstMonth 3, column 3 is the end of month 3 + 3 - 1 = 5.
    return k == 0 ? maanden.SaldoBegin(b, firstMonth) : maanden.SaldoEind(b, firstMonth + k - 1);
  };
  p.RestwaardeDatum = [&](int k) {
    // Adding a day to the month's last date gives the first of the next month, also across
    // December, matching the 1 January used for the years.
    return k == 0 ? EncodeDate(year, firstMonth, 1)
                  : EncodeDate(year, firstMonth + k - 1, DaysInAMonth(year, firstMonth + k - 1)) + 1;
  };
  p.Routine = "FillRekeningenMaandOverzicht";
  p.TekstRekeningen = "Boekhouding Maand-rekeningenoverzicht";
  p.TekstVermogen = "Boekhouding Maand-vermogenoverzicht";
  p.TekstLeningen = "Boekhouding Maand-leningoverzicht";
  return Fill(TFill{book, session, opties, p}, accounts, assets, loans);
}

}  // namespace kv
