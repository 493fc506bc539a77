// The chart settings file (".gof"): 8240 bytes of header, settings, fit block, background and
// user titles; the older layout of files under 3000 bytes is read and converted.
#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "engine/components/chart/GrafItComp.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/platform/ODialog.h"

namespace kv {
namespace {

constexpr std::size_t kGrafItFileHeaderSize = 15;
constexpr std::size_t kFitAt = kGrafItFileHeaderSize + TGraphSettings::kSize;  // 5975
constexpr std::size_t kBackgroundAt = kFitAt + TGraphFitSettings::kSize;  // 7675
constexpr std::size_t kTitlesAt = kBackgroundAt + TGraphBackground::kSize;  // 7935
constexpr std::size_t kFileSize = kTitlesAt + TGraphTitles::kSize;  // 8240
constexpr std::size_t kOldLimit = 3000;  // smaller files are of the old layout
// The most any layout reads; a longer file is read no further.
constexpr std::size_t kReadLimit = kFileSize;

std::string GrafItFileUpper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool GrafItFileExists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(name, ec);
}

// The file's bytes, at most kReadLimit of them (a longer file counts as that long: nothing
// after its last block is read); false when it cannot be read.
bool ReadHead(const std::string& name, std::vector<uint8_t>& bytes) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(name, ec);
  if (ec) return false;
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(size, kReadLimit)));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<std::size_t>(in.gcount()) == bytes.size();
}

// Where a block stands in a file of `size` bytes: present (true), or absent because the file
// ended before it (false, `ok` kept). A file that ends inside the block is damaged (`ok` false).
bool BlockPresent(std::size_t size, std::size_t at, std::size_t width, bool& ok) {
  if (size <= at) return false;
  if (size < at + width) ok = false;
  return ok;
}

// Reads a block that lies at `at` when the file reaches that far: false when it does not (the
// caller fills the defaults); a block cut short or failing its check clears ok, and then the
// record stays untouched.
template <class Record>
bool ReadBlockWhenPresent(const std::vector<uint8_t>& b, std::size_t at, bool (*valid)(const uint8_t*), Record& rec,
                          bool& ok) {
  if (!BlockPresent(b.size(), at, Record::kSize, ok)) return false;
  ok = ok && valid(b.data() + at);
  if (ok) ReadRecord(b.data() + at, rec);
  return true;
}

}  // namespace

std::string TGrafIt::ResolveSettingsFileName(const std::string& fileName) const {
  if (DarkMode) {
    if (GrafItFileUpper(fileName).find("_SKIN") == std::string::npos) {
      const std::string twin = RemoveExtension(fileName) + "_skin.gof";
      if (GrafItFileExists(twin)) return twin;
    }
    return fileName;
  }
  std::string plain = fileName;
  for (std::size_t at = GrafItFileUpper(plain).find("_SKIN"); at != std::string::npos; at = GrafItFileUpper(plain).find("_SKIN"))
    plain.erase(at, 5);
  if (plain != fileName && GrafItFileExists(plain)) return plain;
  return fileName;
}

std::vector<uint8_t> TGrafIt::SettingsFileBytes(const TGraphSettings& settings, const TGraphFitSettings& fit,
                                                const TGraphBackground& background, const TGraphTitles& titles) const {
  std::vector<uint8_t> bytes(kFileSize, 0);
  uint8_t* p = bytes.data();
  PutShortString(p, kGofHeaderLength, GOFHeader);
  WriteRecord(settings, p + kGrafItFileHeaderSize);
  WriteRecord(fit, p + kFitAt);
  WriteRecord(background, p + kBackgroundAt);
  WriteRecord(titles, p + kTitlesAt);
  return bytes;
}

bool TGrafIt::SaveSettingsFile(const std::string& fileName, const TGraphSettings& settings,
                               const TGraphFitSettings& fit, const TGraphBackground& background,
                               const TGraphTitles& titles) {
  const std::string name = ResolveSettingsFileName(fileName);
  try {
    const std::vector<uint8_t> bytes = SettingsFileBytes(settings, fit, background, titles);
    WriteFileSafely(name, std::string(bytes.begin(), bytes.end()));
  } catch (const std::exception&) {
    ShowError("Fout tijdens het schrijven naar de Grafiek-Instellingen file \"" + name + "\"!");
    return false;
  }
  SettingsFileName = name;
  ShowInformation("Grafiek instellingen opgeslagen als \"" + name + "\".");
  return true;
}

