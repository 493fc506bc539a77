// The pictures of the main window's commands: a coloured tile with a white symbol, drawn at
// start in a large (32 x 32) and a small (16 x 16) size, one index per command kind.
#pragma once

namespace kv {

class TPNGImageList_GrayDisable;

// The picture indexes the main window's actions use.
enum TMainImage : int {
  miOpen, miSave, miSaveAs, miNew, miWizard, miPassword, miBackupOpen, miBackupMake, miProperties, miExit,
  miExitNoSave, miTransaction, miImport, miList, miFuture, miExecute, miForecast, miTotals, miRecurring,
  miSource, miNewSource, miMonth, miYear, miDistribution, miGroup, miRelation, miFormula, miSearch,
  miSelection, miFund, miInterest, miBudget, miPossession, miConsumption, miCar, miDocument, miSettings,
  miPrinter, miTabs, miEuro, miCalculator, miCalendar, miNotes, miExplorer, miExport, miReport,
  miMultiButton, miHelp, miBug, miHome, miAbout, miSpecialTools, miMove, miEdit, miDelete, miConnection,
  miSubPages, miBookYears, miSnap, miInfoPanel, miInterestDates, miSourceTypes, miAlign, miGulden,
  miMainImageCount
};

// Fills both lists (sizes 32 and 16), one picture per index above.
// The main ribbon's pictures, in the light or the dark style's set (the lists are emptied first).
void FillMainRibbonImages(TPNGImageList_GrayDisable& large, TPNGImageList_GrayDisable& small, bool dark = false);

}  // namespace kv
