// The consumption window's charts: each view's series list and axes kept per location, the
// chart of the ticked items in the chart window, and the weather chart of the "Weer" page.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>

#include "engine/components/chart/GrafItComp.h"
#include "engine/consumption/KVGLWGrafiek.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/consumption/KVGLWGrafiekQt.h"
#include "ui/consumption/TGLWVerbruikForm.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

namespace {

// ReportError gets this as its module name in the catch blocks of this file, next to the name of
// the procedure that failed.
constexpr const char* kGLWGrafiekModule = "KV_GLWVerbruik";
// The colour of a point whose table row a filter hides.
constexpr TColor kGLWGefilterdKleur = 0xC0C0C0;

// The stations of the weather page's box: the number, a blank and the place.
const char* const kGLWStations[] = {
    "210 Valkenburg", "225 IJmuiden (alleen wind)", "235 De Kooy", "240 Schiphol", "242 Vlieland (geen zon)",
    "249 Berkhout", "251 Hoorn (Terschelling)", "257 Wijk aan Zee (geen wind)", "260 De Bilt", "267 Stavoren",
    "269 Lelystad", "270 Leeuwarden", "273 Marknesse", "275 Deelen", "277 Lauwersoog", "278 Heino", "279 Hoogeveen",
    "280 Eelde", "283 Hupsel", "286 Nieuw Beerta", "290 Twenthe", "310 Vlissingen", "319 Westdorpe",
    "323 Wilhelminadorp", "330 Hoek van Holland", "340 Woensdrecht (geen zon)", "344 Rotterdam", "348 Cabauw",
    "350 Gilze-Rijen", "356 Herwijnen", "370 Eindhoven", "375 Volkel", "377 Ell", "380 Maastricht", "391 Arcen "};

}  // namespace

// ---- The views' charts ----------------------------------------------------------------------------

TGLWGrafiekKeuze TGLWVerbruikForm::GrafiekKeuze() const {
  // Reads the chart boxes of the view on screen. The boxes count from 0 and the choice from 1, so
  // a box without a current item (-1) gives max(0, -1) + 1 = 1. Outside views 1 to 4, where there
  // are no such boxes, the defaults of the struct are returned.
  TGLWGrafiekKeuze k;
  if (weergave_ < 1 || weergave_ > 4) return k;
  const std::size_t v = static_cast<std::size_t>(weergave_ - 1);
  // Only the first two views have an X axis box, as BuildGraphPanel makes none for the others.
  if (v < 2 && XAsCB[v]) k.XAs = std::max(0, XAsCB[v]->currentIndex()) + 1;
  if (YAsCB[v]) k.YAs = std::max(0, YAsCB[v]->currentIndex()) + 1;
  if (QListWidget* list = SeriesCB[v]) {
    for (int i = 0; i < list->count(); ++i) k.Aangevinkt.push_back(list->item(i)->checkState() == Qt::Checked);
    // Without a current row the list returns -1, which becomes the first row, 0.
    k.Geselecteerd = std::max(0, list->currentRow());
  }
  return k;
}

// Stores the ticks and axes of one view in its location. The location, the items and the two flags
// come from boxVulling_, so from the moment the boxes were filled and not from the present
// options: when the user has just picked another location, the boxes still hold the choices of the
// previous one.
void TGLWVerbruikForm::GetGraphOptions(int weergave) {
  if (weergave < 1 || weergave > 4) return;
  const std::size_t v = static_cast<std::size_t>(weergave - 1);
  const TBoxVulling& vulling = boxVulling_[v];
  const int index = FindWoningIndex(book_, vulling.Woning);
  // A Woning of 0 means that the boxes were not filled yet, and an index of 0 or less that the
  // location is not in the book. In both cases nothing is stored.
  if (vulling.Woning == 0 || index <= 0) return;
  TGLWGrafiekKeuze k;
  if (v < 2) k.XAs = std::max(0, XAsCB[v]->currentIndex()) + 1;
  k.YAs = std::max(0, YAsCB[v]->currentIndex()) + 1;
  // One tick per row, in the order of the list. FillGraphBoxes adds a row for each entry of
  // vulling.Items, so tick i belongs to item i.
  for (int i = 0; i < SeriesCB[v]->count(); ++i) k.Aangevinkt.push_back(SeriesCB[v]->item(i)->checkState() == Qt::Checked);
  GLWGetGraphOptions(book_.Woningen[index], weergave, k, vulling.Items, vulling.Energie, vulling.Weer);
}

