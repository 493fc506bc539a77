// The weather chart of the consumption window.
#include "engine/consumption/KVGLWWeerGrafiek.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <vector>

#include "engine/core/KVTextFile.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// The De Bilt table's whole numbers.
int DeBiltGeheel(const std::string& field) {
  // stoi stops at the first character that is no digit, so `used` must equal the field's length:
  // "12,5" reads as 12 with 2 of 4 characters used and throws. An empty field throws from stoi
  // itself.
  std::size_t used = 0;
  const int v = std::stoi(field, &used);
  if (used != field.size()) throw std::invalid_argument("'" + field + "' is geen geheel getal");
  return v;
}

// A mean may have a decimal comma or point, since the comma is replaced before parsing. A field
// that is no number gives 0 and does not stop the load, unlike the whole numbers.
double DeBiltGetal(std::string field) {
  for (char& c : field)
    if (c == ',') c = '.';
  TFormatSettings punt;
  punt.DecimalSeparator = '.';
  double v = 0;
  if (!ParseNumber(field, v, false, punt)) v = 0;
  return v;
}

// Degree days have no column of their own and use the temperature, which GraaddagWaarde then
// converts.
TWeatherColumn WeerGrafKolom(TGLWWeerGrootheid g) {
  switch (g) {
    case TGLWWeerGrootheid::Wind: return wcWind;
    case TGLWWeerGrootheid::Zon: return wcSunshine;
    default: return wcTemperature;
  }
}

int WeerGrafRij(const TWeatherDays& days, int32_t day, TWeatherColumn col) {
  const int32_t r = day - days.StartDay;
  if (r < 0 || r >= static_cast<int32_t>(days.Rows.size())) return 0;
  return days.Rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)];
}

}  // namespace

