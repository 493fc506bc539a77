#include "engine/transactions/KZImportBoeken.h"

#include <cmath>
#include <exception>
#include <optional>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KVRemarks.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/import/KVStatementSaldo.h"
#include "engine/import/recognition/KVRaadRelatie.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

std::string Naam(const Book& book, int bron) { return book.Bronnen.Valid(bron) ? book.Bronnen[bron].Naam : ""; }

bool GeenDubbelVraag(const Book& book, int van, int naar) {
  auto flag = [&book](int b) { return book.Bronnen.Valid(b) && book.Bronnen[b].GeenDubbelWaarschuwing != 0; };
  return flag(van) || flag(naar);
}

std::string DatumTekst(const Session& s, TDateTime d) {
  const TFormatSettings& fs = s.Regional.UserFormatSettings;
  return FormatDateTime(fs.ShortDateFormat, d, fs);
}

// "Er bestaat reeds een overschrijving van ... toch importeren?"
std::string DubbelVraag(const Book& book, const Session& s, const Overschrijvingen& r) {
  return "Er bestaat reeds een overschrijving van \"" + Naam(book, r.VanBron) + "\" naar \"" + Naam(book, r.NaarBron) +
         "\" op " + DatumTekst(s, r.Datum) + " ten bedrage van " + FormatBedragValuta(s, r.Bedrag) +
         "! Wilt u deze overschrijving toch importeren?";
}

// "NL44RABO0123456789" as the statement names its own account, else its number.
std::string EigenRekeningTekst(const ImportRec& rec) {
  return rec.EigenRekening.empty() ? std::to_string(rec.EigenRekNr) : rec.EigenRekening;
}

// The account a source carries, as its editor shows it; "" when it carries none.
std::string BronRekeningTekst(const WBronnen& b) {
  if (!b.IBANRekeningnummer.empty()) return b.IBANRekeningnummer;
  return b.Rekeningnummer > 0 ? std::to_string(b.Rekeningnummer) : "";
}

// The line shown marked not to be imported, as "Niet" does, without moving on.
void MarkNietImporteren(TImportSession& imp) { imp.MarkLine(); }

constexpr std::size_t kOmschrijvingLen = Overschrijvingen::kOmschrijvingLength;

// "…the end that falls away" of a description cut to `keep` characters: at most 60 of them.
std::string DroppedExcerpt(const std::string& text, std::size_t keep) {
  const std::string tail = text.substr(CutChars(text, keep).size());
  const std::string shown = CutChars(tail, 60);
  return shown.size() < tail.size() ? shown + "\xE2\x80\xA6" : shown;
}

// The question of a one-line road before a line whose description is cut is booked.
std::string CutDescriptionQuestion(const std::string& text, std::size_t length, std::size_t keep) {
  return "De omschrijving van deze overschrijving is " + std::to_string(length) +
         " tekens lang; een overschrijving bewaart er " + std::to_string(kOmschrijvingLen) +
         ". Geboekt valt het einde weg: \"" + DroppedExcerpt(text, keep) +
         "\"\r\rWilt u haar ingekort boeken? Kies Nee om de omschrijving eerst in te korten.";
}

// The line's remark stored, as the book keeps it; 0 when it has none.
int StoreLineRemark(Book& book, const std::string& opmerking) {
  return opmerking.empty() ? 0 : StoreRemark(book, 0, AsStoredInCp1252(opmerking));
}

bool LineThere(const TImportSession& imp) {
  return imp.ctx.ImportRecCount >= 0 && imp.ctx.CurIndex >= 0 && imp.ctx.CurIndex <= imp.ctx.ImportRecCount;
}

// After a line of a one-line road: the next line is shown. A line the user left new by an answer
// ("Nee" to the duplicate question, to its currency) gives way to the next new line after it,
// as a booked one does, not asked about again at the next press of the same button.
void MoveOn(TImportSession& imp, bool leftNew) {
  if (leftNew && imp.AlleenNieuwe && imp.ctx.CurIndex >= 0) {
    int next = imp.ctx.CurIndex < imp.ctx.ImportRecCount ? imp.FindNextNew(imp.ctx.CurIndex + 1) : -1;
    if (next < 0) next = imp.FindNextNew(0);
    if (next >= 0) imp.ctx.CurIndex = next;
    imp.UpdateFields(TImportMove::Stay);
    return;
  }
  imp.UpdateFields(imp.AlleenNieuwe && !leftNew ? TImportMove::Stay : TImportMove::Next);
}

void MoveDates(Overschrijvingen& r, TDateTime d) {
  r.Datum = d;
  r.BoekDatum = d;
  r.RenteDatum = d;
  r.Boekjaar = static_cast<uint16_t>(YearOf(d));
}


