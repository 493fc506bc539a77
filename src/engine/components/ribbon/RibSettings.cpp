/*
 * Keeps the ribbon settings as one flat table of entries, each with a tag, a kind, a name and a
 * value, and moves that table to and from text files. StoreRibbonState replaces the entries of one
 * tag, and RibbonSettingsFileText writes the layout that LoadRibbonSettingsFromfile reads.
 * LoadStartupRibbonSettings tries the current file, then the old format, then the default file.
 * The loaders clear the table first and turn exceptions into a report and a false result; entries
 * read before a failure stay in the table. Files hold Windows-1252 and the table holds UTF-8, so
 * text is converted at both ends.
 */
#include "engine/components/ribbon/RibSettings.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVFmxUtils.h"

namespace kv {
namespace detail {
namespace {

constexpr const char* kRibSettingsModule = "RibButton";

// The lines of a text file: CR LF, a lone LF or a lone CR end a line; a last line without an
// end counts. The bytes are Windows-1252.
std::vector<std::string> SplitTextLines(const std::string& bytes) {
  // A line is stored when its end is met, so empty lines in between are kept and a final CR LF
  // adds no extra line. Each line is converted only once it is complete, as the line ends are
  // sought in the raw bytes.
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(Cp1252ToUtf8(line));
      line.clear();
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(Cp1252ToUtf8(line));
  return lines;
}

// False means only that the file could not be opened. A failure while reading throws instead, so
// that callers can tell an absent file from one that broke off.
bool ReadWholeFile(const std::string& fileName, std::string& bytes) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("Leesfout in " + fileName);
  return true;
}

// Throws on text that is no number, which ends the whole load; the loaders catch it and report it
// with the file name.
int32_t TextToInt(const std::string& text) {
  int32_t v = 0;
  if (!TryStrToInt(text, v)) throw std::runtime_error("'" + text + "' is not a valid integer value");
  return v;
}

std::string IntText(int64_t v) { return std::to_string(v); }

// The case does not matter, and any other text, an empty one included, counts as false.
bool FlagTrue(const std::string& text) { return UpperCase(text) == "TRUE"; }

}  // namespace
}  // namespace detail

// Only reserves room to avoid early reallocations; the table starts empty and may grow past 100.
TRibSettingsArray::TRibSettingsArray() { entries_.reserve(100); }

void TRibSettingsArray::AddRibSetting(int32_t tag, uint8_t kind, const std::string& name, int32_t value) {
  entries_.push_back({tag, kind, name, value});
}

// The remaining entries keep their order, which matters because the order of toolbar entries is
// the order of the buttons.
void TRibSettingsArray::RemoveTag(int32_t tag) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [tag](const RibSetting& e) { return e.Tag == tag; }),
                 entries_.end());
}

// Only the toolbar entries trade places; entries of other kinds stay at their index. The reversal
// runs over all tags at once, which also reverses each tag's own buttons: A and B of tag 1
// followed by C of tag 2 become C, B, A.
void TRibSettingsArray::ReverseToolbarEntries() {
  std::vector<std::size_t> places;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].Kind == rskToolbar) places.push_back(i);
  // b lies one past the last place still to swap, so an empty list needs no special case and a
  // middle entry stays put.
  for (std::size_t a = 0, b = places.size(); a + 1 < b; ++a, --b) std::swap(entries_[places[a]], entries_[places[b - 1]]);
}

std::vector<RibSetting> TRibSettingsArray::EntriesOf(int32_t tag) const {
  std::vector<RibSetting> out;
  for (const RibSetting& e : entries_)
    if (e.Tag == tag) out.push_back(e);
  return out;
}

