// The balance forecast planner: for one source or one group, the coming occurrences of the
// recurring transactions and the future transactions up to a horizon, in date order, with the
// balance after each; carrying out a row; the minimum-balance watch of a bank account; and the
// window's remembered state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/components/controls/KZFormData.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/components/grid/KVGridPrint.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"
#include "engine/transactions/KZEditOS.h"

namespace kv {

// The number under which the planner keeps its placement and state in the book.
inline constexpr int kOSPlannerTag = 8;
inline constexpr int kOSPlannerColumns = 10;

enum TOSPlanKind : uint8_t {
  opkAuto = 0,      // "A": an occurrence of a recurring transaction
  opkToek = 1,      // "T": a future transaction
  opkToekAuto = 2,  // "T+A": a future transaction made from a recurring one
};

// One row of the plan. It carries what the row stands for, so that carrying it out never has to
// look anything up again by the names or the amount the table shows.
struct TOSPlanRow {
  uint8_t Kind = opkAuto;
  int AutoIndex = 0;  // the recurring transaction (index in AutoWOS) of an "A" row
  int ToekIndex = 0;  // the future transaction (index in ToekWOS) of a "T" or "T+A" row
  bool Maand = true;  // "A" row: a monthly record (else weekly)
  int32_t VanBron = 0;
  int32_t NaarBron = 0;
  int Periode = 0;  // month or ISO week; 0 for a plain future transaction
  int PeriodeJaar = 0;
  TDateTime Datum = 0;
  std::string Omschrijving;
  double Bedrag = 0;  // euro
  // The amount as the two columns show it (euro, with the sign rules of the source or group
  // applied) and the balance after the row (euro).
  double In = 0;
  double Uit = 0;
  double Saldo = 0;
  bool Overdue = false;  // dated before today
};

struct TOSPlan {
  int Item = 0;  // the source, or in group mode the group
  bool IsGroup = false;
  TDateTime Horizon = 0;
  std::vector<TOSPlanRow> Rows;  // in date order; the same date by description
  int PlannedCount = 0;
  int FutureCount = 0;
  double StartSaldo = 0;  // today's balance, with the sign rules (euro)
  double EindSaldo = 0;   // the balance after the last row (euro)
};

// The plan of source (or group) `item` up to `horizon`, as of the session's today. An error
// while one recurring transaction is walked is reported and ends the walk; what was found stays.
TOSPlan FillOSPlan(const Book& book, const Session& session, int item, bool isGroup, TDateTime horizon);

// The table: the title row and one row per plan row in plan order (one empty row when there are
// none). Amounts in the display currency; overdue "A" rows in the second, overdue future rows in
// the first alternative font, the balance column excepted.
void FillOSPlanGrid(const Book& book, const Session& session, const TOSPlan& plan, TKVGridModel& grid);

// "A", "T" or "T+A".
const char* OSPlanKindText(uint8_t kind);

// The label above the table: Bron "name" or Groep "name" (Bron "-" when none is chosen).
std::string OSPlanSubject(const Book& book, int item, bool isGroup);

// Empty when the horizon lies in today's year, else the note on which year's settings count.
std::string OSPlanBasedOnYear(const Session& session, TDateTime horizon);

// The horizon for date mode `mode` (0 keep, 1 a week, 2 a month, 3 the end of the month): the
// kept one is today plus a month when it lies before today.
TDateTime OSPlannerHorizon(uint8_t mode, TDateTime horizon, TDateTime today);

// Books the occurrence of an "A" row through the entry window: its record's sources, amount and
// counterparty, its period and year in the description, its own date (today when that lies
// ahead) and today as booking and interest date. The entry window's result (0 when no window).
uint8_t ExecuteOSPlanOccurrence(Book& book, Session& session, const TOSPlanRow& row, TEditOSContext* road);

// Books future transaction `index` after the questions; a fund transaction through the fund's
// booking, after which the fund is brought up to date for the booked year. The future
// transaction leaves the future list only when it was booked; true then.
bool ExecuteOSPlanFuture(Book& book, Session& session, int index);

// After the question, removes future transaction `index` with its remark.
bool CancelOSPlanFuture(Book& book, int index);

// The minimum-balance watch of a source as the window shows it.
struct TSaldoBewakingView {
  bool Visible = false;   // a bank account chosen, outside group mode
  bool Active = false;    // days 7..62 and not paused: the minimum and the days can be changed
  bool Paused = false;
  std::string Caption;    // of the watch action, two lines
  std::string MinCaption; // "Minimale saldo: " + the minimum
  std::string DaysCaption;
};
TSaldoBewakingView SaldoBewakingView(const Book& book, const Session& session, int bron, bool isGroup);

// The watch action: asks minimum and days when the watch is off, else resumes or pauses it.
void SaldoBewakingToggle(Book& book, const Session& session, int bron);
// Asks the minimum in the display currency; stored in euro when the number is accepted.
void SaldoBewakingAskMinimum(Book& book, const Session& session, int bron);
// Asks the number of days ahead; a whole number is stored (outside 7..62 the watch is off).
void SaldoBewakingAskDays(Book& book, const Session& session, int bron);

// Prints the table (`printer` over `grid`) under the window's caption, without the choice of a
// selection; false when the user cancelled or the job was aborted.
bool PrintOSPlanGrid(Book& book, TPrintEngine& engine, const std::string& caption, TKVGridModel& grid,
                     TKVGridPrinter& printer);

// The remembered state of the window.
struct TOSPlannerState {
  bool GroupMode = false;
  int Year = 0, Month = 0, Day = 0;  // the horizon
  std::string Naam;                  // of the last source or group
  bool HasWidths = false;
  std::array<int, kOSPlannerColumns> Widths{};  // pixels at 100 % scale
};
// False when the entry holds no data.
bool ReadOSPlannerFormData(const TFormDataEntry& e, TOSPlannerState& s);
void WriteOSPlannerFormData(TFormDataEntry& e, const TOSPlannerState& s);

}  // namespace kv
