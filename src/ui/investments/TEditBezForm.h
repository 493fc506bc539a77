// "Bezittingen": the household's possessions one at a time, with their descriptions, purchase
// and current value, sources, warranty, counterparty, category, depreciation, the date they
// left, their document and remark; and "Automatische Afschrijving", which turns a possession's
// depreciation into recurring transactions. Thin over TEditBez and TAutoAfschr.
#pragma once

#include <memory>
#include <vector>

#include "engine/investments/KVAutoAfschr.h"
#include "engine/investments/KVEditBez.h"
#include "ui/components/controls/TRecordEditorForm.h"

class QCheckBox;
class QLabel;

namespace kv {

struct TKalenderContext;
class TEnterdate;

inline constexpr int kEditBezTag = 31;
inline constexpr int kAutoAfschrTag = 76;

class TEditBezForm : public TRecordEditorForm {
  Q_OBJECT
public:
  // `index` above 0: that possession; 0: the first name; -1: a new possession with `voorstel`.
  TEditBezForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender, int index,
               const TBezVoorstel& voorstel = {});
  ~TEditBezForm() override;

  TEditBez& Edit() { return *edit_; }
  TBezFields Shown() const;
  void FillFields(int index);

  QComboBox* OmschrComboBox = nullptr;
  QLineEdit *OmschrEd = nullptr, *MerkEd = nullptr, *TypeEd = nullptr, *WinkelEd = nullptr, *SnrEd = nullptr;
  QLineEdit* OpmEd = nullptr;
  QToolButton* SpeedButton3 = nullptr;
  QSpinBox* VolgNrUD = nullptr;
  TEnterdate* DateEd = nullptr;
  QLineEdit *BedragEd = nullptr, *HWEd = nullptr;
  TBronBox *VanBronBox = nullptr, *NaarBronBox = nullptr;
  TBronTreeDropDown *VanBronTree = nullptr, *NaarBronTree = nullptr;
  QSpinBox* GarUD = nullptr;
  QComboBox* RelCB = nullptr;
  QComboBox* GroupCB = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QCheckBox* AutoAfCB = nullptr;
  QSpinBox* AfUD = nullptr;
  QPushButton* AutoAfschr = nullptr;
  QCheckBox* InBezitCB = nullptr;
  QLabel* EndDateLabel = nullptr;
  TEnterdate* EndDate = nullptr;
  QComboBox* DigiDocCB = nullptr;
  QPushButton* DigiDocBut = nullptr;

protected:
  void FormShow() override;

private:
  void Build();
  void FillNames();
  void FillDigiDocs(int digiDocNr);
  void ShowNameOf(int index);
  void ComboChanged();
  void KeepShown();
  void Nieuw();
  void Verwijder();
  void Depreciation();
  void InBezitChanged();
  void DigiDocButClick();
  void UpdateDigiDocCaption();
  void OpenAutoAfschr();
  void RenameGroep();

  const TKalenderContext& kalender_;
  std::unique_ptr<TEditBez> edit_;
};

class TAutoAfschrForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TAutoAfschrForm(QWidget* owner, Book& book, Session& session, const TAfschrInput& input);
  ~TAutoAfschrForm() override;

  TAutoAfschr& Afschr() { return afschr_; }

  QLabel *Label3 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr,
         *Label13 = nullptr;
  TBronBox *VanBronBox = nullptr, *NaarBronBox = nullptr;
  TBronTreeDropDown *VanBronTree = nullptr, *NaarBronTree = nullptr;
  QCheckBox* MakeToekOsCB = nullptr;
  QPushButton *Button1 = nullptr, *Button2 = nullptr;

protected:
  void FormShow() override;

private:
  void UpdateTotal();
  TAfschrKeuze Keuze() const;

  Book& book_;
  Session& session_;
  TAutoAfschr afschr_;
};

// Opens the possessions editor modally on possession `index` (0: the first; -1: a new one with
// the proposal) after hiding the floating windows.
void ShowBezitting(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender, int index,
                   const TBezVoorstel& voorstel = {});

}  // namespace kv
