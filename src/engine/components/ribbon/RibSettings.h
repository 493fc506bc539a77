// The one table in which the program keeps the state of all its ribbons (quick-access toolbar,
// options, hidden panels and pages, keyed by each ribbon's tag), the settings file
// "ribbonSettings.csv" that holds it between runs, the read-only conversion of the older
// "RibbonQA.CSV", and the order in which the main window finds its ribbon settings at start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

inline constexpr const char* kRibbonSettingsFile = "ribbonSettings.csv";
inline constexpr const char* kRibbonSettingsOrigFile = "ribbonSettings_orig.csv";
inline constexpr const char* kRibbonOldSettingsFile = "RibbonQA.CSV";
inline constexpr const char* kRibbonSettingsHeader = "RibbonSettings: 1.0";
inline constexpr const char* kRibSeparatorName = "SEPARATOR";

// The kinds of entry.
enum TRibSettingKind : uint8_t {
  rskToolbar = 1,      // a toolbar button: an action's name or "SEPARATOR"
  rskOption = 2,       // one of the options below with its value
  rskHiddenPanel = 3,  // the component name of a hidden panel
  rskHiddenPage = 4,   // the component name of a hidden page
};

// The options every ribbon keeps.
inline constexpr const char* kRibOptHints = "HINTS";
inline constexpr const char* kRibOptToolbarShow = "BUTBARSHOW";
inline constexpr const char* kRibOptToolbarLocation = "BUTBARLOC";
inline constexpr const char* kRibOptLargeImages = "BUTBARLARGEIMAGES";
inline constexpr const char* kRibOptMinimized = "MINIMIZED";
inline constexpr const char* kRibOptAllowCollapse = "ALLOWCOLLAPSE";

struct RibSetting {
  int32_t Tag = 0;  // the tag of the ribbon the entry belongs to (1 = the main window)
  uint8_t Kind = 0;
  std::string Name;
  int32_t Value = 0;  // an option's value; 0 for the other kinds

  bool operator==(const RibSetting&) const = default;
};

// The table: entries in the order they were added; LastIndex is -1 when it is empty.
class TRibSettingsArray {
public:
  TRibSettingsArray();  // room for 100 entries

  int LastIndex() const { return static_cast<int>(entries_.size()) - 1; }
  int Count() const { return static_cast<int>(entries_.size()); }
  const RibSetting& operator[](int i) const { return entries_.at(static_cast<std::size_t>(i)); }
  const std::vector<RibSetting>& Entries() const { return entries_; }

  void Clear() { entries_.clear(); }
  void AddRibSetting(int32_t tag, uint8_t kind, const std::string& name, int32_t value);
  // Removes every entry of one ribbon; the others keep their order.
  void RemoveTag(int32_t tag);
  // Reverses the toolbar entries among the places they hold; other entries stay where they are.
  void ReverseToolbarEntries();
  // The entries of one ribbon, in table order.
  std::vector<RibSetting> EntriesOf(int32_t tag) const;

private:
  std::vector<RibSetting> entries_;
};

// What a ribbon stores of itself when its window closes.
struct TRibbonStoredState {
  std::vector<std::string> HiddenPanels;        // page by page, panels in child order
  std::vector<std::string> ToolbarRightToLeft;  // visible buttons; "SEPARATOR" for a separator
  bool Hints = false;
  bool ToolbarVisible = false;
  int32_t ToolbarLocation = 0;  // 0 top above the ribbon, 1 top below it, 2 left, 3 right, 4 bottom
  bool LargeImages = false;
  bool Minimized = false;
  bool AllowCollapse = true;
  std::vector<std::string> HiddenPages;
};

// Replaces the entries of ribbon `tag` by its state: hidden panels, toolbar buttons from the
// rightmost to the leftmost, the six options, hidden pages.
void StoreRibbonState(TRibSettingsArray& table, int32_t tag, const TRibbonStoredState& state);

// Empties the table and reads "ribbonSettings.csv" into it. A missing file is warned about;
// a first line other than "RibbonSettings: 1.0" reads nothing; a bad number stops reading
// with the error report, the entries before it stay. True when the whole file was read.
bool LoadRibbonSettingsFromfile(TRibSettingsArray& table, const std::string& fileName);

// Empties the table and converts the older toolbar and options file into it (nothing when the
// file does not exist). True when the file was read to its end.
bool LoadOldRibbonSettingsFromfile(TRibSettingsArray& table, const std::string& fileName);

// Writes the table (CR LF lines, Windows-1252); the old file survives a failure, which is
// reported. True when written.
bool StoreRibbonSettingsTofile(const TRibSettingsArray& table, const std::string& fileName);

// The table's contents as the settings file holds them.
std::string RibbonSettingsFileText(const TRibSettingsArray& table);

// The main window's start: "ribbonSettings.csv" from the settings folder, else a conversion of
// "RibbonQA.CSV" after the user agrees, and when that leaves fewer than two entries the
// default file "ribbonSettings_orig.csv" from the settings folder or from the program's
// shipped files. Returns the start-up note the main window shows (empty when the settings
// file was read as it should).
std::string LoadStartupRibbonSettings(TRibSettingsArray& table, const std::string& settingsFolder,
                                      const std::string& shippedFolder);

}  // namespace kv
