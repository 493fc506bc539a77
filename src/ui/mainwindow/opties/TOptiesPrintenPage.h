// The options window's page "&Printen": the print margins (also for every list window at once),
// the fonts of printed reports and tables, the colour switches and the program printer's set-up.
#pragma once

#include "ui/mainwindow/TOptiesFormParts.h"

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace kv {

class TOptiesPrintenPage : public TOptiesFormPage {
public:
  TOptiesPrintenPage(TOptiesContext& ctx, QDialog* form, bool& loading, TOptiesPicks picks, QWidget* page);

  void Load(const TOptiesFormValues& v);
  void Read(TOptiesFormValues& v) const;

  QSpinBox* LMarginUD = nullptr;
  QSpinBox* RMarginUD = nullptr;
  QSpinBox* TMarginUD = nullptr;
  QSpinBox* BMarginUD = nullptr;
  QPushButton* AllMarginsBut = nullptr;
  QPushButton* HeaderFontBut = nullptr;
  QPushButton* SubHeaderFontBut = nullptr;
  QPushButton* FixedFontBut = nullptr;
  QPushButton* CellFontBut = nullptr;
  QCheckBox* PrintBGCB = nullptr;
  QCheckBox* PrintColorCB = nullptr;
  QPushButton* PrinterBut = nullptr;

private:
  void ChangePrintFont(FontRecord TOpties::*field);
};

}  // namespace kv
