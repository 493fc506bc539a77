/*
 * Runs the holiday editor on the calendar fixture's table, settings and temporary folder. The grid
 * is a filtered view: the tab, the shown year and the two filter buttons decide which table
 * entries get a row, so the tests look rows up by description and not by a fixed number. Edits go
 * through the grid's check boxes or a modal dialog into the shared table. The text files are read
 * after the form has closed, to check what was saved. Settings are changed in the shared settings
 * object while the form is still open.
 */
#include "ui/tools/TEditFeestdagenForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

#include "GuiTestUtil.h"
#include "KalenderFixture.h"
#include "engine/tools/KVFeestdagenEdit.h"
#include "ui/tools/TFDEditForm.h"

namespace kv {

namespace {

class EditFeestdagen : public test::KalenderFixture {
protected:
  // The grid row (0-based) whose description is `text`, -1 when there is none.
  static int RowOf(const TEditFeestdagenForm& f, const QString& text) {
    for (int r = 0; r < f.FGrid->rowCount(); ++r)
      if (f.FGrid->item(r, 2)->text() == text) return r;
    return -1;
  }
  // Gives columns 1 to 6 as text: date, description and four yes/no columns. Column 0 is left out
  // because it holds the check box that shows or hides the day.
  static QStringList RowTexts(const TEditFeestdagenForm& f, int row) {
    QStringList out;
    for (int c = 1; c < 7; ++c) out << f.FGrid->item(row, c)->text();
    return out;
  }
  std::string OwnFile() { return test::ReadFileBytes(dir / "Kalenderdagen.txt"); }
};

}  // namespace

TEST_F(EditFeestdagen, ListsTheDaysOfTheShownYearPerTab) {
  TEditFeestdagenForm f(context);
  f.show();
  EXPECT_EQ(f.windowTitle(), "Feestdagen en bijzondere kalenderdagen");
  EXPECT_TRUE(table.FeestdagenLoaded);
  EXPECT_EQ(f.ShownYear(), 2025);
  // The number of rows is compared with the engine's own list, so the test keeps working when
  // standard days are added.
  EXPECT_EQ(f.FGrid->rowCount(), static_cast<int>(FeestdagListRows(table, settings, ftStandaard, 2025).size()));
  const int koningsdag = RowOf(f, "Koningsdag");
  ASSERT_GE(koningsdag, 0);
  // In 2025 the 27th of April is a Sunday, so the day is kept on the 26th. In 2026, checked
  // further on, it is back on the 27th.
  EXPECT_EQ(RowTexts(f, koningsdag), (QStringList{"26-04-2025", "Koningsdag", "Nee", "Ja", "Nee", "Nee"}));
  EXPECT_EQ(RowTexts(f, RowOf(f, "Nieuwjaarsdag")).first(), "01-01-2025");  // a yearly day in the shown year
  EXPECT_EQ(RowOf(f, "Nationale feestdag"), -1);                           // Belgium is off
  EXPECT_FALSE(f.ToolButton1->isEnabled());
  QApplication::processEvents();
  test::SaveShot(&f, "holiday_editor");

  // The two filters are written straight into the shared settings and the grid is filled again at
  // once, which is why the rows are looked up anew after each click.
  f.ToolButton9->click();  // Belgian days too
  EXPECT_TRUE(settings.ToonBE);
  EXPECT_GE(RowOf(f, "Nationale feestdag"), 0);
  f.ToolButton8->click();  // official days off only
  EXPECT_TRUE(settings.AlleenOfficieel);
  EXPECT_EQ(RowOf(f, "Goede Vrijdag"), -1);

  f.ToolButton7->click();
  EXPECT_EQ(f.ShownYear(), 2026);
  EXPECT_EQ(RowTexts(f, RowOf(f, "Koningsdag")).first(), "27-04-2026");
  // Ten more steps from 2026 would reach 2036, but the year stops at 2030.
  for (int i = 0; i < 10; ++i) f.ToolButton7->click();
  EXPECT_EQ(f.ShownYear(), 2030);

  // The tab index is the day kind itself, so the order of the tabs has to match the values of
  // these constants. Buttons 1, 4 and 2 add, change and delete, and they work on this tab because
  // it lists the user's own days.
  f.TabControl1->setCurrentIndex(ftEigen);
  EXPECT_TRUE(f.ToolButton1->isEnabled() && f.ToolButton4->isEnabled() && f.ToolButton2->isEnabled());
  ASSERT_EQ(f.FGrid->rowCount(), 1);
  // The fixture's day is stored as 09-12-1990 and marked yearly, so it is listed with the shown
  // year, 2030.
  EXPECT_EQ(RowTexts(f, 0), (QStringList{"09-12-2030", "Verjaardag Anneke", "Ja", "Nee", "Nee", "Nee"}));

  f.TabControl1->setCurrentIndex(ftInstellingen);
  EXPECT_TRUE(f.FGrid->isHidden());
  EXPECT_TRUE(f.ToolBar1->isHidden());
  EXPECT_FALSE(f.SettingsPage->isHidden());
  EXPECT_EQ(f.SFED->text().toStdString(), settings.StandaardFeestdagBestand);
  EXPECT_EQ(f.ColorBox1->currentData().toInt(), settings.KleurOfficieel);
  QApplication::processEvents();
  test::SaveShot(&f, "holiday_editor_settings");
  f.close();
}

// Covers the two moments at which a changed check box must have reached the table: leaving the
// tab, and closing the form directly after the click with no other action in between.
TEST_F(EditFeestdagen, MarksAreKeptOnATabChangeAndWhenClosingStraightAway) {
  TEditFeestdagenForm f(context);
  f.show();
  const int row = RowOf(f, "Koningsdag");
  ASSERT_GE(row, 0);
  // Grid rows count from 0 here, but `EntryOfRow` counts them from 1, as the table does with its
  // entries. The number is taken before the tab changes, since the row then stands for another
  // day.
  const int nr = f.EntryOfRow(row + 1);
  ASSERT_EQ(table.Item(nr).Omschrijving, "Koningsdag");
  f.FGrid->item(row, 0)->setCheckState(Qt::Unchecked);
  f.TabControl1->setCurrentIndex(ftEigen);
  EXPECT_FALSE(table.Item(nr).Weergeven);

  f.FGrid->item(0, 0)->setCheckState(Qt::Unchecked);
  f.close();
  // The own day is the last entry of the table, after the standard days.
  EXPECT_FALSE(table.Item(table.Count()).Weergeven);
  EXPECT_EQ(OwnFile(), "Omschrijving\tDatum\tJaarlijks\tWerkdag\tNL\tBE\tWeergeven\r\n"
                       "Verjaardag Anneke\t09-12-1990\t1\t0\t0\t0\t0\r\n");
  // Closing writes the standard days to a file of their own. The final 0 in the line is the check
  // mark that was removed. In the file the workday column stands before NL, whereas the grid shows
  // NL directly after the yearly column.
  EXPECT_NE(test::ReadFileBytes(dir / "Feestdagen.txt").find("Koningsdag\t26-04-2025\t0\t0\t1\t0\t0\r\n"),
            std::string::npos);
}

// Follows one own day through adding, changing, a cancelled dialog and a deletion. The dialog
// steps are registered before each click, because the click does not return until the dialog has
// closed.
TEST_F(EditFeestdagen, AddChangeAndDeleteOwnDays) {
  TEditFeestdagenForm f(context);
  f.show();
  f.TabControl1->setCurrentIndex(ftEigen);

  test::WhenModalShows([](QWidget* w) {
    auto* d = static_cast<TFDEditForm*>(w);
    EXPECT_EQ(d->windowTitle(), "Kalenderdag bewerken");
    EXPECT_EQ(d->Enterdate->date(), QDate(2025, 12, 17));
    d->OmschrEd->setText("Trouwdag van Jan en Marieke in de kerk");  // longer than 30
    d->Enterdate->setDate(QDate(2025, 6, 14));
    d->NlCB->setChecked(true);
    d->OKBut->click();
  });
  f.ToolButton1->click();
  ASSERT_EQ(f.FGrid->rowCount(), 2);
  // The description is cut to 30 characters, which ends exactly after "in", so the row is found
  // under the shortened text.
  const int added = RowOf(f, "Trouwdag van Jan en Marieke in");
  ASSERT_GE(added, 0);
  EXPECT_EQ(RowTexts(f, added), (QStringList{"14-06-2025", "Trouwdag van Jan en Marieke in", "Nee", "Ja", "Nee", "Nee"}));
  EXPECT_EQ(f.FGrid->item(added, 0)->checkState(), Qt::Checked);

  // Change and delete act on the grid's current row, so it has to be set before the button is
  // clicked.
  f.FGrid->setCurrentCell(added, 2);
  test::WhenModalShows([](QWidget* w) {
    auto* d = static_cast<TFDEditForm*>(w);
    EXPECT_EQ(d->Enterdate->date(), QDate(2025, 6, 14));
    EXPECT_TRUE(d->NlCB->isChecked());
    d->OmschrEd->setText("Trouwdag");
    d->JCB->setChecked(true);
    d->OKBut->click();
  });
  f.ToolButton4->click();
  // The row is looked up again because its description has changed.
  EXPECT_EQ(RowTexts(f, RowOf(f, "Trouwdag")), (QStringList{"14-06-2025", "Trouwdag", "Ja", "Ja", "Nee", "Nee"}));

  // Cancelling the dialog changes nothing.
  test::WhenModalShows([](QWidget* w) { static_cast<TFDEditForm*>(w)->CancelBut->click(); });
  f.ToolButton1->click();
  EXPECT_EQ(f.FGrid->rowCount(), 2);

  // The same row is tried twice: "Nee" keeps both days, and "Ja" removes the one selected.
  f.FGrid->setCurrentCell(RowOf(f, "Verjaardag Anneke"), 2);
  host.Answer(mrNo);
  f.ToolButton2->click();
  EXPECT_EQ(f.FGrid->rowCount(), 2);
  host.Answer(mrYes);
  f.ToolButton2->click();
  EXPECT_EQ(host.LastBox().message, "De geselecteerde kalenderdag wordt verwijderd! Wilt u doorgaan?");
  ASSERT_EQ(f.FGrid->rowCount(), 1);
  f.close();
  // One header and the one remaining day: the deleted day is gone from the file too. The yearly
  // day keeps the date that was entered, with its year.
  EXPECT_EQ(OwnFile(), "Omschrijving\tDatum\tJaarlijks\tWerkdag\tNL\tBE\tWeergeven\r\n"
                       "Trouwdag\t14-06-2025\t1\t0\t1\t0\t1\r\n");
  EXPECT_TRUE(host.AllAnswersUsed());
}

// The table is filled to its limit with copies of the first entry, since only the count matters.
// No dialog steps are registered, because the refusal has to come before the dialog opens.
TEST_F(EditFeestdagen, AFullTableRefusesANewDay) {
  LoadFeestdagen(table, settings, context.Fs);
  while (table.Count() < kMaxFeestdagen) table.Add(table.Item(1));
  TEditFeestdagenForm f(context);
  f.show();
  f.TabControl1->setCurrentIndex(ftEigen);
  f.ToolButton1->click();  // no dialog opens
  EXPECT_EQ(host.LastBox().message, "Maximum (1000) aantal Kalenderdagen bereikt!");
  EXPECT_EQ(table.Count(), kMaxFeestdagen);
}

TEST_F(EditFeestdagen, SettingsActAtOnce) {
  TEditFeestdagenForm f(context);
  f.show();
  f.TabControl1->setCurrentIndex(ftInstellingen);
  f.FDCalCB->setChecked(false);
  EXPECT_FALSE(settings.FeestdagenInKalender);
  f.ColorBox2->setCurrentIndex(f.ColorBox2->findText("Rood"));
  // The lowest byte holds red in this colour value, so pure red is 0x0000FF and not 0xFF0000.
  EXPECT_EQ(settings.KleurOverig, 0x0000FF);

  // A standard file that does not exist is refused and the field gets the old path back.
  const std::string old = settings.StandaardFeestdagBestand;
  f.SFED->setText(QString::fromStdString((dir / "weg.txt").string()));
  // `setText` does not emit `editingFinished`, so the signal is sent by hand to stand for leaving
  // the field.
  emit f.SFED->editingFinished();
  EXPECT_EQ(host.LastBox().caption, "Waarschuwing");
  EXPECT_EQ(settings.StandaardFeestdagBestand, old);
  EXPECT_EQ(f.SFED->text().toStdString(), old);

  // A new own file is announced and the own days of the old file leave the table.
  const std::string fresh = (dir / "Nieuw.txt").string();
  f.MFEd->setText(QString::fromStdString(fresh));
  emit f.MFEd->editingFinished();
  EXPECT_EQ(host.LastBox().message,
            "Het bestand " + fresh + " bestaat nog niet. Er wordt een nieuw leeg bestand aangemaakt");
  EXPECT_EQ(settings.EigenFeestdagBestand, fresh);
  // Entries count from 1 up to and including `Count()`. With the own days of the old file gone,
  // only standard days may remain.
  for (int nr = 1; nr <= table.Count(); ++nr) EXPECT_TRUE(table.Item(nr).Standaard);
  f.close();
  // With no own days left, the new file holds just the header line.
  EXPECT_EQ(test::ReadFileBytes(fresh), "Omschrijving\tDatum\tJaarlijks\tWerkdag\tNL\tBE\tWeergeven\r\n");
}

}  // namespace kv
