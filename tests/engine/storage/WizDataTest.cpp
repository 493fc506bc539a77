/*
 * Tests how the wizard's data files become a table of groups with sources, and how the ticked
 * groups are stepped through. Most tests write a small file into a temporary folder, load it under
 * its numbered name and read the table back, while the scripted host collects the messages. A line
 * starting with # opens a group, $ names its picture, and other lines are sources of the group
 * read last. The final test uses the shipped files instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/platform/KVFmxUtils.h"
#include "engine/storage/KVWizUnit.h"
#include "engine/storage/KV_ImpExpImportlabels.h"

namespace kv {
namespace {

struct DataFixture {
  test::TempDir dir;
  ScriptedDialogHost host;
  // Built from dir, so dir has to stay declared above it: members are initialised in the order of
  // their declaration.
  std::string folder = dir.Path().string() + "/";
  TWizGroepTabel table;

  bool Load(const std::string& text, int n = 3) {
    test::WriteFileBytes(dir / WizDataFileName(n), text);
    return LoadItems(folder, n, table);
  }
  const TWizGroep& G(int g) const { return table.Groepen[static_cast<std::size_t>(g)]; }
};

TEST(WizardData, ReadsGroupsPicturesAndSources) {
  DataFixture f;
  // The digit after the comma is the type and the value after = the tick. Blank lines are skipped,
  // also in the middle of a group.
  ASSERT_TRUE(f.Load("#Inkomsten,1=1\r\n"
                     "$geld-32.png\r\n"
                     "Salaris,3=1\r\n"
                     "\r\n"
                     "Rente=0\r\n"
                     "#Wonen,2=0\r\n"
                     "Huur,4=1\r\n"
                     "Diverse uitgaven=1\r\n"
                     "#Na de uitgaven,1=x\r\n"));
  EXPECT_TRUE(f.host.Messages().empty());
  EXPECT_EQ(f.table.Count, 3);
  // The income column is what lies before the first expense group, whatever comes after it.
  EXPECT_EQ(f.table.InkomstenCount, 1);

  EXPECT_EQ(f.G(1).Naam, "Inkomsten");
  EXPECT_EQ(f.G(1).Groeptype, 1);
  EXPECT_TRUE(f.G(1).Aangevinkt);
  EXPECT_EQ(f.G(1).Plaatje, "geld-32.png");
  ASSERT_EQ(f.G(1).BronCount, 2);
  EXPECT_EQ(f.G(1).BronNamen[0], "Salaris");
  EXPECT_EQ(f.G(1).Brontype[0], 3);
  EXPECT_TRUE(f.G(1).BronAangevinkt[0]);
  // A source without a type is a variable expense.
  EXPECT_EQ(f.G(1).BronNamen[1], "Rente");
  EXPECT_EQ(f.G(1).Brontype[1], 6);
  EXPECT_FALSE(f.G(1).BronAangevinkt[1]);

  EXPECT_EQ(f.G(2).Naam, "Wonen");
  EXPECT_FALSE(f.G(2).Aangevinkt);
  EXPECT_EQ(f.G(2).Brontype[0], 4);
  EXPECT_EQ(f.G(2).Brontype[1], 6);
  EXPECT_TRUE(f.G(2).Plaatje.empty());
  EXPECT_FALSE(f.G(3).Aangevinkt);  // only "1" ticks
}

TEST(WizardData, NamesAndPicturesAreCutToTheirFields) {
  DataFixture f;
  const std::string longName(45, 'g');
  // Bare line feeds are accepted as well as the pairs used above. Names that are too long are cut,
  // from 45 to 40 and from 35 to 30, and the file still loads.
  ASSERT_TRUE(f.Load("#" + longName + ",1=1\n$" + std::string(35, 'p') + "\nBron,5=1\n"));
  EXPECT_EQ(f.G(1).Naam, std::string(40, 'g'));
  EXPECT_EQ(f.G(1).Plaatje, std::string(30, 'p'));
}

TEST(WizardData, ABrokenFileIsReportedAndKeepsWhatWasRead) {
  std::string tooManyGroups, tooManySources = "#Veel,2=1\n";
  // One group and one source more than the limits of 23 and 30, so the last accepted entry sits
  // exactly on the limit.
  for (int g = 1; g <= 24; ++g) tooManyGroups += "#Groep " + std::to_string(g) + ",2=1\nBron=1\n";
  for (int s = 1; s <= 31; ++s) tooManySources += "Bron " + std::to_string(s) + "=1\n";
  struct Case {
    const char* what;
    std::string text;
    int groups;
    int sourcesOfLast;
  };
  const std::vector<Case> cases = {
      {"source before any group", "Bron=1\n#Groep,2=1\n", 0, 0},
      {"picture before any group", "\n$plaatje.png\n#Groep,2=1\n", 0, 0},
      {"more than 23 groups", tooManyGroups, 23, 1},
      {"more than 30 sources", tooManySources, 1, 30},
      {"group without its type", "#Groep,1=1\nBron=1\n#Zonder=1\nBron=1\n", 1, 1},
      {"type that is no digit", "#Groep,1=1\nBron,x=1\n", 1, 0},
  };
  // Reading stops at the first bad line: in the first case the valid group after it is not read.
  // What came before stays, so 30 of the 31 sources are kept, while a source with type x does not
  // count at all.
  for (const Case& c : cases) {
    DataFixture f;
    EXPECT_FALSE(f.Load(c.text)) << c.what;
    EXPECT_EQ(f.table.Count, c.groups) << c.what;
    if (c.groups > 0) {
      EXPECT_EQ(f.G(c.groups).BronCount, c.sourcesOfLast) << c.what;
    }
    ASSERT_EQ(f.host.Count(), 1u) << c.what;
    const std::string& box = f.host.LastBox().message;
    EXPECT_EQ(box.rfind("Fout bij het openen van/lezen uit bestand: " + f.folder + "WZDAT3.DAT", 0), 0u) << box;
    EXPECT_NE(box.find("Wizard data file"), std::string::npos) << box;
    EXPECT_NE(box.find("Functie: KVWizUnit - LoadItems"), std::string::npos) << box;
  }
}

TEST(WizardData, AMissingFileIsReportedAndLeavesAnEmptyTable) {
  DataFixture f;
  // A count left over from an earlier load must not survive a failed one, or the table would seem
  // to hold groups.
  f.table.Count = 5;
  EXPECT_FALSE(LoadItems(f.folder, 2, f.table));
  EXPECT_EQ(f.table.Count, 0);
  ASSERT_EQ(f.host.Count(), 1u);
  EXPECT_NE(f.host.LastBox().message.find("WZDAT2.DAT"), std::string::npos);
}

TEST(WizardData, TickedGroupsAreSteppedThrough) {
  DataFixture f;
  ASSERT_TRUE(f.Load("#A,1=1\n#B,1=0\n#C,2=1\n#D,2=0\n"));
  EXPECT_EQ(NextTickedGroep(f.table, 0, 1), 1);
  // Steps over B, which is not ticked. A result of 0 means that no ticked group is left in that
  // direction, and starting from 0 finds the first one.
  EXPECT_EQ(NextTickedGroep(f.table, 1, 1), 3);
  EXPECT_EQ(NextTickedGroep(f.table, 3, 1), 0);
  EXPECT_EQ(NextTickedGroep(f.table, 3, -1), 1);
  EXPECT_EQ(NextTickedGroep(f.table, 1, -1), 0);
}

// The shipped data files read without a report, and every source their standard label files
// name is one of the file's sources.
TEST(WizardData, TheShippedFilesFitTogether) {
  ScriptedDialogHost host;
  const std::string share = test::ShareDir().string() + "/";
  for (int n = 1; n <= kWizDataFiles; ++n) {
    TWizGroepTabel table;
    ASSERT_TRUE(LoadItems(share, n, table)) << n;
    EXPECT_GT(table.InkomstenCount, 0) << n;
    EXPECT_LT(table.InkomstenCount, table.Count) << n;
    Book book;
    for (int g = 1; g <= table.Count; ++g) {
      const TWizGroep& grp = table.Groepen[static_cast<std::size_t>(g)];
      if (!grp.Plaatje.empty()) {
        EXPECT_FALSE(FindFileIgnoringCase(share + "Bitmaps/", grp.Plaatje).empty()) << grp.Plaatje;
      }
      for (int s = 0; s < grp.BronCount; ++s) {
        // The label import finds its sources by name, so the book needs nothing else.
        WBronnen b;
        b.Naam = grp.BronNamen[static_cast<std::size_t>(s)];
        book.Bronnen.Add(b);
      }
    }
    const std::string labels = share + WizLabelFileName(n);
    // Every entry that finds its source adds its labels; count the entries of the file.
    const std::string text = test::ReadFileBytes(labels);
    int entries = 0;
    // An entry starts with # at the beginning of a line. The line feed is part of the search, so a
    // # inside a label is not counted.
    for (std::size_t p = text.find("\n#"); p != std::string::npos; p = text.find("\n#", p + 1)) ++entries;
    const TILImportResult r = ImportIL(book, labels, TILFlags{}, true, true, false);
    EXPECT_TRUE(r.Read) << n;
    EXPECT_TRUE(host.Messages().empty()) << n;
    int sourcesWithLabels = 0;
    for (int s = 1; s <= book.Bronnen.Count(); ++s) {
      bool has = false;
      for (const ImportLabel& l : book.ImportLabels) has = has || l.BronNummer == s;
      // An entry can give its source an account number instead of labels, so either one counts.
      // The total equals the number of entries when each finds a source of its own; a misspelled
      // name makes it one too low.
      sourcesWithLabels += has || book.Bronnen[s].Rekeningnummer > 0;
    }
    EXPECT_EQ(sourcesWithLabels, entries) << n;
  }
}

}  // namespace
}  // namespace kv
