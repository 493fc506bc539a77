#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include "BookFileTestUtil.h"
#include "DamagedBooks.h"
#include "TestPaths.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KVRijnDaelEncrypt.h"
#include "engine/storage/KVBookFormat.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"

namespace kv {
namespace {

using test::Rec;
using test::Src;
using test::TBookFiles;
using test::TImageContent;

constexpr TSaveStamp kBookFileReaderStamp{99, 3, 45100.5};

std::size_t FirstDifference(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return i;
  return a.size() == b.size() ? std::string::npos : n;
}

bool BookFileReaderRead(TBookFiles& f, const TImageContent& c) {
  return ReadBookBytes(test::ScrambledFile(test::BuildImage(c)), "HUIS.KVD", f.ctx);
}

// A current book with one bank account and one expense source, active in 2024.
TImageContent BookFileReaderSmallBook() {
  TImageContent c;
  c.opties = test::TestOpties();
  c.sources = {Rec(Src("Bank", 1, {2024})), Rec(Src("Boodschappen", 6, {2024}))};
  return c;
}

Overschrijvingen Tx(int van, int naar, TDateTime date, const std::string& oms = "") {
  return BookBuilder::Tx(van, naar, date, 10, oms);
}

std::vector<std::string> Descriptions(const Book& book) {
  std::vector<std::string> out;
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) out.push_back(p->Omschrijving);
  return out;
}

std::string RemovedWarning(int total, const std::string& list) {
  return "Er zijn " + std::to_string(total) +
         " records uit de datafiles verwijderd! Deze records bevatte fouten die het programma instabiel kunnen maken."
         " Indien dit vaker gebeurd stuur dan een mail naar fouten@kasvolo.nl. U kunt kijken of de backupfile "
         "\"filenaam_Backup1(2).KVU\" geen fouten bevat\r\rRecords verwijderd: " +
         list;
}

TEST(BookFileRoundTrip, WriteReadWriteGivesTheSameBytes) {
  TBookFiles f;
  test::FillEveryKind(f);
  const std::string first = BuildBookImage(f.ctx, false, kBookFileReaderStamp);
  const TBookReadResult r = ReadBookImage(first, f.ctx);
  EXPECT_TRUE(r.BookYearsOk);
  EXPECT_EQ(r.Removed, 0) << r.RemovedList;
  EXPECT_FALSE(r.Unsorted);
  const std::string second = BuildBookImage(f.ctx, false, kBookFileReaderStamp);
  EXPECT_EQ(FirstDifference(first, second), std::string::npos);

  // What came back, including bytes the program does not interpret.
  EXPECT_EQ(f.book.Bronnen[1].Image[6600], 0xAB);
  EXPECT_EQ(f.book.Groepen[1].Image[700], 0x11);
  EXPECT_EQ(Descriptions(f.book), (std::vector<std::string>{"Salaris maart", "Supermarkt", "Bakker \xE2\x82\xAC"}));
  EXPECT_EQ(f.book.LastWOS()->Image[600], 0x5A);
  EXPECT_EQ(f.book.LastWOSNumber, 3);
  ASSERT_EQ(f.book.ToekWOSCount(), 1);
  EXPECT_EQ(f.book.ToekWOS[1]->Omschrijving, "Toekomst");
  EXPECT_EQ(f.book.SubPagNames[YearSlot(2024)][1], "Sparen");
  EXPECT_EQ(f.book.IBImportFiles2[60], "afschrift.xml");
  EXPECT_EQ(f.book.IBImportFiles[20], "https://andere.example/");
  EXPECT_EQ(f.book.RelatieIdCounter, 5);
  EXPECT_EQ(f.book.RemarkIdCounter, 3);
  EXPECT_EQ(f.book.AutoIdCounter, 2);
  EXPECT_EQ(f.book.DigiDocIdCounter, 4);
  EXPECT_EQ(f.tables.FormDataTable[0][5], 42);
  EXPECT_EQ(f.tables.CustomColors[2], 0x00FF00);
  EXPECT_EQ(f.session.BankFormats[46].Weergavenaam, "Eigen bank");
  EXPECT_EQ(f.session.BankFormats[46].FilterBestand, "eigen.KIF");
  EXPECT_EQ(f.session.BankFormats[46].LogoIndex, 19);
  EXPECT_EQ(f.session.DataFileVersion, -21);
}

// The file on disk, protected in each of the three ways, read back through its password.
TEST(BookFileRoundTrip, ProtectedBooksOpenWithTheirPassword) {
  struct TCase {
    const char* name;
    bool aes;
    std::string password;          // "" for none
    std::vector<std::string> typed;  // answers of the password window
    bool opens;
    std::size_t questions;
  };
  const TCase cases[] = {
      {"no password: no question", false, "", {}, true, 0},
      {"scrambler: case does not matter", false, "Geheim2024", {"GEHEIM2024"}, true, 0},
      {"scrambler: wrong, then right", false, "Geheim2024", {"fout", "geheim2024"}, true, 1},
      {"AES: right on the second try", true, "Een AES wachtwoord van 30 tkn", {"een aes wachtwoord van 30 tkn",
                                                                                "Een AES wachtwoord van 30 tkn"},
       true, 1},
      {"AES: three wrong tries end the attempt", true, "Een AES wachtwoord", {"a1", "a2", "a3", "a4"}, false, 3},
      {"AES: cancel", true, "Een AES wachtwoord", {}, false, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TBookFiles f;
    test::FillEveryKind(f);
    f.state.IsAESBook = c.aes;
    f.state.CurrentPassword = c.password.empty() ? kGeenWachtwoord : PasswordFieldText(c.password);
    f.state.FullPassword = c.aes ? c.password : "";
    ASSERT_TRUE(KVStoreFiles2(f.ctx, false));

    TBookFiles g;
    test::TPasswordAnswers window;
    window.typed = c.typed;
    g.ctx.askPassword = window.Window();
    for (std::size_t q = 0; q < c.questions; ++q) g.host.Answer(mrYes);
    EXPECT_EQ(ReadBookFile(f.session.DataFolder, f.session.DataFileName, g.ctx), c.opens);
    EXPECT_EQ(g.host.Count(), c.questions);
    EXPECT_TRUE(g.host.AllAnswersUsed());
    if (c.questions > 0) {
      EXPECT_EQ(g.host.LastBox().message,
                c.aes ? "Foutief wachtwoord ingevoerd! Let op: Het wachtwoord is hoofdletter gevoelig! Nogmaals proberen?"
                      : "Foutief wachtwoord ingevoerd! Nogmaals proberen?");
    }
    if (c.opens) {
      EXPECT_EQ(g.book.Bronnen.Count(), 7);
      EXPECT_EQ(g.session.BookLoaded, 1);
      EXPECT_EQ(g.state.IsAESBook, c.aes);
      EXPECT_EQ(g.state.FullPassword, c.aes ? c.password : "");
      EXPECT_EQ(g.book.FirstBoekjaar, 2023);
      EXPECT_EQ(g.book.LastBoekjaar, 2024);
    } else {
      EXPECT_EQ(g.book.Bronnen.Count(), 0);
      EXPECT_EQ(g.session.BookLoaded, 0);
    }
    if (c.aes && !c.typed.empty()) {
      for (int m : window.maxLengths) EXPECT_EQ(m, 256);
    }
  }
}

// The file of a plain image an earlier version laid out, protected as that version's save
// protected it: the scrambler keyed by the password in capitals, or AES keyed by the password.
std::string ProtectedAsSaved(std::string image, bool aes, const std::string& password) {
  if (aes) {
    EncryptBufferWithPassword(image, password, kAesPlainLength);
    return image;
  }
  return test::ScrambledFile(std::move(image), password);
}

// A book the version before saved after "Huishouden-2025-lang!" was typed while its window took
// 16 characters: the field and the key hold "Huishouden-2025-" (tests/data/storage/cut-*-21.kvd,
// laid out by that version). The whole typed password opens it (no retry question), the user
// hears so and sets the password again at once ("Ja": the new password is the book's, and the
// reading counts as changing the book) or not ("Nee": the book keeps the cut password, and its
// next save keeps it a book that opens so). A typed text whose first 16 characters differ does
// not open it.
TEST(BookFileRoundTrip, ABookSavedWithTheFirst16CharactersOfItsPasswordOpensWithTheWholeOne) {
  const std::string whole = "Huishouden-2025-lang!";
  const std::string cut = "Huishouden-2025-";
  for (const bool aes : {false, true}) {
    const std::string image =
        test::ReadFileBytes(test::DataDir() / "storage" / (aes ? "cut-aes-21.kvd" : "cut-scrambler-21.kvd"));
    for (const bool setAgain : {true, false}) {
      SCOPED_TRACE(std::string(aes ? "AES" : "scrambler") + (setAgain ? ", Ja" : ", Nee"));
      TBookFiles g;
      test::WriteFileBytes(g.Path(), ProtectedAsSaved(image, aes, cut));
      test::TPasswordAnswers window;
      window.typed = {"Huishouden_2025-lang!", whole};
      g.ctx.askPassword = window.Window();
      int newAsked = 0;
      g.ctx.askNewPassword = [&](bool& chosenAes, std::string& password) {
        ++newAsked;
        EXPECT_EQ(chosenAes, aes);
        chosenAes = true;
        password = whole;
        return true;
      };
      g.host.Answer(mrYes);  // try again after the first, wrong text
      g.host.Answer(setAgain ? mrYes : mrNo);
      ASSERT_TRUE(ReadBookFile(g.session.DataFolder, g.session.DataFileName, g.ctx));
      EXPECT_EQ(window.shown, 2u);
      EXPECT_TRUE(g.host.AllAnswersUsed());
      ASSERT_EQ(g.host.Count(), 2u);
      EXPECT_NE(g.host.LastBox().message.find("de eerste 16 tekens ervan wel"), std::string::npos)
          << g.host.LastBox().message;
      EXPECT_NE(g.host.LastBox().message.find("opgeslagen door een eerdere versie"), std::string::npos);
      EXPECT_EQ(g.book.Bronnen.Count(), 7);
      EXPECT_EQ(newAsked, setAgain ? 1 : 0);
      EXPECT_EQ(g.state.AnsweredAtReading, setAgain);
      EXPECT_EQ(g.state.IsAESBook, setAgain || aes);
      EXPECT_EQ(g.state.FullPassword, setAgain ? whole : aes ? cut : "");
      EXPECT_EQ(PasswordInCapitals(g.state.CurrentPassword), PasswordInCapitals(cut))
          << "the field holds the first 16 either way";
      EXPECT_EQ(g.state.PasswordMayBeCut, !setAgain);

      // Saved by this version and opened again: a password set again opens with the whole text
      // only, nothing more said; the cut one kept still opens with the whole typed text, as before.
      ASSERT_TRUE(KVStoreFiles2(g.ctx, false));
      TBookFiles h;
      std::filesystem::copy_file(g.Path(), h.Path());
      test::TPasswordAnswers again;
      again.typed = {whole};
      h.ctx.askPassword = again.Window();
      if (!setAgain) h.host.Answer(mrNo);
      ASSERT_TRUE(ReadBookFile(h.session.DataFolder, h.session.DataFileName, h.ctx));
      EXPECT_TRUE(h.host.AllAnswersUsed());
      EXPECT_EQ(h.host.Count(), setAgain ? 0u : 1u) << ::testing::PrintToString(h.host.Messages());
      EXPECT_EQ(h.book.Bronnen.Count(), 7);
    }
  }
}

// A password of exactly 16 characters that this version saved opens with itself only: typed with
// more behind it, it is a wrong password with either protection, also in "Wachtwoord wijzigen".
// The same book laid out without this version's stamp (as the version before wrote it) still takes
// the first 16 characters, with the word.
TEST(BookFileRoundTrip, ASixteenCharacterPasswordThisVersionSavedOpensWithItselfOnly) {
  const std::string password = "Zestien-tekens!!";
  ASSERT_EQ(password.size(), 16u);
  for (const bool aes : {false, true}) {
    SCOPED_TRACE(aes ? "AES" : "scrambler");
    TBookFiles f;
    test::FillEveryKind(f);
    SetBookProtection(f.state, aes, password);
    ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
    for (const std::string& typed : {password + "x", password + "-en nog wat", password}) {
      SCOPED_TRACE(typed);
      TBookFiles g;
      std::filesystem::copy_file(f.Path(), g.Path());
      test::TPasswordAnswers window;
      window.typed = {typed};
      g.ctx.askPassword = window.Window();
      const bool right = typed == password;
      if (!right) g.host.Answer(mrNo);  // no further try
      EXPECT_EQ(ReadBookFile(g.session.DataFolder, g.session.DataFileName, g.ctx), right);
      EXPECT_TRUE(g.host.AllAnswersUsed());
      EXPECT_EQ(g.state.PasswordStep, right ? TPasswordStep::Given : TPasswordStep::Wrong);
      for (const std::string& m : g.host.Messages()) EXPECT_EQ(m.find("16 tekens"), std::string::npos) << m;
      if (!right) continue;
      EXPECT_FALSE(g.state.PasswordMayBeCut);
      // "Wachtwoord wijzigen": the same longer text is no old password either.
      std::string stored = g.state.CurrentPassword, full = g.state.FullPassword;
      bool isAes = g.state.IsAESBook, mayBeCut = g.state.PasswordMayBeCut;
      test::TPasswordAnswers old;
      old.typed = {password + "x"};
      EXPECT_FALSE(WijzigWachtwoord(stored, full, isAes, mayBeCut, "HUIS.KVD", old.Window(),
                                    [](bool&, std::string&) { return true; }));
      EXPECT_EQ(g.host.Messages().back(), "Wachtwoord is niet veranderd!");
    }
    // The stamp gone, as the version before wrote the book: the first 16 characters open it.
    std::string bytes = test::ReadFileBytes(f.Path());
    std::fill_n(bytes.begin() + 4 + 1181, 8, '\0');
    TBookFiles g;
    test::WriteFileBytes(g.Path(), bytes);
    test::TPasswordAnswers window;
    window.typed = {password + "x"};
    g.ctx.askPassword = window.Window();
    g.host.Answer(mrNo);  // not set again now
    EXPECT_TRUE(ReadBookFile(g.session.DataFolder, g.session.DataFileName, g.ctx));
    EXPECT_TRUE(g.host.AllAnswersUsed());
    EXPECT_TRUE(g.state.PasswordMayBeCut);
  }
}

// A book saved by an earlier version with a password holding a character outside Windows-1252
// keeps "?" for it (in the field and in the key). Only what was stored opens it: another
// character in that place no longer does, and neither does the character itself.
TEST(BookFileRoundTrip, AnAesPasswordOpensOnlyWithWhatWasStored) {
  TBookFiles f;
  test::FillEveryKind(f);
  f.state.IsAESBook = true;
  const std::string original = "Wachtwoord \xC5\x82";  // l with stroke
  f.state.CurrentPassword = PasswordFieldText(original);
  f.state.FullPassword = original;
  ASSERT_TRUE(KVStoreFiles2(f.ctx, false));

  TBookFiles g;
  test::TPasswordAnswers window;
  window.typed = {"Wachtwoord \xC5\x9B", original, "Wachtwoord ?"};  // s acute, itself, what the file holds
  g.ctx.askPassword = window.Window();
  g.host.Answer(mrYes);
  g.host.Answer(mrYes);
  EXPECT_TRUE(ReadBookFile(f.session.DataFolder, f.session.DataFileName, g.ctx));
  EXPECT_EQ(window.shown, 3u);
  EXPECT_EQ(g.host.Count(), 2u);
  EXPECT_EQ(g.state.FullPassword, "Wachtwoord ?");
  EXPECT_EQ(g.book.Bronnen.Count(), 7);
}

TEST(BookFileReader, NoToTheRetryQuestionEndsTheAttempt) {
  TBookFiles f;
  test::FillEveryKind(f);
  f.state.CurrentPassword = "GEHEIM";
  ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
  TBookFiles g;
  test::TPasswordAnswers window;
  window.typed = {"x1", "x2", "x3", "x4"};
  g.ctx.askPassword = window.Window();
  g.host.Answer(mrYes);
  g.host.Answer(mrNo);  // the second question is answered No: the attempt ends
  EXPECT_FALSE(ReadBookFile(f.session.DataFolder, f.session.DataFileName, g.ctx));
  EXPECT_EQ(window.shown, 2u);
  EXPECT_EQ(g.host.Count(), 2u);
}

TEST(BookFileReader, EmptyPasswordFieldIsNoBook) {
  TBookFiles f;
  TImageContent c = BookFileReaderSmallBook();
  c.password = "";
  EXPECT_FALSE(ReadBookBytes(test::BuildImage(c), "HUIS.KVD", f.ctx));
  EXPECT_EQ(f.host.Messages(), std::vector<std::string>{"Dit is geen Kasvolo (.KVD) data file!"});
}

TEST(BookFileReader, EmptyGroupNameAndDuplicatePictureAreDroppedAndSummarised) {
  TBookFiles f;
  TImageContent c = BookFileReaderSmallBook();
  WGroepen good, noName;
  good.Naam = "Vast";
  good.Boekjaar = noName.Boekjaar = 2024;
  good.SubPagina = noName.SubPagina = 1;
  c.groups = {Rec(noName), Rec(good)};
  WBitmaps p1, p2;
  p1.Nummer = p2.Nummer = 7;
  p1.Naam = "een.bmp";
  p2.Naam = "twee.bmp";
  c.bitmaps = {Rec(p1), Rec(p2)};
  ASSERT_TRUE(BookFileReaderRead(f, c));
  EXPECT_EQ(f.host.Messages(), std::vector<std::string>{RemovedWarning(2, "1 Groepen/1 Bitmaps")});
  EXPECT_EQ(f.host.LastBox().caption, "Waarschuwing");
  ASSERT_EQ(f.book.Groepen.Count(), 1);
  EXPECT_EQ(f.book.Groepen[1].Naam, "Vast");
  ASSERT_EQ(f.book.Bitmaps.Count(), 1);
  EXPECT_EQ(f.book.Bitmaps[1].Naam, "een.bmp");
}

TEST(BookFileReader, OutOfRangeRecordsAreDroppedAndCounted) {
  TBookFiles f;
  TImageContent c = BookFileReaderSmallBook();
  const TDateTime d = EncodeDate(2024, 2, 1);
  Overschrijvingen noDate = Tx(1, 2, d, "geen datum");
  noDate.BoekDatum = 0;
  Overschrijvingen oldYear = Tx(1, 2, EncodeDate(1975, 1, 1), "1975");
  c.transactions = {Rec(Tx(0, 2, d, "van 0")), Rec(Tx(1, 2, d, "goed 1")), Rec(Tx(1, 3, d, "naar 3")), Rec(noDate),
                    Rec(oldYear), Rec(Tx(2, 1, d + 1, "goed 2"))};
  WGroepen crowded;  // more members than a group holds
  crowded.Naam = "Vol";
  crowded.Boekjaar = 2024;
  crowded.SubPagina = 1;
  crowded.AantalLeden = 250;
  WFormula long_;
  long_.Naam = "Lang";
  long_.Jaar = 2024;
  long_.TermCount = 41;
  belegingsfondsen fund;  // its sources are not in the book
  fund.Naam = "Fonds";
  fund.BronNr = 1;
  fund.KoersBronNr = 2;
  fund.DividendBronNr = 3;
  fund.KostenBronNr = 4;
  c.groups = {Rec(crowded)};
  c.formulas = {Rec(long_)};
  c.funds = {Rec(fund)};
  ASSERT_TRUE(BookFileReaderRead(f, c));
  EXPECT_EQ(f.host.Messages(),
            std::vector<std::string>{RemovedWarning(7, "4 overschrijvingen/1 Beleggingsfondsen/1 Groepen/1 Formules")});
  EXPECT_EQ(Descriptions(f.book), (std::vector<std::string>{"goed 1", "goed 2"}));
  EXPECT_EQ(f.book.LastWOS()->OSNummer, 2) << "numbered again in file order";
  EXPECT_EQ(f.book.Bronnen[1].Brontype, 1) << "no type forced by a dropped fund";
}

// A figure that is no amount (NaN, infinity, 1E307, past the limit) marks a damaged record:
// the transaction or future transaction is dropped and counted, its neighbours stay, and the
// totals of the book stay numbers.
TEST(BookFileReader, TransactionsWhoseAmountsAreNoAmountsAreDroppedAndCounted) {
  TBookFiles f;
  TImageContent c = BookFileReaderSmallBook();
  const TDateTime d = EncodeDate(2024, 2, 1);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const auto with = [&](const std::string& name, auto change) {
    Overschrijvingen t = Tx(1, 2, d, name);
    change(t);
    return Rec(t);
  };
  c.transactions = {
      with("goed 1", [](auto&) {}),
      with("nan", [&](auto& t) { t.Bedrag = nan; }),
      with("inf", [&](auto& t) { t.Bedrag = inf; }),
      with("min inf", [&](auto& t) { t.Bedrag = -inf; }),
      with("1E307", [](auto& t) { t.Bedrag = 1e307; }),
      with("over de grens", [](auto& t) { t.Bedrag = kMaxBedrag * 2; }),
      with("origineel nan", [&](auto& t) { t.OrigineelBedrag = nan; }),
      with("kosten inf", [&](auto& t) { t.Kosten = inf; }),
      with("grens", [](auto& t) { t.Bedrag = kMaxBedrag; }),
  };
  Overschrijvingen future = Tx(1, 2, EncodeDate(2024, 12, 1), "toekomst nan");
  future.Bedrag = nan;
  c.future = {Rec(future), Rec(Tx(1, 2, EncodeDate(2024, 12, 1), "toekomst goed"))};
  ASSERT_TRUE(BookFileReaderRead(f, c));
  EXPECT_EQ(f.host.Messages(),
            std::vector<std::string>{RemovedWarning(8, "7 overschrijvingen/1 Toekomstige overschrijvingen")});
  EXPECT_EQ(Descriptions(f.book), (std::vector<std::string>{"goed 1", "grens"}));
  ASSERT_EQ(f.book.ToekWOSCount(), 1);
  EXPECT_EQ(f.book.ToekWOS[1]->Omschrijving, "toekomst goed");
  for (const WBronnen& b : f.book.Bronnen)
    for (std::size_t y = 0; y < b.Uitgaven.size(); ++y)
      EXPECT_TRUE(std::isfinite(b.Uitgaven[y]) && std::isfinite(b.Inkomsten[y])) << b.Naam;
}

TEST(BookFileReader, SourceWithoutNameIsKeptUnderAGeneratedName) {
  TBookFiles f;
  TImageContent c = BookFileReaderSmallBook();
  WBronnen noName = Src("", 6, {2024});
  noName.Rekeningnummer = 99;
  c.sources.push_back(Rec(noName));
  c.transactions = {Rec(Tx(3, 1, EncodeDate(2024, 3, 3)))};
  ASSERT_TRUE(BookFileReaderRead(f, c));
  ASSERT_EQ(f.book.Bronnen.Count(), 3);
  EXPECT_EQ(f.book.Bronnen[3].Naam, "Corrupte bron! Nummer:3");
  EXPECT_FALSE(f.book.Bronnen[3].ActiveIn(2024)) << "the record was emptied";
  EXPECT_EQ(f.book.Bronnen[3].Rekeningnummer, 0);
  EXPECT_EQ(f.book.WOS.Count(), 1) << "its transactions stay";
  EXPECT_EQ(f.host.Messages(), std::vector<std::string>{RemovedWarning(1, "1 Bronnen")});
}

TEST(BookFileReader, TransactionsOutOfOrderLeadToTheSortQuestion) {
  for (int answer : {mrYes, mrNo}) {
    SCOPED_TRACE(answer);
    TBookFiles f;
    TImageContent c = BookFileReaderSmallBook();
    c.transactions = {Rec(Tx(1, 2, EncodeDate(2024, 3, 1), "maart")), Rec(Tx(1, 2, EncodeDate(2024, 1, 1), "januari")),
                      Rec(Tx(1, 2, EncodeDate(2024, 2, 1), "februari"))};
    f.host.Answer(answer);
    ASSERT_TRUE(BookFileReaderRead(f, c));
    ASSERT_GE(f.host.Count(), 1u);
    EXPECT_EQ(f.host.Boxes()[0].message,
              "De overschrijvingen zijn niet op datum gesorteerd.\r Dit kan komen door een oude bug in b\xC3\xA8ta versie "
              "2.5.0! Kasvolo kan dit herstellen door de overschrijvingen opnieuw te sorteren. Wilt u dit nu doen?");
    const std::vector<std::string> sorted{"januari", "februari", "maart"}, asRead{"maart", "januari", "februari"};
    EXPECT_EQ(Descriptions(f.book), answer == mrYes ? sorted : asRead);
  }
}

TEST(BookFileReader, DatesAfterTodayAreKeptAndTheYearFollowsTheDateSetting) {
  for (bool renteDatum : {false, true}) {
    SCOPED_TRACE(renteDatum);
    TBookFiles f;
    TImageContent c = BookFileReaderSmallBook();
    c.sources = {Rec(Src("Bank", 1, {2023, 2024})), Rec(Src("Boodschappen", 6, {2023, 2024}))};
    c.opties.ShowRenteDate = renteDatum;
    Overschrijvingen late = Tx(1, 2, EncodeDate(2024, 7, 1));
    late.RenteDatum = EncodeDate(2023, 12, 30);
    c.transactions = {Rec(late)};
    ASSERT_TRUE(BookFileReaderRead(f, c));
    const WOSPointer p = f.book.FirstWOS();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->BoekDatum, EncodeDate(2024, 7, 1));
    EXPECT_EQ(p->Datum, EncodeDate(2024, 7, 1));
    EXPECT_EQ(p->RenteDatum, EncodeDate(2023, 12, 30));
    EXPECT_EQ(p->Boekjaar, renteDatum ? 2023 : 2024);
    // Told once, with both days.
    ASSERT_EQ(f.host.Count(), 1u);
    EXPECT_EQ(f.host.LastBox().message,
              "De datum van deze computer (15-06-2024) lijkt te liggen voor de laatste boeking in de boekhouding "
              "(01-07-2024). Controleer de datum en de tijd van de computer.\r\rDe overschrijvingen houden hun eigen "
              "datum: Kasvolo heeft geen datum veranderd.");
  }
}

TEST(BookFileReader, CorruptCountsRefuseTheBook) {
  struct TCase {
    int count;  // index in the counts block
    int32_t value;
    const char* name;
  };
  const TCase cases[] = {
      {bcGroups, -1, "groepen"},
      {bcRecurring, -7, "automatische overschrijvingen"},
      {bcSources, 1000000, "bronnen"},
      {bcTransactions, 5000, "overschrijvingen"},
      {bcFormulas, INT32_MAX, "formules"},
      {bcBitmaps, 200000, "bitmaps"},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.name);
    TBookFiles f;
    TImageContent c = BookFileReaderSmallBook();
    c.counts[static_cast<std::size_t>(t.count)] = t.value;
    try {
      BookFileReaderRead(f, c);
      ADD_FAILURE() << "read a corrupt book";
    } catch (const TBookFileError& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("Boekhouding lijkt corrupt! Het aantal ") + t.name + " valt buiten het toegestane bereik.");
    }
    EXPECT_EQ(f.book.Bronnen.Count(), 0) << "nothing of it stays";
    EXPECT_EQ(f.session.BookLoaded, 0);
  }
}

