// Report files: a worksheet saved and read back whole, the plain part and the cipher behind it,
// damaged and foreign files, the password steps, a save that fails, the backup and save-as
// rules, the defaults file and the favourites.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/core/KVCodeer.h"
#include "engine/core/KVRijnDaelEncrypt.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVDateCore.h"
#include "engine/reports/KVReportFile.h"
#include "engine/reports/KVReportShape.h"
#include "engine/storage/KVPasswords.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// A worksheet of 20 rows and 8 columns with everything a report file keeps.
TReportContents ReportFileSample() {
  // Cells are addressed as column, then row, both from 1, so Cell(8, 20) is the last corner of
  // this sheet. The two texts after it lie one column and one row outside, and the round trip
  // expects them to be dropped.
  TReportSheet sheet;
  TReportView view;
  sheet.RowCount = 20;
  sheet.ColCount = 8;
  sheet.Cell(1, 1).Text = "Maand";
  sheet.Cell(2, 1).Text = "Uitgaven \xE2\x82\xAC";  // the euro sign travels through the code page
  sheet.Cell(2, 2).Text = "=Som(B3,B14)";
  sheet.Cell(8, 20).Text = "hoek";
  sheet.Cell(9, 1).Text = "buiten de kolommen";
  sheet.Cell(1, 21).Text = "buiten de rijen";
  view.Cell(1, 1).Flags = 0x200000 | 0x10;
  view.Cell(2, 2).Flags = 0x800000;
  view.Cell(2, 2).Decimals = 3;
  // This value fills all four bytes of the flags and sets the top bit, so a narrowed or
  // sign-extended flag word would show after reading.
  view.Cell(8, 20).Flags = 0xDEADBEEF;
  TReportContents c;
  CollectReportCells(sheet, view, c);
  TReportHeader& h = c.Header;
  // The size is set again in the header and has to match the sheet: 20 x 8 gives 160 cells, the
  // number the offsets into the image count on in the tests below.
  h.RowCount = 20;
  h.ColCount = 8;
  h.Fonts[0] = FontRecord{"Arial", 10, 0, 1};
  h.Fonts[1] = FontRecord{"Courier New", 12, 0x0000FF, 2};
  h.Fonts[2] = FontRecord{"Times", 8, 0x00FF00, 4};
  h.BackColors = {0xFFFFFF, 0x123456, 0xABCDEF, 0x010203};
  // Heights run from 18 to 37 and widths from 60 to 130 without a repeat, so a shift by one row or
  // column in the file would be noticed. Index 0 belongs to row 1 and to column 1.
  for (std::size_t r = 0; r < 20; ++r) h.RowHeights[r] = static_cast<uint8_t>(18 + r);
  for (std::size_t k = 0; k < 8; ++k) h.ColumnWidths[k] = static_cast<uint16_t>(60 + 10 * k);
  h.PrintOnePageWide = 0;
  h.PrintPortrait = 1;
  h.PrintSelection = 1;
  h.PrintOptimiseWidths = 0;
  h.PrintFontScale = 90;
  h.PrintPageScale = 80;
  h.PrintAutoFont = 1;
  h.PrintAutoSelection = 1;
  h.FixedCols = 2;
  h.FixedRows = 3;
  h.FixedOn = 1;
  h.Image[1000] = 0x5A;  // reserved bytes travel unchanged
  for (int k = 0; k < 2; ++k) {
    // The loop counter moves the area one column, and also sets the kind and the direction of
    // series 2. The two charts therefore differ, and reading them back in the wrong order cannot
    // pass.
    TReportChart chart = NewReportChart(TGridRect{3 + k, 4, 6 + k, 12});
    chart.ChartKind = static_cast<uint8_t>(k);
    // A range is column, first row, last row: {1, 3, 14} stands for A3 to A14. Series count from
    // 1, which is why the first one filled here has index 1.
    chart.XRange[1] = {1, 3, 14};
    chart.YRange[1] = {2, 3, 14};
    chart.YRange[2] = {3, 3, 14};
    chart.SerieInColumns[2] = static_cast<uint8_t>(k);
    chart.SerieNames[1] = "=B1";
    chart.SerieNames[2] = "Inkomsten";
    chart.Titles.Header1 = "Per maand";
    chart.Settings.GraphType = 0;
    chart.Reserved[7] = 9;
    c.Charts.push_back(chart);
  }
  return c;
}

TReportOpenInput ReportFileInput() {
  // Input for reports without a password. The callback fails the running test as soon as a
  // password is requested, and its false then counts as Cancel, so the open still comes to an end.
  TReportOpenInput in;
  in.AskPassword = [](const std::string&, std::string&) {
    ADD_FAILURE() << "no password is asked";
    return false;
  };
  return in;
}

// A plain image written as a report without password, as the program writes one.
void WriteUnprotectedReport(const fs::path& file, std::string image) {
  // The image comes in by value because it is scrambled in place. The first kReportPlainBytes
  // bytes are skipped, since a reader needs the version and header before it can decipher the
  // rest. An ASSERT may stand here because the function returns void; it leaves this helper, not
  // the test that called it.
  TFileKey key{};
  ASSERT_TRUE(DeriveFileKey(kGeenWachtwoord, key));
  ScrambleBuffer(image, static_cast<int>(kReportPlainBytes), false, key);
  test::WriteFileBytes(file, image);
}

// Takes a copy, so the caller's contents keep their own password field and save time.
std::string SavedPlainImage(TReportContents c) {
  // The image as the save makes it: the no-password check text in the field.
  c.Header.RandomByte1 = 3;
  c.Header.RandomByte2 = 4;
  // The time has to be in the header before the check string is made from it. The two bytes and
  // the time passed below must equal those in the header, because the check depends on all three.
  c.Header.SaveTime = EncodeDate(2026, 5, 1);
  c.Header.PasswordField = MakeCheckString(kGeenWachtwoord, 3, 4, c.Header.SaveTime);
  return ReportImage(c);
}

}  // namespace

