// The watched import folder: archives unpacked once (and again after their mark is reset or a
// new download), statement files of several banks read into one date-ordered list, files that
// cannot be read left in red, and the small rules of the folder's controls and the viewer.
#include <filesystem>

#include "ImportFixture.h"
#include "ZipTestUtil.h"
#include "engine/import/KVAutoImport.h"
#include "engine/import/KVLineReaders.h"
#include "engine/import/KVViewImportFile.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Two statements of two banks whose dates interleave.
const char* const kQif = "!Type:Bank\r\nD1/10'2024\r\nT-10\r\nPBakker\r\n^\r\nD1/30'2024\r\nT-30\r\nPSlager\r\n^\r\n";
const char* const kMt940 =
    ":20:X\r\n:25:NL91ABNA0417164300EUR\r\n:28C:1\r\n"
    ":61:2401200120C20,00NTRFNONREF\r\n:86:Salaris\r\n"
    ":61:2401050105D5,00NTRFNONREF\r\n:86:Kapper\r\n"
    ":62F:C240120EUR0,00\r\n";

class AutoImport : public ImportFixture {
protected:
  AutoImport() {
    InstallLineReaders(ctx);
    build.Bron("Bank");
    build.Bron("Kas");
    build.Bron("Boodschappen", 6);
    book.Opties.CheckImportFolder = true;
    book.Opties.LastImportCheck = D(2000, 1, 1);
    folder = (dir.Path() / "import").string() + "/";
    fs::create_directories(folder);
  }
  // Sets a file's time `days` before now (the files of the scan are compared by their time).
  void Age(const std::string& name, int days) {
    fs::last_write_time(folder + name, fs::file_time_type::clock::now() - std::chrono::hours(24 * days));
  }
  bool Scan() { return AutoImportNewFiles(ctx, folder, "/boeken/Thuis.KVD", scan); }
  const TImportFileRow* Row(const std::string& name) const {
    for (const TImportFileRow& r : scan.Rows)
      if (r.Bestand == name) return &r;
    return nullptr;
  }
  std::string folder;
  TAutoImportScan scan;
};

TEST_F(AutoImport, AnArchiveIsUnpackedOnceAndAgainAfterItsMarkIsReset) {
  test::MakeZip(folder + "bank.zip", {{"afschrift.qif", kQif}, {"../buiten.qif", kQif}});
  TProcessedArchives processed(ProcessedArchivesFile(ctx.Folders.Settings));
  EXPECT_EQ(UnpackNewImportZips(folder, processed), 1);
  EXPECT_EQ(test::FolderFiles(folder + "bank_uitgepakt"),
            (std::map<std::string, std::string>{{"afschrift.qif", kQif}, {"buiten.qif", kQif}}));
  EXPECT_FALSE(fs::exists(dir.Path() / "buiten.qif"));
  EXPECT_TRUE(processed.IsProcessed(folder + "bank.zip"));

  // Unpacked once: a second scan leaves the folder as the user left it.
  fs::remove_all(folder + "bank_uitgepakt");
  EXPECT_EQ(UnpackNewImportZips(folder, processed), 0);
  EXPECT_FALSE(fs::exists(folder + "bank_uitgepakt"));

  // Its mark reset: unpacked again.
  processed.ResetMark(folder + "bank.zip");
  EXPECT_FALSE(processed.IsProcessed(folder + "bank.zip"));
  EXPECT_EQ(UnpackNewImportZips(folder, processed), 1);
  EXPECT_TRUE(fs::exists(folder + "bank_uitgepakt/afschrift.qif"));

  // A new download under the same name is another archive, in a folder of its own.
  test::MakeZip(folder + "bank.zip", {{"afschrift.qif", kQif}, {"tweede.qif", kQif}});
  Age("bank.zip", -1);
  EXPECT_EQ(UnpackNewImportZips(folder, processed), 1);
  EXPECT_TRUE(fs::exists(folder + "bank_uitgepakt_2/tweede.qif"));
  EXPECT_EQ(UnpackNewImportZips(folder, processed), 0);
}

