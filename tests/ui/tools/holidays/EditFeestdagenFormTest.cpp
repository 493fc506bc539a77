#include "ui/tools/holidays/TEditFeestdagenForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QTest>
#include <QToolButton>

#include "../GridClicks.h"
#include "GuiTestUtil.h"
#include "../TypingUtil.h"
#include "KalenderFixture.h"
#include "engine/storage/KVOptiesDefaults.h"
#include "engine/tools/holidays/KVFeestdagenEdit.h"
#include "ui/tools/holidays/TFDEditForm.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/components/grid/TKVGrid.h"

namespace kv {

namespace {

class EditFeestdagen : public test::KalenderFixture {
protected:
  // The program's built-in settings: the table look the editor takes from them.
  EditFeestdagen() { SetDefaultOptions(opties); }
  // The shown grid row whose description is `text`, -1 when there is none.
  static int RowOf(const TEditFeestdagenForm& f, const QString& text) { return test::ShownRowOf(*f.FGrid, 2, text); }
  static QStringList RowTexts(const TEditFeestdagenForm& f, int row) { return test::ShownRow(*f.FGrid, row, 1, 6); }
  static bool Marked(const TEditFeestdagenForm& f, int row) {
    return f.FGrid->Model().IsRowMarked(f.FGrid->Model().GetDataRow(row));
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
  EXPECT_EQ(f.RowCount(), static_cast<int>(FeestdagListRows(table, settings, ftStandaard, 2025).size()));
  const int koningsdag = RowOf(f, "Koningsdag");
  ASSERT_GE(koningsdag, 0);
  EXPECT_EQ(RowTexts(f, koningsdag), (QStringList{"26-04-2025", "Koningsdag", "Nee", "Ja", "Nee", "Nee"}));
  EXPECT_EQ(RowTexts(f, RowOf(f, "Nieuwjaarsdag")).first(), "01-01-2025");  // a yearly day in the shown year
  EXPECT_EQ(RowOf(f, "Nationale feestdag"), -1);                           // Belgium is off
  EXPECT_FALSE(f.ToolButton1->isEnabled());
  QApplication::processEvents();
  test::SaveShot(&f, "holiday_editor");

  f.ToolButton9->click();  // Belgian days too
  EXPECT_TRUE(settings.ToonBE);
  EXPECT_GE(RowOf(f, "Nationale feestdag"), 0);
  f.ToolButton8->click();  // official days off only
  EXPECT_TRUE(settings.AlleenOfficieel);
  EXPECT_EQ(RowOf(f, "Goede Vrijdag"), -1);

  f.ToolButton7->click();
  EXPECT_EQ(f.ShownYear(), 2026);
  EXPECT_EQ(RowTexts(f, RowOf(f, "Koningsdag")).first(), "27-04-2026");
  for (int i = 0; i < 10; ++i) f.ToolButton7->click();
  EXPECT_EQ(f.ShownYear(), 2030);

  f.TabControl1->setCurrentIndex(ftEigen);
  EXPECT_TRUE(f.ToolButton1->isEnabled() && f.ToolButton4->isEnabled() && f.ToolButton2->isEnabled());
  ASSERT_EQ(f.RowCount(), 1);
  EXPECT_EQ(RowTexts(f, 1), (QStringList{"09-12-2030", "Verjaardag Anneke", "Ja", "Nee", "Nee", "Nee"}));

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

TEST_F(EditFeestdagen, MarksAreKeptOnATabChangeAndWhenClosingStraightAway) {
  TEditFeestdagenForm f(context);
  f.show();
  const int row = RowOf(f, "Koningsdag");
  ASSERT_GE(row, 0);
  const int nr = f.EntryOfRow(row);
  ASSERT_EQ(table.Item(nr).Omschrijving, "Koningsdag");
  EXPECT_TRUE(Marked(f, row));
  test::ClickGridCell(*f.FGrid, 0, row);  // the mark box of the day
  EXPECT_FALSE(Marked(f, row));
  f.TabControl1->setCurrentIndex(ftEigen);
  EXPECT_FALSE(table.Item(nr).Weergeven);

  test::ClickGridCell(*f.FGrid, 0, 1);
  f.close();
  EXPECT_FALSE(table.Item(table.Count()).Weergeven);
  EXPECT_EQ(OwnFile(), "Omschrijving\tDatum\tJaarlijks\tWerkdag\tNL\tBE\tWeergeven\r\n"
                       "Verjaardag Anneke\t09-12-1990\t1\t0\t0\t0\t0\r\n");
  EXPECT_NE(test::ReadFileBytes(dir / "Feestdagen.txt").find("Koningsdag\t26-04-2025\t0\t0\t1\t0\t0\r\n"),
            std::string::npos);
}

TEST_F(EditFeestdagen, AddChangeAndDeleteOwnDays) {
  TEditFeestdagenForm f(context);
  f.show();
  f.TabControl1->setCurrentIndex(ftEigen);

  test::WhenModalShows([](QWidget* w) {
    auto* d = static_cast<TFDEditForm*>(w);
    EXPECT_EQ(d->windowTitle(), "Kalenderdag bewerken");
    EXPECT_EQ(d->Enterdate->text(), "17-12-2025");
    d->OmschrEd->setText("Trouwdag van Jan en Marieke in de kerk");  // longer than 30
    // The date typed into the program's date field, which then shows it in full.
    d->Enterdate->setFocus(Qt::TabFocusReason);
    test::TypeKeys(d->Enterdate, "14-6-2025");
    d->NlCB->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(d->Enterdate->text(), "14-06-2025");
    QApplication::processEvents();
    test::SaveShot(d, "holiday_day_dialog");
    d->NlCB->setChecked(true);
    d->OKBut->click();
  });
  f.ToolButton1->click();
  ASSERT_EQ(f.RowCount(), 2);
  const int added = RowOf(f, "Trouwdag van Jan en Marieke in");
  ASSERT_GE(added, 1);
  EXPECT_EQ(RowTexts(f, added), (QStringList{"14-06-2025", "Trouwdag van Jan en Marieke in", "Nee", "Ja", "Nee", "Nee"}));
  EXPECT_TRUE(Marked(f, added));

  test::ClickGridCell(*f.FGrid, 2, added);
  test::WhenModalShows([](QWidget* w) {
    auto* d = static_cast<TFDEditForm*>(w);
    EXPECT_EQ(d->Enterdate->DateEntered(), EncodeDate(2025, 6, 14));
    EXPECT_TRUE(d->NlCB->isChecked());
    d->OmschrEd->setText("Trouwdag");
    d->JCB->setChecked(true);
    d->OKBut->click();
  });
  f.ToolButton4->click();
  EXPECT_EQ(RowTexts(f, RowOf(f, "Trouwdag")), (QStringList{"14-06-2025", "Trouwdag", "Ja", "Ja", "Nee", "Nee"}));

  // Cancelling the dialog changes nothing.
  test::WhenModalShows([](QWidget* w) { static_cast<TFDEditForm*>(w)->CancelBut->click(); });
  f.ToolButton1->click();
  EXPECT_EQ(f.RowCount(), 2);

  test::ClickGridCell(*f.FGrid, 2, RowOf(f, "Verjaardag Anneke"));
  host.Answer(mrNo);
  f.ToolButton2->click();
  EXPECT_EQ(f.RowCount(), 2);
  host.Answer(mrYes);
  f.ToolButton2->click();
  EXPECT_EQ(host.LastBox().message, "De geselecteerde kalenderdag wordt verwijderd! Wilt u doorgaan?");
  ASSERT_EQ(f.RowCount(), 1);
  f.close();
  EXPECT_EQ(OwnFile(), "Omschrijving\tDatum\tJaarlijks\tWerkdag\tNL\tBE\tWeergeven\r\n"
                       "Trouwdag\t14-06-2025\t1\t0\t1\t0\t1\r\n");
  EXPECT_TRUE(host.AllAnswersUsed());
}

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
  EXPECT_EQ(settings.KleurOverig, 0x0000FF);

  // A standard file that does not exist is refused and the field gets the old path back.
  const std::string old = settings.StandaardFeestdagBestand;
  f.SFED->setText(QString::fromStdString((dir / "weg.txt").string()));
  emit f.SFED->editingFinished();
  EXPECT_EQ(host.LastBox().caption, "Waarschuwing");
  EXPECT_EQ(settings.StandaardFeestdagBestand, old);
  EXPECT_EQ(f.SFED->text().toStdString(), old);

  // A new own file is announced and made with the own days of the table: they stay in the table.
  std::vector<std::string> own;
  for (int nr = 1; nr <= table.Count(); ++nr)
    if (!table.Item(nr).Standaard) own.push_back(table.Item(nr).Omschrijving);
  ASSERT_FALSE(own.empty());
  const std::string fresh = (dir / "Nieuw.txt").string();
  f.MFEd->setText(QString::fromStdString(fresh));
  emit f.MFEd->editingFinished();
  EXPECT_EQ(host.LastBox().message,
            "Het bestand " + fresh + " bestaat nog niet. Er wordt een nieuw bestand aangemaakt met uw eigen kalenderdagen.");
  EXPECT_EQ(settings.EigenFeestdagBestand, fresh);
  std::vector<std::string> ownAfter;
  for (int nr = 1; nr <= table.Count(); ++nr)
    if (!table.Item(nr).Standaard) ownAfter.push_back(table.Item(nr).Omschrijving);
  EXPECT_EQ(ownAfter, own);
  f.close();
  const std::string written = test::ReadFileBytes(fresh);
  EXPECT_EQ(written.rfind("Omschrijving\tDatum\tJaarlijks\tWerkdag\tNL\tBE\tWeergeven\r\n", 0), 0u);
  for (const std::string& day : own) EXPECT_NE(written.find(day + "\t"), std::string::npos) << day;
}

// Own days typed into the editor are never lost and never replace what the user protected: a
// read-only own-days file (0444) and a folder put where the file the user typed in "Instellingen"
// stood both stay as they are; the days go to a free name beside the book, the user is told, and
// the editor shown again (the table read again from the files the settings now name) lists them.
TEST_F(EditFeestdagen, AReadOnlyOwnFileOrAFolderAtTheChosenFileKeepsWhatStandsThereAndTheDaysTyped) {
  namespace stdfs = std::filesystem;
  const std::string beside = (dir / "Huis_Kalenderdagen.txt").string();
  const auto addDay = [](TEditFeestdagenForm& f, const char* name) {
    f.TabControl1->setCurrentIndex(ftEigen);
    test::WhenModalShows([name](QWidget* w) {
      auto* d = static_cast<TFDEditForm*>(w);
      d->OmschrEd->setFocus(Qt::TabFocusReason);
      test::TypeKeys(d->OmschrEd, name);
      QTest::mouseClick(d->OKBut, Qt::LeftButton);
    });
    QTest::mouseClick(f.ToolButton1, Qt::LeftButton);
  };
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "a folder where the chosen file stood" : "the own-days file read-only");
    stdfs::remove(beside);
    std::string protectedFile = (dir / "Kalenderdagen.txt").string();
    {
      TEditFeestdagenForm f(context);
      f.show();
      if (folder) {
        // The user types another file of own days in "Instellingen" and leaves the field.
        protectedFile = (dir / "elders" / "Mijn dagen.txt").string();
        stdfs::create_directories(dir / "elders");
        f.TabControl1->setCurrentIndex(ftInstellingen);
        QApplication::setActiveWindow(&f);
        f.MFEd->setFocus(Qt::TabFocusReason);
        f.MFEd->selectAll();
        test::TypeKeys(f.MFEd, QString::fromStdString(protectedFile));
        test::PressKey(f.MFEd, Qt::Key_Tab);  // on to the next field
        ASSERT_EQ(settings.EigenFeestdagBestand, protectedFile);
        ASSERT_TRUE(stdfs::is_regular_file(protectedFile));
        // Meanwhile a folder takes its place.
        stdfs::remove(protectedFile);
        stdfs::create_directory(protectedFile);
        test::WriteFileBytes(stdfs::path(protectedFile) / "inhoud", "blijft");
      } else {
        stdfs::permissions(protectedFile, stdfs::perms(0444));
      }
      const std::string kept = folder ? std::string() : test::ReadFileBytes(protectedFile);
      addDay(f, "Trouwdag");
      ASSERT_GE(RowOf(f, "Trouwdag"), 1);
      host.Clear();
      f.close();
      if (folder) {
        EXPECT_EQ(test::ReadFileBytes(stdfs::path(protectedFile) / "inhoud"), "blijft");
      } else {
        EXPECT_EQ(test::ReadFileBytes(protectedFile), kept);
        EXPECT_EQ(stdfs::status(protectedFile).permissions() & stdfs::perms::all, stdfs::perms(0444));
      }
      ASSERT_EQ(host.Count(), 1u);
      EXPECT_EQ(host.LastBox().message,
                "Uw eigen kalenderdagen zijn opgeslagen in " + beside + ". " +
                    (folder ? "Op de plaats van het bestand " + protectedFile +
                                  " staat geen gewoon bestand maar een koppeling of een speciaal bestand. Dat is niet "
                                  "veranderd."
                            : "Het bestand " + protectedFile + " is alleen lezen en is niet veranderd."));
      EXPECT_EQ(settings.EigenFeestdagBestand, beside);
    }
    // Shown again with the table read again from the files the settings name: the days are there.
    table.Clear();
    table.FeestdagenLoaded = false;
    TEditFeestdagenForm again(context);
    again.show();
    again.TabControl1->setCurrentIndex(ftEigen);
    EXPECT_GE(RowOf(again, "Trouwdag"), 1);
    EXPECT_GE(RowOf(again, "Verjaardag Anneke"), 1);
    again.close();
    if (!folder) stdfs::permissions(protectedFile, stdfs::perms(0644));
    settings.EigenFeestdagBestand = (dir / "Kalenderdagen.txt").string();
    table.Clear();
    table.FeestdagenLoaded = false;
  }
}

// A holiday file the book names outside its folder (here a script) is only read: showing the
// editor and closing it, also after "Annuleren" in the day dialog, leaves both files byte for
// byte. A day added goes to the book's own file beside it, under its name, and the user is told.
TEST_F(EditFeestdagen, AHolidayFileTheBookNamesIsOnlyRead) {
  const std::string script = "#!/bin/sh\n";  // its one line is what a holiday file's header is
  std::filesystem::create_directories(dir / "buiten");
  const std::string outside = (dir / "buiten" / "kalender.sh").string();
  test::WriteFileBytes(outside, script);
  settings.EigenFeestdagBestand = outside;
  const std::string standard = test::ReadFileBytes(dir / "Feestdagen.txt");
  const std::string beside = (dir / "Huis_Kalenderdagen.txt").string();
  {
    TEditFeestdagenForm f(context);
    f.show();
    f.TabControl1->setCurrentIndex(ftEigen);
    test::WhenModalShows([](QWidget* w) {
      auto* d = static_cast<TFDEditForm*>(w);
      test::TypeKeys(d->OmschrEd, "Trouwdag");
      QTest::mouseClick(d->CancelBut, Qt::LeftButton);
    });
    f.ToolButton1->click();
    f.close();
  }
  EXPECT_EQ(test::ReadFileBytes(outside), script);
  EXPECT_EQ(test::ReadFileBytes(dir / "Feestdagen.txt"), standard);
  EXPECT_FALSE(std::filesystem::exists(beside));
  EXPECT_EQ(settings.EigenFeestdagBestand, outside);

  {
    TEditFeestdagenForm f(context);
    f.show();
    f.TabControl1->setCurrentIndex(ftEigen);
    test::WhenModalShows([](QWidget* w) {
      auto* d = static_cast<TFDEditForm*>(w);
      test::TypeKeys(d->OmschrEd, "Trouwdag");
      QTest::mouseClick(d->OKBut, Qt::LeftButton);
    });
    f.ToolButton1->click();
    ASSERT_GE(RowOf(f, "Trouwdag"), 1);
    f.close();
  }
  EXPECT_EQ(test::ReadFileBytes(outside), script);
  EXPECT_EQ(test::ReadFileBytes(dir / "Feestdagen.txt"), standard);
  EXPECT_EQ(test::ReadFileBytes(beside), "Omschrijving\tDatum\tJaarlijks\tWerkdag\tNL\tBE\tWeergeven\r\n"
                                         "Trouwdag\t17-12-2025\t0\t0\t0\t0\t1\r\n");
  EXPECT_EQ(settings.EigenFeestdagBestand, beside);
  EXPECT_EQ(host.LastBox().message, "Uw eigen kalenderdagen zijn opgeslagen in " + beside + ". Het bestand " + outside +
                                        " dat de boekhouding noemde, wordt alleen gelezen en is niet veranderd.");
}

}  // namespace kv
