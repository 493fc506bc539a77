// Funds and their prices in the running program: a fund made in the editor from the ribbon and
// placed on the worksheet, bought through the entry window, given a new price in the price mode
// and that price changed from the fund's transaction list; its button and balance follow, and
// saving and opening the book again keeps it all. The fund
// button's menu opens the editor on that fund; the price window lists a fund's price changes and,
// closed after a deletion, leaves no stale price in a later year.
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTest>

#include "InvestmentsTestUtil.h"
#include "../mainwindow/PlacingUtil.h"
#include "engine/core/KZBelfondsSaldos.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZSaldos.h"
#include "engine/investments/KVEditBelf.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/investments/TEditBelfForm.h"
#include "ui/investments/TEditKoersForm.h"
#include "ui/investments/TWijzigkoersForm.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TOverschrForm2.h"

namespace kv {
using test::MainCommands;

namespace {

double FundSaldo(const Book& b, int fonds, TDateTime d) {
  return BronSaldoOnDate(b, b.Belfondsen[fonds].BronNr, d, true);
}

}  // namespace

TEST_F(MainCommands, AFundIsMadeBoughtAndRevaluedAndTheBookKeepsIt) {
  const TDateTime today = EncodeDate(2024, 6, 15);
  int fonds = 0;
  {
    auto form = Start({book});
    Book& b = form->run.book;
    const int before = b.Belfondsen.Count();
    EXPECT_EQ(Action(*form, "BewerkBelf")->shortcut(), QKeySequence("Ctrl+L"));

    // "Nieuw/Wijzigen" of the funds: a new fund, its start price typed, OK.
    ASSERT_TRUE(test::DriveWindow<TEditBelfForm>([&] { Run(*form, "BewerkBelf"); }, [&](TEditBelfForm* w) {
      EXPECT_EQ(w->windowTitle().toStdString(), "Beleggingsfondsen 2024");
      test::AnswerItemName("Wereld Aandelen");
      w->NieuwBut->click();
      fonds = w->Fonds();
      ASSERT_EQ(fonds, before + 1);
      EXPECT_EQ(w->OmschrEd->text().toStdString(), "Wereld Aandelen");
      EXPECT_EQ(w->CodeEd->text().toStdString(), b.Belfondsen[fonds].FondsCode);
      EXPECT_TRUE(w->OKBut->isEnabled());
      w->PPAEd->setText("20");
      test::SaveShot(w, "fund_editor");
      w->OKBut->click();
    }));
    ASSERT_TRUE(b.Belfondsen.Valid(fonds));
    const belegingsfondsen& f = b.Belfondsen[fonds];
    EXPECT_EQ(b.Bronnen[f.BronNr].Naam, f.FondsCode + ":  Wereld Aandelen");
    // Closed, the new button waits for its place; a click on the worksheet puts it there.
    ASSERT_TRUE(test::RunUntil([&]() { return form->run.session.AppState == asPlaatsBelfondsen; }, test::kPatienceMs))
        << ::testing::PrintToString(host.Messages()) << " state " << int(form->run.session.AppState);
    EXPECT_EQ(host.LastBox().message, "Plaats nu de nieuwe Beleggingsfonds(en) op de gewenste lokatie");
    // In sight over the other buttons until the user moves the mouse to an empty spot and clicks.
    QApplication::processEvents();
    TKasvoloButton* waiting = test::FundButton(*form, fonds);
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(test::ShownOnTop(waiting)) << "the waiting button is not hidden under another";
    TWerkblad& sheet = *form->MainView->Werkblad;
    const QPoint spot = test::FreeSpot(sheet, waiting);
    ASSERT_FALSE(spot.isNull());
    test::MoveAndClick(sheet.MFPaintbox, spot);
    ASSERT_TRUE(test::RunUntil([&]() { return test::FundButton(*form, fonds) != nullptr; }, test::kPatienceMs));
    EXPECT_EQ(form->run.session.AppState, asNieuweOS);
    TKasvoloButton* placed = test::FundButton(*form, fonds);
    EXPECT_LE(std::abs(placed->geometry().right() + 1 - spot.x()), 10) << "where the mouse was";
    EXPECT_LE(std::abs(placed->geometry().bottom() + 1 - spot.y()), 10);
    EXPECT_TRUE(test::ShownOnTop(placed));
    EXPECT_NE(b.Bronnen[f.BronNr].ButtonX[YearSlot(2024)], -1);
    EXPECT_DOUBLE_EQ(f.StartKoers[YearSlot(2024)], 20);

    // Bought through the entry window: the bank's button, then the fund's.
    Run(*form, "st_OverschrijvingNieuw");
    TKasvoloButton* bank = test::BankButton(*form);
    ASSERT_NE(bank, nullptr);
    ASSERT_TRUE(test::DriveWindow<TOverschrForm2>(
        [&] {
          test::ClickButton(bank);
          test::ClickButton(test::FundButton(*form, fonds));
        },
        [&](TOverschrForm2* w) {
          EXPECT_EQ(w->Model().NaarBronIndex, b.Belfondsen[fonds].BronNr);
          EXPECT_TRUE(w->BelOverPanel->isVisible());
          // Bought last Monday: a price of today comes after it.
          w->EnterDate1->SetDateEntered(EncodeDate(2024, 6, 10));
          w->AantAandED->setText("10");
          emit w->AantAandED->textEdited("10");
          w->EditPPA->setText("20");
          emit w->EditPPA->textEdited("20");
          w->EditBedrag->setText("200");
          emit w->EditBedrag->textEdited("200");
          test::SaveShot(w, "fund_purchase");
          w->OKBut->click();
        }));
    ASSERT_TRUE(test::RunUntil(test::NoModalWindowLeft, test::kPatienceMs));
    EXPECT_DOUBLE_EQ(f.HuidigAantal[YearSlot(2024)], 10);
    EXPECT_DOUBLE_EQ(FundSaldo(b, fonds, today), 200);

    // A new price in the price mode: a click on the fund's button opens the price dialog.
    ASSERT_TRUE(Action(*form, "st_changeSharePrice")->isEnabled());
    Run(*form, "st_changeSharePrice");
    ASSERT_TRUE(test::DriveWindow<TWijzigkoersForm>([&] { test::ClickButton(test::FundButton(*form, fonds)); },
                                                    [&](TWijzigkoersForm* w) {
                                                      EXPECT_EQ(w->windowTitle().toStdString(),
                                                                "Nieuwe Wereld Aandelen koers");
                                                      EXPECT_EQ(w->AantAandLB->text().toStdString(), "10,0000");
                                                      EXPECT_EQ(w->EditOmschr->text().toStdString(),
                                                                "Koerswijziging Wereld Aandelen");
                                                      w->EditKoers->setText("25");
                                                      emit w->EditKoers->textEdited("25");
                                                      EXPECT_EQ(w->EditSaldo->text().toStdString(), "250,00");
                                                      test::SaveShot(w, "price_dialog");
                                                      w->OKBut->click();
                                                    }));
    ASSERT_TRUE(test::RunUntil(test::NoModalWindowLeft, test::kPatienceMs));
    EXPECT_DOUBLE_EQ(f.HuidigeKoers[YearSlot(2024)], 25);
    EXPECT_DOUBLE_EQ(FundSaldo(b, fonds, today), 250);
    // The fund's button follows the book.
    ASSERT_TRUE(test::RunUntil(
        [&]() {
          TKasvoloButton* fb = test::FundButton(*form, fonds);
          return fb && fb->Bedrag() == 250;
        },
        test::kPatienceMs));
    test::SaveShot(form.get(), "fund_on_worksheet");

    // The fund's list (the list mode, a click on the fund): "Wijzigen" on the price change opens
    // the price dialog over it.
    Run(*form, "st_OverzichtLijst");
    bool changed = false;
    ASSERT_TRUE(test::DriveWindow<TKZOverlijstForm>([&] { test::ClickButton(test::FundButton(*form, fonds)); },
                                                    [&](TKZOverlijstForm* list) {
      TKVGridModel& m = list->DataGrid1->Model();
      for (int r = 1; r <= b.ListWOSCount; ++r) {
        const TWOSNode* t = b.WOS.Resolve(b.ListWOS[static_cast<std::size_t>(r)]);
        if (t && t->OSCode == 0 && (t->VanBron == f.KoersBronNr || t->NaarBron == f.KoersBronNr)) m.MarkRow(r);
      }
      ASSERT_EQ(m.MarkedRowCount, 1);
      test::WhenShown<TWijzigkoersForm>([&](TWijzigkoersForm* w) {
        EXPECT_EQ(w->windowTitle().toStdString(), "Wijzig Wereld Aandelen koers");
        w->EditKoers->setText("24");
        emit w->EditKoers->textEdited("24");
        w->OKBut->click();
        changed = true;
      });
      list->findChild<QAction*>("ChangeOS")->trigger();
      list->reject();
    }));
    ASSERT_TRUE(test::RunUntil([&] { return changed && test::NoModalWindowLeft(); }, test::kPatienceMs));
    EXPECT_DOUBLE_EQ(f.HuidigeKoers[YearSlot(2024)], 24);
    EXPECT_DOUBLE_EQ(FundSaldo(b, fonds, today), 240);
    form->close();  // saves the book
  }
  auto form = Start({book});
  const Book& b = form->run.book;
  ASSERT_TRUE(b.Belfondsen.Valid(fonds));
  EXPECT_EQ(b.Belfondsen[fonds].Naam, "Wereld Aandelen");
  EXPECT_DOUBLE_EQ(b.Belfondsen[fonds].HuidigeKoers[YearSlot(2024)], 24);
  EXPECT_DOUBLE_EQ(FundSaldo(b, fonds, today), 240);
  EXPECT_NE(test::FundButton(*form, fonds), nullptr);
  form->run.SaveOnClose = false;
  form->close();
}

// A fund's price window from the ribbon: its list of the period; a deletion there leaves the
// later year's start price worked out again once the window closes.
TEST_F(MainCommands, ThePriceWindowListsAFundsPricesAndWorksTheFundOutAgainWhenItCloses) {
  auto form = Start({book});
  Book& b = form->run.book;
  Session& s = form->run.session;
  // A fund bought in 2023 and given a price at the end of it.
  const int fonds = test::PlacedFund(*form, "Techfonds", 300, 300);
  const belegingsfondsen& f = b.Belfondsen[fonds];
  for (int bron : {f.BronNr, f.KoersBronNr, f.DividendBronNr, f.KostenBronNr})
    b.Bronnen[bron].SubPagina[YearSlot(2023)] = 1;
  ASSERT_NE(test::BankButton(*form), nullptr);
  const int bank = test::BankButton(*form)->Index;
  Overschrijvingen koop;
  koop.VanBron = static_cast<uint16_t>(bank);
  koop.NaarBron = f.BronNr;
  koop.Datum = koop.BoekDatum = koop.RenteDatum = EncodeDate(2023, 3, 1);
  koop.Boekjaar = 2023;
  koop.Bedrag = koop.OrigineelBedrag = 100;
  koop.Valuta = 1;
  koop.AantalAandelen = 10;
  koop.PrijsPerAandeel = 10;
  ASSERT_TRUE(InsertBelFWOS(b, s, koop, fonds));
  TKoerswijziging k{EncodeDate(2023, 12, 1), 15, "Koerswijziging Techfonds", fonds};
  ASSERT_TRUE(NewKoerswijziging(b, s, fonds, k));
  ASSERT_DOUBLE_EQ(f.StartKoers[YearSlot(2024)], 15);

  ASSERT_TRUE(test::DriveWindow<TEditKoersForm>([&] { Run(*form, "EditKoers"); }, [&](TEditKoersForm* w) {
    const int i = w->BelfCB->findText("Techfonds");
    ASSERT_GE(i, 0);
    w->BelfCB->setCurrentIndex(i);
    emit w->BelfCB->activated(i);
    EXPECT_EQ(w->windowTitle().toStdString(), "Koersen beleggingsfonds \"Techfonds\" bewerken.");
    EXPECT_TRUE(w->Model().Rows().empty()) << "no price change in 2024";
    EXPECT_FALSE(w->Krs_verwijder->isEnabled());
    w->VYCB->setCurrentText("2023");
    emit w->VYCB->activated(w->VYCB->currentIndex());
    ASSERT_EQ(w->Model().Rows().size(), 1u);
    EXPECT_EQ(w->KoersGrid->Model().CellData(2, 1).AsString().rfind("Koerswinst beleggingsfonds (Nieuwe Koers: ", 0), 0u);
    test::SaveShot(w, "price_window");
    w->KoersGrid->Model().SetCurrentRow(1);
    w->Krs_verwijder->trigger();
    EXPECT_TRUE(w->Model().Rows().empty());
    // The list narrowed and the funds of every year offered: kept for the next opening.
    w->Splitter1->setSizes({300, w->Splitter1->width() - 300});
    w->Krs_DispYearOnly->trigger();
    EXPECT_FALSE(w->Krs_DispYearOnly->isChecked());
    w->reject();
  }));
  ASSERT_TRUE(test::RunUntil(test::NoModalWindowLeft, test::kPatienceMs));
  EXPECT_DOUBLE_EQ(f.StartKoers[YearSlot(2024)], 10);
  EXPECT_DOUBLE_EQ(b.Bronnen[f.BronNr].Startsaldo[YearSlot(2024)], 100);

  // Opened again: the period from 2023, the list's width and the tick as they were left.
  ASSERT_TRUE(test::DriveWindow<TEditKoersForm>([&] { Run(*form, "EditKoers"); }, [&](TEditKoersForm* w) {
    EXPECT_EQ(w->Model().StartYear(), 2023);
    EXPECT_EQ(w->Model().EndYear(), 2024);
    EXPECT_EQ(w->VYCB->currentText().toStdString(), "2023");
    EXPECT_FALSE(w->Krs_DispYearOnly->isChecked());
    EXPECT_EQ(w->Splitter1->sizes().value(0), 300);
    w->reject();
  }));
  ASSERT_TRUE(test::RunUntil(test::NoModalWindowLeft, test::kPatienceMs));
  form->run.SaveOnClose = false;
  form->close();
}

// The fund button's menu opens the editor on that fund.
TEST_F(MainCommands, AFundButtonsMenuOpensTheEditorOnThatFund) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int fonds = test::PlacedFund(*form, "Obligaties Europa", 300, 300);
  TKasvoloButton* button = test::FundButton(*form, fonds);
  ASSERT_NE(button, nullptr);
  std::string shown;
  ASSERT_TRUE(test::DriveWindow<TEditBelfForm>(
      [&] {
        test::WhenPopupShows([](QMenu* menu) {
          for (QAction* a : menu->actions())
            if (a->text() == "Beleggingsfonds wijzigen" && a->isEnabled()) a->trigger();
          menu->close();
        });
        test::SendMouse(button, QEvent::MouseButtonPress, QPoint(8, 8), Qt::RightButton);
        test::SendMouse(button, QEvent::MouseButtonRelease, QPoint(8, 8), Qt::RightButton);
      },
      [&](TEditBelfForm* w) {
        shown = w->OmschrEd->text().toStdString();
        w->CancelBut->click();
      }));
  EXPECT_EQ(shown, b.Belfondsen[fonds].Naam);
  form->run.SaveOnClose = false;
  form->close();
}

