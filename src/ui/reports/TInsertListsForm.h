// "Lijst bewerken": composes the arguments of a list cell of the report worksheet (what is
// listed, of which book year, whether it follows every recalculation, and the source type, the
// main-groups choice or the group). The report window writes the list text from its state.
#pragma once

#include <QDialog>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/reports/KVReportLists.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kv {

class TYearSelector;

class TInsertListsForm : public QDialog {
  Q_OBJECT
public:
  TInsertListsForm(QWidget* owner, const Book& book, const Session& session, const TInsertListState& state);

  // The arguments: as preset until OK, then as the user chose them.
  const TInsertListState& State() const { return state_; }

  QLabel* YearLabel = nullptr;  // "Boekjaar"
  TYearSelector* YearSel = nullptr;
  QCheckBox* AYCB = nullptr;  // "Alle boekjaren"
  QCheckBox* ALCB = nullptr;  // "Actieve link"
  QCheckBox* HGCB = nullptr;  // "Alleen hoofdgroepen"
  QLabel* BrTypeLabel = nullptr;
  QComboBox* BrTypeCB = nullptr;
  QGroupBox* ModeRG = nullptr;  // "Lijst invoegen met"
  QRadioButton* ModeButtons[4] = {};
  QComboBox* GroupCB = nullptr;
  QPushButton* OKBut = nullptr;
  QPushButton* CancelBut = nullptr;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void FormShow();
  void ModeRGClick(int item);
  void UpdateListControls(int mode);
  void YearSelClick();
  void GroupCBChange();
  void BitBtn1Click();

  const Book& book_;
  const Session& session_;
  TInsertListState state_;
  QButtonGroup* modeGroup_ = nullptr;
  bool shown_ = false;
};

}  // namespace kv
