// The sample book the program ships ("KVVoorbeeld.KVD"): the household of the Jansen family
// over 2023 and 2024, built here and written with the program's own writer. Run this test with
// KV_WRITE_SAMPLE_BOOK=<file> to write the book anew; it then checks the written file. A book that
// names a folder of the test run (a temporary folder) is refused and not left written: every new
// user opens this book.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "BookFileTestUtil.h"
#include "OpenBookFixture.h"
#include "engine/core/KZGroepLines.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/records/KVFontRecord.h"
#include "engine/storage/KVBackups.h"
#include "engine/storage/KVOpenBook.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVSettings.h"
#include "engine/storage/KVStoreFiles.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

struct TSampleSource {
  const char* naam;
  uint8_t type;
  int column;  // place on the worksheet
  int row;
};

// Balance sources first, then income, fixed and variable expenses.
constexpr TSampleSource kSources[] = {
    {"Betaalrekening", 1, 0, 0},          {"Spaarrekening", 1, 0, 1},        {"Portemonnee", 0, 0, 2},
    {"Hypotheek", 2, 0, 3},               {"Salaris", 3, 1, 0},              {"Kinderbijslag", 3, 1, 1},
    {"Rente", 5, 1, 2},                   {"Hypotheekrente", 4, 2, 0},       {"Energie", 4, 2, 1},
    {"Zorgverzekering", 4, 2, 2},         {"Internet en telefoon", 4, 2, 3}, {"Gemeentelijke belastingen", 4, 2, 4},
    {"Boodschappen", 6, 3, 0},            {"Kleding", 6, 3, 1},              {"Vervoer", 6, 3, 2},
    {"Vrije tijd", 6, 3, 3},
};
enum : int {
  kBetaal = 1, kSpaar, kPortemonnee, kHypotheek, kSalaris, kKinderbijslag, kRente, kHypotheekrente, kEnergie,
  kZorg, kInternet, kGemeente, kBoodschappen, kKleding, kVervoer, kVrijeTijd
};

const char* const kMaanden[] = {"januari", "februari", "maart",     "april",   "mei",      "juni",
                                "juli",    "augustus", "september", "oktober", "november", "december"};

