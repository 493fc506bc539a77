/*
 * Turns one line of a bank statement into an import record under the rules of a user-made filter.
 * ReadFilterFormat calls ImportLine, which takes either the fixed-width or the separated route
 * into a TFilterLine; that result is then copied into the record of the import context. Both
 * routes share TFilterFields, which cleans texts, reads amounts and balances, and notes in Valuta
 * when an amount proves to be in euro. On both routes the date comes before any search for a
 * source by account, and the debit turn comes after both sides have their sources. The opener set
 * by InstallFilterReader must have loaded a filter before the reader is used.
 */
#include "engine/import/KVFilterImport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVImportRec.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr const char* kFilterImportModule = "KV_HBImpFunctions";

// Drops one blank of the first pair until no pair is left, so a run of any length ends as one
// blank. A single blank at either end stays; callers strip the ends first.
std::string CollapseBlanks(std::string s) {
  std::size_t at;
  while ((at = s.find("  ")) != std::string::npos) s.erase(at, 1);
  return s;
}

// A text made up of nothing but `c` comes back empty, because the second loop stops where the
// first one ended.
std::string StripChar(const std::string& s, char c) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == c) ++b;
  while (e > b && s[e - 1] == c) --e;
  return s.substr(b, e - b);
}

// A number text: digits with points or commas between them.
bool IsDecimalsText(const std::string& s) {
  // Signs, letters and blanks fail the test, but a lone "." or "," passes, so a caller that needs
  // a digit must check for one itself.
  if (s.empty()) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == ','; });
}

// A balance as banks write it, taken apart into its number text and its side: blanks (also
// non-breaking ones), the euro sign and the euro code (which tells the currency) go; a minus or
// plus before or after the number, brackets around it, and a side mark before or after it ("CR"
// or "C" in, "DR", "DB" or "D" out) give the side. False when anything else stands in it, when it
// holds no digit, or when its marks disagree.
bool SplitBalanceText(std::string t, const std::string& euroCode, std::string& number, bool& negative, bool& euro) {
  euro = false;
  // The blanks go first, so that marks set apart by them, as in "1.234,56 CR", end up directly
  // against the number where the end checks look for them.
  for (const char* gone : {" ", "\xC2\xA0", "\xE2\x82\xAC"}) {
    for (std::size_t at; (at = t.find(gone)) != std::string::npos;) t.erase(at, std::string(gone).size());
  }
  std::string upper = UpperCase(t);
  if (!euroCode.empty()) {
    const std::string code = UpperCase(euroCode);
    for (std::size_t at; (at = upper.find(code)) != std::string::npos;) {
      upper.erase(at, code.size());
      euro = true;
    }
  }
  // Each mark found sets a bit, so marks that agree can be combined: "(-5)" gives 1 and is
  // negative, while "(+5)" gives 3 and is refused. No mark at all leaves 0, which counts as
  // positive.
  int sides = 0;  // bit 1: out, bit 2: in
  const auto side = [&sides](bool out) { sides |= out ? 1 : 2; };
  if (upper.size() >= 2 && upper.front() == '(' && upper.back() == ')') {
    upper = upper.substr(1, upper.size() - 2);
    side(true);
  }
  // A side mark or sign at either end, each end at most once.
  const auto take = [&](bool front) {
    // The order matters: the two-letter marks stand before "C" and "D". For "5DR", "DR" must be
    // tried as a whole; for "5CR" the same holds for "CR".
    static const char* const kMarks[] = {"CR", "DR", "DB", "C", "D", "-", "+"};
    for (const char* m : kMarks) {
      const std::string mark = m;
      // A mark must leave at least one character over, so a text that is only "CR" or "-" is not
      // stripped to nothing; it then fails the number test below.
      if (upper.size() <= mark.size()) continue;
      const bool there = front ? upper.compare(0, mark.size(), mark) == 0
                               : upper.compare(upper.size() - mark.size(), mark.size(), mark) == 0;
      if (!there) continue;
      upper.erase(front ? 0 : upper.size() - mark.size(), mark.size());
      side(mark[0] == 'D' || mark[0] == '-');
      return;
    }
  };
  take(true);
  take(false);
  // `number` and `negative` are written only after this test, but `euro` may already be true when
  // the text is refused, so callers must look at the result first.
  if (sides == 3 || !IsDecimalsText(upper) || upper.find_first_of("0123456789") == std::string::npos) return false;
  number = upper;
  negative = sides == 1;
  return true;
}

