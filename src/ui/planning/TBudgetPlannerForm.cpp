/*
 * Builds the budget planner window and keeps its tabs on one book year. The constructor makes the
 * widgets and the ribbon; FormShow then restores the kept layout with loading_ set, so that
 * nothing is filled halfway, and ends with TabChanged. After that the ribbon's actions change
 * checks, chosen_ or year_, and FillPlanner turns these into options_ and fills the five panels,
 * the summary and the details, in that order. The moves of sources belong to Division, the charts
 * to Charts. On closing, done offers to store a changed division and StoreState writes the layout
 * once.
 */
#include "ui/planning/TBudgetPlannerForm.h"

#include <QAction>
#include <QCheckBox>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "engine/components/grid/KVGridPrint.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/planning/KVBudgetPlannerOutput.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TElideLabel.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/planning/TBudgetGroupTab.h"
#include "ui/planning/TBudgetPlannerCharts.h"
#include "ui/planning/TBudgetPlannerDivision.h"
#include "ui/planning/TBudgetStatusTab.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

namespace {

constexpr QRgb kBudgetPlannerView = 0x2E8B57, kBudgetPlannerYear = 0x2F6DB5, kBudgetPlannerMisc = 0x4F6272,
               kBudgetPlannerPanel = 0x8A5A00;

enum TBudgetPlannerImage : int {
  bpiView, bpiSummary, bpiLayout, bpiPanel, bpiStore, bpiPrev, bpiNext, bpiEdit, bpiList, bpiChart, bpiDetails,
  bpiDecimals, bpiPrint, bpiCount
};

constexpr TRibbonGlyph kBudgetPlannerGlyphs[] = {
    {"\xE2\x96\xA6", kBudgetPlannerView},   // bpiView
    {"\xE2\x88\x91", kBudgetPlannerView},   // bpiSummary
    {"\xE2\x96\xA5", kBudgetPlannerPanel},  // bpiLayout
    {"\xE2\x96\xA3", kBudgetPlannerPanel},  // bpiPanel
    {"\xE2\x9C\x93", kBudgetPlannerPanel},  // bpiStore
    {"\xE2\x97\x80", kBudgetPlannerYear},   // bpiPrev
    {"\xE2\x96\xB6", kBudgetPlannerYear},   // bpiNext
    {"\xE2\x9C\x8E", kBudgetPlannerMisc},   // bpiEdit
    {"\xE2\x98\xB0", kBudgetPlannerMisc},   // bpiList
    {"\xE2\x86\x97", kBudgetPlannerMisc},   // bpiChart
    {"i", kBudgetPlannerMisc},              // bpiDetails
    {",0", kBudgetPlannerMisc},             // bpiDecimals
    {"P", kBudgetPlannerMisc},              // bpiPrint
};
// Only the number of pictures is checked here. Their order must follow TBudgetPlannerImage by
// hand, or a button shows the picture of another.
static_assert(sizeof(kBudgetPlannerGlyphs) / sizeof(kBudgetPlannerGlyphs[0]) == bpiCount, "one picture per index");

// This table and the three below share one order, and panel n takes entry n - 1: fixed income,
// fixed expenses, variable income, variable expenses, variable sources. Odd numbers are thus on
// the income side of the window and even ones on the expense side.
constexpr const char* kBudgetPlannerGridNames[kPlannerPanels] = {"FixInGrid", "FixUitGrid", "VarInGrid", "VarUitGrid",
                                                                 "VarGrid"};
constexpr const char* kBudgetPlannerPanelNames[kPlannerPanels] = {"FixInPanel", "FixUitPanel", "VarInPanel",
                                                                  "VarUitPanel", "VarPanel"};
constexpr const char* kBudgetPlannerPanelActions[kPlannerPanels] = {
    "Pln_Vaste_Inkomsten", "Pln_Vaste_Uitgaven", "Pln_Variabele_Inkomsten", "Pln_Variabele_Uitgaven",
    "Pln_Variabele_Bronnen"};
constexpr const char* kBudgetPlannerPanelCaptions[kPlannerPanels] = {
    "Vaste Inkomsten", "Vaste Uitgaven", "Variabele Inkomsten", "Variabele Uitgaven", "Variabele Bronnen"};

TKVGrid* BudgetPlannerGrid(const TFormatSettings& fs, QWidget* parent, const char* name, bool sortable) {
  auto* g = new TKVGrid(fs, {}, parent);
  g->setObjectName(name);
  g->Model().SortingAllowed = sortable;
  g->Model().FiltersAllowed = sortable;
  return g;
}

}  // namespace

TBudgetPlannerForm::TBudgetPlannerForm(QWidget* owner, Book& book, Session& session, TBudgetPlannerCalls* calls,
                                       int startPage)
    : TRibbonForm(owner, kBudgetPlannerTag), book_(book), session_(session), calls_(calls),
      startPage_(startPage), year_(session.CurBoekjaar),
      refill_(this, book,
              {.Kinds = KindBits({TRecordKind::Budgets, TRecordKind::Sources, TRecordKind::Groups, TRecordKind::Funds}),
               .Sources = true},
              [this](const TBookChanges&) { RefillAfterChange(); }) {
  setObjectName("BudgetPlannerForm");
  setWindowTitle("Budgetplanner");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setMinimumSize(700, 300);
  setProperty("HelpContext", 7600);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();
  BuildBody();
  // Both tabs must exist before Charts, which takes references to them, and before BuildRibbon:
  // from the moment the ribbon's page control is there, eventFilter uses Status and Groups without
  // testing them.
  Status = new TBudgetStatusTab(book_, session_, ClientArea(), this, TabLinks(bptStatus));
  ClientLayout()->addWidget(Status->StatusPanel, 1);
  Groups = new TBudgetGroupTab(book_, session_, ClientArea(), this, TabLinks(bptGroep));
  ClientLayout()->addWidget(Groups->GroupBudgetPanel, 1);
  Charts = new TBudgetPlannerCharts(book_, session_, *Status, *Groups, this,
                                    {.Year = [this]() { return year_; },
                                     .PlannerSource = [this]() { return SelectedPlannerSource(); },
                                     .PlannerLine =
                                         [this](int bron) {
                                           // The chart is drawn from the details grid, so that
                                           // grid is filled first, whether or not its panel is
                                           // visible. The remark is not needed for it and is
                                           // dropped.
                                           std::string remark;
                                           FillPlannerDetails(book_, session_, options_, chosen_, bron,
                                                              DetGrid->Model(), remark);
                                           return PlannerLineChart(session_, options_, DetGrid->Model());
                                         },
                                     .WarnNoSource = [this]() { WarnNoSourceSelected(); }});
  // Before its own work every command folds a ribbon that is to stay minimised back.
  FoldsRibbonBack = true;
  BuildRibbon();
  resize(1280, 640);
}

