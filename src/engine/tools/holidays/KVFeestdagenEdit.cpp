#include "engine/tools/holidays/KVFeestdagenEdit.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/platform/ODialog.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVFmxUtils.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/storage/KVFeestdagNote.h"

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

// The book's own file of own days under its name with " (n)" before the extension.
std::string NumberedFeestdagBestand(const TFeestdagPlaces& places, int n) {
  const std::string own = BookFeestdagBestand(places);
  if (n < 2 || own.empty()) return own;
  return own.substr(0, own.size() - 4) + " (" + std::to_string(n) + ").txt";
}

// Whether a file is a holiday file: its first line is the header the program writes.
bool HoldsFeestdagHeader(const std::string& path) {
  try {
    const std::string start = ReadRegularFile(path, 64);
    return start.rfind("Omschrijving\tDatum\t", 0) == 0;
  } catch (const std::exception&) {
    return false;
  }
}

// A file the user set read-only: the program never writes it.
bool FeestdagReadOnly(const std::string& path) { return !path.empty() && HasFileAttr(path, faReadOnly); }

// A name beside the book the own days may go to: nothing there, or an empty plain file that may
// be written.
bool FeestdagNameFree(const std::string& path) {
  std::error_code ec;
  return RegularFileOrNothing(path) && !FeestdagReadOnly(path) &&
         (!std::filesystem::exists(path, ec) || std::filesystem::file_size(path, ec) == 0);
}

// What a file the user chose may be written through: a link is followed, but at its end only a
// plain file or nothing may stand (never a folder, a FIFO or a device).
bool FeestdagFileOrNothingAtLinkEnd(const std::string& path) {
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(path, ec);
  return st.type() == std::filesystem::file_type::not_found || st.type() == std::filesystem::file_type::regular;
}

// Writes one kind where it may go; see SaveFeestdagen. False when the days are not saved.
bool SaveFeestdagKind(TFeestdagen& table, CalendarSettings& settings, const TFeestdagPlaces& places, bool standaard) {
  std::string& path = standaard ? settings.StandaardFeestdagBestand : settings.EigenFeestdagBestand;
  if (path.empty() && standaard) return true;
  // A file the user chose is written through a link standing there; one the program writes on
  // its own only where a plain file or nothing stands. A file the user set read-only never.
  const bool chosen = FeestdagFileChosen(table, path);
  const bool mayWrite = MayWriteFeestdagBestand(table, places, path, standaard);
  const bool plain = chosen ? FeestdagFileOrNothingAtLinkEnd(path) : RegularFileOrNothing(path);
  const bool readOnly = plain && FeestdagReadOnly(path);
  if (mayWrite && plain && !readOnly) return WriteFeestdagenKind(table, path, standaard, chosen);
  const auto noPlainFile = [](const std::string& name) {
    return "op de plaats van het bestand " + name + " staat geen gewoon bestand maar een koppeling of een speciaal bestand.";
  };
  const auto whyNot = [&]() -> std::string {
    if (!mayWrite) return "het bestand " + path + " dat de boekhouding noemt, wordt alleen gelezen.";
    if (!plain) return noPlainFile(path);
    return "het bestand " + path + " is alleen lezen.";
  };
  // Own days go to the book's own file under its name, or to a free name beside it ("<book>_
  // Kalenderdagen (2).txt", ...) when something else stands there; never to the named file.
  std::string own;
  if (!standaard) {
    for (int n = 1; n <= 99 && own.empty(); ++n) {
      const std::string candidate = NumberedFeestdagBestand(places, n);
      if (candidate.empty() || Utf8Length(candidate) > static_cast<std::size_t>(kMaxFeestdagBestandsnaam)) break;
      if (!SameFeestdagBestand(candidate, path) && FeestdagNameFree(candidate)) own = candidate;
    }
  }
  if (own.empty()) {
    if (path.empty()) return false;  // no book beside which they could go
    ShowWarning(std::string(standaard ? "De Kasvolo kalenderdagen" : "Uw eigen kalenderdagen") + " zijn niet opgeslagen: " +
                whyNot() + " Kies zelf een bestand bij Instellingen.");
    return false;
  }
  if (!WriteFeestdagenKind(table, own, false, false)) return false;
  // A book that named no file of own days has them beside it now, as a new book does.
  if (!path.empty()) {
    std::string told = "Uw eigen kalenderdagen zijn opgeslagen in " + own + ". ";
    if (!mayWrite)
      told += "Het bestand " + path + " dat de boekhouding noemde, wordt alleen gelezen en is niet veranderd.";
    else if (!plain)
      told += "O" + noPlainFile(path).substr(1) + " Dat is niet veranderd.";
    else
      told += "Het bestand " + path + " is alleen lezen en is niet veranderd.";
    ShowInformation(told);
  }
  path = own;
  return true;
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
  if (SameFeestdagBestand(name, "Kalenderdagen.txt") || SameFeestdagBestand(name, ownName)) return true;
  // A free name the program chose beside the book for its own days, as long as it holds what the
  // program wrote there.
  for (int n = 2; n <= 99; ++n)
    if (SameFeestdagBestand(path, NumberedFeestdagBestand(places, n))) {
      std::error_code ec;
      return !RegularFileOrNothing(path) || !std::filesystem::exists(path, ec) || HoldsFeestdagHeader(path);
    }
  return false;
}

