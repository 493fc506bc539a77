// The options window's page "&Weergave": the funds' return colours and hints, the other hints,
// the button markers, menu icons and status bars, the calendar's holidays, IBAN blocks and the
// skin, whose choice switches the program's style at once and adapts the table colours.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/mainwindow/KVOptiesTabellen.h"
#include "ui/mainwindow/TOptiesFormParts.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace kv {

class TOptiesWeergavePage : public TOptiesFormPage {
public:
  struct TLinks {
    std::function<void()> StyleSwitched;   // the program switched its style: the samples follow it
    std::function<void()> ColoursChanged;  // the table colours were adapted: the samples show them
  };
  TOptiesWeergavePage(TOptiesContext& ctx, QDialog* form, bool& loading, TOptiesPicks picks, QWidget* page,
                      TLinks links);

  void Load(const TOptiesFormValues& v);
  void Read(TOptiesFormValues& v) const;
  // The skin list with the active style chosen; filling it is no choice.
  void ShowSkins();

  QCheckBox* BelfRendCB = nullptr;
  QSpinBox* BelfMonthsUD = nullptr;
  QSpinBox* BelfPercUD = nullptr;
  QCheckBox* BelfHintsCB = nullptr;
  QCheckBox* ShowHintsCB = nullptr;
  QCheckBox* RekNrHintsCB = nullptr;
  QCheckBox* BankOnlyCB = nullptr;
  QCheckBox* RenteHintsCB = nullptr;
  QCheckBox* InfoMarkerCB = nullptr;
  QCheckBox* GroupMarkerCB = nullptr;
  QCheckBox* MenuIconsCB = nullptr;
  QCheckBox* StatusbarCB = nullptr;
  QCheckBox* StatusBarLeftCB = nullptr;
  QCheckBox* FDCalCB = nullptr;
  QCheckBox* FDEDCB = nullptr;
  QPushButton* HolidaysBut = nullptr;
  QCheckBox* IBANCB = nullptr;
  QComboBox* SkinCB = nullptr;
  QLabel* SkinWarning1 = nullptr;
  QLabel* SkinWarning2 = nullptr;
  QCheckBox* AdjustTabColorsCB = nullptr;
  QCheckBox* AdjustGrafColorsCB = nullptr;
  QPushButton* SkinColorsBut = nullptr;

private:
  void BelfRendCBClick();
  void HolidaysButClick();
  void SkinCBChange();
  void AdjustTabColorsCBClick();
  void SkinColorsButClick();
  void ShowSkinWarnings(bool highlighted);
  TStyleColors ActiveStyleColors() const;

  TLinks links_;
  std::vector<std::string> skinItems_;
};

}  // namespace kv
