// The transaction list's record actions, the search and the selections' editor in the running
// program: deleting marked rows and undoing it, a description change of marked rows and its
// undo, the search saved as a selection (an empty name refused) and its list, and the editor's
// refusal of a name another selection has, and the field box's dialogs opening on the clicked
// transaction's values; an attachment typed into a transaction's remark opens only as a document,
// from the list and from the remark editor; bookings typed on one day listed in the order typed;
// a split undone giving back the row and the undo before it.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "../tools/GridClicks.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KVRemarkText.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/transactions/KZOverLijstDialogs.h"
#include "engine/core/KZSaldos.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KZUtilsText.h"
#include "MainCommandsFixture.h"
#include "MainListFixture.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/transactions/TOverschrForm2.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/transactions/TChangeCodeForm.h"
#include "ui/transactions/TChangeRelForm.h"
#include "ui/transactions/TEdBedragForm.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TOverlijstInfo.h"
#include "ui/transactions/TSearchAndReplaceForm.h"
#include "ui/transactions/TSelectDateForm.h"
#include "ui/transactions/TZoekOverForm.h"
#include "ui/mainwindow/KZDialogHost.h"
#include "ui/tools/documents/TEditAttachmentForm.h"
#include "ui/transactions/TOverlijstEdit.h"

namespace kv {
using test::MainCommands;

namespace {

// A key pressed on the list's grid.
void GridKey(TKVGrid* grid, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(grid, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods);
  QApplication::sendEvent(grid, &release);
}

// The first shown row of the list's grid with a cell that shows `text`; -1 when there is none.
int ListRowShowing(const TKVGrid& grid, const QString& text) {
  for (int c = 0; c < grid.Model().GetColumns(); ++c)
    if (const int r = test::ShownRowOf(grid, c, text); r >= 0) return r;
  return -1;
}

// Runs `act` in the list of every transaction from the book's start ("All_OSList", then "Vanaf
// start boekhouding"), then closes the list and the program without saving.
void InWholeList(TKasvoloMainForm& form, const std::function<void(TKZOverlijstForm&)>& act) {
  bool done = false;
  test::WhenModalShows([&](QWidget* w) {
    auto* list = qobject_cast<TKZOverlijstForm*>(w);
    ASSERT_NE(list, nullptr);
    test::ListAction(*list, "VanafStartBoekhouding")->trigger();
    const TKVGridModel& m = list->DataGrid1->Model();
    ASSERT_GE(m.GetRows(), m.FixedRows() + 3);
    act(*list);
    list->reject();
    done = true;
  });
  QAction* all = MainAction(&form, "All_OSList");
  ASSERT_NE(all, nullptr);
  ASSERT_TRUE(all->isEnabled());
  all->trigger();
  ASSERT_TRUE(test::RunUntil([&]() { return done; }, test::kPatienceMs));
  form.run.SaveOnClose = false;
  form.close();
}

// A click on the list's ribbon button of `action`.
void ClickListButton(TKZOverlijstForm& list, QAction* action) {
  auto* b = list.findChild<TRibSpeedButton*>(action->objectName() + "Button");
  ASSERT_NE(b, nullptr) << action->objectName().toStdString();
  ASSERT_TRUE(b->isEnabled());
  QTest::mouseClick(b, Qt::LeftButton);
}

int Listed(const Book& book) {
  int n = 0;
  for (WOSPointer w = book.FirstWOS(); w; w = w->Next()) ++n;
  return n;
}

}  // namespace

TEST_F(MainCommands, TheListDeletesMarkedRowsAndItsUndoBringsThemBack) {
  auto form = Start({book});
  Book& bk = form->run.book;
  const int before = Listed(bk);
  int marked = 0, afterDelete = -1, afterUndo = -1, afterChange = 0;
  std::string hint, firstDescription, changed;
  bool done = false;
  test::WhenModalShows([&](QWidget* w) {
    auto* list = qobject_cast<TKZOverlijstForm*>(w);
    ASSERT_NE(list, nullptr);
    TKVGridModel& m = list->DataGrid1->Model();
    ASSERT_GE(m.GetRows(), 4);
    for (int r = 1; r <= 3; ++r) m.MarkRow(r);
    marked = m.MarkedRowCount;
    host.Answer(mrYes);
    list->findChild<QAction*>("DeleteOS")->trigger();
    afterDelete = Listed(bk);
    hint = list->Edit->UndoChanges->toolTip().toStdString();
    EXPECT_TRUE(list->Edit->UndoChanges->isEnabled());
    host.Answer(mrYes);
    list->Edit->UndoChanges->trigger();
    afterUndo = Listed(bk);
    EXPECT_FALSE(list->Edit->UndoChanges->isEnabled());

    // "Omschrijving" of two marked rows through the field box.
    m.MarkAllRows(false);
    m.MarkRow(1);
    m.MarkRow(2);
    firstDescription = ListWOSAt(bk, 1)->Omschrijving;
    list->Edit->ChangeCB->setCurrentIndex(6);
    host.AnswerInput("Nieuwe omschrijving", true);
    list->Edit->ChangeSingleField->trigger();
    for (int r = 1; r <= bk.ListWOSCount; ++r)
      if (ListWOSAt(bk, r)->Omschrijving == "Nieuwe omschrijving") ++afterChange;
    changed = list->Edit->UndoChanges->toolTip().toStdString();
    host.Answer(mrYes);
    list->Edit->UndoChanges->trigger();
    test::SaveShot(list, "list_after_undo");
    list->reject();
    done = true;
  });
  Run(*form, "All_OSList");
  ASSERT_TRUE(test::RunUntil([&]() { return done; }, test::kPatienceMs));
  EXPECT_EQ(marked, 3);
  EXPECT_EQ(afterDelete, before - 3);
  EXPECT_EQ(hint, "Verwijdering van 3 overschrijving(en) ongedaan maken");
  EXPECT_EQ(afterUndo, before);
  EXPECT_EQ(afterChange, 2);
  EXPECT_EQ(changed, "Omschrijving-wijziging van 2 overschrijving(en) ongedaan maken");
  int back = 0;
  for (WOSPointer w = bk.FirstWOS(); w; w = w->Next())
    if (w->Omschrijving == "Nieuwe omschrijving") ++back;
  EXPECT_EQ(back, 0);
  EXPECT_TRUE(host.AllAnswersUsed());
  form->run.SaveOnClose = false;
  form->close();
}

// Two bookings typed on one day, each from the worksheet's two clicks through the entry window:
// the bank's list shows them in the order they were typed, behind what the day held, each with a
// running balance the account had after it.
TEST_F(MainCommands, BookingsTypedOnOneDayAreListedInTheOrderTyped) {
  auto form = Start({book});
  Book& bk = form->run.book;
  Session& s = form->run.session;
  int bank = 0;
  std::vector<int> expenses;
  for (int b = 1; b <= bk.Bronnen.Count(); ++b) {
    if (!form->Werkblad->ButtonOfBron(b) || !bk.Bronnen[b].ActiveIn(s.CurBoekjaar)) continue;
    if (bk.Bronnen[b].Naam == "Betaalrekening") bank = b;
    else if (bk.Bronnen[b].Brontype == 6 && expenses.size() < 2) expenses.push_back(b);
  }
  ASSERT_GT(bank, 0);
  ASSERT_EQ(expenses.size(), 2u);
  const TDateTime today = DateOf(s.Today());
  const double before = BronSaldoOnDate(bk, bank, today, true);

  struct Typed {
    int to;
    const char* amount;
    const char* text;
  } typed[] = {{expenses[0], "10,00", "Boodschappen markt"}, {expenses[1], "20,00", "Kleding uitverkoop"}};
  for (const Typed& t : typed) {
    bool shown = false;
    test::WhenShown<TOverschrForm2>([&](TOverschrForm2* e) {
      shown = true;
      EXPECT_EQ(e->EnterDate1->DateEntered(), today);
      e->EditBedrag->selectAll();
      QTest::keyClicks(e->EditBedrag, t.amount);
      e->OmschrMemo->selectAll();
      QTest::keyClicks(e->OmschrMemo, t.text);
      QTest::mouseClick(e->OKBut, Qt::LeftButton);
    });
    test::Click(form->Werkblad->ButtonOfBron(bank), QPoint(8, 8));
    test::Click(form->Werkblad->ButtonOfBron(t.to), QPoint(8, 8));
    ASSERT_TRUE(test::RunUntil([&] { return shown && !QApplication::activeModalWidget(); }, test::kPatienceMs));
  }

  // The bank's list: "Lijst met overschrijvingen", then a click on the bank's button.
  bool read = false;
  test::WhenShown<TKZOverlijstForm>([&](TKZOverlijstForm* list) {
    TKVGrid& grid = *list->DataGrid1;
    const TKVGridModel& m = grid.Model();
    int oms = -1, saldo = -1;
    for (int c = 0; c < m.GetColumns(); ++c) {
      const std::string header = m.GetCellText(ctmScreen, 0, c);
      if (header == "Omschrijving") oms = c;
      if (header == "Saldo") saldo = c;
    }
    ASSERT_GE(oms, 0);
    ASSERT_GE(saldo, 0);
    const int first = test::ShownRowOf(grid, oms, typed[0].text);
    const int second = test::ShownRowOf(grid, oms, typed[1].text);
    ASSERT_GE(first, m.FixedRows());
    EXPECT_EQ(second, first + 1) << "in the order typed";
    const auto balance = [&](int row) {
      double v = 0;
      EXPECT_TRUE(ParseNumber(test::ShownText(grid, saldo, row).toStdString(), v, false, s.Regional.UserFormatSettings));
      return v;
    };
    EXPECT_NEAR(balance(first), before - 10, 0.001);
    EXPECT_NEAR(balance(second), before - 30, 0.001);
    test::SaveShot(list, "list_typed_in_order");
    read = true;
    list->reject();
  });
  Run(*form, "st_OverzichtLijst");
  test::Click(form->Werkblad->ButtonOfBron(bank), QPoint(8, 8));
  ASSERT_TRUE(test::RunUntil([&] { return read && !QApplication::activeModalWidget(); }, test::kPatienceMs));
  form->run.SaveOnClose = false;
  form->close();
}

// The grid as a user works it: a double click on a row edits that row alone (the amount typed in
// the entry window reaches the book, the source's button and the refilled grid), and Enter edits
// the current row.
TEST_F(MainCommands, TheListsGridEditsOnADoubleClickAndOnItsRecordKeys) {
  auto form = Start({book});
  Book& bk = form->run.book;
  const int before = Listed(bk);
  InWholeList(*form, [&](TKZOverlijstForm& listWindow) {
    TKZOverlijstForm* list = &listWindow;
    TKVGrid* grid = list->DataGrid1;
    TKVGridModel& m = grid->Model();

    // A double click on the second row edits it alone, even with another row marked.
    const int row = m.FixedRows() + 1;
    const WOSPointer target = ListWOSAt(bk, m.GetDataRow(row));
    ASSERT_NE(target, nullptr);
    const std::string omschrijving = target->Omschrijving;
    const int bron = target->VanBron;
    const double bronBefore = form->Werkblad->ButtonOfBron(bron) ? form->Werkblad->ButtonOfBron(bron)->Bedrag() : 0;
    const double amountBefore = target->Bedrag;
    m.MarkRow(m.GetDataRow(m.FixedRows()));
    int entries = 0;
    test::WhenShown<TOverschrForm2>([&](TOverschrForm2* e) {
      ++entries;
      e->EditBedrag->setText("4321,50");
      e->OKBut->click();
    });
    test::DoubleClickGridCell(*grid, 1, row);
    ASSERT_TRUE(test::RunUntil([&]() { return entries == 1 && QApplication::activeModalWidget() == list; },
                               test::kPatienceMs));
    int edited = 0, leftAlone = 0;
    for (WOSPointer p = bk.FirstWOS(); p; p = p->Next()) {
      if (p->Omschrijving == omschrijving && p->Bedrag == 4321.5) ++edited;
      if (p->Bedrag == 4321.5 && p->Omschrijving != omschrijving) ++leftAlone;
    }
    EXPECT_EQ(edited, 1);
    EXPECT_EQ(leftAlone, 0) << "only the double-clicked row was edited";
    EXPECT_EQ(Listed(bk), before);
    EXPECT_GE(ListRowShowing(*grid, "4.321,50"), m.FixedRows()) << "the refilled grid shows it";
    if (TKasvoloButton* b = form->Werkblad->ButtonOfBron(bron)) {
      EXPECT_NE(b->Bedrag(), bronBefore) << "the source's button follows (was " << amountBefore << ")";
    }

    // Enter edits the current row; the user cancels.
    m.MarkAllRows(false);
    test::WhenShown<TOverschrForm2>([&](TOverschrForm2* e) {
      ++entries;
      e->CancelBut->click();
    });
    grid->setFocus();
    GridKey(grid, Qt::Key_Return);
    EXPECT_TRUE(test::RunUntil([&]() { return entries == 2 && QApplication::activeModalWidget() == list; },
                               test::kPatienceMs));
    EXPECT_EQ(Listed(bk), before);
  });
}

// "Kopiëren" and "Splitsen" (their ribbon buttons) and "Nieuw" (Insert) on a row the user clicked: each
// goes through the entry window, the book holds what was typed there, the refilled grid shows
// it, and the source buttons follow.
TEST_F(MainCommands, TheListCopiesSplitsAndMakesTransactionsThroughTheEntryWindow) {
  auto form = Start({book});
  Book& bk = form->run.book;
  const int before = Listed(bk);
  InWholeList(*form, [&](TKZOverlijstForm& listWindow) {
    TKZOverlijstForm* list = &listWindow;
    TKVGrid* grid = list->DataGrid1;
    TKVGridModel& m = grid->Model();
    const auto shows = [grid](const QString& text) { return ListRowShowing(*grid, text) >= 0; };
    const auto rowOf = [&m, &bk](WOSPointer p) {
      for (int r = m.FixedRows(); r < m.GetRows(); ++r)
        if (ListWOSAt(bk, m.GetDataRow(r)) == p) return r;
      return -1;
    };
    const auto count = [&bk](const std::function<bool(const Overschrijvingen&)>& match) {
      int n = 0;
      for (WOSPointer p = bk.FirstWOS(); p; p = p->Next()) n += match(*p) ? 1 : 0;
      return n;
    };
    int entries = 0;
    const auto enter = [&](const char* amount) {
      test::WhenShown<TOverschrForm2>([&entries, amount](TOverschrForm2* e) {
        ++entries;
        e->EditBedrag->setText(amount);
        e->OKBut->click();
      });
    };
    const auto backToList = [&](int n) {
      return test::RunUntil([&]() { return entries == n && QApplication::activeModalWidget() == list; },
                            test::kPatienceMs);
    };

    // A transaction of a plain kind, clicked with the mouse.
    WOSPointer target = nullptr;
    for (int r = m.FixedRows(); r < m.GetRows() && !target; ++r) {
      WOSPointer p = ListWOSAt(bk, m.GetDataRow(r));
      if (p && GetOSKind(bk, *p) == okGewoon && p->Boekjaar == form->run.session.CurBoekjaar && p->Bedrag > 10 &&
          form->Werkblad->ButtonOfBron(p->NaarBron))
        target = p;
    }
    ASSERT_NE(target, nullptr);
    const Overschrijvingen original = *target;
    TKasvoloButton* naar = form->Werkblad->ButtonOfBron(original.NaarBron);
    const double naarBefore = naar->Bedrag();
    test::ClickGridCell(*grid, 1, rowOf(target));
    ASSERT_EQ(ListWOSAt(bk, m.GetDataRow(m.Selection.Top)), target);

    // Kopiëren: the copy with the amount typed; the original stays.
    enter("7,25");
    grid->setFocus();
    ClickListButton(*list, list->Edit->CopyOS);
    ASSERT_TRUE(backToList(1));
    EXPECT_EQ(Listed(bk), before + 1);
    EXPECT_EQ(count([&](const Overschrijvingen& o) {
                return o.Omschrijving == original.Omschrijving && o.Bedrag == 7.25 && o.VanBron == original.VanBron &&
                       o.NaarBron == original.NaarBron;
              }),
              1);
    EXPECT_EQ(count([&](const Overschrijvingen& o) { return o.OSNummer == original.OSNummer; }), 1);
    EXPECT_TRUE(shows("7,25"));
    EXPECT_NEAR(std::fabs(naar->Bedrag() - naarBefore), 7.25, 0.001) << "the to-source's button follows";

    // Splitsen: the first part gets 3,00, the second the rest; the original is gone and the
    // sources' balances stay.
    const double naarAfterCopy = naar->Bedrag();
    const int row = rowOf(target);
    ASSERT_GE(row, m.FixedRows());
    test::ClickGridCell(*grid, 1, row);
    int parts = 0;
    test::WhenShown<TOverschrForm2>([&](TOverschrForm2* e) {
      ++entries;
      ++parts;
      e->EditBedrag->setText("3,00");
      test::WhenShown<TOverschrForm2>([&](TOverschrForm2* second) {
        ++entries;
        ++parts;
        second->OKBut->click();  // the rest, as proposed
      });
      e->OKBut->click();
    });
    ClickListButton(*list, list->Edit->SplitOS2);
    ASSERT_TRUE(backToList(3));
    EXPECT_EQ(parts, 2);
    EXPECT_EQ(Listed(bk), before + 2);
    const std::string partOf = original.Omschrijving + " (deel ";
    EXPECT_EQ(count([&](const Overschrijvingen& o) { return o.Omschrijving.rfind(partOf, 0) == 0 && o.Bedrag == 3.0; }), 1);
    EXPECT_EQ(count([&](const Overschrijvingen& o) {
                return o.Omschrijving.rfind(partOf, 0) == 0 && std::fabs(o.Bedrag - (original.Bedrag - 3.0)) < 0.001;
              }),
              1);
    EXPECT_EQ(count([&](const Overschrijvingen& o) { return o.Omschrijving == original.Omschrijving && o.Bedrag == original.Bedrag; }),
              0);
    EXPECT_NEAR(naar->Bedrag(), naarAfterCopy, 0.001);
    EXPECT_TRUE(shows("3,00"));

    // Nieuw: the entry window without sources; the user picks them and an amount.
    test::WhenShown<TOverschrForm2>([&](TOverschrForm2* e) {
      ++entries;
      e->VanBronBox->setCurrentIndex(e->VanBronBox->findText(QString::fromStdString(bk.Bronnen[original.VanBron].Naam)));
      e->NaarBronBox->setCurrentIndex(e->NaarBronBox->findText(QString::fromStdString(bk.Bronnen[original.NaarBron].Naam)));
      e->EditBedrag->setText("55,55");
      e->OmschrMemo->setPlainText("Nieuw uit de lijst");
      e->OKBut->click();
    });
    GridKey(grid, Qt::Key_Insert);
    ASSERT_TRUE(backToList(4));
    EXPECT_EQ(Listed(bk), before + 3);
    EXPECT_EQ(count([&](const Overschrijvingen& o) {
                return o.Omschrijving == "Nieuw uit de lijst" && o.Bedrag == 55.55 && o.VanBron == original.VanBron &&
                       o.NaarBron == original.NaarBron;
              }),
              1);
    EXPECT_TRUE(shows("55,55"));
    EXPECT_NEAR(std::fabs(naar->Bedrag() - naarAfterCopy), 55.55, 0.001);
  });
}

// A row edited in the list ("Gewijzigd: Ja"), then split and the split undone with the ribbon's
// buttons: the row comes back as it was before the split, its mark included, and the edit is
// still to be undone, which gives the row its first description back.
TEST_F(MainCommands, ASplitUndoneInTheListGivesBackTheRowWithItsMarkAndTheUndoBeforeIt) {
  auto form = Start({book});
  Book& bk = form->run.book;
  InWholeList(*form, [&](TKZOverlijstForm& listWindow) {
    TKZOverlijstForm* list = &listWindow;
    TKVGrid* grid = list->DataGrid1;
    TKVGridModel& m = grid->Model();
    if (!list->Info->DetailPanel->isVisible()) test::ListAction(*list, "Details")->trigger();
    const auto rowOfNumber = [&](int32_t number) {
      for (int r = m.FixedRows(); r < m.GetRows(); ++r)
        if (WOSPointer p = ListWOSAt(bk, m.GetDataRow(r)); p && p->OSNummer == number) return r;
      return -1;
    };
    const auto changed = [&](int32_t number) {
      test::ClickGridCell(*grid, 1, rowOfNumber(number));
      auto* l = list->Info->DetailPanel->findChild<QLabel*>("ChangedLab");
      return l ? l->text().toStdString() : std::string("?");
    };
    WOSPointer target = nullptr;
    for (int r = m.FixedRows(); r < m.GetRows() && !target; ++r) {
      WOSPointer p = ListWOSAt(bk, m.GetDataRow(r));
      if (p && GetOSKind(bk, *p) == okGewoon && p->Boekjaar == form->run.session.CurBoekjaar && p->Bedrag > 10) target = p;
    }
    ASSERT_NE(target, nullptr);
    const Overschrijvingen original = *target;
    EXPECT_EQ(changed(original.OSNummer), "Nee");

    // The row edited through the entry window: a description typed.
    int entries = 0;
    test::WhenShown<TOverschrForm2>([&](TOverschrForm2* e) {
      ++entries;
      e->OmschrMemo->selectAll();
      QTest::keyClicks(e->OmschrMemo, "Nagekeken");
      QTest::mouseClick(e->OKBut, Qt::LeftButton);
    });
    test::DoubleClickGridCell(*grid, 1, rowOfNumber(original.OSNummer));
    ASSERT_TRUE(test::RunUntil([&] { return entries == 1 && QApplication::activeModalWidget() == list; }, test::kPatienceMs));
    EXPECT_EQ(changed(original.OSNummer), "Ja");
    const std::string editHint = list->Edit->UndoChanges->toolTip().toStdString();
    EXPECT_EQ(editHint, "Wijziging van 1 overschrijving(en) ongedaan maken");

    // Split in 3,00 and the rest, then undone.
    test::WhenShown<TOverschrForm2>([&](TOverschrForm2* first) {
      ++entries;
      first->EditBedrag->selectAll();
      QTest::keyClicks(first->EditBedrag, "3,00");
      test::WhenShown<TOverschrForm2>([&](TOverschrForm2* second) {
        ++entries;
        QTest::mouseClick(second->OKBut, Qt::LeftButton);
      });
      QTest::mouseClick(first->OKBut, Qt::LeftButton);
    });
    ClickListButton(*list, list->Edit->SplitOS2);
    ASSERT_TRUE(test::RunUntil([&] { return entries == 3 && QApplication::activeModalWidget() == list; }, test::kPatienceMs));
    EXPECT_EQ(rowOfNumber(original.OSNummer), -1);
    host.Answer(mrYes);  // "Splitsing van 1 overschrijving ongedaan maken?"
    ClickListButton(*list, list->Edit->UndoChanges);
    ASSERT_GE(rowOfNumber(original.OSNummer), m.FixedRows());
    const WOSPointer back = ListWOSAt(bk, m.GetDataRow(rowOfNumber(original.OSNummer)));
    EXPECT_EQ(back->Omschrijving, "Nagekeken");
    EXPECT_DOUBLE_EQ(back->Bedrag, original.Bedrag);
    EXPECT_EQ(changed(original.OSNummer), "Ja");
    EXPECT_TRUE(list->Edit->UndoChanges->isEnabled());
    EXPECT_EQ(list->Edit->UndoChanges->toolTip().toStdString(), editHint);

    // The edit undone: the first description.
    host.Answer(mrYes);
    ClickListButton(*list, list->Edit->UndoChanges);
    ASSERT_GE(rowOfNumber(original.OSNummer), m.FixedRows());
    EXPECT_EQ(ListWOSAt(bk, m.GetDataRow(rowOfNumber(original.OSNummer)))->Omschrijving, original.Omschrijving);
    EXPECT_EQ(changed(original.OSNummer), "Nee");
    EXPECT_TRUE(host.AllAnswersUsed());
  });
}

// While a transaction is split, the entry window's balances count its amount once: the first
// part's window leaves the original out, the second counts the first part and not the original
// besides. Splitting through the list's ribbon button, the amounts typed.
TEST_F(MainCommands, WhileSplittingTheBalancesCountTheOriginalOnce) {
  auto form = Start({book});
  Book& bk = form->run.book;
  Session& session = form->run.session;
  InWholeList(*form, [&](TKZOverlijstForm& listWindow) {
    TKZOverlijstForm* list = &listWindow;
    TKVGrid* grid = list->DataGrid1;
    TKVGridModel& m = grid->Model();
    // A transaction of this year between two sources, both shown with their balance.
    WOSPointer target = nullptr;
    int row = -1;
    for (int r = m.FixedRows(); r < m.GetRows() && !target; ++r) {
      WOSPointer p = ListWOSAt(bk, m.GetDataRow(r));
      if (p && GetOSKind(bk, *p) == okGewoon && p->Boekjaar == session.CurBoekjaar && p->Bedrag > 40 &&
          bk.Bronnen[p->VanBron].Brontype == 1) {
        target = p;
        row = r;
      }
    }
    ASSERT_NE(target, nullptr);
    const Overschrijvingen original = *target;
    const auto shown = [&](int bron, double value) {
      return QString::fromStdString(
          FormatBedragValutaIn(session, session.InputEuro != 0, value * BronSaldoSign(bk, bron)));
    };
    const auto amountOf = [](const QLabel* label) { return label->text().section(": ", 1); };
    const double vanBefore = BronYearSaldo(bk, original.VanBron, original.Boekjaar);
    const double naarBefore = BronYearSaldo(bk, original.NaarBron, original.Boekjaar);
    // Without the original the from source holds its amount more, the to source less.
    const double vanWithout = vanBefore + original.Bedrag, naarWithout = naarBefore - original.Bedrag;
    QString van1, naar1, van2, naar2;
    int parts = 0;
    test::WhenShown<TOverschrForm2>([&](TOverschrForm2* first) {
      ++parts;
      van1 = amountOf(first->SaldoBron1Lab);
      naar1 = amountOf(first->SaldoBron2Lab);
      first->EditBedrag->selectAll();
      QTest::keyClicks(first->EditBedrag, "30,00");
      test::WhenShown<TOverschrForm2>([&](TOverschrForm2* second) {
        ++parts;
        van2 = amountOf(second->SaldoBron1Lab);
        naar2 = amountOf(second->SaldoBron2Lab);
        QTest::mouseClick(second->OKBut, Qt::LeftButton);  // the rest, as proposed
      });
      QTest::mouseClick(first->OKBut, Qt::LeftButton);
    });
    test::ClickGridCell(*grid, 1, row);
    ClickListButton(*list, list->Edit->SplitOS2);
    ASSERT_TRUE(test::RunUntil([&]() { return parts == 2 && QApplication::activeModalWidget() == list; },
                               test::kPatienceMs));
    EXPECT_EQ(van1, shown(original.VanBron, vanWithout));
    EXPECT_EQ(naar1, shown(original.NaarBron, naarWithout));
    EXPECT_EQ(van2, shown(original.VanBron, vanWithout - 30)) << "the first part counts, the original not";
    EXPECT_EQ(naar2, shown(original.NaarBron, naarWithout + 30));
    // Split, the book's balances are what they were.
    EXPECT_NEAR(BronYearSaldo(bk, original.VanBron, original.Boekjaar), vanBefore, 0.001);
    EXPECT_NEAR(BronYearSaldo(bk, original.NaarBron, original.Boekjaar), naarBefore, 0.001);
  });
}

// "Zoeken en Vervangen" typed into its dialog: the box that counts the replacements comes when
// the list already shows the new texts.
TEST_F(MainCommands, TheSearchAndReplaceCountComesOverTheNewTexts) {
  auto form = Start({book});
  Book& bk = form->run.book;
  TKZDialogHost real;
  InstallDialogHost(&real);
  QString boxText;
  int rowsShowingNew = -1;
  InWholeList(*form, [&](TKZOverlijstForm& listWindow) {
    TKZOverlijstForm* list = &listWindow;
    TKVGrid* grid = list->DataGrid1;
    TKVGridModel& m = grid->Model();
    // A row whose description is one plain line.
    int row = -1;
    std::string description;
    for (int r = m.FixedRows(); r < m.GetRows() && row < 0; ++r) {
      WOSPointer p = ListWOSAt(bk, m.GetDataRow(r));
      const auto plain = [](const std::string& t) {
        return t.size() >= 6 && std::all_of(t.begin(), t.begin() + 4, [](char c) { return c > ' ' && c < 0x7F; }) &&
               t.find_first_of("|\r\n") == std::string::npos;
      };
      if (p && plain(p->Omschrijving)) {
        row = r;
        description = p->Omschrijving;
      }
    }
    ASSERT_GE(row, 0);
    const QString word = QString::fromStdString(description.substr(0, 4));
    const QString replaced = "Vervangen" + QString::fromStdString(description.substr(4));
    test::ClickGridCell(*grid, 1, row);
    test::WhenShown<TSearchAndReplaceForm>([&](TSearchAndReplaceForm* d) {
      d->VanEd->selectAll();
      QTest::keyClicks(d->VanEd, word);
      d->NaarEd->selectAll();
      QTest::keyClicks(d->NaarEd, "Vervangen");
      if (!d->CSCB->isChecked()) QTest::mouseClick(d->CSCB, Qt::LeftButton);
      test::WhenShown<QMessageBox>([&](QMessageBox* box) {
        boxText = box->text();
        rowsShowingNew = ListRowShowing(*grid, replaced);
        QTest::keyClick(box, Qt::Key_Return);
      });
      QTest::mouseClick(d->OKBut, Qt::LeftButton);
    });
    ClickListButton(*list, list->Edit->SearchAndReplace);
    ASSERT_TRUE(test::RunUntil([&]() { return !boxText.isEmpty() && QApplication::activeModalWidget() == list; },
                               test::kPatienceMs));
  });
  InstallDialogHost(&host);
  EXPECT_TRUE(boxText.contains("vervangen door \"Vervangen\"")) << boxText.toStdString();
  EXPECT_GE(rowsShowingNew, 0) << "the list shows the new text under the box";
}

TEST_F(MainCommands, TheSearchIsSavedAsASelectionButNotUnderAnEmptyNameAndListsWhatItFinds) {
  auto form = Start({book});
  Book& bk = form->run.book;
  const int selections = bk.Selecties.Count();
  std::string word;
  for (WOSPointer w = bk.FirstWOS(); w && word.empty(); w = w->Next())
    if (w->Omschrijving.size() >= 4) word = w->Omschrijving.substr(0, 4);
  ASSERT_FALSE(word.empty());
  std::vector<std::string> messages;
  int listMode = -1, listRows = 0;
  bool listed = false;
  test::WhenShown<TZoekOverForm>([&](TZoekOverForm* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Overschrijving zoeken");
    dlg->ZoekOpdrEd->setText(QString::fromStdString(word));
    dlg->BedragEd->setText("0");
    host.AnswerInput("", true);
    dlg->Button1->click();
    host.AnswerInput("Mijn zoekopdracht", true);
    dlg->Button1->click();
    messages = host.MessagesWithout(kClockBehindBook);
    test::WhenShown<TKZOverlijstForm>([&](TKZOverlijstForm* list) {
      listMode = form->run.session.AppState;
      listRows = list->DataGrid1->Model().GetRows();
      list->reject();
      listed = true;
    });
    dlg->ZoekBtn->click();
  });
  Run(*form, "SearchTrans");
  ASSERT_TRUE(test::RunUntil([&]() { return listed; }, test::kPatienceMs));
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "Geef een naam voor de selectie:",
                          "Geen naam ingevuld! De zoekopdracht is niet als selectie opgeslagen.",
                          "Geef een naam voor de selectie:",
                          "Zoekopdracht opgeslagen als Selectie met de naam \"Mijn zoekopdracht\""}));
  ASSERT_EQ(bk.Selecties.Count(), selections + 1);
  EXPECT_EQ(bk.Selecties[selections + 1].ZoekOpdracht, word);
  EXPECT_EQ(bk.Selecties[0].Naam, "Zoek Overschrijving");
  EXPECT_EQ(listMode, asLijstZoeken);
  EXPECT_GE(listRows, 2);

  // The search remembers its text for the next opening.
  std::string again;
  test::WhenShown<TZoekOverForm>([&](TZoekOverForm* dlg) {
    again = dlg->ZoekOpdrEd->text().toStdString();
    dlg->CancelBut->click();
  });
  Run(*form, "SearchTrans");
  ASSERT_TRUE(test::RunUntil([&]() { return !again.empty(); }, test::kPatienceMs));
  EXPECT_EQ(again, word);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheSelectionsEditorRefusesANameAnotherSelectionHas) {
  auto form = Start({book});
  Book& bk = form->run.book;
  bk.Selecties.Clear();
  WSelecties s;
  s.Naam = "Dubbel";
  s.MaxBedrag = 100000000;
  bk.Selecties.Add(s);
  bk.Selecties.Add(s);
  bool stayedOpen = false, closed = false;
  std::string warning;
  test::WhenShown<TMaakSelForm>([&](TMaakSelForm* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Selecties");
    EXPECT_EQ(dlg->OmschrComboBox->count(), 2);
    EXPECT_TRUE(dlg->OmschrEd->isEnabled());
    dlg->OKBut->click();
    warning = host.Messages().empty() ? "" : host.Messages().back();
    stayedOpen = dlg->isVisible();
    dlg->OmschrEd->setText("Enkel");
    dlg->OKBut->click();
    closed = !dlg->isVisible();
  });
  Run(*form, "BewerkSelecties");
  ASSERT_TRUE(test::RunUntil([&]() { return closed; }, test::kPatienceMs));
  EXPECT_EQ(warning, "Er bestaat al een Selectie met de naam \"Dubbel\" ! Kies een andere naam.");
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(bk.Selecties[2].Naam, "Enkel");
  EXPECT_EQ(bk.Selecties[1].Naam, "Dubbel");
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheFieldBoxsAmountAndTheSearchAndReplaceAskThroughTheirDialogs) {
  auto form = Start({book});
  Book& bk = form->run.book;
  form->run.session.InputEuro = 1;
  double amountAfter = 0, amountBack = 0;
  std::string descriptionAfter, word;
  bool done = false;
  test::WhenModalShows([&](QWidget* w) {
    auto* list = qobject_cast<TKZOverlijstForm*>(w);
    ASSERT_NE(list, nullptr);
    TKVGridModel& m = list->DataGrid1->Model();
    ASSERT_GE(m.GetRows(), 2);
    // Row 1's amount through "Bedrag wijzigen".
    WOSPointer first = ListWOSAt(bk, 1);
    ASSERT_TRUE(first);
    const double before = first->Bedrag;
    m.MarkRow(1);
    list->Edit->ChangeCB->setCurrentIndex(5);
    ASSERT_EQ(list->Edit->ChangeCB->currentText(), "Bedrag");
    test::WhenShown<TEdBedragForm>([&](TEdBedragForm* d) {
      d->EdBedrag->setText("12,34");
      d->OKBut->click();
    });
    list->Edit->ChangeSingleField->trigger();
    amountAfter = ListWOSAt(bk, 1)->Bedrag;
    host.Answer(mrYes);
    list->Edit->UndoChanges->trigger();
    amountBack = ListWOSAt(bk, 1)->Bedrag;
    EXPECT_NEAR(amountBack, before, 0.005);

    // "Zoeken en Vervangen" on the marked row's description.
    m.MarkAllRows(false);
    m.MarkRow(1);
    const std::string description = ListWOSAt(bk, 1)->Omschrijving;
    ASSERT_GE(description.size(), 3u);
    word = description.substr(0, 3);
    EXPECT_TRUE(list->Edit->SearchAndReplace->isEnabled());
    test::WhenShown<TSearchAndReplaceForm>([&](TSearchAndReplaceForm* d) {
      EXPECT_FALSE(d->ConfirmCB->isVisible());
      d->VanEd->setText(QString::fromStdString(word));
      d->NaarEd->setText("QQQ");
      d->CSCB->setChecked(true);
      d->OKBut->click();
    });
    list->Edit->SearchAndReplace->trigger();
    descriptionAfter = ListWOSAt(bk, 1)->Omschrijving;
    list->reject();
    done = true;
  });
  Run(*form, "All_OSList");
  ASSERT_TRUE(test::RunUntil([&]() { return done; }, test::kPatienceMs));
  EXPECT_NEAR(amountAfter, 12.34, 0.005);
  EXPECT_EQ(descriptionAfter.substr(0, 3), "QQQ");
  bool told = false;
  for (const std::string& msg : host.Messages()) told = told || msg.find("vervangen door \"QQQ\"") != std::string::npos;
  EXPECT_TRUE(told);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheFieldBoxsDialogsOpenOnTheClickedTransactionsValues) {
  auto form = Start({book});
  Book& bk = form->run.book;
  Session& session = form->run.session;
  InWholeList(*form, [&](TKZOverlijstForm& list) {
    TKVGrid* grid = list.DataGrid1;
    TKVGridModel& m = grid->Model();
    // A plain transaction of the open year, given a counterparty and a counter-account.
    WOSPointer target = nullptr;
    for (int r = m.FixedRows(); r < m.GetRows() && !target; ++r) {
      WOSPointer p = ListWOSAt(bk, m.GetDataRow(r));
      if (p && GetOSKind(bk, *p) == okGewoon && p->Boekjaar == session.CurBoekjaar && p->Bedrag > 10) target = p;
    }
    ASSERT_NE(target, nullptr);
    ASSERT_GT(bk.Relaties.Count(), 1);
    target->RelatieNummer = bk.Relaties[2].Nummer;
    target->IBANTegenrekeningnummer = "NL91ABNA0417164300";
    const Overschrijvingen original = *target;
    // Clicks the transaction's row, types the field into the field box and clicks "Veld wijzigen".
    const auto change = [&](const char* field) {
      int row = -1;
      for (int r = m.FixedRows(); r < m.GetRows() && row < 0; ++r)
        if (ListWOSAt(bk, m.GetDataRow(r)) == target) row = r;
      ASSERT_GE(row, m.FixedRows());
      test::ClickGridCell(*grid, 1, row);
      QTest::qWait(QApplication::keyboardInputInterval() + 50);  // a new typed search, not the last one's tail
      QTest::keyClicks(list.Edit->ChangeCB, field);
      ASSERT_EQ(list.Edit->ChangeCB->currentText().toStdString(), field);
      ClickListButton(list, list.Edit->ChangeSingleField);
    };

    std::string question, shownDate;
    TDateTime maxDate = 0;
    test::WhenShown<TSelectDateForm>([&](TSelectDateForm* d) {
      question = d->QuestionLabel->text().toStdString();
      shownDate = d->EnterDate1->text().toStdString();
      maxDate = d->EnterDate1->MaxDate();
      d->CancelBut->click();
    });
    change("Boekdatum");
    int y = 0, mo = 0, day = 0;
    DecodeDate(original.BoekDatum, y, mo, day);
    char date[16];
    std::snprintf(date, sizeof date, "%02d-%02d-%04d", day, mo, y);
    EXPECT_EQ(question, "Verander de Boekdatums van alle geselecteerde overschrijvingen in:");
    EXPECT_NE(shownDate.find(date), std::string::npos) << shownDate << " for " << date;
    EXPECT_EQ(maxDate, session.Today());

    std::string amount;
    test::WhenShown<TEdBedragForm>([&](TEdBedragForm* d) {
      amount = d->EdBedrag->text().toStdString();
      d->CancelBut->click();
    });
    change("Bedrag");
    ASSERT_FALSE(amount.empty());
    double shownEuro = 0;
    ASSERT_TRUE(EdBedragValue(session, amount, "Bedrag", shownEuro)) << amount;
    EXPECT_NEAR(shownEuro, original.Bedrag, 0.005) << amount;

    std::string relation;
    test::WhenShown<TChangeRelForm>([&](TChangeRelForm* d) {
      relation = d->RelList->currentItem() ? d->RelList->currentItem()->text().toStdString() : "";
      d->Button2->click();
    });
    change("Relatie");
    EXPECT_EQ(relation, GetRelatieName(bk, original.RelatieNummer));

    std::string caption, account;
    test::WhenShown<TChangeCodeForm>([&](TChangeCodeForm* d) {
      caption = d->windowTitle().toStdString();
      account = d->CodeCB->currentText().toStdString();
      d->BitBtn2->click();
    });
    change("Tegenrekening");
    EXPECT_EQ(caption, "Tegenrekening wijzigen");
    EXPECT_EQ(account, original.IBANTegenrekeningnummer);

    // Every dialog was cancelled: the transaction is as it was.
    EXPECT_EQ(target->BoekDatum, original.BoekDatum);
    EXPECT_EQ(target->Bedrag, original.Bedrag);
    EXPECT_EQ(target->RelatieNummer, original.RelatieNummer);
    EXPECT_EQ(target->IBANTegenrekeningnummer, original.IBANTegenrekeningnummer);
  });
}

