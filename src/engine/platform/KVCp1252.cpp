#include "engine/platform/KVCp1252.h"

#include "engine/platform/KVCp1252Nearest.h"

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
  unsigned char any = 0;
  for (char c : s) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

}  // namespace detail

void AppendCodePoint(std::string& out, char32_t cp) { detail::AppendUtf8(out, cp); }

char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
  else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
  else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; }
  else return 0xFFFD;
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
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
  if (detail::AllAscii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, i);
    if (const int b = CodePointToCp1252(cp); b >= 0) {
      out += static_cast<char>(b);
    } else if (const std::string_view nearest = NearestInCodePage(cp); !nearest.empty()) {
      out += nearest;
    } else {
      out += '?';
    }
  }
  return out;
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

bool FitsCp1252(std::string_view utf8) {
  if (IsAscii(utf8)) return true;
  for (std::size_t i = 0; i < utf8.size();)
    if (CodePointToCp1252(NextCodePoint(utf8, i)) < 0) return false;
  return true;
}

std::string AsStoredInCp1252(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  return Cp1252ToUtf8(Utf8ToCp1252(utf8));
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
