#include <gtest/gtest.h>

#include "ImportSessionFixture.h"
#include "engine/import/KVImportChecks.h"
#include "engine/import/recognition/KVRaadRelatie.h"

namespace kv {
namespace {

using ImportSession = ImportSessionFixture;

// The session keeps what the sources answered for the duplicate choice of a line and for the
// replacing of codes until the book or its records are said to have changed: on a table of
// lines, source flags and window options it answers as the walk over the sources, with and
// without its memory, also after a source was edited and the change was told.
TEST_F(ImportSession, TheSourcesChoicesAnswerAsTheWalkOverTheSources) {
  const int oud = build.Bron("Oude bank", 1, {2024});  // the same account, active in 2024 only
  book.Bronnen[oud].Rekeningnummer = kOwn;
  const ImportRec lines[] = {Line(D(2026, 3, 1), -5, "a"), Line(D(2024, 3, 1), -5, "b"),
                             Line(D(2026, 3, 1), -5, "c", kOther), Line(D(2019, 3, 1), -5, "d")};
  struct TEdit {
    int bron;
    uint8_t flag;
    uint8_t vervang;
    bool option;
  } edits[] = {{bank, 0, 0, false}, {bank, 0, 0, true}, {bank, 1, 1, true}, {bank, 2, 0, false},
               {oud, 1, 0, true},  {oud, 2, 1, false}, {salaris, 2, 1, true}};
  TImportSession plain(ctx);
  plain.UseIndexes = false;
  for (const TEdit& e : edits) {
    book.Bronnen[e.bron].DubbeleOSNietImporteren = e.flag;
    book.Bronnen[e.bron].VervangCode = e.vervang;
    ctx.DubbeleNietImporteren = e.option;  // the window's option is read anew every time
    imp.RecordsChanged();
    for (const ImportRec& r : lines) {
      SCOPED_TRACE(testing::Message() << e.bron << " " << int(e.flag) << " " << e.option << " " << r.BoekDatum
                                      << " " << r.EigenRekNr);
      const bool walk = CheckDoNotImpDoubles(ctx, r);
      EXPECT_EQ(imp.DoNotImpDoubles(r), walk);
      EXPECT_EQ(imp.DoNotImpDoubles(r), walk) << "asked again";
      EXPECT_EQ(plain.DoNotImpDoubles(r), walk);
    }
    EXPECT_EQ(imp.CodeVervangen(), CodeVervangenInBoek(book));
  }
  // The source's flag is read every time; the source itself is kept until a change is told:
  // BookChanged forgets it too.
  book.Bronnen[bank].DubbeleOSNietImporteren = 1;
  EXPECT_FALSE(imp.DoNotImpDoubles(lines[0]));
  book.Bronnen[bank].Rekeningnummer = kOther;  // no longer the line's bank account
  ASSERT_TRUE(CheckDoNotImpDoubles(ctx, lines[0]));
  EXPECT_FALSE(imp.DoNotImpDoubles(lines[0])) << "the change was not told";
  imp.BookChanged();
  EXPECT_TRUE(imp.DoNotImpDoubles(lines[0]));
}

TEST_F(ImportSession, TheComposedDescriptionFollowsItsSixOrders) {
  Add(Line(D(2026, 3, 1), -10, "Huur maart"));
  imp.AutoBronherkenning = false;
  Loaded();
  imp.Fields.Naam = "Verhuurder";
  imp.Fields.RelatieInOmschr = true;
  imp.Fields.TegenRekening = "NL02ABNA0123456789";
  imp.Fields.TegenRekeningInOmschr = true;
  const char* expected[7] = {"",
                             "Huur maart \r\nVerhuurder \r\nNL02ABNA0123456789",
                             "Huur maart \r\nNL02ABNA0123456789 \r\nVerhuurder",
                             "NL02ABNA0123456789 \r\nHuur maart \r\nVerhuurder",
                             "NL02ABNA0123456789 \r\nVerhuurder \r\nHuur maart",
                             "Verhuurder \r\nHuur maart \r\nNL02ABNA0123456789",
                             "Verhuurder \r\nNL02ABNA0123456789 \r\nHuur maart"};
  for (int order = 1; order <= 6; ++order) {
    imp.OmschrijvingVolgorde = order;
    imp.MakeOmschrijving();
    EXPECT_EQ(imp.OSOmschrijving, expected[order]) << order;
  }
  // Unticked parts leave no empty line; format 1 gives no code field of its own, so the code
  // field is appended when "Code importeren" is on.
  imp.OmschrijvingVolgorde = 3;
  imp.Fields.TegenRekeningInOmschr = false;
  imp.Fields.Code = "HUUR";
  imp.MakeOmschrijving();
  EXPECT_EQ(imp.OSOmschrijving, "Huur maart \r\nVerhuurder HUUR");
  imp.CodeImporteren = false;
  imp.MakeOmschrijving();
  EXPECT_EQ(imp.OSOmschrijving, "Huur maart \r\nVerhuurder");
}

TEST_F(ImportSession, NavigationShowsOnlyNewLinesUnlessAskedOtherwise) {
  for (int i = 0; i < 5; ++i) Add(Line(D(2026, 3, 1 + i), -(10.0 + i), "regel " + std::to_string(i)));
  BookedFrom(0, bank, boodschappen);
  BookedFrom(2, bank, boodschappen);
  BookedFrom(4, bank, boodschappen);
  imp.AutoBronherkenning = false;
  Loaded();
  EXPECT_EQ(ctx.CurIndex, 1);  // the first new line
  EXPECT_EQ(imp.StatusTekst, "Nog niet geïmporteerd");
  imp.UpdateFields(TImportMove::Next);
  EXPECT_EQ(ctx.CurIndex, 3);
  imp.UpdateFields(TImportMove::Next);  // none after 3: back from the end
  EXPECT_EQ(ctx.CurIndex, 3);
  imp.UpdateFields(TImportMove::Last);  // backwards from the last line
  EXPECT_EQ(ctx.CurIndex, 3);
  imp.UpdateFields(TImportMove::First);
  EXPECT_EQ(ctx.CurIndex, 1);
  imp.UpdateFields(TImportMove::Prev);  // none before 0: forward from the start
  EXPECT_EQ(ctx.CurIndex, 1);
  // Ctrl shows a line that is not new, with the history's text.
  imp.UpdateFields(TImportMove::Next, false, false, true, true);
  EXPECT_EQ(ctx.CurIndex, 2);
  EXPECT_EQ(imp.StatusTekst.rfind("Reeds geïmporteerd: ", 0), 0u);
  // Without "only new" every line is shown.
  imp.AlleenNieuwe = false;
  imp.UpdateFields(TImportMove::First);
  EXPECT_EQ(ctx.CurIndex, 0);

  // All lines handled: the fields are cleared, and the message comes unless Ctrl or Shift is held.
  imp.AlleenNieuwe = true;
  BookedFrom(1, bank, boodschappen);
  BookedFrom(3, bank, boodschappen);
  imp.BookChanged();
  host.Clear();
  imp.UpdateFields(TImportMove::Stay, true);
  EXPECT_TRUE(imp.GeenNieuwe);
  EXPECT_EQ(ctx.CurIndex, 0);
  EXPECT_TRUE(imp.OSOmschrijving.empty());
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message.rfind("Geen nieuwe overschrijvingen gevonden!", 0), 0u);
  imp.UpdateFields(TImportMove::Stay, true, false, true, false, true);
  EXPECT_EQ(host.Count(), 1u);
  EXPECT_TRUE(imp.CheckImportComplete());
}

TEST_F(ImportSession, CountsTellNewImportedAndSuspectedDoubles) {
  ImportRec a = Line(D(2026, 3, 1), -25, "naar spaar");
  a.TegenRekNr = kOther;
  ImportRec b = Line(D(2026, 3, 1), 25, "van bank", kOther);  // the same transfer seen from the other account
  b.TegenRekNr = kOwn;
  Add(a);
  Add(b);
  Add(Line(D(2026, 3, 2), -5, "booked"));
  Add(Line(D(2026, 3, 3), -6, "nieuw"));
  BookedFrom(2, bank, boodschappen);
  ctx.DubbeleNietImporteren = true;
  imp.AutoBronherkenning = false;
  Loaded();
  EXPECT_EQ(imp.Counts.Aantal, 4);
  EXPECT_EQ(imp.Counts.Nieuw, 2);
  EXPECT_EQ(imp.Counts.MogelijkDubbel, 1);
  EXPECT_EQ(imp.LineState(1), TImportLineState::Double);
  EXPECT_EQ(imp.LineState(2), TImportLineState::Imported);
  EXPECT_FALSE(imp.IsNewLine(1));  // a double that stays out is not new
  ctx.DubbeleNietImporteren = false;
  EXPECT_TRUE(imp.IsNewLine(1));

  // Indexed and plain give the same answers.
  TImportCounts indexed = imp.CountLines();
  imp.UseIndexes = false;
  TImportCounts plain = imp.CountLines();
  EXPECT_EQ(indexed.Nieuw, plain.Nieuw);
  EXPECT_EQ(indexed.MogelijkDubbel, plain.MogelijkDubbel);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(imp.LineImported(i) == -1, Rec(i).Omschrijving != "booked");
}

TEST_F(ImportSession, TheBalanceLineRunsFromTheLastYearsBalance) {
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(salaris, bank, D(2026, 1, 5), 1000, "start")));
  ImportRec l0 = Line(D(2026, 3, 1), -100, "een");
  ImportRec l1 = Line(D(2026, 3, 2), 50, "twee");
  ImportRec l2 = Line(D(2026, 3, 3), -30, "drie");
  Add(l0);
  Add(l1);
  Add(l2);
  imp.AutoBronherkenning = false;
  imp.AlleenNieuweOptie = imp.AlleenNieuwe = false;
  Loaded();
  EXPECT_EQ(imp.EigenBron, bank);
  EXPECT_EQ(imp.Fields.VanBron, bank);  // a debit line: the own source pays
  EXPECT_EQ(imp.Saldo.Tekst, "1.000,00 - 100,00 = 900,00");
  imp.UpdateFields(TImportMove::Next);
  EXPECT_EQ(imp.Fields.NaarBron, bank);
  EXPECT_EQ(imp.Saldo.Tekst, "900,00 + 50,00 = 950,00");

  // A later line already booked is given back first: the year's balance (970) holds it, the
  // running balance before line 1 does not.
  BookedFrom(2, bank, boodschappen);
  imp.BookChanged();
  imp.UpdateFields(TImportMove::Stay);
  EXPECT_EQ(imp.Saldo.Tekst, "900,00 + 50,00 = 950,00");

  // The bank's own balance: red from one cent difference on.
  struct Case {
    double saldo;
    bool rood;
  } cases[] = {{950.0, false}, {950.005, false}, {950.01, true}, {949.99, true}};
  for (const Case& c : cases) {
    ctx.ImportRecs[1].Saldo = c.saldo;
    ctx.ImportRecs[1].SaldoBekend = true;
    imp.UpdateFields(TImportMove::Stay);
    EXPECT_EQ(imp.Saldo.Rood, c.rood) << c.saldo;
    EXPECT_NE(imp.Saldo.Tekst.find(" (Geïmporteerd: "), std::string::npos);
  }

  // No own source: "?", and the information once per window.
  host.Clear();
  ctx.ImportRecs[0].EigenRekNr = 5;
  imp.UpdateFields(TImportMove::First);
  EXPECT_EQ(imp.Saldo.Tekst, "?");
  EXPECT_EQ(imp.Fields.VanBron, 0);
  EXPECT_EQ(host.Count(), 1u);
  imp.UpdateFields(TImportMove::Stay);
  EXPECT_EQ(host.Count(), 1u);
}

