// Least-squares fits of a series: a straight line on (x, y), (x, ln y), (ln x, y) or
// (ln x, ln y), or a polynomial through the normal equations, with a one-line description of
// the result for the chart and the options dialog.
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/components/chart/GrafItComp.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {
namespace {

// Turns the usable points of one series into power sums, solves those for the coefficients and
// writes the outcome as text. A degree of 1 takes a closed formula that also yields correlation
// and standard deviations; higher degrees go through a matrix and leave those at 0.
// FitCoefficients, FitCorrelation and FitStdDev are shared by all series and hold the latest
// calculation, whereas FitTexts keeps a line per series. A caller that needs the numbers must
// therefore read them before fitting another series.
constexpr int kMaxDegree = 8;
constexpr int kFitTextLength = 150;

}  // namespace

bool TGrafIt::CalcFit(int serie, int degree, bool formulaText, uint8_t kind) {
  if (serie < 1 || serie > kMaxSeries) throw std::out_of_range("serie buiten 1..100");
  // Only kind 2 uses the degree passed in. The other kinds are straight lines, with 3 taking ln y,
  // 4 taking ln x and 5 taking both, so a degree of 0 ends the call early for kind 2 alone,
  // leaving earlier results untouched.
  if (kind != 2) degree = 1;
  if (degree < 1) return true;  // nothing to fit
  // The sum arrays are sized for kMaxDegree, so a higher degree would index past their end.
  if (degree > kMaxDegree) degree = kMaxDegree;
  const bool logX = kind == 4 || kind == 5;
  const bool logY = kind == 3 || kind == 5;

  // The points used.
  const int total = serie <= Data.NumberOfSeries
                        ? std::min(Data.LastPoint[static_cast<std::size_t>(serie)], Data.PointsPerSeries)
                        : 0;
  const bool filtered = OnPointStyle && OnSerieFilter;
  std::vector<double> xs, ys, rawX, rawY;
  for (int p = 1; p <= total; ++p) {
    const double x = Data.X(serie, p);
    const double y = Data.Y(serie, p);
    // A logarithm needs a positive value, so such points are dropped rather than fitted; they
    // still count in total and show up in the text as filtered/invalid.
    if (std::isnan(x) || std::isnan(y) || (logX && x <= 0) || (logY && y <= 0)) continue;
    if (filtered && OnSerieFilter(serie, p)) continue;
    xs.push_back(logX ? std::log(x) : x);
    ys.push_back(logY ? std::log(y) : y);
    // The untransformed values are kept beside the logarithms because the residuals further down
    // are measured in the original y.
    rawX.push_back(x);
    rawY.push_back(y);
  }
  const double n = static_cast<double>(xs.size());

  // Sums: sx[k] = Σx^k (k up to 2 × degree), sxy[k] = Σy·x^k.
  std::array<double, 2 * kMaxDegree + 1> sx{};
  std::array<double, kMaxDegree + 1> sxy{};
  double sy2 = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const double x = xs[i];
    const double y = ys[i];
    sx[0] += 1;
    sxy[0] += y;
    sy2 += y * y;
    // The matrix for a polynomial needs powers of x up to twice the degree, but its right-hand
    // side only needs y times powers up to the degree itself.
    for (int k = 1; k <= 2 * degree; ++k) {
      const double xk = k == 1 ? x : k == 2 ? x * x : PowerOf(x, k);
      sx[static_cast<std::size_t>(k)] += xk;
      if (k <= degree) sxy[static_cast<std::size_t>(k)] += y * xk;
    }
  }

  auto& a = FitCoefficients;
  a.fill(0);
  FitCorrelation = 0;
  FitStdDev.fill(0);
  bool lineFitted = false;

  if (degree == 1) {
    // d is 0 when there are no points, just one, or all x are equal, and no slope exists then. For
    // (1,3), (2,5), (3,7) the sums are n=3, Σx=6, Σx²=14, Σy=15, Σxy=34, so d=6, the slope is
    // (102-90)/6=2 and the offset (210-204)/6=1.
    const double d = n * sx[2] - sx[1] * sx[1];
    const double v = n * sy2 - sxy[0] * sxy[0];
    if (d != 0 && d * v != 0) {
      lineFitted = true;
      a[1] = (n * sxy[1] - sx[1] * sxy[0]) / d;
      a[0] = (sx[2] * sxy[0] - sx[1] * sxy[1]) / d;
      // The square root needs a positive product; otherwise the correlation stays 0.
      if (d * v > 0) FitCorrelation = (n * sxy[1] - sx[1] * sxy[0]) / std::sqrt(d * v);
      // Two parameters are estimated, so the residual variance divides by n - 2 and needs at least
      // three points.
      if (xs.size() >= 3) {
        double squares = 0;
        double spread = 0;
        const double meanX = sx[1] / n;
        for (std::size_t i = 0; i < xs.size(); ++i) {
          // The fitted line is turned back into the curve it stands for; in kinds 3 and 5 a[0] is
          // the logarithm of the factor, hence the exp.
          double model;
          switch (kind) {
            case 3: model = std::exp(a[0]) * std::exp(a[1] * rawX[i]); break;
            case 4: model = a[0] + a[1] * std::log(rawX[i]); break;
            case 5: model = std::exp(a[0]) * PowerOf(rawX[i], a[1]); break;
            default: model = a[0] + a[1] * rawX[i]; break;
          }
          const double r = rawY[i] - model;
          squares += r * r;
          spread += (xs[i] - meanX) * (xs[i] - meanX);
        }
        const double s = std::sqrt(squares / (n - 2));
        FitStdDev[0] = s;
        if (spread != 0) {
          FitStdDev[1] = s / std::sqrt(spread);
          FitStdDev[2] = s * std::sqrt(sx[2] / (n * spread));
        }
      }
    }
  } else {
    // The normal equations, solved by elimination without row exchanges: each remaining
    // equation is divided by its factor of the coefficient being eliminated (when not 0), the
    // first remaining one is subtracted from the later ones, then back substitution.
    const int m = degree + 1;
    // Entry (i, j) is Σx^(i+j). For degree 2 and the points (0,1), (1,2), (2,5) the rows are 3 3 5
    // | 8, 3 5 9 | 12 and 5 9 17 | 22, which solve to a[0]=1, a[1]=0, a[2]=1, apart from rounding.
    std::vector<std::vector<double>> eq(static_cast<std::size_t>(m), std::vector<double>(static_cast<std::size_t>(m)));
    std::vector<double> rhs(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i) {
      for (int j = 0; j < m; ++j) eq[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = sx[static_cast<std::size_t>(i + j)];
      rhs[static_cast<std::size_t>(i)] = sxy[static_cast<std::size_t>(i)];
    }
    for (int c = 0; c < m - 1; ++c) {
      for (int i = c; i < m; ++i) {
        auto& row = eq[static_cast<std::size_t>(i)];
        // A copy is needed: the division below overwrites this element with 1, and the rest of the
        // row must still be divided by the old value.
        const double f = row[static_cast<std::size_t>(c)];
        if (f == 0) continue;
        for (double& v : row) v /= f;
        rhs[static_cast<std::size_t>(i)] /= f;
      }
      const auto& pivot = eq[static_cast<std::size_t>(c)];
      for (int i = c + 1; i < m; ++i) {
        auto& row = eq[static_cast<std::size_t>(i)];
        for (int j = 0; j < m; ++j) row[static_cast<std::size_t>(j)] -= pivot[static_cast<std::size_t>(j)];
        rhs[static_cast<std::size_t>(i)] -= rhs[static_cast<std::size_t>(c)];
      }
    }
    const auto last = static_cast<std::size_t>(m - 1);
    // The elimination stops one column early, so the last equation still carries its own factor
    // and is divided here.
    if (eq[last][last] != 0) rhs[last] /= eq[last][last];
    a[last] = rhs[last];
    // Works from the highest power down, because each step needs the coefficients above it to be
    // final.
    for (int i = m - 2; i >= 0; --i) {
      const auto ui = static_cast<std::size_t>(i);
      double v = rhs[ui];
      for (int j = i + 1; j < m; ++j) v -= eq[ui][static_cast<std::size_t>(j)] * a[static_cast<std::size_t>(j)];
      a[ui] = v;
    }
  }

  const auto& fs = FormatSettings;
  const auto g6 = [&fs](double v) { return FormatGeneral(v, 6, 0, fs); };
  const auto g4 = [&fs](double v) { return FormatGeneral(v, 4, 0, fs); };
  std::string text;
  if (formulaText) {
    text = "y=";
    switch (kind) {
      case 3: text += g6(std::exp(a[0])) + " * e^(" + g6(a[1]) + " *x)"; break;
      case 4: text += g6(a[0]) + "+" + g6(a[1]) + " * ln(x)"; break;
      case 5: text += g6(std::exp(a[0])) + " * x^" + g6(a[1]); break;
      default:
        // Zero terms are left out, and a negative coefficient brings its own minus sign, so only
        // the others need a "+".
        if (a[0] != 0) text += g6(a[0]);
        for (int k = 1; k <= kMaxDegree; ++k) {
          const double v = a[static_cast<std::size_t>(k)];
          if (v == 0) continue;
          if (v >= 0) text += "+";
          text += g6(v) + (k == 1 ? "*x" : "*x^" + std::to_string(k));
        }
        break;
    }
    if (text == "y=") text = "y=0";
    text += " / " + std::to_string(xs.size()) + " pts / ";
    if (static_cast<int>(xs.size()) < total)
      text += std::to_string(total - static_cast<int>(xs.size())) + " pts filtered/invalid";
    if (degree == 1 && lineFitted && xs.size() >= 3)
      text += " / R~2=" + g4(FitCorrelation * FitCorrelation) + " / Std.dev's: Fit: " + g4(FitStdDev[0]) +
              ", Slope: " + g4(FitStdDev[1]) + ", Offset: " + g4(FitStdDev[2]);
  } else {
    // The tab-separated form has fixed columns: the offset or factor, eight coefficients with
    // zeros included, R² and the standard deviations. A value's position thus does not depend on
    // the degree.
    const bool expOffset = kind == 3 || kind == 5;
    text = g6(expOffset ? std::exp(a[0]) : a[0]) + "\t";
    for (int k = 1; k <= kMaxDegree; ++k) text += g6(a[static_cast<std::size_t>(k)]) + "\t";
    text += g6(FitCorrelation * FitCorrelation) + "\t";
    for (double sd : FitStdDev) text += g6(sd) + "\t";
  }
  FitTexts[static_cast<std::size_t>(serie)] = CutToShortString(text, kFitTextLength);
  return true;
}

}  // namespace kv
