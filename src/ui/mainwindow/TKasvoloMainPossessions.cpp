// The main window's launchers of the possessions editor and the document editor: from the
// ribbon's "Bezittingen" and "Digitale documenten" pages, the entry window's possession button
// and the windows that open a linked document. What they change reaches the views through the
// book's change channel.
#include "ui/investments/TEditBezForm.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/tools/TEditDigiDocForm.h"

namespace kv {

void TKasvoloMainView::EditBezitting(int index, const TBezVoorstel& voorstel, QWidget* owner) {
  ShowBezitting(owner ? owner : &window_, book_, session_, kalender_, index, voorstel);
  UpdateMainActions();
}

void TKasvoloMainView::EditDigiDoc(int index, QWidget* owner) {
  ShowDigiDoc(owner ? owner : &window_, book_, session_, kalender_, index);
}

void TKasvoloMainForm::WirePossessionCommands() {
  Wire("BewerkBezittingen", [this]() { MainView->EditBezitting(0); });
  Wire("EditDigiDocs", [this]() { MainView->EditDigiDoc(0); });
}

}  // namespace kv
