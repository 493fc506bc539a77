/*
 * Reads holiday files into a numbered table, finds the day and colour that belong to a date, and
 * writes the days back, one kind per file. Loading clears the table and reads the standard file
 * before the own file; each is first judged as a whole and then parsed line by line. Lookups walk
 * from day 1 and stop at the first match, so a standard day read from file wins over an own day on
 * the same date. The Standaard flag given at reading decides both the kind a lookup reports and
 * the file a day is written to.
 */
#include "engine/core/KVFeestdagen.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

namespace detail {
namespace {

// The date field of a line, read in the order day, month, year; 0 (after the conversion's
// message) when it is no date.
TDateTime FeestdagDatum(const std::string& field, const TFormatSettings& fs) {
  const std::string text = ConvertDateByOrder(field, "DMY", true, fs);
  if (text.empty()) return 0;
  // The converted text always holds a year, so "today" plays no part in reading it.
  return TextToDate(text, fs, 0);
}

std::string FlagText(bool b) { return b ? "1" : "0"; }

}  // namespace
}  // namespace detail

CalendarSettings FeestdagSettingsAtStart() {
  CalendarSettings s;
  s.FeestdagenInKalender = 1;
  s.FeestdagenInDatumveld = 1;
  s.ToonNL = 1;
  s.ToonBE = 0;
  s.AlleenOfficieel = 0;
  s.KleurOfficieel = 0xF0CAA6;
  s.KleurOverig = 0xC0C0C0;
  s.KleurEigen = 0;
  return s;
}

bool TFeestdagen::Add(const FeestdagRec& rec) {
  if (Count() >= kMaxFeestdagen) return false;
  items_.push_back(rec);
  return true;
}

void TFeestdagen::Delete(int nr) {
  // Numbers start at 1, so the 0 that FindFeestdag gives for no match removes nothing.
  if (nr < 1 || nr > Count()) return;
  items_.erase(items_.begin() + (nr - 1));
}

// Keeps Datum and its parts in step. The lookups compare Dag, Maand and Jaar while the file text
// is made from Datum, so a record with only Datum changed would be saved on the new date but still
// found on the old one.
void SetFeestdagDatum(FeestdagRec& rec, TDateTime datum) {
  rec.Datum = datum;
  int y, m, d;
  DecodeDate(datum, y, m, d);
  rec.Jaar = static_cast<uint16_t>(y);
  rec.Maand = static_cast<uint16_t>(m);
  rec.Dag = static_cast<uint16_t>(d);
}

// Each mark on a day can only hide it. A day marked both NL and BE needs both switches: with
// ToonNL 1 and ToonBE 0 it is hidden. A day with neither mark passes both country tests.
bool FeestdagPassesFilter(const FeestdagRec& rec, const CalendarSettings& settings) {
  return (!rec.NL || settings.ToonNL) && (!rec.BE || settings.ToonBE) && (!rec.Werkdag || !settings.AlleenOfficieel);
}

namespace {

// The one search behind all lookups, so the kind and the number given for a date always concern
// the same day. For a yearly day the stored year is ignored: 25-12-2001 also matches 25-12-2024.
int FirstMatch(const TFeestdagen& table, const CalendarSettings& settings, int year, int month, int day) {
  for (int nr = 1; nr <= table.Count(); ++nr) {
    const FeestdagRec& r = table.Item(nr);
    if (r.Weergeven && r.Dag == day && r.Maand == month && (r.Jaarlijks || r.Jaar == year) &&
        FeestdagPassesFilter(r, settings))
      return nr;
  }
  return 0;
}

}  // namespace

uint8_t GetFeestdagType(const TFeestdagen& table, const CalendarSettings& settings, uint16_t year,
                        uint16_t month, uint16_t day) {
  const int nr = FirstMatch(table, settings, year, month, day);
  if (nr == 0) return fdGeen;
  const FeestdagRec& r = table.Item(nr);
  // An own day is fdEigen whatever its Werkdag says; that flag only divides the standard days.
  if (!r.Standaard) return fdEigen;
  return r.Werkdag ? fdOverig : fdOfficieel;
}

