/*
 * Does the follow-up work after sources, funds, groups or formulas were edited, and hands buttons
 * without a place to the user one at a time. The AfterEdit functions recompute what is marked,
 * rebuild the worksheet, and then call a PlaceNew function when something waits. That function
 * picks the first waiting record and puts the session in a placing state, or returns it to the
 * remembered state when none is left, so a call after each placing works through the list. The
 * steps share the session's AppState, StateBeforePlacing and selection fields, and entry 0 of
 * ButtonIndexByBron. The rebuild has to precede the placing, which looks up buttons on the
 * worksheet by name.
 */
#include "engine/mainwindow/KZRefresh.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "engine/core/KZBelfondsSaldos.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepLines.h"
#include "engine/core/KZGroepen.h"
#include "engine/core/KZSaldos.h"
#include "engine/platform/ODialog.h"
#include "engine/core/KZAppState.h"
#include "engine/mainwindow/KZMainView.h"

namespace kv {

namespace {

const char* const kRefreshModule = "KZAlgFunkties";

// A button X of -1: the button has no place on the worksheet yet.
constexpr int16_t kRefreshNotPlaced = -1;

// The number is checked before the record is read, so a fund with an invalid BronNr simply does
// not wait. A source that is not active in the year does not wait either, even with an X of -1.
bool BronNotPlaced(const Book& book, int bron, int year) {
  return book.Bronnen.Valid(bron) && book.Bronnen[bron].ActiveIn(year) &&
         book.Bronnen[bron].ButtonX[YearSlot(year)] == kRefreshNotPlaced;
}

// A fund's own source stands on the worksheet as the fund's button, which the funds' refresh
// places; the sources' refresh leaves it alone.
bool SourceButtonNotPlaced(const Book& book, int bron, int year) {
  return BronNotPlaced(book, bron, year) && book.Bronnen[bron].Brontype != 11;
}

// A group that gets a button of its own.
bool GroepHasButton(const WGroepen& g) { return g.Hoofdgroep != 0 || g.WeergevenAlsButton != 0; }

// The sub-page a waiting button is shown on: its own when the year has it, else the first.
int PlacingSubPagina(const TWerkbladState& state, int nr) { return nr != 0 && state.SubPagTabs.Has(nr) ? nr : 1; }

// Entry 0 serves as the slot for the waiting button and is created when the table is still empty;
// the other entries are left alone.
void SetWaitingButton(TRefreshContext& ctx, int listIndex) {
  if (ctx.state.ButtonIndexByBron.empty()) ctx.state.ButtonIndexByBron.assign(1, 0);
  ctx.state.ButtonIndexByBron[0] = listIndex;
}

// A group or formula of the year that waits for a place; only the year's own records have a
// button on the worksheet.
bool GroepWaits(const WGroepen& g, int year) {
  return g.Boekjaar == year && g.ButtonX == kRefreshNotPlaced && GroepHasButton(g);
}
bool FormuleWaits(const WFormula& f, int year) { return f.Jaar == year && f.ButtonX == kRefreshNotPlaced && f.Button; }

// Where the worksheet goes once no new button waits: the state it was in when the first of them
// began to wait (a book being booked, a list mode, ...), not a state that waits or moves.
uint8_t StateAfterPlacing(Session& s) {
  // The state is remembered only when placing begins. On later calls AppState is itself a waiting
  // state, and saving it would lose the state to return to.
  if (!WaitsForPlaces(s.AppState)) s.StateBeforePlacing = s.AppState;
  const uint8_t back = s.StateBeforePlacing;
  // A remembered state that is itself passing (moving several buttons, a popup command, or
  // waiting) cannot be returned to, so asNieuweOS takes its place.
  return back == asVerplaatsMeerdere || back == asPopupCommando || WaitsForPlaces(back) ? uint8_t{asNieuweOS} : back;
}

// The first record (1..count) that waits for a place and has a worksheet button of `kind` with
// its name goes into `slot`: the worksheet shows its sub-page, its button waits in entry 0 of the
// source index and the state becomes `placing`. Without one the state is the one before the
// placing began. The status bar follows.
void PlaceFirstWaiting(TRefreshContext& ctx, int kind, uint8_t placing, int32_t& slot, int count,
                       const std::function<bool(int)>& waits, const std::function<std::string(int)>& naam,
                       const std::function<int(int)>& subPagina) {
  // State and selection are reset before the search, so finding nothing needs no separate branch.
  // `slot` refers to a field of the session, so the assignments to it change the selection
  // directly.
  ctx.session.AppState = StateAfterPlacing(ctx.session);
  slot = 0;
  const std::vector<const TWerkbladButtonFields*> buttons = ctx.windows.Buttons();
  for (int i = 1; i <= count; ++i) {
    if (!waits(i)) continue;
    const int button = FindButtonByName(ctx.book, buttons, kind, naam(i));
    // A record without a button on the worksheet is passed over, as the user would have nothing to
    // place; the search goes on with the next one.
    if (button == 0) continue;
    slot = i;
    ctx.windows.GotoSubPagina(PlacingSubPagina(ctx.state, subPagina(i)));
    SetWaitingButton(ctx, button);
    ctx.session.AppState = placing;
    break;
  }
  ctx.windows.UpdateStatusBar();
}

void RebuildWorksheet(TRefreshContext& ctx) {
  ctx.windows.MaakJaarButtons();
  ctx.windows.DrawVerbindingen();
}

}  // namespace

int FindButtonByName(const Book& book, const std::vector<const TWerkbladButtonFields*>& buttons, int kind,
                     const std::string& name) {
  // Counting starts at 1 because entry 0 is unused, which also leaves 0 free to mean not found.
  // With equal names the first button in the list wins.
  for (std::size_t i = 1; i < buttons.size(); ++i) {
    const TWerkbladButtonFields* b = buttons[i];
    if (!b || b->Kind != kind) continue;
    // Stays empty when the button's Index is not valid, so such a button can match only an empty
    // name.
    std::string own;
    switch (kind) {
      case bkBron:
      case bkBelfonds:
        // A fund button is known by the name of its source record, so callers looking for a fund
        // must pass that name.
        if (book.Bronnen.Valid(b->Index)) own = book.Bronnen[b->Index].Naam;
        break;
      case bkGroep:
        if (book.Groepen.Valid(b->Index)) own = book.Groepen[b->Index].Naam;
        break;
      case bkFormule:
        if (book.Formules.Valid(b->Index)) own = book.Formules[b->Index].Naam;
        break;
      default:
        continue;
    }
    if (SameText(own, name)) return static_cast<int>(i);
  }
  return 0;
}

TMainActions MainActionStates(const Book& book, const Session& session) {
  const int n = CountActieveBronnen(book, session.CurBoekjaar);
  const std::string year = std::to_string(session.CurBoekjaar);
  // The reason doubles as the condition: an empty text means enabled. With one active source
  // noSources is empty and noTwoSources is not, so BewerkGroepen is enabled while AOSEdit is
  // disabled with the text about two sources.
  const std::string noSources = n == 0 ? "Nog geen bronnen in boekjaar " + year : std::string();
  const std::string noTwoSources = n < 2 ? "Nog geen twee bronnen in boekjaar " + year : std::string();
  auto lacks = [](bool has, const char* what) { return has ? std::string() : std::string(what); };
  TMainActions actions;
  // `reason` is what the book lacks, "" when it has what the commands need.
  auto set = [&actions](std::initializer_list<const char*> names, const std::string& reason) {
    for (const char* name : names) actions.push_back({name, reason.empty(), reason});
  };
  set({"IBStartImport", "BewerkVerbindingen", "AOSEdit", "MaakNieuwOver", "UitvAutoEnToek", "ToekOSOverzicht",
       "OSPerCode", "CodeTotals", "All_OSList", "ShowImportedOs", "AOSOverzicht", "BewerkSelecties"},
      noTwoSources);
  set({"BewerkGroepen", "OSPlanner", "AllOverzicht", "BHInkUit", "BHVermogen", "BHSaldos", "BHOS", "BronYearSaldo",
       "BronMonthSaldo", "AllBronList", "BronGroupJaarOver", "Bron_OSList", "BronInUitVerdeling", "BudgetChange",
       "Budget_Overzichten", "BewerkFormules", "Tools_BrontypeMode"},
      noSources);
  set({"StartGroupeditor", "Groep_OSList", "GroepJaaroverzicht", "AllGroupsList", "GroupYearSaldo",
       "GroupMonthSaldo", "GroupBronMonth", "GroupBronYear", "GroepInUitVerdeling"},
      lacks(book.Groepen.Count() > 0, "Nog geen groepen"));
  set({"Belf_Overzichten", "EditKoers"}, lacks(book.Belfondsen.Count() > 0, "Nog geen beleggingsfondsen"));
  set({"BezOverzicht"}, lacks(book.Bezittingen.Count() > 0, "Nog geen bezittingen"));
  set({"FormulaListAction"}, lacks(book.Formules.Count() > 0, "Nog geen formules"));
  // Kept in a variable because RelTotals needs both counterparties and sources: it reports missing
  // counterparties first, and the missing sources only once there are counterparties.
  const std::string noRelaties = lacks(book.Relaties.Count() > 0, "Nog geen relaties");
  set({"RelOverzicht", "OSPerRelatie"}, noRelaties);
  set({"RelTotals"}, noRelaties.empty() ? noSources : noRelaties);
  set({"Selectie"}, lacks(book.Selecties.Count() > 0, "Nog geen selecties"));
  set({"Tools_Directories_Relatief", "Tools_ZoekEnVervangTekstBijlagen"},
      lacks(book.WOSRemarks.Count() > 0, "Nog geen opmerkingen"));
  set({"Tools_DateSort", "Tools_RekNrToIBAN", "ExportOS", "SearchTrans", "SearchDescription", "Remarksearch"},
      lacks(book.FirstWOS() != nullptr, "Nog geen overschrijvingen"));
  return actions;
}

void UpdateMainActions(TRefreshContext& ctx) {
  ctx.windows.ApplyMainActions(MainActionStates(ctx.book, ctx.session));
}

void AfterEditBron(TRefreshContext& ctx) {
  Book& book = ctx.book;
  try {
    const int year = ctx.session.CurBoekjaar;
    bool placing = false;
    bool recomputed = false;
    for (int bron = 1; bron <= book.Bronnen.Count(); ++bron) {
      WBronnen& b = book.Bronnen[bron];
      // A source that is not active this year keeps its Marker, so its balances are recomputed in
      // a later run, when the current year is one in which it is active.
      if (!b.ActiveIn(year)) continue;
      if (SourceButtonNotPlaced(book, bron, year)) placing = true;
      if (b.Marker >= 1) {
        b.Marker = 0;
        // Runs over the whole range of book years, not just the current one.
        RebuildBronSaldo(book, bron, book.FirstBoekjaar, book.LastBoekjaar);
        recomputed = true;
      }
    }
    // One rebuild after the loop serves all sources, and it shows both the new balances and the
    // buttons that are about to be placed.
    if (recomputed || placing) RebuildWorksheet(ctx);
    if (placing) {
      ShowInformation("Plaats nu de nieuwe/gewijzigde Bron(nen) op de gewenste lokatie");
      PlaceNewBronnen(ctx);
    }
  } catch (const std::exception& e) {
    // The exception ends here and does not reach the caller; changes made before it stay in the
    // book.
    ReportError(ekProcedure, kRefreshModule, "AfterEditBron", e.what());
  }
}

void AfterEditBelfonds(TRefreshContext& ctx, bool force) {
  Book& book = ctx.book;
  try {
    const int year = ctx.session.CurBoekjaar;
    bool placing = false;
    bool changed = false;
    for (const belegingsfondsen& f : book.Belfondsen) {
      // BronNotPlaced is used directly, because SourceButtonNotPlaced leaves out sources of type
      // 11, the funds' own.
      if (BronNotPlaced(book, f.BronNr, year)) placing = true;
      if (f.Marker == 1) changed = true;
    }
    // Both flags were collected beforehand, since the loop below clears the markers. Only the
    // buttons are built here; the connections are not drawn again as RebuildWorksheet does.
    if (changed || placing || force) ctx.windows.MaakJaarButtons();
    for (int fonds = 1; fonds <= book.Belfondsen.Count(); ++fonds) {
      if (book.Belfondsen[fonds].Marker != 1) continue;
      book.Belfondsen[fonds].Marker = 0;
      // Starts at the year before the current one: with 2020 as current year the fund is
      // recomputed from 2019.
      RebuildBelfonds(book, ctx.session, year - 1, fonds, true);
    }
    if (placing) {
      ShowInformation("Plaats nu de nieuwe Beleggingsfonds(en) op de gewenste lokatie");
      PlaceNewBelfondsen(ctx);
    }
    UpdateMainActions(ctx);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kRefreshModule, "AfterEditBelfonds", e.what(), "", force ? "1" : "0");
  }
}

