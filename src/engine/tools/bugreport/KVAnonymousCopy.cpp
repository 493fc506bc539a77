/*
 * Makes an anonymised copy of the open book and writes it beside the original. MakeAnonymous
 * builds the image of a save from the open book, reads it back into a separate Book with its own
 * session and state, lets AnonymiseBook overwrite that copy and then stores it. AnonymiseBook goes
 * through the tables one by one, and their order counts: transactions need the old names of the
 * recurring ones, import marks need the account numbers gathered from the sources, and the
 * balances come last. One TStandIns object serves the whole run, so that equal codes stay equal
 * across tables.
 */
#include "engine/tools/bugreport/KVAnonymousCopy.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <type_traits>

#include "engine/components/controls/KZFormData.h"
#include "engine/core/KZBelfondsSaldos.h"
#include "engine/core/KZSaldos.h"
#include "engine/import/KVImportHistory.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/platform/ODialog.h"
#include "engine/storage/KVBookFormat.h"
#include "engine/storage/KVPasswords.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"
#include "engine/tools/bugreport/KVBugReport.h"

namespace kv {

namespace {

constexpr const char* kAnonymousModule = "KV_BugReport";

// A record keeps the bytes behind its strings and in fields the program does not read: a name
// made shorter would leave the rest of the old one in the file. The copy's records start from
// zeros, as new records do.
template <class R>
void ForgetImage(R& r) {
  // Chosen at compile time, because the two kinds of Image are emptied in different ways: a sparse
  // one by assigning an empty value, a plain array by filling it with zeros.
  if constexpr (detail::kIsSparseImage<decltype(r.Image)>)
    r.Image = {};
  else
    r.Image.fill(0);
}

template <class R>
void ForgetImages(TRecordArray<R>& table) {
  for (R& r : table) ForgetImage(r);
}

std::string Numbered(const char* stem, int n) { return stem + std::to_string(n); }

// The same text gets the same stand-in everywhere (codes shared by transactions, selections and
// sources stay shared); an empty text stays empty.
class TStandIns {
public:
  explicit TStandIns(const char* stem) : stem_(stem) {}
  std::string operator()(const std::string& text) {
    if (text.empty()) return {};
    auto [it, added] = seen_.emplace(text, std::string());
    // The new entry is already counted here, so the first text gets number 1: with the stem "C"
    // the codes X, Y, X become C1, C2, C1. The comparison is exact, so texts that differ in case
    // get different numbers.
    if (added) it->second = stem_ + std::to_string(seen_.size());
    return it->second;
  }

private:
  std::string stem_;
  std::map<std::string, std::string> seen_;
};

void AnonymiseTransaction(Overschrijvingen& t, TStandIns& codes) {
  t.MachtigingID.clear();
  t.IncassantID.clear();
  t.Kenmerk.clear();
  t.Code = codes(t.Code);
  t.Rekeningnummer = 123456789;
  t.Tegenrekeningnummer = 987654321;
  // The IBAN texts name the same accounts.
  t.IBANRekeningnummer = "123456789";
  t.IBANTegenrekeningnummer = "987654321";
  ForgetImage(t);
}

}  // namespace

// Overwrites the book in place, with no way back, so the caller must pass a copy. The same goes
// for the session, whose own bank formats are renamed. The function given as random must return
// 0..n-1 for an argument n.
void AnonymiseBook(Book& book, Session& session, bool names, const std::function<int(int n)>& random) {
  TStandIns codes("C");
  // Transactions: a booking of a recurring transaction is named after it (its names are still
  // the user's here), every other one gets a running name.
  int n = 0;
  // Line number of the recurring transaction recognised last. It is kept outside the loop, so a
  // booking whose own one isn't found takes the amount of the one before it, or 0 when none was
  // recognised yet.
  int recurring = 0;
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) {
    ++n;
    if (p->AOSCode > 0) {
      int found = 0;
      p->Omschrijving = RecurringLabel(book, p->Omschrijving, p->AOSJaar, p->AOSCode, found);
      if (found > 0) recurring = found;
      p->Bedrag = recurring;
    } else {
      p->Omschrijving = Numbered("Omschrijving ", n);
      p->Bedrag = random(100);
    }
    p->OrigineelBedrag = p->Bedrag;
    // The price follows from the new amount, so number times price still agrees with it: an amount
    // of 50 with 4 shares gives 12.5 each. The 1 added to random(10) gives 1..10 shares and keeps
    // the division away from zero.
    if (p->AantalAandelen > 0) {
      p->AantalAandelen = 1 + random(10);
      p->PrijsPerAandeel = p->Bedrag / p->AantalAandelen;
    }
    AnonymiseTransaction(*p, codes);
    // Called after the last change to the record, so that the list is told of its final contents.
    book.WOS.Rewritten(p);
  }
  for (int i = 1; i <= book.ToekWOSCount(); ++i) {
    WOSPointer t = book.ToekWOS[static_cast<std::size_t>(i)];
    // A slot in this table can be empty.
    if (!t) continue;
    t->Bedrag = random(100);
    t->OrigineelBedrag = t->Bedrag;
    t->Omschrijving = Numbered("Omschrijving KVN ", i);
    AnonymiseTransaction(*t, codes);
  }

