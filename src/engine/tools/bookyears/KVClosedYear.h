// The guard of closed book years: whether an operation dated in a closed year may go on, the
// question the closed-year window asks, and the answers that window gives for the rest of the
// session. The window itself is the dialog host's; the decision is made here.
#pragma once

#include <functional>
#include <string>

#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"
#include "engine/core/records/KVOpties.h"

namespace kv {

// What the closed-year window shows.
struct TClosedYearQuestion {
  bool ShowCancelAll = false;  // "&Alle Annuleren" is offered; otherwise "Eenmaal toestaan"
  std::string Opdracht;        // Label8: what is being done and its date in brackets
  int LastClosedYear = 0;      // shown after "Alle boekjaren t/m "
};

// Shows the closed-year window; true when it closed with the cancel result. Its buttons set
// the session's answers (see the Choose... routines below).
using TAskClosedYear = std::function<bool(const TClosedYearQuestion&)>;

// True when the operation `what` on `date` must not be carried out. No year is closed while
// the last closed year is 1900 or less; the session's permissions let every date pass; after
// "&Alle Annuleren" every date in a closed year is refused without a question; otherwise the
// window asks. An exception is reported and lets the operation go on.
bool CheckLocked(const TOpties& opties, Session& session, bool showCancelAll, const std::string& what,
                 TDateTime date, const TAskClosedYear& ask);

// The window's texts.
std::string ClosedYearOpdracht(const Session& session, const std::string& what, TDateTime date);
std::string ClosedYearUitleg();                 // Label1
std::string ClosedYearKeuze(bool eenmaalShown);  // Label6

// The window's buttons. "&Alle Annuleren" asks first and sets its answer only on "Ja"; the
// window closes with cancel either way.
void ChooseAllowSession(Session& session);   // "&Deze sessie toestaan"
void ChooseAllowOnce(Session& session);      // "Eenmaal toestaan"
bool ChooseCancelAll(Session& session);      // "&Alle Annuleren"

}  // namespace kv
