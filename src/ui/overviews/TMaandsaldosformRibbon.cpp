// The balances window's ribbon (the choice of sources or groups, the month, year and balances
// pages with their periods, options and charts, the tools), its charts, printing and drill-down.
#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <exception>
#include <initializer_list>

#include "engine/components/ribbon/KV3_RibbonUtils.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/platform/KVWidgetUtil.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KVRegional.h"
#include "engine/platform/ODialog.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/components/ribbon/KV3_RibbonUtilsQt.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/overviews/TBHOverzichtenForm.h"
#include "ui/overviews/TMaandsaldosform.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

namespace {

constexpr QRgb kMSPeriod = 0x2E8B57, kMSOptions = 0x2F6DB5, kMSChart = 0xD2691E, kMSTools = 0x4F6272;

// These values are positions in kMaandsaldosGlyphs, so a new picture goes into both lists at the
// same place, before msiImageCount. Actions that take no picture pass -1.
enum TMSImage : int { msiSelect, msiBoekjaar, msiPrev, msiNext, msiChart, msiList, msiDecimals, msiPrint, msiOption,
                      msiImageCount };

constexpr TRibbonGlyph kMaandsaldosGlyphs[] = {
    {"\xE2\x98\xB0", kMSOptions},  // msiSelect
    {"BJ", kMSPeriod},             // msiBoekjaar
    {"\xE2\x97\x80", kMSPeriod},   // msiPrev
    {"\xE2\x96\xB6", kMSPeriod},   // msiNext
    {"\xE2\x88\xA0", kMSChart},    // msiChart
    {"\xE2\x96\xA4", kMSTools},    // msiList
    {",00", kMSTools},             // msiDecimals
    {"P", kMSTools},               // msiPrint
    {"\xE2\x9C\x93", kMSOptions},  // msiOption
};
// This catches a missing or surplus picture at compile time, but not two that changed places;
// their order has to be kept by hand.
static_assert(sizeof(kMaandsaldosGlyphs) / sizeof(kMaandsaldosGlyphs[0]) == msiImageCount, "one picture per index");

}  // namespace

void TMaandsaldosform::JaarOptieChanged(QAction* a) {
  // Stays null for the totals and the averages, which have no plain switch here but go through
  // MSSetJaarTotalen.
  bool* field = nullptr;
  if (a == Jaar_Opties_Startsaldo) field = &State.JaarStart;
  if (a == Jaar_Opties_Inkomsten) field = &State.JaarIn;
  if (a == Jaar_Opties_Uitgaven) field = &State.JaarUit;
  if (a == Jaar_Opties_Eindsaldo) field = &State.JaarEind;
  if (a == Jaar_Opties_Netto) field = &State.JaarNetto;
  if (a == Jaar_Opties_Overschrijvingen_binnen_Groep) field = &State.OSBinnenGroep;
  if (field) *field = a->isChecked();
  // The totals and the averages are set through one call that knows which of the two was clicked.
  // Their checks are then taken from the state by SyncActions, so the buttons show what was
  // decided and not merely what was clicked.
  if (a == Jaar_Opties_Totalen || a == Jaar_Opties_gem) MSSetJaarTotalen(State, a == Jaar_Opties_Totalen, a->isChecked());
  SyncActions();
  // On another page the option is just kept in the state, and the year grid takes it up when it is
  // next filled.
  if (State.GridKind == msgJaar) {
    SetCaptions(msgJaar);
    FillJaarGrid(book_, session_, State, DataGrid1->Model());
    ApplyDecimals();
    DataGrid1->AutoSizeGrid(false);
    DataGrid1->Invalidate();
  }
}

