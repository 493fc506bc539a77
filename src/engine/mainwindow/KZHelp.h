// The program's help: the table "HelpIDs.txt" in the settings folder maps a help context number
// to the name of a help page, which the desktop's browser opens. The program ships its own pages
// (share/kasvolo/help/); a name it ships no page of is looked up on the web site. Every help
// request (F1, the "Help" commands, help buttons) takes this road.
#pragma once

#include <string>

namespace kv {

inline constexpr const char* kHelpIDsFile = "HelpIDs.txt";
inline constexpr const char* kGeneralHelpPage = "Kasvolo.html";

// Help context numbers the main window gives.
inline constexpr int kHelpMainWindow = 3110;
inline constexpr int kHelpLeftToolbar = 110;
inline constexpr int kHelpButtonPopups = 3130;
inline constexpr int kHelpFileCommands = 150;
inline constexpr int kHelpOpenDialog = 170;
inline constexpr int kHelpSaveDialog = 171;
inline constexpr int kHelpSpecialTools = 8060;
inline constexpr int kHelpFirstUse = 1001;

// The address of the page for `context`: `helpBase` + the page name of the first line of
// `settingsFolder` + "HelpIDs.txt" whose number is `context` + ".html". A context the table
// lacks warns "Onbekende Hulp ID "<n>". Hulpfile wordt geopend met standaard instellingen." and
// gives the general page. A missing table or a line whose first field is no number is
// reported as an error and gives "" (nothing to open).
std::string HelpPageURL(const std::string& settingsFolder, const std::string& helpBase, int context);

// As above, but the page comes from `helpFolder` (the shipped pages) as a file address when that
// folder holds it, and from `webBase` only when it does not.
std::string HelpPageURL(const std::string& settingsFolder, const std::string& helpFolder, const std::string& webBase,
                        int context);

// "file://" and `path` with every byte that is not a letter, digit, "/", "-", "_", "." or "~"
// percent-encoded.
std::string FileURL(const std::string& path);

// The application's help handler: opens HelpPageURL in the desktop's browser. Returns the
// address opened ("" for none).
std::string ApplOnHelp(const std::string& settingsFolder, const std::string& helpFolder, const std::string& webBase,
                       int context);

}  // namespace kv
