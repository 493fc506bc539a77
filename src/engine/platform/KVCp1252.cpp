#include "engine/platform/KVCp1252.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/platform/KVCp1252Nearest.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {
namespace detail {

// Code points of bytes 0x80..0x9F; the unassigned ones keep their own number.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// True when every byte is below 0x80: such text reads the same in the code page and in UTF-8.
bool AllAscii(std::string_view s) {
  // Eight bytes at a time: a table of the database export asks this of every line.
  const char* p = s.data();
  std::size_t n = s.size();
  uint64_t any = 0;
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    any |= word;
  }
  for (; n > 0; ++p, --n) any |= static_cast<unsigned char>(*p);
  return (any & 0x8080808080808080ull) == 0;
}

// The letters of the code page written as a letter and one combining mark, and the mark.
struct TComposed {
  char32_t base, mark, letter;
};
constexpr TComposed kComposed[] = {
    {0x0053, 0x030C, 0x0160}, {0x005A, 0x030C, 0x017D}, {0x0073, 0x030C, 0x0161}, {0x007A, 0x030C, 0x017E},
    {0x0059, 0x0308, 0x0178}, {0x0041, 0x0300, 0x00C0}, {0x0041, 0x0301, 0x00C1}, {0x0041, 0x0302, 0x00C2},
    {0x0041, 0x0303, 0x00C3}, {0x0041, 0x0308, 0x00C4}, {0x0041, 0x030A, 0x00C5}, {0x0043, 0x0327, 0x00C7},
    {0x0045, 0x0300, 0x00C8}, {0x0045, 0x0301, 0x00C9}, {0x0045, 0x0302, 0x00CA}, {0x0045, 0x0308, 0x00CB},
    {0x0049, 0x0300, 0x00CC}, {0x0049, 0x0301, 0x00CD}, {0x0049, 0x0302, 0x00CE}, {0x0049, 0x0308, 0x00CF},
    {0x004E, 0x0303, 0x00D1}, {0x004F, 0x0300, 0x00D2}, {0x004F, 0x0301, 0x00D3}, {0x004F, 0x0302, 0x00D4},
    {0x004F, 0x0303, 0x00D5}, {0x004F, 0x0308, 0x00D6}, {0x0055, 0x0300, 0x00D9}, {0x0055, 0x0301, 0x00DA},
    {0x0055, 0x0302, 0x00DB}, {0x0055, 0x0308, 0x00DC}, {0x0059, 0x0301, 0x00DD}, {0x0061, 0x0300, 0x00E0},
    {0x0061, 0x0301, 0x00E1}, {0x0061, 0x0302, 0x00E2}, {0x0061, 0x0303, 0x00E3}, {0x0061, 0x0308, 0x00E4},
    {0x0061, 0x030A, 0x00E5}, {0x0063, 0x0327, 0x00E7}, {0x0065, 0x0300, 0x00E8}, {0x0065, 0x0301, 0x00E9},
    {0x0065, 0x0302, 0x00EA}, {0x0065, 0x0308, 0x00EB}, {0x0069, 0x0300, 0x00EC}, {0x0069, 0x0301, 0x00ED},
    {0x0069, 0x0302, 0x00EE}, {0x0069, 0x0308, 0x00EF}, {0x006E, 0x0303, 0x00F1}, {0x006F, 0x0300, 0x00F2},
    {0x006F, 0x0301, 0x00F3}, {0x006F, 0x0302, 0x00F4}, {0x006F, 0x0303, 0x00F5}, {0x006F, 0x0308, 0x00F6},
    {0x0075, 0x0300, 0x00F9}, {0x0075, 0x0301, 0x00FA}, {0x0075, 0x0302, 0x00FB}, {0x0075, 0x0308, 0x00FC},
    {0x0079, 0x0301, 0x00FD}, {0x0079, 0x0308, 0x00FF}};

bool IsCombiningMark(char32_t cp) { return cp >= 0x0300 && cp <= 0x036F; }

// The letter of the code page that `base` followed by `mark` writes; 0 when it holds none.
char32_t Compose(char32_t base, char32_t mark) {
  for (const TComposed& c : kComposed)
    if (c.base == base && c.mark == mark) return c.letter;
  return 0;
}

