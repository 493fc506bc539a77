// "Importeerfilter bewerken": loads a sample statement, lets the user describe its layout as an
// import filter, previews how a line is understood, saves the filter as a ".KIF" file and can
// import the sample straight into the book. The parsing and the test import are the engine's.
#pragma once

#include <QStringList>
#include <QWidget>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/import/KVImpFilterEdit.h"
#include "engine/import/KVImpFilterRec.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace kv {

// The editor's button bar: plain, or in the ribbon's gradient when the program draws its bars
// with gradients.
class TFilterButtonBar : public QWidget {
  Q_OBJECT
public:
  TFilterButtonBar(int tag, QWidget* parent);
  // Whether the last painting drew the gradient.
  bool Painted = false;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int tag_;
};

class TEditImpFilterForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // `dataFolder`: where the file dialogs start when no file was chosen before (ends in "/").
  TEditImpFilterForm(Book& book, Session& session, const std::string& dataFolder, QWidget* owner = nullptr);
  ~TEditImpFilterForm() override;

  ImpFilterRec Filter;
  std::string FilterFileName;
  std::string SampleFileName;
  int PreviewLine = 0;  // 0-based line of the memo shown in the preview
  // The last test import; Imported says one ran.
  TFilterImportResult ImportResult;
  bool Imported = false;

  // Filter to controls, controls to filter.
  void FillFieldList();
  void CollectFilter();
  void ResetFilter();
  bool OpenSampleFile(const std::string& fileName);
  bool OpenFilterFile(const std::string& fileName);
  bool SaveFilterAs(const std::string& fileName);
  void ShowPreview();
  void StartImport();
  void SetStdBronFields();

  TFilterButtonBar* ButtonBar = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QLabel *FilterLab = nullptr, *SampleLab = nullptr, *RegelLab = nullptr, *PosLab = nullptr, *VeldNrLab = nullptr,
         *NoteLab = nullptr, *StdBronLab = nullptr, *EuroCodeLab = nullptr;
  QWidget *NotePanel = nullptr, *ValutaPanel = nullptr, *AfCodePanel = nullptr, *DatumPanel = nullptr,
          *DecimaalPanel = nullptr, *StdBronPanel = nullptr;
  QRadioButton *FWRB = nullptr, *DeLimRB = nullptr, *AutoRB = nullptr, *PuntRB = nullptr, *KommaRB = nullptr;
  QLineEdit *SepEd = nullptr, *AfCodeEd = nullptr, *EuroCodeEd = nullptr, *DatumFormaatEd = nullptr,
            *StdBronEd = nullptr;
  QCheckBox *TabCB = nullptr, *DubbelCB = nullptr, *LFCB = nullptr, *UTF16CB = nullptr, *VraagCB = nullptr,
            *EuroCB = nullptr, *FlCB = nullptr;
  QListWidget* ListBox1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QSpinBox *ColSPosUD = nullptr, *ColEPosUD = nullptr, *StartRegelUD = nullptr;
  QPushButton *OpenSampleBut = nullptr, *OpenFilterBut = nullptr, *SaveFilterBut = nullptr, *ResetBut = nullptr,
              *PreviewBut = nullptr, *StartImpBut = nullptr, *CancelBut = nullptr, *UpBut = nullptr,
              *DownBut = nullptr, *LeegVeldBut = nullptr, *HideNoteBut = nullptr;
  // The preview fields, in the order of TFilterPreview.
  QLineEdit *PrevDatum = nullptr, *PrevBedrag = nullptr, *PrevOmschr = nullptr, *PrevVan = nullptr,
            *PrevNaar = nullptr, *PrevRelatie = nullptr, *PrevCode = nullptr, *PrevSaldo = nullptr,
            *PrevIncassant = nullptr, *PrevMachtiging = nullptr, *PrevKenmerk = nullptr, *PrevOpmerking = nullptr,
            *PrevAantal = nullptr, *PrevKoers = nullptr, *PrevKosten = nullptr;

protected:
  void FormShow() override;
  // Escape asks "Venster sluiten?" when the book's setting lets Escape close windows.
  void FormKeyUp(QKeyEvent* event) override;

private:
  void BuildControls();
  void UpdateLayoutControls();
  void ShowKindPanels(int kind);
  int SelectedKind() const;
  void StoreStdBron();
  void ShowNames();
  std::string StartFolder(const std::string& file) const;

  Book& book_;
  Session& session_;
  std::string dataFolder_;
  QStringList memoLines_;
  bool filling_ = false;
  int positionKind_ = 1;
};

// Opens the editor modally; true when the test import booked into the book.
bool ShowEditImpFilterForm(Book& book, Session& session, const std::string& dataFolder, QWidget* owner);

}  // namespace kv
