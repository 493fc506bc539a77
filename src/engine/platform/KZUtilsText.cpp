/*
 * Turns delimited lines into fields, changes small pieces of text, and converts numbers to and
 * from text under the caller's format settings. Text is handled as UTF-8 bytes: case changes keep
 * each letter's byte length, so offsets found in a converted copy can be used on the original. The
 * number readers meet in ParseNumber, which sets its result to 0 first and fills it only when the
 * whole text converts. Number output goes either through FormatGeneral, for a number of
 * significant digits, or through a fixed-decimals picture. The routines keep no changing state
 * between calls; a caller splitting a line passes the same string again, shortened by each call.
 */
#include "engine/platform/KZUtilsText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "engine/platform/ODialog.h"

namespace kv {
namespace detail {

// The cast matters where char is signed: without it the bytes from 0x80 up, which make up accented
// letters in UTF-8, would be negative and would be trimmed as blanks.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

// One step of the language-aware case change on the code point that starts at `i`; returns
// the number of bytes it spans. Only two-byte letters change, and they stay two bytes.
std::size_t ChangeCaseAt(std::string& s, std::size_t i, bool toUpper) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    if (toUpper && b0 >= 'a' && b0 <= 'z') s[i] = static_cast<char>(b0 - 32);
    if (!toUpper && b0 >= 'A' && b0 <= 'Z') s[i] = static_cast<char>(b0 + 32);
    return 1;
  }
  // A three- or four-byte sequence is passed over one byte at a time: its lead byte fails the
  // first test, and so does each 10xxxxxx byte after it, so none of them is changed.
  if ((b0 & 0xE0) != 0xC0 || i + 1 >= s.size() || (static_cast<unsigned char>(s[i + 1]) & 0xC0) != 0x80)
    return 1;  // longer sequences and stray bytes stay as they are
  // Five bits come from the lead byte and six from the next: é is C3 A9, giving 3 << 6 | 0x29 =
  // 0xE9. Its capital is 0xC9, written back below as C3 89.
  char32_t cp = (static_cast<char32_t>(b0 & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
  char32_t to = cp;
  if (toUpper) {
    // Most of these letters lie 0x20 from their other case. 0xF7 (÷) and 0xD7 (×) sit inside the
    // ranges but are no letters. ß (0xDF) lies below the range and stays, which is why ÿ (0xFF)
    // needs its own pair with 0x178.
    if ((cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)) to = cp - 0x20;
    else if (cp == 0xFF) to = 0x178;
    else if (cp == 0x161 || cp == 0x153 || cp == 0x17E) to = cp - 1;
  } else {
    if ((cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)) to = cp + 0x20;
    else if (cp == 0x178) to = 0xFF;
    else if (cp == 0x160 || cp == 0x152 || cp == 0x17D) to = cp + 1;
  }
  // Every possible target lies between 0xC0 and 0x17E, so it fits the two-byte form and overwrites
  // the old letter in place. For example 0x178 becomes C5 B8.
  if (to != cp) {
    s[i] = static_cast<char>(0xC0 | (to >> 6));
    s[i + 1] = static_cast<char>(0x80 | (to & 0x3F));
  }
  return 2;
}

std::string ChangeCase(const std::string& text, bool toUpper) {
  std::string s = text;
  // The step is 1 or 2 and is 2 only when a second byte exists, so the loop moves on each time and
  // ends exactly at the end of the text.
  for (std::size_t i = 0; i < s.size();) i += ChangeCaseAt(s, i, toUpper);
  return s;
}

// The code point starting at `i` and its length in bytes; a stray byte counts as itself.
char32_t CodePointAt(const std::string& s, std::size_t i, std::size_t& len) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  // Tests the bounds before reading, so a sequence cut off at the end of the text falls through to
  // the stray-byte case.
  auto cont = [&](std::size_t k) {
    return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
  };
  if (b0 < 0x80) { len = 1; return b0; }
  if ((b0 & 0xE0) == 0xC0 && cont(1)) {
    len = 2;
    return (static_cast<char32_t>(b0 & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
  }
  if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
    len = 3;
    return (static_cast<char32_t>(b0 & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
           (static_cast<unsigned char>(s[i + 2]) & 0x3F);
  }
  if ((b0 & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
    len = 4;
    return (static_cast<char32_t>(b0 & 0x07) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 12) |
           ((static_cast<unsigned char>(s[i + 2]) & 0x3F) << 6) | (static_cast<unsigned char>(s[i + 3]) & 0x3F);
  }
  // The length is never 0, which the callers' loops rely on to advance. A stray byte E9 gives
  // 0xE9, the same value as a well-formed é.
  len = 1;
  return b0;
}

// Shared body of TryStrToInt and TryStrToInt64. `value` is written only on success, so after a
// failure the caller still has its old number.
template <class Int>
bool TryStrToIntT(const std::string& text, Int& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Catches the empty text, blanks only and a sign without digits.
  if (i >= text.size()) return false;
  // Accumulate toward the negative side so that the smallest value fits too.
  Int v = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    const Int digit = c - '0';
    // Checks before multiplying, as signed overflow is undefined. For 32 bits with v = -214748364,
    // digit 8 gives the limit -214748364 and passes, ending at -2147483648; digit 9 gives
    // -214748363, so v lies below it and the text is refused.
    if (v < (std::numeric_limits<Int>::min() + digit) / 10) return false;
    v = v * 10 - digit;
  }
  if (!negative) {
    // The smallest value has no positive counterpart: "-2147483648" fits 32 bits, "2147483648"
    // does not.
    if (v == std::numeric_limits<Int>::min()) return false;
    v = -v;
  }
  value = v;
  return true;
}

// The digits of |value| rounded half away from zero to `precision` significant digits, taken
// from its 15-digit decimal form, and the decimal exponent: the value is 0.d1d2... × 10^exp.
void SignificantDigits(double value, int precision, std::string& digits, int& exponent) {
  // The value must be finite, since the text of an infinity or NaN has no exponent to look up.
  // 1234.5 prints as 1.23450000000000e+03; buf[1], the decimal sign, is skipped, and the exponent
  // becomes 3 + 1 = 4 for the form 0.12345 × 10^4.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
  std::string mant;
  mant += buf[0];
  mant.append(buf + 2, 14);
  exponent = std::atoi(std::strchr(buf, 'e') + 1) + 1;
  precision = std::clamp(precision, 1, 15);
  // Only the first dropped digit decides, and it is read from the decimal text. At 15 digits there
  // is no further digit to look at.
  const bool up = precision < 15 && mant[static_cast<std::size_t>(precision)] >= '5';
  mant.resize(static_cast<std::size_t>(precision));
  if (up) {
    // Carries through trailing nines. 9.996 at three digits starts as 999 with exponent 1; all
    // become 0, a 1 goes in front, the last 0 is dropped, and 100 with exponent 2 stands for 10.0.
    int k = precision - 1;
    for (; k >= 0 && mant[static_cast<std::size_t>(k)] == '9'; --k) mant[static_cast<std::size_t>(k)] = '0';
    if (k >= 0) {
      ++mant[static_cast<std::size_t>(k)];
    } else {
      mant.insert(mant.begin(), '1');
      mant.pop_back();
      ++exponent;
    }
  }
  while (!mant.empty() && mant.back() == '0') mant.pop_back();
  digits = mant;
}

std::string FixedDecimals(int decimals, double value, const TFormatSettings& fs) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (decimals < 0) decimals = 0;
  // Three decimals give the picture "0.000", and none gives "0" without a decimal sign. Negative
  // counts have been raised to 0 above.
  std::string picture = "0";
  if (decimals > 0) picture += "." + std::string(static_cast<std::size_t>(decimals), '0');
  return FormatFloat(picture, value, fs);
}

// Hoare partition quick sort with the middle element as pivot.
void QuickSortByValue(TSortDoubleList& list, long lo, long hi) {
  // Every read of an entry goes through here, so an empty one stops the sort with an exception
  // instead of a null dereference. The indexes are signed because j can step down to -1.
  auto at = [&](long k) -> double {
    const auto& p = list[static_cast<std::size_t>(k)];
    if (!p) throw std::runtime_error("Lege lijstpositie " + std::to_string(k));
    return p->Value;
  };
  long i = lo, j = hi;
  // The pivot is copied as a value, so it stays the same when its own entry is swapped away.
  const double pivot = at(lo + (hi - lo) / 2);
  while (i <= j) {
    while (at(i) < pivot) ++i;
    while (at(j) > pivot) --j;
    // Entries equal to the pivot are swapped as well. Both indexes then move, which guarantees
    // progress when many values are the same.
    if (i <= j) {
      std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
      ++i;
      --j;
    }
  }
  // Here j < i, and anything between them equals the pivot, so only the two outer parts still need
  // sorting.
  if (lo < j) QuickSortByValue(list, lo, j);
  if (i < hi) QuickSortByValue(list, i, hi);
}

}  // namespace detail

// ---- Basic text operations ------------------------------------------------------------------

std::string Trim(const std::string& text) { return TrimLeft(TrimRight(text)); }

std::string TrimLeft(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && detail::IsTrimmed(text[i])) ++i;
  // For a text of blanks only, i equals the length, and substr then gives an empty text rather
  // than throwing.
  return text.substr(i);
}

std::string TrimRight(const std::string& text) {
  std::size_t n = text.size();
  while (n > 0 && detail::IsTrimmed(text[n - 1])) --n;
  return text.substr(0, n);
}

std::string UpperCase(const std::string& text) {
  std::string s = text;
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

std::string LowerCase(const std::string& text) {
  std::string s = text;
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

std::string AnsiUpperCase(const std::string& text) { return detail::ChangeCase(text, true); }
std::string AnsiLowerCase(const std::string& text) { return detail::ChangeCase(text, false); }

bool TryStrToInt(const std::string& text, int32_t& value) { return detail::TryStrToIntT(text, value); }
bool TryStrToInt64(const std::string& text, int64_t& value) { return detail::TryStrToIntT(text, value); }

// ---- Fields and quoting ---------------------------------------------------------------------

void NextField(std::string& line, std::string& field, char separator) {
  // For the line "a,b",c the opening quote is removed, the quote-comma pair is found at 3, the
  // field becomes a,b and five characters are erased, leaving c.
  if (separator == ',' && !line.empty() && line[0] == '"') {
    line.erase(0, 1);
    std::size_t end = line.find("\",");
    // Without a quote-comma pair this is the last field, and its final character is taken as the
    // closing quote. The erase below is limited to the line's length, so the line ends up empty.
    if (end == std::string::npos) end = line.empty() ? 0 : line.size() - 1;
    field = line.substr(0, end);
    line.erase(0, std::min(line.size(), end + 2));
    return;
  }
  const std::size_t sep = line.find(separator);
  if (sep == std::string::npos) {
    field = line;
    line.clear();
  } else {
    field = line.substr(0, sep);
    line.erase(0, sep + 1);
  }
  // The second test checks for emptiness again because a field of a single quote is already empty
  // after the first.
  if (!field.empty() && field.front() == '"') field.erase(0, 1);
  if (!field.empty() && field.back() == '"') field.pop_back();
}

void NextFieldBracketed(std::string& line, std::string& field, char separator) {
  line = Trim(line);
  std::size_t sep = std::string::npos;
  // The search for the separator starts at the closing quote, so "a;b";c splits at the second
  // semicolon. Without a closing quote there is no split, and the whole line becomes the field.
  if (!line.empty() && line[0] == '"') {
    const std::size_t close = line.find('"', 1);
    if (close != std::string::npos) sep = line.find(separator, close);
  } else {
    sep = line.find(separator);
  }
  // When a bracket opens before the separator found, the search restarts at the last ')' of the
  // whole line, which covers nesting: F(G(a);b);c gives F(G(a);b) and leaves c.
  const std::size_t open = line.find('(');
  if (open != std::string::npos && sep != std::string::npos && open < sep) {
    const std::size_t lastClose = line.rfind(')');
    sep = lastClose == std::string::npos ? std::string::npos : line.find(separator, lastClose);
  }
  if (sep == std::string::npos) {
    field = line;
    line.clear();
  } else {
    field = Trim(line.substr(0, sep));
    line.erase(0, sep + 1);
  }
}

std::string UnquoteText(const std::string& text, bool& wasQuoted) {
  const std::string t = Trim(text);
  // The length test keeps a lone quote from counting as both the opening and the closing one.
  wasQuoted = t.size() >= 2 && t.front() == '"' && t.back() == '"';
  return wasQuoted ? t.substr(1, t.size() - 2) : t;
}

// ---- Small text routines --------------------------------------------------------------------

std::string CutChars(const std::string& text, std::size_t n) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only bytes that start a character are counted. With "éa" and n = 1, the é takes bytes 0 and
    // 1, and the cut falls at byte 2, where the a starts.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (chars == n) return text.substr(0, i);
      ++chars;
    }
  }
  return text;
}

