/*
 * Turns refuelling and charging records into grid cells for three tables: one car's records row by
 * row, and a consumption and a cost comparison with a column per car. Both comparisons take their
 * totals from AutoSommen; the detail table lists the chosen period but looks back past its start
 * for figures per day and per year. FillAutoDetails only labels its last three rows, so
 * AutoStatistiekRijen has to follow it. The charts read the finished grids by row and column
 * number, so those numbers must stay in step.
 */
#include "engine/consumption/KVAutoTabellen.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/consumption/KVAutoGegevens.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZSaldos.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

namespace {

constexpr uint32_t kAutoDecimaal = cfFloat | cfFixedDecimals | cfRightAlign;
constexpr uint32_t kAutoBedrag = cfCurrency | cfRightAlign;
constexpr uint32_t kAutoTotaalRij = cfThickTop | cfBold;

void AutoLeeg(TKVGridModel& grid, int col, int row) { grid.AddCellFlags(row, row, col, col, cfEmpty); }

// A consumption as the unit shows it: km per litre, or litres per 100 km (0 stays 0).
double AutoVerbruikWaarde(double km, double liters, bool perHonderdKm) {
  // Zero litres gives 0 in both units instead of a division by zero. For example 500 km on 40
  // litres is 12.5 km/l, or 100 / 12.5 = 8 l/100km.
  const double kmPerLiter = liters > 0 ? km / liters : 0;
  if (!perHonderdKm) return kmPerLiter;
  return kmPerLiter > 0 ? 100 / kmPerLiter : 0;
}

// The column sizes of a comparison table: the label column and one per car (at least one).
int AutoVergelijkKolommen(const std::vector<int>& volgorde) {
  return 1 + std::max<int>(1, static_cast<int>(volgorde.size()));
}

// FD and LD are the first and last record date, N the number of records and R1 the table index of
// the first one. SK, SL and SB add up distance, quantity and cost; the z and w fields are the
// summer and winter shares.
struct TAutoSommen {
  TDateTime FD = 0, LD = 0;
  int N = 0;
  int R1 = 0;
  double SK = 0, SL = 0, SB = 0;
  double SKz = 0, SLz = 0, SKw = 0, SLw = 0;
};

// Over all records of one car (the whole table); with `zonderEerste` the sums leave out its
// first record.
TAutoSommen AutoSommen(const Book& book, int autonummer, bool zonderEerste) {
  TAutoSommen s;
  // The range starts inside out, so min and max take both dates from the records. With no record
  // these values remain, so a caller has to test N before using them.
  s.FD = EncodeDate(2050, 12, 31);
  s.LD = EncodeDate(1980, 1, 1);
  for (int i = 1; i <= book.AutoVerbruiken.Count(); ++i) {
    const WAutoVerbruik& v = book.AutoVerbruiken[i];
    if (v.Autonummer != autonummer) continue;
    ++s.N;
    if (s.R1 == 0) s.R1 = i;
    s.FD = std::min(s.FD, std::floor(v.Datum));
    s.LD = std::max(s.LD, std::floor(v.Datum));
    // Only the sums skip the first record; it still counts in N and opens the period. Its distance
    // was driven before that date, so it does not belong to the days from FD to LD.
    if (zonderEerste && s.N == 1) continue;
    s.SK += v.KM;
    s.SL += v.Liters;
    s.SB += v.Bedrag;
    const int maand = MonthOf(v.Datum);
    // June to September is summer and December to March winter. The other four months go into the
    // full sums only, so the seasons need not add up to SK and SL.
    if (maand >= 6 && maand <= 9) {
      s.SKz += v.KM;
      s.SLz += v.Liters;
    } else if (maand == 12 || maand <= 3) {
      s.SKw += v.KM;
      s.SLw += v.Liters;
    }
  }
  return s;
}

}  // namespace

// Hoeveelheid also marks an electric car: FillAutoDetails compares it with "kWh" to choose its
// headings, so the text has to stay the same in both places.
TAutoEenheden AutoEenheden(bool perHonderdKm, bool perJaar, bool elektrisch) {
  TAutoEenheden e;
  if (elektrisch) e.Verbruik = perHonderdKm ? "kWh/100km" : "km/kWh";
  else e.Verbruik = perHonderdKm ? "l/100km" : "km/l";
  e.Afstand = perJaar ? "km/jaar" : "km/dag";
  e.Hoeveelheid = elektrisch ? "kWh" : "l";
  return e;
}

