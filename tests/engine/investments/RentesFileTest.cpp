// The interest histories' file: reading both line layouts, writing it back byte for byte with a
// ".bak" only when something changed, the working copy, the hint texts of the worksheet's
// buttons, deleting a history, and a file that stopped on a bad line never replaced without the
// user's yes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BookBuilder.h"
#include "CountingListener.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/investments/KVRVEdit.h"
#include "engine/investments/KVRVTools.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// 44000 is 18 June 2020; 45000 is 15 March 2023.
const std::string kRentesSample =
    "#1\r\n$Spaarrekening\r\n^Bonusrente|na een jaar\r\n"
    "44000\t1,50\t1,49\t1\t12\r\n"
    "45000\t2,00\t2,00\t0\t1\tTRUE\tTRUE\t12\tFALSE\r\n"
    "#7\r\n$Deposito\r\n"
    "45000\t3,25\t3,25\t0\t1\tTRUE\tFALSE\t1\tTRUE\r\n";

// Each test gets its own temporary folder, so no test sees the file or ".bak" of another. The
// members initialise in declaration order: folder is built from dir and rentes from folder, so
// those three must stay in this order.
class RentesFile : public ::testing::Test {
protected:
  RentesFile() : folder(dir.Path().string() + "/"), rentes(folder) {}
  fs::path File() const { return dir / kRentesFileName; }
  fs::path Bak() const { return dir / "Kasvolo_Rentes.bak"; }
  ScriptedDialogHost host;
  test::TempDir dir;
  std::string folder;
  TRenteHistories rentes;
  // In the tests of this fixture the plain name fs is this format, while fs::path and fs::exists
  // still reach the namespace alias, because a name before "::" is looked up among namespaces and
  // types only.
  TFormatSettings fs = DutchFormatSettings();
};

// StoreRentes reports success both when it writes and when it has nothing to write, so the
// presence of the ".bak" tells the two apart. WriteRentes counts as a change even if the working
// copy was not edited.
TEST_F(RentesFile, BothLineLayoutsReadAndTheFileIsWrittenBackAsItWas) {
  test::WriteFileBytes(File(), kRentesSample);
  ASSERT_TRUE(rentes.GetRentes(1));
  EXPECT_EQ(rentes.Loaded(), kRentesRead);
  EXPECT_EQ(rentes.RVNaam, "Spaarrekening");
  EXPECT_EQ(rentes.RVOpmerking, "Bonusrente|na een jaar");
  // Rates in Verloop count from 1: the two rates of history 1 are Verloop[1] and Verloop[2], in
  // the order of the file.
  ASSERT_EQ(rentes.VerloopCount(), 2);
  // The five-field line: no deposit, a term of 1 year.
  const RenteRec& old = rentes.Verloop[1];
  EXPECT_EQ(old.Datum, 44000);
  EXPECT_FLOAT_EQ(old.RenteEff, 1.5f);
  EXPECT_FLOAT_EQ(old.RenteNom, 1.49f);
  EXPECT_TRUE(old.Effectief);
  EXPECT_EQ(old.AantUitk, 12);
  EXPECT_FALSE(old.Deposito);
  EXPECT_FALSE(old.DepMaanden);
  EXPECT_EQ(old.DepPeriode, 1);
  const RenteRec& dep = rentes.Verloop[2];
  EXPECT_TRUE(dep.Deposito);
  EXPECT_TRUE(dep.DepMaanden);
  EXPECT_EQ(dep.DepPeriode, 12);
  EXPECT_FALSE(dep.RenteVrijEinde);

  // Nothing changed: nothing written, no ".bak".
  EXPECT_TRUE(rentes.StoreRentes(fs));
  EXPECT_FALSE(fs::exists(Bak()));

  // Put back unchanged, the file comes out the same, the five-field line now whole; the old
  // file is the ".bak".
  rentes.WriteRentes(1);
  ASSERT_TRUE(rentes.StoreRentes(fs));
  EXPECT_EQ(test::ReadFileBytes(Bak()), kRentesSample);
  std::string expected = kRentesSample;
  // The six characters replaced are "1", tab, "12" and the line end. They occur only in the
  // five-field line, which gains the values it was read with: no deposit, no term in months, a
  // term of 1, no interest at the end.
  expected.replace(expected.find("1\t12\r\n"), 6, "1\t12\tFALSE\tFALSE\t1\tFALSE\r\n");
  EXPECT_EQ(test::ReadFileBytes(File()), expected);

  // A history with an empty remark has no "^" line and reads back with an empty remark.
  ASSERT_TRUE(rentes.GetRentes(7));
  // History 1 had left a remark in the working copy, so the empty text shows that loading history
  // 7 clears what the previous one held.
  EXPECT_EQ(rentes.RVOpmerking, "");
  // The search starts at "#7", as history 1 further up does have a "^" line.
  EXPECT_EQ(expected.find("^", expected.find("#7")), std::string::npos);
}