// The number of the transaction just stored by the entry window (listed or future), nullptr when
// none was stored.
WOSPointer JustStored(const Book& book, int32_t numberBefore, int futureBefore) {
  if (book.ToekWOSCount() > futureBefore) return book.ToekWOS[static_cast<std::size_t>(book.ToekWOSCount())];
  if (book.LastWOSNumber <= numberBefore) return nullptr;
  for (WOSPointer p = book.LastWOS(); p; p = p->Prev())
    if (p->OSNummer == numberBefore + 1) return p;
  return nullptr;
}

// Through the entry window in import mode, with the remark of the window's field: it is stored
// first so that the entry window shows it, and dropped again afterwards (the entry window makes
// the transaction's own). The entry window asks about a transaction the book already holds only
// as the import does (DoubleInBook: never for one booked from a line of this file), and not at
// all when the line was asked about already (`asked`).
uint8_t EditImported(TImportBoekContext& ctx, Overschrijvingen r, bool series, uint8_t mode, bool asked) {
  Book& book = ctx.os.book;
  const int remark = StoreLineRemark(book, ctx.imp.Fields.Opmerking);
  r.OpmerkingNummer = remark;
  TImportSession& imp = ctx.imp;
  const int line = imp.ctx.CurIndex;
  ctx.os.DoubleTest = [&imp, line, asked](int van, int naar, TDateTime boekDatum, double bedrag) {
    return !asked && imp.DoubleInBook(line, van, naar, boekDatum, bedrag);
  };
  const uint8_t result = EditOS(ctx.os, true, r, nullptr, 0, series, mode);
  ctx.os.DoubleTest = nullptr;
  if (remark >= 1) DeleteRemark(book, remark);
  // Only a stored transaction changes what the session knows of the book.
  if (result == eoStored) ctx.imp.BookChanged();
  return result;
}

// A series stopped at line `i`: this line and every new line after it stay for the user,
// counted with the lines left on an answer.
void CountStopped(TAlleImporterenResult& out, TImportSession& imp, int i) {
  out.Gestopt = true;
  ++out.OpAntwoord;
  for (int k = i + 1; k <= imp.ctx.ImportRecCount; ++k)
    if (imp.IsNewLine(k)) ++out.OpAntwoord;
}

// A line a series passes by: known to the history (booked before, or marked), or a suspected
// double that stays out.
void CountNotNew(TAlleImporterenResult& out, TImportSession& imp, int i) {
  const int known = imp.LineImported(i);
  if (known == kImportedInBook) ++out.AlGeboekt;
  else if (known != -1) ++out.Gemarkeerd;
  else ++out.Dubbel;
}

// The end text of a series: the lines booked (`geboekt` says how), then each line not booked
// counted by its reason, so that no line is left out without a word.
std::string SeriesEndText(const TAlleImporterenResult& out, const Book& book, const std::string& geboekt) {
  // The command of the import window that lists the imported transactions, by its caption.
  const std::string check = "\"Lijst reeds geïmporteerde\"";
  // Every line not booked is counted by its reason; those not booked on an answer or for their
  // currency stay new, shown by "Volgende" and "Waarvan nieuw".
  std::string dubbel =
      out.Dubbel > 0 ? "\r" + std::to_string(out.Dubbel) +
                           " overschrijving(en) overgeslagen als mogelijk dubbel (zie \"Waarvan mogelijk dubbel\" en "
                           "de importbalk; Shift+klik op de balk importeert er alsnog één)."
                     : "";
  if (out.OpAntwoord > 0)
    dubbel += "\r" + std::to_string(out.OpAntwoord) + " overschrijving(en) niet geïmporteerd op uw antwoord.";
  if (out.AndereMunt > 0)
    dubbel += "\r" + std::to_string(out.AndereMunt) + " overschrijving(en) in een andere munt niet geïmporteerd.";
  if (out.Anders > 0)
    dubbel += "\r" + std::to_string(out.Anders) + " overschrijving(en) niet geïmporteerd om de reden die gemeld is.";
  if (out.NaBoekjaren > 0)
    dubbel += "\r" + std::to_string(out.NaBoekjaren) +
              " overschrijving(en) niet geïmporteerd: hun datum valt na het laatste boekjaar (" +
              std::to_string(book.LastBoekjaar) + "). Maak eerst het vereiste boekjaar aan.";
  if (out.OpAntwoord + out.AndereMunt + out.Anders + out.NaBoekjaren > 0)
    dubbel += "\rDeze staan nog als nieuw in het importvenster (\"Waarvan nieuw\").";
  if (out.AlGeboekt > 0)
    dubbel += "\r" + std::to_string(out.AlGeboekt) + " overschrijving(en) stonden al in de boekhouding.";
  if (out.Gemarkeerd > 0)
    dubbel += "\r" + std::to_string(out.Gemarkeerd) + " overschrijving(en) gemarkeerd als \"Niet importeren\".";
  if (!out.Ingekort.empty()) {
    // Which lines, by the number the import window shows them by.
    std::string nummers;
    const std::size_t shown = std::min<std::size_t>(out.Ingekort.size(), 10);
    for (std::size_t k = 0; k < shown; ++k)
      nummers += (k == 0 ? "" : k + 1 == out.Ingekort.size() ? " en " : ", ") + std::to_string(out.Ingekort[k]);
    if (shown < out.Ingekort.size()) nummers += " en " + std::to_string(out.Ingekort.size() - shown) + " andere";
    dubbel += "\r" + std::to_string(out.Ingekort.size()) +
              " overschrijving(en) geboekt met een ingekorte omschrijving (een overschrijving bewaart " +
              std::to_string(kOmschrijvingLen) + " tekens): overschrijving nummer " + nummers + ".";
  }
  if (out.ZonderBron > 0)
    return std::to_string(out.Geboekt) + " overschrijving(en)" + geboekt + dubbel + "\rVan " +
           std::to_string(out.ZonderBron) +
           " overschrijving(en) is de Van of Naarbron niet herkend.\rImporteer deze handmatig.\r\rKies daarna voor " +
           check + "\rvoor het controleren van de overschrijvingen.";
  return std::to_string(out.Geboekt) + " overschrijving(en)" + geboekt + dubbel + "\r\rKies voor " + check +
         "\rvoor het controleren van de overschrijvingen.";
}