// For a window that goes away without passing through done; after done this call finds stored_ set
// and does nothing.
TBudgetPlannerForm::~TBudgetPlannerForm() { StoreState(); }

// ---- The body -------------------------------------------------------------------------------------

void TBudgetPlannerForm::BuildBody() {
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  Splitter5 = WithName(new QSplitter(Qt::Horizontal, ClientArea()), "Splitter5");
  Splitter5->setChildrenCollapsible(false);

  // Division gets the array by reference while it is still empty; the loop below fills it. Its
  // call-back runs FillPlanner, which leaves the division as the move made it.
  Division = new TBudgetPlannerDivision(book_, Splitter5, grids_,
                                        {.ChosenPanel = [this]() { return chosen_; },
                                         .Moved = [this]() { FillPlanner(); }});

  Splitter1 = WithName(new QSplitter(Qt::Vertical, Splitter5), "Splitter1");
  auto* gridsPanel = Named<QWidget>(Splitter1, "GridsPanel");
  auto* gridsRow = new QHBoxLayout(gridsPanel);
  gridsRow->setContentsMargins(0, 0, 0, 0);
  GridSplitter = WithName(new QSplitter(Qt::Horizontal, gridsPanel), "GridSplitter");
  InkSplitter = WithName(new QSplitter(Qt::Vertical, GridSplitter), "InkPanel");
  InkPanel = InkSplitter;
  UitSplitter = WithName(new QSplitter(Qt::Vertical, GridSplitter), "UitPanel");
  UitPanel = UitSplitter;
  for (int n = 1; n <= kPlannerPanels; ++n) {
    // The parent chosen here only puts the panel on the right side; the order from the top is
    // settled by the addWidget calls after the loop.
    QSplitter* side = PlannerExpensePanel(n) ? UitSplitter : InkSplitter;
    auto* panel = new QWidget(side);
    panel->setObjectName(kBudgetPlannerPanelNames[n - 1]);
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(2, 2, 2, 2);
    TKVGrid* g = BudgetPlannerGrid(fs, panel, kBudgetPlannerGridNames[n - 1], true);
    g->setProperty("Tag", 1100 + n);
    l->addWidget(g);
    grids_[static_cast<std::size_t>(n - 1)] = g;
    panels5_[static_cast<std::size_t>(n - 1)] = panel;
    g->viewport()->setAcceptDrops(true);
    g->OnExportNumber = [](double value) { SendToCalculator(value); };
    // The panel is chosen first, because ShowDetails finds its source through chosen_.
    connect(g, &TKVGrid::CellClicked, this, [this, n](int, int) {
      ChoosePanel(n);
      ShowDetails();
    });
    connect(g, &TKVGrid::DoubleClicked, this, [this, n]() {
      // The presses of the double click may have armed a drag, which must not start when the mouse
      // moves while the dialog opens.
      Division->CancelDrag();
      ChoosePanel(n);
      EditSelectedBudget();
    });
  }
  // The income side from the top: fixed, variable, the variable sources; the expense side:
  // fixed, variable.
  InkSplitter->addWidget(PanelWidget(1));
  InkSplitter->addWidget(PanelWidget(3));
  InkSplitter->addWidget(PanelWidget(5));
  UitSplitter->addWidget(PanelWidget(2));
  UitSplitter->addWidget(PanelWidget(4));
  for (QSplitter* s : {InkSplitter, UitSplitter})
    connect(s, &QSplitter::splitterMoved, this, [this](int, int) { RememberPanelSizes(); });
  connect(GridSplitter, &QSplitter::splitterMoved, this, [this](int, int) { RememberPanelSizes(); });
  gridsRow->addWidget(GridSplitter, 1);

  SamenvattingPanel = Named<QWidget>(gridsPanel, "SamenvattingPanel");
  auto* sum = new QVBoxLayout(SamenvattingPanel);
  sum->setContentsMargins(2, 2, 2, 2);
  sum->addWidget(new QLabel("Totaal inkomsten-uitgaven", SamenvattingPanel));
  SInUitGrid = BudgetPlannerGrid(fs, SamenvattingPanel, "SInUitGrid", false);
  sum->addWidget(SInUitGrid);
  sum->addWidget(new QLabel("Totaal budgetten", SamenvattingPanel));
  SBudgGrid = BudgetPlannerGrid(fs, SamenvattingPanel, "SBudgGrid", false);
  sum->addWidget(SBudgGrid);
  sum->addStretch();
  gridsRow->addWidget(SamenvattingPanel, 1);
  SamenvattingPanel->hide();
  for (TKVGrid* g : {SInUitGrid, SBudgGrid}) g->OnExportNumber = [](double value) { SendToCalculator(value); };

  DetailsPanel = Named<QWidget>(Splitter1, "DetailsPanel");
  auto* det = new QVBoxLayout(DetailsPanel);
  det->setContentsMargins(2, 2, 2, 2);
  DetGrid = BudgetPlannerGrid(fs, DetailsPanel, "DetGrid", false);
  det->addWidget(DetGrid, 1);
  // The source's budget remark, as long as the book keeps it: as much as fits.
  RemarkPanel = Named<TElideLabel>(DetailsPanel, "RemarkPanel", QString());
  RemarkPanel->setAutoFillBackground(true);
  RemarkPanel->hide();
  det->addWidget(RemarkPanel);
  Splitter1->addWidget(gridsPanel);
  Splitter1->addWidget(DetailsPanel);
  Splitter1->setStretchFactor(0, 1);
  DetailsPanel->hide();

  // Adding a widget that is already in a QSplitter moves it to the end, so these two calls fix the
  // order: the list first, the panels second. Division relies on it, as it reads and sets the
  // list's width as the first size.
  Splitter5->addWidget(Division->BronPanel);
  Splitter5->addWidget(Splitter1);
  Splitter5->setStretchFactor(1, 1);
  ClientLayout()->addWidget(Splitter5, 1);
}

