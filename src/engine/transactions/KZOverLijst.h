// The transaction list window's logic: which transactions a list mode shows (a source, a group,
// a saved selection, a search, a counterparty, a code, everything, the last import), the three
// column sets with their optional columns and widths, the rows and cell types of the grid, the
// running balances (plain, end of day, per group, cumulative), the grid of a source's future
// transactions, the row marks that survive a refill, and the window's caption. The window
// (ui/transactions/TKZOverlijstForm) is thin over TOverLijst.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/Zoekstr.h"
#include "engine/tools/choosers/SelItemsRecord.h"

namespace kv {

class TOverLijstNames;

// The three kinds of list the window shows; every mode but 6 and 9 is a selection list.
enum class TOverLijstKind : uint8_t { Bron, Groep, Selectie };
TOverLijstKind OverLijstKindOf(uint8_t mode);

// The ten optional columns, by the Tag of their action (101..110): balance, counterparty, code,
// remark, account, counter-account, creditor id, mandate id, reference, digital documents.
inline constexpr int kFirstColumnTag = 101;
inline constexpr int kColumnTagCount = 10;
// The column index an action's tag switches in a kind's set.
int ColumnIndexOfTag(TOverLijstKind kind, int tag);

// Sort state slots, one per group of modes.
enum TOverLijstSortSlot : uint8_t {
  ssBron, ssGroep, ssSelectie, ssZoekOmschr, ssZoeken, ssAlles, ssImport, ssRelatie, ssCode, ssSlotCount
};
TOverLijstSortSlot SortSlotOf(uint8_t mode);

struct TOverLijstSortState {
  uint8_t Mode = 0;    // 0 unsorted, 1 ascending, 2 descending
  uint8_t Column = 1;
};

// What the window keeps between its runs: the column sets, widths, sort states and switches.
struct TOverLijstSettings {
  SelItemsRecord BronKolommen;
  SelItemsRecord GroepKolommen;
  SelItemsRecord SelectieKolommen;
  // 0..4 the source kind's base columns, 6..11 the group kind's, 12..17 the selection kind's.
  std::array<uint16_t, 18> KolomBreedtes{};
  // The optional columns' widths in index order, shared by the three kinds.
  std::array<int32_t, kColumnTagCount> ExtraKolomBreedtes{};
  std::array<TOverLijstSortState, ssSlotCount> SortStates{};
  bool ShowDagSaldo = false;       // end-of-day balances
  bool ShowGroepNeutraal = false;  // transfers inside the group are listed
  bool ShowToekOS = true;          // the source's future transactions under the list
  bool AlleenBoekjaar = false;
  bool OudeRelaties = false;
  // The period kinds last chosen (the all-transactions list keeps its own), the user's own
  // period and the detail panel's switch (KZOverLijstNav, KZOverLijstInfo).
  int32_t StdPeriodeSoort = 1;
  int32_t AllePeriodeSoort = 1;
  TDateTime VariabelStart = 0;
  TDateTime VariabelEind = 0;
  bool DitBoekjaar = true;
  bool ShowDetails = true;
  // The height of the future transactions' panel, whether it follows their count, and the
  // month bands of a grid sorted on its date (KZOverLijstNav).
  int32_t ToekPanelHoogte = 120;
  bool ToekPanelAutoHoogte = true;
  bool ColorSorted = false;
};

// The settings of a window that has none stored: the default columns, widths and sorts.
// `datumKolomNaam` heads the date column.
TOverLijstSettings DefaultOverLijstSettings(const std::string& datumKolomNaam);
// The base columns are always visible; widths below their minimum take their defaults.
void NormaliseOverLijstSettings(TOverLijstSettings& s);

// "Rentedatum" when the book orders by interest dates, else "Boekdatum".
std::string DatumKolomNaam(const Book& book);

// Whether a transaction meets a saved selection (the period and the neutral rule aside);
// `zoek` is the selection's search text as ConvertZoekString prepared it.
bool SelectieMatches(const WSelecties& s, const TZoekString& zoek, const Overschrijvingen& wos);

// A new selection: every criterion open, the amount range 0 to 100,000,000.
WSelecties NewSelectie(const std::string& naam);

// The messages of an empty list, by mode; "" where the mode shows none.
std::string EmptyListMessage(uint8_t mode, const std::string& selectieNaam, const std::string& zoekExpressie);

// What the opener of a list names: the item of its mode, a search text, and a period it may fix.
struct TOverLijstStart {
  int BronNr = 0;
  int GroepNr = 0;
  int RelatieNr = 0;
  int SelectieNr = 0;
  std::string ZoekExpressie;
  TDateTime StartDatum = 0;
  TDateTime EindDatum = 0;
  bool VastePeriode = false;
  bool ItemGegeven = false;
};

// A list of a mode that tells an empty list by its box (a search, a selection, a counterparty's or
// a code's transactions, the last import) is not opened when it would show nothing: the box is
// shown here instead, and true returned. Any other list opens, as it always does.
bool TellEmptyOverLijst(Book& book, Session& session, uint8_t mode, const TOverLijstStart& start);

class TOverLijst {
public:
  // The list of `mode` (the application state while the window is open) over the book, on what
  // its opener names.
  TOverLijst(Book& book, Session& session, uint8_t mode, const TOverLijstStart& start = {});

