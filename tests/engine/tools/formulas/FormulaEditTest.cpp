// The formula editor's rules without its window: the working lines and their bound of 40, what
// storing refuses and what it writes (the last line always "="), names unique per year in any
// case, new formulas that carry over the look and lines of the latest other year with their
// group lines re-pointed, deleting one year's formula and the list of "Kopieer formule".
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KZFormules.h"
#include "engine/core/records/WFormula.h"
#include "engine/platform/KVClock.h"
#include "engine/tools/formulas/KVFormulaEdit.h"

namespace kv {
namespace {

// Runs the formula editor's functions on a book of 2019 to 2021, with 2021 as the editor's year.
// Edits are made in a TFormulaLines and a TFormulaLook, which are working copies; the record in
// the book changes when StoreFormula accepts them. The scripted host records the message boxes of
// refusals, so a test clears it before it counts again. Formula indices and CurLine count from 1,
// while the Terms array counts from 0.
class FormulaEdit : public ::testing::Test {
protected:
  static constexpr int kYear = 2021;

  FormulaEdit() {
    BookBuilder b(book, 2019, 2021);
    bank = b.Bron("Bank", 1);
    huur = b.Bron("Huur", 4);
    session.CurBoekjaar = kYear;
  }

  // A number line with constant `value` and operator `op`.
  static FormulaTerm Getal(double value, uint8_t op = 1) {
    // The operator stands behind its own number and links it to the next line, which is why a
    // closing line carries 5, the "=". Getal(2, 3) followed by Getal(3, 5) is 2 * 3 = 6.
    FormulaTerm t;
    t.Type = 4;
    t.SaldoType = 1;
    t.Constante = value;
    t.Bewerkingsteken = op;
    return t;
  }
  // Puts the record straight into the book without going through StoreFormula, so a test can also
  // create formulas that would be refused there. The copy into Terms has no bound of its own: keep
  // the list within WFormula::kMaxTerms. The returned index is valid until an earlier formula is
  // deleted.
  int Formula(const std::string& naam, int year, std::vector<FormulaTerm> terms) {
    WFormula f;
    f.Naam = naam;
    f.Jaar = static_cast<uint16_t>(year);
    f.TermCount = static_cast<int>(terms.size());
    for (std::size_t k = 0; k < terms.size(); ++k) f.Terms[k] = terms[k];
    return book.Formules.Add(f);
  }

  Book book;
  TFixedClock clock{EncodeDate(2021, 6, 1)};
  Session session{clock};
  ScriptedDialogHost host;
  int bank = 0, huur = 0;
};

TEST_F(FormulaEdit, LinesAreInsertedBeforeTheCurrentOneAndNeverBeyondForty) {
  TFormulaLines lines;
  ASSERT_TRUE(InsertFormulaLine(lines, bank));
  EXPECT_EQ(lines.Count, 1);
  EXPECT_EQ(lines.CurLine, 1);
  EXPECT_EQ(lines.Line(1).TypeNummer, bank);
  EXPECT_EQ(lines.Line(1).SaldoType, 5);
  EXPECT_EQ(lines.Line(1).Bewerkingsteken, 1);
  // Before the current line: the old line moves down.
  lines.Line(1).Constante = 11;
  // CurLine stays 1 and therefore points at the new line afterwards; the constant 11 set above
  // identifies the old line in position 2.
  ASSERT_TRUE(InsertFormulaLine(lines, huur));
  EXPECT_EQ(lines.CurLine, 1);
  EXPECT_EQ(lines.Line(1).TypeNummer, huur);
  EXPECT_EQ(lines.Line(2).Constante, 11);
  // On "<Nieuwe regel>" the line is appended.
  lines.CurLine = lines.Count + 1;
  // Count is 2 here, so CurLine 3 lies just past the last line. After the insert the same number
  // denotes a real line.
  ASSERT_TRUE(InsertFormulaLine(lines, bank));
  EXPECT_EQ(lines.CurLine, 3);
  EXPECT_EQ(lines.Count, 3);

  while (lines.Count < kFormulaMaxLines) ASSERT_TRUE(InsertFormulaLine(lines, bank));
  // Filling up to the bound raised no box, so the single box counted below belongs to the refused
  // insert.
  EXPECT_EQ(host.Count(), 0u);
  // A copy, not a reference: a reference would follow any change made by the refused insert and
  // the comparison would prove nothing.
  const std::array<FormulaTerm, WFormula::kMaxTerms> before = lines.Terms;
  EXPECT_FALSE(InsertFormulaLine(lines, bank));
  EXPECT_EQ(lines.Count, 40);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, FormulaTooManyLinesText());
  EXPECT_EQ(lines.Terms[39].Constante, before[39].Constante);

