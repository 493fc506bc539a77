/*
 * Turns the application state and the chosen sources, groups, formulas and funds into what the
 * worksheet shows and how it reacts: panel texts, a cursor number, key actions and scroll steps.
 * Apart from PlaceUnplacedBronnen and QuickKey, the functions leave Book and Session unchanged and
 * return an answer for the window to carry out. QuickKey is the follow-up to the QuickKey action
 * that WerkbladKeyUp gives for a digit. It keeps its choice in SelVanBron and SelNaarBron, so two
 * presses can together name both ends of a transfer or connection.
 */
#include "engine/mainwindow/KZMainView.h"

#include <cstdlib>

#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/core/KZAppState.h"
#include "engine/mainwindow/KZVerbindingen.h"
#include "engine/tools/connections/KVVerbindingen.h"

namespace kv {

namespace {

bool MainViewOneOf(uint8_t state, std::initializer_list<uint8_t> states) {
  for (uint8_t s : states)
    if (s == state) return true;
  return false;
}

// The last dot counts only after the last separator: "/kas.oud/boek" gives "", "/kas/boek.kvu"
// gives ".kvu", dot included and case unchanged.
std::string Extension(const std::string& fileName) {
  const std::size_t slash = fileName.find_last_of("/\\");
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return fileName.substr(dot);
}

// The first end of a connection as the status text names it; "" when none.
std::string VerbindingVan(const Book& book, const Session& s, const char* bronTail) {
  // SelVanBron holds either a source index from 1 to Bronnen.Count() or kGroepVerbinding plus a
  // group index. bronTail closes the parenthesis for a source; the group text brings its own
  // ending.
  if (s.SelVanBron >= 1 && s.SelVanBron <= book.Bronnen.Count())
    return " (VanBron: " + book.Bronnen[s.SelVanBron].Naam + bronTail;
  const int groep = s.SelVanBron - kGroepVerbinding;
  if (groep >= 1 && groep <= book.Groepen.Count())
    return " (Van Groep: " + book.Groepen[groep].Naam + ". Selecteer de NaarBron)";
  return "";
}

}  // namespace

// --- Status bar ------------------------------------------------------------------------------

std::string StatusFileText(bool bookLoaded, const std::string& dataFileName) {
  if (!bookLoaded) return "Geen!!";
  // Compared in capitals, so "boek.kvu" is shown as a back-up as well.
  return (UpperCase(Extension(dataFileName)) == ".KVU" ? "BACK-UP: " : "File: ") + dataFileName;
}

std::string StatusDatumText(TDateTime today, const TFormatSettings& fs) {
  // Formatted in two halves because CapitalizeFirst works on the start of a string: "donderdag
  // 10-" and "dec-2026" each get their own capital.
  return "Datum: " + CapitalizeFirst(FormatDateTime("dddd d-", today, fs)) +
         CapitalizeFirst(FormatDateTime("mmm-yyyy", today, fs)) + " Week: " + std::to_string(WeekOfTheYear(today));
}

std::string StatusVersieText(const std::string& version) { return "Versie: " + version; }

std::string StatusModusText(bool bronTypeMode) { return std::string("Modus: ") + (bronTypeMode ? "BronType" : "Geldbronnen"); }

TAppStateView AppStateView(const Book& book, const Session& s) {
  // Keeps the lookup in Bronnen within its bounds; a group coded in SelVanBron falls outside, so
  // asNieuweOS then shows its text without a name.
  const bool vanBron = s.SelVanBron >= 1 && s.SelVanBron <= book.Bronnen.Count();
  switch (s.AppState) {
    case asVerplaats:
    case asPopupCommando:
      return {"Verplaats", "st_BronVerplaats", 18};
    case asWijzig:
      return {"Wijzig", "st_BronWijzig", 14};
    case asVerwijder:
      return {"Verwijder", "st_BronVerwijder", 15};
    case asNieuweOS:
      return {vanBron ? "Nieuwe Overschrijving (VanBron: " + book.Bronnen[s.SelVanBron].Naam + " selecteer NaarBron)"
                      : "Nieuwe Overschrijving",
              "st_OverschrijvingNieuw", vanBron ? 19 : 20};
    case asNieuweVerbinding:
      // The cursor depends on SelVanBron >= 1 alone, so a coded group changes it just as a source
      // does.
      return {"Nieuwe Verbinding" + VerbindingVan(book, s, ". Selecteer deNaarBron)"), "st_VerbindingNieuw",
              s.SelVanBron >= 1 ? 10 : 11};
    case asVerwijderVerbinding:
      return {"Verwijder Verbinding" + VerbindingVan(book, s, " selecteer NaarBron)"), "st_VerbindingVerwijder",
              s.SelVanBron >= 1 ? 22 : 21};
    case asOverzichtLijst:
    case asLijstAlles:
    case asLijstImport:
    case asLijstRelatie:
    case asRelatieTotalen:
      return {"Overschrijvingen Lijst", "st_OverzichtLijst", 23};
    case asJaaroverzicht:
      return {"Jaaroverzicht", "st_OverzichtJaar", 23};
    case asVerdeling:
      return {"Inkomsten/Uitgaven verdeling", "st_OverzichtVerdeling", 23};
    case asPlaatsGroepen:
      return {"Plaats de nieuwe Groepen", "st_BronVerplaats", 18};
    case asPlaatsFormules:
      return {"Plaats de nieuwe Formules", "st_BronVerplaats", 18};
    case asPlaatsBelfondsen:
      return {"Plaats de nieuwe Beleggingsfondsen", "st_BronVerplaats", 18};
    case asPlaatsBronnen:
      return {"Plaats de nieuwe Bronnen", "st_BronVerplaats", 18};
    case asMeerdereButtons:
      return {"Bewerk meerdere buttons", "", 24};
    case asVerplaatsMeerdere:
      return {"Verplaats groep buttons", "", 18};
    case asMaandsaldos:
      return {"Maandsaldo's", "St_Maandsaldos", 23};
    case asJaarsaldos:
      return {"Jaarsaldo's", "st_jaarsaldos", 23};
    case asBelfondsInfo:
      return {"Status Beleggingsfonds", "st_belfinfo", 25};
    case asKoerswijziging:
      return {"Wijzig aandelenkoers", "st_changeSharePrice", 25};
    case asFormuleDetails:
      return {"Formule details", "st_FormulaDetails", 25};
    case asBudget:
      return {"Wijzig budget", "st_budget", 0};
    // A state added without a case above ends up here, with cursor 0 and this general text.
    default:
      return {"Onbekend Status", "st_OverschrijvingNieuw", 0};
  }
}

std::string StatusText(const Book& book, const Session& session) { return "STATUS: " + AppStateView(book, session).Text; }

bool ButtonsStayUp(uint8_t appState, bool& change) {
  // The result counts only when change is true: in asVerplaatsMeerdere the function returns true,
  // but the caller must ignore it and leave the buttons as they are.
  change = appState != asVerplaatsMeerdere;
  return !MainViewOneOf(appState, {asNieuweOS, asNieuweVerbinding, asVerwijderVerbinding, asMeerdereButtons});
}

bool ScrollTimerEnabled(bool vpAutoScroll, uint8_t appState) {
  return vpAutoScroll && MainViewOneOf(appState, {asVerplaats, asPlaatsGroepen, asPlaatsFormules, asPlaatsBelfondsen,
                                          asPlaatsBronnen, asVerplaatsMeerdere});
}

bool WaitsForPlaces(uint8_t appState) {
  return MainViewOneOf(appState, {asPlaatsGroepen, asPlaatsFormules, asPlaatsBelfondsen, asPlaatsBronnen});
}

void PlaceUnplacedBronnen(Book& book, const Session& session) {
  // The year is tested before YearSlot, whose result indexes ButtonX and ButtonY; outside the
  // table years no source is touched.
  if (WaitsForPlaces(session.AppState) || !IsTableYear(session.CurBoekjaar)) return;
  const int slot = YearSlot(session.CurBoekjaar);
  for (WBronnen& b : book.Bronnen)
    if (b.ButtonX[slot] == -1) {
      // ButtonX alone carries the mark -1 for "never placed". Both coordinates are written, so a
      // second call finds nothing left to do.
      b.ButtonX[slot] = 1;
      b.ButtonY[slot] = 1;
    }
}

// --- The button being moved ------------------------------------------------------------------

bool ButtonSelectedForMoving(const Session& s) {
  // A placing state accepts only its own kind of choice, so a source that is still chosen does not
  // count as the button to place in asPlaatsGroepen.
  switch (s.AppState) {
    case asVerplaats:
    case asPlaatsBronnen:
    case asPopupCommando:
      return s.SelVanBron > 0 || s.SelGroep > 0 || s.SelFormule > 0;
    case asPlaatsGroepen:
      return s.SelGroep > 0;
    case asPlaatsFormules:
      return s.SelFormule > 0;
    case asPlaatsBelfondsen:
      return s.SelBelfonds > 0;
    default:
      return false;
  }
}

int ButtonBeingMoved(const Session& s, const TWerkbladState& state) {
  const int bron = s.SelVanBron;
  // Without a chosen source entry 0 is read. A negative number, or one past the end as a coded
  // group can be, gives 0 instead of reading outside the vector.
  if (bron < 0 || static_cast<std::size_t>(bron) >= state.ButtonIndexByBron.size()) return 0;
  const int index = state.ButtonIndexByBron[static_cast<std::size_t>(bron)];
  // The stored index is checked against the list as well: with ButtonCount 5, entries 1 to 5 pass,
  // while 0 and 6 give 0.
  return index >= 1 && index <= state.ButtonCount ? index : 0;
}

// --- Keys ------------------------------------------------------------------------------------

TKeyResponse WerkbladKeyUp(const Book& book, const Session& s, TWerkbladKey key, bool shift) {
  TKeyResponse r;
  // These keys are answered before the test for a move, so they do the same while a button is
  // dragged.
  switch (key) {
    case TWerkbladKey::RibbonKey:
      r.Action = TKeyResponse::ToggleRibbon;
      r.Swallow = true;
      return r;
    case TWerkbladKey::Escape:
      r.Action = TKeyResponse::CancelSelection;
      return r;
    case TWerkbladKey::Digit:
      r.Action = TKeyResponse::QuickKey;
      return r;
    default:
      break;
  }
  if (ButtonSelectedForMoving(s) || s.AppState == asVerplaatsMeerdere) {
    // The dragged button follows the cursor: a grid step, or one pixel when Shift says the
    // opposite of the snapping setting.
    const bool fine = shift == book.Opties.SnapOn;
    // With SnapOn and Xsnap 8, Left gives Dx -8 and Shift+Left -1; with SnapOn off, Left gives -1
    // and Shift+Left -8.
    const int dx = fine ? 1 : book.Opties.Xsnap;
    const int dy = fine ? 1 : book.Opties.Ysnap;
    switch (key) {
      case TWerkbladKey::Enter:
        r.Action = TKeyResponse::DropButton;
        break;
      case TWerkbladKey::Left:
        r = {TKeyResponse::MoveCursor, -dx, 0};
        break;
      case TWerkbladKey::Right:
        r = {TKeyResponse::MoveCursor, dx, 0};
        break;
      case TWerkbladKey::Up:
        r = {TKeyResponse::MoveCursor, 0, -dy};
        break;
      case TWerkbladKey::Down:
        r = {TKeyResponse::MoveCursor, 0, dy};
        break;
      default:
        break;
    }
    // Must come after the switch, because the brace assignments above reset Swallow to false. Keys
    // without an action are swallowed too, so PageUp and PageDown do not scroll during a move.
    r.Swallow = true;
    return r;
  }
  if (key == TWerkbladKey::PageDown) r = {TKeyResponse::Scroll, 0, kPageScrollPixels};
  if (key == TWerkbladKey::PageUp) r = {TKeyResponse::Scroll, 0, -kPageScrollPixels};
  return r;
}

// The choice carries over from one source to the next within a single press. If sources 3 and 7
// both have digit 5 and nothing is chosen in asNieuweOS, pressing 5 takes 3 as the first source
// and 7 as the second, and creates the transfer from 3 to 7.
void QuickKey(TQuickKeyContext& ctx, int digit) {
  Book& book = ctx.book;
  Session& s = ctx.session;
  auto select = [&ctx](int bron, bool down) { ctx.buttons.SelectBronButton(bron, down); };
  // The button is released before the index that finds it is cleared. This can run with SelVanBron
  // already 0, so SelectBronButton must accept 0.
  auto releaseVan = [&]() {
    select(s.SelVanBron, false);
    s.SelVanBron = 0;
  };
  if (digit < 1 || digit > 9) return;
  try {
    for (int bron = 1; bron <= book.Bronnen.Count(); ++bron) {
      if (book.Bronnen[bron].Sneltoets != digit) continue;

      // The first source chosen, the second, or a third that starts again.
      if (s.SelVanBron == 0) {
        s.SelVanBron = bron;
        select(bron, true);
      } else if (s.SelNaarBron != 0) {
        // This round only clears both choices; bron itself is not taken as the new first source.
        select(s.SelVanBron, false);
        select(s.SelNaarBron, false);
        s.SelVanBron = 0;
        s.SelNaarBron = 0;
      } else if (s.SelVanBron == bron) {
        releaseVan();
      } else {
        s.SelNaarBron = bron;
        select(bron, true);
      }

      // Read after the choice: it is 0 when this round released the source, and then no command
      // runs.
      const int van = s.SelVanBron;
      TButtonCommands& cmd = ctx.commands;
      if (van >= 1) {
        switch (s.AppState) {
          case asWijzig:
            cmd.EditBronnen(van);
            break;
          case asNieuweOS:
            if (s.SelNaarBron >= 1) {
              cmd.CreateOS(van, s.SelNaarBron);
              // Done here because the general release below keeps the first source in asNieuweOS,
              // where it may still be waiting for a second.
              releaseVan();
            }
            break;
          case asNieuweVerbinding:
            if (s.SelNaarBron >= 1) {
              if (ctx.sheet)
                AddVerbinding(book, van, s.SelNaarBron, s.CurBoekjaar, *ctx.sheet);
              else
                AddVerbinding(book, van, s.SelNaarBron, s.CurBoekjaar);
            }
            break;
          case asOverzichtLijst:
            cmd.ShowOverLijst(asOverzichtLijst, van);
            // Chosen again after the call, so that releaseVan below releases this source's button
            // whatever the call left in SelVanBron.
            s.SelVanBron = van;
            break;
          case asJaaroverzicht:
            cmd.ShowBronGroepOverzicht(true, false, true, van);
            break;
          case asVerdeling:
            cmd.ShowBronGroepOverzicht(true, true, true, van);
            break;
          case asMaandsaldos:
            cmd.ShowMaandsaldos(van, 0);
            break;
          case asJaarsaldos:
            cmd.ShowBronSaldos(van, 0);
            break;
          case asBudget: {
            // Valid guards the lookup; a number that is no source becomes -1 and gets the same
            // message as a type outside 3 to 7.
            const int type = book.Bronnen.Valid(van) ? book.Bronnen[van].Brontype : -1;
            if (type < 3 || type > 7)
              ShowInformation("Budget wijzigen: Dit is geen inkomsten- of uitgavenbron!");
            else
              cmd.ShowWijzigBudget(van, s.CurBoekjaar);
            break;
          }
          default:
            break;
        }
      }

      // In these five states the first source may wait for a second one. In the others its command
      // has run, and the release lets the next press start afresh.
      if (!MainViewOneOf(s.AppState, {asVerplaats, asNieuweOS, asNieuweVerbinding, asVerwijderVerbinding, asPlaatsBronnen}))
        releaseVan();
      if (s.SelNaarBron != 0) {
        // The second source is let go at the end of its round. The connection states drop the
        // first one too, while asVerplaats and asPlaatsBronnen keep it for the move.
        if (!MainViewOneOf(s.AppState, {asVerplaats, asNieuweOS, asPlaatsBronnen})) releaseVan();
        select(s.SelNaarBron, false);
        s.SelNaarBron = 0;
      }
      ctx.buttons.UpdateStatusBar();
    }
  } catch (const std::exception& e) {
    // An exception ends the loop, so later sources with the same digit are not handled for this
    // press.
    ReportError(ekProcedure, "KZMainform", "FormKeyUp", e.what());
  }
}

// --- Scrolling -------------------------------------------------------------------------------

int TWheelSteps::Scroll(int angleDelta) {
  // Three deltas of 50 give 0, 0 and then -10 pixels: the sum 150 holds one notch and leaves 30.
  // Division rounds towards zero, so -150 gives +10 and leaves -30.
  rest_ += angleDelta;
  const int notches = rest_ / 120;
  rest_ -= notches * 120;
  // Away from the user scrolls up.
  return -notches * kWheelScrollPixels;
}

bool ScrollTimerActive(const Session& s) {
  return s.SelVanBron > 0 || s.SelGroep > 0 || s.SelBelfonds > 0 || s.SelFormule > 0 ||
         s.AppState == asVerplaatsMeerdere;
}

TScrollSteps ScrollTimerSteps(const TScrollTimerView& v, int x, int y, bool active) {
  TScrollSteps steps;
  if (!active) return steps;
  // The comparisons are strict, so a mouse exactly on one of these limits scrolls nothing.
  if (!(x > v.WindowLeft && x < v.WindowRight && y > v.TabsClientTop && y < v.WindowBottom)) return steps;
  // The left zone is 15 pixels wide: 12 from the edge gives -1, 5 gives -2. The position tests
  // stop the steps at either end of the range.
  if (x - v.WindowLeft < 15 && v.HPos > 0) steps.Horizontal = x - v.WindowLeft <= 8 ? -2 : -1;
  if (x > v.BoxRight && v.HPos < v.HRange) steps.Horizontal = v.WindowRight - x <= 8 ? 2 : 1;
  if (y < v.BoxClientTop && v.VPos > 0) steps.Vertical = y - v.TabsClientTop <= 8 ? -2 : -1;
  // With BoxClientBottom 700 the zone runs from 686 to 700: y 690 gives 1 and y 695 gives 2. Below
  // the box there is no vertical step.
  if (y > v.BoxClientBottom - 15 && y <= v.BoxClientBottom && v.VPos < v.VRange)
    steps.Vertical = v.BoxClientBottom - y <= 8 ? 2 : 1;
  return steps;
}

}  // namespace kv