TEST_F(AutoImport, TheScanUnpacksAnArchiveAndReadsWhatItHeld) {
  test::MakeZip(folder + "bank.zip", {{"afschrift.qif", kQif}});
  ASSERT_TRUE(Scan());
  EXPECT_EQ(scan.ZipsUnpacked, 1);
  EXPECT_EQ(Lines(), 2);
  ASSERT_NE(Row("bank_uitgepakt/afschrift.qif"), nullptr);
  EXPECT_EQ(Row("bank_uitgepakt/afschrift.qif")->Aantal, 2);
  EXPECT_EQ(Row("bank.zip"), nullptr) << "an archive is no statement file";
  // The next scan does not unpack it again, and reads the statement again (the last check did
  // not move: nothing was booked).
  ASSERT_TRUE(Scan());
  EXPECT_EQ(scan.ZipsUnpacked, 0);
  EXPECT_EQ(Lines(), 2);
}

TEST_F(AutoImport, AHostileArchiveInTheFolderOnlyFillsANewFolderOfItsOwn) {
  // The watched folder is the user's downloads folder inside the home folder, with the book.
  const fs::path home = dir.Path();
  fs::create_directories(home / ".config" / "autostart");
  test::WriteFileBytes(home / ".bashrc", "mijn instellingen");
  test::WriteFileBytes(home / "Thuis.KVD", "echt boek");
  test::WriteFileBytes(fs::path(folder) / "Thuis.KVD", "echt boek in de map");
  Write("import/oud.csv", "oud");
  Age("oud.csv", 400);
  const char* const feb = "!Type:Bank\r\nD2/12'2024\r\nT-12\r\nPGroenteboer\r\n^\r\n";
  test::MakeZip(folder + "bank.zip", test::HostileEntries(kQif, feb));
  const auto before = test::TreeFingerprint(home);

  ASSERT_TRUE(Scan());

  const fs::path unpacked = fs::path(folder) / "bank_uitgepakt";
  auto after = test::TreeFingerprint(home, unpacked);
  // The program's own list of unpacked archives, in the settings folder, took the archive on.
  EXPECT_EQ(after.erase("settings/verwerkte_zips.txt"), 1u);
  EXPECT_EQ(after, before) << "nothing else outside the new folder changed";
  EXPECT_EQ(test::FolderFiles(unpacked), (std::map<std::string, std::string>{{"afschrift.qif", kQif},
                                                                             {"afschrift (2).qif", feb},
                                                                             {"klim.csv", "20240105;1;klim"},
                                                                             {"oud.csv", "nieuw"}}));
  ASSERT_GE(host.Count(), 1u);
  EXPECT_EQ(host.Messages().front(),
            "Het Zip-bestand \"bank.zip\" is uitgepakt in de nieuwe map \"" + unpacked.string() +
                "\": 4 bestanden. 6 bestanden in het archief zijn geen afschriften en zijn niet uitgepakt.");
  // Both statements are read into the one list, the old file beside the archive is not.
  ASSERT_NE(Row("bank_uitgepakt/afschrift.qif"), nullptr);
  ASSERT_NE(Row("bank_uitgepakt/afschrift (2).qif"), nullptr);
  EXPECT_EQ(Row("bank_uitgepakt/afschrift.qif")->Aantal, 2);
  EXPECT_EQ(Row("bank_uitgepakt/afschrift (2).qif")->Aantal, 1);
  EXPECT_EQ(Row("oud.csv")->Aantal, 0);
  ASSERT_EQ(Lines(), 3);
  EXPECT_EQ(Rec(2).BoekDatum, D(2024, 2, 12));
  EXPECT_EQ(Rec(2).Bestand, (unpacked / "afschrift (2).qif").string());
}