namespace {
// The own days of the book are in another file from now on: noted beside the book at once, so
// that the next session finds them before the book was saved (KVFeestdagNote.h).
void NoteEigenFeestdagPlace(const TFeestdagPlaces& places, const std::string& ownFile) {
  if (!places.BookFolder.empty() && !places.BookName.empty())
    NoteEigenFeestdagBestand(places.BookFolder + places.BookName, ownFile);
}
}  // namespace

TFeestdagTexts FeestdagTexts(const TFeestdagen& table) {
  return {FeestdagenFileText(table, true), FeestdagenFileText(table, false)};
}

void SaveFeestdagen(TFeestdagen& table, CalendarSettings& settings, const TFeestdagPlaces& places,
                    TFeestdagTexts& before) {
  const TFeestdagTexts now = FeestdagTexts(table);
  bool standardKept = true, ownKept = true;
  if (table.Count() > 0) {
    const auto due = [&](const std::string& path, const std::string& was, const std::string& is) {
      std::error_code ec;
      return was != is || (FeestdagFileChosen(table, path) && !std::filesystem::exists(path, ec));
    };
    if (due(settings.StandaardFeestdagBestand, before.Standaard, now.Standaard))
      standardKept = SaveFeestdagKind(table, settings, places, true);
    if (due(settings.EigenFeestdagBestand, before.Eigen, now.Eigen)) {
      const std::string named = settings.EigenFeestdagBestand;
      ownKept = SaveFeestdagKind(table, settings, places, false);
      if (settings.EigenFeestdagBestand != named) NoteEigenFeestdagPlace(places, settings.EigenFeestdagBestand);
    }
  }
  // Days that could not be saved stay due: the next save tries again.
  if (standardKept) before.Standaard = now.Standaard;
  if (ownKept) before.Eigen = now.Eigen;
}

namespace {
// A path the user typed or picked becomes the file of that kind; a path cut to its room names
// another file and does not count as chosen.
void TakeFeestdagPath(TFeestdagen& table, std::string& field, const std::string& path) {
  field = CutToShortString(path, kMaxFeestdagBestandsnaam);
  if (field == path && !FeestdagFileChosen(table, path)) table.ChosenFiles.push_back(path);
}

// An existing file picked that is no days file: refused with its word, once. One that cannot be
// read is left to the reading, which says so.
bool RefusedFeestdagFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  try {
    const std::string refusal = FeestdagenFileRefusal(path);
    if (refusal.empty()) return false;
    ShowWarning(refusal);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
}  // namespace

bool SetStandaardFeestdagBestand(TFeestdagen& table, CalendarSettings& settings, const std::string& path,
                                 const TFormatSettings& fs, const TFeestdagPlaces& places, TFeestdagTexts& before) {
  if (!FeestdagenEditFileExists(path)) {
    ShowWarning("Het bestand " + path +
                " is niet gevonden! Het standaard feestdagen bestand bevat de standaard Feestdagen en moet bestaaan.");
    return false;
  }
  if (RefusedFeestdagFile(path)) return false;
  SaveFeestdagen(table, settings, places, before);
  TakeFeestdagPath(table, settings.StandaardFeestdagBestand, path);
  LoadFeestdagen(table, settings, fs);
  before = FeestdagTexts(table);
  return true;
}

bool SetEigenFeestdagBestand(TFeestdagen& table, CalendarSettings& settings, const std::string& path,
                             const TFormatSettings& fs, const TFeestdagPlaces& places, TFeestdagTexts& before) {
  if (RefusedFeestdagFile(path)) return false;
  SaveFeestdagen(table, settings, places, before);
  TakeFeestdagPath(table, settings.EigenFeestdagBestand, path);
  NoteEigenFeestdagPlace(places, settings.EigenFeestdagBestand);
  // A new file takes the own days of the table, so that the days typed so far are not gone when
  // the table is read again from it.
  std::error_code ec;
  if (!std::filesystem::exists(settings.EigenFeestdagBestand, ec)) {
    ShowInformation("Het bestand " + path + " bestaat nog niet. Er wordt een nieuw bestand aangemaakt met uw eigen kalenderdagen.");
    WriteFeestdagenKind(table, settings.EigenFeestdagBestand, false, FeestdagFileChosen(table, settings.EigenFeestdagBestand));
  }
  LoadFeestdagen(table, settings, fs);
  before = FeestdagTexts(table);
  return true;
}

}  // namespace kv
