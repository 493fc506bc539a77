/*
 * Carries a refuelling record between its 131 stored bytes and the struct, using the same field
 * list both ways.
 */
#include "engine/core/records/WAutoVerbruik.h"

namespace kv {
namespace {

// The 40-character note at 60 fills 41 bytes with its length byte, so the next field is at 101;
// the final skip runs from 106 to 131.
template <class IO, class R>
void WAutoVerbruikFields(IO& io, R& r) {
  io.Num(0, r.Autonummer);
  io.Num(4, r.KMStart);
  io.Num(12, r.KMTot);
  io.Num(20, r.KM);
  io.Num(28, r.Liters);
  io.Num(36, r.Bedrag);
  io.Num(44, r.PrijsPerLiter);
  io.Num(52, r.Datum);
  io.Str(60, 40, r.Opmerking);
  io.Num(101, r.InvoerMethode);
  io.Num(102, r.Relatienummer);
  io.Skip(106, 25);
}

}  // namespace

void ReadRecord(const uint8_t* src, WAutoVerbruik& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { WAutoVerbruikFields(io, rec); });
}

void WriteRecord(const WAutoVerbruik& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { WAutoVerbruikFields(io, rec); });
}

}  // namespace kv
