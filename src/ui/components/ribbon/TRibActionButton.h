// What the ribbon's command buttons share: the command they are bound to, whose enabled state,
// visibility and screen tip they take, their caption (the command's while there is one), the
// ribbon's theme, and no tool tips while the ribbon's hints are off.
#pragma once

#include <QPointer>
#include <string>

#include "ui/components/controls/RibMenus.h"
#include "ui/components/controls/THoverButton.h"

class QAction;
class QMouseEvent;

namespace kv {

class TRibPageControl;

// The ribbon a control sits in, or null.
TRibPageControl* RibbonOf(const QWidget* w);
// True for a tool-tip event of a control whose ribbon has its hints switched off: the
// control then swallows it.
bool RibbonTipSuppressed(const QWidget* w, const QEvent* e);
// A right mouse press on a command of a ribbon: its action goes onto the ribbon's toolbar (or
// is hidden or shown there) and the press is taken; without an action or a ribbon it is
// left to the panel.
void RightPressOnCommand(const QWidget* w, QAction* action, QMouseEvent* event);

class TRibActionButton : public THoverButton {
  Q_OBJECT

public:
  using THoverButton::THoverButton;

  QAction* Action() const { return action_; }
  // Binds the button to `action` (null: none) and follows it from now on.
  void SetAction(QAction* action);

  // The caption as stored: the action's while there is one.
  std::string Caption() const;
  void SetCaption(const std::string& caption);

  TRibTheme Theme;

protected:
  // After the action was set or changed; a button calls FollowAction for what all share.
  virtual void ActionChange() = 0;
  // The action's enabled state and screen tip; its visibility only when the action's own
  // changed, so a folded panel keeps its buttons hidden.
  void FollowAction();
  bool event(QEvent* e) override;

  QPointer<QAction> action_;

private:
  bool actionVisible_ = true;
  std::string caption_;
};

}  // namespace kv
