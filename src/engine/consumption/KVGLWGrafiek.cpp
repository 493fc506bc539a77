// The consumption table's charts.
#include "engine/consumption/KVGLWGrafiek.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/consumption/KVGLWData.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {

// Turns the grid of the consumption table into a chart description: series, titles, axes and
// layout names. GLWPlotGraph lists the items that can be plotted, keeps the ticked ones and hands
// them to one of three builders, chosen by Weergave. The builders compute grid columns and rows
// from the table's layout, so the settings passed in must be the ones the grid was filled with.
// Points remember their grid row, which GLWPuntVerborgen later uses to follow the row filter.
// GLWGetGraphOptions stores the user's choice in the location and GLWSetGraphOptions reads it
// back, both relying on the item order of GLWSeriesItems.
const char* const kGLWXAsNamen[6] = {"Datum", "Dag in het jaar", "Temperatuur", "Zonneschijnduur", "Wind", "Graaddagen"};

namespace {

// These three tables are indexed 0..3, one lower than the Weertype numbers 1..4 that WeertypeKort
// and WeertypeEenheid take.
const char* const kGLWGrafWeerNaam[4] = {"Temperatuur", "Zonneschijn", "Wind", "Graaddag"};
const char* const kGLWGrafWeerKort[4] = {"Temp.", "Zon", "Wind", "Gr.Dag"};
const char* const kGLWGrafWeerEenheid[4] = {"\xC2\xB0" "C", "uur", "m/s", "\xC2\xB0" "C"};

// What an item of a series list stands for.
struct TGLWItem {
  enum TSoort { Groep, TotaalDag, TotaalJaar, Energie, Weer } Soort = Groep;
  int Nummer = 0;  // the group (1-based) or the weather quantity (0..3)
  std::string Tekst;
};

// Besides listing the item, this decides whether the year and month builders count an extra energy
// column or row, so it has to agree with how the grid was laid out.
bool GLWGrafEnergie(const TGLWTabelInstellingen& s) { return s.EnergieTotaal && !s.VerbruikPerWeereenheid; }

// The order is a contract. Ticks refer to items by position, the month builder takes the position
// as the row within a block, and the option functions expect the energy total and the four weather
// items at the end of the list.
std::vector<TGLWItem> GLWGrafItems(const Book& book, const TGLWTabel& tabel, const TGLWTabelInstellingen& s) {
  std::vector<TGLWItem> items;
  for (int g = 1; g <= tabel.KolomGroepen; ++g)
    items.push_back({TGLWItem::Groep, g, GLWBlokNaam(book, tabel, s, g, true)});
  if (s.Weergave == 2 && !s.VerbruikPerWeereenheid) {
    items.push_back({TGLWItem::TotaalDag, 0, "Totaal kosten per dag"});
    items.push_back({TGLWItem::TotaalJaar, 0, "Totaal kosten per jaar"});
  }
  if (GLWGrafEnergie(s)) items.push_back({TGLWItem::Energie, 0, kGLWEnergieTotaal});
  if (s.Weergegevens)
    for (int k = 0; k < 4; ++k) items.push_back({TGLWItem::Weer, k, kGLWGrafWeerNaam[k]});
  return items;
}

std::string GLWGrafTekst(const TKVGridModel& g, int col, int row) {
  if (col < 0 || col >= g.GetColumns() || row < 0 || row >= g.GetRows()) return "";
  const TCellValue& v = g.CellData(col, row);
  return v.IsString() ? v.AsString() : "";
}

// The value of a cell; false when it shows nothing.
bool GLWGrafWaarde(const TKVGridModel& g, int col, int row, double& out) {
  // Callers compute their column from the layout and may arrive at -1 or past the edge; that
  // counts as an empty cell instead of being read.
  if (col < 0 || col >= g.GetColumns() || row < 0 || row >= g.GetRows()) return false;
  // The flag goes before the content: a cell marked empty yields no value even if a number is
  // stored in it.
  if (g.CellFlags(col, row) & cfEmpty) return false;
  const TCellValue& v = g.CellData(col, row);
  if (v.IsFloat()) out = v.AsFloat();
  else if (v.IsInteger()) out = static_cast<double>(v.AsInteger());
  else return false;
  return true;
}

// "Groep Gas", or the consumption's name with its unit: " (m3)", or " (m3/<extra>)".
std::string GLWGrafTypeNaam(const Book& book, const TGLWTabel& tabel, const TGLWTabelInstellingen& s, int block,
                            bool metEenheid, const std::string& extra) {
  std::string naam = GLWBlokNaam(book, tabel, s, block, false);
  if (s.TotalenPerGroep || !metEenheid || block < 1 || block > static_cast<int>(tabel.VerbruikIdx.size()))
    return naam;
  const WGLWType& t = book.GLWTypes[tabel.VerbruikIdx[static_cast<std::size_t>(block - 1)]];
  return naam + " (" + t.Eenheid1 + (extra.empty() ? "" : "/" + extra) + ")";
}

// Gives null when the totals are per group, because a block is then a group and not one
// consumption. The pointer leads into the book and holds only while GLWTypes stays unchanged.
const WGLWType* GLWGrafType(const Book& book, const TGLWTabel& tabel, const TGLWTabelInstellingen& s, int block) {
  if (s.TotalenPerGroep || block < 1 || block > static_cast<int>(tabel.VerbruikIdx.size())) return nullptr;
  return &book.GLWTypes[tabel.VerbruikIdx[static_cast<std::size_t>(block - 1)]];
}

// Day and month are not padded, the year is cut to two digits: 5 March 2007 becomes "5-3-07".
std::string GLWGrafDatumKort(TDateTime d) {
  int y = 0, m = 0, dag = 0;
  DecodeDate(d, y, m, dag);
  const int yy = y % 100;
  return std::to_string(dag) + "-" + std::to_string(m) + "-" + (yy < 10 ? "0" : "") + std::to_string(yy);
}

// Builds the charts of the readings view (Weergave 1) and the costs view (2). Rows 0..2 of the
// grid are headings, with the unit text in row 2, and the last three rows are left out, so the
// points come from rows 3 to rows - 4. Column 0 holds the date.
void GLWGrafStandenEnKosten(const Book& book, const TGLWTabel& tabel, const TGLWTabelInstellingen& s,
                            const TKVGridModel& grid, const TGLWGrafiekKeuze& keuze, TDateTime today,
                            const TWeerCache* weer, const std::vector<TGLWItem>& items,
                            const std::vector<int>& gekozen, TGLWGrafiek& uit) {
  const int rows = grid.GetRows(), cols = grid.GetColumns();
  const int k = tabel.KolommenPerVerbruik;
  const std::vector<std::string> yItems = GLWYAsItems(s);
  const std::string yNaam = keuze.YAs >= 1 && keuze.YAs <= static_cast<int>(yItems.size())
                                ? yItems[static_cast<std::size_t>(keuze.YAs - 1)]
                                : "";
  const int weer0 = cols - 4;
  const auto kolomVan = [&](const TGLWItem& it) {
    switch (it.Soort) {
      // Column 0 is the date, so the blocks start at column 1. With five columns per block, group
      // 2 and Y choice 3 give (2 - 1) * 5 + 3 = 8.
      case TGLWItem::Groep: return (it.Nummer - 1) * k + keuze.YAs;
      // The two cost totals are listed only in the costs view; they follow the groups' blocks,
      // counted as five columns each.
      case TGLWItem::TotaalDag: return 5 * tabel.KolomGroepen + 1;
      case TGLWItem::TotaalJaar: return 5 * tabel.KolomGroepen + 2;
      case TGLWItem::Energie: return tabel.EnergieKolom;
      case TGLWItem::Weer: return weer0 + it.Nummer;
    }
    return -1;
  };
  // Tells whether the chosen Y column is one for which the series name is asked in its longer form
  // while uses are per weather unit.
  const bool perWeerKolom =
      s.VerbruikPerWeereenheid &&
      ((s.Weergave == 1 && keuze.YAs >= 2 && keuze.YAs <= 4) || (s.Weergave == 2 && keuze.YAs >= 3 && keuze.YAs <= 4));
  // With totals per group, interpolated cells are plotted as well; otherwise the loop below drops
  // them for the groups. The day-of-year chart leaves them out in both cases.
  const bool geinterpoleerdMee = s.TotalenPerGroep;
  uit.Gefilterd = grid.ActiveFilterCount > 0;
  const WWoning* woning = nullptr;
  if (const int wi = FindWoningIndex(book, s.WoningNr); wi > 0) woning = &book.Woningen[wi];

  if (keuze.XAs == 2) {
    // Against the day of the year: one consumption, a series a year.
    if (gekozen.size() > 1)
      uit.Waarschuwing =
          "Er zijn meerdere verbruiksoorten geselecteerd. Het weergeven van verbruiksgegevens tegen de dag in het jaar "
          "werkt alleen met 1 verbruiksoort! Er wordt maar 1 verbruiksoort weergegeven";
    // Needs at least one chosen item, which GLWPlotGraph makes sure of before it calls a builder.
    const TGLWItem& sel = items[static_cast<std::size_t>(gekozen.front())];
    int col = -1;
    if (sel.Soort == TGLWItem::Groep) {
      col = kolomVan(sel);
    } else {
      // Groups come first in the item list, so no group is ticked here. The energy total then goes
      // before the weather, and of several ticked weather items the last one gives the column.
      bool energie = false;
      int laatsteWeer = -1;
      for (int i : gekozen) {
        const TGLWItem& it = items[static_cast<std::size_t>(i)];
        if (it.Soort == TGLWItem::Energie) energie = true;
        if (it.Soort == TGLWItem::Weer) laatsteWeer = kolomVan(it);
      }
      col = energie ? tabel.EnergieKolom : laatsteWeer >= 0 ? laatsteWeer : kolomVan(sel);
    }
    uit.Layout = "verbruik_dag_jaar.gof";
    // Seven rows is the least that holds a data row: three above, three below and row 3 itself.
    // With fewer, the first and last dates read below would come from other rows, so the chart
    // stays without series.
    if (rows < 7) return;
    const int eersteJaar = YearOf(grid.CellData(0, 3).AsFloat());
    std::map<int, TGLWGrafiekSerie> jaren;
    for (int row = 3; row <= rows - 4; ++row) {
      if (grid.CellFlags(col, row) & kGLWGeinterpoleerdMark) continue;
      double y = 0;
      if (!GLWGrafWaarde(grid, col, row, y)) continue;
      const TDateTime d = grid.CellData(0, row).AsFloat();
      const int jaar = YearOf(d);
      TGLWGrafiekSerie& serie = jaren[jaar];
      serie.Naam = std::to_string(jaar);
      // Days are counted from zero: 1 January is 0 and 1 February is 31, which puts the years on
      // top of each other on one axis.
      serie.X.push_back(d - EncodeDate(jaar, 1, 1));
      serie.Y.push_back(y);
      serie.Rijen.push_back(row);
    }
    const int laatsteJaar = YearOf(grid.CellData(0, rows - 4).AsFloat());
    // Runs over the calendar years and not over the map, so a year without points still gets an
    // empty series in its place. The bounds come from the first and last data rows, which
    // therefore have to hold the earliest and latest dates.
    for (int jaar = eersteJaar; jaar <= laatsteJaar; ++jaar) {
      TGLWGrafiekSerie serie = jaren[jaar];
      serie.Naam = std::to_string(jaar);
      uit.Series.push_back(std::move(serie));
    }
    std::string weerTekst;
    const WGLWType* t = sel.Soort == TGLWItem::Groep ? GLWGrafType(book, tabel, s, sel.Nummer) : nullptr;
    if (s.VerbruikPerWeereenheid && t && t->Weertype &&
        ((s.Weergave == 1 && (keuze.YAs == 2 || keuze.YAs == 3)) || (s.Weergave == 2 && (keuze.YAs == 3 || keuze.YAs == 4))))
      weerTekst = " per " + WeertypeKort(t->Weertype);
    uit.Header = (sel.Soort == TGLWItem::Groep ? yNaam : sel.Tekst) + weerTekst + " vs. dag in het jaar";
    const std::string rij2 = GLWGrafTekst(grid, col, 2);
    const bool perWeerNaam = s.VerbruikPerWeereenheid && ((s.Weergave == 1 && (keuze.YAs == 2 || keuze.YAs == 3)) ||
                                                          (s.Weergave == 2 && (keuze.YAs == 3 || keuze.YAs == 4)));
    if (sel.Soort == TGLWItem::Groep)
      uit.YTitel = GLWBlokNaam(book, tabel, s, sel.Nummer, perWeerNaam) + " (" + rij2 + ")";
    else
      uit.YTitel = GLWGrafTekst(grid, col, 1) + " (" + rij2 + ")";
    uit.XTitel = "Dag in het jaar";
    return;
  }

  // X choices 3..6 are the four weather columns at the right edge: choice 3 gives cols - 4 and
  // choice 6 gives cols - 1. They exist only while the weather is shown; GLWSetGraphOptions puts
  // such a choice back to the date otherwise.
  const int xCol = keuze.XAs == 1 ? 0 : cols + keuze.XAs - 7;
  uit.Layout = keuze.XAs == 1 ? "GEWVerbruik_vs_datum.gof" : "GEWVerbruik_vs_weer.gof";
  uit.XIsDatum = keuze.XAs == 1;
  // In the chart of use per year against the date, the energy total and the weather are not read
  // from the grid: their yearly figures come from EnergieJaarTotalen and GLWWeerJaarWaarde.
  const bool jaarLijn = s.Weergave == 1 && keuze.YAs == 4 && keuze.XAs == 1;
  bool groepGeplot = false;
  std::string teksten;
  for (int i : gekozen) {
    const TGLWItem& it = items[static_cast<std::size_t>(i)];
    const int col = kolomVan(it);
    TGLWGrafiekSerie serie;
    const std::string rij2 = GLWGrafTekst(grid, col, 2);
    switch (it.Soort) {
      case TGLWItem::Groep: {
        groepGeplot = true;
        const std::string naam = GLWBlokNaam(book, tabel, s, it.Nummer, !s.VerbruikPerWeereenheid || perWeerKolom);
        serie.Naam = naam + " (" + rij2 + ")";
        serie.KorteNaam = naam;
        break;
      }
      case TGLWItem::TotaalDag:
      case TGLWItem::TotaalJaar:
        serie.Naam = std::string("Totaal kosten per ") + (it.Soort == TGLWItem::TotaalDag ? "dag" : "jaar") + " (" +
                     s.Valuta + ")";
        serie.KorteNaam = "Totaal kosten";
        break;
      case TGLWItem::Energie:
        serie.Naam = s.Weergave == 1 ? std::string(kGLWEnergieTotaal) + " (kWh/dag)"
                                     : std::string(kGLWEnergieTotaal) + " kosten per dag (" + s.Valuta + ")";
        serie.KorteNaam = s.Weergave == 1 ? kGLWEnergieTotaal : std::string(kGLWEnergieTotaal) + " kosten";
        break;
      case TGLWItem::Weer:
        serie.Naam = std::string(kGLWGrafWeerNaam[it.Nummer]) + " (" + kGLWGrafWeerEenheid[it.Nummer] + ")";
        serie.KorteNaam = kGLWGrafWeerKort[it.Nummer];
        break;
    }
    teksten += (teksten.empty() ? "" : ", ") + it.Tekst;
    for (int row = 3; row <= rows - 4; ++row) {
      double x = 0, y = 0;
      // A row without an X value gives no point, for instance when the weather quantity on the X
      // axis is blank there.
      if (!GLWGrafWaarde(grid, xCol, row, x)) continue;
      if (it.Soort == TGLWItem::Groep) {
        if (!GLWGrafWaarde(grid, col, row, y)) continue;
        if (!geinterpoleerdMee && (grid.CellFlags(col, row) & kGLWGeinterpoleerdMark)) continue;
      } else if (jaarLijn && it.Soort == TGLWItem::Energie) {
        // The yearly totals are indexed by grid row, headings included; rows past the end of the
        // vector are skipped.
        if (row >= static_cast<int>(tabel.EnergieJaarTotalen.size())) continue;
        y = tabel.EnergieJaarTotalen[static_cast<std::size_t>(row)];
      } else if (jaarLijn && it.Soort == TGLWItem::Weer) {
        const float w = GLWWeerJaarWaarde(weer, woning, it.Nummer + 1, grid.CellData(0, row).AsFloat());
        // The value is rounded before it is compared, so the no-data marker is recognised without
        // an exact float match. Such a row is plotted as 0 and not skipped.
        y = std::lround(w) == static_cast<long>(kNoWeatherData) ? 0 : static_cast<double>(w);
      } else if (!GLWGrafWaarde(grid, col, row, y)) {
        continue;
      }
      serie.X.push_back(x);
      serie.Y.push_back(y);
      serie.Rijen.push_back(row);
    }
    uit.Series.push_back(std::move(serie));
  }
  // The advance lines: from the advance's date to today, at the advance.
  if (s.Weergave == 1 && !s.TotalenPerGroep && !s.VerbruikPerWeereenheid && jaarLijn) {
    for (std::size_t n = 0; n < gekozen.size(); ++n) {
      const TGLWItem& it = items[static_cast<std::size_t>(gekozen[n])];
      const WGLWType* t = it.Soort == TGLWItem::Groep ? GLWGrafType(book, tabel, s, it.Nummer) : nullptr;
      // An advance belongs to a single consumption, so totals and weather items get no line, and
      // neither does a consumption whose advance is 0.
      if (!t || t->Voorschot == 0) continue;
      TGLWGrafiekSerie lijn;
      // The cut at 50 bytes includes the line break and the word in front, 11 bytes together,
      // which leaves 39 for the consumption's name.
      lijn.Naam = ("\nVoorschot " + t->Naam).substr(0, 50);
      lijn.X = {static_cast<double>(t->VoorschotDatum), std::floor(today)};
      lijn.Y = {static_cast<double>(t->Voorschot), static_cast<double>(t->Voorschot)};
      // The two ends belong to no grid row; with -1 GLWPuntVerborgen never hides them.
      lijn.Rijen = {-1, -1};
      lijn.LineStyle = 2;
      lijn.GeenMarker = true;
      // This is the 1-based position in the item list, not the position among the plotted series.
      lijn.StijlVan = gekozen[n] + 1;
      uit.Series.push_back(std::move(lijn));
    }
  }
  // One plotted group is enough to title the chart after the Y choice; without groups the title
  // lists the chosen items.
  uit.Header = groepGeplot ? yNaam : teksten;
  const std::string x1 = GLWGrafTekst(grid, xCol, 1), x2 = GLWGrafTekst(grid, xCol, 2);
  uit.XTitel = x1 + (x2.empty() ? "" : " (" + x2 + ")");
  uit.YAssenUitNamen = true;
}

// Builds the chart per year, with one category for each period row. Columns 0 and 1 hold the start
// and end of the period, followed by a use column per group, the energy total if shown, and three
// cost columns per group. Data rows run from 3 to rows - 2.
void GLWGrafJaren(const Book& book, const TGLWTabel& tabel, const TGLWTabelInstellingen& s, const TKVGridModel& grid,
                  const TGLWGrafiekKeuze& keuze, const std::vector<TGLWItem>& items, const std::vector<int>& gekozen,
                  TGLWGrafiek& uit) {
  const int n = tabel.KolomGroepen, e = GLWGrafEnergie(s) ? 1 : 0;
  const int rows = grid.GetRows(), cols = grid.GetColumns();
  uit.Layout = "glwverbruikperjaar.gof";
  if (keuze.YAs >= 2 && !s.VerbruikPerWeereenheid) {
    uit.ChartTypePanel = true;
    uit.BarLayout = "glwverbruikperjaar2.gof";
  }
  uit.Categorieen = true;
  // One label per row, in row order, so that label i belongs to the points with X = i below.
  for (int row = 3; row <= rows - 2; ++row)
    uit.PuntLabels.push_back(GLWGrafDatumKort(grid.CellData(0, row).AsFloat()) + " t/m " +
                             GLWGrafDatumKort(grid.CellData(1, row).AsFloat()));
  const std::vector<std::string> yItems = GLWYAsItems(s);
  // Clamped because the choice later indexes the four names of GLWYAsItems and enters the column
  // sums.
  const int y = std::clamp(keuze.YAs, 1, 4);
  bool groep = false;
  std::string teksten;
  for (int i : gekozen) {
    const TGLWItem& it = items[static_cast<std::size_t>(i)];
    TGLWGrafiekSerie serie;
    int col = -1;
    switch (it.Soort) {
      case TGLWItem::Groep: {
        groep = true;
        const std::string naam = GLWBlokNaam(book, tabel, s, it.Nummer, false);
        if (y == 1) {
          col = it.Nummer + 1;
          serie.Naam = naam + " (" + GLWGrafTekst(grid, col, 2) + ")";
        } else {
          // With 2 groups and the energy total (n = 2, e = 1), Y choices 2..4 give columns 5..7
          // for group 1 and 8..10 for group 2.
          col = n + 3 * it.Nummer + y + e - 3;
          serie.Naam = s.VerbruikPerWeereenheid ? GLWGrafTekst(grid, 3 * it.Nummer + n - 1, 1)
                                                : naam + " (" + s.Valuta + "/jaar)";
        }
        serie.KorteNaam = naam;
        break;
      }
      case TGLWItem::Energie:
        // The energy use stands right after the groups' use columns. Its costs lie beyond the
        // groups' cost columns: with n = 2, Y choice 2 gives column 14.
        col = y == 1 ? n + 2 : 4 * n + y + 4;
        serie.Naam = std::string(kGLWEnergieTotaal) + (y == 1 ? " (kWh/jaar)" : " (" + s.Valuta + "/jaar)");
        serie.KorteNaam = kGLWEnergieTotaal;
        break;
      case TGLWItem::Weer:
        col = cols - 4 + it.Nummer;
        serie.Naam = std::string(kGLWGrafWeerNaam[it.Nummer]) + " (" + kGLWGrafWeerEenheid[it.Nummer] + ")";
        serie.KorteNaam = kGLWGrafWeerKort[it.Nummer];
        break;
      default: break;
    }
    teksten += (teksten.empty() ? "" : ", ") + it.Tekst;
    for (int row = 3; row <= rows - 2; ++row) {
      double v = 0;
      const bool heeft = GLWGrafWaarde(grid, col, row, v);
      serie.X.push_back(row - 2);
      // A missing value is kept as NAN and not skipped, so each series has as many points as there
      // are labels and the categories stay aligned.
      serie.Y.push_back(heeft ? v : NAN);
      serie.Rijen.push_back(row);
    }
    uit.Series.push_back(std::move(serie));
  }
  uit.Header = groep ? yItems[static_cast<std::size_t>(y - 1)] : teksten;
  uit.YAssenUitNamen = true;
  uit.XTitel = "Periode";
}

// Builds the chart per month for one item. Below the heading row the grid is a stack of equal
// blocks, one per year; a block holds the groups, then the energy total, then the four weather
// rows, as far as they are shown. Months 1..12 are in columns 2..13, and the year's name is in
// column 0 of the block's first row.
void GLWGrafMaanden(const Book& book, const TGLWTabel& tabel, const TGLWTabelInstellingen& s, const TKVGridModel& grid,
                    const TGLWGrafiekKeuze& keuze, const std::vector<TGLWItem>& items, const std::vector<int>& gekozen,
                    TGLWGrafiek& uit) {
  const int n = tabel.KolomGroepen, e = GLWGrafEnergie(s) ? 1 : 0;
  const bool weerTonen = s.Weergegevens;
  // The height of a block. With 3 groups, the energy total and the weather it is 8, so a grid of
  // 17 rows holds (17 - 1) / 8 = 2 years.
  const int b = n + e + (weerTonen ? 4 : 0);
  const int rows = grid.GetRows();
  // Without groups, energy or weather there are no blocks, and the division below would be by
  // zero.
  if (b == 0) return;
  const int blokken = (rows - 1) / b;
  const int selIdx = gekozen.empty() ? 0 : gekozen.front();
  const TGLWItem& sel = items[static_cast<std::size_t>(selIdx)];
  // Works because the item list of this view has the same order as the rows of a block and
  // contains no cost totals.
  const int selRij = selIdx + 1;  // the row of the item within a block
  const WGLWType* t = sel.Soort == TGLWItem::Groep ? GLWGrafType(book, tabel, s, sel.Nummer) : nullptr;
  const bool perWeer = weerTonen && s.VerbruikPerWeereenheid && t && t->Weertype;
  std::string label = " Verbruik", suffix;
  // Only groups can show costs here; for the energy total and the weather the label and suffix
  // keep their defaults.
  if (sel.Soort == TGLWItem::Groep && s.MaandKosten) {
    label = s.InclVasteKosten ? " Kosten" : " Variabele kosten";
    suffix = " (" + s.Valuta + "/maand" + (perWeer ? "/" + WeertypeEenheid(t->Weertype) : "") + ")";
  }
  if (keuze.YAs <= 1) {
    uit.ChartTypePanel = true;
    uit.Layout = "glwverbruikpermaand.gof";
    uit.BarLayout = "glwverbruikpermaand2.gof";
    uit.Categorieen = true;
    uit.CumulatiefZichtbaar = true;
    for (int m = 0; m < 12; ++m) uit.PuntLabels.push_back(grid.FormatSettings.ShortMonthNames[static_cast<std::size_t>(m)]);
    for (int k = 0; k < blokken; ++k) {
      const int r0 = k * b + 1;
      const int row = k * b + selRij;
      TGLWGrafiekSerie serie;
      const TCellValue& naam = grid.CellData(0, r0);
      serie.Naam = naam.IsString() ? naam.AsString() : naam.IsInteger() ? std::to_string(naam.AsInteger()) : "";
      double som = 0;
      for (int m = 1; m <= 12; ++m) {
        double v = 0;
        // An empty month keeps its place on the axis as NAN and adds nothing to the running sum:
        // 5, empty, 7 is plotted cumulatively as 5, a gap and 12.
        const bool leeg = (grid.CellFlags(m + 1, row) & cfEmpty) || !GLWGrafWaarde(grid, m + 1, row, v);
        serie.X.push_back(m);
        serie.Rijen.push_back(row);
        if (leeg) {
          serie.Y.push_back(NAN);
          continue;
        }
        som += v;
        serie.Y.push_back(keuze.Cumulatief ? som : v);
      }
      uit.Series.push_back(std::move(serie));
    }
    if (sel.Soort == TGLWItem::Groep) {
      const std::string gebruik = GLWBlokNaam(book, tabel, s, sel.Nummer, perWeer);
      uit.YTitel = gebruik + suffix;
      uit.Header = gebruik + ": " + label + "  per maand";
    } else if (sel.Soort == TGLWItem::Weer) {
      uit.YTitel = std::string(kGLWGrafWeerNaam[sel.Nummer]) + " (" + kGLWGrafWeerEenheid[sel.Nummer] + ")";
      uit.Header = std::string(kGLWGrafWeerNaam[sel.Nummer]) + ": Gemiddelde per maand";
    } else {
      uit.YTitel = std::string(kGLWEnergieTotaal) + " (kWh)";
      uit.Header = std::string(kGLWEnergieTotaal) + ": Gemiddelde per maand";
    }
    return;
  }
  // Against a weather quantity: a series a year and one fitted line through them all.
  const int w = keuze.YAs - 1;  // 1..4
  uit.Layout = "glwverbruikvstemperatuur.gof";
  // Collects the points of all years next to the yearly series and is drawn without markers, so
  // that only its line shows.
  TGLWGrafiekSerie alle;
  alle.Naam = "Fit alle jaren";
  alle.Kleur = 0;
  alle.LineStyle = 1;
  alle.Breedte = 2;
  alle.GeenMarker = true;
  alle.FitKind = 2;
  for (int k = 0; k < blokken; ++k) {
    const int row = k * b + selRij;
    // The weather rows close the block. With n = 3, e = 1 and b = 8, the second block starts at
    // row 9 and quantity 2 is in row 8 + 3 + 1 + 2 = 14. This needs the weather to be shown, since
    // the rows are missing otherwise.
    const int weerRij = k * b + n + e + w;
    TGLWGrafiekSerie serie;
    const TCellValue& naam = grid.CellData(0, k * b + 1);
    serie.Naam = naam.IsString() ? naam.AsString() : naam.IsInteger() ? std::to_string(naam.AsInteger()) : "";
    for (int m = 1; m <= 12; ++m) {
      double x = 0, y = 0;
      // A month counts only when both quantities have a value, so these series hold no NAN and can
      // be shorter than twelve points.
      if (!GLWGrafWaarde(grid, m + 1, weerRij, x) || !GLWGrafWaarde(grid, m + 1, row, y)) continue;
      for (TGLWGrafiekSerie* in : {&serie, &alle}) {
        in->X.push_back(x);
        in->Y.push_back(y);
        in->Rijen.push_back(row);
      }
    }
    uit.Series.push_back(std::move(serie));
  }
  // Added after the yearly series, so series 1 up to the number of blocks remain the years.
  uit.Series.push_back(std::move(alle));
  const std::string weerNaam = kGLWGrafWeerNaam[w - 1];
  if (sel.Soort == TGLWItem::Groep) {
    uit.Header = GLWGrafTypeNaam(book, tabel, s, sel.Nummer, false, "") + label + " versus " + weerNaam;
    uit.YTitel = label + ": " + GLWGrafTypeNaam(book, tabel, s, sel.Nummer, true, "maand") + suffix;
  } else if (sel.Soort == TGLWItem::Energie) {
    uit.Header = std::string(kGLWEnergieTotaal) + " versus " + weerNaam;
    uit.YTitel = std::string(kGLWEnergieTotaal) + " (kWh)";
  } else {
    uit.Header = std::string(kGLWGrafWeerNaam[sel.Nummer]) + " versus " + weerNaam;
    uit.YTitel = std::string(kGLWGrafWeerNaam[sel.Nummer]) + " (" + kGLWGrafWeerEenheid[sel.Nummer] + ")";
  }
  uit.XTitel = "Gemiddelde " + weerNaam + " (" + kGLWGrafWeerEenheid[w - 1] + ")";
}

}  // namespace

