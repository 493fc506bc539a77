/*
 * Checks that books of older versions come out in the current record layouts. A test fills a
 * TImageContent with hand-laid old records or current structs, has it built into an image and read
 * into a TBookFiles, then compares the book, the settings tables and the messages shown to the
 * user. Old fields are placed at literal byte offsets, so those numbers are the specification of
 * the old layouts. Two further tests call a conversion function directly, and the last one writes,
 * reads and writes stored books again to show that a converted book is stable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BookFileTestUtil.h"
#include "TestPaths.h"
#include "engine/storage/KVConvertBook.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"

namespace kv {
namespace {

using test::Rec;
using test::Src;
using test::TBookFiles;
using test::TImageContent;

// An old record laid out by hand, field by field at its old offsets.
struct TOld {
  // The buffer starts as zeros, so a field that a test does not set reads as 0 or as an empty
  // text. Several expectations below rely on that.
  explicit TOld(std::size_t size) : b(size, 0) {}
  // `n` is the number of characters the field can hold; the field itself takes one byte more for
  // the length. That is why the 20-character labels below lie 21 bytes apart. The setters return
  // the record itself so that calls can be chained; the offset is not checked against the size.
  TOld& Str(std::size_t at, int n, const std::string& s) {
    PutShortString(b.data() + at, n, s);
    return *this;
  }
  TOld& I32(std::size_t at, int32_t v) {
    PutInt32(b.data() + at, v);
    return *this;
  }
  TOld& U16(std::size_t at, uint16_t v) {
    PutUInt16(b.data() + at, v);
    return *this;
  }
  TOld& I64(std::size_t at, int64_t v) {
    PutInt64(b.data() + at, v);
    return *this;
  }
  TOld& D(std::size_t at, double v) {
    PutDouble(b.data() + at, v);
    return *this;
  }
  TOld& F(std::size_t at, float v) {
    PutSingle(b.data() + at, v);
    return *this;
  }
  TOld& B(std::size_t at, uint8_t v) {
    b[at] = v;
    return *this;
  }
  std::vector<uint8_t> b;
};

constexpr std::size_t k2024 = 2024 - 1980;  // the year slot of 2024

// Builds a 272-byte transaction. It holds a single date, at 174, from which the reader has to fill
// all three current dates. The two account numbers at 252 and 260 are integers; the second is 0,
// which has to become an empty text and not "0".
TOld OldTransaction(int van, int naar, TDateTime date, const std::string& oms) {
  TOld t(272);
  t.B(3, 1)  // imported
      .D(5, 25.5)
      .U16(17, static_cast<uint16_t>(van))
      .U16(19, static_cast<uint16_t>(naar))
      .Str(21, 150, oms)
      .U16(172, static_cast<uint16_t>(YearOf(date)))
      .D(174, date)
      .D(182, 25.5)
      .I32(227, 5)
      .Str(235, 12, "BEA")
      .I64(252, 123456789)
      .I64(260, 0);
  return t;
}

// The source record shared by the -19, -16 and -15 tests. The active flags take one byte per year
// from 400 on, so 2024 is at 400 + 44 = 444. Without that flag the source would not be active in
// the year the tests use.
TOld BookFileConvertOldSource(const std::string& naam, uint8_t type) {
  TOld s(6646);
  s.Str(4, 40, naam).B(400 + k2024, 1).B(5796, type);
  return s;
}

// Goes through the scrambled file form, so the password step of ReadBookBytes runs as well as the
// conversion. Messages and results are left in `f` for the caller to inspect.
bool BookFileConvertRead(TBookFiles& f, const TImageContent& c) {
  return ReadBookBytes(test::ScrambledFile(test::BuildImage(c)), "OUD.KVD", f.ctx);
}

// Each old field gets a value of its own, so a field read from a wrong offset shows up as a wrong
// value.
TEST(BookFileConvert, Version19RecordsTakeTheCurrentLayouts) {
  TImageContent c;
  c.version = -19;
  c.opties = test::TestOpties(40);
  c.transactions = {OldTransaction(1, 2, EncodeDate(2024, 3, 4), "Pinbetaling").b,
                    OldTransaction(2, 1, EncodeDate(2024, 8, 1), "Na vandaag").b};
  TOld bank = BookFileConvertOldSource("Betaal", 1);
  // Per-year fields lie at base + element size * slot: the 2-byte button position of 2024 is at
  // 471 + 2 * 44 = 559, the 8-byte opening balance at 755 + 8 * 44 = 1107.
  bank.U16(471 + 2 * k2024, 120)
      .D(755 + 8 * k2024, 100.0)
      .I32(5512 + 4 * k2024, 0x123456)
      .U16(6478 + 2 * k2024, 150)
      .Str(5797, 20, "ALBERT")
      .B(6221, 3)
      .I64(6222, 123456789)
      .B(6240, 7)
      .Str(6270, 200, "Mijn rekening")
      .F(6474, 50.0f);
  TOld other = BookFileConvertOldSource("Boodschappen", 6);
  other.Str(6246, 19, "NL12BANK3");
  c.sources = {bank.b, other.b};
  // The 77 at offset 0 must be gone after reading (Marker becomes 0), and the 9 in the last byte
  // must not turn up as text in MandaatID.
  TOld rec(103);
  rec.I32(0, 77).U16(4, 2024).U16(6, 1).U16(8, 2).Str(20, 60, "Huur").B(101, 4).B(102, 9);
  c.recurring = {rec.b};
  TOld sel(241);
  // Only the account number at 175 is filled, so RekNrTekst becomes "555" while the zero at 183
  // gives an empty TegenRekNrTekst. The text at 191 must not end up in IncassantID.
  sel.Str(0, 40, "Grote posten").D(142, 500).I64(175, 555).I64(183, 0).Str(191, 35, "oud");
  c.selections = {sel.b};
  // The size being current does not mean the contents are taken as they are: IBAN is filled from
  // OudRekeningnummer, and the text in IncassantID is cleared.
  KVRelaties r;  // -19 counterparties have the current size
  r.Naam = "Bakker";
  r.OudRekeningnummer = "1234567";
  r.IncassantID = "rommel";
  c.relaties = {Rec(r)};
  WAuto car;
  car.Naam = "Kever";
  // Set only to show that it is cleared: the car is expected back with an empty Kenteken.
  car.Kenteken = "AB-12-CD";
  c.cars = {Rec(car)};

  TBookFiles f;
  ASSERT_TRUE(BookFileConvertRead(f, c));
  EXPECT_EQ(f.session.DataFileVersion, -19);
  // The one message: the transaction after today keeps its date, and the computer's date is
  // questioned.
  ASSERT_EQ(f.host.Count(), 1u);
  // The floor drops the time of day, as the message speaks of whole days.
  EXPECT_EQ(f.host.LastBox().message, ClockBehindBookMessage(std::floor(f.session.Today()), EncodeDate(2024, 8, 1),
                                                             f.session.Regional.UserFormatSettings));

  // Transactions: the one old date is all three dates, also one after today.
  ASSERT_EQ(f.book.WOS.Count(), 2);
  const Overschrijvingen& t = *f.book.FirstWOS();
  EXPECT_EQ(t.VanBron, 1);
  EXPECT_EQ(t.NaarBron, 2);
  EXPECT_EQ(t.Omschrijving, "Pinbetaling");
  EXPECT_EQ(t.Geimporteerd, 1);
  EXPECT_EQ(t.OrigineelBedrag, 25.5);
  EXPECT_EQ(t.Bedrag, 25.5);
  EXPECT_EQ(t.RelatieNummer, 5);
  EXPECT_EQ(t.Code, "BEA");
  EXPECT_EQ(t.Datum, EncodeDate(2024, 3, 4));
  EXPECT_EQ(t.BoekDatum, EncodeDate(2024, 3, 4));
  EXPECT_EQ(t.RenteDatum, EncodeDate(2024, 3, 4));
  EXPECT_EQ(t.IBANRekeningnummer, "123456789");
  EXPECT_EQ(t.IBANTegenrekeningnummer, "");
  // The old record was given no number; the reader numbers the transactions in file order.
  EXPECT_EQ(t.OSNummer, 1);
  const Overschrijvingen& late = *f.book.LastWOS();
  EXPECT_EQ(late.Datum, EncodeDate(2024, 8, 1));
  EXPECT_EQ(late.BoekDatum, EncodeDate(2024, 8, 1));
  EXPECT_EQ(late.RenteDatum, EncodeDate(2024, 8, 1));

  // Sources.
  const WBronnen& b = f.book.Bronnen[1];
  EXPECT_EQ(b.Naam, "Betaal");
  EXPECT_TRUE(b.ActiveIn(2024));
  EXPECT_EQ(b.ButtonX[k2024], 120);
  EXPECT_EQ(b.Startsaldo[k2024], 100.0);
  EXPECT_EQ(b.AchtergrondKleur[k2024], 0x123456);
  EXPECT_EQ(b.ButtonBreedte[k2024], 150);
  EXPECT_EQ(b.Brontype, 1);
  EXPECT_EQ(b.LabelTeksten[0], "ALBERT");
  EXPECT_EQ(b.Sneltoets, 3);
  EXPECT_EQ(b.Rekeningnummer, 123456789);
  EXPECT_EQ(b.SaldoBewakingDagen, 7);
  // The text field at 6246 was left empty for this source, so the digits of the number at 6222
  // take its place. The second source has its text filled in and keeps it.
  EXPECT_EQ(b.IBANRekeningnummer, "123456789");
  EXPECT_EQ(b.Opmerking, "Mijn rekening");
  EXPECT_EQ(b.SBMinimumSaldo, 50.0f);
  EXPECT_EQ(f.book.Bronnen[2].IBANRekeningnummer, "NL12BANK3");
  EXPECT_EQ(f.book.ImportLabels.Count(), 0) << "-19 books keep their labels as records";

  // Recurring transaction, selection, counterparty, car.
  ASSERT_EQ(f.book.AutoWOS.Count(), 1);
  const AutoOverschrijvingen& a = f.book.AutoWOS[1];
  EXPECT_EQ(a.Marker, 0);
  EXPECT_EQ(a.Jaar, 2024);
  EXPECT_EQ(a.Omschrijving, "Huur");
  EXPECT_EQ(a.Image[101], 4);
  EXPECT_EQ(a.MandaatID, "");
  ASSERT_EQ(f.book.Selecties.Count(), 1);
  const WSelecties& s = f.book.Selecties[1];
  EXPECT_EQ(s.MaxBedrag, 0);
  EXPECT_EQ(s.MinBedrag, 500);
  EXPECT_EQ(s.RekNr, 555);
  EXPECT_EQ(s.RekNrTekst, "555");
  EXPECT_EQ(s.TegenRekNrTekst, "");
  EXPECT_EQ(s.IncassantID, "");
  EXPECT_EQ(f.book.Relaties[1].IBAN, "1234567");
  EXPECT_EQ(f.book.Relaties[1].IncassantID, "");
  EXPECT_EQ(f.book.Autos[1].Kenteken, "");
}

// Version -20 has the current record sizes; only a few fields are cleared.
TEST(BookFileConvert, Version20KeepsTheCurrentLayouts) {
  TImageContent c;
  c.version = -20;
  c.opties = test::TestOpties(50);
  c.opties.DigiDocsRibbon = true;
  WBronnen bank = Src("Bank", 1, {2024});
  bank.DubbeleOSNietImporteren = 2;
  bank.LabelTeksten[0] = "BLIJFT";
  c.sources = {Rec(bank), Rec(Src("Huur", 4, {2024}))};
  Overschrijvingen t = BookBuilder::Tx(1, 2, EncodeDate(2024, 2, 2), 700, "Twintig");
  t.DigiDocNr = 7;
  c.transactions = {Rec(t)};
  AutoOverschrijvingen a;
  a.VanBron = 1;
  a.NaarBron = 2;
  // Both bytes are non-zero to show which one is cleared: 0x0102 has to come back as 0x0100, so
  // the low byte goes and the high byte stays. In a transaction the whole DigiDocNr becomes 0.
  a.DigiDocNr = 0x0102;
  c.recurring = {Rec(a)};

  TBookFiles f;
  ASSERT_TRUE(BookFileConvertRead(f, c));
  ASSERT_EQ(f.book.WOS.Count(), 1);
  EXPECT_EQ(f.book.FirstWOS()->Omschrijving, "Twintig");
  EXPECT_EQ(f.book.FirstWOS()->Bedrag, 700);
  EXPECT_EQ(f.book.FirstWOS()->DigiDocNr, 0);
  EXPECT_EQ(f.book.Bronnen[1].DubbeleOSNietImporteren, 0);
  EXPECT_EQ(f.book.Bronnen[1].LabelTeksten[0], "BLIJFT");
  EXPECT_EQ(f.book.ImportLabels.Count(), 0);
  EXPECT_EQ(f.book.AutoWOS[1].DigiDocNr, 0x0100);
  EXPECT_FALSE(f.book.Opties.DigiDocsRibbon);
}

// Covers what differs from -19: one-byte button widths, labels kept in the sources, shorter
// counterparty and car records, and meter readings without a dwelling or types.
TEST(BookFileConvert, Version16Specifics) {
  TImageContent c;
  c.version = -16;
  c.opties = test::TestOpties(20);
  TOld src = BookFileConvertOldSource("Spaar", 1);
  // The width is one byte per year here, at 5441 + 44, and not the two-byte field at 6478 that the
  // -19 test fills. With settings version 20, 50 becomes 50 + 99 = 149. The second of the three
  // labels is blank on purpose.
  src.B(5441 + k2024, 50)  // old button width
      .Str(5797, 20, "JUMBO")
      .Str(5797 + 21, 20, "  ")
      .Str(5797 + 42, 20, "AH")
      .B(6240, 7)
      .F(6474, 20.0f)
      .I64(6222, 42);
  c.sources = {src.b, BookFileConvertOldSource("Boodschappen", 6).b};
  WGroepen big;  // the current group layout holds 200 members
  big.Naam = "Groot";
  big.Boekjaar = 2024;
  // AantalLeden is not set, so the 200 expected below has to follow from the filled member
  // entries.
  big.Bronnr.fill(1);
  c.groups = {Rec(big)};
  TOld rel(974);
  rel.I32(0, 8)
      .Str(4, 40, "Jansen")
      .Str(86, 80, "Dorpsstraat 1")
      .Str(167, 50, "Utrecht")
      .Str(218, 6, "1234AB")
      .Str(236, 40, "Nederland")
      .I64(853, 1234567)
      .Str(861, 20, "1234567")
      .B(923, 3);
  c.relaties = {rel.b};
  // Meter readings: gas and water, the second water reading lower (a new meter).
  auto reading = [](double gas, double water, TDateTime date) {
    // Gas is at 0 and water at 24; the two quantities between them stay 0 and so get no type. The
    // 1.5 at 56 comes back as the price of water.
    TOld r(72);
    r.D(0, gas).D(24, water).D(32, 0.8).D(56, 1.5).D(64, date);
    return r.b;
  };
  // Two old readings times two types give four new ones, in the order gas 1000, water 50, gas
  // 1200, water 20. Entry 4 is lower than entry 2 of the same type, so it is marked as a new
  // meter; entry 3 rose and is not.
  c.meterReadings = {reading(1000, 50, EncodeDate(2020, 1, 1)), reading(1200, 20, EncodeDate(2021, 1, 1))};
  TOld car(62);
  // The distance is a whole number in this layout and a floating-point value in the current one.
  // The car number 3 must also raise AutoIdCounter to 3.
  car.Str(0, 40, "Kever").I32(45, 3).I32(49, 123456).D(53, EncodeDate(2001, 5, 1)).B(61, 1);
  c.cars = {car.b};

  TBookFiles f;
  ASSERT_TRUE(BookFileConvertRead(f, c));
  EXPECT_EQ(f.host.Count(), 0u) << (f.host.Count() ? f.host.LastBox().message : "");

  const WBronnen& b = f.book.Bronnen[1];
  EXPECT_EQ(b.ButtonBreedte[k2024], 149) << "old width + 99 below settings version 23";
  EXPECT_EQ(b.SaldoBewakingDagen, 0) << "-15 .. -18 held no guard days there";
  // The record held 20 here, but as with the guard days this version's bytes are not taken over.
  EXPECT_EQ(b.SBMinimumSaldo, 0.0f);
  EXPECT_EQ(b.IBANRekeningnummer, "42");
  // Labels from the sources' label texts, numbered within the source.
  ASSERT_EQ(f.book.ImportLabels.Count(), 2);
  EXPECT_EQ(f.book.ImportLabels[1].Importeerlabel, "JUMBO");
  EXPECT_EQ(f.book.ImportLabels[2].Importeerlabel, "AH");
  EXPECT_EQ(f.book.ImportLabels[2].BronNummer, 1);
  // "AH" stood third in the record. The blank label is skipped before numbering, so it gets place
  // 2 and the places have no gap.
  EXPECT_EQ(f.book.ImportLabels[2].Positie, 2);

  ASSERT_EQ(f.book.Groepen.Count(), 1);
  EXPECT_EQ(f.book.Groepen[1].AantalLeden, 200);

  const KVRelaties& r = f.book.Relaties[1];
  EXPECT_EQ(r.Postcode, "1234 AB");
  EXPECT_EQ(r.Plaats, "Utrecht");
  EXPECT_EQ(r.Adres, "Dorpsstraat 1");
  EXPECT_EQ(r.Land, "Nederland");
  EXPECT_EQ(r.Rekeningnummer, 1234567);
  EXPECT_EQ(r.OudRekeningnummer, "1234567");
  EXPECT_EQ(r.IBAN, "1234567");
  EXPECT_EQ(r.Categorie, 3);

  // One dwelling, a type per quantity used, a reading per type and old reading.
  ASSERT_EQ(f.book.Woningen.Count(), 1);
  EXPECT_EQ(f.book.Woningen[1].Naam, "Woning 1");
  EXPECT_EQ(f.book.Woningen[1].NaamOverige2, "Overige 2");
  // The dwelling's start and end are years, taken from the first and the last reading.
  EXPECT_EQ(f.book.Woningen[1].StartDatum, 2020);
  EXPECT_EQ(f.book.Woningen[1].EindDatum, 2021);
  ASSERT_EQ(f.book.GLWTypes.Count(), 2);
  EXPECT_EQ(f.book.GLWTypes[1].Naam, "Gas");
  EXPECT_EQ(f.book.GLWTypes[1].Eenheid2, "Ltr");
  EXPECT_EQ(f.book.GLWTypes[2].Naam, "Water");
  EXPECT_EQ(f.book.GLWTypes[2].PrijsPerEenheid, 1.5);
  ASSERT_EQ(f.book.GLWStanden.Count(), 4);
  EXPECT_EQ(f.book.GLWStanden[3].Meterstand, 1200);
  EXPECT_EQ(f.book.GLWStanden[3].NieuweMeter, 0);
  EXPECT_EQ(f.book.GLWStanden[4].Meterstand, 20);
  EXPECT_EQ(f.book.GLWStanden[4].NieuweMeter, 1);
  EXPECT_EQ(f.book.GLWStanden[4].Verbruiktypenummer, 2);

  ASSERT_EQ(f.book.Autos.Count(), 1);
  EXPECT_EQ(f.book.Autos[1].KMStand, 123456.0);
  EXPECT_EQ(f.book.Autos[1].Aanschafdatum, EncodeDate(2001, 5, 1));
  EXPECT_EQ(f.book.Autos[1].Brandstofsoort, 1);
  EXPECT_EQ(f.book.AutoIdCounter, 3);

  // No print settings in the file: every form gets the defaults.
  const auto& ps = f.tables.PrintSettingsTable[37];
  EXPECT_EQ(ps[8], 1);
  EXPECT_EQ(ps[13], 100);
  EXPECT_EQ(GetInt32(ps.data() + 31), 25);
  EXPECT_EQ(f.book.Opties.DigiDocsRibbon, 0);
}

TEST(BookFileConvert, Version15Specifics) {
  TImageContent c;
  c.version = -15;
  c.opties = test::TestOpties(30);
  TOld src = BookFileConvertOldSource("Kas", 0);
  // Both account fields are filled to show which one wins. A -19 book keeps the text at 6246; here
  // it is discarded, and the number 77 is used.
  src.Str(6246, 19, "ABC").I64(6222, 77);
  c.sources = {src.b};
  TOld grp(751);
  grp.U16(8, 2024).Str(210, 40, "Oud").B(351, 80).B(352, 2);
  // A hundred 2-byte members fill offsets 10 to 209, right up to the name at 210.
  for (std::size_t k = 0; k < 100; ++k) grp.U16(10 + 2 * k, 1);
  c.groups = {grp.b};
  // The fields lie elsewhere than in the 974-byte record of -16, and the account number is a
  // 4-byte integer at 86. No country is set, yet "Nederland" is expected.
  TOld rel(815);
  rel.Str(4, 40, "Pietersen").I32(86, 4455).Str(90, 80, "Kerkstraat 2").Str(222, 6, "1234ab").Str(471, 50,
                                                                                                     "p@example.nl");
  c.relaties = {rel.b};

  TBookFiles f;
  ASSERT_TRUE(BookFileConvertRead(f, c));
  EXPECT_EQ(f.book.Bronnen[1].IBANRekeningnummer, "77") << "old IBAN field emptied, then the account number";
  ASSERT_EQ(f.book.Groepen.Count(), 1);
  const WGroepen& g = f.book.Groepen[1];
  EXPECT_EQ(g.Naam, "Oud");
  EXPECT_EQ(g.AantalLeden, 100);
  EXPECT_EQ(g.Bronnr[99], 1);
  // The current layout holds 200 members, so the entries past the old hundred have to be empty.
  EXPECT_EQ(g.Bronnr[100], 0);
  // No sub-page was set in the old record; the group is put on the first one.
  EXPECT_EQ(g.SubPagina, 1);
  EXPECT_EQ(g.ButtonBreedte, 80);
  EXPECT_EQ(g.Groeptype, 2);
  const KVRelaties& r = f.book.Relaties[1];
  // The blank is inserted but the letters keep their case.
  EXPECT_EQ(r.Postcode, "1234 ab");
  EXPECT_EQ(r.Adres, "Kerkstraat 2");
  EXPECT_EQ(r.Email, "p@example.nl");
  EXPECT_EQ(r.Rekeningnummer, 4455);
  EXPECT_EQ(r.OudRekeningnummer, "4455");
  EXPECT_EQ(r.Land, "Nederland");
  // The fourth window entry gets its five switches on.
  for (std::size_t at : {27, 29, 31, 33, 35}) EXPECT_EQ(GetUInt16(f.tables.FormDataTable[3].data() + at), 1);
  EXPECT_EQ(f.tables.FormDataTable[70], (std::array<uint8_t, 619>{}));
}

TEST(BookFileConvert, OldPostcodes) {
  // Blanks are taken out first and one is put back after the fourth character: " 12 34AB " becomes
  // "1234AB", then "1234 AB". Anything past six characters is cut off, and a bare "1234" gets no
  // trailing blank.
  const std::pair<const char*, const char*> cases[] = {
      {"1234AB", "1234 AB"}, {"1234 AB", "1234 AB"}, {" 12 34AB ", "1234 AB"}, {"1234", "1234"}, {"", ""},
      {"1234ABC", "1234 AB"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ConvertOldPostcode(in), out) << in;
}

// The oldest books' 44-byte usage records have no date rule: all of them stay, readings 0 and
// entered as km driven. The current 131-byte records dated on or before 1 January 1980 are
// dropped and counted, as are cars without a name.
TEST(BookFileConvert, OldCarUsageIsKeptWhateverItsDateCurrentUsageBefore1980IsDropped) {
  TImageContent old;
  old.version = -15;
  old.opties = test::TestOpties(30);
  old.sources = {BookFileConvertOldSource("Kas", 0).b};
  TOld u(44);
  // The date at 36 is 0, which the rule for current records would drop. The second record has a
  // real date, to show that it is carried over.
  u.I32(0, 3).D(4, 650).D(12, 40).D(20, 75.96).D(28, 1.899).D(36, 0);
  TOld dated(44);
  dated.I32(0, 3).D(4, 100).D(12, 10).D(20, 20).D(28, 2).D(36, EncodeDate(2001, 2, 3));
  old.carUsage = {u.b, dated.b};
  TBookFiles f;
  ASSERT_TRUE(BookFileConvertRead(f, old));
  EXPECT_EQ(f.host.Count(), 0u) << (f.host.Count() ? f.host.LastBox().message : "");
  ASSERT_EQ(f.book.AutoVerbruiken.Count(), 2);
  const WAutoVerbruik& a = f.book.AutoVerbruiken[1];
  EXPECT_EQ(a.Autonummer, 3);
  EXPECT_EQ(a.KM, 650);
  EXPECT_EQ(a.Liters, 40);
  EXPECT_EQ(a.Bedrag, 75.96);
  EXPECT_EQ(a.PrijsPerLiter, 1.899);
  EXPECT_EQ(a.KMStart, 0);
  EXPECT_EQ(a.KMTot, 0);
  EXPECT_EQ(a.InvoerMethode, 0);
  EXPECT_EQ(f.book.AutoVerbruiken[2].Datum, EncodeDate(2001, 2, 3));

  TImageContent current;
  current.opties = test::TestOpties();
  current.sources = {Rec(Src("Kas", 1, {2024}))};
  WAutoVerbruik v;
  v.Autonummer = 1;
  v.KM = 10;
  // The two sides of the limit: 1 January 1980 is dropped, 2 January is kept.
  for (TDateTime d : {EncodeDate(1980, 1, 1), EncodeDate(1980, 1, 2)}) {
    v.Datum = d;
    current.carUsage.push_back(Rec(v));
  }
  WAuto car;
  car.Autonummer = 1;
  current.cars = {Rec(car)};  // no name
  car.Naam = "Golf";
  // The nameless car has number 1 and this one 4. After the first is dropped one car is left, so
  // the counter of 4 has to come from the highest number and not from the count.
  car.Autonummer = 4;
  current.cars.push_back(Rec(car));
  TBookFiles g;
  // Reads the plain image directly, because only this call returns the list of removed records.
  const TBookReadResult r = ReadBookImage(test::BuildImage(current), g.ctx);
  EXPECT_EQ(r.RemovedList, "/1 Brandstofverbruiken/1 Auto's");
  ASSERT_EQ(g.book.AutoVerbruiken.Count(), 1);
  EXPECT_EQ(g.book.AutoVerbruiken[1].Datum, EncodeDate(1980, 1, 2));
  ASSERT_EQ(g.book.Autos.Count(), 1);
  EXPECT_EQ(g.book.AutoIdCounter, 4) << "new cars are numbered above the highest kept";
}

TEST(BookFileConvert, CarUsageMovesItsTenValues) {
  TOld old(44);
  old.I32(0, 2);
  // These ten 4-byte values cover the same 40 bytes as the five doubles at 4 to 43, so both halves
  // of each double are checked. The block moves from 4 to 20, and the gap before it is expected to
  // be zero.
  for (int k = 0; k < 10; ++k) old.I32(4 + 4 * static_cast<std::size_t>(k), 100 + k);
  const auto n = ConvertCarUsage44(old.b.data());
  EXPECT_EQ(GetInt32(n.data()), 2);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(GetInt32(n.data() + 20 + 4 * k), 100 + k);
  EXPECT_EQ(GetInt32(n.data() + 4), 0);
}

}  // namespace
// Every kept test book, converted or current, is written the same after it was read back: a
// value the conversion left for the reader to repair would change at the second save.
TEST(BookFileConvert, WriteReadWriteIsByteIdenticalForEveryTestBook) {
  // The same stamp goes into both saves; otherwise the images would differ in the stamp alone.
  constexpr TSaveStamp kStamp{7, 8, 45000.5};
  for (const char* name : {"old-15.kvd", "old-16.kvd", "old-19.kvd", "empty-21.kvd", "full-21.kvd"}) {
    SCOPED_TRACE(name);
    const std::string image = test::ReadFileBytes(test::DataDir() / "storage" / name);
    // One program reads and writes both times: the image holds its folders.
    TBookFiles f;
    // The stored files are plain images, so no password step is needed. Both reads use the same
    // context, so the second save shows what the reader made of the first.
    ASSERT_TRUE(ReadBookImage(image, f.ctx).BookYearsOk);
    const std::string once = BuildBookImage(f.ctx, false, kStamp);
    ASSERT_TRUE(ReadBookImage(once, f.ctx).BookYearsOk);
    const std::string twice = BuildBookImage(f.ctx, false, kStamp);
    // This has to stop the test when the sizes differ: std::mismatch below is given no end for
    // `twice` and would run past a shorter one.
    ASSERT_EQ(once.size(), twice.size());
    const auto diff = std::mismatch(once.begin(), once.end(), twice.begin());
    EXPECT_TRUE(diff.first == once.end()) << "first difference at byte " << (diff.first - once.begin());
  }
}

}  // namespace kv
