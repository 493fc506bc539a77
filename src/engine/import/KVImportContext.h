// Everything the import reads from and writes to while a statement file becomes a list of
// import lines: the book and session, the current format slot, the file, the loaded filter,
// the SEPA tag tables, the own account of the file, the options and the list itself. The
// import window owns one and mirrors its controls into it; tests and benchmarks make their own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/import/KVImportRec.h"

namespace kv {

class TImportContext;

// The highest built-in format id; 46..50 are the user's filter slots.
constexpr int kMaxFormatId = 65;
constexpr int kFirstFilterSlot = 46;
constexpr int kLastFilterSlot = 50;
// The most lines one file may hold; for CAMT.053, whose lines say nothing, the most entries.
constexpr int kMaxImportLines = 10000;
// The warning for a file past that limit.
inline std::string TooManyImportLinesText() {
  return "Kasvolo kan maximaal " + std::to_string(kMaxImportLines) +
         " overschrijvingen tegelijk importeren. Dit bestand bevat teveel overschrijvingen!";
}

// The warning for a statement in a currency the program does not keep (neither euro nor
// guilder): its lines are read as the readers' currency rule says, as not in euro.
inline std::string ForeignCurrencyText(const std::string& fileName, const std::string& currency) {
  return "Het bestand " + fileName + " bevat bedragen in " + currency +
         ", niet in euro. Kasvolo rekent deze bedragen niet om. Bij het importeren vraagt Kasvolo per overschrijving of "
         "u haar wilt boeken met het bedrag uit het bestand en de munt in de omschrijving, of wilt overslaan.";
}

// A reader's complaint about one line ("Fout bij het omzetten van de datum. "): the reading
// asks whether to go on with the other lines.
class EImportLine : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Reads one data line into ctx.CurImportRec (cleared before the call); throws EImportLine when
// a field cannot be converted. A line the reader leaves without a booking date has failed.
using TImportLineReader = std::function<void(TImportContext& ctx, const std::string& line)>;

// The parts of a loaded user filter the reading needs.
struct TImportFilterInfo {
  std::string FilterBestand;
  int EersteRegel = 0;   // first data line (1-based); 0 or 1: no header lines
  int RegelEinde = 0;    // 10: line breaks inside quoted fields are repaired
  bool Utf16 = false;    // the statement is UTF-16 little-endian
};

// A statement of a file whose balances do not add up with the lines read of it: its closing
// balance is not its opening balance with its lines (a line the bank left out of the download, or
// one the reading refused). A statement left without lines shows so on no line of the window.
struct TStatementMismatch {
  std::string Bestand;   // the file it stands in
  std::string Rekening;  // its own account, as the statement names it
  TDateTime Datum = 0;   // its day
  int Regels = 0;        // the lines read of it
  double Opening = 0;
  double Closing = 0;
  double Regelsom = 0;   // what its lines add to the opening balance
};

// The folders the import looks in.
struct TImportFolders {
  std::string Settings;  // "bankformaten300.csv", "filters.csv", "KIF_Format_Line1.txt"; ends in "/"
  std::string Shipped;   // the program's own copy of the format table; ends in "/"
  std::string StdData;   // a standard import file without a folder is taken from here; ends in "/"
};

class TImportContext {
public:
  TImportContext(Book& book, Session& session) : book(book), session(session) {}

  Book& book;
  Session& session;
  TImportFolders Folders;

  // The current format slot (an index into session.BankFormats; 0 = none) and whether the
  // bank combo box stands on "Automatisch".
  int FormatId = 0;
  bool Automatisch = false;
  // The file shown, and a file handed over that has not been read yet.
  std::string FileName;
  std::string PendingFileName;

  bool FilterLoaded = false;
  TImportFilterInfo Filter;

  // Table A: the slot's own SEPA tags; table B: the fixed tags of some formats. Tag k (1..15)
  // is [k - 1]. SepaValues holds what the last split found.
  std::array<std::string, 15> SepaTagsA;
  std::array<std::string, 15> SepaTagsB;
  std::array<std::string, 15> SepaValues;

  // The own account of the file and the balance some header lines give; both start empty for
  // every file.
  std::string EigenRekening;
  int64_t EigenRekNr = 0;
  double HeaderSaldo = 0;
  bool HeaderSaldoBekend = false;  // a header line gave it (0,00 is a balance too)

  bool FileRead = false;          // a file has been read into the list
  bool ListEmpty = true;          // the list holds no line
  bool DatesBeforeFirstYear = false;  // lines before the first book year get 1 January of it
  bool InvertedLabel = false;     // "Datums Nieuw naar Oud => Volgorde omgekeerd" shown
  bool Category27 = false;        // format 27 carries a category column
  int CurIndex = 0;               // the line shown

  // Options of the window.
  bool SEPAVelden = true;              // "SEPA velden importeren"
  bool DubbeleNietImporteren = false;  // "Vermoedelijk dubbele overschrijvingen niet importeren"
  int DubbeleDagen = 0;                // 0..4 days between suspected doubles
  std::string ImportStatusTekst;
  std::string ImportStatusOmschrijving;

  // The statements of the files read into the list that do not add up, in the order read.
  std::vector<TStatementMismatch> Mismatches;

  // The list: entries 0..ImportRecCount (-1 = empty), and the record a reader fills.
  std::vector<ImportRec> ImportRecs;
  int ImportRecCount = -1;
  ImportRec CurImportRec;

  // The line readers by format id, and the reader of the user filters (used for the filter
  // slots only while a filter is loaded). An id without a reader fails every line.
  std::array<TImportLineReader, kMaxFormatId + 1> LineReaders;
  TImportLineReader FilterReader;
  // Loads a filter file (".KIF") into `filter`; false when it cannot be read.
  std::function<bool(const std::string& fileName, TImportFilterInfo& filter)> FilterOpener;

  // The file being read is UTF-8: it starts with a byte-order mark, or it is valid UTF-8 as a
  // whole and holds at least one character beyond ASCII.
  bool FileIsUtf8 = false;
  // The separator the file's first line uses, counted as the detection counts it (";" unless
  // the line holds more commas than semicolons); the readers of formats that banks write either
  // way read their fields with it. 0 outside the reading of a file.
  char FileSeparator = 0;

  const TFormatSettings& Fmt() const { return session.Regional.UserFormatSettings; }
  // The SEPA tags the split of a "/TRTP" block uses: the format's fixed list when it has one
  // (the readers split their own layouts with table A), else the slot's own.
  const std::array<std::string, 15>& SepaTags() const;
  // The slot's format record, or nullptr when the id is no valid slot.
  const WBankFormat* Format(int id) const;
};

// Makes ImportRecs long enough for `index`, doubling its length.
void EnsureImportRecCapacity(TImportContext& ctx, int index);
// Makes room at once for `lines` more lines (the reader counted them), so that the list is not
// grown, and its lines moved, while the file is read.
void ReserveImportRecs(TImportContext& ctx, int lines);

// Appends ctx.CurImportRec behind the list's last line.
void StoreCurImportRec(TImportContext& ctx);
// Appends `rec` behind the list's last line, taking its texts over.
void StoreImportRec(TImportContext& ctx, ImportRec&& rec);

// The question after a line that could not be read; true when the user goes on.
bool AskContinueAfterLineError(int lineNr, const std::string& fileName, const std::string& error);

}  // namespace kv
