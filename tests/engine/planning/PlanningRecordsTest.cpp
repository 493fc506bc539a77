// The recurring transaction (178 bytes) and the budget (161 bytes) records: every field at its
// offset, and both unchanged through a save and a read of the book file, reserved bytes too.
#include <gtest/gtest.h>

#include <vector>

#include "BookFileTestUtil.h"
#include "engine/core/records/AutoOverschrijvingen.h"
#include "engine/core/records/Budget.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/storage/KVStoreFiles.h"

namespace kv {
namespace {

// Reads a text stored as a count byte followed by its characters. "Huur garage" at 20 gives b[20]
// = 11 and characters in b[21] to b[31]. The count is taken as it stands, so off must point at a
// text that WriteRecord has put there.
std::string PlanningRecordText(const std::vector<uint8_t>& b, std::size_t off) {
  return std::string(reinterpret_cast<const char*>(&b[off + 1]), b[off]);
}

// Gives the fields that the offset test reads a value other than zero, so one that WriteRecord
// skips cannot pass as an empty one. The negative marker also checks the sign.
AutoOverschrijvingen EveryAutoOSField() {
  AutoOverschrijvingen a;
  a.Marker = -12;
  a.Jaar = 2024;
  a.VanBron = 3;
  a.NaarBron = 9;
  a.Bedrag = 812.5;
  a.StartMaand = 4;
  a.StartDag = 31;
  a.Omschrijving = "Huur garage";
  a.PerX = 3;
  a.PerMaand = 1;
  a.VolAutomatisch = 1;
  a.Overslaan = 2;
  a.AOSNummer = 77;
  a.RelatieNummer = 15;
  a.Variabel = 1;
  a.StartJaar = 2023;
  a.EindJaar = 2200;
  a.EindDag = 30;
  a.EindMaand = 11;
  a.HerhalingModus = 3;
  a.MandaatID = "NL-MANDAAT-9";
  a.OpmerkingNummer = 44;
  a.OpmerkingenKopieren = 1;
  a.DigiDocNr = 513;
  return a;
}

Budget EveryBudgetField() {
  Budget b;
  b.Marker = 1;
  b.Bronnummer = 12;
  b.Jaar = 2024;
  b.Budgettype = 3;
  b.Jaarbudget = 1200.5;
  b.Maandbudget = 100.04;
  // Each month gets its own amount, so a shifted month shows. They add up to 780 and not to
  // Jaarbudget: the record carries the figures as given and does not make them agree.
  for (int m = 0; m < 12; ++m) b.Maandbedragen[static_cast<std::size_t>(m)] = 10.0 * (m + 1);
  b.OpmerkingNummer = 31;
  return b;
}

TEST(PlanningRecords, EveryRecurringFieldAtItsOffset) {
  // The buffer starts as 0xEE, so a byte that WriteRecord leaves alone fails the checks for zero
  // at 101 and from 145 on.
  std::vector<uint8_t> b(AutoOverschrijvingen::kSize, 0xEE);
  WriteRecord(EveryAutoOSField(), b.data());
  EXPECT_EQ(GetInt32(&b[0]), -12);
  EXPECT_EQ(GetUInt16(&b[4]), 2024);
  EXPECT_EQ(GetUInt16(&b[6]), 3);
  EXPECT_EQ(GetUInt16(&b[8]), 9);
  EXPECT_EQ(GetDouble(&b[10]), 812.5);
  EXPECT_EQ(b[18], 4);
  EXPECT_EQ(b[19], 31);
  // The text takes bytes 20 to 80, its count and room for 60 characters, so the next field stays
  // at 81 however short the text is.
  EXPECT_EQ(PlanningRecordText(b, 20), "Huur garage");
  EXPECT_EQ(b[81], 3);
  EXPECT_EQ(b[82], 1);
  EXPECT_EQ(b[83], 1);
  EXPECT_EQ(b[84], 2);
  EXPECT_EQ(GetInt32(&b[85]), 77);
  EXPECT_EQ(GetInt32(&b[89]), 15);
  EXPECT_EQ(b[93], 1);
  EXPECT_EQ(GetUInt16(&b[94]), 2023);
  EXPECT_EQ(GetUInt16(&b[96]), 2200);
  EXPECT_EQ(b[98], 30);
  EXPECT_EQ(b[99], 11);
  EXPECT_EQ(b[100], 3);
  EXPECT_EQ(b[101], 0);
  EXPECT_EQ(PlanningRecordText(b, 102), "NL-MANDAAT-9");
  EXPECT_EQ(GetInt32(&b[138]), 44);
  EXPECT_EQ(b[142], 1);
  EXPECT_EQ(GetUInt16(&b[143]), 513);
  for (std::size_t i = 145; i < AutoOverschrijvingen::kSize; ++i) EXPECT_EQ(b[i], 0) << i;
}

TEST(PlanningRecords, EveryBudgetFieldAtItsOffset) {
  std::vector<uint8_t> b(Budget::kSize, 0xEE);
  WriteRecord(EveryBudgetField(), b.data());
  EXPECT_EQ(GetInt32(&b[0]), 1);
  EXPECT_EQ(GetUInt16(&b[4]), 12);
  EXPECT_EQ(GetUInt16(&b[6]), 2024);
  EXPECT_EQ(b[8], 3);
  EXPECT_EQ(GetDouble(&b[9]), 1200.5);
  EXPECT_EQ(GetDouble(&b[17]), 100.04);
  // December starts at 25 + 8 * 11 = 113 and ends at 120, right before the remark number.
  for (int m = 0; m < 12; ++m) EXPECT_EQ(GetDouble(&b[25 + 8 * static_cast<std::size_t>(m)]), 10.0 * (m + 1));
  EXPECT_EQ(GetInt32(&b[121]), 31);
  for (std::size_t i = 125; i < Budget::kSize; ++i) EXPECT_EQ(b[i], 0) << i;
}

TEST(PlanningRecords, BothTravelThroughTheBookFileUnchanged) {
  test::TBookFiles f;
  f.book.FirstBoekjaar = 2023;
  f.book.LastBoekjaar = 2024;
  AutoOverschrijvingen a = EveryAutoOSField();
  a.Image[101] = 0x5A;  // reserved bytes are carried along
  a.Image[170] = 0xA5;
  Budget b = EveryBudgetField();
  b.Image[130] = 0x42;
  std::vector<uint8_t> aIn(AutoOverschrijvingen::kSize), bIn(Budget::kSize);
  WriteRecord(a, aIn.data());
  WriteRecord(b, bIn.data());
  // Without this check a reserved byte lost in WriteRecord would be missing from both sides, and
  // the comparison below would still pass.
  ASSERT_EQ(aIn[170], 0xA5);
  f.book.AutoWOS.Add(a);
  f.book.Budgetten.Add(b);
  f.host.Answer(mrNo);  // no password
  ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
  // Reading into a second set of objects makes sure the records come from the file and not from
  // the book that was saved.
  test::TBookFiles back;
  ASSERT_TRUE(ReadBookFile(f.session.DataFolder, f.session.DataFileName, back.ctx));
  ASSERT_EQ(back.book.AutoWOS.Count(), 1);
  ASSERT_EQ(back.book.Budgetten.Count(), 1);
  std::vector<uint8_t> aOut(AutoOverschrijvingen::kSize), bOut(Budget::kSize);
  // The lists count from 1, so [1] is the first record. Comparing the whole written image covers
  // the fields and the reserved bytes at once.
  WriteRecord(back.book.AutoWOS[1], aOut.data());
  WriteRecord(back.book.Budgetten[1], bOut.data());
  EXPECT_EQ(aOut, aIn);
  EXPECT_EQ(bOut, bIn);
}

}  // namespace
}  // namespace kv
