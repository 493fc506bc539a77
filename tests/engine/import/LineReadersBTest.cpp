// The readers of formats 21 to 65: per reader one table of lines and the fields they give, with
// a credit, a debit, quoting, missing trailing fields, a bad date and the reader's own rules.
#include <map>
#include <vector>

#include "LineReaderCases.h"
#include "engine/import/KVImportChecks.h"
#include "engine/import/KVImportRead.h"
#include "engine/platform/KVCp1252.h"

namespace kv {
namespace {

const std::string kLineReadersBDate = "Fout bij het omzetten van de datum. ";
const std::string kLineReadersBAmount = "Fout bij het omzetten van het bedrag. ";
const char LineReadersBT = '\t';

class LineReadersB : public LineReaderFixture {
protected:
  // For formats whose lines carry no own account. Text and number have to agree: 123456789 is the
  // number in NL01ABNA0123456789 without its leading zero.
  void HeaderAccount() {
    ctx.EigenRekening = "NL01ABNA0123456789";
    ctx.EigenRekNr = 123456789;
  }
};

// Field n (from 1) of a line of `count` fields, the others empty.
std::string Fields(char sep, std::size_t count, std::initializer_list<std::pair<std::size_t, std::string>> set) {
  // Field numbers must lie between 1 and count: n - 1 is used as an index without a check, so 0 or
  // a number past the end would write outside the vector.
  std::vector<std::string> f(count);
  for (const auto& [n, text] : set) f[n - 1] = text;
  std::string s;
  // A separator goes before each field but the first: 43 fields give 42 separators, and empty
  // fields keep their column.
  for (std::size_t i = 0; i < f.size(); ++i) s += (i ? std::string(1, sep) : "") + f[i];
  return s;
}

TEST_F(LineReadersB, Formats21And39) {
  // Field 8 holds "Diversen" here and EUR in the lines built below; both are expected as euro. The
  // date is written without separators, while the semicolon row brings a day-first date to the
  // same reader.
  const std::string ing =
      "\"20200213\",\"Kosten OranjePakket met korting\",\"NL99INGB9999999999\",\"\",\"DV\",\"Af\",\"1,25\",\"Diversen\","
      "\"1 jan t/m 31 jan 2020 ING BANK N.V. Valutadatum: 13-02-2020\"";
  auto line = [](const std::string& code, const std::string& naam, const std::string& desc) {
    return Join({"20240301", naam, "NL01INGB0123456789", "NL02RABO0987654321", code, "Af", "12.50", "EUR", desc}, ',');
  };
  // Behind the creditor id comes text without a tag, "Doorlopende incasso". The value therefore
  // ends at its first blank, NL12ZZZ3; reading on to the next tag, "Valutadatum:", would take the
  // two words along.
  const std::string withIban =
      "Naam: Eneco Omschrijving: Energie IBAN: NL01ABNA0123456789 Kenmerk: K1 Machtiging ID: M1 "
      "Incassant ID: NL12ZZZ3 Doorlopende incasso Valutadatum: 01-03-2024";
  const std::string withMandaat =
      "Omschrijving: Premie Crediteur: NL98ZZZ Mandaat: MX Naam: Verzekeraar IBAN: NL02 Kenmerk: K2";
  for (int id : {21, 39}) {
    // The swap needs three things together: code BA with a BETAALAUTOMAAT name, or GM with a
    // GELDAUTOMAAT name, and a "/" in the description. The part before the "/" then becomes the
    // name, ALBERT HEIJN 1234, and the rest goes behind the old name: "BETAALAUTOMAAT 12:00 pasnr.
    // 012/ AMSTERDAM". The code text keeps the description as the file had it.
    Run(id, {
        {"debit, quoted commas", ing, "",
         {{"boek", "2020-02-13"}, {"naam", "Kosten OranjePakket met korting"}, {"own", "NL99INGB9999999999"},
          {"ctr", ""}, {"code", "DV"}, {"bij", "0"}, {"bedrag", "1.25"}, {"euro", "1"},
          {"oms", "1 jan t/m 31 jan 2020 ING BANK N.V. Valutadatum: 13-02-2020"},
          {"codetekst", "1 jan t/m 31 jan 2020 ING BANK N.V. Valutadatum: 13-02-2020"}}},
        {"credit, semicolon file, a day-first date",
         "13-02-2020;Naam;NL01;NL02;OV;Bij;1.000,50;EUR;Huur, maart;1500,00;extra", "",
         {{"boek", "2020-02-13"}, {"bij", "1"}, {"bedrag", "1000.50"}, {"saldo", "1500.00"},
          {"oms", "Huur, maart extra"}, {"codetekst", "Huur, maart extra"}}},
        {"BA and BETAALAUTOMAAT: name and description change places",
         line("BA", "BETAALAUTOMAAT 12:00 pasnr. 012", "ALBERT HEIJN 1234 / AMSTERDAM"), "",
         {{"naam", "ALBERT HEIJN 1234"}, {"oms", "BETAALAUTOMAAT 12:00 pasnr. 012/ AMSTERDAM"},
          {"codetekst", "ALBERT HEIJN 1234 / AMSTERDAM"}}},
        {"GM and GELDAUTOMAAT", line("GM", "GELDAUTOMAAT 09:00", "ING ZAANDAM/ZAANDAM"), "",
         {{"naam", "ING ZAANDAM"}, {"oms", "GELDAUTOMAAT 09:00/ZAANDAM"}}},
        {"BA without a \"/\" keeps both", line("BA", "BETAALAUTOMAAT", "ALBERT HEIJN"), "",
         {{"naam", "BETAALAUTOMAAT"}, {"oms", "ALBERT HEIJN"}}},
        {"GM with a BETAALAUTOMAAT name keeps both", line("GM", "BETAALAUTOMAAT", "A/B"), "",
         {{"naam", "BETAALAUTOMAAT"}, {"oms", "A/B"}}},
        {"IBAN: the format's tags, the creditor up to its first blank", line("IC", "Eneco", withIban), "",
         {{"oms", "Energie"}, {"naam", "Eneco"}, {"inc", "NL12ZZZ3"}, {"mach", "M1"}, {"kenmerk", "K1"},
          {"codetekst", withIban}}},
        {"MANDAAT: the fixed tags", line("IC", "x", withMandaat), "",
         {{"oms", "Premie"}, {"inc", "NL98ZZZ"}, {"mach", "MX"}, {"naam", "Verzekeraar"}, {"kenmerk", "K2"}}},
        {"missing trailing fields: no amount fails the line", "20240301,Naam", kLineReadersBAmount, {}},
        {"bad date", "2020/02/13,Naam", kLineReadersBDate, {}},
    });
  }
  ctx.SEPAVelden = false;
  Run(21, {{"SEPA option off", line("IC", "Eneco", withIban), "", {{"inc", ""}, {"naam", "Eneco"}, {"oms", withIban}}}});
}

TEST_F(LineReadersB, Format24) {
  // The value date stands in field 3 and the booking date in field 8; they are different days, so
  // a mix-up shows. Fields 11 to 16 are the description, 17 to 19 the reference, the creditor id
  // and the mandate.
  const std::string debit = "0123456789,EUR,20240302,D,12.50,0987654321,Jansen,20240301,BA,x,Huur,,maart,,,,REF,NL12ZZZ,M1";
  // The code text joins the six description fields with a blank whether they are filled or not:
  // Huur, an empty one, maart and three empty ones give "Huur  maart   ". The description passes
  // over the empty ones and has "Huur maart".
  Run(24, {
      {"debit", debit, "",
       {{"own", "0123456789"}, {"euro", "1"}, {"valuta", "2024-03-02"}, {"bij", "0"}, {"bedrag", "12.50"},
        {"ctrnr", "987654321"}, {"naam", "Jansen"}, {"boek", "2024-03-01"}, {"code", "BA"}, {"kenmerk", "REF"},
        {"inc", "NL12ZZZ"}, {"mach", "M1"}, {"oms", "Huur maart"}, {"codetekst", "Huur  maart   "}}},
      {"credit with a quoted comma", "1,EUR,20240301,C,5,2,\"Jansen, J\",20240301,GT,x,a", "",
       {{"bij", "1"}, {"naam", "Jansen, J"}, {"oms", "a"}, {"codetekst", "a     "}}},
      {"the sign in any case", "1,EUR,20240301,c,5,2,N,20240301", "", {{"bij", "1"}, {"oms", ""}}},
      {"bad date", "1,EUR,2024-03-02,C,5,2,N,20240301", kLineReadersBDate, {}},
  });
  // The option may change the description but not the code text. The test of format 53 checks the
  // consequence: the import code is the same with and without line breaks.
  book.Opties.ImportUseCr = true;
  Run(24, {{"line breaks: the code text stays", debit, "",
            {{"oms", "Huur\r\nmaart"}, {"codetekst", "Huur  maart   "}}}});
}

TEST_F(LineReadersB, Format27) {
  // The flag tells the reader where the amount is: field 6 without a category column, field 7 with
  // one. With the wrong flag the first line below would offer "x" as its amount.
  ctx.Category27 = false;
  Run(27, {
      {"debit without a category column", "2024-03-01,Jansen,NL02RABO0987654321,Memo,Huur,-12.50,x", "",
       {{"boek", "2024-03-01"}, {"naam", "Jansen"}, {"ctrnr", "987654321"}, {"l3", "Memo"}, {"l1", "Huur"},
        {"l2", ""}, {"amount", "-12.50"}, {"euro", "1"}, {"own", ""}}},
      {"a quoted comma; 0 is a debit", "2024-03-01,\"Jansen, J\",x,y,z,0", "", {{"naam", "Jansen, J"}, {"bij", "0"}}},
      {"missing trailing fields: no amount fails the line", "2024-03-01,Jansen", kLineReadersBAmount, {}},
      {"bad date", "01-03-2024,Jansen", kLineReadersBDate, {}},
  });
  ctx.Category27 = true;
  Run(27, {{"credit with a category column", "2024-03-01,Jansen,NL02,Memo,Huur,Wonen,12.50,x", "",
            {{"l2", "Wonen"}, {"amount", "+12.50"}}}});
}

// Format 27 chosen by hand reads the category column by its own header, and like 64 and 65 it
// never takes the own account of the file read before it.
TEST_F(LineReadersB, Format27HeaderDecidesTheCategoryColumn) {
  // The two amounts differ, -12.50 and -13.00, so reading one column too far cannot pass: with the
  // flag left on for the plain file, 13.00 would be booked and -12.50 would land in the category
  // line.
  const std::string withCategory =
      "Date,Payee,Account number,Transaction type,Payment reference,Category,Amount (EUR),Amount (Foreign)\r\n"
      "2024-03-01,Jansen,NL02RABO0987654321,Memo,Huur,Wonen,-12.50,-13.00\r\n";
  const std::string without =
      "Date,Payee,Account number,Transaction type,Payment reference,Amount (EUR),Amount (Foreign)\r\n"
      "2024-03-01,Jansen,NL02RABO0987654321,Memo,Huur,-12.50,-13.00\r\n";
  // A file of format 17 is opened first because its header leaves an own account in ctx. The check
  // on Rec(0) proves that there is something to take over; without it the empty accounts expected
  // below would prove nothing.
  ASSERT_TRUE(OpenImportDataFile(ctx, 17, Write("kop.csv", "Rekening;NL09INGB0000000009\r\nkop\r\n"
                                                           "x;01-03-2024;Huur;1;EUR;01-03-2024\r\n")));
  ASSERT_EQ(Rec(0).EigenRekening, "NL09INGB0000000009");
  // Both files are read with the flag preset to false and to true, so the header has to correct it
  // in both directions instead of meeting the right value by luck.
  for (bool start : {false, true}) {
    ctx.Category27 = start;
    // Back to no records, so that Lines() and Rec(0) speak of the file opened next.
    ctx.ImportRecCount = -1;
    ASSERT_TRUE(OpenImportDataFile(ctx, 27, Write("cat.csv", withCategory)));
    ASSERT_EQ(Lines(), 1);
    EXPECT_TRUE(ctx.Category27);
    EXPECT_EQ(Rec(0).OmsRegels[1], "Wonen");
    EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 12.50);
    EXPECT_EQ(Rec(0).EigenRekening, "");
    ctx.Category27 = !start;
    ctx.ImportRecCount = -1;
    ASSERT_TRUE(OpenImportDataFile(ctx, 27, Write("plain.csv", without)));
    ASSERT_EQ(Lines(), 1);
    EXPECT_FALSE(ctx.Category27);
    EXPECT_EQ(Rec(0).OmsRegels[1], "");
    EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 12.50);
  }
  // The accounts are compared as text and as number: clearing one and forgetting the other would
  // still tie these lines to the file read before.
  for (int id : {64, 65}) {
    ctx.ImportRecCount = -1;
    ASSERT_TRUE(OpenImportDataFile(ctx, id, Write("f.csv", "kop\r\n" + std::string(id == 64 ? "01-03-2024,2,x,y,5"
                                                                                            : "a,b,2024-03-01,c,d,5"))));
    ASSERT_EQ(Lines(), 1) << id;
    EXPECT_EQ(Rec(0).EigenRekening, "") << id;
    EXPECT_EQ(Rec(0).EigenRekNr, 0) << id;
  }
}