std::string IfThenText(const std::string& a, const std::string& b, bool flag) { return flag ? b : a; }

std::string StripUtf8Bom(const std::string& text) {
  static const std::string kRaw = "\xEF\xBB\xBF";
  static const std::string kRead = "\xC3\xAF\xC2\xBB\xC2\xBF";  // the same bytes read as Windows-1252
  if (text.size() > kRaw.size() && text.compare(0, kRaw.size(), kRaw) == 0) return text.substr(kRaw.size());
  if (text.size() > kRead.size() && text.compare(0, kRead.size(), kRead) == 0) return text.substr(kRead.size());
  return text;
}

std::string BarsToLineBreaks(const std::string& text) {
  std::string s = text;
  std::replace(s.begin(), s.end(), '|', '\r');
  return s;
}

// The way back is not exact: CR LF becomes a bar and a blank, which BarsToLineBreaks turns into CR
// and a blank.
std::string LineBreaksToBars(const std::string& text) {
  std::string s = text;
  for (char& c : s) {
    if (c == '\r') c = '|';
    else if (c == '\n') c = ' ';
  }
  return s;
}

std::string ReplaceTextNoCase(const std::string& text, const std::string& oldText, const std::string& newText) {
  // An empty search text would match at every position without moving forward, and the loop below
  // would not end.
  if (oldText.empty()) return text;
  // Matches are found in capitals, but the kept parts are copied from the original text and so
  // keep their case. This works only because AnsiUpperCase leaves every byte offset unchanged.
  const std::string hay = AnsiUpperCase(text);
  const std::string needle = AnsiUpperCase(oldText);
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, from)) {
    out.append(text, from, at - from);
    out += newText;
    // The search resumes behind the match in the original, so inserted text is not searched again,
    // even when it contains oldText.
    from = at + needle.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

std::string ReplaceCharNoCase(const std::string& text, char oldChar, char newChar) {
  std::string s = text;
  std::replace(s.begin(), s.end(), oldChar, newChar);
  auto small = [](char c) { return c >= 'a' && c <= 'z'; };
  // Replacing x by y thus also turns X into Y, while replacing x by a hyphen turns both x and X
  // into hyphens.
  if (small(oldChar) || small(newChar)) {
    auto cap = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    std::replace(s.begin(), s.end(), cap(oldChar), cap(newChar));
  }
  return s;
}

int CountChar(const std::string& text, char c) {
  return static_cast<int>(std::count(text.begin(), text.end(), c));
}

void RemoveChar(std::string& text, char c) { text.erase(std::remove(text.begin(), text.end(), c), text.end()); }

void RemoveCharSet(std::string& text, const std::string& chars) {
  // Whole code points are compared, not bytes: é is C3 A9 and à is C3 A0, so removing the bytes of
  // é one by one would damage à. Characters of the set above 255 are ignored.
  std::vector<char32_t> set;
  for (std::size_t i = 0, len = 0; i < chars.size(); i += len) {
    const char32_t cp = detail::CodePointAt(chars, i, len);
    if (cp <= 255) set.push_back(cp);
  }
  std::string out;
  for (std::size_t i = 0, len = 0; i < text.size(); i += len) {
    const char32_t cp = detail::CodePointAt(text, i, len);
    if (std::find(set.begin(), set.end(), cp) == set.end()) out.append(text, i, len);
  }
  text = out;
}

std::string WithoutChar(const std::string& text, char c) {
  std::string s = text;
  RemoveChar(s, c);
  return s;
}

std::string RemoveLineBreaks(const std::string& text) {
  std::string s = text;
  RemoveChar(s, '\r');
  RemoveChar(s, '\n');
  return s;
}

std::string CollapseSpaces(const std::string& text) {
  std::string s;
  for (char c : text)
    if (c != ' ' || s.empty() || s.back() != ' ') s += c;
  // Only a text consisting entirely of blanks becomes empty. Otherwise one blank may remain at
  // either end: "  a  b " gives " a b ".
  return s == " " ? std::string() : s;
}

void TrimChar(std::string& text, char c) {
  const std::size_t first = text.find_first_not_of(c);
  // Covers the empty text and a text of nothing but c; substr would throw on the position npos.
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  text = text.substr(first, text.find_last_not_of(c) - first + 1);
}

std::string CapitalizeFirst(const std::string& text) {
  std::string s = text;
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 32);
  return s;
}

