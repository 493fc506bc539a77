// "Groepen <year>": edits the groups of the current book year: name, members (ticked in the
// source tree, in an order of their own), group type, main group or plain button, sub-page,
// colour, fonts, width, remark and the source types taken in by themselves; new groups and
// deleting a group.
#pragma once

#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/tools/KVEditGroep.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kv {

class TKVBronTree;
class TNBGroupBut;
class TPictureControls;

class TEditGroepForm : public TKZStandaardForm {
  Q_OBJECT
public:
  static constexpr int kFormNumber = 15;
  static constexpr int kHelpContext = 6200;

  // `groep`: the entry to edit (0: the first group of the year); mode 1 deletes it as soon as
  // the window is shown.
  TEditGroepForm(Book& book, Session& session, int groep, int mode, QWidget* owner = nullptr);

  int Groep() const { return groep_; }

  QComboBox* OmschrComboBox = nullptr;
  QPushButton* Button9 = nullptr;   // previous
  QPushButton* Button10 = nullptr;  // next
  QLineEdit* OmschrEd = nullptr;
  TKVBronTree* BronTree = nullptr;
  QGroupBox* GroupTypeRG = nullptr;
  QButtonGroup* GroupTypeButtons = nullptr;
  QLabel* Gtypewarning = nullptr;
  QCheckBox* HGCB = nullptr;
  QCheckBox* GBCB = nullptr;
  QCheckBox* GDDCB = nullptr;
  QComboBox* SubPagCB = nullptr;
  QPushButton* Button5 = nullptr;  // colour
  QPushButton* Button6 = nullptr;  // font
  QPushButton* Button7 = nullptr;  // member-line font
  QCheckBox* WidthCB = nullptr;
  QSpinBox* WidthUD = nullptr;
  QPushButton* RemBut = nullptr;
  QPushButton* CopyBut = nullptr;
  QPushButton* BronTypesBut = nullptr;
  QPushButton* ChangeBronOrderBut = nullptr;
  QPushButton* Button8 = nullptr;  // "Nieuwe bron aanmaken"
  TPictureControls* Pictures = nullptr;  // PicCB, ChangePicBut, TransBMPCB and BMPimportBut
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
  void LoadControls(int groep);
  void ReadControls();
  void UpdateShownControls();
  void UpdatePreview();
  void CompositionCheck();
  bool StoreCurrent();
  std::vector<int> TickedBronnen() const;
  void SetTicks(const std::vector<int>& ticks);
  int ConflictCheck();

  void OKButClick();
  void OmschrComboBoxChange();
  void NieuwButClick();
  void DelButClick();
  void HGCBClick();
  void ToonAlsRGClick();
  void GroupTypeRGClick();
  void BronListBoxClick();
  void BronTypesButClick();
  void ChangeBronOrderButClick();
  void Button8Click();
  void RemButClick();
  void CopyButClick();
  void Button5Click();
  void FontClick(bool subFont);

  Book& book_;
  Session& session_;
  int groep_ = 0;
  int mode_ = 0;
  bool loading_ = false;
  bool deleteArmed_ = false;
  TGroepEditValues values_;
  std::vector<int> savedTicks_;
  std::vector<int> subPageNumbers_;  // entry i of SubPagCB shows this sub-page
};

}  // namespace kv
