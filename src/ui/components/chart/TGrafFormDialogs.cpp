// The chart window's commands that the chart dialogs serve: the options dialog on a page (also
// "Bewaar instellingen" and "Printen", which are pages of it), the data view, the picture viewer,
// and the picture formats. A command whose dialog is not in the program stays disabled.
#include <QAction>
#include <QImage>

#include "engine/platform/ODialog.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/platform/KVQtText.h"

namespace kv {

void TGrafForm::WireDialogCommands() {
  // The options dialog, its export and print pages, the data view and the picture viewer come
  // with the chart dialogs; until then their commands are disabled.
  for (QAction* a : {Graf_Opties_Opties, Graf_Opties_Titels, Graf_Opties_Type, Graf_Opties_Schalen, Graf_Opties_Fonts,
                     Graf_Opties_Series, Graf_Opties_Grid, Graf_Opties_Legenda, Graf_Opties_Kleuren, Graf_Opties_Taart,
                     Graf_Opties, Graf_Opslaan_Opties, Graf_Printen, Graf_Show_data, Graf_openen})
    a->setEnabled(false);
}

void TGrafForm::OpenOptionsPage(int page) {
  optionsPage_ = page;
}

bool TGrafForm::PictureKindAvailable(TPictureKind kind) {
  return kind == TPictureKind::Bmp || kind == TPictureKind::Png;
}

bool TGrafForm::ExportPicture(const std::string& fileName, TPictureKind kind) {
  if (!PictureKindAvailable(kind)) return false;
  // The chart as the control shows it: in colour, at its present size.
  QImage picture(GrafitBox1->size(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  GrafitBox1->render(&picture);
  if (picture.save(QStr(fileName), kind == TPictureKind::Png ? "PNG" : "BMP")) return true;
  ReportError(ekWrite, "GrafItComp", "ExportPicture", "het plaatje kon niet geschreven worden", fileName);
  return false;
}

}  // namespace kv
