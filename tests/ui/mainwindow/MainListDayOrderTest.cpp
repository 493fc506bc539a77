// A day of the bank's list as the user sees it while a booking in it is split: the list opened from
// "Lijst met overschrijvingen" and the bank's button, the row clicked, "Splitsen" clicked, the two
// parts typed in the entry window; the parts stand where the split booking stood, and every
// balance on the day is one the account had.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../tools/GridClicks.h"
#include "MainCommandsFixture.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KZUtilsText.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TOverlijstEdit.h"
#include "ui/transactions/TOverschrForm2.h"

namespace kv {
using test::MainCommands;

namespace {

// Balances in cents, as the list shows them.
using TShownDay = std::vector<std::pair<std::string, long long>>;

// The column of a grid whose header reads `header`.
int ColumnOf(const TKVGrid& grid, const std::string& header) {
  for (int c = 0; c < grid.Model().GetColumns(); ++c)
    if (grid.Model().GetCellText(ctmScreen, 0, c) == header) return c;
  return -1;
}

// The rows of the list from the one showing `first` on, as long as they show one of `names`:
// the description and the balance the list shows beside it.
TShownDay ShownDay(const TKVGrid& grid, const Session& s, const std::string& first, const std::vector<std::string>& names) {
  const TKVGridModel& m = grid.Model();
  const int oms = ColumnOf(grid, "Omschrijving"), saldo = ColumnOf(grid, "Saldo");
  TShownDay out;
  if (oms < 0 || saldo < 0) return out;
  for (int r = test::ShownRowOf(grid, oms, QString::fromStdString(first)); r >= m.FixedRows() && r < m.GetRows(); ++r) {
    const std::string text = test::ShownText(grid, oms, r).toStdString();
    if (std::find(names.begin(), names.end(), text) == names.end()) break;
    double v = 0;
    EXPECT_TRUE(ParseNumber(test::ShownText(grid, saldo, r).toStdString(), v, false, s.Regional.UserFormatSettings));
    out.emplace_back(text, std::llround(v * 100));
  }
  return out;
}

// The sample book's bank ("Betaalrekening") and its first expense source, both with a button on
// the worksheet of this year.
void BankAndExpense(TKasvoloMainForm& form, int& bank, int& expense) {
  const Book& bk = form.run.book;
  bank = expense = 0;
  for (int b = 1; b <= bk.Bronnen.Count(); ++b) {
    if (!form.Werkblad->ButtonOfBron(b) || !bk.Bronnen[b].ActiveIn(form.run.session.CurBoekjaar)) continue;
    if (bk.Bronnen[b].Naam == "Betaalrekening")
      bank = b;
    else if (bk.Bronnen[b].Brontype == 6 && expense == 0)
      expense = b;
  }
  ASSERT_GT(bank, 0);
  ASSERT_GT(expense, 0);
}

// A booking from the bank with every field filled and a remark of its own.
void BookFilled(Book& bk, const Session& s, int bank, int expense, TDateTime day, double bedrag,
                const std::string& oms) {
  Overschrijvingen t = BookBuilder::Filled(bank, expense, day, bedrag, oms);
  t.OpmerkingNummer = StoreRemark(bk, 0, "bon van " + oms);
  ASSERT_TRUE(InsertWOS(bk, s, t)) << oms;
}

// The bank's list opened by `open` as the user opens it: the rows from `first` on as shown; the
// row of `row` clicked and the list's command `command` clicked, the entry windows it opens driven
// by `entries` (which counts each it handles, `windows` in all); once the list is the active
// window again, the rows from `firstAfter` on, and a screenshot `shot`.
struct TListRoad {
  TShownDay before, after;
};
TListRoad ThroughTheList(const Session& s, const std::vector<std::string>& names, const std::string& first,
                         const std::string& row, QAction* TOverlijstEdit::*command,
                         const std::function<void(int&)>& entries, int windows, const std::string& firstAfter,
                         const char* shot, const std::function<void()>& open) {
  TListRoad road;
  bool read = false;
  test::WhenShown<TKZOverlijstForm>([&](TKZOverlijstForm* list) {
    TKVGrid& grid = *list->DataGrid1;
    road.before = ShownDay(grid, s, first, names);
    int handled = 0;
    entries(handled);
    const int oms = ColumnOf(grid, "Omschrijving");
    test::ClickGridCell(grid, oms, test::ShownRowOf(grid, oms, QString::fromStdString(row)));
    auto* button = list->findChild<TRibSpeedButton*>(((*list->Edit).*command)->objectName() + "Button");
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(test::RunUntil([&] { return handled == windows && QApplication::activeModalWidget() == list; },
                               test::kPatienceMs));
    road.after = ShownDay(grid, s, firstAfter, names);
    test::SaveShot(list, shot);
    read = true;
    list->reject();
  });
  open();
  EXPECT_TRUE(test::RunUntil([&] { return read && !QApplication::activeModalWidget(); }, test::kPatienceMs));
  return road;
}

}  // namespace

TEST_F(MainCommands, ABookingSplitInTheListLeavesItsPartsWhereItStood) {
  auto form = Start({book});
  Book& bk = form->run.book;
  Session& s = form->run.session;
  int bank = 0, kleding = 0;
  ASSERT_NO_FATAL_FAILURE(BankAndExpense(*form, bank, kleding));
  const TDateTime today = DateOf(s.Today());
  // Three bookings of today, every field filled.
  for (const auto& [oms, bedrag] : std::vector<std::pair<std::string, double>>{
           {"Kleding uitverkoop", 20}, {"Koffie automaat", 3}, {"Thee automaat", 3}})
    BookFilled(bk, s, bank, kleding, today, bedrag, oms);

  const std::vector<std::string> names{"Kleding uitverkoop", "Koffie automaat", "Thee automaat", "Broek", "Sokken"};
  // The Kleding row clicked, "Splitsen" clicked: 12,00 for Broek, the rest (8,00) for Sokken.
  const auto split = [](int& entries) {
    test::WhenShown<TOverschrForm2>([&entries](TOverschrForm2* first) {
      ++entries;
      first->EditBedrag->selectAll();
      QTest::keyClicks(first->EditBedrag, "12,00");
      first->OmschrMemo->selectAll();
      QTest::keyClicks(first->OmschrMemo, "Broek");
      test::WhenShown<TOverschrForm2>([&entries](TOverschrForm2* second) {
        ++entries;
        EXPECT_EQ(second->EditBedrag->text().toStdString(), "8,00");
        second->OmschrMemo->selectAll();
        QTest::keyClicks(second->OmschrMemo, "Sokken");
        QTest::mouseClick(second->OKBut, Qt::LeftButton);
      });
      QTest::mouseClick(first->OKBut, Qt::LeftButton);
    });
  };
  const auto [before, after] = ThroughTheList(s, names, "Kleding uitverkoop", "Kleding uitverkoop",
                                              &TOverlijstEdit::SplitOS2, split, 2, "Broek", "list_split_in_place", [&] {
                                                Run(*form, "st_OverzichtLijst");
                                                test::Click(form->Werkblad->ButtonOfBron(bank), QPoint(8, 8));
                                              });

  ASSERT_EQ(before.size(), 3u);
  const long long kleding20 = before[0].second;  // the balance after Kleding
  EXPECT_EQ(before, (TShownDay{{"Kleding uitverkoop", kleding20}, {"Koffie automaat", kleding20 - 300},
                               {"Thee automaat", kleding20 - 600}}));
  EXPECT_EQ(after, (TShownDay{{"Broek", kleding20 + 800},
                              {"Sokken", kleding20},
                              {"Koffie automaat", kleding20 - 300},
                              {"Thee automaat", kleding20 - 600}}));
  form->run.SaveOnClose = false;
  form->close();
}

// The last booking of a day clicked in the bank's list, "Wijzigen" clicked and the next day's date
// typed into the entry window's date field: the booking goes behind the last of that day, and every
// balance of both days the list shows is one the account had in the order the bookings were made.
TEST_F(MainCommands, ABookingWhoseDateIsTypedAnewGoesBehindTheLastOfItsNewDay) {
  auto form = Start({book});
  Book& bk = form->run.book;
  Session& s = form->run.session;
  int bank = 0, kleding = 0;
  ASSERT_NO_FATAL_FAILURE(BankAndExpense(*form, bank, kleding));
  // Two days of this year on which the sample book has no booking of the bank.
  const auto bankOn = [&](TDateTime d) {
    for (WOSPointer p = bk.FirstWOS(); p; p = p->Next())
      if (p->Datum == d && (p->VanBron == bank || p->NaarBron == bank)) return true;
    return false;
  };
  TDateTime today = DateOf(s.Today());
  while (bankOn(today) || bankOn(today - 1)) today -= 1;
  ASSERT_EQ(YearOf(today - 1), s.CurBoekjaar);
  // Three bookings of the first day and two of the second, every field filled.
  for (const auto& [oms, bedrag, day] :
       std::vector<std::tuple<std::string, double, TDateTime>>{{"Eerste boodschap", 10, today - 1},
                                                               {"Tweede boodschap", 20, today - 1},
                                                               {"Derde boodschap", 3, today - 1},
                                                               {"Bakker", 7, today},
                                                               {"Melk", 2, today}})
    BookFilled(bk, s, bank, kleding, day, bedrag, oms);

  const std::vector<std::string> names{"Eerste boodschap", "Tweede boodschap", "Derde boodschap", "Bakker", "Melk"};
  const std::string typed = FormatDateTime("dd-mm-yyyy", today, s.Regional.UserFormatSettings);
  std::string shownDate;
  const auto typeTheDate = [&](int& entries) {
    test::WhenShown<TOverschrForm2>([&](TOverschrForm2* entry) {
      ++entries;
      shownDate = entry->EnterDate1->text().toStdString();
      entry->EnterDate1->setFocus();
      entry->EnterDate1->selectAll();
      QTest::keyClicks(entry->EnterDate1, QString::fromStdString(typed));
      QTest::mouseClick(entry->OKBut, Qt::LeftButton);
    });
  };
  const auto [before, after] =
      ThroughTheList(s, names, "Eerste boodschap", "Derde boodschap", &TOverlijstEdit::ChangeOS, typeTheDate, 1,
                     "Eerste boodschap", "list_date_typed_anew", [&] {
                       Run(*form, "st_OverzichtLijst");
                       test::Click(form->Werkblad->ButtonOfBron(bank), QPoint(8, 8));
                     });

  EXPECT_EQ(shownDate, FormatDateTime("dd-mm-yyyy", today - 1, s.Regional.UserFormatSettings));
  ASSERT_EQ(before.size(), 5u);
  const long long start = before[0].second + 1000;  // the balance before the first of yesterday
  EXPECT_EQ(before, (TShownDay{{"Eerste boodschap", start - 1000},
                               {"Tweede boodschap", start - 3000},
                               {"Derde boodschap", start - 3300},
                               {"Bakker", start - 4000},
                               {"Melk", start - 4200}}));
  EXPECT_EQ(after, (TShownDay{{"Eerste boodschap", start - 1000},
                              {"Tweede boodschap", start - 3000},
                              {"Bakker", start - 3700},
                              {"Melk", start - 3900},
                              {"Derde boodschap", start - 4200}}));
  // The booking itself: the new date in both fields, everything else as it was.
  WOSPointer moved = bk.FirstWOS();
  while (moved && moved->Omschrijving != "Derde boodschap") moved = moved->Next();
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->BoekDatum, today);
  EXPECT_EQ(moved->Datum, today);
  EXPECT_EQ(moved->Kenmerk, "KENMERK-Derde boodschap");
  EXPECT_EQ(moved->Tegenrekeningnummer, RekNrToNumber("NL12TRIO0198765432"));
  EXPECT_EQ(moved->MachtigingID, "MACHT-Derde boodschap");
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
