// The tables of the database export: the forms of the values, the catalogue's order and
// columns, an empty book, a book with a record of every kind, the full book with every value in
// its place, and the settings table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>

#include "BookBuilder.h"
#include "ExportDBTestUtil.h"
#include "FullBook.h"
#include "ScriptedDialogHost.h"
#include "engine/components/controls/KZFormData.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVSession.h"
#include "engine/core/records/KVFontRecord.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVClock.h"
#include "engine/reports/KVExportDBLine.h"
#include "engine/reports/KVExportDBTables.h"
#include "engine/storage/KZYearButtonStyles.h"

namespace kv {
namespace {

// Starts from the Dutch settings and changes the decimal and thousand separators, the date
// separator and the short date mask. Everything else stays Dutch, so a column named after a month
// keeps its Dutch name when a table is written with these settings.
TFormatSettings EnglishDBSettings() {
  TFormatSettings fs = DutchFormatSettings();
  fs.DecimalSeparator = '.';
  fs.ThousandSeparator = ',';
  fs.DateSeparator = '/';
  fs.ShortDateFormat = "mm/dd/yyyy";
  return fs;
}

test::TDBReadTable ExportedTable(const Book& book, const std::string& file, const TFormatSettings& fs) {
  const TDBTable* t = FindDBTable(file);
  if (t == nullptr) {
    // A fatal ASSERT cannot be used in a function that returns a value, so an unknown name is
    // recorded as a failure and an empty table goes back. Callers therefore assert the number of
    // rows before they index into them.
    ADD_FAILURE() << "no table " << file;
    return {};
  }
  return test::ReadDBTable(DBTableText(*t, book, fs), file != "Instellingen.TAB");
}

// Packs a font into its stored bytes, starting from zeroed ones so that the result depends on the
// four arguments alone. The style is a sum of bits: 1 comes out in the column Vet, 2 in Cursief
// and 4 in the third style flag.
TFontBytes DBTestFont(const std::string& name, int size, int32_t colour, uint8_t style) {
  TFontBytes bytes{};
  WriteFontRecord(bytes.data(), FontRecord{name, size, colour, style});
  return bytes;
}

}  // namespace

TEST(ExportDBForms, NumbersDatesColoursAndTextsAreWrittenInTheirForms) {
  const TFormatSettings nl = DutchFormatSettings();
  const TFormatSettings en = EnglishDBSettings();
  struct Case {
    int decimals;
    double value;
    const char* dutch;
    const char* english;
  };
  // No thousand separator appears, although both settings have one: 1234567.891 becomes
  // 1234567,89. A value that rounds to nothing loses its sign, so -0.001 in two decimals is 0,00,
  // while -0.5 in three decimals keeps it as -0,500.
  for (const Case& c : std::initializer_list<Case>{{2, 1234.5, "1234,50", "1234.50"},
                                                   {2, 1234567.891, "1234567,89", "1234567.89"},
                                                   {8, 1.5, "1,50000000", "1.50000000"},
                                                   {4, 12.3456, "12,3456", "12.3456"},
                                                   {6, 2.20371, "2,203710", "2.203710"},
                                                   {3, -0.5, "-0,500", "-0.500"},
                                                   {2, -0.001, "0,00", "0.00"},
                                                   {2, 0.0, "0,00", "0.00"}}) {
    EXPECT_EQ(DBDecText(c.decimals, c.value, nl), c.dutch) << c.value;
    EXPECT_EQ(DBDecText(c.decimals, c.value, en), c.english) << c.value;
  }
  // The largest double is written out in full, not cut off.
  EXPECT_EQ(DBDecText(2, std::numeric_limits<double>::max(), nl).size(), 309u + 3u);

  // Dates are day numbers counted from 30-12-1899. Zero is therefore a real date for this function
  // and not an empty field; a table that wants a blank for an unset date has to decide that
  // itself.
  EXPECT_EQ(DBDateText(0, nl), "30-12-1899");
  // The .75 is 18:00 on that day. The mask has no time in it, so the fraction must neither show
  // nor push the date on to 1 March.
  EXPECT_EQ(DBDateText(EncodeDate(2024, 2, 29) + 0.75, nl), "29-02-2024");
  EXPECT_EQ(DBDateText(EncodeDate(2024, 2, 29), en), "02/29/2024");
  // A value that is no number, or a day far beyond the calendar such as 1e9, gives an empty text.
  // The export can then go on with the next field instead of stopping on a damaged date.
  EXPECT_EQ(DBDateText(std::nan(""), nl), "");
  EXPECT_EQ(DBDateText(1e9, nl), "");

  // Red is the lowest byte; a system colour's negative value gives its low three bytes.
  EXPECT_EQ(DBColourText(0x0000FF), "FF0000");
  // The bytes are written from the lowest up: 0x00C08040 has 40, then 80, then C0, which gives
  // 4080C0. The highest byte is dropped, which is why 0xFF00000F below comes out as 0F0000.
  EXPECT_EQ(DBColourText(0x00C08040), "4080C0");
  EXPECT_EQ(DBColourText(static_cast<int32_t>(0xFF00000Fu)), "0F0000");
  EXPECT_EQ(DBColourText(-1), "FFFFFF");

  // One line is built by chained calls, each adding its field behind a TAB. Description turns a
  // line break, CR LF or a lone LF, into one bar, since a real break would split the row. Flag
  // writes 1 for any of the non-zero values such as 7, and DateOf leaves the field empty because
  // 2023 has no 29 February. The Font call adds six fields: name, size, colour and three style
  // flags.
  TDBLine line(nl);
  line.Description("Huur\r\njanuari\nen februari").Text("a\tb").Flag(7).Flag(0).DateOf(2023, 2, 29).Int(-5).UInt(65535);
  line.Font(DBTestFont("Tahoma", 9, 0x0000FF, 1 | 4));
  EXPECT_EQ(line.Str(), "Huur|januari|en februari\ta\tb\t1\t0\t\t-5\t65535\tTahoma\t9\tFF0000\t1\t0\t1");
  // With the second argument true a TAB follows the last field too, so the three fields end as 2
  // and a TAB. The tables marked as trailing in the catalogue test have this form.
  TDBLine trailing(nl, true);
  trailing.Int(1).Text("").Int(2);
  EXPECT_EQ(trailing.Str(), "1\t\t2\t");
}

// The fixed decimals are written without printf for the values an amount takes: every value
// must come out as printf's exactly rounded "%.*f" writes it, the sign of a zero dropped.
TEST(ExportDBForms, FixedDecimalsAreWhatPrintfWrites) {
  const TFormatSettings nl = DutchFormatSettings();
  // The reference the fast writer is held against. Not-a-number and the infinities are spelled out
  // by hand, because printf writes them in its own way and they have no decimals to compare.
  const auto printfText = [&nl](int decimals, double v) {
    if (std::isnan(v)) return std::string("NAN");
    if (std::isinf(v)) return std::string(v < 0 ? "-INF" : "INF");
    // Room for the longest text asked for here: a sign, 309 digits, the separator and 20 decimals
    // come to 331 characters, plus the closing zero.
    std::vector<char> buf(400);
    // A negative precision means "not given" to printf, which would then write six decimals.
    // DBDecText takes -1 as no decimals, so the reference raises it to 0 first.
    std::snprintf(buf.data(), buf.size(), "%.*f", decimals < 0 ? 0 : decimals, v);
    std::string s = buf.data();
    // The minus goes only when no digit from 1 to 9 is left after rounding: -0.00 becomes 0.00,
    // but -0.01 keeps its sign. Testing the text rather than the value matters, as -0.001 is not
    // zero until it has been rounded.
    if (s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
    std::replace(s.begin(), s.end(), '.', nl.DecimalSeparator);
    return s;
  };
  // Chosen around the rounding. 0.125 and 0.375 are exact in binary and so true ties at two
  // decimals, which go to the even digit: 0.12 and 0.38. 2.675 is stored slightly below its
  // written value and must give 2.67, so multiplying by 100 and rounding is not good enough. The
  // large powers of two lie where a double runs out of fraction bits, and 5e-324 is the smallest
  // value above zero.
  std::vector<double> values = {0.0, -0.0, 0.005, 0.015, 0.125, 0.375, 2.675, 1.005, -1.005, 0.5, 1.5, 2.5, -2.5,
                                999.999, 1e-300, -1e-300, 5e-324, 1e15, 1e16, 123456789012.345, 0x1p50, 0x1p53,
                                std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), std::nan("")};
  // A fixed start value gives the generator below a fixed sequence, so a failure can be repeated.
  // It must not be zero: shifting and xor-ing zero yields zero for ever.
  uint64_t seed = 0x9E3779B97F4A7C15ull;
  const auto next = [&seed] {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  for (int k = 0; k < 5000; ++k) {
    // The remainder lies between 0 and 2000000000, so the result runs from -1000000000 to
    // 1000000000, or amounts up to ten million either way after the division by 100. The cast to a
    // signed type has to come before the subtraction, or the lower half would wrap round to huge
    // positive numbers.
    const double cents = static_cast<double>(static_cast<int64_t>(next() % 2000000001) - 1000000000);
    values.push_back(cents / 100);                                  // an amount
    values.push_back(cents / 100000000);                            // a number of shares
    values.push_back(cents / 1000 + cents / 7);                     // no number of few decimals
    // The shift leaves 53 bits, exactly what the mantissa of a double holds, so the conversion
    // loses nothing. The exponent then moves the value by a power of two from -100 to 19, which
    // spreads the numbers from tiny fractions to very large ones.
    values.push_back(std::ldexp(static_cast<double>(next() >> 11), static_cast<int>(next() % 120) - 100));
    // The raw bits are copied into the double, since converting the integer would give only whole
    // numbers. Such a pattern may also be an infinity or not-a-number, which is why the reference
    // handles those.
    uint64_t bits = next();
    double any;
    std::memcpy(&any, &bits, sizeof any);
    values.push_back(any);                                          // any double at all
  }
  // About 25,000 values times twelve precisions. ASSERT stops at the first difference; a flaw in
  // the rounding would otherwise print many thousands of failures.
  for (const double v : values)
    for (const int decimals : {-1, 0, 1, 2, 3, 4, 6, 8, 12, 15, 16, 20})
      ASSERT_EQ(DBDecText(decimals, v, nl), printfText(decimals, v)) << decimals << " decimals of " << v;
}

// A table's date cache writes each day as DBDateText does, a time of day in the value or the mask
// included.
TEST(ExportDBForms, TheDateCacheWritesWhatTheMaskWrites) {
  TFormatSettings fs = DutchFormatSettings();
  // With the time in the mask, two values on the same day need different texts: 29 February 2024
  // gives 00:00 and the same date plus 0.75 gives 18:00. A cache that looked at the whole day
  // alone would hand out the first text for both, and the list holds them side by side to catch
  // that.
  fs.ShortDateFormat = "dd-mm-yyyy hh:nn";
  TDBDateCache cache(fs);
  std::vector<double> days = {0, -1, 1e9, std::nan(""), EncodeDate(2024, 2, 29), EncodeDate(2024, 2, 29) + 0.75};
  // The step of 7919 shares no factor with 9000, so the 3000 dates are all different and jump
  // about within some 24 years from 2000, instead of arriving in order. The second term adds
  // midnight, 6:00 or 12:00 in turn.
  for (int k = 0; k < 3000; ++k) days.push_back(EncodeDate(2000, 1, 1) + (k * 7919) % 9000 + (k % 3) * 0.25);
  // The second pass asks for every day again after all the others have gone through the cache, so
  // a remembered text is compared as well as a newly made one.
  for (int pass = 0; pass < 2; ++pass)
    for (const double d : days) ASSERT_EQ(cache.Text(d), DBDateText(d, fs)) << d;
}

// Pins the names, the order and the width of the tables. The order also fixes the order of the
// entries in the archive, and other tests pick tables by position, so a table inserted halfway
// shifts them as well.
TEST(ExportDBCatalogue, HoldsTheThirtyOneTablesInTheirOrderWithTheirColumns) {
  Book book;
  book.FirstBoekjaar = 2023;
  book.LastBoekjaar = 2024;
  const TFormatSettings fs = DutchFormatSettings();
  // File name, number of header fields, whether each field is followed by a TAB.
  struct Expect {
    const char* file;
    // Zero stands for a table without a header; its name and place are still checked, its width is
    // not.
    std::size_t columns;
    bool trailing;
  };
  const std::vector<Expect> expected = {
      {"Overschrijvingen.TAB", 38, false},
      {"Opmerkingen.TAB", 2, false},
      {"Toekomstige Overschrijvingen.TAB", 38, false},
      {"Bronnen.TAB", 17, false},
      {"Bronnen_JaarEigenschappen.TAB", 18, false},
      {"Bronnen_Importeerlabels.TAB", 3, false},
      {"Groepen.TAB", 226, false},
      {"Relaties.TAB", 31, false},
      {"Automatische_Overschrijvingen.TAB", 20, false},
      {"Budgetten.TAB", 19, false},
      {"Beleggingsfondsen.TAB", 13, false},
      {"Beleggingsfondsen_JaarEigenschappen.TAB", 7, false},
      {"Bitmaps.TAB", 3, false},
      {"Formules.TAB", 21, false},
      {"Formule_regels.TAB", 13, false},
      {"Verbindingen.TAB", 4, false},
      {"Selecties.TAB", 17, false},
      {"Bezittingen.TAB", 18, false},
      {"Digitale Documenten.TAB", 19, false},
      {"Digitale Documenttypes.TAB", 2, false},
      {"Vensters.TAB", 307, true},
      {"Locaties.TAB", 85, true},
      {"Gas_Licht_Water_Verbruikstypes.TAB", 14, false},
      {"Gas_Licht_Water_Verbruik.TAB", 9, false},
      {"Brandstofverbruik.TAB", 11, false},
      {"Autos.TAB", 21, false},
      {"Subpaginas.TAB", 11, true},
      {"Werkbladafmetingen.TAB", 3, false},
      {"Overschrijvingen_niet_importeren.TAB", 3, false},
      {"ButtonStijlen.TAB", 19, false},
      {"Instellingen.TAB", 0, false},
  };
  const std::vector<TDBTable>& catalogue = DBTableCatalogue();
  // The loop below indexes both lists up to kDBTableCount, so a list that is too short has to stop
  // the test here.
  ASSERT_EQ(catalogue.size(), kDBTableCount);
  ASSERT_EQ(expected.size(), kDBTableCount);
  for (std::size_t k = 0; k < kDBTableCount; ++k) {
    EXPECT_EQ(catalogue[k].FileName, expected[k].file) << k + 1;
    if (expected[k].columns == 0) continue;
    const std::vector<std::string> lines = test::DBTextLines(DBTableText(catalogue[k], book, fs));
    ASSERT_FALSE(lines.empty()) << expected[k].file;
    std::vector<std::string> header = test::DBLineFields(lines[0]);
    if (expected[k].trailing) {
      // A closing TAB shows up as one more, empty field when the line is split. It is asserted
      // before it is removed: without that, a header that lacks the TAB would lose a real column
      // and be reported as one too narrow.
      ASSERT_EQ(header.back(), "") << expected[k].file << ": the header ends in a TAB";
      header.pop_back();
    }
    EXPECT_EQ(header.size(), expected[k].columns) << expected[k].file;
  }
}

// First and last book year are the same, so a table with a row per year has one row and two lines.
// The tables of fixed size keep all their rows: 21 document types and 100 windows, each plus a
// header, and 164 settings without one.
TEST(ExportDBCatalogue, AnEmptyBookKeepsTheHeadersTheFixedTablesAndTheYears) {
  Book book;
  book.FirstBoekjaar = 2024;
  book.LastBoekjaar = 2024;
  const TFormatSettings fs = DutchFormatSettings();
  std::map<std::string, std::size_t> lines;
  for (const TDBTable& t : DBTableCatalogue()) lines[t.FileName] = test::DBTextLines(DBTableText(t, book, fs)).size();
  EXPECT_EQ(lines["Digitale Documenttypes.TAB"], 22u);
  EXPECT_EQ(lines["Vensters.TAB"], 101u);
  EXPECT_EQ(lines["Instellingen.TAB"], 164u);
  for (const char* perYear : {"Subpaginas.TAB", "Werkbladafmetingen.TAB", "ButtonStijlen.TAB"})
    EXPECT_EQ(lines[perYear], 2u) << perYear;
  // Walks over what the map holds, so a table added to the catalogue lands here by itself and is
  // expected to be empty until it is named as an exception.
  for (const auto& [file, n] : lines) {
    if (file == "Digitale Documenttypes.TAB" || file == "Vensters.TAB" || file == "Instellingen.TAB" ||
        file == "Subpaginas.TAB" || file == "Werkbladafmetingen.TAB" || file == "ButtonStijlen.TAB")
      continue;
    EXPECT_EQ(n, 1u) << file << " holds only its header";
  }

  // The window table: 307 fields on every line, each line ending in a TAB.
  const std::vector<std::string> vensters = test::DBTextLines(DBTableText(*FindDBTable("Vensters.TAB"), book, fs));
  // Splitting on the TAB gives 308 parts: the 307 fields and the empty piece after the closing
  // TAB. The header is in the loop too, as it has to end the same way as the rows.
  for (const std::string& l : vensters) {
    ASSERT_EQ(test::DBLineFields(l).size(), 308u);
    ASSERT_EQ(l.back(), '\t');
  }
  EXPECT_EQ(test::DBLineFields(vensters[100])[0], "100");

  // Book years the wrong way round give the per-year tables only their header.
  book.FirstBoekjaar = 2025;
  // The first year is now 2025 and the last still 2024. The range is empty and must give no rows,
  // rather than run on or fail.
  EXPECT_EQ(test::DBTextLines(DBTableText(*FindDBTable("ButtonStijlen.TAB"), book, fs)).size(), 1u);
}

// A book with a record of every kind, the values chosen so that a field in the wrong column
// or in the wrong form shows.
class ExportDBBook : public ::testing::Test {
protected:
  ScriptedDialogHost host;
  // Must stay above the session, which is built from it: members are initialised in the order they
  // are declared. The fixed noon of 1 June 2024 keeps the outcome independent of the day the tests
  // run.
  TFixedClock clock{EncodeDate(2024, 6, 1) + 0.5};
  Session session{clock};
  Book book;
  TFormatSettings fs = DutchFormatSettings();
  // The source numbers the builder hands out in SetUp. The tests compare against these and not
  // against literals, so they do not depend on how the builder numbers them.
  int huis = 0, bank = 0, oud = 0;

  // Fills the book the tests of this fixture share. The pinned digests in EveryTableKeepsItsBytes
  // cover all of it, so any change to a value or to the order of adding records shows up there
  // too, besides in the test that looks at that value.
  void SetUp() override {
    BookBuilder b(book, 2022, 2024);
    bank = b.Bron("Bank", 1);
    huis = b.Bron("Huis\xC3\xA9", 4);  // "Huisé"
    oud = b.Bron("Oud", 4, {2020, 2021});  // active before the book's years only
    book.Bronnen[bank].SBMinimumSaldo = -150.25f;
    book.Bronnen[bank].AchtergrondKleur[YearSlot(2023)] = 0x0000FF;
    book.Bronnen[bank].ButtonFont[YearSlot(2023)] = DBTestFont("Arial", 10, 0x00FF00, 2);
    book.Bronnen[bank].Startsaldo[YearSlot(2023)] = 1234.5;

    // Booked first although its date is later than that of the next one. The list must put January
    // before March, and the transaction test relies on finding this one as the last.
    Overschrijvingen tx = BookBuilder::Tx(bank, huis, EncodeDate(2023, 3, 1), 1234.5, "Huur\r\nmaart");
    tx.AantalAandelen = 1.5;
    tx.PrijsPerAandeel = 12.3456;
    tx.Rekeningnummer = 1234567890123LL;
    ASSERT_TRUE(InsertWOS(book, session, tx));
    ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(huis, bank, EncodeDate(2023, 1, 5), -7, "eerder")));

    // A future transaction goes straight into its own list instead of through InsertWOS. Its
    // interest date is set to zero on purpose, to show that this column writes day zero as
    // 30-12-1899.
    Overschrijvingen fut = BookBuilder::Tx(bank, huis, EncodeDate(2025, 1, 1), 50, "later");
    fut.RenteDatum = 0;
    book.ToekWOS.push_back(book.WOS.NewBlock(fut));

    WOSRemark remark;
    remark.Nummer = 3;
    remark.Opmerking = "regel een\r\nregel twee";
    book.WOSRemarks.Add(remark);

    WGroepen g;
    g.HoofdgroepNummer = 9;
    g.Boekjaar = 2023;
    g.Naam = "Wonen";
    g.AantalLeden = 3;
    g.Bronnr[0] = 4;
    g.Bronnr[1] = 5;
    g.Bronnr[2] = 6;
    g.Bronnr[3] = 77;  // a stale slot past the members, written as stored
    // The column is written as an unsigned 16-bit number, so this -1 is expected back as 65535.
    g.ButtonX = -1;
    book.Groepen.Add(g);

    KVRelaties rel;
    rel.Nummer = 12;
    rel.Naam = "Jansen";
    rel.TelefoonWerk = "010-1";
    rel.Email = "j@example.org";
    rel.Importlabels[7] = "LAATSTE";
    book.Relaties.Add(rel);
    // The same variable is added a second time with a new number and a birth date. The two rows
    // are alike in the other fields, which sets an absent date next to one that is filled in.
    rel.Nummer = 13;
    rel.Geboortedatum = EncodeDate(1970, 5, 17);
    book.Relaties.Add(rel);

    AutoOverschrijvingen bad;
    bad.Omschrijving = "kapot";
    bad.StartJaar = 2023;
    bad.StartMaand = 13;  // no date
    bad.StartDag = 1;
    bad.EindJaar = 2023;
    bad.EindMaand = 12;
    bad.EindDag = 31;
    book.AutoWOS.Add(bad);
    // Differs from the bad one in its text and its month only. It comes after it, so its row
    // proves that the table carried on past the impossible date.
    AutoOverschrijvingen good = bad;
    good.Omschrijving = "goed";
    good.StartMaand = 2;
    book.AutoWOS.Add(good);

    Budget budget;
    budget.Jaar = 2023;
    budget.Bronnummer = static_cast<uint16_t>(huis);
    budget.Budgettype = 3;
    // January gets 0.5 and December 11.5. Every month has its own amount, so two swapped month
    // columns would show.
    for (int m = 0; m < 12; ++m) budget.Maandbedragen[static_cast<std::size_t>(m)] = m + 0.5;
    book.Budgetten.Add(budget);

    WFormula empty;
    empty.Naam = "leeg";
    empty.Achtergrondkleur = 0x123456;
    book.Formules.Add(empty);
    WFormula damaged;
    damaged.Naam = "te lang";
    damaged.TermCount = 55;  // more lines than the record holds
    // The last term the record has room for. Together with the count of 55 it shows that the
    // export writes all forty lines and stops there, instead of trusting the count.
    damaged.Terms[39].Constante = 0.1;
    damaged.Terms[0].Jaar = -1;
    book.Formules.Add(damaged);

    WBezittingen bez;
    bez.Omschrijving = "fiets";
    // Rounds up through every digit: in two decimals it must become 1000,00, a longer number than
    // the one stored.
    bez.Aanschafwaarde = 999.999;
    book.Bezittingen.Add(bez);
    bez.Omschrijving = "auto";
    bez.VerkoopJaar = 2024;
    bez.VerkoopMaand = 2;
    bez.VerkoopDag = 30;  // no such day
    book.Bezittingen.Add(bez);
    bez.Omschrijving = "boot";
    bez.VerkoopDag = 29;
    book.Bezittingen.Add(bez);

    WWoning w;
    w.Woningnummer = 1;
    w.Naam = "Thuis";
    w.MaandSeries[19] = 42;
    book.Woningen.Add(w);

    book.DigiDocSoorten[20] = "Laatste soort";
    book.Tables.YearSheetSizes[YearSlot(2023)] = {2000, 1100};
    book.SubPagNames[YearSlot(2024)][9] = "Tien";
    // Windows are numbered from 1, so number 75 is row 74 of the table. The left edge is negative
    // to check a signed field, and word 299 is the last data column, two bytes per word into the
    // window's own area.
    TFormDataEntry& e = FormDataEntry(book.Tables.FormDataTable, 75);
    PutInt32(&e[kFdLeft], -20);
    e[kFdInUse] = 1;
    PutUInt16(&e[kFdOwnArea + 2 * 299], 4321);
    TYearButtonStyle style;
    // The high byte marks a system colour and must not reach the export: the low three bytes,
    // lowest first, give 100000.
    style.EdgeColor = static_cast<int32_t>(0xFF000010u);
    style.AmountFont = FontRecord{"Tahoma", 8, 0xFFFFFF, 0};
    TYearButtonStyleBytes& sb = book.Tables.YearButtonStyles[YearSlot(2022)];
    WriteYearButtonStyle(style, sb);

    // One record of each of the remaining kinds.
    book.ImportLabels.Add();
    // The fund belongs to the bank, which is active in all three book years, and has amounts in
    // 2023 only. Its table per year should therefore have three rows with the middle one filled.
    belegingsfondsen fonds;
    fonds.BronNr = static_cast<uint16_t>(bank);
    fonds.StartAantal[YearSlot(2023)] = 1.5;
    fonds.Dropdown[YearSlot(2023)] = 1;
    book.Belfondsen.Add(fonds);
    book.Bitmaps.Add();
    book.Verbindingen.Add();
    book.Selecties.Add();
    book.DigiDocs.Add();
    book.GLWTypes.Add();
    book.GLWStanden.Add();
    book.AutoVerbruiken.Add();
    book.Autos.Add();
    book.ImportedRecs.Add();
  }

