// The book's records: exact sizes, fields at their offsets, and every byte the program does
// not interpret carried from reading to writing.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <utility>
#include <random>
#include <vector>

#include "engine/core/records/AutoOverschrijvingen.h"
#include "engine/core/records/Budget.h"
#include "engine/core/records/CalendarSettings.h"
#include "engine/core/records/ImportLabel.h"
#include "engine/core/records/ImportedRec.h"
#include "engine/core/records/KVRelaties.h"
#include "engine/core/records/Overschrijvingen.h"
#include "engine/core/records/WAuto.h"
#include "engine/core/records/WAutoVerbruik.h"
#include "engine/core/records/WBankFormat.h"
#include "engine/core/records/WBezittingen.h"
#include "engine/core/records/WBitmaps.h"
#include "engine/core/records/WBronnen.h"
#include "engine/core/records/WDigiDoc.h"
#include "engine/core/records/WFormula.h"
#include "engine/core/records/WGLWType.h"
#include "engine/core/records/WGasLichtWater2.h"
#include "engine/core/records/WGroepen.h"
#include "engine/core/records/WOSRemark.h"
#include "engine/core/records/WSelecties.h"
#include "engine/core/records/WVerbindingen.h"
#include "engine/core/records/WWoning.h"
#include "engine/core/records/belegingsfondsen.h"
#include "engine/platform/KVBinary.h"

