// Filling in IBAN fields for an old account number: which records count and which are written,
// the summary texts, the lists the dialog offers, and the runs that must not match everything.
#include <gtest/gtest.h>

#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/platform/KVClock.h"
#include "engine/tools/KVIBANReplacer.h"

namespace kv {
namespace {

// Runs the replacer on a small book with two sources and checks which empty IBAN fields it fills.
// A test adds transactions and relations, calls Start for one account number or ReplaceAll for a
// list of IBANs, and then reads the fields and the last message box. Answers must be queued on the
// host before the run that asks for them. Changes stay in the book between the runs of one test,
// so a later summary counts fields that an earlier run filled as already done.
constexpr int64_t kIBANTestAccount = 417164300;
// Its last ten digits are the account number above with a leading zero, which is how an IBAN and
// an old number are matched.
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

  // Inserts the transaction and then walks the book's list for it, since the caller needs the
  // record in the book and not the local one. The match is on date and first account only and the
  // first hit wins, so a test must not use the same pair twice.
  WOSPointer Tx(TDateTime date, int64_t first, int64_t second = 0) {
    Overschrijvingen w = BookBuilder::Tx(bank, huur, date, 10);
    w.Rekeningnummer = first;
    w.Tegenrekeningnummer = second;
    EXPECT_TRUE(InsertWOS(book, session, w));
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next())
      if (p->Datum == date && p->Rekeningnummer == first) return p;
    return nullptr;
  }

  // Returns the value from Add, which the tests use as the index into book.Relaties.
  int Relatie(int64_t account, const std::string& iban) {
    KVRelaties r;
    r.Naam = "Verhuurder";
    r.Rekeningnummer = account;
    r.IBAN = iban;
    return book.Relaties.Add(r);
  }

  ScriptedDialogHost host;
  // Declared before the session, which is built on it; members are initialised in the order of
  // their declaration.
  TFixedClock clock{EncodeDate(2016, 6, 1)};
  Session session{clock};
  Book book;
  int bank = 0, huur = 0;
};

TEST_F(IBANReplacer, OnlyRecordsOfTheAccountFromTheChosenYearAreFilledAndTheSecondRunFindsThemDone) {
  WOSPointer old[3] = {Tx(D(2014, 2, 1), kIBANTestAccount), Tx(D(2014, 3, 1), kIBANTestAccount),
                       Tx(D(2014, 4, 1), 0, kIBANTestAccount)};
  TIBANReplacer replacer(book);
  // The spaces around the IBAN are dropped, as the bare IBAN is expected in the source below.
  ASSERT_TRUE(replacer.Start(std::to_string(kIBANTestAccount), std::string(" ") + kIBANTestIBAN + " ", 2015));
  // The three transactions are from 2014 and fall outside a run from 2015. A source has no date,
  // so the bank source is the one record that counts.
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
  // Six found: three transactions, two relations and the bank source. Four filled: the
  // transactions and the first relation; the bank source already had this IBAN and the other
  // relation has a different one.
  EXPECT_EQ(host.LastBox().message, "4 van de 6 rekeningnummers vervangen door  IBAN rekeningnummers.");
  EXPECT_EQ(old[0]->IBANRekeningnummer, kIBANTestIBAN);
  EXPECT_EQ(old[2]->IBANRekeningnummer, "");
  EXPECT_EQ(old[2]->IBANTegenrekeningnummer, kIBANTestIBAN);
  EXPECT_EQ(book.Relaties[rel].IBAN, kIBANTestIBAN);
  EXPECT_EQ(book.Relaties[other].IBAN, "NL02ABNA0123456789");

  // No record has this number, yet Start returns true: the input was valid and the run was carried
  // out.
  ASSERT_TRUE(replacer.Start("12345", kIBANTestIBAN, 2014));
  EXPECT_EQ(host.LastBox().message, "Geen velden met dit rekeningnummer gevonden!");
}

TEST_F(IBANReplacer, RunsThatWouldMatchEveryRecordWithoutAnAccountAreRefused) {
  WOSPointer none = Tx(D(2016, 2, 1), 0);
  TIBANReplacer replacer(book);
  // None of these gives an account number other than 0, and 0 is what a record without an account
  // holds, so such a run would fill unrelated records.
  for (const std::string account : {"", "abc", "0"}) {
    EXPECT_FALSE(replacer.Start(account, kIBANTestIBAN, 2014)) << account;
    EXPECT_EQ(host.LastBox().message, "Kies eerst een rekeningnummer dat vervangen moet worden!");
  }
  // "Vervang alle" passes over an IBAN that embeds no account number.
  host.Answer(mrYes);
  // The question is answered with yes, but the list has nothing usable, so the result is false and
  // the fields without an account stay empty.
  EXPECT_FALSE(replacer.ReplaceAll({"XX"}, 2014));
  EXPECT_EQ(none->IBANRekeningnummer, "");
  EXPECT_EQ(book.Relaties.Count(), 0);
  EXPECT_EQ(book.Bronnen[huur].IBANRekeningnummer, "");
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(IBANReplacer, AnIBANThatFailsItsCheckAsksFirst) {
  TIBANReplacer replacer(book);
  // The check digits are 92 instead of 91, so the IBAN fails its check although it holds the right
  // account number. No leaves the source empty; yes stores the IBAN as entered.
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
  // The bank source and a relation share one account number, which is listed once.
  EXPECT_EQ(lists.Accounts, (std::vector<std::string>{"123456789", std::to_string(kIBANTestAccount), "987654321"}));
  EXPECT_EQ(lists.IBANs, (std::vector<std::string>{kIBANTestIBAN, "NL93RABO0987654321"}));
  // Positions count from 0 and -1 means no match. The IBAN at position 1 ends in 0987654321, which
  // equals 987654321 without its leading zero.
  EXPECT_EQ(IBANIndexForAccount(lists.IBANs, "987654321"), 1);
  EXPECT_EQ(IBANIndexForAccount(lists.IBANs, "123456789"), -1);
  EXPECT_EQ(AccountIndexForIBAN(lists.Accounts, "NL93RABO0987654321"), 2);
  EXPECT_EQ(AccountIndexForIBAN(lists.Accounts, "NL02ABNA0123456780"), -1);

  TIBANReplacer replacer(book);
  host.Answer(mrNo);
  EXPECT_FALSE(replacer.ReplaceAll(lists.IBANs, 2014));
  EXPECT_EQ(book.Bronnen[bank].IBANRekeningnummer, "");
  host.Answer(mrYes);
  // The counts run over both IBANs: the two sources and the relation with an account number make
  // three. The transaction's 123456789 belongs to neither IBAN and is not counted.
  EXPECT_TRUE(replacer.ReplaceAll(lists.IBANs, 2014));
  EXPECT_EQ(book.Bronnen[bank].IBANRekeningnummer, kIBANTestIBAN);
  // One summary, after the last: the bank source filled, the others already held theirs.
  EXPECT_EQ(host.LastBox().message, "1 van de 3 rekeningnummers vervangen door  IBAN rekeningnummers.");
  EXPECT_TRUE(host.AllAnswersUsed());
}

}  // namespace
}  // namespace kv
