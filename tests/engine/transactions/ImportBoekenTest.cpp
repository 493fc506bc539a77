#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "BookingFixture.h"
#include "CountingListener.h"
#include "SaldoWalk.h"
#include "TestPaths.h"
#include "engine/core/KVRemarks.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/import/KVBankFormats.h"
#include "engine/import/KVImportChecks.h"
#include "engine/platform/KVCp1252.h"
#include "engine/transactions/KZImportBoeken.h"

namespace kv::test {
namespace {

// The booking world (today 15 March 2024, book years 2019..2025) with an import session over
// lines made in the test. The bank account carries the own account of the lines; a line whose
// description names "Boodschappen" or "Salaris" is recognised by that source's name.
class ImportBoeken : public BookingFixture {
protected:
  static constexpr int64_t kOwn = 417164300;

  ImportBoeken() : ictx(book, session), imp(ictx) {
    ictx.Folders.Settings = (dir.Path() / "settings").string() + "/";
    ictx.Folders.Shipped = ShareDir().string() + "/";
    std::filesystem::create_directories(ictx.Folders.Settings);
    std::filesystem::copy_file(ShareDir() / "bankformaten300.csv", ictx.Folders.Settings + "bankformaten300.csv");
    ReadBankFormats(session, book, ictx.Folders);
    book.Bronnen[bank].Rekeningnummer = kOwn;
    imp.Herkenning.ScoreMode = false;
  }

  ImportRec Line(TDateTime date, double amount, const std::string& oms, bool euro = true) {
    ImportRec r;
    r.BoekDatum = date;
    r.ValutaDatum = date;
    r.Bedrag = amount < 0 ? -amount : amount;
    r.Bij = amount >= 0;
    r.Euro = euro;
    SplitOmschrijving(r, oms);
    r.EigenRekNr = kOwn;
    r.EigenRekening = "NL91ABNA0417164300";
    r.Formaat = 1;
    r.CodeTekst = oms + std::to_string(ictx.ImportRecCount);
    r.Regel = ictx.ImportRecCount + 2;
    r.ImportCode = CalcCode(r);
    return r;
  }
  void Add(const ImportRec& r) {
    EnsureImportRecCapacity(ictx, ictx.ImportRecCount + 1);
    ictx.ImportRecs[static_cast<std::size_t>(++ictx.ImportRecCount)] = r;
    ictx.FileRead = true;
    ictx.ListEmpty = false;
  }
  void Loaded() {
    ictx.FormatId = 1;
    ictx.FileName = "afschrift.txt";
    imp.FileLoaded();
  }

  uint8_t Book1() {
    TEditOSContext os = Ctx();
    TImportBoekContext c{imp, os};
    return Importeer1Execute(c);
  }
  TAlleImporterenResult Alle() {
    TEditOSContext os = Ctx();
    TImportBoekContext c{imp, os};
    return AlleImporterenExecute(c);
  }
  int Verdeel() {
    TEditOSContext os = Ctx();
    TImportBoekContext c{imp, os};
    return SaldoVerdelenExecute(c);
  }
  static TEntryUser Bedrag(const std::string& bedrag) {
    return [bedrag](TOverschrForm2Model& m) {
      m.Controls.EditBedrag = bedrag;
      return mrOk;
    };
  }
  bool Asked(const std::string& start) const {
    for (const TShownBox& b : host.Boxes())
      if (b.message.rfind(start, 0) == 0) return true;
    return false;
  }

