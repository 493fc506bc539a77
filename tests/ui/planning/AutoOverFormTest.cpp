// The recurring transactions editor in the running program, from "Nieuw/wijzigen" on the
// transactions page: its empty state, a new record filled in and stored, a refused name, and a
// deletion.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <initializer_list>

#include "../mainwindow/MainCommandsFixture.h"
#include "PlanningTestUtil.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZAutoOS.h"
#include "engine/core/records/KVRecordIO.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/planning/TAutoOverForm.h"
#include "ui/planning/TPlanningLaunchers.h"

namespace kv {
using test::MainCommands;

// Drives the modal editor on the fixture's sample book and then reads b.AutoWOS to see what was
// really stored. DriveWindow takes two callbacks: the first opens the window, the second works in
// it while it is open. Replies to prompts and questions are queued on host first, because they are
// asked during the click that follows. "Nieuw" puts a record in the list at once, while the typed
// fields reach it later, so the tests check the count and the contents separately. Each test
// clears SaveOnClose before it closes the main window.
TEST_F(MainCommands, TheRecurringEditorMakesStoresAndDeletesRecordsOfTheYear) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int bank = test::PlanningBron(b, 2024, {1});
  const int huur = test::PlanningBron(b, 2024, {4, 6});
  // Source numbers start at 1, so a zero here means there is no source to work with and the test
  // stops.
  ASSERT_TRUE(bank && huur);
  EXPECT_EQ(Action(*form, "AOSEdit")->shortcut(), QKeySequence("Ctrl+A"));

  // The book has none: the empty state, where only a new one can be made.
  ASSERT_TRUE(test::DriveWindow<TAutoOverForm>([&] { Run(*form, "AOSEdit"); }, [&](TAutoOverForm* w) {
    EXPECT_EQ(w->windowTitle().toStdString(), "Automatische overschrijvingen 2024");
    EXPECT_FALSE(w->OmschrEd->isEnabled());
    EXPECT_FALSE(w->OKBut->isEnabled());
    EXPECT_TRUE(w->NieuwBut->isEnabled());
    EXPECT_TRUE(w->CancelBut->isEnabled());
    host.AnswerInput("Huur", true);
    w->NieuwBut->click();
    // The record exists as soon as it is named, before OK. This is an ASSERT because AutoWOS[1] is
    // read further on.
    ASSERT_EQ(b.AutoWOS.Count(), 1);
    EXPECT_TRUE(w->OmschrEd->isEnabled());
    EXPECT_EQ(w->OmschrEd->text().toStdString(), "Huur");
    EXPECT_TRUE(w->RMRB2->isChecked());
    EXPECT_TRUE(w->MndRB->isChecked());
    EXPECT_EQ(w->XMndUpDown->value(), 1);
    w->VanBronBox->SetBronNrSelected(bank);
    w->NaarBronBox->SetBronNrSelected(huur);
    w->BedragEd->setText("650,00");
    // click() also emits clicked(), which setChecked() does not. This choice hides the stop date
    // and is stored as HerhalingModus 3 with EindJaar 2200.
    w->RMRB3->click();
    EXPECT_FALSE(w->StopDate->isVisible());
    w->FAutoRB->setChecked(true);
    // The 2 is set before the switch from months to weeks and has to survive it: the record ends
    // with PerX 2 and PerMaand 0.
    w->XMndUpDown->setValue(2);
    w->WeekRB->setChecked(true);
    EXPECT_TRUE(w->Label9->isVisible());
    w->MachtEd->setText("NL-M-1");
    w->OpmEd->setText("Contract woning");
    test::SaveShot(w, "recurring_editor");
    w->OKBut->click();
  }));
  ASSERT_EQ(b.AutoWOS.Count(), 1);
  const AutoOverschrijvingen& r = b.AutoWOS[1];
  EXPECT_EQ(r.Omschrijving, "Huur");
  EXPECT_EQ(r.Jaar, 2024);
  EXPECT_EQ(r.VanBron, bank);
  EXPECT_EQ(r.NaarBron, huur);
  EXPECT_DOUBLE_EQ(r.Bedrag, 650);
  EXPECT_EQ(r.HerhalingModus, 3);
  EXPECT_EQ(r.EindJaar, 2200);
  EXPECT_EQ(r.VolAutomatisch, 1);
  EXPECT_EQ(r.PerX, 2);
  EXPECT_EQ(r.PerMaand, 0);
  EXPECT_EQ(r.MandaatID, "NL-M-1");
  // The remark's text is kept outside the record, which holds just its number; above zero means a
  // remark was stored.
  EXPECT_GT(r.OpmerkingNummer, 0);

