// "Zoek omschrijving": the search text of the list's find, and whether every transaction that
// meets it is marked and whether the hit cells are marked. The two check boxes are remembered,
// separately for the list and for the report window's formula search.
#pragma once

#include <string>

#include "ui/components/controls/TKZStandaardForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class TOverlijstZoek : public TKZStandaardForm {
  Q_OBJECT
public:
  explicit TOverlijstZoek(QWidget* owner);
  ~TOverlijstZoek() override;

  std::string ZoekString;     // in and out: the search text
  bool FormuleModus = false;  // the report window's formula search

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QCheckBox* SelectHitsCB = nullptr;
  QCheckBox* MarkCB = nullptr;
  QPushButton* OKBut = nullptr;

public slots:
  void done(int result) override;

protected:
  void FormShow() override;
};

}  // namespace kv
