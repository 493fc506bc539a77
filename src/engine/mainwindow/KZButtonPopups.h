// The four popup menus a right click on a worksheet button opens (a source, a fund, a group, a
// formula): their items in menu order, which of them show for the clicked button, and what an
// item does with the button's source, fund, group or formula. The windows the items open are
// the main window's requests (TButtonCommands); the choosers and the remark editor are asked
// through TPopupWindows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/mainwindow/KZButtonClick.h"

namespace kv {

enum class TPopupItem : uint8_t {
  // a source (and the shared items of the others)
  BronWijzigen,
  Verplaatsen,
  Verwijderen,
  InUitVerdeling,
  Jaaroverzicht,
  Jaarsaldos,
  Maandsaldos,
  Overschrijvingenlijst,
  Saldovoorspeller,
  BudgetWijzigen,
  OpmerkingWijzigen,
  // a fund
  BelfWijzigen,
  BelfOrders,
  BelfBronJaaroverzicht,
  BelfBronJaarsaldos,
  BelfBronMaandsaldos,
  BelfBronOverschrijvingen,
  StatusRendement,
  Aandelenkoers,
  Koerswijzigingen,
  // a group
  GroepWijzigen,
  MaandsaldosSubbronnen,
  JaarsaldosSubbronnen,
  // a formula
  FormuleWijzigen,
  Details,
};

struct TPopupItemDef {
  TPopupItem Item;
  const char* Name;  // the menu item's component name
  const char* Caption;
};

// The menu's component name ("StdButtonPopup", "BelfPopUp", "GroupPopUp", "FrmlPopup").
const char* PopupMenuName(TButtonPopup menu);
// The items of the menu, in menu order.
const std::vector<TPopupItemDef>& PopupMenuItems(TButtonPopup menu);

// Whether the item shows when the menu opens: "Budget wijzigen" only for a source of an income
// or expense type (type 3 or more, not 99); every other item always.
bool PopupItemVisible(const Book& book, const Session& session, TButtonPopup menu, TPopupItem item);

// The choosers an item may need first, and the remark editor. Without windows nothing is
// chosen (the item then ends) and no remark is edited.
class TPopupWindows {
public:
  virtual ~TPopupWindows() = default;
  // One source, `proposal` preselected; 0 when cancelled.
  virtual int ChooseBron(int /*proposal*/, const std::string& /*caption*/, const std::string& /*line*/) { return 0; }
  // One fund; 0 when cancelled.
  virtual int ChooseBelfonds(const std::string& /*caption*/, const std::string& /*line*/) { return 0; }
  // One group; 0 when cancelled or none chosen.
  virtual int ChooseGroep(const std::string& /*line*/, const std::string& /*caption*/) { return 0; }
  virtual void EditBronRemark(int /*bron*/) {}
  virtual void EditGroepRemark(int /*groep*/) {}
  virtual void UpdateStatusBar() {}
};

struct TPopupContext {
  Book& book;
  Session& session;
  TButtonCommands& commands;
  TPopupWindows& windows;
  // The state a popup command ("Verplaatsen") leaves; Escape puts it back.
  uint8_t& previousAppState;
};

// Runs the chosen item of the menu and clears the selection slots as the menu does afterwards.
// Failures are reported and end the item.
void RunPopupItem(TPopupContext& ctx, TButtonPopup menu, TPopupItem item);

}  // namespace kv
