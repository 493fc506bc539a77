// A statement file from start to end without any window: read, its format detected, its lines
// recognised and booked with "Alle" through the scripted user, the booked transactions compared
// with their golden file; the book saved and opened again keeps the marks, and the same file
// read into the reopened book has no new line left. Equal lines of one statement are booked
// each; what is left out is counted; the real statements beside the checkout are booked to the
// closing balances they state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <pugixml.hpp>
#include <regex>
#include <sstream>

#include "BookFileTestUtil.h"
#include "ImportRoads.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/import/KVBankFormats.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportHistory.h"
#include "engine/import/KVImportRead.h"
#include "engine/import/KVLineReaders.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"
#include "engine/transactions/KZImportBoeken.h"

namespace kv::test {
namespace {

std::string Golden(const Book& book, const Session& session) {
  std::ostringstream out;
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) {
    const TFormatSettings& fs = session.Regional.UserFormatSettings;
    char amount[32];
    std::snprintf(amount, sizeof amount, "%.2f", p->Bedrag);
    std::string oms = p->Omschrijving;
    for (std::size_t k; (k = oms.find("\r\n")) != std::string::npos;) oms.replace(k, 2, "\\n");
    out << FormatDateTime("yyyy-mm-dd", p->Datum, fs) << '|' << book.Bronnen[p->VanBron].Naam << '|'
        << book.Bronnen[p->NaarBron].Naam << '|' << amount << '|' << oms << '|' << p->ImportCode << '|'
        << int(p->ImportBanknummer) << '|' << p->Rekeningnummer << '|' << int(p->Geimporteerd) << '\n';
  }
  return out.str();
}

std::string AlleEindStatement() { return (DataDir() / "import" / "alle_mt940.sta").string(); }

// The book the statement's lines are booked into: its bank account and three counter sources;
// returns the settings folder holding the bank formats.
std::string AlleEindBook(TBookFiles& f) {
  BookBuilder build(f.book, 2023, 2024);
  const int bank = build.Bron("Huishoudrekening", 1);
  f.book.Bronnen[bank].IBANRekeningnummer = "NL91ABNA0417164300";
  f.book.Bronnen[bank].Rekeningnummer = RekNrToNumber("NL91ABNA0417164300");
  build.Bron("Boodschappen", 6);
  build.Bron("Salaris", 3);
  build.Bron("Energie", 6);
  f.session.CurBoekjaar = 2024;
  return FormatSettings(f);
}

// Once through the indexes and once by the plain walks over the book: the same bookings.
class ImportAlleEind : public ::testing::TestWithParam<bool> {};

TEST_P(ImportAlleEind, AStatementBookedWithAllKeepsItsHistoryThroughSaving) {
  const std::string file = AlleEindStatement();
  TBookFiles f;
  const std::string settings = AlleEindBook(f);

  TLoadedFile first(f.book, f.session, settings, file);
  first.imp.UseIndexes = GetParam();
  ASSERT_EQ(first.ctx.FormatId, 57);
  ASSERT_EQ(first.imp.Counts.Aantal, 6);
  // Suspected doubles stay out; the second of two equal lines is no double of the first: both
  // are booked.
  first.ctx.DubbeleNietImporteren = true;
  // The bank's costs are not to be imported.
  first.ctx.CurIndex = 5;
  first.imp.UpdateFields(TImportMove::Stay);
  ASSERT_EQ(first.ctx.CurImportRec.Omschrijving, "Kosten betaalrekening");
  first.imp.NietImporterenExecute();
  // The mark, and the two records of its line's fingerprint.
  ASSERT_EQ(f.book.ImportedRecs.Count(), 3);
  TImportMark mark;
  ASSERT_TRUE(ReadImportMark(f.book.ImportedRecs, 1, mark));
  EXPECT_EQ(mark.Vingerafdruk, MarkVingerafdruk(first.ctx.ImportRecs[5].Vingerafdruk));

  TOverschrForm2Model model(f.book, f.session);
  TEditOSWindows windows;
  TEditOSContext os{f.book, f.session, model, nullptr, windows, {}};
  TImportBoekContext c{first.imp, os};
  f.host.Answer(mrYes);  // "Wilt u doorgaan?"; the second grocery line is no double of the first: not asked
  const TAlleImporterenResult r = AlleImporterenExecute(c);
  EXPECT_TRUE(f.host.AllAnswersUsed());
  EXPECT_EQ(r.Geboekt, 5);
  EXPECT_EQ(r.Dubbel, 0);
  EXPECT_EQ(first.imp.LineState(4), TImportLineState::Imported);
  EXPECT_EQ(r.ZonderBron, 0);
  EXPECT_EQ(f.host.LastBox().message, "5 overschrijving(en) automatisch geïmporteerd\r1 overschrijving(en) gemarkeerd "
                                      "als \"Niet importeren\".\r\rKies voor \"Lijst reeds geïmporteerde\"\rvoor "
                                      "het controleren van de overschrijvingen.");
  EXPECT_EQ(Golden(f.book, f.session), Expected("import/alle_mt940.expected"));
  // Nothing is left to mark: "Alle als geïmporteerd markeren".
  EXPECT_EQ(first.imp.MarkAsImportedExecute(), 0);
  EXPECT_NE(f.book.Opties.LastImportCheck, 0);

  f.state.CurrentPassword = kGeenWachtwoord;  // a book without password: nothing asked
  ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
  TBookFiles g;
  ASSERT_TRUE(ReadBookFile(f.session.DataFolder, f.session.DataFileName, g.ctx));
  ASSERT_EQ(g.book.ImportedRecs.Count(), 3);
  EXPECT_EQ(g.book.ImportedRecs[1].Code, first.ctx.ImportRecs[5].ImportCode);
  EXPECT_EQ(Golden(g.book, g.session), Golden(f.book, f.session));

  g.session.CurBoekjaar = 2024;
  TLoadedFile again(g.book, g.session, settings, file);
  again.ctx.DubbeleNietImporteren = true;
  again.imp.UseIndexes = GetParam();
  again.imp.FileLoaded();
  EXPECT_TRUE(again.imp.GeenNieuwe);
  EXPECT_EQ(again.imp.Counts.Nieuw, 0);
  for (int i = 0; i <= again.ctx.ImportRecCount; ++i)
    EXPECT_EQ(again.imp.LineImported(i), i == 5 ? 1 : kImportedInBook) << i;
  EXPECT_TRUE(g.host.Messages().back().rfind("Geen nieuwe overschrijvingen gevonden!", 0) == 0);
}

// A line whose transaction the book already holds is asked about once: "Ja" books it, and the
// booking step does not ask the same question again.
TEST_P(ImportAlleEind, ADuplicateInTheBookIsAskedOnceAndBookedOnYes) {
  TBookFiles f;
  const std::string settings = AlleEindBook(f);
  const int bank = 1, energie = 4;
  ASSERT_EQ(f.book.Bronnen[energie].Naam, "Energie");
  ASSERT_TRUE(InsertWOSBlock(f.book, f.session, BookBuilder::Tx(bank, energie, EncodeDate(2024, 5, 28), 120.0, "Energie mei")));

  TLoadedFile file(f.book, f.session, settings, AlleEindStatement());
  file.imp.UseIndexes = GetParam();
  TOverschrForm2Model model(f.book, f.session);
  TEditOSWindows windows;
  TEditOSContext os{f.book, f.session, model, nullptr, windows, {}};
  TImportBoekContext c{file.imp, os};
  f.host.Answer(mrYes);  // "Wilt u doorgaan?"
  f.host.Answer(mrYes);  // the energy bill the book holds: "toch importeren?"
  // The two equal grocery lines are no doubles of each other: nothing is asked about them.
  AlleImporterenExecute(c);
  EXPECT_TRUE(f.host.AllAnswersUsed());
  EXPECT_EQ(AskedStarting(f.host, "Er bestaat reeds een overschrijving"), 1);
  int asked = 0;
  for (const std::string& m : f.host.Messages())
    if (m.rfind("Er bestaat reeds een overschrijving van \"Huishoudrekening\" naar \"Energie\"", 0) == 0) ++asked;
  EXPECT_EQ(asked, 1);
  int energy = 0;
  for (WOSPointer p = f.book.FirstWOS(); p; p = p->Next())
    if (p->NaarBron == energie && p->Bedrag == 120.0) ++energy;
  EXPECT_EQ(energy, 2) << ::testing::PrintToString(f.host.Messages());
}

// A statement with two equal lines, and a day with three lines of one amount to other
// counterparties (one of them also paid two days later), booked with "Alle" into a book that
// holds a transaction of that day and amount between two other sources: every line is booked,
// the account ends on the statement's closing balance, and the file read again books nothing.
TEST_P(ImportAlleEind, EqualLinesOfOneStatementAreEachBookedToTheClosingBalance) {
  const std::string file = (DataDir() / "import" / "dubbel_mt940.sta").string();
  const TStatedFile stated = MT940Stated(file);
  ASSERT_EQ(stated.accounts.size(), 1u);
  const TStated& st = stated.accounts.begin()->second;
  TBookFiles f;
  const std::string settings = AlleEindBook(f);
  const int bank = 1, boodschappen = 2, salaris = 3;
  f.book.Opties.DefaultVanBronImportBron = salaris;
  f.book.Opties.DefaultNaarBronImportBron = boodschappen;
  f.book.Bronnen[bank].Startsaldo[YearSlot(2024)] = st.opening;
  const int portemonnee = BookBuilder(f.book, 2023, 2024).Bron("Portemonnee", 1);
  ASSERT_TRUE(InsertWOSBlock(f.book, f.session, BookBuilder::Tx(portemonnee, boodschappen, EncodeDate(2024, 6, 5), 1.0, "Kauwgom")));

  TLoadedFile first(f.book, f.session, settings, file);
  first.imp.UseIndexes = GetParam();
  first.ctx.DubbeleNietImporteren = true;
  first.ctx.DubbeleDagen = 2;
  first.imp.UpdateFields(TImportMove::Stay);
  ASSERT_EQ(first.imp.Counts.Aantal, 7);
  EXPECT_EQ(first.imp.Counts.Nieuw, 7);
  EXPECT_EQ(first.imp.Counts.MogelijkDubbel, 0);
  const TAlleImporterenResult r = BookAll(f, first);
  EXPECT_FALSE(r.Gestopt);
  EXPECT_EQ(r.Geboekt, 7);
  EXPECT_EQ(r.Dubbel, 0);
  for (int i = 0; i <= first.ctx.ImportRecCount; ++i)
    EXPECT_EQ(BookedFrom(f.book, first.ctx.ImportRecs[static_cast<std::size_t>(i)]), 1) << i;
  EXPECT_EQ(f.host.LastBox().message.rfind("7 overschrijving(en) automatisch geïmporteerd\r\r", 0), 0u)
      << f.host.LastBox().message;
  EXPECT_NEAR(BronYearSaldo(f.book, bank, 2024), st.opening + st.moved, 0.005);
  EXPECT_NEAR(BronYearSaldo(f.book, bank, 2024), 496.0, 0.005);
  first.imp.UpdateFields(TImportMove::Stay);
  EXPECT_EQ(first.imp.Counts.Nieuw, 0);
  EXPECT_EQ(first.imp.Counts.MogelijkDubbel, 0);

  // The same statement again: every line is known, nothing is booked, and the user hears so.
  const int listed = f.book.WOS.Count();
  TLoadedFile again(f.book, f.session, settings, file);
  again.imp.UseIndexes = GetParam();
  again.ctx.DubbeleNietImporteren = true;
  again.ctx.DubbeleDagen = 2;
  again.imp.FileLoaded();
  EXPECT_TRUE(again.imp.GeenNieuwe);
  EXPECT_EQ(again.imp.Counts.Nieuw, 0);
  EXPECT_EQ(again.imp.Counts.MogelijkDubbel, 0);
  EXPECT_EQ(f.host.Messages().back().rfind("Geen nieuwe overschrijvingen gevonden!", 0), 0u);
  const TAlleImporterenResult r2 = BookAll(f, again);
  EXPECT_EQ(r2.Geboekt, 0);
  EXPECT_EQ(r2.Dubbel, 0);
  EXPECT_EQ(f.book.WOS.Count(), listed);
  EXPECT_NEAR(BronYearSaldo(f.book, bank, 2024), 496.0, 0.005);
}

// A line the book already holds from before the import (the same transfer, its accounts and
// amount) stays out as a suspected double, and the end text counts it.
TEST_P(ImportAlleEind, ASuspectedDoubleLeftOutIsCountedInTheEndText) {
  TBookFiles f;
  const std::string settings = AlleEindBook(f);
  const int bank = 1, boodschappen = 2, salaris = 3, energie = 4;
  f.book.Opties.DefaultVanBronImportBron = salaris;
  f.book.Opties.DefaultNaarBronImportBron = boodschappen;
  Overschrijvingen held = BookBuilder::Tx(bank, energie, EncodeDate(2024, 5, 28), 120.0, "Energie mei (handmatig)");
  held.Rekeningnummer = f.book.Bronnen[bank].Rekeningnummer;
  held.Tegenrekeningnummer = RekNrToNumber("NL55ABNA0999999999");
  ASSERT_TRUE(InsertWOSBlock(f.book, f.session, held));

  TLoadedFile file(f.book, f.session, settings, AlleEindStatement());
  file.imp.UseIndexes = GetParam();
  file.ctx.DubbeleNietImporteren = true;
  file.imp.UpdateFields(TImportMove::Stay);
  EXPECT_EQ(file.imp.Counts.MogelijkDubbel, 1);
  const TAlleImporterenResult r = BookAll(f, file);
  EXPECT_EQ(r.Geboekt, 5);
  EXPECT_EQ(r.Dubbel, 1);
  EXPECT_EQ(BookedFrom(f.book, file.ctx.ImportRecs[2]), 0);
  EXPECT_EQ(f.host.LastBox().message.rfind("5 overschrijving(en) automatisch geïmporteerd\r1 overschrijving(en) "
                                           "overgeslagen als mogelijk dubbel (zie \"Waarvan mogelijk dubbel\"",
                                           0),
            0u)
      << f.host.LastBox().message;
  // The file info agrees: the one line left is the suspected double.
  file.imp.UpdateFields(TImportMove::Stay);
  EXPECT_EQ(file.imp.Counts.Nieuw, 0);
  EXPECT_EQ(file.imp.Counts.MogelijkDubbel, 1);
}

// The book of the statement files of other banks: AlleEindBook with a Bunq account.
int AddBunq(TBookFiles& f) {
  const int bunq = BookBuilder(f.book, 2023, 2024).Bron("Bunq betaalrekening", 1);
  f.book.Bronnen[bunq].IBANRekeningnummer = "NL10BUNQ2290325473";
  f.book.Bronnen[bunq].Rekeningnummer = RekNrToNumber("NL10BUNQ2290325473");
  f.book.Opties.DefaultVanBronImportBron = 3;   // Salaris
  f.book.Opties.DefaultNaarBronImportBron = 2;  // Boodschappen
  return bunq;
}

// Three equal lines and lines of one amount on one day, with one transaction of that day and
// amount entered by hand: only one line is its double, in the list as in the booking step; the
// lines of the statement are never asked about as doubles of each other; every line not booked
// is counted by its reason; the lines of a day stay in the statement's order.
TEST_P(ImportAlleEind, LinesOfOneStatementAreNoDoublesOfEachOtherAndKeepTheirOrder) {
  TBookFiles f;
  const std::string settings = AlleEindBook(f);
  const int bunq = AddBunq(f), boodschappen = 2;
  Overschrijvingen hand = BookBuilder::Tx(bunq, boodschappen, EncodeDate(2024, 5, 17), 1.0, "Fooi (met de hand)");
  hand.Rekeningnummer = f.book.Bronnen[bunq].Rekeningnummer;
  hand.Tegenrekeningnummer = RekNrToNumber("NL26BUNQ2033414477");
  ASSERT_TRUE(InsertWOSBlock(f.book, f.session, hand));

  TLoadedFile file(f.book, f.session, settings, StatementFixture("bunq_same_day.sta"));
  file.imp.UseIndexes = GetParam();
  file.ctx.DubbeleNietImporteren = false;
  file.imp.UpdateFields(TImportMove::Stay);
  ASSERT_EQ(file.imp.Counts.Aantal, 7);
  // The list: the hand-entered transaction is the double of one of the three equal lines.
  EXPECT_EQ(file.imp.Counts.MogelijkDubbel, 1);
  EXPECT_EQ(file.imp.LineState(2), TImportLineState::Double);
  EXPECT_EQ(file.imp.LineState(3), TImportLineState::New);
  EXPECT_EQ(file.imp.LineState(4), TImportLineState::New);

  f.host.Answer(mrYes);    // "Wilt u doorgaan?"
  f.host.AnswerEvery(mrNo);  // every other question: "Nee"
  const TAlleImporterenResult r = AlleAsQueued(f, file);
  f.host.AnswerEvery(0);
  EXPECT_EQ(AskedStarting(f.host, "Er bestaat reeds een overschrijving"), 1) << ::testing::PrintToString(f.host.Messages());
  EXPECT_EQ(r.Geboekt, 6);
  EXPECT_EQ(r.OpAntwoord, 1);
  EXPECT_EQ(BookedFrom(f.book, file.ctx.ImportRecs[2]), 0);
  for (int i : {0, 1, 3, 4, 5, 6}) EXPECT_EQ(BookedFrom(f.book, file.ctx.ImportRecs[static_cast<std::size_t>(i)]), 1) << i;
  const std::string end = f.host.LastBox().message;
  EXPECT_EQ(end.rfind("6 overschrijving(en) automatisch geïmporteerd\r1 overschrijving(en) niet geïmporteerd op uw "
                      "antwoord.\rDeze staan nog als nieuw in het importvenster",
                      0),
            0u)
      << end;
  EXPECT_EQ(file.imp.LineState(2), TImportLineState::Double);  // still there to be found

  // The day's imported lines in the list, in the statement's order, and a running balance the
  // account had after each.
  std::vector<double> day;
  for (WOSPointer p = f.book.FirstWOS(); p; p = p->Next())
    if (p->Datum == EncodeDate(2024, 5, 17) && p->ImportBanknummer != 0)
      day.push_back(p->NaarBron == bunq ? p->Bedrag : -p->Bedrag);
  EXPECT_EQ(day, (std::vector<double>{25, -26, -1, -1}));
}

// The day's lines of the statement's own account as the list shows them, as signed amounts.
std::vector<double> DayOfAccount(const Book& book, int bron, TDateTime day) {
  std::vector<double> out;
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next())
    if (p->Datum == day && (p->VanBron == bron || p->NaarBron == bron)) out.push_back(p->NaarBron == bron ? p->Bedrag : -p->Bedrag);
  return out;
}

