// What the holiday editor does to the table and the holiday settings, apart from its widgets:
// the rows its list shows, adding and changing own days, and switching to other files.
#pragma once

#include <string>
#include <vector>

#include "engine/core/KVFeestdagen.h"

namespace kv {

// The years the editor can show.
constexpr int kFeestdagEditMinJaar = 2013;
constexpr int kFeestdagEditMaxJaar = 2030;

// Tabs of the editor: the standard days, the own days, the settings.
enum TFeestdagTab { ftStandaard = 0, ftEigen = 1, ftInstellingen = 2 };

struct TFeestdagListRow {
  int Nr = 0;                 // the day's number in the table
  TDateTime ShownDate = 0;    // a yearly day falls in the shown year
};

// The days the list shows for a tab and a year: those of the tab's file that are yearly or
// lie in the year and pass the filters of the lookups, marked or not. A yearly 29 February
// shows on 28 February in a common year.
std::vector<TFeestdagListRow> FeestdagListRows(const TFeestdagen& table, const CalendarSettings& settings,
                                               int tab, int year);

// False, after the warning, when the table holds the most days it can.
bool CanAddFeestdag(const TFeestdagen& table);

// Appends the day of the day dialog as a marked own day. False when the table is full.
bool AddEigenFeestdag(TFeestdagen& table, const FeestdagRec& fromDialog);

// Takes the description, date and the four flags of the day dialog into day `nr`, which
// becomes an own day and keeps its mark.
void ChangeFeestdag(TFeestdagen& table, int nr, const FeestdagRec& fromDialog);

// Paths compared as the file system of the program's users always did: without case.
bool SameFeestdagBestand(const std::string& a, const std::string& b);

// A new standard file: it must exist (else a warning and false). The table is first written
// to the old files, then the path taken (cut to 100 characters) and the table loaded again.
bool SetStandaardFeestdagBestand(TFeestdagen& table, CalendarSettings& settings, const std::string& path,
                                 const TFormatSettings& fs);

// A new own file: the table is written to the old files, the path taken (cut to 100
// characters), a file that does not exist yet announced, and the table loaded again.
void SetEigenFeestdagBestand(TFeestdagen& table, CalendarSettings& settings, const std::string& path,
                             const TFormatSettings& fs);

}  // namespace kv
