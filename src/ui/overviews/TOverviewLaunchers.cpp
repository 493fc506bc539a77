/*
 * Opens the overview windows on the run's book and session. Where a window offers drill-down, a
 * TOverviewListCalls on the stack passes its requests on to the transaction launchers, and the
 * window reaches it through a pointer in its context. That pointer stays valid because exec blocks
 * until the window closes. The balances window may need a selection first: ShowMaandsaldosForm
 * takes it from its arguments or from a chooser, and ShowGroepBronSaldos chooses a group and then
 * hands over to it.
 */
#include "ui/overviews/TOverviewLaunchers.h"

#include <algorithm>

#include "engine/core/KZAppState.h"
#include "engine/overviews/KVMaandsaldos.h"
#include "engine/platform/ODialog.h"
#include "engine/transactions/KZEditOS.h"
#include "ui/overviews/TBHOverzichtenForm.h"
#include "ui/overviews/TBezForm.h"
#include "ui/overviews/TCodeTotalsForm.h"
#include "ui/overviews/TDigiDocForm.h"
#include "ui/overviews/TImportRelatiesForm.h"
#include "ui/overviews/TMaandsaldosform.h"
#include "ui/overviews/TOverzichtsform.h"
#include "ui/overviews/TRelForm.h"
#include "ui/overviews/TRelTotalsForm.h"
#include "ui/tools/choosers/KZChoosersQt.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/tools/TAppStateScope.h"
#include "ui/transactions/TTransactionLaunchers.h"