// The household's book: sources with their worksheet places, start balances of 2023 carried
// into 2024, two years of bookings, three groups per year and a few counterparties.
void FillVoorbeeld(Book& book, TBookTables& tables) {
  SetDefaultOptions(book.Opties);
  // No file of a test run: the program's holiday file by its name (every reading puts it in the
  // settings folder of the computer), and no file of own days, which the first own day makes
  // beside the book where the user keeps it.
  book.Kalender.StandaardFeestdagBestand = "Feestdagen.txt";
  book.Kalender.EigenFeestdagBestand.clear();
  // The sample shows what the program can do: every part's ribbon page is shown.
  for (bool TOpties::*shown : SettingsRibbonPageFields()) book.Opties.*shown = true;
  const TOpties& o = book.Opties;
  book.FirstBoekjaar = 2023;
  book.LastBoekjaar = 2024;
  for (const TSampleSource& s : kSources) {
    WBronnen b;
    b.Naam = s.naam;
    b.Brontype = s.type;
    for (int y = 2023; y <= 2024; ++y) {
      const int k = YearSlot(y);
      b.SubPagina[k] = 1;
      b.ButtonX[k] = static_cast<int16_t>(30 + 230 * s.column);
      b.ButtonY[k] = static_cast<int16_t>(40 + 80 * s.row);
      b.AchtergrondKleur[k] = o.ColorBron;
      WriteFontRecord(b.ButtonFont[k].data(), o.DefButFont);
      // Balances of accounts, cash and the mortgage carry over into the next year.
      b.GekoppeldStartsaldo[k] = (y == 2024 && s.type <= 2) ? 1 : 0;
    }
    const int index = book.Bronnen.Add(b);
    book.Bronnen[index].EigenNummer = index;
  }
  book.Bronnen[kBetaal].IBANRekeningnummer = "NL98KVBK0123456789";
  book.Bronnen[kBetaal].SaldoBewakingDagen = 31;
  book.Bronnen[kBetaal].SBMinimumSaldo = 250;
  book.Bronnen[kSpaar].IBANRekeningnummer = "NL50KVBK0987654321";
  const int k2023 = YearSlot(2023);
  book.Bronnen[kBetaal].Startsaldo[k2023] = 1850.00;
  book.Bronnen[kSpaar].Startsaldo[k2023] = 12500.00;
  book.Bronnen[kPortemonnee].Startsaldo[k2023] = 80.00;
  book.Bronnen[kHypotheek].Startsaldo[k2023] = -215000.00;

  const char* const relaties[] = {"Supermarkt De Buurt", "Energie Noord", "Zorgverzekeraar Gezond Leven",
                                  "Gemeente Zwolle", "Werkgever Van Dijk Bouw"};
  for (int i = 0; i < 5; ++i) {
    KVRelaties r;
    r.Nummer = i + 1;
    r.Naam = relaties[i];
    r.Plaats = "Zwolle";
    book.Relaties.Add(r);
  }
  book.RelatieIdCounter = 5;

  std::vector<Overschrijvingen> txs;
  auto add = [&](int van, int naar, int y, int m, int d, double bedrag, const std::string& oms, const char* code,
                 int relatie = 0) {
    Overschrijvingen t = BookBuilder::Tx(van, naar, EncodeDate(y, m, d), bedrag, oms);
    t.Code = code;
    t.RelatieNummer = relatie;
    txs.push_back(t);
  };
  const double boodschappen[] = {87.35, 112.60, 64.95, 98.40, 121.15, 76.80};
  const double brandstof[] = {72.40, 68.15, 75.90, 61.30};
  for (int y = 2023; y <= 2024; ++y) {
    const bool later = y == 2024;
    for (int m = 1; m <= 12; ++m) {
      const std::string maand = std::string(kMaanden[m - 1]) + " " + std::to_string(y);
      add(kSalaris, kBetaal, y, m, 25, later ? 3280.00 : 3150.00, "Salaris " + maand, "OV", 5);
      if (m % 3 == 1) add(kKinderbijslag, kBetaal, y, m, 2, later ? 318.20 : 305.40, "Kinderbijslag kwartaal", "OV");
      add(kBetaal, kHypotheekrente, y, m, 1, 689.40, "Hypotheekrente " + maand, "IC");
      add(kBetaal, kHypotheek, y, m, 1, 356.20, "Aflossing hypotheek " + maand, "IC");
      add(kBetaal, kEnergie, y, m, 15, later ? 160.00 : 185.00, "Voorschot energie " + maand, "IC", 2);
      add(kBetaal, kZorg, y, m, 1, later ? 307.40 : 289.90, "Zorgpremie gezin " + maand, "IC", 3);
      add(kBetaal, kInternet, y, m, 20, 62.50, "Internet, tv en telefoon", "IC");
      if (m >= 2 && m <= 11) add(kBetaal, kGemeente, y, m, 28, later ? 84.10 : 78.20, "Termijn gemeentelijke belastingen", "IC", 4);
      for (int w = 0; w < 4; ++w)
        add(kBetaal, kBoodschappen, y, m, 3 + 7 * w, boodschappen[(m + w + y) % 6], "Boodschappen", "BEA", 1);
      add(kBetaal, kPortemonnee, y, m, 5, 100.00, "Geldautomaat", "GEA");
      add(kPortemonnee, kBoodschappen, y, m, 12, 18.50, "Markt", "KAS");
      add(kPortemonnee, kVrijeTijd, y, m, 19, 35.00, "Zwembad en ijsjes", "KAS");
      add(kBetaal, kVervoer, y, m, 9, brandstof[(m + y) % 4], "Tanken", "BEA");
      add(kBetaal, kVervoer, y, m, 23, brandstof[(m + y + 1) % 4], "Tanken", "BEA");
      add(kBetaal, kVrijeTijd, y, m, 14, 45.00, "Sportclub contributie", "IC");
      add(kBetaal, kSpaar, y, m, 26, 500.00, "Maandelijks sparen", "OV");
    }
    add(kBetaal, kKleding, y, 3, 18, 89.95, "Voorjaarsjassen", "BEA");
    add(kBetaal, kKleding, y, 5, 11, 45.00, "Schoenen", "BEA");
    add(kBetaal, kKleding, y, 9, 2, 134.50, "Schoolkleding", "BEA");
    add(kBetaal, kKleding, y, 11, 25, 59.99, "Winterkleding", "BEA");
    add(kBetaal, kVrijeTijd, y, 7, 20, later ? 1395.00 : 1250.00, "Vakantie Frankrijk", "OV");
    add(kSpaar, kBetaal, y, 7, 10, 800.00, "Vakantiegeld naar betaalrekening", "OV");
    add(kRente, kSpaar, y, 12, 31, later ? 312.85 : 187.40, "Rente spaarrekening", "OV");
    add(kBetaal, kZorg, y, 10, 8, 385.00, "Eigen risico", "IC", 3);
  }
  std::stable_sort(txs.begin(), txs.end(),
                   [](const Overschrijvingen& a, const Overschrijvingen& b) { return a.Datum < b.Datum; });
  int nummer = 0;
  for (Overschrijvingen& t : txs) {
    t.OSNummer = ++nummer;
    book.WOS.Append(book.WOS.NewBlock(t));
  }
  book.LastWOSNumber = nummer;

  struct TSampleGroup {
    const char* naam;
    uint8_t type;
    std::vector<int> leden;
    int column;
  };
  const TSampleGroup groups[] = {
      {"Inkomen", 1, {kSalaris, kKinderbijslag, kRente}, 1},
      {"Vaste lasten", 2, {kHypotheekrente, kEnergie, kZorg, kInternet, kGemeente}, 2},
      {"Huishoudgeld", 2, {kBoodschappen, kKleding, kVervoer, kVrijeTijd}, 3},
  };
  for (int y = 2023; y <= 2024; ++y) {
    for (const TSampleGroup& g : groups) {
      WGroepen r;
      r.Boekjaar = static_cast<uint16_t>(y);
      r.Naam = g.naam;
      r.Groeptype = g.type;
      r.WeergevenAlsButton = 1;
      r.ButtonKleur = o.ColorBron;
      WriteFontRecord(r.ButtonFont.data(), o.DefButFont);
      WriteFontRecord(r.SubFont.data(), o.DefSubFont);
      r.ButtonX = static_cast<int16_t>(30 + 230 * g.column);
      r.ButtonY = 480;
      r.SubPagina = 1;
      for (std::size_t k = 0; k < g.leden.size(); ++k) r.Bronnr[k] = static_cast<uint16_t>(g.leden[k]);
      r.AantalLeden = static_cast<int32_t>(g.leden.size());
      book.Groepen.Add(r);
    }
  }
  for (auto& year : book.SubPagNames) year[0] = "Algemeen";
  ResetYearButtonStyles(tables, o);
  BuildGroepArray(book);
  RebuildSaldos(book, 0, 0, false);
}

