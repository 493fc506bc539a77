// What the search dialog and the export settings keep in their window-data blocks, and how
// they read them back.
#include <gtest/gtest.h>

#include "ScriptedDialogHost.h"
#include "engine/platform/KVBinary.h"
#include "engine/tools/export/KVExportOSSettings.h"
#include "engine/tools/KVFormData.h"
#include "engine/tools/search/KVZoekOmschr.h"

namespace kv {
namespace {

// Checks how two dialogs keep their values in a block at fixed offsets: a text is a 16-bit count
// followed by UTF-16 units, and a year, date part or flag is one 16-bit word. The search tests go
// through Show, which fills a TZoekOmschr from the block, and Close, which puts its values back,
// so a later opening sees what an earlier one left. The export tests write and read a settings
// record directly, and the block must be marked as in use before stored values are read. Every
// test begins with a zeroed block, which reads as a dialog that was never used.
TEST(FormData, TextsAreCountedUtf16Units) {
  TFormDataBlock block{};
  EXPECT_TRUE(PutFormText(block, 17, 140, "Prijs € 5 😀"));
  EXPECT_EQ(GetUInt16(&block[17]), 12u);  // the emoji takes two units
  // The units start at 19, after the two-byte count. "Prijs " fills units 0 to 5, so the euro sign
  // is unit 6, at byte 31.
  EXPECT_EQ(GetUInt16(&block[19 + 2 * 6]), 0x20ACu);
  std::string back;
  EXPECT_TRUE(GetFormText(block, 17, 140, back));
  EXPECT_EQ(back, "Prijs € 5 😀");
  // A text that does not fit leaves the block alone; a stored length beyond the room is not read.
  EXPECT_FALSE(PutFormText(block, 17, 5, "zes tekens"));
  // The refused text has 10 units against room for 5; the count of 12 shows that not even the
  // length was written before the refusal.
  EXPECT_EQ(GetUInt16(&block[17]), 12u);
  // One more than the room of 140. The output string is filled beforehand so that a string left
  // alone can be told from one that was emptied.
  PutUInt16(&block[17], 141);
  back = "ongewijzigd";
  EXPECT_FALSE(GetFormText(block, 17, 140, back));
  EXPECT_EQ(back, "ongewijzigd");
  EXPECT_THROW(PutFormWord(block, 618, 1), std::out_of_range);
}

class ZoekOmschr : public ::testing::Test {
protected:
  TFormDataBlock block{};
  // SearchRemarks must be set before Show, which chooses the caption, the prompt and the stored
  // fields by it. startYear is the year proposed when the block supplies none, and is itself kept
  // between 2015 and 2022.
  TZoekOmschr Open(bool remarks, int startYear = 2024) {
    TZoekOmschr z;
    z.SearchRemarks = remarks;
    z.Show(block, 2015, 2022, startYear);
    return z;
  }
};

TEST_F(ZoekOmschr, ANeverUsedDialogIsEmptyWithinTheBooksYears) {
  TZoekOmschr z = Open(false);
  EXPECT_EQ(z.Caption, "Omschrijving zoeken");
  EXPECT_EQ(z.Prompt, "In omschrijving zoeken op: ");
  EXPECT_EQ(z.Text, "");
  EXPECT_EQ(z.MinYear, 2015);
  EXPECT_EQ(z.MaxYear, 2022);
  EXPECT_EQ(z.FirstYear, 2022);  // this year, kept within the book's years
  EXPECT_EQ(z.LastYear, 2022);
  // The other side of the limit: 2010 lies before the book's first year and is raised to 2015.
  TZoekOmschr r = Open(true, 2010);
  EXPECT_EQ(r.Caption, "Opmerking zoeken");
  EXPECT_EQ(r.Prompt, "In opmerking zoeken op: ");
  EXPECT_EQ(r.FirstYear, 2015);
}

TEST_F(ZoekOmschr, DescriptionAndRemarkSearchesAreKeptApart) {
  TZoekOmschr z = Open(false);
  z.Text = "huur";
  z.FirstYearChosen(2016);
  z.Close(block);
  // Opened on the block that was just closed: the empty text shows that a remark search does not
  // pick up the stored description text.
  TZoekOmschr r = Open(true);
  EXPECT_EQ(r.Text, "");
  r.Text = "garantie";
  r.FirstYearChosen(2018);
  r.LastYearChosen(2019);
  r.Close(block);

  // The layout of the block.
  EXPECT_EQ(GetUInt16(&block[17]), 4u);
  EXPECT_EQ(GetUInt16(&block[19]), 'h');
  EXPECT_EQ(GetUInt16(&block[317]), 8u);
  EXPECT_EQ(GetUInt16(&block[319]), 'g');
  // Per kind of search the last year comes before the first: 609 and 611 for remarks, 613 and 615
  // for descriptions. No last year was chosen for the description search, so its 2022 is the value
  // Show proposed.
  EXPECT_EQ(GetUInt16(&block[609]), 2019u);
  EXPECT_EQ(GetUInt16(&block[611]), 2018u);
  EXPECT_EQ(GetUInt16(&block[613]), 2022u);
  EXPECT_EQ(GetUInt16(&block[615]), 2016u);

  // Fresh dialogs replace the old objects, so the values below can only have come from the block.
  z = Open(false);
  EXPECT_EQ(z.Text, "huur");
  EXPECT_EQ(z.FirstYear, 2016);
  EXPECT_EQ(z.LastYear, 2022);
  r = Open(true);
  EXPECT_EQ(r.Text, "garantie");
  EXPECT_EQ(r.FirstYear, 2018);
  EXPECT_EQ(r.LastYear, 2019);
}

TEST_F(ZoekOmschr, StoredValuesThatDoNotFitAreNotTaken) {
  PutUInt16(&block[17], 141);  // longer than the field allows
  PutUInt16(&block[615], 2014);  // before the book's first year
  PutUInt16(&block[613], 2020);
  TZoekOmschr z = Open(false, 2021);
  EXPECT_EQ(z.Text, "");
  // Each stored year is judged on its own: 2014 is outside 2015 to 2022 and leaves the proposed
  // 2021, while 2020 is within it and is taken.
  EXPECT_EQ(z.FirstYear, 2021);  // left as it was
  EXPECT_EQ(z.LastYear, 2020);
}

TEST_F(ZoekOmschr, TheYearsHoldEachOtherInOrder) {
  TZoekOmschr z = Open(false);
  // Set directly, without the Chosen methods, to give a known range before the limits are tried.
  z.FirstYear = 2017;
  z.LastYear = 2019;
  z.FirstYearChosen(2021);  // after the last year: pulled back to it
  EXPECT_EQ(z.FirstYear, 2019);
  // Both years are 2019 by now, so 2016 would put the last year before the first.
  z.LastYearChosen(2016);  // before the first year: becomes the first year
  EXPECT_EQ(z.LastYear, 2019);
  // The last year moves up first, to 2020; 2018 then lies before it and is accepted unchanged.
  z.LastYearChosen(2020);
  z.FirstYearChosen(2018);
  EXPECT_EQ(z.FirstYear, 2018);
  EXPECT_EQ(z.LastYear, 2020);
}

TEST_F(ZoekOmschr, TheSearchCoversWholeYearsAndNeedsAText) {
  ScriptedDialogHost host;
  TZoekOmschr z = Open(true);
  z.FirstYear = 2017;
  z.LastYear = 2018;
  TZoekOpdracht o;
  EXPECT_FALSE(PrepareZoekOpdracht(z, o));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().caption, "Informatie");
  EXPECT_EQ(host.LastBox().message, "Geen zoekopdracht ingevoerd!");

