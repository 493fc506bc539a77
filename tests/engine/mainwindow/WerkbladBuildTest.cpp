// Building the worksheet of a book year: which buttons, in which order, what they show and
// where they stand; the source index; the warnings of the build; and the refreshes of one
// source, of the hints and of the formula values.
#include <gtest/gtest.h>

#include "WerkbladBook.h"
#include "engine/components/controls/KZPictureChoice.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZFormules.h"
#include "engine/core/KZUtilsDraw.h"
#include "engine/core/KZAppState.h"

namespace kv {
namespace {

using test::WerkbladBook;

// Builds the worksheet of one small book and checks the buttons, the source index and the values
// that later refreshes return. The shared base supplies the book, with a fund and its four
// sources, a group of two sources, a bank account and a formula, and Build fills `buttons` and
// `state` from it. A test changes the book first, builds, and then reads the buttons by their
// number. The refresh functions look sources up through the state of the last build, so those
// tests build before they change the amounts they refresh. Hints and colours are worked out
// without a build.
class WerkbladBuild : public ::testing::Test, public WerkbladBook {};

TEST_F(WerkbladBuild, FundsGroupsSourcesAndFormulasInThatOrder) {
  const auto& b = Build();
  ASSERT_EQ(state.ButtonCount, 4);
  // The list holds one element more than there are buttons: numbering starts at 1, so that a
  // button's ListIndex is also its position in the list.
  ASSERT_EQ(b.size(), 5u);
  EXPECT_EQ(b[1].Kind, bkBelfonds);
  // A fund button carries two numbers: Index is the fund's own source, BelfondsNr the fund itself.
  EXPECT_EQ(b[1].Index, fondsBron);
  EXPECT_EQ(b[1].BelfondsNr, fonds);
  EXPECT_EQ(b[2].Kind, bkGroep);
  EXPECT_EQ(b[2].Index, groep);
  EXPECT_EQ(b[3].Kind, bkBron);
  EXPECT_EQ(b[3].Index, bank);
  EXPECT_EQ(b[4].Kind, bkFormule);
  EXPECT_EQ(b[4].Index, formule);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(b[static_cast<std::size_t>(i)].ListIndex, i);
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(WerkbladBuild, EverySourceShownPointsAtItsButton) {
  Build();
  const belegingsfondsen& f = book.Belfondsen[fonds];
  // The braced list needs one element type, hence the casts. The fund's own source and its three
  // linked ones lead to the same button.
  for (int linked : {static_cast<int>(f.BronNr), static_cast<int>(f.KoersBronNr), static_cast<int>(f.DividendBronNr),
                     static_cast<int>(f.KostenBronNr)})
    EXPECT_EQ(state.ButtonOf(linked), 1) << "fund source " << linked;
  EXPECT_EQ(state.ButtonOf(huur), 2);
  EXPECT_EQ(state.ButtonOf(gas), 2);
  EXPECT_EQ(state.ButtonOf(bank), 3);
  // The fund's lines are its price, dividend and cost sources, in that order; the group's
  // lines its members.
  EXPECT_EQ(buttons[1].LineBronnen,
            (std::vector<int>{f.KoersBronNr, f.DividendBronNr, f.KostenBronNr}));
  EXPECT_EQ(buttons[2].LineBronnen, (std::vector<int>{huur, gas}));
  EXPECT_EQ(buttons[2].Data.BronNamen, (std::vector<std::string>{"Huur", "Gas"}));
}

TEST_F(WerkbladBuild, AMemberOfTwoShownMainGroupsStaysOnTheFirstWithOneWarning) {
  // Gas is already a line of the first group, so this group brings one source that is shown twice
  // and one, the bank account, that is not.
  const int tweede = GroepBuilder(book).Groep("Huis", kYear, {gas, bank});
  book.Groepen[tweede].Hoofdgroep = 1;
  book.Groepen[tweede].SubPagina = 1;
  Build();
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "De bron Gas\" is onderdeel van meerdere getoonde groepen. Dit kan tot fouten leiden. U wordt aangeraden "
            "om de groep \"Huis\" als button zonder bronnen te laten weergeven!");
  EXPECT_EQ(host.LastBox().caption, "Waarschuwing");
  EXPECT_EQ(state.ButtonOf(gas), 2) << "the first group keeps the source";
  EXPECT_EQ(buttons[3].LineBronnen, std::vector<int>{bank});
  // The second group's only line is the bank account, which therefore has no button of its own.
  EXPECT_EQ(state.ButtonOf(bank), 3);
  // The count stays at 4: the second group adds a button and the bank account loses its own.
  EXPECT_EQ(state.ButtonCount, 4);
}

TEST_F(WerkbladBuild, LinkedSourcesOfAFundTakeItsSubPage) {
  // The sub-page is stored for each book year. Only the fund's own source is changed here; the
  // build has to carry the 3 over to the linked sources, and it writes it into the book, not just
  // on the button.
  book.Bronnen[fondsBron].SubPagina[YearSlot(kYear)] = 3;
  Build();
  const belegingsfondsen& f = book.Belfondsen[fonds];
  for (int linked : {f.KoersBronNr, f.DividendBronNr, f.KostenBronNr})
    EXPECT_EQ(book.Bronnen[linked].SubPagina[YearSlot(kYear)], 3);
  EXPECT_EQ(buttons[1].SubPagina, 3);
}

TEST_F(WerkbladBuild, AFundWhoseOwnSourceIsNotInTheYearLeavesItsSourcesSingle) {
  // A sub-page of 0 means the source is not shown in that year. Without its own source there is no
  // fund button to take in the price, dividend and cost sources.
  book.Bronnen[fondsBron].SubPagina[YearSlot(kYear)] = 0;
  Build();
  // Group, the three linked sources, the bank account and the formula.
  ASSERT_EQ(state.ButtonCount, 6);
  EXPECT_EQ(buttons[1].Kind, bkGroep);
  EXPECT_EQ(buttons[2].Kind, bkBron);
  EXPECT_EQ(buttons[2].Index, book.Belfondsen[fonds].KoersBronNr);
  // ButtonOf gives 0 for a source without a button, which can't clash with a real one as buttons
  // count from 1.
  EXPECT_EQ(state.ButtonOf(fondsBron), 0);
}

TEST_F(WerkbladBuild, AmountsOfEachKind) {
  const std::size_t ys = YearSlot(kYear);
  belegingsfondsen& f = book.Belfondsen[fonds];
  f.HuidigAantal[ys] = 10;
  f.HuidigeKoers[ys] = 12.5;
  book.Bronnen[huur].Startsaldo[ys] = 100;
  book.Bronnen[gas].Startsaldo[ys] = 50;
  book.Bronnen[gas].Uitgaven[ys] = 20;
  book.Bronnen[bank].Startsaldo[ys] = 1000;
  book.Bronnen[bank].Inkomsten[ys] = 250;
  book.Bronnen[bank].Uitgaven[ys] = 50;
  Build();
  // A fund's amount is its count times its price: 10 x 12.5 = 125.
  EXPECT_DOUBLE_EQ(buttons[1].Data.Bedrag, 125);
  // The group adds up its members, each as start plus income less expenses: 100 for the rent and
  // 50 - 20 = 30 for the gas.
  EXPECT_DOUBLE_EQ(buttons[2].Data.Bedrag, 130);
  ASSERT_EQ(buttons[2].Data.Lines.size(), 2u);
  EXPECT_DOUBLE_EQ(buttons[2].Data.Lines[1].Amount, 30);
  // 1000 + 250 - 50 = 1200.
  EXPECT_DOUBLE_EQ(buttons[3].Data.Bedrag, 1200);
  EXPECT_DOUBLE_EQ(buttons[4].Data.Bedrag, 12.5);
  // The bytes are the euro sign in UTF-8. Line2 is the text beside the amount: a currency sign, a
  // unit or an error.
  EXPECT_EQ(buttons[4].Data.Line2, "\xE2\x82\xAC");
}

TEST_F(WerkbladBuild, AFormulaThatFailsItsCheckShowsTheErrorAndNoAmount) {
  WFormula& frm = book.Formules[formule];
  frm.TermCount = 1;
  frm.Terms[0].Type = 1;  // a source that does not exist
  frm.Terms[0].TypeNummer = 999;
  frm.Terms[0].SaldoType = 1;
  Build();
  // The error takes the place of the currency sign in Line2, and the amount is set to 0 so that no
  // half-worked value is shown.
  EXPECT_EQ(buttons[4].Data.Line2, "Error 4");
  EXPECT_DOUBLE_EQ(buttons[4].Data.Bedrag, 0);
}

TEST_F(WerkbladBuild, AFormulaInItsOwnUnitIsNeitherConvertedNorShownInTheCurrency) {
  WFormula& frm = book.Formules[formule];
  frm.GebruikEenheid = 1;
  frm.Eenheid = "kWh";
  frm.Decimalen = 1;
  session.ValutaMode = 0;  // guilders
  Build();
  EXPECT_EQ(buttons[4].UseUnit, 1);
  // The code stays 1 although the session is in guilders, which keeps the amount out of the
  // conversion; the bank button below gets 0.
  EXPECT_EQ(buttons[4].Data.CurencyCode, 1);
  EXPECT_EQ(buttons[4].Data.Line2, "kWh");
  EXPECT_EQ(buttons[4].Data.Digits, 1);
  // Every other button is shown in guilders.
  EXPECT_EQ(buttons[3].Data.CurencyCode, 0);
  EXPECT_EQ(buttons[3].Data.Line2, "fl");
}

TEST_F(WerkbladBuild, ScreenScaleMultipliesPlacesAndFixedWidths) {
  WBronnen& b = book.Bronnen[bank];
  const std::size_t ys = YearSlot(kYear);
  b.ButtonX[ys] = 100;
  b.ButtonY[ys] = 40;
  b.ButtonBreedte[ys] = 120;
  book.Formules[formule].ButtonX = 30;
  // A stored width of 0 asks for a button as wide as its text. The scale factor is for widths the
  // user fixed, such as 120 x 1.25 = 150 for the bank account.
  book.Formules[formule].ButtonBreedte = 0;
  Build(1.25f);
  EXPECT_EQ(buttons[3].Left, 125);
  EXPECT_EQ(buttons[3].Top, 50);
  EXPECT_FALSE(buttons[3].Data.AutoSize);
  EXPECT_EQ(buttons[3].Width, 150);
  EXPECT_TRUE(buttons[4].Data.AutoSize) << "an auto-sized button keeps its measured width";
  EXPECT_EQ(buttons[4].Left, 38) << "37.5 rounds to the even neighbour";
  // Scaling works on the button alone. Written back to the book, the place would grow by the
  // factor at each build: 100, 125, 156 and so on.
  EXPECT_EQ(book.Bronnen[bank].ButtonX[ys], 100) << "the stored place stays";
  // The mark for "never placed" comes through the scaling as it was, since -1.25 rounds to -1.
  EXPECT_EQ(buttons[2].Left, -1) << "a group that was never placed";
}

TEST_F(WerkbladBuild, AButtonOnAMissingSubPageGoesToTheFirstWithAWarning) {
  book.Bronnen[bank].SubPagina[YearSlot(kYear)] = 3;
  book.Formules[formule].SubPagina = 2;  // no name: no such sub-page
  Build();
  EXPECT_EQ(buttons[3].SubPagina, 3) << "a button stored on sub-page 3 stays on 3";
  EXPECT_EQ(buttons[4].SubPagina, 1);
  // One warning, for the formula; the bank account on sub-page 3 gives none.
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "Kasvolo probeert een niet bestaande subpagina toe te kennen. Dit moet door een bug in Kasvolo "
            "komen.Ter beveiliging wordt de subpagina van de button op Subpagina 1 gezet.");
}

TEST_F(WerkbladBuild, TheYearsStyleAndMarkers) {
  book.Bronnen[bank].Opmerking = "Gezamenlijke|rekening";
  book.Opties.InfoMarkerOn = true;
  Build();
  // The expected colour is read from the same tables for the same year, so the test doesn't depend
  // on the colour they hold.
  const TYearButtonStyle style = YearButtonStyleOf(tables, kYear);
  // Starts at 1 because the element at 0 is no button.
  for (std::size_t i = 1; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i].Look.ButtonStyle, 2);
    EXPECT_EQ(buttons[i].Look.BackgroundColor, style.BackgroundColor);
    EXPECT_EQ(buttons[i].Data.Line2Font.Name, "Tahoma");
  }
  EXPECT_TRUE(buttons[2].Data.GroupMarker);
  EXPECT_TRUE(buttons[4].Data.FormulaMarker);
  EXPECT_TRUE(buttons[3].Data.BankRekMarker);
  EXPECT_TRUE(buttons[3].Data.InfoMarker);
  // A bar in a stored remark stands for a line break and becomes a carriage return in the hint.
  EXPECT_EQ(buttons[3].Data.InfoHint, "Gezamenlijke\rrekening");
  EXPECT_FALSE(buttons[1].Data.BankRekMarker);
  EXPECT_EQ(buttons[3].Data.MinimumWidth, 100);
  // The least width depends on the kind of button: 110 for a group, 100 for the bank account.
  EXPECT_EQ(buttons[2].Data.MinimumWidth, 110);
}

