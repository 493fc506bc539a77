// The chart options dialog's logic (see GrafItOptions.h).
#include "engine/components/chart/GrafItOptions.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/components/chart/GrafItExport.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

// ---- "TGrafit.set" ------------------------------------------------------------------------------

bool ReadGrafitSet(const std::string& fileName, TGrafitSet& set) {
  // The file is opened in binary because WriteGrafitSet ends its lines with CR and LF itself. Each
  // setting is found by its line number alone, so the indexes below must match the order in which
  // WriteGrafitSet writes them.
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return false;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // getline stops at the LF and leaves the CR. Without this step the CR would become the last
    // character of SettingsFolder.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // Gives false for a line that is missing, holds no number or does not fit an int, and then
  // leaves `out` untouched, so the caller's default stays. std::stoi reports the last two cases by
  // throwing, hence the catch. Text after the digits is ignored: "12 mm" reads as 12.
  const auto number = [&](std::size_t i, int& out) {
    if (i >= lines.size()) return false;
    try {
      std::size_t used = 0;
      const int v = std::stoi(lines[i], &used);
      if (used == 0) return false;
      out = v;
      return true;
    } catch (...) {
      return false;
    }
  };
  // Only 1 means true; another number means false. An unreadable or missing line keeps the
  // default, which matters for flags such as ToFile that start as true.
  const auto flag = [&](std::size_t i, bool& out) {
    int v;
    if (number(i, v)) out = v == 1;
  };
  int v;
  // A code outside 1..5 is dropped and the default kept, while the sizes below are clamped: a
  // height of 20 becomes 50 and one of 5000 becomes 1000.
  if (number(0, v) && v >= 1 && v <= 5) set.PictureFormat = v;
  flag(1, set.BlackWhite);
  flag(2, set.ToFile);
  flag(3, set.KeepProportion);
  if (number(4, v)) set.PrintHeight = std::clamp(v, kPrintSizeMin, kPrintSizeMax);
  if (number(5, v)) set.PrintWidth = std::clamp(v, kPrintSizeMin, kPrintSizeMax);
  // Margins may go down to kPrintMarginMin (7), lower than the 50 that holds for height and width,
  // but share their upper limit.
  if (number(6, v)) set.PrintTop = std::clamp(v, kPrintMarginMin, kPrintSizeMax);
  if (number(7, v)) set.PrintLeft = std::clamp(v, kPrintMarginMin, kPrintSizeMax);
  flag(8, set.PrintScaled);
  flag(9, set.PrintBlackWhite);
  // line 11 is not used
  if (lines.size() > 11) set.SettingsFolder = lines[11];
  // Page 0 is not taken over either, so Page keeps its default of -1. Checking against
  // kOptionsPageCount keeps out a page number the dialog does not have.
  if (number(12, v) && v > 0 && v < kOptionsPageCount) set.Page = v;
  if (number(13, v)) set.Landscape = v == 1;
  return true;
}

bool WriteGrafitSet(const std::string& fileName, const TGrafitSet& s) {
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const auto b = [](bool x) { return x ? 1 : 0; };
  // Fourteen lines, in the order of the indexes 0 to 13 that ReadGrafitSet uses. The constant 0
  // fills index 10, which is not read; leaving it out would shift SettingsFolder, Page and
  // Landscape by one line. A new setting can therefore only be added at the end without breaking
  // existing files.
  out << s.PictureFormat << "\r\n"
      << b(s.BlackWhite) << "\r\n"
      << b(s.ToFile) << "\r\n"
      << b(s.KeepProportion) << "\r\n"
      << s.PrintHeight << "\r\n"
      << s.PrintWidth << "\r\n"
      << s.PrintTop << "\r\n"
      << s.PrintLeft << "\r\n"
      << b(s.PrintScaled) << "\r\n"
      << b(s.PrintBlackWhite) << "\r\n"
      << 0 << "\r\n"
      << s.SettingsFolder << "\r\n"
      << s.Page << "\r\n"
      << b(s.Landscape) << "\r\n";
  return static_cast<bool>(out);
}

