/*
 * Fills the yearly interest table of savings accounts and the table of running deposits, and
 * builds the texts, charts, stored settings and prints that go with them. Update runs one of the
 * two fills and then the total rows, which read the cells and month sums the fill left behind.
 * Rate histories come from one shared object: GetRentes loads an account's rates into Verloop, and
 * the next call replaces them, so they must be used or copied before that. The charts take most of
 * their figures from the filled grid, so the matching table must have been filled first.
 */
#include "engine/investments/KVRV.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepSaldos.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVImpFormData.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr const char* kRVModule = "KV_RV";
// Month m stands in column 5 + m, so the months take columns 6 to 17; column 18 holds their total
// or average.
constexpr int kRVSavingsCols = 21;
constexpr int kRVDepositCols = 13;
constexpr uint32_t kRVAmount = cfCurrency | cfRightAlign;
constexpr uint32_t kRVRate = cfFloat | cfFixedDecimals | cfRightAlign;

std::string RVShortDate(const Session& s, TDateTime d) {
  const TFormatSettings& fs = s.Regional.UserFormatSettings;
  return FormatDateTime(fs.ShortDateFormat, d, fs);
}

// A row beyond the end of RowVisible counts as visible, so with an empty vector all rows do.
bool RVRowVisible(const TKVGridModel& g, int row) {
  return row >= static_cast<int>(g.RowVisible.size()) || g.RowVisible[static_cast<std::size_t>(row)];
}

// A cell's text as stored (a name, a header).
std::string RVCellText(const TKVGridModel& g, int col, int row) {
  const TCellValue& v = g.CellData(col, row);
  return v.IsString() ? v.AsString() : g.GetCellText(ctmScreen, row, col);
}

// Blank cells and texts count as 0, which lets the sums run over cells that were not filled.
double RVCellNumber(const TKVGridModel& g, int col, int row) {
  const TCellValue& v = g.CellData(col, row);
  if (v.IsFloat()) return v.AsFloat();
  if (v.IsInteger()) return static_cast<double>(v.AsInteger());
  return 0;
}

}  // namespace

// Amounts are worked out in euros and converted only here, on their way into the cell, when
// ValutaMode is 1. Sums made from cells are thus already converted and must not be converted
// again.
void TRVTabellen::Put(TKVGridModel& g, int col, int row, double v, bool amount) const {
  g.CellData(col, row) = amount ? EuroToValuta(session_, session_.ValutaMode == 1, v) : v;
}

// Rows 0 and 1 are headers, so data row 2 is index 0. Header and total rows give 0: with three
// accounts rows 2 to 4 give an account and row 5 gives 0. Callers use that to skip them.
int TRVTabellen::BronOfRow(int row) const {
  const int i = row - 2;
  if (i < 0 || i >= AantalRijen()) return 0;
  return RijBron[static_cast<std::size_t>(i)];
}

// Takes interest either from one interest account or from a group, in euros. It scans RenteArray
// itself and does not call GetRentes, so the rates a caller has loaded in Verloop stay in place.
double TRVTabellen::GetUitgekeerdeRente(int bron, TDateTime from, TDateTime to) const {
  if (!Opties.RenteGroep) {
    if (Opties.RenteBron <= 0) return 0;
    int shift = DatumCorrectieDagen();
    // A deposit's interest is booked on its own date: no shift after a deposit rate.
    const uint16_t nr = book_.Bronnen.Valid(bron) ? book_.Bronnen[bron].Spaarrekeningnummer : 0;
    if (nr != 0 && shift != 0) {
      const RenteRec* beforeFrom = nullptr;
      const RenteRec* beforeTo = nullptr;
      // Keeps the last record before each end of the period, in the order of the array, and so
      // relies on the records of one number standing in date order.
      for (const RenteRec& r : rentes_.RenteArray) {
        if (r.Nummer != nr) continue;
        if (r.Datum < from) beforeFrom = &r;
        if (r.Datum < to) beforeTo = &r;
      }
      // One deposit rate at either end is enough to drop the shift for the whole period.
      if ((beforeFrom && beforeFrom->Deposito) || (beforeTo && beforeTo->Deposito)) shift = 0;
    }
    // Bookings back to the interest account are subtracted: 50 received and 5 returned gives 45.
    // Both directions use the same shifted period.
    return FromToBron(book_, Opties.RenteBron, bron, ftSum, from + shift, to + shift) -
           FromToBron(book_, bron, Opties.RenteBron, ftSum, from + shift, to + shift);
  }
  if (Opties.RenteGroepNaam.empty()) return 0;
  // The group is looked up for the year of the table, so without a group of that name in that year
  // the result is 0. The date shift does not apply to groups.
  const int groep = FindGroepByName(book_, Opties.RenteGroepNaam, Jaar);
  if (groep <= 0) return 0;
  // The sign is turned so that interest received is positive, as it is for an interest account.
  return -FromBronToGroup(book_, bron, groep, true, from, to);
}

// The totals come last because they read the filled cells and the TabelSoort set by the fill.
// Every value other than 2 gives the savings table.
void TRVTabellen::Update(int tabelSoort, TKVGridModel& g) {
  if (tabelSoort == 2)
    FillDPRG(g);
  else
    FillRenteTabel(g);
  FillTotaalRegels(g);
}

