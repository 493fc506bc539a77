// The settings of direct import: the standard format for statement files opened through the
// desktop, the extension tied to the program and the standard book to import into. The values
// live in the settings key ("DI …") and are written with the other start-up values; this file
// holds what the settings window shows and the rules of its OK.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/KVSession.h"
#include "engine/storage/KVStartup.h"

namespace kv {

// The display names the standard-format box lists: by combo position 1, 2, ... (equal
// positions in slot order), names that are empty left out.
std::vector<std::string> DirectImpBankNames(const Session& session);

// The slot whose display name is `name` (the last one when several match); 0 when none.
int DirectImpBankByName(const Session& session, const std::string& name);

// What the window shows and hands back.
struct TDirectImpValues {
  int StdBank = -1;           // "DI Standard Bank New"
  bool RegisterExt = false;   // "DI Register Ext"
  std::string Ext;            // "DI Ext"
  bool UseDefaultKVD = false; // "DI Use Default KVD"
  std::string StdKVD;         // "DI Standard KVD"
};

// The values as the window opens: the standard format derived once from the older value.
TDirectImpValues ReadDirectImpValues(TStartupSettings& startup, const TMainFormSettings& window, const TOpties& opties);

// Registers an extension for the program; the program's own path is filled in by the caller.
using TRegisterExtension = std::function<bool(const std::string& extension)>;

// OK of the window: the combo text, the boxes and the edits as the user left them. Stores the
// values in `startup` and `window`, gives the warnings of a refused extension and of a standard
// book without a name, and ties the extension to the program through `registerExt` when it or
// its box changed and the box is on. What was stored is returned.
TDirectImpValues ApplyDirectImpSettings(const Session& session, TStartupSettings& startup, TMainFormSettings& window,
                                        const std::string& comboText, bool registerExt, const std::string& extText,
                                        bool useDefaultKVD, const std::string& kvdName,
                                        const TRegisterExtension& registerExtension);

// What the import window reaches of the run for the import folder and direct import.
struct TImportRunLinks {
  std::string* ImportFolder = nullptr;  // the watched folder (a per-user setting of the run)
  std::string DataFileName;             // the open book, folder and name
  TStartupSettings* Startup = nullptr;  // "DI Standard Bank New", "DI Standard KVD", "DI Use Default KVD"
  TMainFormSettings* Window = nullptr;  // "DI Ext", "DI Register Ext"
  std::string* LastImportFolder = nullptr;  // where the last statement file was chosen (this run)
};

}  // namespace kv