  TempDir dir;
  TImportContext ictx;
  TImportSession imp;
};

TEST_F(ImportBoeken, OneByOneBooksTheLineWithItsImportKeys) {
  Add(Line(EncodeDate(2024, 3, 1), -12.5, "Boodschappen markt"));
  Add(Line(EncodeDate(2024, 3, 2), -220.37, "Boodschappen in guldens", false));
  Loaded();
  ASSERT_EQ(ictx.CurIndex, 0);
  EXPECT_EQ(imp.Fields.VanBron, bank);
  EXPECT_EQ(imp.Fields.NaarBron, boodschappen);
  imp.Fields.Opmerking = "bon bewaard";
  EXPECT_EQ(Book1(), irGeboekt);

  const std::vector<WOSPointer> all = ListedAll();
  ASSERT_EQ(all.size(), 1u);
  const Overschrijvingen& t = *all[0];
  EXPECT_EQ(t.ImportCode, ictx.ImportRecs[0].ImportCode);
  EXPECT_EQ(t.ImportBanknummer, 1);
  EXPECT_EQ(t.Rekeningnummer, kOwn);
  EXPECT_EQ(t.IBANRekeningnummer, "NL91ABNA0417164300");
  EXPECT_EQ(t.Geimporteerd, 2);
  EXPECT_EQ(t.Omschrijving, "Boodschappen markt");
  EXPECT_DOUBLE_EQ(t.Bedrag, 12.5);
  EXPECT_EQ(GetRemarkText(book, t.OpmerkingNummer), "bon bewaard");
  EXPECT_EQ(imp.LineImported(0), kImportedInBook);
  // The session moved on to the next new line.
  EXPECT_EQ(ictx.CurIndex, 1);

  // A guilder line: booked in euro at the fixed rate, the amount as read kept.
  EXPECT_EQ(Book1(), irGeboekt);
  const Overschrijvingen& g = *ListedAll().back();
  EXPECT_DOUBLE_EQ(g.Bedrag, 100.0);
  EXPECT_DOUBLE_EQ(g.OrigineelBedrag, 220.37);
  EXPECT_EQ(g.Valuta, 0);
  EXPECT_EQ(imp.LineImported(1), kImportedInBook);
  EXPECT_NE(book.Opties.LastImportCheck, 0);  // every line is imported now
}

TEST_F(ImportBoeken, AMissingSourceIsWarnedOneByOneAndNothingIsBooked) {
  Add(Line(EncodeDate(2024, 3, 1), -12.5, "iets onbekends"));
  Loaded();
  EXPECT_EQ(Book1(), irBronOntbreekt);
  EXPECT_TRUE(Asked("De van Van- of NaarBron is onbekend!"));
  EXPECT_TRUE(ListedAll().empty());
}

TEST_F(ImportBoeken, AllAsksAboutTheDescriptionComparisonAbove200Lines) {
  for (int lines : {200, 201}) {
    SCOPED_TRACE(lines);
    ictx.ImportRecCount = -1;
    for (int i = 0; i < lines; ++i) Add(Line(EncodeDate(2024, 1, 1) + i % 60, -(1.0 + i), "regel " + std::to_string(i)));
    imp.AutoBronherkenning = false;  // no other source: every line is counted as unrecognised
    imp.Herkenning.OmschrijvingVergelijking = true;
    Loaded();
    host.Clear();
    host.Answer(mrYes);                 // go on
    if (lines == 201) host.Answer(mrYes);  // switch the comparison off for the run
    const TAlleImporterenResult r = Alle();
    EXPECT_TRUE(host.AllAnswersUsed());
    EXPECT_EQ(Asked("U gaat meer dan 200 overschrijvingen importeren en de \"Omschrijving vergelijking\" optie staat "
                    "aan."),
              lines == 201);
    EXPECT_TRUE(imp.Herkenning.OmschrijvingVergelijking);  // restored afterwards
    EXPECT_EQ(r.Geboekt, 0);
    EXPECT_EQ(r.ZonderBron, lines);
    EXPECT_EQ(host.LastBox().message, "0 overschrijving(en) automatisch geïmporteerd\rVan " + std::to_string(lines) +
                                          " overschrijving(en) is de Van of Naarbron niet herkend.\rImporteer deze "
                                          "handmatig.\r\rKies daarna voor \"Lijst reeds geïmporteerde\"\rvoor het "
                                          "controleren van de overschrijvingen.");
  }
}

// "Alle" over 1,000 lines is one change of the book: each listener hears the bank and the
// recognised sources once and ChangesDone once, however many lines are booked.
TEST_F(ImportBoeken, AllOfAThousandLinesTellsEachListenerOnce) {
  for (int i = 0; i < 1000; ++i)
    Add(Line(EncodeDate(2024, 1, 1) + i % 60, i % 2 ? -(1.0 + i) : 5.0 + i,
             (i % 2 ? "Boodschappen " : "Salaris ") + std::to_string(i)));
  imp.Herkenning.OmschrijvingVergelijking = false;
  Loaded();
  host.Clear();
  CountingListener first(book), second(book);
  const uint64_t before = book.Changes();
  host.Answer(mrYes);  // go on
  const TAlleImporterenResult r = Alle();
  EXPECT_TRUE(host.AllAnswersUsed());
  ASSERT_EQ(r.Geboekt, 1000);
  EXPECT_GT(book.Changes(), before);
  for (const CountingListener* l : {&first, &second}) {
    EXPECT_EQ(l->done, 1);
    EXPECT_TRUE(l->EachOnce());
    EXPECT_EQ(l->sources, (std::map<int, int>{{bank, 1}, {salaris, 1}, {boodschappen, 1}}));
    EXPECT_EQ(l->replaced + l->settings + l->years, 0);
  }
}

TEST_F(ImportBoeken, AllMovesEarlyLinesToTheFirstBookYearAfterOneYes) {
  Add(Line(EncodeDate(2018, 12, 30), -10, "Boodschappen oud"));
  Add(Line(EncodeDate(2018, 12, 31), -11, "Boodschappen ouder"));
  Add(Line(EncodeDate(2024, 3, 1), -12, "Boodschappen nu"));
  Add(Line(EncodeDate(2024, 3, 2), -13, "niets herkend"));
  Add(Line(EncodeDate(2024, 4, 1), -14, "Boodschappen later"));
  Loaded();
  host.Answer(mrYes);  // "Alle overschrijvingen in het bestand ..."
  host.Answer(mrYes);  // the first line before 2019
  users.push_back(Press(mrOk));  // the future line in the entry window
  const TAlleImporterenResult r = Alle();
  EXPECT_TRUE(host.AllAnswersUsed());
  EXPECT_EQ(r.Geboekt, 4);
  EXPECT_EQ(r.ZonderBron, 1);

  int early = 0;
  for (const TShownBox& b : host.Boxes())
    early += b.message.find("heeft een datum die voor het eerste boekjaar valt") != std::string::npos;
  EXPECT_EQ(early, 1);
  const std::vector<WOSPointer> all = ListedAll();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->Datum, EncodeDate(2019, 1, 1));
  EXPECT_EQ(all[1]->Datum, EncodeDate(2019, 1, 1));
  EXPECT_EQ(all[2]->Datum, EncodeDate(2024, 3, 1));
  EXPECT_TRUE(Asked("De overschrijving \"Boodschappen later\" op datum 01-04-2024 is een toekomstige overschrijving! "
                    "Deze kan alleen via het Overschrijvingen scherm geimporteerd worden."));
  ASSERT_EQ(book.ToekWOSCount(), 1);
  EXPECT_EQ(book.ToekWOS[1]->ImportCode, ictx.ImportRecs[4].ImportCode);  // booked through the entry window
  EXPECT_EQ(book.ToekWOS[1]->ImportBanknummer, 1);
  EXPECT_TRUE(host.LastBox().message.rfind("4 overschrijving(en) automatisch geïmporteerd\rVan 1 ", 0) == 0);
}

TEST_F(ImportBoeken, AllStopsWhenEarlyLinesAreRefused) {
  Add(Line(EncodeDate(2018, 12, 30), -10, "Boodschappen oud"));
  Add(Line(EncodeDate(2024, 3, 1), -12, "Boodschappen nu"));
  Loaded();
  host.Answer(mrYes);
  host.Answer(mrNo);
  const TAlleImporterenResult r = Alle();
  EXPECT_TRUE(r.Gestopt);
  EXPECT_EQ(r.Geboekt, 0);
  EXPECT_TRUE(ListedAll().empty());
}

TEST_F(ImportBoeken, ADuplicateInASeriesCanBeSkippedOrStopTheSeries) {
  Listed(bank, boodschappen, EncodeDate(2024, 3, 1), 12, "al geboekt");
  Add(Line(EncodeDate(2024, 3, 1), -12, "Boodschappen een"));
  Add(Line(EncodeDate(2024, 3, 2), -13, "Boodschappen twee"));
  Loaded();
  host.Answer(mrYes);
  host.Answer(mrCancel);  // the duplicate: stop, and the line is marked
  const TAlleImporterenResult r = Alle();
  EXPECT_TRUE(r.Gestopt);
  EXPECT_EQ(ListedAll().size(), 1u);
  EXPECT_GE(imp.LineImported(0), 1);
  EXPECT_LT(imp.LineImported(0), kImportedInBook);
  EXPECT_EQ(imp.LineImported(1), -1);
}

TEST_F(ImportBoeken, SplittingTheBalanceOfALine) {
  Add(Line(EncodeDate(2024, 3, 1), -100, "Boodschappen week"));
  Loaded();
  users.push_back(Bedrag("60"));
  users.push_back(Bedrag("40"));
  EXPECT_EQ(Verdeel(), 2);
  EXPECT_TRUE(users.empty());
  std::vector<WOSPointer> all = ListedAll();
  ASSERT_EQ(all.size(), 2u);
  std::vector<std::string> texts{all[0]->Omschrijving, all[1]->Omschrijving};
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"Boodschappen week (deel 01 van € 100,00)",
                                             "Boodschappen week (deel 02 van € 100,00)"}));
  EXPECT_EQ(all[0]->Geimporteerd, 3);
  EXPECT_EQ(all[0]->ImportCode, ictx.ImportRecs[0].ImportCode);
  EXPECT_EQ(imp.LineImported(0), kImportedInBook);

  // Parts of 60, 30 and 20 go 10 beyond: the correcting question comes after the third part.
  // The parts deleted and the file read again: the line is new again.
  for (WOSPointer p : all) DeleteWOS(book, p, false, false, false);
  Loaded();
  ASSERT_EQ(imp.Fields.NaarBron, boodschappen);
  host.Clear();
  users.push_back(Bedrag("60"));
  users.push_back(Bedrag("30"));
  users.push_back(Bedrag("20"));
  host.Answer(mrNo);
  EXPECT_EQ(Verdeel(), 3);
  EXPECT_TRUE(host.AllAnswersUsed());
  EXPECT_EQ(host.LastBox().message,
            "Het totaal van de opgedeelde overschrijvingen is groter dan die van de originele overschrijving! Wilt u een "
            "corrigerende overschrijving uitvoeren?");
}

