/*
 * Ties a ribbon button to its action and holds the helpers that find the ribbon around a control.
 * A change signal from the action leads to ActionChange, where a derived button calls FollowAction
 * to take over the shared state.
 */
#include "ui/components/ribbon/TRibActionButton.h"

#include <QAction>
#include <QMouseEvent>

#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TRibPageControl* RibbonOf(const QWidget* w) {
  for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
    if (auto* r = qobject_cast<TRibPageControl*>(p)) return r;
  return nullptr;
}

bool RibbonTipSuppressed(const QWidget* w, const QEvent* e) {
  if (e->type() != QEvent::ToolTip) return false;
  const TRibPageControl* ribbon = RibbonOf(w);
  return ribbon && !ribbon->RibShowHint();
}

void RightPressOnCommand(const QWidget* w, QAction* action, QMouseEvent* event) {
  TRibPageControl* ribbon = RibbonOf(w);
  if (action && ribbon) {
    ribbon->ToolbarToggleAction(action);
    event->accept();
  } else {
    event->ignore();  // the panel asks whether to hide itself
  }
}

// The old action is disconnected first, or its changes would still reach this button. Binding
// applies the action's visibility at once; later FollowAction applies it only when it differs from
// the remembered value.
void TRibActionButton::SetAction(QAction* action) {
  if (action_) disconnect(action_, nullptr, this, nullptr);
  action_ = action;
  if (action_) {
    connect(action_, &QAction::changed, this, [this]() { ActionChange(); });
    actionVisible_ = action_->isVisible();
    setHidden(!actionVisible_);
  }
  ActionChange();
}

void TRibActionButton::FollowAction() {
  if (!action_) return;
  setEnabled(action_->isEnabled());
  if (action_->isVisible() != actionVisible_) {
    actionVisible_ = action_->isVisible();
    setHidden(!actionVisible_);
  }
  setToolTip(action_->toolTip());
}

// The action pointer becomes null when the action is destroyed, and the stored caption then shows
// again.
std::string TRibActionButton::Caption() const { return action_ ? StdStr(action_->text()) : caption_; }

void TRibActionButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  update();
}

bool TRibActionButton::event(QEvent* e) {
  if (RibbonTipSuppressed(this, e)) return true;
  return THoverButton::event(e);
}

}  // namespace kv
