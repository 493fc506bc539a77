// The rows the record editors (recurring transactions, possessions, documents) are built from:
// the list of records with its two step buttons, the bottom row of "&Nieuw", "&Verwijderen",
// "&OK" and "&Annuleren", and a source box tied to its tree drop-down.
#pragma once

#include <QImage>
#include <functional>
#include <initializer_list>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace kv {

class Book;
class TBronBox;
class TBronTreeDropDown;
struct TOpties;

// The grid an editor's labelled fields stand in, with the editors' margins and spacing.
QGridLayout* NewRecordGrid();

// A field's caption in an editor's grid.
QLabel* RecordCaption(QWidget* parent, const char* text);

// The row of the list of records (`listName`) with "<" and ">" after it, made into `list`,
// `prevBut` and `nextBut`. Under a dark style the step buttons show their dark pictures (an amber
// arrow on a dark tile) instead of the characters.
QHBoxLayout* NewRecordStepRow(QWidget* parent, const char* listName, bool dark, QComboBox*& list,
                              QPushButton*& prevBut, QPushButton*& nextBut);

// The step row of the editors that keep their step buttons around the list: `prevName` ("<") before
// the list `listName`, `nextName` (">") after it, the captions whatever the style.
QHBoxLayout* NewRecordStepRowAround(QWidget* parent, const char* listName, const char* prevName, const char* nextName,
                                    QComboBox*& list, QPushButton*& prevBut, QPushButton*& nextBut);

// The dark picture of a step button: an arrow to the left, or to the right for `next`.
QImage DarkStepPicture(bool next, int size = 16);

// Steps the list `delta` entries; false (and nothing changed) when that leaves the list. Runs
// `chosen` after a step, as a choice in the list would.
bool StepRecordList(QComboBox* list, int delta, const std::function<void()>& chosen);

// The step buttons run StepRecordList on `list` with `chosen` (while `context` lives).
void ConnectRecordSteps(QComboBox* list, QPushButton* prevBut, QPushButton* nextBut, QWidget* context,
                        const std::function<void()>& chosen);

// The bottom row: "&Nieuw" and "&Verwijderen" on the left, "&OK" and "&Annuleren" on the right.
// `framed` gives the row its own margins; without them it lines up with the window's other rows and
// "&OK" is the default button.
QHBoxLayout* NewRecordButtonRow(QWidget* parent, QPushButton*& nieuwBut, QPushButton*& delBut, QPushButton*& okBut,
                                QPushButton*& cancelBut, bool framed = true);

// The bottom row of a small dialog an editor opens: "&OK" (`okName`) and "&Annuleren" (`cancelName`)
// on the right, with the margins of the editors' bottom row.
QHBoxLayout* NewOKCancelRow(QWidget* parent, const char* okName, const char* cancelName, QPushButton*& okBut,
                            QPushButton*& cancelBut);

// The tree opens on the box's source; a source chosen in the tree is selected in the box.
// Replaces the box's OnChange.
void PairBronBoxWithTree(TBronBox* box, TBronTreeDropDown* tree);

// The source boxes "VanBronBox" and "NaarBronBox" with their tree drop-downs "VanBronTree" and
// "NaarBronTree", each tree paired with its box.
void NewBronBoxesWithTrees(Book& book, QWidget* parent, TBronBox*& vanBox, TBronTreeDropDown*& vanTree,
                           TBronBox*& naarBox, TBronTreeDropDown*& naarTree);

// The rows "VanBron" and "NaarBron" of `grid` from `row` on (`row` moves past them): the caption `caption`
// makes in column 0, the box from column 1 over `boxColumns` columns, its tree after it. Each control
// passes through `place` first, where one is given.
void AddBronRows(QGridLayout* grid, int& row, const std::function<QWidget*(const char*)>& caption, TBronBox* vanBox,
                 TBronTreeDropDown* vanTree, TBronBox* naarBox, TBronTreeDropDown* naarTree, int boxColumns,
                 const std::function<QWidget*(QWidget*)>& place = {});

// A change of the kinds of fund sources shown, chosen in any of the boxes' menus, is stored as the
// display options all source boxes share.
void StoreBronBoxKinds(TOpties& settings, std::initializer_list<TBronBox*> boxes);

}  // namespace kv