// Code 3 has no case of its own: it and every unknown code give the enhanced metafile.
// SetCodeOfPictureFormat is the inverse and must be changed together with this method.
uint8_t PictureFormatOfSetCode(int code) {
  switch (code) {
    case 1: return cpfBitmap;
    case 2: return cpfMetafile;
    case 4: return cpfGif;
    case 5: return cpfPng;
    default: return cpfEnhancedMetafile;
  }
}

int SetCodeOfPictureFormat(uint8_t format) {
  switch (format) {
    case cpfBitmap: return 1;
    case cpfMetafile: return 2;
    case cpfGif: return 4;
    case cpfPng: return 5;
    default: return 3;
  }
}

// ---- Tables ---------------------------------------------------------------------------------------

const std::array<TColor, 16> kOptionsStandardColors = {0,        0xFF0000, 0x00DC00, 0x0000DC, 0xDCDC00, 0x00DCDC,
                                                       0xDC00DC, 0x800000, 0x008000, 0x000080, 0x808000, 0x008080,
                                                       0x800080, 0x808080, 0x000000, 0xFFFFFF};

int OptionsPageHelpContext(int page) {
  // The order is that of TOptionsPage. The numbers do not simply count up (page 8 has 3635, page 9
  // has 3632), so they cannot be computed from the page. An index outside the table gives 3622.
  static constexpr std::array<int, kOptionsPageCount> kHelp = {3623, 3624, 3625, 3626, 3627, 3628,
                                                                3629, 3631, 3635, 3632, 3633, 3634};
  return page >= 0 && page < kOptionsPageCount ? kHelp[static_cast<std::size_t>(page)] : 3622;
}

// The reverse of ChooseType: it finds the button from the type, the subtype and the percentage
// switch, so a change to what a button sets must be followed here.
int PressedTypeButton(const TGraphSettings& s) {
  const bool stacked = s.GraphSubType == static_cast<uint8_t>(TGChartSubType::stacked);
  switch (static_cast<TGChartType>(s.GraphType)) {
    case TGChartType::XY:
      // Series 1 stands for the whole chart here, because the XY buttons give all series the same
      // look. The line is tested first: without a line the chart counts as markers only, whatever
      // the marker type is.
      if (s.SerieLine[1].Style == 0) return tbXYMarkers;
      if (s.MarkerType[1] != 0) return tbXYLinesMarkers;
      return tbXYLines;
    case TGChartType::Line: return stacked ? tbLijnenGestapeld : tbLijnen;
    case TGChartType::Area: return s.StackedTo100 ? tbGebiedPerc : tbGebiedGestapeld;
    case TGChartType::Pie: return tbPie;
    case TGChartType::Bar:
    case TGChartType::Bar3D:
      // From the most specific case to the least. StackedTo100 counts only together with stacking,
      // and an overlap only when the bars are not stacked, so a BarOverlap left from an earlier
      // choice does not press the wrong button.
      if (stacked && s.StackedTo100) return tbBarPerc;
      if (stacked) return tbBarGestapeld;
      if (s.BarOverlap > 0) return tbBarOverlap;
      return tbBarNormaal;
  }
  // GraphType is a plain byte cast to the enumeration, so it can hold a value without a case; the
  // XY lines button is then shown.
  return tbXYLines;
}

int ProportionalOther(int value, int chartThis, int chartOther) {
  // A chart without a size has no proportion; returning the value unchanged also avoids dividing
  // by zero.
  if (chartThis <= 0) return value;
  // The multiplication is done in double, so no integer division loses the fraction. For a chart
  // of 700 by 500, a width of 175 gives 175 * 500 / 700 = 125.
  return static_cast<int>(std::lround(static_cast<double>(value) * chartOther / chartThis));
}

