// The car window's dialogs: the car editor "Auto/Motor bewerken", the refuel and charge dialog
// "Auto verbruik gegevens" and the recalculation of readings "KM stand opnieuw doorrekenen" (the
// import of refuellings is the consumption window's import dialog in its car mode). Their rules live in the engine (KVAutoGegevens,
// KVAutoVerbruik); these are the controls over them.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <memory>

#include "engine/consumption/KVAutoGegevens.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZAutoVerbruik.h"
#include "ui/components/controls/TRecordEditorForm.h"

namespace kv {

struct TKalenderContext;
class TBronBox;
class TBronTreeDropDown;
class TEnterdate;

// "Auto/Motor bewerken" (window number 80): every change goes into the book at once.
class TAddcarForm : public TRecordEditorForm {
  Q_OBJECT
public:
  TAddcarForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender, int index);
  ~TAddcarForm() override;
  // The index in Autos of the car shown; 0 for none.
  int AutoIndex() const { return editor_.Index(); }

  QComboBox* AutoCB = nullptr;
  QLineEdit *NaamEd = nullptr, *KMSTAanschafEd = nullptr, *PrijsEd = nullptr, *VKEd = nullptr, *KentekenEd = nullptr;
  QLabel* VKLab = nullptr;
  QCheckBox* VerkochtCB = nullptr;
  TEnterdate *EnterDate1 = nullptr, *EnterDate2 = nullptr;
  // Fuel, road tax, insurance, maintenance, repair, depreciation, other, financing: each box
  // with its tree ("BronTree", "BronTreeDropDown1" .. "BronTreeDropDown7").
  std::array<TBronBox*, 8> BronBoxen{};
  std::array<TBronTreeDropDown*, 8> BronTrees{};
  std::array<QRadioButton*, 5> BrandstofRG{};

protected:
  void FormShow() override;

private:
  void Show();    // the editor's fields into the controls
  void Take();    // the controls into the editor's fields
  void FillAutoCB();
  void Chosen(int item);
  void SetVerkochtVisible();

  TAutoEditor editor_;
};

// "Auto verbruik gegevens" (window number 66): one refuelling or charge, new or changed.
class TAddWAVForm : public TKZStandaardForm {
  Q_OBJECT
public:
  static constexpr int kOKVolgende = 6;  // the result of "OK en &volgende"
  TAddWAVForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender,
              const TAddWAVStart& start, bool wijzig, const WAutoVerbruik& record);
  ~TAddWAVForm() override;
  const TAddWAVModel& Model() const { return model_; }

  QComboBox *AutoCB = nullptr, *RelCB = nullptr;
  TEnterdate* EnterDate1 = nullptr;
  QRadioButton *KMONRB = nullptr, *KMGRB = nullptr, *KMRB = nullptr, *MRB = nullptr;
  QLineEdit *kmvaned = nullptr, *kmtoted = nullptr, *KmEd = nullptr, *LtrEd = nullptr, *PPLEd = nullptr,
            *TPEd = nullptr, *OpmEd = nullptr;
  QLabel *LitersLabel = nullptr, *PerLiterLabel = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr;
  QPushButton *Button1 = nullptr, *OKNextBut = nullptr, *Button2 = nullptr;

protected:
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Show();
  void Take();
  void ModeChanged();
  void Close(int result);

  Book& book_;
  Session& session_;
  TAddWAVModel model_;
  TAddWAVStart start_;
  bool wijzig_;
  WAutoVerbruik record_;
  bool showing_ = false;
};

// "KM stand opnieuw doorrekenen": forward from a start reading or back from the current one.
class TRecalcKMStandForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TRecalcKMStandForm(QWidget* owner, TRecalcKMStandFields& fields, const TFormatSettings& fs);
  QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
  QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;
  QPushButton *OKBut = nullptr, *CancelBut = nullptr;

private:
  TRecalcKMStandFields& fields_;
};

// The dialogs as the core's record operations show them.
TAddWAVWindow AddWAVDialog(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender);
TRecalcKMStandWindow RecalcKMStandDialog(QWidget* owner, const Session& session);
// A new refuelling or charge of a car through the dialog, as the import window and the entry
// window ask for one: the counterparty, date and total (euro) proposed; the dialog's result.
int NewAutoVerbruik(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender, int autonummer,
                    int relatie, TDateTime datum, double bedrag);

}  // namespace kv
