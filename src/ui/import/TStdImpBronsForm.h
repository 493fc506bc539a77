// "Standaard bronnen wijzigen": the standard sources the import falls back on (the bank-account
// source, the from-source of income, the to-source of expenses) and the standard bank-account
// source of the import window's current bank format, each switched on by its check box.
#pragma once

#include <array>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/import/KVImpFormData.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QCheckBox;
class QLabel;

namespace kv {

class TBronBox;
class TBronTreeDropDown;

class TStdImpBronsForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TStdImpBronsForm(Book& book, Session& session, const TStdImpBronsValues& values, const std::string& formatName,
                   QWidget* owner = nullptr);

  // Each value: its box's source while its check box is on, else 0.
  TStdImpBronsValues Values() const;

  QCheckBox *BRCB = nullptr, *VBCB = nullptr, *NBCB = nullptr, *BRFCB = nullptr;
  TBronBox *BRBronBox = nullptr, *VanBronBox = nullptr, *NaarBronBox = nullptr, *BRFBronBox = nullptr;
  std::array<TBronTreeDropDown*, 4> Trees{};
  QLabel* BRFLabel = nullptr;

private:
  void Enable();
  Book& book_;
};

}  // namespace kv
