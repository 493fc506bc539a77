// The window "Verbindingen bewerken": the connections of one book year as a table, from which
// the user deletes the marked ones or opens "Maak Verbinding" for a new one.
#pragma once

#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "ui/components/controls/TYearSelector.h"

class QTableWidget;
class QToolBar;
class QToolButton;

namespace kv {

class TEditVerbForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TEditVerbForm(QWidget* owner, Book& book, Session& session);

  // The connection each table row shows (the row's own, also after sorting).
  int RowIndex(int row) const;
  int Year() const;

  QToolBar* ToolBar1 = nullptr;
  QToolButton* ToolButton1 = nullptr;  // new connection
  QToolButton* ToolButton2 = nullptr;  // delete the marked connections
  QTableWidget* VGrid = nullptr;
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
};

}  // namespace kv
