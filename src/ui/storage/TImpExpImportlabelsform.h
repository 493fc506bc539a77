// The window "Importeer labels importeren en exporteren": writes the import labels and account
// numbers of the book's sources and counterparties to an exchange file, or merges such a file
// into the book.
#pragma once

#include <functional>
#include <string>

#include "engine/core/KVBook.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kv {

class TImpExpImportlabelsform : public TKZStandaardForm {
  Q_OBJECT

public:
  // `dataFolder`: where the exchange file "KVILexport.txt" is proposed.
  TImpExpImportlabelsform(Book& book, const std::string& dataFolder, QWidget* owner = nullptr);

  // The file dialogs of "Zoeken"; without them the platform's. True when a file was chosen.
  std::function<bool(std::string& fileName)> OpenFileDialog;
  std::function<bool(std::string& fileName)> SaveFileDialog;

  // Whether an import changed the book, for the refreshes of the caller.
  bool Imported = false;

  QRadioButton* ImportRB = nullptr;
  QRadioButton* ExportRB = nullptr;
  QLineEdit* FileEd = nullptr;
  QPushButton* ZoekBut = nullptr;
  QCheckBox* BronLabelsCB = nullptr;
  QCheckBox* BronRekNrCB = nullptr;
  QCheckBox* RelLabelsCB = nullptr;
  QCheckBox* RelRekNrCB = nullptr;
  QGroupBox* ImportOptiesGB = nullptr;
  QRadioButton* AanvullenRB = nullptr;
  QRadioButton* OverschrijvenRB = nullptr;
  QRadioButton* AlleenNieuwRB = nullptr;
  QRadioButton* AltijdRB = nullptr;
  QPushButton* StartBut = nullptr;

private:
  void DirectionChanged();
  void ZoekButClick();
  void StartButClick();

  Book& book_;
  std::string dataFolder_;
};

}  // namespace kv