// The roads through the entry window (every line in a series, or one line at a time) ask about a
// line only what the import's own rule asks, as "1 voor 1" does: never about a line because an
// equal line of the same statement was booked a moment before, only about the transaction
// entered by hand that an equal line stands for. "Nee" there leaves that line new, unmarked, for
// the user to decide; the other lines are booked and each day keeps the statement's order.
TEST_P(ImportAlleEind, TheEntryWindowRoadsAskOnlyWhatTheImportsRuleAsks) {
  enum class Road { Series, WindowOneByOne, OneByOne };
  for (const Road road : {Road::Series, Road::WindowOneByOne, Road::OneByOne}) {
    const bool series = road == Road::Series, window = road != Road::OneByOne;
    SCOPED_TRACE(series ? "Alle importeren met overschrijvingenscherm"
                 : window ? "Met overschrijvingscherm, line by line"
                          : "1 voor 1");
    TBookFiles f;
    const std::string settings = AlleEindBook(f);
    const int bunq = AddBunq(f), boodschappen = 2;
    const TDateTime day17 = EncodeDate(2024, 5, 17), day18 = EncodeDate(2024, 5, 18);
    ASSERT_TRUE(InsertWOSBlock(f.book, f.session, BookBuilder::Tx(bunq, boodschappen, day18, 12.5, "AH (met de hand)")));

    TLoadedFile file(f.book, f.session, settings, StatementFixture("bunq_same_day.sta"));
    file.imp.UseIndexes = GetParam();
    file.ctx.DubbeleNietImporteren = false;
    file.imp.AlleenNieuweOptie = file.imp.AlleenNieuwe = false;
    ASSERT_EQ(file.ctx.ImportRecCount, 6);
    TOverschrForm2Model model(f.book, f.session);
    TOKInEveryEntryWindow windows;
    TEditOSContext os{f.book, f.session, model, nullptr, windows, {}};
    TImportBoekContext c{file.imp, os};
    f.host.AnswerEvery(mrNo);
    if (series) {
      EXPECT_EQ(ImpAllWithOSScreenExecute(c), 6);
    } else {
      file.imp.UpdateFields(TImportMove::First);
      for (int i = 0; i <= 6; ++i) {
        ASSERT_EQ(file.ctx.CurIndex, i);
        if (window) Importeer1MetOSSchermExecute(c);
        else Importeer1Execute(c);
      }
    }
    f.host.AnswerEvery(0);
    EXPECT_EQ(windows.shown, window ? 7 : 0);
    EXPECT_EQ(AskedStarting(f.host, "Er bestaat reeds een overschrijving"), 1) << ::testing::PrintToString(f.host.Messages());
    for (int i = 0; i <= 6; ++i)
      EXPECT_EQ(BookedFrom(f.book, file.ctx.ImportRecs[static_cast<std::size_t>(i)]), i == 5 ? 0 : 1) << i;
    EXPECT_EQ(file.imp.LineState(5), TImportLineState::New);
    EXPECT_EQ(file.imp.LineImported(5), -1);  // not marked "niet importeren"
    EXPECT_EQ(DayOfAccount(f.book, bunq, day17), (std::vector<double>{25, -26, -1, -1, -1}));
    EXPECT_EQ(DayOfAccount(f.book, bunq, day18), (std::vector<double>{-12.5, -12.5}));
  }
}