// A count too small leaves bytes after the last block: the blocks behind it were read from the
// wrong place, so the book is refused rather than "repaired". The neighbours: the right counts
// read, and counts too large are refused by their own message.
TEST(BookFileReader, BlocksThatEndBeforeTheFileRefuseTheBook) {
  struct TCase {
    const char* name;
    int count;
    int32_t value;
    bool refused;
  };
  const TCase cases[] = {
      {"right counts", bcSources, -99, false},
      {"no sources counted", bcSources, 0, true},
      {"one source less", bcSources, 1, true},
      {"no transactions counted", bcTransactions, 0, true},
      {"one transaction less", bcTransactions, 1, true},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.name);
    TBookFiles f;
    TImageContent c = BookFileReaderSmallBook();
    c.transactions = {Rec(Tx(1, 2, EncodeDate(2024, 2, 1), "een")), Rec(Tx(2, 1, EncodeDate(2024, 2, 2), "twee"))};
    c.counts[static_cast<std::size_t>(t.count)] = t.value;
    if (!t.refused) {
      EXPECT_TRUE(BookFileReaderRead(f, c));
      EXPECT_EQ(f.book.Bronnen.Count(), 2);
      EXPECT_EQ(f.book.WOS.Count(), 2);
      continue;
    }
    // A small book read from the wrong place runs past its end (the book holds none of the
    // later blocks that would end it early).
    try {
      BookFileReaderRead(f, c);
      ADD_FAILURE() << "read a damaged book";
    } catch (const TBookFileError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Boekhouding lijkt corrupt!", 0), 0u) << e.what();
    }
    EXPECT_EQ(f.book.Bronnen.Count(), 0) << "nothing of it stays";
    EXPECT_EQ(f.session.BookLoaded, 0);
  }
}

