/*
 * Supports the car window around its tables: it stores the settings, limits the period, edits,
 * deletes and imports records, and prepares chart data. The functions that change records update
 * the book first and send NotifyRecordsChanged afterwards, with a sort in between where records
 * were altered or added. The chart functions read the finished grids by row and column number,
 * except for the two charts over all cars, which go back to the records. Detail rows can be
 * sorted, so a shown row number goes through GetDataRow before it is used.
 */
#include "engine/consumption/KVAutoVerbruik.h"
#include "engine/consumption/KVGLWVerbruik.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>

#include "engine/components/grid/KVGridPrint.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/consumption/KVAutoGegevens.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZAutoVerbruik.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/import/KVImpFormData.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// Positions of the settings in the stored form entry, shared by ReadAutoVensterOpties and
// WriteAutoVensterOpties. Renumbering them makes entries saved earlier read back as different
// settings.
enum TAutoWoord : int {
  awAutoNr = 7,
  awPagina = 8,
  awSortKolom = 9,
  awSortModus = 10,
  awKostenViaBron = 11,
  awPerHonderdKm = 12,
  awPerJaar = 13,
  awGrafiek = 14,
};

double AutoGridGetal(const TKVGridModel& grid, int col, int row) {
  double d = 0;
  VarToNumber(grid.CellData(col, row), grid.FormatSettings, d);
  return d;
}

// The data rows of the detail table in the shown order, each with whether a filter hides it.
struct TAutoGrafiekRij {
  int Rij = 0;
  bool Verborgen = false;
};
std::vector<TAutoGrafiekRij> AutoGrafiekRijen(const TKVGridModel& grid) {
  std::vector<TAutoGrafiekRij> rijen;
  const int p = grid.GetRows() - 4;
  // s is the shown position and `stored` the row behind it. RowVisible goes by stored row, and a
  // row beyond its end counts as hidden.
  for (int s = 1; s <= p; ++s) {
    const int stored = grid.GetDataRow(s);
    if (stored < 1 || stored > p) continue;
    const bool zichtbaar = static_cast<std::size_t>(stored) < grid.RowVisible.size() &&
                           grid.RowVisible[static_cast<std::size_t>(stored)];
    rijen.push_back({stored, !zichtbaar});
  }
  return rijen;
}

}  // namespace

bool ReadAutoVensterOpties(const TFormDataEntry& e, TAutoVensterOpties& o) {
  if (e[kFdInUse] != 1) return false;
  o.AutoNr = FormDataWord(e, awAutoNr);
  o.Pagina = FormDataWord(e, awPagina);
  o.SortKolom = FormDataWord(e, awSortKolom);
  o.SortModus = FormDataWord(e, awSortModus);
  o.KostenViaBron = FormDataWord(e, awKostenViaBron) == 1;
  o.PerHonderdKm = FormDataWord(e, awPerHonderdKm) == 1;
  o.PerJaar = FormDataWord(e, awPerJaar) == 1;
  const int tag = FormDataWord(e, awGrafiek);
  // A tag outside the known range becomes 0, which falls in the default case of AutoDetailGrafiek.
  o.GrafiekTag = tag >= kAutoGrafiekEerste && tag <= kAutoGrafiekLaatste ? tag : 0;
  return true;
}

void WriteAutoVensterOpties(TFormDataEntry& e, const TAutoVensterOpties& o) {
  // The words hold 16 bits, so a value outside 0 to 65535 is stored as 0; a plain cast would turn
  // 65537 into 1. kFdInUse is not set here, and an entry without it is not read back.
  const auto woord = [](int v) { return static_cast<uint16_t>(v < 0 || v > 0xFFFF ? 0 : v); };
  SetFormDataWord(e, awAutoNr, woord(o.AutoNr));
  SetFormDataWord(e, awPagina, woord(o.Pagina));
  SetFormDataWord(e, awSortKolom, woord(o.SortKolom));
  SetFormDataWord(e, awSortModus, woord(o.SortModus));
  SetFormDataWord(e, awKostenViaBron, o.KostenViaBron ? 1 : 0);
  SetFormDataWord(e, awPerHonderdKm, o.PerHonderdKm ? 1 : 0);
  SetFormDataWord(e, awPerJaar, o.PerJaar ? 1 : 0);
  SetFormDataWord(e, awGrafiek, woord(o.GrafiekTag));
}

