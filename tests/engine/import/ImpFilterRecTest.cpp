// The ".KIF" filter file: every field at its offset, strings in Windows-1252 with zeroed tails,
// older filters without the markers, and files that cannot hold a filter.
#include <gtest/gtest.h>

#include <cstring>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/import/KVImpFilterRec.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {
namespace {

const uint8_t* U(const std::string& s, std::size_t at) { return reinterpret_cast<const uint8_t*>(s.data()) + at; }

ImpFilterRec ImpFilterRecSample() {
  ImpFilterRec f = NewImpFilter(DutchFormatSettings());
  f.VasteLengte = 1;
  f.Scheidingsteken = ';';
  f.EersteRegel = -3;
  f.Kolommen[0] = 7;
  f.Kolommen[100] = 255;
  SetFilterPositions(f, 1, 11, 21);
  SetFilterPositions(f, 21, 300, 310);
  SetFilterPositions(f, 22, 400, 435);
  SetFilterPositions(f, 28, 500, 512);
  f.EuroCode = "EURO";
  f.AfCode = "D";
  f.ValutaModus = 2;
  f.StdVanBron = "Caf\xC3\xA9 kas";  // é is one byte in the file
  f.StdNaarBron = "Naar";
  f.StdVanBronNr = 12;
  f.StdNaarBronNr = -7;
  f.DubbeleSpaties = 1;
  f.VraagBronnen = 1;
  f.LineFeeds = 10;
  f.DatumFormaat = "YYYYMMDD";
  f.Marker1 = 255;
  f.Utf16 = 1;
  f.Marker2 = 255;
  f.DecimaalTeken = 2;
  return f;
}

TEST(ImpFilterRec, WritesEveryFieldAtItsOffset) {
  const std::string b = EncodeImpFilter(ImpFilterRecSample());
  ASSERT_EQ(b.size(), 571u);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[1], ';');
  EXPECT_EQ(GetInt32(U(b, 2)), -3);
  EXPECT_EQ(GetUInt8(U(b, 6)), 7);
  EXPECT_EQ(GetUInt8(U(b, 7)), 2);  // the new filter's second column stays
  EXPECT_EQ(GetUInt8(U(b, 106)), 255);
  EXPECT_EQ(GetInt32(U(b, 107)), 11);
  EXPECT_EQ(GetInt32(U(b, 111)), 21);
  EXPECT_EQ(GetInt32(U(b, 107 + 8 * 20)), 300);
  EXPECT_EQ(GetInt32(U(b, 107 + 8 * 20 + 4)), 310);
  EXPECT_EQ(GetUInt8(U(b, 275)), 28);
  EXPECT_EQ(GetShortString(U(b, 276), 10), "EURO");
  EXPECT_EQ(GetShortString(U(b, 287), 10), "D");
  EXPECT_EQ(GetUInt8(U(b, 298)), 2);
  EXPECT_EQ(GetUInt8(U(b, 299)), 8);  // "Café kas" in Windows-1252
  EXPECT_EQ(GetUInt8(U(b, 299 + 4)), 0xE9);
  EXPECT_EQ(GetShortString(U(b, 340), 40), "Naar");
  EXPECT_EQ(GetInt32(U(b, 381)), 12);
  EXPECT_EQ(GetInt32(U(b, 385)), -7);
  EXPECT_EQ(b[389], 1);
  EXPECT_EQ(b[390], 1);
  EXPECT_EQ(b[391], 10);
  EXPECT_EQ(GetShortString(U(b, 392), 20), "YYYYMMDD");
  EXPECT_EQ(GetUInt8(U(b, 413)), 255);
  EXPECT_EQ(b[414], 1);
  EXPECT_EQ(GetUInt16(U(b, 415)), 11111);
  EXPECT_EQ(GetInt32(U(b, 417)), 400);
  EXPECT_EQ(GetInt32(U(b, 421)), 435);
  EXPECT_EQ(GetInt32(U(b, 417 + 8 * 6)), 500);
  EXPECT_EQ(GetUInt8(U(b, 497)), 255);
  EXPECT_EQ(b[498], 2);
  for (std::size_t i = 499; i < 571; ++i) EXPECT_EQ(b[i], 0) << i;
}

