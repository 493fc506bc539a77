// The import window's line logic without the window: the lines of the loaded file, the line
// shown and the fields proposed for it (sources, counterparty, composed description, code,
// remark), the test whether a line is new, the navigation between lines, the three counts of
// the file, the balance line, and the marks the window's commands set and clear. The Qt window
// shows a session and writes what the user edits back into `Fields` before it calls on it;
// tests and the benchmark drive a session without any window.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/import/KVImportChecks.h"
#include "engine/import/KVImportContext.h"
#include "engine/import/KVImportHistory.h"
#include "engine/import/KVStatementSaldo.h"
#include "engine/import/recognition/KVRaadBron.h"
#include "engine/import/recognition/KVRaadRelatie.h"
#include "engine/import/recognition/KVRecognitionIndex.h"

namespace kv {

// How UpdateFields moves the line shown.
enum class TImportMove : int { Stay = 0, First = 1, Next = 2, Prev = 3, Last = 4 };

// The state of a line as the import bar colours it.
enum class TImportLineState : int { New = 0, Imported = 1, Double = 2 };

// The fields of the window for the line shown: filled by UpdateFields, changed by the user,
// read by the booking.
struct TImportLineFields {
  int VanBron = 0;   // "VanBron"
  int NaarBron = 0;  // "NaarBron"
  std::string RelatieTekst = "<Geen>";  // the counterparty box's text
  std::string Code;                     // the code field
  std::string Omschrijving;             // the description memo
  std::array<std::string, 4> OmsRegels;  // the four description line fields
  std::array<bool, 4> OmsRegelAan{};     // their "include" check boxes
  std::string Naam;                      // "Geïmporteerde relatie" (or "Pin details")
  bool RelatieInOmschr = false;          // "Relatie opnemen in de omschrijving"
  bool PinRegel = false;                 // the name is a PIN line's ("Pin details")
  std::string TegenRekening;             // "Tegenrekening"
  std::string TegenRekeningHint;
  bool TegenRekeningInOmschr = false;    // "Tegenrekening opnemen in de omschrijving"
  std::string EigenRekening;             // "Rekeningnummer:"
  std::string Opmerking;                 // "Opmerking:"
  std::string IncassantID, MachtigingID, Kenmerk;
  bool AutoOrToekOS = false;             // AutoOrToekOSCB: take over a recurring or future transaction
  std::string ImportState;               // "(Importeren: Ja)" / "(Importeren: Nee)"
};

// What the user changed in the fields of a line: the line, its fields as they were shown and as
// the user left them.
struct TImportLineEdits {
  int Line = -1;  // -1: no line shown
  TImportLineFields Was, Now;
};

// "Aantal Overschrijvingen:", "Waarvan nieuw:", "Waarvan mogelijk dubbel:".
struct TImportCounts {
  int Aantal = 0;
  int Nieuw = 0;
  int MogelijkDubbel = 0;
};

// "Saldo:": the text, and whether it is shown red (the bank's balance differs by a cent or more).
struct TImportSaldoRegel {
  std::string Tekst;
  bool Rood = false;
};

// --- What the fields show of a line by itself ----------------------------------------------------

// The own account as the panel shows it: the IBAN in the user's style with the number when the
// digits differ, the number, the standard bank source of the format, or "onbekend".
std::string OwnAccountText(const Book& book, const ImportRec& rec, int slot, bool formatIBAN);

// "Tegenrekening" and its hint.
struct TTegenRekeningTekst {
  std::string Tekst;
  std::string Hint;
};
TTegenRekeningTekst TegenRekeningText(const ImportRec& rec);

// Format 1 calls a line whose imported name is longer than three characters and starts with
// "GEA" or "BEA" a PIN line.
bool IsPinLine(const ImportRec& rec, int slot);

// Whether the line names its own account: a number, or a text that reads as no number
// ("TRIODOSBANK/0666666666", a German "37040044/0532013000").
bool HasOwnAccount(const ImportRec& rec);
// Whether source `b` holds the line's own account: the same number, or, for an account that
// reads as no number, the same text (AccountTextKey: capitals, blanks aside). An account text
// never matches a source by a number it does not have: two such accounts of one file are two.
bool BronHoldsOwnAccount(const WBronnen& b, const ImportRec& rec);

// The own source of the line in `year`: the source the line names on its own side when it is
// active, else the source that holds its own account (bank accounts first), else the format's
// standard bank source (on which a line of another account is booked only when the user says so,
// see EigenRekeningAntwoord). 0 when none is active in the year.
int FindOwnSource(const Book& book, const ImportRec& rec, int year, int slot);

// The text of "Geen eigen bron": the information the window gives once when it finds none.
std::string NoOwnSourceText(const ImportRec& rec, int year);

class TImportSession {
public:
  explicit TImportSession(TImportContext& ctx) : ctx(ctx) {}
  TImportSession(const TImportSession&) = delete;
  TImportSession& operator=(const TImportSession&) = delete;