// Every transaction of the open book as its stored bytes, in list order.
std::vector<std::array<uint8_t, Overschrijvingen::kSize>> TransactionBytes(const Book& book) {
  std::vector<std::array<uint8_t, Overschrijvingen::kSize>> all;
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) all.push_back(RecordToBytes(static_cast<const Overschrijvingen&>(*p)));
  return all;
}

// The plain image of a book file scrambled under the no-password value, as the sample is.
std::string SamplePlainImage(const fs::path& file) {
  std::string bytes = test::ReadFileBytes(file);
  TFileKey key{};
  DeriveFileKey(PasswordInCapitals(kGeenWachtwoord), key);
  ScrambleBuffer(bytes, 1660, true, key);
  return bytes;
}

// What a book image names of a test run: a temporary folder or a test's scratch folder.
std::vector<std::string> TestRunNamesIn(const std::string& image) {
  std::vector<std::string> found;
  const std::string temp = fs::temp_directory_path().string();
  for (const std::string& mark : {temp + "/", std::string("/tmp/"), std::string("/var/tmp/"), std::string("kvtest-")}) {
    const std::size_t at = image.find(mark);
    if (at != std::string::npos) found.push_back(image.substr(at, 40));
  }
  return found;
}

double EndBalance(const Book& book, int bron, int year) {
  const WBronnen& b = book.Bronnen[bron];
  const int k = YearSlot(year);
  return b.Startsaldo[k] + b.Inkomsten[k] - b.Uitgaven[k];
}

}  // namespace

