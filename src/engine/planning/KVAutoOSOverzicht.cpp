/*
 * Works out in which months or weeks the recurring records of a year are expected, late, booked or
 * booked without being expected, and shows this in grids, texts and print. AutoTransactionStatus
 * first plans the expected periods and then lays the booked transactions over them; that order is
 * what makes an unplanned booking recognisable. The status grids turn its rows into symbols, and
 * BookAOSOccurrence reads the same rows to decide whether a chosen cell can still be booked. The
 * rows refer to records by their position in book.AutoWOS. The rest deletes records and packs the
 * window layout into the 16-bit words of a form entry.
 */
#include "engine/planning/KVAutoOSOverzicht.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "engine/components/grid/KVGridFlags.h"
#include "engine/components/grid/KVGridPrint.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZAutoOS.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/import/KVImpFormData.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr const char* kAOSOverzichtModule = "KV_AutoOSOverzicht";
constexpr int kAOSListColumns = 14;
// Slots are indexed by the period number itself, so slot 0 stays unused: months need 1 to 12, and
// weeks up to 53 fit within the 55 below.
constexpr std::size_t kAOSMaandSlots = 13;
constexpr std::size_t kAOSWeekSlots = 55;

TAOSStatusRow AOSOverzichtEmptyRow(int index, std::size_t slots) {
  TAOSStatusRow row;
  row.Index = index;
  row.Status.assign(slots, aosGeen);
  row.OS.assign(slots, 0);
  return row;
}

uint8_t AOSExpectedStatus(int period, int current, bool futureYear) {
  // The current period is not late yet: with current 5, period 4 is late and period 5 is still to
  // be done.
  return (period >= current || futureYear) ? aosNogUitTeVoeren : aosTeLaat;
}

// The expected months of a monthly record in year y.
void AOSOverzichtMonths(const AutoOverschrijvingen& r, int y, int m0, bool futureYear, TAOSStatusRow& row) {
  // A step below 1 would keep the loop below from ever reaching year y, and a month outside 1 to
  // 12 has no slot.
  if (r.PerX < 1 || r.StartMaand < 1 || r.StartMaand > 12) return;
  int m = r.StartMaand;
  int year = r.StartJaar;
  // Steps from the start to the first occurrence in year y, so the rhythm carries over the year
  // end. Start November 2023 with PerX 3: month 14 becomes February 2024, and the months of 2024
  // are 2, 5, 8 and 11.
  while (year < y) {
    m += r.PerX;
    while (m >= 13) {
      m -= 12;
      ++year;
    }
  }
  // A series that starts after this year expects nothing in it.
  if (year > y) return;
  // The first month that is no longer expected. In the end year the end month counts only when its
  // day reaches the start day: with start day 15, an end on 20 June gives 7, so June is the last,
  // while 10 June gives 6, so May is.
  int limit = 13;
  if (y > r.EindJaar) limit = 0;
  else if (y == r.EindJaar) limit = r.EindDag >= r.StartDag ? r.EindMaand + 1 : r.EindMaand;
  for (; m < limit && m <= 12; m += r.PerX) row.Status[static_cast<std::size_t>(m)] = AOSExpectedStatus(m, m0, futureYear);
}

// The expected ISO weeks of a weekly record in year y.
void AOSOverzichtWeeks(const AutoOverschrijvingen& r, int y, int w0, bool futureYear, TAOSStatusRow& row) {
  // Without a step of at least 1 the loop below would not advance.
  if (r.PerX < 1) return;
  int year = 0;
  // Also sets year to the ISO year of the start, which can differ from the calendar year: 1
  // January 2021 lies in week 53 of 2020.
  int w = WeekOfTheYear(AutoOSStartDate(r), year);
  while (year < y) {
    w += r.PerX;
    // The length subtracted is that of the year being left, so it must be taken before year goes
    // up. Week 50 of 2020 plus 4 is 54; 2020 has 53 weeks, which leaves week 1 of 2021.
    while (w > WeeksInYear(year)) {
      w -= WeeksInYear(year);
      ++year;
    }
  }
  if (year > y) return;
  // Unlike the limit for months, this one is itself still an expected week.
  int limit = WeeksInYear(y);
  if (y > r.EindJaar) {
    limit = 0;
  } else if (y == r.EindJaar) {
    int endYear = 0;
    const int endWeek = WeekOfTheYear(AutoOSEndDate(r), endYear);
    // An end in the first week of the next ISO year ends this year's weeks at its last one; an
    // end in the last week of the year before leaves none.
    limit = endYear > y ? WeeksInYear(y) : endYear < y ? 0 : endWeek;
  }
  for (; w <= limit && w <= 53; w += r.PerX) row.Status[static_cast<std::size_t>(w)] = AOSExpectedStatus(w, w0, futureYear);
}

