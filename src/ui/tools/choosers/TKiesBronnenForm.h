// The source chooser "Selecteer Bron(nen)": a source tree of the current book year (or of all
// years) in which the user ticks one or more sources. It is made with the two caption lines,
// the selection and single-choice mode; after OK (or Annuleren) the ticked sources are in the
// selection.
#pragma once

#include "ui/components/controls/TKVBronTree.h"
#include "ui/tools/choosers/TTreeChooserForm.h"

namespace kv {

class TKiesBronnenForm : public TTreeChooserForm {
  Q_OBJECT
public:
  static constexpr int kFormNumber = 12;
  static constexpr int kHelpContext = 6600;

  TKiesBronnenForm(Book& book, const Session& session, const TTreeChooserStart& start, QWidget* parent = nullptr);

  QLabel* Line1 = nullptr;
  QPushButton* SpeedButton1 = nullptr;
  QCheckBox* AllBronsCheck = nullptr;
  TKVBronTree* BronTree = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

protected:
  void FormShow() override;

private:
  void BuildTree();
  void AllBronsCheckClick();
  void SpeedButton1Click();
  void BitBtn1Click(bool ok);

  const bool single_;
};

}  // namespace kv