// ---- The working state ---------------------------------------------------------------------------------

TChartOptions::TChartOptions(TGrafIt& engine)
    : Engine(engine), Settings(engine.Settings), Data(engine.Data), Fit(engine.FitSettings),
      Background(engine.Background) {}

// The constructor took copies of these same four objects, so until this runs the engine knows
// nothing of the edits and a cancelled dialog has nothing to undo. Nothing is rescaled here.
void TChartOptions::CopyBack() {
  Engine.Settings = Settings;
  Engine.Data = Data;
  Engine.FitSettings = Fit;
  Engine.Background = Background;
}

void TChartOptions::Apply() {
  // The copies must go in first, because CheckAndScale works on the engine's own settings and
  // data.
  CopyBack();
  Engine.CheckAndScale(true);
}

// ---- Type page -------------------------------------------------------------------------------------------

bool TChartOptions::TypeChangeAllowed(int button) {
  const bool toXY = button == tbXYLines || button == tbXYMarkers || button == tbXYLinesMarkers;
  // The question is asked only when leaving XY. Changing between the three XY buttons, or between
  // other types, loses nothing here and passes without it.
  if (Type() == TGChartType::XY && !toXY &&
      !AskConfirmation("Er kan data verloren gaan tijdens het omzetten van een XY type naar een niet XY type "
                       "Grafiek! Wilt u Doorgaan?"))
    return false;
  if (button == tbPie) {
    // With automatic scaling the number of pies follows from the points of series 1, otherwise
    // from the X limits set by hand, rounded because pies are counted in whole points.
    const bool tooMany = Settings.AutoScaleX
                             ? Data.LastPoint[1] > kMaxPies
                             : std::round(Settings.UserMaxX) - std::round(Settings.UserMinX) > kMaxPies;
    if (tooMany) {
      const std::string n = std::to_string(kMaxPies);
      if (!AskConfirmation("Er kunnen Maximaal " + n + " Pie's getekend worden. Daarom worden alleen de eerste " +
                           n + " getekend! Wilt u doorgaan?"))
        return false;
      // Done only after the user has agreed, so that a refusal leaves the settings as they were.
      Settings.UserMinX = std::round(Settings.UserMinX);
      Settings.UserMaxX = std::round(Settings.UserMaxX);
    }
  }
  return true;
}

bool TChartOptions::ChooseType(int button) {
  // The questions come before the first assignment. Everything after this line changes only the
  // working copy; the engine follows with CopyBack or Apply.
  if (!TypeChangeAllowed(button)) return false;
  TGraphSettings& s = Settings;
  const auto set = [&](TGChartType t, TGChartSubType sub, bool to100) {
    s.GraphType = static_cast<uint8_t>(t);
    s.GraphSubType = static_cast<uint8_t>(sub);
    // A type without percentages must not keep them from an earlier percentage button.
    s.StackedTo100 = to100 ? 1 : 0;
  };
  const auto xy = [&](bool markers, bool lines) {
    set(TGChartType::XY, TGChartSubType::Standard, false);
    // All kMaxSeries entries are set, not just the series present, so a series added later has the
    // same look.
    for (int i = 1; i <= kMaxSeries; ++i) {
      // Marker kinds run from 1 to 16 and repeat: series 1 gets 2, series 15 gets 16 and series 16
      // gets 1. A 0 means no marker. PressedTypeButton reads these zeros back to tell the three XY
      // buttons apart.
      s.MarkerType[static_cast<std::size_t>(i)] = markers ? static_cast<uint8_t>((i & 15) + 1) : 0;
      s.SerieLine[static_cast<std::size_t>(i)].Style = lines ? 1 : 0;
    }
  };
  const auto bar = [&](TGChartSubType sub, float overlap, bool to100) {
    set(TGChartType::Bar, sub, to100);
    // Chosen by these buttons, bars get back the standard width, whatever was set before. Overlap
    // is more than 0 for the overlap button only, which is how PressedTypeButton recognises it.
    s.BarWidth = 0.9f;
    s.BarOverlap = overlap;
  };
  switch (button) {
    case tbXYLines: xy(false, true); break;
    case tbXYMarkers: xy(true, false); break;
    case tbXYLinesMarkers: xy(true, true); break;
    case tbBarNormaal: bar(TGChartSubType::Standard, 0.0f, false); break;
    case tbBarOverlap: bar(TGChartSubType::Standard, 0.3f, false); break;
    case tbBarGestapeld: bar(TGChartSubType::stacked, 0.0f, false); break;
    case tbLijnen: set(TGChartType::Line, TGChartSubType::Standard, false); break;
    case tbLijnenGestapeld: set(TGChartType::Line, TGChartSubType::stacked, false); break;
    case tbGebiedGestapeld: set(TGChartType::Area, TGChartSubType::stacked, false); break;
    case tbPie: set(TGChartType::Pie, TGChartSubType::Standard, false); break;
    // Goes through `set` and not through `bar`, so the bar width and overlap keep their present
    // values.
    case tbBarPerc: set(TGChartType::Bar, TGChartSubType::stacked, true); break;
    case tbGebiedPerc: set(TGChartType::Area, TGChartSubType::stacked, true); break;
    // A number without a button leaves the type settings alone and reports false, as a refusal
    // does.
    default: return false;
  }
  return true;
}