// ---- The ribbon -----------------------------------------------------------------------------------

void TBudgetPlannerForm::BuildRibbon() {
  // Makes the handler of a view or an option. It puts the given choice in chosen_, 0 for no panel
  // or kPlannerSummary, before ArrangePanels, which passes chosen_ to the engine and takes back
  // the panel that results. FillPlanner comes last and reads the view and the options from the
  // checks.
  const auto view = [this](int chosen) {
    return [this, chosen]() {
      chosen_ = chosen;
      ArrangePanels();
      FillPlanner();
    };
  };
  // Serves both the layout of two or three panels and that of five; ArrangePanels tells them apart
  // by which action is checked. The group must stop being exclusive before the loop, or checking
  // one panel would uncheck the one before it.
  const auto allPanels = [this]() {
    panelGroup_->setExclusive(false);
    for (QAction* p : PanelActions) p->setChecked(true);
    ArrangePanels();
    FillPlanner();
  };
  MakeActions({
      {.action = &Pln_Budgetten, .name = "Pln_Budgetten", .caption = "Budgetten", .tip = "De budgetten per maand tonen",
       .image = bpiView, .run = view(0), .group = 1, .checked = true},
      {.action = &Pln_verschil, .name = "Pln_verschil", .caption = "Verschil",
       .tip = "Het verschil tussen de saldo's en de budgetten tonen", .image = bpiView, .run = view(0), .group = 1},
      {.action = &Pln_InkUit, .name = "Pln_InkUit", .caption = "Inkomsten en uitgaven",
       .tip = "De inkomsten en uitgaven per maand tonen", .image = bpiView, .run = view(0), .group = 1},
      {.action = &Pln_Samenvatting, .name = "Pln_Samenvatting", .caption = "Samenvatting",
       .tip = "De samenvatting van alle brontypes tonen", .image = bpiSummary, .run = view(kPlannerSummary),
       .group = 1},
      {&Pln_Cumulatief, "Pln_Cumulatief", "Cumulatief", "De maanden cumulatief tonen", -1, view(0), true},
      {&Pln_InclHM, "Pln_InclHM", "Gemiddelde incl. huidige maand",
       "De huidige maand telt mee in het gemiddelde en het jaartotaal", -1, view(0), true},
      {&Pln_JBudget, "Pln_JBudget", "Jaarbudget x Maand/12",
       "Deze optie bepaald of het jaarbudget gecorrigeerd wordt voor het deel van het jaar dat nog "
       "moet komen.\nLet op: Deze optie is alleen zichtbaar in het huidige boekjaar.",
       -1, view(0), true},
      {.action = &pln_1Paneel, .name = "pln_1Paneel", .caption = "1 brontype", .tip = "Een brontype tegelijk tonen",
       .image = bpiLayout,
       .run =
           [this]() {
             panelGroup_->setExclusive(true);
             // Coming from a view action chosen_ can be 0 or the summary, which is no panel to
             // show alone, so panel 1 takes its place.
             if (chosen_ < 1 || chosen_ > kPlannerPanels) chosen_ = 1;
             for (int n = 1; n <= kPlannerPanels; ++n)
               PanelActions[static_cast<std::size_t>(n - 1)]->setChecked(n == chosen_);
             ArrangePanels();
             FillPlanner();
           },
       .group = 2},
      {.action = &pln_2Panelen, .name = "pln_2Panelen", .caption = "2-3 brontypes",
       .tip = "De inkomsten of de uitgaven tonen", .image = bpiLayout, .run = allPanels, .group = 2},
      {.action = &pln_5Panelen, .name = "pln_5Panelen", .caption = "5 brontypes", .tip = "Alle vijf brontypes tonen",
       .image = bpiLayout, .run = allPanels, .group = 2, .checked = true},
  });
  // The panels shown, one at a time with "1 brontype".
  panelGroup_ = new QActionGroup(this);
  panelGroup_->setExclusive(false);
  for (int n = 1; n <= kPlannerPanels; ++n) {
    // The reference is to the member array's own element, not to a local variable. The handler
    // below captures it and may therefore still use it long after this loop has ended.
    QAction*& a = PanelActions[static_cast<std::size_t>(n - 1)];
    MakeAction({.action = &a, .name = kBudgetPlannerPanelActions[n - 1],
                .caption = QString::fromUtf8(kBudgetPlannerPanelCaptions[n - 1]),
                .tip = "Dit brontype tonen of verbergen", .image = bpiPanel,
                .run =
                    [this, &a, n]() {
                      // Checking a panel also chooses it. Unchecking leaves chosen_ as it was, and
                      // ArrangePanels settles which panel is chosen after that.
                      if (a->isChecked()) chosen_ = n;
                      ArrangePanels();
                      FillPlanner();
                    },
                .checkable = true, .checked = true, .tag = 100 + n});
    panelGroup_->addAction(a);
  }
  MakeActions({
      {&Pln_StoreAsBronTypes, "Pln_StoreAsBronTypes", "Indeling opslaan als brontypes",
       "Huidige verdeling van bronnen over de vaste/variabele inkomsten/uitgavenn tabellen omzetten in brontypes.\nLet "
       "op dit is geldig voor alle boekjaren",
       bpiStore,
       [this]() {
         if (AskConfirmation("Wilt u de huidige indeling van Bronnen opslaan in de vrom van Brontypes?")) StoreDivision();
       }},
      {&pln_prevYear, "pln_prevYear", "Vorig jaar", "Het vorige boekjaar", bpiPrev,
       [this]() {
         // At the first book year the command does nothing, as its counterpart does at the last,
         // so year_ stays within the years the boxes list.
         if (year_ > book_.FirstBoekjaar) SetPlannerYear(year_ - 1);
       },
       false, "Ctrl+H"},
      {&pln_nextyear, "pln_nextyear", "Volgend jaar", "Het volgende boekjaar", bpiNext,
       [this]() {
         if (year_ < book_.LastBoekjaar) SetPlannerYear(year_ + 1);
       },
       false, "Ctrl+J"},
      {&Bdg_wijzigen, "Bdg_wijzigen", "Wijzigen", "Het budget van de geselecteerde bron wijzigen", bpiEdit,
       [this]() { EditBudgetOfTab(); }, false, "Ctrl+W"},
      {&Pln_Details, "Pln_Details", "Details", "De details van de geselecteerde bron tonen", bpiDetails,
       [this]() {
         DetailsPanel->setVisible(Pln_Details->isChecked());
         ShowDetails();
       },
       true, "Ctrl+I"},
      {&Bdg_Overschrijvingen, "Bdg_Overschrijvingen", "Overschrijvingen", "De overschrijvingen van de geselecteerde bron",
       bpiList, [this]() { ShowTransactionList(); }, false, "Ctrl+O"},
      {&Pln_Grafiek, "Pln_Grafiek", "Grafiek", "Het saldo verloop versus het budget in een grafiek", bpiChart,
       [this]() { ShowChart(); }, false, "Ctrl+G"},
      {&pln_decimalen, "pln_decimalen", "Decimalen", "Bedragen met of zonder decimalen tonen", bpiDecimals,
       [this]() { ApplyDecimals(); }, true, "Ctrl+D"},
      {&PrintTabel, "PrintTabel", "Tabel", "De tabel printen", bpiPrint, [this]() { PrintTab(); }, false, "Ctrl+P"},
  });

  Pln_YearCB = new QComboBox(this);

  Pln_YearCB->setObjectName("Pln_YearCB");
  Pln_YearCB->setMaxVisibleItems(20);
  Pln_YearCB->setToolTip("Selecteer boekjaar\nSelecteer een boekjaar");
  // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
  // SetPlannerYear can set the boxes without being called again. Item 0 is the first book year:
  // with 2015 as the first, item 5 is 2020.
  connect(Pln_YearCB, qOverload<int>(&QComboBox::activated), this,
          [this](int item) { SetPlannerYear(book_.FirstBoekjaar + item); });
  BuildTabActions();

  NewRibbon(kBudgetPlannerTag, session_.Regional, kBudgetPlannerGlyphs, 0.5);
  TRibPage* page = RibPageControl1->AddPage("PlannerTab", "Planner");
  TRibPanel* planner = page->AddPanel("Planner_Panel", "Planner");
  AddButtons(planner, {{Pln_Budgetten, 'M'}, {Pln_verschil, 'M'}, {Pln_InkUit, 'M'}, {Pln_Samenvatting, 'L'}}, bpiView);
  filler_.AddControl(planner, NewActionCheckBox(Pln_Cumulatief, planner, "Pln_CumulatiefCB"), 200);
  filler_.AddControl(planner, NewActionCheckBox(Pln_InclHM, planner, "Pln_InclHMCB"), 200);
  filler_.AddControl(planner, NewActionCheckBox(Pln_JBudget, planner, "Pln_JBudgetCB"), 200);
  TRibPanel* types = page->AddPanel("BronType_Panel", "BronType");
  AddButtons(types, {{pln_1Paneel, 'M'}, {pln_2Panelen, 'M'}, {pln_5Panelen, 'M'}}, bpiLayout);
  for (QAction* a : PanelActions)
    filler_.AddControl(types, NewActionCheckBox(a, types, QString(a->objectName()) + "CB"), 140);
  filler_.AddButton(types, Pln_StoreAsBronTypes, 'L');
  TRibPanel* jaar = page->AddPanel("Boekjaar_Panel", "Boekjaar");
  AddButtons(jaar, {{pln_prevYear, 'M'}, {pln_nextyear, 'M'}}, bpiNext);
  filler_.AddControl(jaar, Pln_YearCB, 90);
  AddButtons(page->AddPanel("Budget_Panel", "Budget"),
             {{Bdg_wijzigen, 'L'}, {Bdg_Overschrijvingen, 'L'}, {Pln_Grafiek, 'L'}, {Pln_Details, 'L'}}, bpiEdit);
  AddButtons(page->AddPanel("Opties_Panel", "Opties"), {{pln_decimalen, 'L'}, {PrintTabel, 'L'}}, bpiDecimals);
  BuildStatusPage();
  BuildGroupPage();
  RibPageControl1->OnChange = [this](int tab) { TabChanged(tab); };
  FinishRibbon();
  // Without calls_ these commands are off. The methods behind them test calls_ once more, since a
  // double click or Enter reaches the budget dialog without passing the action.
  Bdg_wijzigen->setEnabled(calls_ && calls_->OffersBudget());
  Bdg_Overschrijvingen->setEnabled(calls_ && calls_->OffersOverLijst());
  Pln_Grafiek->setEnabled(calls_ && !FormHost().ChartLayoutFolder().empty());
}

