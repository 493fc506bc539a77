// The transaction list window's record actions: new, edit, copy, split and delete, the change of
// one field of the marked transactions and the undo of the last action. The work is the
// engine's TOverLijstBewerk; this part completes the marks, asks the values and has the list
// refilled.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "engine/transactions/KZOverLijstEdit.h"

class QAction;
class QComboBox;
class QWidget;

namespace kv {

class Book;
class Session;
class TKVGrid;
class TOverLijst;
class TOverlijstRibbon;
struct TOverlijstContext;

class TOverlijstEdit : public QObject {
public:
  // `toPanel`: the panel of the future transactions' grid `toGrid`; `refill`: the list filled
  // anew after a change.
  TOverlijstEdit(Book& book, Session& session, TOverLijst& list, const TOverlijstContext& context, TKVGrid* grid,
                 TKVGrid* toGrid, QWidget* toPanel, TOverlijstRibbon& ribbon, QWidget* form,
                 std::function<void()> refill);

  TOverLijstBewerk Bewerk;
  QAction* NewOS = nullptr;
  QAction* ChangeOS = nullptr;
  QAction* CopyOS = nullptr;
  QAction* SplitOS2 = nullptr;
  QAction* DeleteOS = nullptr;
  QComboBox* ChangeCB = nullptr;
  QAction* ChangeSingleField = nullptr;
  QAction* SearchAndReplace = nullptr;
  QAction* UndoChanges = nullptr;

  void EnableEditActions();
  void SBNwOverClick();
  void SBWzOverClick();
  void CopyButClick();
  void SplitButClick();
  void SBVwOverClick();
  void ChangeButClick();
  void FReplTBClick();
  void UndoButClick();

private:
  // The marked rows after completing the selection: the list's stored rows in list (or
  // display) order and the future transactions' indices.
  std::vector<int> MarkedListRows(bool displayOrder);
  std::vector<int> MarkedFutureRows();

  Book& book_;
  Session& session_;
  TOverLijst& list_;
  const TOverlijstContext& context_;
  TKVGrid* grid_;
  TKVGrid* toGrid_;
  QWidget* toPanel_;
  QWidget* form_;
  std::function<void()> refill_;  // AfterEdit
};

}  // namespace kv