void TMaandsaldosform::BuildActions() {
  // A screen tip's header is the caption as it stands.
  CaptionHeadsTip = true;
  // Makes the handler for one of the two kinds. RefreshGrid also renews the captions and the
  // enabled state of the selection commands, so nothing else has to follow the switch.
  const auto kind = [this](bool bronnen) {
    return [this, bronnen]() {
      State.ShowBronnen = bronnen;
      RefreshGrid();
    };
  };
  // The action is taken by reference because the member is still null while the table below is
  // being built. The handler reads the member when it runs, by which time MakeActions has set it;
  // a copy of the pointer would stay null.
  const auto jaarOptie = [this](QAction* const& action) { return [this, &action]() { JaarOptieChanged(action); }; };
  // Group 1 holds the choice between sources and groups, group 2 the three month modes; within
  // each group one action is checked at a time. The checks set here are provisional, as FormShow
  // calls SyncActions once the stored state is read.
  MakeActions({
      {.action = &BronGroep_Bron, .name = "BronGroep_Bron", .caption = "Bronnen",
       .tip = "Saldo's van bronnen weergeven", .run = kind(true), .group = 1, .checked = true},
      {.action = &BronGroep_Groepen, .name = "BronGroep_Groepen", .caption = "Groepen",
       .tip = "Saldo's van groepen weergeven", .run = kind(false), .group = 1},
      {&BronGroep_SelectBron, "BronGroep_SelectBron", "Selecteer\r\nBronnen", "Bronnen selecteren", msiSelect,
       [this]() { SelecteerItems(); }},
      {&BronGroep_SelectGroep, "BronGroep_SelectGroep", "Selecteer\r\nGroepen", "Groepen selecteren", msiSelect,
       [this]() { SelecteerItems(); }},
      {&mnd_Periode_JanDec, "mnd_Periode_JanDec", "Geselecteerde\r\nBoekjaar",
       "Periode 1 januari t/m 31 december van het geselecteerde boekjaar", msiBoekjaar,
       [this]() {
         State.StartDate = EncodeDate(session_.CurBoekjaar, 1, 1);
         State.EndDate = EncodeDate(session_.CurBoekjaar, 12, 31);
         // The boxes are filled from the new dates and not read; reading them here would bring the
         // old period back.
         UpdatePeriod(false, true);
       },
       false, "Ctrl+B"},
      {&Mnd_VorigJaar, "Mnd_VorigJaar", "Vorig jaar", "Startdatum en Einddatum met 1 jaar verlagen", msiPrev,
       [this]() {
         // Going back is given the first book year as its limit; going forward below has no such
         // argument.
         PeriodYearBack(State.StartDate, State.EndDate, book_.FirstBoekjaar, session_.Today());
         UpdatePeriod(false, true);
       },
       false, "Ctrl+H"},
      {&Mnd_volgendJaar, "Mnd_volgendJaar", "Volgend jaar", "Startdatum en Einddatum met 1 jaar verhogen", msiNext,
       [this]() {
         PeriodYearForward(State.StartDate, State.EndDate, session_.Today());
         UpdatePeriod(false, true);
       },
       false, "Ctrl+J"},
      {.action = &Saldos_Standaard, .name = "Saldos_Standaard", .caption = "Standaard",
       .tip = "Saldo's vanaf het saldo voor de periode", .run = [this]() { SetMonthMode(mmStandaard); }, .group = 2},
      {.action = &Saldos_Netto, .name = "Saldos_Netto", .caption = "Netto", .tip = "Netto bedragen per maand",
       .run = [this]() { SetMonthMode(mmNetto); }, .group = 2},
      {.action = &Saldos_Cumulatief, .name = "Saldos_Cumulatief", .caption = "Cumulatief",
       .tip = "Saldo's vanaf 0 aan het begin van de periode", .run = [this]() { SetMonthMode(mmCumulatief); },
       .group = 2},
      {&Saldos_Totalen, "Saldos_Totalen", "Totalen", "Totaal kolom weergeven", -1,
       [this]() {
         State.MaandTotalen = Saldos_Totalen->isChecked();
         // The totals column belongs to the month grid, so other grids are left alone and the
         // choice waits in the state.
         if (State.GridKind == msgMaand) RefreshGrid();
       },
       true},
      {&Saldos_PerJaar, "Saldos_PerJaar", "Per Jaar", "Maandsaldo's van een bron per jaar weergeven", -1,
       [this]() {
         if (Saldos_PerJaar->isChecked()) {
           // The cursor tells which source is split over the years, so its column must be read
           // before the grid is filled in the other layout.
           const int col = DataGrid1->Model().Col;
           // With totals on, the last column is the sum and not a source. For three sources the
           // columns are 0 to 4, with the sum in column 4.
           if (State.MaandTotalen && col == DataGrid1->Model().GetColumns() - 1) {
             // With a single source the sum can only mean that source, so the question is not put
             // to the user.
             if (State.ItemCount == 1) {
               State.PerYearItem = 1;
             } else {
               // The click already set the check, so it is taken back by hand. setChecked does not
               // trigger the action again, and State.PerJaar has not been touched yet.
               Saldos_PerJaar->setChecked(false);
               ShowInformation("Selecteer de kolom van de bron waarvan u de saldo's per jaar wilt zien.");
               return;
             }
           } else {
             // Column 0 is not a source; a cursor there counts as the first one.
             State.PerYearItem = std::max(1, col);
           }
         }
         State.PerJaar = Saldos_PerJaar->isChecked();
         RefreshGrid();
         // On the way back the cursor returns to the column of the source that was shown, so
         // switching the view on again picks the same one.
         if (!State.PerJaar) DataGrid1->Model().SetCurrentCell(State.PerYearItem, DataGrid1->Model().Row);
       },
       true},
      {&Grafiek_Maandsaldos, "Grafiek_Maandsaldos", "Maand\r\nsaldo's", "Grafiek met maandsaldo's", msiChart,
       [this]() { MaandGrafiekExecute(); }},
      {.action = &Grafiek_SaldosPerJaar, .name = "Grafiek_SaldosPerJaar", .caption = "Saldo's\r\nPer Jaar",
       .tip = "Grafiek met de maandsaldo's van een bron per jaar", .image = msiChart,
       .run = [this]() { SaldosPerJaarGrafiekExecute(); }, .visible = false},
      {&JaarGrafiek, "JaarGrafiek", "Grafiek", "Grafiek met jaarsaldo's", msiChart, [this]() { JaarGrafiekExecute(); }},
      {&Jaar_Opties_Startsaldo, "Jaar_Opties_Startsaldo", "Startsaldo", "Startsaldo per jaar weergeven", -1,
       jaarOptie(Jaar_Opties_Startsaldo), true},
      {&Jaar_Opties_Inkomsten, "Jaar_Opties_Inkomsten", "Inkomsten", "Inkomsten per jaar weergeven", -1,
       jaarOptie(Jaar_Opties_Inkomsten), true},
      {&Jaar_Opties_Uitgaven, "Jaar_Opties_Uitgaven", "Uitgaven", "Uitgaven per jaar weergeven", -1,
       jaarOptie(Jaar_Opties_Uitgaven), true},
      {&Jaar_Opties_Eindsaldo, "Jaar_Opties_Eindsaldo", "Eindsaldo", "Eindsaldo per jaar weergeven", -1,
       jaarOptie(Jaar_Opties_Eindsaldo), true},
      {&Jaar_Opties_Netto, "Jaar_Opties_Netto", "Netto Jaarsaldo's", "Netto jaarsaldo weergeven", -1,
       jaarOptie(Jaar_Opties_Netto), true},
      {&Jaar_Opties_Totalen, "Jaar_Opties_Totalen", "Totalen", "Totalen weergeven", -1, jaarOptie(Jaar_Opties_Totalen),
       true},
      {&Jaar_Opties_gem, "Jaar_Opties_gem", "Gemiddelden per bron/groep", "Gemiddelden weergeven", -1,
       jaarOptie(Jaar_Opties_gem), true},
      {&Jaar_Opties_Overschrijvingen_binnen_Groep, "Jaar_Opties_Overschrijvingen_binnen_Groep",
       "Overschrijvingen binnen groep", "Overschrijvingen tussen bronnen van de groep meetellen", -1,
       jaarOptie(Jaar_Opties_Overschrijvingen_binnen_Groep), true},
      {&ShowAll, "ShowAll", "Alle Bronnen", "Alle bronnen of groepen van de periode weergeven", -1,
       [this]() {
         State.AlleItems = ShowAll->isChecked();
         RefreshGrid();
       },
       true},
      {&SaldosTotalen, "SaldosTotalen", "Totalen", "Totaal regel weergeven", -1,
       [this]() {
         State.SaldosTotalen = SaldosTotalen->isChecked();
         RefreshGrid();
       },
       true},
      {&Tools_Decimals, "Tools_Decimals", "Decimalen", "Centen wel of niet weergeven", msiDecimals,
       [this]() {
         State.Decimalen = Tools_Decimals->isChecked();
         ApplyDecimals();
         // Amounts with decimals are wider than those without, so the columns are measured again;
         // before the first fill there is nothing to measure.
         if (State.Ready) DataGrid1->AutoSizeGrid(true);
       },
       true, "Ctrl+D"},
      {&Tools_Overschrijvingen, "Tools_Overschrijvingen", "Overschrijvingen",
       "Overschrijvingenlijst van de geselecteerde bron of groep en periode", msiList,
       [this]() { OverschrijvingenExecute(); }, false, "Ctrl+O"},
      {&Tools_Print, "Tools_Print", "Tabel\r\nprinten", "Tabel printen", msiPrint, [this]() { PrintTabel(); }, false,
       "Ctrl+P"},
  });
  // The program's calls are optional. Without them, or when they offer no transaction list, the
  // command stays grey; this has to wait until MakeActions has made the action.
  Tools_Overschrijvingen->setEnabled(ctx_.Calls && ctx_.Calls->OffersOverLijst());
}

