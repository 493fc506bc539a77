/*
 * Sizes, paints and runs a ribbon button whose state comes from its action or, without a checkable
 * one, from its own down flag. Painting, hit testing and the split line all start from
 * CalcButtonLayout, so picture, caption and clickable halves stay in step. Mouse events record the
 * last y, and Clicked uses it to choose between the drop-down menu and the command. The popup list
 * has to be set before Loaded, which builds the menu from it.
 */
#include "ui/components/ribbon/TRibSpeedButton.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "engine/platform/ODialog.h"
#include "ui/components/controls/RibActions.h"
#include "engine/components/ribbon/RibLayout.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"

namespace kv {
namespace detail {
namespace {

constexpr const char* kRibSpeedButtonModule = "RibButton";
constexpr int kGlyphSpacing = 4;  // between glyph and caption, as the standard layout has it

// Breaks at each '\r' and drops '\n', so "Open\r\nfile" gives two lines. An empty caption still
// gives one empty line, and a trailing break adds none.
std::vector<QString> CaptionLines(const std::string& caption) {
  std::vector<QString> lines;
  std::string line;
  for (char c : caption) {
    if (c == '\n') continue;
    if (c == '\r') {
      lines.push_back(QStr(line));
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty() || lines.empty()) lines.push_back(QStr(line));
  return lines;
}

}  // namespace
}  // namespace detail

TRibSpeedButton::TRibSpeedButton(QWidget* parent) : TRibActionButton(parent) {
  setGeometry(0, 3, 60, 70);
  // Without tracking, moves would arrive only while a mouse button is held, and the hot half of a
  // split button could not follow the pointer.
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QAbstractButton::clicked, this, &TRibSpeedButton::Clicked);
}

TRibSpeedButton::~TRibSpeedButton() = default;

void TRibSpeedButton::ActionChange() {
  FollowAction();
  // The group index survives whatever the action link did.
  SetRibGroupIndex(groupIndex_);
  update();
}

void TRibSpeedButton::SetRibSmallButton(bool value) {
  small_ = value;
  if (small_) resize(25, 25);
  update();
}

void TRibSpeedButton::SetRibGroupIndex(int value) { groupIndex_ = value; }

bool TRibSpeedButton::Down() const {
  // A checkable action holds the state itself; down_ counts only when there is none.
  if (action_ && action_->isCheckable()) return action_->isChecked();
  return down_;
}

void TRibSpeedButton::SetDown(bool value) {
  // Here down_ and the neighbours stay untouched: the check belongs to the action, and its change
  // comes back through the action.
  if (action_ && action_->isCheckable()) {
    action_->setChecked(value);
    return;
  }
  if (down_ == value) return;
  down_ = value;
  if (down_ && groupIndex_ > 0 && parentWidget()) {
    // Only direct children of the same parent form a group. Group index 0 means no group, so such
    // buttons never release each other.
    for (auto* other : parentWidget()->findChildren<TRibSpeedButton*>(Qt::FindDirectChildrenOnly))
      if (other != this && other->groupIndex_ == groupIndex_) {
        other->down_ = false;
        other->update();
      }
  }
  update();
}

// The split line appears with the next paint, but the menu is built only in Loaded; until then a
// click on the lower part opens nothing.
void TRibSpeedButton::SetRibPopupActionlist(const std::vector<QAction*>& actions) {
  popupActions_ = actions;
  update();
}

void TRibSpeedButton::SetLayout(TGlyphLayout value) {
  layout_ = value;
  update();
}

void TRibSpeedButton::SetGlyph(const QImage& glyph) {
  glyph_ = glyph;
  update();
}

void TRibSpeedButton::SetImages(const TPNGImageList_GrayDisable* images) {
  images_ = images;
  update();
}

const TPNGImageList_GrayDisable* TRibSpeedButton::Images() const {
  // A list set on the button wins; otherwise the ribbon above it decides, and a button outside a
  // ribbon gets null.
  if (images_) return images_;
  const TRibPageControl* ribbon = RibbonOf(this);
  if (!ribbon) return nullptr;
  // Small buttons and those with the picture beside the caption take the small pictures.
  return small_ || layout_ == TGlyphLayout::GlyphLeft ? ribbon->RibbonToolbarImages() : ribbon->RibbonImages();
}

std::string TRibSpeedButton::DisplayCaption() const {
  if (small_) return {};
  std::string c = Caption();
  // A caption beside the picture is one line.
  if (layout_ == TGlyphLayout::GlyphLeft) return RibMenuCaption(c);
  // Every large button has two caption lines.
  if (!c.empty() && c.find('\r') == std::string::npos) c += "\r\n ";
  return c;
}

void TRibSpeedButton::SetFontColor(TColor c) {
  fontColor_ = c;
  savedFontColor_ = c;
  update();
}

void TRibSpeedButton::Loaded() {
  try {
    savedFontColor_ = fontColor_;
    if (!popupActions_.empty()) BuildDropDownMenu();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, detail::kRibSpeedButtonModule, "RibSpeedButton.loaded", e.what());
  }
}