// ---- Series page ------------------------------------------------------------------------------------------

void TChartOptions::SelectSerie(int serie) {
  // Keeps three fields in step: CurrentSerie 0 marks "all", while FirstSerie and LastSerie give
  // the range that ForSelected walks. ShownSerie turns the 0 back into series 1 for display.
  if (serie <= 0) {
    CurrentSerie = 0;
    FirstSerie = 1;
    LastSerie = kMaxSeries;
  } else {
    // Limited to kMaxSeries, the size of the settings arrays, and not to the number of series that
    // hold data.
    CurrentSerie = FirstSerie = LastSerie = std::min(serie, kMaxSeries);
  }
}

void TChartOptions::ForSelected(const std::function<void(std::size_t)>& f) {
  // The range is limited once more because FirstSerie and LastSerie are public fields. The
  // callback thus gets only indexes from 1 to kMaxSeries, and a reversed range calls it not at
  // all.
  for (int s = std::max(1, FirstSerie); s <= std::min(LastSerie, kMaxSeries); ++s) f(static_cast<std::size_t>(s));
}

void TChartOptions::SetLines(bool on) {
  const bool xyLine = XYOrLine();
  // One control serves two settings: the line of a series for XY and line charts, the outline of
  // its shape for the other types. Switching on sets style 1, so another style chosen earlier is
  // not restored.
  ForSelected([&](std::size_t i) { (xyLine ? Settings.SerieLine[i] : Settings.BarOutline[i]).Style = on ? 1 : 0; });
}

void TChartOptions::SetMarker(bool on) {
  const bool xyLine = XYOrLine();
  // Switching on gives number 1 of the markers or fill patterns, whichever this chart type uses; 0
  // is none.
  ForSelected([&](std::size_t i) { (xyLine ? Settings.MarkerType[i] : Settings.FillStyle[i]) = on ? 1 : 0; });
}

namespace {
const char* kStandardColorsLine = "Serie 1 krijgt standaard kleur 1, serie 2 standaard kleur 2 etc.";
// Series count from 1 and colour entry 0 is skipped, hence the minus 1 and plus 1 around the
// modulo. With 14, series 14 gets entry 14 and series 15 starts again at entry 1. `modulo` must be
// from 1 to 15 to stay inside the table.
TColor Standard(int i, int modulo) { return kOptionsStandardColors[static_cast<std::size_t>((i - 1) % modulo + 1)]; }
}  // namespace