char BoolToDigit(bool flag) { return flag ? '1' : '0'; }
bool ByteToBool(uint8_t b) { return b != 0; }
std::string IntToTextOrEmpty(int32_t value) { return value == 0 ? std::string() : std::to_string(value); }
std::string Int64ToTextOrEmpty(int64_t value) { return value == 0 ? std::string() : std::to_string(value); }
std::string TwoDigitText(int value) { return (value <= 9 ? "0" : "") + std::to_string(value); }

// ---- Numbers --------------------------------------------------------------------------------

bool ParseNumber(const std::string& text, double& value, bool showMessage, const TFormatSettings& fs) {
  // Set before any return, so no failing path leaves an old number behind.
  value = 0;
  std::string s = Trim(text);
  if (s.empty()) return false;
  // from_chars accepts no leading plus, so it goes here. A lone "+" leaves nothing and fails, this
  // time with the warning if asked for.
  if (s[0] == '+') s.erase(0, 1);

  bool ok = !s.empty();
  // This scan lets through only digits, points, commas, minus signs and a capital E, and so also
  // refuses words such as "inf" that from_chars would read. A leading minus is not counted, so
  // "-1E-5" passes, while "1e5" and "1E+5" do not.
  int exponents = 0, innerMinuses = 0;
  std::size_t lastPoint = std::string::npos, lastComma = std::string::npos;
  for (std::size_t i = 0; ok && i < s.size(); ++i) {
    const char c = s[i];
    if (exponents >= 2 || innerMinuses >= 2) ok = false;
    else if (c == 'E') ++exponents;
    else if (c == '-') innerMinuses += i > 0 ? 1 : 0;
    else if (c == '.') lastPoint = i;
    else if (c == ',') lastComma = i;
    else if (c < '0' || c > '9') ok = false;
  }

  if (ok) {
    // In "1.234,56" the last point stands before the last comma, so the points go and 1234,56
    // remains.
    if (lastPoint != std::string::npos && lastComma != std::string::npos)
      RemoveChar(s, lastPoint < lastComma ? '.' : ',');
    const bool hasPoint = s.find('.') != std::string::npos;
    const bool hasComma = s.find(',') != std::string::npos;
    if (fs.DecimalSeparator == ',' && hasPoint) std::replace(s.begin(), s.end(), '.', ',');
    if (fs.DecimalSeparator == '.' && hasComma) std::replace(s.begin(), s.end(), ',', '.');
    // Convert with the user's decimal separator: any other point or comma is an error.
    for (char& c : s) {
      if (c == fs.DecimalSeparator) c = '.';
      else if (c == '.' || c == ',') ok = false;
    }
    std::replace(s.begin(), s.end(), 'E', 'e');
    double v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // The whole text must be used up: in "1.2.3" the conversion stops at the second point, which
    // makes it invalid. A number too large for a double sets an error code and fails as well.
    ok = ok && res.ec == std::errc() && res.ptr == s.data() + s.size();
    if (ok) value = v;
  }
  if (!ok && showMessage) ShowWarning(text + " is geen geldig getal2!");
  return ok;
}

