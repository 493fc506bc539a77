/*
 * Holds one booking while its window is open: the members carry the booking, Controls what the
 * window shows. FormShow copies the members into Controls and predicts fields that are still
 * empty. After that, dates go through ChangeDateTo, which has WijzigOverJaar rebuild the source
 * lists when the year changes, and source picks go through BronBoxChange, which refreshes
 * balances, budget and predictions. Both write the members first, because shared methods such as
 * UpdateSaldoLabels read those. The panel and currency buttons change options of the book or
 * session itself.
 */
#include "engine/transactions/TOverschrForm2Model.h"

#include <algorithm>
#include <exception>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace detail {

// Gives an empty text for anything the list does not offer, so a box does not show an entry that
// cannot be chosen from it.
std::string SelectEntry(const TStringList& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end() ? text : std::string();
}

}  // namespace detail

namespace {

// The source's balance at the end of `year` without the listed transaction `t`: its share
// leaves its own year and the later years that carry their start balance over from it, as
// RebuildBronSaldo carries them.
double Form2YearSaldoWithout(const Book& book, int bron, int year, const Overschrijvingen& t) {
  const double saldo = BronYearSaldo(book, bron, year);
  // A transaction outside the table years, or booked after `year`, has no share in this balance,
  // so there is nothing to take out.
  if (!book.Bronnen.Valid(bron) || !IsTableYear(t.Boekjaar) || t.Boekjaar > year) return saldo;
  // Money coming in counts as plus and going out as minus. With a balance of 400 and 100 paid from
  // this source, the share is -100 and the result 500.
  const double share = (t.NaarBron == bron ? t.Bedrag : 0.0) - (t.VanBron == bron ? t.Bedrag : 0.0);
  const WBronnen& b = book.Bronnen[bron];
  // Each year after the transaction's own needs an active previous year and a nonzero
  // GekoppeldStartsaldo. For a transaction of 2021 and a balance of 2023, both 2022 and 2023 must
  // pass; one break leaves the balance as it is.
  for (int y = t.Boekjaar + 1; y <= year; ++y)
    if (!b.ActiveIn(y - 1) || b.GekoppeldStartsaldo[YearSlot(y)] == 0) return saldo;
  return saldo - share;
}

}  // namespace

TOverschrForm2Model::TOverschrForm2Model(Book& book, Session& session) : book_(&book), session_(&session) {
  FormCreate();
}

void TOverschrForm2Model::FormCreate() {
  GeenVanBron = 0;
  SplitModus = 0;
  SplitOrigineel.reset();
}

const WBronnen* TOverschrForm2Model::BronPtr(int bron) const {
  return book_->Bronnen.Valid(bron) ? &book_->Bronnen[bron] : nullptr;
}

// A missing source gets a type of its own, so callers can compare type numbers without a null
// test.
int TOverschrForm2Model::BronType(int bron) const {
  const WBronnen* b = BronPtr(bron);
  return b ? b->Brontype : kBrontypeZonder;
}

std::string TOverschrForm2Model::AmountText(double euro) const {
  return FormatFloat("#,##0.00", EuroToValuta(*session_, InputEuro(), euro), session_->Regional.UserFormatSettings);
}

// ---- Showing -------------------------------------------------------------------------------

