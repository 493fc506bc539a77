#include "engine/platform/KVShell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/platform/KVDocumentOpen.h"
#include "engine/platform/KVFileAssociation.h"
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

// A file named relative to the work folder a program would start in, as the desktop's handler
// (which starts in the program's own folder) must be given it.
std::string InWorkFolder(const std::string& folder, const std::string& file) {
  if (folder.empty() || file.empty() || file.front() == '/') return file;
  const std::string joined = folder + (folder.back() == '/' ? "" : "/") + file;
  struct stat st {};
  return stat(joined.c_str(), &st) == 0 ? joined : file;
}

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

}  // namespace
}  // namespace detail

bool DesktopHandlerOpen(const std::string& target) {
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

std::string NoProgramMessage(const std::string& what) {
  return "Er is op deze computer geen programma gevonden om " + what +
         " te openen. Kies in de instellingen van het bureaublad een standaardprogramma.";
}

void ExploreFolder(const std::string& folder) {
  if (!folder.empty()) ShellOpenDocument(folder);
}

bool ShellHandOver(const std::string& text) {
  if (text.empty()) return false;
  // A leading "-" would be read as an option by the handler.
  const std::string arg = text.front() == '-' ? "./" + text : text;
  return DialogHost().HandToDesktop(arg);
}

bool ShellOpenDocument(const std::string& text) {
  if (text.empty()) return false;
  if (ShellHandOver(text)) return true;
  detail::ShellShowPlainMessage(NoProgramMessage("\"" + text + "\""));
  return false;
}

std::string PlainMailAddress(const std::string& text) {
  const std::string address = Trim(text);
  const std::size_t at = address.find('@');
  if (at == std::string::npos || at == 0 || at + 1 >= address.size() || address.find('@', at + 1) != std::string::npos)
    return std::string();
  static const std::string notInAddress = "?&#%,;:<>\"()[]\\";
  for (const char ch : address) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= ' ' || c == 0x7F || notInAddress.find(ch) != std::string::npos) return std::string();
  }
  const std::string domain = address.substr(at + 1);
  if (domain.front() == '.' || domain.back() == '.') return std::string();
  return address;
}

std::string MailToLink(const std::string& text) {
  const std::string address = PlainMailAddress(text);
  if (address.empty()) return std::string();
  // What RFC 6068 lets an address in a mail link keep as it is; the rest (a "/", a letter with
  // a mark) as %XX, which every mail program reads back.
  return "mailto:" + PercentEncode(address, "!$'*+=@");
}

bool SendMailTo(const std::string& address) {
  const std::string link = MailToLink(address);
  if (link.empty()) {
    ShowWarning("\"" + address + "\" is geen geldig e-mailadres en wordt niet aan het e-mailprogramma gegeven.");
    return false;
  }
  return ShellOpenDocument(link);
}

std::string PercentEncode(const std::string& text, std::string_view alsoKeep) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~' || alsoKeep.find(ch) != std::string_view::npos) {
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

void OpenURL(const std::string& address) {
  const std::string url = URLWithScheme(address);
  // A "file:" address names a file on this computer: it opens only as a document, never runs.
  std::string path;
  if (LocalFileOfURL(url, path)) {
    if (const std::string why = DocumentRefusal(path); !why.empty()) {
      ShowWarning(DocumentNotOpenedText(path, why));
      return;
    }
  }
  ShellOpenDocument(url);
}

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

