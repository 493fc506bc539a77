// The counterparty editor's rules without its window: refused names, new counterparties,
// categories and import labels as they are stored, and deleting with every reference.
#include <gtest/gtest.h>

#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/platform/KVClock.h"
#include "engine/transactions/TEditRelFormModel.h"

namespace kv {
namespace {

class EditRel : public ::testing::Test {
protected:
  EditRel() : session(clock), build(book, 2023, 2024), model(book, session) {
    // Every category gets a name that shows its own index, so the rename test can tell entry 0
    // from the others by "Soort 0".
    for (std::size_t k = 0; k < book.RelatieSoorten.size(); ++k) book.RelatieSoorten[k] = "Soort " + std::to_string(k);
    // The counter holds the last number handed out, so the next new counterparty gets 21.
    // Relatie() writes its ids straight into the record and does not go through this counter.
    book.RelatieIdCounter = 20;
  }
  // The returned value is the position in book.Relaties, counted from 1, and not the id. Editor
  // calls such as FormShow take the position, while transactions and sources refer to a
  // counterparty by its Nummer.
  int Relatie(const std::string& naam, const std::string& voornaam, int id) {
    KVRelaties r;
    r.Nummer = id;
    r.Naam = naam;
    r.Voornaam = voornaam;
    return book.Relaties.Add(r);
  }

