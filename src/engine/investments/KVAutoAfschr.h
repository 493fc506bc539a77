// A possession's depreciation turned into bookings: a recurring transaction that moves the
// monthly depreciation from one source to another through the depreciation period, one record
// per book year from the purchase year to the last, and when asked one future transaction of
// the cents the monthly amounts leave over. The window's remembered sources and box live in
// its window data.
#pragma once

#include <string>

#include "engine/components/controls/KZFormData.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// What the possession editor hands over.
struct TAfschrInput {
  int Maanden = 1;        // 1..240
  TDateTime Aankoop = 0;  // purchase date
  std::string Naam;       // the possession's name
  int RelatieNr = 0;
  double Waarde = 0;      // purchase value, euro
};

// The monthly amount (whole cents of the exact share, cut) and the cents left over.
double AfschrMaandBedrag(double waarde, int maanden);
double AfschrRest(double waarde, int maanden);

// What the window remembers: the two sources and the extra-transaction box.
struct TAfschrKeuze {
  int VanBron = 0;
  int NaarBron = 0;
  bool Extra = true;
};
// Reads the remembered choice (each source only when it is a source of the book); false when
// the window data holds nothing.
bool ReadAfschrKeuze(const Book& book, const TFormDataEntry& data, TAfschrKeuze& keuze);
void WriteAfschrKeuze(TFormDataEntry& data, const TAfschrKeuze& keuze);

class TAutoAfschr {
public:
  TAutoAfschr(Book& book, Session& session, const TAfschrInput& input);

  const TAfschrInput& Input() const { return input_; }
  double MaandBedrag() const { return AfschrMaandBedrag(input_.Waarde, input_.Maanden); }
  double Rest() const { return AfschrRest(input_.Waarde, input_.Maanden); }
  // One month after the purchase, and the end of the period (months keep their day, or take
  // the last day of a shorter month).
  TDateTime StartDatum() const;
  TDateTime EindDatum() const;
  // "Totaal Afschrijving": the purchase value with the extra transaction, else the monthly
  // amounts together.
  double Totaal(bool extra) const;
  // The window's explanation with the possession's name.
  std::string Uitleg() const;

  // What "&OK" did.
  enum class TResult {
    Refused,  // a check or a question refused; the window stays open, nothing made
    Closed,   // the name question was cancelled; the window closes, nothing made
    Made,     // the bookings were made (none when the purchase lies after the last year)
  };
  // The checks and questions, then the records: one recurring transaction per book year from
  // the purchase year to the last, and with `extra` the future transaction of the rest.
  TResult Ok(const TAfschrKeuze& keuze);

private:
  Book& book_;
  Session& session_;
  TAfschrInput input_;
};

}  // namespace kv
