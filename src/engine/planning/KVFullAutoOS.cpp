/*
 * Lists the recurring and future transactions that are due and books, postpones or cancels them as
 * chosen per row. FillFullAutoOSList puts the recurring rows first, and AOCount marks where the
 * future ones begin; the grid and ExecuteFullAutoOS depend on that order. Rows refer to the book's
 * records by index, so a list must be filled again once those records have changed, also after an
 * execution. Transactions that involve a fund are not booked directly but handed to the edit
 * functions through the road context.
 */
#include "engine/planning/KVFullAutoOS.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZAutoOS.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr const char* kFullAutoOSModule = "KV_FullAutoOS";
constexpr std::size_t kFullAutoOSTekstMax = 150;
constexpr int kFullAutoOSColumns = 7;

// The calendar year the program started in; the year of today when the session has none.
int FullAutoOSThisYear(const Session& session) {
  return session.SelBoekjaar > 0 ? session.SelBoekjaar : YearOf(session.Today());
}

// The due occurrence of recurring transaction i, when there is one, as a row.
bool FullAutoOSDueRow(const Book& book, const Session& session, int i, FullAutoOSEntry& row) {
  const AutoOverschrijvingen& r = book.AutoWOS[i];
  int period = 0;
  int year = 0;
  TDateTime found = 0;
  // Supplies the period and its year from which the skips below are counted.
  if (!FindNextAutoOs(book, session, r, period, year, found)) return false;
  // The occurrences the user cancelled are passed over.
  period += r.PerX * r.Overslaan;
  TDateTime date = 0;
  // The skips can carry the period past the year's end. With PerX 3 and two skips, month 11 of
  // 2024 becomes 17, which is month 5 of 2025.
  if (r.PerMaand != 0) {
    while (period > 12) {
      ++year;
      period -= 12;
    }
    date = SafeEncodeDate(year, period, r.StartDag);
  } else {
    while (period > WeeksInYear(year)) {
      // Subtract before raising the year: the number of weeks must be that of the year being left.
      // Week 54 becomes week 2 after a year of 52 weeks, but week 1 after one of 53.
      period -= WeeksInYear(year);
      ++year;
    }
    // A weekly transaction keeps the weekday of its start date.
    date = WeekToDate(static_cast<uint8_t>(DayOfTheWeek(AutoOSStartDate(r))), period, year);
  }
  if (CheckToekAutoOs(book, r, period, year) != 0) return false;
  // Without the time of day, an occurrence dated today is due and one dated tomorrow isn't.
  if (std::floor(session.Today()) < date) return false;
  if (date > AutoOSEndDate(r)) return false;
  // Written only after all checks have passed, so a false answer leaves the caller's row as it
  // was.
  row = FullAutoOSEntry{};
  row.Index = i;
  row.Tekst = AutoOSOccurrenceText(r, period, year).substr(0, kFullAutoOSTekstMax);
  row.Datum = date;
  row.Periode = static_cast<uint8_t>(period);
  row.PeriodeJaar = static_cast<uint16_t>(year);
  row.Soort = 1;
  return true;
}

// Whether two due rows book the same occurrence: the same sources, name, kind of period, and
// period with its year.
bool FullAutoOSSameOccurrence(const AutoOverschrijvingen& a, const FullAutoOSEntry& ea, const AutoOverschrijvingen& b,
                              const FullAutoOSEntry& eb) {
  // PerMaand is compared as a yes or no, which keeps month 5 apart from week 5.
  return a.VanBron == b.VanBron && a.NaarBron == b.NaarBron && (a.PerMaand != 0) == (b.PerMaand != 0) &&
         ea.Periode == eb.Periode && ea.PeriodeJaar == eb.PeriodeJaar && SameText(a.Omschrijving, b.Omschrijving);
}

// The transaction of a due occurrence: its sources, date, amount, text, period and counterparty.
Overschrijvingen FullAutoOSBooking(const AutoOverschrijvingen& r, const FullAutoOSEntry& e) {
  // Boekjaar follows the date while AOSJaar follows the period, and the two can differ. With ISO
  // weeks, the Monday of week 1 of 2025 is 30 December 2024, giving Boekjaar 2024 and AOSJaar
  // 2025. The remark number is left to the caller.
  Overschrijvingen w;
  w.VanBron = r.VanBron;
  w.NaarBron = r.NaarBron;
  w.Omschrijving = e.Tekst;
  w.Boekjaar = static_cast<uint16_t>(YearOf(e.Datum));
  w.BoekDatum = e.Datum;
  w.RenteDatum = e.Datum;
  w.Datum = e.Datum;
  w.Bedrag = r.Bedrag;
  w.AOSCode = e.Periode;
  w.AOSJaar = e.PeriodeJaar;
  w.RelatieNummer = r.RelatieNummer;
  return w;
}

