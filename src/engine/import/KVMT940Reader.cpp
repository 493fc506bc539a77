#include "engine/import/KVMT940Reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVImportChecks.h"
#include "engine/import/KVStatementSaldo.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

int Digits(const std::string& s, std::size_t from, std::size_t n) {
  if (from + n > s.size()) throw EImportLine("Fout bij het omzetten van de datum. ");
  int v = 0;
  for (std::size_t i = from; i < from + n; ++i) {
    if (s[i] < '0' || s[i] > '9') throw EImportLine("Fout bij het omzetten van de datum. ");
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

// The most characters of information (":86:" and the lines after it) one statement line may
// have: far beyond what any bank writes (six lines of 65 is the standard's own limit), and within
// what its import code can hold.
constexpr std::size_t kMT940InformationLimit = 10000;

bool MT940ReaderUpper(char c) { return c >= 'A' && c <= 'Z'; }
char MT940UpperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

// The reference of a statement line when it is an IBAN of more than 16 characters (up to "//"
// or the end of the line, with a valid check number); else "".
std::string WholeIban(const std::string& reference) {
  std::string t = Trim(reference.substr(0, reference.find("//")));
  if (t.size() <= 16 || t.size() > 34) return "";
  if (!(MT940ReaderUpper(t[0]) && MT940ReaderUpper(t[1]) && Digit(t[2]) && Digit(t[3]))) return "";
  for (char c : t)
    if (!MT940ReaderUpper(c) && !Digit(c)) return "";
  return IBANModulo97(t) == 1 ? t : "";
}

// Two capital letters, two digits and letters or digits up to 15..34 characters: written as an
// IBAN, whether or not its check digits hold.
bool IbanShape(const std::string& t) {
  if (t.size() < 15 || t.size() > 34) return false;
  if (!(MT940ReaderUpper(t[0]) && MT940ReaderUpper(t[1]) && Digit(t[2]) && Digit(t[3]))) return false;
  for (char c : t)
    if (!MT940ReaderUpper(c) && !Digit(c)) return false;
  return true;
}

// A text that names an account: an IBAN whose check digits hold, or an old Dutch bank or giro
// number (at most 10 digits, points allowed, a "P" in front of a giro number). References,
// transaction codes and card numbers ("/TRCD/00521/", "AB12CD34EF56", "//1234AB/56") are not.
bool IsAccountText(const std::string& text) {
  const std::string t = UpperCase(Trim(text));
  if (IbanShape(t)) return IBANModulo97(t) == 1;
  std::size_t i = !t.empty() && t[0] == 'P' ? 1 : 0;
  int digits = 0;
  for (; i < t.size(); ++i) {
    if (Digit(t[i])) ++digits;
    else if (t[i] != '.') return false;
  }
  return digits > 0 && digits <= 10;
}

// The tags of the structured information texts: the window's SEPA tags of the format (the fixed
// list: description, creditor, mandate, name, IBAN, BIC, reference, ordering party) at their own
// places, then the tags of the counterparty blocks ("/CNTP/", "/BENM/", "/ORDP/": account, BIC,
// name, city), the kind of payment ("/BUSP/"), the batch reference ("/PREF/") and tags that only
// end the value before them (return reason, ultimate parties, address, purpose, settlement date,
// instruction reference, exchange rate, charges, and the bank's transaction code "/TRCD/" with
// which Rabobank opens the information of its costs, card settlements and incoming transfers).
constexpr std::size_t kSepaTagCount = 15;
std::vector<std::string> StructuredTags(const std::array<std::string, kSepaTagCount>& sepa) {
  std::vector<std::string> tags(sepa.begin(), sepa.end());
  for (const char* extra : {"/CNTP/", "/BENM/", "/ORDP/", "/BUSP/", "/PREF/", "/RTRN/", "/ULTC/", "/ULTD/", "/ULTB/",
                            "/ADDR/", "/PURP/", "/ISDT/", "/IREF/", "/EXCH/", "/CHGS/", "/TRCD/"})
    if (std::find(tags.begin(), tags.end(), std::string(extra)) == tags.end()) tags.emplace_back(extra);
  return tags;
}

// The structured information begins with one of the tags.
bool StartsWithTag(const std::string& text, const std::vector<std::string>& tags) {
  const std::string u = UpperCase(text);
  for (const auto& tag : tags)
    if (!tag.empty() && u.compare(0, tag.size(), tag) == 0) return true;
  return false;
}

// The value of `tag` in a split over `tags`; "" when absent.
std::string TaggedValue(const std::vector<std::string>& tags, const std::vector<std::string>& values,
                        const char* tag) {
  const auto at = std::find(tags.begin(), tags.end(), std::string(tag));
  return at == tags.end() ? std::string() : values[static_cast<std::size_t>(at - tags.begin())];
}

// Eight or eleven capitals and digits, the first six capitals: written as a BIC.
bool BicShape(const std::string& t) {
  if (t.size() != 8 && t.size() != 11) return false;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (!MT940ReaderUpper(t[i]) && (i < 6 || !Digit(t[i]))) return false;
  return true;
}

// The parts of a value written "a/b/c/...": each trimmed, empty ones kept.
std::vector<std::string> SlashParts(const std::string& value) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t slash = value.find('/', from);
    parts.push_back(Trim(value.substr(from, slash == std::string::npos ? std::string::npos : slash - from)));
    if (slash == std::string::npos) return parts;
    from = slash + 1;
  }
}

