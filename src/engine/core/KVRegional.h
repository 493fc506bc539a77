// Regional settings of the program and the small routines that round, convert and format
// amounts. Every stored amount is in euro; amounts are shown and entered in euro or in the
// old guilder, converted with a fixed rate that the book's settings may change.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVFormatSettings.h"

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

// The regional settings at program start: the user's locale with its date separator checked
// against how the locale itself writes `today` (a locale whose short date format writes "-"
// while it reports "/" as separator ends with "-"), and the currency and colour defaults.
TRegionalSettings StartRegional(const TFormatSettings& locale, TDateTime today);

// The largest amount the program takes in or books: a thousand billion in either direction.
// Far beyond any household's figures, and small enough that every cent of it is exact in a
// double and a year's totals of such amounts stay finite. NaN and infinity are no amounts.
constexpr double kMaxBedrag = 1e12;
bool IsValidBedrag(double x);
// The warning of every field that refuses an amount outside that limit.
extern const char* const kBedragBuitenGrens;
// True for an amount within the limit; otherwise shows kBedragBuitenGrens and gives false.
bool CheckBedrag(double x);

// A number field of a window, as the window stores it: the name the window shows it by, its
// range (an amount's limit unless the field takes less), whether only whole numbers, the decimals
// it shows (two for an amount; three or more for a meter reading, a price or litres: a point
// before three digits is then a decimal sign, ParseFieldNumber), and whether it may be left empty
// (then it reads as `IfEmpty`).
struct TNumberField {
  std::string Name;
  double Min = -kMaxBedrag;
  double Max = kMaxBedrag;
  bool BelowMax = false;  // the maximum itself is not taken (a percentage below 100)
  bool Whole = false;
  int Decimals = 2;
  bool MayBeEmpty = false;
  double IfEmpty = 0;
};
// The amount of a transaction as the entry window and its neighbours ask it.
inline const TNumberField kBedragVeld{.Name = "Bedrag"};

// Why the text typed in `field` cannot be stored: no number (letters, a mistyped number such as
// "1.2OO,00" or thousands points that do not group by three, "1.23,45"), nothing typed where a number is needed, a fraction where a whole number is, or a
// number outside the range; each said with the field's name. Empty when it can.
std::string NumberFieldRefusal(const std::string& text, const TNumberField& field, const TFormatSettings& fs);
// The same; without a refusal the number typed is put into `value` (left as it was otherwise).
std::string NumberFieldRefusal(const std::string& text, const TNumberField& field, const TFormatSettings& fs,
                               double& value);
// The number typed in `field` into `value`; otherwise the refusal is shown, `value` is left as it
// was and the result is false: the window stays with what was typed and stores nothing.
bool ReadNumberField(const std::string& text, const TNumberField& field, const TFormatSettings& fs, double& value);
// The question for one number (InputText), asked again with the refusal until `text` is a number
// of `field`, put into `value`; false when it is cancelled.
bool InputNumberField(const std::string& caption, const std::string& prompt, std::string& text, uint8_t maxLength,
                      const TNumberField& field, const TFormatSettings& fs, double& value);

// x rounded to whole hundredths (ten-thousandths): halves go to the even neighbour.
double Round2Decimals(double x);
double Round4Decimals(double x);
// x cut toward zero to whole hundredths; a double a hair under a whole cent (1.13 is stored
// as 1.1299999...) keeps that cent.
double Trunc2Decimals(double x);

// Amounts in euro rounded (cut) to whole cents of the currency `euro` names: euro cents, or
// guilder cents converted back to euro.
double RoundInValuta(const Session& session, bool euro, double x);
double TruncInValuta(const Session& session, bool euro, double x);
// Euro into the currency `euro` names, and back.
double EuroToValuta(const Session& session, bool euro, double x);
double ValutaToEuro(const Session& session, bool euro, double x);
std::string ValutaSymbol(const Session& session, bool euro);

// An amount in euro written in the display currency (ValutaMode) or the one `euro` names:
// two decimals with the user's thousands and decimal separators; the Valuta forms put the
// currency symbol and a blank in front ("€ 1.234,50").
std::string FormatBedrag(const Session& session, double x);
std::string FormatBedragIn(const Session& session, bool euro, double x);
std::string FormatBedragValuta(const Session& session, double x);
std::string FormatBedragValutaIn(const Session& session, bool euro, double x);
// The price text of a fund: a bond fund's price (a fraction) as a percentage followed by " %",
// any other with the currency symbol, a blank and the price in that currency; both with the
// fund's number of price decimals.
std::string FormatKoers(const Session& session, const belegingsfondsen& fund, bool euro, double x);

}  // namespace kv
