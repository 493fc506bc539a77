/*
 * Converts a possession between its 360-byte record and the struct. Reading and writing both run
 * the one field list below, so a changed offset takes effect in both directions together.
 */
#include "engine/core/records/WBezittingen.h"

namespace kv {
namespace {

template <class IO, class R>
void WBezittingenFields(IO& io, R& r) {
  io.Str(0, 30, r.Omschrijving);
  io.Str(31, 30, r.Merk);
  io.Str(62, 30, r.Typenummer);
  io.Str(93, 30, r.Winkel);
  // A string takes one byte more than its maximum, so this one fills 124..154 and the amount
  // follows at 155.
  io.Str(124, 30, r.Serienummer);
  io.Num(155, r.Aanschafwaarde);
  io.Num(163, r.HuidigeWaarde);
  io.Num(171, r.VanBron);
  io.Num(175, r.NaarBron);
  io.Num(179, r.Datum);
  io.Num(187, r.Garantie);
  io.Str(189, 150, r.Opmerkingen);
  io.Num(340, r.BezittingenGroep);
  io.Num(341, r.Afschrijving);
  io.Num(342, r.Relatienummer);
  io.Num(346, r.NietInBezit);
  io.Num(347, r.VerkoopDag);
  io.Num(348, r.VerkoopMaand);
  io.Num(349, r.VerkoopJaar);
  io.Num(351, r.DigiDocNr);
  io.Num(353, r.VolgNr);
  // 355 + 5 = 360, the record size; a new field here has to come out of these 5 bytes.
  io.Skip(355, 5);
}

}  // namespace

void ReadRecord(const uint8_t* src, WBezittingen& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { WBezittingenFields(io, rec); });
}

void WriteRecord(const WBezittingen& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { WBezittingenFields(io, rec); });
}

}  // namespace kv