bool TChartOptions::ResetLineColors() {
  if (!AskConfirmation(std::string("Wilt u lijnkleuren van alle series instellen op de standaard kleuren?\r") +
                       kStandardColorsLine))
    return false;
  // The chart type decides which set of colours is reset; the other set keeps its colours for when
  // the type changes.
  const bool xyLine = XYOrLine();
  for (int i = 1; i <= kMaxSeries; ++i)
    (xyLine ? Settings.SerieLine[static_cast<std::size_t>(i)] : Settings.BarOutline[static_cast<std::size_t>(i)])
        .Color = Standard(i, 14);
  return true;
}

bool TChartOptions::ResetFillColors() {
  if (!AskConfirmation(std::string("Wilt u vulkleuren van alle series instellen op de standaard kleuren?\r") +
                       kStandardColorsLine))
    return false;
  const bool xyLine = XYOrLine();
  for (int i = 1; i <= kMaxSeries; ++i) {
    // Markers take turns through 14 colours, like the lines, which leaves out entry 15, white.
    // Filled shapes use all 15, so series 15 is filled white.
    if (xyLine) Settings.MarkerColor[static_cast<std::size_t>(i)] = Standard(i, 14);
    else Settings.FillColor[static_cast<std::size_t>(i)] = Standard(i, 15);
  }
  return true;
}

bool TChartOptions::ResetEdgeColors() {
  // Only XY and line charts have marker edges. For other types the answer is false without a
  // question, so false does not always mean that the user refused.
  if (!XYOrLine()) return false;
  if (!AskConfirmation(std::string("Wilt u randkleuren van alle series instellen op de standaard kleuren?\r") +
                       kStandardColorsLine))
    return false;
  for (int i = 1; i <= kMaxSeries; ++i) Settings.MarkerEdgeColor[static_cast<std::size_t>(i)] = Standard(i, 14);
  return true;
}

bool TChartOptions::ResetLineStyles(int styleEntries) {
  // An empty style list is turned away here, before it could become the divisor of the modulo
  // below.
  if (!XYOrLine() || styleEntries < 1) return false;
  if (!AskConfirmation("Wilt u lijnstijlen van alle series instellen op de standaard lijnstijlen?\r"
                       "Serie 1 krijgt lijnstijl 1, serie 2 lijnstijl 2 etc."))
    return false;
  // Styles start at 1, so this also switches on lines that were off. With 5 entries, series 5 gets
  // style 5 and series 6 gets style 1 again.
  for (int i = 1; i <= kMaxSeries; ++i)
    Settings.SerieLine[static_cast<std::size_t>(i)].Style = static_cast<uint8_t>((i - 1) % styleEntries + 1);
  return true;
}

bool TChartOptions::MakeMarkersUnique(int firstKind) {
  if (!XYOrLine()) return false;
  if (!AskConfirmation("Wilt u markers van alle series uniek maken?\r"
                       "Serie 1 krijgt de huidige marker. Serie 2 de volgende marker in lijst enz."))
    return false;
  // Limiting the first kind to 1..kMaxSeries keeps the sum below from going negative. The numbers
  // then wrap within kMaxSeries, so no two series share one: starting at 3, series 98 gets 100 and
  // series 99 gets 1.
  const int k = std::clamp(firstKind, 1, kMaxSeries);
  for (int i = 1; i <= kMaxSeries; ++i)
    Settings.MarkerType[static_cast<std::size_t>(i)] = static_cast<uint8_t>((k - 1 + i - 1) % kMaxSeries + 1);
  return true;
}