void AfterEditGroepen(TRefreshContext& ctx) {
  Book& book = ctx.book;
  try {
    const int year = ctx.session.CurBoekjaar;
    bool groepPlacing = false;
    // The same test is used by PlaceNewGroepen, so the message and the search agree on which
    // groups wait.
    for (const WGroepen& g : book.Groepen)
      if (GroepWaits(g, year)) groepPlacing = true;
    BuildGroepArray(book);
    CopyGroepTypes(book, year);
    RebuildWorksheet(ctx);
    if (groepPlacing) {
      ShowInformation("Plaats nu de nieuwe Groep(en) op de gewenste lokatie");
      PlaceNewGroepen(ctx);
    }
    bool bronPlacing = false;
    // The year must have a slot before ButtonX and ButtonY are indexed with it; for other years no
    // source is looked at.
    if (IsTableYear(year)) {
      for (int bron = 1; bron <= book.Bronnen.Count(); ++bron) {
        WBronnen& b = book.Bronnen[bron];
        // A source that already has a place keeps it, also when it belongs to a main group.
        if (b.ButtonX[YearSlot(year)] != kRefreshNotPlaced) continue;
        bool inMainGroep = false;
        for (int groep = 1; groep <= book.Groepen.Count() && !inMainGroep; ++groep) {
          const WGroepen& g = book.Groepen[groep];
          // Only main groups of the current year count; being a member of an ordinary group, or of
          // another year's main group, does not hide a source. The loop stops at the first match.
          inMainGroep = g.Hoofdgroep && g.Boekjaar == year && IsBronInGroep(book, bron, groep);
        }
        // Tested before ActiveIn, so members that are not active this year get this place as well.
        // Any X other than -1 would do to keep BronNotPlaced false, and with it the source out of
        // PlaceNewBronnen.
        if (inMainGroep) {
          // It is shown inside its group's button.
          b.ButtonX[YearSlot(year)] = 10;
          b.ButtonY[YearSlot(year)] = 10;
        } else if (b.ActiveIn(year)) {
          bronPlacing = true;
        }
      }
    }
    if (bronPlacing) {
      ShowInformation("Plaats nu de nieuwe of vrijgekomen Bron(nen) op de gewenste lokatie");
      PlaceNewBronnen(ctx);
    }
    // Runs whether or not anything had to be placed, since adding or deleting groups changes which
    // commands are enabled.
    UpdateMainActions(ctx);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kRefreshModule, "EditGroepen", e.what());
  }
}

