// Helpers for window tests: answer a modal window once it shows, and keep screenshots.
#pragma once

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "TestPaths.h"

namespace kv::test {

// A watcher below belongs to the test that set it: one still waiting when its test ends stops
// then (the test program's main moves this on after every test), so that it never acts on a
// later test's window through captures of a test that is over.
inline unsigned& WatcherGeneration() {
  static unsigned generation = 0;
  return generation;
}

// Runs `act` on the first modal window that appears (polling the event loop for up to half a
// minute, so a loaded machine does not leave the window waiting), e.g. to fill
// a field and click a button of a dialog opened by exec(). The window is given time to become
// the active one first, so that keys reach the widget that has the focus: on a busy machine
// the window can show well before the platform activates it.
inline void WhenModalShows(std::function<void(QWidget*)> act, int tries = 3000, int waitedForActivation = 0,
                           unsigned generation = WatcherGeneration()) {
  QTimer::singleShot(10, [act, tries, waitedForActivation, generation]() {
    if (generation != WatcherGeneration()) return;
    QWidget* w = QApplication::activeModalWidget();
    const bool shown = w && w->isVisible();
    if (shown && (w->isActiveWindow() || waitedForActivation >= 100)) {
      act(w);
    } else if (tries > 0) {
      WhenModalShows(act, tries - 1, waitedForActivation + (shown ? 1 : 0), generation);
    }
  });
}

// Runs `act` on the next popup menu that opens (a right click's menu), polling as above.
inline void WhenPopupShows(std::function<void(QMenu*)> act, int tries = 3000,
                           unsigned generation = WatcherGeneration()) {
  QTimer::singleShot(10, [act, tries, generation]() {
    if (generation != WatcherGeneration()) return;
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu && menu->isVisible())
      act(menu);
    else if (tries > 0)
      WhenPopupShows(act, tries - 1, generation);
  });
}

// Runs the event loop until `done` holds or `ms` milliseconds have passed; whether it holds.
inline bool RunUntil(const std::function<bool()>& done, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return done();
}

// Saves what a person would see of a widget as `name`.png in the shots folder (ShotPath).
inline QString SaveShot(QWidget* w, const QString& name) {
  const QString path = QString::fromStdString(ShotPath((name + ".png").toStdString()).string());
  // Texts set just before are laid out first, as the screen shows them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  w->grab().save(path);
  return path;
}

// Pixels of the dark style's amber (the symbols of its pictures) in a picture.
inline int AmberPixels(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (const QColor c = img.pixelColor(x, y); c.alpha() > 128 && c.red() > 200 && c.blue() < 120) ++n;
  return n;
}

}  // namespace kv::test