TEST_F(WerkbladBuild, ARebuildForgetsSourcesNoLongerShown) {
  Build();
  book.Bronnen[bank].SubPagina[YearSlot(kYear)] = 0;
  Build();
  EXPECT_EQ(state.ButtonCount, 3);
  // The bank account was button 3 before, and 3 is now the formula. An index entry left from the
  // first build would send a refresh of the account to the formula's button.
  EXPECT_EQ(state.ButtonOf(bank), 0);
}

// One place on a sheet of 1800 by 1000: the text that names the case in a failure, the button's
// left, top, right and bottom, and whether it must be moved.
struct SheetCase {
  const char* what;
  TRect place;
  bool moved;
};

TEST(CheckButtonOnSheet, AButtonBeyondTheSheetIsShownTopLeftWithAWarning) {
  const SheetCase cases[] = {
      {"inside", {100, 100, 220, 140}, false},
      {"touching the right and bottom edge", {1680, 960, 1800, 1000}, false},
      {"beyond the right edge", {1700, 100, 1820, 140}, true},
      {"beyond the bottom edge", {100, 980, 220, 1020}, true},
  };
  for (const SheetCase& c : cases) {
    // A new host for each case, so that the count of boxes starts at 0.
    ScriptedDialogHost host;
    // The function changes the rectangle it is given, so it gets a copy; the case keeps the old
    // place for the comparisons below.
    TRect place = c.place;
    EXPECT_EQ(CheckButtonOnSheet("Spaarrekening", place, {1800, 1000}), c.moved) << c.what;
    if (!c.moved) {
      EXPECT_EQ(place, c.place) << c.what;
      EXPECT_EQ(host.Count(), 0u) << c.what;
      continue;
    }
    // The button moves to 10, 10 and keeps its size: 1700 to 1820 by 100 to 140 becomes 10 to 130
    // by 10 to 50.
    EXPECT_EQ(place, (TRect{10, 10, 10 + c.place.Width(), 10 + c.place.Height()})) << c.what;
    ASSERT_EQ(host.Count(), 1u);
    // The message gives the place from before the move, such as x=1700, y=100 in the first moved
    // case.
    EXPECT_EQ(host.LastBox().message,
              "Button \"Spaarrekening\" valt buiten het werkblad (x=" + std::to_string(c.place.Left) +
                  ", y=" + std::to_string(c.place.Top) +
                  ")! Button in de linkerbovenhoek geplaatst!\r\rAls u het werkblad vergroot in het "
                  "instellingenscherm dan zal de button weer teruggeplaatst worden op zijn originele positie.U kunt "
                  "de button ook een nieuwe plaats geven binnen het werkblad.");
  }
}

