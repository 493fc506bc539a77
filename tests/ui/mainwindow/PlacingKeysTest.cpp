// A new source, fund or formula made in its editor waits for its place after the box "Plaats nu
// de nieuwe ..." closes. The key that closed the box was pressed in the box: its release, which
// reaches the main window, drops nothing. Enter pressed on the worksheet drops the button as a
// click does, and wherever the button was dropped it lies over or under no other button: it goes
// to the nearest spot beside them. The book opened again shows it there.
#include <QApplication>
#include <QKeyEvent>

#include "NewButtons.h"
#include "PlacingUtil.h"

namespace kv {
namespace {

struct TPlacingKeyCase {
  const char* name;
  test::TNewKind kind;
};
void PrintTo(const TPlacingKeyCase& c, std::ostream* os) { *os << c.name; }

class PlacingKeys : public test::MainCommands, public ::testing::WithParamInterface<TPlacingKeyCase> {
protected:
  // The widget the keyboard types into in the main window.
  static QWidget* KeyTarget(TKasvoloMainForm& form) {
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == &form ? focus : static_cast<QWidget*>(&form);
  }
};

TEST_P(PlacingKeys, OnlyAKeyPressedOnTheWorksheetDropsTheNewButtonAndNeverOverAnother) {
  const TPlacingKeyCase c = GetParam();
  const uint8_t placing = test::PlacingState(c.kind);
  int record = 0;
  QPoint placedAt;
  {
    auto form = Start({book});
    Session& s = form->run.session;
    ASSERT_EQ(test::Overlaps(*form), std::vector<std::string>{}) << "the sample book's buttons lie apart";
    record = test::MakeNewItem(*form, c.kind, "Fietsenmaker");
    ASSERT_TRUE(test::RunUntil([&] { return s.AppState == placing; }, test::kPatienceMs))
        << "state " << int(s.AppState) << " " << ::testing::PrintToString(host.Messages());
    ASSERT_GT(record, 0);
    QApplication::processEvents();
    TKasvoloButton* waiting = test::ButtonOf(*form, c.kind, record);
    ASSERT_NE(waiting, nullptr);

    // The Enter that closed the box: its press went to the box, its release comes here.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(KeyTarget(*form), &release);
    QApplication::processEvents();
    EXPECT_EQ(s.AppState, placing) << "the box's key dropped the button";
    EXPECT_TRUE(ButtonNeverPlaced(form->run.book, s.CurBoekjaar, *waiting)) << "stored where the box's key left it";

    // Enter pressed on the worksheet drops it where it waits (over the first buttons, at the
    // top left), and there it covers no other button.
    QTest::keyClick(KeyTarget(*form), Qt::Key_Return);
    ASSERT_TRUE(test::RunUntil([&] { return s.AppState == asNieuweOS; }, test::kPatienceMs)) << "state " << int(s.AppState);
    TKasvoloButton* placed = test::ButtonOf(*form, c.kind, record);
    ASSERT_NE(placed, nullptr);
    test::SaveShot(form.get(), QString("placing_enter_%1").arg(c.name));
    EXPECT_FALSE(ButtonNeverPlaced(form->run.book, s.CurBoekjaar, *placed));
    EXPECT_EQ(test::Covered(*form, placed), std::vector<std::string>{});
    EXPECT_EQ(test::Overlaps(*form), std::vector<std::string>{});
    EXPECT_TRUE(test::ShownOnTop(placed));
    placedAt = placed->pos();
    form->close();  // saves the book
  }
  auto form = Start({book});
  TKasvoloButton* again = test::ButtonOf(*form, c.kind, record);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->pos(), placedAt);
  EXPECT_EQ(test::Overlaps(*form), std::vector<std::string>{});
  form->run.SaveOnClose = false;
  form->close();
}

// A button the user drops over another goes beside it, wherever the user put it: a click on the
// worksheet with the waiting button's corner over the middle of a group.
TEST_P(PlacingKeys, AButtonClickedDownOverAnotherGoesBesideIt) {
  const TPlacingKeyCase c = GetParam();
  auto form = Start({book});
  Session& s = form->run.session;
  const int record = test::MakeNewItem(*form, c.kind, "Fietsenmaker");
  ASSERT_TRUE(test::RunUntil([&] { return s.AppState == test::PlacingState(c.kind); }, test::kPatienceMs))
      << "state " << int(s.AppState);
  QApplication::processEvents();
  TWerkblad& sheet = *form->MainView->Werkblad;
  TKasvoloButton* waiting = test::ButtonOf(*form, c.kind, record);
  ASSERT_NE(waiting, nullptr);
  TKasvoloButton* group = nullptr;
  for (int i = 1; i <= sheet.ButtonCount() && !group; ++i)
    if (sheet.Button(i)->Kind == bkGroep && sheet.Button(i)->isVisible()) group = sheet.Button(i);
  ASSERT_NE(group, nullptr) << "the sample book shows a group";
  // The mouse holds the waiting button's lower right corner and clicks on the empty worksheet
  // just beyond the group's lower right corner: the button lies over the group's corner.
  const QRect g = group->geometry();
  QPoint corner;
  for (int d = 4; d < 60 && corner.isNull(); d += 4) {
    const QPoint p = g.bottomRight() + QPoint(d, d);
    const QRect r(p - QPoint(waiting->width(), waiting->height()), waiting->size());
    if (!sheet.MFPaintbox->childAt(p) && r.intersects(g)) corner = p;
  }
  ASSERT_FALSE(corner.isNull()) << "no empty spot beside the group's corner";
  test::MoveAndClick(sheet.MFPaintbox, corner);
  ASSERT_TRUE(test::RunUntil([&] { return s.AppState == asNieuweOS; }, test::kPatienceMs)) << "state " << int(s.AppState);
  TKasvoloButton* placed = test::ButtonOf(*form, c.kind, record);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(test::Covered(*form, placed), std::vector<std::string>{});
  // Beside the group, near where it was dropped: within the group's size of the spot.
  const QRect dropped(corner - QPoint(placed->width(), placed->height()), placed->size());
  EXPECT_LE((placed->pos() - dropped.topLeft()).manhattanLength(), group->width() + group->height());
  form->run.SaveOnClose = false;
  form->close();
}

INSTANTIATE_TEST_SUITE_P(NewButtons, PlacingKeys,
                         ::testing::Values(TPlacingKeyCase{"source", test::TNewKind::Source},
                                           TPlacingKeyCase{"fund", test::TNewKind::Fund},
                                           TPlacingKeyCase{"formula", test::TNewKind::Formula}),
                         [](const ::testing::TestParamInfo<TPlacingKeyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
