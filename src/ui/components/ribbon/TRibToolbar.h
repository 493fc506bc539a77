// The quick-access toolbar every ribbon carries: a row (or, at the window's side, a column)
// of action buttons and separators that sizes itself to them. It lives on the ribbon's window;
// a right click on an empty part of it opens the toolbar editor.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "ui/components/controls/RibMenus.h"
#include "ui/components/controls/THoverButton.h"
#include "engine/platform/KVColors.h"

class QAction;

namespace kv {

class TPNGImageList_GrayDisable;

class TRibToolButton : public THoverButton {
  Q_OBJECT

public:
  // A separator when `action` is null.
  TRibToolButton(QAction* action, QWidget* parent);
  QAction* Action() const { return action_; }
  bool IsSeparator() const { return separator_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* e) override;

private:
  QPointer<QAction> action_;
  bool separator_ = false;
};

class TRibToolbar : public QWidget {
  Q_OBJECT

public:
  static constexpr int kSeparatorWidth = 5;
  inline static const char* kHint = "Klik met Rechter Muistoets op een leeg deel van de werkbalk te bewerken.";

  explicit TRibToolbar(QWidget* parent = nullptr);
  ~TRibToolbar() override;

  // Buttons from left (top) to right (bottom), hidden ones included.
  const std::vector<TRibToolButton*>& Buttons() const { return buttons_; }
  // A new button (null action: a separator) at the right end, or at the left end.
  TRibToolButton* AddButton(QAction* action, bool append);
  void FreeButtons();
  // The first button whose action has this name (case matters), or null.
  TRibToolButton* FindButton(const QString& actionName) const;

  int ButtonSize() const { return buttonSize_; }
  void SetButtonSize(int size);  // 22, or 38 with large images
  void SetImages(const TPNGImageList_GrayDisable* images);
  const TPNGImageList_GrayDisable* Images() const { return images_; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool value);
  // Opaque with a gradient from top to bottom, or transparent.
  void SetGradient(bool on, TColor top, TColor bottom);
  bool Gradient() const { return gradient_; }
  bool ShowHints() const { return showHints_; }
  void SetShowHints(bool value) { showHints_ = value; }

  // Places the buttons and sizes the bar after them.
  void Arrange();

  TRibTheme Theme;
  // A right click on an empty part of the bar, at that position.
  std::function<void(QPoint)> OnEditRequest;

signals:
  void SizeChanged();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool event(QEvent* e) override;
  void childEvent(QChildEvent* event) override;

private:
  std::vector<TRibToolButton*> buttons_;
  int buttonSize_ = 22;
  const TPNGImageList_GrayDisable* images_ = nullptr;
  bool vertical_ = false;
  bool gradient_ = false;
  TColor gradTop_ = clWhite;
  TColor gradBottom_ = clBtnFace;
  bool showHints_ = true;
};

// On: the toolbar is painted with the gradient from `top` to `bottom`; off: plain and
// transparent.
void SetRibToolbarGradient(TRibToolbar* toolbar, bool on, TColor top, TColor bottom);

}  // namespace kv
