// Filling in IBAN fields for an old account number: which records count and which are written,
// the summary texts, the lists the dialog offers, and the runs that must not match everything;
// on the full book, that the fields of the chosen accounts are all the replacer changes.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "BookBuilder.h"
#include "BookFileTestUtil.h"
#include "FullBook.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/platform/KVClock.h"
#include "engine/storage/KVStoreFiles.h"
#include "engine/tools/iban/KVIBANReplacer.h"

namespace kv {
namespace {

constexpr int64_t kIBANTestAccount = 417164300;
constexpr const char* kIBANTestIBAN = "NL91ABNA0417164300";

class IBANReplacer : public ::testing::Test {
protected:
  IBANReplacer() {
    BookBuilder b(book, 2014, 2016);
    bank = b.Bron("Bank", 1);
    huur = b.Bron("Huur", 4);
    book.Bronnen[bank].Rekeningnummer = kIBANTestAccount;
    session.CurBoekjaar = 2016;
  }

  WOSPointer Tx(TDateTime date, int64_t first, int64_t second = 0) {
    Overschrijvingen w = BookBuilder::Tx(bank, huur, date, 10);
    w.Rekeningnummer = first;
    w.Tegenrekeningnummer = second;
    EXPECT_TRUE(InsertWOS(book, session, w));
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next())
      if (p->Datum == date && p->Rekeningnummer == first) return p;
    return nullptr;
  }

  int Relatie(int64_t account, const std::string& iban) {
    KVRelaties r;
    r.Naam = "Verhuurder";
    r.Rekeningnummer = account;
    r.IBAN = iban;
    return book.Relaties.Add(r);
  }