namespace {

// Whether `digits` (a sign in front allowed) is grouped as a number is written with thousands
// separators `sep`: one to three digits, the first of them no 0, then groups of exactly three.
bool GroupsByThree(std::string_view digits, char sep) {
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
  std::size_t group = 0, count = 0;
  // Runs one step past the end so that the last group is checked too. "1.250.000" has groups of 1,
  // 3 and 3 and passes; "12.34.56" fails at its second group. The test for an empty first group
  // comes before digits[0] is read.
  for (std::size_t i = 0; i <= digits.size(); ++i) {
    if (i == digits.size() || digits[i] == sep) {
      if (count == 0 ? group < 1 || group > 3 || digits[0] == '0' : group != 3) return false;
      ++count;
      group = 0;
    } else if (digits[i] >= '0' && digits[i] <= '9') {
      ++group;
    } else {
      return false;
    }
  }
  // A text without any separator is a single group and does not count as grouped.
  return count > 1;
}

}  // namespace

bool ParseFieldNumber(const std::string& text, int decimals, double& value, const TFormatSettings& fs) {
  value = 0;
  // With more than two decimals shown, a point before three digits is not read as a thousands
  // sign.
  if (decimals > 2) return ParseNumber(text, value, false, fs);
  const std::string s = Trim(text);
  const std::size_t lastPoint = s.rfind('.'), lastComma = s.rfind(',');
  const bool points = lastPoint != std::string::npos, commas = lastComma != std::string::npos;
  char sep = 0;                // the separator that groups thousands, if any
  std::size_t end = s.size();  // where the grouped digits end (the decimal sign or the end)
  if (points && commas) {
    // As ParseNumber: the sign that occurs last is the decimal sign, the other groups.
    sep = lastPoint < lastComma ? '.' : ',';
    end = std::max(lastPoint, lastComma);
  } else if (points || commas) {
    // With a point as thousands separator, "1.250" has three characters after its point and is
    // grouped; "12.50" has two, so its point is a decimal sign.
    const char only = points ? '.' : ',';
    const std::size_t first = s.find(only), last = points ? lastPoint : lastComma;
    // The separator the program writes between thousands groups when it occurs twice or stands
    // before exactly three digits; otherwise it is a decimal sign.
    if (only == fs.ThousandSeparator && only != fs.DecimalSeparator &&
        (first != last || s.size() - last - 1 == 3))
      sep = only;
  }
  // No grouping was found, so the one kind of sign present, if any, is left to ParseNumber as the
  // decimal sign.
  if (sep == 0) return ParseNumber(s, value, false, fs);
  const std::string_view grouped = std::string_view(s).substr(0, end);
  if (!GroupsByThree(grouped, sep)) return false;
  // The grouping signs must go first, because ParseNumber would read "1.250" as 1.25. For
  // "1.250,00" the grouped part becomes 1250, and ",00" is put back behind it.
  return ParseNumber(WithoutChar(std::string(grouped), sep) + s.substr(end), value, false, fs);
}