// The statements of the list that do not add up, after the end text of a series: the book then
// does not end on the bank's balance whatever was booked.
std::string StatementsNote(const TImportContext& ctx) {
  const std::string text = StatementMismatchesText(ctx);
  return text.empty() ? "" : "\r\r" + text;
}

}  // namespace

std::size_t ImportDescriptionOverflow(const TImportBoekContext& ctx) {
  const TImportSession& imp = ctx.imp;
  const ImportRec& rec = imp.ctx.CurImportRec;
  std::size_t length = Utf8Length(AsStoredInCp1252(imp.OSOmschrijving));
  if (!rec.Munt.empty()) length += Utf8Length(" (" + ForeignAmountText(ctx.os.session, rec) + ")");
  return length > kOmschrijvingLen ? length - kOmschrijvingLen : 0;
}

std::string OSDatumText(const TImportSession& imp, TDateTime date) {
  return "\"" + imp.OSOmschrijving + "\" op datum " + DatumTekst(imp.ctx.session, date);
}

Overschrijvingen ImportRecToOS(TImportBoekContext& ctx) {
  TImportSession& imp = ctx.imp;
  const Book& book = ctx.os.book;
  const Session& s = ctx.os.session;
  ImportRec& rec = imp.ctx.CurImportRec;
  if (rec.ValutaDatum == 0) rec.ValutaDatum = rec.BoekDatum;
  Overschrijvingen r;
  r.VanBron = static_cast<uint16_t>(std::max(imp.Fields.VanBron, 0));
  r.NaarBron = static_cast<uint16_t>(std::max(imp.Fields.NaarBron, 0));
  r.Datum = book.Opties.ShowRenteDate ? rec.ValutaDatum : rec.BoekDatum;
  r.Boekjaar = static_cast<uint16_t>(YearOf(r.Datum));
  r.RenteDatum = rec.ValutaDatum;
  r.BoekDatum = rec.BoekDatum;
  r.Bedrag = ImportLineEuro(s, rec);
  r.OrigineelBedrag = rec.Bedrag;
  r.Valuta = rec.Euro ? 1 : 0;
  r.RelatieNummer = imp.RelatieNummerByName(imp.Fields.RelatieTekst);
  // Every text as the book keeps it.
  r.Omschrijving = AsStoredInCp1252(imp.OSOmschrijving, kOmschrijvingLen);
  // An amount in another currency is booked as the file states it, and says so.
  if (!rec.Munt.empty()) {
    const std::string munt = " (" + ForeignAmountText(s, rec) + ")";
    r.Omschrijving = CutChars(r.Omschrijving, kOmschrijvingLen - Utf8Length(munt)) + munt;
  }
  const WBankFormat* format = imp.ctx.Format(rec.Formaat);
  if (format && format->MetCode != 0 && imp.CodeImporteren) r.Code = AsStoredInCp1252(imp.Fields.Code, kCodeLen);
  r.ImportCode = rec.ImportCode;
  r.ImportBanknummer = rec.Formaat;
  SetImportVingerafdruk(r, rec.Vingerafdruk);
  r.Geimporteerd = 2;
  r.IncassantID = AsStoredInCp1252(rec.IncassantID, kRekeningLen);
  r.MachtigingID = AsStoredInCp1252(rec.MachtigingID, kRekeningLen);
  r.Kenmerk = AsStoredInCp1252(rec.Kenmerk, kRekeningLen);
  r.AantalAandelen = rec.Aantal;
  r.PrijsPerAandeel = rec.Koers;
  r.Kosten = rec.Kosten;
  if (rec.TegenRekNr > 0) {
    r.Tegenrekeningnummer = rec.TegenRekNr;
    r.IBANTegenrekeningnummer = AsStoredInCp1252(rec.TegenRekening, kRekeningLen);
  }
  r.Rekeningnummer = rec.EigenRekNr;
  r.IBANRekeningnummer = AsStoredInCp1252(rec.EigenRekening, kRekeningLen);
  return r;
}

