// The main window's road into the import window: the format table read once, the window shown
// on the bank format used last with the program's windows it may open, and the bank it ended on
// kept in the book's settings.
#include <QApplication>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KZSaldoVoorspelling.h"
#include "engine/core/KZBronVerwijderen.h"
#include "engine/import/KVBankFormats.h"
#include "engine/transactions/KZEditOS.h"
#include "ui/import/TGTImpForm.h"
#include "ui/consumption/TAutoDialogs.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TBookingRoad.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/mainwindow/TMainRunWindows.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/choosers/KZChoosersQt.h"
#include "ui/tools/documents/TEditAttachmentForm.h"
#include "ui/tools/choosers/TSelSelForm.h"
#include "ui/investments/TEditBelfForm.h"
#include "ui/investments/TInvestmentLaunchers.h"
#include "ui/planning/TPlanningLaunchers.h"
#include "ui/transactions/TTransactionLaunchers.h"
#include "ui/transactions/TEditBronForm.h"
#include "ui/transactions/TEditRelForm.h"

namespace kv {

namespace {

// The windows the import window opens, from the main window: the entry window, the lists, the
// choosers, the editors and help. The source and counterparty editors, the source chooser and the
// remark editor show over the import window while it is open.
class TMainImportCalls final : public TImpFormCalls {
public:
  explicit TMainImportCalls(TKasvoloMainForm& form) : form_(form) {}

  bool Offers(TWindow) const override { return true; }

  void EditOS(WOSHandle handle) override {
    WOSPointer os = form_.run.book.WOS.Resolve(handle);
    if (!os) return;
    TEditOSContext ctx = form_.Road->Context();
    kv::EditOS(ctx, false, *os, os, 0, false, 0);
  }
  std::optional<TEditOSContext> BookingContext() override { return form_.Road->Context(); }
  void ShowYear(int year) override { form_.Werkblad->ShowYear(year); }
  // Transactions "may have been changed" in a list when it announced a change of a source.
  bool ShowBronLijst(int bron) override { return ListChangedBook(asOverzichtLijst, bron); }
  bool ShowImportedList() override { return ListChangedBook(asLijstImport, 0); }
  std::string SelSel(int mode, int year) override {
    TSelSelForm chooser(form_.run.book, mode, year, &form_);
    if (chooser.exec() != QDialog::Accepted) return std::string();
    return StdStr(chooser.SelectedLine());
  }
  void ShowHelp(int context) override { form_.ApplOnHelp(context); }
  void EditBron(int bron) override {
    ShowEditBronForm(form_.run.book, form_.run.session, *form_.Werkblad, bron, Owner(), form_.Planning->BronEditorCalls());
  }
  void EditRelatie(int place) override {
    kv::ShowRelatie(form_.run.book, form_.run.session, form_.KalenderContext(), place, Owner());
  }
  int ChooseBron(int bron, const std::string& line1, const std::string& line2) override {
    return kv::ChooseBron(form_.run.book, form_.run.session, bron, line1, line2, Owner());
  }
  void EditAutoOS(int index) override { form_.Planning->ShowAutoOverschrijvingen(index, Owner()); }
  int EditBelfonds() override {
    TEditBelfForm editor(form_.run.book, form_.run.session, 0, false, Owner());
    editor.exec();
    return editor.LastStoredBelfonds();
  }
  void NewBezitting(const TBezVoorstel& voorstel) override {
    form_.Investments->EditBezitting(-1, voorstel, Owner());
  }
  void NewAutoVerbruik(int autonummer, int relatie, TDateTime datum, double bedrag) override {
    kv::NewAutoVerbruik(Owner(), form_.run.book, form_.run.session, form_.KalenderContext(), autonummer, relatie, datum,
                        bedrag);
  }
  bool EditOpmerking(std::string& text, int maxLength) override {
    std::string folder = form_.run.session.DataFolder;
    return kv::EditAttachment(Owner(), text, maxLength, form_.run.session.DataFolder, folder);
  }

private:
  // The window on top: the import window (or a window over it) while it is open.
  QWidget* Owner() const {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : &form_;
  }
  // Shows the transaction list of `mode`; true when it told the channel of a changed source.
  bool ListChangedBook(int mode, int nr) {
    struct TChangeSeen : TBookListener {
      bool Seen = false;
      void SourceChanged(int) override { Seen = true; }
      void YearsChanged() override { Seen = true; }
    } seen;
    TBookEvents* events = form_.run.book.Events;
    if (events) events->Subscribe(&seen);
    form_.Lists->ShowOverLijst(mode, nr);
    if (events) events->Unsubscribe(&seen);
    return seen.Seen;
  }

  TKasvoloMainForm& form_;
};

}  // namespace

void TMainRunWindows::ShowImportForm(int slot, const std::string& file) {
  TKVRun& run = form_.run;
  TImportFolders folders = run.ImportFolders();
  if (run.session.BankFormats.Count() <= 0) ReadBankFormats(run.session, run.book, folders);
  TMainImportCalls calls(form_);
  HideFloatingWindows();
  const int ended = kv::ShowImportForm(run.book, run.session, folders, slot, file, &form_, calls, run.ImportRunLinks());
  // The bookings of the window are one change for the balance guard: a guarded account the lines
  // took below its minimum is warned about once, now that the window is closed (the window's own
  // bookings leave the guard to this). Funds its fund editor changed follow the worksheet's
  // listener.
  if (form_.MainView) {
    CheckSaldoBewaker(run.book, run.session, [this](int item, bool isGroup, TDateTime date) {
      form_.Planning->OpenSaldoVoorspeller(item, isGroup, date);
    });
  }
  // The bank used last is a setting of the book, so that the next "Importeren" opens on it, also
  // after a restart; a window left on the import folder's list chose no bank.
  if (ended >= 0) run.book.Opties.LastBankNr = ended == 0 ? -1 : ended;
}

}  // namespace kv