// The counterpart of GetGraphOptions: puts the stored choice of the location back into the boxes.
// The view must be 1 to 4, which is not tested here but by FillGraphBoxes, and the boxes must have
// been filled already, as the ticks go to existing rows.
void TGLWVerbruikForm::SetGraphOptions(int weergave) {
  const std::size_t v = static_cast<std::size_t>(weergave - 1);
  const TBoxVulling& vulling = boxVulling_[v];
  const int index = FindWoningIndex(book_, vulling.Woning);
  TGLWGrafiekKeuze k;
  // For an unknown location k keeps its defaults, and rows without a stored tick end up unticked.
  if (index > 0) k = GLWSetGraphOptions(book_.Woningen[index], weergave, vulling.Items, vulling.Energie, vulling.Weer);
  // Each setCheckState would otherwise raise itemChanged, whose handler in BuildGraphPanel may
  // untick the other rows while the stored ticks are being set.
  const QSignalBlocker block(SeriesCB[v]);
  for (int i = 0; i < SeriesCB[v]->count(); ++i)
    SeriesCB[v]->item(i)->setCheckState(static_cast<std::size_t>(i) < k.Aangevinkt.size() && k.Aangevinkt[static_cast<std::size_t>(i)]
                                            ? Qt::Checked
                                            : Qt::Unchecked);
  // The stored axis may no longer be offered. An X axis of 5, chosen with the weather shown,
  // becomes clamp(5, 1, 2) - 1 = 1 when the box has only two entries left.
  if (v < 2) XAsCB[v]->setCurrentIndex(std::clamp(k.XAs, 1, XAsCB[v]->count()) - 1);
  // The Y axis box can be empty. The inner max keeps the upper bound at 1, since std::clamp
  // requires that it is not below the lower one.
  YAsCB[v]->setCurrentIndex(std::clamp(k.YAs, 1, std::max(1, YAsCB[v]->count())) - 1);
}

// Rebuilds the axis boxes and the series list of the current view after the table or its options
// changed. With readFirst the user's present choices are stored first, because clearing the boxes
// loses them. It does nothing before the ribbon has made its lists.
void TGLWVerbruikForm::FillGraphBoxes(bool readFirst) {
  if (weergave_ < 1 || weergave_ > 4 || !SeriesCB[0]) return;
  try {
    // While this is set, the itemChanged handler of the series lists returns at once.
    boxesFilling_ = true;
    // This has to come before boxVulling_ is overwritten below: the choices are stored under the
    // location and items that the boxes were filled with.
    if (readFirst) GetGraphOptions(weergave_);
    const std::size_t v = static_cast<std::size_t>(weergave_ - 1);
    const TGLWTabelInstellingen s = TabelInstellingen();
    TBoxVulling& vulling = boxVulling_[v];
    vulling.Items = GLWSeriesItems(book_, tabel_, s);
    // The energy total does not count in the chart boxes while usage is divided by weather units,
    // even if its option is ticked.
    vulling.Energie = s.EnergieTotaal && !s.VerbruikPerWeereenheid;
    vulling.Weer = s.Weergegevens;
    vulling.Woning = opties_.WoningNr;
    // The X axis offers the weather quantities only while the weather is shown.
    if (v < 2) {
      const QSignalBlocker block(XAsCB[v]);
      XAsCB[v]->clear();
      // Two entries without the weather, six with it. The entry at index 1 is the one for which
      // the series list allows a single tick.
      for (int i = 0; i < (vulling.Weer ? 6 : 2); ++i) XAsCB[v]->addItem(QString::fromUtf8(kGLWXAsNamen[i]));
    }
    {
      const QSignalBlocker block(YAsCB[v]);
      YAsCB[v]->clear();
      for (const std::string& y : GLWYAsItems(s)) YAsCB[v]->addItem(QStr(y));
    }
    {
      const QSignalBlocker block(SeriesCB[v]);
      SeriesCB[v]->clear();
      for (const std::string& item : vulling.Items) {
        auto* it = new QListWidgetItem(QStr(item), SeriesCB[v]);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box only for an item that has a check state, so the state is set here
        // although SetGraphOptions sets it again.
        it->setCheckState(Qt::Unchecked);
      }
      if (SeriesCB[v]->count() > 0) SeriesCB[v]->setCurrentRow(0);
    }
    // The rows and axis entries exist only now, so the stored choice can be applied.
    SetGraphOptions(weergave_);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kGLWGrafiekModule, "FillGraphBoxes", e.what(), "", std::to_string(weergave_));
  }
  // Placed after the catch, so that a failure while filling does not leave the tick handler
  // switched off.
  boxesFilling_ = false;
}