// One fund on either end is enough to keep a transaction from being booked directly.
bool FullAutoOSIsFund(const Book& book, int van, int naar) {
  return IsBelfondsBron(book, van) || IsBelfondsBron(book, naar);
}

// Carries out one recurring row.
void FullAutoOSRecurring(Book& book, Session& session, const FullAutoOSEntry& e, TEditOSContext* road,
                         TFullAutoOSResult& result) {
  // A row whose record no longer exists is passed over without being counted.
  if (!book.AutoWOS.Valid(e.Index)) return;
  AutoOverschrijvingen& r = book.AutoWOS[e.Index];
  // Postponing changes nothing in the book, so the occurrence is listed again as long as it stays
  // due.
  if (e.Actie == faUitstellen) return;
  if (e.Actie == faAnnuleren) {
    if (r.Overslaan >= 255) {
      ShowWarning("De automatische overschrijving \"" + r.Omschrijving +
                  "\" kan niet nog een keer geannuleerd worden: 255 keer overslaan is het maximum. \"" + e.Tekst +
                  "\" blijft uit te voeren.");
      ++result.Refused;
      return;
    }
    // FullAutoOSDueRow adds PerX periods for each skip, so with PerX 1 the March occurrence gives
    // way to April at the next fill.
    ++r.Overslaan;
    NotifyRecordsChanged(book, TRecordKind::Recurring);
    ++result.Cancelled;
    return;
  }
  if (FullAutoOSIsFund(book, r.VanBron, r.NaarBron)) {
    // Shares and price are the user's to fill in.
    if (!road) {
      // Without a road there is nowhere to enter the missing data, so the row counts as refused
      // and stays due.
      ++result.Refused;
      return;
    }
    // Only a proposal: it carries the record's own description and today's date, not the text and
    // date of the occurrence. The row is counted as opened, not as booked.
    TCreateOSFields f;
    f.VanBron = r.VanBron;
    f.NaarBron = r.NaarBron;
    f.Omschrijving = r.Omschrijving;
    f.RelatieNummer = r.RelatieNummer;
    f.Bedrag = r.Bedrag;
    f.BoekDatum = std::floor(session.Today());
    f.RenteDatum = f.BoekDatum;
    CreateOS(*road, f);
    ++result.Opened;
    return;
  }
  Overschrijvingen w = FullAutoOSBooking(r, e);
  w.Valuta = 1;
  w.OrigineelBedrag = r.Bedrag;
  if (r.OpmerkingenKopieren != 0 && r.OpmerkingNummer > 0) w.OpmerkingNummer = r.OpmerkingNummer;
  // InsertWOS tells the sources; the recurring transaction moves on only when it was booked.
  if (!YearLocked(book, false, "Automatische overschrijving uitvoeren", e.Datum) && InsertWOS(book, session, w)) {
    // The skips are already part of the period just booked; left standing, they would be added
    // once more to the next one. The record is fetched by index again because InsertWOS was given
    // the whole book to work on.
    if (book.AutoWOS[e.Index].Overslaan != 0) {
      book.AutoWOS[e.Index].Overslaan = 0;
      NotifyRecordsChanged(book, TRecordKind::Recurring);
    }
    ++result.Booked;
  } else {
    ++result.Refused;
  }
  // "Eenmaal toestaan" covers this row only.
  session.ClosedYearAllowOnce = 0;
}

// Carries out one future row.
void FullAutoOSFuture(Book& book, Session& session, const FullAutoOSEntry& e, TEditOSContext* road,
                      TFullAutoOSResult& result) {
  if (e.Actie == faUitstellen) return;
  // Future records are numbered from 1 and a slot may be empty; such a row is passed over
  // uncounted.
  if (e.Index < 1 || e.Index > book.ToekWOSCount() || !book.ToekWOS[static_cast<std::size_t>(e.Index)]) return;
  // A copy, so the data stays usable whatever happens to the stored record during booking or
  // editing.
  const Overschrijvingen future = *book.ToekWOS[static_cast<std::size_t>(e.Index)];
  if (e.Actie == faAnnuleren) {
    DeleteKVN(book, e.Index, true);
    ++result.Cancelled;
    return;
  }
  if (FullAutoOSIsFund(book, future.VanBron, future.NaarBron)) {
    if (!road) {
      ++result.Refused;
      return;
    }
    EditOS(*road, false, future, nullptr, e.Index, false, 0);
    ++result.Opened;
    return;
  }
  // A transaction the store refuses stays among the future ones rather than being lost.
  if (!YearLocked(book, false, "Toekomstige overschrijving uitvoeren", future.Datum) &&
      InsertWOS(book, session, future)) {
    // Deleted only after the insert succeeded; the other order would lose the transaction on a
    // refusal.
    DeleteKVN(book, e.Index, false);
    ++result.Booked;
  } else {
    ++result.Refused;
  }
  session.ClosedYearAllowOnce = 0;
}

}  // namespace