// The positions in this list are the ones that Aangevinkt and Geselecteerd of the chart choice
// refer to.
std::vector<std::string> GLWSeriesItems(const Book& book, const TGLWTabel& tabel, const TGLWTabelInstellingen& s) {
  std::vector<std::string> out;
  for (const TGLWItem& it : GLWGrafItems(book, tabel, s)) out.push_back(it.Tekst);
  return out;
}

// The Y choice is the 1-based position in this list. The first three views have four entries; the
// month view has one, or five with the weather shown. GLWSetGraphOptions keeps to the same limits.
std::vector<std::string> GLWYAsItems(const TGLWTabelInstellingen& s) {
  switch (s.Weergave) {
    case 1: return {"Meterstanden", "Verbruik per dag", "Verbruik per dag 2", "Verbruik per jaar"};
    case 2:
      return {"Variabele kosten per eenheid", "Vaste kosten per eenheid per jaar", "Verbruik per dag",
              s.InclVasteKosten ? "Vaste+variabele kosten per dag" : "Variabele kosten per dag"};
    case 3:
      return {"Verbruik per jaar", "Vaste kosten per jaar", "Variabele kosten per jaar", "Vaste + variabele kosten per jaar"};
    default: {
      std::vector<std::string> out{"Per maand per jaar"};
      if (s.Weergegevens) out.insert(out.end(), {"Temperatuur", "Zonneschijn", "Wind", "Graaddag"});
      return out;
    }
  }
}