TEST_F(LineReadersB, Format29) {
  // Fields 13 and 15 are empty here, so the counter account has to come from the text behind
  // "OVERSCHRIJVING NAAR". That text stays whole in the description, and no name is taken from it.
  const std::string naar = "0123456789;x;x;EUR; BA ;01-03-2024;OVERSCHRIJVING NAAR 0987654321       Huur;02-03-2024;"
                           "-12,50;1000,00;;;;;";
  // The account in field 13 goes before the one in the text: NL02RABO0987654321 wins over
  // 0555555555. The words are also found in small letters. In the quoted row the split pushes b
  // into the value date, so the error is that of a date.
  Run(29, {
      {"debit: the counter account from \"OVERSCHRIJVING NAAR\"", naar, "",
       {{"own", "0123456789"}, {"euro", "1"}, {"code", "BA"}, {"boek", "2024-03-01"}, {"valuta", "2024-03-02"},
        {"amount", "-12.50"}, {"saldo", "1000.00"}, {"ctr", "0987654321"}, {"ctrnr", "987654321"}, {"naam", ""},
        {"oms", "OVERSCHRIJVING NAAR 0987654321       Huur"}}},
      {"credit: \"OVERSCHRIJVING VAN\"", "1;x;x;EUR;GT;01-03-2024;Overschrijving van 0555555555       Jansen;01-03-2024;5",
       "", {{"amount", "+5.00"}, {"ctrnr", "555555555"}}},
      {"fields 13 and 15 win",
       "1;x;x;EUR;GT;01-03-2024;OVERSCHRIJVING VAN 0555555555;01-03-2024;5;0;;;NL02RABO0987654321;;Jansen", "",
       {{"ctr", "NL02RABO0987654321"}, {"ctrnr", "987654321"}, {"naam", "Jansen"}}},
      {"a quoted \";\" still splits", "1;x;x;EUR;GT;01-03-2024;\"a;b\";01-03-2024;5", kLineReadersBDate, {}},
      {"missing trailing fields: no amount fails the line", "1;x;x;EUR;GT;01-03-2024;Huur;01-03-2024", kLineReadersBAmount, {}},
      {"bad date", "1;x;x;EUR;GT;garbage;Huur", kLineReadersBDate, {}},
  });
}

TEST_F(LineReadersB, Format30MonthNames) {
  HeaderAccount();
  // Lines are 60 wide in this format, not 64: the 70 letters fill l1 and leave 10 for l2, followed
  // by the ", x" that the quotes kept in the field.
  const std::string seventy(70, 'o');
  // Months are names in Dutch or English, such as mrt and Mar, okt and Oct; a month in digits is a
  // bad date. The side follows from the column: an amount in field 4 is a debit, one in field 5 a
  // credit.
  Run(30, {
      {"debit, Dutch month", "01-mrt-2024,0987654321,Huur maart,12.50,", "",
       {{"boek", "2024-03-01"}, {"ctrnr", "987654321"}, {"l1", "Huur maart"}, {"l2", ""}, {"bedrag", "12.50"},
        {"bij", "0"}, {"euro", "1"}, {"own", "NL01ABNA0123456789"}, {"oms", ""}}},
      {"credit, English month", "15-Oct-2024,0987654321,Salaris,,1500.00", "",
       {{"boek", "2024-10-15"}, {"bij", "1"}, {"bedrag", "1500.00"}}},
      {"Dutch October", "15-okt-2024,1,x,1,", "", {{"boek", "2024-10-15"}}},
      {"English March", "01-Mar-2024,1,x,1,", "", {{"boek", "2024-03-01"}}},
      {"a quoted comma; a long text over two lines", "01-mei-2024,1,\"" + seventy + ", x\",1,", "",
       {{"l1", seventy.substr(0, 60)}, {"l2", std::string(10, 'o') + ", x"}, {"boek", "2024-05-01"}}},
      {"missing trailing fields: no amount fails the line", "01-mrt-2024,1", kLineReadersBAmount, {}},
      {"bad date", "01-03-2024,1,x,1,", kLineReadersBDate, {}},
  });
}

