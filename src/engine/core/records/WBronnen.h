// One source of a book ("bron"), the 6760-byte record with its per-year tables for 1980..2050:
// picture, button place and look, sub-page (0 = not active that year), start balance and the
// year's received and paid totals, which the transaction store keeps in step with the list.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

template <class T>
using TYearTable = std::array<T, kYearSlots>;  // index YearSlot(year)

struct WBronnen {
  static constexpr std::size_t kSize = 6760;

  int32_t Marker = 0;  // set by the source editor; the refresh recomputes marked sources
  std::string Naam;    // String[40]
  TYearTable<int32_t> BitmapNummer{};         // id of a WBitmaps entry; 0 = none
  TYearTable<uint8_t> GekoppeldStartsaldo{};  // 1 = start balance carried over from the year before
  TYearTable<uint8_t> SubPagina{};            // 1..10; 0 = the source is not active that year
  TYearTable<int16_t> ButtonX{};              // -1 = not yet placed on the worksheet
  TYearTable<int16_t> ButtonY{};
  TYearTable<double> Startsaldo{};
  TYearTable<double> Inkomsten{};  // received: transactions of the year into this source
  TYearTable<double> Uitgaven{};   // paid: transactions of the year out of this source
  TYearTable<TFontBytes> ButtonFont{};
  TYearTable<int32_t> AchtergrondKleur{};
  uint8_t Brontype = 0;                        // 0..13; 99 = no type
  std::array<std::string, 20> LabelTeksten;    // String[20] each: import labels of older books
  uint8_t Sneltoets = 0;                       // short-cut digit; 0 = none
  int64_t Rekeningnummer = 0;
  uint8_t Zijde = 0;                 // working mark of overviews: 0 none, 1 income, 2 expense side
  uint8_t SaldoBewakingDagen = 0;    // horizon of the balance guard; 0 = off
  uint8_t SBOverslaan = 0;
  int32_t StandaardRelatienummer = 0;  // id of a KVRelaties
  std::string IBANRekeningnummer;      // String[35]
  int32_t EigenNummer = 0;             // the source's own index, written by the source tree
  std::string Opmerking;               // String[200]
  uint16_t Spaarrekeningnummer = 0;    // interest history; 0 = none
  float SBMinimumSaldo = 0;
  TYearTable<uint16_t> ButtonBreedte{};
  uint8_t Kruispost = 0;
  uint8_t DubbeleOSNietImporteren = 0;  // 0 general setting, 1 import, 2 do not import
  std::string StandaardCode;            // String[12]
  uint8_t VervangCode = 0;              // replace the code of imported transactions
  uint8_t GeenDubbelWaarschuwing = 0;   // no duplicate question for this source
  uint8_t StandaardImportBron = 0;      // bank format for which this is the standard source

  // Bytes 6155..6163 and 6578..6759 are not interpreted and travel with the record.
  std::array<uint8_t, kSize> Image{};

  // Active in a year: its sub-page for that year is not 0 (never for a year outside 1980..2050).
  bool ActiveIn(int year) const { return IsTableYear(year) && SubPagina[YearSlot(year)] != 0; }
};

void ReadRecord(const uint8_t* src, WBronnen& r);
void WriteRecord(const WBronnen& r, uint8_t* dst);

}  // namespace kv
