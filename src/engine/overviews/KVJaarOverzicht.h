// The year overview "Jaaroverzicht" of one source or one group over a period of whole months,
// without a widget: its state and options, the words it keeps in its window-data entry
// (window 20), the period with its book-year mode and own period, the names of the two sides,
// the captions, what a drill-down from a row asks for, and the printing of its two tables.
// The fillers of its grids are in KVJaarOverzichtFill, its charts in KVJaarOverzichtCharts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/components/controls/KZFormData.h"
#include "engine/components/grid/KVGridPrint.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/overviews/KVBHOverzichten.h"

namespace kv {

inline constexpr int kJaarOverzichtTag = 20;
inline constexpr const char* kJaarOverzichtModule = "KV_SingleBronGroepOverzicht";
inline constexpr uint16_t kJaarOverzichtMarker = 11111;

// The ribbon's pages, in their order; the balances and the distribution are the two data tabs.
enum TJOPage : int { joBronGroep = 0, joSaldos = 1, joVerdeling = 2, joTools = 3 };
inline constexpr std::array<const char*, 4> kJOPageCaptions = {"Bron/Groep", "Jaar- en Maandsaldo's",
                                                                "Inkomsten- en Uitgavenverdeling", "Tools"};
// The help context of each page.
inline constexpr std::array<int, 4> kJOPageHelp = {6400, 6410, 6420, 6400};

// The slots of the sort memory: the left grid on the balances tab, the left and the right grid
// on the distribution tab; each a sort column and a sort mode.
enum TJOSortSlot : int { jsSaldosLinks = 0, jsVerdelingLinks = 1, jsVerdelingRechts = 2 };

struct TJaarOverzichtState {
  bool IsBron = true;
  int BronNr = 0;   // the source
  int GroepNr = 0;  // the group's entry
  bool OpenSaldos = true;     // open on the balances tab, else on the distribution tab
  bool OpenBoekjaar = false;  // start in the book-year mode
  // Options.
  bool Netto = false;          // "Netto"
  bool OSBinnenGroep = false;  // "Overschrijvingen binnen groep"
  bool UseGroups = false;      // "Gebruik hoofdgroepen"
  bool Decimalen = true;       // "Decimalen"
  bool Boekjaar = false;       // "Boekjaar/Periode": the current book year is the period
  int LeftPanelWidth = 450;
  // The period (whole months; the end may be today) and the own period, the one the user last
  // chose with the book-year mode off.
  TDateTime StartDate = 0, EndDate = 0;
  TDateTime OwnStartDate = 0, OwnEndDate = 0;
  int ShownTab = 0;  // the data tab filled last: joSaldos or joVerdeling; 0 before the first fill
  // Sort column and mode per slot, when stored.
  bool SortStored = false;
  std::array<int16_t, 6> TabSortSettings{};

  int StartYear() const;
  int StartMonth() const;
  int EndYear() const;
  int EndMonth() const;
  // The months of the period, first and last counted.
  int MonthCount() const;
};

// Reads the entry as the window's show step does. A used entry gives the options, the panel's
// width (at least 20), the own period (the end today when it was today when stored; an invalid
// date the whole current book year) and the sort memory; the book-year mode is the stored one
// or the opener's wish. The period then becomes the book year or the own period, its end not
// after today. An unused entry gives the whole current book year, the mode off, 2 decimals.
void ReadJaarOverzichtFormData(const TFormDataEntry& entry, TJaarOverzichtState& state, int curBoekjaar,
                               TDateTime today);
// Writes the words as the window's close step does, with both markers, and marks the entry used.
void WriteJaarOverzichtFormData(TFormDataEntry& entry, const TJaarOverzichtState& state, TDateTime today);

// "Boekjaar/Periode" switched on (the current book year) or off (the own period); either way the
// end is not after today. The boxes and the fill follow in the window.
void JOSetBoekjaarMode(TJaarOverzichtState& state, bool on, int curBoekjaar, TDateTime today);
// After the period changed: the book-year mode switches itself off when the period is no longer
// the current book year (its end that year's 31 December or today), and with the mode off the
// period becomes the own period.
void JOPeriodChanged(TJaarOverzichtState& state, int curBoekjaar, TDateTime today);
// "Vorig jaar" / "Volgend jaar" on the period, then as JOPeriodChanged.
void JOStepYear(TJaarOverzichtState& state, bool forward, int firstBoekjaar, int curBoekjaar, TDateTime today);

// The source's or group's words for the money into it and out of it.
struct TJONames {
  std::string In, Uit;
};
TJONames JOInOutNames(const Book& book, const Session& session, const TJaarOverzichtState& state);

// The captions of a data tab: the window's, the left grid's and the right grid's.
struct TJOCaptions {
  std::string Caption, JaarSaldos, MaandSaldos;
};
// The name part: Bron "X" or Groep "X".
std::string JONamePart(const Book& book, const TJaarOverzichtState& state);
TJOCaptions JOCaptions(const Book& book, const Session& session, const TJaarOverzichtState& state, int tab);

// The list action on the balances tab: from the year grid, the source of the window or, in group
// mode, the member of the current row (the two total rows open nothing); from the month grid,
// the source or group over the months of the selected rows ("Gemiddeld" and "Totaal" stand for
// the whole period).
TBHDrillDown JOJaarSaldoDrillDown(const Book& book, const TJaarOverzichtState& state, const TKVGridModel& grid);
TBHDrillDown JOMaandSaldoDrillDown(const TJaarOverzichtState& state, const TKVGridModel& grid);
// The list action on the distribution tab: the counter-source, main group ("Groep X") or fund
// ("Belfonds X") of the current row over the window's period; the total row beeps. A group
// is looked up in the period's first year, then in the current book year, then in any year.
TBHDrillDown JOVerdelingDrillDown(const Book& book, const Session& session, const TJaarOverzichtState& state,
                                  const TKVGridModel& grid);

// The window's print settings as it sets them when it shows: only the font size is offered.
void JOPreparePrintSettings(Book& book);
// Both tables side by side under their labels, the window's caption as title. False when
// nothing was printed.
bool PrintJaarOverzicht(Book& book, TPrintEngine& engine, const std::string& caption, TKVGridModel& left,
                        TKVGridPrinter& leftPrinter, const std::string& leftLabel, TKVGridModel& right,
                        TKVGridPrinter& rightPrinter, const std::string& rightLabel);

}  // namespace kv