void TChartOptions::ValidateLabelPositions() {
  const TGChartType t = Type();
  const bool stackedBarArea = (t == TGChartType::Bar && Stacked()) || t == TGChartType::Area;
  for (int i = 1; i <= kMaxSeries; ++i) {
    uint8_t& pos = Settings.LabelPosition[static_cast<std::size_t>(i)];
    // Stacked bars and areas have a single position, 5. Unstacked bars move 1, 2 and 4 to 3; XY
    // and line charts move 5 to 2. Other positions stay, as do those of pies and of the Bar3D
    // type.
    if (stackedBarArea) pos = 5;
    else if (t == TGChartType::Bar && (pos == 1 || pos == 2 || pos == 4)) pos = 3;
    else if ((t == TGChartType::XY || t == TGChartType::Line) && pos == 5) pos = 2;
  }
}

// ---- Scale page -------------------------------------------------------------------------------------------

struct TChartOptions::AxisRefs {
  // These are references into Settings, so assigning through them edits the working copy directly.
  // Scale alone belongs to the engine and is read only: it holds the result of the last scaling.
  uint8_t& Auto;
  uint8_t& Zero;
  uint8_t& Log;
  uint8_t& UseExp;
  int32_t& Exp;
  double& Min;
  double& Max;
  double& Step;
  double& Minor;
  const TAxisScale& Scale;
};

TChartOptions::AxisRefs TChartOptions::Refs(int axis) {
  // The lists below fill AxisRefs by position, so their order must be that of its members. An axis
  // number other than 2 or 3 gives the X axis.
  TGraphSettings& s = Settings;
  if (axis == 2)
    return {s.AutoScaleY, s.ZeroInRangeY, s.LogY, s.UseFixedExponentY, s.FixedExponentY, s.UserMinY,
            s.UserMaxY,   s.UserStepY,    s.UserMinorStepY, Engine.ScaleY};
  if (axis == 3)
    return {s.AutoScaleY2, s.ZeroInRangeY2, s.LogY2, s.UseFixedExponentY2, s.FixedExponentY2, s.UserMinY2,
            s.UserMaxY2,   s.UserStepY2,    s.UserMinorStepY2, Engine.ScaleY2};
  return {s.AutoScaleX, s.ZeroInRangeX, s.LogX, s.UseFixedExponentX, s.FixedExponentX, s.UserMinX,
          s.UserMaxX,   s.UserStepX,    s.UserMinorStepX, Engine.ScaleX};
}

bool TChartOptions::XEntersDates() const {
  // A time format wins over a date format. With neither, the unit found by the last automatic date
  // scaling decides: units 5, 6 and 7 are entered as times.
  if (Settings.UseTimeFormat) return false;
  if (Settings.UseDateFormat) return true;
  const int unit = Settings.DateUnit;
  return !(unit == 5 || unit == 6 || unit == 7);
}

namespace {
std::string GrafItOptionsNumber(double v, const TFormatSettings& fs) {
  // Calculated limits can miss zero by a rounding error, which would show as something like 1E-17.
  // A negative zero becomes a plain 0 here too.
  if (std::fabs(v) < 1e-12) v = 0;
  return FloatToStr(v, fs);
}
}  // namespace

