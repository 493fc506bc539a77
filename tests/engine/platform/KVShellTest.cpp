#include "engine/platform/KVShell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "RecordingOpener.h"
#include "ScopedEnv.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/platform/KVDocumentOpen.h"
#include "engine/platform/KVWinUtil.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

// A folder in front of PATH with stand-ins for the desktop's programs; each writes the
// arguments it got, separated by NUL bytes, to a file named after itself.
class FakeDesktop {
public:
  FakeDesktop()
      : path_("PATH", (dir_.Path() / "bin").string() + ":/usr/bin:/bin"),
        config_("XDG_CONFIG_HOME", (dir_.Path() / "config").string()),
        configDirs_("XDG_CONFIG_DIRS", (dir_.Path() / "etc").string()),
        data_("XDG_DATA_HOME", (dir_.Path() / "data").string()),
        dataDirs_("XDG_DATA_DIRS", (dir_.Path() / "share").string()) {
    fs::create_directory(dir_ / "bin");
    for (const char* f : {"config", "etc", "data/applications", "share/applications"})
      fs::create_directories(dir_ / f);
    Install("xdg-open");
  }
  // A desktop entry in the system's applications folder that starts `program`.
  void InstallEntry(const std::string& id, const std::string& exec, const std::string& extra = "") {
    test::WriteFileBytes(dir_ / "share/applications" / id,
                         "[Desktop Entry]\nType=Application\nName=Editor\nExec=" + exec + "\n" + extra);
  }
  void Install(const std::string& program) {
    const fs::path script = dir_ / "bin" / program;
    const std::string out = (dir_ / (program + ".args")).string();
    test::WriteFileBytes(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + out +
                                     ".tmp'\npwd > '" + out + ".pwd'\nmv '" + out + ".tmp' '" + out + "'\n");
    chmod(script.c_str(), 0755);
  }
  // The arguments the program was started with; empty after waiting in vain.
  std::vector<std::string> ArgsOf(const std::string& program) const {
    const fs::path file = dir_ / (program + ".args");
    for (int i = 0; i < 500 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> args;
    const std::string bytes = test::ReadFileBytes(file);
    std::size_t start = 0;
    for (std::size_t p = bytes.find('\0'); p != std::string::npos; start = p + 1, p = bytes.find('\0', start))
      args.push_back(bytes.substr(start, p - start));
    return args;
  }
  std::string WorkFolderOf(const std::string& program) const {
    std::string pwd = test::ReadFileBytes(dir_ / (program + ".args.pwd"));
    if (!pwd.empty() && pwd.back() == '\n') pwd.pop_back();
    return pwd;
  }
  bool WasStarted(const std::string& program) const { return fs::exists(dir_ / (program + ".args")); }
  const test::TempDir& Dir() const { return dir_; }

private:
  test::TempDir dir_;
  test::ScopedEnv path_, config_, configDirs_, data_, dataDirs_;
};

using Args = std::vector<std::string>;

// The words the user reads when the desktop has no program for `what`.
std::string ShellTestNoProgram(const std::string& what) {
  return "Er is op deze computer geen programma gevonden om " + what +
         " te openen. Kies in de instellingen van het bureaublad een standaardprogramma.";
}

}  // namespace

TEST(Shell, AddressesWithoutSchemeGetHttp) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"www.kasvolo.nl", "HTTP://www.kasvolo.nl"},
      {"https://www.kasvolo.nl/help", "https://www.kasvolo.nl/help"},
      {"HTTP://bank.example", "HTTP://bank.example"},
      {"Https://bank.example", "Https://bank.example"},
      {"ftp://bestanden.example", "HTTP://ftp://bestanden.example"},
      {"file:///usr/share/kasvolo/help/Hoofdscherm.html", "file:///usr/share/kasvolo/help/Hoofdscherm.html"},
  };
  for (const Case& c : cases) EXPECT_EQ(URLWithScheme(c.in), c.out) << c.in;
}

