// A small book of cars for the car tests: today is 15 June 2024, two sources for fuel and
// insurance, and helpers that add cars and refuellings.
#pragma once

#include <string>

#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv::test {

struct TAutoWereld {
  explicit TAutoWereld(TDateTime today = EncodeDate(2024, 6, 15))
      : clock(today), session(clock), build(book, 2023, 2024) {
    bank = build.Bron("Bank", 1);
    brandstof = build.Bron("Brandstof", 6);
    verzekering = build.Bron("Autoverzekering", 6);
  }
  // A car with the next number; its purchase date and fuel kind.
  int Auto(const std::string& naam, TDateTime aanschaf, uint8_t brandstof = 0) {
    WAuto a;
    a.Naam = naam;
    a.Autonummer = ++book.AutoIdCounter;
    a.Aanschafdatum = aanschaf;
    a.Brandstofsoort = brandstof;
    a.BrandstofverbruikBron = this->brandstof;
    a.VerzekeringBron = verzekering;
    book.Autos.Add(a);
    return a.Autonummer;
  }
  // A refuelling of km driven (no readings), price 2 per litre.
  int Tanken(int auto_, TDateTime datum, double km, double liters, double bedrag = -1) {
    WAutoVerbruik v;
    v.Autonummer = auto_;
    v.Datum = datum;
    v.KM = km;
    v.Liters = liters;
    v.PrijsPerLiter = 2;
    v.Bedrag = bedrag < 0 ? 2 * liters : bedrag;
    return book.AutoVerbruiken.Add(v);
  }
  TFormatSettings Fs() const { return session.Regional.UserFormatSettings; }

  ScriptedDialogHost host;
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  int bank = 0, brandstof = 0, verzekering = 0;
};

inline double AutoNum(const TKVGridModel& g, int col, int row) {
  double d = 0;
  VarToNumber(g.CellData(col, row), g.FormatSettings, d);
  return d;
}
inline std::string AutoTxt(const TKVGridModel& g, int col, int row) { return g.GetCellText(ctmScreen, row, col); }

}  // namespace kv::test
