/*
 * Serves the filter editor: turns a filter's column bytes into a list and back, previews a parsed
 * line, and books a whole sample file. The test import parses each data line with ImportLine,
 * settles both sources from the filter's numbers, the names or the user's answer, and hands the
 * result to InsertWOS. One TNewSourcePages is passed along for the whole run, since its counters
 * place the new buttons and afterwards decide sheet widths and page names. The window memory
 * stands apart: two names and two flags at fixed offsets in a 619-byte entry.
 */
#include "engine/import/KVImpFilterEdit.h"

#include <algorithm>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepLines.h"
#include "engine/core/records/KVFontRecord.h"
#include "engine/import/KVImportTextFile.h"
#include "engine/import/recognition/KVImpLabelMatch.h"
#include "engine/import/recognition/KVRaadBron.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr const char* kImpFilterEditModule = "KVEditImpFilter";
constexpr int kImpFilterEditMaxSheetWidth = 5000;

bool Has(const std::vector<int>& kinds, int kind) { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); }

// `count` is the source's number on its page, from 1: number 9 lands at (10, 410), number 10
// starts the next column at (210, 10).
void PlaceButton(WBronnen& b, int slot, int count) {
  b.ButtonX[static_cast<std::size_t>(slot)] = static_cast<int16_t>(((count - 1) / 9) * 200 + 10);
  b.ButtonY[static_cast<std::size_t>(slot)] = static_cast<int16_t>(((count - 1) % 9) * 50 + 10);
}

// The sources of a line the filter could not place: found, or made, by name.
int PlaceSource(Book& book, const ImpFilterRec& f, TNewSourcePages& pages, const std::string& name, int year) {
  if (name.empty()) return 0;
  // With VraagBronnen at 1 an unknown name is only looked up, so the import can put the line to
  // the user; otherwise the source is made at once.
  return f.VraagBronnen == 1 ? FindBronByName(book, name) : GetImportBron(book, pages, name, year);
}

}  // namespace

std::vector<int> FilterColumnList(const ImpFilterRec& filter) {
  std::vector<int> kinds;
  for (uint8_t k : filter.Kolommen) {
    if (k == 0) break;
    // An unknown kind still takes up a column in the file, so it is kept as an ignored one;
    // dropping it would shift the columns behind it.
    kinds.push_back(k >= 1 && k <= kFilterKinds ? k : kLeegVeld);
  }
  const auto append = [&](std::initializer_list<int> add) {
    for (int k : add)
      if (kinds.size() < static_cast<std::size_t>(kFilterColumns)) kinds.push_back(k);
  };
  // A group counts as lacking only when none of its kinds occurs: a filter that holds 22 but not
  // 23 gets nothing added for 22..25.
  const auto noneOf = [&](int from, int to) {
    for (int k = from; k <= to; ++k)
      if (Has(kinds, k)) return false;
    return true;
  };
  if (!Has(kinds, 19)) append({19, 20});
  if (!Has(kinds, 21)) append({21});
  if (noneOf(22, 25)) append({22, 23, 24, 25});
  if (noneOf(26, 28)) append({26, 27, 28});
  return kinds;
}

void CollectFilterColumns(ImpFilterRec& filter, const std::vector<int>& kinds) {
  // Clearing first leaves a 0 behind the last kind, which is where FilterColumnList stops reading;
  // a list of 101 kinds fills the array and has no 0.
  filter.Kolommen.fill(0);
  for (std::size_t i = 0; i < kinds.size() && i < filter.Kolommen.size(); ++i)
    filter.Kolommen[i] = static_cast<uint8_t>(kinds[i] >= 1 && kinds[i] <= kFilterKinds ? kinds[i] : kLeegVeld);
}

TFilterPreview FilterPreview(const Book& book, const Session& session, const TFilterLine& t) {
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  TFilterPreview p;
  const auto source = [&](int index, const std::string& name) {
    return std::to_string(index) + ": " + (name.empty() ? "???" : name);
  };
  p.Datum = t.Datum > 0 ? FormatDateTime(fs.ShortDateFormat, t.Datum, fs) : "";
  p.Bedrag = FormatBedragValutaIn(session, t.Valuta == 1, t.Bedrag);
  p.Omschrijving = t.Omschrijving;
  p.VanBron = source(t.VanBron, t.VanBronNaam);
  p.NaarBron = source(t.NaarBron, t.NaarBronNaam);
  p.Relatie = t.RelatieTekst;
  p.Code = t.CodeTekst;
  // A balance field the filter cannot read as a balance shows none, as the import takes none.
  p.Saldo = t.SaldoBekend ? FormatBedragValutaIn(session, t.Valuta == 1, t.Saldo) : "";
  p.Incassant = t.IncassantID;
  p.Machtiging = t.MachtigingID;
  p.Kenmerk = t.Kenmerk;
  p.Opmerking = t.Opmerking;
  p.Aantal = FloatToTextDec(255, t.AantalAandelen, fs);
  p.Koers = FloatToTextDec(255, t.PrijsPerAandeel, fs);
  p.Kosten = FloatToTextDec(255, t.Kosten, fs);
  (void)book;
  return p;
}

