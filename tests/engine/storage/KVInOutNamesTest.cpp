/*
 * Checks the words shown for money coming in and going out of a source or group, and the text file
 * that keeps the user's own choice of them. The words sit in two session tables, one for source
 * types and one for group types, with a Naam, In and Uit cell in each row. A lookup goes from an
 * index in the book to a type and from there to a row; storing and loading treat both tables as
 * one run of lines, source rows first. Each test builds its own Fixture, so changed words don't
 * reach the next test.
 */
#include "engine/storage/KVInOutNames.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/platform/KVClock.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

// Member order matters: session is built from clock, and folder from dir. The closing slash is
// needed because tests append names to folder directly.
struct Fixture {
  TFixedClock clock{EncodeDate(2024, 3, 1)};
  Session session{clock};
  Book book;
  test::TempDir dir;
  std::string folder = dir.Path().string() + "/";

  // Returns the index the lookups take. Indexes start at 1, so after five additions 0, -1 and 6
  // are all outside the list.
  int AddBron(uint8_t type) {
    WBronnen b;
    b.Brontype = type;
    return book.Bronnen.Add(b);
  }
  int AddGroep(uint8_t type) {
    WGroepen g;
    g.Groeptype = type;
    return book.Groepen.Add(g);
  }
};

std::string Lines(int from, int to) {
  std::string s;
  for (int i = from; i <= to; ++i) s += "regel " + std::to_string(i) + "\r\n";
  return s;
}

}  // namespace

TEST(InOutNames, SourcesGetTheWordsOfTheirType) {
  Fixture f;
  const int bank = f.AddBron(1);
  const int vast = f.AddBron(3);
  const int dividend = f.AddBron(8);
  const int vreemd = f.AddBron(20);
  const int zonder = f.AddBron(kBrontypeZonder);
  EXPECT_EQ(InOutName(f.book, f.session, bank, true), "Inkomsten");
  EXPECT_EQ(InOutName(f.book, f.session, vast, false), "Af");
  EXPECT_EQ(InOutName(f.book, f.session, dividend, false), "Dividend");
  EXPECT_EQ(InOutName(f.book, f.session, vreemd, true), "Inkomsten");  // row 13 "Geen"
  EXPECT_EQ(InOutName(f.book, f.session, zonder, false), "Uitgaven");
  for (int outside : {0, -1, 6}) EXPECT_EQ(InOutName(f.book, f.session, outside, true), "") << outside;

  // In this mode type 3 gives up its own "Af" for the general "Uitgaven".
  f.book.Opties.BronTypeMode = true;
  EXPECT_EQ(InOutName(f.book, f.session, vast, true), "Inkomsten");
  EXPECT_EQ(InOutName(f.book, f.session, vast, false), "Uitgaven");
  // Types from 8 on keep their table words in source-type mode.
  EXPECT_EQ(InOutName(f.book, f.session, dividend, true), "-");
  EXPECT_EQ(InOutName(f.book, f.session, dividend, false), "Dividend");
}

TEST(InOutNames, GroupsGetTheWordsOfTheirGroupType) {
  Fixture f;
  ScriptedDialogHost host;
  const int inkomsten = f.AddGroep(1);
  const int kapot = f.AddGroep(9);
  EXPECT_EQ(GroupInOutName(f.book, f.session, inkomsten, true), "Bij");
  // Index 0 gives no words and no box, so the single box counted further down can only come from
  // the bad group type.
  EXPECT_EQ(GroupInOutName(f.book, f.session, 0, true), "");
  EXPECT_EQ(host.Count(), 0u);
  // A group type outside the table has no words; that is a fault the report names.
  EXPECT_EQ(GroupInOutName(f.book, f.session, kapot, true), "");
  EXPECT_EQ(host.Count(), 1u);
  f.book.Opties.BronTypeMode = true;
  EXPECT_EQ(GroupInOutName(f.book, f.session, inkomsten, false), "Uitgaven");
}