// Draws the ticked items of the table in a modal chart window. The work is split in two: "work"
// calculates a TGLWGrafiek from the table, "draw" puts it into the window. Both run once at the
// start, and again each time "Cumulatief" is switched in that window. Page 6 is "Weer", which has
// its own chart.
void TGLWVerbruikForm::MeterStandenGrafiekExecute() {
  if (RibPageControl1->ActivePageIndex() == 6 || weergave_ < 1) return;
  // The number of rows in the grid model is tested here, not the number of points of a series.
  if (VBGrid->Model().GetRows() < 5) {
    ShowWarning("Tenminste 2 punten nodig voor het maken van een grafiek!");
    return;
  }
  const TGLWTabelInstellingen s = TabelInstellingen();
  HideFloatingWindows();
  // A copy of the choice, which the lambdas below share by reference; the "Cumulatief" callback
  // changes it before the chart is worked out again.
  TGLWGrafiekKeuze keuze = GrafiekKeuze();
  const TKVGridModel& grid = VBGrid->Model();
  const std::string folder = FormHost().ChartLayoutFolder();
  // Works the chart out; the first time also tells what the user should know of it.
  const auto work = [&](bool melden) {
    // Shared with the point events, which the chart calls while it draws.
    auto g = std::make_shared<TGLWGrafiek>();
    // The chart object is made before the try block, so the series finished before an exception
    // are still drawn, and their number goes into the report.
    try {
      GLWPlotGraph(book_, tabel_, s, grid, keuze, session_.Today(), &weer_, *g);
    } catch (const std::exception& e) {
      // The chart shows the series built before the fault.
      ReportError(ekProcedure, kGLWGrafiekModule, "PlotGraph", e.what(), "",
                  std::to_string(weergave_) + "," + std::to_string(keuze.YAs) + "," + std::to_string(keuze.XAs) + "," +
                      std::to_string(g->Series.size()));
    }
    if (melden && !g->Waarschuwing.empty()) ShowWarning(g->Waarschuwing);
    if (melden && !g->Informatie.empty()) ShowInformation(g->Informatie);
    // The text of the location box becomes the sub header, also when the calculation failed
    // halfway.
    g->SubHeader = StdStr(WNGCB->currentText());
    return g;
  };
  // The Y axes take their titles from the series' short names; with "Auto Y-as" the series
  // are split over the two axes, also after a switch between lines and bars.
  const auto axisTexts = [](const TGLWGrafiek& g) {
    // Slot 0 stays empty, because series are numbered from 1 here: Series[0] goes to texts[1].
    // With 101 slots the loop stops after 100 series, and further names are left out.
    std::array<std::string, 101> texts;
    for (std::size_t i = 0; i < g.Series.size() && i + 1 < texts.size(); ++i) texts[i + 1] = g.Series[i].KorteNaam;
    return texts;
  };
  const auto draw = [&](TGrafForm& form, const std::shared_ptr<TGLWGrafiek>& g) {
    TGrafitBox& box = *form.GrafitBox1;
    TGrafIt& engine = box.GrafIt();
    // The same chart is drawn again for "Cumulatief". Its events still hold the previous result,
    // so they are removed first and set again only if the new result has filtered rows.
    engine.OnPointStyle = nullptr;
    engine.OnSerieFilter = nullptr;
    // Points of rows the table's filters hide are drawn silver and kept out of fitted lines.
    if (g->Gefilterd) {
      // The event holds its own shared pointer to g, which keeps the result alive after "draw" has
      // returned. The grid is held by reference and must therefore outlive the events.
      engine.OnPointStyle = [g, &grid](int serie, int point, double, int&, TColor& edge, TColor& color) {
        // Both the edge and the fill get the silver colour, so no part of a hidden point keeps the
        // colour of its series.
        if (GLWPuntVerborgen(*g, grid, serie, point)) edge = color = kGLWGefilterdKleur;
      };
      engine.OnSerieFilter = [g, &grid](int serie, int point) { return GLWPuntVerborgen(*g, grid, serie, point); };
    }
    FillGLWChart(box, *g, folder, form.Graf_type_bar->isChecked(), session_.Regional.ThemeColors);
    // Only a chart that takes its axes from the series names gets this step, and only after
    // FillGLWChart has put in the series that are to be divided.
    if (g->YAssenUitNamen) {
      const std::array<std::string, 101> texts = axisTexts(*g);
      engine.AutoAssignYAxes(AutoYAs->isChecked(), std::vector<std::string>(texts.begin(), texts.end()));
      box.UpdateTitles();
      // The axes were reassigned after the chart was filled, so it has to be prepared again before
      // it is painted.
      box.PrepareGraph(true);
    }
    // A copy, so the last chart drawn stays available to the form after the window has closed.
    lastGrafiek_ = *g;
  };
  // What the chart offers (layouts, line or bar, "Cumulatief", the axes) does not depend on the
  // running totals, which the window starts without.
  keuze.Cumulatief = false;
  // This one result serves both the window's setup and its first drawing, so nothing is calculated
  // twice and the messages appear once.
  const std::shared_ptr<TGLWGrafiek> first = work(true);
  TGrafFormSetup setup;
  // The folder and the file name are joined without a separator, so ChartLayoutFolder has to end
  // with one. An empty layout name leaves the setting of the setup as it is.
  if (!first->Layout.empty()) setup.LineSettingsFile = folder + first->Layout;
  if (!first->BarLayout.empty()) setup.BarSettingsFile = folder + first->BarLayout;
  setup.TypePanel = first->ChartTypePanel;
  setup.CumulativeShown = first->CumulatiefZichtbaar;
  // The window starts with automatic axes only if the option is ticked and the chart names its
  // axes after the series.
  setup.AutoAxes = AutoYAs->isChecked() && first->YAssenUitNamen;
  setup.SerieAxisTexts = axisTexts(*first);
  // The callback is handed over before the window exists. The pointer stays null until the window
  // is constructed, so a call during construction returns without drawing.
  TGrafForm* chart = nullptr;
  // "Cumulatief" of the chart window draws the month chart again.
  setup.CallBacks.GLWVerbruikGraph = [&]() {
    if (!chart) return;
    keuze.Cumulatief = chart->Graf_Cumulative->isChecked();
    // "work" sees the changed choice through its reference. It gets false here, so the warnings of
    // the first time are not repeated at each switch.
    draw(*chart, work(false));
    chart->GrafitBox1->update();
  };
  TGrafForm form(this, {book_, session_}, std::move(setup));
  chart = &form;
  draw(form, first);
  // exec returns only when the window closes, so the local objects that the callback and events
  // refer to exist as long as the user can work in it.
  form.exec();
  // The events refer to the grid and to the calculated chart, so they are detached before the
  // window is destroyed.
  form.GrafitBox1->GrafIt().OnPointStyle = nullptr;
  form.GrafitBox1->GrafIt().OnSerieFilter = nullptr;
}

