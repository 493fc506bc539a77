// The closed-year window: which choices it offers, what each answer leaves in the session,
// and the transaction store asking through it.
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "BookBuilder.h"
#include "GuiTestUtil.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/platform/KVClock.h"
#include "ui/platform/QtDialogHost.h"
#include "ui/tools/bookyears/TClosedYearGuardQt.h"
#include "ui/tools/bookyears/TClosedYearForm.h"

namespace kv {
namespace {

class ClosedYearForm : public ::testing::Test {
protected:
  TFixedClock clock{EncodeDate(2024, 5, 1)};
  Session session{clock};

  TClosedYearQuestion Question(bool cancelAll) {
    TClosedYearQuestion q;
    q.ShowCancelAll = cancelAll;
    q.Opdracht = "Overschrijving aanmaken (31-12-2019)";
    q.LastClosedYear = 2019;
    return q;
  }
};

// The first form is built without the cancel-all option and the second with it, so EMBut and AABut
// swap places and the hint in Label6 changes with them.
TEST_F(ClosedYearForm, OnceIsOfferedOnlyWithoutCancelAll) {
  TClosedYearForm once(nullptr, session, Question(false));
  EXPECT_EQ(once.windowTitle(), "Boekjaar afgesloten!");
  EXPECT_FALSE(once.EMBut->isHidden());
  EXPECT_TRUE(once.AABut->isHidden());
  EXPECT_EQ(once.Label8->text(), "Overschrijving aanmaken (31-12-2019)");
  EXPECT_EQ(once.JaarLabel->text(), "2019");
  EXPECT_EQ(once.Label6->text(), "Kies \"Eenmaal toestaan\" om alleen deze opdracht toe te staan");
  EXPECT_EQ(once.SesBut->text(), "&Deze sessie toestaan");
  once.show();
  QApplication::processEvents();
  test::SaveShot(&once, "closed_year_once");

  TClosedYearForm all(nullptr, session, Question(true));
  EXPECT_TRUE(all.EMBut->isHidden());
  EXPECT_FALSE(all.AABut->isHidden());
  EXPECT_EQ(all.AABut->text(), "&Alle Annuleren");
  EXPECT_EQ(all.Label6->text(),
            "Kies \"Alle annuleren\" als u alle wijzigingen aan afgesloten boekjaren zonder verdere "
            "waarschuwingen wilt annuleren");
  all.show();
  QApplication::processEvents();
  test::SaveShot(&all, "closed_year_cancel_all");
}

TEST_F(ClosedYearForm, EachButtonLeavesItsAnswer) {
  // Supplies the reply to the confirmation box that AABut opens, so the loop runs without a user.
  ScriptedDialogHost host;
  struct Case {
    const char* button;
    int confirm;  // answer to the cancel-all question, 0 when none is asked
    int result;
    uint8_t session, once, cancelAll;
  } cases[] = {
      {"ABut", 0, QDialog::Rejected, 0, 0, 0},
      {"SesBut", 0, QDialog::Accepted, 1, 0, 0},
      {"EMBut", 0, QDialog::Accepted, 0, 1, 0},
      {"AABut", mrNo, QDialog::Rejected, 0, 0, 0},  // "Nee" still cancels the command
      {"AABut", mrYes, QDialog::Rejected, 0, 0, 1},
  };
  for (const Case& c : cases) {
    // A new session for each case: an answer left by the previous button would otherwise still be
    // set and blur the comparison of the three flags.
    Session s(clock);
    // The reply must be queued before the click, because the box is asked and answered inside
    // click().
    if (c.confirm) host.Answer(c.confirm);
    // Only the AABut cases ask for the cancel-all variant, so the button clicked is one that the
    // window really offers.
    TClosedYearForm form(nullptr, s, Question(std::string(c.button) == "AABut"));
    form.show();
    form.findChild<QPushButton*>(c.button)->click();
    EXPECT_EQ(form.result(), c.result) << c.button;
    EXPECT_EQ(s.ClosedYearAllowSession, c.session) << c.button;
    EXPECT_EQ(s.ClosedYearAllowOnce, c.once) << c.button;
    EXPECT_EQ(s.ClosedYearCancelAll, c.cancelAll) << c.button;
  }
  // Fails when one of the two AABut cases closed the window without asking its question, which the
  // flags alone would not show for mrNo.
  EXPECT_TRUE(host.AllAnswersUsed());
}

// The transaction store asks through the program's guard and its window.
class ClosedYearGuard : public ClosedYearForm {
protected:
  // Makes 2019 the last closed year of a book that runs to 2024, so 31-12-2019 is closed and
  // 1-1-2020 is open. The book gets the address of the member guard, which already exists here
  // because members are built before this body runs.
  ClosedYearGuard() {
    BookBuilder b(book, 2019, 2024);
    bank = b.Bron("Bank", 1);
    huur = b.Bron("Huur", 4);
    book.Opties.LastClosedYear = 2019;
    book.YearGuard = &guard;
    InstallDialogHost(&host);
  }
  // Takes the host away while the member still exists; it is destroyed after this body, and the
  // installed pointer would dangle.
  ~ClosedYearGuard() override { InstallDialogHost(nullptr); }

