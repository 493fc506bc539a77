// The list of possessions without its window: the residual value after straight-line
// depreciation and the guarantee's end drawn red once it passed, which possessions a group and
// "Oude bezittingen" show, the totals row that sums only the visible rows and stays last after
// sorting, the words of older layouts moving their columns, and deleting or regrouping several
// marked possessions although every deletion shifts the places behind it.
#include <gtest/gtest.h>

#include "OverzichtTestUtil.h"
#include "engine/components/grid/KVDGFilterRec.h"
#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KVBookEvents.h"
#include "engine/import/KVImpFormData.h"
#include "engine/overviews/KVBezOverzicht.h"

namespace kv {
namespace {

class BezOverzicht : public OverzichtTest {
protected:
  BezOverzicht() : w(2024, 2024, EncodeDate(2024, 7, 15)) {
    book.Events = &events;
    g.SortingAllowed = true;
    g.FiltersAllowed = true;
    w.session.ValutaMode = 1;  // euro
    for (int k = 0; k < 13; ++k) book.BezittingSoorten[static_cast<std::size_t>(k)] = "Groep" + std::to_string(k);
    book.BezittingSoorten[12] = "Weg";
  }
  ~BezOverzicht() override { book.Events = nullptr; }

  int Add(const char* naam, double aanschaf, uint8_t groep = 0, double huidig = 0, uint8_t afschrijving = 0,
          TDateTime datum = EncodeDate(2024, 1, 1)) {
    WBezittingen b;
    b.Omschrijving = naam;
    b.Aanschafwaarde = aanschaf;
    b.HuidigeWaarde = huidig;
    b.Afschrijving = afschrijving;
    b.Datum = datum;
    b.BezittingenGroep = groep;
    return book.Bezittingen.Add(b);
  }
  void Fill() { FillBezGrid(book, w.session, state, g, rows); }
  // The grid column of a field after the last fill; -1 when it is not shown.
  int Col(int field) const {
    for (int c = 1; c < g.GetColumns(); ++c)
      if (Txt(g, c, 0) == BezFieldCaptions[static_cast<std::size_t>(field)]) return c;
    return -1;
  }
  // The descriptions of the shown rows, top to bottom.
  std::vector<std::string> Shown() const {
    std::vector<std::string> v;
    for (int r = 1; r < g.GetRows(); ++r)
      if (g.RowShown(r)) v.push_back(Txt(g, Col(bfOmschrijving), g.GetDataRow(r)));
    return v;
  }

