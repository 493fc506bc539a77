// Regional settings of the program and the small routines that round, convert and format
// amounts. Every stored amount is in euro; amounts are shown and entered in euro or in the
// old guilder, converted with a fixed rate that the book's settings may change.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/KVFormatSettings.h"

namespace kv {

class Session;
struct belegingsfondsen;

constexpr double kDefaultGuldenRate = 2.20371;

// Windows system colours (0xFF0000nn) that the theme colours start from.
constexpr int32_t kClWindowText = static_cast<int32_t>(0xFF000008u);
constexpr int32_t kClMenu = static_cast<int32_t>(0xFF000004u);
constexpr int32_t kClMenuHighlight = static_cast<int32_t>(0xFF00001Du);
constexpr int32_t kClWindow = static_cast<int32_t>(0xFF000005u);
constexpr int32_t kClBtnFace = static_cast<int32_t>(0xFF00000Fu);

struct TRegionalSettings {
  TFormatSettings UserFormatSettings = DutchFormatSettings();
  std::string ShortDateFormatSep = "dd-mm-yyyy";  // short date format, "/" as the date separator
  double GuldenRate = kDefaultGuldenRate;         // guilders per euro
  std::string EuroSymbol = "\xE2\x82\xAC";        // "€"
  std::string OldValutaSymbol = "fl";
  uint8_t DarkModeSetting = 0;
  uint8_t DarkMode = 0;
  // Text, menu, menu highlight, window and button-face colour.
  std::array<int32_t, 5> ThemeColors = {kClWindowText, kClMenu, kClMenuHighlight, kClWindow, kClBtnFace};
};

// The Dutch month and day names the program shows.
inline constexpr std::array<const char*, 12> MaandNamen = {"Januari", "Februari", "Maart",     "April",
                                                           "Mei",     "Juni",     "Juli",      "Augustus",
                                                           "September", "Oktober", "November", "December"};
inline constexpr std::array<const char*, 12> KorteMaandNamen = {"Jan", "Feb", "Mrt", "Apr", "Mei", "Jun",
                                                                "Jul", "Aug", "Sep", "Okt", "Nov", "Dec"};
inline constexpr std::array<const char*, 7> DagNamen = {"Maandag", "Dinsdag", "Woensdag", "Donderdag",
                                                        "Vrijdag", "Zaterdag", "Zondag"};
inline constexpr std::array<const char*, 7> KorteDagNamen = {"Ma", "Di", "Wo", "Do", "Vr", "Za", "Zo"};

}  // namespace kv