TAutoPeriode AutoPeriodeBereik(const Book& book, int autonummer, TDateTime today) {
  TAutoPeriode p{EncodeDate(YearOf(today), 1, 1), std::floor(today)};
  bool eerste = true;
  for (const WAutoVerbruik& v : book.AutoVerbruiken) {
    if (v.Autonummer != autonummer) continue;
    // The first record replaces the default start instead of being compared with it. Otherwise a
    // car whose records begin on 1 March this year would keep 1 January as its start.
    p.Start = eerste ? std::floor(v.Datum) : std::min(p.Start, std::floor(v.Datum));
    eerste = false;
  }
  return p;
}

TAutoPeriode AutoPeriodeBinnen(TAutoPeriode p, const TAutoPeriode& bereik) {
  // AutoPeriodeBereik can give a start after today when a car's earliest record lies in the
  // future. std::max keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  p.Start = std::clamp(p.Start, bereik.Start, std::max(bereik.Start, bereik.Eind));
  p.Eind = std::clamp(p.Eind, bereik.Start, std::max(bereik.Start, bereik.Eind));
  // A reversed choice collapses to one day: 10 March to 5 March becomes 10 March only.
  if (p.Eind < p.Start) p.Eind = p.Start;
  return p;
}

std::string AutoVerbruikCaption(const Book& book, int autonummer, const TAutoPeriode& p, const TFormatSettings& fs) {
  const int index = FindAutoIndex(book, autonummer);
  const std::string naam = book.Autos.Valid(index) ? book.Autos[index].Naam : "";
  return "Stroom-/Brandstofverbruik Auto/Motor \"" + naam + "\" " + FormatDateTime(fs.ShortDateFormat, p.Start, fs) +
         " t/m " + FormatDateTime(fs.ShortDateFormat, p.Eind, fs);
}

std::string AutoPrintTitel(const Book& book, int autonummer, int pagina) {
  if (pagina == 2) return "Vergelijking auto's";
  if (pagina == 3) return "Vergelijking kosten auto's";
  const int index = FindAutoIndex(book, autonummer);
  if (!book.Autos.Valid(index)) return "Details ";
  const WAuto& a = book.Autos[index];
  return "Details " + a.Naam + (a.Kenteken.empty() ? "" : " (" + a.Kenteken + ")");
}

bool AutoPrintTabel(Book& book, TPrintEngine& engine, const std::string& caption, const std::string& titel,
                    TKVGridModel& grid, TKVGridPrinter& printer) {
  return ConsumptionPrintTable(book, kAutoVerbruikTag, "KV_AutoVerbruik", engine, caption, titel, grid, printer);
}

int AutoRecordVanRij(const TKVGridModel& grid, int eersteRecord, int row) {
  const int p = grid.GetRows() - 4;
  // Header and statistics rows give 0. With first record 41, a shown row whose stored row is 5
  // gives 41 + 5 - 1 = 45, which holds while the listed records lie next to each other in
  // AutoVerbruiken.
  if (eersteRecord < 1 || row < 1 || row > p) return 0;
  return eersteRecord + grid.GetDataRow(row) - 1;
}