void TRVTabellen::FillRenteTabel(TKVGridModel& g) {
  TabelSoort = 1;
  const int y = Jaar;
  const TDateTime jan1 = EncodeDate(y, 1, 1), dec31 = EncodeDate(y, 12, 31);
  const TDateTime today = std::floor(session_.Today());
  // All three are cleared although only RijBron is filled here, so no start or end dates of the
  // deposit table stay behind.
  RijBron.clear();
  RijStart.clear();
  RijEind.clear();
  for (int b = 1; b <= book_.Bronnen.Count(); ++b)
    if (book_.Bronnen[b].Brontype == 1 && book_.Bronnen[b].ActiveIn(y)) RijBron.push_back(b);
  // Index 0 gathers the deposits and index 1 the other rates. Berekenrente adds each account to
  // them, so they must start at zero for each fill.
  for (auto& m : MaandSaldi) m[0] = m[1] = 0;
  for (auto& m : MaandRentes) m[0] = m[1] = 0;
  const int mode = Opties.Mode;
  // The total rows beyond the first: percentages have three in all, expected interest two and the
  // other modes one.
  ExtraRijen = mode == rvPercentages ? 2 : mode == rvVerwacht ? 1 : 0;
  const int n = AantalRijen();
  // Two header rows, the accounts, one total row and the extra ones. Four accounts with
  // percentages give 9 rows: accounts in 2 to 5 and totals in 6 to 8.
  g.SetGridSize(n + ExtraRijen + 3, kRVSavingsCols, 2, 1);
  g.FirstDataRow = 2;
  g.LastDataRow = 1 + n;
  // Every cell is reset, because the grid may still hold values and flags of another mode or of
  // the deposit table.
  for (int r = 0; r < g.GetRows(); ++r)
    for (int c = 0; c < kRVSavingsCols; ++c) {
      g.CellData(c, r) = TCellValue();
      g.CellFlags(c, r) = r < 2 ? cfText | cfCentre : cfText;
    }
  const uint8_t dec = Opties.Decimals ? 2 : 0;
  for (int c = 0; c < kRVSavingsCols; ++c) {
    // Columns 6 to 18 change with the mode, rates for percentages and amounts otherwise. The type
    // is set on the column and on each cell below the headers.
    uint32_t type = cfText;
    if (c == 1)
      type = cfYesNo | cfCentre;
    else if (c == 5 || c == 20 || (mode == rvPercentages && c >= 6 && c <= 18))
      type = kRVRate;
    else if (c >= 2)
      type = kRVAmount;
    g.SetColumnType(c, type);
    for (int r = 2; r < g.GetRows(); ++r) g.CellFlags(c, r) = type;
  }
  g.SetRealFixX(2);
  g.SetCurFixX(dec);
  g.SetSelectedColumn(1);
  // Headers.
  const std::string sym = ValutaSymbol(session_, session_.ValutaMode == 1);
  const bool current = y == YearOf(today);
  std::string cap6;
  switch (mode) {
    case rvVerwacht: cap6 = "Berekende maandrente (" + sym + ")"; break;
    case rvPercentages: cap6 = "Gemiddelde rente (%)"; break;
    case rvUitgekeerd: cap6 = "Uitgekeerde rente (" + sym + ")"; break;
    default: cap6 = "Gemiddeld saldo (" + sym + ")"; break;
  }
  // Only in these two modes are the months added up further down, so only they get the word in the
  // caption.
  if (Opties.Cumm && (mode == rvVerwacht || mode == rvUitgekeerd)) cap6 += " Cumulatief";
  cap6 += " " + std::to_string(y);
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  g.CellData(0, 1) = "Rekening";
  g.CellData(2, 1) = "Startsaldo";
  g.CellData(3, 1) = "Eindsaldo";
  g.CellData(4, 0) = "Gemiddeld";
  g.CellData(4, 1) = "dagsaldo";
  g.CellData(5, 0) = (current && mode == rvUitgekeerd) ? std::string("Huidige rente") : "Rente eind " + std::to_string(y);
  g.CellData(5, 1) = "Effectief (%)";
  g.CellData(6, 0) = cap6;
  // The caption stands above all twelve months, not in the first one's width.
  g.AddCellFlags(0, 0, 6, 16, cfMerged);
  g.AddCellFlags(0, 0, 17, 17, cfMergeEnd);
  for (int m = 0; m < 12; ++m) g.CellData(6 + m, 1) = fs.ShortMonthNames[static_cast<std::size_t>(m)];
  g.CellData(18, 1) = (mode == rvPercentages || mode == rvGemSaldo) ? "Gemiddelde" : "Totaal";
  g.CellData(19, 0) = "Rente";
  g.CellData(19, 1) = "uitgekeerd";
  g.CellData(20, 0) = "Gerealiseerd";
  g.CellData(20, 1) = "Rendement (%)";
  const int first = 2 + n;
  // The order of these titles must match the rows FillTotaalRegels writes: everything first, then
  // savings accounts, then deposits.
  if (mode == rvVerwacht) {
    g.CellData(0, first) = "Totaal verwacht";
    g.CellData(0, first + 1) = "Totaal uitgekeerd";
  } else if (mode == rvPercentages) {
    g.CellData(0, first) = "Gemiddelde Alle";
    g.CellData(0, first + 1) = "Gemiddelde Spaarrekeningen";
    g.CellData(0, first + 2) = "Gemiddelde Deposito's";
  } else {
    g.CellData(0, first) = "Gemiddelde";
  }
  for (int r = first; r < g.GetRows(); ++r) {
    g.CellFlags(0, r) = cfText | cfBold;
    g.AddCellFlags(r, r, 1, kRVSavingsCols - 1, cfBold);
    // A total row cannot be marked for the chart, so its yes/no cell is emptied.
    g.CellData(1, r) = TCellValue();
    g.CellFlags(1, r) = cfEmpty;
  }
  g.AddCellFlags(first, first, 0, kRVSavingsCols - 1, cfThickTop);

  int row = 2;
  try {
    // The average runs to today in the current year and to 31 December in a past one.
    const TDateTime endDate = std::min(dec31, today);
    for (; row < first; ++row) {
      const int b = BronOfRow(row);
      const WBronnen& src = book_.Bronnen[b];
      const double start = src.Startsaldo[YearSlot(y)];
      g.CellData(0, row) = src.Naam;
      g.CellData(1, row) = std::find(GrafRekeningen.begin(), GrafRekeningen.end(), b) != GrafRekeningen.end();
      Put(g, 2, row, start, true);
      Put(g, 3, row, BronYearSaldo(book_, b, y), true);
      // The average daily balance up to the earlier of the year's end and today; a transaction
      // counts from its own date.
      double avg = start;
      // In a year that has yet to begin there are no days to average, so the start balance stands.
      if (endDate >= jan1) {
        // Each balance is weighed by the days it stood. With 1000 at the start and 500 added on 11
        // January, a year of 365 days gives 10 x 1000 + 355 x 1500 = 542500, an average of
        // 1486.30.
        double bal = start, sum = 0;
        TDateTime last = jan1;
        for (const TWOSNode* t = book_.WOS.FirstOfYear(y); t; t = t->Next()) {
          // The walk through the transactions does not stop at the year's end by itself, hence the
          // test on the book year.
          if (t->Boekjaar != y || (t->VanBron != b && t->NaarBron != b)) continue;
          const TDateTime d = std::floor(t->Datum);
          if (d > endDate) continue;
          // A date not later than the last one handled adds no days but still changes the balance,
          // so the day count cannot go negative.
          if (d > last) {
            sum += (d - last) * bal;
            last = d;
          }
          bal += t->VanBron == b ? -t->Bedrag : t->Bedrag;
        }
        sum += (endDate - last + 1) * bal;
        avg = sum / (endDate - jan1 + 1);
      }
      Put(g, 4, row, avg, true);
      const uint16_t nr = src.Spaarrekeningnummer;
      if (mode == rvUitgekeerd) {
        for (int m = 1; m <= 12; ++m)
          Put(g, 5 + m, row,
              GetUitgekeerdeRente(b, EncodeDate(y, m, 1), EncodeDate(y, m, DaysInAMonth(y, m))), true);
        double rate = 0;
        if (rentes_.GetRentes(nr) && rentes_.VerloopCount() > 0) {
          // A past year shows the rate in force on the following 1 January, so a rate that starts
          // on that very day already counts.
          const TDateTime ref = current ? today : EncodeDate(y + 1, 1, 1);
          const RenteRec* inForce = &rentes_.Verloop[0];
          for (int i = 1; i <= rentes_.VerloopCount(); ++i)
            if (rentes_.Verloop[static_cast<std::size_t>(i)].Datum <= ref) inForce = &rentes_.Verloop[static_cast<std::size_t>(i)];
          rate = inForce->RenteEff;
          if (inForce->Deposito) g.AddCellFlags(row, row, 1, kRVSavingsCols - 1, cfBackground1);
        }
        g.CellData(5, row) = rate;
      } else if (rentes_.GetRentes(nr)) {
        // Relies on the rates that GetRentes has just loaded for this account; another GetRentes
        // call in between would replace them.
        Berekenrente(b, row, start, g);
      } else {
        for (int c = 6; c <= 18; ++c) g.CellData(c, row) = 0.0;
      }
      // Column 18.
      if (mode == rvPercentages) {
        double s = 0;
        for (int c = 6; c <= 17; ++c) s += RVCellNumber(g, c, row);
        // A plain average over twelve months, in which a month without a rate counts as 0.
        g.CellData(18, row) = s / 12;
      } else if (mode == rvGemSaldo) {
        g.CellData(18, row) = g.CellData(4, row);
      } else if (Opties.Cumm) {
        double s = 0;
        // Each month is replaced by the sum so far: 10, 20, 5 becomes 10, 30, 35. The total then
        // equals December.
        for (int c = 6; c <= 17; ++c) {
          s += RVCellNumber(g, c, row);
          g.CellData(c, row) = s;
        }
        g.CellData(18, row) = s;
      } else {
        double s = 0;
        for (int c = 6; c <= 17; ++c) s += RVCellNumber(g, c, row);
        g.CellData(18, row) = s;
      }
      // Fetched anew in euros rather than read from the cells, so the return below divides euros
      // by euros in every mode and currency.
      const double paid = GetUitgekeerdeRente(b, jan1, dec31);
      Put(g, 19, row, paid, true);
      const double avgEuro = avg;
      double ret = 0;
      if (avgEuro > 0) {
        ret = 100 * paid / avgEuro;
        // Scales the part of the year gone by to a full one: 10 on an average of 1000 is 1%, and
        // after 73 days that becomes 5%.
        if (current) ret = ret * 365 / (today - jan1 + 1);
      }
      g.CellData(20, row) = ret;
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kRVModule, "FillRenteTabel", e.what(), "", "Rente tabel");
  }
}

