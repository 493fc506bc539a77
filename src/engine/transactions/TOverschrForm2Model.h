// The transaction entry window without its widgets: the working fields the booking flows fill
// before showing it and read after it closed, the modes and caption, what every control shows,
// the handlers of the controls, the checks on closing and the proposals of counterparty, code,
// account numbers and budget status. The Qt window mirrors `Controls` and calls the handlers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/core/KVRegional.h"
#include "engine/components/controls/TBronBoxModel.h"
#include "engine/platform/KVDateCore.h"
#include "engine/transactions/KVOSBudgetStatus.h"

namespace kv {

// What the controls of the window show. The window writes the user's edits into these fields
// before it calls a handler and shows them again afterwards. A combo box's text is its
// selected entry ("" for none) or, for an editable one, the typed text.
struct TOverschrForm2Controls {
  std::string Caption;
  bool OKNewButVisible = false;
  bool AbortButVisible = false;
  std::string AbortButCaption = "&Stop Wijzig Overschrijvingen";

  // Tool bar: which buttons are down.
  bool RelButDown = false, RekButDown = false, CodeButDown = false, SepaButDown = false;
  bool BudgButDown = false, ValutaButDown = false;

  // Source pickers: the source each shows (0: no selection) and the year of the tree drop-downs.
  int VanBronSel = 0;
  int NaarBronSel = 0;
  int BronListsBuilt = 0;  // counts the times the pickers' lists were built anew
  int TreeYear = 0;
  std::string SaldoBron1Lab, SaldoBron2Lab;

  // Dates: both fields share their limits and their fixed year.
  TDateTime EnterDate1 = 0;
  TDateTime Enterdate2 = 0;
  bool Enterdate2Enabled = false;
  bool RenteCB = false;
  TDateTime MinDate = 0, MaxDate = 0;
  int FixedYear = 0;

  std::string EditBedrag;
  std::string EuroFlBut;   // symbol of the input currency
  std::string BelfCurBut;  // symbol of the fund-price currency
  bool ValutaButtonsEnabled = true;
  std::string OmschrMemo;
  bool ToekOSCB = false;

  // Counterparty, account numbers, code, remark, document, SEPA.
  TStringList RelList;
  std::string RelCB;
  TStringList RekNrList;  // both account boxes
  std::string RekNrCB, TegenRekCB;
  bool FaultyIBANRekLabVisible = false, FaultyIBANTegenRekLabVisible = false;
  std::string FaultyIBANRekLab = "Foutief IBAN nummer?", FaultyIBANTegenRekLab = "Foutief IBAN nummer?";
  TStringList CodeList;
  std::string CodeCB;
  std::string OpmEd, OpmEdHint;
  TStringList DigiDocList;
  std::string DigiDocCB;
  std::string IncEd, MachtEd, KenMEd;

  // Budget status.
  std::string VanBudgLabel, NaarBudgLabel;
  int32_t VanBudgColor = kClWindowText, NaarBudgColor = kClWindowText;

  // The recurring mark of the booking.
  bool AOCBVisible = false, AOCBChecked = false, AOCBEnabled = true;

  // The list of recurring (kind "A") and future (kind "T") transactions between the two
  // sources: one row per entry, the recurring ones first.
  struct TAutoOverRow {
    TDateTime Datum = 0;
    std::string Tekst;
    std::string Bedrag;  // in the input currency
    std::string Soort;   // "A" or "T"
  };
  std::vector<TAutoOverRow> AutoOverGrid;
  int AutoOverGridRow = -1;  // the selected row, 0-based; -1 none
  // The period and year of the chosen recurring transaction.
  int MWUD = 1, MWUDMax = 12;
  std::string MaandWeekLab = "Maand";
  int JaarUD = 0, JaarUDMin = 1970, JaarUDMax = 2100;
  bool AODoneVisible = false;            // "Automatische overschrijving is reeds uitgevoerd!"
  bool NoAutoInyearLabelVisible = false;  // "Geselecteerde automatische overschrijving niet actief in"
  std::string AOYearlabel;
  bool MaxAutoOsLabelVisible = false;  // "Maximum aantal automatische overschrijvingen bereikt"

  // Fund-order fields, filled by the fund-order panel.
  std::string EditKost, EditPPA, AantAandED;
  bool AantAandCB = false;
  bool AantAandEDEnabled = false, EditBedragEnabled = true;
  bool KostenUitBedragVisible = false;  // the fund takes its costs out of the sale amount
  std::string Label7 = "Koers";          // "Koers (%)" for a bond fund
  std::string KostLabel = "Aankoopkosten ";
  std::string Label9 = "%";              // "%" or the symbol of the fund-price currency
  std::string AantAandCBCaption = "Aantal";
  std::string EditPPAHint, AantAandEDHint;
  bool BelfCurButVisible = true;
  int AantAandEDLeft = 265;

