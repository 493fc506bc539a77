/*
 * Gathers what the properties window shows of a book, without changing the book. There are two
 * independent paths: CountBookRecords fills a TBookCounts that FileInfoRows turns into named rows,
 * and FileInfoLabels builds the panel's texts from the book, the session and the caller's format
 * settings. Nothing is cached, so a later change in the book shows only after a new call.
 */
#include "engine/tools/fileinfo/KVFileInfo.h"

#include "engine/core/records/KVRecordIO.h"
#include "engine/storage/KVPasswords.h"
#include "engine/tools/subpages/KVSubPages.h"

namespace kv {

TBookCounts CountBookRecords(const Book& book, const Session& session, int buttonCount) {
  TBookCounts c;
  // Walks the chain from the first transaction, so the time grows with the book; a null first
  // pointer gives 0.
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) ++c.Overschrijvingen;
  c.Bronnen = book.Bronnen.Count();
  c.Groepen = book.Groepen.Count();
  c.Groepnamen = book.GroepLineCount;
  c.Belfondsen = book.Belfondsen.Count();
  c.AutoWOS = book.AutoWOS.Count();
  c.Selecties = book.Selecties.Count();
  c.Verbindingen = book.Verbindingen.Count();
  c.Bitmaps = book.Bitmaps.Count();
  c.SubPaginas = SubPagCount(book, session.CurBoekjaar);
  c.Buttons = buttonCount;
  c.ToekWOS = book.ToekWOSCount();
  c.Formules = book.Formules.Count();
  c.Bezittingen = book.Bezittingen.Count();
  c.Budgetten = book.Budgetten.Count();
  c.Relaties = book.Relaties.Count();
  c.Opmerkingen = book.WOSRemarks.Count();
  c.Locaties = book.Woningen.Count();
  c.Verbruiken = book.GLWTypes.Count();
  c.GLW = book.GLWStanden.Count();
  c.Autos = book.Autos.Count();
  c.Brandstof = book.AutoVerbruiken.Count();
  // A number the book keeps, copied as it is and not counted along the list.
  c.LastWOSNumber = book.LastWOSNumber;
  c.ImportLabels = book.ImportLabels.Count();
  c.Documenten = book.DigiDocs.Count();
  return c;
}

// Groepnamen is counted but gets no row here, so the 25 values give 24 rows.
std::vector<std::pair<std::string, int>> FileInfoRows(const TBookCounts& c) {
  return {
      {"Overschrijvingen", c.Overschrijvingen},
      {"Bronnen", c.Bronnen},
      {"Groepen", c.Groepen},
      {"Beleggingsfondsen", c.Belfondsen},
      {"Automatische Overschrijvingen", c.AutoWOS},
      {"Selecties", c.Selecties},
      {"Verbindingen", c.Verbindingen},
      {"Bitmaps", c.Bitmaps},
      {"Sub Pagina's", c.SubPaginas},
      {"Buttons", c.Buttons},
      {"Toekomstige Overschrijvingen", c.ToekWOS},
      {"Formules", c.Formules},
      {"Bezittingen", c.Bezittingen},
      {"Budgetten", c.Budgetten},
      {"Relaties", c.Relaties},
      {"Overschrijving opmerkingen", c.Opmerkingen},
      {"Locaties", c.Locaties},
      {"Verbruiken", c.Verbruiken},
      {"Gas, Elektra, Waterverbruik", c.GLW},
      {"Auto's", c.Autos},
      {"Auto brandstof verbruik", c.Brandstof},
      {"Laatste overschrijving nummer", c.LastWOSNumber},
      {"Importeer labels", c.ImportLabels},
      {"Digitale Documenten", c.Documenten},
  };
}

// An empty field and the no-password value both give false; IsNoPassword is asked only about a
// field that holds something.
bool HasBookPassword(const std::string& passwordField) {
  return !passwordField.empty() && !IsNoPassword(passwordField);
}

// The two patterns are joined with a blank into one format, so a single call writes both date and
// time.
std::string SavedMomentText(TDateTime moment, const TFormatSettings& fs) {
  return FormatDateTime(fs.ShortDateFormat + " " + fs.LongTimeFormat, moment, fs);
}

TFileInfoLabels FileInfoLabels(const Book& book, const Session& session, const std::string& passwordField,
                               const TFormatSettings& fs) {
  TFileInfoLabels l;
  l.Bestandsnaam = session.DataFileName;
  l.Directorie = session.DataFolder;
  l.Bestandsversie = std::to_string(session.DataFileVersion);
  l.Wachtwoord = HasBookPassword(passwordField) ? "Ja" : "Nee";
  // The pointer is tested before Datum is read, because a book without transactions has no first
  // or last one.
  l.EersteOS = book.FirstWOS() ? FormatDateTime(fs.ShortDateFormat, book.FirstWOS()->Datum, fs) : "-";
  l.LaatsteOS = book.LastWOS() ? FormatDateTime(fs.ShortDateFormat, book.LastWOS()->Datum, fs) : "-";
  l.Opgeslagen = SavedMomentText(book.Opties.LastDate, fs);
  l.Boekjaren = std::to_string(book.FirstBoekjaar) + " t/m " + std::to_string(book.LastBoekjaar) + " (max: " +
                std::to_string(kFirstTableYear) + " t/m " + std::to_string(kLastTableYear) + ")";
  return l;
}

}  // namespace kv