// A whole number as the user wrote it; throws as the platform's conversion does.
int FilterImportWholeNumber(const std::string& text) {
  const std::string t = Trim(text);
  int v = 0;
  // The conversion must reach the end of the trimmed text, so "12a" and "12,5" are refused rather
  // than read as 12. The exception ends the reading of the whole line and is caught in ImportLine.
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size())
    throw std::runtime_error("'" + text + "' is not a valid integer value");
  return v;
}

// A source index of a filter or a line: anything outside the book's sources is none.
int SourceIndex(const Book& book, int index) { return book.Bronnen.Valid(index) ? index : 0; }

std::string FilterImportBronNaam(const Book& book, int index) { return book.Bronnen.Valid(index) ? book.Bronnen[index].Naam : ""; }

// The success flag of ParseNumber is not passed on here. FilterBalance calls ParseNumber itself
// because it has to tell a balance of zero from no balance.
double FilterImportNumber(const std::string& text, const TFormatSettings& fs) {
  double v = 0;
  ParseNumber(text, v, false, fs);
  return v;
}

// An empty date format in the filter means the user's own format, so no conversion is needed;
// upper and lower case count as the same.
bool DiffersFromUserFormat(const ImpFilterRec& f, const TFormatSettings& fs) {
  return !f.DatumFormaat.empty() && UpperCase(f.DatumFormaat) != UpperCase(fs.ShortDateFormat);
}

// The year of a date, 0 for no date.
int YearOfDate(TDateTime d) { return d > 0 ? YearOf(d) : 0; }

// Numbers and names of the sources are exchanged together so that they keep pointing at the same
// source. The account numbers and account texts stay where they are. Run it once, after both sides
// are filled: a second run would swap them back.
void TurnIntoDebit(TFilterLine& t) {
  std::swap(t.VanBron, t.NaarBron);
  std::swap(t.VanBronNaam, t.NaarBronNaam);
  t.Bedrag = std::fabs(t.Bedrag);
  t.OrigineelBedrag = std::fabs(t.OrigineelBedrag);
  t.Af = true;
}

// A negative amount is a debit whatever the mark says. A positive one is a debit only when a mark
// was read and equals a non-empty code: with code "D", a mark "d" and 12.50 give a debit. An empty
// code never matches, not even an empty mark.
bool IsDebit(const ImpFilterRec& f, bool markRead, const std::string& mark, double amount) {
  const std::string code = UpperCase(f.AfCode);
  return ((!code.empty() && markRead) || amount < 0) && ((markRead && UpperCase(mark) == code) || amount < 0);
}

// Every value other than 1 is converted, so an undecided currency (2) is treated as guilders. The
// rate is guilders per euro: at 2.20371, an amount of 220.371 becomes 100.
double InEuro(const Session& session, uint8_t valuta, double amount) {
  return valuta == 1 ? amount : amount / session.Regional.GuldenRate;
}

// An empty field gives date 0, which the rest of the code takes as no date. Only the separated
// layout sets `byOrder`, and then a format of exactly three characters is read as the order of the
// date parts; other formats are used as a mask.
TDateTime ReadDate(const ImpFilterRec& f, const Session& session, const std::string& field, bool byOrder) {
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  std::string text = field;
  if (DiffersFromUserFormat(f, fs) && !field.empty()) {
    text = byOrder && f.DatumFormaat.size() == 3 ? ConvertDateByOrder(field, f.DatumFormaat, true, fs)
                                                 : MaskedDateToText(field, f.DatumFormaat, true, fs);
  }
  return text.empty() ? 0 : TextToDate(text, fs, session.Today());
}

