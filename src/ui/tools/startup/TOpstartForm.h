// The start-up window: a borderless picture shown while the main window starts, with the
// program's title and version and the offer to open the last book. It stays in front until
// the user closes it (a click or a key); then the start-up opening of a book runs.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

class QCheckBox;
class QLabel;

namespace kv {

// What the start-up window shows and does, given when it is made.
struct TOpstartInfo {
  std::string ProgramVersion;
  std::string LastBook;             // the most recent book (full name), "" when none
  bool NoRegistryMode = false;      // shows "USB modus"
  int32_t GradientColor1 = 0xFFFFFF;
  bool* AutoOpenLastFile = nullptr;  // the setting the check box edits
  // The start-up opening, run once the window has closed.
  std::function<void()> OpenStartupFile;
};

class TOpstartForm : public QWidget {
  Q_OBJECT
public:
  explicit TOpstartForm(TOpstartInfo info = {}, QWidget* owner = nullptr);

  QLabel* Image3 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label3 = nullptr;
  QCheckBox* OpenLastFileCB = nullptr;

  // The start-up picture: a gradient in the program's colours with its name.
  static QImage StartupPicture(const QSize& size);

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FormShow();
  void FillLastFileLine();
  bool FormKeyPress(QKeyEvent* event);

  const TOpstartInfo info_;
  bool closing_ = false;
};

}  // namespace kv
