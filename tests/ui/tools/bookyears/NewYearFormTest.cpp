// The book-years window driven offscreen: adding a year, deleting years at either end, and
// closing years, with the book read back after each.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "BookBuilder.h"
#include "GuiTestUtil.h"
#include "ScriptedDialogHost.h"
#include "ui/components/controls/TYearSelector.h"
#include "engine/storage/KVOptiesDefaults.h"
#include "ui/tools/bookyears/TNewYearForm.h"

namespace kv {
namespace {

// Each test first calls MakeBook, then Open, and works the window's own controls; results are read
// from book, from the boxes kept by host and from the calls recorded in mainWindow.
class NewYearFormTest : public ::testing::Test {
protected:
  // Builds a book with the years first to last, both included. Call it before Open, because the
  // window takes its year range from the book.
  void MakeBook(int first, int last) {
    SetDefaultOptions(book.Opties);
    BookBuilder b(book, first, last);
    const int bank = b.Bron("Betaalrekening", 1);
    // Sets the flag for each year of the range, so MakeBook(2021, 2023) fills three slots of the
    // account.
    for (int y = first; y <= last; ++y) book.Bronnen[bank].GekoppeldStartsaldo[YearSlot(y)] = 1;
    b.Bron("Boodschappen", 6);
    session.SelBoekjaar = 2024;
    // The current year is the book's last one, so deleting years at the end takes it away, as the
    // deletion test needs.
    session.CurBoekjaar = last;
  }

  // Shows the window without blocking, so the test can go on clicking. Page 0 adds years, 1
  // deletes them and 2 closes them. Pending events are handled first, so that visibility and sizes
  // are settled when they are read.
  std::unique_ptr<TNewYearForm> Open(int page) {
    auto form = std::make_unique<TNewYearForm>(book, session, mainWindow, page);
    form->show();
    QApplication::processEvents();
    return form;
  }

  TFixedClock clock{EncodeDate(2024, 3, 1)};
  Book book;
  Session session{clock};
  ScriptedDialogHost host;

