/*
 * Guesses the counterparty of an import line, predicts its code, and looks up the automatic or
 * future transfer and the creditor ID owner that fit it. RaadRelatie tries its rules from strong
 * to weak and hands the outcome over with an explanation text per rule; the other routines return
 * small result structs or list positions. The from- and to-source boxes feed the last counterparty
 * rule, the code prediction and the transfer search, so the source guess has to be in them before
 * these run. Lists are walked from 1, which leaves 0 free to mean "nothing found". An optional
 * index replaces the plain walks in the counterparty rules.
 */
#include "engine/import/recognition/KVRaadRelatie.h"

#include <cmath>
#include <exception>
#include <vector>

#include "engine/core/KVRegional.h"
#include "engine/core/KZAutoOS.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/recognition/KVImpLabelMatch.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

std::string RelatieNaamVoornaam(const KVRelaties& relatie) { return JoinWithComma(relatie.Naam, relatie.Voornaam); }

// Caption n belongs to rule n and to Tekst[n], so entry 0 stays empty and a new rule needs its
// caption at the same position. The i with diaeresis is written as its two UTF-8 bytes; the second
// escape ends at the "m" only because that is not a hex digit, so a letter a to f there would need
// a split literal.
TRelatieUitleg::TRelatieUitleg() {
  Caption = {"",
             "1. Relatie met tegenrekeningnummer gevonden :",
             "2. Relatie met Incassant ID gevonden:",
             "3. Relatienaam in ge\xC3\xAFmporteerde relatienaam:",
             "4. Relatie-rekeningnummer in ge\xC3\xAFmporteerde relatie:",
             "5. Relatienaam in omschrijving:",
             "6. Relatie-rekeningnummer in omschrijving:",
             "7. Relatie importeerlabel(s)  in ge\xC3\xAFmporteerde relatie :",
             "8. Relatie importeerlabel(s)  in omschrijving:",
             "9. Standaard relatie Van-/NaarBron:"};
}

namespace detail {
namespace {

// Works on its own copy, so the caller's text keeps its separators for display.
std::string WithoutSeparators(std::string text) {
  RemoveNumberSeparators(text);
  return text;
}

// Rules 3 and 5: the names of the counterparties in `upperText`. One match gives it; a second
// gives none and says so.
int NaamIn(const Book& book, const std::string& upperText, const TRecognitionIndex* index, std::string& tekst,
           bool& twee) {
  int found = 0;
  twee = false;
  std::vector<int> matches;  // the counterparties whose name is in the text
  if (index) {
    index->RelatiesMetNaamIn(upperText, matches);
  } else {
    for (int i = 1; i <= book.Relaties.Count(); ++i)
      if (HoldsPart(upperText, KeptUpperCase(book.Relaties[i].Naam))) matches.push_back(i);
  }
  // With Bakker and Jansen both in the text, the first match sets `found` and the second makes the
  // result 0, leaving "Bakker en Jansen (2 relaties gevonden => negeren)" in the explanation. A
  // filled text therefore does not mean that the rule found something, and later matches are not
  // looked at.
  for (const int i : matches) {
    if (found == 0) {
      found = book.Relaties[i].Nummer;
      tekst = book.Relaties[i].Naam;
    } else {
      tekst += " en " + book.Relaties[i].Naam + " (2 relaties gevonden => negeren)";
      twee = true;
      return 0;
    }
  }
  return found;
}

// Source types 3 up to and including 7; rule 9 uses this to choose between two standard
// counterparties.
bool IsInkomstenOfUitgaven(uint8_t brontype) { return brontype >= 3 && brontype <= 7; }

}  // namespace
}  // namespace detail

