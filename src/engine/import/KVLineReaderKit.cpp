/*
 * Small steps from which a reader of bank lines builds one ImportRec: take a field, convert it,
 * and store it cut to its maximum length. Number and date formats come from the import context, so
 * the same text can convert differently under another format. Conversions that a record depends on
 * throw EImportLine with a text for the user, while the lenient ones give 0. Steps store as they
 * go, so a line that is refused halfway leaves a partly filled record.
 */
#include "engine/import/KVLineReaderKit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/KZUtilsDate.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVImportChecks.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {

namespace lr {

const char* const kDateError = "Fout bij het omzetten van de datum. ";
const char* const kAmountError = "Fout bij het omzetten van het bedrag. ";

std::string TFields::Next() {
  std::string field;
  // A line that has run out gives empty fields however often it is asked, so a line with fewer
  // columns does not fail here but in the conversion that needs the value, if that refuses empty
  // text.
  if (rest_.empty()) return field;
  NextField(rest_, field, sep_);
  return field;
}

// "a;b;1,50" has two semicolons against one comma and gives ';'. A tie, or a line with neither,
// gives the comma.
char SemicolonOrComma(const std::string& line) { return CountChar(line, ';') > CountChar(line, ',') ? ';' : ','; }

char FileSeparator(const TImportContext& ctx, char own) {
  // The separator in the context wins only when it is one of these two; any other value means the
  // reader's own separator is used.
  return ctx.FileSeparator == ';' || ctx.FileSeparator == ',' ? ctx.FileSeparator : own;
}

namespace {
// Every UTF-8 byte except a continuation byte starts a character, so counting these bytes counts
// characters.
bool IsLead(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
// The byte where character `index` (0-based) starts; the text's size when it has fewer.
std::size_t ByteOfChar(const std::string& s, std::size_t index) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!IsLead(s[i])) continue;
    if (chars == index) return i;
    ++chars;
  }
  return s.size();
}
}  // namespace

std::string MidChars(const std::string& line, std::size_t from, std::size_t n) {
  // Positions count from 1. Without this test, from - 1 would wrap round to a huge number.
  if (from < 1) return "";
  const std::size_t a = ByteOfChar(line, from - 1);
  if (a >= line.size()) return "";
  // Counts n characters on from the start found. MidChars("é12", 2, 1) starts at byte 2, since é
  // takes two bytes, and gives "1"; an n past the end takes the rest.
  const std::size_t b = ByteOfChar(line.substr(a), n);
  return line.substr(a, b);
}

