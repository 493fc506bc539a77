// Importing meter readings: the general format with its optional fields, doubles, guilders and
// the stops on an unreadable line; a supplier's day export with its registers, their
// assignment kept in the location, and the thinning that keeps every register of a day.
#include <gtest/gtest.h>

#include <fstream>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/consumption/KVGLWBeheer.h"
#include "engine/consumption/KVGLWImport.h"
#include "engine/platform/KVDateCore.h"

namespace kv {
namespace {

// Runs the meter reading imports on a book with one location and three consumptions, taking input
// from data files or from text written to a temporary directory. The tests look at the counts in
// the result, the readings left in the book and the messages the dialog host collected. The
// general import gets its consumption from the caller, while the supplier import asks a callback
// which register belongs to which consumption and keeps that choice in the location. Book and host
// live through a whole test, so cases in a loop clear them first.
class GLWImport : public ::testing::Test {
protected:
  // The order of the names fixes the numbers the tests use as literals: Normaal 1, Dal 2, Gas 3.
  // Each consumption is added before the next is made.
  GLWImport() {
    huis = NieuweWoning(book, "Dorpsstraat 1");
    for (const char* naam : {"Normaal", "Dal", "Gas"}) {
      auto t = NieuwGLWType(book, huis, today);
      t->Naam = naam;
      book.GLWTypes.Add(*t);
    }
  }
  std::string Data(const std::string& name) const { return (test::DataDir() / "consumption" / name).string(); }
  // Binary mode keeps the line ends as given. The stream is a temporary, closed at the end of its
  // statement, so the file is complete when its path is returned.
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
  // Unless told otherwise the readings go to consumption 3 of location 1. The 2.20371 is the
  // number of guilders in a euro and matters when euro is false.
  TGLWImportResultaat Import(const std::string& file, char sep = ',', bool euro = true, int type = 3) {
    return ImportGLWData(book, file, euro, 2.20371, 1, type, sep, fs, today);
  }

  ScriptedDialogHost host;
  Book book;
  TFormatSettings fs = DutchFormatSettings();
  TDateTime today = EncodeDate(2024, 6, 1);
  test::TempDir dir;
  // Index into book.Woningen, whereas the imports are given the location's number, 1.
  int huis = 0;
};

TEST_F(GLWImport, TheGeneralFormatReadsOptionalFieldsAndRefusesTheSameDaysTwice) {
  const TGLWImportResultaat r = Import(Data("standen_komma.csv"));
  EXPECT_EQ(r.Toegevoegd, 3);
  EXPECT_EQ(r.Dubbel, 0);
  EXPECT_FALSE(r.Gestopt);
  ASSERT_EQ(book.GLWStanden.Count(), 3);
  // The third reading drops from 1300 to 12, which goes with its new meter mark.
  struct Want {
    TDateTime datum;
    double stand, prijs, vast;
    uint8_t nieuw;
  } want[] = {{EncodeDate(2024, 1, 1), 1234.5, 0.95, 0, 0},
              {EncodeDate(2024, 2, 1), 1300, 0.95, 240, 0},
              {EncodeDate(2024, 3, 1), 12, 1.05, 240, 1}};
  for (int i = 1; i <= 3; ++i) {
    const auto& s = book.GLWStanden[i];
    const Want& w = want[i - 1];
    EXPECT_EQ(s.Woningnummer, 1);
    EXPECT_EQ(s.Verbruiktypenummer, 3);
    EXPECT_DOUBLE_EQ(s.Datum, w.datum);
    EXPECT_DOUBLE_EQ(s.Meterstand, w.stand);
    EXPECT_DOUBLE_EQ(s.PrijsPerEenheid, w.prijs);
    EXPECT_DOUBLE_EQ(s.VasteKosten, w.vast);
    EXPECT_EQ(s.NieuweMeter, w.nieuw);
    EXPECT_EQ(s.StartStand, 0.0f);
  }
  EXPECT_EQ(host.Count(), 0u);

  // The same date for the same consumption is a double: it is counted, not added, and one message
  // gives the total for the file.
  const TGLWImportResultaat again = Import(Data("standen_komma.csv"));
  EXPECT_EQ(again.Toegevoegd, 0);
  EXPECT_EQ(again.Dubbel, 3);
  EXPECT_EQ(book.GLWStanden.Count(), 3);
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"3 dubbele records gevonden! Records niet geïmporteerd!"});

  // The same days for another consumption are no doubles.
  EXPECT_EQ(Import(Data("standen_komma.csv"), ',', true, 1).Toegevoegd, 3);
}

