/*
 * Carries out one chosen popup item against the selection slots of the session. RunPopupItem hands
 * the item to the handler of its menu, which reads the slot of the clicked source, fund, group or
 * formula, lets the user choose one where a required slot is zero, and passes the number on to the
 * main window's commands. Afterwards the slots are zeroed unless a button is still to be placed
 * with them, and the status bar is refreshed last. The item tables give both the menu order and
 * the captions shown by the choosers.
 */
#include "engine/mainwindow/KZButtonPopups.h"

#include <exception>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZAppState.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

using P = TPopupItem;

// The order of the entries is the order in the menu. Items such as Verplaatsen occur in several
// tables under the same enum value, so an item only has a meaning together with its menu.
const std::vector<TPopupItemDef> kStdItems = {
    {P::BronWijzigen, "PopBronWijzigen", "Bron wijzigen"},
    {P::Verplaatsen, "PopBronVerplaatsen", "Ver&plaatsen"},
    {P::Verwijderen, "PopBronVerwijderen", "Verwijderen"},
    {P::InUitVerdeling, "PopBronInUitVerdeling", "Inkomsten en Uitgavenverdeling"},
    {P::Jaaroverzicht, "PopBronJaaroverzicht", "Jaaroverzicht"},
    {P::Jaarsaldos, "PopBronJaarsaldos", "Jaarsaldo's"},
    {P::Maandsaldos, "PopBronMaandsaldos", "Maandsaldo's"},
    {P::Overschrijvingenlijst, "PopBronOverschrijvingen", "Overschrijvingenlijst"},
    {P::Saldovoorspeller, "PopBronSaldovoorspeller", "Saldovoorspeller"},
    {P::BudgetWijzigen, "PopBronBudget", "Budget wijzigen"},
    {P::OpmerkingWijzigen, "PopBronOpmerking", "Opmerking wijzigen"},
};

const std::vector<TPopupItemDef> kBelfItems = {
    {P::BelfWijzigen, "PopBelfWijzigen", "Beleggingsfonds wijzigen"},
    {P::Verplaatsen, "PopBelfVerplaatsen", "Verplaatsen"},
    {P::Verwijderen, "PopBelfVerwijderen", "Verwijderen"},
    {P::BelfOrders, "PopBelfOrders", "Beleggingsfondsorders"},
    {P::BelfBronJaaroverzicht, "PopBelfBronJaaroverzicht", "Beleggingsfondsbron Jaaroverzicht"},
    {P::BelfBronJaarsaldos, "PopBelfBronJaarsaldos", "Beleggingsfondsbron Jaarsaldo's"},
    {P::BelfBronMaandsaldos, "PopBelfBronMaandsaldos", "Beleggingsfondsbron Maandsaldo's"},
    {P::BelfBronOverschrijvingen, "PopBelfBronOverschrijvingen", "Beleggingsfondsbron Overschrijvingen"},
    {P::StatusRendement, "PopBelfStatus", "Status en Rendement"},
    {P::Aandelenkoers, "PopBelfKoers", "Aandelenkoers wijzigen"},
    {P::Koerswijzigingen, "PopBelfKoerswijzigingen", "Koerswijzigingen bewerken"},
    {P::OpmerkingWijzigen, "PopBelfOpmerking", "Opmerking wijzigen"},
};

const std::vector<TPopupItemDef> kGroepItems = {
    {P::GroepWijzigen, "PopGroepWijzigen", "Groep wijzigen"},
    {P::Verplaatsen, "PopGroepVerplaatsen", "Verplaatsen"},
    {P::Verwijderen, "PopGroepVerwijderen", "Verwijderen"},
    {P::InUitVerdeling, "PopGroepInUitVerdeling", "Inkomsten en Uitgavenverdeling"},
    {P::Jaaroverzicht, "PopGroepJaaroverzicht", "Jaaroverzicht"},
    {P::Jaarsaldos, "PopGroepJaarsaldos", "Jaarsaldo's"},
    {P::Maandsaldos, "PopGroepMaandsaldos", "Maandsaldo's"},
    {P::MaandsaldosSubbronnen, "PopGroepMaandsaldosSub", "Maandsaldo's subbronnen"},
    {P::JaarsaldosSubbronnen, "PopGroepJaarsaldosSub", "Jaarsaldo's subbronnen"},
    {P::Overschrijvingenlijst, "PopGroepOverschrijvingen", "Overschrijvingenlijst"},
    {P::Saldovoorspeller, "PopGroepSaldovoorspeller", "Saldovoorspeller"},
    {P::OpmerkingWijzigen, "PopGroepOpmerking", "Opmerking wijzigen"},
};

