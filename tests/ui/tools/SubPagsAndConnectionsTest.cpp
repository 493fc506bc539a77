// The sub-page window and the two connection windows driven through their buttons.
#include <QComboBox>
#include <QTest>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include "BookBuilder.h"
#include "GridClicks.h"
#include "GuiTestUtil.h"
#include "ScriptedDialogHost.h"
#include "TypedLetters.h"
#include "SubPageBook.h"
#include "GroepBuilder.h"
#include "engine/platform/KVClock.h"
#include "engine/storage/KVOptiesDefaults.h"
#include "ui/tools/connections/TEditVerbForm.h"
#include "ui/tools/connections/TMaakVerbForm.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/tools/subpages/TWijzigSubPags.h"

namespace kv {
namespace {

// Drives three dialogs through their own widgets and then reads back the book each of them edits.
// Two fixtures build a small book in their constructors, and gtest makes a new fixture for each
// test, so no change leaks from one test to the next. A test prepares the book, constructs the
// window on it, clicks, and compares the list or table, the book and the messages kept by the
// scripted host. Scripted answers have to be queued before the click that asks for them.
class WijzigSubPags : public ::testing::Test {
protected:
  static constexpr int kYear = 2020;
  WijzigSubPags() {
    BookBuilder b(book, 2020, 2020);
    const test::TSubPageBook layout = test::BuildSubPageBook(book, b, kYear);
    bron = layout.bron;
    groep = layout.groep;
    formule = layout.formule;
  }
  // Page numbers in the book count from 1, while the names in SubPagNames and the rows of the list
  // count from 0: page 3 has its name at index 2. A source keeps a page per year, hence the year
  // slot; groups and formulas hold a single number.
  int Page(int b) const { return book.Bronnen[b].SubPagina[YearSlot(kYear)]; }

