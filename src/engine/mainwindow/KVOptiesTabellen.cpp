/*
 * Applies choices about table colours, ribbons and naming to records the caller owns; the
 * functions keep no state between calls. Colour and ribbon changes are written straight into the
 * TOpties record, the calendar settings or the ribbon table, so undoing them needs a copy taken
 * beforehand. The ribbon's two gradient colours live in the caller's pair and are mirrored in the
 * record under the "Windows" style, from where AdaptTableColors reads them back. Names take a
 * slower path: they are edited in a separate TNameTables and reach the session only through
 * StoreNameTables.
 */
#include "engine/mainwindow/KVOptiesTabellen.h"

#include <stdexcept>

#include "engine/core/KZUtilsDraw.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVClock.h"

namespace kv {

// Indexed by the item number of kTableColorItems, so both arrays must keep the same order.
// SetTableColor also relies on GridEdgeColor being at index 10.
const std::array<TOptiesColorField, 11> kTableColorFields = {
    &TOpties::ColorFixedCell,       &TOpties::ColorGridcell,        &TOpties::GridBgColor1,
    &TOpties::GridBgColor2,         &TOpties::ColorGridSelCell,     &TOpties::GridSelRowColor,
    &TOpties::GridPosCurrencyColor, &TOpties::GridNegCurrencyColor, &TOpties::DefGridFixedMarkedColor,
    &TOpties::GridLineColor,        &TOpties::GridEdgeColor};

// Runs parallel to kTableFontItems: the same index must mean the same font in both.
const std::array<TOptiesFontField, 3> kTableFontFields = {&TOpties::GridFixedFont, &TOpties::GridFont,
                                                          &TOpties::TabFont};

namespace detail {
namespace {

// Computed colours are stored as plain colours.
int32_t Plain(TColor c) { return c & 0x00FFFFFF; }

}  // namespace
}  // namespace detail

// The range check comes before the write, so a bad item throws with the record unchanged.
void SetTableColor(TOpties& o, int item, int32_t color) {
  if (item < 0 || item >= static_cast<int>(kTableColorFields.size()))
    throw std::out_of_range("colour item " + std::to_string(item));
  o.*kTableColorFields[static_cast<std::size_t>(item)] = color;
  if (item == 10) o.UseGridEdgeColor = true;
}

// Switching this off leaves the other switch alone, so both can be off but these setters never
// leave both on.
void SetFixedCellShadow(TOpties& o, bool on) {
  o.FixedGridCellShadow = on;
  if (on) o.UseFixedGridBM = false;
}

void SetUseFixedGridBM(TOpties& o, bool on) {
  o.UseFixedGridBM = on;
  if (on) o.FixedGridCellShadow = false;
}

// Works in layers whose order matters: base cell and font colours, then the light or dark set,
// then the override for UseFixedGridBM, and last the ribbon. Without withRibbon, rib1 and rib2
// stay as they were. GridEdgeColor and its switch are not touched in any case.
void AdaptTableColors(TOpties& o, CalendarSettings& cal, const TStyleColors& style, bool adjust, bool withRibbon,
                      bool windowsStyle, int32_t& rib1, int32_t& rib2) {
  using detail::Plain;
  // Stays true both for the standard colours and for an adapted style with dark text; only light
  // text clears it.
  bool lightSet = true;
  if (adjust) {
    o.ColorFixedCell = Plain(style.ButtonFace);
    o.ColorGridcell = Plain(style.Grid);
    o.GridFixedFont.Color = Plain(style.Text);
    o.GridFont.Color = Plain(style.Text);
    // The plain average of the three channels decides: white text gives 255 and takes the dark
    // set, while 0x808080 gives exactly 128 and still counts as dark text.
    const int mean = (GetRValue(style.Text) + GetGValue(style.Text) + GetBValue(style.Text)) / 3;
    if (mean > 128) {
      // Light text: a style with dark cells.
      lightSet = false;
      o.GridNegCurrencyColor = Plain(ShiftBrightness(0x0000FF, 90));
      o.GridPosCurrencyColor = Plain(MakeRGB(0, 218, 0));
      o.DefGridFixedMarkedColor = 0x00FFFF;
      // Both row backgrounds derive from ColorGridcell, which must already hold the style's grid
      // colour here.
      o.GridBgColor1 = Plain(ShiftBrightness(o.ColorGridcell, 20));
      o.GridBgColor2 = Plain(ShiftBrightness(o.ColorGridcell, 40));
      o.ColorGridSelCell = 0x800000;
      o.GridLineColor = 0xC0C0C0;
      o.GridSelRowColor = Plain(ShiftBrightness(0xFF0000, 40));
      cal.KleurOverig = 0x808080;
      cal.KleurOfficieel = 0xFF0000;
      cal.KleurEigen = 0x008000;
    }
  } else {
    o.ColorFixedCell = 0x808000;
    o.ColorGridcell = 0xFFFFFF;
    o.GridFixedFont.Color = 0xFFFF00;
    o.GridFont.Color = 0x800000;
  }
  if (lightSet) {
    o.GridPosCurrencyColor = 0x008000;
    o.GridNegCurrencyColor = 0x0000FF;
    o.DefGridFixedMarkedColor = 0xFF0000;
    o.ColorGridSelCell = 0xFFFF00;
    o.GridBgColor1 = 0xC0FFFF;
    o.GridBgColor2 = 0xFFFFC0;
    o.GridLineColor = 0;
    o.GridSelRowColor = 0xC0C0C0;
    cal.KleurOverig = 0xC0C0C0;
    cal.KleurOfficieel = 0xF0CAA6;
    cal.KleurEigen = 0xC0DCC0;
  }
  // Has to follow both colour sets, because it replaces the fixed cells' font colour and marked
  // colour whichever set was chosen.
  if (o.UseFixedGridBM) {
    o.GridFixedFont.Color = 0xFFFF00;
    o.DefGridFixedMarkedColor = 0x00FFFF;
  }
  if (withRibbon) {
    if (!windowsStyle) {
      rib2 = Plain(style.ButtonFace);
      rib1 = Plain(ShiftBrightness(style.ButtonFace, 40));
    } else {
      rib1 = o.GradientColor1;
      rib2 = o.Gradientcolor2;
    }
  }
}

// The chosen end is written first, then copied to the other end when there is no gradient.
// Choosing 0x808080 for the bottom without a gradient thus gives rib1 and rib2 both 0x808080.
void SetRibbonGradientColor(TOpties& o, bool bottom, int32_t color, bool gradient, bool windowsStyle, int32_t& rib1,
                            int32_t& rib2) {
  (bottom ? rib2 : rib1) = color;
  if (!gradient) (bottom ? rib1 : rib2) = color;
  if (windowsStyle) {
    o.GradientColor1 = rib1;
    o.Gradientcolor2 = rib2;
  }
}

void RibbonGradientOff(TOpties& o, bool windowsStyle, int32_t& rib1, int32_t& rib2) {
  rib2 = rib1;
  o.BBarGradients = false;
  // Under "Windows" the settings give the ribbon its colours at the next start: they must
  // say the same, or the gradient comes back.
  if (windowsStyle) {
    o.GradientColor1 = rib1;
    o.Gradientcolor2 = rib2;
  }
}

// A name that no option entry carries leaves all values as they were. Only tag, kind, name and
// value are carried over, so a further field in RibSetting would have to be passed on here too.
void SetRibbonOption(TRibSettingsArray& table, const std::string& name, int32_t value) {
  // The table hands out its entries read-only: rebuild it with the new values in place.
  TRibSettingsArray updated;
  for (const RibSetting& e : table.Entries())
    updated.AddRibSetting(e.Tag, e.Kind, e.Name, e.Kind == rskOption && e.Name == name ? value : e.Value);
  table = updated;
}

// Item 0 ("-") gives location -1, item 1 gives 0 and item 5 gives 4. The last item only clears the
// show option, so the stored location survives hiding. On refusal neither the table nor location
// is changed.
bool ChooseToolbarLocation(TRibSettingsArray& table, int item, int& location) {
  if (item < 0 || item >= static_cast<int>(kToolbarLocationItems.size())) {
    ShowWarning(kNoToolbarLocationWarning);
    return false;
  }
  if (item == static_cast<int>(kToolbarLocationItems.size()) - 1) {
    SetRibbonOption(table, kRibOptToolbarShow, 0);
    location = -2;
    return true;
  }
  SetRibbonOption(table, kRibOptToolbarShow, 1);
  SetRibbonOption(table, kRibOptToolbarLocation, item - 1);
  location = item - 1;
  return true;
}

namespace detail {
namespace {

// The keys of the standard keyboard that type punctuation, with what they type without and
// with Shift.
struct TPunctKey {
  uint8_t Key;
  char Plain;
  char Shifted;
};
// No entry may use code 0, which RibbonKeyOfChar takes to mean that no key was found.
constexpr std::array<TPunctKey, 11> kPunctKeys = {{{186, ';', ':'},
                                                   {187, '=', '+'},
                                                   {188, ',', '<'},
                                                   {189, '-', '_'},
                                                   {190, '.', '>'},
                                                   {191, '/', '?'},
                                                   {192, '`', '~'},
                                                   {219, '[', '{'},
                                                   {220, '\\', '|'},
                                                   {221, ']', '}'},
                                                   {222, '\'', '"'}}};
// The position in the string is the digit: '!' stands at 1 and gives key '1' (49).
constexpr const char* kShiftedDigits = ")!@#$%^&*(";  // Shift with 0..9

}  // namespace
}  // namespace detail

// Letters of either case give the capital's code, so 'a' gives 65; '?' gives 191, the key it
// shares with '/'. keyNr is written only on success, so a refused character keeps the previous
// key.
bool RibbonKeyOfChar(char32_t c, uint8_t& keyNr) {
  uint8_t key = 0;
  if (c == U' ' || (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z')) {
    key = static_cast<uint8_t>(c);
  } else if (c >= U'a' && c <= U'z') {
    key = static_cast<uint8_t>(c - U'a' + U'A');
  } else if (c > 32 && c < 127) {
    // The range test above keeps c within 33..126, so narrowing it to char loses nothing.
    const std::string digits = detail::kShiftedDigits;
    const std::size_t d = digits.find(static_cast<char>(c));
    if (d != std::string::npos) key = static_cast<uint8_t>('0' + d);
    for (const auto& p : detail::kPunctKeys)
      if (p.Plain == static_cast<char>(c) || p.Shifted == static_cast<char>(c)) key = p.Key;
  }
  if (key == 0) {
    ShowWarning(kPrintableKeysOnly);
    return false;
  }
  keyNr = key;
  return true;
}

// Not an exact inverse of RibbonKeyOfChar: a typed '?' comes back as "/", '!' as "1" and 'a' as
// "A", because only the key is stored.
std::string RibbonKeyChar(uint8_t keyNr) {
  if (keyNr == 32 || (keyNr >= '0' && keyNr <= '9') || (keyNr >= 'A' && keyNr <= 'Z'))
    return std::string(1, static_cast<char>(keyNr));
  for (const auto& p : detail::kPunctKeys)
    if (p.Key == keyNr) return std::string(1, p.Plain);
  return "";
}

TNameTables NameTablesOf(const Session& session) { return {session.BrontypeInUitNamen, session.GroeptypeInUitNamen}; }

// Fills a throwaway session and copies its names out, so the running session is not involved. The
// clock is declared first and therefore outlives the session built on it.
TNameTables DefaultNameTables() {
  const TFixedClock clock(0);
  Session builtIn(clock);
  FillShortNameTables(builtIn);
  return NameTablesOf(builtIn);
}

void StoreNameTables(Session& session, const TNameTables& names) {
  // Generic because the two tables differ in length, 14 rows for sources and 5 for groups.
  auto store = [](auto& target, const auto& source) {
    for (std::size_t i = 0; i < target.size(); ++i) {
      target[i].In = CutToShortString(source[i].In, 20);
      target[i].Uit = CutToShortString(source[i].Uit, 20);
    }
  };
  store(session.BrontypeInUitNamen, names.Bron);
  store(session.GroeptypeInUitNamen, names.Groep);
}

// Both questions come before the first write, so cancelling the second one also leaves every row
// as it was.
bool ChangeAllNames(TNameTables& names) {
  std::string in = "Inkomsten";
  if (!InputText("Benaming wijzigen", "Geef de standaard benaming voor de geldstroom NAAR een bron/groep:", in, 20))
    return false;
  std::string uit = "Uitgaven";
  if (!InputText("Benaming wijzigen", "Geef de standaard benaming voor de geldstroom VAN een bron/groep:", uit, 20))
    return false;
  for (auto& row : names.Bron) row.In = in, row.Uit = uit;
  for (auto& row : names.Groep) row.In = in, row.Uit = uit;
  return true;
}

}  // namespace kv
