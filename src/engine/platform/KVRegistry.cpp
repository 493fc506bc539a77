/*
 * Keeps named string values of a single key in an INI file and leaves the file's other sections in
 * place as raw lines. Opening reads the whole file into memory, splitting it into lines before the
 * first section, the key's values and lines of other sections; reads and writes then work on that
 * memory. Changes reach the disk in CloseKey, which rebuilds the text from those three lists when
 * something was changed. Opening again before closing starts from the file and so drops unsaved
 * changes. Names are matched without regard to case.
 */
#include "engine/platform/KVRegistry.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {
namespace detail {
namespace {

bool RegistrySameName(const std::string& a, const std::string& b) { return a.size() == b.size() && LowerCase(a) == LowerCase(b); }

// Strips spaces and tabs but no line ends; Load has already removed the carriage return before it
// trims.
std::string RegistryTrim(const std::string& s) {
  const std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return std::string();
  const std::size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// A value is written as it is unless the INI form would change it: then it goes between
// double quotes with backslash escapes.
bool NeedsQuotes(const std::string& v) {
  // An empty value stays bare: "name=" reads back as empty.
  if (v.empty()) return false;
  // Load trims bare values, so outer blanks would be lost, and a leading quote could be taken for
  // the quoted form. Quotes or backslashes further in need nothing: C:\new is written bare and
  // Unquote returns it untouched.
  if (v.front() == ' ' || v.front() == '\t' || v.back() == ' ' || v.back() == '\t' || v.front() == '"') return true;
  for (unsigned char c : v)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

std::string Quote(const std::string& v) {
  std::string out = "\"";
  for (char c : v) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // The cast matters where char is signed: bytes from 0x80 up, such as UTF-8 text, would be
        // negative and be escaped as control characters. Byte 0x1B becomes \x1b.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          static const char* hex = "0123456789abcdef";
          out += "\\x";
          out += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
          out += hex[static_cast<unsigned char>(c) & 0xF];
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reverses Quote. Text without a quote at both ends is returned as it is, backslashes included,
// which is what lets bare values stay unescaped.
std::string Unquote(const std::string& v) {
  if (v.size() < 2 || v.front() != '"' || v.back() != '"') return v;
  std::string out;
  for (std::size_t i = 1; i + 1 < v.size(); ++i) {
    // A backslash right before the closing quote has nothing to escape and is kept as a plain
    // character; otherwise the closing quote would be read as part of the value.
    if (v[i] != '\\' || i + 2 >= v.size()) {
      out += v[i];
      continue;
    }
    const char e = v[++i];
    switch (e) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x':
        // Both digits must be hexadecimal, so the closing quote cannot pass as one. With "\x41"
        // the result is 4 * 16 + 1 = 65, the letter A; without two digits just the x is kept.
        if (i + 2 < v.size() && HexDigit(v[i + 1]) >= 0 && HexDigit(v[i + 2]) >= 0) {
          out += static_cast<char>(HexDigit(v[i + 1]) * 16 + HexDigit(v[i + 2]));
          i += 2;
        } else {
          out += 'x';
        }
        break;
      default: out += e;
    }
  }
  return out;
}

// The length check keeps a lone "[" from counting, and makes the substr in Load valid: "[]" gives
// an empty name.
bool IsSectionLine(const std::string& t) { return t.size() >= 2 && t.front() == '[' && t.back() == ']'; }

}  // namespace
}  // namespace detail

TKVRegistry::TKVRegistry(std::string fileName) : fileName_(std::move(fileName)) {}

std::string TKVRegistry::DefaultFileName() {
  std::string base;
  // A relative path in the variable is ignored, as it would depend on the working directory.
  if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c == '/') {
    base = c;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : ".") + "/.config";
  }
  if (base.back() != '/') base += '/';
  return base + "Kasvolo/registry.ini";
}

