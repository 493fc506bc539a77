/*
 * Reads and writes a vehicle's 174-byte record with one field list that both directions pass
 * through; bytes without a field are skipped there.
 */
#include "engine/core/records/WAuto.h"

namespace kv {
namespace {

// Each offset is the previous one plus the field's stored width: the 40-character name takes 41
// bytes with its length byte, and the plate at 132 takes 13, so the skip of 29 starts at 145 and
// ends at 174.
template <class IO, class R>
void WAutoFields(IO& io, R& r) {
  io.Str(0, 40, r.Naam);
  io.Num(41, r.BrandstofverbruikBron);
  io.Num(45, r.Autonummer);
  io.Num(49, r.KMStand);
  io.Num(57, r.Aanschafdatum);
  io.Num(65, r.Brandstofsoort);
  io.Num(66, r.Verkoopdatum);
  io.Num(74, r.Verkocht);
  io.Num(75, r.MotorrijtuigenbelastingBron);
  io.Num(79, r.VerzekeringBron);
  io.Num(83, r.ReparatieBron);
  io.Num(87, r.OnderhoudBron);
  io.Num(91, r.AfschrijvingBron);
  io.Num(95, r.DiversenBron);
  io.Num(99, r.KMHeffingBron);
  io.Num(103, r.FinancieringBron);
  io.Num(107, r.Aanschafprijs);
  io.Num(115, r.Verkoopprijs);
  io.Num(123, r.StartKMStand);
  io.Num(131, r.KMStandInMiles);
  io.Str(132, 12, r.Kenteken);
  io.Skip(145, 29);
}

}  // namespace

void ReadRecord(const uint8_t* src, WAuto& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { WAutoFields(io, rec); });
}

void WriteRecord(const WAuto& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { WAutoFields(io, rec); });
}

}  // namespace kv
