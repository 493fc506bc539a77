// The counterparty, the code and the recurring or future transaction of an import line.
#include <gtest/gtest.h>

#include "RecognitionFixture.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/import/recognition/KVRaadRelatie.h"

namespace kv {
namespace {

// Wraps the shared recognition fixture for look-ups of the counterparty, the code and the creditor
// ID; the tests compare the number found with the explanation text of the rule that should have
// decided.
class RaadRelatieTest : public RecognitionFixture {
protected:
  // This overload hides the fixture's own Raad, which guesses sources. RaadRelatie reports by its
  // result whether it did any recognition, so true is expected with the chosen-by-hand flag off.
  // Without boxes given, both sources are 0 and rule 9 has no source to read.
  TRelatieHerkenning Raad(const ImportRec& rec, TImportBronBoxes b = {}) {
    TRelatieHerkenning out;
    EXPECT_TRUE(RaadRelatie(book, rec, b, false, out));
    return out;
  }
  // The default description holds none of the names, labels or accounts used here, so a test that
  // passes just a name exercises the rules that read the name.
  ImportRec Named(const std::string& naam, const std::string& oms = "BETALING") {
    ImportRec r = Line(oms);
    r.Naam = naam;
    return r;
  }
};

TEST_F(RaadRelatieTest, TwoNamesInTheImportedNameGiveNoneAndTheLaterRulesStillRun) {
  Relatie("Shell");
  Relatie("Shell Station");
  TRelatieHerkenning r = Raad(Named("SHELL STATION 12"));
  EXPECT_EQ(r.Relatie, 0);
  EXPECT_EQ(r.Uitleg.Tekst[3], "Shell en Shell Station (2 relaties gevonden => negeren)");
  EXPECT_EQ(r.BoxTekst, "<Geen>");
  EXPECT_EQ(r.GevondenRelatie, "");
  // The description still finds one.
  const int tank = Relatie("Tankstation", 0, "BV");
  // The imported name stays ambiguous, so rule 3 gives nothing again and the description decides
  // through rule 5. The box adds the third argument of Relatie behind the name.
  r = Raad(Named("SHELL STATION 12", "TANKSTATION A12"));
  EXPECT_EQ(r.Relatie, tank);
  EXPECT_EQ(r.Uitleg.Tekst[5], "Tankstation");
  EXPECT_EQ(r.BoxTekst, "Tankstation, BV");
  // One name alone is found by rule 3, with the imported name.
  const int jumbo = Relatie("Jumbo");
  r = Raad(Named("JUMBO VEGHEL"));
  EXPECT_EQ(r.Relatie, jumbo);
  EXPECT_EQ(r.Uitleg.Tekst[3], "Jumbo in JUMBO VEGHEL");
}

TEST_F(RaadRelatieTest, AccountNumbersInTheCounterAccountTheNameAndTheDescription) {
  const int a = Relatie("Een", 1234567890);
  const int b = Relatie("Twee", 1234567890);  // the last one with the account wins
  const int c = Relatie("Drie", 987654321);
  // Index 3 is the counterparty "Drie", as numbering starts at 1. The IBAN has spaces here,
  // hyphens and dots in the description below, and none in the explanation, so the match must
  // ignore separators.
  book.Relaties[3].IBAN = "NL91 ABNA 0417 1643 00";
  ImportRec rec = Named("X");
  rec.TegenRekNr = 1234567890;
  TRelatieHerkenning r = Raad(rec);
  EXPECT_EQ(r.Relatie, b);
  EXPECT_EQ(r.Uitleg.Tekst[1], "1234567890");
  // Without spaces this name reads NL1234567890; the ten digits after the letters are the account,
  // found by rule 4. As with the counter account, the later of the two counterparties sharing it
  // is returned.
  r = Raad(Named("NL12 3456 7890"));
  EXPECT_EQ(r.Relatie, b);
  EXPECT_EQ(r.Uitleg.Tekst[4], "1234567890");
  r = Raad(Named("Y", "OVERBOEKING NL91ABNA-0417.1643.00"));
  EXPECT_EQ(r.Relatie, c);
  EXPECT_EQ(r.Uitleg.Tekst[6], "NL91ABNA0417164300");
  (void)a;
}

TEST_F(RaadRelatieTest, CreditorIdLabelsAndTheStandardCounterparty) {
  const int ah = Relatie("Supermarkt");
  book.Relaties[1].Importlabels[0] = "ALBERT";
  // The leading plus ties this label to the one before it: both must occur in the text, in either
  // order. The explanation joins them with a further plus, hence "ALBERT++HEIJN".
  book.Relaties[1].Importlabels[1] = "+HEIJN";
  const int ziggo = Relatie("Ziggo");
  book.Relaties[2].IncassantID = "NL12ZZZ123";
  ImportRec rec = Named("Q");
  // Lower case on purpose: the ID matches regardless of case, and the explanation shows it as
  // stored with the counterparty.
  rec.IncassantID = "nl12zzz123";
  TRelatieHerkenning r = Raad(rec);
  EXPECT_EQ(r.Relatie, ziggo);
  EXPECT_EQ(r.Uitleg.Tekst[2], "NL12ZZZ123");
  r = Raad(Named("ALBERT HEIJN 1308"));
  EXPECT_EQ(r.Relatie, ah);
  EXPECT_EQ(r.Uitleg.Tekst[7], "ALBERT++HEIJN");
  r = Raad(Named("Q", "PINBETALING HEIJN ALBERT"));
  EXPECT_EQ(r.Relatie, ah);
  EXPECT_EQ(r.Uitleg.Tekst[8], "ALBERT++HEIJN");
  // Half of a combined label is not a hit, and no later rule finds anything either.
  EXPECT_EQ(Raad(Named("ALBERT")).Relatie, 0);

  // Rule 9: the to-source's standard counterparty unless the from-source is an income or
  // expense source.
  const int werk = build.Bron("Salaris", 3);
  book.Bronnen[werk].StandaardRelatienummer = ziggo;
  // The two sources get different counterparties, so the result tells which side was read.
  book.Bronnen[bank].StandaardRelatienummer = ah;
  r = Raad(Named("Q"), {werk, bank});
  EXPECT_EQ(r.Relatie, ziggo);
  EXPECT_EQ(r.Uitleg.Tekst[9], "VanBron Salaris");
  r = Raad(Named("Q"), {bank, werk});
  EXPECT_EQ(r.Relatie, ziggo);
  EXPECT_EQ(r.Uitleg.Tekst[9], "NaarBron Salaris");
  // An income source without a standard counterparty of its own does not block the rule: the
  // to-source is asked next, even though the from-source is still Salaris.
  book.Bronnen[werk].StandaardRelatienummer = 0;
  r = Raad(Named("Q"), {werk, bank});
  EXPECT_EQ(r.Relatie, ah);
  EXPECT_EQ(r.Uitleg.Tekst[9], "NaarBron Betaalrekening");

  // Chosen by hand: nothing is recognised.
  TRelatieHerkenning kept;
  kept.Relatie = 99;
  EXPECT_FALSE(RaadRelatie(book, Named("ALBERT HEIJN"), {}, true, kept));
  EXPECT_EQ(kept.Relatie, 99);
}

TEST_F(RaadRelatieTest, TheImportedCodeIsKeptUnlessTheSourceReplacesIt) {
  const int tank = build.Bron("Auto", 6);
  // A standard code has no effect by itself; as long as no source in the book replaces codes, the
  // prediction leaves the field empty.
  book.Bronnen[tank].StandaardCode = "BRANDSTOF";
  const TImportBronBoxes b{bank, tank};
  ImportRec rec = Line("SHELL");
  EXPECT_FALSE(CodeVervangenInBoek(book));
  // Without any source that replaces codes nothing changes.
  EXPECT_EQ(PredictCode(book, rec, "", "", CodeVervangenInBoek(book), b).Code, "");
  const int other = build.Bron("Overig", 6);
  // This source is in neither box. It merely switches prediction on for the whole book, after
  // which an empty code is filled from the to-source, while an imported code survives because the
  // to-source itself does not replace.
  book.Bronnen[other].VervangCode = 1;
  ASSERT_TRUE(CodeVervangenInBoek(book));
  TCodeVoorspelling p = PredictCode(book, rec, "", "", true, b);
  EXPECT_EQ(p.Code, "BRANDSTOF");
  EXPECT_TRUE(p.Groen);
  p = PredictCode(book, rec, "BEA", "BEA", true, b);
  EXPECT_EQ(p.Code, "BEA");
  EXPECT_FALSE(p.Groen);
  // An edited field goes back to the imported code.
  EXPECT_EQ(PredictCode(book, rec, "ANDERS", "BEA", true, b).Code, "BEA");
  book.Bronnen[tank].VervangCode = 1;
  p = PredictCode(book, rec, "BEA", "BEA", true, b);
  EXPECT_EQ(p.Code, "BRANDSTOF");
  EXPECT_TRUE(p.Groen);
  // A credit line looks at the from-source.
  rec.Bij = true;
  // The from-source is now the bank account, which has no replace setting, so BEA stays although
  // the to-source would overwrite it.
  EXPECT_EQ(PredictCode(book, rec, "BEA", "BEA", true, b).Code, "BEA");
}

// Adds builders for recurring and future transactions, the two kinds an import line can be tied
// to.
class RecurringTest : public RecognitionFixture {
protected:
  // Returns the number under which the book stores the transaction, which the look-ups give back.
  // It repeats each month, or each week with perMaand false, from the start date to 31 December
  // five years later.
  int Aos(int jaar, const std::string& naam, const std::string& mandaat, int van, int naar, double bedrag,
          bool perMaand = true, int startMaand = 1, int startDag = 1) {
    AutoOverschrijvingen a;
    a.Jaar = static_cast<uint16_t>(jaar);
    a.VanBron = static_cast<uint16_t>(van);
    a.NaarBron = static_cast<uint16_t>(naar);
    a.Bedrag = bedrag;
    a.Omschrijving = naam;
    a.MandaatID = mandaat;
    a.PerX = 1;
    a.PerMaand = perMaand ? 1 : 0;
    a.StartJaar = static_cast<uint16_t>(jaar);
    a.StartMaand = static_cast<uint8_t>(startMaand);
    a.StartDag = static_cast<uint8_t>(startDag);
    a.EindJaar = static_cast<uint16_t>(jaar + 5);
    a.EindMaand = 12;
    a.EindDag = 31;
    a.HerhalingModus = 1;
    return book.AutoWOS.Add(a);
  }
  // The same node is marked as future and appended to ToekWOS; FindToekOS answers with the
  // position in that list, counted from 1.
  void Future(int van, int naar, TDateTime date, double bedrag, const std::string& oms) {
    TWOSNode* n = book.WOS.NewBlock(BookBuilder::Tx(van, naar, date, bedrag, oms));
    book.WOS.MarkFuture(n);
    book.ToekWOS.push_back(n);
  }
};

TEST_F(RecurringTest, NextOccurrenceTexts) {
  const int huur = build.Bron("Huur", 4);
  const int m = Aos(2024, "Huur", "", bank, huur, 700);
  // 1 January 2024 is a Monday, so 29 January, 28 days later, opens week 5.
  const int w = Aos(2024, "Zakgeld", "", bank, huur, 5, false, 1, 29);
  int period = 0, year = 0;
  EXPECT_EQ(GetAutoOs(book, session, m, period, year), "Huur (Januari/2024)");
  EXPECT_EQ(GetAutoOs(book, session, w, period, year), "Zakgeld (week: 5/2024)");
  EXPECT_EQ(GetAutoOs(book, session, 0, period, year), "");
}

TEST_F(RecurringTest, AMandateHitWithoutANextOccurrenceIsRetriedInTheNextYear) {
  const int huur = build.Bron("Huur", 4);
  const int oud = Aos(2025, "Huur", "M-1", bank, huur, 700);
  const int nieuw = Aos(2026, "Huur", "M-1", bank, huur, 710);
  EXPECT_EQ(FindAutoOSByMachtiging(book, session, 2025, "m-1", ""), oud);
  // December of 2025 is booked: 2025 has no next occurrence, so 2026 is asked.
  Overschrijvingen t = BookBuilder::Tx(bank, huur, EncodeDate(2025, 12, 1), 700, "Huur december");
  // Period 12 of 2025 marks the booking as the December occurrence. The end date lies in 2030, yet
  // the transaction of 2025 offers no occurrence beyond its own year.
  t.AOSCode = 12;
  t.AOSJaar = 2025;
  book.WOS.LinkByDate(book.WOS.NewBlock(t));
  EXPECT_EQ(FindAutoOSByMachtiging(book, session, 2025, "M-1", ""), nieuw);
  // Never past the last book year.
  EXPECT_EQ(FindAutoOSByMachtiging(book, session, 2026, "M-1", ""), nieuw);
  // The mandate ID may also stand in the description.
  EXPECT_EQ(FindAutoOSByMachtiging(book, session, 2026, "", "INCASSO m-1 MEI"), nieuw);
  EXPECT_EQ(FindAutoOSByMachtiging(book, session, 2026, "M-2", "INCASSO"), 0);
}

TEST_F(RecurringTest, AFutureTransactionWithinOneDay) {
  const int huur = build.Bron("Huur", 4);
  // Two identical entries, so that a hit shows which one is preferred. The window is one day to
  // both sides: 4 and 6 June match, 3 and 7 June do not.
  Future(bank, huur, EncodeDate(2026, 6, 5), 700, "Huur juni");
  Future(bank, huur, EncodeDate(2026, 6, 5), 700, "Huur juni (2)");
  EXPECT_EQ(FindToekOS(book, bank, huur, 700, EncodeDate(2026, 6, 4)), 2);  // the last one
  EXPECT_EQ(FindToekOS(book, bank, huur, 700, EncodeDate(2026, 6, 6)), 2);
  EXPECT_EQ(FindToekOS(book, bank, huur, 700, EncodeDate(2026, 6, 3)), 0);
  EXPECT_EQ(FindToekOS(book, bank, huur, 700, EncodeDate(2026, 6, 7)), 0);
  // One cent more, or the two sources swapped, is no match.
  EXPECT_EQ(FindToekOS(book, bank, huur, 700.01, EncodeDate(2026, 6, 5)), 0);
  EXPECT_EQ(FindToekOS(book, huur, bank, 700, EncodeDate(2026, 6, 5)), 0);

  // The line carries no mandate ID, so no recurring transaction is found and the panel shows the
  // future one instead.
  ImportRec rec = Line("HUUR JUNI", 700);
  rec.BoekDatum = EncodeDate(2026, 6, 6);
  TAutoOSHerkenning h = ShowMachtigingID(book, session, rec, {bank, huur}, true);
  EXPECT_EQ(h.AOSGevonden, 0);
  EXPECT_EQ(h.ToekOSGevonden, 2);
  EXPECT_TRUE(h.PanelTonen);
  EXPECT_TRUE(h.Aangevinkt);
  EXPECT_TRUE(h.LabelAlsLink);
  EXPECT_EQ(h.CheckCaption, "Toekomstige overschrijving:");
  EXPECT_EQ(h.Label, "Huur juni (2)");
  h = ShowMachtigingID(book, session, rec, {bank, huur}, false);
  EXPECT_FALSE(h.Aangevinkt);
  EXPECT_EQ(h.LabelHint, "Importeer optie \"Automatisch toekomstige overschrijving uitvoeren\" is uitgeschakeld.");
  // Two days after the planned date is outside the window, so the label falls back to a dash.
  rec.BoekDatum = EncodeDate(2026, 6, 7);
  h = ShowMachtigingID(book, session, rec, {bank, huur}, true);
  EXPECT_EQ(h.ToekOSGevonden, 0);
  EXPECT_FALSE(h.Aangevinkt);
  EXPECT_EQ(h.Label, "-");
  EXPECT_EQ(h.MachtigingHint, "Machtiging ID nog niet toegekend aan een automatische overschrijving.");
}

TEST_F(RecurringTest, MandatePanelAndRemark) {
  const int huur = build.Bron("Huur", 4);
  // The start in May makes May 2026 the next occurrence, as nothing is booked yet.
  const int a = Aos(2026, "Huur", "M-9", bank, huur, 700, true, 5);
  book.AutoWOS[a].OpmerkingNummer = StoreRemark(book, 0, "Contract 12");
  book.AutoWOS[a].OpmerkingenKopieren = 1;
  // The amount differs from the 700 of the recurring transaction on purpose: a mandate hit does
  // not depend on it, unlike a future transaction.
  ImportRec rec = Line("INCASSO", 712.5);
  rec.MachtigingID = "M-9";
  const TAutoOSHerkenning h = ShowMachtigingID(book, session, rec, {bank, huur}, true);
  EXPECT_EQ(h.AOSGevonden, a);
  EXPECT_EQ(h.MachtigingHint, "Machtiging ID \"M-9\" toegekend aan Automatische overschrijving \"Huur\"");
  EXPECT_EQ(h.MachtigingLabelHint, h.MachtigingHint + "\r Klik om te wijzigen.");
  EXPECT_TRUE(h.MachtigingGroen);
  EXPECT_TRUE(h.Aangevinkt);
  EXPECT_EQ(h.Label, "Huur (Mei/2026)");
  EXPECT_TRUE(h.OpmerkingGezet);
  EXPECT_EQ(h.Opmerking, "Contract 12");
}

TEST_F(RaadRelatieTest, CreditorIdPanel) {
  Relatie("Ziggo", 0, "Services");
  book.Relaties[1].IncassantID = "NL12ZZZ123";
  ImportRec rec = Line("X");
  rec.IncassantID = "NL12ZZZ123";
  TIncassantHerkenning h = ShowIncassantID(book, rec);
  EXPECT_EQ(h.IncassantRelatie, 1);
  EXPECT_EQ(h.Hint, "Incassant ID \"NL12ZZZ123\" toegekend aan relatie \"Ziggo, Services\"");
  EXPECT_TRUE(h.Groen);
  // An ID that no counterparty holds gives number 0 and the hint that it is not assigned yet.
  rec.IncassantID = "NL99";
  h = ShowIncassantID(book, rec);
  EXPECT_EQ(h.IncassantRelatie, 0);
  EXPECT_EQ(h.Hint, "Incassant ID nog niet toegekend aan een relatie.");
  EXPECT_FALSE(h.Groen);
}

}  // namespace
}  // namespace kv
