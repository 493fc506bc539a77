// The window "Verbindingen bewerken": the connections of one book year as a table, from which
// the user deletes the marked ones or opens "Maak Verbinding" for a new one.
#pragma once

#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "ui/components/controls/TYearSelector.h"

class QToolBar;
class QToolButton;

namespace kv {

class TKVGrid;

class TEditVerbForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TEditVerbForm(QWidget* owner, Book& book, Session& session);

  // The connection a shown table row (1-based) shows, also after sorting; 0 for none.
  int RowIndex(int row) const;
  // The connections the table lists.
  int RowCount() const { return static_cast<int>(rowIndex_.size()) - 1; }
  int Year() const;

  QToolBar* ToolBar1 = nullptr;
  QToolButton* ToolButton1 = nullptr;  // new connection
  QToolButton* ToolButton2 = nullptr;  // delete the marked connections
  TKVGrid* VGrid = nullptr;
  TYearSelector* YS = nullptr;

protected:
  void FormShow() override;

private:
  void FillVerbGrid();
  void YSClick();
  void ToolButton1Click();
  void ToolButton2Click();

  Book& book_;
  Session& session_;
  // The connection of each stored row 1..n; entry 0 (the header row) holds nothing.
  std::vector<int> rowIndex_{0};
};

}  // namespace kv
