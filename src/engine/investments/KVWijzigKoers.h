// The price dialog's logic, apart from its controls: what it shows for a fund on a date (the
// shares held and the price that day, the value they make), the price and the value worked
// out from each other as the user types, the switch of the entry currency, and the checks of
// OK. A bond's price is typed in percent of its nominal value and always in euro.
#pragma once

#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZBelfondsen.h"

namespace kv {

class TWijzigKoersModel {
public:
  // For fund `start.Fonds` on `start.Datum` with its text; `edit` changes a listed price change
  // instead of entering a new one.
  TWijzigKoersModel(const Book& book, const Session& session, const TKoerswijziging& start, bool edit);

  std::string Caption;
  bool Obligatie = false;
  double Factor = 1;       // 100 for a bond: its price is typed in percent
  bool Euro = true;        // the entry currency of price and value
  TDateTime MinDate = 0;   // 1 January of the first book year
  TDateTime MaxDate = 0;   // today
  TDateTime Datum = 0;
  double Aantal = 0;       // shares (a bond: nominal value) held on the date
  std::string AantalLabel;  // "Aantal aandelen:" or "Nominale waarde"
  std::string KoersText;
  std::string SaldoText;
  std::string AantalText;
  std::string Omschrijving;
  std::string ValutaSymbol;
  bool Typed = false;      // the user typed a price or value: a new date keeps them

  // A new date: the shares and price of that day, its transactions included, unless typed.
  void DateChanged(TDateTime date);
  // Typing in the price field gives the value; typing in the value field gives the price.
  void KoersEdited(const std::string& text);
  void SaldoEdited(const std::string& text);
  // Leaving the price field: false, after the number message, when it holds no number.
  bool KoersExit();
  void SaldoExit() { Typed = true; }
  // The currency button: price and value converted into the other currency.
  void ToggleValuta();
  // OK: the date, the price in euro per share (a bond: the fraction of its nominal value) and
  // the text. False, after the warning, when the price is below 0.0001.
  bool Accept(TKoerswijziging& answer) const;

private:
  void Fill();
  const Book& book_;
  const Session& session_;
  int fonds_ = 0;
};

}  // namespace kv
