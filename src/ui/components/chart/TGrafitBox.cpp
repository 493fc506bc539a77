/*
 * Shows a chart in a Qt widget and turns mouse, wheel and keys into panning, zooming, switching
 * series and point hints. TGrafIt holds data, settings and axis scales and draws into a bitmap,
 * which paintEvent copies to the screen. ReadyToDraw is the gate between them: PrepareGraph sets
 * it, ScaleAndDraw clears it after drawing, and DrawOnce opens it for a single drawing. New data
 * goes through InitData first and PrepareGraph after, since InitData marks the bitmap as holding
 * no chart. Series are numbered from 1 throughout.
 */
#include "ui/components/chart/TGrafitBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/platform/QtCanvas.h"

namespace kv {
namespace {

// The limit counts bytes, not letters. A text of exactly kChartTitleLength bytes comes back whole.
std::string Cut60(const std::string& s) { return s.size() > kChartTitleLength ? s.substr(0, kChartTitleLength) : s; }

// The theme's text colour for the frame and every font, its window colour for the background,
// grey grid lines and its button-face colour behind the plot.
void DarkColorsInto(TGrafIt& g, const std::array<int32_t, 5>& themeColors) {
  // Entries 0, 3 and 4 of the theme's colours are used; 1 and 2 play no part here.
  const TColor text = themeColors[0], window = themeColors[3], face = themeColors[4];
  g.Settings.BorderColor = text;
  for (FontRecord* f : {&g.Settings.TitleFont, &g.Settings.SubTitleFont, &g.Settings.ValueLabelFont,
                        &g.Settings.AxisTitleFont, &g.Settings.AxisLabelFont, &g.Settings.LegendFont})
    f->Color = text;
  g.Settings.BackGroundColor = window;
  g.Settings.HorGridPen.Color = g.Settings.VertGridPen.Color = clGray;
  g.Background.Color1 = g.Background.Color2 = face;
}

// A pie has no axes, so the mouse code asks this before it starts a drag, zooms to a rectangle or
// looks for a hint.
bool IsPie(const TGrafIt& g) { return static_cast<TGChartType>(g.Settings.GraphType) == TGChartType::Pie; }

}  // namespace

TGrafitBox::TGrafitBox(QWidget* parent) : QWidget(parent), grafIt_(std::make_unique<TGrafIt>(96)) {
  // While this is set, DrawChart and paintEvent return at once, so nothing is drawn before the
  // bitmap and the chart have been set up.
  constructing_ = true;
  setFocusPolicy(Qt::StrongFocus);
  // Qt then doesn't clear the background first. That is correct only as long as paintEvent covers
  // the whole widget, which it does with the bitmap.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, Qt reports mouse moves only while a button is down, and the hints would not
  // appear.
  setMouseTracking(true);
  resize(250, 200);
  bitmap_ = QImage(width(), height(), QImage::Format_RGB32);
  bitmap_.fill(Qt::white);
  // The callback is looked up at the moment of drawing, so the owner may set AfterRepaint later or
  // leave it empty. The same goes for AfterSwitchSerie.
  grafIt_->OnAfterDraw = [this]() {
    if (AfterRepaint) AfterRepaint();
  };
  grafIt_->OnSeriesSwapped = [this](int& a, int& b) {
    if (AfterSwitchSerie) AfterSwitchSerie(a, b);
  };
  grafIt_->Setup(TRect{0, 0, width() - rightMargin_, height()}, TGChartType::XY, TGChartSubType::Standard,
                 numberOfSeries_, pointsPerSeries_);
  grafIt_->CheckAndScale(false);
  constructing_ = false;
}

TGrafitBox::~TGrafitBox() = default;

// ---- Drawing ----------------------------------------------------------------------------------------

void TGrafitBox::DrawChart() {
  if (constructing_) return;
  // A QImage without width or height is a null image that can't be painted on, so a collapsed
  // widget still gets one pixel.
  const int w = std::max(1, width()), h = std::max(1, height());
  const bool resized = bitmap_.width() != w || bitmap_.height() != h;
  if (resized) {
    bitmap_ = QImage(w, h, QImage::Format_RGB32);
    bitmap_.fill(Qt::white);
  }
  // The chart's rectangle follows the widget even when nothing is drawn below. The strip of
  // rightMargin_ pixels stays outside it.
  grafIt_->SetOuterRect(0, 0, w - rightMargin_, h);
  const bool ready = grafIt_->ReadyToDraw;
  // Drawing happens when the chart is prepared, or when the size changed and the old bitmap held a
  // chart: the new bitmap is blank, so a finished chart has to be drawn again although ReadyToDraw
  // is off. In other cases the bitmap stays as it is.
  if (!ready && !(resized && bitmapHoldsChart_)) {
    if (resized) bitmapHoldsChart_ = false;
    return;
  }
  const TSystemColors colors = SystemColorsFromPalette(palette());
  {
    TQtCanvas canvas(bitmap_, colors);
    grafIt_->SetCanvas(&canvas);
    // Needed for the redraw after a size change, which gets here with the flag off.
    grafIt_->ReadyToDraw = true;
    grafIt_->Draw();
    // A drawer that fails clears ReadyToDraw: then the chart stays undrawn until it is prepared again.
    bitmapHoldsChart_ = grafIt_->ReadyToDraw;
    // Puts the flag back as it was, unless the drawing failed. A redraw after a resize leaves it
    // off; a prepared chart that failed goes from on to off.
    grafIt_->ReadyToDraw = ready && bitmapHoldsChart_;
    // The canvas is destroyed at the end of this block, so the chart must let go of its pointer
    // before that.
    grafIt_->SetCanvas(nullptr);
  }
}

// Fits the axes to the data and draws. Clearing ReadyToDraw afterwards makes later paints copy the
// bitmap instead of drawing again. It doesn't call update(), so the widget shows the result at its
// next paint.
void TGrafitBox::ScaleAndDraw() {
  grafIt_->CheckAndScale(true);
  DrawChart();
  grafIt_->ReadyToDraw = false;
}

// Draws with the axis windows as they stand, without CheckAndScale, which is what panning and
// zooming need. The flag goes back to its earlier value, so a finished chart stays finished.
void TGrafitBox::DrawOnce() {
  const bool was = grafIt_->ReadyToDraw;
  grafIt_->ReadyToDraw = true;
  DrawChart();
  grafIt_->ReadyToDraw = was;
}

void TGrafitBox::paintEvent(QPaintEvent*) {
  if (constructing_) return;
  // While a rectangle is dragged the chart is only copied, never drawn again.
  if (!bandShown_ || bitmap_.size() != size()) DrawChart();
  QPainter p(this);
  p.drawImage(0, 0, bitmap_);
  if (bandShown_) {
    // White combined by exclusive or inverts what lies under it, so the rectangle shows on light
    // and dark charts alike. It is drawn on the widget and not in the bitmap; a plain repaint
    // removes it.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(dragStart_, dragCorner_).normalized());
  }
}

// ---- Building a chart --------------------------------------------------------------------------------

void TGrafitBox::NameSeriesFromList(bool defaultNames) {
  TGrafIt& g = *grafIt_;
  // The series count from 1 and the list from 0. With one name and three series, series 2 and 3
  // become empty, or "Serie 2" and "Serie 3" when defaultNames is set.
  for (int s = 1; s <= g.Data.NumberOfSeries; ++s) {
    const auto i = static_cast<std::size_t>(s);
    if (i - 1 < serieNames_.size()) g.Data.SerieNames[i] = Cut60(serieNames_[i - 1]);
    else g.Data.SerieNames[i] = defaultNames ? "Serie " + std::to_string(s) : std::string();
  }
}

bool TGrafitBox::InitData(int numberOfSeries, int pointsPerSeries, bool randomData) {
  // Has to come first: a highlight has turned the other series grey in the settings, and the new
  // data would otherwise inherit those colours.
  RestoreSeriesColors();
  bitmapHoldsChart_ = false;  // new data: nothing is drawn again until it is prepared
  const bool ok = grafIt_->ResetDataArray(numberOfSeries, pointsPerSeries, randomData);
  if (ok) NameSeriesFromList(false);
  return ok;
}

// With show false the axes are still worked out but the gate stays shut. Nothing is drawn here;
// that happens at the next paint or DrawChart.
void TGrafitBox::PrepareGraph(bool show) {
  grafIt_->CheckAndScale(show);
  grafIt_->ReadyToDraw = show;
}

void TGrafitBox::UpdateTitles() {
  TGrafIt& g = *grafIt_;
  // Starts again from the defaults, so a title set by SetHeader1 and its like is lost here.
  // Without a ChangeTitles callback the defaults are also the end result and the user's titles are
  // not used.
  g.Data.ShownTitles = g.Data.DefaultTitles;
  if (!ChangeTitles) return;
  const TGraphTitles& user = g.Data.UserTitles;
  TGraphTitles& shown = g.Data.ShownTitles;
  // An empty user title means "no choice made" and leaves the default in place. The callback comes
  // after this loop, so it gets the merged titles.
  for (auto field : {&TGraphTitles::Header1, &TGraphTitles::Header2, &TGraphTitles::XTitle, &TGraphTitles::YTitle,
                     &TGraphTitles::Y2Title})
    if (!(user.*field).empty()) shown.*field = Cut60(user.*field);
  ChangeTitles(shown);
}

void TGrafitBox::LoadGraphSettingsQuiet(const std::string& fileName, const std::array<int32_t, 5>& themeColors) {
  grafIt_->LoadSettingsFile(fileName);
  // The name tested is the one the chart holds after loading, not the argument. Its capitals are
  // evened out first, so "blue_Skin" also matches, and such a file keeps its own colours in dark
  // mode.
  std::string upper = grafIt_->SettingsFileName;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  if (darkMode_ && upper.find("_SKIN") == std::string::npos) DarkColorsInto(*grafIt_, themeColors);
}

void TGrafitBox::LoadGraphSettings(const std::string& fileName, const std::array<int32_t, 5>& themeColors) {
  LoadGraphSettingsQuiet(fileName, themeColors);
  UpdateTitles();
  update();
}

void TGrafitBox::ApplyDarkColors(const std::array<int32_t, 5>& themeColors) {
  DarkColorsInto(*grafIt_, themeColors);
  update();
}

void TGrafitBox::InvertValues() {
  TGrafIt& g = *grafIt_;
  // The inner loop stops at the last filled point of each series and stays within the array. The
  // axes have to be fitted again afterwards: values from 0 to 10 now run from -10 to 0.
  for (int s = 1; s <= g.Data.NumberOfSeries; ++s)
    for (int p = 1; p <= std::min(g.Data.LastPoint[static_cast<std::size_t>(s)], g.Data.PointsPerSeries); ++p)
      g.Data.Y(s, p) = -g.Data.Y(s, p);
  ScaleAndDraw();
}

// ---- Properties ---------------------------------------------------------------------------------------

bool TGrafitBox::ChangeSetting(uint8_t TGraphSettings::*field, uint8_t value) {
  TGrafIt& g = *grafIt_;
  // The answer tells the caller whether anything changed, so that setting the same value again
  // costs no rescaling.
  if (g.Settings.*field == value) return false;
  g.Settings.*field = value;
  return true;
}

void TGrafitBox::SetGraphType(TGChartType type) {
  if (!ChangeSetting(&TGraphSettings::GraphType, static_cast<uint8_t>(type))) return;
  // Set before ScaleAndDraw so that an area chart is scaled and drawn as stacked. Leaving the area
  // type later doesn't put the earlier subtype back.
  if (type == TGChartType::Area) grafIt_->Settings.GraphSubType = static_cast<uint8_t>(TGChartSubType::stacked);
  ScaleAndDraw();
}

void TGrafitBox::SetGraphSubType(TGChartSubType subType) {
  if (ChangeSetting(&TGraphSettings::GraphSubType, static_cast<uint8_t>(subType))) ScaleAndDraw();
}

void TGrafitBox::SetLegendLocation(TGLegendLoc location) {
  if (ChangeSetting(&TGraphSettings::LegendLocation, static_cast<uint8_t>(location))) ScaleAndDraw();
}

void TGrafitBox::SetNumberOfSeries(int n) {
  // Compared with the number last set here, not with what InitData made. A change replaces the
  // data by random values, so real data has to be filled in afterwards.
  if (n == numberOfSeries_) return;
  numberOfSeries_ = n;
  grafIt_->ResetDataArray(numberOfSeries_, pointsPerSeries_, true);
  ScaleAndDraw();
}

void TGrafitBox::SetPointsPerSeries(int n) {
  if (n == pointsPerSeries_) return;
  pointsPerSeries_ = n;
  grafIt_->ResetDataArray(numberOfSeries_, pointsPerSeries_, true);
  ScaleAndDraw();
}

void TGrafitBox::SetSerieNames(const std::vector<std::string>& names) {
  serieNames_ = names;
  NameSeriesFromList(false);
  DrawChart();
}

void TGrafitBox::SetStackedTo100(bool on) {
  TGrafIt& g = *grafIt_;
  if ((g.Settings.StackedTo100 != 0) == on) return;
  const auto type = static_cast<TGChartType>(g.Settings.GraphType);
  const bool allowed = type == TGChartType::Bar || type == TGChartType::Area || type == TGChartType::Pie ||
                       type == TGChartType::Bar3D;
  // Only bar, area, pie and 3D bar can be stacked to 100. Asking for it on another type leaves the
  // setting at 0. Switching it on forces the stacked subtype; switching it off leaves that subtype
  // in place.
  g.Settings.StackedTo100 = on && allowed ? 1 : 0;
  if (g.Settings.StackedTo100) g.Settings.GraphSubType = static_cast<uint8_t>(TGChartSubType::stacked);
  ScaleAndDraw();
}

void TGrafitBox::SetShownTitle(std::string TGraphTitles::*title, const std::string& text) {
  std::string& shown = grafIt_->Data.ShownTitles.*title;
  // The comparison uses the uncut text, so a title that is too long differs from the stored one
  // each time and is drawn again.
  if (shown == text) return;
  shown = Cut60(text);
  DrawChart();
}

void TGrafitBox::SetHeader1(const std::string& t) { SetShownTitle(&TGraphTitles::Header1, t); }
void TGrafitBox::SetHeader2(const std::string& t) { SetShownTitle(&TGraphTitles::Header2, t); }
void TGrafitBox::SetXAxisTitle(const std::string& t) { SetShownTitle(&TGraphTitles::XTitle, t); }
void TGrafitBox::SetYAxisTitle(const std::string& t) { SetShownTitle(&TGraphTitles::YTitle, t); }
void TGrafitBox::SetYAxis2Title(const std::string& t) { SetShownTitle(&TGraphTitles::Y2Title, t); }

void TGrafitBox::SetBackGroundColor(TColor c) {
  if (grafIt_->Settings.BackGroundColor == c) return;
  grafIt_->Settings.BackGroundColor = c;
  DrawChart();
}

void TGrafitBox::SetBorderColor(TColor c) {
  if (grafIt_->Settings.BorderColor == c) return;
  grafIt_->Settings.BorderColor = c;
  DrawChart();
}

void TGrafitBox::SetAntiAlias(bool on) {
  if (antiAlias_ == on) return;
  antiAlias_ = on;
  grafIt_->AntiAlias = on;
  DrawChart();
}

void TGrafitBox::SetDarkMode(bool on) {
  // Only remembered: the chart isn't drawn or recoloured here. LoadGraphSettingsQuiet looks at it
  // when the next settings file is loaded.
  darkMode_ = on;
  grafIt_->DarkMode = on;
}

void TGrafitBox::SetShowXYHints(bool on) {
  if (showXYHints_ == on) return;
  showXYHints_ = on;
}

void TGrafitBox::SetRightMargin(int pixels) {
  if (rightMargin_ == pixels) return;
  rightMargin_ = pixels;
  grafIt_->RightMargin = pixels;
  DrawChart();
}

void TGrafitBox::SetGraphSettingFile(const std::string& fileName) {
  // The same name is not loaded again, even if the file has changed since; LoadGraphSettings does
  // load it again.
  if (graphSettingFile_ == fileName) return;
  graphSettingFile_ = fileName;
  grafIt_->LoadSettingsFile(fileName);
  ScaleAndDraw();
}

// ---- Axis windows ----------------------------------------------------------------------------------------

void TGrafitBox::Pan(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  TGrafIt& g = *grafIt_;
  // Both ends move by the same whole steps, so the width stays. With step 10 and dx 1 a window
  // from 10 to 50 becomes 0 to 40: positive numbers show lower values, on the Y axes too.
  g.ScaleX.Min -= dx * g.ScaleX.Step;
  g.ScaleX.Max -= dx * g.ScaleX.Step;
  g.ScaleY.Min -= dy * g.ScaleY.Step;
  g.ScaleY.Max -= dy * g.ScaleY.Step;
  g.ScaleY2.Min -= dy * g.ScaleY2.Step;
  g.ScaleY2.Max -= dy * g.ScaleY2.Step;
  DrawOnce();
  update();
}

void TGrafitBox::ZoomWindow(double xMin, double xMax, double y1Min, double y1Max, double y2Min, double y2Max) {
  TGrafIt& g = *grafIt_;
  // Keeps a window from closing up. One grid step in real values is the unit; a window narrower
  // than half of it grows by a quarter at each end. Zooming in on 0 to 20 with step 10 gives 10 to
  // 10, which becomes 7.5 to 12.5.
  const auto widen = [](double& lo, double& hi, const TAxisScale& a) {
    const double unit = PowerOfTen(a.Exponent) * a.Step;
    if (std::fabs(hi - lo) < unit / 2) {
      lo -= unit / 4;
      hi += unit / 4;
    }
  };
  widen(xMin, xMax, g.ScaleX);
  widen(y1Min, y1Max, g.ScaleY);
  widen(y2Min, y2Max, g.ScaleY2);
  g.ZoomTo(xMin, xMax, y1Min, y1Max, y2Min, y2Max);
  DrawOnce();
}

void TGrafitBox::PixelToValues(int px, int py, double& x, double& y1, double& y2) const {
  const TGrafIt& g = *grafIt_;
  const TRect& plot = g.PlotRect;
  const bool xy = static_cast<TGChartType>(g.Settings.GraphType) == TGChartType::XY;
  // An axis without a scale has 0 pixels per unit; its value stays 0 instead of dividing by zero.
  x = y1 = y2 = 0;
  const TAxisScale& ax = g.ScaleX;
  // Counts from the pixel of zero, or on a log axis in decades from the left edge. With zero at
  // pixel 50, 20 pixels per unit and exponent 3, pixel 90 is 2 units and so 2000. Log X counts
  // only for the XY type.
  if (ax.PixelsPerUnit != 0) {
    if (xy && g.Settings.LogX)
      x = PowerOf(10, Log10OrZero(ax.DecadeMin) + (px - plot.Left) / ax.PixelsPerUnit);
    else
      x = (px - ax.ZeroPixel) / ax.PixelsPerUnit;
    x *= PowerOfTen(ax.Exponent);
  }
  const auto yValue = [&](const TAxisScale& a, bool log) {
    if (a.PixelsPerUnit == 0) return 0.0;
    // Pixels grow downwards and values upwards, hence the reversed subtraction. A log axis starts
    // at the bottom of the plot.
    const double v = log ? PowerOf(10, Log10OrZero(a.DecadeMin) + (plot.Bottom - py) / a.PixelsPerUnit)
                         : (a.ZeroPixel - py) / a.PixelsPerUnit;
    return v * PowerOfTen(a.Exponent);
  };
  y1 = yValue(g.ScaleY, g.Settings.LogY);
  y2 = g.AnyRightAxis ? yValue(g.ScaleY2, g.Settings.LogY2) : 0.0;
}

// ---- Keys --------------------------------------------------------------------------------------------------

void TGrafitBox::ZoomKeyPress(char key) {
  TGrafIt& g = *grafIt_;
  // Takes one step off both ends for direction 1 and adds one for -1: with step 20, 0 to 100
  // becomes 20 to 80 or -20 to 120. The scales hold numbers without their power of ten, while
  // ZoomWindow expects real values, so each end is multiplied first.
  const auto window = [&](int direction) {
    const auto lo = [&](const TAxisScale& a) { return (a.Min + direction * a.Step) * PowerOfTen(a.Exponent); };
    const auto hi = [&](const TAxisScale& a) { return (a.Max - direction * a.Step) * PowerOfTen(a.Exponent); };
    ZoomWindow(lo(g.ScaleX), hi(g.ScaleX), lo(g.ScaleY), hi(g.ScaleY), lo(g.ScaleY2), hi(g.ScaleY2));
    update();
  };
  switch (key) {
    case '+': window(1); break;
    case '-': window(-1); break;
    case '5':
      g.ZoomReset();
      DrawOnce();
      update();
      break;
    case '1': Pan(1, 1); break;
    case '2': Pan(0, 1); break;
    case '3': Pan(-1, 1); break;
    case '4': Pan(1, 0); break;
    case '6': Pan(-1, 0); break;
    case '7': Pan(1, -1); break;
    case '8': Pan(0, -1); break;
    case '9': Pan(-1, -1); break;
    default: break;
  }
}

void TGrafitBox::keyPressEvent(QKeyEvent* event) {
  // The arrows do the same as 4, 8, 6 and 2 in ZoomKeyPress.
  switch (event->key()) {
    case Qt::Key_Left: Pan(1, 0); event->accept(); return;
    case Qt::Key_Up: Pan(0, -1); event->accept(); return;
    case Qt::Key_Right: Pan(-1, 0); event->accept(); return;
    case Qt::Key_Down: Pan(0, 1); event->accept(); return;
    default: break;
  }
  const QString text = event->text();
  // Keys without text fail the length test. 0 isn't in the list, so it goes on to QWidget like
  // other keys that aren't used here.
  if (text.size() == 1 && QString("+-123456789").contains(text[0])) {
    ZoomKeyPress(text[0].toLatin1());
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---- Mouse ----------------------------------------------------------------------------------------------------

void TGrafitBox::RestoreSeriesColors() {
  // 0 means that no series is highlighted. The saved colours are then stale or not yet filled and
  // must not be copied back.
  if (highlightSerie_ == 0) return;
  TGrafIt& g = *grafIt_;
  for (int s = 1; s <= kMaxSeries; ++s) {
    const auto i = static_cast<std::size_t>(s);
    g.Settings.SerieLine[i].Color = savedLine_[i];
    g.Settings.MarkerColor[i] = savedMarker_[i];
    g.Settings.MarkerEdgeColor[i] = savedEdge_[i];
  }
  highlightSerie_ = 0;
}

void TGrafitBox::Highlight(int serie) {
  TGrafIt& g = *grafIt_;
  // The colours are saved only when no highlight is on. Moving the highlight from series 1 to 2
  // would otherwise save the grey as the real colours.
  if (highlightSerie_ == 0) {
    for (int s = 1; s <= kMaxSeries; ++s) {
      const auto i = static_cast<std::size_t>(s);
      savedLine_[i] = g.Settings.SerieLine[i].Color;
      savedMarker_[i] = g.Settings.MarkerColor[i];
      savedEdge_[i] = g.Settings.MarkerEdgeColor[i];
    }
  }
  // Choosing the highlighted series again takes the highlight off. The visibility that the loop
  // below switched on is not undone by that.
  if (serie == highlightSerie_) {
    RestoreSeriesColors();
    return;
  }
  for (int s = 1; s <= g.Data.NumberOfSeries; ++s) {
    const auto i = static_cast<std::size_t>(s);
    g.Settings.SerieVisible[i] = 1;
    g.Settings.SerieLine[i].Color = clSilver;
    g.Settings.MarkerColor[i] = clSilver;
    g.Settings.MarkerEdgeColor[i] = clGray;
  }
  const auto k = static_cast<std::size_t>(serie);
  g.Settings.SerieLine[k].Color = savedLine_[k];
  g.Settings.MarkerColor[k] = savedMarker_[k];
  g.Settings.MarkerEdgeColor[k] = savedEdge_[k];
  highlightSerie_ = serie;
}

void TGrafitBox::LegendClick(int serie, Qt::KeyboardModifiers mods) {
  TGrafIt& g = *grafIt_;
  const bool alt = mods & Qt::AltModifier;
  // With Alt the highlight has to stay, because Highlight compares the series with the current one
  // and still needs the saved colours.
  if (!alt) RestoreSeriesColors();
  auto& visible = g.Settings.SerieVisible;
  const int n = g.Data.NumberOfSeries;
  // Shift shows all series, Ctrl only the clicked one, Alt highlights it and a plain click
  // switches it. When keys are combined, the first of these wins.
  if (mods & Qt::ShiftModifier) {
    for (int s = 1; s <= n; ++s) visible[static_cast<std::size_t>(s)] = 1;
  } else if (mods & Qt::ControlModifier) {
    for (int s = 1; s <= n; ++s) visible[static_cast<std::size_t>(s)] = 0;
    visible[static_cast<std::size_t>(serie)] = 1;
  } else if (alt) {
    Highlight(serie);
  } else {
    auto& v = visible[static_cast<std::size_t>(serie)];
    int shown = 0;
    for (int s = 1; s <= n; ++s)
      if (visible[static_cast<std::size_t>(s)]) ++shown;
    if (!v) v = 1;
    else if (shown > 1) v = 0;  // the only shown series stays
  }
  // The axes are fitted again because the set of shown series may have changed. The callback comes
  // last, so it sees the new state.
  g.CheckAndScale(true);
  update();
  if (AfterLegendClick) AfterLegendClick();
}

void TGrafitBox::mousePressEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) setFocus(Qt::MouseFocusReason);
  const QPoint pos = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    // The legend goes before a drag. A null start point has x 0, and the move and release handlers
    // read x above 0 as a drag that has begun.
    const int serie = grafIt_->LegendSerieAt(pos.x(), pos.y());
    if (serie > 0) {
      dragStart_ = dragCorner_ = QPoint();
      LegendClick(serie, event->modifiers());
    } else if (!IsPie(*grafIt_)) {
      dragStart_ = dragCorner_ = pos;
    }
  }
  if (OnGraphSelect) OnGraphSelect(GraphNr);
}

void TGrafitBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  lastMouse_ = pos;
  if (IsPie(*grafIt_)) return;
  if (dragStart_.x() > 0 && (event->buttons() & Qt::LeftButton)) {
    dragCorner_ = pos;
    bandShown_ = true;
    update();
    return;
  }
  if (showXYHints_) UpdateHint(pos);
}

void TGrafitBox::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // A right-button release belongs to the chart options dialog, which this control does not
  // hold; the window that places the chart offers it.
  if (event->button() != Qt::LeftButton) return;
  TGrafIt& g = *grafIt_;
  const Qt::KeyboardModifiers mods = event->modifiers();
  const QPoint pos = event->position().toPoint();
  const bool dragged = dragStart_.x() > 0;
  const QPoint start = dragStart_;
  // Cleared before the message box and the callbacks below, so that a repaint they cause no longer
  // shows the rectangle. The start point was copied first for that reason.
  dragStart_ = dragCorner_ = QPoint();
  const bool hadBand = bandShown_;
  bandShown_ = false;
  // Shift alone resets the zoom wherever the press was, dragged or not. Together with Ctrl it is
  // passed on to OnSelArea instead.
  if ((mods & Qt::ShiftModifier) && !(mods & Qt::ControlModifier)) {
    g.ZoomReset();
    DrawOnce();
    update();
    return;
  }
  if (IsPie(g)) return;
  const int dx = std::abs(pos.x() - start.x()), dy = std::abs(pos.y() - start.y());
  // A movement of up to 2 pixels still counts as a click. Beyond that both sides must be over 10
  // pixels, so a drag of 40 by 8 gets the message and no zoom.
  if (dragged && (dx > 2 || dy > 2)) {
    if (hadBand) update();  // the band goes
    if (dx <= 10 || dy <= 10) {
      ShowInformation("Het geselecteerde gebied moet groter dan 10 bij 10 pixels zijn!");
      return;
    }
    double x1, a1, b1, x0, a0, b0;
    PixelToValues(pos.x(), pos.y(), x1, a1, b1);
    PixelToValues(start.x(), start.y(), x0, a0, b0);
    if (mods & Qt::ControlModifier) {
      // The release corner is passed before the start corner, unsorted, so which value is the
      // larger depends on the direction of the drag.
      if (OnSelArea) OnSelArea(x1, x0, a1, a0, b1, b0, (mods & Qt::ShiftModifier) != 0);
    } else {
      g.ZoomTo(x1, x0, a1, a0, b1, b0);
      DrawOnce();
      update();
    }
    return;
  }
  if (OnGraphClick) {
    double x, y1, y2;
    PixelToValues(pos.x(), pos.y(), x, y1, y2);
    OnGraphClick(x, y1, y2);
  }
}

