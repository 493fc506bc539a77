#include <gtest/gtest.h>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KZAppState.h"
#include "engine/mainwindow/KZPlaatsButtons.h"
#include "engine/mainwindow/KZSubPaginas.h"
#include "engine/platform/KVClock.h"

namespace kv::test {
namespace {

TPlaatsGeometry Sheet(float ppi, int hscroll = 0, int vscroll = 0) {
  TPlaatsGeometry g;
  g.PPIFactor = ppi;
  g.Sheet = {1800, 1000};
  g.HScroll = hscroll;
  g.VScroll = vscroll;
  return g;
}

TEST(VerplaatsPositie, TheLowerRightCornerFollowsTheMouseOnTheGrid) {
  const TPlaatsGeometry g = Sheet(1);
  struct Case {
    int x, y;
    bool snap;
    int xsnap;
    TPoint expected;
  } cases[] = {
      {237, 100, true, 10, {150, 60}},    // 237 - 80 = 157, minus 7
      {237, 100, false, 10, {157, 67}},   // Shift: where the mouse puts it
      {237, 100, true, 0, {157, 67}},     // a grid step of 0 does not snap
      {50, 20, true, 10, {0, 0}},         // never left of or above the sheet
      {1900, 1200, false, 10, {1720, 967}},  // never beyond its edges
  };
  for (const Case& c : cases) {
    const TPoint p = VerplaatsPositie(c.x, c.y, 80, 33, c.snap, c.xsnap, c.xsnap, g);
    EXPECT_EQ(p, c.expected) << c.x << "," << c.y << " snap " << c.snap << " step " << c.xsnap;
  }
  EXPECT_EQ(VerplaatsStatusText({150, 60}), "STATUS: Verplaats buttons, x:=150, y=60");
}

TEST(VerplaatsPositie, TheSheetIsLargerByThePPIFactor) {
  const TPlaatsGeometry g = Sheet(1.25f);
  EXPECT_EQ(VerplaatsPositie(5000, 300, 200, 40, false, 10, 10, g).X, 2050);
  EXPECT_EQ(StoredCoordinate(2050, 0, 1.25f), 1640);
  // Halves go to the even neighbour.
  EXPECT_EQ(StoredCoordinate(5, 0, 2.0f), 2);
  EXPECT_EQ(StoredCoordinate(7, 0, 2.0f), 4);
  // Kept in 16 bits: beyond 32767 the stored value reads negative, as the record holds it.
  EXPECT_EQ(static_cast<uint16_t>(StoredCoordinate(40000, 0, 1.0f)), 40000);
}

class Plaatsen : public ::testing::Test {
protected:
  Plaatsen() : clock(EncodeDate(2024, 5, 1)), session(clock), builder(book, 2024, 2024) {
    session.CurBoekjaar = 2024;
    bank = builder.Bron("Bank", 1);
    huur = builder.Bron("Huur", 4);
    auto& names = book.SubPagNames[YearSlot(2024)];
    names[0] = "Algemeen";
    names[2] = "Wonen";
    state.SubPagTabs = FillSubPagTabs(book, 2024, "", session.DefaultSubPagina);
    button.Kind = bkBron;
    button.Index = bank;
  }

