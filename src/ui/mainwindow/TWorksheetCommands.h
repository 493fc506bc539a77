// What a click, a quick key or a popup menu item on a worksheet button asks of the program: each
// window is handed to the launcher of its area (the editors of sources, groups and funds too:
// what they change reaches the worksheet through its listener), a booking goes the booking road, and a
// right click shows the button's popup menu. The main window makes it once and hands it to the
// worksheet and to the main view's quick keys.
#pragma once

#include <functional>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/mainwindow/KZButtonClick.h"
#include "engine/mainwindow/KZButtonPopups.h"
#include "engine/transactions/KZEditOS.h"

class QWidget;

namespace kv {

class TInvestmentLaunchers;
class TOverviewLaunchers;
class TPlanningLaunchers;
class TPNGImageList_GrayDisable;
class TToolLaunchers;
class TTransactionLaunchers;
class TWerkblad;

// The windows of each area, as the worksheet's clicks and menus ask for them.
struct TAreaLaunchers {
  TTransactionLaunchers& Lists;
  TPlanningLaunchers& Planning;
  TInvestmentLaunchers& Investments;
  TOverviewLaunchers& Overviews;
  TToolLaunchers& Tools;
};

// What the requests need of the main view, asked when a request runs.
struct TWorksheetLinks {
  std::function<TEditOSContext()> BookingRoad;   // the booking road over the entry window
  std::function<void()> SheetClick;              // a click on the empty worksheet
};

class TWorksheetCommands final : public TButtonCommands {
public:
  // Menus and editors show over `window`; the requests work on `book` as `werkblad` shows it.
  // `smallImages` are the command pictures a popup item shows (none: no pictures).
  TWorksheetCommands(QWidget& window, Book& book, Session& session, TWerkblad& werkblad, TAreaLaunchers areas,
                     TWorksheetLinks links);

  void PaintBoxClick(TClickButton& button) override;
  void CreateOS(int vanBron, int naarBron) override;
  // The source, fund (mode 1: deleting it) and group editors through their areas' launchers; a
  // source removed from the worksheet.
  void EditBronnen(int bron) override;
  void EditBelfondsen(int fonds, int mode) override;
  void EditGroepen(int groep, int mode) override;
  void DeleteBron(int bron, bool ask, int mode) override;
  // The windows of the other areas, from a click in a mode or a button's popup menu.
  void NewKoerswijziging(int fonds) override;
  void EditKoerswijzigingen(int fonds) override;
  void ShowCompBelf(int mode, int fonds) override;
  void ShowFormuleEditor(int formule, bool deleteIt, bool isNew, bool refresh, int year) override;
  void ShowFormulaList(int formule) override;
  void ShowOverLijst(int mode, int nr) override;
  void ShowBronGroepOverzicht(bool isBron, bool verdeling, bool boekjaarView, int nr) override;
  void ShowMaandsaldos(int bron, int groep) override;
  void ShowGroepMaandsaldos(int groep) override;
  void ShowBronSaldos(int bron, int groep) override;
  void ShowGroepSaldos(int groep) override;
  void ShowWijzigBudget(int bron, int year) override;
  void ShowSaldoVoorspeller(int nr, int kind, int extra) override;

  // A right click on a button: its popup menu at the mouse. An item whose window the program
  // does not have shows disabled.
  void ShowPopup(TButtonPopup menu, TClickButton& button) override;
  static bool PopupItemAvailable(TButtonPopup menu, TPopupItem item);
  // The pictures of the popup menus' items follow the book's setting: none for 0, the small
  // command pictures for 1 and 2; another value leaves them as they are.
  void SetPopupMenuImages(int menuIcons);
  const TPNGImageList_GrayDisable* PopupImages() const { return popupImages_; }
  // The small command pictures of the main ribbon, once the ribbon is there.
  const TPNGImageList_GrayDisable* SmallImages = nullptr;

private:
  QWidget& window_;
  Book& book_;
  Session& session_;
  TWerkblad& werkblad_;
  TAreaLaunchers areas_;
  TWorksheetLinks links_;
  const TPNGImageList_GrayDisable* popupImages_ = nullptr;
};

}  // namespace kv
