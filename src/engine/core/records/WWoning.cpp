/*
 * Converts a dwelling between its 227-byte record and the struct. One field list describes the
 * layout for reading and writing alike.
 */
#include "engine/core/records/WWoning.h"

namespace kv {
namespace {

template <class IO, class R>
void WWoningFields(IO& io, R& r) {
  io.Num(0, r.Woningnummer);
  io.Str(4, 40, r.Naam);
  io.Str(45, 40, r.NaamOverige1);
  io.Str(86, 40, r.NaamOverige2);
  io.Num(127, r.VerbruikXAs);
  io.Num(131, r.VerbruikYAs);
  io.Num(135, r.KostenXAs);
  io.Num(139, r.KostenYAs);
  io.Num(143, r.MaandXAs);
  // The three series tables have 20 one-byte entries each and follow one another at 147, 167 and
  // 187, up to the dates at 207.
  io.Num(147, r.VerbruikSeries);
  io.Num(167, r.KostenSeries);
  io.Num(187, r.MaandSeries);
  io.Num(207, r.StartDatum);
  io.Num(209, r.EindDatum);
  io.Num(211, r.ImportFilter);
  io.Num(221, r.ImporteerFilter);
  io.Num(222, r.GraaddagReferentie);
  io.Num(223, r.GewogenGraaddagen);
  io.Num(224, r.JaarXAs);
  io.Num(225, r.WindEffect);
  // The last byte, 226, completes the 227.
  io.Skip(226, 1);
}

}  // namespace

void ReadRecord(const uint8_t* src, WWoning& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { WWoningFields(io, rec); });
}

void WriteRecord(const WWoning& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { WWoningFields(io, rec); });
}

}  // namespace kv