uint8_t GetFeestdagTypeOnDate(const TFeestdagen& table, const CalendarSettings& settings, TDateTime date) {
  int y, m, d;
  DecodeDate(date, y, m, d);
  return GetFeestdagType(table, settings, static_cast<uint16_t>(y), static_cast<uint16_t>(m),
                         static_cast<uint16_t>(d));
}

int32_t FindFeestdag(const TFeestdagen& table, const CalendarSettings& settings, TDateTime date) {
  int y, m, d;
  DecodeDate(date, y, m, d);
  return FirstMatch(table, settings, y, m, d);
}

int32_t FeestdagKleur(const CalendarSettings& settings, uint8_t kind) {
  switch (kind) {
    case fdOfficieel: return settings.KleurOfficieel;
    case fdOverig: return settings.KleurOverig;
    case fdEigen: return settings.KleurEigen;
    default: return -1;
  }
}

void LoadFeestdagen(TFeestdagen& table, const CalendarSettings& settings, const TFormatSettings& fs) {
  // What saves of the two files that never finished left beside them (a name a link stands at
  // is written beside the file it names, by the user's choice only: left alone here).
  for (const std::string* path : {&settings.StandaardFeestdagBestand, &settings.EigenFeestdagBestand})
    if (!path->empty() && RegularFileOrNothing(*path)) RemoveStaleTempFiles(*path);
  // Only the days go: ChosenFiles and FeestdagenLoaded survive. When neither file is read, the
  // flag keeps its earlier value; otherwise the last file tried decides it.
  table.Clear();
  ReadFeestdagenFile(table, settings, settings.StandaardFeestdagBestand, true, fs);
  ReadFeestdagenFile(table, settings, settings.EigenFeestdagBestand, false, fs);
}

std::string FeestdagenFileRefusal(const std::string& path) {
  // The header, and a full table of the longest lines the program writes (with room for hands
  // that wrote longer ones).
  constexpr std::size_t kMaxBytes = 128 + static_cast<std::size_t>(kMaxFeestdagen) * 4 * (kMaxFeestdagOmschrijving + 40);
  const std::string refusal = "Het bestand " + path +
                              " is geen bestand met kalenderdagen. Kasvolo gebruikt het niet voor de kalenderdagen.";
  // The limit is 128 + 1000 * 4 * (30 + 40) = 280,128 bytes. Asking for one more lets the size
  // test tell a larger file from one exactly at the limit.
  const std::string bytes = ReadRegularFile(path, kMaxBytes + 1);
  if (bytes.size() > kMaxBytes || bytes.find('\0') != std::string::npos) return refusal;
  // Fixed settings, so the verdict on a file does not depend on the settings its days are later
  // read with.
  const TFormatSettings fs = DutchFormatSettings();
  std::istringstream lines(Cp1252ToUtf8(bytes));
  std::string line;
  std::getline(lines, line);  // the header, whatever it holds
  bool anyLine = false;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    anyLine = true;
    std::string name, date;
    NextField(line, name, '\t');
    NextField(line, date, '\t');
    const std::string text = ConvertDateByOrder(date, "DMY", false, fs);
    // One readable date is enough to accept the file; other bad lines are left to
    // ReadFeestdagenFile, which skips them one by one.
    if (!text.empty() && TextToDate(text, fs, 0) != 0) return "";
  }
  // An empty file or a header alone is accepted: FeestdagenFileText produces just the header when
  // the table has no day of that kind.
  return anyLine ? refusal : "";
}

