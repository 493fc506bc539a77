/*
 * Drives the calculator window through its keypad buttons, through key events sent to its history
 * grid and through the modal call that hands a value back. Each test first sets up a temporary
 * data folder and a ChartFoldersHost, and only then builds a TCalcForm, whose conversion list
 * depends on those folders. Results are read from Reslabel, from the grid rows counted from the
 * bottom, and from the Calc state behind them. Options and the chosen conversion are checked in
 * FormDataBuf after closing, and a second form is started on that block.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QMouseEvent>
#include <QToolButton>
#include <gtest/gtest.h>

#include "ChartFoldersHost.h"
#include "../GridClicks.h"
#include "GuiTestUtil.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "../TypingUtil.h"
#include "ui/tools/calculator/TCalcForm.h"
#include "ui/tools/calculator/TCalcOptiesForm.h"
#include "ui/components/grid/TKVGrid.h"

namespace kv {

namespace {

// Ends the path with a slash, the form in which ChartFoldersHost gets its folders here.
std::string Folder(const test::TempDir& dir) { return dir.Path().string() + "/"; }
std::string ShareFolder() { return test::ShareDir().string() + "/"; }

// Clicks the keypad buttons for a sequence written with the buttons' own characters.
void CalcFormClick(TCalcForm& form, const std::string& keys) {
  for (char ch : keys) {
    // The capital X stands for the times key and is mapped directly; other characters go through
    // CalcKeyOfChar. The cast keeps a character above 127 from arriving as a negative number.
    const int code = ch == 'X' ? ckTimes : CalcKeyOfChar(static_cast<unsigned char>(ch));
    QToolButton* b = form.KeyButton(code);
    // A failed ASSERT leaves only this helper, not the test that called it, and it requires a void
    // return type.
    ASSERT_NE(b, nullptr) << ch;
    b->click();
  }
}

// Counts the rows of the grid, not the entries: a fresh window has five rows.
int Rows(const TCalcForm& form) { return form.CalcGrid->Model().GetRows(); }

// Row 0 is the bottom one, where the newest entry stands. With five rows, rowFromBottom 3 is grid
// row 1. Column 0 holds the number and column 1 the operator.
QString Cell(TCalcForm& form, int rowFromBottom, int column) {
  return test::ShownText(*form.CalcGrid, column, Rows(form) - 1 - rowFromBottom);
}

bool ShownInRed(QLabel* label) { return label->palette().color(QPalette::WindowText) == QColor(Qt::red); }

}  // namespace

TEST(CalcForm, FloatingKeypadAndHistory) {
  test::TempDir data;
  // Declared before the form so that the folders are known when it is built; the reverse order of
  // destruction also keeps them until the form is gone.
  test::ChartFoldersHost folders(ShareFolder(), "", Folder(data));
  TCalcForm form;
  form.ShowFloating(true);
  ASSERT_TRUE(form.isVisible());
  EXPECT_EQ(form.windowTitle(), "Kasvolo Calculator");
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(form.isModal());
  EXPECT_EQ(form.SpeedButton29->toolTip(), "Kopieer naar Klemboord <CTRL C>");
  EXPECT_EQ(Rows(form), 5);

  // Multiplication goes before addition: 2 + 3 x 4 is 2 + 12 = 14, not 20. The history takes four
  // rows, 2 +, 3 x, 4 = and the result 14.
  CalcFormClick(form, "2+3X4=");
  EXPECT_EQ(form.Reslabel->text(), "14");
  EXPECT_EQ(Cell(form, 3, 0), "2");
  EXPECT_EQ(Cell(form, 3, 1), "+");
  EXPECT_EQ(Cell(form, 2, 1), "x");
  EXPECT_EQ(Cell(form, 1, 0), "4");
  EXPECT_EQ(Cell(form, 1, 1), "=");
  // Second row from the bottom, the one with "4 =".
  EXPECT_TRUE(form.CalcGrid->Model().CellFlags(0, Rows(form) - 2) & cfBold);
  EXPECT_EQ(Cell(form, 0, 0), "14");
  test::SaveShot(&form, "calculator_floating");

  // A digit after a finished calculation starts a new one. Division by zero gives the full message
  // in the label and the short "Error" in the grid.
  CalcFormClick(form, "5/0=");
  EXPECT_EQ(form.Reslabel->text(), "Delen door 0");
  EXPECT_EQ(Cell(form, 0, 0), "Error");
  form.close();
}

TEST(CalcForm, KeyboardAndCopyAfterACalculation) {
  test::TempDir data;
  test::ChartFoldersHost folders(ShareFolder(), "", Folder(data));
  TCalcForm form;
  form.ShowFloating(true);
  test::TypeKeys(form.CalcGrid, "5+3");
  // Return ends the calculation as "=" does.
  test::PressKey(form.CalcGrid, Qt::Key_Return);
  EXPECT_EQ(form.Reslabel->text(), "8");
  // Kept to show that copying a finished result adds no entry.
  const int rows = form.Calc.EntryCount;

  test::PressKey(form.CalcGrid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "8");
  EXPECT_EQ(form.Reslabel->text(), "8");
  EXPECT_EQ(form.Calc.EntryCount, rows);

  // An open segment is ended before the copy.
  test::TypeKeys(form.CalcGrid, "x2");
  // "x2" carried on from the result 8 and has no "=" yet; the copy ends it first, so the clipboard
  // gets 8 x 2 = 16 and not the bare 2.
  test::PressKey(form.CalcGrid, Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "16");

  // The main-row 6 is the digit; "^" and "p" give the power.
  test::TypeKeys(form.CalcGrid, "16");
  // The copy had ended the calculation, so these digits start afresh: one entry, 16, without an
  // operator.
  EXPECT_EQ(form.Calc.EntryCount, 1);
  EXPECT_EQ(Cell(form, 0, 0), "16");
  EXPECT_EQ(Cell(form, 0, 1), "");
  test::TypeKeys(form.CalcGrid, "^2=");
  EXPECT_EQ(form.Reslabel->text(), "256");
  test::TypeKeys(form.CalcGrid, "3p3=");
  EXPECT_EQ(form.Reslabel->text(), "27");

  // Other characters are swallowed; Backspace edits the number.
  test::TypeKeys(form.CalcGrid, "12qz");
  // Of "12qz" only 12 was taken, and Backspace removes the 2.
  test::PressKey(form.CalcGrid, Qt::Key_Backspace);
  EXPECT_EQ(Cell(form, 0, 0), "1");
  form.close();
}

TEST(CalcForm, ModalTransferHandsBackTheValueShown) {
  test::TempDir data;
  test::ChartFoldersHost folders(ShareFolder(), "", Folder(data));
  TCalcForm form;

  double amount = 123.45;
  // Armed before ExecModal, which blocks until the window closes. The value passed in already
  // stands in the bottom row, and SpeedButton29 here transfers it instead of copying to the
  // clipboard.
  test::WhenModalShows([&form](QWidget* w) {
    EXPECT_EQ(w, &form);
    EXPECT_EQ(form.SpeedButton29->toolTip(), "Kopieer naar Kasvolo");
    EXPECT_EQ(Cell(form, 0, 0), "123,45");
    form.SpeedButton29->click();
  });
  EXPECT_TRUE(form.ExecModal(amount));
  // Compared exactly: passing a value through untouched must not alter it.
  EXPECT_EQ(amount, 123.45);

  amount = 100;
  test::WhenModalShows([&form](QWidget*) {
    // The percentage is taken of the number before it: 10% of 100 is 10, so the sum is 110.
    CalcFormClick(form, "+10%");
    form.SpeedButton29->click();
  });
  EXPECT_TRUE(form.ExecModal(amount));
  // Allows the last-bit rounding that a percentage can bring.
  EXPECT_DOUBLE_EQ(amount, 110);

  amount = 40;
  test::WhenModalShows([&form](QWidget*) {
    CalcFormClick(form, "+2");  // not ended: the transfer ends it
    form.SpeedButton29->click();
  });
  EXPECT_TRUE(form.ExecModal(amount));
  EXPECT_EQ(amount, 42);

  amount = 7;
  test::WhenModalShows([&form](QWidget*) {
    CalcFormClick(form, "x3=");
    // The window shows 21 by now, but Escape drops it: ExecModal returns false and amount stays 7.
    test::PressKey(form.CalcGrid, Qt::Key_Escape);
  });
  EXPECT_FALSE(form.ExecModal(amount));
  EXPECT_EQ(amount, 7);
}

TEST(CalcForm, ValueFromOutside) {
  test::TempDir data;
  test::ChartFoldersHost folders(ShareFolder(), "", Folder(data));
  TCalcForm form;
  form.ShowFloating(true);
  // A value from outside takes the place of a typed number, so it can be either operand: 250 x 0.5
  // = 125.
  form.EnterValue(250);
  CalcFormClick(form, "x");
  form.EnterValue(0.5);
  CalcFormClick(form, "=");
  EXPECT_EQ(form.Reslabel->text(), "125");
  form.close();
}

TEST(CalcForm, FixedDecimalsShowRoundedValuesInRed) {
  test::TempDir data;
  test::ChartFoldersHost folders(ShareFolder(), "", Folder(data));
  TCalcForm form;
  form.ShowFloating(true);
  form.Fixedbut->click();
  // One third does not fit in two decimals, so 0,33 is a rounded value and turns red. A quarter is
  // exactly 0,25 and keeps the normal colour.
  CalcFormClick(form, "1/3=");
  EXPECT_EQ(form.Reslabel->text(), "0,33");
  EXPECT_TRUE(ShownInRed(form.Reslabel));
  EXPECT_EQ(Cell(form, 2, 0), "1,00");
  test::SaveShot(&form, "calculator_fixed_decimals");
  CalcFormClick(form, "1/4=");
  EXPECT_EQ(form.Reslabel->text(), "0,25");
  EXPECT_FALSE(ShownInRed(form.Reslabel));
  // The key "d" switches the fixed decimals off again, as a click on Fixedbut would.
  test::TypeKeys(form.CalcGrid, "d");
  EXPECT_FALSE(form.Fixedbut->isChecked());
  form.close();
}

TEST(CalcForm, EditingAnEarlierRow) {
  test::TempDir data;
  test::ChartFoldersHost folders(ShareFolder(), "", Folder(data));
  TCalcForm form;
  form.ShowFloating(true);
  CalcFormClick(form, "2X4=");
  // The result fills the bottom row, so the 4 stands one above it.
  const int row4 = Rows(form) - 2;
  test::ClickGridCell(*form.CalcGrid, 0, row4);
  // Cursor counts entries from 1, so 2 is the second number; the grid row counts from 0 and
  // includes the empty rows above.
  EXPECT_EQ(form.Calc.Cursor, 2);
  EXPECT_EQ(form.CalcGrid->Model().Row, row4);
  // The digit replaces the 4 of the selected row, and the result is worked out again at once: 2 x
  // 5 = 10.
  CalcFormClick(form, "5");
  EXPECT_EQ(form.Reslabel->text(), "10");
  EXPECT_EQ(test::ShownText(*form.CalcGrid, 0, row4), "5");
  // The cursor keys walk the history: up to the first entry and back down.
  test::PressKey(form.CalcGrid, Qt::Key_Up);
  EXPECT_EQ(form.Calc.Cursor, 1);
  EXPECT_EQ(form.CalcGrid->Model().Row, row4 - 1);
  test::PressKey(form.CalcGrid, Qt::Key_Down);
  EXPECT_EQ(form.Calc.Cursor, 2);
  test::PressKey(form.CalcGrid, Qt::Key_Delete);
  EXPECT_EQ(form.Calc.EntryCount, 2);
  form.close();
}

TEST(CalcForm, OptionsAreKeptInTheWindowData) {
  test::TempDir data;
  test::ChartFoldersHost folders(ShareFolder(), "", Folder(data));
  TCalcForm form;
  form.ShowFloating(true);
  CalcFormClick(form, "2+3=");
  // Runs inside the click on SpeedButton30 further down, which opens the options window modally.
  test::WhenModalShows([](QWidget* w) {
    auto* dlg = qobject_cast<TCalcOptiesForm*>(w);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), "Calculator Opties");
    // The calculation goes to the clipboard through the history grid, under its title line.
    ASSERT_TRUE(dlg->ClipBut->isEnabled());
    dlg->ClipBut->click();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("Kasvolo Calculator Berekening")) << copied.toStdString();
    EXPECT_TRUE(copied.contains("2\t+")) << copied.toStdString();
    EXPECT_TRUE(copied.contains("3\t=")) << copied.toStdString();
    // The number of decimals can be changed only after FixDecCB is ticked.
    EXPECT_FALSE(dlg->DecEd->isEnabled());
    EXPECT_EQ(dlg->GrRowEd->value(), 5);
    dlg->FixDecCB->setChecked(true);
    EXPECT_TRUE(dlg->DecEd->isEnabled());
    dlg->DecEd->setValue(3);
    dlg->FlatButCB->setChecked(true);
    dlg->GrRowEd->setValue(8);
    test::SaveShot(dlg, "calculator_options");
    dlg->OKBut->click();
  });
  form.SpeedButton30->click();
  EXPECT_TRUE(form.Fixedbut->isChecked());
  EXPECT_TRUE(form.Fixedbut->autoRaise());
  EXPECT_EQ(Rows(form), 8);
  // Nineteen pixels for each of the eight rows and four more for the whole grid, 156 in all.
  EXPECT_EQ(form.CalcGrid->height(), 4 + 19 * 8);
  // The grid has room for all eight rows: none is cut off.
  EXPECT_EQ(form.CalcGrid->VisibleRowCount(), 8);
  TRect last;
  // Rows count from 0, so 7 is the eighth and last; its bottom edge has to lie within the
  // viewport.
  ASSERT_TRUE(form.CalcGrid->CellRect(0, 7, last));
  EXPECT_LE(last.Bottom, form.CalcGrid->viewport()->height());
  EXPECT_EQ(form.Reslabel->text(), "5,000");
  form.close();
  // Read after close(), when the options must be in the block; byte 31 equals the row count 8
  // chosen above.
  EXPECT_EQ(form.FormDataBuf[617], 1);
  EXPECT_EQ(form.FormDataBuf[31], 8);

  // A calculator that starts on this block takes the options again.
  TCalcForm next;
  // The block has to be in place before ShowFloating, after which the options are in force.
  next.FormDataBuf = form.FormDataBuf;
  next.ShowFloating(true);
  EXPECT_TRUE(next.Fixedbut->isChecked());
  EXPECT_EQ(next.Calc.Decimals, 3);
  EXPECT_EQ(Rows(next), 8);
  test::SaveShot(&next, "calculator_eight_rows");
  next.close();
}

TEST(CalcForm, Conversions) {
  test::TempDir data;
  test::ChartFoldersHost folders(ShareFolder(), "", Folder(data));
  TCalcForm form;
  ASSERT_GT(form.ConvCB->count(), 0);
  // Nothing is selected at the start, so the first click on ConvBut must leave the single entry as
  // it is.
  EXPECT_EQ(form.ConvCB->currentIndex(), -1);
  form.ShowFloating(true);
  form.ConvBut->click();  // nothing chosen: nothing happens
  EXPECT_EQ(form.Calc.EntryCount, 1);

  form.ConvCB->setCurrentIndex(form.ConvCB->findText("Celsius naar Fahrenheit"));
  // 100 x 9 / 5 + 32 = 212.
  CalcFormClick(form, "100");
  form.ConvBut->click();
  EXPECT_EQ(form.Reslabel->text(), "212");

  form.ConvCB->setCurrentIndex(form.ConvCB->findText("Fahrenheit naar Celsius"));
  // The key "v" converts like ConvBut and works on the result shown: (212 - 32) x 5 / 9 = 100.
  test::TypeKeys(form.CalcGrid, "v");
  EXPECT_EQ(form.Reslabel->text(), "100");
  form.close();
  EXPECT_EQ(form.FormDataBuf[33], form.ConvCB->findText("Fahrenheit naar Celsius"));

  // The book's own file replaces the shipped one.
  test::WriteFileBytes(data / "mijn_conversies.txt", "kop\r\nDubbel\tRES\tx\t2\t=\r\n");
  // Built after the file is written, since the list is filled on construction. The heading line
  // "kop" is no conversion, which leaves one item.
  TCalcForm own;
  ASSERT_EQ(own.ConvCB->count(), 1);
  EXPECT_EQ(own.ConvCB->itemText(0), "Dubbel");
}

}  // namespace kv