std::vector<int> AutoVolgorde(const Book& book) {
  std::vector<int> v(static_cast<std::size_t>(book.Autos.Count()));
  // Book tables count from 1. The sort moves these indexes only and leaves the cars in the book
  // where they are.
  std::iota(v.begin(), v.end(), 1);
  std::stable_sort(v.begin(), v.end(),
                   [&book](int a, int b) { return book.Autos[a].Aanschafdatum < book.Autos[b].Aanschafdatum; });
  return v;
}

// ---- Page 1 ---------------------------------------------------------------------------------

int FillAutoDetails(const Book& book, const Session& session, const TAutoTabelKeuze& keuze,
                    const TAutoEenheden& eenheden, const TWeatherDays* weer, TKVGridModel& grid) {
  const auto& list = book.AutoVerbruiken;
  const bool euro = session.ValutaMode != 0;
  std::vector<int> records;
  for (int i = 1; i <= list.Count(); ++i) {
    const WAutoVerbruik& v = list[i];
    if (v.Autonummer == keuze.AutoNr && v.Datum >= keuze.Start && v.Datum <= keuze.Eind) records.push_back(i);
  }
  const int p = static_cast<int>(records.size());
  constexpr int kCols = 17;
  grid.FiltersAllowed = true;
  grid.DecimalsPerCell = false;
  grid.AutoRowSelect = true;
  grid.SetRealFixX(1);
  // One header row, p data rows and three statistics rows. Other functions get p back as the
  // number of rows minus 4, so an extra row here has to be counted there too.
  grid.SetGridSize(p + 4, kCols, 1, 0);
  grid.FirstDataRow = 1;
  grid.LastDataRow = p;
  grid.SortingAllowed = true;
  grid.SortSecondColumn = true;
  grid.SecondSortColumn = 4;

  // Cell types.
  const int last = p + 3;
  grid.SetCellFlags(0, 0, 0, kCols - 1, cfText);
  if (last >= 1) {
    grid.SetCellFlags(1, last, 0, 0, cfDate);
    for (int c : {1, 4, 5, 6, 7, 8, 9, 12, 13, 14}) grid.SetCellFlags(1, last, c, c, kAutoDecimaal);
    for (int c : {2, 3, 10, 11}) grid.SetCellFlags(1, last, c, c, kAutoBedrag);
    grid.SetCellFlags(1, last, 15, 16, cfText);
    // Column 0 was given the date type down to the last row; the three statistics rows carry a
    // label there, so they are set to text afterwards.
    grid.SetCellFlags(p + 1, last, 0, 0, cfText);
    grid.AddCellFlags(p + 1, p + 1, 0, kCols - 1, kAutoTotaalRij);
  }
  for (int c : {1, 7, 8}) grid.RealDecimals[static_cast<std::size_t>(c)] = 2;
  grid.CurDecimals[2] = 3;

  const bool elektrisch = eenheden.Hoeveelheid == "kWh";
  const char* const koppen[kCols] = {"Datum", elektrisch ? "kWh" : "Liter", elektrisch ? "kWh-prijs" : "Literprijs",
                                     "Kosten", "km van", "km tot", "km", nullptr, nullptr, nullptr, "Kosten/dag",
                                     "Kosten/100 km", nullptr, "Gem. Temp.", "Gem. Wind.", "Relatie", "Opmerkingen"};
  for (int c = 0; c < kCols; ++c) grid.CellData(c, 0) = koppen[c] ? std::string(koppen[c]) : std::string();
  grid.CellData(7, 0) = eenheden.Verbruik;
  grid.CellData(8, 0) = eenheden.Verbruik + " (1jr)";
  grid.CellData(9, 0) = eenheden.Afstand;
  grid.CellData(12, 0) = eenheden.Hoeveelheid + "/jaar";
  grid.CellData(0, p + 1) = std::string("Gemiddelde");
  grid.CellData(0, p + 2) = std::string("Minimum");
  grid.CellData(0, p + 3) = std::string("Maximum");

  for (int n = 1; n <= p; ++n) {
    const int m = records[static_cast<std::size_t>(n - 1)];
    const WAutoVerbruik& r = list[m];
    const double datum = std::floor(r.Datum);
    grid.CellData(0, n) = datum;
    grid.CellData(1, n) = r.Liters;
    grid.CellData(2, n) = EuroToValuta(session, euro, r.PrijsPerLiter);
    const double kosten = EuroToValuta(session, euro, r.Bedrag);
    grid.CellData(3, n) = kosten;
    grid.CellData(4, n) = r.KMStart;
    grid.CellData(5, n) = r.KMTot;
    grid.CellData(6, n) = r.KM;
    grid.CellData(7, n) = AutoVerbruikWaarde(r.KM, r.Liters, keuze.PerHonderdKm);

    // The one-year window: back from m while the record is of this car, not after m and at
    // most 365 days older.
    double sl = 0, sk = 0, kf = 0;
    TDateTime f = session.Today();
    // The first pass, k = m, meets its own conditions, so f and the sums are set from at least
    // that record. Stopping at the first other car or older date relies on a car's records lying
    // together in date order. Afterwards f and kf belong to the oldest record in the window.
    for (int k = m; k >= 1; --k) {
      const WAutoVerbruik& w = list[k];
      if (w.Autonummer != r.Autonummer || w.Datum > r.Datum || datum - std::floor(w.Datum) > 365) break;
      sl += w.Liters;
      sk += w.KM;
      kf = w.KM;
      f = std::floor(w.Datum);
    }
    // When the window holds no earlier day, one day is taken as its length, which keeps the
    // divisions by datum - f defined.
    if (f == datum) f -= 1;
    grid.CellData(8, n) = AutoVerbruikWaarde(sk, sl, keuze.PerHonderdKm);

    // Looks at the table, not at the rows shown, so the first row of the period still has a
    // predecessor when the car has older records.
    const bool heeftVorige = m > 1 && list[m - 1].Autonummer == r.Autonummer;
    if (heeftVorige) {
      const double dagen = datum - std::floor(list[m - 1].Datum);
      // Per year, the oldest record only marks the start of the window, so its distance is taken
      // off. With 500, 600 and 400 km on days 0, 100 and 200 the last row gives (1500 - 500) *
      // 365.25 / 200 = 1826.25. Per day, two records on one date leave the distance undivided.
      if (keuze.PerJaar) grid.CellData(9, n) = (sk - kf) * 365.25 / (datum - f);
      else grid.CellData(9, n) = dagen > 0 ? r.KM / dagen : r.KM;
      grid.CellData(10, n) = dagen > 0 ? kosten / dagen : kosten;
      grid.CellData(12, n) = sl * 365.25 / (datum - f);
    } else {
      // A car's first record has no earlier date to measure from, so these columns show nothing
      // rather than a misleading 0. The charts skip such cells.
      grid.CellData(9, n) = 0.0;
      grid.CellData(10, n) = 0.0;
      for (int c : {9, 10, 12}) AutoLeeg(grid, c, n);
    }
    grid.CellData(11, n) = r.KM > 0 ? 100 * kosten / r.KM : 0.0;

    // The weather between the previous row's date and this one's.
    bool weerGevuld[2] = {false, false};
    if (n > 1 && weer) {
      const int32_t van = static_cast<int32_t>(std::floor(list[records[static_cast<std::size_t>(n - 2)]].Datum));
      const int32_t tot = static_cast<int32_t>(datum);
      for (int k = 0; k < 2; ++k) {
        const float mean = GetWeatherMean(van, tot, *weer, k == 0 ? wcTemperature : wcWind);
        if (mean == kNoWeatherData) continue;
        grid.CellData(13 + k, n) = static_cast<double>(mean);
        weerGevuld[k] = true;
      }
    }
    for (int k = 0; k < 2; ++k)
      if (!weerGevuld[k]) AutoLeeg(grid, 13 + k, n);
    grid.CellData(15, n) = r.Relatienummer > 0 ? GetRelatieName(book, r.Relatienummer) : std::string();
    grid.CellData(16, n) = r.Opmerking;
  }
  grid.SetSortMode(keuze.SortModus);
  grid.SetSortColumn(std::clamp(keuze.SortKolom, 0, kCols - 1));
  grid.Sort(false);
  // This is a table index taken from `records`, so the sort order does not affect it.
  // AutoRecordVanRij adds the stored row number to it to find the record behind a row.
  return p > 0 ? records.front() : 0;
}