namespace kv {

namespace {

// What the overviews open: the transaction list of a row's source or group over its period, or
// of the scratch selection.
class TOverviewListCalls final : public TBHOverzichtenCalls {
public:
  explicit TOverviewListCalls(TTransactionLaunchers& lists) : lists_(lists) {}
  bool OffersOverLijst() const override { return true; }
  void ShowOverLijstPeriod(bool isBron, int index, TDateTime from, TDateTime to) override {
    lists_.ShowOverLijstPeriod(isBron, index, from, to);
  }
  bool OffersSelectieLijst() const override { return true; }
  void ShowSelectieLijst(int mode) override { lists_.ShowOverLijst(mode, 0); }

private:
  TTransactionLaunchers& lists_;
};

}  // namespace

TOverviewLaunchers::TOverviewLaunchers(QWidget& owner, TRunBook run, const TKVRunSettings& runSettings,
                                       const TKalenderContext& kalender, TTransactionLaunchers& lists, TBezDocCalls& bezDoc,
                                       const std::vector<int32_t>& buttonIndexByBron)
    : owner_(owner), run_(run), runSettings_(runSettings), kalender_(kalender), lists_(lists), bezDoc_(bezDoc),
      buttonIndexByBron_(buttonIndexByBron) {}

void TOverviewLaunchers::ShowBHOverzichten(int openTab) {
  HideFloatingWindows();
  // Declared before the form, so it is destroyed after it; the context given to the form holds its
  // address.
  TOverviewListCalls calls(lists_);
  TBHOverzichtenContext context;
  context.PPIFactor = runSettings_.PPIFactor;
  context.Calls = &calls;
  TBHOverzichtenForm form(&owner_, run_.book, run_.session, context, openTab);
  form.exec();
}

void TOverviewLaunchers::ShowJaarOverzicht(bool isBron, bool openVerdeling, bool boekjaar, int item) {
  HideFloatingWindows();
  TOverviewListCalls calls(lists_);
  TJaarOverzichtContext context;
  // The year overview falls back on this source when it has no source number above 0.
  context.DefaultBron = DefaultBronIndex(run_.book, run_.session, &buttonIndexByBron_);
  context.Calls = &calls;
  TOverzichtsform form(&owner_, run_.book, run_.session, context, isBron, openVerdeling, boekjaar, item);
  form.exec();
}

void TOverviewLaunchers::ShowMaandsaldosForm(int page, bool sources, int bron, int groep) {
  Book& book = run_.book;
  HideFloatingWindows();
  TOverviewListCalls calls(lists_);
  TMaandsaldosContext context;
  context.Calls = &calls;
  context.Page = page;
  // A reference into the context: what is filled in below travels with it when the context is
  // moved into the form.
  TMaandsaldosState& s = context.Start;
  s.ShowBronnen = sources;
  s.ItemCount = 0;
  // The msgSaldos page takes no selection, so it opens with ItemCount 0 and skips the test that
  // ends the other pages.
  if (page != msgSaldos) {
    const std::string word = page == msgMaand ? "de maandsaldo's wilt zien." : "de jaarsaldo's wilt zien.";
    // The order of the branches sets the priority: a valid source, then a valid group, then a
    // chooser. An index that is not valid falls through to the next branch, and `bron` is ignored
    // when groups are shown.
    if (sources && bron > 0 && book.Bronnen.Valid(bron)) {
      // Selections count from 1 and slot 0 is a filler, so {0, 12} with ItemCount 1 means source
      // 12 alone.
      s.SelBronnen = {0, bron};
      s.ItemCount = 1;
    } else if (groep > 0 && book.Groepen.Valid(groep)) {
      if (sources) {
        s.GroupMembers = true;
        s.GroepIndex = groep;
        // The members are collected over the period when the window shows; a group without
        // members opens nothing.
        s.ItemCount = book.Groepen[groep].AantalLeden > 0 ? 1 : 0;
      } else {
        s.SelGroepen = {0, groep};
        s.ItemCount = 1;
      }
    } else if (sources) {
      TSelectedArray& sel = s.SelBronnen;
      // The array is cut to the chosen items plus slot 0: three chosen sources leave four
      // elements. A cancelled chooser sets the count to 0, which ends the call below.
      if (ChooseBronnen(book, run_.session, sel, false, false, s.ItemCount, "Kies de bronnen waarvan U", word, &owner_))
        sel.resize(static_cast<std::size_t>(std::max(0, s.ItemCount)) + 1);
      else
        s.ItemCount = 0;
    } else {
      TSelectedArray& sel = s.SelGroepen;
      if (ChooseGroepen(book, run_.session, sel, false, "Kies de Groepen waarvan U", word, s.ItemCount, &owner_))
        sel.resize(static_cast<std::size_t>(std::max(0, s.ItemCount)) + 1);
      else
        s.ItemCount = 0;
    }
    // Reached after a cancelled or empty choice, and also for a group without members.
    if (s.ItemCount <= 0) return;
  }
  TMaandsaldosform form(&owner_, book, run_.session, std::move(context));
  form.exec();
}

void TOverviewLaunchers::ShowGroepBronSaldos(bool month) {
  TSelectedArray selection;
  int count = 0;
  // Cancelling ends quietly, while confirming without a valid group gives the warning below.
  if (!ChooseGroepen(run_.book, run_.session, selection, true, "Selecteer een groep", "", count, &owner_)) return;
  // The chosen group stands in slot 1, so the array needs at least two elements before it is read.
  if (count < 1 || selection.size() < 2 || !run_.book.Groepen.Valid(selection[1])) {
    ShowWarning("Geen groep geselecteerd!");
    return;
  }
  // Source 0 with a valid group leads to the branch that shows the group's members, so no second
  // chooser appears.
  ShowMaandsaldosForm(month ? msgMaand : msgJaar, true, 0, selection[1]);
}

void TOverviewLaunchers::ShowRelTotals() {
  TOverviewListCalls calls(lists_);
  // The scope object is made before the form and destroyed after it, so the application state
  // covers the form's whole life, including its construction and destruction.
  TAppStateScope state(run_.session, asRelatieTotalen);
  TRelTotalsForm form(&owner_, run_.book, run_.session, {&calls});
  form.exec();
}

void TOverviewLaunchers::ShowCodeTotals() {
  TOverviewListCalls calls(lists_);
  TAppStateScope state(run_.session, asCodeTotalen);
  TCodeTotalsForm form(&owner_, run_.book, run_.session, {&calls});
  form.exec();
}

void TOverviewLaunchers::ShowRelOverzicht() { ShowRelForm(&owner_, run_.book, run_.session, kalender_); }

void TOverviewLaunchers::ShowImportRelaties() {
  TImportRelatiesForm dialog(&owner_, run_.book, run_.session, kalender_);
  dialog.exec();
}

void TOverviewLaunchers::ShowBezOverzicht() { ShowBezForm(&owner_, run_.book, run_.session, kalender_, &bezDoc_); }

void TOverviewLaunchers::ShowDigiDocOverzicht() {
  ShowDigiDocForm(&owner_, run_.book, run_.session, kalender_, &bezDoc_);
}

}  // namespace kv