void ImportSeparated(const Book& book, const Session& session, const ImpFilterRec& f, const std::string& line,
                     TFilterLine& t) {
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  TFilterFields in(f, fs, line);
  in.Valuta = f.ValutaModus;
  double amount = 0;
  std::string mark;
  bool markRead = false;
  // A column kind of 0 ends the list. The loop also stops when the line runs out, so columns
  // missing at the end keep their defaults.
  for (std::size_t c = 0; c < f.Kolommen.size() && f.Kolommen[c] != 0 && !in.Rest().empty(); ++c) {
    const int kind = f.Kolommen[c];
    // This must be asked before the field is taken, since NextFilterField removes the quote.
    // FilterAmount and FilterBalance need it to know whether a comma could have split the number.
    const bool quoted = in.RestStartsQuoted();
    const std::string field = in.NextFilterField();
    switch (kind) {
      case 1:
        t.Datum = ReadDate(f, session, field, true);
        break;
      case 2:
      case 17:
      case 18:
        // The first amount column that is not zero counts. With column 17 empty and 25 in column
        // 18, the amount becomes -25, which the debit turn below makes 25 with Af set; the
        // original amount is stored before the sign change.
        if (amount == 0) {
          amount = in.FilterAmount(field, quoted);
          t.OrigineelBedrag = amount;
          if (kind == 18) amount = -amount;
        }
        break;
      case 3: case 4: case 5: case 6: case 7: case 8:
        t.Omschrijving = CutToShortString(t.Omschrijving + field + " ", 255);
        break;
      case 9:
        // The column decides only when the filter leaves the currency open (2). Anything but the
        // euro code then means guilders.
        if (f.ValutaModus == 2) in.Valuta = UpperCase(field) == UpperCase(f.EuroCode) ? 1 : 0;
        break;
      case 10:
        mark = field;
        markRead = true;
        break;
      case 11: t.VanBronNaam = field; break;
      case 12: t.NaarBronNaam = field; break;
      case 13:
        // An empty field leaves the source at 0 for the fallbacks below. A text that is no whole
        // number throws and so rejects the line.
        if (!field.empty()) t.VanBron = SourceIndex(book, FilterImportWholeNumber(field));
        break;
      case 14:
        if (!field.empty()) t.NaarBron = SourceIndex(book, FilterImportWholeNumber(field));
        break;
      case 15:
        if (!field.empty()) {
          t.Rekeningnummer = RekNrToNumber(field);
          t.NaarRekening = field;
        }
        break;
      case 16:
        if (!field.empty()) {
          t.Tegenrekeningnummer = RekNrToNumber(field);
          t.VanRekening = field;
        }
        break;
      case 19: t.RelatieTekst = field; break;
      case 20: t.CodeTekst = CutChars(field, 12); break;
      case 21:
        t.SaldoBekend = in.FilterBalance(field, quoted, t.Saldo);
        break;
      case 22: t.IncassantID = CutChars(field, 35); break;
      case 23: t.MachtigingID = CutChars(field, 35); break;
      case 24: t.Kenmerk = CutChars(field, 35); break;
      case 25: t.Opmerking = field; break;
      case 26: t.AantalAandelen = FilterImportNumber(field, fs); break;
      case 27: t.PrijsPerAandeel = FilterImportNumber(field, fs); break;
      case 28: t.Kosten = in.FilterAmount(field, quoted); break;
      default: break;  // "Leeg Veld" and kinds this program does not know
    }
  }
  // The same account on both sides is kept as own account only. This has to come before the search
  // below, which would otherwise look up that one account for both sides.
  if (t.Rekeningnummer == t.Tegenrekeningnummer) {
    t.Tegenrekeningnummer = 0;
    t.VanRekening.clear();
  }
  // The year is taken after the loop because the filter sets the column order, so the date may
  // come after the accounts. The search by account depends on it.
  const int year = YearOfDate(t.Datum);
  // A side without a source name takes its source's, else that of the source holding its
  // account (the receiving side prefers a bank account), else the filter's standard name.
  const auto nameSide = [&](int& bron, std::string& naam, int64_t account, bool preferBank,
                            const std::string& standard) {
    if (!naam.empty()) return;
    if (bron > 0) {
      naam = FilterImportBronNaam(book, bron);
    } else if (account > 0) {
      const int b = FindBronByRekeningNr(book, year, preferBank, account);
      if (b > 0) {
        bron = b;
        naam = FilterImportBronNaam(book, b);
      }
    }
    if (naam.empty()) naam = standard;
  };
  nameSide(t.VanBron, t.VanBronNaam, t.Tegenrekeningnummer, false, f.StdVanBron);
  nameSide(t.NaarBron, t.NaarBronNaam, t.Rekeningnummer, true, f.StdNaarBron);
  // The standard numbers come last on purpose. Set earlier, they would make `bron` greater than 0
  // in nameSide and the search by account would be skipped.
  if (t.VanBron == 0) t.VanBron = SourceIndex(book, f.StdVanBronNr);
  if (t.NaarBron == 0) t.NaarBron = SourceIndex(book, f.StdNaarBronNr);
  t.Boekjaar = year;
  // The currency is settled only after all columns are read, since a currency column or a euro
  // code may come after the amount. Conversion to euro therefore waits until here.
  t.Valuta = in.Valuta;
  t.Bedrag = InEuro(session, t.Valuta, amount);
  if (IsDebit(f, markRead, mark, t.Bedrag)) TurnIntoDebit(t);
}

