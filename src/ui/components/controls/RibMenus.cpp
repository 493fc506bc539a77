/*
 * Draws the program's popup menus itself instead of leaving the items to Qt's style. TRibMenuStyle
 * gives each item its size, from which QMenu lays out the geometry; paintEvent then turns each
 * visible action into a TStyledMenuItem with ItemOf and paints it with DrawStyledMenuItem.
 * Measuring and drawing must agree on the caption column and the font, or texts get cut off. The
 * glyph functions at the end paint small pictures pixel by pixel or from a letter.
 */
#include "ui/components/controls/RibMenus.h"
#include "ui/components/controls/RibActions.h"

#include <QAction>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QToolTip>

#include "engine/platform/KZUtilsText.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "engine/components/ribbon/RibLayout.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"

namespace kv {
namespace detail {
namespace {

// Left edge of the captions in pixels; the column before it holds the check mark or the picture.
// The size calculation and the drawing both use it.
constexpr int kCaptionX = 24;

// Item sizes for the owner-drawn menu: room for the mark or image, the caption and the
// short-cut.
class TRibMenuStyle : public QProxyStyle {
public:
  using QProxyStyle::QProxyStyle;
  // Measures in bold, because a checked item is drawn bold and must still fit. Qt passes the
  // short-cut after a tab in the text, so the two are split and measured apart. A caption of 50
  // pixels with a short-cut of 40 gives 24 + 50 + 16 + 40 + 16 = 146; a submenu adds 16 for its
  // arrow. The '&' marks are removed since they take no width.
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    if (type != CT_MenuItem) return QProxyStyle::sizeFromContents(type, option, size, widget);
    const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!mi) return QProxyStyle::sizeFromContents(type, option, size, widget);
    if (mi->menuItemType == QStyleOptionMenuItem::Separator) return {kCaptionX + 10, 7};
    QFont bold = mi->font;
    bold.setBold(true);
    const QFontMetrics fm(bold);
    QString text = mi->text;
    QString shortCut;
    const qsizetype tab = text.indexOf('\t');
    if (tab >= 0) {
      shortCut = text.mid(tab + 1);
      text = text.left(tab);
    }
    int w = kCaptionX + fm.horizontalAdvance(QString(text).remove('&')) + 16;
    if (!shortCut.isEmpty()) w += fm.horizontalAdvance(shortCut) + 16;
    if (mi->menuItemType == QStyleOptionMenuItem::SubMenu) w += 16;
    return {w, std::max(22, fm.height() + 6)};
  }
};

}  // namespace
}  // namespace detail

QColor ThemeQColor(TColor c, const QWidget* w) {
  const TSystemColors sys = SystemColorsFromPalette(w ? w->palette() : QPalette());
  return ToQColor(c, sys);
}

void DrawStyledMenuItem(QPainter& p, const QRect& r, const TStyledMenuItem& item, bool selected,
                        const TRibTheme& theme, const QWidget* colorsFrom) {
  p.save();
  const QColor back = ThemeQColor(selected ? theme.MenuHighlight() : theme.ButtonFace(), colorsFrom);
  QColor text = selected ? QColor(Qt::white) : ThemeQColor(theme.Text(), colorsFrom);
  // This comes after the choice by selection, so a disabled item stays grey even when it is
  // highlighted.
  if (!item.Enabled) text = ThemeQColor(clGrayText, colorsFrom);
  p.fillRect(r, back);
  if (item.Separator || item.Caption == "-") {
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    const int y = r.top() + r.height() / 2;
    p.drawLine(r.left() + detail::kCaptionX, y, r.right(), y);
    // The early return needs its own restore to balance the save above.
    p.restore();
    return;
  }
  QFont font = p.font();
  if (item.Checked) {
    p.setPen(text);
    const QString mark = item.Radio ? QString::fromUtf8("\xE2\x80\xA2") : QString::fromUtf8("\xE2\x9C\x94");
    const QFontMetrics fm(font);
    p.drawText(QRect(r.left() + 4, r.top(), fm.horizontalAdvance(mark) + 2, r.height()), Qt::AlignVCenter, mark);
    // Bold starts only after the mark is drawn, so the mark keeps the normal weight and the
    // caption stands out. A checked item shows its mark in place of its picture.
    font.setBold(true);
  } else if (item.Image && !item.Image->isNull()) {
    p.drawImage(r.left() + 4, r.top() + 2, *item.Image);
  }
  p.setFont(font);
  p.setPen(text);
  const QRect textRect(r.left() + detail::kCaptionX, r.top(), r.width() - detail::kCaptionX - 4, r.height());
  p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine | Qt::TextShowMnemonic,
             QStr(StyledMenuCaption(item.Caption)));
  if (!item.ShortCut.empty())
    p.drawText(textRect.adjusted(0, 0, -12, 0), Qt::AlignVCenter | Qt::AlignRight, QStr(item.ShortCut));
  if (item.HasSubmenu) p.drawText(textRect, Qt::AlignVCenter | Qt::AlignRight, QString::fromUtf8("\xE2\x96\xB8"));
  p.restore();
}

