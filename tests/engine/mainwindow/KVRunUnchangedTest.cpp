// What the close and the automatic save write once the book was saved inside the session: nothing
// while the book stays as that save wrote it (whatever the save wrote: a booking before the last,
// a deletion, an import, a date changed, a split, a setting), and every change after it. Held
// against a plain oracle: what a save would write now, laid out and compared byte for byte with
// what the book file holds, deciphered. Random sessions on a book with every record kind and every
// field filled (two fixed seeds here; KV_UNCHANGED_SEEDS=N, or A-B, runs seeds 1..N or A..B), and a
// named case for each kind of change.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BookFileTestUtil.h"
#include "../transactions/ImportRoads.h"
#include "FullBook.h"
#include "RunFixture.h"
#include "SyntheticStatement.h"
#include "engine/core/KVCodeer.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/platform/KVBinary.h"
#include "engine/mainwindow/KZRenteDatums.h"
#include "engine/storage/KVBookFormat.h"
#include "engine/storage/KVBookSource.h"
#include "engine/storage/KVPasswords.h"
#include "engine/storage/KVSettings.h"
#include "engine/storage/KVStoreFiles.h"
#include "engine/transactions/KZImportBoeken.h"
#include "engine/transactions/KZOSBewerkingen.h"
#include "engine/transactions/TOverschrForm2Model.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Transactions the book holds besides the full book's own, over its two years.
constexpr int kBooked = 240;
constexpr int kSteps = 70;
constexpr uint32_t kCiSeeds[] = {20241215u, 7u};

// The sources of the full book (FillFullBook).
constexpr int kBank = 1, kSalaris = 2, kBoodschappen = 3;

enum class TGuard { None, Scrambler, Aes };

std::string PasswordOf(TGuard g) {
  switch (g) {
    case TGuard::None: return kGeenWachtwoord;
    case TGuard::Scrambler: return "Geheim#25";
    default: return "Huishouden-2025-lang!";
  }
}

// A transaction between two of the full book's sources with every field a user or a statement
// fills, booked on `date`, its interest date a few days later.
Overschrijvingen FilledOn(const Book& book, std::mt19937& rng, TDateTime date, const std::string& omschrijving) {
  const bool income = rng() % 3 == 0;
  Overschrijvingen t = BookBuilder::Filled(income ? kSalaris : kBank, income ? kBank : kBoodschappen, date,
                                           static_cast<double>(rng() % 90000 + 1) / 100, omschrijving);
  t.RenteDatum = date + static_cast<double>(rng() % 4);
  t.OpmerkingNummer = 1;
  t.RelatieNummer = 1;
  ListedBy(book, t);
  return t;
}

TDateTime RandomDay(std::mt19937& rng) {
  // The book's two years, up to the tests' day.
  const TDateTime first = EncodeDate(2023, 1, 1);
  return first + static_cast<double>(rng() % static_cast<uint32_t>(EncodeDate(2024, 6, 14) - first));
}

// The full book with kBooked more transactions, written as this version writes it, protected by
// `guard`, its open marker cleared: the household's book file at `path`.
void WriteHouseholdBook(const std::string& path, TGuard guard) {
  test::TBookFiles f;
  test::FillFullBook(f.book, f.session);
  std::mt19937 rng(4711);
  for (int i = 0; i < kBooked; ++i)
    ASSERT_TRUE(InsertWOS(f.book, f.session, FilledOn(f.book, rng, RandomDay(rng), "Boeking " + std::to_string(i))));
  TOpties& o = f.book.Opties;
  o.AskForNewYear = false;
  o.AutoBackup = true;
  o.BackupConfirm = true;  // the timer asks before it saves
  o.DefaultVanBronImportBron = kSalaris;
  o.DefaultNaarBronImportBron = kBoodschappen;
  f.session.BookLoaded = 1;
  SetBookProtection(f.state, guard == TGuard::Aes, PasswordOf(guard));
  ASSERT_TRUE(KVStoreFiles2(f.ctx, true));
  fs::copy_file(f.Path(), path, fs::copy_options::overwrite_existing);
}