  // Clicks a button of the closed-year window when it shows; `then` runs first (for a nested box).
  void AnswerWindow(const char* button, std::function<void()> then = {}) {
    // Arms the click before the insert that opens the window, since that call blocks until the
    // window closes. The lambda runs after AnswerWindow has returned, so it holds button and then
    // by value.
    test::WhenModalShows([this, button, then](QWidget* w) {
      auto* form = qobject_cast<TClosedYearForm*>(w);
      if (!form) return;
      shownOpdracht = form->Label8->text();
      // Must come before the click: the nested box opens inside click(), which returns only once
      // that box is answered.
      if (then) then();
      form->findChild<QPushButton*>(button)->click();
    });
  }

  // Declared before guard, whose constructor takes the book; members are built in the order of
  // declaration.
  Book book;
  TQtDialogHost host;
  TQtClosedYearGuard guard{book, session};
  int bank = 0, huur = 0;
  QString shownOpdracht;
};

// One booking is offered three times, with cancel, cancel-all refused and allow-session, so the
// count shows which answers let it through.
TEST_F(ClosedYearGuard, ABookingInAClosedYearAsksAndHonoursTheAnswer) {
  const Overschrijvingen tx = BookBuilder::Tx(bank, huur, EncodeDate(2019, 12, 31), 500, "Huur december");
  AnswerWindow("ABut");
  EXPECT_FALSE(InsertWOS(book, session, tx));
  EXPECT_EQ(shownOpdracht, "Overschrijving aanmaken (31-12-2019)");
  EXPECT_EQ(book.WOS.Count(), 0);

  // "&Alle Annuleren" answered with "Nee": this booking is still cancelled, the next one asks again.
  AnswerWindow("AABut", [] {
    test::WhenModalShows([](QWidget* w) {
      for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == "Nee") b->click();
    });
  });
  EXPECT_FALSE(InsertWOS(book, session, tx));
  // Still 0 after "Nee"; the window therefore opens again for the next insert, where SesBut is
  // clicked.
  EXPECT_EQ(session.ClosedYearCancelAll, 0);
  EXPECT_EQ(book.WOS.Count(), 0);

  AnswerWindow("SesBut");
  EXPECT_TRUE(InsertWOS(book, session, tx));
  EXPECT_EQ(session.ClosedYearAllowSession, 1);
  // From now on closed years pass without the window.
  EXPECT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2019, 6, 1), 20)));
  // The two are the booking allowed by SesBut and the one of 1 June; the two cancelled attempts
  // left nothing behind.
  EXPECT_EQ(book.WOS.Count(), 2);
}

// No click is armed in this test, so every insert has to succeed without a question: an open year,
// a book with LastClosedYear 1900, and a closed year with no guard set.
TEST_F(ClosedYearGuard, OpenYearsAndBooksWithoutClosedYearsPassWithoutTheWindow) {
  // The day after the closed year ends, the earliest date that needs no permission.
  EXPECT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2020, 1, 1), 10)));
  book.Opties.LastClosedYear = 1900;
  EXPECT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2019, 1, 1), 10)));
  book.YearGuard = nullptr;
  book.Opties.LastClosedYear = 2019;
  EXPECT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2019, 2, 1), 10)));
  EXPECT_EQ(book.WOS.Count(), 3);
}

}  // namespace
}  // namespace kv
