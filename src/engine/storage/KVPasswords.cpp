/*
 * Compares typed passwords with stored ones, judges new ones and scores their strength for a
 * coloured bar. Text arrives as UTF-8, but limits and scores count code points, while the stored
 * field is cut in Windows-1252 bytes. The scheme flag decides both the maximum length and whether
 * case matters. At an opening, MatchingPassword tries the whole text and then, if allowed, its
 * first 16 characters; for a new password, CheckNewPassword runs the refusals in a fixed order and
 * shows the first that applies.
 */
#include "engine/storage/KVPasswords.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "engine/platform/KZFileUtils.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVCp1252Nearest.h"

namespace kv {
namespace detail {
namespace {

std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  // NextCodePoint moves i forward itself, which is why the loop has no increment.
  for (std::size_t i = 0; i < utf8.size();) out += NextCodePoint(utf8, i);
  return out;
}

bool IsCapital(char32_t c) { return c >= 'A' && c <= 'Z'; }
bool IsSmall(char32_t c) { return c >= 'a' && c <= 'z'; }
bool PasswordsIsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsSymbol(char32_t c) {
  // The ranges fill the gaps between digits and letters, so a space or "é" (233) counts as a
  // symbol. The euro sign (8364) fits the code page but lies above 255: it belongs to no class and
  // adds only to the length.
  return (c >= 32 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 255);
}

template <class Pred>
int Distinct(const std::u32string& s, std::size_t from, std::size_t to, Pred pred) {
  // Looks at positions from `from` up to but not including `to`; "aab1" holds two distinct small
  // letters.
  std::set<char32_t> seen;
  for (std::size_t i = from; i < to && i < s.size(); ++i)
    if (pred(s[i])) seen.insert(s[i]);
  return static_cast<int>(seen.size());
}

// Characters of one class that follow one of the same class: the sum of (run length - 1).
template <class Pred>
int RunSteps(const std::u32string& s, Pred pred) {
  int steps = 0;
  for (std::size_t i = 1; i < s.size(); ++i)
    if (pred(s[i]) && pred(s[i - 1])) ++steps;
  return steps;
}

// Steps of runs of at least three characters whose codes go up (or down) by one each time.
int SequenceSteps(const std::u32string& s, int direction) {
  int total = 0;
  std::size_t run = 1;
  // Runs one step past the last character so that a run ending the text is closed and counted too.
  // In "abcx12" the run "abc" adds 2, while "12" is too short and adds nothing.
  for (std::size_t i = 1; i <= s.size(); ++i) {
    const bool continues =
        i < s.size() && static_cast<int64_t>(s[i]) - static_cast<int64_t>(s[i - 1]) == direction;
    if (continues) {
      ++run;
      continue;
    }
    if (run >= 3) total += static_cast<int>(run - 1);
    run = 1;
  }
  return total;
}

}  // namespace
}  // namespace detail

bool IsNoPassword(const std::string& password) { return password == kGeenWachtwoord; }

std::string PasswordInCapitals(const std::string& password) { return AnsiUpperCase(password); }

bool PasswordFitsCodePage(const std::string& password) { return FirstCharacterOutsideCodePage(password).empty(); }

bool SamePassword(const std::string& typed, const std::string& stored, bool aes) {
  // The file holds the password in Windows-1252: a character it cannot hold was never stored,
  // so a typed text with one matches nothing (it would reach the key as "?").
  if (!PasswordFitsCodePage(typed)) return false;
  return aes ? typed == stored : PasswordInCapitals(typed) == PasswordInCapitals(stored);
}

std::string PasswordFieldText(const std::string& password) {
  // As the field was always written: "?" for a character outside the code page (the ciphers key
  // the same way).
  std::string bytes = Utf8ToCp1252Exact(password);
  // Cutting after the conversion makes one byte one character; cutting the UTF-8 text could split
  // a character. The result is UTF-8 again and may therefore exceed 16 bytes.
  if (bytes.size() > static_cast<std::size_t>(kPasswordFieldLength)) bytes.resize(static_cast<std::size_t>(kPasswordFieldLength));
  return Cp1252ToUtf8(bytes);
}

std::string PasswordCharacterRefusal(const std::string& character) {
  return "Het wachtwoord bevat het teken \"" + character +
         "\", dat Kasvolo niet in het bestand kan bewaren. Kies een wachtwoord met letters, cijfers en gewone "
         "leestekens.";
}

