// A book saved while interest dates count ("Rentedatums gebruiken", Ctrl+D): the file holds the
// transactions by booking dates, in the order the booking dates' view gives them, as a book of
// booking dates that every version reads, with a mark that brings the interest dates' view back
// when the book is opened. Switching back after the opening gives every day the order it was
// booked in, with every balance the account had. A book an earlier version saved while interest
// dates counted reads as that version read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "BookFileTestUtil.h"
#include "TestPaths.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/records/KVRecordIO.h"
#include "engine/mainwindow/KZRenteDatums.h"
#include "engine/storage/KVBookFingerprint.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"

namespace kv::test {
namespace {

constexpr TSaveStamp kRenteStamp{17, 201, 45456.5};
// Where the settings lie in a book image, and the fields of the mark in them.
constexpr std::size_t kSettingsAt = 4;
constexpr std::size_t kShowRenteDateAt = kSettingsAt + 1081;
constexpr std::size_t kMarkAt = kSettingsAt + 1164;
constexpr std::size_t kMarkEnd = kSettingsAt + 1181;
constexpr std::size_t kLastDateAt = kSettingsAt + 2;
constexpr std::size_t kTransactionsAt = kSettingsAt + kOptiesSize + 40 + 17;

// A statement line of the bank booked by its booking date, its interest date beside it, with
// every field filled, the fingerprint of its line among the kept bytes too: the place a save
// writes there must leave it whole.
Overschrijvingen Filled(int van, int naar, TDateTime boek, TDateTime rente, double bedrag, const std::string& oms) {
  Overschrijvingen t = BookBuilder::Filled(van, naar, boek, bedrag, oms);
  t.RenteDatum = rente;
  t.Geimporteerd = 1;
  t.ImportBanknummer = 57;
  t.ImportCode = 4711;
  SetImportVingerafdruk(t, std::hash<std::string>{}(oms) | 1);
  return t;
}

// The bank of the household: 1 March Loon +900; 4 March Rente +16 (interest date 6 March), Koffie
// -2, Boete -9 (interest date 2 March), Huur -500; 5 March Bakker -7 (interest date 3 March); 6 March
// Melk -1. Booked in this order, by booking dates.
struct TRenteBook {
  explicit TRenteBook(TBookFiles& f) : f(f) {
    BookBuilder build(f.book, 2024, 2024);
    bank = build.Bron("Bank", 1);
    loon = build.Bron("Loon", 3);
    winkel = build.Bron("Winkel", 6);
    huur = build.Bron("Huur", 4);
    struct Tx {
      const char* oms;
      int van, naar, boek, rente;
      double bedrag;
    } txs[] = {{"Loon", loon, bank, 1, 1, 900},  {"Rente", loon, bank, 4, 6, 16}, {"Koffie", bank, winkel, 4, 4, 2},
               {"Boete", bank, winkel, 4, 2, 9}, {"Huur", bank, huur, 4, 4, 500}, {"Bakker", bank, winkel, 5, 3, 7},
               {"Melk", bank, winkel, 6, 6, 1}};
    for (const Tx& t : txs)
      EXPECT_TRUE(
          InsertWOS(f.book, f.session, Filled(t.van, t.naar, D(2024, 3, t.boek), D(2024, 3, t.rente), t.bedrag, t.oms)))
          << t.oms;
  }
  TBookFiles& f;
  int bank = 0, loon = 0, winkel = 0, huur = 0;
};

// Every listed transaction's bytes in list order, without the number the reading gives anew and
// the place in the view by interest dates a save wrote into its kept bytes.
std::vector<std::array<uint8_t, Overschrijvingen::kSize>> Listed(const Book& book) {
  std::vector<std::array<uint8_t, Overschrijvingen::kSize>> out;
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) {
    Overschrijvingen r = *p;
    r.OSNummer = 0;
    out.push_back(RecordToBytes(r));
    std::fill_n(out.back().begin() + Overschrijvingen::kRentePlaatsAt, 4, uint8_t{0});
  }
  return out;
}

// Every day of a source: its transactions in list order with the balance after each (in cents).
using TDays = std::map<double, std::vector<std::pair<std::string, long long>>>;
TDays Days(const Book& book, int bron) {
  TDays out;
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) {
    if (p->VanBron != bron && p->NaarBron != bron) continue;
    auto& day = out[p->Datum];
    long long saldo =
        day.empty() ? std::llround(BronSaldoOnDate(book, bron, p->Datum - 1, true) * 100) : day.back().second;
    saldo += std::llround((p->NaarBron == bron ? p->Bedrag : -p->Bedrag) * 100);
    day.emplace_back(p->Omschrijving, saldo);
  }
  return out;
}

