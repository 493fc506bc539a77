/*
 * Maps a picture's three fields to fixed places in its 86-byte record, with one list for both
 * reading and writing.
 */
#include "engine/core/records/WBitmaps.h"

namespace kv {
namespace {

template <class IO, class R>
void WBitmapsFields(IO& io, R& r) {
  io.Num(0, r.Nummer);
  io.Str(4, 80, r.Naam);
  // The name fills 4..84, which leaves this flag the record's last byte.
  io.Num(85, r.Transparant);
}

}  // namespace

void ReadRecord(const uint8_t* src, WBitmaps& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { WBitmapsFields(io, rec); });
}

void WriteRecord(const WBitmaps& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { WBitmapsFields(io, rec); });
}

}  // namespace kv
