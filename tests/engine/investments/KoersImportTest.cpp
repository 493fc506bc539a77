// The price import without a window, with the clock on 15 June 2024: lines of a text file read
// by their columns (a price with a decimal comma, a price that is no number, a fixed date, a
// column beyond the fields), the rows of a saved portfolio page (at most 100, a row without a
// date or a price, a page cut anywhere read without going past its end), the funds found by their
// import labels and the ticked rows booked as price changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InvestmentsTestUtil.h"
#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KZSaldos.h"
#include "engine/investments/KVKoersImport.h"

namespace kv {
namespace {

using test::InvestmentsBook;

class KoersImport : public InvestmentsBook {
protected:
  KoersImport() {
    settings.Scheidingsteken = ';';
    book.Belfondsen[fonds].KoersImportLabel = "WERELD";
  }
  TKoersImportSettings settings;  // date 1, name 2, price 3
  TKoersImportList list;
};

// One row of a saved portfolio page as the reader expects it: the name cell, the price cell and
// the date cell on one line.
std::string KoersImportPageRow(const std::string& naam, const std::string& koers, const std::string& datum) {
  return "<tr><td class=\"msDataText\" style=\"width:200px\"><a href=\"#f\">" + naam +
         "</a></td><td class=\"msDataNumeric\" style=\"width:80px\">" + koers +
         "</td><td class=\"msDataNumeric\" style=\"width:80px\">" + datum + "</td></tr>\r\n";
}

std::string KoersImportPage(const std::vector<std::string>& rows) {
  std::string page = "<html><body>\r\n<table id=\"portfolioTable\">\r\n";
  for (const std::string& r : rows) page += r;
  return page + "</table></body></html>\r\n";
}

// A fund's import label and an imported name keep their first 19 and 80 characters, counted as
// letters, not bytes: a letter of two or three bytes at the cut is kept whole or left out whole.
TEST_F(KoersImport, LabelsAndNamesAreCutByCharacters) {
  struct Case {
    std::string text;
    std::string label;  // as stored after SetKoersImportLabel
  };
  const std::string e = "\xC3\xA9";      // é
  const std::string euro = "\xE2\x82\xAC";  // €
  const Case cases[] = {
      {"", ""},
      {"AZIE", "AZIE"},
      {std::string(19, 'A'), std::string(19, 'A')},
      {std::string(20, 'A'), std::string(19, 'A')},
      {std::string(18, 'A') + e + "B", std::string(18, 'A') + e},
      {std::string(19, 'A') + e, std::string(19, 'A')},
      {euro + std::string(20, 'B'), euro + std::string(18, 'B')},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetKoersImportLabel(book, fonds, c.text));
    EXPECT_EQ(book.Belfondsen[fonds].KoersImportLabel, c.label) << c.text;
  }
  std::string naam;
  for (int k = 0; k < 81; ++k) naam += e;
  const std::vector<std::string> lines = {"01-06-2024;" + naam + ";12,50", "02-06-2024;" + naam.substr(0, 160) + ";1"};
  ASSERT_TRUE(ReadKoersTextLines(lines, settings, 0, session, list));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Records[0].Naam, naam.substr(0, 160)) << "81 letters become 80";
  EXPECT_EQ(list.Records[1].Naam, naam.substr(0, 160)) << "80 letters stay";
}

