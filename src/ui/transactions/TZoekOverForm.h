// The transaction search "Overschrijving zoeken" and the saved selections' editor "Selecties":
// thin windows over the engine's TZoekOverVelden and TSelectieEditor.
#pragma once

#include <array>
#include <functional>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/transactions/KZZoekSelecties.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kv {

class TBronBox;
class TBronTreeDropDown;
class TEnterdate;

class TZoekOverForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TZoekOverForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender);

  QLineEdit* ZoekOpdrEd = nullptr;
  TEnterdate* StartDateEd = nullptr;
  TEnterdate* EndDateEd = nullptr;
  QLineEdit* BedragEd = nullptr;
  QPushButton* SpeedButton1 = nullptr;
  QRadioButton* IsgelijkRB = nullptr;
  QRadioButton* GroterdanRB = nullptr;
  QRadioButton* KleinerdanRB = nullptr;
  TBronBox* VanBronCB = nullptr;
  TBronBox* NaarBronCB = nullptr;
  TBronTreeDropDown* VanBronTree = nullptr;
  TBronTreeDropDown* NaarBronTree = nullptr;
  QComboBox* RelCB = nullptr;
  QComboBox* CodeCB = nullptr;
  QComboBox* RekNrCB = nullptr;
  QComboBox* TegenRekNrCB = nullptr;
  QComboBox* IncassantCB = nullptr;
  QComboBox* MachtigingCB = nullptr;
  QComboBox* KenMerkCB = nullptr;
  QPushButton* BitBtn2 = nullptr;  // "&Reset"
  QPushButton* ZoekBtn = nullptr;
  QPushButton* CancelBut = nullptr;
  QPushButton* Button1 = nullptr;  // "&Opslaan als Selectie"

  // The fields as they stand.
  TZoekOverVelden Velden() const;
  void SetVelden(const TZoekOverVelden& v);

public slots:
  void done(int result) override;

protected:
  void FormShow() override;

private:
  // The counterparty, code, account and SEPA boxes, in the order of the search's fields.
  std::array<QComboBox*, 7> Criteria() const {
    return {RelCB, CodeCB, RekNrCB, TegenRekNrCB, IncassantCB, MachtigingCB, KenMerkCB};
  }
  void ZoekBtnClick();
  void BitBtn1Click();
  void SpeedButton1Click();

  Book& book_;
  Session& session_;
};

class TMaakSelForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // `showList` opens the list of a selection ("&Resultaat"); `gevolgd` is the selection whose
  // list the opener shows (0: none), followed through removals in Editor.Gevolgd.
  TMaakSelForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender,
               std::function<void(int)> showList, int gevolgd);

  TSelectieEditor Editor;

  QComboBox* OmschrComboBox = nullptr;
  QLineEdit* OmschrEd = nullptr;
  QLineEdit* ZoekOpdrEd = nullptr;
  TBronBox* VanBronBox = nullptr;
  TBronBox* NaarBronBox = nullptr;
  TBronTreeDropDown* VanBronTree = nullptr;
  TBronTreeDropDown* NaarBronTree = nullptr;
  TEnterdate* STDateEd = nullptr;
  TEnterdate* EDateEd = nullptr;
  QLineEdit* MinBedrEd = nullptr;
  QLineEdit* MaxBedrEd = nullptr;
  QPushButton* EuroFlBut = nullptr;
  QComboBox* RelCB = nullptr;
  QComboBox* CodeCB = nullptr;
  QComboBox* RekCB = nullptr;
  QComboBox* TegenRekCB = nullptr;
  QComboBox* IncassantCB = nullptr;
  QComboBox* MachtigingCB = nullptr;
  QComboBox* KenMerkCB = nullptr;
  QPushButton* NieuwBut = nullptr;
  QPushButton* DelBut = nullptr;
  QPushButton* OKBut = nullptr;
  QPushButton* CancelBut = nullptr;
  QPushButton* PrevBut = nullptr;
  QPushButton* NextBut = nullptr;
  QPushButton* Button1 = nullptr;  // "&Resultaat"

protected:
  void FormShow() override;

private:
  // The counterparty, code, account and SEPA boxes, in the order of the selection's fields.
  std::array<QComboBox*, 7> Criteria() const {
    return {RelCB, CodeCB, RekCB, TegenRekCB, IncassantCB, MachtigingCB, KenMerkCB};
  }
  void ShowSelectie();
  void TakeFields();
  void FillNames();
  void OmschrComboBoxChange();
  void Step(int delta);
  void EuroFlButClick();

  Book& book_;
  Session& session_;
  std::function<void(int)> showList_;
  std::vector<QWidget*> tagged_;  // the controls that only work while a selection is shown
  bool filling_ = false;
};

}  // namespace kv
