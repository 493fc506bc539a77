// The consumption window's ribbon: its seven pages ("Locaties", "Meterstanden", "Kosten",
// "Jaaroverzicht", "Maandoverzicht", "Periode", "Weer"), the actions behind them and their
// pictures, and the period's own actions.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <initializer_list>

#include "engine/consumption/KVGLWBeheer.h"
#include "ui/components/controls/TFormHost.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/ODialog.h"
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
#include "ui/consumption/TGLWVerbruikForm.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

// The colours group the pictures by the kind of command, such as readings, options, tools and
// period.
constexpr QRgb kGLWLocatie = 0x2F6DB5, kGLWStanden = 0x2E8B57, kGLWOpties = 0x6A5ACD, kGLWTools = 0x4F6272,
               kGLWGrafiek = 0xD2691E, kGLWPeriode = 0x8B4513;

// The values are positions in kGLWVerbruikGlyphs, so a new picture needs an entry at the same
// place in both. giImageCount must stay last, as it gives the number of pictures.
enum TGLWImage : int { giLocatie, giNieuw, giWijzig, giVerwijder, giKopie, giImport, giPrijs, giOptie, giFilter,
                       giWeer, giPrint, giGrafiek, giJan, giDec, giKalender, giVolledig, giFilterAan,
                       giImageCount };

// The position in this table is the picture's number: giJan is 12, so the thirteenth entry, "1/1",
// is its picture.
constexpr TRibbonGlyph kGLWVerbruikGlyphs[] = {
    {"\xE2\x8C\x82", kGLWLocatie},   // giLocatie
    {"+", kGLWStanden},              // giNieuw
    {"\xE2\x9C\x8E", kGLWStanden},   // giWijzig
    {"\xE2\x9C\x95", kGLWStanden},   // giVerwijder
    {"\xE2\x87\x84", kGLWStanden},   // giKopie
    {"\xE2\x86\x93", kGLWStanden},   // giImport
    {"\xE2\x82\xAC", kGLWStanden},   // giPrijs
    {"\xE2\x9C\x93", kGLWOpties},    // giOptie
    {"\xE2\x96\xBD", kGLWTools},     // giFilter
    {"\xE2\x98\x80", kGLWTools},     // giWeer
    {"P", kGLWTools},                // giPrint
    {"\xE2\x88\xA0", kGLWGrafiek},   // giGrafiek
    {"1/1", kGLWPeriode},            // giJan
    {"31/12", kGLWPeriode},          // giDec
    {"\xE2\x96\xA6", kGLWPeriode},   // giKalender
    {"\xE2\x86\x94", kGLWPeriode},   // giVolledig
    {"\xE2\x96\xBC", kGLWTools},     // giFilterAan
};

// FilterChanged switches between these two hints; the button starts with the first.
constexpr const char* kGLWFilterUitHint = "Klik met de <Rechter Muistoets> op de kolomkoppen om filters in te stellen.";
constexpr const char* kGLWFilterAanHint = "Verwijder alle filters";
// Compares only the number of entries, 17 on both sides. Two entries in the wrong order still
// compile, so the names at the end of the lines have to be kept right by hand.
static_assert(sizeof(kGLWVerbruikGlyphs) / sizeof(kGLWVerbruikGlyphs[0]) == giImageCount, "one picture per index");

}  // namespace