// ---- The weather page ---------------------------------------------------------------------------

void TGLWVerbruikForm::BuildWeatherPage(TRibPage* page) {
  // Makes the actions of the weather page and the panels that show them. Options report to
  // WeerActie; the boxes for station, years, reference temperature and period write their own
  // field and ask for the chart themselves.
  const auto check = [this](const char* name, const char* caption) {
    QAction* a = MakeCommand(name, caption, "", true, -1);
    // Qt emits triggered for a user's action, but not for setChecked. WeerActie can therefore
    // switch other options on or off without being called again for them.
    connect(a, &QAction::triggered, this, [this, a]() { WeerActie(a); });
    return a;
  };
  WG_Temp = check("WG_Temp", "Temperatuur");
  WG_Zon = check("WG_Zon", "Zon");
  WG_Wind = check("WG_Wind", "Wind");
  WG_Graaddag = check("WG_Graaddag", "Graaddagen");
  // An action group is exclusive by default, so one of the four quantities is ticked at a time,
  // starting with the temperature.
  auto* groep = new QActionGroup(this);
  for (QAction* a : {WG_Temp, WG_Zon, WG_Wind, WG_Graaddag}) groep->addAction(a);
  WG_Temp->setChecked(true);
  WG_GraaddagWind = check("WG_GraaddagWind", "Graaddag KNMI met windeffect");
  WG_MinMax = check("WG_MinMax", "Gemiddelde, Min en Max");
  WG_Avg_StdDev = check("WG_Avg_StdDev", "Gemiddelde +/- 2 x Std. Deviatie");
  WG_Delta = check("WG_Delta", "Delta t.o.v. gemiddelde");
  WG_Cum = check("WG_Cum", "Cumulatief");
  WG_VsDagIntJaar = check("WG_VsDagIntJaar", "Versus dag in het jaar");
  WG_VergelijkWinters = check("WG_VergelijkWinters", "Vergelijk Winters");
  WG_Trend = check("WG_Trend", "Toon trends");
  WG_ZwGem = check("WG_ZwGem", "Zwevend gemiddelde");
  WG_Markers = check("WG_Markers", "Markers voor datapunten");
  WG_1901 = check("WG_1901", "De Bilt min/max data sinds 1901");
  WG_DarkMode = check("WG_DarkMode", "Dark mode");
  // Both depend on "Versus dag in het jaar", which starts unticked; WeerActie enables them
  // together with it.
  WG_Cum->setEnabled(false);
  WG_VergelijkWinters->setEnabled(false);

  const auto box = [](TRibPanel* panel, const char* name, const char* tip) {
    auto* c = new QComboBox(panel);
    c->setObjectName(name);
    c->setToolTip(QString::fromUtf8(tip));
    return c;
  };
  TRibPanel* station = page->AddPanel("WeerStation_Panel", "Station");
  Station1CB = box(station, "Station1CB", "Meetstation");
  for (const char* s : kGLWStations) Station1CB->addItem(QString::fromUtf8(s));
  filler_.AddControl(station, Station1CB, 200);
  WG_StartJaarCB = box(station, "WG_StartJaarCB", "Eerste jaar");
  WG_EindjaarCB = box(station, "WG_EindjaarCB", "Laatste jaar");
  filler_.AddControl(station, NewLabelledBoxRow(station, "WeerJarenRow", "Jaren", 40, {WG_StartJaarCB, WG_EindjaarCB}, {76, 76}),
                     200);
  connect(Station1CB, qOverload<int>(&QComboBox::activated), this, [this]() {
    // The station number is the first three characters of the text: "260 De Bilt" gives 260. Every
    // entry of kGLWStations must keep that form.
    weerStation_ = Station1CB->currentText().left(3).toInt();
    MakeWeatherGraph();
  });
  connect(WG_StartJaarCB, qOverload<int>(&QComboBox::activated), this, [this]() {
    weerStartJaar_ = WG_StartJaarCB->currentText().toInt();
    // A new start year moves the lower bound of the end years, so both boxes are filled again
    // before the chart is made.
    FillWeerJaren();
    MakeWeatherGraph();
  });
  connect(WG_EindjaarCB, qOverload<int>(&QComboBox::activated), this, [this]() {
    weerEindJaar_ = WG_EindjaarCB->currentText().toInt();
    FillWeerJaren();
    MakeWeatherGraph();
  });

  const auto checks = [this](TRibPanel* panel, std::initializer_list<QAction*> actions) {
    for (QAction* a : actions) {
      // A column takes three boxes; the fourth option starts a new one.
      if (filler_.Stacked(panel) == 3) filler_.EndColumn(panel);
      filler_.AddControl(panel, NewActionCheckBox(a, panel, a->objectName() + "CB"), 210);
    }
  };
  TRibPanel* grootheid = page->AddPanel("WeerGrootheid_Panel", "Weergegevens");
  for (QAction* a : {WG_Temp, WG_Zon, WG_Wind}) filler_.AddControl(grootheid, NewActionRadioButton(a, grootheid, a->objectName() + "RB"), 110);
  filler_.AddControl(grootheid, NewActionRadioButton(WG_Graaddag, grootheid, "WG_GraaddagRB"), 110);
  GDCB = box(grootheid, "GDCB", "Referentie temperatuur graaddagen");
  // Gives 19 temperatures in steps of a half: i = 2 is 2 / 2.0 + 9 = 10 and i = 20 is 19. They are
  // written in the user's number format, so the handler below calculates from the index and does
  // not read the text.
  for (int i = 2; i <= 20; ++i)
    GDCB->addItem(QStr(FormatGeneral(i / 2.0 + 9, 15, 0, session_.Regional.UserFormatSettings)));
  filler_.AddControl(grootheid, GDCB, 110);
  connect(GDCB, qOverload<int>(&QComboBox::activated), this, [this](int item) {
    // The inverse of the loop above: item 0 is 10 degrees and item 14 is 16 / 2.0 + 9 = 17. Change
    // both together.
    graaddagRefTemp_ = (item + 2) / 2.0 + 9;
    // The reference temperature matters only for degree days. For another quantity it is kept
    // until that one is chosen.
    if (WG_Graaddag->isChecked()) MakeWeatherGraph();
  });
  filler_.AddControl(grootheid, NewActionCheckBox(WG_GraaddagWind, grootheid, "WG_GraaddagWindCB"), 210);
  TRibPanel* statistiek = page->AddPanel("WeerStatistiek_Panel", "Statistiek");
  checks(statistiek, {WG_MinMax, WG_Avg_StdDev, WG_Delta, WG_1901});
  TRibPanel* weergave = page->AddPanel("WeerWeergave_Panel", "Weergave");
  checks(weergave, {WG_VsDagIntJaar, WG_VergelijkWinters, WG_Cum, WG_Trend, WG_ZwGem, WG_Markers});
  ZwGemCB = box(weergave, "ZwGemCB", "Periode zwevend gemiddelde (dagen)");
  for (int i = 2; i <= 20; ++i) ZwGemCB->addItem(QString::number(i));
  filler_.AddControl(weergave, ZwGemCB, 70);
  connect(ZwGemCB, qOverload<int>(&QComboBox::activated), this, [this](int item) {
    // The list starts at 2 days, so item 5 stands for a period of 7.
    zwGemPeriode_ = item + 2;
    if (WG_ZwGem->isChecked()) MakeWeatherGraph();
  });
}

