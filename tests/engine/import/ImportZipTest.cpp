// Statement archives: their statement files go into a new folder of their own beside the archive
// and nothing else changes there; what is refused; which file is read.
#include <chrono>
#include <filesystem>

#include "ImportFixture.h"
#include "ZipTestUtil.h"
#include "engine/import/KVImportRead.h"
#include "engine/import/KVImportZip.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

const char* const kQifJan = "!Type:Bank\r\nD1/10'2024\r\nT-10\r\nPBakker\r\n^\r\nD1/30'2024\r\nT-30\r\nPSlager\r\n^\r\n";
const char* const kQifFeb = "!Type:Bank\r\nD2/12'2024\r\nT-12\r\nPGroenteboer\r\n^\r\n";

TEST(ZipEntryNames, OnlyThePlainNameOfAStatementFile) {
  const struct { const char* entry; const char* name; } cases[] = {
      {"afschrift.csv", "afschrift.csv"},
      {"Afschrift.QIF", "Afschrift.QIF"},
      {"map/diep/afschrift.sta", "afschrift.sta"},
      {"a/../../x.csv", "x.csv"},
      {"/etc/x.xml", "x.xml"},
      {"map\\..\\x.txt", "x.txt"},
      {"a..b.csv", "a..b.csv"},
      // Not unpacked: no extension, another extension, dot-names, folders, names no folder holds.
      {"a/../../x", ""},
      {"sub/.bashrc", ""},
      {".config/autostart/x.desktop", ""},
      {"Documents/Kasvolo/Thuis.KVD", ""},
      {"map/.verborgen.csv", ""},
      {"map/", ""},
      {"..", ""},
      {"", ""},
      {"C:x.csv", ""},
      {"tab\tnaam.csv", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ZipEntryFileName(c.entry), c.name) << c.entry;
}

TEST(ZipEntryNames, UnpackFoldersAreKnownByTheirName) {
  const struct { const char* name; bool is; } cases[] = {
      {"bank_uitgepakt", true}, {"bank_uitgepakt_2", true}, {"bank.zip_uitgepakt_12", true},
      {"_uitgepakt", false},    {"bank_uitgepakt_", false}, {"bank_uitgepakt_2b", false},
      {"bank_uitgepakt2", false}, {"bank", false}};
  for (const auto& c : cases) EXPECT_EQ(IsZipUnpackFolderName(c.name), c.is) << c.name;
}

class ImportZip : public ImportFixture {
protected:
  // A home folder as an archive may find it: the user's book, dot-files, the desktop's
  // autostart folder, a statement beside the archive and the folder of an earlier archive.
  ImportZip() : home(dir.Path() / "home") {
    fs::create_directories(home / "Documents" / "Kasvolo");
    fs::create_directories(home / ".config" / "autostart");
    fs::create_directories(home / "bank_uitgepakt");
    test::WriteFileBytes(home / "Documents" / "Kasvolo" / "Thuis.KVD", "echt boek");
    test::WriteFileBytes(home / "Thuis.KVD", "echt boek ernaast");
    test::WriteFileBytes(home / ".bashrc", "mijn instellingen");
    test::WriteFileBytes(home / ".config" / "autostart" / "bestaand.desktop", "[Desktop Entry]");
    test::WriteFileBytes(home / "oud.csv", "oud");
    test::WriteFileBytes(home / "bank_uitgepakt" / "eerder.csv", "eerder");
  }
  fs::path home;
};

TEST_F(ImportZip, AHostileArchiveOnlyFillsANewFolderOfItsOwn) {
  test::MakeZip(home / "bank.zip", test::HostileEntries(kQifJan, kQifFeb));
  const auto before = test::TreeFingerprint(home);

  const std::string file = PrepareChosenImportFile((home / "bank.zip").string());

  // The folder of the earlier archive is taken: a fresh name.
  const fs::path fresh = home / "bank_uitgepakt_2";
  EXPECT_EQ(file, (fresh / "afschrift.qif").string());
  EXPECT_EQ(test::TreeFingerprint(home, fresh), before) << "nothing outside the new folder changed";
  EXPECT_EQ(test::FolderFiles(fresh), (std::map<std::string, std::string>{{"afschrift.qif", kQifJan},
                                                                          {"afschrift (2).qif", kQifFeb},
                                                                          {"klim.csv", "20240105;1;klim"},
                                                                          {"oud.csv", "nieuw"}}));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "Het Zip-bestand \"bank.zip\" is uitgepakt in de nieuwe map \"" + fresh.string() +
                "\": 4 bestanden. 6 bestanden in het archief zijn geen afschriften en zijn niet uitgepakt. Alleen het "
                "eerste bestand wordt geopend (" + file + ").");

  // The import reads what was unpacked.
  ctx.FormatId = 25;
  LoadImportFile(ctx, file);
  ASSERT_EQ(Lines(), 2);
  EXPECT_EQ(Rec(0).BoekDatum, D(2024, 1, 10));
  LoadImportFile(ctx, (fresh / "afschrift (2).qif").string());
  ASSERT_EQ(Lines(), 1);
  EXPECT_EQ(Rec(0).BoekDatum, D(2024, 2, 12));

  // The same archive again: another new folder, the first one as it was.
  const auto first = test::TreeFingerprint(fresh);
  EXPECT_EQ(UnpackImportZip((home / "bank.zip").string()), (home / "bank_uitgepakt_3" / "afschrift.qif").string());
  EXPECT_EQ(test::TreeFingerprint(fresh), first);
}

