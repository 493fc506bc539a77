/*
 * Carries a group between its 755-byte record and the struct, with one field list for reading and
 * writing.
 */
#include "engine/core/records/WGroepen.h"

namespace kv {
namespace {

template <class IO, class R>
void WGroepenFields(IO& io, R& r) {
  io.Num(0, r.Marker);
  io.Num(4, r.HoofdgroepNummer);
  io.Num(8, r.Boekjaar);
  // All 200 member slots of 2 bytes move as one block, 10..409, whatever AantalLeden says; the
  // count itself comes much later, at 563.
  io.Num(10, r.Bronnr);
  io.Str(410, 40, r.Naam);
  io.Num(451, r.BitmapNummer);
  io.Num(455, r.Hoofdgroep);
  io.Num(456, r.WeergevenAlsButton);
  io.Num(457, r.ButtonKleur);
  io.Raw(461, r.ButtonFont);
  io.Raw(503, r.SubFont);
  io.Num(545, r.ButtonX);
  io.Num(547, r.ButtonY);
  io.Num(549, r.SubPagina);
  io.Num(550, r.Dropdown);
  io.Num(551, r.OudeButtonBreedte);
  io.Num(552, r.Groeptype);
  // A single uninterpreted byte between two known fields; closing this gap would shift the fields
  // after it.
  io.Skip(553, 1);
  io.Num(554, r.Gesorteerd);
  io.Num(555, r.ButtonBreedte);
  io.Num(557, r.BrontypeMasker);
  io.Num(559, r.OpmerkingNummer);
  io.Num(563, r.AantalLeden);
  io.Skip(567, 188);
}

}  // namespace

void ReadRecord(const uint8_t* src, WGroepen& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { WGroepenFields(io, rec); });
}

void WriteRecord(const WGroepen& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { WGroepenFields(io, rec); });
}

}  // namespace kv
