/*
 * Turns the bookings of investment funds into returns, comparison tables, charts, order lists and
 * print jobs. The calculations take a fund's price and share count on the start day, then replay
 * the period's transactions in date order, changing running totals by which of the fund's sources
 * a booking leaves or enters. Tables, charts and texts build on those figures or on a replay of
 * their own, and convert euro amounts to the display currency when a cell, point or text is made.
 * The chosen view is kept separately, as numbered words of a form data entry. A fund number is
 * checked before the fund is looked up.
 */
#include "engine/investments/KVCompBelf.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBelfondsSaldos.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/import/KVImpFormData.h"
#include "engine/overviews/KVRelTotalen.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// Drops the time of day, so that comparing dates and subtracting them works in whole days:
// 45000.75 becomes 45000.
TDateTime CompBelfDay(TDateTime d) { return std::floor(d); }

// Hands each transaction whose day lies from start to end, with that day, to visit, in the
// list's (date) order.
template <class Visit>
void ForEachWOSInDays(const Book& book, TDateTime start, TDateTime end, Visit&& visit) {
  // Both border days take part. The start must be a whole day: with a time in it, the bookings of
  // that first day would compare as earlier and be skipped.
  for (const TWOSNode* x = book.FirstWOS(); x; x = x->Next()) {
    const TDateTime date = CompBelfDay(x->Datum);
    if (date < start) continue;
    // Stopping here instead of skipping relies on the list being in date order; a later node
    // cannot fall back inside the period.
    if (date > end) break;
    visit(x, date);
  }
}

// A date of zero or less counts as not set and gives an empty text.
std::string CompBelfDate(const Session& session, TDateTime d) {
  return d > 0 ? DateTimeToText(true, d, session.Regional.UserFormatSettings) : std::string();
}

bool CompBelfEuro(const Session& session) { return session.ValutaMode != 0; }

// The start of a fund over a period: the period's start when it then holds a value, else the
// date of its first price (with that price), not before the period's start.
void CompBelfFundStart(const Book& book, int fonds, TDateTime start, double& p0, double& n0, TDateTime& d0) {
  BelfSaldoOnDate(book, fonds, start, false, p0, n0);
  d0 = start;
  // The product is zero when either the price or the share count is, so a fund that has a price
  // but no shares yet also goes on to its first price.
  if (p0 * n0 != 0) return;
  double first = 0;
  TDateTime firstDate = 0;
  FindFirstKoers(book, fonds, first, firstDate);
  // Without any price found, p0 becomes what the search left, starting from 0, and callers test
  // for P0 > 0 before dividing by it. n0 keeps the count of the start day.
  p0 = first;
  d0 = std::max(CompBelfDay(firstDate), start);
}

}  // namespace

TBelfMWR BelfondsMWR(const Book& book, int fonds, TDateTime d0, TDateTime end) {
  TBelfMWR r;
  if (!book.Belfondsen.Valid(fonds)) return r;
  const belegingsfondsen& f = book.Belfondsen[fonds];
  d0 = CompBelfDay(d0);
  end = CompBelfDay(end);
  double p = 0, n = 0;
  BelfSaldoOnDate(book, fonds, d0, false, p, n);
  r.StartWaarde = p * n;
  // v follows the balance of the fund's own source, s the price result, d the dividend and k the
  // costs; capital collects v times days.
  double v = p * n, s = 0, d = 0, k = 0, capital = 0;
  TDateTime t = d0;
  ForEachWOSInDays(book, d0, end, [&](const TWOSNode* w, TDateTime date) {
    const double a = w->Bedrag;
    if (w->VanBron == f.BronNr || w->NaarBron == f.BronNr) {
      // Days before the first purchase do not count.
      if (t == d0 && n == 0) t = date;
      // The balance as it was before this booking is charged for the days since the previous one,
      // so this must come before v changes. A second booking on the same day adds zero days.
      capital += (date - t) * v;
      if (w->VanBron == f.BronNr) {
        v -= a;
        n -= w->AantalAandelen;
      } else {
        v += a;
        n += w->AantalAandelen;
      }
      t = date;
    }
    // These tests stand apart from the balance step above because one booking can do both: costs
    // taken out of the fund lower v and also count in k.
    if (w->NaarBron == f.KostenBronNr) k += a;
    if (w->VanBron == f.DividendBronNr) d += a;
    else if (w->NaarBron == f.DividendBronNr) d -= a;
    // Money coming from the price source is a gain and money going to it a loss; either way the
    // booking carries the new price per share.
    if (w->VanBron == f.KoersBronNr) {
      s += a;
      p = w->PrijsPerAandeel;
    } else if (w->NaarBron == f.KoersBronNr) {
      s -= a;
      p = w->PrijsPerAandeel;
    }
  });
  // The last balance stands until the end date. A period that starts and ends on the same day
  // therefore has no capital days.
  capital += (end - t) * v;
  r.EindWaarde = p * n;
  r.Kosten = k;
  r.Winst = s + d - k;
  r.KapitaalDagen = capital;
  // 36500 is 365 days times 100 percent. Zero or negative capital days give a return of 0 instead
  // of a division.
  r.Rendement = capital > 0 ? r.Winst * 36500 / capital : 0;
  return r;
}

// The fund's own start is settled first, because the day count and the money-weighted return both
// run from D0 and not from the requested start.
TCompBelfFigures CompBelfFundFigures(const Book& book, int fonds, TDateTime start, TDateTime end) {
  TCompBelfFigures r;
  if (!book.Belfondsen.Valid(fonds)) return r;
  start = CompBelfDay(start);
  end = CompBelfDay(end);
  double n0 = 0, n1 = 0;
  CompBelfFundStart(book, fonds, start, r.P0, n0, r.D0);
  BelfSaldoOnDate(book, fonds, end, true, r.P1, n1);
  GetDividend(book, fonds, start, end, r.Dividend, r.DividendPerAandeel);
  // Both border days count, so a fund that starts on the end date itself has a period of 1 day.
  const double days = end - r.D0 + 1;
  // A price going from 20 to 22 in 73 days is 10 percent, or 2 * 365 / 73 * 100 / 20 = 50 percent
  // a year; with 0.50 dividend per share it is 62.5 percent a year. Without a start price the
  // three figures keep their initial values.
  if (r.P0 > 0) {
    r.Koersverschil = (r.P1 - r.P0) * 100 / r.P0;
    r.KoersverschilNorm = (r.P1 - r.P0) * 365 / days * 100 / r.P0;
    r.KoersverschilNormDiv = (r.P1 - r.P0 + r.DividendPerAandeel) * 365 / days * 100 / r.P0;
  }
  r.MWR = BelfondsMWR(book, fonds, r.D0, end);
  return r;
}

