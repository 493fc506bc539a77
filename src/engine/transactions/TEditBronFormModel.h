// The source editor without its window: which source of the current book year is edited, its
// fields as the window "Bronnen <year>" (TEditBronForm) shows them, and the rules of storing,
// creating, reactivating, deactivating and deleting sources. Questions go through the dialog
// host; the name of a new source and the worksheet after a removal through TEditBronWindows.
#pragma once

#include <functional>
#include <string>

#include "engine/components/controls/TBronBoxModel.h"
#include "engine/components/controls/KZPictureChoice.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZBronVerwijderen.h"
#include "engine/core/KZLijstVullers.h"

namespace kv {

// What the editor asks of its window and the program.
class TEditBronWindows {
public:
  virtual ~TEditBronWindows() = default;
  // Asks the name of a new source and hands each name the user gives to `take` while the question
  // still stands: `take` answers true when it took the name, and the question closes, or false
  // when it refused the name with its word, and the question stays for another. So what `take`
  // made is on the window before anything the user does after the question reaches it. False when
  // the user cancelled (or gave no name).
  virtual bool AskNewItemName(const std::string& /*prompt*/, const std::string& /*caption*/, const std::string& /*hint*/,
                              const std::function<bool(const std::string&)>& /*take*/) {
    return false;
  }
};

// The choices of "Brontype" in their order, with the type each stores.
inline constexpr int kBrTypeChoices = 9;
inline constexpr uint8_t kBrTypeValues[kBrTypeChoices] = {0, 1, 2, 3, 4, 5, 6, 7, 99};
inline constexpr const char* kBrTypeCaptions[kBrTypeChoices] = {
    "Vermogen", "Bankrekening", "Lening", "Vaste inkomsten", "Vaste uitgaven", "Variabele inkomsten",
    "Variabele uitgaven", "Variabel", "Geen"};
// The position of a stored type among the choices; "Variabel" for a type not offered.
int BrTypeChoice(uint8_t brontype);

struct TEditBronControls {
  std::string Caption;
  std::string EdBronNaam, EdStBedrag, RekNrEd, RekNrHint, CodeEd, SBMinBedrEd, Opmerking;
  std::string EuroSymbol;
  bool KoppelCB = false, KoppelEnabled = false, StBedragEnabled = false, LockedButVisible = false;
  TStringList SubPagList;
  int SubPagCB = -1;
  int BrTypeRG = 7;
  bool GroupRB = false;
  TStringList GroupList;
  std::string GroupCB;
  TStringList RelList;
  std::string RelCB = "<Geen>";
  bool VICCB = false, KruisPostCB = false, DoNotWarnDoubleCB = false;
  int ImpDblCB = 0;  // 0 grey (the general setting), 1 unticked, 2 ticked
  bool SBCB = false;
  int SBUD = 30;
  bool ShortCutCB = false;
  int ShortCutNrUD = 1;
  bool WidthCB = false;
  int WidthUD = 100;
  TPictureChoice Picture;  // "Plaatje gebruiken", the file in the picture folder, "Transparant"
  int32_t PreviewColor = 0;
  TFontBytes PreviewFont{};
  std::string DelButCaption = "Verwijderen";
  bool DelButEnabled = false;
  bool DataEnabled = false, LookEnabled = false;  // the Tag-1 and Tag-2 controls
  // Which controls the type allows.
  bool BudButEnabled = false, SBCBEnabled = false, KruisPostEnabled = false, ImpDblEnabled = false,
       DoNotWarnEnabled = true;
  bool CloseNow = false;  // a new source was asked for and the name question was cancelled
};

class TEditBronFormModel {
public:
  TEditBronFormModel(Book& book, Session& session, TEditBronWindows& windows, TBronVerwijderWerkblad& werkblad)
      : book_(book), session_(session), windows_(windows), werkblad_(werkblad) {}

  // The edited source; 0 or less = none.
  int Bron = 0;
  uint8_t LoadedType = 255;
  int LoadedGroup = -1;
  bool Deactivate = false;
  TBronBoxModel BronBox2;
  TEditBronControls Controls;

  // Shows the editor on a source, 0 for the first of the list, -1 for a new one.
  void FormShow(int bron);
  void FillControls();
  // Stores the fields into the edited source; false when refused or nothing to store.
  bool Store();
  // A new source (reactivate: the reactivation button's wording; automatic: the start on -1).
  void NieuwButClick(bool reactivate = false, bool automatic = false);
  void DelButClick();
  // The source box's change to source `bron`; the box shows the edited one afterwards.
  void BronBox2Change(int bron);
  void Step(int delta);
  void BrTypeRGClick();
  void KoppelCBClick();
  // The carry-over box clicked with Shift held: after the user's yes, every book year of the source
  // takes the box's state and a start balance of 0, and its balances are recomputed.
  void KoppelCBAllYears();
  void ButRBClick();
  void GroupCBChange();
  // The account typed, as the field is left: false (after the refusal) when it is no account.
  bool RekNrEdExit();
  // The look of source `from` (chosen by the user) onto the preview; nothing is stored yet.
  void CopyLook(int from);

private:
  // The word refusing a typed account, empty when it is taken (also the account the source holds).
  std::string TypedAccountRefusal(const std::string& text) const;
  void BuildList();
  void SetDelBut();
  // Whether digit d may become the source's short-cut digit.
  bool CheckShortCut(int d);
  std::string BedragText(double euro) const;
  // The amount typed in the field `field` names, in euro; false after the field's refusal.
  bool ParseBedrag(const std::string& text, const char* field, double& euro) const;

  Book& book_;
  Session& session_;
  TEditBronWindows& windows_;
  TBronVerwijderWerkblad& werkblad_;
};

}  // namespace kv
