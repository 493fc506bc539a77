// A small button that drops down a source tree in single-choice mode to pick one source, or
// the special item when the caller offers one. OnSelectionChanged follows a changed choice.
#pragma once

#include <QRect>
#include <QToolButton>
#include <functional>

#include "engine/core/KVBook.h"
#include "engine/components/controls/TKVBronTreeModel.h"

namespace kv {

// The tree's settings (display year, all years, open and allow flags) are the button's own.
class TBronTreeDropDown : public QToolButton, public TBronTreeSettings {
  Q_OBJECT
public:
  TBronTreeDropDown(Book& book, QWidget* parent = nullptr);

  int BronSelected = 0;  // 0: none, or the special item
  QString SpecialItem;
  bool SpecialItemEnabled = false;
  bool SpecialItemsChecked = false;

  // After OK, when BronSelected changed.
  std::function<void(int bron)> OnSelectionChanged;
  // The button's own click, after the drop-down has closed.
  std::function<void()> OnClick;

  // Where the drop-down goes: just below the button, kept 5 pixels inside the screen.
  static QPoint DropDownPosition(const QPoint& belowButton, const QSize& formSize, const QRect& screen);

private:
  void DropDown();
  Book& book_;
};

}  // namespace kv