  test::TDBReadTable Table(const std::string& file) { return ExportedTable(book, file, fs); }
};

// The bytes of every table of this book of odd values, in both settings, pinned: a faster way
// of writing the tables must write exactly these.
TEST_F(ExportDBBook, EveryTableKeepsItsBytes) {
  // The two settings differ in separators and date mask, so a table without decimals or dates has
  // the same digest in both lists, such as 53:54bcfe51f5c82618. When output is meant to change,
  // both lists need the new values.
  for (const bool english : {false, true}) {
    const TFormatSettings settings = english ? EnglishDBSettings() : fs;
    const std::vector<std::string> digests = test::DBTableDigests(book, settings);
    test::ExpectDBDigests(digests, english ? std::vector<std::string>{
          "828:d018aeac8070f194", "53:54bcfe51f5c82618", "673:7413d197078adc0f",
          "380:e0672606b5c95d47", "702:fce7add88cb7fab3", "42:fd0c9b89c0dc1454",
          "2896:1c0f451a681fe106", "550:f59037f49f9a36e3", "356:89880070a7a6d0b5",
          "214:26bed27f4603bc49", "227:ce7bd99e3bc0823b", "224:0295770b7ee706dc",
          "31:8632e535e34777ba", "346:3ff20e8fea72fc34", "1239:4e6944abf68efc4f",
          "39:60eaac9016716fbe", "296:ba4865d53e9c1649", "365:cddb83a3a594fc73",
          "243:bbb1aeba2832c21e", "125:cac32ad408f34151", "62860:388a7c302ba1c535",
          "1553:f62541a3e26eda4d", "243:e7763abc36764a78", "182:0fa1f4e037114e59",
          "157:d373ea898dbb4e01", "436:21eb0a4b612dd58f", "183:27df213dee35fb24",
          "69:7e619efb7f451e6f", "45:fc66dda8d30da212", "499:4605612d91bcfafb",
          "3223:e6f8a0b7cd12846b"
    } : std::vector<std::string>{
          "828:04fe933f8176763c", "53:54bcfe51f5c82618", "673:672253055f99afd9",
          "380:c8d36c4902e12fed", "702:2842b9fcc4acc1a3", "42:fd0c9b89c0dc1454",
          "2896:1c0f451a681fe106", "550:6f50eb1844f82305", "356:00521cff0717ba4f",
          "214:d96b99398133667d", "227:884966c5f3c65037", "224:5a2f17179a1acf84",
          "31:8632e535e34777ba", "346:3ff20e8fea72fc34", "1239:38edf09c843a6931",
          "39:60eaac9016716fbe", "296:7e953f2e8c51ee8d", "365:9b646b1bc22391ad",
          "243:0ae0032fa4fedb38", "125:cac32ad408f34151", "62860:388a7c302ba1c535",
          "1553:071f2763fb94e06d", "243:4ae36484dfcfc932", "182:cb78f9f764572bf1",
          "157:d6738986355830d5", "436:9ae6e263fe9bdfe3", "183:27df213dee35fb24",
          "69:7e619efb7f451e6f", "45:fc66dda8d30da212", "499:4605612d91bcfafb",
          "3223:eeadfb8d41a340cd"
    }, english ? "English" : "Dutch");
  }
}

