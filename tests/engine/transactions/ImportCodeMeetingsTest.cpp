// A line is taken as imported only when it is that line. The import code is a sum (the day, the
// code units of the line's text, its cents and a number), so that two lines can meet in it: the
// second of two equal coffees, marked "#1", takes the code of a third coffee 0,84 dearer; a
// day's amount 1.000,00 larger takes the next day's code. Such statements are booked line for
// line on every road ("Alle", "1 voor 1", the entry window in a series), into a new book and
// into one an earlier version imported into, and end on the closing balance they state; read
// again, nothing is new. The same month read from a second format is no second booking, also of
// the lines without a counter account; an account of another bank that reduces to the own
// number is another account.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "ImportRoads.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVImportChecks.h"
#include "engine/import/KVImportHistory.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"
#include "engine/transactions/KZOSBewerkingen.h"

namespace kv::test {
namespace {

std::string CodesFixture(const std::string& name) { return (DataDir() / "import" / "codes" / name).string(); }

constexpr int kYear = 2024;

// A statement's lines as its reader gives them, before the import tells equal lines apart, each
// with the code the version before gave it: the second line of a code "#1" behind its text, the
// third "#2", ..., whatever code that makes.
struct TEarlierLine {
  ImportRec rec;
  int64_t code = 0;
};
std::vector<TEarlierLine> AsTheVersionBeforeRead(TStatementBook& b, const std::string& file) {
  TImportContext ctx(b.f.book, b.f.session);
  ctx.Folders.Settings = b.settings;
  ctx.Folders.Shipped = ShareDir().string() + "/";
  ReadBankFormats(b.f.session, b.f.book, ctx.Folders);
  InstallLineReaders(ctx);
  int id = 0;
  EXPECT_TRUE(GetImportFormat(ctx, file, id));
  EXPECT_TRUE(OpenImportDataFile(ctx, id, file));
  SortRecords(ctx);
  std::vector<TEarlierLine> out;
  std::map<int64_t, int> seen;
  for (int i = 0; i <= ctx.ImportRecCount; ++i) {
    TEarlierLine l{ctx.ImportRecs[static_cast<std::size_t>(i)], 0};
    const int n = seen[l.rec.ImportCode]++;
    ImportRec marked = l.rec;
    if (n > 0) marked.CodeTekst += "#" + std::to_string(n);
    l.code = CalcCode(marked);
    EXPECT_EQ(l.rec.Vingerafdruk, 0u);  // the lines before the checks of the file
    out.push_back(l);
  }
  return out;
}

// The book as the version before left it after booking `file`'s lines: each a transaction with
// the code that version gave it, its dates, amounts and accounts, no fingerprint; saved and read
// back, as the user opens it now.
void BookedByTheVersionBefore(TStatementBook& b, const std::string& file) {
  for (const TEarlierLine& l : AsTheVersionBeforeRead(b, file)) {
    const ImportRec& r = l.rec;
    // Every field filled, the import's as that version filled them.
    Overschrijvingen t = BookBuilder::Filled(r.Bij ? b.inkomsten : b.bank, r.Bij ? b.bank : b.uitgaven, r.BoekDatum,
                                             r.Bedrag, r.Omschrijving);
    t.OrigineelBedrag = r.Bedrag;
    t.Valuta = 1;
    t.Geimporteerd = 2;
    t.ImportCode = l.code;
    t.ImportBanknummer = r.Formaat;
    t.Rekeningnummer = r.EigenRekNr;
    t.IBANRekeningnummer = r.EigenRekening;
    t.Tegenrekeningnummer = r.TegenRekNr > 0 ? r.TegenRekNr : 0;
    t.IBANTegenrekeningnummer = r.TegenRekNr > 0 ? r.TegenRekening : "";
    ASSERT_TRUE(InsertWOSBlock(b.f.book, b.f.session, t));
  }
  ASSERT_TRUE(KVStoreFiles2(b.f.ctx, false));
  ClearBookForReading(b.f.ctx);
  ASSERT_TRUE(ReadBookFile(b.f.session.DataFolder, b.f.session.DataFileName, b.f.ctx));
  b.f.session.CurBoekjaar = b.f.session.SelBoekjaar = kYear;
  for (WOSPointer p = b.f.book.FirstWOS(); p; p = p->Next()) ASSERT_EQ(ImportVingerafdruk(*p), 0u);
}

enum class TRoad { Alle, EenVoorEen, Scherm };

const char* RoadName(TRoad road) {
  switch (road) {
    case TRoad::Alle: return "Alle";
    case TRoad::EenVoorEen: return "1 voor 1";
    default: return "Alle importeren met overschrijvingenscherm";
  }
}

// The end text of a series (not of "1 voor 1") that booked `booked` lines and found `held` in the
// book, up to the advice that follows.
std::string EndText(TRoad road, int booked, int held) {
  std::string text = std::to_string(booked) +
                     (road == TRoad::Alle ? " overschrijving(en) automatisch geïmporteerd" : " overschrijving(en) geïmporteerd");
  if (held > 0) text += "\r" + std::to_string(held) + " overschrijving(en) stonden al in de boekhouding.";
  return text + "\r\rKies voor";
}

// Books the new lines of the file loaded on `road`, the user saying "Ja" to each question and OK
// in each entry window; returns the number booked.
int BookOnRoad(TStatementBook& b, TLoadedFile& file, TRoad road) {
  TOverschrForm2Model model(b.f.book, b.f.session);
  TOKInEveryEntryWindow windows;
  TEditOSContext os{b.f.book, b.f.session, model, nullptr, windows, {}};
  TImportBoekContext c{file.imp, os};
  const int before = b.f.book.WOS.Count();
  b.f.host.AnswerEvery(mrYes);
  if (road == TRoad::Alle) {
    AlleImporterenExecute(c);
  } else if (road == TRoad::Scherm) {
    ImpAllWithOSScreenExecute(c);
  } else {
    // As the user presses Shift+Enter while the window shows a new line.
    for (int k = 0; k <= file.ctx.ImportRecCount && !file.imp.GeenNieuwe; ++k) Importeer1Execute(c);
  }
  b.f.host.AnswerEvery(0);
  return b.f.book.WOS.Count() - before;
}

// Lines whose codes meet, booked on each road: into a new book, or into one the version before
// imported the first statements into. Every line is booked once: its own transaction, the account
// on the closing balance, nothing new when the statement is read again, and no question.
TEST(ImportCodeMeetings, EveryLineIsBookedOnceOnEveryRoad) {
  struct Case {
    const char* what;
    std::vector<std::string> earlier;  // booked by the version before
    std::vector<std::string> now;      // booked now, one after the other
    double opening, closing;
    bool meet;                         // two of the lines had one code in the version before
    std::vector<int> booked;           // per statement booked now
  } cases[] = {
      {"three coffees: the second 2,50, marked #1, has the code of the 3,34",
       {}, {"drie_koffie.sta"}, 100.00, 91.66, true, {3}},
      {"a line marked #2 has a fourth line's code", {}, {"vier_koffie.sta"}, 100.00, 89.15, true, {4}},
      {"lines on two days: 1.012,50 on a day has the code of 12,50 the next",
       {}, {"dag_een.sta", "dag_twee.sta"}, 2000.00, 975.00, true, {1, 1}},
      {"a code the version before booked meets a line of another amount",
       {"twee_koffie.sta"}, {"drie_koffie.sta"}, 100.00, 91.66, true, {1}},
      {"a code the version before booked meets a line of another date",
       {"dag_een.sta"}, {"dag_twee.sta"}, 2000.00, 975.00, true, {1}},
      {"two equal lines", {}, {"twee_koffie.sta"}, 100.00, 95.00, false, {2}},
      {"two equal lines, the version before booked them", {"twee_koffie.sta"}, {"twee_koffie.sta"}, 100.00, 95.00,
       false, {0}},
  };
  for (const Case& c : cases) {
    for (const TRoad road : {TRoad::Alle, TRoad::EenVoorEen, TRoad::Scherm}) {
      SCOPED_TRACE(std::string(c.what) + ", " + RoadName(road));
      TStatementBook b("NL91ABNA0417164300", c.opening);
      // The statements' codes as the version before made them: they meet where the case says.
      std::map<int64_t, int> codes;
      std::set<std::string> files(c.earlier.begin(), c.earlier.end());
      files.insert(c.now.begin(), c.now.end());
      for (const std::string& name : files)
        for (const TEarlierLine& l : AsTheVersionBeforeRead(b, CodesFixture(name))) ++codes[l.code];
      bool met = false;
      for (const auto& [code, n] : codes) met = met || n > 1;
      EXPECT_EQ(met, c.meet);
      for (const std::string& name : c.earlier) BookedByTheVersionBefore(b, CodesFixture(name));
      if (HasFatalFailure()) return;
      const int before = b.f.book.WOS.Count();

      int lines = 0;
      for (std::size_t k = 0; k < c.now.size(); ++k) {
        TLoadedFile file(b.f.book, b.f.session, b.settings, CodesFixture(c.now[k]));
        ASSERT_EQ(file.ctx.FormatId, 57);
        EXPECT_EQ(file.imp.Counts.Nieuw, c.booked[k]);
        b.f.host.Clear();
        EXPECT_EQ(BookOnRoad(b, file, road), c.booked[k]);
        EXPECT_EQ(AskedStarting(b.f.host, "Er bestaat reeds een overschrijving"), 0)
            << ::testing::PrintToString(b.f.host.Messages());
        // A series names every line of the statement: those it booked, those the book held.
        if (road != TRoad::EenVoorEen) {
          EXPECT_EQ(AskedStarting(b.f.host, EndText(road, c.booked[k], file.ctx.ImportRecCount + 1 - c.booked[k])), 1)
              << ::testing::PrintToString(b.f.host.Messages());
        }
        // Each line stands for its own transaction: as many as the statement has lines.
        std::set<WOSPointer> own;
        for (int i = 0; i <= file.ctx.ImportRecCount; ++i) {
          EXPECT_EQ(file.imp.LineState(i), TImportLineState::Imported) << i;
          own.insert(file.imp.BookedFrom(i));
        }
        own.erase(nullptr);
        EXPECT_EQ(own.size(), static_cast<std::size_t>(file.ctx.ImportRecCount + 1));
        lines = file.ctx.ImportRecCount + 1;
      }
      EXPECT_NEAR(b.Balance(), c.closing, 0.005);
      EXPECT_EQ(b.f.book.WOS.Count() - before, std::accumulate(c.booked.begin(), c.booked.end(), 0));

      // Read again, the last statement has no new line: a series books nothing and says so.
      TLoadedFile again(b.f.book, b.f.session, b.settings, CodesFixture(c.now.back()));
      EXPECT_EQ(again.imp.Counts.Aantal, lines);
      EXPECT_EQ(again.imp.Counts.Nieuw, 0);
      EXPECT_TRUE(again.imp.GeenNieuwe);
      b.f.host.Clear();
      const TRoad series = road == TRoad::EenVoorEen ? TRoad::Alle : road;
      EXPECT_EQ(BookOnRoad(b, again, series), 0);
      EXPECT_EQ(AskedStarting(b.f.host, EndText(series, 0, lines)), 1) << ::testing::PrintToString(b.f.host.Messages());
    }
  }
}

// The lines' codes after the checks of the file: no two alike, the second of two equal lines
// "#1" as always (its code is no other line's there), a line whose "#1" is another line's code the
// next number whose code no line has, with the code the version before gave it kept as a code the
// history knows it by; each line keeps the fingerprint the version before gave it (which told equal
// lines apart by how many came before them), and equal lines have one identity.
TEST(ImportCodeMeetings, NoTwoLinesOfAFileShareACode) {
  TStatementBook b("NL91ABNA0417164300", 100.00);
  struct Case {
    const char* file;
    std::vector<std::string> marks;  // the mark each line's description ends with ("" none)
    std::vector<bool> renumbered;    // its code is not the one the version before gave it
  } cases[] = {
      {"twee_koffie.sta", {"", "#1"}, {false, false}},
      {"drie_koffie.sta", {"", "#2", ""}, {false, true, false}},
      {"vier_koffie.sta", {"", "#1", "#3", ""}, {false, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::vector<TEarlierLine> before = AsTheVersionBeforeRead(b, CodesFixture(c.file));
    TLoadedFile file(b.f.book, b.f.session, b.settings, CodesFixture(c.file));
    ASSERT_EQ(file.ctx.ImportRecCount + 1, static_cast<int>(c.marks.size()));
    std::set<int64_t> codes;
    std::set<uint64_t> fingerprints, identities;
    std::set<std::pair<std::string, double>> distinct;
    for (std::size_t i = 0; i < c.marks.size(); ++i) {
      const ImportRec& r = file.ctx.ImportRecs[i];
      SCOPED_TRACE(i);
      codes.insert(r.ImportCode);
      fingerprints.insert(r.EerdereVingerafdruk);
      identities.insert(r.Vingerafdruk);
      distinct.insert({before[i].rec.CodeTekst, before[i].rec.Bedrag});
      const std::string& mark = c.marks[i];
      EXPECT_TRUE(r.Omschrijving.size() >= mark.size() &&
                  r.Omschrijving.compare(r.Omschrijving.size() - mark.size(), mark.size(), mark) == 0)
          << r.Omschrijving;
      // The fingerprint of the line as read, and of how many equal lines come before it.
      int equalBefore = 0;
      for (std::size_t k = 0; k < i; ++k)
        equalBefore += before[k].rec.CodeTekst == before[i].rec.CodeTekst && before[k].rec.Bedrag == before[i].rec.Bedrag;
      EXPECT_EQ(r.EerdereVingerafdruk, ImportLineVingerafdruk(before[i].rec, equalBefore) & ~kImportIdentiteitBit);
      EXPECT_EQ(r.Vingerafdruk, ImportLineIdentiteit(before[i].rec));
      // The code the version before gave the line is one the history knows it by.
      const std::vector<int64_t> known = KnownImportCodes(r);
      EXPECT_NE(std::find(known.begin(), known.end(), before[i].code), known.end());
      EXPECT_EQ(r.ImportCode != before[i].code, c.renumbered[i]);
    }
    EXPECT_EQ(codes.size(), c.marks.size());
    EXPECT_EQ(fingerprints.size(), c.marks.size());
    EXPECT_EQ(fingerprints.count(0), 0u);
    EXPECT_EQ(identities.size(), distinct.size());
  }
}

// The same month as CAMT.053, booked, then read as MT940: every line is the line its booking was
// booked from (the same account, day, side, amount and counter account, paired one to one), also
// the seven without a counter account (card payments, cash, costs), and "Alle" books none of them
// again and names them in its end text. A card payment of the next day at the
// same shop for the same amount, read from the same format, is another payment: new.
TEST(ImportCodeMeetings, TheSameMonthFromASecondFormatIsNoSecondBooking) {
  {
    TStatementBook b("NL44RABO0123456789", 1000.00);
    TLoadedFile camt(b.f.book, b.f.session, b.settings, CodesFixture("maand_camt.xml"));
    ASSERT_EQ(camt.ctx.FormatId, 63);
    ASSERT_EQ(camt.imp.Counts.Aantal, 12);
    EXPECT_EQ(BookOnRoad(b, camt, TRoad::Alle), 12);
    EXPECT_NEAR(b.Balance(), 1303.65, 0.005);

    TLoadedFile mt940(b.f.book, b.f.session, b.settings, CodesFixture("maand_mt940.sta"));
    ASSERT_EQ(mt940.ctx.FormatId, 57);
    mt940.ctx.DubbeleNietImporteren = true;
    mt940.imp.UpdateFields(TImportMove::Stay);
    int withoutCounter = 0;
    for (int i = 0; i <= mt940.ctx.ImportRecCount; ++i) {
      withoutCounter += CounterImportAccount(mt940.ctx.ImportRecs[static_cast<std::size_t>(i)]).Leeg();
      EXPECT_EQ(mt940.imp.LineState(i), TImportLineState::Imported) << i;
    }
    EXPECT_EQ(withoutCounter, 7);
    EXPECT_EQ(mt940.imp.Counts.Aantal, 12);
    EXPECT_EQ(mt940.imp.Counts.MogelijkDubbel, 0);
    EXPECT_EQ(mt940.imp.Counts.Nieuw, 0);
    b.f.host.Clear();
    EXPECT_EQ(BookOnRoad(b, mt940, TRoad::Alle), 0);
    EXPECT_EQ(AskedStarting(b.f.host, "0 overschrijving(en) automatisch geïmporteerd\r12 overschrijving(en) "
                                      "stonden al in de boekhouding"),
              1)
        << ::testing::PrintToString(b.f.host.Messages());
    EXPECT_NEAR(b.Balance(), 1303.65, 0.005);
  }
  {
    TStatementBook b("NL91ABNA0417164300", 100.00);
    TLoadedFile today(b.f.book, b.f.session, b.settings, CodesFixture("twee_koffie.sta"));
    EXPECT_EQ(BookOnRoad(b, today, TRoad::Alle), 2);
    TLoadedFile tomorrow(b.f.book, b.f.session, b.settings, CodesFixture("koffie_morgen.sta"));
    tomorrow.ctx.DubbeleNietImporteren = true;
    tomorrow.ctx.DubbeleDagen = 4;
    tomorrow.imp.UpdateFields(TImportMove::Stay);
    EXPECT_EQ(tomorrow.imp.LineState(0), TImportLineState::New);
    EXPECT_EQ(BookOnRoad(b, tomorrow, TRoad::Alle), 1);
    EXPECT_NEAR(b.Balance(), 92.50, 0.005);
  }
}

// A counter account of another bank whose number is the own account's (0,01 sent to check an
// account and sent back) is another account, for the own-account rule and for the duplicate test
// alike: the counter account stays, neither line is a double of the other, both are booked.
TEST(ImportCodeMeetings, AnAccountOfAnotherBankWithTheOwnNumberIsAnotherAccount) {
  TStatementBook b("NL91ABNA0417164300", 500.00);
  TLoadedFile file(b.f.book, b.f.session, b.settings, CodesFixture("nul_een.sta"));
  file.ctx.DubbeleNietImporteren = true;
  file.imp.UpdateFields(TImportMove::Stay);
  ASSERT_EQ(file.ctx.ImportRecCount, 1);
  for (int i = 0; i <= 1; ++i) {
    const ImportRec& r = file.ctx.ImportRecs[static_cast<std::size_t>(i)];
    EXPECT_EQ(r.TegenRekening, "NL36RABO0417164300");
    EXPECT_EQ(r.TegenRekNr, r.EigenRekNr);  // the numbers they reduce to are one
    EXPECT_EQ(file.imp.LineState(i), TImportLineState::New) << i;
  }
  EXPECT_EQ(file.imp.Counts.Nieuw, 2);
  EXPECT_EQ(BookOnRoad(b, file, TRoad::Alle), 2);
  EXPECT_NEAR(b.Balance(), 500.00, 0.005);
}

// A booked line split afterwards over two transactions of its own amounts (the list's "Splitsen",
// through the entry window) is still the line booked: its parts keep its fingerprint, and the
// statement read again has no new line, also where the parts' amounts meet other lines'.
TEST(ImportCodeMeetings, ALineSplitAfterBookingStaysTheLineBooked) {
  TStatementBook b("NL91ABNA0417164300", 100.00);
  TLoadedFile file(b.f.book, b.f.session, b.settings, CodesFixture("drie_koffie.sta"));
  ASSERT_EQ(BookOnRoad(b, file, TRoad::Alle), 3);
  const ImportRec koffie = file.ctx.ImportRecs[2];  // 3,34
  const WOSPointer booked = file.imp.BookedFrom(2);
  ASSERT_NE(booked, nullptr);
  ASSERT_EQ(ImportVingerafdruk(*booked), koffie.Vingerafdruk);

  TOverschrForm2Model model(b.f.book, b.f.session);
  TOKInEveryEntryWindow windows;
  int part = 0;
  // The user types 2,50 into the first part (the line's other coffees' amount) and keeps the rest.
  windows.fill = [&part](TOverschrForm2Model& m) {
    if (part++ == 0) m.Controls.EditBedrag = "2,50";
  };
  TEditOSContext os{b.f.book, b.f.session, model, nullptr, windows, {}};
  TEditOSEntryWindow entry(os);
  b.f.host.Answer(mrYes);  // a transaction of 2,50 on that day exists: "toch aanmaken?"
  EXPECT_EQ(SplitOS(b.f.book, b.f.session, booked, entry), 2);
  EXPECT_TRUE(b.f.host.AllAnswersUsed());
  int parts = 0;
  for (WOSPointer p = b.f.book.FirstWOS(); p; p = p->Next())
    if (p->Marker != 0) {
      ++parts;
      EXPECT_EQ(ImportVingerafdruk(*p), koffie.Vingerafdruk) << p->Omschrijving;
    }
  EXPECT_EQ(parts, 2);
  EXPECT_NEAR(b.Balance(), 91.66, 0.005);

  TLoadedFile again(b.f.book, b.f.session, b.settings, CodesFixture("drie_koffie.sta"));
  EXPECT_EQ(again.imp.Counts.Nieuw, 0);
  for (int i = 0; i <= 2; ++i) EXPECT_EQ(again.imp.LineState(i), TImportLineState::Imported) << i;
}

}  // namespace
}  // namespace kv::test
