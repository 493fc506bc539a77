// A recurring transaction for tests, from the few things a test cares about: its year, sources,
// name and amount, start and end, interval, repetition kind, whether it runs fully automatically
// and how many occurrences were cancelled.
#pragma once

#include <string>

#include "engine/core/records/AutoOverschrijvingen.h"
#include "engine/platform/KVDateCore.h"

namespace kv::test {

struct TAutoOSSpec {
  int Jaar = 2024;
  int Van = 0;
  int Naar = 0;
  std::string Naam = "Huur";
  double Bedrag = 0;
  TDateTime Start = EncodeDate(2024, 1, 1);
  TDateTime Eind = EncodeDate(2200, 12, 31);
  int PerX = 1;
  bool PerMaand = true;
  int Modus = 3;
  bool VolAutomatisch = true;
  int Overslaan = 0;
};

inline AutoOverschrijvingen MakeAutoOS(const TAutoOSSpec& s) {
  AutoOverschrijvingen r;
  r.Jaar = static_cast<uint16_t>(s.Jaar);
  r.VanBron = static_cast<uint16_t>(s.Van);
  r.NaarBron = static_cast<uint16_t>(s.Naar);
  r.Omschrijving = s.Naam;
  r.Bedrag = s.Bedrag;
  r.StartJaar = static_cast<uint16_t>(YearOf(s.Start));
  r.StartMaand = static_cast<uint8_t>(MonthOf(s.Start));
  r.StartDag = static_cast<uint8_t>(DayOf(s.Start));
  r.EindJaar = static_cast<uint16_t>(YearOf(s.Eind));
  r.EindMaand = static_cast<uint8_t>(MonthOf(s.Eind));
  r.EindDag = static_cast<uint8_t>(DayOf(s.Eind));
  r.PerX = static_cast<uint8_t>(s.PerX);
  r.PerMaand = s.PerMaand ? 1 : 0;
  r.HerhalingModus = static_cast<uint8_t>(s.Modus);
  r.VolAutomatisch = s.VolAutomatisch ? 1 : 0;
  r.Overslaan = static_cast<uint8_t>(s.Overslaan);
  return r;
}

}  // namespace kv::test
