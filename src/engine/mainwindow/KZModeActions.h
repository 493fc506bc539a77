// The mode actions of the main window (the left tool bar and the ribbon): each sets what a
// click on a worksheet button does next. One handler for all of them.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/KVSession.h"

namespace kv {

struct TModeAction {
  const char* Name;     // the action's component name
  const char* Caption;
  int AppState;         // -1: the state stays as it is
};

inline constexpr std::array<TModeAction, 16> kModeActions{{
    {"st_BronVerplaats", "Verplaats Bron", 0},
    {"st_BronWijzig", "Wijzig Bron", 1},
    {"st_BronVerwijder", "Verwijder Bron", 2},
    {"st_OverschrijvingNieuw", "Nieuwe\r\nOverschrijvingen", 3},
    {"st_VerbindingNieuw", "Nieuwe Verbinding", 4},
    {"st_VerbindingVerwijder", "Verwijder Verbinding", 5},
    {"st_OverzichtLijst", "Lijst met overschrijvingen", 6},
    {"st_OverzichtJaar", "Jaaroverzicht", 7},
    {"st_OverzichtVerdeling", "Inkomsten/Uitgaven Verdeling", 10},
    {"St_Maandsaldos", "Maandsaldo's", 19},
    {"st_jaarsaldos", "Jaarsaldo's", 20},
    {"st_belfinfo", "Status Beleggingsfonds", 21},
    {"st_changeSharePrice", "Wijzig Aandelenkoers", 22},
    {"st_FormulaDetails", "Formule Details", 23},
    {"st_budget", "Budget bron\r\nwijzigen", 28},
    {"st_OverschrijvingVerwijder", "Verwijder Overschrijvingen", -1},
}};

// The action of that name, or null.
const TModeAction* FindModeAction(const char* name);

// The common part of every mode action: the selection slots cleared (the selected formula
// stays) and the state set by the action.
void SBNwBronClick(Session& session, const TModeAction& action);

// The mode action that matches the state (checked in the radio group), or null.
const TModeAction* ModeActionForState(uint8_t appState);

}  // namespace kv
