/*
 * Converts a formula between its 1432-byte record and the struct: the button fields, then the
 * table of lines, then the number format. One list serves reading and writing.
 */
#include "engine/core/records/WFormula.h"

namespace kv {
namespace {

template <class IO, class R>
void WFormulaFields(IO& io, R& r) {
  io.Num(0, r.Marker);
  io.Num(4, r.Hoofdformule);
  io.Num(8, r.Jaar);
  io.Str(10, 40, r.Naam);
  io.Num(51, r.BitmapNummer);
  io.Num(55, r.Button);
  io.Num(56, r.Achtergrondkleur);
  io.Raw(60, r.ButtonFont);
  io.Num(102, r.ButtonX);
  io.Num(104, r.ButtonY);
  io.Num(106, r.SubPagina);
  io.Num(107, r.OldButtonWidth);
  io.Num(108, r.TermCount);
  // Runs over all 40 slots and not up to TermCount, so the lines beyond the count are read and
  // written as well.
  for (std::size_t n = 0; n < r.Terms.size(); ++n) {
    auto& t = r.Terms[n];
    const std::size_t base = 112 + 23 * n;
    io.Num(base + 0, t.Type);
    io.Num(base + 1, t.TypeNummer);
    io.Num(base + 5, t.SaldoType);
    io.Num(base + 6, t.Dag);
    io.Num(base + 8, t.Maand);
    io.Num(base + 10, t.Jaar);
    io.Num(base + 12, t.Bewerkingsteken);
    io.Num(base + 13, t.HaakjeOpen);
    io.Num(base + 14, t.HaakjeSluiten);
    io.Num(base + 15, t.Constante);
  }
  io.Num(1032, r.Decimalen);
  io.Str(1033, 10, r.Eenheid);
  io.Num(1044, r.GebruikEenheid);
  io.Num(1045, r.ButtonBreedte);
  io.Skip(1047, 385);
}

}  // namespace

void ReadRecord(const uint8_t* src, WFormula& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { WFormulaFields(io, rec); });
}

void WriteRecord(const WFormula& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { WFormulaFields(io, rec); });
}

}  // namespace kv
