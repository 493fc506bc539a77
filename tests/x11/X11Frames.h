// Where the window manager put a window and its frame, as the X server has them, and the whole
// screen as the user sees it.
#pragma once

#include <QGuiApplication>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "X11Desktop.h"

namespace kv::test {

// The standard output of `program` with `args`; empty when it did not run.
inline QString ToolOutput(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(20000)) return {};
  return QString::fromLatin1(p.readAllStandardOutput());
}

// Where the X server has window `w` and its frame, as the window manager made them: the client
// window's place and size (xwininfo) and the frame around it (the extents the manager announces
// in _NET_FRAME_EXTENTS). Empty while the manager has not framed it.
struct TOnScreen {
  QRect Client;
  QRect Frame;
};
inline TOnScreen WhereOnScreen(const QWidget* w) {
  const QString id = QString::number(w->window()->winId());
  const QString info = ToolOutput("xwininfo", {"-id", id});
  const QString extents = ToolOutput("xprop", {"-id", id, "-notype", "_NET_FRAME_EXTENTS"});
  const auto number = [&info](const char* label) {
    const qsizetype at = info.indexOf(QLatin1String(label));
    if (at < 0) return -1;
    return info.mid(at + qsizetype(qstrlen(label))).section('\n', 0, 0).trimmed().toInt();
  };
  const qsizetype equals = extents.indexOf('=');
  const QStringList sides = equals < 0 ? QStringList() : extents.mid(equals + 1).split(',');
  if (sides.size() != 4 || number("Width:") <= 0) return {};
  const QRect client(number("Absolute upper-left X:"), number("Absolute upper-left Y:"), number("Width:"),
                     number("Height:"));
  const int left = sides[0].trimmed().toInt(), right = sides[1].trimmed().toInt();
  const int top = sides[2].trimmed().toInt(), bottom = sides[3].trimmed().toInt();
  return {client, client.adjusted(-left, -top, right, bottom)};
}

// Until the window manager has framed `w` and its size on the X server is the one the program
// asked for last (the program learns the manager's answer a moment later): what is on the screen
// then, or what was last seen when that did not come in time.
inline TOnScreen SettledOnScreen(const QWidget* w, int ms = 20000) {
  TOnScreen seen;
  RunUntil([&]() {
    seen = WhereOnScreen(w);
    return seen.Frame.isValid() && seen.Client.size() == w->size();
  }, ms);
  return seen;
}

// Saves the whole screen as the user sees it, the window manager's frames and titles included, as
// `name`.png in the shots folder.
inline QString SaveScreenShot(const QString& name) {
  const QString path = QString::fromStdString(ShotPath((name + ".png").toStdString()).string());
  QGuiApplication::primaryScreen()->grabWindow(0).save(path);
  return path;
}

}  // namespace kv::test