TEST_F(LineReadersB, Format34) {
  // The line has no currency column, and euro is expected. The sign word is compared without
  // regard to case. A line may end right after it and is still read, with an empty name.
  Run(34, {
      {"credit", "01-03-2024,12.50,Credit,0987654321,Jansen,Huur", "",
       {{"boek", "2024-03-01"}, {"bedrag", "12.50"}, {"bij", "1"}, {"ctrnr", "987654321"}, {"naam", "Jansen"},
        {"oms", "Huur"}, {"euro", "1"}}},
      {"debit", "01-03-2024,12.50,Debit,1,N,x", "", {{"bij", "0"}}},
      {"CREDIT in capitals", "01-03-2024,1,CREDIT", "", {{"bij", "1"}, {"naam", ""}}},
      {"a quoted comma", "01-03-2024,\"1,5\",credit,1,\"Jansen, J\",x", "", {{"naam", "Jansen, J"}, {"bedrag", "1.50"}}},
      {"bad date", "2024-03-01,1,Credit", kLineReadersBDate, {}},
  });
}

TEST_F(LineReadersB, Format35) {
  auto line = [](const std::string& x, const std::string& amount, const std::string& ctr, const std::string& d31) {
    // Field 12 is a marker: when it is empty the line counts as failed. The name is spread over
    // fields 38 and 43, and both lose their last two characters: "Jansen  X1" and "BVxx" give
    // "Jansen  BV". A part of just two characters is kept, so AB and CD give ABCD.
    return Fields(';', 43, {{2, "NL01ABNA0123456789"}, {5, "EUR"}, {12, x}, {13, "01.03.2024"}, {19, amount},
                            {24, "1000,00"}, {30, "BA"}, {31, d31}, {32, " maart"}, {38, "Jansen  X1"}, {40, ctr},
                            {43, "BVxx"}});
  };
  // Field 40 is the counter account. When it is empty the number behind /ACCW/ is used, and then
  // ctrnr alone is filled: 555555555, while the text ctr stays empty.
  Run(35, {
      {"debit: name from fields 38 and 43", line("x", "-12,50", "NL02RABO0987654321", "Huur"), "",
       {{"own", "NL01ABNA0123456789"}, {"euro", "1"}, {"boek", "2024-03-01"}, {"amount", "-12.50"},
        {"saldo", "1000.00"}, {"code", "BA"}, {"oms", "Huur maart"}, {"naam", "Jansen  BV"},
        {"ctr", "NL02RABO0987654321"}, {"ctrnr", "987654321"}}},
      {"credit; the counter account from /ACCW/", line("x", "5", "", "/ACCW/NL03INGB0555555555/NAME/x"), "",
       {{"amount", "+5.00"}, {"ctr", ""}, {"ctrnr", "555555555"}}},
      {"names of two characters stay", Fields(';', 43, {{12, "x"}, {13, "01.03.2024"}, {19, "1"}, {38, "AB"}, {43, "CD"}}), "",
       {{"naam", "ABCD"}}},
      {"no X: a failed line", line("", "5", "", "x"), "", {{"boek", "0"}}},
      {"missing trailing fields: no amount fails the line", Fields(';', 13, {{12, "x"}, {13, "01.03.2024"}}), kLineReadersBAmount, {}},
      {"bad date", Fields(';', 13, {{12, "x"}, {13, "2024-03-01"}}), kLineReadersBDate, {}},
  });
}

TEST_F(LineReadersB, Format36) {
  auto line = [](const std::string& value, const std::string& amount, const std::string& a, const std::string& b) {
    return Join({"BE12345678901234", "x", "BE68539007547034", "BA", "01-03-2024", value, amount, "EUR", a, b}, ';');
  };
  // s must not be longer than n: the subtraction is unsigned and would wrap to a huge length, for
  // which std::string throws.
  auto pad = [](const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); };
  const std::string dom = "NAAM SCHULDEISER: Eneco ID SCHULDEISER: BE12ZZZ REKENING SCHULDEISER: BE71096123456769 "
                          "BIC: GKCCBEBB MANDAAT: M1 REFERTE: R1 MEDEDELING: Energie maart";
  // The values have fixed widths: 50 characters for the name after "VAN: " and 35 for the account
  // after "IBAN: ". The padding puts the next word in its column, and the blanks must be gone
  // again from the name and the account.
  const std::string euro = "VAN: " + pad("J JANSEN", 50) + "IBAN: " + pad("BE71096123456769", 35) + "MEDEDELING:  Huur   maart";
  // Runs of blanks shrink to one, also at the front: "  Huur   maart" gives " Huur maart". Trouble
  // comes in three grades. A blank value date leaves boek 0 but the rest is read; a missing amount
  // stops the reading before currency and description; an unreadable booking date raises the error
  // and a warning.
  Run(36, {
      {"debit", line("02-03-2024", "-12,50", "BETALING  MET   KAART", "Winkel"), "",
       {{"own", "BE12345678901234"}, {"ctr", "BE68539007547034"}, {"code", "BA"}, {"boek", "2024-03-01"},
        {"valuta", "2024-03-02"}, {"amount", "-12.50"}, {"euro", "1"}, {"codetekst", "BETALING MET KAART Winkel"},
        {"oms", "BETALING MET KAART Winkel"}}},
      {"credit", line("01-03-2024", "5", "x", ""), "", {{"amount", "+5.00"}, {"oms", "x "}}},
      {"DOMICILI by the format's tags", line("01-03-2024", "-30", "EUROPESE DOMICILIERING", dom), "",
       {{"naam", "Eneco"}, {"inc", "BE12ZZZ"}, {"ctr", "BE71096123456769"}, {"mach", "M1"}, {"kenmerk", "R1"},
        {"oms", "Energie maart"}}},
      {"EUROPESE OVERSCHRIJVING", line("01-03-2024", "100", "EUROPESE OVERSCHRIJVING", euro), "",
       {{"naam", "J JANSEN"}, {"ctr", "BE71096123456769"}, {"oms", " Huur maart"}}},
      {"DOORLOPENDE OPDRACHT in field 10", line("01-03-2024", "100", "x", "Doorlopende opdracht " + euro), "",
       {{"naam", "J JANSEN"}, {"oms", " Huur maart"}}},
      {"a blank value date fails the line but reads on", line(" ", "-12,50", "x", "y"), "",
       {{"boek", "0"}, {"amount", "-12.50"}, {"oms", "x y"}}},
      {"no amount: a failed line, nothing more read", line("01-03-2024", "", "x", "y"), "",
       {{"boek", "0"}, {"euro", "0"}, {"oms", ""}}},
      {"the line ends before the amount", "BE1;x;BE6;BA;01-03-2024;01-03-2024", "", {{"boek", "0"}}},
      {"only semicolons and blanks", " ;; ; ", "", {{"boek", "0"}, {"own", ""}}},
      {"bad date, with a warning", "BE1;x;BE6;BA;garbage", kLineReadersBDate, {{"boxes", "1"}}},
  });
}

TEST_F(LineReadersB, Format38) {
  const std::string knab =
      "\"NL99KNAB9999999999\";\"21-06-2019\";\"EUR\";\"D\";\"827,75\";\"FR9999999999999999999999999\";"
      "\"Gert Janssen (FR)\";\"21-06-2019\";\"Overboeking\";\"Tresorie\";\"\";\"\";\"\";\"\";\"B9F21PGYA068V2KD\";"
      "\"21-06-2019\";";
  // The description is fields 10 and 14 with a blank between them; with 14 empty the blank stays,
  // as in "Tresorie ". Fields 11 to 13 are the code, the mandate and the creditor id. The sign is
  // also taken as a small letter.
  Run(38, {
      {"debit", knab, "",
       {{"own", "NL99KNAB9999999999"}, {"boek", "2019-06-21"}, {"euro", "1"}, {"bij", "0"}, {"bedrag", "827.75"},
        {"ctr", "FR9999999999999999999999999"}, {"naam", "Gert Janssen (FR)"}, {"valuta", "2019-06-21"},
        {"oms", "Tresorie "}, {"code", ""}}},
      {"credit, small letter", "1;01-03-2024;EUR;c;5;2;N;01-03-2024;x;Huur;IC;M1;NL12ZZZ;adres", "",
       {{"bij", "1"}, {"code", "IC"}, {"mach", "M1"}, {"inc", "NL12ZZZ"}, {"oms", "Huur adres"}}},
      {"missing value date fails", "1;01-03-2024;EUR;C;5", kLineReadersBDate, {}},
      {"bad date", "1;2024-03-01", kLineReadersBDate, {}},
  });
}

