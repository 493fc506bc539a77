// Reading, computing from and writing the weather day files.
#include "engine/consumption/KVWeather.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/platform/KVBinary.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

// The stations IsKNMIStation accepts; ConvertKNMIFile skips the lines of any other number.
const std::array<int, kWeatherStationCount> kKNMIStations = {210, 225, 235, 240, 242, 249, 251, 257, 260,
                                                             265, 267, 269, 270, 273, 275, 277, 278, 279,
                                                             280, 283, 286, 290, 310, 319, 323, 330, 340,
                                                             344, 348, 350, 356, 370, 375, 377, 380, 391};

namespace {

// The directory is the last 240 bytes of the file: room for 40 entries of 6 bytes, each a 2-byte
// station number and a 4-byte offset.
constexpr std::size_t kWeatherDirectorySize = 240;
constexpr std::size_t kWeatherEntrySize = 6;
constexpr std::size_t kWeatherHeaderSize = 10;  // station and first day, after the marker
constexpr int16_t kWeatherBlockMarker = -32768;

// Where the block of a directory entry's offset starts its day records, or npos when the offset
// does not point just past a block marker with room for the header before the directory.
std::size_t WeatherBlockHeaderAt(const uint8_t* b, std::size_t dirAt, int32_t offset) {
  // Offsets point 4 bytes past the start of a block, so the first block has offset 4. Smaller
  // values, including negative ones and the 0 of an unused entry, would make the marker test read
  // before the buffer.
  if (offset < 4) return std::string::npos;
  const std::size_t at = static_cast<std::size_t>(offset);
  if (at + kWeatherHeaderSize > dirAt) return std::string::npos;
  if (GetInt16(b + at - 4) != kWeatherBlockMarker) return std::string::npos;
  return at;
}

// Reads the station's records of one file into `days`; true when the station was in the file.
bool ReadWeatherFile(const std::string& name, int station, int32_t fromDay, int32_t toDay, TWeatherDays& days) {
  std::ifstream in(name, std::ios::binary);
  // Trouble with the file as a whole throws and is reported by GetWeatherData; a station that is
  // missing or has an unusable entry returns false without a message.
  if (!in) throw std::runtime_error("cannot open");
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("read error");
  if (b.size() < kWeatherDirectorySize) throw std::runtime_error("file too short");
  const std::size_t dirAt = b.size() - kWeatherDirectorySize;
  bool listed = false;
  int32_t offset = -1;
  for (int e = 0; e < kWeatherDirectoryEntries; ++e) {  // the last matching entry counts
    const uint8_t* p = b.data() + dirAt + static_cast<std::size_t>(e) * kWeatherEntrySize;
    if (GetInt16(p) == station) {
      listed = true;
      offset = GetInt32(p + 2);
    }
  }
  if (!listed) return false;
  std::size_t at = WeatherBlockHeaderAt(b.data(), dirAt, offset);
  if (at == std::string::npos) return false;  // a damaged entry: as if the station were not there
  const double first = GetDouble(b.data() + at + 2);
  // Tested before rounding, since a NaN or a huge number has no valid int32_t day.
  if (!std::isfinite(first) || first < 0 || first > 2958465) return false;
  int32_t d = static_cast<int32_t>(std::lround(first));
  at += kWeatherHeaderSize;
  // Records carry no date: the day is counted from the block's first day, so earlier records must
  // be stepped through too. The walk ends after toDay, at the next block's marker or at the
  // directory.
  while (at + 4 <= dirAt && d <= toDay) {
    const int16_t temp = GetInt16(b.data() + at);
    if (temp == kWeatherBlockMarker) break;
    if (d >= fromDay) {
      // FirstDay is set once, so when two files fill the table the one with the older days must be
      // read first, as GetWeatherData does.
      if (days.FirstDay == 0) days.FirstDay = d;
      if (d > days.LastDay) days.LastDay = d;
      days.Rows[static_cast<std::size_t>(d - fromDay)] = {temp, b[at + 2], b[at + 3]};
    }
    at += 4;
    ++d;
  }
  return true;
}

// The rows of fromDay..toDay in the table, or false when they are not all in it.
// The table's rows of the days fromDay..toDay. False when the table has no figure for them, with
// `answer` what a figure over them then is: kNoWeatherData for days outside the table's range, 0
// when no file filled it or the period runs backwards.
bool WeatherRowsOf(const TWeatherDays& days, int32_t fromDay, int32_t toDay, std::size_t& first, std::size_t& last,
                   float& answer) {
  answer = kNoWeatherData;
  if (fromDay < days.FirstDay || toDay > days.LastDay) return false;
  answer = 0;
  if ((!days.HistoricLoaded && !days.CurrentLoaded) || toDay < fromDay) return false;
  answer = kNoWeatherData;
  if (fromDay < days.StartDay) return false;
  first = static_cast<std::size_t>(fromDay - days.StartDay);
  last = static_cast<std::size_t>(toDay - days.StartDay);
  return last < days.Rows.size();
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
  // Rows without a record stay 0, so FirstDay and LastDay are needed to tell where data was read.
  // There is one row more than there are days.
  days.Rows.assign(static_cast<std::size_t>(toDay - fromDay) + 2, TWeatherDay{0, 0, 0});
  const int32_t first2011 = static_cast<int32_t>(EncodeDate(2011, 1, 1));
  // A missing file is passed over silently and an unreadable one is reported; in both cases its
  // flag stays false and the other file is still tried.
  const auto readOne = [&](const char* file, bool& loaded) {
    const std::string name = settingsFolder + file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(name, ec)) return;
    try {
      if (ReadWeatherFile(name, station, fromDay, toDay, days)) loaded = true;
    } catch (const std::exception& e) {
      ReportError(ekRead, "KV_Weather", "GetWeatherData", e.what(), name);
    }
  };
  if (fromDay < first2011) readOne("tempdata19802010.dat", days.HistoricLoaded);
  if (toDay >= first2011) readOne("tempdata.dat", days.CurrentLoaded);
  // The caller's flags are raised here but never cleared, so they must start out false.
  if (historicLoaded && days.HistoricLoaded) *historicLoaded = true;
  if (currentLoaded && days.CurrentLoaded) *currentLoaded = true;
  return days;
}