TEST_F(RentesFile, TheRatesAreWrittenWithTheUsersDecimalSeparatorAndReadBackWithEither) {
  test::WriteFileBytes(File(), kRentesSample);
  ASSERT_TRUE(rentes.GetRentes(1));
  // Putting the working copy back marks the lists as changed; without it StoreRentes would write
  // nothing and the file would keep its commas.
  rentes.WriteRentes(1);
  TFormatSettings point = fs;
  point.DecimalSeparator = '.';
  point.ThousandSeparator = ',';
  ASSERT_TRUE(rentes.StoreRentes(point));
  const std::string written = test::ReadFileBytes(File());
  EXPECT_NE(written.find("44000\t1.50\t1.49\t1\t12\tFALSE"), std::string::npos) << written;
  EXPECT_NE(written.find("45000\t3.25\t3.25\t0\t1\tTRUE"), std::string::npos) << written;
  // The names and the remark in the sample hold no comma, so a comma found here could only come
  // from a number.
  EXPECT_EQ(written.find(','), std::string::npos) << written;

  // A rate of 1000 % or more has no thousands separator either, and both files read back the same.
  rentes.Verloop[1].RenteEff = 1234.5f;
  // With a comma as thousands separator 1234.5 could come out as "1,234.50". The tabs on both
  // sides of the text searched for make sure that the field holds the bare number.
  rentes.WriteRentes(1);
  ASSERT_TRUE(rentes.StoreRentes(point));
  EXPECT_NE(test::ReadFileBytes(File()).find("\t1234.50\t"), std::string::npos);
  // BookReplaced makes the next GetRentes read the file again; without it the checks below would
  // see the rates still in memory instead of what was written.
  rentes.BookReplaced();
  ASSERT_TRUE(rentes.GetRentes(1));
  EXPECT_EQ(rentes.Loaded(), kRentesRead);
  ASSERT_EQ(rentes.VerloopCount(), 2);
  EXPECT_FLOAT_EQ(rentes.Verloop[1].RenteEff, 1234.5f);
  EXPECT_FLOAT_EQ(rentes.Verloop[1].RenteNom, 1.49f);
  EXPECT_FLOAT_EQ(rentes.Verloop[2].RenteEff, 2.0f);
  rentes.WriteRentes(1);
  // The lists just read from a file with points are now written with commas, so the separator
  // follows the format passed in and not the file read before.
  ASSERT_TRUE(rentes.StoreRentes(fs));
  EXPECT_NE(test::ReadFileBytes(File()).find("\t1234,50\t"), std::string::npos);
}