namespace {

// The names kept at bytes 16..20.
const char* const kGLWGrafBewaardeNamen[5] = {kGLWEnergieTotaal, "Temperatuur", "Zonneschijn", "Wind", "Graaddag"};

// The year and month views share MaandSeries; the callers keep them apart with a bit for each, 2
// for the year view and 1 for the month view.
std::array<uint8_t, 20>* GLWGrafSeriesBytes(WWoning& w, int weergave) {
  return weergave == 1 ? &w.VerbruikSeries : weergave == 2 ? &w.KostenSeries : &w.MaandSeries;
}

}  // namespace

// Stores the axes and ticks of one view in the location. Axis choices are stored one lower than in
// the chart choice, and GLWSetGraphOptions adds the one again. The flags energie and weer must
// match the items passed in, as they tell how many entries at the end are not groups or totals.
void GLWGetGraphOptions(WWoning& woning, int weergave, const TGLWGrafiekKeuze& keuze,
                        const std::vector<std::string>& items, bool energie, bool weer) {
  if (weergave < 1 || weergave > 4) return;
  const uint8_t mask = weergave == 4 ? 1 : weergave == 3 ? 2 : 0;
  switch (weergave) {
    case 1: woning.VerbruikXAs = keuze.XAs - 1, woning.VerbruikYAs = keuze.YAs - 1; break;
    case 2: woning.KostenXAs = keuze.XAs - 1, woning.KostenYAs = keuze.YAs - 1; break;
    case 3: woning.JaarXAs = static_cast<uint8_t>(std::max(0, keuze.YAs - 1)); break;
    default: woning.MaandXAs = keuze.YAs - 1; break;
  }
  std::array<uint8_t, 20>& bytes = *GLWGrafSeriesBytes(woning, weergave);
  const auto zet = [&](std::size_t k, bool aan) {
    // In the shared bytes only the view's own bit changes: unticking in the year view turns 3 into
    // 1, which leaves the month view's tick alone.
    if (mask == 0) bytes[k] = aan ? 1 : 0;
    else bytes[k] = static_cast<uint8_t>(aan ? bytes[k] | mask : bytes[k] & ~mask);
  };
  // Clears the positions that the present list may not reach, so old ticks do not come back when
  // groups are added. The last five bytes are left alone: a hidden energy or weather item keeps
  // its tick.
  if (mask == 0)
    for (std::size_t k = 0; k < 15; ++k) bytes[k] = 0;
  const std::size_t extra = (energie ? 1u : 0u) + (weer ? 4u : 0u);
  // The comparison prevents the unsigned subtraction from wrapping around. With 8 items, energy
  // and weather shown, extra is 5 and the first 3 items are stored by position.
  const std::size_t eigen = items.size() > extra ? items.size() - extra : 0;
  for (std::size_t k = 0; k < eigen && k < 15; ++k) zet(k, k < keuze.Aangevinkt.size() && keuze.Aangevinkt[k]);
  // Energy and weather items shift when the number of groups changes, so they are stored by name
  // in fixed places. The search starts after the item's own entries, so a group that happens to be
  // called "Wind" is not taken for the weather.
  for (std::size_t n = 0; n < 5; ++n)
    for (std::size_t k = eigen; k < items.size(); ++k)
      if (items[k] == kGLWGrafBewaardeNamen[n]) zet(15 + n, k < keuze.Aangevinkt.size() && keuze.Aangevinkt[k]);
}

