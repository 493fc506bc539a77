#include "engine/tools/holidays/KVFeestdagenEdit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "FeestdagTestUtil.h"
#include "FifoGuard.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/platform/KVSafeFile.h"

namespace kv {

using test::Day;
using test::Table;
namespace {
const std::string& kHeader = test::kFeestdagHeader;
}  // namespace

namespace {

std::vector<int> Numbers(const std::vector<TFeestdagListRow>& rows) {
  std::vector<int> out;
  for (const auto& r : rows) out.push_back(r.Nr);
  return out;
}

}  // namespace

TEST(FeestdagList, ShowsTheTabsDaysOfTheYearThatPassTheFilters) {
  TFeestdagen t;
  t.Add(Day("Nieuwjaar", 2013, 1, 1, true, true));                         // 1
  t.Add(Day("Pasen 2024", 2024, 3, 31, true));                             // 2
  t.Add(Day("Pasen 2025", 2025, 4, 20, true));                             // 3
  t.Add(Day("Koningsdag", 2024, 4, 27, true, false, false, true));         // 4 NL
  t.Add(Day("Wapenstilstand", 2013, 11, 11, true, true, false, false, true));  // 5 BE
  t.Add(Day("Valentijn", 2013, 2, 14, true, true, true));                  // 6 working day
  t.Add(Day("Niet gemarkeerd", 2024, 5, 5, true, false, false, false, false, false));  // 7
  t.Add(Day("Verjaardag", 2000, 2, 29, false, true));                      // 8 own, yearly leap day
  t.Add(Day("Trouwdag", 2024, 6, 1, false));                               // 9 own
  CalendarSettings s = FeestdagSettingsAtStart();  // NL on, BE off, working days shown

  EXPECT_EQ(Numbers(FeestdagListRows(t, s, ftStandaard, 2024)), (std::vector<int>{1, 2, 4, 6, 7}));
  EXPECT_EQ(Numbers(FeestdagListRows(t, s, ftStandaard, 2025)), (std::vector<int>{1, 3, 6}));
  EXPECT_EQ(Numbers(FeestdagListRows(t, s, ftEigen, 2024)), (std::vector<int>{8, 9}));
  s.ToonNL = false;
  s.ToonBE = true;
  s.AlleenOfficieel = true;
  EXPECT_EQ(Numbers(FeestdagListRows(t, s, ftStandaard, 2024)), (std::vector<int>{1, 2, 5, 7}));

  // A yearly day is shown in the shown year; 29 February falls back to the 28th.
  const auto own2025 = FeestdagListRows(t, s, ftEigen, 2025);
  ASSERT_EQ(own2025.size(), 1u);
  EXPECT_EQ(own2025[0].ShownDate, EncodeDate(2025, 2, 28));
  EXPECT_EQ(FeestdagListRows(t, s, ftEigen, 2024)[0].ShownDate, EncodeDate(2024, 2, 29));
  EXPECT_EQ(FeestdagListRows(t, s, ftEigen, 2024)[1].ShownDate, EncodeDate(2024, 6, 1));
}

TEST(FeestdagEdit, AddingTheThousandAndFirstDayIsRefused) {
  ScriptedDialogHost host;
  TFeestdagen t;
  for (int i = 1; i < kMaxFeestdagen; ++i) t.Add(Day("d", 2024, 1, 1, true));
  EXPECT_TRUE(CanAddFeestdag(t));
  EXPECT_TRUE(AddEigenFeestdag(t, Day("laatste", 2024, 1, 2, true, false, false, false, false, false)));
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_FALSE(CanAddFeestdag(t));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Maximum (1000) aantal Kalenderdagen bereikt!");
  EXPECT_EQ(host.LastBox().caption, "Waarschuwing");
  EXPECT_FALSE(AddEigenFeestdag(t, Day("te veel", 2024, 1, 3, false)));
  EXPECT_EQ(t.Count(), kMaxFeestdagen);
  // The day from the dialog became a marked own day.
  const FeestdagRec& last = t.Item(kMaxFeestdagen);
  EXPECT_EQ(last.Omschrijving, "laatste");
  EXPECT_FALSE(last.Standaard);
  EXPECT_TRUE(last.Weergeven);
}

TEST(FeestdagEdit, ChangeTakesTheDialogAndKeepsTheMark) {
  TFeestdagen t;
  t.Add(Day("oud", 2024, 1, 1, true, false, false, false, false, false));
  ChangeFeestdag(t, 1, Day("nieuw", 2025, 7, 8, true, true, true, true, true, true));
  const FeestdagRec& r = t.Item(1);
  EXPECT_EQ(r.Omschrijving, "nieuw");
  EXPECT_EQ(r.Datum, EncodeDate(2025, 7, 8));
  EXPECT_EQ(r.Dag, 8);
  EXPECT_EQ(r.Maand, 7);
  EXPECT_EQ(r.Jaar, 2025);
  EXPECT_TRUE(r.Jaarlijks && r.Werkdag && r.NL && r.BE);
  EXPECT_FALSE(r.Standaard);
  EXPECT_FALSE(r.Weergeven);
}

TEST(FeestdagEdit, DeleteMovesTheLaterDaysUp) {
  TFeestdagen t;
  t.Add(Day("a", 2024, 1, 1, false));
  t.Add(Day("b", 2024, 1, 2, false));
  t.Add(Day("c", 2024, 1, 3, false));
  t.Delete(2);
  ASSERT_EQ(t.Count(), 2);
  EXPECT_EQ(t.Item(2).Omschrijving, "c");
}

class FeestdagPaths : public test::FeestdagFilesFixture {
protected:
  void SetUp() override {
    test::WriteFileBytes(dir / "Feestdagen.txt", kHeader + "Nieuwjaar\t01-01-2013\t1\t0\t0\t0\t1\r\n");
    test::WriteFileBytes(dir / "Kalenderdagen.txt", kHeader + "Eigen\t02-02-2024\t0\t0\t0\t0\t1\r\n");
    Load();
    ASSERT_EQ(table.Count(), 2);
    before = FeestdagTexts(table);  // as the editor notes them when it opens
  }
  // The settings folder and the book's folder are the scratch folder; the book is "Huis.KVD".
  TFeestdagPlaces places{dir.Path().string() + "/", dir.Path().string() + "/", "Huis.KVD"};
  TFeestdagTexts before;
};

TEST_F(FeestdagPaths, AMissingStandardFileIsRefused) {
  const std::string old = settings.StandaardFeestdagBestand;
  const std::string missing = (dir / "weg.txt").string();
  EXPECT_FALSE(SetStandaardFeestdagBestand(table, settings, missing, fs, places, before));
  EXPECT_EQ(settings.StandaardFeestdagBestand, old);
  EXPECT_EQ(table.Count(), 2);
  EXPECT_EQ(host.LastBox().message,
            "Het bestand " + missing +
                " is niet gevonden! Het standaard feestdagen bestand bevat de standaard Feestdagen en moet bestaaan.");
}

TEST_F(FeestdagPaths, ANewStandardFileIsReadAfterTheTableIsWrittenToTheOldOnes) {
  table.Add(Day("Nog een", 2024, 3, 3, false));
  test::WriteFileBytes(dir / "Ander.txt", kHeader + "Anders\t05-05-2013\t1\t0\t0\t0\t1\r\n");
  EXPECT_TRUE(SetStandaardFeestdagBestand(table, settings, (dir / "Ander.txt").string(), fs, places, before));
  EXPECT_EQ(settings.StandaardFeestdagBestand, (dir / "Ander.txt").string());
  EXPECT_NE(test::ReadFileBytes(dir / "Kalenderdagen.txt").find("Nog een\t03-03-2024"), std::string::npos);
  ASSERT_EQ(table.Count(), 3);
  EXPECT_EQ(table.Item(1).Omschrijving, "Anders");
  EXPECT_EQ(table.Item(3).Omschrijving, "Nog een");
}

// A new own file that does not exist yet is made with the own days of the table, so that the
// days typed so far are read back from it, also when the old file could not take them.
TEST_F(FeestdagPaths, ANewOwnFileReceivesTheDaysOfTheTable) {
  for (const bool oldIsALink : {false, true}) {
    SCOPED_TRACE(oldIsALink ? "the old file is a link" : "the old file is plain");
    if (oldIsALink) {
      std::filesystem::create_symlink(dir / "nergens", dir / "Huis_Kalenderdagen.txt");
      settings.EigenFeestdagBestand = (dir / "Huis_Kalenderdagen.txt").string();
    }
    table.Add(Day("Trouwdag", 2024, 6, 1, false));
    const std::string fresh = (dir / (oldIsALink ? "Nieuw2.txt" : "Nieuw.txt")).string();
    host.Clear();
    SetEigenFeestdagBestand(table, settings, fresh, fs, places, before);
    EXPECT_EQ(settings.EigenFeestdagBestand, fresh);
    EXPECT_EQ(host.LastBox().message,
              "Het bestand " + fresh + " bestaat nog niet. Er wordt een nieuw bestand aangemaakt met uw eigen kalenderdagen.");
    EXPECT_EQ(host.LastBox().caption, "Informatie");
    // The table is read again from the new file: the typed day is in it.
    EXPECT_NE(test::ReadFileBytes(fresh).find("Trouwdag\t01-06-2024"), std::string::npos);
    bool found = false;
    for (int nr = 1; nr <= table.Count(); ++nr) found = found || table.Item(nr).Omschrijving == "Trouwdag";
    EXPECT_TRUE(found);
    EXPECT_FALSE(std::filesystem::exists(dir / "nergens")) << "made through the link";
  }
  // The old plain file got the day before the switch, as it always did.
  EXPECT_NE(test::ReadFileBytes(dir / "Kalenderdagen.txt").find("Trouwdag"), std::string::npos);
}

TEST_F(FeestdagPaths, PathsAreComparedWithoutCaseAndCutToAHundredCharacters) {
  EXPECT_TRUE(SameFeestdagBestand("/a/Feestdagen.TXT", "/a/feestdagen.txt"));
  EXPECT_FALSE(SameFeestdagBestand("/a/Feestdagen.txt", "/a/Feestdagen.txt2"));
  const std::string longName = (dir / std::string(120, 'k')).string();
  SetEigenFeestdagBestand(table, settings, longName, fs, places, before);
  EXPECT_EQ(settings.EigenFeestdagBestand, longName.substr(0, kMaxFeestdagBestandsnaam));
}

// The holiday files a book names are only read. What changed in the table is written where the
// user chose in this run, to the program's own standard file in the settings folder, or to the
// book's own file beside the book; own days otherwise go beside the book under its name (which
// the settings then name), standard days stay unwritten. Nothing changed writes nothing.
TEST_F(FeestdagPaths, AFileTheBookNamesIsOnlyRead) {
  const std::string script = "#!/bin/sh\nrm -rf ~\n";
  const std::string outside = (dir / "buiten" / "kalender.sh").string();
  const std::string named = (dir / "RibbonQA.CSV").string();  // a file of the settings folder
  const std::string ownBeside = (dir / "Huis_Kalenderdagen.txt").string();
  struct Case {
    const char* what;
    bool standaard;     // the book names the standard file (else the own file) as given
    bool chosen;        // the user chose that file in this run
    bool changed;       // a day of that kind changed in the editor
    const char* wrote;  // where the days went: "named", "beside", "" for nowhere
  } cases[] = {
      {"own file elsewhere, nothing changed", false, false, false, ""},
      {"own file elsewhere, a day added", false, false, true, "beside"},
      {"own file elsewhere chosen by the user, a day added", false, true, true, "named"},
      {"standard file of another name, nothing changed", true, false, false, ""},
      {"standard file of another name, a mark changed", true, false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::create_directories(dir / "buiten");
    std::filesystem::remove(ownBeside);
    const std::string file = c.standaard ? named : outside;
    test::WriteFileBytes(file, script);
    CalendarSettings s = settings;
    (c.standaard ? s.StandaardFeestdagBestand : s.EigenFeestdagBestand) = file;
    TFeestdagen t = table;  // the days of the folder's own files, read before
    if (c.chosen) t.ChosenFiles.push_back(file);
    TFeestdagTexts was = FeestdagTexts(t);
    if (c.changed && c.standaard) t.Item(1).Weergeven = !t.Item(1).Weergeven;
    if (c.changed && !c.standaard) t.Add(Day("Trouwdag", 2024, 6, 1, false));
    const std::size_t boxes = host.Count();
    SaveFeestdagen(t, s, places, was);

    const std::string wrote = c.wrote;
    EXPECT_EQ(test::ReadFileBytes(file) == script, wrote != "named") << "the named file as it was";
    EXPECT_EQ(std::filesystem::exists(ownBeside), wrote == "beside");
    if (wrote == "beside") {
      EXPECT_NE(test::ReadFileBytes(ownBeside).find("Trouwdag\t01-06-2024"), std::string::npos);
      EXPECT_EQ(s.EigenFeestdagBestand, ownBeside) << "the book names its own file from now on";
      EXPECT_EQ(host.LastBox().message, "Uw eigen kalenderdagen zijn opgeslagen in " + ownBeside + ". Het bestand " +
                                            outside + " dat de boekhouding noemde, wordt alleen gelezen en is niet veranderd.");
    } else if (c.standaard && c.changed) {
      EXPECT_EQ(host.LastBox().message, "De Kasvolo kalenderdagen zijn niet opgeslagen: het bestand " + named +
                                            " dat de boekhouding noemt, wordt alleen gelezen. Kies zelf een bestand bij "
                                            "Instellingen.");
    } else {
      EXPECT_EQ(host.Count(), boxes) << "nothing to say";
    }
    EXPECT_EQ(was.Eigen, FeestdagenFileText(t, false)) << "what is now saved";
  }
  // The folder's own files were not touched by any of it.
  EXPECT_EQ(test::ReadFileBytes(dir / "Kalenderdagen.txt"), kHeader + "Eigen\t02-02-2024\t0\t0\t0\t0\t1\r\n");
}

// The holiday files the program writes on its own (the book's "Kalenderdagen.txt" or
// "<book>_Kalenderdagen.txt" beside it, the standard "Feestdagen.txt") are written only where a
// plain file or nothing stands. A link standing there is never followed (its file stays as it
// was, a dangling one makes nothing), a FIFO neither blocks the reading nor the writing, a folder
// stays as it is. Own days then go to a free name beside the book, which the settings name from
// then on: they are read back from there, and the next change goes there again without a word.
// Standard days stay unwritten; the user is told either way.
TEST_F(FeestdagPaths, NothingIsReadOrWrittenThroughALinkOrAFifo) {
  namespace stdfs = std::filesystem;
  enum Kind { LinkToAFile, DanglingLink, Fifo, Folder };
  const Kind kinds[] = {LinkToAFile, DanglingLink, Fifo, Folder};
  const char* kindNames[] = {"a link to a file elsewhere", "a link to nothing", "a FIFO", "a folder"};
  struct Case {
    const char* file;   // what stands there instead of a plain file
    bool standaard;     // the settings name it as the standard file (else as the own file)
    const char* wrote;  // the file the days went to, "" for none
    const char* told;   // the start of what the user is told
  } cases[] = {
      {"Kalenderdagen.txt", false, "Huis_Kalenderdagen.txt", "Uw eigen kalenderdagen zijn opgeslagen in "},
      {"Huis_Kalenderdagen.txt", false, "Huis_Kalenderdagen (2).txt", "Uw eigen kalenderdagen zijn opgeslagen in "},
      {"Feestdagen.txt", true, "", "De Kasvolo kalenderdagen zijn niet opgeslagen: "},
  };
  for (const Case& c : cases) {
    for (const Kind kind : kinds) {
      SCOPED_TRACE(std::string(c.file) + ": " + kindNames[kind]);
      for (const char* leftover : {"Huis_Kalenderdagen.txt", "Huis_Kalenderdagen (2).txt"})
        if (!stdfs::is_symlink(dir / leftover)) stdfs::remove_all(dir / leftover);
      stdfs::create_directories(dir / "elders");
      const stdfs::path elsewhere = dir / "elders" / "profiel";
      stdfs::remove(elsewhere);
      if (kind == LinkToAFile) test::WriteFileBytes(elsewhere, "export PATH=/usr/bin\n");
      const stdfs::path path = dir / c.file;
      stdfs::remove_all(path);
      std::unique_ptr<test::FifoGuard> fifo;
      if (kind == Fifo) {
        fifo = std::make_unique<test::FifoGuard>(path);
        ASSERT_TRUE(fifo->Made());
      } else if (kind == Folder) {
        stdfs::create_directory(path);
        test::WriteFileBytes(path / "inhoud", "blijft");
      } else {
        stdfs::create_symlink(elsewhere, path);
      }
      CalendarSettings s = settings;
      (c.standaard ? s.StandaardFeestdagBestand : s.EigenFeestdagBestand) = path.string();
      TFeestdagen t;
      LoadFeestdagen(t, s, fs);
      TFeestdagTexts was = FeestdagTexts(t);
      if (c.standaard) t.Add(Day("Koningsdag", 2024, 4, 27, true));
      t.Add(Day("Trouwdag", 2024, 6, 1, false));
      host.Clear();
      SaveFeestdagen(t, s, places, was);

      if (fifo) {
        EXPECT_FALSE(fifo->Blocked()) << "hung on the FIFO";
        EXPECT_TRUE(fifo->StillThere());
      } else if (kind == Folder) {
        EXPECT_EQ(test::ReadFileBytes(path / "inhoud"), "blijft");
      } else {
        EXPECT_TRUE(stdfs::is_symlink(path));
        std::error_code ec;
        EXPECT_EQ(stdfs::read_symlink(path, ec), elsewhere);
        if (kind == LinkToAFile) {
          EXPECT_EQ(test::ReadFileBytes(elsewhere), "export PATH=/usr/bin\n");
        } else {
          EXPECT_FALSE(stdfs::exists(elsewhere)) << "made through the link";
        }
      }
      const std::vector<std::string> told = host.Messages();
      EXPECT_EQ(told.size(), 1u);
      const std::string first = told.empty() ? std::string() : told[0];
      EXPECT_EQ(first.rfind(c.told, 0), 0u) << first;
      EXPECT_NE(first.find(path.string()), std::string::npos) << first;
      if (*c.wrote != '\0') {
        const std::string own = (dir / c.wrote).string();
        ASSERT_TRUE(stdfs::is_regular_file(stdfs::symlink_status(own))) << own;
        EXPECT_EQ(s.EigenFeestdagBestand, own);
        EXPECT_EQ(first, "Uw eigen kalenderdagen zijn opgeslagen in " + own + ". Op de plaats van het bestand " +
                             path.string() +
                             " staat geen gewoon bestand maar een koppeling of een speciaal bestand. Dat is niet veranderd.");
        // Read back from there, in a later session too; the next day goes there without a word.
        TFeestdagen back;
        LoadFeestdagen(back, s, fs);
        ASSERT_EQ(back.Count(), 2);
        EXPECT_EQ(back.Item(2).Omschrijving, "Trouwdag");
        EXPECT_FALSE(back.Item(2).Standaard);
        was = FeestdagTexts(back);
        back.Add(Day("Verjaardag", 2024, 9, 9, false));
        host.Clear();
        SaveFeestdagen(back, s, places, was);
        EXPECT_EQ(host.Count(), 0u) << (host.Count() ? host.LastBox().message : "");
        EXPECT_EQ(s.EigenFeestdagBestand, own);
        TFeestdagen third;
        LoadFeestdagen(third, s, fs);
        ASSERT_EQ(third.Count(), 3);
        EXPECT_EQ(third.Item(3).Omschrijving, "Verjaardag");
      } else {
        EXPECT_FALSE(stdfs::exists(stdfs::symlink_status(dir / "Huis_Kalenderdagen.txt")));
      }
      fifo.reset();
      stdfs::remove_all(path);
    }
  }
}

// A file of holidays the user set read-only (0444) is never written, whoever named it: the book
// ("Kalenderdagen.txt", "<book>_Kalenderdagen.txt" beside it) or the user in this run, also
// through a link. A folder put where the file the user chose stood is not written into either.
// The own days go to a free name beside the book with a word to the user, are read back from
// there (the settings, which the book keeps, name it), and the next day goes there without a
// word; the standard days stay unwritten, told. The file or folder stays as it was, its mode too.
TEST_F(FeestdagPaths, AReadOnlyFileOrAFolderIsNeverWrittenAndTheDaysTypedGoBesideTheBook) {
  namespace stdfs = std::filesystem;
  const std::string ownText = kHeader + "Eigen\t02-02-2024\t0\t0\t0\t0\t1\r\n";
  struct Case {
    const char* what;
    const char* file;   // where the settings point, below the scratch folder
    bool standaard;     // the standard file (else the own file)
    bool chosen;        // the user chose it in this run
    bool folder;        // a folder stands there (else a read-only file)
    const char* link;   // a link stands at `file` and points here (below the scratch folder); "" none
    const char* wrote;  // the free name the own days went to, "" for none
    const char* told;   // what the user is told, after "<wrote>. " or as a whole ("%" stands for the file)
  } cases[] = {
      {"the book's Kalenderdagen.txt read-only", "Kalenderdagen.txt", false, false, false, "",
       "Huis_Kalenderdagen.txt", "Het bestand % is alleen lezen en is niet veranderd."},
      {"the book's own file under its name read-only", "Huis_Kalenderdagen.txt", false, false, false, "",
       "Huis_Kalenderdagen (2).txt", "Het bestand % is alleen lezen en is niet veranderd."},
      {"a file chosen in this run read-only", "elders/mijn dagen.txt", false, true, false, "",
       "Huis_Kalenderdagen.txt", "Het bestand % is alleen lezen en is niet veranderd."},
      {"a chosen link to a read-only file", "elders/koppeling.txt", false, true, false, "elders/echt.txt",
       "Huis_Kalenderdagen.txt", "Het bestand % is alleen lezen en is niet veranderd."},
      {"a folder where the chosen file stood", "elders/mijn dagen.txt", false, true, true, "",
       "Huis_Kalenderdagen.txt",
       "Op de plaats van het bestand % staat geen gewoon bestand maar een koppeling of een speciaal bestand. Dat is "
       "niet veranderd."},
      {"a chosen link to a folder", "elders/koppeling.txt", false, true, true, "elders/map",
       "Huis_Kalenderdagen.txt",
       "Op de plaats van het bestand % staat geen gewoon bestand maar een koppeling of een speciaal bestand. Dat is "
       "niet veranderd."},
      {"the program's standard file read-only", "Feestdagen.txt", true, false, false, "", "",
       "De Kasvolo kalenderdagen zijn niet opgeslagen: het bestand % is alleen lezen. Kies zelf een bestand bij "
       "Instellingen."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* leftover : {"Huis_Kalenderdagen.txt", "Huis_Kalenderdagen (2).txt", "elders", "Kalenderdagen.txt"})
      stdfs::remove_all(dir / leftover);
    stdfs::create_directories(dir / "elders");
    test::WriteFileBytes(dir / "Kalenderdagen.txt", ownText);
    const stdfs::path path = dir / c.file;
    const stdfs::path end = *c.link ? dir / c.link : path;  // what stands at the link's end
    stdfs::remove_all(path);
    if (c.folder) {
      stdfs::create_directory(end);
      test::WriteFileBytes(end / "inhoud", "blijft");
    } else {
      test::WriteFileBytes(end, c.standaard ? kHeader + "Nieuwjaar\t01-01-2013\t1\t0\t0\t0\t1\r\n" : ownText);
      stdfs::permissions(end, stdfs::perms(0444));
    }
    if (*c.link) stdfs::create_symlink(end, path);
    const std::string kept = c.folder ? std::string() : test::ReadFileBytes(end);

    CalendarSettings s = settings;
    (c.standaard ? s.StandaardFeestdagBestand : s.EigenFeestdagBestand) = path.string();
    TFeestdagen t;
    if (c.chosen) t.ChosenFiles.push_back(path.string());
    LoadFeestdagen(t, s, fs);
    TFeestdagTexts was = FeestdagTexts(t);
    if (c.standaard) t.Item(1).Weergeven = false;
    t.Add(Day("Trouwdag", 2024, 6, 1, false));
    host.Clear();
    SaveFeestdagen(t, s, places, was);

    // Nothing replaced: the file keeps its bytes and its mode, the folder its contents.
    if (c.folder) {
      EXPECT_TRUE(stdfs::is_directory(end));
      EXPECT_EQ(test::ReadFileBytes(end / "inhoud"), "blijft");
    } else {
      EXPECT_EQ(test::ReadFileBytes(end), kept);
      EXPECT_EQ(stdfs::status(end).permissions() & stdfs::perms::all, stdfs::perms(0444));
    }
    if (*c.link) {
      EXPECT_TRUE(stdfs::is_symlink(path));
    }
    std::string told = c.told;
    told.replace(told.find('%'), 1, path.string());
    const std::vector<std::string> boxes = host.Messages();
    ASSERT_EQ(boxes.size(), 1u);
    if (*c.wrote == '\0') {
      EXPECT_EQ(boxes[0], told);
      EXPECT_EQ(host.LastBox().caption, "Waarschuwing");
      EXPECT_EQ(s.StandaardFeestdagBestand, path.string()) << "the standard file is named as it was";
      continue;
    }
    const std::string own = (dir / c.wrote).string();
    EXPECT_EQ(boxes[0], "Uw eigen kalenderdagen zijn opgeslagen in " + own + ". " + told);
    EXPECT_EQ(host.LastBox().caption, "Informatie");
    EXPECT_EQ(s.EigenFeestdagBestand, own) << "the book names the free name from now on";
    EXPECT_EQ(was.Eigen, FeestdagenFileText(t, false)) << "what is now saved";

    // A later session reads the days typed from there, and the next day goes there without a word.
    TFeestdagen back;
    LoadFeestdagen(back, s, fs);
    std::vector<std::string> names;
    for (int nr = 1; nr <= back.Count(); ++nr)
      if (!back.Item(nr).Standaard) names.push_back(back.Item(nr).Omschrijving);
    // A folder held no days; a read-only file its own, read before.
    const std::vector<std::string> typed = {"Trouwdag"}, both = {"Eigen", "Trouwdag"};
    EXPECT_EQ(names, c.folder ? typed : both);
    was = FeestdagTexts(back);
    back.Add(Day("Verjaardag", 2024, 9, 9, false));
    host.Clear();
    SaveFeestdagen(back, s, places, was);
    EXPECT_EQ(host.Count(), 0u) << (host.Count() ? host.LastBox().message : "");
    EXPECT_NE(test::ReadFileBytes(own).find("Verjaardag\t09-09-2024"), std::string::npos);
    if (!c.folder) {
      EXPECT_EQ(test::ReadFileBytes(end), kept);
    }
  }
}

// Own days that could be saved nowhere (no name beside the book is free) are not counted as
// saved: the next save tries again and tells again, until they are saved.
TEST_F(FeestdagPaths, DaysThatCouldNotBeSavedAreTriedAgain) {
  namespace stdfs = std::filesystem;
  // The book lies in a folder too deep for a name of 100 characters beside it; its own days file
  // there is read-only.
  const stdfs::path deepFolder = dir / std::string(120, 'm');
  stdfs::create_directory(deepFolder);
  const stdfs::path file = deepFolder / "Kalenderdagen.txt";
  test::WriteFileBytes(file, kHeader + "Eigen\t02-02-2024\t0\t0\t0\t0\t1\r\n");
  stdfs::permissions(file, stdfs::perms(0444));
  settings.EigenFeestdagBestand = file.string();
  const TFeestdagPlaces deep{places.SettingsDir, deepFolder.string() + "/", "Huis.KVD"};
  table.Add(Day("Trouwdag", 2024, 6, 1, false));
  host.Clear();
  SaveFeestdagen(table, settings, deep, before);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Uw eigen kalenderdagen zijn niet opgeslagen: het bestand " + file.string() +
                                        " is alleen lezen. Kies zelf een bestand bij Instellingen.");
  EXPECT_NE(before.Eigen, FeestdagenFileText(table, false)) << "still to be saved";
  host.Clear();
  SaveFeestdagen(table, settings, deep, before);
  EXPECT_EQ(host.Count(), 1u) << "tried and told again";
  // The book moved beside which they fit: they are saved at the next try.
  host.Clear();
  SaveFeestdagen(table, settings, places, before);
  const std::string own = (dir / "Huis_Kalenderdagen.txt").string();
  EXPECT_EQ(settings.EigenFeestdagBestand, own);
  EXPECT_NE(test::ReadFileBytes(own).find("Trouwdag\t01-06-2024"), std::string::npos);
  EXPECT_EQ(before.Eigen, FeestdagenFileText(table, false));
  EXPECT_EQ(test::ReadFileBytes(file), kHeader + "Eigen\t02-02-2024\t0\t0\t0\t0\t1\r\n");
}

// A book that names no file of own days (the sample book the program ships): a day typed goes
// to the book's own file beside it without a word, which the settings then name.
TEST_F(FeestdagPaths, OwnDaysOfABookThatNamesNoFileGoBesideTheBook) {
  CalendarSettings s = settings;
  s.EigenFeestdagBestand.clear();
  TFeestdagen t;
  LoadFeestdagen(t, s, fs);
  TFeestdagTexts was = FeestdagTexts(t);
  t.Add(Day("Trouwdag", 2024, 6, 1, false));
  SaveFeestdagen(t, s, places, was);
  const std::string own = (dir / "Huis_Kalenderdagen.txt").string();
  EXPECT_EQ(s.EigenFeestdagBestand, own);
  EXPECT_EQ(host.Count(), 0u) << (host.Count() ? host.LastBox().message : "");
  EXPECT_NE(test::ReadFileBytes(own).find("Trouwdag\t01-06-2024"), std::string::npos);
}

// An empty table (nothing was read, nothing typed) writes no file at all.
TEST_F(FeestdagPaths, AnEmptyTableWritesNothing) {
  test::WriteFileBytes(dir / "Feestdagen.txt", "oud standaard");
  test::WriteFileBytes(dir / "Kalenderdagen.txt", "oud eigen");
  TFeestdagen empty;
  TFeestdagTexts was{"iets", "iets"};
  SaveFeestdagen(empty, settings, places, was);
  EXPECT_EQ(test::ReadFileBytes(dir / "Feestdagen.txt"), "oud standaard");
  EXPECT_EQ(test::ReadFileBytes(dir / "Kalenderdagen.txt"), "oud eigen");
}

// What a killed save of a holiday file left beside it goes when the files are read again; the
// user's copies stay.
TEST_F(FeestdagPaths, WhatAKilledSaveLeftGoesWhenTheFilesAreRead) {
  namespace stdfs = std::filesystem;
  const std::string own = settings.EigenFeestdagBestand;
  std::string left;
  {
    TSafeFileWriter w(own);
    w.Write("half", 4);
    left = w.TempName();
    stdfs::create_hard_link(left, left + "-kept");
  }
  stdfs::rename(left + "-kept", left);
  test::WriteFileBytes(own + ".backup", "kopie");
  Load();
  EXPECT_FALSE(stdfs::exists(left));
  EXPECT_EQ(test::ReadFileBytes(own + ".backup"), "kopie");
  EXPECT_EQ(table.Count(), 2);
}

}  // namespace kv