// One column per fund, in the order of fondsen, with the titles in column 0 and an optional total
// column last.
void FillCompBelfPeriodTable(const Book& book, const Session& session, const std::vector<int>& fondsen,
                             TDateTime start, TDateTime end, bool totaal, TKVGridModel& grid) {
  const bool euro = CompBelfEuro(session);
  const int funds = static_cast<int>(fondsen.size());
  // At least one data column remains when no fund is chosen. Three funds with a total make 1 + 3 +
  // 1 = 5 columns.
  const int cols = std::max(1 + funds + (totaal ? 1 : 0), 2);
  constexpr int rows = 14;
  grid.SetGridSize(rows, cols, 1, 1);
  grid.FirstDataRow = 1;
  grid.LastDataRow = rows - 1;
  // All cells start as text; the amounts and dates set their own flags later, so this has to come
  // first.
  grid.SetCellFlags(0, rows - 1, 0, cols - 1, cfText);
  const std::string endText = CompBelfDate(session, end);
  // The two empty pointers are the rows whose title holds the end date; they are filled in after
  // the loop. The row numbers used further down depend on this order.
  const char* const titles[rows] = {"",
                                    "Startdatum",
                                    "Koers op startdatum",
                                    "Waarde op startdatum",
                                    nullptr,
                                    nullptr,
                                    "(Dividend of Couponrente)/Aandeel",
                                    "Dividend of Couponrente",
                                    "%Koersverschil",
                                    "%Koersverschil norm.",
                                    "%Koersverschil norm. incl. div.",
                                    "Kosten",
                                    "Winst (incl. dividend en kosten)",
                                    "Rendement (%)"};
  for (int r = 0; r < rows; ++r) grid.CellData(0, r) = titles[r] ? std::string(titles[r]) : std::string();
  grid.CellData(0, 4) = "Koers op " + endText;
  grid.CellData(0, 5) = "Waarde op " + endText;
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  // Indexed by table row, so that a sum and its cell share one number; rows that are not amounts
  // stay 0.
  double sums[rows] = {};
  double capitalDays = 0;
  // Mind the argument order: CellData takes column then row, SetCellFlags takes first and last
  // row, then first and last column.
  auto text = [&](int c, int r, const std::string& t) {
    grid.CellData(c, r) = t;
    grid.SetCellFlags(r, r, c, c, cfText | cfRightAlign);
  };
  for (int c = 1; c <= funds; ++c) {
    const int fonds = fondsen[static_cast<std::size_t>(c - 1)];
    // The column of an unknown fund stays empty and adds nothing to the total; later funds keep
    // their position.
    if (!book.Belfondsen.Valid(fonds)) continue;
    const belegingsfondsen& f = book.Belfondsen[fonds];
    const TCompBelfFigures x = CompBelfFundFigures(book, fonds, start, end);
    grid.CellData(c, 0) = f.Naam;
    grid.SetCellFlags(1, 1, c, c, cfDate);
    grid.CellData(c, 1) = x.D0;
    for (int r : {2, 4}) {
      const double p = r == 2 ? x.P0 : x.P1;
      // A bond's price is shown as a percentage and not converted: 0.985 appears as 98.5. Other
      // prices go through the display currency.
      text(c, r, FloatToTextDec(f.DecimalenKoers, f.Obligatie ? p * 100 : EuroToValuta(session, euro, p), fs));
    }
    text(c, 6, FloatToTextDec(4, EuroToValuta(session, euro, x.DividendPerAandeel), fs));
    // Converted in the same way as the profit, because the total return divides the one by the
    // other.
    capitalDays += EuroToValuta(session, euro, x.MWR.KapitaalDagen);
    // Runs parallel to amountRows: the value at a position belongs in the row at the same
    // position. Costs are negated so that they read as a deduction.
    const double amounts[] = {x.MWR.StartWaarde, x.MWR.EindWaarde, x.Dividend, -x.MWR.Kosten, x.MWR.Winst};
    const int amountRows[] = {3, 5, 7, 11, 12};
    for (int i = 0; i < 5; ++i) {
      const int r = amountRows[i];
      const double v = EuroToValuta(session, euro, amounts[i]);
      grid.CellData(c, r) = v;
      grid.SetCellFlags(r, r, c, c, cfCurrency);
      // The sum is taken over the converted values, so it is in the currency of the cells above
      // it.
      sums[r] += v;
    }
    text(c, 8, FloatToTextDec(2, x.Koersverschil, fs));
    text(c, 9, FloatToTextDec(2, x.KoersverschilNorm, fs));
    text(c, 10, FloatToTextDec(2, x.KoersverschilNormDiv, fs));
    text(c, 13, FloatToTextDec(2, x.MWR.Rendement, fs));
  }
  if (totaal) {
    const int c = funds + 1;
    grid.CellData(c, 0) = "Totaal";
    for (int r : {3, 5, 7, 11, 12}) {
      grid.CellData(c, r) = sums[r];
      grid.SetCellFlags(r, r, c, c, cfCurrency);
    }
    // The total return divides the joint profit by the joint capital days, and does not average
    // the percentages. A profit of 100 over 365000 capital days (10 percent) and none over 730000
    // give 100 * 36500 / 1095000 = 3.33 percent, not 5.
    text(c, 13, FloatToTextDec(2, capitalDays != 0 ? sums[12] * 36500 / capitalDays : 0, fs));
  }
}

// Lists the periods in months, shortest first, with -1 standing for the year to date. Its length
// is the number of whole months before the current one: in July that is 6, so the order is 1, 3,
// -1, 6, 12 and on; in January it is 0 and -1 comes first.
std::vector<int> CompBelfFixedPeriods(TDateTime today) {
  const int ytd = MonthOf(today) - 1;
  std::vector<int> periods = {-1, 1, 3, 6, 12, 24, 36, 60};
  // The -1 has to be replaced by its real length before comparing, or it would sort first in every
  // month.
  std::stable_sort(periods.begin(), periods.end(), [ytd](int a, int b) {
    const int la = a < 0 ? ytd : a, lb = b < 0 ? ytd : b;
    if (la != lb) return la < lb;
    return a < 0 && b >= 0;  // the year to date before a period as long
  });
  return periods;
}

// One row per fund and one column per period. The periods depend on today's month, so the column
// of the year to date moves through the year.
void FillCompBelfFixedTable(const Book& book, const Session& session, const std::vector<int>& fondsen,
                            bool withDividend, bool annualise, TKVGridModel& grid) {
  const std::vector<int> periods = CompBelfFixedPeriods(session.Today());
  // Keeps one data row below the header when there are no funds.
  const int rows = std::max(static_cast<int>(fondsen.size()) + 1, 2);
  const int cols = static_cast<int>(periods.size()) + 1;
  grid.SetGridSize(rows, cols, 1, 1);
  grid.FirstDataRow = 1;
  grid.LastDataRow = rows - 1;
  grid.SetCellFlags(0, rows - 1, 0, 0, cfText);
  grid.SetCellFlags(0, 0, 1, cols - 1, cfText);
  grid.SetCellFlags(1, rows - 1, 1, cols - 1, cfText | cfRightAlign);
  // The table's font is red; returns that are not negative take the first alternative font.
  grid.Font.Color = gclRed;
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  grid.CellData(0, 0) = std::string();
  for (int c = 1; c < cols; ++c) {
    const int m = periods[static_cast<std::size_t>(c - 1)];
    grid.CellData(c, 0) = m < 0 ? std::string("YTD") : std::to_string(m);
  }
  for (int r = 1; r <= static_cast<int>(fondsen.size()); ++r) {
    const int fonds = fondsen[static_cast<std::size_t>(r - 1)];
    if (!book.Belfondsen.Valid(fonds)) continue;
    grid.CellData(0, r) = book.Belfondsen[fonds].Naam;
    for (int c = 1; c < cols; ++c) {
      const double x = BelfondsRendement(book, session, fonds, periods[static_cast<std::size_t>(c - 1)], withDividend,
                                         annualise);
      // The special value means that no return could be given; the cell is left empty so that it
      // is not read as a number.
      if (x == kGeenRendement) {
        grid.CellData(c, r) = std::string();
        continue;
      }
      grid.CellData(c, r) = FloatToTextDec(2, x, fs);
      // Adds the font flag to those already set, so that the cell stays right-aligned text. A
      // return of exactly 0 counts as not negative.
      if (x >= 0) grid.AddCellFlags(r, r, c, c, cfAltFont1);
    }
  }
}

