// The "Speciale Tools" that work on the book and the settings files: each asks first and a
// "Nee" changes nothing; the attachment tools change exactly the remarks that name what they
// look for.
#include <gtest/gtest.h>

#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/mainwindow/KZSpecialTools.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/ODialog.h"

namespace kv::test {
namespace {

// Runs each tool directly on a small book or ribbon table, with a scripted dialog host in place of
// the user. The constructor puts bracketed attachment names in three kinds of remark: on a source,
// on a relation and on a transaction remark. A test queues the answers in the order the tool will
// ask for them, calls the tool, then checks its result, the data and the last box shown. The book
// is declared before the builder because the builder is constructed from it.
class SpecialTools : public ::testing::Test {
protected:
  SpecialTools() : builder(book, 2024, 2024) {
    bron = builder.Bron("Bank", 1);
    book.Bronnen[bron].Opmerking = "Contract [/home/jan/Kasvolo/Scans/2024/bank.pdf] en [elders.pdf]";
    KVRelaties r;
    r.Naam = "Bakker";
    r.Opmerkingen = "Bon [/HOME/JAN/KASVOLO/bon.pdf]";
    relatie = book.Relaties.Add(r);
    WOSRemark w;
    w.Opmerking = "Zie [/andere/map/polis.pdf]";
    remark = book.WOSRemarks.Add(w);
  }
  ScriptedDialogHost host;
  Book book;
  BookBuilder builder;
  int bron = 0, relatie = 0, remark = 0;
};

TEST_F(SpecialTools, AttachmentsBelowTheDataFolderBecomeRelative) {
  host.Answer(mrNo);
  // A refusal gives -1, so it can't be mistaken for a count of changed attachments.
  EXPECT_EQ(ToolsDirectoriesRelatief(book, "/home/jan/Kasvolo/"), -1);
  EXPECT_EQ(book.Bronnen[bron].Opmerking, "Contract [/home/jan/Kasvolo/Scans/2024/bank.pdf] en [elders.pdf]");

  host.Answer(mrYes);
  // Two names qualify, bank.pdf and bon.pdf. The name elders.pdf has no folder to take off.
  EXPECT_EQ(ToolsDirectoriesRelatief(book, "/home/jan/Kasvolo/"), 2);
  // The data folder, its closing slash included, gives way to one backslash. The rest of the path
  // keeps its own slashes and case.
  EXPECT_EQ(book.Bronnen[bron].Opmerking, "Contract [\\Scans/2024/bank.pdf] en [elders.pdf]");
  EXPECT_EQ(book.Relaties[relatie].Opmerkingen, "Bon [\\bon.pdf]") << "the folder is compared in capitals";
  EXPECT_EQ(book.WOSRemarks[remark].Opmerking, "Zie [/andere/map/polis.pdf]") << "outside the data folder";
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(SpecialTools, ReplacingTextInAttachmentsFindsAnyCaseAndWritesCapitals) {
  // The queue follows the tool's order: the question, the text to find, then the text to put in
  // its place.
  host.Answer(mrYes);
  host.AnswerInput("scans", true);
  host.AnswerInput("Archief", true);
  EXPECT_EQ(ToolsZoekEnVervangTekstBijlagen(book), 1);
  // Just the matched part is put in capitals; the path around it keeps its case.
  EXPECT_EQ(book.Bronnen[bron].Opmerking, "Contract [/home/jan/Kasvolo/ARCHIEF/2024/bank.pdf] en [elders.pdf]");
  EXPECT_EQ(host.LastBox().message, "SCANS vervangen door ARCHIEF");

  // An empty text is refused; a cancelled one ends quietly.
  const std::string before = book.Bronnen[bron].Opmerking;
  host.Answer(mrYes);
  // No replacement text is queued, as the empty search text already ends the tool.
  host.AnswerInput("", true);
  EXPECT_EQ(ToolsZoekEnVervangTekstBijlagen(book), -1);
  EXPECT_EQ(host.LastBox().message, "De tekst mag niet leeg zijn!");
  host.Answer(mrYes);
  host.AnswerInput("bank", true);
  // Here the cancel comes at the second input, after a valid search text, and still gives -1 with
  // the remark as it was.
  host.AnswerInput("", false);
  EXPECT_EQ(ToolsZoekEnVervangTekstBijlagen(book), -1);
  EXPECT_EQ(book.Bronnen[bron].Opmerking, before);
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(SpecialTools, SortingByDateAsksFirst) {
  TFixedClock clock(EncodeDate(2024, 12, 31));
  Session session(clock);
  const int kas = builder.Bron("Kas", 1);
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bron, kas, EncodeDate(2024, 3, 1), 5, "Eerst")));
  // The insertions leave "Eerst" in front. Moving its date from 1 to 20 March puts it behind
  // "Later" of 9 March, so a real sort must swap the two.
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bron, kas, EncodeDate(2024, 3, 9), 5, "Later")));
  // Out of order as a damaged book may be.
  book.WOS.First()->Datum = EncodeDate(2024, 3, 20);
  host.Answer(mrNo);
  EXPECT_FALSE(ToolsDateSort(book));
  EXPECT_EQ(book.WOS.First()->Omschrijving, "Eerst");
  host.Answer(mrYes);
  EXPECT_TRUE(ToolsDateSort(book));
  EXPECT_EQ(book.WOS.First()->Omschrijving, "Later");
  EXPECT_EQ(book.WOS.First()->Next()->Omschrijving, "Eerst");
}

