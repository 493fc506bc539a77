// The main window's launchers of the transaction list: the list of a mode shown modally under
// that application state, and the description and remark searches that open it.
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/mainwindow/KZAppState.h"
#include "engine/tools/KVZoekOmschr.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/tools/KZLaunchersQt.h"
#include "ui/tools/TZoekOmschrForm.h"
#include "ui/transactions/TKZOverlijstForm.h"

namespace kv {

// Keeps the state found on entry, so nested scopes unwind in order: a list opened from within
// another list gives that list its own state back. PreviousAppState is written only when there is
// a window set, and the destructor leaves it as it is.
TAppStateScope::TAppStateScope(Session& session, int state) : session_(session), previous_(session.AppState) {
  if (TKZWindows* w = Windows()) w->PreviousAppState = previous_;
  session_.AppState = static_cast<uint8_t>(state);
}

TAppStateScope::~TAppStateScope() { session_.AppState = previous_; }

// The context keeps the address of the caller's road, so the road has to outlive every form given
// this context. Both folder fields keep their defaults when the view's window is not the main
// form.
TOverlijstContext TKasvoloMainView::ListContext(TEditOSContext& road) {
  TOverlijstContext context;
  context.EditContext = &road;
  context.Kalender = &kalender_;
  // Lets the list open another list through the same launcher, each with its own state scope and
  // road.
  context.ShowOverLijst = [this](int m, int n) { ShowOverLijst(m, n); };
  context.KoersDialog = KoersDialog();
  // The chart folders of the program, from the main window that owns the worksheet.
  if (auto* main = qobject_cast<TKasvoloMainForm*>(window())) {
    context.GrafOptFolder = main->run.Folders.GrafOptFolder;
    context.GrafiekenDir = main->run.Folders.GrafiekenDir;
  }
  return context;
}

void TKasvoloMainView::ShowOverLijst(int mode, int nr) {
  HideFloatingWindows();
  {
    // Declared before the road and the form, so it is destroyed last: the form is built, run and
    // torn down under the mode's state.
    TAppStateScope state(session_, mode);
    TEditOSContext road = EditOSContext();
    TKZOverlijstForm form(window(), book_, session_, static_cast<uint8_t>(mode), ListContext(road));
    TOverLijst& list = form.List;
    switch (mode) {
      case asOverzichtLijst:
        // A number of 0 means that no item was given. With nr 7 ItemGegeven is true and BronNr is
        // 7; with nr 0 it is false and the list starts on the current source.
        list.ItemGegeven = nr != 0;
        list.BronNr = nr != 0 ? nr : CurrentBronIndex(book_, session_);
        break;
      case asLijstGroep:
        list.ItemGegeven = nr != 0;
        list.GroepNr = nr != 0 ? nr : CurrentGroepIndex(book_, session_.CurBoekjaar);
        break;
      case asLijstSelectie:
      case asLijstZoeken:
        // Selections and searches have no current item to fall back on, so 0 is passed on as it
        // is.
        list.SelectieNr = nr;
        break;
      case asLijstRelatie:
        list.RelatieNr = nr != 0 ? nr : FirstRelatieId(book_);
        break;
      case asLijstCode:
        list.CodeTekst.clear();
        break;
      default:
        break;
    }
    form.exec();
  }
}

// The same fallback for index 0 as in ShowOverLijst, but for sources and groups only, and with the
// period fixed by the caller.
void TKasvoloMainView::ShowOverLijstPeriod(bool isBron, int index, TDateTime from, TDateTime to) {
  HideFloatingWindows();
  const int mode = isBron ? asOverzichtLijst : asLijstGroep;
  TAppStateScope state(session_, mode);
  TEditOSContext road = EditOSContext();
  TKZOverlijstForm form(window(), book_, session_, static_cast<uint8_t>(mode), ListContext(road));
  TOverLijst& list = form.List;
  list.ItemGegeven = index != 0;
  if (isBron)
    list.BronNr = index != 0 ? index : CurrentBronIndex(book_, session_);
  else
    list.GroepNr = index != 0 ? index : CurrentGroepIndex(book_, session_.CurBoekjaar);
  list.VastePeriode = true;
  list.StartDatum = from;
  list.EindDatum = to;
  form.exec();
}

void TKasvoloMainView::ShowZoekOmschrLijst(bool remark) {
  TZoekOpdracht opdracht;
  std::string text;
  {
    // The dialog lives in its own block and is gone before the list opens; what the list needs is
    // copied out to opdracht and text first.
    TZoekOmschrForm dialog(window(), session_.Clock(), book_.FirstBoekjaar, book_.LastBoekjaar);
    dialog.SearchRemarks = remark;
    // The search is prepared only after OK, because || stops at a cancelled dialog. Either outcome
    // leaves before the floating windows are hidden or the application state changes.
    if (dialog.exec() != QDialog::Accepted || !PrepareZoekOpdracht(dialog.Zoek(), opdracht)) return;
    text = dialog.Zoek().Text;
  }
  HideFloatingWindows();
  {
    const int mode = remark ? asLijstOpmerking : asLijstOmschrijving;
    TAppStateScope state(session_, mode);
    TEditOSContext road = EditOSContext();
    TKZOverlijstForm form(window(), book_, session_, static_cast<uint8_t>(mode), ListContext(road));
    form.List.ZoekExpressie = text;
    form.List.StartDatum = opdracht.Van;
    form.List.EindDatum = opdracht.Tot;
    form.exec();
  }
}

}  // namespace kv