// The sample book itself ends exactly where its last block ends; with a count zeroed (every later
// block read from the wrong place, damaged records and bytes left over) it is refused; with bytes
// appended after its whole last block it is read without them, and the user is told.
TEST(BookFileReader, TheDamagedSampleBooksAreRefused) {
  test::TempDir dir;
  TBookFiles ok;
  const std::string sample = test::ReadFileBytes(test::ShareDir() / "data" / "KVVoorbeeld.KVD");
  EXPECT_TRUE(ReadBookBytes(sample, "KVVoorbeeld.KVD", ok.ctx));
  EXPECT_EQ(ok.state.Repaired, 0);
  for (const TBookCount zeroed : {bcSources, bcTransactions}) {
    TBookFiles f;
    const std::string bytes = test::WriteDamagedSampleBook(dir / "Beschadigd.KVD", zeroed);
    try {
      ReadBookBytes(bytes, "Beschadigd.KVD", f.ctx);
      ADD_FAILURE() << "read a damaged book";
    } catch (const TBookFileError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Boekhouding lijkt corrupt! Na het laatste gegevensblok staan nog ", 0), 0u)
          << e.what();
    }
    EXPECT_EQ(f.session.BookLoaded, 0);
    EXPECT_EQ(f.book.Bronnen.Count(), 0);
  }
  TBookFiles longer;
  ASSERT_TRUE(ReadBookBytes(sample + std::string(17, '\x01'), "Langer.KVD", longer.ctx));
  EXPECT_EQ(longer.session.BookLoaded, 1);
  EXPECT_EQ(longer.state.UnreadTail, 17u);
  EXPECT_EQ(longer.state.Repaired, 0);
  EXPECT_EQ(longer.book.Bronnen.Count(), ok.book.Bronnen.Count());
  EXPECT_EQ(longer.book.WOS.Count(), ok.book.WOS.Count());
  // Read on the tests' day, 15 June 2024: first the clock behind the book's last booking.
  ASSERT_EQ(longer.host.Messages().size(), 2u);
  EXPECT_EQ(longer.host.Messages()[0].rfind("De datum van deze computer (15-06-2024) lijkt te liggen voor", 0), 0u);
  EXPECT_EQ(longer.host.Messages()[1], "Na het laatste gegevensblok van de boekhouding staan nog 17 bytes die niet bij "
                                       "de boekhouding horen. Alle gegevens ervoor zijn gelezen; deze bytes zijn niet "
                                       "gelezen.");
  EXPECT_EQ(ok.state.UnreadTail, 0u);
}