TEST_F(RentesFile, TheWorkingCopyGoesBackAtTheEndAndNumberZeroIsEmpty) {
  test::WriteFileBytes(File(), kRentesSample);
  ASSERT_TRUE(rentes.GetRentes(1));
  rentes.RVNaam = "Internetsparen";
  // The proposal copies the rate of 45000, the last one, hence the deposit of 12 months. The
  // fields set below replace what this test needs different.
  RenteRec r = RVProposedRate(rentes, 45500);
  // The new rate takes the last rate's settings.
  EXPECT_TRUE(r.Deposito);
  EXPECT_EQ(r.DepPeriode, 12);
  r.RenteEff = 5;
  r.AantUitk = 12;
  r.Deposito = false;
  // The date 45500 comes after 44000 and 45000, so the rate lands in position 3, which is the
  // value returned.
  EXPECT_EQ(RVInsertRente(rentes, r, 1), 3);
  // The insertion works out the nominal rate itself: 5 % effective in 12 payouts is 12 x
  // (1.05^(1/12) - 1), about 4.89 %.
  EXPECT_NEAR(rentes.Verloop[3].RenteNom, 4.89, 0.005);
  rentes.WriteRentes(1);
  EXPECT_TRUE(rentes.Changed);
  // Two old rates and one new rate of history 1, plus the single rate of history 7. Since
  // WriteRentes moves history 1 behind the others, an index into RenteArray does not survive the
  // call.
  ASSERT_EQ(rentes.RenteArray.size(), 4u);
  EXPECT_EQ(rentes.RenteArray[0].Nummer, 7) << "the other history keeps its place, history 1 goes to the end";
  EXPECT_EQ(rentes.RenteArray[3].Datum, 45500);
  EXPECT_EQ(rentes.History(1)->Naam, "Internetsparen");

  // Number 0 stands for no history: the call succeeds and leaves an empty working copy rather than
  // the one of history 1.
  ASSERT_TRUE(rentes.GetRentes(0));
  EXPECT_EQ(rentes.VerloopCount(), 0);
  EXPECT_EQ(rentes.RVNaam, "");
  EXPECT_EQ(rentes.RVOpmerking, "");
}

TEST_F(RentesFile, DeletingAHistoryDetachesItEverywhereAndItsRatesAreNotWritten) {
  test::WriteFileBytes(File(), kRentesSample);
  Book book;
  BookBuilder build(book, 2023, 2023);
  const int a = build.Bron("Spaar A"), b = build.Bron("Spaar B"), c = build.Bron("Deposito C");
  book.Bronnen[a].Spaarrekeningnummer = 1;
  book.Bronnen[b].Spaarrekeningnummer = 1;
  book.Bronnen[c].Spaarrekeningnummer = 7;
  ASSERT_TRUE(rentes.GetRentes(1));
  TBookEvents events;
  book.Events = &events;
  test::CountingListener listener(book);
  rentes.DeleteHistory(1, book);
  // Two sources are detached but the channel hears of it once, after a single deletion.
  EXPECT_EQ(listener.kinds[TRecordKind::Sources], 1);
  EXPECT_EQ(listener.done, 1);
  // events is destroyed before book, so the pointer is taken out while it is still valid.
  book.Events = nullptr;
  EXPECT_EQ(book.Bronnen[a].Spaarrekeningnummer, 0);
  EXPECT_EQ(book.Bronnen[b].Spaarrekeningnummer, 0);
  EXPECT_EQ(book.Bronnen[c].Spaarrekeningnummer, 7);
  // A rate whose history is gone is not written.
  rentes.RenteArray.push_back(RenteRec{3, 45100, 1, 1});
  // Number 3 has no entry among the histories, so its rate is left out, just like both rates of
  // the deleted history 1.
  ASSERT_TRUE(rentes.StoreRentes(fs));
  EXPECT_EQ(test::ReadFileBytes(File()), "#7\r\n$Deposito\r\n45000\t3,25\t3,25\t0\t1\tTRUE\tFALSE\t1\tTRUE\r\n");
}

