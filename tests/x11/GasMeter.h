// A kind of consumption with every field the "Verbruik" dialog shows filled: gas in m3 and kWh.
#pragma once

#include "engine/core/records/WGLWType.h"

namespace kv::test {

inline WGLWType GasMeter() {
  WGLWType gas;
  gas.Naam = "Gas";
  gas.Woningnummer = 1;
  gas.Hoofdverbruiksoort = 1;
  gas.Eenheid1 = "m3";
  gas.Eenheid2 = "kWh";
  gas.StandDecimalen = 3;
  gas.Eenheid1Decimalen = 3;
  gas.Eenheid2Decimalen = 1;
  gas.Eenheid2Factor = 9.77;
  gas.PrijsPerEenheid = 1.25;
  return gas;
}

}  // namespace kv::test
