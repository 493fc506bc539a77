// The welcome window "Welkom", shown at a first run: the user starts with the new-book wizard,
// an ordinary start or the sample book, and may say not to see the window again.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/components/controls/TKZStandaardForm.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace kv {

// What the welcome window starts from and offers, given when it is made.
struct TFirstUseOffer {
  int32_t FirstRun = 1;  // the "First Run" setting as it stands
  // Opens the help at a context number; without it the help button is not offered.
  std::function<void(int context)> ShowHelp;
  // The new-book wizard is there to start.
  bool OfferWizard = true;
};

class TFirstUseForm : public TKZStandaardForm {
  Q_OBJECT
public:
  explicit TFirstUseForm(TFirstUseOffer offer = {}, QWidget* owner = nullptr);

  // The choice: 1 the new-book wizard, 2 an ordinary start, 3 the sample book. Closing the
  // window in any other way counts as an ordinary start.
  uint8_t Choice = 2;
  // The "First Run" setting after the window: ticking "Introductiescherm niet meer weergeven"
  // makes it 0.
  int32_t FirstRun;

  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* Button3 = nullptr;  // "&Start Kasvolo"
  QPushButton* Button4 = nullptr;  // "Start &Wizard"
  QPushButton* Button1 = nullptr;  // "&Open Voorbeeld-Bestand"
  QPushButton* Button2 = nullptr;  // "Lees de &Hulpfile"
  QCheckBox* CheckBox1 = nullptr;

protected:
  void FormShow() override;

private:
  void Choose(uint8_t choice);

  const std::function<void(int context)> showHelp_;
  const bool offerWizard_;
};

}  // namespace kv