bool IsNumberText(const std::string& text, const TFormatSettings& fs) { return IsNumberTextMsg(text, true, fs); }

bool IsNumberTextMsg(const std::string& text, bool showMessage, const TFormatSettings& fs) {
  double v = 0;
  return ParseNumber(text, v, showMessage, fs);
}

std::string FormatGeneral(double value, int precision, int minExponentDigits, const TFormatSettings& fs) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // Zero has to leave here: SignificantDigits strips all its zeros, and digits[0] below needs at
  // least one digit.
  if (value == 0) return "0";
  std::string digits;
  int exponent = 0;
  detail::SignificantDigits(value, precision, digits, exponent);
  std::string out = value < 0 ? "-" : "";
  // 123456789 at precision 8 has exponent 9 and becomes 1.2345679E8, or E00008 with five exponent
  // digits. On the small side, 0.0001234 has exponent -3 and is written out, while 0.00001234 has
  // -4 and becomes 1.234E-5.
  if (exponent > precision || exponent < -3) {
    out += digits[0];
    if (digits.size() > 1) out += fs.DecimalSeparator + digits.substr(1);
    // The stored form has its digits behind the decimal sign. Showing one digit before it lowers
    // the exponent by one.
    const int e = exponent - 1;
    std::string ed = std::to_string(std::abs(e));
    if (static_cast<int>(ed.size()) < minExponentDigits)
      ed.insert(0, static_cast<std::size_t>(minExponentDigits) - ed.size(), '0');
    out += std::string("E") + (e < 0 ? "-" : "") + ed;
  } else if (exponent <= 0) {
    // 0.05 has digits 5 and exponent -1, so one zero goes between the decimal sign and the 5.
    out += std::string("0") + fs.DecimalSeparator + std::string(static_cast<std::size_t>(-exponent), '0') + digits;
  } else {
    const auto ex = static_cast<std::size_t>(exponent);
    // 1200 has digits 12 and exponent 4, so two zeros restore its size. 12.5 has digits 125 and
    // exponent 2 and is split after the 12.
    if (digits.size() <= ex) {
      out += digits + std::string(ex - digits.size(), '0');
    } else {
      out += digits.substr(0, ex) + fs.DecimalSeparator + digits.substr(ex);
    }
  }
  return out;
}

