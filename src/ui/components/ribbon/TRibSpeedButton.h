// The ribbon's command button: large (glyph above a two-line caption) or small (25 x 25, no
// caption), bound to an action whose picture it draws from the ribbon's image lists; with a
// list of actions it is a split button whose lower part drops down a menu of them. A right
// click puts its action on the quick-access toolbar or takes it off.
#pragma once

#include <QImage>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/KVColors.h"
#include "ui/components/ribbon/TRibActionButton.h"

class QAction;

namespace kv {

class TPNGImageList_GrayDisable;
class TRibPageControl;

class TRibSpeedButton : public TRibActionButton {
  Q_OBJECT

public:
  enum class TGlyphLayout { GlyphTop, GlyphLeft };

  explicit TRibSpeedButton(QWidget* parent = nullptr);  // flat, 60 x 70 at top 3, glyph above
  ~TRibSpeedButton() override;

  bool RibSmallButton() const { return small_; }
  void SetRibSmallButton(bool value);  // 25 x 25 without a caption
  int RibButtonSpacing() const { return spacing_; }
  void SetRibButtonSpacing(int value) { spacing_ = value; }
  int RibGroupIndex() const { return groupIndex_; }
  void SetRibGroupIndex(int value);
  // Buttons of one group index (under one parent) are down one at a time; with AllowAllUp a
  // click on the down button releases it.
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool value) { allowAllUp_ = value; }
  bool Down() const;
  void SetDown(bool value);
  const std::vector<QAction*>& RibPopupActionlist() const { return popupActions_; }
  void SetRibPopupActionlist(const std::vector<QAction*>& actions);
  TGlyphLayout Layout() const { return layout_; }
  void SetLayout(TGlyphLayout value);

  // The ribbon's and the panels' own small buttons: skipped by the layout, no automatic width.
  bool Launcher() const { return launcher_; }
  void SetLauncher(bool value) { launcher_ = value; }
  // The action a right click puts on the toolbar when the button has none of its own (a
  // panel's launcher: the panel's action).
  void SetContextAction(QAction* action) { contextAction_ = action; }
  // A picture of its own, for buttons without an action.
  void SetGlyph(const QImage& glyph);
  const QImage& Glyph() const { return glyph_; }
  // The list the action's picture comes from; unset, the ribbon's large list (small buttons:
  // its small list).
  void SetImages(const TPNGImageList_GrayDisable* images);
  const TPNGImageList_GrayDisable* Images() const;

  // The caption as shown: a large button shows two lines, a small one none.
  std::string DisplayCaption() const;
  TColor FontColor() const { return fontColor_; }
  void SetFontColor(TColor c);

  // After the window has built its controls: saves the caption colour, builds the split
  // button's menu.
  void Loaded();

  // Glyph and caption rectangles as the standard speed-button layout places them.
  struct TButtonLayout {
    QRect Glyph;
    QRect Text;
  };
  TButtonLayout CalcButtonLayout() const;
  QSize GlyphSize() const;
  // The y of the split line (split buttons only; -1 otherwise).
  int SplitLine() const;
  bool UpperHot() const { return upperHot_; }
  bool MouseInside() const { return Hot(); }
  TRibMenu* DropDownMenu() const { return menu_; }

  // The width the caption asks (RibSpeedButtonAutoWidth); small and launcher buttons keep theirs.
  int AutoWidth() const;
  void ApplyAutoWidth();

  std::function<void()> OnClick;  // a button without an action

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void ActionChange() override;

private:
  void Clicked();
  void BuildDropDownMenu();
  void Paint(QPainter& p);

  QPointer<QAction> contextAction_;
  bool small_ = false;
  int spacing_ = 3;
  int groupIndex_ = 0;
  bool allowAllUp_ = false;
  bool down_ = false;
  std::vector<QAction*> popupActions_;
  TGlyphLayout layout_ = TGlyphLayout::GlyphTop;
  bool launcher_ = false;
  QImage glyph_;
  const TPNGImageList_GrayDisable* images_ = nullptr;
  TColor fontColor_ = clWindowText;
  TColor savedFontColor_ = clWindowText;
  int lastMouseY_ = -1;
  bool upperHot_ = true;
  TRibMenu* menu_ = nullptr;
};

// Drops a split button's menu down just below it, on the theme menu colour.
void ShowDropDownMenu(TRibSpeedButton* button);
// Fits a speed button's width to its caption.
void RibSpeedButtonAutoWidth(TRibSpeedButton* button);

}  // namespace kv