TEST(ScaledSheetSize, IsTheStoredSizeTimesTheScreenFactor) {
  EXPECT_EQ(ScaledSheetSize({1800, 1000}, 1.25f), (TSize{2250, 1250}));
  EXPECT_EQ(ScaledSheetSize({1800, 1000}, 1), (TSize{1800, 1000}));
}

// --- Refreshes ---------------------------------------------------------------------------------

TEST_F(WerkbladBuild, UpdateBronRefreshesTheButtonOrTheLineThatShowsTheSource) {
  // The build comes before the changes, so the new amounts can reach the results only through
  // UpdateBron.
  Build();
  const std::size_t ys = YearSlot(kYear);
  book.Bronnen[bank].Inkomsten[ys] = 75;
  book.Bronnen[gas].Uitgaven[ys] = 20;

  // A source with its own button gives one value, for the button as a whole.
  auto own = UpdateBron(book, session, state, Fields(), bank);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].ListIndex, 3);
  EXPECT_FALSE(own[0].IsLine);
  EXPECT_DOUBLE_EQ(own[0].Amount, 75);
  EXPECT_TRUE(own[0].BankMarker);

  auto line = UpdateBron(book, session, state, Fields(), gas);
  // A change in a member also changes the group's total. Both values carry the group's number, 2,
  // and IsLine tells them apart.
  ASSERT_EQ(line.size(), 2u) << "the line, then the group's own amount";
  EXPECT_EQ(line[0].ListIndex, 2);
  EXPECT_TRUE(line[0].IsLine);
  EXPECT_EQ(line[0].FindName, "Gas");
  // The gas has no start balance or income, so its 20 of expenses makes -20. The rent is 0, which
  // makes the group -20 as well.
  EXPECT_DOUBLE_EQ(line[0].Amount, -20);
  EXPECT_EQ(line[1].ListIndex, 2);
  EXPECT_FALSE(line[1].IsLine);
  EXPECT_EQ(line[1].NewName, "Vaste lasten");
  EXPECT_DOUBLE_EQ(line[1].Amount, -20);

  // Neither 0 nor a number without a source is an error; the result is empty and there is nothing
  // to refresh.
  EXPECT_TRUE(UpdateBron(book, session, state, Fields(), 0).empty());
  EXPECT_TRUE(UpdateBron(book, session, state, Fields(), 999).empty());
}

