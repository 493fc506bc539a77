// The possessions editor and a possession's depreciation as bookings, with the clock on 15 June
// 2024 in a book of 2023 to 2026: names told apart by their number, the pair that must stay
// unique, the depreciated value the editor shows and keeps, a possession proposed by a booking,
// its document, and the recurring transactions of a depreciation with the cents left over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/investments/KVAutoAfschr.h"
#include "engine/investments/KVEditBez.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVDialogHost.h"

namespace kv {
namespace {

// Common ground for the editor tests and, through the derived class below, the depreciation tests.
// A test queues its answers on the host before the call that asks, then looks at the book and at
// the messages that the host kept.
class Possessions : public ::testing::Test {
protected:
  // Half a day is added so that the clock stands at noon. A date taken from today has to lose that
  // fraction, or the comparisons with D(2024, 6, 15) fail.
  Possessions() : clock(D(2024, 6, 15) + 0.5), session(clock), build(book, 2023, 2026) {
    host.Attach(book);
    session.CurBoekjaar = 2024;
    session.SelBoekjaar = 2024;
    bank = build.Bron("Betaalrekening", 1);
    inventaris = build.Bron("Inventaris", 2);
    afschrijving = build.Bron("Afschrijving", 4);
  }
  // A new possession through the editor's "Nieuw", named as the user types it.
  int NewNamed(TEditBez& edit, const std::string& naam) {
    // The answer must be queued before New, which asks for the name while it runs. New also takes
    // the fields of the possession now shown, here unedited; on an empty book Current() is 0.
    host.AnswerInput(naam, true);
    EXPECT_TRUE(edit.New(edit.Fields(edit.Current())));
    return edit.Current();
  }

