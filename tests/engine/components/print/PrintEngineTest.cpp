/*
 * Runs print jobs against a recording printer and scripted windows, and checks what was drawn,
 * where, and how the device was called. BeginPrintJob shows the dialog, starts the document,
 * prints the titles and the footer of page 1 and hands back the y at which the content starts; the
 * content then draws, asks for new pages and closes with EndPrintJob. Margins and y count in
 * millimetres, recorded canvas positions in pixels, 4 to the millimetre, and integer division cuts
 * down in between. The last tests cover the print options and the estimate text without a printer.
 */
#include <gtest/gtest.h>

#include "RecordingCanvas.h"
#include "RecordingPrintDevice.h"
#include "ScriptedDialogHost.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVBookTables.h"
#include "engine/core/records/TPrintSettingsRec.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVDateCore.h"

namespace kv {
namespace {

using test::RecordingPrintDevice;
using test::ScriptedPrintWindows;
using test::TCanvasCall;

FontRecord Arial(int size) { return {"Arial", size, 0, 0}; }

// One engine over a recording printer, with the date fixed on 5 March 2026.
struct PrintFixture : ::testing::Test {
  ScriptedDialogHost host;
  RecordingPrintDevice device;  // 190 x 277 mm at 4 pixels per millimetre
  ScriptedPrintWindows windows;
  TFixedClock clock{EncodeDate(2026, 3, 5) + 0.5};
  TFormatSettings fs = DutchFormatSettings();
  // Must stay below the four members it is built from, as members are constructed in order of
  // declaration. Tests script windows and read device afterwards, so the engine has to work on
  // those very objects.
  TPrintEngine engine{device, windows, clock, fs};
  TPrintSettingsRec settings;

  // Line step of a font of `size` points on the recording canvas: (size + 5) * 14 / 10.
  static int Step(int size) { return (size + 5) * 14 / 10; }
};

TEST(PrintSettingsRec, LayoutOfTheFiftyFiveBytes) {
  std::array<uint8_t, TPrintSettingsRec::kSize> bytes{};
  // Each byte holds 0xA0 plus its own offset, so a field read from the wrong place shows where it
  // came from: 0xA4 is byte 4, 0xB2 byte 18. The scales and margins get plain numbers instead.
  for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<uint8_t>(0xA0 + k);
  bytes[13] = 90;
  bytes[14] = 150;
  PutInt32(bytes.data() + 19, 11);
  PutInt32(bytes.data() + 23, 12);
  PutInt32(bytes.data() + 27, 13);
  PutInt32(bytes.data() + 31, 14);
  const auto r = RecordFromBytes<TPrintSettingsRec>(bytes.data());
  EXPECT_EQ(r.ShowFontScale, 0xA4);
  EXPECT_EQ(r.Portrait, 0xA8);
  EXPECT_EQ(r.FontScale, 90);
  EXPECT_EQ(r.PageScale, 150);
  EXPECT_EQ(r.PrintHeaders, 0xB0);
  EXPECT_EQ(r.AutoSelection, 0xB2);
  EXPECT_EQ(r.LeftMargin, 11);
  EXPECT_EQ(r.RightMargin, 12);
  EXPECT_EQ(r.TopMargin, 13) << "the top margin lies at 27";
  EXPECT_EQ(r.BottomMargin, 14);
  // The bytes the program does not use go back as they came.
  EXPECT_EQ(RecordToBytes(r), bytes);

  TBookTables tables;
  TPrintSettingsRec s;
  s.TopMargin = 33;
  // Print settings are numbered from 1 to 100, the table from 0: number 100 lies in entry 99, and
  // 0 and 101 throw instead of reaching outside the table.
  PutPrintSettings(tables, 100, s);
  EXPECT_EQ(GetInt32(tables.PrintSettingsTable[99].data() + 27), 33);
  EXPECT_EQ(GetPrintSettings(tables, 100).TopMargin, 33);
  EXPECT_THROW(GetPrintSettings(tables, 0), std::out_of_range);
  EXPECT_THROW(GetPrintSettings(tables, 101), std::out_of_range);
}

TEST_F(PrintFixture, WithoutTitlesTheContentStartsTwoMillimetresBelowTheTopMargin) {
  settings.TopMargin = 20;
  int y = 0;
  ASSERT_TRUE(engine.BeginPrintJob("", "", y, settings, Arial(9), Arial(9)));
  EXPECT_EQ(y, 22);
  EXPECT_EQ(device.Title, "Kasvolo Printopdracht");
  EXPECT_EQ(engine.PrintPixelsPerMM, 4);
  EXPECT_EQ(engine.PrintPageWidthMM, 190);
  EXPECT_EQ(engine.PrintPageHeightMM, 277);
  EXPECT_EQ(windows.ProgressPages, (std::vector<int>{1}));
  engine.EndPrintJob();
  EXPECT_EQ(device.Log, (std::vector<std::string>{"BeginDoc", "EndDoc"}));
  EXPECT_EQ(windows.ProgressClosed, 1);
}

TEST_F(PrintFixture, TitleAndSubtitleAdvanceByTheirLineSteps) {
  settings.TopMargin = 25;
  settings.LeftMargin = 15;
  int y = 0;
  ASSERT_TRUE(engine.BeginPrintJob("Jaaroverzicht", "Huishouden 2026", y, settings, Arial(14), Arial(10)));
  const int p = 4;
  // The steps are added in pixels and divided once: 25 * 4 + 26 + 21 = 147, 147 / 4 = 36, and the
  // 2 mm of space below the titles gives 38.
  EXPECT_EQ(y, (25 * p + Step(14) + Step(10)) / p + 2);
  const auto texts = device.Texts(1);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0].Text, "Jaaroverzicht");
  EXPECT_EQ(texts[0].Args, (std::vector<int>{15 * p, 25 * p}));
  EXPECT_EQ(texts[0].Font.Size, 14);
  EXPECT_EQ(texts[1].Text, "Huishouden 2026");
  EXPECT_EQ(texts[1].Args, (std::vector<int>{15 * p, 25 * p + Step(14)}));
  // The dialog's estimate allows two title steps and a subtitle step on the first page, three
  // title steps on the others.
  EXPECT_EQ(windows.FirstHeaderPx, 2 * Step(14) + Step(10));
  EXPECT_EQ(windows.NextHeaderPx, 3 * Step(14));
}

