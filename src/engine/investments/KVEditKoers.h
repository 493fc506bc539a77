// The price window's logic, apart from its controls: the funds it offers, the period of book
// years, the list of a fund's price changes in that period with their chart values, deleting a
// listed price change, and what closing the window does: the prices and share counts carried
// from year to year are worked out again from the first year a deletion or change touched, so
// that no later year keeps a price that is no longer there.
#pragma once

#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KVWOSList.h"

namespace kv {

struct TKoersRow {
  WOSHandle Handle;
  TDateTime Datum = 0;
  double Koers = 0;       // as shown: percent for a bond, else in the entry currency
  std::string KoersText;
  std::string Omschrijving;
};

class TEditKoersModel {
public:
  TEditKoersModel(Book& book, Session& session);

  // The funds of the fund box: active in the current book year, or in any book year.
  std::vector<std::string> FundNames(bool yearOnly) const;
  // Shows the fund (0 none) and fills its list.
  void SetFonds(int fonds);
  int Fonds() const { return fonds_; }
  // The period; a start after the end, or a year outside the book years, falls back to the
  // current book year alone.
  void SetPeriod(int startYear, int endYear);
  int StartYear() const { return startYear_; }
  int EndYear() const { return endYear_; }

  // The price changes of the fund booked in a year of the period, in list order: transactions
  // without link code from or to its price source.
  const std::vector<TKoersRow>& Rows() const { return rows_; }
  void Fill();

  // "Verwijderen" on row `row` (0-based): after the closed-year question the price change goes.
  // False when nothing was deleted.
  bool DeleteRow(int row);
  // A price change of `year` was changed or added elsewhere (the price dialog).
  void NoteChange(int year);
  bool Changed() const { return changed_; }
  int FirstChangedYear() const { return firstChangedYear_; }

  // Closing: with changes, the fund is worked out again from the first year they touched (the
  // previous year's end figures are that year's start figures) and its latest price is taken.
  void Close();

  std::string Caption() const;
  std::string ChartTitle() const;

private:
  Book& book_;
  Session& session_;
  int fonds_ = 0;
  int startYear_ = 0;
  int endYear_ = 0;
  bool changed_ = false;
  int firstChangedYear_ = 0;
  std::vector<TKoersRow> rows_;
};

}  // namespace kv
