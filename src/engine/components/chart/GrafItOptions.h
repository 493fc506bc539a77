// The logic of the chart options dialog "Grafiek Opties": the working copies of the chart's
// settings and data that the dialog edits and copies back, the chart-type buttons and their
// questions, the series that a series control changes (one, or all 100), the rules of the scale
// page, the standard colours and styles for all series, and the dialog's own file "TGrafit.set".
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/components/chart/GrafItComp.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// ---- "TGrafit.set" ------------------------------------------------------------------------------

inline constexpr const char* kGrafitSetFileName = "TGrafit.set";

// The dialog's remembered choices; the defaults are those of a missing file.
struct TGrafitSet {
  // Picture format of the export page as the file codes it: 1 bitmap, 2 WMF, 3 EMF, 4 GIF and,
  // our own addition, 5 PNG (which used to come back as a bitmap).
  int PictureFormat = 3;
  bool BlackWhite = false;
  bool ToFile = true;
  bool KeepProportion = true;
  int PrintHeight = 125, PrintWidth = 175;  // mm
  int PrintTop = 15, PrintLeft = 15;        // mm
  bool PrintScaled = false;
  bool PrintBlackWhite = true;
  std::string SettingsFolder;  // where a chart settings file was last saved from the dialog
  int Page = -1;               // the page open when the dialog closed (used when above 0)
  bool Landscape = false;
};

// The up-down limits of the print page's sizes and margins.
inline constexpr int kPrintSizeMin = 50, kPrintMarginMin = 7, kPrintSizeMax = 1000;

// Reads the file into `set`; a file that cannot be opened leaves the defaults, silently (false).
// Values outside the controls' limits are brought inside them.
bool ReadGrafitSet(const std::string& fileName, TGrafitSet& set);
// Writes it; a file that cannot be written is passed over silently (false).
bool WriteGrafitSet(const std::string& fileName, const TGrafitSet& set);
// The export format code of the file (1..5) from and to the picture format of an export.
uint8_t PictureFormatOfSetCode(int code);
int SetCodeOfPictureFormat(uint8_t format);

// ---- The type page -------------------------------------------------------------------------------

enum TChartTypeButton : int {
  tbXYLines = 1040, tbXYMarkers = 1041, tbXYLinesMarkers = 1042,
  tbBarNormaal = 1010, tbBarOverlap = 1011, tbBarGestapeld = 1012,
  tbLijnen = 1020, tbLijnenGestapeld = 1021, tbGebiedGestapeld = 1022,
  tbPie = 1030, tbBarPerc = 1031, tbGebiedPerc = 1032,
};
inline constexpr std::array<int, 12> kChartTypeButtons = {tbXYLines,   tbXYMarkers,       tbXYLinesMarkers, tbBarNormaal,
                                                          tbBarOverlap, tbBarGestapeld,   tbLijnen,         tbLijnenGestapeld,
                                                          tbGebiedGestapeld, tbPie,       tbBarPerc,        tbGebiedPerc};
// The button shown pressed for these settings.
int PressedTypeButton(const TGraphSettings& s);

// The standard colours of the dialog, 1..15 (entry 0 unused).
extern const std::array<TColor, 16> kOptionsStandardColors;

// The pages, by the index the chart window opens them with.
enum TOptionsPage : int {
  opType = 0, opTitels, opSchaal, opFont, opSeries, opGrid, opLegenda, opKleuren, opTaart, opExporteren,
  opPrint, opOpties
};
inline constexpr int kOptionsPageCount = 12;
// The help context of a page.
int OptionsPageHelpContext(int page);

// ---- The scale page --------------------------------------------------------------------------------

// What the scale page shows of one axis, and what it reads back from it.
struct TAxisFields {
  bool Auto = true, Zero = false, Log = false, UseExp = false;
  int Exp = 0;
  std::string Min, Max, Step, MinorStep;
  std::string DataMin, DataMax;  // information only
};

// ---- The working state -------------------------------------------------------------------------------

class TChartOptions {
public:
  explicit TChartOptions(TGrafIt& engine);

  TGrafIt& Engine;
  TGraphSettings Settings;
  TGChartData Data;
  TGraphFitSettings Fit;
  TGraphBackground Background;
  int Axis = 1;        // 1 X, 2 left Y, 3 right Y
  int FontEdited = 1;  // 1 title, 2 sub-title, 3 axis titles, 4 axis labels, 5 legend, 6 point labels
  int CurrentSerie = 1;  // 0 while "Alle Series" is chosen
  int FirstSerie = 1, LastSerie = 1;
  bool ProgramLabel = false;
  TDateTime Today = 0;  // a typed date without a year takes its year from today

  // OK: the four copies into the engine. "Toepassen" also checks and scales the chart.
  void CopyBack();
  void Apply();

  TGChartType Type() const { return static_cast<TGChartType>(Settings.GraphType); }
  bool Stacked() const { return Settings.GraphSubType == static_cast<uint8_t>(TGChartSubType::stacked); }
  bool XYOrLine() const { return Type() == TGChartType::XY || Type() == TGChartType::Line; }

  // ---- Type page ----
  // The questions before a type change: from XY to another type, and too many pies. False
  // when the user refused (nothing changed).
  bool TypeChangeAllowed(int button);
  // The check, then the button's type; false when refused.
  bool ChooseType(int button);

  // ---- Series page ----
  // Entry 1..NumberOfSeries chooses that series, 0 "Alle Series" (series 1..100, series 1 shown).
  void SelectSerie(int serie);
  int ShownSerie() const { return CurrentSerie == 0 ? 1 : CurrentSerie; }
  void ForSelected(const std::function<void(std::size_t)>& f);
  void SetLines(bool on);
  void SetMarker(bool on);  // the marker, or for bars, areas and pies the fill pattern
  // Standard colours or styles for all 100 series, after the user's confirmation; false when
  // the user said no.
  bool ResetLineColors();
  bool ResetFillColors();
  bool ResetEdgeColors();
  bool ResetLineStyles(int styleEntries);
  bool MakeMarkersUnique(int firstKind);
  // Label positions that the chart type can show.
  void ValidateLabelPositions();

  // ---- Scale page ----
  TAxisFields ShowAxis(int axis);
  void CollectAxis(int axis, const TAxisFields& fields);
  // Whether a scale set by hand holds a number in each of its fields ("Minimum", "Maximum",
  // "Stap", "Kleine stap"); the first that does not is refused with its name, and false: the
  // window stays with what was typed. A date axis and an automatic scale take what they get.
  bool AxisFieldsTaken(int axis, const TAxisFields& fields) const;
  bool XDateMode() const { return Type() == TGChartType::XY && Settings.XAsDateTime != 0; }
  // Whether the X limits are entered as dates (else as times).
  bool XEntersDates() const;
  // "Auto-XY": automatic scale on all three axes.
  void AutoXY();
  // The time format as stored ("n" for minutes) and as shown ("m").
  static std::string StoredTimeFormat(const std::string& shown);
  static std::string ShownTimeFormat(const std::string& stored);

  // ---- Font page ----
  FontRecord& EditedFont();
  // "Grootte alle fonts": one point larger (+1) or smaller (-1); 7 points or less does not shrink.
  void StepAllFonts(int delta);

private:
  struct AxisRefs;
  AxisRefs Refs(int axis);
};

// The picture height that keeps the chart's proportion for a width, and the other way round.
int ProportionalOther(int value, int chartThis, int chartOther);

}  // namespace kv