TEST_F(LineReadersB, Format40) {
  HeaderAccount();
  const std::string line = "01-03-2024;02-03-2024;x;x;BA;Extra;BE68539007547034;x;Jansen;;;;;Huur| maart;-12,50;1000,00";
  // The bar in "Huur| maart" goes together with the blank after it, so without line breaks the
  // words touch: "Huurmaart". Field 6 follows behind ", "; when it is empty, as in the credit row,
  // the comma is left out too.
  Run(40, {
      {"debit", line, "",
       {{"boek", "2024-03-01"}, {"valuta", "2024-03-02"}, {"code", "BA"}, {"ctr", "BE68539007547034"},
        {"naam", "Jansen"}, {"oms", "Huurmaart, Extra"}, {"amount", "-12.50"}, {"saldo", "1000.00"},
        {"euro", "1"}, {"own", "NL01ABNA0123456789"}}},
      {"credit without S", "01-03-2024;01-03-2024;x;x;GT;;1;x;N;;;;;Huur;5", "", {{"amount", "+5.00"}, {"oms", "Huur"}}},
      {"missing trailing fields: no amount fails the line", "01-03-2024;01-03-2024", kLineReadersBAmount, {}},
      {"bad date, with a warning", "garbage;01-03-2024", kLineReadersBDate, {{"boxes", "1"}}},
  });
  book.Opties.ImportUseCr = true;
  Run(40, {{"line breaks", line, "", {{"oms", "Huur\r\nmaart, Extra"}}}});
}

TEST_F(LineReadersB, Format41) {
  // A line is read when characters 3 and 6 are "/" and character 11 is ";"; other lines pass
  // without an error. In 01/03/24;xx character 11 is an x, so that line is left alone. 41/13/2024
  // has the right shape and fails on its date. The column gives the side: field 3 is a debit,
  // field 4 a credit.
  Run(41, {
      {"debit", "01/03/2024;Achat|CB;12,50;", "",
       {{"boek", "2024-03-01"}, {"bedrag", "12.50"}, {"bij", "0"}, {"oms", "AchatCB"}, {"euro", "1"},
        {"saldo", "0.00"}}},
      {"credit", "02/03/2024;Virement;;100,00", "", {{"bedrag", "100.00"}, {"bij", "1"}}},
      {"no \"/\" at 3 and 6: unread", "01-03-2024;x;1;", "", {{"boek", "0"}, {"oms", ""}}},
      {"no \";\" at 11: unread", "01/03/24;xx;1;", "", {{"boek", "0"}}},
      {"a line shorter than 11 characters: unread", "01/03/2024", "", {{"boek", "0"}}},
      {"missing trailing fields: no amount fails the line", "01/03/2024;x", kLineReadersBAmount, {}},
      {"bad date, with a warning", "41/13/2024;x;1;", kLineReadersBDate, {{"boxes", "1"}}},
  });
}

TEST_F(LineReadersB, Format41BalancesRunBackwardsFromTheHeader) {
  // The literals are broken off after \xE9 where a b or a d follows: both are hex digits and would
  // be read as part of the escape. The accented letters are single Windows-1252 bytes, not UTF-8.
  const std::string file = "Compte de ch\xE8ques 123\r\n;Solde au 03/03/2024;1 000,00 EUR\r\n"
                           "Date;Libell\xE9;D\xE9" "bit;Cr\xE9" "dit\r\n"
                           "03/03/2024;Virement;;100,00\r\n"
                           "total;;;\r\n"
                           "02/03/2024;Achat CB;12,50;\r\n"
                           "01/03/2024;Loyer;500,00;\r\n";
  ASSERT_TRUE(OpenImportDataFile(ctx, 41, Write("releve.csv", file)));
  // The titles, the column names and "total;;;" do not have the shape of a booking line and leave
  // no record, so three lines remain.
  ASSERT_EQ(Lines(), 3);
  // Collected by date, so that the check does not depend on the order in which the records are
  // kept.
  std::map<std::string, double> saldo;
  for (int i = 0; i < Lines(); ++i) saldo[DateText(Rec(i).BoekDatum)] = Rec(i).Saldo;
  // The file runs from new to old and states the balance at its top, so the newest line gets
  // 1000.00. Before its credit of 100.00 the balance was 900.00, and before the debit of 12.50 it
  // was 912.50. HeaderSaldo carries the running value: undoing the last debit of 500.00 leaves
  // 1412.50, the balance before the oldest line.
  EXPECT_DOUBLE_EQ(saldo["2024-03-03"], 1000.00);
  EXPECT_DOUBLE_EQ(saldo["2024-03-02"], 900.00);
  EXPECT_DOUBLE_EQ(saldo["2024-03-01"], 912.50);
  EXPECT_DOUBLE_EQ(ctx.HeaderSaldo, 1412.50);
}

TEST_F(LineReadersB, Format43) {
  // The category is cut to 20 characters, so "Wonen en huishouden 2024" ends in the blank before
  // the year. A line may stop after its currency in field 5, but both dates must be there.
  Run(43, {
      {"debit", "0123456789;01-03-2024;02-03-2024;-12,50;EUR;0987654321;x;Jansen;x;Huur;M1;NL12ZZZ;K1;"
                "Wonen en huishouden 2024;BA",
       "",
       {{"own", "0123456789"}, {"boek", "2024-03-01"}, {"valuta", "2024-03-02"}, {"amount", "-12.50"},
        {"euro", "1"}, {"ctrnr", "987654321"}, {"naam", "Jansen"}, {"oms", "Huur"}, {"mach", "M1"},
        {"inc", "NL12ZZZ"}, {"kenmerk", "K1"}, {"rubriek", "Wonen en huishouden "}, {"code", "BA"}}},
      {"credit in dollars, kept as such", "1;01-03-2024;01-03-2024;5;USD", "",
       {{"amount", "+5.00"}, {"euro", "1"}, {"munt", "USD"}, {"rubriek", ""}}},
      {"missing value date fails", "1;01-03-2024", kLineReadersBDate, {}},
      {"bad date", "1;2024-03-01;01-03-2024", kLineReadersBDate, {}},
  });
}

TEST_F(LineReadersB, Format44) {
  // A long code loses its slashes and is then cut to 12 characters: 2024/03/01/123456 becomes
  // 202403011234. The short AB/12 is dropped. A "-" as counter account gives an empty account.
  // Blanks inside the amount are passed over, so "- 1 234,50" is -1234.50.
  Run(44, {
      {"debit: a long code loses its \"/\"", "2024/03/01/123456;01.03.2024;02.03.2024;-;Huur;- 1 234,50;EUR", "",
       {{"code", "202403011234"}, {"boek", "2024-03-01"}, {"valuta", "2024-03-02"}, {"ctr", ""}, {"ctrnr", "0"},
        {"oms", "Huur"}, {"amount", "-1234.50"}, {"euro", "1"}}},
      {"credit; a short code is dropped", "AB/12;01.03.2024;01.03.2024;0987654321;x;12,50;EUR", "",
       {{"code", ""}, {"amount", "+12.50"}, {"ctrnr", "987654321"}}},
      {"missing value date fails", "AB;01.03.2024", kLineReadersBDate, {}},
      {"bad date, silently", "AB;2024.03.01;01.03.2024", kLineReadersBDate, {{"boxes", "0"}}},
  });
}

TEST_F(LineReadersB, Format45) {
  const std::string mandate =
      "ACME NV MANDAAT NUMMER : M123 REFERTE : R456 IDENTIFICATIE SCHULDEISER : BE12ZZZ0123 MEDEDELING : FACTUUR 99";
  // The lines have no column for a counter account: ctr is empty and ctrnr is -1, not 0. The
  // mandate layout is split in this credit as well, so it does not depend on money going out.
  Run(45, {
      {"debit", "2024-0001;01/03/2024;\"02/03/2024\";-12,50;EUR;Huur maart;BE12345678901234", "",
       {{"code", "2024-0001"}, {"boek", "2024-03-01"}, {"valuta", "2024-03-02"}, {"amount", "-12.50"},
        {"euro", "1"}, {"oms", "Huur maart"}, {"own", "BE12345678901234"}, {"ctr", ""}, {"ctrnr", "-1"}}},
      {"credit with the mandate layout", "1;01/03/2024;01/03/2024;30;EUR;" + mandate + ";BE1", "",
       {{"amount", "+30.00"}, {"naam", "ACME NV"}, {"mach", "M123"}, {"kenmerk", "R456"}, {"inc", "BE12ZZZ0123"},
        {"oms", "FACTUUR 99"}}},
      {"missing trailing fields: no amount fails the line", "1;01/03/2024;01/03/2024", kLineReadersBAmount, {}},
      {"bad date", "1;2024/03/01;01/03/2024", kLineReadersBDate, {}},
  });
}

