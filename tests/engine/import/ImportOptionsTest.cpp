// The two reading options: their questions, the check mark that flips whatever the answer, and
// the file read again with the new setting; and where a composed description takes its text.
#include "LineReaderCases.h"
#include "engine/import/KVImportOptions.h"
#include "engine/import/KVImportRead.h"

namespace kv {
namespace {

const std::string kSepaQuestion =
    "Om de SEPA velden te verwerken moeten de overschrijvingen opnieuw ingelezen worden! Wilt u doorgaan?";
const std::string kCrQuestion =
    "Om deze wijziging uit te voeren, moeten de overschrijvingen opnieuw ingelezen worden. Wilt u doorgaan?";

class ImportOptions : public LineReaderFixture {
protected:
  ImportOptions() {
    ctx.FormatId = 21;
    SetSepaTags(ctx, 21);
    file = Write("ing.csv",
                 "\"Datum\",\"Naam / Omschrijving\",\"Rekening\",\"Tegenrekening\",\"Code\",\"Af Bij\",\"Bedrag (EUR)\","
                 "\"MutatieSoort\",\"Mededelingen\"\r\n"
                 "\"20240301\",\"Eneco\",\"NL01INGB0123456789\",\"NL02RABO0987654321\",\"IC\",\"Af\",\"12,50\",\"Incasso\","
                 "\"Naam: Eneco Omschrijving: Energie IBAN: NL02RABO0987654321 Machtiging ID: M1 Incassant ID: NL12ZZZ3\"\r\n");
    reread = [this] { LoadImportFile(ctx, file); };
  }
  std::string file;
  std::function<void()> reread;
};

TEST_F(ImportOptions, SepaFieldsAskAndReadAgain) {
  LoadImportFile(ctx, file);
  ASSERT_EQ(Lines(), 1);
  EXPECT_EQ(Rec(0).IncassantID, "NL12ZZZ3");

  // "Nee": the option is off all the same, the lines stay as they were read.
  host.Clear();
  host.Answer(mrNo);
  EXPECT_FALSE(SEPAVeldenExecute(ctx, reread));
  EXPECT_FALSE(ctx.SEPAVelden);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, kSepaQuestion);
  EXPECT_EQ(Rec(0).IncassantID, "NL12ZZZ3");

  // "Ja" turns it on again and reads the file with it.
  host.Answer(mrYes);
  EXPECT_TRUE(SEPAVeldenExecute(ctx, reread));
  EXPECT_TRUE(ctx.SEPAVelden);
  EXPECT_EQ(Rec(0).IncassantID, "NL12ZZZ3");

  // "Ja" with the option going off: the file is read without the SEPA split.
  host.Answer(mrYes);
  EXPECT_TRUE(SEPAVeldenExecute(ctx, reread));
  EXPECT_FALSE(ctx.SEPAVelden);
  ASSERT_EQ(Lines(), 1);
  EXPECT_EQ(Rec(0).IncassantID, "");
  EXPECT_EQ(Rec(0).Omschrijving.substr(0, 11), "Naam: Eneco");
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(ImportOptions, CarriageReturnsAskAndReadAgain) {
  const std::string f53 = Write("f53.csv", "Rekening;NL01ABNA0123456789\r\nkop\r\n"
                                           "01-03-2024;Automaat;Huur;-12,50;EUR;02-03-2024;0987654321;Jansen;maart;2024\r\n");
  ctx.FormatId = 53;
  reread = [&] { LoadImportFile(ctx, f53); };
  LoadImportFile(ctx, f53);
  ASSERT_EQ(Lines(), 1);
  const int64_t code = Rec(0).ImportCode;
  EXPECT_EQ(Rec(0).Omschrijving, "Huur maart 2024 Automaat");
  EXPECT_EQ(Rec(0).EigenRekening, "NL01ABNA0123456789");

  host.Answer(mrNo);
  EXPECT_FALSE(CarriageReturnSignsExecute(ctx, reread));
  EXPECT_TRUE(book.Opties.ImportUseCr);
  EXPECT_EQ(host.LastBox().message, kCrQuestion);
  EXPECT_EQ(Rec(0).Omschrijving, "Huur maart 2024 Automaat");

  book.Opties.ImportUseCr = false;
  host.Answer(mrYes);
  EXPECT_TRUE(CarriageReturnSignsExecute(ctx, reread));
  EXPECT_TRUE(book.Opties.ImportUseCr);
  ASSERT_EQ(Lines(), 1);
  EXPECT_EQ(Rec(0).Omschrijving, "Huur\r\nmaart\r\n2024\r\nAutomaat");
  EXPECT_EQ(Rec(0).ImportCode, code);  // the history still knows the line
}

TEST(ImportDescriptionSource, LineFieldsExactlyWhenShown) {
  // The formats whose lines come as separate fields, 24 and 58 among them, compose from those
  // fields; the others and every loaded filter from the single description.
  for (int slot : {4, 6, 24, 25, 27, 30, 51, 52, 58, 59, 65}) {
    EXPECT_EQ(DescriptionFromLineFields(slot, false), slot != 4) << slot;
    EXPECT_FALSE(DescriptionFromLineFields(slot, true)) << slot;
  }
  for (int slot : {1, 21, 39, 53, 56, 61, 63, 64}) EXPECT_FALSE(DescriptionFromLineFields(slot, false)) << slot;
}

}  // namespace
}  // namespace kv
