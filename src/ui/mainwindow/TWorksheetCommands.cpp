// The worksheet's click requests handed to the areas' launchers, and the
// popup menus of the worksheet buttons (a right click on a source, fund, group or formula button).
#include "ui/mainwindow/TWorksheetCommands.h"

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QTimer>

#include "engine/core/KZBronVerwijderen.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZAppState.h"
#include "engine/mainwindow/KZHelp.h"
#include "engine/overviews/KVMaandsaldos.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/RibMenus.h"
#include "ui/components/controls/TKasvoloButton.h"
#include "ui/investments/TInvestmentLaunchers.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/mainwindow/ribbon/MainRibbonImages.h"
#include "ui/overviews/TOverviewLaunchers.h"
#include "ui/planning/TPlanningLaunchers.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/choosers/KZChoosersQt.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/tools/documents/TEditAttachmentForm.h"
#include "ui/tools/choosers/TKiesBelfForm.h"
#include "ui/tools/launchers/TToolLaunchers.h"
#include "ui/transactions/TTransactionLaunchers.h"

namespace kv {

namespace {

// The choosers and the remark editor of the popup items.
class TPopupDialogs final : public TPopupWindows, public TRemarkWindows {
public:
  // Made on the stack for the run of one popup item. It holds references, so the book, the session
  // and the worksheet must outlive that run.
  TPopupDialogs(QWidget* owner, Book& book, Session& session, TWerkblad& werkblad)
      : owner_(owner), book_(book), session_(session), werkblad_(werkblad) {}

  int ChooseBron(int proposal, const std::string& caption, const std::string& line) override {
    return kv::ChooseBron(book_, session_, proposal, caption, line, owner_);
  }
  int ChooseBelfonds(const std::string& caption, const std::string& line) override {
    return kv::ChooseBelfonds(owner_, book_, session_, caption, line);
  }
  int ChooseGroep(const std::string& line, const std::string& caption) override {
    TSelectedArray selection;
    int count = 0;
    // The chosen group is read from entry 1, so the array needs at least two entries: with count 1
    // and size 2 the answer is selection[1]. A cancelled chooser, a count of 0 or a shorter array
    // gives 0, which stands for no group.
    if (!ChooseGroepen(book_, session_, selection, true, line, caption, count, owner_) || count < 1 ||
        selection.size() < 2)
      return 0;
    return selection[1];
  }
  void EditBronRemark(int bron) override {
    // The kv:: prefix is needed: without it the name would find this method and not the free
    // function. The button is refreshed afterwards whether or not the remark was changed.
    kv::EditBronRemark(book_, session_, bron, *this);
    werkblad_.UpdateBron(bron);
  }
  void EditGroepRemark(int groep) override {
    kv::EditGroepRemark(book_, groep, *this);
    // The group's button shows the remark marker.
    werkblad_.MaakJaarButtons(session_.CurBoekjaar);
  }
  void UpdateStatusBar() override { werkblad_.UpdateStatusBar(); }

