// The future transactions window's logic with the clock on 15 June 2024: the table (overdue
// rows in red), the rows an action takes after sorting, deleting exactly those, and carrying
// out: next week's booked today, yesterday's on its own date, a fund purchase as a linked fund
// booking, and one the book refuses kept in the list and named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InvestmentsTestUtil.h"
#include "engine/components/grid/KVGridFlags.h"
#include "engine/investments/KVToekOS.h"

namespace kv {
namespace {

using test::InvestmentsBook;

class ToekOS : public InvestmentsBook {
protected:
  ToekOS() {
    huur = build.Bron("Huur", 4);
    energie = build.Bron("Energie", 4);
  }
  int Future(TDateTime date, const std::string& tekst, double bedrag, int naar = 0) {
    return AddToekWOS(book, BookBuilder::Tx(bank, naar ? naar : huur, date, bedrag, tekst));
  }
  std::vector<std::string> FutureTexts() const {
    std::vector<std::string> out;
    for (int k = 1; k <= book.ToekWOSCount(); ++k) out.push_back(book.ToekWOS[static_cast<std::size_t>(k)]->Omschrijving);
    return out;
  }
  std::vector<Overschrijvingen> Listed() const {
    std::vector<Overschrijvingen> out;
    for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) out.push_back(*t);
    return out;
  }
  int huur = 0, energie = 0;
  TKVGridModel grid{session.Regional.UserFormatSettings};
};

TEST_F(ToekOS, TheTableListsEveryFutureTransactionWithTheOverdueInRed) {
  Future(EncodeDate(2024, 6, 22), "Huur juli", 750);
  Future(EncodeDate(2024, 6, 14), "Energie", 120, energie);
  FillToekOSGrid(book, session, grid);
  ASSERT_EQ(grid.GetRows(), 3);
  EXPECT_EQ(grid.CellData(1, 0).AsString(), "Datum");
  EXPECT_EQ(grid.CellData(4, 0).AsString(), "NaarBron");
  EXPECT_EQ(grid.CellData(2, 1).AsString(), "Huur juli");
  EXPECT_EQ(grid.CellData(4, 2).AsString(), "Energie");
  EXPECT_DOUBLE_EQ(grid.CellData(5, 1).AsFloat(), 750);
  EXPECT_FALSE(grid.CellFlags(2, 1) & cfAltFont2);
  EXPECT_TRUE(grid.CellFlags(2, 2) & cfAltFont2);
  // Without marks an action takes the selected row only; without rows nothing.
  EXPECT_EQ(ToekOSActionRows(grid, 2, book.ToekWOSCount()), std::vector<int>{2});
  DeleteToekOS(book, {1, 2});
  FillToekOSGrid(book, session, grid);
  EXPECT_TRUE(ToekOSActionRows(grid, 1, book.ToekWOSCount()).empty());
}

TEST_F(ToekOS, DeletingAfterSortingRemovesExactlyTheMarkedTransactions) {
  Future(EncodeDate(2024, 7, 1), "A", 300);
  Future(EncodeDate(2024, 7, 2), "B", 100);
  Future(EncodeDate(2024, 7, 3), "C", 400);
  Future(EncodeDate(2024, 7, 4), "D", 200);
  FillToekOSGrid(book, session, grid);
  ASSERT_TRUE(grid.HeaderClick(5, false));  // by amount: B, D, A, C
  ASSERT_EQ(grid.CellData(2, grid.GetDataRow(1)).AsString(), "B");
  grid.MarkRow(grid.GetDataRow(2));  // D
  grid.MarkRow(grid.GetDataRow(4));  // C
  const std::vector<int> rows = ToekOSActionRows(grid, 1, book.ToekWOSCount());
  EXPECT_EQ(rows, (std::vector<int>{3, 4}));
  DeleteToekOS(book, rows);
  EXPECT_EQ(FutureTexts(), (std::vector<std::string>{"A", "B"}));
  // The table keeps its sort when it is filled again.
  FillToekOSGrid(book, session, grid);
  EXPECT_EQ(grid.CellData(2, grid.GetDataRow(1)).AsString(), "B");
}

TEST_F(ToekOS, CarryingOutBooksNextWeeksToday) {
  Future(EncodeDate(2024, 6, 22), "Volgende week", 750);
  Future(EncodeDate(2024, 6, 14), "Gisteren", 120, energie);
  const TToekOSUitvoerResult r = UitvoerenToekOS(book, session, {1, 2});
  EXPECT_EQ(r.Booked, 2);
  EXPECT_TRUE(r.Refused.empty());
  EXPECT_EQ(book.ToekWOSCount(), 0);
  const std::vector<Overschrijvingen> listed = Listed();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].Omschrijving, "Gisteren");
  EXPECT_EQ(listed[0].Datum, EncodeDate(2024, 6, 14));
  EXPECT_EQ(listed[1].Omschrijving, "Volgende week");
  for (double d : {listed[1].Datum, listed[1].BoekDatum, listed[1].RenteDatum}) EXPECT_EQ(d, EncodeDate(2024, 6, 15));
  EXPECT_EQ(listed[1].Boekjaar, 2024);
  // Each asked the closed-year question of carrying out first (the store asks its own after it).
  int asked = 0;
  for (const auto& check : host.lockChecks) asked += check.what == "Toekomstige overschrijving uitvoeren" ? 1 : 0;
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(host.lockChecks[0].what, "Toekomstige overschrijving uitvoeren");
}