void TMaandsaldosform::BuildRibbon() {
  NewRibbon(kMaandsaldosTag, session_.Regional, kMaandsaldosGlyphs, 0.5);
  const char* const names[5] = {"BronGroepTab", "MaandTab", "JaarTab", "SaldosTab", "ToolsTab"};
  const char* const captions[5] = {"Bronnen/Groepen", "Maandsaldo's", "Jaarsaldo's", "Inkomsten en Uitgaven", "Tools"};
  // The index of a page is its meaning: the order of these names must match TMSPage, since page
  // changes, help numbers and the stored tab all work with the number.
  for (int p = 0; p < 5; ++p) Pages[static_cast<std::size_t>(p)] = RibPageControl1->AddPage(names[p], captions[p]);

  // "Bronnen/Groepen".
  TRibPanel* bg = Pages[mpBronGroep]->AddPanel("BronGroep_Panel", "Bronnen/Groepen");
  bg->SetCollapsedImageNumber(msiSelect);
  filler_.AddControl(bg, NewActionRadioButton(BronGroep_Bron, bg, "BronGroep_BronRB"), 90);
  filler_.AddControl(bg, NewActionRadioButton(BronGroep_Groepen, bg, "BronGroep_GroepenRB"), 90);
  filler_.EndColumn(bg);
  filler_.AddButton(bg, BronGroep_SelectBron, 'L');
  filler_.AddButton(bg, BronGroep_SelectGroep, 'L');
  GroupCB = Named<QComboBox>(this, "GroupCB");
  GroupCB->setMaxVisibleItems(20);
  SetComboDropDownWidth(GroupCB, 200);
  GroupCB->setToolTip("Groepbronnen\nDe bronnen van een groep weergeven");
  // activated comes from a choice by the user and not from setCurrentIndex, so refilling the box
  // or restoring its name does not start a new selection.
  connect(GroupCB, qOverload<int>(&QComboBox::activated), this, [this]() { GroupCBChange(); });
  filler_.AddControl(bg, NewLabelledBoxRow(bg, "GroupRow", "Groepbronnen", 70, {GroupCB}, {200}), 290);

  // Makes one period or year box. A choice in it is read back into the state and fills the grid;
  // `years` decides whether it belongs to the year range or to the period.
  const auto box = [this](const QString& name, const char* tip, bool years) {
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    c->setToolTip(QString::fromUtf8(tip));
    if (years)
      connect(c, qOverload<int>(&QComboBox::activated), this, [this]() { UpdateYearRange(true, true); });
    else
      connect(c, qOverload<int>(&QComboBox::activated), this, [this]() { UpdatePeriod(true, true); });
    return c;
  };
  // The month and balances pages: a period with its buttons.
  for (int t = 0; t < 2; ++t) {
    TRibPage* page = Pages[t == 0 ? mpMaand : mpSaldos];
    // Keeps the object names of the two pages apart: StartJaarCB on the month page, StartJaarCB2
    // on the balances page.
    const QString suffix = t == 0 ? "" : "2";
    QComboBox* sj = box("StartJaarCB" + suffix, "Startjaar", false);
    QComboBox* sm = box("StartMaandCB" + suffix, "Startmaand", false);
    QComboBox* ej = box("EindJaarCB" + suffix, "Eindjaar", false);
    QComboBox* em = box("EindMaandCB" + suffix, "Eindmaand", false);
    (t == 0 ? StartJaarCB : StartJaarCB2) = sj;
    (t == 0 ? StartMaandCB : StartMaandCB2) = sm;
    (t == 0 ? EindJaarCB : EindJaarCB2) = ej;
    (t == 0 ? EindMaandCB : EindMaandCB2) = em;
    TRibPanel* panel = page->AddPanel("Periode_Panel" + suffix, "Periode");
    panel->SetCollapsedImageNumber(msiBoekjaar);
    filler_.AddControl(panel, NewLabelledBoxRow(panel, "StartRow" + suffix, "Startjaar", 70, {sj, sm}, {64, 96}), 240);
    filler_.AddControl(panel, NewLabelledBoxRow(panel, "EindRow" + suffix, "Eindjaar", 70, {ej, em}, {64, 96}), 240);
    filler_.EndColumn(panel);
    // The same three actions stand on both pages. They change the shared period, and UpdatePeriod
    // then fills both sets of boxes.
    filler_.AddButton(panel, mnd_Periode_JanDec, 'L');
    filler_.AddButton(panel, Mnd_VorigJaar, 'M');
    filler_.AddButton(panel, Mnd_volgendJaar, 'M');
    TRibPanel* opties = page->AddPanel("Opties_Panel" + suffix, "Opties");
    opties->SetCollapsedImageNumber(msiOption);
    if (t == 0) {
      for (QAction* a : {Saldos_Standaard, Saldos_Netto, Saldos_Cumulatief})
        filler_.AddControl(opties, NewActionRadioButton(a, opties, a->objectName() + "RB"), 110);
      filler_.EndColumn(opties);
      filler_.AddControl(opties, NewActionCheckBox(Saldos_Totalen, opties, "Saldos_TotalenCB"), 110);
      filler_.AddControl(opties, NewActionCheckBox(Saldos_PerJaar, opties, "Saldos_PerJaarCB"), 110);
      TRibPanel* charts = page->AddPanel("Grafieken_Panel", "Grafieken");
      charts->SetCollapsedImageNumber(msiChart);
      filler_.AddButton(charts, Grafiek_Maandsaldos, 'L');
      // This button starts hidden and takes its turn with the previous one when SetCaptions sees
      // the per-year view go on or off.
      filler_.AddButton(charts, Grafiek_SaldosPerJaar, 'L');
    } else {
      filler_.AddControl(opties, NewActionCheckBox(ShowAll, opties, "ShowAllCB"), 150);
      filler_.AddControl(opties, NewActionCheckBox(SaldosTotalen, opties, "SaldosTotalenCB"), 150);
    }
  }

  // "Jaarsaldo's".
  VYCB = box("VYCB", "Startjaar", true);
  TYCB = box("TYCB", "Eindjaar", true);
  TRibPanel* jaren = Pages[mpJaar]->AddPanel("Jaren_Panel", "Jaren");
  jaren->SetCollapsedImageNumber(msiBoekjaar);
  filler_.AddControl(jaren, NewLabelledBoxRow(jaren, "VYRow", "Startjaar", 70, {VYCB}, {70}), 160);
  filler_.AddControl(jaren, NewLabelledBoxRow(jaren, "TYRow", "Eindjaar", 70, {TYCB}, {70}), 160);
  TRibPanel* jo = Pages[mpJaar]->AddPanel("JaarOpties_Panel", "Opties");
  jo->SetCollapsedImageNumber(msiOption);
  int n = 0;
  for (QAction* a : {Jaar_Opties_Startsaldo, Jaar_Opties_Inkomsten, Jaar_Opties_Uitgaven, Jaar_Opties_Eindsaldo,
                     Jaar_Opties_Netto, Jaar_Opties_Totalen, Jaar_Opties_gem, Jaar_Opties_Overschrijvingen_binnen_Groep}) {
    // The first five boxes are 140 wide and the last three 210, for their longer captions.
    filler_.AddControl(jo, NewActionCheckBox(a, jo, a->objectName() + "CB"), n < 5 ? 140 : 210);
    // The count goes up before the test, so a column ends after the third and the sixth box; the
    // last two of the eight stand in a third column.
    if (++n % 3 == 0) filler_.EndColumn(jo);
  }
  TRibPanel* jcharts = Pages[mpJaar]->AddPanel("JaarGrafiek_Panel", "Grafieken");
  jcharts->SetCollapsedImageNumber(msiChart);
  filler_.AddButton(jcharts, JaarGrafiek, 'L');

  // "Tools".
  TRibPanel* tools = Pages[mpTools]->AddPanel("Tools_Panel", "Tools");
  filler_.AddButton(tools, Tools_Decimals, 'L');
  filler_.AddButton(tools, Tools_Overschrijvingen, 'L');
  filler_.AddButton(tools, Tools_Print, 'L');
  tools->SetCollapsedImageNumber(msiList);

  RibPageControl1->OnChange = [this](int page) {
    // Turning pages while the window is still being built or restored must not fill the grid;
    // FormShow calls the handler itself once the state is complete.
    if (State.Ready) RibPageControl1Change(page);
  };
  FinishRibbon();
}