// Marks a booked occurrence in the last row (in row order) whose record it belongs to.
void AOSOverzichtMark(const Book& book, const Overschrijvingen& w, std::vector<TAOSStatusRow>& rows,
                      std::size_t slots) {
  TAOSStatusRow* hit = nullptr;
  for (TAOSStatusRow& row : rows)
    if (IsAutoOSBooking(book.AutoWOS[row.Index], w)) hit = &row;
  const std::size_t n = w.AOSCode;
  // A booking of another record, or a code without a slot in this kind of row, changes nothing.
  if (!hit || n >= slots) return;
  // Keeps the number of the transaction, by which AOSUitgevoerdText can look it up.
  hit->OS[n] = w.OSNummer;
  // Reads what the planning left in the slot, so the expected periods must be filled in before any
  // booking is marked.
  hit->Status[n] = hit->Status[n] != aosGeen ? aosUitgevoerd : aosNietVerwacht;
}

std::string AOSBronNaam(const Book& book, int bron) {
  // A source number that is not valid gives an empty name instead of an index outside the list.
  return book.Bronnen.Valid(bron) ? book.Bronnen[bron].Naam : std::string();
}

std::string AOSPerText(const AutoOverschrijvingen& r) {
  if (r.PerX == 1) return r.PerMaand ? "Maand" : "Week";
  return std::to_string(r.PerX) + (r.PerMaand ? " Maanden" : " Weken");
}

std::string AOSHerhalingText(int modus) {
  switch (modus) {
    case 1: return "Start t/m einddatum";
    case 2: return "Periode per jaar";
    case 3: return "Vanaf startdatum";
    default: return "";
  }
}

const TAOSStatusRow* AOSOverzichtRow(const TAOSStatusGrids& s, bool maand, int row) {
  const std::vector<TAOSStatusRow>& rows = maand ? s.Maand : s.Week;
  // Counts data rows from 1. The week grid has two header rows, so its grid row 2 is row 1 here.
  if (row < 1 || row > static_cast<int>(rows.size())) return nullptr;
  return &rows[static_cast<std::size_t>(row - 1)];
}

}  // namespace

const char* AOSStatusSymbol(int status) {
  switch (status) {
    case aosTeLaat: return "-";
    case aosUitgevoerd: return "+";
    case aosNogUitTeVoeren: return "O";
    case aosNietVerwacht: return "?";
    default: return "";
  }
}

const char* AOSStatusLegend(int status) {
  switch (status) {
    case aosTeLaat: return "Te laat";
    case aosUitgevoerd: return "Uitgevoerd";
    case aosNogUitTeVoeren: return "Nog uit te voeren";
    case aosNietVerwacht: return "Niet verwacht";
    default: return "Geen";
  }
}

std::vector<int> AutoOSOverzichtList(const Book& book, int year) {
  std::vector<int> list;
  // Positions in AutoWOS start at 1; callers use them directly as index.
  for (int i = 1; i <= book.AutoWOS.Count(); ++i)
    if (book.AutoWOS[i].Jaar == year) list.push_back(i);
  return list;
}

