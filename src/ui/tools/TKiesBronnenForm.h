// The source chooser "Selecteer Bron(nen)": a source tree of the current book year (or of all
// years) in which the user ticks one or more sources. It is made with the two caption lines,
// the selection and single-choice mode; after OK the ticked sources are in the selection.
#pragma once

#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZAlgFunkties.h"
#include "ui/components/controls/TKVBronTree.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace kv {

// What the source chooser asks and starts from.
struct TKiesBronnenStart {
  std::string Line1;
  std::string Line2;
  TSelectedArray Selection{0};
  int Count = 0;
  // One source may be chosen.
  bool Single = false;
  // The tree shows only the sources of the current book year, without the box for all years.
  bool HideAllYears = false;
};

class TKiesBronnenForm : public TKZStandaardForm {
  Q_OBJECT
public:
  static constexpr int kFormNumber = 12;
  static constexpr int kHelpContext = 6600;

  TKiesBronnenForm(Book& book, const Session& session, const TKiesBronnenStart& start, QWidget* parent = nullptr);

  // The selection it was made with; after OK (or Annuleren) the ticked sources.
  TSelectedArray Selection{0};
  int Count = 0;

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
  const bool single_;
};

}  // namespace kv