// A line on an investment fund goes through the entry window also under "Alle": it is asked about
// only as the import asks, once; "Nee" leaves the line new and is counted in the end text, "Ja"
// books it through the entry window without asking again.
TEST_P(ImportAlleEind, AFundLineUnderAlleIsAskedOnlyWhatTheImportsRuleAsks) {
  for (const int answer : {mrNo, mrYes}) {
    SCOPED_TRACE(answer == mrYes ? "Ja" : "Nee");
    TBookFiles f;
    const std::string settings = AlleEindBook(f);
    const int bunq = AddBunq(f);
    BookBuilder build(f.book, 2023, 2024);
    const int fonds = build.Fonds("Wereldfonds");
    const int eigen = f.book.Belfondsen[fonds].BronNr;
    f.book.Opties.DefaultNaarBronImportBron = eigen;  // every payment buys shares
    Overschrijvingen hand = BookBuilder::Tx(bunq, eigen, EncodeDate(2024, 5, 18), 12.5, "Aankoop (met de hand)");
    ASSERT_TRUE(InsertWOSBlock(f.book, f.session, hand));

    TLoadedFile file(f.book, f.session, settings, StatementFixture("bunq_same_day.sta"));
    file.imp.UseIndexes = GetParam();
    file.ctx.DubbeleNietImporteren = false;
    TOverschrForm2Model model(f.book, f.session);
    TOKInEveryEntryWindow windows;
    // The user types one share at the line's amount, without costs: the purchase comes to the
    // line's amount.
    windows.fill = [&f](TOverschrForm2Model& m) {
      m.Controls.EditKost = "0";
      m.Controls.EditPPA = FloatToTextN(2, m.OrigBedrag, f.session.Regional.UserFormatSettings);
      m.Controls.AantAandED = "1";
      m.UpdateAantAand();  // as the window does on each key typed in these fields
    };
    TEditOSContext os{f.book, f.session, model, nullptr, windows, {}};
    TImportBoekContext c{file.imp, os};
    f.host.Answer(mrYes);        // "Wilt u doorgaan?"
    f.host.AnswerEvery(answer);  // every other question
    const TAlleImporterenResult r = AlleImporterenExecute(c);
    f.host.AnswerEvery(0);
    const bool ja = answer == mrYes;
    EXPECT_EQ(AskedStarting(f.host, "Er bestaat reeds een overschrijving"), 1) << ::testing::PrintToString(f.host.Messages());
    EXPECT_EQ(windows.shown, ja ? 6 : 5);  // the payments; the money coming in is booked directly
    EXPECT_EQ(r.Geboekt, ja ? 7 : 6);
    EXPECT_EQ(r.OpAntwoord, ja ? 0 : 1);
    EXPECT_EQ(BookedFrom(f.book, file.ctx.ImportRecs[5]), ja ? 3 : 0);  // a fund booking's three parts
    EXPECT_EQ(file.imp.LineState(5), ja ? TImportLineState::Imported : TImportLineState::New);
    EXPECT_EQ(f.host.LastBox().message.find("1 overschrijving(en) niet geïmporteerd op uw antwoord.") != std::string::npos, !ja)
        << f.host.LastBox().message;
    EXPECT_EQ(DayOfAccount(f.book, bunq, EncodeDate(2024, 5, 17)), (std::vector<double>{25, -26, -1, -1, -1}));
  }
}