TEST_F(ImportBoeken, NotImportingABookedLineAddsNoMark) {
  Add(Line(EncodeDate(2024, 3, 1), -12.5, "Boodschappen markt"));
  imp.AlleenNieuweOptie = imp.AlleenNieuwe = false;
  Loaded();
  EXPECT_EQ(Book1(), irGeboekt);
  imp.UpdateFields(TImportMove::First);
  imp.NietImporterenExecute();
  EXPECT_EQ(book.ImportedRecs.Count(), 0);
}


// The counts and line states the session keeps up to date (a series of bookings touches only
// the lines of the booked transaction's keys and amount) are those of a session that walks
// everything anew, through a mark, a series of bookings and the wiping of the marks. The file
// holds a transfer seen from both accounts (a double within the file) and two equal debits on
// one day, the second of which becomes a double of the book once the first is booked.
TEST_F(ImportBoeken, KeptCountsAgreeWithAFullRecountThroughMarkingBookingAndWiping) {
  const auto line = [this](TDateTime d, double amount, const std::string& oms, int64_t tegen) {
    ImportRec r = Line(d, amount, oms);
    r.TegenRekNr = tegen;
    return r;
  };
  Add(line(EncodeDate(2024, 2, 1), -10, "Boodschappen markt", 555));
  ImportRec mirror = line(EncodeDate(2024, 2, 1), 10, "Overboeking", kOwn);
  mirror.EigenRekNr = 555;
  mirror.EigenRekening.clear();  // the other account, written as its number
  mirror.ImportCode = CalcCode(mirror);
  Add(mirror);
  Add(line(EncodeDate(2024, 2, 5), -25, "Boodschappen bakker", 777));
  Add(line(EncodeDate(2024, 2, 5), -25, "Boodschappen bakker tweede", 777));
  Add(line(EncodeDate(2024, 2, 10), 100, "Salaris februari", 888));
  Add(line(EncodeDate(2024, 2, 11), -7, "Boodschappen kaas", 999));
  ictx.DubbeleNietImporteren = true;
  TImportSession plain(ictx);
  plain.UseIndexes = false;
  const auto agree = [&](int nieuw, int dubbel, const char* step) {
    SCOPED_TRACE(step);
    const TImportCounts kept = imp.CountLines();
    const TImportCounts walked = plain.CountLines();
    EXPECT_EQ(kept.Aantal, 6);
    EXPECT_EQ(kept.Nieuw, nieuw);
    EXPECT_EQ(kept.MogelijkDubbel, dubbel);
    EXPECT_EQ(walked.Nieuw, kept.Nieuw);
    EXPECT_EQ(walked.MogelijkDubbel, kept.MogelijkDubbel);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(imp.LineState(i), plain.LineState(i)) << i;
    // The balance line of every line, too.
    const int shown = ictx.CurIndex;
    for (int i = 0; i < 6; ++i) {
      ictx.CurIndex = i;
      ictx.CurImportRec = ictx.ImportRecs[static_cast<std::size_t>(i)];
      imp.EigenBron = plain.EigenBron = bank;
      const TImportSaldoRegel a = imp.SaldoRegel(), b = plain.SaldoRegel();
      EXPECT_EQ(a.Tekst, b.Tekst) << i;
      EXPECT_EQ(a.Rood, b.Rood) << i;
    }
    ictx.CurIndex = shown;
    ictx.CurImportRec = ictx.ImportRecs[static_cast<std::size_t>(shown)];
    // The duplicate question's look-up in the book: each line's date and amount (and an amount
    // of -0) between every pair of sources, and every listed transaction.
    for (int i = 0; i < 6; ++i) {
      const ImportRec& r = ictx.ImportRecs[static_cast<std::size_t>(i)];
      for (int van = 0; van <= book.Bronnen.Count(); ++van)
        for (int naar = 0; naar <= book.Bronnen.Count(); ++naar)
          for (const double bedrag : {r.Bedrag, -0.0})
            EXPECT_EQ(imp.HasOS(van, naar, r.BoekDatum, bedrag), plain.HasOS(van, naar, r.BoekDatum, bedrag))
                << i << " " << van << " " << naar << " " << bedrag;
    }
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next())
      EXPECT_TRUE(imp.HasOS(p->VanBron, p->NaarBron, p->BoekDatum, p->Bedrag)) << p->Omschrijving;
  };
  // A transaction of 0 on the day of the first line: -0 must find it as == does.
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, boodschappen, EncodeDate(2024, 2, 1), 0.0, "Nul")));
  Loaded();
  agree(5, 1, "read");
  EXPECT_TRUE(imp.HasOS(bank, boodschappen, EncodeDate(2024, 2, 1), -0.0));

  imp.NietImporterenExecute();  // line 0
  agree(4, 1, "marked");

  host.Answer(mrYes);  // "Wilt u doorgaan?"; line 3 is not asked about line 2's booking of that day and amount
  const TAlleImporterenResult all = Alle();
  EXPECT_EQ(all.Geboekt, 4);  // lines 2 to 5: line 3 is no double of line 2, a line of the same file
  EXPECT_EQ(all.Dubbel, 1);   // line 1, the mirror of line 0
  agree(0, 1, "booked");
  EXPECT_EQ(imp.LineState(3), TImportLineState::Imported);

  host.Answer(mrYes);  // every bank's marks
  imp.ImporteergeschiedenisWissenExecute();
  agree(1, 1, "wiped");
  EXPECT_EQ(imp.LineState(0), TImportLineState::New);
  EXPECT_TRUE(host.AllAnswersUsed());
}