// The text at the positions of a kind, bounded by the line; blanks off both ends.
class TFixedFields {
public:
  // Keeps references to the filter and the line, so both must outlive this object. The helper gets
  // an empty rest, because fixed fields are cut by position and not taken off one by one.
  TFixedFields(const ImpFilterRec& f, const TFormatSettings& fs, const std::string& line)
      : fields_(f, fs, ""), f_(f), line_(line) {}
  std::string operator()(int kind) const {
    // Positions count from 1 and the end is exclusive: 5 and 9 give the four bytes 5 to 8. A line
    // that stops at byte 6 gives two of them, and one that stops before 5 gives an empty text.
    const auto [first, end] = FilterPositions(f_, kind);
    if (first < 1 || end <= first) return "";
    const std::size_t from = static_cast<std::size_t>(first - 1);
    if (from >= line_.size()) return "";
    const std::size_t len = std::min(static_cast<std::size_t>(end - first), line_.size() - from);
    return fields_.CleanFilterField(line_.substr(from, len), ' ');
  }
  // Tells whether the filter assigns positions to the kind, not whether this line has text there.
  bool Present(int kind) const {
    const auto [first, end] = FilterPositions(f_, kind);
    return first != end;
  }
  // Passing true for `quoted` turns off the taking back of decimals, as a comma cannot split a
  // fixed field.
  double Amount(int kind) { return fields_.FilterAmount((*this)(kind), true); }
  bool Balance(int kind, double& value) { return Present(kind) && fields_.FilterBalance((*this)(kind), true, value); }
  uint8_t& Valuta() { return fields_.Valuta; }

private:
  TFilterFields fields_;
  const ImpFilterRec& f_;
  const std::string& line_;
};

