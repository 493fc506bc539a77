// The chart engine TGrafIt: the values, names and labels of up to 100 series, the chart
// settings blocks and their file (".gof"), the checks of stored values, the scaling of the
// three axes and the fitted curves. It knows nothing of windows; it talks to the user through
// the dialog host. Drawing and the chart control build on this model.
//
// A chart is built in this order: Setup once, then per chart ResetDataArray, the series names
// (Data.SerieNames), the values (SetValue / SetXYValue) and labels (SetXLabel), the default
// titles (Data.DefaultTitles), optionally LoadSettingsFile, then CheckAndScale(true); after that
// the scale of each axis (ScaleX, ScaleY, ScaleY2) is what drawing uses.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/components/chart/ChartAxisScale.h"
#include "engine/components/chart/GrafitUtils.h"
#include "engine/components/chart/GraphSettings.h"
#include "engine/core/BoldLU.h"
#include "engine/platform/KVCanvas.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

class TChartPictureTarget;
class TPrintDevice;
class TPrintWindows;

// The values of a chart. Series are numbered 1..NumberOfSeries and points 1..PointsPerSeries;
// index 0 of both exists and stays unused. Scaling may sort or rescale the values in place.
struct TGChartData {
  uint8_t NumberOfSeries = 0;   // 0..100
  int32_t PointsPerSeries = 0;  // the size of the point dimension
  std::vector<double> XValues;  // (NumberOfSeries + 1) x (PointsPerSeries + 1), use X(s, p)
  std::vector<double> YValues;
  std::vector<std::string> PointLabels;  // [0..PointsPerSeries]: the category label of a point
  TSeriesArray<std::string> SerieNames;  // 60 characters each
  TSeriesArray<int32_t> LastPoint{};     // the highest point stored per series
  TGraphTitles UserTitles;     // the user's choice; kept in the settings file
  TGraphTitles DefaultTitles;  // set by the code that builds the chart
  TGraphTitles ShownTitles;    // what is drawn: made from the two above by the chart control

  // Empties and re-creates the arrays for `series` series of `points` points (both >= 0).
  void Resize(int series, int points);
  // Value access; s in 0..NumberOfSeries, p in 0..PointsPerSeries.
  double& X(int s, int p) { return XValues[Index(s, p)]; }
  double X(int s, int p) const { return XValues[Index(s, p)]; }
  double& Y(int s, int p) { return YValues[Index(s, p)]; }
  double Y(int s, int p) const { return YValues[Index(s, p)]; }

private:
  std::size_t Index(int s, int p) const;
};

// The bars of one category of a standard bar chart with `shown` series: the group is Group
// pixels wide and starts Offset right of the category; each bar is Width wide and the bars start
// Spacing apart. Widths are kept as singles, as the settings hold the fractions.
struct TBarGeometry {
  int Group = 1;
  int Offset = 0;
  float Width = 1;
  float Spacing = 0;
  // Columns of bar k (from 0), relative to the category start: from Left to Right.
  int Left(int k) const;
  int Right(int k) const;
};
TBarGeometry BarGeometry(int categoryWidth, float barWidth, float barOverlap, int shown);

class TGrafIt {
public:
  // The scale unit is the screen's pixels per inch divided by 26 (about a millimetre).
  explicit TGrafIt(int pixelsPerInch = 96);

  // ---- Set-up and data ----------------------------------------------------------------------

  // Clears the chart data and the settings file name, puts "Grafit Grafiek" in the shown main
  // title, sets the chart type (an area chart is always stacked, an XY chart always standard),
  // resets the settings and prepares `series` x `points` demonstration values. Stores and
  // scaling are accepted only after a Setup that succeeded.
  bool Setup(const TRect& outer, TGChartType type, TGChartSubType subType, int series, int points);
  bool IsSetUp() const { return setUp_; }
  void SetOuterRect(int left, int top, int right, int bottom);

