// The source chooser "Selecteer Bron(nen)": a source tree of the current book year (or of all
// years) in which the user ticks one or more sources. The caller sets the two caption lines,
// the selection and single-choice mode; after OK the ticked sources are in the selection.
#pragma once

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZAlgFunkties.h"
#include "ui/components/controls/TKVBronTree.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace kv {

class TKiesBronnenForm : public TKZStandaardForm {
  Q_OBJECT
public:
  static constexpr int kFormNumber = 12;
  static constexpr int kHelpContext = 6600;

  TKiesBronnenForm(Book& book, const Session& session, QWidget* parent = nullptr);

  // Set before showing; after OK (or Annuleren) they hold the ticked sources.
  TSelectedArray Selection{0};
  int Count = 0;
  bool Single = false;

  QLabel* Line1 = nullptr;
  QLabel* line2 = nullptr;
  QPushButton* SpeedButton1 = nullptr;
  QCheckBox* AllBronsCheck = nullptr;
  TKVBronTree* BronTree = nullptr;
  QLabel* KeyHelp = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

protected:
  void FormShow() override;

private:
  void BuildTree();
  void AllBronsCheckClick();
  void SpeedButton1Click();
  void BitBtn1Click(bool ok);

  Book& book_;
  const Session& session_;
};

}  // namespace kv