// The texts of the shown line that follow from the line alone.
using ImportLineTexts = ImportFixture;

TEST_F(ImportLineTexts, OwnAccountText) {
  const int bank = build.Bron("Betaalrekening", 1);
  book.Bronnen[bank].IBANRekeningnummer = "NL91ABNA0417164300";
  ImportRec rec;
  rec.EigenRekening = "NL91ABNA0417164300";
  rec.EigenRekNr = 417164300;
  EXPECT_EQ(OwnAccountText(book, rec, 3, false), "NL91ABNA0417164300");
  rec.EigenRekNr = 123;
  EXPECT_EQ(OwnAccountText(book, rec, 3, false), "NL91ABNA0417164300 (123)");
  rec.EigenRekening.clear();
  EXPECT_EQ(OwnAccountText(book, rec, 3, false), "123");
  rec.EigenRekNr = 0;
  EXPECT_EQ(OwnAccountText(book, rec, 3, false), "onbekend");
  book.Bronnen[bank].StandaardImportBron = 3;
  EXPECT_EQ(OwnAccountText(book, rec, 3, false), "NL91ABNA0417164300 (Bankformaat standaard)");
  book.Bronnen[bank].IBANRekeningnummer.clear();
  EXPECT_EQ(OwnAccountText(book, rec, 3, false), "Betaalrekening (Bankformaat standaard)");
}