TEST(RenteVerloop, GivingASourceAHistoryTellsTheChannel) {
  Book book;
  BookBuilder build(book, 2023, 2023);
  const int spaar = build.Bron("Spaar A"), andere = build.Bron("Spaar B");
  book.Bronnen[andere].Spaarrekeningnummer = 3;
  TBookEvents events;
  book.Events = &events;
  {
    test::CountingListener listener(book);
    SetRenteVerloop(book, spaar, 7);
    EXPECT_EQ(book.Bronnen[spaar].Spaarrekeningnummer, 7);
    EXPECT_EQ(book.Bronnen[andere].Spaarrekeningnummer, 3);
    // Number 0 detaches the source from its history. Each call that reaches an existing source
    // sends one message, which makes two so far.
    SetRenteVerloop(book, andere, 0);
    EXPECT_EQ(book.Bronnen[andere].Spaarrekeningnummer, 0);
    EXPECT_EQ(listener.kinds[TRecordKind::Sources], 2);
    // An index outside the sources is ignored without a message, so the count stays at two.
    SetRenteVerloop(book, 99, 7);  // no such source
    EXPECT_EQ(listener.kinds[TRecordKind::Sources], 2);
  }
  book.Events = nullptr;
}

TEST_F(RentesFile, AFileThatStoppedOnABadLineIsReplacedOnlyAfterTheUserAgreed) {
  const std::string bad = "#1\r\n$Spaar\r\n44000\t1,50\t1,50\t0\t1\r\n#70000\r\n$Te groot\r\n44100\t2\t2\t0\t1\r\n";
  test::WriteFileBytes(File(), bad);
  host.ExpectErrorReports(1);
  ASSERT_TRUE(rentes.GetRentes(1));
  // GetRentes returns true even though the reading failed, and this state also covers a file that
  // does not exist. LoadFailed is what shows that a file was there and stopped on a bad line.
  EXPECT_EQ(rentes.Loaded(), kRentesMissingOrFailed);
  EXPECT_TRUE(rentes.LoadFailed());
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().type, TMsgDlgType::mtError);
  EXPECT_NE(host.LastBox().message.find("LoadRentes"), std::string::npos);
  EXPECT_NE(host.LastBox().message.find("70000"), std::string::npos);
  // What came before the bad line stays, nothing after it.
  EXPECT_EQ(rentes.VerloopCount(), 1);
  EXPECT_EQ(rentes.SpaarRekArray.size(), 1u);
  rentes.WriteRentes(1);

  // After a no, StoreRentes returns false and Changed stays set, so the changes are not lost and
  // the next attempt asks again.
  host.Answer(mrNo);
  EXPECT_FALSE(rentes.StoreRentes(fs));
  EXPECT_EQ(test::ReadFileBytes(File()), bad) << "the file is left as it was";
  EXPECT_TRUE(rentes.Changed);

  host.Answer(mrYes);
  EXPECT_TRUE(rentes.StoreRentes(fs));
  EXPECT_EQ(test::ReadFileBytes(Bak()), bad) << "the file that failed is kept";
  // The new file holds only what was read before the bad line. History 70000 and its rate survive
  // in the ".bak" alone, which is why the user is asked first.
  EXPECT_EQ(test::ReadFileBytes(File()), "#1\r\n$Spaar\r\n44000\t1,50\t1,50\t0\t1\tFALSE\tFALSE\t1\tFALSE\r\n");
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(RentesFile, ARateThatIsNoNumberStopsTheReadingWithTheWarning) {
  test::WriteFileBytes(File(), "#2\r\n$Spaar\r\n44000\tabc\t1\t0\t1\r\n44100\t2\t2\t0\t1\r\n");
  host.ExpectErrorReports(1);
  ASSERT_TRUE(rentes.GetRentes(2));
  // The line with "abc" adds no rate, and the valid line of 44100 after it is not reached.
  EXPECT_EQ(rentes.VerloopCount(), 0);
  EXPECT_NE(host.Messages()[0].find("abc is geen geldig getal2!"), std::string::npos);
}

TEST_F(RentesFile, NoFileIsAnEmptyListWithoutAMessageAndABookLoadReadsTheFileAgain) {
  ASSERT_TRUE(rentes.GetRentes(1));
  EXPECT_EQ(rentes.Loaded(), kRentesMissingOrFailed);
  EXPECT_EQ(host.Count(), 0u);
  test::WriteFileBytes(File(), kRentesSample);
  ASSERT_TRUE(rentes.GetRentes(1));
  EXPECT_EQ(rentes.VerloopCount(), 0) << "not tried again before the next book";
  // One attempt per book is remembered, also when it found no file; BookReplaced is what allows a
  // new attempt.
  rentes.BookReplaced();
  ASSERT_TRUE(rentes.GetRentes(1));
  EXPECT_EQ(rentes.VerloopCount(), 2);
}

