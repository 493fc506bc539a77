// The main window's road into the import window: the format table read once, the window shown
// on the bank format used last, and the worksheet brought up to date after it closed.
#include <QApplication>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KZBronVerwijderen.h"
#include "engine/import/KVBankFormats.h"
#include "engine/transactions/KZEditOS.h"
#include "ui/import/TGTImpForm.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/KZChoosersQt.h"
#include "ui/tools/TEditAttachmentForm.h"
#include "ui/tools/TSelSelForm.h"
#include "ui/transactions/TEditBronForm.h"
#include "ui/transactions/TEditRelForm.h"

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
  // The source and counterparty editors, the source chooser and the remark editor, over the
  // import window while it is open.
  const auto owner = [this]() -> QWidget* {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : this;
  };
  struct TWorksheet final : TBronVerwijderWerkblad {
    TKasvoloMainForm& form;
    explicit TWorksheet(TKasvoloMainForm& f) : form(f) {}
    void SizeWerkblad() override {
      if (form.MainView) form.MainView->Werkblad->SizeWerkblad();
    }
    void MaakJaarButtons(int year) override {
      if (form.MainView) form.MainView->Werkblad->MaakJaarButtons(year);
    }
    void DrawVerbindingen(int year) override {
      if (form.MainView) form.MainView->Werkblad->DrawVerbindingen(year);
    }
  } worksheet(*this);
  calls.EditBron = [this, owner, &worksheet](int bron) {
    ShowEditBronForm(run.book, run.session, worksheet, bron, owner());
  };
  calls.EditRelatie = [this, owner](int place) { kv::ShowRelatie(run.book, run.session, kalender_, place, owner()); };
  calls.ChooseBron = [this, owner](int bron, const std::string& line1, const std::string& line2) {
    return kv::ChooseBron(run.book, run.session, bron, line1, line2, owner());
  };
  calls.EditOpmerking = [this, owner](std::string& text, int maxLength) {
    std::string folder = run.session.DataFolder;
    return kv::EditAttachment(owner(), text, maxLength, run.session.DataFolder, folder);
  };
  if (MainView) MainView->HideFloatingWindows();
  const int ended = kv::ShowImportForm(run.book, run.session, folders, slot, file, this, calls);
  if (ended >= 0) LastImportBank = ended == 0 ? -1 : ended;
}

}  // namespace kv
