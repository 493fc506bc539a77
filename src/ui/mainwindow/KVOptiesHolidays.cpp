// The holiday editor as the options window opens it. Kept apart from the window's own files:
// the calendar's colour helpers and the canvas's share their names.
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/mainwindow/KVOptiesDialogs.h"
#include "ui/tools/holidays/TEditFeestdagenForm.h"

namespace kv {

bool CanEditHolidays() { return Windows() && Windows()->Kalender; }

void EditHolidays(QWidget* owner) {
  if (!CanEditHolidays()) return;
  TEditFeestdagenForm editor(*Windows()->Kalender, owner);
  editor.exec();
}

}  // namespace kv