TAOSStatusGrids AutoTransactionStatus(const Book& book, const Session& session, int year) {
  TAOSStatusGrids s;
  s.Year = year;
  s.Weeks = WeeksInYear(year);
  for (int i : AutoOSOverzichtList(book, year)) {
    if (book.AutoWOS[i].PerMaand != 0) s.Maand.push_back(AOSOverzichtEmptyRow(i, kAOSMaandSlots));
    else s.Week.push_back(AOSOverzichtEmptyRow(i, kAOSWeekSlots));
  }
  // Drops the time of day, so that only whole dates are compared.
  const TDateTime today = std::floor(session.Today());
  const int y0 = YearOf(today);
  int m0 = MonthOf(today);
  int w0 = WeekOfTheYear(today);
  // The first days of January can belong to week 52 or 53 of the year before. Left so, nearly all
  // weeks of the new year would count as late; with 0 none does.
  if (m0 == 1 && w0 > 50) w0 = 0;
  if (y0 > year) {
    // Every expected occurrence of a past year is late.
    m0 = 13;
    // Past the longest year of 53 weeks, as 13 is past December, so every planned period comes
    // before the current one.
    w0 = 54;
  }
  const bool futureYear = y0 < year;
  for (TAOSStatusRow& row : s.Maand) AOSOverzichtMonths(book.AutoWOS[row.Index], year, m0, futureYear, row);
  for (TAOSStatusRow& row : s.Week) AOSOverzichtWeeks(book.AutoWOS[row.Index], year, w0, futureYear, row);

  for (WOSPointer w = book.FirstWOS(); w; w = w->Next()) {
    // Code 0 means that the transaction is not tied to a period of a recurring record.
    if (w->AOSCode == 0) continue;
    // The stored year goes before the date, because an occurrence of December can be booked in
    // January. The year of the date serves only when none was stored.
    const int occurrenceYear = w->AOSJaar != 0 ? w->AOSJaar : YearOf(w->Datum);
    if (occurrenceYear != year) continue;
    // The transaction is offered to both lists; where no record matches, AOSOverzichtMark leaves
    // the rows alone.
    AOSOverzichtMark(book, *w, s.Maand, kAOSMaandSlots);
    AOSOverzichtMark(book, *w, s.Week, kAOSWeekSlots);
  }
  return s;
}

void FillAOSListGrid(const Book& book, const Session& session, const std::vector<int>& list, TKVGridModel& grid) {
  try {
    const int count = static_cast<int>(list.size());
    // An empty list still gets one blank data row below the header.
    const int rows = std::max(count + 1, 2);
    grid.SetGridSize(rows, kAOSListColumns, 1, 0);
    grid.FirstDataRow = 1;
    grid.LastDataRow = rows - 1;
    grid.SetCellFlags(0, rows - 1, 0, kAOSListColumns - 1, cfText);
    // These flags come after the text flag for the whole grid, since they replace it for the date
    // and amount columns.
    for (int c : {3, 7, 11}) grid.SetCellFlags(1, rows - 1, c, c, cfDate);
    for (int c : {5, 12}) grid.SetCellFlags(1, rows - 1, c, c, cfCurrency);
    static constexpr const char* kHeader[kAOSListColumns] = {
        "Omschrijving", "VanBron",         "NaarBron",          "Startdatum",     "Per",
        "Bedrag",       "Var.",            "Einddatum",         "Herhaling",      "Machtiging ID",
        "Vol automatisch", "Laatst uitgevoerd", "Laatste bedrag", "Digitale documenten"};
    for (int c = 0; c < kAOSListColumns; ++c) grid.CellData(c, 0) = std::string(kHeader[c]);
    const bool euro = session.ValutaMode != 0;
    for (int k = 0; k < count; ++k) {
      const int row = k + 1;
      const AutoOverschrijvingen& r = book.AutoWOS[list[static_cast<std::size_t>(k)]];
      grid.CellData(0, row) = r.Omschrijving;
      grid.CellData(1, row) = AOSBronNaam(book, r.VanBron);
      grid.CellData(2, row) = AOSBronNaam(book, r.NaarBron);
      grid.CellData(3, row) = AutoOSStartDate(r);
      grid.CellData(4, row) = AOSPerText(r);
      grid.CellData(5, row) = EuroToValuta(session, euro, r.Bedrag);
      grid.CellData(6, row) = std::string(r.Variabel ? "Ja" : "Nee");
      grid.CellData(7, row) = AutoOSEndDate(r);
      grid.CellData(8, row) = AOSHerhalingText(r.HerhalingModus);
      grid.CellData(9, row) = r.MandaatID;
      grid.CellData(10, row) = std::string(r.VolAutomatisch ? "Ja" : "Nee");
      // The newest booked occurrence, whatever its year.
      WOSPointer w = book.LastWOS();
      while (w && !(w->AOSCode > 0 && IsAutoOSBooking(r, *w))) w = w->Prev();
      // A record that was never booked keeps its last two result columns empty.
      if (w) {
        grid.CellData(11, row) = w->Datum;
        grid.CellData(12, row) = EuroToValuta(session, euro, w->Bedrag);
      }
      grid.CellData(13, row) = r.DigiDocNr ? GetDigiDocText(book, r.DigiDocNr) : std::string();
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kAOSOverzichtModule, "FillAOSList", e.what());
  }
}

