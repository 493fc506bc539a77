// The new-book wizard "Kasvolo Nieuwe Boekhouding Wizard": eight pages that collect the
// accounts, the kind of book with its groups and sources, the look of the buttons, the ribbon
// functions and the new book's name and first year; "OK" builds the book in memory and makes it
// the current book.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ui/components/controls/TKZStandaardForm.h"
#include "engine/storage/KVOpenBook.h"
#include "engine/storage/KVWizUnit.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace kv {

class TNBGroupBut;

class TKVWizForm : public TKZStandaardForm {
  Q_OBJECT

public:
  enum TPage { pgStart = 1, pgRekeningen, pgType, pgGroepen, pgBronnen, pgUiterlijk, pgFunctionaliteit, pgFinish };
  static constexpr int kPages = 8;

  // Reads data file 3, empties the accounts and takes the looks of the defaults file. The open
  // book stays as it is until "OK" makes the new one. `fileName` fills the name field of the
  // finish page.
  TKVWizForm(TOpenBookContext& ctx, const std::string& fileName, QWidget* owner = nullptr);
  ~TKVWizForm() override;

  // The colour dialog; without it the platform's. True when a colour was chosen.
  std::function<bool(int32_t& color)> ChooseColor;
  // The font dialog; without it the platform's. True when a font was chosen.
  std::function<bool(FontRecord& font)> ChooseFont;

  int Page() const { return page_; }
  // Leaves the shown page (which may refuse) and shows `page`.
  bool GotoPage(int page);
  int RekeningNr() const { return rekNr_; }
  int GroepNr() const { return groepNr_; }

  // What the pages hold.
  TWizGroepTabel Groepen;
  TWizRekeningen Rekeningen;
  TWizKeuzes Keuzes;
  bool Euro = true;  // the start balance is typed in euro

  // The bottom bar.
  QPushButton* VorigeBut = nullptr;
  QPushButton* VolgendeBut = nullptr;
  QPushButton* FinishBut = nullptr;
  QPushButton* OKBut = nullptr;
  QPushButton* CancelBut = nullptr;
  QStackedWidget* PageControl = nullptr;
  QLabel* PageTitle = nullptr;
  // "Bankrekeningen".
  QLabel* RekTitleLabel = nullptr;
  QLineEdit* RekNaamEd = nullptr;
  QLineEdit* RekNrEd = nullptr;
  QLineEdit* SaldoEd = nullptr;
  QPushButton* ValutaBut = nullptr;
  QRadioButton* BankRB = nullptr;
  QRadioButton* LeningRB = nullptr;
  QCheckBox* VermogenCB = nullptr;
  QPushButton* RekVorigeBut = nullptr;
  QPushButton* RekVolgendeBut = nullptr;
  // "Type boekhouding": "Gedetailleerd", "Eenvoudig", "Gemiddeld".
  std::array<QRadioButton*, kWizDataFiles> TypeRBs{};
  // "Groepen".
  std::array<QCheckBox*, kWizMaxGroepen> GroepCBs{};
  // "Bronnen".
  QLabel* GroepPanel = nullptr;
  QLineEdit* GroepNaamEd = nullptr;
  QLabel* VraagLabel = nullptr;
  std::array<QCheckBox*, kWizMaxGroepen> BronCBs{};
  QPushButton* GrpVorigeBut = nullptr;
  QPushButton* GrpVolgendeBut = nullptr;
  // "Uiterlijk".
  TNBGroupBut* InkomstenSample = nullptr;
  TNBGroupBut* UitgavenSample = nullptr;
  TNBGroupBut* RekeningSample = nullptr;
  QPushButton* InkKleurBut = nullptr;
  QPushButton* UitKleurBut = nullptr;
  QPushButton* RekKleurBut = nullptr;
  QPushButton* AchtergrondBut = nullptr;
  QPushButton* ButtonFontBut = nullptr;
  QPushButton* BedragFontBut = nullptr;
  QPushButton* SubFontBut = nullptr;
  QSpinBox* ButStijlSE = nullptr;
  QSpinBox* SubStijlSE = nullptr;
  QSpinBox* SchemaSE = nullptr;
  QCheckBox* PlaatjesCB = nullptr;
  // "Functionaliteit".
  std::array<QCheckBox*, kWizFuncties> FunctieCBs{};
  // "Finish".
  QLineEdit* FileNameEd = nullptr;
  QSpinBox* BoekjaarSE = nullptr;
  QCheckBox* LabelsCB = nullptr;
  QRadioButton* ClassicRB = nullptr;
  QRadioButton* BronTypeRB = nullptr;

  // The size a worksheet button with these contents takes in the income sample's look.
  TSize MeasureButton(const TWizButtonInhoud& inhoud);

protected:
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void SetFileName(const std::string& name);
  void BuildPages();
  QWidget* BuildRekeningenPage();
  QWidget* BuildTypePage();
  QWidget* BuildGroepenPage();
  QWidget* BuildBronnenPage();
  QWidget* BuildUiterlijkPage();
  QWidget* BuildFunctiesPage();
  QWidget* BuildFinishPage();

  bool LeavePage(int page);
  void EnterPage(int page);
  void UpdateButtons();
  void VolgendeClick();
  void VorigeClick();
  void FinishClick();
  void OKClick();

  // Accounts.
  void ShowRekening(int nr);
  bool StoreRekening();
  void RekVolgendeClick();
  void RekVorigeClick();
  void ValutaButClick();
  void RekNrExit();
  // Kind, groups and sources.
  void TypeChosen(int n);
  void FillGroepCBs();
  void StoreGroepCBs();
  void ShowGroep(int g);
  void StoreGroep();
  // Looks.
  void ApplyLook();
  void SchemaChange(int schema);
  void ChangeColor(int32_t& color);
  void ChangeFont(FontRecord& font);
  // Finish.
  bool FileNameExit();

  TOpenBookContext& ctx_;
  TYearButtonStyle startStyle_;
  std::unique_ptr<TNBGroupBut> measurer_;
  int page_ = 0;
  int rekNr_ = 1;
  std::string ibanChecked_;  // the account number last checked as an IBAN
  int groepNr_ = 0;
  bool loading_ = false;
  bool checkingName_ = false;
};

// Creates the wizard over the open book's context with `name` in its name field, shows it
// modally and frees it. True after "OK": the new book is built and current.
bool ShowKVWizard(TOpenBookContext& ctx, const std::string& name, QWidget* owner);

}  // namespace kv
