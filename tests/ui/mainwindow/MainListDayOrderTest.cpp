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
#include <string>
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

// The rows of the list from the one showing `first` on, as long as they show one of `names`:
// the description and the balance the list shows beside it.
TShownDay ShownDay(const TKVGrid& grid, const Session& s, const std::string& first, const std::vector<std::string>& names) {
  const TKVGridModel& m = grid.Model();
  int oms = -1, saldo = -1;
  for (int c = 0; c < m.GetColumns(); ++c) {
    const std::string header = m.GetCellText(ctmScreen, 0, c);
    if (header == "Omschrijving") oms = c;
    if (header == "Saldo") saldo = c;
  }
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

}  // namespace

TEST_F(MainCommands, ABookingSplitInTheListLeavesItsPartsWhereItStood) {
  auto form = Start({book});
  Book& bk = form->run.book;
  Session& s = form->run.session;
  int bank = 0, kleding = 0;
  for (int b = 1; b <= bk.Bronnen.Count(); ++b) {
    if (!form->Werkblad->ButtonOfBron(b) || !bk.Bronnen[b].ActiveIn(s.CurBoekjaar)) continue;
    if (bk.Bronnen[b].Naam == "Betaalrekening") bank = b;
    else if (bk.Bronnen[b].Brontype == 6 && kleding == 0) kleding = b;
  }
  ASSERT_GT(bank, 0);
  ASSERT_GT(kleding, 0);
  const TDateTime today = DateOf(s.Today());
  // Three bookings of today, every field filled.
  for (const auto& [oms, bedrag] : std::vector<std::pair<std::string, double>>{
           {"Kleding uitverkoop", 20}, {"Koffie automaat", 3}, {"Thee automaat", 3}}) {
    Overschrijvingen t;
    t.VanBron = static_cast<uint16_t>(bank);
    t.NaarBron = static_cast<uint16_t>(kleding);
    t.Datum = t.BoekDatum = t.RenteDatum = today;
    t.Boekjaar = static_cast<uint16_t>(YearOf(today));
    t.Bedrag = t.OrigineelBedrag = bedrag;
    t.Valuta = 1;
    t.Omschrijving = oms;
    t.Code = "KL";
    t.IBANRekeningnummer = "NL20INGB0001234567";
    t.Rekeningnummer = RekNrToNumber(t.IBANRekeningnummer);
    t.IBANTegenrekeningnummer = "NL12TRIO0198765432";
    t.Tegenrekeningnummer = RekNrToNumber(t.IBANTegenrekeningnummer);
    t.IncassantID = "NL98ZZZ999999990000";
    t.MachtigingID = "MACHT-1";
    t.Kenmerk = "KENMERK-" + oms;
    t.OpmerkingNummer = StoreRemark(bk, 0, "bon van " + oms);
    ASSERT_TRUE(InsertWOS(bk, s, t)) << oms;
  }

  const std::vector<std::string> names{"Kleding uitverkoop", "Koffie automaat", "Thee automaat", "Broek", "Sokken"};
  TShownDay before, after;
  bool read = false;
  test::WhenShown<TKZOverlijstForm>([&](TKZOverlijstForm* list) {
    TKVGrid& grid = *list->DataGrid1;
    before = ShownDay(grid, s, "Kleding uitverkoop", names);

    // The Kleding row clicked, "Splitsen" clicked: 12,00 for Broek, the rest (8,00) for Sokken.
    int entries = 0;
    test::WhenShown<TOverschrForm2>([&](TOverschrForm2* first) {
      ++entries;
      first->EditBedrag->selectAll();
      QTest::keyClicks(first->EditBedrag, "12,00");
      first->OmschrMemo->selectAll();
      QTest::keyClicks(first->OmschrMemo, "Broek");
      test::WhenShown<TOverschrForm2>([&](TOverschrForm2* second) {
        ++entries;
        EXPECT_EQ(second->EditBedrag->text().toStdString(), "8,00");
        second->OmschrMemo->selectAll();
        QTest::keyClicks(second->OmschrMemo, "Sokken");
        QTest::mouseClick(second->OKBut, Qt::LeftButton);
      });
      QTest::mouseClick(first->OKBut, Qt::LeftButton);
    });
    const int oms = [&] {
      for (int c = 0; c < grid.Model().GetColumns(); ++c)
        if (grid.Model().GetCellText(ctmScreen, 0, c) == "Omschrijving") return c;
      return 1;
    }();
    test::ClickGridCell(grid, oms, test::ShownRowOf(grid, oms, "Kleding uitverkoop"));
    auto* split = list->findChild<TRibSpeedButton*>(list->Edit->SplitOS2->objectName() + "Button");
    ASSERT_NE(split, nullptr);
    QTest::mouseClick(split, Qt::LeftButton);
    ASSERT_TRUE(test::RunUntil([&] { return entries == 2 && QApplication::activeModalWidget() == list; },
                               test::kPatienceMs));
    after = ShownDay(grid, s, "Broek", names);
    test::SaveShot(list, "list_split_in_place");
    read = true;
    list->reject();
  });
  Run(*form, "st_OverzichtLijst");
  test::Click(form->Werkblad->ButtonOfBron(bank), QPoint(8, 8));
  ASSERT_TRUE(test::RunUntil([&] { return read && !QApplication::activeModalWidget(); }, test::kPatienceMs));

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

}  // namespace kv