TEST(InOutNames, TheUsersWordsSurviveStoreAndLoad) {
  Fixture f;
  f.session.BrontypeInUitNamen[3].In = "Ontvangen \xE2\x82\xAC";
  f.session.GroeptypeInUitNamen[4].Uit = "Opgenomen";
  // A cell holds 20 characters; "Een naam die veel te" is exactly 20, and the rest is lost on the
  // way through the file.
  f.session.BrontypeInUitNamen[5].Naam = "Een naam die veel te lang is";
  ASSERT_TRUE(StoreInOutNames(f.session, f.folder));
  const std::string bytes = test::ReadFileBytes(f.dir / "InOutNames.txt");
  EXPECT_NE(bytes.find("Ontvangen \x80\r\n"), std::string::npos);  // Windows-1252 on disk

  // A second session still has the built-in words, so what it shows after loading can only come
  // from the file.
  Fixture g;
  LoadInOutName(g.session, f.folder);
  EXPECT_EQ(g.session.BrontypeInUitNamen[3].In, "Ontvangen \xE2\x82\xAC");
  EXPECT_EQ(g.session.GroeptypeInUitNamen[4].Uit, "Opgenomen");
  EXPECT_EQ(g.session.BrontypeInUitNamen[5].Naam, "Een naam die veel te");
}

TEST(InOutNames, AShortFileReplacesOnlyTheSourceRows) {
  Fixture f;
  // Fourteen source rows of three cells use up 42 lines, which leaves nothing for the group table.
  test::WriteFileBytes(f.dir / "InOutNames.txt", Lines(1, 42));
  LoadInOutName(f.session, f.folder);
  EXPECT_EQ(f.session.BrontypeInUitNamen[0].Naam, "regel 1");
  EXPECT_EQ(f.session.BrontypeInUitNamen[13].Uit, "regel 42");
  EXPECT_EQ(f.session.GroeptypeInUitNamen[0].Naam, "Variabel");
  EXPECT_EQ(f.session.GroeptypeInUitNamen[4].Uit, "Uitgaven");

  // Two group rows and one cell more.
  test::WriteFileBytes(f.dir / "InOutNames.txt", Lines(1, 49));
  LoadInOutName(f.session, f.folder);
  EXPECT_EQ(f.session.GroeptypeInUitNamen[2].Naam, "regel 49");
  EXPECT_EQ(f.session.GroeptypeInUitNamen[2].In, "Bij");
}

TEST(InOutNames, ALongLineFillsOneCellAndTheNextLineTheNext) {
  Fixture f;
  // The name differs in case from the one the store writes, and the lines end in a bare line feed;
  // loading has to accept both. Characters 21 to 30 are dropped instead of spilling into In.
  test::WriteFileBytes(f.dir / "inoutnames.TXT", "123456789012345678901234567890\nVolgende\n");
  LoadInOutName(f.session, f.folder);
  EXPECT_EQ(f.session.BrontypeInUitNamen[0].Naam, "12345678901234567890");
  EXPECT_EQ(f.session.BrontypeInUitNamen[0].In, "Volgende");
  EXPECT_EQ(f.session.BrontypeInUitNamen[0].Uit, "");  // read past the end of the file
}

TEST(InOutNames, AMissingFileLeavesTheTables) {
  Fixture f;
  LoadInOutName(f.session, f.folder + "weg/");
  EXPECT_EQ(f.session.BrontypeInUitNamen[2].In, "Aflossing");
}

TEST(InOutNames, AFileThatCannotBeWrittenIsReported) {
  Fixture f;
  ScriptedDialogHost host;
  EXPECT_FALSE(StoreInOutNames(f.session, f.folder + "bestaat-niet/"));
  ASSERT_EQ(host.Count(), 1u);
  // Position 0 from rfind means the message starts with this text; what follows the carriage
  // return is left open.
  EXPECT_EQ(host.LastBox().message.rfind("Fout bij het openen van/schrijven naar bestand: " + f.folder +
                                             "bestaat-niet/InOutNames.txt\r",
                                         0),
            0u);
}

TEST(InOutNames, TheShippedFileHoldsTheBuiltInWords) {
  Fixture f;
  ASSERT_TRUE(StoreInOutNames(f.session, f.folder));
  // A change to a built-in word therefore needs the same change in the shipped file, byte for
  // byte.
  EXPECT_EQ(test::ReadFileBytes(test::ShareDir() / "InOutNames.txt"), test::ReadFileBytes(f.dir / "InOutNames.txt"));
}

}  // namespace kv
