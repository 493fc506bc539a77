// Where a book's own calendar days are while its file still names another place. The holiday
// editor may put them in another file than the one the book's settings name (a free name beside
// the book when the named file cannot take them, or a file the user chooses), and the book
// names that file only once it is saved. So that a hard end before that save loses none of them,
// the place is written at once into a small note beside the book, "<book>_Kalenderdagen.plaats",
// together with the stamp of the save the book file then carries (its save moment and random
// bytes, in the plain settings block). The next opening of that book takes the place from the
// note as long as the file carries the same stamp (the book was not saved since); a note the
// book was saved over, or whose file of days is gone, is removed. Only a note with the program's
// own first line is ever read or removed, and one is written only where a plain file, nothing,
// or such a note stands.
#pragma once

#include <string>

#include "engine/core/records/CalendarSettings.h"

namespace kv {

// The note beside the book file `bookFile`: its name without extension + "_Kalenderdagen.plaats".
std::string FeestdagNoteName(const std::string& bookFile);

// Notes that the own days of the book `bookFile` are in `ownFile` now. Nothing when the book has
// no file yet (a book never saved) or something else than the program's note stands at the
// note's name. True when the note was written.
bool NoteEigenFeestdagBestand(const std::string& bookFile, const std::string& ownFile);

// At the opening of `bookFile`, read into `settings`: the own-days file of the note, when the
// note was written while the file carried the stamp it carries now and its file of days is
// there, replaces the one the settings name (true then). Any other note of the program's is
// removed.
bool TakeFeestdagNote(const std::string& bookFile, CalendarSettings& settings);

}  // namespace kv