void AutoStatistiekRijen(TKVGridModel& grid, bool perHonderdKm) {
  // Takes the data row count back from the grid, which works only with the four extra rows of
  // FillAutoDetails. A grid that is too small is left alone.
  const int p = grid.GetRows() - 4;
  if (p < 0 || grid.GetColumns() < 15) return;
  for (int c : {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14}) grid.PutColumnStatistics(c, 1, p, true);
  // The average consumption is the total distance over the total quantity of the rows shown,
  // not the mean of the rows' own figures.
  double l = 0, k = 0;
  int rijen = 0;
  for (int r = 1; r <= p; ++r) {
    if (!grid.RowVisible.at(static_cast<std::size_t>(r))) continue;
    if ((grid.CellFlags(1, r) & cfEmpty) || (grid.CellFlags(6, r) & cfEmpty)) continue;
    double liters = 0, km = 0;
    VarToNumber(grid.CellData(1, r), grid.FormatSettings, liters);
    VarToNumber(grid.CellData(6, r), grid.FormatSettings, km);
    l += liters;
    k += km;
    ++rijen;
  }
  double gem = 0;
  // With 400 km on 20 litres and 100 km on 10 litres this gives 500 / 30 = 16.67 km/l, where the
  // mean of 20 and 10 would be 15.
  if (rijen > 0) {
    if (perHonderdKm) gem = k > 0 ? l * 100 / k : 0;
    else gem = l > 0 ? k / l : 0;
  }
  // Has to come after PutColumnStatistics, which is also called for column 7. Clearing cfEmpty
  // lets the figure show, even as 0 when no row counts.
  grid.CellData(7, p + 1) = gem;
  grid.CellFlags(7, p + 1) &= ~cfEmpty;
}

