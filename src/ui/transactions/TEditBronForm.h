// The source editor "Bronnen <year>": one source of the current book year at a time, chosen in
// the source box at the top, with its name, start balance, account, sub-page, type, main group,
// standard counterparty and code, import switches, balance guard, short-cut digit and the look
// of its button. Thin over TEditBronFormModel; opened by ShowEditBron and the entry window.
#pragma once

#include "engine/transactions/TEditBronFormModel.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "ui/components/controls/TModelControls.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kv {

class TBronBox;
class TNBGroupBut;
class TPictureControls;

// What the source editor opens elsewhere through the program: the budget dialog of a source
// and year. The default offers nothing.
class TEditBronCalls {
public:
  virtual ~TEditBronCalls() = default;
  virtual bool OffersBudget() const { return false; }
  virtual void ShowWijzigBudget(int /*bron*/, int /*year*/) {}
};

class TEditBronForm : public TKZStandaardForm, private TEditBronWindows, private TModelControls {
  Q_OBJECT
public:
  static constexpr int kTag = 3;
  static constexpr int kHelpContext = 6100;

  // The worksheet is told when a removal rebuilds it; the tables give the custom colours.
  // `bronIndex`: the source it opens on, 0 the first of the list, -1 a new one.
  TEditBronForm(Book& book, Session& session, TBronVerwijderWerkblad& werkblad, int bronIndex,
                QWidget* owner = nullptr, TEditBronCalls* calls = nullptr);

  const int BronIndex;  // the source it opened on
  TEditBronFormModel& Model() { return model_; }

  TBronBox* BronBox2 = nullptr;
  QPushButton *PrevBut = nullptr, *NextBut = nullptr;
  QLineEdit *EdBronNaam = nullptr, *EdStBedrag = nullptr, *RekNrEd = nullptr, *CodeEd = nullptr,
            *SBMinBedrEd = nullptr;
  QLabel *EuroFlBut = nullptr, *EuroFlBut2 = nullptr, *PicLabel = nullptr;
  QCheckBox *KoppelCB = nullptr, *VICCB = nullptr, *KruisPostCB = nullptr, *ImpDblCB = nullptr,
            *DoNotWarnDoubleCB = nullptr, *SBCB = nullptr, *ShortCutCB = nullptr, *WidthCB = nullptr, *PicCB = nullptr,
            *TransBMPCB = nullptr;
  QPushButton* LockedBut = nullptr;
  QComboBox *SubPagCB = nullptr, *GroupCB = nullptr, *RelCB = nullptr;
  QGroupBox* BrTypeRG = nullptr;
  QButtonGroup* brTypes_ = nullptr;
  QRadioButton *ButRB = nullptr, *GroupRB = nullptr;
  QSpinBox *SBUD = nullptr, *ShortCutNrUD = nullptr, *WidthUD = nullptr;
  QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button5 = nullptr, *Button6 = nullptr, *BudBut = nullptr,
              *ChangePicBut = nullptr, *CopyBut = nullptr;
  TNBGroupBut* VbBut = nullptr;
  TPictureControls* Pictures = nullptr;  // PicCB, ChangePicBut, TransBMPCB and BMPimportBut
  QPushButton *NieuwBut = nullptr, *ReactivateBut = nullptr, *DelBut = nullptr, *OkBut = nullptr, *CancelBut = nullptr;

protected:
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool AskNewItemName(const std::string& prompt, const std::string& caption, const std::string& hint,
                      const std::function<bool(const std::string&)>& take) override;
  void PullControls() override;
  void PushControls() override;
  void OkButClick();
  void ShowPreview();

  Book& book_;
  Session& session_;
  TEditBronFormModel model_;
  TEditBronCalls* calls_ = nullptr;
  bool koppelShift_ = false;  // the carry-over box's click came with Shift held
  std::string pushedKey_;  // the source box's list as last shown
};

// Shows the source editor on a source (0: the first, -1: a new one) and frees it; `calls`: the
// windows the program offers it (none: "Budget wijzigen" stays disabled).
void ShowEditBronForm(Book& book, Session& session, TBronVerwijderWerkblad& werkblad, int bron, QWidget* owner,
                      TEditBronCalls* calls = nullptr);

}  // namespace kv