// A series keeps what the duplicate test found for a line for the equal lines after it, and looks
// only at what it booked since: "Alle" books what it books when every line walks its days in the
// book again, on files of look-alike lines (card payments of two amounts over three days, with and
// without a counter account) between transactions the book already holds of another format or
// entered by hand. Fixed seeds; each seed is one file, read with a double-day window of 0 to 2 days.
TEST_F(ImportBoeken, AlleBooksWhatEveryLinesOwnWalkBooksOnLookAlikeLines) {
  struct TRun : ImportBoeken {
    void TestBody() override {}
    // The book's transactions after "Alle", in list order, and the result.
    std::vector<std::string> Book(uint32_t seed, bool remember, TAlleImporterenResult& result) {
      std::mt19937 rnd(seed);
      const auto pick = [&rnd](int n) { return static_cast<int>(rnd() % static_cast<uint32_t>(n)); };
      const double amounts[] = {2.5, 7.0};
      const TDateTime first = EncodeDate(2024, 2, 5);
      for (int day = 0; day < 3; ++day)
        for (const double amount : amounts)
          for (int k = pick(4); k > 0; --k) {
            Overschrijvingen x = BookBuilder::Tx(bank, boodschappen, first + day, amount, "Boodschappen eerder");
            x.Rekeningnummer = kOwn;
            x.IBANRekeningnummer = "NL91ABNA0417164300";
            x.ImportBanknummer = pick(2) == 0 ? 0 : 2;  // entered by hand, or read as another format
            if (pick(2) == 0) x.Tegenrekeningnummer = 777;
            EXPECT_TRUE(InsertWOS(book, session, x));
          }
      for (int i = 0; i < 40; ++i) {
        ImportRec r = Line(first + pick(3), -amounts[pick(2)], pick(2) == 0 ? "Boodschappen markt" : "Boodschappen bakker");
        if (pick(2) == 0) r.TegenRekNr = 777;
        r.ImportCode = CalcCode(r);
        Add(r);
      }
      ictx.DubbeleDagen = pick(3);
      ictx.DubbeleNietImporteren = true;
      imp.RememberDoubleWalks = remember;
      host.AnswerEvery(mrYes);
      Loaded();
      result = Alle();
      std::vector<std::string> out;
      for (WOSPointer p = book.FirstWOS(); p; p = p->Next())
        out.push_back(std::to_string(p->Datum) + " " + std::to_string(p->Bedrag) + " " + p->Omschrijving + " " +
                      std::to_string(p->ImportCode));
      for (int i = 0; i <= ictx.ImportRecCount; ++i)
        out.push_back("line " + std::to_string(i) + " " + std::to_string(static_cast<int>(imp.LineState(i))));
      return out;
    }
  };
  for (uint32_t seed = 1; seed <= 25; ++seed) {
    SCOPED_TRACE(seed);
    TAlleImporterenResult kept1, walked1;
    std::vector<std::string> kept, walked;
    {
      TRun run;
      kept = run.Book(seed, true, kept1);
    }
    {
      TRun run;
      walked = run.Book(seed, false, walked1);
    }
    EXPECT_EQ(kept1.Geboekt, walked1.Geboekt);
    EXPECT_EQ(kept1.Dubbel, walked1.Dubbel);
    EXPECT_GT(kept1.Geboekt, 0);
    EXPECT_GT(kept1.Dubbel, 0);
    EXPECT_EQ(kept, walked);
  }
}