  // Optional panels, stacked in this order below the source and amount panels.
  bool RelPanelVisible = false, RekNrPanelVisible = false, CodePanelVisible = false;
  bool SepapanelVisible = false, BudgetPanelVisible = false;
  bool BelOverPanelVisible = false, AutoOverPanelVisible = false;

  // The control that gets the focus (its object name); empty: leave it.
  std::string FocusControl;
};

class TOverschrForm2Model {
public:
  static constexpr const char* kModule = "KV_Overschrijvingen";

  // The book and the session must outlive the model; one model serves the window for the
  // whole run.
  TOverschrForm2Model(Book& book, Session& session);

  Book& TheBook() const { return *book_; }
  Session& TheSession() const { return *session_; }

  // ---- Working fields, written by the booking flows before showing and read after OK.
  // The listed transaction being changed, held by its handle: it resolves to nothing once the
  // transaction was deleted (book.WOS.Resolve).
  WOSHandle OrigWOS;
  int32_t VanBronIndex = 0, NaarBronIndex = 0;
  int32_t DigiDocNr = 0;
  TDateTime BoekDatum = 0, RenteDatum = 0;
  int32_t WerkJaar = 0;
  double OrigBedrag = 0;  // after closing: the amount as typed, in the input currency
  std::string Incassant, Machtiging, Kenmerk;
  double Bedrag = 0;  // the amount in euro, set on closing
  uint8_t AOMaandWeek = 0;
  int32_t AOJaar = 0;
  int32_t AOSelRij = 0;
  // The listed recurring transactions (entries 1..AOAantal) and future transactions
  // (ToekLijst[1..ToekAantal], indices into the future list).
  struct TAOEntry {
    int32_t AONr = 0;  // index in AutoWOS
    uint8_t MaandWeek = 0;
    int32_t Jaar = 0;
    TDateTime Datum = 0;
  };
  static constexpr int kMaxAO = 40;
  std::array<TAOEntry, kMaxAO + 1> AOLijst{};
  int32_t AOAantal = 0;
  std::vector<int32_t> ToekLijst;
  int32_t ToekAantal = 0;
  int32_t ToekNr = 0;
  std::string Omschrijving, VorigeOmschrijving;
  int32_t BelfNr = 0;
  float Kosten = 0;
  uint8_t VasteKosten = 0;
  int32_t RelatieNr = 0;
  double Koers = 0;
  double Aantal = 0;
  uint8_t VastAantal = 0;
  std::string Code;
  std::string Opmerking;
  std::string RekeningNr, TegenRekeningNr;
  int32_t AutoNr = 0;
  double KoersFactor = 1;
  std::string VoorspeldeCode;

  // ---- Mode flags.
  uint8_t WijzigModus = 0;
  uint8_t ToekModus = 0;
  uint8_t ImportModus = 0;  // 0 manual, 1 carries the imported mark, 2 bank import, 3 part of one
  uint8_t AOToegestaan = 0;
  uint8_t GeenVanBron = 0;
  uint8_t GeenToekNr = 0;
  uint8_t KopieerModus = 0;
  uint8_t SplitModus = 0;
  // While a split runs: the transaction split, still listed until its parts are all entered;
  // the balances shown leave it out, so that they count its amount once, in its parts.
  std::optional<Overschrijvingen> SplitOrigineel;
  uint8_t BezigMetTonen = 0;
  uint8_t OKNaToets = 0;

  TOverschrForm2Controls Controls;
  // The source pickers' lines, kept as the pickers build them.
  TBronBoxModel VanBronBox, NaarBronBox;

  // ---- Showing and closing.
  void FormCreate();
  void FormShow();
  // The close with modal result `modalResult`: true when the window may close. OK (1) and
  // OK-and-next (6) read every control into the working fields and run the checks; a refusal
  // leaves the window open with the user's input.
  bool FormClose(int modalResult);

  // ---- Operations the handlers share.
  void ChangeDateTo(TDateTime date, bool force);
  void WijzigOverJaar(bool onlyWhenChanged);
  void ArrangePanels();
  void UpdateSaldoLabels();
  void PredictOmschrijving(int from, int to);
  void UpdateValutaButtons();
  void PredictRelatie();
  void PredictCode();
  void RaadRekNrs();
  void RelatieRaadRekNrs(bool ask);
  void ShowBudget();

