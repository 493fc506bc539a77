// What a window on the base form, a date field and the grid's filter dialog ask of the program
// around them: the window's placement, the floating tool windows that step aside and come back,
// the function keys, the look of the bottom bar, the calendar that picks a date, the help pages
// and the run's folders (the open book's, the button pictures', the charts'). The program
// installs its host once at start (tests install the same one); without a host a window keeps
// no placement, the function keys do nothing, a date is typed, not picked, and no help page
// opens. F1 anywhere in the program asks the host for the help of the window it was pressed in
// (its help context, below).
#pragma once

#include <QPoint>
#include <string>

#include "engine/components/controls/KZFormData.h"
#include "engine/platform/KVDateCore.h"

class QImage;
class QWidget;

namespace kv {

struct TKalenderContext;

class TFormHost {
public:
  virtual ~TFormHost() = default;

  // Places window `form` (window number `tag`) from the placement table and loads its entry.
  virtual void ReadFormData(QWidget* /*form*/, int /*tag*/, TFormDataEntry& /*buf*/) {}
  // Stores the window's position, state and entry `buf`.
  virtual void WriteFormData(QWidget* /*form*/, int /*tag*/, TFormDataEntry& /*buf*/) {}
  // As `form` shows: the floating windows the user wants come back beside it.
  virtual void FormShown(QWidget* /*form*/) {}
  // As `form` hides or closes: floating windows it carried move to the window below it.
  virtual void FormReleased(QWidget* /*form*/) {}
  // False when the user switched hints off.
  virtual bool ShowHints() const { return true; }
  // F5, F6, F7, Shift+F7 and F12 released in a window: the file manager, the calculator, the
  // calendar, the date calculator and the notes window.
  virtual void FunctionKey(int /*key*/, bool /*shift*/) {}
  // Paints the bottom bar's picture of window `tag`; false when the bar stays plain.
  virtual bool PaintBottomBar(QImage& /*picture*/, int /*tag*/) { return false; }
  // The modal calendar at `topLeft` (screen position): true, with `date` set and held within
  // min..max, when the user picked a date.
  virtual bool PickDate(const TKalenderContext& /*context*/, const QPoint& /*topLeft*/, TDateTime& /*date*/,
                        TDateTime /*minDate*/, TDateTime /*maxDate*/, bool /*hideDateCalcBut*/,
                        QWidget* /*parent*/) {
    return false;
  }
  // The open book's folder, ending in "/"; "" without a program.
  virtual std::string DataFolder() const { return {}; }
  // The folder of the button pictures, ending in "/"; "" without a program.
  virtual std::string PictureFolder() const { return {}; }
  // The picture window "Afbeeldingen", with its import panel when asked. False when the
  // program has no picture window to show.
  virtual bool ShowAfbeeldingen(bool /*importInfo*/, QWidget* /*owner*/) { return false; }
  virtual bool HasPictureWindow() const { return false; }
  // The on-line help page of help context `context`.
  virtual void ShowHelp(int /*context*/) {}
  // The folder of the chart options' own settings file, ending in "/": the user's application
  // data folder of the program.
  virtual std::string ChartSettingsFolder() const;
  // The program's settings folder, ending in "/": the charts' layouts (".gof"), the weather data
  // and the other files a window keeps beside its charts. "" without a program: a window then
  // loads no layout and offers no chart that needs one.
  virtual std::string ChartLayoutFolder() const { return {}; }
  // The folder the chart window saves charts to and opens saved charts from; "" without a program.
  virtual std::string SavedChartsFolder() const { return {}; }
};

// Installs the host every window uses from now on; nullptr restores the host that does nothing.
// With a host installed, F1 (pressed in any window, menu or box of the application) opens the
// help of HelpContextOf the widget it reached.
void InstallFormHost(TFormHost* host);
TFormHost& FormHost();

// A window's help context: the number its help page is found by. A window keeps it in its
// property "HelpContext" and changes it with its active page where it has pages of their own.
inline constexpr const char* kHelpContextProperty = "HelpContext";
void SetHelpContext(QWidget* window, int context);
// The help context of `widget`: its own, else that of the first parent or owner that has one;
// 0 when none has.
int HelpContextOf(const QWidget* widget);
// The help of the window `widget` is in (the ribbon's "Scherm Help", F1, help buttons).
void ShowWindowHelp(const QWidget* widget);

}  // namespace kv
