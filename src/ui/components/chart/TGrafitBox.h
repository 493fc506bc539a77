// The program's chart control: owns a chart engine, lets it draw into an off-screen picture and
// copies that to the screen; around it the user's work with a chart: zooming by a dragged
// rectangle, the wheel and keys, panning by the arrow and keypad keys, legend clicks that show,
// hide, isolate or highlight series, and the X/Y hint of the point under the mouse.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/components/chart/GrafItComp.h"

namespace kv {

class TGrafitBox : public QWidget {
  Q_OBJECT

public:
  explicit TGrafitBox(QWidget* parent = nullptr);
  ~TGrafitBox() override;

  // ---- Events (empty unless the owner sets them) ----
  std::function<void(double& gx, double& gy1, double& gy2)> OnGraphClick;
  std::function<void(double& gx, double& dgx, double& gy1, double& dgy1, double& gy2, double& dgy2, bool addArea)>
      OnSelArea;
  std::function<void(int nr)> OnGraphSelect;
  std::function<void()> AfterRepaint;
  std::function<void(int& sn1, int& sn2)> AfterSwitchSerie;
  std::function<void()> AfterOptions;
  std::function<void()> AfterLegendClick;
  std::function<void(TGraphTitles& titles)> ChangeTitles;
  std::function<void(int snr, int pt, std::string& text)> OnXYHint;

  // ---- The engine and the owner's numbering ----
  TGrafIt& GrafIt() { return *grafIt_; }
  const TGrafIt& GrafIt() const { return *grafIt_; }
  int GraphNr = 0;
  bool Constructing() const { return constructing_; }
  const QImage& Bitmap() const { return bitmap_; }

  // ---- Building a chart ----
  // Ends a highlight, sizes the engine's data (its messages when refused) and names the series
  // from SerieNames (empty where the list is shorter). The engine's answer.
  bool InitData(int numberOfSeries, int pointsPerSeries, bool randomData);
  // Checks and scales the data; drawing is enabled with show.
  void PrepareGraph(bool show);
  void SetXYValue(int serie, int point, double x, double y) { grafIt_->SetXYValue(serie, point, x, y); }
  void SetValue(int serie, int point, double y) { grafIt_->SetValue(serie, point, y); }
  void SetXLabel(int point, const std::string& label) { grafIt_->SetXLabel(point, label); }
  void SetXLabel(int point, double label) { grafIt_->SetXLabel(point, label); }
  // Shown titles := default titles; with a ChangeTitles handler the user's titles first take
  // their place where set, then the handler may change them.
  void UpdateTitles();
  // Loads a chart settings file; with DarkMode and a file without "_SKIN" in its name the dark
  // colours of `themeColors` are applied. The quiet form does not update titles or repaint.
  void LoadGraphSettings(const std::string& fileName, const std::array<int32_t, 5>& themeColors);
  void LoadGraphSettingsQuiet(const std::string& fileName, const std::array<int32_t, 5>& themeColors);
  // Text, menu, menu highlight, window and button face colour: the chart's dark look.
  void ApplyDarkColors(const std::array<int32_t, 5>& themeColors);
  // Every stored value negated.
  void InvertValues();
  // The control's own handling of a typed character ("+", "-", "1".."9").
  void ZoomKeyPress(char key);

  // ---- Axis windows ----
  void Pan(int dx, int dy);
  void ZoomWindow(double xMin, double xMax, double y1Min, double y1Max, double y2Min, double y2Max);
  // The X, left-Y and right-Y values of a pixel of the control, by the last drawing.
  void PixelToValues(int px, int py, double& x, double& y1, double& y2) const;

  // ---- Properties ----
  void SetGraphType(TGChartType type);
  void SetGraphSubType(TGChartSubType subType);
  void SetLegendLocation(TGLegendLoc location);
  void SetNumberOfSeries(int n);
  void SetPointsPerSeries(int n);
  void SetSerieNames(const std::vector<std::string>& names);
  const std::vector<std::string>& SerieNames() const { return serieNames_; }
  void SetStackedTo100(bool on);
  bool StackedTo100() const { return grafIt_->Settings.StackedTo100 != 0; }
  void SetHeader1(const std::string& t);
  void SetHeader2(const std::string& t);
  void SetXAxisTitle(const std::string& t);
  void SetYAxisTitle(const std::string& t);
  void SetYAxis2Title(const std::string& t);
  void SetBackGroundColor(TColor c);
  void SetBorderColor(TColor c);
  void SetAntiAlias(bool on);
  void SetDarkMode(bool on);
  bool DarkMode() const { return darkMode_; }
  void SetShowXYHints(bool on);
  bool ShowXYHints() const { return showXYHints_; }
  void SetRightMargin(int pixels);
  void SetGraphSettingFile(const std::string& fileName);
  bool RightMouseOptions = true;
  bool ChangeChartTypeAllowed = true;

  // ---- Highlight of one series (Alt-click on its legend entry) ----
  int HighlightSerie() const { return highlightSerie_; }
  void RestoreSeriesColors();

  // The last hint text shown (empty when none).
  const QString& LastHint() const { return lastHint_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void DrawChart();            // the engine draws into the bitmap (only while ReadyToDraw)
  void ScaleAndDraw();  // a setter's drawing, scaled again: afterwards ReadyToDraw is false
  // Sets a settings byte; false when it held the value already.
  bool ChangeSetting(uint8_t TGraphSettings::*field, uint8_t value);
  void DrawOnce();             // draws with ReadyToDraw set once, then restores it
  void NameSeriesFromList(bool defaultNames);
  void LegendClick(int serie, Qt::KeyboardModifiers mods);
  void Highlight(int serie);
  void WheelStep(int direction);
  void ShowHintAt(const QString& text, const QPoint& pos);
  void UpdateHint(const QPoint& pos);
  void SetShownTitle(std::string TGraphTitles::*title, const std::string& text);

  std::unique_ptr<TGrafIt> grafIt_;
  QImage bitmap_;
  // The bitmap holds a whole chart, drawn without a fault. Windows and setters draw once and leave the engine
  // not ready, so that later paints only copy the bitmap; when the control's size changes, such a chart is drawn
  // again at the new size instead of leaving an empty bitmap.
  bool bitmapHoldsChart_ = false;
  std::vector<std::string> serieNames_;
  bool constructing_ = true;
  int numberOfSeries_ = 2;
  int pointsPerSeries_ = 5;
  std::string graphSettingFile_;
  int rightMargin_ = 0;
  bool showXYHints_ = false;
  bool antiAlias_ = false;
  bool darkMode_ = false;
  QPoint dragStart_;   // x 0: no drag
  QPoint dragCorner_;
  bool bandShown_ = false;
  QPoint lastMouse_;
  int wheelRest_ = 0;  // wheel steps below a whole notch, kept until they add up
  int highlightSerie_ = 0;
  std::array<TColor, kMaxSeries + 1> savedLine_{}, savedMarker_{}, savedEdge_{};
  QString lastHint_;
};

}  // namespace kv