  // Deleting the last line makes the new last one current.
  lines.CurLine = 40;
  ASSERT_TRUE(DeleteFormulaLine(lines));
  EXPECT_EQ(lines.Count, 39);
  EXPECT_EQ(lines.CurLine, 39);
  lines.CurLine = 40;  // "<Nieuwe regel>"
  // With 39 lines left, position 40 holds no line to delete, so the call returns false.
  EXPECT_FALSE(DeleteFormulaLine(lines));
}

TEST_F(FormulaEdit, AnotherFormulasLinesGoInOnlyWhenTheyFit) {
  // One name in two years gives two groups with their own indices, so the test can see the
  // inserted line move from the 2020 group to the 2021 one.
  const int groep21 = GroepBuilder(book).Groep("Wonen", kYear, {huur});
  const int groep20 = GroepBuilder(book).Groep("Wonen", 2020, {huur});
  FormulaTerm g;
  g.Type = 2;
  g.TypeNummer = groep20;
  g.SaldoType = 3;
  const int other = Formula("Lasten", 2020, {Getal(1), g, Getal(3, 5)});
  TFormulaLines lines;
  InsertFormulaLine(lines, bank);
  InsertFormulaLine(lines, bank);
  lines.Line(1).Constante = 100;
  lines.CurLine = 2;
  ASSERT_TRUE(InsertFormulaLines(book, lines, other, kYear));
  EXPECT_EQ(lines.Count, 5);
  EXPECT_EQ(lines.CurLine, 1);
  EXPECT_EQ(lines.Line(1).Constante, 100) << "the lines before the current one stay";
  EXPECT_EQ(lines.Line(2).Constante, 1);
  EXPECT_EQ(lines.Line(3).TypeNummer, groep21) << "the group of the editor's year";
  EXPECT_EQ(lines.Line(4).Constante, 3);
  EXPECT_EQ(lines.Line(5).Type, 1);

  // 38 + 3 lines would pass 40: nothing goes in.
  while (lines.Count < 38) InsertFormulaLine(lines, bank);
  host.Clear();
  const int count = lines.Count;
  // The bound is tested for the whole set: two more lines would still fit, yet no partial insert
  // is made.
  EXPECT_FALSE(InsertFormulaLines(book, lines, other, kYear));
  EXPECT_EQ(lines.Count, count);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, FormulaTooManyLinesText());
}

TEST_F(FormulaEdit, StoringClosesWithEqualsAndRefusesWhatDoesNotCheck) {
  const int f = Formula("Netto", kYear, {});
  struct Case {
    const char* what;
    std::vector<FormulaTerm> terms;
    bool stored;
    const char* message;
  } cases[] = {
      {"no lines", {}, true, ""},
      {"the last line's operator becomes \"=\"", {Getal(2, 3), Getal(3, 1)}, true, ""},
      {"\"=\" before the last line", {Getal(2, 5), Getal(3, 1)}, false,
       "Er bevindt zich een fout in de formule: \"=\"-tekens mogen alleen op de laatste regel gebruikt worden De "
       "formule wordt niet opgeslagen!"},
  };
  for (const Case& c : cases) {
    host.Clear();
    // A marker value: a refused store must leave the 7, while an accepted one must replace it by
    // the real number of lines, even by 0 for the case without lines. It is set again for each
    // case because the cases share one record.
    book.Formules[f].TermCount = 7;
    TFormulaLook look = LoadFormulaLook(book, f);
    TFormulaLines lines;
    // Fills the array directly, so the operators reach StoreFormula exactly as the case gives them
    // and not with the defaults of InsertFormulaLine.
    for (const FormulaTerm& t : c.terms) lines.Terms[static_cast<std::size_t>(lines.Count++)] = t;
    EXPECT_EQ(StoreFormula(book, f, kYear, look, lines), c.stored) << c.what;
    if (!c.stored) {
      EXPECT_EQ(book.Formules[f].TermCount, 7) << c.what << ": nothing stored";
      ASSERT_EQ(host.Count(), 1u);
      EXPECT_EQ(host.LastBox().message, c.message);
      continue;
    }
    EXPECT_EQ(host.Count(), 0u) << c.what;
    const WFormula& r = book.Formules[f];
    ASSERT_EQ(r.TermCount, static_cast<int>(c.terms.size())) << c.what;
    // Without lines there is no last one to look at: 0 - 1 in size_t wraps to the largest value
    // and would index far outside the array.
    if (r.TermCount > 0) {
      EXPECT_EQ(r.Terms[static_cast<std::size_t>(r.TermCount) - 1].Bewerkingsteken, 5) << c.what;
      // The stored lines are 2 with operator 3 and 3 with "=", so the result is 2 * 3 = 6; the
      // operator 1 that the last line came with has no effect.
      EXPECT_EQ(CalcFormulaForYear(book, session, f, kYear), 6);
    } else {
      EXPECT_EQ(CalcFormulaForYear(book, session, f, kYear), 0) << "a formula without lines is worth 0";
    }
  }
}

