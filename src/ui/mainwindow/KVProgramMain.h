// The program's main block in two parts that a measurement of a whole start runs too: the
// application as the program sets it up before its windows, and the long-lived windows that
// follow the main window.
#pragma once

class QApplication;

namespace kv {

class TKasvoloMainForm;

// The application's name, version, desktop entry name, icon and Qt's Dutch texts.
void SetUpProgramApplication(QApplication& app);

// After a main window whose start went on, it makes its long-lived windows: the transaction
// entry window, the notes window, the calculator and the calendar, in that order, and the
// new-book wizard it offers.
void CreateProgramWindows(TKasvoloMainForm& mainForm);

}  // namespace kv
