// A new fund or formula button placed with the mouse on a real desktop. The new button waits
// where the worksheet first puts it, over the buttons in the upper left corner; the user's
// pointer already rests on a free spot when it shows (it went there while the message about
// placing was up), and the user clicks there without moving first, or takes the waiting button
// and drags it there. The button then stands on that spot, covering no other button, and the
// book opened again shows it there. A new button the user does not place (Escape, a click on
// another button, the program closed) goes to a free spot and stays there; one the user puts
// down over a group goes to the nearest spot beside it, and stays there after a restart.
#include <QTest>

#include "../ui/investments/InvestmentsTestUtil.h"
#include "../ui/mainwindow/NewButtons.h"
#include "../ui/mainwindow/PlacingUtil.h"
#include "MainWindowClicks.h"
#include "X11Desktop.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KZAppState.h"
#include "engine/mainwindow/KZMainView.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/investments/TEditBelfForm.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TOverschrForm2.h"

namespace kv {
namespace {

// The worksheet with a new fund or formula button waiting for its place.
class NewButtonOnTheDesktop : public test::MainCommands {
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

  // A new formula with a button, or a new fund made in the fund editor, whose button then waits
  // for its place; its record. The fund's name is typed; its editor's buttons are clicked with
  // the pointer, or, where the pointer must stay where it rests (`pointerStays`), as the keyboard
  // presses them.
  static int MakeWaitingButton(TKasvoloMainForm& form, bool formula, bool pointerStays) {
    Book& b = form.run.book;
    Session& s = form.run.session;
    int record = 0;
    if (formula) {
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
      // "Nieuw/Wijzigen" of the funds: "Nieuw", the name typed, then "OK".
      EXPECT_TRUE(test::DriveWindow<TEditBelfForm>([&] { Run(form, "BewerkBelf"); }, [&](TEditBelfForm* w) {
        const auto press = [pointerStays](QAbstractButton* b) {
          if (pointerStays)
            b->animateClick();
          else
            test::ClickOn(b);
        };
        test::WhenShown<TNewItemForm>([press](TNewItemForm* f) {
          ASSERT_TRUE(test::OnScreen(f));
          f->NewItemCB->setFocus();
          ASSERT_TRUE(test::Xdo({"type", "--delay", "20", "Wereldfonds"}));
          ASSERT_TRUE(test::RunUntil([f] { return f->NewItemCB->currentText() == "Wereldfonds"; }, test::kPatienceMs));
          press(f->NieuwBut);
        });
        press(w->NieuwBut);
        ASSERT_TRUE(test::RunUntil([&] { return w->Fonds() > 0 && QApplication::activeModalWidget() == w; }, test::kPatienceMs));
        record = w->Fonds();
        press(w->OKBut);
        ASSERT_TRUE(test::RunUntil([w] { return !w->isVisible(); }, test::kPatienceMs));
      }));
    }
    const uint8_t placing = formula ? asPlaatsFormules : asPlaatsBelfondsen;
    EXPECT_TRUE(test::RunUntil([&] { return s.AppState == placing; }, test::kPatienceMs)) << "state " << int(s.AppState);
    test::TakeEvents();
    return record;
  }
};

struct TPlacingCase {
  const char* name;
  bool formula;  // a formula's button, else a fund's
  bool drag;     // the waiting button dragged to the spot, else a click on the spot
};
void PrintTo(const TPlacingCase& c, std::ostream* os) { *os << c.name; }

class PlacingOnTheDesktop : public NewButtonOnTheDesktop, public ::testing::WithParamInterface<TPlacingCase> {};

TEST_P(PlacingOnTheDesktop, ANewButtonGoesWhereTheUserPutsItAndStaysThere) {
  const TPlacingCase c = GetParam();
  int record = 0;
  QPoint spot;
  {
    auto form = Start({book});
    ASSERT_TRUE(test::OnScreen(form.get()));
    Session& s = form->run.session;
    TWerkblad& sheet = *form->MainView->Werkblad;
    // Room for a fund's button with its three lines.
    spot = test::FreeSpot(sheet, QSize(300, 130));
    ASSERT_FALSE(spot.isNull());
    test::PointerTo(sheet.MFPaintbox->mapToGlobal(c.drag ? QPoint(5, 5) : spot));

    record = MakeWaitingButton(*form, c.formula, true);
    if (HasFailure()) return;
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

// How the user leaves a new button without placing it.
enum class TLeft { Escape, OtherButton, Closed };

struct TLeftCase {
  const char* name;
  bool formula;
  TLeft how;
};
void PrintTo(const TLeftCase& c, std::ostream* os) { *os << c.name; }

class LeftUnplacedOnTheDesktop : public NewButtonOnTheDesktop, public ::testing::WithParamInterface<TLeftCase> {};

TEST_P(LeftUnplacedOnTheDesktop, ANewButtonTheUserDoesNotPlaceGoesToAFreeSpotAndStaysThere) {
  const TLeftCase c = GetParam();
  int record = 0;
  QPoint left;
  {
    auto form = Start({book});
    ASSERT_TRUE(test::OnScreen(form.get()));
    Session& s = form->run.session;
    TWerkblad& sheet = *form->MainView->Werkblad;
    record = MakeWaitingButton(*form, c.formula, false);
    if (HasFailure()) return;
    TKasvoloButton* waiting = NewButton(*form, c.formula, record);
    ASSERT_NE(waiting, nullptr);
    // The first source button of the worksheet, where the new one waits at first.
    TKasvoloButton* other = nullptr;
    for (int i = 1; i <= sheet.ButtonCount() && !other; ++i)
      if (sheet.Button(i)->Kind == bkBron && sheet.Button(i)->isVisible()) other = sheet.Button(i);
    ASSERT_NE(other, nullptr);
    // The pointer over that button: the waiting one follows it there.
    test::PointerTo(other->mapToGlobal(other->rect().center()));
    switch (c.how) {
      case TLeft::Escape:
        ASSERT_TRUE(test::Xdo({"key", "Escape"}));
        break;
      case TLeft::OtherButton:
        test::ClickWherePointerIs();
        break;
      case TLeft::Closed:
        form->close();  // saves the book while the button waits
        break;
    }
    if (c.how != TLeft::Closed) {
      ASSERT_TRUE(test::RunUntil([&] { return !ButtonSelectedForMoving(s); }, test::kPatienceMs));
      test::TakeEvents();
      // Moved on, the pointer takes nothing along.
      test::PointerTo(sheet.MFPaintbox->mapToGlobal(QPoint(20, 20)));
      TKasvoloButton* unplaced = NewButton(*form, c.formula, record);
      ASSERT_NE(unplaced, nullptr);
      test::SaveShot(form.get(), QString("x11_left_%1").arg(c.name));
      EXPECT_EQ(Covered(*form, unplaced), std::vector<std::string>{}) << "left over another button";
      EXPECT_TRUE(test::ShownOnTop(unplaced));
      left = unplaced->pos();
      form->close();  // saves the book
    }
  }
  // Opened again: on a free spot, kept as its place.
  auto form = Start({book});
  ASSERT_TRUE(test::OnScreen(form.get()));
  TKasvoloButton* again = NewButton(*form, c.formula, record);
  ASSERT_NE(again, nullptr);
  test::SaveShot(form.get(), QString("x11_left_%1_again").arg(c.name));
  EXPECT_EQ(Covered(*form, again), std::vector<std::string>{}) << "over another button after a restart";
  EXPECT_TRUE(test::ShownOnTop(again));
  if (c.how != TLeft::Closed) {
    EXPECT_EQ(again->pos(), left);
  }
  const Book& b = form->run.book;
  const int16_t storedX = c.formula ? b.Formules[record].ButtonX
                                    : b.Bronnen[b.Belfondsen[record].BronNr].ButtonX[YearSlot(form->run.session.CurBoekjaar)];
  EXPECT_EQ(storedX, again->x()) << "its spot is kept as its place";
  form->run.SaveOnClose = false;
  form->close();
}

INSTANTIATE_TEST_SUITE_P(Desktop, LeftUnplacedOnTheDesktop,
                         ::testing::Values(TLeftCase{"fund_escape", false, TLeft::Escape},
                                           TLeftCase{"formula_other_button", true, TLeft::OtherButton},
                                           TLeftCase{"fund_closed", false, TLeft::Closed},
                                           TLeftCase{"formula_closed", true, TLeft::Closed}),
                         [](const ::testing::TestParamInfo<TLeftCase>& info) { return std::string(info.param.name); });

struct TOverCase {
  const char* name;
  bool below;  // the fund's top below the group's, else above it
};
void PrintTo(const TOverCase& c, std::ostream* os) { *os << c.name; }

class OverAGroupOnTheDesktop : public NewButtonOnTheDesktop, public ::testing::WithParamInterface<TOverCase> {};

TEST_P(OverAGroupOnTheDesktop, ANewButtonPutDownOverAGroupGoesBesideItAndStaysThere) {
  const TOverCase c = GetParam();
  int record = 0;
  QPoint placedAt;
  {
    auto form = Start({book});
    form->showMaximized();
    ASSERT_TRUE(test::OnScreen(form.get()));
    TWerkblad& sheet = *form->MainView->Werkblad;
    ASSERT_TRUE(test::RunUntil([&] { return sheet.MFScrollBox->viewport()->height() > 550; }, test::kPatienceMs));
    record = MakeWaitingButton(*form, false, false);
    if (HasFailure()) return;
    TKasvoloButton* waiting = NewButton(*form, false, record);
    ASSERT_NE(waiting, nullptr);
    TKasvoloButton* group = nullptr;
    for (int i = 1; i <= sheet.ButtonCount() && !group; ++i)
      if (sheet.Button(i)->Kind == bkGroep && sheet.Button(i)->isVisible()) group = sheet.Button(i);
    ASSERT_NE(group, nullptr) << "the sample book shows a group";
    const QRect g = group->geometry();
    const QSize size = waiting->size();
    // The fund's lower right corner follows the pointer, which clicks on the empty worksheet:
    // the fund's top left on the group's middle, or its lower edge over the group's upper part.
    const QPoint corner = c.below ? g.center() + QPoint(size.width(), size.height()) : g.topRight() + QPoint(10, 10);
    test::PointerTo(sheet.MFPaintbox->mapToGlobal(corner));
    test::ClickWherePointerIs();
    ASSERT_TRUE(test::RunUntil([&] { return form->run.session.AppState == asNieuweOS; }, test::kPatienceMs));
    TKasvoloButton* placed = NewButton(*form, false, record);
    ASSERT_NE(placed, nullptr);
    // The pointer away, so that no button drops its lines open.
    test::PointerTo(sheet.MFPaintbox->mapToGlobal(QPoint(5, 5)));
    test::SaveShot(form.get(), QString("x11_over_group_%1").arg(c.name));
    EXPECT_EQ(Covered(*form, placed), std::vector<std::string>{}) << "left over or under the group";
    EXPECT_TRUE(test::ShownOnTop(placed));
    // Beside the group, near where the user put it down.
    const QPoint dropped = corner - QPoint(size.width(), size.height());
    EXPECT_LE((placed->pos() - dropped).manhattanLength(), g.width() + g.height());
    placedAt = placed->pos();
    form->close();  // saves the book
  }
  auto form = Start({book});
  ASSERT_TRUE(test::OnScreen(form.get()));
  TKasvoloButton* again = NewButton(*form, false, record);
  ASSERT_NE(again, nullptr);
  test::SaveShot(form.get(), QString("x11_over_group_%1_again").arg(c.name));
  EXPECT_EQ(again->pos(), placedAt);
  EXPECT_EQ(Covered(*form, again), std::vector<std::string>{});
  EXPECT_TRUE(test::ShownOnTop(again));
  form->run.SaveOnClose = false;
  form->close();
}

INSTANTIATE_TEST_SUITE_P(Desktop, OverAGroupOnTheDesktop,
                         ::testing::Values(TOverCase{"below", true}, TOverCase{"above", false}),
                         [](const ::testing::TestParamInfo<TOverCase>& info) { return std::string(info.param.name); });

// What puts a new formula's button down without a click on a free spot, and the mode the
// worksheet was in before the formula was made.
enum class TPutDown { OtherButton, Escape, Sheet };

struct TBackCase {
  const char* name;
  const char* mode;  // the mode action chosen before the formula is made; null: booking
  TPutDown how;
};
void PrintTo(const TBackCase& c, std::ostream* os) { *os << c.name; }

class BackFromPlacingOnTheDesktop : public NewButtonOnTheDesktop, public ::testing::WithParamInterface<TBackCase> {};

TEST_P(BackFromPlacingOnTheDesktop, OnceTheNewButtonIsDownTheWorksheetDoesWhatItDidBefore) {
  const TBackCase c = GetParam();
  auto form = Start({book});
  ASSERT_TRUE(test::OnScreen(form.get()));
  Session& s = form->run.session;
  TWerkblad& sheet = *form->MainView->Werkblad;
  if (c.mode) Run(*form, c.mode);
  const uint8_t before = s.AppState;
  // A new formula with its button, made in the formula editor; the box about placing it is
  // answered, and the button waits.
  const int record = test::MakeNewItem(*form, test::TNewKind::Formula, "Vrij besteedbaar");
  ASSERT_GT(record, 0);
  ASSERT_TRUE(test::RunUntil([&] { return s.AppState == asPlaatsFormules && !QApplication::activeModalWidget(); },
                             test::kPatienceMs))
      << "state " << int(s.AppState);
  test::TakeEvents();
  TKasvoloButton* bank = test::WorksheetSourceButton(*form, "Betaalrekening");
  TKasvoloButton* boodschappen = test::WorksheetSourceButton(*form, "Boodschappen");
  ASSERT_TRUE(bank && boodschappen) << "the sample book's sources";
  switch (c.how) {
    case TPutDown::OtherButton:
      test::ClickOn(bank);
      break;
    case TPutDown::Escape:
      test::PointerTo(sheet.MFPaintbox->mapToGlobal(test::FreeSpot(sheet, QSize(300, 130))));
      ASSERT_TRUE(test::Xdo({"key", "Escape"}));
      break;
    case TPutDown::Sheet:
      test::PointerTo(sheet.MFPaintbox->mapToGlobal(test::FreeSpot(sheet, QSize(300, 130))));
      test::ClickWherePointerIs();
      break;
  }
  ASSERT_TRUE(test::RunUntil([&] { return !WaitsForPlaces(s.AppState); }, 10000))
      << "the worksheet still waits: state " << int(s.AppState) << ", status "
      << form->MainView->StatusPanels[spStatus]->text().toStdString();
  test::TakeEvents();
  EXPECT_EQ(s.AppState, before) << "the mode before the formula was made";
  EXPECT_EQ(form->MainView->StatusPanels[spStatus]->text().toStdString(),
            "STATUS: " + AppStateView(form->run.book, s).Text);
  TKasvoloButton* placed = NewButton(*form, true, record);
  ASSERT_NE(placed, nullptr);
  test::PointerTo(sheet.MFPaintbox->mapToGlobal(QPoint(5, 5)));
  test::SaveShot(form.get(), QString("x11_back_from_placing_%1").arg(c.name));
  EXPECT_EQ(Covered(*form, placed), std::vector<std::string>{}) << "put down over another button";
  EXPECT_FALSE(ButtonNeverPlaced(form->run.book, s.CurBoekjaar, *placed)) << "its spot is kept as its place";

  // The worksheet answers clicks on the sources as it did before.
  bool opened = false;
  if (before == asNieuweOS) {
    test::WhenShown<TOverschrForm2>([&](TOverschrForm2* entry) {
      opened = true;
      EXPECT_EQ(entry->VanBronBox->BronNrSelected(), bank->Index);
      EXPECT_EQ(entry->NaarBronBox->BronNrSelected(), boodschappen->Index);
      entry->reject();
    });
    test::ClickOn(bank);
    test::ClickOn(boodschappen);
  } else {
    test::WhenShown<TKZOverlijstForm>([&](TKZOverlijstForm* list) {
      opened = true;
      EXPECT_EQ(list->List.BronNr, bank->Index);
      list->reject();
    });
    test::ClickOn(bank);
  }
  EXPECT_TRUE(test::RunUntil([&] { return opened && !QApplication::activeModalWidget(); }, test::kPatienceMs))
      << "no window after the clicks on the sources";
  form->run.SaveOnClose = false;
  form->close();
}

INSTANTIATE_TEST_SUITE_P(Desktop, BackFromPlacingOnTheDesktop,
                         ::testing::Values(TBackCase{"booking_other_button", nullptr, TPutDown::OtherButton},
                                           TBackCase{"booking_sheet", nullptr, TPutDown::Sheet},
                                           TBackCase{"list_mode_escape", "st_OverzichtLijst", TPutDown::Escape},
                                           TBackCase{"list_mode_other_button", "st_OverzichtLijst", TPutDown::OtherButton}),
                         [](const ::testing::TestParamInfo<TBackCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