  // New empty arrays for a chart; RefusedValues back to 0. Refuses (false, with the program's
  // message) more than 100 series and, on a pie chart, more than 15 points; the data stay as
  // they were then. With demoData every series gets random values that rise with the point.
  bool ResetDataArray(int series, int points, bool demoData);
  // Stores one value of a line, bar, area or pie chart. A value that cannot be stored (wrong
  // chart type, series or point outside 1..the sizes of ResetDataArray) is counted in
  // RefusedValues and reported by the next CheckAndScale. A value of NaN is no point: it is
  // neither drawn nor scaled, counts in no total or fit, and a line joins the points on either
  // side of it.
  void SetValue(int serie, int point, double y);
  // Stores an X and Y value of an XY, line or bar chart; refused as SetValue.
  void SetXYValue(int serie, int point, double x, double y);
  // The category label of a point (not on XY charts); also sets the X value of that point in
  // every series to the point number.
  void SetXLabel(int point, const std::string& label);
  void SetXLabel(int point, double label);  // the number as text
  // The first store after ResetDataArray removes the demonstration values.
  void ClearIfNew();
  // Exchanges everything of series a and b in the given data and settings: every per-series
  // setting, their values, names and point counts. Calls OnSeriesSwapped afterwards.
  void SwapSeries(int a, int b, TGChartData& data, TGraphSettings& settings);
  int32_t RefusedValues() const { return refused_; }

  // ---- Settings -----------------------------------------------------------------------------

  void ResetSettings() { ResetGraphSettings(Settings, Background); }
  void PushSettings() { kept_ = Settings; }
  void PopSettings();
  // Black lines, grey fills, black fonts and border, white background: for grey printing.
  void MakeGray();
  // Multiplies every line width, the grid pens and the border width (each at most 255).
  void ScaleLineWidths(int factor);

  // ---- The settings file (".gof") -------------------------------------------------------------

  // In dark mode a "<name>_skin.gof" twin is used when it exists; in light mode the name
  // without "_skin" (any case) when that file exists.
  std::string ResolveSettingsFileName(const std::string& fileName) const;
  // Writes the 8240-byte file: the header, the settings, the fit block, the background and the
  // titles. Tells the user where it went, or that it failed.
  bool SaveSettingsFile(const std::string& fileName, const TGraphSettings& settings,
                        const TGraphFitSettings& fit, const TGraphBackground& background,
                        const TGraphTitles& titles);
  // Reads a file of this format or of the old one (under 3000 bytes). Blocks missing from the
  // end of the file are taken as empty (the background in BackGroundColor). A file that cannot
  // be read, is cut inside a block or holds a value outside its limits leaves the blocks as
  // they were with the settings at their defaults, and tells the user.
  bool LoadSettingsFile(const std::string& fileName, TGraphSettings& settings, TGraphFitSettings& fit,
                        TGraphBackground& background, TGraphTitles& titles);
  bool LoadOldSettingsFile(const std::string& fileName, TGraphSettings& settings, TGraphFitSettings& fit,
                           TGraphBackground& background, TGraphTitles& titles);
  // The same from the bytes of a file held in memory (`fileName` names it in messages); and
  // the bytes SaveSettingsFile writes.
  bool LoadSettingsBytes(const std::vector<uint8_t>& bytes, const std::string& fileName, TGraphSettings& settings,
                         TGraphFitSettings& fit, TGraphBackground& background, TGraphTitles& titles);
  std::vector<uint8_t> SettingsFileBytes(const TGraphSettings& settings, const TGraphFitSettings& fit,
                                         const TGraphBackground& background, const TGraphTitles& titles) const;
  // The engine's own blocks and user titles.
  bool SaveSettingsFile(const std::string& fileName) {
    return SaveSettingsFile(fileName, Settings, FitSettings, Background, Data.UserTitles);
  }
  bool LoadSettingsFile(const std::string& fileName) {
    return LoadSettingsFile(fileName, Settings, FitSettings, Background, Data.UserTitles);
  }

  // ---- Checks and scaling ---------------------------------------------------------------------

  // Asks whether to go on when values were refused ("Nee" leaves everything as it was), sorts
  // and prepares the values as the settings say and computes the three axis scales; at the end
  // ReadyToDraw := ready.
  void CheckAndScale(bool ready);
  // Puts series whose values are much larger than the others on the right axis (when assign and
  // at least two series are shown) and builds the default Y titles from names[1..].
  void AutoAssignYAxes(bool assign, const std::vector<std::string>& names);
  // Fixes the user limits to a dragged rectangle (in data units, corners in any order), turns
  // automatic scaling off and rescales; ZoomReset turns it back on. The caller redraws.
  void ZoomTo(double xa, double xb, double ya, double yb, double y2a, double y2b);
  void ZoomReset();

  // ---- Placing values on the plot ---------------------------------------------------------------

