// The group chooser "Selecteer Groep(en)": a group tree of the current book year (or of all
// years) in which the user ticks one or more groups. It is made with the two caption lines, the
// selection and single-choice mode; after OK the ticked group entries are in the selection.
#pragma once

#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZAlgFunkties.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "ui/components/controls/TKVGroupTree.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace kv {

// What the group chooser asks and starts from.
struct TKiesGrpStart {
  std::string Line1;
  std::string Line2;
  // Group entries.
  TSelectedArray Selection{0};
  // One group may be chosen; the button that clears the ticks is not shown.
  bool Single = false;
};

class TKiesGrpForm : public TKZStandaardForm {
  Q_OBJECT
public:
  static constexpr int kFormNumber = 7;
  static constexpr int kHelpContext = 6600;

  TKiesGrpForm(Book& book, const Session& session, const TKiesGrpStart& start, QWidget* parent = nullptr);

  // The selection it was made with; after OK the ticked group entries.
  TSelectedArray Selection{0};
  int Count = 0;

  QLabel* line1 = nullptr;
  QLabel* line2 = nullptr;
  QPushButton* SpeedButton2 = nullptr;
  QCheckBox* AllYearCB = nullptr;
  TKVGroupTree* GRTree = nullptr;
  QLabel* KeyHelp = nullptr;
  QPushButton* MoveUp = nullptr;
  QPushButton* Button1 = nullptr;

protected:
  void FormShow() override;

private:
  void BuildTree();
  void BitBtn1Click();

  Book& book_;
  const Session& session_;
};

}  // namespace kv