TEST_F(SpecialTools, TheRibbonBackupIsOfferedWithItsDateAndTheShippedSettingsComeBackUnasked) {
  TempDir dir;
  const std::string backup = dir.Path().string() + "/";
  TRibSettingsArray table;
  table.AddRibSetting(1, 0, "X", 1);
  // No answer is queued: without a backup file the tool gives a message and asks nothing.
  EXPECT_FALSE(ToolsRibbonBackup(table, backup, DutchFormatSettings()));
  EXPECT_EQ(host.LastBox().message, "Geen backup gevonden: " + backup + "ribbonSettings.csv");
  EXPECT_EQ(table.Count(), 1);

  WriteFileBytes(backup + "ribbonSettings.csv", ReadFileBytes(ShareDir() / "ribbonSettings_orig.csv"));
  host.Answer(mrNo);
  EXPECT_FALSE(ToolsRibbonBackup(table, backup, DutchFormatSettings()));
  // The date in the question depends on the file, so only the start of the text is compared; rfind
  // from position 0 gives 0 exactly when the message begins with it.
  EXPECT_EQ(host.LastBox().message.rfind("Wilt u de backup van de Ribbon instellingen terug zetten?\r\rDe backup is van ", 0),
            0u);
  EXPECT_EQ(table.Count(), 1);
  host.Answer(mrYes);
  EXPECT_TRUE(ToolsRibbonBackup(table, backup, DutchFormatSettings()));
  EXPECT_GT(table.Count(), 1);

  // The shipped settings: from the settings folder, else from the program's own files; no
  // question either way.
  TRibSettingsArray fresh;
  host.Clear();
  EXPECT_TRUE(ToolsResetRibbonSettings(fresh, backup, ShareDir().string() + "/"));
  // Equality with a table that started empty shows that the restore put the file's entries in
  // place of the old ones and did not add to them.
  EXPECT_EQ(fresh.Entries(), table.Entries());
  EXPECT_EQ(host.Count(), 0u) << "no question: " << (host.Count() ? host.LastBox().message : "");

  // A backup that cannot be read leaves the settings the program holds.
  WriteFileBytes(backup + "ribbonSettings.csv", "RibbonSettings: 1.0\r\n3\r\n1\t1\tBestandOpen\t0\r\nx\ty\r\n");
  host.Clear();
  host.Answer(mrYes);
  EXPECT_FALSE(ToolsRibbonBackup(table, backup, DutchFormatSettings()));
  // The table equalled `fresh` before the failed restore, so `fresh` serves as the copy to compare
  // with.
  EXPECT_EQ(table.Entries(), fresh.Entries());
}

}  // namespace
}  // namespace kv::test
