// What the line readers share: taking fields off a line, reading amounts, accounts and dates
// the few ways the bank formats write them, and cutting texts to their record fields.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/import/KVImportContext.h"

namespace kv::lr {

extern const char* const kDateError;  // "Fout bij het omzetten van de datum. "

// The fields of one line, taken from the front one at a time; a field past the end is empty.
class TFields {
public:
  TFields(const std::string& line, char separator) : rest_(line), sep_(separator) {}
  std::string Next();
  void Skip(int n = 1) {
    for (int k = 0; k < n; ++k) Next();
  }
  const std::string& Rest() const { return rest_; }

private:
  std::string rest_;
  char sep_;
};

// ";" when the line holds more semicolons than commas, else ",".
char SemicolonOrComma(const std::string& line);

// The separator of a format that banks write with ";" or with ",": the one the file's first line
// uses (ctx.FileSeparator, the count the detection makes), else the format's own.
char FileSeparator(const TImportContext& ctx, char own);

// Characters from..from+n-1 (1-based) of a line; what lies past its end reads as empty.
std::string MidChars(const std::string& line, std::size_t from, std::size_t n);
std::size_t CharCount(const std::string& text);

bool Contains(const std::string& text, const std::string& part);
bool StartsWith(const std::string& text, const std::string& prefix);

extern const char* const kAmountError;  // "Fout bij het omzetten van het bedrag. "

// A number as the files write it; 0 when the field is empty or holds no number.
double Number(const TImportContext& ctx, const std::string& text);
// The amount of a line: a field that is empty or holds no number throws EImportLine with
// kAmountError, so the line is never stored as an amount of 0.00.
double Amount(const TImportContext& ctx, const std::string& text);
// The balance after the line from its balance field: known (SaldoBekend) when the field holds a
// number, 0,00 included; an empty field or one without a number gives none.
void SetSaldo(const TImportContext& ctx, ImportRec& r, const std::string& text);
// A whole number; 0 when the text holds none.
int32_t WholeNumber(const std::string& text);

// Amount±: credit from 0 on. Amount>: credit above 0.
void AmountFromZero(ImportRec& r, double v);
void AmountAboveZero(ImportRec& r, double v);

// The currency field of a line (see NameImportCurrency): euro however the file writes it, an empty
// field included; guilders; another currency by its three-letter code keeps its amount as it
// stands, with Munt set. A text that names no currency refuses the line with a message that names
// it, so that an amount is never converted on a guess. (A guilder line dated after 2001 is refused
// once its date is known, by CheckImportAmount.)
void SetCurrency(ImportRec& r, const std::string& field);

// The side of a line from its sign field, compared trimmed and upper-case: true (credit) for one
// of `credit`, false for one of `debit`; any other word refuses the line with a message that
// names it, so that a line is never booked on a side the file does not say.
bool SignField(const std::string& field, std::initializer_list<const char*> credit,
               std::initializer_list<const char*> debit);

// The amount and side of a line whose format writes them apart, in an amount field and a sign
// field: the amount is read (a missing one tells first), the side from the sign word (SignField).
// Such an amount carries no minus; a minus beside a sign word leaves open whether the money came
// in or went out (a debit marked twice, or a reversed one), so the line is refused with a message
// that names both, never booked on a side the file does not plainly say.
void AmountBesideSign(const TImportContext& ctx, ImportRec& r, const std::string& amount, const std::string& sign,
                      std::initializer_list<const char*> credit, std::initializer_list<const char*> debit);

void SetOwn(ImportRec& r, const std::string& text);       // text and number
void SetOwnText(ImportRec& r, const std::string& text);   // text only
void SetOwnHeader(const TImportContext& ctx, ImportRec& r);
void SetCtr(ImportRec& r, const std::string& text);
void SetCtrText(ImportRec& r, const std::string& text);
void SetNaam(ImportRec& r, const std::string& text);
void SetCode(ImportRec& r, const std::string& text);
void SetLine(ImportRec& r, int k, const std::string& text);  // description line k (1..6)

// The date readers; each throws EImportLine with `error` when it gives no date.
// By mask ("YYYYMMDD", "DD-MM-YYYY", ...); `warn` shows the conversion's own warning first.
TDateTime MaskDate(const TImportContext& ctx, const std::string& text, const char* mask, bool warn,
                   const std::string& error = kDateError);
// By order ("DMY", "YMD") through the user's date text; `zeroIsError` false lets a date of 0
// through (only an empty conversion is an error).
TDateTime OrderDate(const TImportContext& ctx, const std::string& text, const char* order, bool warn,
                    bool zeroIsError = true);
// By order, directly.
TDateTime OrderDirectDate(const TImportContext& ctx, const std::string& text, const char* order,
                          bool zeroIsError = true);
// By mask to the user's date text, then read back.
TDateTime ShownDate(const TImportContext& ctx, const std::string& text, const char* mask);

// By order, with the error texts that name the date: "Fout bij het omzetten van de rentedatum. "
// (no conversion) or "...rentedatum: " (no date) for the value date, "...boekdatum: " for the
// booking date, each followed by the field.
TDateTime RenteDatum(const TImportContext& ctx, const std::string& text, const char* order);
TDateTime BoekDatumNamed(const TImportContext& ctx, const std::string& text, const char* order);

// The texts joined by one blank.
std::string JoinBlank(std::initializer_list<std::string> parts);

// The Belgian mandate layout ("MANDAAT NUMMER :" and "REFERTE :" with the SEPA option on):
// creditor S2, mandate S1, reference S7, the name before "MANDAAT NUMMER :"; the description
// becomes S3. False when the layout does not apply.
bool MandateRule(TImportContext& ctx, ImportRec& r, std::string& description);

// The five columns formats 19 and 61 open with: the code, the booking and value dates (quoted,
// by order, a date of 0 let through), the amount and the currency.
void ReadCodeDatesAmount(TImportContext& ctx, ImportRec& r, TFields& f);
// The counter account's number, and its text when the number is a real account (11 or more).
void SetCtrWhenAccount(ImportRec& r, const std::string& text);

}  // namespace kv::lr