// ---- Charts -------------------------------------------------------------------------------------

std::string TMaandsaldosform::ModeCaption() const {
  // Any mode other than net or cumulative reads as the standard one.
  return State.MonthMode == mmNetto ? "Netto" : State.MonthMode == mmCumulatief ? "Cumulatief" : "Standaard";
}

void TMaandsaldosform::ShowChart(const TBHChart& chart, int kind) {
  TGrafFormSetup setup = ChartLayoutSetup(MSChartFile(State, kind, false), MSChartFile(State, kind, true));
  // The group is named to the chart window while its members are on view; 0 stands for no group.
  setup.Captions.Groep = State.GroupMembers ? State.GroepIndex : 0;
  // The year chart and the per-year chart start as lines, the month chart as bars with totals.
  const bool bar = kind == mcMaand && State.MaandTotalen;
  // A chart that opens as bars must also start from the settings kept for bars, so the bar file
  // takes the place of the ordinary one.
  if (bar) setup.SettingsFile = setup.BarSettingsFile;
  setup.BarChecked = bar;
  if (kind == mcJaar) setup.BarCaption = "Gestapelde Bar";
  setup.TypePanel = true;
  TGrafForm form(this, {book_, session_}, setup);
  // A chart without series still counts as one, so the drawing never gets a count of zero.
  DrawOverviewChart(form, chart, std::max(1, static_cast<int>(chart.SerieNames.size())));
  RunChartWindow(form);
}

