// The recurring transactions editor's logic: the records of one book year, what the editor's
// controls show of one of them, the checks before a record is stored, and making and deleting
// records. Names are unique in a year (case ignored), and on the same two sources no name may
// lie inside another's, since a booking is recognised by the name in its description.
#pragma once

#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// What the editor's controls hold of one record.
struct TAutoOSFields {
  std::string Naam;
  int VanBron = 0;
  int NaarBron = 0;
  TDateTime Start = 0;
  TDateTime Stop = 0;
  int Modus = 2;             // repetition kind 1..3; 0 when no kind button is selected
  int PerX = 1;              // 1..12
  bool PerMaand = true;      // months, else weeks
  std::string BedragText;    // the amount as typed, in the input currency
  bool VolAutomatisch = false;
  int RelatieNummer = 0;
  bool Variabel = false;
  std::string MandaatID;
  std::string Opmerking;
  bool OpmerkingenKopieren = false;
  int DigiDocNr = 0;
  friend bool operator==(const TAutoOSFields&, const TAutoOSFields&) = default;
};

// The warning when a name is used in the year already.
std::string AutoOSDuplicateText(const std::string& naam, int year);
// The warning when the edited name lies inside the name of another record with the same sources.
std::string AutoOSOverlapText(const std::string& other, int year, const std::string& edited);

class TAutoOverEdit {
public:
  // `index` above 0: that record (its year is the editor's); 0 or -1: the first name of the
  // current book year.
  TAutoOverEdit(Book& book, Session& session, int index);

  int Year() const { return year_; }
  int Current() const { return current_; }

  // The names of the year's records, sorted (case ignored).
  std::vector<std::string> Names() const;
  // The record of the year with this name (case ignored); 0 when none.
  int IndexOf(const std::string& naam) const;
  // What the controls show of record `index`; the empty state for an index below 1.
  TAutoOSFields Fields(int index) const;
  // A new record may be made only while at least two sources are active in the current year.
  bool CanCreate() const;
  // The start dates the editor accepts: from 1 January of the first book year up to 31
  // December of the editor's year (a record belongs to its year; a start in the next one would
  // make it and its copy for that year one schedule twice). The range widens to show a stored
  // record's own start date (a record older than the book, or stored before the limit held).
  TDateTime FirstStart(int index) const;
  TDateTime LastStart(int index) const;

  // Checks the fields and writes them into the current record; false after the message of the
  // first check that fails (false without one when there is no current record). Fields that
  // show the record as it is stored change nothing: the record keeps every byte, whatever the
  // checks would say of it now.
  bool Store(const TAutoOSFields& f);
  // Stores the current record, then shows the record `naam` of the year; false (the current
  // record stays) when the store failed.
  bool Select(const std::string& naam, const TAutoOSFields& shown);
  // Asks the name of a new record (again while it is empty or used in the year), stores the
  // current record (its failure does not stop the new one), then appends the new record and
  // makes it current. False when the question was cancelled.
  bool New(const TAutoOSFields& shown, int naarBronDefault);
  // After the question: removes the current record (its remark, document and bookings stay)
  // and shows the first name of the year, or the empty state.
  bool Delete();

private:
  Book& book_;
  Session& session_;
  int year_ = 0;
  int current_ = 0;
};

}  // namespace kv
