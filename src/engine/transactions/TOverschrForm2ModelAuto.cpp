// The entry window's list of recurring and future transactions between its two sources: which
// ones are listed, how a row is chosen and fills the window, how the period of a chosen
// recurring transaction is changed and whether that period was booked already.
#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZAutoOS.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/transactions/TOverschrForm2Model.h"

namespace kv {

namespace {

// Month names as they stand behind the name of a monthly transaction. FindAutoOver looks for "("
// plus one of these at the start of the text, with case counting, so the spelling and the capital
// must match the stored descriptions.
const char* const kMaandNamen[12] = {"Januari", "Februari", "Maart",     "April",   "Mei",      "Juni",
                                     "Juli",    "Augustus", "September", "Oktober", "November", "December"};

// Ignores case. An empty part is found in every text, which is why the mandate check in
// LaadAutoOvers first tests that the mandate is not empty.
bool OverschrForm2ModelAutoContains(const std::string& text, const std::string& part) {
  return AnsiUpperCase(text).find(AnsiUpperCase(part)) != std::string::npos;
}

// Compares the whole name, ignoring case. Together with the two sources this is what links the
// yearly copies of one recurring transaction.
bool OverschrForm2ModelAutoSameName(const AutoOverschrijvingen& a, const AutoOverschrijvingen& b) {
  return AnsiUpperCase(a.Omschrijving) == AnsiUpperCase(b.Omschrijving);
}

}  // namespace

std::string TOverschrForm2Model::AutoOverTekst(const AutoOverschrijvingen& r, int period, int year) const {
  return AutoOSOccurrenceText(r, period, year);
}

// Puts the working description, when there is one, in parentheses behind the given text: "Huur"
// with "extra" becomes "Huur (extra)". AOCBClick relies on exactly this form to take the text
// apart again.
std::string TOverschrForm2Model::OmschrijvingWith(const std::string& text) const {
  return Omschrijving.empty() ? text : text + " (" + Omschrijving + ")";
}

// Turns the 1-based choice into the transaction in the book. Null means no choice, a choice beyond
// the present list, or an index the book no longer holds. The pointer refers into the book's own
// list, so the caller does not own it.
const AutoOverschrijvingen* TOverschrForm2Model::ChosenAO() const {
  if (AOSelRij < 1 || AOSelRij > AOAantal) return nullptr;
  const int nr = AOLijst[static_cast<std::size_t>(AOSelRij)].AONr;
  return book_->AutoWOS.Valid(nr) ? &book_->AutoWOS[nr] : nullptr;
}

// ---- Filling the list ----------------------------------------------------------------------

void TOverschrForm2Model::LaadAutoOversEnBelfs(bool resetChoice) {
  LaadAutoOvers(resetChoice);
  LaadBelfs();
}

// Builds the list anew in steps that depend on each other: collect the recurring entries, collect
// the futures, size the grid for both, fill the recurring rows, then the future rows. With
// resetChoice false, AOSelRij keeps its old number although the entries may have moved;
// LoadAutoOvers looks the choice up again for that reason.
void TOverschrForm2Model::LaadAutoOvers(bool resetChoice) {
  TOverschrForm2Controls& c = Controls;
  try {
    if (resetChoice) {
      AOSelRij = 0;
      AOMaandWeek = 0;
      AOJaar = 0;
      c.AOCBVisible = false;
      c.AOCBChecked = false;
    }
    AOAantal = 0;
    ToekAantal = 0;
    // Slot 0 is a filler, so that the entries run from 1 to ToekAantal as they do in AOLijst.
    ToekLijst.assign(1, 0);
    c.AutoOverGrid.clear();
    c.AutoOverGridRow = -1;

    const int last = book_->LastBoekjaar;
    int year;
    // An import lists by the year of its booking date. Manual entry follows the year control, but
    // falls back to the current book year when that control points past the last book year.
    if (ImportModus != 0)
      year = YearOf(BoekDatum);
    else
      year = c.JaarUD <= last ? c.JaarUD : session_->CurBoekjaar;

    // Only the answer whether an occurrence is still open counts here; the period and date found
    // are dropped and asked for again once the list is complete.
    auto due = [this](const AutoOverschrijvingen& r) {
      int period = 0, periodYear = 0;
      TDateTime date = 0;
      return FindNextAutoOs(*book_, *session_, r, period, periodYear, date);
    };
    // Entries start at 1 and the list stops at kMaxAO. Further entries are dropped silently here;
    // the label set after the loop tells the user.
    auto add = [this](int nr) {
      if (AOAantal >= kMaxAO) return;
      AOLijst[static_cast<std::size_t>(++AOAantal)] = TAOEntry{nr, 0, 0, 0};
    };
    // The copies of a recurring transaction in another book year: same sources, same name.
    auto addCopies = [&](const AutoOverschrijvingen& r, int inYear) {
      for (int j = 1; j <= book_->AutoWOS.Count() && AOAantal < kMaxAO; ++j) {
        const AutoOverschrijvingen& other = book_->AutoWOS[j];
        if (other.Jaar == inYear && other.VanBron == r.VanBron && other.NaarBron == r.NaarBron && OverschrForm2ModelAutoSameName(other, r) &&
            due(other))
          add(j);
      }
    };
    // Around the last two book years a transaction can have a copy in each. With 2025 as last
    // year, listing 2025 also adds the 2024 copies that are still due, while listing 2024 goes to
    // the 2025 copy only when the 2024 one has nothing due.
    for (int i = 1; i <= book_->AutoWOS.Count() && AOAantal < kMaxAO; ++i) {
      const AutoOverschrijvingen& r = book_->AutoWOS[i];
      if (r.Jaar != year || r.VanBron != VanBronIndex || r.NaarBron != NaarBronIndex) continue;
      const int before = AOAantal;
      if (due(r))
        add(i);
      else if (year == last - 1)
        addCopies(r, last);  // nothing due this year any more: its successor of the next year
      if (year == last) addCopies(r, last - 1);
      // While a booking is being changed, its recurring transaction has to stay selectable even
      // with nothing due any more, provided it had not ended before the listed year.
      if (AOAantal == before && WijzigModus && r.EindJaar >= year) add(i);
    }
    c.MaxAutoOsLabelVisible = AOAantal >= kMaxAO;

    // The future transactions between the same two sources, unless one is being changed.
    std::vector<int32_t> futures;
    // The futures are gathered as indices first, because their number is needed to decide on the
    // panel and to size the grid.
    if (GeenToekNr) {
      for (int k = 1; k <= book_->ToekWOSCount(); ++k) {
        const WOSPointer t = book_->ToekWOS[static_cast<std::size_t>(k)];
        if (t && t->VanBron == VanBronIndex && t->NaarBron == NaarBronIndex) futures.push_back(k);
      }
    }

    if (AOAantal + static_cast<int>(futures.size()) == 0) {
      c.AutoOverPanelVisible = false;
      return;
    }
    c.AutoOverPanelVisible = true;
    c.AutoOverGrid.resize(static_cast<std::size_t>(AOAantal) + futures.size());

    for (int k = 1; k <= AOAantal; ++k) {
      TAOEntry& e = AOLijst[static_cast<std::size_t>(k)];
      const AutoOverschrijvingen& r = book_->AutoWOS[e.AONr];
      int period = 0, periodYear = 0;
      TDateTime date = 0;
      // The result is not tested, since an entry added for a change may have no open occurrence.
      FindNextAutoOs(*book_, *session_, r, period, periodYear, date);
      // If the sources are not both usable in the year of the occurrence, the row shows the last
      // day of the current book year instead.
      if (!BronnenActiveInYear(*book_, VanBronIndex, NaarBronIndex, YearOf(date)))
        date = EncodeDate(session_->CurBoekjaar, 12, 31);
      // The entry must be complete before FillAutoOverRow, which reads period, year and date from
      // it.
      e.MaandWeek = static_cast<uint8_t>(period);
      e.Jaar = periodYear;
      e.Datum = date;
      FillAutoOverRow(k);
    }

    // During a bank import a recurring transaction whose mandate the statement names is chosen,
    // and executed at once when the amount is its own.
    bool runChoice = false;
    if (ImportModus >= 2) {
      bool chosen = false;
      for (int k = 1; k <= AOAantal; ++k) {
        const AutoOverschrijvingen& r = book_->AutoWOS[AOLijst[static_cast<std::size_t>(k)].AONr];
        const bool sameAmount = r.Bedrag == OrigBedrag;
        // A mandate match sets the real choice, AOSelRij, and the last match wins. An equal amount
        // alone only highlights a row, and no longer does so once a mandate has matched.
        if (!r.MandaatID.empty() && (r.MandaatID == Machtiging || OverschrForm2ModelAutoContains(Omschrijving, r.MandaatID))) {
          AOSelRij = k;
          c.AutoOverGridRow = k - 1;
          chosen = true;
          if (sameAmount || r.Variabel) runChoice = true;
        } else if (!chosen && sameAmount) {
          c.AutoOverGridRow = k - 1;
        }
      }
    }

    ToekAantal = 0;
    for (const int32_t k : futures) {
      const Overschrijvingen& t = *book_->ToekWOS[static_cast<std::size_t>(k)];
      ToekLijst.push_back(k);
      ++ToekAantal;
      // The future rows follow the recurring ones: with 3 recurring entries the first future has
      // ToekAantal 1 and lands in row 3 + 1 - 1 = 3.
      TOverschrForm2Controls::TAutoOverRow& row = c.AutoOverGrid[static_cast<std::size_t>(AOAantal + ToekAantal - 1)];
      row.Datum = t.BoekDatum;
      row.Tekst = t.Omschrijving;
      row.Bedrag = AmountText(t.Bedrag);
      row.Soort = "T";
    }

    // Runs only after all rows are filled, because the double click checks its row against both
    // counts and copies the row's text. FindAutoOver goes first so that a period already known is
    // in that text.
    if (runChoice) {
      FindAutoOver();
      AutoOverGridDblClick(c.AutoOverGridRow);
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kModule, "LaadAutoOversEnBelfs", e.what(), "", "Automatische Overschrijvingen laden");
  }
}

// Refreshes one row from its entry. k counts from 1 and the grid from 0; the grid must already
// have been sized.
void TOverschrForm2Model::FillAutoOverRow(int k) {
  const TAOEntry& e = AOLijst[static_cast<std::size_t>(k)];
  const AutoOverschrijvingen& r = book_->AutoWOS[e.AONr];
  TOverschrForm2Controls::TAutoOverRow& row = Controls.AutoOverGrid[static_cast<std::size_t>(k - 1)];
  row.Datum = e.Datum;
  row.Tekst = AutoOverTekst(r, e.MaandWeek, e.Jaar);
  row.Bedrag = AmountText(r.Bedrag);
  row.Soort = "A";
}

// Reloads the list while keeping the user's choice. The name is copied before the reload, because
// afterwards the same number may stand for another transaction.
void TOverschrForm2Model::LoadAutoOvers() {
  TOverschrForm2Controls& c = Controls;
  try {
    c.AODoneVisible = false;
    const AutoOverschrijvingen* before = ChosenAO();
    const std::string name = before ? before->Omschrijving : std::string();
    LaadAutoOversEnBelfs(false);
    if (AOMaandWeek != 0) FindAutoOver();
    if (before && AOSelRij > 0) {
      int found = 0;
      for (int k = 1; k <= AOAantal; ++k)
        if (book_->AutoWOS[AOLijst[static_cast<std::size_t>(k)].AONr].Omschrijving == name) found = k;
      // The choice is found back by its exact name, the last match winning. Without a match the
      // user is warned and the recurring mark disappears.
      if (found != 0) {
        AOSelRij = found;
        c.AutoOverGridRow = found - 1;
      } else {
        ShowWarning("Automatsiche overschrijving met als omschrijving \"" + name + "\" niet gevonden in boekjaar " +
                    std::to_string(WerkJaar) + "! Selecteer de automatische overschrijving opnieuw.");
        c.AOCBVisible = false;
        c.AOCBChecked = false;
      }
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kModule, "LoadAutoOvers", e.what());
  }
}

// Connects the period in AOMaandWeek and AOJaar to a listed entry and moves that entry to it. A
// period of 0 means there is nothing to connect.
void TOverschrForm2Model::FindAutoOver() {
  TOverschrForm2Controls& c = Controls;
  try {
    if (AOMaandWeek == 0 || AOAantal == 0) return;
    // A single entry is taken without comparing names. With several, the last one whose name
    // occurs in the description is taken; if none does, the period is cleared.
    int chosen = AOAantal == 1 ? 1 : 0;
    if (chosen == 0) {
      for (int k = 1; k <= AOAantal; ++k)
        if (OverschrForm2ModelAutoContains(Omschrijving, book_->AutoWOS[AOLijst[static_cast<std::size_t>(k)].AONr].Omschrijving)) chosen = k;
    }
    if (chosen == 0) {
      AOMaandWeek = 0;
      AOJaar = 0;
      return;
    }
    AOSelRij = chosen;
    TAOEntry& e = AOLijst[static_cast<std::size_t>(chosen)];
    const AutoOverschrijvingen& r = book_->AutoWOS[e.AONr];
    // A week number can be left over when the transaction runs by month: 40 becomes 12, so that a
    // valid month reaches the date calculation.
    if (r.PerMaand != 0 && AOMaandWeek > 12) AOMaandWeek = 12;
    e.MaandWeek = AOMaandWeek;
    e.Jaar = AOJaar;
    c.JaarUDMin = AOJaar - 1;
    c.JaarUDMax = AOJaar + 1;
    if (r.PerMaand != 0) {
      e.Datum = SafeEncodeDate(AOJaar, AOMaandWeek, r.StartDag);
      c.MWUDMax = 12;
      c.MaandWeekLab = "Maand";
    } else {
      // A weekly transaction keeps the weekday of its start date within the chosen week.
      e.Datum = WeekToDate(static_cast<uint8_t>(DayOfTheWeek(AutoOSStartDate(r))), AOMaandWeek, AOJaar);
      c.MWUDMax = WeeksInYear(AOJaar);
      c.MaandWeekLab = "Week";
    }
    FillAutoOverRow(chosen);
    c.MWUD = AOMaandWeek;
    c.JaarUD = AOJaar;
    c.AutoOverGridRow = chosen - 1;

    // The description of the stored booking without the name and period in front of it.
    if (!r.Omschrijving.empty() && Omschrijving.rfind(r.Omschrijving, 0) == 0) {
      // Example: with the name "Huur", "Huur (Maart 2024) extra" leaves "(Maart 2024) extra". The
      // closing parenthesis is at 11, so the text from 13 on, "extra", remains. Without this step
      // OmschrijvingWith would put the name and period in front a second time.
      std::string rest = TrimLeft(Omschrijving.substr(r.Omschrijving.size()));
      bool periodInFront = false;
      if (r.PerMaand != 0) {
        for (const char* maand : kMaandNamen)
          if (rest.rfind(std::string("(") + maand, 0) == 0) periodInFront = true;
      } else {
        periodInFront = rest.rfind("(week", 0) == 0;
      }
      if (periodInFront) {
        const std::size_t close = rest.find(')');
        // The step of 2 skips the parenthesis and the space behind it. When the text ends at the
        // parenthesis that is past its end, where substr would throw, so the position is limited
        // to the length.
        rest = close == std::string::npos ? std::string() : rest.substr(std::min(rest.size(), close + 2));
      }
      Omschrijving = rest;
      shownOmschrijving_ = rest;
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kModule, "FindAutoOver", e.what());
  }
}

// Tells whether the chosen occurrence was booked already and sets both warning labels. They are
// cleared first, so a call without a choice, or with recurring transactions not allowed, just
// removes old warnings and returns false.
bool TOverschrForm2Model::CheckAutoOS() {
  TOverschrForm2Controls& c = Controls;
  try {
    c.AODoneVisible = false;
    c.NoAutoInyearLabelVisible = false;
    const AutoOverschrijvingen* r = AOToegestaan ? ChosenAO() : nullptr;
    if (!r) return false;
    bool active = false;
    for (int j = 1; j <= book_->AutoWOS.Count(); ++j) {
      const AutoOverschrijvingen& other = book_->AutoWOS[j];
      // The year is taken from the control, while the bookings below are compared with the entry;
      // callers must set both to the same year first.
      if (other.Jaar == c.JaarUD && other.VanBron == VanBronIndex && other.NaarBron == NaarBronIndex &&
          OverschrForm2ModelAutoContains(other.Omschrijving, r->Omschrijving))
        active = true;
    }
    c.NoAutoInyearLabelVisible = !active;
    c.AOYearlabel = std::to_string(c.JaarUD);
    if (!active) return false;

    const TAOEntry& e = AOLijst[static_cast<std::size_t>(AOSelRij)];
    const WOSPointer changed = WijzigModus ? book_->WOS.Resolve(OrigWOS) : nullptr;
    for (WOSPointer p = book_->FirstWOS(); p; p = p->Next()) {
      // The booking being changed carries this same period and would otherwise be reported as its
      // own duplicate. If it was deleted the handle gives null, and nothing is skipped.
      if (p == changed) continue;
      if (p->VanBron == VanBronIndex && p->NaarBron == NaarBronIndex && OverschrForm2ModelAutoContains(p->Omschrijving, r->Omschrijving) &&
          p->AOSCode == e.MaandWeek && p->AOSJaar == e.Jaar) {
        c.AODoneVisible = true;
        break;
      }
    }
  } catch (const std::exception& e) {
    ReportError(ekFunction, kModule, "CheckAutoOS", e.what());
  }
  return c.AODoneVisible;
}

// ---- Choosing a row ------------------------------------------------------------------------

void TOverschrForm2Model::AutoOverGridDblClick(int row) {
  TOverschrForm2Controls& c = Controls;
  if (row < 0 || row >= AOAantal + ToekAantal) return;
  c.AutoOverGridRow = row;
  // The pickers, the values they show and the working indices have to change together, as the list
  // and the checks compare with the indices.
  auto selectSources = [this, &c](int van, int naar) {
    VanBronBox.SelectBron(van);
    NaarBronBox.SelectBron(naar);
    c.VanBronSel = VanBronIndex = van;
    c.NaarBronSel = NaarBronIndex = naar;
  };

  if (row >= AOAantal) {
    try {
      const int index = ToekLijst.at(static_cast<std::size_t>(row - AOAantal + 1));
      const Overschrijvingen& t = *book_->ToekWOS.at(static_cast<std::size_t>(index));
      AOSelRij = 0;
      c.AOCBVisible = false;
      ToekNr = index;
      selectSources(t.VanBron, t.NaarBron);
      if (ImportModus != 0) {
        // An imported amount gives way to that of the future transaction only when the user
        // agrees.
        if (OrigBedrag != t.Bedrag &&
            AskConfirmation("Het bedrag van de Toekomstige overschrijving (" +
                            FormatBedragValutaIn(*session_, InputEuro(), t.Bedrag) + ") komt niet overeen met het " +
                            "geïmporteerde bedrag (" + FormatBedragValutaIn(*session_, InputEuro(), OrigBedrag) +
                            ")! Wilt u het bedrag van de Toekomstige overschrijving " + "overnemen?"))
          OrigBedrag = t.Bedrag;
      } else {
        OrigBedrag = t.Bedrag;
      }
      // A future transaction can itself stem from a recurring one; its period is taken along and
      // the mark ticked, so that the link is kept.
      AOMaandWeek = t.AOSCode;
      AOJaar = t.AOSJaar;
      if (t.AOSCode != 0) {
        c.AOCBVisible = true;
        c.AOCBEnabled = true;
        c.AOCBChecked = true;
      }
      c.CodeCB = t.Code;
      if (t.RelatieNummer != 0) c.RelCB = detail::SelectEntry(c.RelList, GetRelatieName(*book_, t.RelatieNummer));
      c.EditBedrag = AmountText(OrigBedrag);
      if (t.OpmerkingNummer != 0) {
        c.OpmEd = GetRemarkText(*book_, t.OpmerkingNummer);
        // Setting the text does not run the control's handler, so it is called as if the user had
        // left the field.
        OpmEdExit();
      }
      c.OmschrMemo = OmschrijvingWith(t.Omschrijving);
      if (ImportModus == 0) ChangeDateTo(session_->Today(), false);
      // With AOSelRij at 0 this only clears the labels left by an earlier choice.
      CheckAutoOS();
    } catch (const std::exception& e) {
      ReportError(ekProcedure, kModule, "AutoOverGridDblClick", e.what(), "", "Toekomstige Overschrijving uitvoeren");
    }
    ArrangePanels();
    return;
  }

  try {
    const int k = row + 1;
    AOSelRij = k;
    ToekNr = 0;
    const TAOEntry& e = AOLijst[static_cast<std::size_t>(k)];
    AutoOverschrijvingen& r = book_->AutoWOS[e.AONr];
    selectSources(r.VanBron, r.NaarBron);
    // Import modes 1 and 2 keep the counterparty already shown.
    if (r.RelatieNummer != 0 && (ImportModus == 0 || ImportModus == 3))
      c.RelCB = detail::SelectEntry(c.RelList, GetRelatieName(*book_, r.RelatieNummer));
    if (ImportModus == 0) {
      const TDateTime today = session_->Today();
      // Outside future mode a date still to come is pulled back to today: due on 25 March and
      // entered on 10 March gives 10 March. A date already past is kept.
      ChangeDateTo(!ToekModus && e.Datum > today ? today : e.Datum, false);
    }
    // Differences up to half a cent count as equal. Agreeing changes the recurring transaction in
    // the book itself, not just this booking, so its grid row is updated too; refusing leaves both
    // amounts as they are.
    if ((ImportModus == 2 || WijzigModus) && std::fabs(OrigBedrag - r.Bedrag) > 0.005 && !r.Variabel) {
      if (AskConfirmation("Het bedrag van de automatische overschrijving (" +
                          FormatBedragValutaIn(*session_, InputEuro(), r.Bedrag) + ") komt niet overeen met het " +
                          "geïmporteerde bedrag (" + FormatBedragValutaIn(*session_, InputEuro(), OrigBedrag) +
                          ")! Wilt u het bedrag van de automatische overschrijving " + "aanpassen?")) {
        r.Bedrag = OrigBedrag;
        c.AutoOverGrid[static_cast<std::size_t>(row)].Bedrag = AmountText(r.Bedrag);
      }
    } else if (ImportModus != 3) {
      OrigBedrag = r.Bedrag;
    }
    c.EditBedrag = AmountText(OrigBedrag);
    c.OmschrMemo = OmschrijvingWith(c.AutoOverGrid[static_cast<std::size_t>(row)].Tekst);
    if (r.DigiDocNr != 0) c.DigiDocCB = detail::SelectEntry(c.DigiDocList, GetDigiDocText(*book_, r.DigiDocNr));
    if (r.OpmerkingenKopieren && r.OpmerkingNummer != 0) {
      c.OpmEd = GetRemarkText(*book_, r.OpmerkingNummer);
      OpmEdExit();
    }
    c.JaarUDMin = session_->CurBoekjaar - 1;
    c.JaarUDMax = session_->CurBoekjaar + 1;
    c.JaarUD = e.Jaar;
    if (r.PerMaand != 0) {
      c.MWUDMax = 12;
      c.MaandWeekLab = "Maand";
    } else {
      // Needs JaarUD set just before, since the number of weeks differs from year to year.
      c.MWUDMax = WeeksInYear(c.JaarUD);
      c.MaandWeekLab = "Week";
    }
    c.MWUD = e.MaandWeek;
    c.AOCBVisible = true;
    c.AOCBEnabled = true;
    c.AOCBChecked = true;
    CheckAutoOS();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kModule, "AutoOverGridDblClick", e.what(), "", "Automatische Overschrijving uitvoeren");
  }
  ArrangePanels();
}

