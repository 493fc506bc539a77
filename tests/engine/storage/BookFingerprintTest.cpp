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
#include "KVSyntheticBook.h"
#include "engine/storage/KVPasswords.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"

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
