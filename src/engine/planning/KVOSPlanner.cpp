/*
 * Forecasts the balance of one source or one group, and books or removes the transactions behind
 * that forecast. FillOSPlan gathers occurrences of recurring transactions and future transactions
 * up to the horizon, sorts them and runs a balance through them in euro; FillOSPlanGrid converts
 * to the display currency only when it fills the table. Rows refer to the book's lists by 1-based
 * index, so a plan has to be filled again once those lists change. The balance watch edits fields
 * of the source record itself and notifies the book after each change. The form data functions
 * write and read one shared layout of numbered words.
 */
#include "engine/planning/KVOSPlanner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>

#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZAutoOSVoorspelling.h"
#include "engine/core/KZBelfondsSaldos.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZGroepSaldos.h"
#include "engine/core/KZGroepen.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZSaldos.h"
#include "engine/import/KVImpFormData.h"
#include "engine/planning/KVAutoOSOverzicht.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/storage/KVInOutNames.h"

namespace kv {

namespace {

constexpr const char* kOSPlannerModule = "KV_OSPlanner";

// Whether the plan's source, or in group mode a member of its group, is `bron`.
bool OSPlanTouches(const Book& book, int item, bool isGroup, int bron) {
  // Group mode asks whether `bron` is a member of group `item`; otherwise `item` is itself the
  // source number, so the two must never be mixed up.
  return isGroup ? IsBronInGroep(book, bron, item) : bron == item;
}

// Places the amount of a row in the in and out columns.
void OSPlanPlaceAmount(const Book& book, int item, bool isGroup, int sign, TOSPlanRow& row) {
  // A transfer between two members of the same group fills both columns with the same amount, so
  // it shows in the plan but leaves the group balance unchanged. For a single source just one
  // column is filled.
  double in = 0, out = 0;
  if (isGroup) {
    if (OSPlanTouches(book, item, true, row.NaarBron)) in = row.Bedrag;
    if (OSPlanTouches(book, item, true, row.VanBron)) out = row.Bedrag;
  } else if (row.VanBron == item) {
    out = row.Bedrag;
  } else {
    in = row.Bedrag;
  }
  // A negative sign swaps the columns, to match the start balance that FillOSPlan multiplies by
  // the same sign. With a raw balance of -500 shown as 500, a payment out of 100 lands in In and
  // gives 600, which is the raw -600 with its sign turned.
  row.In = sign < 0 ? out : in;
  row.Uit = sign < 0 ? in : out;
}

// Whether the balance of the plan's source or group goes on from the year before into `year`.
// A year the book does not have yet has no start balance of its own: the balance goes on, as
// the balance forecast (and so the balance guard) counts it.
bool OSPlanCarriesOver(const Book& book, int item, bool isGroup, int year) {
  // This test comes first because the settings read below exist per year; a year after the last
  // book year would have none to consult.
  if (year > book.LastBoekjaar) return true;
  if (isGroup) return GroepHeeftGekoppeldeBron(book, item);
  // The year is checked before YearSlot turns it into an index, so a year outside the table counts
  // as not carried over instead of reading a wrong slot.
  if (!book.Bronnen.Valid(item) || !IsTableYear(year)) return false;
  return book.Bronnen[item].GekoppeldStartsaldo[YearSlot(year)] == 1;
}

// The balance is kept with four decimals.
double OSPlanFixed(double x) { return static_cast<double>(std::llround(x * 10000.0)) / 10000.0; }

// The window's words of its own area (word k at byte 17 + 2k): the width marker at byte 595,
// the widths from byte 597 on, the name's characters between word 6 and the marker.
constexpr int kOSPlannerWidthMarkerWord = 289;
constexpr int kOSPlannerWidthsWord = 290;
constexpr uint16_t kOSPlannerWidthMarker = 11111;
// Words 6 to 288 hold the name, which makes 289 - 6 = 283 characters at most; one more would
// overwrite the width marker.
constexpr int kOSPlannerNameMax = kOSPlannerWidthMarkerWord - 6;

}  // namespace

const char* OSPlanKindText(uint8_t kind) {
  switch (kind) {
    case opkAuto: return "A";
    case opkToek: return "T";
    case opkToekAuto: return "T+A";
    default: return "";
  }
}

// Two separate try blocks divide the work: a failure among the recurring transactions still lets
// the future ones, the sorting and the balance go on. A failure in the second block returns the
// plan as far as it came, with the fields not yet reached at their defaults.
TOSPlan FillOSPlan(const Book& book, const Session& session, int item, bool isGroup, TDateTime horizon) {
  TOSPlan plan;
  plan.Item = item;
  plan.IsGroup = isGroup;
  plan.Horizon = horizon;
  const TDateTime today = DateOf(session.Today());
  const int thisYear = YearOf(today);
  try {
    for (int i = 1; i <= book.AutoWOS.Count(); ++i) {
      const AutoOverschrijvingen& r = book.AutoWOS[i];
      // Records from last year onward take part: with today in 2024, those of 2023 are still
      // walked and those of 2022 are skipped.
      if (r.Jaar < thisYear - 1) continue;
      if (!OSPlanTouches(book, item, isGroup, r.VanBron) && !OSPlanTouches(book, item, isGroup, r.NaarBron)) continue;
      // The callback runs once per occurrence and copies what it needs from the record, so one
      // recurring transaction can yield many rows that share the same AutoIndex and differ in
      // period and date.
      ForEachAutoOSOccurrence(book, session, r, horizon, [&](const TAutoOSOccurrence& o) {
        TOSPlanRow row;
        row.Kind = opkAuto;
        row.AutoIndex = i;
        row.Maand = r.PerMaand != 0;
        row.VanBron = r.VanBron;
        row.NaarBron = r.NaarBron;
        row.Periode = o.Period;
        row.PeriodeJaar = o.Year;
        row.Datum = o.Date;
        row.Omschrijving = r.Omschrijving;
        row.Bedrag = r.Bedrag;
        plan.Rows.push_back(row);
      });
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOSPlannerModule, "FillOsList", e.what());
  }
  // Counted after the catch, so it also covers the occurrences found before an error. FutureCount
  // is later derived by subtracting this number.
  plan.PlannedCount = static_cast<int>(plan.Rows.size());
  try {
    for (int k = 1; k <= book.ToekWOSCount(); ++k) {
      const WOSPointer w = book.ToekWOS[static_cast<std::size_t>(k)];
      // Empty slots in the list are passed over. There is no lower limit on the date, so a future
      // transaction whose day has gone by stays in the plan and is marked overdue further on.
      if (!w || w->Datum > horizon) continue;
      if (!OSPlanTouches(book, item, isGroup, w->VanBron) && !OSPlanTouches(book, item, isGroup, w->NaarBron)) continue;
      TOSPlanRow row;
      // A nonzero AOSCode marks a transaction made from a recurring one and doubles as its period
      // number; with 0 the period year is cleared too, and the table leaves both cells empty.
      row.Kind = w->AOSCode != 0 ? opkToekAuto : opkToek;
      row.ToekIndex = k;
      row.VanBron = w->VanBron;
      row.NaarBron = w->NaarBron;
      row.Periode = w->AOSCode;
      row.PeriodeJaar = w->AOSCode != 0 ? w->AOSJaar : 0;
      row.Datum = w->Datum;
      row.Omschrijving = w->Omschrijving;
      row.Bedrag = w->Bedrag;
      plan.Rows.push_back(row);
    }
    plan.FutureCount = static_cast<int>(plan.Rows.size()) - plan.PlannedCount;

    // One sign serves both the rows and the start balance; applying it to only one of them would
    // make the running balance move the wrong way.
    const int sign = isGroup ? GroepSaldoSign(book, item) : BronSaldoSign(book, item);
    for (TOSPlanRow& row : plan.Rows) {
      OSPlanPlaceAmount(book, item, isGroup, sign, row);
      // Strictly before today, so a row dated today is not overdue. Times of day are dropped on
      // both sides.
      row.Overdue = DateOf(row.Datum) < today;
    }
    // The order must be final before the balance is run, as each row's balance builds on the one
    // before. Times of day are ignored, and because the sort is stable, rows with equal date and
    // description keep the order of collecting: recurring occurrences first, then future
    // transactions.
    std::stable_sort(plan.Rows.begin(), plan.Rows.end(), [](const TOSPlanRow& a, const TOSPlanRow& b) {
      const TDateTime da = DateOf(a.Datum), db = DateOf(b.Datum);
      if (da != db) return da < db;
      return a.Omschrijving < b.Omschrijving;
    });

    // An item that is not in the book starts from 0 rather than asking for a balance under an
    // invalid index.
    const bool valid = isGroup ? book.Groepen.Valid(item) : book.Bronnen.Valid(item);
    const double start =
        !valid ? 0.0
               : (isGroup ? GroupSaldoOnDate(book, item, today, true) : BronSaldoOnDate(book, item, today, true)) *
                     sign;
    plan.StartSaldo = OSPlanFixed(start);
    double balance = plan.StartSaldo;
    // Seeded with the first row's year, so the reset below reacts only to a change of year between
    // two rows.
    int year = plan.Rows.empty() ? 0 : YearOf(plan.Rows.front().Datum);
    for (TOSPlanRow& row : plan.Rows) {
      const int rowYear = YearOf(row.Datum);
      // A source that does not carry its balance over starts the new year from nothing. After 800
      // in December, an In of 50 in January gives 50; with a balance that goes on it gives 850.
      if (rowYear != year && !OSPlanCarriesOver(book, item, isGroup, rowYear)) balance = 0;
      // Rounding at each step keeps binary fractions from piling up over a long plan: 0.1 + 0.2
      // becomes 0.3 again before the next row is added.
      balance = OSPlanFixed(balance + row.In - row.Uit);
      row.Saldo = balance;
      year = rowYear;
    }
    plan.EindSaldo = balance;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOSPlannerModule, "FillGrid", e.what());
  }
  return plan;
}

