// What the program's own buttons draw and measure, without a window: the frame of a button in
// its three styles, and the face of an amount button (name, currency and amount, picture,
// markers and the per-source lines), with the hit tests of its lines and markers. The button
// widgets keep these values and call these routines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/KVCanvas.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

// (red + green + blue) / 3 of a real colour.
int ColorBrightness(TColor rgb);
// The least contrast an amount or a text of a button has on its panel (the accessibility
// guidelines' 4.5:1, as the grid's texts).
inline constexpr double kAmountContrast = 4.5;
// `text` when it has the contrast kAmountContrast on `ground` (both real colours), else a shade of
// it that has, or white on a dark ground and black on a light one when it hardly differs from
// the ground: amounts stay readable on every panel colour the settings allow.
TColor ReadableOn(TColor text, TColor ground);

// --- The frame --------------------------------------------------------------------------------

struct TNBDrawLook {
  TColor Color = clBtnFace;
  TColor EdgeColor = clWindowFrame;
  TColor ShadowColor = clBtnShadow;
  TColor BackgroundColor = clBtnFace;
  int ShadowLength = 3;
  uint8_t ButtonStyle = 3;     // 1 flat with drop shadow, 2 rounded bevel, 3 strong rounded bevel
  uint8_t SubButtonStyle = 0;  // 1..4: how a hovered or marked line looks
  bool Down = false;
  bool UseHighColors = false;
};

// The light and shadow steps of the bevelled styles for a face colour (real colour).
struct TBevelSteps {
  int Light = 0;
  int Shadow = 0;
};
TBevelSteps FrameBevelSteps(uint8_t buttonStyle, TColor faceRgb);

// The frame over the whole control (width x height); nothing for a style other than 1, 2, 3.
void PaintNBDrawFrame(TCanvas& c, const TNBDrawLook& look, int width, int height);
// Where the face picture goes, given the face offsets the measuring set.
TPoint NBDrawFacePosition(const TNBDrawLook& look, int faceLeft, int faceTop);
bool NBDrawHasFrame(const TNBDrawLook& look);

// --- The amount button ----------------------------------------------------------------------

enum TNBMarker { nmGroup = 0, nmFormula = 1, nmBankRek = 2, nmInfo = 3 };
using TNBMarkerImages = std::array<TPixelImage, 4>;
constexpr int kNBMarkerSize = 11;

// The program's own 11 x 11 marker pictures, in the order of TNBMarker.
const TNBMarkerImages& BuiltInNBMarkers();
// Cuts a strip of four 11 x 11 pictures (x = 0, 11, 22, 33) into markers.
TNBMarkerImages CutNBMarkers(const TPixelImage& strip);

// Per line, beside the four string lists.
struct TNBLineState {
  bool Mark = false;
  double Amount = 0;  // euro
  bool BankMarker = false;
  bool InfoMarker = false;
  int InfoX = -1;  // where the line's info marker was drawn, -1 none
};

struct TNBGroupButData {
  std::string Line1;
  std::string Line2 = "\xE2\x82\xAC";
  TFont Line1Font{"Arial", 10, clWindowText, 0};
  TFont Line2Font{"Tahoma", 9, clWindowText, 0};
  TFont BronLinesFont{"Arial", 8, clWindowText, 0};
  double Bedrag = 0;
  double MaxBedrag = 1000000;
  uint8_t Digits = 2;
  uint8_t CurencyCode = 1;
  double CurrencyFactor = 1.0;
  // The book's currency settings that CurencyCode chooses between.
  std::string EuroSymbol = "\xE2\x82\xAC";
  std::string OldValutaSymbol = "fl";
  double GuldenRate = 2.20371;
  TColor PositiveSaldoColor = 32768;
  TColor NegativeSaldoColor = 255;
  TColor SunkenColor = clBtnFace;
  bool Line2Sunken = false;
  bool FixedBedragWidth = false;
  int Line1LeftMargin = 6;
  int LineSpacing = 2;
  int MinimumWidth = 100;
  bool AutoSize = true;
  std::vector<std::string> BronNamen, BronBedragen, BronHints, SubBronHints;
  std::vector<TNBLineState> Lines;
  bool AlwaysExpanded = false;
  bool AllowExpansion = true;
  std::string InfoHint;
  bool GroupMarker = false;
  bool FormulaMarker = false;
  bool BankRekMarker = false;
  bool InfoMarker = false;
  TFormatSettings FormatSettings = DutchFormatSettings();