  z.Text = "garantie and not tv";
  ASSERT_TRUE(PrepareZoekOpdracht(z, o));
  EXPECT_EQ(o.AppState, 31);
  EXPECT_EQ(o.Van, EncodeDate(2017, 1, 1));
  EXPECT_EQ(o.Tot, EncodeDate(2018, 12, 31));
  // Case does not count in the match. The first text has "garantie" and no "tv"; the second has
  // both, so the "and not" part rejects it.
  EXPECT_TRUE(CheckZoekString(o.Zoek, "Garantie wasmachine"));
  EXPECT_FALSE(CheckZoekString(o.Zoek, "Garantie TV"));
}

class ExportSettings : public ::testing::Test {
protected:
  TFormDataBlock block{};
};

TEST_F(ExportSettings, FirstTimeGivesExportTxtAndTheWholeBook) {
  const TExportOSSettings s = ReadExportOSBlock(block, 2018, 2021);
  EXPECT_EQ(s.FileName, "Export.txt");
  EXPECT_FALSE(s.Extended);
  EXPECT_FALSE(s.Tab);
  EXPECT_EQ(s.StartDate, EncodeDate(2018, 1, 1));
  EXPECT_EQ(s.EndDate, EncodeDate(2021, 12, 31));
}

TEST_F(ExportSettings, StoredValuesComeBack) {
  TExportOSSettings s;
  s.FileName = "/home/jan/uitvoer.csv";
  s.Extended = true;
  s.Tab = true;
  s.StartDate = EncodeDate(2019, 2, 3);
  s.EndDate = EncodeDate(2020, 11, 30);
  WriteExportOSBlock(block, s);
  EXPECT_EQ(GetUInt16(&block[19]), 21u);
  EXPECT_EQ(GetUInt16(&block[601]), 1u);
  EXPECT_EQ(GetUInt16(&block[603]), 1u);
  // A date takes three words, year, month and day: the start date from 605 to 609, the end date
  // from 611 to 615.
  EXPECT_EQ(GetUInt16(&block[605]), 2019u);
  EXPECT_EQ(GetUInt16(&block[609]), 3u);
  EXPECT_EQ(GetUInt16(&block[615]), 30u);
  // Only a block that holds stored values is read.
  EXPECT_EQ(ReadExportOSBlock(block, 2018, 2021).FileName, "Export.txt");
  // Writing does not set this mark itself, so whoever stores the values has to set it too, or the
  // next read gives the defaults.
  MarkFormDataInUse(block);
  const TExportOSSettings back = ReadExportOSBlock(block, 2018, 2021);
  EXPECT_EQ(back.FileName, s.FileName);
  EXPECT_TRUE(back.Extended);
  EXPECT_TRUE(back.Tab);
  EXPECT_EQ(back.StartDate, s.StartDate);
  EXPECT_EQ(back.EndDate, s.EndDate);
}

TEST_F(ExportSettings, ALongNameIsNotStoredAndABadDateFallsBack) {
  TExportOSSettings s;
  s.FileName = "vorige.txt";
  s.StartDate = EncodeDate(2019, 1, 1);
  s.EndDate = EncodeDate(2019, 12, 31);
  WriteExportOSBlock(block, s);
  MarkFormDataInUse(block);
  // 289 units is the longest name that is stored. With 290 the write leaves the earlier name in
  // place, so the read after it still gives the 289 letters.
  s.FileName = std::string(289, 'a');
  WriteExportOSBlock(block, s);
  EXPECT_EQ(ReadExportOSBlock(block, 2018, 2021).FileName, std::string(289, 'a'));
  s.FileName = std::string(290, 'b');
  WriteExportOSBlock(block, s);
  EXPECT_EQ(ReadExportOSBlock(block, 2018, 2021).FileName, std::string(289, 'a'));

  PutUInt16(&block[613], 2);  // 30 February
  const TExportOSSettings back = ReadExportOSBlock(block, 2018, 2021);
  // The end date was stored as 31 December 2019, so month 2 makes it a day that does not exist.
  // That discards both dates, the valid start date too, and the book's whole range is used.
  EXPECT_EQ(back.StartDate, EncodeDate(2018, 1, 1));
  EXPECT_EQ(back.EndDate, EncodeDate(2021, 12, 31));
}

TEST(ExportFileName, AnEmptyNameIsRefused) {
  ScriptedDialogHost host;
  EXPECT_TRUE(CheckExportFileName("Export.txt"));
  EXPECT_FALSE(CheckExportFileName(""));
  EXPECT_EQ(host.LastBox().caption, "Waarschuwing");
  EXPECT_EQ(host.LastBox().message, "U heeft geen bestandsnaam voor de exportfile opgegeven!");
}

}  // namespace
}  // namespace kv
