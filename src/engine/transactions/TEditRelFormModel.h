// The counterparty editor without its window: which counterparty is edited, the fields as the
// window shows them, and the rules of storing, creating, switching and deleting
// counterparties. The window "Relaties" (TEditRelForm) shows these fields and calls these
// handlers; the questions go through the dialog host.
#pragma once

#include <array>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZLijstVullers.h"

namespace kv {

struct TEditRelControls {
  TStringList List;         // OmschrComboBox: every counterparty's display text, sorted
  std::string OmschrText;   // the entry the list shows
  std::string NameEd, VNaamEd, AdresEd, PCEd, PlaatsEd, PBEd, LandEd, TelEd, FaxEd, MobEd, WerkTelEd, mailEd, WebEd,
      ContactEd, RemEd, IBANEd, BICEd, IncEd, BankEd;
  std::array<std::string, 8> Labels;  // ImpStrCB's eight entries
  int LabelIndex = 0;                 // the label being edited
  std::string ImpStrText;             // what ImpStrCB's edit line holds
  TStringList Categories;             // RelGroupCB: the 13 category names
  int RelGroupCB = 0;                 // 0..12; 12 stands for category 99
  bool OudeRelCB = false;
  TDateTime EnterDate1 = 0;  // birth date; 0 = none
  std::string Label22;       // the age
  std::string RemHint;       // the remark with its line breaks
  bool DataEnabled = false;  // the Tag-1 controls
  std::string FocusControl;  // a control to take the focus once shown
};

class TEditRelFormModel {
public:
  TEditRelFormModel(Book& book, Session& session) : book_(book), session_(session) {}

  // The edited counterparty's place in Relaties; 0 = none.
  int Plaats = 0;
  TEditRelControls Controls;

  // Showing on a place; -1 creates a new counterparty through the name questions.
  void FormShow(int place);
  void FillControls();
  // Stores the fields into the edited counterparty; false when refused or nothing to store.
  bool Store();
  void NieuwButClick();
  // The list's change to the entry `text`.
  void OmschrComboBoxChange(const std::string& text);
  // One entry back (-1) or forward (+1) in the sorted list, within its ends.
  void Step(int delta);
  void DelButClick();
  void IBANEdExit();
  void ImpStrCBSelect(int index);
  void ImpStrCBDropDown();
  void ImpStrCBExit();
  void OudeRelCBClick();
  void RelGroupCBChange(int index);
  // Renames the chosen category (entries 1..11 only).
  void SpeedButton1Click();
  void EnterDate1DateChanged();
  void RemEdExit();

  Book& TheBook() { return book_; }

private:
  void FillList();
  int LastPlaceWithText(const std::string& text) const;

  Book& book_;
  Session& session_;
};

}  // namespace kv
