// A statement of 1,000 lines booked with "Alle" into a book with sources, counterparties,
// labels, history and import marks: every field of every transaction it books, the marks it
// leaves and the counterparties afterwards are compared with a golden file. The import is
// tuned for speed; this holds its results line for line. Recognition runs both ways (score
// mode and the plain one).
//
// To renew a golden file after an intended change: KV_WRITE_GOLDEN=1 writes the files into the
// source tree's test data; read the difference before committing it.
// The book, the statement (tests/support/SyntheticStatement.h) and the golden file:
// tests/data/transactions/import_1000.expected.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "BookFileTestUtil.h"
#include "SyntheticStatement.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVBankFormats.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportRead.h"
#include "engine/import/KVImportSession.h"
#include "engine/import/KVLineReaders.h"
#include "engine/transactions/KZImportBoeken.h"

namespace kv::test {
namespace {

// Doubles exactly, so that a difference in the last bit shows.
std::string GoldenNum(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.17g", v);
  return b;
}

std::string GoldenText(std::string s) {
  for (std::size_t k; (k = s.find("\r\n")) != std::string::npos;) s.replace(k, 2, "\\n");
  return s;
}

// Every field of a transaction, and a checksum of the record as the book file stores it (which
// also holds the bytes no field names).
std::string GoldenTransaction(const Book& book, const Overschrijvingen& t) {
  std::array<uint8_t, Overschrijvingen::kSize> rec{};
  WriteRecord(t, rec.data());
  uint64_t h = 1469598103934665603ull;
  for (uint8_t c : rec) h = (h ^ c) * 1099511628211ull;
  std::ostringstream o;
  o << t.OSNummer << '|' << t.GerelateerdeOSNummer << '|' << int(t.BFVastAantalAandelen) << '|'
    << int(t.ToekomstigeOSOverslaan) << '|' << int(t.BFVasteKosten) << '|' << int(t.Geimporteerd) << '|'
    << int(t.Valuta) << '|' << GoldenNum(t.OrigineelBedrag) << '|' << t.OSCode << '|' << t.VanBron << '|'
    << t.NaarBron << '|' << GoldenText(t.Omschrijving) << '|' << t.MachtigingID << '|' << t.IncassantID << '|'
    << t.Kenmerk << '|' << t.Boekjaar << '|' << GoldenNum(t.Datum) << '|' << GoldenNum(t.BoekDatum) << '|'
    << GoldenNum(t.RenteDatum) << '|' << GoldenNum(t.Bedrag) << '|' << GoldenNum(t.AantalAandelen) << '|'
    << GoldenNum(t.PrijsPerAandeel) << '|' << GoldenNum(t.Kosten) << '|' << int(t.AOSCode) << '|' << t.AOSJaar
    << '|' << t.RelatieNummer << '|' << t.AOSNummer << '|' << t.Code << '|' << t.OpmerkingNummer << '|'
    << GoldenText(GetRemarkText(book, t.OpmerkingNummer)) << '|' << t.Rekeningnummer << '|'
    << t.Tegenrekeningnummer << '|' << t.IBANRekeningnummer << '|' << t.IBANTegenrekeningnummer << '|'
    << int(t.Geselecteerd) << '|' << int(t.ImportBanknummer) << '|' << t.ImportCode << '|' << t.Marker << '|'
    << t.DigiDocNr << "|#" << std::hex << h << std::dec;
  return o.str();
}

std::string GoldenBook(const Book& book) {
  std::ostringstream out;
  out << "# transactions\n";
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) out << GoldenTransaction(book, *p) << '\n';
  out << "# import marks\n";
  for (int i = 1; i <= book.ImportedRecs.Count(); ++i) {
    const ImportedRec& m = book.ImportedRecs[i];
    out << int(m.Bank) << '|' << m.Rekening << '|' << m.Code << '\n';
  }
  out << "# counterparties\n";
  for (int i = 1; i <= book.Relaties.Count(); ++i) {
    const KVRelaties& r = book.Relaties[i];
    out << r.Nummer << '|' << r.Naam << '|' << r.Voornaam << '|' << r.Rekeningnummer << '|' << r.IBAN << '\n';
  }
  return out.str();
}

// The book of the import: a bank account holding the statement's own account; shops and firms
// as expense sources; counterparties with their accounts (some with import labels); last
// year's transactions to those names, for the recognition by history.
struct TGoldenImportBook {
  static constexpr const char* kOwnIban = "NL91ABNA0417164300";
  static constexpr std::array<const char*, 14> kShops = {
      "Bakkerij Korenaar", "Slagerij Van Dam", "Supermarkt Hoekstra", "Tankstation De Brug", "Drogisterij Lely",
      "Bouwmarkt Kramer",  "Boekhandel Dekker", "Apotheek Zuid",      "Fietsenmaker Bos",   "Kaashandel Smit",
      "Cafe De Zwaan",     "Warenhuis Vos",     "Bloemist Roos",      "Visboer Meijer"};
  static constexpr std::array<const char*, 10> kFirms = {
      "Energiebedrijf Noord", "Waterbedrijf Oost",  "Verzekeraar Anker", "Telefonie Plus", "Gemeente Veldhoven",
      "Woningstichting Thuis", "Zorgverzekeraar Wit", "Sportschool Fit",  "Krantenuitgever Dag", "Werkgever Jansen BV"};

