// Names, continuous meter values, costs and energy of the book's meters.
#include "engine/consumption/KVGLWData.h"

#include <algorithm>

#include "engine/core/KVRegional.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {

// Turns the book's raw meter readings into figures that can be compared and priced. GLWReeks
// gathers one consumption's readings at one location as indices into GLWStanden, sorted by date,
// and gives each a value that runs on across meter replacements. PeriodeKosten prices the
// intervals between those values, so a series must be rebuilt once the readings change. The other
// functions are small lookups and conversions that keep no state.
std::string GLWSoortNaam(const WWoning& woning, int soort) {
  switch (soort) {
    case gsGas: return "Gas";
    case gsElektra: return "Elektra";
    case gsWater: return "Water";
    case gsOverige1: return woning.NaamOverige1;
    case gsOverige2: return woning.NaamOverige2;
    default: return "";
  }
}

namespace {

const char* const kGLWWeertypeKort[5] = {"", "Temp.", "Zon", "Wind", "Gr.Dag"};
const char* const kGLWWeertypeLang[5] = {"", "Temperatuur", "Zonneschijn", "Wind", "Graaddag"};
const char* const kGLWWeertypeEenheid[5] = {"", "\xC2\xB0" "C", "uur", "m/s", "\xC2\xB0" "C"};

std::string GLWWeertypeText(const char* const (&table)[5], int weertype) {
  return weertype >= 1 && weertype <= 4 ? table[weertype] : "";
}

}  // namespace

std::string WeertypeKort(int weertype) { return GLWWeertypeText(kGLWWeertypeKort, weertype); }
std::string WeertypeLang(int weertype) { return GLWWeertypeText(kGLWWeertypeLang, weertype); }
std::string WeertypeEenheid(int weertype) { return GLWWeertypeText(kGLWWeertypeEenheid, weertype); }

std::string GLWEenheid(const std::string& unit) { return UpperCase(unit) == "KWH" ? "kWh" : unit; }

TGLWReeks GLWReeks(const Book& book, int woningnummer, int typeIndex) {
  TGLWReeks reeks;
  if (!book.GLWTypes.Valid(typeIndex)) return reeks;
  reeks.TypeIndex = typeIndex;
  // Readings point to their consumption by number, not by its place in GLWTypes, so the index is
  // translated first.
  const int id = book.GLWTypes[typeIndex].Verbruiktypenummer;
  for (int i = 1; i <= book.GLWStanden.Count(); ++i) {
    const WGasLichtWater2& s = book.GLWStanden[i];
    if (s.Woningnummer == woningnummer && s.Verbruiktypenummer == id) reeks.Standen.push_back(i);
  }
  // The order must be final before the offsets are worked out, since each replacement builds on
  // the reading just before it.
  std::stable_sort(reeks.Standen.begin(), reeks.Standen.end(),
                   [&](int a, int b) { return book.GLWStanden[a].Datum < book.GLWStanden[b].Datum; });
  double offset = 0;
  for (std::size_t k = 0; k < reeks.Standen.size(); ++k) {
    const WGasLichtWater2& s = book.GLWStanden[reeks.Standen[k]];
    // The previous value already holds earlier offsets, so replacements add up. After 250 on the
    // old meter, a new one that started at 10 and reads 40 gets offset 240 and value 280: 30 used.
    if (s.NieuweMeter && k > 0) offset = reeks.Waarden[k - 1] - static_cast<double>(s.StartStand);
    reeks.Waarden.push_back(s.Meterstand + offset);
  }
  return reeks;
}

TDateTime LaatsteStandDatum(const Book& book, int woningnummer, int verbruiktype) {
  TDateTime last = 0;
  for (const WGasLichtWater2& s : book.GLWStanden)
    if (s.Woningnummer == woningnummer && s.Verbruiktypenummer == verbruiktype && s.Datum > last) last = s.Datum;
  return last;
}

TGLWKosten PeriodeKosten(const Book& book, const TGLWReeks& reeks, TDateTime start, TDateTime end,
                         bool totalenPerGroep) {
  TGLWKosten k;
  if (!book.GLWTypes.Valid(reeks.TypeIndex)) return k;
  if (totalenPerGroep && book.GLWTypes[reeks.TypeIndex].KostenNegeren) return k;
  for (std::size_t i = 0; i + 1 < reeks.Standen.size(); ++i) {
    const WGasLichtWater2& a = book.GLWStanden[reeks.Standen[i]];
    const WGasLichtWater2& b = book.GLWStanden[reeks.Standen[i + 1]];
    const double d0 = a.Datum, d1 = b.Datum;
    const double c0 = reeks.Waarden[i], c1 = reeks.Waarden[i + 1];
    // The divisor stays 365 in leap years too, so 366 days cost slightly more than the yearly
    // amount.
    const double p = a.PrijsPerEenheid, f = a.VasteKosten / 365.0;
    const auto at = [&](double d) { return LinearInterpolate(d0, c0, d1, c1, d); };
    double var = 0, vast = 0;
    // The period starts inside this interval. With readings 50 on day 100 and 70 on day 110, price
    // 2 and a period from day 104 to 120, the use is 70 - 58 = 12, the cost 24, with 6 days of
    // fixed costs.
    if (d0 < start && start < d1) {
      const double vS = at(start);
      if (end < d1) {
        var = (at(end) - vS) * p;
        vast = (end - start) * f;
      } else {
        var = (c1 - vS) * p;
        vast = (d1 - start) * f;
      }
    } else if (d0 >= start && d0 < end && end < d1) {
      var = (at(end) - c0) * p;
      vast = (end - d0) * f;
    } else if (d0 >= start && d1 <= end) {
      // Two readings of one day can end up here; nothing is interpolated, so their zero distance
      // does no harm.
      var = (c1 - c0) * p;
      vast = (d1 - d0) * f;
    } else {
      continue;
    }
    k.Variabel += Round2Decimals(var);
    k.Vast += Round2Decimals(vast);
  }
  return k;
}

int KolomGroepVan(int block, int soort, bool totalenPerGroep, const std::array<int, 6>& groepVanSoort) {
  if (!totalenPerGroep) return block;
  return soort >= 0 && soort < static_cast<int>(groepVanSoort.size()) ? groepVanSoort[static_cast<std::size_t>(soort)]
                                                                      : block;
}

double NaarKWh(const WGLWType& type, double amount, double gasM3NaarKWh) {
  if (type.Eenheid1 == "kWh") return amount;
  // Eenheid2Factor is the number of units 2 in one unit 1.
  if (type.Eenheid2 == "kWh") return amount * type.Eenheid2Factor;
  if (type.Hoofdverbruiksoort != gsGas) return 0;
  if (type.Eenheid1 == "m3") return amount * gasM3NaarKWh;
  if (type.Eenheid2 == "m3") return amount * type.Eenheid2Factor * gasM3NaarKWh;
  return 0;
}

}  // namespace kv
