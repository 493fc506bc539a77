/*
 * Reads a statement file into one string of bytes and turns that string into UTF-8 lines. The
 * reading functions throw when the file fails them; the text functions do not report errors that
 * way but return a flag, or leave bytes they do not recognise alone. Repairs and decoding work on
 * the whole string and have to come before the splitting, because the splitter takes every CR or
 * LF it meets as the end of a line. Line reading, line counting and splitting share the same two
 * helpers for line ends, so they agree on where a line starts.
 */
#include "engine/import/KVImportTextFile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/platform/KVCp1252.h"

namespace kv {

// The size is tested before the buffer is allocated, so an oversized file costs no memory.
std::string ReadImportFileBytes(const std::string& fileName) {
  std::error_code ec;
  // With an error code the test does not throw: a missing file, a folder and a path that cannot be
  // examined all give false and the same message.
  if (!std::filesystem::is_regular_file(fileName, ec)) throw std::runtime_error("Bestand niet gevonden: " + fileName);
  const auto size = std::filesystem::file_size(fileName, ec);
  if (ec) throw std::runtime_error(ec.message());
  if (size > kMaxImportFileBytes) throw std::runtime_error("Het bestand is groter dan 64 MB");
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw std::runtime_error("Kan het bestand niet openen");
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  // The file can shrink between the size query and the read. A short read sets the end and fail
  // flags but not the bad flag, so the string is cut to what arrived and only a real device error
  // throws.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) throw std::runtime_error("Leesfout");
  return bytes;
}

std::string ReadImportFileHead(const std::string& fileName, std::size_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fileName, ec)) throw std::runtime_error("Bestand niet gevonden: " + fileName);
  const auto size = std::filesystem::file_size(fileName, ec);
  if (ec) throw std::runtime_error(ec.message());
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw std::runtime_error("Kan het bestand niet openen");
  // The smaller of the two sizes, so a 10-byte file read with a maximum of 4096 gives a buffer of
  // 10. There is no upper limit on the file here, since the rest of it is never loaded.
  std::string bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(size, maxBytes)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) throw std::runtime_error("Leesfout");
  return bytes;
}

void CutToWholeUtf8(std::string& bytes) {
  // Back over at most three continuation bytes to the lead byte of the last character.
  std::size_t i = bytes.size();
  // For "a" E2 82 this steps back over 82, finds lead E2, which needs two continuation bytes but
  // has one, and cuts to "a". With E2 82 AC the need is met and nothing is cut.
  int back = 0;
  while (i > 0 && back < 3 && (static_cast<unsigned char>(bytes[i - 1]) & 0xC0) == 0x80) {
    --i;
    ++back;
  }
  // Empty input, or nothing but continuation bytes: there is no lead byte to judge, so the bytes
  // stay.
  if (i == 0) return;
  const unsigned char lead = static_cast<unsigned char>(bytes[i - 1]);
  // The continuation bytes the lead calls for. ASCII, and a fourth continuation byte in a row,
  // give 0 and are never cut.
  const int need = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (need > back) bytes.resize(i - 1);
}

