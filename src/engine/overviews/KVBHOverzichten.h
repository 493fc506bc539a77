// The accounting overviews window's logic that needs no widget: its fields and options, the
// words it keeps in its window-data entry (window 56), the period of the years and the months
// mode with the ribbon's period boxes, the captions and grid labels, and what a drill-down from
// a grid's selection into the transaction list means (the source or group and the period, a
// warning, or a beep). The window only shows what these decide.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/components/controls/KZFormData.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/components/ribbon/KV3_RibbonUtils.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"

namespace kv {

inline constexpr int kBHOverzichtenTag = 56;
inline constexpr const char* kBHOverzichtenModule = "KV_BoekhoudOverzichten";
inline constexpr uint16_t kBHOverzichtenMarker = 11111;

// The ribbon's tabs, in their order.
enum TBHTab : int { bhVermogen = 0, bhVerdeling = 1, bhOverschrijvingen = 2, bhSaldos = 3, bhTools = 4 };
inline constexpr std::array<const char*, 5> kBHTabCaptions = {
    "Vermogen", "Inkomsten en Uitgavenverdeling", "Hoofdgroep- en Bronoverschrijvingen", "Hoofdgroep- en Bronsaldo's",
    "Tools"};
// The help context of each tab.
inline constexpr std::array<int, 5> kBHTabHelp = {7120, 7110, 7140, 7130, 7100};

inline constexpr const char* kBHTotaalWarning = "Er kunnen geen overschrijvingnen weergegeven worden van Totalen";
inline constexpr const char* kBHMeerdereRijenWarning =
    "U heeft meerdere rijen geselecteerd! Alleen de overschrijvingen van de bovenste rij worden weergegeven.";
inline constexpr const char* kBHNegatiefWarning =
    "De gegevens bevatten negatieve getallen! Deze kunnen vreemde resultaten geven in de grafiek!";
inline constexpr const char* kBHAlOverschrijvingenInfo = "Dit is al een overzicht van Overschrijvingen!";

// The on/off state of every option of the window.
struct TBHOpties {
  // "Vermogen"
  bool RekTot = false;         // "Totaal rekeningen"
  bool TotBelf = false;        // "Totaal beleggingsfondsen"
  bool TotRestwaarde = false;  // "Totaal restwaarde bezittingen"
  // "Inkomsten en Uitgavenverdeling"
  bool UseMainGroups = false;    // "Gebruik Hoofdgroepen"
  bool NetFundTotals = false;    // "Netto Beleggingsfonds-totalen"
  bool ShowPercentages = false;  // "Percentages"
  bool Stacked = false;          // "Horizontaal"
  bool BelfTotals = false;       // "Beleggingsfonds rendementen"
  bool Totalen = false;          // "Totalen"
  bool GemPerMaand = false;      // "Gemiddelde per maand"
  // "Hoofdgroep- en Bronoverschrijvingen"
  bool OSTotalen = false;  // "Totalen"
  bool OSNoOS = false;     // "Bronnen zonder overschrijvingen"
  std::array<bool, 7> ExtraFields{};  // "Bronsaldo" .. "Opmerking"
  // "Hoofdgroep- en Bronsaldo's"
  bool GroepBronnen = false;     // "Groepbronnen"
  bool StartEindSaldos = false;  // "Start- en eindsaldos"
  // "Tools"
  bool Decimalen = false;
};

// The window's state between its fills.
struct TBHOverzichtState {
  TBHOpties Opties;
  bool MonthsMode = false;
  int StartMonth = 1, EndMonth = 12;
  int StartYear = 0, EndYear = 0;
  int MonthYear = 0;
  int CurTab = -1;   // the overview filled, 0..3; -1 before the first fill
  int OpenTab = -1;  // the tab to open with; -1: the stored one
  // Panel sizes in pixels.
  int32_t StackedIBHeight = 0, SideIBWidth = 0, AssetsIBHeight = 150, AssetsUBHeight = 150;
  // The column widths of the transfers grid: entries 1..6 its columns 0..5, 7..13 the extra
  // fields 0..6 (entry 0 unused).
  std::array<int32_t, 14> OSColWidths{};
  // The sort column and mode of the income and the expense grid, when stored.
  bool SortStored = false;
  int IBSortColumn = 0, IBSortMode = 0, UBSortColumn = 0, UBSortMode = 0;
};

// Reads the entry as the window's show step does: the words read only from a used entry, the
// defaults of an unused one (panels at half the client size, assets panels 150), the extra
// fields and the transfers' widths (a word above 10 times ppiFactor) always. "Beleggingsfonds
// rendementen" is on for a used entry written before the marker existed. OpenTab takes the
// stored tab when it is -1; the panel sizes out of range become half the client size.
void ReadBHOverzichtFormData(const TFormDataEntry& entry, TBHOverzichtState& state, double ppiFactor, int clientWidth,
                             int clientHeight);
// Writes every word of the table as the window's destroy step does (the widths divided by
// ppiFactor and rounded; the last tab, the marker, the fund-returns option) and marks the entry
// used.
void WriteBHOverzichtFormData(TFormDataEntry& entry, const TBHOverzichtState& state, double ppiFactor);

// The period at show: months outside 1..12 and years outside the book's years corrected.
void BHInitialPeriod(TBHOverzichtState& state, int firstBoekjaar, int lastBoekjaar, int curBoekjaar);

// "Volgend jaar" / "Vorig jaar": the month year in the months mode (and always on tab 2), else
// each year of the range separately, within the book's years. Does not fill.
void BHStepYear(TBHOverzichtState& state, bool forward, int firstBoekjaar, int lastBoekjaar, TDateTime today);

// The period boxes of one tab; the year boxes are absent on tab 2.
struct TBHPeriodBoxes {
  TRibbonComboBox* StartYear = nullptr;   // VYCB..
  TRibbonComboBox* EndYear = nullptr;     // TYCB..
  TRibbonComboBox* StartMonth = nullptr;  // VMCB..
  TRibbonComboBox* EndMonth = nullptr;    // TMCB..
  TRibbonComboBox* MonthYear = nullptr;   // MYCB..
};

// Steps 2 to 4 of setting the mode: with readBoxes the period is first read from the current
// tab's boxes, then the month boxes of every tab are filled (limited to today's month in the
// current calendar year, which may lower StartMonth or EndMonth) and the year boxes of the tabs
// 0, 1 and 3. A failure is reported and the next steps still run.
void BHFillPeriodBoxes(TBHOverzichtState& state, bool readBoxes, std::array<TBHPeriodBoxes, 4>& boxes,
                       int firstBoekjaar, int lastBoekjaar, TDateTime today);

// "2021 t/m 2023" in the years mode (not on tab 2), else "Jan t/m Jun 2023"; for `tab`.
std::string BHPeriodText(const TBHOverzichtState& state, int tab);
// "Boekhouding overzichten: " + the tab's caption + " " + the period text of the tab.
std::string BHCaption(const TBHOverzichtState& state, int tab);

// The grid labels of a tab's fill: the accounts/income grid, the assets/expense grid (the one
// grid of tabs 2 and 3) and the loans grid.
struct TBHLabels {
  std::string IB, UB, LO;
};
TBHLabels BHGridLabels(const TBHOverzichtState& state, int tab, const std::string& valutaSymbol);

// Which grid of tab 0 a drill-down starts from.
enum class TBHGrid { Accounts, Assets, Loans };

// What a drill-down asks for: nothing, a beep, or the transaction list of a source or group
// limited to a period. Its warnings the drill-down shows itself, through the dialog host.
struct TBHDrillDown {
  enum TKind { None, Beep, Open } Kind = None;
  bool IsBron = true;
  int Index = 0;
  TDateTime From = 0, To = 0;
};

// Tab 0: the selection's top row of `grid` (a warning first when several rows are selected); a
// row starting with "Totaal" warns and opens nothing.
TBHDrillDown BHCellDrillDown(const Book& book, const TBHOverzichtState& state, const TKVGridModel& grid,
                             TBHGrid which);
// Tab 1: the current row of the income or expense grid; totals, the funds' row and a name not
// found beep; "Groep X*" is the group X of any year.
TBHDrillDown BHVerdelingDrillDown(const Book& book, const TBHOverzichtState& state, const TKVGridModel& grid);
// Tab 3: the selection's top row of the balances grid: a source, or a group on its total row.
TBHDrillDown BHSaldoDrillDown(const Book& book, const TBHOverzichtState& state, const TKVGridModel& grid);

}  // namespace kv
