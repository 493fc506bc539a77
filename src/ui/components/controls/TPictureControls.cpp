/*
 * Keeps four controls in step with one picture choice. The click handlers write what the user did
 * into choice_ and report it through OnChanged; UpdateControls() goes the other way and derives
 * checks, enabling and visibility from choice_. The handlers listen to clicked, which setChecked
 * does not emit, so showing a choice does not count as a change by the user.
 */
#include "ui/components/controls/TPictureControls.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QPushButton>
#include <QSignalBlocker>

#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TPictureControls::TPictureControls(QWidget* parent) : QObject(parent) {
  PicCB = Named<QCheckBox>(parent, "PicCB", "Plaatje gebruiken");
  ChangePicBut = Named<QPushButton>(parent, "ChangePicBut", "Plaatje wijzigen");
  TransBMPCB = Named<QCheckBox>(parent, "TransBMPCB", "Transparant");
  BMPimportBut = Named<QPushButton>(parent, "BMPimportBut", "Plaatjes importeren");
  connect(PicCB, &QCheckBox::clicked, this, [this]() { PicCBClick(); });
  connect(ChangePicBut, &QPushButton::clicked, this, [this]() { ChangePicButClick(); });
  connect(TransBMPCB, &QCheckBox::clicked, this, [this]() { TransBMPCBClick(); });
  connect(BMPimportBut, &QPushButton::clicked, this, [this]() {
    if (ShowPictures) ShowPictures();
  });
  UpdateControls();
}

void TPictureControls::Show(const TPictureChoice& choice) {
  choice_ = choice;
  UpdateControls();
}

std::string TPictureControls::PictureFile() const {
  // Folder and name are joined as they are, so the folder has to end in its separator.
  return choice_.Used && !choice_.File.empty() ? pictureFolder_ + choice_.File : std::string();
}

void TPictureControls::SetLookEnabled(bool enabled) {
  lookEnabled_ = enabled;
  UpdateControls();
}

void TPictureControls::UpdateControls() {
  const QSignalBlocker b1(PicCB), b2(TransBMPCB);
  PicCB->setChecked(choice_.Used);
  TransBMPCB->setChecked(choice_.Transparent);
  PicCB->setEnabled(lookEnabled_);
  ChangePicBut->setEnabled(lookEnabled_ && choice_.Used);
  TransBMPCB->setEnabled(lookEnabled_ && choice_.Used);
  BMPimportBut->setVisible(choice_.Used);
  BMPimportBut->setEnabled(lookEnabled_ && static_cast<bool>(ShowPictures));
  ChangePicBut->setToolTip(QStr(choice_.File));
}

void TPictureControls::PicCBClick() {
  choice_.Used = PicCB->isChecked();
  // Unticking forgets the file, so ticking again opens the dialog. That path returns early because
  // ChangePicButClick() calls OnChanged itself.
  if (!choice_.Used) choice_.File.clear();
  UpdateControls();
  if (choice_.Used && choice_.File.empty()) {
    ChangePicButClick();
    return;
  }
  if (OnChanged) OnChanged();
}

void TPictureControls::ChangePicButClick() {
  auto* owner = qobject_cast<QWidget*>(parent());
  QFileDialog dlg(owner, kPictureDialogTitle, QStr(pictureFolder_));
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setFileMode(QFileDialog::ExistingFile);
  const QStringList filters = QtNameFilters(kPictureDialogFilter);
  dlg.setNameFilters(filters);
  // A result of 2 selects filters[1]; 0 gives -1 and leaves the filter the dialog starts with.
  const int index = IconSizeFromFileName(choice_.File) - 1;
  if (index >= 0 && index < filters.size()) dlg.selectNameFilter(filters[index]);
  if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
    TakeChosenPicture(choice_, StdStr(dlg.selectedFiles().first()), pictureFolder_);
  UpdateControls();
  // Runs after a cancel too, since PicCBClick() may just have changed Used and leaves the
  // reporting to this call.
  if (OnChanged) OnChanged();
}

void TPictureControls::TransBMPCBClick() {
  choice_.Transparent = TransBMPCB->isChecked();
  if (OnChanged) OnChanged();
}

}  // namespace kv