TRibMenu::TRibMenu(QWidget* parent) : QMenu(parent) {
  style_ = new detail::TRibMenuStyle();
  // setStyle does not take ownership of a style, so the menu is made its parent and deletes it
  // with itself.
  style_->setParent(this);
  setStyle(style_);
}

TRibMenu::~TRibMenu() = default;

TRibMenu* TRibMenu::AddSubMenu(const QString& caption) {
  auto* sub = new TRibMenu(this);
  sub->setTitle(caption);
  // The look is taken over at this moment, so Theme, Images and the background should be set on
  // the parent before its submenus are added.
  sub->Theme = Theme;
  sub->Images = Images;
  sub->SetBackground(background_);
  addMenu(sub);
  return sub;
}

TStyledMenuItem TRibMenu::ItemOf(const QAction* a) const {
  TStyledMenuItem item;
  item.Separator = a->isSeparator();
  QString text = a->text();
  item.Caption = RibMenuCaption(StdStr(text));
  if (!a->shortcut().isEmpty()) item.ShortCut = StdStr(a->shortcut().toString(QKeySequence::NativeText));
  item.Checked = a->isCheckable() && a->isChecked();
  item.Radio = (a->actionGroup() != nullptr && a->actionGroup()->isExclusive()) ||
               a->property(kRibRadioItemProperty).toBool();
  item.Enabled = a->isEnabled();
  item.HasSubmenu = a->menu() != nullptr;
  const int index = ActionImageIndex(a);
  // Image points into the image list and is no copy, so the item must not be kept longer than the
  // list. An index outside the list leaves it null, and no picture is drawn.
  if (Images && index >= 0 && index < Images->Count()) item.Image = &Images->Image(index);
  return item;
}

bool TRibMenu::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    // A greyed item whose tip says more than its caption (a line below it: why it is greyed)
    // shows that tip.
    auto* help = static_cast<QHelpEvent*>(event);
    const QAction* a = actionAt(help->pos());
    if (a && !a->isEnabled() && a->toolTip().contains('\n'))
      QToolTip::showText(help->globalPos(), a->toolTip(), this);
    else
      QToolTip::hideText();
    // Returning true ends the handling here, so QMenu doesn't show a tip of its own for the other
    // items.
    return true;
  }
  return QMenu::event(event);
}

void TRibMenu::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.setClipRegion(event->region());
  p.fillRect(rect(), ThemeQColor(background_, this));
  p.setFont(font());
  for (QAction* a : actions()) {
    if (!a->isVisible()) continue;
    const QRect r = actionGeometry(a);
    // Items outside the area to repaint are skipped, so moving the highlight doesn't redraw the
    // whole menu.
    if (!r.isValid() || !event->rect().intersects(r)) continue;
    DrawStyledMenuItem(p, r, ItemOf(a), a == activeAction() && !a->isSeparator(), Theme, this);
  }
}

void SetMenuBackground(TRibMenu* menu, TColor color) {
  if (menu) menu->SetBackground(color);
}

QImage CornerArrowGlyph(const QColor& color) {
  QImage img(8, 8, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  const QRgb c = color.rgba();
  // The line from (0, 5) up to (0, 0) and on to (6, 0), its end pixel left out as lines are.
  for (int y = 0; y <= 5; ++y) img.setPixel(0, y, c);
  for (int x = 0; x <= 5; ++x) img.setPixel(x, 0, c);
  // The 3 by 3 block and the three single pixels after it form the arrow head, with its corner at
  // (6, 6).
  for (int y = 4; y <= 6; ++y)
    for (int x = 4; x <= 6; ++x) img.setPixel(x, y, c);
  img.setPixel(3, 3, c);
  img.setPixel(3, 6, c);
  img.setPixel(6, 3, c);
  return img;
}

QImage TriangleGlyph(const QColor& color, bool left) {
  QImage img(8, 8, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  const QRgb c = color.rgba();
  // Columns of 7, 5, 3 and 1 pixels around the middle row, from the base to the point.
  for (int k = 0; k < 4; ++k) {
    // For `left` the base of 7 pixels is at x 5 and the point at (2, 3); otherwise the base is at
    // x 2 and the point at (5, 3).
    const int x = left ? 5 - k : 2 + k;
    for (int y = k; y <= 6 - k; ++y) img.setPixel(x, y, c);
  }
  return img;
}

QImage LetterGlyph(const QString& letter, const QColor& text, const QColor& background, bool italic) {
  QImage img(12, 12, QImage::Format_ARGB32);
  img.fill(background);
  QPainter p(&img);
  QFont f(QtFontFamily("Courier New"));
  f.setPointSize(10);
  f.setBold(true);
  f.setItalic(italic);
  p.setFont(f);
  p.setPen(text);
  const QFontMetrics fm(f);
  // drawText takes the baseline, not the top, so the ascent is added; the -2 moves the letter up
  // in the 12-pixel square.
  p.drawText(2, -2 + fm.ascent(), letter);
  return img;
}

}  // namespace kv
