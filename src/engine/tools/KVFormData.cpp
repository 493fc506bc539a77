/*
 * Reads and writes typed values at byte offsets inside a window's data block. Texts and dates are
 * built from 16-bit words, and each of those words passes the same bounds check, so a wrong offset
 * ends in an exception instead of touching memory outside the block. The in-use byte is separate:
 * storing a value does not set it.
 */
#include "engine/tools/KVFormData.h"

#include <stdexcept>

#include "engine/platform/KVBinary.h"
#include "engine/platform/KVCp1252.h"

namespace kv {

namespace detail {

// A word past the block is a programming error of the window that names the offset.
void CheckWordOffset(std::size_t offset) {
  // The last offset that passes is 617, as 617 + 2 = 619; that word covers the in-use byte as
  // well.
  if (offset + 2 > kFormDataSize) throw std::out_of_range("venstergegevens: offset " + std::to_string(offset));
}

}  // namespace detail

bool FormDataInUse(const TFormDataBlock& block) { return block[kFormDataInUse] == 1; }

void MarkFormDataInUse(TFormDataBlock& block) { block[kFormDataInUse] = 1; }

uint16_t GetFormWord(const TFormDataBlock& block, std::size_t offset) {
  detail::CheckWordOffset(offset);
  return GetUInt16(block.data() + offset);
}

void PutFormWord(TFormDataBlock& block, std::size_t offset, uint16_t value) {
  detail::CheckWordOffset(offset);
  PutUInt16(block.data() + offset, value);
}

bool GetFormText(const TFormDataBlock& block, std::size_t offset, std::size_t capacity, std::string& text) {
  const std::size_t n = GetFormWord(block, offset);
  if (n > capacity) return false;
  std::u16string units;
  // With offset 17 the count is at 17 and the units at 19, 21 and so on. They are collected apart,
  // so `text` changes only after the last one was read.
  for (std::size_t k = 0; k < n; ++k) units += static_cast<char16_t>(GetFormWord(block, offset + 2 + 2 * k));
  text = Utf16ToUtf8(units);
  return true;
}

bool PutFormText(TFormDataBlock& block, std::size_t offset, std::size_t capacity, const std::string& text) {
  const std::u16string units = Utf8ToUtf16(text);
  // The room is counted in UTF-16 units, so a character beyond U+FFFF takes two.
  if (units.size() > capacity) return false;
  PutFormWord(block, offset, static_cast<uint16_t>(units.size()));
  // Units of a longer earlier text stay behind the new one; the count alone marks the end.
  for (std::size_t k = 0; k < units.size(); ++k) PutFormWord(block, offset + 2 + 2 * k, units[k]);
  return true;
}

bool GetFormDate(const TFormDataBlock& block, std::size_t offset, TDateTime& date) {
  return TryEncodeDate(GetFormWord(block, offset), GetFormWord(block, offset + 2), GetFormWord(block, offset + 4),
                       date);
}

void PutFormDate(TFormDataBlock& block, std::size_t offset, TDateTime date) {
  int y = 0, m = 0, d = 0;
  DecodeDate(date, y, m, d);
  // 4 March 2025 is stored as 2025, 3, 4 in six bytes; a time of day is lost.
  PutFormWord(block, offset, static_cast<uint16_t>(y));
  PutFormWord(block, offset + 2, static_cast<uint16_t>(m));
  PutFormWord(block, offset + 4, static_cast<uint16_t>(d));
}

}  // namespace kv