// Returns false, with `out` untouched, when the user chose the counterparty by hand or when a rule
// throws. Otherwise it returns true, also when nothing was found; `out` then holds relation 0 and
// the box text "<Geen>".
bool RaadRelatie(Book& book, const ImportRec& rec, const TImportBronBoxes& boxes, bool relatieHandmatig,
                 TRelatieHerkenning& out, const TRecognitionIndex* index) {
  if (relatieHandmatig) return false;
  // Filled apart from `out` and moved over at the end, so a failure halfway leaves no half-written
  // result.
  TRelatieHerkenning r;
  try {
    auto& t = r.Uitleg.Tekst;
    int found = 0;
    const int count = book.Relaties.Count();
    // 1. The counter account.
    if (index) {
      if (rec.TegenRekNr != 0) {
        const int i = index->RelatieMetRekening(rec.TegenRekNr);
        if (i > 0) {
          found = book.Relaties[i].Nummer;
          t[1] = std::to_string(book.Relaties[i].Rekeningnummer);
        }
      }
    } else {
      // No break here: when several counterparties share the account number, the last one in the
      // list wins. The test on 0 keeps a counterparty without a number from matching a line
      // without a counter account.
      for (int i = 1; i <= count; ++i) {
        const KVRelaties& k = book.Relaties[i];
        if (k.Rekeningnummer != 0 && k.Rekeningnummer == rec.TegenRekNr) {
          found = k.Nummer;
          t[1] = std::to_string(k.Rekeningnummer);
        }
      }
    }
    // 2. The creditor ID.
    if (found == 0) {
      // Both lookups give a position in the list, not a counterparty number, hence the step
      // through Relaties[i].Nummer.
      const int i = index ? index->RelatieMetIncassant(rec.IncassantID) : FindRelatieByZString(book, rec.IncassantID);
      if (i > 0) {
        found = book.Relaties[i].Nummer;
        t[2] = book.Relaties[i].IncassantID;
      }
    }
    // 3. A counterparty's name in the imported name.
    const std::string naam = KeptUpperCase(rec.Naam);
    if (found == 0) {
      bool twee = false;
      found = detail::NaamIn(book, naam, index, t[3], twee);
      // Only a unique match gets the imported name appended; after a double match the text already
      // explains why the rule was passed over.
      if (found != 0) t[3] += " in " + rec.Naam;
    }
    // 4. A counterparty's account number in the imported name.
    if (found == 0) {
      const std::string schoon = detail::WithoutSeparators(rec.Naam);
      if (index) {
        if (const int i = index->LaatsteRelatieMetNummerIn(schoon); i > 0) {
          found = book.Relaties[i].Nummer;
          t[4] = index->RelatieNummerTekst(i);
        }
      } else {
        for (int i = 1; i <= count; ++i) {
        const KVRelaties& k = book.Relaties[i];
        // Without this skip the number 0 would be searched for as the text "0", which occurs in
        // many names that hold digits.
        if (k.Rekeningnummer == 0) continue;
        const std::string nr = std::to_string(k.Rekeningnummer);
        if (HoldsPart(schoon, nr)) {
          found = k.Nummer;
          t[4] = nr;
        }
      }
      }
    }
    // 5. A counterparty's name in the description.
    std::string d;
    // The lines are joined without a blank, so a name or account number broken off at a line end
    // is whole again. Rules 5, 6 and 8 all search this joined text in capitals.
    for (const auto& line : rec.OmsRegels) d += line;
    d = KeptUpperCase(d);
    if (found == 0) {
      bool twee = false;
      found = detail::NaamIn(book, d, index, t[5], twee);
    }
    // 6. A counterparty's account text in the description.
    if (found == 0) {
      const std::string d2 = detail::WithoutSeparators(d);
      if (index) {
        if (const int i = index->LaatsteRelatieMetRekeningIn(d2); i > 0) {
          found = book.Relaties[i].Nummer;
          t[6] = index->RelatieRekeningTekst(i);
        }
      } else {
        for (int i = 1; i <= count; ++i) {
          const KVRelaties& k = book.Relaties[i];
          const std::string rek = RecognitionAccountText(k.IBAN, k.Rekeningnummer, false, false);
          if (HoldsPart(d2, rek)) {
            found = k.Nummer;
            t[6] = rek;
          }
        }
      }
    }
    // 7, 8. The counterparties' labels in the imported name, then in the description.
    std::string hit;
    if (found == 0) {
      // Unlike the lookup of rule 2, this result is used directly as the counterparty number,
      // without a step through the list.
      const int n = ZoekRelZString(book, rec.Naam, hit, index);
      if (n > 0) {
        found = n;
        t[7] = hit;
      }
    }
    if (found == 0) {
      const int n = ZoekRelZString(book, d, hit, index);
      if (n > 0) {
        found = n;
        t[8] = hit;
      }
    }
    // 9. The standard counterparty of the sources.
    if (found == 0) {
      const int f = boxes.VanBron, to = boxes.NaarBron;
      const WBronnen* fb = book.Bronnen.Valid(f) ? &book.Bronnen[f] : nullptr;
      const WBronnen* tb = book.Bronnen.Valid(to) ? &book.Bronnen[to] : nullptr;
      const bool fHas = fb && fb->StandaardRelatienummer != 0;
      const bool tHas = tb && tb->StandaardRelatienummer != 0;
      // When both sources have a standard counterparty, the from-source wins only if its type is 3
      // to 7. With type 4 its own counterparty is taken; with type 1 that of the to-source. When
      // just one source has a standard, that one is used whatever its type.
      if (fHas && tHas && !detail::IsInkomstenOfUitgaven(fb->Brontype)) {
        found = tb->StandaardRelatienummer;
        t[9] = "NaarBron " + tb->Naam;
      } else if (fHas) {
        found = fb->StandaardRelatienummer;
        t[9] = "VanBron " + fb->Naam;
      } else if (tHas) {
        found = tb->StandaardRelatienummer;
        t[9] = "NaarBron " + tb->Naam;
      }
    }
    r.Relatie = found;
    // `found` is a number and must be turned back into a list position. A number that is no longer
    // in the list, such as an outdated standard counterparty, gives position 0 and is reset to
    // "none" below, while the explanation text of its rule stays.
    const int i = found >= 1 ? FindRelatieIndex(book, found) : 0;
    r.GevondenRelatie = i > 0 ? RelatieNaamVoornaam(book.Relaties[i]) : "";
    r.BoxTekst = i > 0 ? r.GevondenRelatie : "<Geen>";
    if (i == 0) r.Relatie = 0;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kImportFormModule, "RaadRelatie", e.what());
    return false;  // the box keeps its selection
  }
  out = std::move(r);
  return true;
}