// The book read from `image` into `g`, with its balances computed as the opening computes them.
void Read(TBookFiles& g, const std::string& image, int threads = 0) {
  g.ctx.readThreads = threads;
  const TBookReadResult r = ReadBookImage(image, g.ctx);
  ASSERT_TRUE(r.BookYearsOk);
  ASSERT_FALSE(r.Unsorted);
  RebuildSaldos(g.book, g.state.Totals, 0, 0, false);
}

// Saved by interest dates, opened again, switched back: every transaction and every day of the
// bank as booked, 4 March as Rente 916, Koffie 914, Boete 905, Huur 405; the view by interest dates
// as it was shown when the book was saved, before and after.
TEST(BookFileRenteDatums, SavedByInterestDatesOpensSoAndSwitchesBackToTheDaysBooked) {
  TBookFiles f;
  TRenteBook b(f);
  RebuildSaldos(f.book, 0, 0, false);
  const auto booked = Listed(f.book);
  const TDays bookedDays = Days(f.book, b.bank);
  ASSERT_EQ(bookedDays.at(D(2024, 3, 4)),
            (TDays::mapped_type{{"Rente", 91600}, {"Koffie", 91400}, {"Boete", 90500}, {"Huur", 40500}}));
  RenteBoekDatumsExecute(f.book);
  const auto shown = Listed(f.book);
  const TDays shownDays = Days(f.book, b.bank);
  SetBookProtection(f.state, false, kGeenWachtwoord);
  ASSERT_TRUE(KVStoreFiles2(f.ctx, false, kRenteStamp));

  TBookFiles g;
  ASSERT_TRUE(ReadBookFile(f.session.DataFolder, f.session.DataFileName, g.ctx));
  RebuildSaldos(g.book, g.state.Totals, 0, 0, false);
  EXPECT_TRUE(g.book.Opties.ShowRenteDate);
  EXPECT_EQ(Listed(g.book), shown);
  EXPECT_EQ(Days(g.book, b.bank), shownDays);

  RenteBoekDatumsExecute(g.book);
  EXPECT_FALSE(g.book.Opties.ShowRenteDate);
  EXPECT_EQ(Listed(g.book), booked);
  EXPECT_EQ(Days(g.book, b.bank), bookedDays);
  RenteBoekDatumsExecute(g.book);
  EXPECT_EQ(Listed(g.book), shown);
  EXPECT_EQ(Days(g.book, b.bank), shownDays);
}

