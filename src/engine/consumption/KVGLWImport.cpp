// Importing meter readings from the general text format and from a supplier's day export.
#include "engine/consumption/KVGLWImport.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVTextFile.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// Reads meter readings of one location from text files and appends them to the book's readings.
// Both importers load the whole file first, then take it line by line, counting additions and
// doubles in the result they return. The first date or number that cannot be read stops the loop,
// and what was appended before it stays. The supplier route first collects the register names,
// lets a dialog link them to consumption ids, keeps those choices in the location and then imports
// by the kept choices.
constexpr const char* kGLWImportModule = "KV_GLWVerbruik";

bool GLWImportLines(const std::string& fileName, const char* routine, std::vector<std::string>& lines) {
  try {
    lines = ReadTextFileLines(fileName);
    return true;
  } catch (const std::exception& e) {
    ReportError(ekRead, kGLWImportModule, routine, e.what(), fileName);
    return false;
  }
}

// Whether consumption id `type` belongs to location `woning`.
bool GLWTypeVanWoning(const Book& book, int woning, int type) {
  return std::any_of(book.GLWTypes.begin(), book.GLWTypes.end(), [&](const WGLWType& t) {
    return t.Verbruiktypenummer == type && t.Woningnummer == woning;
  });
}

// Runs once after the loop, also when a bad line stopped it, since the readings before that line
// are in the book by then. Listeners get one notice for the whole file, and none when nothing was
// appended.
void GLWImportEnd(const Book& book, const TGLWImportResultaat& r) {
  if (r.Dubbel > 0) ShowWarning(GLWDubbelText(r.Dubbel));
  if (r.Toegevoegd > 0) NotifyRecordsChanged(book, TRecordKind::Meters);
}

}  // namespace

std::string GLWDubbelText(int dubbel) {
  return std::to_string(dubbel) + " dubbele records gevonden! Records niet geïmporteerd!";
}

int EnecoInterval(int filter) {
  switch (filter) {
    case 1: return 3;
    case 3: return 14;
    case 4: return 28;
    default: return 7;
  }
}

TGLWImportResultaat ImportGLWData(Book& book, const std::string& fileName, bool euro, double guldenRate,
                                  int woningnummer, int verbruiktype, char separator, const TFormatSettings& fs,
                                  TDateTime today) {
  TGLWImportResultaat r;
  std::vector<std::string> lines;
  if (!GLWImportLines(fileName, "ImportData", lines)) return r;
  // The line is a copy because NextField takes the fields off its front.
  for (std::string line : lines) {
    if (Trim(line).empty()) continue;
    WGasLichtWater2 s;
    s.Woningnummer = woningnummer;
    s.Verbruiktypenummer = verbruiktype;
    std::string field;
    NextField(line, field, separator);
    const TDateTime datum = TextToDate(Trim(field), fs, today);
    if (datum <= 0) {
      ShowError(kGLWImportDatumFout);
      r.Gestopt = true;
      break;
    }
    // Readings are kept and compared per whole day, so a time of day is cut off before the test
    // for a double.
    s.Datum = std::floor(datum);
    // Looked up here but acted on after the parsing: a double line with an unreadable number still
    // stops the import.
    const bool dubbel = GLWReadingExists(book, woningnummer, verbruiktype, s.Datum);
    std::string stand, prijs, vast;
    NextField(line, stand, separator);
    NextField(line, prijs, separator);
    NextField(line, vast, separator);
    bool ok = ParseNumber(Trim(stand), s.Meterstand, false, fs) && ParseNumber(Trim(prijs), s.PrijsPerEenheid, false, fs);
    if (ok && !Trim(vast).empty()) ok = ParseNumber(Trim(vast), s.VasteKosten, false, fs);
    if (!ok) {
      ShowError(kGLWImportGetalFout);
      r.Gestopt = true;
      break;
    }
    // Whatever the four calls before left over is the optional flag field; with nothing left the
    // reading keeps its default.
    if (!line.empty()) {
      std::string nieuw;
      NextField(line, nieuw, separator);
      s.NieuweMeter = Trim(nieuw) == "1" ? 1 : 0;
    }
    // Amounts are divided and the meter reading is not: at a rate of 2.2 a price of 1.1 becomes
    // 0.5. The rate must not be 0 here.
    if (!euro) {
      s.PrijsPerEenheid /= guldenRate;
      s.VasteKosten /= guldenRate;
    }
    if (dubbel) {
      ++r.Dubbel;
      continue;
    }
    book.GLWStanden.Add(s);
    ++r.Toegevoegd;
  }
  GLWImportEnd(book, r);
  return r;
}

