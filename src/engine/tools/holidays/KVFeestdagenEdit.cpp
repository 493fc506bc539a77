#include "engine/tools/holidays/KVFeestdagenEdit.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/platform/ODialog.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KZFileUtils.h"

namespace kv {

std::vector<TFeestdagListRow> FeestdagListRows(const TFeestdagen& table, const CalendarSettings& settings,
                                               int tab, int year) {
  std::vector<TFeestdagListRow> rows;
  const bool standaard = tab == ftStandaard;
  for (int nr = 1; nr <= table.Count(); ++nr) {
    const FeestdagRec& r = table.Item(nr);
    if (r.Standaard != standaard) continue;
    if (!r.Jaarlijks && r.Jaar != year) continue;
    if (!FeestdagPassesFilter(r, settings)) continue;
    TFeestdagListRow row;
    row.Nr = nr;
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
  if (nr >= 1 && nr <= table.Count()) TakeDialog(table.Item(nr), fromDialog);
}

bool SameFeestdagBestand(const std::string& a, const std::string& b) {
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

std::string BookFeestdagBestand(const TFeestdagPlaces& places) {
  if (places.BookFolder.empty() || places.BookName.empty()) return {};
  return places.BookFolder + RemoveExtension(places.BookName) + "_Kalenderdagen.txt";
}

namespace {
bool FeestdagFileChosen(const TFeestdagen& table, const std::string& path) {
  return std::find(table.ChosenFiles.begin(), table.ChosenFiles.end(), path) != table.ChosenFiles.end();
}

// The path in its folder (ending in "/") and its name.
void SplitFeestdagPath(const std::string& path, std::string& folder, std::string& name) {
  const std::size_t sep = path.find_last_of('/');
  folder = sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
  name = sep == std::string::npos ? path : path.substr(sep + 1);
}

// Writes one kind where it may go; see SaveFeestdagen.
void SaveFeestdagKind(TFeestdagen& table, CalendarSettings& settings, const TFeestdagPlaces& places, bool standaard) {
  std::string& path = standaard ? settings.StandaardFeestdagBestand : settings.EigenFeestdagBestand;
  if (path.empty()) return;
  // A file the user chose is written as it stands; one the program writes on its own only where
  // a plain file or nothing stands.
  const bool chosen = FeestdagFileChosen(table, path);
  const bool mayWrite = MayWriteFeestdagBestand(table, places, path, standaard);
  const bool plain = chosen || RegularFileOrNothing(path);
  if (mayWrite && plain) {
    WriteFeestdagenKind(table, path, standaard, chosen);
    return;
  }
  const auto noPlainFile = [](const std::string& name) {
    return "op de plaats van het bestand " + name + " staat geen gewoon bestand maar een koppeling of een speciaal bestand.";
  };
  const std::string own = standaard ? std::string() : BookFeestdagBestand(places);
  std::string why;  // why nothing could be written; empty when the book's own file takes the days
  if (own.empty() || Utf8Length(own) > static_cast<std::size_t>(kMaxFeestdagBestandsnaam))
    why = mayWrite ? noPlainFile(path) : "het bestand " + path + " dat de boekhouding noemt, wordt alleen gelezen.";
  else if (SameFeestdagBestand(own, path))
    why = noPlainFile(path);
  else if (!RegularFileOrNothing(own))
    why = noPlainFile(own);
  if (!why.empty()) {
    ShowWarning(std::string(standaard ? "De Kasvolo kalenderdagen" : "Uw eigen kalenderdagen") + " zijn niet opgeslagen: " +
                why + " Kies zelf een bestand bij Instellingen.");
    return;
  }
  if (!WriteFeestdagenKind(table, own, false, false)) return;
  ShowInformation("Uw eigen kalenderdagen zijn opgeslagen in " + own + ". Het bestand " + path +
                  " dat de boekhouding noemde, wordt alleen gelezen en is niet veranderd.");
  path = own;
}
}  // namespace

bool MayWriteFeestdagBestand(const TFeestdagen& table, const TFeestdagPlaces& places, const std::string& path,
                             bool standaard) {
  if (path.empty()) return false;
  if (FeestdagFileChosen(table, path)) return true;
  std::string folder, name;
  SplitFeestdagPath(path, folder, name);
  if (standaard) return !places.SettingsDir.empty() && folder == places.SettingsDir && SameFeestdagBestand(name, "Feestdagen.txt");
  if (places.BookFolder.empty() || folder != places.BookFolder) return false;
  std::string ownFolder, ownName;
  SplitFeestdagPath(BookFeestdagBestand(places), ownFolder, ownName);
  return SameFeestdagBestand(name, "Kalenderdagen.txt") || SameFeestdagBestand(name, ownName);
}

TFeestdagTexts FeestdagTexts(const TFeestdagen& table) {
  return {FeestdagenFileText(table, true), FeestdagenFileText(table, false)};
}

void SaveFeestdagen(TFeestdagen& table, CalendarSettings& settings, const TFeestdagPlaces& places,
                    TFeestdagTexts& before) {
  const TFeestdagTexts now = FeestdagTexts(table);
  if (table.Count() > 0) {
    const auto due = [&](const std::string& path, const std::string& was, const std::string& is) {
      std::error_code ec;
      return was != is || (FeestdagFileChosen(table, path) && !std::filesystem::exists(path, ec));
    };
    if (due(settings.StandaardFeestdagBestand, before.Standaard, now.Standaard))
      SaveFeestdagKind(table, settings, places, true);
    if (due(settings.EigenFeestdagBestand, before.Eigen, now.Eigen)) SaveFeestdagKind(table, settings, places, false);
  }
  before = now;
}

namespace {
// A path the user typed or picked becomes the file of that kind; a path cut to its room names
// another file and does not count as chosen.
void TakeFeestdagPath(TFeestdagen& table, std::string& field, const std::string& path) {
  field = CutToShortString(path, kMaxFeestdagBestandsnaam);
  if (field == path && !FeestdagFileChosen(table, path)) table.ChosenFiles.push_back(path);
}
}  // namespace

bool SetStandaardFeestdagBestand(TFeestdagen& table, CalendarSettings& settings, const std::string& path,
                                 const TFormatSettings& fs, const TFeestdagPlaces& places, TFeestdagTexts& before) {
  if (!FeestdagenEditFileExists(path)) {
    ShowWarning("Het bestand " + path +
                " is niet gevonden! Het standaard feestdagen bestand bevat de standaard Feestdagen en moet bestaaan.");
    return false;
  }
  SaveFeestdagen(table, settings, places, before);
  TakeFeestdagPath(table, settings.StandaardFeestdagBestand, path);
  LoadFeestdagen(table, settings, fs);
  before = FeestdagTexts(table);
  return true;
}

void SetEigenFeestdagBestand(TFeestdagen& table, CalendarSettings& settings, const std::string& path,
                             const TFormatSettings& fs, const TFeestdagPlaces& places, TFeestdagTexts& before) {
  SaveFeestdagen(table, settings, places, before);
  TakeFeestdagPath(table, settings.EigenFeestdagBestand, path);
  if (!FeestdagenEditFileExists(path))
    ShowInformation("Het bestand " + path + " bestaat nog niet. Er wordt een nieuw leeg bestand aangemaakt");
  LoadFeestdagen(table, settings, fs);
  before = FeestdagTexts(table);
}

}  // namespace kv