// Draws one series per fund. The type picks the value: 1 the balance, 2 the balance less start
// value and net deposits, 3 the price, 4 the price plus dividend per share, 5 the result including
// paid-out dividend and costs.
TCompBelfChart CompBelfKoersenChart(const Book& book, const Session& session, const std::vector<int>& fondsen,
                                    TDateTime start, TDateTime end, int type, bool relatief, bool totaal) {
  TCompBelfChart c;
  c.XY = true;
  c.Layout = "vergelijkBelf.gof";
  const bool euro = CompBelfEuro(session);
  start = CompBelfDay(start);
  end = CompBelfDay(end);
  // Only prices can be shown relative to the start and only amounts can be added up over funds, so
  // at most one of the two options survives.
  relatief = relatief && (type == 3 || type == 4);
  totaal = totaal && (type == 1 || type == 2 || type == 5);
  for (int fonds : fondsen) {
    if (!book.Belfondsen.Valid(fonds)) continue;
    const belegingsfondsen& f = book.Belfondsen[fonds];
    const double factor = f.Obligatie ? 100 : 1;
    // A bond's values are in euro, any other's in the display currency.
    auto money = [&](double x) { return f.Obligatie ? x : EuroToValuta(session, euro, x); };
    double p = 0, n = 0;
    BelfSaldoOnDate(book, fonds, start, false, p, n);
    // Running totals since the start: m the net deposits, o the dividend paid out, k the costs
    // with their sign, q the dividend per share.
    double m = 0, o = 0, k = 0, q = 0;
    const double b = p * n;
    // Reads the running variables at the moment of the call, so a booking must be worked in before
    // its point is made. With a start value of 1000, a deposit of 500 and a balance of 1600, type
    // 2 gives 100; with 20 dividend paid out and 5 costs, type 5 gives 115.
    auto value = [&]() {
      switch (type) {
        case 1: return money(p * n);
        case 2: return money(p * n - m - b);
        case 3: return money(p * factor);
        case 4: return money(factor * (p + q));
        default: return money(p * n - m - b + o + k);
      }
    };
    std::vector<std::pair<double, double>> points;
    // Several bookings on one day thus leave a single point with the state after the last of them.
    auto add = [&](TDateTime d, double y) {
      // A point on the date of the one before replaces it; the first stays.
      if (points.size() > 1 && points.back().first == d) points.back().second = y;
      else points.emplace_back(d, y);
    };
    TDateTime firstDate = start;
    // Types 2 and 5 measure a change since the start, which is 0 at the start itself.
    double firstValue = type == 2 || type == 5 ? 0 : (type == 1 ? money(p * n) : money(p * factor));
    // Without a price on the start day the series begins at 0 on the date of the first price, held
    // between start and end.
    if (p == 0) {
      double first = 0;
      TDateTime when = 0;
      FindFirstKoers(book, fonds, first, when);
      p = first;
      if (first > 0) {
        firstDate = std::min(std::max(CompBelfDay(when), start), end);
        firstValue = 0;
      }
    }
    // Taken after the step above, so that a fund without a price at the start is measured against
    // its first price.
    const double startPrice = money(p * factor);
    points.emplace_back(firstDate, firstValue);
    ForEachWOSInDays(book, start, end, [&](const TWOSNode* x, TDateTime date) {
      const double a = x->Bedrag;
      const bool linked = x->OSCode != 0;
      bool point = false;
      // Dividend that goes straight into the fund is left out here; it shows up in the balance
      // through the shares it buys.
      if (x->VanBron == f.DividendBronNr && x->NaarBron != f.BronNr) {
        o += a;
        point = true;
      }
      // k holds costs with their sign: a refund raises it and a charge lowers it, so value() can
      // add it. Bookings against the fund's own source are left out.
      if (x->VanBron == f.KostenBronNr && x->NaarBron != f.BronNr) {
        k += a;
        point = true;
      } else if (x->NaarBron == f.KostenBronNr && x->VanBron != f.BronNr) {
        k -= a;
        point = true;
      }
      // A sale. The order's cost and price parts leave the same source but are kept out, so that
      // shares and deposits change only for the main part.
      if (linked && x->VanBron == f.BronNr && x->NaarBron != f.KostenBronNr && x->NaarBron != f.KoersBronNr) {
        n -= x->AantalAandelen;
        p = x->PrijsPerAandeel;
        m -= a;
        // Dividend outside an order is spread over the shares held at that moment: 30 on 60 shares
        // adds 0.50. With no shares there is nothing to divide by.
        point = true;
      } else if (!linked && x->VanBron == f.DividendBronNr && n > 0) {
        q += a / n;
      } else if (linked && x->NaarBron == f.BronNr && x->VanBron != f.KoersBronNr) {
        // The dividend is divided by the shares held before this purchase, so this has to precede
        // the new count.
        if (x->VanBron == f.DividendBronNr && n > 0) q += a / n;
        n += x->AantalAandelen;
        p = x->PrijsPerAandeel;
        // Reinvested dividend is not money put in by the owner; leaving it out of m lets it count
        // as profit in types 2 and 5.
        if (x->VanBron != f.DividendBronNr) m += a;
        // The remaining case below is a price booking; a price of 0 is ignored there, so that it
        // cannot wipe out the last known one.
        point = true;
      } else if ((x->VanBron == f.KoersBronNr || x->NaarBron == f.KoersBronNr) && x->PrijsPerAandeel > 0) {
        p = x->PrijsPerAandeel;
        point = true;
      }
      if (point) add(date, value());
    });
    // Carries the series through to the end date, also when nothing was booked after the last
    // point.
    add(end, value());
    if (relatief) {
      // The first point is fixed at 100 and later ones are a percentage of the start price: 30
      // against a start of 25 gives 120. A missing start price is replaced by 1 to avoid dividing
      // by zero.
      const double base = startPrice != 0 ? startPrice : 1;
      for (std::size_t i = 0; i < points.size(); ++i) points[i].second = i == 0 ? 100 : 100 * points[i].second / base;
    }
    // Names and points are added together, so a skipped fund leaves no gap between the two lists.
    c.SerieNames.push_back(f.Naam);
    c.Points.push_back(std::move(points));
  }
  if (totaal && !c.Points.empty()) {
    // Every point of every fund plus, of each other fund, its last point up to that date.
    std::vector<std::pair<double, double>> sum;
    for (std::size_t i = 0; i < c.Points.size(); ++i)
      for (const auto& [d, y] : c.Points[i]) {
        // With one fund at 150 on day 5 and another whose last point is 40 on day 3, the total on
        // day 5 is 190. A fund whose first point comes later counts as 0.
        double total = y;
        for (std::size_t j = 0; j < c.Points.size(); ++j) {
          if (j == i) continue;
          double last = 0;
          for (const auto& [dj, yj] : c.Points[j])
            if (dj <= d) last = yj;
          total += last;
        }
        sum.emplace_back(d, total);
      }
    c.SerieNames = {"Totaal"};
    // Replaces the separate series only now, since the sum was built by reading them.
    c.Points = {std::move(sum)};
  }
  static const char* const kTitles[] = {"Saldo's Beleggingsfondsen", "Saldo's Beleggingsfondsen",
                                        "Koersen Beleggingsfondsen", "Koersen Beleggingsfondsen",
                                        "Winst/Verlies Beleggingsfondsen"};
  static const char* const kYTitles[] = {"Saldo (#valuta#)", "Saldo - Inleg (#valuta#)", "Koers (#valuta#)",
                                         "Koers + Dividend (#valuta#)", "Winst/Verlies (#valuta#)"};
  // Keeps the index within the five titles of both arrays.
  const int t = std::clamp(type, 1, 5) - 1;
  c.Header1 = kTitles[t];
  c.XTitle = "Datum";
  c.YTitle = std::string(totaal ? "Totaal " : "") + (relatief ? "Relatieve " : "") + kYTitles[t];
  c.Y2Title = c.YTitle;
  return c;
}