void TMaandsaldosform::GridChartExecute(int kind, bool (*tooLarge)(const TMaandsaldosState&), std::string (*warning)(),
                                        bool barFile, const std::function<TBHChart()>& make, const char* routine) {
  // The per-year chart is drawn from the month grid as well, so all kinds except mcJaar lead to
  // that grid and its page.
  const int grid = kind == mcJaar ? msgJaar : msgMaand;
  const int page = kind == mcJaar ? mpJaar : mpMaand;
  try {
    if (State.GridKind != grid) RibPageControl1->SetActivePageIndex(page);
    // Turning the page may already have filled the right grid through OnChange. If the kind still
    // differs, for instance because that page was in front already and no change was reported, the
    // fill is made here.
    if (State.GridKind != grid) RibPageControl1Change(page);
    // The size is judged after the turn, when the state has the right grid kind, and before a
    // chart is made; a refusal leaves the last chart and its file as they were.
    if (tooLarge(State)) {
      ShowWarning(warning());
      return;
    }
    // The chart is read from the cells of the grid, which is why the right grid had to be filled
    // first.
    LastChart = make();
    LastChartFile = MSChartFile(State, kind, barFile);
    ShowChart(LastChart, kind);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kMaandsaldosModule, routine, e.what());
  }
}

// Never asks for the bar file, which fits ShowChart: a year chart opens as lines there.
void TMaandsaldosform::JaarGrafiekExecute() {
  GridChartExecute(
      mcJaar, MSJaarChartTooLarge, MSJaarChartWarning, false,
      [this]() { return MSJaarChart(State, DataGrid1->Model()); }, "JaarGrafiekExecute");
}