// The book file as the oracle sees it: its plain image, deciphered as the session's book is
// protected, and the file itself (a save replaces it: another inode).
struct TFileSeen {
  std::string plain;
  ino_t inode = 0;
};

TFileSeen SeeFile(const std::string& path, TGuard guard) {
  TFileSeen seen;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return seen;
  seen.inode = st.st_ino;
  TBookFileBytes bytes(path);
  TFileKey key{};
  if (guard != TGuard::Aes) {
    EXPECT_TRUE(DeriveFileKey(PasswordInCapitals(PasswordOf(guard)), key));
  }
  TBookPlainSource source =
      guard == TGuard::Aes ? TBookPlainSource::Aes(bytes, PasswordOf(guard)) : TBookPlainSource::Scrambled(bytes, key);
  std::vector<uint8_t> piece(source.PieceSize());
  for (std::size_t n; (n = source.Next(piece.data())) > 0;)
    seen.plain.append(reinterpret_cast<const char*>(piece.data()), n);
  return seen;
}

// Whether the book file was written between the two looks: replaced, or any byte but the open
// marker other.
bool Written(const TFileSeen& before, const TFileSeen& after) {
  if (before.inode != after.inode || before.plain.size() != after.plain.size()) return true;
  for (std::size_t i = 0; i < before.plain.size(); ++i)
    if (i != kOpenMarkerOffset && before.plain[i] != after.plain[i]) return true;
  return false;
}

// Two plain images hold the same book: the same bytes, but for the sources' year totals
// (received and paid), which the reading makes anew from the transactions: the session keeps them
// by adding and taking off each booking, the reading sums them in the list's order, and the two
// may differ in the last bits of a double. Those agree to the cent. (What the opening works out
// is written with the user's next change, not before: KVOpenBook.)
bool SameBook(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  if (a.size() < kScramblerPlainLength) return a == b;
  const auto* pa = reinterpret_cast<const uint8_t*>(a.data());
  const auto* pb = reinterpret_cast<const uint8_t*>(b.data());
  constexpr std::size_t kCountsAt = 4 + kOptiesSize;
  const std::size_t transactions = static_cast<std::size_t>(GetInt32(pa + kCountsAt));
  const std::size_t sources = static_cast<std::size_t>(GetInt32(pa + kCountsAt + 4));
  constexpr std::size_t kTotalsFrom = 1323, kTotalsTo = 1891 + kYearSlots * 8;  // Inkomsten, Uitgaven
  std::size_t at = 0;
  for (std::size_t k = 0; k < sources; ++k) {
    const std::size_t source = kScramblerPlainLength + transactions * Overschrijvingen::kSize + k * WBronnen::kSize;
    if (source + WBronnen::kSize > a.size()) return false;
    if (std::memcmp(pa + at, pb + at, source + kTotalsFrom - at) != 0) return false;
    for (std::size_t t = source + kTotalsFrom; t < source + kTotalsTo; t += 8)
      if (!(std::fabs(GetDouble(pa + t) - GetDouble(pb + t)) < 0.005)) return false;
    at = source + kTotalsTo;
  }
  return std::memcmp(pa + at, pb + at, a.size() - at) == 0;
}

// The oracle: whether a save now would write other bytes than `held`, the plain image the file
// holds since the session last wrote it, or the one the session would have written right after
// its opening (what the opening works out, such as the year totals, is written with the user's
// next change, not before: KVOpenBook). The image is laid out with the moment of that save and
// the open marker it holds (the save's stamp is no part of the book).
bool SaveWouldDiffer(const TKVRun& run, const std::string& held) {
  if (held.size() < 4 + kOptiesSize) return true;
  const TOpties stamped = ReadOpties(reinterpret_cast<const uint8_t*>(held.data()) + 4);
  const TSaveStamp stamp{stamped.RandomByte1, stamped.RandomByte2, stamped.LastDate};
  return BookImageAsSaved(run.FileContext, stamped.FileOpened == 0, stamp) != held;
}