void TOverschrForm2Model::FormShow() {
  TOverschrForm2Controls& c = Controls;
  // Keeps RenteCBClick from acting while the boxes are filled. It is cleared after the catch, so a
  // reported failure does not leave that handler blocked.
  BezigMetTonen = 1;
  try {
    const TOpties& o = book_->Opties;
    KoersFactor = 1;
    VoorspeldeCode.clear();
    OKNaToets = 0;
    c.AantAandCB = VastAantal != 0;
    c.FixedYear = session_->CurBoekjaar;
    c.OKNewButVisible = false;

    // The first rule that holds names the window.
    if (KopieerModus) {
      c.Caption = "Kopieer Overschrijving";
    } else if (ToekModus) {
      if (WijzigModus) {
        c.Caption = "Toekomstige Overschrijving wijzigen/uitvoeren";
      } else {
        c.Caption = "Nieuwe Toekomstige Overschrijving";
        c.OKNewButVisible = true;
      }
    } else if (WijzigModus) {
      c.Caption = "Wijzig Overschrijving";
    } else if (SplitModus) {
      c.Caption = "Splits Overschrijving";
    } else if (ImportModus != 0) {
      c.Caption = "Importeer Overschrijving";
    } else {
      c.Caption = "Nieuwe Overschrijving";
      c.OKNewButVisible = true;
    }

    shownOmschrijving_ = Omschrijving;
    WerkJaar = YearOf(BoekDatum);
    c.EuroFlBut = ValutaSymbol(*session_, InputEuro());
    c.BelfCurBut = ValutaSymbol(*session_, o.FundCur != 0);

    c.OpmEd = Opmerking;
    OpmEdExit();
    c.EditBedrag = AmountText(OrigBedrag);

    // Forced, because WerkJaar was just set to the booking's own year and a test for change would
    // skip building the source lists.
    WijzigOverJaar(false);

    c.MinDate = EncodeDate(book_->FirstBoekjaar, 1, 1);
    // With 2024 as the last year, a planned booking may be dated up to 31 December 2029, another
    // one up to 31 December 2025.
    c.MaxDate = EncodeDate(book_->LastBoekjaar + (ToekModus ? 5 : 1), 12, 31);

    c.RelButDown = o.ShowRelaties;
    c.RekButDown = o.ShowRekNrPanel;
    c.CodeButDown = o.ShowCode;
    c.SepaButDown = o.ShowSEPAPanel;
    c.BudgButDown = !o.HideBudgetStatus;
    c.ValutaButDown = !o.HideValutaBut;

    c.CodeList.clear();
    FillOSCodeList(*book_, c.CodeList);
    c.CodeCB = Code;
    c.IncEd = Incassant;
    c.MachtEd = Machtiging;
    c.KenMEd = Kenmerk;
    c.RekNrList.clear();
    FillRekeningNrList(*book_, c.RekNrList);
    c.TegenRekCB = FormatIBAN(o.IBANFormated, TegenRekeningNr);
    c.RekNrCB = FormatIBAN(o.IBANFormated, RekeningNr);
    // Called here so that a faulty account number already on the booking is flagged at once,
    // before the user visits the box.
    RekNrCBExit();
    TegenRekCBExit();

    // Hidden counterparties are offered only when a booking that may name one is changed.
    c.RelList.clear();
    FillRelatieList(*book_, c.RelList, true, false, WijzigModus != 0);
    c.RelCB.clear();
    // A counterparty on the booking is shown, or the box left empty when the list does not offer
    // it; a guess is made only for a booking without one.
    if (RelatieNr != 0)
      c.RelCB = detail::SelectEntry(c.RelList, GetRelatieName(*book_, RelatieNr));
    else
      PredictRelatie();
    if (Code.empty()) PredictCode();
    RaadRekNrs();

    c.JaarUD = AOJaar > 0 ? AOJaar : session_->CurBoekjaar;

    c.RenteCB = ImportModus != 0 || BoekDatum != RenteDatum;
    // RenteCB has to be set before this call: with the tick off, ChangeDateTo overwrites
    // RenteDatum with the booking date. The call is forced because the date already equals
    // BoekDatum.
    ChangeDateTo(BoekDatum, true);
    c.Enterdate2Enabled = c.RenteCB;
    // ChangeDateTo ticked this from the date alone; here a date after today counts only in
    // ToekModus.
    c.ToekOSCB = ToekModus && BoekDatum > session_->Today();

    AOSelRij = 0;
    c.FocusControl = "EnterDate1";
    if (!Omschrijving.empty())
      c.OmschrMemo = Omschrijving;
    else
      PredictOmschrijving(VanBronIndex, NaarBronIndex);

    // A booking that executes a period of a recurring transaction carries the recurring mark.
    c.AOCBEnabled = true;
    c.AOCBVisible = AOMaandWeek != 0;
    c.AOCBChecked = c.AOCBVisible;
    LoadAutoOvers();
    CheckAutoOS();

    if (GeenVanBron) c.FocusControl = "VanBronBox";

    // A stored sale whose costs came out of the proceeds shows the gross amount again.
    if (c.KostenUitBedragVisible && ImportModus != 2) {
      // Undoes the deduction: with fixed costs of 5, a stored 95 becomes 100; with costs of 2
      // percent, a stored 98 becomes 98 / 0.98 = 100. From 100 percent on the divisor would be
      // zero or negative, so the amount stays.
      if (VasteKosten)
        OrigBedrag += Kosten;
      else if (Kosten < 100)
        OrigBedrag /= 1 - Kosten / 100.0;
      c.EditBedrag = AmountText(OrigBedrag);
    }
    if (ImportModus == 2 && BelfNr != 0 && !WijzigModus) c.AantAandCB = true;
    AantAandCBClick();
    if (!c.BelOverPanelVisible) c.EditBedragEnabled = true;

    UpdateAantAand();

    if (ImportModus != 1 && !WijzigModus) RaadRekNrs();
    UpdateValutaButtons();

    c.DigiDocList.clear();
    FillDigiDocList(*book_, c.DigiDocList, true);
    c.DigiDocCB = DigiDocNr != 0 ? detail::SelectEntry(c.DigiDocList, GetDigiDocText(*book_, DigiDocNr)) : "";
    if (c.DigiDocCB.empty()) c.DigiDocCB = "<Geen>";
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kModule, "FormShow", e.what());
  }
  BezigMetTonen = 0;
}

