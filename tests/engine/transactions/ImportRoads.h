// The roads of a statement file through the import without any window, shared by the booking
// tests: a file read as the import window reads it, the balances a statement states (read apart
// from the program's readers), and the scripted user who books with "Alle", "1 voor 1" or
// through the entry window.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <pugixml.hpp>
#include <regex>
#include <string>

#include "BookFileTestUtil.h"
#include "engine/import/KVBankFormats.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportRead.h"
#include "engine/import/KVLineReaders.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/transactions/KZImportBoeken.h"

namespace kv::test {

// The formats and readers of the settings folder, as the import window readies a context.
inline void ReadyForImport(TImportContext& ctx, Book& book, Session& session, const std::string& settings) {
  ctx.Folders.Settings = settings;
  ctx.Folders.Shipped = ShareDir().string() + "/";
  ReadBankFormats(session, book, ctx.Folders);
  InstallLineReaders(ctx);
}

// Reads `file` into a fresh context over `book` the way the import window does.
struct TLoadedFile {
  TLoadedFile(Book& book, Session& session, const std::string& settings, const std::string& file)
      : ctx(book, session), imp(ctx) {
    ReadyForImport(ctx, book, session, settings);
    int id = 0;
    EXPECT_TRUE(GetImportFormat(ctx, file, id));
    ctx.FormatId = id;
    SetSepaTags(ctx, id);
    LoadImportFile(ctx, file);
    imp.Herkenning.ScoreMode = false;
    imp.FileLoaded();
  }
  TImportContext ctx;
  TImportSession imp;
};

// The settings folder of the book's files, holding the format table as installed.
inline std::string FormatSettings(TBookFiles& f) {
  const std::string settings = (f.dir.Path() / "settings").string() + "/";
  std::filesystem::create_directories(settings);
  std::filesystem::copy_file(ShareDir() / "bankformaten300.csv", settings + "bankformaten300.csv",
                             std::filesystem::copy_options::overwrite_existing);
  return settings;
}

// The book statements are booked into: the account they are of (`iban`), with the opening balance
// of `year` (`opening`), a source for what it pays and one for what comes in; the clock after every
// statement of that year, saved without a password (nothing asked).
struct TStatementBook {
  TStatementBook(const std::string& iban, double opening, int year = 2024) : year(year) {
    f.clock.Set(EncodeDate(year, 7, 15) + 0.5);
    BookBuilder build(f.book, year - 1, year);
    bank = build.Bron("Betaalrekening", 1);
    f.book.Bronnen[bank].IBANRekeningnummer = iban;
    f.book.Bronnen[bank].Rekeningnummer = RekNrToNumber(iban);
    f.book.Bronnen[bank].Startsaldo[YearSlot(year)] = opening;
    uitgaven = build.Bron("Diverse uitgaven", 6);
    inkomsten = build.Bron("Diverse inkomsten", 3);
    f.book.Opties.DefaultVanBronImportBron = inkomsten;
    f.book.Opties.DefaultNaarBronImportBron = uitgaven;
    f.session.CurBoekjaar = f.session.SelBoekjaar = year;
    f.state.CurrentPassword = kGeenWachtwoord;
    settings = FormatSettings(f);
  }
  // The account's balance at the end of the year.
  double Balance() {
    RebuildBronSaldo(f.book, bank, year, year);
    return BronYearSaldo(f.book, bank, year);
  }
  int year;
  TBookFiles f;
  int bank = 0, uitgaven = 0, inkomsten = 0;
  std::string settings;
};

// --- The balances a statement states ------------------------------------------------------------

// Per own account (by its number): the first opening balance and what the statements moved
// (closing - opening, summed), so that a sample whose statements do not follow on from each
// other still says what its lines add up to; the years the statements' balances name.
struct TStated {
  std::string text;  // the account as the statement names it
  double opening = 0, moved = 0, lastClosing = 0;
  double lines = 0;  // what the statements' lines add up to, read apart from the program's reader
  int statements = 0;
  bool chained = true;  // every opening balance equals the closing balance before it
};
struct TStatedFile {
  std::map<int64_t, TStated> accounts;
  int firstYear = 9999, lastYear = 0;
};

inline void AddStatement(TStatedFile& out, const std::string& account, double opening, double closing, double lines,
                  int year) {
  TStated& st = out.accounts[RekNrToNumber(account)];
  st.lines += lines;
  if (st.statements == 0) {
    st.text = account;
    st.opening = opening;
  } else if (std::fabs(opening - st.lastClosing) > 0.001) {
    st.chained = false;
  }
  st.moved += closing - opening;
  st.lastClosing = closing;
  ++st.statements;
  out.firstYear = std::min(out.firstYear, year);
  out.lastYear = std::max(out.lastYear, year);
}

// ":60F:C240531EUR500,00": the mark, the date, the currency, the amount.
inline bool MT940Balance(const std::string& rest, double& amount, int& year) {
  if (rest.size() < 11 || (rest[0] != 'C' && rest[0] != 'D')) return false;
  std::string number = rest.substr(10);
  for (char& ch : number)
    if (ch == ',') ch = '.';
  amount = std::strtod(number.c_str(), nullptr) * (rest[0] == 'D' ? -1 : 1);
  year = 2000 + std::atoi(rest.substr(1, 2).c_str());
  return true;
}

inline TStatedFile MT940Stated(const std::filesystem::path& file) {
  TStatedFile out;
  std::ifstream in(file, std::ios::binary);
  std::string line, account;
  double opening = 0, lines = 0;
  bool haveOpening = false;
  // ":61:" value date, an entry date (or blanks), C, D, RC or RD, a funds letter, the amount.
  const std::regex statementLine(R"(^:61:\s?\d{6}(?:\d{4}|    )?(R?[CD])[A-Z]?(\d+,?\d*))");
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    line.erase(0, start);
    double amount = 0;
    int year = 0;
    if (line.rfind(":25:", 0) == 0) {
      const std::size_t eur = line.find("EUR", 4);
      account = Trim(line.substr(4, eur == std::string::npos ? std::string::npos : eur - 4));
    } else if (line.rfind(":60F:", 0) == 0 && MT940Balance(line.substr(5), amount, year)) {
      opening = amount;
      lines = 0;
      haveOpening = true;
    } else if (std::smatch m; std::regex_search(line, m, statementLine)) {
      std::string number = m[2];
      for (char& ch : number)
        if (ch == ',') ch = '.';
      // A reversal lies on the other side: RD (a debit reversed) brings money in.
      const std::string mark = m[1];
      lines += std::strtod(number.c_str(), nullptr) * ((mark == "C" || mark == "RD") ? 1 : -1);
    } else if (line.rfind(":62F:", 0) == 0 && haveOpening && MT940Balance(line.substr(5), amount, year)) {
      AddStatement(out, account, opening, amount, lines, year);
      haveOpening = false;
    }
  }
  return out;
}