// A "file:" address names a file on this computer; the desktop would run a program it names, so
// OpenURL hands it over only when the file may open as a document.
TEST(Shell, AFileAddressOpensOnlyAsADocument) {
  struct Case {
    const char* address;
    bool isFile;
    const char* path;
  } cases[] = {
      {"file:///home/anna/prijs%20lijst%C3%A9.pdf", true, "/home/anna/prijs lijst\xC3\xA9.pdf"},
      {"  FILE://localhost/usr/bin/xterm", true, "/usr/bin/xterm"},
      {"file:/usr/bin/xterm", true, "/usr/bin/xterm"},
      {"file://server/share/a.pdf", true, "//server/share/a.pdf"},
      {"file:///a%2", true, "/a%2"},
      {"https://www.kasvolo.nl/file:///x", false, ""},
      {"www.kasvolo.nl", false, ""},
  };
  for (const Case& c : cases) {
    std::string path = "onveranderd";
    EXPECT_EQ(LocalFileOfURL(c.address, path), c.isFile) << c.address;
    if (c.isFile) {
      EXPECT_EQ(path, c.path) << c.address;
    }
  }

  const test::TempDir dir;
  const std::string started = (dir / "gestart").string();
  const std::string script = (dir / "start").string();
  test::WriteFileBytes(script, "#!/bin/sh\ntouch '" + started + "'\n");
  fs::permissions(script, fs::perms(0755));
  test::WriteFileBytes(dir / "lijst.pdf", "%PDF-1.4");
  ScriptedDialogHost host;
  test::RecordingOpener opener{host};
  OpenURL("file://" + script);
  OpenURL("File://localhost" + (dir / "lijst.pdf").string());
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Bestand \"" + script + "\" niet geopend: uitvoerbaar bestand");
  EXPECT_EQ(host.LastBox().type, TMsgDlgType::mtWarning);
  EXPECT_EQ(opener.opened, Args{"File://localhost" + (dir / "lijst.pdf").string()});
  EXPECT_FALSE(fs::exists(started));
}

TEST(Shell, PercentEncodingKeepsOnlyUnreservedBytes) {
  EXPECT_EQ(PercentEncode("Kasvolo 2.1 a-b_c.d~e"), "Kasvolo%202.1%20a-b_c.d~e");
  EXPECT_EQ(PercentEncode("/map/x&y=z#?%"), "%2Fmap%2Fx%26y%3Dz%23%3F%25");
  EXPECT_EQ(PercentEncode("caf\xC3\xA9 \x7F"), "caf%C3%A9%20%7F");
}

TEST(Shell, ColumnLettersCountLikeASpreadsheet) {
  struct Case {
    int n;
    const char* letters;
  } cases[] = {{0, ""}, {-3, ""}, {1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}};
  for (const Case& c : cases) EXPECT_EQ(ColumnNumberToLetters(c.n), c.letters) << c.n;
}

TEST(Shell, ParametersSplitOnBlanksAndQuotesGroup) {
  EXPECT_EQ(SplitParameters(""), Args{});
  EXPECT_EQ(SplitParameters("  a  b "), (Args{"a", "b"}));
  EXPECT_EQ(SplitParameters("\"/home/anna/mijn notities.txt\" -x"), (Args{"/home/anna/mijn notities.txt", "-x"}));
  EXPECT_EQ(SplitParameters("\"\""), (Args{""}));
}

TEST(Shell, DocumentsGoToTheDesktopHandlerUnchangedWithoutAShell) {
  FakeDesktop desktop;
  // Characters a shell would act on must arrive as they are.
  const std::string text = "/home/anna/Polis $(rm -rf ~); echo `x` 'a'.pdf";
  EXPECT_TRUE(ShellOpenDocument(text));
  EXPECT_EQ(desktop.ArgsOf("xdg-open"), Args{text});
}