// ---- Dates and the working year ------------------------------------------------------------

void TOverschrForm2Model::ChangeDateTo(TDateTime date, bool force) {
  try {
    if (!force && date == BoekDatum) return;
    TOverschrForm2Controls& c = Controls;
    c.EnterDate1 = date;
    BoekDatum = date;
    ShowBudget();
    c.ToekOSCB = date > session_->Today();
    // With the tick on, the interest date stands by itself; otherwise it follows the booking date,
    // in the member as well as in the field.
    if (c.RenteCB) {
      c.Enterdate2 = RenteDatum;
    } else {
      c.Enterdate2 = date;
      RenteDatum = date;
    }
    WijzigOverJaar(true);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kModule, "ChangeDateTo", e.what());
  }
}

// Fills one picker and leaves `index` (the booking's side) and `sel` (the window's side) equal. If
// `index` is 7 but the picker comes up with 3, source 7 is not on offer: the user is warned and
// both end as 0.
void TOverschrForm2Model::InitBronBox(TBronBoxModel& box, int& index, int& sel, const char* which) {
  const TOpties& o = book_->Opties;
  box.Init(index, o.BronListSortMode, o.BronlistBelfBron, o.BronListDivBron, o.BronListKoersBron, o.BronListKostBron);
  if (index > 0 && box.BronNrSelected() != index) {
    const WBronnen* b = BronPtr(index);
    ShowWarning((b ? b->Naam : std::string()) + " is een ongeldige " + which + "!");
    // The picker does not take another source in its place (its first line): the side stays
    // empty, and OK refuses until the user has chosen a source.
    box.SelectNone();
    index = 0;
  }
  // A side without a source stays without one: the user has to choose it.
  if (index != 0) index = box.BronNrSelected();
  sel = index;
}

void TOverschrForm2Model::WijzigOverJaar(bool onlyWhenChanged) {
  try {
    if (onlyWhenChanged && YearOf(BoekDatum) == WerkJaar) return;
    WerkJaar = YearOf(BoekDatum);

    // A source the year does not have cannot be booked on a day that has passed; a booking
    // planned for later keeps it.
    for (int32_t* index : {&VanBronIndex, &NaarBronIndex}) {
      const WBronnen* b = BronPtr(*index);
      if (b && !b->ActiveIn(WerkJaar) && DateOf(BoekDatum) <= session_->Today()) {
        ShowWarning("De bron " + b->Naam + " is niet aktief in het jaar " + std::to_string(WerkJaar) + "!");
        *index = 0;
      }
    }

    if (WerkJaar < book_->FirstBoekjaar) {
      // A date before the first year moves to 1 January of the current book year. A date after the
      // last year keeps its day and only WerkJaar is limited: 15 January 2025 in a book up to 2024
      // works with the lists and balances of 2024.
      WerkJaar = session_->CurBoekjaar;
      BoekDatum = RenteDatum = EncodeDate(WerkJaar, 1, 1);
    } else if (WerkJaar > book_->LastBoekjaar) {
      WerkJaar = book_->LastBoekjaar;
    }

    VanBronBox.List.clear();
    BuildBronList(*book_, *session_, VanBronBox.List, WerkJaar);
    NaarBronBox.List = VanBronBox.List;
    ++Controls.BronListsBuilt;
    Controls.TreeYear = WerkJaar;

    // InitBronBox hands these options to the pickers, so a kind of source that is in use has to be
    // switched on before the calls below. The option changes in the book itself and stays on. Type
    // 12 is looked at only on the receiving side.
    TOpties& o = book_->Opties;
    const int vanType = BronType(VanBronIndex), naarType = BronType(NaarBronIndex);
    if ((vanType == 11 || naarType == 11) && !o.BronlistBelfBron) {
      ShowInformation(
          "U heeft een Beleggingsfondsbron geselecteerd terwijl de weergave voor beleggingsfondsen is "
          "uitgeschakeld! Weergave is weer aangezet.");
      o.BronlistBelfBron = true;
    }
    if ((vanType == 8 || naarType == 8) && !o.BronListDivBron) {
      ShowInformation(
          "U heeft een dividendsbron geselecteerd terwijl de weergave voor dividendsbronnen is uitgeschakeld! "
          "Weergave is weer aangezet.");
      o.BronListDivBron = true;
    }
    if (naarType == 12 && !o.BronListKostBron) {
      ShowInformation(
          "U heeft een kostenbron geselecteerd terwijl de weergave voor kostenbronnen is uitgeschakeld! "
          "Weergave is weer aangezet.");
      o.BronListKostBron = true;
    }

    InitBronBox(VanBronBox, VanBronIndex, Controls.VanBronSel, "VanBron");
    InitBronBox(NaarBronBox, NaarBronIndex, Controls.NaarBronSel, "NaarBron");
    UpdateSaldoLabels();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kModule, "WijzigOverJaar", e.what());
  }
}