void ImportFixed(const Book& book, const Session& session, const ImpFilterRec& f, const std::string& line,
                 TFilterLine& t) {
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  TFixedFields field(f, fs, line);
  t.Datum = ReadDate(f, session, field(1), false);
  const int year = YearOfDate(t.Datum);
  // The currency is set before the amounts are read, because an amount holding the euro code may
  // still change it to 1. That is why t.Valuta is copied only after them.
  field.Valuta() = f.ValutaModus == 2 ? (UpperCase(field(9)) == UpperCase(f.EuroCode) ? 1 : 0) : f.ValutaModus;
  double amount = field.Amount(2);
  if (amount == 0) amount = field.Amount(17);
  if (amount == 0) amount = field.Amount(18);
  t.OrigineelBedrag = amount;
  t.Valuta = field.Valuta();
  t.Bedrag = InEuro(session, t.Valuta, amount);
  for (int k = 3; k <= 8; ++k)
    if (field.Present(k)) t.Omschrijving = CutToShortString(t.Omschrijving + field(k) + " ", 255);
  const std::string van = field(13), naar = field(14);
  t.VanBron = SourceIndex(book, van.empty() ? f.StdVanBronNr : FilterImportWholeNumber(van));
  t.NaarBron = SourceIndex(book, naar.empty() ? f.StdNaarBronNr : FilterImportWholeNumber(naar));
  t.VanBronNaam = field(11).empty() ? f.StdVanBron : field(11);
  t.NaarBronNaam = field(12).empty() ? f.StdNaarBron : field(12);
  // A source found by account number replaces the number and name set above; when none is found,
  // those stay.
  if (const std::string own = field(16); !own.empty()) {
    t.Rekeningnummer = RekNrToNumber(own);
    t.NaarRekening = own;
    if (const int b = FindBronByRekeningNr(book, year, true, t.Rekeningnummer); b > 0) {
      t.VanBron = b;
      t.VanBronNaam = FilterImportBronNaam(book, b);
    }
  }
  if (const std::string other = field(15); !other.empty()) {
    t.Tegenrekeningnummer = RekNrToNumber(other);
    t.VanRekening = other;
    if (const int b = FindBronByRekeningNr(book, year, false, t.Tegenrekeningnummer); b > 0) {
      t.NaarBron = b;
      t.NaarBronNaam = FilterImportBronNaam(book, b);
    }
  }
  // A mark counts as read once the filter has positions for it, even if the line is blank there.
  // The turn must follow the searches by account, or they would overwrite the exchanged sources.
  if (IsDebit(f, field.Present(10), field(10), t.Bedrag)) TurnIntoDebit(t);
  t.RelatieTekst = field(19);
  t.CodeTekst = CutChars(field(20), 12);
  t.SaldoBekend = field.Balance(21, t.Saldo);
  t.IncassantID = CutChars(field(22), 35);
  t.MachtigingID = CutChars(field(23), 35);
  t.Kenmerk = CutChars(field(24), 35);
  t.Opmerking = field(25);
  t.AantalAandelen = FilterImportNumber(field(26), fs);
  t.PrijsPerAandeel = FilterImportNumber(field(27), fs);
  t.Kosten = field.Amount(28);
  t.Boekjaar = year;
}

}  // namespace

std::string TFilterFields::NextFilterField() {
  std::string field;
  if (!rest_.empty() && rest_[0] == '"') {
    rest_.erase(0, 1);
    const std::size_t close = rest_.find('"');
    if (close == std::string::npos) {
      rest_.erase(0, 1);
    } else {
      // The closing quote is kept here and stripped below, while the separator behind it goes as
      // well. For "a,b",c the field becomes a,b and the rest is c. The minimum covers a quoted
      // field that ends the line.
      field = rest_.substr(0, close + 1);
      rest_.erase(0, std::min(rest_.size(), close + 2));
    }
  } else {
    const std::size_t sep = rest_.find(static_cast<char>(filter_.Scheidingsteken));
    if (sep == std::string::npos) {
      field = rest_;
      rest_.clear();
    } else {
      field = rest_.substr(0, sep);
      rest_.erase(0, sep + 1);
    }
  }
  // Blanks, then quotes; blanks inside the quotes go as well, so "EUR " compares as EUR.
  field = Trim(StripChar(Trim(field), '"'));
  return filter_.DubbeleSpaties == 1 ? CollapseBlanks(field) : field;
}