TEST_F(WerkbladBuild, UpdateBronOfAFundsOwnSourceIsTheWholeFundButton) {
  Build();
  book.Bronnen[fondsBron].Startsaldo[YearSlot(kYear)] = 480;
  auto v = UpdateBron(book, session, state, Fields(), fondsBron);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].ListIndex, 1);
  // The fund's lines are its price, dividend and cost sources. Its own source is not among them,
  // so its balance goes to the button's main amount.
  EXPECT_FALSE(v[0].IsLine);
  EXPECT_DOUBLE_EQ(v[0].Amount, 480);
}

TEST_F(WerkbladBuild, AccountNumberHintsFollowTheSettings) {
  WBronnen& b = book.Bronnen[bank];
  b.Rekeningnummer = 417164300;
  b.IBANRekeningnummer = "NL91ABNA0417164300";
  book.Opties.BronRekeningHints = true;
  book.Opties.IBANFormated = true;
  // With both numbers filled in, the hint shows the IBAN. Formatting splits it in fours, which
  // leaves 00 as the last group.
  EXPECT_EQ(RekeningnummerHint(book, session, bank), "NL91 ABNA 0417 1643 00");
  book.Opties.IBANFormated = false;
  EXPECT_EQ(RekeningnummerHint(book, session, bank), "NL91ABNA0417164300");
  b.Brontype = 4;
  book.Opties.BankRekHintsOnly = true;
  EXPECT_EQ(RekeningnummerHint(book, session, bank), "") << "only bank accounts, loans and assets";
  // The limit to some kinds of source is lifted first, so the empty hint that follows comes from
  // the main switch.
  book.Opties.BankRekHintsOnly = false;
  book.Opties.BronRekeningHints = false;
  EXPECT_EQ(RekeningnummerHint(book, session, bank), "");
}

