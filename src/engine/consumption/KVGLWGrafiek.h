// The charts of the consumption table: what each view offers to plot (its series list and its
// axes), and the series, points, titles and layout of the chart of the ticked items, made from
// the table as it was built. The chart window draws what this gives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/components/grid/KVGridModel.h"
#include "engine/consumption/KVGLWTabel.h"
#include "engine/core/KVBook.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

inline constexpr const char* kGLWGeenSeries = "Geen series geselecteerd om weer te geven!";
inline constexpr const char* kGLWEnergieTotaal = "Energie Totaal";

// The X axis choices of the readings and costs views: "Datum", "Dag in het jaar", then the four
// weather quantities (offered only while the weather is shown).
extern const char* const kGLWXAsNamen[6];

// The series list of the table's view: a block a column group, the costs view's two totals, the
// energy total, the four weather quantities.
std::vector<std::string> GLWSeriesItems(const Book& book, const TGLWTabel& tabel, const TGLWTabelInstellingen& s);
// The Y axis list of a view.
std::vector<std::string> GLWYAsItems(const TGLWTabelInstellingen& s);

struct TGLWGrafiekKeuze {
  int XAs = 1;  // 1..6, views 1 and 2
  int YAs = 1;  // 1..5
  std::vector<bool> Aangevinkt;  // per item of the series list
  bool Cumulatief = false;       // the month chart's running totals
  int Geselecteerd = 0;          // the list's current item (0-based): the month chart's when none is ticked
};

struct TGLWGrafiekSerie {
  std::string Naam, KorteNaam;
  std::vector<double> X, Y;
  std::vector<int> Rijen;   // the table row (stored) of each point; -1 for none
  int LineStyle = -1;       // -1: the layout's
  int32_t Kleur = -1;       // -1: the layout's
  int Breedte = 0;          // 0: the layout's
  bool GeenMarker = false;
  int FitKind = -1;         // -1: the layout's; 0 none, 1 moving average, 2 a straight line
  int FitPeriode = 0;       // of a moving average
  int Marker = -1;          // -1: the layout's; 0 none
  int StijlVan = 0;         // takes the colour, width and axis of this series (1-based)
};

struct TGLWGrafiek {
  std::vector<TGLWGrafiekSerie> Series;
  std::vector<std::string> PuntLabels;  // category labels (views 3 and 4 per month)
  std::string Layout, BarLayout;        // layout files in the settings folder
  bool XIsDatum = false;
  bool Categorieen = false;             // a point a category (labels), not XY
  bool ChartTypePanel = false;          // the chart window offers line or bar
  bool CumulatiefZichtbaar = false;     // the chart window offers "Cumulatief"
  std::string Header, SubHeader, XTitel, YTitel;
  std::string Waarschuwing;             // shown before the chart is drawn
  std::string Informatie;               // nothing to draw, said so
  // The points of table rows the grid's filters hide (readings and costs): drawn silver and left
  // out of fitted lines (GLWPuntVerborgen).
  bool Gefilterd = false;
  // The Y axes' titles are made from the series' short names, and with the window's "Auto Y-as"
  // the series are split over the left and the right axis (readings, costs against the date or
  // the weather, and the year overview).
  bool YAssenUitNamen = false;
};

// Whether point `point` (1-based) of series `serie` (1-based) came from a table row that the
// grid's filters hide: false when the chart was not drawn from a filtered table.
bool GLWPuntVerborgen(const TGLWGrafiek& g, const TKVGridModel& grid, int serie, int point);

// The chart choices of a view kept in the location: the axes, and per item of the series list
// a byte (the readings and costs views) or a bit (1 the month view, 2 the year view) of a byte
// shared by both; the energy total and the weather items keep theirs at 16 and 17..20 by name.
void GLWGetGraphOptions(WWoning& woning, int weergave, const TGLWGrafiekKeuze& keuze,
                        const std::vector<std::string>& items, bool energie, bool weer);
// The choices back: the axes (the X axis "Datum" when a weather axis is chosen while the weather
// is not shown, any axis outside its list the first) and the ticks of `items`.
TGLWGrafiekKeuze GLWSetGraphOptions(const WWoning& woning, int weergave, const std::vector<std::string>& items,
                                    bool energie, bool weer);

// The chart of `keuze` from the table `grid` of view `s.Weergave`. Rows the table's filters hide
// stay in the readings' and costs' charts, each point knowing its row (see Gefilterd). `weer`
// (may be null) gives the year means of the readings view's weather.
TGLWGrafiek GLWPlotGraph(const Book& book, const TGLWTabel& tabel, const TGLWTabelInstellingen& s,
                         const TKVGridModel& grid, const TGLWGrafiekKeuze& keuze, TDateTime today,
                         const TWeerCache* weer);
// The same into `uit` (emptied first), which keeps the series built so far when a fault stops the
// building part way: the chart window shows them and the report counts them.
void GLWPlotGraph(const Book& book, const TGLWTabel& tabel, const TGLWTabelInstellingen& s, const TKVGridModel& grid,
                  const TGLWGrafiekKeuze& keuze, TDateTime today, const TWeerCache* weer, TGLWGrafiek& uit);

}  // namespace kv
