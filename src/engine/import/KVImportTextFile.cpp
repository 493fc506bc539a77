#include "engine/import/KVImportTextFile.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {
constexpr const char* kImportTextFileModule = "KV_HBImpFunctions";
}

std::string ReadImportFileBytes(const std::string& fileName) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fileName, ec)) throw std::runtime_error("Bestand niet gevonden: " + fileName);
  const auto size = std::filesystem::file_size(fileName, ec);
  if (ec) throw std::runtime_error(ec.message());
  if (size > kMaxImportFileBytes) throw std::runtime_error("Het bestand is groter dan 64 MB");
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw std::runtime_error("Kan het bestand niet openen");
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) throw std::runtime_error("Leesfout");
  return bytes;
}

bool StripBomBytes(std::string& bytes) {
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") != 0) return false;
  bytes.erase(0, 3);
  return true;
}

namespace {

// Calls f(begin, end) for each line; stops when f returns false.
template <class F>
void ForEachLine(const std::string& bytes, F f) {
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  while (i < n) {
    std::size_t j = i;
    while (j < n && bytes[j] != '\r' && bytes[j] != '\n') ++j;
    if (!f(i, j)) return;
    if (j < n && bytes[j] == '\r' && j + 1 < n && bytes[j + 1] == '\n') ++j;
    i = j + 1;
  }
}

}  // namespace

int CountImportLines(const std::string& bytes, int cap) {
  int count = 0;
  ForEachLine(bytes, [&](std::size_t, std::size_t) { return ++count < cap; });
  return count;
}

std::vector<std::string> SplitImportLines(const std::string& bytes) {
  std::vector<std::string> lines;
  ForEachLine(bytes, [&](std::size_t a, std::size_t b) {
    lines.push_back(Cp1252ToUtf8(std::string_view(bytes).substr(a, b - a)));
    return true;
  });
  return lines;
}

std::string BakFileName(const std::string& fileName) {
  std::filesystem::path p(fileName);
  p.replace_extension(".BAK");
  return p.string();
}

namespace {

// Puts the cleaned bytes under the statement's name, keeping the original as ".BAK". Nothing
// touches the statement until the cleaned copy stands complete beside it.
bool WriteCleaned(const std::string& fileName, const std::string& original, const std::string& cleaned,
                  const std::string& routine, bool warnRename) {
  const std::string bak = BakFileName(fileName);
  if (bak == fileName) return true;  // a statement named ".BAK" is read from memory as it is
  try {
    TSafeFileWriter out(fileName);
    out.Write(cleaned.data(), cleaned.size());
    try {
      std::error_code ec;
      std::filesystem::remove(bak, ec);
      WriteFileSafely(bak, original);
    } catch (const std::exception&) {
      if (warnRename) {
        ShowWarning("Fout tijdens het hernoemen van " + fileName + " naar " + bak);
        out.Abandon();
        return false;
      }
      throw;
    }
    out.Commit();
    return true;
  } catch (const std::exception& e) {
    ReportError(ekRead, kImportTextFileModule, routine, e.what(), fileName, routine == "ConvertChr13EOLfile" ? "Convert" : "");
    return false;
  }
}

}  // namespace

bool ConvertChr13EOLfile(const std::string& fileName, std::string& bytes) {
  if (bytes.find('\n') != std::string::npos) return true;
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 20);
  for (char c : bytes) {
    out += c;
    if (c == '\r') out += '\n';
  }
  const std::string original = std::move(bytes);
  bytes = std::move(out);
  if (bytes == original) return true;  // no CR at all: nothing to repair
  return WriteCleaned(fileName, original, bytes, "ConvertChr13EOLfile", false);
}

bool RemoveChr10fromfile(const std::string& fileName, std::string& bytes) {
  std::string out = bytes;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (out[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) out[i] = '|';
  const std::string original = std::move(bytes);
  bytes = std::move(out);
  return WriteCleaned(fileName, original, bytes, "RemoveChr10fromfile", true);
}

bool RemoveChr1310fromfile(const std::string& fileName, std::string& bytes) {
  std::string out = bytes;
  bool quoted = false;
  for (char& c : out) {
    if (c == '"') quoted = !quoted;
    else if (quoted && c == '\r') c = ' ';
    else if (quoted && c == '\n') c = '|';
  }
  const std::string original = std::move(bytes);
  bytes = std::move(out);
  return WriteCleaned(fileName, original, bytes, "RemoveChr1310fromfile", false);
}

bool ConvertUTF16(const std::string& fileName, std::string& bytes) {
  std::string out;
  if (bytes.size() > 2) {
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 2; i < bytes.size(); i += 2) out += bytes[i];
  }
  const std::string original = std::move(bytes);
  bytes = std::move(out);
  return WriteCleaned(fileName, original, bytes, "ConvertUTF16", true);
}

}  // namespace kv