// EersteRegel counts from 1 and `current` from 0. With EersteRegel 3 and 5 lines, -1 gives 2, 3
// gives 4, and 4 wraps back to 2; with no lines the result is 0.
int NextPreviewLine(const ImpFilterRec& filter, int current, int lineCount) {
  const int first = std::max(0, filter.EersteRegel - 1);
  const int next = std::max(current + 1, first);
  return next >= lineCount ? std::min(first, std::max(0, lineCount - 1)) : next;
}

TNewSourcePages NewSourcePages(const Book& book) {
  TNewSourcePages p;
  for (std::size_t s = 0; s < static_cast<std::size_t>(kYearSlots); ++s) {
    p.SubPagina[s] = 10;
    for (int k = 1; k <= 9; ++k)
      if (book.SubPagNames[s][static_cast<std::size_t>(k - 1)].empty()) {
        p.SubPagina[s] = k;
        break;
      }
  }
  return p;
}

int MakeImportBron(Book& book, TNewSourcePages& pages, const std::string& name, int year) {
  if (!IsTableYear(year)) return 0;
  const std::size_t slot = static_cast<std::size_t>(YearSlot(year));
  const int count = ++pages.Aantal[slot];
  WBronnen b;
  b.Naam = CutToShortString(name, 40);
  b.SubPagina[slot] = static_cast<uint8_t>(pages.SubPagina[slot]);
  PlaceButton(b, static_cast<int>(slot), count);
  // Font and colour go into every year, so that GetImportBron only has to set a page and a button
  // position when it brings this source into another year.
  for (std::size_t s = 0; s < static_cast<std::size_t>(kYearSlots); ++s) {
    WriteFontRecord(b.ButtonFont[s].data(), book.Opties.DefButFont);
    b.AchtergrondKleur[s] = book.Opties.ColorBron;
  }
  const int added = book.Bronnen.Add(b);
  NotifyRecordsChanged(book, TRecordKind::Sources);
  return added;
}

int GetImportBron(Book& book, TNewSourcePages& pages, const std::string& name, int year) {
  const int bron = FindBronByName(book, name);
  if (bron <= 0) return MakeImportBron(book, pages, name, year);
  WBronnen& b = book.Bronnen[bron];
  if (IsTableYear(year) && !b.ActiveIn(year)) {
    const std::size_t slot = static_cast<std::size_t>(YearSlot(year));
    b.SubPagina[slot] = static_cast<uint8_t>(pages.SubPagina[slot]);
    PlaceButton(b, static_cast<int>(slot), ++pages.Aantal[slot]);
    NotifyRecordsChanged(book, TRecordKind::Sources);
  }
  return bron;
}

int GuessFilterBron(Book& book, const Session& session, const TFilterLine& t) {
  const std::string& text = t.Omschrijving;
  int found = ZoekRekNr(book, text, t.Boekjaar, t.Rekeningnummer);
  if (found > 0) return found;
  std::string hit;
  TLabelSearch search;
  search.Year = t.Boekjaar;
  found = ZoekZString(book, UpperCase(text), hit, search, session.Regional.UserFormatSettings);
  if (found > 0) return found;
  found = ZoekTekst(book, text, t.Boekjaar);
  return found > 0 ? found : 0;
}

