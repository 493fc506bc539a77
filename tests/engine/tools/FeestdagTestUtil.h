// Holiday days and file lines for the tests of the holiday table and its editor.
#pragma once

#include <initializer_list>
#include <string>

#include "tools/KVFeestdagen.h"

namespace kv::test {

inline FeestdagRec Day(const char* omschrijving, int y, int m, int d, bool standaard, bool jaarlijks = false,
                       bool werkdag = false, bool nl = false, bool be = false, bool weergeven = true) {
  FeestdagRec r;
  r.Omschrijving = omschrijving;
  SetFeestdagDatum(r, EncodeDate(y, m, d));
  r.Standaard = standaard;
  r.Jaarlijks = jaarlijks;
  r.Werkdag = werkdag;
  r.NL = nl;
  r.BE = be;
  r.Weergeven = weergeven;
  return r;
}

inline TFeestdagen Table(std::initializer_list<FeestdagRec> days) {
  TFeestdagen t;
  for (const FeestdagRec& r : days) t.Add(r);
  return t;
}

inline const std::string kFeestdagHeader = "Omschrijving\tDatum\tJaarlijks\tWerkdag\tNL\tBE\tWeergeven\r\n";

}  // namespace kv::test