// The width of a statement line; a line of this length that does not end in a blank was wrapped
// by the bank in the middle of its text.
constexpr std::size_t kMT940LineWidth = 65;

// Counted in the characters of the text as the file writes it: `text` is that text (in a UTF-8
// file the line read again as UTF-8), so a letter of several bytes counts once.
bool MT940LineIsFull(std::string_view text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
  return Utf8Length(text) >= kMT940LineWidth && text.back() != ' ';
}

// The same as the reader counted it before it read the file's characters: in the bytes of the
// line as decoded.
bool MT940LineIsFullInBytes(std::string_view raw) {
  while (!raw.empty() && (raw.back() == '\r' || raw.back() == '\n')) raw.remove_suffix(1);
  return raw.size() >= kMT940LineWidth && raw.back() != ' ';
}

// A line of information joined as the reader once joined the code text: after a line the bank
// ended early (shorter than the line width, or ending in a blank) with a blank between.
void JoinAsBefore(std::string& text, bool& lastFull, const std::string& part, bool partFull) {
  if (part.empty()) return;
  if (!text.empty() && !lastFull) text += ' ';
  text += part;
  lastFull = partFull;
}

char MT940ReaderAt(const std::string& s, std::size_t pos1) { return pos1 >= 1 && pos1 <= s.size() ? s[pos1 - 1] : '\0'; }

class TMT940Reader {
public:
  TMT940Reader(TImportContext& ctx, int formatId, const std::string& fileName)
      : ctx_(ctx), formatId_(formatId), fileName_(fileName) {}

  bool Run(const std::vector<std::string>& lines) {
    ctx_.CurImportRec = ImportRec{};
    tags_ = StructuredTags(ctx_.SepaTags());
    for (const std::string& raw : lines) {
      ++lineNr_;
      const std::string line = Trim(raw);
      rawLineFull_ = MT940LineIsFull(ctx_.FileIsUtf8 ? RedecodeUtf8Text(raw) : raw);
      rawLineFullInBytes_ = MT940LineIsFullInBytes(raw);
      std::string error;
      try {
        Line(line);
      } catch (const std::exception& e) {
        error = e.what();
      }
      if (!GoOnAfterRefusal() || (!error.empty() && !GoOn(lineNr_, error))) return false;
    }
    Finish();
    if (!GoOnAfterRefusal()) return false;
    SetStatementSaldos(ctx_, statements_, fileName_);
    if (!foreign_.empty()) ShowWarning(ForeignCurrencyText(fileName_, foreign_));
    return true;
  }

private:
  // The user's answer to a line refused: "Ja" reads on, "Nee" stops the reading and keeps nothing.
  bool GoOn(int lineNr, const std::string& error) {
    if (AskContinueAfterLineError(lineNr, fileName_, error)) return true;
    ctx_.ImportRecCount = -1;
    return false;
  }