// A statement of an account that no source of the book carries is booked on the proposed
// source only after a question that names both accounts: "Annuleren" stops, "Nee" books none
// of its lines, "Ja" books them all after that one question; "1 voor 1" asks as well and, on
// "Nee", leaves the line shown for the user to choose its source. "Nee" is the default button.
TEST_P(ImportAlleEind, AStatementOfAnotherAccountIsAskedAboutNamingBothAccounts) {
  TBookFiles f;
  const std::string settings = AlleEindBook(f);
  const int bunq = AddBunq(f);
  f.book.Bronnen[bunq].StandaardImportBron = 63;
  const std::string vraag = "Het afschrift is van rekening NL44RABO0123456789, maar de bron \"Bunq betaalrekening\" heeft "
                            "rekeningnummer NL10BUNQ2290325473.";
  {
    TLoadedFile file(f.book, f.session, settings, StatementFixture("camt_other_account.xml"));
    file.imp.UseIndexes = GetParam();
    ASSERT_EQ(file.ctx.FormatId, 63);
    ASSERT_EQ(file.imp.Counts.Aantal, 4);
    f.host.Answer(mrYes);     // "Wilt u doorgaan?"
    f.host.Answer(mrCancel);  // the account: stop
    TAlleImporterenResult r = AlleAsQueued(f, file);
    EXPECT_TRUE(f.host.AllAnswersUsed());
    EXPECT_TRUE(r.Gestopt);
    EXPECT_EQ(r.Geboekt, 0);
    EXPECT_EQ(r.OpAntwoord, 4);
    EXPECT_EQ(AskedStarting(f.host, vraag), 1) << ::testing::PrintToString(f.host.Messages());
    EXPECT_EQ(f.book.WOS.Count(), 0);

    f.host.Answer(mrYes);  // "Wilt u doorgaan?"
    f.host.Answer(mrNo);   // the account: none of its lines
    r = AlleAsQueued(f, file);
    EXPECT_TRUE(f.host.AllAnswersUsed());
    EXPECT_FALSE(r.Gestopt);
    EXPECT_EQ(r.OpAntwoord, 4);
    EXPECT_EQ(f.book.WOS.Count(), 0);
    EXPECT_NE(f.host.LastBox().message.find("4 overschrijving(en) niet geïmporteerd op uw antwoord"), std::string::npos);

    f.host.Answer(mrYes);  // "Wilt u doorgaan?"
    f.host.Answer(mrYes);  // the account: on the Bunq account after all
    r = AlleAsQueued(f, file);
    EXPECT_TRUE(f.host.AllAnswersUsed());
    EXPECT_EQ(r.Geboekt, 4);
    EXPECT_EQ(AskedStarting(f.host, vraag), 3);
    EXPECT_TRUE(AskedWithNeeAsDefault(f.host, vraag));  // Enter loses no line
    RebuildBronSaldo(f.book, bunq, 2024, 2024);
    EXPECT_NEAR(BronYearSaldo(f.book, bunq, 2024), -181.01, 0.005);
  }
  TBookFiles g;
  const std::string settings2 = AlleEindBook(g);
  const int bunq2 = AddBunq(g);
  g.book.Bronnen[bunq2].StandaardImportBron = 63;
  TLoadedFile file(g.book, g.session, settings2, StatementFixture("camt_other_account.xml"));
  file.imp.UseIndexes = GetParam();
  g.host.Answer(mrNo);  // "1 voor 1": not on the Bunq account
  OneByOne(g, file);
  EXPECT_TRUE(g.host.AllAnswersUsed());
  EXPECT_EQ(AskedStarting(g.host, vraag), 1);
  EXPECT_TRUE(AskedWithNeeAsDefault(g.host, vraag));
  EXPECT_EQ(g.book.WOS.Count(), 0);
  EXPECT_EQ(file.ctx.CurIndex, 0);  // the line stays shown
  EXPECT_EQ(file.imp.LineState(0), TImportLineState::New);
  g.host.Answer(mrYes);  // asked again, "Ja" this time
  OneByOne(g, file);
  EXPECT_EQ(g.book.WOS.Count(), 1);
  OneByOne(g, file);  // the next line of the account: not asked again
  EXPECT_TRUE(g.host.AllAnswersUsed());
  EXPECT_EQ(AskedStarting(g.host, vraag), 2);
  EXPECT_EQ(g.book.WOS.Count(), 2);
}

