#include "ui/transactions/TTransactionLaunchers.h"

#include <QListWidget>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/mainwindow/KZAppState.h"
#include "engine/tools/KVZoekOmschr.h"
#include "ui/tools/KZLaunchersQt.h"
#include "ui/tools/TAppStateScope.h"
#include "ui/tools/TSelSelForm.h"
#include "ui/tools/TZoekOmschrForm.h"
#include "ui/transactions/TEditRelForm.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TZoekOverForm.h"

namespace kv {

TTransactionLaunchers::TTransactionLaunchers(QWidget& owner, TKVRun& run, const TKalenderContext& kalender,
                                             std::function<TEditOSContext()> bookingRoad,
                                             TOverlijstKoersDialog* koersDialog)
    : owner_(owner), run_(run), kalender_(kalender), bookingRoad_(std::move(bookingRoad)), koersDialog_(koersDialog) {}

TOverlijstContext TTransactionLaunchers::ListContext(TEditOSContext& road) {
  TOverlijstContext context;
  context.EditContext = &road;
  context.Kalender = &kalender_;
  context.ShowOverLijst = [this](int m, int n) { ShowOverLijst(m, n); };
  context.KoersDialog = koersDialog_;
  context.GrafOptFolder = run_.Folders.GrafOptFolder;
  context.GrafiekenDir = run_.Folders.GrafiekenDir;
  return context;
}

void TTransactionLaunchers::ShowOverLijst(int mode, int nr) {
  Book& book = run_.book;
  Session& session = run_.session;
  HideFloatingWindows();
  TAppStateScope state(session, mode);
  TEditOSContext road = bookingRoad_();
  TKZOverlijstForm form(&owner_, book, session, static_cast<uint8_t>(mode), ListContext(road));
  TOverLijst& list = form.List;
  switch (mode) {
    case asOverzichtLijst:
      list.ItemGegeven = nr != 0;
      list.BronNr = nr != 0 ? nr : CurrentBronIndex(book, session);
      break;
    case asLijstGroep:
      list.ItemGegeven = nr != 0;
      list.GroepNr = nr != 0 ? nr : CurrentGroepIndex(book, session.CurBoekjaar);
      break;
    case asLijstSelectie:
    case asLijstZoeken:
      list.SelectieNr = nr;
      break;
    case asLijstRelatie:
      list.RelatieNr = nr != 0 ? nr : FirstRelatieId(book);
      break;
    case asLijstCode:
      list.CodeTekst.clear();
      break;
    default:
      break;
  }
  form.exec();
}

void TTransactionLaunchers::ShowOverLijstPeriod(bool isBron, int index, TDateTime from, TDateTime to) {
  Book& book = run_.book;
  Session& session = run_.session;
  HideFloatingWindows();
  const int mode = isBron ? asOverzichtLijst : asLijstGroep;
  TAppStateScope state(session, mode);
  TEditOSContext road = bookingRoad_();
  TKZOverlijstForm form(&owner_, book, session, static_cast<uint8_t>(mode), ListContext(road));
  TOverLijst& list = form.List;
  list.ItemGegeven = index != 0;
  if (isBron)
    list.BronNr = index != 0 ? index : CurrentBronIndex(book, session);
  else
    list.GroepNr = index != 0 ? index : CurrentGroepIndex(book, session.CurBoekjaar);
  list.VastePeriode = true;
  list.StartDatum = from;
  list.EindDatum = to;
  form.exec();
}

void TTransactionLaunchers::ShowZoekOmschrLijst(bool remark) {
  Book& book = run_.book;
  Session& session = run_.session;
  TZoekOpdracht opdracht;
  std::string text;
  {
    TZoekOmschrForm dialog(&owner_, session.Clock(), book.FirstBoekjaar, book.LastBoekjaar);
    dialog.SearchRemarks = remark;
    if (dialog.exec() != QDialog::Accepted || !PrepareZoekOpdracht(dialog.Zoek(), opdracht)) return;
    text = dialog.Zoek().Text;
  }
  HideFloatingWindows();
  const int mode = remark ? asLijstOpmerking : asLijstOmschrijving;
  TAppStateScope state(session, mode);
  TEditOSContext road = bookingRoad_();
  TKZOverlijstForm form(&owner_, book, session, static_cast<uint8_t>(mode), ListContext(road));
  form.List.ZoekExpressie = text;
  form.List.StartDatum = opdracht.Van;
  form.List.EindDatum = opdracht.Tot;
  form.exec();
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
    TSelSelForm chooser(run_.book, &owner_);
    chooser.Mode = ssSelecties;
    if (chooser.exec() != QDialog::Accepted || !chooser.ListBox1 || chooser.ListBox1->currentRow() < 0) return;
    nr = chooser.ListBox1->currentRow() + 1;
  }
  if (run_.book.Selecties.Valid(nr)) ShowOverLijst(asLijstSelectie, nr);
}

void TTransactionLaunchers::EditSelecties() {
  HideFloatingWindows();
  Session& session = run_.session;
  const uint8_t previous = session.AppState;
  session.AppState = asLijstSelectie;
  {
    TMaakSelForm dialog(&owner_, run_.book, session, kalender_, [this](int nr) { ShowOverLijst(asLijstSelectie, nr); });
    dialog.exec();
  }
  session.AppState = previous;
}

void TTransactionLaunchers::ShowRelatie(int place) {
  HideFloatingWindows();
  kv::ShowRelatie(run_.book, run_.session, kalender_, place, &owner_);
}

}  // namespace kv