  std::map<int32_t, int32_t> ownAccounts;  // a source's account as the import marks keep it
  for (int i = 1; i <= book.Bronnen.Count(); ++i) {
    WBronnen& b = book.Bronnen[i];
    b.Startsaldo.fill(0);
    if (names) b.Naam = Numbered("Bron ", i);
    for (std::size_t k = 0; k < b.LabelTeksten.size(); ++k)
      if (!b.LabelTeksten[k].empty()) b.LabelTeksten[k] = "Label " + std::to_string(k + 1);
    // Each source gets its own number, counting down: source 1 becomes 999999998, source 2 becomes
    // 999999997. These fit in 32 bits, so an import mark can hold them unchanged.
    const int64_t account = 999999999 - i;
    // The old number must be noted before the next line overwrites it. The key is cut to 32 bits
    // in the same way as in the marks, otherwise the search further down would miss long account
    // numbers. A source without an account is left out.
    if (b.Rekeningnummer != 0) ownAccounts[static_cast<int32_t>(b.Rekeningnummer)] = static_cast<int32_t>(account);
    b.Rekeningnummer = account;
    b.IBANRekeningnummer = "12.98.34.765";
    b.Opmerking.clear();
    b.StandaardCode = codes(b.StandaardCode);
    ForgetImage(b);
  }
  for (int i = 1; i <= book.Belfondsen.Count(); ++i) {
    belegingsfondsen& f = book.Belfondsen[i];
    f.Naam = Numbered("Belf", i);
    f.KoersImportLabel = f.KoersImportLabel.empty() ? "" : Numbered("Koers ", i);
    // Each table year gets the same holdings, from 0 to 10, and a price made from the year itself:
    // 2021 gives 20.21. A wrong year in a report is thus easy to recognise by its price.
    for (int year = kFirstTableYear; year <= kLastTableYear; ++year) {
      const auto s = static_cast<std::size_t>(YearSlot(year));
      f.StartAantal[s] = 0;
      f.HuidigAantal[s] = 10;
      f.StartKoers[s] = year / 100.0;
      f.HuidigeKoers[s] = year / 100.0;
    }
    ForgetImage(f);
  }
  // A group keeps one name over its years: its line's number.
  for (WGroepen& g : book.Groepen) {
    if (names) g.Naam = Numbered("Groep ", g.HoofdgroepNummer);
    ForgetImage(g);
  }
  for (int i = 1; i <= book.Relaties.Count(); ++i) {
    KVRelaties& r = book.Relaties[i];
    r.Naam = Numbered("Achternaam", i);
    r.Voornaam = Numbered("Voornaam", i);
    r.Adres = Numbered("Adres", i);
    r.Plaats = Numbered("Plaats", i);
    r.Postcode = "1234AB";
    r.Telefoon = r.Fax = r.Mobiel = r.TelefoonWerk = "099-123456";
    r.Email = "Email";
    for (std::size_t k = 0; k < r.Importlabels.size(); ++k)
      if (!r.Importlabels[k].empty()) r.Importlabels[k] = "Label " + std::to_string(k + 1);
    for (std::string* s : {&r.Postbus, &r.Land, &r.Website, &r.Contactpersoon, &r.Opmerkingen, &r.OudRekeningnummer,
                           &r.Bank, &r.BIC, &r.IncassantID})
      s->clear();
    r.Rekeningnummer = 123213123;
    r.IBAN = "123213123";
    ForgetImage(r);
  }
  for (int i = 1; i <= book.AutoWOS.Count(); ++i) {
    AutoOverschrijvingen& a = book.AutoWOS[i];
    a.Omschrijving = Numbered("KVA ", i);
    a.Bedrag = i;
    a.MandaatID.clear();
    ForgetImage(a);
  }
  for (int i = 1; i <= book.Bezittingen.Count(); ++i) {
    WBezittingen& z = book.Bezittingen[i];
    z.Omschrijving = Numbered("Omschrijving KVZ ", i);
    z.Aanschafwaarde = random(100);
    z.HuidigeWaarde = random(100);
    z.Opmerkingen = "Opmerking";
    for (std::string* s : {&z.Merk, &z.Typenummer, &z.Winkel, &z.Serienummer}) s->clear();
    ForgetImage(z);
  }
  for (int i = 1; i <= book.WOSRemarks.Count(); ++i) {
    book.WOSRemarks[i].Opmerking = Numbered("Opmerking ", i);
    ForgetImage(book.WOSRemarks[i]);
  }
  for (int i = 1; i <= book.Formules.Count(); ++i) {
    book.Formules[i].Naam = Numbered("Formule ", i);
    ForgetImage(book.Formules[i]);
  }
  for (int i = 1; i <= book.DigiDocs.Count(); ++i) {
    WDigiDoc& d = book.DigiDocs[i];
    d.Omschrijving = Numbered("Doc Nr ", i);
    d.Bedrag = random(100);
    // A filled link stays filled, so the copy still shows which of the three links were in use.
    if (!d.Link1.empty()) d.Link1 = "Link1";
    if (!d.Link2.empty()) d.Link2 = "Link2";
    if (!d.Link3.empty()) d.Link3 = "Link3";
    d.Opmerking.clear();
    ForgetImage(d);
  }
  for (int i = 1; i <= book.Selecties.Count(); ++i) {
    WSelecties& s = book.Selecties[i];
    s.Naam = Numbered("Selectie ", i);
    s.ZoekOpdracht = s.ZoekOpdracht.empty() ? "" : Numbered("Zoek ", i);
    s.Code = codes(s.Code);
    // The same fixed numbers that AnonymiseTransaction writes, so a selection on an account still
    // agrees with the transactions. A zero stays zero, otherwise a selection without an account
    // would suddenly have one.
    s.RekNr = s.RekNr != 0 ? 123456789 : 0;
    s.TegenRekNr = s.TegenRekNr != 0 ? 987654321 : 0;
    for (std::string* t : {&s.RekNrTekst, &s.TegenRekNrTekst, &s.IncassantID, &s.MachtigingID, &s.Kenmerk}) t->clear();
  }
  // The loop above starts at 1 and does not reach this record.
  book.Selecties[0] = WSelecties{};  // the search window's scratch selection
  ForgetImages(book.Selecties);
  for (int i = 1; i <= book.Woningen.Count(); ++i) {
    WWoning& w = book.Woningen[i];
    w.Naam = Numbered("Locatie ", i);
    w.NaamOverige1 = w.NaamOverige1.empty() ? "" : Numbered("Overig 1 ", i);
    w.NaamOverige2 = w.NaamOverige2.empty() ? "" : Numbered("Overig 2 ", i);
    ForgetImage(w);
  }
  for (int i = 1; i <= book.GLWTypes.Count(); ++i) {
    book.GLWTypes[i].Naam = Numbered("Verbruik ", i);
    ForgetImage(book.GLWTypes[i]);
  }
  for (int i = 1; i <= book.Autos.Count(); ++i) {
    WAuto& a = book.Autos[i];
    a.Naam = Numbered("Auto ", i);
    a.Kenteken = a.Kenteken.empty() ? "" : Numbered("XX-", i);
    ForgetImage(a);
  }
  for (WAutoVerbruik& v : book.AutoVerbruiken) {
    if (!v.Opmerking.empty()) v.Opmerking = "Opmerking";
    ForgetImage(v);
  }
  for (int i = 1; i <= book.ImportLabels.Count(); ++i) {
    book.ImportLabels[i].Importeerlabel = Numbered("Label ", i);
    ForgetImage(book.ImportLabels[i]);
  }
  // A mark keeps the own account reduced to 32 bits: the source's new account, or "any" (a wide
  // code's mark holds it in its first record, KVImportHistory.h).
  for (int i = 1; i <= book.ImportedRecs.Count(); ++i) {
    TImportMark m;
    // Needs the complete ownAccounts map, so the sources must be done first. A mark that is
    // already -1 stays so, and an account that belongs to no source becomes -1 instead of keeping
    // its old number.
    if (ReadImportMark(book.ImportedRecs, i, m) && m.Rekening != -1) {
      const auto it = ownAccounts.find(m.Rekening);
      SetImportMarkRekening(book.ImportedRecs, i, it != ownAccounts.end() ? it->second : -1);
    }
    ForgetImage(book.ImportedRecs[i]);
  }
  for (int i = 1; i <= book.Bitmaps.Count(); ++i) {
    WBitmaps& p = book.Bitmaps[i];
    if (!p.Naam.empty()) p.Naam = Numbered("Plaatje ", i) + std::filesystem::path(p.Naam).extension().string();
    ForgetImage(p);
  }
  ForgetImages(book.Budgetten);
  ForgetImages(book.Verbindingen);
  ForgetImages(book.GLWStanden);

