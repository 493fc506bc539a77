// The worksheet's modes and the several-buttons commands of the tools page: a mode command
// chooses what a click on a button does; "Meerdere buttons bewerken" marks buttons and aligns,
// spaces, sizes, colours or moves them together, with one step of undo.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/mainwindow/KZModeActions.h"
#include "engine/mainwindow/KZMeerdereButtons.h"
#include "engine/mainwindow/KZPlaatsButtons.h"

class QMainWindow;

namespace kv {

class TKasvoloMainView;
class TKVRun;
class TRibPageControl;
class TWerkblad;

class TMultiButtonCommands {
public:
  // The commands are `window`'s, on `ribbon`'s tools page, over the worksheet `view` shows.
  TMultiButtonCommands(QMainWindow& window, TKVRun& run, TWerkblad& werkblad, TKasvoloMainView& view,
                       TRibPageControl& ribbon);

  // A mode command: the worksheet's state, and the several-buttons mode ends.
  void ModeAction(const TModeAction& action);
  // "Meerdere buttons bewerken" switched on or off (as its command shows).
  void ButtonsBewerken();
  // A several-buttons command on the marked buttons, and its undo.
  void Execute(uint8_t code);
  void Undo();

private:
  void StartMoveTogether(const std::vector<TMultiButton>& marked);
  std::vector<TMultiButton> WorksheetButtons(bool markedOnly) const;
  void ApplyWorksheetButtons(const std::vector<TMultiButton>& buttons, uint8_t code);
  TPlaatsGeometry SheetGeometry() const;

  QMainWindow& window_;
  TKVRun& run_;
  TWerkblad& werkblad_;
  TKasvoloMainView& view_;
  TRibPageControl& ribbon_;
};

}  // namespace kv