// The number of fields in the header is the measure for every row below it. Tables with a closing
// TAB need no special case, because header and rows then both have one extra empty field.
TEST_F(ExportDBBook, EveryRowHasTheFieldsOfItsHeader) {
  for (const TDBTable& t : DBTableCatalogue()) {
    if (t.FileName == "Instellingen.TAB") continue;
    const std::vector<std::string> lines = test::DBTextLines(Cp1252ToUtf8(DBTableText(t, book, fs)));
    // Without this a table that has only its header would pass with nothing compared. It is the
    // reason SetUp adds at least one record of every kind, even where no test looks at its values.
    ASSERT_GE(lines.size(), 2u) << t.FileName << " has rows in this book";
    const std::size_t columns = test::DBLineFields(lines[0]).size();
    // Only the remark table may hold a line break inside a field.
    if (t.FileName == "Opmerkingen.TAB") continue;
    for (std::size_t k = 1; k < lines.size(); ++k)
      EXPECT_EQ(test::DBLineFields(lines[k]).size(), columns) << t.FileName << " line " << k + 1;
  }
}

TEST_F(ExportDBBook, TransactionsFollowTheListWithTheirFieldsInTheirForms) {
  const test::TDBReadTable t = Table("Overschrijvingen.TAB");
  ASSERT_EQ(t.Rows.size(), 2u);
  // The list's date order, not the order of booking.
  EXPECT_EQ(t.At(0, "Omschrijving"), "eerder");
  EXPECT_EQ(t.At(0, "Bedrag"), "-7,00");
  EXPECT_EQ(t.At(1, "Datum"), "01-03-2023");
  EXPECT_EQ(t.At(1, "Boekjaar"), "2023");
  EXPECT_EQ(t.At(1, "VanBron"), std::to_string(bank));
  EXPECT_EQ(t.At(1, "NaarBron"), std::to_string(huis));
  EXPECT_EQ(t.At(1, "Omschrijving"), "Huur|maart");
  EXPECT_EQ(t.At(1, "Bedrag"), "1234,50");
  EXPECT_EQ(t.At(1, "Rekeningnummer"), "1234567890123");
  EXPECT_EQ(t.At(1, "BF Aantal Aandelen"), "1,50000000");
  EXPECT_EQ(t.At(1, "BF Prijs Per Aandeel"), "12,3456");
  EXPECT_EQ(t.At(1, "BF Aan/Verkoop Kosten"), "0,0000");
  // LastWOS is the last in the list's date order, the transaction of March, and so the same record
  // as row 1.
  EXPECT_EQ(t.At(1, "OS Nummer"), std::to_string(book.LastWOS()->OSNummer));
  // The file is written in code page 1252 and the reader hands the header back as UTF-8, hence the
  // two bytes for the accented letter.
  EXPECT_EQ(t.Header[25], "Ge\xC3\xAFmporteerd");

  // A future transaction comes in the same columns.
  const test::TDBReadTable f = Table("Toekomstige Overschrijvingen.TAB");
  EXPECT_EQ(f.Header, t.Header);
  ASSERT_EQ(f.Rows.size(), 1u);
  EXPECT_EQ(f.At(0, "Omschrijving"), "later");
  EXPECT_EQ(f.At(0, "Datum"), "01-01-2025");
  EXPECT_EQ(f.At(0, "Rentedatum"), "30-12-1899");
}

