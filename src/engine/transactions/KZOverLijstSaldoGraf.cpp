// The balance-course charts of the transaction list.
#include "engine/transactions/KZOverLijstSaldoGraf.h"

#include <algorithm>
#include <cmath>

#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepSaldos.h"
#include "engine/core/KZGroepen.h"
#include "engine/core/KZSaldos.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/ODialog.h"
#include "engine/storage/KVInOutNames.h"

namespace kv {

namespace {

// Turns the filled transaction list into the points, titles and series names of a chart. One road
// serves both charts: it checks for two rows, hands the fill step a currency converter and turns
// an exception into a report and false. The fill steps walk the rows once and add a horizontal
// piece whenever the date changes, so the rows must stand in date order for the line to run
// forward. Sums are kept in the book's amounts and converted only when a point is written.
constexpr const char* kOverLijstSaldoGrafModule = "KZOverLijst";

// Amounts are kept to 1/10000 as the list's fixed-point figures are.
double Fixed(double v) { return std::round(v * 10000.0) / 10000.0; }

// Whether the list holds the two transactions a chart needs; warns when it does not.
bool HasTwoPoints(const Book& book) {
  if (book.ListWOSCount >= 2) return true;
  ShowWarning(kTweePuntenNodig);
  return false;
}

// Empty chart data of `series` series (1..series) of `pointsPerSeries` points, kept in the
// settings file `file`.
void StartSaldoGraf(TSaldoGrafData& out, int series, int pointsPerSeries, const char* file) {
  // The assignment drops what an earlier chart left in `out`; the extra entry in Points keeps the
  // series numbers usable as indexes from 1.
  out = TSaldoGrafData{};
  out.Series = series;
  out.PointsPerSeries = pointsPerSeries;
  out.Points.assign(static_cast<std::size_t>(series) + 1, {});
  out.SettingsFile = file;
}

// The road of both charts: the two-points check, the amounts in the currency the session shows,
// and the error boundary that reports under `routine` and gives no chart.
template <class Fill>
bool SaldoGrafRoad(const TOverLijst& list, const char* routine, Fill&& fill) {
  if (!HasTwoPoints(list.book)) return false;
  try {
    const bool euro = list.session.ValutaMode != 0;
    // The currency is chosen once, so all points of a chart share it. When an exception ends the
    // fill, `out` may be partly filled and must not be shown.
    return fill([&list, euro](double x) { return EuroToValuta(list.session, euro, x); });
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverLijstSaldoGrafModule, routine, e.what());
    return false;
  }
}

}  // namespace

int SaldoGrafPointCount(const Book& book) {
  const int n = book.ListWOSCount;
  int changes = 0;
  for (int i = 2; i <= n; ++i) {
    const WOSPointer a = ListWOSAt(book, i - 1), b = ListWOSAt(book, i);
    if (a && b && a->Datum != b->Datum) ++changes;
  }
  // Four rows dated 3, 3, 5 and 9 have two changes and give 2 + 4 = 6. Five rows on one date would
  // give 2, so the row count of 5 is taken, because the series of single amounts needs a point per
  // row.
  return std::max(2 + 2 * changes, n);
}

bool SaldoVerloopGrafisch(const TOverLijst& list, bool isBron, int item, TSaldoGrafData& out) {
  const Book& book = list.book;
  const Session& session = list.session;
  return SaldoGrafRoad(list, "SaldoVerloopGrafisch", [&](const auto& v) {
    const int n = book.ListWOSCount;
    const int points = SaldoGrafPointCount(book);
    // A step series gets two points per change of date, two for the run from the start date to the
    // first row and two for the closing step; the last two are the + 2 here.
    StartSaldoGraf(out, 4, points + 2, isBron ? "BronSaldoVerl.gof" : "GroepSaldoVerl.gof");
    double in = 0, uit = 0, saldo = Fixed(list.StartSaldo);
    // The snapshot holds the three figures as they stood after the previous row, and that is what
    // a step draws.
    std::array<double, 3> snap = {0, 0, saldo};
    TDateTime dp = list.StartDatum;
    int prevYear = 0, entryYear = -1, entry = 0;
    const auto step = [&](TDateTime from, TDateTime to) {
      for (int s = 0; s < 3; ++s) {
        out.Points[static_cast<std::size_t>(s) + 1].push_back({from, v(snap[static_cast<std::size_t>(s)])});
        out.Points[static_cast<std::size_t>(s) + 1].push_back({to, v(snap[static_cast<std::size_t>(s)])});
      }
    };
    for (int i = 1; i <= n; ++i) {
      const WOSPointer w = ListWOSAt(book, i);
      if (!w) continue;
      const int year = YearOf(w->Datum);
      // At the first row of another year the running balance is replaced by the one looked up for
      // 1 January, while the received and paid sums run on. The first row keeps the list's own
      // start balance.
      if (i >= 2 && year != prevYear) {
        const TDateTime jan1 = EncodeDate(year, 1, 1);
        saldo = Fixed(isBron ? BronSaldoOnDate(book, item, jan1, false) : GroupSaldoOnDate(book, item, jan1, false));
      }
      prevYear = year;
      const double amount = Fixed(w->Bedrag);
      double point = 0;
      if (isBron) {
        if (w->VanBron == item) {
          uit += amount;
          saldo -= amount;
          point = amount;
        } else {
          in += amount;
          saldo += amount;
          point = -amount;
        }
      } else {
        // The group's entry depends on the booking year, so it is looked up again only when that
        // year changes; the -1 at the start forces the first lookup.
        if (w->Boekjaar != entryYear) {
          entryYear = w->Boekjaar;
          entry = GroepEntryForYear(book, item, entryYear);
        }
        // The two tests are independent: a transaction of 100 between two sources of the group
        // raises both the received and the paid sum by 100 and leaves the balance where it was.
        if (IsBronInGroep(book, w->NaarBron, entry)) {
          in += amount;
          saldo += amount;
          point = amount;
        }
        if (IsBronInGroep(book, w->VanBron, entry)) {
          uit += amount;
          saldo -= amount;
          point = -amount;
        }
      }
      out.Points[4].push_back({w->Datum, v(point)});
      // The step must be drawn before the snapshot is renewed. With a start balance of 500 on day
      // 1 and payments of 100 and 50 on day 5, the line runs at 500 from day 1 to 5 and then at
      // 350 until the next date; rows of one day draw no step between them.
      if (w->Datum != dp) step(dp, w->Datum);
      dp = w->Datum;
      snap = {in, uit, saldo};
    }
    step(dp, list.EindDatum);

    TGraphTitles& t = out.Titles;
    const std::string inName = isBron ? InOutName(book, session, item, true) : GroupInOutName(book, session, item, true);
    const std::string outName =
        isBron ? InOutName(book, session, item, false) : GroupInOutName(book, session, item, false);
    t.Header1 = isBron ? "Bron #bronnaam#" : "Groep #groepnaam#";
    t.Header2 = isBron ? inName + ", " + outName + " en saldoverloop" : "Inkomsten, uitgaven en saldoverloop";
    t.XTitle = list.DatumKolomNaam;
    t.YTitle = "Bedrag (#valuta#)";
    t.Y2Title.clear();
    out.SerieNames = {"", inName, outName,
                      isBron && list.Settings.ShowDagSaldo ? "Dagsaldo" : "Saldo", "Bedrag"};
    return true;
  });
}