// A file with the statements of two own accounts written as text, no number (an older Triodos
// "TRIODOSBANK/0666666666", a German bank code and account): each account is its own, by its
// text. Sources that carry the texts take their own lines without a question; an account no
// source carries is asked about as an unknown number is, once per account, and its lines never go
// to another account's source unasked. Triodos: 100,00 to 70,00; the German account: 1.000,00 to
// 1.400,00.
TEST_P(ImportAlleEind, TwoAccountsWithoutANumberAreEachBookedOnTheirOwnSourceOrAsked) {
  const std::string statement = (DataDir() / "import" / "saldo" / "twee_rekeningen_zonder_nummer.sta").string();
  struct TBanks {
    int triodos = 0, duits = 0;
  };
  // A book of 2024 with income and expense sources for what the recognition does not know.
  const auto newBook = [](TBookFiles& f, TBanks& banks, bool duitsToo) {
    BookBuilder build(f.book, 2023, 2024);
    f.book.Opties.DefaultVanBronImportBron = build.Bron("Inkomsten", 3);
    f.book.Opties.DefaultNaarBronImportBron = build.Bron("Uitgaven", 6);
    banks.triodos = build.Bron("Triodos", 1);
    if (duitsToo) banks.duits = build.Bron("Sparkasse", 1);
    f.session.CurBoekjaar = 2024;
    return FormatSettings(f);
  };
  const auto moved = [](TBookFiles& f, int bron) {
    RebuildBronSaldo(f.book, bron, 2023, 2024);
    return BronYearSaldo(f.book, bron, 2024);
  };
  const std::string vraagDuits = "Het afschrift is van rekening 37040044/0532013000, maar de bron \"";
  const std::string vraagTriodos = "Het afschrift is van rekening TRIODOSBANK/0666666666, maar de bron \"";

  // Both sources carry their account as their editor keeps it (a text, no number; blanks and
  // letter case aside): no question, each moves as its statement says.
  {
    TBookFiles f;
    TBanks b;
    const std::string settings = newBook(f, b, true);
    f.book.Bronnen[b.triodos].IBANRekeningnummer = "triodosbank/0666666666";
    f.book.Bronnen[b.duits].IBANRekeningnummer = "37040044 / 0532013000";
    f.book.Bronnen[b.triodos].StandaardImportBron = 57;
    TLoadedFile file(f.book, f.session, settings, statement);
    file.imp.UseIndexes = GetParam();
    ASSERT_EQ(file.ctx.FormatId, 57);
    ASSERT_EQ(file.imp.Counts.Aantal, 4);
    f.host.Answer(mrYes);  // "Wilt u doorgaan?"
    const TAlleImporterenResult r = AlleAsQueued(f, file);
    EXPECT_TRUE(f.host.AllAnswersUsed());
    EXPECT_EQ(r.Geboekt, 4);
    EXPECT_EQ(AskedStarting(f.host, "Het afschrift is van rekening"), 0) << ::testing::PrintToString(f.host.Messages());
    EXPECT_NEAR(moved(f, b.triodos), -30, 0.005);
    EXPECT_NEAR(moved(f, b.duits), 400, 0.005);
  }
  // Only Triodos is in the book, as the format's standard source: the German account's lines are
  // asked about, naming both accounts; "Nee" leaves them out, "Ja" books them on Triodos.
  {
    TBookFiles f;
    TBanks b;
    const std::string settings = newBook(f, b, false);
    f.book.Bronnen[b.triodos].IBANRekeningnummer = "TRIODOSBANK/0666666666";
    f.book.Bronnen[b.triodos].StandaardImportBron = 57;
    TLoadedFile file(f.book, f.session, settings, statement);
    file.imp.UseIndexes = GetParam();
    f.host.Answer(mrYes);  // "Wilt u doorgaan?"
    f.host.Answer(mrNo);   // the German account: none of its lines
    TAlleImporterenResult r = AlleAsQueued(f, file);
    EXPECT_TRUE(f.host.AllAnswersUsed());
    EXPECT_EQ(r.Geboekt, 2);
    EXPECT_EQ(r.OpAntwoord, 2);
    EXPECT_EQ(AskedStarting(f.host, vraagDuits + "Triodos\" heeft rekeningnummer TRIODOSBANK/0666666666."), 1)
        << ::testing::PrintToString(f.host.Messages());
    EXPECT_NEAR(moved(f, b.triodos), -30, 0.005);
    f.host.Answer(mrYes);  // "Wilt u doorgaan?"
    f.host.Answer(mrYes);  // the German account on Triodos after all
    r = AlleAsQueued(f, file);
    EXPECT_TRUE(f.host.AllAnswersUsed());
    EXPECT_EQ(r.Geboekt, 2);
    EXPECT_NEAR(moved(f, b.triodos), 370, 0.005);
  }
  // The standard source carries no account: each account is asked about by itself, "Ja" for the
  // German one (its lines come first) and "Nee" for Triodos; one "Ja" never books the other's.
  {
    TBookFiles f;
    TBanks b;
    const std::string settings = newBook(f, b, false);
    f.book.Bronnen[b.triodos].StandaardImportBron = 57;
    TLoadedFile file(f.book, f.session, settings, statement);
    file.imp.UseIndexes = GetParam();
    f.host.Answer(mrYes);  // "Wilt u doorgaan?"
    f.host.Answer(mrYes);  // the German account: on this source
    f.host.Answer(mrNo);   // Triodos: not
    const TAlleImporterenResult r = AlleAsQueued(f, file);
    EXPECT_TRUE(f.host.AllAnswersUsed());
    EXPECT_EQ(AskedStarting(f.host, vraagDuits + "Triodos\" heeft geen rekeningnummer."), 1)
        << ::testing::PrintToString(f.host.Messages());
    EXPECT_EQ(AskedStarting(f.host, vraagTriodos + "Triodos\" heeft geen rekeningnummer."), 1);
    EXPECT_EQ(r.Geboekt, 2);
    EXPECT_EQ(r.OpAntwoord, 2);
    EXPECT_NEAR(moved(f, b.triodos), 400, 0.005);
  }
}

