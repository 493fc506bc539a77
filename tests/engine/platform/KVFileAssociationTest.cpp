/*
 * Checks how a file extension is tied to a program on a freedesktop system: its MIME type is
 * looked up, the program gets a desktop entry, and that entry becomes the user's default for the
 * type. Each test builds its own folders in a temporary directory and hands them over as
 * TDesktopFolders. It then compares the files written there, and the tests of registering also
 * look at the message boxes the scripted host counted.
 */
#include "engine/platform/KVFileAssociation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

// A user's desktop folders and one system data folder with a small MIME database.
struct Desktop {
  test::TempDir dir;
  TDesktopFolders folders;
  Desktop() {
    folders.DataHome = (dir / "data").string() + "/";
    folders.ConfigHome = (dir / "config").string() + "/";
    folders.DataDirs = {(dir / "system").string() + "/"};
    // Only the system folder is made here. Registering has to create the data and config folders
    // itself, and their absence shows that a refused call wrote nothing.
    fs::create_directories(dir / "system" / "mime");
    // Each line gives weight, type and pattern; the flag cs at the end makes a pattern
    // case-sensitive.
    test::WriteFileBytes(dir / "system" / "mime" / "globs2",
                         "# systeem\n50:text/csv:*.csv\n50:application/x-qw:*.qif\n60:text/x-mt940:*.sta:cs\n"
                         "55:application/vnd.ms-excel:*.xls\n");
  }
  std::string Read(const std::string& rel) const { return test::ReadFileBytes(dir / rel); }
};

}  // namespace

TEST(FileAssociation, AnExtensionKeepsTheTypeTheDatabaseGivesIt) {
  Desktop d;
  EXPECT_EQ(MimeTypeOfExtension("csv", d.folders), "text/csv");
  EXPECT_EQ(MimeTypeOfExtension("CSV", d.folders), "text/csv");
  EXPECT_EQ(MimeTypeOfExtension("sta", d.folders), "text/x-mt940");
  EXPECT_EQ(MimeTypeOfExtension("STA", d.folders), "");  // that glob is case-sensitive
  EXPECT_EQ(MimeTypeOfExtension("abc", d.folders), "");
}

TEST(FileAssociation, AKnownExtensionGetsADesktopEntryAndTheUsersDefault) {
  Desktop d;
  fs::create_directories(d.dir / "config");
  // The list holds another default, an older default for csv and sections on both sides, to show
  // what registering leaves alone.
  test::WriteFileBytes(d.dir / "config" / "mimeapps.list",
                       "[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n"
                       "text/html=firefox.desktop;\ntext/csv=libreoffice-calc.desktop;\n\n[Removed Associations]\n");
  const std::string systemBefore = d.Read("system/mime/globs2");
  ScriptedDialogHost host;
  ASSERT_TRUE(RegisterFileExtension("csv", "/opt/kasvolo/bin/kasvolo", "KasvoloImport", "Kasvolo Import File", d.folders));
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_EQ(d.Read("data/applications/kasvoloimport.desktop"),
            "[Desktop Entry]\nType=Application\nName=Kasvolo Import File\nExec=\"/opt/kasvolo/bin/kasvolo\" %f\n"
            "MimeType=text/csv;\nNoDisplay=true\nTerminal=false\n");
  // Only the csv line has changed; the other lines keep their text and their order.
  EXPECT_EQ(d.Read("config/mimeapps.list"),
            "[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n"
            "text/html=firefox.desktop;\ntext/csv=kasvoloimport.desktop;\n\n[Removed Associations]\n");
  EXPECT_EQ(d.Read("system/mime/globs2"), systemBefore);
  EXPECT_FALSE(fs::exists(d.dir / "data" / "mime"));  // no type of our own was needed

  // A second extension joins the same entry.
  ASSERT_TRUE(RegisterFileExtension("xls", "/opt/kasvolo/bin/kasvolo", "KasvoloImport", "Kasvolo Import File", d.folders));
  // The entry is named after the class name, so the same one is found again and the new type is
  // added behind text/csv.
  EXPECT_NE(d.Read("data/applications/kasvoloimport.desktop").find("MimeType=text/csv;application/vnd.ms-excel;\n"),
            std::string::npos);
  // A new default goes at the end of its own section, ahead of the blank line before the next
  // heading.
  EXPECT_NE(d.Read("config/mimeapps.list").find("text/csv=kasvoloimport.desktop;\napplication/vnd.ms-excel=kasvoloimport.desktop;\n\n[Removed"),
            std::string::npos);
}

