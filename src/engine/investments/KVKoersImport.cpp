/*
 * Turns a text file or a saved portfolio page into a list of fund prices, links the rows to the
 * book's funds and books the ticked ones. Both readers fill the same list, in which a record, its
 * cells and its tick share one index. Matching follows reading, because it searches the stored
 * names and sets the ticks. After a label changes, the list is rebuilt from its records and
 * matched again. Booking takes the ticks from its own argument rather than from the list, and rows
 * without fund, price or date are refused there, not while reading.
 */
#include "engine/investments/KVKoersImport.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVTextFile.h"
#include "engine/core/KZBelfondsSaldos.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/import/KVImportTextFile.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// Applies to the names of both readers. MatchKoersLabels searches the cut name, so a label that
// occurs only beyond this length is not found.
constexpr std::size_t kKoersImportNameMax = 80;
const char* const kKoersImportModule = "KV_EditKoers";

// The file's bytes; false when it cannot be opened or read.
bool KoersImportFileBytes(const std::string& fileName, std::string& bytes) {
  // Binary mode keeps carriage returns and all other bytes as stored, which the encoding checks in
  // the callers rely on.
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Capitals of a to z only: the markers and labels are compared so, and every byte keeps its
// place.
std::string KoersImportUpper(std::string text) {
  // The bytes of a multi-byte UTF-8 character are all 128 or higher, so accented letters pass
  // unchanged and positions in the text stay the same.
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The text after the last ">" among the `span` characters before `end`; false without one.
bool KoersImportCellBefore(const std::string& page, std::size_t end, std::size_t span, std::string& text) {
  // The test comes before the subtraction because these are unsigned: with end 5 and span 12 the
  // difference would wrap, so the window starts at 0.
  const std::size_t from = end > span ? end - span : 0;
  const std::string window = page.substr(from, end - from);
  // The last ">" closes the tag nearest to the text. With a span of 12, the window RIGHT">12,34
  // gives 12,34; a text of 12 characters or more pushes the ">" out of the window and gives false.
  const std::size_t gt = window.rfind('>');
  if (gt == std::string::npos) return false;
  text = window.substr(gt + 1);
  return true;
}

// Replaces the whole list, so earlier records and ticks are gone. The label and fund columns are
// taken to be the last two titles: six titles give columns 4 and 5. `flags` needs one entry per
// title, in the same order.
void KoersImportStartList(TKoersImportList& list, bool html, std::vector<std::string> header,
                          std::vector<uint32_t> flags) {
  list = TKoersImportList{};
  list.Html = html;
  list.Header = std::move(header);
  list.ColumnFlags = std::move(flags);
  list.LabelColumn = static_cast<int>(list.Header.size()) - 2;
  list.FondsColumn = static_cast<int>(list.Header.size()) - 1;
}

// The one place where rows are added, which keeps Records, Cells and Ticked equally long. Every
// cell starts as an empty text, so a value that is not read shows as blank.
void KoersImportAddRow(TKoersImportList& list, const TKoersImportRecord& r) {
  list.Records.push_back(r);
  list.Cells.emplace_back(list.Header.size(), TCellValue(std::string()));
  list.Ticked.push_back(false);
}

// The page layout: the tick, the name, the price, the date, the label and the fund's name.
void KoersImportStartHtmlList(TKoersImportList& list) {
  KoersImportStartList(list, true,
                       {"", "Fondsnaam", "Koers", "Datum", "Importeerlabel", "Kasvolo Beleggingsfondsnaam"},
                       {cfText, cfText, cfCurrency, cfDate, cfText, cfText});
}

// A record as a row of the page layout, unticked; a row not read fully shows why.
void KoersImportAddHtmlRow(TKoersImportList& list, const TKoersImportRecord& r) {
  KoersImportAddRow(list, r);
  // Taken after the row is added, since adding may move the earlier rows in memory. The indexes
  // below follow the titles in KoersImportStartHtmlList.
  std::vector<TCellValue>& row = list.Cells.back();
  row[1] = r.Naam;
  if (r.Koers != 0) row[2] = r.Koers;
  if (r.Datum != 0) row[3] = r.Datum;
  // The reason stands in the label column, where MatchKoersLabels overwrites it once a label
  // matches. A row with kisDateFormat thus shows its price, today's date and the reason together.
  if (r.Status >= kisError) row[4] = "Error: " + KoersImportStatusText(r.Status);
}

}  // namespace

std::string KoersImportStatusText(int status) {
  switch (status) {
    case kisError: return "Onverwachtte fout bij het zoeken van de koersgegevens";
    case kisNoPrice: return "Geen koers (getal) gevonden";
    case kisNoDate: return "Geen datum gevonden";
    case kisPageFormat: return "Onverwacht format van de Morningstar Webpagina";
    case kisDateFormat: return "Foutief datum formaat";
    default: return "";
  }
}

// Column numbers in the settings count from 1, which fits the list because its column 0 holds the
// ticks: field k goes into column k. The fields of the start line fix the number of columns for
// all lines.
bool ReadKoersTextLines(const std::vector<std::string>& lines, const TKoersImportSettings& s, TDateTime fixedDate,
                        const Session& session, TKoersImportList& list) {
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  const char sep = s.Scheidingsteken;
  // StartRegel counts from 1, so 3 gives index 2; zero or a negative number reads from the first
  // line.
  const std::size_t first = static_cast<std::size_t>(std::max(s.StartRegel, 1) - 1);
  // Works on its own copy of the line, because NextField uses the text up and the loop ends when
  // nothing is left. An empty line gives no fields.
  auto fieldsOf = [sep](std::string line) {
    std::vector<std::string> fields;
    std::string field;
    while (!line.empty()) {
      NextField(line, field, sep);
      fields.push_back(field);
    }
    return fields;
  };
  // A start line beyond the end gives 0 fields, which the next test refuses because the price
  // column is at least 1.
  const int count = first < lines.size() ? static_cast<int>(fieldsOf(lines[first]).size()) : 0;
  // Date column 0 passes, as it stands for the fixed date; the price and name columns have no such
  // meaning for 0.
  if (count < s.KoersKolom || count < s.DatumKolom || count < s.NaamKolom || s.KoersKolom < 1 || s.NaamKolom < 1) {
    ShowError("De koers-, datum- of naamkolom is groter dan het aantal kolommen in het importbestand!Controleer de "
              "importeerinstellingen: Scheidingsteken en kolomnummers.");
    return false;
  }
  const bool fixed = s.DatumKolom == 0;
  // One more than the fields, for the tick column: four fields give columns 0 to 4. Columns
  // without a role keep an empty title and are shown as text.
  std::vector<std::string> header(static_cast<std::size_t>(count) + 1);
  std::vector<uint32_t> flags(header.size(), cfText);
  header[static_cast<std::size_t>(s.KoersKolom)] = "Koers";
  flags[static_cast<std::size_t>(s.KoersKolom)] = cfCurrency;
  header[static_cast<std::size_t>(s.NaamKolom)] = "Naam";
  if (!fixed) {
    header[static_cast<std::size_t>(s.DatumKolom)] = "Datum";
    flags[static_cast<std::size_t>(s.DatumKolom)] = cfDate;
  } else {
    // Lands at index count + 1, where the fixed date is written for each line below.
    header.push_back("Vaste Datum");
    flags.push_back(cfDate);
  }
  // These two must be appended last, because KoersImportStartList finds them by counting back from
  // the end.
  header.push_back("Importeerlabel");
  header.push_back("Kasvolo Beleggingsfonds");
  flags.push_back(cfText);
  flags.push_back(cfText);
  // Built apart and moved into `list` at the very end, so a failure halfway leaves the caller's
  // list untouched.
  TKoersImportList read;
  KoersImportStartList(read, false, std::move(header), std::move(flags));
  const TDateTime today = session.Today();
  for (std::size_t l = first; l < lines.size(); ++l) {
    // A last line without any text (the file's closing line end) is no record.
    if (l + 1 == lines.size() && Trim(lines[l]).empty()) break;
    TKoersImportRecord r;
    KoersImportAddRow(read, r);
    // The empty row is added first and filled through references. They hold during this pass
    // because nothing more is added until the next line.
    TKoersImportRecord& rec = read.Records.back();
    std::vector<TCellValue>& row = read.Cells.back();
    const std::vector<std::string> fields = fieldsOf(lines[l]);
    // Fields beyond the start line's count have no column.
    for (int k = 1; k <= std::min<int>(count, static_cast<int>(fields.size())); ++k) {
      const std::string& field = fields[static_cast<std::size_t>(k - 1)];
      TCellValue& cell = row[static_cast<std::size_t>(k)];
      if (k == s.KoersKolom) {
        double v = 0;
        // A price that cannot be read leaves the cell blank and Koers 0, and BookKoersImport
        // refuses such a row with a warning.
        if (ParseNumber(Trim(field), v, false, fs)) {
          cell = v;
          rec.Koers = v;
        }
      } else if (!fixed && k == s.DatumKolom) {
        // The field is first put in order by the setting and then read as a date. An empty outcome
        // becomes 0, shown as a blank cell and refused when booking.
        const std::string text = ConvertDateByOrder(Trim(field), s.DatumVolgorde, true, fs);
        const TDateTime d = text.empty() ? 0 : TextToDate(text, fs, today);
        if (d > 0) cell = d;
        rec.Datum = d;
      } else {
        cell = field;
        // The cell keeps the whole field while the record holds the cut name, which is the one
        // matched.
        if (k == s.NaamKolom) rec.Naam = CutChars(field, kKoersImportNameMax);
      }
    }
    if (fixed) {
      // Set for every record, also when its line has fewer fields than the start line.
      row[static_cast<std::size_t>(count) + 1] = fixedDate;
      rec.Datum = fixedDate;
    }
  }
  list = std::move(read);
  return true;
}

bool ReadKoersTextFile(const std::string& fileName, const TKoersImportSettings& settings, TDateTime fixedDate,
                       const Session& session, TKoersImportList& list) {
  try {
    std::string bytes;
    if (!KoersImportFileBytes(fileName, bytes)) {
      ReportError(ekRead, kKoersImportModule, "ShowImpFile", "Het bestand kan niet gelezen worden", fileName);
      return false;
    }
    // After a byte order mark the rest is taken as UTF-8. Without one, only bytes that are not
    // valid UTF-8 are converted, so plain ASCII stays as it is.
    if (!StripBomBytes(bytes) && !IsUtf8Text(bytes)) bytes = Cp1252ToUtf8(bytes);
    return ReadKoersTextLines(SplitTextLines(bytes), settings, fixedDate, session, list);
  } catch (const std::exception& e) {
    ReportError(ekRead, kKoersImportModule, "ShowImpFile", e.what(), fileName);
    return false;
  }
}

bool ReadKoersHtmlFile(const std::string& fileName, const Session& session, TKoersImportList& list) {
  // Emptied before any check, so that a failure does not leave the rows of an earlier page behind.
  list = TKoersImportList{};
  std::error_code ec;
  // With the error code the test does not throw for a path it cannot examine; such a path, like a
  // folder, counts as not found.
  if (!std::filesystem::is_regular_file(std::filesystem::path(fileName), ec)) {
    ShowWarning(fileName + " niet gevonden!");
    return false;
  }
  std::string bytes;
  try {
    if (!KoersImportFileBytes(fileName, bytes)) {
      ReportError(ekRead, kKoersImportModule, "ImpKoersenFromMS", "Het bestand kan niet gelezen worden", fileName);
      return false;
    }
  } catch (const std::exception& e) {
    ReportError(ekRead, kKoersImportModule, "ImpKoersenFromMS", e.what(), fileName);
    return false;
  }
  if (Trim(bytes).empty()) {
    ShowWarning("Fout bij het binnenhalen van de HTML code");
    return false;
  }
  if (!StripBomBytes(bytes) && !IsUtf8Text(bytes)) bytes = Cp1252ToUtf8(bytes);
  ReadKoersHtmlPage(bytes, session, list);
  // True means that the page was read, not that it held rows: a page without the table gives only
  // the titles.
  return true;
}

void ReadKoersHtmlPage(const std::string& page, const Session& session, TKoersImportList& list) {
  // The page is searched by position for fixed markers instead of being parsed as HTML. `pos`
  // carries the search from one row to the next, and each name cell found gives one row, whatever
  // becomes of its price and date.
  KoersImportStartHtmlList(list);
  // Every line in capitals, joined with carriage return and line feed.
  std::string text;
  {
    std::size_t start = 0;
    const std::string upper = KoersImportUpper(page);
    while (start <= upper.size()) {
      std::size_t end = upper.find('\n', start);
      if (end == std::string::npos) end = upper.size();
      std::string line = upper.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Line ends of both kinds become carriage return and line feed, so one search finds the end
      // of a row's line: "a\nb" becomes "A\r\nB".
      if (start > 0) text += "\r\n";
      text += line;
      if (end == upper.size()) break;
      start = end + 1;
    }
  }
  // The markers are in capitals because the text is. The names taken from the page are therefore
  // in capitals too, which does not hinder the matching.
  static const std::string kName = "\"MSDATATEXT\" STYLE=\"WIDTH:";
  static const std::string kNumber = "\"MSDATANUMERIC\" STYLE=\"WIDTH:";
  static const std::string kCellEnd = "</TD>";
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  const TDateTime today = std::floor(session.Today());
  std::size_t pos = text.find("PORTFOLIOTABLE");
  while (pos != std::string::npos && list.Count() < kKoersImportHtmlMax) {
    // The name cell: its marker, the ">" at least 35 characters on, and the cell's end after it.
    const std::size_t marker = text.find(kName, pos);
    // The marker is 26 characters long, so the search for the closing ">" starts 9 characters
    // after it.
    if (marker == std::string::npos || marker + 35 > text.size()) break;
    const std::size_t gt = text.find('>', marker + 35);
    if (gt == std::string::npos) break;
    const std::size_t nameEnd = text.find(kCellEnd, gt + 1);
    if (nameEnd == std::string::npos) break;
    TKoersImportRecord r;
    std::string naam = text.substr(gt + 1, nameEnd - gt - 1);
    // Drops the last four characters of the cell, whatever they are: FONDS A</A> becomes FONDS A.
    // A shorter text becomes empty.
    naam.erase(naam.size() >= 4 ? naam.size() - 4 : 0);
    r.Naam = CutChars(naam, kKoersImportNameMax);
    // Moved on before the price is looked for, so the loop reaches the next row even when this one
    // fails.
    pos = nameEnd;
    try {
      const std::size_t number = text.find(kNumber, pos);
      const std::size_t numberEnd = number == std::string::npos ? std::string::npos : text.find(kCellEnd, number);
      std::string priceText;
      double price = 0;
      if (numberEnd == std::string::npos) {
        r.Status = kisPageFormat;
      } else if (!KoersImportCellBefore(text, numberEnd, 12, priceText)) {
        r.Status = kisNoPrice;
      } else {
        // Removes the currency and up to six characters behind it: "12,34 EUR" becomes "12,34".
        if (const std::size_t eur = priceText.find(" EUR"); eur != std::string::npos) priceText.erase(eur, 10);
        if (!ParseNumber(Trim(priceText), price, false, fs)) {
          r.Status = kisNoPrice;
        } else {
          // Kept even when the date fails below, so the row still shows its price.
          r.Koers = price;
          // The date: in the last cell of the row's line, ending within 30 characters of it.
          const std::size_t lineEnd = text.find("\r\n", numberEnd);
          // Guards the unsigned subtraction. A line ending at position 500 is searched for its
          // last cell end from 470.
          const std::size_t from = lineEnd == std::string::npos || lineEnd < 30 ? std::string::npos : lineEnd - 30;
          const std::size_t dateEnd = from == std::string::npos ? std::string::npos : text.find(kCellEnd, from);
          // The next name is searched from the end of this row; the maximum keeps the position
          // from moving back.
          if (from != std::string::npos) pos = std::max(pos, from);
          std::string dateText;
          if (dateEnd == std::string::npos || !KoersImportCellBefore(text, dateEnd, 12, dateText)) {
            r.Status = kisNoDate;
          } else {
            dateText = Trim(dateText);
            // The mask fixes the order of day and month: 03-02-2024 is 3 February.
            const TDateTime d = dateText.empty() ? 0 : MaskedTextToDate(dateText, "DD-MM-YYYY", false, fs);
            // Dates before 1980, and with them the 0 of an empty text, count as unreadable. The
            // row then gets today's date, so it can still be booked.
            if (d < EncodeDate(1980, 1, 1)) {
              r.Datum = today;
              r.Status = kisDateFormat;
            } else {
              r.Datum = d;
              r.Status = kisRead;
            }
          }
        }
      }
    } catch (const std::exception&) {
      r.Status = kisError;
    }
    KoersImportAddHtmlRow(list, r);
  }
}

void RebuildKoersImportHtmlList(TKoersImportList& list) {
  // Moved out first, because starting the new list empties the old one.
  const std::vector<TKoersImportRecord> records = std::move(list.Records);
  KoersImportStartHtmlList(list);
  for (TKoersImportRecord r : records) {
    r.Fonds = 0;
    KoersImportAddHtmlRow(list, r);
  }
}

// Only sets ticks and match cells, without clearing those of an earlier run, so it expects a list
// just read or rebuilt.
void MatchKoersLabels(const Book& book, int year, TKoersImportList& list) {
  for (int k = 0; k < list.Count(); ++k) {
    TKoersImportRecord& r = list.Records[static_cast<std::size_t>(k)];
    r.Fonds = 0;
    const std::string naam = AnsiUpperCase(r.Naam);
    for (int i = 1; i <= book.Belfondsen.Count(); ++i) {
      const belegingsfondsen& f = book.Belfondsen[i];
      // A fund without a label must be skipped, since an empty text is found in every name.
      if (f.KoersImportLabel.empty() || !book.Bronnen.Valid(f.BronNr) || !book.Bronnen[f.BronNr].ActiveIn(year)) continue;
      if (naam.find(AnsiUpperCase(f.KoersImportLabel)) == std::string::npos) continue;
      // The search goes on after a hit, so a later fund replaces this one in the record and in
      // both cells.
      r.Fonds = i;
      list.Ticked[static_cast<std::size_t>(k)] = true;
      std::vector<TCellValue>& row = list.Cells[static_cast<std::size_t>(k)];
      row[static_cast<std::size_t>(list.LabelColumn)] = f.KoersImportLabel;
      row[static_cast<std::size_t>(list.FondsColumn)] = f.Naam;
    }
  }
}

// Lists already matched do not change with the label; they need RebuildKoersImportHtmlList and
// then MatchKoersLabels.
bool SetKoersImportLabel(Book& book, int fonds, const std::string& label) {
  if (!book.Belfondsen.Valid(fonds)) return false;
  book.Belfondsen[fonds].KoersImportLabel = CutChars(label, 19);
  NotifyRecordsChanged(book, TRecordKind::Funds);
  return true;
}

void FillKoersImportGrid(const TKoersImportList& list, TKVGridModel& grid) {
  // At least two columns and two rows, so an empty list still gives a header and one blank data
  // row.
  const int cols = std::max(static_cast<int>(list.Header.size()), 2);
  const int rows = std::max(list.Count() + 1, 2);
  grid.SetGridSize(rows, cols, 1, 0);
  grid.FirstDataRow = 1;
  grid.LastDataRow = rows - 1;
  grid.SetCellFlags(0, rows - 1, 1, cols - 1, cfText);
  for (int c = 1; c < static_cast<int>(list.ColumnFlags.size()) && c < cols; ++c)
    grid.SetCellFlags(1, rows - 1, c, c, list.ColumnFlags[static_cast<std::size_t>(c)]);
  for (int c = 1; c < static_cast<int>(list.Header.size()); ++c)
    grid.CellData(c, 0) = list.Header[static_cast<std::size_t>(c)];
  // Column 0 holds the rows' ticks.
  grid.MarkRows = true;
  grid.SetSelectedColumn(-1);
  grid.SetSelectedColumn(0);
  // Record k stands in grid row k + 1, below the header.
  for (int k = 0; k < list.Count(); ++k) {
    const std::vector<TCellValue>& row = list.Cells[static_cast<std::size_t>(k)];
    for (int c = 1; c < static_cast<int>(row.size()) && c < cols; ++c) grid.CellData(c, k + 1) = row[static_cast<std::size_t>(c)];
    if (list.Ticked[static_cast<std::size_t>(k)] && !grid.IsRowMarked(k + 1)) grid.MarkRow(k + 1);
  }
}

int BookKoersImport(Book& book, Session& session, const TKoersImportList& list, const std::vector<bool>& ticked) {
  int booked = 0;
  {
    // The block ends the batch before the closing message, with both the bookings and the
    // re-valuations inside it.
    TBookEventBatch batch(book);
    // Each fund is re-valued once, after its last price, from the earliest year a price was
    // booked in: the same figures as a re-valuation after every price.
    std::map<int, int> revalueFrom;
    for (int k = 0; k < list.Count() && k < static_cast<int>(ticked.size()); ++k) {
      if (!ticked[static_cast<std::size_t>(k)]) continue;
      const TKoersImportRecord& r = list.Records[static_cast<std::size_t>(k)];
      if (!book.Belfondsen.Valid(r.Fonds) || r.Datum == 0 || r.Koers == 0) {
        ShowWarning("Geen Kasvolo Beleggingsfonds, geen koers of geen datum gevonden voor " + r.Naam);
      } else if (!YearLocked(book, false, "Koerswijziging importeren", r.Datum)) {
        const belegingsfondsen& f = book.Belfondsen[r.Fonds];
        Overschrijvingen& w = session.WorkWOS;
        // The work record is shared through the session, so it is cleared to keep values of the
        // previous booking out.
        w = Overschrijvingen{};
        w.VanBron = f.KoersBronNr;
        w.NaarBron = f.BronNr;
        // A bond's price is kept as the fraction of its nominal value; the page gives percent.
        w.PrijsPerAandeel = f.Obligatie ? r.Koers / 100 : r.Koers;
        w.Datum = w.BoekDatum = w.RenteDatum = std::floor(r.Datum);
        // The year follows from the price's own date, so one import can book in several years.
        w.Boekjaar = static_cast<uint16_t>(YearOf(r.Datum));
        w.Valuta = 1;
        w.Omschrijving = "Koerswijziging " + f.Naam;
        if (InsertWOS(book, session, w)) {
          // The first price of a fund stores its year and later ones can only lower it: 2023
          // followed by 2022 leaves 2022. A booking that fails does not get here, so it causes no
          // re-valuation.
          const auto [from, added] = revalueFrom.try_emplace(r.Fonds, w.Boekjaar);
          if (!added) from->second = std::min(from->second, static_cast<int>(w.Boekjaar));
          ++booked;
        }
      }
      // Reset after each ticked row, so permission given for one closed-year booking does not
      // carry over to the next.
      session.ClosedYearAllowOnce = 0;
    }
    for (const auto& [fonds, year] : revalueFrom) RebuildBelfonds(book, session, year, fonds, true);
  }
  ShowInformation(std::to_string(booked) + " koersen ge\xC3\xAFmporteerd.");
  return booked;
}

}  // namespace kv
