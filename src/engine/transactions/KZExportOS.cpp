/*
 * Turns the transactions of a book within a period into one delimited text and saves it as a file.
 * The settings window supplies the choices, after which the heading, the start balances (long
 * layout only) and the transactions are appended to a single string that reaches the disk in one
 * write at the end. Each row is built through a short-lived line object that places separators,
 * quotes and the line end, so a row is complete only when that object goes out of scope. In the
 * long layout a transaction is first classified by its two sources, then copied, negated or turned
 * round so that the line writer always sees the account in VanBron.
 */
#include "engine/transactions/KZExportOS.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <utility>

#include "engine/core/KVRegional.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVCp1252.h"

namespace kv {

namespace {

const char* const kExportOSModule = "KZAlgFunkties";
const char* const kCrLf = "\r\n";

// Same order as the fields in WriteShortLine; a column added here needs its field there.
// WriteHeading replaces the # by the currency symbol.
const char* const kShortColumns[] = {"Datum",         "VanBron",        "NaarBron",      "Omschrijving",
                                     "Bedrag (#)",    "Aantal Aandelen", "Koers (#)",     "Relatie",
                                     "Code",          "Rekeningnummer", "Tegenrekening", "Incassant ID",
                                     "Machtiging ID", "Kenmerk",        "Opmerking"};
// Same order as the 26 fields of WriteExportLine, and WriteStartLine fills these columns by
// position too.
const char* const kLongColumns[] = {
    "OS-Nummer",       "Boekjaar",          "Datum",      "Bron-Nummer", "Rekening",        "Rekeningnummer",
    "NaarBron-Nummer", "NaarBron",          "Tegenrekening", "HoofdGroep-Nummer", "HoofdGroep", "Omschrijving",
    "Bedrag (#)",      "Bedrag bij (#)",    "Bedrag af (#)", "Aantal Aandelen", "Koers (#)",   "Relatie-Nummer",
    "Relatie",         "AO Jaar",           "AO maand/week", "Code",     "Incassant ID",    "Machtiging ID",
    "Kenmerk",         "Opmerking"};

// Builds one line field by field in the layout chosen: in the comma layout texts are quoted
// with their quotes doubled, and a number that holds a comma (the user's decimal separator)
// is quoted so that it stays one column; in the tab layout a tab inside a text becomes a blank.
class TExportLine {
public:
  TExportLine(std::string& out, bool tab) : out_(out), tab_(tab) {}
  // The line end is written here, so one line object must be gone before the next is made on the
  // same string.
  ~TExportLine() { out_ += kCrLf; }

