/*
 * Sets the password state of a book and prepares an empty book with default names, calendar
 * settings and tables for a reading to fill. SetBookProtection keeps the three protection fields
 * consistent with each other, so they are best changed through it.
 */
#include "engine/storage/KVBookFile.h"

#include "engine/storage/KVPasswords.h"

namespace kv {

// ClearBookForReading indexes these name lists by the size of the book's own tables, so a list
// must not be shorter than its table.
const std::array<const char*, 13> kDefaultRelatieSoorten = {
    "Geen",      "Algemeen", "Familie",  "Vrienden",  "Werk",      "Banken",       "Bedrijven",
    "Winkels",   "Medisch",  "Overheid", "Overige 1", "Overige 2", "Oude relaties"};

const std::array<const char*, 13> kDefaultBezittingSoorten = {
    "Geen",  "Beeld",   "Computer", "Fotografie", "Geluid",    "Huishoudapparatuur", "Kleding+Sierraden",
    "Kunst", "Meubels", "Telecom",  "Transpoort", "Overige 1", "Overige 2"};

const std::array<const char*, 21> kDefaultDigiDocSoorten = {
    "<Geen>",  "Overige", "Belastingaanslag", "Contract", "Factuur", "Foto", "Jaarafrekening",
    "Offerte", "Afschrift", "Akte", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"};

void SetBookProtection(TBookFileState& state, bool aes, const std::string& typed) {
  state.PasswordMayBeCut = false;
  // Having no password wins over the aes argument, so an AES book without a key cannot arise here.
  if (typed.empty() || IsNoPassword(typed)) {
    state.CurrentPassword = kGeenWachtwoord;
    state.FullPassword.clear();
    state.IsAESBook = false;
    return;
  }
  // With AES, a 20 character password leaves 16 characters in the field and all 20 in
  // FullPassword.
  state.CurrentPassword = PasswordFieldText(typed);
  state.FullPassword = aes ? typed : std::string();
  state.IsAESBook = aes;
}

void DefaultCalendarSettings(CalendarSettings& cal, const std::string& settingsFolder, const std::string& dataFolder) {
  cal.FeestdagenInKalender = 1;
  cal.FeestdagenInDatumveld = 0;
  cal.ToonNL = 1;
  cal.ToonBE = 0;
  cal.AlleenOfficieel = 0;
  cal.KleurOverig = 0xC0C0C0;
  cal.KleurOfficieel = 0xF0CAA6;
  cal.KleurEigen = 0xC0DCC0;
  // The file names are appended directly, so both folders must already end in a separator.
  cal.StandaardFeestdagBestand = settingsFolder + "Feestdagen.txt";
  cal.EigenFeestdagBestand = dataFolder + "Kalenderdagen.txt";
}

void ClearBookForReading(TBookFileContext& ctx) {
  Book& book = ctx.book;
  // A book is read into it next: the memory of the transactions read before serves again.
  book.Clear(true);
  // Gives sub-page 1 a name in every year, the page to which the book checks send an invalid
  // sub-page.
  for (auto& year : book.SubPagNames) year[0] = "Algemeen";
  for (std::size_t k = 0; k < book.RelatieSoorten.size(); ++k) book.RelatieSoorten[k] = kDefaultRelatieSoorten[k];
  for (std::size_t k = 0; k < book.BezittingSoorten.size(); ++k)
    book.BezittingSoorten[k] = kDefaultBezittingSoorten[k];
  for (std::size_t k = 0; k < book.DigiDocSoorten.size(); ++k) book.DigiDocSoorten[k] = kDefaultDigiDocSoorten[k];
  // One extra entry because entry 0 exists beside the formats: 4 formats give 5 entries.
  const std::size_t formats = static_cast<std::size_t>(ctx.session.BankFormats.Count()) + 1;
  book.IBImportFiles.assign(formats, std::string());
  book.IBImportFiles2.assign(formats, std::string());
  DefaultCalendarSettings(book.Kalender, ctx.settingsFolder, ctx.session.DataFolder);

  // ctx.tables refers to book.Tables, so this assignment resets the book's own tables.
  ctx.tables = TBookTables{};
  ctx.tables.YearSheetSizes.fill(TYearSheetSize{});
}

}  // namespace kv
