/*
 * Checks the table of holidays from lookup to storage. A lookup scans the table in order and
 * returns the kind or number of the first day that fits the date and the display settings, so the
 * order of the rows decides between days on one date. Loading fills the table from two text files,
 * standard days first and own days after them, and writing splits it again by the same flag. The
 * file tests work in a fixture folder with scripted dialogs, so they can check the bytes written
 * as well as the messages shown.
 */
#include "engine/core/KVFeestdagen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "FeestdagTestUtil.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/tools/holidays/KVFeestdagenEdit.h"

namespace kv {

using test::Day;
using test::Table;
namespace {
const std::string& kFeestdagenHeader = test::kFeestdagHeader;
}  // namespace

// A day fits when its day and month match, and its year too unless it is yearly. It must also be
// marked for display, and each country it belongs to must be switched on. A day for both countries
// therefore needs both switches, while a day without a country needs neither.
TEST(FeestdagLookup, KindAndNumberOfTheFirstMatchingDay) {
  // Numbers start at 1 in table order. The flags after the date are standard, yearly, working day,
  // NL, BE and shown.
  const TFeestdagen table = Table({
      Day("Kerstmis", 2000, 12, 25, true, true),                            // 1 yearly day off
      Day("Sinterklaas", 2000, 12, 5, true, true, true),                    // 2 yearly working day
      Day("Verjaardag", 2024, 12, 25, false, true),                         // 3 own, same day as 1
      Day("Trouwdag", 2024, 6, 1, false, false, true),                      // 4 own, one year only
      Day("Koningsdag", 2024, 4, 27, true, false, false, true),             // 5 NL
      Day("Nationale feestdag", 2000, 7, 21, true, true, false, false, true),  // 6 BE
      Day("Beide landen", 2000, 3, 3, true, true, false, true, true),       // 7 NL and BE
      Day("Verborgen", 2000, 8, 8, true, true, false, false, false, false),  // 8 not marked
      Day("Verborgen daarna", 2000, 8, 8, false, true),                     // 9 own, behind 8
  });
  // A case with kind fdGeen expects number 0, which means no day was found.
  struct Case {
    const char* what;
    int y, m, d;
    bool nl, be, alleenOfficieel;
    uint8_t kind;
    int nr;
  };
  // The own flag outranks the working-day flag when the kind is chosen: day 4 is both and gives
  // fdEigen, while the standard working day 2 gives fdOverig. AlleenOfficieel still hides day 4,
  // because it goes by the working-day flag.
  const Case cases[] = {
      {"yearly day off in any year", 2031, 12, 25, true, false, false, fdOfficieel, 1},
      {"standard wins over own day", 2024, 12, 25, true, false, false, fdOfficieel, 1},
      {"standard working day", 2024, 12, 5, true, false, false, fdOverig, 2},
      {"own working day is still own", 2024, 6, 1, true, false, false, fdEigen, 4},
      {"own day only in its year", 2025, 6, 1, true, false, false, fdGeen, 0},
      {"NL day with NL on", 2024, 4, 27, true, false, false, fdOfficieel, 5},
      {"NL day with NL off", 2024, 4, 27, false, true, false, fdGeen, 0},
      {"BE day with BE off", 2024, 7, 21, true, false, false, fdGeen, 0},
      {"BE day with BE on", 2024, 7, 21, true, true, false, fdOfficieel, 6},
      {"NL+BE day with NL only", 2024, 3, 3, true, false, false, fdGeen, 0},
      {"NL+BE day with BE only", 2024, 3, 3, false, true, false, fdGeen, 0},
      {"NL+BE day with both", 2024, 3, 3, true, true, false, fdOfficieel, 7},
      {"working days hidden by AlleenOfficieel", 2024, 12, 5, true, false, true, fdGeen, 0},
      {"own working day hidden by AlleenOfficieel", 2024, 6, 1, true, false, true, fdGeen, 0},
      {"unmarked day is skipped, the next counts", 2024, 8, 8, true, false, false, fdEigen, 9},
      {"plain day", 2024, 1, 2, true, true, false, fdGeen, 0},
  };
  for (const Case& c : cases) {
    // The settings start afresh for each case, so no switch carries over from the one before.
    CalendarSettings s = FeestdagSettingsAtStart();
    s.ToonNL = c.nl;
    s.ToonBE = c.be;
    s.AlleenOfficieel = c.alleenOfficieel;
    const TDateTime date = EncodeDate(c.y, c.m, c.d);
    // The date form, the year-month-day form and the number lookup have to agree, since they
    // answer the same question.
    EXPECT_EQ(GetFeestdagTypeOnDate(table, s, date), c.kind) << c.what;
    EXPECT_EQ(GetFeestdagType(table, s, c.y, c.m, c.d), c.kind) << c.what;
    EXPECT_EQ(FindFeestdag(table, s, date), c.nr) << c.what;
  }
}

TEST(FeestdagLookup, ColourOfEachKind) {
  CalendarSettings s = FeestdagSettingsAtStart();
  // Three different values, so that a mix-up between the kinds shows. The answer for no holiday is
  // -1.
  s.KleurOfficieel = 1;
  s.KleurOverig = 2;
  s.KleurEigen = 3;
  EXPECT_EQ(FeestdagKleur(s, fdOfficieel), 1);
  EXPECT_EQ(FeestdagKleur(s, fdOverig), 2);
  EXPECT_EQ(FeestdagKleur(s, fdEigen), 3);
  EXPECT_EQ(FeestdagKleur(s, fdGeen), -1);
}

TEST(FeestdagTable, HoldsAtMostAThousandDays) {
  TFeestdagen t;
  // The same day is added each time: the table does not refuse duplicates, so only its size can
  // stop an Add. A refused Add leaves the count as it was.
  for (int i = 0; i < kMaxFeestdagen; ++i) ASSERT_TRUE(t.Add(Day("d", 2024, 1, 1, false)));
  EXPECT_FALSE(t.Add(Day("te veel", 2024, 1, 2, false)));
  EXPECT_EQ(t.Count(), kMaxFeestdagen);
}

using FeestdagFiles = test::FeestdagFilesFixture;

namespace {
// Both files written as the program writes its own: each kind to its file, only where a plain
// file or nothing stands.
void WriteBothFeestdagFiles(const TFeestdagen& table, const CalendarSettings& settings) {
  // The result of this write is not tested, so the file with the own days is written even when the
  // standard file fails.
  WriteFeestdagenKind(table, settings.StandaardFeestdagBestand, true, false);
  WriteFeestdagenKind(table, settings.EigenFeestdagBestand, false, false);
}
}  // namespace

TEST_F(FeestdagFiles, WriteSplitsTheTableOverBothFilesAndReadsBackTheSame) {
  // The own day stands second here, but it comes back as the fourth, because reading takes the
  // whole standard file before the own file.
  table = Table({
      Day("Nieuwjaarsdag", 2013, 1, 1, true, true),
      Day("Verjaardag Anneke", 2024, 3, 9, false, true, true, true, false, false),
      Day("Koningsdag", 2025, 4, 26, true, false, false, true),
      Day("F\xC3\xAAte de la Communaut\xC3\xA9", 2013, 9, 27, true, true, true, false, true),
  });
  WriteBothFeestdagFiles(table, settings);
  // After the description and the date come yearly, working day, NL, BE and shown. The standard
  // flag is not stored; it follows from which file a line is read from. Accented letters are UTF-8
  // in the table but one byte each in the file, so the two bytes C3 AA become EA.
  EXPECT_EQ(test::ReadFileBytes(dir / "Feestdagen.txt"),
            kFeestdagenHeader + "Nieuwjaarsdag\t01-01-2013\t1\t0\t0\t0\t1\r\n" +
                "Koningsdag\t26-04-2025\t0\t0\t1\t0\t1\r\n" +
                "F\xEAte de la Communaut\xE9\t27-09-2013\t1\t1\t0\t1\t1\r\n");
  EXPECT_EQ(test::ReadFileBytes(dir / "Kalenderdagen.txt"),
            kFeestdagenHeader + "Verjaardag Anneke\t09-03-2024\t1\t1\t1\t0\t0\r\n");

  TFeestdagen again;
  LoadFeestdagen(again, settings, fs);
  EXPECT_TRUE(again.FeestdagenLoaded);
  ASSERT_EQ(again.Count(), 4);
  // Standard days first, in file order, then the own days.
  EXPECT_EQ(again.Item(1).Omschrijving, "Nieuwjaarsdag");
  EXPECT_EQ(again.Item(2).Omschrijving, "Koningsdag");
  EXPECT_EQ(again.Item(3).Omschrijving, "F\xC3\xAAte de la Communaut\xC3\xA9");
  const FeestdagRec& own = again.Item(4);
  EXPECT_EQ(own.Omschrijving, "Verjaardag Anneke");
  EXPECT_EQ(own.Datum, EncodeDate(2024, 3, 9));
  // The file holds only the date. Day, month and year are filled in from it and have to agree with
  // it, because they are stored beside it.
  EXPECT_EQ(own.Dag, 9);
  EXPECT_EQ(own.Maand, 3);
  EXPECT_EQ(own.Jaar, 2024);
  EXPECT_TRUE(own.Jaarlijks && own.Werkdag && own.NL);
  EXPECT_FALSE(own.BE || own.Weergeven || own.Standaard);
  EXPECT_TRUE(again.Item(2).Standaard);

  const std::string first = test::ReadFileBytes(dir / "Feestdagen.txt");
  // The reloaded table has another order than the first one, yet the standard days keep theirs
  // among themselves, so the second write gives the same bytes.
  WriteBothFeestdagFiles(again, settings);
  EXPECT_EQ(test::ReadFileBytes(dir / "Feestdagen.txt"), first);
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(FeestdagFiles, ReadsWhatTheLinesHold) {
  // The first line is skipped whatever it says. The lines after it vary the date separators, leave
  // the separators out, use a Dutch month name and a two-digit year, end in CR LF or LF alone, and
  // include one empty line and a last line without an ending.
  test::WriteFileBytes(dir / "Feestdagen.txt",
                       "anything at all\r\n"
                       "Een omschrijving die veel te lang is voor het veld\t1/5/2024\t1\t1\t1\t1\t1\r\n"
                       "Acht cijfers\t02052024\t0\t0\t0\t0\t1\r\n"
                       "Maandnaam\t3-mei-24\t1\r\n"
                       "Alleen LF\t4.5.2024\tx\t2\t1\n"
                       "\r\n"
                       "Geen vlaggen\t05-05-2024");
  Load();
  // Six lines follow the heading and the empty one adds no day, which leaves five.
  ASSERT_EQ(table.Count(), 5);
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_EQ(table.Item(1).Omschrijving, "Een omschrijving die veel te l");  // cut to 30
  EXPECT_EQ(table.Item(1).Datum, EncodeDate(2024, 5, 1));
  EXPECT_TRUE(table.Item(1).Jaarlijks && table.Item(1).Werkdag && table.Item(1).NL && table.Item(1).BE &&
              table.Item(1).Weergeven);
  EXPECT_EQ(table.Item(2).Datum, EncodeDate(2024, 5, 2));
  EXPECT_EQ(table.Item(3).Datum, EncodeDate(2024, 5, 3));
  EXPECT_TRUE(table.Item(3).Jaarlijks);
  EXPECT_FALSE(table.Item(3).Weergeven);  // missing fields read as 0
  // Only "1" is true.
  EXPECT_EQ(table.Item(4).Datum, EncodeDate(2024, 5, 4));
  // The flags of this line are "x", "2" and "1": the first two read as false and the third sets
  // NL.
  EXPECT_FALSE(table.Item(4).Jaarlijks || table.Item(4).Werkdag);
  EXPECT_TRUE(table.Item(4).NL);
  EXPECT_EQ(table.Item(5).Omschrijving, "Geen vlaggen");
  EXPECT_FALSE(table.Item(5).Weergeven);
}

TEST_F(FeestdagFiles, ALineWhoseDateDoesNotConvertIsSkippedAfterTheMessage) {
  test::WriteFileBytes(dir / "Kalenderdagen.txt",
                       kFeestdagenHeader + "Goed\t01-02-2024\t0\t0\t0\t0\t1\r\n" + "Slecht\t31-02-2024\t0\t0\t0\t0\t1\r\n" +
                           "Geen datum\tmorgen\t0\t0\t0\t0\t1\r\n" + "Ook goed\t02-02-2024\t0\t0\t0\t0\t1\r\n");
  Load();
  // One message for 31 February, a date that does not exist, and one for "morgen", which is no
  // date at all. The lines around them are still read.
  EXPECT_EQ(host.Count(), 2u);
  EXPECT_EQ(host.Boxes()[0].caption, "Fout");
  EXPECT_EQ(host.Boxes()[1].message, "morgen is geen geldige datum in het DMY formaat");
  ASSERT_EQ(table.Count(), 2);
  EXPECT_EQ(table.Item(2).Omschrijving, "Ook goed");
  // Skipped lines do not count as a failed load, in contrast to a table that is full.
  EXPECT_TRUE(table.FeestdagenLoaded);

  // Nothing dated 30-12-1899 comes back when the table is written.
  WriteBothFeestdagFiles(table, settings);
  EXPECT_EQ(test::ReadFileBytes(dir / "Kalenderdagen.txt"),
            kFeestdagenHeader + "Goed\t01-02-2024\t0\t0\t0\t0\t1\r\n" + "Ook goed\t02-02-2024\t0\t0\t0\t0\t1\r\n");
}

TEST_F(FeestdagFiles, AFileBeyondAThousandDaysStopsWithTheReadError) {
  // Both files together hold 1200 days. The 600 standard days fit and so do the first 400 own
  // days; the next one stops the load. That is why the last item is an "e", the message names the
  // own file and the loaded flag stays false.
  std::string std = kFeestdagenHeader, own = kFeestdagenHeader;
  for (int i = 0; i < 600; ++i) std += "s\t01-01-2024\t0\t0\t0\t0\t1\r\n";
  for (int i = 0; i < 600; ++i) own += "e\t01-01-2024\t0\t0\t0\t0\t1\r\n";
  test::WriteFileBytes(dir / "Feestdagen.txt", std);
  test::WriteFileBytes(dir / "Kalenderdagen.txt", own);
  Load();
  EXPECT_EQ(table.Count(), kMaxFeestdagen);
  EXPECT_EQ(table.Item(kMaxFeestdagen).Omschrijving, "e");
  EXPECT_FALSE(table.FeestdagenLoaded);
  ASSERT_EQ(host.Count(), 1u);
  // Only the start of the message is compared, since the internal error text behind it is not
  // fixed here.
  EXPECT_EQ(host.LastBox().message.rfind("Fout bij het lezen/openen van het bestand met feestdagen (" +
                                             settings.EigenFeestdagBestand + ")!\r\rInterne foutmelding: ",
                                         0),
            0u);
}

TEST_F(FeestdagFiles, NothingIsReadWhileBothDisplaySwitchesAreOffOrTheFilesAreMissing) {
  test::WriteFileBytes(dir / "Feestdagen.txt", kFeestdagenHeader + "s\t01-01-2024\t0\t0\t0\t0\t1\r\n");
  // With both switches off the files are not even opened for reading: the table stays empty
  // although a valid file is there.
  settings.FeestdagenInKalender = false;
  settings.FeestdagenInDatumveld = false;
  Load();
  EXPECT_EQ(table.Count(), 0);
  EXPECT_FALSE(table.FeestdagenLoaded);

  // One of the two switches is enough to make the load read the files.
  settings.FeestdagenInDatumveld = true;
  Load();
  EXPECT_EQ(table.Count(), 1);
  EXPECT_TRUE(table.FeestdagenLoaded);

  // Loading empties the table first; missing files leave the flag as it was.
  std::filesystem::remove(dir / "Feestdagen.txt");
  Load();
  EXPECT_EQ(table.Count(), 0);
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(FeestdagFiles, AFailedWriteKeepsWhatWasThereAndTheOtherFileIsStillWritten) {
  // A folder where the standard file should be: the new file cannot take its place.
  std::filesystem::create_directory(dir / "Feestdagen.txt");
  // The file inside the folder proves that the folder was neither emptied nor replaced.
  test::WriteFileBytes(dir / "Feestdagen.txt" / "inhoud", "blijft");
  table = Table({Day("s", 2024, 1, 1, true), Day("e", 2024, 1, 2, false)});
  WriteBothFeestdagFiles(table, settings);
  EXPECT_EQ(test::ReadFileBytes(dir / "Feestdagen.txt" / "inhoud"), "blijft");
  // The two entries are the folder and the file with the own days.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);  // no temporary left
  EXPECT_EQ(test::ReadFileBytes(dir / "Kalenderdagen.txt"), kFeestdagenHeader + "e\t02-01-2024\t0\t0\t0\t0\t1\r\n");
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message.rfind("Fout bij het maken/schrijven naar het bestand met feestdagen (" +
                                             settings.StandaardFeestdagBestand + ")!",
                                         0),
            0u);
  // Writing leaves the table in memory alone, so a failed write loses no days there.
  EXPECT_EQ(table.Count(), 2);
}

TEST_F(FeestdagFiles, AnEmptyPathIsLeftAlone) {
  settings.EigenFeestdagBestand.clear();
  table = Table({Day("s", 2024, 1, 1, true), Day("e", 2024, 1, 2, false)});
  // Without a path there is nowhere to write to. The call returns false, and the count of one
  // entry further on shows that no file appeared under another name.
  EXPECT_FALSE(WriteFeestdagenKind(table, settings.EigenFeestdagBestand, false, false));
  WriteBothFeestdagFiles(table, settings);
  EXPECT_TRUE(std::filesystem::exists(dir / "Feestdagen.txt"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

}  // namespace kv

namespace kv {

TEST(ShippedFeestdagen, TheStandardFileReadsCleanlyAndKnowsTheDutchAndBelgianDays) {
  ScriptedDialogHost host;
  CalendarSettings s = FeestdagSettingsAtStart();
  // Points the load at the file shipped with the program instead of one made by the test.
  s.StandaardFeestdagBestand = (test::ShareDir() / "Feestdagen.txt").string();
  TFeestdagen table;
  LoadFeestdagen(table, s, DutchFormatSettings());
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_TRUE(table.FeestdagenLoaded);
  ASSERT_GT(table.Count(), 100);
  ASSERT_LT(table.Count(), 500);  // room left for the user's own days
  for (int nr = 1; nr <= table.Count(); ++nr) {
    EXPECT_TRUE(table.Item(nr).Standaard);
    EXPECT_TRUE(table.Item(nr).Weergeven);
  }
  // Holds the settings by reference, so it follows the country switches that each case sets. No
  // match gives an empty name, which is what the fdGeen cases expect.
  const auto name = [&](int y, int m, int d) {
    const int nr = FindFeestdag(table, s, EncodeDate(y, m, d));
    return nr == 0 ? std::string() : table.Item(nr).Omschrijving;
  };
  struct Case {
    int y, m, d;
    bool nl, be;
    uint8_t kind;
    const char* name;
  };
  // Movable days are checked against Easter. In 2024 it fell on 31 March, so Good Friday is the
  // 29th and Easter Monday 1 April. In 2016 it fell on 27 March, which puts Ascension Day 39 days
  // later on 5 May, the same date as Bevrijdingsdag; the country switches decide which of the two
  // is found. In 2030 it falls on 21 April, and Whit Sunday comes 49 days later, on 9 June.
  const Case cases[] = {
      {2027, 1, 1, true, false, fdOfficieel, "Nieuwjaarsdag"},
      {2024, 4, 1, false, true, fdOfficieel, "Tweede Paasdag"},
      {2025, 4, 26, true, false, fdOfficieel, "Koningsdag"},  // the 27th is a Sunday
      {2025, 4, 26, false, true, fdGeen, ""},
      {2016, 5, 5, true, false, fdOfficieel, "Bevrijdingsdag"},
      {2016, 5, 5, false, true, fdOfficieel, "Hemelvaartsdag"},
      {2024, 7, 21, false, true, fdOfficieel, "Nationale feestdag"},
      {2024, 3, 29, true, false, fdOverig, "Goede Vrijdag"},
      {2024, 11, 15, false, true, fdOverig, "Koningsfeest (Belgi\xC3\xAB)"},
      {2030, 6, 9, true, false, fdOfficieel, "Eerste Pinksterdag"},
      {2024, 12, 26, false, true, fdGeen, ""},
  };
  for (const Case& c : cases) {
    s.ToonNL = c.nl;
    s.ToonBE = c.be;
    EXPECT_EQ(GetFeestdagType(table, s, c.y, c.m, c.d), c.kind) << c.name;
    EXPECT_EQ(name(c.y, c.m, c.d), c.name);
  }
}

}  // namespace kv
