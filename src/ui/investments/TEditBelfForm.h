// "Beleggingsfondsen <year>": edits the book's investment funds in the current book year: name,
// code, start shares and price, decimals, costs, bond, import label, and the look of the fund's
// button (sub-page, drop-down, width, picture, colour, fonts, remark); new funds, activating a
// fund of another year, and deleting or switching off a fund. Its rules are KVEditBelf's.
#pragma once

#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/investments/KVEditBelf.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kv {

class TNBGroupBut;
class TPictureControls;

class TEditBelfForm : public TKZStandaardForm {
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
  QPushButton* PrevBut = nullptr;
  QPushButton* NextBut = nullptr;
  QLineEdit* OmschrEd = nullptr;
  QLineEdit* CodeEd = nullptr;
  QLabel* YearLabel1 = nullptr;
  QLineEdit* AAEd = nullptr;
  QLabel* YearLabel2 = nullptr;
  QLineEdit* PPAEd = nullptr;
  QLabel* ProcLabel = nullptr;
  QPushButton* EuroFlBut = nullptr;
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
  QPushButton* NieuwBut = nullptr;
  QPushButton* DelBut = nullptr;
  QPushButton* OKBut = nullptr;
  QPushButton* CancelBut = nullptr;

protected:
  void FormShow() override;

private:
  void FillOmschrList();
  void SelectListName(const std::string& naam);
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

  Book& book_;
  Session& session_;
  int fonds_ = 0;
  bool deleteIt_ = false;
  bool deleteArmed_ = false;
  bool loading_ = false;
  int lastStored_ = 0;
  TBelfEditValues values_;
  std::vector<int> subPageNumbers_;
};

}  // namespace kv
