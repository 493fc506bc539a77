// "Feestdagen en bijzondere kalenderdagen": the holiday editor. Lists the program's days and
// the user's own days of one year, adds, changes and deletes own days, marks days, and holds
// the holiday settings (filters, colours, display switches and the two files). Every change
// acts at once; the days that changed are written when the window closes, only to files the
// user chose, the program's own standard file or the book's own file (KVFeestdagenEdit.h).
#pragma once

#include <QDialog>
#include <vector>

#include "engine/tools/holidays/KVFeestdagenEdit.h"
#include "ui/components/controls/KVKalenderQt.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QToolBar;
class QToolButton;

namespace kv {

class TKVGrid;

class TEditFeestdagenForm : public QDialog {
  Q_OBJECT
public:
  explicit TEditFeestdagenForm(const TKalenderContext& context, QWidget* parent = nullptr);

  int ShownYear() const { return shownYear_; }
  // The table's number of the day in a shown grid row (1-based), 0 when there is none.
  int EntryOfRow(int row) const;
  // The days the list shows.
  int RowCount() const { return static_cast<int>(rowMap_.size()) - 1; }

  QTabBar* TabControl1;
  QToolBar* ToolBar1;
  QToolButton* ToolButton1;  // add
  QToolButton* ToolButton4;  // change
  QToolButton* ToolButton2;  // delete
  QToolButton* ToolButton3;  // days of the Netherlands
  QToolButton* ToolButton9;  // days of Belgium
  QToolButton* ToolButton8;  // official days off only
  QToolButton* ToolButton6;  // previous year
  QToolButton* ToolButton7;  // next year
  QLabel* YearLabel;
  TKVGrid* FGrid;
  QWidget* SettingsPage;  // the controls of the settings tab
  QComboBox* ColorBox1;
  QComboBox* ColorBox2;
  QComboBox* ColorBox3;
  QCheckBox* FDCalCB;
  QCheckBox* FDEDCB;
  QLineEdit* SFED;
  QLineEdit* MFEd;
  QPushButton* BitBtn10;
  QPushButton* BitBtn3;

public slots:
  void done(int result) override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void FormShow();
  void TabChanged(int tab);
  void ApplyTab();
  void FillList();
  void TakeMarks();
  int CurrentEntry() const;
  void AddDay();
  void ChangeDay();
  void DeleteDay();
  void StepYear(int step);
  void StandardPathLeft();
  void OwnPathLeft();
  void BrowseStandard();
  void BrowseOwn();
  QString ChooseFile(const std::string& start, bool mustExist);
  TFeestdagPlaces Places() const;

  TKalenderContext ctx_;
  int shownYear_ = 2013;
  // The table's number of the day of each stored grid row 1..n; entry 0 (the header) holds none.
  std::vector<int> rowMap_{0};
  int tab_ = 0;
  TFeestdagTexts before_;  // what the files held when the window opened or switched files
};

}  // namespace kv