// A title wider than the page between its margins goes on over more lines, broken at blanks,
// so that none of it runs off the paper; what follows moves down by the lines added.
TEST_F(PrintFixture, ATitleWiderThanThePageGoesOnOverMoreLines) {
  settings.TopMargin = 25;
  settings.LeftMargin = 15;
  settings.RightMargin = 15;
  const std::string title =
      "Status en Rendement beleggingsfonds \"Duurzaam wereldwijd aandelenfonds\" 01-01-2024 t/m 15-06-2024";
  int y = 0;
  ASSERT_TRUE(engine.BeginPrintJob(title, "Duurzaam", y, settings, Arial(14), Arial(10)));
  const int p = 4;
  // Room for 640 pixels. In 14 points a character is 9 pixels wide, so the title of 97 characters
  // needs 873 and has to break; its part up to the closing quote, 71 characters, is 639 wide and
  // just fits.
  const int widthPx = (190 - 15 - 15) * p;
  std::vector<std::string> lines;
  std::string joined;
  // The footer can be in the title font too, so the height limit of three title steps keeps it out
  // of the collected lines; the size keeps out the subtitle.
  for (const auto& t : device.Texts(1))
    if (t.Font.Size == 14 && t.Args[1] < 25 * p + 3 * Step(14)) {
      EXPECT_EQ(t.Args[0], 15 * p);
      EXPECT_EQ(t.Args[1], 25 * p + static_cast<int>(lines.size()) * Step(14));
      EXPECT_LE(static_cast<int>(t.Text.size()) * (14 / 2 + 2), widthPx) << t.Text;
      lines.push_back(t.Text);
      joined += (joined.empty() ? "" : " ") + t.Text;
    }
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(joined, title);
  EXPECT_EQ(y, (25 * p + 2 * Step(14) + Step(10)) / p + 2);
  engine.EndPrintJob();

  // A word wider than the line stands on a line of its own.
  test::RecordingCanvas canvas(10, 10);
  canvas.Font.Size = 10;  // 7 pixels a character
  // 70 pixels hold 10 characters. The middle word, 19 characters, is neither split nor dropped,
  // and its neighbours do not join it. An empty text still gives one line.
  EXPECT_EQ(PrintTextLines(canvas, "Saldo Spaarrekeningnummer 12", 70),
            (std::vector<std::string>{"Saldo", "Spaarrekeningnummer", "12"}));
  EXPECT_EQ(PrintTextLines(canvas, "Saldo 12", 70), (std::vector<std::string>{"Saldo 12"}));
  EXPECT_EQ(PrintTextLines(canvas, "", 70), (std::vector<std::string>{""}));
}