// Characters the code page lacks cannot be kept: the save says in which cells, once, and only
// when there are such cells (the euro sign and accented letters of the code page fit).
TEST(ReportFile, ASaveSaysWhichCellsLostCharactersOutsideTheCodePage) {
  // The host records the message boxes of the code under test, so a test can count them and
  // compare their texts.
  ScriptedDialogHost host;
  test::TempDir dir;
  const std::string file = (dir / "Tekens.KRP").string();
  TReportContents fits = ReportFileSample();
  // The options are the AES password, the save time and the two random bytes. Fixed values make
  // the saved bytes repeatable.
  ASSERT_TRUE(SaveReportFile(file, fits, {"", EncodeDate(2026, 5, 1), 1, 2}));
  // The streamed LastBox() is evaluated only when the expectation fails, which is when there is a
  // box to show.
  EXPECT_EQ(host.Count(), 0u) << host.LastBox().message;

  TReportSheet sheet;
  TReportView view;
  sheet.RowCount = 10;
  sheet.ColCount = 4;
  // The literal is split because a hex escape takes every hex digit that follows it: without the
  // break the 2 would become part of \x9A.
  sheet.Cell(2, 3).Text = "\xE2\x88\x9A" "2";      // square root sign
  sheet.Cell(1, 5).Text = "L\xC4\x97\xC5\xA1\xC5\xB3";  // a Lithuanian word
  sheet.Cell(3, 1).Text = "Caf\xC3\xA9 \xE2\x82\xAC";    // fits
  TReportContents lost;
  CollectReportCells(sheet, view, lost);
  // The header is borrowed from the sample, so its size has to be set back to the 10 x 4 of this
  // sheet; otherwise it would announce 160 cells where 40 were collected.
  lost.Header = fits.Header;
  lost.Header.RowCount = 10;
  lost.Header.ColCount = 4;
  // A5 comes before B3, although B3 was filled first and lies higher on the sheet: the list runs
  // by column, then by row.
  EXPECT_EQ(ReportCellsLosingCharacters(lost), (std::vector<std::string>{"A5", "B3"}));
  ASSERT_TRUE(SaveReportFile(file, lost, {"", EncodeDate(2026, 5, 1), 1, 2}));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "Het rapport is opgeslagen, maar een rapportbestand kan niet elk teken bewaren. In de cellen A5 en B3 "
            "staan tekens die als het dichtstbijzijnde teken of als \"?\" zijn opgeslagen.");
  // The file itself is written as always, with what the code page holds.
  const TReportOpened opened = OpenReportFile(file, ReportFileInput());
  ASSERT_EQ(opened.End, TReportOpenEnd::Opened);
  TReportSheet back;
  TReportView backView;
  PutReportCells(opened.Contents, back, backView);
  EXPECT_EQ(back.Cell(3, 1).Text, "Caf\xC3\xA9 \xE2\x82\xAC");
  // The root sign takes three bytes in UTF-8 but leaves one question mark: the replacement goes by
  // character, and the 2 behind it stays.
  EXPECT_EQ(back.Cell(2, 3).Text, "?2");
}

