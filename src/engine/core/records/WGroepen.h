// One group in one book year, the 755-byte record: its member sources (up to 200), its button
// look and place, its type and the source types that join it by themselves.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

struct WGroepen {
  static constexpr std::size_t kSize = 755;
  static constexpr int kMaxLeden = 200;

  int32_t Marker = 0;
  int32_t HoofdgroepNummer = 0;  // the group line: all entries of one name across the years
  uint16_t Boekjaar = 0;
  std::array<uint16_t, kMaxLeden> Bronnr{};  // member k (1..AantalLeden) is Bronnr[k - 1]
  std::string Naam;                          // String[40]
  int32_t BitmapNummer = 0;                  // id of a WBitmaps entry; 0 = none
  uint8_t Hoofdgroep = 0;                    // a main group: its members live inside its button
  uint8_t WeergevenAlsButton = 0;
  int32_t ButtonKleur = 0;
  TFontBytes ButtonFont{};
  TFontBytes SubFont{};                      // font of the member lines
  int16_t ButtonX = 0;                       // -1 = not yet placed
  int16_t ButtonY = 0;
  uint8_t SubPagina = 0;
  uint8_t Dropdown = 0;
  uint8_t OudeButtonBreedte = 0;             // button width of books before settings version 23
  uint8_t Groeptype = 0;                     // 0..4, see GroepTypeNamen
  uint8_t Gesorteerd = 0;                    // members kept sorted by source name
  uint16_t ButtonBreedte = 0;
  uint16_t BrontypeMasker = 0;               // bit t set: sources of type t join by themselves
  int32_t OpmerkingNummer = 0;               // remark id
  int32_t AantalLeden = 0;                   // 0..200

  // Byte 553 and bytes 567..754 are not interpreted and travel with the record.
  std::array<uint8_t, kSize> Image{};
};

void ReadRecord(const uint8_t* src, WGroepen& r);
void WriteRecord(const WGroepen& r, uint8_t* dst);

}  // namespace kv
