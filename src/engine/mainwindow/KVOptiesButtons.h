// The page "Buttons en Werkblad" of the options window without its controls: the look of one
// book year as the page's sample shows it (styles, colours, fonts, sheet size), read from the
// year's style entry and stored back, with the moving of the year's buttons when a change of
// style changes their heights, and the values the page keeps for all years.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/records/KVFontRecord.h"
#include "engine/storage/KZYearButtonStyles.h"
#include "engine/storage/KVBookFile.h"
#include "engine/core/records/KVOpties.h"

namespace kv {

// What the sample shows of one year. Style.ButtonColor is the colour of the year's buttons,
// Style.AmountFont the amount font; the name and sub-line fonts are those of the settings.
struct TYearSample {
  TYearButtonStyle Style;
  FontRecord NameFont;  // DefButFont
  FontRecord SubFont;   // DefSubFont
  TYearSheetSize Sheet;
};

// The year's entry and sheet size with the settings' two button fonts. A year outside the
// tables reads as 1980, as every reader of the entries does.
TYearSample LoadYearSample(const TOpties& o, const TBookTables& tables, int year);

// The "Kleur" list of the page; items marked "*" reach existing buttons with "Alle buttons in
// boekjaar".
inline constexpr std::array<const char*, 11> kYearColorItems = {
    "Bedragen positieve saldo's", "Bedragen negatieve saldo's", "Bedragen nul saldo",
    "Bedragen achtergrond",       "Verbindingspijlen",          "Werkblad",
    "Button kleur *",             "Button naam *",              "Subbutton naam *",
    "Button rand (alleen buttonstijl 1)", "Button schaduw (aleen buttonstijl 1)"};
// The "Font" list of the page.
inline constexpr std::array<const char*, 3> kYearFontItems = {"Button-naam *", "Button-bedrag",
                                                             "Button-subbronnaam *"};

// The sample's colour that a "Kleur" item edits; std::out_of_range for another item.
int32_t& YearSampleColor(TYearSample& sample, int item);
// The sample's font that a "Font" item edits; std::out_of_range for another item.
FontRecord& YearSampleFont(TYearSample& sample, int item);

// The worksheet size fields' ranges.
constexpr int kSheetMinWidth = 500, kSheetMaxWidth = 5000;
constexpr int kSheetMinHeight = 300, kSheetMaxHeight = 3000;
// The standard button width's range.
constexpr int kButWidthMin = 100, kButWidthMax = 600;

// Per sub-page 1..10 (entry 0 unused) the most lines a button of the year shows there: 3 for a
// fund whose own source stands on it, the member count of a main group that does not drop its
// lines down; other buttons show none.
std::array<int, 11> LinesPerSubPage(const Book& book, int year);

// The height of a button with `lines` lines: 44 for button style 1, else 50, plus per line 19
// for sub-button styles 1 and 4, 25 for style 2 and 27 for style 3.
int StyleButtonHeight(int buttonStyle, int subButtonStyle, int lines);

// The question asked before the year's buttons move with the new heights.
inline constexpr const char* kMoveButtonsQuestion =
    "De verschillende (sub)buttonstijlen geven buttons met verschillende hoogtes. Wilt u dat Kasvolode "
    "bronnen automatisch verplaatst zodat de layout ongeveer hetzelfde blijft?";
// The question asked the first time "Alle buttons in boekjaar" is chosen.
inline constexpr const char* kAllButtonsQuestion =
    "Met deze optie worden de buttonkleuren en -fonts van alle buttons (bronnen, groepen enz.) in dit boekjaar "
    "gewijzigd in de nieuwe standaard kleuren/fonts. Normaal worden deze buttonkleuren en -fonts per button "
    "ingesteld via het bewerken menu. Gebruik deze optie alleen als u de stijl van een heel boekjaar wilt "
    "aanpassen! Wilt u doorgaan?";

// Stores the sample as the look of `year` (when another year is chosen, and by OK): the sheet
// size; when the new styles give the buttons of a sub-page another height, after the question,
// the y of the year's sources, groups and formulas scaled by their sub-page's ratio and the
// sheet height by the largest; the year's entry; with `allButtons` the colour and fonts of the
// year's sources and groups; the settings' worksheet defaults from the entry of the last book
// year; and the settings' two button fonts. Nothing happens for a year outside the tables.
void StoreYearSample(Book& book, TBookTables& tables, const TYearSample& sample, int year, bool allButtons);

// The design resolution as typed: a whole number from 51 to 499 is taken; anything else is not.
bool DesignPPIFromText(const std::string& text, uint16_t& ppi);
// The warning when the field is left with a text DesignPPIFromText does not take.
inline constexpr const char* kDesignPPIWarning = "Heel getal tussen de 50 en 500 verwacht";

}  // namespace kv