// The full book (every record kind, every field filled) with one of its counts zeroed: every
// record codec after that count meets the bytes of another record. Each such book is refused as
// corrupt, and before anything asks the user to repair a value of it (the sheet sizes read from
// the wrong place once asked six times).
TEST(BookFileReader, TheFullBookWithACountZeroedIsRefusedWithoutAQuestion) {
  const std::string full = test::FullBookFileBytes();
  {
    TBookFiles f;
    ASSERT_TRUE(ReadBookBytes(full, "HUIS.KVD", f.ctx));
    EXPECT_EQ(f.state.UnreadTail, 0u);
    EXPECT_EQ(f.book.Relaties.Count(), 1);
    EXPECT_EQ(f.book.DigiDocs.Count(), 1);
  }
  const struct {
    TBookCount zeroed;
    const char* name;
  } cases[] = {{bcTransactions, "transactions"}, {bcSources, "sources"},     {bcRecurring, "recurring"},
               {bcFunds, "funds"},               {bcConnections, "connections"}, {bcGroups, "groups"},
               {bcSelections, "selections"},     {bcBitmaps, "pictures"},    {bcFuture, "future transactions"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TBookFiles f;
    try {
      ReadBookBytes(test::ZeroedBookCount(full, c.zeroed), "HUIS.KVD", f.ctx);
      ADD_FAILURE() << "read a damaged book";
    } catch (const TBookFileError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Boekhouding lijkt corrupt! ", 0), 0u) << e.what();
    }
    EXPECT_EQ(f.host.Count(), 0u) << (f.host.Count() ? f.host.Messages().front() : "");
    EXPECT_EQ(f.session.BookLoaded, 0);
    EXPECT_EQ(f.book.Bronnen.Count(), 0);
  }
}

TEST(BookFileReader, NegativeCountsAreTestedInTheirOrder) {
  TBookFiles f;
  TImageContent c = BookFileReaderSmallBook();
  c.counts[bcGroups] = -1;
  c.counts[bcFunds] = -1;
  EXPECT_THROW(
      {
        try {
          BookFileReaderRead(f, c);
        } catch (const TBookFileError& e) {
          EXPECT_STREQ(e.what(), "Boekhouding lijkt corrupt! Het aantal beleggingsfondsen valt buiten het toegestane bereik.");
          throw;
        }
      },
      TBookFileError);
}

// Counts inside the records part: the counted blocks after the formulas.
TEST(BookFileReader, CountsOfLaterBlocksAreCheckedAgainstTheBytesLeft) {
  // In a book without records the possessions count stands right after the import files.
  const std::size_t possessions = 1660 + 14910 + 284 + 61900 + 3015;
  struct TCase {
    std::size_t at;
    int32_t value;
    const char* name;
  };
  const TCase cases[] = {
      {possessions, 1000, "bezittingen"},
      {possessions, -1, "bezittingen"},
      {possessions + 4, 100000, "budgetten"},
      {possessions + 8, -2, "relaties"},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.name);
    TBookFiles f;
    TImageContent c = BookFileReaderSmallBook();
    c.sources.clear();
    std::string image = test::BuildImage(c);
    PutInt32(reinterpret_cast<uint8_t*>(image.data()) + t.at, t.value);
    try {
      ReadBookBytes(test::ScrambledFile(image), "HUIS.KVD", f.ctx);
      ADD_FAILURE();
    } catch (const TBookFileError& e) {
      EXPECT_EQ(std::string(e.what()), CorruptCountMessage(t.name));
    }
  }
}

