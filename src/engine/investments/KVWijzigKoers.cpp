/*
 * Links a fund's price and value as editable texts through the number held, and turns the typed
 * price into a euro price per unit on acceptance. The constructor and DateChanged fill the texts
 * from the book, until leaving a field sets Typed. The edit methods recalculate only the opposite
 * field, so the text being typed is not reformatted.
 */
#include "engine/investments/KVWijzigKoers.h"

#include "engine/core/KVRegional.h"
#include "engine/core/KZBelfondsSaldos.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

TWijzigKoersModel::TWijzigKoersModel(const Book& book, const Session& session, const TKoerswijziging& start,
                                     bool edit)
    : book_(book), session_(session), fonds_(start.Fonds) {
  const std::string naam = book.Belfondsen.Valid(fonds_) ? book.Belfondsen[fonds_].Naam : "";
  Caption = (edit ? "Wijzig " : "Nieuwe ") + naam + " koers";
  MinDate = EncodeDate(book.FirstBoekjaar, 1, 1);
  MaxDate = session.Today();
  Obligatie = book.Belfondsen.Valid(fonds_) && book.Belfondsen[fonds_].Obligatie != 0;
  // A bond price of 0.985 is shown as 98.5.
  Factor = Obligatie ? 100 : 1;
  Euro = Obligatie || session.InputEuro != 0;
  AantalLabel = Obligatie ? "Nominale waarde" : "Aantal aandelen:";
  Datum = start.Datum;
  Omschrijving = start.Tekst;
  Fill();
}

// Needs Factor, Euro and Datum, so the constructor calls it last. The value leaves out Factor:
// 10000 nominal at 0.985 makes 9850.
void TWijzigKoersModel::Fill() {
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  double price = 0;
  BelfSaldoOnDate(book_, fonds_, Datum, true, price, Aantal);
  KoersText = FloatToTextDec(4, EuroToValuta(session_, Euro, price) * Factor, fs);
  SaldoText = FloatToTextDec(2, EuroToValuta(session_, Euro, price * Aantal), fs);
  AantalText = FloatToTextDec(4, Aantal, fs);
  ValutaSymbol = kv::ValutaSymbol(session_, Euro);
}

void TWijzigKoersModel::DateChanged(TDateTime date) {
  Datum = date;
  if (!Typed) Fill();
}

// Text that is not a number yet is kept, and the value stays as it was. For a bond, 98.5 / 100 *
// 10000 gives 9850.
void TWijzigKoersModel::KoersEdited(const std::string& text) {
  KoersText = text;
  double price = 0;
  if (!ParseNumber(Trim(text), price, false, session_.Regional.UserFormatSettings)) return;
  SaldoText = FloatToTextDec(2, price / Factor * Aantal, session_.Regional.UserFormatSettings);
}

void TWijzigKoersModel::SaldoEdited(const std::string& text) {
  SaldoText = text;
  double saldo = 0;
  // With nothing held no price can be derived, and the division would be by zero.
  if (Aantal == 0 || !ParseFieldNumber(Trim(text), 2, saldo, session_.Regional.UserFormatSettings)) return;
  KoersText = FloatToTextDec(4, saldo / Aantal * Factor, session_.Regional.UserFormatSettings);
}

bool TWijzigKoersModel::KoersExit() {
  Typed = true;
  return IsNumberTextMsg(Trim(KoersText), true, session_.Regional.UserFormatSettings);
}

void TWijzigKoersModel::ToggleValuta() {
  if (Obligatie) return;
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  double price = 0, saldo = 0;
  // Both texts are read before either changes; one that holds no number is left as typed.
  const bool hasPrice = ParseNumber(Trim(KoersText), price, false, fs);
  const bool hasSaldo = ParseFieldNumber(Trim(SaldoText), 2, saldo, fs);
  const double rate = session_.Regional.GuldenRate;
  Euro = !Euro;
  // The rate is guilders per euro: at 2.20371, 10 euro becomes 22.0371 guilders.
  const double by = Euro ? 1 / rate : rate;
  if (hasPrice) KoersText = FloatToTextDec(4, price * by, fs);
  if (hasSaldo) SaldoText = FloatToTextDec(2, saldo * by, fs);
  ValutaSymbol = kv::ValutaSymbol(session_, Euro);
}

bool TWijzigKoersModel::Accept(TKoerswijziging& answer) const {
  double typed = 0;
  ParseNumber(Trim(KoersText), typed, false, session_.Regional.UserFormatSettings);
  const double price = ValutaToEuro(session_, Euro, typed) / Factor;
  // Unreadable text leaves typed at 0 and is stopped here too. The negated comparison also rejects
  // NaN, and answer stays untouched on refusal.
  if (!(price >= 0.0001) || !IsValidBedrag(price)) {
    ShowWarning("Geen geldige Koers ingevoerd!");
    return false;
  }
  answer.Fonds = fonds_;
  answer.Datum = Datum;
  answer.Koers = price;
  answer.Tekst = Omschrijving;
  return true;
}

}  // namespace kv