// Moves the chosen entry to the period and year now in the controls, then carries that through to
// its row, the description, the booking date and the check for an earlier booking.
void TOverschrForm2Model::MWUDMouseUp() {
  TOverschrForm2Controls& c = Controls;
  const AutoOverschrijvingen* r = ChosenAO();
  if (!r) return;
  TAOEntry& e = AOLijst[static_cast<std::size_t>(AOSelRij)];
  try {
    e.MaandWeek = static_cast<uint8_t>(c.MWUD);
    e.Jaar = c.JaarUD;
    if (r->PerMaand != 0) {
      // In another year the sources must both be active. If not, the date stays at the nearest
      // edge of the current book year: 31 December for a later year, 1 January for an earlier one.
      if (e.Jaar == WerkJaar || BronnenActiveInYear(*book_, VanBronIndex, NaarBronIndex, e.Jaar))
        e.Datum = SafeEncodeDate(e.Jaar, std::clamp<int>(e.MaandWeek, 1, 12), r->StartDag);
      else
        e.Datum = e.Jaar > WerkJaar ? EncodeDate(session_->CurBoekjaar, 12, 31) : EncodeDate(session_->CurBoekjaar, 1, 1);
    } else {
      // The weekday comes from the entry's previous date, so it survives each change of week or
      // year.
      e.Datum = WeekToDate(static_cast<uint8_t>(DayOfTheWeek(e.Datum)), e.MaandWeek, e.Jaar);
      c.MWUDMax = WeeksInYear(e.Jaar);
    }
    FillAutoOverRow(AOSelRij);
    c.OmschrMemo = OmschrijvingWith(c.AutoOverGrid[static_cast<std::size_t>(AOSelRij - 1)].Tekst);
    if (ImportModus == 0) ChangeDateTo(e.Datum, false);
    CheckAutoOS();
  } catch (const std::exception& ex) {
    ReportError(ekProcedure, kModule, "MWUDMouseUp", ex.what(), "", "Automatische Overschrijving maand/jaar");
  }
  // Only a notice: the period chosen past the end date stays in place and can be booked.
  if (e.Datum > AutoOSEndDate(*r)) {
    const TFormatSettings& fs = session_->Regional.UserFormatSettings;
    const std::string head = CutToShortString("De automatische overschrijving \"" + r->Omschrijving + "\"", 92);
    ShowWarning(head + " heeft als " + "einddatum: " + FormatDateTime(fs.ShortDateFormat, AutoOSEndDate(*r), fs) +
                "!\r" + "Deze overschrijving zou na de einddatum vallen.\r" +
                "De overschrijving kan echter gewoon uitgevoerd worden.");
  }
}

// Acts only when the mark is taken away. The box is then disabled; choosing a row enables it
// again.
void TOverschrForm2Model::AOCBClick() {
  TOverschrForm2Controls& c = Controls;
  if (c.AOCBChecked) return;
  AOSelRij = 0;
  AOMaandWeek = 0;
  AOJaar = 0;
  c.AOCBEnabled = false;
  c.AODoneVisible = false;
  if (c.AutoOverGridRow < 0 || c.AutoOverGridRow >= static_cast<int>(c.AutoOverGrid.size())) return;
  // The name and period go out of the description again; what the user wrote stays.
  const std::string part = c.AutoOverGrid[static_cast<std::size_t>(c.AutoOverGridRow)].Tekst + " (";
  const std::size_t at = AnsiUpperCase(c.OmschrMemo).find(AnsiUpperCase(part));
  if (at == std::string::npos) return;
  std::string rest = c.OmschrMemo.erase(at, part.size());
  if (!rest.empty() && rest.back() == ')') rest.pop_back();
  c.OmschrMemo = rest;
}

}  // namespace kv
