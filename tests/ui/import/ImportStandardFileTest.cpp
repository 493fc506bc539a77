// A book names a standard statement file per bank format, and "Importeren" reads the one of the
// last bank used. A book received from someone else may point it anywhere: at a text file of the
// user's own (a shell's start file, a configuration). For every format whose reading repairs line
// breaks or encodings, and for user filters that ask for it, opening the import window leaves
// that file and its folder exactly as they were, with no ".BAK" copy beside it; a file without a
// statement's extension is not read at all.
#include <filesystem>
#include <map>
#include <string>

#include "ImportFormFixture.h"
#include "engine/import/KVImpFilterRec.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Every entry of a folder, below it too, with its bytes: what "unchanged" is measured against.
std::map<std::string, std::string> FolderState(const fs::path& folder) {
  std::map<std::string, std::string> state;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(e.path(), folder).string();
    state[name] = e.is_regular_file() ? test::ReadFileBytes(e.path()) : std::string("<map>");
  }
  return state;
}

std::string Utf16(const std::string& text) {
  std::string bytes = "\xFF\xFE";
  for (char c : text) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

class ImportStandardFile : public ImportForm {};

TEST_F(ImportStandardFile, ItsFileAndFolderStayAsTheyWereForEveryCleaningFormat) {
  auto form = Start({book});
  Book& b = form->run.book;
  const fs::path elsewhere = dir / "home" / "gebruiker";
  fs::create_directories(elsewhere / ".ssh");
  test::WriteFileBytes(elsewhere / ".ssh" / "config", "Host *\n  User gebruiker\n");

  // A user filter whose line-break setting is 10, and one that reads UTF-16.
  fs::create_directories(dir / "filters");
  const std::string settings = (dir / "filters").string() + "/";
  ImpFilterRec lineFeeds;
  lineFeeds.Scheidingsteken = ';';
  lineFeeds.Kolommen[0] = 1;
  lineFeeds.LineFeeds = 10;
  ASSERT_TRUE(SaveFilter(settings + "regeleinde.KIF", lineFeeds));
  ImpFilterRec utf16 = lineFeeds;
  utf16.LineFeeds = 0;
  utf16.Marker1 = 255;
  utf16.Utf16 = 1;
  ASSERT_TRUE(SaveFilter(settings + "utf16.KIF", utf16));

  struct Case {
    int slot;
    const char* filter;  // the slot's filter file, or nullptr for a bank's own format
    std::string name;
    std::string bytes;
  } cases[] = {
      {29, nullptr, "profiel.txt", "export PATH=/usr/bin\rexport EDITOR=vi\r"},     // bare CR
      {12, nullptr, "start.txt", "eerste\r\nalias ls='ls'\nalias ll='ls -l'\r\n"},  // bare LF
      {40, nullptr, "start.csv", "\"Verrichtingsdatum\";x\r\nset -o\nvi\r\n"},
      {56, nullptr, "start.tab", "\"Buchungstag\";x\r\nulimit\n-n\r\n"},
      {41, nullptr, "notities.txt", "Date;Libell\xE9\r\n\"een\r\ntwee\";3\r\n"},  // always cleaned
      {46, "regeleinde.KIF", "lijst.csv", "\"a\r\nb\";1\r\n\"c\nd\";2\r\n"},
      {47, "utf16.KIF", "tekst.txt", Utf16("01-03-2026;12.50;Bakker\r\n")},
      {12, nullptr, "config", "Host *\n  User gebruiker\n"},  // no statement extension: not read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.slot) + " " + c.name);
    const fs::path file = elsewhere / c.name;
    test::WriteFileBytes(file, c.bytes);
    if (c.filter) form->run.session.BankFormats[c.slot].FilterBestand = settings + c.filter;
    b.IBImportFiles2[static_cast<std::size_t>(c.slot)] = file.string();
    b.Opties.LastBankNr = c.slot;
    const auto before = FolderState(elsewhere);
    host.Clear();
    OpenImport(*form, [&](TGTImpForm* w) { EXPECT_EQ(w->FormaatSlot, c.slot); });
    EXPECT_EQ(FolderState(elsewhere), before);
    EXPECT_FALSE(fs::exists(fs::path(file).replace_extension(".BAK")));
    fs::remove(file);
  }
}

}  // namespace
}  // namespace kv