// A transaction's remark names its attachment between square brackets, typed in "Opmerking
// bewerken"; "Bijlage openen" of the list and of the remark editor hand it to the desktop only as a
// document: a program, a script (under a document's name, reached from the books' folder with
// "..") or a desktop entry is refused with the documents' warning and nothing starts.
TEST_F(MainCommands, TheListOpensAnAttachmentOnlyAsADocument) {
  const std::string started = (dir / "gestart").string();
  const std::string script = "#!/bin/sh\ntouch '" + started + "'\n";
  const std::string downloads = (dir / "home" / "Downloads").string() + "/";
  fs::create_directories(downloads);
  struct Case {
    std::string file;
    std::string bytes;
    bool executable;
    std::string link;
    const char* why;  // "" for the document that opens
  } cases[] = {
      {data + "xterm", script, true, data + "xterm", "uitvoerbaar bestand"},
      {downloads + "factuur.pdf", script, true, "\\..\\..\\Downloads\\factuur.pdf", "uitvoerbaar bestand"},
      {data + "starter.desktop", "[Desktop Entry]\nType=Application\nExec=touch " + started + "\n", false,
       "starter.desktop", "programmabestand"},
      {data + "bon.pdf", std::string("\x7F" "ELF\x02\x01\x01", 7) + std::string(57, '\0'), false, "bon.pdf",
       "programmabestand"},
      {data + "nota.pdf", "%PDF-1.4 nota van de loodgieter", false, "nota.pdf", ""},
  };
  for (const Case& c : cases) {
    test::WriteFileBytes(c.file, c.bytes);
    fs::permissions(c.file, c.executable ? fs::perms(0755) : fs::perms(0644));
  }
  auto form = Start({book});
  Book& bk = form->run.book;
  InWholeList(*form, [&](TKZOverlijstForm& list) {
    TKVGrid* grid = list.DataGrid1;
    TKVGridModel& m = grid->Model();
    const auto rowOf = [&](WOSPointer w) {
      for (int r = m.FixedRows(); r < m.GetRows(); ++r)
        if (ListWOSAt(bk, m.GetDataRow(r)) == w) return r;
      return -1;
    };
    int next = m.FixedRows();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.link);
      const std::string shown = ResolveLinkPath(data, c.link);
      const std::string refused = std::string("Bestand \"") + shown + "\" niet geopend: " + c.why;
      WOSPointer target = nullptr;
      for (; next < m.GetRows() && !target; ++next) target = ListWOSAt(bk, m.GetDataRow(next));
      ASSERT_NE(target, nullptr);

      // The remark typed in the remark editor; its open button on the link first.
      test::ClickGridCell(*grid, 1, rowOf(target));
      host.Clear();
      desktop.opened.clear();
      bool edited = false;
      test::WhenShown<TEditAttachmentForm>([&](TEditAttachmentForm* e) {
        QTest::mouseClick(e->DelBut, Qt::LeftButton);
        QTest::keyClicks(e->OpmMemo, QString::fromStdString("Factuur [" + c.link + "] betaald"));
        QTextCursor at(e->OpmMemo->document());
        at.setPosition(12);
        const QRect r = e->OpmMemo->cursorRect(at);
        QTest::mouseClick(e->OpmMemo->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left() + 1, r.center().y()));
        QTest::mouseClick(e->Button3, Qt::LeftButton);
        QTest::mouseClick(e->Button1, Qt::LeftButton);
        edited = true;
      });
      ClickListButton(list, list.EditBijlage);
      ASSERT_TRUE(edited);
      EXPECT_EQ(GetRemarkText(bk, target->OpmerkingNummer), "Factuur [" + c.link + "] betaald");

      // "Bijlage openen" on the transaction's row.
      test::ClickGridCell(*grid, 1, rowOf(target));
      ClickListButton(list, list.OpenBijlage);
      if (*c.why) {
        EXPECT_EQ(host.Messages(), (std::vector<std::string>{refused, refused}));
        EXPECT_EQ(host.LastBox().type, TMsgDlgType::mtWarning);
        EXPECT_TRUE(desktop.opened.empty());
      } else {
        EXPECT_TRUE(host.Messages().empty());
        EXPECT_EQ(desktop.opened, (std::vector<std::string>{shown, shown}));
      }
    }
  });
  EXPECT_FALSE(fs::exists(started)) << "nothing was started";
}

}  // namespace kv