const std::vector<TPopupItemDef> kFormuleItems = {
    {P::FormuleWijzigen, "PopFrmlWijzigen", "Formule wijzigen"},
    {P::Verplaatsen, "PopFrmlVerplaatsen", "Verplaatsen"},
    {P::Verwijderen, "PopFrmlVerwijderen", "Verwijderen"},
    {P::Details, "PopFrmlDetails", "Details"},
};

// Searches the menu's own table and strips the accelerator mark, so "Ver&plaatsen" becomes
// "Verplaatsen" in a chooser's title. An item that the menu does not hold gives an empty caption.
std::string CaptionOf(TButtonPopup menu, TPopupItem item) {
  for (const TPopupItemDef& d : PopupMenuItems(menu))
    if (d.Item == item) return WithoutChar(d.Caption, '&');
  return {};
}

// Moves nothing itself: it puts the application in the popup command state and leaves the
// selection slot filled for the placing that follows. The old state has to be saved before it is
// overwritten, or Escape would have nothing to go back to.
void Verplaatsen(TPopupContext& ctx) {
  ctx.previousAppState = ctx.session.AppState;
  ctx.session.AppState = asPopupCommando;
}

void RunBron(TPopupContext& ctx, TPopupItem item) {
  Session& s = ctx.session;
  TButtonCommands& cmd = ctx.commands;
  // An empty slot is filled by the chooser, with the current source as the proposal. The choice is
  // written to the session and not just to a local, so the cleanup in RunPopupItem treats it like
  // a clicked source.
  if (s.SelVanBron == 0) {
    s.SelVanBron = ctx.windows.ChooseBron(CurrentBronIndex(ctx.book, s), CaptionOf(TButtonPopup::StdButtonPopup, item),
                                          "Kies een bron");
    // Zero means the chooser was cancelled; the item ends before any command sees source 0.
    if (s.SelVanBron == 0) return;
  }
  const int bron = s.SelVanBron;
  switch (item) {
    case P::BronWijzigen: cmd.EditBronnen(bron); break;
    case P::Verplaatsen: Verplaatsen(ctx); break;
    case P::Verwijderen: cmd.DeleteBron(bron, true, 2); break;
    // The flags are isBron, verdeling and boekjaarView, so this and the next item open the same
    // overview in two forms. The group menu uses the same command with isBron false.
    case P::InUitVerdeling: cmd.ShowBronGroepOverzicht(true, true, false, bron); break;
    case P::Jaaroverzicht: cmd.ShowBronGroepOverzicht(true, false, true, bron); break;
    case P::Jaarsaldos: cmd.ShowBronSaldos(bron, 0); break;
    case P::Maandsaldos: cmd.ShowMaandsaldos(bron, 0); break;
    case P::Overschrijvingenlijst: cmd.ShowOverLijst(asOverzichtLijst, bron); break;
    case P::Saldovoorspeller: cmd.ShowSaldoVoorspeller(bron, 0, 0); break;
    case P::BudgetWijzigen: cmd.ShowWijzigBudget(bron, s.CurBoekjaar); break;
    case P::OpmerkingWijzigen: ctx.windows.EditBronRemark(bron); break;
    default: break;
  }
}