bool AutoWijzigRecord(Book& book, int index, const WAutoVerbruik& nieuw) {
  if (!book.AutoVerbruiken.Valid(index)) return false;
  WAutoVerbruik& r = book.AutoVerbruiken[index];
  // Compared before the fields are overwritten. Only the calendar day counts, so a changed time of
  // day is no change here.
  const bool kmOfDatum = r.KM != nieuw.KM || std::floor(r.Datum) != std::floor(nieuw.Datum);
  r.Autonummer = nieuw.Autonummer;
  r.Datum = nieuw.Datum;
  r.KM = nieuw.KM;
  r.PrijsPerLiter = nieuw.PrijsPerLiter;
  r.Liters = nieuw.Liters;
  r.KMStart = nieuw.KMStart;
  r.KMTot = nieuw.KMTot;
  r.Opmerking = nieuw.Opmerking;
  r.InvoerMethode = nieuw.InvoerMethode;
  r.Relatienummer = nieuw.Relatienummer;
  r.Bedrag = r.Liters * r.PrijsPerLiter;
  // Read before the sort, because sorting can move a different record into the slot that `r`
  // refers to. The caller's index may be outdated afterwards for the same reason.
  const bool gereden = r.InvoerMethode == 0;
  SortAutoVerbruik(book);
  NotifyRecordsChanged(book, TRecordKind::Cars);
  return gereden && kmOfDatum;
}

void AutoVerwijderRecords(Book& book, std::vector<int> indexen) {
  for (std::size_t i = 0; i < indexen.size(); ++i) {
    const int weg = indexen[i];
    if (!book.AutoVerbruiken.Valid(weg)) continue;
    book.AutoVerbruiken.Delete(weg);
    // Each deletion moves the records behind it up by one. For 3, 5, 4 the rest of the list
    // becomes 4, 3 after the first step and still hits the old 5 and 4. The indexes must differ: a
    // repeated 3 would remove the record that moved up.
    for (std::size_t j = i + 1; j < indexen.size(); ++j)
      if (indexen[j] > weg) --indexen[j];
  }
  NotifyRecordsChanged(book, TRecordKind::Cars);
}

int AutoHaalRelaties(Book& book, int autonummer, bool vergelijkBedrag) {
  const int index = FindAutoIndex(book, autonummer);
  if (!book.Autos.Valid(index)) return 0;
  const int bron = book.Autos[index].BrandstofverbruikBron;
  int gevuld = 0;
  for (WAutoVerbruik& r : book.AutoVerbruiken) {
    if (r.Autonummer != autonummer || r.Relatienummer != 0) continue;
    // Runs from the last transaction backwards and stops at the first match, so the one nearest
    // the end wins. If that one has no relation, the record stays at 0 and is not counted.
    for (WOSPointer p = book.LastWOS(); p; p = p->Prev()) {
      if (p->NaarBron != bron || std::floor(p->Datum) != std::floor(r.Datum)) continue;
      // The cost of a record can be an unrounded product, so amounts match within half a cent:
      // 32.17 litres at 1.859 is 59.80403 and still matches a transaction of 59.80.
      if (vergelijkBedrag && std::fabs(p->Bedrag - r.Bedrag) >= 0.005) continue;
      r.Relatienummer = p->RelatieNummer;
      if (r.Relatienummer != 0) ++gevuld;
      break;
    }
  }
  if (gevuld > 0) NotifyRecordsChanged(book, TRecordKind::Cars);
  return gevuld;
}