void TRibSpeedButton::BuildDropDownMenu() {
  // A repeated Loaded replaces the menu instead of adding a second one. The actions survive this,
  // as a menu does not own the actions added to it.
  delete menu_;
  menu_ = new TRibMenu(this);
  menu_->Theme = Theme;
  const TRibPageControl* ribbon = RibbonOf(this);
  menu_->Images = ribbon ? ribbon->RibbonToolbarImages() : nullptr;
  for (QAction* a : popupActions_) {
    menu_->addAction(a);
    a->setStatusTip(a->toolTip());
  }
}

QSize TRibSpeedButton::GlyphSize() const {
  // The action's picture comes first, then the button's own glyph, in the same order as Paint
  // draws them.
  if (action_ && ActionImageIndex(action_) >= 0) {
    if (const TPNGImageList_GrayDisable* list = Images()) return {list->Width(), list->Height()};
  }
  if (!glyph_.isNull()) return glyph_.size();
  if (!action_) return {};
  // An action without a picture keeps the room of the list's pictures free.
  if (const TPNGImageList_GrayDisable* list = Images()) return {list->Width(), list->Height()};
  return {};
}

// Centres picture, gap and caption as one block. With the picture on top, a height of 70, a
// 32-pixel picture and two 13-pixel lines, the block is 32 + 4 + 26 = 62 high, so the picture
// starts at y 4 and the text at y 40.
TRibSpeedButton::TButtonLayout TRibSpeedButton::CalcButtonLayout() const {
  TButtonLayout out;
  try {
    const QSize g = GlyphSize();
    const std::vector<QString> lines = detail::CaptionLines(DisplayCaption());
    const QFontMetrics fm(font());
    int tw = 0;
    // The '&' only marks the shortcut letter and is not drawn, so it must not add to the width.
    for (const QString& l : lines) tw = std::max(tw, fm.horizontalAdvance(QString(l).remove('&')));
    const bool hasText = !DisplayCaption().empty();
    const int th = hasText ? fm.height() * static_cast<int>(lines.size()) : 0;
    const int spacing = (hasText && !g.isEmpty()) ? detail::kGlyphSpacing : 0;
    if (layout_ == TGlyphLayout::GlyphTop) {
      const int top = (height() - (g.height() + spacing + th) + 1) / 2;
      out.Glyph = QRect((width() - g.width()) / 2, top, g.width(), g.height());
      out.Text = QRect(0, top + g.height() + spacing, width(), th);
    } else {
      const int left = (width() - (g.width() + spacing + tw) + 1) / 2;
      out.Glyph = QRect(left, (height() - g.height()) / 2, g.width(), g.height());
      out.Text = QRect(left + g.width() + spacing, (height() - th) / 2, tw, th);
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, detail::kRibSpeedButtonModule, "RibSpeedButton.CalcButtonLayout", e.what());
  }
  return out;
}

int TRibSpeedButton::SplitLine() const {
  if (popupActions_.empty()) return -1;
  const TButtonLayout l = CalcButtonLayout();
  // Three pixels below the picture: one 32 high at y 4 puts the line at y 39. It moves with the
  // layout, so it is computed anew each time.
  return l.Glyph.height() + l.Glyph.top() + 3;
}

int TRibSpeedButton::AutoWidth() const {
  if (small_ || launcher_) return width();
  const QFontMetrics fm(font());
  const int captionWidth =
      RibCaptionWidth(DisplayCaption(), layout_ == TGlyphLayout::GlyphTop, font().pointSize(),
                      [&](const std::string& s) { return fm.horizontalAdvance(QStr(s)); });
  // Beside the caption the picture needs its own width plus 5; above it, the caption alone
  // decides.
  return captionWidth + (layout_ == TGlyphLayout::GlyphLeft ? GlyphSize().width() + 5 : 0);
}

void TRibSpeedButton::ApplyAutoWidth() {
  if (small_ || launcher_) return;
  resize(AutoWidth(), height());
}

