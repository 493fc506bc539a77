// The car window's ribbon: its three pages ("Verbruik", "Verbruiken vergelijken", "Kosten
// vergelijken"), the actions behind them and their pictures, the period's boxes and the chart
// choices.
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QKeySequence>
#include <cmath>

#include "engine/core/KVSession.h"
#include "ui/components/controls/TFormHost.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KVDateCore.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/KV3_RibbonUtilsQt.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/consumption/TAutoVerbruikForm.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

constexpr QRgb kAutoVerbruikKleur = 0x2E8B57, kAutoOptieKleur = 0x6A5ACD, kAutoToolKleur = 0x4F6272,
               kAutoGrafiekKleur = 0xD2691E, kAutoPeriodeKleur = 0x8B4513, kAutoAutoKleur = 0x2F6DB5;

enum TAutoImage : int { aiNieuw, aiWijzig, aiVerwijder, aiHerbereken, aiImport, aiEenheid, aiAfstand, aiBron,
                        aiFilter, aiFilterAan, aiWeer, aiPrint, aiGrafiek, aiJan, aiDec, aiKalender, aiAuto,
                        aiEenheid100, aiAfstandJaar, aiImageCount };

// Pictures 8 and 9 are those of the filter without and with active filters. "Eenheid" and
// "Afstand" show the choice a click makes: per litre or per 100 km, per day or per year.
constexpr TRibbonGlyph kAutoVerbruikGlyphs[] = {
    {"+", kAutoVerbruikKleur},              // aiNieuw
    {"\xE2\x9C\x8E", kAutoVerbruikKleur},   // aiWijzig
    {"\xE2\x9C\x95", kAutoVerbruikKleur},   // aiVerwijder
    {"\xE2\x86\xBB", kAutoVerbruikKleur},   // aiHerbereken
    {"\xE2\x86\x93", kAutoVerbruikKleur},   // aiImport
    {"l", kAutoOptieKleur},                 // aiEenheid: km per litre
    {"d", kAutoOptieKleur},                 // aiAfstand: km per day
    {"\xE2\x82\xAC", kAutoOptieKleur},      // aiBron
    {"\xE2\x96\xBD", kAutoToolKleur},       // aiFilter
    {"\xE2\x96\xBC", kAutoToolKleur},       // aiFilterAan
    {"\xE2\x98\x80", kAutoToolKleur},       // aiWeer
    {"P", kAutoToolKleur},                  // aiPrint
    {"\xE2\x88\xA0", kAutoGrafiekKleur},    // aiGrafiek
    {"1/1", kAutoPeriodeKleur},             // aiJan
    {"31/12", kAutoPeriodeKleur},           // aiDec
    {"\xE2\x96\xA6", kAutoPeriodeKleur},    // aiKalender
    {"A", kAutoAutoKleur},                  // aiAuto
    {"%", kAutoOptieKleur},                 // aiEenheid100: per 100 km
    {"j", kAutoOptieKleur},                 // aiAfstandJaar: km per year
};
static_assert(sizeof(kAutoVerbruikGlyphs) / sizeof(kAutoVerbruikGlyphs[0]) == aiImageCount, "one picture per index");

}  // namespace

void TAutoVerbruikForm::SetUnitImages() {
  // The picture of the other choice, the one a click makes.
  SetActionImageIndex(KM_L, opties_.PerHonderdKm ? aiEenheid : aiEenheid100);
  SetActionImageIndex(KM_Jaar, opties_.PerJaar ? aiAfstand : aiAfstandJaar);
}

