// "Beleggingsfondsen <year>": edits the book's investment funds in the current book year: name,
// code, start shares and price, decimals, costs, bond, import label, and the look of the fund's
// button (sub-page, drop-down, width, picture, colour, fonts, remark); new funds, activating a
// fund of another year, and deleting or switching off a fund. Its rules are KVEditBelf's.
#pragma once

#include "engine/investments/KVEditBelf.h"
#include "ui/components/controls/TRecordEditorForm.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace kv {

class TEditBelfForm : public TRecordEditorForm {
  Q_OBJECT
public:
  static constexpr int kFormNumber = 23;

  // `fonds`: the fund to show (0: the first of the current book year); `deleteIt` starts the
  // delete action once the window is shown.
  TEditBelfForm(Book& book, Session& session, int fonds, bool deleteIt, QWidget* owner = nullptr);

  int Fonds() const { return fonds_; }
  // The fund stored last (0: none); what the import window reloads its lists after.
  int LastStoredBelfonds() const { return lastStored_; }

  QComboBox* OmschrComboBox = nullptr;
  QLineEdit* OmschrEd = nullptr;
  QLineEdit* CodeEd = nullptr;
  QLabel* YearLabel1 = nullptr;
  QLineEdit* AAEd = nullptr;
  QLabel* YearLabel2 = nullptr;
  QLineEdit* PPAEd = nullptr;
  QLabel* ProcLabel = nullptr;
  QSpinBox* AantDecUD = nullptr;
  QSpinBox* KoersDecUD = nullptr;
  QRadioButton* FCRB = nullptr;
  QRadioButton* PCRB = nullptr;
  QLabel* AKLabel = nullptr;
  QLineEdit* AKEd = nullptr;
  QLabel* VKLabel = nullptr;
  QLineEdit* VKEd = nullptr;
  QCheckBox* TruncCB = nullptr;
  QCheckBox* KUBCB = nullptr;
  QCheckBox* OblCB = nullptr;
  QLineEdit* BelfImpCodeEd = nullptr;
  QComboBox* SubPagCB = nullptr;
  QCheckBox* DropDownCB = nullptr;
  QCheckBox* WidthCB = nullptr;
  QSpinBox* WidthUD = nullptr;
  TPictureControls* Pictures = nullptr;
  QPushButton* Button5 = nullptr;  // colour
  QPushButton* Button6 = nullptr;  // font
  QPushButton* Button7 = nullptr;  // sub-line font
  QPushButton* CopyBut = nullptr;
  QPushButton* RemarkBut = nullptr;
  QPushButton* LockedBut = nullptr;
  TNBGroupBut* VBBut = nullptr;

protected:
  void FormShow() override;

private:
  void FillOmschrList();
  void LoadControls(int fonds);
  void ReadControls();
  void UpdateCaptions();
  void UpdatePreview();
  bool StoreCurrent();

  void OKButClick();
  void OmschrComboBoxChange();
  void NieuwButClick();
  void DelButClick();
  void OblCBClick();
  void EuroFlButClick();
  void CopyButClick();
  void RemarkButClick();
  void Button5Click();
  void FontClick(bool subFont);
  void LockedButClick();

  int fonds_ = 0;
  int lastStored_ = 0;
  TBelfEditValues values_;
  // The decimals the counters showed last: the number fields were written with them.
  int aantDec_ = 2, koersDec_ = 2;
};

}  // namespace kv