// The old entries of the tag go first, so storing twice leaves no duplicates. The new ones are
// added at the end of the table, the toolbar names in the right-to-left order in which they come.
void StoreRibbonState(TRibSettingsArray& table, int32_t tag, const TRibbonStoredState& state) {
  table.RemoveTag(tag);
  for (const std::string& panel : state.HiddenPanels) table.AddRibSetting(tag, rskHiddenPanel, panel, 0);
  for (const std::string& name : state.ToolbarRightToLeft) table.AddRibSetting(tag, rskToolbar, name, 0);
  table.AddRibSetting(tag, rskOption, kRibOptHints, state.Hints ? 1 : 0);
  table.AddRibSetting(tag, rskOption, kRibOptToolbarShow, state.ToolbarVisible ? 1 : 0);
  table.AddRibSetting(tag, rskOption, kRibOptToolbarLocation, state.ToolbarLocation);
  table.AddRibSetting(tag, rskOption, kRibOptLargeImages, state.LargeImages ? 1 : 0);
  table.AddRibSetting(tag, rskOption, kRibOptMinimized, state.Minimized ? 1 : 0);
  table.AddRibSetting(tag, rskOption, kRibOptAllowCollapse, state.AllowCollapse ? 1 : 0);
  for (const std::string& page : state.HiddenPages) table.AddRibSetting(tag, rskHiddenPage, page, 0);
}

// A missing file gives a warning, while an empty file or a wrong first line gives false without
// any message.
bool LoadRibbonSettingsFromfile(TRibSettingsArray& table, const std::string& fileName) {
  table.Clear();
  try {
    std::string bytes;
    if (!detail::ReadWholeFile(fileName, bytes)) {
      ShowWarning("Ribbon instellingen bestand " + fileName + " niet gevonden!");
      return false;
    }
    const std::vector<std::string> lines = detail::SplitTextLines(bytes);
    if (lines.empty() || lines[0] != kRibbonSettingsHeader) return false;
    // Line 2 holds the last index; the lines themselves say how many entries there are.
    for (std::size_t i = 2; i < lines.size(); ++i) {
      std::string rest = lines[i];
      std::string tag, kind, name, value;
      // The fields are taken in the order in which RibbonSettingsFileText writes them; a change to
      // one must be made in the other.
      NextField(rest, tag, '\t');
      NextField(rest, kind, '\t');
      NextField(rest, name, '\t');
      NextField(rest, value, '\t');
      const int32_t tagNr = detail::TextToInt(tag);
      const int32_t kindNr = detail::TextToInt(kind);
      // Checked before the cast, because a kind of 256 would otherwise silently become 0.
      if (kindNr < 0 || kindNr > 255) throw std::range_error("Range check error");
      const int32_t valueNr = detail::TextToInt(value);
      table.AddRibSetting(tagNr, static_cast<uint8_t>(kindNr), name, valueNr);
    }
    return true;
  } catch (const std::exception& e) {
    ReportError(ekRead, detail::kRibSettingsModule, " LoadRibbonSettingsFromfile", e.what(), fileName);
    return false;
  }
}

// The old format has two parts: lines with a tag and an action name, then, after the line
// "#RibbonOptions", lines with a tag and three flags. In the second part tag 3 with True, False,
// True becomes three option entries for tag 3: hints 1, toolbar location 0 and minimized 1. A
// missing file gives false without a message.
bool LoadOldRibbonSettingsFromfile(TRibSettingsArray& table, const std::string& fileName) {
  table.Clear();
  try {
    std::string bytes;
    if (!detail::ReadWholeFile(fileName, bytes)) return false;
    bool options = false;
    for (const std::string& line : detail::SplitTextLines(bytes)) {
      // A line that starts with a tab has no tag, so it is skipped rather than failing as a
      // number.
      if (line.empty() || line[0] == '\t') continue;
      if (!options && line == "#RibbonOptions") {
        options = true;
        continue;
      }
      std::string rest = line;
      std::string tag;
      NextField(rest, tag, '\t');
      const int32_t tagNr = detail::TextToInt(tag);
      if (!options) {
        std::string action;
        NextField(rest, action, '\t');
        table.AddRibSetting(tagNr, rskToolbar, action, 0);
      } else {
        std::string hints, below, minimized;
        NextField(rest, hints, '\t');
        NextField(rest, below, '\t');
        NextField(rest, minimized, '\t');
        table.AddRibSetting(tagNr, rskOption, kRibOptHints, detail::FlagTrue(hints) ? 1 : 0);
        table.AddRibSetting(tagNr, rskOption, kRibOptToolbarLocation, detail::FlagTrue(below) ? 1 : 0);
        table.AddRibSetting(tagNr, rskOption, kRibOptMinimized, detail::FlagTrue(minimized) ? 1 : 0);
      }
    }
    // The old file lists a toolbar from left to right; the table holds it from right to left.
    table.ReverseToolbarEntries();
    return true;
  } catch (const std::exception& e) {
    ReportError(ekRead, detail::kRibSettingsModule, "LoadOldRibbonSettingsFromfile", e.what(), fileName);
    return false;
  }
}