TFilterImportResult StartFilterImport(Book& book, Session& session, const ImpFilterRec& filter,
                                      const std::string& sampleFile, TFilterImportDialog& dialog) {
  TFilterImportResult result;
  if (sampleFile.empty()) {
    ShowWarning("Er is geen \"Import bestand\" opgegeven!");
    return result;
  }
  TNewSourcePages pages = NewSourcePages(book);
  const int firstBefore = book.FirstBoekjaar;
  int errors = 0;
  try {
    std::string bytes = ReadImportFileBytes(sampleFile);
    StripBomBytes(bytes);
    const std::vector<std::string> lines = SplitImportLines(bytes);
    // Gestopt is tested only between lines: the line at which the user chose to stop still runs
    // through the rest of the body and counts as not imported.
    for (std::size_t i = static_cast<std::size_t>(std::max(0, filter.EersteRegel - 1));
         i < lines.size() && !result.Gestopt; ++i) {
      const std::string& line = lines[i];
      TFilterLine t;
      if (!ImportLine(book, session, filter, line, t)) {
        // The question comes once, at exactly the fifth failure; after a yes, further failures are
        // skipped without asking again. These lines do not count in NietGeimporteerd, and ending
        // here leaves Gestopt false.
        if (++errors == 5 &&
            !AskConfirmation("Bij het importeren van 5 overschrijvingen zijn fouten ontdekt! Wilt u toch doorgaan met "
                             "importeren? (Pas Op als u doorgaat kunnen er nog vele fouten volgen en kan het programma "
                             "vastlopen!)"))
          break;
        continue;
      }
      const int year = t.Boekjaar;
      if (year < 1981 || year > 2049) continue;
      result.LaatsteJaar = year;
      if (book.FirstBoekjaar == 0 || year < book.FirstBoekjaar) book.FirstBoekjaar = year;
      if (book.LastBoekjaar == 0 || year > book.LastBoekjaar) book.LastBoekjaar = year;

      Overschrijvingen os;
      os.Datum = t.Datum;
      os.BoekDatum = t.Datum;
      os.RenteDatum = t.Datum;
      os.Boekjaar = static_cast<uint16_t>(year);
      os.Bedrag = t.Bedrag;
      os.OrigineelBedrag = t.OrigineelBedrag;
      os.Valuta = t.Valuta == 1 ? 1 : 0;
      os.Omschrijving = t.Omschrijving;
      os.Code = t.CodeTekst;
      os.Rekeningnummer = t.Rekeningnummer;
      os.Tegenrekeningnummer = t.Tegenrekeningnummer;
      os.IncassantID = t.IncassantID;
      os.MachtigingID = t.MachtigingID;
      os.Kenmerk = t.Kenmerk;
      os.AantalAandelen = t.AantalAandelen;
      os.PrijsPerAandeel = t.PrijsPerAandeel;
      os.Kosten = t.Kosten;
      if (const int relatie = GetRelatieIdByName(book, t.RelatieTekst); relatie > 0) os.RelatieNummer = relatie;

      int van = t.VanBron, naar = t.NaarBron;
      // A source number from the filter goes before a name; the name is used only when the number
      // is 0.
      if (van == 0) van = PlaceSource(book, filter, pages, t.VanBronNaam, year);
      if (naar == 0) naar = PlaceSource(book, filter, pages, t.NaarBronNaam, year);
      // Still open here is a side with an empty name, or with an unknown one while VraagBronnen is
      // 1. The single guess is proposed for each open side, so with both open the dialog starts
      // with the same source twice and the user has to change one to pass the test on equal
      // sources below.
      if (van == 0 || naar == 0) {
        const int guess = GuessFilterBron(book, session, t);
        int askVan = van > 0 ? van : guess, askNaar = naar > 0 ? naar : guess;
        std::string omschrijving = os.Omschrijving;
        const auto answer = dialog.AskVanNaarBron(year, t.Datum, FormatBedragValutaIn(session, true, t.Bedrag),
                                                  omschrijving, askVan, askNaar);
        if (answer == TFilterImportDialog::Stoppen) result.Gestopt = true;
        // Booking needs both sources; with one missing, or with another answer, both go back to 0,
        // a known one too, which sends the line to the not-imported count below.
        if (answer == TFilterImportDialog::Boeken && askVan > 0 && askNaar > 0) {
          van = askVan;
          naar = askNaar;
          os.Omschrijving = CutToShortString(omschrijving, 255);
        } else {
          van = naar = 0;
        }
      }
      // Equal sources are told to the user straight away and enter neither count.
      if (van > 0 && van == naar) {
        ShowWarning("De regel: \r\r" + line +
                    "\r\r resulteert in een overschrijving waarvan de VanBron gelijk is aan de Naarbron! Dit is is "
                    "niet toegestaan. Overschrijving niet ge\xC3\xAFmporteerd!");
        continue;
      }
      // VanBron and NaarBron are stored in 16 bits, so a number above 65535 would be cut to that
      // of a different source.
      if (van == 0 || naar == 0 || van > 65535 || naar > 65535) {
        ++result.NietGeimporteerd;
        continue;
      }
      os.VanBron = static_cast<uint16_t>(van);
      os.NaarBron = static_cast<uint16_t>(naar);
      // The remark has to be stored before the insert because the record carries its number; the
      // count from before shows how far to undo when the insert is refused.
      const int remarks = book.WOSRemarks.Count();
      if (!Trim(t.Opmerking).empty()) os.OpmerkingNummer = StoreRemark(book, 0, t.Opmerking);
      if (InsertWOS(book, session, os)) {
        ++result.Geimporteerd;
      } else {
        // A refused line leaves no remark behind.
        while (book.WOSRemarks.Count() > remarks) book.WOSRemarks.Delete(book.WOSRemarks.Count());
        ++result.NietGeimporteerd;
      }
    }
  } catch (const std::exception& e) {
    // An exception ends the reading but not the function: lines booked so far stay, and the
    // counts, sheet widths and page names below are still handled.
    ReportError(ekRead, kImpFilterEditModule, "StartImpButClick", e.what(), sampleFile);
  }
  if (book.FirstBoekjaar != firstBefore) BuildGroepArray(book);

  ShowInformation(std::to_string(result.Geimporteerd) + " overschrijvingen succesvol geimporteerd.");
  if (result.NietGeimporteerd > 0 && filter.VraagBronnen != 1)
    ShowInformation(std::to_string(result.NietGeimporteerd) + " overschrijvingen zijn niet geimporteerd " +
                    "vanwege onbekende van- of naarbronnen. Indien u deze zelf wilt opgeven, vink dan de " +
                    "\"Vraag indien onbekend\" " + "box aan voor de van- en naarbron velden.");
  for (std::size_t s = 0; s < static_cast<std::size_t>(kYearSlots); ++s) {
    const int n = pages.Aantal[s];
    // 36 buttons fill four columns. With 37 the last button is at x 810 and the width becomes 4 *
    // 200 + 200 = 1000; from 225 sources on, the cap of 5000 holds.
    if (n > 36) {
      // Wide enough for the new columns of buttons; a sheet that is wider already stays so.
      const int width = std::min((n / 9) * 200 + 200, kImpFilterEditMaxSheetWidth);
      uint16_t& breedte = book.Tables.YearSheetSizes[s].Breedte;
      breedte = static_cast<uint16_t>(std::max<int>(breedte, width));
    }
    const int year = kFirstTableYear + static_cast<int>(s);
    // A page that got no sources keeps its name, and so an empty name by which NewSourcePages can
    // find it as free in a later run.
    if (n > 0 && year >= book.FirstBoekjaar && year <= book.LastBoekjaar)
      book.SubPagNames[s][static_cast<std::size_t>(pages.SubPagina[s] - 1)] = "Geimporteerd";
  }
  if (result.LaatsteJaar > 0) session.CurBoekjaar = result.LaatsteJaar;
  return result;
}

}  // namespace kv