TEST_F(AutoImport, TwoBanksAreReadIntoOneListInDateOrder) {
  Write("import/ing.qif", kQif);
  Write("import/abn.sta", kMt940);
  Write("import/raar.csv", "wat is dit\r\n");
  Write("import/oud.qif", kQif);
  Write("import/afschrift.pdf", "%PDF");
  Age("oud.qif", 400);
  book.Opties.LastImportCheck = ImportFileTime(folder + "oud.qif") + 1;

  ASSERT_TRUE(Scan());
  EXPECT_EQ(scan.FilesRead, 2);
  // Every accepted file is a row, in name order; the PDF is none.
  ASSERT_EQ(scan.Rows.size(), 4u);
  EXPECT_EQ(scan.Rows[0].Bestand, "abn.sta");
  EXPECT_EQ(scan.Rows[1].Bestand, "ing.qif");
  EXPECT_EQ(scan.Rows[2].Bestand, "oud.qif");
  EXPECT_EQ(scan.Rows[3].Bestand, "raar.csv");
  const TImportFileRow& abn = scan.Rows[0];
  EXPECT_EQ(abn.FormatId, 57);
  EXPECT_EQ(abn.Formaat, session.BankFormats[57].Weergavenaam);
  EXPECT_EQ(abn.Aantal, 2);
  EXPECT_FALSE(abn.Rood);
  EXPECT_EQ(scan.Rows[1].FormatId, 25);
  EXPECT_EQ(scan.Rows[1].Aantal, 2);
  // Not recognised, or older than the last check: red, "?" and 0.
  for (const TImportFileRow* r : {&scan.Rows[2], &scan.Rows[3]}) {
    EXPECT_TRUE(r->Rood) << r->Bestand;
    EXPECT_EQ(r->Formaat, "?") << r->Bestand;
    EXPECT_EQ(r->Aantal, 0) << r->Bestand;
  }
  EXPECT_EQ(host.Count(), 0u) << "an unknown file is passed over without a message";

  // One list in date order; every line keeps its own format and file.
  ASSERT_EQ(Lines(), 4);
  const struct { TDateTime date; int format; const char* file; } want[] = {
      {D(2024, 1, 5), 57, "abn.sta"}, {D(2024, 1, 10), 25, "ing.qif"},
      {D(2024, 1, 20), 57, "abn.sta"}, {D(2024, 1, 30), 25, "ing.qif"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Rec(i).BoekDatum, want[i].date) << i;
    EXPECT_EQ(Rec(i).Formaat, want[i].format) << i;
    EXPECT_EQ(Rec(i).Bestand, folder + want[i].file) << i;
  }
  EXPECT_TRUE(ctx.FileRead);
  EXPECT_EQ(ctx.CurIndex, 0);
}

TEST_F(AutoImport, AFileTheUserStopsTakesOnlyItsOwnLinesAlong) {
  Write("import/a.sta", kMt940);
  // Month 15 does not exist: the reading asks, and the user stops.
  Write("import/b.qif", "!Type:Bank\r\nD15/1'2024\r\nT5\r\n^\r\n");
  Write("import/c.qif", kQif);
  host.Answer(mrNo);
  ASSERT_TRUE(Scan());
  ASSERT_GE(host.Count(), 1u);
  EXPECT_EQ(host.Messages().front().rfind("Fout bij het importeren van regel", 0), 0u) << host.Messages().front();
  ASSERT_NE(Row("b.qif"), nullptr);
  EXPECT_TRUE(Row("b.qif")->Rood);
  EXPECT_EQ(Row("b.qif")->Aantal, 0);
  EXPECT_EQ(Row("a.sta")->Aantal, 2);
  EXPECT_EQ(Row("c.qif")->Aantal, 2);
  EXPECT_EQ(Lines(), 4) << "the lines of a.sta stay in the list";
}

TEST_F(AutoImport, AFolderThatIsGoneOrABookWithTwoSourcesDoesNothing) {
  Write("import/ing.qif", kQif);
  ctx.ImportRecCount = -1;
  const std::string gone = (dir.Path() / "weg").string() + "/";
  EXPECT_FALSE(AutoImportNewFiles(ctx, gone, "/boeken/Thuis.KVD", scan));
  EXPECT_FALSE(AutoImportNewFiles(ctx, "  ", "/boeken/Thuis.KVD", scan));
  EXPECT_TRUE(scan.Rows.empty());
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_EQ(ctx.ImportRecCount, -1);

  Book small;
  BookBuilder(small, 2024, 2024).Bron("Bank");
  TImportContext two(small, session);
  two.Folders = ctx.Folders;
  EXPECT_FALSE(AutoImportNewFiles(two, folder, "/boeken/Thuis.KVD", scan));
  EXPECT_TRUE(scan.Rows.empty());
}