// Transactions booked on another day than their date (the interest date shown as the date) are
// found by the duplicate look-up as by the plain walk: a few are looked through one by one, many
// through the table of all keys, and one booked by the series itself is found as well.
TEST_F(ImportBoeken, TheDuplicateLookUpFindsTransactionsBookedApartFromTheirDate) {
  for (const int apart : {3, 100}) {
    SCOPED_TRACE(apart);
    for (int k = 0; k < apart; ++k) {
      Overschrijvingen r = BookBuilder::Tx(bank, boodschappen, EncodeDate(2024, 1, 2) + k % 40, 3.0 + k);
      r.BoekDatum = r.Datum - 1 - k % 3;
      ASSERT_TRUE(InsertWOS(book, session, r));
    }
    ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, boodschappen, EncodeDate(2024, 2, 20), 4.0)));
    book.Opties.ShowRenteDate = true;
    ictx.ImportRecCount = -1;
    int bookedApart = 0;
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) bookedApart += p->BoekDatum != p->Datum;
    ASSERT_GE(bookedApart, apart);
    ImportRec late = Line(EncodeDate(2024, 2, 6), -12.5, "Boodschappen rente later " + std::to_string(apart));
    late.ValutaDatum = EncodeDate(2024, 2, 8);
    Add(late);
    Loaded();
    TImportSession plain(ictx);
    plain.UseIndexes = false;
    const auto agree = [&](const char* step) {
      SCOPED_TRACE(step);
      std::vector<std::pair<TDateTime, double>> asked;
      for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) {
        asked.emplace_back(p->BoekDatum, p->Bedrag);
        asked.emplace_back(p->Datum, p->Bedrag);
        asked.emplace_back(p->BoekDatum + 1, p->Bedrag);
      }
      for (const auto& [date, bedrag] : asked)
        for (const auto& [van, naar] : {std::pair{bank, boodschappen}, std::pair{boodschappen, bank}})
          ASSERT_EQ(imp.HasOS(van, naar, date, bedrag), plain.HasOS(van, naar, date, bedrag))
              << van << " " << naar << " " << date << " " << bedrag;
    };
    agree("read");
    host.Answer(mrYes);
    const TAlleImporterenResult all = Alle();
    ASSERT_EQ(all.Geboekt, 1);
    // Booked on its interest date, with the statement's booking date kept apart.
    EXPECT_TRUE(imp.HasOS(bank, boodschappen, EncodeDate(2024, 2, 6), 12.5));
    EXPECT_FALSE(imp.HasOS(bank, boodschappen, EncodeDate(2024, 2, 8), 12.5));
    agree("booked");
    EXPECT_TRUE(host.AllAnswersUsed());
    book.Opties.ShowRenteDate = false;
  }
}

