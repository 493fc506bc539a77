// The worksheet picture and its connections: the size limits, deleting with group ends, the
// button an end point stands on, and where the arrows run.
#include <gtest/gtest.h>

#include <set>

#include "RecordingCanvas.h"
#include "WerkbladBook.h"
#include "engine/core/KZAppState.h"
#include "engine/mainwindow/KZVerbindingen.h"

namespace kv {
namespace {

TEST(SheetSize, AStoredSizeAboveTheLimitsIsSetBackWithAWarning) {
  struct Case {
    uint16_t w, h;
    bool reset;
  };
  const Case cases[] = {{5001, 1000, true}, {5000, 3000, false}, {1800, 3001, true}, {800, 600, false}};
  for (const Case& c : cases) {
    ScriptedDialogHost host;
    TBookTables tables;
    tables.YearSheetSizes[YearSlot(2024)] = {c.w, c.h};
    const TYearSheetSize size = CheckSheetSize(tables, 2024);
    const TYearSheetSize expected = c.reset ? TYearSheetSize{1800, 1000} : TYearSheetSize{c.w, c.h};
    EXPECT_EQ(size.Breedte, expected.Breedte) << c.w << "x" << c.h;
    EXPECT_EQ(size.Hoogte, expected.Hoogte) << c.w << "x" << c.h;
    EXPECT_EQ(tables.YearSheetSizes[YearSlot(2024)].Breedte, expected.Breedte);
    EXPECT_EQ(host.Count(), c.reset ? 1u : 0u);
    if (c.reset) {
      EXPECT_EQ(host.LastBox().message,
                "Het veldgrootte is groter dan de toegestane afmeting (5000x3000). Afmetingen teruggezet naar de "
                "standaard: 1800x1000. U kunt de waarden herstellen in het instellingen menu onder uiterlijk.");
    }
  }
}

TEST(VerbindingAnchors, TheClosestEdgeMiddlesWithVerticalPairsPreferred) {
  // B straight below A: bottom of A to top of B.
  TVerbindingLijn l = VerbindingAnchors({100, 100, 200, 140}, {100, 300, 200, 340});
  EXPECT_EQ(l.From, (TPoint{150, 140}));
  EXPECT_EQ(l.To, (TPoint{150, 300}));
  // B far to the right on the same height: right of A to left of B.
  l = VerbindingAnchors({100, 100, 200, 140}, {600, 100, 700, 140});
  EXPECT_EQ(l.From, (TPoint{200, 120}));
  EXPECT_EQ(l.To, (TPoint{600, 120}));
  // Right beside and a little lower: side to side is 3400, bottom to top 17000, which the
  // bonus of 15000 for vertical pairs brings down to 2000.
  l = VerbindingAnchors({100, 100, 200, 140}, {230, 150, 330, 190});
  EXPECT_EQ(l.From, (TPoint{150, 140}));
  EXPECT_EQ(l.To, (TPoint{280, 150}));
  // Odd sizes: halves are rounded towards zero.
  l = VerbindingAnchors({0, 0, 101, 41}, {0, 200, 101, 241});
  EXPECT_EQ(l.From, (TPoint{50, 41}));
}

class WerkbladVerbindingen : public ::testing::Test, public test::WerkbladBook, public TVerbindingSheet {
protected:
  WerkbladVerbindingen() {
    const int tweede = GroepBuilder(book).Groep("Sparen", kYear, {bank});
    book.Groepen[tweede].Hoofdgroep = 1;
    book.Groepen[tweede].SubPagina = 1;
    sparen = tweede;
    Build();
  }

  void Add(int from, int to) {
    WVerbindingen v;
    v.Jaar = kYear;
    v.VanBron = static_cast<uint16_t>(from);
    v.NaarBron = static_cast<uint16_t>(to);
    book.Verbindingen.Add(v);
  }
  std::set<std::pair<int, int>> Left() const {
    std::set<std::pair<int, int>> s;
    for (const WVerbindingen& v : book.Verbindingen) s.insert({v.VanBron, v.NaarBron});
    return s;
  }