TEST_F(GLWImport, SeparatorsAndGuilders) {
  // The semicolon cases write decimals with a comma, the tab and comma cases with a point. In
  // guilders 2,20371 / 2.20371 gives a price of 1 and 220,371 / 2.20371 fixed costs of 100.
  struct Case {
    const char* name;
    char sep;
    bool euro;
    std::string text;
    double prijs, vast;
  } cases[] = {{"puntkomma", ';', true, "5-1-2024;10;0,5;120\n", 0.5, 120},
               {"tab", '\t', true, "5-1-2024\t10\t0.5\t120\n", 0.5, 120},
               {"komma quoted", ',', true, "5-1-2024,\"10\",\"0.5\",120\n", 0.5, 120},
               {"gulden", ';', false, "5-1-2024;10;2,20371;220,371\n", 1, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases use the same day and consumption, so a reading left from the case before would
    // make this one a double.
    book.GLWStanden.Clear();
    const TGLWImportResultaat r = Import(Write("in.txt", c.text), c.sep, c.euro);
    ASSERT_EQ(r.Toegevoegd, 1);
    EXPECT_DOUBLE_EQ(book.GLWStanden[1].Meterstand, 10);
    EXPECT_NEAR(book.GLWStanden[1].PrijsPerEenheid, c.prijs, 1e-12);
    EXPECT_NEAR(book.GLWStanden[1].VasteKosten, c.vast, 1e-9);
  }
}

TEST_F(GLWImport, AnUnreadableLineStopsAndKeepsTheLinesBeforeIt) {
  // The second line is the bad one each time, and the good third line must stay out too. The fixed
  // costs may be absent, but once present they must be a number; a line without a price stops the
  // import as well.
  struct Case {
    const char* text;
    const char* melding;
  } cases[] = {{"1-1-2024,1,0.5\nmorgen,2,0.5\n3-1-2024,3,0.5\n", kGLWImportDatumFout},
               {"1-1-2024,1,0.5\n2-1-2024,twee,0.5\n3-1-2024,3,0.5\n", kGLWImportGetalFout},
               {"1-1-2024,1,0.5\n2-1-2024,2,0.5,veel\n3-1-2024,3,0.5\n", kGLWImportGetalFout},
               {"1-1-2024,1,0.5\n2-1-2024,2\n3-1-2024,3,0.5\n", kGLWImportGetalFout}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    book.GLWStanden.Clear();
    host.Clear();
    const TGLWImportResultaat r = Import(Write("stop.csv", c.text));
    EXPECT_TRUE(r.Gestopt);
    EXPECT_EQ(r.Toegevoegd, 1);
    EXPECT_EQ(book.GLWStanden.Count(), 1);
    EXPECT_EQ(host.Messages(), std::vector<std::string>{c.melding});
  }
  // A file that does not exist adds nothing and gives one message with its name in it.
  host.Clear();
  const TGLWImportResultaat r = Import((dir / "ontbreekt.csv").string());
  EXPECT_EQ(r.Toegevoegd, 0);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.Messages()[0].find("ontbreekt.csv"), std::string::npos);
}

TEST_F(GLWImport, ASupplierExportKeepsBothRegistersOfEachAcceptedDay) {
  // The index is the register's place in the list offered, the value the number of its
  // consumption.
  book.Woningen[huis].ImportFilter[1] = 2;  // "Dal" was tied to its consumption before
  std::vector<std::string> gezien;
  TEnecoKeuze aangeboden;
  const TGLWImportResultaat r =
      ImportEnecoData(book, Data("leverancier_dagen.csv"), 1,
                      [&](const std::vector<std::string>& registers, TEnecoKeuze& keuze) {
                        gezien = registers;
                        // Copied before the changes below, to show that the dialog opens with the
                        // choice stored in the location.
                        aangeboden = keuze;
                        keuze.Verbruik[0] = 1;
                        keuze.Filter = 2;  // a week
                        return true;
                      },
                      fs);
  EXPECT_EQ(gezien, (std::vector<std::string>{"Normaal", "Dal"}));
  EXPECT_EQ(aangeboden.Verbruik[1], 2);
  EXPECT_EQ(book.Woningen[huis].ImportFilter[0], 1);
  EXPECT_EQ(book.Woningen[huis].ImporteerFilter, 2);
  // Three days a week apart, two registers each.
  EXPECT_EQ(r.Toegevoegd, 6);
  std::vector<std::tuple<double, int, double>> standen;
  for (const auto& s : book.GLWStanden) {
    standen.emplace_back(s.Datum, s.Verbruiktypenummer, s.Meterstand);
    EXPECT_EQ(s.PrijsPerEenheid, 0);
  }
  const TDateTime jan = EncodeDate(2024, 1, 1);
  // Thinning goes by day, not by line: a second register on an accepted day is 0 days after the
  // first and must still come in.
  EXPECT_EQ(standen, (std::vector<std::tuple<double, int, double>>{{jan, 1, 1005},
                                                                   {jan, 2, 503},
                                                                   {jan + 7, 1, 1040},
                                                                   {jan + 7, 2, 524},
                                                                   {jan + 14, 1, 1075},
                                                                   {jan + 14, 2, 545}}));

  // Again with four-week thinning and "Dal" left without consumption: nothing new, one double.
  host.Clear();
  // The interval is now 28 days, so of 1, 8 and 15 January only the first is taken. Normaal is
  // still tied to 1 from the first import and its reading exists already, the one double; Dal, at
  // 0, is skipped.
  const TGLWImportResultaat again =
      ImportEnecoData(book, Data("leverancier_dagen.csv"), 1,
                      [&](const std::vector<std::string>&, TEnecoKeuze& keuze) {
                        keuze.Verbruik[1] = 0;
                        keuze.Filter = 4;
                        return true;
                      },
                      fs);
  EXPECT_EQ(again.Toegevoegd, 0);
  EXPECT_EQ(again.Dubbel, 1);
  EXPECT_EQ(host.Messages(), std::vector<std::string>{GLWDubbelText(1)});
}

