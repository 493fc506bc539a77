// What the two halves of the import window share: colours, texts and the small shapes of the
// bar's legend.
#pragma once

#include <QColor>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <functional>
#include <string>

#include "engine/import/KVImportOptions.h"
#include "engine/platform/KVColors.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/platform/QtCanvas.h"

namespace kv::detail {

// Runs `click` when the label is released under the mouse, with the button.
class TLabelClick : public QObject {
public:
  TLabelClick(QLabel* label, std::function<void(Qt::MouseButton)> click) : QObject(label), click_(std::move(click)) {
    label->installEventFilter(this);
    label->setCursor(Qt::PointingHandCursor);
  }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      click_(static_cast<QMouseEvent*>(event)->button());
      return true;
    }
    return false;
  }

private:
  std::function<void(Qt::MouseButton)> click_;
};

inline QColor Colour(TColor c) { return ToQColor(c, TSystemColors{}); }

inline void SetTextColour(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  w->setPalette(p);
}

inline QLabel* Shape(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setFixedSize(16, 12);
  l->setAutoFillBackground(true);
  l->setFrameShape(QFrame::Box);
  return l;
}

inline void FillShape(QLabel* l, TColor c) {
  QPalette p = l->palette();
  p.setColor(QPalette::Window, Colour(c));
  l->setPalette(p);
}

// The formats whose description comes in the single memo.
inline bool DescriptionInMemo(int slot, bool filterLoaded) { return ShowsDescriptionMemo(slot, filterLoaded); }


// The source a box shows; 0 while it shows none (the box's own number then still names the first
// line, which it would take when opened).
inline int BoxBron(const TBronBox* box) { return box->currentIndex() < 0 ? 0 : box->BronNrSelected(); }

// Shows `bron` in the box, or no source at all for 0.
inline void ShowBoxBron(TBronBox* box, int bron) {
  if (bron > 0) {
    box->SelectBron(bron);
    return;
  }
  const QSignalBlocker block(box);
  box->setCurrentIndex(-1);
}

}  // namespace kv::detail
