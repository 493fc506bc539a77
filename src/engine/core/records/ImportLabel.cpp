/*
 * Gives the label record's three fields their offsets, shared by the read and the write.
 */
#include "engine/core/records/ImportLabel.h"

namespace kv {
namespace {

template <class IO, class R>
void ImportLabelFields(IO& io, R& r) {
  io.Str(0, 20, r.Importeerlabel);
  // Offset 21 follows the length byte and the 20 characters of the label.
  io.Num(21, r.BronNummer);
  io.Num(25, r.Positie);
}

}  // namespace

void ReadRecord(const uint8_t* src, ImportLabel& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { ImportLabelFields(io, rec); });
}

void WriteRecord(const ImportLabel& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { ImportLabelFields(io, rec); });
}

}  // namespace kv
