/*
 * Keeps the list of fuel records per car in order and derives each car's odometer reading from it.
 * The list is sorted by car, date and start reading, and the other routines lean on that order:
 * the last record found for a car counts as its newest, and recalculation walks the list as a
 * chain of trips. Adding a record therefore sorts first and only then updates or recalculates the
 * reading. Records are addressed by 1-based index, and a sort moves them, so an index or reference
 * taken earlier may point at another record afterwards.
 */
#include "engine/core/KZAutoVerbruik.h"

#include <utility>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

namespace {

// The order of the list: by car, then by date.
double SortKey(const WAutoVerbruik& r) { return static_cast<double>(r.Autonummer) * 100000.0 + r.Datum; }
// Meant for records of one car on one date only, since it holds neither the car nor the date.
double KmKey(const WAutoVerbruik& r) { return r.KMStart; }

// A quick sort in place with the range's last record as pivot; the smaller part is sorted
// first, the larger one by the loop, so that the depth stays small.
template <class KeyFn>
void QuickSortBy(Book& book, int first, int last, KeyFn key) {
  // Both bounds are inclusive, and an empty or single-record range does nothing. Equal keys may
  // change places, which is why records of one car and date need their own pass by start reading.
  TRecordArray<WAutoVerbruik>& list = book.AutoVerbruiken;
  while (first < last) {
    const double pivot = key(list[last]);
    int i = first;
    int j = last;
    while (i < j) {
      while (i < j && key(list[i]) <= pivot) ++i;
      while (j > i && key(list[j]) >= pivot) --j;
      if (i < j) SwapAutoVerbruik(book, i, j);
    }
    // Here i equals j and everything before it is at most the pivot, everything from it on at
    // least the pivot, so this swap puts the pivot in its final place. Keys 3, 1, 2 become 1, 3, 2
    // in the loop and 1, 2, 3 here.
    SwapAutoVerbruik(book, i, last);
    if (i - first < last - i) {
      QuickSortBy(book, first, i - 1, key);
      first = i + 1;
    } else {
      QuickSortBy(book, i + 1, last, key);
      last = i - 1;
    }
  }
}

}  // namespace

int AddAutoVerbruik(Book& book, const Session& session, int car, int relatie, double unitPrice, double amount,
                    TDateTime date, const TAddWAVWindow& window, const TRecalcKMStandWindow& recalcWindow) {
  if (!window) return mrCancel;
  const TAddWAVStart start{car, relatie, unitPrice, amount, date};
  // The window starts from what it is handed.
  WAutoVerbruik entered;
  entered.Autonummer = start.Auto;
  entered.Relatienummer = start.Relatie;
  entered.PrijsPerLiter = start.PrijsPerLiter;
  entered.Bedrag = start.Bedrag;
  entered.Datum = start.Datum;
  const int result = window(start, entered);
  if (result != mrOk && result != mrYes) return result;

  WAutoVerbruik r = entered;
  r.Image = {};
  // An incomplete record is not stored, yet the window's result is returned, so mrOk alone does
  // not tell the caller that a record was added.
  if (!(r.KM > 0 && r.PrijsPerLiter > 0 && r.Liters > 0)) return result;
  // Opened before the first change and alive until the return, so it spans the addition, the sort
  // and the update of the reading.
  TBookEventBatch batch(book);
  book.AutoVerbruiken.Add(r);
  NotifyRecordsChanged(book, TRecordKind::Cars);
  SortAutoVerbruik(book);

  if (r.InvoerMethode == 1) {
    UpdateAutoKmStand(book, r.Autonummer);
  } else {
    // The new record is already in the sorted list. If the car's last record is not dated later,
    // taking over its total is enough; if the new one is dated 45000 and the last 45010, the later
    // readings do not include its kilometres, hence the question.
    const int last = FindLastAutoVerbruik(book, r.Autonummer);
    if (last >= 1 && book.AutoVerbruiken[last].Datum <= r.Datum) {
      UpdateAutoKmStand(book, r.Autonummer);
    } else if (AskConfirmation("U heeft oude verbruikgegevens ingevoerd in de \"km gereden\" mode. Hierdoor kan het "
                               "zijn dat de totale km-stand niet meer klopt. Kasvolo kan de serie opnieuw "
                               "doorrekenen. Wilt u dit nu doen (kan later ook handmatig gestart worden vanuit de "
                               "buttonbar)?")) {
      RecalcAutoKmStanden(book, session, r.Autonummer, recalcWindow);
    }
  }
  return result;
}

void SortAutoVerbruik(Book& book) {
  TRecordArray<WAutoVerbruik>& list = book.AutoVerbruiken;
  const int count = list.Count();
  // One neighbour out of order is enough to sort the whole list; a list already in order is left
  // alone.
  for (int i = 2; i <= count; ++i) {
    if (SortKey(list[i]) < SortKey(list[i - 1])) {
      QuickSortAutoVerbruik(book, 1, count);
      break;
    }
  }
  // Records of one car on one date go by their start reading; a run never spans two cars.
  for (int i = 1; i <= count;) {
    // Relies on the order made above, which puts equal car and date side by side. If records 4 to
    // 6 match, j ends at 6, that range is sorted and the walk goes on at 7.
    int j = i;
    while (j < count && list[j + 1].Autonummer == list[i].Autonummer && list[j + 1].Datum == list[i].Datum) ++j;
    if (j > i) QuickSortAutoVerbruikKm(book, i, j);
    i = j + 1;
  }
}