TEST_F(LineReadersB, Format51FixedWidth) {
  // k is the shift of the columns behind the own account: 0 for the ten-digit number, which ends
  // right before the date at 11, and 12 for a line that starts with an IBAN. At k = 12 the
  // currency fills 273 to 275, which is why the line is 275 wide.
  auto line = [](std::size_t k, const std::string& own, const std::string& tail, bool eurAt261) {
    if (eurAt261)
      return Placed(275, {{1, own}, {k + 11, "20240301"}, {k + 22, "007"}, {k + 25, "0987654321"}, {k + 35, "Jansen"},
                          {k + 67, "Wonen"}, {k + 87, "000000001250"}, {k + 99, tail}, {k + 101, "Huur maart"},
                          {k + 133, "regel 2"}, {k + 261, "EUR"}});
    // In this layout the currency stands at 99 to 101, so the sign moves to 102 and the text to
    // 104; in the one above the sign is at 99 and the text at 101. `tail` is therefore one letter
    // there and a currency with its sign here, as in NLGB.
    return Placed(275, {{1, own}, {k + 11, "20240301"}, {k + 87, "000000001250"}, {k + 99, tail},
                        {k + 104, "Huur maart"}});
  };
  // The amount is in cents without a separator: 000000001250 is 12.50. Text lines keep the blanks
  // of their 32 columns. The date column is eight wide, so "2024-03-" is what a date with dashes
  // leaves in it, and it is refused.
  Run(51, {
      {"credit, currency at 261", line(0, "0123456789", "B", true), "",
       {{"own", "0123456789"}, {"boek", "2024-03-01"}, {"volg", "7"}, {"ctrnr", "987654321"}, {"naam", "Jansen"},
        {"rubriek", "Wonen"}, {"bedrag", "12.50"}, {"bij", "1"}, {"euro", "1"},
        {"l1", "Huur maart" + std::string(22, ' ')}, {"l2", "regel 2" + std::string(25, ' ')}, {"oms", ""}}},
      {"debit, a line that starts with a letter: offset 12", line(12, "NL01ABNA0123456789", "A", true), "",
       {{"own", "NL01ABNA0123456789"}, {"ownnr", "123456789"}, {"boek", "2024-03-01"}, {"volg", "7"},
        {"naam", "Jansen"}, {"bij", "0"}, {"bedrag", "12.50"}}},
      {"currency at 99, sign at 102", line(0, "0123456789", "NLGB", false), "",
       {{"euro", "0"}, {"bij", "1"}, {"l1", "Huur maart" + std::string(22, ' ')}}},
      {"a short line without its amount fails", "012345678920240301", kLineReadersBAmount, {}},
      {"a currency no code names is refused, never booked as euro", line(0, "0123456789", "US$B", false),
       UnknownMunt("US$"), {}},
      {"bad date", Placed(40, {{1, "0123456789"}, {11, "2024-03-"}}), kLineReadersBDate, {}},
  });
}

TEST_F(LineReadersB, Format52FixedWidth) {
  auto line = [](std::size_t width, const std::string& sign) {
    return Placed(width, {{1, "0123456789"}, {11, "EUR"}, {14, "20240302"}, {22, sign}, {23, "        12,50"},
                          {37, "P1234567"}, {47, "Jansen"}, {71, "20240301"}, {87, "Huur maart"}});
  };
  // 183 is the shortest width that is read. The text lines start at 87, 119, 151 and 183, so l4
  // then has one character; at 182 the record stays empty and no error is raised. The counter
  // account loses the letter in front: P1234567 gives 1234567.
  Run(52, {
      {"credit, 183 characters", line(183, "C"), "",
       {{"own", "0123456789"}, {"ownnr", "0"}, {"euro", "1"}, {"valuta", "2024-03-02"}, {"bij", "1"},
        {"bedrag", "12.50"}, {"ctr", "1234567"}, {"naam", "Jansen"}, {"boek", "2024-03-01"},
        {"l1", "Huur maart" + std::string(22, ' ')}, {"l2", std::string(32, ' ')}, {"l3", std::string(33, ' ').substr(0, 32)},
        {"l4", " "}}},
      {"debit, full width", line(278, "D"), "", {{"bij", "0"}, {"l4", std::string(32, ' ')}}},
      {"182 characters: a failed line", line(182, "C"), "", {{"boek", "0"}, {"own", ""}, {"bedrag", "0.00"}}},
      {"guilders", Placed(183, {{11, "NLG"}, {14, "20240302"}, {23, "1,00"}, {71, "20240301"}}), "", {{"euro", "0"}}},
      {"a currency no code names is refused, never booked as euro",
       Placed(183, {{11, "$$$"}, {14, "20240302"}, {23, "1,00"}, {71, "20240301"}}), UnknownMunt("$$$"), {}},
      {"bad date", Placed(183, {{14, "2024-03-"}}), kLineReadersBDate, {}},
  });
}

TEST_F(LineReadersB, Format53TwoDescriptions) {
  HeaderAccount();
  const std::string line = "01-03-2024;Betaalautomaat;Huur;-12,50;EUR;02-03-2024;0987654321;Jansen;maart;2024";
  // The description puts field 2 last: Huur, maart, 2024 and then Betaalautomaat. Missing fields
  // leave their blanks behind, so the credit row, without fields 9 and 10, gives "a   X".
  Run(53, {
      {"debit", line, "",
       {{"boek", "2024-03-01"}, {"valuta", "2024-03-02"}, {"amount", "-12.50"}, {"euro", "1"},
        {"ctrnr", "987654321"}, {"naam", "Jansen"}, {"oms", "Huur maart 2024 Betaalautomaat"},
        {"codetekst", "Huur maart 2024 Betaalautomaat"}, {"own", "NL01ABNA0123456789"}}},
      {"credit", "01-03-2024;X;a;5;EUR;01-03-2024", "", {{"amount", "+5.00"}, {"oms", "a   X"}}},
      {"a quoted \";\" still splits: the amount \"EUR\" is no number", "01-03-2024;X;\"a;b\";EUR;01-03-2024;2", kLineReadersBAmount, {}},
      {"bad date", "2024-03-01;X", kLineReadersBDate, {}},
  });
  ReadLine(53, line);
  // A copy, because the next line read replaces the current record. It is completed while the
  // option is still off, which gives the import code to compare with.
  ImportRec off = Cur();
  CompleteImportRec(ctx, off, 53, "f", 1);
  book.Opties.ImportUseCr = true;
  Run(53, {{"line breaks", line, "",
            {{"oms", "Huur\r\nmaart\r\n2024\r\nBetaalautomaat"}, {"l1", "Huur\r\nmaart\r\n2024\r\nBetaalautomaat"},
             {"codetekst", "Huur maart 2024 Betaalautomaat"}}}});
  // The current record is that of the last row run above. A further row behind it would change
  // what is compared here.
  ImportRec on = Cur();
  CompleteImportRec(ctx, on, 53, "f", 1);
  // Line breaks are a matter of layout, so the same booking must get the same import code with the
  // option on or off. The equal code texts show that the breaks stay out of it.
  EXPECT_EQ(on.ImportCode, off.ImportCode);
  EXPECT_EQ(on.CodeTekst, off.CodeTekst);
}

TEST_F(LineReadersB, Format54) {
  // The sequence number is read from the end of field 1: 2024-0042 gives 42 and 00000123 gives
  // 123. ABCDEXYZ has none there and gives 0 without an error. Currency 339 is taken as euro.
  // There is no counter account column, so ctrnr is -1.
  Run(54, {
      {"debit", "2024-0042;01/03/2024;\"02/03/2024\";-12,50;EUR;Jansen;Huur;BE12345678901234", "",
       {{"volg", "42"}, {"boek", "2024-03-01"}, {"valuta", "2024-03-02"}, {"amount", "-12.50"}, {"euro", "1"},
        {"naam", "Jansen"}, {"oms", "Huur"}, {"own", "BE12345678901234"}, {"ctr", ""}, {"ctrnr", "-1"}}},
      {"credit, currency 339", "00000123;01/03/2024;01/03/2024;5;339", "", {{"volg", "123"}, {"euro", "1"}}},
      {"other currency; a sequence that is no number", "ABCDEXYZ;01/03/2024;01/03/2024;5;USD", "",
       {{"volg", "0"}, {"euro", "1"}, {"munt", "USD"}}},
      {"missing trailing fields: no amount fails the line", "1;01/03/2024;01/03/2024", kLineReadersBAmount, {}},
      {"bad date", "1;2024-03-01;01/03/2024", kLineReadersBDate, {}},
  });
}

