// Holiday days and file lines for the tests of the holiday table and its editor.
#pragma once

#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/core/KVFeestdagen.h"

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

// A scratch folder for the two holiday files, the table and its settings.
class FeestdagFilesFixture : public ::testing::Test {
protected:
  FeestdagFilesFixture() {
    settings.StandaardFeestdagBestand = (dir / "Feestdagen.txt").string();
    settings.EigenFeestdagBestand = (dir / "Kalenderdagen.txt").string();
  }
  void Load() { LoadFeestdagen(table, settings, fs); }

  TempDir dir;
  ScriptedDialogHost host;
  TFormatSettings fs = DutchFormatSettings();
  CalendarSettings settings = FeestdagSettingsAtStart();
  TFeestdagen table;
};

}  // namespace kv::test