TEST_F(ExportDBBook, ARemarkKeepsItsLineBreakAndSpansTwoLines) {
  // Reads the raw lines, because a reader that takes each line for a row would see the second half
  // of the remark as a record of its own. Three lines are expected: the header and the two halves.
  const std::vector<std::string> lines =
      test::DBTextLines(DBTableText(*FindDBTable("Opmerkingen.TAB"), book, fs));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "3\tregel een");
  EXPECT_EQ(lines[2], "regel twee");
}

TEST_F(ExportDBBook, SourcesAndTheirYearsFromNineteenEightyToTheLastBookYear) {
  const test::TDBReadTable s = Table("Bronnen.TAB");
  ASSERT_EQ(s.Rows.size(), 3u);
  EXPECT_EQ(s.At(1, "Bron nummer"), std::to_string(huis));
  EXPECT_EQ(s.At(1, "Naam"), "Huis\xC3\xA9");
  EXPECT_EQ(s.At(0, "SB minimum saldo"), "-150,25");

  const test::TDBReadTable y = Table("Bronnen_JaarEigenschappen.TAB");
  std::vector<std::pair<std::string, std::string>> rows;
  // Collects source and year of every row, so one comparison checks the order, by source and then
  // by year, and also that no year is missing or extra. Row 1 is then the bank in 2023, the year
  // SetUp gave its colour, font and opening balance.
  for (std::size_t k = 0; k < y.Rows.size(); ++k) rows.emplace_back(y.At(k, "Bron nummer"), y.At(k, "Boekjaar"));
  const std::string b = std::to_string(bank), h = std::to_string(huis), o = std::to_string(oud);
  // The third source lives in 2020 and 2021 only, before the first book year.
  EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{
                      {b, "2022"}, {b, "2023"}, {b, "2024"}, {h, "2022"}, {h, "2023"}, {h, "2024"}, {o, "2020"},
                      {o, "2021"}}));
  EXPECT_EQ(y.At(1, "AchtergrondKleur"), "FF0000");
  EXPECT_EQ(y.At(1, "Startsaldo"), "1234,50");
  EXPECT_EQ(y.At(1, "Font Naam"), "Arial");
  EXPECT_EQ(y.At(1, "Font Kleur"), "00FF00");
  EXPECT_EQ(y.At(1, "Font Cursief"), "1");
  EXPECT_EQ(y.At(1, "Font Vet"), "0");

  // No row past the last book year, even when the source is active there.
  book.Bronnen[bank].SubPagina[YearSlot(2030)] = 1;
  EXPECT_EQ(Table("Bronnen_JaarEigenschappen.TAB").Rows.size(), 8u);
}