// A day statement whose only line the download left out: "Alle" books the other lines and its end
// text tells the statement that does not add up, after the lines it booked.
TEST_P(ImportAlleEind, TheEndTextTellsAStatementLeftWithoutLines) {
  TBookFiles f;
  BookBuilder build(f.book, 2023, 2024);
  f.book.Opties.DefaultVanBronImportBron = build.Bron("Inkomsten", 3);
  f.book.Opties.DefaultNaarBronImportBron = build.Bron("Uitgaven", 6);
  const int rabo = build.Bron("Rabobank", 1);
  f.book.Bronnen[rabo].IBANRekeningnummer = "NL44RABO0123456789";
  f.book.Bronnen[rabo].Rekeningnummer = RekNrToNumber("NL44RABO0123456789");
  f.session.CurBoekjaar = 2024;
  const std::string settings = FormatSettings(f);
  std::ifstream in(DataDir() / "import" / "saldo" / "rabo_dagen_oud_eerst.sta", std::ios::binary);
  std::stringstream whole;
  whole << in.rdbuf();
  std::string text = whole.str();
  const std::size_t from = text.find(":61:240605D17,55");
  ASSERT_NE(from, std::string::npos);
  text.erase(from, text.find(":62F:", from) - from);
  const std::string file = (f.dir.Path() / "rabo_zonder_laatste.sta").string();
  std::ofstream(file, std::ios::binary) << text;
  TLoadedFile loaded(f.book, f.session, settings, file);
  loaded.imp.UseIndexes = GetParam();
  ASSERT_EQ(loaded.imp.Counts.Aantal, 5);
  f.host.Answer(mrYes);  // "Wilt u doorgaan?"
  const TAlleImporterenResult r = AlleAsQueued(f, loaded);
  EXPECT_TRUE(f.host.AllAnswersUsed());
  EXPECT_EQ(r.Geboekt, 5);
  const std::string told = "Afschrift van 05-06-2024 van rekening NL44RABO0123456789 bevat geen overschrijvingen, maar "
                           "het beginsaldo (" + FormatBedragValuta(f.session, 617.55) + ") verschilt van het eindsaldo (" +
                           FormatBedragValuta(f.session, 600) + "): er ontbreken overschrijvingen van " +
                           FormatBedragValuta(f.session, -17.55) + ".";
  const std::string& end = f.host.LastBox().message;
  EXPECT_EQ(end.rfind("5 overschrijving(en) automatisch geïmporteerd", 0), 0u) << end;
  EXPECT_GE(end.size(), told.size() + 2);
  EXPECT_EQ(end.substr(end.size() - told.size() - 2), "\r\r" + told) << end;
}

// A line in another currency is never converted: "Alle" asks, "Nee" leaves it out and counts it;
// "1 voor 1" with "Ja" books it at the amount the file states, its currency in the description.
TEST_P(ImportAlleEind, ALineInAnotherCurrencyIsBookedOnlyOnTheUsersWord) {
  TBookFiles f;
  const std::string settings = AlleEindBook(f);
  f.book.Opties.DefaultVanBronImportBron = 3;
  f.book.Opties.DefaultNaarBronImportBron = 2;
  TLoadedFile file(f.book, f.session, settings, StatementFixture("abn_usd.tab"));
  file.imp.UseIndexes = GetParam();
  ASSERT_EQ(file.ctx.FormatId, 1);
  ASSERT_EQ(file.imp.Counts.Aantal, 3);
  f.host.Answer(mrYes);  // "Wilt u doorgaan?"
  f.host.Answer(mrNo);   // the line in dollars: not booked
  const TAlleImporterenResult r = AlleAsQueued(f, file);
  EXPECT_TRUE(f.host.AllAnswersUsed());
  EXPECT_EQ(r.Geboekt, 2);
  EXPECT_EQ(r.AndereMunt, 1);
  EXPECT_EQ(AskedStarting(f.host, "De overschrijving \""), 1);
  EXPECT_NE(f.host.Messages()[f.host.Messages().size() - 2].find("in een andere munt: 65,00 USD"), std::string::npos);
  EXPECT_NE(f.host.LastBox().message.find("\r1 overschrijving(en) in een andere munt niet geïmporteerd."), std::string::npos)
      << f.host.LastBox().message;
  EXPECT_EQ(file.imp.LineState(1), TImportLineState::New);
  EXPECT_EQ(file.ctx.CurIndex, 1);  // the first new line is shown after "Alle"

  f.host.Answer(mrYes);  // "1 voor 1": booked as the file states it
  EXPECT_EQ(OneByOne(f, file), irGeboekt);
  WOSPointer usd = nullptr;
  for (WOSPointer p = f.book.FirstWOS(); p; p = p->Next())
    if (p->ImportCode == file.ctx.ImportRecs[1].ImportCode) usd = p;
  ASSERT_NE(usd, nullptr);
  EXPECT_DOUBLE_EQ(usd->Bedrag, 65.00);
  EXPECT_DOUBLE_EQ(usd->OrigineelBedrag, 65.00);
  EXPECT_EQ(usd->Valuta, 1);
  EXPECT_NE(usd->Omschrijving.find("(65,00 USD)"), std::string::npos) << usd->Omschrijving;
}

// An ABN AMRO statement with reversals ("RD" brings a direct debit back, "RC" takes a transfer
// in back out) booked with "Alle": the account ends on the closing balance the statement states.
TEST_P(ImportAlleEind, ReversalsAreBookedToTheClosingBalance) {
  const std::string path = StatementFixture("abn_storno.sta");
  const TStatedFile stated = MT940Stated(path);
  ASSERT_EQ(stated.accounts.size(), 1u);
  const TStated& st = stated.accounts.begin()->second;
  ASSERT_NEAR(st.lines, st.moved, 0.005);  // the file's lines add up to its balances
  TBookFiles f;
  const std::string settings = AlleEindBook(f);
  const int bank = 1;
  f.book.Bronnen[bank].IBANRekeningnummer = "417164300";
  f.book.Bronnen[bank].Rekeningnummer = RekNrToNumber("417164300");
  f.book.Bronnen[bank].Startsaldo[YearSlot(2024)] = st.opening;
  f.book.Opties.DefaultVanBronImportBron = 3;   // Salaris
  f.book.Opties.DefaultNaarBronImportBron = 2;  // Boodschappen
  TLoadedFile file(f.book, f.session, settings, path);
  file.imp.UseIndexes = GetParam();
  ASSERT_EQ(file.imp.Counts.Aantal, 5);
  const TAlleImporterenResult r = BookAll(f, file);
  EXPECT_EQ(r.Geboekt, 5);
  RebuildBronSaldo(f.book, bank, 2024, 2024);
  EXPECT_NEAR(BronYearSaldo(f.book, bank, 2024), 1237.65, 0.005);
  EXPECT_NEAR(BronYearSaldo(f.book, bank, 2024), st.opening + st.moved, 0.005);
}

