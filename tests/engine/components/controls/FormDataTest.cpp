#include "engine/components/controls/KZFormData.h"
#include "engine/components/controls/KZDialogPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/platform/KVBinary.h"

namespace kv {

// A rectangle as a failure shows it: left, top, width x height.
void PrintTo(const TFormRect& r, std::ostream* os) {
  *os << r.Left << ", " << r.Top << ", " << r.Width << " x " << r.Height;
}

namespace {

// One 1920 x 1080 monitor with a panel of 40 pixels at the top, and a second one to its right.
const TFormRect kMonitor1{0, 0, 1920, 1080};
const TFormRect kWork1{0, 40, 1920, 1040};
const TScreenLayout kTwoMonitors{kMonitor1, {0, 0, 3840, 1080}, kWork1};

TFormDataEntry StoredEntry(int32_t left, int32_t top, int32_t width, int32_t height, bool maximized) {
  TFormDataEntry e{};
  PutInt32(&e[kFdLeft], left);
  PutInt32(&e[kFdTop], top);
  PutInt32(&e[kFdWidth], width);
  PutInt32(&e[kFdHeight], height);
  e[kFdMaximized] = maximized ? 1 : 0;
  e[kFdInUse] = 1;
  return e;
}

}  // namespace

TEST(FormData, EntryLayout) {
  TFormDataTable table{};
  TFormDataEntry buf{};
  buf[kFdOwnArea] = 0xAB;
  buf[kFdExtraByte] = 7;
  ASSERT_TRUE(WriteFormData(table, buf, 12, {100, 140, 800, 600}, true, kWork1));
  const TFormDataEntry& e = table[11];
  EXPECT_EQ(GetInt32(&e[0]), 100);  // top, counted from the work area
  EXPECT_EQ(GetInt32(&e[4]), 100);  // left
  EXPECT_EQ(GetInt32(&e[8]), 600);  // height
  EXPECT_EQ(GetInt32(&e[12]), 800); // width
  EXPECT_EQ(e[16], 1);
  EXPECT_EQ(e[17], 0xAB);  // the window's own values go along
  EXPECT_EQ(e[617], 1);
  EXPECT_EQ(e[618], 7);
  EXPECT_EQ(sizeof(TFormDataTable), 61900u);
}

struct DefaultSizeCase {
  int tag;
  TFormRect work;
  TFormRect expected;
};

class FormDataDefaultSize : public testing::TestWithParam<DefaultSizeCase> {};

TEST_P(FormDataDefaultSize, FirstOpeningIsCentredOnTheWorkArea) {
  const DefaultSizeCase& c = GetParam();
  TFormDataTable table{};
  TFormDataEntry buf;
  buf.fill(0x55);
  const TScreenLayout screens{c.work, c.work, c.work};
  const TFormPlacementResult r = ReadFormData(table, buf, {c.tag, true, 369, 293}, screens, false);
  EXPECT_EQ(r.Kind, TFormPlacementResult::pkBounds);
  EXPECT_EQ(r.Bounds, c.expected);
  EXPECT_FALSE(r.Maximized);
  EXPECT_EQ(buf, TFormDataEntry{});  // the work record starts empty
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FormDataDefaultSize,
    testing::Values(DefaultSizeCase{2, {0, 0, 1920, 1080}, {240, 135, 1440, 810}},
                    // Three quarters would fall below 1024 x 768: the work area less 20.
                    DefaultSizeCase{2, {0, 0, 1280, 1024}, {10, 128, 1260, 768}},
                    DefaultSizeCase{2, {0, 0, 1024, 768}, {10, 10, 1004, 748}},
                    DefaultSizeCase{12, {0, 0, 1920, 1080}, {735, 135, 450, 810}},
                    DefaultSizeCase{73, {0, 0, 1920, 1080}, {755, 240, 410, 600}},
                    DefaultSizeCase{39, {0, 0, 1920, 1080}, {382, 135, 1156, 810}},
                    DefaultSizeCase{55, {100, 40, 1920, 1040}, {560, 170, 1000, 780}}));

// A dialog opens at the size of its content, centred on the window that opened it and
// kept inside the work area; a stored placement still wins.
struct FitsContentCase {
  const char* name;
  TFormRect owner;
  TFormRect expected;
};

class FormDataFitsContent : public testing::TestWithParam<FitsContentCase> {};

TEST_P(FormDataFitsContent, FirstOpeningKeepsTheContentsSizeOverItsOwner) {
  const FitsContentCase& c = GetParam();
  TFormDataTable table{};
  TFormDataEntry buf;
  buf.fill(0x55);
  const TScreenLayout screens{{0, 0, 1280, 900}, {0, 0, 1280, 900}, {0, 0, 1280, 900}};
  const TFormToPlace dialog{2, true, 480, 320};
  const TFormPlacementResult r = ReadDialogFormData(table, buf, dialog, c.owner, screens, false);
  EXPECT_EQ(r.Kind, TFormPlacementResult::pkBounds);
  EXPECT_EQ(r.Bounds, c.expected);
  EXPECT_FALSE(r.Maximized);
  EXPECT_EQ(buf, TFormDataEntry{});

  TFormDataEntry kept{};
  WriteFormData(table, kept, 2, {100, 80, 900, 700}, false, screens.WorkArea);
  EXPECT_EQ(ReadDialogFormData(table, buf, dialog, c.owner, screens, false).Bounds, (TFormRect{100, 80, 900, 700}));
}

INSTANTIATE_TEST_SUITE_P(
    Owners, FormDataFitsContent,
    testing::Values(FitsContentCase{"over_a_maximized_main_window", {0, 0, 1280, 900}, {400, 290, 480, 320}},
                    FitsContentCase{"over_a_smaller_window", {100, 100, 600, 400}, {160, 140, 480, 320}},
                    FitsContentCase{"kept_on_the_screen", {1000, 700, 400, 300}, {800, 580, 480, 320}},
                    FitsContentCase{"without_an_owner", {}, {400, 290, 480, 320}}),
    [](const testing::TestParamInfo<FitsContentCase>& info) { return std::string(info.param.name); });

// A stored placement of a dialog whose content is 625 x 428, on a 1280 x 900 screen: the size is
// used where it holds the content and fits the work area; a size an earlier version gave every
// window at its first opening (its share of the screen) is no choice of the user's.
struct StoredDialogCase {
  const char* name;
  int tag;
  TFormRect stored;  // the entry's normal position, in work-area coordinates
  TFormRect expected;
};

class FormDataStoredDialog : public testing::TestWithParam<StoredDialogCase> {};

TEST_P(FormDataStoredDialog, HoldsItsContentAndStaysOnTheWorkArea) {
  const StoredDialogCase& c = GetParam();
  TFormDataTable table{};
  TFormDataEntry& entry = FormDataEntry(table, c.tag);
  entry = StoredEntry(c.stored.Left, c.stored.Top, c.stored.Width, c.stored.Height, false);
  entry[kFdOwnArea + 3] = 0x2A;  // a value the window remembered
  const TScreenLayout screens{{0, 0, 1280, 900}, {0, 0, 1280, 900}, {0, 0, 1280, 900}};
  TFormDataEntry buf{};
  const TFormPlacementResult r =
      ReadDialogFormData(table, buf, {c.tag, true, 625, 428}, {0, 0, 1280, 900}, screens, false);
  EXPECT_EQ(r.Kind, TFormPlacementResult::pkBounds);
  EXPECT_EQ(r.Bounds, c.expected);
  EXPECT_EQ(buf, entry) << "the window's own values are read whatever its size";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FormDataStoredDialog,
    testing::Values(
        StoredDialogCase{"chosen_by_the_user", 43, {100, 80, 900, 700}, {100, 80, 900, 700}},
        StoredDialogCase{"smaller_than_its_content", 31, {200, 150, 369, 293}, {200, 150, 625, 428}},
        StoredDialogCase{"each_side_on_its_own", 31, {100, 80, 900, 300}, {100, 80, 900, 428}},
        StoredDialogCase{"grown_near_the_edge", 31, {1000, 700, 369, 293}, {655, 472, 625, 428}},
        StoredDialogCase{"larger_than_the_screen", 2, {0, 0, 2000, 1400}, {0, 0, 1270, 890}},
        // An earlier version's first opening: three quarters of the screen, or the screen less 20
        // where that is below 1024 x 768, centred; the window's own default where it has one.
        StoredDialogCase{"an_earlier_versions_share", 43, {10, 10, 1260, 880}, {327, 236, 625, 428}},
        StoredDialogCase{"an_earlier_versions_share_moved", 43, {200, 10, 1260, 880}, {517, 236, 625, 428}},
        StoredDialogCase{"an_earlier_versions_own_default", 73, {435, 150, 410, 600}, {328, 236, 625, 428}}),
    [](const testing::TestParamInfo<StoredDialogCase>& info) { return std::string(info.param.name); });

TEST(FormData, WindowNumbersOutsideTheTableKeepNothing) {
  TFormDataTable table{};
  for (int tag : {0, 101, -1}) {
    TFormDataEntry buf;
    buf.fill(3);
    EXPECT_FALSE(WriteFormData(table, buf, tag, {1, 2, 300, 200}, false, kWork1)) << tag;
    EXPECT_EQ(ReadFormData(table, buf, {tag, true, 300, 200}, kTwoMonitors, true).Kind,
              TFormPlacementResult::pkNone);
    EXPECT_EQ(buf[0], 3);
    EXPECT_FALSE(ClearFormPlacement(table, tag));
  }
  EXPECT_EQ(table, TFormDataTable{});
}

TEST(FormData, StoredPlacementComesBackWithItsStateAndOwnValues) {
  TFormDataTable table{};
  TFormDataEntry buf{};
  buf[kFdOwnArea + 5] = 42;
  WriteFormData(table, buf, 20, {300, 240, 900, 500}, true, kWork1);
  TFormDataEntry again{};
  const TFormPlacementResult r = ReadFormData(table, again, {20, true, 369, 293}, kTwoMonitors, false);
  EXPECT_EQ(r.Kind, TFormPlacementResult::pkBounds);
  EXPECT_EQ(r.Bounds, (TFormRect{300, 240, 900, 500}));
  EXPECT_TRUE(r.Maximized);
  EXPECT_EQ(again[kFdOwnArea + 5], 42);

  // A window of fixed size only moves there.
  const TFormPlacementResult fixed = ReadFormData(table, again, {20, false, 369, 293}, kTwoMonitors, false);
  EXPECT_EQ(fixed.Kind, TFormPlacementResult::pkPosition);
  EXPECT_EQ(fixed.Bounds, (TFormRect{300, 240, 369, 293}));
}

TEST(FormData, StoredPositionsOutsideTheDesktopArePulledBack) {
  const TScreenLayout one{kMonitor1, kMonitor1, {0, 0, 1920, 1080}};
  struct Case {
    TFormDataEntry entry;
    TFormRect expected;
  } cases[] = {
      // Left and top before the desktop become 0.
      {StoredEntry(-500, -20, 800, 600, false), {0, 0, 800, 600}},
      // Beyond the right and bottom edge: centred on the main window's monitor (current size).
      {StoredEntry(2500, 1200, 800, 600, false), {775, 395, 800, 600}},
      // A size that would pass the edge ends 10 pixels before it.
      {StoredEntry(1500, 900, 800, 600, false), {1500, 900, 410, 170}},
      // Tiny stored sizes are not taken.
      {StoredEntry(100, 100, 50, 600, false), {100, 100, 370, 290}},
  };
  for (const Case& c : cases) {
    TFormDataTable table{};
    table[3] = c.entry;
    TFormDataEntry buf{};
    const TFormPlacementResult r = ReadFormData(table, buf, {4, true, 370, 290}, one, false);
    EXPECT_EQ(r.Bounds, c.expected) << GetInt32(&c.entry[kFdLeft]);
  }
}

TEST(FormData, SameMonitorRuleCentresWindowsFromAnotherMonitor) {
  TFormDataTable table{};
  table[19] = StoredEntry(2200, 100, 2500, 700, true);  // window 20, on the second monitor
  table[6] = StoredEntry(2200, 100, 900, 700, false);   // window 7
  TFormDataEntry buf{};

  // Without the rule the window opens where it was, cut at the desktop's edge.
  TFormPlacementResult r = ReadFormData(table, buf, {20, true, 369, 293}, kTwoMonitors, false);
  EXPECT_EQ(r.Bounds, (TFormRect{2200, 140, 1630, 700}));
  EXPECT_TRUE(r.Maximized);

  // With it: normal state, a width larger than the monitor becomes three quarters of it.
  r = ReadFormData(table, buf, {20, true, 369, 293}, kTwoMonitors, true);
  EXPECT_EQ(r.Kind, TFormPlacementResult::pkBounds);
  EXPECT_EQ(r.Bounds, (TFormRect{240, 190, 1440, 700}));
  EXPECT_FALSE(r.Maximized);

  // The source and group choosers get their own width and keep their height.
  r = ReadFormData(table, buf, {7, true, 369, 293}, kTwoMonitors, true);
  EXPECT_EQ(r.Bounds, (TFormRect{735, 393, 450, 293}));

  // A window stored on the main window's monitor is restored as usual.
  table[19] = StoredEntry(100, 100, 800, 600, false);
  r = ReadFormData(table, buf, {20, true, 369, 293}, kTwoMonitors, true);
  EXPECT_EQ(r.Bounds, (TFormRect{100, 140, 800, 600}));
}

TEST(FormData, ClearingPlacementsKeepsTheOwnAreas) {
  TFormDataTable table{};
  TFormDataEntry buf{};
  buf[kFdOwnArea] = 9;
  WriteFormData(table, buf, 1, {0, 40, 800, 600}, false, kWork1);
  WriteFormData(table, buf, 100, {0, 40, 800, 600}, false, kWork1);
  EXPECT_TRUE(ClearFormPlacement(table, 100));
  EXPECT_FALSE(GetFormPlacement(table[99]).InUse);
  EXPECT_TRUE(GetFormPlacement(table[0]).InUse);
  ClearAllFormPlacements(table);
  EXPECT_FALSE(GetFormPlacement(table[0]).InUse);
  EXPECT_EQ(table[0][kFdOwnArea], 9);
  // A cleared entry is read as a first opening: the work record starts empty.
  TFormDataEntry again;
  again.fill(1);
  ReadFormData(table, again, {1, true, 800, 600}, kTwoMonitors, false);
  EXPECT_EQ(again, TFormDataEntry{});
  ClearFormData(table);
  EXPECT_EQ(table, TFormDataTable{});
}

}  // namespace kv
