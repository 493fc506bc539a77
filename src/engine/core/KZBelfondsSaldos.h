// The figures of investment funds: the position (shares and price) on a date, the first known
// price, purchases, sales, costs and dividend in a period, the return in percent, and the
// yearly re-valuation that keeps a fund's own source at shares times price and books every
// difference as a price gain or loss.
#pragma once

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// The price per share and the number of shares of a fund at the start of `date` (includeDay
// false) or at its end: the year's start figures followed by that year's transactions on the
// fund's own source. Both 0 for no fund or a date outside the book years.
void BelfSaldoOnDate(const Book& book, int fonds, TDateTime date, bool includeDay, double& price, double& shares);

// The price and date of the first transaction on the fund's own source that carries a price;
// price 0 when there is none.
void FindFirstKoers(const Book& book, int fonds, double& price, TDateTime& date);

// Purchases, sales and costs of the fund dated after startDate up to and including endDate.
void GetAanVerkopen(const Book& book, int fonds, TDateTime startDate, TDateTime endDate, double& purchases,
                    double& sales, double& costs);

// The dividend paid out of the fund's dividend source after startDate up to and including
// endDate, in total and per share held at the time.
void GetDividend(const Book& book, int fonds, TDateTime startDate, TDateTime endDate, double& dividend,
                 double& dividendPerShare);

// The answer of BelfondsRendement when no return can be computed.
constexpr double kGeenRendement = -10000;

// The return of the fund in percent over the last `months` months (-1: since 1 January of the
// calendar year), with the dividend per share when asked, and scaled to a year when asked.
double BelfondsRendement(const Book& book, const Session& session, int fonds, int months, bool withDividend,
                         bool annualise);

// Re-values the fund from startYear to the last book year: rewrites the price part of every
// fund booking and every price change as the gain or loss that keeps the fund's own source at
// shares times price, recomputes the year totals of its own, cost and price sources, carries
// the year's price and shares into the next year, and re-derives the own source's start
// balances. With refresh the fund's source buttons are refreshed.
void RebuildBelfonds(Book& book, const Session& session, int startYear, int fonds, bool refresh);

}  // namespace kv