// Labels are the funds and the series are the four returns, each series holding one value per
// label.
TCompBelfChart CompBelfRendementChart(const Book& book, const Session& /*session*/, const std::vector<int>& fondsen,
                                      TDateTime start, TDateTime end) {
  TCompBelfChart c;
  c.Layout = "VergelijkBelfRend.gof";
  c.SerieNames = {"%Koersverschil", "%Koersverschil genormalizeerd per jaar",
                  "%Koersverschil genormalizeerd per jaar incl. dividend", "%Rendement"};
  // The four lists must exist before the loop adds to them by index; their order is that of
  // SerieNames.
  c.Values.assign(4, {});
  for (int fonds : fondsen) {
    if (!book.Belfondsen.Valid(fonds)) continue;
    const TCompBelfFigures x = CompBelfFundFigures(book, fonds, start, end);
    c.Labels.push_back(book.Belfondsen[fonds].Naam);
    c.Values[0].push_back(x.Koersverschil);
    c.Values[1].push_back(x.KoersverschilNorm);
    c.Values[2].push_back(x.KoersverschilNormDiv);
    c.Values[3].push_back(x.MWR.Rendement);
  }
  c.Header1 = "Rendementen beleggingsfondsen";
  c.YTitle = "%";
  return c;
}

// Here the periods are the labels and each fund is a series, the other way round from the chart of
// returns over one period.
TCompBelfChart CompBelfFixedChart(const Book& book, const Session& session, const std::vector<int>& fondsen,
                                  bool withDividend, bool annualise) {
  TCompBelfChart c;
  c.Layout = "VergelijkBelfRend2.gof";
  const std::vector<int> periods = CompBelfFixedPeriods(session.Today());
  for (int m : periods) c.Labels.push_back(m < 0 ? std::string("YTD") : std::to_string(m));
  for (int fonds : fondsen) {
    if (!book.Belfondsen.Valid(fonds)) continue;
    std::vector<double> values;
    for (int m : periods) {
      const double x = BelfondsRendement(book, session, fonds, m, withDividend, annualise);
      // A missing return becomes not-a-number instead of being left out, so that the values after
      // it stay under their own period.
      values.push_back(x == kGeenRendement ? std::nan("") : x);
    }
    c.SerieNames.push_back(book.Belfondsen[fonds].Naam);
    c.Values.push_back(std::move(values));
  }
  c.Header1 = "Rendementen beleggingsfondsen";
  c.Header2 = std::string(withDividend ? "Inclusief dividend " : "") + (annualise ? "Genormaliseerd op jaarrendenment" : "");
  c.YTitle = "%";
  c.XTitle = "Maanden geleden";
  return c;
}

// Two labels, start and end, with the fund's value at each. The start value is taken on the fund's
// own start D0, which can lie after the date in the label.
TCompBelfChart CompBelfVerdelingChart(const Book& book, const Session& session, const std::vector<int>& fondsen,
                                      TDateTime start, TDateTime end) {
  TCompBelfChart c;
  c.Layout = "VergelijkBelfVerdeling.gof";
  const bool euro = CompBelfEuro(session);
  c.Labels = {CompBelfDate(session, start), CompBelfDate(session, end)};
  for (int fonds : fondsen) {
    if (!book.Belfondsen.Valid(fonds)) continue;
    const TCompBelfFigures x = CompBelfFundFigures(book, fonds, start, end);
    c.SerieNames.push_back(book.Belfondsen[fonds].Naam);
    c.Values.push_back({EuroToValuta(session, euro, x.MWR.StartWaarde), EuroToValuta(session, euro, x.MWR.EindWaarde)});
  }
  c.Header1 = "Saldoverdeling beleggingsfondsen";
  c.Header2 = "saldo's in #valuta#";
  return c;
}