// Fills the month cells and the rate of one account from the loaded rates; with percentages it
// also adds to the month sums for the totals. A yearly paid deposit gets its interest in the month
// it falls due, while everything else is summed day by day.
void TRVTabellen::Berekenrente(int bron, int row, double startSaldo, TKVGridModel& g) {
  const int y = Jaar;
  const TDateTime jan1 = EncodeDate(y, 1, 1), dec31 = EncodeDate(y, 12, 31);
  const TDateTime today = std::floor(session_.Today());
  const int mode = Opties.Mode;
  std::vector<RenteRec>& v = rentes_.Verloop;
  // Entry 0 stands for no rate yet. It is emptied so that rate(0) can be read while p is still 0.
  v[0] = RenteRec{};
  const int n = rentes_.VerloopCount();
  auto rate = [&v](int i) -> RenteRec& { return v[static_cast<std::size_t>(i)]; };
  // p is the rate in force. It starts at the last rate begun by 1 January. For expected interest,
  // a first rate that is a later deposit is also chosen, so the deposit route below can take it.
  int p = 0;
  if (n > 0 && jan1 >= rate(1).Datum)
    p = 1;
  else if (n > 0 && mode == rvVerwacht && rate(1).Deposito)
    p = 1;
  while (p + 1 <= n && rate(p + 1).Datum <= jan1) ++p;
  try {
    if (!Opties.PerMaand && p >= 1 && rate(p).Deposito && rate(p).AantUitk == 1 && mode == rvVerwacht) {
      // A yearly paid deposit: each term's interest in the month it falls due.
      for (int c = 6; c <= 17; ++c) g.CellData(c, row) = 0.0;
      // Remembers the last term handled, which decides the rate and the shading shown for the row.
      int last = p;
      for (int q = p; q <= n && rate(q).Datum < dec31; ++q) {
        const RenteRec& r = rate(q);
        const TDateTime end = AddDepositoPeriod(r);
        // The balance a week after the start is used, so money booked into the deposit shortly
        // after its first day counts.
        const double balance = BronSaldoOnDate(book_, bron, r.Datum + 7, false);
        if (r.DepMaanden) {
          // A term in months pays once, at its end: 10000 at 3% for 6 months gives 150 in the
          // month the term ends.
          if (end >= jan1 && YearOf(end) == y)
            Put(g, 5 + MonthOf(end), row, Round2Decimals(balance * r.RenteEff / 100 * r.DepPeriode / 12), true);
        } else if (end >= jan1 && r.Datum < jan1 && YearOf(r.Datum) + r.DepPeriode >= y) {
          // A term in years pays a full year's interest in the month it started. One begun in May
          // 2022 for three years shows it in May of 2023, 2024 and 2025, and nothing in 2022.
          Put(g, 5 + MonthOf(r.Datum), row, Round2Decimals(balance * r.RenteEff / 100), true);
        }
        last = q;
      }
      p = last;
    } else {
      // `a` gathers interest, `s` balances and `qsum` the daily rates. They run on across calls of
      // renteDagen until a month is closed.
      double balance = startSaldo, a = 0, s = 0, qsum = 0;
      // The days summed in s: an average balance divides by the days it was summed over, also
      // in a month whose rate started halfway.
      int sdays = 0;
      // The balance summed over the days a rate applies only: the average rates weigh those days
      // (a month whose first rate starts halfway counts from that day, days without a rate not).
      double sr = 0;
      // The month being summed. It is closed when the first day of the next one comes by, not on
      // its own last day.
      int mc = 1;
      // Percent and days of the year in one number: 1000 at 3.65% gives 1000 x 3.65 / 36500 = 0.10
      // a day.
      const double divisor = IsLeapYear(y) ? 36600 : 36500;
      // Handles the days from startDate up to but not including endDate, all with the same
      // balance. An empty or reversed period does nothing, so callers need not test for it.
      auto renteDagen = [&](TDateTime endDate, TDateTime startDate) {
        try {
          for (TDateTime d = startDate; d < endDate; d += 1) {
            while (p + 1 <= n && d >= rate(p + 1).Datum) ++p;
            const int kind = rate(p).Deposito ? 0 : 1;
            // The past month is written before the new day is added. 1 January has no month before
            // it, and December is closed after the last call, because 1 January of the next year
            // is not reached.
            if (DayOf(d) == 1 && d != jan1) {
              const int m = mc;
              int days = DaysInAMonth(y, m);
              // In the month the first rate starts, the average counts from that day: a start on
              // 11 March leaves 31 - 11 + 1 = 21 days.
              if (p == 1 && MonthOf(rate(1).Datum) == m && YearOf(rate(1).Datum) == y)
                days = DaysInAMonth(y, m) - DayOf(rate(1).Datum) + 1;
              const int col = mc + 5;
              if (mode == rvGemSaldo) {
                Put(g, col, row, sdays ? s / sdays : 0.0, true);
                a = 0;
                s = 0;
                sdays = 0;
              } else if (n == 0 || p == 0) {
                g.CellData(col, row) = 0.0;
                if (mode == rvPercentages && n > 0) g.AddCellFlags(row, row, col, col, cfEmpty);
              } else if (mode == rvVerwacht) {
                // Zero payments a year would divide by zero below, so it is read as one. The
                // change is made in the loaded rate itself.
                if (rate(p).AantUitk == 0) rate(p).AantUitk = 1;
                // Months between payments: four a year gives 3, so months 3, 6, 9 and 12 pay. More
                // than twelve a year still gives 1.
                const int every = std::max(1, 12 / static_cast<int>(rate(p).AantUitk));
                if (Opties.PerMaand || mc % every == 0) {
                  Put(g, col, row, Round2Decimals(a), true);
                  a = 0;
                  s = 0;
                  sdays = 0;
                } else {
                  // Nothing is paid this month and the sum is kept. At 10 a month and four
                  // payments a year, January and February show 0 and March shows 30.
                  g.CellData(col, row) = 0.0;
                }
              } else {
                g.CellData(col, row) = qsum / days;
                // Divided by all days of the month, unlike the rate in the cell. FillTotaalRegels
                // relies on this when it multiplies by the days again.
                MaandSaldi[m][kind] += sr / DaysInAMonth(y, m);
                MaandRentes[m][kind] += a;
                a = 0;
                s = 0;
                sr = 0;
                sdays = 0;
                qsum = 0;
              }
              ++mc;
            }
            double dayInterest = 0;
            if (n > 0 && p > 0) {
              // Days before today use the nominal rate; today and later days use the effective
              // one.
              const double r = d < today ? rate(p).RenteNom : rate(p).RenteEff;
              dayInterest = balance * r / divisor;
              qsum += r;
              sr += balance;
            }
            s += balance;
            ++sdays;
            a += dayInterest;
          }
        } catch (const std::exception& e) {
          ReportError(ekProcedure, kRVModule, "Berekenrente-RenteDagen", e.what());
          // Passed on so that the outer handler ends this account instead of continuing with
          // half-summed days.
          throw;
        }
      };
      TDateTime lastDay = jan1;
      for (const TWOSNode* t = book_.WOS.FirstOfYear(y); t; t = t->Next()) {
        const TDateTime d = std::floor(t->Datum);
        // Earlier dates add nothing, while the first date after the year ends the loop, which
        // relies on transactions in date order.
        if (d < jan1) continue;
        if (d > dec31) break;
        if (t->VanBron != bron && t->NaarBron != bron) continue;
        // The day of the transaction itself still earns on the old balance: 500 added on 10
        // January counts from the 11th. The average daily balance in FillRenteTabel counts it from
        // the 10th.
        renteDagen(d + 1, lastDay);
        balance += t->VanBron == bron ? -t->Bedrag : t->Bedrag;
        // A second transaction on the same day finds an empty period here and only changes the
        // balance.
        lastDay = std::max(lastDay, d + 1);
      }
      renteDagen(dec31 + 1, lastDay);
      const int kind = rate(p).Deposito ? 0 : 1;
      if (mode == rvVerwacht) {
        // December takes all interest not yet shown, whatever the payment months are.
        Put(g, 17, row, Round2Decimals(a), true);
      } else if (mode == rvPercentages) {
        int days = 31;
        // The same count as for the other months, 31 - day + 1: a first rate on 11 December leaves
        // 21 days.
        if (p == 1 && MonthOf(rate(1).Datum) == 12 && YearOf(rate(1).Datum) == y) days = 32 - DayOf(rate(1).Datum);
        g.CellData(17, row) = qsum / days;
        if (n > 0) {
          MaandSaldi[12][kind] += sr / 31;
          MaandRentes[12][kind] += a;
        }
      } else {
        Put(g, 17, row, sdays ? s / sdays : 0.0, true);
      }
    }
    // The rate reached at the end of the year, or the emptied entry 0 when none has begun.
    g.CellData(5, row) = static_cast<double>(rate(p).RenteEff);
    if (rate(p).Deposito) g.AddCellFlags(row, row, 1, kRVSavingsCols - 1, cfBackground1);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kRVModule, "Berekenrente", e.what());
  }
}

