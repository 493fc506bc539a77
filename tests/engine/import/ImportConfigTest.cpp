// The format table, the user-filter slots, the accepted extensions and the import folder.
#include <sys/stat.h>

#include <filesystem>

#include "ImportFixture.h"
#include "engine/platform/KVDateCore.h"

namespace kv {
namespace {

class ImportConfig : public ImportFixture {
protected:
  // Takes the whole file as bytes, so each test supplies its own header and line ends.
  void Table(const std::string& bytes) { Write("settings/bankformaten300.csv", bytes); }
  // Names three columns only, while the rows below carry up to 33 fields. The tests therefore
  // depend on a field's position, not on its heading.
  static constexpr const char* kHeader = "FormaatID\tKorteNaam\tWeergavenaam\r\n";
};

TEST_F(ImportConfig, TableWithOnlyItsHeaderHoldsNoFormat) {
  Table(kHeader);
  book.IBImportFiles.clear();
  ReadBankFormats(session, book, ctx.Folders);
  // Count gives the highest slot, not the number of entries: an emptied table of 80 entries counts
  // 79 in the tests below, and two rows count 2 and lie in slots 1 and 2.
  EXPECT_EQ(session.BankFormats.Count(), 0);
  EXPECT_EQ(book.IBImportFiles.size(), 1u);
  EXPECT_EQ(book.IBImportFiles2.size(), 1u);
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(ImportConfig, ColumnsFlagsAndTags) {
  // Each odd field tests one rule: XYZW is a character too long, the eighth field is empty and the
  // tenth is a 1 with a space behind it.
  std::string line = "7\tKort\tWeergave\tBeschrijving\thttps://bank.example/\tXYZW\tnone\t\t3\t1 \t1\t0\t1";
  // More tags than a row may set. With 13 fields in front, tag t stands in field 13 + t: /T14/
  // must reach index 13, and /T15/ must not reach index 14.
  for (int t = 1; t <= 20; ++t) line += "\t/T" + std::to_string(t) + "/";
  // A comment line (TAB first) and an empty line are not formats.
  Table(std::string(kHeader) + "\tcomment\r\n\r\n" + line + "\r\n" + "8\tTweede\r\n");
  // Emptied first, so the web address found at index 1 can only come from this reading.
  book.IBImportFiles.clear();
  ReadBankFormats(session, book, ctx.Folders);
  ASSERT_EQ(session.BankFormats.Count(), 2);
  // Slots follow the order of the rows, not their ID: the row with ID 7 lies in slot 1 and the one
  // with ID 8 in slot 2.
  const WBankFormat& f = session.BankFormats[1];
  EXPECT_EQ(f.FormaatID, 7);
  EXPECT_EQ(f.KorteNaam, "Kort");
  EXPECT_EQ(f.ExtraTekst, "XYZ");  // cut to 3
  EXPECT_EQ(f.LogoIndex, 0);       // an empty column leaves 0
  EXPECT_EQ(f.Volgorde, 3);
  EXPECT_FALSE(f.MetNaam);  // "1 " is not "1"
  EXPECT_TRUE(f.MetCode);
  EXPECT_FALSE(f.MetSepa);
  EXPECT_TRUE(f.Actueel);
  EXPECT_EQ(f.SepaTags[0], "/T1/");
  EXPECT_EQ(f.SepaTags[13], "/T14/");
  EXPECT_EQ(f.SepaTags[14], "");  // tag 15 never comes from the table
  EXPECT_EQ(book.IBImportFiles.at(1), "https://bank.example/");
  // This row ends after two fields, so a short row is accepted and does not count as a damaged
  // table.
  EXPECT_EQ(session.BankFormats[2].KorteNaam, "Tweede");
}

TEST_F(ImportConfig, MissingTableAsksForTheProgramsCopy) {
  std::filesystem::remove(ctx.Folders.Settings + "bankformaten300.csv");
  // Queued before the call, because the question comes up in the middle of the reading.
  host.Answer(mrYes);
  ReadBankFormats(session, book, ctx.Folders);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Het bestand " + ctx.Folders.Settings +
                                        "bankformaten300.csv is niet gevonden. Zonder dit bestand kunt u geen "
                                        "overschrijvingen importeren. Wilt u dit bestand vervangen door het standaard "
                                        "bestand?");
  EXPECT_EQ(session.BankFormats.Count(), 65);
  // In the program's own table the slot and the format number agree, so format 57 is found at
  // index 57.
  EXPECT_EQ(session.BankFormats[57].KorteNaam, "MT940");

  // "Nee": the reading fails and leaves an empty table of 80 entries.
  std::filesystem::remove(ctx.Folders.Settings + "bankformaten300.csv");
  // Drops the first question, so that the count of 2 below belongs to this reading alone.
  host.Clear();
  host.Answer(mrNo);
  ReadBankFormats(session, book, ctx.Folders);
  EXPECT_EQ(host.Count(), 2u);  // the question and the error report
  EXPECT_EQ(session.BankFormats.Count(), 79);
  EXPECT_EQ(session.BankFormats[57].KorteNaam, "");
  EXPECT_EQ(book.IBImportFiles.size(), 50u);
}

TEST_F(ImportConfig, DamagedTableIsReportedAndEmptied) {
  // The ID column must hold a number; a word there makes the whole reading fail, not just this
  // row.
  Table(std::string(kHeader) + "zeven\tKort\r\n");
  ReadBankFormats(session, book, ctx.Folders);
  ASSERT_EQ(host.Count(), 1u);
  // Only the routine's name is looked for, so the rest of the wording may change.
  EXPECT_NE(host.LastBox().message.find("ReadBankFormats"), std::string::npos);
  EXPECT_EQ(session.BankFormats.Count(), 79);
}

TEST_F(ImportConfig, FiltersFillTheUserSlotsOnly) {
  // A value other than 0, or the clearing checked below could not be seen.
  book.Tables.BankFormatExtras[0][0] = 9;
  std::string lines;
  // Seven rows for the five slots 46 to 50. Each has ID 99, to show that the slot's number
  // replaces the ID in the file.
  for (int k = 1; k <= 7; ++k)
    lines += "99\tFilter " + std::to_string(k) + "\tW\tB\tweb\tX\tfilter" + std::to_string(k) + ".kif\t3\t4\t1\t0\t1\r\n";
  // The empty line in front takes no slot: Filter 1 still lands in slot 46.
  Write("settings/FILTERS.CSV", "\r\n" + lines);
  ReadFilters(session, book, ctx.Folders);
  EXPECT_EQ(book.Tables.BankFormatExtras[0][0], 0);  // the book's block is cleared first
  for (int id = 46; id <= 50; ++id) {
    const WBankFormat& f = session.BankFormats[id];
    EXPECT_EQ(f.FormaatID, id);
    EXPECT_EQ(f.KorteNaam, "Filter " + std::to_string(id - 45));
    EXPECT_EQ(f.FilterBestand, "filter" + std::to_string(id - 45) + ".kif");
    // The rows give 3 in the logo column and stop before the column for Actueel, so the logo 19
    // and the current mark come from the reader, not from the file.
    EXPECT_EQ(f.LogoIndex, 19);
    EXPECT_TRUE(f.MetNaam);
    EXPECT_FALSE(f.MetCode);
    EXPECT_TRUE(f.MetSepa);
    EXPECT_TRUE(f.Actueel);
  }
  EXPECT_EQ(session.BankFormats[51].KorteNaam, "Formaat 51");  // the sixth and seventh are ignored
}

TEST_F(ImportConfig, NoFiltersFileMarksTheSlotsCurrent) {
  // Switched off first, so the reading itself must switch it on. Unlike a missing format table, a
  // missing filter file asks nothing.
  session.BankFormats[47].Actueel = 0;
  ReadFilters(session, book, ctx.Folders);
  EXPECT_TRUE(session.BankFormats[47].Actueel);
  EXPECT_EQ(session.BankFormats[47].LogoIndex, 19);
  EXPECT_EQ(host.Count(), 0u);
}

TEST(ImportFileExt, AcceptedExtensions) {
  // Case does not matter and only the last extension counts: a.csv.bak is refused for its .bak. A
  // name without an extension is accepted.
  struct Case { const char* name; bool ok; } cases[] = {
      {"a.csv", true}, {"a.TXT", true}, {"a.Tab", true}, {"a.asc", true}, {"a.qif", true}, {"a.sta", true},
      {"a.xml", true}, {"afschrift", true}, {"a.pdf", false}, {"a.zip", false}, {"a.csv.bak", false}};
  for (const auto& c : cases) EXPECT_EQ(IsImportFileExt(c.name), c.ok) << c.name;
}

// A file name the book stores is read only when it names a regular file with a statement's
// extension: a pipe would hold the import window forever, a folder or a file of another kind is
// none of the user's statements.
TEST_F(ImportConfig, AStoredFileIsReadOnlyWhenItIsARegularStatementFile) {
  namespace fs = std::filesystem;
  fs::create_directories(dir / "elders");
  Write("elders/afschrift.CSV", "a;b\r\n");
  Write("elders/afschrift", "a;b\r\n");
  Write("elders/start.sh", "export A=1\n");
  // A folder with a statement's extension, so the name alone cannot decide.
  fs::create_directories(dir / "elders" / "map.csv");
  // Opening a pipe that has no writer blocks, so the kind of file has to be known before it is
  // opened.
  ASSERT_EQ(mkfifo((dir / "elders" / "pijp.csv").c_str(), 0600), 0);
  // The link is followed: what counts is that it leads to a regular file.
  fs::create_symlink(dir / "elders" / "afschrift.CSV", dir / "elders" / "koppeling.txt");
  const struct {
    const char* name;
    bool read;
  } cases[] = {{"afschrift.CSV", true}, {"koppeling.txt", true}, {"afschrift", false}, {"start.sh", false},
               {"map.csv", false},      {"pijp.csv", false},     {"ontbreekt.csv", false}};
  // Stricter than IsImportFileExt: afschrift without an extension is refused here, though it
  // passes there.
  for (const auto& c : cases) EXPECT_EQ(IsStoredStatementFile((dir / "elders" / c.name).string()), c.read) << c.name;
}

TEST_F(ImportConfig, NewFilesInTheImportFolder) {
  // The slash at the end is needed, since the sub-folder's name is put straight behind it.
  const std::string folder = (dir.Path() / "import").string() + "/";
  std::filesystem::create_directories(folder);
  Write("import/afschrift.pdf", "x");
  book.Opties.CheckImportFolder = true;
  // A last check long ago makes each file in the folder new; the year 2100 further down makes none
  // of them new.
  book.Opties.LastImportCheck = D(2000, 1, 1);
  build.Bron("Bank");
  build.Bron("Kas");
  Write("import/afschrift", "x");  // no extension: an import file
  EXPECT_FALSE(CheckNewImportFiles(book, folder, "/boeken/Thuis.KVD"));  // only two sources
  build.Bron("Boodschappen", 6);
  EXPECT_TRUE(CheckNewImportFiles(book, folder, "/boeken/Thuis.KVD"));
  book.Opties.LastImportCheck = D(2100, 1, 1);
  EXPECT_FALSE(CheckNewImportFiles(book, folder, "/boeken/Thuis.KVD"));
  book.Opties.CheckImportFolder = false;
  // The date is set back as well, so only the switched-off option can give the answer false.
  book.Opties.LastImportCheck = D(2000, 1, 1);
  EXPECT_FALSE(CheckNewImportFiles(book, folder, "/boeken/Thuis.KVD"));

  // The book's own sub-folder is searched once it exists.
  book.Opties.CheckImportFolder = true;
  EXPECT_EQ(GetImportFolder(folder, "/boeken/Thuis.KVD"), folder);
  // The sub-folder bears the name of the book's file without its extension: Thuis.KVD gives
  // Thuis/.
  std::filesystem::create_directories(folder + "Thuis");
  EXPECT_EQ(GetImportFolder(folder, "/boeken/Thuis.KVD"), folder + "Thuis/");
  // The file afschrift in the folder above no longer counts: once the sub-folder exists, it is
  // searched instead of its parent.
  EXPECT_FALSE(CheckNewImportFiles(book, folder, "/boeken/Thuis.KVD"));
  Write("import/Thuis/nieuw.csv", "x");
  EXPECT_TRUE(CheckNewImportFiles(book, folder, "/boeken/Thuis.KVD"));
}

TEST_F(ImportConfig, FormatIdsOutsideTheTableAreNone) {
  EXPECT_TRUE(ValidFormatId(session, 1));
  EXPECT_TRUE(ValidFormatId(session, 65));
  EXPECT_FALSE(ValidFormatId(session, 0));
  EXPECT_FALSE(ValidFormatId(session, 66));
  EXPECT_FALSE(ValidFormatId(session, -1));
  // A number outside the table gives a null pointer, so a caller must test the result before using
  // it.
  EXPECT_EQ(ctx.Format(200), nullptr);
}

}  // namespace
}  // namespace kv