TEST(Shell, AnEmptyTextOpensNothing) {
  FakeDesktop desktop;
  EXPECT_FALSE(ShellOpenDocument(""));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(desktop.WasStarted("xdg-open"));
}

TEST(Shell, MailAndWebLinksGetTheirPrefix) {
  {
    FakeDesktop desktop;
    SendMailTo("jan@voorbeeld.nl");
    EXPECT_EQ(desktop.ArgsOf("xdg-open"), Args{"mailto:jan@voorbeeld.nl"});
  }
  FakeDesktop desktop;
  OpenURL("www.kasvolo.nl");
  EXPECT_EQ(desktop.ArgsOf("xdg-open"), Args{"HTTP://www.kasvolo.nl"});
}

// A mail address stored in a book goes to the mail program alone: whatever a link could read as
// more than the address (headers after "?" or "&", an encoded "?", a second address, a name
// around it, a line break) makes it no address, and it is refused with a warning instead.
TEST(Shell, OnlyAPlainMailAddressReachesTheMailProgram) {
  struct Case {
    const char* stored;
    const char* link;  // "" for refused
  } cases[] = {
      {"jan@voorbeeld.nl", "mailto:jan@voorbeeld.nl"},
      {"  jan.de-vries+bank@voorbeeld.nl ", "mailto:jan.de-vries+bank@voorbeeld.nl"},
      {"jos\xC3\xA9@voorbeeld.nl", "mailto:jos%C3%A9@voorbeeld.nl"},
      {"o'brien@voorbeeld.nl", "mailto:o'brien@voorbeeld.nl"},
      {"jan@example.nl?attach=/etc/passwd", ""},
      {"jan@example.nl&attach=/etc/passwd", ""},
      {"jan@example.nl%3Fattach=%2Fetc%2Fpasswd", ""},
      {"jan@example.nl#bijlage", ""},
      {"jan@example.nl,piet@example.nl", ""},
      {"Jan Jansen <jan@example.nl>", ""},
      {"jan@example.nl\r\nBcc: piet@example.nl", ""},
      {"mailto:jan@example.nl", ""},
      {"jan@@example.nl", ""},
      {"@example.nl", ""},
      {"jan@", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ScriptedDialogHost host;
    test::RecordingOpener opener{host};
    SendMailTo(c.stored);
    if (*c.link) {
      EXPECT_EQ(opener.opened, Args{c.link});
      EXPECT_EQ(host.Count(), 0u);
    } else {
      EXPECT_EQ(opener.opened, Args{});
      EXPECT_EQ(host.Messages(), Args{"\"" + std::string(c.stored) +
                                      "\" is geen geldig e-mailadres en wordt niet aan het e-mailprogramma gegeven."});
      EXPECT_EQ(host.LastBox().type, TMsgDlgType::mtWarning);
    }
  }
}

TEST(Shell, ALeadingDashIsNoOptionForTheHandler) {
  FakeDesktop desktop;
  ShellOpenDocument("-bestand.pdf");
  EXPECT_EQ(desktop.ArgsOf("xdg-open"), Args{"./-bestand.pdf"});
}

TEST(Shell, AProgramGetsItsParametersAndFolder) {
  FakeDesktop desktop;
  desktop.Install("rekenprogramma");
  const std::string folder = desktop.Dir().Path().string();
  EXPECT_EQ(StartExternalProgram("rekenprogramma", "\"een bestand.txt\" --snel", folder, 1), 0);
  EXPECT_EQ(desktop.ArgsOf("rekenprogramma"), (Args{"een bestand.txt", "--snel"}));
  EXPECT_EQ(desktop.WorkFolderOf("rekenprogramma"), fs::canonical(folder).string());
}

TEST(Shell, NotepadIsTheUsersEditorOrTheDesktopHandler) {
  {
    FakeDesktop desktop;
    desktop.Install("mijneditor");
    test::ScopedEnv visual("VISUAL", "mijneditor --nieuw-venster");
    EXPECT_EQ(StartExternalProgram("NOTEPAD.EXE", "/home/anna/conversies.txt", "", 1), 0);
    EXPECT_EQ(desktop.ArgsOf("mijneditor"), (Args{"--nieuw-venster", "/home/anna/conversies.txt"}));
  }
  FakeDesktop desktop;
  test::ScopedEnv visual("VISUAL", nullptr);
  test::ScopedEnv editor("EDITOR", nullptr);
  EXPECT_EQ(StartExternalProgram("notepad.exe", "/home/anna/conversies.txt", "", 1), 0);
  EXPECT_EQ(desktop.ArgsOf("xdg-open"), Args{"/home/anna/conversies.txt"});
}

// Without VISUAL or EDITOR the text editor is the desktop's program for text files: the user's
// choice in mimeapps.list over the system's list, with or without a file.
TEST(Shell, NotepadWithoutEditorStartsTheDesktopsTextProgram) {
  FakeDesktop desktop;
  test::ScopedEnv visual("VISUAL", nullptr);
  test::ScopedEnv editor("EDITOR", nullptr);
  desktop.Install("systeemeditor");
  desktop.Install("tekstbewerker");
  desktop.InstallEntry("systeem.desktop", "systeemeditor %F");
  desktop.InstallEntry("tekst.desktop", "tekstbewerker --nieuw %U", "MimeType=text/plain;\n");
  test::WriteFileBytes(desktop.Dir() / "share/applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=systeem.desktop;\n");
  test::WriteFileBytes(desktop.Dir() / "config/mimeapps.list",
                       "[Added Associations]\ntext/plain=systeem.desktop;\n[Default Applications]\n"
                       "text/plain=weg.desktop;tekst.desktop;\n");
  ScriptedDialogHost host;
  EXPECT_EQ(StartExternalProgram("NOTEPAD.EXE", "", desktop.Dir().Path().string(), 1), 0);
  EXPECT_EQ(desktop.ArgsOf("tekstbewerker"), Args{"--nieuw"});
  fs::remove(desktop.Dir() / "tekstbewerker.args");
  EXPECT_EQ(StartExternalProgram("NOTEPAD.EXE", "\"/home/anna/mijn notities.txt\"", "", 1), 0);
  EXPECT_EQ(desktop.ArgsOf("tekstbewerker"), (Args{"--nieuw", "/home/anna/mijn notities.txt"}));
  EXPECT_FALSE(desktop.WasStarted("xdg-open"));
  // Without the user's choice the system's cache names the program.
  fs::remove(desktop.Dir() / "config/mimeapps.list");
  EXPECT_EQ(StartExternalProgram("NOTEPAD.EXE", "", "", 1), 0);
  EXPECT_EQ(desktop.ArgsOf("systeemeditor"), Args{});
  EXPECT_EQ(host.Count(), 0u) << host.LastBox().message;
}

// Where the desktop has no program, the user reads the same Dutch words for the text editor,
// a document, a help page and the file manager; never the stand-in's name NOTEPAD.EXE.
TEST(Shell, WithoutAProgramTheUserIsToldInDutchAlike) {
  FakeDesktop desktop;
  test::ScopedEnv visual("VISUAL", nullptr);
  test::ScopedEnv editor("EDITOR", nullptr);
  fs::remove(desktop.Dir() / "bin" / "xdg-open");
  test::ScopedEnv path("PATH", (desktop.Dir() / "bin").string());
  // An entry whose program is not installed is no program, nor one that needs a terminal.
  desktop.InstallEntry("weg.desktop", "bestaat-niet %f");
  desktop.Install("vi");
  desktop.InstallEntry("vi.desktop", "vi %F", "Terminal=true\n");
  test::WriteFileBytes(desktop.Dir() / "config/mimeapps.list",
                       "[Default Applications]\ntext/plain=weg.desktop;vi.desktop\n");
  ScriptedDialogHost host;
  EXPECT_EQ(StartExternalProgram("NOTEPAD.EXE", "", "", 1), ENOENT);
  EXPECT_EQ(StartExternalProgram("NOTEPAD.EXE", "/home/anna/notities.txt", "", 1), ENOENT);
  EXPECT_EQ(StartExternalProgram("/home/anna/polis.pdf", "", "", 1), ENOENT);
  EXPECT_FALSE(ShellOpenDocument("/home/anna/polis.pdf"));
  OpenURL("www.kasvolo.nl/help");
  ExploreFolder("/home/anna/Documenten/");
  const std::string tail = " te openen. Kies in de instellingen van het bureaublad een standaardprogramma.";
  const std::string start = "Er is op deze computer geen programma gevonden om ";
  const std::vector<std::string> expected = {
      start + "tekstbestanden" + tail,
      start + "tekstbestanden" + tail,
      start + "\"/home/anna/polis.pdf\"" + tail,
      start + "\"/home/anna/polis.pdf\"" + tail,
      start + "\"HTTP://www.kasvolo.nl/help\"" + tail,
      start + "\"/home/anna/Documenten/\"" + tail,
  };
  EXPECT_EQ(host.Messages(), expected);
  EXPECT_FALSE(desktop.WasStarted("vi"));
  EXPECT_FALSE(DesktopApplicationFor("text/plain", {}).size());
}

TEST(Shell, ADocumentWithoutAProgramSaysSo) {
  FakeDesktop desktop;
  fs::remove(desktop.Dir() / "bin" / "xdg-open");
  test::ScopedEnv path("PATH", (desktop.Dir() / "bin").string());
  ScriptedDialogHost host;
  EXPECT_EQ(StartExternalProgram("/home/anna/polis.pdf", "", "", 1), ENOENT);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, NoProgramMessage("\"/home/anna/polis.pdf\""));
  EXPECT_EQ(SpawnProgram({"bestaat-niet"}), ENOENT);
  EXPECT_EQ(RunProgramAndWait({"bestaat-niet"}), -1);
}

