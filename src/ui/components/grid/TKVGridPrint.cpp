// The grid control's "&Tabel printen": a fresh set of print options for a table, the print
// dialog with this grid's page estimate, and the table on the pages of the job.
#include "engine/components/grid/KVGridPrint.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/KVQtPrinting.h"

namespace kv {
namespace {

FontRecord RecordOf(const TGridFont& font) {
  FontRecord rec;
  rec.Name = font.Name;
  rec.Size = font.Size;
  rec.Color = font.Color;
  rec.Style = font.Style;
  return rec;
}

}  // namespace

bool TKVGrid::PrintTable() {
  TPrintSettingsRec settings;
  settings.ShowFontScale = 1;
  settings.ShowPrintSelection = 1;
  settings.ShowAutoFitColumns = 1;
  settings.ShowPageScale = 1;
  settings.ShowPrintHeaders = 1;
  settings.AutoFontScale = 1;
  settings.OnePageWide = 1;
  settings.PrintHeaders = 1;
  settings.AutoFitColumns = 0;
  settings.PrintSelection = 0;
  settings.LeftMargin = model_.PrintLeftMargin;
  settings.RightMargin = model_.PrintRightMargin;
  settings.TopMargin = model_.PrintTopMargin;
  settings.BottomMargin = model_.PrintBottomMargin;

  const TSystemClock systemClock;
  TQtPrinting printing(window(), model_.Clock ? *model_.Clock : static_cast<const TClock&>(systemClock),
                       model_.FormatSettings, Printer);
  TKVGridPrinter printer(model_, printing.Engine);
  printer.ScreenPixelsPerInch = logicalDpiX();
  printer.CurrencySymbol = CurrencySymbol();
  printing.Engine.PrintPagesEvent = printer.Estimator();
  int y = settings.TopMargin;
  if (!printing.Engine.BeginPrintJob(kPrintJobTitle, "", y, settings, RecordOf(model_.PrintFont()),
                                     RecordOf(model_.PrintFixedFont())))
    return false;
  // Pages after the first start at the height where the table started on the first page.
  TPrintSettingsRec tableSettings = settings;
  tableSettings.TopMargin = y;
  printer.PrintGrid(tableSettings, y, 0, 0);
  const bool printed = !printing.Engine.JobAborted();
  printing.Engine.EndPrintJob();
  return printed;
}

}  // namespace kv
