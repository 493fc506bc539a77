// Names and words with letters the book's code page lacks, as Dutch statements carry them
// (Polish, Turkish, Czech) and the euro sign it holds: a label taken from a line finds its source,
// and the imported name makes one counterparty that the recognition finds, in the session and
// after the book's records were written and read back as a save and an opening do; a second
// click on the imported name finds that counterparty, it never makes another of the same name.
#include <gtest/gtest.h>

#include <array>
#include <type_traits>

#include "RecognitionFixture.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/import/KVImpFormCommands.h"
#include "engine/import/recognition/KVRaadRelatie.h"

namespace kv {
namespace {

struct TKeptCase {
  const char* name;          // the case, for the test's name
  const char* naam;          // the imported name as the bank writes it
  const char* naamBank;      // the same name in the bank's capitals
  const char* naamKept;      // what the book keeps of it
  const char* woord;         // a word of the description, selected to become a label
  const char* woordKept;     // what the book keeps of it
  const char* omschrijving;  // the line's description, in the bank's capitals
};

const TKeptCase kKept[] = {
    {"Polish", "Paweł Wójcik", "PAWEŁ WÓJCIK", "Pawel Wójcik", "Łódź", "Lódz", "PIEROGI UIT ŁÓDŹ 12"},
    {"TurkishDotlessI", "Işık Yılmaz", "IŞIK YILMAZ", "Isik Yilmaz", "Sarıyer", "Sariyer", "SARIYER DÖNER AMSTERDAM"},
    {"TurkishSCedilla", "Ayşe Kaya", "AYŞE KAYA", "Ayse Kaya", "Paşabahçe", "Pasabahçe", "PAŞABAHÇE ROTTERDAM"},
    {"Czech", "Tomáš Černý", "TOMÁŠ ČERNÝ", "Tomáš Cerný", "Čokoláda", "Cokoláda", "ČOKOLÁDA PRAHA 3"},
    {"EuroSign", "Café € Hoek", "CAFÉ € HOEK", "Café € Hoek", "€-Actie", "€-Actie", "WEEKAANBIEDING €-ACTIE"},
};

class KeptTexts : public RecognitionFixture, public ::testing::WithParamInterface<TKeptCase> {
protected:
  KeptTexts() {
    winkel = build.Bron("Winkel", 6);
    build.Bron("Overig", 6);
  }

  // The book's labels and counterparties written into their records and read back, as saving
  // the book and opening it again does.
  void Reopen() {
    const auto throughTheFile = [](auto& records) {
      for (auto& r : records) {
        using TRecord = std::decay_t<decltype(r)>;
        std::array<uint8_t, TRecord::kSize> bytes{};
        WriteRecord(r, bytes.data());
        TRecord back;
        ReadRecord(bytes.data(), back);
        r = back;
      }
    };
    throughTheFile(book.ImportLabels);
    throughTheFile(book.Relaties);
    book.MarkChanged();
  }

  ImportRec BankLine() {
    ImportRec rec = Line(GetParam().omschrijving, 12.5);
    rec.Naam = GetParam().naamBank;
    return rec;
  }

  // The source the recognition gives the line, by each method, with and without its index:
  // one answer, or -1 when they differ.
  int Guessed(const ImportRec& rec) {
    TRecognitionIndex index;
    index.Build(book);
    int found = -2;
    for (const bool score : {false, true})
      for (const TRecognitionIndex* i : {static_cast<const TRecognitionIndex*>(nullptr),
                                         static_cast<const TRecognitionIndex*>(&index)}) {
        TImportBronBoxes b{bank, 0};
        const int bron = RaadBron2(book, session, rec, "", score ? Score() : Std(), b, i).Bron;
        found = found == -2 || found == bron ? bron : -1;
      }
    return found;
  }

  // The counterparty the recognition gives the line, with and without its index; -1 when they
  // differ.
  int Recognised(const ImportRec& rec) {
    TRecognitionIndex index;
    index.Build(book);
    TRelatieHerkenning plain, indexed;
    EXPECT_TRUE(RaadRelatie(book, rec, {bank, winkel}, false, plain));
    EXPECT_TRUE(RaadRelatie(book, rec, {bank, winkel}, false, indexed, &index));
    return plain.Relatie == indexed.Relatie ? plain.Relatie : -1;
  }

  int winkel = 0;
};

TEST_P(KeptTexts, ALabelTakenFromALineFindsItsSourceInTheSessionAndAfterReopening) {
  const TKeptCase& c = GetParam();
  // The word selected in the line and made a label of "Winkel" on the label tab.
  std::vector<std::string> rows(kImpLabelRows + 1);
  std::string selected = c.woord;
  ASSERT_EQ(SelToImportLabel(rows, selected), 1);
  EXPECT_EQ(rows[1], c.woordKept);  // the row shows what the book keeps
  StoreImpLabels(book, winkel, rows);
  ASSERT_EQ(book.ImportLabels.Count(), 1);
  EXPECT_EQ(book.ImportLabels[1].Importeerlabel, c.woordKept);
  EXPECT_EQ(Guessed(BankLine()), winkel) << "in the session";
  Reopen();
  EXPECT_EQ(book.ImportLabels[1].Importeerlabel, c.woordKept);
  EXPECT_EQ(Guessed(BankLine()), winkel) << "after reopening";
  // A label the session holds as it was typed, letters and all, finds it alike.
  book.ImportLabels[1].Importeerlabel = c.woord;
  book.MarkChanged();
  EXPECT_EQ(Guessed(BankLine()), winkel) << "as typed";
}

TEST_P(KeptTexts, TheImportedNameMakesOneCounterpartyFoundInTheSessionAndAfterReopening) {
  const TKeptCase& c = GetParam();
  Relatie("Bakker");
  // A click on "Geïmporteerde relatie": the counterparty is made, its name as the book keeps it.
  const int place = FindOrAddImportedRelatie(book, c.naam, "NL91ABNA0417164300", "");
  ASSERT_EQ(place, 2);
  ASSERT_EQ(book.Relaties.Count(), 2);
  EXPECT_EQ(book.Relaties[2].Naam, c.naamKept);
  const int nummer = book.Relaties[2].Nummer;
  // Recognised by its name in the imported name, in the bank's capitals (no counter account:
  // the name decides); found again by a click on the name, as the bank writes it either way.
  ImportRec rec = BankLine();
  for (const char* when : {"in the session", "after reopening"}) {
    SCOPED_TRACE(when);
    if (std::string(when) == "after reopening") Reopen();
    EXPECT_EQ(book.Relaties[2].Naam, c.naamKept);
    EXPECT_EQ(Recognised(rec), nummer);
    EXPECT_EQ(FindOrAddImportedRelatie(book, c.naam, "", ""), place);
    EXPECT_EQ(FindOrAddImportedRelatie(book, c.naamBank, "", ""), place);
    EXPECT_EQ(book.Relaties.Count(), 2);
    EXPECT_EQ(FindRelatieByName(book, c.naam), place);
  }
  // A counterparty the session holds as the bank wrote it is the same one.
  book.Relaties[2].Naam = c.naam;
  book.MarkChanged();
  EXPECT_EQ(Recognised(rec), nummer);
  EXPECT_EQ(FindOrAddImportedRelatie(book, c.naamBank, "", ""), place);
  EXPECT_EQ(book.Relaties.Count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Letters, KeptTexts, ::testing::ValuesIn(kKept),
                         [](const ::testing::TestParamInfo<TKeptCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
