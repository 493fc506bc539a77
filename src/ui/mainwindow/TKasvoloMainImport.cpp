// The main window's road into the import window: the format table read once, the window shown
// on the bank format used last, and the worksheet brought up to date after it closed.
#include "engine/import/KVBankFormats.h"
#include "engine/transactions/KZEditOS.h"
#include "ui/import/TGTImpForm.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TKasvoloMainView.h"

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
  if (MainView) MainView->HideFloatingWindows();
  const int ended = kv::ShowImportForm(run.book, run.session, folders, slot, file, this, calls);
  if (ended >= 0) LastImportBank = ended == 0 ? -1 : ended;
  // The refresh chain: every source's button and every formula shows its new balance.
  if (!MainView) return;
  MainView->AfterEditBron();
  MainView->UpdateFormuleButtonSaldos();
}

}  // namespace kv
