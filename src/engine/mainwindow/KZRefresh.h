// What the worksheet's listener does once an operation that changed the book's sources, funds,
// groups or formulas is over: balances recomputed where a record is marked, the worksheet built
// again, new buttons handed to the user for placing, and the main window's commands enabled to
// fit what the book holds. The worksheet is reached through the call-ups of TRefreshWindows.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/mainwindow/KZButtons.h"

namespace kv {

// Whether a command of the main window is enabled, by its action name, and when it is not, why
// (the Dutch line its screen tip adds, "Nog geen relaties").
struct TMainActionState {
  std::string Name;
  bool Enabled = false;
  std::string Reason;  // "" when enabled
};
// Every rule's commands, in the order the rules are applied.
using TMainActions = std::vector<TMainActionState>;

// The worksheet and the main window's commands as the refreshes reach them. Every call has an
// empty default: no worksheet shows nothing.
class TRefreshWindows {
public:
  virtual ~TRefreshWindows() = default;

  // The worksheet's buttons, 1..ButtonCount (entry 0 unused or null); none without one.
  virtual std::vector<const TWerkbladButtonFields*> Buttons() const { return {}; }
  // The buttons of the current book year built again, and its connections drawn.
  virtual void MaakJaarButtons() {}
  virtual void DrawVerbindingen() {}
  // Shows sub-page nr of the current year.
  virtual void GotoSubPagina(int /*nr*/) {}
  virtual void UpdateStatusBar() {}
  virtual void UpdateButtonHints() {}
  // Enables and disables the main window's actions.
  virtual void ApplyMainActions(const TMainActions& /*actions*/) {}
};

struct TRefreshContext {
  Book& book;
  Session& session;
  TWerkbladState& state;
  TRefreshWindows& windows;
};

// The list index of the worksheet button of that kind whose source, fund, group or formula has
// the name (ignoring case); 0 when there is none.
int FindButtonByName(const Book& book, const std::vector<const TWerkbladButtonFields*>& buttons, int kind,
                     const std::string& name);

// The main window's commands that need sources, groups, funds, possessions, formulas,
// counterparties, selections, remarks or transactions, each enabled when the book has them;
// a disabled one names what the book still lacks.
TMainActions MainActionStates(const Book& book, const Session& session);
void UpdateMainActions(TRefreshContext& ctx);

// After sources changed: marked sources are recomputed over all book years, the worksheet is
// built again, and a source without a place is handed to the user for placing.
void AfterEditBron(TRefreshContext& ctx);
// After funds changed: marked funds are recomputed from the year before the current one; a fund
// without a place is handed to the user. `force` builds the worksheet in any case.
void AfterEditBelfonds(TRefreshContext& ctx, bool force);
// After groups changed (the group editor, which freed the members of main groups as it opened,
// BeforeEditGroepen): the group lines and types, the worksheet, and the placing of new groups and
// of sources that left a main group.
void AfterEditGroepen(TRefreshContext& ctx);

// After the formula editor or list closed: the worksheet is built again and, when a formula
// button of the current year has no place yet, the user is told and hands it a place.
void AfterEditFormules(TRefreshContext& ctx);

// The worksheet waits for the user to place the first source, group, formula or fund of the
// current year that has no place yet (AppState 15, 11, 12 or 13); with none it returns to
// state 3. The status bar follows in every case.
void PlaceNewBronnen(TRefreshContext& ctx);
void PlaceNewGroepen(TRefreshContext& ctx);
void PlaceNewFormules(TRefreshContext& ctx);
void PlaceNewBelfondsen(TRefreshContext& ctx);

}  // namespace kv