void TRibSpeedButton::Clicked() {
  // With the line at y 39, a click at y 40 opens the menu and one at y 39 runs the command. The y
  // is that of the last press or move.
  if (!popupActions_.empty() && lastMouseY_ > SplitLine()) {
    ShowDropDownMenu(this);
    return;
  }
  // A button that is down comes up only with allowAllUp_; in every other case it goes or stays
  // down. A checkable action is left out because trigger() toggles it, and setting it here as well
  // would toggle it twice.
  if (groupIndex_ > 0 && !(action_ && action_->isCheckable())) SetDown(!(down_ && allowAllUp_));
  if (action_)
    action_->trigger();
  else if (OnClick)
    OnClick();
}

void TRibSpeedButton::mousePressEvent(QMouseEvent* event) {
  lastMouseY_ = static_cast<int>(event->position().y());
  if (event->button() == Qt::RightButton) {
    // The base class never sees a right press, so it cannot turn into a click. A button without an
    // action offers its context action instead.
    RightPressOnCommand(this, action_ ? action_.data() : contextAction_.data(), event);
    return;
  }
  TRibActionButton::mousePressEvent(event);
}

void TRibSpeedButton::mouseMoveEvent(QMouseEvent* event) {
  const int y = static_cast<int>(event->position().y());
  const int split = SplitLine();
  if (split >= 0) {
    // The line itself belongs to the upper part, matching the test in Clicked.
    const bool hot = y <= split;
    // Repaints only when the pointer crosses the line, not on every move.
    if (hot != upperHot_) {
      upperHot_ = hot;
      update();
    }
  }
  lastMouseY_ = y;
  TRibActionButton::mouseMoveEvent(event);
}

void TRibSpeedButton::leaveEvent(QEvent* event) {
  // At rest the upper part counts as hot, otherwise the picture would stay greyed after the
  // pointer left from the lower part.
  upperHot_ = true;
  TRibActionButton::leaveEvent(event);
}

void TRibSpeedButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  try {
    Paint(p);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, detail::kRibSpeedButtonModule, "RibSpeedButton.Paint", e.what());
  }
}

void TRibSpeedButton::Paint(QPainter& p) {
  const QRect r = rect().adjusted(0, 0, -1, -1);
  // Covers both a mouse button held on it and a lasting down or checked state.
  const bool pressed = isDown() || Down();
  if (isEnabled() && (pressed || Hot())) {
    const QColor hl = ThemeQColor(Theme.MenuHighlight(), this);
    QColor fill = hl;
    fill.setAlpha(pressed ? 110 : 45);
    p.setPen(hl);
    p.setBrush(fill);
    p.drawRoundedRect(r, 2, 2);
  }
  const TButtonLayout l = CalcButtonLayout();
  // Over the lower part the picture is drawn disabled; over the upper part the caption turns grey
  // instead. The half that would answer a click keeps its colour.
  const bool imageEnabled = isEnabled() && upperHot_;
  const int index = ActionImageIndex(action_);
  const TPNGImageList_GrayDisable* list = Images();
  // An index beyond the list is not drawn; the button's own glyph, if set, takes its place.
  if (action_ && list && index >= 0 && index < list->Count()) {
    list->Draw(p, l.Glyph.left(), l.Glyph.top(), index, imageEnabled);
  } else if (!glyph_.isNull()) {
    p.drawImage(l.Glyph.topLeft(), glyph_);
  }
  const int split = SplitLine();
  if (split >= 0) {
    p.setPen(QColor(Qt::gray));
    p.drawLine(5, split, width() - 5, split);
    p.setPen(QColor(Qt::white));
    p.drawLine(6, split + 1, width() - 4, split + 1);
  }
  const std::string caption = DisplayCaption();
  // Small buttons have no caption and end here, so picture and split line must be drawn before
  // this.
  if (caption.empty()) return;
  QColor textColor = ThemeQColor(savedFontColor_, this);
  if (!isEnabled() || (split >= 0 && Hot() && upperHot_)) textColor = ThemeQColor(clGrayText, this);
  p.setPen(textColor);
  p.setFont(font());
  const QFontMetrics fm(font());
  int y = l.Text.top();
  for (const QString& line : detail::CaptionLines(caption)) {
    p.drawText(QRect(l.Text.left(), y, l.Text.width(), fm.height()), Qt::AlignHCenter | Qt::TextShowMnemonic, line);
    // Steps by the same line height CalcButtonLayout used for the text block, which keeps the
    // lines inside it.
    y += fm.height();
  }
}

void ShowDropDownMenu(TRibSpeedButton* button) {
  if (!button || !button->DropDownMenu()) return;
  TRibMenu* menu = button->DropDownMenu();
  // Set at every opening, so the menu takes the button's current theme colour.
  SetMenuBackground(menu, button->Theme.Menu());
  menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void RibSpeedButtonAutoWidth(TRibSpeedButton* button) {
  if (button) button->ApplyAutoWidth();
}

}  // namespace kv
