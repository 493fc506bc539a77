// The future transactions window from its ribbon command: the book's future transactions in the
// table (the overdue one in red), deleting the marked rows after sorting, and carrying out one
// dated next week, which is booked today; one the book refuses stays listed and is named.
#include <QAction>
#include <QKeyEvent>

#include "InvestmentsTestUtil.h"
#include "PdfTools.h"
#include "engine/core/KZSaldoVoorspelling.h"
#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KVOverschrijvingen.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/investments/TToekOSForm.h"

namespace kv {
using test::MainCommands;

namespace {

// Texts come in the book's own order, counted from 1 to ToekWOSCount() inclusive. That is the
// order of adding and not the order the table shows, so the expected lists below stay the same
// however the table is sorted.
std::vector<std::string> ToekOSFormTexts(const Book& b) {
  std::vector<std::string> out;
  for (int k = 1; k <= b.ToekWOSCount(); ++k) out.push_back(b.ToekWOS[static_cast<std::size_t>(k)]->Omschrijving);
  return out;
}

// A future transaction of `amount` from `from` to `to` on `d`.
void ToekOSFormFuture(Book& b, int from, int to, TDateTime d, const char* text, double amount) {
  Overschrijvingen w;
  w.VanBron = static_cast<uint16_t>(from);
  w.NaarBron = static_cast<uint16_t>(to);
  // The three dates are set alike, and the book year below is taken from the same date, so a test
  // row differs from another in date, text and amount alone.
  w.Datum = w.BoekDatum = w.RenteDatum = d;
  w.Boekjaar = static_cast<uint16_t>(YearOf(d));
  w.Bedrag = w.OrigineelBedrag = amount;
  w.Valuta = 1;
  w.Omschrijving = text;
  // A fatal assertion returns from the function it stands in, so this helper has to be void.
  // AddToekWOS must give a number above 0 for the row to count as added.
  ASSERT_GT(AddToekWOS(b, w), 0);
}

// A cost source of 2024 other than `bank`.
int ToekOSFormOther(const Book& b, int bank) {
  // The first match wins, and the sources count from 1. That leaves 0 free to mean that none was
  // found, which the callers rule out before they use the result as an index.
  for (int i = 1; i <= b.Bronnen.Count(); ++i)
    if (i != bank && b.Bronnen[i].ActiveIn(2024) && b.Bronnen[i].Brontype >= 3 && b.Bronnen[i].Brontype <= 7) return i;
  return 0;
}

}  // namespace

TEST_F(MainCommands, TheFutureTransactionsWindowDeletesAndCarriesOutTheMarkedRows) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int bank = test::BankButton(*form)->Index;
  int other = 0;
  for (int i = 1; i <= b.Bronnen.Count() && other == 0; ++i)
    if (i != bank && b.Bronnen[i].ActiveIn(2024) && b.Bronnen[i].Brontype >= 3 && b.Bronnen[i].Brontype <= 7) other = i;
  ASSERT_GT(other, 0);
  while (b.ToekWOSCount() > 0) DeleteKVN(b, b.ToekWOSCount(), false);
  // Builds rows from the fixed pair bank and other. It captures by reference, so both must have
  // been found before the first call.
  auto future = [&](TDateTime d, const char* text, double amount) {
    Overschrijvingen w;
    w.VanBron = static_cast<uint16_t>(bank);
    w.NaarBron = static_cast<uint16_t>(other);
    w.Datum = w.BoekDatum = w.RenteDatum = d;
    w.Boekjaar = static_cast<uint16_t>(YearOf(d));
    w.Bedrag = w.OrigineelBedrag = amount;
    w.Valuta = 1;
    w.Omschrijving = text;
    ASSERT_GT(AddToekWOS(b, w), 0);
  };
  // Today is 15 June 2024 in this test, so 22 June lies a week ahead and 10 June is five days
  // overdue. The amounts 300, 100, 400, 200 are out of order on purpose: sorting by amount then
  // really moves rows.
  future(EncodeDate(2024, 6, 22), "Volgende week", 300);
  future(EncodeDate(2024, 6, 10), "Vorige week", 100);
  future(EncodeDate(2024, 7, 1), "Juli", 400);
  future(EncodeDate(2024, 7, 2), "Juli tweede", 200);
  EXPECT_EQ(Action(*form, "ToekOSOverzicht")->shortcut(), QKeySequence("Ctrl+Alt+T"));

