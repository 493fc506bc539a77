// The budget dialog in the running program: from "Nieuw/Wijzigen" of the budgets, from the
// worksheet's budget mode and from the source editor's "Budget wijzigen"; a year budget of 100
// in twelve months, a pick in the source tree storing the shown budget first and deleting
// nothing of it.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "../mainwindow/MainCommandsFixture.h"
#include "PlanningTestUtil.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/components/chart/GrafItComp.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/planning/TWijzigBudgetForm.h"
#include "ui/transactions/TEditBronForm.h"

namespace kv {
using test::MainCommands;

namespace {

double BudgetCell(const TWijzigBudgetForm& w, int col, int row) {
  const TCellValue& v = w.BudgetGrid->Model().CellData(col, row);
  return v.AsFloat();
}

// The first visible worksheet button of a source of type 3 to 7.
TKasvoloButton* BudgetSourceButton(TKasvoloMainForm& form) {
  for (int i = 1; i <= form.Werkblad->ButtonCount(); ++i) {
    TKasvoloButton* b = form.Werkblad->Button(i);
    if (b->Kind != bkBron || !b->isVisible() || !form.run.book.Bronnen.Valid(b->Index)) continue;
    const uint8_t type = form.run.book.Bronnen[b->Index].Brontype;
    if (type >= 3 && type <= 7) return b;
  }
  return nullptr;
}

}  // namespace

TEST_F(MainCommands, TheBudgetCommandOpensTheDialogAndAYearBudgetOf100IsStored) {
  auto form = Start({book});
  Book& b = form->run.book;
  EXPECT_EQ(Action(*form, "BudgetChange")->shortcut(), QKeySequence("Ctrl+U"));
  int bron = 0;
  ASSERT_TRUE(test::DriveWindow<TWijzigBudgetForm>([&] { Run(*form, "BudgetChange"); }, [&](TWijzigBudgetForm* w) {
    EXPECT_EQ(w->windowTitle().toStdString(), "Budget wijzigen");
    EXPECT_EQ(w->Label5->text().toStdString(), "2024");
    bron = w->Budget().Bron();
    ASSERT_TRUE(b.Bronnen.Valid(bron));
    for (const TBronListItem& item : w->BronBox1->List()) {
      const uint8_t type = b.Bronnen[item.BronNr].Brontype;
      EXPECT_TRUE(type >= 3 && type <= 7) << item.Name;
    }
    EXPECT_EQ(w->BronBox1->BronNrSelected(), bron);
    // A new budget: no kind ticked yet.
    EXPECT_FALSE(w->BTRB2->isChecked() || w->BTRB3->isChecked() || w->BTRB4->isChecked());
    EXPECT_EQ(w->BudgetGrid->Model().GetRows(), 15);
    w->BTRB3->click();
    EXPECT_FALSE(w->VMEd->isEnabled());
    w->JBEd->setText("100");
    emit w->JBEd->editingFinished();
    for (int m = 1; m <= 12; ++m) EXPECT_DOUBLE_EQ(BudgetCell(*w, 3, m), 8.33) << m;
    EXPECT_NEAR(BudgetCell(*w, 3, 13), 99.96, 1e-9);
    test::SaveShot(w, "budget_dialog");
    // The chart of the three columns, per month, then cumulative through the chart's own switch.
    ASSERT_TRUE(w->BitBtn3->isEnabled());
    ASSERT_TRUE(test::DriveWindow<TGrafForm>([&] { w->BitBtn3->click(); }, [&](TGrafForm* chart) {
      EXPECT_EQ(chart->windowTitle().toStdString(), "Maandsaldoverloop versus Budget");
      const TGChartData& data = chart->GrafitBox1->GrafIt().Data;
      EXPECT_EQ(data.NumberOfSeries, 3);
      EXPECT_EQ(data.SerieNames[1], "Saldo 2023");
      EXPECT_EQ(data.SerieNames[3], "Budget 2024");
      EXPECT_EQ(data.DefaultTitles.Header1, "Maandsaldoverloop versus budget");
      EXPECT_NEAR(data.Y(3, 12), 8.33, 1e-9);
      EXPECT_TRUE(chart->Graf_Cumulative->isVisible());
      EXPECT_FALSE(chart->Graf_Cumulative->isChecked());
      chart->Graf_Cumulative->trigger();
      EXPECT_EQ(data.DefaultTitles.Header1, "Cummulatief maandsaldoverloop versus budget");
      EXPECT_NEAR(data.Y(3, 12), 99.96, 1e-9);
      test::SaveShot(chart, "budget_chart");
      chart->reject();
    }));
    EXPECT_TRUE(w->ChartCumulative());
    w->BitBtn1->click();
  }));
  // The chart mode is kept for the next opening.
  const TFormDataEntry& entry = FormDataEntry(b.Tables.FormDataTable, kWijzigBudgetTag);
  EXPECT_TRUE(WijzigBudgetCumulative(entry));
  const int i = FindBudgetIndex(b, bron, 2024);
  ASSERT_GT(i, 0);
  EXPECT_EQ(b.Budgetten[i].Budgettype, 2);
  EXPECT_DOUBLE_EQ(b.Budgetten[i].Jaarbudget, 100);
  EXPECT_DOUBLE_EQ(b.Budgetten[i].Maandbudget, 8.33);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, APickInTheSourceTreeStoresTheShownBudgetAndDeletesNothingOfIt) {
  auto form = Start({book});
  Book& b = form->run.book;
  TKasvoloButton* button = BudgetSourceButton(*form);
  ASSERT_NE(button, nullptr);
  const int first = button->Index;
  int second = 0;
  for (int s = 1; s <= b.Bronnen.Count() && !second; ++s)
    if (s != first && b.Bronnen[s].ActiveIn(2024) && b.Bronnen[s].Brontype >= 3 && b.Bronnen[s].Brontype <= 7)
      second = s;
  ASSERT_GT(second, 0);

  // The budget mode: a click on the source's button opens its budget.
  Run(*form, "st_budget");
  ASSERT_TRUE(test::DriveWindow<TWijzigBudgetForm>([&] { test::Click(button, QPoint(8, 8)); },
                                                   [&](TWijzigBudgetForm* w) {
    EXPECT_EQ(w->Budget().Bron(), first);
    w->BTRB2->click();
    w->VMEd->setText("25");
    emit w->VMEd->editingFinished();
    // Picked in the tree: the budget on screen is stored before the other source shows.
    w->BronTreeDropDown1->OnSelectionChanged(second);
    EXPECT_EQ(w->Budget().Bron(), second);
    EXPECT_EQ(w->BronBox1->BronNrSelected(), second);
    EXPECT_EQ(w->Budget().Index(), -1);
    // "&Verwijderen" now concerns the second source, which has no budget: nothing is asked.
    w->BitBtn4->click();
  }));
  const int i = FindBudgetIndex(b, first, 2024);
  ASSERT_GT(i, 0);
  EXPECT_DOUBLE_EQ(b.Budgetten[i].Jaarbudget, 300);
  EXPECT_EQ(FindBudgetIndex(b, second, 2024), -1);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheSourceEditorsBudgetButtonOpensTheSourcesBudget) {
  auto form = Start({book});
  TKasvoloButton* button = BudgetSourceButton(*form);
  ASSERT_NE(button, nullptr);
  const int bron = button->Index;
  bool opened = false;
  ASSERT_TRUE(test::DriveWindow<TEditBronForm>([&] { form->Commands->EditBronnen(bron); }, [&](TEditBronForm* editor) {
    ASSERT_TRUE(editor->BudBut->isEnabled());
    ASSERT_TRUE(test::DriveWindow<TWijzigBudgetForm>([&] { editor->BudBut->click(); }, [&](TWijzigBudgetForm* w) {
      EXPECT_EQ(w->Budget().Bron(), bron);
      EXPECT_EQ(w->Budget().Year(), form->run.session.CurBoekjaar);
      opened = true;
      w->Button2->click();
    }));
    editor->reject();
  }));
  EXPECT_TRUE(opened);
  form->run.SaveOnClose = false;
  form->close();
}

// A right click on an income or expense source's button: "Budget wijzigen" opens its budget.
TEST_F(MainCommands, TheSourceMenusBudgetItemOpensTheSourcesBudget) {
  auto form = Start({book});
  TKasvoloButton* button = BudgetSourceButton(*form);
  ASSERT_NE(button, nullptr);
  const int bron = button->Index;
  bool itemEnabled = false;
  ASSERT_TRUE(test::DriveWindow<TWijzigBudgetForm>(
      [&] {
        test::WhenPopupShows([&](QMenu* menu) {
          for (QAction* a : menu->actions())
            if (a->text() == "Budget wijzigen" && a->isVisible()) {
              itemEnabled = a->isEnabled();
              a->trigger();
            }
          menu->close();
        });
        test::SendMouse(button, QEvent::MouseButtonPress, QPoint(8, 8), Qt::RightButton);
        test::SendMouse(button, QEvent::MouseButtonRelease, QPoint(8, 8), Qt::RightButton);
      },
      [&](TWijzigBudgetForm* w) {
        EXPECT_EQ(w->Budget().Bron(), bron);
        w->Button2->click();
      }));
  EXPECT_TRUE(itemEnabled);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