TEST_F(ExportDBBook, GroupsCounterpartiesAndBudgetsWriteTheirRepeatedColumns) {
  const test::TDBReadTable g = Table("Groepen.TAB");
  ASSERT_EQ(g.Rows.size(), 1u);
  ASSERT_EQ(g.Rows[0].size(), 226u);
  // The 200 member columns start at index 26 and run to 225, which makes up the 226 fields. All of
  // them are written whatever the number of members.
  EXPECT_EQ(g.Header[26], "Bronnr.1");
  EXPECT_EQ(g.Header[225], "Bronnr.200");
  EXPECT_EQ(g.At(0, "Bronnr.1"), "4");
  EXPECT_EQ(g.At(0, "Bronnr.3"), "6");
  EXPECT_EQ(g.At(0, "Bronnr.4"), "77");
  EXPECT_EQ(g.At(0, "Bronnr.200"), "0");
  EXPECT_EQ(g.At(0, "Button X"), "65535");
  EXPECT_EQ(g.At(0, "Hoofdgroep nummer"), "9");

  const test::TDBReadTable r = Table("Relaties.TAB");
  ASSERT_EQ(r.Rows.size(), 2u);
  // No birth date: an empty field between the work telephone and the e-mail address.
  EXPECT_EQ(r.At(0, "Telefoonnummer werk"), "010-1");
  EXPECT_EQ(r.At(0, "Geboortedatum"), "");
  EXPECT_EQ(r.At(0, "Emailadres"), "j@example.org");
  EXPECT_EQ(r.At(1, "Geboortedatum"), "17-05-1970");
  // Read by position, since eight columns share the name Importeerlabel. They are the last of the
  // 31 fields, so the eighth label stands at index 30.
  EXPECT_EQ(r.Rows[0][30], "LAATSTE");
  EXPECT_EQ(std::count(r.Header.begin(), r.Header.end(), "Importeerlabel"), 8);

  const test::TDBReadTable b = Table("Budgetten.TAB");
  ASSERT_EQ(b.Rows.size(), 1u);
  EXPECT_EQ(b.Rows[0].size(), 19u);
  // The twelve headers after the first seven fields come from the month names in the settings, so
  // another language in the settings gives other column names.
  EXPECT_EQ(std::vector<std::string>(b.Header.begin() + 7, b.Header.end()),
            std::vector<std::string>(fs.ShortMonthNames.begin(), fs.ShortMonthNames.end()));
  EXPECT_EQ(b.At(0, "jan"), "0,50");
  EXPECT_EQ(b.At(0, "dec"), "11,50");
}

TEST_F(ExportDBBook, DatesThatDoNotExistLeaveAnEmptyFieldAndTheTableGoesOn) {
  const test::TDBReadTable a = Table("Automatische_Overschrijvingen.TAB");
  ASSERT_EQ(a.Rows.size(), 2u);
  // Month 13 leaves this one field empty. The row itself stays, with its valid end date in its own
  // column.
  EXPECT_EQ(a.At(0, "Startdatum"), "");
  EXPECT_EQ(a.At(0, "Einddatum"), "31-12-2023");
  EXPECT_EQ(a.At(1, "Omschrijving"), "goed");
  EXPECT_EQ(a.At(1, "Startdatum"), "01-02-2023");

  const test::TDBReadTable z = Table("Bezittingen.TAB");
  ASSERT_EQ(z.Rows.size(), 3u);
  // Three cases of a sale date: none filled in, 30 February 2024, and 29 February 2024, which
  // exists because 2024 is a leap year. The first two both give an empty field.
  EXPECT_EQ(z.At(0, "Verkoopdatum"), "");
  EXPECT_EQ(z.At(1, "Verkoopdatum"), "");
  EXPECT_EQ(z.At(2, "Verkoopdatum"), "29-02-2024");
  EXPECT_EQ(z.At(0, "Aanschafwaarde"), "1000,00");

  const test::TDBReadTable w = Table("Locaties.TAB");
  ASSERT_EQ(w.Rows.size(), 1u);
  EXPECT_EQ(w.At(0, "Startdatum"), "30-12-1899");
  EXPECT_EQ(w.At(0, "Maand series 20"), "42");
  EXPECT_EQ(w.Rows[0].size(), 86u);  // 85 fields, each followed by a TAB
}