// ---- Panels and labels ---------------------------------------------------------------------

void TOverschrForm2Model::ArrangePanels() {
  const TOpties& o = book_->Opties;
  TOverschrForm2Controls& c = Controls;
  c.BudgetPanelVisible = !o.HideBudgetStatus;
  // A panel that holds something is shown even when the user switched it off.
  c.RelPanelVisible = o.ShowRelaties || !c.RelCB.empty();
  c.CodePanelVisible = o.ShowCode || !c.CodeCB.empty();
  c.RekNrPanelVisible = o.ShowRekNrPanel || !c.RekNrCB.empty() || !c.TegenRekCB.empty();
  c.SepapanelVisible = o.ShowSEPAPanel || !c.IncEd.empty() || !c.MachtEd.empty() || !c.KenMEd.empty();
}

void TOverschrForm2Model::UpdateSaldoLabels() {
  // With 2024 selected and a booking in 2022 the label reads "Saldo Einde 2022: "; from the
  // selected year on it speaks of the current balance.
  const std::string prefix = WerkJaar < session_->SelBoekjaar
                                 ? "Saldo Einde " + std::to_string(WerkJaar) + ": "
                                 : std::string("Huidig Saldo: ");
  auto saldo = [&](int bron) {
    double value = 0;
    // While splitting, the original transaction is still part of the stored balance, so its share
    // is taken out. An unknown source or a year outside the table shows 0.
    if (BronPtr(bron) && IsTableYear(WerkJaar))
      value = (SplitOrigineel ? Form2YearSaldoWithout(*book_, bron, WerkJaar, *SplitOrigineel)
                              : BronYearSaldo(*book_, bron, WerkJaar)) *
              BronSaldoSign(*book_, bron);
    return prefix + FormatBedragValutaIn(*session_, InputEuro(), value);
  };
  Controls.SaldoBron2Lab = saldo(NaarBronIndex);
  Controls.SaldoBron1Lab = saldo(VanBronIndex);
}

void TOverschrForm2Model::PredictOmschrijving(int from, int to) {
  // Cleared before the tests, so each early return leaves the description empty rather than with
  // an older prediction.
  Controls.OmschrMemo.clear();
  if (WijzigModus || GeenVanBron) return;
  const WBronnen* van = BronPtr(from);
  const WBronnen* naar = BronPtr(to);
  if (!van || !naar) return;
  // Paying from the bank is named after what is paid; anything else after where it comes from.
  Controls.OmschrMemo = van->Brontype == 1 ? naar->Naam : van->Naam;
}

void TOverschrForm2Model::UpdateValutaButtons() { Controls.ValutaButtonsEnabled = !book_->Opties.HideValutaBut; }

// ---- Handlers ------------------------------------------------------------------------------