uint8_t DoImportRec(TImportBoekContext& ctx, bool automatic, bool withWindow, bool series, bool* descriptionCut) {
  TImportSession& imp = ctx.imp;
  if (!LineThere(imp)) return irNiets;
  if (descriptionCut) *descriptionCut = false;
  Book& book = ctx.os.book;
  Session& s = ctx.os.session;
  TDateTime d = 0;
  uint8_t result = irNiets;
  bool skipped = false;
  bool stop = false;
  try {
    const bool takeOver = automatic || imp.Fields.AutoOrToekOS;
    Overschrijvingen r = ImportRecToOS(ctx);
    d = r.Datum;
    const bool geenVraag = GeenDubbelVraag(book, r.VanBron, r.NaarBron);
    const ImportRec& rec = imp.ctx.CurImportRec;
    const int line = imp.ctx.CurIndex;
    // The line was asked about as a duplicate already: the question is not asked twice.
    bool dubbelGevraagd = false;

    // A line after the book's last year waits until that year is made: "Alle" asks nothing about
    // it and counts it, to say so once for all such lines.
    if (automatic && !(d > s.Today()) && d > EncodeDate(book.LastBoekjaar, 12, 31)) return irNaBoekjaren;

    // An amount in another currency is never converted: booked as the file states it only when
    // the user says so.
    if (!rec.Munt.empty() &&
        !AskConfirmation("De overschrijving " + OSDatumText(imp, d) + " is in een andere munt: " +
                         ForeignAmountText(s, rec) + ". Kasvolo rekent dit bedrag niet om.\r\rWilt u haar boeken als " +
                         FormatBedragIn(s, true, rec.Bedrag) + " met \"" + rec.Munt +
                         "\" in de omschrijving? Kies Nee om haar over te slaan.")) {
      if (!automatic) MoveOn(imp, true);
      return irAndereMunt;
    }

    // A statement of its own account is booked on a source of another account (or of none) only
    // when the user says so, once per account and source for the file; an account that reads as
    // no number is its own account by its text, asked about as an unknown number is.
    const int bankSide = rec.Bij ? r.NaarBron : r.VanBron;
    if (HasOwnAccount(rec) && book.Bronnen.Valid(bankSide) && !BronHoldsOwnAccount(book.Bronnen[bankSide], rec) &&
        r.VanBron != 0 && r.NaarBron != 0) {
      int& antwoord = imp.EigenRekeningAntwoord[{OwnAccountKey(rec), bankSide}];
      if (antwoord == 0) {
        const WBronnen& b = book.Bronnen[bankSide];
        const std::string bronRek = BronRekeningTekst(b);
        const std::string vraag =
            "Het afschrift is van rekening " + EigenRekeningTekst(rec) + ", maar de bron \"" + b.Naam + "\" " +
            (bronRek.empty() ? std::string("heeft geen rekeningnummer") : "heeft rekeningnummer " + bronRek) +
            ".\r\rWilt u de overschrijvingen van rekening " + EigenRekeningTekst(rec) + " toch op \"" + b.Naam +
            "\" boeken?";
        if (series) {
          const int a = AskYesNoCancel(vraag +
                                           "\r\rKies Nee om de overschrijvingen van deze rekening over te slaan (u "
                                           "kunt daarna zelf de bron kiezen), Annuleren om het importeren te stoppen.",
                                       TDefaultAnswer::Nee);
          if (a == mrCancel || a == mrAbort || (a != mrYes && a != mrNo)) return irStop;
          antwoord = a == mrYes ? 1 : -1;
        } else {
          antwoord = AskConfirmation(vraag + "\r\rKies Nee om zelf de bron te kiezen.", TDefaultAnswer::Nee) ? 1 : 0;
          // Not booked: the line stays shown, for the user to choose its source.
          if (antwoord == 0) return irOvergeslagen;
        }
      }
      if (antwoord < 0) return irOvergeslagen;
    }

    // A duplicate in the book, asked once per line of a series.
    if (automatic && !geenVraag && imp.DoubleInBook(line, r.VanBron, r.NaarBron, d, r.Bedrag)) {
      dubbelGevraagd = true;
      if (series) {
        const int a = AskYesNoCancel(DubbelVraag(book, s, r) +
                                     "\r\rKies Annuleren als u het automatische importeren van alle "
                                     "overschrijvingen wilt stoppen");
        if (a == mrNo) {
          skipped = true;
        } else if (a != mrYes) {
          MarkNietImporteren(imp);
          skipped = true;
          stop = true;
        }
      } else if (!AskConfirmation(DubbelVraag(book, s, r))) {
        skipped = true;
      }
    }

    // A date before the first book year.
    const TDateTime first = EncodeDate(book.FirstBoekjaar, 1, 1);
    if (!skipped && d < first) {
      if (imp.ctx.DatesBeforeFirstYear) {
        MoveDates(r, first);
      } else if (AskConfirmation("De overschrijving " + OSDatumText(imp, d) +
                                 "  heeft een datum die voor het eerste boekjaar valt. U heeft 2 opties:\r\rKies Nee "
                                 "en maak dit boekjaar eerst aan en importeer dan alsnog.\rKies Ja  en alle "
                                 "overschrijvingen zullen geimporteerd worden met als datum 1-1-" +
                                 std::to_string(book.FirstBoekjaar) + ".\r\rWilt u doorgaan met importeren?")) {
        imp.ctx.DatesBeforeFirstYear = true;
        MoveDates(r, first);
      } else {
        skipped = true;
        stop = true;
      }
      d = r.Datum;
    }

    // A description longer than a transaction keeps: a series lists the line in its end text,
    // a one-line road asks first ("Nee": the line stays shown, to be shortened).
    if (!skipped) {
      if (const std::size_t over = ImportDescriptionOverflow(ctx); over > 0) {
        if (descriptionCut) {
          *descriptionCut = true;
        } else {
          const std::string full = AsStoredInCp1252(imp.OSOmschrijving);
          if (!AskConfirmation(CutDescriptionQuestion(full, kOmschrijvingLen + over, Utf8Length(full) - over)))
            return irNiets;
        }
      }
    }

    bool aosCut = false;  // the recurring transaction's text in front pushed the description past its length
    if (!skipped) {
      if (!(d > s.Today()) && (!withWindow || automatic)) {
        if (r.VanBron == 0 || r.NaarBron == 0) {
          if (!automatic)
            ShowWarning("De van Van- of NaarBron is onbekend! De overschrijving kan niet direkt geïmporteerd worden.");
          return irBronOntbreekt;
        }
        if (r.VanBron == r.NaarBron) {
          if (!AskConfirmation("De Van- en Naarbron mogen niet gelijk zijn! De overschrijving is niet geimporteerd. "
                               "Wilt u doorgaan met importeren?"))
            stop = true;
        } else if (FindBelfondsIndex(book, r.VanBron, r.NaarBron) >= 1) {
          // A fund's booking needs the entry window's fund fields.
          const uint8_t e = EditImported(ctx, r, series, 2, dubbelGevraagd);
          if (e == eoStored) result = irGeboekt;
          else if (e == eoStopped) stop = true;
          else if (e == eoDuplicate) skipped = true;  // stays new, counted
        } else if (!YearLocked(book, true, "Overschrijving importeren", d)) {
          try {
            // Recurring transactions this line settles, by their mandate ID.
            if (takeOver) {
              const std::string upper = UpperCase(r.Omschrijving);
              for (int a = 1; a <= book.AutoWOS.Count(); ++a) {
                const AutoOverschrijvingen& aos = book.AutoWOS[a];
                if (aos.Jaar != r.Boekjaar || aos.VanBron != r.VanBron || aos.NaarBron != r.NaarBron ||
                    aos.MandaatID.empty())
                  continue;
                if (UpperCase(aos.MandaatID) != UpperCase(r.MachtigingID) &&
                    upper.find(UpperCase(aos.MandaatID)) == std::string::npos)
                  continue;
                if (aos.Variabel == 0 && std::fabs(aos.Bedrag - r.Bedrag) > 0.0000001 &&
                    !AskConfirmation("De machtiging ID van de automatische overschrijving " + aos.Omschrijving +
                                     " is gevonden, maar het bedrag komt niet overeen. Wilt u deze overschrijving "
                                     "toch uitvoeren als automatische overschrijving"))
                  continue;
                int period = 0, year = 0;
                const std::string text = GetAutoOs(book, s, a, period, year);
                r.AOSCode = static_cast<uint8_t>(period);
                r.AOSJaar = year;
                const std::string joined = text + " " + r.Omschrijving;
                if (Utf8Length(joined) > kOmschrijvingLen) aosCut = true;
                r.Omschrijving = CutChars(joined, kOmschrijvingLen);
                if (aos.DigiDocNr != 0) r.DigiDocNr = aos.DigiDocNr;
              }
            }
            // "Nee" leaves the line new: it is not booked, and not marked without a word either.
            if (!geenVraag && !dubbelGevraagd && imp.DoubleInBook(line, r.VanBron, r.NaarBron, d, r.Bedrag) &&
                !AskConfirmation(DubbelVraag(book, s, r)))
              skipped = true;
            int future = 0;
            if (!skipped && imp.AutoToekOs && takeOver) {
              future = FindToekOS(book, r.VanBron, r.NaarBron, r.Bedrag, d);
              if (future >= 1) {
                const Overschrijvingen& t = *book.ToekWOS[static_cast<std::size_t>(future)];
                r.OpmerkingNummer = t.OpmerkingNummer;
                if (t.RelatieNummer != 0) r.RelatieNummer = t.RelatieNummer;
                if (!t.Code.empty()) r.Code = t.Code;
                if (t.Omschrijving.size() + r.Omschrijving.size() < 252)
                  r.Omschrijving = t.Omschrijving + " (" + r.Omschrijving + ")";
              }
            }
            if (!skipped) {
              const int remark = StoreLineRemark(book, imp.Fields.Opmerking);
              if (remark != 0) r.OpmerkingNummer = remark;
              if (const WOSPointer x = InsertWOSBlock(book, s, r)) {
                result = irGeboekt;
                imp.Booked(x);
                if (future >= 1) DeleteKVN(book, future, false);
                if (aosCut && descriptionCut) *descriptionCut = true;
                if (aosCut && !descriptionCut)
                  ShowInformation("De omschrijving is met die van de automatische overschrijving ervoor langer dan " +
                                  std::to_string(kOmschrijvingLen) + " tekens en is ingekort geboekt: \"" +
                                  x->Omschrijving + "\".");
              } else if (remark >= 1) {
                DeleteRemark(book, remark);
              }
            }
          } catch (const std::exception& e) {
            ShowInternalError("Fout bij het importeren van de overschrijving " + OSDatumText(imp, d) + "!",
                              std::string(e.what()) + " (DoImportRec functie)");
          }
        }
        s.ClosedYearAllowOnce = 0;
      } else {
        if (d > s.Today())
          ShowInformation("De overschrijving " + OSDatumText(imp, d) +
                          " is een toekomstige overschrijving! Deze kan alleen via het Overschrijvingen scherm "
                          "geimporteerd worden.");
        const uint8_t e = EditImported(ctx, r, series, 2, dubbelGevraagd);
        if (e == eoStored) result = irGeboekt;
        else if (e == eoDuplicate) skipped = true;  // stays new, counted
        else if (e == eoStopped) stop = true;
      }
    }

    if (!automatic) MoveOn(imp, skipped && !stop);
    if (stop) return irStop;
    if (skipped) return irOvergeslagen;
    return result;
  } catch (const std::exception& e) {
    ShowInternalError("Onverwachte fout bij het importeren van de overschrijving " + OSDatumText(imp, d) +
                          "! Importeren wordt gestopt.",
                      e.what());
    return irStop;
  }
}