  // A statement line refused only once it is complete (an amount too large for its import code)
  // is asked about under its own ":61:" line's number, before the line that completed it.
  bool GoOnAfterRefusal() {
    if (refusal_.empty()) return true;
    const std::string error = std::move(refusal_);
    refusal_.clear();
    return GoOn(refusalLine_, error);
  }

  // The balance of ":60F:C240101EUR1000,00" (or ":62F:"), negative after the mark "D" (in
  // either case, as on a statement line). False when the line names no currency, or its mark is
  // neither "C" nor "D": a side no bank writes is no balance, never taken for a credit.
  bool Balance(const std::string& rest, bool isCurrency, double& v) {
    std::size_t eur = rest.find("EUR");
    if (eur == std::string::npos && isCurrency) eur = 8;
    if (eur == std::string::npos || eur + 3 > rest.size()) return false;
    const char mark = MT940UpperChar(MT940ReaderAt(rest, 2));
    if (mark != 'C' && mark != 'D') return false;
    if (!ParseNumber(Trim(rest.substr(eur + 3)), v, false, ctx_.Fmt()))
      throw EImportLine("Fout bij het omzetten van het saldo. ");
    if (mark == 'D') v = -v;
    return true;
  }

  // The day of ":60F:C240101EUR..." (or ":62F:"); 0 when it is no date.
  static TDateTime BalanceDate(const std::string& rest) {
    if (rest.size() < 8) return 0;
    for (std::size_t i = 2; i < 8; ++i)
      if (!Digit(rest[i])) return 0;
    const int yy = (rest[2] - '0') * 10 + (rest[3] - '0');
    TDateTime d = 0;
    TryEncodeDate(yy <= 80 ? 2000 + yy : 1900 + yy, (rest[4] - '0') * 10 + (rest[5] - '0'),
                  (rest[6] - '0') * 10 + (rest[7] - '0'), d);
    return d;
  }

