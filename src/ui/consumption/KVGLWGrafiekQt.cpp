/*
 * Transfers a chart description into the chart control in a fixed order: layout or default
 * settings first, then type and data size, then each series' points and styles, and last the
 * titles and the preparation for drawing. The later steps write over what the layout set, so
 * loading it afterwards would undo them. The engine counts series and points from 1, the
 * description from 0.
 */
#include "ui/consumption/KVGLWGrafiekQt.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/components/chart/GrafItComp.h"
#include "ui/components/chart/TGrafitBox.h"

namespace kv {

void FillGLWChart(TGrafitBox& box, const TGLWGrafiek& g, const std::string& folder, bool bar,
                  const std::array<int32_t, 5>& themeColors) {
  const std::string layout = folder + (bar && !g.BarLayout.empty() ? g.BarLayout : g.Layout);
  std::error_code ec;
  // Layout is tested for being empty first, since the bare folder would exist too. The error code
  // makes a failed lookup count as a missing file instead of throwing.
  if (!g.Layout.empty() && std::filesystem::exists(layout, ec)) {
    box.LoadGraphSettingsQuiet(layout, themeColors);
  } else {
    // Without its layout the chart starts from the engine's own settings (not from the styles
    // of the chart drawn before), in the dark colours when the box is dark.
    box.GrafIt().ResetSettings();
    if (box.DarkMode()) box.ApplyDarkColors(themeColors);
  }
  box.SetGraphType(g.Categorieen ? (bar ? TGChartType::Bar : TGChartType::Line) : TGChartType::XY);
  // InitData gets at least one series, while the engine's own count below becomes 0 when there are
  // none.
  const int series = std::clamp(static_cast<int>(g.Series.size()), 1, kMaxSeries);
  std::size_t points = std::max<std::size_t>(1, g.PuntLabels.size());
  // The longest wins: 12 labels and series of 3 and 15 X values give 15 points.
  for (const TGLWGrafiekSerie& s : g.Series) points = std::max(points, s.X.size());
  box.InitData(series, static_cast<int>(points), false);
  TGrafIt& engine = box.GrafIt();
  engine.Data.NumberOfSeries = static_cast<uint8_t>(g.Series.empty() ? 0 : series);
  for (std::size_t p = 0; p < g.PuntLabels.size(); ++p) box.SetXLabel(static_cast<int>(p) + 1, g.PuntLabels[p]);
  for (int s = 1; s <= static_cast<int>(g.Series.size()) && s <= kMaxSeries; ++s) {
    const TGLWGrafiekSerie& serie = g.Series[static_cast<std::size_t>(s - 1)];
    const std::size_t si = static_cast<std::size_t>(s);
    engine.Data.SerieNames[si] = serie.Naam.substr(0, 60);
    for (std::size_t p = 0; p < serie.Y.size(); ++p) {
      const int point = static_cast<int>(p) + 1;
      // A category chart passes NaN on to SetValue; an XY chart leaves that point out. An XY
      // series needs an X for each Y it sets.
      if (g.Categorieen) box.SetValue(s, point, serie.Y[p]);
      else if (!std::isnan(serie.Y[p])) box.SetXYValue(s, point, serie.X[p], serie.Y[p]);
    }
    TGraphSettings& st = engine.Settings;
    // The borrowed style is copied before the series' own values, so those win. Series 3 borrowing
    // from 1 gets 1's line with its overrides; series 1 borrowing from 3 gets it before 3's are
    // applied.
    if (serie.StijlVan >= 1 && serie.StijlVan <= kMaxSeries) {
      const std::size_t van = static_cast<std::size_t>(serie.StijlVan);
      st.SerieLine[si] = st.SerieLine[van];
      st.RightAxis[si] = st.RightAxis[van];
    }
    // A negative colour, line style, marker or fit kind keeps what is already set, as does a width
    // of 0 or less.
    if (serie.Kleur >= 0) st.SerieLine[si].Color = static_cast<TColor>(serie.Kleur);
    if (serie.LineStyle >= 0) st.SerieLine[si].Style = static_cast<uint8_t>(serie.LineStyle);
    if (serie.Breedte > 0) st.SerieLine[si].Width = static_cast<uint8_t>(serie.Breedte);
    if (serie.GeenMarker) st.MarkerType[si] = 0;
    else if (serie.Marker >= 0) st.MarkerType[si] = static_cast<uint8_t>(serie.Marker);
    if (serie.FitKind >= 0) engine.FitSettings.At(0, s) = static_cast<uint8_t>(serie.FitKind);
    if (serie.FitKind == ftMovingAverage)
      engine.FitSettings.At(2, s) = static_cast<uint8_t>(std::clamp(serie.FitPeriode, 2, 20) - 2);
  }
  engine.Settings.XAsDateTime = g.XIsDatum ? 1 : 0;
  engine.Data.DefaultTitles.Header1 = g.Header;
  engine.Data.DefaultTitles.Header2 = g.SubHeader;
  engine.Data.DefaultTitles.XTitle = g.XTitel;
  engine.Data.DefaultTitles.YTitle = g.YTitel;
  // Removes a second Y title that the layout may have brought along.
  engine.Data.DefaultTitles.Y2Title.clear();
  box.UpdateTitles();
  box.PrepareGraph(true);
}

}  // namespace kv
