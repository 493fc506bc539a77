// A program state for the calendar windows: the shipped holidays and an own file in a
// scratch folder, the layout bytes, a clock standing still on a chosen moment.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <filesystem>
#include <gtest/gtest.h>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "tools/KVKalenderQt.h"

namespace kv::test {

// A gtest fixture builds this state anew for each test and removes it afterwards. The context
// holds plain pointers to the members below, so a window built on it must not outlive the test.
class KalenderFixture : public ::testing::Test {
protected:
  KalenderFixture() : clock(EncodeDate(2025, 12, 17) + EncodeTime(10, 0, 0)) {
    // The test gets its own copy, so what a window writes to this path does not reach the shipped
    // file.
    std::filesystem::copy_file(ShareDir() / "Feestdagen.txt", dir / "Feestdagen.txt");
    WriteFileBytes(dir / "Kalenderdagen.txt",
                   "Omschrijving\tDatum\tJaarlijks\tWerkdag\tNL\tBE\tWeergeven\r\n"
                   "Verjaardag Anneke\t09-12-1990\t1\t0\t0\t0\t1\r\n");
    settings.StandaardFeestdagBestand = (dir / "Feestdagen.txt").string();
    settings.EigenFeestdagBestand = (dir / "Kalenderdagen.txt").string();
    settings.KleurEigen = 0xC0DCC0;
    context.Feestdagen = &table;
    context.FeestdagSettings = &settings;
    context.Layout = &layout;
    context.Clock = &clock;
    context.SettingsDir = dir.Path().string() + "/";
  }

  // Sends a press without a release and without text; sendEvent returns after the widget has
  // handled it.
  static void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &press);
  }
  // Qt reports the buttons still held after the event, so a release carries none.
  static void Mouse(QWidget* w, QEvent::Type type, const QPoint& pos) {
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }

  // Members are destroyed in reverse order: the context goes before what it points to, and the
  // folder goes last.
  TempDir dir;
  ScriptedDialogHost host;
  TFeestdagen table;
  TFeestdagSettings settings;
  TCalendarLayoutSettings layout;
  TFixedClock clock;
  TKalenderContext context;
};

}  // namespace kv::test