// Works like BelfondsMWR but also separates deposits, withdrawals and dividend paid out. The fund
// number and end date are set before the check, so they are there for an unknown fund too.
TBelfStatus CalcBelfStatus(const Book& book, int fonds, TDateTime periodStart, TDateTime periodEnd) {
  TBelfStatus st;
  st.Fonds = fonds;
  st.End = CompBelfDay(periodEnd);
  if (!book.Belfondsen.Valid(fonds)) return st;
  const belegingsfondsen& f = book.Belfondsen[fonds];
  const int first = book.FirstBoekjaar;
  double fallback = 0;
  TDateTime s = EncodeDate(first, 1, 1);
  // The history begins on 1 January of the first book year only when the fund already had shares
  // then. The source is checked for validity before it is looked up.
  const bool fromFirstYear = book.Bronnen.Valid(f.BronNr) && book.Bronnen[f.BronNr].ActiveIn(first) &&
                             f.StartAantal[YearSlot(first)] > 0;
  if (!fromFirstYear) {
    TDateTime firstDate = 0;
    FindFirstKoers(book, fonds, fallback, firstDate);
    // Without any price the start stays on 1 January of the first book year; either date is then
    // moved up to the start of the period if that is later.
    if (firstDate > 0) s = CompBelfDay(firstDate);
  }
  s = std::max(s, CompBelfDay(periodStart));
  st.Start = s;
  double p = 0, n = 0;
  BelfSaldoOnDate(book, fonds, s, false, p, n);
  double v = p * n;
  // The first price only fills a gap. It gives the percentages something to divide by, while the
  // start value v was already fixed and is not affected.
  if (p == 0 && fallback > 0) p = fallback;
  st.P0 = p;
  st.N0 = n;
  double w = 0, g = 0, r = 0, k = 0, d = 0, o = 0, q = 0, capital = 0;
  TDateTime t = s;
  ForEachWOSInDays(book, s, st.End, [&](const TWOSNode* x, TDateTime date) {
    const double a = x->Bedrag;
    // o holds only dividend that did not go into the fund; d below counts all of it, so d - o is
    // the reinvested part.
    if (x->VanBron == f.DividendBronNr && x->NaarBron != f.BronNr) o += a;
    else if (x->NaarBron == f.DividendBronNr && x->VanBron != f.BronNr) o -= a;
    if (x->NaarBron == f.KostenBronNr) k += a;
    if (x->VanBron == f.DividendBronNr) {
      d += a;
      // Uses the share count before this booking changes it: the purchase that a reinvested
      // dividend pays for is worked in further down.
      if (n > 0) q += a / n;
    } else if (x->NaarBron == f.DividendBronNr) {
      d -= a;
      if (n > 0) q -= a / n;
    }
    if (x->VanBron == f.KoersBronNr) {
      r += a;
      p = x->PrijsPerAandeel;
    } else if (x->NaarBron == f.KoersBronNr) {
      r -= a;
      p = x->PrijsPerAandeel;
    }
    // Leaves this booking only and goes on with the next. What follows concerns the balance, which
    // a booking outside the fund's own source does not touch.
    if (x->VanBron != f.BronNr && x->NaarBron != f.BronNr) return;
    // With no shares at the start, the days before the first booking on the fund do not count, so
    // the clock starts at that booking.
    if (t == s && n == 0) t = date;
    // Charges the old balance for its days before it changes, as in BelfondsMWR.
    capital += (date - t) * v;
    if (x->VanBron == f.BronNr) {
      v -= a;
      n -= x->AantalAandelen;
      // A sale's cost part lowers the capital but is not taken out.
      if (x->NaarBron != f.KostenBronNr && x->NaarBron != f.KoersBronNr) w += a;
    } else {
      v += a;
      n += x->AantalAandelen;
      // A price gain raises the balance but is not a deposit: buying for 1000 and gaining 50
      // leaves v at 1050 and g at 1000.
      if (x->VanBron != f.KoersBronNr) g += a;
    }
    t = date;
  });
  capital += (st.End - t) * v;
  st.P = p;
  st.N = n;
  st.Opgenomen = w;
  // g includes purchases paid from dividend, so the reinvested part d - o is taken off again. With
  // g at 1100, of which 100 reinvested, and 30 paid out, d is 130 and the deposits are 1100 - 130
  // + 30 = 1000.
  st.Gestort = g - d + o;
  st.Koerswinst = r;
  st.Kosten = k;
  st.Dividend = d;
  st.DividendUit = o;
  st.DividendPerAandeel = q;
  st.KapitaalDagen = capital;
  return st;
}

// Formats a finished status and does no replay. An unknown fund gives empty texts and lists, which
// the printing has to cope with.
TBelfStatusTexts BelfStatusTexts(const Book& book, const Session& session, const TBelfStatus& st) {
  TBelfStatusTexts t;
  if (!book.Belfondsen.Valid(st.Fonds)) return t;
  const belegingsfondsen& f = book.Belfondsen[st.Fonds];
  const bool euro = CompBelfEuro(session);
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  const bool bond = f.Obligatie != 0;
  // A bond has coupon interest in place of dividend and no reinvested part, hence the dash as
  // label for that row.
  const char* uit = bond ? "Couponrente" : "Dividend niet herbelegd";
  const char* winstAlles = bond ? "Koerswinst+Couponrente -Kosten" : "Koerswinst+Dividend+niet herbelegd-Kosten";
  const char* herbelegd = bond ? "-" : "Dividend";
  const char* winstDiv = bond ? "Koerswinst" : "Koerswinst+Dividend";
  const char* winstDivKosten = bond ? "Koerswinst-Kosten" : "Koerswinst+Dividend-Kosten";
  t.Naam = f.Naam;
  t.AantalLabel = bond ? "Nominale waarde" : "Aantal aandelen";
  t.StartKop = "Samenstelling op " + CompBelfDate(session, st.Start);
  t.EindKop = "Samenstelling op " + CompBelfDate(session, st.End);
  t.StartAantal = FloatToTextDec(f.DecimalenAantal, st.N0, fs);
  t.EindAantal = FloatToTextDec(f.DecimalenAantal, st.N, fs);
  t.StartKoers = FormatKoers(session, f, euro, st.P0);
  t.EindKoers = FormatKoers(session, f, euro, st.P);
  t.StartWaarde = FormatBedragValuta(session, st.P0 * st.N0);
  t.EindWaarde = FormatBedragValuta(session, st.P * st.N);
  auto bedrag = [&](double x) { return FormatBedragValuta(session, x); };
  // The rows lead from the start value to the end value, so withdrawals and costs are negated.
  t.Overzicht = {{"Waarde op " + CompBelfDate(session, st.Start), bedrag(st.P0 * st.N0)},
                 {"Totaal Gestort", bedrag(st.Gestort)},
                 {"Totaal Opgenomen", bedrag(-st.Opgenomen)},
                 {"Kosten", bedrag(-st.Kosten)},
                 {"Koerswinst/verlies", bedrag(st.Koerswinst)},
                 {herbelegd, bedrag(st.Dividend - st.DividendUit)},
                 {uit, bedrag(st.DividendUit)},
                 {"Waarde op " + CompBelfDate(session, st.End), bedrag(st.P * st.N)}};
  const double days = st.End - st.Start + 1;
  auto pct = [&](double x) { return FloatToTextDec(2, x, fs) + " %"; };
  // Guards the divisions by the start price. From 50 to 55 in 73 days is 10 percent, and 50
  // percent scaled to a year; with 1 dividend per share it is 12 percent, scaled to 60. The other
  // branch keeps the same three rows.
  if (st.P0 > 0) {
    t.Koersverschil = {{"% Koersverschil", pct((st.P / st.P0 - 1) * 100)},
                       {"% Koersverschil genormaliseerd", pct((st.P / st.P0 - 1) * 100 * 365 / days)},
                       {"% Koersverschil inclusief dividend",
                        pct(((st.P + st.DividendPerAandeel) / st.P0 - 1) * 100 * 365 / days)}};
  } else {
    t.Koersverschil = {{"% Koersverschil", "0 %"},
                       {"% Koersverschil genormaliseerd", "0 %"},
                       {"% Koersverschil inclusief dividend", "0 %"}};
  }
  // Each amount pairs with the label at the same position. With a price gain of 100, dividend of
  // 40 of which 10 paid out, and costs of 5, they are 100, 130, 125 and 135.
  const double amounts[4] = {st.Koerswinst, st.Koerswinst + st.Dividend - st.DividendUit,
                             st.Koerswinst + st.Dividend - st.DividendUit - st.Kosten,
                             st.Koerswinst + st.Dividend - st.Kosten};
  const char* labels[4] = {"Koerswinst", winstDiv, winstDivKosten, winstAlles};
  for (int i = 0; i < 4; ++i) {
    // The same yearly percentage as in BelfondsMWR: 125 over 365000 capital days is 12.5 percent.
    // Without capital days a dash is shown.
    const std::string text = st.KapitaalDagen > 0
                                 ? FloatToTextDec(2, amounts[i] * 36500 / st.KapitaalDagen, fs) + "% (" +
                                       bedrag(amounts[i]) + ")"
                                 : std::string("-");
    t.Rendementen.emplace_back(labels[i], text);
  }
  return t;
}

