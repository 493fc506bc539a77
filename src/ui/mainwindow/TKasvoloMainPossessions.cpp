// The main window's launchers of the possessions editor and the document editor: from the
// ribbon's "Bezittingen" and "Digitale documenten" pages, the entry window's possession button
// and the windows that open a linked document; and of the list of possessions and the documents
// overview, which open the editors of higher floors through TBezDocCalls. What they change
// reaches the views through the book's change channel.
#include "engine/transactions/KZEditOS.h"
#include "ui/investments/TEditBezForm.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/overviews/TBezForm.h"
#include "ui/overviews/TDigiDocForm.h"
#include "ui/tools/TEditDigiDocForm.h"

namespace kv {

namespace {

// What the list of possessions and the documents overview open: the possession editor, the
// recurring transactions editor and the entry window on a listed transaction.
class TMainBezDocCalls final : public TBezDocCalls {
public:
  TMainBezDocCalls(TKasvoloMainView& view, Book& book) : view_(view), book_(book) {}
  bool OffersBezitting() const override { return true; }
  void EditBezitting(int index, QWidget* owner) override { view_.EditBezitting(index, {}, owner); }
  bool OffersAutoOS() const override { return true; }
  void EditAutoOS(int index, QWidget* owner) override { view_.ShowAutoOverschrijvingen(index, owner); }
  bool OffersOS() const override { return true; }
  void EditOS(int osNummer) override {
    for (WOSPointer w = book_.FirstWOS(); w; w = w->Next())
      if (w->OSNummer == osNummer) {
        TEditOSContext ctx = view_.EditOSContext();
        kv::EditOS(ctx, false, *w, w, 0, false, 0);
        return;
      }
  }

private:
  TKasvoloMainView& view_;
  Book& book_;
};

}  // namespace

void TKasvoloMainView::EditBezitting(int index, const TBezVoorstel& voorstel, QWidget* owner) {
  ShowBezitting(owner ? owner : &window_, book_, session_, kalender_, index, voorstel);
}

void TKasvoloMainView::EditDigiDoc(int index, QWidget* owner) {
  ShowDigiDoc(owner ? owner : &window_, book_, session_, kalender_, index);
}

void TKasvoloMainForm::ShowBezOverzicht() {
  TMainBezDocCalls calls(*MainView, run.book);
  ShowBezForm(this, run.book, run.session, kalender_, &calls);
}

void TKasvoloMainForm::ShowDigiDocOverzicht() {
  TMainBezDocCalls calls(*MainView, run.book);
  ShowDigiDocForm(this, run.book, run.session, kalender_, &calls);
}

void TKasvoloMainForm::WirePossessionCommands() {
  Wire("BewerkBezittingen", [this]() { MainView->EditBezitting(0); });
  Wire("EditDigiDocs", [this]() { MainView->EditDigiDoc(0); });
  Wire("BezOverzicht", [this]() { ShowBezOverzicht(); });
  Wire("DigiDocOverzicht", [this]() { ShowDigiDocOverzicht(); });
}

}  // namespace kv
