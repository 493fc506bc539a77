#include "engine/core/records/Overschrijvingen.h"

namespace kv {
namespace {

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
  io.Num(393, r.Boekjaar);
  io.Num(395, r.Datum);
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
  io.Num(578, r.ImportBanknummer);
  io.Num(579, r.ImportCode);
  io.Num(583, r.Marker);
  io.Num(587, r.DigiDocNr);
  io.Skip(589, 94);
}

}  // namespace

void ReadRecord(const uint8_t* src, Overschrijvingen& r) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { OverschrijvingenFields(io, rec); });
}

void ReadRecord(const uint8_t* src, Overschrijvingen& r, TRunRoom& room) {
  detail::ReadFields(src, r, [](auto& io, auto& rec) { OverschrijvingenFields(io, rec); }, &room);
}

void WriteRecord(const Overschrijvingen& r, uint8_t* dst) {
  detail::WriteFields(r, dst, [](auto& io, auto& rec) { OverschrijvingenFields(io, rec); });
}

}  // namespace kv