TEST_F(FormulaEdit, StoringWritesTheLookAndNamesStayUniquePerYearInAnyCase) {
  Formula("Netto", kYear, {});
  Formula("Vakantie", 2020, {});
  const int f = Formula("Bruto", kYear, {Getal(1, 5)});
  const struct {
    const char* naam;
    const char* warning;
  } refused[] = {
      {"", "De naam moet minstens 1 teken lang zijn!"},
      {"nETTO", "Er bestaat al een Formule met de naam \"nETTO\" in het jaar 2021! Kies een andere naam."},
  };
  for (const auto& c : refused) {
    host.Clear();
    TFormulaLook look = LoadFormulaLook(book, f);
    look.Naam = c.naam;
    // The lines are loaded unchanged and do check, so the name is the sole reason for the refusal.
    // The box repeats the name as typed, not as the existing formula spells it.
    EXPECT_FALSE(StoreFormula(book, f, kYear, look, LoadFormulaLines(book, f))) << c.naam;
    ASSERT_EQ(host.Count(), 1u);
    EXPECT_EQ(host.LastBox().message, c.warning);
    EXPECT_EQ(book.Formules[f].Naam, "Bruto");
  }
  // Another year's name is free; the look goes into the record.
  TFormulaLook look = LoadFormulaLook(book, f);
  look.Naam = "Vakantie";
  look.Button = true;
  look.SubPagina = 3;
  look.Kleur = 0x123456;
  look.WidthOn = true;
  look.Width = 250;
  look.Decimalen = 4;
  look.GebruikEenheid = true;
  look.Eenheid = "kWh per dag";  // cut to ten characters
  ASSERT_TRUE(StoreFormula(book, f, kYear, look, LoadFormulaLines(book, f)));
  const WFormula& r = book.Formules[f];
  EXPECT_EQ(r.Naam, "Vakantie");
  EXPECT_EQ(r.Button, 1);
  EXPECT_EQ(r.SubPagina, 3);
  EXPECT_EQ(r.Achtergrondkleur, 0x123456);
  EXPECT_EQ(r.ButtonBreedte, 250);
  EXPECT_EQ(r.Decimalen, 4);
  EXPECT_EQ(r.GebruikEenheid, 1);
  EXPECT_EQ(r.Eenheid, "kWh per da");
  // Not shown as a button: no sub-page, no width when its box is off.
  look.Button = false;
  look.WidthOn = false;
  ASSERT_TRUE(StoreFormula(book, f, kYear, look, LoadFormulaLines(book, f)));
  EXPECT_EQ(book.Formules[f].SubPagina, 0);
  EXPECT_EQ(book.Formules[f].ButtonBreedte, 0);
  // No formula shown: nothing to store.
  EXPECT_FALSE(StoreFormula(book, 0, kYear, LoadFormulaLook(book, 0), TFormulaLines{}));
}

