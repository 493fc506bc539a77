/*
 * Moves a saved selection between its 421-byte record and the struct; reading and writing share
 * the list of offsets.
 */
#include "engine/core/records/WSelecties.h"

namespace kv {
namespace {

template <class IO, class R>
void WSelectiesFields(IO& io, R& r) {
  io.Str(0, 40, r.Naam);
  // The member's type must match the room in the record: source numbers have 2 bytes here, and a
  // wider type would run into NaarBron at 43.
  io.Num(41, r.VanBron);
  io.Num(43, r.NaarBron);
  io.Num(45, r.StartDatum);
  io.Num(53, r.EindDatum);
  io.Str(61, 80, r.ZoekOpdracht);
  io.Num(142, r.MinBedrag);
  io.Num(150, r.MaxBedrag);
  io.Num(158, r.RelatieNr);
  io.Str(162, 12, r.Code);
  io.Num(175, r.RekNr);
  io.Num(183, r.TegenRekNr);
  io.Str(191, 35, r.RekNrTekst);
  io.Str(227, 35, r.TegenRekNrTekst);
  io.Str(263, 35, r.IncassantID);
  io.Str(299, 35, r.MachtigingID);
  io.Str(335, 35, r.Kenmerk);
  // Starts after the last text, 335 + 36 = 371.
  io.Skip(371, 50);
}

}  // namespace

void ReadRecord(const uint8_t* src, WSelecties& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { WSelectiesFields(io, rec); });
}

void WriteRecord(const WSelecties& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { WSelectiesFields(io, rec); });
}

}  // namespace kv