  // 1: the euro symbol and factor 1; 0: the old currency's symbol and the guilder rate.
  void SetCurencyCode(uint8_t code);
  // Values above 49 become 50.
  void SetLineSpacing(int spacing);
  // An amount as every amount of the button is shown: times the currency factor, Digits
  // decimals, thousands separated.
  std::string FormatAmount(double euro) const;
  // A number with Digits decimals, thousands separated.
  std::string FormatNumber(double value) const;
  int LineCount() const { return static_cast<int>(BronNamen.size()); }
  // Gives every list and the line states one entry per name.
  void SyncLineArrays();
  void AddBronLine(const std::string& name, bool bankMarker, double amount, bool infoMarker,
                   const std::string& bronHint, const std::string& subBronHint);
  // With isLine: the last line named findName (case ignored) takes the new values; without:
  // the button's own amount, name, markers, hint (returned in hint) and info hint.
  void SetButtonValues(const std::string& findName, const std::string& newName, double amount, bool isLine,
                       bool bankMarker, bool infoMarker, const std::string& remarkText, const std::string& hintText,
                       std::string* hint);
  void ClearBronLines();
  void ClearMarks();
  bool AnyButtonMarker() const { return GroupMarker || FormulaMarker || BankRekMarker; }
};

struct TNBGroupButMetrics {
  int NameWidth = 0, NameHeight = 0;
  int BedragWidth = 0, BedragHeight = 0;
  int PicWidth = 0, PicHeight = 0;
  int LineHeight = 0, LinesTop = 0, LinesHeight = 0;
  int NamesColumn = 0, LinesWidth = 0;
  int LineMarginV = 0, LineMarginH = 0;
  int LineGap = 2;
  int FaceTop = 0, FaceLeft = 0;
};

// Measures texts and picture in `measure`'s fonts; the lines only count when expanded.
TNBGroupButMetrics MeasureNBGroupBut(TCanvas& measure, const TNBDrawLook& look, const TNBGroupButData& data,
                                     const TPixelImage& picture, bool expanded);

struct TNBButtonSize {
  int Width = 0, Height = 0;
  int FaceWidth = 0, FaceHeight = 0;
};
// The control's size from the measured values; without AutoSize the current width stays
// (at least the minimum width).
TNBButtonSize SizeNBGroupBut(const TNBGroupButData& data, const TNBGroupButMetrics& m, const TPixelImage& picture,
                             int currentWidth);

enum TNBLineDrawState { lsNormal = 0, lsHovered = 1, lsMarked = 2 };

// Everything the face routines read.
struct TNBFaceContext {
  const TNBDrawLook& Look;
  TNBGroupButData& Data;
  const TNBGroupButMetrics& M;
  const TPixelImage& Picture;
  const TNBMarkerImages& Markers;
  bool Expanded;
};

// Draws the face into `face` (the face picture: FaceWidth x FaceHeight); a failure shows
// "Fout tijdens het tekenen van de button <name>!" and leaves what was drawn.
void DrawNBGroupButFace(TCanvas& face, const TNBFaceContext& f);
void DrawNBGroupButLines(TCanvas& face, const TNBFaceContext& f);
void DrawNBGroupButLine(TCanvas& face, const TNBFaceContext& f, int index, int y, TNBLineDrawState state);
int NBLineTop(const TNBGroupButMetrics& m, int index);

// The colour an amount is drawn in (real colours of the canvas's look).
TColor NBAmountColor(const TNBGroupButData& data, double amount, double fontColorBelow);

// The line under a point of the face (y from the face's top), -1 when none.
int NBLineAt(const TNBGroupButMetrics& m, int lineCount, bool expanded, int faceY);
// Whether a face point lies over the button's own info marker.
bool NBOverInfoMarker(const TNBGroupButData& data, const TNBGroupButMetrics& m, int faceWidth, int faceX, int faceY);
// Whether a face x lies over the info marker drawn on line `index`.
bool NBOverLineInfoMarker(const TNBGroupButData& data, int index, int faceX);

}  // namespace kv
