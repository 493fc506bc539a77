// The functions of the report language over a small book: balances of sources and groups,
// stored year figures, budgets, month totals, transfer statistics, funds and formulas, with
// their error codes; and a sheet of balances against the balance engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "ReportTestUtil.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZSaldoVoorspelling.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/records/KVRecordIO.h"
#include "engine/reports/KVReportBook.h"
#include "engine/reports/KVReportGeneral.h"
#include "engine/reports/KVReportTables.h"

namespace kv::test {
namespace {

// Book years 2024 to 2026, today 14 March 2026. Salary 1000 into the bank on 10 January 2025;
// on 5 February 2025 groceries 200 and 50 cash from the bank; on 1 March 2025 groceries 30 in
// cash; on 10 March 2026 another 100 cash. The group "Geld" (2025) holds cash and bank.
struct TReportBookSheet {
  // Members are constructed in the order they are declared, and that order matters here: functions
  // takes the address of bookFunctions, and the member below takes the address of functions.
  // Reordering them would hand a constructor an object that does not exist yet.
  TReportBookFunctions bookFunctions;
  TReportGeneralFunctions functions{&bookFunctions};
  TReportWorld w;
  // The source numbers the builder gives out; the tests pass them straight to the balance engine
  // to get the value a formula must match.
  int kas = 0, bank = 0, boodschappen = 0, salaris = 0;

