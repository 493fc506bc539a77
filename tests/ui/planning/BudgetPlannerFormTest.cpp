// The budget planner in the running program, from "Overzichten" in the budgets panel
// (Ctrl+Alt+U): the panels on the sample book, a budget made elsewhere shown at once, moves
// between a panel and the list, storing the division as source types, the question on closing
// with unstored moves, the summary and the details, the budget dialog on a line whose name another
// source shares, what the window keeps for the next opening, and a change made in the
// transaction list it opened followed with one refill.
#include <QAction>
#include <algorithm>
#include <QDropEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QListWidget>
#include <QMimeData>
#include <QSplitter>

#include "../mainwindow/MainCommandsFixture.h"
#include "BookBuilder.h"
#include "PlanningTestUtil.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVOverschrijvingen.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/planning/TBudgetPlannerDivision.h"
#include "ui/planning/TBudgetPlannerForm.h"
#include "ui/planning/TWijzigBudgetForm.h"
#include "ui/transactions/TKZOverlijstForm.h"

namespace kv {
using test::MainCommands;

namespace {

// The shown row of panel n that holds `bron`; -1 when none.
int PlannerShownRowOf(const TBudgetPlannerForm* w, int n, int bron) {
  const std::vector<int>& sources = w->Panels().Panel(n);
  const auto it = std::find(sources.begin(), sources.end(), bron);
  if (it == sources.end()) return -1;
  return w->PanelGrid(n)->Model().ShownRowOf(static_cast<int>(it - sources.begin()) + 1);
}

// A drop of `data` onto `target`, as the mouse gives it at the end of a drag.
void PlannerDrop(QWidget* target, QMimeData* data) {
  const QPoint at(10, 10);
  QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  QApplication::processEvents();
  delete data;
}

std::string PlannerCell(const TKVGrid* g, int col, int shownRow) {
  const TKVGridModel& m = g->Model();
  return VarToStr(m.CellData(col, m.GetDataRow(shownRow)), m.FormatSettings);
}

}  // namespace

TEST_F(MainCommands, TheBudgetPlannerSortsTheSourcesAndSetsTheirBudgetsAgainstTheYear) {
  auto form = Start({book});
  Book& b = form->run.book;
  Session& s = form->run.session;
  const int year = s.CurBoekjaar;
  EXPECT_EQ(Action(*form, "Budget_Overzichten")->shortcut(), QKeySequence("Ctrl+Alt+U"));
  ASSERT_TRUE(Action(*form, "Budget_Overzichten")->isEnabled());
  const int vast = test::PlanningBron(b, year, {4});
  const int variabel = test::PlanningBron(b, year, {6});
  ASSERT_TRUE(vast && variabel);
  // A second source of the same name in the same panel.
  const WBronnen copy = b.Bronnen[vast];
  const int twin = b.Bronnen.Add(copy);
  b.Bronnen[twin].Brontype = 4;

  ASSERT_TRUE(test::DriveWindow<TBudgetPlannerForm>([&] { Run(*form, "Budget_Overzichten"); }, [&](TBudgetPlannerForm* w) {
    // The defaults of a first opening on the sample book.
    EXPECT_EQ(w->windowTitle().toStdString(), "Budgetplanner " + std::to_string(year));
    EXPECT_EQ(w->PlannerYear(), year);
    EXPECT_TRUE(w->Pln_Budgetten->isChecked());
    EXPECT_TRUE(w->pln_5Panelen->isChecked());
    for (int n = 1; n <= kPlannerPanels; ++n) {
      EXPECT_TRUE(w->PanelActions[static_cast<std::size_t>(n - 1)]->isChecked()) << n;
      EXPECT_TRUE(w->PanelWidget(n)->isVisible()) << n;
      EXPECT_EQ(w->PanelGrid(n)->Model().GetRows(), static_cast<int>(w->Panels().Panel(n).size()) + 3) << n;
    }
    EXPECT_FALSE(w->SamenvattingPanel->isVisible());
    const TPlannerPanels fromTypes = FillPlannerPanels(b, year);
    EXPECT_EQ(w->Panels().Sources, fromTypes.Sources);
    ASSERT_GE(PlannerShownRowOf(w, 2, vast), 1);
    EXPECT_EQ(PlannerCell(w->PanelGrid(2), 0, 0), "Vaste uitgaven Bronnen");
    w->resize(1600, 720);
    QApplication::processEvents();
    test::SaveShot(w, "budget_planner");

    // A budget stored elsewhere shows at once.
    Budget budget;
    budget.Bronnummer = static_cast<uint16_t>(variabel);
    budget.Jaar = static_cast<uint16_t>(year);
    budget.Budgettype = 1;
    budget.Maandbudget = 25;
    budget.Jaarbudget = 300;
    budget.Maandbedragen.fill(25);
    b.Budgetten.Add(budget);
    NotifyRecordsChanged(b, TRecordKind::Budgets);
    ASSERT_TRUE(test::RunUntil([&] { return PlannerCell(w->PanelGrid(4), 1, PlannerShownRowOf(w, 4, variabel)) == "M"; },
                               test::kPatienceMs));

    // The twin's line opens the dialog on the twin, not on the first source of that name.
    w->ChoosePanel(2);
    w->PanelGrid(2)->Model().SetCurrentRow(PlannerShownRowOf(w, 2, twin));
    ASSERT_TRUE(test::DriveWindow<TWijzigBudgetForm>([&] { w->Bdg_wijzigen->trigger(); }, [&](TWijzigBudgetForm* d) {
      EXPECT_EQ(d->Budget().Bron(), twin);
      EXPECT_EQ(d->Budget().Year(), year);
      d->reject();
    }));

    // Enter in the grid opens the dialog on the line, once.
    int dialogs = 0;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&dialogs]() {
      if (auto* d = qobject_cast<TWijzigBudgetForm*>(QApplication::activeModalWidget()); d && d->isVisible()) {
        ++dialogs;
        d->reject();
      }
    });
    closer.start();
    QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w->PanelGrid(2), &enter);
    closer.stop();
    EXPECT_EQ(dialogs, 1);

    // Out of the fixed expenses into the list, then into the variable expenses.
    w->ChoosePanel(2);
    ASSERT_TRUE(w->Division->RemoveFromPanel(2, PlannerShownRowOf(w, 2, twin)));
    EXPECT_EQ(PlannerShownRowOf(w, 2, twin), -1);
    ASSERT_EQ(w->Division->BronList->count(), static_cast<int>(w->Panels().List.size()));
    EXPECT_TRUE(w->LayoutChanged());
    // A row beyond the panel is refused.
    EXPECT_FALSE(w->Division->RemoveFromPanel(3, w->PanelGrid(3)->Model().GetRows() + 5));
    QListWidgetItem* line = nullptr;
    for (int i = 0; i < w->Division->BronList->count(); ++i)
      if (w->Division->BronList->item(i)->data(Qt::UserRole).toInt() == twin) line = w->Division->BronList->item(i);
    ASSERT_NE(line, nullptr);
    w->Division->BronList->setCurrentItem(line);
    ASSERT_TRUE(w->Division->AddSelectedToPanel(4));
    EXPECT_EQ(w->Panels().Panel(4).back(), twin);
    // Dragged back onto the list, then from the list onto the fixed expenses: the last row there.
    PlannerDrop(w->Division->BronList->viewport(), TBudgetPlannerDivision::DragData(4, twin));
    EXPECT_EQ(PlannerShownRowOf(w, 4, twin), -1);
    EXPECT_EQ(w->Division->BronList->count(), static_cast<int>(w->Panels().List.size()));
    PlannerDrop(w->PanelGrid(2)->viewport(), TBudgetPlannerDivision::DragData(0, twin));
    EXPECT_EQ(w->Panels().Panel(2).back(), twin);
    EXPECT_EQ(w->Division->BronList->count(), static_cast<int>(w->Panels().List.size()));
    // From one panel onto another.
    PlannerDrop(w->PanelGrid(4)->viewport(), TBudgetPlannerDivision::DragData(2, twin));
    EXPECT_EQ(w->Panels().Panel(4).back(), twin);

    // The summary in place of the panels; the details of a line.
    w->Pln_Samenvatting->trigger();
    EXPECT_TRUE(w->SamenvattingPanel->isVisible());
    EXPECT_FALSE(w->PanelWidget(1)->isVisible());
    EXPECT_EQ(PlannerCell(w->SInUitGrid, 0, 8), "Bestedingsruimte");
    EXPECT_EQ(PlannerCell(w->SBudgGrid, 0, 9), "Verschil met budget");
    test::SaveShot(w, "budget_planner_summary");
    w->Pln_Budgetten->trigger();
    EXPECT_FALSE(w->SamenvattingPanel->isVisible());
    w->Pln_Details->trigger();
    EXPECT_TRUE(w->DetailsPanel->isVisible());
    w->ChoosePanel(4);
    w->PanelGrid(4)->Model().SetCurrentRow(PlannerShownRowOf(w, 4, variabel));
    w->ShowDetails();
    EXPECT_EQ(PlannerCell(w->DetGrid, 0, 0), b.Bronnen[variabel].Naam);
    EXPECT_EQ(PlannerCell(w->DetGrid, 0, 1), "Budget " + std::to_string(year));

    // One source type at a time: ticking another shows only that one; five shows all again.
    w->pln_1Paneel->trigger();
    for (int n = 1; n <= kPlannerPanels; ++n) EXPECT_EQ(w->PanelWidget(n)->isVisible(), n == 4) << n;
    w->PanelActions[0]->trigger();
    for (int n = 1; n <= kPlannerPanels; ++n) EXPECT_EQ(w->PanelWidget(n)->isVisible(), n == 1) << n;
    EXPECT_FALSE(w->UitPanel->isVisible());
    w->pln_5Panelen->trigger();
    for (int n = 1; n <= kPlannerPanels; ++n) EXPECT_TRUE(w->PanelWidget(n)->isVisible()) << n;
    // Unticking a panel in the five-panel layout hides just that one.
    w->PanelActions[2]->trigger();
    EXPECT_FALSE(w->PanelWidget(3)->isVisible());
    EXPECT_TRUE(w->PanelWidget(1)->isVisible());
    w->Pln_verschil->trigger();

    // Closing with a move not stored: asked; no keeps the types as they were.
    host.Answer(mrNo);
    w->reject();
  }));
  EXPECT_EQ(host.LastBox().message,
            "U heeft de indeling van de bronnen veranderd! Wilt u deze veranderingen opslaan als brontypes?");
  EXPECT_EQ(b.Bronnen[twin].Brontype, 4);

  // Opened again: the details and the year kept; the twin stored as a variable expense now.
  ASSERT_TRUE(test::DriveWindow<TBudgetPlannerForm>([&] { Run(*form, "Budget_Overzichten"); }, [&](TBudgetPlannerForm* w) {
    EXPECT_TRUE(w->Pln_Details->isChecked());
    EXPECT_TRUE(w->Pln_verschil->isChecked());
    EXPECT_FALSE(w->PanelActions[2]->isChecked());
    EXPECT_FALSE(w->PanelWidget(3)->isVisible());
    EXPECT_EQ(w->PlannerYear(), year);
    w->ChoosePanel(2);
    ASSERT_TRUE(w->Division->MoveBetweenPanels(2, 4, PlannerShownRowOf(w, 2, twin)));
    host.Answer(mrYes);
    w->Pln_StoreAsBronTypes->trigger();
    EXPECT_EQ(host.LastBox().message, "Bronindeling opgeslagen als brontypes");
    EXPECT_FALSE(w->LayoutChanged());
    EXPECT_EQ(b.Bronnen[twin].Brontype, 6);
    // An earlier year: the caption follows, the twin in the same panel there.
    if (b.FirstBoekjaar < year) {
      w->pln_prevYear->trigger();
      EXPECT_EQ(w->windowTitle().toStdString(), "Budgetplanner " + std::to_string(year - 1));
    }
    w->reject();
  }));
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheBudgetPlannerFollowsAChangeInItsTransactionListWithOneRefill) {
  auto form = Start({book});
  Book& b = form->run.book;
  Session& s = form->run.session;
  const int year = s.CurBoekjaar;
  const int bank = test::PlanningBron(b, year, {1});
  const int vast = test::PlanningBron(b, year, {4});
  ASSERT_TRUE(bank && vast);
  ASSERT_TRUE(InsertWOS(b, s, BookBuilder::Tx(bank, vast, EncodeDate(year, 3, 5), 123.45, "Inboedelverzekering")));

  ASSERT_TRUE(test::DriveWindow<TBudgetPlannerForm>([&] { Run(*form, "Budget_Overzichten"); }, [&](TBudgetPlannerForm* w) {
    // A mark in the source's line that only a refill of the panel wipes out.
    TKVGrid* g = w->PanelGrid(2);
    const std::string mark = "nog niet opnieuw gevuld";
    const auto setMark = [&] {
      const int row = PlannerShownRowOf(w, 2, vast);
      ASSERT_GE(row, 1);
      g->Model().CellData(0, g->Model().GetDataRow(row)) = mark;
    };
    const auto marked = [&] { return PlannerCell(g, 0, PlannerShownRowOf(w, 2, vast)) == mark; };
    const auto settle = [] {
      for (int i = 0; i < 10; ++i) QApplication::processEvents();
    };
    w->ChoosePanel(2);
    g->Model().SetCurrentCell(1, PlannerShownRowOf(w, 2, vast));  // the name: the whole year
    setMark();

    // Opened and closed without a change: nothing to follow.
    ASSERT_TRUE(test::DriveWindow<TKZOverlijstForm>([&] { w->Bdg_Overschrijvingen->trigger(); },
                                                    [&](TKZOverlijstForm* l) { l->reject(); }));
    settle();
    EXPECT_TRUE(marked()) << "no change, no refill";

    ASSERT_TRUE(test::DriveWindow<TKZOverlijstForm>([&] { w->Bdg_Overschrijvingen->trigger(); }, [&](TKZOverlijstForm* l) {
      EXPECT_EQ(l->List.BronNr, vast);
      TKVGridModel& m = l->DataGrid1->Model();
      ASSERT_GE(m.GetRows(), 2);
      m.MarkRow(1);
      host.Answer(mrYes);
      l->findChild<QAction*>("DeleteOS")->trigger();
      EXPECT_TRUE(marked()) << "never inside the deletion";
      // The planner under the open list follows the deletion ...
      EXPECT_TRUE(test::RunUntil([&] { return !marked(); }, test::kPatienceMs));
      setMark();
      settle();
      // ... once.
      EXPECT_TRUE(marked());
      l->reject();
    }));
    settle();
    EXPECT_TRUE(marked()) << "closing the list refills nothing more";
    w->reject();
  }));
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