  void Line(const std::string& line) {
    std::string tag, rest;
    if (line.size() > 3 && line[0] == ':') {
      tag = line.substr(0, 4);
      rest = line.substr(4);
      // A balance written with a blank after its tag (":60F: C240101EUR...") has its mark, date
      // and currency one place further: the blank is passed by.
      if (tag.compare(0, 3, ":60") == 0 || tag.compare(0, 3, ":62") == 0)
        while (rest.size() > 1 && rest[0] == ':' && rest[1] == ' ') rest.erase(1, 1);
    }
    if (tag == ":20:") {
      statements_.emplace_back();
      descMode_ = stmtMode_ = false;
      unreadStatement_ = false;
    } else if (tag == ":60F" || tag == ":60M") {
      // A statement's first balance opens it; a second one opens the next statement.
      if (statements_.empty() || statements_.back().OpeningKnown || !statements_.back().Lines.empty())
        statements_.emplace_back();
      statements_.back().Datum = BalanceDate(rest);
      statements_.back().Rekening = eigen_;
      unreadStatement_ = false;
      // ":C240101EUR1000,00": the mark, the date, the currency and the balance. The currency
      // holds for the statement's lines; one that is neither euro nor guilder is told, and a
      // field that names no currency refuses the statement's lines, as every currency field does.
      const std::string currency = rest.size() >= 11 ? rest.substr(8, 3) : "";
      std::string code;
      const TImportMunt munt = NameImportCurrency(currency, code);
      if (munt == TImportMunt::Onbekend) {
        unreadStatement_ = true;
        throw EImportLine("Onbekende munt \"" + Trim(currency) + "\" in het beginsaldo (" + tag +
                          ":): de overschrijvingen van dit afschrift zijn niet ingelezen. ");
      }
      const bool isCurrency = !Trim(currency).empty();
      euro_ = munt != TImportMunt::Gulden;
      munt_.clear();
      if (munt == TImportMunt::Andere) {
        munt_ = code;  // kept as the file states it, never converted
        if (foreign_.empty()) foreign_ = code;
      }
      double v = 0;
      if (!Balance(rest, isCurrency, v)) return;
      statements_.back().Opening = v;
      statements_.back().OpeningKnown = true;
    } else if ((tag == ":62F" || tag == ":62M") && !statements_.empty()) {
      closed_ = true;
      descMode_ = stmtMode_ = false;
      TStatementSaldo& statement = statements_.back();
      if (statement.Datum == 0) statement.Datum = BalanceDate(rest);
      statement.EindDatum = BalanceDate(rest);
      if (statement.Rekening.empty()) statement.Rekening = eigen_;
      const std::string currency = rest.size() >= 11 ? rest.substr(8, 3) : "";
      double v = 0;
      try {
        if (!Balance(rest, currency.size() == 3 && std::all_of(currency.begin(), currency.end(), MT940ReaderUpper), v))
          return;
      } catch (const EImportLine&) {
        return;  // a closing balance that cannot be read leaves the opening balance to count from
      }
      statement.Closing = v;
      statement.ClosingKnown = true;
    } else if (tag == ":25:") {
      const std::size_t eur = rest.find("EUR");
      eigen_ = Trim(eur == std::string::npos ? rest : rest.substr(0, eur));
    } else if (tag == ":61:") {
      Finish();
      if (unreadStatement_) {
        // A line of a statement refused with its opening balance: passed by with its information.
        haveRec_ = false;
        descMode_ = stmtMode_ = false;
        return;
      }
      StatementLine(rest);
    } else if (tag == ":86:") {
      descMode_ = true;
      stmtMode_ = false;
      AppendInformation(rest);
    } else if (!tag.empty()) {
      descMode_ = stmtMode_ = false;
      if (tag.compare(0, 3, ":62") == 0 || tag == ":64:" || tag == ":65:") closed_ = true;
    } else if (line.empty()) {
      return;
    } else if (descMode_) {
      AppendInformation(line);
    } else if (stmtMode_) {
      if (IsAccountText(line)) {
        counter_ = line;
        counterFromReference_ = false;
      } else if (referenceIsIban_) {
        // After a reference that is the counter IBAN the bank writes the counter name below it.
        if (ctx_.CurImportRec.Naam.empty()) ctx_.CurImportRec.Naam = CutChars(line, kNaamLen);
      } else if (len61_ > p_ + 16) {
        // The name stands in the column of the statement line after its reference.
        const std::size_t from = static_cast<std::size_t>(p_ + 16);
        const std::size_t count = static_cast<std::size_t>(std::min(len61_ - p_ - 15, 34));
        if (from <= line.size()) ctx_.CurImportRec.Naam = CutChars(Trim(line.substr(from - 1, count)), kNaamLen);
      }
    }
  }

  // A line of information (":86:" or a line after it) of the record being built. Its code text
  // takes every line as it stands, without anything between, the statement's closing
  // information after its last line included, as the import code of a line was always made: the
  // history of every book imported before holds codes made so. The description shown takes only
  // the line's own information, its lines joined readably.
  void AppendInformation(const std::string& part) {
    if (!haveRec_ || refused_) return;
    informationChars_ += Utf8Length(part);
    if (informationChars_ > kMT940InformationLimit) {
      // No bank writes this much about one line: the line is refused, saying why, and the rest
      // of its information passes by unread.
      refused_ = true;
      haveRec_ = false;
      code_.clear();
      desc_.clear();
      throw EImportLine("De informatie (:86:) van de overschrijving op regel " + std::to_string(ctx_.CurImportRec.Regel) +
                        " is langer dan " + std::to_string(kMT940InformationLimit) +
                        " tekens. Zo'n overschrijving schrijft geen bank; zij wordt niet ingelezen");
    }
    code_ += part;
    if (!closed_) ownCode_ += part;
    // Two earlier versions joined the code text with blanks: the first with the statement's
    // closing information and the line width in bytes, the second without it and in characters.
    JoinAsBefore(earlierWithClosing_, earlierWithClosingFull_, part, rawLineFullInBytes_);
    if (!closed_) JoinAsBefore(earlierWithoutClosing_, earlierWithoutClosingFull_, part, rawLineFull_);
    // The information after the closing balance (":62F:", ":64:", ":65:") is the statement's
    // own (a summary such as "/SUM/..."), not its last line's.
    if (!closed_) AppendDescription(part);
  }