void RunBelfonds(TPopupContext& ctx, TPopupItem item) {
  Session& s = ctx.session;
  TButtonCommands& cmd = ctx.commands;
  // These three items need a fund and a source, and ask for whichever slot is empty. The commands
  // receive the fund alone; the source stays in its session slot while they run. The other items
  // pass the slots on as they stand, without a chooser.
  if (item == P::Aandelenkoers || item == P::Koerswijzigingen || item == P::StatusRendement) {
    const std::string caption = CaptionOf(TButtonPopup::BelfPopUp, item);
    if (s.SelBelfonds == 0) {
      s.SelBelfonds = ctx.windows.ChooseBelfonds(caption, "Kies een beleggingsfonds.");
      if (s.SelBelfonds == 0) return;
    }
    if (s.SelVanBron == 0) {
      s.SelVanBron = ctx.windows.ChooseBron(CurrentBronIndex(ctx.book, s), caption, "Kies een bron");
      // A fund chosen just before stays in its slot when the source is cancelled; the cleanup in
      // RunPopupItem deals with it.
      if (s.SelVanBron == 0) return;
    }
  }
  const int fonds = s.SelBelfonds;
  switch (item) {
    case P::BelfWijzigen: cmd.EditBelfondsen(fonds, 0); break;
    case P::Verplaatsen: Verplaatsen(ctx); break;
    case P::Verwijderen: cmd.EditBelfondsen(fonds, 1); break;
    case P::BelfOrders: cmd.ShowCompBelf(2, fonds); break;
    // This item and the next three work on the source in SelVanBron, not on the fund number.
    case P::BelfBronJaaroverzicht: cmd.ShowBronGroepOverzicht(true, false, true, s.SelVanBron); break;
    case P::BelfBronJaarsaldos: cmd.ShowBronSaldos(s.SelVanBron, 0); break;
    case P::BelfBronMaandsaldos: cmd.ShowMaandsaldos(s.SelVanBron, 0); break;
    case P::BelfBronOverschrijvingen: cmd.ShowOverLijst(asOverzichtLijst, s.SelVanBron); break;
    case P::StatusRendement: cmd.ShowCompBelf(1, fonds); break;
    case P::Aandelenkoers: cmd.NewKoerswijziging(fonds); break;
    case P::Koerswijzigingen: cmd.EditKoerswijzigingen(fonds); break;
    // There is no chooser here, so the fund number is checked before the table is indexed. With an
    // empty or unknown fund nothing is edited.
    case P::OpmerkingWijzigen:
      // The remark of a fund is the remark of its own source.
      if (fonds >= 1 && ctx.book.Belfondsen.Valid(fonds)) ctx.windows.EditBronRemark(ctx.book.Belfondsen[fonds].BronNr);
      break;
    default: break;
  }
}

void RunGroep(TPopupContext& ctx, TPopupItem item) {
  Session& s = ctx.session;
  TButtonCommands& cmd = ctx.commands;
  if (s.SelGroep == 0) {
    // ChooseGroep takes the line before the caption, the reverse of ChooseBron and ChooseBelfonds.
    // Both are strings, so the compiler does not notice a swap.
    s.SelGroep = ctx.windows.ChooseGroep("Selecteer een groep", CaptionOf(TButtonPopup::GroupPopUp, item));
    if (s.SelGroep == 0) return;
  }
  const int groep = s.SelGroep;
  switch (item) {
    case P::GroepWijzigen: cmd.EditGroepen(groep, 0); break;
    case P::Verplaatsen: Verplaatsen(ctx); break;
    case P::Verwijderen: cmd.EditGroepen(groep, 1); break;
    case P::InUitVerdeling: cmd.ShowBronGroepOverzicht(false, true, true, groep); break;
    case P::Jaaroverzicht: cmd.ShowBronGroepOverzicht(false, false, true, groep); break;
    case P::Jaarsaldos: cmd.ShowGroepSaldos(groep); break;
    case P::Maandsaldos: cmd.ShowGroepMaandsaldos(groep); break;
    // For the member sources the source argument is 0 and the group number travels in the mode
    // argument, which is 0 when a single source is shown. The yearly balances below follow the
    // same convention.
    case P::MaandsaldosSubbronnen: cmd.ShowMaandsaldos(0, groep); break;
    case P::JaarsaldosSubbronnen: cmd.ShowBronSaldos(0, groep); break;
    case P::Overschrijvingenlijst: cmd.ShowOverLijst(asLijstGroep, groep); break;
    case P::Saldovoorspeller: cmd.ShowSaldoVoorspeller(groep, 1, 0); break;
    case P::OpmerkingWijzigen: ctx.windows.EditGroepRemark(groep); break;
    default: break;
  }
}