TEST(SampleBook, TheShippedSampleIsTheJansenHousehold) {
  const fs::path shipped = test::ShareDir() / "data" / "KVVoorbeeld.KVD";
  if (const char* out = std::getenv("KV_WRITE_SAMPLE_BOOK"); out && *out) {
    test::TBookFiles w;
    FillVoorbeeld(w.book, w.tables);
    const fs::path target = fs::absolute(out);
    w.session.DataFolder = target.parent_path().string() + "/";
    w.session.DataFileName = target.filename().string();
    w.state.CurrentPassword = kGeenWachtwoord;
    ASSERT_TRUE(KVStoreFiles2(w.ctx, true));
    const std::vector<std::string> named = TestRunNamesIn(SamplePlainImage(target));
    if (!named.empty()) fs::remove(target);
    ASSERT_EQ(named, std::vector<std::string>{}) << "the sample book would name a folder of this run: refused";
  }

  // The generated household, to compare the shipped file with.
  test::TBookFiles expected;
  FillVoorbeeld(expected.book, expected.tables);

  test::OpenFixture f;
  f.clock.Set(EncodeDate(2025, 1, 15));
  fs::copy_file(shipped, f.Path("KVVoorbeeld.KVD"));
  EXPECT_FALSE(IsMarkedOpen(f.Path("KVVoorbeeld.KVD")));
  ASSERT_TRUE(OpenNamedBook(f.ctx, f.Path("KVVoorbeeld.KVD")));
  EXPECT_EQ(f.host.Count(), 0u) << (f.host.Count() ? f.host.LastBox().message : "");
  EXPECT_EQ(f.session.DataFileVersion, -21);
  const Book& book = f.book;
  // It names nothing of the run that wrote it: no own days in a temporary folder anyone may write.
  EXPECT_EQ(TestRunNamesIn(SamplePlainImage(shipped)), std::vector<std::string>{});
  EXPECT_EQ(book.Kalender.EigenFeestdagBestand, "");

  EXPECT_EQ(book.FirstBoekjaar, 2023);
  EXPECT_EQ(book.LastBoekjaar, 2024);
  ASSERT_EQ(book.Bronnen.Count(), expected.book.Bronnen.Count());
  for (int i = 1; i <= book.Bronnen.Count(); ++i) {
    EXPECT_EQ(book.Bronnen[i].Naam, expected.book.Bronnen[i].Naam);
    EXPECT_EQ(book.Bronnen[i].Brontype, expected.book.Bronnen[i].Brontype);
    for (int y : {2023, 2024}) EXPECT_NEAR(EndBalance(book, i, y), EndBalance(expected.book, i, y), 0.005) << i << " " << y;
  }
  EXPECT_EQ(book.WOS.Count(), expected.book.WOS.Count());
  EXPECT_EQ(book.Groepen.Count(), 6);
  EXPECT_EQ(book.Relaties.Count(), 5);
  for (bool TOpties::*shown : SettingsRibbonPageFields()) EXPECT_TRUE(book.Opties.*shown);
  // A household that lives within its means: the current account stays positive.
  EXPECT_GT(EndBalance(book, kBetaal, 2024), 250.0);
  EXPECT_LT(EndBalance(book, kBetaal, 2024), 15000.0);
  EXPECT_NEAR(EndBalance(book, kHypotheek, 2024), -215000.00 + 24 * 356.20, 0.005);
}

