// The theme colours the ribbon and its menus draw with, the owner-drawn menu of the ribbon
// (also used by other windows for their popup menus) and the small glyphs the ribbon draws
// itself: the corner arrow of launchers and of the options button.
#pragma once

#include <QImage>
#include <QMenu>
#include <QProxyStyle>
#include <array>
#include <string>

#include "engine/platform/KVColors.h"

namespace kv {

class TPNGImageList_GrayDisable;

// Text, menu, menu highlight, window and button-face colour, and whether a dark style is on.
// System colours are resolved through the palette of the widget that draws.
struct TRibTheme {
  std::array<TColor, 5> Colors = {clWindowText, clMenu, clMenuHighlight, clWindow, clBtnFace};
  bool DarkModeSetting = false;
  TColor Text() const { return Colors[0]; }
  TColor Menu() const { return Colors[1]; }
  TColor MenuHighlight() const { return Colors[2]; }
  TColor Window() const { return Colors[3]; }
  TColor ButtonFace() const { return Colors[4]; }
};

// Set on the action of a radio button: a folded panel's menu shows it as a radio item.
inline constexpr const char* kRibRadioItemProperty = "RibRadioItem";

// The colour as the widget's palette shows it.
QColor ThemeQColor(TColor c, const QWidget* w);

// One item as the styled menu draws it.
struct TStyledMenuItem {
  std::string Caption;       // "-" or Separator: a line
  std::string ShortCut;      // drawn at the right, may be empty
  bool Separator = false;
  bool Checked = false;
  bool Radio = false;
  bool Enabled = true;
  bool HasSubmenu = false;
  const QImage* Image = nullptr;
};

// Draws one item into `r`: highlighted in the menu-highlight colour with white text when
// selected, else on the button face in the text colour; a check mark ("•" for radio items,
// "✔" otherwise) or the image at x = 4, the caption from x = 24 (bold when checked).
void DrawStyledMenuItem(QPainter& p, const QRect& r, const TStyledMenuItem& item, bool selected,
                        const TRibTheme& theme, const QWidget* colorsFrom);

// A popup menu that draws its items with DrawStyledMenuItem; images by the actions' image
// index from `Images`. A greyed item shows its screen tip when it says why.
class TRibMenu : public QMenu {
  Q_OBJECT

public:
  explicit TRibMenu(QWidget* parent = nullptr);
  ~TRibMenu() override;

  TRibTheme Theme;
  const TPNGImageList_GrayDisable* Images = nullptr;
  TColor Background() const { return background_; }
  void SetBackground(TColor c) {
    background_ = c;
    update();
  }
  // A submenu of the same look.
  TRibMenu* AddSubMenu(const QString& caption);

  TStyledMenuItem ItemOf(const QAction* a) const;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  TColor background_ = clMenu;
  QProxyStyle* style_ = nullptr;
};

// Sets a popup menu's background (the colour between and around its items).
void SetMenuBackground(TRibMenu* menu, TColor color);

// The 8 x 8 corner arrow of launchers and of the options button, in `color` on transparency.
QImage CornerArrowGlyph(const QColor& color);
// A filled triangle pointing left or right, 8 x 8 on a transparent background.
QImage TriangleGlyph(const QColor& color, bool left);
// A 12 x 12 glyph: one bold "Courier New" 10 character written at (2, -2) on `background`.
QImage LetterGlyph(const QString& letter, const QColor& text, const QColor& background, bool italic);

}  // namespace kv