uint8_t Importeer1Execute(TImportBoekContext& ctx) {
  const uint8_t r = DoImportRec(ctx, false, false, false);
  ctx.imp.CheckImportComplete();
  return r;
}

uint8_t Importeer1MetOSSchermExecute(TImportBoekContext& ctx) {
  const uint8_t r = DoImportRec(ctx, false, true, false);
  ctx.imp.CheckImportComplete();
  return r;
}

int CountInLockedYears(TImportSession& imp) {
  int count = 0;
  try {
    const int closed = imp.ctx.book.Opties.LastClosedYear;
    if (closed <= 1900) return 0;
    const TDateTime end = EncodeDate(closed, 12, 31);
    for (int i = 0; i <= imp.ctx.ImportRecCount; ++i) {
      const ImportRec& r = imp.ctx.ImportRecs[static_cast<std::size_t>(i)];
      if (r.BoekDatum > end) continue;
      if (imp.IsNewLine(i)) ++count;
    }
  } catch (const std::exception& e) {
    ReportError(ekFunction, kImportFormModule, "CountInLockedYears", e.what());
  }
  return count;
}

TAlleImporterenResult AlleImporterenExecute(TImportBoekContext& ctx, int aantalBestanden) {
  TImportSession& imp = ctx.imp;
  TImportContext& ic = imp.ctx;
  Book& book = ctx.os.book;
  TAlleImporterenResult out;
  const std::string what = book.Opties.CheckImportFolder && aantalBestanden >= 2
                               ? std::to_string(aantalBestanden) + " importbestanden"
                               : "het bestand " + ic.FileName;
  if (!AskConfirmation("Alle overschrijvingen in " + what + " worden automatisch geïmporteerd!\r\rWilt u doorgaan?"))
    return out;
  // Lines in closed book years are asked about once, here, for the whole series: "Ja" lets each
  // of them pass the closed-year guard once, so no line asks again. After "Alle annuleren" in
  // this session they stay refused, without a question that could not change that.
  Session& s = ctx.os.session;
  const int locked = s.ClosedYearCancelAll ? 0 : CountInLockedYears(imp);
  if (locked >= 1 && !AskConfirmation("Het importeerbestand bevat " + std::to_string(locked) +
                                      " overschrijvingen met een datum in een afgesloten boekjaar. Weet u zeker dat u "
                                      "door wilt gaan?"))
    return out;
  const bool lockedAllowed = locked >= 1;
  const bool vergelijking = imp.Herkenning.OmschrijvingVergelijking;
  if (vergelijking && ic.ImportRecCount + 1 > 200 &&
      AskConfirmation("U gaat meer dan 200 overschrijvingen importeren en de \"Omschrijving vergelijking\" optie staat "
                      "aan.Deze functie kan het importeren sterk vertragen indien de automatische herkenning laag is. "
                      "Wilt u deze optie tijdelijk uitschakelen?"))
    imp.Herkenning.OmschrijvingVergelijking = false;
  out.Gestart = true;
  // What the user changed in the line shown is booked when the series comes to that line.
  const TImportLineEdits edits = imp.UserEdits();
  // An account whose lines were left out in an earlier series is asked about again.
  std::erase_if(imp.EigenRekeningAntwoord, [](const auto& a) { return a.second < 0; });

  TDialogHost& host = DialogHost();
  host.ProgressStart("Alle Overschrijvingen importeren", 100);
  host.ProgressLines("", "", "Overschrijving importeren");
  imp.AlleenNieuwe = false;
  imp.Series = true;
  // The whole series is one change of the book: its listeners are told once, at the end.
  std::optional<TBookEventBatch> batch(std::in_place, book);
  try {
    const int count = ic.ImportRecCount;
    for (int i = 0; i <= count; ++i) {
      if (count > 0) host.ProgressPosition(i * 100 / count);
      ic.CurIndex = i;
      imp.UpdateFields(TImportMove::Stay);
      if (!imp.IsNewLine(i)) {
        // Known to the history (booked before, or marked), or a suspected double that stays out:
        // counted in the end text, so that no line is left out without a word.
        CountNotNew(out, imp, i);
        continue;
      }
      imp.ApplyEdits(edits);
      if (lockedAllowed) s.ClosedYearAllowOnce = 1;
      bool cut = false;
      const uint8_t r = DoImportRec(ctx, true, false, true, &cut);
      s.ClosedYearAllowOnce = 0;
      if (r == irStop) {
        CountStopped(out, imp, i);
        break;
      }
      if (r == irGeboekt && cut) out.Ingekort.push_back(i + 1);
      if (r == irGeboekt) ++out.Geboekt;
      else if (r == irBronOntbreekt) ++out.ZonderBron;
      else if (r == irOvergeslagen) ++out.OpAntwoord;
      else if (r == irAndereMunt) ++out.AndereMunt;
      else if (r == irNaBoekjaren) ++out.NaBoekjaren;
      else ++out.Anders;
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kImportFormModule, "AlleImporterenExecute", e.what(), "",
                "Record Nr: " + std::to_string(ic.CurIndex) + "Importeren Gestopt!");
  }
  s.ClosedYearAllowOnce = 0;
  imp.AlleenNieuwe = imp.AlleenNieuweOptie;
  imp.Series = false;
  imp.Herkenning.OmschrijvingVergelijking = vergelijking;
  imp.UpdateFields(TImportMove::First);
  batch.reset();
  host.ProgressEnd();

  ShowInformation(SeriesEndText(out, book, " automatisch geïmporteerd") + StatementsNote(ic));
  imp.CheckImportComplete();
  return out;
}