// Makes the window's commands and what each of them runs. This has to be done before BuildRibbon,
// which places the actions on its panels. Most commands change an option or the period and then
// call FillGrid; the options of the weather page are made by BuildWeatherPage.
void TGLWVerbruikForm::BuildActions() {
  // A start or end date chosen in the calendar under its panel.
  const auto pickDate = [this](bool start) {
    // Returns the handler for one of the two dates. "start" is copied into it, because the handler
    // runs long after pickDate has returned.
    return [this, start]() {
      if (!ctx_.Kalender) return;
      // The calendar works on a copy, so leaving it without a choice does not touch the period.
      TDateTime datum = start ? periode_.Start : periode_.Eind;
      // The offsets below are meant for 96 dots per inch. At 144 the scale is 1.5, which turns 190
      // into 285 and 145 into 217, cut off to whole pixels.
      const double scale = logicalDpiX() / 96.0;
      if (!PickDateFromCalendar(*ctx_.Kalender, {bounds_.Start, bounds_.Eind}, datum,
                                x() + static_cast<int>((start ? 190 : 380) * scale), y() + static_cast<int>(145 * scale),
                                this))
        return;
      (start ? periode_.Start : periode_.Eind) = datum;
      // Called with false after a change to periode_ itself; the handler of the date boxes calls
      // it with true. The table is filled after that, so it uses the adjusted period.
      DateRange(false);
      FillGrid();
    };
  };
  // The options; each rebuilds the table.
  const auto fill = [this]() { FillGrid(); };
  // For an option that decides which other options are available. The enabled states are set
  // first, then the table is filled.
  const auto enableAndFill = [this]() {
    UpdateEnabled();
    FillGrid();
  };
  // Shared form of the options: checkable, with the same picture. Options with the same non-zero
  // group belong together, as the three year starts do in group 1, of which 1 January begins
  // ticked.
  const auto option = [](QAction** action, const char* name, const char* caption, const char* hint,
                         std::function<void()> run, int group = 0, bool checked = false) {
    return TRibbonCommand{.action = action, .name = name, .caption = caption, .tip = hint, .image = giOptie,
                          .run = std::move(run), .checkable = true, .group = group, .checked = checked};
  };
  MakeActions({
      {&LokatieBewerken, "LokatieBewerken", "Nieuw/\r\nWijzigen", "Locaties en verbruiksoorten bewerken", giLocatie,
       [this]() { LokatieBewerkenExecute(FindWoningIndex(book_, opties_.WoningNr)); }},
      {&MeterstandNieuw, "MeterstandNieuw", "Nieuw", "Nieuwe meterstanden invoeren <INS>", giNieuw,
       [this]() { MeterstandNieuwExecute(); }},
      {&MeterstandWijzigen, "MeterstandWijzigen", "Wijzigen", "Meterstanden wijzigen <ENTER>", giWijzig,
       [this]() { MeterstandWijzigenExecute(); }},
      {&MeterstandenVerwijderen, "MeterstandenVerwijderen", "Verwijderen",
       "Geselecteerde meterstanden verwijderen <DEL>", giVerwijder, [this]() { MeterstandenVerwijderenExecute(); }},
      {&MoveCopyGLW, "MoveCopyGLW", "Verplaatsen\r\nof Kopi\xC3\xABren",
       "Geselecteerde meterstanden naar een ander verbruik verplaatsen of kopi\xC3\xABren", giKopie,
       [this]() { MoveCopyGLWButClick(); }},
      {&GLWImporteren, "GLWImporteren", "Meterstanden\r\nimporteren", "Meterstanden importeren uit teksbestanden",
       giImport, [this]() { GLWImporterenExecute(); }},
      {&PrijzenWijzigen, "PrijzenWijzigen", "Prijzen\r\nwijzigen", "Prijzen geselecteerde meterstanden wijzigen",
       giPrijs, [this]() { PrijzenWijzigenExecute(); }},
      option(&TotalenPerGroep, "TotalenPerGroep", "Totalen per groep", "Totalen per verbruikgroep",
             [this]() {
               // Totals per group and usage per weather unit exclude each other. The other option
               // is unticked before the two calls below, so these already see the final state.
               if (TotalenPerGroep->isChecked()) Verbruik_per_weereenheid->setChecked(false);
               UpdateEnabled();
               FillGrid();
             }),
      option(&Verbruik_per_weereenheid, "Verbruik_per_weereenheid", "Verbruik per weereenheid",
             "Verbruik/kosten worden gedeeld door de weer eenheid waarvan deze afhankelijk is",
             [this]() {
               if (Verbruik_per_weereenheid->isChecked()) {
                 // Dividing by a weather unit makes sense only if at least one usage type of this
                 // location has one, so a Weertype other than 0. Otherwise the user is told where
                 // to set it, and the table is not filled again.
                 bool afhankelijk = false;
                 for (int t : GLWTypesVanWoning(book_, opties_.WoningNr)) afhankelijk |= book_.GLWTypes[t].Weertype != 0;
                 if (!afhankelijk) {
                   ShowInformation("Voor deze functie moet u per verbruik aangeven van welke weereenheid deze "
                                   "afhankelijk is. Ga hiervoor naar locatie, kies een Verbruik en kies Wijzigen. Vul "
                                   "de weereenheid in bij \"Afhankelijk van\".");
                   return;
                 }
               }
               FillGrid();
             }),
      option(&Weergegevens, "Weergegevens", "Weer gegevens", "Weergave weergegevens aan of uit zetten.",
             [this]() {
               // Usage per weather unit needs the weather data, so it goes off together with them.
               // Switching the weather on again does not bring it back.
               if (!Weergegevens->isChecked()) Verbruik_per_weereenheid->setChecked(false);
               UpdateEnabled();
               FillGrid();
             }),
      option(&Incl_Vaste_kosten, "Incl_Vaste_kosten", "Inclusief vaste kosten", "Totaal kosten inclusief vaste kosten",
             fill),
      option(&MaandKosten, "MaandKosten", "Kosten", "Kosten per maand weergeven", enableAndFill),
      option(&Mnd_GemPerMaand, "Mnd_GemPerMaand", "Gemiddelden", "Gemiddelden per maand weergeven", fill),
      option(&CompleteMonthsOnly, "CompleteMonthsOnly", "Alleen volledige maanden",
             "Alleen volledige maanden weergeven", fill),
      option(&EnergieTotaal, "EnergieTotaal", "Energie Totaal", "Totaal energieverbruik van alle verbruiken", fill),
      option(&JaarOZ_start_1_jan, "JaarOZ_start_1_jan", "1 januari", "Jaren beginnen op 1 januari", fill, 1, true),
      option(&JaarOZ_start_1_juli, "JaarOZ_start_1_juli", "1 juli", "Jaren beginnen op 1 juli", fill, 1),
      option(&JaarOZ_start_variabel, "JaarOZ_start_variabel", "variabel",
             "Jaren beginnen op de startdatum van de periode", fill, 1),
      option(&AutoYAs, "AutoYAs", "Auto Y-as", "De Y-as schaalt op de getoonde waarden, zonder 0", {}),
      {&GLW_Filter, "GLW_Filter", "Filter", kGLWFilterUitHint, giFilter,
       [this]() {
         // The button only removes filters; they are set from the column headers, as its hint
         // says. FilterChanged has to follow, to put back the picture and the hint.
         VBGrid->Model().ClearFilters();
         VBGrid->Invalidate();
         FilterChanged();
       }},
      {&KNMI_instellingen, "KNMI_instellingen", "KNMI\r\ninstellingen", "De instellingen van de weergegevens", giWeer,
       [this]() {
         // The settings window is opened through an optional callback. Without it nothing has
         // changed, so the table is left alone.
         if (!ctx_.OpenAlgemeneInstellingen) return;
         ctx_.OpenAlgemeneInstellingen(9);
         // The station may have changed: the weather days are read again.
         weer_.WeerStart = 0;
         FillGrid();
       }},
      // The weather files into the settings folder, as the options window's weather page fetches them.
      {&WG_Download_19802010, "WG_Download_19802010", "KNMI gegevens 1980-2010",
       "De KNMI weergegevens van 1980 tot 2011 downloaden", giImport, [this]() { WeerDownload(true); }},
      {&WG_Download_2011, "WG_Download_2011", "KNMI gegevens 2011-nu",
       "De actuele KNMI weergegevens vanaf 2011 downloaden", giImport, [this]() { WeerDownload(false); }},
      {&Print_tabel, "Print_tabel", "Overzicht", "De tabel printen", giPrint, [this]() { PrintTabelExecute(); }, false,
       "Ctrl+P"},
      {&MeterStandenGrafiek, "MeterStandenGrafiek", "Grafiek", "Grafiek van de tabel", giGrafiek,
       [this]() {
         AutoYAs->setEnabled(true);
         MeterStandenGrafiekExecute();
       }},
      // The period.
      {&Select_1_jan, "Select_1_jan", "1 januari", "Startdatum op 1 januari van zijn jaar", giJan,
       [this]() {
         // Only the year of the present date is kept: a start of 15 March 2023 becomes 1 January
         // 2023.
         periode_.Start = EncodeDate(YearOf(periode_.Start), 1, 1);
         DateRange(false);
         FillGrid();
       }},
      {&Select_31_dec, "Select_31_dec", "31 december", "Einddatum op 31 december van zijn jaar", giDec,
       [this]() {
         // The same for the end: 10 May 2023 becomes 31 December 2023. The start date does not
         // move along.
         periode_.Eind = EncodeDate(YearOf(periode_.Eind), 12, 31);
         DateRange(false);
         FillGrid();
       }},
      {&FullDateRange, "FullDateRange", "Volledige\r\nperiode", "Van de eerste tot de laatste meterstand", giVolledig,
       [this]() {
         // The range is asked for again at each click, so readings added since then count too.
         periode_ = GLWDatumBereik(book_, opties_.WoningNr, session_.Today());
         DateRange(false);
         FillGrid();
       }},
      {&SelStartDatum, "SelStartDatum", "Selecteer start datum", "Startdatum in de kalender kiezen", giKalender,
       pickDate(true)},
      {&SelEindDatum, "SelEindDatum", "Selecteer eind datum", "Einddatum in de kalender kiezen", giKalender,
       pickDate(false)},
  });
}

