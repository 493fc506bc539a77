// A statement imported by an earlier version is known to this one: the book's history holds the
// codes the earlier readers made of its lines (their code texts worked out from the file's bytes
// by those readers' rules), the book is saved and opened again, and the same statement read
// now has no new line, asks nothing and books nothing, also when every question is answered
// "Ja".
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "BookFileTestUtil.h"
#include "ImportRoads.h"
#include "EarlierMT940Codes.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVBankFormats.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportHistory.h"
#include "engine/import/KVImportRead.h"
#include "engine/import/KVLineReaders.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"
#include "engine/transactions/KZImportBoeken.h"

namespace kv::test {
namespace {

constexpr const char* kOwnIban = "NL69INGB0123456789";

std::string Statement() { return (DataDir() / "import" / "statements" / "ing_eerdere_codes.sta").string(); }

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The book as an earlier version left it: its bank account, the sources the lines were booked
// on (each named in its line's description, so that the import recognises it), and per line of
// the statement (in file order) a booking or a mark under the code that version made.
struct TEarlierBook {
  enum TKind { Geboekt, Gemarkeerd };
  TBookFiles f;
  int bank = 0;
  int counter[4] = {};

  TEarlierBook() {
    BookBuilder build(f.book, 2023, 2024);
    bank = build.Bron("Betaalrekening", 1);
    f.book.Bronnen[bank].IBANRekeningnummer = kOwnIban;
    f.book.Bronnen[bank].Rekeningnummer = RekNrToNumber(kOwnIban);
    counter[0] = build.Bron("Lunch", 6);
    counter[1] = build.Bron("Bestelling", 3);
    counter[2] = build.Bron("Energie", 6);
    counter[3] = build.Bron("Posten", 6);
    f.session.CurBoekjaar = 2024;
  }

  // Line `r` (as read now: its date, amount, side, accounts and description) under `code`.
  void Line(std::size_t i, const ImportRec& r, int32_t code, TKind kind) {
    const int64_t own = RekNrToNumber(kOwnIban);
    ASSERT_EQ(r.EigenRekNr, own);
    if (kind == Gemarkeerd) {
      const int n = f.book.ImportedRecs.Count() + 1;
      f.book.ImportedRecs.SetCount(n);
      f.book.ImportedRecs[n].Bank = 57;
      f.book.ImportedRecs[n].Rekening = RekNrKey(own);
      f.book.ImportedRecs[n].Code = code;
      return;
    }
    Overschrijvingen t =
        BookBuilder::Tx(r.Bij ? counter[i] : bank, r.Bij ? bank : counter[i], r.BoekDatum, r.Bedrag, r.Omschrijving);
    t.Geimporteerd = 1;
    t.ImportBanknummer = 57;
    t.ImportCode = code;
    t.Rekeningnummer = own;
    t.IBANRekeningnummer = kOwnIban;
    t.Tegenrekeningnummer = r.TegenRekNr;
    t.IBANTegenrekeningnummer = r.TegenRekening;
    ASSERT_TRUE(InsertWOS(f.book, f.session, t));
  }