// True as soon as one source has its replace option set.
bool CodeVervangenInBoek(const Book& book) {
  for (const WBronnen& b : book.Bronnen)
    if (b.VervangCode != 0) return true;
  return false;
}

// With `codeVervangen` off, the code field comes back unchanged. With it on, the field's content
// does not survive: the result is either the source's standard code or the imported code.
TCodeVoorspelling PredictCode(const Book& book, const ImportRec& rec, const std::string& codeVeld,
                              const std::string& geimporteerdeCode, bool codeVervangen,
                              const TImportBronBoxes& boxes) {
  TCodeVoorspelling p{codeVeld, false};
  if (!codeVervangen) return p;
  try {
    // A credit line takes the code of its from-source, a debit line that of its to-source: the
    // guessed side in both cases.
    const int s = rec.Bij ? boxes.VanBron : boxes.NaarBron;
    // The standard code fills an empty field, but replaces a filled one only when the source has
    // VervangCode set. Field "A", standard "B", imported "C": with VervangCode 0 the result is
    // "C", otherwise "B" in green.
    if (book.Bronnen.Valid(s) && !book.Bronnen[s].StandaardCode.empty() &&
        (codeVeld.empty() || book.Bronnen[s].VervangCode != 0)) {
      p.Code = CutChars(book.Bronnen[s].StandaardCode, kCodeLen);
      p.Groen = true;
    } else {
      p.Code = geimporteerdeCode;
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kImportFormModule, "PredictCode", e.what());
  }
  return p;
}