  // The lines (ctx.ImportRecs 0..ctx.ImportRecCount), the line shown (ctx.CurIndex) and its copy
  // (ctx.CurImportRec), the format slot and the options of reading.
  TImportContext& ctx;

  // --- Options of the window.
  bool AlleenNieuweOptie = true;   // "Alleen nieuwe overschrijvingen importeren"
  bool AlleenNieuwe = true;        // its working copy; off during the two series of booking
  bool AutoBronherkenning = true;  // "Automatische bronherkenning"
  TBronHerkenningOpties Herkenning;
  bool CodeImporteren = true;      // "Code importeren"
  bool AutoToekOs = false;         // "Automatisch toekomstige overschrijving uitvoeren"
  int OmschrijvingVolgorde = 1;    // 1 D-R-T, 2 D-T-R, 3 T-D-R, 4 T-R-D, 5 R-D-T, 6 R-T-D
  // Use the indexes (history, recognition, per-line state, the date view of the duplicate
  // test); off gives the plain walks, with the same results.
  bool UseIndexes = true;
  // With the indexes, a series keeps what the duplicate test found for a line for the equal lines
  // after it (TDoubleWalkMemo); off, every line walks its days in the book again, with the same
  // results.
  bool RememberDoubleWalks = true;
  // A series of bookings runs ("Alle"): the window's drawing is frozen, so showing a line
  // leaves the counts, the balance line and the status text as they are.
  bool Series = false;

  // --- The line shown.
  TImportLineFields Fields;
  std::string OSOmschrijving;      // the composed description
  bool GeenNieuwe = false;         // the last navigation found no new line
  int EigenBron = 0;               // the own source of the line; 0 = none
  bool GeenEigenBronGemeld = false;  // the information about a missing own source came
  std::string StatusTekst = "-";   // "Status huidige overschrijving"
  std::string StatusHint;
  TImportCounts Counts;
  TImportSaldoRegel Saldo;
  TBronHerkenning BronHerkenning;
  TRelatieHerkenning RelatieHerkenning;
  TAutoOSHerkenning AutoOS;
  bool RelatieHandmatig = false;   // the user chose the counterparty
  std::string GeimporteerdeCode;
  // "Relatie opnemen in de omschrijving" kept for ordinary and for PIN lines.
  bool RelatieInOmschr = false;
  bool RelatieInOmschrPin = true;

  bool CodeGroen = false;          // the code field shows a source's standard code

  // --- Lines.
  // A file was read into ctx (or reading failed): the first new line is shown.
  void FileLoaded();
  // New: the history does not know it, and it is not a suspected double that stays out.
  bool IsNewLine(int index);
  // The history's answer for line `index` (see IsRecImported); the status texts go to ctx.
  int LineImported(int index);
  // Whether the duplicate test calls line `index` a suspected double.
  bool LineDouble(int index);
  TImportLineState LineState(int index);
  // The first new line from `index` upward (downward); -1 when none.
  int FindNextNew(int index);
  int FindPrevNew(int index);

  // Moves and shows a line. `messages`: the information when no new line is left; `force` (or
  // `ctrl`): a line is shown even when it is not new; `show`: the recognition runs; `shift`
  // suppresses the message as Ctrl does.
  void UpdateFields(TImportMove move, bool messages = false, bool force = false, bool show = true,
                    bool ctrl = false, bool shift = false);
  // Composes OSOmschrijving from the description fields in the order OmschrijvingVolgorde.
  void MakeOmschrijving();
  // The user's changes to the line shown (Fields against the fields as the line was shown), so
  // that a series of bookings, which shows every line afresh, books what the user changed.
  TImportLineEdits UserEdits() const;
  // When the line shown is the one of `edits`: each field the user changed takes the user's
  // value again, and the description is composed anew.
  void ApplyEdits(const TImportLineEdits& edits);
  TImportCounts CountLines();
  TImportSaldoRegel SaldoRegel();
  // When lines exist and none is new: the time of the last import is noted. True then.
  bool CheckImportComplete();

  // --- Marks.
  // "Niet": the line shown is marked not to be imported (when the history does not know it).
  void NietImporterenExecute();
  // "Alle als geïmporteerd markeren": every new line of the file is marked. Returns the count.
  int MarkAsImportedExecute();
  // "Wis Niet importeren markeringen": informs, asks Ja (all banks) / Nee (this bank) /
  // Annuleren, and refreshes the line.
  void ImporteergeschiedenisWissenExecute();

