/*
 * Connects the weather download and conversion to the user interface: a wait cursor, a transfer
 * window and a message on success.
 */
#include "ui/consumption/KVWeatherQt.h"

#include <QApplication>
#include <QCursor>

#include "engine/consumption/KVWeather.h"
#include "engine/platform/ODialog.h"
#include "ui/platform/TDownloadWindow.h"

namespace kv {

bool DownloadWeatherFile(TWeatherDownload d, bool historic) {
  // Qt stacks override cursors, so each call with true needs one with false to bring the old
  // cursor back.
  d.BusyCursor = [](bool busy) {
    if (busy)
      QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
      QApplication::restoreOverrideCursor();
  };
  // The transfer shows its window, in which the user may cancel it.
  d.Download = DownloadInWindow;
  return historic ? DownloadTempData19802010(d) : DownloadTempData(d);
}

bool ConvertWeatherFileInto(const std::string& sourceFile, const std::string& settingsFolder) {
  // The name is appended directly, so settingsFolder must end in a path separator.
  const std::string target = settingsFolder + "tempdata.dat";
  if (!ConvertKNMIFile(sourceFile, target)) return false;
  ShowInformation("KNMI gegevens omgezet naar " + target);
  return true;
}

}  // namespace kv