  // A description line the bank wrapped at the full line width goes on without a break; after a
  // line it ended early (shorter, or padded with blanks) the next part follows after a blank,
  // unless the line ended inside a tag ("//RE" and "MI/USTD//..."), which is no break between words.
  void AppendDescription(const std::string& part) {
    if (part.empty()) return;
    if (!desc_.empty() && !descLineFull_ && !BreaksATag(desc_, part)) desc_ += ' ';
    desc_ += part;
    descLineFull_ = rawLineFull_;
  }

  bool BreaksATag(const std::string& before, const std::string& after) const {
    for (const std::string& tag : tags_)
      for (std::size_t k = 1; k < tag.size(); ++k)
        if (before.size() >= k && after.size() >= tag.size() - k &&
            UpperCase(before.substr(before.size() - k)) == tag.substr(0, k) &&
            UpperCase(after.substr(0, tag.size() - k)) == tag.substr(k))
          return true;
    return false;
  }

  void StatementLine(const std::string& rest) {
    ImportRec r;
    r.Formaat = static_cast<uint8_t>(formatId_);
    r.Bestand = fileName_;
    r.Regel = lineNr_;
    desc_.clear();
    code_.clear();
    ownCode_.clear();
    earlierWithClosing_.clear();
    earlierWithoutClosing_.clear();
    earlierWithClosingFull_ = earlierWithoutClosingFull_ = false;
    informationChars_ = 0;
    refused_ = false;
    descLineFull_ = false;
    counter_.clear();
    closed_ = false;
    stmtMode_ = true;
    descMode_ = false;
    const std::string s = "    " + rest;
    const std::size_t b = !rest.empty() && rest[0] == ' ' ? 1 : 0;
    const int yy = Digits(s, 4 + b, 2);
    const int year = yy <= 80 ? 2000 + yy : 1900 + yy;
    r.BoekDatum = EncodeDate(year, Digits(s, 6 + b, 2), Digits(s, 8 + b, 2));
    if (r.BoekDatum == 0) throw EImportLine("Fout bij het omzetten van de datum. ");
    std::size_t mark = 11 + b;
    if (MT940ReaderAt(s, 11 + b) > ':') {
      r.ValutaDatum = r.BoekDatum;
    } else if (s.compare(10 + b, 4, "    ") == 0) {
      // Blanks where the optional entry date stands: there is none.
      r.ValutaDatum = r.BoekDatum;
      mark = 15 + b;
    } else {
      r.ValutaDatum = MT940EntryDate(r.BoekDatum, Digits(s, 10 + b, 2), Digits(s, 12 + b, 2));
      if (r.ValutaDatum == 0) throw EImportLine("Fout bij het omzetten van de datum. ");
      mark = 15 + b;
    }
    // "C" credit, "D" debit; a reversal lies on the other side than the line it reverses: "RD" (a
    // debit reversed) is money coming back, "RC" (a credit reversed) money going out. Some banks
    // write the mark in lower case ("d" in ABN AMRO's own example): the same marks. A mark no
    // bank writes ("R" alone, "X", "RX") is refused, never taken for a side.
    const char w1 = MT940ReaderAt(s, mark), w2 = MT940ReaderAt(s, mark + 1);
    const char m1 = MT940UpperChar(w1), m2 = MT940UpperChar(w2);
    const bool reversal = m1 == 'R' && (m2 == 'C' || m2 == 'D');
    if (m1 != 'C' && m1 != 'D' && !reversal) {
      std::string found(1, w1 == '\0' ? ' ' : w1);
      if (m1 == 'R' && MT940ReaderUpper(m2)) found += w2;
      throw EImportLine("Onbekend teken voor af of bij \"" + Trim(found) +
                        "\" (bekend zijn C, D, RC en RD): de regel is niet ingelezen. ");
    }
    r.Bij = m1 == 'C' || (reversal && m2 == 'D');
    std::size_t start = mark + (reversal ? 2 : 1);
    // The third letter of the currency code (the funds code) may stand before the amount.
    if (MT940ReaderUpper(MT940ReaderAt(s, start))) ++start;
    // The amount's digits and decimal comma, then the transaction type (a letter N, F or S and
    // three more); a line without the type has its reference right behind the amount.
    std::size_t end = start - 1;  // 0-based index of the first character after the amount
    while (end < s.size() && (Digit(s[end]) || s[end] == ',' || s[end] == '.')) ++end;
    const bool typed = end < s.size() && (s[end] == 'N' || s[end] == 'F' || s[end] == 'S');
    const std::string amount = start - 1 < s.size() ? s.substr(start - 1, end - (start - 1)) : "";
    double v = 0;
    // An amount begins with a digit: ",01" is no amount a bank writes, never read as 1,00.
    if (!amount.empty() && !Digit(amount[0]))
      throw EImportLine("Fout bij het omzetten van het bedrag \"" + amount + "\": een bedrag begint met een cijfer. ");
    if (!ParseNumber(amount, v, false, ctx_.Fmt())) throw EImportLine("Fout bij het omzetten van het bedrag. ");
    r.Bedrag = v;
    p_ = end > start - 1 ? static_cast<int>(end) + (typed ? 5 : 1) : 31;
    len61_ = static_cast<int>(s.size());
    // The reference is the counter account only when it is written as one; a payment
    // reference or a card number there names no account.
    const std::string reference = p_ <= len61_ ? s.substr(static_cast<std::size_t>(p_ - 1)) : "";
    counter_ = Trim(reference.substr(0, std::min<std::size_t>(16, reference.size())));
    // Some banks put the counter IBAN there, longer than the field's 16 characters: cut to 16 it
    // would name another account.
    const std::string whole = WholeIban(reference);
    if (!whole.empty()) counter_ = whole;
    referenceIsIban_ = IbanShape(Trim(reference.substr(0, reference.find("//"))));
    if (!IsAccountText(counter_)) counter_.clear();
    counterFromReference_ = true;
    ctx_.CurImportRec = r;
    recEigen_ = eigen_;
    recEuro_ = euro_;
    recMunt_ = munt_;
    if (statements_.empty()) statements_.emplace_back();
    recStatement_ = statements_.size() - 1;
    haveRec_ = true;
  }