  // Opened again on it: a second one whose name the first's holds on the same sources is
  // refused, and the editor stays open on it; deleting it leaves the first.
  ASSERT_TRUE(test::DriveWindow<TAutoOverForm>([&] { Run(*form, "AOSEdit"); }, [&](TAutoOverForm* w) {
    EXPECT_EQ(w->OmschrEd->text().toStdString(), "Huur");
    EXPECT_EQ(w->VanBronBox->BronNrSelected(), bank);
    EXPECT_TRUE(w->RMRB3->isChecked());
    // One click uses both answers: "huur" differs from "Huur" only in case and is refused, then
    // the prompt returns and takes "Hu".
    host.AnswerInput("huur", true);  // used already
    host.AnswerInput("Hu", true);
    w->NieuwBut->click();
    // The prompt for "Hu" is the last box, so the refusal is the one before it.
    EXPECT_EQ(host.Boxes()[host.Count() - 2].message,
              "Er bestaat al een Automatische overschrijving met de naam \"huur\" in 2024! Kies een andere naam.");
    ASSERT_EQ(b.AutoWOS.Count(), 2);
    // "Hu" passed the name prompt, but "Huur" contains it, so with the same two sources OK is
    // refused.
    w->VanBronBox->SetBronNrSelected(bank);
    w->NaarBronBox->SetBronNrSelected(huur);
    w->OKBut->click();
    EXPECT_TRUE(w->isVisible());
    // rfind from position 0 tests only how the message begins.
    EXPECT_EQ(host.LastBox().message.rfind("De Automatische overschrijving \"Huur\" uit 2024 bevat \"Hu\"", 0), 0u);
    host.Answer(mrYes);
    w->DelBut->click();
    EXPECT_EQ(w->OmschrEd->text().toStdString(), "Huur");
    w->CancelBut->click();
  }));
  // The deletion stands although the editor was left with Cancel.
  ASSERT_EQ(b.AutoWOS.Count(), 1);
  EXPECT_EQ(b.AutoWOS[1].Omschrijving, "Huur");
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, EnterInTheRecurringEditorsFieldsMovesOnAndNeverClosesIt) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int bank = test::PlanningBron(b, 2024, {1});
  const int huur = test::PlanningBron(b, 2024, {4, 6});
  ASSERT_TRUE(bank && huur);
  ASSERT_TRUE(test::DriveWindow<TAutoOverForm>([&] { Run(*form, "AOSEdit"); }, [&](TAutoOverForm* w) {
    host.AnswerInput("Huur", true);
    w->NieuwBut->click();
    ASSERT_EQ(b.AutoWOS.Count(), 1);
    w->VanBronBox->SetBronNrSelected(bank);
    w->NaarBronBox->SetBronNrSelected(huur);
    w->BedragEd->setText("650,00");
    const std::initializer_list<QWidget*> fields{w->OmschrEd, w->BedragEd, w->MachtEd, w->RelCB, w->FAutoRB};
    for (QWidget* field : fields) {
      // Return and the keypad's Enter are different key codes in Qt, so each of the five fields
      // gets both, ten presses in all.
      for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
        const bool keypad = mods.testFlag(Qt::KeypadModifier);
        SCOPED_TRACE(field->objectName().toStdString() + (keypad ? " keypad" : ""));
        // A composite control hands its focus to an inner widget; that one receives the key and is
        // what focusWidget() reports.
        QWidget* target = field->focusProxy() ? field->focusProxy() : field;
        // The previous key moved the focus away, so it is set again for each press.
        field->setFocus();
        ASSERT_EQ(w->focusWidget(), target);
        QTest::keyClick(target, keypad ? Qt::Key_Enter : Qt::Key_Return, mods);
        ASSERT_TRUE(w->isVisible());
        EXPECT_NE(w->focusWidget(), target);
      }
    }
    // Nothing was stored by the keys: the record still has no amount.
    EXPECT_DOUBLE_EQ(b.AutoWOS[1].Bedrag, 0);
    w->CancelBut->click();
  }));
  form->run.SaveOnClose = false;
  form->close();
}

