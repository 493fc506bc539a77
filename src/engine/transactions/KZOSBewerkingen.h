// Operations on whole transactions that the transaction list and the worksheet offer:
// splitting a transaction into parts entered one by one, copying one through the entry
// window, deleting one (and re-valuing the fund it touches), and replacing one by a changed
// copy without questions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// What a new transaction starts with in the entry window (the arguments of CreateOS).
struct TCreateOSFields {
  int32_t VanBron = 0;
  int32_t NaarBron = 0;
  std::string Omschrijving;
  TDateTime BoekDatum = 0;
  TDateTime RenteDatum = 0;
  double Bedrag = 0;  // euro
  bool Geimporteerd = false;
  int32_t RelatieNummer = 0;
  std::string RekeningTekst;       // own account, as text
  std::string TegenRekeningTekst;  // counter account, as text
  std::string Code;
  std::string IncassantID;
  std::string MachtigingID;
  std::string Kenmerk;
  int64_t ImportCode = 0;
  uint8_t ImportBank = 0;
  uint64_t ImportVingerafdruk = 0;  // of the statement line it was booked from (ImportVingerafdruk)
  uint16_t DigiDocNr = 0;
  int32_t OpmerkingNummer = 0;
  // Where the transaction goes in the list when it is booked there (TWOSList::PlaceOf): a split's
  // part in front of the transaction being split, while it keeps that one's date. Not known:
  // behind the last of its day.
  TWOSStood At = {};
};

// The transaction entry window as splitting and copying drive it; the booking flow of the
// program provides it.
class TOSEntryWindow {
public:
  // Result codes of the booking flow.
  static constexpr uint8_t Stored = 1;
  static constexpr uint8_t Stopped = 2;    // the window's stop button
  static constexpr uint8_t Cancelled = 3;  // or fewer than two sources
  static constexpr uint8_t Failed = 4;
  static constexpr uint8_t DuplicateDeclined = 5;

  virtual ~TOSEntryWindow() = default;

  // Without an entry window nothing is shown and every transaction offered counts as cancelled.
  virtual void HideFloatingWindows() {}
  // The transaction being split while its parts are entered; nullptr when the split is over.
  virtual void SetSplitModus(const Overschrijvingen* /*original*/) {}
  virtual void SetKopieerModus(bool /*on*/) {}
  virtual void SetAbortCaption(const std::string& /*caption*/) {}

  // A new transaction with these fields, through the entry window (CreateOS). After Stored the
  // transaction is in the list, or among the future transactions when it is dated after today.
  virtual uint8_t CreateOS(const TCreateOSFields& /*fields*/) { return Cancelled; }
  // The record offered as a new transaction (EditOS of a new transaction, no future index).
  virtual uint8_t EditNewOS(const Overschrijvingen& /*rec*/, bool /*showStopButton*/, bool /*imported*/) {
    return Cancelled;
  }
};

// Splits a listed transaction: part after part is offered in the entry window for the amount
// still left, until nothing is left or the user stops. Each stored part carries its part
// number (1, 2, ...) as marker and goes in front of the split transaction while it keeps its date,
// so the parts stand where it stood, in their order (a part typed with another date goes behind
// the last of that day); a part that goes beyond the amount may be
// corrected by a part in the other direction. When any part was stored, the split transaction is
// deleted with its remark. Returns the number of parts stored.
int SplitOS(Book& book, const Session& session, WOSPointer wos, TOSEntryWindow& window);

// Offers a copy of a transaction in the entry window as a new one; the window's stop button
// reads "Stop Kopieer Overschrijvingen". The result of the entry window; callers copying a
// series stop at 2.
uint8_t CopyOS(const Overschrijvingen& rec, bool showStopButton, TOSEntryWindow& window);

// Deletes a listed transaction (with the other parts of its fund booking), after the question
// when asked. A transaction on a fund's own source re-values that fund from its year and takes
// the fund's price from the latest remaining transaction. `updateMainActions` follows whenever
// a transaction was given. True when it was deleted.
bool DeleteOS(Book& book, const Session& session, WOSPointer wos, bool ask, bool deleteRemark, bool toUndo,
              bool refreshButtons, const std::function<void()>& updateMainActions = nullptr);

// Replaces a listed transaction by a changed copy without any question; a linked fund booking
// is booked anew and its fund re-valued from the earlier of the two years. The copy goes where
// the old one stands, or to the place `at` names (an undo: where the transaction stood before the
// change), when it has the date it stood there with (TWOSList::PlaceOf); a copy whose date
// changed goes behind the last of its new day, so that several moved one after the other in list
// order stand there in the order they stood. The book never
// ends with both or neither: when the old one cannot be deleted nothing is stored, and when the
// new one is refused the old one comes back as it was. True when the copy was stored.
bool DeleteAndReinsertOS(Book& book, const Session& session, WOSPointer old, const Overschrijvingen& rec,
                         const TWOSStood* at = nullptr);

}  // namespace kv