bool SaldoVerloopGrafisch2(const TOverLijst& list, const std::string& titel, const std::string& subTitel,
                           TSaldoGrafData& out) {
  const Book& book = list.book;
  return SaldoGrafRoad(list, "SaldoVerloopGrafisch2", [&](const auto& v) {
    const int n = book.ListWOSCount;
    StartSaldoGraf(out, 2, SaldoGrafPointCount(book) + 2, "ZoekEnSelectie.gof");
    double sum = 0, snap = 0;
    TDateTime dp = list.StartDatum;
    for (int i = 1; i <= n; ++i) {
      const WOSPointer w = ListWOSAt(book, i);
      if (!w) continue;
      sum += Fixed(w->Bedrag);
      // The sum already includes this row, so the corner points use the snapshot from before it.
      // From day 1, amounts 10 and 5 on day 2 and 20 on day 4 give (1, 0), (2, 0), (2, 15), (4,
      // 15), and after the loop (4, 35) up to the end date.
      if (w->Datum != dp) {
        out.Points[1].push_back({dp, v(snap)});
        out.Points[1].push_back({w->Datum, v(snap)});
      }
      dp = w->Datum;
      snap = sum;
      out.Points[2].push_back({w->Datum, v(w->Bedrag)});
    }
    out.Points[1].push_back({dp, v(sum)});
    out.Points[1].push_back({list.EindDatum, v(sum)});
    out.Titles.Header1 = titel;
    out.Titles.Header2 = subTitel;
    out.Titles.XTitle = list.DatumKolomNaam;
    out.Titles.YTitle = "Bedrag (#valuta#)";
    out.SerieNames = {"", "Saldo", "Bedragen", "", ""};
    return true;
  });
}

int SaldoGrafKind(const TOverLijst& list, std::string& titel, std::string& subTitel) {
  const Book& book = list.book;
  titel.clear();
  subTitel.clear();
  // Lists and selections hold a counterparty's id, which need not be its place in the table.
  const auto relatieNaam = [&book](int id) {
    // An id that is not found gives an empty name, so the title is still built.
    const int i = FindRelatieIndex(book, id);
    return i > 0 ? book.Relaties[i].Naam : std::string();
  };
  // Modes 6 and 9 leave both titles empty because their chart makes its own headers. The other
  // charted modes set a title, and those without a subtitle rely on the clearing above.
  switch (list.Mode) {
    case 6:
    case 9: return 1;
    case 8:
      titel = "Overschrijvingen volgens Selectie: ";
      subTitel = list.SelectieNaam();
      return 2;
    case 14:
      titel = "Omschrijvingen volgens Zoekopdracht: ";
      subTitel = list.ZoekExpressie;
      return 2;
    case 18: titel = "Overschrijvingen volgens Zoekopdracht"; return 2;
    case 24: titel = "Alle Overschrijvingen"; return 2;
    case 26:
      titel = "Relatie " + relatieNaam(list.RelatieNr) + " Overschrijvingen";
      return 2;
    case 27: {
      // The counterparty and source of a drill-down list are those of the scratch selection.
      const WSelecties& s = book.Selecties[0];
      titel = "Relatie " + relatieNaam(s.RelatieNr) + " Overschrijvingen";
      subTitel = "van/naar bron " + (book.Bronnen.Valid(s.VanBron) ? book.Bronnen[s.VanBron].Naam : std::string());
      return 2;
    }
    case 29: titel = "Overschrijvingen met als code: " + list.CodeTekst; return 2;
    case 32: titel = "Code " + book.Selecties[0].Code; return 2;
    case 31:
      titel = "Omschrijvingen met opmerkingen volgens Zoekopdracht: ";
      subTitel = list.ZoekExpressie;
      return 2;
    default: return 0;
  }
}

}  // namespace kv
