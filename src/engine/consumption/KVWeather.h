// The weather-service day data the program keeps in the settings folder: "tempdata19802010.dat"
// serves the days before 2011, "tempdata.dat" those from 1 January 2011 on. Each file holds
// station blocks of day records (temperature, wind, sunshine in tenths) and a directory of
// 40 entries at its end. Degree days and period means are worked out from a station's days;
// the weather service's own comma-separated day file can be converted into this format.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kv {

inline constexpr int kDefaultWeatherStation = 260;  // De Bilt
inline constexpr int kWeatherStationCount = 36;
inline constexpr int kWeatherDirectoryEntries = 40;  // stations one file can hold
extern const std::array<int, kWeatherStationCount> kKNMIStations;
bool IsKNMIStation(int station);

// A figure worked out from days outside the data: callers leave its cell empty.
inline constexpr float kNoWeatherData = -10000.0f;

// One day: temperature in 0.1 °C, wind in 0.1 m/s, sunshine in 0.1 h.
using TWeatherDay = std::array<int16_t, 3>;
enum TWeatherColumn { wcTemperature = 0, wcWind = 1, wcSunshine = 2 };

// The days of one station over a range; row r is day StartDay + r, one spare zero row at the end.
struct TWeatherDays {
  int32_t StartDay = 0;
  int32_t FirstDay = 0;  // the first and last day of the range with data; 0 when none
  int32_t LastDay = 0;
  std::vector<TWeatherDay> Rows;
  bool HistoricLoaded = false;  // the station was found in "tempdata19802010.dat"
  bool CurrentLoaded = false;   // ... in "tempdata.dat"
};

// The days fromDay..toDay (day numbers of dates) of `station` (0 means 260) from the two files
// in `settingsFolder`; rows without data stay zero and a missing file or station gives nothing.
// Nothing is read when toDay < fromDay. A file that cannot be read is reported and skipped; a
// directory entry that points outside its file counts as a station the file does not hold.
// `historicLoaded`/`currentLoaded` are set when the station was found in that file.
TWeatherDays GetWeatherData(const std::string& settingsFolder, int station, int32_t fromDay, int32_t toDay,
                            bool* historicLoaded = nullptr, bool* currentLoaded = nullptr);

// Mean degree days per day over fromDay..toDay (°C·day per day) below the reference `refTemp`
// (0.1 °C): each day below it adds the difference, weighted by season when asked (0.8 April to
// September, 1.0 March and October, 1.1 November to February) and with the day's temperature
// lowered by wind / 1.5 when asked. kNoWeatherData when the range leaves the days with data;
// 0 for a table no file filled.
float GetGraaddagen(int32_t fromDay, int32_t toDay, const TWeatherDays& days, uint8_t refTemp, bool seasonWeighting,
                    bool windEffect);

// The mean of one column over fromDay..toDay in whole units (°C, m/s, h); the same two rules as
// GetGraaddagen.
float GetWeatherMean(int32_t fromDay, int32_t toDay, const TWeatherDays& days, TWeatherColumn column);

// The weather file of station blocks (station, first day, days), as bytes.
using TWeatherBlocks = std::vector<std::pair<int, std::pair<int32_t, std::vector<TWeatherDay>>>>;
std::string WeatherFileBytes(const TWeatherBlocks& blocks);
// Writes such a file (at most 40 stations) safely: a temporary file renamed over the target.
bool WriteWeatherFile(const std::string& fileName, const TWeatherBlocks& blocks);

// Whether `bytes` are a weather file this program can read: a directory at the end whose used
// entries point at station blocks inside the file, at least one of them.
bool IsWeatherFileImage(const std::string& bytes);

// Converts the weather service's comma-separated day file (lines "station,YYYYMMDD,wind,
// temperature,sunshine", "#" lines skipped, each station's days one after the other) into
// `targetFile`. The target is written only when the whole source converted: a missing source,
// a line that cannot be read, a 41st station or a source without a single day of a station of
// the service's list is shown in a box and leaves the target as it was. True when the target
// was written.
bool ConvertKNMIFile(const std::string& sourceFile, const std::string& targetFile);

}  // namespace kv
