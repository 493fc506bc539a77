// A main window that keeps the rules: one member function.
#pragma once
#include "ui/mainwindow/TKasvoloMainView.h"

class TKasvoloMainForm : public QMainWindow {
  Q_OBJECT
  friend class TRunWindows;

public:
  explicit TKasvoloMainForm(QWidget* parent = nullptr);
  std::function<void(int context)> ShowHelp;
  std::function<void()> Quit = []() { QCoreApplication::exit(0); };
  std::unique_ptr<TKasvoloMainView> View;

private:
  bool closed_ = false;  // void NotAFunction();
};