std::size_t CharCount(const std::string& text) {
  std::size_t n = 0;
  for (char c : text)
    if (IsLead(c)) ++n;
  return n;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
bool StartsWith(const std::string& text, const std::string& prefix) {
  // A text shorter than the prefix compares unequal, and an empty prefix always matches.
  return text.compare(0, prefix.size(), prefix) == 0;
}

double Number(const TImportContext& ctx, const std::string& text) {
  double v = 0;
  // Unreadable text becomes 0 without a word, which suits only values the record can do without;
  // Amount is the strict counterpart.
  if (!ParseNumber(Trim(text), v, false, ctx.Fmt())) return 0;
  return v;
}

double Amount(const TImportContext& ctx, const std::string& text) {
  double v = 0;
  if (!ParseNumber(Trim(text), v, false, ctx.Fmt())) throw EImportLine(kAmountError);
  return v;
}

void SetSaldo(const TImportContext& ctx, ImportRec& r, const std::string& text) {
  double v = 0;
  // The flag keeps a balance of 0 apart from one that could not be read; both have 0 in Saldo.
  r.SaldoBekend = ParseNumber(Trim(text), v, false, ctx.Fmt());
  r.Saldo = r.SaldoBekend ? v : 0;
}

int32_t WholeNumber(const std::string& text) {
  int32_t v = 0;
  return TryStrToInt(Trim(text), v) ? v : 0;
}

void AmountFromZero(ImportRec& r, double v) {
  // The sign goes into Bij and the amount is stored without it: -12.50 gives Bij false and Bedrag
  // 12.50. Zero counts as credit here.
  r.Bij = v >= 0;
  r.Bedrag = std::fabs(v);
}

void AmountAboveZero(ImportRec& r, double v) {
  // Differs from AmountFromZero in one case only: zero counts as debit.
  r.Bij = v > 0;
  r.Bedrag = std::fabs(v);
}

namespace {
void LineReaderKitMunt(ImportRec& r, TImportMunt munt, const std::string& code) {
  // Cleared first, so that a code is left only for a currency other than the euro and the guilder.
  // Euro is true for such a currency too.
  r.Munt.clear();
  r.Euro = munt != TImportMunt::Gulden;
  // Another currency is not converted from guilders: the amount stays as the file states it.
  if (munt == TImportMunt::Andere) r.Munt = code;
}
}  // namespace

void SetCurrency(ImportRec& r, const std::string& field) {
  std::string code;
  const TImportMunt munt = NameImportCurrency(field, code);
  // Refused before the record is touched, so its currency members keep what they had.
  if (munt == TImportMunt::Onbekend)
    throw EImportLine("Onbekende munt \"" + Trim(field) +
                      "\" in de kolom munt (bekend zijn de euro, de gulden en munten met een code van drie letters "
                      "zoals USD): de regel is niet ingelezen. ");
  LineReaderKitMunt(r, munt, code);
}

bool SignField(const std::string& field, std::initializer_list<const char*> credit,
               std::initializer_list<const char*> debit) {
  // Only the field is put in upper case, so the words in both lists must be given in upper case or
  // they never match. A word in both lists counts as credit.
  const std::string word = UpperCase(Trim(field));
  for (const char* c : credit)
    if (word == c) return true;
  for (const char* d : debit)
    if (word == d) return false;
  // Names every accepted word in the message: {"C"} and {"D"} give "C", "D", each in its quotes.
  std::string known;
  for (const auto* list : {&credit, &debit})
    for (const char* w : *list) known += std::string(known.empty() ? "" : ", ") + "\"" + w + "\"";
  throw EImportLine("Onbekend teken \"" + Trim(field) + "\" in de kolom bij/af (bekend zijn " + known +
                    "): de regel is niet ingelezen. ");
}

void AmountBesideSign(const TImportContext& ctx, ImportRec& r, const std::string& amount, const std::string& sign,
                      std::initializer_list<const char*> credit, std::initializer_list<const char*> debit) {
  const double v = Amount(ctx, amount);
  // A sign word that is not in the lists throws before the test for a minus, so that message comes
  // first when both are wrong.
  r.Bij = SignField(sign, credit, debit);
  if (v < 0)
    throw EImportLine("Het bedrag " + Trim(amount) + " heeft een minteken naast \"" + Trim(sign) +
                      "\" in de kolom bij/af: of het geld bij- of afgeschreven is, staat niet vast. De regel is niet "
                      "ingelezen. ");
  r.Bedrag = v;
}

void SetOwn(ImportRec& r, const std::string& text) {
  r.EigenRekening = CutChars(text, kRekeningLen);
  // The number is taken from the full text, not from the cut one, so the maximum length cannot
  // change it.
  r.EigenRekNr = RekNrToNumber(text);
}
// Leaves EigenRekNr as it was; for text whose number should not be derived.
void SetOwnText(ImportRec& r, const std::string& text) { r.EigenRekening = CutChars(text, kRekeningLen); }
// Takes the account from the context instead of from the line, text and number together, so the
// two stay in step.
void SetOwnHeader(const TImportContext& ctx, ImportRec& r) {
  r.EigenRekening = ctx.EigenRekening;
  r.EigenRekNr = ctx.EigenRekNr;
}
void SetCtr(ImportRec& r, const std::string& text) {
  r.TegenRekening = CutChars(text, kRekeningLen);
  r.TegenRekNr = RekNrToNumber(text);
}
void SetCtrText(ImportRec& r, const std::string& text) { r.TegenRekening = CutChars(text, kRekeningLen); }
void SetNaam(ImportRec& r, const std::string& text) { r.Naam = CutChars(text, kNaamLen); }
void SetCode(ImportRec& r, const std::string& text) { r.Code = CutChars(text, kCodeLen); }
void SetLine(ImportRec& r, int k, const std::string& text) {
  // k counts from 1 and is not checked, so the caller must keep it between 1 and the number of
  // description lines.
  r.OmsRegels[static_cast<std::size_t>(k - 1)] = CutChars(text, kOmsRegelLen);
}

TDateTime MaskDate(const TImportContext& ctx, const std::string& text, const char* mask, bool warn,
                   const std::string& error) {
  const TDateTime d = MaskedTextToDate(text, mask, warn, ctx.Fmt());
  // Also refuses a result that is not a number, which a test for d <= 0 would let through. The
  // caller supplies the message.
  if (!(d > 0)) throw EImportLine(error);
  return d;
}

TDateTime OrderDate(const TImportContext& ctx, const std::string& text, const char* order, bool warn,
                    bool zeroIsError) {
  // Goes by way of the date as text in the user's format, which is then read back with today's
  // date at hand. Empty text means the order did not fit and always throws; a date of 0 throws
  // only if the caller asks for it.
  const std::string shown = ConvertDateByOrder(text, order, warn, ctx.Fmt());
  if (shown.empty()) throw EImportLine(kDateError);
  const TDateTime d = TextToDate(shown, ctx.Fmt(), ctx.session.Today());
  if (zeroIsError && !(d > 0)) throw EImportLine(kDateError);
  return d;
}

TDateTime OrderDirectDate(const TImportContext& ctx, const std::string& text, const char* order, bool zeroIsError) {
  // Converts in one step, without the text in between. With zeroIsError false nothing is checked
  // and the caller has to judge the result.
  const TDateTime d = TextToDateByOrder(text, order, ctx.Fmt());
  if (zeroIsError && !(d > 0)) throw EImportLine(kDateError);
  return d;
}

TDateTime ShownDate(const TImportContext& ctx, const std::string& text, const char* mask) {
  // The same two steps as OrderDate, but guided by a mask, without warnings, and with 0 always an
  // error.
  const std::string shown = MaskedDateToText(text, mask, false, ctx.Fmt());
  if (shown.empty()) throw EImportLine(kDateError);
  const TDateTime d = TextToDate(shown, ctx.Fmt(), ctx.session.Today());
  if (!(d > 0)) throw EImportLine(kDateError);
  return d;
}

TDateTime RenteDatum(const TImportContext& ctx, const std::string& text, const char* order) {
  const std::string shown = ConvertDateByOrder(text, order, false, ctx.Fmt());
  if (shown.empty()) throw EImportLine("Fout bij het omzetten van de rentedatum. " + text);
  const TDateTime d = TextToDate(shown, ctx.Fmt(), ctx.session.Today());
  if (!(d > 0)) throw EImportLine("Fout bij het omzetten van de rentedatum: " + text);
  return d;
}

TDateTime BoekDatumNamed(const TImportContext& ctx, const std::string& text, const char* order) {
  const std::string shown = ConvertDateByOrder(text, order, false, ctx.Fmt());
  // Both failures, text that does not fit the order and a date of 0, come together in the one
  // message below.
  const TDateTime d = shown.empty() ? 0 : TextToDate(shown, ctx.Fmt(), ctx.session.Today());
  if (!(d > 0)) throw EImportLine("Fout bij het omzetten van de boekdatum: " + text);
  return d;
}

std::string JoinBlank(std::initializer_list<std::string> parts) {
  std::string s;
  bool first = true;
  for (const auto& p : parts) {
    // The blank depends on position and not on content, so empty parts keep theirs: "A", "" and
    // "B" give two blanks between A and B.
    if (!first) s += ' ';
    s += p;
    first = false;
  }
  return s;
}

bool MandateRule(TImportContext& ctx, ImportRec& r, std::string& description) {
  const std::string u = UpperCase(description);
  // The position is found in the upper-case copy but used on the description itself, so it holds
  // only as long as UpperCase keeps every byte in its place.
  const std::size_t at = u.find("MANDAAT NUMMER :");
  // All three conditions must hold; otherwise the record and the description stay as they were and
  // the caller can try another rule.
  if (!ctx.SEPAVelden || at == std::string::npos || !Contains(u, "REFERTE :")) return false;
  SplitSepaFields(description, ctx.SepaTagsA, ctx.SepaValues);
  const auto& s = ctx.SepaValues;
  r.IncassantID = CutChars(s[1], kRekeningLen);
  r.MachtigingID = CutChars(s[0], kRekeningLen);
  r.Kenmerk = CutChars(s[6], kRekeningLen);
  // What stands before the mandate text is the name: "SPORTCLUB MANDAAT NUMMER : ..." has the
  // position 10 and gives "SPORTCLUB".
  SetNaam(r, Trim(description.substr(0, at)));
  // Last, because the name above is cut from the old description.
  description = s[2];
  return true;
}

void ReadCodeDatesAmount(TImportContext& ctx, ImportRec& r, TFields& f) {
  SetCode(r, f.Next());
  // Quotes are removed before the conversion. The last argument lets a date of 0 pass, but text
  // that does not fit day, month, year still throws.
  r.BoekDatum = OrderDate(ctx, WithoutChar(f.Next(), '"'), "DMY", false, false);
  r.ValutaDatum = OrderDate(ctx, WithoutChar(f.Next(), '"'), "DMY", false, false);
  // Each field is taken in a statement of its own, which fixes the order of the columns: code,
  // booking date, value date, amount, currency.
  AmountFromZero(r, Amount(ctx, f.Next()));
  SetCurrency(r, f.Next());
}

void SetCtrWhenAccount(ImportRec& r, const std::string& text) {
  // The number is always stored, also when it is below the limit; the account text is then left as
  // it was.
  r.TegenRekNr = RekNrToNumber(text);
  if (r.TegenRekNr >= 11) SetCtrText(r, text);
}

}  // namespace lr

}  // namespace kv