  ASSERT_TRUE(test::DriveWindow<TToekOSForm>([&] { Run(*form, "ToekOSOverzicht"); }, [&](TToekOSForm* w) {
    EXPECT_EQ(w->windowTitle().toStdString(), "Toekomstige overschrijvingen");
    TKVGridModel& g = w->TGrid->Model();
    // The header counts as a row: four transactions give 5 rows, and the two left after the
    // deletion give 3.
    ASSERT_EQ(g.GetRows(), 5);
    // Cells are addressed as column, row. Before any sorting row 2 is the second one added,
    // "Vorige week", and row 1 is "Volgende week", which is not due yet.
    EXPECT_TRUE(g.CellFlags(2, 2) & cfAltFont2) << "the overdue row is red";
    EXPECT_FALSE(g.CellFlags(2, 1) & cfAltFont2);
    test::SaveShot(w, "future_transactions");
    // Sorted by amount: Vorige week, Juli tweede, Volgende week, Juli; the second and fourth go.
    ASSERT_TRUE(g.HeaderClick(5, false));
    // GetDataRow turns a shown position into the row's own number, which MarkRow takes. Sorted by
    // amount, the shown positions 1 to 4 are the rows 2, 4, 1, 3, so positions 2 and 4 mark rows 4
    // and 3. Marking 2 and 4 directly would hit "Vorige week" and "Juli tweede" instead.
    g.MarkRow(g.GetDataRow(2));
    g.MarkRow(g.GetDataRow(4));
    // The answer is queued before the trigger, because the question is asked while the action
    // runs.
    host.Answer(mrYes);
    w->ToekOS_Verwijder->trigger();
    EXPECT_EQ(ToekOSFormTexts(b), (std::vector<std::string>{"Volgende week", "Vorige week"}));
    EXPECT_EQ(w->TGrid->Model().GetRows(), 3);
    // Next week's, carried out now, is booked today.
    TKVGridModel& again = w->TGrid->Model();
    // The row is looked up by its text, so this step does not depend on the sort still in force
    // after the refill.
    for (int r = 1; r <= 2; ++r)
      if (again.CellData(2, again.GetDataRow(r)).AsString() == "Volgende week") again.MarkRow(again.GetDataRow(r));
    host.Answer(mrYes);
    w->ToekOS_Uitvoeren->trigger();
    EXPECT_EQ(ToekOSFormTexts(b), std::vector<std::string>{"Vorige week"});
    w->reject();
  }));
  ASSERT_TRUE(test::RunUntil(test::NoModalWindowLeft, test::kPatienceMs));
  // Walks the booked transactions, a separate list from the future ones. The pointer ends as null
  // when the text is not there, hence the check before it is read.
  const TWOSNode* booked = b.FirstWOS();
  while (booked && booked->Omschrijving != "Volgende week") booked = booked->Next();
  ASSERT_NE(booked, nullptr);
  // The planned date was 22 June; carrying the row out early replaces it with today's date.
  EXPECT_EQ(booked->Datum, EncodeDate(2024, 6, 15));
  EXPECT_EQ(booked->Boekjaar, 2024);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheFutureTransactionsWindowKeepsItsLayoutAndPrintsItsTable) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int bank = test::BankButton(*form)->Index;
  const int other = ToekOSFormOther(b, bank);
  ASSERT_GT(other, 0);
  while (b.ToekWOSCount() > 0) DeleteKVN(b, b.ToekWOSCount(), false);
  // By date these run July, August, September; by amount August (650), September (700), July
  // (725). The first shown row therefore tells whether the sort is in force.
  ToekOSFormFuture(b, bank, other, EncodeDate(2024, 7, 1), "Huur juli", 725);
  ToekOSFormFuture(b, bank, other, EncodeDate(2024, 8, 1), "Huur augustus", 650);
  ToekOSFormFuture(b, bank, other, EncodeDate(2024, 9, 1), "Huur september", 700);
  const fs::path pdf = test::ShotPath("future_transactions_print.pdf");
  // Must exist before the print action runs and stay alive through it, since it directs the output
  // to the file read further on.
  test::PrinterToPdf toPdf(pdf);

  // First opening: the default widths; sorted by amount, the description column widened.
  ASSERT_TRUE(test::DriveWindow<TToekOSForm>([&] { Run(*form, "ToekOSOverzicht"); }, [&](TToekOSForm* w) {
    TKVGridModel& g = w->TGrid->Model();
    EXPECT_EQ(g.ColWidths, (std::vector<int>{20, 80, 300, 140, 140, 100, 140}));
    ASSERT_TRUE(g.HeaderClick(5, false));
    EXPECT_EQ(g.CellData(2, g.GetDataRow(1)).AsString(), "Huur augustus");
    g.ColWidths[2] = 360;
    w->TGrid->Invalidate();
    // "Tabel" prints the table as it is shown.
    EXPECT_EQ(w->PrintTabel->text().toStdString(), "Tabel");
    // Registered ahead of the trigger, because the options window opens during the print action
    // and has to be confirmed from there.
    test::WhenShown<TPrintOptionsForm>([](TPrintOptionsForm* d) { d->PrintBut->click(); });
    w->PrintTabel->trigger();
    const QStringList missing = test::MissingFromPrint(pdf, {&g}, {w->windowTitle()});
    EXPECT_TRUE(missing.isEmpty()) << missing.join(" | ").toStdString();
    w->reject();
  }));
  ASSERT_TRUE(test::RunUntil(test::NoModalWindowLeft, test::kPatienceMs));
  ASSERT_TRUE(fs::exists(pdf));
  // The "-" makes pdftotext write to standard output, so the text comes back without a second
  // file.
  const std::string text = test::RunTool("pdftotext", {QString::fromStdString(pdf.string()), "-"}).toStdString();
  EXPECT_NE(text.find("Toekomstige overschrijvingen"), std::string::npos) << text;
  for (const char* row : {"Huur juli", "Huur augustus", "Huur september"})
    EXPECT_NE(text.find(row), std::string::npos) << row << " in " << text;
  EXPECT_LT(text.find("Huur augustus"), text.find("Huur september")) << "printed in the order shown";

  // The next opening has the widths and the sort the user left; an action's refill keeps them.
  ASSERT_TRUE(test::DriveWindow<TToekOSForm>([&] { Run(*form, "ToekOSOverzicht"); }, [&](TToekOSForm* w) {
    TKVGridModel& g = w->TGrid->Model();
    ASSERT_EQ(g.ColWidths.size(), 7u);
    EXPECT_NEAR(g.ColWidths[2], 360, 1);
    // No header is clicked in this opening, so the sort on column 5 can come only from what the
    // first one left.
    EXPECT_EQ(g.SortColumn(), 5);
    EXPECT_EQ(g.CellData(2, g.GetDataRow(1)).AsString(), "Huur augustus");
    EXPECT_EQ(g.CellData(2, g.GetDataRow(3)).AsString(), "Huur juli");
    // Shown position 2 is "Huur september" with 700, between 650 and 725. It was added last, so
    // the book keeps the other two in their order of adding.
    g.MarkRow(g.GetDataRow(2));
    host.Answer(mrYes);
    w->ToekOS_Verwijder->trigger();
    EXPECT_EQ(ToekOSFormTexts(b), (std::vector<std::string>{"Huur juli", "Huur augustus"}));
    EXPECT_NEAR(w->TGrid->Model().ColWidths[2], 360, 1);
    EXPECT_EQ(w->TGrid->Model().CellData(2, w->TGrid->Model().GetDataRow(1)).AsString(), "Huur augustus");
    w->reject();
  }));
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheBalanceGuardLooksAtWhatTheFutureTransactionsWindowLeft) {
  auto form = Start({book});
  Book& b = form->run.book;
  const Session& s = form->run.session;
  const int bank = test::BankButton(*form)->Index;
  const int other = ToekOSFormOther(b, bank);
  ASSERT_GT(other, 0);
  while (b.ToekWOSCount() > 0) DeleteKVN(b, b.ToekWOSCount(), false);
  // The guard of 30 days watches a minimum just below the lowest balance foreseen without the
  // large payment next week.
  const TDateTime today = std::floor(s.Today());
  double lowest = SaldoVoorspelling(b, s, bank, false, 2024, today);
  // With today's value above, this covers 31 dates, today up to and including day 30.
  for (int d = 1; d <= 30; ++d) lowest = std::min(lowest, SaldoVoorspelling(b, s, bank, false, 2024, today + d));
  WBronnen& rekening = b.Bronnen[bank];
  rekening.SaldoBewakingDagen = 30;
  // One below the lowest forecast: if that is 500, the minimum becomes 499 and the book as it
  // stands does not reach it. The payment of 1000000 on day 7 falls inside the 30 days and takes
  // the balance far under it.
  rekening.SBMinimumSaldo = static_cast<float>(lowest - 1);
  rekening.SBOverslaan = 0;
  ToekOSFormFuture(b, bank, other, today + 7, "Grote betaling", 1000000);
  const std::string warning = "De Saldo bewaker voor rekening " + rekening.Naam;
  // Counts messages that begin with the warning; rfind from position 0 can match nowhere else. The
  // host's messages are not cleared in this test, so the count runs on over both openings.
  auto guardWarnings = [&]() {
    int n = 0;
    for (const std::string& m : host.Messages()) n += m.rfind(warning, 0) == 0 ? 1 : 0;
    return n;
  };

  // Closed with the payment still listed: the guard warns once the window is gone.
  host.Answer(mrNo);
  // The "no" queued just above is meant for the guard's question after the window closes, not for
  // the window itself. AllAnswersUsed() below confirms that it was asked for.
  ASSERT_TRUE(test::DriveWindow<TToekOSForm>([&] { Run(*form, "ToekOSOverzicht"); }, [&](TToekOSForm* w) {
    EXPECT_EQ(guardWarnings(), 0) << "not while the window is open";
    w->reject();
  }));
  ASSERT_TRUE(test::RunUntil(test::NoModalWindowLeft, test::kPatienceMs));
  EXPECT_EQ(guardWarnings(), 1);
  EXPECT_TRUE(host.AllAnswersUsed());

  // The payment deleted in the window: nothing to warn about afterwards.
  rekening.SBOverslaan = 0;
  ASSERT_TRUE(test::DriveWindow<TToekOSForm>([&] { Run(*form, "ToekOSOverzicht"); }, [&](TToekOSForm* w) {
    host.Answer(mrYes);
    // No row is marked here; the action still removes the one transaction listed.
    w->ToekOS_Verwijder->trigger();
    EXPECT_EQ(b.ToekWOSCount(), 0);
    w->reject();
  }));
  ASSERT_TRUE(test::RunUntil(test::NoModalWindowLeft, test::kPatienceMs));
  // Still the one warning from the first round, so the second added none.
  EXPECT_EQ(guardWarnings(), 1);
  EXPECT_EQ(rekening.SBOverslaan, 0);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, DeleteInTheFutureTransactionsTableAsksOnce) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int bank = test::BankButton(*form)->Index;
  const int other = ToekOSFormOther(b, bank);
  ASSERT_GT(other, 0);
  ToekOSFormFuture(b, bank, other, EncodeDate(2024, 7, 1), "Contributie juli", 25);
  // The book's own future transactions were not removed in this test, so the count is taken after
  // adding and compared with itself later.
  const int futures = b.ToekWOSCount();
  ASSERT_TRUE(test::DriveWindow<TToekOSForm>([&] { Run(*form, "ToekOSOverzicht"); }, [&](TToekOSForm* w) {
    w->TGrid->Model().SetCurrentRow(1);
    w->TGrid->setFocus();
    QApplication::processEvents();
    // Counted just before the key press, so that earlier questions do not weigh in the comparison.
    const std::size_t asked = host.Count();
    host.Answer(mrNo);
    host.Answer(mrYes);  // a second question would cancel the row
    QWidget* focus = QApplication::focusWidget();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // Offscreen there may be no focus widget; the table then receives the key itself.
    QApplication::sendEvent(focus ? focus : w->TGrid, &press);
    // The release is sent as well, so a question asked on either half of the keystroke is counted.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(focus ? focus : w->TGrid, &release);
    EXPECT_EQ(host.Count(), asked + 1);
    EXPECT_EQ(host.LastBox().message, "De geselecteerde toekomstige overschrijvingen worden verwijderd! Doorgaan?");
    EXPECT_EQ(b.ToekWOSCount(), futures) << "\"Nee\" keeps it";
    w->reject();
  }));
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
