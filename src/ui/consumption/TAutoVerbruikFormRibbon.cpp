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
#include "ui/consumption/ConsumptionRibbon.h"
#include "ui/consumption/TAutoVerbruikForm.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

// One colour per group of commands, so that buttons belonging together are recognised by their
// tint. The picture table below pairs each of them with a glyph.
constexpr QRgb kAutoVerbruikKleur = 0x2E8B57, kAutoOptieKleur = 0x6A5ACD, kAutoToolKleur = 0x4F6272,
               kAutoGrafiekKleur = 0xD2691E, kAutoPeriodeKleur = 0x8B4513, kAutoAutoKleur = 0x2F6DB5;

// Each value is the position of its picture in kAutoVerbruikGlyphs, so both lists must keep the
// same order: aiWijzig is 1 and takes the second row there. aiImageCount stays last, because its
// value is then the number of pictures.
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
// Stops the build when a picture is added to one list and forgotten in the other. It compares
// counts, not order: two swapped rows still compile and would show each other's picture.
static_assert(sizeof(kAutoVerbruikGlyphs) / sizeof(kAutoVerbruikGlyphs[0]) == aiImageCount, "one picture per index");

}  // namespace

// Works straight from the two option flags, so it can be called again after either of them
// changes. KM_L and KM_Jaar must exist by then, which means after BuildActions.
void TAutoVerbruikForm::SetUnitImages() {
  // The picture of the other choice, the one a click makes.
  SetActionImageIndex(KM_L, opties_.PerHonderdKm ? aiEenheid : aiEenheid100);
  // With PerJaar false the table shows km per day, so the button gets the "j" of aiAfstandJaar;
  // with it true, the "d" of aiAfstand.
  SetActionImageIndex(KM_Jaar, opties_.PerJaar ? aiAfstand : aiAfstandJaar);
}