// Enter in the fund editor's fields and in the price dialog's price and text moves on as Tab
// does, instead of closing the window with OK; a field's own check still runs when it is left.
TEST_F(MainCommands, EnterMovesOnInTheFundEditorAndThePriceDialog) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int fonds = test::PlacedFund(*form, "Enterfonds", 300, 300);
  auto press = [](QWidget* w) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Return);
    return QApplication::focusWidget();
  };
  ASSERT_TRUE(test::DriveWindow<TEditBelfForm>([&] { form->Commands->EditBelfondsen(fonds, 0); }, [&](TEditBelfForm* w) {
    w->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(press(w->OmschrEd), w->CodeEd);
    EXPECT_EQ(press(w->CodeEd), w->AAEd);
    EXPECT_EQ(press(w->AKEd), w->VKEd);
    EXPECT_TRUE(w->isVisible()) << "Enter did not close the editor";
    // Not a number: moving on shows the number message and the focus comes back.
    host.Clear();
    w->PPAEd->setText("abc");
    EXPECT_EQ(press(w->PPAEd), w->PPAEd);
    EXPECT_EQ(host.Count(), 1u);
    w->PPAEd->setText("12");
    w->OKBut->click();
  }));
  ASSERT_TRUE(test::RunUntil(test::NoModalWindowLeft, test::kPatienceMs));
  EXPECT_DOUBLE_EQ(b.Belfondsen[fonds].StartKoers[YearSlot(2024)], 12);

  Run(*form, "st_changeSharePrice");
  ASSERT_TRUE(test::DriveWindow<TWijzigkoersForm>([&] { test::ClickButton(test::FundButton(*form, fonds)); },
                                                  [&](TWijzigkoersForm* w) {
    w->activateWindow();
    QApplication::processEvents();
    w->EditKoers->setText("13");
    emit w->EditKoers->textEdited("13");
    EXPECT_EQ(press(w->EditKoers), w->EuroFlBut);
    EXPECT_EQ(press(w->EditOmschr), w->OKBut);
    EXPECT_TRUE(w->isVisible()) << "Enter did not book the price";
    w->OKBut->click();
  }));
  ASSERT_TRUE(test::RunUntil(test::NoModalWindowLeft, test::kPatienceMs));
  EXPECT_DOUBLE_EQ(b.Belfondsen[fonds].HuidigeKoers[YearSlot(2024)], 13);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
