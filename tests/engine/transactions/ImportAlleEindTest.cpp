// A statement file from start to end without any window: read, its format detected, its lines
// recognised and booked with "Alle" through the scripted user, the booked transactions compared
// with their golden file; the book saved and opened again keeps the marks, and the same file
// read into the reopened book has no new line left.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "BookFileTestUtil.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVBankFormats.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportRead.h"
#include "engine/import/KVLineReaders.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"
#include "engine/transactions/KZImportBoeken.h"

namespace kv::test {
namespace {

// Reads `file` into a fresh context over `book` the way the import window does.
struct TLoadedFile {
  TLoadedFile(Book& book, Session& session, const std::string& settings, const std::string& file)
      : ctx(book, session), imp(ctx) {
    ctx.Folders.Settings = settings;
    ctx.Folders.Shipped = ShareDir().string() + "/";
    ReadBankFormats(session, book, ctx.Folders);
    InstallLineReaders(ctx);
    int id = 0;
    EXPECT_TRUE(GetImportFormat(ctx, file, id));
    ctx.FormatId = id;
    SetSepaTags(ctx, id);
    LoadImportFile(ctx, file);
    imp.Herkenning.ScoreMode = false;
    imp.FileLoaded();
  }
  TImportContext ctx;
  TImportSession imp;
};

std::string Golden(const Book& book, const Session& session) {
  std::ostringstream out;
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) {
    const TFormatSettings& fs = session.Regional.UserFormatSettings;
    char amount[32];
    std::snprintf(amount, sizeof amount, "%.2f", p->Bedrag);
    std::string oms = p->Omschrijving;
    for (std::size_t k; (k = oms.find("\r\n")) != std::string::npos;) oms.replace(k, 2, "\\n");
    out << FormatDateTime("yyyy-mm-dd", p->Datum, fs) << '|' << book.Bronnen[p->VanBron].Naam << '|'
        << book.Bronnen[p->NaarBron].Naam << '|' << amount << '|' << oms << '|' << p->ImportCode << '|'
        << int(p->ImportBanknummer) << '|' << p->Rekeningnummer << '|' << int(p->Geimporteerd) << '\n';
  }
  return out.str();
}

std::string AlleEindStatement() { return (DataDir() / "import" / "alle_mt940.sta").string(); }

// The book the statement's lines are booked into: its bank account and three counter sources;
// returns the settings folder holding the bank formats.
std::string AlleEindBook(TBookFiles& f) {
  BookBuilder build(f.book, 2023, 2024);
  const int bank = build.Bron("Huishoudrekening", 1);
  f.book.Bronnen[bank].IBANRekeningnummer = "NL91ABNA0417164300";
  f.book.Bronnen[bank].Rekeningnummer = RekNrToNumber("NL91ABNA0417164300");
  build.Bron("Boodschappen", 6);
  build.Bron("Salaris", 3);
  build.Bron("Energie", 6);
  f.session.CurBoekjaar = 2024;
  const std::string settings = (f.dir.Path() / "settings").string() + "/";
  std::filesystem::create_directories(settings);
  std::filesystem::copy_file(ShareDir() / "bankformaten300.csv", settings + "bankformaten300.csv");
  return settings;
}

// Once through the indexes and once by the plain walks over the book: the same bookings.
class ImportAlleEind : public ::testing::TestWithParam<bool> {};

TEST_P(ImportAlleEind, AStatementBookedWithAllKeepsItsHistoryThroughSaving) {
  const std::string file = AlleEindStatement();
  TBookFiles f;
  const std::string settings = AlleEindBook(f);

  TLoadedFile first(f.book, f.session, settings, file);
  first.imp.UseIndexes = GetParam();
  ASSERT_EQ(first.ctx.FormatId, 57);
  ASSERT_EQ(first.imp.Counts.Aantal, 6);
  // The second of two equal lines becomes a suspected double once the first is booked, and
  // suspected doubles stay out.
  first.ctx.DubbeleNietImporteren = true;
  // The bank's costs are not to be imported.
  first.ctx.CurIndex = 5;
  first.imp.UpdateFields(TImportMove::Stay);
  ASSERT_EQ(first.ctx.CurImportRec.Omschrijving, "Kosten betaalrekening");
  first.imp.NietImporterenExecute();
  ASSERT_EQ(f.book.ImportedRecs.Count(), 1);

  TOverschrForm2Model model(f.book, f.session);
  TEditOSWindows windows;
  TEditOSContext os{f.book, f.session, model, nullptr, windows, {}};
  TImportBoekContext c{first.imp, os};
  f.host.Answer(mrYes);
  const TAlleImporterenResult r = AlleImporterenExecute(c);
  EXPECT_TRUE(f.host.AllAnswersUsed());
  EXPECT_EQ(r.Geboekt, 4);
  EXPECT_EQ(first.imp.LineState(4), TImportLineState::Double);
  EXPECT_EQ(r.ZonderBron, 0);
  EXPECT_EQ(f.host.LastBox().message, "4 overschrijving(en) automatisch geïmporteerd\r\rKies voor \"Lijst reeds "
                                      "geïmporteerde\"\rvoor het controleren van de overschrijvingen.");
  EXPECT_EQ(Golden(f.book, f.session), Expected("import/alle_mt940.expected"));
  // The suspected double is marked as imported: "Alle als geïmporteerd markeren".
  EXPECT_EQ(first.imp.MarkAsImportedExecute(), 1);
  EXPECT_NE(f.book.Opties.LastImportCheck, 0);

  f.state.CurrentPassword = kGeenWachtwoord;  // a book without password: nothing asked
  ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
  TBookFiles g;
  ASSERT_TRUE(ReadBookFile(f.session.DataFolder, f.session.DataFileName, g.ctx));
  ASSERT_EQ(g.book.ImportedRecs.Count(), 2);
  EXPECT_EQ(g.book.ImportedRecs[1].Code, first.ctx.ImportRecs[5].ImportCode);
  EXPECT_EQ(g.book.ImportedRecs[2].Code, first.ctx.ImportRecs[4].ImportCode);
  EXPECT_EQ(Golden(g.book, g.session), Golden(f.book, f.session));

  g.session.CurBoekjaar = 2024;
  TLoadedFile again(g.book, g.session, settings, file);
  again.ctx.DubbeleNietImporteren = true;
  again.imp.UseIndexes = GetParam();
  again.imp.FileLoaded();
  EXPECT_TRUE(again.imp.GeenNieuwe);
  EXPECT_EQ(again.imp.Counts.Nieuw, 0);
  for (int i = 0; i <= again.ctx.ImportRecCount; ++i)
    EXPECT_EQ(again.imp.LineImported(i), i == 5 ? 1 : i == 4 ? 2 : kImportedInBook) << i;
  EXPECT_TRUE(g.host.Messages().back().rfind("Geen nieuwe overschrijvingen gevonden!", 0) == 0);
}

// A line whose transaction the book already holds is asked about once: "Ja" books it, and the
// booking step does not ask the same question again.
TEST_P(ImportAlleEind, ADuplicateInTheBookIsAskedOnceAndBookedOnYes) {
  TBookFiles f;
  const std::string settings = AlleEindBook(f);
  const int bank = 1, energie = 4;
  ASSERT_EQ(f.book.Bronnen[energie].Naam, "Energie");
  ASSERT_TRUE(InsertWOSBlock(f.book, f.session, BookBuilder::Tx(bank, energie, EncodeDate(2024, 5, 28), 120.0, "Energie mei")));

  TLoadedFile file(f.book, f.session, settings, AlleEindStatement());
  file.imp.UseIndexes = GetParam();
  TOverschrForm2Model model(f.book, f.session);
  TEditOSWindows windows;
  TEditOSContext os{f.book, f.session, model, nullptr, windows, {}};
  TImportBoekContext c{file.imp, os};
  f.host.Answer(mrYes);  // "Wilt u doorgaan?"
  f.host.Answer(mrYes);  // the energy bill the book holds: "toch importeren?"
  f.host.Answer(mrNo);   // the second of the two equal grocery lines: skipped
  AlleImporterenExecute(c);
  EXPECT_TRUE(f.host.AllAnswersUsed());
  int asked = 0;
  for (const std::string& m : f.host.Messages())
    if (m.rfind("Er bestaat reeds een overschrijving van \"Huishoudrekening\" naar \"Energie\"", 0) == 0) ++asked;
  EXPECT_EQ(asked, 1);
  int energy = 0;
  for (WOSPointer p = f.book.FirstWOS(); p; p = p->Next())
    if (p->NaarBron == energie && p->Bedrag == 120.0) ++energy;
  EXPECT_EQ(energy, 2) << ::testing::PrintToString(f.host.Messages());
}

INSTANTIATE_TEST_SUITE_P(Indexes, ImportAlleEind, ::testing::Values(true, false));

}  // namespace
}  // namespace kv::test
