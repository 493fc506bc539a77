// The counterparty editor "Relaties": one counterparty at a time, chosen from the list at the
// top, with its names, address, phone numbers, account, import labels, category and birth
// date. Thin over TEditRelFormModel; opened by ShowRelatie and the entry window's "Relatie".
#pragma once

#include "engine/transactions/TEditRelFormModel.h"
#include "ui/components/controls/TModelControls.h"
#include "ui/components/controls/TRecordEditorForm.h"

class QCheckBox;
class QLabel;

namespace kv {

class TEnterdate;
struct TKalenderContext;

class TEditRelForm : public TRecordEditorForm, private TModelControls {
  Q_OBJECT
public:
  static constexpr int kTag = 43;
  static constexpr int kHelpContext = 7300;

  // `relatieIndex`: the counterparty's place in the book's list it opens on; -1 for a new one.
  TEditRelForm(Book& book, Session& session, const TKalenderContext& kalender, int relatieIndex,
               QWidget* owner = nullptr);

  const int RelatieIndex;  // the place it opened on
  TEditRelFormModel& Model() { return model_; }

  QComboBox* OmschrComboBox = nullptr;
  QLineEdit *NameEd = nullptr, *VNaamEd = nullptr, *AdresEd = nullptr, *PCEd = nullptr, *PlaatsEd = nullptr,
            *PBEd = nullptr, *LandEd = nullptr, *TelEd = nullptr, *FaxEd = nullptr, *MobEd = nullptr,
            *WerkTelEd = nullptr, *mailEd = nullptr, *WebEd = nullptr, *ContactEd = nullptr, *RemEd = nullptr,
            *IBANEd = nullptr, *BICEd = nullptr, *IncEd = nullptr, *BankEd = nullptr;
  QComboBox *ImpStrCB = nullptr, *RelGroupCB = nullptr;
  QToolButton *SpeedButton1 = nullptr, *SpeedButton3 = nullptr;
  QCheckBox* OudeRelCB = nullptr;
  TEnterdate* EnterDate1 = nullptr;
  QLabel* Label22 = nullptr;

protected:
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void PullControls() override;
  void PushControls() override;
  void OKButClick();

  TEditRelFormModel model_;
};

// Shows the counterparty editor on a place (0: the first, -1: a new one) as the main window
// and the entry window do.
void ShowRelatie(Book& book, Session& session, const TKalenderContext& kalender, int place, QWidget* owner);

}  // namespace kv
