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
#include "ui/consumption/TGLWVerbruikForm.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

constexpr QRgb kGLWLocatie = 0x2F6DB5, kGLWStanden = 0x2E8B57, kGLWOpties = 0x6A5ACD, kGLWTools = 0x4F6272,
               kGLWGrafiek = 0xD2691E, kGLWPeriode = 0x8B4513;

enum TGLWImage : int { giLocatie, giNieuw, giWijzig, giVerwijder, giKopie, giImport, giPrijs, giOptie, giFilter,
                       giWeer, giPrint, giGrafiek, giJan, giDec, giKalender, giVolledig, giFilterAan,
                       giImageCount };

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

constexpr const char* kGLWFilterUitHint = "Klik met de <Rechter Muistoets> op de kolomkoppen om filters in te stellen.";
constexpr const char* kGLWFilterAanHint = "Verwijder alle filters";
static_assert(sizeof(kGLWVerbruikGlyphs) / sizeof(kGLWVerbruikGlyphs[0]) == giImageCount, "one picture per index");

}  // namespace

void TGLWVerbruikForm::BuildActions() {
  LokatieBewerken = MakeCommand("LokatieBewerken", "Nieuw/\r\nWijzigen", "Locaties en verbruiksoorten bewerken", false,
                               giLocatie);
  connect(LokatieBewerken, &QAction::triggered, this,
          [this]() { LokatieBewerkenExecute(FindWoningIndex(book_, opties_.WoningNr)); });
  MeterstandNieuw = MakeCommand("MeterstandNieuw", "Nieuw", "Nieuwe meterstanden invoeren <INS>", false, giNieuw);
  connect(MeterstandNieuw, &QAction::triggered, this, [this]() { MeterstandNieuwExecute(); });
  MeterstandWijzigen = MakeCommand("MeterstandWijzigen", "Wijzigen", "Meterstanden wijzigen <ENTER>", false, giWijzig);
  connect(MeterstandWijzigen, &QAction::triggered, this, [this]() { MeterstandWijzigenExecute(); });
  MeterstandenVerwijderen = MakeCommand("MeterstandenVerwijderen", "Verwijderen",
                                       "Geselecteerde meterstanden verwijderen <DEL>", false, giVerwijder);
  connect(MeterstandenVerwijderen, &QAction::triggered, this, [this]() { MeterstandenVerwijderenExecute(); });
  MoveCopyGLW = MakeCommand("MoveCopyGLW", "Verplaatsen\r\nof Kopi\xC3\xABren",
                           "Geselecteerde meterstanden naar een ander verbruik verplaatsen of kopi\xC3\xABren", false,
                           giKopie);
  connect(MoveCopyGLW, &QAction::triggered, this, [this]() { MoveCopyGLWButClick(); });
  GLWImporteren = MakeCommand("GLWImporteren", "Meterstanden\r\nimporteren", "Meterstanden importeren uit teksbestanden",
                             false, giImport);
  connect(GLWImporteren, &QAction::triggered, this, [this]() { GLWImporterenExecute(); });
  PrijzenWijzigen = MakeCommand("PrijzenWijzigen", "Prijzen\r\nwijzigen", "Prijzen geselecteerde meterstanden wijzigen",
                               false, giPrijs);
  connect(PrijzenWijzigen, &QAction::triggered, this, [this]() { PrijzenWijzigenExecute(); });

  // The options; each rebuilds the table.
  const auto option = [this](const char* name, const char* caption, const char* hint) {
    QAction* a = MakeCommand(name, caption, hint, true, giOptie);
    return a;
  };
  TotalenPerGroep = option("TotalenPerGroep", "Totalen per groep", "Totalen per verbruikgroep");
  Verbruik_per_weereenheid = option("Verbruik_per_weereenheid", "Verbruik per weereenheid",
                                    "Verbruik/kosten worden gedeeld door de weer eenheid waarvan deze afhankelijk is");
  Weergegevens = option("Weergegevens", "Weer gegevens", "Weergave weergegevens aan of uit zetten.");
  Incl_Vaste_kosten = option("Incl_Vaste_kosten", "Inclusief vaste kosten", "Totaal kosten inclusief vaste kosten");
  MaandKosten = option("MaandKosten", "Kosten", "Kosten per maand weergeven");
  Mnd_GemPerMaand = option("Mnd_GemPerMaand", "Gemiddelden", "Gemiddelden per maand weergeven");
  CompleteMonthsOnly = option("CompleteMonthsOnly", "Alleen volledige maanden", "Alleen volledige maanden weergeven");
  EnergieTotaal = option("EnergieTotaal", "Energie Totaal", "Totaal energieverbruik van alle verbruiken");
  JaarOZ_start_1_jan = option("JaarOZ_start_1_jan", "1 januari", "Jaren beginnen op 1 januari");
  JaarOZ_start_1_juli = option("JaarOZ_start_1_juli", "1 juli", "Jaren beginnen op 1 juli");
  JaarOZ_start_variabel = option("JaarOZ_start_variabel", "variabel", "Jaren beginnen op de startdatum van de periode");
  auto* jaarStart = new QActionGroup(this);
  for (QAction* a : {JaarOZ_start_1_jan, JaarOZ_start_1_juli, JaarOZ_start_variabel}) jaarStart->addAction(a);
  JaarOZ_start_1_jan->setChecked(true);
  AutoYAs = option("AutoYAs", "Auto Y-as", "De Y-as schaalt op de getoonde waarden, zonder 0");

  connect(TotalenPerGroep, &QAction::triggered, this, [this](bool on) {
    if (on) Verbruik_per_weereenheid->setChecked(false);
    UpdateEnabled();
    FillGrid();
  });
  connect(Verbruik_per_weereenheid, &QAction::triggered, this, [this](bool on) {
    if (on) {
      bool afhankelijk = false;
      for (int t : GLWTypesVanWoning(book_, opties_.WoningNr)) afhankelijk |= book_.GLWTypes[t].Weertype != 0;
      if (!afhankelijk) {
        ShowInformation("Voor deze functie moet u per verbruik aangeven van welke weereenheid deze afhankelijk is. Ga "
                        "hiervoor naar locatie, kies een Verbruik en kies Wijzigen. Vul de weereenheid in bij "
                        "\"Afhankelijk van\".");
        return;
      }
    }
    FillGrid();
  });
  connect(Weergegevens, &QAction::triggered, this, [this](bool on) {
    if (!on) Verbruik_per_weereenheid->setChecked(false);
    UpdateEnabled();
    FillGrid();
  });
  connect(MaandKosten, &QAction::triggered, this, [this]() {
    UpdateEnabled();
    FillGrid();
  });
  for (QAction* a : {Incl_Vaste_kosten, Mnd_GemPerMaand, CompleteMonthsOnly, EnergieTotaal, JaarOZ_start_1_jan,
                     JaarOZ_start_1_juli, JaarOZ_start_variabel})
    connect(a, &QAction::triggered, this, [this]() { FillGrid(); });

  GLW_Filter = MakeCommand("GLW_Filter", "Filter", kGLWFilterUitHint, false, giFilter);
  connect(GLW_Filter, &QAction::triggered, this, [this]() {
    VBGrid->Model().ClearFilters();
    VBGrid->Invalidate();
    FilterChanged();
  });
  KNMI_instellingen = MakeCommand("KNMI_instellingen", "KNMI\r\ninstellingen", "De instellingen van de weergegevens",
                                 false, giWeer);
  connect(KNMI_instellingen, &QAction::triggered, this, [this]() {
    if (!ctx_.OpenAlgemeneInstellingen) return;
    ctx_.OpenAlgemeneInstellingen(9);
    // The station may have changed: the weather days are read again.
    weer_.WeerStart = 0;
    FillGrid();
  });
  // The weather files into the settings folder, as the options window's weather page fetches them.
  WG_Download_19802010 = MakeCommand("WG_Download_19802010", "KNMI gegevens 1980-2010",
                                    "De KNMI weergegevens van 1980 tot 2011 downloaden", false, giImport);
  connect(WG_Download_19802010, &QAction::triggered, this, [this]() { WeerDownload(true); });
  WG_Download_2011 = MakeCommand("WG_Download_2011", "KNMI gegevens 2011-nu",
                                "De actuele KNMI weergegevens vanaf 2011 downloaden", false, giImport);
  connect(WG_Download_2011, &QAction::triggered, this, [this]() { WeerDownload(false); });
  Print_tabel = MakeCommand("Print_tabel", "Overzicht", "De tabel printen", false, giPrint);
  Print_tabel->setShortcut(QKeySequence("Ctrl+P"));
  connect(Print_tabel, &QAction::triggered, this, [this]() { PrintTabelExecute(); });
  MeterStandenGrafiek = MakeCommand("MeterStandenGrafiek", "Grafiek", "Grafiek van de tabel", false, giGrafiek);
  connect(MeterStandenGrafiek, &QAction::triggered, this, [this]() {
    AutoYAs->setEnabled(true);
    MeterStandenGrafiekExecute();
  });

  // The period.
  Select_1_jan = MakeCommand("Select_1_jan", "1 januari", "Startdatum op 1 januari van zijn jaar", false, giJan);
  connect(Select_1_jan, &QAction::triggered, this, [this]() {
    periode_.Start = EncodeDate(YearOf(periode_.Start), 1, 1);
    DateRange(false);
    FillGrid();
  });
  Select_31_dec = MakeCommand("Select_31_dec", "31 december", "Einddatum op 31 december van zijn jaar", false, giDec);
  connect(Select_31_dec, &QAction::triggered, this, [this]() {
    periode_.Eind = EncodeDate(YearOf(periode_.Eind), 12, 31);
    DateRange(false);
    FillGrid();
  });
  FullDateRange = MakeCommand("FullDateRange", "Volledige\r\nperiode", "Van de eerste tot de laatste meterstand", false,
                             giVolledig);
  connect(FullDateRange, &QAction::triggered, this, [this]() {
    periode_ = GLWDatumBereik(book_, opties_.WoningNr, session_.Today());
    DateRange(false);
    FillGrid();
  });
  SelStartDatum = MakeCommand("SelStartDatum", "Selecteer start datum", "Startdatum in de kalender kiezen", false,
                             giKalender);
  SelEindDatum = MakeCommand("SelEindDatum", "Selecteer eind datum", "Einddatum in de kalender kiezen", false, giKalender);
  for (QAction* a : {SelStartDatum, SelEindDatum}) {
    const bool start = a == SelStartDatum;
    connect(a, &QAction::triggered, this, [this, start]() {
      if (!ctx_.Kalender) return;
      TDateTime datum = start ? periode_.Start : periode_.Eind;
      const double scale = logicalDpiX() / 96.0;
      if (!PickDateFromCalendar(*ctx_.Kalender, {bounds_.Start, bounds_.Eind}, datum,
                                x() + static_cast<int>((start ? 190 : 380) * scale), y() + static_cast<int>(145 * scale),
                                this))
        return;
      (start ? periode_.Start : periode_.Eind) = datum;
      DateRange(false);
      FillGrid();
    });
  }
}

