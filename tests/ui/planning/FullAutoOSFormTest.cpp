// The window of due recurring and future transactions in the running program: quiet at opening
// when nothing is due, shown at opening when something is, and always from "Uit te voeren
// overschrijvingen"; its status actions, "Start" and the future transactions' switch.
#include <cmath>
#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>

#include "../mainwindow/MainCommandsFixture.h"
#include "PlanningTestUtil.h"
#include "engine/components/controls/KZFormData.h"
#include "engine/core/KZSaldos.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/planning/TFullAutoOSForm.h"
#include "ui/planning/TPlanningLaunchers.h"
#include "ui/transactions/TOverschrForm2.h"

namespace kv {
using test::MainCommands;

namespace {

std::string DueCell(const TFullAutoOSForm& w, int col, int row) {
  const TKVGridModel& m = w.FOGrid->Model();
  return VarToStr(m.CellData(col, row), m.FormatSettings);
}

void DueSelectRows(TFullAutoOSForm& w, int top, int bottom) {
  w.FOGrid->setFocus();
  QApplication::processEvents();
  w.FOGrid->SelectRange(top, bottom, 0, w.FOGrid->Model().GetColumns() - 1);
}

}  // namespace

TEST_F(MainCommands, NothingDueAtOpeningShowsNoWindowAndLeavesTheBookAsItWas) {
  auto form = Start({book});
  Book& b = form->run.book;
  ASSERT_TRUE(test::RunUntil([] { return QApplication::activeModalWidget() == nullptr; }, 2000));
  const TFormDataTable table = b.Tables.FormDataTable;
  const uint64_t changes = b.Changes();
  const int autos = b.AutoWOS.Count();
  bool shown = false;
  test::WhenShown<TFullAutoOSForm>([&shown](TFullAutoOSForm* w) {
    shown = true;
    w->reject();
  }, 50);
  form->Planning->CheckFullAutoOs(true);  // as every opening of a book does
  test::RunUntil([] { return false; }, 700);
  EXPECT_FALSE(shown);
  EXPECT_EQ(b.Tables.FormDataTable, table);
  EXPECT_EQ(FormDataEntry(b.Tables.FormDataTable, kFullAutoOSTag)[kFdInUse], 0);
  EXPECT_EQ(b.Changes(), changes);
  EXPECT_EQ(b.AutoWOS.Count(), autos);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, ABookWithADueRecurringTransactionShowsItsListWhenItOpens) {
  int bank = 0, huur = 0;
  {
    auto form = Start({book});
    Book& b = form->run.book;
    const int year = form->run.session.CurBoekjaar;
    ASSERT_EQ(year, 2024);
    bank = test::PlanningBron(b, year, {1});
    huur = test::PlanningBron(b, year, {4, 6});
    ASSERT_TRUE(bank && huur);
    // Booked through April; May and June have come.
    const int i = test::PlanningAutoOS(b, year, bank, huur, "Huur", 650);
    Overschrijvingen april = BookBuilder::Tx(bank, huur, EncodeDate(2024, 4, 1), 650, "Huur (April/2024)");
    april.AOSCode = 4;
    april.AOSJaar = 2024;
    ASSERT_TRUE(InsertWOS(b, form->run.session, april));
    ASSERT_EQ(b.AutoWOS[i].Omschrijving, "Huur");
    form->close();  // saves the book
  }
  bool checked = false;
  test::WhenShown<TFullAutoOSForm>([&](TFullAutoOSForm* w) {
    EXPECT_EQ(w->windowTitle().toStdString(), "Uit te voeren toekomstige en automatische overschrijvingen");
    EXPECT_EQ(w->List().AOCount, 1);
    EXPECT_EQ(DueCell(*w, 0, 0), "Actie");
    EXPECT_EQ(DueCell(*w, 0, 1), "Uitvoeren");
    EXPECT_EQ(DueCell(*w, 1, 1), "AO");
    EXPECT_EQ(DueCell(*w, 5, 1), "Huur (Mei/2024)");
    EXPECT_TRUE(w->TypeLabel1->isVisible());
    test::SaveShot(w, "due_list_at_opening");
    w->FAS_Uitvoeren->trigger();
    checked = true;
  });
  auto form = Start({book});
  ASSERT_TRUE(test::RunUntil([&] { return checked && !QApplication::activeModalWidget(); }, test::kPatienceMs));
  // May is booked as the occurrence; June is due next.
  Book& b = form->run.book;
  WOSPointer may = nullptr;
  for (WOSPointer p = b.FirstWOS(); p; p = p->Next())
    if (p->Omschrijving == "Huur (Mei/2024)") may = p;
  ASSERT_NE(may, nullptr);
  EXPECT_EQ(may->AOSCode, 5);
  EXPECT_EQ(may->AOSJaar, 2024);
  EXPECT_EQ(may->Datum, EncodeDate(2024, 5, 1));
  const TFullAutoOSList next = FillFullAutoOSList(b, form->run.session);
  ASSERT_EQ(next.AOCount, 1);
  EXPECT_EQ(next.Rows[0].Tekst, "Huur (Juni/2024)");
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheDueCommandShowsTheListAndCarriesOutTheChosenActions) {
  auto form = Start({book});
  Book& b = form->run.book;
  Session& s = form->run.session;
  const int bank = test::PlanningBron(b, 2024, {1});
  const int huur = test::PlanningBron(b, 2024, {4, 6});
  ASSERT_TRUE(bank && huur);

  // Nothing due: the command shows the empty list all the same.
  ASSERT_TRUE(test::DriveWindow<TFullAutoOSForm>([&] { Run(*form, "UitvAutoEnToek"); }, [](TFullAutoOSForm* w) {
    EXPECT_EQ(w->List().Count(), 0);
    EXPECT_FALSE(w->FAS_Uitvoeren->isEnabled());
    w->FAS_Uitstellen->trigger();
  }));

  // A recurring transaction due since January and two due future transactions.
  const int huurAO = test::PlanningAutoOS(b, 2024, bank, huur, "Huur", 650);
  const int t1 = AddToekWOS(b, BookBuilder::Tx(bank, huur, EncodeDate(2024, 6, 20), 30, "Later"));
  ASSERT_GT(t1, 0);
  b.ToekWOS[static_cast<std::size_t>(t1)]->Datum = EncodeDate(2024, 6, 14);  // its day has come
  const int t2 = AddToekWOS(b, BookBuilder::Tx(bank, huur, EncodeDate(2024, 6, 21), 40, "Vandaag"));
  b.ToekWOS[static_cast<std::size_t>(t2)]->Datum = EncodeDate(2024, 6, 15);
  b.Opties.ToonToekomstigeOS = false;
  const int booked = b.WOS.Count();

  ASSERT_TRUE(test::DriveWindow<TFullAutoOSForm>([&] { Run(*form, "UitvAutoEnToek"); }, [&](TFullAutoOSForm* w) {
    EXPECT_FALSE(w->FAS_ToekOSWeergeven->isChecked());
    EXPECT_EQ(w->List().Count(), 1);
    // Switching the future transactions on lists them at once and keeps the setting.
    w->FAS_ToekOSWeergeven->trigger();
    EXPECT_TRUE(b.Opties.ToonToekomstigeOS);
    ASSERT_EQ(w->List().Count(), 3);
    EXPECT_EQ(DueCell(*w, 1, 2), "TO");
    EXPECT_EQ(DueCell(*w, 5, 2), "Later");
    // The recurring row opened in the entry window, as a double click does: the occurrence is
    // offered as a new transaction; cancelled there, the list is built anew.
    DueSelectRows(*w, 1, 1);
    ASSERT_TRUE(w->FAS_1Uitvoeren->isEnabled());
    ASSERT_TRUE(test::DriveWindow<TOverschrForm2>([&] { w->FAS_1Uitvoeren->trigger(); }, [&](TOverschrForm2* entry) {
      // Its recurring panel takes the occurrence over: January of 2024 of "Huur".
      EXPECT_EQ(entry->OmschrMemo->toPlainText().toStdString(), "Huur (Januari/2024)");
      EXPECT_EQ(entry->Model().AOMaandWeek, 1);
      EXPECT_EQ(entry->Model().AOJaar, 2024);
      EXPECT_EQ(entry->Model().VanBronIndex, bank);
      EXPECT_EQ(entry->Model().NaarBronIndex, huur);
      entry->CancelBut->click();
    }));
    ASSERT_EQ(w->List().Count(), 3);
    EXPECT_EQ(b.WOS.Count(), booked);
    // The recurring row cancelled, the first future row postponed, the second executed.
    DueSelectRows(*w, 1, 1);
    w->FAS_Status_Annuleren->trigger();
    DueSelectRows(*w, 2, 2);
    w->FAS_Status_Uitstellen->trigger();
    EXPECT_EQ(DueCell(*w, 0, 1), "Annuleren");
    EXPECT_EQ(DueCell(*w, 0, 2), "Uitstellen");
    EXPECT_EQ(DueCell(*w, 0, 3), "Uitvoeren");
    test::SaveShot(w, "due_list_actions");
    w->FAS_Uitvoeren->trigger();
  }));
  EXPECT_EQ(b.AutoWOS[huurAO].Overslaan, 1);
  EXPECT_EQ(b.WOS.Count(), booked + 1);
  ASSERT_EQ(b.ToekWOSCount(), 1);
  EXPECT_EQ(b.ToekWOS[1]->Omschrijving, "Later");
  // The cancelled January is passed over: February is due now.
  const TFullAutoOSList next = FillFullAutoOSList(b, s);
  ASSERT_GE(next.AOCount, 1);
  EXPECT_EQ(next.Rows[0].Tekst, "Huur (Februari/2024)");
  form->run.SaveOnClose = false;
  form->close();
}

// The year page follows the due list's "Start" at once: last year's December is booked, and
// the current account's button of this year shows the start balance it now carries over.
TEST_F(MainCommands, TheWorksheetFollowsTheDueListsStartAtOnce) {
  auto form = Start({book});
  Book& b = form->run.book;
  Session& s = form->run.session;
  ASSERT_EQ(s.CurBoekjaar, 2024);
  const int bank = test::PlanningBron(b, 2023, {1});
  const int huur = test::PlanningBron(b, 2023, {4, 6});
  ASSERT_TRUE(bank && huur);
  ASSERT_TRUE(b.Bronnen[bank].GekoppeldStartsaldo[static_cast<std::size_t>(YearSlot(2024))]);
  const int i = test::PlanningAutoOS(b, 2023, bank, huur, "Garagehuur", 85);
  Overschrijvingen november = BookBuilder::Tx(bank, huur, EncodeDate(2023, 11, 1), 85, "Garagehuur (November/2023)");
  november.AOSCode = 11;
  november.AOSJaar = 2023;
  ASSERT_TRUE(InsertWOS(b, s, november));
  ASSERT_EQ(b.AutoWOS[i].Jaar, 2023);
  QApplication::processEvents();
  // The worksheet follows the bookings on its own (its refill is posted after the change), without
  // a switch of the year tab.
  TWerkblad* sheet = form->MainView->Werkblad;
  auto shown = [&]() -> double {
    for (int k = 1; k <= sheet->ButtonCount(); ++k)
      if (sheet->Button(k)->Kind == bkBron && sheet->Button(k)->Index == bank) return sheet->Button(k)->Bedrag();
    return -1e300;
  };
  const double booked = BronYearSaldo(b, bank, 2024);
  test::RunUntil([&] { return std::abs(shown() - booked) < 0.005; }, test::kPatienceMs);
  EXPECT_DOUBLE_EQ(shown(), booked) << "the year page kept the old carried balance";
  form->run.SaveOnClose = false;
  form->close();
}

// Opening a book in a new month with something due: the month's "Back-up opslaan als" comes
// first, over the main window, and the due list only after it was answered, never over it. Its
// "Start" books last year's December, and the year page shows the balance carried over at once.
TEST_F(MainCommands, TheMonthsBackupIsAskedBeforeTheDueListShowsAndItsStartShowsOnTheYearPage) {
  int bank = 0;
  double before = 0;
  {
    auto form = Start({book});
    Book& b = form->run.book;
    bank = test::PlanningDecemberDue(b, form->run.session);
    ASSERT_GT(bank, 0);
    before = BronYearSaldo(b, bank, 2024);
    form->close();  // saves the book
  }
  declineBackups_.stop();
  bool backupAsked = false, dueDuringBackup = false, dueShown = false;
  QWidget* backupParent = nullptr;
  test::WhenModalShows([&](QWidget* w) {
    auto* dlg = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dlg, nullptr) << w->metaObject()->className();
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Back-up opslaan als");
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<TFullAutoOSForm*>(top) && top->isVisible()) dueDuringBackup = true;
    backupParent = dlg->parentWidget();
    backupAsked = true;
    dlg->reject();
  });
  test::WhenShown<TFullAutoOSForm>([&](TFullAutoOSForm* w) {
    dueShown = true;
    EXPECT_EQ(w->List().AOCount, 1);
    w->FAS_Uitvoeren->trigger();
  });
  auto form = Start({book});
  ASSERT_TRUE(test::RunUntil([&] { return dueShown && !QApplication::activeModalWidget(); }, test::kPatienceMs));
  EXPECT_TRUE(backupAsked);
  EXPECT_FALSE(dueDuringBackup) << "the due list stood over the backup question";
  EXPECT_EQ(backupParent, form.get());
  Book& b = form->run.book;
  EXPECT_DOUBLE_EQ(BronYearSaldo(b, bank, 2024), before - 85);
  TWerkblad* sheet = form->MainView->Werkblad;
  TKasvoloButton* bankButton = nullptr;
  for (int k = 1; k <= sheet->ButtonCount(); ++k)
    if (sheet->Button(k)->Kind == bkBron && sheet->Button(k)->Index == bank) bankButton = sheet->Button(k);
  ASSERT_NE(bankButton, nullptr);
  EXPECT_DOUBLE_EQ(bankButton->Bedrag(), BronYearSaldo(b, bank, 2024)) << "the year page kept the old carried balance";
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