TEST_F(GLWImport, ASupplierExportWithMoreThanTenRegistersOrACancelImportsNothing) {
  auto file = [&](int registers) {
    std::string text = "Aansluiting;Datum;Register;Stand\n";
    for (int d = 1; d <= 2; ++d)
      for (int k = 1; k <= registers; ++k)
        text += "1;0" + std::to_string(d) + "-02-2024;R" + std::to_string(k) + ";" + std::to_string(k) + "\n";
    return Write("r" + std::to_string(registers) + ".csv", text);
  };
  // Ten registers is the limit. With eleven the callback is never called, so offered stays 0 and
  // only the message shows; a cancel comes after the offer and is silent.
  struct Case {
    int registers;
    bool ok;               // the dialog answers OK
    std::size_t offered;   // registers offered to the dialog
    int added;
    std::vector<std::string> messages;
  } cases[] = {{10, true, 10, 1, {}},  // thinned to one in three days: the second day is left
               {11, true, 0, 0, {kGLWImportMaxRegisters}},
               {3, false, 3, 0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.registers);
    book.GLWStanden.Clear();
    host.Clear();
    std::size_t offered = 0;
    const TGLWImportResultaat r = ImportEnecoData(
        book, file(c.registers), 1,
        [&](const std::vector<std::string>& registers, TEnecoKeuze& keuze) {
          offered = registers.size();
          // Only the last register is tied, with ten registers index 9, so one accepted day gives
          // one reading.
          keuze.Verbruik.fill(0);
          keuze.Verbruik[registers.size() - 1] = 3;
          keuze.Filter = 1;
          return c.ok;
        },
        fs);
    EXPECT_EQ(offered, c.offered);
    EXPECT_EQ(r.Toegevoegd, c.added);
    EXPECT_EQ(host.Messages(), c.messages);
  }
}

TEST_F(GLWImport, ARegisterCannotBeTiedToAnIdAbove255) {
  book.Woningen[huis].ImportFilter[0] = 1;
  // The refusal of 300 concerns that register alone: the choice for the second is still stored.
  ImportEnecoData(book, Data("leverancier_dagen.csv"), 1,
                  [](const std::vector<std::string>&, TEnecoKeuze& keuze) {
                    keuze.Verbruik[0] = 300;
                    keuze.Verbruik[1] = 2;
                    return true;
                  },
                  fs);
  EXPECT_EQ(book.Woningen[huis].ImportFilter[0], 1) << "the old choice stays";
  EXPECT_EQ(book.Woningen[huis].ImportFilter[1], 2);
  EXPECT_EQ(host.Messages().front(), "Eneco verbruik type kan niet groter zijn dan 255");
}

TEST(GLWImportFilter, ThinningIntervals) {
  // Choices 1 to 4 have their own interval in days; a value outside them, such as 0 or 9, falls
  // back to a week.
  const std::pair<int, int> cases[] = {{1, 3}, {2, 7}, {3, 14}, {4, 28}, {0, 7}, {9, 7}};
  for (const auto& [filter, dagen] : cases) EXPECT_EQ(EnecoInterval(filter), dagen) << filter;
}

}  // namespace
}  // namespace kv