void PlaceNewBronnen(TRefreshContext& ctx) {
  Session& s = ctx.session;
  // Taken before the search: if no source waits, this is the state that remains and the selection
  // stays 0.
  s.AppState = StateAfterPlacing(s);
  s.SelVanBron = 0;
  const int year = s.CurBoekjaar;
  for (int bron = 1; bron <= ctx.book.Bronnen.Count(); ++bron) {
    if (!SourceButtonNotPlaced(ctx.book, bron, year)) continue;
    // The waiting source is passed on through SelVanBron alone; entry 0 of the button table, which
    // the other three kinds use, is not touched here.
    s.SelVanBron = bron;
    ctx.windows.GotoSubPagina(PlacingSubPagina(ctx.state, ctx.book.Bronnen[bron].SubPagina[YearSlot(year)]));
    s.AppState = asPlaatsBronnen;
    break;
  }
  ctx.windows.UpdateStatusBar();
}

void PlaceNewGroepen(TRefreshContext& ctx) {
  const Book& book = ctx.book;
  const int year = ctx.session.CurBoekjaar;
  // SelGroep goes in by reference and receives the number of the waiting group, or 0. The lambdas
  // take record numbers from 1 up to the given count.
  PlaceFirstWaiting(
      ctx, bkGroep, asPlaatsGroepen, ctx.session.SelGroep, book.Groepen.Count(),
      [&](int g) { return GroepWaits(book.Groepen[g], year); }, [&](int g) { return book.Groepen[g].Naam; },
      [&](int g) { return static_cast<int>(book.Groepen[g].SubPagina); });
}