// On the year page of 2023 the household opens 2024's "Huur" (as the overview's "Wijzigen"
// does) and adds "Telefoon" with "Nieuw": "Huur", whose start lies after the page's year and
// whose remark is longer than the remark field, keeps every byte.
TEST_F(MainCommands, AddingARecurringTransactionLeavesTheShownOneAsItWas) {
  auto form = Start({book});
  Book& b = form->run.book;
  Session& s = form->run.session;
  const int bank = test::PlanningBron(b, 2024, {1});
  const int huur = test::PlanningBron(b, 2024, {4, 6});
  int telefoon = 0;
  // "Huur" may itself use a source of type 4, so that one is skipped to give the new record a
  // different target.
  for (int k = 1; k <= b.Bronnen.Count() && !telefoon; ++k)
    if (k != huur && b.Bronnen[k].Brontype == 4 && b.Bronnen[k].ActiveIn(2024)) telefoon = k;
  ASSERT_TRUE(bank && huur && telefoon);
  ASSERT_GE(b.Relaties.Count(), 1);
  // The third decimal of 650.125 would be lost if the amount were written back from a field with
  // two decimals.
  AutoOverschrijvingen r = test::MakeAutoOS({2024, bank, huur, "Huur", 650.125, EncodeDate(2024, 1, 1),
                                             EncodeDate(2025, 12, 31), 1, true, 1, true, 0});
  r.RelatieNummer = b.Relaties[1].Nummer;
  r.Variabel = 1;
  r.MandaatID = "NL-HUUR-2024";
  r.OpmerkingNummer =
      StoreRemark(b, 0, "Huurcontract Dorpsstraat 12, getekend op 15 december 2023 bij de makelaar");
  r.OpmerkingenKopieren = 1;
  const int i = b.AutoWOS.Add(r);
  // A byte copy taken before the editor opens covers all fields in one comparison.
  const auto stored = RecordToBytes(b.AutoWOS[i]);

  // The year page of 2023, by a click on its tab.
  TWerkblad* sheet = form->MainView->Werkblad;
  ASSERT_EQ(sheet->MFTabs->tabText(0).toStdString(), "2023");
  QTest::mouseClick(sheet->MFTabs, Qt::LeftButton, {}, sheet->MFTabs->tabRect(0).center());
  ASSERT_EQ(s.CurBoekjaar, 2023);

  ASSERT_TRUE(test::DriveWindow<TAutoOverForm>([&] { form->Planning->ShowAutoOverschrijvingen(i); },
                                                [&](TAutoOverForm* w) {
    // The record's own year sets the caption, though the page behind it is on 2023; the start date
    // must not be pulled into 2023 either.
    EXPECT_EQ(w->windowTitle().toStdString(), "Automatische overschrijvingen 2024");
    EXPECT_EQ(w->StartDate->DateEntered(), EncodeDate(2024, 1, 1));
    host.AnswerInput("Telefoon", true);
    w->NieuwBut->click();
    // The new record comes after "Huur", so index i still points at "Huur" below.
    ASSERT_EQ(b.AutoWOS.Count(), i + 1);
    w->NaarBronBox->SetBronNrSelected(telefoon);
    w->VanBronBox->SetBronNrSelected(bank);
    w->BedragEd->setFocus();
    w->BedragEd->selectAll();
    // Typed keys replace the selected text and emit textEdited(), as a user's typing does;
    // setText() would not.
    QTest::keyClicks(w->BedragEd, "35,00");
    w->OKBut->click();
  }));
  EXPECT_TRUE(RecordToBytes(b.AutoWOS[i]) == stored) << "Huur starts " << AutoOSStartDate(b.AutoWOS[i]);
  EXPECT_EQ(b.AutoWOS[i + 1].Omschrijving, "Telefoon");
  EXPECT_DOUBLE_EQ(b.AutoWOS[i + 1].Bedrag, 35);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