// The counterparty a booked line names is found by its display name as the walk over all
// counterparties finds it: without regard to case, the first of two equal names, none for a
// name nobody has, and one added after the first look-up.
TEST_F(ImportBoeken, TheBookedLinesCounterpartyIsFoundByDisplayNameAsTheWalkFindsIt) {
  const auto add = [this](int nummer, const std::string& naam, const std::string& voornaam) {
    KVRelaties r;
    r.Nummer = nummer;
    r.Naam = naam;
    r.Voornaam = voornaam;
    book.Relaties.Add(r);
    book.MarkChanged();
  };
  add(11, "Jansen", "Piet");
  add(12, "Bakker", "");
  add(13, "JANSEN", "piet");
  add(14, "De Vries", "Anna");
  Loaded();
  const std::vector<std::string> names = {"Jansen, Piet", "jansen, piet", "Bakker", "BAKKER", "Bakker, ",
                                          "De Vries, Anna", "De Vries", "Onbekend", "", "<Geen>"};
  const auto agree = [&] {
    for (const std::string& name : names) EXPECT_EQ(imp.RelatieNummerByName(name), GetRelatieIdByName(book, name)) << name;
  };
  agree();
  EXPECT_EQ(imp.RelatieNummerByName("jansen, PIET"), 11);
  add(15, "Onbekend", "");
  agree();
  EXPECT_EQ(imp.RelatieNummerByName("onbekend"), 15);
}

