// Possessions in the running program: the editor from "Nieuw/Wijzigen" on the "Bezittingen"
// page (Ctrl+Z) makes a possession, shows and keeps its depreciated value, turns the
// depreciation into recurring transactions through "Automatische afschrijving creëeren" and
// makes its document; the entry window's possession button proposes a possession from the
// booking on screen.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "InvestmentsTestUtil.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/investments/TEditBezForm.h"
#include "ui/tools/documents/TEditDigiDocForm.h"
#include "ui/transactions/TOverschrForm2.h"

namespace kv {
using test::MainCommands;

namespace {

// A source of one of the types active in every year from `from` to the book's last; 0 when none.
int PossessionBron(const Book& b, int from, std::initializer_list<int> types, int except = 0) {
  for (int i = 1; i <= b.Bronnen.Count(); ++i) {
    if (i == except) continue;
    bool active = true;
    for (int y = from; y <= b.LastBoekjaar; ++y) active = active && b.Bronnen[i].ActiveIn(y);
    for (int t : types)
      if (active && b.Bronnen[i].Brontype == t) return i;
  }
  return 0;
}

}  // namespace

TEST_F(MainCommands, APossessionIsKeptDepreciatedIntoBookingsAndGivenItsDocument) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int van = PossessionBron(b, 2024, {1, 2});
  const int naar = PossessionBron(b, 2024, {4, 6}, van);
  ASSERT_TRUE(van && naar);
  QAction* command = Action(*form, "BewerkBezittingen");
  EXPECT_EQ(command->shortcut(), QKeySequence("Ctrl+Z"));
  const int before = b.Bezittingen.Count();
  const int recurring = b.AutoWOS.Count();
  int tv = 0;

  ASSERT_TRUE(test::DriveWindow<TEditBezForm>([&] { Run(*form, "BewerkBezittingen"); }, [&](TEditBezForm* w) {
    EXPECT_EQ(w->windowTitle().toStdString(), "Bezittingen");
    host.AnswerInput("Beamer zolder", true);
    w->NieuwBut->click();
    ASSERT_EQ(b.Bezittingen.Count(), before + 1);
    tv = w->Edit().Current();
    EXPECT_EQ(w->OmschrEd->text().toStdString(), "Beamer zolder");
    EXPECT_EQ(w->OmschrComboBox->currentText().toStdString(), "Beamer zolder");
    EXPECT_TRUE(w->InBezitCB->isChecked());
    EXPECT_FALSE(w->EndDate->isVisible());
    EXPECT_EQ(w->GarUD->value(), 12);

    // Bought on 1 January for 1200, depreciated in 12 months: on 15 June five whole months are
    // gone, and the current value follows, not to be typed.
    w->DateEd->SetDateEntered(EncodeDate(2024, 1, 1));
    w->BedragEd->setText("1200,00");
    w->VanBronBox->SetBronNrSelected(van);
    w->NaarBronBox->SetBronNrSelected(naar);
    w->AutoAfCB->click();
    w->AfUD->setValue(12);
    EXPECT_FALSE(w->HWEd->isEnabled());
    EXPECT_EQ(w->HWEd->text().toStdString(), "700,00");
    EXPECT_FALSE(w->AutoAfschr->isHidden());

    // The depreciation as bookings: the window's figures, the sources, the name asked.
    ASSERT_TRUE(test::DriveWindow<TAutoAfschrForm>([&] { w->AutoAfschr->click(); }, [&](TAutoAfschrForm* a) {
      EXPECT_EQ(a->windowTitle().toStdString(), "Automatische Afschrijving");
      EXPECT_NE(a->Label3->text().toStdString().find("\"Beamer zolder\""), std::string::npos);
      EXPECT_NE(a->Label8->text().toStdString().find("100,00"), std::string::npos);
      EXPECT_EQ(a->Label9->text().toStdString(), "Startdatum: 01-02-2024");
      EXPECT_EQ(a->Label10->text().toStdString(), "Einddatum: 01-01-2025");
      EXPECT_EQ(a->Label11->text().toStdString(), "Aantal maanden: 12");
      EXPECT_TRUE(a->MakeToekOsCB->isChecked());
      a->VanBronBox->SetBronNrSelected(naar);
      a->NaarBronBox->SetBronNrSelected(van);
      host.AnswerInput("Afschrijving Beamer zolder", true);
      test::SaveShot(a, "possession_depreciation");
      a->Button1->click();
    }));
    ASSERT_EQ(b.AutoWOS.Count(), recurring + (b.LastBoekjaar - 2024 + 1));
    EXPECT_EQ(b.AutoWOS[recurring + 1].Omschrijving, "Afschrijving Beamer zolder");
    EXPECT_DOUBLE_EQ(b.AutoWOS[recurring + 1].Bedrag, 100);

    // The document button makes the document of the name and purchase year and opens it.
    EXPECT_EQ(w->DigiDocBut->text().toStdString(), "Toevoegen");
    ASSERT_TRUE(test::DriveWindow<TEditDigiDocForm>([&] { w->DigiDocBut->click(); }, [&](TEditDigiDocForm* d) {
      EXPECT_EQ(d->OmschrCB->currentText().toStdString(), "Beamer zolder");
      EXPECT_EQ(d->JaarNrUD->value(), 2024);
      EXPECT_EQ(d->BedragEd->text().toStdString(), "1200,00");
      d->OKBut->click();
    }));
    EXPECT_EQ(w->DigiDocCB->currentText().toStdString(), "Beamer zolder - 2024");
    EXPECT_EQ(w->DigiDocBut->text(), QString::fromUtf8("Wijz\xC3\xADgen"));
    test::SaveShot(w, "possession_editor");
    w->OKBut->click();
  }));
  ASSERT_TRUE(b.Bezittingen.Valid(tv));
  const WBezittingen& p = b.Bezittingen[tv];
  EXPECT_EQ(p.Omschrijving, "Beamer zolder");
  EXPECT_EQ(p.Afschrijving, 12);
  EXPECT_DOUBLE_EQ(p.Aanschafwaarde, 1200);
  EXPECT_DOUBLE_EQ(p.HuidigeWaarde, 700);
  EXPECT_EQ(p.VanBron, van);
  EXPECT_EQ(GetDigiDocText(b, p.DigiDocNr), "Beamer zolder - 2024");

