// The entry window's fund order: the panel's defaults from the fund, the arithmetic between
// amount, price, costs and number of shares, the check of the costs, and a sale whose costs
// come out of the proceeds booked through the booking road and opened again.
#include <gtest/gtest.h>

#include <string>

#include "BookingFixture.h"
#include "engine/core/KZBelfondsen.h"

namespace kv::test {
namespace {

class OverschrFundOrder : public BookingFixture {
protected:
  OverschrFundOrder() {
    fonds = builder.Fonds("Wereldfonds");
    book.Opties.BronlistBelfBron = book.Opties.BronListDivBron = book.Opties.BronListKostBron = true;
    book.Opties.BronListKoersBron = true;
    book.Opties.FundCur = 1;
    belegingsfondsen& f = F();
    f.AankoopProvisie = 1;
    f.VerkoopProvisie = 0.5;
    f.HuidigeKoers[YearSlot(2024)] = 12.5;
    f.DecimalenAantal = 2;
    f.DecimalenKoers = 2;
  }
  belegingsfondsen& F() { return book.Belfondsen[fonds]; }
  TOverschrForm2Controls& C() { return model->Controls; }

  void Show(int van, int naar) {
    TOverschrForm2Model& m = *model;
    m.VanBronIndex = van;
    m.NaarBronIndex = naar;
    m.BoekDatum = m.RenteDatum = EncodeDate(2024, 3, 1);
    m.OrigBedrag = 0;
    m.Omschrijving = "order";
    m.FormShow();
  }

  // The user types into a field of the panel; the window recomputes as the field changes.
  void TypePrice(const std::string& text) {
    C().EditPPA = text;
    model->UpdateAantAand();
  }
  void TypeCosts(const std::string& text) {
    C().EditKost = text;
    model->EditKostChange();
  }
  void TypeShares(const std::string& text) {
    C().AantAandCB = true;
    model->AantAandCBClick();
    C().AantAandED = text;
    model->UpdateAantAand();
  }
  void TypeAmount(const std::string& text) {
    C().AantAandCB = false;
    model->AantAandCBClick();
    C().EditBedrag = text;
    model->EditBedragChange();
  }

