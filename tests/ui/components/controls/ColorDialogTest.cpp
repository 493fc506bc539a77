/*
 * Drives the modal colour dialog through SelectColor and SelectColorWithPreview, and checks how
 * the colour button paints itself. Those calls block until a button closes the dialog, so each
 * test first registers a handler that reads and clicks, and checks the outcome once the call
 * returns. The caller owns the array of standard colours, which carries them from one opening to
 * the next. A TColor has red in its lowest byte, so 0x00336699 is the same brown as QColor(0x99,
 * 0x66, 0x33).
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "GuiTestUtil.h"
#include "ui/components/controls/ColorButton.h"
#include "ui/components/controls/HexaColorPicker_Dialog.h"
#include "ui/components/controls/THexaColorPicker.h"

namespace kv {
namespace {

// Runs `act` on the colour dialog once it shows.
void OnColorDialog(std::function<void(TColorDialogForm&)> act) {
  // The action is copied into the handler because it runs after this function has returned. What
  // the action itself captures by reference must live until the dialog has closed.
  test::WhenModalShows([act](QWidget* w) {
    auto* dialog = qobject_cast<TColorDialogForm*>(w);
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
}

void ColorDialogClick(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

TEST(ColorDialog, CancelKeepsTheColourButKeepsNewStandardColours) {
  TCustomColors custom{};
  // White everywhere makes the one slot that changes stand out.
  custom.fill(clWhite);
  TColor color = 0x00336699;
  std::string caption;
  std::string hint;
  bool nearestShown = false;
  OnColorDialog([&](TColorDialogForm& d) {
    caption = d.windowTitle().toStdString();
    hint = d.HColLabel->text().toStdString();
    nearestShown = d.NearestLabel->isVisible();
    test::SaveShot(&d, "color_dialog");
    // Rows count from 0, so row 4 is standard colour 5. It must be current before the click, which
    // stores into the current row.
    d.ColorList->setCurrentRow(4);
    ColorDialogClick(d.hcol);  // into standard colour 5
    d.CancelButton->click();
  });
  // Cancel gives false and leaves the colour alone, yet the standard colour stored before it stays
  // in the array.
  EXPECT_FALSE(SelectColor(color, custom));
  EXPECT_EQ(caption, "Selecteer een kleur");
  // The lowest byte 0x99 is red, 153, then 0x66 is 102 and 0x33 is 51. The hex text puts red
  // first, so it reads 996633 and not 336699.
  EXPECT_EQ(hint, "RGB(153, 102, 51)\r Hex: 996633");
  EXPECT_TRUE(nearestShown) << "the hexagon does not offer this brown exactly";
  EXPECT_EQ(color, 0x00336699);
  EXPECT_EQ(custom[4], 0x00336699);

  // The next opening shows it in the list; OK without touching the picker gives its nearest.
  QColor listed;
  OnColorDialog([&](TColorDialogForm& d) {
    // The pixel is taken from the middle of the 16 by 12 icon, clear of its edges.
    listed = d.ColorList->item(4)->icon().pixmap(16, 12).toImage().pixelColor(8, 6);
    EXPECT_EQ(d.ColorList->count(), 16);
    EXPECT_EQ(d.ColorList->item(0)->text(), "1");
    // The standard colours last between openings, but the chosen row does not: it was 4 and starts
    // at 0 again.
    EXPECT_EQ(d.ColorList->currentRow(), 0);
    d.OKButton->click();
  });
  EXPECT_TRUE(SelectColor(color, custom));
  EXPECT_EQ(listed, QColor(0x99, 0x66, 0x33));
  // OK returns a colour of the hexagon, so a starting colour it does not offer changes even when
  // the user picks nothing.
  EXPECT_EQ(color, HexaCells()[NearestHexaCell(0x00336699)].Color);
}

TEST(ColorDialog, PickerClicksDoubleClicksAndTheClipboard) {
  TCustomColors custom{};
  custom[2] = clRed;
  TColor color = clWhite;
  TColor picked = 0;
  // Starts as true, so the false expected later can only come from the handler. A clicked cell is
  // an exact colour and needs no nearest one.
  bool nearestAfterClick = true;
  std::string newHint;
  OnColorDialog([&](TColorDialogForm& d) {
    // A click on a cell of the hexagon: the new colour panel and its description follow.
    const int cell = 30;
    QTest::mouseClick(d.HexaColorPicker1, Qt::LeftButton, Qt::NoModifier,
                      d.HexaColorPicker1->CellCentre(cell).toPoint());
    picked = d.HexaColorPicker1->SelectedColor();
    EXPECT_EQ(picked, HexaCells()[cell].Color);
    nearestAfterClick = d.NearestLabel->isVisible();
    newHint = d.ncollabel->text().toStdString();
    // Clicking the description copies the colour's hex text, replacing what the clipboard held.
    ColorDialogClick(d.ncollabel);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), FormatColorHint("%hex", picked));
    // A double click on standard colour 3 selects its colour.
    auto* item = d.ColorList->item(2);
    // Scrolling moves the lines, so the rectangle is read only after the scroll and its events are
    // done.
    d.ColorList->scrollToItem(item);
    QApplication::processEvents();
    const QRect r = d.ColorList->visualItemRect(item);
    QTest::mouseClick(d.ColorList->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QTest::mouseDClick(d.ColorList->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_EQ(d.ColorList->currentRow(), 2) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    d.OKButton->click();
  });
  EXPECT_TRUE(SelectColor(color, custom));
  EXPECT_FALSE(nearestAfterClick);
  EXPECT_EQ(newHint, FormatColorHint(kColorHintFormat, picked));
  // The double click came last, so it overrides the cell picked earlier, and red too is returned
  // as its nearest cell.
  EXPECT_EQ(color, HexaCells()[NearestHexaCell(clRed)].Color);
}

TEST(ColorDialog, PreviewShowsTheDemoTextsItIsAskedFor) {
  TCustomColors custom{};
  TColor color = clBlue;
  struct Seen {
    bool panel, demo1, demo2, demo3;
  };
  Seen plain{}, withBackground{};
  OnColorDialog([&](TColorDialogForm& d) {
    plain = {d.PreviewPanel->isVisible(), d.Demo1->isVisible(), d.Demo2->isVisible(), d.Demo3->isVisible()};
    d.CancelButton->click();
  });
  // Cancelled by its handler, so the colour is still blue for the second opening.
  SelectColor(color, custom);
  EXPECT_FALSE(plain.panel);
  TColor background = 0;
  OnColorDialog([&](TColorDialogForm& d) {
    withBackground = {d.PreviewPanel->isVisible(), d.Demo1->isVisible(), d.Demo2->isVisible(), d.Demo3->isVisible()};
    QTest::mouseClick(d.HexaColorPicker1, Qt::LeftButton, Qt::NoModifier, d.HexaColorPicker1->CellCentre(0).toPoint());
    // Read after the click but before OK, while the dialog and its state certainly still exist.
    background = d.State.Background;
    test::SaveShot(&d, "color_dialog_preview");
    d.OKButton->click();
  });
  EXPECT_TRUE(SelectColorWithPreview(color, clWhite, clBlack, clRed, clGreen, true, custom));
  EXPECT_TRUE(withBackground.panel && withBackground.demo1 && withBackground.demo2 && withBackground.demo3);
  EXPECT_EQ(background, HexaCells()[0].Color) << "with EditBackground the choice colours the panel";
}

TEST(ColorButton, ShowsItsColourEnabledOrNot) {
  TColorButton b;
  EXPECT_EQ(b.width(), 70);
  EXPECT_EQ(b.height(), 46);
  // In red, green, blue order this default is 255, 251, 240.
  EXPECT_EQ(b.BackColor(), 0x00F0FBFF);
  b.setText("Kleur");
  b.SetBackColor(0x000080FF);  // orange
  b.show();
  QApplication::processEvents();
  QImage face = b.grab().toImage();
  // A point near the corner shows the face itself, away from the caption in the middle.
  EXPECT_EQ(face.pixelColor(8, 8), QColor(0xFF, 0x80, 0x00));
  test::SaveShot(&b, "color_button");
  b.setEnabled(false);
  // A grab is a picture of one moment, so the disabled button has to be grabbed again.
  face = b.grab().toImage();
  EXPECT_EQ(face.pixelColor(8, 8), QColor(0xFF, 0x80, 0x00)) << "a disabled button still shows its colour";
}

}  // namespace
}  // namespace kv
