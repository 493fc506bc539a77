// The book-years window without its controls: what it offers for a book's years, the range a
// deletion takes, and the closing of years.
#include <gtest/gtest.h>

#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/storage/KVNewYearForm.h"
#include "engine/storage/KVOptiesDefaults.h"

namespace kv {
namespace {

// The clock makes 2024 the running year, which decides what may be closed. It is declared before
// session because session is built from it.
struct NewYearFixture : ::testing::Test {
  TFixedClock clock{EncodeDate(2024, 6, 1)};
  Book book;
  Session session{clock};
  ScriptedDialogHost host;

  // Fills the book with the years first to last. It may be called again within a test: the later
  // range then replaces the earlier one.
  void Years(int first, int last, int selBoekjaar = 2024) {
    SetDefaultOptions(book.Opties);
    BookBuilder(book, first, last);
    session.SelBoekjaar = selBoekjaar;
  }
};

TEST_F(NewYearFixture, OffersAndRangesOfABook) {
  Years(2019, 2023);
  const TNewYearView v = NewYearView(book, session);
  EXPECT_EQ(v.RadioButton1Caption, "2018");
  EXPECT_EQ(v.RadioButton2Caption, "2024");
  EXPECT_TRUE(v.RadioButton1Enabled);
  EXPECT_TRUE(v.RadioButton2Enabled);
  EXPECT_EQ(v.RadioButton3Caption, "van 2019 t/m");
  // Deleting from the front may run to 2022 at most and deleting from the back may start at 2020
  // at the earliest, so one year always remains. Both start at the smallest deletion, a single
  // year.
  EXPECT_EQ(v.TotMin, 2019);
  EXPECT_EQ(v.TotMax, 2022);
  EXPECT_EQ(v.TotPos, 2019);
  EXPECT_EQ(v.TotlabelCaption, "t/m 2023");
  EXPECT_EQ(v.VanMin, 2020);
  EXPECT_EQ(v.VanMax, 2023);
  EXPECT_EQ(v.VanPos, 2023);
  EXPECT_TRUE(v.AutoNewYear);
  EXPECT_FALSE(v.CloseYears);
  EXPECT_EQ(v.Label6Caption, "2019");
  // The running year is not in the book: every year can be closed.
  EXPECT_EQ(v.SelectorEnd, 2023);
  EXPECT_EQ(v.SelectorYear, 2023);
  // A year added in front copies the layout of the first year, one added at the end that of the
  // last.
  EXPECT_EQ(CopyLayoutCaption(book, true), "Layout kopieren van 2019");
  EXPECT_EQ(CopyLayoutCaption(book, false), "Layout kopieren van 2023");
}

TEST_F(NewYearFixture, EndsOfTheTables) {
  Years(1981, 1990);
  EXPECT_FALSE(NewYearView(book, session).RadioButton1Enabled);  // 1980 cannot be added
  Years(1982, 1990);
  EXPECT_TRUE(NewYearView(book, session).RadioButton1Enabled);
  // The selected year is passed too, because the default 2024 lies outside 2045 to 2050.
  Years(2045, 2050, 2050);
  EXPECT_FALSE(NewYearView(book, session).RadioButton2Enabled);
}

TEST_F(NewYearFixture, TheRunningYearCannotBeClosed) {
  Years(2021, 2024);
  TNewYearView v = NewYearView(book, session);
  EXPECT_EQ(v.SelectorEnd, 2023);
  EXPECT_EQ(v.SelectorYear, 2023);
  book.Opties.LastClosedYear = 2022;
  v = NewYearView(book, session);
  EXPECT_TRUE(v.CloseYears);
  // With years already closed the selector starts at the last of them, not at the last one that
  // could be closed.
  EXPECT_EQ(v.SelectorYear, 2022);
  // A book of the running year alone offers that year.
  Years(2024, 2024);
  // 1900 is the value for no closed year; it undoes the 2022 set above. Ending at 2023 would put
  // the selector before the book's only year.
  book.Opties.LastClosedYear = 1900;
  EXPECT_EQ(NewYearView(book, session).SelectorEnd, 2024);
}

TEST_F(NewYearFixture, DeleteRangeTakesAnEndAndNeverEveryYear) {
  Years(2019, 2023);
  int from = 0, to = 0;
  // The flag picks the end: true deletes from the first year through the first number, false from
  // the second number through the last year. The other number is ignored.
  ASSERT_TRUE(DeleteRange(book, true, 2021, 2020, from, to));
  EXPECT_EQ(from, 2019);
  EXPECT_EQ(to, 2021);
  ASSERT_TRUE(DeleteRange(book, false, 2021, 2022, from, to));
  EXPECT_EQ(from, 2022);
  EXPECT_EQ(to, 2023);
  // 2023 would empty the book, so it is brought back to 2022.
  ASSERT_TRUE(DeleteRange(book, true, 2023, 0, from, to));  // beyond its range
  EXPECT_EQ(to, 2022);
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(NewYearFixture, ABookOfOneYearKeepsIt) {
  Years(2024, 2024);
  int from = 0, to = 0;
  EXPECT_FALSE(DeleteRange(book, true, 2024, 2024, from, to));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, kKeepOneYear);
  // A refusal leaves the caller's range untouched.
  EXPECT_EQ(from, 0);
}

TEST_F(NewYearFixture, ClosingAndOpeningYears) {
  Years(2019, 2023);
  StoreClosedYears(book.Opties, true, 2021, false);
  EXPECT_EQ(book.Opties.LastClosedYear, 2021);
  EXPECT_FALSE(book.Opties.ShowLockedIcon);
  // Opening ignores the year passed and stores 1900, while the icon choice is stored either way.
  StoreClosedYears(book.Opties, false, 2021, true);
  EXPECT_EQ(book.Opties.LastClosedYear, 1900);  // every year open again
  EXPECT_TRUE(book.Opties.ShowLockedIcon);
}

// Pages count from 0 and each has its own action: adding, deleting, then confirming with OK.
TEST(NewYearPages, ButtonsPerPage) {
  EXPECT_TRUE(NewYearPageButtons(0).AddBut);
  EXPECT_FALSE(NewYearPageButtons(0).DelBut);
  EXPECT_TRUE(NewYearPageButtons(1).DelBut);
  EXPECT_FALSE(NewYearPageButtons(1).OKBut);
  EXPECT_TRUE(NewYearPageButtons(2).OKBut);
  EXPECT_FALSE(NewYearPageButtons(2).AddBut);
}

}  // namespace
}  // namespace kv
