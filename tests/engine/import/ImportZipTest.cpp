// Statement archives: what is unpacked, what is refused and which file is read.
#include <zip.h>

#include <filesystem>

#include "ImportFixture.h"
#include "engine/import/KVImportRead.h"
#include "engine/import/KVImportZip.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Builds an archive of (name, contents) entries; a name ending in "/" is a folder, a contents of
// "->target" a symbolic link.
void ImportZipMakeZip(const fs::path& zipName, const std::vector<std::pair<std::string, std::string>>& entries) {
  int err = 0;
  zip_t* z = zip_open(zipName.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(z, nullptr);
  for (const auto& [name, data] : entries) {
    if (!name.empty() && name.back() == '/') {
      zip_dir_add(z, name.c_str(), ZIP_FL_ENC_UTF_8);
      continue;
    }
    const bool link = data.rfind("->", 0) == 0;
    const std::string body = link ? data.substr(2) : data;
    zip_source_t* src = zip_source_buffer(z, strdup(body.c_str()), body.size(), 1);
    const zip_int64_t i = zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    ASSERT_GE(i, 0) << name;
    if (link) zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX, (0120777u) << 16);
  }
  ASSERT_EQ(zip_close(z), 0);
}

TEST(ZipEntryNames, OnlyNamesBelowTheFolder) {
  struct Case { const char* name; bool ok; } cases[] = {
      {"afschrift.csv", true}, {"map/afschrift.csv", true}, {"..", false}, {"../x.csv", false},
      {"map/../../x.csv", false}, {"/etc/x.csv", false}, {"C:x.csv", false}, {"C:/x.csv", false},
      {"map\\..\\x.csv", false}, {"\\x.csv", false}, {"", false}, {"a..b.csv", true}};
  for (const auto& c : cases) EXPECT_EQ(SafeZipEntryName(c.name), c.ok) << c.name;
}

class ImportZip : public ImportFixture {};

TEST_F(ImportZip, FirstFileIsReadAndEveryGoodEntryUnpacked) {
  const fs::path folder = dir / "in";
  fs::create_directories(folder);
  test::WriteFileBytes(folder / "oud.csv", "oud");
  ImportZipMakeZip(folder / "a.zip", {{"map/", ""},
                             {"../ontsnapt.csv", "x"},
                             {"/tmp/absoluut.csv", "x"},
                             {"C:evil.csv", "x"},
                             {"map\\..\\evil.csv", "x"},
                             {"link.csv", "->/etc/passwd"},
                             {"oud.csv", "nieuw"},
                             {"map/tweede.csv", "twee"}});
  const std::string file = PrepareChosenImportFile((folder / "a.zip").string());
  EXPECT_EQ(file, (folder / "oud.csv").string());
  EXPECT_EQ(test::ReadFileBytes(folder / "oud.csv"), "nieuw");  // overwritten
  EXPECT_EQ(test::ReadFileBytes(folder / "map" / "tweede.csv"), "twee");
  EXPECT_FALSE(fs::exists(dir / "ontsnapt.csv"));
  EXPECT_FALSE(fs::exists(folder / "link.csv"));
  EXPECT_FALSE(fs::exists(folder / "C:evil.csv"));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "De Zip file bevat meer dan 1 bestand. Alle bestanden worden uitgepakt, maar alleen het eerste bestand "
            "wordt geopend (" + file + ")");
}

TEST_F(ImportZip, RefusedArchivesGiveNoFile) {
  // Too many entries.
  std::vector<std::pair<std::string, std::string>> many;
  for (int i = 0; i <= kMaxZipEntries; ++i) many.push_back({"f" + std::to_string(i) + ".csv", "x"});
  ImportZipMakeZip(dir / "veel.zip", many);
  EXPECT_EQ(UnpackImportZip((dir / "veel.zip").string()), "");
  EXPECT_FALSE(fs::exists(dir / "f0.csv"));
  // Nothing but refused entries, a damaged archive, no archive.
  ImportZipMakeZip(dir / "slecht.zip", {{"../x.csv", "x"}});
  EXPECT_EQ(UnpackImportZip((dir / "slecht.zip").string()), "");
  test::WriteFileBytes(dir / "kapot.zip", "PK\x03\x04 dit is geen archief");
  EXPECT_EQ(UnpackImportZip((dir / "kapot.zip").string()), "");
  EXPECT_EQ(host.Count(), 0u);

  // The load then reports that no file was given.
  ctx.FormatId = 1;
  LoadImportFile(ctx, UnpackImportZip((dir / "kapot.zip").string()));
  EXPECT_EQ(host.LastBox().message.rfind("Er is geen  Import-Bestand gespecificeerd!", 0), 0u);
}

TEST_F(ImportZip, ArchiveLargerThanTheLimitIsNotUnpacked) {
  ImportZipMakeZip(dir / "groot.zip", {{"groot.csv", std::string(kMaxZipBytes + 1, '0')}});
  EXPECT_EQ(UnpackImportZip((dir / "groot.zip").string()), "");
  EXPECT_FALSE(fs::exists(dir / "groot.csv"));
}

}  // namespace
}  // namespace kv