TEST_F(LineReadersB, Format56) {
  // The bars vanish together with the blank after them, so in the description the tags touch the
  // value before them, as in "E1MREF:". The SEPA fields must still hold E1 and M1 alone.
  const std::string desc = "SEPA-Lastschrift| EREF: E1| MREF: M1| CRED: DE98ZZZ| IBAN: DE02120300000000202051| "
                           "BIC: BYLADEM1001| SVWZ: Strom";
  const std::string line = "01.03.2024;02.03.2024;x;Stadtwerke;x;DE12500105170648489890;x;x;" + desc + ";x;x;-45,00;S";
  // The amount is written without a sign, and the letter in the last field gives the side: S is a
  // debit, H a credit. A description without tags, like Gehalt, leaves the creditor id empty.
  Run(56, {
      {"debit with SEPA values by the format's tags", line, "",
       {{"boek", "2024-03-01"}, {"valuta", "2024-03-02"}, {"naam", "Stadtwerke"},
        {"own", "DE12500105170648489890"}, {"bedrag", "45.00"}, {"bij", "0"}, {"euro", "1"}, {"kenmerk", "E1"},
        {"mach", "M1"}, {"inc", "DE98ZZZ"}, {"ctr", "DE02120300000000202051"},
        {"oms", "SEPA-LastschriftEREF: E1MREF: M1CRED: DE98ZZZIBAN: DE02120300000000202051BIC: BYLADEM1001SVWZ: Strom"}}},
      {"credit", "01.03.2024;01.03.2024;x;N;x;1;x;x;Gehalt;x;x;2.000,00;H", "",
       {{"bij", "1"}, {"bedrag", "2000.00"}, {"inc", ""}, {"oms", "Gehalt"}}},
      {"missing trailing fields: no amount fails the line", "01.03.2024;01.03.2024", kLineReadersBAmount, {}},
      {"bad date", "2024-03-01;01.03.2024", kLineReadersBDate, {}},
  });
  book.Opties.ImportUseCr = true;
  Run(56, {{"line breaks", line, "", {{"oms", "SEPA-Lastschrift\r\nEREF: E1\r\nMREF: M1\r\nCRED: DE98ZZZ\r\nIBAN: "
                                                "DE02120300000000202051\r\nBIC: BYLADEM1001\r\nSVWZ: Strom"}}}});
  ctx.SEPAVelden = false;
  Run(56, {{"SEPA option off", line, "", {{"inc", ""}, {"ctr", ""}}}});
}

TEST_F(LineReadersB, Format56StopsAtALineOfSemicolons) {
  // The third line holds just blanks and semicolons and ends the reading. The booking behind it is
  // well formed, so it would be read if that line were merely skipped; one record with Miete shows
  // that it was not.
  const std::string file = "\"Buchungstag\";\"Valuta\";\"x\"\r\n"
                           "01.03.2024;01.03.2024;x;N;x;1;x;x;Miete;x;x;500,00;S\r\n"
                           " ; ;;;;;;;;;;;\r\n"
                           "02.03.2024;02.03.2024;x;N;x;1;x;x;Umsatz;x;x;9,00;S\r\n";
  ASSERT_TRUE(OpenImportDataFile(ctx, 56, Write("umsatz.csv", file)));
  ASSERT_EQ(Lines(), 1);
  EXPECT_EQ(Rec(0).Omschrijving, "Miete");
}

TEST_F(LineReadersB, Format58) {
  auto line = [](const std::string& amount, const std::string& desc) {
    return Join({"0123456789", "", "", "", "", "\"01-03-2024\"", "\"02-03-2024\"", "09.87.65.432", "Jansen", "", amount,
                 "EUR", desc},
                LineReadersBT);
  };
  Run(58, {
      {"debit: sequence 0", line("-12,50", "'Huur maart'"), "",
       {{"own", "0123456789"}, {"boek", "2024-03-01"}, {"valuta", "2024-03-02"}, {"ctr", "098765432"},
        {"ctrnr", "98765432"}, {"naam", "Jansen"}, {"amount", "-12.50"}, {"euro", "1"}, {"oms", "Huur maart"},
        {"volg", "0"}}},
      {"credit: sequence 1", line("12,50", "'Huur maart'"), "", {{"amount", "+12.50"}, {"volg", "1"}}},
      {"a quoted TAB still splits", line("1", "\"a\tb\""), "", {{"oms", ""}}},
      {"a currency no code names is refused, never booked as euro",
       Join({"0123456789", "", "", "", "", "\"01-03-2024\"", "\"02-03-2024\"", "09.87.65.432", "Jansen", "", "-12,50",
             "XYZ1", "'Huur maart'"},
            LineReadersBT),
       UnknownMunt("XYZ1"), {}},
      {"missing trailing fields: no amount fails the line", "1\t\t\t\t\t01-03-2024\t01-03-2024", kLineReadersBAmount, {}},
      {"bad date", "1\t\t\t\t\t2024-03-01\t01-03-2024", kLineReadersBDate, {}},
  });
  // A debit and a credit of the same day, amount and text stay two lines with two codes.
  ImportRec debit, credit;
  // The record is copied before the next ReadLine replaces it. The import codes are compared after
  // CompleteImportRec has been run on both copies.
  ReadLine(58, line("-12,50", "\"Huur\""));
  debit = Cur();
  ReadLine(58, line("12,50", "\"Huur\""));
  credit = Cur();
  CompleteImportRec(ctx, debit, 58, "f", 1);
  CompleteImportRec(ctx, credit, 58, "f", 2);
  EXPECT_NE(debit.ImportCode, credit.ImportCode);
}

TEST_F(LineReadersB, Format59) {
  // The description lines come from fields 7, 13, 14 and 15, and oms stays empty. The value date
  // stands before the booking date, and the two have error texts of their own that end in the text
  // that could not be read; for a missing booking date nothing follows the colon.
  Run(59, {
      {"debit", "x;10:15;02-03-2024;01-03-2024;-12,50;1000,00;Huur;0987654321;Jansen;;;;maart;2024;extra", "",
       {{"valuta", "2024-03-02"}, {"boek", "2024-03-01"}, {"amount", "-12.50"}, {"saldo", "1000.00"}, {"l1", "Huur"},
        {"ctrnr", "987654321"}, {"naam", "Jansen"}, {"l2", "maart"}, {"l3", "2024"}, {"l4", "extra"}, {"euro", "1"},
        {"oms", ""}}},
      {"credit", "x;x;01-03-2024;01-03-2024;5", "", {{"amount", "+5.00"}, {"l1", ""}}},
      {"a quoted \";\" still splits", "x;x;01-03-2024;01-03-2024;1;0;\"a;b\";2", "", {{"l1", "a"}, {"ctr", "b"}}},
      {"bad value date", "x;x;garbage;01-03-2024", "Fout bij het omzetten van de rentedatum. garbage", {}},
      {"bad booking date", "x;x;01-03-2024;garbage", "Fout bij het omzetten van de boekdatum: garbage", {}},
      {"missing booking date", "x;x;01-03-2024", "Fout bij het omzetten van de boekdatum: ", {}},
  });
}

TEST_F(LineReadersB, Format60) {
  HeaderAccount();
  // The separator tells the order in a date: with "/" the month comes first, so 03/01/2024 is 1
  // March, with "." the day does. The amount is in field 16 or in the one after it. The number
  // 202051 is the ten-digit account at the end of the IBAN, 0000202051, without its zeros. Balance
  // lines fail without an error, so their amount is not booked.
  Run(60, {
      {"debit, month first", "03/01/2024;03/02/2024;Lastschrift;Stadtwerke;Strom;DE02120300000000202051;x;E1;M1;DE98ZZZ;;;;;;-45,00;",
       "",
       {{"boek", "2024-03-01"}, {"valuta", "2024-03-02"}, {"naam", "Stadtwerke"}, {"ctrnr", "202051"},
        {"kenmerk", "E1"}, {"mach", "M1"}, {"inc", "DE98ZZZ"}, {"amount", "-45.00"}, {"euro", "1"},
        {"oms", "Lastschrift Strom"}, {"own", "NL01ABNA0123456789"}}},
      {"credit, day first, amount from B", "01.03.2024;02.03.2024;Gutschrift;N;Gehalt;1;;;;;;;;;;; 2.000,00 ", "",
       {{"boek", "2024-03-01"}, {"valuta", "2024-03-02"}, {"amount", "+2000.00"}}},
      {"Kontostand: a failed line", "Kontostand;;;;;;;;;;;;;;;1000,00", "", {{"boek", "0"}, {"bedrag", "0.00"}}},
      {"Account balance: a failed line", "Account balance;x", "", {{"boek", "0"}}},
      {"missing trailing fields: no amount fails the line", "01.03.2024;01.03.2024", kLineReadersBAmount, {}},
      {"bad date", "2024-03-01;x", kLineReadersBDate, {}},
  });
}