TEST(ImpFilterRec, RoundTripKeepsTheBytesAndZeroesStringTails) {
  const std::string first = EncodeImpFilter(ImpFilterRecSample());
  ImpFilterRec back;
  ASSERT_TRUE(DecodeImpFilter(first, back));
  EXPECT_EQ(back.StdVanBron, "Caf\xC3\xA9 kas");
  EXPECT_EQ(FilterPositions(back, 28), std::make_pair(500, 512));
  EXPECT_EQ(EncodeImpFilter(back), first);
  // A shorter text over a longer one leaves no trace of the longer one.
  back.StdNaarBron = "N";
  const std::string shorter = EncodeImpFilter(back);
  EXPECT_EQ(shorter[340], 1);
  for (std::size_t i = 342; i < 381; ++i) EXPECT_EQ(shorter[i], 0) << i;
  // Bytes of the reserved tail travel with the record.
  std::string withTail = first;
  withTail[560] = 'x';
  ASSERT_TRUE(DecodeImpFilter(withTail, back));
  EXPECT_EQ(EncodeImpFilter(back)[560], 'x');
}

TEST(ImpFilterRec, AnOldFilterWithoutMarkersLoadsWithTheNewerOptionsOff) {
  std::string b = EncodeImpFilter(ImpFilterRecSample());
  b[413] = 0;                 // no marker 1: the UTF-16 byte is not an option
  b[415] = b[416] = 0;        // no layout marker: positions 2 are not there
  b[497] = 0;                 // no marker 2: no decimal mark
  ImpFilterRec f;
  ASSERT_TRUE(DecodeImpFilter(b, f));
  EXPECT_EQ(f.Utf16, 0);
  EXPECT_EQ(FilterPositions(f, 22), std::make_pair(0, 0));
  EXPECT_EQ(FilterPositions(f, 28), std::make_pair(0, 0));
  EXPECT_EQ(f.LayoutMarker, kFilterLayoutMarker);
  EXPECT_EQ(f.DecimaalTeken, 0);
  EXPECT_EQ(FilterPositions(f, 21), std::make_pair(300, 310));  // positions 1 stay
  // A length byte beyond its field reads no more than the field.
  b[287] = static_cast<char>(200);
  ASSERT_TRUE(DecodeImpFilter(b, f));
  EXPECT_EQ(f.AfCode.size(), 10u);
}

TEST(ImpFilterRec, NewFilterListsTheKindsInOrder) {
  const ImpFilterRec f = NewImpFilter(DutchFormatSettings());
  for (int k = 1; k <= 28; ++k) EXPECT_EQ(f.Kolommen[static_cast<std::size_t>(k - 1)], k);
  EXPECT_EQ(f.Kolommen[28], 0);
  EXPECT_EQ(f.Scheidingsteken, ',');
  EXPECT_EQ(f.EuroCode, "EUR");
  EXPECT_EQ(f.AfCode, "-");
  EXPECT_EQ(f.StdVanBron, "VanBron ?");
  EXPECT_EQ(f.StdNaarBron, "NaarBron ?");
  EXPECT_EQ(f.DatumFormaat, "dd-mm-yyyy");
  EXPECT_EQ(FilterKindName(18), "Bedrag Af");
  EXPECT_EQ(FilterKindName(255), "Leeg Veld");
  EXPECT_EQ(FilterKindOfName("Naar Rekening-Nr"), 15);
  EXPECT_EQ(FilterKindOfName("iets anders"), 255);
}

TEST(ImpFilterRec, OpenFilterRefusesWhatCannotHoldAFilter) {
  ScriptedDialogHost host;
  test::TempDir dir;
  ImpFilterRec f = NewImpFilter(DutchFormatSettings());
  f.EuroCode = "KEEP";
  // Missing: false, nothing said, the filter as it was.
  EXPECT_FALSE(OpenFilter((dir / "geen.KIF").string(), f));
  EXPECT_EQ(host.Count(), 0u);
  // Too short: the open error, the filter as it was.
  test::WriteFileBytes(dir / "kort.KIF", EncodeImpFilter(ImpFilterRecSample()).substr(0, 570));
  EXPECT_FALSE(OpenFilter((dir / "kort.KIF").string(), f));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.Messages()[0].find("OpenFilter"), std::string::npos);
  EXPECT_NE(host.Messages()[0].find("kort.KIF"), std::string::npos);
  EXPECT_EQ(f.EuroCode, "KEEP");
  // Saved and opened again.
  ASSERT_TRUE(SaveFilter((dir / "goed.KIF").string(), ImpFilterRecSample()));
  EXPECT_EQ(test::ReadFileBytes(dir / "goed.KIF"), EncodeImpFilter(ImpFilterRecSample()));
  ASSERT_TRUE(OpenFilter((dir / "goed.KIF").string(), f));
  EXPECT_EQ(f.EuroCode, "EURO");
}

}  // namespace
}  // namespace kv
