// The window "Bitmap niet gevonden": a button picture could not be loaded. The user may look
// for the file, ignore the error, or switch pictures off for this button or for all buttons.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kv {

class TBMPNFform : public QDialog {
  Q_OBJECT
public:
  // `fileName` the picture file that could not be loaded.
  explicit TBMPNFform(const QString& fileName, QWidget* owner = nullptr);

  QLineEdit* FileNaamEd;
  QCheckBox* AllesUitCB;       // "Alle Bitmaps tijdelijk uitschakelen"
  QCheckBox* PermanentUitCB;   // "Bitmap permanent uitschakelen"
  QCheckBox* StandaardDirCB;   // "Directory instellen als standaard directory voor bitmaps"
  QPushButton* ZoekBut;        // "Bitmap zoeken"
  QPushButton* OKBut;          // "&OK"
  QPushButton* NegeerBut;      // "&Fout negeren"

private:
  void ZoekButClick();
};

}  // namespace kv