  explicit TGoldenImportBook(TBookFiles& f) {
    BookBuilder build(f.book, 2022, 2023);
    bank = build.Bron("Betaalrekening", 1);
    f.book.Bronnen[bank].IBANRekeningnummer = kOwnIban;
    f.book.Bronnen[bank].Rekeningnummer = RekNrToNumber(kOwnIban);
    const int salaris = build.Bron("Salaris", 3);
    std::vector<int> sources;
    for (const char* s : kShops) {
      sources.push_back(build.Bron(s, 6));
      names.emplace_back(s);
    }
    for (const char* s : kFirms) {
      const bool income = std::string(s) == "Werkgever Jansen BV";
      const int bron = income ? salaris : build.Bron(std::string("Vaste lasten ") + s, 6);
      sources.push_back(bron);
      names.emplace_back(s);
      KVRelaties r;
      r.Nummer = f.book.Relaties.Count() + 1;
      r.Naam = s;
      r.IBAN = SyntheticIban(s);
      r.Rekeningnummer = RekNrToNumber(r.IBAN);
      if (r.Nummer % 3 == 0) r.Importlabels[0] = std::string(s).substr(0, 12);
      f.book.Relaties.Add(r);
    }
    f.book.RelatieIdCounter = f.book.Relaties.Count();
    for (int k = 0; k < 4; ++k) {
      ImportLabel l;
      l.Importeerlabel = std::string(kShops[static_cast<std::size_t>(k)]).substr(0, 10);
      l.BronNummer = sources[static_cast<std::size_t>(k)];
      l.Positie = 1;
      f.book.ImportLabels.Add(l);
    }
    // Last year's history: each name paid a few times from the bank account.
    for (int k = 0; k < 120; ++k) {
      const std::size_t n = static_cast<std::size_t>(k) % names.size();
      const int bron = sources[n];
      const bool income = bron == salaris;
      Overschrijvingen t = BookBuilder::Tx(income ? bron : bank, income ? bank : bron, EncodeDate(2022, k % 12 + 1, k % 27 + 1),
                                           10.0 + k, names[n] + " " + std::to_string(k));
      t.RelatieNummer = n >= kShops.size() ? static_cast<int32_t>(n - kShops.size() + 1) : 0;
      EXPECT_TRUE(InsertWOS(f.book, f.session, t));
    }
    f.session.CurBoekjaar = 2023;
    settings = (f.dir.Path() / "settings").string() + "/";
    std::filesystem::create_directories(settings);
    std::filesystem::copy_file(ShareDir() / "bankformaten300.csv", settings + "bankformaten300.csv");
  }

  int bank = 0;
  std::vector<std::string> names;
  std::string settings;
};

class ImportGolden : public ::testing::TestWithParam<bool> {};

TEST_P(ImportGolden, AThousandLinesBookTheSameTransactionsAndMarks) {
  const bool scoreMode = GetParam();
  TBookFiles f;
  TGoldenImportBook world(f);

  TSyntheticStatementSpec spec;
  spec.Lines = 1000;
  spec.Year = 2023;  // before "today" of the tests: no line lies in the future
  spec.OwnIban = TGoldenImportBook::kOwnIban;
  spec.KnownNames = world.names;
  const std::string file = (f.dir.Path() / "afschrift_1000.csv").string();
  {
    std::ofstream out(file, std::ios::binary);
    out << SyntheticStatement(spec);
  }

  TImportContext ctx(f.book, f.session);
  TImportSession imp(ctx);
  ctx.Folders.Settings = world.settings;
  ctx.Folders.Shipped = ShareDir().string() + "/";
  ReadBankFormats(f.session, f.book, ctx.Folders);
  InstallLineReaders(ctx);
  int id = 0;
  ASSERT_TRUE(GetImportFormat(ctx, file, id));
  ASSERT_EQ(id, 21);
  ctx.FormatId = id;
  SetSepaTags(ctx, id);
  LoadImportFile(ctx, file);
  ASSERT_EQ(ctx.ImportRecCount + 1, 1000);
  ctx.DubbeleNietImporteren = true;
  imp.Herkenning.ScoreMode = scoreMode;
  imp.FileLoaded();
  // Some lines are not to be imported: their marks go into the book before "Alle".
  for (int i : {3, 50, 51, 400, 999}) {
    ctx.CurIndex = i;
    imp.UpdateFields(TImportMove::Stay);
    imp.NietImporterenExecute();
  }
  // Each mark with the two records of its line's fingerprint.
  ASSERT_EQ(f.book.ImportedRecs.Count(), 15);

  TOverschrForm2Model model(f.book, f.session);
  TEditOSWindows windows;
  TEditOSContext os{f.book, f.session, model, nullptr, windows, {}};
  TImportBoekContext c{imp, os};
  f.host.Answer(mrYes);  // more than 200 lines: "Wilt u doorgaan?"
  const TAlleImporterenResult r = AlleImporterenExecute(c);
  EXPECT_TRUE(f.host.AllAnswersUsed());
  EXPECT_GT(r.Geboekt, 300);
  EXPECT_GT(r.ZonderBron, 0);

  std::ostringstream summary;
  summary << "# booked " << r.Geboekt << ", without source " << r.ZonderBron << '\n';
  const std::string got = summary.str() + GoldenBook(f.book);
  // Both ways of recognising find the same sources for these lines: one golden file.
  const std::string name = "transactions/import_1000.expected";
  if (std::getenv("KV_WRITE_GOLDEN") != nullptr) {
    std::ofstream(DataDir() / name, std::ios::binary) << got;
    GTEST_SKIP() << "golden file written";
  }
  const std::string want = Expected(name);
  if (got != want) {
    // The first differing line, readable.
    std::istringstream a(got), b(want);
    std::string la, lb;
    int line = 1;
    while (std::getline(a, la) && std::getline(b, lb) && la == lb) ++line;
    FAIL() << "differs from " << name << " at line " << line << "\n got: " << la << "\nwant: " << lb;
  }
}

INSTANTIATE_TEST_SUITE_P(Recognition, ImportGolden, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Score" : "Plain"; });

}  // namespace
}  // namespace kv::test
