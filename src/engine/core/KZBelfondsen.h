// Fund bookings and price changes: which part of a fund booking a transaction is, which fund a
// source belongs to, a fund's latest price from the list, and booking or changing a price
// change once the price-change window has given its date, price and text.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// Kinds of GetOSKind.
enum TOSKind : uint8_t {
  okBelfondsHoofd = 1,  // the main part of a linked fund booking
  okBelfondsDeel = 2,   // its cost part or price marker
  okGewoon = 3,         // an ordinary transaction
  okBelfondsLos = 4,    // unlinked, on a fund's own source (a price change, or a booking without the fund)
};

uint8_t GetOSKind(const Book& book, const Overschrijvingen& wos);

// The main part of the fund booking with this link code, or nullptr (always for code 0).
WOSPointer FindBelfondsMainOS(const Book& book, int32_t code);

// The first fund whose own source is one of the two sources; 0 when none.
int FindBelfondsIndex(const Book& book, int bron1, int bron2);

// The first fund the source belongs to as own, price, dividend (only when asked) or cost
// source; 0 when none.
int BelfondsBronIndex(const Book& book, int bron, bool withDividend);

// The source's type is dividend (8), cost (12) or fund (11); false for no source.
bool IsDividendBron(const Book& book, int bron);
bool IsKostenBron(const Book& book, int bron);
bool IsBelfondsBron(const Book& book, int bron);

// Takes the price of the latest listed transaction on the fund's own source as the fund's
// current price of that transaction's year and returns it; 0 when there is none.
double UpdateBelfondsKoers(Book& book, int fonds);

// What the price-change window shows and gives back.
struct TKoerswijziging {
  TDateTime Datum = 0;
  double Koers = 0;
  std::string Tekst;
  int Fonds = 0;
};

// The starting values of the window for a new price change: today in the current calendar
// year, else 31 December of the book year shown; "Koerswijziging " and the fund's name.
TKoerswijziging NewKoerswijzigingStart(const Book& book, const Session& session, int fonds);

// Books the price change the window gave for the fund (the closed-year question first) and
// re-values the fund from its year. False when nothing was booked.
bool NewKoerswijziging(Book& book, Session& session, int fonds, const TKoerswijziging& answer);

// The starting values of the window for changing a listed price change.
TKoerswijziging EditKoerswijzigingStart(const Book& book, const Overschrijvingen& wos);

// Replaces a listed price change by one with the window's date, price and text (its remark
// and number stay) and re-values the window's fund from the new year. False when nothing
// changed.
bool EditKoerswijziging(Book& book, Session& session, WOSPointer wos, const TKoerswijziging& answer);

// After the list of a fund's price changes closed with OK: re-values the fund from the first
// book year when the list changed something, then takes its latest price.
void AfterEditKoerswijzigingen(Book& book, const Session& session, int fonds, bool changed);

}  // namespace kv