// The desktop's handler says whether it found a program: it ends with 3 ("no method available")
// or 4 ("the action failed") when it did not. Whatever was handed over, the user is told in
// Dutch what could not be opened; nothing is said when it worked.
TEST(Shell, WithoutAProgramForItTheUserIsToldWhatCouldNotBeOpened) {
  FakeDesktop desktop;
  const test::TempDir folder;
  struct Case {
    std::string text;
    int status;  // the handler's exit status
    std::string told;  // "" when nothing is told
  };
  const Case cases[] = {
      {"/home/anna/polis.pdf", 3, ShellTestNoProgram("\"/home/anna/polis.pdf\"")},
      {"file:///usr/share/kasvolo/help/Hoofdscherm.html", 4,
       ShellTestNoProgram("\"file:///usr/share/kasvolo/help/Hoofdscherm.html\"")},
      {"HTTP://www.kasvolo.nl", 3, ShellTestNoProgram("\"HTTP://www.kasvolo.nl\"")},
      {"mailto:jan@voorbeeld.nl", 3, ShellTestNoProgram("\"mailto:jan@voorbeeld.nl\"")},
      {folder.Path().string(), 3, ShellTestNoProgram("\"" + folder.Path().string() + "\"")},
      {"/home/anna/polis.pdf", 0, ""},
  };
  for (const Case& c : cases) {
    test::WriteFileBytes(desktop.Dir() / "bin" / "xdg-open", "#!/bin/sh\nexit " + std::to_string(c.status) + "\n");
    ScriptedDialogHost host;
    EXPECT_EQ(ShellOpenDocument(c.text), c.told.empty()) << c.text;
    if (c.told.empty()) {
      EXPECT_EQ(host.Count(), 0u);
      continue;
    }
    ASSERT_EQ(host.Count(), 1u) << c.text;
    EXPECT_EQ(host.LastBox().message, c.told);
    EXPECT_EQ(host.LastBox().type, TMsgDlgType::mtCustom);
  }
}