inline TStatedFile CamtStated(const std::filesystem::path& file) {
  TStatedFile out;
  pugi::xml_document doc;
  if (!doc.load_file(file.c_str())) return out;
  for (pugi::xml_node stmt : doc.document_element().child("BkToCstmrStmt").children("Stmt")) {
    const pugi::xml_node id = stmt.child("Acct").child("Id");
    std::string account = id.child("IBAN").child_value();
    if (account.empty()) account = id.child("Othr").child("Id").child_value();
    double opening = 0, closing = 0;
    bool haveOpening = false, haveClosing = false;
    int year = 0;
    for (pugi::xml_node bal : stmt.children("Bal")) {
      const std::string code = bal.child("Tp").child("CdOrPrtry").child("Cd").child_value();
      const double amount = std::strtod(bal.child("Amt").child_value(), nullptr) *
                            (std::string(bal.child("CdtDbtInd").child_value()) == "DBIT" ? -1 : 1);
      if (code == "OPBD" || code == "PRCD") {
        opening = amount;
        haveOpening = true;
      } else if (code == "CLBD") {
        closing = amount;
        haveClosing = true;
        year = std::atoi(bal.child("Dt").child("Dt").child_value());
      }
    }
    double lines = 0;
    for (pugi::xml_node e : stmt.children("Ntry"))
      lines += std::strtod(e.child("Amt").child_value(), nullptr) *
               (std::string(e.child("CdtDbtInd").child_value()) == "DBIT" ? -1 : 1);
    if (haveOpening && haveClosing) AddStatement(out, account, opening, closing, lines, year);
  }
  return out;
}

