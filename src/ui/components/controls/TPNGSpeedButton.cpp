/*
 * Composes the picture of the index in use onto the button face in Rebuild() and paints that copy
 * centred. The setters call Rebuild() when their change can touch the picture in use. The list is
 * held by a plain pointer and not watched, so it has to outlive its use here, and images added to
 * it later show only after the next Rebuild().
 */
#include "ui/components/controls/TPNGSpeedButton.h"

#include <QPainter>

#include "ui/components/controls/TPNGImageList_GrayDisable.h"

namespace kv {

TPNGSpeedButton::TPNGSpeedButton(QWidget* parent) : THoverButton(parent) {
  resize(25, 25);
  setFocusPolicy(Qt::NoFocus);
}

TPNGSpeedButton::~TPNGSpeedButton() = default;

void TPNGSpeedButton::SetImagelist_PNG(const TPNGImageList_GrayDisable* list) {
  list_ = list;
  Rebuild();
}

void TPNGSpeedButton::SetImageindex(int index) {
  // Asked before index_ changes: while a different dark picture is in use, the new index only
  // waits for the dark mode to go off.
  const bool inUse = IndexInUse() == index_;
  index_ = index;
  if (inUse) Rebuild();
}

void TPNGSpeedButton::SetImageindexDarkMode(int index) {
  const bool inUse = dark_;
  darkIndex_ = index;
  if (inUse) Rebuild();
}

void TPNGSpeedButton::SetDarkMode(bool on) {
  if (dark_ == on) return;
  dark_ = on;
  if (darkIndex_ != -1) Rebuild();
}

void TPNGSpeedButton::Rebuild() {
  const int index = IndexInUse();
  if (!list_ || index < 0 || index >= list_->Count()) {
    bitmap_ = QImage();
  } else {
    // The picture on the button face, which is also its transparent colour.
    bitmap_ = QImage(list_->Width(), list_->Height(), QImage::Format_ARGB32);
    bitmap_.fill(ThemeQColor(Theme.ButtonFace(), this));
    QPainter p(&bitmap_);
    list_->Draw(p, 0, 0, index, true);
  }
  update();
}

void TPNGSpeedButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor face = ThemeQColor(Theme.ButtonFace(), this);
  p.fillRect(rect(), face);
  if (isDown() || isChecked() || Hot()) {
    p.setPen(isDown() || isChecked() ? face.darker(150) : face.darker(120));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  if (bitmap_.isNull()) return;
  QImage shown = bitmap_;
  // bitmap_ holds the enabled look only, so the disabled one is composed at each paint.
  if (!isEnabled() && list_) {
    shown = QImage(bitmap_.size(), QImage::Format_ARGB32);
    shown.fill(face);
    QPainter bp(&shown);
    list_->Draw(bp, 0, 0, IndexInUse(), false);
  }
  // Centred, then one pixel right and down: a 16-pixel picture in 25 pixels starts at 9 / 2 + 1 =
  // 5.
  p.drawImage((width() - shown.width()) / 2 + 1, (height() - shown.height()) / 2 + 1, shown);
}

void SetDarkModeButtons(QWidget* form, bool on) {
  if (!form) return;
  for (auto* b : form->findChildren<TPNGSpeedButton*>()) b->SetDarkMode(on);
}

}  // namespace kv