std::string FloatToTextN(int decimals, double value, const TFormatSettings& fs) {
  // Only -1 selects the general format; any other negative count ends up as 0 decimals in
  // FixedDecimals.
  if (decimals == -1) return FormatGeneral(value, 8, 5, fs);
  return detail::FixedDecimals(decimals, value, fs);
}

std::string FloatToTextDec(uint8_t decimals, double value, const TFormatSettings& fs) {
  if (decimals == 255) return FormatGeneral(value, 14, 0, fs);
  return detail::FixedDecimals(decimals, value, fs);
}

std::string FloatToText2(double value, const TFormatSettings& fs) { return detail::FixedDecimals(2, value, fs); }

std::string FloatToShortText(double value, const TFormatSettings& fs) { return FormatGeneral(value, 5, 1, fs); }

namespace {
// From 2^53 on a double holds whole numbers only: a value that large at the scale of its
// decimals has nothing left to round or cut (and a larger factor would overflow).
bool HasNoDigitsAtScale(double scaled) { return !std::isfinite(scaled) || std::fabs(scaled) >= 9007199254740992.0; }
}  // namespace

// Two decimals turn 0.125 into 0.12 and 0.375 into 0.38. FormatGeneral rounds differently, with
// halves away from zero, so the two can disagree on the same value.
double RoundToDecimals(uint8_t decimals, double value) {
  if (!std::isfinite(value)) return value;
  const double f = PowerOfTen(decimals);
  if (HasNoDigitsAtScale(value * f)) return value;
  return std::nearbyint(value * f) / f;  // the default rounding mode sends halves to the even side
}