// Eleven of the page's options in a fixed order. WG_GraaddagWind, WG_Avg_StdDev, WG_Delta,
// WG_VergelijkWinters and WG_DarkMode are not among them.
std::array<QAction*, 11> TGLWVerbruikForm::WeerSchakelaars() const {
  return {WG_Temp, WG_Zon, WG_Wind, WG_MinMax, WG_Trend, WG_VsDagIntJaar, WG_1901, WG_Cum, WG_Markers, WG_ZwGem,
          WG_Graaddag};
}

// Puts the station and both years back to their start values. It does not fill the year boxes;
// FillWeerJaren has to follow for that, as it does in WeerDownload.
void TGLWVerbruikForm::InitWeerStation() {
  huidigJaar_ = YearOf(session_.Today());
  const int item = Station1CB->findText("260 De Bilt");
  if (item >= 0) Station1CB->setCurrentIndex(item);
  // The number comes from the constant and not from the box, so the text searched for above and
  // this constant must name the same station.
  weerStation_ = kDefaultWeatherStation;
  weerStartJaar_ = weerEindJaar_ = huidigJaar_;
}

// Fills both year boxes so that the start can never be chosen after the end. With data from 1980,
// a choice of 2015 to 2020 and 2024 as current year, the start box offers 1980 to 2020 and the end
// box 2015 to 2024.
void TGLWVerbruikForm::FillWeerJaren() {
  const auto vul = [](QComboBox* box, int van, int tot, int gekozen) {
    const QSignalBlocker block(box);
    box->clear();
    for (int j = van; j <= tot; ++j) box->addItem(QString::number(j));
    box->setMaxVisibleItems(20);
    const int i = box->findText(QString::number(gekozen));
    // A year that is not in the list shows the first entry instead.
    box->setCurrentIndex(i >= 0 ? i : 0);
  };
  // The max keeps at least one year in the box when the end year lies before the first year with
  // data.
  vul(WG_StartJaarCB, eersteWeerJaar_, std::max(eersteWeerJaar_, weerEindJaar_), weerStartJaar_);
  vul(WG_EindjaarCB, weerStartJaar_, huidigJaar_, weerEindJaar_);
}