// The bar file is chosen by State.MaandTotalen, the same test ShowChart makes, so LastChartFile
// names the settings the window really opens with.
void TMaandsaldosform::MaandGrafiekExecute() {
  GridChartExecute(
      mcMaand, MSMaandChartTooLarge, MSMaandChartWarning, State.MaandTotalen,
      [this]() { return MSMaandChart(State, DataGrid1->Model(), ModeCaption()); }, "Grafiek_MaandsaldosExecute");
}

// Besides the mode's caption, this chart gets the left column of the grid's selection, so what the
// user has selected has a say in what is drawn.
void TMaandsaldosform::SaldosPerJaarGrafiekExecute() {
  GridChartExecute(
      mcPerJaar, MSPerJaarChartTooLarge, MSPerJaarChartWarning, false,
      [this]() { return MSPerJaarChart(State, DataGrid1->Model(), ModeCaption(), DataGrid1->Model().Selection.Left); },
      "Grafiek_SaldosPerJaarExecute");
}

// ---- Printing and drill-down --------------------------------------------------------------------

bool TMaandsaldosform::PrintTabel() {
  // The printer works on this object's engine, so it is declared first and outlives the printer.
  TQtPrinting printing(this, session_.Clock(), session_.Regional.UserFormatSettings);
  TKVGridPrinter printer(DataGrid1->Model(), printing.Engine);
  SetUpGridPrinter(printer);
  // The heading on paper is the window's title, which SetCaptions renews before each fill by
  // RefreshGrid, so it describes the grid being printed.
  return PrintMaandsaldos(book_, printing.Engine, StdStr(windowTitle()), DataGrid1->Model(), printer);
}

void TMaandsaldosform::OverschrijvingenExecute() {
  try {
    // The current cell is translated into a source or group with a period, and the result is kept
    // in LastDrillDown.
    LastDrillDown = MSDrillDown(book_, State, DataGrid1->Model());
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kMaandsaldosModule, "Tools_OverschrijvingenExecute", e.what());
    // After a failure LastDrillDown may still hold an earlier result; going on would open the list
    // for the wrong cell.
    return;
  }
  // A cell that stands for no list gives another kind than Open, and then nothing happens.
  if (LastDrillDown.Kind == TBHDrillDown::Open && ctx_.Calls)
    ctx_.Calls->ShowOverLijstPeriod(LastDrillDown.IsBron, LastDrillDown.Index, LastDrillDown.From, LastDrillDown.To);
}

}  // namespace kv