  // Saved and opened again, as the user's next session finds it (`back`, made last, is the host
  // that answers).
  void Reopen(TBookFiles& back) {
    back.host.Answer(mrNo);  // no password
    ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
    back.session.DataFolder = f.session.DataFolder;
    back.session.DataFileName = f.session.DataFileName;
    ASSERT_TRUE(ReadBookFile(back.session.DataFolder, back.session.DataFileName, back.ctx));
    back.session.CurBoekjaar = 2024;
    back.session.SelBoekjaar = 2024;
  }
};

TEST(ImportEarlierCodes, AStatementImportedByAnEarlierVersionIsKnownAndBookedNoSecondTime) {
  const std::string file = Statement();
  const std::vector<TMT940CodeTexts> texts = MT940CodeTextsAsMade(FileBytes(file));
  ASSERT_EQ(texts.size(), 4u);
  // The second earlier version made another text of every line than the present one, the first
  // of every line but the one whose first line of information is 64 characters and 65 bytes (full
  // to it); of the last line each its own.
  for (const TMT940CodeTexts& t : texts) EXPECT_NE(t.BlankWithoutClosing, t.Joined);
  EXPECT_EQ(texts[1].BlankWithClosing, texts[1].Joined);
  for (const std::size_t i : {0u, 2u, 3u}) EXPECT_NE(texts[i].BlankWithClosing, texts[i].Joined);
  EXPECT_NE(texts[3].BlankWithClosing, texts[3].BlankWithoutClosing);

  struct Case {
    const char* version;
    std::string TMT940CodeTexts::*text;
    TEarlierBook::TKind kinds[4];
  } cases[] = {
      {"blanks, with the closing information, all booked", &TMT940CodeTexts::BlankWithClosing,
       {TEarlierBook::Geboekt, TEarlierBook::Geboekt, TEarlierBook::Geboekt, TEarlierBook::Geboekt}},
      {"blanks, without the closing information, booked and marked", &TMT940CodeTexts::BlankWithoutClosing,
       {TEarlierBook::Geboekt, TEarlierBook::Gemarkeerd, TEarlierBook::Geboekt, TEarlierBook::Gemarkeerd}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // The dates, amounts and sides of the lines, as the statement states them.
    struct Stated { TDateTime date; double amount; bool bij; } stated[] = {
        {EncodeDate(2024, 3, 4), 42.50, false},
        {EncodeDate(2024, 3, 5), 1210.00, true},
        {EncodeDate(2024, 3, 6), 61.50, false},
        {EncodeDate(2024, 3, 7), 400.00, false},
    };
    TEarlierBook earlier;
    {
      // Booked as the statement reads: its dates, amounts, accounts and descriptions.
      TLoadedFile before(earlier.f.book, earlier.f.session, FormatSettings(earlier.f), file);
      ASSERT_EQ(before.ctx.ImportRecCount, 3);
      for (std::size_t i = 0; i < 4; ++i) {
        const ImportRec& r = before.ctx.ImportRecs[i];
        ASSERT_EQ(r.BoekDatum, stated[i].date);
        ASSERT_DOUBLE_EQ(r.Bedrag, stated[i].amount);
        ASSERT_EQ(r.Bij, stated[i].bij);
        earlier.Line(i, r, ImportCode32(r.BoekDatum, r.Bedrag, texts[i].*c.text), c.kinds[i]);
      }
    }
    TBookFiles f;
    earlier.Reopen(f);
    const int transactions = f.book.WOS.Count();
    const int marks = f.book.ImportedRecs.Count();

    TLoadedFile read(f.book, f.session, FormatSettings(f), file);
    ASSERT_EQ(read.ctx.FormatId, 57);
    ASSERT_EQ(read.ctx.ImportRecCount, 3);
    for (int i = 0; i < 4; ++i) {
      const ImportRec& r = read.ctx.ImportRecs[static_cast<std::size_t>(i)];
      ASSERT_EQ(r.BoekDatum, stated[i].date);
      ASSERT_DOUBLE_EQ(r.Bedrag, stated[i].amount);
      EXPECT_NE(read.imp.LineImported(i), -1) << "line " << i << " is offered as new";
    }
    EXPECT_EQ(read.imp.Counts.Nieuw, 0);

    // "Alle" with every question answered "Ja", suspected doubles offered too: nothing asked
    // about a double, nothing booked.
    read.ctx.DubbeleNietImporteren = false;
    f.host.Clear();
    const TAlleImporterenResult r = BookAll(f, read);
    EXPECT_EQ(r.Geboekt, 0);
    EXPECT_EQ(AskedStarting(f.host, "Er bestaat reeds een overschrijving"), 0);
    EXPECT_EQ(f.book.WOS.Count(), transactions);
    // Marking every line as imported adds no mark either: each is known.
    EXPECT_EQ(read.imp.MarkAsImportedExecute(), 0);
    EXPECT_EQ(f.book.ImportedRecs.Count(), marks);
  }
}

}  // namespace
}  // namespace kv::test