  int fonds = 0;
};

TEST_F(OverschrFundOrder, ThePanelShowsThePurchaseOrSaleWithTheFundsDefaults) {
  Show(bank, F().BronNr);
  EXPECT_TRUE(C().BelOverPanelVisible);
  EXPECT_EQ(model->BelfNr, fonds);
  EXPECT_EQ(C().KostLabel, "Aankoopkosten");
  EXPECT_EQ(C().EditKost, "1");
  EXPECT_EQ(C().Label9, "%");
  EXPECT_EQ(C().EditPPA, "12,50");
  EXPECT_EQ(C().Label7, "Koers");
  EXPECT_EQ(C().AantAandCBCaption, "Aantal");
  EXPECT_EQ(C().EditPPAHint, "Koers met maximaal 2 decimalen");
  EXPECT_EQ(C().AantAandEDHint, "Aantal Aandelen met maximaal 2 decimalen");
  EXPECT_FALSE(C().KostenUitBedragVisible);
  EXPECT_FALSE(C().AantAandEDEnabled);  // the amount is entered until the box is checked
  EXPECT_TRUE(C().EditBedragEnabled);

  F().KostenUitBedrag = 1;
  Show(F().BronNr, bank);
  EXPECT_EQ(C().KostLabel, "Verkoopkosten");
  EXPECT_EQ(C().EditKost, "0,5");
  EXPECT_TRUE(C().KostenUitBedragVisible);

  // A dividend reinvested in the fund counts as a sale.
  Show(F().DividendBronNr, F().BronNr);
  EXPECT_EQ(model->BelfNr, fonds);
  EXPECT_EQ(C().KostLabel, "Verkoopkosten");

  // Fixed costs in the fund-price currency.
  F().VasteKosten = 1;
  F().AankoopProvisie = 7.5;
  Show(bank, F().BronNr);
  EXPECT_EQ(C().EditKost, "7,5");
  EXPECT_EQ(C().Label9, "\xE2\x82\xAC");

  // No fund order: no panel.
  Show(bank, boodschappen);
  EXPECT_FALSE(C().BelOverPanelVisible);
  EXPECT_EQ(model->BelfNr, 0);
}

TEST_F(OverschrFundOrder, AmountAndNumberOfSharesFollowEachOther) {
  struct Case {
    const char* name;
    bool sale, fixed, outOfSale;
    const char* price;
    const char* costs;
    const char* shares;  // entered; "" when the amount is
    const char* amount;
    const char* expected;  // the field that follows
  } cases[] = {
      {"purchase, 1 % costs", false, false, false, "10", "1", "5", "", "50,51"},
      {"sale, fixed costs kept out of the amount", true, true, false, "10", "2,50", "5", "", "47,50"},
      {"sale, fixed costs out of the sale amount", true, true, true, "10", "2,50", "5", "", "50,00"},
      {"sale, 1 % costs", true, false, false, "10", "1", "5", "", "49,50"},
      {"purchase of an amount, fixed costs", false, true, false, "20", "1", "", "101", "5,00"},
      {"purchase of an amount, 1 % costs", false, false, false, "9,9", "1", "", "100", "10,00"},
      {"sale of an amount, fixed costs", true, true, false, "10", "2,50", "", "47,50", "5,00"},
      {"sale of an amount, costs out of it", true, true, true, "10", "2,50", "", "50", "5,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    F().VasteKosten = c.fixed ? 1 : 0;
    F().KostenUitBedrag = c.outOfSale ? 1 : 0;
    if (c.sale)
      Show(F().BronNr, bank);
    else
      Show(bank, F().BronNr);
    TypePrice(c.price);
    TypeCosts(c.costs);
    if (*c.shares) {
      TypeShares(c.shares);
      EXPECT_EQ(C().EditBedrag, c.expected);
      EXPECT_FALSE(C().EditBedragEnabled);
    } else {
      TypeAmount(c.amount);
      EXPECT_EQ(C().AantAandED, c.expected);
    }
  }
}

TEST_F(OverschrFundOrder, ABondFundsPriceIsAPercentageOfTheNominalValue) {
  F().Obligatie = 1;
  F().AankoopProvisie = 0;
  F().HuidigeKoers[YearSlot(2024)] = 0.97;
  book.Opties.FundCur = 0;  // a percentage knows no guilders
  Show(bank, F().BronNr);
  EXPECT_EQ(C().Label7, "Koers (%)");
  EXPECT_EQ(C().AantAandCBCaption, "Nominale waarde (\xE2\x82\xAC)");
  EXPECT_FALSE(C().BelfCurButVisible);
  EXPECT_EQ(C().EditPPA, "97,00");
  EXPECT_EQ(book.Opties.FundCur, 1);
  TypePrice("98,5");
  TypeShares("1000");
  EXPECT_EQ(C().EditBedrag, "985,00");

  C().OmschrMemo = "obligaties";
  ASSERT_TRUE(model->FormClose(mrOk));
  EXPECT_DOUBLE_EQ(model->Koers, 0.985);
  EXPECT_DOUBLE_EQ(model->Aantal, 1000);
  EXPECT_DOUBLE_EQ(model->Bedrag, 985);
}

TEST_F(OverschrFundOrder, PercentageCostsOfAHundredOrMoreAreRefusedWhileTyping) {
  Show(bank, F().BronNr);
  struct Case {
    const char* costs;
    bool fixed;
    bool ok;
  } cases[] = {{"100", false, false}, {"250", false, false}, {"-1", false, false}, {"99,9", false, true},
               {"0", false, true},    {"150", true, true},   {"abc", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.costs);
    model->VasteKosten = c.fixed ? 1 : 0;
    host.Clear();
    C().FocusControl.clear();
    C().EditKost = c.costs;
    EXPECT_EQ(model->EditKostChange(), c.ok);
    EXPECT_EQ(host.Messages(), c.ok ? std::vector<std::string>{}
                                    : std::vector<std::string>{"Percentage tussen 0 en 100 verwacht!"});
    EXPECT_EQ(C().FocusControl, c.ok ? "" : "EditKost");
  }
  // Leaving the field blank means no costs.
  model->VasteKosten = 0;
  C().EditKost = " ";
  EXPECT_TRUE(model->EditKostExit());
  EXPECT_EQ(C().EditKost, "0");
}

TEST_F(OverschrFundOrder, ThePriceCurrencyButtonConvertsPriceAndFixedCosts) {
  F().VasteKosten = 1;
  F().AankoopProvisie = 10;
  Show(bank, F().BronNr);
  TypePrice("10");
  model->BelfCurButClick();
  EXPECT_EQ(book.Opties.FundCur, 0);
  EXPECT_EQ(C().BelfCurBut, "fl");
  EXPECT_EQ(C().Label9, "fl");
  EXPECT_EQ(C().EditPPA, "22,0371");
  EXPECT_EQ(C().EditKost, "22,04");
  model->BelfCurButClick();
  EXPECT_EQ(C().EditPPA, "10,0000");
}

TEST_F(OverschrFundOrder, AFundOrderIsBookedThroughTheFund) {
  users.push_back([](TOverschrForm2Model& m) {
    m.Controls.EditPPA = "10";
    m.Controls.AantAandCB = true;
    m.AantAandCBClick();
    m.Controls.AantAandED = "5";
    m.UpdateAantAand();
    return mrOk;
  });
  TEditOSContext ctx = Ctx();
  EXPECT_EQ(CreateOS(ctx, bank, F().BronNr), eoStored);
  // The purchase with its costs and price parts, tied by one code.
  ASSERT_EQ(ListedAll().size(), 3u);
  WOSPointer order = nullptr, kosten = nullptr, koers = nullptr;
  for (WOSPointer p : ListedAll()) {
    if (p->VanBron == bank) order = p;
    if (p->NaarBron == F().KostenBronNr) kosten = p;
    if (p->VanBron == F().KoersBronNr) koers = p;
  }
  ASSERT_TRUE(order && kosten && koers);
  EXPECT_DOUBLE_EQ(order->Bedrag, 50.51);
  EXPECT_DOUBLE_EQ(order->AantalAandelen, 5);
  EXPECT_DOUBLE_EQ(order->PrijsPerAandeel, 10);
  EXPECT_NE(order->OSCode, 0);
  EXPECT_EQ(kosten->OSCode, order->OSCode);
  EXPECT_DOUBLE_EQ(kosten->Bedrag, 0.51);
}

TEST_F(OverschrFundOrder, ASaleWithCostsOutOfTheProceedsBooksTheNetAmountAndReopensWithTheTypedOne) {
  F().KostenUitBedrag = 1;
  struct Case {
    bool fixed;
    double costs;
    double booked;
  } cases[] = {{true, 7.5, 992.5}, {false, 1, 990}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.booked);
    book.WOS.Clear();
    F().VasteKosten = c.fixed ? 1 : 0;
    F().VerkoopProvisie = c.costs;
    users.push_back([](TOverschrForm2Model& m) {
      m.Controls.EditPPA = "10";
      m.Controls.EditBedrag = "1000";
      m.UpdateAantAand();
      return mrOk;
    });
    TEditOSContext ctx = Ctx();
    EXPECT_EQ(CreateOS(ctx, F().BronNr, bank), eoStored);
    WOSPointer sale = nullptr;
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next())
      if (p->VanBron == F().BronNr && p->NaarBron == bank) sale = p;
    ASSERT_NE(sale, nullptr);
    EXPECT_DOUBLE_EQ(sale->Bedrag, c.booked);
    EXPECT_DOUBLE_EQ(sale->AantalAandelen, 100);

    // Opened again to change it: the amount the user typed.
    users.push_back(Press(mrCancel));
    EditOS(ctx, false, *sale, sale, 0, false, 0);
    EXPECT_EQ(shown.back().EditBedrag, "1.000,00");
    EXPECT_TRUE(shown.back().BelOverPanelVisible);
  }
}

// The panel's state belongs to the fund order it shows: the next booking without a fund gets
// neither the sale's costs added to its amount nor a closed amount field.
TEST_F(OverschrFundOrder, NothingOfAFundOrderStaysForTheNextBooking) {
  F().KostenUitBedrag = 1;
  F().VasteKosten = 1;
  F().VerkoopProvisie = 7.5;
  Show(F().BronNr, bank);
  ASSERT_TRUE(C().KostenUitBedragVisible);
  TypePrice("10");
  TypeShares("100");
  ASSERT_FALSE(C().EditBedragEnabled);

  // Another booking, passed in with its amount and the shares flag of a copied record.
  TOverschrForm2Model& m = *model;
  m.VanBronIndex = bank;
  m.NaarBronIndex = boodschappen;
  m.OrigBedrag = 100;
  m.VastAantal = 1;
  m.FormShow();
  EXPECT_FALSE(C().BelOverPanelVisible);
  EXPECT_EQ(C().EditBedrag, "100,00");
  EXPECT_TRUE(C().EditBedragEnabled);

  // And a picker turning a fund order into a plain booking opens the amount again.
  Show(bank, F().BronNr);
  TypeShares("3");
  ASSERT_FALSE(C().EditBedragEnabled);
  C().NaarBronSel = boodschappen;
  model->BronBoxChange();
  EXPECT_TRUE(C().EditBedragEnabled);
}

}  // namespace
}  // namespace kv::test
