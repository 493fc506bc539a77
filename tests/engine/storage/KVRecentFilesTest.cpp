/*
 * Checks the list of recently opened books: adding a book, turning an entry back into a full path,
 * and making the menu entries. The tests build a list, run it through one of these functions and
 * compare the slots that Count covers. A book in the data folder is stored by its bare name, so
 * its full path and its bare name meet in one entry.
 */
#include "engine/storage/KVRecentFiles.h"

#include <gtest/gtest.h>

namespace kv {

namespace {

const std::string kData = "/home/anna/Documenten/Kasvolo/";

// Fills the slots from 0 up without a bounds check, so give it at most the four names that the
// list holds.
TRecentFiles List(std::initializer_list<const char*> names) {
  TRecentFiles r;
  for (const char* n : names) r.Files[static_cast<std::size_t>(r.Count++)] = n;
  return r;
}

std::vector<std::string> Entries(const TRecentFiles& r) {
  return std::vector<std::string>(r.Files.begin(), r.Files.begin() + r.Count);
}

}  // namespace

TEST(RecentFiles, ABookMovesToTheTopAndTheOthersMoveDown) {
  struct Case {
    const char* what;
    TRecentFiles before;
    std::string added;
    std::vector<std::string> after;
  } cases[] = {
      {"first book", List({}), "/data/a.KVD", {"/data/a.KVD"}},
      {"new book, list not full", List({"b.KVD", "c.KVD"}), "/data/a.KVD", {"/data/a.KVD", "b.KVD", "c.KVD"}},
      {"entry 3 of four moves to the top", List({"a.KVD", "b.KVD", "c.KVD", "d.KVD"}), kData + "c.KVD",
       {"c.KVD", "a.KVD", "b.KVD", "d.KVD"}},
      {"a fifth book drops entry 4", List({"a.KVD", "b.KVD", "c.KVD", "d.KVD"}), "/usb/e.KVD",
       {"/usb/e.KVD", "a.KVD", "b.KVD", "c.KVD"}},
      {"the top entry stays where it is", List({"a.KVD", "b.KVD"}), "A.kvd", {"A.kvd", "b.KVD"}},
      {"the last entry moves up", List({"a.KVD", "b.KVD", "c.KVD", "d.KVD"}), "d.KVD",
       {"d.KVD", "a.KVD", "b.KVD", "c.KVD"}},
  };
  // Two rows turn on how names are compared: the data folder is taken off before the search, so
  // kData + "c.KVD" finds "c.KVD", and case is ignored, so "A.kvd" replaces "a.KVD" in slot 0 with
  // its new spelling.
  for (const Case& c : cases) {
    TRecentFiles r = c.before;
    AddFileToLastList(r, c.added, kData);
    EXPECT_EQ(Entries(r), c.after) << c.what;
  }
}

TEST(RecentFiles, ABookInTheDataFolderIsKeptByItsBareName) {
  TRecentFiles r;
  AddFileToLastList(r, kData + "Huishouden.KVD", kData);
  AddFileToLastList(r, "Huishouden.KVD", kData);
  EXPECT_EQ(Entries(r), std::vector<std::string>{"Huishouden.KVD"});
  // A sub-folder of the data folder is another folder.
  AddFileToLastList(r, kData + "oud/Huishouden.KVD", kData);
  EXPECT_EQ(r.Count, 2);
  EXPECT_EQ(RecentFilePath(r.Files[0], kData), kData + "oud/Huishouden.KVD");
  EXPECT_EQ(RecentFilePath(r.Files[1], kData), kData + "Huishouden.KVD");
}

TEST(RecentFiles, BackupsTheDefaultBookAndEmptyNamesAreNotListed) {
  for (const char* name : {"", "KASVOLO.KVD", "/home/anna/kasvolo.kvd", "/home/anna/Backups/Huis_Backup1.KVU",
                           "Huis mrt-2024.kvu"}) {
    TRecentFiles r = List({"a.KVD", "b.KVD"});
    AddFileToLastList(r, name, kData);
    EXPECT_EQ(Entries(r), (std::vector<std::string>{"a.KVD", "b.KVD"})) << name;
  }
}

TEST(RecentFiles, TheMenuShowsOneEntryPerBookAndHidesTheRest) {
  const std::string longName = "/home/anna/Documenten/Boekhoudingen/Familie Jansen/Huishouden 2024.KVD";
  const TRecentFiles r = List({"Huishouden.KVD", longName.c_str()});
  auto entries = RecentFileEntries(r, true);
  // Tags count up from 2501 by slot, hidden entries included.
  EXPECT_EQ(entries[0].Tag, 2501);
  EXPECT_TRUE(entries[0].Visible);
  EXPECT_EQ(entries[0].Caption, "Huishouden.KVD");
  EXPECT_TRUE(entries[1].Visible);
  // The first 3 and the last 37 characters stay, joined by three dots: 43 characters in all.
  EXPECT_EQ(entries[1].Caption, "/ho...en/Familie Jansen/Huishouden 2024.KVD");
  EXPECT_EQ(entries[2].Tag, 2503);
  EXPECT_FALSE(entries[2].Visible);
  EXPECT_EQ(entries[3].Tag, 2504);
  EXPECT_FALSE(entries[3].Visible);
  entries = RecentFileEntries(r, false);
  EXPECT_EQ(entries[1].Caption, "Huishouden 2024.KVD");
}

}  // namespace kv