// Lists the deposits that run today, whatever the year of the table; the year only matters for the
// expected and the paid interest.
void TRVTabellen::FillDPRG(TKVGridModel& g) {
  TabelSoort = 2;
  const TDateTime today = std::floor(session_.Today());
  const int y = Jaar;
  const TDateTime jan1 = EncodeDate(y, 1, 1), dec31 = EncodeDate(y, 12, 31);
  RijBron.clear();
  RijStart.clear();
  RijEind.clear();
  // Copies are kept because GetRentes replaces Verloop for the next account. Entry i belongs to
  // the same row as entry i of RijBron, RijStart and RijEind.
  std::vector<RenteRec> rates;
  for (int b = 1; b <= book_.Bronnen.Count(); ++b) {
    const uint16_t nr = book_.Bronnen[b].Spaarrekeningnummer;
    if (nr == 0 || !rentes_.GetRentes(nr)) continue;
    for (int i = 1; i <= rentes_.VerloopCount(); ++i) {
      const RenteRec& r = rentes_.Verloop[static_cast<std::size_t>(i)];
      // The end date itself no longer belongs to the term, so a deposit that ends today is left
      // out.
      if (r.Deposito && r.Datum <= today && today < AddDepositoPeriod(r)) {
        RijBron.push_back(b);
        rates.push_back(r);
        RijStart.push_back(r.Datum);
        RijEind.push_back(AddDepositoPeriod(r));
        // One row per account: the first term that covers today is taken.
        break;
      }
    }
  }
  const int n = AantalRijen();
  ExtraRijen = 0;
  g.SetGridSize(n + 3, kRVDepositCols, 2, 1);
  g.FirstDataRow = 2;
  g.LastDataRow = 1 + n;
  for (int r = 0; r < g.GetRows(); ++r)
    for (int c = 0; c < kRVDepositCols; ++c) {
      g.CellData(c, r) = TCellValue();
      g.CellFlags(c, r) = r < 2 ? cfText | cfCentre : cfText;
    }
  for (int c = 0; c < kRVDepositCols; ++c) {
    // Amount is the default, and the tests below name the exceptions.
    uint32_t type = kRVAmount;
    if (c == 0) type = cfText;
    if (c == 1) type = cfYesNo | cfCentre;
    if (c == 2 || c == 3) type = cfDate | cfCentre;
    if (c == 6 || c == 7) type = kRVRate;
    if (c == 8) type = cfYesNo | cfCentre;
    g.SetColumnType(c, type);
    for (int r = 2; r < g.GetRows(); ++r) g.CellFlags(c, r) = type;
  }
  g.SetRealFixX(2);
  g.SetCurFixX(Opties.Decimals ? 2 : 0);
  g.SetSelectedColumn(1);
  const char* const heads[kRVDepositCols][2] = {
      {"", "Deposito"}, {"", ""}, {"Startdatum", ""}, {"Einddatum", ""}, {"Start", "Saldo"},
      {"Huidig", "Saldo"}, {"Looptijd", "Jaren"}, {"Rente", "effectief"}, {"Rente einde", "looptijd"},
      {"Saldo op", ""}, {"Eindsaldo", ""}, {"Verwacht in", ""}, {"Uitgekeerd in", ""}};
  for (int c = 0; c < kRVDepositCols; ++c) {
    g.CellData(c, 0) = heads[c][0];
    g.CellData(c, 1) = heads[c][1];
  }
  g.CellData(9, 1) = RVShortDate(session_, DepositoDatum);
  g.CellData(11, 1) = std::to_string(y);
  g.CellData(12, 1) = std::to_string(y);
  const int last = 2 + n;
  g.CellData(0, last) = "Totaal/gemiddelde";
  g.CellFlags(0, last) = cfText | cfBold;
  // The mark, the dates and the yes/no column have no total, so their cells are emptied.
  g.CellFlags(1, last) = cfEmpty;
  g.CellFlags(8, last) = cfEmpty;
  g.CellFlags(2, last) = cfEmpty;
  g.CellFlags(3, last) = cfEmpty;
  g.AddCellFlags(last, last, 0, kRVDepositCols - 1, cfThickTop | cfBold);
  try {
    for (int i = 0; i < n; ++i) {
      const int row = 2 + i;
      const int b = RijBron[static_cast<std::size_t>(i)];
      const RenteRec& r = rates[static_cast<std::size_t>(i)];
      const TDateTime start = r.Datum, end = AddDepositoPeriod(r);
      g.CellData(0, row) = book_.Bronnen[b].Naam;
      g.CellData(1, row) = std::find(GrafDepositos.begin(), GrafDepositos.end(), b) != GrafDepositos.end();
      g.CellData(2, row) = start;
      g.CellData(3, row) = end;
      // Taken one day after the start, so a transfer booked on the first day is in the balance.
      const double startBal = BronSaldoOnDate(book_, b, start + 1, true);
      const double current = BronSaldoOnDate(book_, b, today, true);
      // The term in years, also for months: 18 months gives 1.5.
      const double years = r.DepMaanden ? r.DepPeriode / 12.0 : static_cast<double>(r.DepPeriode);
      const double i100 = r.RenteEff / 100.0;
      g.CellData(4, row) = startBal;
      g.CellData(5, row) = current;
      g.CellData(6, row) = years;
      g.CellData(7, row) = static_cast<double>(r.RenteEff);
      g.CellData(8, row) = r.RenteVrijEinde;
      // Without interest kept until the end, the balance stays the same for the whole term, so
      // both begin at the start balance.
      double endBal = startBal, atDate = startBal;
      if (r.RenteVrijEinde) {
        if (r.DepMaanden) {
          double v = startBal;
          // For terms in months the whole years compound and the rest earns simple interest. 1000
          // at 4% over 18 months becomes 1040 and then 1040 + 1040 x 0.04 x 0.5 = 1060.80.
          const int whole = static_cast<int>(std::floor(years));
          for (int k = 0; k < whole; ++k) v *= 1 + i100;
          endBal = v + v * i100 * (years - whole);
        } else {
          endBal = std::pow(1 + i100, years) * startBal;
        }
        // A straight line from start to end balance: halfway from 1000 to 1100 it gives 1050.
        // After the end date the deposit counts as 0.
        atDate = DepositoDatum > end ? 0 : startBal + (endBal - startBal) * (DepositoDatum - start) / (end - start);
      } else {
        atDate = DepositoDatum > end ? 0 : startBal;
      }
      g.CellData(9, row) = atDate;
      g.CellData(10, row) = endBal;
      double expected = i100 * current;
      // Takes off the part of the year before the start: 73 days after 1 January leaves 1 - 73 /
      // 365 = 0.8 of a year's interest. The next line does the same for the days after the end.
      if (start > jan1) expected = (1 - (start - jan1) / 365) * expected;
      if (dec31 > end) expected = (1 - (dec31 - end) / 365) * expected;
      g.CellData(11, row) = expected;
      g.CellData(12, row) = GetUitgekeerdeRente(b, jan1, dec31);
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kRVModule, "FillDPRG", e.what(), "", "Deposito tabel");
  }
}