TEST_F(ImportLineTexts, OwnSourceOfTheLine) {
  const int bank = build.Bron("Betaalrekening", 1);
  const int oud = build.Bron("Oude rekening", 1, {2020});
  book.Bronnen[bank].Rekeningnummer = 417164300;
  ImportRec rec;
  rec.Bij = true;
  rec.EigenRekNr = 417164300;
  EXPECT_EQ(FindOwnSource(book, rec, 2024, 63), bank);
  rec.NaarBron = oud;  // named by the line but not active in 2024
  EXPECT_EQ(FindOwnSource(book, rec, 2024, 63), bank);
  EXPECT_EQ(FindOwnSource(book, rec, 2020, 63), oud);
  rec.EigenRekNr = 5;
  EXPECT_EQ(FindOwnSource(book, rec, 2024, 63), 0);
  book.Opties.DefaultBankRekImportBron = bank;
  EXPECT_EQ(FindOwnSource(book, rec, 2024, 63), bank);
  EXPECT_NE(NoOwnSourceText(rec, 2024).find("rekeningnummer 5 in het jaar 2024!\r\n\r\nVul uw"), std::string::npos);
}

TEST_F(ImportLineTexts, PinLinesAndCounterAccount) {
  ImportRec rec;
  rec.Naam = "BEA NR:123 AH";
  EXPECT_TRUE(IsPinLine(rec, 1));
  EXPECT_FALSE(IsPinLine(rec, 2));
  rec.Naam = "BEA";
  EXPECT_FALSE(IsPinLine(rec, 1));
  rec.Naam = "GEA X";
  EXPECT_TRUE(IsPinLine(rec, 1));

  rec.TegenRekening = "NL20INGB0001234567";
  rec.TegenRekNr = 1234567;
  EXPECT_EQ(TegenRekeningText(rec).Hint, "Rekeningnummer: 1234567");
  rec.TegenRekNr = 0;
  EXPECT_EQ(TegenRekeningText(rec).Hint, "Rekeningnummer: 0 (Onbekend formaat)");
  rec.TegenRekening.clear();
  rec.TegenRekNr = 42;
  EXPECT_EQ(TegenRekeningText(rec).Tekst, "42");
  EXPECT_EQ(TegenRekeningText(rec).Hint, "");
}

}  // namespace
}  // namespace kv
