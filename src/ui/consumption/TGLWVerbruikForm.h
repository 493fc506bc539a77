// The consumption window "Gas, Elektra en Waterverbruik" (window number 62): one location at a
// time, its readings over its period in a table (a date a row, a consumption a column), under a
// ribbon of seven pages: the locations, the four views, the period and the weather. From here
// the locations dialog opens, a day's readings are entered, changed, deleted, copied, moved or
// imported, the prices of selected readings change, the table is printed and charted. It
// follows the book's change channel: whatever changed the meters, the table is built again once
// the change is done. Its options live in its window-data words (engine KVGLWVerbruik), its
// period in the location and its last page in the settings.
#pragma once

#include <QLabel>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/consumption/KVGLWGrafiek.h"
#include "engine/consumption/KVGLWTabel.h"
#include "engine/consumption/KVGLWVerbruik.h"
#include "engine/consumption/KVGLWWeerCellen.h"
#include "engine/consumption/KVGLWWeerGrafiek.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVSession.h"
#include "ui/components/controls/TBookRefill.h"
#include "ui/components/grid/GridKeyCommands.h"
#include "ui/components/ribbon/TRibbonForm.h"

class QAction;
class QComboBox;
class QListWidget;

namespace kv {

struct TKalenderContext;
class TRibPage;
class TRibPanel;
class TKVGrid;
class TGrafitBox;

// What the window needs of the program around it (the chart folders come from the form host,
// the weather files lie in its settings folder): the general options
// window opened on a page (none: "KNMI instellingen" stays disabled) and the download of a
// weather file into the settings folder, the historic one or the current one, with its own
// messages (none: the weather page offers no download).
struct TGLWVerbruikContext {
  std::function<void(int page)> OpenAlgemeneInstellingen;
  std::function<bool(bool historic)> DownloadWeather;
  // The calendar the period's date pickers open (none: they pick nothing).
  const TKalenderContext* Kalender = nullptr;
};

class TGLWVerbruikForm : public TRibbonForm {
  Q_OBJECT
public:
  TGLWVerbruikForm(QWidget* owner, Book& book, Session& session, TGLWVerbruikContext context = {});
  ~TGLWVerbruikForm() override;

  int WoningNr() const { return opties_.WoningNr; }
  const TGLWVensterOpties& Opties() const { return opties_; }
  const TGLWPeriode& Periode() const { return periode_; }
  int Weergave() const { return weergave_; }
  // The date of shown table row `row` (views 1 and 2); 0 for none.
  TDateTime RowDate(int row) const;
  const TGLWTabel& Tabel() const { return tabel_; }

  QComboBox* WNGCB = nullptr;
  TKVGrid* VBGrid = nullptr;
  QLabel* OpmerkingPanel = nullptr;  // the remark of the clicked reading
  // The period boxes of the "Periode" page.
  QComboBox *StartJaarCB = nullptr, *StartMaandCB = nullptr, *StartDagCB = nullptr;
  QComboBox *EindJaarCB = nullptr, *EindMaandCB = nullptr, *EindDagCB = nullptr;
  TRibPanel *StartPanel = nullptr, *EindPanel = nullptr;

  // The window's actions (objectName = the name below).
  QAction *LokatieBewerken = nullptr, *MeterstandNieuw = nullptr, *MeterstandWijzigen = nullptr,
          *MeterstandenVerwijderen = nullptr, *MoveCopyGLW = nullptr, *GLWImporteren = nullptr,
          *PrijzenWijzigen = nullptr;
  QAction *TotalenPerGroep = nullptr, *Verbruik_per_weereenheid = nullptr, *Weergegevens = nullptr,
          *Incl_Vaste_kosten = nullptr, *MaandKosten = nullptr, *Mnd_GemPerMaand = nullptr,
          *CompleteMonthsOnly = nullptr, *JaarOZ_start_1_jan = nullptr, *JaarOZ_start_1_juli = nullptr,
          *JaarOZ_start_variabel = nullptr, *EnergieTotaal = nullptr, *AutoYAs = nullptr;
  QAction *GLW_Filter = nullptr, *KNMI_instellingen = nullptr, *Print_tabel = nullptr,
          *MeterStandenGrafiek = nullptr;
  QAction *Select_1_jan = nullptr, *Select_31_dec = nullptr, *SelStartDatum = nullptr, *SelEindDatum = nullptr,
          *FullDateRange = nullptr;

  // The charts of the four views: each view's series list and Y axis, the readings' and costs'
  // X axis (index: view - 1).
  std::array<QListWidget*, 4> SeriesCB{};
  std::array<QComboBox*, 4> YAsCB{};
  std::array<QComboBox*, 2> XAsCB{};
  // The "Weer" page: its chart instead of the table, and its options.
  TGrafitBox* WGraph = nullptr;
  QAction *WG_Temp = nullptr, *WG_Zon = nullptr, *WG_Wind = nullptr, *WG_Graaddag = nullptr,
          *WG_GraaddagWind = nullptr, *WG_MinMax = nullptr, *WG_Avg_StdDev = nullptr, *WG_Delta = nullptr,
          *WG_Cum = nullptr, *WG_VsDagIntJaar = nullptr, *WG_VergelijkWinters = nullptr, *WG_Trend = nullptr,
          *WG_ZwGem = nullptr, *WG_Markers = nullptr, *WG_1901 = nullptr, *WG_DarkMode = nullptr,
          *WG_Download_19802010 = nullptr, *WG_Download_2011 = nullptr;
  QComboBox *Station1CB = nullptr, *WG_StartJaarCB = nullptr, *WG_EindjaarCB = nullptr, *ZwGemCB = nullptr,
            *GDCB = nullptr;
  // The weather chart and the table's chart as last drawn.
  const TGLWGrafiek& WeerGrafiek() const { return weerGrafiek_; }
  const TGLWGrafiek& LaatsteGrafiek() const { return lastGrafiek_; }
  // The chart choices of the current view (its boxes and ticks).
  TGLWGrafiekKeuze GrafiekKeuze() const;
  // The weather chart's options from the page's actions and boxes.
  TGLWWeerGrafiekOpties WeerOpties() const;

