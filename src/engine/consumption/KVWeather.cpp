// Reading and writing the weather day files.
#include "engine/consumption/KVWeather.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr std::array<int, 36> kKNMIStations = {210, 225, 235, 240, 242, 249, 251, 257, 260, 265, 267, 269,
                                               270, 273, 275, 277, 278, 279, 280, 283, 286, 290, 310, 319,
                                               323, 330, 340, 344, 348, 350, 356, 370, 375, 377, 380, 391};
constexpr std::size_t kDirectorySize = 240;
constexpr int kDirectoryEntries = 40;
constexpr int16_t kBlockMarker = -32768;

// Reads the station's records of one file into `days`; true when the station was in the file.
bool ReadWeatherFile(const std::string& name, int station, int32_t fromDay, int32_t toDay, TWeatherDays& days) {
  std::ifstream in(name, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open");
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < kDirectorySize) throw std::runtime_error("file too short");
  const std::size_t dirAt = b.size() - kDirectorySize;
  int32_t offset = -1;
  for (int e = 0; e < kDirectoryEntries; ++e) {  // the last matching entry counts
    const uint8_t* p = b.data() + dirAt + static_cast<std::size_t>(e) * 6;
    if (GetInt16(p) == station) offset = GetInt32(p + 2);
  }
  if (offset < 0) return false;
  std::size_t at = static_cast<std::size_t>(offset);
  if (at + 10 > dirAt) throw std::runtime_error("block outside the file");
  int32_t d = static_cast<int32_t>(std::lround(GetDouble(b.data() + at + 2)));
  at += 10;
  while (at + 4 <= dirAt && d <= toDay) {
    const int16_t temp = GetInt16(b.data() + at);
    if (temp == kBlockMarker) break;
    if (d >= fromDay) {
      if (days.FirstDay == 0) days.FirstDay = d;
      if (d > days.LastDay) days.LastDay = d;
      days.Rows[static_cast<std::size_t>(d - fromDay)] = {temp, b[at + 2], b[at + 3]};
    }
    at += 4;
    ++d;
  }
  return true;
}

}  // namespace

bool IsKNMIStation(int station) {
  return std::find(kKNMIStations.begin(), kKNMIStations.end(), station) != kKNMIStations.end();
}

TWeatherDays GetWeatherData(const std::string& settingsFolder, int station, int32_t fromDay, int32_t toDay,
                            bool* historicLoaded, bool* currentLoaded) {
  TWeatherDays days;
  if (toDay < fromDay) return days;
  if (station == 0) station = kDefaultWeatherStation;
  days.StartDay = fromDay;
  days.Rows.assign(static_cast<std::size_t>(toDay - fromDay) + 2, TWeatherDay{0, 0, 0});
  const int32_t first2011 = static_cast<int32_t>(EncodeDate(2011, 1, 1));
  const auto readOne = [&](const char* file, bool* loaded) {
    const std::string name = settingsFolder + file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(name, ec)) return;
    try {
      if (ReadWeatherFile(name, station, fromDay, toDay, days) && loaded) *loaded = true;
    } catch (const std::exception& e) {
      ReportError(ekRead, "KV_Weather", "GetWeatherData", e.what(), name);
    }
  };
  if (fromDay < first2011) readOne("tempdata19802010.dat", historicLoaded);
  if (toDay >= first2011) readOne("tempdata.dat", currentLoaded);
  return days;
}

bool WriteWeatherFile(const std::string& fileName,
                      const std::vector<std::pair<int, std::pair<int32_t, std::vector<TWeatherDay>>>>& blocks) {
  if (blocks.size() > static_cast<std::size_t>(kDirectoryEntries)) return false;
  std::vector<uint8_t> b;
  std::vector<uint8_t> dir(kDirectorySize, 0);
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const auto& [station, block] = blocks[k];
    uint8_t head[14] = {};
    PutInt16(head, kBlockMarker);
    PutInt16(head + 4, static_cast<int16_t>(station));
    PutDouble(head + 6, block.first);
    PutInt16(dir.data() + k * 6, static_cast<int16_t>(station));
    PutInt32(dir.data() + k * 6 + 2, static_cast<int32_t>(b.size() + 4));
    b.insert(b.end(), std::begin(head), std::end(head));
    for (const TWeatherDay& day : block.second) {
      uint8_t rec[4];
      PutInt16(rec, day[0]);
      rec[2] = static_cast<uint8_t>(day[1]);
      rec[3] = static_cast<uint8_t>(day[2]);
      b.insert(b.end(), std::begin(rec), std::end(rec));
    }
  }
  b.insert(b.end(), dir.begin(), dir.end());
  try {
    WriteFileSafely(fileName, std::string(b.begin(), b.end()));
  } catch (const std::exception& e) {
    ReportError(ekWrite, "KV_Weather", "WriteWeatherFile", e.what(), fileName);
    return false;
  }
  return true;
}

}  // namespace kv