double TruncToDecimals(uint8_t decimals, double value) {
  if (!std::isfinite(value)) return value;
  const double f = PowerOfTen(decimals);
  const double scaled = value * f;
  if (HasNoDigitsAtScale(scaled)) return value;
  // 1.13 is stored as 1.12999999999999989...; scaled it lies a hair under 113. A product that
  // close to a whole number is that number, so the cut keeps the decimals as typed; only a
  // true remainder is cut off.
  const double whole = std::nearbyint(scaled);
  // The fixed part covers ordinary amounts, and the relative part grows with the number, as the
  // error of the product does. With two decimals 1.139 scales to 113.9, which is 0.1 from 114 and
  // far outside the slack, so it is cut to 1.13.
  const double slack = 1e-7 + 8 * std::numeric_limits<double>::epsilon() * std::fabs(scaled);
  if (std::fabs(scaled - whole) <= slack) return whole / f;
  return std::trunc(scaled) / f;
}

int64_t IntPowerOfTen(int n) {
  // 10^18 is the largest power of ten that fits 64 signed bits; one more multiplication would
  // overflow.
  if (n > 18) return std::numeric_limits<int64_t>::max();
  int64_t r = 1;
  for (int i = 0; i < n; ++i) r *= 10;
  return r;
}

double PowerOfTen(int n) {
  // Clamping comes before abs, so the smallest int is never negated, and it keeps the power
  // finite.
  n = std::clamp(n, -255, 255);
  const double p = std::pow(10.0, std::abs(n));
  return n < 0 ? 1.0 / p : p;
}