// Booked while interest dates are shown, a day keeps the order it was shown in across a save: on
// 6 March Melk, then Rente (moved there from 4 March by the switch), then Gift (booked afterwards
// in that view) come back as Melk 381, Rente 397, Gift 347, not with Gift before Rente; switched
// back, every day as booked. The places written are those of that save only: saved again by a
// version that keeps them without knowing them (its own moment in the settings and in the mark),
// the book reads as such a version wrote it, every day as the switch places it.
TEST(BookFileRenteDatums, ADayBookedByInterestDatesKeepsItsOrderAcrossASave) {
  TBookFiles f;
  TRenteBook b(f);
  RenteBoekDatumsExecute(f.book);
  Overschrijvingen gift = Filled(b.bank, b.winkel, D(2024, 3, 6), D(2024, 3, 6), 50, "Gift");
  ASSERT_TRUE(InsertWOS(f.book, f.session, gift));
  RebuildSaldos(f.book, 0, 0, false);
  const auto shown = Listed(f.book);
  const TDays shownDays = Days(f.book, b.bank);
  ASSERT_EQ(shownDays.at(D(2024, 3, 6)), (TDays::mapped_type{{"Melk", 38100}, {"Rente", 39700}, {"Gift", 34700}}));
  RenteBoekDatumsExecute(f.book);
  const TDays bookedDays = Days(f.book, b.bank);
  RenteBoekDatumsExecute(f.book);
  const std::string image = BuildBookImage(f.ctx, false, kRenteStamp);

  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    TBookFiles g;
    Read(g, image, threads);
    ASSERT_TRUE(g.book.Opties.ShowRenteDate);
    EXPECT_EQ(Days(g.book, b.bank), shownDays);
    EXPECT_EQ(Listed(g.book), shown);
    for (WOSPointer p = g.book.FirstWOS(); p; p = p->Next())
      EXPECT_EQ(ImportVingerafdruk(*p), std::hash<std::string>{}(p->Omschrijving) | 1) << p->Omschrijving;
    EXPECT_EQ(g.book.Opties.SavedRenteOrderStamp, 0) << "the stamp is not kept in the open book";
    RenteBoekDatumsExecute(g.book);
    EXPECT_EQ(Days(g.book, b.bank), bookedDays);
    RenteBoekDatumsExecute(g.book);
    EXPECT_EQ(Days(g.book, b.bank), shownDays);
  }

  // Saved again by a version that keeps the places without knowing them: its own moment, its own
  // mark, the places' stamp left behind.
  std::string again = image;
  auto* p = reinterpret_cast<uint8_t*>(again.data());
  const TDateTime now = kRenteStamp.LastDate + 2.5;
  PutDouble(p + kLastDateAt, now);
  PutDouble(p + kMarkAt + 1, now);
  PutShortString(p + kSettingsAt + kOptiesSize + 40, 16,
                 MakeCheckString(kGeenWachtwoord, kRenteStamp.RandomByte1, kRenteStamp.RandomByte2, now));
  TBookFiles h;
  Read(h, again);
  ASSERT_TRUE(h.book.Opties.ShowRenteDate);
  EXPECT_EQ(Days(h.book, b.bank).at(D(2024, 3, 6)),
            (TDays::mapped_type{{"Melk", 38100}, {"Gift", 33100}, {"Rente", 34700}}));
}

// The same over a book of 4,000 transactions in 100 days where runs of them carry another interest
// date (every one of a day, most, a third), booked partly while booking dates counted and partly
// while interest dates did; saved, read by one thread and by four, switched back: every
// transaction and every day of every account as booked; saved again by booking dates and read:
// the same.
TEST(BookFileRenteDatums, ALargeBookSavedByInterestDatesSwitchesBackToEveryDayBooked) {
  TBookFiles f;
  BookBuilder build(f.book, 2024, 2024);
  std::vector<int> banks, others;
  for (int k = 0; k < 3; ++k) banks.push_back(build.Bron("Rekening " + std::to_string(k), 1));
  for (int k = 0; k < 4; ++k) others.push_back(build.Bron("Uitgave " + std::to_string(k), 6));
  std::mt19937 rng(146);
  const auto bookSome = [&](int from, int count) {
    for (int i = from; i < from + count; ++i) {
      const int day = i / 40;
      const TDateTime boek = D(2024, 1, 10) + day;
      const int run = (day / 10) % 3;  // days where every one, most, or a third carry another date
      const bool other = run == 0 || (run == 1 && i % 10 != 0) || (run == 2 && i % 3 == 0);
      static constexpr int kShifts[] = {-2, -1, 1, 2, 3};
      const TDateTime rente = other ? boek + kShifts[rng() % 5] : boek;
      Overschrijvingen t = Filled(banks[rng() % 3], others[rng() % 4], boek, rente,
                                  1 + static_cast<double>(rng() % 9000) / 100, "T" + std::to_string(i));
      if (f.book.Opties.ShowRenteDate) t.Datum = t.RenteDatum;
      t.Boekjaar = static_cast<uint16_t>(YearOf(t.Datum));
      ASSERT_TRUE(InsertWOS(f.book, f.session, t)) << i;
    }
  };
  bookSome(0, 3000);
  RenteBoekDatumsExecute(f.book);
  bookSome(3000, 1000);  // booked while interest dates count
  RenteBoekDatumsExecute(f.book);
  RebuildSaldos(f.book, 0, 0, false);
  const auto booked = Listed(f.book);
  std::vector<TDays> bookedDays;
  for (int bank : banks) bookedDays.push_back(Days(f.book, bank));
  RenteBoekDatumsExecute(f.book);
  const auto shown = Listed(f.book);
  const std::string image = BuildBookImage(f.ctx, false, kRenteStamp);

  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    TBookFiles g;
    Read(g, image, threads);
    ASSERT_TRUE(g.book.Opties.ShowRenteDate);
    EXPECT_TRUE(g.book.WOS.IsSortedByDate());
    for (WOSPointer p = g.book.FirstWOS(); p; p = p->Next()) ASSERT_EQ(p->Datum, p->RenteDatum);
    EXPECT_TRUE(Listed(g.book) == shown) << "every day by interest dates as it was shown";
    RenteBoekDatumsExecute(g.book);
    EXPECT_TRUE(Listed(g.book) == booked);
    for (std::size_t k = 0; k < banks.size(); ++k) EXPECT_TRUE(Days(g.book, banks[k]) == bookedDays[k]) << k;
    // Saved by booking dates now, and read: the same book.
    TBookFiles h;
    Read(h, BuildBookImage(g.ctx, false, kRenteStamp));
    EXPECT_FALSE(h.book.Opties.ShowRenteDate);
    EXPECT_TRUE(Listed(h.book) == booked);
  }
}