TEST_F(LineReadersB, Format61TheCommonFrame) {
  auto line = [](const std::string& amount, const std::string& ctr, const std::string& second, const std::string& desc) {
    return Join({"2024-0001", "01/03/2024", "\"02/03/2024\"", amount, "EUR", "BE12345678901234", "x", ctr, "Jansen",
                 second, desc},
                ';');
  };
  const std::string mandate =
      "ACME NV MANDAAT NUMMER : M123 REFERTE : R456 IDENTIFICATIE SCHULDEISER : BE12ZZZ0123 MEDEDELING : FACTUUR 99";
  // The second text, field 10, is compared without regard to case: "Huur maart" occurs in the
  // description and is dropped, "Extra info" does not and is appended in capitals. The blank
  // between the two stays, so most results end in one. The card row loses the text up to and
  // including the card number; the value-date row loses the tag and its date, which leaves two
  // blanks.
  Run(61, {
      {"debit; a second text found in the description is dropped",
       line("-12,50", "BE68539007547034", "Huur maart", "BETALING HUUR MAART 2024"), "",
       {{"code", "2024-0001"}, {"boek", "2024-03-01"}, {"valuta", "2024-03-02"}, {"amount", "-12.50"},
        {"euro", "1"}, {"own", "BE12345678901234"}, {"ctr", "BE68539007547034"}, {"naam", "Jansen"},
        {"oms", "BETALING HUUR MAART 2024 "}}},
      {"credit; another second text is appended in capitals", line("5", "", "Extra info", "Storting"), "",
       {{"amount", "+5.00"}, {"oms", "Storting EXTRA INFO"}}},
      {"counter account 10: no text", line("1", "10", "", "x"), "", {{"ctr", ""}, {"ctrnr", "10"}}},
      {"counter account 11: kept", line("1", "11", "", "x"), "", {{"ctr", "11"}}},
      {"the masked card number goes",
       line("-9", "", "", "BETALING MET DEBETKAART NUMMER 4871 04XX XXXX 1234 AH AMSTERDAM"), "",
       {{"oms", "AH AMSTERDAM "}}},
      {"the value date goes", line("-9", "", "", "AANKOOP VALUTADATUM : 01/03/2024 WINKEL"), "",
       {{"oms", "AANKOOP  WINKEL "}}},
      {"the mandate layout", line("-30", "", "", mandate), "",
       {{"naam", "ACME NV"}, {"mach", "M123"}, {"kenmerk", "R456"}, {"inc", "BE12ZZZ0123"}, {"oms", "FACTUUR 99 "}}},
      {"missing trailing fields: no amount fails the line", "1;01/03/2024;01/03/2024", kLineReadersBAmount, {}},
      {"bad date", "1;garbage;01/03/2024", kLineReadersBDate, {}},
  });
  ctx.SEPAVelden = false;
  // With the split, the name in the mandate text replaced the one in field 9. Without it Jansen
  // stays, and the whole text is the description.
  Run(61, {{"SEPA option off", line("-30", "", "", mandate), "", {{"naam", "Jansen"}, {"oms", mandate + " "}}}});
}

TEST_F(LineReadersB, Format62) {
  // The ids occur twice: the tags CRED and MREF give DE98ZZZ and M1, fields 18 and 19 give DE77ZZZ
  // and M9. The two fields win. The reference E1 occurs just in the text and stays.
  const std::string sepa = "x;DE12500105170648489890;x;x;01.03.2024;02.03.2024;Stadtwerke;DE02120300000000202051;x;x;"
                           "Strom Maerz EREF: E1 MREF: M1 CRED: DE98ZZZ IBAN: DE02;-45,00;x;1000,00;a;b;c;DE77ZZZ;M9";
  // The description stops before the first tag but keeps the blank in front of it. Fields 15 to 17
  // are put behind it without blanks of their own, so a, b and c give "Strom Maerz abc", and in
  // the credit row d gives "Gehaltd".
  Run(62, {
      {"debit: SEPA values, then fields 18 and 19", sepa, "",
       {{"own", "DE12500105170648489890"}, {"boek", "2024-03-01"}, {"valuta", "2024-03-02"},
        {"naam", "Stadtwerke"}, {"ctrnr", "202051"}, {"amount", "-45.00"}, {"saldo", "1000.00"}, {"euro", "1"},
        {"kenmerk", "E1"}, {"mach", "M9"}, {"inc", "DE77ZZZ"}, {"oms", "Strom Maerz abc"}}},
      {"credit", "x;1;x;x;01.03.2024;01.03.2024;N;2;x;x;Gehalt;2.000,00;x;0;d", "",
       {{"amount", "+2000.00"}, {"oms", "Gehaltd"}, {"kenmerk", ""}}},
      {"missing trailing fields: no amount fails the line", "x;1;x;x;01.03.2024;01.03.2024", kLineReadersBAmount, {}},
      {"bad date", "x;1;x;x;2024-03-01;01.03.2024", kLineReadersBDate, {}},
  });
}

TEST_F(LineReadersB, Format64) {
  // The rows are bare lines, so the account set here reaches the record. When a file is opened for
  // this format the account is empty, as the header test of format 27 checks.
  HeaderAccount();
  Run(64, {
      {"debit", "01-03-2024,NL02RABO0987654321,\"Huur, maart\",x,-12.50", "",
       {{"boek", "2024-03-01"}, {"ctrnr", "987654321"}, {"oms", "Huur, maart"}, {"bij", "0"}, {"bedrag", "12.50"},
        {"euro", "1"}, {"own", "NL01ABNA0123456789"}}},
      {"credit", "01-03-2024,1,x,x,5", "", {{"bij", "1"}, {"bedrag", "5.00"}}},
      {"0 is a debit", "01-03-2024,1,x,x,0", "", {{"bij", "0"}, {"bedrag", "0.00"}}},
      {"bad date", "2024-03-01,1,x,x,5", kLineReadersBDate, {}},
  });
}

TEST_F(LineReadersB, Format65) {
  HeaderAccount();
  // The date column may carry a time behind the date, which is ignored. The texts do not follow
  // the order of the file: the type goes to l2, the name to l3 and the description to l1.
  Run(65, {
      {"debit", "Card payment,x,2024-03-01 10:15:00,Albert Heijn,Boodschappen,-12.50,0,EUR,COMPLETED,1000.00", "",
       {{"l2", "Card payment"}, {"boek", "2024-03-01"}, {"l3", "Albert Heijn"}, {"l1", "Boodschappen"},
        {"amount", "-12.50"}, {"euro", "1"}, {"saldo", "1000.00"}, {"own", "NL01ABNA0123456789"}}},
      {"credit with a quoted comma", "Topup,x,2024-03-01,\"Jansen, J\",x,100", "", {{"amount", "+100.00"}, {"l3", "Jansen, J"}}},
      {"0 is a debit", "a,x,2024-03-01,b,c,0", "", {{"bij", "0"}}},
      {"bad date", "a,x,01-03-2024 10:15,b", kLineReadersBDate, {}},
  });
}

// In the semicolon readers a ";" inside double quotes still splits the field, as the toolbox's
// field reader does; the quotes at both ends of the pieces are dropped.
TEST_F(LineReadersB, QuotedSeparatorStillSplits) {
  // Several lines lack one field, and the split fills the gap: in format 36 BE1 and x become
  // fields 1 and 2, and the rest is in place again. Format 41 even takes 12,50 from inside the
  // quotes as its debit. In format 40 nothing makes up for the extra field: the amount column
  // receives Huur and the line fails.
  struct Case { int id; LineCase c; } cases[] = {
      {36, LineCase{"own account", "\"BE1;x\";BE6;BA;01-03-2024;01-03-2024;5;EUR;a;b", "",
            {{"own", "BE1"}, {"ctr", "BE6"}, {"code", "BA"}, {"amount", "+5.00"}, {"oms", "a b"}}}},
      {38, LineCase{"description", "1;01-03-2024;EUR;C;5;2;N;01-03-2024;x;\"Huur;IC\"", "", {{"oms", "Huur "}, {"code", "IC"}}}},
      {40, LineCase{"name: the amount column shifts to \"Huur\"", "01-03-2024;01-03-2024;x;x;GT;;1;x;\"Jansen;J\";;;;;Huur;5", kLineReadersBAmount, {}}},
      {41, LineCase{"description", "01/03/2024;\"Achat;12,50\";", "", {{"oms", "Achat"}, {"bedrag", "12.50"}, {"bij", "0"}}}},
      {43, LineCase{"name", "1;01-03-2024;01-03-2024;5;EUR;2;x;\"Jansen;J\";Huur", "", {{"naam", "Jansen"}, {"oms", "Huur"}}}},
      {44, LineCase{"description", "AB;01.03.2024;01.03.2024;-;\"Huur;12,50\";EUR", "",
            {{"oms", "Huur"}, {"amount", "+12.50"}, {"euro", "1"}}}},
      {45, LineCase{"description", "1;01/03/2024;01/03/2024;5;EUR;\"Huur;BE1\"", "", {{"oms", "Huur"}, {"own", "BE1"}}}},
      {54, LineCase{"name", "1;01/03/2024;01/03/2024;5;EUR;\"Jansen;Huur\";BE1", "",
            {{"naam", "Jansen"}, {"oms", "Huur"}, {"own", "BE1"}}}},
      {56, LineCase{"name", "01.03.2024;01.03.2024;x;\"Stadt;werke\";DE1;x;x;Miete;x;x;9,00;S", "",
            {{"naam", "Stadt"}, {"own", "DE1"}, {"oms", "Miete"}, {"bedrag", "9.00"}, {"bij", "0"}}}},
      {60, LineCase{"X", "01.03.2024;01.03.2024;\"Gut;schrift\";N;;;;;;;;;;;7", "", {{"naam", "schrift"}, {"oms", "Gut N"}}}},
      {61, LineCase{"name", "1;01/03/2024;01/03/2024;5;EUR;BE1;x;2;\"Jansen;J\";Storting", "",
            {{"naam", "Jansen"}, {"oms", "Storting J"}}}},
      {62, LineCase{"description", "x;1;x;x;01.03.2024;01.03.2024;N;2;x;x;\"Gehalt;5\"", "",
            {{"oms", "Gehalt"}, {"amount", "+5.00"}}}},
  };
  for (const auto& k : cases) Run(k.id, {k.c});
}

