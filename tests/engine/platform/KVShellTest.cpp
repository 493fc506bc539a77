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
#include "engine/platform/KVWinUtil.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

// A folder in front of PATH with stand-ins for the desktop's programs; each writes the
// arguments it got, separated by NUL bytes, to a file named after itself.
class FakeDesktop {
public:
  FakeDesktop() : path_("PATH", (dir_.Path() / "bin").string() + ":/usr/bin:/bin") {
    fs::create_directory(dir_ / "bin");
    Install("xdg-open");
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
  test::ScopedEnv path_;
};

using Args = std::vector<std::string>;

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

TEST(Shell, AProgramThatCannotStartSaysSo) {
  FakeDesktop desktop;
  fs::remove(desktop.Dir() / "bin" / "xdg-open");
  test::ScopedEnv path("PATH", (desktop.Dir() / "bin").string());
  ScriptedDialogHost host;
  EXPECT_EQ(StartExternalProgram("/home/anna/polis.pdf", "", "", 1), ENOENT);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Fout bij het opstarten van het externe programma: /home/anna/polis.pdf");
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
      {"/home/anna/polis.pdf", 3, "Er is geen programma gevonden om het bestand te openen:\r/home/anna/polis.pdf"},
      {"file:///usr/share/kasvolo/help/Hoofdscherm.html", 4,
       "Er is geen programma gevonden om de pagina te openen:\rfile:///usr/share/kasvolo/help/Hoofdscherm.html"},
      {"HTTP://www.kasvolo.nl", 3, "Er is geen programma gevonden om de pagina te openen:\rHTTP://www.kasvolo.nl"},
      {"mailto:jan@voorbeeld.nl", 3,
       "Er is geen programma gevonden om een e-mailbericht te openen:\rmailto:jan@voorbeeld.nl"},
      {folder.Path().string(), 3,
       "Er is geen programma gevonden om de map te openen:\r" + folder.Path().string()},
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
    EXPECT_EQ(host.LastBox().type, TMsgDlgType::mtWarning);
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
  EXPECT_EQ(host.Boxes()[0].message, "Er is geen programma gevonden om de map te openen:\r" + dir.Path().string());
  EXPECT_EQ(host.Boxes()[1].message, "Er is geen programma gevonden om het bestand te openen:\r/home/anna/conversies.txt");
  EXPECT_EQ(host.Boxes()[2].message, "Er is geen programma gevonden om een e-mailbericht te openen:\rmailto:jan@voorbeeld.nl");
  EXPECT_EQ(host.Boxes()[3].message, "Er is geen programma gevonden om de pagina te openen:\rHTTP://www.kasvolo.nl");
}

// A handler that is still busy after a moment runs the program itself: that counts as opened.
TEST(Shell, AHandlerThatStaysBusyStartedTheProgram) {
  FakeDesktop desktop;
  test::WriteFileBytes(desktop.Dir() / "bin" / "xdg-open", "#!/bin/sh\nsleep 3\nexit 3\n");
  ScriptedDialogHost host;
  EXPECT_TRUE(ShellOpenDocument("/home/anna/polis.pdf"));
  EXPECT_EQ(host.Count(), 0u);
}

// An installed opener takes every road instead of the desktop; its "no" is told the same way.
TEST(Shell, AnInstalledOpenerTakesEveryRoad) {
  FakeDesktop desktop;
  ScriptedDialogHost host;
  test::RecordingOpener opener;
  ShellOpenDocument("/home/anna/polis.pdf");
  ExploreFolder("/home/anna/");
  OpenURL("www.kasvolo.nl");
  EXPECT_EQ(opener.opened, (Args{"/home/anna/polis.pdf", "/home/anna/", "HTTP://www.kasvolo.nl"}));
  EXPECT_EQ(host.Count(), 0u);
  opener.takes = false;
  EXPECT_FALSE(ShellOpenDocument("/home/anna/polis.pdf"));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Er is geen programma gevonden om het bestand te openen:\r/home/anna/polis.pdf");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(desktop.WasStarted("xdg-open"));
}

}  // namespace kv