  // C++ initialises members in declaration order. The session needs the clock, and the builder and
  // the model need the book and the session, so those two must stay last.
  TFixedClock clock{EncodeDate(2024, 6, 15)};
  ScriptedDialogHost host;
  Book book;
  Session session;
  BookBuilder build;
  TEditRelFormModel model;
};

TEST_F(EditRel, ANameAndFirstNameThatAnotherHasAreRefusedWhateverTheirCase) {
  Relatie("Jansen", "Piet", 3);
  const int klaas = Relatie("Jansen", "Klaas", 4);
  model.FormShow(klaas);
  EXPECT_EQ(model.Controls.OmschrText, "Jansen, Klaas");
  // Sharing the name is fine while the first names differ.
  model.Controls.AdresEd = "Dorpsstraat 1";
  // The only other Jansen is Piet, so the pair of name and first name is still unique and the
  // address goes through.
  EXPECT_TRUE(model.Store());
  EXPECT_EQ(book.Relaties[klaas].Adres, "Dorpsstraat 1");
  EXPECT_EQ(session.LastEditedNr, klaas);

  // Back to zero, because the successful store above left klaas here; otherwise the check after
  // the refusal could not tell whether it had been set again.
  session.LastEditedNr = 0;
  model.Controls.VNaamEd = "PIET";
  // A valid change next to the refused name: the address must stay "Dorpsstraat 1", which shows
  // that a refusal stores nothing at all instead of the fields that happen to be fine.
  model.Controls.AdresEd = "Elders";
  EXPECT_FALSE(model.Store());
  // The message spells the first name as the existing record has it, although "PIET" was typed.
  EXPECT_EQ(host.LastBox().message, "Er bestaat al een Relatie met de naam \"Jansen, Piet\" ! Kies een andere naam.");
  EXPECT_EQ(book.Relaties[klaas].Voornaam, "Klaas");
  EXPECT_EQ(book.Relaties[klaas].Adres, "Dorpsstraat 1");
  EXPECT_EQ(session.LastEditedNr, 0);
  // A refused store keeps the editor on its counterparty when the user switches.
  model.OmschrComboBoxChange("Jansen, Piet");
  EXPECT_EQ(model.Plaats, klaas);
  EXPECT_EQ(model.Controls.OmschrText, "Jansen, Klaas");
}

TEST_F(EditRel, ANewCounterpartyAsksAgainForAnEmptyOrTakenNameAndGetsTheNextNumber) {
  Relatie("Bakker", "", 7);
  // All answers must be queued before FormShow(-1), which asks its questions within that one call.
  // They are used in pairs, name then first name, and the flag false would mean cancelled. Here
  // three rounds follow: blank name, taken name, accepted name.
  host.AnswerInput("   ", true);  // name
  host.AnswerInput("", true);     // first name
  host.AnswerInput("bakker", true);
  host.AnswerInput("", true);
  host.AnswerInput("Slager", true);
  host.AnswerInput("De Wit", true);
  model.FormShow(-1);
  ASSERT_TRUE(host.AllAnswersUsed());
  const std::string name = "Geef de Achternaam of Bedrijfsnaam", first = "Geef eventueel een voornaam of type bedrijf";
  // The first name is asked before the name is judged, so both faulty rounds show two questions
  // and then their error. The third round ends without a message.
  EXPECT_EQ(host.Messages(),
            (std::vector<std::string>{name, first, "Geen relatienaam ingevuld!", name, first,
                                      "Er bestaat al een Relatie met de naam \"bakker\" ! Kies een andere naam.", name,
                                      first}));
  ASSERT_EQ(book.Relaties.Count(), 2);
  // Position 2 is the new record, since Bakker holds position 1.
  const KVRelaties& r = book.Relaties[2];
  EXPECT_EQ(r.Naam, "Slager");
  EXPECT_EQ(r.Voornaam, "De Wit");
  EXPECT_EQ(r.Nummer, 21);
  EXPECT_EQ(book.RelatieIdCounter, 21);
  EXPECT_EQ(model.Plaats, 2);
  EXPECT_EQ(model.Controls.OmschrText, "Slager, De Wit");
  EXPECT_EQ(model.Controls.List, (TStringList{"Bakker", "Slager, De Wit"}));
  EXPECT_TRUE(model.Controls.DataEnabled);
}

TEST_F(EditRel, CancellingTheNewNameCreatesNothing) {
  const int bakker = Relatie("Bakker", "", 7);
  // Cancelling the first question ends the whole dialogue, so no answer for the first name is
  // queued.
  host.AnswerInput("", false);
  model.FormShow(-1);
  EXPECT_EQ(book.Relaties.Count(), 1);
  // With nothing created, the editor falls back to a counterparty that already exists.
  EXPECT_EQ(model.Plaats, bakker);
  EXPECT_EQ(model.Controls.OmschrText, "Bakker");

  // Without any counterparty the editor shows none, with its fields disabled.
  book.Relaties.Clear();
  host.AnswerInput("Nieuw", true);
  // The name was accepted this time, but cancelling the second question still drops the new
  // counterparty.
  host.AnswerInput("", false);
  model.FormShow(-1);
  EXPECT_EQ(book.Relaties.Count(), 0);
  // Positions start at 1, so 0 stands for no counterparty.
  EXPECT_EQ(model.Plaats, 0);
  EXPECT_FALSE(model.Controls.DataEnabled);
}

TEST_F(EditRel, CategoryTwelveIsStoredAsAnOldCounterpartyAndShownAsEntryTwelve) {
  const int r = Relatie("Vroeger", "", 5);
  model.FormShow(r);
  // Entry 12 of the list is no ordinary category: choosing it ticks the "old" box, and Store
  // writes it as 99. The other entries tried here, 0 and 4, are stored under their own index.
  model.RelGroupCBChange(12);
  EXPECT_TRUE(model.Controls.OudeRelCB);
  ASSERT_TRUE(model.Store());
  EXPECT_EQ(book.Relaties[r].Categorie, 99);
  // Filled again from the record, so the stored 99 has to be translated back to entry 12 and the
  // ticked box.
  model.FillControls();
  EXPECT_EQ(model.Controls.RelGroupCB, 12);
  EXPECT_TRUE(model.Controls.OudeRelCB);
  // Unticking "Oude relatie" makes it "Geen".
  model.Controls.OudeRelCB = false;
  // Setting the control's value runs no handler, so the test calls the click itself, as the window
  // would.
  model.OudeRelCBClick();
  ASSERT_TRUE(model.Store());
  EXPECT_EQ(book.Relaties[r].Categorie, 0);
  model.RelGroupCBChange(4);
  ASSERT_TRUE(model.Store());
  EXPECT_EQ(book.Relaties[r].Categorie, 4);
}

TEST_F(EditRel, ImportLabelsOfOneCharacterOrBlanksAreRefusedOnLeavingAndStoredEmpty) {
  const int r = Relatie("Energie", "", 5);
  model.FormShow(r);
  model.Controls.ImpStrText = "X";
  model.ImpStrCBExit();
  EXPECT_EQ(host.LastBox().message,
            "Een importeerlabel moet minstens 2 tekens lang zijn en mag niet alleen uit spaties bestaan!");
  EXPECT_EQ(model.Controls.ImpStrText, "");
  // Labels are selected by an index from 0, so this is the second one, stored in Importlabels[1].
  // Its surrounding blanks are trimmed and "ENECO" remains.
  model.ImpStrCBSelect(1);
  model.Controls.ImpStrText = "  ENECO  ";
  model.ImpStrCBExit();
  // Typed into label 3 and stored without leaving the field.
  model.ImpStrCBSelect(2);
  model.Controls.ImpStrText = "Q";
  // Store does not refuse a label that is too short: it succeeds and saves that label empty, so
  // the rule also holds when the exit handler never ran.
  ASSERT_TRUE(model.Store());
  const KVRelaties& rec = book.Relaties[r];
  EXPECT_EQ(rec.Importlabels[0], "");
  EXPECT_EQ(rec.Importlabels[1], "ENECO");
  EXPECT_EQ(rec.Importlabels[2], "");
}

TEST_F(EditRel, AnOldAccountTextShowsAsTheIBANAndIsStoredAsIt) {
  const int r = Relatie("Oud", "", 5);
  // Only the old text field is filled. The editor shows it in the IBAN box, and storing then moves
  // it into IBAN and derives the account number from it.
  book.Relaties[r].OudRekeningnummer = "NL91ABNA0417164300";
  model.FormShow(r);
  EXPECT_EQ(model.Controls.IBANEd, "NL91ABNA0417164300");
  ASSERT_TRUE(model.Store());
  EXPECT_EQ(book.Relaties[r].IBAN, "NL91ABNA0417164300");
  EXPECT_EQ(book.Relaties[r].Rekeningnummer, RekNrToNumber("NL91ABNA0417164300"));
  // A wrong IBAN is only warned about.
  model.Controls.IBANEd = "NL91ABNA0417164301";
  model.IBANEdExit();
  // rfind with position 0 matches only at the start of the text, so this checks the prefix and
  // leaves the reason after "Fout: " open.
  EXPECT_EQ(host.LastBox().message.rfind("NL91ABNA0417164301 lijkt geen geldig IBAN nummer te zijn!\r\rFout: ", 0), 0u);
}

TEST_F(EditRel, EveryTextFieldIsStoredInItsOwnFieldCutToItsRoomAndShownAgain) {
  struct Case {
    std::string TEditRelControls::*control;
    std::string KVRelaties::*field;
    std::size_t room;
  };
  // Pointers to members let one loop set and compare every pair of control and field. A new text
  // field in the editor needs a row here with its maximum length.
  const Case cases[] = {
      {&TEditRelControls::VNaamEd, &KVRelaties::Voornaam, 40},
      {&TEditRelControls::AdresEd, &KVRelaties::Adres, 80},
      {&TEditRelControls::PCEd, &KVRelaties::Postcode, 7},
      {&TEditRelControls::PlaatsEd, &KVRelaties::Plaats, 50},
      {&TEditRelControls::PBEd, &KVRelaties::Postbus, 10},
      {&TEditRelControls::LandEd, &KVRelaties::Land, 40},
      {&TEditRelControls::TelEd, &KVRelaties::Telefoon, 20},
      {&TEditRelControls::FaxEd, &KVRelaties::Fax, 20},
      {&TEditRelControls::MobEd, &KVRelaties::Mobiel, 20},
      {&TEditRelControls::WerkTelEd, &KVRelaties::TelefoonWerk, 20},
      {&TEditRelControls::mailEd, &KVRelaties::Email, 50},
      {&TEditRelControls::WebEd, &KVRelaties::Website, 80},
      {&TEditRelControls::ContactEd, &KVRelaties::Contactpersoon, 40},
      {&TEditRelControls::RemEd, &KVRelaties::Opmerkingen, 150},
      {&TEditRelControls::BankEd, &KVRelaties::Bank, 40},
      {&TEditRelControls::BICEd, &KVRelaties::BIC, 11},
      {&TEditRelControls::IncEd, &KVRelaties::IncassantID, 35},
  };
  const int r = Relatie("Velden", "", 6);
  model.FormShow(r);
  // Each field gets a text of its own, longer than any room, so a text stored in another
  // field or cut to another room shows.
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    // The first letter runs from 'a' to 'q' and is unique for each row. The digit repeats after
    // ten rows, so rows 0 and 10 differ only by that letter.
    const char first = static_cast<char>('a' + k), rest = static_cast<char>('0' + k % 10);
    model.Controls.*cases[k].control = std::string(1, first) + std::string(200, rest);
  }
  ASSERT_TRUE(model.Store());
  const KVRelaties& rec = book.Relaties[r];
  EXPECT_EQ(rec.Naam, "Velden");
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    // The control still holds the full 201 characters after storing, because only the record is
    // cut. The postcode, for example, keeps "c222222", its first 7.
    const std::string typed = model.Controls.*cases[k].control;
    EXPECT_EQ(rec.*cases[k].field, typed.substr(0, cases[k].room)) << k;
  }
  // Emptied first, so that whatever the controls show next can only have come from the record.
  model.Controls = TEditRelControls{};
  model.FillControls();
  for (std::size_t k = 0; k < std::size(cases); ++k)
    EXPECT_EQ(model.Controls.*cases[k].control, rec.*cases[k].field) << k;
  EXPECT_EQ(model.Controls.NameEd, "Velden");
}