  // Lays the three axes over PlotRect (pixels per unit, the pixel of zero, the decades of log
  // axes, the category width), as drawing the axes does before it draws them.
  void LayOutAxes();
  // The pixel of a value of a series (on its own Y axis); false, with a column just left of
  // the plot or a row just below it, for a value that a log axis cannot show.
  bool ValueToPixel(int serie, double x, double y, int& column, int& row) const;

  // ---- Drawing ------------------------------------------------------------------------------------

  // The canvas the chart is drawn on (the control's bitmap, a picture or a printer page). The
  // engine does not own it; without one Draw does nothing.
  void SetCanvas(TCanvas* canvas) { canvas_ = canvas; }
  TCanvas* Canvas() const { return canvas_; }
  // Paints the whole chart into OuterRect of the canvas: background, titles, legend, axes, the
  // series in the style of the chart type and the fit details. Only while ReadyToDraw is set.
  void Draw();
  // The shown point whose pixel lies nearest to (px, py); true when it lies within two scale
  // units both ways. Uses the layout of the last drawing.
  bool FindNearestPoint(int px, int py, int& serie, int& point) const;
  // The bar, stacked area piece or line point under (px, py), by the geometry of the drawing.
  bool FindBarAt(int px, int py, int& serie, int& point) const;
  // Whether (x, y) lies between columns left..right and between two rows in either order.
  static bool PointInBox(int x, int y, int left, int right, int row1, int row2);
  // The series of the legend entry under (x, y), 0 when the point is not on an entry.
  int LegendSerieAt(int x, int y) const;

  // ---- Taking the chart out of the screen (GrafItExport.cpp) ----------------------------------------

  // Draws the chart into a picture of width x height pixels in `format` (TChartPictureFormat)
  // and writes it to the file, or onto the clipboard with an empty name. Pixel pictures draw
  // their fonts at fontScale percent (a byte: clamped to 0..255); gray draws in black and
  // white. The engine is put back as it was (settings, rectangle, canvas, scale unit) and tells
  // the user where the chart went; a failure is reported and false.
  bool ExportPicture(TChartPictureTarget& target, const std::string& fileName, uint8_t format, int width,
                     int height, int fontScale, bool gray);
  // Draws the chart onto the printer in the rectangle (printer pixels), under `title` when it is
  // not empty and inside a frame with `frame`. With ownJob as a document of its own with the
  // progress window; otherwise on the current page of the caller's job. False after an error.
  bool PrintChart(TPrintDevice& device, TPrintWindows& windows, int left, int top, int width, int height,
                  bool frame, bool gray, const std::string& title, bool ownJob);
  // The screen's resolution, which pictures take their printed size from.
  int ScreenPixelsPerInch = 96;

  // The place of the legend at the last drawing.
  struct TLegendLayout {
    bool Shown = false;
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Columns = 0, Rows = 0, RowHeight = 0, ColumnWidth = 0;
    int EntryLeft = 0, EntryTop = 0;  // where the first entry starts
    bool ByRow = true;                // entries filled row by row (else column by column)
  };
  TLegendLayout LegendBox;
  // Label margins and label decimals of the last drawing.
  int LabelMarginLeft = 0, LabelMarginRight = 0, LabelMarginBottom = 0;
  int YDecimals = 0, Y2Decimals = 0, XDecimals = 0;
  double LastDrawMilliseconds = 0;

  // ---- Fitted curves ----------------------------------------------------------------------------

  // Least-squares fit of series `serie` (1..100; others throw std::out_of_range): kind 1 line,
  // 2 polynomial of `degree`, 3 exponential, 4 logarithmic, 5 power. Fills FitCoefficients,
  // FitCorrelation, FitStdDev and FitTexts[serie]. Always true.
  bool CalcFit(int serie, int degree, bool formulaText, uint8_t kind);

  // ---- The model, read and written by chart builders, the control and the dialogs ----------------

  TGChartData Data;
  TGraphSettings Settings;
  TGraphFitSettings FitSettings;
  TGraphBackground Background;
  TFormatSettings FormatSettings = DutchFormatSettings();  // numbers in fit texts and labels

  std::string SettingsFileName;          // the settings file last loaded or saved
  std::string GOFHeader = "GOF Version 2";
  bool DarkMode = false;
  bool AntiAlias = false;
  bool Printing = false;
  bool ReadyToDraw = false;
  bool ShowTypePage = true;
  int RightMargin = 0;
  TRect OuterRect{};
  int ScaleUnit() const { return scaleUnit_; }

