// The consumption window "Gas, Elektra en Waterverbruik" (window number 62): one location at a
// time, its readings over its period in a table (a date a row, a consumption a column), the
// locations dialog, entering, changing and deleting a day's readings and importing readings.
// It follows the book's change channel: whatever changed the meters, the table is built again
// once the change is done. Its options live in its window-data words (engine KVGLWVerbruik).
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <vector>

#include "engine/consumption/KVGLWVerbruik.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVSession.h"
#include "ui/components/controls/TKZStandaardForm.h"

namespace kv {

class TGLWVerbruikForm : public TKZStandaardForm, public TBookListener {
  Q_OBJECT
public:
  TGLWVerbruikForm(QWidget* owner, Book& book, Session& session);
  ~TGLWVerbruikForm() override;

  int WoningNr() const { return opties_.WoningNr; }
  const TGLWVensterOpties& Opties() const { return opties_; }
  const TGLWPeriode& Periode() const { return periode_; }
  // The date of table row `row`; 0 for none.
  TDateTime RowDate(int row) const;

  QComboBox* WNGCB = nullptr;
  QPushButton* LokatieBewerken = nullptr;
  QPushButton* MeterstandNieuw = nullptr;
  QPushButton* MeterstandWijzigen = nullptr;
  QPushButton* MeterstandenVerwijderen = nullptr;
  QPushButton* GLWImporteren = nullptr;
  QPushButton* MoveCopyGLW = nullptr;
  QCheckBox* EnergieTotaal = nullptr;
  QCheckBox* CompleteMonthsOnly = nullptr;
  QTableWidget* VBGrid = nullptr;
  QLabel* PeriodeLabel = nullptr;

  void LokatieBewerkenExecute(int startIndex);
  void MeterstandNieuwExecute();
  void MeterstandWijzigenExecute();
  void MeterstandenVerwijderenExecute();
  void GLWImporterenExecute();
  void MoveCopyGLWButClick();

protected:
  void FormShow() override;
  void RecordsChanged(TRecordKind kind) override;
  void BookReplaced() override { changed_ = true; }
  void ChangesDone() override;

private:
  void FillWNGCB();
  void WoningChosen(int item);
  void SetPeriode();
  void FillGrid();
  bool NeedWoning();

  Book& book_;
  Session& session_;
  TGLWVensterOpties opties_;
  TGLWPeriode periode_;
  std::vector<int> types_;           // GLWTypes shown, one a column
  std::vector<TDateTime> rowDates_;
  bool changed_ = false;
  bool shown_ = false;
};

}  // namespace kv