TEST_F(FormulaEdit, ANewFormulaTakesTheLatestOtherYearsLookAndLinesWithItsGroups) {
  const int wonen19 = GroepBuilder(book).Groep("Wonen", 2019, {huur});
  const int wonen20 = GroepBuilder(book).Groep("Wonen", 2020, {huur});
  const int wonen21 = GroepBuilder(book).Groep("WONEN", kYear, {huur});
  const int auto20 = GroepBuilder(book).Groep("Auto", 2020, {huur});
  FormulaTerm groepLine;
  groepLine.Type = 2;
  groepLine.SaldoType = 4;
  FormulaTerm g19 = groepLine, g20 = groepLine, gAuto = groepLine;
  g19.TypeNummer = wonen19;
  g20.TypeNummer = wonen20;
  gAuto.TypeNummer = auto20;
  gAuto.Bewerkingsteken = 5;
  // Only two lines against the three of 2020: the TermCount of 3 checked below shows that the
  // later year served as the model.
  Formula("Lasten", 2019, {g19, Getal(1, 5)});
  const int model = Formula("lasten", 2020, {g20, Getal(2, 2), gAuto});
  book.Formules[model].Achtergrondkleur = 0xABCDEF;
  book.Formules[model].Decimalen = 0;
  book.Formules[model].Eenheid = "m3";
  book.Formules[model].GebruikEenheid = 1;
  book.Formules[model].ButtonBreedte = 300;
  book.Formules[model].Button = 1;

  // The refusal comes back as text and an empty string means the name is free. It looks at the
  // given year alone: "lasten" of 2020 blocks "LASTEN" in 2020 but not in 2021.
  EXPECT_EQ(NewFormulaNameRefusal(book, 2020, "LASTEN"),
            "Er bestaat al een Formule in 2020 met de naam \"LASTEN\" ! Kies een andere naam.");
  EXPECT_EQ(NewFormulaNameRefusal(book, kYear, "LASTEN"), "");
  const int f = NewFormula(book, session, kYear, "Lasten");
  const WFormula& r = book.Formules[f];
  EXPECT_EQ(r.Jaar, kYear);
  EXPECT_EQ(r.Naam, "Lasten");
  EXPECT_EQ(r.Achtergrondkleur, 0xABCDEF);
  EXPECT_EQ(r.Decimalen, 0);
  EXPECT_EQ(r.Eenheid, "m3");
  EXPECT_EQ(r.GebruikEenheid, 1);
  EXPECT_EQ(r.ButtonBreedte, 300);
  EXPECT_EQ(r.Button, 1);
  EXPECT_EQ(r.ButtonX, -1) << "to be placed";
  ASSERT_EQ(r.TermCount, 3);
  // The model's line pointed at "Wonen" of 2020. Group indices belong to one year, so the copy
  // looks up the name in 2021 and finds "WONEN".
  EXPECT_EQ(r.Terms[0].TypeNummer, wonen21) << "the same name in another case";
  EXPECT_EQ(r.Terms[1].Constante, 2);
  // A group without a namesake becomes -1 and does not keep the 2020 index. The line itself stays,
  // so the count remains 3 and CheckFormula reports code 5 until the user picks a group.
  EXPECT_EQ(r.Terms[2].TypeNummer, -1) << "the last line too: the year has no \"Auto\"";
  EXPECT_EQ(CheckFormula(book, r.Terms, r.TermCount, kYear), 5);
  EXPECT_EQ(FormulaErrorText(5), "De formule verwijst naar een onbekende groep");

  // Without another year: the defaults, and no button outside the current book year.
  const int fresh = NewFormula(book, session, 2020, "Nieuw");
  const WFormula& n = book.Formules[fresh];
  EXPECT_EQ(n.TermCount, 0);
  EXPECT_EQ(n.Decimalen, 2);
  EXPECT_EQ(n.Eenheid, session.Regional.OldValutaSymbol);
  EXPECT_EQ(n.Button, 0);
  EXPECT_EQ(n.Achtergrondkleur, book.Opties.ColorBron);
  // Looks at the tail of Image alone, from byte 1047 to the end; the bytes before it are not
  // compared.
  EXPECT_TRUE(std::all_of(n.Image.begin() + 1047, n.Image.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(FormulaEdit, DeletingTakesOnlyThatYearsFormula) {
  Formula("Netto", 2020, {});
  const int f = Formula("Netto", kYear, {});
  const int later = Formula("Later", kYear, {});
  EXPECT_EQ(DeleteFormulaQuestion("Netto"), "De Formule \"Netto\" wordt verwijderd! Doorgaan?");
  // Later records move down one place: "Later" goes from index 3 to 2, hence later - 1 below. An
  // index kept across a delete has to be adjusted in the same way.
  DeleteFormula(book, f);
  ASSERT_EQ(book.Formules.Count(), 2);
  EXPECT_EQ(book.Formules[1].Jaar, 2020);
  EXPECT_EQ(book.Formules[later - 1].Naam, "Later");
  EXPECT_EQ(FormulaNamesOfYear(book, kYear), std::vector<std::string>{"Later"});
}

TEST_F(FormulaEdit, TheCopyListNamesEveryOtherFormulaWithItsYear) {
  const int shown = Formula("Netto", kYear, {});
  const int a = Formula("netto", 2020, {});
  const int b = Formula("Auto [oud]", 2019, {});
  // The formula being shown is left out, and the entries do not follow the order in which the
  // formulas were added.
  const std::vector<std::string> entries = CopyFormulaEntries(book, shown);
  EXPECT_EQ(entries, (std::vector<std::string>{"Auto [oud] [2019]", "netto [2020]"}));
  // The name has brackets of its own, so the year must come from the last pair: "Auto [oud]
  // [2019]" is the name "Auto [oud]" in 2019.
  EXPECT_EQ(FormulaOfCopyEntry(book, entries[0]), b);
  EXPECT_EQ(FormulaOfCopyEntry(book, entries[1]), a);
  // "20x1" is not a year, so no formula matches; the answer is -1, not 0.
  EXPECT_EQ(FormulaOfCopyEntry(book, "Netto [20x1]"), -1);
}

}  // namespace
}  // namespace kv