  Book book;
  ScriptedDialogHost host;
  // The tests index these by the page an item starts on, 1 to 3: bron[3] is the number of the
  // source on page 3.
  std::array<int, 4> bron{};
  std::array<int, 4> groep{}, formule{};
};

TEST_F(WijzigSubPags, MovingPageThreeToTheTopRenumbersOnOk) {
  TWijzigSubPags form(nullptr, book, kYear);
  form.show();
  EXPECT_EQ(form.windowTitle(), "Subpagina's wijzigen");
  ASSERT_EQ(form.SubPList->count(), 3);
  form.SubPList->setCurrentRow(2);
  // One click moves the page up one place and the selection goes with it, so two clicks without
  // reselecting take row 2 to row 1 and then to row 0.
  form.Button6->click();
  form.Button6->click();
  EXPECT_EQ(form.SubPList->item(0)->text(), "Wonen");
  EXPECT_EQ(form.SubPList->currentRow(), 0);
  QApplication::processEvents();
  test::SaveShot(&form, "sub_pages");
  form.Button4->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // The old order 1, 2, 3 has become 3, 1, 2. What stood on page 3 is now on 1, page 1 went to 2
  // and page 2 to 3, for sources, groups and formulas alike.
  EXPECT_EQ(Page(bron[3]), 1);
  EXPECT_EQ(Page(bron[1]), 2);
  EXPECT_EQ(Page(bron[2]), 3);
  EXPECT_EQ(book.Groepen[groep[3]].SubPagina, 1);
  EXPECT_EQ(book.Formules[formule[2]].SubPagina, 3);
  EXPECT_EQ(book.SubPagNames[YearSlot(kYear)][0], "Wonen");
}

TEST_F(WijzigSubPags, CancelChangesNothing) {
  TWijzigSubPags form(nullptr, book, kYear);
  form.show();
  form.SubPList->setCurrentRow(2);
  form.Button6->click();
  host.AnswerInput("Anders", true);
  form.Button1->click();
  form.Button5->click();
  EXPECT_EQ(Page(bron[3]), 3);
  // The move put "Wonen" in row 1 of the list, so a window that wrote its order despite the cancel
  // would show up in both names checked here.
  EXPECT_EQ(book.SubPagNames[YearSlot(kYear)][2], "Wonen");
  EXPECT_EQ(book.SubPagNames[YearSlot(kYear)][1], "Sparen");
}

TEST_F(WijzigSubPags, DeleteAndAddFollowTheButtonsOnThePages) {
  TWijzigSubPags form(nullptr, book, kYear);
  form.show();
  EXPECT_TRUE(form.Button2->isEnabled());
  form.SubPList->setCurrentRow(1);  // "Sparen" holds a source, a group and a formula
  EXPECT_FALSE(form.Button2->isEnabled());

  // Empty the page "Sparen": now it may go.
  book.Bronnen[bron[2]].SubPagina[YearSlot(kYear)] = 1;
  book.Groepen[groep[2]].SubPagina = 1;
  book.Formules[formule[2]].SubPagina = 1;
  // The window is built anew after the book has changed, so its buttons are judged against the
  // emptied page. The first window never gets its OK click.
  TWijzigSubPags fresh(nullptr, book, kYear);
  fresh.show();
  fresh.SubPList->setCurrentRow(1);
  EXPECT_TRUE(fresh.Button2->isEnabled());
  host.Answer(mrYes);
  fresh.Button2->click();
  EXPECT_EQ(fresh.SubPList->count(), 2);

  // Up to ten pages: then "&Toevoegen" is disabled.
  for (int k = 3; k <= 10; ++k) {
    // The list holds k - 1 pages at this check, so the last round still finds the button enabled
    // with nine. Eight rounds on top of the two remaining pages give ten.
    EXPECT_TRUE(fresh.Button3->isEnabled());
    host.AnswerInput("pagina " + std::to_string(k), true);
    fresh.Button3->click();
  }
  EXPECT_EQ(fresh.SubPList->count(), 10);
  EXPECT_FALSE(fresh.Button3->isEnabled());
  // One confirmation and eight names were queued; a button that skipped its question would leave
  // an answer behind.
  EXPECT_TRUE(host.AllAnswersUsed());
  fresh.Button4->click();
  EXPECT_EQ(book.SubPagNames[YearSlot(kYear)][9], "pagina 10");
  // Deleting page 2 closes the gap: the source from page 3 moves up to 2.
  EXPECT_EQ(Page(bron[3]), 2);
}

// A new page's name typed with letters the book lacks: the question box tells once, and the
// page is named as typed until the book is saved, which keeps what the notice said.
TEST_F(WijzigSubPags, ANewPageNameWithLettersTheBookLacksIsToldOnce) {
  TWijzigSubPags form(nullptr, book, kYear);
  form.show();
  form.activateWindow();
  // The letters are typed into a real question box, which needs the keyboard focus, so the test
  // stops here if the window doesn't become active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  host.ShowNextInput(test::TypeIntoQuestionBox(test::kLodz));
  QTest::mouseClick(form.Button3, Qt::LeftButton);
  ASSERT_EQ(form.SubPList->count(), 4);
  QTest::mouseClick(form.Button4, Qt::LeftButton);
  QApplication::processEvents();
  const auto notices = test::LettersNotices(host);
  // Counted after both the adding and the OK, so a second notice at either step would fail the
  // test.
  ASSERT_EQ(notices.size(), 1u) << ::testing::PrintToString(host.Messages());
  EXPECT_EQ(notices[0].typed, test::kLodzUtf8);
  EXPECT_EQ(notices[0].kept, test::kLodzKept);
  const std::string& name = book.SubPagNames[YearSlot(kYear)][3];
  // The book holds what the notice said from the moment the name was given.
  EXPECT_EQ(name, notices[0].kept);
}

TEST_F(WijzigSubPags, OnePageCannotBeDeleted) {
  auto& names = book.SubPagNames[YearSlot(kYear)];
  // An empty name means there is no such page, which leaves one. This has to happen before the
  // window is constructed on the book.
  names[1] = names[2] = "";
  TWijzigSubPags form(nullptr, book, kYear);
  form.show();
  EXPECT_EQ(form.SubPList->count(), 1);
  EXPECT_FALSE(form.Button2->isEnabled());
}

class Connections : public ::testing::Test {
protected:
  static constexpr int kYear = 2020;
  Connections() {
    SetDefaultOptions(book.Opties);  // the program's built-in settings
    // The book spans two years but the group below is made for 2020 alone, which gives the tests a
    // year without groups.
    BookBuilder b(book, 2020, 2021);
    bank = b.Bron("Bank", 1);
    spaar = b.Bron("Spaarrekening", 1);
    huur = b.Bron("Huur", 4);
    gas = b.Bron("Gas", 4);
    fonds = b.Fonds("Wereldfonds");
    vast = GroepBuilder(book).Groep("Vaste lasten", kYear, {huur, gas});
    book.Groepen[vast].Hoofdgroep = 1;
    book.Groepen[vast].SubPagina = 1;
    session.CurBoekjaar = kYear;
  }

