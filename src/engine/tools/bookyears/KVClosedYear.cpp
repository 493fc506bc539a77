/*
 * Guards changes dated in a closed book year. CheckLocked compares the date with the last closed
 * year and weighs the answers kept in the session; the Choose routines write those answers, so one
 * click in the window decides later calls without a new question. ClosedYearOpdracht builds the
 * line that names the operation in that question. The window is reached through the callback
 * alone, so this code needs no dialog of its own for it.
 */
#include "engine/tools/bookyears/KVClosedYear.h"

#include <exception>

#include "engine/platform/ODialog.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

bool CheckLocked(const TOpties& opties, Session& session, bool showCancelAll, const std::string& what,
                 TDateTime date, const TAskClosedYear& ask) {
  try {
    const int lastClosed = opties.LastClosedYear;
    if (lastClosed <= 1900) return false;
    // Tested before ClosedYearCancelAll, so a permission wins when both are set.
    if (session.ClosedYearAllowSession || session.ClosedYearAllowOnce) return false;
    // The day after 31 December is the limit, so that a time on the last day still counts as
    // closed: with 2022 closed, 31-12-2022 23:59 goes on to the question and 1-1-2023 0:00 passes.
    if (date >= EncodeDate(lastClosed, 12, 31) + 1) return false;
    if (session.ClosedYearCancelAll) return true;
    TClosedYearQuestion q;
    q.ShowCancelAll = showCancelAll;
    q.Opdracht = ClosedYearOpdracht(session, what, date);
    q.LastClosedYear = lastClosed;
    // Without a callback nobody can give permission, so the operation is refused.
    return ask ? ask(q) : true;
  } catch (const std::exception& e) {
    ReportError(ekFunction, "KZAlgFunkties", "CheckLocked", e.what());
    return false;
  }
}

std::string ClosedYearOpdracht(const Session& session, const std::string& what, TDateTime date) {
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  return what + " (" + FormatDateTime(fs.ShortDateFormat, date, fs) + ")";
}

std::string ClosedYearUitleg() {
  return "Deze opdracht kan saldo's wijzigen in een afgesloten boekjaar. Kies \"Annuleren\" als u deze opdracht "
         "wilt annuleren. Kies \"Deze sessie toestaan\" als u voor de rest van deze Kasvolo sessie wijzigingen "
         "aan afgesloten boekjaren wilt toestaan.";
}

std::string ClosedYearKeuze(bool eenmaalShown) {
  if (eenmaalShown) return "Kies \"Eenmaal toestaan\" om alleen deze opdracht toe te staan";
  return "Kies \"Alle annuleren\" als u alle wijzigingen aan afgesloten boekjaren zonder verdere waarschuwingen "
         "wilt annuleren";
}

void ChooseAllowSession(Session& session) { session.ClosedYearAllowSession = 1; }

void ChooseAllowOnce(Session& session) { session.ClosedYearAllowOnce = 1; }

bool ChooseCancelAll(Session& session) {
  if (!AskConfirmation("Met deze optie schakelt u de waarschuwing voor het wijzigen van afgesloten boekjaren voor "
                       "deze sessie uit. Er worden deze sessie geen wijzigingen aan afgesloten boekjaren meer "
                       "uitgevoerd! Wilt u doorgaan?"))
    return false;
  // Reached after "Ja" only; the result tells the caller whether the answer was set.
  session.ClosedYearCancelAll = 1;
  return true;
}

}  // namespace kv