  int ButtonEnd(int end) const override { return VerbindingButtonEnd(state, Fields(), end); }
  int ButtonSubPagina(int end) const override { return VerbindingSubPagina(state, Fields(), end); }
  void Release(int end) override { released.push_back(end); }
  void RedrawVerbindingen() override { ++redraws; }

  std::vector<int> released;
  int redraws = 0;
  int sparen = 0;
};

TEST_F(WerkbladVerbindingen, EndPointsFindTheirButtons) {
  // Buttons: 1 fund, 2 "Vaste lasten" (Huur, Gas), 3 "Sparen" (bank), 4 formula.
  EXPECT_EQ(FindVerbindingButton(state, Fields(), gas), 2);
  EXPECT_EQ(FindVerbindingButton(state, Fields(), kGroepVerbinding + sparen), 3);
  EXPECT_EQ(FindVerbindingButton(state, Fields(), book.Belfondsen[fonds].KostenBronNr), 1);
  EXPECT_EQ(FindVerbindingButton(state, Fields(), 0), 0);
  EXPECT_EQ(FindVerbindingButton(state, Fields(), kGroepVerbinding + 99), 0);
  EXPECT_EQ(VerbindingButtonEnd(state, Fields(), gas), kGroepVerbinding + groep) << "a line stands for its group";
  EXPECT_EQ(VerbindingButtonEnd(state, Fields(), fondsBron), fondsBron);
}

TEST_F(WerkbladVerbindingen, DeletingGroupToGroupTakesTheMembersAlongButNotTheReverse) {
  const int g1 = kGroepVerbinding + groep, g2 = kGroepVerbinding + sparen;
  Add(g1, g2);
  Add(huur, g2);
  Add(g1, bank);
  Add(gas, bank);
  Add(bank, huur);  // member to member the other way: stays
  Add(g2, g1);      // the groups the other way: stays
  DeleteVerbindingen(book, g1, g2, kYear, kYear, *this);
  EXPECT_EQ(Left(), (std::set<std::pair<int, int>>{{bank, huur}, {g2, g1}}));
  EXPECT_EQ(redraws, 4) << "one redraw per connection deleted in the shown year";
}

TEST_F(WerkbladVerbindingen, DeletingInAnotherYearDoesNotRedraw) {
  WVerbindingen v;
  v.Jaar = 2023;
  v.VanBron = static_cast<uint16_t>(huur);
  v.NaarBron = static_cast<uint16_t>(bank);
  book.Verbindingen.Add(v);
  EXPECT_FALSE(DeleteVerbinding(book, huur, bank, kYear, kYear, *this));
  EXPECT_EQ(released, (std::vector<int>{huur, bank})) << "the buttons are released in any case";
  EXPECT_TRUE(DeleteVerbinding(book, huur, bank, 2023, kYear, *this));
  EXPECT_EQ(book.Verbindingen.Count(), 0);
  EXPECT_EQ(redraws, 0);
}

TEST_F(WerkbladVerbindingen, OnlyConnectionsWithTwoShownButtonsAreDrawn) {
  book.Opties.ShowArrows = true;
  Add(huur, bank);
  Add(kGroepVerbinding + groep, 999);  // no such source
  Add(bank, 0);                        // an end point 0 is ignored
  std::vector<int> asked;
  auto rect = [&](int end) -> std::optional<TRect> {
    asked.push_back(end);
    const int i = FindVerbindingButton(state, Fields(), end);
    if (i == 0) return std::nullopt;
    return TRect{i * 200, 100, i * 200 + 100, 140};
  };
  test::RecordingCanvas canvas(1000, 400);
  DrawVerbindingen(canvas, book, kYear, clRed, rect);
  int lines = 0;
  for (const auto& c : canvas.Calls)
    if (c.Op == "LineTo") {
      ++lines;
      EXPECT_EQ(c.Pen.Color, clRed);
    }
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(asked, (std::vector<int>{huur, bank, kGroepVerbinding + groep, 999}));

  book.Opties.ShowArrows = false;
  test::RecordingCanvas off(1000, 400);
  DrawVerbindingen(off, book, kYear, clRed, rect);
  EXPECT_TRUE(off.Calls.empty());
}

}  // namespace
}  // namespace kv
