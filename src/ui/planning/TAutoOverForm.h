// The recurring transactions editor: the records of one book year, one at a time, with their
// sources, dates and repetition, amount, counterparty, mandate, remark and document.
#pragma once

#include <memory>
#include <vector>

#include "engine/planning/KVAutoOverEdit.h"
#include "ui/components/controls/TRecordEditorForm.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;

namespace kv {

struct TKalenderContext;
class TEnterdate;

inline constexpr int kAutoOverTag = 2;

class TAutoOverForm : public TRecordEditorForm {
  Q_OBJECT
public:
  // `index` above 0: that record; 0: the first name of the current book year; -1: as 0, then a
  // new record at once.
  TAutoOverForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender, int index);
  ~TAutoOverForm() override;

  TAutoOverEdit& Edit() { return *edit_; }
  // What the controls hold now.
  TAutoOSFields Shown() const;
  // Shows record `index`, or the empty state below 1.
  void FillFields(int index);

  QComboBox* OmschrCombobox = nullptr;
  QLineEdit* OmschrEd = nullptr;
  TBronBox* VanBronBox = nullptr;
  TBronBox* NaarBronBox = nullptr;
  TBronTreeDropDown* VanBronTree = nullptr;
  TBronTreeDropDown* NaarBronTree = nullptr;
  QComboBox* RelCB = nullptr;
  TEnterdate* StartDate = nullptr;
  TEnterdate* StopDate = nullptr;
  QLabel* EndDateLabel = nullptr;
  QSpinBox* XMndUpDown = nullptr;
  QRadioButton* MndRB = nullptr;
  QRadioButton* WeekRB = nullptr;
  QLabel* Label9 = nullptr;
  QRadioButton* RMRB1 = nullptr;
  QRadioButton* RMRB2 = nullptr;
  QRadioButton* RMRB3 = nullptr;
  QLineEdit* BedragEd = nullptr;
  QRadioButton* FAutoRB = nullptr;
  QRadioButton* SAutoRB = nullptr;
  QCheckBox* VarCB = nullptr;
  QLineEdit* MachtEd = nullptr;
  QLineEdit* OpmEd = nullptr;
  QToolButton* SpeedButton3 = nullptr;
  QCheckBox* CRCB = nullptr;
  QComboBox* DigiDocCB = nullptr;
  QPushButton* DigiDocBut = nullptr;

protected:
  void FormShow() override;
  void done(int result) override;
  // Enter in an edit, box or radio button moves on to the next control instead of closing.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Build(const TKalenderContext& kalender);
  void FillNames();
  void ShowNameOf(int index);
  void ComboChanged();
  void Nieuw();
  void Verwijder();
  void ApplyKind();
  // The date fields' ranges for the shown record, without a fixed year.
  void ApplyDateLimits();
  void UpdateWeekday();
  void UpdateDigiDocCaption();
  void DigiDocButClick();

  const TKalenderContext& kalender_;
  std::unique_ptr<TAutoOverEdit> edit_;
  bool startNew_ = false;
  QButtonGroup* kindGroup_ = nullptr;
};

}  // namespace kv