void FillOSPlanGrid(const Book& book, const Session& session, const TOSPlan& plan, TKVGridModel& grid) {
  try {
    // An empty plan still gets one data row below the titles, so LastDataRow never falls below
    // FirstDataRow: no rows gives a grid of 2, five rows a grid of 6.
    const int rows = std::max(static_cast<int>(plan.Rows.size()), 1) + 1;
    grid.SetGridSize(rows, kOSPlannerColumns, 1, 0);
    grid.FirstDataRow = 1;
    grid.LastDataRow = rows - 1;
    // Flag ranges are given as first row, last row, first column, last column, whereas CellData
    // and CellFlags take the column first. Text goes over the whole table at the start, and the
    // lines after it overrule that for separate columns.
    grid.SetCellFlags(0, rows - 1, 0, kOSPlannerColumns - 1, cfText);
    grid.SetCellFlags(1, rows - 1, 0, 0, cfDate);
    grid.SetCellFlags(1, rows - 1, 4, 5, cfInteger);
    grid.SetCellFlags(1, rows - 1, 6, 6, cfCurrency | cfAltFont1);
    grid.SetCellFlags(1, rows - 1, 7, 7, cfCurrency | cfAltFont2);
    grid.SetCellFlags(1, rows - 1, 8, 8, cfCurrency);
    grid.SetCellFlags(1, rows - 1, 9, 9, cfText | cfCentre);
    // Overdue future rows in the colour of incoming amounts, overdue occurrences in that of
    // outgoing ones.
    grid.AltFont1.Color = book.Opties.GridPosCurrencyColor;
    grid.AltFont2.Color = book.Opties.GridNegCurrencyColor;
    const bool group = plan.IsGroup;
    const std::string inName = group ? GroupInOutName(book, session, plan.Item, true)
                                     : InOutName(book, session, plan.Item, true);
    const std::string outName = group ? GroupInOutName(book, session, plan.Item, false)
                                      : InOutName(book, session, plan.Item, false);
    const std::string titles[kOSPlannerColumns] = {"Datum", "Omschrijving", "Vanbron", "Naarbron", "M/W", "Jaar",
                                                   inName,  outName,        "Saldo",   "A/T"};
    for (int c = 0; c < kOSPlannerColumns; ++c) grid.CellData(c, 0) = titles[c];
    const bool euro = session.ValutaMode != 0;
    auto bronNaam = [&book](int bron) { return book.Bronnen.Valid(bron) ? book.Bronnen[bron].Naam : std::string(); };
    for (std::size_t i = 0; i < plan.Rows.size(); ++i) {
      const TOSPlanRow& r = plan.Rows[i];
      const int g = static_cast<int>(i) + 1;
      grid.CellData(0, g) = r.Datum;
      grid.CellData(1, g) = r.Omschrijving;
      grid.CellData(2, g) = bronNaam(r.VanBron);
      grid.CellData(3, g) = bronNaam(r.NaarBron);
      // Period 0 belongs to a plain future transaction, for which neither a period nor a year is
      // shown.
      if (r.Periode != 0) {
        grid.CellData(4, g) = r.Periode;
        grid.CellData(5, g) = r.PeriodeJaar;
      }
      // A zero amount leaves its cell empty, so that normally one of the two columns is filled;
      // the balance is written even when it is 0.
      if (r.In != 0) grid.CellData(6, g) = EuroToValuta(session, euro, r.In);
      if (r.Uit != 0) grid.CellData(7, g) = EuroToValuta(session, euro, r.Uit);
      grid.CellData(8, g) = EuroToValuta(session, euro, r.Saldo);
      grid.CellData(9, g) = std::string(OSPlanKindText(r.Kind));
      if (r.Overdue) {
        const uint32_t font = r.Kind == opkAuto ? cfAltFont2 : cfAltFont1;
        for (int c = 0; c < kOSPlannerColumns; ++c) {
          // The balance column keeps its own font, also in an overdue row.
          if (c == 8) continue;
          uint32_t& f = grid.CellFlags(c, g);
          // Both font bits are cleared before one is set, because the In and Uit columns already
          // carry one; without that, an overdue occurrence would have both fonts in its In cell.
          f = (f & ~(cfAltFont1 | cfAltFont2)) | font;
        }
      }
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOSPlannerModule, "FillGrid", e.what());
  }
}

