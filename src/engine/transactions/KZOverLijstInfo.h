// What summarises the transaction list around its grid: the totals of a source or group, the
// line of counts and the line of sums of the in and out columns (over the marked, the
// filtered or all rows), and the detail panel's texts for one transaction.
#pragma once

#include <string>

#include "engine/components/grid/KVGridModel.h"
#include "engine/transactions/KZOverLijst.h"

namespace kv {

// The display currency's symbol, a blank and the value with two decimals and thousands.
std::string OverLijstMoneyText(const Session& session, double value);

// The totals panel's four values and its currency symbol.
struct TOverLijstTotals {
  std::string TotInkStr, TotUitStr, StartSaldoStr, HSaldoStr, Symbol;
};
TOverLijstTotals OverLijstTotals(const TOverLijst& list);

// The counts and sums lines; both empty (and not shown) for an empty list.
struct TOverLijstInfo {
  bool Visible = false;
  std::string NrsLabel;
  std::string SaldoInfoLabel;
};
TOverLijstInfo CheckMultiSel(const TOverLijst& list, const TKVGridModel& grid);

// The detail panel's texts for one transaction ("-" in the first rows without one).
struct TOverLijstDetail {
  bool HasTransaction = false;
  std::string VanBron, BoekDatum, RenteDatum, BedragCaption = "Bedrag", Bedrag;
  bool AutoOs = false;
  std::string AutoOsText = "-", AutoOsNr;
  std::string ToekOs = "-", Omschrijving = "-", OmschrijvingHint, Relatie, Code, Opmerking, OpmerkingHint;
  std::string Rekeningnummer, Tegenrekeningnummer, Geimporteerd, Gewijzigd, ImportCode, Nummer;
  std::string Incassant, Machtiging, Kenmerk;
  // The fund row: shown when one of the sources is a fund's source.
  bool FundRow = false;
  std::string AantalCaption = "Aantal aandelen", Aantal, Koers, Kosten, FundCode;
  // The panel's height in scaled pixels: 13 less without the fund row.
  int Height = 0;
};
// The transaction of the current row of the grid that last had the focus.
TOverLijstDetail FillDetailData(const TOverLijst& list, const TKVGridModel& grid, const TKVGridModel* toGrid,
                                double ppiFactor);
// The texts of one transaction; `future` for a row of the future transactions.
TOverLijstDetail DetailOf(const Book& book, const Session& session, const Overschrijvingen& w, bool future,
                          double ppiFactor);

}  // namespace kv