// What the session would write right after its opening, with the stamp the file holds.
std::string AsOpened(const TKVRun& run, const std::string& file) {
  const TOpties stamped = ReadOpties(reinterpret_cast<const uint8_t*>(file.data()) + 4);
  return BookImageAsSaved(run.FileContext, stamped.FileOpened == 0,
                          {stamped.RandomByte1, stamped.RandomByte2, stamped.LastDate});
}

// The run on the household's book, with the main window's settings it shows (its ribbon pages,
// the page left active, its notes), as the window shows them once the book is open.
class Unchanged : public Run {
protected:
  void Household(TGuard g) {
    guard = g;
    windows.password = g == TGuard::None ? "" : PasswordOf(g);
    WriteHouseholdBook(book, g);
    InstallDialogHost(&host);  // the writer's own host is gone with it
    // Opened and saved once, as the household's sessions leave it: what an opening works out
    // (the sources' year totals) is the file's.
    auto run = Opened();
    ASSERT_TRUE(run->Save(false, false, false));
    run->SaveOnClose = false;
    run->Close();
  }
  std::unique_ptr<TKVRun> OpenHousehold() {
    auto run = Opened();
    const TOpties& o = run->book.Opties;
    shown.SecondCurrency = o.LatestCur;
    shown.NotesVisible = o.MemoActive;
    const auto pages = SettingsRibbonPageFields();
    for (std::size_t i = 0; i < pages.size(); ++i) shown.RibbonPageVisible[i] = o.*pages[i];
    shown.ActiveRibbonPage = o.MainFormRibbonTabSel;
    run->FileContext.window = [this]() { return shown; };
    const TFileSeen file = See();
    EXPECT_TRUE(SameBook(file.plain, AsOpened(*run, file.plain))) << "the book read is not the file's";
    held = AsOpened(*run, file.plain);
    return run;
  }
  TFileSeen See() const { return SeeFile(book, guard); }
  bool WouldDiffer(const TKVRun& run) const { return SaveWouldDiffer(run, held); }
  // What the file holds after a step that wrote it.
  void Note(const TFileSeen& before, const TFileSeen& after) {
    if (Written(before, after)) held = after.plain;
  }

  // The timer's turn: asked when a save would write (answered `yes`), nothing otherwise.
  void Tick(TKVRun& run, bool yes) {
    const TFileSeen before = See();
    const bool differ = WouldDiffer(run);
    host.Clear();
    if (differ) host.Answer(yes ? mrYes : mrNo);
    run.AutoSave.Follow(true, 0);
    run.AutoSave.LastSaveMs = run.ElapsedMs() - static_cast<int64_t>(run.book.Opties.BackupTime) * 60000 - 1;
    EXPECT_TRUE(run.AutoSaveTick(true));
    EXPECT_EQ(host.Count(), differ ? 1u : 0u) << (host.Count() ? host.LastBox().message : "");
    const TFileSeen after = See();
    EXPECT_EQ(Written(before, after), differ && yes)
        << "a save would write " << (differ ? "other" : "the same") << " bytes";
    Note(before, after);
  }
  // Ctrl+S: written whatever changed, and then the file holds what a save would write.
  void SaveByHand(TKVRun& run) {
    const TFileSeen before = See();
    host.Clear();
    EXPECT_TRUE(run.Save(true, false, false));
    const TFileSeen after = See();
    EXPECT_TRUE(Written(before, after));
    Note(before, after);
    EXPECT_FALSE(WouldDiffer(run)) << "the file holds what the save wrote";
  }
  // The close, which writes exactly when a save would write other bytes and asks nothing; the
  // book opened again is the session's.
  std::unique_ptr<TKVRun> CloseAndReopen(std::unique_ptr<TKVRun> run) {
    const TFileSeen before = See();
    const bool differ = WouldDiffer(*run);
    constexpr TSaveStamp kCompared{9, 99, 45500.5};
    const std::string session = BookImageAsSaved(run->FileContext, true, kCompared);
    host.Clear();
    run->Close();
    EXPECT_EQ(host.Count(), 0u) << (host.Count() ? host.LastBox().message : "");
    EXPECT_EQ(Written(before, See()), differ) << "a save would write " << (differ ? "other" : "the same") << " bytes";
    run.reset();
    host.Clear();
    auto again = OpenHousehold();
    EXPECT_TRUE(SameBook(BookImageAsSaved(again->FileContext, true, kCompared), session))
        << "the book read again is not the session's";
    return again;
  }