namespace detail {
namespace {

int FirstAOSByMachtiging(const Book& book, int year, const std::string& machtiging, const std::string& upperOms) {
  for (int i = 1; i <= book.AutoWOS.Count(); ++i) {
    const AutoOverschrijvingen& a = book.AutoWOS[i];
    // Orders without a mandate ID are skipped, so a line that has none either is not paired with
    // them.
    if (a.Jaar != year || a.MandaatID.empty()) continue;
    // Either the line's own mandate field matches, or the order's ID stands somewhere in the
    // description, for lines where the ID arrives only as text. The first order in the list wins.
    if (SameKeptText(a.MandaatID, machtiging) || HoldsPart(upperOms, KeptUpperCase(a.MandaatID))) return i;
  }
  return 0;
}

}  // namespace
}  // namespace detail

int FindAutoOSByMachtiging(const Book& book, const Session& session, int year, const std::string& machtiging,
                           const std::string& omschrijving) {
  const std::string upper = KeptUpperCase(omschrijving);
  int found = detail::FirstAOSByMachtiging(book, year, machtiging, upper);
  // An order that has no next occurrence left may have a successor in the following book year. For
  // a line of 2023 with 2024 as a book year, the 2024 order with the same mandate is then
  // preferred; if there is none, the 2023 order stays the answer.
  if (found > 0 && year + 1 <= book.LastBoekjaar) {
    int period = 0, periodYear = 0;
    TDateTime date = 0;
    if (!FindNextAutoOs(book, session, book.AutoWOS[found], period, periodYear, date)) {
      const int next = detail::FirstAOSByMachtiging(book, year + 1, machtiging, upper);
      if (next > 0) found = next;
    }
  }
  return found;
}

int FindToekOS(const Book& book, int van, int naar, double bedrag, TDateTime date) {
  int found = 0;
  for (int k = 1; k <= book.ToekWOSCount(); ++k) {
    const Overschrijvingen& w = *book.ToekWOS[static_cast<std::size_t>(k)];
    // Dates count in days, so the day before and the day after also match, while amount and both
    // sources must be equal. The last match in the list wins.
    if (std::fabs(w.Datum - date) <= 1 && w.Bedrag == bedrag && w.VanBron == van && w.NaarBron == naar) found = k;
  }
  return found;
}

// An empty text means there is no occurrence to show. `period` and `year` start at 0 but may
// already be filled when the monthly check below rejects the period, so callers should go by the
// text.
std::string GetAutoOs(const Book& book, const Session& session, int aos, int& period, int& year) {
  period = 0;
  year = 0;
  try {
    if (!book.AutoWOS.Valid(aos)) return "";
    const AutoOverschrijvingen& a = book.AutoWOS[aos];
    TDateTime date = 0;
    if (!FindNextAutoOs(book, session, a, period, year, date)) return "";
    if (a.PerMaand != 0 && (period < 1 || period > 12)) return "";
    return AutoOSOccurrenceText(a, period, year);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kImportFormModule, "GetAutoOs", e.what());
    return "";
  }
}