// The result is the mean number of degree days per day, not their total. refTemp is in tenths like
// the rows: 150 with a temperature of 50 and wind of 30 gives 150 - (50 - 20) = 120, times 1.1 in
// January is 132, so one such day returns 13.2.
float GetGraaddagen(int32_t fromDay, int32_t toDay, const TWeatherDays& days, uint8_t refTemp, bool seasonWeighting,
                    bool windEffect) {
  std::size_t first = 0, last = 0;
  if (float answer = 0; !WeatherRowsOf(days, fromDay, toDay, first, last, answer)) return answer;
  int64_t sum = 0;
  int64_t n = 0;
  float w = 1.0f;
  for (std::size_t r = first; r <= last; ++r) {
    const TWeatherDay& day = days.Rows[r];
    float t = static_cast<float>(day[wcTemperature]);
    if (windEffect) t = static_cast<float>(day[wcTemperature] - day[wcWind] / 1.5);
    const float ref = static_cast<float>(refTemp);
    // A day at or above the reference adds nothing but still counts in n, which lowers the mean.
    if (ref > t) {
      if (seasonWeighting) {
        // The row number is turned back into a date, because the weight can change within the
        // period: 0.8 from April to September, 1.0 in March and October, else 1.1.
        const int month = MonthOf(static_cast<double>(days.StartDay) + static_cast<double>(r));
        w = (month == 3 || month == 10) ? 1.0f : (month >= 4 && month <= 9) ? 0.8f : 1.1f;
      }
      // Halves go to the even neighbour, as the sum always has.
      sum = static_cast<int64_t>(std::nearbyint(static_cast<double>(sum) + static_cast<double>((ref - t) * w)));
    }
    ++n;
  }
  return n > 0 ? static_cast<float>(static_cast<double>(sum) / static_cast<double>(n) / 10.0) : 0.0f;
}