  // The book's own tables: sub-page and category names the user gave, the bank formats' files
  // and websites, the holiday files' folders, the windows' remembered texts, the search state.
  for (auto& year : book.SubPagNames)
    for (std::size_t k = 0; k < year.size(); ++k)
      if (!year[k].empty()) year[k] = "Pagina " + std::to_string(k + 1);
  // Replaces a name only where the user changed it; the program's own defaults identify nobody and
  // keep their meaning. The number is the index itself, counted from 0, unlike the pages above,
  // which count from 1.
  const auto types = [](auto& table, const auto& defaults) {
    for (std::size_t k = 0; k < table.size(); ++k)
      if (!table[k].empty() && table[k] != defaults[k]) table[k] = "Soort " + std::to_string(k);
  };
  types(book.RelatieSoorten, kDefaultRelatieSoorten);
  types(book.BezittingSoorten, kDefaultBezittingSoorten);
  types(book.DigiDocSoorten, kDefaultDigiDocSoorten);
  std::fill(book.IBImportFiles.begin(), book.IBImportFiles.end(), std::string());
  std::fill(book.IBImportFiles2.begin(), book.IBImportFiles2.end(), std::string());
  CalendarSettings& cal = book.Kalender;
  cal.StandaardFeestdagBestand = std::filesystem::path(cal.StandaardFeestdagBestand).filename().string();
  cal.EigenFeestdagBestand = std::filesystem::path(cal.EigenFeestdagBestand).filename().string();
  ForgetImage(cal);
  // Clears only the own area of each entry; the bytes outside it stay, so the other stored window
  // values are still in the copy.
  for (TFormDataEntry& e : book.Tables.FormDataTable)
    std::fill_n(e.begin() + kFdOwnArea, kFdOwnAreaSize, uint8_t{0});
  book.Tables.ZoekOverSettings.fill(0);
  for (auto& e : book.Tables.BankFormatExtras) e.fill(0);
  // Own formats are numbered from 1 in the new names: the first becomes "Filter 1" with
  // "filter1.kif". The value "none" is left alone, since it is compared as a fixed word and not as
  // a file name.
  for (int id = kFirstOwnBankFormat; id < kFirstOwnBankFormat + kBankFormatExtraCount; ++id) {
    if (!session.BankFormats.Valid(id)) continue;
    WBankFormat& f = session.BankFormats[id];
    const std::string nr = std::to_string(id - kFirstOwnBankFormat + 1);
    if (!f.KorteNaam.empty()) f.KorteNaam = "Filter " + nr;
    if (!f.FilterBestand.empty() && f.FilterBestand != "none") f.FilterBestand = "filter" + nr + ".kif";
  }
  TOpties& o = book.Opties;
  for (std::string* s : {&o.SearchStr, &o.BBInstFile, &o.ButBarBackGroundBMP, &o.StdFormPanelBMP}) s->clear();
  o.Raw.fill(0);

