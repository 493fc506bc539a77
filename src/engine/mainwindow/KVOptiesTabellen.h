// Three pages of the options window without their controls: "&Tabellen en Subpagina's" (the
// colours and fonts of every table, which it changes at once, and the adapting of all table
// colours to the visual style), "&Ribbons" (the ribbon colours, the options every ribbon keeps
// and the key that activates the ribbon) and "Benaming" (the words for money into and out of
// each kind of source and group).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/KVSession.h"
#include "engine/core/records/CalendarSettings.h"
#include "engine/components/ribbon/RibSettings.h"
#include "engine/core/records/KVOpties.h"

namespace kv {

// ---- "&Tabellen en Subpagina's" ---------------------------------------------------------------

using TOptiesColorField = int32_t TOpties::*;
using TOptiesFontField = FontRecord TOpties::*;

inline constexpr std::array<const char*, 11> kTableColorItems = {
    "Tabel vaste cellen achtergrond",
    "Tabel standaard cellen achtergrond (Rij 1)",
    "Tabel cellen achtergrond 2 (Rij 3)",
    "Tabel cellen achtergrond 3 (Rij 4)",
    "Tabel geselecteerde cellen achtergrond",
    "Tabel geselecteerde rij achtergrond (Rij 2)",
    "Tabel positieve saldo's font kleur",
    "Tabel negatieve saldo's font kleur",
    "Tabel vaste cel gemarkeerd fontkleur",
    "Tabel lijnen",
    "Tabel cel randen kleur"};
extern const std::array<TOptiesColorField, 11> kTableColorFields;

inline constexpr std::array<const char*, 3> kTableFontItems = {"Tabel vaste cellen", "Tabel cellen",
                                                              "Boekjaar/Subpagina/Ribbon"};
extern const std::array<TOptiesFontField, 3> kTableFontFields;

// A colour chosen for a "Kleur" item, stored at once; the cell-edge colour also switches the
// edge colour on. std::out_of_range for another item.
void SetTableColor(TOpties& o, int item, int32_t color);

// "Tabel 3D vaste cellen 1" (FixedGridCellShadow) and "... 2" (UseFixedGridBM) exclude each
// other: ticking one clears the other.
void SetFixedCellShadow(TOpties& o, bool on);
void SetUseFixedGridBM(TOpties& o, bool on);

// The colours of the active style that the tables adapt to, as real colours.
struct TStyleColors {
  int32_t ButtonFace = 0xF0F0F0;
  int32_t Grid = 0xFFFFFF;  // the background of a table's cells
  int32_t Text = 0x000000;
};

// "Tabelkleuren aanpassen aan skin": with `adjust` the table colours follow the style (a light
// set for dark text, a dark set for light text), without it they return to the standard ones;
// the calendar's three marking colours go with them. With `withRibbon` (a choice in the skin
// list) the ribbon colours follow too: under a style of its own the button face and that
// colour lightened by 40, under "Windows" the settings' gradient colours.
void AdaptTableColors(TOpties& o, CalendarSettings& calendar, const TStyleColors& style, bool adjust,
                      bool withRibbon, bool windowsStyle, int32_t& ribGradientColor1, int32_t& ribGradientColor2);

// ---- "&Ribbons" -------------------------------------------------------------------------------

// "Gradiënt kleur boven" (top) or "... onder": the ribbon colour; without a gradient the other
// colour becomes the same, and under the plain "Windows" style the settings' gradient colours
// take both.
void SetRibbonGradientColor(TOpties& o, bool bottom, int32_t color, bool gradient, bool windowsStyle,
                            int32_t& ribGradientColor1, int32_t& ribGradientColor2);
// "Ribbon Gradiënt" unticked: the bottom colour becomes the top colour and the toolbar loses
// its gradient.
void RibbonGradientOff(TOpties& o, bool windowsStyle, int32_t& ribGradientColor1, int32_t& ribGradientColor2);

// Every option entry of that name, of every ribbon, gets the value.
void SetRibbonOption(TRibSettingsArray& table, const std::string& name, int32_t value);

inline constexpr std::array<const char*, 7> kToolbarLocationItems = {
    "-", "Top, boven ribbon", "Top, onder ribbon", "Links", "Rechts", "Onder", "Niet weergeven"};
inline constexpr const char* kNoToolbarLocationWarning =
    "Kies een locatie in de dropdownbox voor het klikken op de wijziggen button";
// "Wijzigen" with item `item` of "Locatie werkbalk": the toolbar hidden ("Niet weergeven") or
// shown at location item - 1. No item (-1) gives the warning and changes nothing; false then.
// `location` receives the location for the sample ribbon (-2 when hidden).
bool ChooseToolbarLocation(TRibSettingsArray& table, int item, int& location);

// "Ribbon activeren met toets:": a typed printable character (32..126) gives the key's code as
// the platform numbers keys (letters as capitals, digits as themselves, punctuation by its
// key on the standard keyboard); anything else is refused with the warning.
inline constexpr const char* kPrintableKeysOnly = "Alleen afdrukbare toetsen/tekens zijn toegestaan!";
bool RibbonKeyOfChar(char32_t typed, uint8_t& keyNr);
// The character the keyboard types on that key without Shift ("" for a key without one).
std::string RibbonKeyChar(uint8_t keyNr);

// ---- "Benaming" --------------------------------------------------------------------------------

struct TNameTables {
  std::array<TInUitNamen, 14> Bron;
  std::array<TInUitNamen, 5> Groep;
};
TNameTables NameTablesOf(const Session& session);
// The built-in names ("Standaard benamingen herstellen").
TNameTables DefaultNameTables();
// OK: the words into and out of every row, each cut to 20 characters.
void StoreNameTables(Session& session, const TNameTables& names);
// "Alle benamingen wijzigen": asks the two words ("Inkomsten" and "Uitgaven" offered) and puts
// them in every row; true when both questions were confirmed, else nothing changes.
bool ChangeAllNames(TNameTables& names);

}  // namespace kv