void FillAOSMaandGrid(const Book& book, const Session& session, const TAOSStatusGrids& s, TKVGridModel& grid) {
  const int count = static_cast<int>(s.Maand.size());
  const int rows = std::max(count + 1, 2);
  grid.SetGridSize(rows, 13, 1, 1);
  grid.FirstDataRow = 1;
  grid.LastDataRow = rows - 1;
  grid.SetCellFlags(0, rows - 1, 0, 12, cfText);
  grid.CellData(0, 0) = std::string("Omschrijving");
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  for (int m = 1; m <= 12; ++m) {
    std::string naam = fs.ShortMonthNames[static_cast<std::size_t>(m - 1)];
    // The user's settings may lack a name, and the next line needs a first letter to work on.
    if (naam.empty()) naam = KorteMaandNamen[static_cast<std::size_t>(m - 1)];
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold.
    naam[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(naam[0])));
    grid.CellData(m, 0) = naam + ".";
  }
  for (int k = 0; k < count; ++k) {
    const TAOSStatusRow& row = s.Maand[static_cast<std::size_t>(k)];
    grid.CellData(0, k + 1) = book.AutoWOS[row.Index].Omschrijving;
    for (int m = 1; m <= 12; ++m)
      grid.CellData(m, k + 1) = std::string(AOSStatusSymbol(row.Status[static_cast<std::size_t>(m)]));
  }
}

void FillAOSWeekGrid(const Book& book, const TAOSStatusGrids& s, TKVGridModel& grid) {
  const int count = static_cast<int>(s.Week.size());
  // Two header rows here: the week number is split over them.
  const int rows = count + 2;
  const int cols = s.Weeks + 1;
  grid.SetGridSize(std::max(rows, 3), cols, 2, 1);
  grid.FirstDataRow = 2;
  grid.LastDataRow = std::max(rows, 3) - 1;
  grid.SetCellFlags(0, std::max(rows, 3) - 1, 0, cols - 1, cfText);
  grid.CellData(0, 1) = std::string("Omschrijving");
  for (int w = 1; w <= s.Weeks; ++w) {
    // The tens stand above the units to keep the columns narrow: week 37 shows 3 over 7, and week
    // 7 shows 0 over 7.
    grid.CellData(w, 0) = std::to_string(w / 10);
    grid.CellData(w, 1) = std::to_string(w % 10);
  }
  for (int k = 0; k < count; ++k) {
    const TAOSStatusRow& row = s.Week[static_cast<std::size_t>(k)];
    grid.CellData(0, k + 2) = book.AutoWOS[row.Index].Omschrijving;
    for (int w = 1; w <= s.Weeks; ++w)
      grid.CellData(w, k + 2) = std::string(AOSStatusSymbol(row.Status[static_cast<std::size_t>(w)]));
  }
}