double TFilterFields::FilterAmount(std::string text, bool quoted) {
  RemoveChar(text, ' ');
  if (filter_.DecimaalTeken == 1) RemoveChar(text, ',');
  if (filter_.DecimaalTeken == 2) RemoveChar(text, '.');
  // An empty amount returns before the next field is looked at; otherwise a number in the
  // following column would be taken for its decimals.
  if (text.empty()) return 0;
  // An amount with a decimal comma in a comma-separated line lost its decimals to the next
  // field. Only a number is taken back: a whole amount keeps the column after it.
  if (!quoted && filter_.Scheidingsteken == ',' && text.find('.') == std::string::npos) {
    // The look ahead works on a copy, so when the next field is no number the rest of this line is
    // unchanged and that field stays available for its own column.
    TFilterFields peek(filter_, fs_, rest_);
    const std::string next = peek.NextFilterField();
    if (IsDecimalsText(next)) {
      rest_ = peek.rest_;
      text += "," + next;
    }
  }
  const std::string code = UpperCase(filter_.EuroCode);
  if (!code.empty()) {
    // The position found in the upper-case copy is used in the text itself, so UpperCase must not
    // change the length.
    const std::size_t at = UpperCase(text).find(code);
    if (at != std::string::npos) {
      text.erase(at, code.size());
      Valuta = 1;
    }
  }
  return FilterImportNumber(text, fs_);
}

bool TFilterFields::FilterBalance(std::string text, bool quoted, double& value) {
  value = 0;
  std::string number;
  bool negative = false, euro = false;
  if (!SplitBalanceText(text, filter_.EuroCode, number, negative, euro)) return false;
  if (filter_.DecimaalTeken == 1) RemoveChar(number, ',');
  if (filter_.DecimaalTeken == 2) RemoveChar(number, '.');
  // A balance with a decimal comma in a comma-separated line lost its decimals (and what stands
  // after them) to the next field, as an amount does: taken back when that field is the rest of
  // a balance.
  if (!quoted && filter_.Scheidingsteken == ',' && number.find('.') == std::string::npos) {
    // The second part may carry the sign or side of the whole: "1234" and "56 CR" give 1234.56,
    // "1234" and "56-" give -1234.56. A next field with a point or comma of its own is not taken
    // as decimals.
    TFilterFields peek(filter_, fs_, rest_);
    std::string decimals;
    bool negativeToo = false, euroToo = false;
    const std::string next = peek.NextFilterField();
    if (next.find_first_of(".,") == std::string::npos &&
        SplitBalanceText(next, filter_.EuroCode, decimals, negativeToo, euroToo)) {
      rest_ = peek.rest_;
      number += "," + decimals;
      negative = negative || negativeToo;
      euro = euro || euroToo;
    }
  }
  // The value is put back to 0 because a failed conversion may have written to it.
  if (!IsDecimalsText(number) || !ParseNumber(number, value, false, fs_)) {
    value = 0;
    return false;
  }
  if (negative) value = -value;
  // The currency changes only once the whole balance is accepted, so a refused text has no effect
  // on the amounts.
  if (euro) Valuta = 1;
  return true;
}

std::string TFilterFields::CleanFilterField(const std::string& field, char c) const {
  const std::string s = StripChar(field, c);
  return filter_.DubbeleSpaties == 1 ? CollapseBlanks(s) : s;
}

bool ImportLine(const Book& book, const Session& session, const ImpFilterRec& filter, const std::string& line,
                TFilterLine& out) {
  // Clearing the result first keeps values of an earlier line out when the caller reuses the same
  // object.
  out = TFilterLine{};
  out.Valuta = filter.ValutaModus;
  if (line.empty()) return false;
  try {
    if (filter.VasteLengte == 1)
      ImportFixed(book, session, filter, line, out);
    else
      ImportSeparated(book, session, filter, line, out);
    return true;
  } catch (const std::exception& e) {
    ReportError(ekFunction, kFilterImportModule, "ImportLine", e.what(), "", "Import regel:" + line);
    // Other fields may be partly filled when the exception comes, so callers must go by the result
    // and not read the rest.
    out.Datum = 0;
    return false;
  }
}