  TGuard guard = TGuard::None;
  TMainWindowSettings shown;
  std::string held;  // the oracle's file: see SaveWouldDiffer
};

// --- The changes a session makes ------------------------------------------------------------------

WOSPointer NthListed(const Book& book, int n) {
  WOSPointer p = book.FirstWOS();
  for (int i = 0; p && i < n; ++i) p = p->Next();
  return p;
}

WOSPointer AnyListed(const Book& book, std::mt19937& rng) {
  return NthListed(book, static_cast<int>(rng() % static_cast<uint32_t>(std::max(book.WOS.Count(), 1))));
}

void BookAnywhere(TKVRun& run, std::mt19937& rng) {
  ASSERT_TRUE(InsertWOS(run.book, run.session,
                        FilledOn(run.book, rng, RandomDay(rng), "Geboekt " + std::to_string(rng() % 1000))));
}

void BookBeforeTheLast(TKVRun& run, std::mt19937& rng) {
  const WOSPointer m = NthListed(run.book, run.book.WOS.Count() / 2);
  ASSERT_TRUE(InsertWOS(run.book, run.session, FilledOn(run.book, rng, m->BoekDatum, "Bon van vorige week")));
}

void DeleteOne(TKVRun& run, std::mt19937& rng) {
  ASSERT_TRUE(DeleteOS(run.book, run.session, AnyListed(run.book, rng), false, true, true, false));
}

void Redate(TKVRun& run, std::mt19937& rng) {
  const WOSPointer p = AnyListed(run.book, rng);
  Overschrijvingen moved = *p;
  moved.BoekDatum = moved.RenteDatum = moved.Datum = RandomDay(rng);
  moved.Boekjaar = static_cast<uint16_t>(YearOf(moved.Datum));
  ASSERT_TRUE(DeleteAndReinsertOS(run.book, run.session, p, moved));
}

void Split(TKVRun& run, std::mt19937& rng) {
  HalvesWindow window(run.book, run.session);
  WOSPointer p = AnyListed(run.book, rng);
  // A fund's booking is split as a whole by its own road: a plain one here.
  while (p->OSCode != 0 || p->AantalAandelen != 0) p = p->Next() ? p->Next() : run.book.FirstWOS();
  ASSERT_EQ(SplitOS(run.book, run.session, p, window), 2);
}

// A statement of the book's bank account, read as the import window reads it and booked with
// "Alle", every question answered "Ja".
void ImportAll(TKVRun& run, const std::string& folder, uint32_t seed) {
  TSyntheticStatementSpec spec;
  spec.Lines = 6;
  spec.Year = 2023;
  spec.OwnIban = run.book.Bronnen[kBank].IBANRekeningnummer;
  spec.Seed = seed;
  const std::string file = folder + "afschrift" + std::to_string(seed) + ".csv";
  test::WriteFileBytes(file, SyntheticStatement(spec));
  test::TLoadedFile loaded(run.book, run.session, run.Folders.GrafOptFolder, file);
  TOverschrForm2Model model(run.book, run.session);
  TEditOSWindows windows;
  TEditOSContext os{run.book, run.session, model, nullptr, windows, {}};
  TImportBoekContext c{loaded.imp, os};
  const int before = run.book.WOS.Count();
  AlleImporterenExecute(c);
  EXPECT_GT(run.book.WOS.Count(), before) << "the statement's lines are booked";
}

}  // namespace