  void Finish() {
    if (!haveRec_) return;
    haveRec_ = false;
    ImportRec& r = ctx_.CurImportRec;
    r.EigenRekNr = RekNrToNumber(recEigen_);
    r.EigenRekening = CutChars(recEigen_, kRekeningLen);
    r.Euro = recEuro_;
    r.Munt = recMunt_;
    r.TegenRekNr = RekNrToNumber(counter_);
    if (r.TegenRekNr > 0 && r.TegenRekening.empty()) r.TegenRekening = CutChars(counter_, kRekeningLen);
    SplitOmschrijving(r, desc_);
    r.CodeTekst = code_;
    // The statement's closing information belongs to no line: the line is itself without it.
    r.RegelTekst = ownCode_ != code_ ? ownCode_ : std::string();
    r.EerdereCodeTeksten.clear();
    for (const std::string* earlier : {&earlierWithClosing_, &earlierWithoutClosing_})
      if (*earlier != code_ && std::find(r.EerdereCodeTeksten.begin(), r.EerdereCodeTeksten.end(), *earlier) ==
                                   r.EerdereCodeTeksten.end())
        r.EerdereCodeTeksten.push_back(*earlier);
    if (UpperCase(desc_).rfind("/TRTP", 0) == 0 || UpperCase(desc_).rfind("/RTRN/", 0) == 0 || StartsWithTag(desc_, tags_))
      StructuredText(r, tags_);
    // A counter account that only the SEPA block names still gets its number; the statement's
    // own account names no other party.
    if (r.TegenRekNr == 0 && !r.TegenRekening.empty()) r.TegenRekNr = RekNrToNumber(r.TegenRekening);
    ForgetOwnCounterAccount(r);
    try {
      CheckImportAmount(ctx_, r);
    } catch (const EImportLine& e) {
      refusal_ = e.what();
      refusalLine_ = r.Regel;
      return;
    }
    r.ImportCode = CalcCode(r);
    if (ctx_.FileIsUtf8) RedecodeUtf8Texts(r);
    StoreCurImportRec(ctx_);
    statements_[recStatement_].Lines.push_back(ctx_.ImportRecCount);
  }

