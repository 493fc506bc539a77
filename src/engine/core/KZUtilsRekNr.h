// Account numbers in every shape they reach the program (typed, from bank statements, old
// Dutch bank and giro numbers, IBANs with or without a BIC in front): the one conversion to
// the 64-bit number the book compares accounts by, and the IBAN check and display.
#pragma once

#include <cstdint>
#include <string>

namespace kv {

// IBAN check results.
enum TIBANResult : int {
  ibanGood = 0,
  ibanWrongLength = 1,
  ibanUnknownCountry = 2,
  ibanWrongCheckDigits = 3,
  ibanOtherError = 4,
};

// Removes every blank, comma, hyphen and point, in place.
void RemoveNumberSeparators(std::string& text);

// True when the account text holds letters: two or more, or one that is not the "P" in front
// of an old giro number.
bool IsIBANAccount(const std::string& text);

// The ISO 7064 remainder of an IBAN (1 for a good one); 0 when the text holds anything but
// letters and digits.
int IBANModulo97(const std::string& text);

// The modulo-97 check; blanks are ignored and an empty text passes.
bool CheckIBAN(const std::string& text);

// 0..4 as TIBANResult: length of at least 15, a country from the table with its IBAN length,
// and the check digits.
int IsValidIBANRekNr(const std::string& text);

// The short or long Dutch text of a check result; for any other result the text stays.
void IBANResultText(int result, bool shortText, std::string& text);

// The account number of an account text; 0 when there is none or it cannot be read. Every
// comparison of accounts in the program goes through this.
int64_t RekNrToNumber(const std::string& text);

// Whether `text`, typed into the field `field` that holds an own account (a source's
// "Rekeningnummer"), is an account: "" when it is, an empty text too (no account); otherwise the
// refusal, naming the field. An account is one of:
// - an IBAN: a text that begins as one (two letters, two digits) is one, whatever follows, and is
//   taken only when its check digits hold and, for a country of the table, its length is that
//   country's: a mistyped IBAN would otherwise become the wrong account number;
// - an account number: digits (an old bank or giro number, "P" or masking X's in front, a BIC
//   before it), as RekNrToNumber reads them;
// - an account as a bank writes one without a number (AccountWrittenAsText).
std::string AccountFieldRefusal(const std::string& text, const std::string& field);

// An account written as text, as banks name one in a statement where it has no number of its
// own: a bank's name or code, a slash and the account's digits ("TRIODOSBANK/0390123456", a
// German "37040044/0532013000"); parts of letters and digits, blanks inside allowed, the last part
// digits only. Such an account is kept and compared as its text.
bool AccountWrittenAsText(const std::string& text);

// With the flag and an IBAN: the text without separators in groups of four characters.
std::string FormatIBAN(bool format, const std::string& text);

}  // namespace kv
