/*
 * Moves a source between its 6760-byte record and the struct through one field list shared by both
 * directions. A per-year table is handed over whole under the offset of its first slot, and its 71
 * slots lie side by side.
 */
#include "engine/core/records/WBronnen.h"

namespace kv {
namespace {

template <class IO, class R>
void WBronnenFields(IO& io, R& r) {
  io.Num(0, r.Marker);
  io.Str(4, 40, r.Naam);
  // 71 years of 4 bytes fill 45..328, so the next table starts at 329.
  io.Num(45, r.BitmapNummer);
  io.Num(329, r.GekoppeldStartsaldo);
  io.Num(400, r.SubPagina);
  io.Num(471, r.ButtonX);
  io.Num(613, r.ButtonY);
  io.Num(755, r.Startsaldo);
  io.Num(1323, r.Inkomsten);
  io.Num(1891, r.Uitgaven);
  // Each year's font takes 42 bytes: 2459 + 71 * 42 = 5441, the offset of the colours.
  io.Raw(2459, r.ButtonFont);
  io.Num(5441, r.AchtergrondKleur);
  io.Num(5725, r.Brontype);
  // 20 labels of 20 + 1 bytes: 5726 + 420 = 6146.
  io.Str(5726, 20, r.LabelTeksten);
  io.Num(6146, r.Sneltoets);
  io.Num(6147, r.Rekeningnummer);
  io.Skip(6155, 9);
  io.Num(6164, r.Zijde);
  io.Num(6165, r.SaldoBewakingDagen);
  io.Num(6166, r.SBOverslaan);
  io.Num(6167, r.StandaardRelatienummer);
  io.Str(6171, 35, r.IBANRekeningnummer);
  io.Num(6207, r.EigenNummer);
  io.Str(6211, 200, r.Opmerking);
  io.Num(6412, r.Spaarrekeningnummer);
  io.Num(6414, r.SBMinimumSaldo);
  io.Num(6418, r.ButtonBreedte);
  io.Num(6560, r.Kruispost);
  io.Num(6561, r.DubbeleOSNietImporteren);
  io.Str(6562, 12, r.StandaardCode);
  io.Num(6575, r.VervangCode);
  io.Num(6576, r.GeenDubbelWaarschuwing);
  io.Num(6577, r.StandaardImportBron);
  io.Skip(6578, 182);
}

}  // namespace

void ReadRecord(const uint8_t* src, WBronnen& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { WBronnenFields(io, rec); });
}

void WriteRecord(const WBronnen& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { WBronnenFields(io, rec); });
}

}  // namespace kv