void QuickSortAutoVerbruik(Book& book, int first, int last) { QuickSortBy(book, first, last, SortKey); }

void QuickSortAutoVerbruikKm(Book& book, int first, int last) { QuickSortBy(book, first, last, KmKey); }

void SwapAutoVerbruik(Book& book, int i, int j) {
  if (i != j) std::swap(book.AutoVerbruiken[i], book.AutoVerbruiken[j]);
}

int FindLastAutoVerbruik(const Book& book, int car) {
  // Searching from the back gives the newest record only while the list is sorted; 0 means none,
  // as indices start at 1.
  for (int i = book.AutoVerbruiken.Count(); i >= 1; --i)
    if (book.AutoVerbruiken[i].Autonummer == car) return i;
  return 0;
}

void UpdateAutoKmStand(Book& book, int car) {
  const int index = FindAutoIndex(book, car);
  if (index < 1) return;
  const int last = FindLastAutoVerbruik(book, car);
  WAuto& a = book.Autos[index];
  // Takes over the last record's total rather than adding up distances; a car without records
  // falls back to its start reading.
  a.KMStand = last >= 1 ? book.AutoVerbruiken[last].KMTot : a.StartKMStand;
  NotifyRecordsChanged(book, TRecordKind::Cars);
}

void RecalcAutoKmStanden(Book& book, const Session& session, int car, const TRecalcKMStandWindow& window) {
  TRecordArray<WAutoVerbruik>& list = book.AutoVerbruiken;
  int readings = 0;
  for (const WAutoVerbruik& r : list)
    if (r.Autonummer == car && r.InvoerMethode == 1) ++readings;
  // Asks from two such records on; a single one is overwritten without this question.
  if (readings > 1 && !AskConfirmation("Voor deze auto zijn (ook) oud -> nieuw km-standen ingevoerd. Door het "
                                       "opnieuw doorrekenen van de km-standen, zullen deze overschreven worden! Wilt "
                                       "u toch doorgaan?"))
    return;

  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  const int index = FindAutoIndex(book, car);
  const int last = FindLastAutoVerbruik(book, car);
  TRecalcKMStandFields fields;
  fields.Edit1 = FloatToStr(index >= 1 ? book.Autos[index].StartKMStand : 0, fs);
  fields.Edit2 = FloatToStr(last >= 1 ? list[last].KMTot : 0, fs);
  if (!window || window(fields) != mrOk) return;

  double km = 0;
  // Forward from the start reading: from 10000, trips of 500 and 300 become 10000-10500 and
  // 10500-10800. The car's own StartKMStand is not changed by a different start typed here.
  // Unreadable input returns before any record is touched.
  if (fields.RadioButton1) {
    // Read as the window's check read it (a reading of kilometres: "12.500" is 12500).
    if (!ParseFieldNumber(fields.Edit1, 2, km, fs)) return;
    for (int i = 1; i <= list.Count(); ++i) {
      WAutoVerbruik& r = list[i];
      if (r.Autonummer != car) continue;
      r.KMStart = km;
      km += r.KM;
      r.KMTot = km;
      // The reading is now calculated, so a later recalculation no longer counts this record among
      // the entered ones.
      r.InvoerMethode = 0;
    }
  } else {
    // Backward from the end reading: from 10800 the same trips give 10500-10800 for the last and
    // 10000-10500 for the first.
    if (!ParseFieldNumber(fields.Edit2, 2, km, fs)) return;
    for (int i = list.Count(); i >= 1; --i) {
      WAutoVerbruik& r = list[i];
      if (r.Autonummer != car) continue;
      r.KMTot = km;
      km -= r.KM;
      r.KMStart = km;
      r.InvoerMethode = 0;
    }
  }
  // Brings the car in line with the rewritten records and sends the change notification, which the
  // loops above do not.
  UpdateAutoKmStand(book, car);
}

void FillAutoCombo(const Book& book, TAutoCombo& combo, int& carId) {
  combo.Items.clear();
  combo.ItemIndex = -1;
  if (book.Autos.Count() == 0) {
    carId = 0;
    combo.Enabled = false;
    return;
  }
  combo.Enabled = true;
  for (const WAuto& a : book.Autos) combo.Items.push_back(a.Naam);
  for (int i = 1; i <= book.Autos.Count(); ++i) {
    if (book.Autos[i].Autonummer == carId) {
      // Autos counts from 1 and the combo from 0, so the third car gets index 2.
      combo.ItemIndex = i - 1;
      return;
    }
  }
  // The caller's carId matched no car, so it is replaced by the first one and stays in step with
  // the combo.
  carId = book.Autos[1].Autonummer;
  combo.ItemIndex = 0;
}

}  // namespace kv
