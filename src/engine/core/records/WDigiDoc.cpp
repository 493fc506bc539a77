/*
 * Carries a digital document between its 1270-byte record and the struct. Both directions pass
 * through the same list of offsets, so they cannot disagree about where a field lies.
 */
#include "engine/core/records/WDigiDoc.h"

namespace kv {
namespace {

template <class IO, class R>
void WDigiDocFields(IO& io, R& r) {
  io.Num(0, r.DigiDocNr);
  io.Str(4, 150, r.Omschrijving);
  io.Num(155, r.JaarVolgNr);
  io.Num(159, r.Bedrag);
  io.Num(167, r.VanBron);
  io.Num(171, r.NaarBron);
  io.Num(175, r.RelatieNr);
  io.Num(179, r.StartDatum);
  io.Num(187, r.EindDatum);
  io.Num(195, r.PeriodeNr);
  io.Num(199, r.PeriodeCounter);
  // The links lie 201 bytes apart (203, 404, 605): 200 characters and one byte more.
  io.Str(203, 200, r.Link1);
  io.Str(404, 200, r.Link2);
  io.Str(605, 200, r.Link3);
  io.Num(806, r.AutoOSNr);
  io.Num(810, r.WOSNr);
  io.Str(814, 200, r.Opmerking);
  io.Num(1015, r.DocumentType);
  io.Num(1016, r.VolgNrMode);
  // Runs to the end of the record: 1017 + 253 = 1270.
  io.Skip(1017, 253);
}

}  // namespace

void ReadRecord(const uint8_t* src, WDigiDoc& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { WDigiDocFields(io, rec); });
}

void WriteRecord(const WDigiDoc& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { WDigiDocFields(io, rec); });
}

}  // namespace kv