// A computer whose clock lies behind the book (a flat clock battery, a date typed wrong): the
// sample book's household booked up to the end of 2024, read on 15 June 2024. Every transaction
// keeps its dates, the user is told once, and the book saved then is the book as it was.
TEST(SampleBook, AClockBehindTheBookKeepsEveryDateAndSaysSoOnce) {
  const fs::path shipped = test::ShareDir() / "data" / "KVVoorbeeld.KVD";
  // The book as a computer with the right date reads it.
  test::OpenFixture right;
  right.clock.Set(EncodeDate(2025, 1, 15));
  fs::copy_file(shipped, right.Path("KVVoorbeeld.KVD"));
  ASSERT_TRUE(OpenNamedBook(right.ctx, right.Path("KVVoorbeeld.KVD")));
  const auto asStored = TransactionBytes(right.book);
  const TDateTime behind = EncodeDate(2024, 6, 15);
  TDateTime last = 0;
  int after = 0, fromThatDay = 0;
  for (WOSPointer p = right.book.FirstWOS(); p; p = p->Next()) {
    last = std::max(last, p->Datum);
    if (p->Datum > behind) ++after;
    if (p->Datum >= behind) ++fromThatDay;
  }
  // 123 lie after that day; with the one of the day itself they are the 124 a reading that moved
  // later dates to today showed on 15 June.
  ASSERT_EQ(after, 123);
  ASSERT_EQ(fromThatDay, 124);

  test::OpenFixture f;
  f.clock.Set(behind + 0.4);
  fs::copy_file(shipped, f.Path("KVVoorbeeld.KVD"));
  ASSERT_TRUE(OpenNamedBook(f.ctx, f.Path("KVVoorbeeld.KVD")));
  EXPECT_TRUE(TransactionBytes(f.book) == asStored) << "a transaction was changed by the reading";
  ASSERT_EQ(f.host.Count(), 1u);
  EXPECT_EQ(f.host.Boxes()[0].message, ClockBehindBookMessage(behind, last, f.session.Regional.UserFormatSettings));
  EXPECT_NE(f.host.Boxes()[0].message.find("15-06-2024"), std::string::npos);
  EXPECT_NE(f.host.Boxes()[0].message.find("31-12-2024"), std::string::npos);
  for (int i = 1; i <= f.book.Bronnen.Count(); ++i)
    for (int y : {2023, 2024})
      EXPECT_EQ(EndBalance(f.book, i, y), EndBalance(right.book, i, y)) << f.book.Bronnen[i].Naam << " " << y;

  // Saved under the wrong clock and read again under the right one: nothing changed.
  ASSERT_TRUE(KVStoreFiles2(f.file, true));
  test::OpenFixture again;
  again.clock.Set(EncodeDate(2025, 1, 15));
  fs::copy_file(f.Path("KVVoorbeeld.KVD"), again.Path("KVVoorbeeld.KVD"));
  ASSERT_TRUE(OpenNamedBook(again.ctx, again.Path("KVVoorbeeld.KVD")));
  EXPECT_EQ(again.host.Count(), 0u) << (again.host.Count() ? again.host.LastBox().message : "");
  EXPECT_TRUE(TransactionBytes(again.book) == asStored) << "the saved book lost dates";
}

}  // namespace kv
