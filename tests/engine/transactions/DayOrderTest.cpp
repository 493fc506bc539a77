// The order within a day on the roads of the list window that take transactions out and book them
// again: the parts of a split stand where the split transaction stood, also those of an imported
// one, and the undo of a date change or an edit puts each transaction back where it stood. Each
// case reads the whole day with the bank's running balance after every row, as the list shows it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BookingFixture.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/transactions/KZOverLijstEdit.h"
#include "engine/transactions/KZOverLijstNav.h"

namespace kv::test {
namespace {

using TDay = std::vector<std::pair<std::string, double>>;

// "Wijzig Datum" answers with one date.
struct DateDialog : TOverLijstDialogs {
  bool SelectDate(const std::string&, TDateTime& d, TDateTime) override {
    d = datum;
    return true;
  }
  TDateTime datum = 0;
};

class DayOrder : public BookingFixture {
protected:
  DayOrder() {
    KVRelaties r;
    r.Nummer = 5;
    r.Naam = "Zeeman";
    r.IBAN = "NL12TRIO0198765432";
    r.Rekeningnummer = RekNrToNumber(r.IBAN);
    book.Relaties.Add(r);
    Booked(salaris, bank, D(1), 1000, "Loon");
  }

  static TDateTime D(int day) { return EncodeDate(2024, 3, day); }

  // A transaction of the bank with every field filled, booked through the store.
  WOSPointer Booked(int van, int naar, TDateTime date, double bedrag, const std::string& oms, bool imported = false) {
    Overschrijvingen t = BookBuilder::Filled(van, naar, date, bedrag, oms);
    t.OpmerkingNummer = StoreRemark(book, 0, "bon van " + oms);
    if (imported) {
      t.Geimporteerd = 1;
      t.ImportBanknummer = 57;
      t.ImportCode = 4711 + book.LastWOSNumber;
    }
    WOSPointer p = InsertWOSBlock(book, session, t);
    EXPECT_NE(p, nullptr) << oms;
    return p;
  }

  // 3 March: C; 4 March: Eerste, Tweede, Derde; 5 March: Bakker.
  void BookThreeDays() {
    Booked(bank, boodschappen, D(3), 8, "C");
    Booked(bank, boodschappen, D(4), 10, "Eerste");
    Booked(bank, boodschappen, D(4), 20, "Tweede");
    Booked(bank, boodschappen, D(4), 3, "Derde");
    Booked(bank, boodschappen, D(5), 7, "Bakker");
  }

  // The transactions of the bank on `date` in list order, each with the bank's balance after it.
  TDay Day(TDateTime date) const {
    TDay out;
    double saldo = BronSaldoOnDate(book, bank, date - 1, true);
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) {
      if (p->Datum != date || (p->VanBron != bank && p->NaarBron != bank)) continue;
      saldo += p->NaarBron == bank ? p->Bedrag : -p->Bedrag;
      out.emplace_back(p->Omschrijving, saldo);
    }
    return out;
  }

  // The list window shows every listed transaction; the row of the one described so.
  int ListAll(const std::string& row = "") {
    int n = 0, found = 0;
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) {
      ++n;
      GrowWOSArray(book, n);
      book.ListWOS[static_cast<std::size_t>(n)] = book.WOS.HandleOf(p);
      if (p->Omschrijving == row && found == 0) found = n;
    }
    book.ListWOSCount = n;
    return found;
  }

  WOSPointer Find(const std::string& oms) const {
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next())
      if (p->Omschrijving == oms) return p;
    return nullptr;
  }

  TOverLijstBewerk edit{book, session};
  DateDialog dates;
};