// ---- Page 2 ---------------------------------------------------------------------------------

void FillAutoVergelijking(const Book& book, const Session& session, const std::vector<int>& volgorde,
                          const TAutoEenheden& eenheden, bool perHonderdKm, TKVGridModel& grid) {
  const bool euro = session.ValutaMode != 0;
  constexpr int kRows = 19;
  const int cols = AutoVergelijkKolommen(volgorde);
  grid.FiltersAllowed = false;
  grid.ClearFilters();
  grid.DecimalsPerCell = false;
  grid.AutoRowSelect = false;
  grid.SortingAllowed = false;
  grid.SetRealFixX(2);
  grid.SetGridSize(kRows, cols, 1, 1);
  grid.FirstDataRow = 1;
  grid.LastDataRow = kRows - 1;
  grid.SetCellFlags(0, kRows - 1, 0, 0, cfText);
  grid.SetCellFlags(0, 2, 1, cols - 1, cfText);
  grid.SetCellFlags(3, 5, 1, cols - 1, cfDate);
  for (int r : {6, 7, 8, 14, 18}) grid.SetCellFlags(r, r, 1, cols - 1, cfInteger | cfRightAlign);
  for (int r : {9, 15, 16, 17}) grid.SetCellFlags(r, r, 1, cols - 1, kAutoBedrag);
  grid.SetCellFlags(10, 13, 1, cols - 1, kAutoDecimaal);

  const std::string v = eenheden.Verbruik;
  const char* const labels[kRows] = {"Naam", "Kenteken", "Soort brandstof", "Datum Aanschaf", "Start datum gegevens",
                                     "Eind datum gegevens", "Km stand", "Totaal km", "Totaal verbruik (l)",
                                     "Totaal kosten", nullptr, nullptr, nullptr, "Gemiddelde km/dag",
                                     "Gemiddelde km/jaar", "Gemiddelde Stroom-/Brandstofprijs",
                                     "Gemiddelde kosten/dag", "Gemiddelde kosten/100 km", "CO2 uitstoot g/km"};
  for (int r = 0; r < kRows; ++r) grid.CellData(0, r) = labels[r] ? std::string(labels[r]) : std::string();
  grid.CellData(0, 10) = "Gemiddelde verbruik (" + v + ")";
  grid.CellData(0, 11) = "  's zomers (" + v + ")";
  grid.CellData(0, 12) = "  's winters (" + v + ")";

  const TDateTime today = session.Today();
  for (std::size_t i = 0; i < volgorde.size(); ++i) {
    const int c = static_cast<int>(i) + 1;
    const WAuto& a = book.Autos[volgorde[i]];
    const TAutoSommen s = AutoSommen(book, a.Autonummer, false);
    const TDateTime fd = s.N > 0 ? s.FD : today - 1;
    const TDateTime ld = s.N > 0 ? s.LD : today;
    grid.CellData(c, 0) = a.Naam;
    grid.CellData(c, 1) = a.Kenteken;
    grid.CellData(c, 2) = BrandstofNaam(a.Brandstofsoort);
    grid.CellData(c, 3) = a.Aanschafdatum;
    grid.CellData(c, 4) = fd;
    grid.CellData(c, 5) = ld;
    grid.CellData(c, 6) = a.KMStand;
    grid.CellData(c, 7) = s.SK;
    grid.CellData(c, 8) = s.SL;
    grid.CellData(c, 9) = EuroToValuta(session, euro, s.SB);
    grid.CellData(c, 10) = AutoVerbruikWaarde(s.SK, s.SL, perHonderdKm);
    grid.CellData(c, 11) = AutoVerbruikWaarde(s.SKz, s.SLz, perHonderdKm);
    grid.CellData(c, 12) = AutoVerbruikWaarde(s.SKw, s.SLw, perHonderdKm);
    const double dagen = ld - fd;
    // The first record's distance and cost fall before the span, so both are taken off. With 500,
    // 600 and 400 km on days 0, 100 and 200 that is 1000 / 200 = 5 km per day, or 1826 per year.
    // Records on a single date give 0.
    const bool span = s.N > 0 && dagen != 0;
    const double r1km = s.R1 > 0 ? book.AutoVerbruiken[s.R1].KM : 0;
    const double r1bedrag = s.R1 > 0 ? book.AutoVerbruiken[s.R1].Bedrag : 0;
    const double kmDag = span ? (s.SK - r1km) / dagen : 0;
    grid.CellData(c, 13) = kmDag;
    grid.CellData(c, 14) = std::round(kmDag * 365.25);
    grid.CellData(c, 15) = s.SL > 0 ? EuroToValuta(session, euro, s.SB) / s.SL : 0.0;
    grid.CellData(c, 16) = span ? EuroToValuta(session, euro, s.SB - r1bedrag) / dagen : 0.0;
    grid.CellData(c, 17) = s.SK > 0 ? s.SB * 100 / s.SK : 0.0;
    double co2 = 0;
    if (s.SK > 0) {
      // Litres per km times this factor gives grams per km: 60 litres over 1000 km with fuel code
      // 0 is 0.06 * 2420 = 145.2, shown as 145. Codes other than 0, 1 and 2 give 0.
      const double factor = a.Brandstofsoort == 0 ? 2420 : a.Brandstofsoort == 1 ? 2640 : a.Brandstofsoort == 2 ? 1610 : 0;
      co2 = std::round(s.SL / s.SK * factor);
    }
    grid.CellData(c, 18) = co2;
  }
}

