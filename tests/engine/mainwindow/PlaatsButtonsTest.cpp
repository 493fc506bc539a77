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