// Makes one pass over the recurring records and, if the option is on, one over the future ones. A
// failure is reported and the rows found so far are returned.
TFullAutoOSList FillFullAutoOSList(const Book& book, const Session& session) {
  TFullAutoOSList list;
  try {
    // Records of two years are considered: today's year, but no later than the last book year, and
    // the year before the one the program started in. In 2025, with 2025 as last book year and
    // start year, these are 2025 and 2024.
    const int checkYear = std::min(YearOf(session.Today()), static_cast<int>(book.LastBoekjaar));
    const int lastYear = FullAutoOSThisYear(session) - 1;
    for (int i = 1; i <= book.AutoWOS.Count(); ++i) {
      const AutoOverschrijvingen& r = book.AutoWOS[i];
      if (r.VolAutomatisch == 0 || (r.Jaar != checkYear && r.Jaar != lastYear)) continue;
      FullAutoOSEntry row;
      if (!FullAutoOSDueRow(book, session, i, row)) continue;
      // A record and its copy for the next year are one schedule: their shared occurrence is
      // one booking, listed once, with the record of the occurrence's own year.
      auto same = std::find_if(list.Rows.begin(), list.Rows.end(), [&](const FullAutoOSEntry& e) {
        return FullAutoOSSameOccurrence(book.AutoWOS[e.Index], e, r, row);
      });
      // When a 2024 record and its 2025 copy both yield month 1 of 2025, the 2025 record wins,
      // whichever came first. It replaces the other in place, so the order of the list doesn't
      // change.
      if (same == list.Rows.end())
        list.Rows.push_back(row);
      else if (r.Jaar == row.PeriodeJaar && book.AutoWOS[same->Index].Jaar != row.PeriodeJaar)
        *same = row;
    }
    // Must be taken before the future rows are added, as it is the boundary between the two kinds.
    list.AOCount = static_cast<int>(list.Rows.size());
    if (book.Opties.ToonToekomstigeOS) {
      const TDateTime today = std::floor(session.Today());
      for (int k = 1; k <= book.ToekWOSCount(); ++k) {
        const WOSPointer w = book.ToekWOS[static_cast<std::size_t>(k)];
        // Left out are empty slots, records marked to be skipped and those dated after today.
        if (!w || w->ToekomstigeOSOverslaan != 0 || std::floor(w->Datum) > today) continue;
        FullAutoOSEntry row;
        // A future row holds little more than its index; text, date and amount are read from the
        // record when needed. The indexes rise along the list, which the backward pass in
        // ExecuteFullAutoOS needs.
        row.Index = k;
        row.Soort = 0;
        list.Rows.push_back(row);
      }
    }
    list.TOCount = static_cast<int>(list.Rows.size()) - list.AOCount;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kFullAutoOSModule, "FillList", e.what());
  }
  return list;
}

std::string FullAutoOSActieText(uint8_t actie) {
  switch (actie) {
    case faUitvoeren: return "Uitvoeren";
    case faUitstellen: return "Uitstellen";
    case faAnnuleren: return "Annuleren";
    default: return "";
  }
}