// Creates the actions and stores them in the window's pointers and chart lists. It has to run
// before BuildRibbon, which hands those same pointers to its buttons and walks the lists. The
// handlers run later, on a click, so they capture the window and plain values, never a local of
// this method by reference.
void TAutoVerbruikForm::BuildActions() {
  // A start or end date chosen in the calendar under its panel.
  const auto pickDate = [this](bool start) {
    // `start` is captured by value because pickDate has long returned when the action is
    // triggered.
    return [this, start]() {
      // The calendar works on a copy. When it is left without a choice the handler returns early,
      // so the period keeps its date and PeriodChanged is not called.
      TDateTime datum = start ? periode_.Start : periode_.Eind;
      // The offsets below are measured at 96 dpi and scaled to the window's own. At 144 dpi the
      // scale is 1.5, so the start calendar opens 783 pixels right of the window's left edge (522
      // * 1.5) and 217 below its top (145 * 1.5, cut off to a whole number).
      const double scale = logicalDpiX() / 96.0;
      if (!PickDateFromCalendar(Kalender(), {bereik_.Start, bereik_.Eind}, datum,
                                x() + static_cast<int>((start ? 522 : 727) * scale), y() + static_cast<int>(145 * scale),
                                this))
        return;
      (start ? periode_.Start : periode_.Eind) = datum;
      // False tells that the date was set outside the period's boxes; the boxes' own callback in
      // BuildRibbon passes true.
      PeriodChanged(false);
    };
  };
  // "Eenheid" and "Afstand": the other unit, in the table's figures and headers.
  const auto switchUnit = [this](bool TAutoVensterOpties::*unit) {
    // The pointer to member lets one handler serve both switches: it is bound to PerHonderdKm for
    // KM_L and to PerJaar for KM_Jaar.
    return [this, unit]() {
      opties_.*unit = !(opties_.*unit);
      // The units follow the flipped flag first and the table is filled after that. The other way
      // round, the rows would be built while the units still stood for the old choice.
      SetUnits();
      FillGrid();
    };
  };
  // Each row starts with the address of the member that receives the action, followed by its
  // object name, caption, tip, picture and handler. BuildRibbon and the key commands use those
  // members, so a row left out leaves its pointer null.
  MakeActions({
      {&VerbruikNieuw, "VerbruikNieuw", "Nieuw", "Brandstof verbruik invoeren <INS>", aiNieuw,
       [this]() { VerbruikNieuwExecute(); }},
      {&VerbruikWijzigen, "VerbruikWijzigen", "Wijzigen", "Brandstof verbruik wijzigen <ENTER/Dubbelklikken>", aiWijzig,
       [this]() { ChangeWavButClick(); }, false, "Ctrl+W"},
      {&VerbruikVerwijderen, "VerbruikVerwijderen", "Verwijderen",
       "Geselecteerde brandstof verbruik gegevens verwijderen <DEL>", aiVerwijder, [this]() { DelWAVButClick(); }},
      {&RecalcKMs, "RecalcKMs", "Herbe-\r\nrekenen", "Km standen opnieuw doorrekenen. Gebruik deze functie alleen als ",
       aiHerbereken, [this]() { RecalcKMsExecute(); }},
      {&KMStandenImporteren, "KMStandenImporteren", "Importeren", "Brandstof verbruik gegevens importeren", aiImport,
       [this]() { KMStandenImporterenExecute(); }},
      {&Select_1_januari, "Select_1_januari", "1 januari", "Startdatum op 1 januari van zijn jaar", aiJan,
       [this]() {
         // Keeps the year and replaces day and month: a start of 15 March 2023 becomes 1 January
         // 2023. The end date is not touched.
         periode_.Start = EncodeDate(YearOf(periode_.Start), 1, 1);
         PeriodChanged(false);
       }},
      {&Selecteer_31_december, "Selecteer_31_december", "31\r\ndecember", "Einddatum op 31 december van zijn jaar",
       aiDec,
       [this]() {
         // The counterpart for the end: 15 March 2023 becomes 31 December 2023, and the start date
         // stays as it is.
         periode_.Eind = EncodeDate(YearOf(periode_.Eind), 12, 31);
         PeriodChanged(false);
       }},
      {&SelStartDatum, "SelStartDatum", "Startdatum selecteren", "Startdatum selecteren via de kalender", aiKalender,
       pickDate(true), false, "Ctrl+Alt+S"},
      {&SelEindDatum, "SelEindDatum", "Einddatum selecteren", "Einddatum selecteren via de kalender", aiKalender,
       pickDate(false), false, "Ctrl+Alt+E"},
      {&KM_L, "KM_L", "Eenheid", "Schakelen tussen weergave in km/l en l/100km", aiEenheid,
       switchUnit(&TAutoVensterOpties::PerHonderdKm), true},
      {&KM_Jaar, "KM_Jaar", "Afstand", "Schakelen tussen weergave in km/dag en km/jaar", aiAfstand,
       switchUnit(&TAutoVensterOpties::PerJaar), true},
      {&Brandstof_kosten_via_bron, "Brandstof_kosten_via_bron", "Brandstofkosten\r\nvia bron",
       "Brandstofkosten uit de overschrijvingen van de brandstofbron", aiBron,
       [this]() {
         // The option decides and the tick follows it. Setting the tick explicitly keeps the two
         // equal, whether or not the click has already toggled the action itself.
         opties_.KostenViaBron = !opties_.KostenViaBron;
         Brandstof_kosten_via_bron->setChecked(opties_.KostenViaBron);
         FillGrid();
       },
       true},
      {&Filter_WAV, "Filter_WAV", "Filter", "Klik met de <Rechter Muistoets> op de kolomkoppen om filters in te stellen.",
       aiFilter,
       [this]() {
         // The click removes the filters rather than setting them. Clearing changes the
         // conditions, applying them again brings the rows back, and the repaint shows the result;
         // the records are not gathered anew with FillGrid.
         VBGrid->Model().ClearFilters();
         VBGrid->Model().ApplyFilters();
         VBGrid->Invalidate();
       }},
      {&KNMIData, "KNMIData", "Instellingen", "KNMI weergegevens instellingen", aiWeer,
       [this]() {
         // The callback is optional. Calling an empty std::function throws, so without one the
         // command does nothing.
         if (!ctx_.OpenAlgemeneInstellingen) return;
         ctx_.OpenAlgemeneInstellingen(9);
         // Puts the remembered weather range back to its starting value before the table is
         // filled, so that days held under the earlier settings are not taken as still covering
         // the period. This happens whether or not anything was changed in the options window.
         weerVan_ = weerTot_ = 0;
         FillGrid();
       }},
      {&PrintTabel, "PrintTabel", "Tabel", "Tabel overzicht printen", aiPrint, [this]() { PrintTabelExecute(); }, false,
       "Ctrl+P"},
      {&Grafiek1, "Grafiek1", "Verbruik\r\nGrafiek", "Grafiek van de tabel", aiGrafiek, [this]() { Grafiek2Execute(); },
       false, "Ctrl+G"},
      {&Grafiek2, "Grafiek2", "Grafiek", "Grafiek van de tabel", aiGrafiek, [this]() { Grafiek2Execute(); }},
      {&AutoBewerken, "AutoBewerken", "Nieuw/\r\nWijzigen", "Auto/motor toevoegen of wijzigen", aiAuto,
       [this]() { AutoBewerkenExecute(); }},
  });

  // The chart choices: one ticked per list; a detail chart names the chart button and draws.
  const auto keuze = [this](std::vector<QAction*>& list, int group, const char* name, const char* caption,
                            std::function<void()> run, bool checked = false, int tag = -1) {
    // The caption doubles as the tip. `list` is passed on as a pointer, so it must be a member of
    // the window and not a local vector. The group number differs per list, which keeps a tick in
    // one list from clearing that in another.
    return TRibbonCommand{.name = name, .caption = caption, .tip = caption, .image = aiGrafiek, .run = std::move(run),
                          .group = group, .checked = checked, .tag = tag, .list = &list};
  };
  // This helper may capture by reference because it is used within this method alone. The handler
  // it builds outlives the method and therefore takes `n` by value.
  const auto detail = [&](const char* name, const char* caption, int n) {
    return keuze(DetailGrafieken, 1, name, caption,
                 [this, n]() {
                   // `n` is used as an index into DetailGrafieken, so the detail rows below must
                   // stay in the order 0 to 7 without gaps. Choosing n = 2 puts "Kosten/dag" above
                   // "Grafiek" on the button. The tag counts along as kAutoGrafiekEerste + n.
                   Grafiek1->setText(DetailGrafieken[static_cast<std::size_t>(n)]->text() + "\r\nGrafiek");
                   Grafiek2Execute();
                 },
                 n == 0, kAutoGrafiekEerste + n);
  };
  // A choice here draws at once, like a detail chart, but leaves the button's caption alone, as
  // Grafiek2 is shared with the cost page.
  const auto vergelijk = [&](const char* name, const char* caption, bool checked = false) {
    return keuze(VergelijkGrafieken, 2, name, caption, [this]() { Grafiek2Execute(); }, checked);
  };
  // Each list starts with one choice ticked: the first for the detail and comparison charts, the
  // second for the costs. The two cost choices have an empty handler, so on that page the chart is
  // drawn with the Grafiek2 button.
  MakeActions({
      detail("Details_Verbruik_grafiek", "Verbruik", 0),
      detail("Details_Vergelijk_grafiek", "Vergelijken", 1),
      detail("Details_Kosten_dag_grafiek", "Kosten/dag", 2),
      detail("Details_km_dag_grafiek", "km/dag", 3),
      detail("Details_Verbruik_vs_temp_grafiek", "Verbruik vs temperatuur", 4),
      detail("Details_Brandstofprijzen_grafiek", "Brandstofprijzen", 5),
      detail("Details_KostenPer100km", "Kosten/100 km", 6),
      detail("Details_LiterPerJaar", "Liter per jaar", 7),
      vergelijk("Verbruik_vergelijken_grafiek", "Verbruik", true),
      vergelijk("Verbruik_vergelijken_km_dag_grafiek", "km/dag"),
      vergelijk("Verbruik_Totaal_km_Grafiek", "Totaal km"),
      vergelijk("Verbruik_vergelijken_CO2_uitstoot_grafiek", "CO2 uitstoot"),
      vergelijk("Verbruik_vergelijken_km_jaar_grafiek", "km/jaar"),
      vergelijk("Verbruik_vergelijken_kosten_100km_grafiek", "Kosten/100 km"),
      keuze(KostenGrafieken, 3, "Kosten_vergelijken_per_maand_grafiek", "Kosten per maand", {}),
      keuze(KostenGrafieken, 3, "Kosten_vergelijken_per_km_grafiek", "Kosten per km", {}, true),
  });
}

