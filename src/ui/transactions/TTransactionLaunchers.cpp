/*
 * Opens the transaction lists and the dialogs that lead to them. Each route to a list fills a
 * TOverLijstStart and ends in ShowList, which stops on an empty result, sets the application state
 * and runs the form modally. The search and chooser dialogs live in inner blocks, so they are
 * destroyed before their list opens. A list gets a callback to ShowOverLijst, so one list can open
 * another while it is still running.
 */
#include "ui/transactions/TTransactionLaunchers.h"

#include <QListWidget>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZAppState.h"
#include "engine/tools/search/KVZoekOmschr.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/tools/TAppStateScope.h"
#include "ui/tools/choosers/TSelSelForm.h"
#include "ui/tools/search/TZoekOmschrForm.h"
#include "ui/transactions/TEditRelForm.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TZoekOverForm.h"

namespace kv {

TTransactionLaunchers::TTransactionLaunchers(QWidget& owner, TRunBook run, const TKalenderContext& kalender,
                                             std::function<TEditOSContext()> bookingRoad,
                                             TOverlijstKoersDialog* koersDialog)
    : owner_(owner), run_(run), kalender_(kalender), bookingRoad_(std::move(bookingRoad)), koersDialog_(koersDialog) {}

// The context keeps the address of `road` and a callback on this object, so both must outlive the
// form that receives it.
TOverlijstContext TTransactionLaunchers::ListContext(TEditOSContext& road, TOverLijstStart start) {
  TOverlijstContext context;
  context.EditContext = &road;
  context.Kalender = &kalender_;
  context.ShowOverLijst = [this](int m, int n) { ShowOverLijst(m, n); };
  context.KoersDialog = koersDialog_;
  context.Start = std::move(start);
  return context;
}

void TTransactionLaunchers::ShowList(int mode, TOverLijstStart start) {
  // A search or selection that finds nothing says so and opens no window.
  if (TellEmptyOverLijst(run_.book, run_.session, static_cast<uint8_t>(mode), start)) return;
  HideFloatingWindows();
  TAppStateScope state(run_.session, mode);
  // A local declared before the form is destroyed after it, so the road that the context points to
  // stays valid for the form's whole life.
  TEditOSContext road = bookingRoad_();
  TKZOverlijstForm form(&owner_, run_.book, run_.session, static_cast<uint8_t>(mode),
                        ListContext(road, std::move(start)));
  form.exec();
}

// Zero means "no entry named". With mode asOverzichtLijst, nr 5 gives ItemGegeven true and BronNr
// 5, while nr 0 gives false and the current source. For a selection or search the number passes
// unchanged, zero included.
void TTransactionLaunchers::ShowOverLijst(int mode, int nr) {
  Book& book = run_.book;
  Session& session = run_.session;
  TOverLijstStart start;
  switch (mode) {
    case asOverzichtLijst:
      start.ItemGegeven = nr != 0;
      start.BronNr = nr != 0 ? nr : CurrentBronIndex(book, session);
      break;
    case asLijstGroep:
      start.ItemGegeven = nr != 0;
      start.GroepNr = nr != 0 ? nr : CurrentGroepIndex(book, session.CurBoekjaar);
      break;
    case asLijstSelectie:
    case asLijstZoeken:
      start.SelectieNr = nr;
      break;
    case asLijstRelatie:
      start.RelatieNr = nr != 0 ? nr : FirstRelatieId(book);
      break;
    default:
      break;
  }
  ShowList(mode, std::move(start));
}

void TTransactionLaunchers::ShowOverLijstPeriod(bool isBron, int index, TDateTime from, TDateTime to) {
  Book& book = run_.book;
  Session& session = run_.session;
  TOverLijstStart start;
  start.ItemGegeven = index != 0;
  if (isBron)
    start.BronNr = index != 0 ? index : CurrentBronIndex(book, session);
  else
    start.GroepNr = index != 0 ? index : CurrentGroepIndex(book, session.CurBoekjaar);
  start.VastePeriode = true;
  start.StartDatum = from;
  start.EindDatum = to;
  ShowList(isBron ? asOverzichtLijst : asLijstGroep, std::move(start));
}

void TTransactionLaunchers::ShowZoekOmschrLijst(bool remark) {
  Book& book = run_.book;
  TZoekOpdracht opdracht;
  TOverLijstStart start;
  {
    TZoekOmschrForm dialog(&owner_, run_.session.Clock(), book.FirstBoekjaar, book.LastBoekjaar, remark);
    if (dialog.exec() != QDialog::Accepted || !PrepareZoekOpdracht(dialog.Zoek(), opdracht)) return;
    // The list gets the expression as typed, but its period comes from the prepared `opdracht`.
    start.ZoekExpressie = dialog.Zoek().Text;
  }
  start.StartDatum = opdracht.Van;
  start.EindDatum = opdracht.Tot;
  ShowList(remark ? asLijstOpmerking : asLijstOmschrijving, std::move(start));
}

void TTransactionLaunchers::SearchTransactions() {
  bool found = false;
  {
    TZoekOverForm dialog(&owner_, run_.book, run_.session, kalender_);
    found = dialog.exec() == QDialog::Accepted;
  }
  if (found) ShowOverLijst(asLijstZoeken, 0);
}

void TTransactionLaunchers::ShowSelectie() {
  int nr = 0;
  {
    TSelSelForm chooser(run_.book, ssSelecties, 0, &owner_);
    if (chooser.exec() != QDialog::Accepted || !chooser.ListBox1 || chooser.ListBox1->currentRow() < 0) return;
    // Rows count from 0 and selections from 1: row 2 is selection 3.
    nr = chooser.ListBox1->currentRow() + 1;
  }
  if (run_.book.Selecties.Valid(nr)) ShowOverLijst(asLijstSelectie, nr);
}

void TTransactionLaunchers::EditSelecties() {
  HideFloatingWindows();
  Session& session = run_.session;
  // The old state is put back by hand once the editor closes. Lists opened from it through the
  // callback run inside exec, while this state is set.
  const uint8_t previous = session.AppState;
  session.AppState = asLijstSelectie;
  {
    TMaakSelForm dialog(&owner_, run_.book, session, kalender_, [this](int nr) { ShowOverLijst(asLijstSelectie, nr); },
                        0);
    dialog.exec();
  }
  session.AppState = previous;
}

void TTransactionLaunchers::ShowRelatie(int place) {
  HideFloatingWindows();
  // The qualifier is needed: a bare ShowRelatie would find this member and not the free function.
  kv::ShowRelatie(run_.book, run_.session, kalender_, place, &owner_);
}

}  // namespace kv
