// What the window "Boekhouding eigenschappen" shows of the open book: its file, format version,
// password, first and last transaction, last save and book years, and a table with the number of
// records of each kind. The bug report lists the same counts. Nothing here changes the book.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

// The number of records of each kind, the transactions counted along the list.
struct TBookCounts {
  int Overschrijvingen = 0;
  int Bronnen = 0;
  int Groepen = 0;
  int Groepnamen = 0;  // the group lines over the years
  int Belfondsen = 0;
  int AutoWOS = 0;
  int Selecties = 0;
  int Verbindingen = 0;
  int Bitmaps = 0;
  int SubPaginas = 0;  // of the current book year
  int Buttons = 0;     // on the worksheet of the current book year
  int ToekWOS = 0;
  int Formules = 0;
  int Bezittingen = 0;
  int Budgetten = 0;
  int Relaties = 0;
  int Opmerkingen = 0;
  int Locaties = 0;
  int Verbruiken = 0;
  int GLW = 0;
  int Autos = 0;
  int Brandstof = 0;
  int LastWOSNumber = 0;
  int ImportLabels = 0;
  int Documenten = 0;
};

// The counts of `book`; the worksheet's buttons are the window's to count and come in.
TBookCounts CountBookRecords(const Book& book, const Session& session, int buttonCount);

// The 24 rows of the table, in the window's order: the kind's name and its count.
std::vector<std::pair<std::string, int>> FileInfoRows(const TBookCounts& counts);

// The values of the upper panel, as texts.
struct TFileInfoLabels {
  std::string Bestandsnaam;
  std::string Directorie;
  std::string Bestandsversie;  // as stored: negative, e.g. "-21"
  std::string Wachtwoord;      // "Ja" or "Nee"
  std::string EersteOS;        // "-" without transactions
  std::string LaatsteOS;
  std::string Opgeslagen;
  std::string Boekjaren;  // "2019 t/m 2024 (max: 1980 t/m 2050)"
};

// `passwordField` is what the book's password field holds: a book is protected when it is not
// empty and not the no-password value.
TFileInfoLabels FileInfoLabels(const Book& book, const Session& session, const std::string& passwordField,
                               const TFormatSettings& fs);

// Whether a password field protects the book.
bool HasBookPassword(const std::string& passwordField);

// A date and time as the program shows the last save: the short date and the long time.
std::string SavedMomentText(TDateTime moment, const TFormatSettings& fs);

}  // namespace kv
