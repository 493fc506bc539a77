// Creating and editing transactions: every transaction a user enters or changes passes through
// EditOS, which fills the entry window, shows it, asks about a duplicate and stores the result
// in the date-ordered list or among the future transactions. The windows are reached through
// the call-ups of TEditOSWindows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/transactions/KZOSBewerkingen.h"
#include "engine/core/KZSaldoVoorspelling.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/transactions/TOverschrForm2Model.h"

namespace kv {

// Results of EditOS and CreateOS.
enum TEditOSResult : uint8_t {
  eoStored = TOSEntryWindow::Stored,        // stored (a refusal of the store itself, e.g. a closed
                                            // year, also gives 1)
  eoStopped = TOSEntryWindow::Stopped,      // the window's stop button
  eoCancelled = TOSEntryWindow::Cancelled,  // cancelled, or fewer than 2 sources
  eoFailed = TOSEntryWindow::Failed,        // an exception; reported
  eoDuplicate = TOSEntryWindow::DuplicateDeclined,  // the user declined to store a duplicate
};

// Modal results of the entry window besides OK (1) and Cancel (2).
constexpr int mrEntryStop = 3;    // "&Stop ..." (AbortBut)
constexpr int mrEntryOKNew = 6;   // "OK en nieu&we overschrijving"

// The windows the booking flow calls. Every call has a careful default: nothing is shown or
// done, and an entry window that cannot be shown counts as cancelled.
class TEditOSWindows {
public:
  virtual ~TEditOSWindows() = default;

  // Shows the entry window modally over the model's working fields and returns its modal
  // result; the window has run its closing checks when it returns 1 or 6.
  virtual int ShowEntryWindow(TOverschrForm2Model& /*form*/) { return mrCancel; }
  virtual void HideFloatingWindows() {}
  // The forecaster window the balance guard may open after its warning.
  virtual void ShowSaldoVoorspeller(int /*item*/, bool /*isGroup*/, TDateTime /*date*/) {}
  // The worksheet button that shows the source is released and its marked lines cleared.
  virtual void ReleaseBronButton(int /*bron*/) {}
  virtual void UpdateMainActions() {}
};

struct TEditOSContext {
  Book& book;
  Session& session;
  TOverschrForm2Model& form;  // the entry window's working fields
  // Per source the worksheet button that shows it (0: none); for the default source.
  const std::vector<int32_t>* buttonIndexByBron = nullptr;
  TEditOSWindows& windows;
  // The stop button's caption a caller chose (copying); empty: the booking flow's own.
  std::string AbortCaption;
  // The caller runs the balance guard itself once its series of bookings ends (the import
  // window, when it closes): a stored transaction does not run it.
  bool GuardLater = false;
  // For a statement line offered as a new transaction: whether the book already holds its
  // transaction, as the import's own rule sees it (sources, booking date, amount), in place of
  // FindOS. Set for one call of EditOS, which takes it, so that the next transaction offered
  // (OK and next) is tested as any other.
  std::function<bool(int van, int naar, TDateTime boekDatum, double bedrag)> DoubleTest = nullptr;
  // For a new transaction: where it goes in the list (TCreateOSFields::At). Set for one call of
  // EditOS, which takes it.
  TWOSStood NewAt = {};
};

// The settings' standard source when it is active in the current book year, else the first
// source that has a worksheet button; 0 when none has one.
int DefaultBronIndex(const Book& book, const Session& session, const std::vector<int32_t>* buttonIndexByBron);

// The date proposed for a new transaction: the date of the last one stored when it lies in the
// current book year (today when it is later), else today for this year or a later one and
// 31 December of a past book year.
TDateTime DefaultOSDate(const Book& book, const Session& session);

// Copies a transaction into the entry window's working fields. A booking date more than one
// book year ahead is pulled back to 31 December of the year after the last book year, with a
// warning. Failures are reported.
void FillFormParameters(TEditOSContext& ctx, const Overschrijvingen& rec);

// The first listed transaction with these sources, booking date and amount (exactly); nullptr
// when there is none.
WOSPointer FindOS(const Book& book, int vanBron, int naarBron, TDateTime boekDatum, double bedrag);

// The number an edited transaction keeps: its own, or for a part of a fund booking the lowest
// number of the parts.
int32_t LowestLinkedOSNr(const Book& book, const Overschrijvingen& wos);

// Enters (isNew) or changes a transaction through the entry window: `rec` for a new one, the
// listed transaction `orig`, or future transaction `toekIndex` (>= 1). After OK it asks about a
// duplicate (new transactions only, and not when either source has the no-duplicate flag; found
// by the context's DoubleTest when it has one, else by FindOS),
// stores the result in the list or, dated after today, among the future transactions, and
// refreshes the worksheet. A changed transaction is replaced only when its changed copy is
// stored, which takes its place in the list: when the book refuses the copy, the original stays
// as it was.
uint8_t EditOS(TEditOSContext& ctx, bool isNew, const Overschrijvingen& rec, WOSPointer orig, int toekIndex,
               bool showStopButton, uint8_t imported);

// The work record of the session filled with a new transaction between two sources (dates 0:
// the proposed date; an interest date 0: the booking date), then EditOS.
uint8_t CreateOS(TEditOSContext& ctx, const TCreateOSFields& os);
// The worksheet's two clicks: a transaction between two sources with nothing else given.
uint8_t CreateOS(TEditOSContext& ctx, int vanBron, int naarBron);

// The booking flow as the entry window that splitting and copying transactions drive.
class TEditOSEntryWindow : public TOSEntryWindow {
public:
  explicit TEditOSEntryWindow(TEditOSContext& ctx) : ctx_(ctx) {}

  void HideFloatingWindows() override;
  void SetSplitModus(const Overschrijvingen* original) override;
  void SetKopieerModus(bool on) override { ctx_.form.KopieerModus = on ? 1 : 0; }
  // Holds for the next transaction offered.
  void SetAbortCaption(const std::string& caption) override { ctx_.AbortCaption = caption; }
  uint8_t CreateOS(const TCreateOSFields& fields) override;
  uint8_t EditNewOS(const Overschrijvingen& rec, bool showStopButton, bool imported) override;

private:
  TEditOSContext& ctx_;
};

}  // namespace kv
