// The budget planner's tabs: the commands and the ribbon pages of the status and group tabs,
// what those tabs ask of the window, and the switch between the three tabs.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <algorithm>

#include "ui/components/controls/RibActions.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/planning/TBudgetGroupTab.h"
#include "ui/planning/TBudgetPlannerDivision.h"
#include "ui/planning/TBudgetPlannerForm.h"
#include "ui/planning/TBudgetStatusTab.h"

namespace kv {

namespace {

// The pictures of the actions (indexes into the window's picture list, see the planner tab).
constexpr int kBudgetTabsViewImage = 0, kBudgetTabsPrevImage = 5, kBudgetTabsNextImage = 6;

}  // namespace

// ---- The ribbon pages -----------------------------------------------------------------------------

void TBudgetPlannerForm::BuildTabActions() {
  // The actions are stored in the fields of the two tabs, so Status and Groups must exist before
  // this runs. The ribbon pages and StatusOptions() read those fields afterwards, so it also has
  // to come before either page is built or a tab is filled.
  const int view = kBudgetTabsViewImage;
  TBudgetStatusTab& st = *Status;
  TBudgetGroupTab& gb = *Groups;
  const auto status = [this]() { Status->FillStatusGrid(); };
  // Switching between the year and the month view shows or hides both option panels together: each
  // of them refines the month view only, one for month budgets and one for year budgets. The
  // ribbon page is rescaled before the fill because its set of panels has changed. ApplyState()
  // sets the same visibility for a kept layout, so the two must stay in step.
  const auto budgetKind = [this]() {
    const bool month = Status->St_MaandBudget->isChecked();
    Status->MaandBudgettenPanel->setVisible(month);
    Status->JaarBudgettenPanel->setVisible(month);
    RibPageControl1->ScalePanels(bptStatus);
    Status->FillStatusGrid();
  };
  const auto groups = [this]() { Groups->RefreshGroupBudgets(); };
  // Entries with the same group number are alternatives of one choice: 1 is the year or month
  // view, 2 how month budgets are compared, 3 how year budgets are compared, and 4 what the group
  // tab shows. One entry of each group starts checked, so that the readers of these actions find a
  // choice from the start.
  MakeActions({
      {.action = &st.bdg_prevMonth, .name = "bdg_prevMonth", .caption = "Vorige maand", .tip = "De vorige maand",
       .image = kBudgetTabsPrevImage,
       .run =
           [this]() {
             // Month 1 is the end of the road: the step does not run on into the previous book
             // year. SetStatusMonth() would clamp 0 back to 1 but still fill both tables again,
             // which this test saves.
             if (Status->StatusMonth() > 1) Status->SetStatusMonth(Status->StatusMonth() - 1);
           },
       .key = "Ctrl+N"},
      {.action = &st.bdg_nextMonth, .name = "bdg_nextMonth", .caption = "Volgende maand", .tip = "De volgende maand",
       .image = kBudgetTabsNextImage,
       .run =
           [this]() {
             // The same stop at the other end: from month 11 the step goes to 12, and from 12 it
             // does nothing.
             if (Status->StatusMonth() < 12) Status->SetStatusMonth(Status->StatusMonth() + 1);
           },
       .key = "Ctrl+M"},
      {.action = &st.St_JaarBudgetten, .name = "St_JaarBudgetten", .caption = "Jaarbudgetten",
       .tip = "De budgetten en saldo's tot en met de maand", .image = view, .run = budgetKind, .group = 1,
       .checked = true, .tag = 0},
      {.action = &st.St_MaandBudget, .name = "St_MaandBudget", .caption = "Maandbudgetten",
       .tip = "De budgetten en saldo's van een maand", .image = view, .run = budgetKind, .group = 1, .tag = 1},
      {.action = &st.St_GeselecteerdeMaand, .name = "St_GeselecteerdeMaand", .caption = "Geselecteerde maand",
       .tip = "Maandbudgetten: het saldo van de geselecteerde maand", .image = view, .run = status, .group = 2,
       .checked = true, .tag = 0},
      {.action = &st.St_Gemiddelde, .name = "St_Gemiddelde", .caption = "Gemiddelde",
       .tip = "Maandbudgetten: het gemiddelde maandsaldo tot en met de maand", .image = view, .run = status,
       .group = 2, .tag = 1},
      {.action = &st.St_JtoM_GeselecteerdeMaand, .name = "St_JtoM_GeselecteerdeMaand", .caption = "Geselecteerde maand",
       .tip = "Jaarbudgetten: het saldo van de geselecteerde maand", .image = view, .run = status, .group = 3,
       .checked = true, .tag = 0},
      {.action = &st.St_JtoM_Gemiddelde, .name = "St_JtoM_Gemiddelde", .caption = "Gemiddelde",
       .tip = "Jaarbudgetten: het gemiddelde maandsaldo tot en met de maand", .image = view, .run = status,
       .group = 3, .tag = 1},
      {.action = &st.St_JtoM_Budget_12, .name = "St_JtoM_Budget_12", .caption = "Budget/12",
       .tip = "Jaarbudgetten: het saldo is het jaarbudget/12", .image = view, .run = status, .group = 3, .tag = 2},
      {&st.St_Hoofdgroepen, "St_Hoofdgroepen", "Hoofdgroepen gebruiken",
       "De bronnen van een hoofdgroep samen in een regel tonen", view, status, true},
      {.action = &gb.GB_Budgetten, .name = "GB_Budgetten", .caption = "Budgetten", .tip = "De budgetten per maand tonen",
       .image = view, .run = groups, .group = 4, .checked = true, .tag = 0},
      {.action = &gb.GB_InkUit, .name = "GB_InkUit", .caption = "Inkomsten en uitgaven",
       .tip = "De inkomsten en uitgaven per maand tonen", .image = view, .run = groups, .group = 4, .tag = 1},
      {.action = &gb.GB_Verschil, .name = "GB_Verschil", .caption = "Verschil",
       .tip = "Het verschil tussen de saldo's en de budgetten tonen", .image = view, .run = groups, .group = 4,
       .tag = 2},
      {.action = &gb.GB_Percentage, .name = "GB_Percentage", .caption = "Percentage",
       .tip = "De saldo's als percentage van de budgetten tonen", .image = view, .run = groups, .group = 4, .tag = 3},
      {&gb.GB_GroepBronnen, "GB_GroepBronnen", "Groepbronnen", "De bronnen van elke hoofdgroep tonen", -1, groups, true},
      {&gb.GB_MaandSaldos, "GB_MaandSaldos", "Maandsaldo's", "Per maand tonen in plaats van per jaar", -1, groups, true},
      {&gb.GB_Cumul, "GB_Cumul", "Cumulatief", "De maanden cumulatief tonen", -1, groups, true},
      {&gb.GB_TotHMaand, "GB_TotHMaand", "* tot huidige maand",
       "Alleen de maanden voor de huidige maand tellen mee (alleen in het huidige boekjaar)", -1, groups, true},
  });

  // The loop runs over the addresses of the two fields, so that each tab gets a box of its own; a
  // widget can sit in only one ribbon panel at a time.
  for (QComboBox** box : {&st.St_YearCB, &gb.GB_YearCB}) {
    *box = new QComboBox(this);
    (*box)->setMaxVisibleItems(20);
    (*box)->setToolTip("Selecteer boekjaar\nSelecteer een boekjaar");
    // The signal activated comes only from a choice by the user, so setting the box's index from
    // code does not come back here. The item number is an offset from the first book year: with
    // FirstBoekjaar 2015, item 3 selects 2018. The items must therefore be consecutive years,
    // starting with the first.
    connect(*box, qOverload<int>(&QComboBox::activated), this,
            [this](int item) { SetPlannerYear(book_.FirstBoekjaar + item); });
  }
  Status->St_YearCB->setObjectName("St_YearCB");
  Groups->GB_YearCB->setObjectName("GB_YearCB");
}

// Needs the actions and the year box of BuildTabActions(), and the month box that the status tab's
// constructor made.
void TBudgetPlannerForm::BuildStatusPage() {
  TBudgetStatusTab& st = *Status;
  // The position of a page is its tab number: ActiveTab() returns the page index and compares it
  // with TBudgetPlannerTab. This page must therefore be added second, after the planner's and
  // before the group page.
  TRibPage* page = RibPageControl1->AddPage("StatusTab", "Status");
  TRibPanel* maand = page->AddPanel("St_Maand_Panel", "Maand");
  AddButtons(maand, {{st.bdg_prevMonth, 'M'}, {st.bdg_nextMonth, 'M'}});
  filler_.AddControl(maand, st.St_MaandCB, 110);
  maand->SetCollapsedImageNumber(kBudgetTabsNextImage);
  AddYearPanel(page, "St_Boekjaar_Panel", st.St_YearCB);
  TRibPanel* weergave = page->AddPanel("St_Weergave_Panel", "Weergave");
  AddButtons(weergave, {{st.St_JaarBudgetten, 'M'}, {st.St_MaandBudget, 'M'}});
  filler_.AddControl(weergave, NewActionCheckBox(st.St_Hoofdgroepen, weergave, "St_HoofdgroepenCB"), 190);
  weergave->SetCollapsedImageNumber(kBudgetTabsViewImage);
  // This panel and the next are kept in the tab, because budgetKind and ApplyState() show and hide
  // them later.
  st.MaandBudgettenPanel = page->AddPanel("MaandBudgettenPanel", "Maandbudgetten");
  AddButtons(st.MaandBudgettenPanel, {{st.St_GeselecteerdeMaand, 'M'}, {st.St_Gemiddelde, 'M'}}, kBudgetTabsViewImage);
  st.JaarBudgettenPanel = page->AddPanel("JaarBudgettenPanel", "Jaarbudgetten");
  AddButtons(st.JaarBudgettenPanel,
             {{st.St_JtoM_GeselecteerdeMaand, 'M'}, {st.St_JtoM_Gemiddelde, 'M'}, {st.St_JtoM_Budget_12, 'M'}},
             kBudgetTabsViewImage);
  AddBudgetPanel(page, "St_Budget_Panel");
  // The decimals action is the same object on both pages, so its checked state, which TabLinks()
  // reads, is shared by the tabs.
  AddButtons(page->AddPanel("St_Opties_Panel", "Opties"), {{pln_decimalen, 'L'}, {PrintTabel, 'L'}}, 11);
  // Both start hidden to agree with St_JaarBudgetten, which starts checked.
  st.MaandBudgettenPanel->hide();
  st.JaarBudgettenPanel->hide();
}

// Must be added after the status page, so that its index equals bptGroep.
void TBudgetPlannerForm::BuildGroupPage() {
  TBudgetGroupTab& gb = *Groups;
  TRibPage* page = RibPageControl1->AddPage("GroepsBudgetTab", "Groepsbudget");
  AddButtons(page->AddPanel("GB_Weergave_Panel", "Weergave"),
             {{gb.GB_Budgetten, 'M'}, {gb.GB_InkUit, 'M'}, {gb.GB_Verschil, 'M'}, {gb.GB_Percentage, 'M'}},
             kBudgetTabsViewImage);
  TRibPanel* opties = page->AddPanel("GB_Opties_Panel", "Opties");
  // Each check box is named after its action, so GB_Cumul gets the box GB_CumulCB.
  for (QAction* a : {gb.GB_GroepBronnen, gb.GB_MaandSaldos, gb.GB_Cumul, gb.GB_TotHMaand})
    filler_.AddControl(opties, NewActionCheckBox(a, opties, QString(a->objectName()) + "CB"), 160);
  opties->SetCollapsedImageNumber(kBudgetTabsViewImage);
  AddYearPanel(page, "GB_Boekjaar_Panel", gb.GB_YearCB);
  AddBudgetPanel(page, "GB_Budget_Panel");
  AddButtons(page->AddPanel("GB_Overig_Panel", "Overig"), {{PrintTabel, 'L'}, {pln_decimalen, 'L'}}, 11);
}

// The book year's panel of the status and group tabs: the steps to the previous and next year
// and the year box `box`.
void TBudgetPlannerForm::AddYearPanel(TRibPage* page, const char* name, QComboBox* box) {
  // The step actions are shared by the pages, while the box is the page's own.
  TRibPanel* jaar = page->AddPanel(name, "Boekjaar");
  AddButtons(jaar, {{pln_prevYear, 'M'}, {pln_nextyear, 'M'}});
  filler_.AddControl(jaar, box, 90);
  jaar->SetCollapsedImageNumber(kBudgetTabsNextImage);
}

// The budget's commands of the status and group tabs.
void TBudgetPlannerForm::AddBudgetPanel(TRibPage* page, const char* name) {
  AddButtons(page->AddPanel(name, "Budget"), {{Bdg_wijzigen, 'L'}, {Bdg_Overschrijvingen, 'L'}, {Pln_Grafiek, 'L'}}, 7);
}

// The links are read at the moment of the call, so a tab sees the current year, loading state and
// decimals without being told of a change. They hold the window's pointer and may not be called
// after it is gone.
TBudgetTabLinks TBudgetPlannerForm::TabLinks(int tab) {
  return {.Year = [this]() { return year_; },
          .Loading = [this]() { return loading_; },
          .Decimals = [this]() { return pln_decimalen->isChecked() ? 2 : 0; },
          .Filled =
              [this, tab]() {
                // A tab that is filled while another one is open must not put its own text in the
                // window's caption.
                if (ActiveTab() == tab) UpdateCaption();
              },
          .EditBudget = [this]() { EditBudgetOfTab(); }};
}

// ---- The tabs -------------------------------------------------------------------------------------

int TBudgetPlannerForm::ActiveTab() const { return RibPageControl1 ? RibPageControl1->ActivePageIndex() : 0; }

// Unlike ActiveTab(), which answers 0 while there is no ribbon, this needs the ribbon to exist.
void TBudgetPlannerForm::SetActiveTab(int tab) { RibPageControl1->SetActivePageIndex(tab); }

// Shows the body that belongs to the tab and hides the other two. This happens during loading as
// well, so the right body is in place when the layout has been applied; only the arranging and the
// filling are left out then.
void TBudgetPlannerForm::TabChanged(int tab) {
  Splitter5->setVisible(tab == bptPlanner);
  Status->StatusPanel->setVisible(tab == bptStatus);
  Groups->GroupBudgetPanel->setVisible(tab == bptGroep);
  setProperty("HelpContext", tab == bptPlanner ? 7620 : tab == bptStatus ? 7630 : tab == bptGroep ? 7640 : 7600);
  if (loading_) return;
  if (tab == bptPlanner) {
    // The kept division is put back before the panels are arranged, and both come before the
    // refill below.
    Division->RestoreWidth(width());
    ArrangePanels();
  }
  RefillActiveTab();
}

// Only the open tab is filled. A change made while a tab was closed reaches it through
// TabChanged(), which calls this on opening.
void TBudgetPlannerForm::RefillActiveTab() {
  switch (ActiveTab()) {
    case bptPlanner: RefreshPlannerYear(); break;
    case bptStatus: Status->FillStatusGrid(); break;
    case bptGroep: Groups->RefreshGroupBudgets(); break;
    default: break;
  }
}

}  // namespace kv