void ReadFeestdagenFile(TFeestdagen& table, const CalendarSettings& settings, const std::string& path,
                        bool standaard, const TFormatSettings& fs) {
  if (!settings.FeestdagenInKalender && !settings.FeestdagenInDatumveld) return;
  std::error_code ec;
  // The overload with an error code gives false instead of throwing, which matters because this
  // test stands outside the try.
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return;
  try {
    // A file picked or named by mistake is refused whole, once, not line by line.
    if (const std::string refusal = FeestdagenFileRefusal(path); !refusal.empty()) {
      ShowWarning(refusal);
      table.FeestdagenLoaded = true;
      return;
    }
    std::istringstream lines(Cp1252ToUtf8(ReadRegularFile(path)));
    std::string line;
    std::getline(lines, line);  // the header, whatever it holds
    while (std::getline(lines, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;  // a blank line holds no day
      std::string f[7];
      for (std::string& field : f) NextField(line, field, '\t');
      // A date that does not convert has had its message; the line holds no usable day.
      const TDateTime datum = detail::FeestdagDatum(f[1], fs);
      if (datum == 0) continue;
      // The limit counts both files together: 990 standard days leave room for 10 own ones, and
      // the next usable line throws. Blank and undated lines were skipped above and do not count.
      if (table.Count() >= kMaxFeestdagen)
        throw std::runtime_error("Meer dan " + std::to_string(kMaxFeestdagen) + " kalenderdagen");
      FeestdagRec r;
      r.Omschrijving = CutToShortString(f[0], kMaxFeestdagOmschrijving);
      SetFeestdagDatum(r, datum);
      // Only an exact "1" switches a flag on; any other text reads as off.
      r.Jaarlijks = f[2] == "1";
      r.Werkdag = f[3] == "1";
      r.NL = f[4] == "1";
      r.BE = f[5] == "1";
      r.Weergeven = f[6] == "1";
      // The kind comes from the caller, as the file itself has no field for it.
      r.Standaard = standaard;
      table.Add(r);
    }
    table.FeestdagenLoaded = true;
  } catch (const std::exception& e) {
    // Days added before the failure stay in the table. The exception ends here, so LoadFeestdagen
    // still goes on to the own file after a failed standard file.
    ShowInternalError("Fout bij het lezen/openen van het bestand met feestdagen (" + path + ")!", e.what());
    table.FeestdagenLoaded = false;
  }
}

std::string FeestdagenFileText(const TFeestdagen& table, bool standaard) {
  // The header has to be there: reading drops the first line unseen, so without it the first day
  // would be lost.
  std::string out = "Omschrijving\tDatum\tJaarlijks\tWerkdag\tNL\tBE\tWeergeven\r\n";
  for (int nr = 1; nr <= table.Count(); ++nr) {
    const FeestdagRec& r = table.Item(nr);
    if (r.Standaard != standaard) continue;
    int y, m, d;
    DecodeDate(r.Datum, y, m, d);
    char date[32];
    // Day, month, year, the order in which the reader converts the field; 5 December 2024 becomes
    // 05-12-2024.
    std::snprintf(date, sizeof date, "%02d-%02d-%04d", d, m, y);
    out += r.Omschrijving + "\t" + date + "\t" + detail::FlagText(r.Jaarlijks) + "\t" + detail::FlagText(r.Werkdag) + "\t" +
           detail::FlagText(r.NL) + "\t" + detail::FlagText(r.BE) + "\t" + detail::FlagText(r.Weergeven) + "\r\n";
  }
  return out;
}

bool WriteFeestdagenKind(const TFeestdagen& table, const std::string& path, bool standaard, bool followLinks) {
  if (path.empty()) return false;
  try {
    // The whole text is built and converted before the write starts, so a failure in either step
    // leaves the file at the path untouched.
    WriteFileSafely(path, Utf8ToCp1252(FeestdagenFileText(table, standaard)), TSafeFileWriter::TMode::KeepTargetMode,
                    followLinks ? TSafeFileWriter::TLinks::Follow : TSafeFileWriter::TLinks::RegularOnly);
  } catch (const std::exception& e) {
    ShowInternalError("Fout bij het maken/schrijven naar het bestand met feestdagen (" + path + ")!", e.what());
    return false;
  }
  return true;
}

}  // namespace kv
