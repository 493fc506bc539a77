// Connections between buttons: group ends, the refusals, the rows of the connections window
// and deleting chosen connections.
#include <gtest/gtest.h>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/tools/connections/KVVerbindingen.h"

namespace kv {
namespace {

// Sets up a small book for 2020 and 2021 whose 2020 sources cover the cases below: bank and spaar
// stand on their own, huur and gas are members of the main group vast, and ander is on another
// sub-page. The host records the message boxes, so a test can check both the text and the number
// of warnings.
class Verbindingen : public ::testing::Test {
protected:
  static constexpr int kYear = 2020;

  Verbindingen() {
    BookBuilder b(book, 2020, 2021);
    bank = b.Bron("Bank", 1);
    spaar = b.Bron("Spaarrekening", 1);
    huur = b.Bron("Huur", 4);
    gas = b.Bron("Gas", 4);
    ander = b.Bron("Andere pagina", 4);
    // Only the 2020 slot moves to sub-page 2, which is what makes bank to ander a refused pair in
    // that year.
    book.Bronnen[ander].SubPagina[YearSlot(kYear)] = 2;
    vast = Groep("Vaste lasten", kYear, {huur, gas});
    Groep("Vaste lasten", 2021, {});
  }

  // A main group on sub-page 1.
  int Groep(const std::string& naam, int year, std::initializer_list<int> leden) {
    const int g = GroepBuilder(book).Groep(naam, year, leden);
    book.Groepen[g].Hoofdgroep = 1;
    book.Groepen[g].SubPagina = 1;
    return g;
  }