int ImpAllWithOSScreenExecute(TImportBoekContext& ctx) {
  TImportSession& imp = ctx.imp;
  TAlleImporterenResult out;
  out.Gestart = true;
  // What the user changed in the line shown is booked when the series comes to that line.
  const TImportLineEdits edits = imp.UserEdits();
  imp.AlleenNieuwe = false;
  try {
    const int count = imp.ctx.ImportRecCount;
    for (int i = 0; i <= count; ++i) {
      imp.ctx.CurIndex = i;
      imp.UpdateFields(TImportMove::Stay);
      if (!imp.IsNewLine(i)) {
        // Counted as "Alle" counts it.
        CountNotNew(out, imp, i);
        continue;
      }
      imp.ApplyEdits(edits);
      bool cut = false;
      const uint8_t r = DoImportRec(ctx, false, true, true, &cut);
      if (r == irStop) {
        CountStopped(out, imp, i);
        break;
      }
      if (r == irGeboekt && cut) out.Ingekort.push_back(i + 1);
      if (r == irGeboekt) ++out.Geboekt;
      else if (r == irNiets || r == irOvergeslagen) ++out.OpAntwoord;
      else if (r == irAndereMunt) ++out.AndereMunt;
      else if (r == irBronOntbreekt) ++out.ZonderBron;
      else if (r == irNaBoekjaren) ++out.NaBoekjaren;
      else ++out.Anders;
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kImportFormModule, "ImpAllWithOSScreenExecute", e.what());
  }
  imp.AlleenNieuwe = imp.AlleenNieuweOptie;
  ShowInformation(SeriesEndText(out, ctx.os.book, " geïmporteerd") + StatementsNote(imp.ctx));
  imp.CheckImportComplete();
  return out.Geboekt;
}

