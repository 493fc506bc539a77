// A push-like check button for ribbon panels: it stays down while checked, runs its action on
// every click and, set from code, clicks itself. Its image sits left of the caption or above it.
#pragma once

#include <string>

#include "engine/platform/KVColors.h"
#include "ui/components/ribbon/TRibActionButton.h"

class QAction;

namespace kv {

class TPNGImageList_GrayDisable;

class TRibButton : public TRibActionButton {
  Q_OBJECT

public:
  explicit TRibButton(QWidget* parent = nullptr);  // 23 high, image left with a margin of 3
  ~TRibButton() override;

  bool Checked() const { return isChecked(); }
  // A new value is stored and, push-like, clicks the button (runs the action).
  void SetChecked(bool value);
  bool PushLike() const { return pushLike_; }
  void SetPushLike(bool value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value) { wordWrap_ = value; }
  bool ImageAbove() const { return imageAbove_; }
  void SetImageAbove(bool value) { imageAbove_ = value; }
  void SetImages(const TPNGImageList_GrayDisable* images) { images_ = images; }
  const TPNGImageList_GrayDisable* Images() const;

  TColor FontColor() const { return fontColor_; }
  void SetFontColor(TColor c) { fontColor_ = c; }

  // The caption width (two lines when word-wrapped), and the image beside it.
  int AutoWidth() const;
  void ApplyAutoWidth() { resize(AutoWidth(), height()); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void ActionChange() override;

private:
  void Clicked();

  bool pushLike_ = true;
  bool wordWrap_ = false;
  bool imageAbove_ = false;
  bool clicksDisabled_ = false;
  const TPNGImageList_GrayDisable* images_ = nullptr;
  TColor fontColor_ = clWindowText;
};

}  // namespace kv
