// The transaction entry window: the one long-lived dialog through which every booking is
// entered, changed, copied, split or imported. It shows its engine model's controls, hands the
// user's edits to the model's handlers and lets the model decide whether it may close.
#pragma once

#include "ui/components/controls/TKZStandaardForm.h"
#include "ui/components/controls/TModelControls.h"
#include "engine/transactions/TOverschrForm2Model.h"
#include "engine/core/KZBronVerwijderen.h"
#include "engine/core/KZBezittingen.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace kv {

class TBronBox;
class TBronTreeDropDown;
class TEditBronCalls;
class TEnterdate;
class TKVGrid;
struct TKalenderContext;

// What the entry window opens elsewhere in the program, given once when it is made. Unset
// links leave what they open out: tests make the window without them.
struct TOverschrForm2Links {
  // The worksheet a source deleted in the source editor is taken off.
  TBronVerwijderWerkblad* BronWerkblad = nullptr;
  // What the source editor opened from the labels may open elsewhere (its budget).
  TEditBronCalls* BronCalls = nullptr;
  // The possessions editor on a new possession the booking proposes, over `owner`. Unset: the
  // possession button stays disabled.
  std::function<void(const TBezVoorstel& voorstel, QWidget* owner)> NewBezitting;
  // The refuel and charge dialog on a new record of car `autonummer` with the booking's
  // counterparty, date and amount (euro), over `owner`. Unset: the car button stays disabled.
  std::function<void(int autonummer, int relatie, TDateTime datum, double bedrag, QWidget* owner)> NewAutoVerbruik;
};

class TOverschrForm2 : public TKZStandaardForm, private TModelControls {
  Q_OBJECT
public:
  static constexpr int kTag = 18;

  // Made once at program start; the book, the session and the calendar context live as long.
  TOverschrForm2(Book& book, Session& session, const TKalenderContext& kalender, QWidget* owner = nullptr,
                 TOverschrForm2Links links = {});

  // The working fields and modes the booking flows set before showing and read afterwards.
  TOverschrForm2Model& Model() { return model_; }

  // Closing: OK (1) and OK-and-next (6) only when the closing checks pass; Escape and
  // "&Annuleren" close with 2, the stop button with 3.
  void done(int result) override;
  void reject() override;

  // Tool bar.
  QWidget* ToolBar1 = nullptr;
  QToolButton *RelBut = nullptr, *RekBut = nullptr, *CodeBut = nullptr, *SepaBut = nullptr, *BudgBut = nullptr, *ValutaBut = nullptr;
  // Sources.
  QWidget* BronPanel = nullptr;
  QLabel *VanBronLab = nullptr, *NaarBronLab = nullptr, *SaldoBron1Lab = nullptr, *SaldoBron2Lab = nullptr;
  TBronBox *VanBronBox = nullptr, *NaarBronBox = nullptr;
  TBronTreeDropDown *VanBronTree = nullptr, *NaarBronTree = nullptr;
  // Dates, amount, description.
  QWidget* OverPanel = nullptr;
  TEnterdate *EnterDate1 = nullptr, *Enterdate2 = nullptr;
  QCheckBox* RenteCB = nullptr;
  QLineEdit* EditBedrag = nullptr;
  QToolButton *EuroFlBut = nullptr, *Button1 = nullptr;
  QPlainTextEdit* OmschrMemo = nullptr;
  QCheckBox* ToekOSCB = nullptr;
  // Optional panels.
  QWidget* RelPanel = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* RelCB = nullptr;
  QWidget* RekNrPanel = nullptr;
  QComboBox *RekNrCB = nullptr, *TegenRekCB = nullptr;
  QLabel *FaultyIBANRekLab = nullptr, *FaultyIBANTegenRekLab = nullptr;
  QWidget* CodePanel = nullptr;
  QComboBox* CodeCB = nullptr;
  QLineEdit* OpmEd = nullptr;
  QComboBox* DigiDocCB = nullptr;
  QWidget* Sepapanel = nullptr;
  QLineEdit *IncEd = nullptr, *MachtEd = nullptr, *KenMEd = nullptr;
  QWidget* BudgetPanel = nullptr;
  QLabel *VanBudgLabel = nullptr, *NaarBudgLabel = nullptr;
  // The fund order.
  QWidget* BelOverPanel = nullptr;
  QLabel *Label7 = nullptr, *KostLabel = nullptr, *Label9 = nullptr, *KostenUitBedragLabel = nullptr;
  QLineEdit *EditPPA = nullptr, *EditKost = nullptr, *AantAandED = nullptr;
  QToolButton* BelfCurBut = nullptr;
  QCheckBox* AantAandCB = nullptr;
  // The recurring and future transactions between the two sources.
  QWidget* AutoOverPanel = nullptr;
  QLabel *Label6 = nullptr, *MaandWeekLab = nullptr, *Label8 = nullptr, *AODone = nullptr;
  QLabel *NoAutoInyearLabel = nullptr, *AOYearlabel = nullptr, *MaxAutoOsLabel = nullptr;
  TKVGrid* AutoOverGrid = nullptr;
  QSpinBox *MWUD = nullptr, *JaarUD = nullptr;
  QCheckBox* AOCB = nullptr;
  // Bottom bar.
  QPushButton *AbortBut = nullptr, *OKBut = nullptr, *CancelBut = nullptr, *OKNewBut = nullptr;
  // The buttons that open other windows: the remark editor, the document, a new possession
  // and the car usage.
  QToolButton *OpmBut = nullptr, *DigiDocBut = nullptr, *BezBut = nullptr, *AutoVerbBut = nullptr;
  // The car whose fuel the to-source is (the last one); 0 for none.
  int AutoNr() const { return autoNr_; }

protected:
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildToolBar();
  void BuildBronPanel(Book& book);
  void BuildOverPanel(const TKalenderContext& kalender);
  void BuildOptionalPanels();
  void BuildBelOverPanel();
  void BuildAutoOverPanel();
  void PushBelOverPanel();
  void PushAutoOverPanel();
  // Ctrl+1..9 and a double click: the grid's row chosen.
  void ChooseAutoOverRow(int row);
  void BuildButtons();

  // The user's edits into the model, a handler, and the model's state back on screen.
  void PullControls() override;
  void PushControls() override;
  void AfterRun() override { ApplyFocus(); }
  void PickerChanged(bool van);
  void SyncPicker(TBronBox* box, const TBronBoxModel& model, int selected, bool rebuild);
  void ApplyFocus();
  void FitHeight();
  // Keys of the window; true when the key is used up.
  bool WindowKeyPress(QWidget* target, QKeyEvent* key);
  bool WindowKeyRelease(QKeyEvent* key);
  void FocusNext(QWidget* from);
  // The editors opened from the labels and buttons.
  void BuildEditorButtons();
  void BronLabelMouseDown(bool van, bool rightButton);
  void RelLabelMouseDown(bool rightButton);
  void OpmButClick();
  void DigiDocButClick();
  void BezButClick();
  // The car button shows while the to-source is a car's fuel source, the possession button
  // otherwise.
  void UpdateAutoVerbruikButton();
  void AutoVerbButClick();
  void UpdateDigiDocCaption();
  bool EditorMouseDown(QObject* watched, QEvent* event);

  TOverschrForm2Model model_;
  int pushedBronLists_ = -1;  // the rebuild of the pickers' lists the widgets show
  const TKalenderContext& kalender_;  // for the counterparty editor's date field
  const TOverschrForm2Links links_;
  int autoNr_ = 0;
};

}  // namespace kv
