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

// Where the holiday editor may write besides the files the user chose in this run
// (TFeestdagen::ChosenFiles): the program's own standard file "Feestdagen.txt" in the settings
// folder, and the book's own file of own days beside the book: "Kalenderdagen.txt", the name a
// new book gets, the book's name + "_Kalenderdagen.txt", or the free name beside it the program
// chose for the own days when that one could not take them ("<book>_Kalenderdagen (2).txt", ...)
// while it holds a holiday file. Any other file a book names is only read.
struct TFeestdagPlaces {
  std::string SettingsDir;  // ends with "/"
  std::string BookFolder;   // the open book's folder, ends with "/"; empty: no book
  std::string BookName;     // the open book's file name
};

// The book's own file of own days written under its name: BookFolder + the book's name without
// extension + "_Kalenderdagen.txt"; empty without a book.
std::string BookFeestdagBestand(const TFeestdagPlaces& places);

// Whether the file of standard (`standaard`) or own days may be written.
bool MayWriteFeestdagBestand(const TFeestdagen& table, const TFeestdagPlaces& places, const std::string& path,
                             bool standaard);

// What the two files would hold, noted when the editor opens (and after it switched files):
// only what changed since is written.
struct TFeestdagTexts {
  std::string Standaard;
  std::string Eigen;
};
TFeestdagTexts FeestdagTexts(const TFeestdagen& table);

// Writes the days of each kind whose file text differs from `before` (and a chosen file that
// does not exist yet); an empty table writes nothing. A kind goes to its file when that may be
// written and, unless the user chose it in this run, a plain file or nothing stands there (a
// link is never followed, a FIFO never opened). Own days otherwise go to the book's own file
// under its name, or to a free name beside it when something else stands there, which the
// settings then name (told, unless the book named no file of own days); standard days otherwise
// stay unwritten (told). `before` becomes what the files now hold.
void SaveFeestdagen(TFeestdagen& table, CalendarSettings& settings, const TFeestdagPlaces& places,
                    TFeestdagTexts& before);

// A new standard file: it must exist (else a warning and false) and be a days file (else its word,
// FeestdagenFileRefusal, and false). What changed is first saved to
// the old files (SaveFeestdagen), then the path is taken (cut to 100 characters), counted as
// chosen by the user, and the table loaded again.
bool SetStandaardFeestdagBestand(TFeestdagen& table, CalendarSettings& settings, const std::string& path,
                                 const TFormatSettings& fs, const TFeestdagPlaces& places, TFeestdagTexts& before);

// A new own file: what changed is saved to the old files, the path taken (cut to 100
// characters) and counted as chosen by the user, a file that does not exist yet announced and
// made with the own days of the table, and the table loaded again; true. An existing file that
// is no days file is refused with its word, and nothing changes: false.
bool SetEigenFeestdagBestand(TFeestdagen& table, CalendarSettings& settings, const std::string& path,
                             const TFormatSettings& fs, const TFeestdagPlaces& places, TFeestdagTexts& before);

}  // namespace kv
