// The date arithmetic every part of the program builds on: a date is a TDateTime, a double
// counting days since 30 December 1899 with the time of day as the fraction.
#pragma once

namespace kv {

using TDateTime = double;

constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);  // 0 for a month outside 1..12
int DaysInAYear(int year);

// A date from its parts; TryEncodeDate gives false for a day that does not exist.
bool TryEncodeDate(int year, int month, int day, TDateTime& date);
TDateTime EncodeDate(int year, int month, int day);  // 0 for a day that does not exist
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& time);
TDateTime EncodeTime(int hour, int min, int sec, int msec = 0);

// True for a finite value between 1-1-0001 and the last moment of 31-12-9999: the dates the
// program can decode and show. Anything else (NaN, infinity, a value from a damaged record)
// decodes to year, month and day 0.
bool IsValidDateTime(TDateTime date);

void DecodeDate(TDateTime date, int& year, int& month, int& day);
void DecodeTime(TDateTime time, int& hour, int& min, int& sec, int& msec);

int YearOf(TDateTime date);
int MonthOf(TDateTime date);
int DayOf(TDateTime date);

// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime date);
// 1 = Monday .. 7 = Sunday.
int DayOfTheWeek(TDateTime date);

TDateTime DateOf(TDateTime dt);  // the day without its time
TDateTime TimeOf(TDateTime dt);  // the time without its day

// The same day `months` months later; a day past the end of the target month becomes its last day.
TDateTime IncMonth(TDateTime date, int months);

}  // namespace kv