namespace {

std::string PasswordTooLongText(std::size_t length, bool aes) {
  if (aes)
    return "Een AES/Rijndael wachtwoord mag hoogstens " + std::to_string(kMaxAesPasswordLength) +
           " tekens lang zijn; dit wachtwoord heeft er " + std::to_string(length) + ". Kies een korter wachtwoord.";
  return "Zonder AES/Rijndael encryptie mag een wachtwoord hoogstens " + std::to_string(kMaxScramblerPasswordLength) +
         " tekens lang zijn; dit wachtwoord heeft er " + std::to_string(length) +
         ". Kies een korter wachtwoord of vink \"Gebruik AES/Rijndael encryptie\" aan.";
}

std::size_t PasswordLength(const std::string& password) { return detail::CodePoints(password).size(); }

}  // namespace

std::string NewPasswordRefusal(const std::string& password, bool aes) {
  // The character test comes before the length test, so a text failing both is refused for its
  // character.
  if (const std::string bad = FirstCharacterOutsideCodePage(password); !bad.empty())
    return PasswordCharacterRefusal(bad);
  const std::size_t length = PasswordLength(password);
  if (length > static_cast<std::size_t>(aes ? kMaxAesPasswordLength : kMaxScramblerPasswordLength))
    return PasswordTooLongText(length, aes);
  return "";
}

std::string TypedPasswordRefusal(const std::string& typed, int maxLength) {
  const std::size_t length = PasswordLength(typed);
  // A maximum of zero or less means no limit.
  if (maxLength <= 0 || length <= static_cast<std::size_t>(maxLength)) return "";
  return "Een wachtwoord is hoogstens " + std::to_string(maxLength) + " tekens lang; het getypte wachtwoord heeft er " +
         std::to_string(length) + ".";
}

std::string CutPasswordCandidate(const std::string& typed) {
  // At 16 characters or fewer the cut text would equal the typed one, which has already been
  // tried, so there is no candidate.
  if (PasswordLength(typed) <= static_cast<std::size_t>(kMaxScramblerPasswordLength)) return "";
  return CutChars(typed, static_cast<std::size_t>(kMaxScramblerPasswordLength));
}

std::optional<std::string> MatchingPassword(const std::string& typed, bool mayBeCut,
                                            const std::function<bool(const std::string&)>& matches) {
  if (matches(typed)) return typed;
  if (!mayBeCut) return std::nullopt;
  // The empty result means "no candidate" and must not reach `matches` as if it were a password.
  if (const std::string first = CutPasswordCandidate(typed); !first.empty() && matches(first)) return first;
  return std::nullopt;
}

bool PasswordSavedWhole(double stamp, double saved) {
  // Zero means no save moment is known; without that test two zeros would pass as a match. The
  // bits are compared, so the slightest difference in the moment fails.
  return saved != 0 && std::bit_cast<uint64_t>(stamp) == std::bit_cast<uint64_t>(saved);
}

std::string CutPasswordOpenedText(const std::string& fileName) {
  return "Het getypte wachtwoord opent " + fileName +
         " niet, de eerste 16 tekens ervan wel: het bestand is opgeslagen door een eerdere versie van Kasvolo, die van "
         "een langer wachtwoord zonder melding alleen de eerste 16 tekens bewaarde. Stel het wachtwoord opnieuw in; tot dan opent het "
         "bestand met die 16 tekens.";
}