// Brings the bookings that share an order code together into one order with amount, costs and the
// share count after it.
std::vector<TBelfOrder> BelfOrders(const Book& book, int fonds, TDateTime start, TDateTime end) {
  std::vector<TBelfOrder> orders;
  if (!book.Belfondsen.Valid(fonds)) return orders;
  const belegingsfondsen& f = book.Belfondsen[fonds];
  start = CompBelfDay(start);
  end = CompBelfDay(end);
  struct TOrderParts {
    const TWOSNode* Hoofd = nullptr;
    const TWOSNode* Kosten = nullptr;
  };
  // The map sorts by code, so this list is what keeps the orders in date order; the running share
  // count depends on that.
  std::vector<uint32_t> codes;  // in order of first appearance
  std::map<uint32_t, TOrderParts> parts;
  ForEachWOSInDays(book, start, end, [&](const TWOSNode* x, TDateTime /*date*/) {
    // Code 0 means that the booking belongs to no order.
    if (x->OSCode == 0 || (x->VanBron != f.BronNr && x->NaarBron != f.BronNr)) return;
    const uint32_t code = static_cast<uint32_t>(x->OSCode);
    auto [at, added] = parts.emplace(code, TOrderParts{});
    if (added) codes.push_back(code);
    // The code is already registered at this point, but a price part fills neither field. An order
    // with nothing else in the period is dropped below.
    if (x->VanBron == f.KoersBronNr || x->NaarBron == f.KoersBronNr) return;  // the price part
    // Costs are recognised by a share count of 0; a booking to the cost source that does move
    // shares is taken as the main part.
    if (x->NaarBron == f.KostenBronNr && x->AantalAandelen == 0) at->second.Kosten = x;
    else at->second.Hoofd = x;
  });
  double price = 0, shares = 0;
  // Only the share count is used, as the opening position to which the orders are added.
  BelfSaldoOnDate(book, fonds, start, false, price, shares);
  for (uint32_t code : codes) {
    const TOrderParts& p = parts[code];
    if (!p.Hoofd) continue;
    TBelfOrder o;
    o.Datum = p.Hoofd->Datum;
    o.Omschrijving = p.Hoofd->Omschrijving;
    o.Koers = p.Hoofd->PrijsPerAandeel;
    const bool koop = p.Hoofd->NaarBron == f.BronNr;
    // Purchases count up and sales down, for shares and amount alike. From 10 shares, buying 5 and
    // selling 3 gives 15 and then 12.
    o.Aantal = koop ? p.Hoofd->AantalAandelen : -p.Hoofd->AantalAandelen;
    o.Bedrag = koop ? p.Hoofd->Bedrag : -p.Hoofd->Bedrag;
    o.Kosten = p.Kosten ? p.Kosten->Bedrag : 0;
    shares += o.Aantal;
    o.Aandelen = shares;
    orders.push_back(o);
  }
  return orders;
}

// Two header rows carry the split column titles, so order k stands in row k + 2.
void FillBelfOrdersGrid(const Book& book, const Session& session, int fonds, const std::vector<TBelfOrder>& orders,
                        TKVGridModel& grid) {
  const bool bond = book.Belfondsen.Valid(fonds) && book.Belfondsen[fonds].Obligatie != 0;
  const int rows = static_cast<int>(orders.size()) + 2;
  constexpr int cols = 9;
  // Keeps one empty data row when there are no orders; in that case the function stops after the
  // headers.
  grid.SetGridSize(std::max(rows, 3), cols, 2, 0);
  grid.FirstDataRow = 2;
  grid.LastDataRow = std::max(rows, 3) - 1;
  grid.SetCellFlags(0, 1, 0, cols - 1, cfText);
  const char* top[cols] = {"Datum", "Omschrijving", bond ? "+/- Nominale " : "Aantal", bond ? "Nominale" : "Aandelen",
                           "Koers", "Aandelen", "Kosten", "Gestort/", "Saldo"};
  const char* bottom[cols] = {"", "", bond ? "waarde" : "Aandelen", bond ? "waarde" : "saldo", "", "waarde", "",
                              "Opgenomen", ""};
  for (int c = 0; c < cols; ++c) {
    grid.CellData(c, 0) = std::string(top[c]);
    grid.CellData(c, 1) = std::string(bottom[c]);
  }
  if (orders.empty()) return;
  const int last = rows - 1;
  grid.SetCellFlags(2, last, 0, 0, cfDate);
  grid.SetCellFlags(2, last, 1, 1, cfText);
  grid.SetCellFlags(2, last, 2, 3, cfText | cfRightAlign);
  grid.SetCellFlags(2, last, 4, 8, cfCurrency);
  // Overrides the currency flag just set for column 4, so it has to come after it: a bond's price
  // is a percentage kept as text.
  if (bond) grid.SetCellFlags(2, last, 4, 4, cfText | cfRightAlign);
  const bool euro = CompBelfEuro(session);
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  const int decimals = book.Belfondsen.Valid(fonds) ? book.Belfondsen[fonds].DecimalenAantal : 4;
  const double factor = bond ? 100 : 1;
  for (int k = 0; k < static_cast<int>(orders.size()); ++k) {
    const TBelfOrder& o = orders[static_cast<std::size_t>(k)];
    const int r = k + 2;
    grid.CellData(0, r) = o.Datum;
    grid.CellData(1, r) = o.Omschrijving;
    grid.CellData(2, r) = FloatToTextDec(static_cast<uint8_t>(decimals), o.Aantal, fs);
    grid.CellData(3, r) = FloatToTextDec(static_cast<uint8_t>(decimals), o.Aandelen, fs);
    // A bond price of 1.0125 is shown as 101.25, without conversion.
    if (bond) grid.CellData(4, r) = FloatToTextDec(2, o.Koers * factor, fs);
    else grid.CellData(4, r) = EuroToValuta(session, euro, o.Koers);
    // Takes the sign of the share count, so a sale shows a negative value.
    grid.CellData(5, r) = EuroToValuta(session, euro, o.Koers * o.Aantal);
    grid.CellData(6, r) = EuroToValuta(session, euro, o.Kosten);
    grid.CellData(7, r) = EuroToValuta(session, euro, o.Bedrag);
    // The balance values the shares held after the order at that order's price: 15 shares at 20
    // give 300.
    grid.CellData(8, r) = EuroToValuta(session, euro, o.Aandelen * o.Koers);
  }
}