// Builds the pages from the actions that BuildActions made. The same action can stand on several
// pages, each time with a control of its own, so a tick on one page shows on the others as well.
void TGLWVerbruikForm::BuildRibbon() {
  NewRibbon(kGLWVerbruikWindow, session_.Regional, kGLWVerbruikGlyphs, 0.5);
  const char* const names[7] = {"LocatiesTab", "MeterstandenTab", "KostenTab", "JaaroverzichtTab",
                                "MaandoverzichtTab", "PeriodeTab", "WeerTab"};
  const char* const captions[7] = {"Locaties", "Meterstanden", "Kosten", "Jaaroverzicht", "Maandoverzicht", "Periode",
                                   "Weer"};
  TRibPage* pages[7];
  // The order gives the page numbers that other code relies on: "Weer" is page 6, which
  // MeterStandenGrafiekExecute tests for.
  for (int p = 0; p < 7; ++p) pages[p] = RibPageControl1->AddPage(names[p], captions[p]);

  // Puts options on a panel as check boxes. The suffix keeps the object names apart, because
  // TotalenPerGroep, for one, stands on four pages: TotalenPerGroepCB1 to TotalenPerGroepCB4.
  const auto checks = [this](TRibPanel* panel, std::initializer_list<QAction*> actions, const QString& suffix) {
    for (QAction* a : actions) {
      // Three boxes fill a column, so the six options of "Maandoverzicht" take two.
      if (filler_.Stacked(panel) == 3) filler_.EndColumn(panel);
      filler_.AddControl(panel, NewActionCheckBox(a, panel, a->objectName() + "CB" + suffix), 180);
    }
    panel->SetCollapsedImageNumber(giOptie);
  };
  const auto tools = [this](TRibPage* page, const QString& suffix) {
    // The suffix is also the number of the view, so it must be a number from 1 to 4;
    // BuildGraphPanel uses it to choose the boxes.
    BuildGraphPanel(page, suffix.toInt());
    AddButtons(page->AddPanel("Tools_Panel" + suffix, "Tools"), {{Print_tabel, 'L'}, {GLW_Filter, 'L'}}, giPrint);
  };

  // "Locaties".
  WNGCB = AddChooserPanel(filler_, pages[0]->AddPanel("Locatie_Panel", "Locatie"), "WNGCB", "Kies de locatie", 220,
                          LokatieBewerken, giLocatie, this, [this](int item) { WoningChosen(item); });

  // "Meterstanden".
  AddButtons(pages[1]->AddPanel("Meterstanden_Panel", "Meterstanden"),
             {{MeterstandNieuw, 'L'}, {MeterstandWijzigen, 'L'}, {MeterstandenVerwijderen, 'L'}, {MoveCopyGLW, 'L'},
              {GLWImporteren, 'L'}},
             giNieuw);
  // Usage per weather unit stands on the pages "Meterstanden" and "Kosten" only, each time next to
  // the weather option it depends on.
  checks(pages[1]->AddPanel("Opties_Panel1", "Opties"),
         {TotalenPerGroep, Weergegevens, Verbruik_per_weereenheid, EnergieTotaal}, "1");
  tools(pages[1], "1");

  // "Kosten".
  AddButtons(pages[2]->AddPanel("Kosten_Panel", "Kosten"), {{PrijzenWijzigen, 'L'}}, giPrijs);
  checks(pages[2]->AddPanel("Opties_Panel2", "Opties"),
         {TotalenPerGroep, Incl_Vaste_kosten, Weergegevens, Verbruik_per_weereenheid}, "2");
  tools(pages[2], "2");

  // "Jaaroverzicht".
  TRibPanel* jaarStart = pages[3]->AddPanel("JaarStart_Panel", "Jaar start op");
  // Radio buttons, as these three actions share group 1 and exactly one year start applies.
  for (QAction* a : {JaarOZ_start_1_jan, JaarOZ_start_1_juli, JaarOZ_start_variabel})
    filler_.AddControl(jaarStart, NewActionRadioButton(a, jaarStart, a->objectName() + "RB"), 110);
  jaarStart->SetCollapsedImageNumber(giJan);
  checks(pages[3]->AddPanel("Opties_Panel3", "Opties"), {TotalenPerGroep, EnergieTotaal, Weergegevens}, "3");
  tools(pages[3], "3");

  // "Maandoverzicht".
  checks(pages[4]->AddPanel("Opties_Panel4", "Opties"),
         {MaandKosten, Incl_Vaste_kosten, Mnd_GemPerMaand, CompleteMonthsOnly, TotalenPerGroep, EnergieTotaal}, "4");
  tools(pages[4], "4");

  // "Periode": the start and end date, each a day, a month and a year box.
  const auto period = [this]() {
    // True is passed because the change comes from the date boxes. The commands that set periode_
    // themselves pass false.
    DateRange(true);
    FillGrid();
  };
  // Besides its three boxes the panel gets two commands: the calendar as Pick and 1 January as
  // Fixed. The end panel below is built alike, with 31 December, and both report to the same
  // handler.
  StartPanel = AddDatePanel(filler_, pages[5],
                            {.Name = "Start_Panel", .Caption = "Start:", .Row = "StartRow", .Label = "Van",
                             .Prefix = "Start", .Tips = {"Startdag", "Startmaand", "Startjaar"}, .Pick = SelStartDatum,
                             .Fixed = Select_1_jan, .Image = giKalender, .PickButton = true},
                            StartDagCB, StartMaandCB, StartJaarCB, this, period);
  EindPanel = AddDatePanel(filler_, pages[5],
                           {.Name = "Eind_Panel", .Caption = "Eind:", .Row = "EindRow", .Label = "t/m",
                            .Prefix = "Eind", .Tips = {"Einddag", "Eindmaand", "Eindjaar"}, .Pick = SelEindDatum,
                            .Fixed = Select_31_dec, .Image = giKalender, .PickButton = true},
                           EindDagCB, EindMaandCB, EindJaarCB, this, period);
  AddButtons(pages[5]->AddPanel("Bereik_Panel", "Periode"), {{FullDateRange, 'L'}}, giVolledig);

  // "Weer".
  BuildWeatherPage(pages[6]);
  TRibPanel* weer = pages[6]->AddPanel("Weer_Panel", "KNMI");
  filler_.AddButton(weer, KNMI_instellingen, 'L');
  filler_.AddButton(weer, WG_Download_19802010, 'M');
  filler_.AddButton(weer, WG_Download_2011, 'M');
  filler_.AddControl(weer, NewActionCheckBox(WG_DarkMode, weer, "WG_DarkModeCB"), 180);
  weer->SetCollapsedImageNumber(giWeer);

  // Connected after the pages have been added, so building them does not run the page change of
  // the form.
  RibPageControl1->OnChange = [this](int page) { RibPageControl1Change(page); };
  FinishRibbon(7910);
}

