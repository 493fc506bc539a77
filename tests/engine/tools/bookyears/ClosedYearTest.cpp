// The closed-year guard: which dates are asked about, what the session's answers do, and the
// question the window gets.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ScriptedDialogHost.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVClock.h"
#include "engine/core/records/KVOpties.h"
#include "engine/tools/bookyears/KVClosedYear.h"

namespace kv {
namespace {

// Exercises the guard that runs before a change dated in a closed year; a result of true means
// that the change is refused. Check hands the fixture's options and session to CheckLocked, with a
// window that stores each question and gives a fixed answer. Dates after the last closed year pass
// at once, then the session's flags decide, and the window is asked when none of them is set.
// Looking at both the result and the stored questions tells a decision by flag from one by the
// window.
class ClosedYear : public ::testing::Test {
protected:
  ClosedYear() : session(clock) { opties.LastClosedYear = 2019; }

  // The guard with a window that records its question and answers `cancel`.
  bool Check(TDateTime date, bool cancel = true, bool showCancelAll = true) {
    return CheckLocked(opties, session, showCancelAll, "Overschrijving aanmaken", date,
                       [this, cancel](const TClosedYearQuestion& q) {
                         // Stored as a copy, because the reference is only sure to be valid during
                         // the call.
                         asked.push_back(q);
                         return cancel;
                       });
  }

  // Must stay above session, which the constructor builds from it.
  TFixedClock clock{EncodeDate(2024, 5, 1)};
  Session session;
  TOpties opties;
  ScriptedDialogHost host;
  std::vector<TClosedYearQuestion> asked;
};

TEST_F(ClosedYear, AsksOnlyForDatesUpToTheEndOfTheLastClosedYear) {
  // Adding 0.75 to a date gives 18:00 on that day. A plain comparison with 31 December would let
  // that moment through, though it still belongs to the closed year.
  struct Case {
    int lastClosed;
    TDateTime date;
    bool asks;
  } cases[] = {
      {2019, EncodeDate(2019, 12, 31), true},
      {2019, EncodeDate(2019, 12, 31) + 0.75, true},  // a time of day on the last closed day
      {2019, EncodeDate(2020, 1, 1), false},
      {2019, EncodeDate(1995, 6, 1), true},
      {1900, EncodeDate(1899, 1, 1), false},  // 1900 and less: nothing is closed
      {1850, EncodeDate(1800, 1, 1), false},
  };
  for (const Case& c : cases) {
    opties.LastClosedYear = static_cast<uint16_t>(c.lastClosed);
    // The cases share one fixture, so questions from the previous case have to go first.
    asked.clear();
    // The window answers cancel here, so a refusal and exactly one question belong together.
    const bool refused = Check(c.date);
    EXPECT_EQ(refused, c.asks) << c.lastClosed << " " << c.date;
    EXPECT_EQ(asked.size(), c.asks ? 1u : 0u) << c.lastClosed << " " << c.date;
  }
}

TEST_F(ClosedYear, TheQuestionNamesTheOperationWithItsDateAndTheClosedYear) {
  // The window answers that the change may go on, and the false for ShowCancelAll has to reach the
  // question unchanged.
  EXPECT_FALSE(Check(EncodeDate(2019, 3, 7), false, false));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Opdracht, "Overschrijving aanmaken (07-03-2019)");
  EXPECT_FALSE(asked[0].ShowCancelAll);
  EXPECT_EQ(asked[0].LastClosedYear, 2019);
}

TEST_F(ClosedYear, TheSessionsAnswersDecideWithoutAsking) {
  const TDateTime closed = EncodeDate(2018, 1, 1);
  // The flags are tried one at a time, each reset before the next. The window would cancel, so a
  // result of false can only come from the flag.
  session.ClosedYearAllowOnce = 1;
  EXPECT_FALSE(Check(closed));
  session.ClosedYearAllowOnce = 0;
  session.ClosedYearAllowSession = 1;
  EXPECT_FALSE(Check(closed));
  session.ClosedYearAllowSession = 0;
  session.ClosedYearCancelAll = 1;
  // Here the window would allow the change, so the refusal must come from the cancel-all flag.
  EXPECT_TRUE(Check(closed, false));
  EXPECT_TRUE(asked.empty());
  // Cancel-all only refuses closed years.
  EXPECT_FALSE(Check(EncodeDate(2020, 1, 1)));
}

TEST_F(ClosedYear, CancelAllIsSetOnlyWhenTheUserConfirms) {
  host.Answer(mrNo);
  EXPECT_FALSE(ChooseCancelAll(session));
  EXPECT_EQ(session.ClosedYearCancelAll, 0);
  EXPECT_EQ(host.LastBox().caption, "Bevestiging");
  EXPECT_NE(host.LastBox().message.find("Er worden deze sessie geen wijzigingen aan afgesloten boekjaren meer "
                                        "uitgevoerd! Wilt u doorgaan?"),
            std::string::npos);
  host.Answer(mrYes);
  EXPECT_TRUE(ChooseCancelAll(session));
  EXPECT_EQ(session.ClosedYearCancelAll, 1);
}

TEST_F(ClosedYear, AFailingWindowIsReportedAndLetsTheOperationGoOn) {
  // The return type is written out because a lambda that only throws would otherwise return void
  // and not fit the callback.
  const bool refused = CheckLocked(opties, session, true, "Overschrijving verwijderen", EncodeDate(2019, 1, 1),
                                   [](const TClosedYearQuestion&) -> bool { throw std::runtime_error("kapot"); });
  EXPECT_FALSE(refused);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().caption, "Fout");
  // The box has to name the place where it failed as well as the text of the exception.
  EXPECT_NE(host.LastBox().message.find("KZAlgFunkties - CheckLocked"), std::string::npos);
  EXPECT_NE(host.LastBox().message.find("kapot"), std::string::npos);
}

}  // namespace
}  // namespace kv