void AfterEditFormules(TRefreshContext& ctx) {
  try {
    const int year = ctx.session.CurBoekjaar;
    bool waits = false;
    // Once one formula waits, the rest are no longer tested; which one comes first is for
    // PlaceNewFormules to find.
    for (const WFormula& f : ctx.book.Formules) waits = waits || FormuleWaits(f, year);
    // Done whether or not a formula waits, so that other changes to formulas show too.
    RebuildWorksheet(ctx);
    if (waits) {
      ShowInformation("Plaats nu de nieuwe Formule(s) op de gewenste lokatie");
      PlaceNewFormules(ctx);
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kRefreshModule, "AfterEditFormules", e.what());
  }
}

void PlaceNewFormules(TRefreshContext& ctx) {
  const Book& book = ctx.book;
  const int year = ctx.session.CurBoekjaar;
  // If formulas 1 and 3 wait and have buttons, the first call selects 1. Once that one has an X,
  // the next call selects 3, and the call after that finds none and restores the earlier state.
  PlaceFirstWaiting(
      ctx, bkFormule, asPlaatsFormules, ctx.session.SelFormule, book.Formules.Count(),
      [&](int f) { return FormuleWaits(book.Formules[f], year); }, [&](int f) { return book.Formules[f].Naam; },
      [&](int f) { return static_cast<int>(book.Formules[f].SubPagina); });
}

