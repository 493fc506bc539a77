/*
 * Converts a remark between its 205-byte record and the struct through one shared field list.
 */
#include "engine/core/records/WOSRemark.h"

namespace kv {
namespace {

template <class IO, class R>
void WOSRemarkFields(IO& io, R& r) {
  io.Num(0, r.Nummer);
  // 4 + 200 + 1 = 205, so the text ends the record.
  io.Str(4, 200, r.Opmerking);
}

}  // namespace

void ReadRecord(const uint8_t* src, WOSRemark& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { WOSRemarkFields(io, rec); });
}

void WriteRecord(const WOSRemark& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { WOSRemarkFields(io, rec); });
}

}  // namespace kv
