// A button of the worksheet: an amount button that stands for a source, an investment fund, a
// group or a formula of the shown book year. It knows what it stands for and hands every
// mouse-down to the worksheet's click handling.
#pragma once

#include <functional>

#include "engine/mainwindow/KZButtonClick.h"
#include "ui/components/controls/TNBGroupBut.h"

namespace kv {

class TKasvoloButton : public TNBGroupBut, public TWerkbladButtonFields, public TClickButton {
  Q_OBJECT

public:
  // Measuring stays paused until the worksheet has set the button up.
  explicit TKasvoloButton(QWidget* owner = nullptr);
  ~TKasvoloButton() override;

  // The button as a build of the worksheet set it up: what it stands for, texts, amounts,
  // lines, colours, fonts, width rule and hint. Measuring is paused; the caller ends it.
  void Apply(const TWerkbladButton& setup);
  // The values of a source shown on this button (the button itself or one of its lines).
  void ApplyValues(const TButtonValues& v);

  // Called with every mouse-down that is not an Alt-drag, after nothing else ran.
  std::function<void(TKasvoloButton&, TMouseKnop, TShiftKeys)> OnKasvoloMouseDown;

  // The click handling's view.
  const TWerkbladButtonFields& Fields() const override { return *this; }
  void BaseMouseDown() override;
  int HitLine() const override { return ClickedLine(); }
  bool Down() const override { return TNBDraw::Down(); }
  void SetDown(bool down) override { TNBDraw::SetDown(down); }
  bool StayUpOnClick() const override { return TNBDraw::StayUpOnClick(); }
  void UnselectLines() override { TNBGroupBut::UnselectLines(); }
  double Bedrag() const override { return TNBGroupBut::Bedrag(); }
  std::string LineBedragText(int line) const override;
  void SetPopupFlag(bool on) override { TNBGroupBut::SetPopupFlag(on); }
  void Collapse() override { TNBGroupBut::Collapse(); }

protected:
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;

private:
  // The mouse-down being handled, for the base class's own mouse-down.
  Qt::MouseButton downButton_ = Qt::NoButton;
  Qt::KeyboardModifiers downShift_;
  int downX_ = 0;
  int downY_ = 0;
};

}  // namespace kv
