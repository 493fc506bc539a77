/*
 * Writes import labels and account numbers from a book to a text file with ExportIL, reads such
 * files back with ImportIL, and checks the book, the file's bytes and the message boxes.
 * LabelsFixture holds the book, a path in a temporary folder and the scripted host that answers
 * questions. After its header line the file has @BRONNEN and @RELATIES sections, in which # opens
 * an entry by name, $ gives an account and a line of labels ends each label with a tab; @EINDE
 * closes it. A label starting with + belongs to the label before it, and such a group is merged
 * whole or not at all.
 */
#include "engine/storage/KV_ImpExpImportlabels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/import/KVImportLabels.h"

namespace kv {
namespace {

// ImportIL refuses a file without this first line, so tests that write their own file put it in
// front unless the refusal is what they check.
constexpr const char* kHeader = "KV IL Export v1.0\r\n";

// A plain struct rather than a gtest fixture, so one test can hold two books, one to export from
// and one to import into.
struct LabelsFixture {
  test::TempDir dir;
  ScriptedDialogHost host;
  Book book;
  // Built from dir, which therefore has to be declared first.
  std::string file = (dir / "KVILexport.txt").string();

  // Returns the number the source got in the book, counted from 1; labels refer to their source by
  // it.
  int Bron(const std::string& naam, int64_t nummer = 0, const std::string& tekst = "") {
    WBronnen b;
    b.Naam = naam;
    b.Rekeningnummer = nummer;
    b.IBANRekeningnummer = tekst;
    return book.Bronnen.Add(b);
  }
  void Labels(int bron, std::vector<std::string> texts) {
    // Counting goes on after the labels the source already has, so a second call for the same
    // source adds behind the first.
    int place = static_cast<int>(Of(bron).size());
    for (const std::string& t : texts) {
      ImportLabel l;
      l.Importeerlabel = t;
      l.BronNummer = bron;
      l.Positie = ++place;
      book.ImportLabels.Add(l);
    }
  }
  // At most eight labels, since k goes straight into the counterparty's eight slots. An empty text
  // leaves a gap at that place.
  int Relatie(const std::string& naam, std::vector<std::string> labels = {}, int64_t nummer = 0,
              const std::string& iban = "") {
    KVRelaties r;
    r.Naam = naam;
    for (std::size_t k = 0; k < labels.size(); ++k) r.Importlabels[k] = labels[k];
    r.Rekeningnummer = nummer;
    r.IBAN = iban;
    return book.Relaties.Add(r);
  }
  // The labels of a source in the order of their places.
  std::vector<std::string> Of(int bron) const {
    std::vector<std::pair<int, std::string>> found;
    for (const ImportLabel& l : book.ImportLabels)
      if (l.BronNummer == bron) found.emplace_back(l.Positie, l.Importeerlabel);
    // Pairs compare by place first, so the texts come out in place order however the list itself
    // is arranged.
    std::sort(found.begin(), found.end());
    std::vector<std::string> texts;
    for (auto& f : found) texts.push_back(f.second);
    return texts;
  }
  void Write(const std::string& text) { test::WriteFileBytes(file, text); }
  TILImportResult Import(bool overwriteLabels = false, bool alwaysRekNrs = false, TILFlags flags = {}) {
    // The last argument is asking. It is off here, so no question or summary is shown; tests about
    // questions call ImportIL themselves.
    return ImportIL(book, file, flags, overwriteLabels, alwaysRekNrs, false);
  }
};

TEST(ImportLabelsExport, WritesSourcesAndCounterpartiesAsTheExchangeFile) {
  LabelsFixture f;
  const int ah = f.Bron("Boodschappen");
  // With no account and no label there is nothing to exchange, so this source gets no entry.
  f.Bron("Zonder iets");
  f.Bron("Spaarrekening", 417164300, "NL91ABNA0417164300");
  const int huur = f.Bron("Huur");
  f.Labels(ah, {"ALBERT HEIJN", "+BONUS", "JUMBO"});
  f.Labels(huur, {"WONINGSTICHTING"});
  // The empty second slot is deliberate: labels need not be stored without gaps.
  f.Relatie("Eneco", {"ENECO", "", "STROOM"}, 123456789);
  f.Relatie("Leeg");

  ASSERT_TRUE(ExportIL(f.book, f.file, TILFlags{}));
  // Compared byte for byte, so line ends and empty lines count too.
  EXPECT_EQ(test::ReadFileBytes(f.file), test::Expected("storage/importlabels_all.expected"));
  EXPECT_EQ(f.host.LastBox().message, "Importeerlabels en rekeningnummers geëxporteerd naar " + f.file);
}

TEST(ImportLabelsExport, LeavesOutWhatIsNotChosen) {
  LabelsFixture f;
  const int ah = f.Bron("Boodschappen");
  f.Labels(ah, {"ALBERT HEIJN"});
  f.Bron("Bank", 417164300, "");
  f.Relatie("Eneco", {"ENECO"}, 123456789);

  // The flags are, in order: source labels, source accounts, counterparty labels, counterparty
  // accounts.
  TILFlags onlyNumbers{false, true, false, false};
  ASSERT_TRUE(ExportIL(f.book, f.file, onlyNumbers));
  // A source without a stored account text writes its number; its labels line stays empty.
  EXPECT_EQ(test::ReadFileBytes(f.file), test::Expected("storage/importlabels_numbers_only.expected"));

  // The first export left its file behind, so this one asks before overwriting; the answer has to
  // be set before the call.
  f.host.Answer(mrYes);
  TILFlags onlyRelaties{false, false, true, false};
  ASSERT_TRUE(ExportIL(f.book, f.file, onlyRelaties));
  EXPECT_EQ(test::ReadFileBytes(f.file), test::Expected("storage/importlabels_relaties_only.expected"));
}

TEST(ImportLabelsExport, AnExistingFileStaysWhenTheUserSaysNo) {
  LabelsFixture f;
  f.Write("van iemand anders");
  f.host.Answer(mrNo);
  EXPECT_FALSE(ExportIL(f.book, f.file, TILFlags{}));
  EXPECT_EQ(f.host.Messages(),
            std::vector<std::string>{"Het bestand " + f.file + " bestaat al! Wilt u deze overschrijven?"});
  EXPECT_EQ(test::ReadFileBytes(f.file), "van iemand anders");
}

TEST(ImportLabelsExport, AFileThatCannotBeWrittenIsReported) {
  LabelsFixture f;
  // The folder in between is never made, so the file cannot be created there.
  const std::string file = (f.dir / "geen map" / "x.txt").string();
  EXPECT_FALSE(ExportIL(f.book, file, TILFlags{}));
  ASSERT_EQ(f.host.Count(), 1u);
  EXPECT_NE(f.host.LastBox().message.find("Functie: KV_ImpExpImportlabels - ExportIL"), std::string::npos);
  EXPECT_NE(f.host.LastBox().message.find(file), std::string::npos);
}

TEST(ImportLabelsImport, ExportedLabelsArriveInABookWithTheSameNames) {
  LabelsFixture from;
  const int a = from.Bron("Boodschappen");
  from.Bron("Spaarrekening", 417164300, "NL91ABNA0417164300");
  const int c = from.Bron("Huur");
  from.Labels(a, {"ALBERT HEIJN", "+BONUS", "JUMBO"});
  from.Labels(c, {"WONINGSTICHTING"});
  from.Relatie("Eneco", {"ENECO", "STROOM"}, 123456789, "NL02ABNA0123456789");
  ASSERT_TRUE(ExportIL(from.book, from.file, TILFlags{}));

  LabelsFixture to;
  // The sources stand in another order than in the exporting book, so a match by number instead of
  // by name would put labels in the wrong place.
  to.Bron("HUUR");  // names match whatever their case
  to.Bron("Spaarrekening");
  to.Bron("boodschappen");
  to.Relatie("ENECO");
  to.Relatie("Vattenfall");
  to.file = from.file;
  const TILImportResult r = to.Import();
  EXPECT_TRUE(r.Read);
  // Three for Boodschappen, one for Huur and two for Eneco. The two accounts are those of
  // Spaarrekening and Eneco.
  EXPECT_EQ(r.LabelsAdded, 6);
  EXPECT_EQ(r.RekNrsStored, 2);
  EXPECT_EQ(to.Of(1), std::vector<std::string>{"WONINGSTICHTING"});
  EXPECT_EQ(to.Of(3), (std::vector<std::string>{"ALBERT HEIJN", "+BONUS", "JUMBO"}));
  // The number is the account part of the IBAN, 0417164300, without its leading zero.
  EXPECT_EQ(to.book.Bronnen[2].Rekeningnummer, 417164300);
  EXPECT_EQ(to.book.Bronnen[2].IBANRekeningnummer, "NL91ABNA0417164300");
  EXPECT_EQ(to.book.Relaties[1].Importlabels[1], "STROOM");
  EXPECT_EQ(to.book.Relaties[1].IBAN, "NL02ABNA0123456789");
  EXPECT_EQ(to.host.Count(), 0u);  // without ask: no question, no summary
  // The list ends sorted by source and place.
  std::vector<int> order;
  // Source times 100 plus place gives one sortable key, valid while places stay below 100; here
  // they go no further than 3.
  for (const ImportLabel& l : to.book.ImportLabels) order.push_back(l.BronNummer * 100 + l.Positie);
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST(ImportLabelsImport, AskingConfirmsFirstAndSumsUpLast) {
  LabelsFixture f;
  f.Bron("Huur");
  f.Write(std::string(kHeader).append("@BRONNEN\r\n#Huur\r\n$123456789\r\nHUUR\tWONEN\t\r\n@EINDE\r\n"));
  f.host.Answer(mrNo);
  // A no at the first question ends the import before anything in the book is touched.
  EXPECT_FALSE(ImportIL(f.book, f.file, TILFlags{}, false, false, true).Read);
  EXPECT_EQ(f.host.LastBox().message, "De importeerlabels en/of rekeningnummers uit het bestand " + f.file +
                                          " worden geïmporteerd in uw boekhouding. Wilt u doorgaan?");
  EXPECT_EQ(f.book.ImportLabels.Count(), 0);

  f.host.Answer(mrYes);
  EXPECT_TRUE(ImportIL(f.book, f.file, TILFlags{}, true, false, true).Read);
  const std::vector<std::string> boxes = f.host.Messages();
  // These are the boxes of the second run: the general question, the extra one that overwriting
  // brings, and the summary.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[1], "U heeft importeerlabels en/of rekeningnummers overschrijven geselecteerd! Hiermee kunnen "
                      "bestaande importeerlabels en/of rekeningnummers gewist worden. Wilt u doorgaan?");
  EXPECT_EQ(boxes[2], f.file + " geïmporteerd. 2 labels en 1 rekeningnummers toegevoegd");
}

TEST(ImportLabelsImport, AFileOfAnotherKindChangesNothingEvenWhenOverwriting) {
  LabelsFixture f;
  const int huur = f.Bron("Huur", 5, "5");
  f.Labels(huur, {"HUUR", "WONEN"});
  f.Relatie("Eneco", {"ENECO"});
  f.Write("Datum;Naam;Bedrag\r\n@BRONNEN\r\n#Huur\r\n$123456789\r\nANDERS\t\r\n@EINDE\r\n");
  // Both overwrite switches are on, so the old labels and account survive only if the header is
  // checked before anything is cleared.
  const TILImportResult r = f.Import(true, true);
  EXPECT_FALSE(r.Read);
  EXPECT_EQ(f.host.Messages(), std::vector<std::string>{"Dit is geen Kasvolo export bestand met Bron en relatie "
                                                        "rekeningnummers en importeerlabels!"});
  EXPECT_EQ(f.Of(huur), (std::vector<std::string>{"HUUR", "WONEN"}));
  EXPECT_EQ(f.book.Bronnen[huur].Rekeningnummer, 5);
  EXPECT_EQ(f.book.Relaties[1].Importlabels[0], "ENECO");

  f.Write("");  // an empty file has no header either
  EXPECT_FALSE(f.Import(true, true).Read);
  EXPECT_EQ(f.Of(huur), (std::vector<std::string>{"HUUR", "WONEN"}));
}

TEST(ImportLabelsImport, AMissingFileOnlyWarns) {
  LabelsFixture f;
  f.file = (f.dir / "weg.txt").string();
  // Asking and overwriting are both on, yet the single box is the warning: the file is looked for
  // before any question is put.
  EXPECT_FALSE(ImportIL(f.book, f.file, TILFlags{}, true, true, true).Read);
  EXPECT_EQ(f.host.Messages(), std::vector<std::string>{"Importeerbestand " + f.file + " niet gevonden!"});
}

TEST(ImportLabelsImport, TheLastEntryNeedsTheEndLine) {
  LabelsFixture f;
  f.Bron("Huur");
  f.Bron("Water");
  // An entry is merged when a following line closes it. "#Water" closes Huur, but nothing closes
  // Water, so its label is lost and the count is 1 instead of 2.
  f.Write(std::string(kHeader).append("@BRONNEN\r\n#Huur\r\nHUUR\t\r\n#Water\r\nVITENS\t\r\n"));
  EXPECT_EQ(f.Import().LabelsAdded, 1);
  EXPECT_EQ(f.Of(1), std::vector<std::string>{"HUUR"});
  EXPECT_TRUE(f.Of(2).empty());
}

TEST(ImportLabelsImport, AnEntryBeforeAnySectionIsRefusedWithAWarning) {
  LabelsFixture f;
  f.Bron("Huur");
  // The section decides whether a name is looked up among sources or counterparties; without one
  // the entry cannot be placed and is dropped.
  f.Write(std::string(kHeader).append("#Huur\r\nHUUR\t\r\n@BRONNEN\r\n@EINDE\r\n"));
  EXPECT_EQ(f.Import().LabelsAdded, 0);
  EXPECT_EQ(f.host.Messages(), std::vector<std::string>{"Foutief bestandsformaat: Geen @BRONNEN of @RELATIES regel!"});
}

TEST(ImportLabelsImport, ALabelGroupAlreadyThereIsSkippedWhateverItsCase) {
  LabelsFixture f;
  const int s = f.Bron("Boodschappen");
  f.Labels(s, {"albert heijn", "+Bonus"});
  // "ALBERT HEIJN" alone is another group than "albert heijn" with "+Bonus"; "+BONUS" joins it.
  f.Write(std::string(kHeader) +
          "@BRONNEN\r\n#Boodschappen\r\nALBERT HEIJN\t+BONUS\tJUMBO\tALBERT HEIJN\tjumbo\t\r\n@EINDE\r\n");
  // The first group equals the stored one, JUMBO and the lone ALBERT HEIJN are new, and "jumbo"
  // repeats a label this same line has just added. So the comparison must include labels merged a
  // moment ago.
  EXPECT_EQ(f.Import().LabelsAdded, 2);
  EXPECT_EQ(f.Of(s), (std::vector<std::string>{"albert heijn", "+Bonus", "JUMBO", "ALBERT HEIJN"}));
}

TEST(ImportLabelsImport, ASourceTakesAtMostTwoHundredLabelsAndNoHalfGroups) {
  LabelsFixture f;
  const int s = f.Bron("Vol");
  std::vector<std::string> many;
  for (int k = 1; k <= 198; ++k) many.push_back("L" + std::to_string(k));
  f.Labels(s, many);
  // With 198 labels present, the group A, +B, +C would make 201 and is passed over whole. D and E
  // still fit and bring the source to 200; F finds no room. A refused group therefore doesn't stop
  // the ones after it.
  f.Write(std::string(kHeader).append("@BRONNEN\r\n#Vol\r\nA\t+B\t+C\tD\tE\tF\t\r\n@EINDE\r\n"));
  EXPECT_EQ(f.Import().LabelsAdded, 2);
  const std::vector<std::string> now = f.Of(s);
  ASSERT_EQ(now.size(), 200u);
  EXPECT_EQ(now[198], "D");
  EXPECT_EQ(now[199], "E");
}

TEST(ImportLabelsImport, LabelsAreTrimmedAndCutToTwentyCharacters) {
  LabelsFixture f;
  f.Bron("Huur");
  // Trimming comes before cutting, otherwise the two leading spaces would use up two of the twenty
  // characters. The empty text between the two tabs is skipped and takes no place.
  f.Write(std::string(kHeader).append("@BRONNEN\r\n#Huur\r\n  WONINGSTICHTING DE HOOFDSTAD  \t\t KORT \t\r\n@EINDE\r\n"));
  f.Import();
  EXPECT_EQ(f.Of(1), (std::vector<std::string>{"WONINGSTICHTING DE H", "KORT"}));
}

TEST(ImportLabelsImport, OverwritingRemovesEverySourcesLabelsFirst) {
  LabelsFixture f;
  const int huur = f.Bron("Huur");
  const int water = f.Bron("Water");
  f.Labels(huur, {"OUD"});
  f.Labels(water, {"VITENS"});
  f.Write(std::string(kHeader).append("@BRONNEN\r\n#Huur\r\nNIEUW\t\r\n@EINDE\r\n"));
  // Water is not in the file and still loses its label: the clearing covers the whole book, not
  // just the sources the file names.
  f.Import(true);
  EXPECT_EQ(f.Of(huur), std::vector<std::string>{"NIEUW"});
  EXPECT_TRUE(f.Of(water).empty());
}

TEST(ImportLabelsImport, CounterpartiesKeepEightLabelSlots) {
  struct Case {
    const char* what;
    std::vector<std::string> before;
    bool overwrite;
    std::vector<std::string> after;
  };
  // The file offers a group of two, ENECO with +GAS, and the single STROOM. In the third case
  // closing the gap and trimming " 6 " leaves seven labels, so the pair doesn't fit but STROOM
  // takes the eighth slot.
  const std::vector<Case> cases = {
      {"full, not overwriting", {"1", "2", "3", "4", "5", "6", "7", "8"}, false, {"1", "2", "3", "4", "5", "6", "7", "8"}},
      {"full, overwriting", {"1", "2", "3", "4", "5", "6", "7", "8"}, true, {"ENECO", "+GAS", "STROOM", "", "", "", "", ""}},
      {"room for a single label only", {"1", "2", "3", "4", "5", "", " 6 ", "7"}, false,
       {"1", "2", "3", "4", "5", "6", "7", "STROOM"}},
      {"duplicate group kept once", {"eneco", "+gas"}, false, {"eneco", "+gas", "STROOM", "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    LabelsFixture f;
    f.Relatie("Eneco", c.before);
    // Eight fields, each ended by a tab; the five empty ones add no label.
    f.Write(std::string(kHeader).append("@RELATIES\r\n#Eneco\r\nENECO\t+GAS\tSTROOM\t\t\t\t\t\t\r\n@EINDE\r\n"));
    f.Import(c.overwrite);
    std::vector<std::string> slots(f.book.Relaties[1].Importlabels.begin(), f.book.Relaties[1].Importlabels.end());
    EXPECT_EQ(slots, c.after) << c.what;
  }
}

TEST(ImportLabelsImport, AccountNumbersFillOnlyEmptyOnesUnlessAlwaysOverwriting) {
  struct Case {
    int64_t before;
    bool always;
    int64_t after;
  };
  // An empty account is filled, a present one stays, and a present one is replaced when always is
  // on.
  for (const Case c : {Case{0, false, 417164300}, Case{5, false, 5}, Case{5, true, 417164300}}) {
    LabelsFixture f;
    f.Bron("Bank", c.before, c.before ? "5" : "");
    // The empty line after the account is the entry's labels line, here without labels.
    f.Write(std::string(kHeader).append("@BRONNEN\r\n#Bank\r\n$NL91ABNA0417164300\r\n\r\n@EINDE\r\n"));
    // Overwriting labels stays off: accounts have their own switch, and the third case shows that
    // it works alone.
    const TILImportResult r = f.Import(false, c.always);
    EXPECT_EQ(f.book.Bronnen[1].Rekeningnummer, c.after) << c.before << c.always;
    // Counts accounts really stored, so one that was kept adds nothing.
    EXPECT_EQ(r.RekNrsStored, c.after != c.before ? 1 : 0);
    if (c.after != c.before) {
      EXPECT_EQ(f.book.Bronnen[1].IBANRekeningnummer, "NL91ABNA0417164300");
    }
  }
}

TEST(ImportLabelsImport, AnInvalidAccountIsReportedAndTheLabelsStillCome) {
  LabelsFixture f;
  f.Bron("Bank");
  f.Write(std::string(kHeader).append("@BRONNEN\r\n#Bank\r\n$ABNANL2A\r\nBANK\t\r\n@EINDE\r\n"));
  // Always overwriting is on, so it is the invalid text, not an account already present, that
  // keeps the number at 0.
  const TILImportResult r = f.Import(false, true);
  EXPECT_EQ(r.RekNrsStored, 0);
  EXPECT_EQ(f.book.Bronnen[1].Rekeningnummer, 0);
  EXPECT_EQ(f.Of(1), std::vector<std::string>{"BANK"});
  ASSERT_EQ(f.host.Count(), 1u);
  // Found at position 0, meaning the message begins with the refused text; what follows is left
  // open.
  EXPECT_EQ(f.host.LastBox().message.rfind("ABNANL2A is geen geldig rekeningnummer.", 0), 0u);
}

// An account a bank writes as text has no number: the file's line is taken as the source's
// account field takes it (text kept, number 0), without a box, and counts as an account the
// source already has.
TEST(ImportLabelsImport, AnAccountWrittenAsTextIsTakenQuietly) {
  struct Case {
    const char* what;
    int64_t beforeNr;
    const char* beforeText;
    bool always;
    const char* afterText;  // the source's account afterwards
  };
  const Case cases[] = {
      {"a source without account takes it", 0, "", false, "TRIODOSBANK/0390123456"},
      {"a number stays", 5, "5", false, "5"},
      {"a number is replaced when always", 5, "5", true, "TRIODOSBANK/0390123456"},
      {"a text account stays", 0, "RABOBANK/0123", false, "RABOBANK/0123"},
      {"a text account is replaced when always", 0, "RABOBANK/0123", true, "TRIODOSBANK/0390123456"},
  };
  for (const Case& c : cases) {
    LabelsFixture f;
    f.Bron("Triodos", c.beforeNr, c.beforeText);
    f.Relatie("Eneco");
    // Source and counterparty get the same account line, to show that the two treat a text account
    // differently.
    f.Write(
        std::string(kHeader).append("@BRONNEN\r\n#Triodos\r\n$TRIODOSBANK/0390123456\r\nTRIODOS\t\r\n"
                                    "@RELATIES\r\n#Eneco\r\n$TRIODOSBANK/0390123456\r\nENECO\t\r\n@EINDE\r\n"));
    const TILImportResult r = f.Import(false, c.always);
    EXPECT_EQ(f.host.Count(), 0u) << c.what;
    const WBronnen& b = f.book.Bronnen[1];
    EXPECT_EQ(b.IBANRekeningnummer, c.afterText) << c.what;
    // Only the case that keeps "5" has a number; beside a text account the number is 0, also when
    // the text replaced a 5.
    EXPECT_EQ(b.Rekeningnummer, std::string(c.afterText) == "5" ? 5 : 0) << c.what;
    // At most 1, though the file holds two account lines: the counterparty's is not stored and so
    // not counted.
    EXPECT_EQ(r.RekNrsStored, std::string(c.afterText) != c.beforeText ? 1 : 0) << c.what;
    EXPECT_EQ(f.Of(1), std::vector<std::string>{"TRIODOS"}) << c.what;
    // A counterparty's account is a number: the text passes it by, quietly.
    EXPECT_EQ(f.book.Relaties[1].Rekeningnummer, 0) << c.what;
    EXPECT_EQ(f.book.Relaties[1].IBAN, "") << c.what;
    EXPECT_EQ(f.book.Relaties[1].Importlabels[0], "ENECO") << c.what;
  }
}

TEST(ImportLabelsImport, ASourcesTextAccountTravelsThroughTheFile) {
  LabelsFixture from;
  from.Bron("Triodos", 0, "TRIODOSBANK/0390123456");
  from.Bron("Kas", 0, "");
  ASSERT_TRUE(ExportIL(from.book, from.file, TILFlags{}));
  const std::string written = test::ReadFileBytes(from.file);
  // Searched as one piece, so the account must stand directly under the name of its source.
  EXPECT_NE(written.find("#Triodos\r\n$TRIODOSBANK/0390123456\r\n"), std::string::npos) << written;
  EXPECT_EQ(written.find("#Kas"), std::string::npos) << "a source without account or labels is left out";

  LabelsFixture to;
  to.Bron("TRIODOS");
  to.file = from.file;
  EXPECT_EQ(to.Import().RekNrsStored, 1);
  EXPECT_EQ(to.book.Bronnen[1].IBANRekeningnummer, "TRIODOSBANK/0390123456");
  EXPECT_EQ(to.book.Bronnen[1].Rekeningnummer, 0);
  EXPECT_EQ(to.host.Count(), 0u);
}

TEST(ImportLabelsImport, OfTwoSourcesWithOneNameTheLaterIsUpdated) {
  LabelsFixture f;
  f.Bron("Huur");
  f.Bron("Huur");
  f.Write(std::string(kHeader).append("@BRONNEN\r\n#Huur\r\nHUUR\t\r\n@EINDE\r\n"));
  f.Import();
  EXPECT_TRUE(f.Of(1).empty());
  EXPECT_EQ(f.Of(2), std::vector<std::string>{"HUUR"});
}

TEST(ImportLabelsImport, ChosenFlagsLimitWhatIsMerged) {
  LabelsFixture f;
  f.Bron("Bank");
  f.Relatie("Eneco");
  f.Write(std::string(kHeader) +
          "@BRONNEN\r\n#Bank\r\n$417164300\r\nBANK\t\r\n@RELATIES\r\n#Eneco\r\n$123456789\r\nENECO\t\r\n@EINDE\r\n");
  // The file holds all four kinds, and the choice is crossed: labels for the source, accounts for
  // the counterparty. What was not chosen must stay empty.
  f.Import(false, false, TILFlags{true, false, false, true});
  EXPECT_EQ(f.Of(1), std::vector<std::string>{"BANK"});
  EXPECT_EQ(f.book.Bronnen[1].Rekeningnummer, 0);
  EXPECT_EQ(f.book.Relaties[1].Importlabels[0], "");
  EXPECT_EQ(f.book.Relaties[1].Rekeningnummer, 123456789);
}

TEST(ImportLabelList, SortsBySourceThenPlaceAndFindsARun) {
  Book book;
  for (auto [bron, place] : {std::pair{3, 2}, {1, 1}, {3, 1}, {2, 1}, {1, 2}}) {
    ImportLabel l;
    l.BronNummer = bron;
    l.Positie = place;
    book.ImportLabels.Add(l);
  }
  // A first and last place can describe a source only when its labels stand together, so sorting
  // comes before the search.
  SortImportLabels(book);
  std::vector<std::pair<int, int>> order;
  for (const ImportLabel& l : book.ImportLabels) order.emplace_back(l.BronNummer, l.Positie);
  EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {3, 1}, {3, 2}}));
  // Start at -1, a value the search isn't expected to give, so outputs left unset would show.
  int first = -1, last = -1;
  FindBronImportLabels(book, 3, first, last);
  // Places count from 1: in the sorted list the labels of source 3 are the fourth and fifth.
  EXPECT_EQ(first, 4);
  EXPECT_EQ(last, 5);
  FindBronImportLabels(book, 7, first, last);
  // A source without labels gives 0 and 0, replacing the 4 and 5 of the previous search; 0 is not
  // a place in the list.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 0);
}

}  // namespace
}  // namespace kv
