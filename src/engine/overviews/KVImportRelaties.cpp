/*
 * Turns lines of comma-separated text into counterparty records and adds them to the book or puts
 * them in place of existing ones. A column map, taken from the defaults, a preset or the stored
 * window words, says which column feeds which field. ImportRelaties has the file read into lines,
 * ImportRelatieLines joins broken quoted lines and chooses between adding and overwriting, and
 * RelatieFromImportLine cuts one line into fields for StoreImportRelField. Field indexes 0..13
 * mean the same in the key list, the presets, the length table and the switch, so a change of
 * order must be made in all four.
 */
#include "engine/overviews/KVImportRelaties.h"

#include <algorithm>
#include <exception>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVImpFormData.h"
#include "engine/import/KVImportTextFile.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

const std::array<const char*, kImportRelFieldCount> ImportRelFieldKeys = {
    "Naam",          "Voornaam",       "Adres",          "Postcode", "Plaats",         "Postbus/Antw.Nr",
    "Telefoonnummer", "Faxnummer",     "Mobiel nummer",  "Rekeningnummer", "E-mail", "Kontaktpersoon",
    "Website",       "Opmerking"};

// In the first layout Naam comes from column 2, Voornaam from column 1, and Postbus/Antw.Nr, with
// 0, from none; the closing 1 makes the import pass over the first line.
const std::array<TRelColumnPreset, 5> kRelColumnPresets = {{
    {"Laad Outlook express instellingen", {2, 1, 7, 9, 8, 0, 12, 13, 14, 0, 6, 0, 15, 29}, 1},
    {"Laad Thunderbird instellingen", {2, 1, 12, 16, 14, 0, 8, 9, 11, 0, 5, 0, 28, 0}, 0},
    {"Laad Outlook XP instellingen", {4, 2, 9, 14, 12, 0, 38, 31, 41, 0, 59, 0, 95, 80}, 1},
    {"Laad Outlook 2002 instellingen", {4, 2, 9, 12, 13, 0, 38, 31, 41, 0, 56, 0, 82, 70}, 1},
    {"Laad Kasvolo export instellingen", {2, 3, 4, 5, 6, 7, 9, 10, 11, 13, 15, 17, 16, 18}, 1},
}};

namespace {

// The words of window 60: the columns in words 1..14, the start line in word 20.
constexpr int kImportRelWordColumns = 1;
constexpr int kImportRelWordStart = 20;
// Fields of a line looked at, and lines a quoted field may run on over.
constexpr int kImportRelMaxFields = 99;
constexpr int kImportRelMaxJoins = 3;
// The longest text each field keeps.
constexpr std::array<std::size_t, kImportRelFieldCount> kImportRelFieldMax = {40, 40, 80, 7,  50, 10, 20,
                                                                               20, 20, 34, 50, 40, 80, 150};

// An odd count means a quote is still open at the end of the line. A doubled quote inside a field
// adds two and so does not change the answer.
bool ImportRelOddQuotes(const std::string& line) { return CountChar(line, '"') % 2 == 1; }

void StoreImportRelField(KVRelaties& r, int field, const std::string& raw) {
  const std::string text = CutChars(raw, kImportRelFieldMax[static_cast<std::size_t>(field)]);
  switch (field) {
    case 0: r.Naam = text; break;
    case 1: r.Voornaam = text; break;
    case 2: r.Adres = text; break;
    case 3: {
      // "1234 AB" loses its blank; other postcodes stay as they are, trimmed.
      std::string pc = Trim(raw);
      // Of seven characters the first four and the last two are kept: "1234 AB" gives "1234" +
      // "AB". The size of the first five characters serves as the byte offset for substr.
      if (Utf8Length(pc) == 7) pc = CutChars(pc, 4) + pc.substr(CutChars(pc, 5).size());
      r.Postcode = CutChars(pc, kImportRelFieldMax[3]);
      break;
    }
    case 4: r.Plaats = text; break;
    case 5: r.Postbus = text; break;
    case 6: r.Telefoon = text; break;
    case 7: r.Fax = text; break;
    case 8: r.Mobiel = text; break;
    case 9: {
      // Starts from the raw text, not the cut one, so that blanks do not use up the 34 characters.
      // The number is then derived from the IBAN as stored, which keeps the two fields in step.
      std::string account = raw;
      RemoveChar(account, ' ');
      r.IBAN = CutChars(account, kImportRelFieldMax[9]);
      r.Rekeningnummer = RekNrToNumber(r.IBAN);
      break;
    }
    case 10: r.Email = text; break;
    case 11: r.Contactpersoon = text; break;
    case 12: r.Website = text; break;
    case 13: r.Opmerkingen = text; break;
    default: break;
  }
}

}  // namespace

TRelColumnMap DefaultRelColumnMap() {
  TRelColumnMap map{};
  for (int f = 0; f < kImportRelFieldCount; ++f) map[static_cast<std::size_t>(f)] = static_cast<uint8_t>(f + 1);
  return map;
}