std::string LoadDeBiltData(const std::string& fileName, TDeBiltTabel& tabel) {
  std::vector<std::string> lines;
  try {
    lines = ReadTextFileLines(fileName);
  } catch (const std::exception& e) {
    return e.what();
  }
  try {
    for (std::size_t i = 1; i < lines.size(); ++i) {
      std::string line = lines[i], field;
      if (Trim(line).empty()) continue;
      std::vector<std::string> f;
      // Ten fields: the day, then maximum, minimum and mean for each group, so group 1 (wind)
      // takes fields 4, 5 and 6. The group order must match TWeatherColumn, because the chart uses
      // that column number as the group index.
      for (int k = 0; k < 10; ++k) {
        NextField(line, field, '\t');
        f.push_back(Trim(field));
      }
      const int d = DeBiltGeheel(f[0]);
      // The day is an index into an array of 367, with 0 unused, so it is checked before anything
      // is stored.
      if (d < 1 || d > 366) throw std::out_of_range("dag " + f[0] + " ligt buiten 1..366");
      for (int g = 0; g < 3; ++g) {
        TDeBiltTabel::TGroep& groep = tabel.Dagen[static_cast<std::size_t>(d)][static_cast<std::size_t>(g)];
        groep.Maximum = DeBiltGeheel(f[static_cast<std::size_t>(1 + 3 * g)]);
        groep.Minimum = DeBiltGeheel(f[static_cast<std::size_t>(2 + 3 * g)]);
        groep.Gemiddelde = DeBiltGetal(f[static_cast<std::size_t>(3 + 3 * g)]);
      }
    }
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

int GraaddagWaarde(int value, int wind, const TGLWWeerGrafiekOpties& o) {
  if (o.Grootheid != TGLWWeerGrootheid::Graaddagen) return value;
  // All in tenths: at a reference of 15.0, a temperature of 5.0 (50) and wind of 3.0 (30) give t =
  // 50 - 20 = 30 and a result of 150 - 30 = 120, or 12.0 degree days.
  const double t = o.GraaddagWind ? value - wind / 1.5 : value;
  const long v = std::lround(o.GraaddagRefTemp * 10 - t);
  return v < 0 ? 0 : static_cast<int>(v);
}

// 1 July is day 183, and 183 + 184 = 367 wraps to 1; 30 June is 182 + 184 = 366 and stays last.
// Since 1 March is always 61, day 60 occurs only in leap years.
int WeerDagIndex(TDateTime day, bool winter) {
  int x = DayOfYear366(day) + (winter ? 184 : 0);
  if (x > 366) x -= 366;
  return x;
}

TGLWGrafiek GLWWeerGrafiek(const TWeatherDays& statsDays, const TWeatherDays& chartDays, const TDeBiltTabel* deBilt,
                           const TGLWWeerGrafiekOpties& o) {
  TGLWGrafiek uit;
  const bool dagMode = o.DagInJaar;
  const bool winter = dagMode && o.VergelijkWinters;
  const bool graaddagen = o.Grootheid == TGLWWeerGrootheid::Graaddagen;
  // Options that do not go together are switched off in these locals, which is why the code below
  // tests them and not the raw options: running sums need the day-of-year axis, the trend needs
  // the date axis.
  const bool m1901 = o.Mode1901 && !graaddagen && !o.StdDev && deBilt;
  const bool cum = o.Cumulatief && dagMode;
  const bool delta = o.Delta;
  const bool stats = o.MinMax || o.StdDev;
  const bool trend = o.Trend && !dagMode;
  const TWeatherColumn col = WeerGrafKolom(o.Grootheid);
  const TDateTime van = winter ? EncodeDate(o.StartJaar, 7, 1) : EncodeDate(o.StartJaar, 1, 1);
  const TDateTime tot = winter ? EncodeDate(o.EindJaar + 1, 6, 30) : EncodeDate(o.EindJaar, 12, 31);
  uit.Layout = dagMode ? "weatherdata2.gof" : "weatherdata.gof";
  uit.XIsDatum = !dagMode;
  const int dagen = static_cast<int>(tot - van) + 1;

  // The statistics of each day of the year.
  std::array<double, 367> count{}, sum{}, high{}, low{};
  if (stats || delta) {
    if (m1901)
      for (int d = 1; d <= 366; ++d) {
        const TDeBiltTabel::TGroep& g = deBilt->Dagen[static_cast<std::size_t>(d)][static_cast<std::size_t>(col)];
        // The table enters as 79 earlier years with this mean, so that later days get their proper
        // weight: a mean of 30 and one day of 110 give (79 * 30 + 110) / 80 = 31.
        count[static_cast<std::size_t>(d)] = 79;
        sum[static_cast<std::size_t>(d)] = 79 * g.Gemiddelde;
        high[static_cast<std::size_t>(d)] = g.Maximum;
        low[static_cast<std::size_t>(d)] = g.Minimum;
      }
    const auto statWaarde = [&](int32_t d) {
      return GraaddagWaarde(WeerGrafRij(statsDays, d, col), WeerGrafRij(statsDays, d, wcWind), o);
    };
    if (statsDays.FirstDay > 0)
      for (int32_t d = statsDays.FirstDay; d <= statsDays.LastDay; ++d) {
        const std::size_t e = static_cast<std::size_t>(DayOfYear366(d));
        const double v = statWaarde(d);
        // The first value sets both extremes; comparing with the initial 0 would give a maximum of
        // 0 for a day that was below zero in every year.
        if (count[e] == 0) {
          count[e] = 1;
          sum[e] = high[e] = low[e] = v;
        } else {
          count[e] += 1;
          sum[e] += v;
          if (v > high[e]) high[e] = v;
          if (v < low[e]) low[e] = v;
        }
      }
    // This second pass needs the finished sums. `high` first collects the squared deviations and
    // is then overwritten with the upper bound: values 10 and 30 have mean 20, squares 200 and s =
    // 10, so the band is 0 to 40.
    if (o.StdDev) {
      // The band of the population standard deviation: divided by the count.
      high.fill(0);
      if (statsDays.FirstDay > 0)
        for (int32_t d = statsDays.FirstDay; d <= statsDays.LastDay; ++d) {
          const std::size_t e = static_cast<std::size_t>(DayOfYear366(d));
          if (count[e] > 0) high[e] += std::pow(statWaarde(d) - sum[e] / count[e], 2);
        }
      for (std::size_t e = 1; e <= 366; ++e) {
        if (count[e] > 0) {
          const double s = std::sqrt(high[e] / count[e]);
          low[e] = sum[e] / count[e] - 2 * s;
          high[e] = sum[e] / count[e] + 2 * s;
        } else {
          high[e] = low[e] = 0;
        }
      }
    }
  }
  const auto gemiddelde = [&](std::size_t e) { return count[e] > 0 ? sum[e] / count[e] : 0.0; };

  // The series: a year (or winter) a series, then the statistics.
  const int jaarSeries = dagMode ? o.EindJaar - o.StartJaar + 1 : 1;
  int extra = 0;
  // Three series at the end, in the order minimum, maximum, mean (or lower, upper, mean). With
  // running sums just the mean is drawn, and with differences too there is none, because the
  // mean's difference from itself sums to 0.
  if (stats) extra = dagMode && cum ? (delta ? 0 : 1) : 3;
  uit.Series.resize(static_cast<std::size_t>(std::max(0, jaarSeries + extra)));
  for (int k = 0; k < jaarSeries; ++k) {
    TGLWGrafiekSerie& s = uit.Series[static_cast<std::size_t>(k)];
    s.Marker = o.Markers ? (k + 1) % 100 + 8 : 0;
    if (o.ZwGem) {
      s.FitKind = 1;
      s.FitPeriode = o.ZwGemPeriode;
    } else {
      s.FitKind = trend ? 2 : 0;
    }
  }
  // By day of the year the first day has index 1, which raises this to 1 before a point is stored.
  int serie = dagMode ? 0 : 1;
  double lopend = 0;
  const std::size_t laatste = uit.Series.size();
  for (int r = 0; r < dagen; ++r) {
    const int32_t d = static_cast<int32_t>(van) + r;
    double x = d;
    if (dagMode) {
      x = WeerDagIndex(d, winter);
      if (x == 1) {
        ++serie;
        lopend = 0;
      }
    }
    const std::size_t e = static_cast<std::size_t>(DayOfYear366(d));
    const double basis = delta && count[e] > 0 ? sum[e] / count[e] / 10 : 0;
    // Days after the last one in the statistics get no point; without this test, days that have no
    // data yet would be drawn as 0.
    if (serie >= 1 && serie <= jaarSeries && d <= statsDays.LastDay) {
      int v = WeerGrafRij(chartDays, d, col);
      if (graaddagen) v = GraaddagWaarde(v, WeerGrafRij(chartDays, d, wcWind), o);
      double y = v / 10.0 - basis;
      if (cum) y = lopend += y;
      TGLWGrafiekSerie& s = uit.Series[static_cast<std::size_t>(serie - 1)];
      s.X.push_back(x);
      s.Y.push_back(y);
    }
    // On the date axis the day-of-year figures repeat each year. Running sums are off here, so the
    // three series counted in `extra` exist.
    if (!dagMode && stats) {
      const std::size_t i = static_cast<std::size_t>(WeerDagIndex(d, false));
      for (std::size_t k : {laatste - 3, laatste - 2, laatste - 1}) uit.Series[k].X.push_back(x);
      uit.Series[laatste - 1].Y.push_back(count[i] > 0 ? gemiddelde(i) / 10 - basis : 0);
      uit.Series[laatste - 2].Y.push_back(high[i] / 10 - basis);
      uit.Series[laatste - 3].Y.push_back(low[i] / 10 - basis);
    }
  }
  // The condition matches `extra`: with running differences there is no statistics series, and
  // laatste - 1 would be a year's own series.
  if (dagMode && stats && !(cum && delta)) {
    double som = 0;
    for (int i = 1; i <= 366; ++i) {
      int ei = i;
      if (winter) {
        // The inverse of WeerDagIndex for winters: i = 1 gives 183 (1 July), i = 184 gives 366 and
        // i = 185 wraps to 1 (1 January).
        ei = i + 184 - 2;
        if (ei > 366) ei -= 366;
      }
      const std::size_t e = static_cast<std::size_t>(ei);
      const double basis = delta && count[e] > 0 ? sum[e] / count[e] / 10 : 0;
      if (cum) {
        som += gemiddelde(e) / 10 - basis;
        uit.Series[laatste - 1].X.push_back(i);
        uit.Series[laatste - 1].Y.push_back(som);
        continue;
      }
      for (std::size_t k : {laatste - 3, laatste - 2, laatste - 1}) uit.Series[k].X.push_back(i);
      uit.Series[laatste - 1].Y.push_back(count[e] > 0 ? gemiddelde(e) / 10 - basis : 0);
      uit.Series[laatste - 2].Y.push_back(high[e] / 10 - basis);
      uit.Series[laatste - 3].Y.push_back(low[e] / 10 - basis);
    }
  }

  // Names and styles.
  const char* grootheid = "Temperatuur";
  const char* eenheid = " (\xC2\xB0" "C)";
  switch (o.Grootheid) {
    case TGLWWeerGrootheid::Wind: grootheid = "Wind", eenheid = " (m/s)"; break;
    case TGLWWeerGrootheid::Zon: grootheid = "Zonneschijn", eenheid = " (uren)"; break;
    case TGLWWeerGrootheid::Graaddagen: grootheid = "Graaddagen"; break;
    default: break;
  }
  for (int k = 0; k < jaarSeries; ++k) {
    const int jaar = o.StartJaar + k;
    uit.Series[static_cast<std::size_t>(k)].Naam =
        !dagMode ? std::string(grootheid) + eenheid
        : o.VergelijkWinters ? "Winter " + std::to_string(jaar) + "-" + std::to_string(jaar + 1)
                             : std::to_string(jaar);
  }
  if (stats && !(dagMode && cum && delta)) {
    std::vector<std::string> namen;
    if (m1901) namen = {"Minimum de Bilt 1901-nu", "Maximum de Bilt 1901-nu", "Gemiddelde de Bilt 1901-nu"};
    else if (o.StdDev) namen = {"Gemiddelde - 2 x Std Deviatie", "Gemiddelde + 2 x Std Deviatie", "Gemiddelde 1980-nu"};
    else namen = {"Minimum 1980-nu", "Maximum 1980-nu", "Gemiddelde 1980-nu"};
    const std::size_t n = static_cast<std::size_t>(extra);
    for (std::size_t k = 0; k < n; ++k) {
      TGLWGrafiekSerie& s = uit.Series[laatste - n + k];
      // The names are taken from the end of the list, so a single series gets the third, the mean.
      s.Naam = namen[3 - n + k];
      const bool mean = k + 1 == n;
      s.Kleur = mean ? 0 : 0x808080;
      s.LineStyle = 1;
      s.Breedte = 2;
      s.Marker = 0;
      s.FitKind = 0;
    }
  }
  uit.XTitel = !dagMode ? "Datum" : o.VergelijkWinters ? "Dag sinds 1 juli" : "Dag in het jaar";
  uit.SubHeader = std::string(winter ? "Winters" : "") + (cum ? " Cumulatief" : "") +
                  (delta ? " Delta t.o.v. het gemiddelde" : "");
  uit.YTitel = std::string(grootheid) + " " + (delta ? "- Gemiddelde" : "") + eenheid;
  uit.Header = std::string(grootheid) + " - " + (o.StationTekst.size() > 3 ? o.StationTekst.substr(3) : "");
  return uit;
}

TGLWGrafiek MakeWeatherGraph(const std::string& settingsFolder, const TGLWWeerGrafiekOpties& o, TDeBiltCache& deBilt) {
  const bool winter = o.DagInJaar && o.VergelijkWinters;
  // These conditions must stay equal to those of m1901 in GLWWeerGrafiek, which decides there
  // whether the table is used.
  const bool m1901 =
      o.Mode1901 && o.Grootheid != TGLWWeerGrootheid::Graaddagen && !o.StdDev;
  if (m1901 && !deBilt.Geladen) {
    // Set before reading, so a failed read is not tried again; the lines read up to then, or
    // zeros, stay in use.
    deBilt.Geladen = true;
    const std::string file = settingsFolder + "WeerDeBilt.txt";
    if (const std::string fout = LoadDeBiltData(file, deBilt.Tabel); !fout.empty())
      ReportError(ekRead, "KV_GLWVerbruik", "LoadDeBiltData", fout, file);
  }
  const int32_t statsVan = static_cast<int32_t>(EncodeDate(1980, 1, 1));
  const int32_t statsTot = static_cast<int32_t>(EncodeDate(o.EindJaar, 12, 31));
  // The table is De Bilt's, so in this mode the days that continue it come from that station,
  // whatever station is charted.
  const TWeatherDays stats = GetWeatherData(settingsFolder, m1901 ? kDefaultWeatherStation : o.Station, statsVan, statsTot);
  // The range must match the one GLWWeerGrafiek walks through, as days outside these rows read as
  // 0.
  const TDateTime van = winter ? EncodeDate(o.StartJaar, 7, 1) : EncodeDate(o.StartJaar, 1, 1);
  const TDateTime tot = winter ? EncodeDate(o.EindJaar + 1, 6, 30) : EncodeDate(o.EindJaar, 12, 31);
  const TWeatherDays chart =
      GetWeatherData(settingsFolder, o.Station, static_cast<int32_t>(van), static_cast<int32_t>(tot));
  return GLWWeerGrafiek(stats, chart, m1901 ? &deBilt.Tabel : nullptr, o);
}

}  // namespace kv
