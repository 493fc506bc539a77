/*
 * Splits and joins descriptions, repairs UTF-8 text that was read as Windows-1252, and names
 * currencies. The repair turns a text back into its bytes and reads those as UTF-8; joining the
 * lines first shows whether they came from the description.
 */
#include "engine/import/KVImportRec.h"

#include <algorithm>

#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

void SplitOmschrijving(ImportRec& rec, const std::string& text) {
  rec.Omschrijving = text;
  std::size_t i = 0;
  for (auto& line : rec.OmsRegels) {
    line.clear();
    std::size_t chars = 0;
    while (i < text.size() && chars < 64) {
      // Follow bytes stay with their lead byte, so a line holds whole characters. A text of 150
      // characters gives lines of 64, 64 and 22, and three empty ones.
      std::size_t j = i + 1;
      while (j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) ++j;
      line.append(text, i, j - i);
      i = j;
      ++chars;
    }
  }
}

std::string JoinOmsRegels(const ImportRec& rec) {
  std::string s;
  for (const auto& line : rec.OmsRegels) s += line;
  return s;
}

namespace detail {

// Valid UTF-8 throughout; an incomplete sequence at the very end is dropped first (a field cut
// to its length may have split the last character).
bool DecodeUtf8Bytes(std::string bytes, std::string& out) {
  std::size_t end = bytes.size();
  // Steps back over at most three follow bytes to the last lead byte. The ending E2 82 needs three
  // bytes and has two, so both are dropped.
  std::size_t k = end;
  while (k > 0 && (static_cast<unsigned char>(bytes[k - 1]) & 0xC0) == 0x80 && end - k < 3) --k;
  if (k > 0) {
    const unsigned char lead = static_cast<unsigned char>(bytes[k - 1]);
    const std::size_t need = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
    if (need > 1 && end - (k - 1) < need) bytes.resize(k - 1);
  }
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t at = i;
    const char32_t cp = NextCodePoint(bytes, i);
    // NextCodePoint reports bad bytes as U+FFFD; the same character properly encoded in the text
    // is accepted.
    if (cp == 0xFFFD && !(bytes.compare(at, 3, "\xEF\xBF\xBD") == 0)) return false;
  }
  out = bytes;
  return true;
}

void Redecode(std::string& text) {
  bool plain = true;
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) plain = false;
  // Bytes below 0x80 mean the same in both encodings.
  if (plain) return;
  std::string decoded;
  if (DecodeUtf8Bytes(Utf8ToCp1252(text), decoded)) text = decoded;
}

}  // namespace detail

std::string RedecodeUtf8Text(std::string text) {
  detail::Redecode(text);
  return text;
}

void RedecodeUtf8Texts(ImportRec& rec) {
  detail::Redecode(rec.Rubriek);
  // Lines split from the description are split again from the decoded text, so that a
  // character whose bytes straddled two lines stays whole.
  const bool split = !rec.Omschrijving.empty() && JoinOmsRegels(rec) == CutChars(rec.Omschrijving, 6 * 64);
  // Has to follow the test above, which compares lines and description while both are still
  // undecoded.
  detail::Redecode(rec.Omschrijving);
  if (split) SplitOmschrijving(rec, rec.Omschrijving);
  else
    for (auto& line : rec.OmsRegels) detail::Redecode(line);
  detail::Redecode(rec.Naam);
  detail::Redecode(rec.IncassantID);
  detail::Redecode(rec.MachtigingID);
  detail::Redecode(rec.Kenmerk);
  detail::Redecode(rec.Code);
  detail::Redecode(rec.Opmerking);
}

TImportMunt NameImportCurrency(const std::string& field, std::string& code) {
  code.clear();
  std::string key;
  for (char c : UpperCase(RedecodeUtf8Text(Trim(field))))
    if (c != ' ' && c != '.') key += c;
  for (const char* euro : {"", "EUR", "EURO", "EU", "\xE2\x82\xAC", "978"})
    if (key == euro) return TImportMunt::Euro;
  for (const char* gulden : {"NLG", "HFL", "FL", "GULDEN", "\xC6\x92", "528"})
    if (key == gulden) return TImportMunt::Gulden;
  // Euro and guilder codes were matched before this, so "USD" gets here and passes, while "US1" is
  // unknown.
  if (key.size() == 3 && std::all_of(key.begin(), key.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
    code = key;
    return TImportMunt::Andere;
  }
  return TImportMunt::Onbekend;
}

// 31 December 2001 still gives true, 1 January 2002 false.
bool GuldenOnDate(TDateTime date) { return date < EncodeDate(2002, 1, 1); }

}  // namespace kv
