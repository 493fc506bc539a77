// The transaction list window's search panel: a click on its labels changes what the list
// shows: the search text of a description or remark search, the search of a search result
// (in the search window) or the selection of a selection list (in the selections editor).
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "engine/transactions/KZOverLijstNav.h"
#include "engine/transactions/KZZoekSelecties.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TOverlijstPeriod.h"
#include "ui/transactions/TZoekOverForm.h"

namespace kv {

namespace {

// A left click on either label of the search panel.
class TZoekLabelClick : public QObject {
public:
  explicit TZoekLabelClick(TKZOverlijstForm* form) : QObject(form), form_(form) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
      return false;
    form_->ZoekButClick();
    return true;
  }

private:
  TKZOverlijstForm* form_;
};

}  // namespace

void TKZOverlijstForm::CreateZoekClick() {
  auto* click = new TZoekLabelClick(this);
  for (QLabel* l : {SelZoeklabel, ZoekSelName}) {
    l->installEventFilter(click);
    l->setCursor(Qt::PointingHandCursor);
  }
  ZoekSelName->setToolTip("Klik om te wijzigen");
}

void TKZOverlijstForm::ZoekButClick() {
  // Without the program's calendar the date fields get one over this book.
  TKalenderContext own;
  own.Opties = &book_.Opties;
  own.Clock = &session_.Clock();
  own.Fs = session_.Regional.UserFormatSettings;
  const TKalenderContext& kalender = Context.Kalender ? *Context.Kalender : own;
  switch (List.Mode) {
    case 14:
    case 31:
      if (!WijzigZoekOpdracht(List)) return;
      ReFillGrid();
      break;
    case 18: {
      HideFloatingWindows();
      bool ok = false;
      {
        TZoekOverForm dialog(this, book_, session_, kalender);
        ok = dialog.exec() == QDialog::Accepted;
      }
      if (!ok) return;
      List.InitSelectieLijst();
      ReFillGrid();
      break;
    }
    case 8: {
      HideFloatingWindows();
      {
        TMaakSelForm dialog(
            this, book_, session_, kalender,
            [this](int nr) {
              if (Context.ShowOverLijst) Context.ShowOverLijst(8, nr);
            },
            List.SelectieNr);
        dialog.exec();
        // A deleted selection is not replaced by the one that moved into its place.
        List.SelectieNr = dialog.Editor.Gevolgd;
      }
      List.InitSelectieLijst();
      Period->SetPeriodKind(psVast);
      break;
    }
    default: return;
  }
  SelZoeklabel->setText(QStr(List.SelZoekLabel));
  ZoekSelName->setText(QStr(List.ZoekSelName));
}

}  // namespace kv