  TWereld w;
  Book& book = w.book;
  TBookEvents events;
  TBezFormState state;
  TKVGridModel g{DutchFormatSettings()};
  TBezRows rows;
};

TEST_F(BezOverzicht, ResidualValueFollowsWholeMonthsOfDepreciation) {
  WBezittingen b;
  b.Aanschafwaarde = 1000;
  b.Afschrijving = 24;
  b.Datum = EncodeDate(2024, 1, 1);
  b.HuidigeWaarde = 400;
  const struct {
    TDateTime today;
    double value;
  } cases[] = {
      {EncodeDate(2024, 7, 15), 750},   // 196 days: 6 whole months
      {EncodeDate(2026, 1, 2), 0},      // 732 days: the whole period
      {EncodeDate(2023, 12, 31), 0},    // before the purchase
      {EncodeDate(2024, 1, 31), 1000},  // 30 days: no whole month yet
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(BezResidualValue(b, c.today), c.value) << c.today;
  b.Afschrijving = 0;
  EXPECT_DOUBLE_EQ(BezResidualValue(b, EncodeDate(2026, 1, 2)), 400) << "without a period the stored value";
}

TEST_F(BezOverzicht, TheGuaranteesEndTurnsRedTheDayAfter) {
  const int i = Add("Koelkast", 500, 0, 500, 0, EncodeDate(2023, 3, 15));
  book.Bezittingen[i].Garantie = 12;
  EXPECT_EQ(BezGuaranteeEnd(book.Bezittingen[i]), EncodeDate(2024, 3, 15));
  for (const auto& [today, red] : {std::pair{EncodeDate(2024, 3, 15), false}, std::pair{EncodeDate(2024, 3, 16), true}}) {
    w.clock.Set(today);
    Fill();
    const int c = Col(bfVerloopt);
    ASSERT_GT(c, 0);
    EXPECT_EQ(g.GetCellText(ctmScreen, 1, c), "15-03-2024");
    EXPECT_EQ((g.CellFlags(c, 1) & cfAltFont1) != 0, red) << today;
  }
  EXPECT_EQ(g.AltFont1.Color, gclRed);
}

TEST_F(BezOverzicht, CellsNameSourcesGroupsDocumentsAndOwnership) {
  const int bank = w.build.Bron("Bank");
  const int i = Add("Fiets", 300, 12);
  WBezittingen& b = book.Bezittingen[i];
  b.VanBron = bank;
  b.NaarBron = 0;
  b.NietInBezit = 1;
  b.VerkoopDag = 31;
  b.VerkoopMaand = 2;  // no such day
  b.VerkoopJaar = 2024;
  WDigiDoc d;
  d.DigiDocNr = 7;
  d.Omschrijving = "Bon";
  d.JaarVolgNr = 2024;
  book.DigiDocs.Add(d);
  b.DigiDocNr = 7;
  const TDateTime today = w.session.Today();
  const auto text = [&](int field) { return VarToStr(BezFieldValue(book, w.session, b, field, today), g.FormatSettings); };
  EXPECT_EQ(text(bfVanBron), "Bank");
  EXPECT_EQ(text(bfNaarBron), "n.v.t.");
  EXPECT_EQ(text(bfGroep), "Weg") << "the thirteenth group has its name";
  EXPECT_EQ(text(bfDocumenten), "Bon - 2024");
  EXPECT_EQ(text(bfInBezit), "Nee");
  EXPECT_EQ(text(bfNietMeerSinds), "");
  EXPECT_EQ(text(bfAfschrMnd), "");
  b.VerkoopDag = 28;
  EXPECT_EQ(BezNotOwnedSince(b), EncodeDate(2024, 2, 28));
}

TEST_F(BezOverzicht, TheGroupChoiceAndOldPossessionsDecideTheRows) {
  Add("A", 1, 0);
  Add("B", 1, 3);
  const int old = Add("C", 1, 3);
  book.Bezittingen[old].NietInBezit = 1;
  Add("D", 1, 12);
  const struct {
    int group;
    bool old;
    std::vector<std::string> shown;
    const char* caption;
  } cases[] = {
      {0, false, {"A"}, "Bezittingen: Groep \"Groep0\""},
      {3, false, {"B"}, "Bezittingen: Groep \"Groep3\""},
      {3, true, {"B", "C"}, "Bezittingen: Groep \"Groep3\""},
      {kBezGroupAll, false, {"A", "B", "D"}, "Bezittingen: Groep \"Alle bezittingen\""},
      {kBezGroupAll, true, {"A", "B", "C", "D"}, "Bezittingen: Groep \"Alle bezittingen\""},
  };
  for (const auto& c : cases) {
    state.GroupSel = c.group;
    state.ShowOld = c.old;
    Fill();
    EXPECT_EQ(Shown(), c.shown) << c.group << " " << c.old;
    EXPECT_EQ(BezGroupCaption(book, c.group), c.caption);
  }
  EXPECT_EQ(BezGroupCaption(book, 14), "Bezittingen: Groep \"-\"");
}

TEST_F(BezOverzicht, TheTotalsRowSumsTheVisibleRowsAndStaysLast) {
  Add("Auto", 10000, 0, 8000);
  Add("Bank", 500, 0, 100);
  Add("Camera", 700, 0, 650);
  state.ShowTotals = true;
  Fill();
  const int last = g.GetRows() - 1;
  ASSERT_EQ(last, 4);
  EXPECT_EQ(rows.TotalsRow(), 4);
  EXPECT_EQ(Txt(g, 1, last), "Totaal");
  const int aanschaf = Col(bfAanschaf), rest = Col(bfRestwaarde);
  EXPECT_EQ(rows.PurchaseCol, aanschaf);
  EXPECT_EQ(rows.ResidualCol, rest);
  EXPECT_DOUBLE_EQ(Num(g, aanschaf, last), 11200);
  EXPECT_DOUBLE_EQ(Num(g, rest, last), 8750) << "the stored values, none depreciated";

  // A filter hides the car: the totals follow what is shown.
  TKVDGFilterRec f;
  f.DataType = fdtNumbers;
  f.MaxText = "1000";
  g.ReadFilter(aanschaf, f);
  g.ApplyFilters();
  UpdateBezTotals(g, rows);
  EXPECT_DOUBLE_EQ(Num(g, aanschaf, last), 1200);
  EXPECT_DOUBLE_EQ(Num(g, rest, last), 750);

  // Sorted down on the purchase value, the totals row is still the bottom row.
  g.ClearFilters();
  g.SetSortColumn(aanschaf);
  g.SetSortMode(2);
  g.Sort(false);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Auto", "Camera", "Bank", "Totaal"}));
  EXPECT_EQ(g.GetDataRow(g.GetRows() - 1), last);

  // The totals row is no possession to act on.
  g.SetCurrentCell(1, g.ShownRowOf(last));
  EXPECT_EQ(FirstMarkedBezRow(g, rows), 0);
  g.SetCurrentCell(1, 1);
  EXPECT_EQ(BezIndexOfRow(rows, FirstMarkedBezRow(g, rows)), 1) << "the car, sorted first";
}

TEST_F(BezOverzicht, WordsOfOlderLayoutsMoveTheirColumns) {
  const auto fields = [](const TBezFormState& s) {
    std::vector<int> v;
    for (int f = 0; f < kBezFieldCount; ++f)
      if (s.Shown[static_cast<std::size_t>(f)]) v.push_back(f);
    return v;
  };
  {
    // No data: every field, no old possessions, no totals.
    TFormDataEntry entry{};
    TBezFormState s;
    EXPECT_FALSE(ReadBezFormData(entry, s));
    EXPECT_EQ(fields(s).size(), 20u);
    EXPECT_FALSE(s.ShowOld);
    EXPECT_FALSE(s.ShowTotals);
  }
  {
    // Written now: read back as it was.
    TBezFormState s;
    s.Shown.fill(false);
    s.Shown[bfOmschrijving] = s.Shown[bfRelatie] = s.Shown[bfNietMeerSinds] = true;
    s.Widths[bfRelatie] = 140;
    s.GroupSel = 5;
    s.ShowTotals = true;
    TFormDataEntry entry{};
    entry[kFdInUse] = 1;
    WriteBezFormData(entry, s);
    TBezFormState back;
    ASSERT_TRUE(ReadBezFormData(entry, back));
    EXPECT_EQ(fields(back), (std::vector<int>{bfOmschrijving, bfRelatie, bfNietMeerSinds}));
    EXPECT_EQ(back.Widths[bfRelatie], 140);
    EXPECT_EQ(back.GroupSel, 5);
    EXPECT_TRUE(back.ShowTotals);
    EXPECT_FALSE(back.ShowOld);
  }
  {
    // A block of the layout before "VolgNr" and "Relatie": the 20-field words hold the fields
    // one and two places to the left. Field 4 of that layout ("Winkel" then) was hidden.
    TFormDataEntry entry{};
    entry[kFdInUse] = 1;
    SetFormDataWord(entry, 29, 11111);
    SetFormDataWord(entry, 39, 11111);
    for (int f = 0; f < 20; ++f) {
      SetFormDataWord(entry, 40 + f, f == 4 ? 0 : 1);
      SetFormDataWord(entry, 80 + f, static_cast<uint16_t>(100 + f));
    }
    TBezFormState s;
    ASSERT_TRUE(ReadBezFormData(entry, s));
    EXPECT_TRUE(s.Shown[bfVolgNr]);
    EXPECT_EQ(s.Widths[bfVolgNr], 60);
    EXPECT_FALSE(s.Shown[bfRelatie]) << "the new field starts hidden";
    EXPECT_EQ(s.Widths[bfRelatie], 115);
    EXPECT_FALSE(s.Shown[bfWinkel]);
    EXPECT_EQ(s.Widths[bfWinkel], 104);
    EXPECT_EQ(s.Widths[bfVanBron], 105) << "old field 5 moved two places";
    EXPECT_EQ(s.Widths[bfNietMeerSinds], 117);
  }
  {
    // Before the group field as well: remark and documents move one further, the group shows.
    TFormDataEntry entry{};
    entry[kFdInUse] = 1;
    SetFormDataWord(entry, 39, 11111);
    SetFormDataWord(entry, 120, 11111);
    SetFormDataWord(entry, 121, 11111);
    for (int f = 0; f < 20; ++f) SetFormDataWord(entry, 80 + f, static_cast<uint16_t>(100 + f));
    for (int f = 0; f < 20; ++f) SetFormDataWord(entry, 40 + f, 1);
    SetFormDataWord(entry, 40 + 16, 0);
    TBezFormState s;
    ASSERT_TRUE(ReadBezFormData(entry, s));
    EXPECT_TRUE(s.Shown[bfGroep]);
    EXPECT_EQ(s.Widths[bfGroep], 225);
    EXPECT_EQ(s.Widths[bfOpmerkingen], 115);
    EXPECT_FALSE(s.Shown[bfDocumenten]);
    EXPECT_EQ(s.Widths[bfDocumenten], 116);
  }
}

TEST_F(BezOverzicht, DeletingAndRegroupingMarkedPossessions) {
  for (const char* naam : {"A", "B", "C", "D", "E"}) Add(naam, 1);
  state.ShowTotals = true;
  Fill();
  for (const int r : {1, 3, 5}) g.MarkRow(r);
  g.MarkRow(rows.TotalsRow());  // a mark on the totals row changes nothing
  g.CountMarkedRows();

  EXPECT_EQ(SetMarkedBezGroup(book, g, rows, 4), 3);
  EXPECT_EQ(book.Bezittingen[3].BezittingenGroep, 4);
  EXPECT_EQ(book.Bezittingen[2].BezittingenGroep, 0);

  host.Answer(mrNo);
  EXPECT_EQ(DeleteMarkedBezittingen(book, g, rows), -1);
  EXPECT_EQ(book.Bezittingen.Count(), 5);
  host.Answer(mrYes);
  EXPECT_EQ(DeleteMarkedBezittingen(book, g, rows), 3);
  EXPECT_EQ(host.LastBox().message, "Alle geselecteerde bezittingen worden verwijderd! Wilt u doorgaan?");
  ASSERT_EQ(book.Bezittingen.Count(), 2);
  EXPECT_EQ(book.Bezittingen[1].Omschrijving, "B");
  EXPECT_EQ(book.Bezittingen[2].Omschrijving, "D");
  host.Clear();
}

}  // namespace
}  // namespace kv