TEST_F(EditRel, DeletingClearsEveryReferenceAndEditsTheFirstCounterparty) {
  const int a = Relatie("Aannemer", "", 30);
  // Id 31 differs from position 2 on purpose: clearing references by position instead of by Nummer
  // would leave all the 31s below in place.
  const int b = Relatie("Bakker", "", 31);
  (void)a;
  const int bank = build.Bron("Bank", 1);
  const int huis = build.Bron("Huis", 7);
  book.Bronnen[bank].StandaardRelatienummer = 31;
  Overschrijvingen t = BookBuilder::Tx(bank, huis, EncodeDate(2024, 3, 1), 10);
  t.RelatieNummer = 31;
  ASSERT_TRUE(InsertWOS(book, session, t));
  // December lies after the clock's 15 June 2024, so this transaction goes into the separate list
  // of future transactions, which deleting must search as well.
  Overschrijvingen later = BookBuilder::Tx(bank, huis, EncodeDate(2024, 12, 1), 10);
  later.RelatieNummer = 31;
  ASSERT_GT(AddToekWOS(book, later), 0);
  WBezittingen bez;
  bez.Relatienummer = 31;
  book.Bezittingen.Add(bez);
  WAutoVerbruik v;
  v.Relatienummer = 31;
  book.AutoVerbruiken.Add(v);

  model.FormShow(b);
  // The first click is answered with no and must leave both counterparties; only the second one
  // deletes.
  host.Answer(mrNo);
  model.DelButClick();
  EXPECT_EQ(book.Relaties.Count(), 2);
  host.Answer(mrYes);
  model.DelButClick();
  EXPECT_EQ(host.LastBox().message,
            "Relatie wordt uit gehele boekhouding (alle boekjaren) verwijderd! Doorgaan?\r\rMarkeer een relatie als "
            "\"oud\" om hem uit de Relaties dropdown box voor nieuwe overschrijvingen te verwijderen.");
  ASSERT_EQ(book.Relaties.Count(), 1);
  EXPECT_EQ(book.Bronnen[bank].StandaardRelatienummer, 0);
  EXPECT_EQ(book.FirstWOS()->RelatieNummer, 0);
  EXPECT_EQ(book.ToekWOS[1]->RelatieNummer, 0);
  EXPECT_EQ(book.Bezittingen[1].Relatienummer, 0);
  EXPECT_EQ(book.AutoVerbruiken[1].Relatienummer, 0);
  // The deleted record was the last in the list, so the editor moves to position 1 instead of
  // keeping a position that no longer exists.
  EXPECT_EQ(model.Plaats, 1);
  EXPECT_EQ(model.Controls.List, TStringList{"Aannemer"});

  // Deleting the last one leaves nothing to edit.
  host.Answer(mrYes);
  model.DelButClick();
  EXPECT_EQ(book.Relaties.Count(), 0);
  EXPECT_EQ(model.Plaats, 0);
  EXPECT_FALSE(model.Controls.DataEnabled);
}

TEST_F(EditRel, ACategoryNameIsRenamedOnlyForTheUsersEntries) {
  const int r = Relatie("Een", "", 5);
  model.FormShow(r);
  model.RelGroupCBChange(3);
  host.AnswerInput("Buren van de straat", true);
  model.SpeedButton1Click();
  // A category name has room for 15 characters, and the longer answer is cut there without a
  // message.
  EXPECT_EQ(book.RelatieSoorten[3], "Buren van de st");
  EXPECT_EQ(model.Controls.Categories[3], "Buren van de st");
  model.RelGroupCBChange(0);
  model.SpeedButton1Click();  // "Geen" keeps its name, nothing is asked
  model.RelGroupCBChange(12);
  // Entry 12, the old counterparties, has a fixed name just like entry 0, so no answer is queued
  // for either.
  model.SpeedButton1Click();
  EXPECT_TRUE(host.AllAnswersUsed());
  EXPECT_EQ(book.RelatieSoorten[0], "Soort 0");
}

}  // namespace
}  // namespace kv