// Builds the whole file in memory: the header, the last index, then one tab-separated line per
// entry. The conversion to Windows-1252 comes last and covers the names, mirroring the conversion
// on reading.
std::string RibbonSettingsFileText(const TRibSettingsArray& table) {
  std::string text = std::string(kRibbonSettingsHeader) + "\r\n" + detail::IntText(table.LastIndex()) + "\r\n";
  for (const RibSetting& e : table.Entries()) {
    text += detail::IntText(e.Tag) + "\t" + detail::IntText(e.Kind) + "\t" + e.Name + "\t" + detail::IntText(e.Value) +
            "\r\n";
  }
  return Utf8ToCp1252(text);
}

bool StoreRibbonSettingsTofile(const TRibSettingsArray& table, const std::string& fileName) {
  // Building the text is inside the try as well, so a failure there is reported like a failed
  // write.
  try {
    WriteFileSafely(fileName, RibbonSettingsFileText(table));
    return true;
  } catch (const std::exception& e) {
    ReportError(ekWrite, detail::kRibSettingsModule, "StoreRibbonSettingsTofile", e.what(), fileName);
    return false;
  }
}

// Returns the note about what was loaded, which stays empty when the current file was good. The
// table is judged by its number of entries, not by the loaders' results: with fewer than two the
// defaults are loaded.
std::string LoadStartupRibbonSettings(TRibSettingsArray& table, const std::string& settingsFolder,
                                      const std::string& shippedFolder) {
  table.Clear();
  std::string startupNote;
  std::string keptNote;
  const std::string current = FindFileIgnoringCase(settingsFolder, kRibbonSettingsFile);
  if (!current.empty()) {
    LoadRibbonSettingsFromfile(table, current);
    if (table.Count() < 2)
      keptNote = "Het bestand met de Ribbon-Instellingen (" + settingsFolder + kRibbonSettingsFile +
                 ") heeft niet het juiste formaat!";
  } else {
    const std::string old = FindFileIgnoringCase(settingsFolder, kRibbonOldSettingsFile);
    if (!old.empty()) {
      // After a No the table stays empty, and the check on the count below then brings in the
      // defaults.
      if (AskConfirmation("Ribbon instellingen van versie 2.9 en ouder worden omgezet naar het 3.0 formaat. Wilt U "
                          "doorgaan? Als u Nee kiest worden de 3.0 standaard ribbon instellingen gebruikt.")) {
        LoadOldRibbonSettingsFromfile(table, old);
        startupNote = "Oude Ribbon instellingen omgezet naar 3.0 versie";
      }
    } else {
      keptNote = "Geen bestanden gevonden met Ribbon-Instellingen";
    }
  }
  // Reached by a current file with too few entries, by a refused or failed conversion, and when no
  // file was found. The note set below replaces the one about a conversion.
  if (table.Count() < 2) {
    ShowInformation(keptNote + " De standaard Ribbon-Instellingen worden geladen!");
    // A default file in the settings folder goes before the one in the shipped folder.
    std::string orig = FindFileIgnoringCase(settingsFolder, kRibbonSettingsOrigFile);
    if (orig.empty()) orig = FindFileIgnoringCase(shippedFolder, kRibbonSettingsOrigFile);
    if (!orig.empty()) {
      LoadRibbonSettingsFromfile(table, orig);
    } else {
      table.Clear();
      ShowWarning("Bestand met standaard Ribbon instellingen (" + settingsFolder + kRibbonSettingsOrigFile +
                  ") niet gevonden!");
    }
    startupNote = keptNote + " Standaard Ribbon instellingen geladen";
  }
  return startupNote;
}

}  // namespace kv
