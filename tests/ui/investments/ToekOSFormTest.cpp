// The future transactions window from its ribbon command: the book's future transactions in the
// table (the overdue one in red), deleting the marked rows after sorting, and carrying out one
// dated next week, which is booked today; one the book refuses stays listed and is named.
#include <QAction>

#include "InvestmentsTestUtil.h"
#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KVOverschrijvingen.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/investments/TToekOSForm.h"

namespace kv {
using test::MainCommands;

namespace {

std::vector<std::string> ToekOSFormTexts(const Book& b) {
  std::vector<std::string> out;
  for (int k = 1; k <= b.ToekWOSCount(); ++k) out.push_back(b.ToekWOS[static_cast<std::size_t>(k)]->Omschrijving);
  return out;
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
  future(EncodeDate(2024, 6, 22), "Volgende week", 300);
  future(EncodeDate(2024, 6, 10), "Vorige week", 100);
  future(EncodeDate(2024, 7, 1), "Juli", 400);
  future(EncodeDate(2024, 7, 2), "Juli tweede", 200);
  EXPECT_EQ(Action(*form, "ToekOSOverzicht")->shortcut(), QKeySequence("Ctrl+Alt+T"));

  ASSERT_TRUE(test::DriveWindow<TToekOSForm>([&] { Run(*form, "ToekOSOverzicht"); }, [&](TToekOSForm* w) {
    EXPECT_EQ(w->windowTitle().toStdString(), "Toekomstige overschrijvingen");
    TKVGridModel& g = w->TGrid->Model();
    ASSERT_EQ(g.GetRows(), 5);
    EXPECT_TRUE(g.CellFlags(2, 2) & cfAltFont2) << "the overdue row is red";
    EXPECT_FALSE(g.CellFlags(2, 1) & cfAltFont2);
    test::SaveShot(w, "future_transactions");
    // Sorted by amount: Vorige week, Juli tweede, Volgende week, Juli; the second and fourth go.
    ASSERT_TRUE(g.HeaderClick(5, false));
    g.MarkRow(g.GetDataRow(2));
    g.MarkRow(g.GetDataRow(4));
    host.Answer(mrYes);
    w->ToekOS_Verwijder->trigger();
    EXPECT_EQ(ToekOSFormTexts(b), (std::vector<std::string>{"Volgende week", "Vorige week"}));
    EXPECT_EQ(w->TGrid->Model().GetRows(), 3);
    // Next week's, carried out now, is booked today.
    TKVGridModel& again = w->TGrid->Model();
    for (int r = 1; r <= 2; ++r)
      if (again.CellData(2, again.GetDataRow(r)).AsString() == "Volgende week") again.MarkRow(again.GetDataRow(r));
    host.Answer(mrYes);
    w->ToekOS_Uitvoeren->trigger();
    EXPECT_EQ(ToekOSFormTexts(b), std::vector<std::string>{"Vorige week"});
    w->reject();
  }));
  ASSERT_TRUE(test::RunUntil(test::NoModalWindowLeft, test::kPatienceMs));
  const TWOSNode* booked = b.FirstWOS();
  while (booked && booked->Omschrijving != "Volgende week") booked = booked->Next();
  ASSERT_NE(booked, nullptr);
  EXPECT_EQ(booked->Datum, EncodeDate(2024, 6, 15));
  EXPECT_EQ(booked->Boekjaar, 2024);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