  // The half day added to the date puts the clock at noon. A test may pass another moment; the
  // book years stay 2024 to 2026, but Book_ then skips whatever lies after that day.
  explicit TReportBookSheet(TDateTime now = EncodeDate(2026, 3, 14) + 0.5) : w(&functions, "", now) {
    BookBuilder b(w.book, 2024, 2026);
    kas = b.Bron("Kas", 0);
    bank = b.Bron("Bank", 1);
    boodschappen = b.Bron("Boodschappen", 6);
    salaris = b.Bron("Salaris", 3);
    // By the end of 2025 the bank stands at 1000 - 200 - 50 = 750 and the cash at 50 - 30 = 20,
    // together 770. Most expected values below follow from these figures, so a change here moves
    // them too.
    Book_(salaris, bank, EncodeDate(2025, 1, 10), 1000);
    Book_(bank, boodschappen, EncodeDate(2025, 2, 5), 200);
    Book_(bank, kas, EncodeDate(2025, 2, 5), 50);
    Book_(kas, boodschappen, EncodeDate(2025, 3, 1), 30);
    Book_(bank, kas, EncodeDate(2026, 3, 10), 100);
    // The group exists for 2025 only. A question about it in 2026 therefore fails with error 21,
    // which the group test relies on.
    GroepBuilder(w.book).Groep("Geld", 2025, {kas, bank});
    Budget budget;
    budget.Bronnummer = static_cast<uint16_t>(boodschappen);
    budget.Jaar = 2025;
    budget.Budgettype = 2;
    budget.Jaarbudget = 2400;
    // The month amounts count from zero, so this is February: BudgetPerMaand[2][2025] reads 250
    // and month 3 reads 0. The year amount of 2400 is set separately and is not the sum of the
    // months.
    budget.Maandbedragen[1] = 250;
    w.book.Budgetten.Add(budget);
  }
  // A transaction dated after today is left out.
  void Book_(int van, int naar, TDateTime date, double amount) {
    // The skip is silent: with today at 1 January 2026, the cash withdrawal of 10 March 2026 is
    // simply missing from the book.
    if (date > w.session.Today()) return;
    // A failed ASSERT leaves only this method, not the test that called it. It also needs a
    // function returning void, which is why the constructor books through this helper.
    ASSERT_TRUE(InsertWOS(w.book, w.session, BookBuilder::Tx(van, naar, date, amount)));
  }
  // Each call overwrites Z1 and recalculates the sheet, so the entry at Z1 describes the latest
  // formula only. Other cells, such as names placed in A1, keep their contents between calls.
  std::string Result(const std::string& formula) {
    w.Put("Z1", formula);
    w.calc.CalculateReport();
    return w.ShownText("Z1");
  }
};

struct TReportBookCase {
  const char* formula;
  const char* shown;
  const char* detail;  // nullptr: not checked
};

// The detail is read directly after its own Result call, because the next case replaces Z1. The
// checks do not stop at a failure, so one run shows all differing cases, each with its formula.
void ExpectReportBookResults(TReportBookSheet& s, const std::vector<TReportBookCase>& cases) {
  for (const TReportBookCase& c : cases) {
    EXPECT_EQ(s.Result(c.formula), c.shown) << c.formula;
    if (c.detail) {
      EXPECT_EQ(s.w.Entry("Z1").ErrorDetail, c.detail) << c.formula;
    }
  }
}

TEST(ReportBook, SourceBalancesYearFiguresAndBudgets) {
  TReportBookSheet s;
  // A name may also come from a cell: Bron[A1].Eindsaldo[2025] must find the bank through this
  // text and give 750.
  s.w.Put("A1", "Bank");
  s.w.Put("A2", "12");
  s.w.Put("A3", "=1");
  ExpectReportBookResults(
      s, {
             {"=Bron[Bank].Saldo[DATUM(4,2,2025)]", "1000", nullptr},
             {"=Bron[Bank].Saldo[DATUM(5,2,2025)]", "750", nullptr},  // the day itself counts
             {"=bron[bank].SALDO[datum(5,2,2025)]", "750", nullptr},
             {"=Bron[Kas].Saldo[DATUM(2,3,2025)]+Bron[Bank].Saldo[DATUM(2,3,2025)]", "770", nullptr},
             {"=Bron[A1].Eindsaldo[2025]", "750", nullptr},
             {"=Bron[Bank].Inkomsten[2025]", "1000", nullptr},
             {"=Bron[Bank].Uitgaven[2025]", "250", nullptr},
             {"=Bron[Boodschappen].Budget[2025]", "2400", nullptr},
             {"=Bron[Boodschappen].BudgetPerMaand[2][2025]", "250", nullptr},
             {"=Bron[Boodschappen].BudgetPerMaand[3][2025]", "0", nullptr},
             {"=Bron[Bank].Budget[2025]", "0", nullptr},
             {"=Bron[Bank].InkomstenPerMaand[1][2025]", "1000", nullptr},
             {"=Bron[Bank].UitgavenPerMaand[2][2025]", "250", nullptr},
             {"=Bron[Bank].UitgavenPerMaand[3][2025]", "0", nullptr},
             {"=Bron[Bank].TKSaldo[DATUM(5,2,2025)]", "750", nullptr},
             {"=Bron[Bank].Saldo[DATUM(31,12,2027)]", "0", nullptr},  // accepted; no sub-page that year
             {"=Bron[].Saldo[HDATUM]", "0", nullptr},
         });
}

TEST(ReportBook, TheForecastBalanceStartsToday) {
  TReportBookSheet s;
  const TDateTime today = EncodeDate(2026, 3, 14);
  s.Result("=Bron[Bank].TKSaldo[HDATUM]");
  EXPECT_EQ(s.w.Entry("Z1").ErrorCode, 0);
  // On today itself the result must equal the forecast function exactly; one day earlier, below,
  // it must equal the booked balance.
  EXPECT_EQ(s.w.Entry("Z1").Value, SaldoVoorspelling(s.w.book, s.w.session, s.bank, false, 2026, today));
  s.Result("=Bron[Bank].TKSaldo[HDATUM-1]");
  EXPECT_EQ(s.w.Entry("Z1").Value, BronSaldoOnDate(s.w.book, s.bank, today - 1, true));
  // A forecast may look one year further than a booked balance.
  EXPECT_EQ(s.Result("=Bron[Bank].TKSaldo[DATUM(31,12,2028)]").starts_with("Error"), false);
  // The last accepted day for the forecast is 31 December 2028, two years after the last book
  // year. Saldo already refuses 1 January 2028 with the same code 90.
  EXPECT_EQ(s.Result("=Bron[Bank].TKSaldo[DATUM(1,1,2029)]"), "Error: 90");
  // For a group the past balances are added up: bank 750 plus cash 50 on 5 February 2025.
  EXPECT_EQ(s.Result("=Groep[Geld].TKSaldo[DATUM(5,2,2025)]"), "800");
}

TEST(ReportBook, SourceFaultsGiveTheirCodes) {
  TReportBookSheet s;
  // A cell that holds a number, typed or calculated, is no source name. Both give error 81, with
  // the cell's address as the detail instead of its contents.
  s.w.Put("A2", "12");
  s.w.Put("A3", "=1");
  // Names in the detail come back in capitals, whatever the case in the formula. Dates outside the
  // accepted range give 90, years outside it 91 and a month such as 13 gives 92.
  ExpectReportBookResults(s, {
                                 {"=Bron[Onbekend].Saldo[HDATUM]", "Error: 11", "ONBEKEND"},
                                 {"=Bron[Onbekend]", "Error: 11", "ONBEKEND"},
                                 {"=Bron[A2].Eindsaldo[2025]", "Error: 81", "A2"},
                                 {"=Bron[A3].Eindsaldo[2025]", "Error: 81", "A3"},
                                 {"=Bron[Bank].Saldi[HDATUM]", "Error: 19", "SALDI"},
                                 {"=Bron[Bank]Saldo", "Error: 10", nullptr},
                                 {"=Bron[Bank].Saldo[DATUM(1,1,2028)]", "Error: 90", nullptr},
                                 {"=Bron[Bank].Saldo[DATUM(31,12,2023)]", "Error: 90", nullptr},
                                 {"=Bron[Bank].Saldo[1/0]", "Error: 18", nullptr},
                                 {"=Bron[Bank].Startsaldo[2023]", "Error: 91", nullptr},
                                 {"=Bron[Bank].Startsaldo[1E300]", "Error: 3", nullptr},
                                 {"=Bron[Bank].Eindsaldo[Q]", "Error: 14", "Q"},
                                 {"=Bron[Boodschappen].BudgetPerMaand[13][2025]", "Error: 92", nullptr},
                                 {"=Bron[Bank].InkomstenPerMaand[1]", "Error: 152", nullptr},
                                 {"=Bron[Bank].UitgavenPerMaand[1][2030]", "Error: 91", nullptr},
                             });
  // The first term is valid and multiplied by zero; the fault in the second term must still decide
  // the result of the whole cell.
  EXPECT_EQ(s.Result("=Bron[Kas].Saldo[HDATUM]*0+Bron[Niks].Saldo[HDATUM]"), "Error: 11");
  EXPECT_EQ(GetErrorText(s.w.Entry("Z1").ErrorCode, s.w.Entry("Z1").ErrorDetail),
            "Bron \"NIKS\" niet gevonden in boekhouding");
}

TEST(ReportBook, GroupsCountTheirMembersAndLeaveInternalTransfersOut) {
  TReportBookSheet s;
  // The 50 from bank to cash stays inside the group, so it counts neither as income nor as
  // spending: income is 1000, spending 200 + 30 = 230, and the difference 770 equals the closing
  // balance. An empty group name gives 0, but a faulty date beside it still gives error 28.
  ExpectReportBookResults(s, {
                                 {"=Groep[Geld].Saldo[DATUM(5,2,2025)]", "800", nullptr},
                                 {"=Groep[Geld].Eindsaldo[2025]", "770", nullptr},
                                 {"=Groep[Geld].Inkomsten[2025]", "1000", nullptr},
                                 {"=Groep[Geld].Uitgaven[2025]", "230", nullptr},
                                 {"=GroepVanNaar[Geld,NAAR,DATUM(1,1,2025),DATUM(31,12,2025)]", "1000", nullptr},
                                 {"=GroepVanNaar[Geld,\"van\",DATUM(1,1,2025),DATUM(31,12,2025)]", "230", nullptr},
                                 {"=GroepVanNaar[Geld,SALDO,DATUM(1,1,2025),DATUM(31,12,2025)]", "770", nullptr},
                                 {"=GroepVanNaar[Geld,OVER,DATUM(1,1,2025),DATUM(31,12,2025)]", "Error: 54", nullptr},
                                 {"=GroepVanNaar[Niets,VAN,DATUM(1,1,2025),DATUM(31,12,2025)]", "Error: 55", "NIETS"},
                                 {"=GroepVanNaar[Geld,VAN,1/0,DATUM(31,12,2025)]", "Error: 52", nullptr},
                                 {"=GroepVanNaar[,VAN,1,2]", "0", nullptr},
                                 {"=Groep[Geld].Saldo[DATUM(5,2,2026)]", "Error: 21", "GELD"},
                                 {"=Groep[Onbekend].Inkomsten[2025]", "Error: 21", "ONBEKEND"},
                                 {"=Groep[Geld].Vermogen[2025]", "Error: 29", "VERMOGEN"},
                                 {"=Groep[Geld].Inkomsten[2023]", "Error: 91", nullptr},
                                 {"=Groep[].Saldo[HDATUM]", "0", nullptr},
                                 {"=Groep[].Saldo[1/0]", "Error: 28", nullptr},
                             });
}

TEST(ReportBook, TransferStatisticsBetweenSources) {
  TReportBookSheet s;
  s.w.Put("A1", "Bank");
  s.w.Put("A2", "7");
  // The tail shared by the formulas over the whole of 2025, including the closing bracket.
  const std::string year2025 = ",DATUM(1,1,2025),DATUM(31,12,2025)]";
  // The strings behind c_str() are temporaries that live until this whole call ends, which is long
  // enough for the cases to be read; storing the list in a variable first would leave dangling
  // pointers. Groceries received 200 and 30, hence sum 230, count 2, largest 200, smallest 30 and
  // average 115. The period from 6 February 2025 to 9 March 2026 falls just between the two cash
  // withdrawals and gives 0.
  ExpectReportBookResults(s, {
                                 {("=VanNaar[Bank,Boodschappen" + year2025).c_str(), "200", nullptr},
                                 {("=VanNaar[A1,Boodschappen" + year2025).c_str(), "200", nullptr},
                                 {("=VanNaar[ALLE,Boodschappen" + year2025).c_str(), "230", nullptr},
                                 {("=AantalVanNaar[ALLE,Boodschappen" + year2025).c_str(), "2", nullptr},
                                 {("=MaxVanNaar[ALLE,Boodschappen" + year2025).c_str(), "200", nullptr},
                                 {("=MinVanNaar[ALLE,Boodschappen" + year2025).c_str(), "30", nullptr},
                                 {("=GemVanNaar[ALLE,Boodschappen" + year2025).c_str(), "115", nullptr},
                                 {("=VanNaar[Bank,ALLE" + year2025).c_str(), "250", nullptr},
                                 {("=AantalVanNaar[Kas,Bank" + year2025).c_str(), "0", nullptr},
                                 {"=VanNaar[Bank,Kas,DATUM(1,1,2025),DATUM(31,12,2026)]", "150", nullptr},
                                 {"=VanNaar[Bank,Kas,DATUM(6,2,2025),DATUM(9,3,2026)]", "0", nullptr},
                                 {("=VanNaar[ALLE,ALLE" + year2025).c_str(), "Error: 53", nullptr},
                                 {("=VanNaar[Bank,Nergens" + year2025).c_str(), "Error: 51", "NERGENS"},
                                 {("=VanNaar[A2,Kas" + year2025).c_str(), "Error: 84", "A2"},
                                 {("=VanNaar[,Kas" + year2025).c_str(), "0", nullptr},
                                 {"=VanNaar[Bank,Kas,1/0,DATUM(31,12,2025)]", "Error: 52", nullptr},
                                 {"=VanNaar[Bank,Kas,DATUM(1,1,2025),DATUM(1,1,2031)]", "Error: 90", nullptr},
                             });
}

TEST(ReportBook, FundsAndFormulasAreFoundByNameOrFail) {
  TReportBookSheet s;
  // No fund or formula exists yet. An empty fund name gives 0 and an unknown one fails; for a
  // formula, the unknown word Week is reported with 69 even though the name Netto is unknown as
  // well.
  ExpectReportBookResults(s, {
                                 {"=Belfonds[].Saldo[HDATUM]", "0", nullptr},
                                 {"=Belfonds[Groei].Saldo[HDATUM]", "Error: 41", "GROEI"},
                                 {"=Formule[Netto].Jaar[2025]", "Error: 61", "NETTO"},
                                 {"=Formule[Netto].Week[2025]", "Error: 69", "WEEK"},
                                 {"=Formule[Netto]", "Error: 60", nullptr},
                             });
  // Works on the book the fixture has already filled. Once the fund is there, its name no longer
  // gives error 41, and without any transactions its figures are 0.
  BookBuilder b(s.w.book, 2024, 2026);
  b.Fonds("Groei");
  ExpectReportBookResults(s, {
                                 {"=Belfonds[Groei].Saldo[DATUM(1,6,2025)]", "0", nullptr},
                                 {"=Belfonds[Groei].Kosten[2025]", "0", nullptr},
                                 {"=Belfonds[Groei].Verkopen[2025]", "0", nullptr},
                                 {"=Belfonds[Groei].Rendement[2025]", "Error: 49", "RENDEMENT"},
                                 {"=Belfonds[Groei].Koers[1/0]", "Error: 48", nullptr},
                                 {"=Belfonds[Groei].Aankopen[2031]", "Error: 91", nullptr},
                             });
}

TEST(ReportBook, AverageBalancesNeedAtLeastOneDay) {
  TReportBookSheet s;
  // 2025: nothing until 10 January, 1000 until 5 February, then 750 to the end of the year.
  s.Result("=Bron[Bank].GemSaldo[2025]");
  EXPECT_EQ(s.w.Entry("Z1").ErrorCode, 0);
  EXPECT_DOUBLE_EQ(s.w.Entry("Z1").Value,
                   GemSaldo(s.w.book, s.bank, EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31)));
  // A rough check that does not lean on the engine: 9 days at 0, 26 days at 1000 and 330 days at
  // 750 average about 749.
  EXPECT_GT(s.w.Entry("Z1").Value, 600);
  EXPECT_LT(s.w.Entry("Z1").Value, 800);
  EXPECT_EQ(s.Result("=Bron[Bank].GemSaldo[2023]"), "Error: 91");
  EXPECT_EQ(s.Result("=Groep[Geld].GemSaldo[2025]").starts_with("Error"), false);

