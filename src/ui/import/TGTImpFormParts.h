// What the import window and its panels share: colours, texts, the small shapes of the bar's
// legend, the window's commands and their ribbon buttons.
#pragma once

#include <QAction>
#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QTabWidget>
#include <QToolButton>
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

// A command of the window `form` (its shortcuts work wherever the focus is in the window).
inline QAction* FormAction(QWidget* form, const char* name, const QString& caption, bool checkable = false) {
  auto* a = new QAction(caption, form);
  a->setObjectName(name);
  a->setCheckable(checkable);
  form->addAction(a);
  return a;
}

// `w` on the ribbon page `page`, before the page's closing stretch when it has one.
inline void AddToPage(QHBoxLayout* page, QWidget* w) {
  const bool stretch = page->count() > 0 && page->itemAt(page->count() - 1)->spacerItem() != nullptr;
  page->insertWidget(stretch ? page->count() - 1 : page->count(), w);
}

// The layout of the window's ribbon page `index`.
inline QHBoxLayout* RibbonPage(QTabWidget* ribbon, int index) {
  return static_cast<QHBoxLayout*>(ribbon->widget(index)->layout());
}

// A ribbon button for `a` on `page`.
inline QToolButton* RibbonButton(QHBoxLayout* page, QAction* a) {
  auto* b = new QToolButton(page->parentWidget());
  b->setDefaultAction(a);
  b->setObjectName(a->objectName() + "Button");
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setMinimumHeight(48);
  AddToPage(page, b);
  return b;
}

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