// A statement imported before: the book holds its lines booked with the import codes made as they
// always were, from the date, the amount and the sum of the characters of the information as the
// file writes it, its lines joined as they stand (a UTF-8 file read byte by byte in the Windows
// code page) and, for the last line, the statement's closing information after it. Read again,
// no line is new, "Alle" books nothing and asks nothing.
TEST_P(ImportAlleEind, AStatementImportedBeforeHasNoNewLine) {
  const std::string path = StatementFixture("ing_utf8_sum.sta");
  // Each byte a character of the Windows code page: the bytes 0x80..0x9F these lines hold stand
  // for other characters.
  const auto characters = [](const std::string& bytes) {
    int64_t sum = 0;
    for (unsigned char b : bytes) {
      if (b == 0x80) sum += 0x20AC;
      else if (b == 0x99) sum += 0x2122;
      else if (b >= 0x80 && b < 0xA0) ADD_FAILURE() << "byte " << int(b) << " not in this test's table";
      else sum += b;
    }
    return sum;
  };
  // 10 June 2024 is day 45453 of the date serial.
  ASSERT_EQ(EncodeDate(2024, 6, 10), 45453);
  const int64_t day = (45453 - 30000) * int64_t{100000};
  const std::string information[] = {
      "/EREF/NOTPROVIDED//CNTP/NL02RABO0123456789/RABONL2U/GIRO\xE2\x80\x99S"
      "BV///REMI/USTD//Factuur 2024\xC2\xAD" "0042 ACCEPTGIRO\xE2\x80\x99S/",
      "/RTRN/MS03/EREF/NOTPROVIDED//CNTP/NL02RABO0123456789/RABONL2U/Caf\xC3\xA9 Noir///REMI/USTD//Retour betaling "
      "Caf\xC3\xA9 Noir/"
      "/SUM/2/1/12,50/12,50/-}",
  };
  const int32_t codes[] = {static_cast<int32_t>(day + characters(information[0]) + 1250),
                           static_cast<int32_t>(day + characters(information[1]) + 1250)};

  TBookFiles f;
  const std::string settings = AlleEindBook(f);
  const int bank = 1, boodschappen = 2;
  f.book.Bronnen[bank].IBANRekeningnummer = "NL98INGB0001234567";
  f.book.Bronnen[bank].Rekeningnummer = RekNrToNumber("NL98INGB0001234567");
  f.book.Opties.DefaultVanBronImportBron = 3;
  f.book.Opties.DefaultNaarBronImportBron = boodschappen;
  for (int i = 0; i < 2; ++i) {
    Overschrijvingen t = i == 0 ? BookBuilder::Tx(bank, boodschappen, EncodeDate(2024, 6, 10), 12.50, "Factuur 2024-0042")
                                : BookBuilder::Tx(boodschappen, bank, EncodeDate(2024, 6, 10), 12.50, "Retour betaling");
    t.ImportCode = codes[i];
    t.ImportBanknummer = 57;
    t.Rekeningnummer = f.book.Bronnen[bank].Rekeningnummer;
    t.Geimporteerd = 2;
    ASSERT_TRUE(InsertWOSBlock(f.book, f.session, t));
  }
  const int listed = f.book.WOS.Count();

  TLoadedFile again(f.book, f.session, settings, path);
  again.imp.UseIndexes = GetParam();
  ASSERT_EQ(again.ctx.FormatId, 57);
  ASSERT_EQ(again.imp.Counts.Aantal, 2);
  EXPECT_TRUE(again.imp.GeenNieuwe);
  EXPECT_EQ(again.imp.Counts.Nieuw, 0);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(again.imp.LineImported(i), kImportedInBook) << i;
  // What the user sees stays as clean as before: the letters as written, no summary.
  EXPECT_EQ(again.ctx.ImportRecs[0].Naam, "GIRO\xE2\x80\x99S BV");
  EXPECT_EQ(again.ctx.ImportRecs[1].Omschrijving.find("SUM"), std::string::npos);

  const TAlleImporterenResult r = BookAll(f, again);
  EXPECT_EQ(r.Geboekt, 0);
  EXPECT_EQ(AskedStarting(f.host, "Er bestaat reeds een overschrijving"), 0) << ::testing::PrintToString(f.host.Messages());
  EXPECT_EQ(f.book.WOS.Count(), listed);
}

INSTANTIATE_TEST_SUITE_P(Indexes, ImportAlleEind, ::testing::Values(true, false));

// The real Bunq statement (111 lines, several equal lines on a day) booked line after line through
// the entry window, OK pressed in each and "Nee" the answer to any question: no question comes,
// every line is booked, the account ends on the statement's closing balance, and the file read
// again has no new line.
TEST(ImportSamples, TheEntryWindowSeriesBooksTheBunqStatementToItsClosingBalance) {
  const std::filesystem::path bunq = std::filesystem::path(KV_IMPORT_SAMPLES) / "mt940" / "php-mt940__Bunq_sample.sta";
  if (!std::filesystem::exists(bunq)) GTEST_SKIP() << "no Bunq sample at " << bunq;
  const TStatedFile stated = MT940Stated(bunq);
  ASSERT_EQ(stated.accounts.size(), 1u);
  const TStated& st = stated.accounts.begin()->second;
  TBookFiles f;
  const std::string settings = FormatSettings(f);
  BookBuilder build(f.book, 2018, 2020);
  const int bank = build.Bron("Bunq betaalrekening", 1);
  f.book.Bronnen[bank].IBANRekeningnummer = st.text;
  f.book.Bronnen[bank].Rekeningnummer = RekNrToNumber(st.text);
  f.book.Bronnen[bank].Startsaldo[YearSlot(2019)] = st.opening;
  f.book.Opties.DefaultVanBronImportBron = build.Bron("Diverse inkomsten", 3);
  f.book.Opties.DefaultNaarBronImportBron = build.Bron("Diverse uitgaven", 6);
  f.session.CurBoekjaar = f.session.SelBoekjaar = 2019;

  TLoadedFile file(f.book, f.session, settings, bunq.string());
  ASSERT_EQ(file.ctx.ImportRecCount + 1, 111);
  TOverschrForm2Model model(f.book, f.session);
  TOKInEveryEntryWindow windows;
  TEditOSContext os{f.book, f.session, model, nullptr, windows, {}};
  TImportBoekContext c{file.imp, os};
  f.host.Clear();
  f.host.AnswerEvery(mrNo);
  EXPECT_EQ(ImpAllWithOSScreenExecute(c), 111);
  f.host.AnswerEvery(0);
  EXPECT_EQ(windows.shown, 111);
  EXPECT_EQ(AskedStarting(f.host, "Er bestaat reeds een overschrijving"), 0) << ::testing::PrintToString(f.host.Messages());
  RebuildBronSaldo(f.book, bank, 2019, 2019);
  EXPECT_NEAR(BronYearSaldo(f.book, bank, 2019), st.opening + st.lines, 0.005);

  TLoadedFile again(f.book, f.session, settings, bunq.string());
  EXPECT_EQ(again.imp.Counts.Nieuw, 0);
  for (int i = 0; i <= again.ctx.ImportRecCount; ++i)
    EXPECT_EQ(again.imp.LineState(i), TImportLineState::Imported) << i;
}

