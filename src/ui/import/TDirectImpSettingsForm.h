// "Direct importeren": the standard format of statement files opened through the desktop, the
// extension tied to the program and the standard book to import them into.
#pragma once

#include "engine/core/KVSession.h"
#include "engine/core/records/KVOpties.h"
#include "engine/storage/KVDirectImport.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kv {

class TDirectImpSettingsForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TDirectImpSettingsForm(const Session& session, const TOpties& opties, TStartupSettings& startup,
                         TMainFormSettings& window, QWidget* owner = nullptr);

  QComboBox* StdBankCB = nullptr;
  QCheckBox *RegExtCB = nullptr, *StdKVDCB = nullptr;
  QLineEdit *RegExtED = nullptr, *StdKVDED = nullptr;
  QPushButton *BitBtn6 = nullptr, *OKBut = nullptr;

  // The program the extension starts (the running program unless a test names another).
  std::string ProgramPath;

private:
  void Enable();
  void OKButClick();
  const Session& session_;
  TStartupSettings& startup_;
  TMainFormSettings& window_;
  bool filling_ = false;
};

}  // namespace kv