float GetWeatherMean(int32_t fromDay, int32_t toDay, const TWeatherDays& days, TWeatherColumn column) {
  std::size_t first = 0, last = 0;
  if (float answer = 0; !WeatherRowsOf(days, fromDay, toDay, first, last, answer)) return answer;
  int64_t sum = 0;
  // The sum stays in whole tenths, so nothing is rounded before the final division: 50, 61 and 72
  // give 183 / 3 / 10 = 6.1. WeatherRowsOf has ensured at least one row.
  for (std::size_t r = first; r <= last; ++r) sum += days.Rows[r][static_cast<std::size_t>(column)];
  const double n = static_cast<double>(last - first + 1);
  return static_cast<float>(static_cast<double>(sum) / n / 10.0);
}

std::string WeatherFileBytes(const TWeatherBlocks& blocks) {
  std::string b;
  std::vector<uint8_t> dir(kWeatherDirectorySize, 0);
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const auto& [station, block] = blocks[k];
    // The 14 bytes are the marker, two zero bytes, the station and the first day as a double; 4
    // bytes per day follow.
    uint8_t head[14] = {};
    PutInt16(head, kWeatherBlockMarker);
    PutInt16(head + 4, static_cast<int16_t>(station));
    PutDouble(head + 6, block.first);
    // A block past the directory's capacity would be written without an entry and never be found;
    // WriteWeatherFile refuses such a list first.
    if (k < static_cast<std::size_t>(kWeatherDirectoryEntries)) {
      PutInt16(dir.data() + k * kWeatherEntrySize, static_cast<int16_t>(station));
      // Taken before the header is appended, when b.size() is still the block's start. After a
      // first block of two days (14 + 8 = 22 bytes) the second entry's offset is 26.
      PutInt32(dir.data() + k * kWeatherEntrySize + 2, static_cast<int32_t>(b.size() + 4));
    }
    b.append(reinterpret_cast<const char*>(head), sizeof head);
    for (const TWeatherDay& day : block.second) {
      uint8_t rec[4];
      PutInt16(rec, day[wcTemperature]);
      // Wind and sunshine get one byte each, so values must lie in 0..255; ConvertKNMIFile checks
      // or clamps them beforehand.
      rec[2] = static_cast<uint8_t>(day[wcWind]);
      rec[3] = static_cast<uint8_t>(day[wcSunshine]);
      b.append(reinterpret_cast<const char*>(rec), sizeof rec);
    }
  }
  // Must come last, as the directory is located from the end of the file.
  b.append(reinterpret_cast<const char*>(dir.data()), dir.size());
  return b;
}

bool WriteWeatherFile(const std::string& fileName, const TWeatherBlocks& blocks) {
  if (blocks.size() > static_cast<std::size_t>(kWeatherDirectoryEntries)) return false;
  try {
    WriteFileSafely(fileName, WeatherFileBytes(blocks));
  } catch (const std::exception& e) {
    ReportError(ekWrite, "KV_Weather", "WriteWeatherFile", e.what(), fileName);
    return false;
  }
  return true;
}

// Checks the structure, not the day records: each used directory entry must point to a block whose
// header repeats its station, and at least one entry must be used.
bool IsWeatherFileImage(const std::string& bytes) {
  if (bytes.size() < kWeatherDirectorySize + 4 + kWeatherHeaderSize) return false;
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  const std::size_t dirAt = bytes.size() - kWeatherDirectorySize;
  int used = 0;
  for (int e = 0; e < kWeatherDirectoryEntries; ++e) {
    const uint8_t* p = b + dirAt + static_cast<std::size_t>(e) * kWeatherEntrySize;
    if (GetInt16(p) == 0) continue;
    const std::size_t at = WeatherBlockHeaderAt(b, dirAt, GetInt32(p + 2));
    if (at == std::string::npos || GetInt16(b + at) != GetInt16(p)) return false;
    ++used;
  }
  return used > 0;
}

