/*
 * Builds small sets of dialog controls with the naming helpers and checks where they land, what
 * they are called and how they react. A local parent widget owns the controls, and the tests find
 * them again by grid cell or by object name, so the returned pointers and the names have to agree.
 * The button test goes further: it shows a dialog and clicks through both ways of closing it.
 */
#include "ui/components/controls/NamedWidgets.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/components/controls/DialogButtonRow.h"

namespace kv {

TEST(NamedWidgets, GridRowsPutCaptionsAndWidgetsInTwoColumnsFromTheFirstRow) {
  QWidget page;
  auto* grid = new QGridLayout(&page);
  auto* naam = Named<QLineEdit>(&page, "NaamEd");
  auto* check = TipCheck(&page, "VastCB", "Vast", "Een vaste waarde");
  auto* bedrag = Named<QLineEdit>(&page, "BedragEd");
  // Three entries placed from row 2 fill rows 2, 3 and 4, so the returned row, the next free one,
  // is 5.
  const int next = AddGridRows(grid, &page, {{"Naam", naam}, {check, nullptr}, {"Bedrag", bedrag}}, 2);

  EXPECT_EQ(next, 5);
  auto* caption = qobject_cast<QLabel*>(grid->itemAtPosition(2, 0)->widget());
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), "Naam");
  EXPECT_EQ(grid->itemAtPosition(2, 1)->widget(), naam);
  EXPECT_EQ(grid->itemAtPosition(3, 0)->widget(), check);
  // An entry without a second widget has no caption either: its check box takes column 0 and the
  // cell beside it stays empty.
  EXPECT_EQ(grid->itemAtPosition(3, 1), nullptr);
  EXPECT_EQ(qobject_cast<QLabel*>(grid->itemAtPosition(4, 0)->widget())->text(), "Bedrag");
  EXPECT_EQ(grid->itemAtPosition(4, 1)->widget(), bedrag);
  EXPECT_EQ(page.findChild<QCheckBox*>("VastCB")->toolTip(), "Een vaste waarde");
  EXPECT_EQ(check->text(), "Vast");
}

TEST(NamedWidgets, BoldLabelIsBoldAndKeepsItsText) {
  QWidget page;
  QLabel* label = BoldLabel(&page, "Line1", "Selecteer de Bronnen \u2192");
  EXPECT_EQ(page.findChild<QLabel*>("Line1"), label);
  EXPECT_TRUE(label->font().bold());
  EXPECT_EQ(label->text(), QString::fromUtf8("Selecteer de Bronnen \u2192"));
}

TEST(NamedWidgets, AcceptRejectButtonsCloseTheDialogAndOkIsTheDefault) {
  for (const bool clickOk : {true, false}) {
    QDialog dialog;
    auto* row = new QHBoxLayout(&dialog);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    AddAcceptRejectButtons(&dialog, row, ok, cancel, {.ok = "NieuwBut", .okCaption = "&Zoeken"});
    EXPECT_EQ(dialog.findChild<QPushButton*>("NieuwBut"), ok);
    EXPECT_EQ(dialog.findChild<QPushButton*>("CancelBut"), cancel);
    EXPECT_EQ(ok->text(), "&Zoeken");
    EXPECT_EQ(cancel->text(), "&Annuleren");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(cancel->isDefault());
    dialog.show();
    QTest::mouseClick(clickOk ? ok : cancel, Qt::LeftButton);
    // Rejected is also the result of a dialog that was never closed, so in the cancel round the
    // visibility check below is what proves that the button worked.
    EXPECT_EQ(dialog.result(), clickOk ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
  }
}

}  // namespace kv
