// The options window's page "Benaming": the words for money into and out of each source and
// group type, the standard words put back, and every word changed at once.
#pragma once

#include "ui/mainwindow/TOptiesFormParts.h"

class QPushButton;
class QTableWidget;

namespace kv {

class TOptiesBenamingPage : public TOptiesFormPage {
public:
  TOptiesBenamingPage(TOptiesContext& ctx, QDialog* form, bool& loading, TOptiesPicks picks, QWidget* page);

  // The words the page shows.
  void Load(const TNameTables& names);
  // The words as the grids now hold them.
  TNameTables Read() const;

  QTableWidget* BronNamesGrid = nullptr;
  QTableWidget* GroepNamesGrid = nullptr;
  QPushButton* DefaultNamesBut = nullptr;
  QPushButton* AllNamesBut = nullptr;

private:
  void LoadNameGrids();

  TNameTables names_;
};

}  // namespace kv