TAutoOSHerkenning ShowMachtigingID(const Book& book, const Session& session, const ImportRec& rec,
                                   const TImportBronBoxes& boxes, bool autoToekOs) {
  TAutoOSHerkenning h;
  const std::string upperOms = KeptUpperCase(rec.Omschrijving);
  h.AOSGevonden = FindAutoOSByMachtiging(book, session, ImportLineYear(book, session, rec), rec.MachtigingID,
                                         rec.Omschrijving);
  // Shared by both ways of finding an automatic transfer below; `aos` must be a valid position.
  // The remark is handed over only if the order has one and asks for copying.
  auto showAos = [&](int aos) {
    const AutoOverschrijvingen& a = book.AutoWOS[aos];
    h.PanelTonen = true;
    h.Aangevinkt = true;
    int period = 0, year = 0;
    h.Label = GetAutoOs(book, session, aos, period, year);
    if (a.OpmerkingNummer != 0 && a.OpmerkingenKopieren != 0) {
      h.OpmerkingGezet = true;
      h.Opmerking = GetRemarkText(book, a.OpmerkingNummer);
    }
  };
  if (h.AOSGevonden > 0) {
    h.MachtigingHint = "Machtiging ID \"" + rec.MachtigingID + "\" toegekend aan Automatische overschrijving \"" +
                       book.AutoWOS[h.AOSGevonden].Omschrijving + "\"";
    h.MachtigingLabelHint = h.MachtigingHint + LB + " Klik om te wijzigen.";
    h.MachtigingGroen = true;
    showAos(h.AOSGevonden);
    return h;
  }
  h.MachtigingHint = "Machtiging ID nog niet toegekend aan een automatische overschrijving.";
  h.MachtigingLabelHint = "Klik om de Machtiging ID toe te kennen aan een Automatische overschrijving";
  // This is the plain year of the booking date, without the fall-back to the current book year
  // that the mandate search above gets from ImportLineYear.
  const int year = YearOf(rec.BoekDatum);
  for (int i = 1; i <= book.AutoWOS.Count(); ++i) {
    const AutoOverschrijvingen& a = book.AutoWOS[i];
    if (a.Jaar != year || a.VanBron != boxes.VanBron || a.NaarBron != boxes.NaarBron) continue;
    if (!HoldsPart(upperOms, KeptUpperCase(a.MandaatID))) continue;
    // The amount must be equal unless the order is marked as variable. Without a break, the last
    // fitting order is kept.
    if (a.Bedrag == rec.Bedrag || a.Variabel != 0) h.AOSGevonden = i;
  }
  // The hints set above stay in place and the mandate is not marked green, because this order was
  // found by its sources, so the user can still assign the mandate to it.
  if (h.AOSGevonden > 0) {
    showAos(h.AOSGevonden);
    return h;
  }
  // Reached only when no automatic transfer fits, so an automatic one takes precedence over a
  // future one.
  h.ToekOSGevonden = FindToekOS(book, boxes.VanBron, boxes.NaarBron, rec.Bedrag, rec.BoekDatum);
  if (h.ToekOSGevonden > 0) {
    h.PanelTonen = true;
    h.CheckCaption = "Toekomstige overschrijving:";
    h.Label = book.ToekWOS[static_cast<std::size_t>(h.ToekOSGevonden)]->Omschrijving;
    // A found future transfer is shown either way; the option decides whether it is ticked and
    // clickable, or left unticked with a hint that says why.
    if (autoToekOs) {
      h.LabelAlsLink = true;
      h.Aangevinkt = true;
    } else {
      h.LabelHint = "Importeer optie \"Automatisch toekomstige overschrijving uitvoeren\" is uitgeschakeld.";
      h.Aangevinkt = false;
    }
  }
  return h;
}

TIncassantHerkenning ShowIncassantID(const Book& book, const ImportRec& rec) {
  TIncassantHerkenning h;
  // This is a position in the list, as the index into Relaties below shows, not the counterparty's
  // own number.
  h.IncassantRelatie = FindRelatieByZString(book, rec.IncassantID);
  if (h.IncassantRelatie < 1) {
    h.Hint = "Incassant ID nog niet toegekend aan een relatie.";
    h.LabelHint = "Klik om de Incassant ID toe te kennen aan een Relatie";
    return h;
  }
  h.Hint = "Incassant ID \"" + rec.IncassantID + "\" toegekend aan relatie \"" +
           RelatieNaamVoornaam(book.Relaties[h.IncassantRelatie]) + "\"";
  h.LabelHint = h.Hint + LB + " Klik om te wijzigen.";
  h.Groen = true;
  return h;
}

}  // namespace kv
