/*
 * Reads an account text as a 64-bit number, checks and groups IBANs, and decides whether a typed
 * field is acceptable. Nothing is kept between calls; the functions share only two constant
 * tables. Those that accept a BIC clean the text in one order: trim and capitals, then the BIC cut
 * off at its blank, then the separators removed. AccountFieldRefusal ties the rest together: it
 * tries the text as an IBAN, through IsValidIBANRekNr down to IBANModulo97, then as a number,
 * where RekNrToNumber has the last word, then as an account written as text.
 */
#include "engine/core/KZUtilsRekNr.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVCp1252.h"

namespace kv {
namespace detail {

struct TIBANCountry {
  const char* code;
  int length;
};

// The countries the program knows, with the IBAN length of each.
constexpr TIBANCountry kIBANCountries[] = {
    {"AL", 28}, {"AD", 24}, {"BE", 16}, {"BA", 20}, {"BG", 22}, {"CY", 28}, {"DK", 18}, {"DE", 22},
    {"EE", 20}, {"FI", 18}, {"FR", 27}, {"GI", 23}, {"GR", 27}, {"GB", 22}, {"HU", 28}, {"IS", 26},
    {"IE", 22}, {"IL", 23}, {"IT", 27}, {"HR", 21}, {"LV", 21}, {"LI", 21}, {"LT", 20}, {"LU", 20},
    {"MK", 19}, {"MT", 31}, {"MU", 30}, {"MC", 27}, {"ME", 22}, {"NL", 18}, {"NO", 15}, {"AT", 20},
    {"PL", 28}, {"PT", 25}, {"RO", 24}, {"SM", 27}, {"RS", 22}, {"SK", 24}, {"SI", 19}, {"ES", 24},
    {"CZ", 24}, {"TN", 24}, {"TR", 26}, {"SE", 24}, {"CH", 21}, {"SA", 24}, {"LB", 28}, {"GL", 18},
    {"GE", 22}, {"FO", 18},
};

struct TIBANText {
  const char* shortText;
  const char* longText;
};

// Indexed directly by the check result, so the rows must keep the order of TIBANResult.
constexpr TIBANText kIBANTexts[] = {
    {"Goed IBAN nummer", "Goed IBAN nummer"},
    {"Verkeerde lengte", "IBAN nummer met verkeerde lengte"},
    {"Onbekende landencode", "IBAN nummer met onbekende landencode"},
    {"Foutief controlecijfer", "IBAN nummer met foutief controlecijfer"},
    {"IBAN Onbekende error", "IBAN nummer onbekende error"},
};

// Knows capitals only, so callers put the text through UpperCase first.
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool UtilsRekNrIsDigit(char c) { return c >= '0' && c <= '9'; }

bool UtilsRekNrStartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace detail

void RemoveNumberSeparators(std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != ',' && c != '-' && c != '.') out += c;
  text = out;
}

bool IsIBANAccount(const std::string& text) {
  std::string s = Trim(text);
  if (s.empty()) return false;
  RemoveNumberSeparators(s);
  s = UpperCase(s);
  int letters = 0;
  for (char c : s) letters += detail::IsLetter(c) ? 1 : 0;
  // This exit also covers a text of nothing but separators, which is empty by now and has no s[0]
  // to look at. A single letter is judged by the first character: "P1234" gives false, "1234A"
  // true.
  if (letters == 0) return false;
  if (letters >= 2) return true;
  return s[0] != 'P';
}

int IBANModulo97(const std::string& text) {
  std::string s = UpperCase(text);
  const std::size_t iban = s.find("IBAN");
  if (iban != std::string::npos) s.erase(iban, 4);
  const std::size_t head = std::min<std::size_t>(4, s.size());
  // The remainder is taken with country and check digits at the end: "NL00BANK1" becomes
  // "BANK1NL00".
  s = s.substr(head) + s.substr(0, head);
  std::string digits;
  for (char c : s) {
    // A letter becomes two digits, A = 10 up to Z = 35, so "NL" adds "2321". The 0 for any other
    // character cannot be mistaken for the 1 of a good IBAN.
    if (detail::UtilsRekNrIsDigit(c)) digits += c;
    else if (detail::IsLetter(c)) digits += std::to_string(c - 'A' + 10);
    else return 0;
  }
  if (digits.empty()) return 0;
  // The remainder piece by piece, never more than nine digits at a time.
  int remainder = 0;
  // Reducing after each digit gives the same remainder as the whole number would: 1234 runs
  // through 1, 12, 26 and ends at 70. The value before reduction is at most 96 * 10 + 9 = 969, so
  // text length cannot overflow it.
  for (char c : digits) remainder = (remainder * 10 + (c - '0')) % 97;
  return remainder;
}

bool CheckIBAN(const std::string& text) {
  try {
    // Only blanks go; a hyphen or point left in the text makes IBANModulo97 return 0 and the check
    // fail.
    const std::string s = WithoutChar(text, ' ');
    if (s.empty()) return true;
    return IBANModulo97(s) == 1;
  } catch (const std::exception& e) {
    ReportError(ekFunction, "KZUtils", "CheckIBAN", e.what());
    return false;
  }
}

int IsValidIBANRekNr(const std::string& text) {
  int result = ibanOtherError;
  try {
    // 15 is the shortest length in the table (NO). Blanks still count here; the comparison with
    // the country's own length is made without them.
    if (Utf8Length(text) < 15) return ibanWrongLength;
    const std::string s = WithoutChar(text, ' ');
    const std::string country = UpperCase(s.substr(0, 2));
    bool matched = false;
    for (const auto& entry : detail::kIBANCountries) {
      if (country != entry.code) continue;
      matched = true;
      if (static_cast<int>(Utf8Length(s)) == entry.length) {
        if (CheckIBAN(s)) {
          result = ibanGood;
          break;
        }
        result = ibanWrongCheckDigits;
      } else {
        result = ibanWrongLength;
      }
    }
    // Still ibanOtherError means no table row decided anything; without a match the country is
    // unknown.
    if (result == ibanOtherError && !matched) result = ibanUnknownCountry;
  } catch (const std::exception& e) {
    ReportError(ekFunction, "KZUtils", "IsValidIBANRekNr", e.what());
  }
  return result;
}

void IBANResultText(int result, bool shortText, std::string& text) {
  if (result < 0 || result > 4) return;
  const auto& t = detail::kIBANTexts[result];
  text = shortText ? t.shortText : t.longText;
}

int64_t RekNrToNumber(const std::string& text) {
  std::string s = Trim(UpperCase(text));
  if (s.empty()) return 0;

  if (detail::IsLetter(s[0]) && Utf8Length(s) >= 6) {
    // An IBAN has digits in third and fourth place, so it is never taken for a BIC here. Six
    // characters are at least six bytes, which keeps s[i] in range.
    bool bicInFront = true;
    for (std::size_t i = 0; i < 6; ++i) bicInFront = bicInFront && detail::IsLetter(s[i]);
    if (bicInFront) {
      const std::size_t blank = s.find(' ');
      // Without a blank nothing marks where the account begins, so a text such as "BANKNAME/123"
      // gives 0.
      if (blank == std::string::npos) return 0;
      s = Trim(s.substr(blank + 1));
    } else if (detail::UtilsRekNrStartsWith(s, "XXXX")) {
      RemoveChar(s, 'X');  // a masked account
    }
  }
  RemoveNumberSeparators(s);
  // The digit test keeps country codes such as PL and PT whole, while "P1234" becomes "1234".
  if (s.size() >= 2 && s[0] == 'P' && detail::UtilsRekNrIsDigit(s[1])) s.erase(0, 1);

  if (s.size() >= 5 && detail::UtilsRekNrStartsWith(s, "NL")) {
    s.erase(0, 4);
    // "NL00BANK0123456789" is "BANK0123456789" at this point and "0123456789" after it. Without a
    // bank code the digits stay as they are.
    if (s.size() > 4 && detail::IsLetter(s[0])) s.erase(0, 4);  // the bank code
  } else if (s.size() >= 5 && detail::UtilsRekNrStartsWith(s, "BE")) {
    s.erase(0, 4);
  } else if (s.size() >= 13 && detail::UtilsRekNrStartsWith(s, "DE")) {
    // Of a 22-character German IBAN the last 10 digits remain.
    s.erase(0, 12);
  } else if (s.size() >= 13 && (detail::UtilsRekNrStartsWith(s, "GB") || detail::UtilsRekNrStartsWith(s, "IE"))) {
    // Drops country, check digits and the four-character bank code; 14 of the 22 characters
    // remain.
    s.erase(0, 8);
  } else if (IsIBANAccount(s)) {
    std::string digits;
    for (std::size_t i = 4; i < s.size(); ++i)
      if (detail::UtilsRekNrIsDigit(s[i])) digits += s[i];
    // The largest int64_t has 19 digits, so any 18 digits fit; the last ones are kept.
    if (digits.size() > 18) digits.erase(0, digits.size() - 18);
    s = digits;
  }

  // Only a plain decimal number counts; anything else is no account.
  if (s.empty() || (s[0] != '+' && !detail::UtilsRekNrIsDigit(s[0]))) return 0;
  int64_t value = 0;
  return TryStrToInt64(s, value) ? value : 0;
}

namespace detail {

// `s` (trimmed, in capitals) without a BIC in front of the account: a first word of 8 or 11
// letters and digits, the first six letters, and a blank after it.
std::string PastBic(const std::string& s) {
  const std::size_t blank = s.find(' ');
  // npos is neither 8 nor 11, so a text without a blank comes back unchanged, and the iterator
  // ranges below stay inside the string. "BANKNL2A 0123456789" yields "0123456789".
  if (blank != 8 && blank != 11) return s;
  const bool bic = std::all_of(s.begin(), s.begin() + 6, IsLetter) &&
                   std::all_of(s.begin() + 6, s.begin() + static_cast<std::ptrdiff_t>(blank),
                               [](char c) { return IsLetter(c) || UtilsRekNrIsDigit(c); });
  return bic ? Trim(s.substr(blank + 1)) : s;
}

// The IBAN `text` is written as, in capitals without separators: the text itself, or what follows
// a BIC in front of it (as RekNrToNumber passes one over); "" when it does not begin as an IBAN.
std::string WrittenIban(const std::string& text) {
  std::string s = PastBic(UpperCase(Trim(text)));
  // Must follow PastBic, which finds the BIC by the blank that is removed here.
  RemoveNumberSeparators(s);
  const bool head =
      s.size() >= 4 && IsLetter(s[0]) && IsLetter(s[1]) && UtilsRekNrIsDigit(s[2]) && UtilsRekNrIsDigit(s[3]);
  const bool rest = std::all_of(s.begin(), s.end(), [](char c) { return IsLetter(c) || UtilsRekNrIsDigit(c); });
  return head && rest ? s : std::string();
}

// Whether `text` is written as an account number: digits, separators between them, an old giro
// number's "P" or a masked account's X's in front, a BIC before it; not any text RekNrToNumber
// finds digits in.
bool WrittenNumber(const std::string& text) {
  std::string s = PastBic(UpperCase(Trim(text)));
  RemoveNumberSeparators(s);
  // A text of X's alone is erased completely, since the search then returns npos, and fails the
  // empty test below.
  if (UtilsRekNrStartsWith(s, "XXXX"))
    s.erase(0, s.find_first_not_of('X'));
  else if (s.size() >= 2 && s[0] == 'P')
    s.erase(0, 1);
  // RekNrToNumber reads the original text again, so both readings have to agree; "000" is refused
  // because its number is 0.
  return !s.empty() && std::all_of(s.begin(), s.end(), UtilsRekNrIsDigit) && RekNrToNumber(text) > 0;
}

}  // namespace detail

bool AccountWrittenAsText(const std::string& text) {
  const std::string s = UpperCase(Trim(text));
  if (s.find('/') == std::string::npos) return false;
  std::size_t from = 0;
  // Ends at the part after the last slash. `from` is at most the string's size, so substr cannot
  // throw.
  for (;;) {
    const std::size_t slash = s.find('/', from);
    const std::string part = Trim(s.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
    const bool last = slash == std::string::npos;
    // Refuses "/123", "BANK//123" and "BANK/" alike. Blanks around a slash are harmless because
    // each part is trimmed.
    if (part.empty()) return false;
    for (const char c : part) {
      const bool allowed =
          last ? detail::UtilsRekNrIsDigit(c) : detail::IsLetter(c) || detail::UtilsRekNrIsDigit(c) || c == ' ';
      if (!allowed) return false;
    }
    if (last) return true;
    from = slash + 1;
  }
}

std::string AccountFieldRefusal(const std::string& text, const std::string& field) {
  const std::string t = Trim(text);
  if (t.empty()) return "";
  const std::string veld = "Het veld \"" + field + "\"";
  // A text that looks like an IBAN is settled inside this block; it never reaches the looser
  // number and text tests below.
  if (const std::string iban = detail::WrittenIban(t); !iban.empty()) {
    int result = IsValidIBANRekNr(iban);
    // A country the table does not know is judged by its check digits alone.
    if (result == ibanUnknownCountry) result = CheckIBAN(iban) ? ibanGood : ibanWrongCheckDigits;
    if (result == ibanGood) return "";
    std::string why;
    IBANResultText(result, false, why);
    return veld + " bevat geen geldig IBAN: \"" + t + "\" (" + why + ").";
  }
  if (detail::WrittenNumber(t) || AccountWrittenAsText(t)) return "";
  return veld + " bevat geen rekeningnummer: \"" + t +
         "\".\r\rGeef een IBAN, een rekeningnummer of de rekening zoals de bank die als tekst schrijft: de naam of "
         "code van de bank, een schuine streep en de cijfers van de rekening (bijvoorbeeld TRIODOSBANK/0390123456). "
         "Plaats geen BIC code voor het rekeningnummer!";
}

std::string FormatIBAN(bool format, const std::string& text) {
  if (!format || !IsIBANAccount(text)) return text;
  std::string s = text;
  RemoveNumberSeparators(s);
  std::string out;
  int inGroup = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character; they are not counted, so a group
    // never splits one.
    const bool continuation = (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
    if (!continuation) {
      // The blank is written before the fifth character, not after the fourth, so none trails:
      // "NL00BANK01234567" ends in "4567".
      if (inGroup == 4) {
        out += ' ';
        inGroup = 0;
      }
      ++inGroup;
    }
    out += s[i];
  }
  return out;
}

}  // namespace kv