TEST_F(PrintFixture, CancelPrintsNothingAndClearsTheEstimator) {
  settings.FontScale = 80;
  windows.Ok = false;
  windows.Choose = [](TPrintSettingsRec& s) { s.FontScale = 50; };
  // Has to be set before BeginPrintJob, which hands it to the dialog. It is cleared on Cancel too,
  // or a later job could estimate with the content of this one.
  engine.PrintPagesEvent = [](int, int, const TPrintSettingsRec&, int& h, int& w, int, int, int) { h = w = 1; };
  int y = 7;
  EXPECT_FALSE(engine.BeginPrintJob("Titel", "", y, settings, Arial(9), Arial(9)));
  EXPECT_TRUE(windows.EstimatorGiven);
  EXPECT_FALSE(engine.PrintPagesEvent) << "the estimator serves exactly one dialog";
  EXPECT_EQ(settings.FontScale, 80);
  EXPECT_EQ(y, 7);
  EXPECT_TRUE(device.Log.empty());
  EXPECT_FALSE(engine.JobRunning());
  EXPECT_TRUE(windows.ProgressPages.empty());
}

TEST_F(PrintFixture, OkWritesTheChoicesBackAndAPrinterThatDoesNotStartGivesFalse) {
  windows.Choose = [](TPrintSettingsRec& s) { s.PageScale = 140; };
  device.StartFails = true;
  int y = 0;
  EXPECT_FALSE(engine.BeginPrintJob("Titel", "", y, settings, Arial(9), Arial(9)));
  EXPECT_EQ(settings.PageScale, 140) << "the dialog's choices were taken before the printer failed";
  EXPECT_EQ(windows.ProgressClosed, 1);
  EXPECT_FALSE(engine.JobRunning());
  EXPECT_TRUE(device.Pages.empty());
}

