// A new source, fund or formula made on a real desktop: the box "Plaats nu de nieuwe ..." that
// follows its editor is closed with Return, with Space, with Return held past the keyboard's
// repeat delay (the server's 660 ms; the repeats reach the worksheet once the box is gone) and
// with a click on its OK, as users do.
// Whatever closed the box, the new button then waits for its place and follows the pointer (the
// release of the box's key is no "drop here" for the worksheet); the user clicks it down on a
// free spot, and no button lies over or under another, also after the program started again.
#include <QMessageBox>
#include <QPushButton>

#include "../ui/mainwindow/NewButtons.h"
#include "../ui/mainwindow/PlacingUtil.h"
#include "X11Desktop.h"
#include "ui/mainwindow/KZDialogHost.h"

namespace kv {
namespace {

enum class TBoxClosed { Return, Space, ReturnHeld, Click };

const char* BoxClosedName(TBoxClosed how) {
  switch (how) {
    case TBoxClosed::Return: return "Return";
    case TBoxClosed::Space: return "Space";
    case TBoxClosed::ReturnHeld: return "Return held";
    case TBoxClosed::Click: return "a click";
  }
  return "";
}

struct TPlacingBoxCase {
  const char* name;
  test::TNewKind kind;
};
void PrintTo(const TPlacingBoxCase& c, std::ostream* os) { *os << c.name; }

class PlacingBoxOnTheDesktop : public test::MainCommands, public ::testing::WithParamInterface<TPlacingBoxCase> {};

TEST_P(PlacingBoxOnTheDesktop, WhateverClosesThePlacingBoxTheNewButtonWaitsAndLiesApart) {
  const TPlacingBoxCase c = GetParam();
  const uint8_t placing = test::PlacingState(c.kind);
  struct TMade {
    TBoxClosed how;
    int record = 0;
    QPoint pos;
  };
  std::vector<TMade> made{{TBoxClosed::Return, 0, {}},
                          {TBoxClosed::Space, 0, {}},
                          {TBoxClosed::ReturnHeld, 0, {}},
                          {TBoxClosed::Click, 0, {}}};
  {
    auto form = Start({book});
    ASSERT_TRUE(test::OnScreen(form.get()));
    // The program's own boxes from here on, on the screen; the test's again when this ends.
    TKZDialogHost boxes;
    InstallDialogHost(&boxes);
    struct TBackToScripted {
      ScriptedDialogHost& host;
      ~TBackToScripted() { InstallDialogHost(&host); }
    } backToScripted{host};
    Session& s = form->run.session;
    TWerkblad& sheet = *form->MainView->Werkblad;
    ASSERT_EQ(test::Overlaps(*form), std::vector<std::string>{});
    int n = 0;
    for (TMade& m : made) {
      SCOPED_TRACE(BoxClosedName(m.how));
      const TBoxClosed how = m.how;
      std::string told;
      test::WhenShown<QMessageBox>([&told, how](QMessageBox* box) {
        ASSERT_TRUE(test::OnScreen(box));
        told = box->text().toStdString();
        test::TakeEvents(300);  // the window manager gives the box the keyboard
        // A key held as a finger holds it: the release comes after the box took the press.
        const auto stroke = [](const char* key, int heldMs = 150) {
          ASSERT_TRUE(test::Xdo({"keydown", key}));
          test::TakeEvents(heldMs);
          ASSERT_TRUE(test::Xdo({"keyup", key}));
        };
        switch (how) {
          case TBoxClosed::Return:
            stroke("Return");
            break;
          case TBoxClosed::Space:
            stroke("space");
            break;
          case TBoxClosed::ReturnHeld:
            stroke("Return", 900);
            break;
          case TBoxClosed::Click:
            ASSERT_EQ(box->buttons().size(), 1);
            test::ClickOn(box->buttons().front());
            break;
        }
      });
      m.record = test::MakeNewItem(*form, c.kind, "Fietsenmaker " + std::to_string(++n));
      ASSERT_GT(m.record, 0);
      ASSERT_TRUE(test::RunUntil([&] { return !told.empty() && !QApplication::activeModalWidget(); }, test::kPatienceMs));
      EXPECT_EQ(told.rfind("Plaats nu de nieuwe", 0), 0u) << told;
      // The key's release and whatever follows it have come.
      test::TakeEvents(500);
      EXPECT_EQ(s.AppState, placing) << "placing did not start: state " << int(s.AppState);
      TKasvoloButton* waiting = test::ButtonOf(*form, c.kind, m.record);
      ASSERT_NE(waiting, nullptr);
      EXPECT_TRUE(ButtonNeverPlaced(form->run.book, s.CurBoekjaar, *waiting)) << "dropped by the box's key";
      if (s.AppState != placing) continue;
      // The user moves the pointer to a free spot, the button follows, and clicks it down.
      const QPoint spot = test::FreeSpot(sheet, waiting);
      ASSERT_FALSE(spot.isNull());
      test::PointerTo(sheet.MFPaintbox->mapToGlobal(spot));
      test::ClickWherePointerIs();
      ASSERT_TRUE(test::RunUntil([&] { return s.AppState == asNieuweOS; }, test::kPatienceMs)) << "state " << int(s.AppState);
      TKasvoloButton* placed = test::ButtonOf(*form, c.kind, m.record);
      ASSERT_NE(placed, nullptr);
      EXPECT_LE(std::abs(placed->geometry().right() + 1 - spot.x()), 10) << "where the user put it";
      EXPECT_LE(std::abs(placed->geometry().bottom() + 1 - spot.y()), 10);
      // The pointer away, so that no button drops its lines open.
      test::PointerTo(sheet.MFPaintbox->mapToGlobal(QPoint(2, 2)));
      EXPECT_EQ(test::Covered(*form, placed), std::vector<std::string>{});
      m.pos = placed->pos();
    }
    test::SaveShot(form.get(), QString("x11_placing_box_%1").arg(c.name));
    EXPECT_EQ(test::Overlaps(*form), std::vector<std::string>{});
    form->close();  // saves the book
  }
  auto form = Start({book});
  ASSERT_TRUE(test::OnScreen(form.get()));
  test::SaveShot(form.get(), QString("x11_placing_box_%1_again").arg(c.name));
  for (const TMade& m : made) {
    SCOPED_TRACE(BoxClosedName(m.how));
    TKasvoloButton* again = test::ButtonOf(*form, c.kind, m.record);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->pos(), m.pos);
  }
  EXPECT_EQ(test::Overlaps(*form), std::vector<std::string>{});
  form->run.SaveOnClose = false;
  form->close();
}

INSTANTIATE_TEST_SUITE_P(Desktop, PlacingBoxOnTheDesktop,
                         ::testing::Values(TPlacingBoxCase{"source", test::TNewKind::Source},
                                           TPlacingBoxCase{"fund", test::TNewKind::Fund},
                                           TPlacingBoxCase{"formula", test::TNewKind::Formula}),
                         [](const ::testing::TestParamInfo<TPlacingBoxCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
