// The entry window's checks on closing with OK: every control is read into the working fields,
// what cannot be booked is refused and what is doubtful is asked; a refusal keeps the window
// open with everything the user entered.
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/tools/documents/KVEditDigiDoc.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVBinary.h"
#include "engine/transactions/TOverschrForm2Model.h"

namespace kv {

namespace {

constexpr int mrOKNew = 6;  // "OK en nieu&we overschrijving"

// The smallest positive value with that many decimals; a typed value just at it passes.
bool BelowDecimals(double value, int decimals) { return value < std::pow(10.0, -decimals) * (1 - 1e-9); }

}  // namespace

bool TOverschrForm2Model::FormClose(int modalResult) {
  if (modalResult != mrOk && modalResult != mrOKNew) return true;
  // A check that fails halfway has not vouched for the booking: the window stays open.
  try {
    return CloseChecks();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kModule, "FormClose", e.what(), "", "Overschrijving mogelijk niet of niet goed opgeslagen!");
  } catch (...) {
    ReportError(ekProcedure, kModule, "FormClose", "onbekende fout", "",
                "Overschrijving mogelijk niet of niet goed opgeslagen!");
  }
  return false;
}

bool TOverschrForm2Model::CloseChecks() {
  TOverschrForm2Controls& c = Controls;

  VanBronIndex = c.VanBronSel;
  NaarBronIndex = c.NaarBronSel;
  if (VanBronIndex < 1 || NaarBronIndex < 1) {
    ShowWarning("De Van- of NaarBron is niet ingevuld!");
    return false;
  }

  // A period of the recurring transaction that was booked already.
  if (c.AODoneVisible &&
      !AskConfirmation("De geselecteerde Automatische Overschrijving is reeds uitgevoerd! Wilt u toch doorgaan?"))
    return false;

  BoekDatum = c.EnterDate1;
  RenteDatum = c.Enterdate2;
  if (!session_->ClosedYearAllowOnce && YearLocked(*book_, false, "Overschrijving aanmaken/wijzigen", BoekDatum))
    return false;

  double value = 0;
  if (!BedragTyped(value, true)) return false;
  // "1E307" is a number, but no amount: rounded to cents it would become infinity.
  if (!CheckBedrag(value) || !CheckBedrag(ValutaToEuro(*session_, InputEuro(), value))) return false;
  OrigBedrag = value;
  Bedrag = ValutaToEuro(*session_, InputEuro(), value);

  if (c.RelPanelVisible) RelatieNr = GetRelatieIdByName(*book_, c.RelCB);
  if (c.SepapanelVisible) {
    Incassant = CutToShortString(c.IncEd, 35);
    Machtiging = CutToShortString(c.MachtEd, 35);
    Kenmerk = CutToShortString(c.KenMEd, 35);
  }
  if (c.RekNrPanelVisible) {
    TegenRekeningNr = CutToShortString(c.TegenRekCB, 35);
    RekeningNr = CutToShortString(c.RekNrCB, 35);
  }
  Code = CutToShortString(c.CodeCB, 12);
  Opmerking = c.OpmEd;
  DigiDocNr = FindDigiDocIdByText(*book_, c.DigiDocCB);
  // The transaction keeps the number in 16 bits: a larger one would name another document.
  if (!DigiDocLinkFits(DigiDocNr)) return false;

  if (value < 0) {
    if (!AskConfirmation(
            "Het is niet toegestaan om negatieve bedragen in te voeren! Wilt u de VanBron en NaarBron omwisselen? "
            "Dit heeft hetzelfde effect op de bronsaldo's als het negatieve bedrag."))
      return false;
    // The pickers keep showing the order the user chose; the booking goes the other way.
    std::swap(VanBronIndex, NaarBronIndex);
    OrigBedrag = -OrigBedrag;
    Bedrag = -Bedrag;
  }

  if (std::fabs(value) < 0.01 || c.OmschrMemo.empty()) {
    if (!AskConfirmation("Er is geen bedrag of omschrijving ingevoerd! Wilt U de overschrijving toch uitvoeren?"))
      return false;
  }

  if (VanBronIndex == NaarBronIndex) {
    ShowWarning("De VanBron en Naarbron mogen niet gelijk zijn!");
    return false;
  }

  // The booking executes the chosen period of the recurring transaction when it still names it.
  if (AOSelRij > 0 && AOSelRij <= AOAantal) {
    AutoOverschrijvingen& r = book_->AutoWOS[AOLijst[static_cast<std::size_t>(AOSelRij)].AONr];
    if (AnsiUpperCase(c.OmschrMemo).find(AnsiUpperCase(r.Omschrijving)) != std::string::npos &&
        r.VanBron == VanBronIndex && r.NaarBron == NaarBronIndex) {
      AOMaandWeek = static_cast<uint8_t>(c.MWUD);
      AOJaar = c.JaarUD;
      r.Overslaan = 0;  // the due list postpones it no longer
    }
  }

  // The description as it was passed in, also when an earlier attempt to close was refused.
  VorigeOmschrijving = shownOmschrijving_;
  Omschrijving = c.OmschrMemo;

  // The user took the recurring mark away.
  if (c.AOCBVisible && !c.AOCBChecked) {
    AOSelRij = 0;
    AOMaandWeek = 0;
    AOJaar = 0;
  }

  if (!FundChecks()) return false;

  // A recurring transaction between other sources is not the one this booking executes.
  if (AOSelRij > 0 && AOSelRij <= AOAantal) {
    const AutoOverschrijvingen& r = book_->AutoWOS[AOLijst[static_cast<std::size_t>(AOSelRij)].AONr];
    if (r.VanBron != VanBronIndex || r.NaarBron != NaarBronIndex) {
      AOSelRij = 0;
      AOMaandWeek = 0;
      AOJaar = 0;
    }
  }

  // A future transaction between other sources is not the one this booking executes.
  if (ToekNr != 0) {
    const bool exists = ToekNr >= 1 && ToekNr <= book_->ToekWOSCount() && book_->ToekWOS[ToekNr] != nullptr;
    if (!exists || book_->ToekWOS[ToekNr]->VanBron != VanBronIndex || book_->ToekWOS[ToekNr]->NaarBron != NaarBronIndex)
      ToekNr = 0;
  }

  ToekModus = c.ToekOSCB ? 1 : 0;
  return true;
}

