/*
 * Shows the three import bar colours as rectangles and replaces one through the colour dialog when
 * it is clicked. The caller's colours are copied into Colours, so a cancelled window leaves the
 * caller's array as it was, and after OK the new values are read from Colours. The custom colours
 * are held by reference and must outlive the window.
 */
#include "ui/import/TChangeImpColForm.h"

#include "ui/components/controls/NamedWidgets.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/HexaColorPicker_Dialog.h"
#include "ui/import/TGTImpFormParts.h"

namespace kv {

TChangeImpColForm::TChangeImpColForm(const std::array<TColor, 3>& colours, TCustomColors& custom, QWidget* owner)
    : TKZStandaardForm(owner), Colours(colours), custom_(custom) {
  setObjectName("ChangeImpColForm");
  setWindowTitle("Kleuren importeerbalk wijzigen");
  Label1 = Named<QLabel>(ClientArea(), "Label1", "Klik op de rechthoeken om de kleuren te wijzigen");
  ClientLayout()->addWidget(Label1);
  auto* g = new QGridLayout();
  ClientLayout()->addLayout(g);
  const char* texts[3] = {": Niet geïmporteerd", ": Geïmporteerd", ": Mogelijk dubbele overschrijving"};
  for (int i = 0; i < 3; ++i) {
    QLabel* shape = detail::Shape(ClientArea(), QString("Shape%1").arg(i + 1).toUtf8().constData());
    shape->setFixedSize(40, 20);
    // The lambda copies i, so each rectangle keeps its own index after the loop: Shape1 calls
    // ShapeClick(0), Shape3 calls ShapeClick(2).
    new detail::TLabelClick(shape, [this, i](Qt::MouseButton) { ShapeClick(i); });
    Shapes[static_cast<std::size_t>(i)] = shape;
    g->addWidget(shape, i, 0);
    g->addWidget(new QLabel(QString::fromUtf8(texts[i]), ClientArea()), i, 1);
  }
  g->setColumnStretch(1, 1);
  ClientLayout()->addStretch();
  AddOkCancelButtons(StdFormBottomPanel, BottomLayout(), OKBut, CancelBut);
  connect(OKBut, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
  ShowColours();
  resize(330, 190);
}

void TChangeImpColForm::ShapeClick(int i) {
  TColor c = Colours[static_cast<std::size_t>(i)];
  // The dialog works on the copy c, so a refusal leaves Colours untouched.
  if (!SelectColor(c, custom_, this)) return;
  Colours[static_cast<std::size_t>(i)] = c;
  ShowColours();
}

void TChangeImpColForm::ShowColours() {
  for (std::size_t i = 0; i < Shapes.size(); ++i) detail::FillShape(Shapes[i], Colours[i]);
}

}  // namespace kv