  // The tagged information ("/TRTP/...", or "/EREF/", "/IBAN/", "/CNTP/", "/BENM/"... without a
  // transaction type) cut into description, counter account, name and the SEPA ids. The account
  // the block names replaces one read from the statement line's reference. Information in which
  // no tag is found stays whole as the description.
  void StructuredText(ImportRec& r, const std::vector<std::string>& tags) {
    // A returned payment opens with its reason ("/RTRN/MS03/EREF/..."): the reason goes in front
    // of the description, the rest is split as any tagged information.
    std::string text = desc_;
    std::string returned;
    if (UpperCase(text).rfind("/RTRN/", 0) == 0) {
      const std::size_t end = text.find('/', 6);
      returned = Trim(text.substr(1, end == std::string::npos ? std::string::npos : end - 1));
      text = end == std::string::npos ? "" : text.substr(end);
    }
    const std::string upper = UpperCase(text);
    if (std::none_of(tags.begin(), tags.end(),
                     [&upper](const std::string& tag) { return !tag.empty() && upper.find(tag) != std::string::npos; }))
      return;  // no tag known in it: the description keeps the whole text
    std::vector<std::string> values(tags.size());
    SplitTaggedFields(text, tags, values);
    for (std::string& value : values)  // without the slashes that close it
      while (!value.empty() && value.back() == '/') value.pop_back();
    auto& v = ctx_.SepaValues;
    std::copy_n(values.begin(), v.size(), v.begin());
    // The unstructured remittance text is marked "USTD//".
    if (UpperCase(v[0]).rfind("USTD//", 0) == 0) v[0] = Trim(v[0].substr(6));
    // The counterparty: "/CNTP/", else the party on the other side of the line (who was paid on a
    // debit, who paid on a credit), each written account/BIC/name/city. A block of another shape
    // (no BIC where it stands, a tag written twice) names no counterparty here: the whole text
    // stays the description, so nothing of it is lost.
    bool whole = false;
    const auto shaped = [&](const char* side, const std::vector<std::string>& parts) {
      const std::size_t first = upper.find(side);
      if (first != std::string::npos && upper.find(side, first + 1) != std::string::npos) return false;
      const std::string account = UpperCase(parts[0]);
      return (account.empty() || IbanShape(account) || IsAccountText(account)) && (parts[1].empty() || BicShape(parts[1]));
    };
    const char* sides[] = {"/CNTP/", r.Bij ? "/ORDP/" : "/BENM/", r.Bij ? "/BENM/" : "/ORDP/"};
    for (const char* side : sides) {
      std::vector<std::string> parts = SlashParts(TaggedValue(tags, values, side));
      parts.resize(std::max<std::size_t>(parts.size(), 3));
      if (parts[0].empty() && parts[1].empty() && parts[2].empty() && upper.find(side) == std::string::npos) continue;
      if (!shaped(side, parts)) {
        whole = true;
        break;
      }
      if (parts[0].empty() && parts[1].empty() && parts[2].empty()) continue;
      if (v[4].empty()) v[4] = parts[0];
      if (v[5].empty()) v[5] = parts[1];
      if (v[3].empty()) v[3] = parts[2];
      break;
    }
    // A batch has its payment reference where a single payment has its own.
    if (v[6].empty()) v[6] = TaggedValue(tags, values, "/PREF/");
    if (counterFromReference_ && !Trim(v[4]).empty()) {
      r.TegenRekening.clear();
      r.TegenRekNr = 0;
    }
    // The description: the return reason, the kind of payment ("Europese Incasso/doorlopend") and
    // the remittance text, each when there.
    std::string description = returned;
    for (const std::string& part : SlashParts(TaggedValue(tags, values, "/BUSP/")))
      if (!part.empty()) description = Trim(description + " " + part);
    if (!v[0].empty()) description = Trim(description + " " + v[0]);
    // Without a remittance text the kind of payment is the description ("/TRTP/SEPA BATCH
    // SALARIS/PREF/..."); without that too, the whole text.
    if (Trim(description).empty() && upper.rfind("/TRTP/", 0) == 0) {
      std::size_t end = text.size();
      for (const std::string& tag : tags)
        if (!tag.empty()) end = std::min(end, upper.find(tag, 6));
      description = Trim(text.substr(6, end - 6));
      while (!description.empty() && description.back() == '/') description.pop_back();
    }
    if (whole || Trim(description).empty()) description = desc_;
    v[0] = description;
    SplitOmschrijving(r, v[0]);
    ApplySepaValues(r, v);
  }