// Each kind of change, saved (by hand or by the timer), followed by the timer's turn and the close
// with nothing changed since: the timer asks nothing and writes nothing, the close writes nothing,
// and the book read again is the one saved. One change after it, and the timer asks and writes.
TEST_F(Unchanged, AfterASaveNothingIsWrittenUntilTheNextChange) {
  struct Case {
    const char* what;
    std::function<void(TKVRun&, std::mt19937&)> change;
  } cases[] = {
      {"a booking before the last", [](TKVRun& r, std::mt19937& g) { BookBeforeTheLast(r, g); }},
      {"a booking at the end",
       [](TKVRun& r, std::mt19937& g) {
         ASSERT_TRUE(InsertWOS(r.book, r.session, FilledOn(r.book, g, r.book.WOS.Last()->Datum + 1, "Achteraan")));
       }},
      {"a deletion", [](TKVRun& r, std::mt19937& g) { DeleteOne(r, g); }},
      {"a date changed", [](TKVRun& r, std::mt19937& g) { Redate(r, g); }},
      {"a split", [](TKVRun& r, std::mt19937& g) { Split(r, g); }},
      {"an import with \"Alle\"",
       [this](TKVRun& r, std::mt19937&) {
         host.AnswerEvery(mrYes);
         ImportAll(r, data, 31);
         host.AnswerEvery(0);
       }},
      {"a setting of the book", [](TKVRun& r, std::mt19937&) { r.book.Opties.SnapOn = !r.book.Opties.SnapOn; }},
      {"a ribbon page hidden",
       [this](TKVRun&, std::mt19937&) { shown.RibbonPageVisible[2] = !shown.RibbonPageVisible[2]; }},
      {"a source renamed", [](TKVRun& r, std::mt19937&) { r.book.Bronnen[kBoodschappen].Naam = "Supermarkt"; }},
      {"the book shown by interest dates",
       [](TKVRun& r, std::mt19937&) {
         RenteBoekDatumsExecute(r.book);
         ASSERT_TRUE(r.book.Opties.ShowRenteDate);
       }},
      {"a booking while interest dates are shown",
       [](TKVRun& r, std::mt19937& g) {
         RenteBoekDatumsExecute(r.book);
         BookBeforeTheLast(r, g);
       }},
  };
  for (const TGuard g : {TGuard::None, TGuard::Aes}) {
    for (const bool byTimer : {false, true}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (byTimer ? ", saved by the timer" : ", saved by hand") +
                     (g == TGuard::Aes ? ", AES" : ""));
        Household(g);
        std::mt19937 rng(99);
        auto run = OpenHousehold();
        Tick(*run, true);  // nothing to save yet
        c.change(*run, rng);
        ASSERT_TRUE(WouldDiffer(*run)) << "the change is one a save writes";
        EXPECT_TRUE(run->ChangedSinceOpened());
        if (byTimer)
          Tick(*run, true);
        else
          SaveByHand(*run);
        EXPECT_FALSE(run->ChangedSinceOpened());
        Tick(*run, true);
        Tick(*run, true);
        run = CloseAndReopen(std::move(run));
        EXPECT_FALSE(run->ChangedSinceOpened());
        // One change more: the timer asks and writes it.
        run->book.Opties.SnapOn = !run->book.Opties.SnapOn;
        Tick(*run, true);
        EXPECT_FALSE(run->ChangedSinceOpened());
        run->SaveOnClose = false;
        run->Close();
        fs::remove(book);
      }
    }
  }
}

// A change undone before the timer's turn (a setting switched and back, a page hidden and shown)
// leaves nothing to write: the timer asks nothing.
TEST_F(Unchanged, AChangeUndoneLeavesNothingToWrite) {
  Household(TGuard::Scrambler);
  std::mt19937 rng(5);
  auto run = OpenHousehold();
  BookBeforeTheLast(*run, rng);
  SaveByHand(*run);
  run->book.Opties.SnapOn = !run->book.Opties.SnapOn;
  shown.RibbonPageVisible[1] = !shown.RibbonPageVisible[1];
  EXPECT_TRUE(run->ChangedSinceOpened());
  run->book.Opties.SnapOn = !run->book.Opties.SnapOn;
  shown.RibbonPageVisible[1] = !shown.RibbonPageVisible[1];
  EXPECT_FALSE(run->ChangedSinceOpened());
  Tick(*run, true);
  CloseAndReopen(std::move(run))->Close();
}