std::string OSPlanSubject(const Book& book, int item, bool isGroup) {
  if (isGroup) return std::string("Groep \"") + (book.Groepen.Valid(item) ? book.Groepen[item].Naam : "") + "\"";
  return std::string("Bron \"") + (book.Bronnen.Valid(item) ? book.Bronnen[item].Naam : "-") + "\"";
}

std::string OSPlanBasedOnYear(const Session& session, TDateTime horizon) {
  const int year = YearOf(session.Today());
  if (YearOf(horizon) == year) return "";
  return "Saldo's gebaseerd op bron- en groepinstellingen in boekjaar " + std::to_string(year);
}

TDateTime OSPlannerHorizon(uint8_t mode, TDateTime horizon, TDateTime today) {
  // Without its time of day, today can be compared with a horizon that is a plain date; a horizon
  // of today itself is then kept.
  today = DateOf(today);
  switch (mode) {
    case 1: return today + 7;
    case 2: return IncMonth(today, 1);
    // The length of the month depends on the year: from 10 February 2024 this gives 29 February
    // 2024.
    case 3: return EncodeDate(YearOf(today), MonthOf(today), DaysInAMonth(YearOf(today), MonthOf(today)));
    default: return horizon < today ? IncMonth(today, 1) : horizon;
  }
}

