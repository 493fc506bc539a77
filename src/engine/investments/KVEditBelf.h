// What the fund editor does with a book's investment funds, apart from its controls: the values
// its fields show for a fund in the current book year, storing them with the program's checks
// and conversions (a bond's price typed in percent, a price or fixed costs typed in guilders),
// a new fund with its four sources and the next free "BF" code, activating a fund of another
// year, and deleting a fund: refused while the year uses it, switched off for the year when
// other years use it, else taken out of the book with the formula terms that name funds.
#pragma once

#include <cstdint>
#include <string>

#include "engine/components/controls/KZPictureChoice.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZBronVerwijderen.h"

namespace kv {

// The names a refusal gives the fund's start quantity: a bond's nominal value, else the shares.
const char* BelfAantalVeld(bool obligatie);

// What the editor's fields hold for one fund in the current book year. The number fields are
// kept as typed: the price in percent for a bond, else in the entry currency (`Euro`); fixed
// costs in the entry currency too.
struct TBelfEditValues {
  std::string Naam;
  std::string Code;
  std::string AantalText;    // start number of shares (a bond: nominal value)
  std::string KoersText;     // start price
  std::string AankoopText;   // purchase costs
  std::string VerkoopText;   // sale costs
  bool Euro = true;          // the entry currency of the price and fixed costs
  int DecimalenAantal = 4;
  int DecimalenKoers = 4;
  bool VasteKosten = false;  // the costs are amounts, not percentages
  bool KostenAfkappen = false;
  bool KostenUitBedrag = false;
  bool Obligatie = false;
  std::string ImportLabel;
  int SubPagina = 1;         // the button's sub-page of the year, 1..10
  bool Dropdown = false;
  bool WidthOn = false;
  int Width = 100;
  TPictureChoice Picture;
  int32_t Kleur = 0;
  TFontBytes ButtonFont{};
  TFontBytes SubFont{};
  std::string Remark;
};

// The values of fund `fonds` in the current book year, its number fields written for `euro` as
// the entry currency; a fund of 0 or less gives the defaults (zeros, four decimals,
// percentages, the settings' colour and fonts).
TBelfEditValues LoadBelfValues(const Book& book, const Session& session, int fonds, bool euro);

// The start price as the price field shows it: percent for a bond, else in the entry currency,
// with `decimals` decimals.
std::string BelfKoersText(const Session& session, double koers, bool obligatie, bool euro, int decimals);

// Another fund than `except` with this name or code, without regard to case.
bool BelfondsNameTaken(const Book& book, const std::string& naam, int except);
bool BelfondsCodeTaken(const Book& book, const std::string& code, int except);

// Stores the values into fund `fonds` for the current book year, after the checks in the
// program's order (name, name taken, code, code taken), each refusal with its message; false
// then, and nothing is stored. A number field that is no number refuses the store the same
// way. An import label of 1 to 3 characters is refused with a warning while the rest is
// stored. The fund's four sources take their names from the code and name; the fund is
// marked for the refresh.
bool StoreBelfonds(Book& book, const Session& session, int fonds, const TBelfEditValues& v);

// "BF" followed by the lowest n >= 1 that no fund has as code (in capitals).
std::string NextBelfondsCode(const Book& book);

// The names of a fund's four sources for a code and a fund name.
std::string BelfondsBronNaam(const std::string& code, const std::string& naam);

// A new fund `naam` active in the current book year: the next free code, four decimals, and
// four new sources (own, price, cost and dividend), named after code and name, each with the
// settings' font and colour in the year, taken into the year's groups that take their type by
// themselves. Its button waits to be placed. Returns its index.
int NewBelfonds(Book& book, const Session& session, const std::string& naam);

// Activates fund `fonds` in the current book year, its look taken from the nearest earlier
// year it was active in, or else the nearest later one; its button waits to be placed.
void ActivateBelfonds(Book& book, const Session& session, int fonds);

// What deleting fund `fonds` in the current book year may do.
enum class TBelfDelete : uint8_t { InUse, Full, SwitchOff };
TBelfDelete BelfondsDeleteKind(const Book& book, const Session& session, int fonds);

// The question before a full delete or a switch-off in `year`.
std::string BelfDeleteQuestion(TBelfDelete kind, int year);

// Takes the fund out of the book: formula terms naming it name no fund, terms naming a later
// fund move one down, the later funds move one place down, and its four sources leave every
// book year and the book.
void RemoveBelfonds(Book& book, const Session& session, int fonds, TBronVerwijderWerkblad& werkblad);

// Takes the fund's four sources out of the current book year.
void SwitchOffBelfonds(Book& book, const Session& session, int fonds);

// The whole "Verwijderen" with its refusal and its question; true when the fund was taken out
// of the book or the year.
bool DeleteBelfonds(Book& book, const Session& session, int fonds, TBronVerwijderWerkblad& werkblad);

}  // namespace kv

namespace kv {

// The currency button: the price (not a bond's percent) and fixed costs are converted into the
// other entry currency; a field that holds no number stays as it is.
void ToggleBelfValuta(const Session& session, TBelfEditValues& v);

// A decimals counter changed from `from` to `to`: the number field, read as a field of `from`
// decimals reads it ("1.250" typed with two is 1250), shown again with `to`.
std::string BelfRedecimal(const Session& session, const std::string& text, int from, int to);

}  // namespace kv
