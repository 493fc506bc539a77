// The table of holidays and other special calendar days ("kalenderdagen") that colours the
// calendar and the date fields: the program's standard file and the user's own file, both
// TAB-separated text, read into one table of at most 1000 days, and the lookups on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/records/CalendarSettings.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

constexpr int kMaxFeestdagen = 1000;
constexpr int kMaxFeestdagOmschrijving = 30;
constexpr int kMaxFeestdagBestandsnaam = 100;

// One calendar day of the table.
struct FeestdagRec {
  std::string Omschrijving;  // at most 30 characters
  TDateTime Datum = 0;       // for a yearly day only day and month count
  uint16_t Dag = 0;
  uint16_t Maand = 0;
  uint16_t Jaar = 0;
  bool Jaarlijks = false;  // recurs every year on the same day and month
  bool Werkdag = false;    // a working day, not an official day off
  bool NL = false;         // specific to the Netherlands
  bool BE = false;         // specific to Belgium
  bool Weergeven = false;  // marked; the lookups ignore a day that is not
  bool Standaard = false;  // comes from the standard file
};

// The kinds of day the lookups give.
enum TFeestdagType : uint8_t {
  fdGeen = 0,       // no special day
  fdOfficieel = 1,  // a standard day off
  fdOverig = 2,     // a standard working day
  fdEigen = 3,      // a day of the user's own file
};

// The holiday settings in force before any book is open: days marked in the calendar and in
// date fields, Dutch days shown, the standard colours; no files yet.
CalendarSettings FeestdagSettingsAtStart();

// The table. Days are numbered 1..Count() in the order they were read (the standard file's
// days, then the own file's), days added later at the end.
class TFeestdagen {
public:
  int Count() const { return static_cast<int>(items_.size()); }
  const FeestdagRec& Item(int nr) const { return items_[static_cast<std::size_t>(nr - 1)]; }
  FeestdagRec& Item(int nr) { return items_[static_cast<std::size_t>(nr - 1)]; }

  // Appends a day; false (and nothing changes) when the table is full.
  bool Add(const FeestdagRec& rec);
  // Removes day `nr`; the later days move up one place.
  void Delete(int nr);
  void Clear() { items_.clear(); }

  // A holiday file has been read since the last failed read.
  bool FeestdagenLoaded = false;
  // The holiday files the user chose in this run (typed or picked in the editor): they may be
  // written. A file a book names is only read.
  std::vector<std::string> ChosenFiles;

private:
  std::vector<FeestdagRec> items_;
};

// Dag, Maand and Jaar of a day from its Datum.
void SetFeestdagDatum(FeestdagRec& rec, TDateTime datum);

// The country and days-off filters of the lookups: NL only with ToonNL, BE only with ToonBE,
// working days only without AlleenOfficieel.
bool FeestdagPassesFilter(const FeestdagRec& rec, const CalendarSettings& settings);

// The kind of a day: the first marked day of the table on that day and month (a yearly day,
// or one of that year) that passes the filters decides; fdGeen when there is none.
uint8_t GetFeestdagType(const TFeestdagen& table, const CalendarSettings& settings, uint16_t year,
                        uint16_t month, uint16_t day);
uint8_t GetFeestdagTypeOnDate(const TFeestdagen& table, const CalendarSettings& settings, TDateTime date);
// The number of that first day, 0 when none.
int32_t FindFeestdag(const TFeestdagen& table, const CalendarSettings& settings, TDateTime date);

// The colour a day of that kind is marked with; -1 for fdGeen.
int32_t FeestdagKleur(const CalendarSettings& settings, uint8_t kind);

// Empties the table and reads the standard file, then the own file. What saves of either that
// never finished left beside it is removed first (RemoveStaleTempFiles).
void LoadFeestdagen(TFeestdagen& table, const CalendarSettings& settings, const TFormatSettings& fs);

// Appends the days of one file. Reads nothing while both display switches are off or when
// the file does not exist or is no plain file (it never waits on a FIFO). A line whose date cannot be read is skipped after the date
// conversion's message; a file that cannot be read, or that would bring the table past
// 1000 days, stops with a message and clears FeestdagenLoaded. A file that is no days file at all
// (FeestdagenFileRefusal) is refused whole with one word, and the table counts as loaded.
void ReadFeestdagenFile(TFeestdagen& table, const CalendarSettings& settings, const std::string& path,
                        bool standaard, const TFormatSettings& fs);

// Why the existing plain file `path` is no days file, in the user's words; "" when it is one. A
// days file is text (no NUL byte), no larger than a full table's file can be, and when it holds
// lines after its first, at least one of them gives a date in its second field (a book, a bank
// statement or a picture picked by mistake gives none). Throws when the file cannot be read.
std::string FeestdagenFileRefusal(const std::string& path);

// The text a holiday file of the standard days (`standaard`) or of the own days gets: the
// header and every day of that kind in table order.
std::string FeestdagenFileText(const TFeestdagen& table, bool standaard);

// Writes the days of one kind into `path` (nothing for an empty path), whole to a temporary
// file that is then put in place; a failure is shown and keeps the old file. Without
// `followLinks` only a plain file or nothing may stand at `path` (a link is never followed, a
// FIFO never opened); with it, a link there keeps pointing at the new file. True when written.
bool WriteFeestdagenKind(const TFeestdagen& table, const std::string& path, bool standaard, bool followLinks);

}  // namespace kv