// Four series in the order of Names: 0 the balance, 1 the price, 2 money put in plus dividend, 3
// money put in.
TBelfStatusChart BelfStatusChart(const Book& book, const Session& session, int fonds, TDateTime start, TDateTime end) {
  TBelfStatusChart c;
  if (!book.Belfondsen.Valid(fonds)) return c;
  const belegingsfondsen& f = book.Belfondsen[fonds];
  const bool bond = f.Obligatie != 0;
  const bool euro = CompBelfEuro(session);
  const double factor = bond ? 100 : 1;
  c.Names = {"Saldo", "Koers", bond ? "Start+Inleg-Verkoop+Couponrente" : "Start+Inleg-Verkoop+Dividend",
             "Start+Inleg-Verkoop"};
  c.Title = f.Naam + (bond ? " Obligatiefond" : " Beleggingsfonds");
  c.YTitle = "Bedrag (#valuta#)";
  c.Y2Title = bond ? "Koers (%)" : "Koers (#valuta#)";
  start = CompBelfDay(start);
  end = CompBelfDay(end);
  double p = 0, n = 0;
  BelfSaldoOnDate(book, fonds, start, false, p, n);
  // m starts at the opening value and moves with purchases and sales; e adds up the dividend, so
  // that series 2 is m + e.
  double m = p * n, e = 0;
  auto money = [&](double x) { return EuroToValuta(session, euro, x); };
  auto koers = [&]() { return bond ? p * factor : money(p); };
  auto point = [&](int serie, TDateTime d, double y) { c.Series[static_cast<std::size_t>(serie)].emplace_back(d, y); };
  // Adds a point to all four series from the current state, so call it after the variables are
  // updated.
  auto all = [&](TDateTime d) {
    point(0, d, money(n * p));
    point(1, d, koers());
    point(2, d, money(m + e));
    point(3, d, money(m));
  };
  all(start);
  ForEachWOSInDays(book, start, end, [&](const TWOSNode* x, TDateTime date) {
    const double a = x->Bedrag;
    const bool linked = x->OSCode != 0;
    if (linked && x->VanBron == f.BronNr && x->NaarBron != f.KostenBronNr && x->NaarBron != f.KoersBronNr) {
      // The old values are put on the same date as the new ones, which draws a vertical step
      // instead of a slope from the previous point. With 1000 put in and 200 sold, series 3 gets
      // 1000 and then 800 on that day.
      point(2, date, money(m + e));
      point(0, date, money(n * p));
      point(3, date, money(m));
      m -= a;
      n -= x->AantalAandelen;
      p = x->PrijsPerAandeel;
      all(date);
    } else if ((linked && x->NaarBron == f.BronNr && x->VanBron != f.KoersBronNr) ||
               (x->VanBron == f.DividendBronNr && x->NaarBron != f.BronNr) ||
               (x->NaarBron == f.DividendBronNr && x->VanBron != f.BronNr)) {
      point(2, date, money(m + e));
      point(0, date, money(n * p));
      point(3, date, money(m));
      if (x->VanBron == f.DividendBronNr) {
        e += a;
      } else if (x->NaarBron == f.DividendBronNr) {
        e -= a;
      } else {
        if (x->VanBron == f.DividendBronNr) e += a;
        else m += a;
        p = x->PrijsPerAandeel;
        n += x->AantalAandelen;
      }
      all(date);
    } else if (!linked && (x->VanBron == f.KoersBronNr || x->NaarBron == f.KoersBronNr)) {
      // A price change outside an order moves only the balance and the price; the money put in
      // stays as it was.
      p = x->PrijsPerAandeel;
      point(0, date, money(n * p));
      point(1, date, koers());
    }
  });
  // Runs the four lines on to the end date, also when nothing was booked lately.
  all(end);
  return c;
}

// Returns false when the entry holds no usable choice; s is then still filled with defaults and
// can be used as it is.
bool ReadCompBelfState(const TFormDataEntry& e, const Book& book, const Session& session, TCompBelfState& s) {
  s = TCompBelfState{};
  const TDateTime today = std::floor(session.Today());
  const TDateTime bookStart = EncodeDate(book.FirstBoekjaar, 1, 1);
  const TDateTime bookEnd = EncodeDate(book.LastBoekjaar, 12, 31);
  // A chart type outside 1 to 5 is taken as a sign that the entry was never filled.
  if (e[kFdInUse] != 1 || FormDataWord(e, 0) < 1 || FormDataWord(e, 0) > 5) {
    s.Start = EncodeDate(session.CurBoekjaar, 1, 1);
    s.End = EncodeDate(session.CurBoekjaar, 12, 31);
    // Within the current book year the default period stops today; for another year it runs to 31
    // December.
    if (today >= s.Start && today < s.End) s.End = today;
    return false;
  }
  s.GrafiekType = FormDataWord(e, 0);
  // The stored sizes have a minimum of 50, so a stored 0 cannot make a part vanish.
  s.LijstBreedte = std::max<int>(FormDataWord(e, 1), 50);
  s.BovenHoogte = std::max<int>(FormDataWord(e, 2), 50);
  TDateTime start = 0, end = 0;
  const int sy = FormDataWord(e, 3), sm = FormDataWord(e, 4);
  const int ey = FormDataWord(e, 6), em = FormDataWord(e, 7);
  // The stored day numbers are not read: the period is widened to whole months, so 15 March to 10
  // June comes back as 1 March to 30 June. Both attempts must succeed before the month length is
  // asked for.
  const bool made = TryEncodeDate(sy, sm, 1, start) && TryEncodeDate(ey, em, 1, end);
  if (made) end = EncodeDate(ey, em, DaysInAMonth(ey, em));
  s.EindVandaag = FormDataWord(e, 17) == 1;
  // A period that ended on the day it was saved keeps following today, instead of the old month
  // end.
  if (made && s.EindVandaag) end = today;
  // An impossible, reversed or out-of-book period falls back to the whole book. This comes after
  // the end was set to today, because today can lie outside the book as well.
  if (!made || start < bookStart || end > bookEnd || start > end) {
    start = bookStart;
    end = bookEnd;
  }
  s.Start = start;
  s.End = end;
  s.Relatief = FormDataWord(e, 10) == 1;
  s.TotaalGeselecteerd = FormDataWord(e, 11) == 1;
  s.TotaalAlle = FormDataWord(e, 12) == 1;
  s.InclDividend = FormDataWord(e, 13) == 1;
  s.JaarRendement = FormDataWord(e, 14) == 1;
  s.Orders = FormDataWord(e, 15) == 1;
  s.GrafiekSoort = std::clamp<int>(FormDataWord(e, 16), 1, 3);
  s.StatusFonds = FormDataWord(e, 18);
  s.StatusPagina = FormDataWord(e, 19) == 1;
  // The count is limited before reading. The list starts at word 21 and the series switches at
  // word 295, so the maximum must not exceed 274 or the two would overlap.
  const int n = std::min<int>(FormDataWord(e, 20), kCompBelfMaxFondsen);
  for (int k = 0; k < n; ++k) s.Selectie.push_back(FormDataWord(e, 21 + k));
  for (int k = 0; k < 4; ++k) s.SerieUit[static_cast<std::size_t>(k)] = FormDataWord(e, 295 + k) == 1;
  return true;
}