TEST_F(KoersImport, TextLinesAreReadByTheirColumns) {
  const std::vector<std::string> lines = {"01-06-2024;Wereldfonds Azie;12,50", "03-06-2024;Ander fonds;12.75",
                                          "04-06-2024;Geen koers;n.v.t.", "05-06-2024;Kort"};
  ASSERT_TRUE(ReadKoersTextLines(lines, settings, 0, session, list));
  EXPECT_FALSE(list.Html);
  EXPECT_EQ(list.Header, (std::vector<std::string>{"", "Datum", "Naam", "Koers", "Importeerlabel",
                                                   "Kasvolo Beleggingsfonds"}));
  EXPECT_EQ(list.ColumnFlags[1], cfDate);
  EXPECT_EQ(list.ColumnFlags[3], cfCurrency);
  ASSERT_EQ(list.Count(), 4);
  struct Expect {
    const char* naam;
    double koers;
    TDateTime datum;
  };
  const Expect expect[] = {{"Wereldfonds Azie", 12.5, EncodeDate(2024, 6, 1)},
                           {"Ander fonds", 12.75, EncodeDate(2024, 6, 3)},
                           {"Geen koers", 0, EncodeDate(2024, 6, 4)},
                           {"Kort", 0, EncodeDate(2024, 6, 5)}};
  for (int k = 0; k < 4; ++k) {
    const TKoersImportRecord& r = list.Records[static_cast<std::size_t>(k)];
    EXPECT_EQ(r.Naam, expect[k].naam);
    EXPECT_DOUBLE_EQ(r.Koers, expect[k].koers) << r.Naam;
    EXPECT_EQ(r.Datum, expect[k].datum) << r.Naam;
  }
  // A price that is no number leaves its cell empty.
  EXPECT_TRUE(list.Cells[2][3].AsString().empty());

  // Starting at line 2 with a fixed date: every record that date, in its own column.
  settings.StartRegel = 2;
  settings.DatumKolom = 0;
  ASSERT_TRUE(ReadKoersTextLines(lines, settings, EncodeDate(2024, 6, 14), session, list));
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Header[4], "Vaste Datum");
  EXPECT_EQ(list.Header[1], "");
  for (const TKoersImportRecord& r : list.Records) EXPECT_EQ(r.Datum, EncodeDate(2024, 6, 14));
  EXPECT_EQ(list.Cells[0][1].AsString(), "03-06-2024") << "the file's date column is text now";
}

TEST_F(KoersImport, AColumnBeyondTheStartLinesFieldsStopsTheImport) {
  const std::vector<std::string> lines = {"Datum;Naam;Koers", "01-06-2024;Wereldfonds;12,50"};
  ASSERT_TRUE(ReadKoersTextLines(lines, settings, 0, session, list));
  const std::function<void(TKoersImportSettings&)> cases[] = {
      [](TKoersImportSettings& s) { s.KoersKolom = 4; },
      [](TKoersImportSettings& s) { s.NaamKolom = 5; },
      [](TKoersImportSettings& s) { s.DatumKolom = 4; },
      [](TKoersImportSettings& s) { s.Scheidingsteken = ','; },  // one field per line
      [](TKoersImportSettings& s) { s.StartRegel = 3; },          // no such line
  };
  for (const auto& change : cases) {
    host.Clear();
    TKoersImportSettings s = settings;
    change(s);
    EXPECT_FALSE(ReadKoersTextLines(lines, s, 0, session, list));
    ASSERT_EQ(host.Count(), 1u);
    EXPECT_EQ(host.LastBox().message,
              "De koers-, datum- of naamkolom is groter dan het aantal kolommen in het importbestand!Controleer de "
              "importeerinstellingen: Scheidingsteken en kolomnummers.");
    EXPECT_EQ(list.Count(), 2) << "the list read before stays";
  }
}