// An option of the weather page: the rules between the options, then the chart again.
void TGLWVerbruikForm::WeerActie(QAction* a) {
  bool tekenen = true;
  if (a == WG_Temp || a == WG_Wind || a == WG_Zon) {
    // The data from 1901 go together with neither degree days nor the standard deviation. The
    // action group has just unticked the degree days, so only the deviation can still block them.
    WG_1901->setEnabled(!WG_Avg_StdDev->isChecked());
  } else if (a == WG_Graaddag) {
    // Warns only if the 1901 data were really in use. The option is then disabled but keeps its
    // tick, and WeerOpties ignores a ticked option that is disabled.
    if (WG_1901->isChecked() && WG_1901->isEnabled())
      ShowWarning("De graaddagen functie werkt niet met de gegevens van 1901-1980. Gegevens worden weergegeven tov "
                  "1980-nu periode");
    WG_1901->setEnabled(false);
  } else if (a == WG_GraaddagWind) {
    // The wind effect changes only the degree days, so another quantity needs no new chart.
    tekenen = WG_Graaddag->isChecked();
  } else if (a == WG_MinMax) {
    // Average with minimum and maximum excludes average with deviation; ticking one unticks the
    // other. The 1901 data are then judged again.
    if (WG_MinMax->isChecked()) WG_Avg_StdDev->setChecked(false);
    WG_1901->setEnabled(!WG_Avg_StdDev->isChecked() && !WG_Graaddag->isChecked());
  } else if (a == WG_Avg_StdDev) {
    if (WG_Avg_StdDev->isChecked() && WG_1901->isChecked() && WG_1901->isEnabled())
      ShowWarning("De standaard deviatie kan niet berekend worden voor de gegevens van 1901-1980. Gegevens worden "
                  "weergegeven tov 1980-nu periode");
    if (WG_Avg_StdDev->isChecked()) {
      WG_1901->setEnabled(false);
      WG_MinMax->setChecked(false);
    } else if (!WG_Graaddag->isChecked()) {
      // Unticking the deviation frees the 1901 data, unless the degree days still block them.
      WG_1901->setEnabled(true);
    }
  } else if (a == WG_VsDagIntJaar) {
    const bool dag = WG_VsDagIntJaar->isChecked();
    // A trend is not offered against the day of the year, while the running total and the
    // comparison of winters are offered only there. Their ticks survive the switch.
    WG_Trend->setEnabled(!dag);
    WG_Cum->setEnabled(dag);
    WG_VergelijkWinters->setEnabled(dag);
  } else if (a == WG_Trend) {
    // Trend and moving average exclude each other, in both directions.
    if (WG_Trend->isChecked()) WG_ZwGem->setChecked(false);
  } else if (a == WG_ZwGem) {
    if (WG_ZwGem->isChecked()) WG_Trend->setChecked(false);
  } else if (a == WG_DarkMode) {
    // The chart's colours only: its layout again, in the dark colours or not; the weather is
    // not read again.
    tekenen = false;
    WGraph->SetDarkMode(WG_DarkMode->isChecked());
    if (vensterKlaar_) {
      FillGLWChart(*WGraph, weerGrafiek_, FormHost().ChartLayoutFolder(), false, session_.Regional.ThemeColors);
      WGraph->update();
    }
  }
  if (tekenen) MakeWeatherGraph();
}

