// Booking imported statement lines: the line shown becomes a transaction of the book, directly
// (InsertWOS) or through the entry window (EditOS in import mode), one at a time, all lines of
// the file, or split over several transactions ("Saldo verdelen"). The booked transaction
// carries the line's import code, format id and own account, by which the import history knows
// the line afterwards. The session's Fields are what the window shows: the caller writes the
// user's edits into them before a booking command.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/import/KVImportSession.h"
#include "engine/platform/KVDateCore.h"
#include "engine/transactions/KZEditOS.h"

namespace kv {

// Results of DoImportRec.
enum TImportRecResult : uint8_t {
  irNiets = 0,          // nothing booked (declined, cancelled)
  irGeboekt = 1,        // booked
  irBronOntbreekt = 2,  // a source is missing
  irOvergeslagen = 3,   // skipped after a duplicate question
  irStop = 4,           // stop the series
  irAndereMunt = 5,     // left out: an amount in another currency the user did not book
  irNaBoekjaren = 6,    // left out by "Alle": dated after the last book year
};

struct TImportBoekContext {
  TImportSession& imp;  // the lines, the line shown and its fields
  TEditOSContext& os;   // book, session, the entry window's model and the windows
};

// A line's amount in euro: a guilder line converted at the fixed rate and rounded to cents; a
// line in another currency (Munt) is never converted: its amount as the file states it.
double ImportLineEuro(const Session& s, const ImportRec& rec);
// "65,00 USD": the amount of a line in another currency with its currency.
std::string ForeignAmountText(const Session& s, const ImportRec& rec);

// Books the line shown. `automatic`: part of "Alle" (no warnings about a missing source or a
// date after the last book year, which "Alle" counts; the take-over of recurring and future
// transactions always on); `withWindow`: through the entry
// window; `series`: the user may stop the series. Unless automatic the session moves on
// afterwards (stay when only new lines are shown, else next). A line in another currency is
// booked only on the user's word; a statement of an own account on a source of another account
// (or of none) likewise, asked once per account and source for the file; the line's duplicate
// in the book is one that no other line of the file stands for (DoubleInBook), asked about on
// every road (the entry window's too) by that rule alone; "Nee" leaves the line new, and a
// one-line road then shows the next new line, as after a booking.
// A description longer than the 255 characters a transaction keeps (ImportDescriptionOverflow)
// is never cut without a word: with `descriptionCut` (a series) it is booked cut and
// *descriptionCut says so, for the series' end text; without, the user is asked first ("Nee"
// leaves the line shown, to be shortened). A line the text of a recurring transaction in front
// pushes past the length is told the same way.
uint8_t DoImportRec(TImportBoekContext& ctx, bool automatic, bool withWindow, bool series,
                    bool* descriptionCut = nullptr);

// How many characters of the line's description (the composed text as the book keeps it, with
// the note of another currency) fall past the 255 a transaction keeps; 0 when it fits.
std::size_t ImportDescriptionOverflow(const TImportBoekContext& ctx);

// "1 voor 1" (Shift+Enter) and "Met overschrijvingscherm" (Alt+Enter): the line shown, then
// the check whether the whole file is imported.
uint8_t Importeer1Execute(TImportBoekContext& ctx);
uint8_t Importeer1MetOSSchermExecute(TImportBoekContext& ctx);

// What "Alle" did.
struct TAlleImporterenResult {
  bool Gestart = false;  // the user went on past the questions
  int Geboekt = 0;       // lines booked
  int ZonderBron = 0;    // lines whose from- or to-source was not recognised
  int Dubbel = 0;        // lines left out as suspected doubles (the option, or the bank account's)
  int OpAntwoord = 0;    // lines not booked on the user's answer (also those left when the user stopped)
  int AndereMunt = 0;    // lines in another currency the user did not book
  int Anders = 0;        // lines refused for another reason, told at the time (equal sources, ...)
  int NaBoekjaren = 0;   // lines dated after the last book year, left new until that year is made
  int AlGeboekt = 0;     // lines the book already holds (booked before: the history knows them)
  int Gemarkeerd = 0;    // lines marked not to be imported
  std::vector<int> Ingekort;  // lines booked with their description cut, by their number (1 = first)
  bool Gestopt = false;  // a line stopped the series
};
// "Alle" (Ctrl+Enter): every new line of the file, after the questions, with the end text that
// counts each line left out by its reason (lines after the last book year among them, once for
// all of them; lines the book already holds and lines marked not to be imported too), so that
// the lines it names add up to the file's. Both series book the line shown with what the user changed in it.
// `aantalBestanden`: the number of files read from the import folder (the question names them
// when at least 2).
TAlleImporterenResult AlleImporterenExecute(TImportBoekContext& ctx, int aantalBestanden = 1);

// "Alle importeren met overschrijvingenscherm" (Ctrl+Alt+Enter): every new line through the
// entry window until the user stops, ending with the end text of "Alle" (the lines booked, and
// those left on an answer or passed as suspected doubles). Returns the number booked.
int ImpAllWithOSScreenExecute(TImportBoekContext& ctx);

// "Saldo verdelen": the line shown split over parts offered in the entry window until the
// line's amount is distributed. Returns the number of parts stored.
int SaldoVerdelenExecute(TImportBoekContext& ctx);

// The number of lines not yet imported dated in a closed book year.
int CountInLockedYears(TImportSession& imp);

// "\"<composed description>\" op datum <date>", as messages name a line.
std::string OSDatumText(const TImportSession& imp, TDateTime date);

// The transaction DoImportRec books for the line shown, before any question (dates, amount,
// texts, import fields). Exposed for the window's Shift-click and for tests.
Overschrijvingen ImportRecToOS(TImportBoekContext& ctx);

}  // namespace kv