  Book& book;
  Session& session;
  const uint8_t Mode;
  TOverLijstKind Kind() const { return OverLijstKindOf(Mode); }

  // The item of the mode.
  int BronNr = 0;
  int GroepNr = 0;
  int RelatieNr = 0;
  int SelectieNr = 0;
  std::string ZoekExpressie;
  std::string CodeTekst;

  // The period: a transaction is in it when StartDatum <= its date <= EindDatum.
  TDateTime StartDatum = 0;
  TDateTime EindDatum = 0;
  bool VastePeriode = false;  // the opener fixed the period
  bool ItemGegeven = false;   // the opener named the source or group
  bool EersteVulling = true;  // a saved selection supplies its own period until the user picks one
  // The period kind the caption names (1 the book year, 2..7 the others, 9 the held period)
  // and whether the period actions are in use.
  int PeriodeSoort = 1;
  bool SelectPeriod = false;
  // The range of the window's date boxes (0: none); every period change is held within it.
  TDateTime RibbonMinDatum = 0;
  TDateTime RibbonMaxDatum = 0;
  // The grid that last had the focus: the list or the future transactions (KZOverLijstNav).
  bool DataGridActief = true;
  bool TOGridActief = false;

  TOverLijstSettings Settings;
  std::string DatumKolomNaam;

  // The four figures: received and paid in the period, the balance before and at its end (the
  // selection kind: the sum of the listed amounts in EindSaldo).
  double TotInk = 0, TotUit = 0, StartSaldo = 0, EindSaldo = 0;
  std::string InkLabel = "Totaal Inkomsten", UitLabel = "Totaal Uitgaven";

  // The window's caption after the last refill, and the name that titles prints and exports.
  std::string Caption;
  std::string DataGridName;
  // The selection's or search's text the search panel shows.
  std::string SelZoekLabel, ZoekSelName;

  // The column set of the current kind, and which optional columns it shows.
  SelItemsRecord& Kolommen();
  const SelItemsRecord& Kolommen() const;
  bool ColumnShown(int tag) const;
  // The grid column of a set index, -1 when that index is hidden.
  int GridColumnOf(int index) const;
  // The set index of the balance column (5 in the source set, 6 in the others).
  int SaldoIndex() const { return Kind() == TOverLijstKind::Bron ? 5 : 6; }

  // Before the first fill: the item the mode needs (the first code, the counterparty's name),
  // the period of a selection or of the book year, the search texts; the columns of both grids.
  void Init(TKVGridModel& grid, TKVGridModel* toGrid);
  // Whether the list, set up as Init sets up its period and search, would show no transaction
  // in a mode that tells so by its box (EmptyListMessage). The book's list of the window, the
  // transactions' marks and the book's settings are left as they are.
  bool OpensEmpty();
  // The selection and search lists' part of that set-up, again after their search or selection
  // changed: the search panel's texts, the prepared search text and, until the user chose a
  // period, the selection's own period. Other modes are left alone.
  void InitSelectieLijst();
  // Only the columns (count and widths) of both grids, as after switching an optional column.
  void InitColumns(TKVGridModel& grid, TKVGridModel* toGrid);
  // The widths of the grid's columns back into the settings (when the window closes).
  void StoreWidths(const TKVGridModel& grid);
  // The widths of the shown optional columns back into ExtraKolomBreedtes.
  void GetExtraColWidths(const TKVGridModel& grid);