// Reads the cells of the data rows and leaves hidden rows out of the column sums, so it has to run
// again when rows are shown or hidden.
void TRVTabellen::FillTotaalRegels(TKVGridModel& g) {
  const int n = AantalRijen();
  const int first = 2 + n;
  // A grid without room for a total row, such as one not filled yet, is left alone.
  if (g.GetRows() <= first) return;
  auto sumCol = [&](int col, bool average) {
    double s = 0;
    int count = 0;
    for (int r = 2; r < first; ++r)
      if (RVRowVisible(g, r)) {
        s += RVCellNumber(g, col, r);
        ++count;
      }
    // With no visible rows the average is 0 instead of a division by zero.
    return average ? (count ? s / count : 0.0) : s;
  };
  if (TabelSoort == 2) {
    for (int c : {4, 5, 9, 10, 11, 12}) g.CellData(c, first) = sumCol(c, false);
    // Term and rate are averaged per deposit, without weighing by balance.
    for (int c : {6, 7}) g.CellData(c, first) = sumCol(c, true);
    return;
  }
  const int y = Jaar;
  const int mode = Opties.Mode;
  // Adding up percentages has no meaning, so that mode fills its total rows from the month sums
  // further down.
  if (mode != rvPercentages)
    for (int c = 2; c <= 19; ++c) g.CellData(c, first) = sumCol(c, false);
  if (mode == rvVerwacht && g.GetRows() > first + 1) {
    const int last = first + 1;
    double cum = 0;
    for (int m = 1; m <= 12; ++m) {
      double s = 0;
      for (int r = 2; r < first; ++r)
        if (RVRowVisible(g, r)) {
          // The account is found by the name in the row, and a name that is not found adds
          // nothing.
          const int b = FindBronByName(book_, RVCellText(g, 0, r));
          if (b > 0) s += GetUitgekeerdeRente(b, EncodeDate(y, m, 1), EncodeDate(y, m, DaysInAMonth(y, m)));
        }
      // GetUitgekeerdeRente gives euros, so the sum is converted once before it goes into the cell
      // next to converted amounts.
      s = EuroToValuta(session_, session_.ValutaMode == 1, s);
      cum += s;
      g.CellData(5 + m, last) = Opties.Cumm ? cum : s;
    }
    // The year's total is the same with and without cumulative months.
    g.CellData(18, last) = cum;
  }
  if (mode == rvPercentages && g.GetRows() > first + 2) {
    auto fill = [&](int row, bool k0, bool k1) {
      // A month's balances are averaged over all its days, the days without a rate counting 0,
      // so interest over balance-days gives the rate of the days it applied; the year weighs
      // every month by its days.
      double sumR = 0, sumS = 0;
      for (int m = 1; m <= 12; ++m) {
        const double ms = (k0 ? MaandSaldi[m][0] : 0) + (k1 ? MaandSaldi[m][1] : 0);
        const double mr = (k0 ? MaandRentes[m][0] : 0) + (k1 ? MaandRentes[m][1] : 0);
        sumR += mr;
        sumS += ms * DaysInAMonth(y, m);
        // An average balance of 1000 with 3 interest in a month of 30 days gives 3 / 1000 x 100 x
        // 365 / 30 = 3.65% a year.
        g.CellData(5 + m, row) = ms > 0 ? mr / ms * 100 * DaysInAYear(y) / DaysInAMonth(y, m) : 0.0;
      }
      g.CellData(18, row) = sumS > 0 ? sumR / sumS * 100 * DaysInAYear(y) : 0.0;
    };
    // The flags choose index 0, the deposits, and index 1, the other rates; the three rows match
    // the titles set by FillRenteTabel.
    fill(first + 2, true, false);
    fill(first + 1, false, true);
    fill(first, true, true);
  }
  const double c4 = RVCellNumber(g, 4, first);
  if (mode != rvPercentages) {
    // Worked out from the totals, so large accounts weigh more. 10 on 1000 and 270 on 9000 give
    // 280 / 10000 = 2.8%, not the 2% of a plain average. The next line replaces the meaningless
    // sum of rates in column 5 the same way.
    g.CellData(20, first) = c4 != 0 ? 100 * RVCellNumber(g, 19, first) / c4 : 0.0;
    g.CellData(5, first) = c4 != 0 ? 100 * RVCellNumber(g, 18, first) / c4 : 0.0;
  }
}

