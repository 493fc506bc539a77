// What a mouse-down on a worksheet button does, without a window: by the keys held, the mouse
// button and the application state it fills the selection slots (from source, to source,
// group, fund, formula), makes or deletes connections, copies amounts and account numbers,
// refuses with a beep, and asks the main window to open the window of the chosen command
// (a new transaction from two sources, an editor, a list, an overview or a popup menu).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/mainwindow/KZButtons.h"
#include "engine/mainwindow/KZVerbindingen.h"

namespace kv {

enum class TMouseKnop : uint8_t { mkLinks, mkRechts, mkMidden };

struct TShiftKeys {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
};

// The clicked button as the click handling sees it.
class TClickButton {
public:
  virtual ~TClickButton() = default;
  virtual const TWerkbladButtonFields& Fields() const = 0;
  // The base button's own mouse-down: it presses the button, or toggles the mark of the line
  // under the mouse.
  virtual void BaseMouseDown() {}
  // The line under the mouse at this mouse-down; -1 for none.
  virtual int HitLine() const { return -1; }
  virtual bool Down() const { return false; }
  virtual void SetDown(bool /*down*/) {}
  virtual bool StayUpOnClick() const { return false; }
  virtual void UnselectLines() {}
  virtual double Bedrag() const { return 0; }
  // The amount text a line shows.
  virtual std::string LineBedragText(int /*line*/) const { return {}; }
  // While set, leaving the button with the mouse does not close its lines.
  virtual void SetPopupFlag(bool /*on*/) {}
  virtual void Collapse() {}
};

// The popup menus of the main window a right click opens.
enum class TButtonPopup : uint8_t { StdButtonPopup, BelfPopUp, GroupPopUp, FrmlPopup };

// The worksheet around a click: the platform (beep, clipboard, the calculator), the buttons'
// stay-up and expansion switches, the status after every click and the buttons the
// connections work with.
class TClickHost {
public:
  virtual ~TClickHost() = default;

  virtual void Beep() {}
  virtual void SetClipboardText(const std::string& /*text*/) {}
  virtual bool CalculatorVisible() const { return false; }
  virtual void CalculatorEnterValue(double /*value*/) {}
  virtual void SetButtonsStayUp(bool /*value*/) {}
  virtual void SetButtonsExpansion(bool /*value*/) {}
  virtual void UpdateStatusBar() {}
  // The sheet whose buttons the connections stand on; there is no neutral one to give.
  virtual TVerbindingSheet& Verbindingen() = 0;
};

// The main window's part in a click: placing a button that is being moved (its click on the
// empty worksheet), the popup menus of the buttons, and the windows and commands the state
// actions start, with the arguments of their launchers.
class TButtonCommands {
public:
  virtual ~TButtonCommands() = default;

  // Every request has an empty default: without a window for it nothing is opened or done.
  virtual void PaintBoxClick(TClickButton& /*button*/) {}
  // Returns when the menu has closed.
  virtual void ShowPopup(TButtonPopup /*menu*/, TClickButton& /*button*/) {}

  virtual void CreateOS(int /*vanBron*/, int /*naarBron*/) {}
  virtual void EditBronnen(int /*bron*/) {}
  virtual void EditBelfondsen(int /*fonds*/, int /*mode*/) {}
  virtual void DeleteBron(int /*bron*/, bool /*ask*/, int /*mode*/) {}
  virtual void EditGroepen(int /*groep*/, int /*mode*/) {}
  virtual void ShowFormuleEditor(int /*formule*/, bool /*deleteIt*/, bool /*isNew*/, bool /*refresh*/,
                                 int /*year*/) {}
  virtual void ShowOverLijst(int /*mode*/, int /*nr*/) {}
  virtual void ShowBronGroepOverzicht(bool /*isBron*/, bool /*verdeling*/, bool /*boekjaarView*/, int /*nr*/) {}
  virtual void ShowMaandsaldos(int /*bron*/, int /*mode*/) {}
  virtual void ShowGroepMaandsaldos(int /*groep*/) {}
  virtual void ShowBronSaldos(int /*bron*/, int /*mode*/) {}
  virtual void ShowGroepSaldos(int /*groep*/) {}
  virtual void ShowCompBelf(int /*mode*/, int /*fonds*/) {}
  virtual void NewKoerswijziging(int /*fonds*/) {}
  virtual void ShowFormulaList(int /*formule*/) {}
  virtual void ShowWijzigBudget(int /*bron*/, int /*year*/) {}
  // The balance forecaster for a source (kind 0) or a group (kind 1).
  virtual void ShowSaldoVoorspeller(int /*nr*/, int /*kind*/, int /*extra*/) {}
  virtual void EditKoerswijzigingen(int /*fonds*/) {}
};

struct TClickContext {
  Book& book;
  Session& session;
  TWerkbladState& state;
  TClickHost& host;
  // The main window; without one (before the main window is there) the requests it would
  // carry out are not made.
  TButtonCommands* commands = nullptr;
};

// The mouse-down on a worksheet button. Failures are reported and abandon the click.
void ButtonMouseDown(TClickContext& ctx, TClickButton& button, TMouseKnop knop, TShiftKeys shift);

}  // namespace kv
