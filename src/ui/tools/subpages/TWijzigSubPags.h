// The sub-page window "Subpagina's wijzigen": renames, deletes, adds and reorders the
// sub-pages of the current book year; OK moves every record of the year along with its page.
#pragma once

#include "engine/core/KVBook.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "engine/tools/subpages/KVSubPages.h"

class QListWidget;
class QPushButton;

namespace kv {

class TWijzigSubPags : public TKZStandaardForm {
  Q_OBJECT
public:
  TWijzigSubPags(QWidget* owner, Book& book, int year);

  const TSubPagList& List() const { return list_; }

  QListWidget* SubPList = nullptr;
  QPushButton* Button6 = nullptr;  // "Om&hoog/Naar links"
  QPushButton* Button7 = nullptr;  // "Om&laag/Naar rechts"
  QPushButton* Button1 = nullptr;  // "&Naam wijzigen"
  QPushButton* Button2 = nullptr;  // "&Verwijderen"
  QPushButton* Button3 = nullptr;  // "&Toevoegen"
  QPushButton* Button4 = nullptr;  // "&OK"
  QPushButton* Button5 = nullptr;  // "&Annuleren"

protected:
  void FormShow() override;

private:
  void SubPListClick();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void ShowList(int selected);

  Book& book_;
  int year_;
  TSubPagList list_;
};

}  // namespace kv