TNewPasswordCheck CheckNewPassword(const std::string& password, const std::string& confirmation, bool aes,
                                   const std::string& bookFileName) {
  const std::string bookName = PasswordInCapitals(RemoveExtension(ShortFileCaption(bookFileName, false)));
  // An empty name is found in any text, so without the first test the warning would show every
  // time. Both sides are in capitals, so "mijnhuis1" is noticed for a book named "Huis", with AES
  // too.
  if (!bookName.empty() && PasswordInCapitals(password).find(bookName) != std::string::npos)
    ShowWarning("Het is niet verstandig om de naam van het bestand in het wachtwoord op te nemen!");
  if (PasswordLength(password) < static_cast<std::size_t>(kMinPasswordLength)) {
    ShowInformation("Een wachtwoord moet minstens 5 tekens lang zijn!");
    return TNewPasswordCheck::Refused;
  }
  if (const std::string bad = FirstCharacterOutsideCodePage(password); !bad.empty()) {
    ShowInformation(PasswordCharacterRefusal(bad));
    return TNewPasswordCheck::Refused;
  }
  // Characters outside the code page were refused above, so only excess length can be left here,
  // hence TooLong.
  if (const std::string refusal = NewPasswordRefusal(password, aes); !refusal.empty()) {
    ShowInformation(refusal);
    return TNewPasswordCheck::TooLong;
  }
  if (SamePassword(password, confirmation, aes)) return TNewPasswordCheck::Accepted;
  ShowInformation(aes ? "De twee ingevoerde wachtworden zijn niet gelijk! Let op RijnDael wachtwoorden zijn "
                        "hoofdletter gevoelig! Probeer het opnieuw."
                      : "De twee ingevoerde wachtworden zijn niet gelijk! Probeer het opnieuw.");
  return TNewPasswordCheck::Refused;
}

// Adds points for length and variety, then takes off for patterns. "Kat12!" earns 24 for length,
// 10, 8, 8 and 6 for the four classes and 4 for its inner digits, plus the bonus of 10: 70. The
// runs "at" and "12" cost 2 each, leaving 66.
int PasswordStrengthScore(const std::string& text) {
  using namespace detail;
  const std::u32string s = CodePoints(text);
  const int len = static_cast<int>(s.size());
  const int capitals = Distinct(s, 0, s.size(), IsCapital);
  const int smalls = Distinct(s, 0, s.size(), IsSmall);
  const int digits = Distinct(s, 0, s.size(), PasswordsIsDigit);
  const int symbols = Distinct(s, 0, s.size(), IsSymbol);
  // The first and last positions do not count as inner. The empty test keeps the unsigned
  // subtraction from wrapping round.
  const std::size_t innerEnd = s.empty() ? 0 : s.size() - 1;
  const int inner = Distinct(s, 1, innerEnd, PasswordsIsDigit) + Distinct(s, 1, innerEnd, IsSymbol);

  // Without the test for zero, a text with no capitals at all would earn the most from this term.
  const int termCapitals = capitals > 0 ? 2 * (len - capitals) : 0;
  const int termSmalls = smalls > 0 ? 2 * (len - smalls) : 0;
  const int termDigits = digits < len ? 4 * digits : 0;
  const int termSymbols = 6 * symbols;
  const int termInner = 2 * inner;
  int score = 4 * len + termCapitals + termSmalls + termDigits + termSymbols + termInner;
  if (termCapitals > 0 && termSmalls > 0 && termDigits > 0 && termSymbols > 0 && termInner > 0) score += 10;

  if (len == capitals + smalls) score -= len;  // letters only, none repeated
  if (len == digits) score -= len;             // digits only, none repeated

  // Repeats: a character right after the same one counts double.
  std::array<int, 256> counts{};
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] >= 1 && s[i] <= 255) counts[s[i]] += (i > 0 && s[i] == s[i - 1]) ? 2 : 1;
  int repeats = 0;
  for (int c : counts)
    if (c >= 2) repeats += c;
  score -= 2 * repeats;

  score -= 2 * RunSteps(s, IsCapital);
  score -= 2 * RunSteps(s, IsSmall);
  score -= 2 * RunSteps(s, PasswordsIsDigit);
  score -= 4 * (SequenceSteps(s, 1) + SequenceSteps(s, -1));
  // Deductions can pass below zero: "12345" earns 26, loses 5 as digits only, 8 for its run and 16
  // for its sequence, and ends at -3, shown as 0.
  return std::clamp(score, 0, 100);
}

int StrengthBarEnd(int score, int width) {
  // Score 50 on a width of 200 gives 98. Score 0 gives -2, which is below the first column, so
  // nothing is drawn.
  return static_cast<int>(std::nearbyint(static_cast<double>(score) * width / 100.0)) - 2;
}

// The width must not be zero, and x must lie from 0 to width to keep both parts within a byte.
// Column 50 of 200 gives red 191 and green 64, so 0x0040BF.
int32_t StrengthBarColor(int x, int width) {
  const auto green = static_cast<int32_t>(std::nearbyint(255.0 * x / width));
  const auto red = static_cast<int32_t>(std::nearbyint(255.0 - 255.0 * x / width));
  return red | (green << 8);
}

}  // namespace kv