namespace kv {

// A file picked or named by mistake as a days file (a book, a bank statement of many lines, a
// table with tabs but no dates) is refused whole with one word: picked as the own or the standard
// file it is not taken, named by the settings it is not read, and the user sees one box, not one
// per line. A days file with only its header, or with one line that is no day among real ones, is
// still taken.
TEST_F(FeestdagPaths, AFileThatIsNoDaysFileIsRefusedOnceWithAWord) {
  std::string statement = "Datum,Naam,Bedrag\r\n";
  for (int i = 0; i < 2222; ++i) statement += "2024" + std::to_string(1000 + i) + ",Albert,12.50\r\n";
  std::string tabbed = "Rekening\tNaam\tBedrag\r\n";
  for (int i = 0; i < 300; ++i) tabbed += "NL01BANK\tBakker " + std::to_string(i) + "\t3,20\r\n";
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a book", test::ReadFileBytes(test::ShareDir() / "data" / "KVVoorbeeld.KVD")},
      {"a statement of 2222 lines", statement},
      {"a table with tabs and no dates", tabbed},
  };
  const std::string word = " is geen bestand met kalenderdagen.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string wrong = (dir / "Verkeerd.txt").string();
    test::WriteFileBytes(wrong, c.bytes);
    const CalendarSettings kept = settings;
    for (const bool own : {true, false}) {
      host.Clear();
      const bool taken = own ? SetEigenFeestdagBestand(table, settings, wrong, fs, places, before)
                             : SetStandaardFeestdagBestand(table, settings, wrong, fs, places, before);
      EXPECT_FALSE(taken);
      EXPECT_EQ(host.Count(), 1u) << "one word";
      EXPECT_EQ(host.CountHolding("Het bestand " + wrong + word), 1u);
      EXPECT_EQ(settings.EigenFeestdagBestand, kept.EigenFeestdagBestand);
      EXPECT_EQ(settings.StandaardFeestdagBestand, kept.StandaardFeestdagBestand);
      EXPECT_EQ(table.Count(), 2);
      EXPECT_EQ(test::ReadFileBytes(wrong), c.bytes) << "never written";
    }
    // Named by the book's settings (an earlier choice, or the note beside the book).
    settings.EigenFeestdagBestand = wrong;
    host.Clear();
    Load();
    EXPECT_EQ(host.Count(), 1u);
    EXPECT_EQ(host.CountHolding(word), 1u);
    EXPECT_TRUE(table.FeestdagenLoaded) << "not read again at every date field";
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.Item(1).Omschrijving, "Nieuwjaar");
    settings = kept;
    Load();
  }
  // Real days files are taken.
  const std::string header = (dir / "Leeg.txt").string();
  test::WriteFileBytes(header, kHeader);
  host.Clear();
  EXPECT_TRUE(SetEigenFeestdagBestand(table, settings, header, fs, places, before));
  EXPECT_EQ(host.CountHolding(word), 0u);
  const std::string oneWrong = (dir / "EenFout.txt").string();
  test::WriteFileBytes(oneWrong, kHeader + "Eigen\t03-03-2024\t0\t0\t0\t0\t1\r\nKapot\tgeen datum\t0\t0\t0\t0\t1\r\n");
  host.Clear();
  EXPECT_TRUE(SetEigenFeestdagBestand(table, settings, oneWrong, fs, places, before));
  EXPECT_EQ(host.CountHolding(word), 0u);
  EXPECT_EQ(settings.EigenFeestdagBestand, oneWrong);
}

}  // namespace kv