namespace detail {
namespace {

// The value of `key` in `section` of a desktop-style file, or "" (also when there is no file).
std::string IniValue(const std::string& file, const std::string& section, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      inSection = line == "[" + section + "]";
      continue;
    }
    if (inSection && line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return std::string();
}

// The desktop entries a list value names ("a.desktop;b.desktop;").
std::vector<std::string> DesktopIds(const std::string& value) {
  std::vector<std::string> ids;
  std::size_t start = 0;
  while (start < value.size()) {
    std::size_t end = value.find(';', start);
    if (end == std::string::npos) end = value.size();
    if (end > start) ids.push_back(Trim(value.substr(start, end - start)));
    start = end + 1;
  }
  return ids;
}

// The command line of a desktop entry's Exec with the files in place of its field codes;
// empty when the entry is not there, is hidden, runs in a terminal, or its program is not
// installed.
std::vector<std::string> DesktopEntryCommand(const std::vector<std::string>& dataFolders, const std::string& id,
                                             const std::vector<std::string>& files) {
  for (const std::string& folder : dataFolders) {
    const std::string file = folder + "applications/" + id;
    struct stat st {};
    if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // A program for a terminal (vi) shows nothing without one.
    if (IniValue(file, "Desktop Entry", "Hidden") == "true" || IniValue(file, "Desktop Entry", "Terminal") == "true")
      return {};
    const std::string tryExec = IniValue(file, "Desktop Entry", "TryExec");
    if (!tryExec.empty() && FindInPath(tryExec).empty()) return {};
    std::vector<std::string> argv;
    bool filesPlaced = false;
    for (const std::string& word : SplitParameters(IniValue(file, "Desktop Entry", "Exec"))) {
      if (word == "%f" || word == "%u") {
        if (!files.empty()) argv.push_back(files.front());
        filesPlaced = true;
      } else if (word == "%F" || word == "%U") {
        argv.insert(argv.end(), files.begin(), files.end());
        filesPlaced = true;
      } else if (word.size() == 2 && word[0] == '%' && word[1] != '%') {
        // %i, %c, %k and the deprecated codes stand for nothing we pass.
      } else {
        std::string w = word;
        for (std::size_t p = w.find("%%"); p != std::string::npos; p = w.find("%%", p + 1)) w.erase(p, 1);
        argv.push_back(w);
      }
    }
    if (argv.empty() || FindInPath(argv.front()).empty()) return {};
    if (!filesPlaced) argv.insert(argv.end(), files.begin(), files.end());
    return argv;
  }
  return {};
}

}  // namespace
}  // namespace detail

std::vector<std::string> DesktopApplicationFor(const std::string& mimeType, const std::vector<std::string>& files) {
  // The user's folders first, then the system's; each ends in "/".
  const TDesktopFolders desktop = DesktopFoldersFromEnvironment();
  std::vector<std::string> config{desktop.ConfigHome};
  config.insert(config.end(), desktop.ConfigDirs.begin(), desktop.ConfigDirs.end());
  std::vector<std::string> data{desktop.DataHome};
  data.insert(data.end(), desktop.DataDirs.begin(), desktop.DataDirs.end());
  std::vector<std::string> lists;
  for (const std::string& f : config) lists.push_back(f + "mimeapps.list");
  for (const std::string& f : data) {
    lists.push_back(f + "applications/mimeapps.list");
    lists.push_back(f + "applications/defaults.list");
  }
  for (const std::string& list : lists)
    for (const std::string& id : detail::DesktopIds(detail::IniValue(list, "Default Applications", mimeType)))
      if (auto argv = detail::DesktopEntryCommand(data, id, files); !argv.empty()) return argv;
  for (const std::string& f : data)
    for (const std::string& id :
         detail::DesktopIds(detail::IniValue(f + "applications/mimeinfo.cache", "MIME Cache", mimeType)))
      if (auto argv = detail::DesktopEntryCommand(data, id, files); !argv.empty()) return argv;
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
  if (bare == "NOTEPAD.EXE" || bare == "NOTEPAD") {
    const std::vector<std::string> files = SplitParameters(parameters);
    argv = TextEditorCommand();
    if (!argv.empty()) {
      argv.insert(argv.end(), files.begin(), files.end());
    } else {
      // Without an editor of the user's choice the desktop's program for text files, also
      // when there is no file yet; a file the desktop may still hand to another program.
      argv = DesktopApplicationFor("text/plain", files);
    }
    int rc = ENOENT;
    if (!argv.empty())
      rc = SpawnProgram(argv, folder);
    else if (!files.empty() && ShellHandOver(detail::InWorkFolder(folder, files.front())))
      rc = 0;
    if (rc != 0) detail::ShellShowPlainMessage(NoProgramMessage("tekstbestanden"));
    return rc;
  } else if (bare == "CHARMAP.EXE" || bare == "CHARMAP") {
    const std::string charmap = CharacterMapProgram();
    if (!charmap.empty()) argv = {charmap};
  } else if (!fileName.empty() && detail::IsExecutableFile(FindInPath(fileName))) {
    argv = {FindInPath(fileName)};
    for (const std::string& w : SplitParameters(parameters)) argv.push_back(w);
  } else if (!fileName.empty()) {
    // A document: the desktop's default program opens it, or the desktop has none.
    if (ShellHandOver(detail::InWorkFolder(folder, fileName))) return 0;
    detail::ShellShowPlainMessage(NoProgramMessage("\"" + fileName + "\""));
    return ENOENT;
  }
  const int rc = argv.empty() ? ENOENT : SpawnProgram(argv, folder);
  if (rc != 0) detail::ShellShowPlainMessage("Fout bij het opstarten van het externe programma: " + fileName);
  return rc;
}

}  // namespace kv
