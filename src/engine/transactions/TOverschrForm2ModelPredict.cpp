// The proposals of the entry window: counterparty, code and account numbers from the defaults
// of the two sources and of the counterparty, and the budget status of both sources.
#include <exception>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVBinary.h"
#include "engine/transactions/KVOSBudgetStatus.h"
#include "engine/transactions/TOverschrForm2Model.h"

namespace kv {

namespace {

// Income and expense sources (fixed, variable or either) lead the proposals they take part in.
bool IsCategoryType(int type) { return type >= 3 && type <= 7; }

}  // namespace

void TOverschrForm2Model::PredictRelatie() {
  try {
    if (!book_->Opties.ShowRelaties || ImportModus != 0 || WijzigModus) return;
    const WBronnen* van = BronPtr(VanBronIndex);
    const WBronnen* naar = BronPtr(NaarBronIndex);
    const int vanRel = van ? van->StandaardRelatienummer : 0;
    const int naarRel = naar ? naar->StandaardRelatienummer : 0;
    int relatie = 0;
    if (vanRel != 0)
      relatie = naarRel != 0 && !IsCategoryType(van->Brontype) ? naarRel : vanRel;
    else
      relatie = naarRel;
    if (relatie != 0) Controls.RelCB = detail::SelectEntry(Controls.RelList, GetRelatieName(*book_, relatie));
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kModule, "PredictRelatie", e.what());
  }
}

void TOverschrForm2Model::PredictCode() {
  try {
    // A code the user typed himself stays; only a proposal is replaced.
    if (Controls.CodeCB != VoorspeldeCode) return;
    if (!book_->Opties.ShowCode || ImportModus != 0 || WijzigModus) return;
    const WBronnen* van = BronPtr(VanBronIndex);
    const WBronnen* naar = BronPtr(NaarBronIndex);
    const std::string vanCode = van ? van->StandaardCode : "";
    const std::string naarCode = naar ? naar->StandaardCode : "";
    if (!vanCode.empty())
      VoorspeldeCode = !naarCode.empty() && !IsCategoryType(van->Brontype) ? naarCode : vanCode;
    else
      VoorspeldeCode = naarCode;
    Controls.CodeCB = VoorspeldeCode;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kModule, "PredictCode", e.what());
  }
}

void TOverschrForm2Model::RaadRekNrs() {
  try {
    if (!book_->Opties.ShowRekNrPanel || ImportModus != 0 || WijzigModus) return;
    const WBronnen* van = BronPtr(VanBronIndex);
    const WBronnen* naar = BronPtr(NaarBronIndex);
    const std::string vanIBAN = van ? van->IBANRekeningnummer : "";
    const std::string naarIBAN = naar ? naar->IBANRekeningnummer : "";
    // Money from an income or expense source into a balance source arrives on the balance
    // source's own account; in every other case it leaves from the from source's account.
    const bool inkomend = BronType(VanBronIndex) >= 3 && BronType(NaarBronIndex) <= 2;
    const bool formatted = book_->Opties.IBANFormated;
    auto shown = [&](const std::string& iban) {
      std::string text = FormatIBAN(formatted, iban);
      return text == "0" ? std::string() : text;
    };
    Controls.RekNrCB = shown(inkomend ? naarIBAN : vanIBAN);
    Controls.TegenRekCB = shown(inkomend ? vanIBAN : naarIBAN);
    RelatieRaadRekNrs(false);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kModule, "RaadRekNrs", e.what());
  }
}

void TOverschrForm2Model::RelatieRaadRekNrs(bool ask) {
  try {
    if (!book_->Opties.ShowRekNrPanel) return;
    const int index = FindRelatieByDisplayName(*book_, Controls.RelCB);
    if (index < 1) return;
    const KVRelaties& relatie = book_->Relaties[index];
    if (relatie.Rekeningnummer <= 0) return;
    // The counterparty's account is the other side of the booking: always the counter account.
    std::string& box = Controls.TegenRekCB;
    const std::string iban = FormatIBAN(book_->Opties.IBANFormated, relatie.IBAN);
    if (box.empty()) {
      box = iban;
      return;
    }
    if (!ask || ImportModus != 0 || RekNrToNumber(box) == relatie.Rekeningnummer) return;
    std::string question = CutToShortString("De relatie \"" + relatie.Naam, 52);
    question = CutToShortString(question + "\" heeft als rekeningnummer \"", 80);
    question = CutToShortString(question + relatie.IBAN, 114);
    question += "\". Wilt u dit rekeningnummer gebruiken als tegenrekeningnummer i.p.v. de huidige \"" + box + "?";
    if (AskConfirmation(question)) box = iban;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kModule, "RelatieRaadRekNrs", e.what());
  }
}

void TOverschrForm2Model::ShowBudgetSide(bool van, TDateTime date, double amount) {
  const TBudgetStatus status =
      BudgetStatus(*book_, *session_, van ? VanBronIndex : NaarBronIndex, van, date, amount, InputEuro());
  (van ? Controls.VanBudgLabel : Controls.NaarBudgLabel) = status.Text;
  // Without a budget the label keeps the colour it had.
  if (status.HasBudget) (van ? Controls.VanBudgColor : Controls.NaarBudgColor) = status.Color;
}

void TOverschrForm2Model::ShowBudget() {
  try {
    if (book_->Opties.HideBudgetStatus) return;
    double amount = 0;
    BedragTyped(amount, false);
    amount = ValutaToEuro(*session_, InputEuro(), amount);
    ShowBudgetSide(true, Controls.EnterDate1, amount);
    ShowBudgetSide(false, Controls.EnterDate1, amount);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kModule, "ShowBudget", e.what());
  }
}

}  // namespace kv
