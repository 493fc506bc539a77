// The dialog "IBAN rekeningnummers": fills in the book's IBAN fields for an old account number,
// one account at a time ("Start") or for every IBAN the book knows ("Vervang alle"). The rules
// are the engine's (engine/tools/iban/KVIBANReplacer.h).
#pragma once

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/tools/iban/KVIBANReplacer.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QComboBox;
class QPushButton;

namespace kv {

class TYearSelector;

class TIBANReplacerForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TIBANReplacerForm(QWidget* owner, Book& book, const Session& session);

  QComboBox* ComboBox1 = nullptr;  // the account numbers
  QComboBox* ComboBox2 = nullptr;  // the IBANs, editable
  TYearSelector* YS = nullptr;     // "In boekjaren vanaf"
  QPushButton* BitBtn1 = nullptr;  // "Start"
  QPushButton* BitBtn2 = nullptr;  // "Stop"
  QPushButton* BitBtn3 = nullptr;  // "Vervang alle"

  const TIBANReplacer& Replacer() const { return replacer_; }

protected:
  void FormShow() override;

private:
  void ComboBox1Change();
  void ComboBox2Change();

  Book& book_;
  const Session& session_;
  TIBANReplacer replacer_;
  TIBANReplacerLists lists_;
};

}  // namespace kv