  Book book;
  ScriptedDialogHost host;
  int bank = 0, spaar = 0, huur = 0, gas = 0, ander = 0, vast = 0;
};

TEST_F(Verbindingen, AGroupSideIsStoredAsTwentyThousandPlusItsNumber) {
  TBookVerbindingButtons buttons(book, kYear);
  // With false the group number counts and the source number is ignored, so passing bank here has
  // no effect on the end.
  const int groepEnd = VerbindingEnd(false, bank, vast);
  EXPECT_EQ(groepEnd, 20000 + vast);
  EXPECT_TRUE(MakeConnection(book, kYear, VerbindingEnd(true, bank, 0), groepEnd, buttons));
  ASSERT_EQ(book.Verbindingen.Count(), 1);
  const WVerbindingen& v = book.Verbindingen[1];
  EXPECT_EQ(v.Jaar, kYear);
  EXPECT_EQ(v.VanBron, bank);
  EXPECT_EQ(v.NaarBron, 20000 + vast);
  EXPECT_EQ(v.Marker, 0);

  const auto rows = VerbindingRows(book, kYear);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].VanSoort, "Bron");
  EXPECT_EQ(rows[0].VanNaam, "Bank");
  EXPECT_EQ(rows[0].NaarSoort, "Groep");
  EXPECT_EQ(rows[0].NaarNaam, "Vaste lasten");
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(Verbindingen, RefusalsLeaveTheConnectionsAsTheyWere) {
  // This first connection is what the last case, bank to spaar, runs into as a duplicate.
  ASSERT_TRUE(AddVerbinding(book, bank, spaar, kYear));
  struct Case {
    int from, to;
    std::string message;
  } cases[] = {
      {bank, bank, "VanBron/Groep en NaarBron/Groep zijn gelijk! Geen verbinding aangemaakt."},
      // Two members of one main group stand on its button; so does the group itself.
      {huur, gas, "VanBron-button is gelijk aan NaarBron-button! Geen verbinding aangemaakt."},
      {20000 + vast, huur, "VanBron-button is gelijk aan NaarBron-button! Geen verbinding aangemaakt."},
      {bank, ander, "Bronnen/Groepen bevinden zich op verschillende subpagina's! Geen verbinding aangemaakt."},
      {bank, spaar, "Verbinding bestaat al!"},
  };
  // Clearing the host for each case lets the count of 1 prove that a refusal shows exactly one
  // box, not several.
  for (const Case& c : cases) {
    host.Clear();
    EXPECT_FALSE(AddVerbinding(book, c.from, c.to, kYear)) << c.message;
    ASSERT_EQ(host.Count(), 1u) << c.message;
    EXPECT_EQ(host.LastBox().caption, "Waarschuwing");
    EXPECT_EQ(host.LastBox().message, c.message);
  }
  EXPECT_EQ(book.Verbindingen.Count(), 1);

  // The reverse direction and the same pair in another year are other connections.
  EXPECT_TRUE(AddVerbinding(book, spaar, bank, kYear));
  EXPECT_TRUE(AddVerbinding(book, bank, spaar, 2021));
  // A member connects through its group's button.
  EXPECT_TRUE(AddVerbinding(book, bank, gas, kYear));
  // Fourth in the list, after bank to spaar, its reverse and the 2021 pair. The call named gas,
  // but the stored end is the group, 20000 + vast.
  EXPECT_EQ(book.Verbindingen[4].NaarBron, 20000 + vast);
}

TEST_F(Verbindingen, AMissingOrUnknownEndIsRefusedWithAWarning) {
  TBookVerbindingButtons buttons(book, kYear);
  struct Case {
    int from, to;
  } cases[] = {{0, bank}, {bank, 0}, {bank, VerbindingEnd(false, 0, -1)}, {VerbindingEnd(false, 0, 0), bank}};
  for (const Case& c : cases) {
    host.Clear();
    EXPECT_FALSE(MakeConnection(book, kYear, c.from, c.to, buttons));
    ASSERT_EQ(host.Count(), 1u);
    EXPECT_EQ(host.LastBox().message, "Kasvolo kan geen verbinding maken tussen deze bronnen/groepen!");
  }
  EXPECT_EQ(book.Verbindingen.Count(), 0);
  // The mirror of the group case: for a source side the group number 5 is ignored, so a missing
  // source stays 0.
  EXPECT_EQ(VerbindingEnd(true, 0, 5), 0);
}

TEST_F(Verbindingen, RowsSkipOtherYearsAndHalfEmptyConnections) {
  // Adds records directly, because AddVerbinding refuses a missing end and could not create the
  // half-empty ones needed here.
  auto add = [this](int year, int van, int naar) {
    WVerbindingen v;
    v.Jaar = static_cast<uint16_t>(year);
    v.VanBron = static_cast<uint16_t>(van);
    v.NaarBron = static_cast<uint16_t>(naar);
    book.Verbindingen.Add(v);
  };
  add(kYear, bank, spaar);
  add(kYear, 0, spaar);
  add(2021, bank, spaar);
  add(kYear, spaar, 0);
  add(kYear, 20000 + 99, bank);  // a group that is gone has no name
  const auto rows = VerbindingRows(book, kYear);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Index, 1);
  // Index is the position in book.Verbindingen, counted from 1, and not the row number: records 2
  // to 4 are skipped, so the second row carries 5.
  EXPECT_EQ(rows[1].Index, 5);
  EXPECT_EQ(rows[1].VanSoort, "Groep");
  EXPECT_EQ(rows[1].VanNaam, "");
  EXPECT_TRUE(VerbindingRows(book, 2019).empty());
}

TEST_F(Verbindingen, DeletingChosenConnectionsRemovesExactlyThoseInAnyOrder) {
  // Stored directly as well: through AddVerbinding, huur would be replaced by the end of its
  // group.
  const int ends[][2] = {{bank, spaar}, {spaar, bank}, {bank, huur}, {huur, bank}, {spaar, huur}};
  for (const auto& e : ends) {
    WVerbindingen v;
    v.Jaar = kYear;
    v.VanBron = static_cast<uint16_t>(e[0]);
    v.NaarBron = static_cast<uint16_t>(e[1]);
    book.Verbindingen.Add(v);
  }
  // As a sorted table hands them over: not in index order, one twice.
  DeleteVerbindingen(book, {4, 2, 5, 2});
  ASSERT_EQ(book.Verbindingen.Count(), 2);
  EXPECT_EQ(book.Verbindingen[1].NaarBron, spaar);
  EXPECT_EQ(book.Verbindingen[2].NaarBron, huur);
  // The source tells the right record from a wrong one. Deleting 4, 2, 5, 2 one by one while the
  // list shifts would remove the third record and keep the fifth, spaar to huur, which has the
  // same target and leaves the same count.
  EXPECT_EQ(book.Verbindingen[2].VanBron, bank);
  // An empty choice must leave the list untouched.
  DeleteVerbindingen(book, {});
  EXPECT_EQ(book.Verbindingen.Count(), 2);
}

}  // namespace
}  // namespace kv
