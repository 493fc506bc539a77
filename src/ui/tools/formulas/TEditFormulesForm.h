// "Formules <year>": edits the formulas of one book year: the name, the look of the formula's
// button (colour, font, width, picture, sub-page, decimals, unit) and its lines (a figure of a
// source, group or fund, or a number, each with its date, brackets and operator), new formulas,
// deleting one and inserting another formula's lines. The rules are the engine's
// (KVFormulaEdit); the window keeps the working copy of the lines shown.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/KVDateCore.h"
#include "engine/tools/formulas/KVFormulaEdit.h"
#include "ui/components/controls/TRecordEditorForm.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace kv {

class TEnterdate;
class TYearSelector;
struct TKalenderContext;

class TEditFormulesForm : public TRecordEditorForm {
  Q_OBJECT
public:
  static constexpr int kHelpContext = 7400;

  // `formula`: the formula shown (0: the first of the year); `year` is used only without one.
  // `doDelete` and `doNew` press "&Verwijderen" and "&Nieuw" once the window is active. The
  // line's date field reads dates and opens the calendar through `kalender`.
  TEditFormulesForm(Book& book, Session& session, const TKalenderContext& kalender, int formula, int year,
                    bool doDelete, bool doNew, QWidget* owner = nullptr);

  int FormulaIndex = 0;
  int EditYear = 0;
  bool DoDelete = false;
  bool DoNew = false;
  const TFormulaLines& Lines() const { return lines_; }

  QComboBox* OmschrComboBox = nullptr;
  QLineEdit* OmschrEd = nullptr;
  QCheckBox* ShowAsButtonCB = nullptr;
  QComboBox* SubPagCB = nullptr;
  QPushButton* Button5 = nullptr;  // "&Achtergrondkleur"
  QPushButton* Button6 = nullptr;  // "&Font"
  QCheckBox* WidthCB = nullptr;
  QSpinBox* WidthUD = nullptr;
  TPictureControls* Pictures = nullptr;
  QPushButton* Copybut = nullptr;
  QSpinBox* DecUD = nullptr;
  QCheckBox* AltUnitCB = nullptr;
  QLineEdit* EenhEd = nullptr;
  QWidget* Panel1 = nullptr;  // behind the preview: the worksheet's colour
  TNBGroupBut* VBBut = nullptr;
  QListWidget* FormList = nullptr;
  QLabel* ErrorLabel = nullptr;
  QPushButton* Button7 = nullptr;   // "Regel invoegen"
  QPushButton* Button8 = nullptr;   // "Regel verwijderen"
  QPushButton* Button10 = nullptr;  // "Formule invoegen"
  QWidget* LinePanel = nullptr;
  QRadioButton *BronRB = nullptr, *GroepRB = nullptr, *BelfRB = nullptr, *ConstRB = nullptr;
  TBronBox* BronCB = nullptr;
  TBronTreeDropDown* BronTree = nullptr;
  QComboBox *GroepCB = nullptr, *BelfCB = nullptr, *ConstCB = nullptr;
  QLineEdit* ConstEd = nullptr;
  QLabel* ConstLabel = nullptr;  // "Getal"
  QComboBox* STypeCB = nullptr;
  QCheckBox *HOCB = nullptr, *HSCB = nullptr;
  QComboBox* TTypeCB = nullptr;
  QRadioButton *HDateRB = nullptr, *DateYearRB = nullptr, *DVDRB = nullptr;
  TYearSelector* YearSelector = nullptr;
  TEnterdate* DateEd = nullptr;
  QLabel* DateLabel = nullptr;  // "Kies een datum »»»"
  QCheckBox* HJCB = nullptr;  // "Datum in boekjaar"
  QLineEdit* DeltaDEd = nullptr;  // the day count, typed
  QSpinBox* DeltaDUD = nullptr;   // its up-down

  // The window's own commands, as their buttons run them.
  // Whether the number field of a number line holds a number; otherwise refused with its name.
  bool ConstantTaken();
  bool StoreShown();
  void NieuwButClick();
  void DelButClick();
  void OKButClick();
  void InsertLine();
  void DeleteLine();
  void InsertFormula();
  void CopyLook();
  void ChooseFormula(const std::string& naam);
  void SelectLine(int n);

protected:
  void FormShow() override;
  void FormKeyUp(QKeyEvent* event) override;

private:
  void ShowFormula(int n);
  void RebuildLineList();
  void ShowLine(int n);
  void ShowLineDate(const FormulaTerm& t);
  TDateTime LineDate(const FormulaTerm& t) const;
  void LayoutLinePanel();
  void FigureChanged();
  void LineChanged();
  void UpdateLook();
  void UpdateErrorLabel();
  void ReadLook();
  FormulaTerm* Cur();
  void DeltaClick();
  void DeltaDEdKeyUp();

  TFormulaLines lines_;
  TFormulaLook look_;
  bool fillingLine_ = false;
};

// The window "Kopieer formule": every formula but the shown one, its name and year; the
// formula chosen, or 0.
int ChooseFormulaToCopy(QWidget* owner, const Book& book, int shown);

// Opens the formula editor modally as the program's launcher does.
void ShowFormuleEditorWindow(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender,
                             int formula, bool doDelete, bool doNew, int year);

}  // namespace kv