uint8_t ExecuteOSPlanOccurrence(Book& book, Session& session, const TOSPlanRow& row, TEditOSContext* road) {
  // Only occurrences are handled here; "T" and "T+A" rows go by their ToekIndex through
  // ExecuteOSPlanFuture. The index is checked for range only, so the row must come from a plan
  // that matches the current list.
  if (row.Kind != opkAuto || !book.AutoWOS.Valid(row.AutoIndex) || !road) return 0;
  try {
    const TDateTime today = DateOf(session.Today());
    Overschrijvingen w = AOSOccurrenceBooking(book, session, row.AutoIndex, row.Maand, row.Periode, row.PeriodeJaar);
    // With today on 10 May, an occurrence of 3 May keeps its date and one of 20 May is booked on
    // 10 May.
    w.Datum = std::min(DateOf(row.Datum), today);
    w.BoekDatum = today;
    w.RenteDatum = today;
    // The book year follows the transaction date and not the booking date: an occurrence of 30
    // December carried out on 2 January belongs to the old year.
    w.Boekjaar = static_cast<uint16_t>(YearOf(w.Datum));
    session.WorkWOS = w;
    return EditOS(*road, true, w, nullptr, 0, false, 0);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOSPlannerModule, "OS_UitvoerenExecute", e.what());
    return 0;
  }
}