// The reverse of GLWGetGraphOptions. The stored choice can date from other settings, so the axes
// are checked against what the view offers now and fall back to 1.
TGLWGrafiekKeuze GLWSetGraphOptions(const WWoning& woning, int weergave, const std::vector<std::string>& items,
                                    bool energie, bool weer) {
  TGLWGrafiekKeuze keuze;
  keuze.Aangevinkt.assign(items.size(), false);
  if (weergave < 1 || weergave > 4) return keuze;
  // Views 1 and 2 store a whole byte of 0 or 1, so reading bit 1 suits them as well.
  const uint8_t mask = weergave == 4 ? 1 : weergave == 3 ? 2 : 1;
  switch (weergave) {
    case 1: keuze.XAs = woning.VerbruikXAs + 1, keuze.YAs = woning.VerbruikYAs + 1; break;
    case 2: keuze.XAs = woning.KostenXAs + 1, keuze.YAs = woning.KostenYAs + 1; break;
    case 3: keuze.YAs = woning.JaarXAs + 1; break;
    default: keuze.YAs = woning.MaandXAs + 1; break;
  }
  // GLWGrafSeriesBytes takes a location it may change, hence the copy; bytes refers into it, so
  // the copy has to live as long as the reading goes on.
  WWoning kopie = woning;
  const std::array<uint8_t, 20>& bytes = *GLWGrafSeriesBytes(kopie, weergave);
  const auto aan = [&](std::size_t k) { return (bytes[k] & mask) == mask; };
  const std::size_t extra = (energie ? 1u : 0u) + (weer ? 4u : 0u);
  const std::size_t eigen = items.size() > extra ? items.size() - extra : 0;
  for (std::size_t k = 0; k < eigen && k < 15; ++k) keuze.Aangevinkt[k] = aan(k);
  for (std::size_t n = 0; n < 5; ++n)
    for (std::size_t k = eigen; k < items.size(); ++k)
      if (items[k] == kGLWGrafBewaardeNamen[n]) keuze.Aangevinkt[k] = aan(15 + n);
  // A weather axis without the weather shown is the date.
  if (!weer && keuze.XAs >= 3) keuze.XAs = 1;
  if (keuze.XAs < 1 || keuze.XAs > 6) keuze.XAs = 1;
  // The month view has Y choices 2..5 only with the weather shown, which keeps GLWGrafMaanden away
  // from weather rows that the grid lacks.
  const int yMax = weergave == 4 ? (weer ? 5 : 1) : 4;
  if (keuze.YAs < 1 || keuze.YAs > yMax) keuze.YAs = 1;
  return keuze;
}

