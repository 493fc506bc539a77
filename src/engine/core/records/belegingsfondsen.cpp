/*
 * Carries an investment fund between its 2815-byte record and the struct, with the same field list
 * used in both directions. Prices and share counts are whole tables of 71 years.
 */
#include "engine/core/records/belegingsfondsen.h"

namespace kv {
namespace {

template <class IO, class R>
void BelegingsfondsenFields(IO& io, R& r) {
  io.Num(0, r.Marker);
  io.Str(4, 40, r.Naam);
  io.Str(45, 4, r.OudeCode);
  io.Num(50, r.BronNr);
  io.Num(52, r.KoersBronNr);
  io.Num(54, r.DividendBronNr);
  io.Num(56, r.KostenBronNr);
  // 71 years of 8 bytes are 568, so the four tables start at 58, 626, 1194 and 1762 and end before
  // 2330.
  io.Num(58, r.StartKoers);
  io.Num(626, r.HuidigeKoers);
  io.Num(1194, r.StartAantal);
  io.Num(1762, r.HuidigAantal);
  io.Num(2330, r.AankoopProvisie);
  io.Num(2338, r.VerkoopProvisie);
  io.Num(2346, r.KostenAfkappen);
  io.Num(2347, r.OudeDropdown);
  // One byte a year: 2348 + 71 = 2419.
  io.Num(2348, r.Dropdown);
  io.Num(2419, r.VasteKosten);
  io.Str(2420, 5, r.FondsCode);
  io.Num(2426, r.Obligatie);
  io.Str(2427, 19, r.KoersImportLabel);
  io.Num(2447, r.KostenUitBedrag);
  io.Num(2448, r.DecimalenAantal);
  io.Num(2449, r.DecimalenKoers);
  // 2450 + 365 = 2815, the record size.
  io.Skip(2450, 365);
}

}  // namespace

void ReadRecord(const uint8_t* src, belegingsfondsen& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { BelegingsfondsenFields(io, rec); });
}

void WriteRecord(const belegingsfondsen& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { BelegingsfondsenFields(io, rec); });
}

}  // namespace kv