void TGLWVerbruikForm::BuildRibbon() {
  NewRibbon(kGLWVerbruikWindow, session_.Regional, kGLWVerbruikGlyphs, 0.5);
  const char* const names[7] = {"LocatiesTab", "MeterstandenTab", "KostenTab", "JaaroverzichtTab",
                                "MaandoverzichtTab", "PeriodeTab", "WeerTab"};
  const char* const captions[7] = {"Locaties", "Meterstanden", "Kosten", "Jaaroverzicht", "Maandoverzicht", "Periode",
                                   "Weer"};
  TRibPage* pages[7];
  for (int p = 0; p < 7; ++p) pages[p] = RibPageControl1->AddPage(names[p], captions[p]);

  const auto checks = [this](TRibPanel* panel, std::initializer_list<QAction*> actions, const QString& suffix) {
    for (QAction* a : actions) {
      if (filler_.Stacked(panel) == 3) filler_.EndColumn(panel);
      filler_.AddControl(panel, NewActionCheckBox(a, panel, a->objectName() + "CB" + suffix), 180);
    }
    panel->SetCollapsedImageNumber(giOptie);
  };
  const auto tools = [this](TRibPage* page, const QString& suffix) {
    BuildGraphPanel(page, suffix.toInt());
    TRibPanel* extra = page->AddPanel("Tools_Panel" + suffix, "Tools");
    filler_.AddButton(extra, Print_tabel, 'L');
    filler_.AddButton(extra, GLW_Filter, 'L');
    extra->SetCollapsedImageNumber(giPrint);
  };

  // "Locaties".
  TRibPanel* locatie = pages[0]->AddPanel("Locatie_Panel", "Locatie");
  WNGCB = new QComboBox(locatie);
  WNGCB->setObjectName("WNGCB");
  WNGCB->setToolTip("Kies de locatie");
  filler_.AddControl(locatie, WNGCB, 220);
  filler_.EndColumn(locatie);
  filler_.AddButton(locatie, LokatieBewerken, 'L');
  locatie->SetCollapsedImageNumber(giLocatie);
  connect(WNGCB, &QComboBox::activated, this, [this](int item) { WoningChosen(item); });

  // "Meterstanden".
  TRibPanel* standen = pages[1]->AddPanel("Meterstanden_Panel", "Meterstanden");
  filler_.AddButton(standen, MeterstandNieuw, 'L');
  filler_.AddButton(standen, MeterstandWijzigen, 'L');
  filler_.AddButton(standen, MeterstandenVerwijderen, 'L');
  filler_.AddButton(standen, MoveCopyGLW, 'L');
  filler_.AddButton(standen, GLWImporteren, 'L');
  standen->SetCollapsedImageNumber(giNieuw);
  checks(pages[1]->AddPanel("Opties_Panel1", "Opties"),
         {TotalenPerGroep, Weergegevens, Verbruik_per_weereenheid, EnergieTotaal}, "1");
  tools(pages[1], "1");

  // "Kosten".
  TRibPanel* kosten = pages[2]->AddPanel("Kosten_Panel", "Kosten");
  filler_.AddButton(kosten, PrijzenWijzigen, 'L');
  kosten->SetCollapsedImageNumber(giPrijs);
  checks(pages[2]->AddPanel("Opties_Panel2", "Opties"),
         {TotalenPerGroep, Incl_Vaste_kosten, Weergegevens, Verbruik_per_weereenheid}, "2");
  tools(pages[2], "2");

  // "Jaaroverzicht".
  TRibPanel* jaarStart = pages[3]->AddPanel("JaarStart_Panel", "Jaar start op");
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
  const auto box = [this](TRibPanel* panel, const char* name, const char* tip) {
    auto* c = new QComboBox(panel);
    c->setObjectName(name);
    c->setToolTip(QString::fromUtf8(tip));
    connect(c, qOverload<int>(&QComboBox::activated), this, [this]() {
      DateRange(true);
      FillGrid();
    });
    return c;
  };
  StartPanel = pages[5]->AddPanel("Start_Panel", "Start:");
  StartDagCB = box(StartPanel, "StartDagCB", "Startdag");
  StartMaandCB = box(StartPanel, "StartMaandCB", "Startmaand");
  StartJaarCB = box(StartPanel, "StartJaarCB", "Startjaar");
  filler_.AddControl(StartPanel, NewLabelledBoxRow(StartPanel, "StartRow", "Van", 30, {StartDagCB, StartMaandCB, StartJaarCB},
                                                   {48, 96, 64}),
                     260);
  filler_.AddButton(StartPanel, SelStartDatum, 'M');
  filler_.EndColumn(StartPanel);
  filler_.AddButton(StartPanel, Select_1_jan, 'L');
  StartPanel->SetPanelAction(SelStartDatum);
  StartPanel->SetCollapsedImageNumber(giKalender);
  EindPanel = pages[5]->AddPanel("Eind_Panel", "Eind:");
  EindDagCB = box(EindPanel, "EindDagCB", "Einddag");
  EindMaandCB = box(EindPanel, "EindMaandCB", "Eindmaand");
  EindJaarCB = box(EindPanel, "EindJaarCB", "Eindjaar");
  filler_.AddControl(EindPanel, NewLabelledBoxRow(EindPanel, "EindRow", "t/m", 30, {EindDagCB, EindMaandCB, EindJaarCB},
                                                  {48, 96, 64}),
                     260);
  filler_.AddButton(EindPanel, SelEindDatum, 'M');
  filler_.EndColumn(EindPanel);
  filler_.AddButton(EindPanel, Select_31_dec, 'L');
  EindPanel->SetPanelAction(SelEindDatum);
  EindPanel->SetCollapsedImageNumber(giKalender);
  TRibPanel* bereik = pages[5]->AddPanel("Bereik_Panel", "Periode");
  filler_.AddButton(bereik, FullDateRange, 'L');
  bereik->SetCollapsedImageNumber(giVolledig);

  // "Weer".
  BuildWeatherPage(pages[6]);
  TRibPanel* weer = pages[6]->AddPanel("Weer_Panel", "KNMI");
  filler_.AddButton(weer, KNMI_instellingen, 'L');
  filler_.AddButton(weer, WG_Download_19802010, 'M');
  filler_.AddButton(weer, WG_Download_2011, 'M');
  filler_.AddControl(weer, NewActionCheckBox(WG_DarkMode, weer, "WG_DarkModeCB"), 180);
  weer->SetCollapsedImageNumber(giWeer);

  RibPageControl1->OnChange = [this](int page) { RibPageControl1Change(page); };
  RibPageControl1->Loaded();
  SetHelpContext(this, 7910);
  KeepContentsBelowRibbon(this, *RibPageControl1);
  CenterActionCaptions(this, *RibPageControl1);
  LoadProgramRibSettings(*RibPageControl1);
}

