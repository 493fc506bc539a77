// The readers of formats 1 to 19: per reader one table of lines and the fields they give, with
// a credit, a debit, quoting, missing trailing fields, a bad date and the reader's own rules;
// the description helpers; and the SEPA tags the shipped format table gives these readers.
#include "LineReaderCases.h"

namespace kv {
namespace {

const std::string kLineReadersADate = "Fout bij het omzetten van de datum. ";
const std::string kAmount = "Fout bij het omzetten van het bedrag. ";
const char LineReadersAT = '\t';
// The refusal of a line whose sign field holds none of the words its format knows.
std::string LineReadersASign(const std::string& word, const std::string& known) {
  // The word gets its quotes here, while `known` arrives with quotes and commas already in it. An
  // empty word shows as "" in the message, which is what format 15 expects when its sign column is
  // missing.
  return "Onbekend teken \"" + word + "\" in de kolom bij/af (bekend zijn " + known + "): de regel is niet ingelezen. ";
}

class LineReadersA : public LineReaderFixture {};

TEST_F(LineReadersA, Format1OlderLayouts) {
  auto line = [](const std::string& amount, const std::string& desc, const std::string& value = "20240301") {
    return Join({"123456789", "EUR", "20240301", "100,00", "125,00", value, amount, desc}, LineReadersAT);
  };
  // The first 32 characters run up to the time 09.15. The expected name is those 32 plus the eight
  // of ",PAS123 "; the description is what stands around that piece, Hema and ZAANDAM, joined
  // without a blank. The blank at character 33 lands in neither, so a shift of one column shows at
  // once.
  const std::string bea = "BEA   NR:A1B23C   30.12.21/09.15 Hema,PAS123 ZAANDAM";
  // A row holds a title, the line, the expected error ("" for none) and the fields to compare. An
  // account in front is known by its digit after the blanks: "  0123456789 " is 2 + 10 + 1 = 13
  // characters, which leave the description, and the number drops the leading zero. A value date
  // of null gives a failed line: no error, but boek stays 0. The quoted TAB makes 3 the whole
  // description, and as that starts with a digit it is also taken as account 3.
  Run(1, {
      {"card payment: the name keeps its \",PAS\" characters", line("-25,00", bea), "",
       {{"boek", "2024-03-01"}, {"valuta", "2024-03-01"}, {"amount", "-25.00"}, {"saldo", "125.00"},
        {"euro", "1"}, {"own", "123456789"}, {"ownnr", "123456789"}, {"code", "BEA"},
        {"naam", "BEA   NR:A1B23C   30.12.21/09.15,PAS123 "}, {"oms", "HemaZAANDAM"}, {"l1", bea},
        {"codetekst", bea}, {"ctr", ""}}},
      {"GIRO gives the counter account", line("12,50", "GIRO  1234567 Belastingdienst"), "",
       {{"amount", "+12.50"}, {"code", "GIRO"}, {"ctr", "1234567"}, {"ctrnr", "1234567"},
        {"oms", "Belastingdienst"}, {"l1", "GIRO  1234567 Belastingdienst"}}},
      {"an account in front (digit first): 13 characters", line("1", "  0123456789 CHIP RENTE"), "",
       {{"ctrnr", "123456789"}, {"ctr", "0123456789"}, {"oms", "CHIP RENTE"}, {"code", "CHIP"}}},
      {"no account in front: nothing removed", line("1", "RENTE OVER KWARTAAL"), "",
       {{"ctr", ""}, {"ctrnr", "0"}, {"oms", "RENTE OVER KWARTAAL"}, {"code", "RENTE"}}},
      {"code order GIRO > GEA > BEA > CHIP > RENTE", line("1", "RENTE CHIP BEA GEA GIRO"), "", {{"code", "GIRO"}}},
      {"GEA before BEA", line("1", "x BEA GEA CHIP"), "", {{"code", "GEA"}}},
      {"BEA before CHIP", line("1", "x CHIP BEA"), "", {{"code", "BEA"}}},
      {"codes are case sensitive", line("1", "x giro bea"), "", {{"code", ""}}},
      {"guilders", Join({"1", "NLG", "20240301", "", "", "20240301", "1", "x"}, LineReadersAT), "", {{"euro", "0"}}},
      {"value date NULL: a failed line", line("1", "x", "null"), "", {{"boek", "0"}, {"amount", "-0.00"}}},
      {"bad booking date", Join({"1", "EUR", "2024-03-01", "", "", "20240301", "1", "x"}, LineReadersAT), kLineReadersADate, {}},
      {"a currency no code names is refused, never booked as euro",
       Join({"1", "Dollar", "20240301", "", "", "20240301", "1", "x"}, LineReadersAT), UnknownMunt("Dollar"), {}},
      {"bad value date has its own text", line("1", "x", "20241340"), "Fout bij het omzetten van de datum! ", {}},
      {"missing trailing fields", Join({"123456789", "EUR", "20240301", "", "", "20240301", "5"}, LineReadersAT), "",
       {{"amount", "+5.00"}, {"oms", ""}, {"code", ""}, {"saldo", "0.00"}}},
      {"missing value date fails", Join({"123456789", "EUR", "20240301"}, LineReadersAT), "Fout bij het omzetten van de datum! ",
       {}},
      {"a quoted TAB still splits", Join({"1", "EUR", "20240301", "", "", "20240301", "\"2", "3\"", "x"}, LineReadersAT), "",
       {{"amount", "+2.00"}, {"l1", "3"}, {"ctrnr", "3"}}},
  });
}

TEST_F(LineReadersA, Format1SepaDescriptions) {
  auto line = [](const std::string& desc) {
    return Join({"123456789", "EUR", "20230203", "", "", "20230203", "-11,25", desc}, LineReadersAT);
  };
  // This layout gives a code and nothing more: the text stays whole in the description, and
  // counter account and name are expected empty although /IBAN/ and /NAME/ are there. It is longer
  // than 64 characters, so l1 holds its first 64.
  const std::string trtp =
      "/TRTP/SEPA OVERBOEKING/IBAN/NL01RABO0123456789/BIC/RABONL2U/NAME/Fizz/REMI/Stuff/EREF/Z01";
  // A value runs up to the next tag and loses the blanks in between: the name is what stands
  // between "Naam:" and "Machtiging:". The number of NL01ABNA0123456789 is 123456789, the digits
  // after the bank letters without the leading zero.
  const std::string incasso =
      "SEPA Incasso algemeen doorlopend Incassant: NL01ZZZ012345678901  Naam: FOO BAR  Machtiging: 0123  "
      "Omschrijving: Factuur 12  IBAN: NL01ABNA0123456789  Kenmerk: 0987  Voor: J SMITH";
  // There is no "Omschrijving:" here, so the description is just the payment reference, written
  // out as "Betalingskenmerk:" with the blank that parts it from a text in front. "ID
  // begunstigde:" fills the same field as "Incassant:" does above.
  const std::string kenm =
      "SEPA Overboeking  IBAN: NL02RABO0987654321  BIC: RABONL2U  Naam: Praktijk  Betalingskenm.: 4455  "
      "ID begunstigde: NL98ZZZ";
  Run(1, {
      {"/TRTP with SEPA OVERBOEKING", line(trtp), "",
       {{"code", "OVERBOEKING"}, {"oms", trtp}, {"l1", trtp.substr(0, 64)}, {"ctr", ""}, {"naam", ""}}},
      {"/TRTP incasso", line("/trtp/SEPA INCASSO ALGEMEEN DOORLOPEND/CSID/NL00ZZZ"), "", {{"code", "INCASSO"}}},
      {"/TRTP periodiek", line("/TRTP/SEPA PERIODIEKE OVERB./IBAN/NL01"), "", {{"code", "PERIODIEK"}}},
      {"/TRTP iDEAL", line("/TRTP/iDEAL/IBAN/NL01"), "", {{"code", "IDEAL"}}},
      {"/TRTP acceptgiro", line("/TRTP/ACCEPTGIROBETALING/IBAN/NL01"), "", {{"code", "ACCEPTGIRO"}}},
      {"SEPA block by the format's tags", line(incasso), "",
       {{"oms", "Factuur 12"}, {"ctr", "NL01ABNA0123456789"}, {"ctrnr", "123456789"}, {"naam", "FOO BAR"},
        {"inc", "NL01ZZZ012345678901"}, {"mach", "0123"}, {"kenmerk", "0987"}, {"code", "INCASSO"},
        {"codetekst", incasso}}},
      {"payment reference appended, creditor from the beneficiary id", line(kenm), "",
       {{"oms", " Betalingskenmerk: 4455"}, {"inc", "NL98ZZZ"}, {"naam", "Praktijk"}, {"code", "OVERBOEKING"}}},
  });
  // Without the option both are older layouts: nothing is split and no SEPA code is given.
  ctx.SEPAVelden = false;
  // The option goes off after the rows that need it, because the Run calls of this test share ctx.
  // SEPA rows added below this point would have to turn it on again.
  Run(1, {{"option off", line(incasso), "", {{"code", ""}, {"inc", ""}, {"ctr", ""}, {"oms", Trim(incasso)}}},
          {"option off, /TRTP", line(trtp), "", {{"code", ""}, {"oms", trtp}}}});
}

TEST_F(LineReadersA, Format2) {
  // 400 characters are 16 more than six lines of 64 can hold (384). The description keeps the full
  // text; the code text is built from the six lines and loses the last 16.
  const std::string long400(400, 'x');
  // In the quoted row the name takes Jansen and the description " J"; Huur has become a seventh
  // field and is not used. The last row gives 40 and 60 characters to show the limits of 35 for an
  // account and 50 for a name: longer input is cut, not refused.
  Run(2, {
      {"debit", "2024-03-01;-12,50;NL01ABNA0123456789;NL02RABO0987654321;Jansen;Huur maart", "",
       {{"boek", "2024-03-01"}, {"valuta", "2024-03-01"}, {"amount", "-12.50"}, {"own", "NL01ABNA0123456789"},
        {"ownnr", "123456789"}, {"ctr", "NL02RABO0987654321"}, {"ctrnr", "987654321"}, {"naam", "Jansen"},
        {"oms", "Huur maart"}, {"codetekst", "Huur maart"}, {"euro", "1"}}},
      {"credit", "2024-03-02;1.500,00;1;2;Werkgever;Salaris", "", {{"amount", "+1500.00"}}},
      {"a quoted \";\" still splits", "2024-03-01;5;1;2;\"Jansen; J\";Huur", "", {{"naam", "Jansen"}, {"oms", " J"}}},
      {"code text: the six lines joined", "2024-03-01;5;1;2;N;" + long400, "",
       {{"codetekst", long400.substr(0, 384)}, {"oms", long400}}},
      {"missing trailing fields", "2024-03-01;7,5", "", {{"amount", "+7.50"}, {"own", ""}, {"ownnr", "0"}, {"oms", ""}}},
      {"bad date", "01-03-2024;5", kLineReadersADate, {}},
      {"name and accounts cut to their fields", "2024-03-01;1;" + std::string(40, '1') + ";;" + std::string(60, 'n'),
       "", {{"own", std::string(35, '1')}, {"naam", std::string(50, 'n')}}},
  });
}

TEST_F(LineReadersA, Format3) {
  // An empty field still gets its two quotes, so s is no longer empty after the first field and
  // the test for the comma holds even when that field is "". The inner parentheses make the right
  // side a std::string; two character pointers cannot be added.
  auto q = [](std::initializer_list<std::string> f) {
    std::string s;
    for (const auto& x : f) s += (s.empty() ? "" : ",") + ("\"" + x + "\"");
    return s;
  };
  // The code is field 4 without leading zeros, 000000000000009565 giving 9565, and is cut to 12
  // characters; the "db" in field 14 plays no part. The acceptgiro number from field 19 goes
  // behind the description. A counter account without digits, such as Kas, is cleared. An amount
  // of 0 counts as a debit, so bij is 0.
  Run(3, {
      {"debit, quoted commas in amounts",
       q({"NL77RABO0311467415", "EUR", "RABONL2U", "000000000000009565", "2018-03-01", "2018-03-02", "-337,49",
          "+5257,28", "3114904483", "", "", "", "", "db", "", "", "", "", "", "RENTE LENING", " ", "", "", "", "",
          ""}),
       "",
       {{"own", "NL77RABO0311467415"}, {"euro", "1"}, {"code", "9565"}, {"boek", "2018-03-01"},
        {"valuta", "2018-03-02"}, {"amount", "-337.49"}, {"saldo", "5257.28"}, {"ctr", "3114904483"},
        {"codetekst", "RENTE LENING"}, {"oms", "RENTE LENING"}}},
      {"credit with SEPA fields and an acceptgiro",
       q({"NL01", "EUR", "", "ab", "2018-03-14", "2018-03-14", "+50,00", "0", "NL62INGB0123456789",
          "J, Jansen", "", "", "", "", "", "REF1", "MACH1", "NL99ZZZ", "1234567890", "Teruggave"}),
       "",
       {{"amount", "+50.00"}, {"code", "ab"}, {"naam", "J, Jansen"}, {"kenmerk", "REF1"}, {"mach", "MACH1"},
        {"inc", "NL99ZZZ"}, {"codetekst", "Teruggave    Acceptgiro: 1234567890"}}},
      {"an amount of 0 is a debit", q({"1", "EUR", "", "", "2018-03-01", "2018-03-01", "0,00"}), "",
       {{"bij", "0"}, {"bedrag", "0.00"}}},
      {"a long code is cut, a counter account without number cleared",
       q({"1", "USD", "", " ABCDEFGHIJKLMNOP ", "2018-03-01", "2018-03-01", "1", "0", "Kas"}), "",
       {{"code", "ABCDEFGHIJKL"}, {"ctr", ""}, {"euro", "1"}, {"munt", "USD"}}},
      {"missing trailing fields", q({"1", "EUR", "", "", "2018-03-01", "2018-03-01", "5"}), "",
       {{"saldo", "0.00"}, {"ctr", ""}, {"codetekst", ""}}},
      {"bad date", q({"1", "EUR", "", "", "01-03-2018", "2018-03-01", "5"}), kLineReadersADate, {}},
  });
}

TEST_F(LineReadersA, Format4FixedWidth) {
  auto line = [](const std::string& date, const std::string& after, const std::string& sign, const std::string& amount) {
    return Placed(307, {{1, "0123456789"}, {14, date}, {24, after}, {26, "Huur maart"}, {58, "Jansen"},
                        {154, "laatste"}, {270, "0987654321"}, {284, sign}, {290, amount}});
  };
  const std::string debit = line("01-03-2024", "7", "AF", "             12,50");
  // The columns have a meaning just at the full width of 307. With another size the rows below
  // would fail for the wrong reason, so the test stops here.
  ASSERT_EQ(debit.size(), 307u);
  // The sequence number takes the last two digits of the year along: the date fills 14 to 23, so
  // 22 to 24 read "247". With an X at 24 there is no number and volg is 0. Texts keep the blanks
  // of their column, hence an own account of 13 characters and the padded lines.
  Run(4, {
      {"debit", debit, "",
       {{"own", "0123456789   "}, {"ownnr", "123456789"}, {"boek", "2024-03-01"}, {"volg", "247"},
        {"l1", ""}, {"l2", "Huur maart" + std::string(22, ' ')}, {"l3", "Jansen" + std::string(26, ' ')},
        {"l6", "laatste" + std::string(25, ' ')}, {"ctrnr", "987654321"}, {"bij", "0"}, {"bedrag", "12.50"},
        {"euro", "1"}, {"naam", ""}, {"rubriek", ""}}},
      {"credit", line("02-03-2024", "1", "BI", "100,00"), "", {{"bij", "1"}, {"bedrag", "100.00"}, {"volg", "241"}}},
      {"sequence number that is no number", line("02-03-2024", "X", "BI", "1"), "", {{"volg", "0"}}},
      {"a short line without its amount fails", "0123456789   01-03-2024", kAmount, {}},
      {"bad date", line("32-13-2024", "1", "AF", "1"), kLineReadersADate, {}},
  });
}

TEST_F(LineReadersA, Format5) {
  // The file states the balance before the booking: 354.21 and -200.00 give the expected saldo
  // 154.21. In the semicolon row 1.000,00 and 12,50 give 1012.50 in the same way.
  const std::string asn =
      "17-06-2022,NL00ASNB9999999999,NL11ABNA0000000000,International Card Services B V,,,,EUR,354.21,EUR,-200.00,"
      "17-06-2022,17-06-2022,9856,IDM,51402299,,'000 1111 Betaling aan ICS',26";
  // The separator is judged by the line: in the semicolon row the comma of "Huur, maart" is plain
  // text, while a comma line needs quotes to keep "Jansen, J" together. Single quotes around the
  // description are dropped, and one lone apostrophe leaves an empty text. Fields 12 and 13 must
  // both hold a date.
  Run(5, {
      {"debit, comma file", asn, "",
       {{"own", "NL00ASNB9999999999"}, {"ownnr", "0"}, {"ctr", "NL11ABNA0000000000"}, {"ctrnr", "0"},
        {"naam", "International Card Services B V"}, {"amount", "-200.00"}, {"saldo", "154.21"},
        {"boek", "2022-06-17"}, {"valuta", "2022-06-17"}, {"code", "IDM"}, {"euro", "1"},
        {"oms", "000 1111 Betaling aan ICS"}}},
      {"credit, semicolon file", "x;NL01;NL02;Naam;;;;EUR;1.000,00;EUR;12,50;01-03-2024;02-03-2024;;AB;;;Huur, maart",
       "", {{"amount", "+12.50"}, {"saldo", "1012.50"}, {"oms", "Huur, maart"}, {"valuta", "2024-03-02"}}},
      {"a quoted comma", "x,NL01,NL02,\"Jansen, J\",,,,EUR,0,EUR,1,01-03-2024,01-03-2024", "",
       {{"naam", "Jansen, J"}, {"oms", ""}, {"code", ""}}},
      {"a lone apostrophe", "x,1,2,n,,,,EUR,0,EUR,1,01-03-2024,01-03-2024,,,,,'", "", {{"oms", ""}}},
      {"missing value date fails", "x,NL01,NL02,N,,,,EUR,100,EUR,-5,01-03-2024", kLineReadersADate, {}},
      {"bad date", "x,1,2,n,,,,EUR,0,EUR,1,2024-03-01,01-03-2024", kLineReadersADate, {}},
  });
}

TEST_F(LineReadersA, Format6) {
  auto line = [](const std::string& amount, const std::string& first) {
    return Join({"\"0123456789\"", "01-03-2024", amount, "EUR", first, "Huur", "", "", "", "regel 6"}, LineReadersAT);
  };
  // Both long first lines count 23 characters. "JANSEN J     0987654321" ends in a ten-digit
  // account and is split into name and account; "Kosten rekening januari" does not and becomes the
  // name as a whole. "Rente" is too short for either. l1 keeps the full text beside the split.
  Run(6, {
      {"debit: name and counter account from line 1", line("-12,50", "JANSEN J     0987654321"), "",
       {{"own", "0123456789"}, {"boek", "2024-03-01"}, {"amount", "-12.50"}, {"euro", "1"},
        {"naam", "JANSEN J"}, {"ctr", "0987654321"}, {"ctrnr", "987654321"}, {"l1", "JANSEN J     0987654321"},
        {"l2", "Huur"}, {"l6", "regel 6"}, {"oms", ""}}},
      {"credit: no account at the end, the line is the name", line("5", "Kosten rekening januari"), "",
       {{"amount", "+5.00"}, {"naam", "Kosten rekening januari"}, {"ctr", ""}, {"ctrnr", "0"}}},
      {"a short line 1 gives neither", line("5", "Rente"), "", {{"naam", ""}, {"ctr", ""}}},
      {"missing trailing fields: no currency is euro", Join({"1", "01-03-2024", "3"}, LineReadersAT), "",
       {{"amount", "+3.00"}, {"l1", ""}, {"euro", "1"}, {"munt", ""}}},
      {"bad date", Join({"1", "1-3-24", "3"}, LineReadersAT), kLineReadersADate, {}},
  });
}

TEST_F(LineReadersA, Format7) {
  // The quoted row lacks a counter account. It has eight fields, and the split of "Jansen; J"
  // makes nine, so code, description and value date are back in their columns, with " J" where the
  // counter account belongs.
  Run(7, {
      {"debit", "0123456789;01-03-2024;-12,50;EUR;Jansen;0987654321;BA;Huur;02-03-2024;1.000,00", "",
       {{"own", "0123456789"}, {"boek", "2024-03-01"}, {"amount", "-12.50"}, {"euro", "1"}, {"naam", "Jansen"},
        {"ctrnr", "987654321"}, {"code", "BA"}, {"oms", "Huur"}, {"valuta", "2024-03-02"}, {"saldo", "1000.00"}}},
      {"credit", "1;01-03-2024;12,50;EUR;N;2;GT;x;01-03-2024;0", "", {{"amount", "+12.50"}}},
      {"a quoted \";\" still splits", "1;01-03-2024;1;EUR;\"Jansen; J\";GT;x;01-03-2024", "",
       {{"naam", "Jansen"}, {"ctr", " J"}, {"code", "GT"}, {"oms", "x"}}},
      {"missing value date fails", "1;01-03-2024;1;EUR;N;2;GT;x", kLineReadersADate, {}},
      {"bad date", "1;2024-03-01;1;EUR", kLineReadersADate, {}},
  });
}

TEST_F(LineReadersA, Format8) {
  // d13 and d14 are the two halves of the description. The single quotes go and one blank joins
  // them: 'Huur maart' and nr 12 give "Huur maart nr 12".
  auto line = [](const std::string& amount, const std::string& cur, const std::string& d13, const std::string& d14) {
    return Join({"0123456789", "", "", "", "", "01-03-2024", "02-03-2024", "0987654321", "Jansen", "", amount, cur,
                 d13, d14},
                LineReadersAT);
  };
  // Formats 13 and 26 are read by the same reader: a currency no code names is refused by each.
  for (const int id : {8, 13, 26})
    Run(id, {{"a currency no code names is refused, never booked as euro", line("5", "$", "'Huur", "x"), UnknownMunt("$"),
              {}},
             {"a three-letter code is kept as the file states it", line("5", "USD", "'Huur", "x"), "",
              {{"munt", "USD"}, {"amount", "+5.00"}}}});
  // The row without description fields cuts the last two characters, the two TABs behind EUR, so
  // the line ends at its currency. The blank that joins the halves is written all the same, and
  // the description is " " instead of empty. NLG is a known currency and sets euro to 0.
  Run(8, {
      {"debit", line("-12,50", "EUR", "'Huur maart'", "nr 12"), "",
       {{"own", "0123456789"}, {"boek", "2024-03-01"}, {"valuta", "2024-03-02"}, {"ctrnr", "987654321"},
        {"naam", "Jansen"}, {"amount", "-12.50"}, {"euro", "1"}, {"oms", "Huur maart nr 12"}}},
      {"credit in guilders", line("5", "NLG", "'Huur", "x"), "", {{"amount", "+5.00"}, {"euro", "0"}, {"oms", "Huur x"}}},
      {"missing description fields", line("5", "EUR", "", "").substr(0, line("5", "EUR", "", "").size() - 2), "",
       {{"oms", " "}}},
      {"bad date", Join({"1", "", "", "", "", "2024-03-01", "02-03-2024"}, LineReadersAT), kLineReadersADate, {}},
  });
}

TEST_F(LineReadersA, Format9) {
  // The value date comes first and the booking date second; in the last row the first is fine and
  // the second breaks the line. Amounts are read in both notations, -1.234,50 and 12.5. euro stays
  // 1 for USD, so munt has to tell dollars from euros.
  Run(9, {
      {"debit with a quoted comma", "02-03-2024,01-03-2024,0123456789,EUR,\"-1.234,50\",x,BA,0987654321,\"Jansen, J\",,,,Huur",
       "",
       {{"valuta", "2024-03-02"}, {"boek", "2024-03-01"}, {"own", "0123456789"}, {"euro", "1"},
        {"amount", "-1234.50"}, {"code", "BA"}, {"ctrnr", "987654321"}, {"naam", "Jansen, J"}, {"oms", "Huur"}}},
      {"credit in dollars, kept as such", "01-03-2024,01-03-2024,1,USD,12.5", "",
       {{"amount", "+12.50"}, {"euro", "1"}, {"munt", "USD"}, {"oms", ""}}},
      {"bad date", "01-03-2024,2024-03-01,1", kLineReadersADate, {}},
  });
}

TEST_F(LineReadersA, Format10) {
  // The side stands apart from the amount: A is money out, B money in. A line that ends before its
  // currency counts as euro. With boxes 0 the last row checks that the bad date raises its error
  // without a warning, where format 11 gives one.
  Run(10, {
      {"debit", "0123456789,20240301,BA,,0987654321,Jansen,,12.50,A,,Huur,EUR", "",
       {{"own", "0123456789"}, {"boek", "2024-03-01"}, {"code", "BA"}, {"ctrnr", "987654321"}, {"naam", "Jansen"},
        {"bedrag", "12.50"}, {"bij", "0"}, {"oms", "Huur"}, {"euro", "1"}}},
      {"credit", "1,20240301,GT,,2,N,,7,B,,\"Huur, maart\",EUR", "", {{"bij", "1"}, {"oms", "Huur, maart"}}},
      {"the sign in small letters, no currency: euro", "1,20240301,GT,,2,N,,7,a", "", {{"bij", "0"}, {"euro", "1"}}},
      {"bad date, silently", "1,01-03-2024,GT", kLineReadersADate, {{"boxes", "0"}}},
  });
}

TEST_F(LineReadersA, Format11) {
  // "Left unread" means no error and an untouched record: boek 0 and own empty. A line with
  // content that ends before field 11 is another matter: its amount is missing and the error is
  // raised.
  Run(11, {
      {"debit", "0123456789;01-03-2024;;;0987654321;Jansen;;;Huur;02-03-2024;-12,50;EUR", "",
       {{"own", "0123456789"}, {"boek", "2024-03-01"}, {"ctrnr", "987654321"}, {"naam", "Jansen"},
        {"oms", "Huur"}, {"valuta", "2024-03-02"}, {"amount", "-12.50"}, {"euro", "1"}}},
      {"credit", "1;01-03-2024;;;2;N;;;x;01-03-2024;12,50;EUR", "", {{"amount", "+12.50"}}},
      {"only semicolons and blanks: left unread", " ; ;; ", "", {{"boek", "0"}, {"own", ""}}},
      {"missing trailing fields: no amount fails the line", "1;01-03-2024;;;2;N;;;x;01-03-2024", kAmount, {}},
      {"bad date, with a warning", "1;xx-yy-zzzz", kLineReadersADate, {{"boxes", "1"}}},
  });
}

TEST_F(LineReadersA, Format12) {
  // The lines of this format carry no own account. The reader takes it from ctx, so the text and
  // the number set here are what the debit row expects in own and ownnr.
  ctx.EigenRekening = "NL01ABNA0123456789";
  ctx.EigenRekNr = 123456789;
  // The code is taken when field 1 has exactly one "/": 12/34 passes, 1/2/3 and 1234 give an empty
  // code and no error. The description joins field 7 with field 13 and what follows, a blank
  // replacing the semicolons. The two date errors carry the text that could not be read, so they
  // cannot use the shared message.
  Run(12, {
      {"debit: own account of the header, SEPA ids by the format's tags",
       "12/34;x;2024-03-02;2024-03-01;-12,50;1000,00;Energie;NL02RABO0987654321;Eneco;;;;jan 2024;"
       "INCASSANT ID: NL12ZZZ345;MACHTIGING ID: M-1;KENMERK: 99;",
       "",
       {{"code", "12/34"}, {"valuta", "2024-03-02"}, {"boek", "2024-03-01"}, {"amount", "-12.50"},
        {"saldo", "1000.00"}, {"ctrnr", "987654321"}, {"naam", "Eneco"}, {"own", "NL01ABNA0123456789"},
        {"ownnr", "123456789"}, {"euro", "1"}, {"inc", "NL12ZZZ345"}, {"mach", "M-1"},
        {"oms", "Energie jan 2024 INCASSANT ID: NL12ZZZ345 MACHTIGING ID: M-1 KENMERK: 99"}}},
      {"credit; a code needs exactly one \"/\"", "1/2/3;x;2024-03-01;2024-03-01;5", "",
       {{"code", ""}, {"amount", "+5.00"}, {"oms", ""}}},
      {"no \"/\", no code", "1234;x;2024-03-01;2024-03-01;5", "", {{"code", ""}}},
      {"bad value date", "1;x;garbage;2024-03-01;5", "Fout bij het omzetten van de rentedatum. garbage", {}},
      {"bad booking date", "1;x;2024-03-01;garbage;5", "Fout bij het omzetten van de boekdatum: garbage", {}},
  });
}

TEST_F(LineReadersA, Format14) {
  // The text fields keep their own slot: with the second one empty, l2 stays "" and maart goes to
  // l3 instead of moving up. A filled line gets ", " behind it, also when nothing follows. The
  // reader fills just the lines here and leaves oms empty.
  Run(14, {
      {"credit: non-empty lines end in \", \"",
       "0123456789,EUR,20240301,C,12.50,0987654321,\"Jansen, J\",20240302,Huur,,maart", "",
       {{"own", "0123456789"}, {"euro", "1"}, {"boek", "2024-03-01"}, {"bij", "1"}, {"bedrag", "12.50"},
        {"ctrnr", "987654321"}, {"naam", "Jansen, J"}, {"valuta", "2024-03-02"}, {"l1", "Huur, "}, {"l2", ""},
        {"l3", "maart, "}, {"l4", ""}, {"oms", ""}}},
      {"debit", "1,EUR,20240301,D,7,2,N,20240301", "", {{"bij", "0"}, {"bedrag", "7.00"}}},
      {"the sign in any case", "1,EUR,20240301,c,7,2,N,20240301", "", {{"bij", "1"}}},
      {"an unknown sign refuses the line", "1,EUR,20240301,X,7,2,N,20240301", LineReadersASign("X", "\"C\", \"D\""), {}},
      {"bad date", "1,EUR,2024-03-01", kLineReadersADate, {}},
  });
}

TEST_F(LineReadersA, Format15) {
  // The refusal quotes the file's word as it stands and lists the known words in capitals, though
  // "credit" and "Credit" are accepted as well. A line that ends before its sign is refused with
  // an empty word, so it is not booked on some default side.
  Run(15, {
      {"credit", "01-03-2024,0123456789,12.50,Credit,Jansen,0987654321,BA,\"Huur, maart\"", "",
       {{"boek", "2024-03-01"}, {"own", "0123456789"}, {"bedrag", "12.50"}, {"bij", "1"}, {"naam", "Jansen"},
        {"ctrnr", "987654321"}, {"code", "BA"}, {"oms", "Huur, maart"}, {"euro", "1"}}},
      {"debit", "01-03-2024,1,7,Debit,N,2,GT,x", "", {{"bij", "0"}}},
      {"\"Credit\" in any case", "01-03-2024,1,7,credit,N,2,GT,x", "", {{"bij", "1"}}},
      {"missing trailing fields: no sign refuses the line", "01-03-2024,1,7",
       LineReadersASign("", "\"CREDIT\", \"DEBIT\", \"DEBET\""), {}},
      {"bad date", "2024-03-01,1,7,Credit", kLineReadersADate, {}},
  });
}

TEST_F(LineReadersA, Formats17And32And37) {
  ctx.EigenRekening = "NL01ABNA0123456789";
  ctx.EigenRekNr = 123456789;
  // What follows field 10 is the code as a whole, so "BA;extra" keeps its semicolon. The
  // description is made of fields 3, 9 and 10 with a blank between them; where 9 and 10 are
  // missing the blanks remain, and the credit row expects "Huur  ".
  const std::string debit = "x;01-03-2024;Huur;-12,50;EUR;02-03-2024;0987654321;Jansen;maart;2024;BA;extra";
  for (int id : {17, 32, 37}) {
    Run(id, {
        {"debit; the code is the rest of the line", debit, "",
         {{"boek", "2024-03-01"}, {"valuta", "2024-03-02"}, {"amount", "-12.50"}, {"euro", "1"},
          {"ctrnr", "987654321"}, {"naam", "Jansen"}, {"oms", "Huur maart 2024"}, {"code", "BA;extra"},
          {"own", "NL01ABNA0123456789"}, {"ownnr", "123456789"}}},
        {"credit", "x;01-03-2024;Huur;12,50;EUR;01-03-2024", "", {{"amount", "+12.50"}, {"oms", "Huur  "}, {"code", ""}}},
        {"a quoted \";\" still splits: the amount \"EUR\" is no number", "x;01-03-2024;\"a;b\";EUR;01-03-2024", kAmount, {}},
    });
  }
  // 17 and 37 refuse a date that is none; 32 lets it through as a failed line.
  Run(17, {{"bad date", "x;32-13-2024;Huur;1;EUR;01-03-2024", kLineReadersADate, {}}});
  Run(37, {{"bad date", "x;32-13-2024;Huur;1;EUR;01-03-2024", kLineReadersADate, {}}});
  // An empty expected error together with boek 0 tells a failed line from a refused one: format 32
  // raises nothing and leaves the record without a booking date.
  Run(32, {{"bad date: a failed line", "x;32-13-2024;Huur;1;EUR;01-03-2024", "", {{"boek", "0"}}}});
}

TEST_F(LineReadersA, Format18) {
  // The first line is split at semicolons, so the commas in -12,50 and "Huur, maart" need no
  // quotes; in the comma line just the quotes hold "12,50" together.
  Run(18, {
      {"debit, semicolon file", "0123456789;01-03-2024;02-03-2024;REF1;x;-12,50;EUR;x;0987654321;Jansen;Huur, maart", "",
       {{"own", "0123456789"}, {"boek", "2024-03-01"}, {"valuta", "2024-03-02"}, {"kenmerk", "REF1"},
        {"amount", "-12.50"}, {"euro", "1"}, {"ctrnr", "987654321"}, {"naam", "Jansen"}, {"oms", "Huur, maart"}}},
      {"credit, comma file with a quoted comma", "1,01-03-2024,01-03-2024,R,x,\"12,50\",EUR,x,2,N,Huur", "",
       {{"amount", "+12.50"}, {"oms", "Huur"}}},
      {"missing value date fails", "1;01-03-2024", kLineReadersADate, {}},
      {"bad date", "1;2024-03-01;01-03-2024", kLineReadersADate, {}},
  });
}

TEST_F(LineReadersA, Format19) {
  const std::string mandate =
      "ACME NV MANDAAT NUMMER : M123 REFERTE : R456 IDENTIFICATIE SCHULDEISER : BE12ZZZ0123 MEDEDELING : FACTUUR 99";
  auto line = [](const std::string& amount, const std::string& ctr, const std::string& desc) {
    return Join({"0001", "\"01-03-2024\"", "\"02-03-2024\"", amount, "EUR", ctr, desc, "BE12345678901234"}, ';');
  };
  // From BE68539007547034 the number is 539007547034: the country letters and the check digits go.
  // The rows around 10 fix a border: accounts 0 and 10 lose their text but keep their number, 11
  // keeps both.
  Run(19, {
      {"debit", line("-12,50", "BE68539007547034", "Huur maart"), "",
       {{"code", "0001"}, {"boek", "2024-03-01"}, {"valuta", "2024-03-02"}, {"amount", "-12.50"}, {"euro", "1"},
        {"ctr", "BE68539007547034"}, {"ctrnr", "539007547034"}, {"oms", "Huur maart"},
        {"own", "BE12345678901234"}, {"volg", "0"}}},
      {"credit", line("12,50", "", "x"), "", {{"amount", "+12.50"}}},
      {"counter account 0: no text", line("1", "0", "x"), "", {{"ctr", ""}, {"ctrnr", "0"}}},
      {"counter account 10: no text", line("1", "10", "x"), "", {{"ctr", ""}, {"ctrnr", "10"}}},
      {"counter account 11: kept", line("1", "11", "x"), "", {{"ctr", "11"}, {"ctrnr", "11"}}},
      {"the mandate layout by the format's tags", line("-1", "", mandate), "",
       {{"naam", "ACME NV"}, {"mach", "M123"}, {"kenmerk", "R456"}, {"inc", "BE12ZZZ0123"}, {"oms", "FACTUUR 99"}}},
      {"missing trailing fields: no amount fails the line", "0001;01-03-2024;01-03-2024", kAmount, {}},
      {"bad date", "0001;garbage;01-03-2024", kLineReadersADate, {}},
  });
  ctx.SEPAVelden = false;
  Run(19, {{"mandate layout with the option off", line("-1", "", mandate), "", {{"naam", ""}, {"oms", mandate}}}});
}

// In the semicolon and TAB readers a separator inside double quotes still splits the field, as
// the toolbox's field reader does; the quotes at both ends of the pieces are dropped.
TEST_F(LineReadersA, QuotedSeparatorStillSplits) {
  // The split moves the later columns one place. Where text lands in a text field the line is
  // still read: format 12 takes maart as counter account and NL02 as name. Where the column must
  // be a date or an amount the line fails: format 11 reads maart as its value date and warns,
  // format 8 finds its amount empty.
  struct Case { int id; LineCase c; } cases[] = {
      {6, LineCase{"TAB in line 1", Join({"1", "01-03-2024", "3", "EUR", "\"a\tb\"", "c"}, LineReadersAT), "",
           {{"l1", "a"}, {"l2", "b"}, {"l3", "c"}, {"amount", "+3.00"}}}},
      {8, LineCase{"TAB in the name: the amount column shifts to an empty field", Join({"1", "", "", "", "", "01-03-2024", "01-03-2024", "2", "\"Jan\tsen\"", "", "-1", "EUR",
                                    "x", "y"}, LineReadersAT), kAmount, {}}},
      {11, LineCase{"\";\" in the description", "1;01-03-2024;;;2;N;;;\"Huur;maart\";01-03-2024;5;EUR", kLineReadersADate, {{"boxes", "1"}}}},
      {12, LineCase{"\";\" in the description", "1/2;x;2024-03-01;2024-03-01;5;0;\"Huur;maart\";NL02;N", "",
            {{"oms", "Huur"}, {"naam", "NL02"}}}},
      {19, LineCase{"\";\" in the description", "0001;01-03-2024;01-03-2024;1;EUR;;\"Huur;maart\";BE1", "",
            {{"oms", "Huur"}, {"own", "maart"}}}},
  };
  for (const auto& k : cases) Run(k.id, {k.c});
}

// The formats that share a reader read the same line the same way.
TEST_F(LineReadersA, SharedReaders) {
  // This line is for formats 8, 13 and 26, the next one for 5, 16 and 22. They differ in sign and
  // description, so a format tied to the wrong reader shows in the values.
  const std::string tab = Join({"0123456789", "", "", "", "", "01-03-2024", "02-03-2024", "0987654321", "Jansen", "",
                                "-12,50", "EUR", "'Huur'", "maart"},
                               LineReadersAT);
  const std::string semi = "x;NL01;NL02;Naam;;;;EUR;1.000,00;EUR;12,50;01-03-2024;02-03-2024;;AB;;;'Huur'";
  for (const auto& [id, line] : std::vector<std::pair<int, std::string>>{{8, tab}, {13, tab}, {26, tab}, {5, semi},
                                                                         {16, semi}, {22, semi}}) {
    ASSERT_EQ(ReadLine(id, line), "") << id;
    EXPECT_EQ(FieldText(Cur(), "boek"), "2024-03-01") << id;
    EXPECT_EQ(FieldText(Cur(), "valuta"), "2024-03-02") << id;
    EXPECT_EQ(FieldText(Cur(), "oms"), id == 8 || id == 13 || id == 26 ? "Huur maart" : "Huur") << id;
    EXPECT_EQ(FieldText(Cur(), "amount"), id == 8 || id == 13 || id == 26 ? "-12.50" : "+12.50") << id;
  }
}

TEST(ImportDescription, SplitAndBars) {
  ImportRec r;
  r.OmsRegels[5] = "old";
  std::string text;
  // 64 is no multiple of 26, so the six slices start with different letters (a, m, y, k, w, i) and
  // a slice in the wrong slot is noticed.
  for (int i = 0; i < 400; ++i) text += static_cast<char>('a' + i % 26);
  SplitOmschrijving(r, text);
  EXPECT_EQ(r.Omschrijving, text);
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(r.OmsRegels[k], text.substr(64 * k, 64)) << k;
  // The same record again with a short text: the lines left from the long one have to be cleared,
  // or old text would stay behind "kort".
  SplitOmschrijving(r, "kort");
  EXPECT_EQ(r.OmsRegels[0], "kort");
  EXPECT_EQ(r.OmsRegels[1], "");

  // A bar takes one blank after it along: "a| b" loses it with and without line breaks, and of the
  // two blanks in "a|  b" one remains. A blank before the bar stays, as in "a |b". A bar at the
  // end still gives a break, and vanishes when breaks are off.
  struct Case { std::string in; bool breaks; std::string out; } cases[] = {
      {"a| b", true, "a\r\nb"}, {"a| b", false, "ab"}, {"a|  b", true, "a\r\n b"}, {"|", true, "\r\n"},
      {"a|b|", false, "ab"}, {"geen", true, "geen"}, {"a |b", false, "a b"},
  };
  for (const auto& c : cases) EXPECT_EQ(ImpBarsToLineBreaks(c.in, c.breaks), c.out) << c.in;
}

}  // namespace
}  // namespace kv
