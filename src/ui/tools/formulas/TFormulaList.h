// "Formulelijst": the values of every formula over a period of book years, one row per name and
// one column per year (and the averages), the calculation of the formula of the clicked cell line
// by line beside it, the formula editor for the cell's year, printing, and the two charts (the
// marked rows per year, and one formula's course over the days). The table, the calculation and
// the charts' contents are the engine's (KVFormulaList); the window follows the book's channel.
#pragma once

#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVSession.h"
#include "engine/tools/formulas/KVFormulaList.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/components/controls/TBookRefill.h"
#include "ui/components/ribbon/TRibbonForm.h"

class QAction;
class QComboBox;
class QLabel;
class QSpinBox;
class QSplitter;

namespace kv {

class TKVGrid;

// What the list works with besides the book and the form host's chart folders: the program's calendar for
// "Huidige datum" and the formula editor's date fields.
struct TFormulaListContext {
  const TKalenderContext* Kalender = nullptr;
};

class TFormulaList : public TRibbonForm {
  Q_OBJECT
public:
  TFormulaList(QWidget* owner, Book& book, Session& session, TFormulaListContext context, int startFormula);
  ~TFormulaList() override;

  TFormulaListState State;
  TKVGrid* FMDG = nullptr;
  TKVGrid* FDGrid = nullptr;
  QLabel *FormNameLabel = nullptr, *FormYearLabel = nullptr, *HDateLabel = nullptr;
  QSplitter* Splitter = nullptr;
  QComboBox *StartJaarCB = nullptr, *EindJaarCB = nullptr;
  QSpinBox* VerloopFreqUD = nullptr;
  QAction *frm_Nieuw = nullptr, *BewerkFormule = nullptr, *frm_verwijderen = nullptr;
  QAction *FormulaList_CurDate = nullptr, *FormulaList_Print = nullptr, *Frm_Details_print = nullptr;
  QAction *frm_gem = nullptr, *FormulaList_Graf = nullptr, *Frm_Grafiek_details = nullptr, *Frm_DIJ = nullptr;

  // The cell click: the calculation of the cell's formula (nothing on the name, mark and averages
  // columns).
  void CellClick();
  // Fills the table again.
  void FillList();
  // The year of the current column.
  int CurrentYear() const;

  // The commands, as their actions run them.
  void NewFormula();
  void EditFormula();
  void DeleteFormula();
  void ChangeDate();
  // "Huidige datum" set to `date` as a pick in the calendar does.
  void SetFormulaDate(TDateTime date);
  bool PrintTable();
  bool PrintCalculation();
  void YearsChart();
  void CourseChart();

protected:
  void FormShow() override;
  void FormKeyUp(QKeyEvent* event) override;
  void done(int result) override;

private:
  void BuildRibbon();
  const TKalenderContext& Kalender() const;
  void FillPeriodBoxes();
  void PeriodChanged();
  void ShowCalculation(int formula);
  void AfterEditor(int year);
  void UpdateActions();
  void RefillAfterChange(const TBookChanges& changes);

  Book& book_;
  Session& session_;
  TFormulaListContext ctx_;
  TKalenderContext ownKalender_;  // when the context brings none
  bool ready_ = false;
  bool stored_ = false;
  bool computing_ = false;  // the table or a course is being computed
  // Last, so it stops listening before the rest of the window goes.
  TBookRefill refill_;
};

}  // namespace kv