// A window's job keeps the settings the window prepared, the dialog chose and the content changed,
// also when the dialog is cancelled; a failure inside aborts the job and is reported once.
TEST_F(PrintFixture, AWindowsJobKeepsItsSettingsAndReportsAFailureOnce) {
  enum TEnd { Cancel, Print, Fail };
  struct Case {
    TEnd end;
    bool printed;
    int fontScale;   // prepared 70, chosen 60 in the dialog
    int pageScale;   // the content sets 130
    std::vector<std::string> log;
  };
  // Cancel stores the prepared 70 but not the chosen 60, and without content the page scale stays
  // 100. Print stores the chosen 60 and the content's 130. Fail stores nothing: the record keeps
  // the 80 and 100 put in the table, although the content had already set its 130.
  const Case cases[] = {
      {Cancel, false, 70, 100, {}},
      {Print, true, 60, 130, {"BeginDoc", "EndDoc"}},
      {Fail, false, 80, 100, {"BeginDoc", "Abort"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    Book book;
    TPrintSettingsRec stored;
    stored.FontScale = 80;
    stored.PageScale = 100;
    stored.TopMargin = 20;
    PutPrintSettings(book.Tables, 7, stored);
    RecordingPrintDevice dev;
    ScriptedPrintWindows wins;
    wins.Ok = c.end != Cancel;
    wins.Choose = [](TPrintSettingsRec& s) { s.FontScale = 60; };
    TPrintEngine eng{dev, wins, clock, fs};
    // A host of its own for this round, so the reports counted below belong to this case alone;
    // the expected failure has to be announced before the job runs.
    ScriptedDialogHost reports;
    if (c.end == Fail) reports.ExpectErrorReports(1);
    int contentY = -1;
    const bool printed = RunPrintJob(
        book, eng,
        {.Tag = 7,
         .Module = "KV_Test",
         .Routine = "TabelPrinten",
         .Title = "Overzicht",
         .Prepare = [](TPrintSettingsRec& s) { s.FontScale = 70; },
         .ErrorExtra = "Overzicht Nr: 3"},
        [&](TPrintSettingsRec& s, int& y) {
          // With both assignments ahead of the throw, the failing case still shows where the
          // content started, and that its 130 is dropped with the other changes.
          contentY = y;
          s.PageScale = 130;
          if (c.end == Fail) throw std::runtime_error("papier op");
        });
    EXPECT_EQ(printed, c.printed);
    EXPECT_FALSE(eng.JobRunning());
    EXPECT_EQ(dev.Log, c.log);
    const TPrintSettingsRec kept = GetPrintSettings(book.Tables, 7);
    EXPECT_EQ(kept.FontScale, c.fontScale);
    EXPECT_EQ(kept.PageScale, c.pageScale);
    EXPECT_EQ(contentY < 0, c.end == Cancel) << "the content runs only in a started job, below the title";
    if (c.end != Cancel) {
      EXPECT_GT(contentY, 20);
    }
    const auto errors = reports.ErrorReports();
    ASSERT_EQ(errors.size(), c.end == Fail ? 1u : 0u);
    if (c.end == Fail) {
      EXPECT_NE(errors[0].find("TabelPrinten"), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find("papier op"), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find("Overzicht Nr: 3"), std::string::npos) << errors[0];
    }
  }
}

TEST_F(PrintFixture, FooterOfPageThreeRestsOnTheBottomMargin) {
  settings.LeftMargin = 20;
  settings.RightMargin = 10;
  settings.BottomMargin = 15;
  int y = 0;
  ASSERT_TRUE(engine.BeginPrintJob("Titel", "", y, settings, Arial(9), Arial(9)));
  engine.PrintNewPage();
  engine.PrintNewPage();
  EXPECT_EQ(windows.ProgressPages, (std::vector<int>{1, 2, 3}));
  const int p = 4;
  const int h = 9 + 5;  // the title font's text height
  const std::string date = "Geprint op 05-03-2026 met Kasvolo, (C)2026";
  // Without these two asserts the loop below would pass on a page without a footer, as it checks
  // only the texts it finds.
  ASSERT_TRUE(device.PageHasText(3, "Pagina -3-"));
  ASSERT_TRUE(device.PageHasText(3, date));
  for (const auto& t : device.Texts(3)) {
    if (t.Text == "Pagina -3-") {
      // In 9 points a character is 6 pixels wide, so the 10 characters take 60 and x is 760 - 40 -
      // 60 = 660. For both texts y is 1108 - 60 - 14 = 1034.
      EXPECT_EQ(t.Args[0] + 10 * (9 / 2 + 2), 190 * p - 10 * p) << "ends at the right margin";
      EXPECT_EQ(t.Args[1], 277 * p - 15 * p - h);
    } else if (t.Text == date) {
      EXPECT_EQ(t.Args[0], 20 * p);
      EXPECT_EQ(t.Args[1], 277 * p - 15 * p - h);
    }
  }
  EXPECT_FALSE(device.PageHasText(3, "Titel")) << "the title is on page 1 only";
  engine.EndPrintJob();
}

// A title font too large for the footer's line prints the footer smaller: the date ends left
// of the page number, both on the bottom margin.
TEST_F(PrintFixture, AFooterInALargeTitleFontKeepsTheDateClearOfThePageNumber) {
  settings.RightMargin = 10;
  int y = 0;
  // In 36 points a character takes 20 pixels: the 42 characters of the date alone would need 840,
  // more than the 760 of the whole page.
  ASSERT_TRUE(engine.BeginPrintJob("Titel", "", y, settings, Arial(36), Arial(9)));
  const std::string date = "Geprint op 05-03-2026 met Kasvolo, (C)2026";
  // A named copy: dateText and pageText point into it, so it has to outlive the loop.
  const std::vector<TCanvasCall> texts = device.Texts(1);
  const TCanvasCall* dateText = nullptr;
  const TCanvasCall* pageText = nullptr;
  for (const auto& t : texts) {
    if (t.Text == date) dateText = &t;
    if (t.Text == "Pagina -1-") pageText = &t;
  }
  ASSERT_NE(dateText, nullptr);
  ASSERT_NE(pageText, nullptr);
  // The size the engine settled on is read from the date and used for both widths, so the page
  // number is expected in the same size.
  const int size = dateText->Font.Size;
  EXPECT_LT(size, 36);
  EXPECT_GE(size, 4);
  const int p = 4;
  const auto width = [size](const std::string& t) { return static_cast<int>(t.size()) * (size / 2 + 2); };
  EXPECT_LT(dateText->Args[0] + width(date), pageText->Args[0]) << "the date ends before the page number begins";
  EXPECT_EQ(pageText->Args[0] + width("Pagina -1-"), 190 * p - 10 * p) << "which ends at the right margin";
  EXPECT_EQ(dateText->Args[1], 277 * p - settings.BottomMargin * p - (size + 5));
  engine.EndPrintJob();
}

TEST_F(PrintFixture, TextLineAdvancesByWholeMillimetresOfTheScaledFont) {
  settings.FontScale = 90;
  int y = 0;
  ASSERT_TRUE(engine.BeginPrintJob("", "", y, settings, Arial(9), Arial(9)));
  y = 50;
  engine.PrintTextLine(30, y, Arial(20), "Saldo");
  // 20 points at 90 % is 18; the text is 23 pixels high; 23 * 14 div (4 * 10) = 8 mm.
  EXPECT_EQ(y, 58);
  const auto t = device.Texts(1).back();
  EXPECT_EQ(t.Text, "Saldo");
  EXPECT_EQ(t.Font.Size, 18);
  EXPECT_EQ(t.Args, (std::vector<int>{120, 200}));
}

TEST_F(PrintFixture, BoxedTableKindsDrawTheirLinesAndSpace) {
  int y = 0;
  ASSERT_TRUE(engine.BeginPrintJob("", "", y, settings, Arial(9), Arial(9)));
  // The two sample texts fix the column widths: 18 and 10 characters at 7 pixels. This has to come
  // before PrintTableRow, whose calls carry no widths of their own.
  engine.PrintTableInit(20, "Inkomsten en uitgaven", "Totaal Inkomstenxx", "-12.345,67", Arial(10), Arial(10));
  const int p = 4;
  const int rowH = (10 + 5) * 12 / 10;
  auto& page = *device.Pages[0];
  struct Case {
    uint8_t kind;
    int horizontalLines;
    int advancePx;
  };
  // A row is 18 pixels high. A horizontal line costs a further millimetre, a kind with space an
  // extra row height: ptkBoxedSpace takes 4 + 18 + 4 + 18 = 44 pixels, so y goes from 100 to (400
  // + 44) / 4 = 111.
  const Case cases[] = {
      {ptkTop, 1, p + rowH},
      {ptkPlain, 0, rowH},
      {ptkBottomSpace, 1, rowH + p + rowH},
      {ptkBoxed, 2, p + rowH + p},
      {ptkBoxedSpace, 2, p + rowH + p + rowH},
  };
  for (const Case& c : cases) {
    page.ClearCalls();
    int rowY = 100;
    engine.PrintTableRow(rowY, "Salaris", "\u20AC", "2.500,00", Arial(10), Arial(10), c.kind);
    int horizontal = 0;
    int vertical = 0;
    for (const auto& l : page.CallsOf("LineTo")) (l.Args[1] == l.Args[3] ? horizontal : vertical)++;
    EXPECT_EQ(horizontal, c.horizontalLines) << "kind " << int(c.kind);
    EXPECT_EQ(vertical, 2) << "kind " << int(c.kind);
    EXPECT_EQ(rowY, (100 * p + c.advancePx) / p) << "kind " << int(c.kind);
  }
  // The value column ends where the widest value and the gaps end.
  const int secondX = 20 * p + 18 * (10 / 2 + 2) + 6 * p;
  // The value column starts at 80 + 126 + 24 = 230; 70 for the value and 36 of gaps make 336
  // pixels, which is 84 mm.
  EXPECT_EQ(engine.PrintTableRight(), (secondX + 10 * 7 + 9 * p) / p);
}

TEST(PrintOptions, LoadKeepsDefaultsForScalesOutOfRange) {
  struct Case {
    int font, page, expectFont, expectPage;
  };
  // The lower limits differ: a page scale of 20 is taken, a font scale of 25 is already refused.
  // 200 is the top of both. A refused value becomes 100 by itself; the other one is still taken.
  const Case cases[] = {{25, 20, 100, 20}, {30, 19, 30, 100}, {200, 200, 200, 200}, {201, 201, 100, 100}};
  for (const Case& c : cases) {
    TPrintSettingsRec s;
    s.FontScale = static_cast<uint8_t>(c.font);
    s.PageScale = static_cast<uint8_t>(c.page);
    TPrintOptionsControls controls;
    LoadPrintOptions(s, controls);
    EXPECT_EQ(controls.FontPercent, c.expectFont) << c.font;
    EXPECT_EQ(controls.PagePercent, c.expectPage) << c.page;
  }
}

TEST(PrintOptions, StoreTakesEveryControlAlsoOfHiddenPanels) {
  TPrintOptionsControls c;
  c.ShowFontPanel = false;
  c.FontAutomatic = false;
  c.FontPercent = 85;
  c.OnePageWide = false;
  c.PagePercent = 60;
  c.PrintHeaders = false;
  c.AutoSelection = true;
  c.Portrait = false;
  c.TopMargin = 10;
  TPrintSettingsRec s;
  // A byte that none of the controls set here stands for: storing has to leave it alone instead of
  // building the record anew.
  s.Image[0] = 0x5A;
  StorePrintOptions(c, s);
  EXPECT_EQ(s.AutoFontScale, 0);
  EXPECT_EQ(s.FontScale, 85);
  EXPECT_EQ(s.OnePageWide, 0);
  EXPECT_EQ(s.PageScale, 60);
  EXPECT_EQ(s.PrintHeaders, 0);
  EXPECT_EQ(s.AutoSelection, 1);
  EXPECT_EQ(s.Portrait, 0);
  EXPECT_EQ(s.TopMargin, 10);
  EXPECT_EQ(s.Image[0], 0x5A);
  // Enabling follows the choices.
  EXPECT_TRUE(c.PagePercentEnabled());
  EXPECT_FALSE(c.AutoFitEnabled());
  EXPECT_TRUE(c.FontPercentEnabled());
}

TEST(PrintOptions, TypedPagePercentAndTheEstimateText) {
  struct Case {
    const char* text;
    bool taken;
    int value;
  };
  // The whole text has to be a number in range: "1a0" is not taken as 1. 25 is refused here,
  // although LoadPrintOptions accepts a stored page scale as low as 20.
  const Case cases[] = {{"25", false, 0}, {"150", true, 150}, {"30", true, 30}, {"201", false, 0},
                        {"1", false, 0},  {"ab", false, 0},   {"1a0", false, 0}};
  for (const Case& c : cases) {
    int v = 0;
    EXPECT_EQ(TypedPagePercent(c.text, v), c.taken) << c.text;
    if (c.taken) {
      EXPECT_EQ(v, c.value);
    }
  }
  TPrintSettingsRec s;
  EXPECT_EQ(PrintEstimateText(nullptr, 100, 100, s, 0, 0, 4), "%");
  int seenNext = 0, seenFirst = 0, seenP = 0;
  auto estimator = [&](int, int, const TPrintSettingsRec&, int& high, int& wide, int next, int first, int p) {
    // The estimator gives the height before the width, but the text names the width first: 4 high
    // and 2 wide read 2 x 4.
    high = 4;
    wide = 2;
    seenNext = next;
    seenFirst = first;
    seenP = p;
  };
  EXPECT_EQ(PrintEstimateText(estimator, 760, 1108, s, 30, 45, 4), "% (2 x 4 pagina's [bxh])");
  EXPECT_EQ(seenNext, 30);
  EXPECT_EQ(seenFirst, 45);
  EXPECT_EQ(seenP, 4);
}

}  // namespace
}  // namespace kv