TAutoImportResultaat AutoImporteer(Book& book, const Session& session, const std::vector<std::string>& regels,
                                   int autonummer, char scheiding, bool euro) {
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  TAutoImportResultaat res;
  res.Eerste = EncodeDate(2050, 12, 31);
  res.Laatste = EncodeDate(1980, 1, 1);
  const TDateTime start1980 = EncodeDate(1980, 1, 1);
  const TDateTime today = session.Today();
  TBookEventBatch batch(book);
  for (const std::string& regel : regels) {
    if (Trim(regel).empty()) continue;
    std::string rest = regel, veld;
    WAutoVerbruik r;
    NextField(rest, veld, scheiding);
    r.Datum = TextToDate(Trim(veld), fs, today);
    // A date of 0 means the text could not be read. Stopping only ends the loop: lines added
    // before stay in the book and are still sorted and reported.
    if (r.Datum == 0) {
      ShowError("Importeren gestopt. Zorg voor een juist datumformaat in het te importeren bestand.  Zie de hulpfile "
                "voor het juiste formaat.");
      res.Gestopt = true;
      break;
    }
    // The range is widened before the checks on distance and date, so skipped lines count in it.
    // Without a readable date it keeps its inverted starting values.
    res.Eerste = std::min(res.Eerste, r.Datum);
    res.Laatste = std::max(res.Laatste, r.Datum);
    double liters = 0, prijs = 0, km = 0;
    NextField(rest, veld, scheiding);
    bool ok = ParseNumber(Trim(veld), liters, false, fs);
    NextField(rest, veld, scheiding);
    ok = ok && ParseNumber(Trim(veld), prijs, false, fs);
    NextField(rest, veld, scheiding);
    // An empty distance is not a format error: km stays 0 and the line is skipped further down.
    // Text that is no number stops the import.
    if (ok && !Trim(veld).empty()) ok = ParseNumber(Trim(veld), km, false, fs);
    if (!ok) {
      ShowError("Importeren gestopt. Zorg voor een juist getalformaat in het te importeren bestand. Zie de hulpfile "
                "voor het juiste formaat.");
      res.Gestopt = true;
      break;
    }
    r.Liters = liters;
    // Prices are kept in euros. At the fixed rate of 2.20371 guilders, a price of 2.20 becomes
    // about 0.998.
    r.PrijsPerLiter = euro ? prijs : prijs / session.Regional.GuldenRate;
    r.KM = km;
    r.Bedrag = r.PrijsPerLiter * r.Liters;
    r.Autonummer = autonummer;
    if (r.KM > 0 && r.Datum > start1980 && r.Datum <= today) {
      book.AutoVerbruiken.Add(r);
      ++res.Toegevoegd;
    } else {
      ++res.Overgeslagen;
    }
  }
  if (res.Overgeslagen > 0)
    ShowWarning(std::to_string(res.Overgeslagen) +
                " gegevens zijn niet geïmporteerd! Mogelijke redenen: km's=0 of datum buiten bereik.");
  SortAutoVerbruik(book);
  if (res.Toegevoegd > 0) NotifyRecordsChanged(book, TRecordKind::Cars);
  return res;
}

// ---- Charts -----------------------------------------------------------------------------------

