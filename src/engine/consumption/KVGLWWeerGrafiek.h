// The weather chart of the consumption window's "Weer" page: the daily temperature, sunshine,
// wind or degree days of one station against the date, or against the day of the year with a
// series a year (or a winter from 1 July), with the mean, minimum and maximum or the mean +/- 2
// standard deviations of each day of the year, as differences from that mean or as running
// sums. For De Bilt the statistics can reach back to 1901 through a day-of-year table.
#pragma once

#include <array>
#include <string>

#include "engine/consumption/KVGLWGrafiek.h"
#include "engine/consumption/KVWeather.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

enum class TGLWWeerGrootheid { Temperatuur, Zon, Wind, Graaddagen };

struct TGLWWeerGrafiekOpties {
  int Station = kDefaultWeatherStation;
  std::string StationTekst = "260 De Bilt";  // the station box's item
  int StartJaar = 0, EindJaar = 0;
  TGLWWeerGrootheid Grootheid = TGLWWeerGrootheid::Temperatuur;
  bool GraaddagWind = false;      // "Graaddag KNMI met windeffect"
  bool DagInJaar = false;         // "Versus dag in het jaar"
  bool VergelijkWinters = false;  // with DagInJaar: a winter a series from 1 July
  bool Mode1901 = false;          // De Bilt's table from 1901 (not with degree days or the deviation)
  bool Cumulatief = false;        // with DagInJaar: running sums
  bool Delta = false;             // differences from the day's mean
  bool MinMax = false;            // "Gemiddelde, Min en Max"
  bool StdDev = false;            // "Gemiddelde +/- 2 x Std. Deviatie"
  bool Trend = false;             // without DagInJaar
  bool ZwGem = false;             // moving average of ZwGemPeriode days
  bool Markers = false;
  double GraaddagRefTemp = 15.0;
  int ZwGemPeriode = 5;
};

// The day-of-year table of De Bilt 1901-1979, per day 1..366 (March 1 is day 61) and group
// (temperature, wind, sunshine, in tenths): mean, maximum, minimum.
struct TDeBiltTabel {
  struct TGroep {
    double Gemiddelde = 0, Maximum = 0, Minimum = 0;
  };
  std::array<std::array<TGroep, 3>, 367> Dagen{};
};

// Reads "WeerDeBilt.txt": a header line, then per line the day and the maximum, minimum and
// mean of temperature, wind and sunshine, TAB-separated. Stops at a line it cannot read (the
// lines before stay) and returns its message; "" when all was read.
std::string LoadDeBiltData(const std::string& fileName, TDeBiltTabel& tabel);

// The value a day plots in tenths: unchanged, or for degree days the reference minus the
// temperature (lowered by wind / 1.5 with the wind effect), never below 0.
int GraaddagWaarde(int value, int wind, const TGLWWeerGrafiekOpties& o);

// The day's index on the chart: its day of the year (1 March always 61), counted from 1 July
// when `winter`.
int WeerDagIndex(TDateTime day, bool winter);

// The chart from the days of the chart's range (`chartDays`, from 1 January or 1 July of the
// start year) and of the statistics (`statsDays`, from 1980 up to the end year), with De Bilt's
// table when `deBilt` is given and the 1901 mode is on.
TGLWGrafiek GLWWeerGrafiek(const TWeatherDays& statsDays, const TWeatherDays& chartDays, const TDeBiltTabel* deBilt,
                           const TGLWWeerGrafiekOpties& o);

// De Bilt's table as a window keeps it: read from the settings folder the first time a chart
// needs it, and a file that cannot be read reported that once.
struct TDeBiltCache {
  TDeBiltTabel Tabel;
  bool Geladen = false;
};

// The same, reading the days from the weather files in `settingsFolder` and De Bilt's table
// into `deBilt` when the 1901 mode needs it and it was not read yet.
TGLWGrafiek MakeWeatherGraph(const std::string& settingsFolder, const TGLWWeerGrafiekOpties& o, TDeBiltCache& deBilt);

}  // namespace kv