  TImportContext& ctx_;
  int formatId_;
  const std::string& fileName_;
  int lineNr_ = 0;
  // The statements of the file with their balances and lines; the one of the record being built.
  std::vector<TStatementSaldo> statements_;
  std::size_t recStatement_ = 0;
  bool euro_ = true;     // the statement's currency (":60F") is euro
  bool recEuro_ = true;  // the one of the record being built
  std::string foreign_;  // the first currency met that is neither euro nor guilder
  std::string munt_, recMunt_;  // the statement's (the record's) currency when it is neither
  std::vector<std::string> tags_;  // the tags of structured information
  std::string eigen_, recEigen_, counter_;
  std::string desc_;  // the information of the record being built as the user reads it
  std::string code_;  // and as its code text takes it
  std::string ownCode_;  // the same without the statement's closing information
  std::string earlierWithClosing_, earlierWithoutClosing_;  // and as earlier versions took it
  bool earlierWithClosingFull_ = false, earlierWithoutClosingFull_ = false;
  std::size_t informationChars_ = 0;  // the characters of its information so far
  bool refused_ = false;  // its information ran past the limit: the line is not read
  std::string refusal_;  // why the line just completed is not read, until the user is asked
  int refusalLine_ = 0;
  bool stmtMode_ = false, descMode_ = false, haveRec_ = false;
  bool closed_ = false;  // the statement's closing balance came after its last line
  bool unreadStatement_ = false;  // the statement's opening balance named no currency: its lines are not read
  bool rawLineFull_ = false;   // the line being read fills the whole line width
  bool rawLineFullInBytes_ = false;  // counted in its bytes
  bool descLineFull_ = false;  // the last description line did
  bool counterFromReference_ = false;  // the counter account came from the statement line
  bool referenceIsIban_ = false;       // the statement line's reference is written as an IBAN
  int p_ = 0, len61_ = 0;
};

}  // namespace

int CountMT940StatementLines(const std::string& bytes, int cap) {
  int count = 0;
  for (std::size_t i = 0; i < bytes.size() && count < cap;) {
    std::size_t end = bytes.find_first_of("\r\n", i);
    if (end == std::string::npos) end = bytes.size();
    // The line as the reader trims it: blanks and control characters in front do not count.
    std::size_t k = i;
    while (k < end && static_cast<unsigned char>(bytes[k]) <= ' ') ++k;
    if (end - k >= 4 && bytes.compare(k, 4, ":61:") == 0) ++count;
    i = end + 1;
  }
  return count;
}

TDateTime MT940EntryDate(TDateTime valueDate, int month, int day) {
  const int year = YearOf(valueDate);
  TDateTime best = 0;
  for (int y : {year - 1, year, year + 1}) {
    TDateTime d = 0;
    if (!TryEncodeDate(y, month, day, d)) continue;
    if (best == 0 || std::fabs(d - valueDate) < std::fabs(best - valueDate)) best = d;
  }
  return best;
}

bool ReadMT940Format(TImportContext& ctx, int formatId, const std::string& fileName,
                     const std::vector<std::string>& lines) {
  try {
    return TMT940Reader(ctx, formatId, fileName).Run(lines);
  } catch (const std::exception& e) {
    ReportError(ekRead, "KV_OSImporteren", "ReadMT940Format", e.what(), fileName);
    ctx.ImportRecCount = -1;
    return false;
  }
}

}  // namespace kv
