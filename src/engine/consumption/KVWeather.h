// The weather-service day data the program keeps in the settings folder: "tempdata19802010.dat"
// serves the days before 2011, "tempdata.dat" those from 1 January 2011 on. Each file holds
// station blocks of day records (temperature, wind, sunshine in tenths) and a directory of
// 40 entries at its end.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

inline constexpr int kDefaultWeatherStation = 260;  // De Bilt
bool IsKNMIStation(int station);

// One day: temperature in 0.1 °C, wind in 0.1 m/s, sunshine in 0.1 h.
using TWeatherDay = std::array<int16_t, 3>;

// The days of one station over a range; row r is day StartDay + r, one spare zero row at the end.
struct TWeatherDays {
  int32_t StartDay = 0;
  int32_t FirstDay = 0;  // the first and last day of the range with data; 0 when none
  int32_t LastDay = 0;
  std::vector<TWeatherDay> Rows;
};

// The days fromDay..toDay (day numbers of dates) of `station` (0 means 260) from the two files
// in `settingsFolder`; rows without data stay zero and a missing file or station gives nothing.
// Nothing is read when toDay < fromDay. A file that cannot be read is reported and skipped.
// `historicLoaded`/`currentLoaded` are set when the station was found in that file.
TWeatherDays GetWeatherData(const std::string& settingsFolder, int station, int32_t fromDay, int32_t toDay,
                            bool* historicLoaded = nullptr, bool* currentLoaded = nullptr);

// Writes a weather file of this format from station blocks (station, first day, days): the
// program's own writer of the format, used by the conversion and by tests.
bool WriteWeatherFile(const std::string& fileName,
                      const std::vector<std::pair<int, std::pair<int32_t, std::vector<TWeatherDay>>>>& blocks);

}  // namespace kv
