// Prices of a fund without windows: the price dialog's figures (a bond in percent, typed values
// kept over a new date, guilders), a new price booked and re-valued into a gain or a loss, and
// the price list: its rows, deleting one behind the closed-year question, and closing after a
// deletion working the later years out again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InvestmentsTestUtil.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/investments/KVEditKoers.h"
#include "engine/investments/KVWijzigKoers.h"

namespace kv {
namespace {

using test::InvestmentsBook;

class Koers : public InvestmentsBook {
protected:
  // The fund's price changes in list order.
  std::vector<Overschrijvingen> PriceChanges() const {
    std::vector<Overschrijvingen> out;
    const belegingsfondsen& f = book.Belfondsen[fonds];
    for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next())
      if (t->OSCode == 0 && (t->VanBron == f.KoersBronNr || t->NaarBron == f.KoersBronNr)) out.push_back(*t);
    return out;
  }
  // A new price through the dialog's figures, as the main window books it.
  bool NieuweKoers(TDateTime d, const std::string& typed) {
    TKoerswijziging start = NewKoerswijzigingStart(book, session, fonds);
    start.Datum = d;
    TWijzigKoersModel dialog(book, session, start, false);
    dialog.KoersEdited(typed);
    TKoerswijziging answer;
    return dialog.Accept(answer) && NewKoerswijziging(book, session, fonds, answer);
  }
};

TEST_F(Koers, TheDialogShowsTheDaysPositionAndWorksPriceAndValueOutOfEachOther) {
  Koop(EncodeDate(2024, 2, 1), 10, 20);
  TKoerswijziging start = NewKoerswijzigingStart(book, session, fonds);
  EXPECT_EQ(start.Datum, EncodeDate(2024, 6, 15));
  EXPECT_EQ(start.Tekst, "Koerswijziging Wereldfonds");
  TWijzigKoersModel dialog(book, session, start, false);
  EXPECT_EQ(dialog.Caption, "Nieuwe Wereldfonds koers");
  EXPECT_EQ(dialog.MinDate, EncodeDate(2023, 1, 1));
  EXPECT_EQ(dialog.KoersText, "20,0000");
  EXPECT_EQ(dialog.AantalText, "10,0000");
  EXPECT_EQ(dialog.SaldoText, "200,00");
  dialog.KoersEdited("25");
  EXPECT_EQ(dialog.SaldoText, "250,00");
  dialog.SaldoEdited("300");
  EXPECT_EQ(dialog.KoersText, "30,0000");
  // Once typed, a new date keeps the figures; before the purchase there were no shares.
  dialog.SaldoExit();
  dialog.DateChanged(EncodeDate(2024, 1, 10));
  EXPECT_EQ(dialog.KoersText, "30,0000");
  // In guilders and back.
  dialog.ToggleValuta();
  EXPECT_EQ(dialog.KoersText, "66,1113");
  EXPECT_EQ(dialog.ValutaSymbol, "fl");
  dialog.ToggleValuta();
  EXPECT_EQ(dialog.KoersText, "30,0000");
  TKoerswijziging answer;
  ASSERT_TRUE(dialog.Accept(answer));
  EXPECT_DOUBLE_EQ(answer.Koers, 30);
  EXPECT_EQ(answer.Datum, EncodeDate(2024, 1, 10));

  TWijzigKoersModel untyped(book, session, start, false);
  untyped.DateChanged(EncodeDate(2024, 1, 10));
  EXPECT_EQ(untyped.AantalText, "0,0000");
  untyped.KoersEdited("0,00001");
  EXPECT_FALSE(untyped.Accept(answer));
  EXPECT_EQ(host.LastBox().message, "Geen geldige Koers ingevoerd!");
}

TEST_F(Koers, ABondsPriceIsTypedInPercentOfItsNominalValue) {
  book.Belfondsen[fonds].Obligatie = 1;
  session.InputEuro = 0;  // a bond is typed in euro all the same
  Koop(EncodeDate(2024, 2, 1), 1000, 1);
  TWijzigKoersModel dialog(book, session, NewKoerswijzigingStart(book, session, fonds), false);
  EXPECT_EQ(dialog.AantalLabel, "Nominale waarde");
  EXPECT_TRUE(dialog.Euro);
  EXPECT_EQ(dialog.KoersText, "100,0000");
  dialog.KoersEdited("101,5");
  EXPECT_EQ(dialog.SaldoText, "1015,00");
  TKoerswijziging answer;
  ASSERT_TRUE(dialog.Accept(answer));
  EXPECT_DOUBLE_EQ(answer.Koers, 1.015);
}

TEST_F(Koers, ANewPriceIsBookedOnThePriceSourceAndRevaluedIntoAGainOrALoss) {
  Koop(EncodeDate(2024, 2, 1), 10, 20);
  const belegingsfondsen& f = book.Belfondsen[fonds];
  ASSERT_TRUE(NieuweKoers(EncodeDate(2024, 3, 1), "25"));
  ASSERT_TRUE(NieuweKoers(EncodeDate(2024, 4, 1), "22,5"));
  const std::vector<Overschrijvingen> changes = PriceChanges();
  ASSERT_EQ(changes.size(), 2u);
  const Overschrijvingen& gain = changes[0];
  EXPECT_EQ(gain.VanBron, f.KoersBronNr);
  EXPECT_EQ(gain.NaarBron, f.BronNr);
  EXPECT_DOUBLE_EQ(gain.Bedrag, 50);
  EXPECT_EQ(gain.Omschrijving, "Koerswinst beleggingsfonds (Nieuwe Koers: " + FormatKoers(session, f, true, 25) + ")");
  const Overschrijvingen& loss = changes[1];
  EXPECT_EQ(loss.VanBron, f.BronNr);
  EXPECT_EQ(loss.NaarBron, f.KoersBronNr);
  EXPECT_DOUBLE_EQ(loss.Bedrag, 25);
  EXPECT_EQ(loss.Omschrijving.rfind("Koersverlies beleggingsfonds (Nieuwe Koers: ", 0), 0u);
  EXPECT_DOUBLE_EQ(f.HuidigeKoers[YearSlot(2024)], 22.5);
}

TEST_F(Koers, ThePriceListShowsTheFundsPriceChangesOfThePeriod) {
  session.CurBoekjaar = 2023;
  Koop(EncodeDate(2023, 2, 1), 10, 20);
  ASSERT_TRUE(NieuweKoers(EncodeDate(2023, 11, 1), "30"));
  session.CurBoekjaar = 2024;
  ASSERT_TRUE(NieuweKoers(EncodeDate(2024, 3, 1), "35"));
  // Another fund's price change is no row.
  const int other = build.Fonds("Rentefonds");
  Overschrijvingen o = BookBuilder::Tx(book.Belfondsen[other].KoersBronNr, book.Belfondsen[other].BronNr,
                                       EncodeDate(2024, 3, 2), 0, "Koerswijziging Rentefonds");
  o.PrijsPerAandeel = 3;
  ASSERT_TRUE(InsertWOS(book, session, o));

  TEditKoersModel list(book, session);
  list.SetFonds(fonds);
  ASSERT_EQ(list.Rows().size(), 1u);
  EXPECT_EQ(list.Rows()[0].Datum, EncodeDate(2024, 3, 1));
  EXPECT_DOUBLE_EQ(list.Rows()[0].Koers, 35);
  list.SetPeriod(2023, 2024);
  ASSERT_EQ(list.Rows().size(), 2u);  // the purchase's linked price part is no row
  list.SetPeriod(2024, 2023);         // an end before the start: the current book year
  EXPECT_EQ(list.StartYear(), 2024);
  EXPECT_EQ(list.Rows().size(), 1u);
  EXPECT_EQ(list.Caption(), "Koersen beleggingsfonds \"Wereldfonds\" bewerken.");
  EXPECT_EQ(list.FundNames(true), (std::vector<std::string>{"Wereldfonds", "Rentefonds"}));
}

TEST_F(Koers, DeletingAnOldPriceWorksTheLaterYearsOutAgainWhenTheListCloses) {
  session.CurBoekjaar = 2023;
  Koop(EncodeDate(2023, 2, 1), 10, 20);
  ASSERT_TRUE(NieuweKoers(EncodeDate(2023, 11, 1), "30"));
  session.CurBoekjaar = 2024;
  const belegingsfondsen& f = book.Belfondsen[fonds];
  ASSERT_DOUBLE_EQ(f.StartKoers[YearSlot(2024)], 30);
  ASSERT_DOUBLE_EQ(FondsSaldoStart(2024), 300);

  TEditKoersModel list(book, session);
  list.SetFonds(fonds);
  list.SetPeriod(2023, 2023);
  ASSERT_EQ(list.Rows().size(), 1u);
  // The closed-year question refused: nothing goes.
  host.AnswerLocked(true);
  EXPECT_FALSE(list.DeleteRow(0));
  EXPECT_EQ(host.lockChecks.back().what, "Koerswijziging verwijderen");
  EXPECT_EQ(list.Rows().size(), 1u);
  EXPECT_FALSE(list.Changed());

  ASSERT_TRUE(list.DeleteRow(0));
  EXPECT_TRUE(list.Rows().empty());
  EXPECT_TRUE(list.Changed());
  EXPECT_EQ(list.FirstChangedYear(), 2023);
  list.Close();
  EXPECT_DOUBLE_EQ(f.HuidigeKoers[YearSlot(2023)], 20);
  EXPECT_DOUBLE_EQ(f.StartKoers[YearSlot(2024)], 20);
  EXPECT_DOUBLE_EQ(FondsSaldoStart(2024), 200);
}

TEST_F(Koers, ClosingAfterChangesToTwoFundsWorksBothOutAgain) {
  const int tweede = build.Fonds("Obligatiefonds");
  session.CurBoekjaar = 2023;
  Koop(EncodeDate(2023, 2, 1), 10, 20);
  ASSERT_TRUE(NieuweKoers(EncodeDate(2023, 11, 1), "30"));
  session.CurBoekjaar = 2024;
  const belegingsfondsen& f = book.Belfondsen[fonds];
  ASSERT_DOUBLE_EQ(f.StartKoers[YearSlot(2024)], 30);

  // A price of the first fund goes, then the list shows the second fund before it closes.
  TEditKoersModel list(book, session);
  list.SetFonds(fonds);
  list.SetPeriod(2023, 2023);
  ASSERT_EQ(list.Rows().size(), 1u);
  ASSERT_TRUE(list.DeleteRow(0));
  list.SetFonds(tweede);
  EXPECT_EQ(list.FirstChangedYear(), 0) << "the second fund has no change";
  EXPECT_TRUE(list.Changed());
  list.Close();
  EXPECT_DOUBLE_EQ(f.StartKoers[YearSlot(2024)], 20) << "the first fund is worked out again too";
  EXPECT_DOUBLE_EQ(FondsSaldoStart(2024), 200);
}

// The price window's remembered state: all of it comes back; a state without its mark is not
// read; a file name longer than its room is not stored, with a warning, and the words after it
// (the HTML name's length, the period) stay whole.
TEST_F(Koers, TheWindowStateComesBackAndOverlongFileNamesAreRefusedWithAWarning) {
  TFormDataEntry entry{};
  entry[kFdInUse] = 1;
  TEditKoersState s;
  EXPECT_FALSE(ReadEditKoersState(entry, s));
  EXPECT_EQ(s.Import.KoersKolom, 3);

  TEditKoersState w;
  w.Import.StartRegel = 2;
  w.Import.KoersKolom = 5;
  w.Import.DatumKolom = 0;
  w.Import.NaamKolom = 4;
  w.Import.Scheidingsteken = ';';
  w.Import.DatumVolgorde = "YMD";
  w.Import.TekstBestand = "/home/gebruiker/koersen \xE2\x82\xAC.csv";
  w.Import.HtmlBestand = "/home/gebruiker/portefeuille.html";
  w.Import.LaatsteImport = 2;
  w.StartYear = 2023;
  w.EndYear = 2024;
  w.ListWidth = 420;
  w.YearOnly = false;
  w.Tab = 1;
  WriteEditKoersState(entry, w);
  EXPECT_EQ(host.Count(), 0u);
  ASSERT_TRUE(ReadEditKoersState(entry, s));
  EXPECT_EQ(s.Import.StartRegel, 2);
  EXPECT_EQ(s.Import.KoersKolom, 5);
  EXPECT_EQ(s.Import.DatumKolom, 0);
  EXPECT_EQ(s.Import.NaamKolom, 4);
  EXPECT_EQ(s.Import.Scheidingsteken, ';');
  EXPECT_EQ(s.Import.DatumVolgorde, "YMD");
  EXPECT_EQ(s.Import.TekstBestand, w.Import.TekstBestand);
  EXPECT_EQ(s.Import.HtmlBestand, w.Import.HtmlBestand);
  EXPECT_EQ(s.Import.LaatsteImport, 2);
  EXPECT_EQ(s.StartYear, 2023);
  EXPECT_EQ(s.EndYear, 2024);
  EXPECT_EQ(s.ListWidth, 420);
  EXPECT_FALSE(s.YearOnly);
  EXPECT_EQ(s.Tab, 1);

  // Names at their longest are kept; one unit more is not stored and says so.
  struct Case {
    std::size_t tekst, html;
    bool tekstKept, htmlKept;
  };
  for (const Case& c : {Case{129, 138, true, true}, Case{130, 138, false, true}, Case{129, 139, true, false}}) {
    host.Clear();
    w.Import.TekstBestand = std::string(c.tekst, 't');
    w.Import.HtmlBestand = std::string(c.html, 'h');
    WriteEditKoersState(entry, w);
    ASSERT_TRUE(ReadEditKoersState(entry, s));
    EXPECT_EQ(s.Import.TekstBestand, c.tekstKept ? w.Import.TekstBestand : "") << c.tekst;
    EXPECT_EQ(s.Import.HtmlBestand, c.htmlKept ? w.Import.HtmlBestand : "") << c.html;
    EXPECT_EQ(s.StartYear, 2023);
    EXPECT_EQ(s.EndYear, 2024);
    EXPECT_EQ(host.Count(), (c.tekstKept ? 0u : 1u) + (c.htmlKept ? 0u : 1u));
    if (!c.tekstKept) {
      EXPECT_EQ(host.LastBox().message, "Bestandsnaam tekstbestand (" + w.Import.TekstBestand +
                                            ") is te lang om op te slaan. Zorg dat deze korter is dan 130 karakters.");
    }
    if (!c.htmlKept) {
      EXPECT_EQ(host.LastBox().message, "Bestandsnaam HTML file (" + w.Import.HtmlBestand +
                                            ") is te lang om op te slaan. Zorg dat deze korter is dan 139 karakters.");
    }
  }
}

}  // namespace
}  // namespace kv