  bool EditAttachment(std::string& text, int maxLength) override {
    // A copy that starts as the data folder and lives for this call, so a change made to it is not
    // remembered for the next attachment.
    std::string folder = session_.DataFolder;
    return kv::EditAttachment(owner_, text, maxLength, session_.DataFolder, folder);
  }

private:
  QWidget* owner_;
  Book& book_;
  Session& session_;
  TWerkblad& werkblad_;
};

// The picture of an item: that of the command that opens the same window.
int PopupItemImage(TPopupItem item) {
  using P = TPopupItem;
  // There is no default case, so a compiler that checks enum switches can report a newly added
  // item. A value without a case falls through to -1, which is no index in a picture list.
  switch (item) {
    case P::BronWijzigen: return miSource;
    case P::BelfWijzigen: return miFund;
    case P::GroepWijzigen: return miGroup;
    case P::FormuleWijzigen: return miFormula;
    case P::Verplaatsen: return miMove;
    case P::Verwijderen: return miDelete;
    case P::InUitVerdeling: return miDistribution;
    case P::Jaaroverzicht:
    case P::BelfBronJaaroverzicht: return miReport;
    case P::Jaarsaldos:
    case P::BelfBronJaarsaldos:
    case P::JaarsaldosSubbronnen: return miYear;
    case P::Maandsaldos:
    case P::BelfBronMaandsaldos:
    case P::MaandsaldosSubbronnen: return miMonth;
    case P::Overschrijvingenlijst:
    case P::BelfBronOverschrijvingen: return miList;
    case P::Saldovoorspeller: return miForecast;
    case P::BudgetWijzigen: return miBudget;
    case P::OpmerkingWijzigen: return miNotes;
    case P::BelfOrders: return miTransaction;
    case P::StatusRendement: return miInterest;
    case P::Aandelenkoers:
    case P::Koerswijzigingen: return miFund;
    case P::Details: return miTotals;
  }
  return -1;
}

}  // namespace

// The areas are copied as a struct of references, so the launchers themselves must outlive this
// object. popupImages_ starts null: menus have no pictures until SetPopupMenuImages is called with
// 1 or 2.
TWorksheetCommands::TWorksheetCommands(QWidget& window, Book& book, Session& session, TWerkblad& werkblad,
                                       TAreaLaunchers areas, TWorksheetLinks links)
    : window_(window), book_(book), session_(session), werkblad_(werkblad), areas_(areas), links_(std::move(links)) {}

// --- The main window's own part: bookings and the editors of sources, groups and funds -------------------------

void TWorksheetCommands::PaintBoxClick(TClickButton&) { links_.SheetClick(); }

void TWorksheetCommands::CreateOS(int vanBron, int naarBron) {
  // The context is asked for at the moment of booking, not kept from construction. BookingRoad
  // must be set, because calling an empty std::function throws.
  TEditOSContext ctx = links_.BookingRoad();
  kv::CreateOS(ctx, vanBron, naarBron);
}

void TWorksheetCommands::EditBronnen(int bron) {
  // Asked from a click on a source's own button too: the editor's changes build the worksheet
  // again, so it opens once that click is over.
  QTimer::singleShot(0, &window_, [this, bron]() { areas_.Planning.EditBronnen(bron, werkblad_); });
}

void TWorksheetCommands::EditBelfondsen(int fonds, int mode) {
  // Likewise from a click on a fund's button.
  QTimer::singleShot(0, &window_, [this, fonds, mode]() { areas_.Investments.EditBelfondsen(fonds, mode != 0); });
}

void TWorksheetCommands::EditGroepen(int groep, int mode) { areas_.Tools.EditGroepen(groep, mode); }

void TWorksheetCommands::DeleteBron(int bron, bool ask, int mode) {
  // Asked from the click on the source's own button: the removal builds the worksheet again,
  // so it waits until that click is over.
  QTimer::singleShot(0, &window_, [this, bron, ask, mode]() {
    // Hiding belongs inside the delayed call, directly before the removal, so that floating
    // windows opened while the click was finishing are covered too.
    HideFloatingWindows();
    kv::DeleteBron(book_, session_, bron, ask, mode, werkblad_);
  });
}

// --- The other areas' windows ------------------------------------------------------------------

void TWorksheetCommands::NewKoerswijziging(int fonds) { areas_.Investments.NewKoerswijziging(fonds); }

void TWorksheetCommands::EditKoerswijzigingen(int fonds) { areas_.Investments.EditKoerswijzigingen(fonds); }

void TWorksheetCommands::ShowCompBelf(int mode, int fonds) { areas_.Investments.ShowCompBelf(mode, fonds); }

void TWorksheetCommands::ShowFormuleEditor(int formule, bool deleteIt, bool isNew, bool, int year) {
  areas_.Tools.ShowFormuleEditor(formule, deleteIt, isNew, year);
}

void TWorksheetCommands::ShowFormulaList(int formule) { areas_.Tools.ShowFormulaList(formule); }

void TWorksheetCommands::ShowOverLijst(int mode, int nr) { areas_.Lists.ShowOverLijst(mode, nr); }

void TWorksheetCommands::ShowBronGroepOverzicht(bool isBron, bool verdeling, bool boekjaarView, int nr) {
  areas_.Overviews.ShowJaarOverzicht(isBron, verdeling, boekjaarView, nr);
}

void TWorksheetCommands::ShowMaandsaldos(int bron, int groep) {
  // The four balance requests share one window: the first argument picks months or years, the
  // second tells a source from a group. ShowMaandsaldos(5, 2) asks for source 5 with group 2 by
  // month; ShowGroepSaldos(3) passes source 0 and group 3 by year.
  areas_.Overviews.ShowMaandsaldosForm(msgMaand, true, bron, groep);
}

void TWorksheetCommands::ShowGroepMaandsaldos(int groep) {
  areas_.Overviews.ShowMaandsaldosForm(msgMaand, false, 0, groep);
}

void TWorksheetCommands::ShowBronSaldos(int bron, int groep) {
  areas_.Overviews.ShowMaandsaldosForm(msgJaar, true, bron, groep);
}

void TWorksheetCommands::ShowGroepSaldos(int groep) { areas_.Overviews.ShowMaandsaldosForm(msgJaar, false, 0, groep); }

void TWorksheetCommands::ShowWijzigBudget(int bron, int year) { areas_.Planning.WijzigBudget(bron, year); }

void TWorksheetCommands::ShowSaldoVoorspeller(int nr, int kind, int) {
  // The kind is reduced to a flag: 1 gives true, any other number false.
  areas_.Planning.OpenSaldoVoorspeller(nr, kind == 1, 0);
}

// --- The popup menus ------------------------------------------------------------------------------

void TWorksheetCommands::SetPopupMenuImages(int menuIcons) {
  if (menuIcons == 0)
    popupImages_ = nullptr;
  else if (menuIcons == 1 || menuIcons == 2)
    popupImages_ = SmallImages;
}

// Decides whether an item can be chosen, not whether it is shown; PopupItemVisible settles that
// from the book. The answer depends on the menu and item alone: BronWijzigen is available in
// StdButtonPopup but not in GroupPopUp.
bool TWorksheetCommands::PopupItemAvailable(TButtonPopup menu, TPopupItem item) {
  switch (item) {
    case TPopupItem::Verplaatsen:
      return true;
    case TPopupItem::Verwijderen:
      return menu == TButtonPopup::StdButtonPopup || menu == TButtonPopup::GroupPopUp ||
             menu == TButtonPopup::BelfPopUp || menu == TButtonPopup::FrmlPopup;
    case TPopupItem::FormuleWijzigen:
    case TPopupItem::Details:
      return menu == TButtonPopup::FrmlPopup;
    case TPopupItem::BelfWijzigen:
    case TPopupItem::Aandelenkoers:
    case TPopupItem::Koerswijzigingen:
    case TPopupItem::StatusRendement:
    case TPopupItem::BelfOrders:
      return true;
    case TPopupItem::BronWijzigen:
    case TPopupItem::BudgetWijzigen:
      return menu == TButtonPopup::StdButtonPopup;
    case TPopupItem::GroepWijzigen:
      return menu == TButtonPopup::GroupPopUp;
    case TPopupItem::OpmerkingWijzigen:
      return menu != TButtonPopup::FrmlPopup;
    case TPopupItem::Overschrijvingenlijst:
    case TPopupItem::BelfBronOverschrijvingen:
    case TPopupItem::InUitVerdeling:
    case TPopupItem::Jaaroverzicht:
    case TPopupItem::BelfBronJaaroverzicht:
    case TPopupItem::Jaarsaldos:
    case TPopupItem::Maandsaldos:
    case TPopupItem::JaarsaldosSubbronnen:
    case TPopupItem::MaandsaldosSubbronnen:
    case TPopupItem::BelfBronJaarsaldos:
    case TPopupItem::BelfBronMaandsaldos:
    case TPopupItem::Saldovoorspeller:
      return true;
    // An item added to the enum without a case above shows disabled in every menu.
    default:
      return false;
  }
}

// Builds the menu, waits in exec until it closes, and then queues the chosen item. The menu is a
// local object that owns its actions, so both are gone before the item runs.
void TWorksheetCommands::ShowPopup(TButtonPopup menu, TClickButton&) {
  TRibMenu popup(&window_);
  popup.setObjectName(PopupMenuName(menu));
  popup.Theme.DarkModeSetting = session_.Regional.DarkModeSetting != 0;
  // F1 in the menu opens the help of the popup menus.
  SetHelpContext(&popup, kHelpButtonPopups);
  popup.Images = popupImages_;
  QAction* chosen = nullptr;
  // This start value is a mere filler: without a choice, the null test on `chosen` returns before
  // it is read.
  TPopupItem chosenItem = TPopupItem::Verplaatsen;
  for (const TPopupItemDef& d : PopupMenuItems(menu)) {
    QAction* a = popup.addAction(QString::fromUtf8(d.Caption));
    a->setObjectName(d.Name);
    SetActionImageIndex(a, PopupItemImage(d.Item));
    // Visible and enabled are set separately: an item that does not suit the book disappears,
    // while one that is unavailable for this menu stays in sight but greyed.
    a->setVisible(PopupItemVisible(book_, session_, menu, d.Item));
    a->setEnabled(PopupItemAvailable(menu, d.Item));
    const TPopupItem item = d.Item;
    // Capturing the two locals by reference works because the signal arrives while exec is still
    // running in this function. The item is captured by value, as the loop variable is gone by
    // then.
    QObject::connect(a, &QAction::triggered, &popup, [&chosen, &chosenItem, a, item]() {
      chosen = a;
      chosenItem = item;
    });
  }
  popup.exec(QCursor::pos());
  // Closing the menu without a choice leaves `chosen` null, and nothing is queued.
  if (!chosen) return;
  // The item runs once the click on the button is over: it may build the worksheet again and
  // free the very button that was clicked.
  QTimer::singleShot(0, &window_, [this, menu, chosenItem]() {
    TPopupDialogs dialogs(&window_, book_, session_, werkblad_);
    // Used as the previous application state, 0, when Windows() returns null. It is declared
    // before the context so that it outlives it.
    uint8_t none = 0;
    // Passing *this lets a popup item make the same requests as a click. Those that use a timer
    // themselves, such as EditBronnen, then start one event later still.
    TPopupContext ctx{book_, session_, *this, dialogs, Windows() ? Windows()->PreviousAppState : none};
    RunPopupItem(ctx, menu, chosenItem);
  });
}

}  // namespace kv