void PlaceNewBelfondsen(TRefreshContext& ctx) {
  Session& s = ctx.session;
  s.AppState = StateAfterPlacing(s);
  s.SelBelfonds = 0;
  const int year = s.CurBoekjaar;
  const std::vector<const TWerkbladButtonFields*> buttons = ctx.windows.Buttons();
  for (int fonds = 1; fonds <= ctx.book.Belfondsen.Count(); ++fonds) {
    // The place, sub-page and name all come from the fund's own source record, while SelBelfonds
    // gets the number of the fund itself.
    const int own = ctx.book.Belfondsen[fonds].BronNr;
    if (!BronNotPlaced(ctx.book, own, year)) continue;
    s.SelBelfonds = fonds;
    const WBronnen& b = ctx.book.Bronnen[own];
    ctx.windows.GotoSubPagina(PlacingSubPagina(ctx.state, b.SubPagina[YearSlot(year)]));
    // The name is that of the source, as FindButtonByName compares fund buttons by their source's
    // name.
    SetWaitingButton(ctx, FindButtonByName(ctx.book, buttons, bkBelfonds, b.Naam));
    s.AppState = asPlaatsBelfondsen;
    break;
  }
  // Outside the loop, so the status bar is also refreshed when no fund waits and the state has
  // just been restored.
  ctx.windows.UpdateStatusBar();
}

}  // namespace kv
