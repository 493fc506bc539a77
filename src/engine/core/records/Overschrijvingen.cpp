/*
 * Converts one transaction between its 683-byte stored form and the struct, and keeps extra import
 * data in bytes the field list skips. A single field list serves reading and writing, so the two
 * directions cannot disagree on an offset. Import codes wider than 32 bits need a second step
 * after that list, in ReadRecord and in WriteRecord. The fingerprint functions work only on the
 * record's kept image, so a fingerprint reaches the file with the next WriteRecord.
 */
#include "engine/core/records/Overschrijvingen.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace kv {
namespace {

// The import bank and code as the bytes at 578 and 579 hold them (see the header): read into
// the record as they stand (a wide code is completed by ReadRecord), written from the record.
template <class IO, class R>
void ImportFields(IO& io, R& r) {
  const bool fits = ImportCodeFits32(r.ImportCode);
  // Bank 5 with code 3000000000 goes out as bank 0x85 and code 0; WriteRecord then adds the full
  // code at 589.
  uint8_t bank = fits ? r.ImportBanknummer : static_cast<uint8_t>(r.ImportBanknummer | Overschrijvingen::kWideImportBank);
  int32_t code = fits ? static_cast<int32_t>(r.ImportCode) : 0;
  io.Num(578, bank);
  io.Num(579, code);
  // A const record means writing, where bank and code are only sources; when reading, io.Num has
  // replaced both locals with the stored values by now.
  if constexpr (!std::is_const_v<R>) {
    r.ImportBanknummer = bank;
    r.ImportCode = code;
  }
}

// A wide code completes the record; anything else stays as read, so it is written back as it was.
void ReadWideImportCode(const uint8_t* src, Overschrijvingen& r) {
  // All three signs must agree, because the bytes from 589 on may hold anything an older file left
  // there.
  if (!(r.ImportBanknummer & Overschrijvingen::kWideImportBank) || r.ImportCode != 0 ||
      src[597] != Overschrijvingen::kWideImportCodeMark)
    return;
  const int64_t code = GetInt64(src + 589);
  // WriteRecord never stores a code this small at 589, so accepting one would make the record
  // write back different bytes at 578 and 579.
  if (ImportCodeFits32(code)) return;
  r.ImportBanknummer = static_cast<uint8_t>(r.ImportBanknummer & ~Overschrijvingen::kWideImportBank);
  r.ImportCode = code;
}

// The fingerprint fills 598..605, its check 606..609 and its mark 610, between the wide code's
// last byte at 597 and the list place at 611.
constexpr std::size_t kVingerafdrukAt = 598;
constexpr std::size_t kVingerafdrukCheckAt = 606;
constexpr std::size_t kVingerafdrukMarkAt = 610;

// Ties a fingerprint to the import code and bank it was kept with.
uint32_t VingerafdrukCheck(uint64_t vingerafdruk, int64_t code, uint8_t bank) {
  // The result is stored in book files: changing a constant or a step here makes every check
  // already saved fail, and those fingerprints then read as 0.
  uint64_t h = vingerafdruk ^ (static_cast<uint64_t>(code) * 0x9e3779b97f4a7c15ULL) ^ (uint64_t{bank} << 56);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return static_cast<uint32_t>(h);
}

constexpr std::size_t kBoekjaarAt = 393;
constexpr std::size_t kDatumAt = 395;

// A string of n characters takes n + 1 bytes with its length byte, so the 255 at 29 ends where 285
// begins. The last skip runs from 589 to 683, the record's end.
template <class IO, class R>
void OverschrijvingenFields(IO& io, R& r) {
  io.Num(0, r.OSNummer);
  io.Num(4, r.GerelateerdeOSNummer);
  io.Num(8, r.BFVastAantalAandelen);
  io.Num(9, r.ToekomstigeOSOverslaan);
  io.Num(10, r.BFVasteKosten);
  io.Num(11, r.Geimporteerd);
  io.Num(12, r.Valuta);
  io.Num(13, r.OrigineelBedrag);
  io.Num(21, r.OSCode);
  io.Num(25, r.VanBron);
  io.Num(27, r.NaarBron);
  io.Str(29, 255, r.Omschrijving);
  io.Str(285, 35, r.MachtigingID);
  io.Str(321, 35, r.IncassantID);
  io.Str(357, 35, r.Kenmerk);
  io.Num(kBoekjaarAt, r.Boekjaar);
  io.Num(kDatumAt, r.Datum);
  io.Num(403, r.BoekDatum);
  io.Num(411, r.RenteDatum);
  io.Num(419, r.Bedrag);
  io.Num(427, r.AantalAandelen);
  io.Num(435, r.PrijsPerAandeel);
  io.Num(443, r.Kosten);
  io.Num(451, r.AOSCode);
  io.Skip(452, 8);  // previous and next link of the list in memory
  io.Num(460, r.AOSJaar);
  io.Num(464, r.RelatieNummer);
  io.Num(468, r.AOSNummer);
  io.Str(472, 12, r.Code);
  io.Num(485, r.OpmerkingNummer);
  io.Num(489, r.Rekeningnummer);
  io.Num(497, r.Tegenrekeningnummer);
  io.Str(505, 35, r.IBANRekeningnummer);
  io.Str(541, 35, r.IBANTegenrekeningnummer);
  io.Num(577, r.Geselecteerd);
  ImportFields(io, r);
  io.Num(583, r.Marker);
  io.Num(587, r.DigiDocNr);
  io.Skip(589, 94);
}

}  // namespace

