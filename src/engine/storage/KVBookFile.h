// The password state of the open book and the context the reader and the writer of book files
// work in: the book (with its own tables), the session and the running settings.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZSaldos.h"
#include "engine/storage/KVBackups.h"
#include "engine/storage/KVBookFormat.h"
#include "engine/storage/KVSettings.h"

namespace kv {

// The password of the open book and how it is protected. This is the one home of the book's
// protection: the scheme and the password are set here (by the reading, the first save's
// question and the change of password, all through SetBookProtection once typed) and every
// save, backup and copy writes what stands here; the settings block's AES flag is only its
// stamp in the file.
// How the password step of a reading ended.
enum class TPasswordStep : uint8_t {
  NotAsked,  // the book has no password (or the reading ended before it)
  Given,     // the right password was typed
  NotGiven,  // the password window was closed without one (Escape, "Annuleren") at the first ask
  Wrong,     // no right one: three wrong tries, "Nee" to trying again, or closed after a wrong try
};

struct TBookFileState {
  std::string CurrentPassword;  // what the password field holds (at most 16 characters); empty: none chosen yet
  std::string FullPassword;     // the AES key text as typed; empty for a scrambled book
  bool IsAESBook = false;       // the book is protected with AES (read so, or chosen since)
  // The book was read from a file an earlier version saved, whose password may be the first 16
  // characters of the one typed (MatchingPassword); off once a password is chosen.
  bool PasswordMayBeCut = false;
  int64_t SaveTime = 0;         // milliseconds the last save took
  int Repaired = 0;             // records the last reading dropped or repaired
  std::size_t UnreadTail = 0;   // bytes after the last block that the last reading left unread
  bool AnsweredAtReading = false;  // the user's answers to the last reading's questions changed the book
  TPasswordStep PasswordStep = TPasswordStep::NotAsked;  // of the last reading
  // The sources' year totals the last reading added up; the opening takes them instead of a
  // second pass over the transactions.
  TSaldoTotals Totals;
  // The backup of the last opening while it waits for its flush (settled before the next save
  // and when the book is left).
  TPendingBackup OpeningBackup;
};

// The password window "Beveiligde File": `label` replaces its question when not empty, the
// field takes up to `maxLength` characters. False on Cancel.
using TAskPassword = std::function<bool(const std::string& label, const std::string& fileName, int maxLength,
                                        std::string& password)>;
// The new-password window "Nieuw wachtwoord", its AES box starting at `aes`. True when it
// closed with a usable password (or the choice of none, then the no-password value); `aes`
// and `password` then hold the choice.
using TAskNewPassword = std::function<bool(bool& aes, std::string& password)>;

// The protection the user chose for the book: with `aes`, AES with the whole typed text as key
// and its first 16 characters in the password field; without, the program's own scrambler with
// the text (at most 16 characters) in the field. The no-password value, or nothing typed,
// leaves the book unprotected, and such a book is never an AES book.
void SetBookProtection(TBookFileState& state, bool aes, const std::string& typed);

// Everything a book file is read into or written from.
struct TBookFileContext {
  TBookFileContext(Book& b, Session& s, TBookFileState& st, TKVRunSettings& r)
      : book(b), session(s), tables(b.Tables), state(st), run(r) {}

  Book& book;
  Session& session;  // DataFolder, DataFileName, DataFileVersion, BookLoaded, the clock, BankFormats
  TBookTables& tables;  // the book's own (book.Tables)
  TBookFileState& state;
  TKVRunSettings& run;
  // What the main window shows of the settings at the moment of saving (ribbon pages, notes,
  // second currency). None: the settings keep the window's fields.
  std::function<TMainWindowSettings()> window;
  std::string settingsFolder;                   // the settings folder, ending in "/"
  int screenPPI = 96;
  TAskPassword askPassword;        // none: a protected book cannot be opened
  TAskNewPassword askNewPassword;  // none: a book saved without password stays without one
  // The number of bank formats whose import files a save writes; -1: as many as the session
  // holds. A book for older program versions is written with fewer.
  int BankFormatCount = -1;
  // The threads that decode a book's transactions side by side; 0 lets the reading choose (one
  // for a small book, one per processor up to eight for a large one).
  int readThreads = 0;
};

// The default names of the category tables of a new book.
extern const std::array<const char*, 13> kDefaultRelatieSoorten;
extern const std::array<const char*, 13> kDefaultBezittingSoorten;
extern const std::array<const char*, 21> kDefaultDigiDocSoorten;

// The calendar settings of a new book: holidays shown in the calendar, the program's holiday
// file in the settings folder and the book's own list of days in its data folder.
void DefaultCalendarSettings(CalendarSettings& cal, const std::string& settingsFolder, const std::string& dataFolder);

// Empties the book and gives every table the value a file that lacks it leaves: what a book
// file is read into. The import file tables get one entry per bank format and entry 0. The
// memory of the transactions dropped stays for those read next.
void ClearBookForReading(TBookFileContext& ctx);

}  // namespace kv