// Booking all lines, one of them moved into the first book year: every source's totals and
// balances, read from the book's index, are those of a walk of the list.
TEST_F(ImportBoeken, AllKeepsEverySourcesTotalsAndBalancesAsWalked) {
  Listed(salaris, bank, EncodeDate(2024, 1, 25), 2500, "salaris");
  Listed(bank, boodschappen, EncodeDate(2024, 3, 1), 40, "Boodschappen vooraf");
  ExpectSaldosAsWalked(book, "vooraf");
  Add(Line(EncodeDate(2018, 12, 31), -11, "Boodschappen ouder"));
  Add(Line(EncodeDate(2024, 3, 1), -12.35, "Boodschappen nu"));
  Add(Line(EncodeDate(2024, 2, 25), 2600, "Salaris februari"));
  Add(Line(EncodeDate(2024, 3, 2), -13, "niets herkend"));
  Loaded();
  host.Answer(mrYes);  // "Alle overschrijvingen in het bestand ..."
  host.Answer(mrYes);  // the line before 2019
  const TAlleImporterenResult r = Alle();
  EXPECT_EQ(r.Geboekt, 3);
  ExpectSaldosAsWalked(book, "na importeren");
}

// A line's description longer than the 255 characters a transaction keeps is never booked cut
// without a word: "1 voor 1" asks first and "Nee" leaves the line shown, unbooked; "Ja" books the
// first 255 characters; "Alle" books the rest and names each cut line by its number in its end
// text; "Saldo verdelen" keeps each part's note whole and asks about the description beside it.
TEST_F(ImportBoeken, ADescriptionLongerThanATransactionKeepsIsBookedCutOnlyWithAWord) {
  std::string lang = "Boodschappen";
  while (lang.size() < 300) lang += " markt " + std::to_string(lang.size());
  const std::string kort = "Boodschappen kort";
  std::string salaris = "Salaris";
  while (salaris.size() < 280) salaris += " maand " + std::to_string(salaris.size());
  Add(Line(EncodeDate(2024, 3, 1), -12.5, lang));
  Add(Line(EncodeDate(2024, 3, 2), -7.25, kort));
  Add(Line(EncodeDate(2024, 3, 3), 2500, salaris));
  Add(Line(EncodeDate(2024, 3, 4), -40, lang));
  Loaded();
  ASSERT_EQ(ictx.CurIndex, 0);
  ASSERT_EQ(imp.OSOmschrijving, lang);
  {
    TEditOSContext os = Ctx();
    TImportBoekContext c{imp, os};
    EXPECT_EQ(ImportDescriptionOverflow(c), lang.size() - 255);
  }

  // "Nee": nothing booked, the line stays shown for the user to shorten.
  host.Answer(mrNo);
  EXPECT_EQ(Book1(), irNiets);
  EXPECT_TRUE(ListedAll().empty());
  EXPECT_EQ(ictx.CurIndex, 0);
  ASSERT_EQ(host.Count(), 1u);
  const std::string question = host.LastBox().message;
  EXPECT_EQ(question.rfind("De omschrijving van deze overschrijving is " + std::to_string(lang.size()) +
                               " tekens lang; een overschrijving bewaart er 255.",
                           0),
            0u)
      << question;
  EXPECT_NE(question.find(lang.substr(255, 20)), std::string::npos) << "quotes what falls away: " << question;
  // "Ja": the first 255 characters.
  host.Answer(mrYes);
  EXPECT_EQ(Book1(), irGeboekt);
  ASSERT_EQ(ListedAll().size(), 1u);
  EXPECT_EQ(ListedAll()[0]->Omschrijving, lang.substr(0, 255));
  EXPECT_TRUE(host.AllAnswersUsed());

  // "Alle": every line booked, the cut ones named by their number; the short one asks nothing.
  host.Clear();
  host.Answer(mrYes);  // "Wilt u doorgaan?"
  const TAlleImporterenResult out = Alle();
  EXPECT_EQ(out.Geboekt, 3);
  EXPECT_EQ(out.Ingekort, (std::vector<int>{3, 4}));
  EXPECT_EQ(host.CountHolding("tekens lang; een overschrijving bewaart er"), 0u) << "no question per line";
  EXPECT_NE(host.LastBox().message.find("2 overschrijving(en) geboekt met een ingekorte omschrijving (een "
                                        "overschrijving bewaart 255 tekens): overschrijving nummer 3 en 4."),
            std::string::npos)
      << host.LastBox().message;
  int cut = 0;
  for (WOSPointer p : ListedAll()) {
    EXPECT_LE(Utf8Length(p->Omschrijving), 255u);
    cut += p->Omschrijving == salaris.substr(0, 255) || p->Omschrijving == lang.substr(0, 255);
  }
  EXPECT_EQ(cut, 3);
}