bool ExecuteOSPlanFuture(Book& book, Session& session, int index) {
  if (index < 1 || index > book.ToekWOSCount() || !book.ToekWOS[static_cast<std::size_t>(index)]) return false;
  bool booked = false;
  try {
    if (!AskConfirmation("De geselecteerde overschrijving wordt uitgevoerd! Wilt u doorgaan?")) return false;
    // A copy is changed, so the transaction in the list keeps its own date when the next question
    // is declined or the booking does not succeed.
    Overschrijvingen w = *book.ToekWOS[static_cast<std::size_t>(index)];
    const TDateTime today = DateOf(session.Today());
    // A date of today or earlier is kept without a question. Only a later one is replaced, and the
    // booking and interest dates then move along with it.
    if (DateOf(w.Datum) > today) {
      if (!AskConfirmation("De datum van de geselecteerde overschrijving ligt in de toekomst! Wilt u de "
                           "overschrijving uitvoeren met de huidige datum als datum?"))
        return false;
      w.Datum = today;
      w.BoekDatum = today;
      w.RenteDatum = today;
      // The selected book year takes precedence; today's year is used only when none is selected.
      w.Boekjaar = static_cast<uint16_t>(session.SelBoekjaar > 0 ? session.SelBoekjaar : YearOf(today));
    }
    // Checked after the date may have been changed, since the year that counts is the one the
    // transaction will be booked in.
    if (!YearLocked(book, false, "Overschrijving aanmaken", w.Datum)) {
      // A price per share above 0 marks a fund transaction; the fund is looked up from the two
      // sources involved.
      if (w.PrijsPerAandeel > 0) {
        const int fonds = FindBelfondsIndex(book, w.VanBron, w.NaarBron);
        booked = InsertBelFWOS(book, session, w, fonds);
        // The fund is brought up to date from the year the transaction was booked in.
        if (booked && fonds > 0) RebuildBelfonds(book, session, YearOf(w.Datum), fonds, true);
      } else {
        booked = InsertWOS(book, session, w);
      }
    }
    // Removal comes after a successful booking, so a refused or failed one leaves the transaction
    // in the future list. The false differs from CancelOSPlanFuture, which passes true to remove
    // the remark as well.
    if (booked) DeleteKVN(book, index, false);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOSPlannerModule, "OS_UitvoerenExecute", e.what());
  }
  // Reached after an exception too, because the catch only reports; the setting therefore does not
  // live on into a later booking.
  session.ClosedYearAllowOnce = 0;
  return booked;
}

bool CancelOSPlanFuture(Book& book, int index) {
  if (index < 1 || index > book.ToekWOSCount() || !book.ToekWOS[static_cast<std::size_t>(index)]) return false;
  if (!AskConfirmation("De toekomstige overschrijving wordt verwijderd! Wilt u doorgaan?")) return false;
  DeleteKVN(book, index, true);
  return true;
}