// Notes a span of the text kept otherwise, joined to the span before it when they touch and
// say the same (a run of Chinese is one span, not one per character).
void NoteKept(std::vector<TKeptSpan>* spans, std::size_t begin, std::size_t end, std::string_view kept, bool lost) {
  if (!spans) return;
  if (!spans->empty() && spans->back().End == begin && spans->back().Lost == lost) {
    spans->back().End = end;
    spans->back().Kept += kept;
    return;
  }
  spans->push_back(TKeptSpan{begin, end, std::string(kept), lost});
}

// The text in the code page: a letter followed by a combining mark is the one letter the code
// page holds for both; what it lacks becomes the nearest it holds (a mark it cannot put on its
// letter is left off), else "?". `changed` tells whether any character did not stay as it is;
// `spans`, when given, receives where the text read back differs from `utf8`. This is the one
// rule: the book's store and the watch over typed text both ask it.
std::string ToCp1252(std::string_view utf8, bool& changed, std::vector<TKeptSpan>* spans = nullptr) {
  changed = false;
  if (AllAscii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  char32_t last = 0;            // the character the last byte of `out` holds, when it is a whole one
  std::size_t lastBegin = 0;    // where that character begins in `utf8`
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t begin = i;
    const char32_t cp = NextCodePoint(utf8, i);
    if (IsCombiningMark(cp)) {
      if (const char32_t letter = last ? Compose(last, cp) : 0; letter) {
        out.back() = static_cast<char>(CodePointToCp1252(letter));
        std::string composed;
        AppendUtf8(composed, letter);
        NoteKept(spans, lastBegin, i, composed, false);
        last = letter;
      } else {
        changed = true;  // the letter without its mark
        NoteKept(spans, begin, i, {}, true);
        last = 0;
      }
      continue;
    }
    if (const int b = CodePointToCp1252(cp); b >= 0) {
      out += static_cast<char>(b);
      last = cp;
      lastBegin = begin;
      continue;
    }
    changed = true;
    std::string_view nearest = NearestInCodePage(cp);
    if (nearest.empty()) nearest = "?";
    out += nearest;
    NoteKept(spans, begin, i, nearest, true);  // the nearest letters are plain ASCII
    last = 0;
  }
  return out;
}

}  // namespace detail

void AppendCodePoint(std::string& out, char32_t cp) { detail::AppendUtf8(out, cp); }

char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  char32_t cp = 0;
  char32_t least = 0;  // the smallest code point that needs this many bytes
  if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; least = 0x80; }
  else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; least = 0x800; }
  else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; least = 0x10000; }
  else return 0xFFFD;
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  // A character spelt with more bytes than it needs (C0 80 for a NUL byte), a surrogate half or
  // a number beyond Unicode is no character.
  if (cp < least || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0xFFFD;
  return cp;
}

char32_t Cp1252ToCodePoint(unsigned char b) {
  if (b >= 0x80 && b < 0xA0) return detail::kHigh[b - 0x80];
  return b;
}

int CodePointToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int k = 0; k < 32; ++k)
    if (detail::kHigh[k] == cp) return 0x80 + k;
  return -1;
}

bool IsAscii(std::string_view text) { return detail::AllAscii(text); }