TEST_F(ImportBoeken, SaldoVerdelenKeepsEachPartsNoteWholeAndAsksAboutALongDescription) {
  std::string lang = "Boodschappen";
  while (lang.size() < 250) lang += " markt " + std::to_string(lang.size());
  Add(Line(EncodeDate(2024, 3, 1), -100, lang));
  Loaded();
  // "Nee": nothing is split.
  host.Answer(mrNo);
  EXPECT_EQ(Verdeel(), 0);
  EXPECT_TRUE(ListedAll().empty());
  EXPECT_NE(host.LastBox().message.find("Wilt u haar ingekort boeken?"), std::string::npos) << host.LastBox().message;
  // "Ja": each part keeps its note whole behind the description cut to fit.
  host.Answer(mrYes);
  users.push_back(Bedrag("60"));
  users.push_back(Bedrag("40"));
  EXPECT_EQ(Verdeel(), 2);
  const std::vector<WOSPointer> parts = ListedAll();
  ASSERT_EQ(parts.size(), 2u);
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const std::string& t = parts[k]->Omschrijving;
    EXPECT_LE(Utf8Length(t), 255u);
    EXPECT_NE(t.find(" (deel 0" + std::to_string(k + 1) + " van "), std::string::npos) << t;
    EXPECT_EQ(t.back(), ')') << t;
    EXPECT_EQ(t.rfind(lang.substr(0, 200), 0), 0u);
  }
}

}  // namespace
}  // namespace kv::test
