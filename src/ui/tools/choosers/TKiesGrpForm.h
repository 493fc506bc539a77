// The group chooser "Selecteer Groep(en)": a group tree of the current book year (or of all
// years) in which the user ticks one or more groups. It is made with the two caption lines, the
// selection (group entries) and single-choice mode, in which the button that clears the ticks is
// not shown; after OK the ticked group entries are in the selection.
#pragma once

#include "ui/components/controls/TKVGroupTree.h"
#include "ui/tools/choosers/TTreeChooserForm.h"

namespace kv {

class TKiesGrpForm : public TTreeChooserForm {
  Q_OBJECT
public:
  static constexpr int kFormNumber = 7;
  static constexpr int kHelpContext = 6600;

  TKiesGrpForm(Book& book, const Session& session, const TTreeChooserStart& start, QWidget* parent = nullptr);

  QLabel* line1 = nullptr;
  QPushButton* SpeedButton2 = nullptr;
  QCheckBox* AllYearCB = nullptr;
  TKVGroupTree* GRTree = nullptr;
  QPushButton* MoveUp = nullptr;
  QPushButton* Button1 = nullptr;

protected:
  void FormShow() override;

private:
  void BuildTree();
  void BitBtn1Click();
};

}  // namespace kv
