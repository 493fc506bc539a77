/*
 * Opens modal windows over one running book; a form built here lives on the stack, runs in exec()
 * and is destroyed when it closes. The two price calls and the fund comparison are queued on a
 * zero timer, so they return to their caller before a window appears, while the remaining members
 * work inside the call itself. They share the references given to the constructor, which are read
 * when a window opens. The transaction list gets its price dialog apart from these, through a
 * small adapter that needs no launcher.
 */
#include "ui/investments/TInvestmentLaunchers.h"

#include <QTimer>
#include <algorithm>

#include "engine/core/KZBelfondsSaldos.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/core/KZSaldoVoorspelling.h"
#include "ui/investments/TCompBelfForm.h"
#include "ui/investments/TEditBelfForm.h"
#include "ui/investments/TEditBezForm.h"
#include "ui/investments/TEditKoersForm.h"
#include "ui/investments/TRVForm.h"
#include "ui/investments/TToekOSForm.h"
#include "ui/investments/TWijzigkoersForm.h"
#include "ui/planning/TPlanningLaunchers.h"
#include "ui/tools/launchers/ButtonEditorStart.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/transactions/TKZOverlijstForm.h"

namespace kv {

namespace {

// The price dialog over a price change of the transaction list, in its change mode.
class TListKoersDialog final : public TOverlijstKoersDialog {
public:
  // Keeps references only, so the book, session and calendar must outlive the dialog object that
  // NewListKoersDialog hands to its caller.
  TListKoersDialog(const Book& book, const Session& session, const TKalenderContext& kalender)
      : book_(book), session_(session), kalender_(kalender) {}
  bool EditKoerswijziging(TKoerswijziging& values, QWidget* owner) override {
    TWijzigkoersForm form(book_, session_, kalender_, values, true, owner);
    // Returning here skips the assignment below, so the answer of a cancelled form is not copied
    // into values.
    if (form.exec() != QDialog::Accepted) return false;
    values = form.Answer();
    return true;
  }

private:
  const Book& book_;
  const Session& session_;
  const TKalenderContext& kalender_;
};

}  // namespace

// Apart from run and bookingRoad, the arguments are kept as references and must outlive this
// object; a setting changed later therefore counts at the next opening.
TInvestmentLaunchers::TInvestmentLaunchers(QWidget& owner, TRunBook run, TRenteHistories& rentes,
                                           const TKVRunSettings& runSettings, const TKVFolders& folders,
                                           const TKalenderContext& kalender,
                                           std::function<TEditOSContext()> bookingRoad, TPlanningLaunchers& planning)
    : owner_(owner), run_(run), rentes_(rentes), runSettings_(runSettings), folders_(folders), kalender_(kalender), bookingRoad_(std::move(bookingRoad)), planning_(planning) {}

TInvestmentLaunchers::~TInvestmentLaunchers() = default;

std::unique_ptr<TOverlijstKoersDialog> NewListKoersDialog(const Book& book, const Session& session,
                                                          const TKalenderContext& kalender) {
  return std::make_unique<TListKoersDialog>(book, session, kalender);
}

void TInvestmentLaunchers::NewKoerswijziging(int fonds) {
  // Fires from the event loop, once the calling handler has returned, which is why fonds is
  // captured by value. With owner_ as context the call lapses if that widget is destroyed first;
  // the launcher itself must still exist when the timer fires.
  QTimer::singleShot(0, &owner_, [this, fonds]() {
    HideFloatingWindows();
    ShowNewKoerswijziging(run_.book, run_.session, kalender_, fonds, &owner_);
  });
}

void TInvestmentLaunchers::EditKoerswijzigingen(int fonds) {
  QTimer::singleShot(0, &owner_, [this, fonds]() {
    HideFloatingWindows();
    TEditKoersForm form(&owner_, run_.book, run_.session, kalender_, fonds);
    form.exec();
  });
}

void TInvestmentLaunchers::ShowCompBelf(int mode, int fonds) {
  QTimer::singleShot(0, &owner_, [this, mode, fonds]() {
    Book& book = run_.book;
    HideFloatingWindows();
    int shown = fonds;
    // These two modes show one fund, so an invalid number is replaced by the first name listed for
    // the current book year. Other modes pass fonds on unchanged.
    if (mode == 1 || mode == 2) {
      // The fund's figures from the first book year on, as the status page reads them.
      if (!book.Belfondsen.Valid(shown)) {
        TStringList names;
        FillBelfondsList(book, names, run_.session.CurBoekjaar);
        // A negative search result becomes 0, the same as for an empty list; the Valid test below
        // then decides whether a rebuild follows.
        shown = names.empty() ? 0 : std::max(FindBelfondsByName(book, names.front()), 0);
      }
      // Has to precede the form's construction, so that the form starts from figures already
      // rebuilt.
      if (book.Belfondsen.Valid(shown)) RebuildBelfonds(book, run_.session, book.FirstBoekjaar, shown, false);
    }
    TCompBelfForm form(&owner_, book, run_.session, mode, shown);
    form.exec();
  });
}

void TInvestmentLaunchers::ShowToekOS() {
  {
    // Declared before the form that receives its address, so it is destroyed after it. The inner
    // braces end both before the balance check, which may open another window.
    TEditOSContext road = bookingRoad_();
    TToekOSForm form(&owner_, run_.book, run_.session, &road, runSettings_.PPIFactor);
    form.exec();
  }
  // What the window changed may bring a guarded account below its minimum in the coming days.
  CheckSaldoBewaker(run_.book, run_.session, [this](int item, bool isGroup, TDateTime date) {
    planning_.OpenSaldoVoorspeller(item, isGroup, date);
  });
}

void TInvestmentLaunchers::ShowRenteForm(int startPagina) {
  HideFloatingWindows();
  const TRVFolders folders{folders_.BackupDir};
  TRVForm form(&owner_, run_.book, run_.session, rentes_, kalender_, folders, startPagina);
  form.exec();
}

void TInvestmentLaunchers::EditBelfondsen(int fonds, bool deleteIt) {
  StartButtonEditor(run_.session);
  TEditBelfForm form(run_.book, run_.session, fonds, deleteIt, &owner_);
  form.exec();
}

void TInvestmentLaunchers::EditBezitting(int index, const TBezVoorstel& voorstel, QWidget* owner) {
  ShowBezitting(owner ? owner : &owner_, run_.book, run_.session, kalender_, index, voorstel);
}

}  // namespace kv
