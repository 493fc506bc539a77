/*
 * Lists the record's fields once by byte offset; ReadRecord and WriteRecord both run this list, so
 * the two directions share one layout.
 */
#include "engine/core/records/AutoOverschrijvingen.h"

namespace kv {
namespace {

template <class IO, class R>
void AutoOverschrijvingenFields(IO& io, R& r) {
  io.Num(0, r.Marker);
  io.Num(4, r.Jaar);
  io.Num(6, r.VanBron);
  io.Num(8, r.NaarBron);
  io.Num(10, r.Bedrag);
  io.Num(18, r.StartMaand);
  io.Num(19, r.StartDag);
  // A String[60] takes 61 bytes with its length byte, 20..80, so the next field starts at 81.
  io.Str(20, 60, r.Omschrijving);
  io.Num(81, r.PerX);
  io.Num(82, r.PerMaand);
  io.Num(83, r.VolAutomatisch);
  io.Num(84, r.Overslaan);
  io.Num(85, r.AOSNummer);
  io.Num(89, r.RelatieNummer);
  io.Num(93, r.Variabel);
  io.Num(94, r.StartJaar);
  io.Num(96, r.EindJaar);
  io.Num(98, r.EindDag);
  io.Num(99, r.EindMaand);
  io.Num(100, r.HerhalingModus);
  io.Skip(101, 1);
  io.Str(102, 35, r.MandaatID);
  io.Num(138, r.OpmerkingNummer);
  io.Num(142, r.OpmerkingenKopieren);
  io.Num(143, r.DigiDocNr);
  // The tail closes the record: 145 + 33 = 178, which is kSize.
  io.Skip(145, 33);
}

}  // namespace

void ReadRecord(const uint8_t* src, AutoOverschrijvingen& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { AutoOverschrijvingenFields(io, rec); });
}

void WriteRecord(const AutoOverschrijvingen& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { AutoOverschrijvingenFields(io, rec); });
}

}  // namespace kv
