// The look whether a save would write the book the file holds (KVBookFingerprint.h): the
// transactions summed from the file, deciphered as it is protected, against the same summed
// from the book in memory, in pieces and on any number of threads; and everything a save writes
// that the look must see: each part of the image, the transactions in the first, a middle and the
// last piece, the protection (the AES password beyond its first 16 characters, the scrambler's
// password, the scheme), and the file's own transactions changed by another hand.
#include "engine/storage/KVBookFingerprint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "BookFileTestUtil.h"
#include "FullBook.h"
#include "KVSyntheticBook.h"
#include "engine/platform/KVBinary.h"
#include "engine/storage/KVBookSource.h"
#include "engine/storage/KVPasswords.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"
#include "engine/tools/fileinfo/KVFileInfo.h"

namespace kv {
namespace {

using test::TBookFiles;

// 10,000 transactions: two whole pieces of 4,096 and a short last one.
constexpr int kTransactions = 10000;

enum class TGuard { None, Scrambler, Aes };

const char* GuardName(TGuard g) {
  switch (g) {
    case TGuard::None: return "no password";
    case TGuard::Scrambler: return "scrambler";
    default: return "AES";
  }
}

// The synthetic book written under the protection asked, then read back as it is opened: the
// files, the read book and the password window that opened it.
struct TWrittenBook {
  explicit TWrittenBook(TGuard guard) {
    TSyntheticBookSpec spec;
    spec.Transactions = kTransactions;
    spec.Sources = 20;
    spec.FirstYear = 2019;
    spec.Years = 4;
    spec.Relaties = 20;
    BuildSyntheticBook(f.ctx, spec);
    f.session.BookLoaded = 1;
    SetBookProtection(f.state, guard == TGuard::Aes, Password(guard));
    if (!KVStoreFiles2(f.ctx, false)) ADD_FAILURE() << "not written";
    answers.typed = {Password(guard)};
    f.ctx.askPassword = answers.Window();
    f.book.Clear();
    if (!ReadBookFile(f.session.DataFolder, f.session.DataFileName, f.ctx)) ADD_FAILURE() << "not read";
  }
  static std::string Password(TGuard guard) {
    switch (guard) {
      case TGuard::None: return kGeenWachtwoord;
      case TGuard::Scrambler: return "Geheim#25";
      default: return "Huishouden-2025-lang!";
    }
  }
  // The file's bytes at `at` changed as another program would change them.
  void FlipFileByte(uint64_t at) {
    std::fstream file(f.Path(), std::ios::in | std::ios::out | std::ios::binary);
    file.seekg(static_cast<std::streamoff>(at));
    char c = 0;
    file.get(c);
    file.seekp(static_cast<std::streamoff>(at));
    file.put(static_cast<char>(c ^ 0x5A));
  }