TEST(BookFileReader, FileMayEndAtAnOptionalBlockButNotInsideOne) {
  TBookFiles full;
  test::FillEveryKind(full);
  const std::string image = BuildBookImage(full.ctx, false, kBookFileReaderStamp);
  const std::size_t formulasEnd = 1660 + 3 * 683 + 7 * 6760 + 2815 + 178 + 755 + 10 + 421 + 14910 + 2 * 86 + 284 +
                                  61900 + 683 + 1432;
  // Import files 1..15 and the counted blocks up to the cars may be missing, the print settings
  // may not; every block after them may be missing again.
  const std::size_t printEnd = formulasEnd + 15 * 201 + (4 + 360) + (4 + 161) + (4 + 1022) + (4 + 205) + (4 + 65) +
                               (4 + 111) + (4 + 227) + (4 + 131) + (4 + 174) + 5500;
  {
    TBookFiles f;
    ASSERT_TRUE(ReadBookBytes(test::ScrambledFile(image.substr(0, printEnd)), "HUIS.KVD", f.ctx));
    EXPECT_EQ(f.book.WOS.Count(), 3);
    EXPECT_EQ(f.book.Autos.Count(), 1);
    EXPECT_EQ(f.book.ImportLabels.Count(), 0);
    EXPECT_EQ(f.book.Kalender.StandaardFeestdagBestand, f.ctx.settingsFolder + "Feestdagen.txt");
    EXPECT_EQ(f.book.Kalender.EigenFeestdagBestand, f.session.DataFolder + "Kalenderdagen.txt");
    EXPECT_EQ(f.book.RelatieSoorten[12], "Oude relaties");
    EXPECT_EQ(f.book.DigiDocSoorten[8], "Afschrift");
    EXPECT_EQ(f.tables.YearButtonStyles[0][0], 1) << "styles from the settings";
  }
  for (std::size_t cut : {std::size_t{1000}, std::size_t{1660 + 100}, formulasEnd - 1, formulasEnd, formulasEnd + 2,
                          printEnd - 1, image.size() - 1}) {
    SCOPED_TRACE(cut);
    TBookFiles f;
    EXPECT_THROW(ReadBookBytes(test::ScrambledFile(image.substr(0, cut)), "HUIS.KVD", f.ctx), TBookFileError);
    EXPECT_EQ(f.book.Bronnen.Count(), 0);
  }
}