namespace kv {

namespace {
constexpr std::size_t kOwn = 17;  // the window's own area in its entry
// Each name is a 2-byte length and its text: the sample takes 17..167 (2 + 149), the filter
// 168..317 (2 + 148), then come the two flags at 318 and 319. Changing a width moves everything
// after it.
constexpr std::size_t kSampleAt = kOwn, kFilterAt = kOwn + 151, kHiddenAt = kOwn + 301, kPresentAt = kOwn + 302;

std::string GetName(const std::array<uint8_t, 619>& e, std::size_t at, std::size_t max) {
  // The stored length is capped, so a damaged one cannot run into the next field.
  const std::size_t len = std::min<std::size_t>(GetUInt16(e.data() + at), max);
  return Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(e.data() + at + 2), len));
}

void PutName(std::array<uint8_t, 619>& e, std::size_t at, std::size_t max, const std::string& name) {
  // The limit applies to the CP1252 bytes, not the UTF-8 ones: an "é" takes one byte here instead
  // of two.
  std::string bytes = Utf8ToCp1252(name);
  if (bytes.size() > max) bytes.clear();  // a name that does not fit is not remembered
  std::fill(e.begin() + static_cast<std::ptrdiff_t>(at), e.begin() + static_cast<std::ptrdiff_t>(at + 2 + max), 0);
  PutUInt16(e.data() + at, static_cast<uint16_t>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), e.begin() + static_cast<std::ptrdiff_t>(at + 2));
}
}  // namespace

bool ReadEditFilterMemory(const std::array<uint8_t, 619>& entry, TEditFilterMemory& memory) {
  if (entry[kPresentAt] != 1) return false;
  memory.SampleFile = GetName(entry, kSampleAt, 149);
  memory.FilterFile = GetName(entry, kFilterAt, 148);
  memory.NoteHidden = entry[kHiddenAt] == 1;
  return true;
}

void WriteEditFilterMemory(std::array<uint8_t, 619>& entry, const TEditFilterMemory& memory) {
  PutName(entry, kSampleAt, 149, memory.SampleFile);
  PutName(entry, kFilterAt, 148, memory.FilterFile);
  entry[kHiddenAt] = memory.NoteHidden ? 1 : 0;
  entry[kPresentAt] = 1;
}

}  // namespace kv