  // Comes after all replacements, because the balances and fund figures are derived from the
  // amounts, start balances and holdings changed above. Run earlier, they would still reflect the
  // user's own figures.
  RebuildSaldos(book, 0, 1, false);
  for (int fonds = 1; fonds <= book.Belfondsen.Count(); ++fonds)
    RebuildBelfonds(book, session, book.FirstBoekjaar, fonds, false);
}

// "Nee" to the first question ends the work before anything is made; "Nee" to the second only
// keeps the names of sources and groups. An exception while building, reading or anonymising is
// reported and gives "", and as storing comes after that block, no half anonymised book is
// written.
std::string MakeAnonymous(TAnonymousContext& ctx) {
  TBookFileContext& file = ctx.file;
  Session& session = file.session;
  if (!AskConfirmation("Deze functie maakt een anonieme versie van uw boekhouding. Deze functie is vooral bedoeld "
                       "voor het doen van bugmeldingen. De anonieme versie wordt als apart bestand naast uw "
                       "boekhouding opgeslagen; uw eigen boekhouding blijft geopend en wordt niet gewijzigd. Wilt u "
                       "doorgaan?"))
    return {};
  const bool names = AskConfirmation("Wilt u ook de bron en groepnamen veranderen in anonieme namen?");
  std::mt19937 fallback{std::random_device{}()};
  const std::function<int(int)> random = [&](int n) {
    if (ctx.Random) return ctx.Random(n);
    // Both bounds of the distribution are included, hence n - 1: random(100) gives 0..99.
    return std::uniform_int_distribution<int>(0, n - 1)(fallback);
  };

  // The copy is read from the image a save would write of the open book, so it holds what the
  // user sees now, saved or not; what building the image stamps into the open book is put back.
  Session copySession = session;
  // "Thuis.KVD" becomes "Thuis_Anoniem.KVD". Only the copied session gets this name, so a later
  // save of the open book still goes to its own file.
  copySession.DataFileName = RemoveExtension(session.DataFileName) + "_Anoniem.KVD";
  const std::string target = copySession.DataFolder + copySession.DataFileName;
  Book copy;
  TBookFileState copyState;
  // The run settings are copied as well, so that reading and storing the copy work on these values
  // and not on those of the running program.
  TKVRunSettings copyRun = file.run;
  TBookFileContext copyCtx(copy, copySession, copyState, copyRun);
  copyCtx.settingsFolder = file.settingsFolder;
  copyCtx.screenPPI = file.screenPPI;
  copyCtx.BankFormatCount = file.BankFormatCount;
  try {
    std::string image;
    {
      const TOpties opties = file.book.Opties;
      const int32_t version = session.DataFileVersion;
      const std::string password = file.state.CurrentPassword, fullPassword = file.state.FullPassword;
      const bool aes = file.state.IsAESBook;
      // Used on both ways out: after a normal build, and before the exception goes on to the outer
      // handler. Without it a failed build would leave the open book with changed options, version
      // or password state.
      const auto restore = [&] {
        file.book.Opties = opties;
        session.DataFileVersion = version;
        file.state.CurrentPassword = password;
        file.state.FullPassword = fullPassword;
        file.state.IsAESBook = aes;
      };
      try {
        image = BuildBookImage(file, true, NewSaveStamp(session.Clock()));
      } catch (...) {
        restore();
        throw;
      }
      restore();
    }
    // The reading context is emptied before the image is read into it.
    ClearBookForReading(copyCtx);
    ReadBookImage(image, copyCtx);
    // The image still holds the user's own texts, so its bytes are overwritten as soon as the copy
    // has been read.
    std::fill(image.begin(), image.end(), '\0');
    AnonymiseBook(copy, copySession, names, random);
    // Set after reading and before storing, so the file is written without a password whatever
    // protection the open book has.
    SetBookProtection(copyState, false, kGeenWachtwoord);
    copySession.BookLoaded = 1;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kAnonymousModule, "MakeAnonymous", e.what());
    return {};
  }
  // Written as a book that is not open, so that it opens without a question.
  if (!KVStoreFiles2(copyCtx, true)) return {};
  ShowInformation("Anonieme versie gecreërd met als naam " + target + ". Uw eigen boekhouding " + session.DataFileName +
                  " blijft geopend en is niet gewijzigd.");
  return target;
}

}  // namespace kv