// What a version that knows no mark reads: the image written by interest dates is, byte for byte,
// the image of the same book written by booking dates, the mark and its stamps apart and the
// place each transaction had in the view by interest dates (bytes every version keeps without
// interpreting them); the settings say booking dates.
TEST(BookFileRenteDatums, TheFileIsABookOfBookingDatesToEveryVersion) {
  TBookFiles f;
  TRenteBook b(f);
  RenteBoekDatumsExecute(f.book);
  const std::string byRente = BuildBookImage(f.ctx, false, kRenteStamp);
  RenteBoekDatumsExecute(f.book);
  const std::string byBoek = BuildBookImage(f.ctx, false, kRenteStamp);
  ASSERT_EQ(byRente.size(), byBoek.size());
  const std::size_t transactionsEnd = kTransactionsAt + 7 * Overschrijvingen::kSize;
  const auto place = [](std::size_t i) {
    const std::size_t at = (i - kTransactionsAt) % Overschrijvingen::kSize;
    return i >= kTransactionsAt && at >= Overschrijvingen::kRentePlaatsAt && at < Overschrijvingen::kRentePlaatsAt + 4;
  };
  for (std::size_t i = 0; i < byRente.size(); ++i) {
    if ((i < kMarkAt || i >= kMarkEnd) && !(i < transactionsEnd && place(i))) {
      ASSERT_EQ(byRente[i], byBoek[i]) << "byte " << i;
    }
  }
  EXPECT_EQ(byRente[kShowRenteDateAt], 0);
  EXPECT_EQ(byRente[kMarkAt], 1);
  EXPECT_EQ(std::memcmp(byRente.data() + kMarkAt + 1, byRente.data() + kLastDateAt, 8), 0) << "the save's own stamp";
  EXPECT_EQ(std::memcmp(byRente.data() + kMarkAt + 9, byRente.data() + kLastDateAt, 8), 0) << "the places' stamp";
  for (std::size_t i = kMarkAt; i < kMarkEnd; ++i) EXPECT_EQ(byBoek[i], 0) << "byte " << i;
}