TEST_F(ExportDBBook, FormulasKeepTheirColourColumnAndAtMostFortyLines) {
  const test::TDBReadTable f = Table("Formules.TAB");
  ASSERT_EQ(f.Rows.size(), 2u);
  EXPECT_EQ(f.Header[6], "Achtergrondkleur");
  EXPECT_EQ(f.Header[7], "Font Naam");
  EXPECT_EQ(f.At(0, "Achtergrondkleur"), "563412");
  EXPECT_EQ(f.At(1, "Formulenummer"), "2");

  const test::TDBReadTable l = Table("Formule_regels.TAB");
  ASSERT_EQ(l.Rows.size(), 40u);  // none for the empty formula, 40 for the damaged one
  // Jaar occurs twice in this header, so the checks below go by position instead of by name.
  EXPECT_EQ(std::count(l.Header.begin(), l.Header.end(), "Jaar"), 2);
  EXPECT_EQ(l.Rows[0][0], "2");
  // The -1 stored as the year of the first term comes out as an unsigned 16-bit number.
  EXPECT_EQ(l.Rows[0][8], "65535");
  EXPECT_EQ(l.Rows[39][2], "40");
  // The constant is written with as many decimals as it needs, 0,1, unlike the amounts, which are
  // filled up with zeros to a fixed number.
  EXPECT_EQ(l.Rows[39][12], "0,1");
}

TEST_F(ExportDBBook, FixedTablesAndYearTablesFollowTheBooksOwnTables) {
  const test::TDBReadTable d = Table("Digitale Documenttypes.TAB");
  ASSERT_EQ(d.Rows.size(), 21u);
  // Type 0 has no name but still gets its row, so the row index and the type number stay equal.
  EXPECT_EQ(d.Rows[0], (std::vector<std::string>{"0", ""}));
  EXPECT_EQ(d.Rows[20], (std::vector<std::string>{"20", "Laatste soort"}));

  const test::TDBReadTable v = Table("Vensters.TAB");
  ASSERT_EQ(v.Rows.size(), 100u);
  EXPECT_EQ(v.At(74, "Venster nummer"), "75");
  EXPECT_EQ(v.At(74, "Links"), "-20");
  EXPECT_EQ(v.At(74, "Data opgeslagen"), "1");
  EXPECT_EQ(v.At(74, "299"), "4321");
  // The window just before the filled one must remain unused; a table that is off by one would
  // show its data here.
  EXPECT_EQ(v.At(73, "Data opgeslagen"), "0");

  const test::TDBReadTable s = Table("Subpaginas.TAB");
  ASSERT_EQ(s.Rows.size(), 3u);
  EXPECT_EQ(s.At(2, "Jaar"), "2024");
  EXPECT_EQ(s.At(2, "SubPagina 10"), "Tien");

  const test::TDBReadTable w = Table("Werkbladafmetingen.TAB");
  ASSERT_EQ(w.Rows.size(), 3u);
  EXPECT_EQ(w.Rows[1], (std::vector<std::string>{"2023", "2000", "1100"}));

  const test::TDBReadTable f = Table("Beleggingsfondsen_JaarEigenschappen.TAB");
  ASSERT_EQ(f.Rows.size(), 3u);  // the book years in which the fund's own source is active
  // The form differs per column: two fields with three decimals, two with eight and a flag. Only
  // the 1,5 in the first column of eight and the flag come from SetUp, the rest are zeros.
  EXPECT_EQ(f.Rows[1], (std::vector<std::string>{std::to_string(bank), "2023", "0,000", "0,000", "1,50000000",
                                                 "0,00000000", "1"}));

  const test::TDBReadTable b = Table("ButtonStijlen.TAB");
  ASSERT_EQ(b.Rows.size(), 3u);
  EXPECT_EQ(b.At(0, "Rand"), "100000");
  EXPECT_EQ(b.At(0, "Font Naam"), "Tahoma");
  EXPECT_EQ(b.At(0, "Font Kleur"), "FFFFFF");
}