// Whole wheel notches (120) zoom in or out around the mouse; the smaller steps of touchpads add
// up until they make a notch, and a delta of several notches counts as that many.
void TGrafitBox::wheelEvent(QWheelEvent* event) {
  lastMouse_ = event->position().toPoint();
  wheelRest_ += event->angleDelta().y();
  // Steps of 50 add up to 50, 100 and 150; the third gives one zoom step and leaves 30 for the
  // next event. Turning back uses up that rest first.
  while (wheelRest_ >= 120) {
    wheelRest_ -= 120;
    WheelStep(1);
  }
  while (wheelRest_ <= -120) {
    wheelRest_ += 120;
    WheelStep(-1);
  }
  event->accept();
}

void TGrafitBox::WheelStep(int direction) {
  TGrafIt& g = *grafIt_;
  if (direction > 0 && g.Settings.XAsDateTime && static_cast<TGChartType>(g.Settings.GraphType) == TGChartType::XY &&
      g.ScaleX.Step <= 1)
    return;  // not below one day
  double vx, vy1, vy2;
  PixelToValues(lastMouse_.x(), lastMouse_.y(), vx, vy1, vy2);
  // Shrinks or widens the window by a step at each end and shifts it so that the value under the
  // mouse becomes its middle. Zooming in on 0 to 100 with step 10 and the mouse at 70 gives 30 to
  // 110.
  const auto lo = [&](const TAxisScale& a, double v) {
    const double f = PowerOfTen(a.Exponent);
    return (a.Min + direction * a.Step) * f + (v - f * (a.Min + a.Max) / 2);
  };
  const auto hi = [&](const TAxisScale& a, double v) {
    const double f = PowerOfTen(a.Exponent);
    return (a.Max - direction * a.Step) * f + (v - f * (a.Min + a.Max) / 2);
  };
  ZoomWindow(lo(g.ScaleX, vx), hi(g.ScaleX, vx), lo(g.ScaleY, vy1), hi(g.ScaleY, vy1), lo(g.ScaleY2, vy2),
             hi(g.ScaleY2, vy2));
  update();
}