  void LokatieBewerkenExecute(int startIndex);
  void MeterstandNieuwExecute();
  void MeterstandWijzigenExecute();
  void MeterstandenVerwijderenExecute();
  void GLWImporterenExecute();
  void MoveCopyGLWButClick();
  void PrijzenWijzigenExecute();
  // The table on paper; false when nothing was printed.
  bool PrintTabelExecute();
  void MeterStandenGrafiekExecute();
  // Draws the weather chart of the "Weer" page.
  void MakeWeatherGraph();
  // A click on a table cell (shown row): the remark panel shows the remark of that reading, or
  // hides.
  void VBGridClick(int row, int col);

protected:
  void FormShow() override;
  void FormKeyDown(QKeyEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Enter, Insert and Delete in the table; false for any other key.
  bool VBGridKeyDown(int key, Qt::KeyboardModifiers modifiers);

private:
  void BuildActions();
  void BuildRibbon();
  void UpdateEnabled();
  void RibPageControl1Change(int page);
  void FillWNGCB();
  void WoningChosen(int item);
  // The bounds from the location's readings; with reset the location's stored period when it
  // lies within them, else the bounds. Then the boxes, the caption and the stored period.
  void SetMinMaxDate(bool reset);
  void DateRange(bool fromBoxes);
  void StorePeriodInWoning();
  // After the readings changed: the period kept with the location, the bounds (see
  // SetMinMaxDate), the table filled again and the view's refill done.
  void ShowNewPeriod(bool reset);
  void SetCaption();
  void FillGrid();
  TGLWTabelInstellingen TabelInstellingen() const;
  // The filter button's picture and hint follow whether a column filter is active.
  void FilterChanged();
  bool NeedWoning();
  // The consumption (index in GLWTypes) of a table column; 0 for the date column or none.
  int TypeOfColumn(int col) const;
  std::set<TDateTime> SelectedDays() const;
  // The first and last selected table column.
  std::pair<int, int> SelectedColumns() const;
  void StoreOptions();
  // The charts' boxes: the lists refilled for the current view and the location's choices set
  // (with readFirst the current ones stored first); the choices kept in the location.
  void FillGraphBoxes(bool readFirst);
  void GetGraphOptions(int weergave);
  void SetGraphOptions(int weergave);
  void BuildWeatherPage(TRibPage* page);
  // The chart panel of view `weergave`'s page: its axes, its series list and the chart button.
  void BuildGraphPanel(TRibPage* page, int weergave);
  void FillWeerJaren();
  void InitWeerStation();
  void WeerActie(QAction* action);
  // Whether the historic weather file lies in the settings folder.
  bool HistorischeWeerData() const;
  // Entering the weather page: without the historic file the offer to download it (until the
  // user declines), then the first year and the year boxes.
  void WeerPaginaGeopend();
  // "KNMI gegevens 1980-2010" or "KNMI gegevens 2011-nu".
  void WeerDownload(bool historic);
  // The download actions are enabled by whether a download is possible and, for the historic
  // file, still needed.
  void UpdateWeerDownloads();
  // The weather page's switches in the order of the window's words.
  std::array<QAction*, 11> WeerSchakelaars() const;

  Book& book_;
  Session& session_;
  TGLWVerbruikContext ctx_;
  TGLWVensterOpties opties_;
  TGLWPeriode periode_;
  TGLWPeriode bounds_;
  std::vector<int> types_;  // GLWTypes of the location (at most 10)
  TGLWTabel tabel_;         // what the last build of the table found
  TWeerCache weer_;         // the weather days of the table's weather columns
  int dblClickRow_ = -1;    // the shown row the last click went down on
  bool boxesFilling_ = false;
  // What each view's chart boxes were filled with: the items, the energy and weather shown, the
  // location (0: not filled).
  struct TBoxVulling {
    std::vector<std::string> Items;
    bool Energie = false, Weer = false;
    int Woning = 0;
  };
  std::array<TBoxVulling, 4> boxVulling_{};
  // The weather page.
  int weerStation_ = kDefaultWeatherStation;
  int weerStartJaar_ = 0, weerEindJaar_ = 0, huidigJaar_ = 0, eersteWeerJaar_ = 2011;
  double graaddagRefTemp_ = 15.0;
  int zwGemPeriode_ = 5;
  bool vensterKlaar_ = false;
  TDeBiltCache deBilt_;  // read once a window
  TGLWGrafiek weerGrafiek_;
  TGLWGrafiek lastGrafiek_;
  int weergave_ = 0;
  int vorigeTab_ = -1;
  bool shown_ = false;
  bool stored_ = false;
  bool filling_ = false;
  // The table's keys (not with Shift): Enter changes the day, Insert enters a new one, Delete
  // deletes the selected readings.
  const TGridKeyCommands keys_{.Wijzigen = [this] { MeterstandWijzigen->trigger(); },
                               .Nieuw = [this] { MeterstandNieuw->trigger(); },
                               .Verwijderen = [this] { MeterstandenVerwijderen->trigger(); },
                               .Blocking = Qt::ShiftModifier};
  void RefillAfterChange();
  // Last, so it stops listening before the rest of the window goes.
  TBookRefill refill_;
};

}  // namespace kv
