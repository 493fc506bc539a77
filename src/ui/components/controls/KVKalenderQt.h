// What the calendar, the date calculator and the holiday editor share on the Qt side: the
// program state they read and change, and the conversions of colours and dates to Qt's.
#pragma once

#include <QColor>
#include <QDate>
#include <cstdint>
#include <string>

#include "engine/platform/KVClock.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/core/records/KVOpties.h"
#include "engine/tools/calendar/KVCalendarModel.h"
#include "engine/core/KVFeestdagen.h"
#include "engine/core/KVSession.h"

namespace kv {

// The program state the calendar windows work on; the objects live as long as the program.
struct TKalenderContext {
  TFeestdagen* Feestdagen = nullptr;             // the holiday table of the run
  CalendarSettings* FeestdagSettings = nullptr;  // the book's holiday settings (Book::Kalender)
  TOpties* Opties = nullptr;                     // the book's settings record: the calendar's layout bytes
  const Session* Book = nullptr;                 // the open book's folder and name: its own holiday file lies beside it
  const TClock* Clock = nullptr;
  TFormatSettings Fs = DutchFormatSettings();
  std::string SettingsDir;  // ends with "/"
  // The style: the dark style chosen, and the theme's text, menu-highlight and window colours.
  bool DarkStyle = false;
  int32_t ThemeText = 0x000000;
  int32_t ThemeMenuHighlight = 0x000000;
  int32_t ThemeWindow = 0xFFFFFF;

  TDateTime Today() const { return Clock->Today(); }
  TDateTime Now() const { return Clock->Now(); }
};

// Colours of the program are 0x00BBGGRR.
inline QColor ToQColor(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
inline int32_t FromQColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

inline QDate ToQDate(TDateTime date) {
  int y, m, d;
  DecodeDate(date, y, m, d);
  return QDate(y, m, d);
}
inline TDateTime FromQDate(const QDate& date) { return EncodeDate(date.year(), date.month(), date.day()); }

// Opacity of a window that is not active, by the calendar's transparency setting 0..3.
inline double InactiveOpacity(int transparency) {
  switch (transparency) {
    case 1: return 230 / 255.0;
    case 2: return 200 / 255.0;
    case 3: return 170 / 255.0;
    default: return 1.0;
  }
}

}  // namespace kv
