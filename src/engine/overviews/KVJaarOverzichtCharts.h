// What the year overview's charts show: the month balances over the months, the end balances of
// a group's members split into negative and positive, the two distributions as a pair of pies,
// and one distribution over the months or whole years of the period. Nothing here draws; the
// window hands each chart to the chart window.
#pragma once

#include <string>

#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/overviews/KVBHOverzichtCharts.h"
#include "engine/overviews/KVJaarOverzicht.h"

namespace kv {

// The most series a chart holds, and the most months or years a chart of the period shows.
inline constexpr int kJOMaxSeries = 100;
inline constexpr int kJOMaxMonthPoints = 255;
inline constexpr int kJOMaxPies = 15;

// "Het maximale aantal series in Kasvolo grafieken is 100. ..." for a group of more members.
std::string JOTeVeelSeriesWarning();
inline constexpr const char* kJOTeVeelJarenWarning = "Er kunnen maximaal 15 Pie's getoond worden! Jaren aangepast!";

// "Maandsaldo's": the month rows of the month balances grid, one point per month, the three
// series of its columns 1 to 3 named by their headers. Throws std::length_error for more than
// 255 months.
TBHChart JOMaandSaldosChart(const TKVGridModel& maand, int months, const std::string& title);

// "Jaarsaldo's" of a group: each member row of the year balances grid whose end balance is not
// 0 a series named after the member, its absolute end balance at "Negatieve Saldo's" or at
// "Positieve Saldo's". The caller refuses a group of more than 100 members.
TBHChart JOJaarSaldosChart(const TKVGridModel& jaar, int members);

// "Verdeling": the rows of both distribution grids by amount, largest first, as series on two
// points (the income side at point 1, the expense side at point 2). With more than 100 rows
// together and more than 50 on the left only 50 of them are named; at most 99 named series in
// all, the rest is "Overige".
TBHChart JOVerdelingChart(const TKVGridModel& left, int leftRows, const TKVGridModel& right, int rightRows,
                          const TJONames& names, bool isBron, const std::string& startText,
                          const std::string& endText);

// "Per maand": the received (income) or paid side of the distribution per month of a period of
// at most 15 months, else per whole year (the last 15 years at most, after the warning). The
// counter-sources become series round robin over the points, the largest at each point first;
// after 99 series the rest is "Overige". Values in the display currency.
TBHChart JOMaandJaarChart(const Book& book, const Session& session, const TJaarOverzichtState& state,
                          const TJONames& names, bool income);

}  // namespace kv