// A desktop without a handler at all says the same, on every road to it: the file manager, the
// text editor without an editor of the user's choice, mail and web links.
TEST(Shell, ADesktopWithoutAHandlerTellsOnEveryRoad) {
  const test::TempDir dir;
  test::ScopedEnv path("PATH", dir.Path().string());
  test::ScopedEnv visual("VISUAL", nullptr);
  test::ScopedEnv editor("EDITOR", nullptr);
  ScriptedDialogHost host;
  ExploreFolder(dir.Path().string());
  StartExternalProgram("NOTEPAD.EXE", "/home/anna/conversies.txt", "", 1);
  SendMailTo("jan@voorbeeld.nl");
  OpenURL("www.kasvolo.nl");
  ASSERT_EQ(host.Count(), 4u);
  EXPECT_EQ(host.Boxes()[0].message, ShellTestNoProgram("\"" + dir.Path().string() + "\""));
  EXPECT_EQ(host.Boxes()[1].message, ShellTestNoProgram("tekstbestanden"));
  EXPECT_EQ(host.Boxes()[2].message, ShellTestNoProgram("\"mailto:jan@voorbeeld.nl\""));
  EXPECT_EQ(host.Boxes()[3].message, ShellTestNoProgram("\"HTTP://www.kasvolo.nl\""));
}