TEST_F(WerkbladBuild, FundHintsTellCountAndPrice) {
  book.Opties.BelfRendColor = false;
  belegingsfondsen& f = book.Belfondsen[fonds];
  const std::size_t ys = YearSlot(kYear);
  f.HuidigAantal[ys] = 12.5;
  f.HuidigeKoers[ys] = 1.02;
  // A count of shares has four decimals and the price is an amount of money, both with a decimal
  // comma.
  EXPECT_EQ(BelfondsHint(book, session, fonds, 0), "Aantal Aandelen: 12,5000\rHuidige Koers: \xE2\x82\xAC 1,02");
  f.Obligatie = 1;
  f.HuidigAantal[ys] = 5000;
  // For a bond the same two fields read differently: the count is a nominal value with two
  // decimals, and the price a fraction shown as a percentage, 1.02 as 102,00 %.
  EXPECT_EQ(BelfondsHint(book, session, fonds, 0), "Nominale waarde: 5000,00\rHuidige Koers: 102,00 %");
  f.Obligatie = 0;
  book.Opties.BelfRendColor = true;
  book.Opties.BelfRendColorMonths = 12;
  // The count is still the 5000 of the bond step, now shown as shares. The return is handed in by
  // the caller and rounded to two decimals, 7.256 to 7,26.
  EXPECT_EQ(BelfondsHint(book, session, fonds, 7.256),
            "Aantal Aandelen: 5000,0000\rHuidige Koers: \xE2\x82\xAC 1,02\rGenormaliseerd jaarrendement over "
            "laatste 12 maanden: 7,26%");
  session.CurBoekjaar = 2023;  // a past year shows no return
  // Searching for part of the word is enough, as "jaarrendement" contains it.
  EXPECT_EQ(BelfondsHint(book, session, fonds, 7.256).find("rendement"), std::string::npos);
  // An unknown fund number gives a fixed text instead of a failure.
  EXPECT_EQ(BelfondsHint(book, session, 99, 0), "Belfonds Hint Error");
}

