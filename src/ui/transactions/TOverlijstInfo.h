// The transaction list window's information around the grid: the budget line above a source
// list, the totals of a source or group with the count and sum of the marked rows beside them,
// and the detail panel with every field of the current transaction. What they say is the
// engine's (KZOverLijstInfo, KZOverLijstBudget); the window places the panels.
#pragma once

#include <QObject>

class QLabel;
class QWidget;

namespace kv {

class Book;
class Session;
class TKVGrid;
class TOverLijst;

class TOverlijstInfo : public QObject {
public:
  TOverlijstInfo(Book& book, Session& session, TOverLijst& list, TKVGrid* grid, TKVGrid* toGrid, QWidget* form);

  // The budget line.
  QWidget* SelPanel = nullptr;
  QLabel* Saldoinfolabel2 = nullptr;
  // The totals and the count and sum lines side by side.
  QWidget* Panel2 = nullptr;
  QWidget* SaldosPanel = nullptr;
  QLabel *InkLabel = nullptr, *UitLabel = nullptr, *TotInkStr = nullptr, *TotUitStr = nullptr;
  QLabel *StartSaldoStr = nullptr, *HSaldoStr = nullptr;
  QWidget* InfoPanel = nullptr;
  QLabel* NrsLabel = nullptr;
  QLabel* SaldoInfoLabel = nullptr;
  QWidget* DetailPanel = nullptr;

  void ShowBudget();
  void ShowTotals();
  void CheckMultiSel();
  void FillDetailData();
  // The list's row of the grid's selection; 0 when none.
  int SelectedListRow() const;

private:
  void CreateTotals();
  void CreateDetails();

  Book& book_;
  Session& session_;
  TOverLijst& list_;
  TKVGrid* grid_;
  TKVGrid* toGrid_;
  QWidget* form_;
};

}  // namespace kv