TEST_F(RentesFile, TheHintShowsTheRateInForceAndTheDepositsEnd) {
  // A deposit of 12 months and one of 1 year from 15 March 2023, a rate from 1 January 2024.
  test::WriteFileBytes(File(),
                       "#1\r\n$Maanden\r\n45000\t2\t2\t0\t1\tTRUE\tTRUE\t12\tFALSE\r\n"
                       "#2\r\n$Jaren\r\n45000\t3\t3\t0\t1\tTRUE\tFALSE\t1\tFALSE\r\n"
                       "#3\r\n$Spaar\r\n44000\t1\t1\t0\t1\r\n45292\t1,75\t1,75\t0\t1\r\n"
                       "#4\r\n$Kort\r\n44957\t2\t2\t0\t1\tTRUE\tTRUE\t1\tFALSE\r\n");
  const TDateTime today = D(2024, 6, 15);
  // The deposit ended before today, but for the past year 2023 the reference day is 1 January
  // 2024, when it was still running. The third argument is put between the rate and the deposit
  // part.
  EXPECT_EQ(rentes.GetRenteHint(1, 2023, ", ", today, fs),
            "2,00% rente sinds 15-03-2023, Deposito: 12 maanden tot 15-03-2024");
  EXPECT_EQ(rentes.GetRenteHint(2, 2023, "\r", today, fs),
            "3,00% rente sinds 15-03-2023\rDeposito: 1 jaren tot 15-03-2024");
  // A past year: the rate in force on 1 January of the next year, which starts that day.
  EXPECT_EQ(rentes.GetRenteHint(3, 2023, ", ", today, fs), "1,75% rente sinds 01-01-2024");
  // For 2019 the reference day is 1 January 2020, before the first rate of 18 June 2020, so there
  // is nothing to show.
  EXPECT_EQ(rentes.GetRenteHint(3, 2019, ", ", today, fs), "");
  EXPECT_EQ(rentes.GetRenteHint(3, 2024, ", ", today, fs), "1,75% rente sinds 01-01-2024");
  EXPECT_EQ(rentes.GetRenteHint(0, 2024, ", ", today, fs), "");
  // A deposit from 31 January for one month ends on the last day of February.
  EXPECT_EQ(rentes.GetRenteHint(4, 2023, ", ", today, fs),
            "2,00% rente sinds 31-01-2023, Deposito: 1 maanden tot 28-02-2023");
}