// Adds the chart panel of one view. The chart button and "Auto Y-as" are shared by the four views;
// the axis boxes and the series list belong to this view and are kept at index weergave - 1, where
// the chart code looks for them.
void TGLWVerbruikForm::BuildGraphPanel(TRibPage* page, int weergave) {
  const QString suffix = QString::number(weergave);
  TRibPanel* grafiek = page->AddPanel("Grafiek_Panel" + suffix, "Grafiek");
  filler_.AddButton(grafiek, MeterStandenGrafiek, 'L');
  const std::size_t v = static_cast<std::size_t>(weergave - 1);
  // Only "Meterstanden" and "Kosten" let the user choose the X axis. For the other two views no
  // box is made, so code that uses XAsCB must test the view first.
  if (weergave <= 2) {
    XAsCB[v] = new QComboBox(grafiek);
    XAsCB[v]->setObjectName(weergave == 1 ? "MStdXASCB" : "KstXASCB");
    XAsCB[v]->setToolTip("X-as");
    filler_.AddControl(grafiek, XAsCB[v], 150);
  }
  // One object name per view, taken by the same index v as the box itself.
  const char* const yNamen[4] = {"MStdYASCB", "KstYASCB", "JrOXASCB", "MnOXASCB"};
  YAsCB[v] = new QComboBox(grafiek);
  YAsCB[v]->setObjectName(yNamen[v]);
  YAsCB[v]->setToolTip("Y-as");
  filler_.AddControl(grafiek, YAsCB[v], 150);
  filler_.AddControl(grafiek, NewActionCheckBox(AutoYAs, grafiek, "AutoYAsCB" + suffix), 100);
  // Closes the column of button and axes, so the series list gets a column of its own.
  filler_.EndColumn(grafiek);
  SeriesCB[v] = new QListWidget(grafiek);
  // The object names are one ahead of the view: view 1 has SeriesCB2 and view 4 has SeriesCB5,
  // while the array index is 0 to 3.
  SeriesCB[v]->setObjectName("SeriesCB" + QString::number(weergave + 1));
  SeriesCB[v]->setToolTip("Weer te geven series");
  filler_.AddControl(grafiek, SeriesCB[v], 190);
  // AddControl is given only a width. The height is set here and keeps the list within the ribbon;
  // longer lists scroll.
  SeriesCB[v]->resize(190, 70);
  filler_.EndColumn(grafiek);
  // Against the day of the year, and in the month view always, one item is ticked at a time.
  connect(SeriesCB[v], &QListWidget::itemChanged, this, [this, weergave](QListWidgetItem* item) {
    // Nothing to do while FillGraphBoxes fills the list, or when a row was unticked: only a new
    // tick can be one too many.
    if (boxesFilling_ || item->checkState() != Qt::Checked) return;
    // View 4 always goes on, view 3 always stops, and views 1 and 2 go on only with the second X
    // axis entry. The test weergave > 2 stands before the box is used, because view 3 has none.
    if (weergave != 4 && (weergave > 2 || XAsCB[static_cast<std::size_t>(weergave - 1)]->currentIndex() != 1)) return;
    // Unticking the other rows would raise itemChanged for each of them; the blocker keeps this
    // handler from being entered again.
    const QSignalBlocker block(SeriesCB[static_cast<std::size_t>(weergave - 1)]);
    QListWidget* list = SeriesCB[static_cast<std::size_t>(weergave - 1)];
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i) != item) list->item(i)->setCheckState(Qt::Unchecked);
  });
  grafiek->SetCollapsedImageNumber(giGrafiek);
}

// Brings the filter button in line with the filters of the table: its picture, its hint and its
// screen tip. Call it after every change of the filters, as the button's own command does after
// clearing them.
void TGLWVerbruikForm::FilterChanged() {
  const bool active = VBGrid->Model().ActiveFilterCount > 0;
  // The same button gets another picture; its command stays the one that clears the filters.
  SetActionImageIndex(GLW_Filter, active ? giFilterAan : giFilter);
  GLW_Filter->setStatusTip(active ? kGLWFilterAanHint : kGLWFilterUitHint);
  // The screen tip follows: its header above the hint, as every command's.
  GLW_Filter->setToolTip(QString("Filter\n") + (active ? kGLWFilterAanHint : kGLWFilterUitHint));
  // Repaints the ribbon, so the new picture shows at once.
  RibPageControl1->update();
}

}  // namespace kv