  // The book changed (booked, marked, edited elsewhere): the cached line states are forgotten.
  void BookChanged();
  // Sources, labels or counterparties may have been edited (a window's command): the
  // recognition's index is checked again before the next line is recognised.
  void RecordsChanged() {
    recognitionChecked_ = false;
    sourcesNoted_ = false;
  }
  // CheckDoNotImpDoubles for a line, and CodeVervangenInBoek: while UseIndexes is on, what
  // they find among the sources is kept until the book or its records are said to have changed.
  bool DoNotImpDoubles(const ImportRec& rec);
  bool CodeVervangen();
  // Transaction `x` was just inserted into the list by a booking of this session: inside a
  // series the line states and indexes follow it without being built again.
  void Booked(WOSPointer x);

  // Whether the book lists a transaction with these sources, booking date and amount (as
  // FindOS looks for one); through an index of the list while UseIndexes is on.
  bool HasOS(int van, int naar, TDateTime boekDatum, double bedrag);
  // The booking step's duplicate test for line `index` (the line shown): a listed transaction
  // with these sources, booking date and amount that was not booked from a line of this file
  // for the line's own account (as the list's test, BookedFromLineOf), and that does not already
  // stand as the double of another line of the file. The transaction found stands as this
  // line's double from then on, until another file is loaded.
  bool DoubleInBook(int index, int van, int naar, TDateTime boekDatum, double bedrag);
  // The transaction the last DoubleInBook found (nullptr: none), so that the question names it.
  WOSPointer DoubleFound() const { return doubleFound_; }

  // What the user answered, for this file, about booking the lines of an own account (by its
  // OwnAccountKey: an account that reads as no number by its text) on a source that carries
  // another account (or none): 1 book on it, -1 not; 0 not asked.
  std::map<std::pair<ImportAccountKey, int>, int> EigenRekeningAntwoord;

  // The number of the counterparty whose display name is `text`, as GetRelatieIdByName finds it;
  // through the recognition's index (checked against the book's change counter) while
  // UseIndexes is on.
  int RelatieNummerByName(const std::string& text);

  const TImportHistoryIndex* HistoryIndex();
  const TRecognitionIndex* RecognitionIndex();
  // Which line of the file each booking and mark stands for (TImportPairing), made again when the
  // book or the lines changed, and followed through the bookings of a series.
  const TImportPairing& Pairing();
  // Line `index` as the history looks it up: by the pairing of its file, in its place.
  TImportLineRef LineRef(int index) { return {&Pairing(), index}; }
  // The line shown (ctx.CurImportRec) marked not to be imported, when the history does not know
  // it (the line states follow); the mark's number, 0 when none was added.
  int MarkLine();
  // The transaction booked from line `index` (as the history finds it); nullptr when none.
  WOSPointer BookedFrom(int index);

private:
  void ShowLine(bool show);
  void ClearFields();
  // The fields as the line shown was filled, and that line (-1 when none).
  TImportLineFields shownFields_;
  int shownLine_ = -1;
  bool filling_ = false;
  void FillOwnSource(int year);
  void EnsureLineCache();
  uint64_t LineStamp();
  TWOSDateView dateView_;
  // The listed transactions by sources, booking date and amount, for HasOS: a flat table of a
  // 32-bit tag of the key and the transaction's place in `nodes`, filled in one go for a whole
  // book (a node per key would cost an allocation each). A tag that fits is checked against the
  // transaction itself. Guarded like the date view: rebuilt when the book changes.
  class TOSKeyTable {
  public:
    void Clear();
    void Add(WOSPointer p);
    void Reserve(std::size_t n);
    bool Contains(int van, int naar, double boekDatum, double bedrag) const;
    template <class F>
    bool ForEach(int van, int naar, double boekDatum, double bedrag, F f) const;

