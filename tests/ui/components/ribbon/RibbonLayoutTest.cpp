#include <gtest/gtest.h>

#include "MouseUtil.h"
#include "RibbonFixture.h"
#include "engine/components/ribbon/RibLayout.h"

namespace kv {
namespace {

using test::SendMouse;

class RibbonLayout : public test::RibbonFixture {};

TEST_F(RibbonLayout, HeightsFollowTheTextHeightOfTheFont) {
  Show();
  const int h = QFontMetrics(ribbon->font()).height();
  EXPECT_EQ(p1->height(), 3 * h + 59);
  EXPECT_EQ(p1->CaptionHeight(), h + 6);
  EXPECT_EQ(window.findChild<TRibSpeedButton*>("ActOpenButton")->height(), 2 * h + 47);
  EXPECT_EQ(ribbon->height(), ribbon->TabRowBottom() + 3 * h + 59 + 8);
  // A bigger font makes everything grow.
  ribbon->SetRibbonFont({"Arial", 12, clWindowText, 0});
  ribbon->ChangeFonts();
  const int h12 = QFontMetrics(ribbon->font()).height();
  EXPECT_GT(h12, h);
  EXPECT_EQ(p1->height(), 3 * h12 + 59);
  EXPECT_EQ(window.findChild<TRibSpeedButton*>("ActOpenButton")->height(), 2 * h12 + 47);
}

TEST_F(RibbonLayout, ColumnsOfThreeMediumButtonsShareTheirLeftEdge) {
  Show();
  auto* a = window.findChild<TRibSpeedButton*>("ActAButton");
  auto* b = window.findChild<TRibSpeedButton*>("ActBButton");
  auto* c = window.findChild<TRibSpeedButton*>("ActCButton");
  auto* save = window.findChild<TRibSpeedButton*>("ActSaveButton");
  EXPECT_EQ(a->x(), b->x());
  EXPECT_EQ(b->x(), c->x());
  EXPECT_EQ(a->x(), save->x() + save->width() + save->RibButtonSpacing());
  EXPECT_LT(a->y(), b->y());
  EXPECT_LT(b->y(), c->y());
  EXPECT_LE(c->y() + c->height(), p1->height() - p1->CaptionHeight());
  // Panels sit side by side from the left.
  EXPECT_EQ(p1->x(), 0);
  EXPECT_EQ(p2->x(), p1->width());
  EXPECT_EQ(p3->x(), p2->x() + p2->width());
}

TEST_F(RibbonLayout, CaptionsNeverCountBelow42AndSmallButtonsStay25Square) {
  TRibSpeedButton large(&window);
  large.SetCaption("I");
  EXPECT_EQ(large.DisplayCaption(), "I\r\n ");  // every large button has two lines
  EXPECT_EQ(large.AutoWidth(), 42);
  large.SetCaption("Backup\r\nmaken");
  EXPECT_EQ(large.DisplayCaption(), "Backup\r\nmaken");

  TRibSpeedButton small(&window);
  small.SetCaption("Verborgen");
  small.SetRibSmallButton(true);
  small.ApplyAutoWidth();
  EXPECT_EQ(small.size(), QSize(25, 25));
  EXPECT_EQ(small.DisplayCaption(), "");
}

TEST_F(RibbonLayout, APanelIsNeverNarrowerThanItsCaption) {
  p3->SetRibGroupName("Een heel erg lange groepsnaam\r\nover twee regels");
  Show();
  const int caption = QFontMetrics(p3->font()).horizontalAdvance("Een heel erg lange groepsnaamover twee regels");
  EXPECT_EQ(p3->width(), caption + 12);
}

TEST_F(RibbonLayout, PanelsFoldFromTheRightAndAPanelWithOneCommandNeverFolds) {
  Show();
  ASSERT_FALSE(p1->Folded() || p2->Folded() || p3->Folded() || p4->Folded());
  const int all = p1->width() + p2->width() + p3->width() + p4->width();
  // Just too narrow: only the last panel folds, into one drop-down button with its caption.
  window.resize(all + 10 - 5, 400);
  QApplication::processEvents();
  EXPECT_TRUE(p4->Folded());
  EXPECT_FALSE(p1->Folded() || p2->Folded() || p3->Folded());
  EXPECT_FALSE(p4->FoldButton()->isHidden());
  EXPECT_EQ(p4->FoldButton()->Caption(), "Afdrukken");
  EXPECT_TRUE(window.findChild<TRibSpeedButton*>("ActPrintButton")->isHidden());
  EXPECT_EQ(ribbon->UnfoldedCount(0), 3);
  // Much too narrow: folding passes over the one-command panel to the ones on its left.
  window.resize(200, 400);
  QApplication::processEvents();
  EXPECT_TRUE(p1->Folded());
  EXPECT_TRUE(p2->Folded());
  EXPECT_FALSE(p3->Folded());
  EXPECT_TRUE(p4->Folded());
  // Wide again: everything unfolds and the buttons come back.
  window.resize(1000, 400);
  QApplication::processEvents();
  EXPECT_FALSE(p1->Folded() || p2->Folded() || p4->Folded());
  EXPECT_FALSE(window.findChild<TRibSpeedButton*>("ActPrintButton")->isHidden());
  EXPECT_TRUE(p4->FoldButton()->isHidden());
  EXPECT_EQ(p2->x(), p1->width());
}

TEST_F(RibbonLayout, AFoldedPanelsMenuHoldsItsCommandsAndTheDropDownLists) {
  Show();
  ribbon->SetActivePageIndex(1);
  window.resize(60, 400);
  QApplication::processEvents();
  ASSERT_TRUE(q1->Folded());
  QStringList names;
  for (QAction* a : q1->Menu()->actions()) names << a->objectName();
  EXPECT_EQ(names, (QStringList{"ActList", "ActX", "ActY", "ActExport"}));
  q1->FoldButton()->click();
  EXPECT_TRUE(q1->Menu()->isVisible());
  q1->Menu()->hide();
}

TEST_F(RibbonLayout, WithoutAllowCollapseNothingFolds) {
  ribbon->SetRibbonAllowCollapse(false);
  Show();
  window.resize(200, 400);
  QApplication::processEvents();
  EXPECT_FALSE(p1->Folded() || p2->Folded() || p4->Folded());
}

TEST_F(RibbonLayout, AMinimisedRibbonFoldsToExactlyItsTabRow) {
  Show();
  const int full = ribbon->height();
  ribbon->SetRibbonMinimized(true);
  EXPECT_TRUE(ribbon->Folded());
  EXPECT_EQ(ribbon->height(), ribbon->TabRowBottom());
  EXPECT_TRUE(ribbon->ActivePage()->isHidden());
  // A press on the tab row unfolds it, the next folds it again.
  const QPoint empty(ribbon->width() - 100, 5);
  SendMouse(ribbon, QEvent::MouseButtonPress, empty);
  EXPECT_FALSE(ribbon->Folded());
  EXPECT_EQ(ribbon->height(), full);
  SendMouse(ribbon, QEvent::MouseButtonPress, empty);
  EXPECT_TRUE(ribbon->Folded());
  // The press that changes the page does not unfold.
  SendMouse(ribbon, QEvent::MouseButtonPress, ribbon->TabRect(1).center());
  EXPECT_EQ(ribbon->ActivePageIndex(), 1);
  EXPECT_TRUE(ribbon->Folded());
  // The options menu's item follows.
  EXPECT_TRUE(ribbon->MenuItemByTag(kRibTagMinimize)->isChecked());
}

// A tab row wider than the ribbon gets two arrows before the small buttons. They scroll the row
// a tab at a time; a page chosen otherwise brings its tab into view; a wide window shows every
// tab from the first again.
TEST_F(RibbonLayout, TabsThatDoNotFitScrollIntoView) {
  Show();
  TRibSpeedButton* back = ribbon->TabsBackButton();
  TRibSpeedButton* on = ribbon->TabsOnButton();
  EXPECT_TRUE(back->isHidden());
  EXPECT_TRUE(on->isHidden());
  const int row = ribbon->TabRect(2).right();
  // Narrower than the tabs and the small buttons: the last tab would lie under them.
  window.resize(row + 30, 400);
  QApplication::processEvents();
  ASSERT_EQ(ribbon->width(), row + 30);
  ASSERT_FALSE(on->isHidden());
  ASSERT_FALSE(back->isHidden());
  EXPECT_FALSE(back->isEnabled());
  EXPECT_TRUE(on->isEnabled());
  EXPECT_LE(on->x() + on->width(), ribbon->HintsButton()->x());
  EXPECT_GT(ribbon->TabRect(2).right(), back->x());

  // Scrolled on until the last tab is in view; the active page stays.
  int clicks = 0;
  for (; on->isEnabled() && clicks < 5; ++clicks) test::Click(on, on->rect().center());
  EXPECT_GE(clicks, 1);
  EXPECT_FALSE(on->isEnabled());
  EXPECT_TRUE(back->isEnabled());
  EXPECT_EQ(ribbon->ActivePageIndex(), 0);
  EXPECT_TRUE(ribbon->TabRect(0).isEmpty());
  EXPECT_EQ(ribbon->TabRect(ribbon->FirstTabShown()).x(), 2);
  EXPECT_LE(ribbon->TabRect(2).right(), back->x() - 2);
  // Now the last tab can be clicked.
  SendMouse(ribbon, QEvent::MouseButtonPress, ribbon->TabRect(2).center());
  EXPECT_EQ(ribbon->ActivePageIndex(), 2);

  // Back to the start; the last page chosen from elsewhere scrolls its tab into view again.
  for (clicks = 0; back->isEnabled() && clicks < 5; ++clicks) test::Click(back, back->rect().center());
  EXPECT_EQ(ribbon->FirstTabShown(), 0);
  ribbon->SetActivePageIndex(0);
  ribbon->SetActivePageIndex(2);
  EXPECT_FALSE(ribbon->TabRect(2).isEmpty());
  EXPECT_LE(ribbon->TabRect(2).right(), back->x() - 2);

  // Wide again: no arrows, every tab from the first.
  window.resize(1000, 400);
  QApplication::processEvents();
  EXPECT_TRUE(on->isHidden());
  EXPECT_TRUE(back->isHidden());
  EXPECT_EQ(ribbon->FirstTabShown(), 0);
  EXPECT_EQ(ribbon->TabRect(0).x(), 2);
}

TEST_F(RibbonLayout, TheToolbarAndTheRibbonLeaveTheRestOfTheWindow) {
  Show();
  EXPECT_EQ(ribbon->geometry(), QRect(0, 0, 1000, ribbon->height()));
  EXPECT_EQ(ribbon->ClientArea(), QRect(0, ribbon->height(), 1000, 400 - ribbon->height()));
  ribbon->SetRibbonToolbarVisible(true);
  ribbon->AddToolbarAction(actions["ActOpen"]);
  const int rh = ribbon->height();
  for (int location : {0, 1, 2, 3, 4}) {
    ribbon->SetToolbarLocation(location);
    const QRect t = ribbon->Toolbar()->geometry();
    switch (location) {
      case 0:
        EXPECT_EQ(t.topLeft(), QPoint(0, 0));
        EXPECT_EQ(ribbon->y(), t.height());
        EXPECT_EQ(ribbon->ClientArea().top(), t.height() + rh);
        break;
      case 1:
        EXPECT_EQ(t.topLeft(), QPoint(0, rh));
        EXPECT_EQ(ribbon->ClientArea().top(), rh + t.height());
        break;
      case 2:
        EXPECT_EQ(t.topLeft(), QPoint(0, rh));
        EXPECT_EQ(ribbon->ClientArea().left(), t.width());
        break;
      case 3:
        EXPECT_EQ(t.right(), 999);
        EXPECT_EQ(ribbon->ClientArea().right(), t.left() - 1);
        break;
      case 4:
        EXPECT_EQ(t.bottom(), 399);
        EXPECT_EQ(ribbon->ClientArea().bottom(), t.top() - 1);
        break;
    }
    EXPECT_EQ(ribbon->ToolbarLocation(), location);
  }
}

}  // namespace
}  // namespace kv
