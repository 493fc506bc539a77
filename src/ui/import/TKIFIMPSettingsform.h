// "Importeerfilters voor niet ondersteunde importeerformaten": attaches up to five import
// filters to the user's bank-format slots 46..50, so that the import window offers them like
// the built-in formats, and switches the recognition of their statements on or off.
#pragma once

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kv {

class TKIFIMPSettingsform : public TKZStandaardForm {
  Q_OBJECT
public:
  TKIFIMPSettingsform(Book& book, Session& session, QWidget* owner = nullptr);
  ~TKIFIMPSettingsform() override;

  int Slot() const { return slot_; }
  // Shows slot 46..50 in the controls.
  void ChooseSlot(int slot);

  QButtonGroup* FilterGroup = nullptr;  // "Filter": the items "1" to "5"
  QLineEdit *FilterNameEd = nullptr, *FilterFileEd = nullptr;
  QCheckBox *MetNaam = nullptr, *MetCode = nullptr, *MetSepa = nullptr, *KIFAutoCB = nullptr;
  QPushButton *ZoekBestandBut = nullptr, *OKBut = nullptr, *CancelBut = nullptr;

private:
  void StoreName();
  void StoreFile(const std::string& file);
  Book& book_;
  Session& session_;
  int slot_ = 46;
  bool filling_ = false;
};

}  // namespace kv