// "Alle" on a statement whose lines fall after the book's last year says so once, in its end
// text, for all those lines: they stay new until the year is made, and the lines within the book
// years are booked. The real Bunq statement (all of 2019, for a book of 2016 to 2018) and a
// statement that crosses the last year's end.
TEST(ImportAfterTheLastYear, AlleSaysItOnceForAllTheLinesAfterTheLastBookYear) {
  struct Case {
    std::filesystem::path file;
    int firstYear, lastYear;
    int inside, after;
  };
  std::vector<Case> cases = {{StatementFixture("bunq_next_year.sta"), 2020, 2022, 1, 3}};
  const std::filesystem::path bunq = std::filesystem::path(KV_IMPORT_SAMPLES) / "mt940" / "php-mt940__Bunq_sample.sta";
  if (std::filesystem::exists(bunq)) cases.push_back({bunq, 2016, 2018, 0, 111});
  else std::cout << "[ SAMPLES  ] no Bunq sample at " << bunq << ": only the small statement checked\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    TBookFiles f;
    const std::string settings = FormatSettings(f);
    BookBuilder build(f.book, c.firstYear, c.lastYear);
    const int bank = build.Bron("Bunq betaalrekening", 1);
    f.book.Bronnen[bank].IBANRekeningnummer = "NL10BUNQ2290325473";
    f.book.Bronnen[bank].Rekeningnummer = RekNrToNumber("NL10BUNQ2290325473");
    f.book.Opties.DefaultVanBronImportBron = build.Bron("Diverse inkomsten", 3);
    f.book.Opties.DefaultNaarBronImportBron = build.Bron("Diverse uitgaven", 6);
    f.session.CurBoekjaar = f.session.SelBoekjaar = c.lastYear;

    TLoadedFile file(f.book, f.session, settings, c.file.string());
    ASSERT_EQ(file.ctx.ImportRecCount + 1, c.inside + c.after);
    f.host.Clear();
    const TAlleImporterenResult r = BookAll(f, file);
    EXPECT_FALSE(r.Gestopt);
    EXPECT_EQ(r.Geboekt, c.inside);
    // Two boxes: the question before the series and its end text.
    EXPECT_EQ(f.host.Messages().size(), 2u) << ::testing::PrintToString(f.host.Messages());
    const std::string end = f.host.LastBox().message;
    const std::string said = std::to_string(c.after) + " overschrijving(en) niet geïmporteerd: hun datum valt na het "
                             "laatste boekjaar (" + std::to_string(c.lastYear) + "). Maak eerst het vereiste boekjaar aan.";
    EXPECT_NE(end.find(said), std::string::npos) << end;
    EXPECT_NE(end.find("Deze staan nog als nieuw in het importvenster"), std::string::npos) << end;
    int left = 0;
    for (int i = 0; i <= file.ctx.ImportRecCount; ++i) left += file.imp.LineState(i) == TImportLineState::New;
    EXPECT_EQ(left, c.after);
    EXPECT_EQ(f.book.WOS.Count(), c.inside);
  }
}




// Every real MT940 and CAMT.053 statement beside the checkout that states its opening and closing
// balances, booked with "Alle" into a new book whose bank accounts carry the statement's accounts,
// every question answered "Ja": each account ends on the balance the statements state.
TEST(ImportSamples, AlleBooksEveryStatementToItsClosingBalance) {
  const std::filesystem::path root = KV_IMPORT_SAMPLES;
  if (!std::filesystem::is_directory(root)) {
    std::cout << "[ SAMPLES  ] no statement samples at " << root << ": nothing checked\n";
    GTEST_SKIP() << "no statement samples at " << root;
  }
  int checked = 0;
  for (const auto& [folder, slot] : {std::pair<std::string, int>{"mt940", 57}, {"camt053", 63}}) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(root / folder)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& path : files) {
      SCOPED_TRACE(path.filename().string());
      const TStatedFile stated = slot == 57 ? MT940Stated(path) : CamtStated(path);
      if (stated.accounts.empty()) {
        std::cout << "[ SAMPLES  ] " << path.filename().string() << ": no opening and closing balance, not checked\n";
        continue;
      }
      TBookFiles f;
      const std::string settings = FormatSettings(f);
      BookBuilder build(f.book, stated.firstYear - 1, stated.lastYear + 1);
      f.session.CurBoekjaar = stated.lastYear;
      f.session.SelBoekjaar = stated.lastYear;
      std::map<int64_t, int> banks;
      for (const auto& [number, st] : stated.accounts) {
        const int bank = build.Bron("Rekening " + st.text, 1);
        WBronnen& b = f.book.Bronnen[bank];
        b.Rekeningnummer = number;
        b.IBANRekeningnummer = st.text;
        b.Startsaldo[YearSlot(f.book.FirstBoekjaar)] = st.opening;
        for (int y = f.book.FirstBoekjaar + 1; y <= f.book.LastBoekjaar; ++y) b.GekoppeldStartsaldo[YearSlot(y)] = 1;
        // A statement whose account reads as no number is the format's standard account.
        if (banks.empty()) b.StandaardImportBron = static_cast<uint8_t>(slot);
        banks[number] = bank;
      }
      f.book.Opties.DefaultVanBronImportBron = build.Bron("Diverse inkomsten", 3);
      f.book.Opties.DefaultNaarBronImportBron = build.Bron("Diverse uitgaven", 6);
      f.host.AnswerEvery(mrYes);  // the notices of reading ask nothing, but "Ja" it is
      TLoadedFile file(f.book, f.session, settings, path.string());
      file.ctx.DubbeleNietImporteren = true;
      ASSERT_EQ(file.ctx.FormatId, slot);
      const TAlleImporterenResult r = BookAll(f, file);
      EXPECT_FALSE(r.Gestopt);
      EXPECT_EQ(r.ZonderBron, 0);
      // A line booked from one own account to another moves the other as well, also where that
      // account's own statement (of other days) does not hold it; a line to its own account
      // (made-up data) is asked about and cannot be booked.
      std::map<int64_t, double> fromOthers, toItself;
      for (int i = 0; i <= file.ctx.ImportRecCount; ++i) {
        const ImportRec& l = file.ctx.ImportRecs[static_cast<std::size_t>(i)];
        const double amount = l.Bij ? l.Bedrag : -l.Bedrag;
        if (l.TegenRekNr <= 0) continue;
        if (l.TegenRekNr == l.EigenRekNr) toItself[l.EigenRekNr] += amount;
        else if (banks.count(l.TegenRekNr) && file.imp.LineState(i) == TImportLineState::Imported)
          fromOthers[l.TegenRekNr] -= amount;
      }
      for (const auto& [number, st] : stated.accounts) {
        const int bank = banks[number];
        RebuildBronSaldo(f.book, bank, f.book.FirstBoekjaar, f.book.LastBoekjaar);
        const double booked = BronYearSaldo(f.book, bank, f.book.LastBoekjaar);
        const double closing = st.opening + st.moved;
        // A sample whose lines do not add up to its own balances (made-up figures) is held to
        // what its lines add up to.
        const bool agrees = std::fabs(st.lines - st.moved) < 0.005;
        const double expected = (agrees ? closing : st.opening + st.lines) + fromOthers[number] - toItself[number];
        EXPECT_NEAR(booked, expected, 0.005) << st.text;
        std::printf("[ SAMPLES  ] %s %s: %d line(s) booked, %d left out as suspected double; closing %.2f, booked %.2f%s%s%s%s\n",
                    path.filename().string().c_str(), st.text.c_str(), r.Geboekt, r.Dubbel, closing, booked,
                    st.chained ? "" : " (the file's statements do not follow on from each other: their movements summed)",
                    agrees ? "" : " (the file's lines do not add up to its balances: held to the lines' sum)",
                    fromOthers[number] != 0 ? " (with the transfers booked from the file's other accounts)" : "",
                    toItself[number] != 0 ? " (without the lines to its own account, which cannot be booked)" : "");
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace kv::test
