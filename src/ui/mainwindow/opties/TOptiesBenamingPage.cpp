// The options window's page "Benaming" (TOptiesBenamingPage.h).
#include "ui/mainwindow/opties/TOptiesBenamingPage.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "ui/components/controls/NamedWidgets.h"
#include "ui/mainwindow/KVOptiesDialogs.h"
#include "ui/platform/KVQtText.h"

namespace kv {

// The words live in names_ and are shown in two grids. Load and both buttons replace names_ and
// refill the grids; Read goes the other way and lays the typed words over a copy of names_.
TOptiesBenamingPage::TOptiesBenamingPage(TOptiesContext& ctx, QDialog* form, bool& loading, TOptiesPicks picks,
                                         QWidget* page)
    : TOptiesFormPage(ctx, form, loading, std::move(picks)) {
  auto* grid = new QGridLayout(page);
  auto makeGrid = [page](const char* name, int rows, const QStringList& headers) {
    auto* t = new QTableWidget(rows, 3, page);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(headers);
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return t;
  };
  // The numbers of rows, 14 and 5, have to cover the tables in TNameTables, because LoadNameGrids
  // fills existing rows and adds none.
  BronNamesGrid = makeGrid("BronNamesGrid", 14, {"Brontype", "Naar bron", "Van bron"});
  GroepNamesGrid = makeGrid("GroepNamesGrid", 5, {"Groeptype", "Naar groep", "Van groep"});
  DefaultNamesBut = NoDefaultButton(page, "DefaultNamesBut", "Standaard benamingen herstellen");
  AllNamesBut = NoDefaultButton(page, "AllNamesBut", "Alle benamingen wijzigen");
  grid->addWidget(BronNamesGrid, 0, 0, 1, 2);
  grid->addWidget(GroepNamesGrid, 1, 0, 1, 2);
  grid->addWidget(DefaultNamesBut, 2, 0);
  grid->addWidget(AllNamesBut, 2, 1);
  grid->setRowStretch(0, 3);
  grid->setRowStretch(1, 1);
  connect(DefaultNamesBut, &QPushButton::clicked, this, [this]() {
    names_ = DefaultNameTables();
    LoadNameGrids();
  });
  connect(AllNamesBut, &QPushButton::clicked, this, [this]() {
    // Starts from the grids and not from names_, so words typed since the last filling are kept.
    // The change is made on a copy: when ChangeAllNames returns false, both the grids and names_
    // stay as they were.
    TNameTables names = Read();
    if (!ChangeAllNames(names)) return;
    names_ = names;
    LoadNameGrids();
  });
}

void TOptiesBenamingPage::Load(const TNameTables& names) {
  names_ = names;
  LoadNameGrids();
}

// The table owns the items given to setItem and deletes the ones they replace, so refilling needs
// no clearing first.
void TOptiesBenamingPage::LoadNameGrids() {
  auto fill = [](QTableWidget* t, const auto& rows) {
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      const TInUitNamen& row = rows[static_cast<std::size_t>(r)];
      auto* type = new QTableWidgetItem(QStr(row.Naam));
      // The type's name is only a caption for the row. Read does not look at this column, so an
      // edit there would be lost.
      type->setFlags(type->flags() & ~Qt::ItemIsEditable);
      t->setItem(r, 0, type);
      t->setItem(r, 1, new QTableWidgetItem(QStr(row.In)));
      t->setItem(r, 2, new QTableWidgetItem(QStr(row.Uit)));
    }
  };
  fill(BronNamesGrid, names_.Bron);
  fill(GroepNamesGrid, names_.Groep);
}

// Begins with a copy of names_, which supplies the type names the grids only display. A cell
// without an item, as before the first Load, keeps the word from that copy.
TNameTables TOptiesBenamingPage::Read() const {
  TNameTables names = names_;
  auto read = [](const QTableWidget* t, auto& rows) {
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      auto& row = rows[static_cast<std::size_t>(r)];
      if (const QTableWidgetItem* in = t->item(r, 1)) row.In = StdStr(in->text());
      if (const QTableWidgetItem* uit = t->item(r, 2)) row.Uit = StdStr(uit->text());
    }
  };
  read(BronNamesGrid, names.Bron);
  read(GroepNamesGrid, names.Groep);
  return names;
}

}  // namespace kv
