// The dialog "Wijzig Importeerlabels": the import labels of one source in a grid of 200 rows,
// with (when the source is not fixed by the caller) the source chooser and the source's own
// account number. Every way out writes the grid back into the book's label list.
#pragma once

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class TBronBox;
class TBronTreeDropDown;
class TImpLabelGrid;

constexpr int kChangeImpLabelsFormTag = 73;

class TChangeImpLabelsForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // Opens on the labels of source `bronNr`; `vasteBron`: the caller fixed the source (no chooser,
  // no account field).
  TChangeImpLabelsForm(Book& book, Session& session, int bronNr, bool vasteBron, QWidget* owner = nullptr);
  ~TChangeImpLabelsForm() override;

  int BronNr = 0;  // the source whose labels the grid holds
  const bool VasteBron;

  void FillImpGrid();
  void StoreImpLabels();

  TImpLabelGrid* ImpGrid = nullptr;
  QWidget* BronPanel = nullptr;
  TBronBox* BronBox = nullptr;
  TBronTreeDropDown* BronTree = nullptr;
  QLineEdit* RekNrEd = nullptr;
  QCheckBox* TipsCB = nullptr;
  QLabel* TipsPanel = nullptr;
  QLabel* TooLongPanel = nullptr;
  QPushButton *OKBut = nullptr, *CancelBut = nullptr;

protected:
  void FormShow() override;

private:
  void BronChanged(int bron);
  void RekNrExit();
  Book& book_;
  Session& session_;
};

}  // namespace kv