TEST(BelfondsRendementColor, GreyAtZeroFullGreenOrRedAtTheThreshold) {
  EXPECT_EQ(BelfondsRendementColor(0, 10), MakeRGB(128, 127, 128));
  EXPECT_EQ(BelfondsRendementColor(10, 10), MakeRGB(0, 255, 0));
  EXPECT_EQ(BelfondsRendementColor(25, 10), MakeRGB(0, 255, 0)) << "beyond the threshold stays full";
  EXPECT_EQ(BelfondsRendementColor(-10, 10), MakeRGB(255, 0, 0));
  // Halfway to the threshold each colour is halfway from grey to full green: red and blue go from
  // 128 to 64, green from 127 to 191.
  EXPECT_EQ(BelfondsRendementColor(5, 10), MakeRGB(64, 191, 64));
  EXPECT_EQ(BelfondsRendementColor(3, 0), MakeRGB(0, 255, 0)) << "no threshold: every return is full";
  // A return of 0 stays grey even with a threshold of 0, so the zero return is decided before the
  // rule that every return is full.
  EXPECT_EQ(BelfondsRendementColor(0, 0), MakeRGB(128, 127, 128));
}

TEST_F(WerkbladBuild, FormulaButtonsTakeTheirNewValue) {
  Build();
  book.Formules[formule].Terms[0].Constante = 40;
  auto values = UpdateFormuleButtonSaldos(book, session, Fields());
  // The list has one value because the sheet has one formula button; the other kinds are left to
  // UpdateBron.
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].ListIndex, 4);
  EXPECT_DOUBLE_EQ(values[0].Bedrag, 40);
  EXPECT_EQ(values[0].Fout, feGeen);
  EXPECT_EQ(values[0].Line2, "\xE2\x82\xAC");
}

// A formula that checks but cannot be worked out (a division by zero, error 10) shows its
// error on the button as a formula that fails its check does, at the build and at a refresh;
// once it has a value again, the button shows the value and its currency.
TEST_F(WerkbladBuild, AFormulaThatDividesByZeroShowsItsErrorOnTheButton) {
  WFormula& frm = book.Formules[formule];
  // A copy of the fixture's constant term of 12.5, from which the terms below are made and later
  // restored.
  const FormulaTerm value = frm.Terms[0];
  frm.TermCount = 2;
  frm.Terms[0].Bewerkingsteken = 4;  // value / 0 =
  frm.Terms[1] = value;
  frm.Terms[1].Constante = 0;
  frm.Terms[1].Bewerkingsteken = 5;
  Build();
  EXPECT_EQ(buttons[4].Data.Line2, "Error 10");
  EXPECT_DOUBLE_EQ(buttons[4].Data.Bedrag, 0);
  // The error shows on the button alone; the build opens no box for it.
  EXPECT_TRUE(host.Boxes().empty());

  auto values = UpdateFormuleButtonSaldos(book, session, Fields());
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].Fout, feDelingDoorNul);
  EXPECT_EQ(values[0].Line2, "Error 10");
  EXPECT_DOUBLE_EQ(values[0].Bedrag, 0);

  frm.Terms[1].Constante = 4;
  values = UpdateFormuleButtonSaldos(book, session, Fields());
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].Fout, feGeen);
  EXPECT_EQ(values[0].Line2, "\xE2\x82\xAC");
  // 12.5 / 4 = 3.125: the value comes back with the divisor, without a new build.
  EXPECT_DOUBLE_EQ(values[0].Bedrag, 12.5 / 4);

  frm.TermCount = 1;  // a source that does not exist: the check's own code, at a refresh too
  frm.Terms[0].Type = 1;
  frm.Terms[0].TypeNummer = 999;
  frm.Terms[0].SaldoType = 1;
  values = UpdateFormuleButtonSaldos(book, session, Fields());
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].Line2, "Error 4");

  frm.GebruikEenheid = 1;  // a formula in its own unit shows the unit once it has a value
  frm.Eenheid = "kWh";
  // Back to two terms. The second still holds the divisor 4 set above, so restoring the first
  // makes the division work again.
  frm.TermCount = 2;
  frm.Terms[0] = value;
  frm.Terms[0].Bewerkingsteken = 4;
  values = UpdateFormuleButtonSaldos(book, session, Fields());
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].Line2, "kWh");
}

