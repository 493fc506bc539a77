// The rules of the transaction list's small dialogs, kept apart from their windows: what the
// find and the search-and-replace dialogs remember in their window entries, how the amount
// dialog shows and reads an amount in the input currency, how the counterparty dialog fills
// its list and turns a choice into an id, and what the code dialog asks for each field.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"

namespace kv {

using TDialogDataBlock = std::array<uint8_t, 619>;

// ---- "Zoek omschrijving" ------------------------------------------------------------------
// The two check boxes, kept apart for the list's use and the report window's formula use.
struct TOverlijstZoekChecks {
  bool SelectHits = false;
  bool Mark = false;
};
// False (and `checks` untouched) when the entry holds nothing yet.
bool ReadOverlijstZoekChecks(const TDialogDataBlock& block, bool formuleModus, TOverlijstZoekChecks& checks);
void WriteOverlijstZoekChecks(TDialogDataBlock& block, bool formuleModus, const TOverlijstZoekChecks& checks);

// ---- "Zoeken en Vervangen" ------------------------------------------------------------------
inline constexpr int kSearchReplaceMaxLength = 125;
struct TSearchAndReplaceTexts {
  bool CaseSensitive = false;
  std::string Van, Naar;
};
bool ReadSearchAndReplaceTexts(const TDialogDataBlock& block, TSearchAndReplaceTexts& texts);
void WriteSearchAndReplaceTexts(TDialogDataBlock& block, const TSearchAndReplaceTexts& texts);
inline constexpr const char* kNoConfirmWarning =
    "Zonder bevestiging zoeken en vervangen wordt sterk afgeraden. Kans op het corrupt raken van formules door een "
    "onverwachtte/onbedoelde vervanging is significant!";

// ---- "Bedrag wijzigen" ------------------------------------------------------------------------
// An amount in euro as the field shows it: in the input currency with `decimals` decimals.
std::string EdBedragText(const Session& session, double euro, int decimals);
// The field's text back in euro into `euro`; a text that is no amount is refused with the word
// that names `field` ("Bedrag"), and false: nothing changes.
bool EdBedragValue(const Session& session, const std::string& text, const std::string& field, double& euro);

// ---- "Relatie Wijzigen" -----------------------------------------------------------------------
inline constexpr const char* kGeenRelatie = "<Geen>";
// "<Geen>" first, then the display texts of the counterparties (the inactive ones only with
// `inactive`), sorted without regard to case.
std::vector<std::string> ChangeRelList(const Book& book, bool inactive);
// The dialog opens with the inactive counterparties shown exactly when `relatieNr` is one.
bool ChangeRelShowsInactive(const Book& book, int relatieNr);
// The entry to choose for `relatieNr`; -1 when the list has none (for instance for 0).
int ChangeRelIndexOf(const std::vector<std::string>& list, const Book& book, int relatieNr);
// The chosen text as an id: false with the warning "Geen relatie geselecteerd!" when nothing is
// chosen; "<Geen>" gives 0.
bool ChangeRelChoice(const Book& book, const std::vector<std::string>& list, int index, int& relatieNr);

// ---- The code and account fields ---------------------------------------------------------
struct TChangeCodeKind {
  std::string Caption;   // the window's caption
  std::string Question;  // "Verander ... van alle geselecteerde overschrijvingen in:"
  int MaxLength = 35;
  std::vector<std::string> Items;
};
// Soort 1 code, 2 account, 3 counter-account, 4 creditor id, 5 mandate id, 6 reference.
TChangeCodeKind ChangeCodeKind(const Book& book, int soort);

}  // namespace kv
