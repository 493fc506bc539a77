// Downloading the weather files into the settings folder.
#include "engine/consumption/KVWeatherDownload.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/consumption/KVWeather.h"
#include "engine/platform/KVInternet.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// The connection check before a download; false (after the warning) when off line.
bool WeatherConnectionOk(const TWeatherDownload& d, const std::string& warning) {
  // A loopback address is reached without a network, so being off line must not block it.
  if (d.IgnoreInternetStatus || IsLoopbackAddress(d.DownloadArea)) return true;
  std::string state;
  const bool online = d.ConnectionState ? d.ConnectionState(state) : GetConnectionState(state);
  if (online) return true;
  ShowWarning(warning + state);
  return false;
}

// Fetches `file` of the download area into a staging name beside the target, checks that it is
// a weather file and only then puts it in the target's place.
bool FetchWeatherFile(const TWeatherDownload& d, const std::string& file, std::string& refusal) {
  const std::string target = d.SettingsFolder + file;
  // Staging in the target's own folder keeps the later rename within one directory. Until that
  // rename the old weather file is untouched, whatever goes wrong with the transfer.
  const std::string staging = target + ".download";
  std::error_code ec;
  const std::string address = d.DownloadArea + "downloads/" + file;
  const bool fetched = d.Download ? d.Download(address, staging, d.MaxSeconds, kWeatherFileMaxBytes, &refusal)
                                  : DownloadToFile(address, staging, d.MaxSeconds, kWeatherFileMaxBytes, &refusal);
  if (!fetched) return false;
  std::string bytes;
  {
    // The inner block closes the stream before the file is renamed or removed; Windows can refuse
    // both while it is open.
    std::ifstream in(staging, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (!IsWeatherFileImage(bytes)) {  // an error page served as a document, or a damaged file
    std::filesystem::remove(staging, ec);
    return false;
  }
  // The rename replaces an existing target in one step, so no separate delete is needed that could
  // leave the folder without a weather file.
  std::filesystem::rename(staging, target, ec);
  if (ec) {
    std::filesystem::remove(staging, ec);
    return false;
  }
  return true;
}

}  // namespace

bool IsLoopbackAddress(const std::string& address) {
  std::string host = address;
  if (const auto scheme = host.find("://"); scheme != std::string::npos) host = host.substr(scheme + 3);
  host = host.substr(0, host.find('/'));
  if (const auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
  // Handled before the cut at ':' because an IPv6 address contains colons itself. Without a
  // closing bracket the text becomes empty and does not match.
  if (!host.empty() && host[0] == '[') return LowerCase(host.substr(0, host.find(']') + 1)) == "[::1]";
  host = LowerCase(host.substr(0, host.find(':')));
  // Digits and dots alone count as numeric, so a host name such as "127.example.com" is not taken
  // for this computer.
  const bool numeric = std::all_of(host.begin(), host.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
  return host == "localhost" || (numeric && host.rfind("127.", 0) == 0);
}

bool DownloadTempData(const TWeatherDownload& d) {
  if (!WeatherConnectionOk(d, "Geen Internet verbinding gevonden! Melding:")) return false;
  if (std::string refusal; !FetchWeatherFile(d, "tempdata.dat", refusal)) {
    if (!IsDownloadCancelled(refusal))  // the user's own "Annuleren" needs no word
      ShowWarning(refusal.empty() ? std::string(kWeatherDownloadFailedText) : kWeatherDownloadFailedText + (": " + refusal));
    return false;
  }
  ShowInformation(kWeatherDownloadedText);
  // Counting months this way keeps them consecutive across a year's end: December 2023 is 24288,
  // January 2024 is 24289. WeatherAutoDownloadDue compares with the same formula.
  if (d.LastWeatherDownload) *d.LastWeatherDownload = YearOf(d.Today) * 12 + MonthOf(d.Today);
  return true;
}

bool DownloadTempData19802010(const TWeatherDownload& d) {
  const std::string target = d.SettingsFolder + "tempdata19802010.dat";
  std::error_code ec;
  if (std::filesystem::exists(target, ec) &&
      !AskConfirmation("Het bestand " + target + " bestaat al. Wilt u het bestand opnieuw downloaden?"))
    return false;
  // The destructor turns the hourglass off on every way out below. It is created after the
  // question, so a "Nee" never touches the cursor.
  struct TBusy {
    const TWeatherDownload& d;
    explicit TBusy(const TWeatherDownload& dl) : d(dl) {
      if (d.BusyCursor) d.BusyCursor(true);
    }
    ~TBusy() {
      if (d.BusyCursor) d.BusyCursor(false);
    }
  } busy(d);
  if (!WeatherConnectionOk(d, "Geen Internet verbinding gevonden! Melding: ")) return false;
  if (std::string refusal; !FetchWeatherFile(d, "tempdata19802010.dat", refusal)) {
    if (!IsDownloadCancelled(refusal))
      ShowWarning(refusal.empty() ? std::string(kWeatherDownloadFailedText) : kWeatherDownloadFailedText + (": " + refusal));
    return false;
  }
  ShowInformation(kHistoricWeatherDownloadedText);
  return true;
}

bool WeatherAutoDownloadDue(bool switchedOn, int32_t lastWeatherDownload, TDateTime today) {
  if (!switchedOn) return false;
  // Looking a week back holds off the first days of a month: on 5 March the day is in February, so
  // a February download still counts; from 8 March it no longer does.
  const TDateTime weekAgo = today - 7;
  return lastWeatherDownload < YearOf(weekAgo) * 12 + MonthOf(weekAgo);
}

}  // namespace kv
