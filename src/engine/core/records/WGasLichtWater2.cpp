/*
 * Converts a meter reading between its packed 65-byte record and the struct, using one field list
 * for both directions.
 */
#include "engine/core/records/WGasLichtWater2.h"

namespace kv {
namespace {

template <class IO, class R>
void WGasLichtWater2Fields(IO& io, R& r) {
  io.Num(0, r.Woningnummer);
  io.Num(4, r.Datum);
  io.Num(12, r.Meterstand);
  io.Num(20, r.Verbruiktypenummer);
  io.Num(24, r.PrijsPerEenheid);
  io.Num(32, r.VasteKosten);
  io.Num(40, r.NieuweMeter);
  // The one-byte flag at 40 puts this 4-byte id at 41, with no padding between.
  io.Num(41, r.OpmerkingNr);
  io.Num(45, r.StartStand);
  // 49 + 16 = 65, the record size.
  io.Skip(49, 16);
}

}  // namespace

void ReadRecord(const uint8_t* src, WGasLichtWater2& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { WGasLichtWater2Fields(io, rec); });
}

void WriteRecord(const WGasLichtWater2& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { WGasLichtWater2Fields(io, rec); });
}

}  // namespace kv