TEST(BookFileReader, UnreadableVersionsAreRefused) {
  for (int32_t v : {-14, -22, 0, 21}) {
    SCOPED_TRACE(v);
    TBookFiles f;
    TImageContent c = BookFileReaderSmallBook();
    c.version = -21;
    std::string image = test::BuildImage(c);
    PutInt32(reinterpret_cast<uint8_t*>(image.data()), v);
    EXPECT_THROW(ReadBookBytes(image, "HUIS.KVD", f.ctx), TBookFileError);
  }
}

TEST(BookFileReader, SmallRepairs) {
  TBookFiles f;
  TImageContent c = BookFileReaderSmallBook();
  // A sub-page name longer than its field.
  c.subPagNames.assign(14910, 0);
  for (int y = 0; y < 71; ++y) PutShortString(c.subPagNames.data() + y * 210, 20, "Algemeen");
  c.subPagNames[static_cast<std::size_t>(YearSlot(2024) * 210 + 2 * 21)] = 25;
  // A worksheet that is too narrow, and a button beyond it.
  c.sheets[2024] = {300, 1000};
  WBronnen wide = Src("Ver weg", 6, {2024});
  wide.ButtonX[YearSlot(2024)] = 950;
  wide.ButtonX[YearSlot(2030)] = -1;
  wide.SubPagina[YearSlot(2024)] = 4;  // a sub-page without name
  c.sources.push_back(Rec(wide));
  // Connections: one to a source not active in its year, one to a source that is not there.
  WVerbindingen ok, inactive, missing;
  ok.Jaar = inactive.Jaar = missing.Jaar = 2024;
  ok.VanBron = 1;
  ok.NaarBron = 2;
  inactive = ok;
  inactive.Jaar = 2023;
  missing.VanBron = 1;
  missing.NaarBron = 9;
  c.connections = {Rec(ok), Rec(inactive), Rec(missing)};
  c.opties.Standardbron = 12;
  f.host.AnswerInput("900", true);
  ASSERT_TRUE(BookFileReaderRead(f, c));
  EXPECT_EQ(f.book.SubPagNames[YearSlot(2024)][2], "Corrupt 3");
  EXPECT_EQ(f.tables.YearSheetSizes[YearSlot(2024)].Breedte, 900);
  ASSERT_EQ(f.host.Count(), 1u);
  EXPECT_EQ(f.host.LastBox().caption, "Werkblad breedte?");
  EXPECT_EQ(f.host.LastBox().message,
            "De werkblad-breedte van boekjaar 2024 is kleiner dan 500. Dit zou niet mogen voorkomen!Geef de juiste breedte "
            "op (500-2500):");
  EXPECT_EQ(f.book.Bronnen[3].ButtonX[YearSlot(2024)], 10);
  EXPECT_EQ(f.book.Bronnen[3].ButtonX[YearSlot(2030)], 10);
  EXPECT_EQ(f.book.Bronnen[3].SubPagina[YearSlot(2024)], 1);
  ASSERT_EQ(f.book.Verbindingen.Count(), 3);
  EXPECT_EQ(f.book.Verbindingen[1].NaarBron, 2);
  EXPECT_EQ(f.book.Verbindingen[2].VanBron, 0) << "an empty entry, which is not saved";
  EXPECT_EQ(f.book.Verbindingen[3].VanBron, 0);
  EXPECT_EQ(f.book.Opties.Standardbron, 0);
}