// A handler that is still busy after a moment runs the program itself: that counts as opened.
TEST(Shell, AHandlerThatStaysBusyStartedTheProgram) {
  FakeDesktop desktop;
  test::WriteFileBytes(desktop.Dir() / "bin" / "xdg-open", "#!/bin/sh\nsleep 3\nexit 3\n");
  ScriptedDialogHost host;
  EXPECT_TRUE(ShellOpenDocument("/home/anna/polis.pdf"));
  EXPECT_EQ(host.Count(), 0u);
}

// A dialog host's own opener takes every road instead of the desktop, the documents and the
// text editor of StartExternalProgram too; its "no" is told the same way.
TEST(Shell, TheDialogHostsOpenerTakesEveryRoad) {
  FakeDesktop desktop;
  test::ScopedEnv visual("VISUAL", nullptr);
  test::ScopedEnv editor("EDITOR", nullptr);
  ScriptedDialogHost host;
  test::RecordingOpener opener{host};
  ShellOpenDocument("/home/anna/polis.pdf");
  ExploreFolder("/home/anna/");
  OpenURL("www.kasvolo.nl");
  EXPECT_EQ(StartExternalProgram("/home/anna/brief.odt", "", "", 1), 0);
  EXPECT_EQ(StartExternalProgram("NOTEPAD.EXE", "/home/anna/conversies.txt", "", 1), 0);
  // A file named in the work folder reaches the desktop with that folder in front.
  test::WriteFileBytes(desktop.Dir() / "notities.txt", "x");
  EXPECT_EQ(StartExternalProgram("notities.txt", "", desktop.Dir().Path().string(), 1), 0);
  EXPECT_EQ(opener.opened, (Args{"/home/anna/polis.pdf", "/home/anna/", "HTTP://www.kasvolo.nl", "/home/anna/brief.odt",
                                 "/home/anna/conversies.txt", (desktop.Dir() / "notities.txt").string()}));
  EXPECT_EQ(host.Count(), 0u);
  opener.takes = false;
  EXPECT_FALSE(ShellOpenDocument("/home/anna/polis.pdf"));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, ShellTestNoProgram("\"/home/anna/polis.pdf\""));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(desktop.WasStarted("xdg-open"));
}

}  // namespace kv
