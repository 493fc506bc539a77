// The price window's logic, apart from its controls: the funds it offers, the period of book
// years, the list of a fund's price changes in that period with their chart values, deleting a
// listed price change, and what closing the window does: the prices and share counts carried
// from year to year are worked out again from the first year a deletion or change touched, so
// that no later year keeps a price that is no longer there.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/components/controls/KZFormData.h"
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
  // A price change of the shown fund in `year` was changed or added elsewhere (the price dialog).
  void NoteChange(int year);
  bool Changed() const { return !changed_.empty(); }
  // The first year a change of the shown fund touched; 0 when it has none.
  int FirstChangedYear() const;

  // Closing: every fund changed while the window was open is worked out again from the first
  // year its changes touched (the previous year's end figures are that year's start figures)
  // and its latest price is taken.
  void Close();

  std::string Caption() const;
  std::string ChartTitle() const;

private:
  Book& book_;
  Session& session_;
  int fonds_ = 0;
  int startYear_ = 0;
  int endYear_ = 0;
  std::map<int, int> changed_;  // fund -> first year touched
  std::vector<TKoersRow> rows_;
};

// The import settings of the price window (kept with its remembered state).
struct TKoersImportSettings {
  int StartRegel = 1;
  int KoersKolom = 3;
  int DatumKolom = 1;  // 0: every line gets the fixed date
  int NaamKolom = 2;
  char Scheidingsteken = ',';
  std::string DatumVolgorde = "DMJ";
  std::string TekstBestand;  // the last text file
  std::string HtmlBestand;   // the last HTML file
  int LaatsteImport = 0;     // 0 none, 1 text file, 2 HTML file
};

// The price window's remembered state (window 64).
struct TEditKoersState {
  TKoersImportSettings Import;
  int StartYear = 0, EndYear = 0;
  int ListWidth = 0;     // pixels of the price list
  bool YearOnly = true;  // "Alleen fondsen actief in"
  int Tab = 0;           // 0 prices, 1 import
};

// The longest file names the entry keeps: the text file's up to the HTML name's length word, the
// HTML file's up to the period's words.
inline constexpr int kEditKoersTextNameMax = 129;
inline constexpr int kEditKoersHtmlNameMax = 138;

// False (and `s` the defaults) when the entry holds no valid state.
bool ReadEditKoersState(const TFormDataEntry& e, TEditKoersState& s);
// Writes the state; a file name longer than the entry keeps is not stored (its length 0) and the
// warning says so.
void WriteEditKoersState(TFormDataEntry& e, const TEditKoersState& s);

}  // namespace kv