void TOverschrForm2Model::BronBoxChange() {
  // The members take the picks first, since the refreshes below work from VanBronIndex and
  // NaarBronIndex.
  TOverschrForm2Controls& c = Controls;
  VanBronIndex = c.VanBronSel;
  NaarBronIndex = c.NaarBronSel;
  UpdateSaldoLabels();
  ShowBudget();
  WijzigModus = 0;
  // Another pair of sources is no longer the period of a recurring transaction chosen before.
  LaadAutoOversEnBelfs(true);
  UpdateAantAand();
  PredictRelatie();
  PredictCode();
  RaadRekNrs();
  if (c.OmschrMemo.empty()) {
    // PredictOmschrijving gives nothing while WijzigModus or GeenVanBron is set, so both are 0 by
    // now. A description that is already there is not replaced.
    GeenVanBron = 0;
    PredictOmschrijving(VanBronIndex, NaarBronIndex);
  }
}

void TOverschrForm2Model::BronTreeChosen(bool van, int bron) {
  TBronBoxModel& box = van ? VanBronBox : NaarBronBox;
  // The choice is read back from the picker, so the side holds what the picker really selected;
  // from there on it runs like a pick in the box.
  box.SelectBron(bron);
  (van ? Controls.VanBronSel : Controls.NaarBronSel) = box.BronNrSelected();
  BronBoxChange();
}

void TOverschrForm2Model::ShowBFBronnenChanged(bool divBronnen, bool koersBronnen, bool bfBronnen,
                                               bool kostBronnen) {
  TOpties& o = book_->Opties;
  o.BronListDivBron = divBronnen;
  o.BronListKoersBron = koersBronnen;
  o.BronlistBelfBron = bfBronnen;
  o.BronListKostBron = kostBronnen;
}

void TOverschrForm2Model::EnterDate1Exit() {
  ChangeDateTo(Controls.EnterDate1, false);
  // Set again here because ChangeDateTo returns early on an unchanged date and would leave the
  // tick as the user last put it.
  Controls.ToekOSCB = Controls.EnterDate1 > session_->Today();
}

void TOverschrForm2Model::Enterdate2Exit() {
  // Stored first, because ChangeDateTo copies RenteDatum back into the field when RenteCB is
  // ticked. With an unchanged booking date that call does nothing and the new interest date simply
  // stands.
  RenteDatum = Controls.Enterdate2;
  ChangeDateTo(Controls.EnterDate1, false);
}

void TOverschrForm2Model::RenteCBClick() {
  if (BezigMetTonen) return;
  Controls.Enterdate2Enabled = Controls.RenteCB;
  // Forced, since the booking date is usually unchanged: unticking must still set the interest
  // date back to the booking date.
  ChangeDateTo(Controls.EnterDate1, true);
}

void TOverschrForm2Model::ToekOSCBClick() {
  const TDateTime today = session_->Today();
  if (Controls.ToekOSCB || Controls.EnterDate1 <= today) return;
  // A booking that is not for later cannot lie in the future.
  ShowInformation("Datum op huidige datum gezet!");
  // Has to precede ChangeDateTo, which with RenteCB ticked shows RenteDatum in the second date
  // field and would otherwise bring back the old date.
  RenteDatum = today;
  Controls.Enterdate2 = today;
  ChangeDateTo(today, false);
  // Needed when BoekDatum was already today: ChangeDateTo then returns early and the field would
  // keep the future date.
  Controls.EnterDate1 = today;
}

void TOverschrForm2Model::ToggleToekOSCB() {
  Controls.ToekOSCB = !Controls.ToekOSCB;
  ToekOSCBClick();
}

void TOverschrForm2Model::EditBedragChange() {
  UpdateAantAand();
  ShowBudget();
}

// A blank amount counts as 0 and is accepted; false means the text was refused and the user has
// been warned.
bool TOverschrForm2Model::EditBedragExit() {
  std::string& text = Controls.EditBedrag;
  if (Trim(text).empty()) {
    text = "0";
    return true;
  }
  double value = 0;
  return BedragTyped(value, true);
}

bool TOverschrForm2Model::BedragTyped(double& value, bool showMessage) const {
  value = 0;
  const std::string refusal =
      NumberFieldRefusal(Controls.EditBedrag, kBedragVeld, session_->Regional.UserFormatSettings, value);
  if (!refusal.empty() && showMessage) ShowWarning(refusal);
  return refusal.empty();
}

bool TOverschrForm2Model::FundFieldTyped(const std::string& text, int decimals, double& value) const {
  return ParseFieldNumber(text, decimals, value, session_->Regional.UserFormatSettings);
}

