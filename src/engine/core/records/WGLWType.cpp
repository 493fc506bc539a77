/*
 * Lays out a consumption type in its 111-byte record by a single list of offsets that both reading
 * and writing follow.
 */
#include "engine/core/records/WGLWType.h"

namespace kv {
namespace {

template <class IO, class R>
void WGLWTypeFields(IO& io, R& r) {
  io.Num(0, r.Verbruiktypenummer);
  io.Str(4, 40, r.Naam);
  io.Num(45, r.Woningnummer);
  io.Num(49, r.Hoofdverbruiksoort);
  io.Str(50, 6, r.Eenheid1);
  io.Str(57, 6, r.Eenheid2);
  io.Num(64, r.StandDecimalen);
  io.Num(65, r.Eenheid1Decimalen);
  io.Num(66, r.Eenheid2Decimalen);
  // Fields are packed without alignment, so this 8-byte value starts at the odd offset 67; the
  // record cannot be overlaid with an ordinary struct.
  io.Num(67, r.Eenheid2Factor);
  io.Num(75, r.StartDatum);
  io.Num(83, r.PrijsPerEenheid);
  io.Num(91, r.Weertype);
  io.Num(92, r.KostenNegeren);
  io.Num(93, r.Voorschot);
  io.Num(97, r.VoorschotDatum);
  io.Num(99, r.Afgesloten);
  // Covers 100..110, the tail that completes the 111 bytes.
  io.Skip(100, 11);
}

}  // namespace

void ReadRecord(const uint8_t* src, WGLWType& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { WGLWTypeFields(io, rec); });
}

void WriteRecord(const WGLWType& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { WGLWTypeFields(io, rec); });
}

}  // namespace kv
