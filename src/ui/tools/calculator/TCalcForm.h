// The calculator window: a keypad, the history grid of the running calculation, the result
// and memory fields and the conversions. Floating beside the other windows it copies its
// result to the clipboard; shown modally on an amount it hands the result back.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "ui/tools/TBesideForm.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/tools/calculator/KVCalculator.h"

class QComboBox;
class QLabel;
class QMenu;
class QToolButton;

namespace kv {

class TKVGrid;
class Book;

class TCalcForm : public TBesideForm {
  Q_OBJECT
public:
  // `currentBook` gives the open book, whose print settings and print fonts the calculation
  // prints with; none, or none open, and the options dialog offers no printing. The
  // conversions come from the form host's folders: the open book's and the program's settings.
  explicit TCalcForm(QWidget* owner = nullptr, std::function<Book*()> currentBook = {},
                     const TFormatSettings& fs = DutchFormatSettings());

  TCalculator Calc;  // the calculation and the options

  // Set before showing (the launchers do): floating or modal, the amount of a modal start,
  // and whether the next show loads the options and clears the calculation.
  bool Floating = true;
  double InitialValue = 0;
  bool ReinitOnShow = true;
  // FormDataBuf, the window-data block of window 44 ("Kasvolo Calculator"): options are read
  // from it when the calculation is reset and written back at closing.


  // "Berekening printen": the history on one page with the calculator's print settings.
  void PrintCalculation();

  // Shows the calculator beside the other windows (focuses it when it is shown already).
  void ShowFloating(bool reset);
  // Shows it modally on an amount; true and the result in `amount` after the transfer.
  bool ExecModal(double& amount);
  // A number from a worksheet button or a grid, taken as if typed.
  void EnterValue(double x);
  // (Re)reads the conversions file and fills the list.
  void LoadConversions();
  QToolButton* KeyButton(int code) const;

  TKVGrid* CalcGrid = nullptr;  // the history, one row per grid row of the calculation
  QLabel* Reslabel = nullptr;
  QLabel* MemLabel = nullptr;
  QToolButton* Fixedbut = nullptr;
  QComboBox* ConvCB = nullptr;
  QToolButton* ConvBut = nullptr;
  QToolButton* SpeedButton29 = nullptr;  // transfer
  QToolButton* SpeedButton30 = nullptr;  // "Opties"
  QMenu* PopupMenu = nullptr;

protected:
  void FormShow() override;
  // The options go into the window-data block, which is marked as holding them.
  void StoreWindowData() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool FormKeyPress(QKeyEvent* event);
  void SpeedButton6Click(int code);
  void FixedbutClick();
  void ConvButClick();
  void SpeedButton29Click();
  void SpeedButton30Click();
  void GridRowChosen(int row);
  void SizeGridColumns();
  void SetFlatButtons(bool flat);
  void SetCalcHeight();
  void RefreshView();

  std::function<Book*()> currentBook_;

  std::map<int, QToolButton*> keys_;
  bool refreshing_ = false;
};

}  // namespace kv
