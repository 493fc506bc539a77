// Fitted curves: coefficients, goodness of fit and the description line for each kind, the
// points left out, and degenerate series.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "ChartTestUtil.h"
#include "ScriptedDialogHost.h"
#include "engine/components/chart/GrafItComp.h"

namespace kv {
namespace {

// One data point; the fits below take x as the independent variable.
struct TPoint2 { double x, y; };

// An XY chart whose series 1 holds the points.
void Fill(TGrafIt& g, const std::vector<TPoint2>& points) {
  // The chart is sized to the list, so an empty list gives a series without points.
  test::PrepareChart(g, TGChartType::XY, 1, static_cast<int>(points.size()));
  // The vector counts from 0 and the chart's points from 1.
  for (std::size_t i = 0; i < points.size(); ++i)
    g.SetXYValue(1, static_cast<int>(i + 1), points[i].x, points[i].y);
}

TEST(CalcFit, StraightLineThroughThreePoints) {
  ScriptedDialogHost host;
  TGrafIt g;
  Fill(g, {{1, 3}, {2, 5}, {3, 7}});
  // The arguments are the series, the polynomial degree, whether the text is a formula or bare
  // numbers, and the kind of curve: 1 line, 2 polynomial, 3 exponential, 4 logarithmic, 5 power.
  EXPECT_TRUE(g.CalcFit(1, 1, true, 1));
  // Coefficients are stored by rising power, so for y = 1 + 2x the offset is in [0] and the slope
  // in [1].
  EXPECT_DOUBLE_EQ(1, g.FitCoefficients[0]);
  EXPECT_DOUBLE_EQ(2, g.FitCoefficients[1]);
  EXPECT_DOUBLE_EQ(1, g.FitCorrelation);
  EXPECT_EQ(0, g.FitStdDev[0]);
  EXPECT_EQ(0, g.FitStdDev[1]);
  EXPECT_EQ(0, g.FitStdDev[2]);
  // The text is stored under the series number. The gap between the two slashes after the point
  // count is where the number of left-out points goes when there are any.
  EXPECT_EQ("y=1+2*x / 3 pts /  / R~2=1 / Std.dev's: Fit: 0, Slope: 0, Offset: 0", g.FitTexts[1]);
  EXPECT_EQ(0u, host.Count());
}

TEST(CalcFit, PolynomialOfDegreeTwo) {
  TGrafIt g;
  Fill(g, {{-1, 2}, {0, 0}, {1, 0}, {2, 2}, {3, 6}, {4, 12}});  // y = x^2 - x
  g.CalcFit(1, 2, true, 2);
  // The coefficients are compared with a tolerance because the solution is reached in floating
  // point and need not be exact.
  EXPECT_NEAR(1, g.FitCoefficients[2], 1e-9);
  EXPECT_NEAR(-1, g.FitCoefficients[1], 1e-9);
  EXPECT_NEAR(0, g.FitCoefficients[0], 1e-9);
  // Slots above the requested degree must be zero, not left over.
  EXPECT_EQ(0, g.FitCoefficients[3]);
  EXPECT_EQ(0, g.FitCorrelation);  // not computed for polynomials
  EXPECT_EQ(0u, g.FitTexts[1].find("y="));
  EXPECT_NE(std::string::npos, g.FitTexts[1].find("*x^2 / 6 pts / "));
  EXPECT_EQ(std::string::npos, g.FitTexts[1].find("R~2"));
}

TEST(CalcFit, PolynomialOfHigherDegreeRecoversItsCoefficients) {
  TGrafIt g;
  std::vector<TPoint2> points;
  // Nine points from x = -1 to x = 3 in steps of 0.5. The cubic has no x^2 term, so the fit must
  // also find a coefficient of zero between two others.
  for (int i = 0; i <= 8; ++i) {
    const double x = 0.5 * i - 1;
    points.push_back({x, 2 - 3 * x + 0.5 * x * x * x});
  }
  Fill(g, points);
  g.CalcFit(1, 3, true, 2);
  EXPECT_NEAR(2, g.FitCoefficients[0], 1e-8);
  EXPECT_NEAR(-3, g.FitCoefficients[1], 1e-8);
  EXPECT_NEAR(0, g.FitCoefficients[2], 1e-8);
  EXPECT_NEAR(0.5, g.FitCoefficients[3], 1e-8);
}

TEST(CalcFit, CurvedModelsAreFittedOnLogarithms) {
  // a0 and a1 are the expected coefficients of the straight line behind each curve. For 2 *
  // e^(0.5x) that line is ln y = ln 2 + 0.5x, so a0 is ln 2 while the text shows 2. The
  // logarithmic kind only transforms x, so there a0 is the offset itself. The texts use a decimal
  // comma.
  struct Case { uint8_t kind; double (*f)(double); double a0, a1; const char* text; };
  const Case cases[] = {
      {3, [](double x) { return 2 * std::exp(0.5 * x); }, std::log(2.0), 0.5, "y=2 * e^(0,5 *x) / 4 pts / "},
      {4, [](double x) { return 1 + 3 * std::log(x); }, 1, 3, "y=1+3 * ln(x) / 4 pts / "},
      {4, [](double x) { return 1 - 3 * std::log(x); }, 1, -3, "y=1+-3 * ln(x) / 4 pts / "},
      {5, [](double x) { return 4 * std::pow(x, 1.5); }, std::log(4.0), 1.5, "y=4 * x^1,5 / 4 pts / "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TGrafIt g;
    std::vector<TPoint2> points;
    // The x values must be above zero, since the logarithmic and power kinds take ln x.
    for (double x : {1.0, 2.0, 3.0, 5.0}) points.push_back({x, c.f(x)});
    Fill(g, points);
    g.CalcFit(1, 4, true, c.kind);  // the degree counts only for polynomials
    EXPECT_NEAR(c.a0, g.FitCoefficients[0], 1e-9);
    EXPECT_NEAR(c.a1, g.FitCoefficients[1], 1e-9);
    // Squared, because the falling curve 1 - 3 ln x may have a correlation of -1 where the rising
    // ones have 1.
    EXPECT_NEAR(1, g.FitCorrelation * g.FitCorrelation, 1e-12);
    EXPECT_EQ(0u, g.FitTexts[1].find(c.text)) << g.FitTexts[1];
    EXPECT_NE(std::string::npos, g.FitTexts[1].find(" / R~2=1 / Std.dev's: Fit: "));
  }
}

TEST(CalcFit, PointsLeftOutAreCounted) {
  TGrafIt g;
  Fill(g, {{1, 2}, {2, 0}, {3, 8}, {4, -1}});
  // The logarithm of y exists only for y above zero, so just the points at x = 1 and x = 3 remain.
  g.CalcFit(1, 1, true, 3);  // exponential: y = 0 and y = -1 cannot be used
  EXPECT_NE(std::string::npos, g.FitTexts[1].find(" / 2 pts / 2 pts filtered/invalid")) << g.FitTexts[1];

  // A point filter counts only while a point-style handler is installed as well.
  TGrafIt f;
  Fill(f, {{1, 3}, {2, 5}, {3, 100}, {4, 9}});
  // Returning true leaves the point out; point 3 is the one with y = 100 that is off the line.
  f.OnSerieFilter = [](int, int point) { return point == 3; };
  f.CalcFit(1, 1, true, 1);
  EXPECT_EQ(0u, f.FitTexts[1].find("y=")) << f.FitTexts[1];
  // With the filter alone all four points still count.
  EXPECT_NE(std::string::npos, f.FitTexts[1].find(" / 4 pts / "));
  // An empty handler will do: it only has to be installed for the filter to take effect.
  f.OnPointStyle = [](int, int, double, int&, TColor&, TColor&) {};
  f.CalcFit(1, 1, true, 1);
  // The remaining points (1, 3), (2, 5) and (4, 9) lie exactly on y = 1 + 2x, so any influence of
  // point 3 would show here.
  EXPECT_DOUBLE_EQ(1, f.FitCoefficients[0]);
  EXPECT_DOUBLE_EQ(2, f.FitCoefficients[1]);
  EXPECT_EQ(0u, f.FitTexts[1].find("y=1+2*x / 3 pts / 1 pts filtered/invalid / R~2=1")) << f.FitTexts[1];
}

TEST(CalcFit, DegenerateSeriesGiveZeroCoefficients) {
  struct Case { const char* what; std::vector<TPoint2> points; const char* text; };
  // No slope can be derived without a spread in x. Equal y values are treated the same way: three
  // points at y = 4 give y=0, not y=4.
  const std::vector<Case> cases = {
      {"all y equal", {{1, 4}, {2, 4}, {3, 4}}, "y=0 / 3 pts / "},
      {"all x equal", {{2, 1}, {2, 5}, {2, 7}}, "y=0 / 3 pts / "},
      {"one point", {{2, 1}}, "y=0 / 1 pts / "},
      {"no points", {}, "y=0 / 0 pts / "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGrafIt g;
    Fill(g, c.points);
    g.FitCoefficients[0] = 9;  // from an earlier fit: cleared
    g.CalcFit(1, 1, true, 1);
    EXPECT_EQ(0, g.FitCoefficients[0]);
    EXPECT_EQ(0, g.FitCoefficients[1]);
    EXPECT_EQ(0, g.FitCorrelation);
    // The text ends after the point count, without R~2 or deviations, and the whole string is
    // compared to prove it.
    EXPECT_EQ(c.text, g.FitTexts[1]);
  }
  // Two points: the line through them, without the goodness of fit.
  TGrafIt g;
  Fill(g, {{1, 1}, {3, 5}});
  g.CalcFit(1, 1, true, 1);
  // The slope is (5 - 1) / (3 - 1) = 2 and the offset 1 - 2 * 1 = -1.
  EXPECT_EQ("y=-1+2*x / 2 pts / ", g.FitTexts[1]);
}

TEST(CalcFit, SeriesOutsideTheChart) {
  TGrafIt g;
  Fill(g, {{1, 3}, {2, 5}});
  // The numbers 0 and 101 are refused with an exception, whereas a number in range that the chart
  // does not use, such as 5 below, gives an empty fit.
  EXPECT_THROW(g.CalcFit(0, 1, true, 1), std::out_of_range);
  EXPECT_THROW(g.CalcFit(101, 1, true, 1), std::out_of_range);
  // A series the chart does not hold has no points (its old count is not read).
  g.Data.LastPoint[5] = 40;
  EXPECT_TRUE(g.CalcFit(5, 1, true, 1));
  EXPECT_EQ("y=0 / 0 pts / ", g.FitTexts[5]);
}

TEST(CalcFit, NumbersWithoutFormula) {
  TGrafIt g;
  Fill(g, {{1, 3}, {2, 5}, {3, 7}});
  g.CalcFit(1, 1, false, 1);
  // Thirteen numbers, each closed by a tab, the last one too. The offset 1 and slope 2 come first,
  // the correlation 1 is tenth and the three deviations end the row.
  EXPECT_EQ("1\t2\t0\t0\t0\t0\t0\t0\t0\t1\t0\t0\t0\t", g.FitTexts[1]);
}

// ---- Right axis -------------------------------------------------------------------------------

TEST(AutoAssignYAxes, LargeSeriesGoRight) {
  ScriptedDialogHost host;
  // The lists in a case count from 0, so series s is found at s - 1.
  struct Case { std::vector<double> means; std::vector<int> visible; bool assign; std::vector<int> right;
                const char* yTitle; const char* y2Title; };
  const std::vector<Case> cases = {
      {{5, 5000}, {1, 1}, true, {0, 1}, " A", " B"},
      {{5, 20}, {1, 1}, true, {0, 0}, " A, B", ""},           // M becomes 200: nothing goes right
      {{5000, 5}, {1, 1}, false, {0, 0}, " A, B", ""},        // without assign all stay left
      {{5, 5000}, {1, 0}, true, {0, 0}, " A, B", ""},         // one shown series: no assignment
      {{5, 5000, 4800}, {1, 1, 1}, true, {0, 1, 1}, " A", " B, C"},
      {{-5000, 5, 3}, {1, 1, 1}, true, {1, 0, 0}, " B, C", " A"},  // the size of a negative mean
      {{5000, 5000}, {1, 1}, true, {0, 0}, " A, B", ""},      // all would go right: none does
      {{5, 0, 5000}, {1, 1, 1}, true, {0, 0, 1}, " A, B", " C"},  // a zero mean stays left
  };
  for (const Case& c : cases) {
    TGrafIt g;
    const int n = static_cast<int>(c.means.size());
    test::PrepareChart(g, TGChartType::Line, n, 4);
    for (int s = 1; s <= n; ++s) {
      // Visibility only limits the assignment: in the fourth case the hidden series B is still
      // named in the left title.
      g.Settings.SerieVisible[static_cast<std::size_t>(s)] = static_cast<uint8_t>(c.visible[static_cast<std::size_t>(s - 1)]);
      g.Settings.RightAxis[static_cast<std::size_t>(s)] = 1;  // every old choice is replaced
      const double m = c.means[static_cast<std::size_t>(s - 1)];
      // The offsets -1, +1, -2 and +2 cancel out, so the mean is exactly m although the values
      // differ.
      const double values[] = {m - 1, m + 1, m - 2, m + 2};
      for (int p = 1; p <= 4; ++p) g.SetValue(s, p, values[p - 1]);
    }
    // An earlier title must be replaced, not extended.
    g.Data.DefaultTitles.YTitle = "oud";
    // The first name is a filler, so that names, like series, are counted from 1.
    g.AutoAssignYAxes(c.assign, {"", "A", "B", "C"});
    for (int s = 1; s <= n; ++s)
      EXPECT_EQ(c.right[static_cast<std::size_t>(s - 1)], g.Settings.RightAxis[static_cast<std::size_t>(s)])
          << "series " << s << " of case " << &c - cases.data();
    // Since c refers to an element of the vector, the pointer difference is the index of the
    // failing case.
    EXPECT_EQ(c.yTitle, g.Data.DefaultTitles.YTitle) << &c - cases.data();
    EXPECT_EQ(c.y2Title, g.Data.DefaultTitles.Y2Title) << &c - cases.data();
  }
}

TEST(AutoAssignYAxes, TitlesAreCutToSixtyCharacters) {
  ScriptedDialogHost host;
  TGrafIt g;
  test::PrepareChart(g, TGChartType::Line, 3, 1);
  const std::string name(25, 'n');
  // An unnamed series adds neither a name nor a separator, so there is no double comma.
  g.AutoAssignYAxes(false, {"", name, "", name, ""});  // series 2 unnamed: left out
  // ", " + 25 + ", " + 25 = 54 characters, minus the leading comma.
  EXPECT_EQ(" " + name + ", " + name, g.Data.DefaultTitles.YTitle);
  TGrafIt h;
  test::PrepareChart(h, TGChartType::Line, 3, 1);
  // Three names need 3 * (2 + 25) = 81 characters, so the limit cuts into the third name.
  h.AutoAssignYAxes(false, {"", name, name, name});
  EXPECT_EQ(59u, h.Data.DefaultTitles.YTitle.size());  // cut to 60, then the comma removed
}

}  // namespace
}  // namespace kv
