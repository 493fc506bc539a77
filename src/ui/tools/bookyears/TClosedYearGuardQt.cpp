/*
 * Connects the engine's closed-year check to the warning window, which opens when the engine calls
 * the function passed to it.
 */
#include "ui/tools/bookyears/TClosedYearGuardQt.h"

#include "ui/platform/QtDialogHost.h"

#include <QApplication>

#include "engine/core/KVBook.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVSession.h"
#include "engine/tools/bookyears/KVClosedYear.h"
#include "ui/tools/bookyears/TClosedYearForm.h"

namespace kv {

bool TQtClosedYearGuard::CheckLocked(bool showCancelAll, const std::string& what, TDateTime date) {
  return kv::CheckLocked(book_.Opties, session_, showCancelAll, what, date, [this](const TClosedYearQuestion& question) {
    TClosedYearForm form(DialogOwner(), session_, question);
    // True means the change stays blocked, so closing the window without accepting counts as a
    // refusal.
    return form.exec() != QDialog::Accepted;
  });
}

}  // namespace kv
