// One formula of one book year, the 1432-byte record: its button and up to 40 lines, each a
// figure of a source, group or fund, or a number, combined with the next line by an operator.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

// One line of a formula, 23 bytes.
struct FormulaTerm {
  uint8_t Type = 0;         // 1 source, 2 group, 3 fund, 4 number
  int32_t TypeNummer = 0;   // the source, group entry or fund
  uint8_t SaldoType = 0;    // the figure (types 1..3) or the kind of number (type 4)
  uint16_t Dag = 0;
  uint16_t Maand = 0;
  int16_t Jaar = 0;         // 0 = relative, -1 = the formula's own year, else a fixed year
  uint8_t Bewerkingsteken = 0;  // 1 "+", 2 "-", 3 "*", 4 "/", 5 "="
  uint8_t HaakjeOpen = 0;
  uint8_t HaakjeSluiten = 0;
  double Constante = 0;
};

struct WFormula {
  static constexpr std::size_t kSize = 1432;
  static constexpr int kMaxTerms = 40;

  int32_t Marker = 0;
  int32_t Hoofdformule = 0;
  uint16_t Jaar = 0;
  std::string Naam;          // String[40]
  int32_t BitmapNummer = 0;
  uint8_t Button = 0;        // shown as a worksheet button
  int32_t Achtergrondkleur = 0;
  TFontBytes ButtonFont{};
  int16_t ButtonX = 0;       // -1 = not placed yet
  int16_t ButtonY = 0;
  uint8_t SubPagina = 0;
  uint8_t OldButtonWidth = 0;
  int32_t TermCount = 0;     // 0..40
  std::array<FormulaTerm, kMaxTerms> Terms{};  // line n (1-based) is Terms[n - 1]
  uint8_t Decimalen = 0;
  std::string Eenheid;       // String[10]
  uint8_t GebruikEenheid = 0;
  uint16_t ButtonBreedte = 0;  // 0 = the button sizes itself

  // Bytes 1047..1431 are not interpreted and travel with the record.
  std::array<uint8_t, kSize> Image{};
};

void ReadRecord(const uint8_t* src, WFormula& r);
void WriteRecord(const WFormula& r, uint8_t* dst);

}  // namespace kv