// Lays out the pages from the actions BuildActions made. NewRibbon comes first, since the pages
// are added to the control it sets up, and FinishRibbon comes last, when the panels are filled.
void TAutoVerbruikForm::BuildRibbon() {
  // The image numbers given to actions and panels are positions in this picture table.
  NewRibbon(kAutoVerbruikTag, session_.Regional, kAutoVerbruikGlyphs, 0.5);
  TRibPage* verbruik = RibPageControl1->AddPage("VerbruikTab", "Verbruik");
  TRibPage* vergelijk = RibPageControl1->AddPage("VergelijkTab", "Verbruiken vergelijken");
  TRibPage* kosten = RibPageControl1->AddPage("KostenTab", "Kosten vergelijken");

  AddButtons(verbruik->AddPanel("VerbruikPanel", "Verbruik"),
             {{VerbruikNieuw, 'L'}, {VerbruikWijzigen, 'L'}, {VerbruikVerwijderen, 'L'}, {RecalcKMs, 'L'},
              {KMStandenImporteren, 'L'}},
             aiNieuw);

  // Shared by both date panels, so a choice in a start box and one in an end box take the same
  // path.
  const auto period = [this]() { PeriodChanged(true); };
  // The boxes are passed as day, month, year, in step with the three tips. Swapping two of them
  // would make, for example, StartDagCB point at the months.
  StartDatumPanel = AddDatePanel(filler_, verbruik,
                                 {.Name = "StartDatumPanel", .Caption = "Start:", .Row = "StartRow", .Label = "Van",
                                  .Prefix = "Start", .Tips = {"Dag", "Maand", "Jaar"}, .Pick = SelStartDatum,
                                  .Fixed = Select_1_januari, .Image = aiKalender, .YearFirst = true},
                                 StartDagCB, StartMaandCB, StartJaarCB, this, period);
  EinddatumPanel = AddDatePanel(filler_, verbruik,
                                {.Name = "EinddatumPanel", .Caption = "Eind:", .Row = "EindRow", .Label = "t/m",
                                 .Prefix = "Eind", .Tips = {"Dag", "Maand", "Jaar"}, .Pick = SelEindDatum,
                                 .Fixed = Selecteer_31_december, .Image = aiKalender, .YearFirst = true},
                                EindDagCB, EindMaandCB, EindJaarCB, this, period);

  // KM_L and PrintTabel return on the other two pages as the same actions, so their picture and
  // enabled state are kept in one place for all three.
  AddButtons(verbruik->AddPanel("InstellingenTab", "Instellingen"),
             {{KM_L, 'L'}, {KM_Jaar, 'L'}, {Filter_WAV, 'L'}, {KNMIData, 'L'}, {PrintTabel, 'L'}}, aiEenheid);

  // The suffix keeps the radio buttons' object names apart per page: "Details_Verbruik_grafiekRB"
  // on the first and "Verbruik_vergelijken_grafiekRB2" on the second.
  const auto keuzes = [this](TRibPanel* p, const std::vector<QAction*>& acties, const QString& suffix) {
    for (QAction* a : acties) {
      // Starts a new column before the fourth choice, not after the third, so a full last column
      // is not followed by an empty one. The eight detail charts fall into columns of 3, 3 and 2.
      if (filler_.Stacked(p) == 3) filler_.EndColumn(p);
      filler_.AddControl(p, NewActionRadioButton(a, p, a->objectName() + "RB" + suffix), 150);
    }
  };
  TRibPanel* grafieken = verbruik->AddPanel("GrafiekenPanel", "Grafieken");
  filler_.AddButton(grafieken, Grafiek1, 'L');
  // Closes the chart button's column, so that the choices start in one of their own.
  filler_.EndColumn(grafieken);
  keuzes(grafieken, DetailGrafieken, "");
  grafieken->SetCollapsedImageNumber(aiGrafiek);

  // The box is created here without any cars; a choice in it is passed on to AutoChosen.
  AutoCB = AddChooserPanel(filler_, verbruik->AddPanel("AutosPanel", "Auto/Motor"), "AutoCB", "Kies de auto of motor",
                           200, AutoBewerken, aiAuto, this, [this](int item) { AutoChosen(item); });

  // "Verbruiken vergelijken".
  TRibPanel* grafiek = vergelijk->AddPanel("GrafiekPanel", "Grafiek");
  // Pages two and three share Grafiek2. The first page has its own Grafiek1, because the detail
  // choices rewrite that button's caption.
  filler_.AddButton(grafiek, Grafiek2, 'L');
  filler_.EndColumn(grafiek);
  keuzes(grafiek, VergelijkGrafieken, "2");
  grafiek->SetCollapsedImageNumber(aiGrafiek);
  AddButtons(vergelijk->AddPanel("InstellingenPanel", "Instellingen"), {{KM_L, 'L'}, {PrintTabel, 'L'}}, aiEenheid);

  // "Kosten vergelijken".
  AddButtons(kosten->AddPanel("InstellingenPanel2", "Instellingen"),
             {{KM_L, 'L'}, {Brandstof_kosten_via_bron, 'L'}, {PrintTabel, 'L'}}, aiBron);
  TRibPanel* grafiek3 = kosten->AddPanel("GrafiekPanel2", "Grafiek");
  filler_.AddButton(grafiek3, Grafiek2, 'L');
  filler_.EndColumn(grafiek3);
  keuzes(grafiek3, KostenGrafieken, "3");
  grafiek3->SetCollapsedImageNumber(aiGrafiek);

  // Connected after the pages are built, so adding them cannot set off RibPageControl1Change while
  // boxes or panels are still absent.
  RibPageControl1->OnChange = [this](int page) { RibPageControl1Change(page); };
  FinishRibbon(7920);
}

}  // namespace kv