namespace {

// One field of a converter line as a whole number in lo..hi; an empty field counts as 0 when
// `emptyIsZero`.
bool KNMIFieldNumber(const std::string& field, bool emptyIsZero, int32_t lo, int32_t hi, int32_t& value) {
  const std::string t = Trim(field);
  if (t.empty()) {
    value = 0;
    return emptyIsZero;
  }
  if (!TryStrToInt(t, value)) return false;
  return value >= lo && value <= hi;
}

// The day number of an eight-digit date "YYYYMMDD"; false when it is no date.
bool KNMIDate(const std::string& field, int32_t& day) {
  const std::string t = Trim(field);
  // Checking the digits first means std::stoi cannot throw below; impossible dates such as
  // 20230230 are left to TryEncodeDate.
  if (t.size() != 8 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  TDateTime date = 0;
  if (!TryEncodeDate(std::stoi(t.substr(0, 4)), std::stoi(t.substr(4, 2)), std::stoi(t.substr(6, 2)), date))
    return false;
  day = static_cast<int32_t>(date);
  return true;
}

}  // namespace

bool ConvertKNMIFile(const std::string& sourceFile, const std::string& targetFile) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(sourceFile, ec)) {
    ShowError(sourceFile + " niet gevonden!");
    return false;
  }
  std::ifstream in(sourceFile, std::ios::binary);
  if (!in) {
    ShowError(sourceFile + " kan niet worden gelezen!");
    return false;
  }
  // Returns false so that a caller can end with `return stop(...)`. Nothing is written until the
  // whole source has been read, so the target is still untouched here.
  const auto stop = [&](int lineNr, const std::string& why) {
    ShowError("Fout in regel " + std::to_string(lineNr) + " van " + sourceFile + ": " + why +
              ". De conversie is gestopt; " + targetFile + " is niet gewijzigd.");
    return false;
  };
  TWeatherBlocks blocks;
  std::string line;
  int lineNr = 0;
  int previous = -1;
  while (std::getline(in, line)) {
    ++lineNr;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') continue;
    if (Trim(line).empty()) return stop(lineNr, "lege regel");
    std::string rest = line, field;
    int32_t station = 0, wind = 0, temp = 0, sun = 0;
    NextField(rest, field, ',');
    if (!KNMIFieldNumber(field, false, 0, 65535, station)) return stop(lineNr, "ongeldig stationsnummer \"" + field + "\"");
    // Skipped before the other fields are checked, so an odd value of an unlisted station does not
    // stop the conversion.
    if (!IsKNMIStation(station)) continue;
    std::string dateField;
    NextField(rest, dateField, ',');
    NextField(rest, field, ',');
    if (!KNMIFieldNumber(field, true, 0, 255, wind)) return stop(lineNr, "ongeldige windsnelheid \"" + field + "\"");
    NextField(rest, field, ',');
    // -32768 marks a block's start in the file: no day may carry it.
    if (!KNMIFieldNumber(field, true, -32767, 32767, temp)) return stop(lineNr, "ongeldige temperatuur \"" + field + "\"");
    NextField(rest, field, ',');
    if (!KNMIFieldNumber(field, true, INT32_MIN, 255, sun)) return stop(lineNr, "ongeldige zonneschijnduur \"" + field + "\"");
    // Negative sunshine is accepted and stored as 0, since the file's byte has no sign.
    if (sun < 0) sun = 0;
    if (station != previous) {
      if (blocks.size() == static_cast<std::size_t>(kWeatherDirectoryEntries))
        return stop(lineNr, "meer dan " + std::to_string(kWeatherDirectoryEntries) + " stations");
      int32_t first = 0;
      // Only a block's first date is parsed; the lines after it count as the following days by
      // position. The source must therefore keep each station's lines together and in consecutive
      // date order.
      if (!KNMIDate(dateField, first)) return stop(lineNr, "ongeldige datum \"" + dateField + "\"");
      blocks.push_back({station, {first, {}}});
      previous = station;
    }
    blocks.back().second.second.push_back(
        {static_cast<int16_t>(temp), static_cast<int16_t>(wind), static_cast<int16_t>(sun)});
  }
  // getline ends the loop on a read error as well as at the end of the file; without this test a
  // partly read source would replace the target.
  if (in.bad()) {
    ShowError(sourceFile + " kan niet worden gelezen!");
    return false;
  }
  // A file of headers only, or of stations the service's list does not hold, would replace
  // the weather file by one without any station.
  if (blocks.empty()) {
    ShowError(sourceFile + " bevat geen dagen van een KNMI-station. De conversie is gestopt; " + targetFile +
              " is niet gewijzigd.");
    return false;
  }
  return WriteWeatherFile(targetFile, blocks);
}

}  // namespace kv