TEST(FileAssociation, AnUnknownExtensionGetsATypeOfTheUsersOwn) {
  Desktop d;
  ScriptedDialogHost host;
  // The capital in Abc and the special characters in the path and description test the
  // lower-casing and the escaping that each file needs.
  ASSERT_TRUE(RegisterFileExtension("Abc", "/home/anna/Kasvolo & co/kasvolo \"portable\"", "KasvoloImport",
                                    "Kasvolo <Import> File", d.folders));
  const std::string xml = d.Read("data/mime/packages/kasvoloimport-abc.xml");
  // The type's name is put together from the class name and the extension, both in lower case, as
  // no database entry covers abc.
  EXPECT_NE(xml.find("<mime-type type=\"application/x-kasvoloimport-abc\">"), std::string::npos);
  EXPECT_NE(xml.find("<comment>Kasvolo &lt;Import&gt; File</comment>"), std::string::npos);
  EXPECT_NE(xml.find("<glob pattern=\"*.abc\"/>"), std::string::npos);
  const std::string entry = d.Read("data/applications/kasvoloimport.desktop");
  // The quote inside the path is escaped for the Exec rules and the backslash again for the file.
  EXPECT_NE(entry.find("Exec=\"/home/anna/Kasvolo & co/kasvolo \\\\\"portable\\\\\"\" %f\n"), std::string::npos);
  // There was no list yet, so it is created with just this section.
  EXPECT_EQ(d.Read("config/mimeapps.list"), "[Default Applications]\napplication/x-kasvoloimport-abc=kasvoloimport.desktop;\n");
}

TEST(FileAssociation, ProgramFileExtensionsAndShortOnesAreRefused) {
  // The mixed capitals show that the refusal does not depend on case. Each round has its own
  // folders and host, so one message is counted per extension.
  for (const char* ext : {"exe", "COM", "Dll", "bat"}) {
    Desktop d;
    ScriptedDialogHost host;
    EXPECT_FALSE(RegisterFileExtension(ext, "/usr/bin/kasvolo", "KasvoloImport", "Kasvolo Import File", d.folders));
    ASSERT_EQ(host.Count(), 1u) << ext;
    EXPECT_EQ(host.LastBox().message,
              "U probeert de extensie .exe, .com, .dll of .bat aan Kasvolo te koppelen! Dit kan zeer ernstige "
              "gevolgen hebben voor windows. Daarom is dit niet toegestaan!");
    EXPECT_FALSE(fs::exists(d.dir / "data")) << ext;
    EXPECT_FALSE(fs::exists(d.dir / "config")) << ext;
  }
  Desktop d;
  ScriptedDialogHost host;
  // An extension of one character or none is turned down without a message, unlike the program
  // files above.
  EXPECT_FALSE(RegisterFileExtension("q", "/usr/bin/kasvolo", "KasvoloImport", "Kasvolo Import File", d.folders));
  EXPECT_FALSE(RegisterFileExtension("", "/usr/bin/kasvolo", "KasvoloImport", "Kasvolo Import File", d.folders));
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_FALSE(fs::exists(d.dir / "data"));
}

TEST(FileAssociation, AnExtensionThatIsNoPlainNameFailsWithTheProgramsMessage) {
  Desktop d;
  ScriptedDialogHost host;
  // The extension becomes part of file names such as kasvoloimport-abc.xml, where slashes would
  // lead to another folder. It is refused before anything is written.
  EXPECT_FALSE(RegisterFileExtension("c/../../x", "/usr/bin/kasvolo", "KasvoloImport", "Kasvolo Import File", d.folders));
  ASSERT_EQ(host.Count(), 1u);
  // rfind from position 0 compares the start only, so the text after the colon is left open.
  EXPECT_EQ(host.LastBox().message.rfind("Fout bij het koppelen van de extensie c/../../x aan Kasvolo! Mogelijk zijn "
                                         "administrator rechten vereist. Windows foutmelding:",
                                         0),
            0u);
  EXPECT_FALSE(fs::exists(d.dir / "data"));
}

}  // namespace kv
