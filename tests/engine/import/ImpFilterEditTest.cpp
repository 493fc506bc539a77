// The filter editor's logic: the column list of new and older filters, and the test import that
// books a sample straight into the book, making the sources it names.
#include <gtest/gtest.h>

#include "ImportFixture.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/import/KVImpFilterEdit.h"

namespace kv {
namespace {

// Answers the dialog "Importeer Overschrijving" from a list; records what it was shown.
struct ScriptedImportDialog : TFilterImportDialog {
  struct Answer {
    TAnswer answer;
    int van, naar;
  };
  std::vector<Answer> answers;
  std::vector<std::pair<int, int>> proposed;
  std::vector<int> years;
  TAnswer AskVanNaarBron(int year, TDateTime, const std::string&, std::string& omschrijving, int& van,
                         int& naar) override {
    years.push_back(year);
    proposed.emplace_back(van, naar);
    if (answers.empty()) return NietImporteren;
    const Answer a = answers.front();
    answers.erase(answers.begin());
    van = a.van;
    naar = a.naar;
    omschrijving += "(gekozen)";
    return a.answer;
  }
};

ImpFilterRec SampleFilter() {
  ImpFilterRec f = NewImpFilter(DutchFormatSettings());
  f.Kolommen.fill(0);
  const int kinds[] = {1, 2, 11, 12, 3, 25};
  for (std::size_t i = 0; i < std::size(kinds); ++i) f.Kolommen[i] = static_cast<uint8_t>(kinds[i]);
  f.Scheidingsteken = ';';
  return f;
}

class ImpFilterEdit : public ImportFixture {
protected:
  TFilterImportResult Run(const ImpFilterRec& f, const std::string& text) {
    return StartFilterImport(book, session, f, Write("sample.csv", text), dialog);
  }
  ScriptedImportDialog dialog;
};

TEST_F(ImpFilterEdit, ColumnListsOfNewAndOlderFilters) {
  const ImpFilterRec fresh = NewImpFilter(DutchFormatSettings());
  const std::vector<int> list = FilterColumnList(fresh);
  ASSERT_EQ(list.size(), 28u);
  for (int k = 1; k <= 28; ++k) EXPECT_EQ(list[static_cast<std::size_t>(k - 1)], k);
  ImpFilterRec saved = fresh;
  CollectFilterColumns(saved, list);
  EXPECT_EQ(saved.Kolommen, fresh.Kolommen);

  // A filter of an older version: kinds 1..18 and an ignored column.
  ImpFilterRec old = fresh;
  old.Kolommen.fill(0);
  for (int k = 1; k <= 18; ++k) old.Kolommen[static_cast<std::size_t>(k - 1)] = static_cast<uint8_t>(k);
  old.Kolommen[18] = 255;
  std::vector<int> expected;
  for (int k = 1; k <= 18; ++k) expected.push_back(k);
  expected.push_back(255);
  for (int k = 19; k <= 28; ++k) expected.push_back(k);
  EXPECT_EQ(FilterColumnList(old), expected);
  // One of a group present: that group is not appended.
  old.Kolommen[19] = 23;
  const std::vector<int> partial = FilterColumnList(old);
  EXPECT_EQ(std::count(partial.begin(), partial.end(), 22), 0);
  EXPECT_EQ(partial.back(), 28);
  // A full column list gets nothing more.
  ImpFilterRec full = fresh;
  full.Kolommen.fill(255);
  EXPECT_EQ(FilterColumnList(full).size(), 101u);
}

TEST_F(ImpFilterEdit, TestImportMakesSourcesBooksLinesAndSkipsTheOuterYears) {
  const int kas = build.Bron("Kas");
  book.SubPagNames[YearSlot(2024)][0] = "Hoofd";
  const TFilterImportResult r = Run(SampleFilter(),
                                    "01-03-2024;12,50;Kas;Boodschappen;Bakker;een opmerking\r\n"
                                    "02-03-2024;3,00;Kas;Boodschappen;Slager;\r\n"
                                    "01-01-1980;1,00;Kas;Oud;Te vroeg;\r\n"
                                    "31-12-2050;1,00;Kas;Nieuw;Te laat;\r\n"
                                    "05-05-2019;7,00;Kas;Boek;Ouder jaar;\r\n");
  EXPECT_EQ(r.Geimporteerd, 3);
  EXPECT_EQ(r.NietGeimporteerd, 0);
  EXPECT_EQ(r.LaatsteJaar, 2019);
  EXPECT_EQ(session.CurBoekjaar, 2019);
  // 2019 lies before the book years: they now start there.
  EXPECT_EQ(book.FirstBoekjaar, 2019);
  EXPECT_EQ(book.LastBoekjaar, 2026);
  const int boodschappen = FindBronByName(book, "Boodschappen");
  ASSERT_GT(boodschappen, kas);
  const WBronnen& b = book.Bronnen[boodschappen];
  // On the first unnamed sub-page of the year, first button of the first column.
  EXPECT_EQ(b.SubPagina[YearSlot(2024)], 2);
  EXPECT_EQ(b.ButtonX[YearSlot(2024)], 10);
  EXPECT_EQ(b.ButtonY[YearSlot(2024)], 10);
  EXPECT_EQ(book.SubPagNames[YearSlot(2024)][1], "Geimporteerd");
  EXPECT_EQ(book.SubPagNames[YearSlot(2024)][0], "Hoofd");
  // Kas was not active in 2019: it is made so, on that year's new page.
  EXPECT_EQ(book.Bronnen[kas].SubPagina[YearSlot(2019)], 1);
  EXPECT_EQ(book.Bronnen[FindBronByName(book, "Boek")].ButtonY[YearSlot(2019)], 60);
  // Nothing of the years 1980 and 2050 came in.
  EXPECT_EQ(FindBronByName(book, "Oud"), 0);
  EXPECT_EQ(FindBronByName(book, "Nieuw"), 0);
  int count = 0;
  for (WOSPointer os = book.FirstWOS(); os; os = os->Next()) {
    ++count;
    if (os->Omschrijving == "Bakker ") {
      EXPECT_EQ(os->VanBron, kas);
      EXPECT_EQ(os->NaarBron, boodschappen);
      EXPECT_DOUBLE_EQ(os->Bedrag, 12.5);
      EXPECT_EQ(GetRemarkText(book, os->OpmerkingNummer), "een opmerking");
    }
  }
  EXPECT_EQ(count, 3);
  const auto msgs = host.Messages();
  EXPECT_NE(std::find(msgs.begin(), msgs.end(), "3 overschrijvingen succesvol geimporteerd."), msgs.end());
}

TEST_F(ImpFilterEdit, ManyNewSourcesWidenTheYearsSheetUpTo5000) {
  struct Case {
    int sources;
    int before;
    int width;
  };
  const Case cases[] = {{36, 600, 600}, {37, 600, 1000}, {37, 1800, 1800}, {1000, 600, 5000}};
  for (const Case& c : cases) {
    book.Bronnen.Clear();
    build.Bron("Kas");
    book.Tables.YearSheetSizes[YearSlot(2025)].Breedte = static_cast<uint16_t>(c.before);
    std::string text;
    for (int i = 0; i < c.sources; ++i) text += "01-02-2025;1,00;Kas;Post " + std::to_string(i) + ";x;\r\n";
    const TFilterImportResult r = Run(SampleFilter(), text);
    EXPECT_EQ(r.Geimporteerd, c.sources) << c.sources;
    EXPECT_EQ(book.Tables.YearSheetSizes[YearSlot(2025)].Breedte, c.width) << c.sources << " " << c.before;
  }
  // The 37th source opens the fifth column of buttons.
  EXPECT_EQ(book.Bronnen[FindBronByName(book, "Post 35")].ButtonX[YearSlot(2025)], 610);
  EXPECT_EQ(book.Bronnen[FindBronByName(book, "Post 36")].ButtonX[YearSlot(2025)], 810);
  EXPECT_EQ(book.Bronnen[FindBronByName(book, "Post 36")].ButtonY[YearSlot(2025)], 10);
}

TEST_F(ImpFilterEdit, AfterFiveFailedLinesTheQuestionComesOnce) {
  // Eleven lines whose source number is no number fail; the twelfth is booked after "Ja".
  ImpFilterRec f = SampleFilter();
  f.Kolommen[6] = 13;
  std::string text;
  for (int i = 0; i < 11; ++i) text += "01-03-2024;1,00;Kas;Boodschappen;x;;geen nummer\r\n";
  text += "01-03-2024;1,00;Kas;Boodschappen;x;;\r\n";
  host.Answer(mrYes);
  TFilterImportResult r = Run(f, text);
  EXPECT_EQ(r.Geimporteerd, 1);
  int asked = 0;
  for (const auto& m : host.Messages()) asked += m.rfind("Bij het importeren van 5 overschrijvingen", 0) == 0;
  EXPECT_EQ(asked, 1);
  // "Nee" ends the import there.
  host.Clear();
  host.Answer(mrNo);
  r = Run(f, text);
  EXPECT_EQ(r.Geimporteerd, 0);
}

TEST_F(ImpFilterEdit, UnknownSourcesAreAskedForWhenTheFilterSaysSo) {
  const int kas = build.Bron("Kas");
  const int winkel = build.Bron("Winkel", 6);
  ImpFilterRec f = SampleFilter();
  f.VraagBronnen = 1;
  dialog.answers = {{TFilterImportDialog::Boeken, kas, winkel},
                    {TFilterImportDialog::Boeken, kas, kas},
                    {TFilterImportDialog::NietImporteren, kas, winkel},
                    {TFilterImportDialog::Stoppen, kas, winkel}};
  const TFilterImportResult r = Run(f,
                                    "01-03-2024;1,00;Kas;Onbekend;Een;\r\n"
                                    "02-03-2024;1,00;Onbekend;Kas;Twee;\r\n"
                                    "03-03-2024;1,00;Onbekend;Kas;Drie;\r\n"
                                    "04-03-2024;1,00;Onbekend;Kas;Vier;\r\n"
                                    "05-03-2024;1,00;Onbekend;Kas;Vijf;\r\n");
  ASSERT_EQ(dialog.proposed.size(), 4u);  // the fifth line is not reached
  EXPECT_EQ(dialog.proposed[0], std::make_pair(kas, 0));
  EXPECT_EQ(dialog.proposed[1], std::make_pair(0, kas));
  EXPECT_EQ(dialog.years[0], 2024);
  EXPECT_TRUE(r.Gestopt);
  EXPECT_EQ(r.Geimporteerd, 1);
  EXPECT_EQ(r.NietGeimporteerd, 2);  // skipped and stopped; the same-source line is refused apart
  EXPECT_EQ(FindBronByName(book, "Onbekend"), 0);  // asking makes no sources
  ASSERT_TRUE(book.FirstWOS());
  EXPECT_EQ(book.FirstWOS()->Omschrijving, "Een (gekozen)");
  int warned = 0;
  for (const auto& m : host.Messages()) warned += m.find("VanBron gelijk is aan de Naarbron") != std::string::npos;
  EXPECT_EQ(warned, 1);
}

}  // namespace
}  // namespace kv