bool TKVRegistry::Load(bool& keyFound) {
  values_.clear();
  leadingLines_.clear();
  otherLines_.clear();
  keyFound = false;
  std::error_code ec;
  // A missing file counts as an empty registry, not as an error: keyFound stays false and OpenKey
  // may create the key.
  if (!std::filesystem::exists(fileName_, ec)) return true;
  std::ifstream in(fileName_, std::ios::binary);
  if (!in) throw std::system_error(errno, std::generic_category(), fileName_);
  bool inKey = false;
  bool beforeSections = true;
  bool firstLine = true;
  std::string line;
  while (std::getline(in, line)) {
    // A byte-order mark is no part of the first line: left in, it would hide the section
    // header behind it and the key would be found twice at the next read.
    if (firstLine && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    firstLine = false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string t = detail::RegistryTrim(line);
    if (detail::IsSectionLine(t)) {
      beforeSections = false;
      // Comes out true again if the key's section occurs twice; the values are then merged and
      // Serialise writes them under one header. Another section's header falls through to
      // otherLines_, so it is kept with its lines.
      inKey = detail::RegistrySameName(t.substr(1, t.size() - 2), kRegistryKey);
      if (inKey) {
        keyFound = true;
        continue;
      }
    }
    if (beforeSections) {
      // Lines before any section belong to none; they stay in front, where written after the
      // key's header they would become values of the key.
      leadingLines_.push_back(line);
      continue;
    }
    if (!inKey) {
      otherLines_.push_back(line);
      continue;
    }
    // This also skips the blank line Serialise puts after the values, so blank lines do not pile
    // up with repeated saves.
    if (t.empty() || t.front() == ';' || t.front() == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string name = detail::RegistryTrim(line.substr(0, eq));
    if (name.empty()) continue;
    const std::string value = detail::Unquote(detail::RegistryTrim(line.substr(eq + 1)));
    if (TValue* v = Find(name)) {
      v->value = value;  // a name written twice: the last line counts
    } else {
      values_.push_back({name, value});
    }
  }
  // The loop ends at a read error as it does at the end of the file. Without this check a partly
  // read file would pass as complete, and the next CloseKey would write it back shortened.
  if (in.bad()) throw std::system_error(errno, std::generic_category(), fileName_);
  return true;
}

// Unlike OpenKey, lets a read error through as an exception; false means the key was not found.
bool TKVRegistry::OpenKeyReadOnly() {
  bool found = false;
  Load(found);
  open_ = found;
  writable_ = false;
  dirty_ = false;
  return found;
}

bool TKVRegistry::OpenKey(bool canCreate) {
  bool found = false;
  try {
    Load(found);
  } catch (const std::system_error&) {
    open_ = writable_ = false;
    return false;
  }
  if (!found && !canCreate) {
    open_ = writable_ = false;
    return false;
  }
  open_ = writable_ = true;
  dirty_ = !found;  // a new key is written even when it gets no values
  return true;
}

void TKVRegistry::CloseKey() {
  const bool write = open_ && writable_ && dirty_;
  // The flags are cleared before writing, so the key counts as closed even when the write throws,
  // and a second call does nothing.
  open_ = writable_ = dirty_ = false;
  if (!write) return;
  const std::filesystem::path folder = std::filesystem::path(fileName_).parent_path();
  // A bare file name has no parent folder, so there is nothing to create.
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw std::system_error(ec, folder.string());
  }
  WriteFileSafely(fileName_, Serialise());
}

// The key's section moves ahead of the other sections wherever it stood before, while those keep
// their own order.
std::string TKVRegistry::Serialise() const {
  std::ostringstream out;
  for (const std::string& l : leadingLines_) out << l << '\n';
  out << '[' << kRegistryKey << "]\n";
  for (const TValue& v : values_)
    out << v.name << '=' << (detail::NeedsQuotes(v.value) ? detail::Quote(v.value) : v.value) << '\n';
  if (!otherLines_.empty()) {
    out << '\n';
    for (const std::string& l : otherLines_) out << l << '\n';
  }
  return out.str();
}

const TKVRegistry::TValue* TKVRegistry::Find(const std::string& name) const {
  for (const TValue& v : values_)
    if (detail::RegistrySameName(v.name, name)) return &v;
  return nullptr;
}

TKVRegistry::TValue* TKVRegistry::Find(const std::string& name) {
  for (TValue& v : values_)
    if (detail::RegistrySameName(v.name, name)) return &v;
  return nullptr;
}

bool TKVRegistry::ValueExists(const std::string& name) const { return open_ && Find(name) != nullptr; }

std::vector<std::string> TKVRegistry::ValueNames() const {
  std::vector<std::string> names;
  if (open_)
    for (const TValue& v : values_) names.push_back(v.name);
  return names;
}

// Gives an empty string for a closed key, a missing value and an empty value alike; ValueExists
// tells a missing value from an empty one.
std::string TKVRegistry::ReadString(const std::string& name) const {
  const TValue* v = open_ ? Find(name) : nullptr;
  return v ? v->value : std::string();
}

int32_t TKVRegistry::ReadInteger(const std::string& name) const {
  const TValue* v = open_ ? Find(name) : nullptr;
  if (!v) throw TRegistryError("Waarde '" + name + "' niet gevonden");
  const std::string t = detail::RegistryTrim(v->value);
  int32_t result = 0;
  const char* first = t.data();
  const char* last = t.data() + t.size();
  // std::from_chars does not accept a leading plus sign, so it is stepped over here.
  if (!t.empty() && *first == '+') ++first;
  // The whole text must be a number within 32 bits: "12x" stops before the end and "2147483648" is
  // out of range, and both throw.
  const auto [ptr, ec] = std::from_chars(first, last, result);
  if (t.empty() || ec != std::errc() || ptr != last)
    throw TRegistryError("Ongeldig gegevenstype voor '" + name + "'");
  return result;
}

void TKVRegistry::CheckWritable() const {
  if (!open_ || !writable_) throw TRegistryError("Registersleutel " + std::string(kRegistryKey) + " is niet geopend");
}

void TKVRegistry::WriteString(const std::string& name, const std::string& value) {
  CheckWritable();
  const std::string n = detail::RegistryTrim(name);
  // Refuses names that would not survive a reload: outer blanks are trimmed, the first "=" ends
  // the name, a line break splits the line, and a leading bracket, semicolon or hash can turn it
  // into a header or comment. The empty check comes first because front() needs a character.
  if (n.empty() || n != name || name.find_first_of("=\r\n") != std::string::npos || name.front() == '[' ||
      name.front() == ';' || name.front() == '#')
    throw TRegistryError("Ongeldige naam voor een registerwaarde: '" + name + "'");
  if (TValue* v = Find(name)) {
    v->name = name;  // one spelling: the one written last
    v->value = value;
  } else {
    values_.push_back({name, value});
  }
  dirty_ = true;
}

void TKVRegistry::WriteInteger(const std::string& name, int32_t value) { WriteString(name, std::to_string(value)); }

// Returning after the first match is enough, since Load and WriteString both look a name up before
// adding it and so keep one entry per name. If nothing matches, dirty_ is left alone and no write
// is caused.
bool TKVRegistry::DeleteValue(const std::string& name) {
  CheckWritable();
  for (auto it = values_.begin(); it != values_.end(); ++it) {
    if (detail::RegistrySameName(it->name, name)) {
      values_.erase(it);
      dirty_ = true;
      return true;
    }
  }
  return false;
}

}  // namespace kv