TEST(RenteConversion, EffectiveAndNominalFollowEachOtherAndTheFieldCheckKeepsToZeroUpToHundred) {
  ScriptedDialogHost host;
  const TFormatSettings fs = DutchFormatSettings();
  // The second argument tells whether the text is a nominal rate. False turns 5 effective into 12
  // x (1.05^(1/12) - 1) = 4,89; true turns 5 nominal into (1 + 0.05/12)^12 - 1 = 5,12. With one
  // payout a year both rates are equal.
  EXPECT_EQ(RVConvertRente("5", false, 12, fs), "4,89");
  EXPECT_EQ(RVConvertRente("5", true, 12, fs), "5,12");
  EXPECT_EQ(RVConvertRente("5", true, 1, fs), "5,00");
  EXPECT_EQ(RVConvertRente("5", false, 1, fs), "5,00");
  // Text that is no number gives an empty result without a message, unlike RVReadRente below; the
  // message count of 0 further down covers this call too.
  EXPECT_EQ(RVConvertRente("abc", false, 12, fs), "");
  // Starting at -1 shows that the accepted 0 is really stored.
  double rate = -1;
  EXPECT_TRUE(RVReadRente("0", "Rente nominaal (%)", fs, rate));
  EXPECT_EQ(rate, 0);
  EXPECT_TRUE(RVReadRente("99,99", "Rente nominaal (%)", fs, rate));
  EXPECT_EQ(rate, 99.99);
  EXPECT_EQ(host.Count(), 0u);
  // The upper limit is exclusive: 99,99 passes and 100 does not. "4,5O" ends in a letter, so a
  // text that only begins as a number is refused as a whole.
  for (const char* refused : {"100", "-1", "abc", "4,5O", ""})
    EXPECT_FALSE(RVReadRente(refused, "Rente effectief (%)", fs, rate)) << refused;
  EXPECT_EQ(rate, 99.99) << "a refused text changes nothing";
  EXPECT_EQ(host.Messages(),
            (std::vector<std::string>{
                "Het veld \"Rente effectief (%)\" vraagt een getal van 0 tot 100: \"100\" valt daarbuiten.",
                "Het veld \"Rente effectief (%)\" vraagt een getal van 0 tot 100: \"-1\" valt daarbuiten.",
                "Het veld \"Rente effectief (%)\" bevat geen geldig getal: \"abc\".",
                "Het veld \"Rente effectief (%)\" bevat geen geldig getal: \"4,5O\".",
                "Het veld \"Rente effectief (%)\" is leeg. Vul een getal in."}));
}

TEST(RenteEditRules, RatesKeepDateOrderAndNamesAreUniqueInAnyCase) {
  ScriptedDialogHost host;
  std::string folder = "/nonexistent/";
  TRenteHistories rentes(folder);
  // The first rate is proposed nominal, 1 payout, no deposit, 1 year.
  const RenteRec first = RVProposedRate(rentes, 45000.5);
  // The time of day is cut off: 45000.5 is noon on day 45000. Rates are ordered by whole days.
  EXPECT_EQ(first.Datum, 45000);
  EXPECT_FALSE(first.Effectief);
  EXPECT_EQ(first.AantUitk, 1);
  EXPECT_FALSE(first.Deposito);
  EXPECT_EQ(first.DepPeriode, 1);
  RenteRec r{};
  r.AantUitk = 1;
  r.Datum = 45000;
  r.RenteEff = 1;
  EXPECT_EQ(RVInsertRente(rentes, r, 4), 1);
  r.Datum = 44000;
  r.RenteEff = 2;
  // The earlier date takes position 1 and pushes the rate of 45000 to position 2, so positions
  // held from before an insertion no longer apply.
  EXPECT_EQ(RVInsertRente(rentes, r, 4), 1);
  r.Datum = 45000;
  r.RenteEff = 3;
  EXPECT_EQ(RVInsertRente(rentes, r, 4), 3) << "after the rate of the same day";
  EXPECT_FLOAT_EQ(rentes.Verloop[2].RenteEff, 1);
  EXPECT_FLOAT_EQ(rentes.Verloop[3].RenteEff, 3);
  EXPECT_EQ(rentes.Verloop[3].Nummer, 4);
  // Positions run from 1 to 3 here, so 0 and 4 lie just outside and delete nothing.
  RVDeleteRente(rentes, 0);
  RVDeleteRente(rentes, 4);
  EXPECT_EQ(rentes.VerloopCount(), 3);
  RVDeleteRente(rentes, 1);
  // With the rate of 44000 gone, the first rate of 45000 moves up to position 1.
  EXPECT_FLOAT_EQ(rentes.Verloop[1].RenteEff, 1);

  EXPECT_FALSE(RVNaamBestaat({"Spaar", kRVGeen}, "Deposito"));
  EXPECT_TRUE(RVNaamBestaat({"Spaar", kRVGeen}, "sPAAR"));
  // The entry for no history is in the list as well, so a history cannot be given that name.
  EXPECT_TRUE(RVNaamBestaat({"Spaar", kRVGeen}, "[geen]"));
  EXPECT_EQ(host.Messages().back(), "De naam \"[geen]\" is al in gebruik. Kies een andere naam.");
}

}  // namespace
}  // namespace kv