// Formulas have no chooser: SelFormule is passed on as it is. This handler also looks after its
// own slot, because RunPopupItem leaves SelFormule alone.
void RunFormule(TPopupContext& ctx, TPopupItem item) {
  Session& s = ctx.session;
  const int formule = s.SelFormule;
  switch (item) {
    case P::FormuleWijzigen:
      ctx.commands.ShowFormuleEditor(formule, false, false, true, s.CurBoekjaar);
      // The editor may have switched the application to placing the formula's button. The slot
      // must then survive, since it tells which formula is to be placed.
      if (s.AppState != asPlaatsFormules) s.SelFormule = 0;
      break;
    case P::Verplaatsen: Verplaatsen(ctx); break;
    case P::Verwijderen:
      ctx.commands.ShowFormuleEditor(formule, true, false, true, s.CurBoekjaar);
      // Cleared whatever the state, so that the slot does not keep pointing at a formula number
      // that may no longer exist.
      s.SelFormule = 0;
      break;
    case P::Details: ctx.commands.ShowFormulaList(formule); break;
    default: break;
  }
}

}  // namespace

// The name also serves as the routine name when RunPopupItem reports a failure.
const char* PopupMenuName(TButtonPopup menu) {
  switch (menu) {
    case TButtonPopup::StdButtonPopup: return "StdButtonPopup";
    case TButtonPopup::BelfPopUp: return "BelfPopUp";
    case TButtonPopup::GroupPopUp: return "GroupPopUp";
    case TButtonPopup::FrmlPopup: return "FrmlPopup";
  }
  return "";
}

const std::vector<TPopupItemDef>& PopupMenuItems(TButtonPopup menu) {
  switch (menu) {
    case TButtonPopup::BelfPopUp: return kBelfItems;
    case TButtonPopup::GroupPopUp: return kGroepItems;
    case TButtonPopup::FrmlPopup: return kFormuleItems;
    default: return kStdItems;
  }
}

bool PopupItemVisible(const Book& book, const Session& session, TButtonPopup menu, TPopupItem item) {
  if (menu != TButtonPopup::StdButtonPopup || item != P::BudgetWijzigen) return true;
  // The test reads the session's slot, so SelVanBron must be filled before the menu opens. An
  // invalid source hides the item instead of indexing the table.
  if (!book.Bronnen.Valid(session.SelVanBron)) return false;
  const int type = book.Bronnen[session.SelVanBron].Brontype;
  return type >= 3 && type != 99;
}

void RunPopupItem(TPopupContext& ctx, TButtonPopup menu, TPopupItem item) {
  Session& s = ctx.session;
  // A standard exception ends the item only: the slot cleanup and the status bar update below
  // still run.
  try {
    switch (menu) {
      case TButtonPopup::StdButtonPopup: RunBron(ctx, item); break;
      case TButtonPopup::BelfPopUp: RunBelfonds(ctx, item); break;
      case TButtonPopup::GroupPopUp: RunGroep(ctx, item); break;
      case TButtonPopup::FrmlPopup: RunFormule(ctx, item); break;
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KZMainform", PopupMenuName(menu), e.what());
  }
  // The slots the item used are cleared, but for a button that is now to be placed.
  const bool placing = item == P::Verplaatsen;
  // AppState is read after the command has run, because a window it opened may have started a
  // placing state. For example, a source edit that ends in asPlaatsBronnen keeps SelVanBron, while
  // one that leaves the state alone clears it.
  switch (menu) {
    case TButtonPopup::StdButtonPopup:
      if (!placing && s.AppState != asPlaatsBronnen) s.SelVanBron = 0;
      break;
    case TButtonPopup::BelfPopUp:
      if (!placing && s.AppState != asPlaatsBronnen) s.SelVanBron = 0;
      // The fund slot looks at the state alone and not at the placing flag, so after Verplaatsen
      // the source is kept and the fund is cleared.
      if (s.AppState != asPlaatsBelfondsen) s.SelBelfonds = 0;
      break;
    case TButtonPopup::GroupPopUp:
      if (!placing && s.AppState != asPlaatsGroepen) s.SelGroep = 0;
      break;
    case TButtonPopup::FrmlPopup: break;
  }
  // Comes after the cleanup, so the status bar is drawn from the final slots.
  ctx.windows.UpdateStatusBar();
}

}  // namespace kv