bool ReadImportRelFormData(const TFormDataEntry& entry, TRelColumnMap& map, int& startLine) {
  if (entry[kFdInUse] != 1) {
    map = DefaultRelColumnMap();
    startLine = 0;
    return false;
  }
  // A word can hold more than the map's byte. Without the cap 258 would wrap to 2 and read another
  // column; as 255 it lies beyond the 99 fields looked at and imports nothing.
  for (int f = 0; f < kImportRelFieldCount; ++f)
    map[static_cast<std::size_t>(f)] =
        static_cast<uint8_t>(std::min<int>(FormDataWord(entry, kImportRelWordColumns + f), 255));
  startLine = std::min<int>(FormDataWord(entry, kImportRelWordStart), kImportRelMaxStartLine);
  return true;
}

void WriteImportRelFormData(TFormDataEntry& entry, const TRelColumnMap& map, int startLine) {
  for (int f = 0; f < kImportRelFieldCount; ++f)
    SetFormDataWord(entry, kImportRelWordColumns + f, map[static_cast<std::size_t>(f)]);
  // The clamp comes before the narrowing, since -1 cast directly would be stored as 65535.
  SetFormDataWord(entry, kImportRelWordStart, static_cast<uint16_t>(std::clamp(startLine, 0, kImportRelMaxStartLine)));
}

uint8_t ReadRelColumnEntry(const std::string& text) {
  int32_t value = 0;
  // The range is tested before the cast; otherwise 257 would wrap and silently become column 1.
  if (!TryStrToInt(Trim(text), value) || value < 0 || value > 255) return 0;
  return static_cast<uint8_t>(value);
}

std::vector<std::string> ReadRelImportLines(const std::string& fileName) {
  std::string bytes = ReadImportFileBytes(fileName);
  // Has to run before the split: its answer tells SplitImportLines how to decode, and a mark left
  // in place would stick to the first field.
  const bool utf8 = StripBomBytes(bytes);
  return SplitImportLines(bytes, utf8);
}

KVRelaties RelatieFromImportLine(const std::string& line, const TRelColumnMap& map) {
  KVRelaties r;
  std::string rest = line;
  std::string field;
  // NextField takes each field off the front of rest, so a short line ends the loop early and
  // leaves the later fields empty. Counting starts at 1, which is why a column of 0 never matches.
  for (int n = 1; n <= kImportRelMaxFields && !rest.empty(); ++n) {
    NextField(rest, field, ',');
    // The first field whose column is n takes the text; a column named twice fills only it.
    for (int f = 0; f < kImportRelFieldCount; ++f)
      if (map[static_cast<std::size_t>(f)] == n) {
        StoreImportRelField(r, f, field);
        break;
      }
  }
  return r;
}

TImportRelResult ImportRelatieLines(Book& book, const std::vector<std::string>& lines, const TRelColumnMap& map,
                                    int startLine, bool overwrite) {
  TImportRelResult result;
  TBookEventBatch batch(book);
  const std::size_t count = lines.size();
  // A negative start line counts as 0. One at or past the end skips the loop and gives a result
  // with both counts 0.
  std::size_t i = static_cast<std::size_t>(std::max(0, startLine));
  while (i < count) {
    // Both this step and the joins below move i on, so a line taken into a quoted field is not
    // imported again by itself.
    std::string line = lines[i++];
    // A quoted field over a line break: the next lines join with one blank, at most three.
    for (int joins = 0; joins < kImportRelMaxJoins && ImportRelOddQuotes(line) && i < count; ++joins)
      line += " " + lines[i++];
    KVRelaties r = RelatieFromImportLine(line, map);
    // The lookup runs against the book as it is now, including what earlier lines added. No match
    // with a filled Naam adds, a match with overwrite replaces, and otherwise the line is passed
    // over uncounted.
    const int id = GetRelatieIdByName(book, RelatieDisplayName(r));
    if (id == 0 && !r.Naam.empty()) {
      r.Nummer = ++book.RelatieIdCounter;
      book.Relaties.Add(r);
      ++result.Added;
    } else if (id != 0 && overwrite) {
      const int index = FindRelatieIndex(book, id);
      if (index <= 0) continue;
      // The new record replaces the old one as a whole, so it must first take over the number
      // under which the old one was found.
      r.Nummer = id;
      book.Relaties[index] = r;
      ++result.Overwritten;
    }
  }
  // One notice covers the whole import, and none goes out when no record was added or replaced.
  if (result.Added + result.Overwritten > 0) NotifyRecordsChanged(book, TRecordKind::Counterparties);
  return result;
}

TImportRelResult ImportRelaties(Book& book, const std::string& fileName, const TRelColumnMap& map, int startLine,
                                bool overwrite) {
  try {
    return ImportRelatieLines(book, ReadRelImportLines(fileName), map, startLine, overwrite);
  } catch (const std::exception& e) {
    ReportError(ekRead, kImportRelatiesModule, "ImpRelButClick", e.what(), fileName);
    // A fresh result: Failed is set and both counts are 0.
    TImportRelResult failed;
    failed.Failed = true;
    return failed;
  }
}

}  // namespace kv