  private:
    static uint64_t Hash(int van, int naar, double boekDatum, double bedrag);
    void Place(uint64_t hash, uint32_t index);
    std::vector<WOSPointer> nodes_;
    std::vector<uint64_t> slots_;  // tag << 32 | index + 1; 0 is free
  };
  TOSKeyTable osKeys_;
  // Calls `f` with each listed transaction of these sources, booking date and amount until it
  // returns true; true then.
  template <class F>
  bool ForEachOS(int van, int naar, TDateTime boekDatum, double bedrag, F f);
  // The transactions (by number) that stood as the double of a line of the file (its index).
  std::unordered_map<int32_t, int> doubleOfLine_;
  WOSPointer doubleFound_ = nullptr;
  // The duplicate test pairs the lines with the book's transactions one to one, in file order: the
  // transactions that stand as a line's double, and each line's status texts of it.
  std::unordered_set<const Overschrijvingen*> claimed_;
  TDoubleWalkMemo doubleWalks_;  // the duplicate test's walks, for the equal lines after each
  std::unordered_map<const Overschrijvingen*, int> claimedBy_;
  std::vector<TImportStatus> doubleStatus_;
  // Per sources, booking date, amount and file: the listed transactions of that key that stand for
  // no line of the file, as the booking step's test walks them (a day's equal lines, booked one by
  // one, are each walked once). Forgotten when a booking stands for no line.
  std::unordered_map<uint64_t, std::vector<WOSPointer>> freeOfKey_;
  bool doublePassDone_ = false;
  void EvaluateDouble(int index);
  // Transactions booked by this series whose booking date is not their date (the view holds
  // those of the book as it was built).
  std::vector<WOSPointer> bookedApart_;
  bool osKeysBuilt_ = false;
  TImportHistoryIndex history_;
  TImportPairing pairing_;
  uint64_t ownersStamp_ = 0;
  bool ownersValid_ = false;
  TRecognitionIndex recognition_;
  bool recognitionChecked_ = false;  // checked since the last change
  // What the sources answered since the last change: the bank account by (year, own account)
  // and whether a source replaces imported codes.
  bool sourcesNoted_ = false;
  std::map<std::pair<int, int64_t>, int> doublesSource_;
  bool codeVervangen_ = false;
  void NoteSources();
  std::vector<int> importedCache_;  // per line: IsRecImported's answer; kUnknown when not asked
  std::vector<int8_t> doubleCache_; // per line: -1 not asked, 0 no, 1 suspected double
  std::vector<TImportStatus> statusCache_;
  std::vector<uint8_t> statusKnown_;  // per line: statusCache_ holds the texts of its answer
  // LineImported's answer without the status texts (for the counts and the balance line).
  int ImportedAnswer(int index);
  uint64_t cacheStamp_ = 0;
  bool cacheValid_ = false;
  // The file's lines by transfer, for the duplicate test; and the lines a booking can change:
  // by (format, import code, own account) and, of those found no double, by amount.
  TImportLineIndex lineIndex_;
  // As (key, line) in order, so that the lines of a key are found by a binary search.
  std::vector<std::pair<uint64_t, int>> linesByKey_;
  // By AmountKey the lines answered "no double" since the last booking of that amount (a line
  // may be listed twice; only one whose answer is still "no" is asked again).
  std::unordered_map<uint64_t, std::vector<int>> noDoubleOfAmount_;
  void NoDouble(int index);  // line `index` is found no double
  // The three counts, kept up to date: each line's class as counted (-1 not counted, 0 imported,
  // 1 suspected double, 2 new) and the lines whose class may have changed since.
  std::vector<int8_t> countClass_;
  std::vector<int> countDirty_;
  bool countsAll_ = true;
  TImportCounts counted_;
  int8_t CountClass(int index);
  void CountDirty(int index);
  // The balance line's walk over the lines of one own account: their indexes (lowest first),
  // amounts and sides side by side. An account is its number, or a key below every number for an
  // account that reads as no number (by its text); each line's in `ownOf_`.
  std::vector<int64_t> ownOf_;
  std::unordered_map<int64_t, std::vector<int>> linesByOwn_;
  // Per line the earlier line that is the same transfer seen from another own account of the
  // file (SameTransferEarlier; -1 none), and per account its lines that have one.
  std::vector<int> sameTransfer_;
  std::unordered_map<int64_t, std::vector<int>> transfersByOwn_;
  std::vector<double> lineBedrag_;
  std::vector<uint8_t> lineBij_;
  TImportSaldoRegel SaldoRegelPlain();
  // The same sums without the walk, for an account whose lines are all in whole cents: per class
  // of the counts (imported, suspected double, new) the lines' amounts in cents, in prefix sums
  // over the account's lines in file order, kept up to date with the counts.
  struct TCentSums {
    std::vector<int64_t> tree;  // a Fenwick tree over the account's lines
    void Add(std::size_t pos, int64_t cents);
    int64_t Prefix(std::size_t count) const;  // the first `count` lines
  };
  struct TAccountSaldo {
    bool WholeCents = true;
    std::array<TCentSums, 3> Sums;  // by class: 0 imported, 1 suspected double, 2 new
  };
  std::unordered_map<int64_t, TAccountSaldo> saldoByOwn_;
  std::vector<int> posInOwn_;     // each line's place among its account's lines
  std::vector<int64_t> lineCents_;  // each line's amount in cents, as it counts for the balance after it
  void SaldoClassChanged(int index, int8_t from, int8_t to);
};

}  // namespace kv