bool TOverschrForm2Model::FundChecks() {
  TOverschrForm2Controls& c = Controls;
  const int F = BelfondsBronIndex(*book_, VanBronIndex, true);
  const int T = BelfondsBronIndex(*book_, NaarBronIndex, true);
  // The booking road books a fund order through the fund: what these checks decide, also when
  // the negative-amount question turned the sources round.
  BelfNr = 0;
  if (F == 0 && T == 0) return true;

  const belegingsfondsen* from = F > 0 ? &book_->Belfondsen[F] : nullptr;
  const belegingsfondsen* to = T > 0 ? &book_->Belfondsen[T] : nullptr;
  // Dividend paid out, dividend received elsewhere, costs paid into a fund's cost source:
  // bookings like any other.
  if (from && VanBronIndex == from->DividendBronNr && !to) return true;
  if (to && NaarBronIndex == to->DividendBronNr && !from) return true;
  if (!from && to && NaarBronIndex == to->KostenBronNr) return true;

  // A sale, a purchase or a dividend reinvested in the same fund is a fund order.
  int fund = 0;
  if (from && VanBronIndex == from->BronNr && !to)
    fund = F;
  else if (to && NaarBronIndex == to->BronNr && !from)
    fund = T;
  else if (from && to && F == T && VanBronIndex == from->DividendBronNr && NaarBronIndex == to->BronNr)
    fund = F;
  if (fund == 0) {
    ShowWarning("Deze overschrijving van of naar het beleggingsfonds is niet toegestaan!");
    return false;
  }

  BelfNr = fund;
  const bool fundEuro = book_->Opties.FundCur != 0;
  const belegingsfondsen& fonds = book_->Belfondsen[fund];

  double value = 0;
  if (!FundFieldTyped(c.EditKost, 2, value)) {
    ShowWarning("Het veld Kosten bevat geen getal!");
    return false;
  }
  if (VasteKosten && (!CheckBedrag(value) || !CheckBedrag(ValutaToEuro(*session_, fundEuro, value)))) return false;
  // Costs as a percentage follow the fund window's rule: at 100 % or more nothing of the
  // amount would be left (taken out of it, the booking would turn negative).
  if (!VasteKosten && !(value >= 0 && value < 100)) {
    ShowWarning("De kosten moeten opgegeven worden al een percentage tussen 0 en 100%");
    return false;
  }
  Kosten = static_cast<float>(VasteKosten ? ValutaToEuro(*session_, fundEuro, value) : value);

  // Costs taken out of the sale amount: the booking gets the net proceeds.
  if (from && from->KostenUitBedrag) {
    if (VasteKosten) {
      OrigBedrag -= EuroToValuta(*session_, InputEuro(), Kosten);
      Bedrag -= Kosten;
    } else {
      OrigBedrag *= 1 - Kosten / 100.0;
      Bedrag *= 1 - Kosten / 100.0;
    }
  }

  if (!FundFieldTyped(c.EditPPA, PriceDecimals(), value) || BelowDecimals(value, fonds.DecimalenKoers)) {
    ShowWarning("Het veld Prijs per Aandeel bevat geen getal of 0!");
    return false;
  }
  Koers = ValutaToEuro(*session_, fundEuro, value / KoersFactor);
  UpdateAantAand();

  if (!FundFieldTyped(c.AantAandED, ShareDecimals(), value) || BelowDecimals(value, fonds.DecimalenAantal)) {
    ShowWarning("Het veld Aantal Aandelen bevat geen getal of 0!");
    return false;
  }
  Aantal = value;
  VastAantal = c.AantAandCB ? 1 : 0;
  return true;
}

}  // namespace kv