// The full book, every record kind with every field filled with a value of its own: each value
// is found in its table, row and column, as the export writes it. Every private text and account
// number the fixture holds is looked for here, or named as one the export has no column for, so
// a field added to the fixture must be placed.
TEST(ExportDBFullBook, EveryValueOfTheBookIsInItsTableRowAndColumn) {
  ScriptedDialogHost host;
  TFixedClock clock{EncodeDate(2024, 6, 1) + 0.5};
  Session session{clock};
  Book book;
  // Besides filling the book, the fixture returns the private texts and account numbers it used.
  // The end of the test checks them off against what was looked for.
  const test::TFullBookPrivates privates = test::FillFullBook(book, session);
  const TFormatSettings fs = DutchFormatSettings();

  struct Field {
    std::string column;
    std::string value;
    // Counted from zero: 0 is the first column with that name, 7 the eighth.
    int occurrence = 0;  // of a column name the header repeats
  };
  struct Case {
    std::string file;
    // Counted from zero without the header. The records in the book are mostly taken from index 1,
    // so record 1 is row 0; the document types are different, as their type 0 has a row too.
    std::size_t row;
    std::vector<Field> fields;
  };
  const auto number = [](int64_t n) { return std::to_string(n); };
  const Overschrijvingen& t = *book.FirstWOS();
  const Overschrijvingen& koop = *book.LastWOS();
  const Overschrijvingen& later = *book.ToekWOS[1];
  const KVRelaties& r = book.Relaties[1];
  const WSelecties& sel = book.Selecties[1];
  const WBezittingen& z = book.Bezittingen[1];
  const WDigiDoc& d = book.DigiDocs[1];
  // Texts are taken from the book itself, so a new text in the fixture needs no change here.
  // Amounts and dates are written out as literals, because comparing them through the export's own
  // functions would hide a mistake in their form.
  std::vector<Case> cases = {
      {"Overschrijvingen.TAB", 0, {{"Datum", "04-03-2023"}, {"Bedrag", "45,50"}, {"Omschrijving", t.Omschrijving},
                                   {"SEPA Machtiging ID", t.MachtigingID}, {"SEPA Incassant ID", t.IncassantID},
                                   {"SEPA KenMerk", t.Kenmerk}, {"Code", t.Code},
                                   {"Rekeningnummer", number(t.Rekeningnummer)},
                                   {"Tegenrekeningnummer", number(t.Tegenrekeningnummer)},
                                   {"IBAN Rekeningnummer", t.IBANRekeningnummer},
                                   {"IBAN Tegenrekeningnummer", t.IBANTegenrekeningnummer}}},
      {"Overschrijvingen.TAB", 2, {{"Omschrijving", koop.Omschrijving}, {"BF Aantal Aandelen", "10,00000000"}}},
      {"Opmerkingen.TAB", 0, {{"Opmerking", book.WOSRemarks[1].Opmerking}}},
      {"Toekomstige Overschrijvingen.TAB", 0,
       {{"Datum", "20-12-2024"}, {"Omschrijving", later.Omschrijving}, {"SEPA Machtiging ID", later.MachtigingID},
        {"SEPA Incassant ID", later.IncassantID}, {"SEPA KenMerk", later.Kenmerk}, {"Code", later.Code},
        {"Rekeningnummer", number(later.Rekeningnummer)}, {"Tegenrekeningnummer", number(later.Tegenrekeningnummer)},
        {"IBAN Rekeningnummer", later.IBANRekeningnummer},
        {"IBAN Tegenrekeningnummer", later.IBANTegenrekeningnummer}}},
      {"Bronnen_Importeerlabels.TAB", 0, {{"Importeerlabel", book.ImportLabels[1].Importeerlabel}}},
      {"Groepen.TAB", 0, {{"Naam", book.Groepen[1].Naam}}},
      {"Relaties.TAB", 0,
       {{"Naam/Bedrijfsnaam", r.Naam}, {"Voornaam/Bedrijfstype", r.Voornaam}, {"Adres", r.Adres},
        {"Plaats", r.Plaats}, {"Postcode", r.Postcode}, {"Postbus", r.Postbus}, {"Land", r.Land},
        {"Telefoonnummer", r.Telefoon}, {"Faxnummer", r.Fax}, {"Mobiel nummer", r.Mobiel},
        {"Telefoonnummer werk", r.TelefoonWerk}, {"Emailadres", r.Email}, {"Website", r.Website},
        {"Kontaktpersoon", r.Contactpersoon}, {"Opmerkingen", r.Opmerkingen},
        {"Rekeningnummer", number(r.Rekeningnummer)}, {"IBAN rekeningnummer", r.IBAN}, {"BIC nummer", r.BIC},
        {"Bank", r.Bank}, {"Incassant ID", r.IncassantID}}},
      {"Automatische_Overschrijvingen.TAB", 0,
       {{"Omschrijving", book.AutoWOS[1].Omschrijving}, {"Mandaat ID", book.AutoWOS[1].MandaatID}}},
      {"Budgetten.TAB", 0, {{"Jaarbudget", "4800,00"}, {"Vast maandbudget", "400,00"}}},
      {"Beleggingsfondsen.TAB", 0,
       {{"Naam", book.Belfondsen[1].Naam}, {"Code", "BF001"}, {"Importeerlabel", book.Belfondsen[1].KoersImportLabel}}},
      {"Bitmaps.TAB", 0, {{"Naam", book.Bitmaps[1].Naam}}},
      {"Formules.TAB", 0, {{"Naam", book.Formules[1].Naam}, {"Eenheid", "EUR"}}},
      {"Verbindingen.TAB", 0, {{"Jaar", "2023"}, {"VanBron", "1"}, {"NaarBron", "2"}}},
      {"Selecties.TAB", 0,
       {{"Omschrijving", sel.Naam}, {"Zoekopdracht", sel.ZoekOpdracht}, {"Code", sel.Code},
        {"Rekening nummer", number(sel.RekNr)}, {"Tegenrekeningnummer", number(sel.TegenRekNr)},
        {"IBAN Rekeningnummer", sel.RekNrTekst}, {"IBAN Tegenrekeningnummer", sel.TegenRekNrTekst},
        {"SEPA Incassant ID", sel.IncassantID}, {"SEPA Machtiging ID", sel.MachtigingID},
        {"SEPA Kenmerk", sel.Kenmerk}}},
      {"Bezittingen.TAB", 0,
       {{"Omschrijving", z.Omschrijving}, {"Merk", z.Merk}, {"Typenummer", z.Typenummer}, {"Winkel", z.Winkel},
        {"Serienummer", z.Serienummer}, {"Opmerkingen", z.Opmerkingen}, {"Aanschafwaarde", "12000,00"}}},
      {"Digitale Documenten.TAB", 0,
       {{"Omschrijving", d.Omschrijving}, {"Bedrag", "321,00"}, {"Link 1", d.Link1}, {"Link 2", d.Link2},
        {"Link 3", d.Link3}, {"Opmerking", d.Opmerking}}},
      {"Digitale Documenttypes.TAB", 1, {{"DocumentType", book.DigiDocSoorten[1]}}},
      {"Locaties.TAB", 0,
       {{"Naam", book.Woningen[1].Naam}, {"Verbruik Overige1", book.Woningen[1].NaamOverige1},
        {"Verbruik Overige2", book.Woningen[1].NaamOverige2}, {"Graaddag Referentie", "180"}}},
      {"Gas_Licht_Water_Verbruikstypes.TAB", 0, {{"Naam", book.GLWTypes[1].Naam}, {"Eenheid 2", "kWh"}}},
      {"Gas_Licht_Water_Verbruik.TAB", 0, {{"Datum", "01-03-2023"}, {"Meterstand", "1234,5000"}}},
      {"Brandstofverbruik.TAB", 0, {{"Liters", "40,00"}, {"Opmerking", book.AutoVerbruiken[1].Opmerking}}},
      {"Autos.TAB", 0, {{"Naam", book.Autos[1].Naam}, {"Kenteken", book.Autos[1].Kenteken}, {"KM stand", "120000,00"}}},
      {"Subpaginas.TAB", 0, {{"Jaar", "2023"}, {"SubPagina 1", book.SubPagNames[YearSlot(2023)][0]}}},
      {"Overschrijvingen_niet_importeren.TAB", 0, {{"Rekeningnummer", "417164301"}, {"Importcode", "12345"}}},
  };
  for (int i = 1; i <= book.Bronnen.Count(); ++i) {
    const WBronnen& b = book.Bronnen[i];
    cases.push_back({"Bronnen.TAB", static_cast<std::size_t>(i - 1),
                     {{"Naam", b.Naam}, {"Rekeningnummer", number(b.Rekeningnummer)},
                      {"IBAN rekeningnummer", b.IBANRekeningnummer}, {"Opmerking", b.Opmerking},
                      {"Standaard Code", b.StandaardCode}}});
  }
  // The eight import labels share one column name, so each is looked up by its occurrence: label k
  // must stand in the k-th column of that name, counted from zero.
  Case labels{"Relaties.TAB", 0, {}};
  for (std::size_t k = 0; k < r.Importlabels.size(); ++k)
    labels.fields.push_back({"Importeerlabel", r.Importlabels[k], static_cast<int>(k)});
  cases.push_back(labels);

  std::set<std::string> looked;
  for (const Case& c : cases) {
    const test::TDBReadTable table = ExportedTable(book, c.file, fs);
    ASSERT_GT(table.Rows.size(), c.row) << c.file;
    const std::vector<std::string>& row = table.Rows[c.row];
    for (const Field& f : c.fields) {
      SCOPED_TRACE(c.file + " row " + std::to_string(c.row) + ", " + f.column);
      looked.insert(f.value);
      int seen = 0;
      // The width of the header stands for "not found" and also keeps the loop going; the first
      // hit ends it. The counter moves only on a matching name, so for occurrence 2 the third such
      // column is taken.
      std::size_t at = table.Header.size();
      for (std::size_t k = 0; k < table.Header.size() && at == table.Header.size(); ++k)
        if (table.Header[k] == f.column && seen++ == f.occurrence) at = k;
      ASSERT_LT(at, table.Header.size()) << "no such column";
      ASSERT_LT(at, row.size());
      EXPECT_EQ(row[at], f.value);
    }
  }

  // The settings table: a key and its value on each line.
  const test::TDBReadTable settings = ExportedTable(book, "Instellingen.TAB", fs);
  const auto setting = std::find_if(settings.Rows.begin(), settings.Rows.end(),
                                    [](const std::vector<std::string>& l) { return l[0] == "SearchStr"; });
  // The iterator is used on the next line, so a missing key has to end the test first.
  ASSERT_NE(setting, settings.Rows.end());
  EXPECT_EQ(setting->at(1), book.Opties.SearchStr);
  looked.insert(book.Opties.SearchStr);

  // A window's own text is in its data words, two characters to a word after the length.
  const test::TDBReadTable windows = ExportedTable(book, "Vensters.TAB", fs);
  ASSERT_GT(windows.Rows.size(), 19u);
  EXPECT_EQ(windows.At(19, "Venster nummer"), "20");
  std::string own;
  // 101 words hold 202 bytes: one for the length and up to 201 characters. The low byte of a word
  // comes first, so word 0 gives the length and the first character.
  for (int word = 0; word < 101; ++word) {
    const int value = std::stoi(windows.At(19, word == 0 ? "Data 0" : std::to_string(word)));
    own += static_cast<char>(value & 0xFF);
    own += static_cast<char>(value >> 8);
  }
  // The length byte is read as unsigned, as a plain char may be negative from 128 on and would
  // then ask for a huge piece of text.
  const std::string windowText = own.substr(1, static_cast<unsigned char>(own[0]));
  EXPECT_EQ(windowText, "/home/wvermeulen/koersen_Hendriks.csv");
  looked.insert(windowText);

  // What the book holds outside the export's columns: the sources' label texts and the
  // counterparty's old account number (no column in their tables), the tables of counterparty and
  // possession categories, the statement files per bank, the holiday files, the search window's
  // state; and the user's own bank format, which lives in the program's settings, not in the book.
  std::set<std::string> outside = {r.OudRekeningnummer, book.RelatieSoorten[1], book.BezittingSoorten[1],
                                   book.IBImportFiles[1], book.IBImportFiles2[1],
                                   book.Kalender.StandaardFeestdagBestand, book.Kalender.EigenFeestdagBestand,
                                   session.BankFormats[46].KorteNaam, session.BankFormats[46].FilterBestand,
                                   "zoekscherm tekst Bakkerink"};
  for (int i = 1; i <= book.Bronnen.Count(); ++i)
    outside.insert(book.Bronnen[i].LabelTeksten.begin(), book.Bronnen[i].LabelTeksten.end());
  // A text has to be either compared above or listed as having no column. One that is in neither
  // set fails by name, which forces a choice when the fixture gets a new field. The account
  // numbers have no list of exceptions and must all be found.
  for (const std::string& text : privates.Texts)
    EXPECT_TRUE(looked.count(text) || outside.count(text)) << "\"" << text << "\" is looked for nowhere";
  for (int64_t account : privates.Accounts) EXPECT_TRUE(looked.count(number(account))) << account;
}