TEST(BookFileReader, ImportLabelsOfTheSamePlaceMergeAndBlankOnesGo) {
  TBookFiles f;
  TImageContent c = BookFileReaderSmallBook();
  auto label = [](const std::string& t, int bron, int pos) {
    ImportLabel l;
    l.Importeerlabel = t;
    l.BronNummer = bron;
    l.Positie = pos;
    return Rec(l);
  };
  c.importLabels = {label("EERSTE", 1, 1), label("   ", 1, 2), label("TWEEDE", 2, 1), label("VERVANGT", 1, 1)};
  ASSERT_TRUE(BookFileReaderRead(f, c));
  ASSERT_EQ(f.book.ImportLabels.Count(), 2);
  EXPECT_EQ(f.book.ImportLabels[1].Importeerlabel, "VERVANGT");
  EXPECT_EQ(f.book.ImportLabels[2].Importeerlabel, "TWEEDE");
  EXPECT_EQ(f.host.Count(), 0u) << "not counted as removed";
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The plain images kept as files (also the seeds of the reader's fuzz target): hand-made
// books of the versions -19, -16 and -15, and written books of the current version.
TEST(BookFileReader, StoredImagesRead) {
  struct TCase {
    const char* file;
    int32_t version;
    int sources, transactions, relaties;
  };
  const TCase cases[] = {
      {"empty-21.kvd", -21, 0, 0, 0}, {"full-21.kvd", -21, 7, 3, 1}, {"old-19.kvd", -19, 2, 1, 1},
      {"old-16.kvd", -16, 2, 1, 1},   {"old-15.kvd", -15, 2, 1, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.file);
    TBookFiles f;
    const std::string image = test::ReadFileBytes(test::DataDir() / "storage" / c.file);
    ASSERT_FALSE(image.empty());
    const TBookReadResult r = ReadBookImage(image, f.ctx);
    EXPECT_EQ(r.Removed, 0) << r.RemovedList;
    EXPECT_EQ(f.session.DataFileVersion, c.version);
    EXPECT_EQ(f.book.Bronnen.Count(), c.sources);
    EXPECT_EQ(f.book.WOS.Count(), c.transactions);
    EXPECT_EQ(f.book.Relaties.Count(), c.relaties);
    // The book years: those of the sources, or this year for a book without any.
    EXPECT_EQ(f.book.FirstBoekjaar, c.sources == 0 ? 2024 : c.sources == 7 ? 2023 : 2024);
    EXPECT_EQ(f.book.LastBoekjaar, 2024);
  }
}

}  // namespace
// What the fuzz target starts from, read the way it reads: the seed books and every input that
// ever crashed the reader. A former crash may be refused, never crash again (the sanitizer
// build checks the memory on the way); a seed book is read and written without complaint.
TEST(BookFileReader, EverySeedAndFormerCrashReadsWithoutHarm) {
  namespace fs = std::filesystem;
  const fs::path storage = test::DataDir() / "storage";
  std::vector<fs::path> seeds;
  for (const auto& e : fs::directory_iterator(storage))
    if (e.path().extension() == ".kvd") seeds.push_back(e.path());
  ASSERT_GE(seeds.size(), 5u);
  for (const fs::path& seed : seeds) {
    SCOPED_TRACE(seed.filename().string());
    TBookFiles f;
    EXPECT_NO_THROW({
      EXPECT_TRUE(ReadBookImage(test::ReadFileBytes(seed), f.ctx).BookYearsOk);
      EXPECT_TRUE(ReadBookImage(BuildBookImage(f.ctx, false, kBookFileReaderStamp), f.ctx).BookYearsOk);
    });
  }
  for (const auto& e : fs::directory_iterator(storage / "fuzz-crashes")) {
    if (e.path().extension() == ".md") continue;
    SCOPED_TRACE(e.path().filename().string());
    TBookFiles f;
    f.ctx.askPassword = [](const std::string&, const std::string&, int, std::string&) { return false; };
    const std::string bytes = test::ReadFileBytes(e.path());
    try {
      ReadBookImage(bytes, f.ctx);
      ReadBookImage(BuildBookImage(f.ctx, false, kBookFileReaderStamp), f.ctx);
    } catch (const std::exception&) {
    }
    try {
      ReadBookBytes(bytes, "FUZZ.KVD", f.ctx);
    } catch (const std::exception&) {
    }
  }
}

}  // namespace kv
