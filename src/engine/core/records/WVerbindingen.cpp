/*
 * Converts a connection between its 10-byte record and the struct, with one list for both
 * directions.
 */
#include "engine/core/records/WVerbindingen.h"

namespace kv {
namespace {

template <class IO, class R>
void WVerbindingenFields(IO& io, R& r) {
  io.Num(0, r.Marker);
  io.Num(4, r.Jaar);
  io.Num(6, r.VanBron);
  // Ends at 8 + 2 = 10, so the record has no spare bytes.
  io.Num(8, r.NaarBron);
}

}  // namespace

void ReadRecord(const uint8_t* src, WVerbindingen& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { WVerbindingenFields(io, rec); });
}

void WriteRecord(const WVerbindingen& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { WVerbindingenFields(io, rec); });
}

}  // namespace kv