// Besides filling the fields, this changes the working copy: for an automatic X axis the
// calculated limits are stored as the user's limits, so switching automatic scaling off starts
// from the range last shown.
TAxisFields TChartOptions::ShowAxis(int axis) {
  AxisRefs a = Refs(axis);
  const TFormatSettings& fs = Engine.FormatSettings;
  TAxisFields f;
  f.Auto = a.Auto != 0;
  f.Zero = a.Zero != 0;
  f.Log = a.Log != 0;
  f.UseExp = a.UseExp != 0;
  const bool dates = axis == 1 && XDateMode();
  const bool asDate = XEntersDates();
  if (dates) {
    f.DataMin = DateTimeToText(asDate, a.Scale.DataMin, fs);
    f.DataMax = DateTimeToText(asDate, a.Scale.DataMax, fs);
    if (f.Auto) {
      a.Min = a.Scale.Min;
      a.Max = a.Scale.Max;
    }
    f.Min = DateTimeToText(asDate, a.Min, fs);
    f.Max = DateTimeToText(asDate, a.Max, fs);
    f.Exp = a.Exp;
    // Date axes leave the two step fields empty; AxisFieldsTaken and CollectAxis do not read them
    // for such an axis.
    return f;
  }
  f.DataMin = GrafItOptionsNumber(a.Scale.DataMin, fs);
  f.DataMax = GrafItOptionsNumber(a.Scale.DataMax, fs);
  if (f.Auto) {
    // The engine keeps limits and steps in units of the axis's power of ten, while the fields show
    // full values: with exponent 3, a Min of 2 is shown as 2000.
    const double p = std::pow(10.0, a.Scale.Exponent);
    f.Min = GrafItOptionsNumber(a.Scale.Min * p, fs);
    f.Max = GrafItOptionsNumber(a.Scale.Max * p, fs);
    f.Step = GrafItOptionsNumber(a.Scale.Step * p, fs);
    f.MinorStep = GrafItOptionsNumber(a.Scale.MinorStep * p, fs);
    f.Exp = a.Scale.Exponent;
    if (axis == 1) {
      a.Min = a.Scale.Min * p;
      a.Max = a.Scale.Max * p;
    }
  } else {
    // Limits set by hand are stored divided by 10 to the power a.Exp, as CollectAxis leaves them:
    // 2.5 with exponent 3 is shown as 2500.
    const double p = std::pow(10.0, a.Exp);
    f.Min = GrafItOptionsNumber(a.Min * p, fs);
    f.Max = GrafItOptionsNumber(a.Max * p, fs);
    f.Step = GrafItOptionsNumber(a.Step * p, fs);
    f.MinorStep = GrafItOptionsNumber(a.Minor * p, fs);
    f.Exp = a.Exp;
  }
  return f;
}

bool TChartOptions::AxisFieldsTaken(int axis, const TAxisFields& f) const {
  // To be asked before CollectAxis, which passes over an unreadable number without a word and
  // keeps the old value.
  if (f.Auto || (axis == 1 && XDateMode())) return true;
  const TFormatSettings& fs = Engine.FormatSettings;
  // A category axis takes whole point numbers from 1 to the last point only.
  const bool categories = axis == 1 && Type() != TGChartType::XY;
  // The order is that in which the fields are checked; the first wrong one ends the check. The
  // loop recognises the limits by the address of their text, so these must point into `f` itself.
  const std::pair<const std::string*, const char*> fields[] = {
      {&f.Min, "Minimum"}, {&f.Max, "Maximum"}, {&f.Step, "Stap"}, {&f.MinorStep, "Kleine stap"}};
  double v = 0;
  for (const auto& [text, name] : fields) {
    TNumberField field{.Name = name};
    if (categories && (text == &f.Min || text == &f.Max)) {
      field.Min = 1;
      // DataMax can be 0 when no points are shown; taking at least 1 keeps the allowed range from
      // turning round.
      field.Max = std::max(1.0, Engine.ScaleX.DataMax);
      field.Whole = true;
    }
    if (!ReadNumberField(*text, field, fs, v)) return false;
  }
  return true;
}