bool TGrafIt::ReadFailed(const std::string& name, bool old, TGraphSettings& settings, TGraphBackground& background) {
  ShowError(std::string(old ? "Fout tijdens het lezen/openen van de oude format Grafiek-Instellingen file \""
                            : "Fout tijdens het lezen/openen van de Grafiek-Instellingen file \"") +
            name + "\"!");
  ResetGraphSettings(settings, background);
  SettingsFileName = name;
  return false;
}

bool TGrafIt::LoadSettingsFile(const std::string& fileName, TGraphSettings& settings, TGraphFitSettings& fit,
                               TGraphBackground& background, TGraphTitles& titles) {
  const std::string name = ResolveSettingsFileName(fileName);
  std::vector<uint8_t> b;
  if (!ReadHead(name, b)) return ReadFailed(name, false, settings, background);
  return LoadSettingsBytes(b, name, settings, fit, background, titles);
}

bool TGrafIt::LoadSettingsBytes(const std::vector<uint8_t>& b, const std::string& name, TGraphSettings& settings,
                                TGraphFitSettings& fit, TGraphBackground& background, TGraphTitles& titles) {
  const std::size_t size = b.size();
  if (size < kOldLimit) return LoadOldSettingsBytes(b, name, settings, fit, background, titles);
  if (size < kFitAt) return ReadFailed(name, false, settings, background);

  // Everything is read and checked into copies first: a bad file changes nothing but the
  // settings, which go back to their defaults.
  bool ok = b[0] <= kGofHeaderLength && GraphSettingsBytesValid(b.data() + kGrafItFileHeaderSize);
  TGraphSettings s = settings;
  TGraphFitSettings f{};
  TGraphBackground g = background;
  TGraphTitles t = titles;
  if (ok) ReadRecord(b.data() + kGrafItFileHeaderSize, s);
  ReadBlockWhenPresent(b, kFitAt, GraphFitBytesValid, f, ok);
  if (!ReadBlockWhenPresent(b, kBackgroundAt, GraphBackgroundBytesValid, g, ok)) {
    g = TGraphBackground{};
    g.Color1 = g.Color2 = s.BackGroundColor;
  }
  if (!ReadBlockWhenPresent(b, kTitlesAt, GraphTitlesBytesValid, t, ok)) t = TGraphTitles{};
  if (!ok) return ReadFailed(name, false, settings, background);

  GOFHeader = GetShortString(b.data(), kGofHeaderLength);
  std::tie(settings, fit, background, titles) = std::tie(s, f, g, t);
  SettingsFileName = name;
  return true;
}

bool TGrafIt::LoadOldSettingsFile(const std::string& fileName, TGraphSettings& settings, TGraphFitSettings& fit,
                                  TGraphBackground& background, TGraphTitles& titles) {
  std::vector<uint8_t> b;
  if (!ReadHead(fileName, b)) return ReadFailed(fileName, true, settings, background);
  return LoadOldSettingsBytes(b, fileName, settings, fit, background, titles);
}

bool TGrafIt::LoadOldSettingsBytes(const std::vector<uint8_t>& b, const std::string& name, TGraphSettings& settings,
                                   TGraphFitSettings& fit, TGraphBackground& background, TGraphTitles& titles) {
  const std::size_t size = b.size();
  if (size < kOldGraphSettingsSize) return ReadFailed(name, true, settings, background);

  bool ok = true;
  const std::size_t fitAt = kOldGraphSettingsSize;
  const std::size_t backgroundAt = fitAt + kOldGraphFitSize;
  const std::size_t titlesAt = backgroundAt + TGraphBackground::kSize;
  std::array<uint8_t, kOldGraphFitSize> oldFit{};
  if (BlockPresent(size, fitAt, kOldGraphFitSize, ok)) std::copy_n(b.data() + fitAt, kOldGraphFitSize, oldFit.begin());
  TGraphBackground g{};
  if (!ReadBlockWhenPresent(b, backgroundAt, GraphBackgroundBytesValid, g, ok)) {
    g.Color1 = g.Color2 = GetInt32(b.data() + 1153);  // the old block's BackGroundColor
  }
  TGraphTitles t{};
  ReadBlockWhenPresent(b, titlesAt, GraphTitlesBytesValid, t, ok);
  TGraphSettings s = settings;
  TGraphFitSettings f = fit;
  ok = ok && ConvertOldGraphSettings(s, f, b.data(), oldFit.data());
  if (!ok) return ReadFailed(name, true, settings, background);

  std::tie(settings, fit, background, titles) = std::tie(s, f, g, t);
  SettingsFileName = name;
  return true;
}

}  // namespace kv
