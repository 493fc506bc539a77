/*
 * A click opens a modal TDDBTForm at the button, which reads its tree settings from the button
 * itself through the TBronTreeSettings base. OK writes the choice back to BronSelected; Cancel
 * leaves it alone.
 */
#include "ui/components/controls/TBronTreeDropDown.h"

#include <QCheckBox>
#include <QPainter>
#include <QScreen>

#include "ui/components/controls/TDDBTForm.h"

namespace kv {

namespace {

// The button's picture: three little nodes of a tree.
QIcon TreeGlyph() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QColor(80, 80, 80));
  p.drawLine(4, 4, 4, 12);
  p.drawLine(4, 8, 9, 8);
  p.drawLine(4, 12, 9, 12);
  p.fillRect(2, 2, 5, 4, QColor(40, 90, 170));
  p.fillRect(9, 6, 5, 4, QColor(60, 140, 60));
  p.fillRect(9, 10, 5, 4, QColor(60, 140, 60));
  return QIcon(pm);
}

}  // namespace

TBronTreeDropDown::TBronTreeDropDown(Book& book, QWidget* parent) : QToolButton(parent), book_(book) {
  setAutoRaise(true);
  setCursor(Qt::PointingHandCursor);
  setIcon(TreeGlyph());
  connect(this, &QToolButton::clicked, this, [this]() { DropDown(); });
}

QPoint TBronTreeDropDown::DropDownPosition(const QPoint& belowButton, const QSize& formSize, const QRect& screen) {
  QPoint p = belowButton;
  // QRect::right() is left + width - 1, so adding 1 gives the edge itself: a form that ends
  // exactly there is not moved.
  if (p.x() + formSize.width() > screen.right() + 1) p.setX(screen.width() - formSize.width() - 5);
  if (p.y() + formSize.height() > screen.bottom() + 1) p.setY(screen.height() - formSize.height() - 5);
  return p;
}

void TBronTreeDropDown::DropDown() {
  TDDBTForm form({book_, *this, BronSelected, SpecialItem, SpecialItemEnabled, SpecialItemsChecked}, this);
  const QRect screenRect = screen() ? screen()->geometry() : QRect(0, 0, 1920, 1080);
  form.move(DropDownPosition(mapToGlobal(QPoint(0, height())), form.size(), screenRect));

  if (form.exec() == QDialog::Accepted) {
    const int before = BronSelected;
    // A ticked special item counts only while it is enabled and gives 0, the same as no source
    // ticked.
    BronSelected = SpecialItemEnabled && form.SpecialItemCB->isChecked() ? 0 : form.KVBronTree1->FirstCheckedBron();
    if (BronSelected != before && OnSelectionChanged) OnSelectionChanged(BronSelected);
  }
  if (parentWidget()) parentWidget()->setFocus(Qt::OtherFocusReason);
  // Runs after Cancel too, and after the focus has gone to the parent, so the callback can still
  // move it elsewhere.
  if (OnClick) OnClick();
}

}  // namespace kv