TEST_F(ToekOS, ARefusedOrLockedTransactionStaysInTheList) {
  const int oud = build.Bron("Oude rekening", 1, {2023});
  Future(EncodeDate(2024, 6, 20), "Naar een rekening van 2023", 50, oud);
  Future(EncodeDate(2024, 6, 21), "In een afgesloten jaar", 60);
  Future(EncodeDate(2024, 6, 22), "Huur", 750);
  host.AnswerLocked(false);  // row 3 first, the highest index goes first: allowed once,
  host.AnswerLocked(false);  // and so the store's own question passes too
  host.AnswerLocked(true);   // row 2: the closed year stays closed
  const TToekOSUitvoerResult r = UitvoerenToekOS(book, session, {1, 2, 3});
  EXPECT_EQ(r.Booked, 1);
  EXPECT_EQ(r.Locked, 1);
  EXPECT_EQ(r.Refused, std::vector<std::string>{"Naar een rekening van 2023"});
  EXPECT_EQ(FutureTexts(), (std::vector<std::string>{"Naar een rekening van 2023", "In een afgesloten jaar"}));
  EXPECT_EQ(ToekOSRefusedMessage(r),
            "De volgende toekomstige overschrijving kon niet geboekt worden en blijft in de lijst staan:\r\"Naar een "
            "rekening van 2023\"");
  EXPECT_EQ(ToekOSRefusedMessage(TToekOSUitvoerResult{}), "");
}

TEST_F(ToekOS, AFundPurchaseIsBookedAsALinkedFundBooking) {
  const belegingsfondsen& f = book.Belfondsen[fonds];
  Overschrijvingen koop = BookBuilder::Tx(bank, f.BronNr, EncodeDate(2024, 6, 30), 200, "Aankoop");
  koop.AantalAandelen = 10;
  koop.PrijsPerAandeel = 20;
  ASSERT_EQ(AddToekWOS(book, koop), 1);
  const TToekOSUitvoerResult r = UitvoerenToekOS(book, session, {1});
  EXPECT_EQ(r.Booked, 1);
  EXPECT_EQ(book.ToekWOSCount(), 0);
  const std::vector<Overschrijvingen> listed = Listed();
  ASSERT_EQ(listed.size(), 3u);  // the purchase, its costs and its price part
  for (const Overschrijvingen& w : listed) {
    EXPECT_GT(w.OSCode, 0);
    EXPECT_EQ(w.Datum, EncodeDate(2024, 6, 15));
  }
  EXPECT_DOUBLE_EQ(f.HuidigAantal[YearSlot(2024)], 10);
  EXPECT_DOUBLE_EQ(f.HuidigeKoers[YearSlot(2024)], 20);
}

// The remembered layout: widths stored at 96 pixels per inch and shown scaled, the sort kept;
// an entry without stored values, or one whose second width is 0, shows the default widths.
TEST(ToekOSLayout, WidthsAreScaledBothWaysAndMissingOnesTakeTheDefaults) {
  TFormDataEntry entry{};
  const TToekOSLayout none = ReadToekOSLayout(entry, 1.5);
  EXPECT_EQ(none.Widths, (std::array<int, 6>{80, 300, 140, 140, 100, 140}));
  EXPECT_EQ(none.SortColumn, 0);
  EXPECT_EQ(none.SortMode, 0);

  TToekOSLayout shown;
  shown.Widths = {120, 450, 30, 210, 151, 90};
  shown.SortColumn = 5;
  shown.SortMode = 2;
  WriteToekOSLayout(entry, shown, 1.5);
  entry[kFdInUse] = 1;  // as the placement's store marks it
  const TToekOSLayout back = ReadToekOSLayout(entry, 1.5);
  // 151 / 1.5 is stored as 101 and shown again as 152 (rounded), the rest exactly.
  EXPECT_EQ(back.Widths, (std::array<int, 6>{120, 450, 30, 210, 152, 90}));
  EXPECT_EQ(back.SortColumn, 5);
  EXPECT_EQ(back.SortMode, 2);
  // At 96 pixels per inch the stored values themselves.
  EXPECT_EQ(ReadToekOSLayout(entry, 1).Widths, (std::array<int, 6>{80, 300, 20, 140, 101, 60}));

  // The second width 0: the defaults, with the sort as stored.
  shown.Widths[1] = 0;
  WriteToekOSLayout(entry, shown, 1);
  const TToekOSLayout zero = ReadToekOSLayout(entry, 1);
  EXPECT_EQ(zero.Widths, none.Widths);
  EXPECT_EQ(zero.SortColumn, 5);
}

}  // namespace
}  // namespace kv