  // With today on the first day of 2026 the average over that year fails, while the one over 2025
  // must still work.
  TReportBookSheet newYear(EncodeDate(2026, 1, 1) + 0.5);
  EXPECT_EQ(newYear.Result("=Bron[Bank].GemSaldo[2026]"), "Error: 3");
  // The detail holds at most 40 characters.
  EXPECT_EQ(newYear.w.Entry("Z1").ErrorDetail, "Onverwachtte fout in BRON[BANK].GEMSALDO");
  EXPECT_EQ(newYear.Result("=Bron[Bank].GemSaldo[2025]").starts_with("Error"), false);
}

TEST(ReportBook, ASheetOfBalancesAgreesWithTheBalanceEngine) {
  TReportBookSheet s;
  const int sources[] = {s.kas, s.bank, s.boodschappen, s.salaris};
  const char* names[] = {"Kas", "Bank", "Boodschappen", "Salaris"};
  // Some hundreds of transactions more, several on one day, between all four sources.
  uint32_t seed = 12345;
  // A fixed seed and unsigned arithmetic that wraps at 32 bits give the same transactions on every
  // run. The lowest 8 bits are dropped because they repeat quickly in a generator of this kind.
  auto next = [&seed](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  for (int i = 0; i < 400; ++i) {
    const uint32_t from = next(4);
    const int van = sources[from];
    // The offset is 1, 2 or 3 places further round the four sources, so a source never pays
    // itself: from 3 with a draw of 2 gives 6 % 4 = 2.
    const int naar = sources[(from + 1 + next(3)) % 4];
    // The latest possible day is 799 days after 1 January 2024, which is 10 March 2026. That is
    // before today, so Book_ skips none of these.
    const TDateTime date = EncodeDate(2024, 1, 1) + next(800);
    s.Book_(van, naar, date, 0.01 * (1 + next(100000)));
  }
  s.w.book.Bronnen[s.bank].Startsaldo[YearSlot(2025)] = 123.45;
  const TDateTime start = EncodeDate(2024, 1, 1);
  // Each column asks for one source at weekly steps, shifted a day per column, with the date
  // written as its serial number. The dates run from 8 January 2024 to 23 April 2026, so the last
  // rows lie after today.
  for (int c = 0; c < 4; ++c)
    for (int r = 1; r <= 120; ++r)
      s.w.sheet.Cell(c + 1, r).Text = std::string("=Bron[") + names[c] + "].Saldo[" +
                                     std::to_string(static_cast<int>(start) + r * 7 + c) + "]";
  s.w.sheet.RowCount = 120;
  s.w.calc.CalculateReport();
  // Counts the balances that are not zero, since two sides that both answer 0 would agree without
  // proving much. More than 400 of the 480 cells must hold a real amount.
  int nonZero = 0;
  for (int c = 0; c < 4; ++c)
    for (int r = 1; r <= 120; ++r) {
      const ReportEntry& e = s.w.sheet.Cell(c + 1, r);
      ASSERT_EQ(e.ErrorCode, 0) << e.Text;
      const double expected = BronSaldoOnDate(s.w.book, sources[c], start + r * 7 + c, true);
      EXPECT_EQ(e.Value, expected) << e.Text;  // to the last bit
      nonZero += expected != 0;
      // Outside a recalculation the balance engine answers directly.
      std::string f = e.Text.substr(1);
      EXPECT_EQ(s.w.calc.EvaluateExpression(f), expected) << e.Text;
    }
  EXPECT_GT(nonZero, 400);
  // Transfer statistics over periods, also through the index, equal the engine's.
  int statistic = 0;
  // The kind is both the engine's code for the statistic and the index into the words below, so
  // the two must stay in step; index 0 is only filler. A from of -1 stands for ALLE.
  for (int kind = 1; kind <= 6; ++kind)
    for (int from = -1; from < 4; ++from)
      for (int span = 1; span <= 800; span += 97) {
        const int van = from < 0 ? -1 : sources[from];
        // Two places further round is always another source than from, and for -1 it is the bank.
        // The receiving side is thus never ALLE, which together with ALLE as payer would give
        // error 53.
        const int naar = sources[(from + 2) % 4];
        // The start moves with the length: 98 days begins at 1274 % 300 = 74 days in. The longest
        // span, 777 days, starts 201 days in and ends on 5 September 2026, still inside the book
        // years.
        const TDateTime first = start + (span * 13) % 300;
        const std::string word[] = {"", "VanNaar", "MaxVanNaar", "MinVanNaar", "GemVanNaar", "AantalVanNaar",
                                    "StDevVanNaar"};
        // This replaces the cash balance in the first cell. The bank's formula in the second
        // column stays as it was and is needed for the last check.
        s.w.sheet.Cell(1, 1).Text = "=" + word[kind] + "[" + (van < 0 ? std::string("ALLE") : names[from]) + "," +
                                    names[(from + 2) % 4] + "," + std::to_string(static_cast<int>(first)) + "," +
                                    std::to_string(static_cast<int>(first) + span) + "]";
        s.w.calc.CalculateReport();
        const ReportEntry& e = s.w.sheet.Cell(1, 1);
        ASSERT_EQ(e.ErrorCode, 0) << e.Text;
        const double expected = FromToBron(s.w.book, van, naar, static_cast<uint8_t>(kind), first, first + span);
        EXPECT_EQ(e.Value, expected) << e.Text;
        statistic += expected != 0;
      }
  EXPECT_GT(statistic, 200);
  // The book changes; the next recalculation answers from the new book.
  s.Book_(s.salaris, s.bank, EncodeDate(2024, 1, 2), 1000000);
  s.w.calc.CalculateReport();
  // This cell asks for the bank on 9 January 2024, a week after the new transaction.
  EXPECT_EQ(s.w.sheet.Cell(2, 1).Value, BronSaldoOnDate(s.w.book, s.bank, start + 8, true));
  // The 400 random amounts are at most 1000 each, 400000 together, so only an answer that includes
  // the new million can pass this bound.
  EXPECT_GT(s.w.sheet.Cell(2, 1).Value, 900000);
}

}  // namespace
}  // namespace kv::test
