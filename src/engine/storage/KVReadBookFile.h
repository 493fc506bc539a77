// Reading a book file of any accepted version (-15 to -21) into the open book: the password
// question, the plain image (deciphered in memory, never on disk), every block with its checks
// and repairs, the conversion of older records, and the summary of the records dropped.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/platform/KVFormatSettings.h"
#include "engine/storage/KVBookFile.h"
#include "engine/storage/KVBookSource.h"

namespace kv {

// A book file that cannot be read: its message is the one the user sees.
class TBookFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A file that ends before the bytes its counts ask for.
constexpr const char* kBookFileTruncated =
    "Boekhouding lijkt corrupt! Het bestand is korter dan de boekhouding aangeeft.";

// "Boekhouding lijkt corrupt! Het aantal <name> valt buiten het toegestane bereik."
std::string CorruptCountMessage(const std::string& name);
// The same when the blocks end before the file does (a count too small).
std::string BlocksDoNotEndMessage(std::size_t bytesLeft);

// What reading the image found beside the records.
struct TBookReadResult {
  int Removed = 0;          // records dropped or repaired for errors
  std::string RemovedList;  // "/3 Groepen/1 Bitmaps"
  bool Unsorted = false;    // transactions out of date order
  bool BookYearsOk = true;  // false: the book years make no book (the error was shown)
  std::size_t UnreadTail = 0;  // bytes after the last block, left unread
  TDateTime LastBookingDate = 0;  // the day of the latest transaction read (dates are kept as stored)
  bool SizeTyped = false;  // a worksheet size too small was replaced by the size the user typed
};

// Reads the book `folder` + `fileName`, piece by piece. True when the book was read; false when the user gave
// up at the password, the file could not be deciphered, or its book years are impossible (the
// error was shown). A corrupt file throws TBookFileError, an unreadable one std::exception; the
// caller shows them. Whenever the result is not true the book is left empty. Afterwards the
// summary of dropped records and the sort question follow.
bool ReadBookFile(const std::string& folder, const std::string& fileName, TBookFileContext& ctx);

// The same from the bytes of a book file, deciphered and read `pieceSize` bytes at a time as a
// file is.
bool ReadBookBytes(std::string fileBytes, const std::string& fileName, TBookFileContext& ctx,
                   std::size_t pieceSize = kBookPieceSize);

// Reads a plain book image (the whole file, deciphered) into an emptied book: header,
// settings, every block, the checks of sheet sizes and group places, the first and last book
// year. Throws TBookFileError for a corrupt image. The summary and the sort question are the
// caller's.
TBookReadResult ReadBookImage(std::string_view image, TBookFileContext& ctx);
// The same from the pieces of a source.
TBookReadResult ReadBookImage(TBookPlainSource& source, TBookFileContext& ctx);

// The warning with the dropped records, the warning when the computer's date lies before the
// book's latest transaction (once, naming both days; the transactions keep their dates), and the
// question to sort the transactions.
// True when the user's answer changed the book (the transactions sorted).
bool ShowBookReadMessages(const TBookReadResult& result, Book& book, const Session& session);

// The password stored in a plain image: the password field made readable with the random
// bytes and date of the image's settings block. Empty, after an error report, for an image too
// short to hold them.
std::string CheckRijnDaelPassword(std::string_view image, const std::string& fileName = "");

// One transaction record read from a book file: used only when both its sources lie within the
// book's sources, its booking date is set and its year is a book year. Its dates stay as stored
// (also after today), the year follows the date setting, the record gets the next number, and it
// is appended to the list; `unsorted` is set when it lies before the one in front of it.
bool CheckWOS(Book& book, bool showRenteDate, int32_t fileVersion, Overschrijvingen& rec, bool& unsorted);

// The warning when the computer's date `today` lies before the book's latest transaction.
std::string ClockBehindBookMessage(TDateTime today, TDateTime lastBooking, const TFormatSettings& fs);

}  // namespace kv
