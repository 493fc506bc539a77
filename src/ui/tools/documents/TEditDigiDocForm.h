// "Digitale Documenten": the book's documents one at a time, with their name and number,
// amount, sources, counterparty, period, three file links, remark and type; and the dialog
// "Nieuw Digitaal Document" in which a new document gets its name and number. Thin over
// TEditDigiDoc.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tools/documents/KVEditDigiDoc.h"
#include "ui/components/controls/TRecordEditorForm.h"

class QCheckBox;
class QRadioButton;

namespace kv {

struct TKalenderContext;
class TEnterdate;

inline constexpr int kEditDigiDocTag = 79;

class TEditDigiDocForm : public TRecordEditorForm {
  Q_OBJECT
public:
  // `index` above 0: that document; 0: the first in the list; -1: as 0, then a new document.
  TEditDigiDocForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender, int index);
  ~TEditDigiDocForm() override;

  TEditDigiDoc& Edit() { return *edit_; }
  TDigiDocFields Shown() const;
  void FillFields(int index);

  // Chooses a file for a link field; a test sets it in place of the file dialog. Gives "" when
  // cancelled.
  std::function<std::string(const std::string& startFile, const std::string& startFolder)> ChooseLinkFile;

  QComboBox* OmschrCombobox = nullptr;
  QComboBox* OmschrCB = nullptr;
  QRadioButton *JMRB = nullptr, *VMRB = nullptr;
  QSpinBox* JaarNrUD = nullptr;
  QLineEdit* BedragEd = nullptr;
  TBronBox *VanBronBox = nullptr, *NaarBronBox = nullptr;
  TBronTreeDropDown *VanBronTree = nullptr, *NaarBronTree = nullptr;
  QComboBox* RelCB = nullptr;
  TEnterdate *StartDate = nullptr, *StopDate = nullptr;
  QComboBox* PeriodCB = nullptr;
  QSpinBox* PeriodUD = nullptr;
  QLineEdit *Link1Ed = nullptr, *Link2Ed = nullptr, *Link3Ed = nullptr;
  QToolButton *EditLink1 = nullptr, *EditLink2 = nullptr, *EditLink3 = nullptr;
  QToolButton *PNGSpeedButton1 = nullptr, *PNGSpeedButton2 = nullptr, *PNGSpeedButton3 = nullptr;
  QLineEdit* OpmEd = nullptr;
  QComboBox* TypeCB = nullptr;
  QPushButton* ChangeDigiDocTypeBut = nullptr;

protected:
  void FormShow() override;

private:
  void Build(const TKalenderContext& kalender);
  void FillTexts();
  void ShowTextOf(int index);
  void ComboChanged();
  void Nieuw();
  void Verwijder();
  void ChooseLink(QLineEdit* field);
  void OpenLinkOf(QLineEdit* field);
  void RenameType();
  void UpdateTypeButton();
  void SetNumbering(bool running, int nummer);

  std::unique_ptr<TEditDigiDoc> edit_;
};

// "Nieuw Digitaal Document": the name (offering the documents' names) and the number, by year
// or running; shown again while its answer is refused.
class TNewDigiDocForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TNewDigiDocForm(QWidget* owner, const Book& book, int defaultYear);

  TNewDigiDoc& Numbering() { return numbering_; }
  std::string Naam() const;

  QComboBox* NewItemCB = nullptr;
  QSpinBox* JaarNrUD = nullptr;
  QCheckBox *JMRB = nullptr, *VMRB = nullptr;
  QPushButton *OKBut = nullptr, *CancelBut = nullptr;

protected:
  void FormShow() override;
  void done(int result) override;

private:
  void ShowNumbering();

  TNewDigiDoc numbering_;
  bool modeUpdating_ = false;
};

// Opens the document editor modally on document `index` (0: the first, -1: a new one) after
// hiding the floating windows.
void ShowDigiDoc(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender, int index);

}  // namespace kv