namespace {

std::vector<uint32_t> SessionSeeds() {
  std::vector<uint32_t> seeds(std::begin(kCiSeeds), std::end(kCiSeeds));
  if (const char* v = std::getenv("KV_UNCHANGED_SEEDS"); v && *v) {
    const std::string s = v;
    const std::size_t dash = s.find('-');
    const uint32_t from = dash == std::string::npos ? 1 : static_cast<uint32_t>(std::stoul(s.substr(0, dash)));
    const uint32_t to = static_cast<uint32_t>(std::stoul(dash == std::string::npos ? s : s.substr(dash + 1)));
    seeds.clear();
    for (uint32_t k = from; k <= to; ++k) seeds.push_back(k);
  }
  return seeds;
}

}  // namespace

// Random sessions: bookings anywhere, deletions, dates changed, splits, imports with "Alle",
// settings of the book and of the main window (also switched back), the book shown by interest
// dates and back, saves by hand, the timer's turns (answered "Ja" and "Nee") and closes with the
// book opened again. After every step the file was written exactly when a save would write other
// bytes than it holds, the look says "changed" exactly then, and every book read again is the
// session's.
TEST_F(Unchanged, RandomSessionsWriteExactlyWhenTheBytesWouldDiffer) {
  const std::vector<uint32_t> seeds = SessionSeeds();
  int saves = 0, unchangedTurns = 0;
  for (const uint32_t seed : seeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    Household(static_cast<TGuard>(seed % 3));
    auto run = OpenHousehold();
    std::string steps;
    const bool failedBefore = HasFailure();
    for (int step = 0; step < kSteps && HasFailure() == failedBefore; ++step) {
      const uint32_t kind = rng() % 16;
      steps += std::to_string(kind) + " ";
      SCOPED_TRACE("steps " + steps);
      const TFileSeen before = See();
      switch (kind) {
        case 0: BookAnywhere(*run, rng); break;
        case 1: BookBeforeTheLast(*run, rng); break;
        case 2: DeleteOne(*run, rng); break;
        case 3: Redate(*run, rng); break;
        case 4: Split(*run, rng); break;
        case 5:
          host.AnswerEvery(mrYes);
          ImportAll(*run, data, seed * 100 + static_cast<uint32_t>(step));
          host.AnswerEvery(0);
          break;
        case 6: run->book.Opties.SnapOn = !run->book.Opties.SnapOn; break;
        case 7: {
          const std::size_t page = rng() % shown.RibbonPageVisible.size();
          shown.RibbonPageVisible[page] = !shown.RibbonPageVisible[page];
          break;
        }
        case 8: RenteBoekDatumsExecute(run->book); break;
        case 9: run->book.Bronnen[1 + static_cast<int>(rng() % 3)].Naam = "Bron " + std::to_string(rng() % 4); break;
        case 10:
          SaveByHand(*run);
          ++saves;
          break;
        case 11:
        case 12:
        case 13: {
          const bool differ = WouldDiffer(*run);
          Tick(*run, rng() % 4 != 0);
          if (!differ) ++unchangedTurns;
          break;
        }
        default: {
          if (!WouldDiffer(*run)) ++unchangedTurns;
          run = CloseAndReopen(std::move(run));
          break;
        }
      }
      if (kind <= 9) {
        EXPECT_FALSE(Written(before, See())) << "a change alone writes nothing";
      }
      EXPECT_EQ(run->ChangedSinceOpened(), WouldDiffer(*run));
    }
    run->SaveOnClose = false;
    run->Close();
    run.reset();
    fs::remove(book);
  }
  RecordProperty("seeds", static_cast<int>(seeds.size()));
  std::printf("%zu sessions, %d saves by hand, %d turns and closes with nothing to write\n", seeds.size(), saves,
              unchangedTurns);
  EXPECT_GT(unchangedTurns, 0);
}

}  // namespace kv