  // Opened again: a second beamer is told apart by its number; giving it the first one's
  // pair is refused and the editor stays open.
  ASSERT_TRUE(test::DriveWindow<TEditBezForm>([&] { Run(*form, "BewerkBezittingen"); }, [&](TEditBezForm* w) {
    host.AnswerInput("beamer zolder", true);
    w->NieuwBut->click();
    EXPECT_EQ(host.LastBox().message, BezNameInUseText("beamer zolder"));
    EXPECT_EQ(w->OmschrComboBox->currentText().toStdString(), "beamer zolder-1");
    EXPECT_EQ(w->VolgNrUD->value(), 1);
    w->VolgNrUD->setValue(0);
    w->OKBut->click();
    EXPECT_EQ(host.LastBox().message, BezDuplicateText("beamer zolder", 0));
    EXPECT_TRUE(w->isVisible());
    w->VolgNrUD->setValue(1);
    w->OKBut->click();
  }));
  EXPECT_EQ(b.Bezittingen.Count(), before + 2);
  EXPECT_TRUE(test::NoModalWindowLeft());
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheEntryWindowsPossessionButtonProposesTheBooking) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int before = b.Bezittingen.Count();
  int van = 0, naar = 0;
  TDateTime booked = 0;
  ASSERT_TRUE(test::DriveWindow<TOverschrForm2>([&] { Run(*form, "MaakNieuwOver"); }, [&](TOverschrForm2* entry) {
    ASSERT_TRUE(entry->BezBut->isEnabled());
    entry->VanBronBox->setCurrentIndex(0);
    entry->NaarBronBox->setCurrentIndex(1);
    van = entry->VanBronBox->BronNrSelected();
    naar = entry->NaarBronBox->BronNrSelected();
    booked = entry->EnterDate1->DateEntered();
    entry->EditBedrag->setText("499,00");
    entry->OmschrMemo->setPlainText("Wasmachine kelder");
    // An amount that is no number proposes nothing.
    entry->EditBedrag->setText("veel");
    entry->BezBut->click();
    EXPECT_EQ(b.Bezittingen.Count(), before);
    entry->EditBedrag->setText("499,00");
    host.AnswerInput("Wasmachine kelder", true);
    ASSERT_TRUE(test::DriveWindow<TEditBezForm>([&] { entry->BezBut->click(); }, [&](TEditBezForm* w) {
      ASSERT_TRUE(test::RunUntil([&] { return b.Bezittingen.Count() == before + 1; }, test::kPatienceMs));
      EXPECT_EQ(w->OmschrEd->text().toStdString(), "Wasmachine kelder");
      EXPECT_EQ(w->BedragEd->text().toStdString(), "499,00");
      EXPECT_EQ(w->VanBronBox->BronNrSelected(), van);
      EXPECT_EQ(w->NaarBronBox->BronNrSelected(), naar);
      w->OKBut->click();
    }));
    entry->CancelBut->click();
  }));
  ASSERT_EQ(b.Bezittingen.Count(), before + 1);
  const WBezittingen& p = b.Bezittingen[before + 1];
  EXPECT_DOUBLE_EQ(p.Aanschafwaarde, 499);
  EXPECT_EQ(p.Datum, booked);
  EXPECT_GT(booked, 0);
  EXPECT_EQ(p.VanBron, van);
  EXPECT_EQ(p.NaarBron, naar);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