// Chart titles and series names go through the same code page: the save names each one that
// lost characters beside the cells, chart by chart; those that fit (the euro sign, an accented
// letter, a cell reference) are not named.
TEST(ReportFile, ASaveNamesTheChartTitlesAndSeriesNamesThatLostCharacters) {
  ScriptedDialogHost host;
  test::TempDir dir;
  const std::string file = (dir / "Grafieken.KRP").string();
  struct TCase {
    const char* what;
    std::function<void(TReportContents&)> change;
    const char* message;  // empty: no message
  };
  // A full message is head, the places from the table, and tail. The rows of the table hold just
  // the middle part, so a change in the fixed wording is made here once.
  const char* const head = "Het rapport is opgeslagen, maar een rapportbestand kan niet elk teken bewaren. ";
  const char* const tail = " staan tekens die als het dichtstbijzijnde teken of als \"?\" zijn opgeslagen.";
  const TCase cases[] = {
      {"everything fits",
       [](TReportContents& c) {
         c.Charts[0].Titles.Header1 = "Caf\xC3\xA9 \xE2\x82\xAC per maand";
         c.Charts[1].SerieNames[3] = "Gas m\xC2\xB3";
       },
       ""},
      {"a title and a series name",
       [](TReportContents& c) {
         // Charts[0] is called "grafiek 1" in the message, as the list of charts starts at 0 and
         // the user's count at 1. Series names are already kept from 1, so SerieNames[2] is "serie
         // 2".
         c.Charts[0].Titles.Header1 = "\xCE\xA9-meting";           // Greek capital omega
         c.Charts[1].SerieNames[2] = "Stroom \xE2\x89\x88 kWh";   // almost equal to
       },
       "In de titel van grafiek 1 en in de naam van serie 2 van grafiek 2"},
      {"every title of a chart, beside two cells",
       [](TReportContents& c) {
         // These texts go straight into the contents without a sheet. Each entry is column, row,
         // text, so {1, 5} is A5 and {2, 3} is B3.
         c.Texts.push_back({1, 5, "\xE2\x88\x9A" "2"});
         c.Texts.push_back({2, 3, "L\xC4\x97\xC5\xA1\xC5\xB3"});
         TGraphTitles& t = c.Charts[1].Titles;
         // One arrow in all five titles makes the message list them in its fixed order: title,
         // subtitle, X axis, Y axis, right Y axis.
         t.Header1 = t.Header2 = t.XTitle = t.YTitle = t.Y2Title = "\xE2\x86\x92 rechts";
       },
       "In de cellen A5 en B3, in de titel van grafiek 2, in de ondertitel van grafiek 2, in de titel van de X-as "
       "van grafiek 2, in de titel van de Y-as van grafiek 2 en in de titel van de rechter Y-as van grafiek 2"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from a fresh sample, because both the change and the save itself write
    // into the contents.
    TReportContents contents = ReportFileSample();
    c.change(contents);
    // One host serves all the cases and keeps its boxes, so the count is taken relative to the
    // number before this save.
    const std::size_t before = host.Count();
    ASSERT_TRUE(SaveReportFile(file, contents, {"", EncodeDate(2026, 5, 1), 1, 2}));
    if (*c.message == 0) {
      EXPECT_EQ(host.Count(), before) << host.LastBox().message;
      continue;
    }
    ASSERT_EQ(host.Count(), before + 1);
    EXPECT_EQ(host.LastBox().message, std::string(head) + c.message + tail);
  }
  // The file keeps what the code page holds: the arrow became a question mark.
  const TReportOpened opened = OpenReportFile(file, ReportFileInput());
  // The cases all saved to the same file, so this is the last row of the table, with the arrow in
  // every title of chart 2. A row added behind it would change what is read here.
  ASSERT_EQ(opened.End, TReportOpenEnd::Opened);
  EXPECT_EQ(opened.Contents.Charts[1].Titles.Header1, "? rechts");
}

TEST(ReportFile, AWorksheetSavedAndOpenedComesBackWholeBehindAPlainHeader) {
  ScriptedDialogHost host;
  test::TempDir dir;
  const std::string file = (dir / "Maanden.KRP").string();
  TReportContents saved = ReportFileSample();
  // A quarter of a day is six in the morning, so the save time carries a fraction as well as a
  // date. The save puts the time and the bytes 17 and 201 into saved.Header, which the comparison
  // of the plain part relies on.
  ASSERT_TRUE(SaveReportFile(file, saved, {"", EncodeDate(2026, 5, 1) + 0.25, 17, 201}));
  EXPECT_EQ(saved.Header.PasswordField, kGeenWachtwoord) << "an empty field becomes the no-password value";

  // The first 1674 bytes are the plain version word and header; the rest is enciphered.
  const std::string bytes = test::ReadFileBytes(file);
  // In memory the field holds the no-password value, but the file holds the check string made from
  // it. The copy gets that check string back, so that its image can be compared byte for byte with
  // the file.
  TReportContents plainCopy = saved;
  plainCopy.Header.PasswordField = MakeCheckString(kGeenWachtwoord, 17, 201, saved.Header.SaveTime);
  const std::string plain = ReportImage(plainCopy);
  // Scrambling changes bytes but not their number, so the lengths agree even though the contents
  // behind the header differ.
  ASSERT_EQ(bytes.size(), plain.size());
  EXPECT_EQ(bytes.substr(0, kReportPlainBytes), plain.substr(0, kReportPlainBytes));
  EXPECT_NE(bytes.substr(kReportPlainBytes), plain.substr(kReportPlainBytes));
  EXPECT_EQ(GetUInt16(reinterpret_cast<const uint8_t*>(bytes.data())), 4);

  const TReportOpened opened = OpenReportFile(file, ReportFileInput());
  ASSERT_EQ(opened.End, TReportOpenEnd::Opened);
  const TReportContents& c = opened.Contents;
  // The sample is built anew because the save has altered the header of saved.
  const TReportContents expected = ReportFileSample();
  EXPECT_EQ(c.Header.RowCount, 20);
  EXPECT_EQ(c.Header.ColCount, 8);
  EXPECT_EQ(c.Header.Fonts, expected.Header.Fonts);
  EXPECT_EQ(c.Header.BackColors, expected.Header.BackColors);
  EXPECT_EQ(c.Header.RowHeights, expected.Header.RowHeights);
  EXPECT_EQ(c.Header.ColumnWidths, expected.Header.ColumnWidths);
  // The fields are walked through as member pointers in one braced list, which compiles only while
  // they all have the same type. A field of another type needs its own expectation.
  for (auto field : {&TReportHeader::PrintOnePageWide, &TReportHeader::PrintPortrait, &TReportHeader::PrintSelection,
                     &TReportHeader::PrintOptimiseWidths, &TReportHeader::PrintFontScale,
                     &TReportHeader::PrintPageScale, &TReportHeader::PrintAutoFont,
                     &TReportHeader::PrintAutoSelection, &TReportHeader::FixedCols, &TReportHeader::FixedRows,
                     &TReportHeader::FixedOn})
    EXPECT_EQ(c.Header.*field, expected.Header.*field);
  EXPECT_EQ(c.Header.Image[1000], 0x5A);
  // Opening turns the check string from the file back into the no-password value, so the contents
  // can be saved again as they are.
  EXPECT_EQ(c.Header.PasswordField, kGeenWachtwoord);
  EXPECT_EQ(c.Flags, expected.Flags);
  EXPECT_EQ(c.Decimals, expected.Decimals);

  TReportSheet sheet;
  TReportView view;
  // A leftover in a cell that is inside the used size but has no text in the report.
  sheet.Cell(5, 5).Text = "was er al";
  PutReportCells(c, sheet, view);
  EXPECT_EQ(sheet.Cell(2, 1).Text, "Uitgaven \xE2\x82\xAC");
  EXPECT_EQ(sheet.Cell(2, 2).Text, "=Som(B3,B14)");
  EXPECT_EQ(sheet.Cell(8, 20).Text, "hoek");
  EXPECT_EQ(sheet.Cell(5, 5).Text, "") << "opening empties every cell first";
  EXPECT_EQ(sheet.Cell(9, 1).Text, "") << "cells outside the used size are not saved";
  EXPECT_EQ(sheet.Cell(1, 21).Text, "");
  EXPECT_EQ(view.Cell(8, 20).Flags, 0xDEADBEEFu);
  EXPECT_EQ(view.Cell(2, 2).Decimals, 3);

  ASSERT_EQ(c.Charts.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    const TReportChart& a = c.Charts[k];
    const TReportChart& b = expected.Charts[k];
    EXPECT_EQ(a.AreaLeft, b.AreaLeft);
    EXPECT_EQ(a.AreaRight, b.AreaRight);
    EXPECT_EQ(a.AreaTop, b.AreaTop);
    EXPECT_EQ(a.AreaBottom, b.AreaBottom);
    EXPECT_EQ(a.ChartKind, b.ChartKind);
    EXPECT_EQ(a.SerieInColumns, b.SerieInColumns);
    EXPECT_EQ(a.XRange, b.XRange);
    EXPECT_EQ(a.YRange, b.YRange);
    EXPECT_EQ(a.SerieNames, b.SerieNames);
    EXPECT_EQ(a.Titles.Header1, "Per maand");
    EXPECT_EQ(a.Reserved, b.Reserved);
    EXPECT_EQ(a.Settings.SerieLine, b.Settings.SerieLine);
  }
  EXPECT_TRUE(host.Boxes().empty());
}

TEST(ReportFile, ACellTextIsStoredWithItsPlaceItsLengthAndAClosingZero) {
  // The decimals are left empty here on purpose to keep the input small; the image still ends with
  // a byte for each of the 50 cells.
  TReportContents c;
  c.Header.RowCount = 10;
  c.Header.ColCount = 5;
  c.Flags.assign(50, 0);
  c.Texts = {{3, 7, "abc"}};
  const std::string image = ReportImage(c);
  // Behind the plain part come four bytes of flags per cell, 4 x 50 = 200, and then the first
  // text.
  const std::size_t at = kReportPlainBytes + 4 * 50;
  // Read in order: column 3, row 7, length 4 (three letters and the closing zero), the text, and
  // FF FF as the end of the texts, with the low byte of each word first. That makes 2 + 2 + 2 + 4
  // + 2 = 12 bytes. The explicit 12 is needed because the string contains zeros, and the literal
  // is split because a, b and c are hex digits.
  EXPECT_EQ(image.substr(at, 12), std::string("\x03\x00\x07\x00\x04\x00" "abc\0\xFF\xFF", 12));
  EXPECT_EQ(static_cast<uint8_t>(image[at + 12]), 0) << "no charts";
  EXPECT_EQ(image.size(), at + 12 + 1 + 50) << "then one decimals byte per cell";
}

TEST(ReportFile, DamagedAndForeignFilesGiveANewWorksheetWithTheirMessage) {
  test::TempDir dir;
  const TReportContents sample = ReportFileSample();
  const std::string good = SavedPlainImage(sample);
  // The texts start after 4 x 160 = 640 bytes of flags. The searches for the FF FF end marker
  // begin here, because the header holds the colour 0xFFFFFF, whose bytes would be found first.
  const std::size_t texts = kReportPlainBytes + 4 * 20 * 8;
  struct TDamage {
    const char* what;
    std::function<void(std::string&)> spoil;
    bool warning;  // the "not a report" warning rather than an error report
  };
  // Each case spoils one thing in a valid image. A version word of 0 or 5 means the file is not
  // taken for a report at all and gives the warning; with a known version, an impossible size,
  // place or count, or a file that stops too early, gives an error that names the file.
  const TDamage cases[] = {
      {"version 0", [](std::string& b) { b[0] = 0; }, true},
      {"version 5", [](std::string& b) { b[0] = 5; }, true},
      {"501 rows", [](std::string& b) { PutUInt16(reinterpret_cast<uint8_t*>(&b[2]), 501); }, false},
      {"0 columns", [](std::string& b) { PutUInt16(reinterpret_cast<uint8_t*>(&b[4]), 0); }, false},
      {"text in column 27", [&](std::string& b) { PutUInt16(reinterpret_cast<uint8_t*>(&b[texts]), 27); }, false},
      {"text in row 501", [&](std::string& b) { PutUInt16(reinterpret_cast<uint8_t*>(&b[texts + 2]), 501); }, false},
      {"nine charts",
       [&](std::string& b) {
         // The chart count follows the end marker of the texts.
         const std::size_t end = b.find(std::string("\xFF\xFF", 2), texts);
         // The count is a single byte right behind the two bytes of the marker.
         b[end + 2] = 9;
       },
       false},
      {"a chart area beyond column 26",
       [&](std::string& b) {
         const std::size_t end = b.find(std::string("\xFF\xFF", 2), texts);
         // Skips the marker and the count byte, 3 together, and then goes 24 bytes into the first
         // chart, where 27 is one beyond the last column.
         PutInt32(reinterpret_cast<uint8_t*>(&b[end + 3 + 24]), 27);
       },
       false},
      {"cut inside the formats", [](std::string& b) { b.resize(kReportPlainBytes + 30); }, false},
  };
  for (const TDamage& d : cases) {
    SCOPED_TRACE(d.what);
    // A new host for each case, so that exactly one box can be demanded from each damaged file.
    ScriptedDialogHost host;
    const fs::path file = dir / "Kapot.KRP";
    std::string image = good;
    // The damage is done in the plain image and enciphered afterwards. Deciphering then gives the
    // reader exactly this value at this place; a byte changed in the finished file would not do
    // that for the part behind the header.
    d.spoil(image);
    WriteUnprotectedReport(file, image);
    const TReportOpened opened = OpenReportFile(file.string(), ReportFileInput());
    EXPECT_EQ(opened.End, TReportOpenEnd::NewSheet);
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(host.Boxes()[0].type, d.warning ? TMsgDlgType::mtWarning : TMsgDlgType::mtError);
    if (d.warning) {
      EXPECT_EQ(host.Boxes()[0].message, kReportNotAReport);
    } else {
      EXPECT_NE(host.Boxes()[0].message.find("Kapot.KRP"), std::string::npos) << host.Boxes()[0].message;
    }
  }
  // The same file unspoilt opens, and a missing one is only missing.
  ScriptedDialogHost host;
  WriteUnprotectedReport(dir / "Goed.KRP", good);
  EXPECT_EQ(OpenReportFile((dir / "Goed.KRP").string(), ReportFileInput()).End, TReportOpenEnd::Opened);
  // A file that does not exist gets its own end and no box, so telling the user is left to the
  // caller.
  EXPECT_EQ(OpenReportFile((dir / "Weg.KRP").string(), ReportFileInput()).End, TReportOpenEnd::Missing);
  EXPECT_TRUE(host.Boxes().empty());
}

TEST(ReportFile, OldFilesComeInWithTheirSizesScaledAndTheirOwnRules) {
  ScriptedDialogHost host;
  test::TempDir dir;
  // A version-1 file: the 1292-byte header, old column widths, no fixed rows.
  std::string image(2 + kReportOldHeaderSize, '\0');
  // Offsets below are written as 2 + n: two bytes for the version word, then the place n within
  // the header.
  auto* p = reinterpret_cast<uint8_t*>(image.data());
  PutUInt16(p, 1);
  PutUInt16(p + 2, 12);
  PutUInt16(p + 4, 6);
  // With the scale of 1.25 used below, 20 becomes 25, 40 becomes 50, and 50 becomes 62.5, which
  // rounds up to 63.
  p[2 + 146] = 20;        // row 1
  p[2 + 266] = 40;        // old width of column 1
  p[2 + 266 + 5] = 50;    // of column 6
  // A newer-style width for column 1. Had it been used, the result would be 125 instead of the 50
  // that comes from the old width.
  PutUInt16(p + 2 + 326, 100);
  // The check string is made with zeros because the rest of this header, including the random
  // bytes and the save time, is zero.
  PutShortString(p + 2 + 298, 16, MakeCheckString(kGeenWachtwoord, 0, 0, 0));
  // From here the string grows and may move in memory, so p must not be used any more. The block
  // itself is four flag bytes for each of the 12 x 6 cells.
  image += std::string(4 * 12 * 6, '\0');
  // The text "ab" in column 2, row 3, with length 3 for two letters and the zero, then the end
  // marker: 11 bytes. The file stops here, without a chart count or decimals.
  image += std::string("\x02\x00\x03\x00\x03\x00" "ab\0\xFF\xFF", 11);
  TFileKey key{};
  ASSERT_TRUE(DeriveFileKey(kGeenWachtwoord, key));
  // The old header is shorter, so the enciphered part begins earlier than in later files and the
  // old offset has to be used.
  ScrambleBuffer(image, static_cast<int>(kReportOldPlainBytes), false, key);
  test::WriteFileBytes(dir / "Oud.KRP", image);
  TReportOpenInput in = ReportFileInput();
  in.ScreenScale = 1.25;
  // The worksheet on screen has four fixed rows. A version-1 file knows none, and the result has
  // to be 1 row and switched off, not these values.
  in.Current.FixedOn = 1;
  in.Current.FixedRows = 4;
  const TReportOpened opened = OpenReportFile((dir / "Oud.KRP").string(), in);
  ASSERT_EQ(opened.End, TReportOpenEnd::Opened);
  const TReportHeader& h = opened.Contents.Header;
  EXPECT_EQ(h.RowHeights[0], 25);
  EXPECT_EQ(h.ColumnWidths[0], 50) << "old widths win and are scaled";
  EXPECT_EQ(h.ColumnWidths[5], 63);
  // Once converted, the old widths are emptied, so the header holds a single set of widths.
  EXPECT_EQ(h.OldColumnWidths[0], 0);
  EXPECT_EQ(h.FixedRows, 1);
  EXPECT_EQ(h.FixedOn, 0);
  ASSERT_EQ(opened.Contents.Texts.size(), 1u);
  EXPECT_EQ(opened.Contents.Texts[0].Text, "ab");
  EXPECT_TRUE(opened.Contents.Charts.empty());
  EXPECT_TRUE(opened.Contents.Decimals.empty()) << "a file that ends after its texts leaves the decimals alone";

  // Version 2 is never an AES file, whatever its byte says.
  TReportContents c = ReportFileSample();
  c.Header.UseRijndael = 0;
  std::string v2 = SavedPlainImage(c);
  PutUInt16(reinterpret_cast<uint8_t*>(v2.data()), 2);
  // Set to 1 in the finished image, after the check string was made for an unprotected file.
  // Opening has to ignore it and report UseRijndael as 0.
  v2[2 + 759] = 1;
  // A version-2 file stores old-layout charts; this one has none.
  const std::size_t end = v2.find(std::string("\xFF\xFF", 2), kReportPlainBytes + 4 * 160);
  // Keeps the end marker and drops the chart count, the charts and the decimals behind it, so that
  // an old-layout chart can be put in their place.
  v2.resize(end + 2);
  // Its chart is of the old 5432-byte layout, converted: area, ranges of series 1..20, names.
  std::string old(kReportOldChartSize, '\0');
  auto* o = reinterpret_cast<uint8_t*>(old.data());
  PutInt32(o + 20, 3);   // AreaLeft
  PutInt32(o + 24, 6);   // AreaRight
  PutInt32(o + 28, 4);   // AreaTop
  PutInt32(o + 32, 12);  // AreaBottom
  o[36] = 1;             // series 1 in a column
  PutUInt16(o + 56, 1);  // X of series 1: column A, rows 3..14
  PutUInt16(o + 58, 3);
  PutUInt16(o + 60, 14);
  // Each range takes 6 bytes, three words. The X ranges of 20 series fill 56 to 175 and the Y
  // ranges follow at 176, so series 20, with index 19, starts at 176 + 114 = 290.
  PutUInt16(o + 176 + 6 * 19, 2);  // Y of series 20: column B from row 3
  PutUInt16(o + 178 + 6 * 19, 3);
  PutUInt16(o + 180 + 6 * 19, 14);
  o[316] = 1;  // a line chart
  // A name takes 61 bytes, a length byte and room for 60 characters, so the twentieth starts 61 x
  // 19 = 1159 bytes into the names.
  PutShortString(o + 3212 + 61 * 19, 60, "Twintigste");
  // The chart count, one byte, has to come before the chart itself. No decimals follow, which a
  // file of this age may leave out.
  v2 += '\1';
  v2 += old;
  WriteUnprotectedReport(dir / "Twee.KRP", v2);
  const TReportOpened two = OpenReportFile((dir / "Twee.KRP").string(), ReportFileInput());
  ASSERT_EQ(two.End, TReportOpenEnd::Opened);
  EXPECT_EQ(two.Contents.Header.UseRijndael, 0);
  ASSERT_EQ(two.Contents.Charts.size(), 1u);
  const TReportChart& chart = two.Contents.Charts[0];
  EXPECT_EQ(chart.AreaLeft, 3);
  EXPECT_EQ(chart.AreaBottom, 12);
  EXPECT_EQ(chart.ChartKind, rckLine);
  EXPECT_EQ(chart.XRange[1], (TReportRange{1, 3, 14}));
  EXPECT_EQ(chart.YRange[20], (TReportRange{2, 3, 14}));
  EXPECT_EQ(chart.SerieNames[20], "Twintigste");
  // The old layout has room for 20 series; the next one in the new layout has to stay unset
  // instead of picking up bytes from what follows the ranges.
  EXPECT_FALSE(chart.YRange[21].IsSet());
  EXPECT_TRUE(host.Boxes().empty());
}

TEST(ReportFile, PasswordsOpenSilentlyWithTheBooksPasswordAndAllowThreeTries) {
  test::TempDir dir;
  const TDateTime now = EncodeDate(2026, 5, 2);
  // Scrambled under "Geheim12": the book's password opens it without regard to case.
  TReportContents scrambled = ReportFileSample();
  scrambled.Header.PasswordField = "Geheim12";
  const std::string sFile = (dir / "S.KRP").string();
  {
    ScriptedDialogHost host;
    ASSERT_TRUE(SaveReportFile(sFile, scrambled, {"", now, 1, 2}));
  }
  // AES under "Sleutel-Lang-42".
  TReportContents aes = ReportFileSample();
  aes.Header.UseRijndael = 1;
  // For AES the password is given twice: in the header, and in the save options, from which the
  // enciphering takes it. The failing-save test shows that the options may not leave it empty.
  aes.Header.PasswordField = "Sleutel-Lang-42";
  const std::string aFile = (dir / "A.KRP").string();
  {
    ScriptedDialogHost host;
    ASSERT_TRUE(SaveReportFile(aFile, aes, {"Sleutel-Lang-42", now, 5, 6}));
  }
  const std::string aesBytes = test::ReadFileBytes(aFile);
  // The password field sits 678 bytes into the header, behind the two bytes of the version word.
  EXPECT_EQ(GetShortString(reinterpret_cast<const uint8_t*>(aesBytes.data()) + 2 + 678, 16), "")
      << "an AES report keeps no password in its plain header";

  struct TTry {
    const char* what;
    std::string file;
    std::string bookPassword, bookAes;
    std::vector<std::string> typed;  // "" stands for Cancel
    std::vector<int> answers;        // to the wrong-password question
    TReportOpenEnd end;
    // How often the password callback is called, a cancelled call included.
    int asked;
  };
  // The wrong-password question also follows the third miss, hence three answers there. The two
  // protections end in opposite ways: three misses give a new sheet for a scrambled report but
  // stop for AES, while No after a miss stops for a scrambled report and gives a new sheet for
  // AES. Case counts for AES, so the book's password in other case falls through to asking.
  const TTry tries[] = {
      {"scrambled, the book's password in other case", sFile, "GEHEIM12", "", {}, {}, TReportOpenEnd::Opened, 0},
      {"scrambled, typed right after one miss", sFile, "", "", {"fout1", "geheim12"}, {mrYes},
       TReportOpenEnd::Opened, 2},
      {"scrambled, three misses", sFile, "", "", {"fout1", "fout2", "fout3"}, {mrYes, mrYes, mrYes},
       TReportOpenEnd::NewSheet, 3},
      {"scrambled, a miss and No", sFile, "", "", {"fout1"}, {mrNo}, TReportOpenEnd::Stopped, 1},
      {"scrambled, Cancel", sFile, "", "", {""}, {}, TReportOpenEnd::NewSheet, 1},
      {"AES, the book's AES password", aFile, "", "Sleutel-Lang-42", {}, {}, TReportOpenEnd::Opened, 0},
      {"AES, the book's password in other case", aFile, "", "sleutel-lang-42", {"Sleutel-Lang-42"}, {},
       TReportOpenEnd::Opened, 1},
      {"AES, three misses", aFile, "", "", {"a", "b", "c"}, {mrYes, mrYes, mrYes}, TReportOpenEnd::Stopped, 3},
      {"AES, a miss and No", aFile, "", "", {"a"}, {mrNo}, TReportOpenEnd::NewSheet, 1},
  };
  for (const TTry& t : tries) {
    SCOPED_TRACE(t.what);
    ScriptedDialogHost host;
    // The answers are queued before the file is opened, as the questions come up during that call.
    for (int a : t.answers) host.Answer(a);
    TReportOpenInput in;
    in.BookPassword = t.bookPassword;
    in.BookAesPassword = t.bookAes;
    std::size_t next = 0;
    int asked = 0;
    in.AskPassword = [&](const std::string& name, std::string& password) {
      EXPECT_EQ(name, t.file);
      ++asked;
      // When the typed passwords run out the callback cancels, so an unexpected extra try ends and
      // shows up in the count instead of going on.
      if (next >= t.typed.size()) return false;
      password = t.typed[next++];
      return !password.empty();
    };
    const TReportOpened opened = OpenReportFile(t.file, in);
    EXPECT_EQ(opened.End, t.end);
    EXPECT_EQ(asked, t.asked);
    EXPECT_TRUE(host.AllAnswersUsed());
    for (const auto& box : host.Boxes())
      EXPECT_EQ(box.message, t.file == aFile ? kReportWrongAesPassword : kReportWrongPassword);
    if (t.end == TReportOpenEnd::Opened) {
      // The number of texts shows that the contents were really deciphered, and not just that the
      // password was accepted.
      EXPECT_EQ(opened.Contents.Texts.size(), ReportFileSample().Texts.size());
      if (t.file == aFile) {
        EXPECT_EQ(opened.ReportPassword, "Sleutel-Lang-42");
      }
    }
  }
}

// A report the version before saved with the first 16 characters of a longer password (its window
// dropped the rest while the scrambler was chosen; tests/data/reports/cut-*.krp, saved by that
// version) opens with the whole password, and says so; another text with different first
// characters still does not open it. Saved again by this version as it opened, it still opens so.
TEST(ReportFile, AReportSavedWithTheFirst16CharactersOfItsPasswordOpensWithTheWholeOne) {
  test::TempDir dir;
  const std::string whole = "Rapport-Sleutel-lang!";
  // The cut falls right after the second hyphen: "Rapport-Sleutel-" is exactly 16 characters.
  const std::string cut = whole.substr(0, 16);
  for (const bool aes : {false, true}) {
    SCOPED_TRACE(aes ? "AES" : "scrambled");
    const std::string file = (dir / (aes ? "A.KRP" : "S.KRP")).string();
    // Works on a copy in the temporary folder, so the kept data files stay as they are.
    fs::copy_file(test::DataDir() / "reports" / (aes ? "cut-aes.krp" : "cut-scrambler.krp"), file);
    for (const bool right : {true, false}) {
      ScriptedDialogHost host;
      if (!right) host.Answer(mrNo);  // no further try
      TReportOpenInput in;
      in.AskPassword = [&](const std::string&, std::string& password) {
        // The wrong text has an underscore as its 16th character where the password has a hyphen.
        // The difference lies just inside the part that counts; a difference further on would not
        // be noticed.
        password = right ? whole : "Rapport-Sleutel_lang!";
        return true;
      };
      TReportOpened opened = OpenReportFile(file, in);
      EXPECT_EQ(opened.End == TReportOpenEnd::Opened, right);
      EXPECT_TRUE(host.AllAnswersUsed());
      if (!right) continue;
      ASSERT_EQ(host.Count(), 1u);
      EXPECT_NE(host.LastBox().message.find("de eerste 16 tekens ervan wel"), std::string::npos)
          << host.LastBox().message;
      EXPECT_NE(host.LastBox().message.find("opgeslagen door een eerdere versie"), std::string::npos);
      EXPECT_NE(host.LastBox().message.find("Wachtwoord wijzigen"), std::string::npos);
      EXPECT_EQ(opened.Contents.Texts.size(), ReportFileSample().Texts.size());
      EXPECT_TRUE(opened.PasswordMayBeCut);
      // For AES the caller gets back the 16 characters that fit the file, not the longer text that
      // was typed, as these are what the file is enciphered with.
      if (aes) EXPECT_EQ(opened.ReportPassword, cut);
      // Saved as it opened (the password not set again): the whole password still opens it.
      const std::string again = (dir / (aes ? "A2.KRP" : "S2.KRP")).string();
      // PasswordMayBeCut has to be passed on with the save. It marks the new file as one whose
      // password may be shortened, and without that mark the whole password would be refused at
      // the next opening.
      ASSERT_TRUE(SaveReportFile(again, opened.Contents,
                                 {opened.ReportPassword, EncodeDate(2026, 6, 1), 3, 4, opened.PasswordMayBeCut}));
      // A second host, so that the count below covers only the boxes of this opening.
      ScriptedDialogHost hostAgain;
      EXPECT_EQ(OpenReportFile(again, in).End, TReportOpenEnd::Opened);
      EXPECT_EQ(hostAgain.Count(), 1u) << "said again";
    }
  }
}

// A report password of exactly 16 characters that this version saved opens with itself only: typed
// with more behind it, it is a wrong password with either protection.
TEST(ReportFile, ASixteenCharacterPasswordThisVersionSavedOpensWithItselfOnly) {
  test::TempDir dir;
  // Sixteen is the length at which a whole password looks the same as a shortened one, so the
  // length alone cannot decide whether a longer text may open the file.
  const std::string password = "Rapport-Sleutel!";
  ASSERT_EQ(password.size(), 16u);
  for (const bool aes : {false, true}) {
    SCOPED_TRACE(aes ? "AES" : "scrambled");
    TReportContents c = ReportFileSample();
    c.Header.UseRijndael = aes ? 1 : 0;
    c.Header.PasswordField = password;
    const std::string file = (dir / (aes ? "A.KRP" : "S.KRP")).string();
    {
      ScriptedDialogHost host;
      ASSERT_TRUE(SaveReportFile(file, c, {aes ? password : "", EncodeDate(2026, 5, 2), 1, 2}));
    }
    // The right password comes last, which also shows that the refused attempts left the file
    // usable.
    for (const std::string& typed : {password + "x", password + "-en nog wat", password}) {
      SCOPED_TRACE(typed);
      const bool right = typed == password;
      ScriptedDialogHost host;
      if (!right) host.Answer(mrNo);  // no further try
      TReportOpenInput in;
      in.AskPassword = [&](const std::string&, std::string& p) {
        p = typed;
        return true;
      };
      const TReportOpened opened = OpenReportFile(file, in);
      EXPECT_EQ(opened.End == TReportOpenEnd::Opened, right);
      EXPECT_TRUE(host.AllAnswersUsed());
      EXPECT_FALSE(opened.PasswordMayBeCut);
      // The notice about the first 16 characters must not appear for a plain wrong password, nor
      // for the right one.
      for (const std::string& m : host.Messages()) EXPECT_EQ(m.find("16 tekens"), std::string::npos) << m;
    }
  }
}

TEST(ReportFile, AFailingSaveLeavesTheOldFileAndSaysSo) {
  test::TempDir dir;
  const std::string file = (dir / "Oud.KRP").string();
  TReportContents first = ReportFileSample();
  {
    ScriptedDialogHost host;
    ASSERT_TRUE(SaveReportFile(file, first, {"", EncodeDate(2026, 1, 1), 1, 1}));
  }
  const std::string before = test::ReadFileBytes(file);
  // An AES report without its password cannot be enciphered; a target below a file cannot be written.
  TReportContents broken = ReportFileSample();
  // The report asks for AES, while the save below passes an empty password.
  broken.Header.UseRijndael = 1;
  // An ordinary file, so the path below it in the second case cannot exist as a folder.
  test::WriteFileBytes(dir / "plat", "x");
  const std::pair<std::string, TReportContents> cases[] = {{file, broken},
                                                            {(dir / "plat" / "Nieuw.KRP").string(), first}};
  // Taken by value because a save writes into the contents and the table is const.
  for (auto [target, contents] : cases) {
    ScriptedDialogHost host;
    EXPECT_FALSE(SaveReportFile(target, contents, {"", EncodeDate(2026, 1, 2), 2, 2}));
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(host.Boxes()[0].type, TMsgDlgType::mtError);
    EXPECT_NE(host.Boxes()[0].message.find(kReportNotSaved), std::string::npos) << host.Boxes()[0].message;
    EXPECT_NE(host.Boxes()[0].message.find(target), std::string::npos);
  }
  // The first case aimed at this very file, so equal bytes mean that the failed save did not touch
  // it.
  EXPECT_EQ(test::ReadFileBytes(file), before);
  // No half-written or temporary file may stay behind in the folder either.
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    EXPECT_TRUE(entry.path().filename() == "Oud.KRP" || entry.path().filename() == "plat") << entry.path();
}

TEST(ReportFile, BackupNamesAndTheReportsThatOnlySaveAs) {
  // The extension gives way to "_Backup.KRP", and the backup folder may end in a slash or not. An
  // empty name, as in the third case, means there is no backup to make: the report is itself a
  // backup in that folder.
  EXPECT_EQ(ReportBackupName("/home/a/Rapporten/Maand.KRP", "/home/a/Backups/"), "/home/a/Backups/Maand_Backup.KRP");
  EXPECT_EQ(ReportBackupName("/elders/Maand.krp", "/b"), "/b/Maand_Backup.KRP");
  EXPECT_EQ(ReportBackupName("/home/a/Backups/Maand_backup.krp", "/home/a/Backups/"), "");
  // "Nieuw.KRP" has to match in exact case, so NIEUW.KRP is an ordinary report, while the ending
  // "_backup" counts in any case.
  const std::pair<const char*, bool> saveAs[] = {{"/r/Nieuw.KRP", true},       {"/r/NIEUW.KRP", false},
                                                 {"/r/Maand_BACKUP.KRP", true}, {"/r/Maand_backup.krp", true},
                                                 {"/r/Maand.KRP", false}};
  for (const auto& [name, expected] : saveAs) EXPECT_EQ(ReportNeedsSaveAs(name), expected) << name;
}

TEST(ReportFile, TheDefaultsFileIsExactlyAHeader) {
  ScriptedDialogHost host;
  test::TempDir dir;
  const std::string file = (dir / kReportDefaultsFile).string();
  TReportHeader h;
  h.RowCount = 77;
  h.ColCount = 9;
  h.BackColors[2] = 0x445566;
  ASSERT_TRUE(WriteReportDefaults(file, h));
  // The file is the bare header, without a version word in front, so its size is the only thing to
  // recognise it by.
  EXPECT_EQ(fs::file_size(file), kReportHeaderSize);
  TReportHeader read;
  ASSERT_TRUE(ReadReportDefaults(file, read));
  EXPECT_EQ(read.RowCount, 77);
  EXPECT_EQ(read.BackColors[2], 0x445566);
  const std::string bytes = test::ReadFileBytes(file);
  // One byte too few and one too many: both sizes next to the right one are refused.
  for (const std::string& other : {bytes.substr(0, kReportHeaderSize - 1), bytes + "x"}) {
    test::WriteFileBytes(file, other);
    TReportHeader untouched;
    EXPECT_FALSE(ReadReportDefaults(file, untouched));
    // 50 is the row count a new header starts with. A refused file must leave the caller's header
    // as it was, so the defaults in it remain usable.
    EXPECT_EQ(untouched.RowCount, 50);
  }
  EXPECT_TRUE(host.Boxes().empty()) << "a defaults file of another size is ignored without a message";
}

TEST(ReportFile, FavouritesAreSortedFoundRemovedAndKeptInTheirFile) {
  ScriptedDialogHost host;
  test::TempDir dir;
  const std::string rapporten = (dir / "Rapporten").string() + "/";
  TReportFavorites fav;
  // Names are added from "naam y" down to "naam a", the reverse of their sorted order. The last
  // one added, with k = 24, therefore ends up first, in position 1.
  for (int k = 0; k < kReportMaxFavorites; ++k)
    ASSERT_TRUE(AddReportFavorite(fav, "naam " + std::string(1, static_cast<char>('y' - k)),
                                  rapporten + "R" + std::to_string(k) + ".KRP", rapporten));
  // The list is full at 25; one more is refused and the list stays unchanged. None of these report
  // files exist, so adding a favourite does not depend on that.
  EXPECT_FALSE(AddReportFavorite(fav, "zesentwintigste", rapporten + "X.KRP", rapporten));
  EXPECT_EQ(fav.Count, 25);
  EXPECT_EQ(MaxFavoritesText(), "Maximum aantal (25) favorieten bereikt!");
  EXPECT_EQ(fav.Names[1], "naam a");
  EXPECT_EQ(fav.Files[1], "R24.KRP") << "a report in the report folder is kept without its folder";

  TReportFavorites small;
  // Added out of order and in mixed case. By character code GAMMA would come before beta; here it
  // comes third, so sorting ignores case.
  AddReportFavorite(small, "beta", "/elders/B.KRP", rapporten);
  AddReportFavorite(small, "Alfa", rapporten + "A.KRP", rapporten);
  AddReportFavorite(small, "GAMMA met een naam die langer is dan veertig tekens", rapporten + "G.KRP", rapporten);
  EXPECT_EQ(small.Names[1], "Alfa");
  EXPECT_EQ(small.Names[2], "beta");
  // A longer name is cut at 40 characters, not refused.
  EXPECT_EQ(small.Names[3].size(), 40u);
  EXPECT_EQ(small.Files[2], "/elders/B.KRP");
  // Searching ignores case and treats the report folder as adding does, so a full path finds the
  // entry stored as "A.KRP". Positions start at 1, which leaves 0 free for "not found".
  EXPECT_EQ(FindReportFavorite(small, rapporten + "a.krp", rapporten), 1);
  EXPECT_EQ(FindReportFavorite(small, "/elders/b.KRP", rapporten), 2);
  EXPECT_EQ(FindReportFavorite(small, rapporten + "Z.KRP", rapporten), 0);

  const std::string file = ReportFavoritesFileName(dir.Path().string() + "/", "Jansen.KVD");
  EXPECT_EQ(file, dir.Path().string() + "/Jansen.KRF");
  // Writing also puts the last opened report into position 0 of the list itself. That is why the
  // whole arrays of small and read can be compared below, position 0 included.
  ASSERT_TRUE(WriteReportFavorites(file, small, "Laatst.KRP"));
  EXPECT_EQ(fs::file_size(file), kReportFavoritesSize);
  TReportFavorites read;
  ASSERT_TRUE(ReadReportFavorites(file, read));
  EXPECT_EQ(read.Count, 3);
  EXPECT_EQ(read.Names[0], kReportLastReport);
  EXPECT_EQ(read.Files[0], "Laatst.KRP");
  EXPECT_EQ(read.Names, small.Names);
  EXPECT_EQ(read.Files, small.Files);

  // Later favourites move up one place and the position that falls free at the end is emptied, so
  // no name is left behind beyond Count.
  RemoveReportFavorite(read, 1);
  EXPECT_EQ(read.Count, 2);
  EXPECT_EQ(read.Names[1], "beta");
  EXPECT_EQ(read.Names[3], "");
  // Unlike the defaults file, a favourites file that is missing clears the list it was given: the
  // two entries left in read are gone afterwards.
  EXPECT_FALSE(ReadReportFavorites((dir / "Geen.KRF").string(), read));
  EXPECT_EQ(read.Count, 0);
  EXPECT_TRUE(host.Boxes().empty());
}

}  // namespace kv
