/*
 * Works on the holiday table on behalf of the editor: it picks the rows to list, takes over the
 * values of the day dialog and changes which files the days come from. Days are addressed by their
 * number in the table, counted from 1, and the list rows carry that number so that a chosen row
 * leads back to its day. Changing a file follows a fixed order: write the table, change the
 * setting, load again.
 */
#include "engine/tools/KVFeestdagenEdit.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/platform/ODialog.h"
#include "engine/platform/KVBinary.h"

namespace kv {

std::vector<TFeestdagListRow> FeestdagListRows(const TFeestdagen& table, const CalendarSettings& settings,
                                               int tab, int year) {
  std::vector<TFeestdagListRow> rows;
  // Every tab other than the standard one selects the own days.
  const bool standaard = tab == ftStandaard;
  for (int nr = 1; nr <= table.Count(); ++nr) {
    const FeestdagRec& r = table.Item(nr);
    if (r.Standaard != standaard) continue;
    if (!r.Jaarlijks && r.Jaar != year) continue;
    if (!FeestdagPassesFilter(r, settings)) continue;
    TFeestdagListRow row;
    row.Nr = nr;
    // The day is clamped before encoding because a yearly 29 February does not exist in each year:
    // for 2023 min(29, 28) gives the 28th, for 2024 it stays the 29th.
    row.ShownDate = r.Jaarlijks ? EncodeDate(year, r.Maand, std::min<int>(r.Dag, DaysInAMonth(year, r.Maand)))
                                : r.Datum;
    rows.push_back(row);
  }
  return rows;
}

bool CanAddFeestdag(const TFeestdagen& table) {
  if (table.Count() < kMaxFeestdagen) return true;
  ShowWarning("Maximum (" + std::to_string(kMaxFeestdagen) + ") aantal Kalenderdagen bereikt!");
  return false;
}

namespace {
// What the day dialog edits; the day becomes an own day.
void TakeDialog(FeestdagRec& r, const FeestdagRec& fromDialog) {
  // Weergeven is not taken over: AddEigenFeestdag sets it itself, and a changed day keeps the
  // value it had.
  r.Omschrijving = CutToShortString(fromDialog.Omschrijving, kMaxFeestdagOmschrijving);
  SetFeestdagDatum(r, fromDialog.Datum);
  r.Jaarlijks = fromDialog.Jaarlijks;
  r.NL = fromDialog.NL;
  r.BE = fromDialog.BE;
  r.Werkdag = fromDialog.Werkdag;
  r.Standaard = false;
}
}  // namespace

bool AddEigenFeestdag(TFeestdagen& table, const FeestdagRec& fromDialog) {
  FeestdagRec r;
  TakeDialog(r, fromDialog);
  r.Weergeven = true;
  return table.Add(r);
}

void ChangeFeestdag(TFeestdagen& table, int nr, const FeestdagRec& fromDialog) {
  // A number outside 1..Count() is ignored without a message.
  if (nr >= 1 && nr <= table.Count()) TakeDialog(table.Item(nr), fromDialog);
}

bool SameFeestdagBestand(const std::string& a, const std::string& b) {
  // With both end iterators given, paths of different length compare as unequal without reading
  // past the shorter one. The casts are needed because std::tolower is undefined for negative char
  // values.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

namespace {
bool FeestdagenEditFileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}
}  // namespace

bool SetStandaardFeestdagBestand(TFeestdagen& table, CalendarSettings& settings, const std::string& path,
                                 const TFormatSettings& fs) {
  if (!FeestdagenEditFileExists(path)) {
    ShowWarning("Het bestand " + path +
                " is niet gevonden! Het standaard feestdagen bestand bevat de standaard Feestdagen en moet bestaaan.");
    return false;
  }
  // Must come before the setting changes: the table still holds the days of the old files, and
  // written afterwards they would end up in the new one.
  WriteFeestdagenFile(table, settings);
  settings.StandaardFeestdagBestand = CutToShortString(path, kMaxFeestdagBestandsnaam);
  LoadFeestdagen(table, settings, fs);
  return true;
}

void SetEigenFeestdagBestand(TFeestdagen& table, CalendarSettings& settings, const std::string& path,
                             const TFormatSettings& fs) {
  WriteFeestdagenFile(table, settings);
  settings.EigenFeestdagBestand = CutToShortString(path, kMaxFeestdagBestandsnaam);
  // A missing own file is announced but not refused, unlike a missing standard file; the path has
  // been taken by now and loading goes on.
  if (!FeestdagenEditFileExists(path))
    ShowInformation("Het bestand " + path + " bestaat nog niet. Er wordt een nieuw leeg bestand aangemaakt");
  LoadFeestdagen(table, settings, fs);
}

}  // namespace kv