// The bytes of every table of the full book, in both settings, pinned: a faster way of writing
// the tables must write exactly these.
TEST(ExportDBFullBook, EveryTableKeepsItsBytes) {
  ScriptedDialogHost host;
  TFixedClock clock{EncodeDate(2024, 6, 1) + 0.5};
  Session session{clock};
  Book book;
  // The digests depend on the fixture's values as well as on the writing of the tables, so a new
  // or changed field in FillFullBook also needs new digests here.
  test::FillFullBook(book, session);
  for (const bool english : {false, true}) {
    const TFormatSettings fs = english ? EnglishDBSettings() : DutchFormatSettings();
    const std::vector<std::string> digests = test::DBTableDigests(book, fs);
    test::ExpectDBDigests(digests, english ? std::vector<std::string>{
          "1150:fbb7215be83e0204", "87:bd02efb4ed3cc437", "833:cb682c708e9de275",
          "1189:d34411d3f17aec52", "1054:bfa0004097ba42e1", "62:017e4ac90d29ac96",
          "2909:f86a8e070532ae19", "921:45f24537790822e1", "335:16a393c46445a49a",
          "217:cdbc3f55cf294ac8", "275:ca1f9cf40769715f", "182:10ba49511f6a65a2",
          "64:120a0fc96374e675", "317:73c351aa0a2e7741", "122:ba514dd361aa557a",
          "42:2e770b2855dfd669", "474:b23ccaa13f13d06a", "400:78b1f5806b45d01e",
          "442:c5379503f3f48c98", "130:53a4d0bb9f74d708", "62931:419bc636979c84cd",
          "1629:7787c6386ea41eee", "273:40e2553b5af4b577", "185:f36febe190e20194",
          "197:45af3b85044456c3", "474:a1363000c14dd681", "178:2ed2166f294adb23",
          "53:a36c3de962ead00c", "57:4314e1096476d51b", "407:dda7c3ef27228ad2",
          "3254:8b895c57d123554a"
    } : std::vector<std::string>{
          "1150:d5412fc706ddc82e", "87:bd02efb4ed3cc437", "833:55dd5cb6fd51fed5",
          "1189:d8071447a27bd714", "1054:ec2952da4b419721", "62:017e4ac90d29ac96",
          "2909:f86a8e070532ae19", "921:45f24537790822e1", "335:1fb5af96bb5e336c",
          "217:f17c2313b575b12c", "275:5430d0df94f7a103", "182:4a34d7ac4ae03532",
          "64:120a0fc96374e675", "317:73c351aa0a2e7741", "122:ba514dd361aa557a",
          "42:2e770b2855dfd669", "474:b412f943ea2b0032", "400:99ce90f312ec1660",
          "442:e647a7dc079a6f88", "130:53a4d0bb9f74d708", "62931:419bc636979c84cd",
          "1629:09ac6bcf7a50d32e", "273:aeecf49041bfb049", "185:19046a8b1efdf218",
          "197:53d7b7ec67f02737", "474:226f6fd4951fdba1", "178:2ed2166f294adb23",
          "53:a36c3de962ead00c", "57:4314e1096476d51b", "407:dda7c3ef27228ad2",
          "3254:298a929af5e4e034"
    }, english ? "English" : "Dutch");
  }
}

TEST(ExportDBSettings, EveryKeyNamesAFieldOfTheStoredSettings) {
  std::set<std::size_t> offsets;
  TOpties o;
  // Gathers the offset at which each stored field begins; the other arguments of the visitor are
  // not needed. The keys are checked against this set, so a key that points into the middle of a
  // field, or past the last one, is caught.
  ForEachOptiesField(o, [&offsets](std::size_t offset, auto&&...) { offsets.insert(offset); });
  const auto keys = DBSettingsKeys();
  ASSERT_EQ(keys.size(), 164u);
  std::set<std::string> names;
  for (const auto& [key, position] : keys) {
    EXPECT_TRUE(offsets.count(position)) << key << " at " << position;
    // The insert reports false for a name that is already there. A double key would make the
    // exported value ambiguous to whoever reads the table by key.
    EXPECT_TRUE(names.insert(key).second) << key << " twice";
  }
}

TEST(ExportDBSettings, KeysAndValuesWithoutAHeaderAllTheWayThrough) {
  Book book;
  TOpties& o = book.Opties;
  o.EuroToFl = 2.20371;
  o.LastDate = 0;
  o.Xsnap = -3;
  o.EuroSign = "\xE2\x82\xAC";
  o.GradientColor1 = static_cast<int32_t>(0xFF00000Fu);  // a system colour
  o.ColorFixedCell = 0x0000FF;
  // Above 32767, so a column written as a signed 16-bit number would come out negative.
  o.PrintLMargin = 65000;
  o.ShowArrows = true;
  o.TabFont = FontRecord{"Segoe UI", 9, 0x000080, 1 | 2 | 4};
  // Takes the bytes as they are written, without a conversion to UTF-8, because the euro sign is
  // checked in the code page: three bytes in the book, the single byte 80 in the file.
  const std::string bytes = DBTableText(*FindDBTable("Instellingen.TAB"), book, DutchFormatSettings());
  const std::vector<std::string> lines = test::DBTextLines(bytes);
  ASSERT_EQ(lines.size(), 164u);
  std::map<std::string, std::vector<std::string>> byKey;
  for (const std::string& l : lines) {
    std::vector<std::string> f = test::DBLineFields(l);
    // Keeps all the fields after the key, as the number differs: most settings here have one
    // value, the font has six.
    byKey[f[0]] = std::vector<std::string>(f.begin() + 1, f.end());
  }
  EXPECT_EQ(test::DBLineFields(lines[0])[0], "SnapOn");
  EXPECT_EQ(test::DBLineFields(lines[163]), (std::vector<std::string>{"ColorFixedCell", "FF0000"}));
  using V = std::vector<std::string>;
  EXPECT_EQ(byKey["EuroToFl"], V{"2,203710"});
  EXPECT_EQ(byKey["LastDate"], V{"30-12-1899"});
  EXPECT_EQ(byKey["Xsnap"], V{"-3"});
  EXPECT_EQ(byKey["EuroSign"], V{"\x80"});  // the euro sign in the code page
  EXPECT_EQ(byKey["GradientColor1"], V{"0F0000"});
  // Checks only that the key is there with a single value. Looking up an absent key in the map
  // creates an empty entry, so a missing or differently spelled key gives 0 and fails.
  EXPECT_EQ(byKey["Gradientcolor2"].size(), 1u);
  EXPECT_EQ(byKey["PrintLMargin"], V{"65000"});
  EXPECT_EQ(byKey["ShowArrows"], V{"1"});
  EXPECT_EQ(byKey["SnapOn"], V{"0"});
  EXPECT_EQ(byKey["TabFont"], (V{"Segoe UI", "9", "800000", "1", "1", "1"}));
}

}  // namespace kv