// `run` on the booking roads of the loaded file, whose entry windows take what they show.
template <class Run>
auto OnImportRoads(TBookFiles& f, TLoadedFile& file, Run&& run) {
  TOverschrForm2Model model(f.book, f.session);
  TEditOSWindows windows;
  TEditOSContext os{f.book, f.session, model, nullptr, windows, {}};
  TImportBoekContext c{file.imp, os};
  return run(c);
}

// "Alle" through the scripted user, whose answers the test queued.
inline TAlleImporterenResult AlleAsQueued(TBookFiles& f, TLoadedFile& file) {
  return OnImportRoads(f, file, [](TImportBoekContext& c) { return AlleImporterenExecute(c); });
}

// Answers "Ja" to whatever "Alle" asks and books every line of the loaded file.
inline TAlleImporterenResult BookAll(TBookFiles& f, TLoadedFile& file) {
  f.host.AnswerEvery(mrYes);
  const TAlleImporterenResult r = AlleAsQueued(f, file);
  f.host.AnswerEvery(0);
  return r;
}

// The transactions of the list booked from the line (its import code, format and account).
inline int BookedFrom(const Book& b, const ImportRec& rec) {
  int n = 0;
  for (WOSPointer p = b.FirstWOS(); p; p = p->Next())
    n += p->ImportCode == rec.ImportCode && p->ImportBanknummer == rec.Formaat && p->Rekeningnummer == rec.EigenRekNr;
  return n;
}

// The number of boxes whose text begins with `start`.
inline int AskedStarting(const ScriptedDialogHost& host, const std::string& start) {
  int n = 0;
  for (const std::string& m : host.Messages()) n += m.rfind(start, 0) == 0 ? 1 : 0;
  return n;
}

// Whether every question starting with `start` had "Nee" as its default button (and one was asked).
inline bool AskedWithNeeAsDefault(const ScriptedDialogHost& host, const std::string& start) {
  int asked = 0;
  for (const TShownBox& b : host.Boxes()) {
    if (b.message.rfind(start, 0) != 0) continue;
    if (!(b.buttons & mbNo) || !(b.buttons & mbDefaultNo)) return false;
    ++asked;
  }
  return asked > 0;
}

inline std::string StatementFixture(const char* name) { return (DataDir() / "import" / "statements" / name).string(); }


// "1 voor 1" on the line shown.
inline uint8_t OneByOne(TBookFiles& f, TLoadedFile& file) {
  return OnImportRoads(f, file, [](TImportBoekContext& c) { return Importeer1Execute(c); });
}

// The entry window as a user who presses OK on whatever it shows, after typing `fill` (its
// closing checks run as on a click).
struct TOKInEveryEntryWindow : TEditOSWindows {
  std::function<void(TOverschrForm2Model&)> fill;
  int shown = 0;
  int ShowEntryWindow(TOverschrForm2Model& m) override {
    ++shown;
    m.FormShow();
    if (fill) fill(m);
    return m.FormClose(mrOk) ? mrOk : mrCancel;
  }
};


}  // namespace kv::test
