/*
 * Measures the room a window needs and moves or shrinks it so that its frame stays on the screen.
 * ContentSize builds on TitleWidth, and KeepOnScreen takes the frame from FrameMargins, which has
 * to guess until the window manager has framed the window. KeepOnScreenOnceFramed therefore hangs
 * a one-time watch on the native window that runs KeepOnScreen again when it is first exposed.
 */
#include "ui/components/controls/WindowFit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace kv {

namespace {

QMargins MarginsOf(const QWidget* w) {
  const QRect frame = w->frameGeometry();
  const QRect client = w->geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

// Waits for the first showing of a window on the screen, then keeps it there.
class TFramedWatch : public QObject {
public:
  // The window must already have its native handle. As a child of the window the watch never
  // outlives it.
  explicit TFramedWatch(QWidget* window) : QObject(window), window_(window) {
    window->windowHandle()->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && window_->windowHandle()->isExposed()) {
      watched->removeEventFilter(this);
      // The watch is still running its own event filter here, so it can't be deleted on the spot.
      deleteLater();
      KeepOnScreen(window_);
    }
    return false;
  }

private:
  QWidget* window_;
};

}  // namespace

int TitleWidth(const QWidget* window) {
  const QString title = window->windowTitle();
  if (title.isEmpty()) return 0;
  QFont font = window->font();
  const QFont desktop = QGuiApplication::font();
  if (QFontMetrics(desktop).height() > QFontMetrics(font).height()) font = desktop;
  font.setBold(true);
  const QFontMetrics metrics(font);
  // The bar's picture and its three buttons are each about as wide as the bar is high; the rest
  // is the room the window manager leaves around the title.
  const int bar = metrics.height() + 8;
  // With metrics 16 high, bar is 24, so a title 200 wide needs 200 + 5 * 24 = 320.
  return metrics.horizontalAdvance(title) + 5 * bar;
}

QSize ContentSize(const QWidget* window) {
  const QSize content = window->sizeHint()
                            .expandedTo(window->minimumSizeHint())
                            .expandedTo(window->minimumSize())
                            .boundedTo(window->maximumSize());
  // The title may widen the size after it was bounded, so the maximum width is applied once more.
  return {std::min(std::max(content.width(), TitleWidth(window)), window->maximumWidth()), content.height()};
}

QMargins FrameMargins(const QWidget* window) {
  const QMargins own = MarginsOf(window);
  // Until the window is framed, both rectangles are the same and the margins are null.
  if (!own.isNull()) return own;
  const QWidget* framed = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  if (!framed || !framed->isVisible()) framed = QApplication::activeWindow();
  if (!framed || framed == window || !framed->isVisible()) return {};
  return MarginsOf(framed);
}

void KeepOnScreen(QWidget* window) {
  if (!window->isWindow() || window->isMaximized() || window->isFullScreen()) return;
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry().marginsRemoved(FrameMargins(window));
  const QRect now = window->geometry();
  const int width = std::min(now.width(), std::max(window->minimumWidth(), area.width()));
  const int height = std::min(now.height(), std::max(window->minimumHeight(), area.height()));
  // Where both ends cannot be on the screen, the left edge and the title bar are.
  const int left = std::clamp(now.left(), area.left(), std::max(area.left(), area.right() + 1 - width));
  // bottom() is the last row inside the area, hence the + 1: rows 30 to 1029 and a height of 400
  // give a lowest top of 630. The inner max keeps the upper bound from falling below the lower
  // one, which std::clamp requires.
  const int top = std::clamp(now.top(), area.top(), std::max(area.top(), area.bottom() + 1 - height));
  const QRect fitted(left, top, width, height);
  if (fitted != now) window->setGeometry(fitted);
}

void KeepOnScreenOnceFramed(QWidget* window) {
  if (!window->isWindow() || !window->windowHandle() || window->windowHandle()->isExposed()) return;
  for (QObject* child : window->children())
    if (dynamic_cast<TFramedWatch*>(child)) return;
  new TFramedWatch(window);
}

}  // namespace kv
