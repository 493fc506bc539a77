// The window-data block in which a dialog keeps its own values between openings (619 bytes,
// stored with the book under the window's number): 16-bit words, texts as a word count
// followed by UTF-16 characters, and the byte that says the block holds stored values.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

constexpr std::size_t kFormDataSize = 619;
constexpr std::size_t kFormDataInUse = 617;  // 1 = the block holds stored values
using TFormDataBlock = std::array<uint8_t, kFormDataSize>;

bool FormDataInUse(const TFormDataBlock& block);
// What storing the window's placement does to the block as well: it now holds stored values.
void MarkFormDataInUse(TFormDataBlock& block);

uint16_t GetFormWord(const TFormDataBlock& block, std::size_t offset);
void PutFormWord(TFormDataBlock& block, std::size_t offset, uint16_t value);

// A text stored as its length in UTF-16 units at `offset` and the units after it, with room
// for `capacity` units. Reading gives false (and leaves `text` alone) when the stored length
// exceeds the room; writing gives false and writes nothing when the text does not fit.
bool GetFormText(const TFormDataBlock& block, std::size_t offset, std::size_t capacity, std::string& text);
bool PutFormText(TFormDataBlock& block, std::size_t offset, std::size_t capacity, const std::string& text);

// A date as three words: year, month, day. Reading gives false for a day that does not exist.
bool GetFormDate(const TFormDataBlock& block, std::size_t offset, TDateTime& date);
void PutFormDate(TFormDataBlock& block, std::size_t offset, TDateTime date);

}  // namespace kv