// The mark is followed only as written: a save that kept it without knowing it (its own stamp in
// the settings), transactions out of date order, or an interest date outside the years the book
// can hold leave the book by booking dates, as the file holds it; transactions out of order are
// offered to be sorted, as in any book.
TEST(BookFileRenteDatums, AMarkNotAsWrittenLeavesTheBookByBookingDates) {
  TBookFiles f;
  TRenteBook b(f);
  RebuildSaldos(f.book, 0, 0, false);
  const auto booked = Listed(f.book);
  RenteBoekDatumsExecute(f.book);
  const std::string image = BuildBookImage(f.ctx, false, kRenteStamp);
  {
    TBookFiles g;
    Read(g, image);
    EXPECT_TRUE(g.book.Opties.ShowRenteDate) << "as written";
  }
  struct Case {
    const char* what;
    std::function<void(std::string&)> change;
    bool unsorted;
  } cases[] = {
      {"saved again by a version that keeps the mark unknown",
       [](std::string& i) {
         // That save's own moment, and the password field made with it.
         const TDateTime now = kRenteStamp.LastDate + 1.25;
         auto* p = reinterpret_cast<uint8_t*>(i.data());
         PutDouble(p + kLastDateAt, now);
         PutShortString(p + kSettingsAt + kOptiesSize + 40, 16,
                        MakeCheckString(kGeenWachtwoord, kRenteStamp.RandomByte1, kRenteStamp.RandomByte2, now));
       },
       false},
      {"Bakker before Rente",
       [](std::string& i) {
         char* rente = i.data() + kTransactionsAt + 1 * Overschrijvingen::kSize;
         char* bakker = i.data() + kTransactionsAt + 5 * Overschrijvingen::kSize;
         std::swap_ranges(rente, rente + Overschrijvingen::kSize, bakker);
       },
       true},
      {"an interest date in 2051",
       [](std::string& i) {
         uint8_t at[8];
         PutDouble(at, D(2051, 1, 2));
         std::memcpy(i.data() + kTransactionsAt + 5 * Overschrijvingen::kSize + 411, at, 8);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string changed = image;
    c.change(changed);
    TBookFiles g;
    const TBookReadResult r = ReadBookImage(changed, g.ctx);
    EXPECT_EQ(r.Unsorted, c.unsorted);
    EXPECT_FALSE(g.book.Opties.ShowRenteDate);
    for (WOSPointer p = g.book.FirstWOS(); p; p = p->Next()) EXPECT_EQ(p->Datum, p->BoekDatum) << p->Omschrijving;
    if (!c.unsorted && std::string(c.what).find("2051") == std::string::npos) {
      EXPECT_EQ(Listed(g.book), booked);
    }
    EXPECT_FALSE(g.book.Opties.SavedShowRenteDate) << "the mark is not kept in the open book";
  }
}

// A booking date of a year the book's tables lack (31 December 1979, booked while interest dates
// count with its interest date of 2 January 1980): a reading by booking dates, this version's or an
// earlier one's, would drop that transaction, so the book is written as it is shown, by interest
// dates, and reads back so with every transaction.
TEST(BookFileRenteDatums, ABookingDateBeforeTheTablesKeepsTheBookWrittenAsShown) {
  TBookFiles f;
  BookBuilder build(f.book, 1980, 1980);
  const int bank = build.Bron("Bank", 1);
  const int winkel = build.Bron("Winkel", 6);
  f.book.Opties.ShowRenteDate = true;
  for (const auto& [boek, rente, oms] :
       {std::tuple{D(1979, 12, 31), D(1980, 1, 2), "Oudjaar"}, std::tuple{D(1980, 1, 3), D(1980, 1, 4), "Koffie"},
        std::tuple{D(1980, 1, 4), D(1980, 1, 4), "Brood"}}) {
    Overschrijvingen t = Filled(bank, winkel, boek, rente, 5, oms);
    t.Datum = rente;
    t.Boekjaar = 1980;
    ASSERT_TRUE(InsertWOS(f.book, f.session, t)) << oms;
  }
  const auto shown = Listed(f.book);
  const std::string image = BuildBookImage(f.ctx, false, kRenteStamp);
  EXPECT_EQ(image[kShowRenteDateAt], 1);
  EXPECT_EQ(image[kMarkAt], 0);
  TBookFiles g;
  Read(g, image);
  EXPECT_TRUE(g.book.Opties.ShowRenteDate);
  EXPECT_EQ(Listed(g.book), shown);
}

// "A book opened and closed without a change is not written again": the look whether a save would
// write what the file holds (KVBookFingerprint.h) sees the view, and a book saved by interest dates,
// or opened from such a file, is the book its file holds (the transactions summed in the order the
// file holds them, by booking dates), until the view is switched; switched back, it is again.
TEST(BookFileRenteDatums, ABookSavedOrOpenedByInterestDatesIsTheBookItsFileHolds) {
  TBookFiles f;
  TRenteBook b(f);
  RenteBoekDatumsExecute(f.book);
  SetBookProtection(f.state, false, kGeenWachtwoord);
  ASSERT_TRUE(KVStoreFiles2(f.ctx, false, kRenteStamp));
  TBookFiles g;
  g.session.DataFolder = f.session.DataFolder;
  ASSERT_TRUE(ReadBookFile(f.session.DataFolder, f.session.DataFileName, g.ctx));
  ASSERT_TRUE(g.book.Opties.ShowRenteDate);
  for (TBookFiles* x : {&f, &g}) {
    SCOPED_TRACE(x == &f ? "saved" : "opened");
    const TBookFingerprint taken = TakeBookFingerprint(x->ctx);
    EXPECT_TRUE(SameAsFingerprint(x->ctx, taken));
    RenteBoekDatumsExecute(x->book);
    EXPECT_FALSE(SameAsFingerprint(x->ctx, taken)) << "by booking dates";
    RenteBoekDatumsExecute(x->book);
    EXPECT_TRUE(SameAsFingerprint(x->ctx, taken));
  }
}

// A book the version before this mark wrote while interest dates counted (the household above,
// switched to interest dates and saved): its transactions in the order of the interest dates, the
// settings saying so. It reads as that version read it: by interest dates, in the file's order,
// every day of the bank as that version showed it. Switching back can only put each transaction
// whose dates differ behind the last of its booking day: the file never held where it stood
// among them. Saved now, it reads back as it is shown, and switches back the same way.
TEST(BookFileRenteDatums, ABookAnEarlierVersionSavedByInterestDatesReadsAsItDid) {
  const std::string image = ReadFileBytes(DataDir() / "storage" / "rente-21.kvd");
  ASSERT_GT(image.size(), kTransactionsAt + 7 * Overschrijvingen::kSize);
  ASSERT_EQ(image[kShowRenteDateAt], 1);
  TBookFiles g;
  Read(g, image);
  EXPECT_TRUE(g.book.Opties.ShowRenteDate);
  // The file's records in the file's order, numbered anew.
  std::vector<std::array<uint8_t, Overschrijvingen::kSize>> file;
  for (int i = 0; i < 7; ++i) {
    Overschrijvingen r =
        RecordFromBytes<Overschrijvingen>(reinterpret_cast<const uint8_t*>(image.data()) + kTransactionsAt +
                                          static_cast<std::size_t>(i) * Overschrijvingen::kSize);
    r.OSNummer = 0;
    file.push_back(RecordToBytes(r));
  }
  EXPECT_EQ(Listed(g.book), file);
  const int bank = 1;
  ASSERT_EQ(g.book.Bronnen[bank].Naam, "Bank");
  const TDays shown = Days(g.book, bank);
  EXPECT_EQ(shown, (TDays{{D(2024, 3, 1), {{"Loon", 90000}}},
                          {D(2024, 3, 2), {{"Boete", 89100}}},
                          {D(2024, 3, 3), {{"Bakker", 88400}}},
                          {D(2024, 3, 4), {{"Koffie", 88200}, {"Huur", 38200}}},
                          {D(2024, 3, 6), {{"Melk", 38100}, {"Rente", 39700}}}}));

  const TDays earlierBack{{D(2024, 3, 1), {{"Loon", 90000}}},
                          {D(2024, 3, 4), {{"Koffie", 89800}, {"Huur", 39800}, {"Boete", 38900}, {"Rente", 40500}}},
                          {D(2024, 3, 5), {{"Bakker", 39800}}},
                          {D(2024, 3, 6), {{"Melk", 39700}}}};
  RenteBoekDatumsExecute(g.book);
  EXPECT_EQ(Days(g.book, bank), earlierBack);
  RenteBoekDatumsExecute(g.book);
  EXPECT_EQ(Days(g.book, bank), shown);

  TBookFiles h;
  Read(h, BuildBookImage(g.ctx, false, kRenteStamp));
  EXPECT_TRUE(h.book.Opties.ShowRenteDate);
  EXPECT_EQ(Days(h.book, bank), shown);
  RenteBoekDatumsExecute(h.book);
  EXPECT_EQ(Days(h.book, bank), earlierBack);

  // The same household as this version saves it by interest dates (rente-boek-21.kvd): shown by
  // interest dates as above, and switched back every day as booked.
  TBookFiles k;
  Read(k, ReadFileBytes(DataDir() / "storage" / "rente-boek-21.kvd"));
  EXPECT_TRUE(k.book.Opties.ShowRenteDate);
  EXPECT_EQ(Days(k.book, bank), shown);
  RenteBoekDatumsExecute(k.book);
  EXPECT_EQ(Days(k.book, bank),
            (TDays{{D(2024, 3, 1), {{"Loon", 90000}}},
                   {D(2024, 3, 4), {{"Rente", 91600}, {"Koffie", 91400}, {"Boete", 90500}, {"Huur", 40500}}},
                   {D(2024, 3, 5), {{"Bakker", 39800}}},
                   {D(2024, 3, 6), {{"Melk", 39700}}}}));
}

}  // namespace
}  // namespace kv::test
