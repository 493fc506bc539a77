#include "engine/platform/KVShell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/platform/KZUtilsText.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/platform/ODialog.h"

extern char** environ;

namespace kv {
namespace detail {
namespace {

std::string ShellBareName(const std::string& path) {
  const std::size_t p = path.find_last_of("/\\");
  return p == std::string::npos ? path : path.substr(p + 1);
}

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0 &&
         (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

void ShellShowPlainMessage(const std::string& text) { DialogHost().MessageDlg(text, "Kasvolo", TMsgDlgType::mtCustom, mbOK); }

}  // namespace
}  // namespace detail

std::string FindInPath(const std::string& program) {
  if (program.empty()) return std::string();
  if (program.find('/') != std::string::npos) return detail::IsExecutableFile(program) ? program : std::string();
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = end > start ? dirs.substr(start, end - start) : std::string(".");
    const std::string candidate = dir + "/" + program;
    if (detail::IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return std::string();
}

namespace detail {
namespace {

int Spawn(const std::vector<std::string>& argv, const std::string& workFolder, bool quiet, pid_t& pid) {
  if (argv.empty() || argv[0].empty()) return EINVAL;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!workFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workFolder.c_str());
  if (quiet) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
#ifdef POSIX_SPAWN_SETSID
  // The started program lives in a session of its own: our terminal's signals do not reach it.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
#endif
  const int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return rc;
}

}  // namespace
}  // namespace detail

int SpawnProgram(const std::vector<std::string>& argv, const std::string& workFolder) {
  pid_t pid = 0;
  const int rc = detail::Spawn(argv, workFolder, false, pid);
  if (rc != 0) return rc;
  // Collect the child's exit in the background so that it leaves no zombie behind.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return 0;
}

int RunProgramAndWait(const std::vector<std::string>& argv) {
  pid_t pid = 0;
  if (detail::Spawn(argv, "", true, pid) != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace detail {
namespace {

// How long the desktop's handler may take to say whether it found a program. It hands the
// target on and ends at once on a desktop of its own kind; without one it runs the program in
// the foreground, and is then still busy when this has passed.
constexpr int kOpenerAnswerMs = 1500;

TDesktopOpener desktopOpener;
TDesktopOpener* installedOpener = nullptr;

}  // namespace
}  // namespace detail

bool TDesktopOpener::Open(const std::string& target) {
  pid_t pid = 0;
  if (target.empty() || detail::Spawn({"xdg-open", target}, "", true, pid) != 0) return false;
  int status = 0;
  for (int waited = 0; waited < detail::kOpenerAnswerMs; waited += 10) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0 && errno != EINTR) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Still busy: it started the program. Its end is collected in the background.
  std::thread([pid] {
    int st = 0;
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

void InstallDesktopOpener(TDesktopOpener* opener) { detail::installedOpener = opener; }

TDesktopOpener& DesktopOpener() {
  return detail::installedOpener ? *detail::installedOpener : detail::desktopOpener;
}

std::string NoProgramMessage(const std::string& target) {
  const std::string upper = UpperCase(target);
  std::string what = "het bestand";
  struct stat st {};
  if (upper.rfind("MAILTO:", 0) == 0)
    what = "een e-mailbericht";
  else if (upper.rfind("HTTP://", 0) == 0 || upper.rfind("HTTPS://", 0) == 0 ||
           (upper.rfind("FILE://", 0) == 0 && upper.size() > 5 &&
            (upper.compare(upper.size() - 5, 5, ".HTML") == 0 || upper.compare(upper.size() - 4, 4, ".HTM") == 0)))
    what = "de pagina";
  else if (stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    what = "de map";
  return "Er is geen programma gevonden om " + what + " te openen:\r" + target;
}

void ExploreFolder(const std::string& folder) {
  if (!folder.empty()) ShellOpenDocument(folder);
}

bool ShellOpenDocument(const std::string& text) {
  if (text.empty()) return false;
  // A leading "-" would be read as an option by the handler.
  const std::string arg = text.front() == '-' ? "./" + text : text;
  if (DesktopOpener().Open(arg)) return true;
  ShowWarning(NoProgramMessage(text));
  return false;
}

void SendMailTo(const std::string& address) { ShellOpenDocument("mailto:" + address); }

std::string PercentEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += ch;
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0xF];
    }
  }
  return out;
}

std::string URLWithScheme(const std::string& address) {
  const std::string upper = UpperCase(address);
  if (upper.rfind("HTTPS://", 0) == 0 || upper.rfind("HTTP://", 0) == 0 || upper.rfind("FILE://", 0) == 0)
    return address;
  return "HTTP://" + address;
}

void OpenURL(const std::string& address) { ShellOpenDocument(URLWithScheme(address)); }

std::vector<std::string> SplitParameters(const std::string& parameters) {
  std::vector<std::string> words;
  std::string word;
  bool inQuotes = false;
  bool hasWord = false;
  for (char c : parameters) {
    if (c == '"') {
      inQuotes = !inQuotes;
      hasWord = true;
    } else if ((c == ' ' || c == '\t') && !inQuotes) {
      if (hasWord) words.push_back(word);
      word.clear();
      hasWord = false;
    } else {
      word += c;
      hasWord = true;
    }
  }
  if (hasWord) words.push_back(word);
  return words;
}

std::vector<std::string> TextEditorCommand() {
  for (const char* var : {"VISUAL", "EDITOR"}) {
    const char* v = std::getenv(var);
    if (v && *v) return SplitParameters(v);
  }
  return {};
}

std::string CharacterMapProgram() {
  for (const char* p : {"gucharmap", "gnome-characters", "kcharselect"}) {
    const std::string found = FindInPath(p);
    if (!found.empty()) return found;
  }
  return std::string();
}

int StartExternalProgram(const std::string& fileName, const std::string& parameters, const std::string& folder,
                         int /*showMode*/) {
  const std::string bare = UpperCase(detail::ShellBareName(fileName));
  std::vector<std::string> argv;
  bool isDocument = false;
  if (bare == "NOTEPAD.EXE" || bare == "NOTEPAD") {
    argv = TextEditorCommand();
    const std::vector<std::string> files = SplitParameters(parameters);
    if (argv.empty()) {
      // Without an editor of the user's choice the desktop opens the files with its text editor.
      for (const std::string& f : files)
        if (!ShellOpenDocument(f)) return ENOENT;
      if (!files.empty()) return 0;
    }
    argv.insert(argv.end(), files.begin(), files.end());
  } else if (bare == "CHARMAP.EXE" || bare == "CHARMAP") {
    const std::string charmap = CharacterMapProgram();
    if (!charmap.empty()) argv = {charmap};
  } else if (!fileName.empty() && detail::IsExecutableFile(FindInPath(fileName))) {
    argv = {FindInPath(fileName)};
    for (const std::string& w : SplitParameters(parameters)) argv.push_back(w);
  } else {
    isDocument = !fileName.empty();
  }
  int rc = ENOENT;
  if (!argv.empty())
    rc = SpawnProgram(argv, folder);
  else if (isDocument && DesktopOpener().Open(fileName.front() == '-' ? "./" + fileName : fileName))
    rc = 0;  // a document: the desktop's default program opened it
  if (rc != 0) detail::ShellShowPlainMessage("Fout bij het opstarten van het externe programma: " + fileName);
  return rc;
}

}  // namespace kv