namespace kv {
namespace {

// Couples a record type to the size its file layout must have. The number is written out in the
// list below rather than taken from R::kSize, so an accidental change of layout fails the test.
template <class R, std::size_t N>
struct Sized {
  using Record = R;
  static constexpr std::size_t kExpected = N;
};

// Empty fixture: the typed tests below run once for each entry of AllRecords, with that Sized pair
// as TypeParam.
template <class T>
class RecordCodec : public ::testing::Test {};

using AllRecords = ::testing::Types<
    Sized<Overschrijvingen, 683>, Sized<WBronnen, 6760>, Sized<WGroepen, 755>, Sized<WBitmaps, 86>,
    Sized<WOSRemark, 205>, Sized<belegingsfondsen, 2815>, Sized<AutoOverschrijvingen, 178>,
    Sized<KVRelaties, 1022>, Sized<WFormula, 1432>, Sized<WVerbindingen, 10>, Sized<WSelecties, 421>,
    Sized<Budget, 161>, Sized<WBezittingen, 360>, Sized<WWoning, 227>, Sized<WGLWType, 111>,
    Sized<WGasLichtWater2, 65>, Sized<WAutoVerbruik, 131>, Sized<WAuto, 174>, Sized<WDigiDoc, 1270>,
    Sized<ImportLabel, 29>, Sized<ImportedRec, 9>, Sized<WBankFormat, 875>, Sized<CalendarSettings, 250>>;
// A record added to AllRecords gets both typed tests without further code.
TYPED_TEST_SUITE(RecordCodec, AllRecords);

// RecordCodecBytes 0..3 only: every length byte is then a valid length for any string field.
std::vector<uint8_t> LowBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> b(n);
  // A larger byte could land on a string's length and exceed the field, such as 200 in a
  // String[20], which is read as no more than 20 characters.
  for (auto& x : b) x = static_cast<uint8_t>(rng() & 3u);
  return b;
}

// Reading and writing must be each other's inverse for the whole record, including bytes that
// belong to no named field.
TYPED_TEST(RecordCodec, SizeReadWriteGivesTheSameBytes) {
  using R = typename TypeParam::Record;
  // Stops at a wrong size, since the buffers below are made from R::kSize.
  ASSERT_EQ(R::kSize, TypeParam::kExpected);
  for (unsigned seed : {1u, 2u, 3u}) {
    const std::vector<uint8_t> in = LowBytes(R::kSize, seed);
    R r;
    ReadRecord(in.data(), r);
    // The input holds only 0 to 3, so a byte the writer skips stays 0xEE and is sure to differ.
    std::vector<uint8_t> out(R::kSize, 0xEE);
    WriteRecord(r, out.data());
    EXPECT_EQ(out, in) << "seed " << seed;
  }
}

TYPED_TEST(RecordCodec, NewRecordWritesZeros) {
  using R = typename TypeParam::Record;
  // Pre-filled with non-zero bytes, so the zeros must come from WriteRecord itself and not from a
  // fresh buffer.
  std::vector<uint8_t> out(R::kSize, 0xEE);
  WriteRecord(R{}, out.data());
  EXPECT_EQ(out, std::vector<uint8_t>(R::kSize, 0));
}

// Writes `r` over zeros and returns the image.
template <class R>
std::vector<uint8_t> RecordCodecBytes(const R& r) {
  std::vector<uint8_t> out(R::kSize);
  WriteRecord(r, out.data());
  return out;
}

// Reads a length-prefixed string straight from the image, without the record reader and without
// converting the code page, so it suits ASCII texts. With b[29] = 4 it returns bytes 30 to 33. The
// image must hold the length byte and all the characters it announces.
std::string Str(const std::vector<uint8_t>& b, std::size_t off) {
  return std::string(reinterpret_cast<const char*>(&b[off + 1]), b[off]);
}

// Neighbouring fields of the same type get different values, such as 3 and 4 for VanBron and
// NaarBron, so that swapped offsets show up.
TEST(RecordLayout, TransactionFieldsAtTheirOffsets) {
  Overschrijvingen r;
  r.OSNummer = 1001;
  r.OSCode = 77;
  r.VanBron = 3;
  r.NaarBron = 4;
  r.Omschrijving = "Huur";
  r.Kenmerk = "KM";
  r.Boekjaar = 2023;
  r.Datum = 45000;
  r.Bedrag = 12.5;
  r.AOSCode = 6;
  r.Code = "BEA";
  r.IBANTegenrekeningnummer = "NL91";
  // A negative number here and the largest 16-bit one below check that signed and unsigned fields
  // keep their full range.
  r.ImportCode = -5;
  r.DigiDocNr = 65535;
  const auto b = RecordCodecBytes(r);
  EXPECT_EQ(GetInt32(&b[0]), 1001);
  EXPECT_EQ(GetInt32(&b[21]), 77);
  EXPECT_EQ(GetUInt16(&b[25]), 3);
  EXPECT_EQ(GetUInt16(&b[27]), 4);
  EXPECT_EQ(Str(b, 29), "Huur");
  EXPECT_EQ(Str(b, 357), "KM");
  EXPECT_EQ(GetUInt16(&b[393]), 2023);
  EXPECT_EQ(GetDouble(&b[395]), 45000);
  EXPECT_EQ(GetDouble(&b[419]), 12.5);
  EXPECT_EQ(b[451], 6);
  EXPECT_EQ(Str(b, 472), "BEA");
  EXPECT_EQ(Str(b, 541), "NL91");
  EXPECT_EQ(GetInt32(&b[579]), -5);
  EXPECT_EQ(GetUInt16(&b[587]), 65535);
}

// The tables have one slot per year, from 1980 in slot 0 to 2050 in slot 70. Entries at the start,
// in the middle and at the end check both the base offset of a table and its element size.
TEST(RecordLayout, SourcePerYearTablesAndLateFields) {
  WBronnen r;
  r.Naam = "Betaalrekening";
  r.SubPagina[YearSlot(2050)] = 2;
  r.ButtonX[YearSlot(1980)] = -1;
  r.Startsaldo[YearSlot(2020)] = 100;
  r.Inkomsten[YearSlot(2020)] = 7;
  r.Uitgaven[YearSlot(2050)] = 8;
  r.ButtonFont[YearSlot(1981)][0] = 0x42;
  r.Brontype = 99;
  r.LabelTeksten[19] = "AH";
  r.Rekeningnummer = 417164300;
  r.SBMinimumSaldo = 2.5f;
  r.ButtonBreedte[YearSlot(2050)] = 600;
  r.StandaardImportBron = 9;
  const auto b = RecordCodecBytes(r);
  EXPECT_EQ(Str(b, 4), "Betaalrekening");
  EXPECT_EQ(b[400 + 70], 2);
  EXPECT_EQ(GetInt16(&b[471]), -1);
  // Slot 40 is 2020, eight bytes per amount: 755 + 320 = 1075.
  EXPECT_EQ(GetDouble(&b[755 + 8 * 40]), 100);
  EXPECT_EQ(GetDouble(&b[1323 + 8 * 40]), 7);
  EXPECT_EQ(GetDouble(&b[1891 + 8 * 70]), 8);
  // 1981 is slot 1, so this offset shows that one button font takes 42 bytes.
  EXPECT_EQ(b[2459 + 42], 0x42);
  EXPECT_EQ(b[5725], 99);
  // Each label takes 21 bytes, a length byte and 20 characters; the twentieth starts at 5726 + 399
  // = 6125.
  EXPECT_EQ(Str(b, 5726 + 21 * 19), "AH");
  EXPECT_EQ(GetInt64(&b[6147]), 417164300);
  // 2.5 is exact in binary, so comparing for equality is sound; the other fractions in these
  // layout tests are chosen likewise.
  EXPECT_EQ(GetSingle(&b[6414]), 2.5f);
  EXPECT_EQ(GetUInt16(&b[6418 + 2 * 70]), 600);
  EXPECT_EQ(b[6577], 9);
}

TEST(RecordLayout, GroupMembersAndButtonFields) {
  WGroepen r;
  r.Boekjaar = 2024;
  r.Bronnr[0] = 11;    // member 1 at offset 10
  r.Bronnr[199] = 12;  // member 200 at offset 408
  r.Naam = "Wonen";
  r.ButtonX = -1;
  r.Groeptype = 4;
  r.ButtonBreedte = 250;
  r.AantalLeden = 200;
  const auto b = RecordCodecBytes(r);
  EXPECT_EQ(GetUInt16(&b[8]), 2024);
  // The offsets count members from 1 while the array counts from 0. Bronnr[199] is member 200 at 8
  // + 400 = 408, and its two bytes end right where Naam starts at 410.
  EXPECT_EQ(GetUInt16(&b[8 + 2 * 1]), 11);
  EXPECT_EQ(GetUInt16(&b[8 + 2 * 200]), 12);
  EXPECT_EQ(Str(b, 410), "Wonen");
  EXPECT_EQ(GetInt16(&b[545]), -1);
  EXPECT_EQ(b[552], 4);
  EXPECT_EQ(GetUInt16(&b[555]), 250);
  EXPECT_EQ(GetInt32(&b[563]), 200);
}

// Setting the first and the last of the 40 terms checks the stride. Term 39 starts at 112 + 23 *
// 39 = 1009, with its operator at 1021 and its constant at 1024, all without alignment padding.
TEST(RecordLayout, FormulaTermsAreTwentyThreeBytes) {
  WFormula r;
  r.Jaar = 2022;
  r.TermCount = 40;
  r.Terms[0].Type = 4;
  r.Terms[0].Jaar = -1;
  r.Terms[39].Bewerkingsteken = 5;
  r.Terms[39].Constante = 3.25;
  r.Eenheid = "kWh";
  r.ButtonBreedte = 100;
  const auto b = RecordCodecBytes(r);
  EXPECT_EQ(GetUInt16(&b[8]), 2022);
  EXPECT_EQ(GetInt32(&b[108]), 40);
  EXPECT_EQ(b[112], 4);
  EXPECT_EQ(GetInt16(&b[112 + 10]), -1);
  EXPECT_EQ(b[112 + 23 * 39 + 12], 5);
  EXPECT_EQ(GetDouble(&b[112 + 23 * 39 + 15]), 3.25);
  EXPECT_EQ(Str(b, 1033), "kWh");
  EXPECT_EQ(GetUInt16(&b[1045]), 100);
}

// One block per record, each setting a few fields and looking them up in the raw image. A round
// trip alone would not notice two fields that changed places in both reader and writer; fixed
// offsets do. The sizes are covered by the typed tests.
TEST(RecordLayout, OffsetsOfTheOtherRecords) {
  belegingsfondsen f;
  f.KostenBronNr = 9;
  f.HuidigAantal[YearSlot(2050)] = 1.5;
  f.VasteKosten = 1;
  f.FondsCode = "ABC";
  f.DecimalenKoers = 4;
  auto b = RecordCodecBytes(f);
  EXPECT_EQ(GetUInt16(&b[56]), 9);
  EXPECT_EQ(GetDouble(&b[1762 + 8 * 70]), 1.5);
  EXPECT_EQ(b[2419], 1);
  EXPECT_EQ(Str(b, 2420), "ABC");
  EXPECT_EQ(b[2449], 4);

  AutoOverschrijvingen a;
  a.Omschrijving = "Huur";
  a.HerhalingModus = 3;
  a.MandaatID = "M1";
  a.DigiDocNr = 7;
  b = RecordCodecBytes(a);
  EXPECT_EQ(Str(b, 20), "Huur");
  EXPECT_EQ(b[100], 3);
  EXPECT_EQ(Str(b, 102), "M1");
  EXPECT_EQ(GetUInt16(&b[143]), 7);

  KVRelaties k;
  k.Importlabels[7] = "ALBERT";
  k.Rekeningnummer = 5;
  k.Categorie = 99;
  k.IBAN = "NL02";
  k.IncassantID = "NL98ZZZ";
  b = RecordCodecBytes(k);
  EXPECT_EQ(Str(b, 509), "ALBERT");
  EXPECT_EQ(GetInt64(&b[854]), 5);
  EXPECT_EQ(b[924], 99);
  EXPECT_EQ(Str(b, 933), "NL02");
  EXPECT_EQ(Str(b, 980), "NL98ZZZ");

  WSelecties s;
  s.MaxBedrag = 1e8;
  s.Code = "<Alle>";
  s.Kenmerk = "K";
  b = RecordCodecBytes(s);
  EXPECT_EQ(GetDouble(&b[150]), 1e8);
  EXPECT_EQ(Str(b, 162), "<Alle>");
  EXPECT_EQ(Str(b, 335), "K");

  Budget bu;
  bu.Jaar = 2021;
  bu.Maandbedragen[11] = 12;
  bu.OpmerkingNummer = 3;
  b = RecordCodecBytes(bu);
  EXPECT_EQ(GetUInt16(&b[6]), 2021);
  // The last of the twelve months lies at 25 + 88 = 113 and ends at 121, exactly where
  // OpmerkingNummer begins.
  EXPECT_EQ(GetDouble(&b[25 + 8 * 11]), 12);
  EXPECT_EQ(GetInt32(&b[121]), 3);

  WBezittingen z;
  z.Datum = 40000;
  z.Afschrijving = 60;
  z.VerkoopJaar = 2020;
  z.VolgNr = 2;
  b = RecordCodecBytes(z);
  EXPECT_EQ(GetDouble(&b[179]), 40000);
  EXPECT_EQ(b[341], 60);
  EXPECT_EQ(GetUInt16(&b[349]), 2020);
  EXPECT_EQ(GetUInt16(&b[353]), 2);

  WWoning w;
  w.EindDatum = 45000;
  w.GraaddagReferentie = 150;
  w.WindEffect = 1;
  b = RecordCodecBytes(w);
  // This date is a 16-bit number, unlike the double in the record above. 45000 is past 32767, so
  // reading it as signed would give a negative day.
  EXPECT_EQ(GetUInt16(&b[209]), 45000);
  EXPECT_EQ(b[222], 150);
  EXPECT_EQ(b[225], 1);

  WGLWType t;
  t.Eenheid2 = "Ltr";
  t.PrijsPerEenheid = 0.5;
  t.Afgesloten = 1;
  b = RecordCodecBytes(t);
  EXPECT_EQ(Str(b, 57), "Ltr");
  EXPECT_EQ(GetDouble(&b[83]), 0.5);
  EXPECT_EQ(b[99], 1);

  WGasLichtWater2 g;
  g.Verbruiktypenummer = 4;
  g.StartStand = 1.25f;
  b = RecordCodecBytes(g);
  EXPECT_EQ(GetInt32(&b[20]), 4);
  EXPECT_EQ(GetSingle(&b[45]), 1.25f);

  WAuto c;
  c.Autonummer = 3;
  c.FinancieringBron = 8;
  c.Kenteken = "AB-12-CD";
  b = RecordCodecBytes(c);
  EXPECT_EQ(GetInt32(&b[45]), 3);
  EXPECT_EQ(GetInt32(&b[103]), 8);
  EXPECT_EQ(Str(b, 132), "AB-12-CD");

  WAutoVerbruik v;
  v.Datum = 44000;
  v.Relatienummer = 12;
  b = RecordCodecBytes(v);
  EXPECT_EQ(GetDouble(&b[52]), 44000);
  EXPECT_EQ(GetInt32(&b[102]), 12);

  WDigiDoc d;
  d.NaarBron = 2;
  d.Link3 = "\\scans\\polis.pdf";
  d.DocumentType = 20;
  d.VolgNrMode = 1;
  b = RecordCodecBytes(d);
  EXPECT_EQ(GetInt32(&b[171]), 2);
  EXPECT_EQ(Str(b, 605), "\\scans\\polis.pdf");
  EXPECT_EQ(b[1015], 20);
  EXPECT_EQ(b[1016], 1);

  ImportLabel l;
  l.Importeerlabel = "JUMBO";
  l.BronNummer = 6;
  l.Positie = 2;
  b = RecordCodecBytes(l);
  EXPECT_EQ(Str(b, 0), "JUMBO");
  EXPECT_EQ(GetInt32(&b[21]), 6);
  EXPECT_EQ(GetInt32(&b[25]), 2);

  // One byte and two 32-bit numbers make up the nine bytes, so the numbers lie at the unaligned
  // offsets 1 and 5.
  ImportedRec m;
  m.Bank = 100;
  m.Rekening = -1;
  m.Code = 123456;
  b = RecordCodecBytes(m);
  EXPECT_EQ(b[0], 100);
  EXPECT_EQ(GetInt32(&b[1]), -1);
  EXPECT_EQ(GetInt32(&b[5]), 123456);

  WBankFormat bf;
  bf.Weergavenaam = "ING";
  bf.LogoIndex = 19;
  bf.SepaTags[14] = "/REMI/";
  bf.Actueel = 1;
  b = RecordCodecBytes(bf);
  EXPECT_EQ(Str(b, 90), "ING");
  EXPECT_EQ(GetInt32(&b[398]), 19);
  // A tag takes 31 bytes. Tag 14 starts at 409 + 434 = 843 and ends at 874, where Actueel holds
  // the record's last byte.
  EXPECT_EQ(Str(b, 409 + 31 * 14), "/REMI/");
  EXPECT_EQ(b[874], 1);

  CalendarSettings cs;
  cs.KleurEigen = 0xC0DCC0;
  cs.EigenFeestdagBestand = "Kalenderdagen.txt";
  b = RecordCodecBytes(cs);
  EXPECT_EQ(GetInt32(&b[13]), 0xC0DCC0);
  EXPECT_EQ(Str(b, 118), "Kalenderdagen.txt");

  WBitmaps p;
  p.Transparant = 1;
  WOSRemark o;
  o.Opmerking = "x";
  WVerbindingen c2;
  c2.NaarBron = 20003;
  EXPECT_EQ(RecordCodecBytes(p)[85], 1);
  EXPECT_EQ(Str(RecordCodecBytes(o), 4), "x");
  // The temporary image lives until the end of the full expression, so taking a pointer into it is
  // fine here. These are the last two of the record's ten bytes.
  EXPECT_EQ(GetUInt16(&RecordCodecBytes(c2)[8]), 20003);
}

// A record read from a file and changed by the program keeps what it does not interpret:
// the reserved ranges, the list links and the tails of its strings.
TEST(RecordImage, UninterpretedBytesSurviveAChange) {
  std::vector<uint8_t> in(Overschrijvingen::kSize, 0);
  // 0x80 plus a remainder below 97 is never zero, and over these 94 bytes no value repeats, so
  // lost and shifted bytes both show.
  for (std::size_t i = 589; i < 683; ++i) in[i] = static_cast<uint8_t>(0x80 + i % 97);
  for (std::size_t i = 452; i < 460; ++i) in[i] = 0xAB;
  PutShortString(&in[29], 255, "Boodschappen week 12");
  PutUInt16(&in[25], 1);
  Overschrijvingen r;
  ReadRecord(in.data(), r);
  EXPECT_EQ(r.Omschrijving, "Boodschappen week 12");
  r.Omschrijving = "Huur";
  r.VanBron = 2;
  std::vector<uint8_t> out(Overschrijvingen::kSize);
  WriteRecord(r, out.data());
  EXPECT_TRUE(std::equal(in.begin() + 589, in.end(), out.begin() + 589));
  EXPECT_TRUE(std::equal(in.begin() + 452, in.begin() + 460, out.begin() + 452));
  EXPECT_EQ(out[29], 4);
  // Only the length and the four new characters are written. "Bood" becomes "Huur" and the old
  // tail stays behind it, beyond the length of 4.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&out[30]), 20), "Huurschappen week 12");
  EXPECT_EQ(GetUInt16(&out[25]), 2);
}

// The fingerprint of the statement line a transaction was booked from lies in bytes no version
// interprets (598..610): it is written and read back with the record and its copies, leaves the
// import bank and code at 578 and 579 as every version reads them, and counts only with the code
// and bank it was kept with. A record rebuilt without those bytes (an earlier version's edit), or
// given another code or bank, keeps none; clearing it leaves bytes that are no fingerprint alone.
TEST(RecordImage, AnImportFingerprintLiesInBytesNoVersionInterprets) {
  // Bank and code are set before the fingerprint, because it is tied to the values they have when
  // it is stored. Zero stands for "no fingerprint" throughout.
  Overschrijvingen r;
  r.ImportBanknummer = 57;
  r.ImportCode = 1234567890;
  r.Rekeningnummer = 417164300;
  EXPECT_EQ(ImportVingerafdruk(r), 0u);
  SetImportVingerafdruk(r, 0x0123456789ABCDEFULL);
  EXPECT_EQ(ImportVingerafdruk(r), 0x0123456789ABCDEFULL);
  std::vector<uint8_t> out(Overschrijvingen::kSize, 0);
  WriteRecord(r, out.data());
  EXPECT_EQ(out[578], 57);
  EXPECT_EQ(GetInt32(&out[579]), 1234567890);
  std::vector<uint8_t> plain(Overschrijvingen::kSize, 0);
  // A second record that differs only in the fingerprint. Clearing it must leave the image empty
  // again, as in a record that never had one.
  Overschrijvingen without = r;
  SetImportVingerafdruk(without, 0);
  EXPECT_TRUE(without.Image.Empty());
  WriteRecord(without, plain.data());
  EXPECT_TRUE(std::equal(out.begin(), out.begin() + 598, plain.begin()));  // nothing before 598 changes
  Overschrijvingen read;
  ReadRecord(out.data(), read);
  EXPECT_EQ(ImportVingerafdruk(read), 0x0123456789ABCDEFULL);
  const Overschrijvingen copy = read;
  EXPECT_EQ(ImportVingerafdruk(copy), 0x0123456789ABCDEFULL);

  std::vector<uint8_t> rebuilt = out;
  // Bank and code lie before 589 and stay intact, so the result of zero can only come from the
  // wiped fingerprint bytes.
  std::fill(rebuilt.begin() + 589, rebuilt.end(), uint8_t{0});
  ReadRecord(rebuilt.data(), read);
  EXPECT_EQ(ImportVingerafdruk(read), 0u);
  // The unary plus turns both lambdas into plain function pointers; without it they would have
  // different types and could not share one braced list.
  for (const auto change : {+[](Overschrijvingen& x) { x.ImportCode += 1; },
                            +[](Overschrijvingen& x) { x.ImportBanknummer = 63; }}) {
    // Starts again from the intact copy, so each change is tried on its own.
    Overschrijvingen other = copy;
    change(other);
    EXPECT_EQ(ImportVingerafdruk(other), 0u);
  }

  // Bytes of another kind in the same place are no fingerprint, and clearing leaves them.
  std::vector<uint8_t> foreign(Overschrijvingen::kSize, 0);
  for (std::size_t i = 589; i < 683; ++i) foreign[i] = static_cast<uint8_t>(0x80 + i % 97);
  ReadRecord(foreign.data(), read);
  EXPECT_EQ(ImportVingerafdruk(read), 0u);
  SetImportVingerafdruk(read, 0);
  WriteRecord(read, out.data());
  // Setting zero may only remove a real fingerprint: every byte of the foreign pattern from 589 to
  // the end must still be there.
  EXPECT_TRUE(std::equal(foreign.begin() + 589, foreign.end(), out.begin() + 589));
}

// A transaction keeps of its image only what its fields do not hold: a record the program made
// keeps nothing; one read from a file keeps its links, reserved bytes and string bytes, and
// writes every byte back, also from a copy.
TEST(RecordImage, TransactionKeepsOnlyWhatItsFieldsDoNotHold) {
  EXPECT_TRUE(Overschrijvingen{}.Image.Empty());
  std::mt19937 rng(11);
  std::vector<uint8_t> in(Overschrijvingen::kSize);
  for (auto& x : in) x = static_cast<uint8_t>(rng());
  // Offset and longest length of each string field in the transaction.
  const std::pair<std::size_t, unsigned> strings[] = {{29, 255}, {285, 35}, {321, 35}, {357, 35},
                                                      {472, 12}, {505, 35}, {541, 35}};
  // The random fill can put any value on a length byte. Drawing it again within 0 to n keeps it
  // valid, so the record can be compared byte for byte; with n = 35 the result is 0 to 35.
  for (const auto& [at, n] : strings) in[at] = static_cast<uint8_t>(rng() % (n + 1));
  Overschrijvingen r;
  ReadRecord(in.data(), r);
  EXPECT_EQ(r.Image[0], 0);   // the number lives in its field
  EXPECT_EQ(r.Image[29], 0);  // and a string's length
  // Both ends of three ranges that stay in the image: the characters of Omschrijving (30 to 284,
  // 255 bytes), the reserved bytes 452 to 459, and the tail 589 to 682.
  for (std::size_t i : {30u, 284u, 452u, 459u, 589u, 682u}) EXPECT_EQ(r.Image[i], in[i]) << i;
  // Writing from the copy shows that the image is carried along when a record is copied.
  const Overschrijvingen copy = r;
  std::vector<uint8_t> out(Overschrijvingen::kSize, 0xEE);
  WriteRecord(copy, out.data());
  EXPECT_EQ(out, in);
}

// The sparse image gives back every image it takes, byte by byte and whole, through copies and
// changes of single bytes.
TEST(RecordImage, SparseImageGivesBackWhatItTook) {
  constexpr std::size_t N = 64;
  // Builds an image that is zero except at the listed positions.
  auto image = [](std::initializer_list<std::pair<std::size_t, uint8_t>> bytes) {
    std::array<uint8_t, N> a{};
    for (const auto& [i, v] : bytes) a[i] = v;
    return a;
  };
  std::array<uint8_t, N> dense{}, everyFifth{};
  std::mt19937 rng(5);
  for (std::size_t i = 0; i < N; ++i) {
    // Setting the lowest bit keeps every byte non-zero, so the whole image is one run. In
    // everyFifth four zeros separate the values, which makes each value a run of its own.
    dense[i] = static_cast<uint8_t>(rng() | 1u);
    everyFifth[i] = i % 5 == 0 ? 0x40 : 0;
  }
  const std::array<uint8_t, N> cases[] = {
      image({}),
      image({{0, 1}}),
      image({{N - 1, 2}}),
      image({{10, 3}, {14, 4}}),          // a short gap stays in one run
      image({{10, 3}, {30, 4}, {31, 5}}),  // a long one makes two
      image({{7, 9}, {8, 9}, {16, 9}}),    // around a whole zero word
      dense,
      everyFifth,
  };
  for (std::size_t c = 0; c < std::size(cases); ++c) {
    const auto& want = cases[c];
    TSparseImage<N> s;
    s.Assign(want.data());
    // Empty must be true for the all-zero image only.
    EXPECT_EQ(s.Empty(), (want == std::array<uint8_t, N>{})) << c;
    const TSparseImage<N> copy = s;
    std::array<uint8_t, N> got{};
    got.fill(0xEE);
    copy.CopyTo(got.data());
    EXPECT_EQ(got, want) << c;
    for (std::size_t i = 0; i < N; ++i) ASSERT_EQ(copy[i], want[i]) << c << " at " << i;

    TSparseImage<N> changed = s;
    // Writes through the index at 32. Depending on the case this creates the first run, adds one,
    // extends the run at 30 and 31, or overwrites a byte inside a run.
    changed[N / 2] = 0xA5;
    auto expect = want;
    expect[N / 2] = 0xA5;
    changed.CopyTo(got.data());
    EXPECT_EQ(got, expect) << c;
    // Emptiness follows from the content and not from the history: once the last non-zero byte is
    // cleared, nothing may be kept.
    for (std::size_t i = 0; i < N; ++i) changed[i] = 0;
    EXPECT_TRUE(changed.Empty()) << c;
  }
}

// The packed runs of an image are the bytes that are not zero, split where four or more zeros
// lie between them: compared with a plain byte-by-byte packing over images of every density,
// with runs at the start, the end and around word boundaries.
TEST(RecordImage, SparseRunsSplitAtGapsOfAHeadOrMore) {
  constexpr std::size_t N = Overschrijvingen::kSize;
  // A slow but simple packing to compare with. The block starts with its total size in two bytes;
  // each run follows as a two-byte start, a two-byte length and its bytes, with the low byte
  // first.
  auto reference = [](const uint8_t* p, std::size_t n) {
    std::vector<uint8_t> out(2);
    std::size_t i = 0;
    while (i < n) {
      if (p[i] == 0) {
        ++i;
        continue;
      }
      std::size_t from = i, last = i;
      // Looks at most four places past the last non-zero byte, and that window moves along with
      // it. Values at 10 and 14 have three zeros between them and share a run of five bytes; at 10
      // and 15 there are four zeros, and a new run begins. A run's head takes four bytes, so
      // bridging a longer gap would cost more than splitting.
      for (std::size_t j = i + 1; j < n && j - last <= 4; ++j)
        if (p[j] != 0) last = j;
      out.push_back(static_cast<uint8_t>(from & 0xFF));
      out.push_back(static_cast<uint8_t>(from >> 8));
      const std::size_t len = last + 1 - from;
      out.push_back(static_cast<uint8_t>(len & 0xFF));
      out.push_back(static_cast<uint8_t>(len >> 8));
      out.insert(out.end(), p + from, p + last + 1);
      i = last + 1;
    }
    // Filled in last, when the size is known; the total includes these two bytes.
    out[0] = static_cast<uint8_t>(out.size() & 0xFF);
    out[1] = static_cast<uint8_t>(out.size() >> 8);
    return out;
  };
  std::mt19937 rng(11);
  // The chance in percent that a byte is not zero: 0 leaves nothing but the forced bytes below,
  // 100 fills the image.
  for (int density : {0, 1, 3, 10, 30, 60, 90, 100}) {
    for (int round = 0; round < 40; ++round) {
      std::array<uint8_t, N> in{};
      for (std::size_t i = 0; i < N; ++i)
        if (static_cast<int>(rng() % 100) < density) in[i] = static_cast<uint8_t>(rng() % 255 + 1);
      if (round % 4 == 1) in[0] = 7;
      if (round % 4 == 2) in[N - 1] = 7;
      if (round % 4 == 3) in[7] = in[8] = in[13] = in[N - 5] = 9;  // gaps of exactly four and three
      const std::vector<uint8_t> want = reference(in.data(), N);
      const std::unique_ptr<uint8_t[]> got = detail::PackRuns(in.data(), N);
      // Only the size field means that there are no runs. PackRuns then returns null instead of an
      // empty block, so there is nothing to compare.
      if (want.size() == 2) {
        EXPECT_EQ(got, nullptr) << density;
        continue;
      }
      ASSERT_NE(got, nullptr) << density;
      // The pointer does not know its length, so as many bytes are taken as are expected. A block
      // of another size still fails, because its first two bytes hold its total.
      EXPECT_EQ(std::vector<uint8_t>(got.get(), got.get() + want.size()), want) << density << " round " << round;
    }
  }
}

TEST(RecordImage, TextsAreWindows1252AndCutToTheirField) {
  WBitmaps r;
  r.Naam = std::string(90, 'a');
  WOSRemark o;
  o.Opmerking = "Caf\xC3\xA9 \xE2\x82\xAC 5";  // "Café € 5"
  const auto b = RecordCodecBytes(r);
  // Naam holds 80 characters: of the 90 given, ten are dropped, and the next field at 85 stays out
  // of reach.
  EXPECT_EQ(b[4], 80);
  const auto c = RecordCodecBytes(o);
  // Eight characters, although the UTF-8 text takes eleven bytes: the length counts bytes after
  // conversion, one per character here.
  ASSERT_EQ(c[4], 8);
  EXPECT_EQ(c[8], 0xE9);   // é
  EXPECT_EQ(c[10], 0x80);  // €
  EXPECT_EQ(RecordFromBytes<WOSRemark>(c.data()).Opmerking, o.Opmerking);
}

// The length is limited to the field's 20 characters. BronNummer, right behind it at 21, must
// still be read from its own offset.
TEST(RecordImage, DamagedLengthByteReadsNoFurtherThanItsField) {
  std::vector<uint8_t> in(ImportLabel::kSize, 'x');
  in[0] = 200;  // String[20] with length 200
  PutInt32(&in[21], 3);
  const auto r = RecordFromBytes<ImportLabel>(in.data());
  EXPECT_EQ(r.Importeerlabel, std::string(20, 'x'));
  EXPECT_EQ(r.BronNummer, 3);
}

// The field walk refuses a layout with a gap, an overlap or a wrong end.
TEST(RecordImage, LayoutMistakesAreCaught) {
  uint8_t buf[10] = {};
  int32_t x = 0;
  // A reader remembers where the previous field ended, so each mistake gets a fresh one. After the
  // 4-byte number at 0 the next field must start at 4: 5 leaves a gap and 2 overlaps.
  detail::TRecordReader gap(buf, 10);
  gap.Num(0, x);
  EXPECT_THROW(gap.Num(5, x), std::logic_error);
  detail::TRecordReader overlap(buf, 10);
  overlap.Num(0, x);
  EXPECT_THROW(overlap.Num(2, x), std::logic_error);
  detail::TRecordReader shortWalk(buf, 10);
  shortWalk.Num(0, x);
  // The walk has reached 4 of the 10 bytes, so ending it here is refused.
  EXPECT_THROW(shortWalk.End(), std::logic_error);
  detail::TRecordReader past(buf, 10);
  past.Skip(0, 8);
  // Offset 8 follows on correctly, but four bytes from there would end at 12, past the size of 10.
  EXPECT_THROW(past.Num(8, x), std::logic_error);
}

}  // namespace
}  // namespace kv
