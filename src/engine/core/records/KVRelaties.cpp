/*
 * Converts the 1022-byte counterparty record to its struct and back through one shared field list,
 * so reading and writing use the same offsets.
 */
#include "engine/core/records/KVRelaties.h"

namespace kv {
namespace {

// Keep the calls in offset order: the layout check throws at the first field out of place.
template <class IO, class R>
void RelatiesFields(IO& io, R& r) {
  io.Num(0, r.Nummer);
  io.Str(4, 40, r.Naam);
  io.Str(45, 40, r.Voornaam);
  io.Str(86, 80, r.Adres);
  io.Str(167, 50, r.Plaats);
  io.Str(218, 7, r.Postcode);
  io.Str(226, 10, r.Postbus);
  io.Str(237, 40, r.Land);
  io.Str(278, 20, r.Telefoon);
  io.Str(299, 20, r.Fax);
  io.Str(320, 20, r.Mobiel);
  io.Str(341, 20, r.TelefoonWerk);
  // Eight labels of 20 + 1 bytes fill 362..529, so the next field starts at 530.
  io.Str(362, 20, r.Importlabels);
  io.Str(530, 50, r.Email);
  io.Str(581, 80, r.Website);
  io.Str(662, 40, r.Contactpersoon);
  io.Str(703, 150, r.Opmerkingen);
  io.Num(854, r.Rekeningnummer);
  io.Str(862, 20, r.OudRekeningnummer);
  io.Str(883, 40, r.Bank);
  io.Num(924, r.Categorie);
  io.Num(925, r.Geboortedatum);
  io.Str(933, 34, r.IBAN);
  io.Str(968, 11, r.BIC);
  io.Str(980, 35, r.IncassantID);
  // Moves no data, but brings the walk to 1022; on writing these bytes come from Image.
  io.Skip(1016, 6);
}

}  // namespace

void ReadRecord(const uint8_t* src, KVRelaties& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { RelatiesFields(io, rec); });
}

void WriteRecord(const KVRelaties& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { RelatiesFields(io, rec); });
}

}  // namespace kv
