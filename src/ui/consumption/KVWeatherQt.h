// The weather downloads and the conversion of the weather service's day file as the program's
// windows run them: the transfer shows its window with a button to cancel it, and the hourglass
// shows while the historic file comes in.
#pragma once

#include <string>

#include "engine/consumption/KVWeatherDownload.h"

namespace kv {

// "Download actuele KNMI gegevens" (historic false) or the 1980-2010 file (historic true).
bool DownloadWeatherFile(TWeatherDownload d, bool historic);

// Converts `sourceFile` into "tempdata.dat" of `settingsFolder` and says so when it is done.
bool ConvertWeatherFileInto(const std::string& sourceFile, const std::string& settingsFolder);

}  // namespace kv
