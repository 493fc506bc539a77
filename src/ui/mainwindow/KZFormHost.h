// The program's form host: placement from the open book's table, the floating tool windows and
// the function keys through the launchers, the bottom bars in the ribbon's gradient and the
// calendar picker. Installed once by the program at start (and by the window tests).
#pragma once

#include "ui/components/controls/TFormHost.h"

namespace kv {

class TProgramFormHost : public TFormHost {
public:
  void ReadFormData(QWidget* form, int tag, TFormDataEntry& buf) override;
  void WriteFormData(QWidget* form, int tag, TFormDataEntry& buf) override;
  void FormShown(QWidget* form) override;
  void FormReleased(QWidget* form) override;
  bool ShowHints() const override;
  void FunctionKey(int key, bool shift) override;
  bool PaintBottomBar(QImage& picture, int tag) override;
  bool PickDate(const TKalenderContext& context, const QPoint& topLeft, TDateTime& date, TDateTime minDate,
                TDateTime maxDate, bool hideDateCalcBut, QWidget* parent) override;
  std::string DataFolder() const override;
  std::string PictureFolder() const override;
  bool ShowAfbeeldingen(bool importInfo, QWidget* owner) override;
  bool HasPictureWindow() const override { return true; }
  void ShowHelp(int context) override;
  // The run's settings folder and charts folder, while a main window is there.
  std::string ChartLayoutFolder() const override;
  std::string SavedChartsFolder() const override;
};

// The one host of the program, installed by InstallProgramFormHost together with the
// program's ribbon host (KZRibbonHost.h).
void InstallProgramFormHost();

}  // namespace kv