  TBookFiles f;
  test::TPasswordAnswers answers;
};

}  // namespace

// The file's transactions, deciphered as it is protected, sum to what the book in memory gives,
// however many threads sum the book; the fingerprint of a book just read says it is unchanged,
// and so does one taken right after a save.
TEST(BookFingerprint, TheFileAndTheBookSumTheirTransactionsAlike) {
  for (const TGuard guard : {TGuard::None, TGuard::Scrambler, TGuard::Aes}) {
    SCOPED_TRACE(GuardName(guard));
    TWrittenBook w(guard);
    ASSERT_EQ(w.f.book.WOS.Count(), kTransactions);
    const TBookFingerprint opened = TakeBookFingerprint(w.f.ctx);
    EXPECT_EQ(opened.TransactionsAt, static_cast<uint64_t>(kScramblerPlainLength));
    EXPECT_EQ(opened.Transactions, kTransactions);
    const TSha256 one = ListedTransactionsSum(w.f.book, 1);
    EXPECT_EQ(ListedTransactionsSum(w.f.book, 3), one);
    EXPECT_EQ(ListedTransactionsSum(w.f.book, 8), one);
    opened.File->Start();  // on its thread, as after the paint
    EXPECT_EQ(opened.File->Sum(), one);
    EXPECT_TRUE(SameAsFingerprint(w.f.ctx, opened));
    // Not started: made when asked.
    const TBookFingerprint again = TakeBookFingerprint(w.f.ctx);
    EXPECT_EQ(again.File->Sum(), one);

    ASSERT_TRUE(KVStoreFiles2(w.f.ctx, false));
    const TBookFingerprint saved = TakeBookFingerprint(w.f.ctx);
    EXPECT_TRUE(SameAsFingerprint(w.f.ctx, saved));
    EXPECT_EQ(saved.Rest, opened.Rest) << "the moment of the save is no part of it";
  }
}

// Each part of what a save writes, changed alone after the fingerprint was taken, is a change.
TEST(BookFingerprint, EveryPartOfWhatASaveWritesCounts) {
  const auto nth = [](Book& b, int n) {
    WOSPointer p = b.FirstWOS();
    for (int i = 1; i < n; ++i) p = p->Next();
    return p;
  };
  struct Case {
    const char* what;
    TGuard guard;
    std::function<void(TWrittenBook&, const TBookFingerprint&)> change;  // none: nothing changes
  } cases[] = {
      {"nothing", TGuard::Aes, nullptr},
      {"nothing, scrambled", TGuard::Scrambler, nullptr},
      {"the first transaction's description", TGuard::None,
       [&](TWrittenBook& w, const TBookFingerprint&) { w.f.book.FirstWOS()->Omschrijving += "!"; }},
      {"an amount in the second piece", TGuard::Scrambler,
       [&](TWrittenBook& w, const TBookFingerprint&) { nth(w.f.book, 5000)->Bedrag += 0.01; }},
      {"the last transaction's amount", TGuard::Aes,
       [&](TWrittenBook& w, const TBookFingerprint&) { w.f.book.WOS.Last()->Bedrag += 0.01; }},
      {"a source's name", TGuard::None,
       [&](TWrittenBook& w, const TBookFingerprint&) { w.f.book.Bronnen[1].Naam += "x"; }},
      {"a setting", TGuard::None,
       [&](TWrittenBook& w, const TBookFingerprint&) { w.f.book.Opties.SnapOn = !w.f.book.Opties.SnapOn; }},
      {"the own days file of the calendar", TGuard::None,
       [&](TWrittenBook& w, const TBookFingerprint&) { w.f.book.Kalender.EigenFeestdagBestand += "x"; }},
      {"the AES password beyond its first 16 characters", TGuard::Aes,
       [&](TWrittenBook& w, const TBookFingerprint&) { SetBookProtection(w.f.state, true, "Huishouden-2025-nieuw#"); }},
      {"the AES password as a whole", TGuard::Aes,
       [&](TWrittenBook& w, const TBookFingerprint&) { SetBookProtection(w.f.state, true, "Geheel#Anders-2026"); }},
      {"the scrambler's password", TGuard::Scrambler,
       [&](TWrittenBook& w, const TBookFingerprint&) { SetBookProtection(w.f.state, false, "Geheim#26"); }},
      {"the scheme, the password the same", TGuard::Scrambler,
       [&](TWrittenBook& w, const TBookFingerprint&) { SetBookProtection(w.f.state, true, "Geheim#25"); }},
      {"the protection taken off", TGuard::Aes,
       [&](TWrittenBook& w, const TBookFingerprint&) { SetBookProtection(w.f.state, false, kGeenWachtwoord); }},
      {"a password put on", TGuard::None,
       [&](TWrittenBook& w, const TBookFingerprint&) { SetBookProtection(w.f.state, false, "Geheim#25"); }},
      {"the file's transactions changed by another hand", TGuard::Aes,
       [&](TWrittenBook& w, const TBookFingerprint& f) { w.FlipFileByte(f.TransactionsAt + 3 * 683 + 40); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TWrittenBook w(c.guard);
    const TBookFingerprint opened = TakeBookFingerprint(w.f.ctx);
    if (c.change) c.change(w, opened);
    EXPECT_EQ(SameAsFingerprint(w.f.ctx, opened), c.change == nullptr);
  }
}

// Every field of the book, its tables, its file state and of the session that a save sets,
// as bytes: the settings, every record of every table, the listed, future and undone
// transactions in their order, the book's own tables and texts, its counters, the protection and
// the version of the file.
namespace {
std::string WholeBook(const test::TBookFiles& f) {
  const Book& b = f.book;
  std::string out;
  const auto bytes = [&out](const auto& a) {
    out.append(reinterpret_cast<const char*>(a.data()), a.size() * sizeof(a[0]));
    out += '|';
  };
  const auto text = [&out](const std::string& t) { out += t + '|'; };
  const auto number = [&out](int64_t n) { out += std::to_string(n) + '|'; };
  const auto records = [&bytes](const auto& table) {
    for (const auto& r : table) bytes(RecordToBytes(r));
  };
  bytes(OptiesBytes(b.Opties));
  records(b.Bronnen), records(b.Groepen), records(b.Bitmaps), records(b.WOSRemarks), records(b.Belfondsen);
  records(b.AutoWOS), records(b.Relaties), records(b.Formules), records(b.Verbindingen), records(b.Selecties);
  records(b.Budgetten), records(b.Bezittingen), records(b.Woningen), records(b.GLWTypes), records(b.GLWStanden);
  records(b.AutoVerbruiken), records(b.Autos), records(b.DigiDocs), records(b.ImportLabels), records(b.ImportedRecs);
  for (WOSPointer p = b.FirstWOS(); p; p = p->Next()) bytes(RecordToBytes<Overschrijvingen>(*p));
  for (WOSPointer p = b.UndoWOSFirst(); p; p = p->Next()) bytes(RecordToBytes<Overschrijvingen>(*p));
  for (int k = 1; k <= b.ToekWOSCount(); ++k) bytes(RecordToBytes<Overschrijvingen>(*b.ToekWOS[static_cast<std::size_t>(k)]));
  for (const auto& year : b.SubPagNames)
    for (const std::string& t : year) text(t);
  for (const std::string& t : b.DigiDocSoorten) text(t);
  for (const std::string& t : b.RelatieSoorten) text(t);
  for (const std::string& t : b.BezittingSoorten) text(t);
  for (const std::string& t : b.IBImportFiles) text(t);
  for (const std::string& t : b.IBImportFiles2) text(t);
  bytes(RecordToBytes(b.Kalender));
  for (int64_t n : {b.FirstBoekjaar, b.LastBoekjaar, b.LastWOSNumber, b.LastOSCode, b.RemarkIdCounter,
                    b.RelatieIdCounter, b.AutoIdCounter, b.DigiDocIdCounter})
    number(n);
  for (const TYearSheetSize& size : b.Tables.YearSheetSizes) number(size.Breedte), number(size.Hoogte);
  for (const auto& e : b.Tables.FormDataTable) bytes(e);
  for (const auto& e : b.Tables.PrintSettingsTable) bytes(e);
  for (const auto& e : b.Tables.YearButtonStyles) bytes(e);
  bytes(b.Tables.ZoekOverSettings);
  bytes(b.Tables.CustomColors);
  for (const auto& e : b.Tables.BankFormatExtras) bytes(e);
  text(f.state.CurrentPassword), text(f.state.FullPassword), number(f.state.IsAESBook);
  number(f.session.DataFileVersion), number(f.session.BookLoaded);
  return out;
}
}  // namespace

// The look whether the book changed, at the opening (the fingerprint) and at the close, leaves the
// book as it found it, field for field: a book with every record kind filled, settings the running
// program holds otherwise (which a save would take back into it), a picture nobody uses (which a
// save marks), an own bank format the book's table does not hold yet, and a password, opened from
// its file. The moment of the last save stays the file's; a save then stamps its own.
TEST(BookFingerprint, TheLookLeavesTheBookAsItFoundIt) {
  for (const TGuard guard : {TGuard::Scrambler, TGuard::Aes}) {
    SCOPED_TRACE(GuardName(guard));
    TBookFiles f;
    test::FillFullBook(f.book, f.session);
    f.session.BookLoaded = 1;
    SetBookProtection(f.state, guard == TGuard::Aes, TWrittenBook::Password(guard));
    constexpr TSaveStamp kSaved{31, 172, 45390.75};
    ASSERT_TRUE(KVStoreFiles2(f.ctx, false, kSaved));
    test::TPasswordAnswers answers;
    answers.typed = {TWrittenBook::Password(guard)};
    f.ctx.askPassword = answers.Window();
    f.book.Clear();
    ASSERT_TRUE(ReadBookFile(f.session.DataFolder, f.session.DataFileName, f.ctx));
    // A picture nobody uses yet; the running program holds other settings than the book, and a
    // bank format the book lacks.
    WBitmaps unused;
    unused.Nummer = 77;
    f.book.Bitmaps.Add(unused);
    f.run.EuroSymbol = "EUR";
    f.run.GuldenRate = 2.5;
    f.session.AppState = static_cast<decltype(f.session.AppState)>(f.book.Opties.LastKVStatus + 1);
    f.session.BankFormats[47].KorteNaam = "Eigen formaat";
    f.session.DataFileVersion = -20;
    ASSERT_EQ(f.book.Opties.LastDate, kSaved.LastDate);
    const std::string found = WholeBook(f);

    const TBookFingerprint opened = TakeBookFingerprint(f.ctx);
    EXPECT_TRUE(WholeBook(f) == found) << "the look at the opening changed the book";
    EXPECT_TRUE(SameAsFingerprint(f.ctx, opened));
    EXPECT_TRUE(WholeBook(f) == found) << "the look at the close changed the book";
    EXPECT_EQ(f.book.Opties.LastDate, kSaved.LastDate);
    EXPECT_EQ(SavedMomentText(f.book.Opties.LastDate, DutchFormatSettings()), "08-04-2024 18:00:00");

    constexpr TSaveStamp kNow{1, 2, 45460.25};
    ASSERT_TRUE(KVStoreFiles2(f.ctx, false, kNow));
    EXPECT_EQ(f.book.Opties.LastDate, kNow.LastDate);
    EXPECT_TRUE(WholeBook(f) != found) << "a save takes what it wrote into the book";
  }
}

// A book an earlier version wrote after sessions that booked before the last transaction and
// deleted some: its file's transactions carry the numbers those sessions gave them. The look takes
// them as the reading does, numbered by their place: the book just read is the book its file
// holds, in every piece. The number a session gives a transaction is no part of what a save
// writes (it writes the place), so a number changed in memory is no change; two transactions of a
// day the other way round, or the file put back by another hand (the same bytes, another file),
// is. The first save writes each transaction's place, and the book read from it is the same.
TEST(BookFingerprint, TheFilesNumbersCountAsTheReadingGivesThem) {
  TBookFiles written;
  TSyntheticBookSpec spec;
  spec.Transactions = kTransactions;
  spec.Sources = 20;
  spec.FirstYear = 2019;
  spec.Years = 4;
  BuildSyntheticBook(written.ctx, spec);
  const auto sessionNumber = [](int32_t place) {
    return place % 7 == 0 ? 3 * kTransactions + place : place + place / 100;
  };
  ASSERT_TRUE(WriteAsEarlierSessionsLeftIt(written.ctx, sessionNumber));
  const std::string file = test::ReadFileBytes(written.Path());

  struct Case {
    const char* what;
    bool same;
    std::function<void(TBookFiles&)> change;  // none: nothing changes
  } cases[] = {
      {"nothing", true, nullptr},
      {"a number in the second piece", true,
       [](TBookFiles& g) { g.book.WOS.Last()->Prev()->OSNummer += kTransactions; }},
      {"two transactions of a day the other way round", false,
       [](TBookFiles& g) {
         WOSPointer a = g.book.FirstWOS();
         while (a->Next() && a->Next()->Datum != a->Datum) a = a->Next();
         ASSERT_NE(a->Next(), nullptr);
         WOSPointer b = a->Next();
         g.book.WOS.Unlink(b);
         g.book.WOS.LinkBefore(b, a);
       }},
      {"the file put back by another hand", false,
       [](TBookFiles& g) {
         test::WriteFileBytes(g.Path() + ".kopie", test::ReadFileBytes(g.Path()));
         std::filesystem::rename(g.Path() + ".kopie", g.Path());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBookFiles f;
    test::WriteFileBytes(f.Path(), file);
    ASSERT_TRUE(ReadBookFile(f.session.DataFolder, f.session.DataFileName, f.ctx));
    ASSERT_EQ(f.book.WOS.Count(), kTransactions);
    ASSERT_EQ(f.book.WOS.Last()->OSNummer, kTransactions) << "numbered anew by the reading";
    const TBookFingerprint opened = TakeBookFingerprint(f.ctx);
    opened.File->Start();
    if (c.change) c.change(f);
    EXPECT_EQ(SameAsFingerprint(f.ctx, opened), c.same);
  }

  // Saved once: the file holds every transaction's place, and reads as the book it was.
  TBookFiles f;
  test::WriteFileBytes(f.Path(), file);
  ASSERT_TRUE(ReadBookFile(f.session.DataFolder, f.session.DataFileName, f.ctx));
  constexpr TSaveStamp kStamp{3, 4, 45400.5};
  const std::string before = BookImageAsSaved(f.ctx, true, kStamp);
  ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
  const TBookFingerprint saved = TakeBookFingerprint(f.ctx);
  EXPECT_TRUE(SameAsFingerprint(f.ctx, saved));
  f.book.Clear();
  ASSERT_TRUE(ReadBookFile(f.session.DataFolder, f.session.DataFileName, f.ctx));
  EXPECT_TRUE(BookImageAsSaved(f.ctx, true, kStamp) == before);
  TBookFileBytes bytes(f.Path());
  TFileKey key{};
  ASSERT_TRUE(DeriveFileKey(PasswordInCapitals(kGeenWachtwoord), key));
  TBookPlainSource plain = TBookPlainSource::Scrambled(bytes, key);
  for (const int32_t place : {1, 7, 4096, 4097, kTransactions}) {
    uint8_t number[4];
    plain.Peek(saved.TransactionsAt + static_cast<uint64_t>(place - 1) * Overschrijvingen::kSize, number, 4);
    EXPECT_EQ(GetInt32(number), place);
  }
}

// A file that cannot be read, or holds fewer transactions than the fingerprint says, gives no
// sum: the book counts as changed.
TEST(BookFingerprint, AFileThatCannotBeSummedIsAChange) {
  TWrittenBook w(TGuard::Scrambler);
  const TBookFingerprint opened = TakeBookFingerprint(w.f.ctx);
  std::filesystem::resize_file(w.f.Path(), opened.TransactionsAt + 100 * 683);
  EXPECT_FALSE(opened.File->Sum());
  EXPECT_FALSE(SameAsFingerprint(w.f.ctx, opened));
  const TBookFingerprint gone = TakeBookFingerprint(w.f.ctx);
  std::filesystem::remove(w.f.Path());
  EXPECT_FALSE(gone.File->Sum());
}

}  // namespace kv
