// Reading meter readings of one location from text files: the general format (one consumption
// a file: date, reading, price, fixed costs per year, new-meter flag) and a supplier's day
// export (one line per day and register, up to 10 registers, thinned out to one day in 3, 7,
// 14 or 28). New readings are appended to the book; the caller puts them in date order.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

struct TGLWImportResultaat {
  int Toegevoegd = 0;   // readings appended
  int Dubbel = 0;       // lines skipped because that day had a reading already
  bool Gestopt = false;  // a line could not be read; the readings before it stay
};

inline constexpr const char* kGLWImportDatumFout =
    "Importeren gestopt. Zorg voor een juist datumformaat in het te importeren bestand.  Zie de hulpfile voor het "
    "juiste formaat.";
inline constexpr const char* kGLWImportGetalFout =
    "Importeren gestopt. Zorg voor een juist getalformaat in het te importeren bestand. Zie de hulpfile voor het juiste "
    "formaat.";
inline constexpr const char* kGLWImportEnecoDatumFout = "Importeren gestopt. Datum in het formaat DD-MM-YYYY verwacht!";
inline constexpr const char* kGLWImportMaxRegisters = "Er kunnen maximaal 10 verbruiken geïmporteerd worden!";

// "<n> dubbele records gevonden! Records niet geïmporteerd!"
std::string GLWDubbelText(int dubbel);

// The general format, separated by `separator` (",", ";" or TAB): per line date (the user's
// format), reading, price per unit, fixed costs per year (optional) and "1" for a new meter
// (optional). Amounts in guilders (`euro` false) are divided by `guldenRate`. A line for a day
// the consumption has a reading already is counted and skipped; a line whose date or number
// cannot be read stops the import with its error. Ends with the doubles warning when any.
// A file that cannot be read is reported (kind read, "ImportData") and imports nothing more.
TGLWImportResultaat ImportGLWData(Book& book, const std::string& fileName, bool euro, double guldenRate,
                                  int woningnummer, int verbruiktype, char separator, const TFormatSettings& fs,
                                  TDateTime today);

// The register names of a supplier export: the third field of the lines after the header, up
// to the first name seen twice. More than 10 gives kGLWImportMaxRegisters and false.
bool EnecoRegisters(const std::vector<std::string>& lines, std::vector<std::string>& namen);

// What the register dialog is handed and gives back: the location's previous choices (the id
// of the consumption per register position, 0 none) and the thinning (1..4: 3, 7, 14, 28 days).
struct TEnecoKeuze {
  std::array<int, 10> Verbruik{};
  int Filter = 2;
};
// The register dialog: false when cancelled.
using TEnecoDialog = std::function<bool(const std::vector<std::string>& registers, TEnecoKeuze& keuze)>;

// The supplier export for location `woningnummer`: registers read, the dialog asked, its
// choices kept in the location (an id above 255 refused with "Eneco verbruik type kan niet
// groter zijn dan 255", that position keeping its old choice), then every line of an accepted
// day appended (price and fixed costs 0); registers without a consumption are skipped.
TGLWImportResultaat ImportEnecoData(Book& book, const std::string& fileName, int woningnummer,
                                    const TEnecoDialog& dialog, const TFormatSettings& fs);

// The thinning interval in days of a filter choice: 1 three days, 2 a week, 3 two weeks,
// 4 four weeks, anything else a week.
int EnecoInterval(int filter);

}  // namespace kv
