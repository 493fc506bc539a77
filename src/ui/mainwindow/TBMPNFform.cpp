/*
 * Builds the window for a missing button picture and lets the user correct the path by browsing.
 * It carries out none of the choices itself: the caller reads the path and the check boxes from
 * the public widgets after the window closes, and tells OK from ignore by the result code.
 */
#include "ui/mainwindow/TBMPNFform.h"

#include "ui/components/controls/NamedWidgets.h"
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/platform/ODialog.h"

namespace kv {

TBMPNFform::TBMPNFform(const QString& fileName, QWidget* owner) : QDialog(owner) {
  setWindowTitle("Bitmap niet gevonden");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  FileNaamEd = Named<QLineEdit>(this, "FileNaamEd");
  auto check = [this](const char* name, const char* caption) {
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(name);
    return c;
  };
  AllesUitCB = check("AllesUitCB", "Alle Bitmaps tijdelijk uitschakelen");
  PermanentUitCB = check("PermanentUitCB", "Bitmap permanent uitschakelen");
  StandaardDirCB = check("StandaardDirCB", "Directory instellen als standaard directory voor bitmaps");
  auto button = [this](const char* name, const char* caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    // Buttons in a dialog are auto-default unless told otherwise, and one with the focus would
    // then take the Enter key. With this off, Enter keeps meaning OK, the default set below.
    b->setAutoDefault(false);
    return b;
  };
  ZoekBut = button("ZoekBut", "Bitmap zoeken");
  OKBut = button("OKBut", "&OK");
  NegeerBut = button("NegeerBut", "&Fout negeren");
  OKBut->setDefault(true);

  auto* file = new QHBoxLayout;
  file->addWidget(FileNaamEd, 1);
  file->addWidget(ZoekBut);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBut);
  buttons->addWidget(NegeerBut);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(file);
  layout->addWidget(AllesUitCB);
  layout->addWidget(PermanentUitCB);
  layout->addWidget(StandaardDirCB);
  layout->addLayout(buttons);
  resize(520, 180);

  connect(ZoekBut, &QPushButton::clicked, this, &TBMPNFform::ZoekButClick);
  connect(OKBut, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(NegeerBut, &QPushButton::clicked, this, [this] { done(mrIgnore); });
  FileNaamEd->setText(fileName);
}

void TBMPNFform::ZoekButClick() {
  // The search opens at the path now in the field; a bare name such as "logo.bmp" is resolved
  // against the current directory.
  const QFileInfo current(FileNaamEd->text());
  const QString name =
      QFileDialog::getOpenFileName(this, "Zoek Bitmap", current.absoluteFilePath(), "Bitmap Files (*.bmp)");
  // A cancelled search gives an empty name, and the path in the field then stays.
  if (!name.isEmpty()) FileNaamEd->setText(name);
}

}  // namespace kv