// Damaged and odd lines never stop the program: every reader either reads the line or raises the
// line's error.
TEST_F(LineReadersB, OddLinesNeverBreakAReader) {
  // The last entry is given with its length of 13, because it ends in a zero byte at which a plain
  // literal would stop.
  std::vector<std::string> odd = {"", ";", ",", "\t", "\"", "\"\"", ";;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;",
                                  ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,", "\t\t\t\t\t\t\t\t\t\t\t\t\t\t",
                                  "\"a,\"b\",\"", "OVERSCHRIJVING NAAR", "x;x;x;x;x;01-03-2024;OVERSCHRIJVING VAN;01-03-2024", "x;x;x;x;x;01-03-2024;x OVERSCHRIJVING NAAR;01-03-2024",
                                  "01/03/2024;", "BEA", "GIRO", "GIRO ", "SEPA ", "/TRTP", "MANDAAT NUMMER : REFERTE :",
                                  std::string(400, ';'), std::string(500, 'x'), "\xC3\xA9\xC3\xA9\xC3\xA9;\xE2\x82\xAC,\xC3\xA9",
                                  // bytes that are no text, as the reading loop hands them over
                                  Cp1252ToUtf8(std::string("\x01\x02\x7F;\x81\x8D\x8F,\x90\x9D\xFF\t\x00", 13))};
  // The five date notations are combined with the three separators, so that readers get past their
  // date check and reach the later columns. From field 2 on, every third field holds tag words
  // without values.
  for (const char* date : {"01-03-2024", "20240301", "2024-03-01", "01.03.2024", "01/03/2024"}) {
    for (char sep : {';', ',', '\t'}) {
      std::string l(date);
      for (int k = 0; k < 45; ++k) l += sep + std::string(k % 3 ? "1" : "VAN: IBAN: MEDEDELING: /ACCW/ XXXX");
      odd.push_back(l);
      // The first 30 characters end inside "MEDEDELING:", so this line has a broken tag and none
      // of the later columns.
      odd.push_back(l.substr(0, 30));
    }
  }
  book.Opties.ImportUseCr = true;
  for (int id = 1; id <= kMaxFormatId; ++id) {
    // Not every number has a reader; an empty slot must be passed over before the call below.
    if (!ctx.LineReaders[static_cast<std::size_t>(id)]) continue;
    SetSepaTags(ctx, id);
    for (const std::string& line : odd) {
      // Format 41 moves this balance on with the lines it reads, so it is set again for each line.
      // The fresh record keeps texts of the line before out of the length checks.
      ctx.HeaderSaldo = 100;
      ctx.CurImportRec = ImportRec{};
      // EImportLine is a permitted outcome and passes in silence. Another standard exception, such
      // as std::out_of_range from a position past the end, is reported with format and line, and
      // the loops go on with the next pair.
      try {
        ctx.LineReaders[static_cast<std::size_t>(id)](ctx, line);
      } catch (const EImportLine&) {
      } catch (const std::exception& e) {
        ADD_FAILURE() << "format " << id << " on \"" << line << "\": " << e.what();
      }
      // The limits are checked after an error as well, since a reader can have filled part of the
      // record before it raised one. They count characters, not bytes: é is one character of two
      // bytes.
      const ImportRec& r = ctx.CurImportRec;
      EXPECT_LE(Utf8Length(r.Naam), kNaamLen) << id;
      EXPECT_LE(Utf8Length(r.Code), kCodeLen) << id;
      EXPECT_LE(Utf8Length(r.TegenRekening), kRekeningLen) << id;
      EXPECT_LE(Utf8Length(r.EigenRekening), kRekeningLen) << id;
      for (const auto& oms : r.OmsRegels) EXPECT_LE(Utf8Length(oms), kOmsRegelLen) << id;
    }
  }
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// Every format that writes the side apart in a sign word: the amount without a minus is read on
// the side the word says; with a minus the side is open, and the line is refused with a message
// that names the amount and the word (a minus beside "Af" is not quietly booked as money in).
TEST_F(LineReadersB, AMinusBesideASignWordRefusesTheLine) {
  const struct {
    int id;
    std::string line;  // "%" stands for the amount
    std::string amount, word;
    bool bij;
  } cases[] = {
      {10, "0123456789,20240301,BA,,0987654321,Jansen,,%,A,,Huur,EUR", "10.00", "A", false},
      {10, "0123456789,20240301,BA,,0987654321,Jansen,,%,B,,Huur,EUR", "10.00", "B", true},
      {14, "0123456789,EUR,20240301,D,%,0987654321,Jansen,20240302,Huur,,maart", "10.00", "D", false},
      {15, "01-03-2024,0123456789,%,Credit,Jansen,0987654321,BA,Huur", "10.00", "Credit", true},
      {21, "\"20240301\",\"Jansen\",\"NL01INGB0123456789\",\"NL02RABO0987654321\",\"BA\",\"Af\",\"%\",\"EUR\",\"Huur\"",
       "10,00", "Af", false},
      {21, "\"20240301\",\"Jansen\",\"NL01INGB0123456789\",\"NL02RABO0987654321\",\"OV\",\"Bij\",\"%\",\"EUR\",\"Huur\"",
       "10,00", "Bij", true},
      {24, "0123456789,EUR,20240302,C,%,0987654321,Jansen,20240301,BA,x,Huur,,maart,,,,REF,NL12ZZZ,M1", "10.00", "C",
       true},
      {34, "01-03-2024,%,Debit,0987654321,Jansen,Huur", "10.00", "Debit", false},
      {38, "\"NL99KNAB9999999999\";\"21-06-2019\";\"EUR\";\"D\";\"%\";\"FR76300040\";\"Gert Janssen\";\"21-06-2019\";"
           "\"Overboeking\";\"Tresorie\";\"\";\"\";\"\";\"\";\"B9F21PGYA068V2KD\";\"21-06-2019\";",
       "827,75", "D", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("format " + std::to_string(c.id) + ", " + c.word);
    SetSepaTags(ctx, c.id);
    // The first "%" is replaced, so the amount must be the one place in the line where that sign
    // occurs.
    std::string plain = c.line, minus = c.line;
    plain.replace(plain.find('%'), 1, c.amount);
    minus.replace(minus.find('%'), 1, "-" + c.amount);
    // The line without a minus goes first and must be read on the side of its word. The refusal
    // below can then be due to the minus and to nothing else in the line.
    ASSERT_EQ(ReadLine(c.id, plain), "");
    EXPECT_EQ(Cur().Bij, c.bij);
    EXPECT_GT(Cur().Bedrag, 0);
    const std::string error = ReadLine(c.id, minus);
    // The message is checked by its parts. The amount has to appear as the file writes it, with
    // comma or point, for instance -827,75. If the line were read after all, the error would be
    // empty and the three checks would fail together.
    EXPECT_NE(error.find("-" + c.amount), std::string::npos) << error;
    EXPECT_NE(error.find("\"" + c.word + "\""), std::string::npos) << error;
    EXPECT_NE(error.find("regel is niet ingelezen"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace kv
