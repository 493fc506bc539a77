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
  // Opens on the search text `zoekString`; `formuleModus`: the report window's search, "Zoek in
  // rapport", whose first box searches in the formulas.
  TOverlijstZoek(QWidget* owner, std::string zoekString, bool formuleModus = false);
  ~TOverlijstZoek() override;

  std::string ZoekString;  // the search text (the start text until it closes)
  const bool FormuleModus;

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