std::string AOSUitgevoerdText(const Book& book, const Session& session, int32_t nummer, const std::string& soort) {
  // A status row holds 0 for a period without a booking, so nothing needs to be looked up.
  if (nummer <= 0) return "Niet uitgevoerd";
  try {
    for (WOSPointer w = book.FirstWOS(); w; w = w->Next()) {
      if (w->OSNummer != nummer) continue;
      const TFormatSettings& fs = session.Regional.UserFormatSettings;
      return "Uitgevoerd: " + FormatDateTime(fs.ShortDateFormat, w->Datum, fs) + " van " +
             AOSBronNaam(book, w->VanBron) + " naar " + AOSBronNaam(book, w->NaarBron) +
             " - Bedrag: " + FormatBedragValuta(session, w->Bedrag) + " - " + soort + ": " +
             std::to_string(w->AOSCode) + " - Jaar: " + std::to_string(w->AOSJaar) +
             " -  Omschrijving: " + w->Omschrijving;
    }
    // Reached when no transaction has this number, for instance because it was removed after the
    // status was built.
    return "Niet gevonden";
  } catch (const std::exception&) {
    return "Fout opzoeken overschrijving";
  }
}

Overschrijvingen AOSOccurrenceBooking(const Book& book, const Session& session, int index, bool maand, int period,
                                      int year) {
  const AutoOverschrijvingen& r = book.AutoWOS[index];
  Overschrijvingen w;
  w.VanBron = r.VanBron;
  w.NaarBron = r.NaarBron;
  w.Bedrag = r.Bedrag;
  w.RelatieNummer = r.RelatieNummer;
  // These two fields tie the booking to its period; AutoTransactionStatus reads them back. They
  // keep the planned period even when the date below is moved to today.
  w.AOSJaar = static_cast<uint16_t>(year);
  w.AOSCode = static_cast<uint8_t>(period);
  TDateTime date = 0;
  if (maand) {
    date = SafeEncodeDate(year, period, r.StartDag);
    w.Omschrijving = r.Omschrijving + " (" + MaandNamen[static_cast<std::size_t>(period - 1)] + "/" +
                     std::to_string(year) + ")";
  } else {
    // Keeps the weekday of the start date: a series that began on a Wednesday falls on the
    // Wednesday of the chosen week.
    date = WeekToDate(static_cast<uint8_t>(DayOfTheWeek(AutoOSStartDate(r))), period, year);
    w.Omschrijving = r.Omschrijving + " (week:" + std::to_string(period) + "/" + std::to_string(year) + ")";
  }
  const TDateTime today = std::floor(session.Today());
  // An occurrence still to come is booked today; one that is overdue keeps its planned date.
  if (date > today) date = today;
  w.Datum = date;
  w.BoekDatum = date;
  w.RenteDatum = date;
  // Follows the final date and not the planned year: January 2025 booked in December 2024 gets
  // book year 2024, while AOSJaar stays 2025.
  w.Boekjaar = static_cast<uint16_t>(YearOf(date));
  return w;
}

TAOSBookResult BookAOSOccurrence(Book& book, Session& session, const TAOSStatusGrids& s, bool maand, int row,
                                 int col, TEditOSContext* road) {
  try {
    const TAOSStatusRow* r = AOSOverzichtRow(s, maand, row);
    const int periods = maand ? 12 : s.Weeks;
    // Column 0 holds the description and is no period. The index is checked again because the
    // record list may have changed since the status was built.
    if (!r || !book.AutoWOS.Valid(r->Index) || col < 1 || col > periods) return aobNone;
    const uint8_t status = r->Status[static_cast<std::size_t>(col)];
    // Only booked periods are refused. An empty cell goes on, so a period outside the plan can be
    // booked as well.
    if (status == aosUitgevoerd || status == aosNietVerwacht) {
      ShowInformation("De geselecteerde Automatische Overschrijving is reeds uitgevoerd!");
      return aobDone;
    }
    // Without an editor context nothing can be entered, which counts as cancelled.
    if (!road) return aobCancelled;
    session.WorkWOS = AOSOccurrenceBooking(book, session, r->Index, maand, col, s.Year);
    // The editor gets this copy, so a change to session.WorkWOS while it is open does not alter
    // what was passed in.
    const Overschrijvingen work = session.WorkWOS;
    return EditOS(*road, true, work, nullptr, 0, false, 0) == 1 ? aobSaved : aobCancelled;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kAOSOverzichtModule, "KVGrid1DblClick", e.what());
    return aobCancelled;
  }
}

