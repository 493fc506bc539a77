#include "engine/platform/KVDocumentOpen.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "engine/platform/KVMimeMagic.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KVShell.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace detail {
// How much of a document's start is looked at: what the desktop's magic rules reach, at least
// enough for a desktop entry's group line behind a few comment lines, never more than this.
constexpr std::size_t kDocumentHeadMin = 64 * 1024;
constexpr std::size_t kDocumentHeadMax = 1024 * 1024;
}  // namespace detail

TMimeDataCache& DocumentMimeData() {
  static TMimeDataCache cache;
  return cache;
}

std::string ResolveStoredPath(const std::string& text, const std::string& dataFolder) {
  std::string p = Trim(text);
  for (char& c : p)
    if (c == '\\') c = '/';
  if (p.empty()) return p;
  if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) {
    const std::size_t slash = p.find_last_of('/');
    return dataFolder + (slash == std::string::npos ? p.substr(2) : p.substr(slash + 1));
  }
  if (p.front() == '/') return p;
  if (p.rfind("~/", 0) == 0) {
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + p.substr(1);
  }
  return dataFolder + p;
}

std::string DocumentRefusal(const std::string& path) {
  struct stat st {};
  if (path.empty() || path.front() != '/') return "geen volledig pad";
  if (stat(path.c_str(), &st) != 0) return "bestand niet gevonden";
  if (!S_ISREG(st.st_mode)) return "geen bestand";
  if ((st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) return "uitvoerbaar bestand";
  static const std::array<const char*, 22> programs = {
      "desktop", "exe", "com", "bat", "cmd", "dll", "msi", "scr", "pif", "lnk", "sh",
      "bash", "csh", "zsh", "run", "bin", "appimage", "jar", "vbs", "ps1", "so", "elf"};
  const std::size_t dot = path.find_last_of('.');
  const std::size_t slash = path.find_last_of('/');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    const std::string ext = LowerCase(path.substr(dot + 1));
    for (const char* e : programs)
      if (ext == e) return "programmabestand";
  }
  // What the desktop's openers could take the file for, by its name and its first bytes.
  const std::shared_ptr<const TMimeData> mime = DocumentMimeData().Get();
  std::string head;
  try {
    head = ReadRegularFile(path, std::clamp<std::size_t>(mime->MagicExtent(), detail::kDocumentHeadMin, detail::kDocumentHeadMax));
  } catch (const std::exception&) {
    return "bestand kan niet gelezen worden";  // what cannot be looked at is not handed on
  }
  if (head.rfind("\x7F" "ELF", 0) == 0 || head.rfind("MZ", 0) == 0 || LooksLikeDesktopEntryOrScript(head))
    return "programmabestand";
  const std::string type = LaunchingTypeOf(*mime, path.substr(slash + 1), head);
  // What the desktop's data could not settle within its bounds is not handed on either.
  if (type == kMimeTooMuchWork) return "de MIME-gegevens van het bureaublad zijn te omvangrijk om het bestand te beoordelen";
  if (!type.empty()) return "programmabestand";
  return std::string();
}

bool ShellOpenAsDocument(const std::string& path, std::string* refusal,
                         const std::function<bool(const std::string&)>& open) {
  std::string why = DocumentRefusal(path);
  if (why.empty()) {
    // An absolute path, so that the handler never reads it as an option or an address.
    const bool ok = open ? open(path) : ShellHandOver(path);
    if (!ok) why = "er is op deze computer geen programma gevonden om het te openen";
  }
  if (refusal) *refusal = why;
  return why.empty();
}

std::string DocumentNotOpenedText(const std::string& path, const std::string& why) {
  return "Bestand \"" + path + "\" niet geopend: " + why;
}

bool OpenDocumentFile(const std::string& path) {
  std::string why;
  if (ShellOpenAsDocument(path, &why)) return true;
  ShowWarning(DocumentNotOpenedText(path, why));
  return false;
}

bool LocalFileOfURL(const std::string& address, std::string& path) {
  const std::string text = Trim(address);
  if (LowerCase(text.substr(0, 5)) != "file:") return false;
  std::string rest = text.substr(5);
  if (rest.rfind("//", 0) == 0) {
    const std::size_t slash = rest.find('/', 2);
    const std::string host = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
    if (host.empty() || LowerCase(host) == "localhost")
      rest = slash == std::string::npos ? std::string() : rest.substr(slash);
  }
  const auto hex = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isdigit(u)) return u - '0';
    return std::isxdigit(u) ? std::tolower(u) - 'a' + 10 : -1;
  };
  path.clear();
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '%' && i + 2 < rest.size() && hex(rest[i + 1]) >= 0 && hex(rest[i + 2]) >= 0) {
      path += static_cast<char>(hex(rest[i + 1]) * 16 + hex(rest[i + 2]));
      i += 2;
    } else {
      path += rest[i];
    }
  }
  return true;
}

}  // namespace kv
