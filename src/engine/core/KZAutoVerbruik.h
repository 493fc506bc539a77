// The refuelling and charging records of cars: adding one from the entry window, keeping the
// list ordered by car, date and start reading, recomputing a car's readings forward or
// backward, the car's current reading, and the car combo box.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// What the window "Auto verbruik gegevens" is handed.
struct TAddWAVStart {
  int32_t Auto = 0;    // the car's id
  int32_t Relatie = 0;
  double PrijsPerLiter = 0;  // euro
  double Bedrag = 0;         // euro
  TDateTime Datum = 0;
};
// Shows the window; the record as entered (km and euro: the window converts a guilder amount
// it was typed in, and nothing converts it again) and the window's modal result.
using TAddWAVWindow = std::function<int(const TAddWAVStart& start, WAutoVerbruik& entered)>;

// The fields of the window "KM stand opnieuw doorrekenen".
struct TRecalcKMStandFields {
  std::string Edit1;          // the start reading
  std::string Edit2;          // the end reading
  bool RadioButton1 = true;   // forward from the start reading; else backward from the end
};
// Shows the window; its modal result.
using TRecalcKMStandWindow = std::function<int(TRecalcKMStandFields& fields)>;

// Asks for a new record of the car (its id) and adds it when its kilometres, quantity and
// unit price are all above 0; returns the window's modal result.
int AddAutoVerbruik(Book& book, const Session& session, int car, int relatie, double unitPrice, double amount,
                    TDateTime date, const TAddWAVWindow& window, const TRecalcKMStandWindow& recalcWindow);

// Orders the records by car and date, and the records of one car on one date by "KM start".
void SortAutoVerbruik(Book& book);
// The sorts behind it over records first..last: by car and date, and by "KM start".
void QuickSortAutoVerbruik(Book& book, int first, int last);
void QuickSortAutoVerbruikKm(Book& book, int first, int last);
void SwapAutoVerbruik(Book& book, int i, int j);

// The index of the car's last record; 0 when it has none.
int FindLastAutoVerbruik(const Book& book, int car);
// The car's current reading: the "KM tot" of its last record, else its start reading.
void UpdateAutoKmStand(Book& book, int car);
// Recomputes the readings of all the car's records from the start reading forward or from the
// end reading backward, as the window chooses.
void RecalcAutoKmStanden(Book& book, const Session& session, int car, const TRecalcKMStandWindow& window);

// The car combo box: the names of the cars, the one shown and whether it can be used.
struct TAutoCombo {
  std::vector<std::string> Items;
  int ItemIndex = -1;
  bool Enabled = false;
};
// Fills the combo and selects the car with id carId; an unknown id becomes the first car's.
// Without cars carId becomes 0 and the combo is disabled.
void FillAutoCombo(const Book& book, TAutoCombo& combo, int& carId);

}  // namespace kv
