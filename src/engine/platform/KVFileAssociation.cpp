/*
 * Ties an extension to a program through three per-user desktop files: a MIME definition when the
 * shared database has none, a desktop entry that names the program, and a default in
 * mimeapps.list. RegisterFileExtension runs these steps in that order, because the entry and the
 * default both need the MIME type, and the default needs the entry's file name. The folders travel
 * as a TDesktopFolders, whose names end in "/" so that paths are built by plain concatenation. The
 * helpers report trouble by throwing, and RegisterFileExtension turns this into a message box and
 * false.
 */
#include "engine/platform/KVFileAssociation.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/platform/KVShell.h"

namespace kv {
namespace detail {
namespace {

namespace fs = std::filesystem;

// An empty name stays empty, as adding the slash would turn it into the root folder.
std::string WithSlash(std::string s) {
  if (!s.empty() && s.back() != '/') s += '/';
  return s;
}

// An unset, empty or relative variable gives the fallback, which gets its closing slash here too.
std::string EnvFolder(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  // The desktop standard ignores relative paths in these variables.
  return WithSlash(v && *v == '/' ? std::string(v) : fallback);
}

// The absolute folders of a ":"-separated list variable, or of `fallback` when it is not set.
std::vector<std::string> EnvFolderList(const char* name, const std::string& fallback) {
  // A variable set to an empty text counts as not set. One that holds nothing but relative folders
  // gives an empty list, not the fallback.
  const char* v = std::getenv(name);
  std::stringstream ss(v && *v ? std::string(v) : fallback);
  std::vector<std::string> folders;
  std::string d;
  while (std::getline(ss, d, ':'))
    if (!d.empty() && d.front() == '/') folders.push_back(WithSlash(d));
  return folders;
}

// Letters, digits, "_", "-" and "+" pass; a point, slash, space or quote does not, nor does an
// empty text. RegisterFileExtension relies on this when it puts the extension and the type name
// unescaped into file names, a MIME type and XML. Widening the set means adding escapes there.
bool ValidExtension(const std::string& ext) {
  for (char c : ext) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '+';
    if (!ok) return false;
  }
  return !ext.empty();
}

// A file that cannot be opened gives no lines, so callers treat a missing file as an empty one.
// The "\r" of a Windows line end is dropped, which lets whole lines be compared with section
// names.
std::vector<std::string> ReadLines(const std::string& fileName) {
  std::vector<std::string> lines;
  std::ifstream in(fileName, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The last line gets its line end too, so reading the result back with ReadLines gives the same
// lines.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

std::string XmlEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// One argument of an Exec line: quoted as the desktop-entry rules ask, then escaped as a
// string value of the file.
std::string ExecArgument(const std::string& arg) {
  // First pass, the quoting: a backslash goes before the four characters that stay special inside
  // double quotes, and "%" is doubled because a single one starts a field code such as %f.
  std::string quoted = "\"";
  for (char c : arg) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  // The second pass must run over the quoted text, so that the backslashes added above are doubled
  // as well. A path /opt/a$b becomes "/opt/a\$b" and then "/opt/a\\$b"; a backslash in the path
  // itself ends up as four.
  std::string escaped;
  for (char c : quoted) {
    if (c == '\\') escaped += "\\\\";
    else if (c == '\n') escaped += "\\n";
    else if (c == '\t') escaped += "\\t";
    else if (c == '\r') escaped += "\\r";
    else escaped += c;
  }
  return escaped;
}

// A line break in the description would end the Name line and let the rest be read as further keys
// of the entry.
std::string FileAssociationOneLine(const std::string& s) {
  std::string out;
  for (char c : s) out += (c == '\n' || c == '\r') ? ' ' : c;
  return out;
}

// Empty items are dropped and a last item without ";" counts: "a;;b" gives "a" and "b".
std::vector<std::string> SplitList(const std::string& v) {
  std::vector<std::string> items;
  std::string item;
  for (char c : v) {
    if (c == ';') {
      if (!item.empty()) items.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  if (!item.empty()) items.push_back(item);
  return items;
}

// The MIME types an existing desktop entry already lists.
std::vector<std::string> ListedMimeTypes(const std::string& desktopFile) {
  // The first matching line decides; 9 is the length of "MimeType=". A missing file or line gives
  // an empty list.
  for (const std::string& l : ReadLines(desktopFile))
    if (l.rfind("MimeType=", 0) == 0) return SplitList(l.substr(9));
  return {};
}

// The old types are read before the file is replaced, so a second extension registered under the
// same type name joins the first instead of pushing it out. Apart from that list, nothing of an
// existing entry survives: the other keys are written anew.
void WriteDesktopEntry(const std::string& fileName, const std::string& programPath, const std::string& description,
                       const std::string& mimeType) {
  std::vector<std::string> types = ListedMimeTypes(fileName);
  bool listed = false;
  for (const std::string& t : types) listed = listed || t == mimeType;
  if (!listed) types.push_back(mimeType);
  std::string list;
  for (const std::string& t : types) list += t + ";";
  // The "%f" is added outside ExecArgument, since its "%" must stay single for the desktop to put
  // the file's name there.
  const std::vector<std::string> lines = {
      "[Desktop Entry]",
      "Type=Application",
      "Name=" + FileAssociationOneLine(description),
      "Exec=" + ExecArgument(programPath) + " %f",
      "MimeType=" + list,
      "NoDisplay=true",
      "Terminal=false",
  };
  WriteFileSafely(fileName, JoinLines(lines));
}

// Makes `desktopId` the user's default for `mimeType` in mimeapps.list, keeping every other line.
void SetDefaultApplication(const std::string& mimeAppsList, const std::string& mimeType, const std::string& desktopId) {
  std::vector<std::string> lines = ReadLines(mimeAppsList);
  // Replaces the whole line for this type, including other programs that it listed.
  const std::string entry = mimeType + "=" + desktopId + ";";
  bool inSection = false;
  bool sectionFound = false;
  // Where a new entry would go: the end of the file, unless another section header follows the
  // wanted section.
  std::size_t insertAt = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (!l.empty() && l.front() == '[') {
      if (inSection) {
        insertAt = i;
        break;
      }
      inSection = l == "[Default Applications]";
      if (inSection) {
        sectionFound = true;
        insertAt = lines.size();
      }
      continue;
    }
    // The section test matters because the same "type=" key can also stand in other sections of
    // mimeapps.list, and those lines must stay as they are.
    if (inSection && l.rfind(mimeType + "=", 0) == 0) {
      lines[i] = entry;
      WriteFileSafely(mimeAppsList, JoinLines(lines));
      return;
    }
  }
  if (!sectionFound) {
    // An empty line separates the new section from what precedes it; an empty file gets none.
    if (!lines.empty() && !lines.back().empty()) lines.push_back("");
    lines.push_back("[Default Applications]");
    insertAt = lines.size();
  } else {
    // Behind the last entry of the section, before any empty lines that close it.
    while (insertAt > 0 && lines[insertAt - 1].empty()) --insertAt;
  }
  // With the header at 0, one entry at 1, an empty line at 2 and the next header at 3, insertAt
  // goes from 3 back to 2, so the entry lands directly below the existing one.
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
  WriteFileSafely(mimeAppsList, JoinLines(lines));
}

void ForceFolderOrThrow(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // create_directories gives no error for a folder that already exists, so success is judged by
  // the error code and by the folder being there, not by its return value.
  if (ec || !fs::is_directory(folder)) throw std::runtime_error("Map " + folder + " kan niet gemaakt worden");
}

void FileAssociationShowPlainMessage(const std::string& text) { DialogHost().MessageDlg(text, "Kasvolo", TMsgDlgType::mtCustom, mbOK); }

}  // namespace
}  // namespace detail

TDesktopFolders DesktopFoldersFromEnvironment() {
  const char* home = std::getenv("HOME");
  // Without HOME the fallback folders lie under the current folder.
  const std::string h = home && *home ? home : ".";
  TDesktopFolders f;
  f.DataHome = detail::EnvFolder("XDG_DATA_HOME", h + "/.local/share");
  f.ConfigHome = detail::EnvFolder("XDG_CONFIG_HOME", h + "/.config");
  f.DataDirs = detail::EnvFolderList("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
  f.ConfigDirs = detail::EnvFolderList("XDG_CONFIG_DIRS", "/etc/xdg");
  return f;
}

// Looks for a glob that is exactly "*." plus the extension, in the user's folder first and then in
// the system folders in their order. The first folder with a match decides; weights are compared
// within one folder, not between folders.
std::string MimeTypeOfExtension(const std::string& extension, const TDesktopFolders& folders) {
  const std::string wanted = "*." + extension;
  const std::string wantedLower = LowerCase(wanted);
  std::vector<std::string> roots{folders.DataHome};
  roots.insert(roots.end(), folders.DataDirs.begin(), folders.DataDirs.end());
  std::string best;
  int bestWeight = -1;
  for (const std::string& root : roots) {
    for (const std::string& line : detail::ReadLines(root + "mime/globs2")) {
      if (line.empty() || line.front() == '#') continue;
      // weight:type:glob[:flags]
      const std::size_t a = line.find(':');
      // A missing first colon passes npos on to b, so one test skips lines with fewer than two
      // colons. In "50:text/plain:*.txt" a is 2 and b is 13, which gives weight 50, type
      // "text/plain" and glob "*.txt".
      const std::size_t b = a == std::string::npos ? a : line.find(':', a + 1);
      if (b == std::string::npos) continue;
      const std::size_t c = line.find(':', b + 1);
      const std::string glob = line.substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1);
      const std::string flags = c == std::string::npos ? std::string() : line.substr(c + 1);
      // With the "cs" flag the case must match: a glob "*.C" marked so does not answer for "c".
      const bool caseSensitive = flags.find("cs") != std::string::npos;
      if (caseSensitive ? glob != wanted : LowerCase(glob) != wantedLower) continue;
      const int weight = std::atoi(line.substr(0, a).c_str());
      // Strictly greater, so the earlier of two lines with equal weight wins; starting at -1 lets
      // a weight of 0 count.
      if (weight > bestWeight) {
        bestWeight = weight;
        best = line.substr(a + 1, b - a - 1);
      }
    }
    if (!best.empty()) return best;  // the user's own definitions come first
  }
  return best;
}

std::string DesktopFileId(const std::string& typeName) { return LowerCase(typeName) + ".desktop"; }

bool RegisterFileExtension(const std::string& extension, const std::string& programPath, const std::string& typeName,
                           const std::string& typeDescription, const TDesktopFolders& folders) {
  if (extension.size() <= 1) return false;
  const std::string ext = LowerCase(extension);
  // Tested on the small letters, so "EXE" is refused as well.
  if (ext == "exe" || ext == "com" || ext == "dll" || ext == "bat") {
    DialogHost().MessageDlg(
        "U probeert de extensie .exe, .com, .dll of .bat aan Kasvolo te koppelen! Dit kan zeer ernstige gevolgen "
        "hebben voor windows. Daarom is dit niet toegestaan!",
        "Waarschuwing", TMsgDlgType::mtWarning, mbOK);
    return false;
  }
  try {
    // The extension comes without its point: ".kvd" fails here, "kvd" passes.
    if (!detail::ValidExtension(extension)) throw std::runtime_error("Ongeldige extensie");
    if (typeName.empty() || !detail::ValidExtension(typeName)) throw std::runtime_error("Ongeldige bestandstype naam");
    // When the database has no type, one is composed below: type name "KVBook" with extension
    // "kvd" gives "application/x-kvbook-kvd".
    std::string mime = MimeTypeOfExtension(ext, folders);
    if (mime.empty()) {
      // Unknown to the database: a type of our own, defined for this user only.
      mime = "application/x-" + LowerCase(typeName) + "-" + ext;
      const std::string packages = folders.DataHome + "mime/packages/";
      detail::ForceFolderOrThrow(packages);
      // The description is free text and needs XmlEscape; the type and the extension consist of
      // characters that ValidExtension let through.
      const std::string xml =
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
          "  <mime-type type=\"" + mime + "\">\n"
          "    <comment>" + detail::XmlEscape(typeDescription) + "</comment>\n"
          "    <glob pattern=\"*." + ext + "\"/>\n"
          "  </mime-type>\n"
          "</mime-info>\n";
      WriteFileSafely(packages + LowerCase(typeName) + "-" + ext + ".xml", xml);
      // Without the tool the definition waits for the next update of the database.
      if (!FindInPath("update-mime-database").empty())
        RunProgramAndWait({"update-mime-database", folders.DataHome + "mime"});
    }
    // Reached whether or not the database tool ran, as its result is not looked at.
    const std::string applications = folders.DataHome + "applications/";
    detail::ForceFolderOrThrow(applications);
    const std::string id = DesktopFileId(typeName);
    detail::WriteDesktopEntry(applications + id, programPath, typeDescription, mime);
    detail::ForceFolderOrThrow(folders.ConfigHome);
    // Comes last, so a failure in an earlier step leaves the user's current default untouched.
    // What those steps already wrote stays on disk.
    detail::SetDefaultApplication(folders.ConfigHome + "mimeapps.list", mime, id);
    return true;
  } catch (const std::exception& e) {
    detail::FileAssociationShowPlainMessage("Fout bij het koppelen van de extensie " + extension +
                             " aan Kasvolo! Mogelijk zijn administrator rechten vereist. Windows foutmelding:" +
                             e.what());
    return false;
  }
}

bool RegisterFileExtension(const std::string& extension, const std::string& programPath, const std::string& typeName,
                           const std::string& typeDescription) {
  return RegisterFileExtension(extension, programPath, typeName, typeDescription, DesktopFoldersFromEnvironment());
}

}  // namespace kv