// The word numbers must match those in ReadCompBelfState, as they are the only link between the
// two.
void WriteCompBelfState(TFormDataEntry& e, const TCompBelfState& s, TDateTime today) {
  // A word holds 16 bits, so values are held between 0 and 65535 rather than wrapping round; a
  // negative number is stored as 0 and a box as 0 or 1.
  auto put = [&e](int word, int value) { SetFormDataWord(e, word, static_cast<uint16_t>(std::clamp(value, 0, 65535))); };
  put(0, std::clamp(s.GrafiekType, 1, 5));
  put(1, s.LijstBreedte);
  put(2, s.BovenHoogte);
  put(3, YearOf(s.Start));
  put(4, MonthOf(s.Start));
  put(5, DayOf(s.Start));
  put(6, YearOf(s.End));
  put(7, MonthOf(s.End));
  put(8, DayOf(s.End));
  put(10, s.Relatief);
  put(11, s.TotaalGeselecteerd);
  put(12, s.TotaalAlle);
  put(13, s.InclDividend);
  put(14, s.JaarRendement);
  put(15, s.Orders);
  put(16, s.GrafiekSoort);
  // Stores whether the period ends today, which on reading replaces the stored end by the day of
  // that moment.
  put(17, std::floor(s.End) == std::floor(today));
  put(18, s.StatusFonds);
  put(19, s.StatusPagina);
  // Words beyond the new count keep their old content; the reader stops at the count and does not
  // see them.
  const int n = std::min<int>(static_cast<int>(s.Selectie.size()), kCompBelfMaxFondsen);
  put(20, n);
  for (int k = 0; k < n; ++k) put(21 + k, s.Selectie[static_cast<std::size_t>(k)]);
  for (int k = 0; k < 4; ++k) put(295 + k, s.SerieUit[static_cast<std::size_t>(k)]);
}

// Uses the same tag as the two print jobs below, so they share one set of print settings.
void CompBelfPreparePrintSettings(Book& book) { TotalsPreparePrintSettings(book, kCompBelfTag); }

bool PrintCompBelfTable(Book& book, const Session& session, TPrintEngine& engine, const std::string& caption,
                        bool fixedPeriods, TKVGridModel& grid, TKVGridPrinter& printer) {
  // The fixed periods count back from today, so the print needs that date to be understood; the
  // other table has its dates in its rows.
  const std::string line =
      fixedPeriods ? caption + " (Datum: " + CompBelfDate(session, std::floor(session.Today())) + ")" : std::string();
  return PrintTotalsTable(book, engine, kCompBelfTag, "KV_CompBelf", caption, line, grid, printer);
}

// Prints two compositions side by side, the overview and the returns below them, and the chart if
// a drawing function is given.
bool PrintBelfStatus(Book& book, TPrintEngine& engine, const std::string& caption, const TBelfStatusTexts& t,
                     const std::function<bool(int left, int top, int width, int height)>& chart) {
  return RunPrintJob(
      book, engine, {.Tag = kCompBelfTag, .Module = "KV_CompBelf", .Title = caption, .SubTitle = t.Naam},
      [&](TPrintSettingsRec& s, int& y) {
        const FontRecord& font = book.Opties.PrintGridCellFont;
        using TRows = std::vector<std::pair<std::string, std::string>>;
        // Prints one table at y and leaves y below it. The widest texts are chosen by length in
        // bytes, not by printed width; the added x characters give some room.
        auto table = [&](int leftMM, const std::string& title, const TRows& rows) {
          std::string widestLabel = title, widestValue = "0";
          for (const auto& [label, value] : rows) {
            if (label.size() > widestLabel.size()) widestLabel = label;
            if (value.size() > widestValue.size()) widestValue = value;
          }
          // The column widths have to be set before the first row is printed.
          engine.PrintTableInit(leftMM, title, widestLabel + "xx", widestValue + "x", font, font);
          engine.PrintTableRow(y, title, "", "", font, font, ptkTop);
          // The last row gets its own kind, which closes the table.
          for (std::size_t i = 0; i < rows.size(); ++i)
            engine.PrintTableRow(y, rows[i].first, "", rows[i].second, font, font,
                                 i + 1 == rows.size() ? ptkBoxedSpace : ptkPlain);
        };
        // The composition at the start, and 5 mm to its right at the end.
        const int top = y;
        table(s.LeftMargin, t.StartKop,
              {{"Aantal Aandelen", t.StartAantal}, {"Koers", t.StartKoers}, {"Waarde beleggingsfonds", t.StartWaarde}});
        // Remembers where the left table ended, as y goes back to the top for the right one. The
        // larger of the two is then used, so that the overview starts below both.
        const int belowStart = y;
        y = top;
        table(engine.PrintTableRight() + 5, t.EindKop,
              {{"Aantal Aandelen", t.EindAantal}, {"Koers", t.EindKoers}, {"Waarde beleggingsfonds", t.EindWaarde}});
        y = std::max(y, belowStart);
        table(s.LeftMargin, "Overzicht", t.Overzicht);
        // Prints at most the first three returns. The minimum guards against a shorter list, such
        // as the empty one of an unknown fund.
        TRows returns(t.Rendementen.begin(), t.Rendementen.begin() + std::min<std::size_t>(3, t.Rendementen.size()));
        table(s.LeftMargin, "Rendement gebaseerd op:", returns);
        // The chart on a page of its own, within the margins.
        if (chart) {
          // From here sizes are in pixels; at least 1 per millimetre keeps them from becoming
          // zero.
          const int mm = std::max(engine.PrintPixelsPerMM, 1);
          engine.PrintNewPage();
          y = s.TopMargin * mm;
          const int width = (engine.PrintPageWidthMM - s.LeftMargin - s.RightMargin) * mm;
          // Two thirds of the width, unless the page is too low. On 210 by 297 mm with margins of
          // 20 the width is 170 and the height about 113, well under the limit of 297 - 40 - 15 =
          // 242.
          const int height =
              std::min(width * 2 / 3, (engine.PrintPageHeightMM - s.TopMargin - s.BottomMargin - 15) * mm);
          // A chart of 40 mm or less in either direction is not drawn, though its page has already
          // been started.
          if (width > 40 * mm && height > 40 * mm) chart(s.LeftMargin * mm, y, width, height);
        }
      });
}

// Works on its own copy, so the caller's list stays whole. Exactly the maximum passes without a
// message; above it the first ones are kept in their order.
std::vector<int> CompBelfSelection(std::vector<int> chosen) {
  if (static_cast<int>(chosen.size()) > kCompBelfMaxFondsen) {
    ShowError("Te veel beleggingsfondsen geselecteerd! Alleen de eerste " + std::to_string(kCompBelfMaxFondsen) +
              " geselecteerde" + "fondsen worden weergegeven.");
    chosen.resize(kCompBelfMaxFondsen);
  }
  return chosen;
}

std::string BelfStatusCaption(const Book& book, const Session& session, int fonds, bool orders, TDateTime start,
                              TDateTime end) {
  // An unknown fund gives an empty name between the quotes rather than a failed lookup.
  const std::string naam = book.Belfondsen.Valid(fonds) ? book.Belfondsen[fonds].Naam : "";
  return std::string(orders ? "Beleggingsfondsorders " : "Status en Rendement beleggingsfonds ") + "\"" + naam +
         "\" " + CompBelfDate(session, start) + " t/m " + CompBelfDate(session, end);
}

}  // namespace kv
