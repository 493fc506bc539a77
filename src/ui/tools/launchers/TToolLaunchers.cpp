/*
 * Opens the formula and group windows over one owner widget, passing each the run's book and
 * session. The formula list and both group windows are local objects run with exec(), so those
 * calls return only once the window is closed. Preparation such as hiding the floating windows
 * comes before the window is built.
 */
#include "ui/tools/launchers/TToolLaunchers.h"

#include "engine/core/KZAppState.h"
#include "engine/tools/groups/KVEditGroep.h"
#include "ui/tools/launchers/ButtonEditorStart.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/tools/formulas/TEditFormulesForm.h"
#include "ui/tools/groups/TEditGroepForm.h"
#include "ui/tools/formulas/TFormulaList.h"
#include "ui/tools/groups/TGroupEditor.h"

namespace kv {

TToolLaunchers::TToolLaunchers(QWidget& owner, TRunBook run, TKalenderContext& kalender,
                               std::function<void()> statusChanged)
    : owner_(owner), run_(run), kalender_(kalender), statusChanged_(std::move(statusChanged)) {}

void TToolLaunchers::ShowFormuleEditor(int formule, bool deleteIt, bool isNew, int year) {
  Session& session = run_.session;
  StartButtonEditor(session);
  // A year of 0 or below falls back to the session's: 2023 stays 2023, 0 becomes CurBoekjaar.
  ShowFormuleEditorWindow(&owner_, run_.book, session, kalender_, formule, deleteIt, isNew,
                          year > 0 ? year : session.CurBoekjaar);
}

void TToolLaunchers::ShowFormulaList(int formule) {
  HideFloatingWindows();
  // Set before the callback, which would otherwise show the previous state.
  run_.session.AppState = asNieuweOS;
  if (statusChanged_) statusChanged_();
  // Declared before the form, so it is destroyed after it.
  TFormulaListContext context;
  context.Kalender = &kalender_;
  TFormulaList form(&owner_, run_.book, run_.session, context, formule);
  form.exec();
}

void TToolLaunchers::EditGroepen(int groep, int option) {
  StartButtonEditor(run_.session);
  // Must precede the form, which is then constructed on the book as this call leaves it.
  BeforeEditGroepen(run_.book, run_.session);
  TEditGroepForm form(run_.book, run_.session, groep, option, &owner_);
  form.exec();
}

void TToolLaunchers::ShowGroupEditor() {
  HideFloatingWindows();
  TGroupEditor form(run_.book, run_.session, &owner_);
  form.exec();
}

}  // namespace kv