// Entry r - 1 of the list goes to grid row r, below the title. There is no total row, so the data
// range runs to the last row.
void FillFullAutoOSGrid(const Book& book, const Session& session, const TFullAutoOSList& list, TKVGridModel& grid) {
  try {
    const int rows = list.Count() + 1;
    grid.SetGridSize(rows, kFullAutoOSColumns, 1, 0);
    grid.FirstDataRow = 1;
    grid.LastDataRow = rows - 1;
    grid.SetCellFlags(0, rows - 1, 0, kFullAutoOSColumns - 1, cfText);
    // An empty list leaves only the title, and the range 1..rows - 1 would then run backwards.
    if (rows > 1) {
      grid.SetCellFlags(1, rows - 1, 0, 0, cfText | cfBold);
      grid.SetCellFlags(1, rows - 1, 2, 2, cfDate);
      grid.SetCellFlags(1, rows - 1, 6, 6, cfCurrency);
    }
    const char* header[kFullAutoOSColumns] = {"Actie", "Type", "Datum", "VanBron", "NaarBron", "Omschrijving", "Bedrag"};
    for (int c = 0; c < kFullAutoOSColumns; ++c) grid.CellData(c, 0) = std::string(header[c]);
    auto bronNaam = [&book](int bron) { return book.Bronnen.Valid(bron) ? book.Bronnen[bron].Naam : std::string(); };
    for (int r = 1; r < rows; ++r) {
      const FullAutoOSEntry& e = list.Rows[static_cast<std::size_t>(r - 1)];
      grid.CellData(0, r) = FullAutoOSActieText(e.Actie);
      // The index is checked again because the book may have changed since the list was filled;
      // such a row shows only its action.
      if (e.Soort == 1 && book.AutoWOS.Valid(e.Index)) {
        const AutoOverschrijvingen& a = book.AutoWOS[e.Index];
        grid.CellData(1, r) = std::string("AO");
        grid.CellData(2, r) = e.Datum;
        grid.CellData(3, r) = bronNaam(a.VanBron);
        grid.CellData(4, r) = bronNaam(a.NaarBron);
        grid.CellData(5, r) = e.Tekst;
        // Converted for display only; booking takes the amount from the record itself.
        grid.CellData(6, r) = EuroToValuta(session, session.ValutaMode != 0, a.Bedrag);
      } else if (e.Soort == 0 && e.Index >= 1 && e.Index <= book.ToekWOSCount()) {
        const Overschrijvingen& w = *book.ToekWOS[static_cast<std::size_t>(e.Index)];
        grid.CellData(1, r) = std::string("TO");
        grid.CellData(2, r) = w.Datum;
        grid.CellData(3, r) = bronNaam(w.VanBron);
        grid.CellData(4, r) = bronNaam(w.NaarBron);
        grid.CellData(5, r) = w.Omschrijving;
        grid.CellData(6, r) = EuroToValuta(session, session.ValutaMode != 0, w.Bedrag);
      }
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kFullAutoOSModule, "FillGrid", e.what());
  }
}

// Positions count from 0 in the list, not in the grid. The range is clipped: -2..10 on four rows
// becomes 0..3, and an empty list gives last = -1, so nothing is set.
void SetFullAutoOSStatus(TFullAutoOSList& list, int first, int last, uint8_t actie) {
  first = std::max(first, 0);
  last = std::min(last, list.Count() - 1);
  for (int r = first; r <= last; ++r) list.Rows[static_cast<std::size_t>(r)].Actie = actie;
}

TFullAutoOSResult ExecuteFullAutoOS(Book& book, Session& session, const TFullAutoOSList& list, TEditOSContext* road) {
  TFullAutoOSResult result;
  // Lives until the function returns, so the changes of both passes fall within one batch.
  TBookEventBatch batch(book);
  // Each kind has its own try block: a failure ends the remaining recurring rows, but the future
  // ones still get their turn. Counts made before the failure are kept.
  try {
    for (int r = 0; r < list.AOCount; ++r)
      FullAutoOSRecurring(book, session, list.Rows[static_cast<std::size_t>(r)], road, result);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kFullAutoOSModule, "FAS_UitvoerenExecute", e.what(), "", "Automatische Overschrijving");
  }
  try {
    // From the last to the first: removing one does not move those still to be handled.
    for (int r = list.Count() - 1; r >= list.AOCount; --r)
      FullAutoOSFuture(book, session, list.Rows[static_cast<std::size_t>(r)], road, result);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kFullAutoOSModule, "FAS_UitvoerenExecute", e.what(), "", "Toekomstige Overschrijving");
  }
  return result;
}

// The row counts from 0 in the list. True means that the transaction was handed to EditOS; whether
// the user then saved it isn't known here.
bool OpenFullAutoOSRow(Book& book, Session& session, const TFullAutoOSList& list, int row, TEditOSContext* road) {
  if (!road || row < 0 || row >= list.Count()) return false;
  try {
    const FullAutoOSEntry& e = list.Rows[static_cast<std::size_t>(row)];
    if (e.Soort == 1) {
      if (!book.AutoWOS.Valid(e.Index)) return false;
      // The remark is not taken over on this road.
      session.WorkWOS = FullAutoOSBooking(book.AutoWOS[e.Index], e);
      // A recurring occurrence is passed with index 0, as it has no future record, whereas a
      // future transaction below passes its own index.
      EditOS(*road, true, session.WorkWOS, nullptr, 0, false, 0);
      return true;
    }
    if (e.Index < 1 || e.Index > book.ToekWOSCount()) return false;
    // EditOS receives a copy together with the index, so the stored record isn't changed through
    // this variable.
    const Overschrijvingen future = *book.ToekWOS[static_cast<std::size_t>(e.Index)];
    EditOS(*road, false, future, nullptr, e.Index, false, 0);
    return true;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kFullAutoOSModule, "FOGridDblClick", e.what());
    return false;
  }
}

}  // namespace kv
