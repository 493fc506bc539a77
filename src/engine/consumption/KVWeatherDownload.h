// The two weather files fetched from the program's download area: the current one
// ("tempdata.dat", from 2011 on; also once a month at start when the user wants it) and the
// historic one ("tempdata19802010.dat"). A download replaces the file in the settings folder
// only when a whole, readable weather file arrived; otherwise the old file stays.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVInternet.h"

namespace kv {

inline constexpr const char* kWeatherDownloadedText = "Actuele KNMI gegevens succesvol gedownload";
inline constexpr const char* kHistoricWeatherDownloadedText = "KNMI gegevens 1980-2010 succesvol gedownload";
inline constexpr const char* kWeatherDownloadFailedText = "Fout bij het downloaden van de KNMI gegevens";
// A weather file holds at most 40 stations of day records: a few megabytes even for a century.
// A larger answer is no weather file and is not taken in.
inline constexpr uint64_t kWeatherFileMaxBytes = 8u * 1024u * 1024u;
// The automatic download at start gives up after this many seconds.
inline constexpr long kWeatherAutoDownloadSeconds = 5;

struct TWeatherDownload {
  std::string SettingsFolder;  // where the weather files live, ending in "/"
  std::string DownloadArea;    // the program's download address, ending in "/"
  bool IgnoreInternetStatus = false;  // the setting that skips the connection check
  TDateTime Today = 0;
  // The month of the last successful download of the current file (year * 12 + month); set
  // by a successful one. None: not kept.
  int32_t* LastWeatherDownload = nullptr;
  // The hourglass on (true) and back off (false) while the historic file comes in.
  std::function<void(bool busy)> BusyCursor;
  // Whether the computer is on line, with the state's text; none: the platform's own check.
  std::function<bool(std::string& text)> ConnectionState;
  // The transfer gives up after this many seconds (0: the downloads' own limit, kDownloadMaxSeconds).
  long MaxSeconds = 0;
  // How the file is fetched: the program's windows show the transfer with a button to cancel
  // it; none: DownloadToFile, without a window.
  TDownloadFunction Download;
};

// Downloads "tempdata.dat" and reports the outcome in a box (a download the user cancelled
// says nothing); true on success.
bool DownloadTempData(const TWeatherDownload& d);
// Asks first when the historic file exists ("Nee" downloads nothing), then downloads it with
// the hourglass showing and reports the outcome as DownloadTempData does; true on success.
bool DownloadTempData19802010(const TWeatherDownload& d);

// Whether the automatic download is due at start: switched on, and the last download lies in a
// month before the month of the day a week ago.
bool WeatherAutoDownloadDue(bool switchedOn, int32_t lastWeatherDownload, TDateTime today);

// Whether an address names this computer itself ("localhost", 127.x.x.x, [::1]): it is reached
// without a network.
bool IsLoopbackAddress(const std::string& address);

}  // namespace kv
