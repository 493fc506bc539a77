// The dialog "Importeer relaties": a comma-separated file, the column of each of 14 fields (typed
// or loaded from one of five layouts), the start line and whether existing counterparties are
// overwritten; after an import the list of counterparties shows the result. The reading and the
// rules are KVImportRelaties'.
#pragma once

#include <array>

#include "engine/core/KVSession.h"
#include "engine/overviews/KVImportRelaties.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace kv {

struct TKalenderContext;

class TImportRelatiesForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TImportRelatiesForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender);

  TRelColumnMap ColumnMap{};

  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;        // the file
  QPushButton* BitBtn1 = nullptr;    // "Zoek bestand"
  QTableWidget* VLE = nullptr;       // "Veld" / "Kolom"
  QSpinBox* Edit2 = nullptr;         // "Startregel"
  QCheckBox* OverwriteCB = nullptr;  // "Bestaande gegevens overschrijven"
  std::array<QToolButton*, 5> SpeedButtons{};
  QPushButton* ImpRelBut = nullptr;  // "&Importeer relaties"
  QPushButton* CancelBut = nullptr;  // "&Annuleren"

  // The column list into ColumnMap, and back.
  void ReadColumnMap();
  void ShowColumnMap();
  void LoadPreset(int preset);
  // "&Importeer relaties"; the result of the last import.
  void ImpRelButClick();
  TImportRelResult LastResult;

protected:
  void FormShow() override;
  void done(int result) override;

private:
  Book& book_;
  Session& session_;
  const TKalenderContext& kalender_;
  bool closed_ = false;
};

}  // namespace kv
