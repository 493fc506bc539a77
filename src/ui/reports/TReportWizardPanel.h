// The report window's formula wizard: the panel between the edit bar and the grid, laid out per
// function by the engine's wizard rules (KVReportWizard), its name lists filled again when the
// book or the book year changed, and "Invoegen", which hands the built formula text to the window
// for its edit bar.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "engine/components/grid/KVGridModel.h"
#include "engine/reports/KVReportWizard.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace kv {

class Book;
class Session;
class TBronBox;
class TBronTreeDropDown;
class TEnterdate;
class TYearSelector;
struct TKalenderContext;

class TReportWizardPanel : public QWidget {
public:
  struct TLinks {
    // The grid's selection (columns and rows of the worksheet).
    std::function<TGridRect()> Selection;
    // "Invoegen": the formula text for the edit bar.
    std::function<void(const QString&)> Insert;
  };
  TReportWizardPanel(Book& book, Session& session, const TKalenderContext& kalender, QWidget* parent, TLinks links);

  // The lists of names again when the book or the book year changed since the last time.
  void RefreshWizardLists();
  // The wizard as a new window shows it: its third function, the lists to be filled.
  void Start();
  // The wizard laid out for function `code`.
  void SelectWizardFunction(int code);
  void SpeedButton7Click();
  // A range chosen on the grid: the mode ends and the button shows no range any more.
  void EndRangeSelect();

  int WizardFunction = 0;
  int WizardSubFunction = 0;
  bool RangeSelectMode = false;
  QToolButton* SpeedButton7 = nullptr;  // "Invoegen"
  QComboBox* FunctionsCB = nullptr;
  QLabel* NameLab = nullptr;
  TBronBox* BronBox = nullptr;
  TBronTreeDropDown* BronTree = nullptr;
  QComboBox* GroepCB = nullptr;
  QComboBox* BelfondsCB = nullptr;
  QComboBox* FormuleCB = nullptr;
  QLabel* SubFunctionLab = nullptr;
  QComboBox* SubFunctionsCB = nullptr;
  QLabel* Name2Lab = nullptr;
  TBronBox* BronBox2 = nullptr;
  TBronTreeDropDown* BronTree2 = nullptr;
  QLabel* DateLab = nullptr;
  TEnterdate* DateField = nullptr;
  QComboBox* MonthCB = nullptr;
  TYearSelector* YearSel = nullptr;
  QCheckBox* HuidigCB = nullptr;
  QLabel* EndDateLab = nullptr;
  TEnterdate* EndDateField = nullptr;
  QCheckBox* Huidig2CB = nullptr;
  QLabel* RangeLab = nullptr;
  QPushButton* SelectRangeBut = nullptr;
  QLabel* SyntaxLab = nullptr;
  QLabel* HelpLab = nullptr;

private:
  void SubFunctionsCBChange();
  void SelectRangeButClick();
  void LayoutWizard(const TWizardLayout& layout);

  Book& book_;
  Session& session_;
  TLinks links_;
  TWizardLayout wizard_;
  std::string listsBook_;
  int listsYear_ = 0;
};

}  // namespace kv