TEST_F(ImportZip, OneFileIsOpenedAndTheMessageSaysWhere) {
  test::MakeZip(home / "enkel.zip", {{"map/afschrift.qif", kQifJan}});
  const std::string file = UnpackImportZip((home / "enkel.zip").string());
  EXPECT_EQ(file, (home / "enkel_uitgepakt" / "afschrift.qif").string());
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Het Zip-bestand \"enkel.zip\" is uitgepakt in de nieuwe map \"" +
                                        (home / "enkel_uitgepakt").string() + "\": 1 bestand. Het wordt geopend.");
}

TEST_F(ImportZip, ManyDeepFoldersAreUnpackedFlatAndQuickly) {
  // 900 entries, each 50 folders deep: no folder is made, so it takes no time to speak of.
  std::string deep;
  for (int d = 0; d < 50; ++d) deep += "map" + std::to_string(d) + "/";
  std::vector<test::TZipEntry> entries;
  for (int i = 0; i < 900; ++i) entries.push_back({deep + "f" + std::to_string(i) + ".csv", "20240105;1;x"});
  test::MakeZip(home / "diep.zip", entries);
  const auto before = test::TreeFingerprint(home);

  const auto start = std::chrono::steady_clock::now();
  TZipUnpacked u;
  ASSERT_TRUE(UnpackZipEntries((home / "diep.zip").string(), u));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  EXPECT_EQ(u.Folder, (home / "diep_uitgepakt").string());
  EXPECT_EQ(u.Files.size(), 900u);
  const auto files = test::FolderFiles(u.Folder);
  EXPECT_EQ(files.size(), 900u);
  EXPECT_EQ(std::count_if(files.begin(), files.end(), [](const auto& f) { return f.second == "folder"; }), 0);
  EXPECT_EQ(test::TreeFingerprint(home, u.Folder), before);
  // Making the folders took 16 s; 900 small files take well under one, also under the sanitizers.
  EXPECT_LT(seconds, 5.0);
}

