// The entry window's fund order: which booking buys or sells shares of a fund, the defaults of
// price and costs it proposes, and the arithmetic that keeps amount, price, costs and number of
// shares consistent whichever of amount and number the user entered.
#include <cmath>
#include <exception>

#include "engine/core/KVRegional.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/transactions/TOverschrForm2Model.h"

namespace kv {

int TOverschrForm2Model::ShareDecimals() const {
  return book_->Belfondsen.Valid(BelfNr) ? book_->Belfondsen[BelfNr].DecimalenAantal : 0;
}

int TOverschrForm2Model::PriceDecimals() const {
  return book_->Belfondsen.Valid(BelfNr) ? book_->Belfondsen[BelfNr].DecimalenKoers : 0;
}

void TOverschrForm2Model::LaadBelfs() {
  TOverschrForm2Controls& c = Controls;
  const TFormatSettings& fs = session_->Regional.UserFormatSettings;
  try {
    BelfNr = 0;
    // The fund of each source, its cost source counted as the closing checks count it.
    const int F = BelfondsBronIndex(*book_, VanBronIndex, true);
    const int T = BelfondsBronIndex(*book_, NaarBronIndex, true);
    const belegingsfondsen* from = F > 0 ? &book_->Belfondsen[F] : nullptr;
    const belegingsfondsen* to = T > 0 ? &book_->Belfondsen[T] : nullptr;
    if (!from && !to) {
      // no fund order
    } else if (from && VanBronIndex == from->DividendBronNr && !to) {
      // dividend paid out
    } else if (to && NaarBronIndex == to->DividendBronNr && !from) {
      // dividend received outside the fund: the closing checks take it as any booking, so
      // the window does not warn about it either
    } else if (from && VanBronIndex == from->BronNr && !to) {
      BelfNr = F;  // a sale
    } else if (to && NaarBronIndex == to->BronNr && !from) {
      BelfNr = T;  // a purchase
    } else if (to && NaarBronIndex == to->KostenBronNr && from && VanBronIndex == to->DividendBronNr) {
      // costs paid out of the dividend
    } else if (!from && to && NaarBronIndex == to->KostenBronNr) {
      // costs paid into the fund's cost source
    } else if (from && to && F == T && VanBronIndex == from->DividendBronNr && NaarBronIndex == to->BronNr) {
      BelfNr = F;  // dividend reinvested
    } else {
      ShowWarning("Deze overschrijving van of naar het beleggingsfonds is niet toegestaan!");
    }

    c.BelOverPanelVisible = BelfNr > 0;
    // Without a fund order nothing of the last one may stay in force: its costs would gross
    // up the next booking's amount when the window shows it, and a number of shares entered
    // would keep the amount field closed.
    c.KostenUitBedragVisible = false;
    c.EditBedragEnabled = !(c.BelOverPanelVisible && c.AantAandCB);
    c.AantAandEDEnabled = c.AantAandCB;
    if (BelfNr > 0) {
      const belegingsfondsen& fonds = book_->Belfondsen[BelfNr];
      const int shares = fonds.DecimalenAantal, prices = fonds.DecimalenKoers;
      if (fonds.Obligatie) {
        c.BelfCurButVisible = false;
        c.Label7 = "Koers (%)";
        c.AantAandCBCaption = "Nominale waarde (\xE2\x82\xAC)";
        c.AantAandEDLeft = 335;
        KoersFactor = 100;
        book_->Opties.FundCur = 1;  // a percentage has no currency: the nominal value is in euro
      } else {
        c.BelfCurButVisible = true;
        c.Label7 = "Koers";
        c.AantAandCBCaption = "Aantal";
        c.AantAandEDLeft = 265;
        KoersFactor = 1;
      }
      c.BelfCurBut = ValutaSymbol(*session_, FundPricesEuro());
      c.AantAandED = FloatToTextN(shares, Aantal, fs);
      c.EditPPAHint = "Koers met maximaal " + std::to_string(prices) + " decimalen";
      c.AantAandEDHint = "Aantal Aandelen met maximaal " + std::to_string(shares) + " decimalen";

      // Defaults from the fund for a new order; a changed or executed one keeps its own.
      const bool defaults = !WijzigModus && ToekNr == 0 && ImportModus != 2;
      if (BelfNr == F) {
        c.KostLabel = "Verkoopkosten";
        if (defaults) Kosten = static_cast<float>(fonds.VerkoopProvisie);
        c.KostenUitBedragVisible = fonds.KostenUitBedrag != 0;
      } else {
        c.KostLabel = "Aankoopkosten";
        if (defaults) Kosten = static_cast<float>(fonds.AankoopProvisie);
      }
      if (defaults && IsTableYear(session_->CurBoekjaar))
        Koers = fonds.HuidigeKoers[static_cast<std::size_t>(YearSlot(session_->CurBoekjaar))];
      if (!WijzigModus && ToekNr == 0) VasteKosten = fonds.VasteKosten;

      const double koers = fonds.Obligatie ? Koers * 100 : EuroToValuta(*session_, FundPricesEuro(), Koers);
      c.EditPPA = FloatToTextN(prices, koers, fs);
      // Fixed costs are shown in the fund-price currency; the working field stays in euro, so
      // that showing the panel again does not convert them twice.
      const double kosten = VasteKosten ? EuroToValuta(*session_, FundPricesEuro(), Kosten) : Kosten;
      c.Label9 = VasteKosten ? ValutaSymbol(*session_, FundPricesEuro()) : std::string("%");
      c.EditKost = FloatToTextDec(255, Round4Decimals(kosten), fs);
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kModule, "LaadAutoOversEnBelfs", e.what(), "", "Beleggingsfondsen laden");
  }
  ArrangePanels();
}

void TOverschrForm2Model::UpdateAantAand() {
  TOverschrForm2Controls& c = Controls;
  if (!c.BelOverPanelVisible) return;
  const TFormatSettings& fs = session_->Regional.UserFormatSettings;
  const double rate = session_->Regional.GuldenRate;
  try {
    const bool v = c.KostenUitBedragVisible;
    const bool purchase = c.KostLabel == "Aankoopkosten";
    double q = 0, k = 0, p = 0, a = 0;
    if (c.AantAandCB) {
      // The number of shares was entered: the amount follows.
      c.EditBedrag = "0";
      if (!FundFieldTyped(c.AantAandED, ShareDecimals(), q) || !FundFieldTyped(c.EditKost, 2, k) ||
          !FundFieldTyped(c.EditPPA, PriceDecimals(), p))
        return;
      p /= KoersFactor;
      if (!FundPricesEuro()) {
        p /= rate;
        if (VasteKosten) k /= rate;
      }
      if (VasteKosten)
        a = purchase ? p * q + k : (v ? p * q : p * q - k);
      else
        a = purchase ? p * q / (1 - k / 100) : (v ? p * q : p * q / (1 + k / 100));
      if (!InputEuro()) a *= rate;
      c.EditBedrag = FloatToTextN(2, Round2Decimals(a), fs);
    } else {
      // The amount was entered: the number of shares follows.
      c.AantAandED = BelfNr > 0 ? FloatToTextN(ShareDecimals(), 0, fs) : std::string("0");
      if (!BedragTyped(a, false) || !FundFieldTyped(c.EditKost, 2, k) || !FundFieldTyped(c.EditPPA, PriceDecimals(), p))
        return;
      p /= KoersFactor;
      if (!InputEuro()) a /= rate;
      if (!FundPricesEuro()) {
        p /= rate;
        if (VasteKosten) k /= rate;
      }
      double w;
      if (VasteKosten)
        w = purchase ? a - k : (v ? a : a + k);
      else
        w = purchase ? a * (1 - k / 100) : (v ? a : a * (1 + k / 100));
      w = Round2Decimals(w);
      if (p != 0) {
        const int decimals = ShareDecimals();
        c.AantAandED = FloatToTextN(decimals, RoundToDecimals(static_cast<uint8_t>(decimals), w / p), fs);
      }
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kModule, "UpdateAantAand", e.what());
  }
}

void TOverschrForm2Model::AantAandCBClick() {
  Controls.AantAandEDEnabled = Controls.AantAandCB;
  Controls.EditBedragEnabled = !Controls.AantAandCB;
}

namespace {

// A number is shown again with the field's decimals, as it was read; a text that is no number
// is refused with the field's name and keeps the focus.
bool Reformat(std::string& text, const TNumberField& field, const TFormatSettings& fs) {
  double value = 0;
  if (!ReadNumberField(text, field, fs, value)) return false;
  text = FloatToTextN(field.Decimals, value, fs);
  return true;
}

}  // namespace

bool TOverschrForm2Model::EditPPAExit() {
  return Reformat(Controls.EditPPA, {.Name = "Prijs per Aandeel", .Decimals = PriceDecimals()},
                  session_->Regional.UserFormatSettings);
}

bool TOverschrForm2Model::AantAandEDExit() {
  return Reformat(Controls.AantAandED, {.Name = "Aantal Aandelen", .Decimals = ShareDecimals()},
                  session_->Regional.UserFormatSettings);
}

bool TOverschrForm2Model::CheckKost(bool showing) {
  if (showing) return true;
  double value = 0;
  if (!FundFieldTyped(Controls.EditKost, 2, value)) return true;
  if (VasteKosten || (value >= 0 && value < 100)) {
    UpdateAantAand();
    return true;
  }
  ShowWarning("Percentage tussen 0 en 100 verwacht!");
  Controls.FocusControl = "EditKost";
  return false;
}

bool TOverschrForm2Model::EditKostChange() { return CheckKost(BezigMetTonen != 0); }

bool TOverschrForm2Model::EditKostExit() {
  if (Trim(Controls.EditKost).empty()) Controls.EditKost = "0";
  return CheckKost(false);
}

void TOverschrForm2Model::BelfCurButClick() {
  TOverschrForm2Controls& c = Controls;
  const TFormatSettings& fs = session_->Regional.UserFormatSettings;
  const double rate = session_->Regional.GuldenRate;
  TOpties& o = book_->Opties;
  o.FundCur = o.FundCur ? 0 : 1;
  const bool euro = FundPricesEuro();
  c.BelfCurBut = ValutaSymbol(*session_, euro);
  if (VasteKosten) c.Label9 = c.BelfCurBut;
  double value = 0;
  if (FundFieldTyped(c.EditPPA, PriceDecimals(), value))
    c.EditPPA = FloatToTextN(4, euro ? value / rate : value * rate, fs);
  if (VasteKosten && FundFieldTyped(c.EditKost, 2, value))
    c.EditKost = FloatToTextN(2, euro ? value / rate : value * rate, fs);
  UpdateAantAand();
}

}  // namespace kv
