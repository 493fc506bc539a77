// "Groepen <year>": edits the groups of the current book year: name, members (ticked in the
// source tree, in an order of their own), group type, main group or plain button, sub-page,
// colour, fonts, width, remark and the source types taken in by themselves; new groups and
// deleting a group.
#pragma once

#include <vector>

#include "engine/tools/groups/KVEditGroep.h"
#include "ui/components/controls/TRecordEditorForm.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;

namespace kv {

class TKVBronTree;

class TEditGroepForm : public TRecordEditorForm {
  Q_OBJECT
public:
  static constexpr int kFormNumber = 15;
  static constexpr int kHelpContext = 6200;

  // `groep`: the entry to edit (0: the first group of the year); mode 1 deletes it as soon as
  // the window is shown.
  TEditGroepForm(Book& book, Session& session, int groep, int mode, QWidget* owner = nullptr);

  int Groep() const { return groep_; }

  QComboBox* OmschrComboBox = nullptr;  // with "Button9" and "Button10" (PrevBut, NextBut) around it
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

protected:
  void FormShow() override;

private:
  void FillOmschrList();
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

  int groep_ = 0;
  TGroepEditValues values_;
  std::vector<int> savedTicks_;
};

}  // namespace kv
