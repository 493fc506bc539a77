// A push-like check button for ribbon panels: it stays down while checked, runs its action on
// every click and, set from code, clicks itself. Its image sits left of the caption or above it.
#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <string>

#include "ui/components/controls/RibMenus.h"
#include "engine/platform/KVColors.h"

class QAction;

namespace kv {

class TPNGImageList_GrayDisable;

class TRibButton : public QAbstractButton {
  Q_OBJECT

public:
  explicit TRibButton(QWidget* parent = nullptr);  // 23 high, image left with a margin of 3
  ~TRibButton() override;

  QAction* Action() const { return action_; }
  void SetAction(QAction* action);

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

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  TColor FontColor() const { return fontColor_; }
  void SetFontColor(TColor c) { fontColor_ = c; }

  // The caption width (two lines when word-wrapped), and the image beside it.
  int AutoWidth() const;
  void ApplyAutoWidth() { resize(AutoWidth(), height()); }

  TRibTheme Theme;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool event(QEvent* e) override;

private:
  void ActionChange();
  void Clicked();

  QPointer<QAction> action_;
  bool pushLike_ = true;
  bool wordWrap_ = false;
  bool imageAbove_ = false;
  bool clicksDisabled_ = false;
  bool actionVisible_ = true;
  bool hot_ = false;
  const TPNGImageList_GrayDisable* images_ = nullptr;
  std::string caption_;
  TColor fontColor_ = clWindowText;
};

}  // namespace kv