void TAutoVerbruikForm::BuildActions() {
  VerbruikNieuw = MakeCommand("VerbruikNieuw", "Nieuw", "Brandstof verbruik invoeren <INS>", false, aiNieuw);
  connect(VerbruikNieuw, &QAction::triggered, this, [this]() { VerbruikNieuwExecute(); });
  VerbruikWijzigen = MakeCommand("VerbruikWijzigen", "Wijzigen", "Brandstof verbruik wijzigen <ENTER/Dubbelklikken>",
                                false, aiWijzig);
  VerbruikWijzigen->setShortcut(QKeySequence("Ctrl+W"));
  connect(VerbruikWijzigen, &QAction::triggered, this, [this]() { ChangeWavButClick(); });
  VerbruikVerwijderen = MakeCommand("VerbruikVerwijderen", "Verwijderen",
                                   "Geselecteerde brandstof verbruik gegevens verwijderen <DEL>", false, aiVerwijder);
  connect(VerbruikVerwijderen, &QAction::triggered, this, [this]() { DelWAVButClick(); });
  RecalcKMs = MakeCommand("RecalcKMs", "Herbe-\r\nrekenen", "Km standen opnieuw doorrekenen. Gebruik deze functie alleen als ",
                         false, aiHerbereken);
  connect(RecalcKMs, &QAction::triggered, this, [this]() { RecalcKMsExecute(); });
  KMStandenImporteren =
      MakeCommand("KMStandenImporteren", "Importeren", "Brandstof verbruik gegevens importeren", false, aiImport);
  connect(KMStandenImporteren, &QAction::triggered, this, [this]() { KMStandenImporterenExecute(); });

  Select_1_januari = MakeCommand("Select_1_januari", "1 januari", "Startdatum op 1 januari van zijn jaar", false, aiJan);
  connect(Select_1_januari, &QAction::triggered, this, [this]() {
    periode_.Start = EncodeDate(YearOf(periode_.Start), 1, 1);
    PeriodChanged(false);
  });
  Selecteer_31_december =
      MakeCommand("Selecteer_31_december", "31\r\ndecember", "Einddatum op 31 december van zijn jaar", false, aiDec);
  connect(Selecteer_31_december, &QAction::triggered, this, [this]() {
    periode_.Eind = EncodeDate(YearOf(periode_.Eind), 12, 31);
    PeriodChanged(false);
  });
  SelStartDatum = MakeCommand("SelStartDatum", "Startdatum selecteren", "Startdatum selecteren via de kalender", false,
                             aiKalender);
  SelStartDatum->setShortcut(QKeySequence("Ctrl+Alt+S"));
  SelEindDatum =
      MakeCommand("SelEindDatum", "Einddatum selecteren", "Einddatum selecteren via de kalender", false, aiKalender);
  SelEindDatum->setShortcut(QKeySequence("Ctrl+Alt+E"));
  for (QAction* a : {SelStartDatum, SelEindDatum}) {
    const bool start = a == SelStartDatum;
    connect(a, &QAction::triggered, this, [this, start]() {
      TDateTime datum = start ? periode_.Start : periode_.Eind;
      const double scale = logicalDpiX() / 96.0;
      if (!PickDateFromCalendar(Kalender(), {bereik_.Start, bereik_.Eind}, datum,
                                x() + static_cast<int>((start ? 522 : 727) * scale), y() + static_cast<int>(145 * scale),
                                this))
        return;
      (start ? periode_.Start : periode_.Eind) = datum;
      PeriodChanged(false);
    });
  }

  KM_L = MakeCommand("KM_L", "Eenheid", "Schakelen tussen weergave in km/l en l/100km", true, aiEenheid);
  connect(KM_L, &QAction::triggered, this, [this]() {
    opties_.PerHonderdKm = !opties_.PerHonderdKm;
    SetUnits();
    FillGrid();
  });
  KM_Jaar = MakeCommand("KM_Jaar", "Afstand", "Schakelen tussen weergave in km/dag en km/jaar", true, aiAfstand);
  connect(KM_Jaar, &QAction::triggered, this, [this]() {
    opties_.PerJaar = !opties_.PerJaar;
    SetUnits();
    FillGrid();
  });
  Brandstof_kosten_via_bron = MakeCommand("Brandstof_kosten_via_bron", "Brandstofkosten\r\nvia bron",
                                         "Brandstofkosten uit de overschrijvingen van de brandstofbron", true, aiBron);
  connect(Brandstof_kosten_via_bron, &QAction::triggered, this, [this]() {
    opties_.KostenViaBron = !opties_.KostenViaBron;
    Brandstof_kosten_via_bron->setChecked(opties_.KostenViaBron);
    FillGrid();
  });
  Filter_WAV = MakeCommand("Filter_WAV", "Filter",
                          "Klik met de <Rechter Muistoets> op de kolomkoppen om filters in te stellen.", false, aiFilter);
  connect(Filter_WAV, &QAction::triggered, this, [this]() {
    VBGrid->Model().ClearFilters();
    VBGrid->Model().ApplyFilters();
    VBGrid->Invalidate();
  });
  KNMIData = MakeCommand("KNMIData", "Instellingen", "KNMI weergegevens instellingen", false, aiWeer);
  connect(KNMIData, &QAction::triggered, this, [this]() {
    if (!ctx_.OpenAlgemeneInstellingen) return;
    ctx_.OpenAlgemeneInstellingen(9);
    weerVan_ = weerTot_ = 0;
    FillGrid();
  });
  PrintTabel = MakeCommand("PrintTabel", "Tabel", "Tabel overzicht printen", false, aiPrint);
  PrintTabel->setShortcut(QKeySequence("Ctrl+P"));
  connect(PrintTabel, &QAction::triggered, this, [this]() { PrintTabelExecute(); });
  Grafiek1 = MakeCommand("Grafiek1", "Verbruik\r\nGrafiek", "Grafiek van de tabel", false, aiGrafiek);
  Grafiek1->setShortcut(QKeySequence("Ctrl+G"));
  connect(Grafiek1, &QAction::triggered, this, [this]() { Grafiek2Execute(); });
  Grafiek2 = MakeCommand("Grafiek2", "Grafiek", "Grafiek van de tabel", false, aiGrafiek);
  connect(Grafiek2, &QAction::triggered, this, [this]() { Grafiek2Execute(); });
  AutoBewerken = MakeCommand("AutoBewerken", "Nieuw/\r\nWijzigen", "Auto/motor toevoegen of wijzigen", false, aiAuto);
  connect(AutoBewerken, &QAction::triggered, this, [this]() { AutoBewerkenExecute(); });

  // The chart choices: one ticked per list.
  const auto lijst = [this](std::vector<QAction*>& acties, std::initializer_list<std::pair<const char*, const char*>> items,
                            int eersteTag, int gekozen) {
    auto* groep = new QActionGroup(this);
    int tag = eersteTag;
    for (const auto& [name, caption] : items) {
      QAction* a = MakeCommand(name, caption, caption, true, aiGrafiek);
      groep->addAction(a);
      if (eersteTag > 0) a->setProperty("Tag", tag++);
      acties.push_back(a);
    }
    acties[static_cast<std::size_t>(gekozen)]->setChecked(true);
  };
  lijst(DetailGrafieken,
        {{"Details_Verbruik_grafiek", "Verbruik"},
         {"Details_Vergelijk_grafiek", "Vergelijken"},
         {"Details_Kosten_dag_grafiek", "Kosten/dag"},
         {"Details_km_dag_grafiek", "km/dag"},
         {"Details_Verbruik_vs_temp_grafiek", "Verbruik vs temperatuur"},
         {"Details_Brandstofprijzen_grafiek", "Brandstofprijzen"},
         {"Details_KostenPer100km", "Kosten/100 km"},
         {"Details_LiterPerJaar", "Liter per jaar"}},
        kAutoGrafiekEerste, 0);
  for (QAction* a : DetailGrafieken)
    connect(a, &QAction::triggered, this, [this, a]() {
      Grafiek1->setText(a->text() + "\r\nGrafiek");
      Grafiek2Execute();
    });
  lijst(VergelijkGrafieken,
        {{"Verbruik_vergelijken_grafiek", "Verbruik"},
         {"Verbruik_vergelijken_km_dag_grafiek", "km/dag"},
         {"Verbruik_Totaal_km_Grafiek", "Totaal km"},
         {"Verbruik_vergelijken_CO2_uitstoot_grafiek", "CO2 uitstoot"},
         {"Verbruik_vergelijken_km_jaar_grafiek", "km/jaar"},
         {"Verbruik_vergelijken_kosten_100km_grafiek", "Kosten/100 km"}},
        0, 0);
  for (QAction* a : VergelijkGrafieken) connect(a, &QAction::triggered, this, [this]() { Grafiek2Execute(); });
  lijst(KostenGrafieken,
        {{"Kosten_vergelijken_per_maand_grafiek", "Kosten per maand"},
         {"Kosten_vergelijken_per_km_grafiek", "Kosten per km"}},
        0, 1);
}

