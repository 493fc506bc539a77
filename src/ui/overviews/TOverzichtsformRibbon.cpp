// The year overview window's ribbon: the source or group page, the balances and distribution
// pages with their period boxes, options and charts, and the tools; the actions behind them.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <initializer_list>

#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/overviews/TBHOverzichtenForm.h"
#include "ui/overviews/TOverzichtsform.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/choosers/KZChoosersQt.h"

namespace kv {

namespace {

// Actions are made first and the ribbon is then built from them, so BuildActions has to run before
// BuildRibbon, which passes the action pointers to its buttons and check boxes. A command changes
// State and then has the grids or period boxes brought in line with it; the period boxes go the
// other way and are read into State. Both data pages share the period actions and the net option,
// while each has its own set of period boxes. Ready holds back page changes and grid sizing until
// the window is set up.
constexpr QRgb kJOPeriod = 0x2E8B57, kJOOptions = 0x2F6DB5, kJOChart = 0xD2691E, kJOTools = 0x4F6272;

// These values are positions in kJaarOverzichtGlyphs, so a new picture goes in at the same place
// in both lists, before joiImageCount, which serves as the count.
enum TJOImage : int { joiTree, joiBoekjaar, joiPrev, joiNext, joiChart, joiPie, joiList, joiDecimals, joiPrint,
                      joiOption, joiImageCount };

constexpr TRibbonGlyph kJaarOverzichtGlyphs[] = {
    {"\xE2\x9A\xB2", kJOOptions},  // joiTree
    {"BJ", kJOPeriod},             // joiBoekjaar
    {"\xE2\x97\x80", kJOPeriod},   // joiPrev
    {"\xE2\x96\xB6", kJOPeriod},   // joiNext
    {"\xE2\x88\xA0", kJOChart},    // joiChart
    {"\xE2\x97\x94", kJOChart},    // joiPie
    {"\xE2\x96\xA4", kJOTools},    // joiList
    {",00", kJOTools},             // joiDecimals
    {"P", kJOTools},               // joiPrint
    {"\xE2\x9C\x93", kJOOptions},  // joiOption
};
// Catches a missing or extra picture at compile time, but not two that have changed places.
static_assert(sizeof(kJaarOverzichtGlyphs) / sizeof(kJaarOverzichtGlyphs[0]) == joiImageCount,
              "one picture per index");

}  // namespace

// Fills the action members through their addresses and ties each to its command. The commands run
// later, so they may use BronBox and the grids although BuildRibbon has yet to make the box.
// BronModus and GroepModus share group 1, with the source mode checked at the start.
void TOverzichtsform::BuildActions() {
  // An option of the tables: it sets its field and shows the tab again.
  const auto option = [this](QAction* const& action, bool& field) {
    // Action and field are captured by reference for a reason: while the table below is being put
    // together the action members are still null, and MakeActions fills them afterwards. A copy of
    // the pointer would stay null and crash on the first click.
    return [this, &action, &field]() {
      field = action->isChecked();
      // A ShownTab of 0 means that neither data tab is shown yet; the balances are then filled.
      // Otherwise the tab in view is filled again with the new option.
      RefreshTab(State.ShownTab == 0 ? joSaldos : State.ShownTab);
    };
  };
  const auto step = [this](bool forward) {
    return [this, forward]() {
      // The step changes the period in State, with the first book year, the current one and
      // today's date as its input. MaandDateRange then gets false for readBoxes, so the boxes are
      // set from State; reading them here would bring back the period from before the step.
      JOStepYear(State, forward, book_.FirstBoekjaar, session_.CurBoekjaar, session_.Today());
      MaandDateRange(false, true);
    };
  };
  MakeActions({
      {.action = &BronModus, .name = "BronModus", .caption = "Bron", .tip = "Bron overzichten weergeven",
       .run = [this]() { SetMode(true); }, .header = "Bron", .group = 1, .checked = true},
      {.action = &GroepModus, .name = "GroepModus", .caption = "Groep", .tip = "Groepoverzichten weergeven",
       .run = [this]() { SetMode(false); }, .header = "Groep", .group = 1},
      {&Brontree, "Brontree", "Bron-boom", "Bron selecteren met bronboom", joiTree,
       [this]() {
         const int nr = ChooseBron(book_, session_, State.BronNr, "Selecteer een bron", "", this);
         // Zero or less means no source was chosen; box, State and grids stay as they are.
         if (nr <= 0) return;
         {
           // Setting the number in code must not set off the box's own signals as well. The
           // blocker ends with this small block, and BronBoxChange is then called once by hand.
           const QSignalBlocker quiet(BronBox);
           BronBox->SetBronNrSelected(nr);
         }
         BronBoxChange();
       },
       false, "Ctrl+S", "Bron-boom"},
      {&SelectBoekJaar, "SelectBoekJaar", "Boekjaar/\r\nPeriode",
       "Schakelen tussen het geselecteerde boekjaar en een zelfgekozen periode ", joiBoekjaar,
       [this]() {
         // The action has already switched when this runs, so isChecked gives the new mode. As
         // with the year step, the boxes follow State afterwards.
         JOSetBoekjaarMode(State, SelectBoekJaar->isChecked(), session_.CurBoekjaar, session_.Today());
         MaandDateRange(false, true);
       },
       true, "Ctrl+B", "Boekjaar/Periode"},
      {&JO_PrevYear, "JO_PrevYear", "Vorig jaar", "Startdatum en Einddatum met 1 jaar verlagen", joiPrev, step(false),
       false, "Ctrl+H", "Vorig jaar"},
      {&JO_NextYear, "JO_NextYear", "Volgend jaar", "Startdatum en Einddatum met 1 jaar verhogen", joiNext, step(true),
       false, "Ctrl+J", "Volgend jaar"},
      {&JaarOZ_Netto, "JaarOZ_Netto", "Netto",
       "Netto saldo's weergeven. \n\nNetto = Totaal bedrag van overschrijvingen naar Bron X - Totaal "
       "bedrag van overschrijvingen van Bron X",
       joiOption, option(JaarOZ_Netto, State.Netto), true, nullptr, "Netto"},
      {&JaarOZ_OSBinnenGroep, "JaarOZ_OSBinnenGroep", "Overschrijvingen binnen groep",
       "Effect van overschrijvingen binnen groep op inkomsten en uitgaven saldo's weergeven", joiOption,
       option(JaarOZ_OSBinnenGroep, State.OSBinnenGroep), true, nullptr, "Overschrijvingen binnen groep"},
      {&Verd_UseGroups, "Verd_UseGroups", "Gebruik hoofdgroepen",
       "Totaal van hoofdgroepen weergeven in plaats van losse bronnen", joiOption,
       option(Verd_UseGroups, State.UseGroups), true, nullptr, "Gebruik hoofdgroepen"},
      {&JaarOZ_MaandsaldosGrafiek, "JaarOZ_MaandsaldosGrafiek", "Maandsaldo's", "Grafiek met maandsaldo's weergeven",
       joiChart, [this]() { MaandsaldosGrafiek(); }, false, nullptr, "Maandsaldo's"},
      {&JaarOZ_jaarsaldosGrafiek, "JaarOZ_jaarsaldosGrafiek", "Jaarsaldo's", "Grafiek met jaarsaldo's weergeven",
       joiChart, [this]() { JaarsaldosGrafiek(); }, false, nullptr, "Jaarsaldo's"},
      {&Verdeling_Verdeling_graph, "Verdeling_Verdeling_graph", "Verdeling",
       "Grafiek met inkomsten en uitgavenverdeling weergeven in een taartgrafiek", joiPie,
       [this]() { VerdelingGrafiek(); }, false, nullptr, "Verdeling"},
      {&Verdeling_PerMaand_Grafiek, "Verdeling_PerMaand_Grafiek", "Per maand",
       "Grafiek met inkomsten of uitgavenverdeling weergeven. \n\nIndien de periode kleiner is dan 15 maanden, worden "
       "de maandsaldo's weergegeven. Anders de jaarsaldo's",
       joiChart, [this]() { PerMaandGrafiek(); }, false, nullptr, "Per maand"},
      {&Tools_Decimalen, "Tools_Decimalen", "Decimalen", "Centen wel of niet weergeven", joiDecimals,
       [this]() {
         State.Decimalen = Tools_Decimalen->isChecked();
         ApplyDecimals();
         // The setting is stored and applied even while the window is being set up; sizing the
         // columns waits until it is ready. Amounts with and without decimals differ in width,
         // hence the new sizes.
         if (!Ready) return;
         DataGrid1->AutoSizeGrid(true);
         DataGrid2->AutoSizeGrid(true);
       },
       true, "Ctrl+D", "Decimalen"},
      {&Tools_Overschrijvingen, "Tools_Overschrijvingen", "Overschrijvingen",
       "Overschrijvingenlijst weergeven met alle overschrijvingen die invloed hebben op het saldo van de geselecteerde "
       "groep of bron en in de geselecteerde periode.",
       joiList, [this]() { OverschrijvingenExecute(); }, false, "Ctrl+O", "Overschrijvingen"},
      {&Tools_Print, "Tools_Print", "Print\r\ntabellen", "Tabellen printen", joiPrint, [this]() { PrintTabellen(); },
       false, "Ctrl+P", "Print tabellen"},
  });
  // Calls may be null, so it is tested before it is asked. Without an available transaction list
  // the command stays visible but disabled.
  Tools_Overschrijvingen->setEnabled(ctx_.Calls && ctx_.Calls->OffersOverLijst());
}

void TOverzichtsform::BuildRibbon() {
  NewRibbon(kJaarOverzichtTag, session_.Regional, kJaarOverzichtGlyphs, 0.5);
  // The order has to match the tab constants, since pages are looked up by them and the loop below
  // takes Pages[1] for the balances and Pages[2] for the distribution. The captions are taken by
  // the same index.
  const char* const pageNames[4] = {"BronGroepTab", "SaldosTab", "VerdelingTab", "ToolsTab"};
  for (int p = 0; p < 4; ++p)
    Pages[static_cast<std::size_t>(p)] = RibPageControl1->AddPage(pageNames[p], kJOPageCaptions[static_cast<std::size_t>(p)]);

  // "Bron/Groep".
  TRibPanel* bg = Pages[joBronGroep]->AddPanel("BronGroep_Panel", "Bron/Groep");
  bg->SetCollapsedImageNumber(joiTree);
  filler_.AddButton(bg, Brontree, 'L');
  filler_.AddControl(bg, NewActionRadioButton(BronModus, bg, "BronModusRB"), 80);
  filler_.AddControl(bg, NewActionRadioButton(GroepModus, bg, "GroepModusRB"), 80);
  filler_.EndColumn(bg);
  GrComboBox = Named<QComboBox>(this, "GrComboBox");
  GrComboBox->setMaxVisibleItems(20);
  GrComboBox->setToolTip("Groep selecteren\nSelecteer de groep waarvan u het overzicht wilt zien");
  // Qt sends activated when the user picks an entry, not when code sets the index, so filling the
  // list or selecting a group in code does not start GrComboBoxChange.
  connect(GrComboBox, qOverload<int>(&QComboBox::activated), this, [this]() { GrComboBoxChange(); });
  BronBox = WithName(new TBronBox(this), "BronBox");
  BronBox->setMaxVisibleItems(20);
  BronBox->setToolTip("Bron selecteren\nSelecteer de bron waarvan u het overzicht wilt zien");
  BronBox->OnChange = [this]() { BronBoxChange(); };
  filler_.AddControl(bg, NewLabelledBoxRow(bg, "GroepRow", "Groep", 54, {GrComboBox}, {220}), 290);
  filler_.AddControl(bg, NewLabelledBoxRow(bg, "BronRow", "Bron", 54, {BronBox}, {220}), 290);

  // The period and option panels of the two data pages.
  const auto box = [this](const QString& name, const char* header, const char* tip) {
    // The window is given as parent, so Qt takes care of deleting the box.
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    c->setToolTip(QString::fromUtf8(header) + "\n" + QString::fromUtf8(tip));
    // A choice by the user reads all boxes into the period and fills again. Because activated
    // stays silent when code sets an index, MaandDateRange can write to the boxes without being
    // called again from here.
    connect(c, qOverload<int>(&QComboBox::activated), this, [this]() { MaandDateRange(true, true); });
    return c;
  };
  const char* const overzicht[2] = {"jaar en maandsaldo's overzicht", "inkomsten- en uitgavenverdeling overzicht"};
  // One round for each data page. Round 0 makes StartJaarCB and its companions on the balances
  // page, round 1 StartJaarCB2 and so on, which keeps the object names unique. The panels are
  // numbered from one instead: Instellingen_Panel1 and Instellingen_Panel2.
  for (int t = 0; t < 2; ++t) {
    TRibPage* page = Pages[static_cast<std::size_t>(t + 1)];
    const QString suffix = t == 0 ? "" : "2";
    const std::string what = std::string(" voor het ") + overzicht[t] + " selecteren";
    // The joined text is a temporary that lives until the end of this statement; that is enough,
    // because box turns it into a QString before it returns.
    QComboBox* sj = box("StartJaarCB" + suffix, "Startjaar", ("Startjaar" + what).c_str());
    QComboBox* sm = box("StartMaandCB" + suffix, "Startmaand", ("Startmaand" + what).c_str());
    QComboBox* ej = box("EindJaarCB" + suffix, "Eindjaar", ("Eindjaar" + what).c_str());
    QComboBox* em = box("EindMaandCB" + suffix, "Eindmaand", ("Eindmaand" + what).c_str());
    (t == 0 ? StartJaarCB : StartJaarCB2) = sj;
    (t == 0 ? StartMaandCB : StartMaandCB2) = sm;
    (t == 0 ? EindJaarCB : EindJaarCB2) = ej;
    (t == 0 ? EindMaandCB : EindMaandCB2) = em;
    TRibPanel* panel = page->AddPanel(QString("Instellingen_Panel%1").arg(t + 1), "Instellingen");
    panel->SetCollapsedImageNumber(joiBoekjaar);
    // One row a date: its year and its month.
    filler_.AddControl(panel, NewLabelledBoxRow(panel, "StartRow" + suffix, "Startjaar", 54, {sj, sm}, {64, 96}), 226);
    filler_.AddControl(panel, NewLabelledBoxRow(panel, "EindRow" + suffix, "Eindjaar", 54, {ej, em}, {64, 96}), 226);
    filler_.EndColumn(panel);
    // The same three actions serve both pages, so checking the book-year mode on one page shows on
    // the other too.
    AddButtons(panel, {{SelectBoekJaar, 'L'}, {JO_PrevYear, 'M'}, {JO_NextYear, 'M'}});
    filler_.EndColumn(panel);
    // Also one action with a check box on each page; the suffix tells the two apart by name.
    filler_.AddControl(panel, NewActionCheckBox(JaarOZ_Netto, panel, "JaarOZ_NettoCB" + suffix), 200);
    QAction* second = t == 0 ? JaarOZ_OSBinnenGroep : Verd_UseGroups;
    // This option differs per page, so its action's name is already unique and needs no suffix:
    // JaarOZ_OSBinnenGroepCB on the balances, Verd_UseGroupsCB on the distribution.
    filler_.AddControl(panel, NewActionCheckBox(second, panel, second->objectName() + "CB"), 200);
    AddButtons(page->AddPanel(QString("Grafieken_Panel%1").arg(t + 1), "Grafieken"),
               {{t == 0 ? JaarOZ_MaandsaldosGrafiek : Verdeling_Verdeling_graph, 'M'},
                {t == 0 ? JaarOZ_jaarsaldosGrafiek : Verdeling_PerMaand_Grafiek, 'M'}},
               t == 0 ? joiChart : joiPie);
  }

  // "Tools".
  AddButtons(Pages[joTools]->AddPanel("Tools_Panel", "Tools"),
             {{Tools_Decimalen, 'L'}, {Tools_Overschrijvingen, 'L'}, {Tools_Print, 'L'}}, joiList);

  // Page changes during construction are ignored, as they would otherwise reach
  // RibPageControl1Change before the window is ready.
  RibPageControl1->OnChange = [this](int page) {
    if (Ready) RibPageControl1Change(page);
  };
  // Comes last, when all pages and panels have been added.
  FinishRibbon();
}

}  // namespace kv
