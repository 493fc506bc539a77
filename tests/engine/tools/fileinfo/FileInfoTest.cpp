// What "Boekhouding eigenschappen" shows of a book: the upper panel's texts (the dates of the
// first and last transaction, the stored format version, the password) and the table's counts.
#include <gtest/gtest.h>

#include <map>

#include "BookBuilder.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/platform/KVClock.h"
#include "engine/storage/KVPasswords.h"
#include "engine/tools/fileinfo/KVFileInfo.h"

namespace kv {
namespace {

// Builds a fresh book, a session and a clock fixed on 1 June 2024 for each test and compares what
// the file information functions return with literal texts and counts. FileInfoLabels makes the
// upper texts from the book, the session, the password field and the Dutch format settings;
// CountBookRecords feeds FileInfoRows, whose name and count pairs form the table. Members are
// initialised in declaration order, so clock must stay above the session built from it.
class FileInfo : public ::testing::Test {
protected:
  FileInfo() {
    session.DataFileName = "Huis.KVD";
    session.DataFolder = "/home/jan/Kasvolo/";
    session.DataFileVersion = -21;
    session.CurBoekjaar = 2024;
  }
  TFixedClock clock{EncodeDate(2024, 6, 1)};
  Session session{clock};
  Book book;
  TFormatSettings fs = DutchFormatSettings();
};

TEST_F(FileInfo, AnEmptyBookShowsDashesForItsDatesAndZeroTransactions) {
  BookBuilder(book, 2024, 2024);
  const TFileInfoLabels l = FileInfoLabels(book, session, "", fs);
  EXPECT_EQ(l.EersteOS, "-");
  EXPECT_EQ(l.LaatsteOS, "-");
  EXPECT_EQ(l.Bestandsnaam, "Huis.KVD");
  EXPECT_EQ(l.Directorie, "/home/jan/Kasvolo/");
  EXPECT_EQ(l.Bestandsversie, "-21");
  EXPECT_EQ(l.Boekjaren, "2024 t/m 2024 (max: 1980 t/m 2050)");
  const auto rows = FileInfoRows(CountBookRecords(book, session, 0));
  // Stops the test on a wrong size, because rows[0] below would read past the end of an empty
  // vector.
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_EQ(rows[0], (std::pair<std::string, int>{"Overschrijvingen", 0}));
  for (const auto& [name, count] : rows) EXPECT_EQ(count, 0) << name;
}

TEST_F(FileInfo, DatesComeFromTheListsEndsAndTheLastSave) {
  BookBuilder b(book, 2023, 2024);
  const int bank = b.Bron("Bank", 1);
  const int huur = b.Bron("Huur", 4);
  // Inserted out of order: the list's ends, not the order of entry, give the dates.
  for (TDateTime d : {EncodeDate(2024, 3, 9), EncodeDate(2023, 1, 2), EncodeDate(2024, 5, 30)})
    ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, huur, d, 10)));
  // A TDateTime counts days, so the time is a fraction of one: 14:05:07 is 50400 + 300 + 7 = 50707
  // seconds, divided by 86400.
  book.Opties.LastDate = EncodeDate(2024, 5, 31) + (14.0 * 3600 + 5 * 60 + 7) / 86400.0;
  const TFileInfoLabels l = FileInfoLabels(book, session, "", fs);
  EXPECT_EQ(l.EersteOS, "02-01-2023");
  EXPECT_EQ(l.LaatsteOS, "30-05-2024");
  EXPECT_EQ(l.Opgeslagen, "31-05-2024 14:05:07");
  EXPECT_EQ(l.Boekjaren, "2023 t/m 2024 (max: 1980 t/m 2050)");
}

TEST_F(FileInfo, OnlyARealPasswordCountsAsProtection) {
  const struct {
    const char* field;
    const char* shown;
  } cases[] = {{"", "Nee"}, {kGeenWachtwoord, "Nee"}, {"GEHEIM", "Ja"}, {"geenwachtwrd", "Ja"}};
  for (const auto& c : cases) EXPECT_EQ(FileInfoLabels(book, session, c.field, fs).Wachtwoord, c.shown) << c.field;
}

TEST_F(FileInfo, EachRowCountsItsOwnTable) {
  BookBuilder b(book, 2024, 2024);
  const int bank = b.Bron("Bank", 1);
  const int huur = b.Bron("Huur", 4);
  b.Bron("Boodschappen", 6);
  b.Fonds("Fonds");  // a fund and its four sources
  for (int i = 1; i <= 3; ++i)
    ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2024, 1, i), 10)));
  // Differs from the three transactions on purpose: the row must show this stored number, not the
  // size of the table.
  book.LastWOSNumber = 17;
  book.Relaties.Add(KVRelaties{});
  book.Relaties.Add(KVRelaties{});
  book.DigiDocs.Add(WDigiDoc{});
  book.ImportLabels.Add(ImportLabel{});
  book.ImportLabels.Add(ImportLabel{});
  book.ImportLabels.Add(ImportLabel{});
  // Names are kept per year slot; session.CurBoekjaar is 2024, so these two make the expected
  // count of 2.
  book.SubPagNames[YearSlot(2024)][0] = "Rekeningen";
  book.SubPagNames[YearSlot(2024)][1] = "Uitgaven";
  book.SubPagNames[YearSlot(2023)][2] = "Ander jaar";  // another year's page does not count
  const auto rows = FileInfoRows(CountBookRecords(book, session, 9));
  // A repeated name would collapse in the map and bring its size below 24. That size is checked
  // first, because operator[] below inserts a 0 for a name that is absent.
  std::map<std::string, int> got(rows.begin(), rows.end());
  EXPECT_EQ(got.size(), 24u);  // every name once
  EXPECT_EQ(got["Overschrijvingen"], 3);
  // Bank, Huur and Boodschappen plus the fund's four sources: 3 + 4 = 7.
  EXPECT_EQ(got["Bronnen"], 7);
  EXPECT_EQ(got["Beleggingsfondsen"], 1);
  EXPECT_EQ(got["Relaties"], 2);
  EXPECT_EQ(got["Digitale Documenten"], 1);
  EXPECT_EQ(got["Importeer labels"], 3);
  EXPECT_EQ(got["Sub Pagina's"], 2);
  EXPECT_EQ(got["Buttons"], 9);
  EXPECT_EQ(got["Laatste overschrijving nummer"], 17);
  EXPECT_EQ(rows[21].first, "Laatste overschrijving nummer");
  EXPECT_EQ(rows[23].first, "Digitale Documenten");
}

}  // namespace
}  // namespace kv