void TAutoVerbruikForm::BuildRibbon() {
  NewRibbon(kAutoVerbruikTag, session_.Regional, kAutoVerbruikGlyphs, 0.5);
  TRibPage* verbruik = RibPageControl1->AddPage("VerbruikTab", "Verbruik");
  TRibPage* vergelijk = RibPageControl1->AddPage("VergelijkTab", "Verbruiken vergelijken");
  TRibPage* kosten = RibPageControl1->AddPage("KostenTab", "Kosten vergelijken");

  TRibPanel* panel = verbruik->AddPanel("VerbruikPanel", "Verbruik");
  for (QAction* a : {VerbruikNieuw, VerbruikWijzigen, VerbruikVerwijderen, RecalcKMs, KMStandenImporteren})
    filler_.AddButton(panel, a, 'L');
  panel->SetCollapsedImageNumber(aiNieuw);

  const auto box = [this](TRibPanel* p, const char* name, const char* tip) {
    auto* c = new QComboBox(p);
    c->setObjectName(name);
    c->setToolTip(QString::fromUtf8(tip));
    connect(c, qOverload<int>(&QComboBox::activated), this, [this]() { PeriodChanged(true); });
    return c;
  };
  StartDatumPanel = verbruik->AddPanel("StartDatumPanel", "Start:");
  StartJaarCB = box(StartDatumPanel, "StartJaarCB", "Jaar");
  StartMaandCB = box(StartDatumPanel, "StartMaandCB", "Maand");
  StartDagCB = box(StartDatumPanel, "StartDagCB", "Dag");
  filler_.AddControl(StartDatumPanel,
                     NewLabelledBoxRow(StartDatumPanel, "StartRow", "Van", 30, {StartDagCB, StartMaandCB, StartJaarCB},
                                       {48, 96, 64}),
                     260);
  filler_.EndColumn(StartDatumPanel);
  filler_.AddButton(StartDatumPanel, Select_1_januari, 'L');
  StartDatumPanel->SetPanelAction(SelStartDatum);
  StartDatumPanel->SetCollapsedImageNumber(aiKalender);
  EinddatumPanel = verbruik->AddPanel("EinddatumPanel", "Eind:");
  EindJaarCB = box(EinddatumPanel, "EindJaarCB", "Jaar");
  EindMaandCB = box(EinddatumPanel, "EindMaandCB", "Maand");
  EindDagCB = box(EinddatumPanel, "EindDagCB", "Dag");
  filler_.AddControl(EinddatumPanel,
                     NewLabelledBoxRow(EinddatumPanel, "EindRow", "t/m", 30, {EindDagCB, EindMaandCB, EindJaarCB},
                                       {48, 96, 64}),
                     260);
  filler_.EndColumn(EinddatumPanel);
  filler_.AddButton(EinddatumPanel, Selecteer_31_december, 'L');
  EinddatumPanel->SetPanelAction(SelEindDatum);
  EinddatumPanel->SetCollapsedImageNumber(aiKalender);

  TRibPanel* instellingen = verbruik->AddPanel("InstellingenTab", "Instellingen");
  for (QAction* a : {KM_L, KM_Jaar, Filter_WAV, KNMIData, PrintTabel}) filler_.AddButton(instellingen, a, 'L');
  instellingen->SetCollapsedImageNumber(aiEenheid);

  const auto keuzes = [this](TRibPanel* p, const std::vector<QAction*>& acties, const QString& suffix) {
    for (QAction* a : acties) {
      if (filler_.Stacked(p) == 3) filler_.EndColumn(p);
      filler_.AddControl(p, NewActionRadioButton(a, p, a->objectName() + "RB" + suffix), 150);
    }
  };
  TRibPanel* grafieken = verbruik->AddPanel("GrafiekenPanel", "Grafieken");
  filler_.AddButton(grafieken, Grafiek1, 'L');
  filler_.EndColumn(grafieken);
  keuzes(grafieken, DetailGrafieken, "");
  grafieken->SetCollapsedImageNumber(aiGrafiek);

  TRibPanel* autos = verbruik->AddPanel("AutosPanel", "Auto/Motor");
  AutoCB = new QComboBox(autos);
  AutoCB->setObjectName("AutoCB");
  AutoCB->setToolTip("Kies de auto of motor");
  filler_.AddControl(autos, AutoCB, 200);
  filler_.EndColumn(autos);
  filler_.AddButton(autos, AutoBewerken, 'L');
  autos->SetCollapsedImageNumber(aiAuto);
  connect(AutoCB, qOverload<int>(&QComboBox::activated), this, [this](int item) { AutoChosen(item); });

  // "Verbruiken vergelijken".
  TRibPanel* grafiek = vergelijk->AddPanel("GrafiekPanel", "Grafiek");
  filler_.AddButton(grafiek, Grafiek2, 'L');
  filler_.EndColumn(grafiek);
  keuzes(grafiek, VergelijkGrafieken, "2");
  grafiek->SetCollapsedImageNumber(aiGrafiek);
  TRibPanel* instellingen2 = vergelijk->AddPanel("InstellingenPanel", "Instellingen");
  filler_.AddButton(instellingen2, KM_L, 'L');
  filler_.AddButton(instellingen2, PrintTabel, 'L');
  instellingen2->SetCollapsedImageNumber(aiEenheid);

  // "Kosten vergelijken".
  TRibPanel* instellingen3 = kosten->AddPanel("InstellingenPanel2", "Instellingen");
  filler_.AddButton(instellingen3, KM_L, 'L');
  filler_.AddButton(instellingen3, Brandstof_kosten_via_bron, 'L');
  filler_.AddButton(instellingen3, PrintTabel, 'L');
  instellingen3->SetCollapsedImageNumber(aiBron);
  TRibPanel* grafiek3 = kosten->AddPanel("GrafiekPanel2", "Grafiek");
  filler_.AddButton(grafiek3, Grafiek2, 'L');
  filler_.EndColumn(grafiek3);
  keuzes(grafiek3, KostenGrafieken, "3");
  grafiek3->SetCollapsedImageNumber(aiGrafiek);

  RibPageControl1->OnChange = [this](int page) { RibPageControl1Change(page); };
  RibPageControl1->Loaded();
  SetHelpContext(this, 7920);
  KeepContentsBelowRibbon(this, *RibPageControl1);
  CenterActionCaptions(this, *RibPageControl1);
  LoadProgramRibSettings(*RibPageControl1);
}

}  // namespace kv