  // The scale of each axis, written by CheckAndScale.
  TAxisScale ScaleX, ScaleY, ScaleY2;
  TRect PlotRect{};        // the plot area, laid out by the drawing
  int CategoryWidth = 1;   // of line, bar and area charts, in pixels
  int ShownSeries = 0;
  bool AnyRightAxis = false;
  std::vector<double> ColumnTotals;  // [0..PointsPerSeries]: sums for stacked 100 % charts
  std::array<double, kMaxPies> PieTotals{};
  std::array<std::string, kMaxPies> PieTitles;

  // The last fit: a0..a8 and two spare values, r of a straight line, and the standard
  // deviations of the fit, the slope and the offset.
  std::array<double, 11> FitCoefficients{};
  double FitCorrelation = 0;
  std::array<double, 3> FitStdDev{};
  TSeriesArray<std::string> FitTexts;  // one description per series, at most 150 characters

  // Event slots, empty after creation.
  std::function<void()> OnAfterDraw;
  std::function<void(int&, int&)> OnSeriesSwapped;
  std::function<void(int serie, int point, double y, int& size, TColor& edgeColor, TColor& color)> OnPointStyle;
  std::function<bool(int serie, int point)> OnSerieFilter;  // true leaves a point out of a fit

  // Makes the demonstration values repeatable (tests).
  void SeedRandom(uint32_t seed) { random_.seed(seed); }

private:
  // Drawing (GrafItDraw.cpp, GrafItSeries.cpp).
  void ResetMargins();
  void MeasureYLabels(bool left);
  void MeasureXLabels();
  void DrawTitles();
  void DrawLegend();
  void DrawYAxis(bool left);
  void DrawXAxis();
  void DrawPlotBackground();
  void DrawPlotFrame();
  void DrawSeries();
  void DrawXYChart();
  void DrawCategoryChart();
  void DrawPieChart();
  void DrawFit(int serie, int xOffset);
  void ReserveFitLines();
  void DrawFitLines();
  void DrawValueLabel(int serie, int point, double x, double y, int px, int py, int markerSize, int barWidth,
                      int barBottom);
  void SetBorderPen();
  void SetSerieLinePen(int serie);
  void SetSerieFill(int serie);
  void SetGridPen(const TGridPen& pen);
  void SetFitPen(int serie);
  void UseFont(const FontRecord& font);
  std::string NumberText(double value, int decimals) const;
  int U() const { return scaleUnit_; }
  bool SerieShown(int serie) const;
  int SerieLast(int serie) const;
  int ShownSerieCount() const;
  // Category charts: the column of a category (point) and the row of a value of a series.
  int CategoryPixel(int point) const;
  int ValueRow(int serie, double value) const;
  int BarBaseRow(int serie) const;
  // The bars of a category for the series shown (`bar`: with the bar width of the settings).
  TBarGeometry CategoryBars(bool bar) const;
  // One slice of a stacked category chart: series `Serie` at `Point`, from row Lower up to row
  // Upper in column X; the same series' slice at the point before when HasPrev.
  struct TStackSlice {
    int Serie = 0, Point = 0, X = 0, Lower = 0, Upper = 0;
    bool HasPrev = false;
    int PrevX = 0, PrevLower = 0, PrevUpper = 0;
  };
  // Stacks the shown series category by category, positive and negative values apart (scaled
  // to 100 % when the settings ask), and hands each slice to `visit`, which stops the walk by
  // returning true. Returns whether it was stopped. Drawing and hit test stack alike.
  template <class Visit>
  bool WalkStack(Visit visit) const;
  int fitTop_ = 0;
  int lastMarkerSize_ = 0;

  void ComputeDataRanges();
  void ScaleAxes();
  void ComputeColumnTotals();
  void PreparePies();
  bool CheckLogRange(uint8_t& logSwitch, double smallestPositive);
  void SortOnXValues();
  void SortXYOnX();
  void SortPies();
  bool ReadFailed(const std::string& name, bool old, TGraphSettings& settings, TGraphBackground& background);
  bool LoadOldSettingsBytes(const std::vector<uint8_t>& b, const std::string& name, TGraphSettings& settings,
                            TGraphFitSettings& fit, TGraphBackground& background, TGraphTitles& titles);

  bool setUp_ = false;
  bool fresh_ = false;  // arrays of ResetDataArray not yet stored into
  int32_t refused_ = 0;
  int scaleUnit_ = 3;
  std::optional<TGraphSettings> kept_;
  TCanvas* canvas_ = nullptr;
  TBoldLU bold_;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace kv