  // Members are built in this order, whatever the constructor's list says: session takes clock and
  // build takes book, so clock and book have to stand above them.
  ScriptedDialogHost host;
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  int bank = 0, inventaris = 0, afschrijving = 0;
};

TEST_F(Possessions, ASecondPossessionOfANameGetsTheNextNumberAndShowsWithIt) {
  TEditBez edit(book, session, 0);
  EXPECT_EQ(edit.Current(), 0);
  const int first = NewNamed(edit, "Fiets");
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Geef de omschrijving"});  // asked, nothing more
  // The clash is found without regard to capitals, yet the name is kept as typed. The first of a
  // name has VolgNr 0 and shows no number; the second gets 1 and shows as "fiets-1".
  const int second = NewNamed(edit, "fiets");
  EXPECT_EQ(host.LastBox().message, BezNameInUseText("fiets"));
  const int third = NewNamed(edit, "FIETS");
  EXPECT_EQ(book.Bezittingen[first].VolgNr, 0);
  EXPECT_EQ(book.Bezittingen[second].VolgNr, 1);
  EXPECT_EQ(book.Bezittingen[third].VolgNr, 2);
  EXPECT_EQ(edit.Names(), (std::vector<std::string>{"Fiets", "fiets-1", "FIETS-2"}));
  // IndexOf wants the name as shown, number included, and gives the index in Bezittingen.
  EXPECT_EQ(edit.IndexOf("fiets-1"), second);
  // A new possession: in possession, a year's warranty, bought today for nothing.
  const WBezittingen& b = book.Bezittingen[third];
  EXPECT_EQ(b.Garantie, 12);
  EXPECT_EQ(b.NietInBezit, 0);
  EXPECT_EQ(b.Datum, D(2024, 6, 15));
  // An empty name is asked again; a cancel makes nothing.
  host.AnswerInput("", true);
  host.AnswerInput("", false);
  EXPECT_FALSE(edit.New(edit.Fields(edit.Current())));
  EXPECT_EQ(book.Bezittingen.Count(), 3);
  // Both queued answers have to be taken: one left over would mean that the empty name was
  // accepted or ended the question.
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(Possessions, ANameAndNumberPairOfAnotherPossessionIsRefused) {
  TEditBez edit(book, session, 0);
  const int fiets = NewNamed(edit, "Fiets");
  const int laptop = NewNamed(edit, "Laptop");
  struct Case {
    std::string naam;
    int volgNr;
    bool refused;
  };
  // The laptop is tried under four pairs while "Fiets" with number 0 belongs to the other
  // possession. Capitals make no difference, but another number does. The third case is stored, so
  // the fourth starts from a laptop already named "Fiets-1".
  const Case cases[] = {{"Fiets", 0, true}, {"FIETS", 0, true}, {"Fiets", 1, false}, {"Laptop oud", 0, false}};
  for (const Case& c : cases) {
    host.Clear();
    // The fields are read again for each case, because an accepted case has changed the stored
    // possession.
    TBezFields f = edit.Fields(laptop);
    f.Naam = c.naam;
    f.VolgNr = c.volgNr;
    // Held as a copy, so that a refused Store can be shown to leave the name in the book alone.
    const std::string before = book.Bezittingen[laptop].Omschrijving;
    EXPECT_EQ(edit.Store(f), !c.refused) << c.naam << c.volgNr;
    if (c.refused) {
      EXPECT_EQ(host.LastBox().message, BezDuplicateText(c.naam, c.volgNr));
      EXPECT_EQ(book.Bezittingen[laptop].Omschrijving, before);
    } else {
      EXPECT_EQ(GetBezittingName(book, laptop), c.volgNr == 0 ? c.naam : c.naam + "-" + std::to_string(c.volgNr));
    }
  }
  // Choosing another name in the list stores the shown one first; a refusal keeps it shown.
  TBezFields clash = edit.Fields(laptop);
  clash.Naam = "fiets";
  clash.VolgNr = 0;
  EXPECT_FALSE(edit.Select("Fiets", clash));
  EXPECT_EQ(edit.Current(), laptop);
  // The fields passed here carry the laptop's own stored pair. Storing that again is accepted, so
  // a possession does not clash with itself.
  EXPECT_TRUE(edit.Select("Fiets", edit.Fields(laptop)));
  EXPECT_EQ(edit.Current(), fiets);
}

TEST_F(Possessions, ADepreciatedPossessionShowsAndKeepsTodaysValue) {
  TEditBez edit(book, session, 0);
  const int tv = NewNamed(edit, "Televisie");
  TBezFields f = edit.Fields(tv);
  f.Datum = D(2024, 1, 1);
  f.BedragText = "1200,00";
  f.AutoAfschrijving = true;
  f.AfMaanden = 12;
  f.HWText = "999";  // what the disabled field might hold: the depreciation decides
  // 1 June is 152 days after the purchase: 4 whole months of 30.4375 days; 2 June is 153: 5.
  struct Case {
    TDateTime today;
    std::string shown;
    double kept;
  };
  // 1200 over 12 months loses 100 a month, so 4 months leave 800 and 5 leave 700. On the day
  // before the purchase the value is 0, not the full price. 1 January 2025 is 366 days after the
  // purchase, 12.02 months, so all 12 instalments are gone.
  const Case cases[] = {{D(2024, 6, 1), "800,00", 800}, {D(2024, 6, 2), "700,00", 700},
                        {D(2023, 12, 31), "0,00", 0}, {D(2025, 1, 1), "0,00", 0}};
  for (const Case& c : cases) {
    // The time of day must not count. Five months are 152.19 days, so 1 June taken as 152.3 days
    // would already give 5 months and 700 instead of 800.
    clock.Set(c.today + 0.3);
    // The shown text is worked out from the values passed in, before anything is stored. Store has
    // to arrive at the same amount by itself.
    EXPECT_EQ(edit.DepreciatedText(f.BedragText, f.AfMaanden, f.Datum), c.shown);
    ASSERT_TRUE(edit.Store(f));
    EXPECT_DOUBLE_EQ(book.Bezittingen[tv].HuidigeWaarde, c.kept);
  }
  EXPECT_EQ(book.Bezittingen[tv].Afschrijving, 12);
  EXPECT_DOUBLE_EQ(book.Bezittingen[tv].Aanschafwaarde, 1200);
  // Without depreciation the typed current value is kept, and no text for an amount that is no number.
  f.AutoAfschrijving = false;
  f.HWText = "450,50";
  ASSERT_TRUE(edit.Store(f));
  EXPECT_EQ(book.Bezittingen[tv].Afschrijving, 0);
  EXPECT_DOUBLE_EQ(book.Bezittingen[tv].HuidigeWaarde, 450.5);
  EXPECT_EQ(edit.DepreciatedText("twaalf", 12, f.Datum), "");
}

TEST_F(Possessions, APossessionNoLongerOwnedKeepsTheDateItLeft) {
  TEditBez edit(book, session, 0);
  const int fiets = NewNamed(edit, "Fiets");
  TBezFields f = edit.Fields(fiets);
  f.InBezit = false;
  f.EindDatum = D(2024, 3, 9);
  ASSERT_TRUE(edit.Store(f));
  const WBezittingen& b = book.Bezittingen[fiets];
  EXPECT_EQ(b.NietInBezit, 1);
  EXPECT_EQ(b.VerkoopJaar, 2024);
  EXPECT_EQ(b.VerkoopMaand, 3);
  EXPECT_EQ(b.VerkoopDag, 9);
  // The end date is stored as a separate year, month and day; Fields has to put the three together
  // again.
  const TBezFields back = edit.Fields(fiets);
  EXPECT_FALSE(back.InBezit);
  EXPECT_EQ(back.EindDatum, D(2024, 3, 9));
}

TEST_F(Possessions, ABookingProposesTheNewPossessionOnce) {
  const int relatie = 7;
  TBezVoorstel voorstel{"Wasmachine van de Witgoedzaak aan de overkant", bank, inventaris, 0, relatie, 649, D(2024, 5, 2)};
  // With -1 and a proposal the editor reports that it starts with a new possession. It does not
  // make one by itself: the test calls New, as for any other.
  TEditBez edit(book, session, -1, voorstel);
  EXPECT_TRUE(edit.StartsNew());
  host.AnswerInput("Wasmachine", true);
  ASSERT_TRUE(edit.New(edit.Fields(edit.Current())));
  const WBezittingen& b = book.Bezittingen[edit.Current()];
  // The typed name wins over the longer text of the proposal. Sources, relation, amount and date
  // do come from the proposal, and the amount serves as both purchase price and current value.
  EXPECT_EQ(b.Omschrijving, "Wasmachine");
  EXPECT_EQ(b.VanBron, bank);
  EXPECT_EQ(b.NaarBron, inventaris);
  EXPECT_EQ(b.Relatienummer, relatie);
  EXPECT_DOUBLE_EQ(b.Aanschafwaarde, 649);
  EXPECT_DOUBLE_EQ(b.HuidigeWaarde, 649);
  EXPECT_EQ(b.Datum, D(2024, 5, 2));
  // The next new one starts from nothing, bought today.
  host.AnswerInput("Droger", true);
  ASSERT_TRUE(edit.New(edit.Fields(edit.Current())));
  const WBezittingen& next = book.Bezittingen[edit.Current()];
  EXPECT_EQ(next.VanBron, 0);
  EXPECT_DOUBLE_EQ(next.Aanschafwaarde, 0);
  EXPECT_EQ(next.Datum, D(2024, 6, 15));
}

TEST_F(Possessions, TheDocumentOfAPossessionIsItsNameAndPurchaseYear) {
  TEditBez edit(book, session, 0);
  const int laptop = NewNamed(edit, "Laptop");
  TBezFields f = edit.Fields(laptop);
  f.Datum = D(2024, 2, 10);
  f.BedragText = "899,00";
  f.VanBron = bank;
  f.NaarBron = inventaris;
  // The parts in square brackets after the bar are the links: the first becomes Link1 and the
  // second Link2, without their brackets.
  f.Opmerking = "Garantie tot 2026|[bon.pdf][\\scans\\laptop.jpg]";
  // Read beforehand, because making a document raises the counter and uses the raised value as its
  // number.
  const int counter = book.DigiDocIdCounter;
  // The result is the document's index in DigiDocs, while a possession refers to a document by its
  // DigiDocNr. The two must not be mixed up, which is why the link below is set from d.DigiDocNr.
  const int doc = edit.FindOrMakeDigiDoc(f);
  ASSERT_GT(doc, 0);
  const WDigiDoc& d = book.DigiDocs[doc];
  EXPECT_EQ(DigiDocDisplayText(d), "Laptop - 2024");
  EXPECT_EQ(d.DigiDocNr, counter + 1);
  EXPECT_EQ(book.DigiDocIdCounter, counter + 1);
  EXPECT_DOUBLE_EQ(d.Bedrag, 899);
  EXPECT_EQ(d.StartDatum, D(2024, 2, 10));
  EXPECT_EQ(d.EindDatum, D(2024, 2, 10));
  EXPECT_EQ(d.NaarBron, inventaris);
  EXPECT_EQ(d.Link1, "bon.pdf");
  EXPECT_EQ(d.Link2, "\\scans\\laptop.jpg");
  // The possession is linked only when it is stored.
  EXPECT_EQ(book.Bezittingen[laptop].DigiDocNr, 0);
  f.DigiDocNr = d.DigiDocNr;
  ASSERT_TRUE(edit.Store(f));
  EXPECT_EQ(book.Bezittingen[laptop].DigiDocNr, d.DigiDocNr);

  // A second laptop bought the same year is told that the document exists and gets it.
  const int second = NewNamed(edit, "Laptop");
  TBezFields g = edit.Fields(second);
  g.Datum = D(2024, 11, 1);
  host.Clear();
  EXPECT_EQ(edit.FindOrMakeDigiDoc(g), doc);
  EXPECT_EQ(host.LastBox().message,
            "Er bestaat al een Digitale document met de omschrijvingen \"Laptop - 2024\"! Bestaand Digitale document "
            "wordt geopend.");
  EXPECT_EQ(book.DigiDocs.Count(), 1);
}

TEST_F(Possessions, ADocumentNumberBeyondSixteenBitsIsNotLinked) {
  TEditBez edit(book, session, 0);
  const int fiets = NewNamed(edit, "Fiets");
  TBezFields f = edit.Fields(fiets);
  // A second edited field, to show that a refused Store writes nothing at all, not just no
  // document number.
  f.Merk = "Gazelle";
  f.DigiDocNr = 65536 + 4;  // would read back as document 4
  host.Clear();
  EXPECT_FALSE(edit.Store(f));
  EXPECT_NE(host.LastBox().message.find("65535"), std::string::npos);
  EXPECT_EQ(book.Bezittingen[fiets].DigiDocNr, 0);
  EXPECT_EQ(book.Bezittingen[fiets].Merk, "");
  // The largest number that fits in sixteen bits is still accepted.
  f.DigiDocNr = 65535;
  EXPECT_TRUE(edit.Store(f));
  EXPECT_EQ(book.Bezittingen[fiets].DigiDocNr, 65535);
}

TEST_F(Possessions, DeletingAsksAndShowsTheFirstPossession) {
  TEditBez edit(book, session, 0);
  NewNamed(edit, "Fiets");
  const int laptop = NewNamed(edit, "Laptop");
  host.Answer(mrNo);
  EXPECT_FALSE(edit.Delete());
  EXPECT_EQ(book.Bezittingen.Count(), 2);
  host.Answer(mrYes);
  EXPECT_TRUE(edit.Delete());
  EXPECT_EQ(host.LastBox().message, "Bezitting wordt verwijderd! Doorgaan?");
  EXPECT_EQ(book.Bezittingen.Count(), 1);
  // Possessions count from 1 and 0 stands for none. Deleting the shown laptop brings up the first
  // possession; deleting the last one left, further down, leaves 0.
  EXPECT_EQ(edit.Current(), 1);
  EXPECT_EQ(book.Bezittingen[1].Omschrijving, "Fiets");
  EXPECT_NE(laptop, 1);
  host.Answer(mrYes);
  EXPECT_TRUE(edit.Delete());
  EXPECT_EQ(edit.Current(), 0);
}

// ---- Depreciation as bookings ----------------------------------------------------------------

class Depreciation : public Possessions {
protected:
  // The values go in by position: months, purchase date, name, relation number, value. The 3 comes
  // back as RelatieNummer in the transactions made.
  TAfschrInput Input(TDateTime bought, double value, int months) const {
    return TAfschrInput{months, bought, "Laptop", 3, value};
  }
};

TEST_F(Depreciation, AmountsAreWholeCentsAndTheRestMakesUpTheValue) {
  struct Case {
    double value;
    int months;
    double monthly, rest;
  };
  // The monthly amount is cut down to whole cents, never rounded up: 1000 / 36 is 27.777..., so
  // 27.77. 36 times that is 999.72, which leaves 0.28. 1.13 has no exact binary form, so careless
  // cutting could turn it into 1.12.
  const Case cases[] = {{1000, 36, 27.77, 0.28}, {1200, 12, 100, 0}, {1.13, 1, 1.13, 0}, {100, 3, 33.33, 0.01}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(AfschrMaandBedrag(c.value, c.months), c.monthly) << c.value << "/" << c.months;
    EXPECT_DOUBLE_EQ(AfschrRest(c.value, c.months), c.rest) << c.value << "/" << c.months;
  }
  TAutoAfschr a(book, session, Input(D(2024, 1, 31), 1000, 36));
  // With true the rest is counted in and the total is the full value; with false it is the 36
  // monthly amounts alone.
  EXPECT_DOUBLE_EQ(a.Totaal(true), 1000);
  EXPECT_DOUBLE_EQ(a.Totaal(false), 999.72);
  // A month on keeps the day, or takes the last day of a shorter month.
  EXPECT_EQ(a.StartDatum(), D(2024, 2, 29));
  // The end is counted from the purchase date, not from the start date: 36 months after 31 January
  // 2024 is the 31st again, although the start had to fall back to 29 February.
  EXPECT_EQ(a.EindDatum(), D(2027, 1, 31));
}

TEST_F(Depreciation, OneRecurringTransactionPerYearToTheLastAndOneExtraForTheRest) {
  TAutoAfschr a(book, session, Input(D(2024, 3, 10), 1000, 36));
  host.AnswerInput("Afschrijving Laptop", true);
  ASSERT_EQ(a.Ok({inventaris, afschrijving, true}), TAutoAfschr::TResult::Made);
  // The depreciation runs on into March 2027, but the book ends in 2026, so records are made for
  // 2024, 2025 and 2026.
  ASSERT_EQ(book.AutoWOS.Count(), 3);
  for (int i = 1; i <= 3; ++i) {
    const AutoOverschrijvingen& r = book.AutoWOS[i];
    EXPECT_EQ(r.Jaar, 2023 + i);
    EXPECT_EQ(r.Omschrijving, "Afschrijving Laptop");
    EXPECT_EQ(r.VanBron, inventaris);
    EXPECT_EQ(r.NaarBron, afschrijving);
    EXPECT_DOUBLE_EQ(r.Bedrag, 27.77);
    // Each year's record carries the dates of the whole run, not the part that falls in its own
    // year.
    EXPECT_EQ(D(r.StartJaar, r.StartMaand, r.StartDag), D(2024, 4, 10));
    EXPECT_EQ(D(r.EindJaar, r.EindMaand, r.EindDag), D(2027, 3, 10));
    EXPECT_EQ(r.HerhalingModus, 1);
    EXPECT_EQ(r.PerX, 1);
    EXPECT_EQ(r.PerMaand, 1);
    EXPECT_EQ(r.VolAutomatisch, 1);
    EXPECT_EQ(r.RelatieNummer, 3);
  }
  ASSERT_EQ(book.ToekWOSCount(), 1);
  const Overschrijvingen& t = *book.ToekWOS[1];
  EXPECT_DOUBLE_EQ(t.Bedrag, 0.28);
  // The extra transaction falls on the day of the first instalment, one month after the purchase,
  // and not at the end of the run.
  EXPECT_EQ(t.Datum, D(2024, 4, 10));
  EXPECT_EQ(t.Omschrijving, "Afschrijving Laptop- Eenmalige extra afschrijving");
  EXPECT_EQ(t.VanBron, inventaris);
  EXPECT_EQ(t.Boekjaar, 2024);
  EXPECT_TRUE(host.AllAnswersUsed());

  // Without the box no extra transaction; a name of another year is free, one of this year not.
  AutoOverschrijvingen other;
  // The same name as the one typed below, but in 2023. It must not block a run that starts in
  // 2024.
  other.Jaar = 2023;
  other.Omschrijving = "Afschrijving Fiets";
  book.AutoWOS.Add(other);
  TAfschrInput fiets = Input(D(2024, 5, 1), 600, 24);
  fiets.Naam = "Fiets";
  TAutoAfschr b(book, session, fiets);
  host.Clear();
  // The first answer differs from the laptop's transaction in one capital and still clashes.
  host.AnswerInput("Afschrijving laptop", true);
  host.AnswerInput("", true);
  host.AnswerInput("Afschrijving Fiets", true);
  ASSERT_EQ(b.Ok({inventaris, afschrijving, false}), TAutoAfschr::TResult::Made);
  // Asked again after the clash and after the empty name.
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{"Geef de omschrijving",
                                                       "Er bestaat al een Automatische Overschrijving in 2024 met de "
                                                       "naam \"Afschrijving laptop\" ! Kies een andere naam.",
                                                       "Geef de omschrijving", "Geef de omschrijving"}));
  // Four were there: three for the laptop and the one of 2023. From June 2024 to May 2026 the new
  // run touches three book years.
  EXPECT_EQ(book.AutoWOS.Count(), 4 + 3);
  EXPECT_EQ(book.ToekWOSCount(), 1);
}

TEST_F(Depreciation, RefusalsLeaveTheBookAsItWas) {
  // Active in each book year but 2025. Checking just the first or the last year of the run would
  // miss the gap.
  const int oud = build.Bron("Oude kas", 1, {2023, 2024, 2026});
  TAutoAfschr a(book, session, Input(D(2024, 3, 10), 1000, 36));
  host.Clear();
  EXPECT_EQ(a.Ok({bank, bank, true}), TAutoAfschr::TResult::Refused);
  EXPECT_EQ(host.LastBox().message, "De VanBron mag niet gelijk zijn aan de NaarBron!");
  EXPECT_EQ(a.Ok({oud, afschrijving, true}), TAutoAfschr::TResult::Refused);
  EXPECT_EQ(host.LastBox().message, "VanBron of NaarBron niet actief in 2025! Automatische overschrijving niet aangemaakt!");
  host.AnswerInput("Afschrijving Laptop", false);
  // Cancelling the name gives Closed, unlike the refusals, and nothing is booked either.
  EXPECT_EQ(a.Ok({inventaris, afschrijving, true}), TAutoAfschr::TResult::Closed);
  // Bought last year: asked first; "Nee" keeps the window open.
  TAutoAfschr last(book, session, Input(D(2023, 8, 1), 1000, 36));
  host.Answer(mrNo);
  EXPECT_EQ(last.Ok({inventaris, afschrijving, true}), TAutoAfschr::TResult::Refused);
  EXPECT_EQ(host.LastBox().message,
            "De bezitting is niet aangeschaft in het huidige boekjaar. Wilt u een Automatische Overschrijving aanmaken "
            "die start in 2023?");
  // Checked once, after all four attempts, so none of them may have left a part of its bookings
  // behind.
  EXPECT_EQ(book.AutoWOS.Count(), 0);
  EXPECT_EQ(book.ToekWOSCount(), 0);
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(Depreciation, TheWindowRemembersItsSourcesAndBox) {
  TFormDataEntry data{};
  TAfschrKeuze keuze;
  // An entry of nothing but zeros holds no remembered choice, and the read says so by returning
  // false.
  EXPECT_FALSE(ReadAfschrKeuze(book, data, keuze));
  WriteAfschrKeuze(data, {inventaris, afschrijving, false});
  data[kFdInUse] = 1;
  ASSERT_TRUE(ReadAfschrKeuze(book, data, keuze));
  EXPECT_EQ(keuze.VanBron, inventaris);
  EXPECT_EQ(keuze.NaarBron, afschrijving);
  EXPECT_FALSE(keuze.Extra);
  // A source the book no longer has is not chosen.
  WriteAfschrKeuze(data, {book.Bronnen.Count() + 1, bank, true});
  TAfschrKeuze again;
  ASSERT_TRUE(ReadAfschrKeuze(book, data, again));
  EXPECT_EQ(again.VanBron, 0);
  EXPECT_EQ(again.NaarBron, bank);
  EXPECT_TRUE(again.Extra);
}

}  // namespace
}  // namespace kv
