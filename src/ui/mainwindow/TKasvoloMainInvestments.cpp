// The main window's launchers of the investment windows: the fund editor (through the refresh
// chain, which places new fund buttons after it), a new price of a fund through the price
// dialog, the price window of a fund, and the future transactions window (with the balance
// guard after it), and the fund comparison with its status page. What they change
// reaches the worksheet through the book's change channel.
#include <QTimer>

#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZSaldoVoorspelling.h"
#include "engine/core/KZBelfondsSaldos.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "ui/investments/TCompBelfForm.h"
#include "ui/investments/TEditBelfForm.h"
#include "ui/investments/TEditKoersForm.h"
#include "ui/investments/TRVForm.h"
#include "ui/investments/TToekOSForm.h"
#include "ui/investments/TWijzigkoersForm.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/transactions/TKZOverlijstForm.h"

namespace kv {

namespace {

// The price dialog over a price change of the transaction list, in its change mode.
class TMainKoersDialog final : public TOverlijstKoersDialog {
public:
  TMainKoersDialog(const Book& book, const Session& session, const TKalenderContext& kalender)
      : book_(book), session_(session), kalender_(kalender) {}
  bool EditKoerswijziging(TKoerswijziging& values, QWidget* owner) override {
    TWijzigkoersForm form(book_, session_, kalender_, values, true, owner);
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

TOverlijstKoersDialog* TKasvoloMainView::KoersDialog() {
  if (!koersDialog_) koersDialog_ = std::make_unique<TMainKoersDialog>(book_, session_, kalender_);
  return koersDialog_.get();
}

void TKasvoloMainView::TRefreshCallUps::ShowBelfondsEditor(int fonds, int option) {
  TEditBelfForm form(view_.book_, view_.session_, fonds, option != 0, &view_.window_);
  form.exec();
}

void TKasvoloMainView::EditBelfondsen(int fonds, int mode) {
  // Asked from a click on a fund's button too: what the editor changes builds the worksheet
  // again, so it opens once that click is over.
  QTimer::singleShot(0, this, [this, fonds, mode]() {
    TRefreshContext ctx = RefreshContext();
    kv::EditBelfondsen(ctx, fonds, mode);
  });
}

void TKasvoloMainView::NewKoerswijziging(int fonds) {
  QTimer::singleShot(0, this, [this, fonds]() {
    HideFloatingWindows();
    ShowNewKoerswijziging(book_, session_, kalender_, fonds, &window_);
  });
}

void TKasvoloMainView::EditKoerswijzigingen(int fonds) {
  QTimer::singleShot(0, this, [this, fonds]() {
    HideFloatingWindows();
    std::string chartFolder;
    if (auto* main = qobject_cast<TKasvoloMainForm*>(window())) chartFolder = main->run.Folders.GrafOptFolder;
    TEditKoersForm form(&window_, book_, session_, kalender_, fonds, chartFolder);
    form.exec();
  });
}

void TKasvoloMainView::ShowCompBelf(int mode, int fonds) {
  QTimer::singleShot(0, this, [this, mode, fonds]() {
    HideFloatingWindows();
    int shown = fonds;
    if (mode == 1 || mode == 2) {
      // The fund's figures from the first book year on, as the status page reads them.
      if (!book_.Belfondsen.Valid(shown)) {
        TStringList names;
        FillBelfondsList(book_, names, session_.CurBoekjaar);
        shown = names.empty() ? 0 : std::max(FindBelfondsByName(book_, names.front()), 0);
      }
      if (book_.Belfondsen.Valid(shown)) RebuildBelfonds(book_, session_, book_.FirstBoekjaar, shown, false);
    }
    TCompBelfFolders folders;
    if (auto* main = qobject_cast<TKasvoloMainForm*>(window())) {
      folders.GrafOptFolder = main->run.Folders.GrafOptFolder;
      folders.GrafiekenDir = main->run.Folders.GrafiekenDir;
    }
    TCompBelfForm form(&window_, book_, session_, mode, shown, folders);
    form.exec();
  });
}

void TKasvoloMainView::ShowToekOS() {
  TEditOSContext road = EditOSContext();
  double ppiFactor = 1;
  if (auto* main = qobject_cast<TKasvoloMainForm*>(window())) ppiFactor = main->run.RunSettings.PPIFactor;
  {
    TToekOSForm form(&window_, book_, session_, &road, ppiFactor);
    form.exec();
  }
  // What the window changed may bring a guarded account below its minimum in the coming days.
  CheckSaldoBewaker(book_, session_, [this](int item, bool isGroup, TDateTime date) {
    OpenSaldoVoorspeller(item, isGroup, date);
  });
}

void TKasvoloMainView::ShowRenteForm(int startPagina) {
  auto* main = qobject_cast<TKasvoloMainForm*>(window());
  if (!main) return;
  HideFloatingWindows();
  TRVFolders folders{main->run.Folders.GrafOptFolder, main->run.Folders.GrafiekenDir, main->run.Folders.BackupDir};
  {
    TRVForm form(&window_, book_, session_, main->run.Rentes, kalender_, folders);
    form.StartPagina = startPagina;
    form.exec();
  }
}

}  // namespace kv
