/*
 * Translates a bank format between stored bytes and struct, with one field list giving the offsets
 * for both directions.
 */
#include "engine/core/records/WBankFormat.h"

namespace kv {
namespace {

// Text offsets allow for a length byte: 200 characters at 197 end before 398. The tags end before
// 440, and the next field listed is at 874.
template <class IO, class R>
void WBankFormatFields(IO& io, R& r) {
  io.Num(0, r.FormaatID);
  io.Str(4, 30, r.KorteNaam);
  io.Str(35, 50, r.Website);
  io.Str(86, 3, r.ExtraTekst);
  io.Str(90, 45, r.Weergavenaam);
  io.Str(136, 60, r.Beschrijving);
  io.Str(197, 200, r.FilterBestand);
  io.Num(398, r.LogoIndex);
  io.Num(402, r.Volgorde);
  io.Num(406, r.MetNaam);
  io.Num(407, r.MetCode);
  io.Num(408, r.MetSepa);
  io.Str(409, 30, r.SepaTags);
  io.Num(874, r.Actueel);
}

}  // namespace

void ReadRecord(const uint8_t* src, WBankFormat& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { WBankFormatFields(io, rec); });
}

void WriteRecord(const WBankFormat& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { WBankFormatFields(io, rec); });
}

}  // namespace kv