TEST_F(ImportZip, AZipBombIsRefusedAndLeavesNothingBehind) {
  // A small entry that inflates past the limit: refused by the size it declares, before any
  // folder is made.
  test::MakeZip(home / "bom.zip", {{"eerst.csv", "20240105;1;x"}, {"bom.csv", "", ZIP_CM_BZIP2, kMaxZipBytes + 1}});
  zip_stat_t st;
  {
    int err = 0;
    zip_t* z = zip_open((home / "bom.zip").c_str(), ZIP_RDONLY, &err);
    ASSERT_NE(z, nullptr);
    ASSERT_EQ(zip_stat(z, "bom.csv", 0, &st), 0);
    zip_discard(z);
  }
  EXPECT_LT(st.comp_size, 1024u) << "a bomb of less than 1 KB";
  EXPECT_GT(st.size, kMaxZipBytes);
  const auto before = test::TreeFingerprint(home);
  EXPECT_EQ(UnpackImportZip((home / "bom.zip").string()), "");
  EXPECT_EQ(test::TreeFingerprint(home), before);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Het Zip-bestand \"bom.zip\" kan niet worden uitgepakt: het is beschadigd, bevat "
                                    "meer dan 1000 bestanden of wordt uitgepakt groter dan 100 MB.");

  // The same bomb declaring 1000 bytes: refused while it inflates; the file before it and the
  // new folder are removed again.
  std::string bytes = test::ReadFileBytes(home / "bom.zip");
  const auto patch = [&](const char* signature, std::size_t sizeOffset, std::size_t nameOffset) {
    for (std::size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 4)) {
      if (bytes.compare(at + nameOffset, 7, "bom.csv") != 0) continue;
      for (int b = 0; b < 4; ++b) bytes[at + sizeOffset + b] = static_cast<char>((1000 >> (8 * b)) & 0xFF);
    }
  };
  patch("PK\x03\x04", 22, 30);  // local header: uncompressed size, file name
  patch("PK\x01\x02", 24, 46);  // central directory
  test::WriteFileBytes(home / "leugen.zip", bytes);
  const auto before2 = test::TreeFingerprint(home);
  EXPECT_EQ(UnpackImportZip((home / "leugen.zip").string()), "");
  EXPECT_EQ(test::TreeFingerprint(home), before2);
  EXPECT_FALSE(fs::exists(home / "leugen_uitgepakt"));
}

TEST_F(ImportZip, RefusedArchivesGiveNoFile) {
  // Too many entries.
  std::vector<test::TZipEntry> many;
  for (int i = 0; i <= kMaxZipEntries; ++i) many.push_back({"f" + std::to_string(i) + ".csv", "x"});
  test::MakeZip(dir / "veel.zip", many);
  const std::string refused = "kan niet worden uitgepakt";
  EXPECT_EQ(UnpackImportZip((dir / "veel.zip").string()), "");
  EXPECT_FALSE(fs::exists(dir / "veel_uitgepakt"));
  EXPECT_NE(host.LastBox().message.find(refused), std::string::npos) << host.LastBox().message;
  // A damaged archive.
  test::WriteFileBytes(dir / "kapot.zip", "PK\x03\x04 dit is geen archief");
  EXPECT_EQ(UnpackImportZip((dir / "kapot.zip").string()), "");
  EXPECT_NE(host.LastBox().message.find(refused), std::string::npos) << host.LastBox().message;
  // Nothing but entries that are no statements: no folder either.
  test::MakeZip(dir / "slecht.zip", {{"../x", "x"}, {".bashrc", "x"}});
  EXPECT_EQ(UnpackImportZip((dir / "slecht.zip").string()), "");
  EXPECT_FALSE(fs::exists(dir / "slecht_uitgepakt"));
  EXPECT_EQ(host.LastBox().message, "Het Zip-bestand \"slecht.zip\" bevat geen afschriften die Kasvolo kan inlezen.");
  EXPECT_EQ(host.Count(), 3u);

  // The load then reports that no file was given.
  ctx.FormatId = 1;
  LoadImportFile(ctx, UnpackImportZip((dir / "kapot.zip").string()));
  EXPECT_EQ(host.LastBox().message.rfind("Er is geen  Import-Bestand gespecificeerd!", 0), 0u);
}

}  // namespace
}  // namespace kv