// Joins the parts that are known, so an account without rates, number or remarks gives an empty
// text. It loads the account's rates into `rentes`, replacing those that were there.
std::string RVDetailsText(const Book& book, const Session& session, TRenteHistories& rentes, int bron, int jaar) {
  if (!book.Bronnen.Valid(bron)) return "";
  const WBronnen& b = book.Bronnen[bron];
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  std::string text;
  const uint16_t nr = b.Spaarrekeningnummer;
  if (nr != 0 && rentes.GetRentes(nr)) {
    // As in the table of a past year, a rate that starts on the following 1 January already
    // counts. Unlike the table, the current year uses this date too.
    const TDateTime ref = EncodeDate(jaar + 1, 1, 1);
    const RenteRec* inForce = nullptr;
    for (int i = 1; i <= rentes.VerloopCount(); ++i)
      if (rentes.Verloop[static_cast<std::size_t>(i)].Datum <= ref) inForce = &rentes.Verloop[static_cast<std::size_t>(i)];
    if (inForce && inForce->Deposito)
      text += "Deposito " + FloatToTextDec(2, inForce->RenteEff, fs) + "% " + std::to_string(inForce->DepPeriode) +
              (inForce->DepMaanden ? " maanden vast tot " : " jaar vast tot ") +
              FormatDateTime(fs.ShortDateFormat, AddDepositoPeriod(*inForce), fs) + "; ";
  }
  // The IBAN goes before the old number, and number 0 means there is none.
  const std::string account = !b.IBANRekeningnummer.empty() ? b.IBANRekeningnummer
                              : b.Rekeningnummer != 0       ? std::to_string(b.Rekeningnummer)
                                                            : std::string();
  if (!account.empty()) text += "Rekeningnummer: " + FormatIBAN(true, account) + "; ";
  if (nr != 0) {
    if (!rentes.RVNaam.empty()) text += "Renteverloop: " + rentes.RVNaam + "; ";
    if (!rentes.RVOpmerking.empty()) text += "Opmerking: " + rentes.RVOpmerking;
  }
  return text;
}

// Tries the stored name, then two fixed names, then any active account with RENTE in its name. The
// first two steps do not look at the year. The result is 0 when nothing fits.
int RVDefaultRenteBron(const Book& book, int jaar, const std::string& storedName) {
  if (!storedName.empty()) {
    const int b = FindBronByName(book, storedName);
    if (b > 0) return b;
  }
  for (const char* name : {"Credit Rente", "Rente"}) {
    const int b = FindBronByName(book, name);
    if (b > 0) return b;
  }
  int found = 0;
  // Runs to the end of the list, so the last account that fits is chosen.
  for (int b = 1; b <= book.Bronnen.Count(); ++b)
    if (book.Bronnen[b].ActiveIn(jaar) && AnsiUpperCase(book.Bronnen[b].Naam).find("RENTE") != std::string::npos)
      found = b;
  return found;
}

// Considers only groups of the given book year and gives the last one that fits, or an empty text.
std::string RVDefaultRenteGroep(const Book& book, int jaar) {
  std::string found;
  for (int g = 1; g <= book.Groepen.Count(); ++g)
    if (book.Groepen[g].Boekjaar == jaar && AnsiUpperCase(book.Groepen[g].Naam).find("RENTE") != std::string::npos)
      found = book.Groepen[g].Naam;
  return found;
}

// Walks the rows as shown and translates each to its data row, so the selection follows the
// sorting on screen. Total rows have no account and drop out.
std::vector<int> RVGrafSelectie(const TKVGridModel& g, const TRVTabellen& t) {
  std::vector<int> out;
  for (int shown = 2; shown < g.GetRows() && out.size() < 99; ++shown) {
    const int row = g.GetDataRow(shown);
    const int b = t.BronOfRow(row);
    if (b > 0 && g.IsRowMarked(row)) out.push_back(b);
  }
  return out;
}

// Draws one line per marked account from the month cells, in whatever mode and currency the table
// was filled. The month names come from the second header row.
TRVChart RVRenteChart(const TKVGridModel& g, const TRVTabellen& t, const std::string& caption) {
  TRVChart c;
  c.Header1 = caption;
  c.XTitle = "Maand";
  c.YTitle = t.Opties.Mode == rvPercentages ? "Gemiddelde rente in maand (%)"
             : t.Opties.Mode == rvGemSaldo  ? "Saldo (#valuta#)"
                                            : "Rente (#valuta#)";
  c.Layout = "Rentes.gof";
  for (int m = 0; m < 12; ++m) c.Labels.push_back(RVCellText(g, 6 + m, 1));
  for (int shown = 2; shown < g.GetRows() && c.SerieNames.size() < kRVMaxGraf; ++shown) {
    const int row = g.GetDataRow(shown);
    if (t.BronOfRow(row) == 0 || !g.IsRowMarked(row)) continue;
    c.SerieNames.push_back(RVCellText(g, 0, row));
    std::vector<std::pair<double, double>> pts;
    for (int m = 0; m < 12; ++m) pts.emplace_back(m + 1, RVCellNumber(g, 6 + m, row));
    c.Points.push_back(std::move(pts));
  }
  return c;
}

