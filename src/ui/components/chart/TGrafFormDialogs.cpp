// The chart window's commands that the chart dialogs serve: the options dialog on a page (also
// "Bewaar instellingen" and "Printen", which are pages of it), the data view and the picture
// viewer.
#include <QAction>
#include <QFileDialog>
#include <QPushButton>
#include <utility>

#include "ui/components/chart/TGrafDataUnit.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/chart/TLoadImageForm.h"
#include "ui/components/chart/TOptionsForm.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/platform/KVQtText.h"

namespace kv {

void TGrafForm::WireDialogCommands() {
  // "Opties" and F8 open the dialog on the page it remembers; every other option command on its
  // own page (its tag).
  connect(Graf_Opties_Opties, &QAction::triggered, this, [this]() { OpenOptionsPage(-1); });
  for (QAction* a : {Graf_Opties_Titels, Graf_Opties_Type, Graf_Opties_Schalen, Graf_Opties_Fonts, Graf_Opties_Series,
                     Graf_Opties_Grid, Graf_Opties_Legenda, Graf_Opties_Kleuren, Graf_Opties_Taart, Graf_Opties,
                     Graf_Opslaan_Opties, Graf_Printen})
    connect(a, &QAction::triggered, this, [this, a]() { OpenOptionsPage(a->property("Tag").toInt()); });
  connect(Graf_Show_data, &QAction::triggered, this, [this]() { ShowData(GrafitBox1->GrafIt(), this); });
  connect(Graf_openen, &QAction::triggered, this, [this]() {
    TLoadImageUse use;
    use.OpenFolder = FormHost().SavedChartsFolder();
    use.Import = false;
    TLoadImageForm viewer(this, std::move(use));
    viewer.exec();
  });
}

void TGrafForm::OpenOptionsPage(int page) {
  ShowChartOptions(*GrafitBox1, page, this);
  UpdateActions();
}

}  // namespace kv
