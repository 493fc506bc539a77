/*
 * Shows one fund's price changes as a filtered view of the book's transactions, rebuilt whenever
 * the fund or the period is set and after a deletion. Deleting a price change does not recalculate
 * the fund at once: the fund and the earliest year touched are noted, and closing the window
 * rebuilds each noted fund from that year, so Close has to be called after changes. Apart from the
 * model, two functions keep the window's settings as 16-bit words at fixed places in a form-data
 * entry; the reader brings words outside their range back to usable values.
 */
#include "engine/investments/KVEditKoers.h"

#include <algorithm>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBelfondsSaldos.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/import/KVImpFormData.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {

namespace {

// The words of the window's entry.
enum TEditKoersWord : int {
  ekwValid = 2,
  ekwStartRegel = 3,
  ekwKoersKolom = 4,
  ekwDatumKolom = 5,
  ekwNaamKolom = 6,
  ekwScheiding = 7,
  ekwTekstLengte = 10,
  // The first of three words, 11 to 13, one letter in each.
  ekwVolgorde = 11,
  // The names fill the room up to the next fixed word exactly: 21 + 129 = 150, the HTML length
  // word, and 152 + 138 = 290, the start year. Moving a word or raising a maximum means changing
  // the other too.
  ekwTekstNaam = 21,
  ekwHtmlLengte = 150,
  ekwHtmlNaam = 152,
  ekwStartJaar = 290,
  ekwEindJaar = 291,
  ekwBreedte = 292,
  ekwAlleenJaar = 293,
  ekwTab = 294,
  ekwLaatste = 295,
};
// Marks an entry as written by WriteEditKoersState; without it the reader gives the defaults.
constexpr uint16_t kEditKoersValid = 11111;

// False when the name has more code units than `max`: then only its length 0 is stored.
bool EditKoersWriteName(TFormDataEntry& e, int lengthWord, int firstWord, int max, const std::string& name) {
  std::vector<uint16_t> units;
  const std::string_view v(name);
  // NextCodePoint moves `i` on, so the loop has no step of its own. Length is counted in UTF-16
  // units, not bytes: an "é" takes one.
  for (std::size_t i = 0; i < v.size();) {
    const char32_t cp = NextCodePoint(v, i);
    if (cp > 0xFFFF) {
      // A code point above 0xFFFF takes two units. For 0x1F600 the rest is 0xF600, which gives
      // 0xD83D and 0xDE00.
      units.push_back(static_cast<uint16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      units.push_back(static_cast<uint16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<uint16_t>(cp));
    }
  }
  // Tested before a unit is written, so a long name cannot run into the words behind its room.
  // Units of an earlier name may remain, but length 0 hides them.
  if (static_cast<int>(units.size()) > max) {
    SetFormDataWord(e, lengthWord, 0);
    return false;
  }
  SetFormDataWord(e, lengthWord, static_cast<uint16_t>(units.size()));
  for (std::size_t k = 0; k < units.size(); ++k) SetFormDataWord(e, firstWord + static_cast<int>(k), units[k]);
  return true;
}

}  // namespace

bool ReadEditKoersState(const TFormDataEntry& e, TEditKoersState& s) {
  s = TEditKoersState{};
  if (e[kFdInUse] != 1 || FormDataWord(e, ekwValid) != kEditKoersValid) return false;
  TKoersImportSettings& i = s.Import;
  i.StartRegel = std::max<int>(FormDataWord(e, ekwStartRegel), 1);
  i.KoersKolom = std::clamp<int>(FormDataWord(e, ekwKoersKolom), 1, 30);
  // Only capped from above, because 0 is a valid choice here, the fixed date; the price and name
  // columns need at least 1.
  i.DatumKolom = std::min<int>(FormDataWord(e, ekwDatumKolom), 30);
  i.NaamKolom = std::clamp<int>(FormDataWord(e, ekwNaamKolom), 1, 30);
  const uint16_t sep = FormDataWord(e, ekwScheiding);
  // Any separator other than a semicolon or a tab is read as a comma.
  i.Scheidingsteken = sep == ';' ? ';' : sep == '\t' ? '\t' : ',';
  std::string order;
  for (int k = 0; k < 3; ++k) {
    const uint16_t c = FormDataWord(e, ekwVolgorde + k);
    if (c == 'D' || c == 'M' || c == 'J' || c == 'Y') order += static_cast<char>(c);
  }
  // A word that is none of the four letters is left out, so the order comes up short and the
  // default "DMJ" stays.
  if (order.size() == 3) i.DatumVolgorde = order;
  // Surrogate pairs come back whole: AppendCodePoint takes the code units one by one, so they
  // are joined first.
  auto readName = [&](int lengthWord, int firstWord, int max) {
    std::string name;
    // The cap keeps a wrong length word from reading on into the next settings.
    const int n = std::min<int>(FormDataWord(e, lengthWord), max);
    for (int k = 0; k < n; ++k) {
      const uint16_t u = FormDataWord(e, firstWord + k);
      // The test on `k + 1` keeps a first half at the very end from pairing with a word outside
      // the name. 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
      if (u >= 0xD800 && u < 0xDC00 && k + 1 < n) {
        const uint16_t low = FormDataWord(e, firstWord + k + 1);
        if (low >= 0xDC00 && low < 0xE000) {
          AppendCodePoint(name, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
          ++k;
          continue;
        }
      }
      AppendCodePoint(name, u);
    }
    return name;
  };
  i.TekstBestand = readName(ekwTekstLengte, ekwTekstNaam, kEditKoersTextNameMax);
  i.HtmlBestand = readName(ekwHtmlLengte, ekwHtmlNaam, kEditKoersHtmlNameMax);
  i.LaatsteImport = std::min<int>(FormDataWord(e, ekwLaatste), 2);
  s.StartYear = FormDataWord(e, ekwStartJaar);
  s.EndYear = FormDataWord(e, ekwEindJaar);
  s.ListWidth = FormDataWord(e, ekwBreedte);
  s.YearOnly = FormDataWord(e, ekwAlleenJaar) == 1;
  s.Tab = FormDataWord(e, ekwTab) == 1 ? 1 : 0;
  return true;
}

void WriteEditKoersState(TFormDataEntry& e, const TEditKoersState& s) {
  const TKoersImportSettings& i = s.Import;
  SetFormDataWord(e, ekwValid, kEditKoersValid);
  SetFormDataWord(e, ekwStartRegel, static_cast<uint16_t>(std::clamp(i.StartRegel, 1, 65535)));
  SetFormDataWord(e, ekwKoersKolom, static_cast<uint16_t>(std::clamp(i.KoersKolom, 0, 30)));
  SetFormDataWord(e, ekwDatumKolom, static_cast<uint16_t>(std::clamp(i.DatumKolom, 0, 30)));
  SetFormDataWord(e, ekwNaamKolom, static_cast<uint16_t>(std::clamp(i.NaamKolom, 0, 30)));
  // Through uint8_t, since a plain char may be signed and a character above 127 would otherwise
  // fill the high byte too.
  SetFormDataWord(e, ekwScheiding, static_cast<uint8_t>(i.Scheidingsteken));
  // An order of another length is not written, so the entry keeps the letters it had.
  if (i.DatumVolgorde.size() == 3)
    for (int k = 0; k < 3; ++k)
      SetFormDataWord(e, ekwVolgorde + k, static_cast<uint8_t>(i.DatumVolgorde[static_cast<std::size_t>(k)]));
  // A name that is too long only brings a warning; the other settings are still written.
  if (!EditKoersWriteName(e, ekwTekstLengte, ekwTekstNaam, kEditKoersTextNameMax, i.TekstBestand))
    ShowWarning("Bestandsnaam tekstbestand (" + i.TekstBestand + ") is te lang om op te slaan. Zorg dat deze korter "
                "is dan " + std::to_string(kEditKoersTextNameMax + 1) + " karakters.");
  if (!EditKoersWriteName(e, ekwHtmlLengte, ekwHtmlNaam, kEditKoersHtmlNameMax, i.HtmlBestand))
    ShowWarning("Bestandsnaam HTML file (" + i.HtmlBestand + ") is te lang om op te slaan. Zorg dat deze korter is "
                "dan " + std::to_string(kEditKoersHtmlNameMax + 1) + " karakters.");
  // Raised to 0 first, as a negative year would wrap in the cast: -1 would become 65535.
  SetFormDataWord(e, ekwStartJaar, static_cast<uint16_t>(std::max(s.StartYear, 0)));
  SetFormDataWord(e, ekwEindJaar, static_cast<uint16_t>(std::max(s.EndYear, 0)));
  SetFormDataWord(e, ekwBreedte, static_cast<uint16_t>(std::clamp(s.ListWidth, 0, 65535)));
  SetFormDataWord(e, ekwAlleenJaar, s.YearOnly ? 1 : 0);
  SetFormDataWord(e, ekwTab, static_cast<uint16_t>(s.Tab == 1 ? 1 : 0));
  SetFormDataWord(e, ekwLaatste, static_cast<uint16_t>(std::clamp(i.LaatsteImport, 0, 2)));
}

TEditKoersModel::TEditKoersModel(Book& book, Session& session)
    : book_(book), session_(session), startYear_(session.CurBoekjaar), endYear_(session.CurBoekjaar) {}

std::vector<std::string> TEditKoersModel::FundNames(bool yearOnly) const {
  TStringList list;
  if (yearOnly)
    FillBelfondsList(book_, list, session_.CurBoekjaar);
  else
    FillBelfondsListRange(book_, list, EncodeDate(book_.FirstBoekjaar, 1, 1), EncodeDate(book_.LastBoekjaar, 12, 31));
  return std::vector<std::string>(list.begin(), list.end());
}

void TEditKoersModel::SetFonds(int fonds) {
  fonds_ = book_.Belfondsen.Valid(fonds) ? fonds : 0;
  Fill();
}

void TEditKoersModel::SetPeriod(int startYear, int endYear) {
  // A bad period is replaced as a whole, not trimmed: in a book of 2010 to 2020, asking for 2008
  // to 2015 gives the current book year alone.
  if (startYear < book_.FirstBoekjaar || endYear > book_.LastBoekjaar || endYear < startYear) {
    startYear = endYear = session_.CurBoekjaar;
  }
  startYear_ = startYear;
  endYear_ = endYear;
  Fill();
}

void TEditKoersModel::Fill() {
  // Cleared before the fund is tested, so choosing no fund empties the list.
  rows_.clear();
  if (!book_.Belfondsen.Valid(fonds_)) return;
  const belegingsfondsen& f = book_.Belfondsen[fonds_];
  const bool euro = session_.InputEuro != 0;
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  for (const TWOSNode* t = book_.FirstWOS(); t; t = t->Next()) {
    if (t->Boekjaar < startYear_ || t->Boekjaar > endYear_ || t->OSCode != 0) continue;
    if (t->VanBron != f.KoersBronNr && t->NaarBron != f.KoersBronNr) continue;
    TKoersRow row;
    // A handle and not the pointer, so that DeleteRow can look the transaction up again and notice
    // that it is gone.
    row.Handle = book_.WOS.HandleOf(t);
    row.Datum = t->Datum;
    row.Omschrijving = t->Omschrijving;
    if (f.Obligatie) {
      // A bond's price is stored as a fraction of its nominal value and is not converted to the
      // entry currency: 1.025 shows as 102.5 percent.
      row.Koers = t->PrijsPerAandeel * 100;
      row.KoersText = FloatToTextDec(2, row.Koers, fs);
    } else {
      row.Koers = EuroToValuta(session_, euro, t->PrijsPerAandeel);
      row.KoersText = FormatKoers(session_, f, euro, t->PrijsPerAandeel);
    }
    rows_.push_back(row);
  }
}

bool TEditKoersModel::DeleteRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  WOSPointer w = book_.WOS.Resolve(rows_[static_cast<std::size_t>(row)].Handle);
  if (!w) return false;
  if (YearLocked(book_, false, "Koerswijziging verwijderen", w->Datum)) {
    // The one-time permission for a closed year is withdrawn on both ways out, so it cannot carry
    // over to a later action.
    session_.ClosedYearAllowOnce = 0;
    return false;
  }
  // Taken before the deletion, after which the transaction may no longer be read.
  const int year = w->Boekjaar;
  const bool deleted = DeleteWOS(book_, w, true, true, false);
  session_.ClosedYearAllowOnce = 0;
  if (deleted) NoteChange(year);
  // The list is rebuilt, so row numbers from before this call no longer hold.
  Fill();
  return deleted;
}

void TEditKoersModel::NoteChange(int year) {
  if (fonds_ <= 0) return;
  // emplace leaves an existing entry alone, after which the year is only ever lowered: changes in
  // 2018, 2015 and 2020 leave 2015.
  auto [at, added] = changed_.emplace(fonds_, year);
  if (!added && year < at->second) at->second = year;
}

int TEditKoersModel::FirstChangedYear() const {
  const auto at = changed_.find(fonds_);
  return at == changed_.end() ? 0 : at->second;
}

void TEditKoersModel::Close() {
  if (changed_.empty()) return;
  // Lives until the function returns and so spans the rebuilds of all the changed funds.
  TBookEventBatch batch(book_);
  for (const auto& [fonds, year] : changed_) {
    // The notes are fund numbers, so one that is no longer valid in the book is passed over.
    if (!book_.Belfondsen.Valid(fonds)) continue;
    RebuildBelfonds(book_, session_, std::max(year, book_.FirstBoekjaar), fonds, true);
    UpdateBelfondsKoers(book_, fonds);
  }
  // With the notes gone, closing again does nothing until a new change is noted.
  changed_.clear();
}

std::string TEditKoersModel::Caption() const {
  // Without a valid fund the name is empty and the caption shows empty quotes; the fund list is
  // not indexed then.
  const std::string naam = book_.Belfondsen.Valid(fonds_) ? book_.Belfondsen[fonds_].Naam : "";
  return "Koersen beleggingsfonds \"" + naam + "\" bewerken.";
}

std::string TEditKoersModel::ChartTitle() const {
  const std::string naam = book_.Belfondsen.Valid(fonds_) ? book_.Belfondsen[fonds_].Naam : "";
  return "Koersverloop \"" + naam + "\"";
}

}  // namespace kv