// Serie and point are counted from 1. The filter flag dates from the moment of plotting, but the
// visibility is read from the grid at each call. An unknown series, point or row counts as
// visible.
bool GLWPuntVerborgen(const TGLWGrafiek& g, const TKVGridModel& grid, int serie, int point) {
  if (!g.Gefilterd || serie < 1 || serie > static_cast<int>(g.Series.size())) return false;
  const std::vector<int>& rijen = g.Series[static_cast<std::size_t>(serie - 1)].Rijen;
  if (point < 1 || point > static_cast<int>(rijen.size())) return false;
  const int row = rijen[static_cast<std::size_t>(point - 1)];
  return row >= 0 && row < static_cast<int>(grid.RowVisible.size()) && !grid.RowVisible[static_cast<std::size_t>(row)];
}

TGLWGrafiek GLWPlotGraph(const Book& book, const TGLWTabel& tabel, const TGLWTabelInstellingen& s,
                         const TKVGridModel& grid, const TGLWGrafiekKeuze& keuze, TDateTime today,
                         const TWeerCache* weer) {
  TGLWGrafiek uit;
  GLWPlotGraph(book, tabel, s, grid, keuze, today, weer, uit);
  return uit;
}

void GLWPlotGraph(const Book& book, const TGLWTabel& tabel, const TGLWTabelInstellingen& s, const TKVGridModel& grid,
                  const TGLWGrafiekKeuze& keuze, TDateTime today, const TWeerCache* weer, TGLWGrafiek& uit) {
  // Starts from a blank chart, so nothing of an earlier plot in the same object remains, also when
  // the function stops early.
  uit = TGLWGrafiek{};
  const std::vector<TGLWItem> items = GLWGrafItems(book, tabel, s);
  std::vector<int> gekozen;
  for (std::size_t i = 0; i < items.size() && i < keuze.Aangevinkt.size(); ++i)
    if (keuze.Aangevinkt[i]) gekozen.push_back(static_cast<int>(i));
  // The month chart plots one item: the first ticked one, else the list's current one.
  if (s.Weergave == 4 && gekozen.empty() && !items.empty())
    gekozen.push_back(std::clamp(keuze.Geselecteerd, 0, static_cast<int>(items.size()) - 1));
  else if (s.Weergave == 4 && gekozen.size() > 1)
    gekozen.resize(1);
  // The builders take the first chosen item without a check, so an empty choice ends here with a
  // message instead of series.
  if (gekozen.empty()) {
    uit.Informatie = kGLWGeenSeries;
    return;
  }
  switch (s.Weergave) {
    case 3: GLWGrafJaren(book, tabel, s, grid, keuze, items, gekozen, uit); break;
    case 4: GLWGrafMaanden(book, tabel, s, grid, keuze, items, gekozen, uit); break;
    default: GLWGrafStandenEnKosten(book, tabel, s, grid, keuze, today, weer, items, gekozen, uit); break;
  }
}

}  // namespace kv
