// The tool windows the worksheet opens as the program opens them: the formula editor (from the
// ribbon's "Formules", a formula button's menu and the edit and delete modes), the formula list
// (the details mode and the menu's "Details"), the group editor of the book year and the group
// membership editor over the years.
// What they store reaches the worksheet (built again, new formula buttons handed to the user for
// placing) and the main window's commands through the book's channel: nothing follows here
// after a window.
#pragma once

#include <functional>

#include "engine/core/KVRunBook.h"

class QWidget;

namespace kv {

struct TKalenderContext;

class TToolLaunchers {
public:
  // The windows show over `owner` and work on the run's book; `statusChanged` shows a changed
  // application state in the main window's status bar.
  TToolLaunchers(QWidget& owner, TRunBook run, TKalenderContext& kalender, std::function<void()> statusChanged);

  // The formula editor on a formula (0: the first of `year`, 0: the current book year); deleteIt
  // and isNew press its buttons at once.
  void ShowFormuleEditor(int formule, bool deleteIt, bool isNew, int year);
  // The formula list on a formula (0: none).
  void ShowFormulaList(int formule);
  // The group editor on a group of the current book year (0: the first; option 1: deleting it),
  // the members of main groups freed of their place until the worksheet places them again.
  void EditGroepen(int groep, int option);
  // The group membership editor over the years.
  void ShowGroupEditor();

private:
  QWidget& owner_;
  TRunBook run_;
  TKalenderContext& kalender_;
  std::function<void()> statusChanged_;
};

}  // namespace kv
