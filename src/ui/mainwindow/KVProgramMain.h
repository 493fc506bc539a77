// The program's main block in parts that a measurement of a whole start runs too: the heap
// prepared first, the application as the program sets it up before its windows, and the
// long-lived windows that follow the main window.
#pragma once

class QApplication;

namespace kv {

class TKasvoloMainForm;

// First of all: the heap is prepared for what the start makes (the application, the windows,
// the worksheet), so that it lies on large pages instead of stopping at every fresh small page.
void PrepareProgramMemory();

// The application's name, version, desktop entry name, icon and Qt's Dutch texts, and the watch
// over typed letters the book's code page lacks (CodePageNotice.h).
void SetUpProgramApplication(QApplication& app);

// After a main window whose start went on, it makes its long-lived windows: the transaction
// entry window, the notes window, the calculator and the calendar, in that order, and the
// new-book wizard it offers.
void CreateProgramWindows(TKasvoloMainForm& mainForm);

}  // namespace kv