// Tells whether the file with the older weather data is in the layout folder. The overload with an
// error code is used, so a folder that cannot be read counts as "not there" and throws nothing.
bool TGLWVerbruikForm::HistorischeWeerData() const {
  std::error_code ec;
  return std::filesystem::exists(FormHost().ChartLayoutFolder() + "tempdata19802010.dat", ec);
}

void TGLWVerbruikForm::UpdateWeerDownloads() {
  // DownloadWeather is an optional callback; without it both download buttons are disabled. The
  // older file can be fetched only while it is missing, the recent one repeatedly.
  const bool kan = static_cast<bool>(ctx_.DownloadWeather);
  WG_Download_19802010->setEnabled(kan && !HistorischeWeerData());
  WG_Download_2011->setEnabled(kan);
}

// Runs when the weather page opens. It offers the older file only if it is missing, the user has
// not refused before and a download is possible. A refusal is remembered in opties_, so the
// question does not return at each visit.
void TGLWVerbruikForm::WeerPaginaGeopend() {
  if (!HistorischeWeerData() && opties_.VraagDownload1980 && ctx_.DownloadWeather) {
    if (AskConfirmation("Het bestand met de weergegevens van 1988 tot 2011 is niet gevonden. Deze is nodig om de data "
                        "van voor 2011 weer tegeven en om de gemiddelden te berekenen. Wilt u dit bestand nu "
                        "downloaden (1.2 MB)?"))
      ctx_.DownloadWeather(true);
    else
      opties_.VraagDownload1980 = false;
  }
  // The file is looked for again instead of relying on the download, which may have failed or been
  // refused. Only when it is there do the years start at 1980.
  if (HistorischeWeerData()) eersteWeerJaar_ = 1980;
  FillWeerJaren();
  UpdateWeerDownloads();
}

