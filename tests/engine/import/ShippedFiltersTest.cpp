// The filters the program ships for the formats read through a filter: each is named in the
// shipped format table, is a filter of this version, and reads its sample statement.
#include <gtest/gtest.h>

#include <filesystem>

#include "ImportFixture.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVFilterImport.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportRead.h"

namespace kv {
namespace {

// Checks each shipped filter by importing a sample statement with it and comparing the first line
// with a row of kSamples. The fixture first copies the filter files into the settings folder and
// installs the filter reader. The test then follows one format id from the format table to its
// filter file, through detection, and on to LoadBankFilter and OpenImportDataFile, which share
// ctx.
struct ShippedFiltersSample {
  int id;
  const char* file;
  bool detected;  // the detection recognises the sample
  int lines;
  TDateTime datum;  // of the first line
  double bedrag;
  // False for money going out; bedrag stays positive then.
  bool bij;
  const char* omschrijving;
  const char* naam;
  const char* tegenrekening;
};

class ShippedFilters : public ImportFixture, public ::testing::WithParamInterface<ShippedFiltersSample> {
protected:
  // Runs anew for each row, as every test gets its own fixture. copy_file throws when the target
  // exists, so the settings folder must not hold these filters yet.
  ShippedFilters() {
    // The installation copies the shipped filters into the settings folder with the table.
    for (const auto& e : std::filesystem::directory_iterator(test::ShareDir()))
      if (UpperCase(e.path().extension().string()) == ".KIF")
        std::filesystem::copy_file(e.path(), ctx.Folders.Settings + e.path().filename().string());
    InstallFilterReader(ctx);
  }
};

TEST_P(ShippedFilters, ReadsItsSampleStatement) {
  const ShippedFiltersSample& s = GetParam();
  const WBankFormat* format = ctx.Format(s.id);
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->FilterBestand, "Formaat" + std::to_string(s.id) + ".KIF");
  EXPECT_TRUE(format->Actueel);
  ImpFilterRec f;
  ASSERT_TRUE(OpenFilter(ctx.Folders.Settings + format->FilterBestand, f));
  EXPECT_EQ(f.AantalSoorten, 28);
  EXPECT_EQ(f.Marker1, 255);
  EXPECT_EQ(f.Marker2, 255);

  const std::string file = (test::DataDir() / "import" / "filters" / s.file).string();
  int id = 0;
  EXPECT_EQ(GetImportFormat(ctx, file, id), s.detected);
  // An unrecognised file leaves the id at 0, as the row of format 28 expects.
  EXPECT_EQ(id, s.detected ? s.id : 0);

  // The format is set from the row and not from the detection, so the sample of format 28 is read
  // too. The filter is loaded before the file is opened.
  ctx.FormatId = s.id;
  LoadBankFilter(ctx, s.id);
  ASSERT_TRUE(ctx.FilterLoaded);
  ASSERT_TRUE(OpenImportDataFile(ctx, s.id, file));
  ASSERT_EQ(Lines(), s.lines);
  const ImportRec& r = Rec(0);
  EXPECT_EQ(r.BoekDatum, s.datum);
  EXPECT_NEAR(r.Bedrag, s.bedrag, 1e-9);
  EXPECT_EQ(r.Bij, s.bij);
  EXPECT_EQ(Trim(r.Omschrijving), s.omschrijving);
  EXPECT_EQ(r.Naam, s.naam);
  EXPECT_EQ(r.TegenRekNr, RekNrToNumber(s.tegenrekening));
  EXPECT_EQ(r.Formaat, s.id);
  // The message is only evaluated when the check fails, so index 0 is not taken from an empty
  // list.
  EXPECT_EQ(host.Count(), 0u) << host.Messages()[0];
}

const ShippedFiltersSample kSamples[] = {
    {20, "formaat20.csv", true, 2, D(2026, 3, 2), 1234.56, false, "Lastschrift Strom Maerz", "Stadtwerke Ulm", ""},
    {23, "formaat23.csv", true, 2, D(2026, 3, 2), 12.5, false, "Boekhandel De Zin", "", "NL18RABO0123459876"},
    {28, "formaat28.txt", false, 3, D(2026, 3, 2), 12.5, false, "Bakkerij Vos brood", "", "NL18RABO0123459876"},
    {31, "formaat31.csv", true, 2, D(2026, 3, 3), 45.9, false, "Tankstation A2", "Tank BV", "NL18RABO0123459876"},
    {33, "formaat33.csv", true, 2, D(2026, 3, 2), 23.75, false, "Supermarkt Hoek", "Hoek BV", "NL18RABO0123459876"},
    {42, "formaat42.csv", true, 2, D(2026, 3, 2), 8.4, false, "Koffie en gebak", "Cafe Plein", "NL18RABO0123459876"},
    {55, "formaat55.csv", true, 2, D(2026, 3, 2), 750.0, false, "Huur maart", "", "NL18RABO0123459876"},
};

// The test names come from the ids, such as Formaat20, so an id can appear in only one row.
INSTANTIATE_TEST_SUITE_P(Formats, ShippedFilters, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return "Formaat" + std::to_string(info.param.id); });

}  // namespace
}  // namespace kv