TAutoGrafiek AutoDetailGrafiek(const Book& book, const Session& session, const TKVGridModel& grid, int tag,
                               const std::string& autoNaam, const TAutoEenheden& e, bool perHonderdKm) {
  TAutoGrafiek g;
  const std::string valuta = ValutaSymbol(session, session.ValutaMode != 0);
  // These two charts ignore the period, sorting and filters of the detail table. A car without
  // usable records still adds an empty series, which keeps names, points and axes in step.
  if (tag == 10002 || tag == 10006) {
    // All cars from the usage records, a series per car in table order.
    const bool prijzen = tag == 10006;
    g.XY = true;
    g.Layout = "auto_verbruik.gof";
    for (const WAuto& a : book.Autos) {
      g.SerieNamen.push_back(prijzen ? BrandstofNaam(a.Brandstofsoort) + " (" + a.Naam + ")"
                                     : a.Naam + " (" + BrandstofNaam(a.Brandstofsoort) + ")");
      std::vector<std::pair<double, double>> punten;
      for (const WAutoVerbruik& v : book.AutoVerbruiken) {
        if (v.Autonummer != a.Autonummer) continue;
        if (prijzen) {
          punten.emplace_back(v.Datum, v.PrijsPerLiter);
        } else {
          // A converted old record can hold 0 litres or 0 km: it has no consumption to draw.
          if (!(v.Liters > 0 && v.KM > 0)) continue;
          punten.emplace_back(v.Datum, perHonderdKm ? 100 * v.Liters / v.KM : v.KM / v.Liters);
        }
      }
      g.Punten.push_back(std::move(punten));
      g.RechterAs.push_back(false);
    }
    g.Header1 = prijzen ? "Brandstofprijzen" : "Verbruik";
    g.YTitel = prijzen ? valuta + "/l" : e.Verbruik;
    g.XTitel = "Datum";
    g.DatumAs = true;
    return g;
  }
  // Every data row gives its point; a row a filter hides gives a point drawn apart.
  const std::vector<TAutoGrafiekRij> rijen = AutoGrafiekRijen(grid);
  if (tag == 10005) {
    g.XY = true;
    g.Layout = "auto_verbruik_vs_temp.gof";
    g.SerieNamen = {autoNaam};
    g.RechterAs = {false};
    std::vector<std::pair<double, double>> punten;
    for (const TAutoGrafiekRij& rij : rijen) {
      const int r = rij.Rij;
      if (grid.GetDataRow(1) == r) continue;  // the first row has no weather
      // Column 12 is empty for a car's first record and column 13 when no temperature was found;
      // such rows give no point. Verborgen grows only together with the points, so both share
      // their index.
      if ((grid.CellFlags(12, r) & cfEmpty) || (grid.CellFlags(13, r) & cfEmpty)) continue;
      punten.emplace_back(AutoGridGetal(grid, 13, r), AutoGridGetal(grid, 7, r));
      g.Verborgen.push_back(rij.Verborgen);
    }
    g.Punten.push_back(std::move(punten));
    g.Header1 = "Verbruik versus temperatuur";
    g.XTitel = "Temperatuur (\xC2\xB0" "C)";
    g.YTitel = "Verbruik (" + e.Verbruik + ")";
    return g;
  }
  // `hoofd` and `tweede` are grid columns. They start at consumption and its one-year average, and
  // the tag may replace them; -1 for `tweede` means a single series.
  int hoofd = 7, tweede = 8;
  g.XY = true;
  g.Layout = "auto_verbruik.gof";
  g.Header2 = autoNaam;
  g.XTitel = "Datum";
  g.DatumAs = true;
  // The costs per day or per 100 km (column `kolom`), the price per unit beside them on the
  // right axis.
  const auto kosten = [&](int kolom, const std::string& per) {
    hoofd = kolom;
    tweede = 2;
    g.Header1 = "Stroom-/Brandstofkosten per " + per;
    g.YTitel = valuta + "/" + per + ")";
    g.Y2Titel = valuta + "/" + e.Hoeveelheid;
    g.SerieNamen = {"Kosten per " + per, "Kosten per " + e.Hoeveelheid};
  };
  // One column alone, its name the chart's title.
  const auto alleen = [&](int kolom, const std::string& naam, const std::string& eenheid) {
    hoofd = kolom;
    tweede = -1;
    g.Header1 = naam;
    g.YTitel = eenheid;
    g.SerieNamen = {g.Header1};
  };
  switch (tag) {
    case 10003: kosten(10, "dag"); break;
    case 10007: kosten(11, "100 km"); break;
    case 10008: alleen(12, e.Hoeveelheid + " per jaar", e.Hoeveelheid); break;
    case 10004: alleen(9, e.Afstand, "km"); break;
    default:
      g.Layout = "auto_verbruik2.gof";
      g.Header1 = "Verbruik";
      g.YTitel = e.Verbruik;
      g.SerieNamen = {"Verbruik", "Gemiddelde laatste jaar"};
      break;
  }
  // The switch has to set SerieNamen first, as it decides the number of series. The right axis
  // serves only the price in column 2; for a single series the list is cut to one.
  g.Punten.resize(g.SerieNamen.size());
  g.RechterAs = {false, tweede == 2};
  g.RechterAs.resize(g.SerieNamen.size());
  for (const TAutoGrafiekRij& rij : rijen) {
    const int r = rij.Rij;
    // A row without a main figure, such as the cost per day of a car's first record, is left out
    // of the points and Verborgen alike.
    if (grid.CellFlags(hoofd, r) & cfEmpty) continue;
    const double datum = AutoGridGetal(grid, 0, r);
    g.Punten[0].emplace_back(datum, AutoGridGetal(grid, hoofd, r));
    if (tweede >= 0) g.Punten[1].emplace_back(datum, AutoGridGetal(grid, tweede, r));
    g.Verborgen.push_back(rij.Verborgen);
  }
  return g;
}