void TChartOptions::CollectAxis(int axis, const TAxisFields& f) {
  AxisRefs a = Refs(axis);
  const TFormatSettings& fs = Engine.FormatSettings;
  // The switches and the exponent are stored for automatic axes too. Only the limits and steps
  // below are skipped then, so the earlier ones are still there when the axis is set by hand
  // again.
  a.Auto = f.Auto ? 1 : 0;
  a.Zero = f.Zero ? 1 : 0;
  a.Log = f.Log ? 1 : 0;
  a.UseExp = f.UseExp ? 1 : 0;
  // The limit of 100 either way keeps the power of ten finite and above zero, as it is used as a
  // divisor below.
  a.Exp = std::clamp(f.Exp, -100, 100);
  if (f.Auto) return;
  const bool dates = axis == 1 && XDateMode();
  const double p = std::pow(10.0, a.Exp);
  if (dates) {
    const bool asDate = XEntersDates();
    double v = a.Min;
    if (TextToDateTime(f.Min, v, asDate, fs, Today)) a.Min = v;
    v = a.Max;
    if (TextToDateTime(f.Max, v, asDate, fs, Today)) a.Max = v;
  } else {
    double v;
    // The reverse of ShowAxis: 2500 typed with exponent 3 is stored as 2.5. Text that cannot be
    // read leaves the old value.
    if (ParseFieldNumber(f.Min, 2, v, fs)) a.Min = v / p;
    if (ParseFieldNumber(f.Max, 2, v, fs)) a.Max = v / p;
    if (ParseFieldNumber(f.Step, 2, v, fs)) a.Step = v / p;
    if (ParseFieldNumber(f.MinorStep, 2, v, fs)) a.Minor = v / p;
  }
  // Written as a negation so that equal limits, and limits that are not numbers, are reset as
  // well.
  if (!(a.Min < a.Max)) {
    ShowWarning("De minimale waarde mag niet groter zijn dan de maximale! Schaal gereset naar de maximale range.");
    a.Min = a.Scale.DataMin;
    a.Max = a.Scale.DataMax;
    if (axis != 1) {
      a.Min /= p;
      a.Max /= p;
    }
  }
  // The steps are filled in after the range is settled: a step taken from an empty range would
  // be 0 again, and an axis with a step of 0 cannot be drawn.
  if (!dates) {
    const double range = a.Max - a.Min;
    // Only a step of exactly 0 is filled in. A range from 0 to 50 gets a step of 5 and a minor
    // step of 2.5.
    if (a.Step == 0) a.Step = range / 10;
    if (a.Minor == 0) a.Minor = range / 20;
  }
}

// Only sets the switches; the limits entered by hand stay stored, and new scales appear once
// CheckAndScale has run.
void TChartOptions::AutoXY() { Settings.AutoScaleX = Settings.AutoScaleY = Settings.AutoScaleY2 = 1; }

std::string TChartOptions::StoredTimeFormat(const std::string& shown) {
  std::string s = shown;
  for (char& c : s) {
    // In this format "n" stands for minutes, since "m" would be read as months: "hh:mm" is stored
    // as "hh:nn". Each letter replaces one letter, so the length changes only by the cut at the
    // end.
    if (c == 'm') c = 'n';
    else if (c == 'M') c = 'N';
  }
  return s.substr(0, kChartFormatLength);
}

std::string TChartOptions::ShownTimeFormat(const std::string& stored) {
  std::string s = stored;
  for (char& c : s) {
    // Undoes StoredTimeFormat, apart from any characters that were cut off there.
    if (c == 'n') c = 'm';
    else if (c == 'N') c = 'M';
  }
  return s;
}

// ---- Font page ---------------------------------------------------------------------------------------------

FontRecord& TChartOptions::EditedFont() {
  // Returns a reference into Settings, so the caller edits the working copy itself. FontEdited 1,
  // and any number without a case, gives the title font.
  switch (FontEdited) {
    case 2: return Settings.SubTitleFont;
    case 3: return Settings.AxisTitleFont;
    case 4: return Settings.AxisLabelFont;
    case 5: return Settings.LegendFont;
    case 6: return Settings.ValueLabelFont;
    default: return Settings.TitleFont;
  }
}

void TChartOptions::StepAllFonts(int delta) {
  for (FontRecord* f : {&Settings.TitleFont, &Settings.SubTitleFont, &Settings.AxisTitleFont,
                        &Settings.AxisLabelFont, &Settings.LegendFont, &Settings.ValueLabelFont}) {
    // Each font is judged by itself, so differences in size can disappear: 12 and 7 points become
    // 11 and 7. Growing has no limit here.
    if (delta < 0 && f->Size <= 7) continue;
    f->Size += delta;
  }
}

}  // namespace kv