bool DecodeUtf16Text(std::string& bytes) {
  // Char may be signed; without the cast a byte such as 0xFF would compare as -1 and the shifts
  // below would spread its sign bits.
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() < 2) return false;
  bool little = false;
  std::size_t from = 0;
  // A byte-order mark is skipped by starting at 2. A document recognised by its "<" starts at 0,
  // as that character belongs to the text.
  if (at(0) == 0xFF && at(1) == 0xFE) {
    little = true;
    from = 2;
  } else if (at(0) == 0xFE && at(1) == 0xFF) {
    from = 2;
  } else if (at(0) == '<' && at(1) == 0) {
    little = true;
  } else if (!(at(0) == 0 && at(1) == '<')) {
    return false;
  }
  std::string out;
  out.reserve(bytes.size() / 2);
  // Appends one code point as one to four UTF-8 bytes. U+20AC takes the third branch: 0xE0 | 2,
  // 0x80 | 2, 0x80 | 0x2C, so E2 82 AC.
  const auto put = [&](uint32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  };
  const auto unit = [&](std::size_t i) -> uint32_t {
    return little ? at(i) | (static_cast<uint32_t>(at(i + 1)) << 8) : (static_cast<uint32_t>(at(i)) << 8) | at(i + 1);
  };
  for (std::size_t i = from; i + 1 < bytes.size(); i += 2) {
    uint32_t c = unit(i);
    // The second half of a pair is read only if both its bytes are present. A high surrogate at
    // the very end falls to the branch below and becomes U+FFFD.
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
      const uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // For D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of 2
        // skips the low half; after a failed pair there is no such step, so the following unit is
        // decoded by itself.
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      } else {
        c = 0xFFFD;
      }
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    put(c);
  }
  bytes = std::move(out);
  return true;
}

bool StripBomBytes(std::string& bytes) {
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") != 0) return false;
  bytes.erase(0, 3);
  return true;
}

namespace {

// The end of the line that starts at i: its CR or LF, or the end of the bytes.
std::size_t LineEnd(const std::string& bytes, std::size_t i) {
  while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') ++i;
  return i;
}

// Where the line after the one that ends at j starts: past its CR, LF or CR LF.
std::size_t NextLineStart(const std::string& bytes, std::size_t j) {
  if (j < bytes.size() && bytes[j] == '\r' && j + 1 < bytes.size() && bytes[j + 1] == '\n') ++j;
  // When the last line has no line end, j is the size and the result is one past it, so callers
  // compare with < or >= and never with equality.
  return j + 1;
}

// Calls f(begin, end) for each line; stops when f returns false.
template <class F>
void ForEachLine(const std::string& bytes, F f) {
  // A line end closes a line and does not open one: "a\n\nb\n" gives "a", "" and "b", without an
  // empty fourth line.
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t j = LineEnd(bytes, i);
    if (!f(i, j)) return;
    i = NextLineStart(bytes, j);
  }
}

}  // namespace

int CountImportLines(const std::string& bytes, int cap) {
  int count = 0;
  // Counting comes before the test, so the walk stops on the line that reaches the cap, and
  // non-empty bytes give at least 1 whatever the cap.
  ForEachLine(bytes, [&](std::size_t, std::size_t) { return ++count < cap; });
  return count;
}

namespace {

// The length of the valid UTF-8 sequence at `i` (1 for ASCII); 0 when none starts there.
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  // C0 and C1 are left out because they could only start an overlong form of an ASCII character.
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    // The narrowed ranges refuse overlong forms after E0 and F0, and code points above U+10FFFF
    // after F4.
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // Must precede the reads below, which would otherwise run past the end on a sequence that is cut
  // short.
  if (i + n > s.size()) return 0;
  if (b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if ((b(i + k) & 0xC0) != 0x80) return 0;
  return n;
}

bool ValidUtf8(std::string_view s, bool& multiByte) {
  // After a false result the flag covers only the part before the first invalid byte. Empty text
  // is valid with the flag false.
  multiByte = false;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = Utf8SequenceAt(s, i);
    if (n == 0) return false;
    if (n > 1) multiByte = true;
    i += n;
  }
  return true;
}

}  // namespace

bool IsUtf8Text(const std::string& bytes) {
  bool multiByte = false;
  // Plain ASCII gives false: it reads the same in both encodings. A Windows-1252 E9 followed by a
  // space fails, since E9 calls for two continuation bytes.
  return ValidUtf8(bytes, multiByte) && multiByte;
}

std::vector<std::string> SplitImportLines(const std::string& bytes, bool utf8) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  // Moving the line out is fine because the next call assigns it afresh.
  for (std::string line; NextImportLine(bytes, pos, line, utf8);) lines.push_back(std::move(line));
  return lines;
}

