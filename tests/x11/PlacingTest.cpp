// A new fund or formula button placed with the mouse on a real desktop. The new button waits
// where the worksheet first puts it, over the buttons in the upper left corner; the user's
// pointer already rests on a free spot when it shows (it went there while the message about
// placing was up), and the user clicks there without moving first, or takes the waiting button
// and drags it there. The button then stands on that spot, covering no other button, and the
// book opened again shows it there.
#include <QTest>

#include "../ui/investments/InvestmentsTestUtil.h"
#include "../ui/mainwindow/PlacingUtil.h"
#include "X11Desktop.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KZAppState.h"
#include "ui/investments/TEditBelfForm.h"

namespace kv {
namespace {

struct TPlacingCase {
  const char* name;
  bool formula;  // a formula's button, else a fund's
  bool drag;     // the waiting button dragged to the spot, else a click on the spot
};

class PlacingOnTheDesktop : public test::MainCommands, public ::testing::WithParamInterface<TPlacingCase> {
protected:
  // The worksheet button of the test's fund or formula; null when it has none.
  static TKasvoloButton* NewButton(TKasvoloMainForm& form, bool formula, int record) {
    if (!formula) return test::FundButton(form, record);
    TWerkblad* w = form.MainView->Werkblad;
    for (int i = 1; i <= w->ButtonCount(); ++i)
      if (w->Button(i)->Kind == bkFormule && w->Button(i)->Index == record && w->Button(i)->isVisible())
        return w->Button(i);
    return nullptr;
  }

  // The other visible buttons of the worksheet that `button` covers, by their captions.
  static std::vector<std::string> Covered(TKasvoloMainForm& form, const TKasvoloButton* button) {
    std::vector<std::string> covered;
    TWerkblad* w = form.MainView->Werkblad;
    for (int i = 1; i <= w->ButtonCount(); ++i) {
      TKasvoloButton* b = w->Button(i);
      if (b != button && b->isVisible() && b->geometry().intersects(button->geometry()))
        covered.push_back(b->objectName().toStdString() + " at " + std::to_string(b->x()) + "," +
                          std::to_string(b->y()));
    }
    return covered;
  }
};

TEST_P(PlacingOnTheDesktop, ANewButtonGoesWhereTheUserPutsItAndStaysThere) {
  const TPlacingCase c = GetParam();
  int record = 0;
  QPoint spot;
  {
    auto form = Start({book});
    ASSERT_TRUE(test::OnScreen(form.get()));
    Book& b = form->run.book;
    Session& s = form->run.session;
    TWerkblad& sheet = *form->MainView->Werkblad;
    // Room for a fund's button with its three lines.
    spot = test::FreeSpot(sheet, QSize(300, 130));
    ASSERT_FALSE(spot.isNull());
    test::PointerTo(sheet.MFPaintbox->mapToGlobal(c.drag ? QPoint(5, 5) : spot));

    if (c.formula) {
      // A formula with a button stored as its editor stores a new one: without a place yet.
      WFormula f;
      f.Jaar = static_cast<uint16_t>(s.CurBoekjaar);
      f.Naam = "Vrij besteedbaar";
      f.Decimalen = 2;
      f.Button = 1;
      f.SubPagina = std::max<uint8_t>(s.DefaultSubPagina, 1);
      f.ButtonX = -1;
      f.ButtonY = -1;
      f.TermCount = 1;
      f.Terms[0].Type = 4;
      f.Terms[0].SaldoType = 1;
      f.Terms[0].Constante = 250;
      f.Terms[0].Bewerkingsteken = 5;
      record = b.Formules.Add(f);
      NotifyRecordsChanged(b, TRecordKind::Formulas);
    } else {
      // "Nieuw/Wijzigen" of the funds: a new fund, OK.
      ASSERT_TRUE(test::DriveWindow<TEditBelfForm>([&] { Run(*form, "BewerkBelf"); }, [&](TEditBelfForm* w) {
        test::AnswerItemName("Wereld Aandelen");
        w->NieuwBut->click();
        record = w->Fonds();
        w->OKBut->click();
      }));
    }
    const uint8_t placing = c.formula ? asPlaatsFormules : asPlaatsBelfondsen;
    ASSERT_TRUE(test::RunUntil([&] { return s.AppState == placing; }, test::kPatienceMs))
        << "state " << int(s.AppState);
    test::TakeEvents();
    TKasvoloButton* waiting = NewButton(*form, c.formula, record);
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(test::ShownOnTop(waiting)) << "the waiting button is in sight";
    const QSize size = waiting->size();

    if (c.drag) {
      // Taken by its caption and let go on the spot.
      test::PointerTo(waiting->mapToGlobal(QPoint(waiting->width() / 2, 6)));
      test::DragTo(sheet.MFPaintbox->mapToGlobal(spot));
    } else {
      test::ClickWherePointerIs();
    }
    ASSERT_TRUE(test::RunUntil([&] { return s.AppState == asNieuweOS; }, test::kPatienceMs)) << "placed: state " << int(s.AppState);
    TKasvoloButton* placed = NewButton(*form, c.formula, record);
    ASSERT_NE(placed, nullptr);
    test::SaveShot(form.get(), QString("x11_placed_%1").arg(c.name));
    EXPECT_LE(std::abs(placed->geometry().right() + 1 - spot.x()), 10) << "where the user put it";
    EXPECT_LE(std::abs(placed->geometry().bottom() + 1 - spot.y()), 10);
    EXPECT_EQ(placed->size(), size);
    EXPECT_EQ(Covered(*form, placed), std::vector<std::string>{});
    EXPECT_TRUE(test::ShownOnTop(placed));
    spot = placed->pos();
    form->close();  // saves the book
  }
  // Opened again: the button stands where it was put, in sight.
  auto form = Start({book});
  ASSERT_TRUE(test::OnScreen(form.get()));
  TKasvoloButton* again = NewButton(*form, c.formula, record);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->pos(), spot);
  EXPECT_EQ(Covered(*form, again), std::vector<std::string>{});
  EXPECT_TRUE(test::ShownOnTop(again));
  form->run.SaveOnClose = false;
  form->close();
}

INSTANTIATE_TEST_SUITE_P(Desktop, PlacingOnTheDesktop,
                         ::testing::Values(TPlacingCase{"fund_click", false, false},
                                           TPlacingCase{"formula_click", true, false},
                                           TPlacingCase{"fund_drag", false, true}),
                         [](const ::testing::TestParamInfo<TPlacingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