  // ---- The editors the window opens (its source and counterparty labels, its buttons).
  // The source editor closed; it was opened from the from (van) or to side, and the book had
  // `bronCountBefore` sources when it opened. The source it stored last is chosen on that side.
  void AfterBronEditor(bool van, int bronCountBefore);
  // The counterparty editor's place for a left (-1, a new one) or right click (the one shown;
  // 0 when none is shown, and then nothing is opened).
  int RelatieEditorPlace(bool rightButton) const;
  // The counterparty editor closed: the one it stored last is chosen.
  void AfterRelatieEditor();

  // ---- Handlers of the controls.
  // A picker chose another source (the window has set VanBronSel / NaarBronSel).
  void BronBoxChange();
  // A tree drop-down chose a source for the from (van) or to side.
  void BronTreeChosen(bool van, int bron);
  // A picker's right-click menu changed which kinds of fund sources it shows.
  void ShowBFBronnenChanged(bool divBronnen, bool koersBronnen, bool bfBronnen, bool kostBronnen);
  void EnterDate1Exit();
  void Enterdate2Exit();
  void RenteCBClick();
  void ToekOSCBClick();
  // Ctrl+T: flips the future check box and runs its click.
  void ToggleToekOSCB();
  // The amount changed while the field has the focus.
  void EditBedragChange();
  // Leaving the amount field: false keeps the focus in it (a text that is no number).
  bool EditBedragExit();
  // The amount typed ("Bedrag"), read as every amount field reads it (kBedragVeld); with
  // `showMessage` a text that is no amount is refused with the field's name. False leaves 0.
  bool BedragTyped(double& value, bool showMessage) const;
  void EuroFlButClick();
  void RelButClick();
  void RekButClick();
  void CodeButClick();
  void SepaButClick();
  void BudgButClick();
  void ValutaButClick();
  void RelCBClick();
  void OpmEdExit();
  void RekNrCBExit();
  void TegenRekCBExit();
  // A key was released in an account box while its warning label shows.
  void RekNrCBKeyUp();
  void TegenRekCBKeyUp();
  // ---- The recurring and future transactions between the two sources.
  void LaadAutoOversEnBelfs(bool resetChoice);
  void LoadAutoOvers();
  void FindAutoOver();
  bool CheckAutoOS();
  // A double click on the grid's row (0-based), Ctrl+1..9, or the import's own choice.
  void AutoOverGridDblClick(int row);
  // The user changed the period (MWUD) or the year (JaarUD) of the chosen row.
  void MWUDMouseUp();
  // The user took away the recurring mark (AOCBChecked cleared).
  void AOCBClick();

  // ---- The fund order.
  void UpdateAantAand();
  void AantAandCBClick();
  // Leaving the price or share field: false keeps the focus in it (a text that is no number).
  bool EditPPAExit();
  bool AantAandEDExit();
  // The costs changed or were left: false when the focus goes back to them.
  bool EditKostChange();
  bool EditKostExit();
  void BelfCurButClick();

  // Where Tab leaves the description for: the first visible of the optional fields; "" when
  // none is visible.
  std::string TabFromOmschrijving() const;

  // The symbol of the input currency.
  bool InputEuro() const { return session_->InputEuro != 0; }

private:
  int BronType(int bron) const;  // 99 for no source
  const WBronnen* BronPtr(int bron) const;
  void InitBronBox(TBronBoxModel& box, int& index, int& sel, const char* which);
  // A tool-bar button flips whether its panel is shown; the choice is kept in the book.
  void TogglePanel(bool TOpties::*shown, bool& down);
  void CheckIBANBox(const std::string& text, bool& visible, std::string& label);
  void ShowBudgetSide(bool van, TDateTime date, double amount);
  std::string AmountText(double euro) const;
  bool CloseChecks();
  bool FundChecks();
  void LaadAutoOvers(bool resetChoice);
  void LaadBelfs();
  void FillAutoOverRow(int k);
  std::string AutoOverTekst(const AutoOverschrijvingen& r, int period, int year) const;
  const AutoOverschrijvingen* ChosenAO() const;
  std::string OmschrijvingWith(const std::string& text) const;
  bool FundPricesEuro() const { return book_->Opties.FundCur != 0; }
  int ShareDecimals() const;
  int PriceDecimals() const;
  // The text of a fund field (price, number of shares, costs) read with its decimals.
  bool FundFieldTyped(const std::string& text, int decimals, double& value) const;
  bool CheckKost(bool showing);

  std::string shownOmschrijving_;  // the description as the caller passed it in

  Book* book_;
  Session* session_;
};

namespace detail {
// The text when the list holds it, else "" (a drop-down list without a selection).
std::string SelectEntry(const TStringList& list, const std::string& text);
}  // namespace detail

}  // namespace kv