// Takes its figures from the deposit table, in which balances stand in columns 4, 5 and 10. All
// deposits are drawn; the marks play no part.
TRVChart RVDepositoChart(const TKVGridModel& g, const TRVTabellen& t, TDateTime today, bool cumulative) {
  TRVChart c;
  c.Header1 = "Deposito's";
  c.XTitle = "Datum";
  c.YTitle = cumulative ? "Cumulatief saldo (#valuta#)" : "Saldo (#valuta#)";
  c.Layout = "deposito.gof";
  const int n = t.AantalRijen();
  struct TDep {
    double start, end, startBal, current, endBal;
    std::string name;
  };
  std::vector<TDep> deps;
  for (int k = 0; k < n; ++k) {
    const int row = 2 + k;
    deps.push_back(TDep{RVCellNumber(g, 2, row), RVCellNumber(g, 3, row), RVCellNumber(g, 4, row),
                        RVCellNumber(g, 5, row), RVCellNumber(g, 10, row), RVCellText(g, 0, row)});
  }
  auto value = [&deps](int k, double x) {
    const TDep& d = deps[static_cast<std::size_t>(k)];
    // Outside its term a deposit counts as 0; a term without length is caught as well, since it
    // would divide by zero.
    if (x < d.start || x > d.end || d.end == d.start) return 0.0;
    return d.startBal + (d.endBal - d.startBal) * (x - d.start) / (d.end - d.start);
  };
  // Series n - k + 1 belongs to row k: the last row's series comes first.
  for (int s = 0; s < n; ++s) {
    // When cumulative, series k adds rows 0 to k. The first series is therefore the full sum and
    // each later one leaves out a deposit. Otherwise the inner loops start at k and take that row
    // alone.
    const int k = n - 1 - s;
    c.SerieNames.push_back(deps[static_cast<std::size_t>(k)].name);
    std::vector<std::pair<double, double>> pts;
    double y0 = 0;
    for (int j = cumulative ? 0 : k; j <= k; ++j) y0 += deps[static_cast<std::size_t>(j)].current;
    // Today's point uses the actual balance; all later points follow the straight line of `value`.
    pts.emplace_back(today, y0);
    for (int i = 0; i < n; ++i)
      for (double x : {deps[static_cast<std::size_t>(i)].end, deps[static_cast<std::size_t>(i)].end + 1}) {
        // Two points for each end date show the drop as a step: a deposit ending on day 100 still
        // has its full end balance at 100 and is 0 at 101.
        double y = 0;
        for (int j = cumulative ? 0 : k; j <= k; ++j) y += value(j, x);
        pts.emplace_back(x, y);
      }
    // The last point closes the series at the latest end.
    pts.emplace_back(pts.back().first + 1, 0.0);
    c.Points.push_back(std::move(pts));
  }
  return c;
}

// Reads the rates again from the histories, because the table holds only one rate per account.
// Afterwards `rentes` holds the last account looked up.
TRVChart RVRenteVerloopChart(const TKVGridModel& g, const TRVTabellen& t, TRenteHistories& rentes,
                             const Book& book) {
  TRVChart c;
  c.Header1 = "Renteverloop";
  c.XTitle = "Datum";
  c.YTitle = "Effectieve Rente (%)";
  c.Layout = "renteverloop.gof";
  int seen = 0;
  for (int shown = 2; shown < g.GetRows() && seen < kRVMaxGraf; ++shown) {
    const int row = g.GetDataRow(shown);
    const int b = t.BronOfRow(row);
    if (b == 0 || !g.IsRowMarked(row)) continue;
    // Counts every marked account, also those skipped below, so the limit applies to the marks and
    // not to the lines drawn.
    ++seen;
    const uint16_t nr = book.Bronnen[b].Spaarrekeningnummer;
    if (!rentes.GetRentes(nr)) continue;
    const int count = rentes.VerloopCount();
    // A single ordinary rate is only one point and makes no line. A single deposit does, since its
    // end date gives a second point.
    if (count == 0 || (count == 1 && !rentes.Verloop[1].Deposito)) continue;
    std::vector<std::pair<double, double>> pts;
    for (int i = 1; i <= count; ++i) {
      const RenteRec& r = rentes.Verloop[static_cast<std::size_t>(i)];
      pts.emplace_back(r.Datum, r.RenteEff);
      if (r.Deposito) pts.emplace_back(AddDepositoPeriod(r), r.RenteEff);
    }
    if (pts.size() < 2) continue;
    c.SerieNames.push_back(rentes.RVNaam);
    c.Points.push_back(std::move(pts));
  }
  return c;
}

// Starts from defaults with today as the deposit date, so the state is filled in even when the
// result is false. The word numbers must match those in WriteRVState.
bool ReadRVState(const TFormDataEntry& e, TDateTime today, TRVState& s) {
  s = TRVState{};
  s.DepositoDatum = today;
  if (e[kFdInUse] != 1) return false;
  s.Decimals = FormDataWord(e, 1) == 1;
  s.RenteGroep = FormDataWord(e, 2) == 1;
  s.SortMode = static_cast<uint8_t>(FormDataWord(e, 3) & 0xFF);
  s.SortColumn = FormDataWord(e, 4);
  TDateTime d = 0;
  // An invalid stored date leaves today in place, and a date that has passed is replaced by today.
  if (TryEncodeDate(FormDataWord(e, 5), FormDataWord(e, 6), FormDataWord(e, 7), d)) s.DepositoDatum = d;
  if (s.DepositoDatum < today) s.DepositoDatum = today;
  const int mode = FormDataWord(e, 8);
  // Any number other than 2 or 3 gives expected interest. WriteRVState stores 0 for average
  // balances too, so that mode does not come back.
  s.Mode = mode == 2 ? rvPercentages : mode == 3 ? rvUitgekeerd : rvVerwacht;
  s.TabelSoort = FormDataWord(e, 9);
  s.Cumm = FormDataWord(e, 10) == 1;
  // The setting counts only beside the mark 11111 that WriteRVState puts in word 11; an entry
  // without it reads as no correction.
  s.DatumCorrectie = FormDataWord(e, 11) == 11111 && FormDataWord(e, 12) == 1;
  const int len = FormDataWord(e, 20);
  // A length outside 1 to 40 leaves the name empty instead of reading words that are not part of
  // it.
  if (len >= 1 && len <= 40) {
    std::u16string name;
    for (int i = 0; i < len; ++i) name.push_back(static_cast<char16_t>(FormDataWord(e, 21 + i)));
    s.RenteNaam = Utf16ToUtf8(name);
  }
  for (int i = 0; i < kRVMaxGraf; ++i) {
    // A zero is an empty place and is skipped, so gaps close up when the list is read back.
    if (const int b = FormDataWord(e, 71 + i)) s.GrafRekeningen.push_back(b);
    if (const int b = FormDataWord(e, 172 + i)) s.GrafDepositos.push_back(b);
  }
  return true;
}