// A zero base gives 0 here even for exponent 0, where SignedPower gives 1.
double PowerOf(double base, double exponent) {
  if (base > 0) return std::pow(base, exponent);
  if (base < 0) return SignedPower(base, exponent);
  return 0;
}

double SignedPower(double base, double exponent) {
  constexpr double kTiny = 1e-15;
  if (std::fabs(base) < kTiny) base = 0;
  if (std::fabs(exponent) < kTiny) exponent = 0;
  // Zero to a negative power gives 0 here instead of infinity.
  if (base == 0) return exponent == 0 ? 1 : 0;
  // |base|^exponent; pow gives the closest double where e^(exponent × ln|base|) drifts.
  double r = std::pow(std::fabs(base), exponent);
  // Any exponent that is not an even whole number keeps the minus sign: (-2)^3 is -8 and (-2)^2 is
  // 4. A fractional exponent does too, so -4 with 0.5 gives -2, where std::pow on the negative
  // base would give NaN.
  const double half = exponent / 2;
  if (base < 0 && half != std::trunc(half)) r = -r;
  return r;
}

double Log10OrZero(double value) { return value > 0 ? std::log10(value) : 0; }

double LinearInterpolate(double x0, double y0, double x1, double y1, double x) {
  // Guards the division. x itself is not limited to the range between x0 and x1; outside it the
  // line is simply extended.
  if (x1 == x0) return 0;
  return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
}

void MaxInto(double value, double& target) {
  if (value > target) target = value;
}

int FirstSetFlagIndex(bool f1, bool f2, bool f3, bool f4, bool f5) {
  const bool flags[] = {f1, f2, f3, f4, f5};
  for (int i = 0; i < 5; ++i)
    if (flags[i]) return i + 1;
  return 0;
}

// ---- Swapping, lists and sorting ------------------------------------------------------------

void SwapInts(int32_t& a, int32_t& b) { std::swap(a, b); }
void SwapWords(uint16_t& a, uint16_t& b) { std::swap(a, b); }
void SwapDoubles(double& a, double& b) { std::swap(a, b); }
void SwapInt64s(int64_t& a, int64_t& b) { std::swap(a, b); }

void SortListAsNumber(TSortDoubleList& list) {
  try {
    // The size test keeps an empty list from being read at position 0. A list of one entry is left
    // alone without looking at it.
    if (list.size() > 1) detail::QuickSortByValue(list, 0, static_cast<long>(list.size()) - 1);
  } catch (const std::exception& e) {
    // The exception stops here and does not reach the caller. Swaps already made stay, and since
    // they exchange whole entries, none is lost or doubled.
    ReportError(ekProcedure, "KZUtils", "SortListAs Number", e.what());
  }
}

// ---- Stopwatches ----------------------------------------------------------------------------

void StartStopwatch(TStopwatch& watch) { watch.Started = std::chrono::steady_clock::now(); }

int64_t StopwatchMs(const TStopwatch& watch, std::chrono::steady_clock::time_point now) {
  // Counting in double keeps the fraction of a millisecond, so 1.6 ms becomes 2; a cast to whole
  // milliseconds would cut it to 1.
  const std::chrono::duration<double, std::milli> ms = now - watch.Started;
  return std::llround(ms.count());
}

}  // namespace kv