bool ReadFilterFormat(TImportContext& ctx, const ImpFilterRec& filter, const std::string& line) {
  TFilterLine t;
  if (!ImportLine(ctx.book, ctx.session, filter, line, t)) return false;
  // The record is touched only after the line was read, so a failing line leaves the previous
  // contents in place.
  ImportRec& r = ctx.CurImportRec;
  r = ImportRec{};
  // The description is split first, so the assignments below have the last word on every field
  // they set.
  SplitOmschrijving(r, t.Omschrijving);
  r.BoekDatum = t.Datum;
  r.ValutaDatum = t.Datum;
  r.Bedrag = t.Bedrag;
  // ImportLine has already converted the amount, whatever the currency of the file.
  r.Euro = true;
  r.Bij = !t.Af;
  r.EigenRekNr = t.Rekeningnummer;
  r.TegenRekNr = t.Tegenrekeningnummer;
  r.EigenRekening = CutChars(t.NaarRekening, kRekeningLen);
  r.TegenRekening = CutChars(t.VanRekening, kRekeningLen);
  r.Naam = CutChars(t.RelatieTekst, kNaamLen);
  r.Code = CutChars(t.CodeTekst, kCodeLen);
  r.IncassantID = t.IncassantID;
  r.MachtigingID = t.MachtigingID;
  r.Kenmerk = t.Kenmerk;
  r.Saldo = t.Saldo;
  r.SaldoBekend = t.SaldoBekend;
  r.Opmerking = CutChars(t.Opmerking, kOpmerkingLen);
  r.Aantal = t.AantalAandelen;
  r.Koers = t.PrijsPerAandeel;
  r.Kosten = t.Kosten;
  // Costs are added to a share purchase only when the amount is the bare price: 10 shares at 20
  // with 5 costs and amount 200 become 205. An amount of 205 already differs by 5 and is left
  // alone, so costs are not counted twice.
  if (r.Aantal > 0 && r.Kosten > 0 && t.Af && std::fabs(r.Aantal * r.Koers - r.Bedrag) < 0.01) r.Bedrag += r.Kosten;
  const int year = YearOfDate(t.Datum);
  const auto activeByName = [&](const std::string& name) {
    // Outside these years, and so also without a date (year 0), no source is looked up and both
    // sides stay 0.
    if (year < 1980 || year > 2049) return 0;
    const int b = FindBronByName(ctx.book, name);
    return b > 0 && ctx.book.Bronnen[b].ActiveIn(year) ? b : 0;
  };
  // The sources are found again by name, and only active ones count; the source numbers in `t` are
  // not used here. The names already stand in their order after the debit turn.
  r.VanBron = activeByName(t.VanBronNaam);
  r.NaarBron = activeByName(t.NaarBronNaam);
  return true;
}

void InstallFilterReader(TImportContext& ctx) {
  // Both functions below hold this pointer, so the filter lives as long as either of them and the
  // reader sees what the opener loaded last.
  auto loaded = std::make_shared<ImpFilterRec>();
  ctx.FilterOpener = [loaded](const std::string& fileName, TImportFilterInfo& info) {
    ImpFilterRec f;
    // The filter is read into a local first, so a failed opening leaves the one loaded before in
    // use.
    if (!OpenFilter(fileName, f)) return false;
    *loaded = f;
    info.EersteRegel = f.EersteRegel;
    info.RegelEinde = f.LineFeeds;
    info.Utf16 = f.Utf16 == 1;
    return true;
  };
  ctx.FilterReader = [loaded](TImportContext& c, const std::string& line) { ReadFilterFormat(c, *loaded, line); };
}

}  // namespace kv