// Kleding split into Broek 12 and Sokken 8 from the list: the parts stand where Kleding stood, in
// the order typed, and every balance after them is the one the day had; a part the user dates on
// another day goes behind the last of that day. An imported transaction splits the same way, its
// parts keeping the statement's import keys. The split undone gives back the day as it was.
TEST_F(DayOrder, SplitPartsTakeTheSplitTransactionsPlace) {
  struct Case {
    const char* what;
    std::vector<const char*> day;  // the day's bookings before the split, of 20, 3 and 3 euro
    const char* split;
    bool imported;
    bool secondElsewhere;  // the second part typed with 5 March
    TDay expected;
    TDay expectedOn5;
  } cases[] = {
      {"first of the day", {"Kleding", "Koffie", "Thee"}, "Kleding", false, false,
       {{"Broek", 988}, {"Sokken", 980}, {"Koffie", 977}, {"Thee", 974}}, {{"Bakker", 967}}},
      {"first of the day, imported", {"Kleding", "Koffie", "Thee"}, "Kleding", true, false,
       {{"Broek", 988}, {"Sokken", 980}, {"Koffie", 977}, {"Thee", 974}}, {{"Bakker", 967}}},
      {"between two of the day", {"Koffie", "Kleding", "Thee"}, "Kleding", false, false,
       {{"Koffie", 997}, {"Broek", 985}, {"Sokken", 977}, {"Thee", 974}}, {{"Bakker", 967}}},
      {"between two of the day, imported", {"Koffie", "Kleding", "Thee"}, "Kleding", true, false,
       {{"Koffie", 997}, {"Broek", 985}, {"Sokken", 977}, {"Thee", 974}}, {{"Bakker", 967}}},
      {"a part on the next day", {"Koffie", "Kleding", "Thee"}, "Kleding", false, true,
       {{"Koffie", 997}, {"Broek", 985}, {"Thee", 982}}, {{"Bakker", 975}, {"Sokken", 967}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    edit.Close();
    for (WOSPointer p = book.LastWOS(); p && p->Datum > D(1); p = book.LastWOS()) DeleteWOS(book, p, false, true, false);
    for (const char* oms : c.day)
      Booked(bank, boodschappen, D(4), std::string(oms) == "Kleding" ? 20 : 3, oms, c.imported);
    Booked(bank, boodschappen, D(5), 7, "Bakker");
    const TDay before = Day(D(4));
    const TDay before5 = Day(D(5));
    const Overschrijvingen whole = *Find(c.split);

    TEditOSContext ctx = Ctx();
    const int row = ListAll(c.split);
    ASSERT_GT(row, 0);
    users.push_back(Fill("12", "Broek"));
    users.push_back(Fill("8", "Sokken", c.secondElsewhere ? D(5) : 0));
    edit.SplitOS(ctx, row, {row});
    ASSERT_TRUE(users.empty());
    ASSERT_EQ(Find(c.split), nullptr);

    EXPECT_EQ(Day(D(4)), c.expected);
    EXPECT_EQ(Day(D(5)), c.expectedOn5);
    for (const char* part : {"Broek", "Sokken"}) {
      const WOSPointer p = Find(part);
      ASSERT_NE(p, nullptr) << part;
      EXPECT_EQ(p->Geimporteerd, whole.Geimporteerd) << part;
      EXPECT_EQ(p->ImportCode, whole.ImportCode) << part;
      EXPECT_EQ(p->ImportBanknummer, whole.ImportBanknummer) << part;
      EXPECT_EQ(p->Kenmerk, whole.Kenmerk) << part;
      EXPECT_EQ(p->RelatieNummer, whole.RelatieNummer) << part;
    }

    host.Answer(mrYes);
    ASSERT_TRUE(edit.Undo());
    EXPECT_EQ(Day(D(4)), before);
    EXPECT_EQ(Day(D(5)), before5);
    EXPECT_TRUE(host.AllAnswersUsed());
  }
}

// "Wijzig Datum" books each marked transaction anew behind the last of its new day; the undo puts
// each back where it stood, in the day's order: Eerste and Tweede moved from 4 to 5 March and
// back, and X moved twice (behind C on 3 March, then to 2 March) and undone once, back behind C.
TEST_F(DayOrder, TheUndoOfADateChangeGivesTheDayBack) {
  BookThreeDays();
  const TDay day3 = Day(D(3)), day4 = Day(D(4)), day5 = Day(D(5));
  ASSERT_EQ(day4, (TDay{{"Eerste", 982}, {"Tweede", 962}, {"Derde", 959}}));

  // Two marked, both dates to 5 March.
  ListAll();
  dates.datum = D(5);
  edit.ChangeField(0, {ListAll("Eerste"), ListAll("Tweede")}, dates, bank);
  EXPECT_EQ(Day(D(4)), (TDay{{"Derde", 989}}));
  EXPECT_EQ(Day(D(5)), (TDay{{"Bakker", 982}, {"Eerste", 972}, {"Tweede", 952}}));
  host.Answer(mrYes);
  ASSERT_TRUE(edit.Undo());
  EXPECT_EQ(Day(D(4)), day4);
  EXPECT_EQ(Day(D(5)), day5);

  // One marked, moved twice: Tweede to 3 March (behind C), then to 2 March; undone once.
  dates.datum = D(3);
  edit.ChangeField(0, {ListAll("Tweede")}, dates, bank);
  const TDay movedOnce3 = Day(D(3)), movedOnce4 = Day(D(4));
  EXPECT_EQ(movedOnce3, (TDay{{"C", 992}, {"Tweede", 972}}));
  dates.datum = D(2);
  edit.ChangeField(1, {ListAll("Tweede")}, dates, bank);
  EXPECT_EQ(Day(D(2)), (TDay{{"Tweede", 980}}));
  host.Answer(mrYes);
  ASSERT_TRUE(edit.Undo());
  EXPECT_EQ(Day(D(3)), movedOnce3);
  EXPECT_EQ(Day(D(4)), movedOnce4);
  EXPECT_EQ(Day(D(2)), TDay{});
  EXPECT_EQ(Find("Tweede")->BoekDatum, D(3));
  EXPECT_TRUE(host.AllAnswersUsed());
}

// "Wijzig Datum" over one, two or three marked transactions, the first, the middle or the last of
// their day, to the next day or an earlier one: each goes behind the last of its new day, several
// in the order they stood, so every balance of a day is one the account had with the bookings in
// the order they were made. A change of the date the list is not ordered by (the interest date
// while booking dates count) leaves each where it stands. The undo gives every day back.
TEST_F(DayOrder, ADateChangePutsEachBehindTheLastOfItsNewDay) {
  struct Case {
    const char* what;
    int item;  // the field box: 0 both dates, 1 the booking date, 2 the interest date
    std::vector<const char*> marked;
    int to;
    TDay day3, day4, day5;
  } cases[] = {
      {"the last to the next day", 0, {"Derde"}, 5,
       {{"C", 992}}, {{"Eerste", 982}, {"Tweede", 962}}, {{"Bakker", 955}, {"Melk", 953}, {"Derde", 950}}},
      {"the first to the next day", 1, {"Eerste"}, 5,
       {{"C", 992}}, {{"Tweede", 972}, {"Derde", 969}}, {{"Bakker", 962}, {"Melk", 960}, {"Eerste", 950}}},
      {"the middle to an earlier day", 0, {"Tweede"}, 3,
       {{"C", 992}, {"Tweede", 972}}, {{"Eerste", 962}, {"Derde", 959}}, {{"Bakker", 952}, {"Melk", 950}}},
      {"the last to an earlier day", 1, {"Derde"}, 3,
       {{"C", 992}, {"Derde", 989}}, {{"Eerste", 979}, {"Tweede", 959}}, {{"Bakker", 952}, {"Melk", 950}}},
      {"the first to an earlier day", 0, {"Eerste"}, 3,
       {{"C", 992}, {"Eerste", 982}}, {{"Tweede", 962}, {"Derde", 959}}, {{"Bakker", 952}, {"Melk", 950}}},
      {"the middle and the last to the next day", 0, {"Tweede", "Derde"}, 5,
       {{"C", 992}}, {{"Eerste", 982}}, {{"Bakker", 975}, {"Melk", 973}, {"Tweede", 953}, {"Derde", 950}}},
      {"the first and the last to an earlier day", 1, {"Eerste", "Derde"}, 3,
       {{"C", 992}, {"Eerste", 982}, {"Derde", 979}}, {{"Tweede", 959}}, {{"Bakker", 952}, {"Melk", 950}}},
      {"all three to the next day", 0, {"Eerste", "Tweede", "Derde"}, 5,
       {{"C", 992}}, {}, {{"Bakker", 985}, {"Melk", 983}, {"Eerste", 973}, {"Tweede", 953}, {"Derde", 950}}},
      {"all three to an earlier day", 1, {"Eerste", "Tweede", "Derde"}, 3,
       {{"C", 992}, {"Eerste", 982}, {"Tweede", 962}, {"Derde", 959}}, {}, {{"Bakker", 952}, {"Melk", 950}}},
      {"the only one of its day and the last of the next to the day between", 0, {"C", "Melk"}, 4,
       {}, {{"Eerste", 990}, {"Tweede", 970}, {"Derde", 967}, {"C", 959}, {"Melk", 957}}, {{"Bakker", 950}}},
      {"the interest date of the last while booking dates count", 2, {"Derde"}, 5,
       {{"C", 992}}, {{"Eerste", 982}, {"Tweede", 962}, {"Derde", 959}}, {{"Bakker", 952}, {"Melk", 950}}},
  };
  BookThreeDays();
  Booked(bank, boodschappen, D(5), 2, "Melk");
  const TDay day3 = Day(D(3)), day4 = Day(D(4)), day5 = Day(D(5));
  ASSERT_EQ(day4, (TDay{{"Eerste", 982}, {"Tweede", 962}, {"Derde", 959}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> rows;
    for (const char* oms : c.marked) rows.push_back(ListAll(oms));
    dates.datum = D(c.to);
    edit.ChangeField(c.item, rows, dates, bank);
    EXPECT_EQ(Day(D(3)), c.day3);
    EXPECT_EQ(Day(D(4)), c.day4);
    EXPECT_EQ(Day(D(5)), c.day5);
    for (const char* oms : c.marked) {
      const WOSPointer p = Find(oms);
      ASSERT_NE(p, nullptr) << oms;
      EXPECT_EQ(c.item == 2 ? p->RenteDatum : p->BoekDatum, D(c.to)) << oms;
      EXPECT_EQ(p->Kenmerk, std::string("KENMERK-") + oms);
      EXPECT_EQ(p->RelatieNummer, 5);
    }
    host.Answer(mrYes);
    ASSERT_TRUE(edit.Undo());
    EXPECT_EQ(Day(D(3)), day3);
    EXPECT_EQ(Day(D(4)), day4);
    EXPECT_EQ(Day(D(5)), day5);
    EXPECT_TRUE(host.AllAnswersUsed());
  }
}

// An edit in the entry window that moves a transaction to another day: its undo puts it back where
// it stood, also for two edited at once.
TEST_F(DayOrder, TheUndoOfAnEditThatMovedTheDateGivesTheDayBack) {
  Booked(bank, boodschappen, D(4), 10, "Eerste");
  Booked(bank, boodschappen, D(4), 20, "Tweede");
  Booked(bank, boodschappen, D(4), 3, "Derde");
  Booked(bank, boodschappen, D(5), 7, "Bakker");
  const TDay day4 = Day(D(4)), day5 = Day(D(5));

  TEditOSContext ctx = Ctx();
  ListAll();
  users.push_back(Fill("10", "Eerste", D(5)));
  users.push_back(Fill("20", "Tweede", D(5)));
  edit.EditOSs(ctx, {ListAll("Eerste"), ListAll("Tweede")}, {}, dates);
  ASSERT_TRUE(users.empty());
  EXPECT_EQ(Day(D(4)), (TDay{{"Derde", 997}}));
  EXPECT_EQ(Day(D(5)), (TDay{{"Bakker", 990}, {"Eerste", 980}, {"Tweede", 960}}));

  host.Answer(mrYes);
  ASSERT_TRUE(edit.Undo());
  EXPECT_EQ(Day(D(4)), day4);
  EXPECT_EQ(Day(D(5)), day5);
  EXPECT_TRUE(host.AllAnswersUsed());
}

}  // namespace
}  // namespace kv::test