// ---- Showing and keeping the layout ----------------------------------------------------------

void TBudgetPlannerForm::FormShow() {
  TRibbonForm::FormShow();
  try {
    CloseOnEscape = book_.Opties.EscCloseOverzicht;
    // While this is set, FillPlanner and RefreshPlannerYear return at once and ApplyDecimals only
    // sets the number formats, so nothing that the restored settings set off fills a window that
    // is half restored.
    loading_ = true;
    ReadBudgetPlannerFormData(FormDataBuf, kept_);
    // The year is settled before the state is applied and the boxes are filled, because the boxes
    // take their line from year_.
    year_ = BudgetPlannerStartYear(book_, session_, kept_);
    ApplyState(kept_);
    // The print dialog of this window offers the font scale only.
    ShowFontScalePrintOption(book_, kBudgetPlannerTag);
    Division->DivisionStored();
    for (TKVGrid* g : grids_) ApplyGridSettings(*g, book_.Opties, session_.ValutaMode);
    for (TKVGrid* g : {SInUitGrid, SBudgGrid, DetGrid, Status->IBGrid, Status->UBGrid, Groups->GBGrid})
      ApplyGridSettings(*g, book_.Opties, session_.ValutaMode);
    DetailsPanel->setVisible(Pln_Details->isChecked());
    for (QComboBox* box : {Pln_YearCB, Status->St_YearCB, Groups->GB_YearCB}) {
      box->clear();
      for (int y = book_.FirstBoekjaar; y <= book_.LastBoekjaar; ++y) box->addItem(QString::number(y));
      // The index is the distance from the first book year: with 2015 to 2024 and year 2020 it is
      // 5. The clamp puts a year outside the book on the nearest end.
      box->setCurrentIndex(std::clamp(year_ - static_cast<int>(book_.FirstBoekjaar), 0, box->count() - 1));
    }
    // Months count from 1 and the box's lines from 0.
    Status->St_MaandCB->setCurrentIndex(Status->StatusMonth() - 1);
    // The remark line in the grids' first background and the variable income grid's text colour.
    const auto colour = [](int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
    QPalette pal = RemarkPanel->palette();
    // The book's colours have red in the lowest byte, so 0x0080FF becomes red 255, green 128, blue
    // 0. Handing the number to QColor as it is would swap red and blue.
    pal.setColor(QPalette::Window, colour(book_.Opties.GridBgColor1));
    pal.setColor(QPalette::WindowText, colour(PanelGrid(3)->Model().Font.Color));
    RemarkPanel->setPalette(pal);
    // The palette is used again for the remark lines of the other two tabs: the background stays
    // and only the text colour changes.
    pal.setColor(QPalette::WindowText, colour(Status->IBGrid->Model().Font.Color));
    Status->StatusRemPanel->setPalette(pal);
    Groups->GroupRemPanel->setPalette(pal);
    // The summary view goes before the panel kept in the state, which would otherwise be arranged
    // as the chosen one.
    if (Pln_Samenvatting->isChecked()) chosen_ = kPlannerSummary;
    // The tab asked for, else the one open when the window closed last.
    const int kept = book_.Opties.BudgetTabSel;
    // A start page of 0 or more wins. With -1 the kept tab counts: 1 opens the status tab, and 3
    // or higher opens the group tab.
    const int tab = startPage_ >= 0 ? startPage_ : kept < 3 ? kept : static_cast<int>(bptGroep);
    RibPageControl1->SetActivePageIndex(std::clamp(tab, 0, 2));
    ApplyProgramRibbonColors(*RibPageControl1, book_.Opties);
    ApplyDecimals();
    RibPageControl1->UpdateFonts();
    RibPageControl1->ScalePanels(RibPageControl1->ActivePageIndex());
    // Cleared before TabChanged, as the fills return at once while it is set. The catch clears it
    // as well, or the window would stay empty after an error for as long as it is open.
    loading_ = false;
    TabChanged(RibPageControl1->ActivePageIndex());
  } catch (const std::exception& e) {
    loading_ = false;
    ReportError(ekProcedure, "KV_BudgetPlanner", "FormShow", e.what());
  }
}

void TBudgetPlannerForm::ApplyState(const TBudgetPlannerState& s) {
  Pln_InclHM->setChecked(s.InclHM);
  for (int n = 0; n < kPlannerPanels; ++n) {
    TKVGridModel& m = grids_[static_cast<std::size_t>(n)]->Model();
    m.SetSortColumn(s.SortColumn[static_cast<std::size_t>(n)]);
    m.SetSortMode(s.SortMode[static_cast<std::size_t>(n)]);
  }
  // The width goes in before RestoreWidth uses it, and well before the collapse button is set
  // below, whose handler folds the list and later returns it to this width.
  Division->BronPanelWidth = s.BronPanelWidth;
  Division->RestoreWidth(width());
  pln_decimalen->setChecked(s.Decimalen);
  Pln_JBudget->setChecked(s.JBudget);
  // Kept as stored at this point; FormShow replaces it when the summary is the view, and the next
  // ArrangePanels passes it through the engine's rules.
  chosen_ = s.ChosenPanel;
  switch (s.View) {
    case pvInkUit: Pln_InkUit->setChecked(true); break;
    case pvVerschil: Pln_verschil->setChecked(true); break;
    case pvSamenvatting: Pln_Samenvatting->setChecked(true); break;
    default: Pln_Budgetten->setChecked(true); break;
  }
  Pln_Cumulatief->setChecked(s.Cumulatief);
  Pln_Details->setChecked(s.Details);
  (s.Layout == plOnePanel ? pln_1Paneel : s.Layout == plTwoPanels ? pln_2Panelen : pln_5Panelen)->setChecked(true);
  // The group's mode follows the layout before the panels' checks are set: one panel at a time, or
  // any number of them together.
  panelGroup_->setExclusive(s.Layout == plOnePanel);
  for (int n = 0; n < kPlannerPanels; ++n) PanelActions[static_cast<std::size_t>(n)]->setChecked(s.PanelChecked[static_cast<std::size_t>(n)]);
  // Only a height from 41 to 199 is taken over; otherwise the splitter keeps its own division. In
  // a window 640 high, a kept 120 asks for 520 above and 120 for the details.
  if (s.DetailsHeight > 40 && s.DetailsHeight < 200)
    Splitter1->setSizes({std::max(100, height() - s.DetailsHeight), s.DetailsHeight});
  // Last for the list, because a change of this button runs the handler that folds it, and that
  // needs the sizes set above.
  Division->MNMPanelBut->setChecked(s.Collapsed);
  Status->ApplyState(s, width());
  Groups->ApplyState(s);
}

TBudgetPlannerState TBudgetPlannerForm::CurrentState() const {
  TBudgetPlannerState s = kept_;  // what the other tabs keep travels along
  s.InclHM = Pln_InclHM->isChecked();
  for (int n = 0; n < kPlannerPanels; ++n) {
    const TKVGridModel& m = grids_[static_cast<std::size_t>(n)]->Model();
    s.SortColumn[static_cast<std::size_t>(n)] = m.SortColumn();
    s.SortMode[static_cast<std::size_t>(n)] = m.SortMode();
  }
  s.BronPanelWidth = Division->BronPanelWidth;
  s.Decimalen = pln_decimalen->isChecked();
  s.JBudget = Pln_JBudget->isChecked();
  s.ChosenPanel = chosen_;
  s.Collapsed = Division->MNMPanelBut->isChecked();
  s.View = View();
  s.Cumulatief = Pln_Cumulatief->isChecked();
  s.Details = Pln_Details->isChecked();
  for (int n = 0; n < kPlannerPanels; ++n) s.PanelChecked[static_cast<std::size_t>(n)] = PanelActions[static_cast<std::size_t>(n)]->isChecked();
  s.Layout = pln_1Paneel->isChecked() ? plOnePanel : pln_2Panelen->isChecked() ? plTwoPanels : plFivePanels;
  // A hidden panel has no useful height, so then the height in kept_ remains.
  if (DetailsPanel->isVisible()) s.DetailsHeight = DetailsPanel->height();
  s.Year = year_;
  // The two tabs write their own settings over the copy after the planner's, each knowing which
  // fields are its own.
  Status->KeepState(s);
  Groups->KeepState(s);
  return s;
}

void TBudgetPlannerForm::StoreState() {
  // Only a window that was shown has a layout to keep.
  if (stored_ || !FiltersInstalled()) return;
  // Set before the work, so the call from the destructor after done writes nothing a second time.
  // The panel sizes are then taken into kept_ first, because CurrentState starts from a copy of
  // it.
  stored_ = true;
  RememberPanelSizes();
  WriteBudgetPlannerFormData(FormDataBuf, CurrentState());
  StoreRibbon();
  book_.Opties.BudgetTabSel = static_cast<uint8_t>(std::clamp(ActiveTab(), 0, 2));
}

void TBudgetPlannerForm::done(int result) {
  // The question comes before the window closes, while the division still exists; after a no the
  // moves disappear with the window. StoreDivision clears the mark, so a stored division is not
  // asked about.
  if (Division->LayoutChanged() &&
      AskConfirmation("U heeft de indeling van de bronnen veranderd! Wilt u deze veranderingen opslaan als brontypes?"))
    StoreDivision();
  StoreState();
  TRibbonForm::done(result);
}

// ---- The year, the view and the panels ---------------------------------------------------------

TPlannerView TBudgetPlannerForm::View() const {
  if (Pln_InkUit->isChecked()) return pvInkUit;
  if (Pln_verschil->isChecked()) return pvVerschil;
  if (Pln_Samenvatting->isChecked()) return pvSamenvatting;
  return pvBudgetten;
}

// The callers keep the year within the book; the clamp only guards the index of the boxes. All
// three boxes are set, as the tabs share the year, and the refill comes last so that it reads the
// new year_.
void TBudgetPlannerForm::SetPlannerYear(int year) {
  year_ = year;
  for (QComboBox* box : {Pln_YearCB, Status->St_YearCB, Groups->GB_YearCB})
    box->setCurrentIndex(std::clamp(year_ - static_cast<int>(book_.FirstBoekjaar), 0, box->count() - 1));
  RefillActiveTab();
}

void TBudgetPlannerForm::UpdateCaption() {
  switch (ActiveTab()) {
    case bptPlanner: setWindowTitle("Budgetplanner " + QString::number(year_)); break;
    case bptStatus: setWindowTitle(QStr(Status->StatusTexts().Caption)); break;
    case bptGroep: setWindowTitle("Groepbudgetten " + QString::number(year_)); break;
    default: break;
  }
}

void TBudgetPlannerForm::RefreshPlannerYear() {
  if (loading_) return;
  // The division of the year must be read first, because FillPlanner takes each panel's sources
  // from it. FillPlanner by itself does not read it again, which is how moves that are not yet
  // stored stay visible.
  Division->FillBronList(year_);
  FillPlanner();
  UpdateCaption();
}

void TBudgetPlannerForm::FillPlanner() {
  if (loading_) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The options are built anew for the year at each fill, after which the checks that
  // PlannerOptionsFor does not receive are added. The engine also decides whether the two options
  // about the current month can be used, and both actions follow that one answer.
  options_ = PlannerOptionsFor(session_, year_, Pln_InclHM->isChecked(), Pln_JBudget->isChecked());
  options_.Cumulatief = Pln_Cumulatief->isChecked();
  options_.View = View();
  options_.Decimals = pln_decimalen->isChecked() ? 2 : 0;
  Pln_InclHM->setEnabled(options_.InclHMEnabled);
  Pln_JBudget->setEnabled(options_.InclHMEnabled);
  Pln_JBudget->setText(QStr(PlannerJBudgetCaption(options_)));
  for (int n = 1; n <= kPlannerPanels; ++n) {
    TKVGrid* g = PanelGrid(n);
    // The current row is noted before the fill, which may change the number of rows, and put back
    // within the new range: row 8 in a grid that now has 6 rows becomes row 5, as row 0 holds the
    // headings.
    const int row = g->Model().Row;
    totals_[static_cast<std::size_t>(n - 1)] =
        FillPlannerPanelGrid(book_, session_, options_, n, Division->Panels().Panel(n), g->Model());
    g->Model().SetCurrentCell(std::max(g->Model().Col, 1), std::clamp(row, 1, g->Model().GetRows() - 1));
  }
  // The summary is made from the totals that the loop collected, so it can only follow after all
  // five panels.
  FillPlannerSummary(book_, session_, options_, totals_, SInUitGrid->Model(), SBudgGrid->Model());
  for (TKVGrid* g : {SInUitGrid, SBudgGrid}) g->AutoSizeGrid(false);
  // Both summary grids take the wider of their two widths per column.
  std::vector<int>& a = SInUitGrid->Model().ColWidths;
  std::vector<int>& b = SBudgGrid->Model().ColWidths;
  for (std::size_t c = 0; c < a.size() && c < b.size(); ++c) a[c] = b[c] = std::max(a[c], b[c]);
  for (TKVGrid* g : {SInUitGrid, SBudgGrid}) {
    g->setMinimumHeight(g->TotalRowHeight() + 40);
    g->Invalidate();
  }
  // The columns come before the details, because ShowDetails copies the widths of the first
  // panel's grid.
  AlignPanelColumns();
  ShowDetails();
  QApplication::restoreOverrideCursor();
}

void TBudgetPlannerForm::AlignPanelColumns() {
  // Each grid first takes the widths its own figures need; then every column gets the widest of
  // the five. Widths of 60, 72, 55, 60 and 48 all become 72, so the months stand under each other.
  // The panel grids must already have kPlannerGridColumns columns, as their widths are read
  // without a test; for the details grid the number is tested.
  for (TKVGrid* g : grids_) g->AutoSizeGrid(false);
  for (int c = 0; c < kPlannerGridColumns; ++c) {
    int w = 0;
    for (TKVGrid* g : grids_) w = std::max(w, g->Model().ColWidths[static_cast<std::size_t>(c)]);
    for (TKVGrid* g : grids_) g->Model().ColWidths[static_cast<std::size_t>(c)] = w;
    if (static_cast<std::size_t>(c) < DetGrid->Model().ColWidths.size())
      DetGrid->Model().ColWidths[static_cast<std::size_t>(c)] = w;
  }
  for (TKVGrid* g : grids_) g->Invalidate();
  DetGrid->Invalidate();
}

void TBudgetPlannerForm::ApplyDecimals() {
  const uint8_t d = pln_decimalen->isChecked() ? 2 : 0;
  // Stored in the options too, so that details or a chart made before the next fill use the same
  // number of decimals.
  options_.Decimals = d;
  for (TKVGrid* g : grids_) g->Model().SetRealFixX(d);
  for (TKVGrid* g : {DetGrid, SBudgGrid, SInUitGrid}) g->Model().SetRealFixX(d);
  for (TKVGrid* g : {Status->IBGrid, Status->UBGrid, Groups->GBGrid}) g->Model().SetCurFixX(d);
  // The formats are set for the grids of all tabs, but column widths are worked out only for the
  // open tab, and not at all while the window is being restored.
  if (loading_) return;
  switch (ActiveTab()) {
    case bptPlanner:
      AlignPanelColumns();
      if (SamenvattingPanel->isVisible())
        for (TKVGrid* g : {SInUitGrid, SBudgGrid}) g->AutoSizeGrid(true);
      break;
    case bptStatus:
      for (TKVGrid* g : {Status->IBGrid, Status->UBGrid}) g->AutoSizeGrid(true);
      break;
    default: Groups->GBGrid->AutoSizeGrid(true); break;
  }
}

void TBudgetPlannerForm::ArrangePanels() {
  // The sizes must be noted before any panel is shown or hidden, because afterwards they no longer
  // are those the user set.
  RememberPanelSizes();
  std::array<bool, kPlannerPanels> checked{};
  for (int n = 0; n < kPlannerPanels; ++n) checked[static_cast<std::size_t>(n)] = PanelActions[static_cast<std::size_t>(n)]->isChecked();
  const uint8_t layout = pln_1Paneel->isChecked() ? plOnePanel : pln_2Panelen->isChecked() ? plTwoPanels : plFivePanels;
  const TPlannerArrangement a = ArrangePlannerPanels(layout, chosen_, checked);
  // The engine may refuse a combination and choose differently, so its answer is written back to
  // chosen_ and to the checks. FillPlanner and the commands go by these, not by what was clicked.
  chosen_ = a.ChosenPanel;
  for (int n = 0; n < kPlannerPanels; ++n) {
    PanelActions[static_cast<std::size_t>(n)]->setChecked(a.Checked[static_cast<std::size_t>(n)]);
    panels5_[static_cast<std::size_t>(n)]->setVisible(a.Visible[static_cast<std::size_t>(n)]);
  }
  const auto anyOf = [&](std::initializer_list<int> ns) {
    return std::any_of(ns.begin(), ns.end(), [&](int n) { return a.Visible[static_cast<std::size_t>(n - 1)]; });
  };
  // A side is shown only when the layout allows it and at least one of its panels is visible;
  // otherwise an empty splitter would take up room beside the other side.
  InkPanel->setVisible(a.IncomeSide && anyOf({1, 3, 5}));
  UitPanel->setVisible(a.ExpenseSide && anyOf({2, 4}));
  GridSplitter->setVisible(!a.Summary);
  SamenvattingPanel->setVisible(a.Summary);
  // The remembered heights of the income side and the fixed expenses.
  if (kept_.FixInHeight > 0 || kept_.VarInHeight > 0) {
    const int total = std::max(InkSplitter->height(), 200);
    // A height that was never noted counts as a third. With 600 in all, 150 kept for the fixed
    // income and nothing for the variable income, the sizes are 150, 200 and 250; the last panel
    // gets what is left, but at least 40.
    const int fix = kept_.FixInHeight > 0 ? kept_.FixInHeight : total / 3;
    const int var = kept_.VarInHeight > 0 ? kept_.VarInHeight : total / 3;
    InkSplitter->setSizes({fix, var, std::max(40, total - fix - var)});
  }
  if (kept_.FixUitHeight > 0) {
    const int total = std::max(UitSplitter->height(), 200);
    UitSplitter->setSizes({kept_.FixUitHeight, std::max(40, total - kept_.FixUitHeight)});
  }
  // The kept width divides the room between two sides, so it is used only when both are allowed.
  if (kept_.InkPanelWidth > 0 && a.IncomeSide && a.ExpenseSide) {
    const int total = std::max(GridSplitter->width(), 400);
    GridSplitter->setSizes({kept_.InkPanelWidth, std::max(100, total - kept_.InkPanelWidth)});
  }
  // From here on RememberPanelSizes accepts what it measures.
  arranged_ = true;
}

void TBudgetPlannerForm::RememberPanelSizes() {
  // Sizes count only once the panels were laid out for the user.
  if (!arranged_ || pln_1Paneel->isChecked() || !isVisible()) return;
  // Each size is noted only while the panels it is shared with are visible too: a side that stands
  // alone fills the whole width, and a panel without its neighbours is higher than the user made
  // it. The fixed income's height is the exception and needs only its own panel.
  if (InkPanel->isVisible() && UitPanel->isVisible()) kept_.InkPanelWidth = InkPanel->width();
  if (PanelWidget(1)->isVisible()) kept_.FixInHeight = PanelWidget(1)->height();
  if (PanelWidget(1)->isVisible() && PanelWidget(3)->isVisible() && PanelWidget(5)->isVisible())
    kept_.VarInHeight = PanelWidget(3)->height();
  if (PanelWidget(2)->isVisible() && PanelWidget(4)->isVisible()) kept_.FixUitHeight = PanelWidget(2)->height();
}

const TPlannerPanels& TBudgetPlannerForm::Panels() const { return Division->Panels(); }

bool TBudgetPlannerForm::LayoutChanged() const { return Division->LayoutChanged(); }

void TBudgetPlannerForm::ChoosePanel(int n) {
  // Another number, such as the 0 of a widget that is no panel, leaves the choice as it is.
  if (n < 1 || n > kPlannerPanels) return;
  chosen_ = n;
  // The grid the user works in shows its current cell in the selection colour; the others grey.
  for (int k = 1; k <= kPlannerPanels; ++k) {
    TKVGrid* g = PanelGrid(k);
    g->Model().SelectedCellColor = k == n ? book_.Opties.ColorGridSelCell : gclSilver;
    g->Invalidate();
  }
}

// ---- Lines, details and the budget dialog ------------------------------------------------------

void TBudgetPlannerForm::ShowDetails() {
  // This goes by the action's check and not by the panel's visibility, so a fill skips the work
  // when the details are switched off.
  if (!Pln_Details->isChecked()) return;
  std::string remark;
  // Without a source the grid is cleared and the remark stays empty, which hides its line; figures
  // of the source chosen before would otherwise remain.
  const int bron = SelectedPlannerSource();
  if (bron > 0) FillPlannerDetails(book_, session_, options_, chosen_, bron, DetGrid->Model(), remark);
  else ClearPlannerDetails(session_, options_, DetGrid->Model());
  RemarkPanel->setText(QStr(remark));
  RemarkPanel->setVisible(!remark.empty());
  // Any panel's grid would do as the example, since AlignPanelColumns gave all five the same
  // widths.
  for (int c = 0; c < kPlannerGridColumns && static_cast<std::size_t>(c) < DetGrid->Model().ColWidths.size(); ++c)
    DetGrid->Model().ColWidths[static_cast<std::size_t>(c)] = PanelGrid(1)->Model().ColWidths[static_cast<std::size_t>(c)];
  DetGrid->ResetRowHeights();
  DetGrid->Invalidate();
}

int TBudgetPlannerForm::SelectedPlannerSource() const {
  // With 0 or the summary in chosen_ there is no grid to ask for a row. Row 0 is passed then, and
  // SourceOfRow answers 0, no source.
  return Division->SourceOfRow(chosen_,
                               chosen_ >= 1 && chosen_ <= kPlannerPanels ? PanelGrid(chosen_)->Model().Row : 0);
}

void TBudgetPlannerForm::WarnNoSourceSelected() {
  ShowWarning("Geen bron geselecteerd! Selecteer eerst 1 van de bronnen in de tabellen en klik vervolgens op de "
              "\"Wijzig Budget\" button.");
}

void TBudgetPlannerForm::EditSelectedBudget() { EditBudgetOf(SelectedPlannerSource()); }

void TBudgetPlannerForm::EditBudgetOf(int bron) {
  if (bron < 1) {
    WarnNoSourceSelected();
    return;
  }
  // Where the program offers no budget dialog, a double click or Enter on a source ends here
  // without a message.
  if (calls_ && calls_->OffersBudget()) calls_->EditBudget(bron, year_, this);
}

// ---- Moves ----------------------------------------------------------------------------------------

void TBudgetPlannerForm::StoreDivision() {
  {
    // The panels show the division that is stored.
    const TBookRefill::THold hold = refill_.Hold();
    // The types are written while the hold lasts, and Refilled belongs inside the same block,
    // before the hold ends at the brace.
    StorePlannerDivision(book_, Division->Panels());
    refill_.Refilled();
  }
  ShowInformation("Bronindeling opgeslagen als brontypes");
  // Cleared only after the store has succeeded. If storing throws, the mark stays and closing the
  // window asks again.
  Division->DivisionStored();
}

// The window's filter sees the events of every control once it is shown (the base form's): the
// controls get no filter of their own, which would hand each event over twice.
bool TBudgetPlannerForm::eventFilter(QObject* watched, QEvent* event) {
  // Nothing of the window's own while it is still being built.
  if (!grids_.back() || !RibPageControl1) return TRibbonForm::eventFilter(watched, event);
  // 0 for a widget that is no panel grid; a grid and its viewport give the same number.
  const int n = Division->PanelOfGrid(watched);
  const TKVGrid* income = Status->IBGrid;
  const TKVGrid* expense = Status->UBGrid;
  switch (event->type()) {
    case QEvent::FocusIn:
      if (n > 0) ChoosePanel(n);
      // The status tab numbers its grids 1 for income and 2 for expenses. It has to know the one
      // in use, because EditBudgetOfTab asks it for the table to read.
      if (watched == income || watched == expense) Status->ChooseStatusGrid(watched == income ? 1 : 2);
      break;
    // Handled on release, because the grid has dealt with the press by then and its current row is
    // the new one, which the details and the dialog need.
    case QEvent::KeyRelease:
      if (watched == income || watched == expense || watched == Groups->GBGrid) {
        if (watched != Groups->GBGrid) Status->ChooseStatusGrid(watched == income ? 1 : 2);
        auto* key = static_cast<QKeyEvent*>(event);
        // Only Shift, Ctrl and Alt count as modifiers. The Enter of the numeric keypad carries a
        // modifier of its own, which is left out here so that this key works as well.
        const bool plain = (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) EditBudgetOfTab();
      }
      // PanelOfGrid answers for the viewport too; the comparison admits the grid itself only, so
      // one key is not handled for both.
      if (n > 0 && watched == PanelGrid(n)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
        ChoosePanel(n);
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) EditSelectedBudget();
        else ShowDetails();
      }
      break;
    // True keeps the event from its widget and from the base form. DragEvent gives it only for a
    // drag it started or a drop it accepts; clicks and other events go on as usual.
    default:
      // The mouse, dragging and dropping: the division's.
      if (Division->DragEvent(watched, event)) return true;
      break;
  }
  return TRibbonForm::eventFilter(watched, event);
}

// ---- Following the book -------------------------------------------------------------------------

void TBudgetPlannerForm::RefillAfterChange() {
  // The planner tab is filled without reading the division again, so moves that were not stored
  // survive a change in the book. Going through RefreshPlannerYear here would undo them.
  if (ActiveTab() == bptPlanner) FillPlanner();
  else RefillActiveTab();
}

}  // namespace kv