// ---- The minimum-balance watch --------------------------------------------------------------

TSaldoBewakingView SaldoBewakingView(const Book& book, const Session& session, int bron, bool isGroup) {
  TSaldoBewakingView v;
  // The default view is hidden and inactive, which is what group mode and an unknown source show.
  if (isGroup || !book.Bronnen.Valid(bron)) return v;
  const WBronnen& b = book.Bronnen[bron];
  v.Visible = b.Brontype == 1;
  // The number of days doubles as the on/off switch: 30 is on, 5 or 63 is off. SaldoBewakingToggle
  // tests the same limits, so they have to change together.
  const bool on = b.SaldoBewakingDagen >= 7 && b.SaldoBewakingDagen <= 62;
  v.Paused = b.SBOverslaan != 0;
  v.Active = on && !v.Paused;
  // Off is tested before paused, as a source can have its pause mark set while its days are out of
  // range; the action then offers to activate, not to resume.
  if (!on)
    v.Caption = "Saldobewaking\nactiveren";
  else if (v.Paused)
    v.Caption = "Saldobewaking\nheractiveren";
  else
    v.Caption = "Saldobewaking \n (tijdelijk) uitschakelen";
  v.MinCaption = "Minimale saldo: " + FormatBedragValuta(session, b.SBMinimumSaldo);
  v.DaysCaption = "Over " + std::to_string(b.SaldoBewakingDagen) + " dagen";
  return v;
}

void SaldoBewakingAskMinimum(Book& book, const Session& session, int bron) {
  if (!book.Bronnen.Valid(bron)) return;
  const bool euro = session.ValutaMode != 0;
  std::string text = FormatBedrag(session, EuroToValuta(session, euro, book.Bronnen[bron].SBMinimumSaldo));
  // Asked again, with the word, until it is an amount or the question is cancelled.
  double value = 0;
  if (!InputNumberField("Minimale saldo bewaking", "Minimale saldo in " + ValutaSymbol(session, euro), text, 8,
                        {.Name = "Minimale saldo"}, session.Regional.UserFormatSettings, value))
    return;
  // Converted back to euro and stored in single precision, so the value is close rather than
  // exact: 1234.56 is held as about 1234.56006.
  book.Bronnen[bron].SBMinimumSaldo = static_cast<float>(ValutaToEuro(session, euro, value));
  NotifySourceChanged(book, bron);
}

void SaldoBewakingAskDays(Book& book, const Session& session, int bron) {
  if (!book.Bronnen.Valid(bron)) return;
  std::string text = std::to_string(book.Bronnen[bron].SaldoBewakingDagen);
  double days = 0;
  // The field accepts 0 to 99, wider than the range in which the watch works, so entering 0 is a
  // way to turn it off. The limits also make the cast to one byte below lossless.
  if (!InputNumberField("Minimale saldo bewaking", "Minimum saldo X dagen vanaf nu", text, 2,
                        {.Name = "Dagen", .Min = 0, .Max = 99, .Whole = true}, session.Regional.UserFormatSettings,
                        days))
    return;
  book.Bronnen[bron].SaldoBewakingDagen = static_cast<uint8_t>(days);
  NotifySourceChanged(book, bron);
}

void SaldoBewakingToggle(Book& book, const Session& session, int bron) {
  if (!book.Bronnen.Valid(bron)) return;
  WBronnen& b = book.Bronnen[bron];
  // Off means there is nothing to pause yet, so both values are asked. The second question follows
  // even when the first is cancelled.
  if (b.SaldoBewakingDagen < 7 || b.SaldoBewakingDagen > 62) {
    SaldoBewakingAskMinimum(book, session, bron);
    SaldoBewakingAskDays(book, session, bron);
    return;
  }
  if (b.SBOverslaan != 0) {
    b.SBOverslaan = 0;
    NotifySourceChanged(book, bron);
    ShowInformation("Saldo bewaking opnieuw geactiveerd");
  } else {
    b.SBOverslaan = 1;
    NotifySourceChanged(book, bron);
    ShowInformation("Saldo bewaking (tijdelijk) uitgeschakeld");
  }
}

