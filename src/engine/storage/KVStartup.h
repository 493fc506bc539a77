// The start of a run before any book opens: the command line with its portable "/USB" mode,
// the per-user values of the settings key that choose the folders, the first-run installation
// and the update of the settings folder, and the weekly gate before the on-line version check.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KVRegistry.h"
#include "engine/storage/KVFolders.h"
#include "engine/storage/KVRecentFiles.h"

namespace kv {

struct TOpties;

// The start-up switches that live in the settings key (none are read or written in "/USB" mode).
struct TStartupSettings {
  bool NoRegistryMode = false;     // "/USB" on the command line
  int32_t FirstRun = 0;            // 1: the first-use window is shown
  bool ShowStartupScreen = false;  // true: no opening window, a book opens at once
  bool AutoOpenLastFile = false;
  bool AutoCheckNewVersion = false;
  int32_t LastAutoCheckDate = 0;  // day number of the last successful on-line check
  bool UseWindowsCopy = false;    // copy with the system's copy instead of the block copy
  int32_t DIStandardBank = 0;     // direct-import bank in the numbering of older versions
  int32_t DIStandardBankNew = -1;
  std::string DIStandardKVD;
  bool DIUseDefaultKVD = false;
  std::string ProgramVersion;  // "a.b.c.d"

  std::string CommandLineFile;   // the book or statement file named on the command line
  std::string StartupNote = "Start";
  bool MaximizeMainWindow = false;  // set by a first installation
};

inline constexpr const char* kDefaultWeatherDataURL =
    "https://cdn.knmi.nl/knmi/map/page/klimatologie/gegevens/daggegevens/etmgeg_260.zip";

// The main window's values in the settings key besides the folders and start-up switches.
struct TMainFormSettings {
  std::string WeatherDataURL = kDefaultWeatherDataURL;
  std::string DIExtension;  // extension of the direct import, at most 6 characters
  bool DIRegisterExt = false;
  bool FullPathNames = true;  // the recent books show their full names
  // The main window's bounds and state; the design's until the key says otherwise.
  int32_t Left = 20;
  int32_t Top = 20;
  int32_t Width = 1024;
  int32_t Height = 700;
  bool Maximized = true;
  bool AutoDownloadWeather = false;
  int32_t LastWeatherDownload = 0;  // year * 12 + month
  std::string Skin;                 // the visual style; "" when none was chosen
  int32_t RibGradientColor1 = 0xFFFFFF;
  int32_t RibGradientColor2 = 0xF0F0F0;
};


// The command line: "/USB" (any case) switches the portable mode on and the parameter after it
// is the wanted data folder (the last one wins); any other parameter is the start-up file when
// that file exists, else the information box "<parameter>: Bestand niet gevonden of parameter
// niet herkend!" is shown and it is dropped.
struct TCommandLine {
  bool NoRegistryMode = false;
  std::string UsbDataFolder;
  std::string StartupFile;
};
TCommandLine ParseCommandLine(const std::vector<std::string>& params);

// The windows the start-up asks through.
struct TStartupDialogs {
  // The folder-browse dialog: `text` above the folders, starting in `startFolder`; false on
  // Cancel. Without it every browse counts as cancelled.
  std::function<bool(const std::string& text, const std::string& startFolder, std::string& folder)> BrowseFolder;
  // The version-check window in automatic or manual mode; its modal result. Without it no
  // check is made.
  std::function<int(bool automatic)> VersionCheckWindow;
};

// Everything the folder set-up reads and sets.
struct TStartupContext {
  TStartupContext(TKVFolders& f, TStartupSettings& s, TRecentFiles& r) : folders(f), startup(s), recent(r) {}

  TKVFolders& folders;  // ExeFolder, ShareFolder and InstallPrefix set by the caller
  TStartupSettings& startup;
  TRecentFiles& recent;
  TKVRegistry* registry = nullptr;  // the settings key; never touched in "/USB" mode
  TStartupDialogs dialogs;
  TDateTime now = 0;       // for the version gate and the installation log
  TFormatSettings format = DutchFormatSettings();  // the user's date format, for the log
  bool shiftDown = false;  // the left Shift key is held
};

enum class TStartupResult { Continue, Terminate };

// The folder set-up of the main window's creation: command line, portable mode, the folder
// values of the settings key with their checks, the first-run installation or the update of
// the settings folder, and the automatic version check. Terminate when the user chose to end
// the program (or the version check asks to). The caller then makes StdDataFolder the folder
// of the open book (DataFolder).
TStartupResult SetupFoldersAtStart(TStartupContext& ctx, const std::vector<std::string>& params);

// The values of this part kept in the settings key: read (after "First Run" and "Show Startup
// Screen", the folders in their order with the checks above; then the switches and the recent
// books "File 4" .. "File 1"). Reading stops at the first value that cannot be read and throws;
// the caller reports it.
enum class TFolderReadResult { Read, Terminate };
TFolderReadResult ReadStartupValues(TStartupContext& ctx);

// Writes the key at close in the program's order, from "First Run" to "Gradient color 2": the
// folders, the recent books and the start-up switches, and between them the main window's
// values when `window` is given. Throws at the first value that cannot be written.
void WriteStartupValues(TKVRegistry& registry, const TKVFolders& folders, const TStartupSettings& startup,
                        const TRecentFiles& recent, const TMainFormSettings* window = nullptr);

// The weekly gate before the on-line version check: nothing while Shift is held; in automatic
// mode only when more than 7 days lie between today and the last check. True when the user
// chose to close the program and open the download page (modal result 3).
bool ShowVersionCheck(bool automatic, const TStartupContext& ctx);
// The same gate over its parts: today, the Shift key, the date of the last check and the window.
bool ShowVersionCheck(bool automatic, TDateTime now, bool shiftDown, int32_t lastAutoCheckDate,
                      const std::function<int(bool automatic)>& window);

// Derives DIStandardBankNew from DIStandardBank when it is -1, by the old bank choices of the
// settings.
void ConvertDIStandardBank(TStartupSettings& startup, const TOpties& o);

}  // namespace kv
