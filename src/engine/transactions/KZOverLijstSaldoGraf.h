// The transaction list's balance-course charts ("Saldoverloop"): for a source or a group the
// running received, paid and balance as steps over the dates with each amount as a point; for
// any other list the running total of the listed amounts. The values only; the chart window
// shows them.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/components/chart/GraphSettings.h"
#include "engine/transactions/KZOverLijst.h"

namespace kv {

// The points of a chart: per series (1-based, entry 0 unused) the (x, y) pairs in point order,
// and the size the chart is made with.
struct TSaldoGrafData {
  int Series = 0;
  int PointsPerSeries = 0;  // N + 2
  std::vector<std::vector<std::pair<double, double>>> Points;
  TGraphTitles Titles;       // the default titles
  std::array<std::string, 5> SerieNames;  // 1..4
  std::string SettingsFile;  // "BronSaldoVerl.gof", "GroepSaldoVerl.gof", "ZoekEnSelectie.gof"
};

inline const char* const kTweePuntenNodig = "Tenminste 2 punten nodig voor het maken van een saldoverloop!";

// Points per series before the two closing ones: 2 + 2 x the changes of date along the list,
// or the list's length when that is more.
int SaldoGrafPointCount(const Book& book);

// The chart of a source (isBron) or group list from the list as filled: false, after the
// warning, when it holds fewer than 2 rows. Amounts in the display currency.
bool SaldoVerloopGrafisch(const TOverLijst& list, bool isBron, int item, TSaldoGrafData& out);
// The running-total chart of any list, titled `titel` and `subTitel`.
bool SaldoVerloopGrafisch2(const TOverLijst& list, const std::string& titel, const std::string& subTitel,
                           TSaldoGrafData& out);

// What "Saldoverloop" shows for the list's mode: 0 none, 1 the source or group chart, 2 the
// running total with its two titles.
int SaldoGrafKind(const TOverLijst& list, std::string& titel, std::string& subTitel);

}  // namespace kv