bool NextImportLine(const std::string& bytes, std::size_t& pos, std::string& line, bool utf8) {
  if (pos >= bytes.size()) return false;
  const std::size_t j = LineEnd(bytes, pos);
  const std::string_view text = std::string_view(bytes).substr(pos, j - pos);
  bool multiByte = false;
  // The choice is made per line, so one invalid line in a UTF-8 file is read as Windows-1252
  // without affecting its neighbours.
  if (utf8 && ValidUtf8(text, multiByte)) line.assign(text);
  else line = Cp1252ToUtf8(text);
  pos = NextLineStart(bytes, j);
  return true;
}

std::string XmlToUtf8(const std::string& bytes, bool& converted) {
  converted = false;
  // The declaration has to start at the first byte; after a byte-order mark or a blank the
  // document is returned as it came.
  if (bytes.compare(0, 5, "<?xml") != 0) return bytes;
  const std::size_t end = bytes.find("?>");
  if (end == std::string::npos) return bytes;
  const std::string decl = bytes.substr(0, end);
  std::size_t p = decl.find("encoding");
  if (p == std::string::npos) return bytes;
  p = decl.find_first_of("\"'", p);
  if (p == std::string::npos) return bytes;
  // The closing quote must be of the same kind as the opening one. As decl starts at byte 0, p and
  // q are valid positions in bytes too.
  const std::size_t q = decl.find(decl[p], p + 1);
  if (q == std::string::npos) return bytes;
  std::string name = decl.substr(p + 1, q - p - 1);
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // ISO-8859-1 is read as Windows-1252, its superset, as the web's encoding standard does: the
  // files that declare it often hold a euro sign at 0x80.
  static const char* const singleByte[] = {"windows-1252", "cp1252", "iso-8859-1", "iso8859-1", "latin1",
                                           "latin-1",      "l1",     "us-ascii",   "ascii"};
  bool known = false;
  for (const char* n : singleByte)
    if (name == n) known = true;
  if (!known) return bytes;
  converted = true;
  // The declaration now names the encoding the text has.
  return bytes.substr(0, p + 1) + "UTF-8" + Cp1252ToUtf8(std::string_view(bytes).substr(q));
}

void ConvertChr13EOLfile(std::string& bytes) {
  if (bytes.find('\r') == std::string::npos || bytes.find('\n') != std::string::npos) return;
  std::string out;
  // Room for one added LF per 20 bytes; with shorter lines the string simply grows further.
  out.reserve(bytes.size() + bytes.size() / 20);
  for (char c : bytes) {
    out += c;
    if (c == '\r') out += '\n';
  }
  bytes = std::move(out);
}

void RemoveChr10fromfile(std::string& bytes) {
  // Only where the lines end in CR LF is a bare LF a break inside a record; in a file whose lines
  // end in LF (or CR) every LF ends a line and nothing is to be repaired.
  if (bytes.find("\r\n") == std::string::npos) return;
  // A one-for-one replacement, so the length stays the same: "a\nb\r\n" becomes "a|b\r\n", one
  // record on one line.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) bytes[i] = '|';
}

void RemoveChr1310fromfile(std::string& bytes) {
  // A doubled quote inside a field flips the state twice and so leaves it unchanged. A quoted CR
  // LF becomes a blank and a bar.
  bool quoted = false;
  for (char& c : bytes) {
    if (c == '"') quoted = !quoted;
    else if (quoted && c == '\r') c = ' ';
    else if (quoted && c == '\n') c = '|';
  }
}

void ConvertUTF16(std::string& bytes) {
  std::string out;
  if (bytes.size() > 2) {
    out.reserve(bytes.size() / 2);
    // Skips the first two bytes without looking at them and keeps the low byte of each unit, so
    // the caller must already know the text is little-endian with a mark. Input of two bytes or
    // less becomes empty.
    for (std::size_t i = 2; i < bytes.size(); i += 2) out += bytes[i];
  }
  bytes = std::move(out);
}

}  // namespace kv