TEST_F(KoersImport, LabelsFindTheFundsOfTheYearAndTheLastMatchWins) {
  const int tweede = build.Fonds("Wereld Aandelen");
  book.Belfondsen[tweede].KoersImportLabel = "wereld aandelen";
  const int oud = build.Fonds("Oud fonds");
  book.Belfondsen[oud].KoersImportLabel = "AZIE";
  book.Bronnen[book.Belfondsen[oud].BronNr].SubPagina[YearSlot(2024)] = 0;  // not in 2024
  ASSERT_TRUE(ReadKoersTextLines({"01-06-2024;Wereld Aandelen Fonds;12,50", "01-06-2024;Wereldfonds Azie;20",
                                  "01-06-2024;Onbekend;5"},
                                 settings, 0, session, list));
  MatchKoersLabels(book, 2024, list);
  EXPECT_EQ(list.Records[0].Fonds, tweede) << "both labels occur: the fund listed last";
  EXPECT_EQ(list.Records[1].Fonds, fonds) << "the fund not in the year is not matched";
  EXPECT_EQ(list.Records[2].Fonds, 0);
  EXPECT_EQ(list.Ticked, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(list.Cells[0][4].AsString(), "wereld aandelen");
  EXPECT_EQ(list.Cells[0][5].AsString(), "Wereld Aandelen");

  TKVGridModel grid(session.Regional.UserFormatSettings);
  FillKoersImportGrid(list, grid);
  EXPECT_EQ(grid.GetRows(), 4);
  EXPECT_TRUE(grid.IsRowMarked(1));
  EXPECT_FALSE(grid.IsRowMarked(3));
  EXPECT_EQ(grid.CellData(2, 2).AsString(), "Wereldfonds Azie");
}

// A changed label: the list, read from a text file with a column of its own, is laid out as a
// page's list and matched afresh; a row the old label ticked is no longer ticked nor named.
TEST_F(KoersImport, AChangedLabelRebuildsTheListInThePageLayoutAndMatchesAgain) {
  ASSERT_TRUE(ReadKoersTextLines({"01-06-2024;Wereldfonds;12,50;EUR", "02-06-2024;Azie Groei;20;EUR",
                                  "03-06-2024;Onbekend;geen;EUR"},
                                 settings, 0, session, list));
  MatchKoersLabels(book, 2024, list);
  ASSERT_EQ(list.Header.size(), 7u) << "the tick, four fields, label and fund";
  ASSERT_EQ(list.Ticked, (std::vector<bool>{true, false, false}));

  ASSERT_TRUE(SetKoersImportLabel(book, fonds, "azie"));
  RebuildKoersImportHtmlList(list);
  MatchKoersLabels(book, 2024, list);
  EXPECT_TRUE(list.Html);
  EXPECT_EQ(list.Header, (std::vector<std::string>{"", "Fondsnaam", "Koers", "Datum", "Importeerlabel",
                                                   "Kasvolo Beleggingsfondsnaam"}));
  EXPECT_EQ(list.Ticked, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(list.Records[0].Fonds, 0);
  EXPECT_EQ(list.Records[1].Fonds, fonds);
  // Every row from its record: name, price, date; the old match's label and name are gone.
  const std::vector<TCellValue>& eerste = list.Cells[0];
  EXPECT_EQ(eerste[1].AsString(), "Wereldfonds");
  EXPECT_DOUBLE_EQ(eerste[2].AsFloat(), 12.5);
  EXPECT_DOUBLE_EQ(eerste[3].AsFloat(), EncodeDate(2024, 6, 1));
  EXPECT_EQ(eerste[4].AsString(), "");
  EXPECT_EQ(eerste[5].AsString(), "");
  EXPECT_EQ(list.Cells[1][4].AsString(), "azie");
  EXPECT_EQ(list.Cells[1][5].AsString(), book.Belfondsen[fonds].Naam);
  EXPECT_EQ(list.Cells[2][2].AsString(), "") << "no price read, none shown";
}

TEST_F(KoersImport, TheTickedRowsAreBookedAsPriceChanges) {
  Koop(EncodeDate(2024, 2, 1), 10, 10);
  ASSERT_TRUE(ReadKoersTextLines({"01-06-2024;Wereldfonds;12,50", "02-06-2024;Niemand;7", "03-06-2024;Wereldfonds;13"},
                                 settings, 0, session, list));
  MatchKoersLabels(book, 2024, list);
  // The third unticked by the user; the second ticked although it has no fund.
  const int booked = BookKoersImport(book, session, list, {true, true, false});
  EXPECT_EQ(booked, 1);
  EXPECT_EQ(host.Messages(),
            (std::vector<std::string>{"Geen Kasvolo Beleggingsfonds, geen koers of geen datum gevonden voor Niemand",
                                      "1 koersen ge\xC3\xAFmporteerd."}));
  const belegingsfondsen& f = book.Belfondsen[fonds];
  EXPECT_DOUBLE_EQ(f.HuidigeKoers[YearSlot(2024)], 12.5);
  EXPECT_DOUBLE_EQ(BronSaldoOnDate(book, f.BronNr, EncodeDate(2024, 6, 2), true), 125);
  int changes = 0;
  for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next())
    if (t->OSCode == 0 && t->VanBron == f.KoersBronNr && t->NaarBron == f.BronNr) {
      ++changes;
      EXPECT_EQ(t->Datum, EncodeDate(2024, 6, 1));
      EXPECT_EQ(t->Omschrijving.rfind("Koerswinst beleggingsfonds (Nieuwe Koers: ", 0), 0u) << t->Omschrijving;
    }
  EXPECT_EQ(changes, 1);
}

TEST_F(KoersImport, APageGivesItsRowsWithTheirReasons) {
  const std::string page = KoersImportPage({KoersImportPageRow("Wereldfonds Azie", "12,50 EUR", "14-06-2024"),
                                            KoersImportPageRow("Obligaties", "101,25", ""),
                                            KoersImportPageRow("Zonder koers", "n/a", "14-06-2024"),
                                            KoersImportPageRow("Rare datum", "3,10", "31-02-2024")});
  ReadKoersHtmlPage(page, session, list);
  EXPECT_TRUE(list.Html);
  ASSERT_EQ(list.Count(), 4);
  struct Expect {
    const char* naam;
    double koers;
    TDateTime datum;
    int status;
    const char* label;
  };
  const TDateTime today = EncodeDate(2024, 6, 15);
  const Expect expect[] = {{"WERELDFONDS AZIE", 12.5, EncodeDate(2024, 6, 14), kisRead, ""},
                           {"OBLIGATIES", 101.25, today, kisDateFormat, "Error: Foutief datum formaat"},
                           {"ZONDER KOERS", 0, 0, kisNoPrice, "Error: Geen koers (getal) gevonden"},
                           {"RARE DATUM", 3.1, today, kisDateFormat, "Error: Foutief datum formaat"}};
  for (int k = 0; k < 4; ++k) {
    const TKoersImportRecord& r = list.Records[static_cast<std::size_t>(k)];
    EXPECT_EQ(r.Naam, expect[k].naam);
    EXPECT_DOUBLE_EQ(r.Koers, expect[k].koers) << r.Naam;
    EXPECT_EQ(r.Datum, expect[k].datum) << r.Naam;
    EXPECT_EQ(r.Status, expect[k].status) << r.Naam;
    const TCellValue& label = list.Cells[static_cast<std::size_t>(k)][4];
    EXPECT_EQ(label.AsString(), expect[k].label) << r.Naam;
  }
  // The label found in the page's capitals.
  MatchKoersLabels(book, 2024, list);
  EXPECT_EQ(list.Records[0].Fonds, fonds);
  EXPECT_TRUE(list.Ticked[0]);

  // Without the table's mark nothing is read.
  ReadKoersHtmlPage("<html>" + KoersImportPageRow("Wereldfonds", "1", "14-06-2024") + "</html>", session, list);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(KoersImport, APageOfMoreThanAHundredRowsGivesAHundred) {
  std::vector<std::string> rows;
  for (int k = 1; k <= 120; ++k) rows.push_back(KoersImportPageRow("Fonds " + std::to_string(k), "10,00", "14-06-2024"));
  ReadKoersHtmlPage(KoersImportPage(rows), session, list);
  ASSERT_EQ(list.Count(), kKoersImportHtmlMax);
  EXPECT_EQ(list.Records.front().Naam, "FONDS 1");
  EXPECT_EQ(list.Records.back().Naam, "FONDS 100");
  for (const TKoersImportRecord& r : list.Records) EXPECT_EQ(r.Status, kisRead);
}

// A page cut off anywhere, or with its line ends gone, is read as far as it goes and never past
// its end.
TEST_F(KoersImport, ACutOrOddPageIsReadWithinItsBounds) {
  const std::string page = KoersImportPage(
      {KoersImportPageRow("Wereldfonds", "12,50 EUR", "14-06-2024"), KoersImportPageRow("Tweede", "9", "13-06-2024")});
  for (std::size_t n = 0; n <= page.size(); ++n) {
    ReadKoersHtmlPage(page.substr(0, n), session, list);
    ASSERT_LE(list.Count(), 2) << n;
    for (const TKoersImportRecord& r : list.Records) {
      EXPECT_GE(r.Status, kisRead) << n;
      EXPECT_LE(r.Status, kisDateFormat) << n;
      EXPECT_LE(r.Naam.size(), 80u);
    }
  }
  // One long line: no line end to find the date by.
  std::string flat = page;
  std::erase(flat, '\r');
  std::erase(flat, '\n');
  ReadKoersHtmlPage(flat, session, list);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Records[0].Status, kisNoDate);
  EXPECT_DOUBLE_EQ(list.Records[0].Koers, 12.5);
  // A name cell without its end, and markers right at the end of the page.
  for (const std::string& odd :
       {std::string("PORTFOLIOTABLE\"MSDATATEXT\" STYLE=\"WIDTH:"),
        std::string("PORTFOLIOTABLE\"MSDATATEXT\" STYLE=\"WIDTH:200PX\"><A>NAAM</A></TD>\"MSDATANUMERIC\" STYLE=\"WIDTH:"),
        std::string("PORTFOLIOTABLE\"MSDATATEXT\" STYLE=\"WIDTH:200PX\"><A>NAAM</A></TD>\"MSDATANUMERIC\" "
                    "STYLE=\"WIDTH:80PX\">1</TD>")}) {
    ReadKoersHtmlPage(odd, session, list);
    EXPECT_LE(list.Count(), 1) << odd;
  }
}

// Prices of two funds over two years, in no order: each fund is re-valued once, after its last
// price, and the book ends as it does when each price is followed by a re-valuation from its
// year, as a price entered by hand is: the same transactions, fund figures and source totals.
TEST_F(KoersImport, EachFundIsRevaluedOnceAndEndsAsWithARevaluationPerPrice) {
  const int tweede = build.Fonds("Tweede fonds");
  Koop(EncodeDate(2023, 3, 1), 10, 10);
  Overschrijvingen koop = BookBuilder::Tx(bank, book.Belfondsen[tweede].BronNr, EncodeDate(2023, 4, 3), 400, "Aankoop");
  koop.AantalAandelen = 20;
  koop.PrijsPerAandeel = 20;
  ASSERT_TRUE(InsertBelFWOS(book, session, koop, tweede));
  RebuildBelfonds(book, session, 2023, tweede, false);
  struct TPrice {
    int fonds;
    TDateTime date;
    double koers;
  };
  const std::vector<TPrice> prices = {{fonds, EncodeDate(2024, 2, 5), 11.5},  {tweede, EncodeDate(2023, 6, 1), 20.4},
                                      {fonds, EncodeDate(2023, 5, 2), 10.25}, {fonds, EncodeDate(2024, 4, 1), 9.75},
                                      {tweede, EncodeDate(2024, 1, 3), 21.75}};
  const auto figures = [&] {
    std::vector<std::string> v;
    for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next())
      v.push_back(std::to_string(t->Datum) + " " + std::to_string(t->VanBron) + ">" + std::to_string(t->NaarBron) + " " +
                  std::to_string(t->Bedrag) + " " + t->Omschrijving);
    for (int y = 2023; y <= 2025; ++y) {
      const auto s = static_cast<std::size_t>(YearSlot(y));
      for (const belegingsfondsen& f : book.Belfondsen)
        v.push_back(std::to_string(f.StartKoers[s]) + " " + std::to_string(f.HuidigeKoers[s]) + " " +
                    std::to_string(f.StartAantal[s]) + " " + std::to_string(f.HuidigAantal[s]));
      for (const WBronnen& b : book.Bronnen)
        v.push_back(std::to_string(b.Startsaldo[s]) + " " + std::to_string(b.Inkomsten[s]) + " " +
                    std::to_string(b.Uitgaven[s]));
    }
    return v;
  };
  const auto isPriceChange = [&](const TWOSNode& t) {
    for (const belegingsfondsen& f : book.Belfondsen)
      if (t.OSCode == 0 && (t.VanBron == f.KoersBronNr || t.NaarBron == f.KoersBronNr)) return true;
    return false;
  };

  for (const TPrice& p : prices) {
    const belegingsfondsen& f = book.Belfondsen[p.fonds];
    Overschrijvingen w;
    w.VanBron = f.KoersBronNr;
    w.NaarBron = f.BronNr;
    w.PrijsPerAandeel = p.koers;
    w.Datum = w.BoekDatum = w.RenteDatum = p.date;
    w.Boekjaar = static_cast<uint16_t>(YearOf(p.date));
    w.Valuta = 1;
    w.Omschrijving = "Koerswijziging " + f.Naam;
    ASSERT_TRUE(InsertWOS(book, session, w));
    RebuildBelfonds(book, session, w.Boekjaar, p.fonds, true);
  }
  const std::vector<std::string> perPrice = figures();

  // The prices go again; then they are imported.
  std::vector<WOSPointer> changes;
  for (WOSPointer t = book.FirstWOS(); t; t = t->Next())
    if (isPriceChange(*t)) changes.push_back(t);
  ASSERT_EQ(changes.size(), prices.size());
  for (WOSPointer t : changes) ASSERT_TRUE(DeleteWOS(book, t, true, false, false));
  for (const int f : {fonds, tweede}) RebuildBelfonds(book, session, 2023, f, true);
  ASSERT_NE(figures(), perPrice);
  for (const TPrice& p : prices) {
    TKoersImportRecord r;
    r.Naam = book.Belfondsen[p.fonds].Naam;
    r.Koers = p.koers;
    r.Datum = p.date;
    r.Fonds = p.fonds;
    list.Records.push_back(r);
  }
  EXPECT_EQ(BookKoersImport(book, session, list, std::vector<bool>(prices.size(), true)), 5);
  EXPECT_EQ(figures(), perPrice);
}

}  // namespace
}  // namespace kv