// ---- Page 3 ---------------------------------------------------------------------------------

void FillAutoKosten(Book& book, const Session& session, const std::vector<int>& volgorde, bool kostenViaBron,
                    TKVGridModel& grid) {
  constexpr int kRows = 40;
  const int cols = AutoVergelijkKolommen(volgorde);
  grid.FiltersAllowed = false;
  grid.ClearFilters();
  grid.SortingAllowed = false;
  grid.AutoRowSelect = false;
  grid.DecimalsPerCell = true;
  grid.SetRealFixX(2);
  grid.SetCurFixX(2);
  grid.SetGridSize(kRows, cols, 1, 1);
  grid.FirstDataRow = 1;
  grid.LastDataRow = kRows - 1;
  const int lc = cols - 1;
  grid.SetCellFlags(0, kRows - 1, 0, 0, cfText);
  grid.SetCellFlags(0, 2, 1, lc, cfText);
  for (int r : {3, 5, 7, 8}) grid.SetCellFlags(r, r, 1, lc, cfDate);
  for (int r = 1; r < kRows; ++r) {
    if ((r >= 13 && r <= 24) || (r >= 28 && r <= 39) || r == 4 || r == 6 || r == 9)
      grid.SetCellFlags(r, r, 1, lc, kAutoBedrag);
  }
  grid.SetCellFlags(11, 11, 1, lc, kAutoDecimaal);
  grid.SetCellFlags(26, 26, 1, lc, cfInteger | cfRightAlign);
  for (int r : {10, 12, 25, 27}) grid.SetCellFlags(r, r, 1, lc, cfEmpty);
  for (int r : {10, 25}) grid.AddCellFlags(r, r, 0, lc, kAutoTotaalRij);
  for (int r : {18, 23, 24, 33, 38, 39}) grid.AddCellFlags(r, r, 1, lc, cfLineTop);
  grid.AddCellFlags(10, 24, 0, lc, cfBackground1);
  grid.AddCellFlags(25, 39, 0, lc, cfBackground2);
  for (int c = 1; c <= lc; ++c) {
    grid.SetCellDecimals(c, 11, 1);
    for (int r = 28; r <= 39; ++r) grid.SetCellDecimals(c, r, 3);
  }

  const char* const labels[kRows] = {
      "Naam", "Kenteken", "Soort brandstof", "Datum aanschaf", "Waarde aanschaf", "Verkoop/huidige datum",
      "Verkoop/huidige waarde", "Start datum gegevens", "Eind datum gegevens", "Gemiddelde Stroom-/Brandstofprijs",
      "Kosten per maand", "  Aantal maanden met gegevens", "  Vaste kosten", "    Motorrijtuigenbelasting",
      "    Verzekering", "    Afschrijving", "    Financiering", "    Onderhoud", "  Vaste kosten totaal",
      "  Variabele kosten", "    Stroom/Brandstof", "    Reparatie", "    Diversen", "  Variabele kosten totaal",
      "Kosten per maand totaal", "Kosten per kilometer ", "  Kilometers", "  Vaste kosten",
      "    Motorrijtuigenbelasting", "    Verzekering", "    Afschrijving", "    Financiering", "    Onderhoud",
      "  Vaste kosten totaal", "  Variabele kosten", "    Stroom/Brandstof", "    Reparatie", "    Diversen",
      "  Variabele kosten totaal", "Kosten per km totaal"};
  for (int r = 0; r < kRows; ++r) grid.CellData(0, r) = std::string(labels[r]);

  const TDateTime today = session.Today();
  for (std::size_t i = 0; i < volgorde.size(); ++i) {
    const int c = static_cast<int>(i) + 1;
    WAuto& a = book.Autos[volgorde[i]];
    if (!a.Verkocht) a.Verkoopdatum = today;
    grid.CellData(c, 0) = a.Naam;
    grid.CellData(c, 1) = a.Kenteken;
    grid.CellData(c, 2) = BrandstofNaam(a.Brandstofsoort);
    grid.CellData(c, 3) = a.Aanschafdatum;
    grid.CellData(c, 4) = a.Aanschafprijs;
    grid.CellData(c, 5) = a.Verkoopdatum;
    // Net amount of a source over a period: in minus out. An invalid source gives 0, so that cost
    // counts as nothing.
    auto inUit = [&book](int bron, TDateTime van, TDateTime tot) {
      double in = 0, uit = 0;
      if (book.Bronnen.Valid(bron)) InUitBronVanTot(book, bron, van, tot, in, uit);
      return in - uit;
    };
    // An unsold car is worth its purchase price less the net amount of its depreciation source so
    // far: 20000 with a net 6000 booked there gives 14000.
    grid.CellData(c, 6) = a.Verkocht ? a.Verkoopprijs : a.Aanschafprijs - inUit(a.AfschrijvingBron, a.Aanschafdatum, today);

    TAutoSommen s = AutoSommen(book, a.Autonummer, true);
    if (s.N == 0) {
      // Without records there is no period to divide by: the figures stay empty.
      for (int r = 7; r < kRows; ++r) AutoLeeg(grid, c, r);
      continue;
    }
    // A month counts as 30.44 days, about 365.25 / 12. m0 divides the sums of the records and m
    // the source transactions; they differ only when a record is dated before 1980. LD starts at
    // 1980 in AutoSommen, so m cannot fall below 0.
    double m0 = (s.LD - s.FD) / 30.44;
    s.FD = std::max(s.FD, EncodeDate(1980, 1, 1));
    double m = (s.LD - s.FD) / 30.44;
    // A divisor of 0 becomes 1. With all records on one date the monthly figures then equal the
    // full amounts, and without distance the figures per km do.
    if (m0 == 0) m0 = 1;
    if (m == 0) m = 1;
    if (s.SK == 0) s.SK = 1;
    grid.CellData(c, 7) = s.FD;
    grid.CellData(c, 8) = s.LD;
    grid.CellData(c, 9) = s.SL > 0 ? s.SB / s.SL : 0.0;
    grid.CellData(c, 11) = m;
    grid.CellData(c, 26) = s.SK;
    const auto perMaand = [&](int bron) { return inUit(bron, s.FD, s.LD) / m; };
    const auto perKm = [&](int bron) { return inUit(bron, s.FD, s.LD) / s.SK; };
    // The order fixes the rows: entry k goes to row 13 + k per month and 28 + k per km, and k == 2
    // below means depreciation.
    const int bronnen[5] = {a.MotorrijtuigenbelastingBron, a.VerzekeringBron, a.AfschrijvingBron, a.FinancieringBron,
                            a.OnderhoudBron};
    double vastMaand = 0, vastKm = 0;
    bool kmLeeg = false;
    for (int k = 0; k < 5; ++k) {
      double pm = perMaand(bronnen[k]);
      double pk = perKm(bronnen[k]);
      // For a sold car the real loss in value replaces the bookings. Bought for 20000 and sold for
      // 8000 after 1500 days, that is 12000 * 30.44 / 1500 = 243.52 per month. With 40000 km over
      // 1000 days of records the ownership counts as 60000 km, so 0.20 per km.
      if (k == 2 && a.Verkocht && a.Aanschafprijs > 0 && a.Aanschafdatum < a.Verkoopdatum) {
        const double d = a.Aanschafprijs - a.Verkoopprijs;
        const double t = a.Verkoopdatum - a.Aanschafdatum;
        pm = d * 30.44 / t;
        // The km of the whole ownership from the km per day of the records: none when they share
        // one date.
        if (s.LD > s.FD) pk = d / (t * s.SK / (s.LD - s.FD));
        else kmLeeg = true;
      }
      grid.CellData(c, 13 + k) = pm;
      grid.CellData(c, 28 + k) = pk;
      vastMaand += pm;
      vastKm += pk;
    }
    const double brandstofMaand = kostenViaBron ? perMaand(a.BrandstofverbruikBron) : s.SB / m0;
    const double brandstofKm = kostenViaBron ? perKm(a.BrandstofverbruikBron) : s.SB / s.SK;
    const double varMaand = brandstofMaand + perMaand(a.ReparatieBron) + perMaand(a.DiversenBron);
    const double varKm = brandstofKm + perKm(a.ReparatieBron) + perKm(a.DiversenBron);
    grid.CellData(c, 18) = vastMaand;
    grid.CellData(c, 20) = brandstofMaand;
    grid.CellData(c, 21) = perMaand(a.ReparatieBron);
    grid.CellData(c, 22) = perMaand(a.DiversenBron);
    grid.CellData(c, 23) = varMaand;
    grid.CellData(c, 24) = vastMaand + varMaand;
    grid.CellData(c, 33) = vastKm;
    grid.CellData(c, 35) = brandstofKm;
    grid.CellData(c, 36) = perKm(a.ReparatieBron);
    grid.CellData(c, 37) = perKm(a.DiversenBron);
    grid.CellData(c, 38) = varKm;
    grid.CellData(c, 39) = vastKm + varKm;
    // The fixed total and the grand total contain the depreciation per km, so they are emptied
    // along with it.
    if (kmLeeg)
      for (int r : {30, 33, 39}) AutoLeeg(grid, c, r);
  }
}

}  // namespace kv