  // The main window as the window reaches it, recorded.
  class MainWindow : public TBoekjarenCallUps {
  public:
    // Keeps the years in order of the calls, so a test sees a wrong year as well as one call too
    // many.
    void ShowYear(int year) override { shownYears.push_back(year); }
    void FillYearTabs() override { ++tabRefills; }
    std::vector<int> shownYears;
    int tabRefills = 0;
  } mainWindow;
};

TEST_F(NewYearFormTest, AddsTheYearAfterTheLast) {
  MakeBook(2021, 2023);
  auto form = Open(0);
  EXPECT_EQ(form->windowTitle(), "Boekjaren bewerken");
  // The years offered are the neighbours of the range 2021 to 2023: one before the first and one
  // after the last.
  EXPECT_EQ(form->RadioButton1->text(), "2020");
  EXPECT_EQ(form->RadioButton2->text(), "2024");
  EXPECT_TRUE(form->RadioButton2->isChecked());
  // The layout comes from the year next to the new one: 2023 for 2024, and 2021 for 2020.
  EXPECT_EQ(form->Label2->text(), "Layout kopieren van 2023");
  form->RadioButton1->click();
  EXPECT_EQ(form->Label2->text(), "Layout kopieren van 2021");
  form->RadioButton2->click();
  // Of the three action buttons only the one of the open page shows.
  EXPECT_TRUE(form->AddBut->isVisible());
  EXPECT_FALSE(form->DelBut->isVisible());
  EXPECT_FALSE(form->OKBut->isVisible());
  test::SaveShot(form.get(), "boekjaren_toevoegen");

  // The range becomes 2021 to 2024, and the still open window offers 2025 next.
  form->AddBut->click();
  EXPECT_EQ(book.LastBoekjaar, 2024);
  EXPECT_EQ(host.LastBox().message, "Boekjaar 2024 toegevoegd aan de boekhouding.");
  EXPECT_EQ(mainWindow.shownYears, (std::vector<int>{2024}));
  EXPECT_EQ(form->RadioButton2->text(), "2025");  // the window shows the new range
  EXPECT_EQ(form->Totlabel->text(), "t/m 2024");
}

// With 1981 as first year the earlier neighbour would be 1980, so that choice is disabled and the
// year after the last stays selected.
TEST_F(NewYearFormTest, AddingBefore1981IsNotOffered) {
  MakeBook(1981, 1985);
  auto form = Open(0);
  EXPECT_FALSE(form->RadioButton1->isEnabled());
  EXPECT_TRUE(form->RadioButton2->isChecked());
}

TEST_F(NewYearFormTest, DeletesYearsAtTheEndAndKeepsTheLastYear) {
  MakeBook(2020, 2023);
  auto form = Open(1);
  EXPECT_EQ(form->RadioButton3->text(), "van 2020 t/m");
  EXPECT_TRUE(form->TotUD->isEnabled());
  EXPECT_FALSE(form->VanUD->isEnabled());
  // Both limits leave one year standing: a deletion up to the end starts at 2021 at the earliest,
  // and one from the start stops at 2022 at the latest.
  EXPECT_EQ(form->VanUD->minimum(), 2021);
  EXPECT_EQ(form->TotUD->maximum(), 2022);
  // Switches from deleting at the start to deleting at the end, which makes VanUD the field to
  // fill in.
  form->RadioButton4->click();
  EXPECT_TRUE(form->VanUD->isEnabled());
  form->VanUD->setValue(2022);
  test::SaveShot(form.get(), "boekjaren_verwijderen");
  // DelBut asks for confirmation, so the reply has to be waiting before the click.
  host.Answer(mrYes);
  form->DelBut->click();
  EXPECT_EQ(form->DelFromYear, 2022);
  EXPECT_EQ(form->DelToYear, 2023);
  EXPECT_EQ(book.LastBoekjaar, 2021);
  EXPECT_EQ(book.FirstBoekjaar, 2020);
  EXPECT_EQ(mainWindow.shownYears, std::vector<int>{2021}) << "the shown year is gone: the last year is shown";
}

TEST_F(NewYearFormTest, ABookOfOneYearDeletesNothing) {
  MakeBook(2024, 2024);
  auto form = Open(1);
  form->DelBut->click();
  // Exactly one box: the refusal comes at once, with no confirmation before it.
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Er moet minimaal 1 boekjaar over blijven! Boekjaar wordt niet verwijderd.");
  EXPECT_EQ(book.FirstBoekjaar, 2024);
  EXPECT_TRUE(mainWindow.shownYears.empty());
}

TEST_F(NewYearFormTest, ClosesYearsUpToTheYearBeforeTheRunningOne) {
  MakeBook(2021, 2024);
  auto form = Open(2);
  EXPECT_FALSE(form->CYCB->isChecked());
  EXPECT_FALSE(form->YS->isEnabled());
  // The book runs to 2024, also the year of the fixed clock, yet 2023 is the last year that can be
  // closed.
  EXPECT_EQ(form->YS->EndYear(), 2023);
  EXPECT_EQ(form->Label6->text(), "2021");
  form->CYCB->click();
  EXPECT_TRUE(form->YS->isEnabled());
  form->YS->SetYearsel(2022);
  form->SCB->setChecked(false);
  test::SaveShot(form.get(), "boekjaren_afsluiten");
  form->OKBut->click();
  EXPECT_EQ(book.Opties.LastClosedYear, 2022);
  EXPECT_FALSE(book.Opties.ShowLockedIcon);
  EXPECT_EQ(mainWindow.tabRefills, 1);

  // Opens the page again on the same book, to show that the closed year is read back from its
  // options.
  form = Open(2);
  EXPECT_TRUE(form->CYCB->isChecked());
  EXPECT_EQ(form->YS->Yearsel(), 2022);
  form->CYCB->click();  // every year open again
  form->OKBut->click();
  // Unticking the box stores 1900, a year before the whole book, so none of its years counts as
  // closed.
  EXPECT_EQ(book.Opties.LastClosedYear, 1900);
}

TEST_F(NewYearFormTest, TheSelectorShowsItsYearAndOkClosesUpToTheChosenOne) {
  MakeBook(2021, 2024);
  auto form = Open(2);
  // At its preferred size the layout has to give the selector enough width; the events let the
  // resize take effect before measuring.
  form->resize(form->sizeHint());
  QApplication::processEvents();
  // The page's layout gives the selector room for its year between its two buttons.
  TYearSelector* ys = form->YS;
  EXPECT_GE(ys->width(), ys->sizeHint().width());
  EXPECT_GE(ys->List()->width(), ys->List()->fontMetrics().horizontalAdvance("2023"));
  EXPECT_EQ(ys->List()->currentText(), "2023");
  EXPECT_TRUE(ys->List()->isVisible());
  // Enables the selector. Without this the click on its DownButton below would do nothing, as Qt
  // ignores click() on a disabled button.
  form->CYCB->click();
  test::SaveShot(form.get(), "boekjaren_afsluiten_jaar");
  // The user steps one year back with the selector's own button: only up to 2022 is closed.
  ys->DownButton()->click();
  EXPECT_EQ(ys->List()->currentText(), "2022");
  form->OKBut->click();
  EXPECT_EQ(book.Opties.LastClosedYear, 2022);
}

TEST_F(NewYearFormTest, TheAutomaticNewYearBoxActsAtOnce) {
  MakeBook(2022, 2023);
  auto form = Open(0);
  EXPECT_TRUE(form->AutoNewYearCB->isChecked());
  // The option is already off before Button1 closes the window, and closing does not put it back.
  form->AutoNewYearCB->click();
  EXPECT_FALSE(book.Opties.AskForNewYear);
  form->Button1->click();
  EXPECT_FALSE(book.Opties.AskForNewYear);
}

// The launcher only opens the window: the main window's commands follow the year shown, not a
// call after the window.
TEST_F(NewYearFormTest, LauncherOpensTheChosenPage) {
  MakeBook(2022, 2023);
  // Armed beforehand because ShowBoekjaren returns only after the window closes; the click on
  // Button1 ends it.
  test::WhenModalShows([](QWidget* w) {
    auto* form = qobject_cast<TNewYearForm*>(w);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->PageControl1->currentIndex(), 2);
    form->Button1->click();
  });
  ShowBoekjaren(book, session, 2, mainWindow);
  EXPECT_TRUE(mainWindow.shownYears.empty());
}

}  // namespace
}  // namespace kv