  // Puts a record straight into the book, past the window's checks, so that a test can also store
  // a connection without a source. A side above 20000 stands for a group: 20000 plus its number.
  void Add(int van, int naar, int year = kYear) {
    WVerbindingen v;
    v.Jaar = static_cast<uint16_t>(year);
    v.VanBron = static_cast<uint16_t>(van);
    v.NaarBron = static_cast<uint16_t>(naar);
    book.Verbindingen.Add(v);
  }

  // Columns 1 to 4 are the kind and name of the from side, then those of the to side; column 0
  // holds the mark box.
  static QStringList Row(const TKVGrid* grid, int row) { return test::ShownRow(*grid, row, 1, 4); }

  Book book;
  // Must stay above session, which is constructed from it: members are initialised in the order of
  // their declaration.
  TFixedClock clock{EncodeDate(2024, 3, 1)};
  Session session{clock};
  ScriptedDialogHost host;
  int bank = 0, spaar = 0, huur = 0, gas = 0, fonds = 0, vast = 0;
};

TEST_F(Connections, MakingAGroupConnectionStoresTwentyThousandPlusTheGroup) {
  TMaakVerbForm form(nullptr, book, session, kYear, {.Van = bank, .Naar = bank});
  form.show();
  EXPECT_EQ(form.windowTitle(), "Maak Verbinding");
  EXPECT_TRUE(form.VanBronRB->isChecked());
  EXPECT_EQ(form.VanBronBox->currentText(), "Bank");
  EXPECT_FALSE(form.VanGroepCB->isEnabled());
  // Fund sources have no button of their own.
  EXPECT_EQ(form.VanBronBox->findText("Wereldfonds"), -1);
  // Five sources were made; the fund is left out.
  EXPECT_EQ(form.VanBronBox->count(), 4);

  form.NaarGroepRB->setChecked(true);
  EXPECT_TRUE(form.NaarGroepCB->isEnabled());
  EXPECT_FALSE(form.NaarBronBox->isEnabled());
  EXPECT_EQ(form.NaarGroepCB->currentText(), "Vaste lasten");
  QApplication::processEvents();
  test::SaveShot(&form, "make_connection");
  form.Button1->click();  // "OK en &volgende": made, the window stays
  ASSERT_EQ(book.Verbindingen.Count(), 1);
  EXPECT_EQ(book.Verbindingen[1].VanBron, bank);
  EXPECT_EQ(book.Verbindingen[1].NaarBron, 20000 + vast);
  EXPECT_FALSE(form.isHidden());
  // The window keeps its choices, so the next click offers the same pair again and meets the
  // duplicate check.
  EXPECT_TRUE(form.NaarGroepRB->isChecked());

  form.Button1->click();
  EXPECT_EQ(host.LastBox().message, "Verbinding bestaat al!");
  // Huur is itself a member of the group on the to side, and that pair is refused as well.
  form.VanBronBox->setCurrentIndex(form.VanBronBox->findText("Huur"));
  form.OKBut->click();
  EXPECT_EQ(host.LastBox().message, "VanBron-button is gelijk aan NaarBron-button! Geen verbinding aangemaakt.");
  // The OK button closes the window even when the connection is refused.
  EXPECT_TRUE(form.isHidden());
  EXPECT_EQ(book.Verbindingen.Count(), 1);
}

TEST_F(Connections, AGroupSideWithoutAGroupIsRefused) {
  TMaakVerbForm form(nullptr, book, session, 2021, {.Van = bank, .Naar = 0});  // 2021 has no groups
  form.show();
  // A to side of 0 opens the window on the group choice.
  EXPECT_TRUE(form.NaarGroepRB->isChecked());
  EXPECT_EQ(form.NaarGroepCB->count(), 0);
  form.Button1->click();
  EXPECT_EQ(host.LastBox().message, "Kasvolo kan geen verbinding maken tussen deze bronnen/groepen!");
  EXPECT_EQ(book.Verbindingen.Count(), 0);
}

TEST_F(Connections, TheListShowsTheYearAndDeletesTheMarkedRowsAfterSorting) {
  Add(spaar, bank);            // 1
  Add(bank, 20000 + vast);     // 2
  Add(bank, spaar, 2021);      // 3
  Add(0, bank);                // 4: not listed
  Add(gas, spaar);             // 5
  TEditVerbForm form(nullptr, book, session);
  form.show();
  EXPECT_EQ(form.windowTitle(), "Verbindingen bewerken");
  EXPECT_EQ(form.YS->Yearsel(), kYear);
  // Of the five connections, number 3 belongs to 2021 and number 4 has no source.
  ASSERT_EQ(form.RowCount(), 3);
  EXPECT_EQ(form.RowIndex(1), 1);  // all from sources: the book's order
  // The user sorts on the from name with a click on its header: Bank, Gas, Spaarrekening.
  test::ClickGridCell(*form.VGrid, 2, 0);
  EXPECT_EQ(Row(form.VGrid, 1), (QStringList{"Bron", "Bank", "Groep", "Vaste lasten"}));
  // RowIndex gives the connection's number in the book, counted from 1, for a row as shown. After
  // sorting, rows 1, 2 and 3 are connections 2, 5 and 1.
  EXPECT_EQ(form.RowIndex(1), 2);
  EXPECT_EQ(form.RowIndex(3), 1);
  QApplication::processEvents();
  test::SaveShot(&form, "connections");

  // Marked rows 2 and 3 of the sorted table are connections 5 and 1: a click on each mark box.
  test::ClickGridCell(*form.VGrid, 0, 2);
  test::ClickGridCell(*form.VGrid, 0, 3);
  // Marks belong to data rows, so the shown row is translated first.
  EXPECT_TRUE(form.VGrid->Model().IsRowMarked(form.VGrid->Model().GetDataRow(3)));
  host.Answer(mrNo);
  form.ToolButton2->click();
  // After "no" the marks stay, and the next click can delete the same two rows.
  EXPECT_EQ(book.Verbindingen.Count(), 5);
  host.Answer(mrYes);
  form.ToolButton2->click();
  EXPECT_EQ(host.LastBox().message, "De geselecteerde verbindingen worden verwijderd! Doorgaan?");
  ASSERT_EQ(book.Verbindingen.Count(), 3);
  // Connections 5 and 1 are gone; the old 2, 3 and 4 now have numbers 1, 2 and 3.
  EXPECT_EQ(book.Verbindingen[1].NaarBron, 20000 + vast);
  EXPECT_EQ(book.Verbindingen[2].Jaar, 2021);
  EXPECT_EQ(book.Verbindingen[3].VanBron, 0);
  ASSERT_EQ(form.RowCount(), 1);

  // Nothing marked: the selected row goes.
  test::ClickGridCell(*form.VGrid, 2, 1);
  host.Answer(mrYes);
  form.ToolButton2->click();
  EXPECT_EQ(book.Verbindingen.Count(), 2);
  EXPECT_EQ(form.RowCount(), 0);
  // An empty table deletes nothing and asks nothing.
  form.ToolButton2->click();
  EXPECT_TRUE(host.AllAnswersUsed());

  form.YS->UpButton()->click();  // the next year
  EXPECT_EQ(form.YS->Yearsel(), 2021);
  EXPECT_EQ(form.RowCount(), 1);
}

TEST_F(Connections, ANewConnectionStartsOnTheCurrentSource) {
  book.Opties.Standardbron = spaar;
  TEditVerbForm form(nullptr, book, session);
  form.show();
  // Set up before the click, because ToolButton1 runs the dialog modally and the code after it
  // waits until the dialog closes.
  test::WhenModalShows([this](QWidget* w) {
    auto* maak = qobject_cast<TMaakVerbForm*>(w);
    EXPECT_EQ(maak->VanBronBox->currentText(), "Spaarrekening");
    EXPECT_EQ(maak->NaarBronBox->BronNrSelected(), spaar);
    // Both sides start on the same source, so one must change to make a valid pair.
    maak->NaarBronBox->setCurrentIndex(maak->NaarBronBox->findText("Bank"));
    maak->OKBut->click();
  });
  form.ToolButton1->click();
  ASSERT_EQ(book.Verbindingen.Count(), 1);
  EXPECT_EQ(form.RowCount(), 1);
  EXPECT_EQ(Row(form.VGrid, 1), (QStringList{"Bron", "Spaarrekening", "Bron", "Bank"}));
}

}  // namespace
}  // namespace kv