bool DeleteAOSRecord(Book& book, int index) {
  if (!book.AutoWOS.Valid(index)) return false;
  try {
    // Asks before anything is changed; a refusal returns false, just like an invalid index.
    if (!AskConfirmation("De automatische overschrijving \"" + book.AutoWOS[index].Omschrijving +
                         "\" wordt verwijderd! Wilt u doorgaan?"))
      return false;
    book.AutoWOS.Delete(index);
    // Comes after the deletion, so whoever is notified sees the list without the record.
    NotifyRecordsChanged(book, TRecordKind::Recurring);
    return true;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kAOSOverzichtModule, "AOS_VerwijderenExecute", e.what());
    return false;
  }
}

// ---- The remembered layout ----------------------------------------------------------------------

namespace {

// Word positions within the form entry. Reading and writing share them, and entries already stored
// depend on them, so moving one would misread a remembered layout.
constexpr int kAOSLayoutSortColumnWord = 6;
constexpr int kAOSLayoutSortModeWord = 7;
constexpr int kAOSLayoutLaterWidthsWord = 10;  // columns 6..13
constexpr int kAOSLayoutMarkerWord = 20;
// Present in word 20, it shows that words 21 to 24 were written too; otherwise the reader keeps
// the defaults for them.
constexpr uint16_t kAOSLayoutMarker = 11111;
constexpr int kAOSLayoutPanelHeightWord = 21;
constexpr int kAOSLayoutMaandSortWord = 22;
constexpr int kAOSLayoutWeekSortWord = 23;
constexpr int kAOSLayoutListPageWord = 24;
constexpr int kAOSLayoutColorSortWord = 25;

// The widths are split around the sort words 6 and 7: columns 0 to 5 use words 0 to 5, column 6
// uses word 10 and column 13 uses word 17.
int AOSLayoutWordOfWidth(int col) { return col < 6 ? col : kAOSLayoutLaterWidthsWord + col - 6; }

}  // namespace

TAOSOverzichtLayout ReadAOSOverzichtLayout(const TFormDataEntry& e, double scale) {
  TAOSOverzichtLayout l;
  // An entry not in use leaves the defaults in place; they are still scaled below.
  if (e[kFdInUse] == 1) {
    const TAOSOverzichtLayout defaults;
    for (int c = 0; c < kAOSOverzichtListColumns; ++c) {
      const int stored = FormDataWord(e, AOSLayoutWordOfWidth(c));
      // From column 6 on, a stored width below 10 is replaced by the default; the first six
      // columns are taken as stored.
      l.Widths[static_cast<std::size_t>(c)] = c >= 6 && stored < 10 ? defaults.Widths[static_cast<std::size_t>(c)] : stored;
    }
    l.SortColumn = FormDataWord(e, kAOSLayoutSortColumnWord);
    l.SortMode = static_cast<uint8_t>(FormDataWord(e, kAOSLayoutSortModeWord));
    if (FormDataWord(e, kAOSLayoutMarkerWord) == kAOSLayoutMarker) {
      l.StatusPanelHeight = FormDataWord(e, kAOSLayoutPanelHeightWord);
      l.MaandSortMode = static_cast<uint8_t>(FormDataWord(e, kAOSLayoutMaandSortWord));
      l.WeekSortMode = static_cast<uint8_t>(FormDataWord(e, kAOSLayoutWeekSortWord));
      // Stored the other way round: 0 stands for the status page, as the writer does it.
      l.StatusPage = FormDataWord(e, kAOSLayoutListPageWord) == 0;
    }
    // Read without looking at the marker; any value other than 1 means off.
    l.ColorSort = FormDataWord(e, kAOSLayoutColorSortWord) == 1;
  }
  // Widths are stored unscaled. At scale 1.5 a stored 120 becomes 180, and writing divides it back
  // to 120.
  for (int& w : l.Widths) w = static_cast<int>(std::lround(w * scale));
  return l;
}