  // The period of the book year: 1 January to 31 December of the earlier of the current and
  // the calendar year, or to today when that is earlier.
  void SetBookYearPeriod();

  // Refills the list: keeps the marks, chooses the transactions, builds both grids, computes
  // the figures, marks again and builds the caption. An empty list tells the user by the
  // mode's box. `toGrid` may be absent.
  void ReFill(TKVGridModel& grid, TKVGridModel* toGrid);

  // Switches an optional column (by its action's tag) and refills.
  void ToggleColumn(int tag, TKVGridModel& grid, TKVGridModel* toGrid);
  // Switches end-of-day balances, transfers inside the group, neutral transactions.
  void ToggleDagSaldo(TKVGridModel& grid, TKVGridModel* toGrid);
  void ToggleGroepNeutraal(TKVGridModel& grid, TKVGridModel* toGrid);
  void ToggleNeutralOS(TKVGridModel& grid, TKVGridModel* toGrid);
  // Whether the neutral switch applies in this mode (not in the source, group and import lists).
  bool NeutralSwitchEnabled() const { return Mode != 6 && Mode != 9 && Mode != 25; }

  // The transaction of a data row (stored row), or nullptr.
  WOSPointer RowWOS(int storedRow) const { return ListWOSAt(book, storedRow); }
  int RowCount() const { return book.ListWOSCount; }

  // The name of the selection the mode shows ("" for none).
  std::string SelectieNaam() const;

private:
  // Init's first period and search texts.
  void InitPeriod();
  bool InPeriod(const Overschrijvingen& w) const { return w.Datum >= StartDatum && w.Datum <= EindDatum; }
  bool PassesNeutralRule(const Overschrijvingen& w) const;
  bool Qualifies(const Overschrijvingen& w, int& groupYear, int& groupEntry) const;
  void ChooseTransactions();
  void ReCalcSaldos();
  void FillOverLijst(TKVGridModel& g);
  void FillGroepLijst(TKVGridModel& g);
  void FillZoekSelData(TKVGridModel& g);
  void FillToekOSList(TKVGridModel& g, const TKVGridModel& main);
  void WriteHeader(TKVGridModel& g);
  void WriteOptionalColumns(TKVGridModel& g, int row, const Overschrijvingen& w, int firstIndex, bool toGrid);
  // A fill with the names looked up once for it; an error is reported as the fill `routine`'s.
  template <class Fill>
  void FillWithNames(const char* routine, Fill fill);
  // The captions of the in and out columns (set indexes `in` and in + 1) from the names the
  // list gives them, the balance column's caption after them, and the labels of the totals.
  void NameInOutColumns(int in, const std::string& inName, const std::string& outName);
  // Sizes the grid for the listed transactions and writes its header. With none, marks its one
  // row empty from column `emptyFirst` to `emptyLast` and returns 0; otherwise sets the colours
  // of the amounts and returns how many there are.
  int StartListGrid(TKVGridModel& g, int emptyFirst, int emptyLast);
  // The grid columns of a source's lists: date, description, counter-source, in, out, balance.
  struct TSourceColumns {
    int Date, Oms, Tegen, In, Out, Saldo;
  };
  TSourceColumns SourceColumns() const;
  // A transaction of the source on row `r`: its date, description, the source it goes to or
  // comes from, and its amount in the out column (`amountOut`) or the in column.
  void PutSourceRow(TKVGridModel& g, int r, const Overschrijvingen& w, const TSourceColumns& c, bool amountOut);
  void ApplySortState(TKVGridModel& g) const;
  void SaveRowMarks(const TKVGridModel& g);
  void RestoreRowMarks(TKVGridModel& g);
  void UpdateCaption();
  double Display(double euro) const;
  bool MemberOfYear(int bron, int entry) const;

  // ClassifyWOS, with the main parts of the fund bookings looked up once per fill.
  uint8_t Classify(const Overschrijvingen& w) const;

  TOverLijstNames* names_ = nullptr;  // the names of the fill under way
  TZoekString zoek_;  // the prepared search text of the mode
  bool neutralShown_ = false;  // the neutral transactions count whatever the book's switch says
  mutable TWOSClassifier classifier_{book};
};

}  // namespace kv