void TGLWVerbruikForm::WeerDownload(bool historic) {
  if (!ctx_.DownloadWeather) return;
  ctx_.DownloadWeather(historic);
  // The table's weather columns read the files again too.
  weer_.WeerStart = 0;
  // The older file widens the range of years, so station and years go back to their start values
  // and the year boxes are filled again. After the recent file the user's choice is kept.
  if (historic) {
    if (HistorischeWeerData()) eersteWeerJaar_ = 1980;
    InitWeerStation();
    FillWeerJaren();
  }
  UpdateWeerDownloads();
  MakeWeatherGraph();
}

// Gathers the state of the page into one struct for the calculation. Options that WeerActie can
// disable count only if they are both ticked and enabled, since disabling leaves the tick in
// place.
TGLWWeerGrafiekOpties TGLWVerbruikForm::WeerOpties() const {
  TGLWWeerGrafiekOpties o;
  o.Station = weerStation_;
  o.StationTekst = StdStr(Station1CB->currentText());
  o.StartJaar = weerStartJaar_;
  o.EindJaar = weerEindJaar_;
  // The four actions are exclusive, so at most one test succeeds; temperature is what remains.
  o.Grootheid = WG_Graaddag->isChecked() ? TGLWWeerGrootheid::Graaddagen
                : WG_Wind->isChecked()   ? TGLWWeerGrootheid::Wind
                : WG_Zon->isChecked()    ? TGLWWeerGrootheid::Zon
                                         : TGLWWeerGrootheid::Temperatuur;
  o.GraaddagWind = WG_GraaddagWind->isChecked();
  o.DagInJaar = WG_VsDagIntJaar->isChecked();
  o.VergelijkWinters = WG_VergelijkWinters->isChecked() && WG_VergelijkWinters->isEnabled();
  o.Mode1901 = WG_1901->isChecked() && WG_1901->isEnabled();
  o.Cumulatief = WG_Cum->isChecked() && WG_Cum->isEnabled();
  o.Delta = WG_Delta->isChecked();
  o.MinMax = WG_MinMax->isChecked();
  o.StdDev = WG_Avg_StdDev->isChecked();
  o.Trend = WG_Trend->isChecked() && WG_Trend->isEnabled();
  o.ZwGem = WG_ZwGem->isChecked();
  o.Markers = WG_Markers->isChecked();
  o.GraaddagRefTemp = graaddagRefTemp_;
  o.ZwGemPeriode = zwGemPeriode_;
  return o;
}

// Calculates the weather chart from the present options and shows it. It returns quietly until the
// window is ready, so handlers may call it while the form is still being built.
void TGLWVerbruikForm::MakeWeatherGraph() {
  if (!vensterKlaar_ || !WGraph) return;
  try {
    // The kv:: is needed: without it the name would find this method itself instead of the free
    // function. If the calculation throws, weerGrafiek_ is not assigned and the chart is not
    // filled again.
    weerGrafiek_ = kv::MakeWeatherGraph(FormHost().ChartLayoutFolder(), WeerOpties(), deBilt_);
    FillGLWChart(*WGraph, weerGrafiek_, FormHost().ChartLayoutFolder(), false, session_.Regional.ThemeColors);
    WGraph->update();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kGLWGrafiekModule, "MakeWeatherGraph", e.what());
  }
}

}  // namespace kv