void TOverschrForm2Model::EuroFlButClick() {
  session_->InputEuro = InputEuro() ? 0 : 1;
  Controls.EuroFlBut = ValutaSymbol(*session_, InputEuro());
  double value = 0;
  if (BedragTyped(value, true)) {
    // The text is still in the old currency while InputEuro() already gives the new one. With a
    // rate of 2.2, 11 guilders becomes 5 euro, and back again 11. A refused text is not converted.
    value = InputEuro() ? value / session_->Regional.GuldenRate : value * session_->Regional.GuldenRate;
    Controls.EditBedrag = FormatFloat("0.00", value, session_->Regional.UserFormatSettings);
  }
  LaadAutoOversEnBelfs(false);
  UpdateSaldoLabels();
  UpdateAantAand();
}

// Flips the setting in the book, and the button follows it. The panel itself may stay visible,
// since ArrangePanels keeps one that holds something.
void TOverschrForm2Model::TogglePanel(bool TOpties::*shown, bool& down) {
  bool& setting = book_->Opties.*shown;
  setting = !setting;
  down = setting;
  ArrangePanels();
}

void TOverschrForm2Model::RelButClick() { TogglePanel(&TOpties::ShowRelaties, Controls.RelButDown); }
void TOverschrForm2Model::RekButClick() { TogglePanel(&TOpties::ShowRekNrPanel, Controls.RekButDown); }
void TOverschrForm2Model::CodeButClick() { TogglePanel(&TOpties::ShowCode, Controls.CodeButDown); }
void TOverschrForm2Model::SepaButClick() { TogglePanel(&TOpties::ShowSEPAPanel, Controls.SepaButDown); }

void TOverschrForm2Model::BudgButClick() {
  book_->Opties.HideBudgetStatus = !book_->Opties.HideBudgetStatus;
  Controls.BudgButDown = !book_->Opties.HideBudgetStatus;
  ArrangePanels();
  ShowBudget();
}

void TOverschrForm2Model::ValutaButClick() {
  book_->Opties.HideValutaBut = !book_->Opties.HideValutaBut;
  Controls.ValutaButDown = !book_->Opties.HideValutaBut;
  UpdateValutaButtons();
}

void TOverschrForm2Model::RelCBClick() { RelatieRaadRekNrs(true); }

void TOverschrForm2Model::OpmEdExit() { Controls.OpmEdHint = BarsToLineBreaks(Controls.OpmEd); }

void TOverschrForm2Model::CheckIBANBox(const std::string& text, bool& visible, std::string& label) {
  if (!IsIBANAccount(text)) {
    // An empty text or another kind of account number is not judged, so a warning left from an
    // earlier text disappears.
    visible = false;
    return;
  }
  const int result = IsValidIBANRekNr(text);
  visible = result != ibanGood;
  if (visible) IBANResultText(result, true, label);
}

void TOverschrForm2Model::RekNrCBExit() {
  CheckIBANBox(Controls.RekNrCB, Controls.FaultyIBANRekLabVisible, Controls.FaultyIBANRekLab);
}

void TOverschrForm2Model::TegenRekCBExit() {
  CheckIBANBox(Controls.TegenRekCB, Controls.FaultyIBANTegenRekLabVisible, Controls.FaultyIBANTegenRekLab);
}

void TOverschrForm2Model::RekNrCBKeyUp() {
  // Checks while typing only once a warning shows: a new number is not flagged before the user
  // leaves the box, yet a corrected one loses its warning at once.
  if (Controls.FaultyIBANRekLabVisible) RekNrCBExit();
}

void TOverschrForm2Model::TegenRekCBKeyUp() {
  if (Controls.FaultyIBANTegenRekLabVisible) TegenRekCBExit();
}

std::string TOverschrForm2Model::TabFromOmschrijving() const {
  const TOverschrForm2Controls& c = Controls;
  // The order of these tests is the tab order: the first visible panel gives its first control. An
  // empty result means that none of them is shown.
  if (c.RelPanelVisible) return "RelCB";
  if (c.RekNrPanelVisible) return "RekNrCB";
  if (c.CodePanelVisible) return "CodeCB";
  if (c.SepapanelVisible) return "IncEd";
  if (c.BelOverPanelVisible) return "EditPPA";
  return "";
}

}  // namespace kv