std::string Cp1252ToUtf8(std::string_view bytes) {
  if (detail::AllAscii(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char c : bytes) detail::AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  bool changed = false;
  return detail::ToCp1252(utf8, changed);
}

std::size_t Utf8Length(std::string_view utf8) {
  std::size_t n = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::u16string Utf8ToUtf16(const std::string& text) {
  std::u16string out;
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t cp = NextCodePoint(text, i);
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string Utf16ToUtf8(const std::u16string& text) {
  std::string out;
  for (std::size_t k = 0; k < text.size(); ++k) {
    char32_t cp = text[k];
    if (cp >= 0xD800 && cp <= 0xDBFF && k + 1 < text.size() && text[k + 1] >= 0xDC00 && text[k + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[k + 1] - 0xDC00);
      ++k;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    AppendCodePoint(out, cp);
  }
  return out;
}

// --- The nearest character (KVCp1252Nearest.h) ------------------------------------------------

namespace detail {

// The letters of Latin Extended-A (U+0100..U+017F) without their marks, one per code point; the
// few the code page holds (Œ, œ, Š, š, Ÿ, Ž, ž) never come here.
constexpr char kLatinExtendedABase[] =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi??JjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuU"
    "uUuUuWwYyYZzZzZzs";
static_assert(sizeof(kLatinExtendedABase) == 0x80 + 1);

}  // namespace detail

std::string_view NearestInCodePage(char32_t cp) {
  if (cp == 0x0132) return "IJ";
  if (cp == 0x0133) return "ij";
  if (cp >= 0x0100 && cp <= 0x017F) return {detail::kLatinExtendedABase + (cp - 0x0100), 1};
  switch (cp) {
    case 0x0218: return "S";  // Ș (comma below)
    case 0x0219: return "s";
    case 0x021A: return "T";  // Ț
    case 0x021B: return "t";
    case 0x01CD: return "A";  // Ǎ
    case 0x01CE: return "a";
    case 0x01E6: return "G";  // Ǧ
    case 0x01E7: return "g";
    case 0x2010: case 0x2011: case 0x2012: case 0x2212: return "-";
    case 0x2002: case 0x2003: case 0x2009: case 0x200A: case 0x202F: return " ";
    case 0x2032: return "'";
    case 0x2033: return "\"";
    default: return {};
  }
}

std::vector<TKeptSpan> KeptSpans(std::string_view utf8) {
  std::vector<TKeptSpan> spans;
  bool changed = false;
  detail::ToCp1252(utf8, changed, &spans);
  return spans;
}

bool FitsCp1252(std::string_view utf8) {
  bool changed = false;
  detail::ToCp1252(utf8, changed);
  return !changed;
}

std::string AsStoredInCp1252(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  return Cp1252ToUtf8(Utf8ToCp1252(utf8));
}

std::string AsStoredInCp1252(std::string_view utf8, std::size_t chars) { return CutChars(AsStoredInCp1252(utf8), chars); }

namespace {

// Whether the code page keeps the text as it is, judged by its bytes alone: plain letters and the
// two-byte letters U+00A0 to U+00FF (none of them a combining mark). The texts a book holds are so,
// almost always; any other text is kept through the conversion.
bool PlainlyKept(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) continue;
    if (i + 1 >= utf8.size()) return false;
    const auto c = static_cast<unsigned char>(utf8[i + 1]);
    if (!((b == 0xC3 && (c & 0xC0) == 0x80) || (b == 0xC2 && c >= 0xA0 && c <= 0xBF))) return false;
    ++i;
  }
  return true;
}

}  // namespace

std::string KeptUpperCase(const std::string& utf8) {
  // Plain letters, the texts a bank's line and a book hold almost always, by the plain rule: the
  // import compares every label with every line so.
  if (detail::AllAscii(utf8)) return UpperCase(utf8);
  return AnsiUpperCase(PlainlyKept(utf8) ? utf8 : AsStoredInCp1252(utf8));
}

bool SameKeptText(const std::string& a, const std::string& b) {
  // Texts of plain letters compare letter by letter; texts the code page keeps as they are as
  // SameText does, without the conversion.
  if (detail::AllAscii(a) && detail::AllAscii(b)) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
  }
  if (PlainlyKept(a) && PlainlyKept(b)) return a.size() == b.size() && AnsiUpperCase(a) == AnsiUpperCase(b);
  return KeptUpperCase(a) == KeptUpperCase(b);
}

std::string FirstCharacterOutsideCodePage(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t at = i;
    if (CodePointToCp1252(NextCodePoint(utf8, i)) < 0) return std::string(utf8.substr(at, i - at));
  }
  return std::string();
}

std::string LettersKeptAsNearestMessage(const std::string& subject, const std::string& when,
                                        const std::string& example) {
  return subject + " bevat letters die Kasvolo niet in de boekhouding kan bewaren. " + when +
         " wordt daarvoor de dichtstbijzijnde letter bewaard, bijvoorbeeld \"" + example + "\" als \"" +
         AsStoredInCp1252(example) + "\".";
}

std::string Utf8ToCp1252Exact(std::string_view utf8) {
  if (detail::AllAscii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const int b = CodePointToCp1252(NextCodePoint(utf8, i));
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

}  // namespace kv
