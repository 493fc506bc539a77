// The group chooser "Selecteer Groep(en)": a group tree of the current book year (or of all
// years) in which the user ticks one or more groups. After OK the ticked group entries are in
// the selection.
#pragma once

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZAlgFunkties.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "ui/components/controls/TKVGroupTree.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace kv {

class TKiesGrpForm : public TKZStandaardForm {
  Q_OBJECT
public:
  static constexpr int kFormNumber = 7;
  static constexpr int kHelpContext = 6600;

  TKiesGrpForm(Book& book, const Session& session, QWidget* parent = nullptr);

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
