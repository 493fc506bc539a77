// The export settings "Overschrijvingen Exporteren": the file to write, the period, comma or
// tab separated and the long layout. The export reads the controls after "&Exporteren"; the
// window keeps its values for the next time in its window-data block (window 16).
#pragma once

#include <functional>
#include <string>

#include "ui/components/controls/TKZStandaardForm.h"
#include "engine/tools/export/KVExportOSSettings.h"
#include "ui/components/controls/KVKalenderQt.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kv {

class TEnterdate;

class TExportOSForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // The dates fall back to the book's years 1 January `firstYear` .. 31 December `lastYear`;
  // the date fields read dates in the user's format and mark the days of `context`. The file
  // dialog starts in `dataFolder`, the open book's folder, where a name without a folder goes.
  TExportOSForm(QWidget* owner, const TKalenderContext& context, int firstYear, int lastYear,
                std::string dataFolder = {});

  // The file dialog ("" when cancelled), started on a file name. Tests replace it.
  std::function<std::string(const std::string& startFile)> ChooseFile;

  // What the controls hold now.
  TExportOSSettings Settings() const;

  QLineEdit* ExpFileNameEd = nullptr;
  QPushButton* BitBtn5 = nullptr;  // "Zoek Bestand"
  TEnterdate* StartDateEd = nullptr;
  TEnterdate* EndDateEd = nullptr;
  QRadioButton* KDRB = nullptr;
  QRadioButton* TDRB = nullptr;
  QCheckBox* ExtFormatCB = nullptr;
  QPushButton* BitBtn3 = nullptr;  // "&TIP"
  QPushButton* Button1 = nullptr;  // "&Exporteren"
  QPushButton* Button2 = nullptr;  // "&Annuleren"

public slots:
  void done(int result) override;

protected:
  void FormShow() override;

private:
  void BitBtn5Click();
  void BitBtn3Click();
  void BitBtn2Click();

  int firstYear_, lastYear_;
  std::string dataFolder_;
};

}  // namespace kv
