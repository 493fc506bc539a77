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
#include "ui/components/controls/KVKalenderQt.h"

namespace kv::test {

class KalenderFixture : public ::testing::Test {
protected:
  KalenderFixture() : clock(EncodeDate(2025, 12, 17) + EncodeTime(10, 0, 0)) {
    std::filesystem::copy_file(ShareDir() / "Feestdagen.txt", dir / "Feestdagen.txt");
    WriteFileBytes(dir / "Kalenderdagen.txt",
                   "Omschrijving\tDatum\tJaarlijks\tWerkdag\tNL\tBE\tWeergeven\r\n"
                   "Verjaardag Anneke\t09-12-1990\t1\t0\t0\t0\t1\r\n");
    settings.StandaardFeestdagBestand = (dir / "Feestdagen.txt").string();
    settings.EigenFeestdagBestand = (dir / "Kalenderdagen.txt").string();
    settings.KleurEigen = 0xC0DCC0;
    context.Feestdagen = &table;
    context.FeestdagSettings = &settings;
    context.Opties = &opties;
    context.Clock = &clock;
    context.SettingsDir = dir.Path().string() + "/";
    // The open book lies in the same folder: its own file of own days lies beside it.
    book.DataFolder = dir.Path().string() + "/";
    book.DataFileName = "Huis.KVD";
    context.Book = &book;
  }

  // The calendar's bytes of the settings record: window columns, rows, transparency and font
  // scale, then picker columns, rows and font scale.
  void SetLayout(uint8_t cols, uint8_t rows, uint8_t transp, uint8_t font, uint8_t puCols, uint8_t puRows,
                 uint8_t puFont) {
    opties.CalenderCols = cols;
    opties.CalenderRow = rows;
    opties.CalenderTransp = transp;
    opties.CalenderFontScale = font;
    opties.PUCalenderCols = puCols;
    opties.PUCalenderRow = puRows;
    opties.PUCalenderFontScale = puFont;
  }

  static void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &press);
  }
  static void Mouse(QWidget* w, QEvent::Type type, const QPoint& pos) {
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }

  TempDir dir;
  ScriptedDialogHost host;
  TFeestdagen table;
  CalendarSettings settings = FeestdagSettingsAtStart();
  TOpties opties;
  TFixedClock clock;
  Session book{clock};
  TKalenderContext context;
};

}  // namespace kv::test
