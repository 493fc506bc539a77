// A push button whose face shows a chosen colour (BackColor) with its caption on it; the
// windows that let the user pick colours show the current choice with it.
#pragma once

#include <QPushButton>

#include "engine/platform/KVColors.h"

namespace kv {

class TColorButton : public QPushButton {
  Q_OBJECT
public:
  explicit TColorButton(QWidget* parent = nullptr);

  TColor BackColor() const { return backColor_; }
  void SetBackColor(TColor value);
  // Whether the button is drawn as the window's default button.
  void SetButtonStyle(bool isDefault);
  bool IsDefaultStyle() const { return isDefault_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  TColor backColor_ = 0xF0FBFF;  // clCream
  bool isDefault_ = false;
};

}  // namespace kv
