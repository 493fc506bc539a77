/*
 * Holds the one list of offsets from which the calendar block is both read and written.
 */
#include "engine/core/records/CalendarSettings.h"

namespace kv {
namespace {

template <class IO, class R>
void CalendarSettingsFields(IO& io, R& r) {
  io.Num(0, r.FeestdagenInKalender);
  io.Num(1, r.FeestdagenInDatumveld);
  io.Num(2, r.ToonNL);
  io.Num(3, r.ToonBE);
  io.Num(4, r.AlleenOfficieel);
  io.Num(5, r.KleurOverig);
  io.Num(9, r.KleurOfficieel);
  io.Num(13, r.KleurEigen);
  // Each String[100] occupies 101 bytes, one of them for the length: 17 + 101 = 118 and 118 + 101
  // = 219, where the uninterpreted tail begins.
  io.Str(17, 100, r.StandaardFeestdagBestand);
  io.Str(118, 100, r.EigenFeestdagBestand);
  io.Skip(219, 31);
}

}  // namespace

void ReadRecord(const uint8_t* src, CalendarSettings& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { CalendarSettingsFields(io, rec); });
}

void WriteRecord(const CalendarSettings& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { CalendarSettingsFields(io, rec); });
}

}  // namespace kv
