// The colour dialog's model: the hexagon of colours the picker offers (with the grey row below
// it), the nearest offered colour, the picker's description of a colour, and the dialog's state
// (current and new colour, preview, the 16 standard colours) without any widget.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/platform/KVColors.h"

namespace kv {

inline constexpr int kCustomColorEntries = 16;
using TCustomColors = std::array<int32_t, kCustomColorEntries>;

// One cell of the picker: its place in the hexagon (axial coordinates, the centre 0,0; the grey
// row has Row = kHexaRadius + 2) and its colour.
struct THexaCell {
  int Q = 0;
  int R = 0;
  TColor Color = clWhite;
  bool Grey = false;
};

inline constexpr int kHexaRadius = 6;  // rings around the white centre
inline constexpr int kHexaGreys = 15;  // black to white in the row under the hexagon

// Every cell the picker offers, the hexagon first, then the grey row from black to white.
const std::vector<THexaCell>& HexaCells();
// The index of the offered colour nearest to `color` (a real colour).
int NearestHexaCell(TColor color);

// The picker's description of a colour: %r, %g and %b become red, green and blue as numbers,
// %hex the colour as six hexadecimal digits red, green, blue.
std::string FormatColorHint(const std::string& format, TColor color);
inline constexpr const char* kColorHintFormat = "RGB(%r, %g, %b)\r Hex: %hex";

// A system colour becomes its real colour; any other colour stays as it is.
TColor ResolveColor(TColor color, const TSystemColors& sys);

// "Selecteer een kleur" as data: what the panels, labels and the list show.
struct TColorDialogState {
  TColor Current = clBlack;      // the colour the dialog opened with, resolved
  TColor Selected = clBlack;     // the picker's selected colour
  bool Preview = false;
  bool EditBackground = false;
  TColor Background = clWhite;
  TColor Text1 = clBlack;
  TColor Text2 = clBlack;
  TColor Text3 = clBlack;
  bool NearestNote = false;      // "Dichtsbijzijnde kleur geselecteerd"
  bool NewShown = false;         // the panel "Nieuwe kleur" shows the picker's colour
  std::array<TColor, kCustomColorEntries> List{};  // entries "1".."16"
  int ListIndex = 0;

  // Opening: the current colour resolved, the list from the standard colours, its first entry
  // selected, the picker on the nearest colour it offers.
  void Open(TColor color, const TCustomColors& custom, const TSystemColors& sys);
  // The picker moved to `color`: the new-colour panel shows it; in preview mode it becomes the
  // background (EditBackground) or the colour of "Demo kleur 1".
  void PickerChanged(TColor color);
  // A click on a colour panel (the current or the new colour) puts it into the selected entry.
  void PanelClick(TColor panelColor);
  // A double click on an entry: the picker selects its colour.
  void ListDoubleClick(int index);
  // On closing, OK or not, the list becomes the standard colours.
  void Close(TCustomColors& custom) const;
};

}  // namespace kv