bool EnecoRegisters(const std::vector<std::string>& lines, std::vector<std::string>& namen) {
  namen.clear();
  // Starts at 1 to pass over the header line.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (Trim(lines[i]).empty()) continue;
    std::string line = lines[i], field;
    NextField(line, field, ';');
    NextField(line, field, ';');
    NextField(line, field, ';');
    const std::string naam = Trim(field);
    // A returning name means the next day has begun: lines with A, B, A give the list A, B.
    // Testing this before the limit lets a file of exactly 10 registers through.
    if (std::find(namen.begin(), namen.end(), naam) != namen.end()) break;
    if (namen.size() == 10) {
      ShowWarning(kGLWImportMaxRegisters);
      namen.clear();
      return false;
    }
    namen.push_back(naam);
  }
  return true;
}

TGLWImportResultaat ImportEnecoData(Book& book, const std::string& fileName, int woningnummer,
                                    const TEnecoDialog& dialog, const TFormatSettings& fs) {
  TGLWImportResultaat r;
  const int woningIndex = FindWoningIndex(book, woningnummer);
  if (woningIndex <= 0) return r;
  std::vector<std::string> lines;
  if (!GLWImportLines(fileName, "ImportEnecoData", lines)) return r;
  std::vector<std::string> registers;
  if (!EnecoRegisters(lines, registers)) return r;

  TEnecoKeuze keuze;
  {
    // The reference lives only in this block and is fetched again after the dialog, so none is
    // held while the callback runs.
    const WWoning& w = book.Woningen[woningIndex];
    for (std::size_t n = 0; n < keuze.Verbruik.size(); ++n) keuze.Verbruik[n] = w.ImportFilter[n];
    keuze.Filter = w.ImporteerFilter;
  }
  if (!dialog || !dialog(registers, keuze)) return r;
  {
    WWoning& w = book.Woningen[woningIndex];
    for (std::size_t n = 0; n < registers.size() && n < w.ImportFilter.size(); ++n) {
      // The location keeps a byte per position. A larger id leaves the old choice standing, and a
      // negative one becomes 0, no consumption.
      if (keuze.Verbruik[n] > 255) {
        ShowWarning("Eneco verbruik type kan niet groter zijn dan 255");
        continue;
      }
      w.ImportFilter[n] = static_cast<uint8_t>(std::max(0, keuze.Verbruik[n]));
    }
    w.ImporteerFilter = static_cast<uint8_t>(std::clamp(keuze.Filter, 0, 255));
  }
  const WWoning& w = book.Woningen[woningIndex];
  const int interval = EnecoInterval(w.ImporteerFilter);
  double laatsteDag = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (Trim(lines[i]).empty()) continue;
    std::string line = lines[i], field, naam, stand;
    NextField(line, field, ';');
    NextField(line, field, ';');
    const TDateTime datum = TextToDateByOrder(Trim(field), "DMY", fs);
    if (datum <= 0) {
      ShowError(kGLWImportEnecoDatumFout);
      r.Gestopt = true;
      break;
    }
    const double dag = std::floor(datum);
    // With an interval of 7 and day 1 accepted, days 2 to 7 are skipped and day 8 passes (8 - 1 =
    // 7). The equality lets the other registers of an accepted day through. Days must ascend, as
    // an earlier day is skipped.
    if (!(dag - laatsteDag >= interval || dag == laatsteDag)) continue;
    laatsteDag = dag;
    NextField(line, naam, ';');
    NextField(line, stand, ';');
    const auto pos = std::find(registers.begin(), registers.end(), Trim(naam));
    const int type = pos == registers.end() ? 0 : w.ImportFilter[static_cast<std::size_t>(pos - registers.begin())];
    WGasLichtWater2 s;
    s.Woningnummer = woningnummer;
    s.Verbruiktypenummer = type;
    s.Datum = dag;
    // Parsed before the register's link is looked at, so a bad number stops the import even for a
    // register that is not imported.
    if (!ParseNumber(Trim(stand), s.Meterstand, false, fs)) {
      ShowError(kGLWImportGetalFout);
      r.Gestopt = true;
      break;
    }
    // A kept id may not belong to this location; such a line is passed over without being counted.
    if (type == 0 || !GLWTypeVanWoning(book, woningnummer, type)) continue;
    if (GLWReadingExists(book, woningnummer, type, dag)) {
      ++r.Dubbel;
      continue;
    }
    book.GLWStanden.Add(s);
    ++r.Toegevoegd;
  }
  GLWImportEnd(book, r);
  return r;
}

}  // namespace kv
