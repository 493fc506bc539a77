// The main window's road into the import window: the format table read once, the window shown
// on the bank format used last, and the worksheet brought up to date after it closed.
#include "engine/import/KVBankFormats.h"
#include "engine/transactions/KZEditOS.h"
#include "ui/import/TGTImpForm.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/TSelSelForm.h"

namespace kv {

void TKasvoloMainForm::IBStartImportExecute() { ShowImportForm(LastImportBank, ""); }

void TKasvoloMainForm::ShowImportForm(int slot, const std::string& file) {
  TImportFolders folders;
  folders.Settings = run.Folders.GrafOptFolder;
  folders.Shipped = run.Folders.ShippedSettingsFolder();
  folders.StdData = run.Folders.StdDataFolder;
  if (run.session.BankFormats.Count() <= 0) ReadBankFormats(run.session, run.book, folders);
  TImpFormCalls calls;
  calls.LastImportFolder = &LastImportFolder;
  calls.ShowYear = [this](int year) { MainView->Werkblad->ShowYear(year); };
  calls.Run.ImportFolder = &run.Folders.ImportFolder;
  calls.Run.DataFileName = run.session.DataFolder + run.session.DataFileName;
  calls.Run.Startup = &run.Startup;
  calls.Run.Window = &run.MainFormSettings;
  calls.EditOS = [this](WOSHandle handle) {
    WOSPointer os = run.book.WOS.Resolve(handle);
    if (!os) return;
    TEditOSContext ctx = MainView->EditOSContext();
    EditOS(ctx, false, *os, os, 0, false, 0);
  };
  calls.BookingContext = [this]() { return MainView->EditOSContext(); };
  // The list of imported transactions, the chooser of counterparties and recurring
  // transactions, and help: windows of floors above the import window's.
  // Transactions "may have been changed" in the list when it announced a change of a source.
  calls.ShowImportedList = [this]() {
    struct TChangeSeen : TBookListener {
      bool Seen = false;
      void SourceChanged(int) override { Seen = true; }
      void YearsChanged() override { Seen = true; }
    } seen;
    if (run.book.Events) run.book.Events->Subscribe(&seen);
    MainView->ShowOverLijst(asLijstImport, 0);
    if (run.book.Events) run.book.Events->Unsubscribe(&seen);
    return seen.Seen;
  };
  calls.SelSel = [this](int mode, int year) {
    TSelSelForm chooser(run.book, this);
    chooser.Mode = mode;
    chooser.Year = year;
    if (chooser.exec() != QDialog::Accepted) return std::string();
    return StdStr(chooser.SelectedLine());
  };
  calls.ShowHelp = [this](int context) { ApplOnHelp(context); };
  if (MainView) MainView->HideFloatingWindows();
  const int ended = kv::ShowImportForm(run.book, run.session, folders, slot, file, this, calls);
  if (ended >= 0) LastImportBank = ended == 0 ? -1 : ended;
  // The refresh chain: every source's button and every formula shows its new balance.
  if (!MainView) return;
  MainView->AfterEditBron();
  MainView->UpdateFormuleButtonSaldos();
}

}  // namespace kv