void WriteAOSOverzichtLayout(TFormDataEntry& e, const TAOSOverzichtLayout& l, double scale) {
  // A scale of 0 or less cannot be divided by, so the widths are then stored as they are.
  const double by = scale > 0 ? scale : 1.0;
  for (int c = 0; c < kAOSOverzichtListColumns; ++c) {
    const long w = std::lround(l.Widths[static_cast<std::size_t>(c)] / by);
    // Clamped because the word has 16 bits: a larger or negative width would wrap to an unrelated
    // value.
    SetFormDataWord(e, AOSLayoutWordOfWidth(c), static_cast<uint16_t>(std::clamp<long>(w, 0, 0xFFFF)));
  }
  SetFormDataWord(e, kAOSLayoutSortColumnWord, static_cast<uint16_t>(std::max(l.SortColumn, 0)));
  SetFormDataWord(e, kAOSLayoutSortModeWord, l.SortMode);
  SetFormDataWord(e, kAOSLayoutMarkerWord, kAOSLayoutMarker);
  SetFormDataWord(e, kAOSLayoutPanelHeightWord, static_cast<uint16_t>(std::clamp(l.StatusPanelHeight, 0, 0xFFFF)));
  SetFormDataWord(e, kAOSLayoutMaandSortWord, l.MaandSortMode);
  SetFormDataWord(e, kAOSLayoutWeekSortWord, l.WeekSortMode);
  SetFormDataWord(e, kAOSLayoutListPageWord, l.StatusPage ? 0 : 1);
  SetFormDataWord(e, kAOSLayoutColorSortWord, l.ColorSort ? 1 : 0);
}

// ---- Printing ---------------------------------------------------------------------------------------

void SetAOSOverzichtPrintOptions(Book& book) {
  ShowGridPrintOptions(book, kAOSOverzichtFormTag);
}

bool PrintAOSOverzicht(Book& book, TPrintEngine& engine, const std::string& title, TKVGridPrinter* list,
                       TKVGridPrinter* maand, const std::string& maandTitle, TKVGridPrinter* week) {
  // With a list only that grid is printed; without one the legend is printed, followed by
  // whichever of the month and week grids is given.
  TPrintJob job{
      .Tag = kAOSOverzichtFormTag, .Module = kAOSOverzichtModule, .Routine = "AOS_List_PrintExecute", .Title = title};
  if (list)
    job.Estimator = list->Estimator();
  else if (maand)
    job.Estimator = maand->Estimator();
  return RunPrintJob(book, engine, job, [&](TPrintSettingsRec& s, int& y) {
    if (list) {
      list->PrintGrid(s, y, 0, 0);
    } else {
      const FontRecord& text = book.Opties.PrintSubHeaderFont;
      for (const char* line : {"Legenda", "  + : Uitgevoerd", "  - : Te laat", "  o : Nog uit te voeren",
                               "  ? : Niet verwacht"})
        engine.PrintTextLine(s.LeftMargin, y, text, line);
      y += 5;
      engine.PrintTextLine(s.LeftMargin, y, text, maandTitle);
      if (maand) maand->PrintGrid(s, y, 0, 0);
      // A job stopped during the month grid must not go on with the week grid.
      if (week && !engine.JobAborted()) {
        y += 5;
        // Starts a new page when less than 20 mm is left above the bottom margin, so the heading
        // is not cut off from its grid. With a page of 297 and a margin of 15 that is beyond 262.
        if (y > engine.PrintPageHeightMM - s.BottomMargin - 20) {
          engine.PrintNewPage();
          y = s.TopMargin;
        }
        engine.PrintTextLine(s.LeftMargin, y, text, "Wekelijkse automatische overschrijvingen");
        week->PrintGrid(s, y, 0, 0);
      }
    }
  });
}

}  // namespace kv
