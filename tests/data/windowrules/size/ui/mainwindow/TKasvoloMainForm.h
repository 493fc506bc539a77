// A main window past the limit: 36 member functions here, 35 in the view.
#pragma once

// The count of 36 is the constructor, the destructor, the two const readers and the thirty-two
// commands. Quit holds a callable, so it is a data member and stays out of the count.
class TKasvoloMainForm : public QMainWindow {
  Q_OBJECT

public:
  explicit TKasvoloMainForm(QWidget* parent = nullptr);
  ~TKasvoloMainForm() override;
  bool Terminated() const { return terminated_; }
  std::vector<std::string> Names(bool all) const;
  // Can be replaced on each object; until then a call asks Qt's event loop to end with exit code
  // 0.
  std::function<void()> Quit = []() { QCoreApplication::exit(0); };

private:
  void Command0();
  void Command1();
  void Command2();
  void Command3();
  void Command4();
  void Command5();
  void Command6();
  void Command7();
  void Command8();
  void Command9();
  void Command10();
  void Command11();
  void Command12();
  void Command13();
  void Command14();
  void Command15();
  void Command16();
  void Command17();
  void Command18();
  void Command19();
  void Command20();
  void Command21();
  void Command22();
  void Command23();
  void Command24();
  void Command25();
  void Command26();
  void Command27();
  void Command28();
  void Command29();
  void Command30();
  void Command31();
  bool terminated_ = false;
};