int SaldoVerdelenExecute(TImportBoekContext& ctx) {
  TImportSession& imp = ctx.imp;
  if (!LineThere(imp)) return 0;
  Book& book = ctx.os.book;
  Session& s = ctx.os.session;
  int stored = 0;
  try {
    Overschrijvingen base = ImportRecToOS(ctx);
    const ImportRec& rec = imp.ctx.CurImportRec;
    // The rest in whole cents, so that parts of 60 and 40 leave exactly nothing of 100.
    double rest = Round2Decimals(base.Bedrag);
    const double full = rec.Bedrag;
    bool bij = rec.Bij;
    const int bank = bij ? base.NaarBron : base.VanBron;

    if (!GeenDubbelVraag(book, base.VanBron, base.NaarBron) &&
        imp.DoubleInBook(imp.ctx.CurIndex, base.VanBron, base.NaarBron, base.Datum, base.Bedrag) &&
        !AskConfirmation(DubbelVraag(book, s, base)))
      return 0;

    const std::string omschrijving = base.Omschrijving;
    const auto partNote = [&](int part) {
      return " (deel " + std::string(part < 10 ? "0" : "") + std::to_string(part) + " van " +
             FormatBedragValutaIn(s, rec.Euro, rec.Euro ? full : full / s.Regional.GuldenRate) + ")";
    };
    // Each part's note stays whole; a description that does not fit beside it is cut, after the
    // question.
    std::string intended = AsStoredInCp1252(imp.OSOmschrijving);
    if (!rec.Munt.empty()) intended += " (" + ForeignAmountText(s, rec) + ")";
    const std::size_t room = kOmschrijvingLen - Utf8Length(partNote(99));
    if (Utf8Length(intended) > room &&
        !AskConfirmation(CutDescriptionQuestion(intended, Utf8Length(intended) + Utf8Length(partNote(1)), room)))
      return 0;
    int part = 1;
    bool goOn = false;
    do {
      Overschrijvingen r = base;
      r.Omschrijving = CutChars(omschrijving, room) + partNote(part);
      r.Bedrag = rest;
      r.OrigineelBedrag = rec.Euro ? rest : Round2Decimals(rest * s.Regional.GuldenRate);
      const int32_t numberBefore = book.LastWOSNumber;
      const int futureBefore = book.ToekWOSCount();
      const uint8_t e = EditImported(ctx, r, false, 3, false);
      const WOSPointer saved = e == eoStored ? JustStored(book, numberBefore, futureBefore) : nullptr;
      goOn = saved != nullptr;
      if (saved) {
        const double b = Round2Decimals(saved->Bedrag);
        const bool against = (bij && saved->VanBron == bank) || (!bij && saved->NaarBron == bank);
        if (against) rest = Round2Decimals(rest + b);
        else if (saved->VanBron == bank || saved->NaarBron == bank) rest = Round2Decimals(rest - b);
        else
          ShowInformation("U heeft een overschrijving aangemaakt die niet van of naar de " + Naam(book, bank) +
                          " gaat! Deze telt dus niet mee voor de saldoverdeling!");
        ++part;
        ++stored;
      } else if (rest > 0 && std::fabs(rest - Round2Decimals(base.Bedrag)) >= 0.005) {
        goOn = AskConfirmation("Het totaalbedrag van de opgedeelde overschrijvingen komt niet overeen met het originele "
                               "bedrag! Er is een restbedrag over: " +
                               FormatBedragValuta(s, rest) + ". Wilt u doorgaan met deze opgedeelde overschrijving?");
      }
      if (rest < -0.005 && AskConfirmation("Het totaal van de opgedeelde overschrijvingen is groter dan die van de "
                                           "originele overschrijving! Wilt u een corrigerende overschrijving "
                                           "uitvoeren?")) {
        rest = -rest;
        bij = !bij;
        std::swap(base.VanBron, base.NaarBron);
      }
    } while (rest >= 0.01 && goOn);

    imp.UpdateFields(imp.AlleenNieuwe ? TImportMove::Stay : TImportMove::Next);
    imp.CheckImportComplete();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kImportFormModule, "SaldoVerdelenExecute", e.what());
  }
  return stored;
}

double ImportLineEuro(const Session& s, const ImportRec& rec) {
  if (!rec.Munt.empty()) return rec.Bedrag;  // never converted: booked as the file states it
  return rec.Euro ? rec.Bedrag : Round2Decimals(rec.Bedrag / s.Regional.GuldenRate);
}

std::string ForeignAmountText(const Session& s, const ImportRec& rec) {
  return FormatBedragIn(s, true, rec.Bedrag) + " " + rec.Munt;
}

}  // namespace kv
