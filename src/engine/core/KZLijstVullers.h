// The lists the windows show in their combo and list boxes: names of formulas, groups, funds,
// documents and counterparties, account numbers and the recent transaction codes and SEPA
// texts, and the list of sources of the source picker. Each filler empties the list first
// unless it says otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

using TStringList = std::vector<std::string>;

void FillFormulaList(const Book& book, TStringList& list, int year);
// Per group line: its entry of the year, or its first entry when the year has none; added when
// allYears is set or the entry belongs to the year, with onlyShown only main groups and groups
// shown as a button.
void FillGroepList(const Book& book, TStringList& list, int year, bool onlyShown, bool allYears);
// Per group line the name of its entry in the last year of the range that has one.
void FillGroepListRange(const Book& book, TStringList& list, int firstYear, int lastYear);
// The names of the sub-pages of the current book year that are not empty.
void FillSubPaginaList(const Book& book, const Session& session, TStringList& list);
// The funds whose own source is active in the year; every fund for year -1.
void FillBelfondsList(const Book& book, TStringList& list, int year);
void FillBelfondsListRange(const Book& book, TStringList& list, TDateTime startDate, TDateTime endDate);
// Adds the names of the documents that the list does not hold yet; the list is not emptied.
void FillDigiDocNameList(const Book& book, TStringList& list);
// "<Geen>" when asked, then the display text of every document.
void FillDigiDocList(const Book& book, TStringList& list, bool withNone);
void FillDigiDocSoortList(const Book& book, TStringList& list);
// The account texts of the sources (their IBAN, or their account number) and then those of
// the counterparties that are not in the list yet; IBANs in blocks when the settings say so.
void FillRekeningNrList(const Book& book, TStringList& list);
// The distinct transaction codes (creditor ids, mandate ids, references) of the list, newest
// first, at most 254.
void FillOSCodeList(const Book& book, TStringList& list);
void FillIncassantIDList(const Book& book, TStringList& list);
void FillMachtigingIDList(const Book& book, TStringList& list);
void FillKenmerkList(const Book& book, TStringList& list);
void FillRelatieSoortList(const Book& book, TStringList& list);
void FillBezittingSoortList(const Book& book, TStringList& list);
// "<Geen>" and "<Alle>" when asked, then the display text of every counterparty; those of
// category 99 (old counterparties) only with with99.
void FillRelatieList(const Book& book, TStringList& list, bool withNone, bool withAll, bool with99);

// One line of the source picker.
struct TBronListItem {
  std::string Name;
  uint8_t Kind = 0;        // 0 ordinary; of a fund: 1 price source, 2 dividend, 3 own source, 4 costs
  int32_t BronNr = 0;
  uint8_t Sneltoets = 0;   // short-cut digit, 0 = none
  uint16_t UsedCount = 0;  // transactions of the last 365 days
  int32_t Saldo = 0;       // year-end balance cut to whole units
};
using TBronList = std::vector<TBronListItem>;

// One item per source active in the year (in any book year for year 0), in source order,
// with the year-end balance of that year (of the current book year for 0), its use in the
// last 365 days and its role in a fund. Returns the last index, -1 for none.
int BuildBronList(const Book& book, const Session& session, TBronList& list, int year);
// One item with name, short-cut digit, number and the year-end balance of the current book
// year; no use and no role.
void MakeBronListItem(const Book& book, const Session& session, int bron, TBronListItem& item);

// The cross-posting source the user chose in the source chooser (0: none chosen). A source
// active in the current book year becomes the settings' cross-posting source, after the offer
// to make it a bank account when it is not one; for any other a warning says it is not active.
void SelectKruispostBron(Book& book, const Session& session, int chosen);

// Looks for a chart series of that name (exact) among series 1 .. position - 1, where
// position starts as the series count, at most 100; seriesNames[k - 1] is series k. The last
// equal one sets the position and gives true. With more than 100 series and the position
// still 100, overflow becomes true.
bool FindGrafSerieByName(const std::vector<std::string>& seriesNames, int count, const std::string& name,
                         int& position, bool& overflow);

}  // namespace kv