TEST_F(WerkbladBuild, TheInformationPanelOfASourceAndOfAGroup) {
  const std::size_t ys = YearSlot(kYear);
  book.Bronnen[bank].Startsaldo[ys] = 100;
  book.Bronnen[bank].Inkomsten[ys] = 50;
  book.Bronnen[bank].Uitgaven[ys] = 30;
  book.Bronnen[bank].Opmerking = "Rekening|van ons samen";
  Build();
  // The -1 asks for the button itself; a number from 0 up picks one of its lines.
  TInfoPanelTexts t = ButtonDetails(book, session, buttons[3], -1, "", "", 0, 2);
  EXPECT_EQ(t.IPNameLabel, "Bron \"Betaalrekening\"");
  EXPECT_EQ(t.IPStartSaldoLabel, "\xE2\x82\xAC 100,00");
  // The end balance is worked out from the year's figures: 100 + 50 - 30 = 120.
  EXPECT_EQ(t.IPEindSaldoLabel, "\xE2\x82\xAC 120,00");
  // The panel turns the bar into a comma and a space, where the button's hint makes it a new line.
  EXPECT_EQ(t.IPOpmerkingLabel, "Rekening, van ons samen");
  EXPECT_TRUE(t.OpmLabelVisible);
  EXPECT_FALSE(t.RenteLabelVisible);

  t = ButtonDetails(book, session, buttons[2], 1, "", "", 0, 2);
  EXPECT_EQ(t.IPNameLabel, "Groep \"Vaste lasten\" - Bron \"Gas\"");

  // A formula's unit and value are passed in by the caller. The value goes in the start balance's
  // place, under the label "Waarde:", and the last argument gives its two decimals.
  t = ButtonDetails(book, session, buttons[4], -1, "", "\xE2\x82\xAC", 12.5, 2);
  EXPECT_EQ(t.IPNameLabel, "Formule \"Vermogen\"");
  EXPECT_EQ(t.IPStSaldoNameLabel, "Waarde:");
  EXPECT_EQ(t.IPStartSaldoLabel, "\xE2\x82\xAC 12,50");
}

TEST(IconSizeFromFileName, ByTheLastSixCharacters) {
  // The size is read from the two digits and the extension, whatever their case: 32 gives 4, 48
  // gives 5 and 64 gives 6.
  EXPECT_EQ(IconSizeFromFileName("huis48.png"), 5);
  EXPECT_EQ(IconSizeFromFileName("HUIS48.PNG"), 5);
  EXPECT_EQ(IconSizeFromFileName("auto32.Png"), 4);
  EXPECT_EQ(IconSizeFromFileName("boot64.png"), 6);
  // "48.PNG" has the right ending but is exactly six characters long, with no name in front, so it
  // gets 1, as a name with 16 does.
  EXPECT_EQ(IconSizeFromFileName("48.PNG"), 1) << "shorter than 7 characters";
  EXPECT_EQ(IconSizeFromFileName("huis16.png"), 1);
}

}  // namespace
}  // namespace kv