// ---- Hints ------------------------------------------------------------------------------------------------------

void TGrafitBox::ShowHintAt(const QString& text, const QPoint& pos) {
  // An empty text leaves the hint that is showing in place; an OnXYHint callback that fills in
  // nothing has that effect.
  if (text.isEmpty()) return;
  lastHint_ = text;
  setToolTip(text);
  QToolTip::showText(mapToGlobal(pos), text, this);
}

void TGrafitBox::UpdateHint(const QPoint& pos) {
  // Qt doesn't support exceptions that leave an event handler, and this runs from mouseMoveEvent.
  try {
    TGrafIt& g = *grafIt_;
    const auto type = static_cast<TGChartType>(g.Settings.GraphType);
    int serie = 0, point = 0;
    // An XY chart looks for the nearest point, the other types for the bar under the mouse. Both
    // fill in serie and point, which are used only after a hit.
    const bool found = type == TGChartType::XY ? g.FindNearestPoint(pos.x(), pos.y(), serie, point)
                                               : g.FindBarAt(pos.x(), pos.y(), serie, point);
    if (!found) {
      QToolTip::hideText();
      lastHint_.clear();
      return;
    }
    std::string text;
    if (OnXYHint) {
      OnXYHint(serie, point, text);
    } else {
      const TFormatSettings& fs = g.FormatSettings;
      const double x = g.Data.X(serie, point);
      std::string name = g.Data.SerieNames[static_cast<std::size_t>(serie)];
      // 60 bytes of name and the 4 of ": x=" make exactly 64, so the second limit doesn't cut off
      // the "x=".
      if (name.size() > 60) name.resize(60);
      text = name + ": x=";
      if (text.size() > 64) text.resize(64);
      std::string xText;
      if (type == TGChartType::XY && g.Settings.XAsDateTime) {
        const std::string& f = g.Settings.DateFormat;
        // The letters in the axis's date format decide what the hint shows: no hour gives the
        // date, an hour without a day the time, and both give both. A separate time format goes
        // before this choice.
        const bool h = f.find_first_of("hH") != std::string::npos, d = f.find_first_of("dD") != std::string::npos;
        if (g.Settings.UseTimeFormat) xText = FormatDateTime(g.Settings.TimeFormat, x, fs);
        else if (!h) xText = FormatDateTime(fs.ShortDateFormat, x, fs);
        else if (!d) xText = FormatDateTime(fs.LongTimeFormat, x, fs);
        else xText = FormatDateTime(fs.ShortDateFormat, x, fs) + " " + FormatDateTime(fs.LongTimeFormat, x, fs);
      } else if (type != TGChartType::XY) {
        // A point without a label gives an empty text after "x=".
        if (point < static_cast<int>(g.Data.PointLabels.size())) xText = g.Data.PointLabels[static_cast<std::size_t>(point)];
      } else {
        // The hint shows two decimals more than the axis: with XDecimals 1, three.
        xText = FloatToTextDec(static_cast<uint8_t>(g.XDecimals + 2), x, fs);
      }
      text += xText + ", y=" + FloatToTextDec(static_cast<uint8_t>(g.YDecimals + 2), g.Data.Y(serie, point), fs);
    }
    ShowHintAt(QString::fromStdString(text), pos);
  } catch (const std::exception&) {
    // The hint stays as it was.
  }
}

}  // namespace kv
