/*
 * Turns the lines of a Quicken QIF file into import records. The first line must name a supported
 * type; after that each line holds one field, marked by its first character, and "^" closes a
 * transaction. Fields collect in ctx.CurImportRec, which is checked, completed and copied to
 * ctx.ImportRecs at the "^". The own account is kept in ctx, so it outlives the single record.
 */
#include "engine/import/KVQIFReader.h"

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/import/KVImportChecks.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// Puts one field into the current record. The L step uses the date and name read so far, so it
// relies on D and P coming earlier in the transaction.
void ReadQIFField(TImportContext& ctx, char code, const std::string& value) {
  ImportRec& r = ctx.CurImportRec;
  switch (code) {
    case 'D': {
      // Some programs pad a day or month with a blank ("8/ 1/97"): a blank is never a separator.
      std::string text = WithoutChar(value, ' ');
      // An apostrophe before the year counts as a separator too: with "/" as DateSeparator,
      // "8/1'03" becomes "8/1/03".
      for (char& c : text)
        if (c == '\'') c = ctx.Fmt().DateSeparator;
      const TDateTime d = TextToDateByOrder(text, ctx.book.Opties.QuickenDateFormat, ctx.Fmt());
      if (d == 0) throw EImportLine("Fout bij het omzetten van de datum. ");
      r.BoekDatum = d;
      break;
    }
    case 'T': {
      double v = 0;
      ParseNumber(value, v, false, ctx.Fmt());
      // The sign moves to Bij and the amount is stored without it: -25 gives Bij false and Bedrag
      // 25, while zero counts as Bij.
      r.Bij = v >= 0;
      r.Bedrag = v < 0 ? -v : v;
      break;
    }
    case 'P': r.Naam = CutChars(value, kNaamLen); break;
    case 'M': r.OmsRegels[1] = CutChars(value, kOmsRegelLen); break;
    case 'N': r.OmsRegels[2] = CutChars(value, kOmsRegelLen); break;
    case 'L': {
      std::string full = value;
      // A transfer names an account in brackets: "[Savings]" becomes "Savings".
      if (Utf8Length(full) > 3 && full[0] == '[') full = full.substr(1, full.size() - 2);
      std::string name = full;
      const std::size_t colon = name.find(':');
      // Only the part after the first colon is looked up: "Auto:Fuel" searches for "Fuel", while
      // full keeps both parts for the description.
      if (colon != std::string::npos) name.erase(0, colon + 1);
      const int bron = FindBronByName(ctx.book, name);
      if (!ctx.book.Bronnen.Valid(bron)) {
        r.OmsRegels[0] = CutChars(full, kOmsRegelLen);
      } else {
        const WBronnen& s = ctx.book.Bronnen[bron];
        r.TegenRekNr = s.Rekeningnummer;
        r.TegenRekening = CutChars(s.IBANRekeningnummer, kRekeningLen);
        if (s.ActiveIn(YearOf(r.BoekDatum))) r.VanBron = bron;
        // The L line of the opening balance names the account the file belongs to; the records
        // after it take their own account from ctx.
        if (UpperCase(r.Naam) == "OPENING BALANCE") {
          ctx.EigenRekNr = s.Rekeningnummer;
          ctx.EigenRekening = CutChars(s.IBANRekeningnummer, kRekeningLen);
        }
      }
      r.EigenRekNr = ctx.EigenRekNr;
      r.EigenRekening = ctx.EigenRekening;
      break;
    }
    default:
      break;  // split lines, addresses, cleared status: not read
  }
}

}  // namespace

bool ReadQIFFormat(TImportContext& ctx, int formatId, const std::string& fileName,
                   const std::vector<std::string>& lines) {
  try {
    // Cleared so that the own account of a previously read file does not end up in these records.
    ctx.EigenRekening.clear();
    ctx.EigenRekNr = 0;
    // New records go behind those already in the list; ImportRecCount itself is raised only after
    // the last line.
    int index = ctx.ImportRecCount + 1;
    EnsureImportRecCapacity(ctx, index);
    int lineNr = 1;
    const std::string first = lines.empty() ? "" : WithoutChar(lines[0], ' ');
    if (UpperCase(first.substr(0, 6)) != "!TYPE:") {
      ShowWarning("Dit is geen geldig Quicken QIF bestand. Deze moet beginnen met \"!Type:\" op de eerste regel!");
      return false;
    }
    // Four characters are compared, so "!Type:CCard" gives "CCAR".
    const std::string type = UpperCase(first.substr(first.find(':') + 1, 4));
    if (type != "BANK" && type != "CCAR") {
      ShowWarning(
          "Dit type Quicken QIF bestand kan niet geimporteerd worden. Allen QIF bestanden van het type \"Bank\" of "
          "\"CCARD\" worden ondersteund. Het bestand moet starten met \"!Type:Bank\" of \"!Type:CCard\"");
      return false;
    }
    ctx.CurImportRec = ImportRec{};
    for (std::size_t i = 1; i < lines.size(); ++i) {
      ++lineNr;
      const std::string line = Trim(lines[i]);
      ImportRec& r = ctx.CurImportRec;
      r.Euro = true;
      if (!line.empty() && line[0] == '^') {
        // A record without a date is skipped, and so is the opening balance, which only supplies
        // the own account.
        if (r.BoekDatum > 0 && UpperCase(r.Naam) != "OPENING BALANCE") {
          try {
            CheckImportAmount(ctx, r);
          } catch (const EImportLine& e) {
            if (!AskContinueAfterLineError(lineNr, fileName, e.what())) {
              // A stop by the user sets the count to -1, unlike a refused first line, which leaves
              // it unchanged.
              ctx.ImportRecCount = -1;
              return false;
            }
            ctx.CurImportRec = ImportRec{};
            continue;
          }
          if (r.ImportCode == 0) {
            r.CodeTekst += JoinOmsRegels(r);
            r.ImportCode = CalcCode(r);
          }
          r.Formaat = static_cast<uint8_t>(formatId);
          r.Bestand = fileName;
          r.Regel = lineNr;
          // No field read here fills the value date, so the booking date stands in for it.
          if (r.ValutaDatum == 0) r.ValutaDatum = r.BoekDatum;
          if (ctx.FileIsUtf8) RedecodeUtf8Texts(r);
          EnsureImportRecCapacity(ctx, index);
          ctx.ImportRecs[static_cast<std::size_t>(index)] = r;
          ++index;
          EnsureImportRecCapacity(ctx, index);
        }
        ctx.CurImportRec = ImportRec{};
        continue;
      }
      if (line.empty()) continue;
      char code = line[0];
      if (code >= 'a' && code <= 'z') code = static_cast<char>(code - 32);
      try {
        ReadQIFField(ctx, code, line.substr(1));
      } catch (const std::exception& e) {
        // When the user continues, the record keeps its other fields; if its only date failed,
        // BoekDatum is still 0 and the "^" skips it.
        if (!AskContinueAfterLineError(lineNr, fileName, e.what())) {
          ctx.ImportRecCount = -1;
          return false;
        }
      }
    }
    // A last transaction without its closing "^" is not stored.
    ctx.ImportRecCount = index - 1;
    return true;
  } catch (const std::exception& e) {
    ReportError(ekRead, "KV_OSImporteren", "ReadQIFFormat", e.what(), fileName);
    ctx.ImportRecCount = -1;
    return false;
  }
}

}  // namespace kv