  ScriptedDialogHost host;
  TFixedClock clock{EncodeDate(2016, 6, 1)};
  Session session{clock};
  Book book;
  int bank = 0, huur = 0;
};

TEST_F(IBANReplacer, OnlyRecordsOfTheAccountFromTheChosenYearAreFilledAndTheSecondRunFindsThemDone) {
  WOSPointer old[3] = {Tx(D(2014, 2, 1), kIBANTestAccount), Tx(D(2014, 3, 1), kIBANTestAccount),
                       Tx(D(2014, 4, 1), 0, kIBANTestAccount)};
  TIBANReplacer replacer(book);
  ASSERT_TRUE(replacer.Start(std::to_string(kIBANTestAccount), std::string(" ") + kIBANTestIBAN + " ", 2015));
  EXPECT_EQ(host.LastBox().message, "1 van de 1 rekeningnummers vervangen door  IBAN rekeningnummers.");
  EXPECT_EQ(book.Bronnen[bank].IBANRekeningnummer, kIBANTestIBAN);
  for (WOSPointer p : old) {
    EXPECT_EQ(p->IBANRekeningnummer, "");
    EXPECT_EQ(p->IBANTegenrekeningnummer, "");
  }
  // The 64-bit number stays as it was.
  EXPECT_EQ(book.Bronnen[bank].Rekeningnummer, kIBANTestAccount);

  ASSERT_TRUE(replacer.Start(std::to_string(kIBANTestAccount), kIBANTestIBAN, 2015));
  EXPECT_EQ(host.LastBox().message, "Alle rekeningnummers zijn reeds vervangen door IBAN nummers!");

  // From 2014 on: both accounts of the transactions, the counterparty too; an IBAN field that
  // holds another IBAN is found but left alone.
  const int rel = Relatie(kIBANTestAccount, "");
  const int other = Relatie(kIBANTestAccount, "NL02ABNA0123456789");
  ASSERT_TRUE(replacer.Start(std::to_string(kIBANTestAccount), kIBANTestIBAN, 2014));
  EXPECT_EQ(host.LastBox().message, "4 van de 6 rekeningnummers vervangen door  IBAN rekeningnummers.");
  EXPECT_EQ(old[0]->IBANRekeningnummer, kIBANTestIBAN);
  EXPECT_EQ(old[2]->IBANRekeningnummer, "");
  EXPECT_EQ(old[2]->IBANTegenrekeningnummer, kIBANTestIBAN);
  EXPECT_EQ(book.Relaties[rel].IBAN, kIBANTestIBAN);
  EXPECT_EQ(book.Relaties[other].IBAN, "NL02ABNA0123456789");

  ASSERT_TRUE(replacer.Start("12345", kIBANTestIBAN, 2014));
  EXPECT_EQ(host.LastBox().message, "Geen velden met dit rekeningnummer gevonden!");
}

TEST_F(IBANReplacer, RunsThatWouldMatchEveryRecordWithoutAnAccountAreRefused) {
  WOSPointer none = Tx(D(2016, 2, 1), 0);
  TIBANReplacer replacer(book);
  for (const std::string account : {"", "abc", "0"}) {
    EXPECT_FALSE(replacer.Start(account, kIBANTestIBAN, 2014)) << account;
    EXPECT_EQ(host.LastBox().message, "Kies eerst een rekeningnummer dat vervangen moet worden!");
  }
  // "Vervang alle" passes over an IBAN that embeds no account number.
  host.Answer(mrYes);
  EXPECT_FALSE(replacer.ReplaceAll({"XX"}, 2014));
  EXPECT_EQ(none->IBANRekeningnummer, "");
  EXPECT_EQ(book.Relaties.Count(), 0);
  EXPECT_EQ(book.Bronnen[huur].IBANRekeningnummer, "");
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(IBANReplacer, AnIBANThatFailsItsCheckAsksFirst) {
  TIBANReplacer replacer(book);
  host.Answer(mrNo);
  EXPECT_FALSE(replacer.Start(std::to_string(kIBANTestAccount), "NL92ABNA0417164300", 2014));
  EXPECT_EQ(host.LastBox().message,
            "NL92ABNA0417164300 lijkt geen geldige IBAN rekeningnummer te zijn! Wilt u toch doorgaan?");
  EXPECT_EQ(book.Bronnen[bank].IBANRekeningnummer, "");
  host.Answer(mrYes);
  EXPECT_TRUE(replacer.Start(std::to_string(kIBANTestAccount), "NL92ABNA0417164300", 2014));
  EXPECT_EQ(book.Bronnen[bank].IBANRekeningnummer, "NL92ABNA0417164300");
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(IBANReplacer, TheListsAndReplacingAllThatTheBookKnows) {
  Tx(D(2014, 5, 1), 123456789);
  book.Bronnen[huur].Rekeningnummer = 987654321;
  book.Bronnen[huur].IBANRekeningnummer = "NL93RABO0987654321";
  Relatie(kIBANTestAccount, kIBANTestIBAN);
  Relatie(0, "NL69INGB0123456789");  // no account number: in neither list
  const TIBANReplacerLists lists = FillIBANReplacerLists(book);
  EXPECT_EQ(lists.Accounts, (std::vector<std::string>{"123456789", std::to_string(kIBANTestAccount), "987654321"}));
  EXPECT_EQ(lists.IBANs, (std::vector<std::string>{kIBANTestIBAN, "NL93RABO0987654321"}));
  EXPECT_EQ(IBANIndexForAccount(lists.IBANs, "987654321"), 1);
  EXPECT_EQ(IBANIndexForAccount(lists.IBANs, "123456789"), -1);
  EXPECT_EQ(AccountIndexForIBAN(lists.Accounts, "NL93RABO0987654321"), 2);
  EXPECT_EQ(AccountIndexForIBAN(lists.Accounts, "NL02ABNA0123456780"), -1);

  TIBANReplacer replacer(book);
  host.Answer(mrNo);
  EXPECT_FALSE(replacer.ReplaceAll(lists.IBANs, 2014));
  EXPECT_EQ(book.Bronnen[bank].IBANRekeningnummer, "");
  host.Answer(mrYes);
  EXPECT_TRUE(replacer.ReplaceAll(lists.IBANs, 2014));
  EXPECT_EQ(book.Bronnen[bank].IBANRekeningnummer, kIBANTestIBAN);
  // One summary, after the last: the bank source filled, the others already held theirs.
  EXPECT_EQ(host.LastBox().message, "1 van de 3 rekeningnummers vervangen door  IBAN rekeningnummers.");
  EXPECT_TRUE(host.AllAnswersUsed());
}

// The IBANs of the full book by the account each embeds.
using TIBANsByAccount = std::map<int64_t, std::string>;

// Turns the full book into one from before IBANs: the IBAN field of every source, counterparty,
// transaction (listed and future) and selection holds its account number as the old text.
TIBANsByAccount IBANReplacerOldTexts(Book& book) {
  TIBANsByAccount ibans;
  const auto old = [&ibans](int64_t account, std::string& field) {
    ibans[account] = field;
    field = std::to_string(account);
  };
  for (int i = 1; i <= book.Bronnen.Count(); ++i) old(book.Bronnen[i].Rekeningnummer, book.Bronnen[i].IBANRekeningnummer);
  for (int i = 1; i <= book.Relaties.Count(); ++i) old(book.Relaties[i].Rekeningnummer, book.Relaties[i].IBAN);
  const auto transaction = [&old](Overschrijvingen& t) {
    if (t.Rekeningnummer) old(t.Rekeningnummer, t.IBANRekeningnummer);
    if (t.Tegenrekeningnummer) old(t.Tegenrekeningnummer, t.IBANTegenrekeningnummer);
  };
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) transaction(*p);
  for (int i = 1; i <= book.ToekWOSCount(); ++i) transaction(*book.ToekWOS[i]);
  for (int i = 1; i <= book.Selecties.Count(); ++i) {
    old(book.Selecties[i].RekNr, book.Selecties[i].RekNrTekst);
    old(book.Selecties[i].TegenRekNr, book.Selecties[i].TegenRekNrTekst);
  }
  return ibans;
}

// Where the two images first differ, for a readable failure.
std::string IBANReplacerFirstDifference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "none";
  return "at byte " + std::to_string(i) + " of " + std::to_string(a.size()) + "/" + std::to_string(b.size());
}

// The full book from before IBANs, run through "Start" for one account or "Vervang alle" with
// every IBAN the fixture held, is byte for byte the same book as one in which only the fields the
// replacer promises were given their IBAN: the sources', the counterparty's and the listed
// transactions' of the chosen book years, never a future transaction or a selection, and no
// account number.
TEST(IBANReplacerFullBook, OnlyTheIBANFieldsOfTheChosenAccountsChange) {
  const struct Case {
    const char* name;
    int64_t account;  // "Start" with this account and its IBAN; 0: "Vervang alle"
    int fromYear;
    const char* summary;
    std::function<void(Book&, const TIBANsByAccount&)> filled;  // what the replacer gave an IBAN
  } cases[] = {
      {"a source's account", 417164301, 2023, "1 van de 1 rekeningnummers vervangen door  IBAN rekeningnummers.",
       [](Book& b, const TIBANsByAccount& iban) { b.Bronnen[1].IBANRekeningnummer = iban.at(417164301); }},
      {"the counterparty's account", 301234567, 2024,
       "1 van de 1 rekeningnummers vervangen door  IBAN rekeningnummers.",
       [](Book& b, const TIBANsByAccount& iban) { b.Relaties[1].IBAN = iban.at(301234567); }},
      {"a transaction's second account", 555000222, 2023,
       "1 van de 1 rekeningnummers vervangen door  IBAN rekeningnummers.",
       [](Book& b, const TIBANsByAccount& iban) { b.FirstWOS()->IBANTegenrekeningnummer = iban.at(555000222); }},
      {"a transaction's account before the chosen year", 555000111, 2024,
       "Geen velden met dit rekeningnummer gevonden!", [](Book&, const TIBANsByAccount&) {}},
      {"a future transaction's account", 555000333, 2023, "Geen velden met dit rekeningnummer gevonden!",
       [](Book&, const TIBANsByAccount&) {}},
      {"a selection's account", 417164399, 2023, "Geen velden met dit rekeningnummer gevonden!",
       [](Book&, const TIBANsByAccount&) {}},
      {"every IBAN", 0, 2023, "10 van de 10 rekeningnummers vervangen door  IBAN rekeningnummers.",
       [](Book& b, const TIBANsByAccount& iban) {
         for (int i = 1; i <= b.Bronnen.Count(); ++i)
           b.Bronnen[i].IBANRekeningnummer = iban.at(b.Bronnen[i].Rekeningnummer);
         b.Relaties[1].IBAN = iban.at(b.Relaties[1].Rekeningnummer);
         b.FirstWOS()->IBANRekeningnummer = iban.at(b.FirstWOS()->Rekeningnummer);
         b.FirstWOS()->IBANTegenrekeningnummer = iban.at(b.FirstWOS()->Tegenrekeningnummer);
       }},
      {"every IBAN from a year without transactions of them", 0, 2024,
       "8 van de 8 rekeningnummers vervangen door  IBAN rekeningnummers.",
       [](Book& b, const TIBANsByAccount& iban) {
         for (int i = 1; i <= b.Bronnen.Count(); ++i)
           b.Bronnen[i].IBANRekeningnummer = iban.at(b.Bronnen[i].Rekeningnummer);
         b.Relaties[1].IBAN = iban.at(b.Relaties[1].Rekeningnummer);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TBookFiles run, expected;
    test::FillFullBook(run.book, run.session);
    test::FillFullBook(expected.book, expected.session);
    const TIBANsByAccount ibans = IBANReplacerOldTexts(run.book);
    IBANReplacerOldTexts(expected.book);
    ASSERT_EQ(run.book.Bronnen.Count(), 7);
    ASSERT_EQ(ibans.size(), 14u);
    c.filled(expected.book, ibans);

    ScriptedDialogHost host;
    TIBANReplacer replacer(run.book);
    if (c.account != 0) {
      ASSERT_TRUE(replacer.Start(std::to_string(c.account), ibans.at(c.account), c.fromYear));
    } else {
      std::vector<std::string> all;
      for (const auto& [account, iban] : ibans) all.push_back(iban);
      host.Answer(mrYes);
      ASSERT_TRUE(replacer.ReplaceAll(all, c.fromYear));
    }
    EXPECT_EQ(host.Messages().back(), c.summary);
    EXPECT_TRUE(host.AllAnswersUsed());
    const std::string image = BuildBookImage(run.ctx, false, {1, 2, EncodeDate(2024, 6, 15)});
    const std::string want = BuildBookImage(expected.ctx, false, {1, 2, EncodeDate(2024, 6, 15)});
    EXPECT_TRUE(image == want) << "the books differ " << IBANReplacerFirstDifference(image, want);
  }

  // The full book as it is already holds an IBAN in every field: "Vervang alle" with the lists
  // the dialog offers finds every account done and changes not a byte.
  test::TBookFiles full, same;
  test::FillFullBook(full.book, full.session);
  test::FillFullBook(same.book, same.session);
  ScriptedDialogHost host;
  host.Answer(mrYes);
  TIBANReplacer replacer(full.book);
  const TIBANReplacerLists lists = FillIBANReplacerLists(full.book);
  EXPECT_EQ(lists.IBANs.size(), 10u);
  ASSERT_TRUE(replacer.ReplaceAll(lists.IBANs, 2023));
  EXPECT_EQ(host.LastBox().message, "Alle rekeningnummers zijn reeds vervangen door IBAN nummers!");
  EXPECT_EQ(replacer.FoundCount, 10);
  const std::string image = BuildBookImage(full.ctx, false, {1, 2, EncodeDate(2024, 6, 15)});
  const std::string want = BuildBookImage(same.ctx, false, {1, 2, EncodeDate(2024, 6, 15)});
  EXPECT_TRUE(image == want) << "the book changed " << IBANReplacerFirstDifference(image, want);
}

}  // namespace
}  // namespace kv