TEST_F(AutoImport, TheBooksOwnSubFolderIsScannedWhenItExists) {
  Write("import/ing.qif", kQif);
  fs::create_directories(folder + "Thuis");
  Write("import/Thuis/abn.sta", kMt940);
  ASSERT_TRUE(Scan());
  ASSERT_EQ(scan.Rows.size(), 1u);
  EXPECT_EQ(scan.Rows[0].Bestand, "abn.sta");
}

TEST(ImportFolderChoice, TheBooksOwnSubFolderGivesItsParent) {
  const struct { const char* chosen; const char* book; const char* stored; } cases[] = {
      {"/data/Import/Thuis", "/boeken/Thuis.KVD", "/data/Import/"},
      {"/data/Import/THUIS/", "/boeken/Thuis.KVD", "/data/Import/"},
      {"/data/Import", "/boeken/Thuis.KVD", "/data/Import/"},
      // Only the whole folder name counts: "MijnThuis" is a folder of its own.
      {"/data/Import/MijnThuis", "/boeken/Thuis.KVD", "/data/Import/MijnThuis/"},
      {"/data/Import/Thuis", "", "/data/Import/Thuis/"}};
  for (const auto& c : cases) EXPECT_EQ(ImportFolderFromChoice(c.chosen, c.book), c.stored) << c.chosen;
}

TEST(ImportFolderChoice, TheLastCheckReadsAsItsTimeOrADash) {
  TFormatSettings fs;
  fs.DateSeparator = '-';
  fs.TimeSeparator = ':';
  EXPECT_EQ(LastImportCheckText(0, fs), "-)");
  EXPECT_EQ(LastImportCheckText(EncodeDate(2024, 3, 5) + EncodeTime(9, 7, 0), fs), "5-3-24 9:07)");
  EXPECT_EQ(ImportFileTimeText(EncodeDate(2024, 11, 25) + EncodeTime(14, 30, 0), fs), "25-11-24 14:30");
}

TEST(ViewImportFile, CaptionAndLinesOfEveryLineBreak) {
  test::TempDir dir;
  const fs::path f = dir.Path() / "a.csv";
  test::WriteFileBytes(f, "een\r\ntwee\ndrie\rcaf\xE9");
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadImportFileLines(f.string(), lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"een", "twee", "drie", "caf\xC3\xA9"}));
  EXPECT_EQ(ViewImportFileCaption("/x/a.csv"), "Bekijk Importbestand \"/x/a.csv\"");

  ScriptedDialogHost host;
  EXPECT_FALSE(ReadImportFileLines((dir.Path() / "weg.csv").string(), lines));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Fout tijdens het openen/lezen van het bestand \"" + (dir.Path() / "weg.csv").string() + "\"!");
  EXPECT_TRUE(lines.empty());
}

TEST(ViewImportFile, LineAndPositionCountEveryLineBreakAsTwo) {
  // "abc", "", "defgh": line 2 starts at 5, line 3 at 7.
  const std::vector<int> lengths = {3, 0, 5};
  const struct { int sel, regel, positie; } cases[] = {
      {0, 1, 1}, {3, 1, 4}, {5, 2, 1}, {7, 3, 1}, {9, 3, 3}, {12, 3, 6}, {40, 3, 34}};
  for (const auto& c : cases) {
    int regel = 0, positie = 0;
    ImportFileCaret(lengths, c.sel, regel, positie);
    EXPECT_EQ(regel, c.regel) << c.sel;
    EXPECT_EQ(positie, c.positie) << c.sel;
  }
  int regel = 0, positie = 0;
  ImportFileCaret({}, 0, regel, positie);
  EXPECT_EQ(regel, 1);
  EXPECT_EQ(positie, 1);
}

}  // namespace
}  // namespace kv