namespace {

// The comparison charts of one row (choices 1 to 5): the row, its name and the unit of the
// axis, the cost behind the currency.
struct TAutoVergelijking {
  int Rij;
  const char* Naam;
  const char* Eenheid;
  bool InValuta;
};

// The order matters: choice 1 takes the first entry. Rij is the row in which FillAutoVergelijking
// puts that figure, so the two have to change together.
constexpr TAutoVergelijking kAutoVergelijkingen[] = {
    {13, "Afstand per dag", "km/dag", false},  {7, "Afstand totaal", "km", false},
    {18, "CO2 uitstoot", "g CO2/km", false},   {14, "Afstand per jaar", "km/jaar", false},
    {17, "Kosten/100 km", "/100 km", true},
};

}  // namespace

TAutoGrafiek AutoVergelijkGrafiek(const TKVGridModel& grid, int keuze, const TAutoEenheden& e,
                                  const std::string& valuta) {
  TAutoGrafiek g;
  g.Layout = "auto_verbruik_vergelijk.gof";
  std::vector<int> rijen;
  if (keuze >= 1 && keuze <= static_cast<int>(std::size(kAutoVergelijkingen))) {
    const TAutoVergelijking& v = kAutoVergelijkingen[keuze - 1];
    rijen = {v.Rij};
    g.SerieNamen = {v.Naam};
    g.YTitel = (v.InValuta ? valuta : std::string()) + v.Eenheid;
  } else {
    rijen = {10, 11, 12};
    g.SerieNamen = {"Verbruik", "Verbruik 's zomers", "Verbruik 's winters"};
    g.YTitel = e.Verbruik;
  }
  for (int c = 1; c < grid.GetColumns(); ++c) g.Labels.push_back(VarToStr(grid.CellData(c, 0), grid.FormatSettings));
  for (int r : rijen) {
    std::vector<double> waarden;
    for (int c = 1; c < grid.GetColumns(); ++c) waarden.push_back(AutoGridGetal(grid, c, r));
    g.Waarden.push_back(std::move(waarden));
  }
  g.RechterAs.assign(g.SerieNamen.size(), false);
  g.Header1 = g.SerieNamen.front();
  g.Header2 = "in " + g.YTitel;
  return g;
}

TAutoGrafiek AutoKostenGrafiek(const TKVGridModel& grid, bool perMaand) {
  TAutoGrafiek g;
  g.Layout = "auto_kosten_vergelijk.gof";
  g.SerieNamen = {"Motorrijtuigenbelasting", "Verzekering", "Afschrijving", "Financiering",
                  "Onderhoud",               "Stroom/Brandstof", "Reparatie",  "Diversen"};
  // The rows follow the order of SerieNamen and leave out headings and totals. Each row per km
  // lies 15 below its monthly one: 13 and 28 are both Motorrijtuigenbelasting.
  const std::vector<int> rijen =
      perMaand ? std::vector<int>{13, 14, 15, 16, 17, 20, 21, 22} : std::vector<int>{28, 29, 30, 31, 32, 35, 36, 37};
  for (int c = 1; c < grid.GetColumns(); ++c) g.Labels.push_back(VarToStr(grid.CellData(c, 0), grid.FormatSettings));
  for (int r : rijen) {
    std::vector<double> waarden;
    // A cell marked empty, as for a car without records, becomes 0, so the values stay lined up
    // with the labels.
    for (int c = 1; c < grid.GetColumns(); ++c)
      waarden.push_back((grid.CellFlags(c, r) & cfEmpty) ? 0.0 : AutoGridGetal(grid, c, r));
    g.Waarden.push_back(std::move(waarden));
  }
  g.RechterAs.assign(g.SerieNamen.size(), false);
  g.Header1 = perMaand ? "Kosten per maand" : "Kosten per km";
  g.YTitel = g.Header1 + " (#valuta#)";
  return g;
}

}  // namespace kv
