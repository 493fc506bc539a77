// The forecast planner's window at the turn of the year, with the clock on the last day of 2024:
// its "Huidig saldo" and "Saldo op" against the balance forecast the balance guard uses, for the
// same dates, when the rows run into a year the book does not have yet, and when a depreciation's
// recurring transactions (one per book year) reach their end date.
#include <QLabel>

#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZSaldoVoorspelling.h"
#include "engine/investments/KVAutoAfschr.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVDialogHost.h"
#include "AutoOSBuilder.h"
#include "GuiTestUtil.h"
#include "ui/planning/TOSPlannerForm.h"

namespace kv {
namespace {

class OSPlannerYearTurn : public ::testing::Test {
protected:
  // The window on `bron` up to `horizon`, as the balance guard opens it: its two balance labels.
  struct TShown {
    std::string huidig, eind;
    int rows = 0;
    TDateTime last = 0;  // the date of the last row
  };
  TShown Planner(int bron, TDateTime horizon) {
    TOSPlannerForm form(nullptr, book, session, nullptr, nullptr, {bron, false, horizon});
    form.show();
    QApplication::processEvents();
    TShown s{form.BSlabel->text().toStdString(), form.BELabel->text().toStdString(),
             static_cast<int>(form.Plan().Rows.size()), 0};
    if (!form.Plan().Rows.empty()) s.last = form.Plan().Rows.back().Datum;
    form.reject();
    return s;
  }
  std::string Forecast(int bron, TDateTime horizon) {
    return FormatBedragValuta(session, SaldoVoorspelling(book, session, bron, false, 2024, horizon));
  }

  ScriptedDialogHost host;
  TFixedClock clock{EncodeDate(2024, 12, 31) + 0.5};
  Session session{clock};
  Book book;
};

TEST_F(OSPlannerYearTurn, RowsInAYearTheBookDoesNotHaveYetKeepTheBalanceAsTheForecastDoes) {
  BookBuilder build(book, 2023, 2024);
  host.Attach(book);
  session.CurBoekjaar = session.SelBoekjaar = 2024;
  const int bank = build.Bron("Betaalrekening", 1);
  const int huur = build.Bron("Huur", 4);
  book.Bronnen[bank].Startsaldo[YearSlot(2024)] = 11712.52;
  book.Bronnen[bank].GekoppeldStartsaldo[YearSlot(2024)] = 1;
  // 100 a month from 20 December on; December is not booked yet.
  book.AutoWOS.Add(test::MakeAutoOS({.Jaar = 2024, .Van = bank, .Naar = huur, .Naam = "Huur berging",
                                     .Bedrag = 100, .Start = EncodeDate(2024, 12, 20)}));

  struct Case {
    TDateTime horizon;
    const char* eind;
  } cases[] = {
      {EncodeDate(2024, 12, 31), "\xE2\x82\xAC 11.612,52"},
      {EncodeDate(2025, 1, 19), "\xE2\x82\xAC 11.612,52"},
      {EncodeDate(2025, 1, 31), "\xE2\x82\xAC 11.512,52"},
      {EncodeDate(2025, 3, 31), "\xE2\x82\xAC 11.312,52"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eind);
    const TShown shown = Planner(bank, c.horizon);
    EXPECT_EQ(shown.huidig, "\xE2\x82\xAC 11.712,52");
    EXPECT_EQ(shown.eind, c.eind);
    EXPECT_EQ(shown.eind, Forecast(bank, c.horizon));
  }
}

TEST_F(OSPlannerYearTurn, ADepreciationIsForecastUpToItsEndDateAndNoFurther) {
  // The book already has 2025; the possession was bought on 15 December 2022 and is written off
  // in 24 months, 15 January 2023 to 15 December 2024, none of them booked yet.
  BookBuilder build(book, 2022, 2025);
  host.Attach(book);
  session.CurBoekjaar = session.SelBoekjaar = 2024;
  const int bezit = build.Bron("Fiets", 3);
  const int kosten = build.Bron("Afschrijvingen", 4);
  for (int y = 2023; y <= 2025; ++y) book.Bronnen[bezit].GekoppeldStartsaldo[YearSlot(y)] = 1;
  book.Bronnen[bezit].Startsaldo[YearSlot(2024)] = 2500;
  TAfschrInput in;
  in.Maanden = 24;
  in.Aankoop = EncodeDate(2022, 12, 15);
  in.Naam = "Fiets";
  in.Waarde = 2500;
  TAutoAfschr afschrijving(book, session, in);
  host.Answer(mrYes);  // bought in an earlier year: start in 2022
  host.AnswerInput("Afschrijving Fiets", true);
  ASSERT_EQ(afschrijving.Ok({bezit, kosten, false}), TAutoAfschr::TResult::Made);
  ASSERT_EQ(book.AutoWOS.Count(), 4);  // 2022 to 2025

  // 24 x 104,16 leaves 0,16 of the 2.500,00, whatever lies beyond the end date.
  for (TDateTime horizon : {EncodeDate(2024, 12, 31), EncodeDate(2025, 1, 31), EncodeDate(2025, 12, 31)}) {
    SCOPED_TRACE(horizon);
    const TShown shown = Planner(bezit, horizon);
    EXPECT_EQ(shown.huidig, "\xE2\x82\xAC 2.500,00");
    EXPECT_EQ(shown.rows, 24);
    EXPECT_EQ(shown.last, EncodeDate(2024, 12, 15));
    EXPECT_EQ(shown.eind, "\xE2\x82\xAC 0,16");
    EXPECT_EQ(shown.eind, Forecast(bezit, horizon));
  }
}

}  // namespace
}  // namespace kv
