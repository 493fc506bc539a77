// The application state, the session's `AppState`: what a click on a worksheet button means.
// The main window's mode actions, the placing of new buttons and the windows with a list mode
// set it; the worksheet's click handling reads it.
#pragma once

#include <cstdint>

namespace kv {

enum TAppState : uint8_t {
  asVerplaats = 0,             // move a button
  asWijzig = 1,                // edit the clicked item
  asVerwijder = 2,             // delete the clicked item
  asNieuweOS = 3,              // new transaction: from source, then to source
  asNieuweVerbinding = 4,      // new connection between two buttons
  asVerwijderVerbinding = 5,   // delete the connection between two buttons
  asOverzichtLijst = 6,        // transaction list of a source
  asJaaroverzicht = 7,         // year overview of a source or group
  asLijstSelectie = 8,         // list window: a saved selection
  asLijstGroep = 9,            // list window: one group
  asVerdeling = 10,            // income/expense distribution
  asPlaatsGroepen = 11,        // new group buttons wait to be placed
  asPlaatsFormules = 12,       // new formula buttons wait to be placed
  asPlaatsBelfondsen = 13,     // new fund buttons wait to be placed
  asLijstOmschrijving = 14,    // list window: description search
  asPlaatsBronnen = 15,        // new or changed source buttons wait to be placed
  asMeerdereButtons = 16,      // several buttons are marked
  asVerplaatsMeerdere = 17,    // the marked buttons move together
  asLijstZoeken = 18,          // list window: transaction search
  asMaandsaldos = 19,          // month balances
  asJaarsaldos = 20,           // year balances
  asBelfondsInfo = 21,         // status of a fund
  asKoerswijziging = 22,       // change a fund's share price
  asFormuleDetails = 23,       // details of a formula
  asLijstAlles = 24,           // list window: all transactions
  asLijstImport = 25,          // list window: the last import
  asLijstRelatie = 26,         // list window: one counterparty
  asRelatieTotalen = 27,       // totals per counterparty shown
  asBudget = 28,               // change the budget of an income or expense source
  asLijstCode = 29,            // list window: one code
  asPopupCommando = 30,        // a button's popup command waits for a click
  asLijstOpmerking = 31,       // list window: remark search
  asCodeTotalen = 32,          // totals per code shown
};

// The kinds of worksheet button.
enum TButtonKind : uint8_t { bkBron = 1, bkBelfonds = 2, bkGroep = 3, bkFormule = 4 };

}  // namespace kv