  // In the tab layout quotes are left as they are and line breaks are not touched, so callers
  // replace breaks beforehand where a text may hold them.
  TExportLine& Text(const std::string& text) {
    Separate();
    if (tab_) {
      for (char c : text) out_ += c == '\t' ? ' ' : c;
    } else {
      Quoted(text);
    }
    return *this;
  }
  // In the comma layout 12,50 becomes "12,50" in quotes, while 12.50 or 0 stays bare.
  TExportLine& Value(const std::string& value) {
    Separate();
    if (!tab_ && value.find_first_of(",\"") != std::string::npos)
      Quoted(value);
    else
      out_ += value;
    return *this;
  }
  TExportLine& Value(int64_t value) { return Value(std::to_string(value)); }
  // A field left empty at the end of a line (no quotes in either layout).
  TExportLine& Empty() {
    Separate();
    return *this;
  }

private:
  // Every field calls this once before it writes, so the separator stands between fields and an
  // empty field still takes its column.
  void Separate() {
    if (fields_++ > 0) out_ += tab_ ? '\t' : ',';
  }
  // A text such as 5" pipe comes out as "5"" pipe".
  void Quoted(const std::string& text) {
    out_ += '"';
    for (char c : text) {
      if (c == '"') out_ += '"';
      out_ += c;
    }
    out_ += '"';
  }
  std::string& out_;
  bool tab_;
  int fields_ = 0;
};

std::string ExportOSBronNaam(const Book& book, int bron) { return book.Bronnen.Valid(bron) ? book.Bronnen[bron].Naam : ""; }

// A source number outside the table counts as no balance source, so callers may pass any number.
bool IsBalansBron(const Book& book, int bron) {
  return book.Bronnen.Valid(bron) && IsBalansBrontype(book.Bronnen[bron].Brontype);
}

const TFormatSettings& Fs(const Session& session) { return session.Regional.UserFormatSettings; }

// Money in the display currency with two decimals.
std::string Geld(const Session& session, double euro) {
  return FloatToTextDec(2, EuroToValuta(session, session.ValutaMode != 0, euro), Fs(session));
}

std::string Datum(const Session& session, TDateTime date) { return DateTextWithoutWeekday(date, Fs(session)); }

void WriteHeading(std::string& out, const Session& session, bool extended, bool tab) {
  // The same currency mode as Geld uses, so the symbol in the heading fits the amounts below it.
  const std::string symbol = ValutaSymbol(session, session.ValutaMode != 0);
  TExportLine line(out, tab);
  const auto put = [&](const char* name) {
    std::string text = name;
    const std::size_t p = text.find('#');
    if (p != std::string::npos) text.replace(p, 1, symbol);
    line.Text(text);
  };
  if (extended)
    for (const char* name : kLongColumns) put(name);
  else
    for (const char* name : kShortColumns) put(name);
}

// Writes the transaction as booked: sources are not turned round and the amount keeps its stored
// sign.
void WriteShortLine(std::string& out, const Book& book, const Session& session, const Overschrijvingen& t, bool tab) {
  TExportLine line(out, tab);
  line.Value(Datum(session, t.Datum))
      .Text(ExportOSBronNaam(book, t.VanBron))
      .Text(ExportOSBronNaam(book, t.NaarBron))
      .Text(LineBreaksToBars(t.Omschrijving))
      .Value(Geld(session, t.Bedrag))
      .Value(FloatToTextDec(8, t.AantalAandelen, Fs(session)))
      .Value(Geld(session, t.PrijsPerAandeel))
      .Text(GetRelatieName(book, t.RelatieNummer))
      .Text(t.Code)
      .Value(t.Rekeningnummer)
      .Value(t.Tegenrekeningnummer)
      .Text(t.IncassantID)
      .Text(t.MachtigingID)
      .Text(t.Kenmerk)
      .Text(LineBreaksToBars(GetRemarkText(book, t.OpmerkingNummer)));
}

// The start-balance line of a balance source in year y of the long layout.
void WriteStartLine(std::string& out, const Book& book, const Session& session, int s, int y, bool tab) {
  // Read without a check: the caller passes only numbers that IsBalansBron has accepted.
  const WBronnen& bron = book.Bronnen[s];
  std::string shares = "0";
  std::string price = "0";
  const int fund = BelfondsBronIndex(book, s, false);
  // Shares and price stay 0 for a source that is no fund, and for a year outside the tables, where
  // YearSlot must not be used as an index.
  if (fund >= 1 && IsTableYear(y)) {
    shares = FloatToTextDec(8, book.Belfondsen[fund].StartAantal[YearSlot(y)], Fs(session));
    price = FloatToTextDec(5, book.Belfondsen[fund].StartKoers[YearSlot(y)], Fs(session));
  }
  const double start = IsTableYear(y) ? bron.Startsaldo[YearSlot(y)] : 0;
  TExportLine line(out, tab);
  // The opening balance of year y is dated on the last day of the year before: for 2024 the line
  // carries book year 2023 and 31 December 2023.
  line.Value(0)
      .Value(y - 1)
      .Value(Datum(session, EncodeDate(y - 1, 12, 31)))
      .Value(s)
      .Text(bron.Naam)
      .Text(bron.IBANRekeningnummer)
      .Value(0)
      .Text("StartSaldo")
      .Text("")
      .Value(0)
      .Text("")
      .Text("Startsaldo")
      .Value(Geld(session, start))
      .Value(0)
      .Value(0)
      .Value(shares)
      .Value(price)
      .Value(0);
  // The line leaves the last columns empty: one in the comma layout, six in the tab layout.
  for (int k = 0, n = tab ? 6 : 1; k < n; ++k) line.Empty();
}

}  // namespace

uint8_t ExportOSKind(const Book& book, const Overschrijvingen& wos) {
  const bool vanBalans = IsBalansBron(book, wos.VanBron);
  const bool naarBalans = IsBalansBron(book, wos.NaarBron);
  if (vanBalans && !naarBalans) return 0;
  if (!vanBalans && naarBalans) return 1;
  return 2;
}

// Expects the view to be arranged already: VanBron is the account the line is about, and a
// negative amount means money leaving it. An amount of -50 gives -50 in the amount column, nothing
// under "bij" and 50 under "af".
void WriteExportLine(std::string& out, const Book& book, const Session& session, const Overschrijvingen& t,
                     bool tab) {
  // The main group is that of the other side, in the transaction's own book year; without a group
  // the columns get 0 and an empty text.
  const int groep = FindGroepWithBron(book, t.NaarBron, t.Boekjaar);
  const double bedrag = EuroToValuta(session, session.ValutaMode != 0, t.Bedrag);
  // Formatted without its sign, because the same text serves the "bij" and "af" columns. It also
  // keeps a negated zero from showing a minus.
  const std::string absolute = FloatToTextDec(2, std::fabs(bedrag), Fs(session));
  const bool negative = bedrag < 0;
  // Shares go with the sign of the amount; no shares stay a plain 0.
  const double aandelen = negative && t.AantalAandelen != 0 ? -t.AantalAandelen : t.AantalAandelen;
  TExportLine line(out, tab);
  line.Value(t.OSNummer)
      .Value(t.Boekjaar)
      .Value(Datum(session, t.Datum))
      .Value(t.VanBron)
      .Text(ExportOSBronNaam(book, t.VanBron))
      .Text(t.IBANRekeningnummer)
      .Value(t.NaarBron)
      .Text(ExportOSBronNaam(book, t.NaarBron))
      .Text(t.IBANTegenrekeningnummer)
      .Value(groep > 0 ? book.Groepen[groep].HoofdgroepNummer : 0)
      .Text(groep > 0 ? book.Groepen[groep].Naam : "")
      .Text(LineBreaksToBars(t.Omschrijving))
      .Value(negative ? "-" + absolute : absolute)
      .Value(negative ? "" : absolute)
      .Value(negative ? absolute : "")
      .Value(FloatToTextDec(8, aandelen, Fs(session)))
      .Value(Geld(session, t.PrijsPerAandeel))
      .Value(t.RelatieNummer)
      .Text(GetRelatieName(book, t.RelatieNummer))
      .Value(IntToTextOrEmpty(t.AOSJaar))
      .Value(IntToTextOrEmpty(t.AOSCode))
      .Text(t.Code)
      .Text(t.IncassantID)
      .Text(t.MachtigingID)
      .Text(t.Kenmerk)
      .Text(LineBreaksToBars(GetRemarkText(book, t.OpmerkingNummer)));
}

bool ExportOverschrijvingenNaar(const Book& book, const Session& session, TExportOSSettings& settings) {
  // The folder is put directly in front, so DataFolder has to end in its separator. The change
  // stays in settings even when the user then declines or the export fails.
  if (settings.FileName.find('/') == std::string::npos) settings.FileName = session.DataFolder + settings.FileName;
  const std::string& fileName = settings.FileName;
  try {
    std::error_code ec;
    if (std::filesystem::exists(fileName, ec) &&
        !AskConfirmation("Het bestand \"" + fileName + "\" bestaat reeds! Wilt u deze overschrijven?"))
      return false;

    const bool tab = settings.Tab;
    TDateTime start = settings.StartDate;
    TDateTime end = settings.EndDate;
    // Start balances hold for the first day of a year, so the long layout widens the period to
    // whole years: 15 March 2023 to 10 February 2024 becomes 1 January 2023 to 31 December 2024.
    if (settings.Extended) {
      start = EncodeDate(YearOf(settings.StartDate), 1, 1);
      end = EncodeDate(YearOf(settings.EndDate), 12, 31);
    }

    std::string out;
    WriteHeading(out, session, settings.Extended, tab);
    if (settings.Extended) {
      const int firstYear = YearOf(start);
      const int lastYear = YearOf(end);
      for (int s = 1; s <= book.Bronnen.Count(); ++s) {
        // The balance source test comes first, as it also establishes that the number is valid for
        // the calls after it.
        if (!IsBalansBron(book, s) || !BronActiefInPeriode(book, s, firstYear, lastYear)) continue;
        // Only the first year gets start lines; later years in the period follow from the
        // transactions.
        WriteStartLine(out, book, session, s, firstYear, tab);
      }
    }
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) {
      // Both end dates belong to the period.
      if (p->Datum < start || p->Datum > end) continue;
      if (!settings.Extended) {
        WriteShortLine(out, book, session, *p, tab);
        continue;
      }
      // A copy, since the cases below change sign and sources and the book must stay as it is.
      Overschrijvingen t = *p;
      switch (ExportOSKind(book, t)) {
        case 0:
          // The account is already in VanBron; only the sign has to show that the money leaves it.
          t.Bedrag = -t.Bedrag;
          WriteExportLine(out, book, session, t, tab);
          break;
        case 1:
          // Puts the receiving account in VanBron; the amount keeps its sign, so a positive one
          // lands under "bij".
          std::swap(t.VanBron, t.NaarBron);
          WriteExportLine(out, book, session, t, tab);
          break;
        default:
          // Between two accounts: once out of the first, once into the second.
          t.Bedrag = -t.Bedrag;
          // A transfer of 100 from A to B gives a line for A with -100, then one for B with 100,
          // both with the same transaction number.
          WriteExportLine(out, book, session, t, tab);
          t.Bedrag = -t.Bedrag;
          std::swap(t.VanBron, t.NaarBron);
          // The account numbers change places along with the sources, so the second line shows the
          // receiver's number as its own.
          std::swap(t.IBANRekeningnummer, t.IBANTegenrekeningnummer);
          WriteExportLine(out, book, session, t, tab);
          break;
      }
    }
    // The first touch of the file: an exception while the text is being built leaves an existing
    // file alone.
    WriteFileSafely(fileName, Utf8ToCp1252(out));
  } catch (const std::exception& e) {
    ReportError(ekWrite, kExportOSModule, "ExportOverschrijvingen", e.what(), fileName);
    return false;
  }
  ShowInformation("Overschrijvingen ge\xC3\xABxporteerd naar " + fileName);
  return true;
}

void ExportOverschrijvingen(const Book& book, const Session& session, TExportOSWindow& window) {
  window.HideFloatingWindows();
  TExportOSSettings settings;
  if (!window.Show(settings)) return;
  // Kept for comparison, because the export may complete the name. The window then shows the full
  // name whatever the outcome, as the result is not looked at here.
  const std::string typed = settings.FileName;
  ExportOverschrijvingenNaar(book, session, settings);
  if (settings.FileName != typed) window.ShowFileName(settings.FileName);
}

}  // namespace kv