void TGLWVerbruikForm::BuildGraphPanel(TRibPage* page, int weergave) {
  const QString suffix = QString::number(weergave);
  TRibPanel* grafiek = page->AddPanel("Grafiek_Panel" + suffix, "Grafiek");
  filler_.AddButton(grafiek, MeterStandenGrafiek, 'L');
  const std::size_t v = static_cast<std::size_t>(weergave - 1);
  if (weergave <= 2) {
    XAsCB[v] = new QComboBox(grafiek);
    XAsCB[v]->setObjectName(weergave == 1 ? "MStdXASCB" : "KstXASCB");
    XAsCB[v]->setToolTip("X-as");
    filler_.AddControl(grafiek, XAsCB[v], 150);
  }
  const char* const yNamen[4] = {"MStdYASCB", "KstYASCB", "JrOXASCB", "MnOXASCB"};
  YAsCB[v] = new QComboBox(grafiek);
  YAsCB[v]->setObjectName(yNamen[v]);
  YAsCB[v]->setToolTip("Y-as");
  filler_.AddControl(grafiek, YAsCB[v], 150);
  filler_.AddControl(grafiek, NewActionCheckBox(AutoYAs, grafiek, "AutoYAsCB" + suffix), 100);
  filler_.EndColumn(grafiek);
  SeriesCB[v] = new QListWidget(grafiek);
  SeriesCB[v]->setObjectName("SeriesCB" + QString::number(weergave + 1));
  SeriesCB[v]->setToolTip("Weer te geven series");
  filler_.AddControl(grafiek, SeriesCB[v], 190);
  SeriesCB[v]->resize(190, 70);
  filler_.EndColumn(grafiek);
  // Against the day of the year, and in the month view always, one item is ticked at a time.
  connect(SeriesCB[v], &QListWidget::itemChanged, this, [this, weergave](QListWidgetItem* item) {
    if (boxesFilling_ || item->checkState() != Qt::Checked) return;
    if (weergave != 4 && (weergave > 2 || XAsCB[static_cast<std::size_t>(weergave - 1)]->currentIndex() != 1)) return;
    const QSignalBlocker block(SeriesCB[static_cast<std::size_t>(weergave - 1)]);
    QListWidget* list = SeriesCB[static_cast<std::size_t>(weergave - 1)];
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i) != item) list->item(i)->setCheckState(Qt::Unchecked);
  });
  grafiek->SetCollapsedImageNumber(giGrafiek);
}

void TGLWVerbruikForm::FilterChanged() {
  const bool active = VBGrid->Model().ActiveFilterCount > 0;
  SetActionImageIndex(GLW_Filter, active ? giFilterAan : giFilter);
  GLW_Filter->setStatusTip(active ? kGLWFilterAanHint : kGLWFilterUitHint);
  // The screen tip follows: its header above the hint, as every command's.
  GLW_Filter->setToolTip(QString("Filter\n") + (active ? kGLWFilterAanHint : kGLWFilterUitHint));
  RibPageControl1->update();
}

}  // namespace kv
