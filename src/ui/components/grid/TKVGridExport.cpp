// The grid control's exports: text files, the clipboard both ways, and the table opened in a
// spreadsheet program. The cells and texts come from the engine; this side reaches the
// clipboard and shows the hourglass while a spreadsheet is written.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "engine/components/grid/KVGridTextExport.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace detail {
namespace {

// The hourglass while the cells are written.
class TBusyCursor {
public:
  TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

}  // namespace
}  // namespace detail

bool TKVGrid::SaveAsText(const std::string& fileName, bool selection, bool includeFixed, const std::string& firstLine,
                         char separator) {
  return kv::SaveAsText(model_, fileName, selection, includeFixed, firstLine, separator);
}

bool TKVGrid::CopyToClipboard(bool selection, bool includeFixed, const std::string& firstLine) {
  QGuiApplication::clipboard()->setText(QStr(ClipboardText(model_, selection, includeFixed, firstLine)));
  return true;
}

bool TKVGrid::PasteFromClipboard(int row, int col) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasText()) return false;
  PasteText(model_, row, col, StdStr(data->text()));
  return true;
}

bool TKVGrid::ExportToExcel() {
  detail::TBusyCursor busy;
  return ExportToSpreadsheet(model_, TSpreadsheetProgram::Excel, SpreadsheetFolder, OpenDocument);
}

bool TKVGrid::ExportToOpenOffice() {
  detail::TBusyCursor busy;
  return ExportToSpreadsheet(model_, TSpreadsheetProgram::OpenOffice, SpreadsheetFolder, OpenDocument);
}

}  // namespace kv