bool PrintOSPlanGrid(Book& book, TPrintEngine& engine, const std::string& caption, TKVGridModel& grid,
                     TKVGridPrinter& printer) {
  return PrintGridJob(book, engine,
                      {.Tag = kOSPlannerTag,
                       .Module = kOSPlannerModule,
                       .Routine = "TabelPrintenExecute",
                       .Title = caption,
                       .Prepare = [](TPrintSettingsRec& s) { s.ShowPrintSelection = 0; }},
                      grid, printer, {}, grid.PrintBottomMargin + 4);
}

// ---- The remembered state ---------------------------------------------------------------------

bool ReadOSPlannerFormData(const TFormDataEntry& e, TOSPlannerState& s) {
  // Cleared first, so an entry without data gives the defaults and nothing of an earlier state
  // remains.
  s = TOSPlannerState{};
  if (e[kFdInUse] != 1) return false;
  s.GroupMode = FormDataWord(e, 1) == 1;
  s.Year = FormDataWord(e, 2);
  s.Month = FormDataWord(e, 3);
  s.Day = FormDataWord(e, 4);
  // The stored length is capped, since a larger number would make the loop read the width marker
  // and the widths as characters.
  const int n = std::min<int>(FormDataWord(e, 5), kOSPlannerNameMax);
  for (int k = 0; k < n; ++k) AppendCodePoint(s.Naam, FormDataWord(e, 6 + k));
  // The marker tells an entry that has widths from one that does not; without it, whatever the
  // width words contain is ignored.
  s.HasWidths = FormDataWord(e, kOSPlannerWidthMarkerWord) == kOSPlannerWidthMarker;
  if (s.HasWidths)
    for (int c = 0; c < kOSPlannerColumns; ++c)
      s.Widths[static_cast<std::size_t>(c)] = FormDataWord(e, kOSPlannerWidthsWord + c);
  return true;
}

void WriteOSPlannerFormData(TFormDataEntry& e, const TOSPlannerState& s) {
  SetFormDataWord(e, 1, s.GroupMode ? 1 : 0);
  SetFormDataWord(e, 2, static_cast<uint16_t>(s.Year));
  SetFormDataWord(e, 3, static_cast<uint16_t>(s.Month));
  SetFormDataWord(e, 4, static_cast<uint16_t>(s.Day));
  std::vector<uint16_t> chars;
  const std::string_view name(s.Naam);
  // NextCodePoint moves `i` on past the character it reads, which is why the loop has no step of
  // its own. The limit counts characters, not bytes.
  for (std::size_t i = 0; i < name.size() && static_cast<int>(chars.size()) < kOSPlannerNameMax;) {
    const char32_t cp = NextCodePoint(name, i);
    // Each character gets exactly one 16-bit word, so one beyond that range is replaced by a
    // question mark instead of being cut to a different character.
    chars.push_back(static_cast<uint16_t>(cp > 0xFFFF ? U'?' : cp));
  }
  SetFormDataWord(e, 5, static_cast<uint16_t>(chars.size()));
  for (std::size_t k = 0; k < chars.size(); ++k) SetFormDataWord(e, 6 + static_cast<int>(k), chars[k]);
  // Without widths the marker is not touched, so widths already in the entry stay there and will
  // be read again.
  if (s.HasWidths) {
    SetFormDataWord(e, kOSPlannerWidthMarkerWord, kOSPlannerWidthMarker);
    for (int c = 0; c < kOSPlannerColumns; ++c)
      SetFormDataWord(e, kOSPlannerWidthsWord + c,
                         static_cast<uint16_t>(std::max(s.Widths[static_cast<std::size_t>(c)], 0)));
  }
}

}  // namespace kv