int32_t StoredRentePlaats(const Overschrijvingen& r) {
  uint8_t b[4];
  for (std::size_t i = 0; i < sizeof b; ++i) b[i] = r.Image[Overschrijvingen::kRentePlaatsAt + i];
  return GetInt32(b);
}

void ReadRecord(const uint8_t* src, Overschrijvingen& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { OverschrijvingenFields(io, rec); });
  ReadWideImportCode(src, r);
}

void ReadRecord(const uint8_t* src, Overschrijvingen& r, TRunRoom& room) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { OverschrijvingenFields(io, rec); }, &room);
  ReadWideImportCode(src, r);
}

// The wide code goes in after the field list, which leaves the kept bytes at 589. With a narrow
// code old bytes may remain there, but the reader ignores them unless the bank carries its wide
// bit.
void WriteRecord(const Overschrijvingen& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { OverschrijvingenFields(io, rec); });
  if (!ImportCodeFits32(r.ImportCode)) {
    PutInt64(dst + 589, r.ImportCode);
    dst[597] = Overschrijvingen::kWideImportCodeMark;
  }
}

namespace {
constexpr uint64_t kIdentiteitBit = uint64_t{1} << 63;
}

uint64_t ImportVingerafdruk(const Overschrijvingen& r) {
  if (r.Image.Empty()) return 0;
  const uint8_t mark = r.Image[kVingerafdrukMarkAt];
  if (mark != Overschrijvingen::kVingerafdrukMark && mark != Overschrijvingen::kIdentiteitMark) return 0;
  uint8_t b[12];
  for (std::size_t i = 0; i < sizeof b; ++i) b[i] = r.Image[kVingerafdrukAt + i];
  const uint64_t v = static_cast<uint64_t>(GetInt64(b));
  // The check is taken over the stored value, before the kind's top bit is set or cleared below;
  // SetImportVingerafdruk computes it the same way.
  if (v == 0 || static_cast<uint32_t>(GetInt32(b + 8)) != VingerafdrukCheck(v, r.ImportCode, r.ImportBanknummer))
    return 0;
  if (mark == Overschrijvingen::kIdentiteitMark) return v | kIdentiteitBit;
  // A stored value with nothing but the top bit set would become 0 here, which means no
  // fingerprint, so 1 is returned instead.
  const uint64_t earlier = v & ~kIdentiteitBit;
  return earlier != 0 ? earlier : 1;
}

void SetImportVingerafdruk(Overschrijvingen& r, uint64_t vingerafdruk) {
  // Without a fingerprint to keep, bytes that are not one stay as they are.
  const uint8_t kept = std::as_const(r.Image)[kVingerafdrukMarkAt];
  if (vingerafdruk == 0 && kept != Overschrijvingen::kVingerafdrukMark && kept != Overschrijvingen::kIdentiteitMark)
    return;
  // Edited as a plain array and packed once, since each byte assigned through the image itself
  // would repack all its runs.
  uint8_t all[Overschrijvingen::kSize];
  r.Image.CopyTo(all);
  // A fingerprint of the version before that this record holds already stays as it was written.
  if (vingerafdruk != 0 && (vingerafdruk & kIdentiteitBit) == 0 && ImportVingerafdruk(r) == vingerafdruk) return;
  // Clears the 13 bytes 598..610 and leaves the list place from 611 on alone; for a fingerprint of
  // 0 this is the whole change.
  std::fill(all + kVingerafdrukAt, all + kVingerafdrukMarkAt + 1, uint8_t{0});
  if (vingerafdruk != 0) {
    const bool identiteit = (vingerafdruk & kIdentiteitBit) != 0;
    const uint64_t v = identiteit ? vingerafdruk & ~kIdentiteitBit : vingerafdruk;
    PutInt64(all + kVingerafdrukAt, static_cast<int64_t>(v != 0 ? v : 1));
    PutInt32(all + kVingerafdrukCheckAt,
             static_cast<int32_t>(VingerafdrukCheck(v != 0 ? v : 1, r.ImportCode, r.ImportBanknummer)));
    all[kVingerafdrukMarkAt] = identiteit ? Overschrijvingen::kIdentiteitMark : Overschrijvingen::kVingerafdrukMark;
  }
  r.Image.Assign(all);
}

// Overwrites only bytes 393..402 of the finished output, so the record itself keeps its own date
// and year.
void WriteRecordDated(const Overschrijvingen& r, double datum, uint16_t boekjaar, uint8_t* dst) {
  WriteRecord(r, dst);
  PutUInt16(dst + kBoekjaarAt, boekjaar);
  PutDouble(dst + kDatumAt, datum);
}

}  // namespace kv