  ScriptedDialogHost host;
  TFixedClock clock;
  Book book;
  Session session;
  BookBuilder builder;
  TWerkbladState state;
  TWerkbladButtonFields button;
  int bank = 0, huur = 0;
};

TEST_F(Plaatsen, APlacedSourceStoresItsPlaceAndTheSubPageShown) {
  session.AppState = asVerplaats;
  session.SelVanBron = bank;
  session.SelNaarBron = huur;
  session.DefaultSubPagina = 3;
  state.LastClickedButton = 4;
  const TPoint p = PlaatsButton(book, session, state, button, {5000, 125}, {200, 40}, Sheet(1.25f));
  EXPECT_EQ(p, (TPoint{2050, 125}));  // pulled back to the right edge
  const WBronnen& b = book.Bronnen[bank];
  EXPECT_EQ(b.ButtonX[YearSlot(2024)], 1640);
  EXPECT_EQ(b.ButtonY[YearSlot(2024)], 100);
  EXPECT_EQ(b.SubPagina[YearSlot(2024)], 3);
  EXPECT_EQ(button.SubPagina, 3);
  EXPECT_EQ(session.SelVanBron, 0);
  EXPECT_EQ(session.SelNaarBron, huur);  // the to source stays
  EXPECT_EQ(state.LastClickedButton, 0);
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(Plaatsen, ASubPageWithoutTabPlacesOnTheFirstWithAWarning) {
  session.DefaultSubPagina = 2;
  PlaatsButton(book, session, state, button, {10, 10}, {80, 30}, Sheet(1));
  EXPECT_EQ(book.Bronnen[bank].SubPagina[YearSlot(2024)], 1);
  EXPECT_EQ(host.Count(), 1u);
}

TEST_F(Plaatsen, GroupsAndFormulasStoreInTheirOwnRecords) {
  const int groep = GroepBuilder(book).Groep("Vaste lasten", 2024, {huur});
  book.Groepen[groep].Hoofdgroep = 1;
  session.DefaultSubPagina = 3;
  TWerkbladButtonFields g;
  g.Kind = bkGroep;
  g.Index = groep;
  PlaatsButton(book, session, state, g, {300, 200}, {100, 60}, Sheet(1, 100, 40));
  EXPECT_EQ(book.Groepen[groep].ButtonX, 400);
  EXPECT_EQ(book.Groepen[groep].ButtonY, 240);
  EXPECT_EQ(book.Groepen[groep].SubPagina, 3);
  EXPECT_EQ(book.Bronnen[huur].SubPagina[YearSlot(2024)], 3);  // the member follows its main group

  WFormula f;
  f.Jaar = 2024;
  const int formule = book.Formules.Add(f);
  TWerkbladButtonFields fb;
  fb.Kind = bkFormule;
  fb.Index = formule;
  PlaatsButton(book, session, state, fb, {60, 70}, {100, 60}, Sheet(1));
  EXPECT_EQ(book.Formules[formule].ButtonX, 60);
  EXPECT_EQ(book.Formules[formule].ButtonY, 70);
}

TEST_F(Plaatsen, AStoredPlaceIsPutBackWherePlacingWouldStoreItAgain) {
  book.Bronnen[bank].ButtonX[YearSlot(2024)] = 400;
  book.Bronnen[bank].ButtonY[YearSlot(2024)] = 80;
  const TPlaatsGeometry g = Sheet(1.25f, 100, 0);
  const std::optional<TPoint> p = StoredButtonPosition(book, 2024, button, g);
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, (TPoint{400, 100}));  // 500 - 100
  PlaatsButton(book, session, state, button, *p, {80, 30}, g);
  EXPECT_EQ(book.Bronnen[bank].ButtonX[YearSlot(2024)], 400);
  EXPECT_EQ(book.Bronnen[bank].ButtonY[YearSlot(2024)], 80);

  WFormula f;
  f.ButtonX = 30;
  f.ButtonY = 12;
  TWerkbladButtonFields fb;
  fb.Kind = bkFormule;
  fb.Index = book.Formules.Add(f);
  EXPECT_EQ(StoredButtonPosition(book, 2024, fb, Sheet(1)), (TPoint{30, 12}));
  fb.Index = 9;
  EXPECT_FALSE(StoredButtonPosition(book, 2024, fb, Sheet(1)));
}

TEST_F(Plaatsen, DropdownButtonsStopShowingTheirLinesAfterPlacing) {
  const int fonds = builder.Fonds("Fonds");
  TWerkbladButtonFields f;
  f.Kind = bkBelfonds;
  f.Index = book.Belfondsen[fonds].BronNr;
  f.BelfondsNr = fonds;
  EXPECT_FALSE(DropdownAfterPlacing(book, f, 2024));
  book.Belfondsen[fonds].Dropdown[YearSlot(2024)] = 1;
  EXPECT_TRUE(DropdownAfterPlacing(book, f, 2024));
  EXPECT_FALSE(DropdownAfterPlacing(book, button, 2024));
}

TEST_F(Plaatsen, AButtonNeverPlacedIsKnownByItsKindsRecord) {
  WFormula f;
  f.Jaar = 2024;
  f.ButtonX = -1;
  TWerkbladButtonFields fb;
  fb.Kind = bkFormule;
  fb.Index = book.Formules.Add(f);
  book.Bronnen[bank].ButtonX[YearSlot(2024)] = -1;
  EXPECT_TRUE(ButtonNeverPlaced(book, 2024, button));
  EXPECT_TRUE(ButtonNeverPlaced(book, 2024, fb));
  // Stored without the selection changing: a source chosen for a booking stays chosen.
  session.SelVanBron = huur;
  session.DefaultSubPagina = 3;
  const TPoint p = StoreButtonPlace(book, 2024, button, {1900, 40}, {120, 40}, 1, Sheet(1));
  EXPECT_EQ(p, (TPoint{1680, 40}));
  EXPECT_FALSE(ButtonNeverPlaced(book, 2024, button));
  EXPECT_EQ(book.Bronnen[bank].ButtonX[YearSlot(2024)], 1680);
  EXPECT_EQ(book.Bronnen[bank].SubPagina[YearSlot(2024)], 1);
  EXPECT_EQ(session.SelVanBron, huur);
  StoreButtonPlace(book, 2024, fb, {300, 50}, {120, 40}, 3, Sheet(1));
  EXPECT_FALSE(ButtonNeverPlaced(book, 2024, fb));
  EXPECT_EQ(book.Formules[fb.Index].SubPagina, 3);
  // Another year of the source is its own.
  EXPECT_FALSE(ButtonNeverPlaced(book, 2023, button));
}

TEST(FreeButtonSpot, TheFirstSpotRowByRowThatKeepsItsDistanceFromEveryButton) {
  TPlaatsGeometry g;
  g.Sheet = {1800, 1000};
  const TRect whole{0, 0, 1800, 1000};
  const TSize size{100, 40};
  // A row of buttons with gaps too narrow for a button of 100 and its two gaps of 10.
  const std::vector<TRect> row{{30, 40, 135, 75}, {250, 40, 360, 75}, {470, 40, 600, 75}};
  struct Case {
    const char* name;
    std::vector<TRect> taken;
    TRect prefer;
    TPoint expected;
  } cases[] = {
      {"an empty worksheet", {}, whole, {10, 10}},
      // Beside the first button, 10 pixels from it.
      {"beside a button", {{10, 10, 110, 45}}, whole, {120, 10}},
      // Exactly room between two buttons (the spots lie on a grid of 10); a pixel less, and the
      // next room is further right.
      {"between two buttons", {{30, 40, 130, 75}, {250, 40, 360, 75}}, whole, {140, 10}},
      {"a pixel too narrow", {{30, 40, 130, 75}, {249, 40, 360, 75}}, whole, {370, 10}},
      {"beside a row", row, whole, {610, 10}},
      // In view: the worksheet scrolled to the right.
      {"in view", row, {500, 300, 1100, 800}, {510, 310}},
      // Nothing free in view: elsewhere on the worksheet.
      {"beyond the view", {{0, 0, 700, 500}}, {0, 0, 700, 500}, {710, 10}},
      // Nothing free at all: below everything.
      {"a full worksheet", {{0, 0, 1800, 1000}}, whole, {10, 1010}},
  };
  for (const Case& c : cases) {
    const TPoint p = FreeButtonSpot(c.taken, size, g, c.prefer);
    EXPECT_EQ(p, c.expected) << c.name << ": " << p.X << "," << p.Y;
    if (std::string(c.name) == "a full worksheet") continue;
    for (const TRect& t : c.taken)
      EXPECT_TRUE(p.X + size.Width + kFreeSpotGap <= t.Left || t.Right + kFreeSpotGap <= p.X ||
                  p.Y + size.Height + kFreeSpotGap <= t.Top || t.Bottom + kFreeSpotGap <= p.Y)
          << c.name << ": too near " << t.Left << "," << t.Top;
  }
}

TEST(FreeButtonSpot, ItLiesOnTheWorksheetAtItsScale) {
  TPlaatsGeometry g;
  g.PPIFactor = 1.25f;
  g.Sheet = {400, 200};  // 500 by 250 on screen
  // Room only at the right, which the sheet has at its scale.
  const TPoint p = FreeButtonSpot({{0, 0, 380, 250}}, {100, 40}, g, {0, 0, 500, 250});
  EXPECT_EQ(p, (TPoint{390, 10}));
}

TEST(NearestFreeButtonSpot, ADroppedButtonGoesToTheNearestSpotWhereItCoversNoOther) {
  TPlaatsGeometry g;
  g.Sheet = {1000, 600};
  const TSize size{100, 40};
  // A group at the top left with a source beside it, 20 pixels apart.
  const TRect group{10, 10, 210, 150};
  const TRect source{230, 10, 330, 45};
  struct Case {
    const char* name;
    std::vector<TRect> taken;
    TPoint want;
    TPoint expected;
  } cases[] = {
      {"free where it was dropped", {group, source}, {400, 300}, {400, 300}},
      {"touching is not covering", {group, source}, {210, 150}, {210, 150}},
      // Over the group's lower edge: just below it, straight down.
      {"over a lower edge", {group, source}, {50, 130}, {50, 150}},
      // Over the group's right part, beside the source's lower edge: right of the group, under
      // the source, is nearer than below the group.
      {"between two buttons", {group, source}, {150, 60}, {210, 60}},
      // On the worksheet's top left, where a new button waits: the nearest free spot beside it.
      {"at the top left", {group, source}, {0, 0}, {0, 150}},
      // Against the right edge of the worksheet, the button stays within it: above the other.
      {"at the right edge", {{850, 100, 1000, 200}}, {900, 120}, {900, 60}},
      // Every spot of the worksheet covered: below everything.
      {"a full worksheet", {{0, 0, 1000, 600}}, {300, 200}, {300, 600}},
  };
  for (const Case& c : cases) {
    const TPoint p = NearestFreeButtonSpot(c.taken, size, g, c.want);
    EXPECT_EQ(p, c.expected) << c.name << ": " << p.X << "," << p.Y;
    if (std::string(c.name) == "a full worksheet") continue;
    for (const TRect& t : c.taken)
      EXPECT_TRUE(p.X + size.Width <= t.Left || t.Right <= p.X || p.Y + size.Height <= t.Top || t.Bottom <= p.Y)
          << c.name << ": over " << t.Left << "," << t.Top;
    EXPECT_TRUE(p.X >= 0 && p.Y >= 0 && p.X + size.Width <= 1000 && p.Y + size.Height <= 600) << c.name;
  }
}

TEST(NearestFreeButtonSpot, ItLiesOnTheWorksheetAtItsScale) {
  TPlaatsGeometry g;
  g.PPIFactor = 1.25f;
  g.Sheet = {400, 200};  // 500 by 250 on screen
  // A wide button over the right part: the free room at the right exists only at the scale.
  EXPECT_EQ(NearestFreeButtonSpot({{0, 0, 380, 250}}, {100, 40}, g, {350, 100}), (TPoint{380, 100}));
}

TEST(StackingOrder, ALowerButtonLiesOverTheOnesAboveIt) {
  // A group at 40, a fund placed over its lower part at 70, a source beside the group at 40
  // further right, and a formula at the fund's place, listed last.
  const std::vector<TRect> places{{100, 70, 300, 170}, {80, 40, 200, 120}, {400, 40, 500, 75}, {100, 70, 200, 110}};
  EXPECT_EQ(StackingOrder(places), (std::vector<std::size_t>{1, 2, 0, 3}));
  // The order follows the places, not the list: built in any order, stacked alike.
  const std::vector<TRect> reversed{places[3], places[2], places[1], places[0]};
  EXPECT_EQ(StackingOrder(reversed), (std::vector<std::size_t>{2, 1, 0, 3}));
}

TEST(MarkedButtons, TheyKeepTheirDistancesAndTheLeaderSnaps) {
  // Right and bottom edges at the start of the move.
  const TMovedButtons moved = {{}, {100, 50, 1}, {237, 90, 2}, {150, 203, 3}};
  const std::vector<TPoint> free = MarkedButtonTargets(moved, 2, {120, 60}, false, 10, 10);
  EXPECT_EQ(free[1], (TPoint{120, 60}));
  EXPECT_EQ(free[2], (TPoint{257, 100}));
  EXPECT_EQ(free[3], (TPoint{170, 213}));
  const std::vector<TPoint> snapped = MarkedButtonTargets(moved, 2, {120, 60}, true, 10, 10);
  EXPECT_EQ(snapped[2], (TPoint{250, 100}));  // the leader on the grid
  EXPECT_EQ(snapped[1], (TPoint{113, 60}));
  EXPECT_EQ(snapped[3], (TPoint{163, 213}));
}

}  // namespace
}  // namespace kv::test
