// The main window's fund editor, opened through the refresh chain (which places new fund buttons
// after it), and a fund button's other windows handed to the investments' launchers.
#include <QTimer>

#include "ui/investments/TEditBelfForm.h"
#include "ui/investments/TInvestmentLaunchers.h"
#include "ui/mainwindow/TKasvoloMainView.h"

namespace kv {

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

void TKasvoloMainView::NewKoerswijziging(int fonds) { areas_.Investments.NewKoerswijziging(fonds); }

void TKasvoloMainView::EditKoerswijzigingen(int fonds) { areas_.Investments.EditKoerswijzigingen(fonds); }

void TKasvoloMainView::ShowCompBelf(int mode, int fonds) { areas_.Investments.ShowCompBelf(mode, fonds); }

}  // namespace kv
