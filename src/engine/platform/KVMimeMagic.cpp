#include "engine/platform/KVMimeMagic.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <exception>
#include <sstream>

#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {
namespace detail {
namespace {

// A file of the MIME data, at most `most` bytes of it, or nothing when it is missing or no plain
// file.
std::string MimeFileBytes(const std::string& name, std::size_t most) {
  try {
    return ReadRegularFile(name, most);
  } catch (const std::exception&) {
    return std::string();
  }
}

// Reads a decimal number at `p`; false when there is none (or it overflows 32 bits).
bool MimeNumber(const std::string& b, std::size_t& p, uint32_t& value) {
  const std::size_t from = p;
  uint64_t v = 0;
  while (p < b.size() && b[p] >= '0' && b[p] <= '9') {
    v = v * 10 + static_cast<uint64_t>(b[p++] - '0');
    if (v > 0xFFFFFFFFu) return false;
  }
  value = static_cast<uint32_t>(v);
  return p > from;
}

// Groups of `word` bytes turned around: the file holds multi-byte values big-endian, this
// machine reads them little-endian.
void MimeSwapWords(std::string& bytes, uint32_t word) {
  if (word < 2 || bytes.size() % word != 0) return;
  for (std::size_t i = 0; i < bytes.size(); i += word) std::reverse(bytes.begin() + i, bytes.begin() + i + word);
}

// The flat rules of one section as a tree: each rule takes the rules one deeper that follow it.
// The rules are moved out of `flat`.
std::vector<TMimeMagicRule> MimeRuleLevel(std::vector<TMimeMagicRule>& flat, std::size_t& i, int indent) {
  std::vector<TMimeMagicRule> out;
  while (i < flat.size() && flat[i].Indent == indent) {
    TMimeMagicRule r = std::move(flat[i++]);
    r.Children = MimeRuleLevel(flat, i, indent + 1);
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<TMimeMagicRule> MimeRuleTree(std::vector<TMimeMagicRule>& flat) {
  std::vector<TMimeMagicRule> top;
  std::size_t i = 0;
  while (i < flat.size()) {
    if (flat[i].Indent != 0) {  // a rule without its parent: the damaged part is left out
      ++i;
      continue;
    }
    for (TMimeMagicRule& r : MimeRuleLevel(flat, i, 0)) top.push_back(std::move(r));
  }
  return top;
}

// Whether the rule (and one of its deeper rules, when it has any) holds for `head`. Each offset
// tried and each byte compared is a step taken from `work`; when it is used up the answer is
// false and `work` stays 0.
bool MimeRuleMatches(const TMimeMagicRule& r, const std::string& head, uint64_t& work) {
  const std::size_t n = r.Value.size();
  if (n == 0 || work == 0) return false;
  bool found = false;
  const uint64_t end = std::min<uint64_t>(static_cast<uint64_t>(r.Start) + r.Range, head.size() >= n ? head.size() - n + 1 : 0);
  for (uint64_t o = r.Start; o < end && !found; ++o) {
    found = true;
    for (std::size_t k = 0; k < n && found; ++k) {
      if (work == 0) return false;
      --work;
      const auto have = static_cast<unsigned char>(head[o + k]);
      const auto want = static_cast<unsigned char>(r.Value[k]);
      const auto mask = r.Mask.empty() ? 0xFFu : static_cast<unsigned char>(r.Mask[k]);
      found = (have & mask) == (want & mask);
    }
  }
  if (!found) return false;
  if (r.Children.empty()) return true;
  for (const TMimeMagicRule& c : r.Children)
    if (MimeRuleMatches(c, head, work)) return true;
  return false;
}

std::size_t MimeRuleExtent(const TMimeMagicRule& r) {
  std::size_t e = static_cast<std::size_t>(r.Start) + (r.Range > 0 ? r.Range - 1 : 0) + r.Value.size();
  for (const TMimeMagicRule& c : r.Children) e = std::max(e, MimeRuleExtent(c));
  return e;
}

// The bytes from `from` on as UTF-16 code units of the given order, turned into UTF-8.
std::string MimeUtf16ToUtf8(const std::string& b, std::size_t from, bool bigEndian) {
  std::u16string units;
  for (std::size_t i = from; i + 1 < b.size(); i += 2) {
    const auto first = static_cast<unsigned char>(b[i]), second = static_cast<unsigned char>(b[i + 1]);
    units += static_cast<char16_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
  }
  return Utf16ToUtf8(units);
}

// Whether most bytes at even (`odd` false) or odd places of the head are zero while the others
// are not: ASCII text written in UTF-16 without a byte order mark.
bool MimeZeroesAt(const std::string& b, bool odd) {
  const std::size_t n = std::min<std::size_t>(b.size() & ~std::size_t{1}, 64);
  if (n < 4) return false;
  std::size_t zeroes = 0, others = 0;
  for (std::size_t i = 0; i < n; i += 2) {
    zeroes += b[i + (odd ? 1 : 0)] == '\0' ? 1 : 0;
    others += b[i + (odd ? 0 : 1)] != '\0' ? 1 : 0;
  }
  const std::size_t pairs = n / 2;
  return zeroes * 4 >= pairs * 3 && others * 4 >= pairs * 3;
}

}  // namespace
}  // namespace detail

std::vector<std::string> DesktopMimeFolders() {
  std::vector<std::string> folders;
  const auto add = [&folders](std::string dir) {
    if (dir.empty() || dir.front() != '/') return;  // a relative folder is no folder of the desktop's
    if (dir.back() != '/') dir += '/';
    dir += "mime/";
    if (std::find(folders.begin(), folders.end(), dir) == folders.end()) folders.push_back(dir);
  };
  const char* home = std::getenv("XDG_DATA_HOME");
  if (home && *home) {
    add(home);
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    add(std::string(h) + "/.local/share");
  }
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
  std::stringstream parts(list);
  for (std::string dir; std::getline(parts, dir, ':');) add(dir);
  return folders;
}

TMimeData TMimeData::Desktop() { return FromFolders(DesktopMimeFolders()); }

TMimeData TMimeData::FromFolders(const std::vector<std::string>& folders) {
  TMimeData data;
  // A file is read no further than one byte past what the bound leaves: a larger one is not
  // taken into memory to be dropped.
  const auto bytes = [&data](const std::string& name) {
    return detail::MimeFileBytes(name, kMimeDataMostBytes - std::min(data.bytes_, kMimeDataMostBytes) + 1);
  };
  for (const std::string& f : folders) {
    if (data.tooLarge_) break;
    data.AddMagic(bytes(f + "magic"));
    data.AddGlobs(bytes(f + "globs2"));
    data.AddSubclasses(bytes(f + "subclasses"));
    data.AddAliases(bytes(f + "aliases"));
  }
  return data;
}

bool TMimeData::TakeBytes(std::size_t n) {
  if (tooLarge_) return false;
  bytes_ += n;
  if (bytes_ > kMimeDataMostBytes) DropAll();
  return !tooLarge_;
}

bool TMimeData::TakeEntry() {
  if (tooLarge_) return false;
  if (++entries_ > kMimeDataMostEntries) DropAll();
  return !tooLarge_;
}

void TMimeData::DropAll() {
  tooLarge_ = true;
  // Given back, not only emptied.
  std::vector<TMimeMagicSection>().swap(sections_);
  std::vector<TGlob>().swap(globs_);
  parents_.clear();
  aliases_.clear();
  canonicalParents_.clear();
  launching_.clear();
  extent_ = 0;
}

bool TMimeData::AddMagic(const std::string& b) {
  static const std::string header("MIME-Magic\0\n", 12);
  if (!TakeBytes(b.size())) return false;
  if (b.compare(0, header.size(), header) != 0) return false;
  std::size_t p = header.size();
  TMimeMagicSection section;
  std::vector<TMimeMagicRule> flat;
  bool inSection = false;
  const auto finish = [&]() {
    if (inSection && !tooLarge_) {
      section.Rules = detail::MimeRuleTree(flat);
      for (const TMimeMagicRule& r : section.Rules) extent_ = std::max(extent_, detail::MimeRuleExtent(r));
      sections_.push_back(std::move(section));
    }
    section = TMimeMagicSection();
    flat.clear();
    inSection = false;
  };
  // A file that breaks off keeps the sections read before it.
  const auto brokenOff = [&]() {
    finish();
    return false;
  };
  const auto skipLine = [&b, &p]() {
    const std::size_t nl = b.find('\n', p);
    p = nl == std::string::npos ? b.size() : nl + 1;
  };
  while (p < b.size()) {
    if (b[p] == '[') {
      finish();
      if (!TakeEntry()) return false;
      const std::size_t close = b.find("]\n", p);
      if (close == std::string::npos) return false;
      const std::string head = b.substr(p + 1, close - p - 1);
      const std::size_t colon = head.find(':');
      if (colon == std::string::npos) return false;
      section.Priority = std::atoi(head.substr(0, colon).c_str());
      section.Type = head.substr(colon + 1);
      inSection = true;
      p = close + 2;
      continue;
    }
    TMimeMagicRule r;
    uint32_t indent = 0;
    if (b[p] != '>') {
      if (!detail::MimeNumber(b, p, indent)) {  // "__NOMAGIC__" and what a later version adds
        skipLine();
        continue;
      }
    }
    // A rule nested deeper than the desktop's data ever nests is read past and left out.
    r.Indent = static_cast<int>(std::min<uint32_t>(indent, kMimeMagicMaxDepth + 1));
    if (p >= b.size() || b[p] != '>') return brokenOff();
    ++p;
    if (!detail::MimeNumber(b, p, r.Start) || p >= b.size() || b[p] != '=') return brokenOff();
    ++p;
    if (p + 2 > b.size()) return brokenOff();
    const std::size_t len = static_cast<unsigned char>(b[p]) << 8 | static_cast<unsigned char>(b[p + 1]);
    p += 2;
    if (p + len > b.size()) return brokenOff();
    r.Value = b.substr(p, len);
    p += len;
    uint32_t word = 1;
    bool known = true;
    while (p < b.size() && b[p] != '\n' && known) {
      if (b[p] == '&') {
        if (p + 1 + len > b.size()) return brokenOff();
        r.Mask = b.substr(p + 1, len);
        p += 1 + len;
      } else if (b[p] == '~') {
        ++p;
        known = detail::MimeNumber(b, p, word);
      } else if (b[p] == '+') {
        ++p;
        known = detail::MimeNumber(b, p, r.Range);
      } else {
        known = false;
      }
    }
    if (!known) {  // a field this reading does not know: the whole line is left out
      skipLine();
      continue;
    }
    ++p;  // the line's end
    detail::MimeSwapWords(r.Value, word);
    detail::MimeSwapWords(r.Mask, word);
    if (inSection && r.Indent <= kMimeMagicMaxDepth) {
      if (!TakeEntry()) return false;
      flat.push_back(std::move(r));
    }
  }
  finish();
  return true;
}

void TMimeData::AddGlobs(const std::string& text) {
  if (!TakeBytes(text.size())) return;
  std::stringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t a = line.find(':');
    const std::size_t b = a == std::string::npos ? a : line.find(':', a + 1);
    if (b == std::string::npos) continue;
    TGlob g;
    g.Type = line.substr(a + 1, b - a - 1);
    std::string rest = line.substr(b + 1);
    const std::size_t flags = rest.find(':');
    if (flags != std::string::npos) {
      g.CaseSensitive = rest.find("cs", flags) != std::string::npos;
      rest.resize(flags);
    }
    g.Pattern = rest;
    if (g.Type.empty() || g.Pattern.empty()) continue;
    if (!TakeEntry()) return;
    globs_.push_back(std::move(g));
  }
}

void TMimeData::AddSubclasses(const std::string& text) {
  if (!TakeBytes(text.size())) return;
  std::stringstream lines(text);
  for (std::string type, parent; lines >> type >> parent;) {
    if (!TakeEntry()) return;
    parents_[type].push_back(parent);
  }
  IndexKinds();
}

void TMimeData::AddAliases(const std::string& text) {
  if (!TakeBytes(text.size())) return;
  std::stringstream lines(text);
  for (std::string alias, type; lines >> alias >> type;) {
    if (!TakeEntry()) return;
    aliases_.emplace(alias, type);
  }
  IndexKinds();
}

void TMimeData::IndexKinds() {
  if (tooLarge_) return;
  canonicalParents_.clear();
  std::map<std::string, std::vector<std::string>> children;
  for (const auto& [name, parents] : parents_) {
    const std::string type = Canonical(name);
    for (const std::string& p : parents) {
      const std::string parent = Canonical(p);
      canonicalParents_[type].push_back(parent);
      children[parent].push_back(type);
    }
  }
  // The launching types and every kind of them, each once, however the subclasses loop.
  launching_.clear();
  std::vector<std::string> todo;
  for (const std::string& t : LaunchingMimeTypes())
    if (launching_.insert(Canonical(t)).second) todo.push_back(Canonical(t));
  while (!todo.empty()) {
    const std::string t = std::move(todo.back());
    todo.pop_back();
    const auto it = children.find(t);
    if (it == children.end()) continue;
    for (const std::string& c : it->second)
      if (launching_.insert(c).second) todo.push_back(c);
  }
}

std::set<std::string> TMimeData::MagicTypes(const std::string& head, uint64_t* work) const {
  uint64_t unbounded = UINT64_MAX;
  uint64_t& left = work ? *work : unbounded;
  std::set<std::string> types;
  for (const TMimeMagicSection& s : sections_) {
    if (left == 0) break;
    if (types.count(s.Type)) continue;  // a type already given needs no second look
    for (const TMimeMagicRule& r : s.Rules)
      if (detail::MimeRuleMatches(r, head, left)) {
        types.insert(s.Type);
        break;
      }
  }
  return types;
}

std::set<std::string> TMimeData::GlobTypes(const std::string& fileName) const {
  std::set<std::string> types;
  for (const TGlob& g : globs_)
    if (fnmatch(g.Pattern.c_str(), fileName.c_str(), g.CaseSensitive ? 0 : FNM_CASEFOLD) == 0) types.insert(g.Type);
  return types;
}

std::string TMimeData::Canonical(const std::string& type) const {
  const auto it = aliases_.find(type);
  return it == aliases_.end() ? type : it->second;
}

bool TMimeData::IsA(const std::string& type, const std::string& base) const {
  const std::string want = Canonical(base);
  std::set<std::string> seen{Canonical(type)};
  std::deque<std::string> todo{Canonical(type)};
  while (!todo.empty()) {
    const std::string t = std::move(todo.front());
    todo.pop_front();
    if (t == want) return true;
    // Parents are listed under the type's own name or under one of its aliases: the index holds
    // them under the canonical name.
    const auto it = canonicalParents_.find(t);
    if (it == canonicalParents_.end()) continue;
    for (const std::string& p : it->second)
      if (seen.insert(p).second) todo.push_back(p);
  }
  return false;
}

bool TMimeData::IsLaunching(const std::string& type) const {
  if (launching_.empty()) {  // no subclasses or aliases were added: the launching types alone
    const auto& list = LaunchingMimeTypes();
    return std::find(list.begin(), list.end(), Canonical(type)) != list.end();
  }
  return launching_.count(Canonical(type)) != 0;
}

std::size_t TMimeData::MagicExtent() const { return extent_; }

std::shared_ptr<const TMimeData> TMimeDataCache::Get(const std::vector<std::string>& wanted) {
  const std::vector<std::string> folders = wanted.empty() ? DesktopMimeFolders() : wanted;
  std::vector<TStamp> stamps = StampsOf(folders);
  std::lock_guard<std::mutex> hold(lock_);
  if (!data_ || folders != folders_ || stamps != stamps_) {
    data_ = std::make_shared<const TMimeData>(TMimeData::FromFolders(folders));
    folders_ = folders;
    stamps_ = std::move(stamps);
    ++reads_;
  }
  return data_;
}

int TMimeDataCache::Reads() const {
  std::lock_guard<std::mutex> hold(lock_);
  return reads_;
}

std::vector<TMimeDataCache::TStamp> TMimeDataCache::StampsOf(const std::vector<std::string>& folders) {
  std::vector<TStamp> stamps;
  for (const std::string& f : folders)
    for (const char* file : {"magic", "globs2", "subclasses", "aliases"}) {
      TStamp s;
      struct stat st {};
      if (stat((f + file).c_str(), &st) == 0) {
        s.exists = true;
        s.dev = st.st_dev;
        s.ino = st.st_ino;
        s.size = st.st_size;
        s.sec = st.st_mtim.tv_sec;
        s.nsec = st.st_mtim.tv_nsec;
      }
      stamps.push_back(s);
    }
  return stamps;
}

const std::vector<std::string>& LaunchingMimeTypes() {
  static const std::vector<std::string> types = {
      "application/x-desktop",
      "application/x-executable",
      "application/x-pie-executable",
      "application/x-sharedlib",
      "application/x-shellscript",
      "application/x-ms-dos-executable",
      "application/x-msdownload",
      "application/vnd.microsoft.portable-executable",
      "application/x-msi",
      "application/x-bat",
      "application/x-ms-shortcut",
      "application/x-mswinurl",
      "application/vnd.appimage",
      "application/x-iso9660-appimage",
      "application/x-java-archive",
      "application/x-java-jnlp-file",
  };
  return types;
}

std::string HeadAsText(const std::string& head) {
  if (head.rfind("\xEF\xBB\xBF", 0) == 0) return head.substr(3);
  if (head.rfind("\xFF\xFE", 0) == 0) return detail::MimeUtf16ToUtf8(head, 2, false);
  if (head.rfind("\xFE\xFF", 0) == 0) return detail::MimeUtf16ToUtf8(head, 2, true);
  if (detail::MimeZeroesAt(head, true)) return detail::MimeUtf16ToUtf8(head, 0, false);
  if (detail::MimeZeroesAt(head, false)) return detail::MimeUtf16ToUtf8(head, 0, true);
  return head;
}

std::string LaunchingTypeOf(const TMimeData& data, const std::string& fileName, const std::string& head) {
  if (data.TooLarge()) return kMimeTooMuchWork;
  const auto firstLaunching = [&data](const std::set<std::string>& types) {
    for (const std::string& t : types)
      if (data.IsLaunching(t)) return t;
    return std::string();
  };
  if (std::string t = firstLaunching(data.GlobTypes(fileName)); !t.empty()) return t;
  uint64_t work = kMimeMagicWorkPerFile;
  if (std::string t = firstLaunching(data.MagicTypes(head, &work)); !t.empty()) return t;
  const std::string text = HeadAsText(head);
  if (text != head && work > 0)
    if (std::string t = firstLaunching(data.MagicTypes(text, &work)); !t.empty()) return t;
  return work == 0 ? std::string(kMimeTooMuchWork) : std::string();
}

bool LooksLikeDesktopEntryOrScript(const std::string& head) {
  const std::string text = HeadAsText(head);
  if (text.rfind("#!", 0) == 0 || text.rfind("# Config File", 0) == 0 || text.rfind("# KDE Config File", 0) == 0)
    return true;
  std::stringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::string t = Trim(line);
    if (t == "[Desktop Entry]" || t == "[KDE Desktop Entry]" || (t.rfind("[Desktop Action ", 0) == 0 && t.back() == ']'))
      return true;
  }
  return false;
}

}  // namespace kv