void WriteRVState(TFormDataEntry& e, const TRVState& s) {
  SetFormDataWord(e, 1, s.Decimals ? 1 : 0);
  SetFormDataWord(e, 2, s.RenteGroep ? 1 : 0);
  SetFormDataWord(e, 3, s.SortMode);
  SetFormDataWord(e, 4, static_cast<uint16_t>(std::max(0, s.SortColumn)));
  int y = 0, m = 0, d = 0;
  DecodeDate(s.DepositoDatum, y, m, d);
  SetFormDataWord(e, 5, static_cast<uint16_t>(y));
  SetFormDataWord(e, 6, static_cast<uint16_t>(m));
  SetFormDataWord(e, 7, static_cast<uint16_t>(d));
  SetFormDataWord(e, 8, static_cast<uint16_t>(s.Mode == rvPercentages ? 2 : s.Mode == rvUitgekeerd ? 3 : 0));
  SetFormDataWord(e, 9, static_cast<uint16_t>(s.TabelSoort));
  SetFormDataWord(e, 10, s.Cumm ? 1 : 0);
  SetFormDataWord(e, 11, 11111);
  SetFormDataWord(e, 12, s.DatumCorrectie ? 1 : 0);
  std::u16string name = Utf8ToUtf16(s.RenteNaam);
  // The limit counts UTF-16 units, one per word, and equals the longest name ReadRVState accepts.
  if (name.size() > 40) name.resize(40);
  SetFormDataWord(e, 20, static_cast<uint16_t>(name.size()));
  // All 50 words are written, so the rest of a longer earlier name is wiped. They end at word 70,
  // just before the first account list.
  for (int i = 0; i < 50; ++i)
    SetFormDataWord(e, 21 + i, i < static_cast<int>(name.size()) ? static_cast<uint16_t>(name[static_cast<std::size_t>(i)]) : 0);
  // Every place of both lists is written, with zeros after the last account, so a shorter
  // selection leaves nothing of the previous one.
  for (int i = 0; i < kRVMaxGraf; ++i) {
    SetFormDataWord(e, 71 + i,
                    i < 99 && i < static_cast<int>(s.GrafRekeningen.size())
                        ? static_cast<uint16_t>(s.GrafRekeningen[static_cast<std::size_t>(i)])
                        : 0);
    SetFormDataWord(e, 172 + i,
                    i < 99 && i < static_cast<int>(s.GrafDepositos.size())
                        ? static_cast<uint16_t>(s.GrafDepositos[static_cast<std::size_t>(i)])
                        : 0);
  }
}

// Uses the same tag as the two print routines below, so the option belongs to their settings.
void RVPreparePrintSettings(Book& book) { ShowFontScalePrintOption(book, kRVTag); }

bool PrintRVTable(Book& book, TPrintEngine& engine, const std::string& caption, int jaar, TKVGridModel& grid,
                  TKVGridPrinter& printer) {
  return PrintGridJob(book, engine,
                      {.Tag = kRVTag,
                       .Module = kRVModule,
                       .Routine = "RV_PrintExecute",
                       .Title = caption,
                       .SubTitle = "Rente in het jaar " + std::to_string(jaar)},
                      grid, printer);
}

// Prints the calculator's grid with a block of the entered values. Most are passed as the texts in
// the input fields, so they print as typed.
bool PrintRVCalc(Book& book, const Session& session, TPrintEngine& engine, const std::string& caption,
                 const std::string& subtitle, const TRVCalculator& calc, const TRVCalcFields& f, TKVGridModel& grid,
                 TKVGridPrinter& printer) {
  return PrintGridJob(
      book, engine,
      {.Tag = kRVTag, .Module = kRVModule, .Routine = "RV_PrintExecute", .Title = caption, .SubTitle = subtitle}, grid,
      printer, [&](TPrintSettingsRec& s, int& y) {
        const TFormatSettings& fs = session.Regional.UserFormatSettings;
        const std::string sym = ValutaSymbol(session, session.ValutaMode == 1);
        const FontRecord& font = book.Opties.PrintGridCellFont;
        std::vector<std::array<std::string, 3>> rows;
        if (calc.Sparen) {
          rows = {{"Startsaldo", sym, f.Spr_SI},        {"Maandelijkse inleg", sym, f.Spr_MI},
                  {"Gewenst eindsaldo", sym, f.Spr_GE}, {"Looptijd in jaren", "Jaren", f.Spr_LT},
                  {"Jaarrente (%)", "%", f.Spr_JR},     {"Periodiek", "Maanden", std::to_string(f.Spr_PD)}};
        } else {
          if (calc.LeenSoort == rlLineair) {
            // The last row's payment covers a whole period, so it is divided by the months in it:
            // 300 per three months prints as 100. The lower bound of 1 avoids dividing by zero,
            // and a calculation without rows gives 0.
            const double last = calc.Rows.empty() ? 0 : calc.Rows.back()[4] / std::max(1, calc.Periodiek);
            rows = {{"Te lenen bedrag", sym, f.LN_SI},
                    {"Lasten (eerste maand)", sym, f.LN_MI},
                    {"Lasten (laatste maand)", sym, FloatToText2(last, fs)}};
          } else {
            rows = {{"Te lenen bedrag", sym, f.LN_SI}, {"Maandelijkse lasten", sym, f.LN_MI}};
          }
          rows.push_back({"Looptijd", "Jaren", f.LN_LT});
          rows.push_back({"Jaarrente", "%", f.LN_JR});
          rows.push_back({"Periodiek", "Maanden", std::to_string(f.LN_PD)});
          if (calc.Hypotheek) {
            rows.push_back({"Hypotheekrenteaftrek", "%", f.LN_Raf});
            rows.push_back({"Eigenwoningforfait", sym, f.LN_HWF});
          }
        }
        engine.PrintTableInit(s.LeftMargin, "Instellingen", "Frequentie rentebijschrijvingxx", "0000000000,00", font,
                              font);
        engine.PrintTableRow(y, "Instellingen", "", "", font, font, ptkTop);
        // There are at least five rows in each case, so the last one is reached and closes the
        // block with its own line kind.
        for (std::size_t i = 0; i < rows.size(); ++i)
          engine.PrintTableRow(y, rows[i][0], rows[i][1], rows[i][2], font, font,
                               i + 1 == rows.size() ? ptkBoxedSpace : ptkPlain);
        engine.PrintTextLine(s.LeftMargin, y, book.Opties.PrintSubHeaderFont, "Berekening");
      });
}

}  // namespace kv
