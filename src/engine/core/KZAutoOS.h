// The schedule of recurring transactions: from the bookings a recurring transaction already
// produced, which occurrence (month or ISO week) comes next and on which date, and which
// future transaction it produced for an occurrence.
#pragma once

#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// The dates of its start and end year, month and day (a day past the month's end becomes the
// month's last day).
TDateTime AutoOSStartDate(const AutoOverschrijvingen& r);
TDateTime AutoOSEndDate(const AutoOverschrijvingen& r);

// A transaction is a booking of a recurring transaction when it has the same from and to
// source and its description contains the recurring transaction's name, ignoring case.
bool IsAutoOSBooking(const AutoOverschrijvingen& r, const Overschrijvingen& wos);

// The text of one occurrence, as its booking's description starts: "<name> (Maart/2024)" for a
// monthly one (a period outside 1..12 as its number), "<name> (week: 5/2024)" for a weekly one.
std::string AutoOSOccurrenceText(const AutoOverschrijvingen& r, int period, int year);

// The ISO week a weekly recurring transaction starting on `date` counts that start as: its ISO
// week, where a January date in the last week of the year before counts as week 1.
int AutoOSStartWeek(TDateTime date);

// The week a weekly series steps on from, after an occurrence booked as `week` of `weekYear`
// on `date`: that week, or 0 when it is the start counted as week 1 while the date lies before
// the Monday of the year's first ISO week.
int AutoOSWeekBase(int week, int weekYear, TDateTime date);

// The first monthly occurrence in or after `year`: steps of the interval from the start month,
// carried into the next year past December. month and monthYear receive the occurrence.
// The start date itself when `year` is the start year; today, after a report, when the record
// is unusable. FindNextAutoOs refuses such a record instead.
TDateTime FindFirstAOSInYear(const Session& session, const AutoOverschrijvingen& r, int year, int& month,
                             int& monthYear);

// The same for a weekly one: `weekday` (1 = Monday) of the first occurrence week; 1 when the
// record is unusable.
TDateTime FindFirstWeeklyAOSInYear(const AutoOverschrijvingen& r, int year, int& week, int weekday, int& weekYear);

// The last booked occurrence of r: the newest booking with an occurrence, or among the
// bookings of that same date the one with the highest occurrence; its period, the period's year
// and its date. False when none. Looks only at the bookings of recurring transactions out of
// r's from-source, not at the whole book.
bool LastAutoOSBooking(const Book& book, const AutoOverschrijvingen& r, int& period, int& periodYear,
                       TDateTime& date);

// The occurrence after the last one booked (or the first one when nothing was booked): its
// period (month or ISO week), the period's year and its date. False when it lies after the
// end date or beyond the recurring transaction's book year, or when the last booking lies in
// a later year, or when the record is unusable (reported once). The end date itself counts.
bool FindNextAutoOs(const Book& book, const Session& session, const AutoOverschrijvingen& r, int& period,
                    int& periodYear, TDateTime& date);

// The index in ToekWOS of the last future transaction the recurring transaction produced for
// this occurrence; 0 when none.
int CheckToekAutoOs(const Book& book, const AutoOverschrijvingen& r, int period, int year);

}  // namespace kv
