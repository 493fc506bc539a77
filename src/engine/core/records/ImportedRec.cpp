/*
 * Reads and writes the 9-byte mark through one shared field list.
 */
#include "engine/core/records/ImportedRec.h"

namespace kv {
namespace {

template <class IO, class R>
void ImportedRecFields(IO& io, R& r) {
  io.Num(0, r.Bank);
  // The fields lie packed, 1 + 4 + 4 bytes, so this 32-bit value starts at the odd offset 1.
  io.Num(1, r.Rekening);
  io.Num(5, r.Code);
}

}  // namespace

void ReadRecord(const uint8_t* src, ImportedRec& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { ImportedRecFields(io, rec); });
}

void WriteRecord(const ImportedRec& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { ImportedRecFields(io, rec); });
}

}  // namespace kv
