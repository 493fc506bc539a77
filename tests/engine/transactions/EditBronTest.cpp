// The source editor's rules without its window: new and reactivated sources, refused renames
// and types, the sub-page and main group of a source, its short-cut digit and the states of
// the delete button.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>

#include "BookBuilder.h"
#include "BookFileTestUtil.h"
#include "CountingListener.h"
#include "GroepBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepen.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVImpFormCommands.h"
#include "engine/import/KVImportSession.h"
#include "engine/platform/KVClock.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"
#include "engine/transactions/TEditBronFormModel.h"

namespace kv {
namespace {

// The user's answers to "Nieuwe Bron": a name, or a cancel for "". A name refused leaves the
// question for the next one.
class ScriptedNames : public TEditBronWindows {
public:
  std::deque<std::string> names;
  std::vector<std::string> captions;
  bool AskNewItemName(const std::string&, const std::string& caption, const std::string&,
                      const std::function<bool(const std::string&)>& take) override {
    captions.push_back(caption);
    while (!names.empty() && !names.front().empty()) {
      const std::string name = names.front();
      names.pop_front();
      if (take(name)) return true;
    }
    if (!names.empty()) names.pop_front();
    return false;
  }
};

class EditBron : public ::testing::Test {
protected:
  EditBron() : session(clock), build(book, 2023, 2024), groepen(book), model(book, session, names, werkblad) {
    session.CurBoekjaar = 2024;
    for (int year : {2023, 2024}) {
      auto& pages = book.SubPagNames[static_cast<std::size_t>(YearSlot(year))];
      pages[0] = "Algemeen";
      pages[1] = "Sparen";
      pages[2] = "Vaste lasten";
    }
    bank = build.Bron("Bank", 1);
    energie = build.Bron("Energie", 4);
    oud = build.Bron("Oude rekening", 1, {2023});
  }
  std::size_t Y() const { return static_cast<std::size_t>(YearSlot(2024)); }

  TFixedClock clock{EncodeDate(2024, 6, 15)};
  ScriptedDialogHost host;
  Book book;
  Session session;
  BookBuilder build;
  GroepBuilder groepen;
  ScriptedNames names;
  TBronVerwijderWerkblad werkblad;
  TEditBronFormModel model;
  int bank = 0, energie = 0, oud = 0;
};

TEST_F(EditBron, OpenedForANewSourceAndCancelledAtTheNameCreatesNothingAndCloses) {
  names.names = {""};
  model.FormShow(-1);
  EXPECT_TRUE(model.Controls.CloseNow);
  EXPECT_EQ(book.Bronnen.Count(), 3);
  EXPECT_EQ(names.captions, std::vector<std::string>{"Nieuwe Bron"});
  EXPECT_EQ(model.Controls.Caption, "Bronnen 2024");
}

TEST_F(EditBron, ANewSourceHasNoTypeAndWaitsToBePlacedOnTheDefaultSubPage) {
  session.DefaultSubPagina = 2;
  names.names = {"Energie", "Vakantie"};
  model.FormShow(-1);
  EXPECT_FALSE(model.Controls.CloseNow);
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Er bestaat al een bron \"Energie\" in het jaar 2024! Kies een andere naam."});
  ASSERT_EQ(book.Bronnen.Count(), 4);
  const WBronnen& b = book.Bronnen[4];
  EXPECT_EQ(b.Naam, "Vakantie");
  EXPECT_EQ(b.Brontype, 99);
  EXPECT_EQ(b.SubPagina[Y()], 2);
  EXPECT_EQ(b.ButtonX[Y()], -1);
  EXPECT_EQ(b.ButtonY[Y()], 1);
  EXPECT_EQ(model.Bron, 4);
  EXPECT_EQ(model.Controls.BrTypeRG, 8);  // "Geen"
  EXPECT_EQ(model.Controls.SubPagCB, 1);
  EXPECT_TRUE(model.Controls.DataEnabled);
}

TEST_F(EditBron, AnInactiveSourceIsReactivatedWithTheLookOfItsNearestYear) {
  book.Bronnen[oud].AchtergrondKleur[static_cast<std::size_t>(YearSlot(2023))] = 0x123456;
  // Typed after "&Nieuw": asked first; "Nee" asks for a name again.
  model.FormShow(energie);
  names.names = {"oude rekening", "Oude rekening", ""};
  host.Answer(mrNo);
  host.Answer(mrYes);
  model.NieuwButClick();
  EXPECT_TRUE(host.AllAnswersUsed());
  EXPECT_EQ(host.LastBox().message,
            "De bron \"Oude rekening\" bestaat al, maar is nog niet aktief in het jaar 2024! Wilt u deze bron aktiveren "
            "in 2024?");
  EXPECT_EQ(book.Bronnen.Count(), 3);
  EXPECT_TRUE(book.Bronnen[oud].ActiveIn(2024));
  EXPECT_EQ(book.Bronnen[oud].AchtergrondKleur[Y()], 0x123456);
  EXPECT_EQ(model.Bron, oud);
}

TEST_F(EditBron, AnInactiveSourceTypedInTheAutomaticQuestionIsTakenWithoutAsking) {
  names.names = {"Oude rekening"};
  model.FormShow(-1);
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_TRUE(book.Bronnen[oud].ActiveIn(2024));
  EXPECT_EQ(model.Bron, oud);
}

TEST_F(EditBron, RenamingOntoAnotherSourcesNameIsRefusedAsThatSourceIsActiveOrNot) {
  model.FormShow(energie);
  model.Controls.EdBronNaam = "BANK";
  EXPECT_FALSE(model.Store());
  EXPECT_EQ(host.LastBox().message,
            "De bron kan niet hernoemd worden. Er bestaat al een Bron met de naam \"Bank\" in het jaar 2024! Kies een "
            "andere naam.");
  model.Controls.EdBronNaam = "Oude Rekening";
  EXPECT_FALSE(model.Store());
  EXPECT_EQ(host.LastBox().message,
            "De bron kan niet hernoemd worden. Er bestaat al een Bron met de naam Oude rekening\", deze is echter niet "
            "aktief in het jaar 2024! Indien U deze wilt aktiveren in dit jaar, doe dat dan via de optie nieuw!");
  model.Controls.EdBronNaam = "";
  EXPECT_FALSE(model.Store());
  EXPECT_EQ(host.LastBox().message, "De naam moet minstens 1 teken lang zijn");
  EXPECT_EQ(book.Bronnen[energie].Naam, "Energie");
  EXPECT_EQ(book.Bronnen[energie].Marker, 0);
  // Switching to another source keeps the refused one on screen.
  model.Controls.EdBronNaam = "Bank";
  model.BronBox2Change(bank);
  EXPECT_EQ(model.Bron, energie);
  EXPECT_EQ(model.BronBox2.BronNrSelected(), energie);
}

TEST_F(EditBron, TheSourceTypeModeRefusesASourceWithoutAType) {
  model.FormShow(energie);
  model.Controls.BrTypeRG = 8;
  book.Opties.BronTypeMode = true;
  EXPECT_FALSE(model.Store());
  EXPECT_EQ(host.LastBox().message,
            "Kasvolo draait in Geldbron modus. Daarvoor moeten alle bronnen een Brontype hebben. Geef een Brontype op "
            "voor de huidige bron!");
  EXPECT_EQ(book.Bronnen[energie].Brontype, 4);
  book.Opties.BronTypeMode = false;
  EXPECT_TRUE(model.Store());
  EXPECT_EQ(book.Bronnen[energie].Brontype, 99);
  EXPECT_EQ(session.LastEditedNr, energie);
  EXPECT_EQ(book.Bronnen[energie].Marker, 1);
}

TEST_F(EditBron, AChangedSubPageLetsTheUserPlaceTheButtonAgain) {
  book.Bronnen[energie].ButtonX[Y()] = 200;
  model.FormShow(energie);
  EXPECT_EQ(model.Controls.SubPagCB, 0);
  ASSERT_TRUE(model.Store());
  EXPECT_EQ(book.Bronnen[energie].ButtonX[Y()], 200);  // unchanged sub-page: the place stays
  model.Controls.SubPagCB = 2;
  ASSERT_TRUE(model.Store());
  EXPECT_EQ(book.Bronnen[energie].SubPagina[Y()], 3);
  EXPECT_EQ(book.Bronnen[energie].ButtonX[Y()], -1);
}

TEST_F(EditBron, AMainGroupWithFortySourcesRefusesOneMore) {
  std::vector<int> leden;
  for (int i = 0; i < 40; ++i) leden.push_back(build.Bron("Lid " + std::to_string(i), 6));
  const int vol = groepen.Groep("Vol", 2024, {});
  const int ruim = groepen.Groep("Ruim", 2024, {});
  for (int g : {vol, ruim}) book.Groepen[g].Hoofdgroep = 1;
  for (int lid : leden) AddBronToGroep(book, lid, vol);
  ASSERT_EQ(book.Groepen[vol].AantalLeden, 40);
  book.Bronnen[energie].ButtonX[Y()] = 200;

  model.FormShow(energie);
  EXPECT_EQ(model.Controls.GroupList, (TStringList{"Vol", "Ruim"}));
  model.Controls.GroupRB = true;
  model.ButRBClick();
  model.Controls.GroupCB = "Vol";
  model.GroupCBChange();
  EXPECT_EQ(host.LastBox().message, "Deze groep bevat reeds 40 bronnen! Dit is het maximum. Kies een andere groep.");
  ASSERT_TRUE(model.Store());
  EXPECT_EQ(host.LastBox().message,
            "De groep bevat meer dan 40 bronnen! Dit is  meer dan het maximum. Bron wordt als losse bron weergegeven!");
  EXPECT_FALSE(IsBronInGroep(book, energie, vol));
  EXPECT_EQ(book.Groepen[vol].AantalLeden, 40);
  EXPECT_EQ(book.Bronnen[energie].ButtonX[Y()], 200);  // still a loose button in its place
  EXPECT_FALSE(model.Controls.GroupRB);

  // A group with room takes it inside its button; leaving the group asks for a place again.
  model.Controls.GroupRB = true;
  model.Controls.GroupCB = "Ruim";
  ASSERT_TRUE(model.Store());
  EXPECT_TRUE(IsBronInGroep(book, energie, ruim));
  EXPECT_EQ(book.Bronnen[energie].ButtonX[Y()], 10);
  model.Controls.GroupRB = false;
  ASSERT_TRUE(model.Store());
  EXPECT_FALSE(IsBronInGroep(book, energie, ruim));
  EXPECT_EQ(book.Bronnen[energie].ButtonX[Y()], -1);
}

// Storing the editor is one operation: each listener hears the kinds of records it changed once
// and ChangesDone once; a refused store tells nothing. The balances are not rebuilt here, so no
// source is told.
TEST_F(EditBron, AStoreTellsEachListenerItsKindsOnce) {
  host.Attach(book);
  const int wonen = groepen.Groep("Wonen", 2024, {});
  struct Case {
    const char* what;
    std::function<void(TEditBronFormModel&)> edit;
    bool stored;
    std::map<TRecordKind, int> kinds;
  } cases[] = {
      {"a renamed source", [](TEditBronFormModel& m) { m.Controls.EdBronNaam = "Stroom"; }, true,
       {{TRecordKind::Sources, 1}}},
      {"a source taken into a group",
       [](TEditBronFormModel& m) {
         m.Controls.GroupRB = true;
         m.Controls.GroupCB = "Wonen";
       },
       true, {{TRecordKind::Sources, 1}, {TRecordKind::Groups, 1}}},
      {"a rename onto another source", [](TEditBronFormModel& m) { m.Controls.EdBronNaam = "Bank"; }, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model.FormShow(energie);
    c.edit(model);
    test::CountingListener first(book), second(book);
    EXPECT_EQ(model.Store(), c.stored);
    for (const test::CountingListener* l : {&first, &second}) {
      EXPECT_EQ(l->kinds, c.kinds);
      EXPECT_EQ(l->done, c.stored ? 1 : 0);
      EXPECT_TRUE(l->sources.empty());
      EXPECT_EQ(l->settings + l->years + l->replaced, 0);
    }
  }
  EXPECT_TRUE(IsBronInGroep(book, energie, wonen));
}

TEST_F(EditBron, AShortCutDigitMovesOnlyAfterTheUserAgrees) {
  book.Bronnen[bank].Sneltoets = 3;
  model.FormShow(energie);
  model.Controls.ShortCutCB = true;
  model.Controls.ShortCutNrUD = 3;
  host.Answer(mrNo);
  ASSERT_TRUE(model.Store());
  EXPECT_EQ(host.LastBox().message, "De sneltoets 3 is reeds toegewezen aan de brom Bank! Wilt u toch door gaan met wijzigen?");
  EXPECT_EQ(book.Bronnen[energie].Sneltoets, 0);
  EXPECT_EQ(book.Bronnen[bank].Sneltoets, 3);
  host.Answer(mrYes);
  ASSERT_TRUE(model.Store());
  EXPECT_EQ(book.Bronnen[energie].Sneltoets, 3);
  EXPECT_EQ(book.Bronnen[bank].Sneltoets, 0);
}

TEST_F(EditBron, TheDeleteButtonFollowsTheUseOfTheSource) {
  const int vakantie = build.Bron("Vakantie", 6, {2024});
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, energie, EncodeDate(2024, 2, 1), 50)));
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, oud, EncodeDate(2023, 2, 1), 50)));
  struct Case {
    int bron;
    bool enabled;
    const char* caption;
  };
  // The old account is used in 2023 only; to see it in 2024 it is active there too.
  book.Bronnen[oud].SubPagina[Y()] = 1;
  for (const Case& c : {Case{energie, false, "Verwijderen"}, Case{oud, true, "Deactiveren in 2024"},
                        Case{vakantie, true, "Verwijderen"}}) {
    model.FormShow(c.bron);
    EXPECT_EQ(model.Controls.DelButEnabled, c.enabled) << c.bron;
    EXPECT_EQ(model.Controls.DelButCaption, c.caption) << c.bron;
  }
  // Deactivating takes it out of 2024 only.
  model.FormShow(oud);
  host.Answer(mrYes);
  model.DelButClick();
  EXPECT_EQ(book.Bronnen.Count(), 4);
  EXPECT_FALSE(book.Bronnen[oud].ActiveIn(2024));
  EXPECT_TRUE(book.Bronnen[oud].ActiveIn(2023));
  EXPECT_NE(model.Bron, oud);
  // An unused source leaves the book.
  model.FormShow(vakantie);
  host.Answer(mrYes);
  model.DelButClick();
  EXPECT_EQ(book.Bronnen.Count(), 3);
  EXPECT_EQ(host.LastBox().message, "De bron \"Vakantie\" wordt verwijderd! Doorgaan?");
}

TEST_F(EditBron, TheTypeDecidesWhichImportAndBudgetControlsApplyAndWhatIsStored) {
  model.FormShow(energie);
  EXPECT_TRUE(model.Controls.BudButEnabled);
  EXPECT_FALSE(model.Controls.SBCBEnabled);
  model.Controls.KruisPostCB = true;
  model.Controls.ImpDblCB = 2;
  model.Controls.DoNotWarnDoubleCB = true;
  ASSERT_TRUE(model.Store());
  EXPECT_EQ(book.Bronnen[energie].Kruispost, 0);
  EXPECT_EQ(book.Bronnen[energie].DubbeleOSNietImporteren, 0);
  EXPECT_EQ(book.Bronnen[energie].GeenDubbelWaarschuwing, 1);
  model.Controls.BrTypeRG = 1;
  model.BrTypeRGClick();
  EXPECT_FALSE(model.Controls.BudButEnabled);
  EXPECT_TRUE(model.Controls.SBCBEnabled);
  EXPECT_FALSE(model.Controls.DoNotWarnEnabled);
  ASSERT_TRUE(model.Store());
  EXPECT_EQ(book.Bronnen[energie].Kruispost, 1);
  EXPECT_EQ(book.Bronnen[energie].DubbeleOSNietImporteren, 2);
  EXPECT_EQ(book.Bronnen[energie].GeenDubbelWaarschuwing, 0);
}

TEST_F(EditBron, CopyingTheLookTakesColourFontAndWidthAndAsksForAMainGroupMember) {
  book.Bronnen[bank].AchtergrondKleur[Y()] = 0x00AA00;
  book.Bronnen[bank].ButtonBreedte[Y()] = 240;
  book.Bronnen[bank].ButtonFont[Y()][1] = 77;
  model.FormShow(energie);
  model.CopyLook(bank);
  EXPECT_EQ(model.Controls.PreviewColor, 0x00AA00);
  EXPECT_TRUE(model.Controls.WidthCB);
  EXPECT_EQ(model.Controls.WidthUD, 240);
  EXPECT_EQ(model.Controls.PreviewFont[1], 77);
  EXPECT_NE(book.Bronnen[energie].AchtergrondKleur[Y()], 0x00AA00) << "nothing is stored before OK";
  ASSERT_TRUE(model.Store());
  EXPECT_EQ(book.Bronnen[energie].AchtergrondKleur[Y()], 0x00AA00);
  EXPECT_EQ(book.Bronnen[energie].ButtonBreedte[Y()], 240);

  const int hoofd = groepen.Groep("Rekeningen", 2024, {oud});
  book.Groepen[hoofd].Hoofdgroep = 1;
  book.Bronnen[oud].SubPagina[Y()] = 1;
  book.Bronnen[oud].AchtergrondKleur[Y()] = 0x0000FF;
  host.Answer(mrNo);
  model.CopyLook(oud);
  EXPECT_EQ(host.LastBox().message, "De geselecteerde bron maakt onderdeel uit van de hoofdgroep \"Rekeningen\" en heeft "
                                    "waarschijnlijk het standaard uiterlijk! Wilt u het uiterlijk toch kopieren?");
  EXPECT_EQ(model.Controls.PreviewColor, 0x00AA00);
}

// A source's account typed in the source editor (left, then stored) or in the import window's
// label editors: an account written as text is kept as typed without a number, and a statement
// line whose own account the bank writes so finds the source; a mistyped IBAN and what names no
// account are refused with the field's name and the source keeps the account it had.
TEST_F(EditBron, AnAccountWrittenAsTextIsTakenAndAStatementsLineFindsItsSource) {
  struct Case {
    const char* typed;
    const char* bankWrites;  // the line's own account as a statement names it
    bool taken;
    int64_t number;  // the number kept beside the text
  };
  const Case cases[] = {
      {"TRIODOSBANK/0390123456", "TRIODOSBANK/0390123456", true, 0},
      {"triodosbank/0390123456", "TRIODOSBANK/0390123456", true, 0},
      // A bank's name with a blank reads as a BIC in front of the number; its text still matches.
      {"Triodos Bank/0390123456", "TRIODOSBANK/0390123456", true, 390123456},
      {"37040044/0532013000", "37040044/0532013000", true, 0},
      {"NL91 ABNA 0417 1643 00", "NL91ABNA0417164300", true, 417164300},
      {"NL91ABNA0417164301", nullptr, false, 0},
      {"NL91ABNA04171", nullptr, false, 0},
      {"TRIODOSBANK", nullptr, false, 0},
  };
  enum class Road { Editor, LabelEditor };
  for (const Road road : {Road::Editor, Road::LabelEditor}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(road == Road::Editor ? "editor: " : "label editor: ") + c.typed);
      book.Bronnen[bank].IBANRekeningnummer = "NL02ABNA0123456789";
      book.Bronnen[bank].Rekeningnummer = 123456789;
      host.Clear();
      bool stored = false;
      if (road == Road::Editor) {
        model.FormShow(bank);
        model.Controls.RekNrEd = c.typed;
        EXPECT_EQ(model.RekNrEdExit(), c.taken);
        if (c.taken) {
          EXPECT_EQ(model.Controls.RekNrHint,
                    c.number > 0 ? "Kasvolo rekeningnummer: " + std::to_string(c.number) : "");
        }
        stored = model.Store();
      } else {
        stored = StoreBronRekeningnummer(book, bank, c.typed);
      }
      EXPECT_EQ(stored, c.taken);
      const WBronnen& b = book.Bronnen[bank];
      if (!c.taken) {
        ASSERT_GE(host.Count(), 1u);
        EXPECT_EQ(host.LastBox().message, AccountFieldRefusal(c.typed, "Rekeningnummer"));
        EXPECT_EQ(host.LastBox().message.rfind("Het veld \"Rekeningnummer\" bevat geen ", 0), 0u)
            << host.LastBox().message;
        EXPECT_EQ(b.IBANRekeningnummer, "NL02ABNA0123456789");
        EXPECT_EQ(b.Rekeningnummer, 123456789);
        continue;
      }
      EXPECT_EQ(host.Count(), 0u) << host.LastBox().message;
      EXPECT_EQ(b.IBANRekeningnummer, c.typed);
      EXPECT_EQ(b.Rekeningnummer, c.number);
      ImportRec rec;
      rec.EigenRekening = c.bankWrites;
      rec.EigenRekNr = RekNrToNumber(c.bankWrites);
      EXPECT_TRUE(BronHoldsOwnAccount(b, rec));
      EXPECT_EQ(FindOwnSource(book, rec, 2024, 0), bank);
    }
  }
}

// An account the source already holds, as an earlier version let the field keep it (a mistyped
// IBAN, a text that names no account), stays when the source is stored for another field or the
// label editor's field is left unchanged: nothing is refused that the user did not type.
TEST_F(EditBron, AnAccountTheSourceHoldsIsKeptAsItIs) {
  for (const char* held : {"NL91ABNA0417164301", "rekening oma"}) {
    SCOPED_TRACE(held);
    book.Bronnen[bank].IBANRekeningnummer = held;
    book.Bronnen[bank].Rekeningnummer = RekNrToNumber(held);
    host.Clear();
    model.FormShow(bank);
    model.Controls.EdBronNaam = "Betaalrekening";
    EXPECT_TRUE(model.Store());
    EXPECT_TRUE(StoreBronRekeningnummer(book, bank, held));
    EXPECT_EQ(host.Count(), 0u) << host.LastBox().message;
    EXPECT_EQ(book.Bronnen[bank].Naam, "Betaalrekening");
    EXPECT_EQ(book.Bronnen[bank].IBANRekeningnummer, held);
    EXPECT_EQ(book.Bronnen[bank].Rekeningnummer, RekNrToNumber(held));
  }
}

// A book the version before saved, its sources' accounts as its source editor stored whatever was
// typed after no more than a warning: an account written as text (no number), a mistyped IBAN (the
// number it reads as), a text that names no account (no number). Read now, each reads the same; a
// statement line of the text account finds its source; the source editor stores each source
// again without a word and without changing its account.
TEST(EditBronEarlierBook, AccountsTheVersionBeforeKeptReadTheSameAndStay) {
  test::TBookFiles f;
  BookBuilder build(f.book, 2023, 2024);
  f.session.CurBoekjaar = f.session.SelBoekjaar = 2024;
  f.state.CurrentPassword = kGeenWachtwoord;  // saved without a password: nothing asked
  const std::pair<const char*, int64_t> kept[] = {
      {"TRIODOSBANK/0390123456", 0}, {"NL91ABNA0417164301", 417164301}, {"rekening oma", 0}};
  std::vector<int> bronnen;
  for (const auto& [text, number] : kept) {
    const int bron = build.Bron(std::string("Rekening ") + text, 1);
    f.book.Bronnen[bron].IBANRekeningnummer = text;
    f.book.Bronnen[bron].Rekeningnummer = number;
    ASSERT_EQ(RekNrToNumber(text), number) << "the number the version before kept beside the text";
    bronnen.push_back(bron);
  }
  ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
  ClearBookForReading(f.ctx);
  ASSERT_TRUE(ReadBookFile(f.session.DataFolder, f.session.DataFileName, f.ctx));
  f.session.CurBoekjaar = f.session.SelBoekjaar = 2024;
  ScriptedNames names;
  TBronVerwijderWerkblad werkblad;
  TEditBronFormModel model(f.book, f.session, names, werkblad);
  for (std::size_t i = 0; i < bronnen.size(); ++i) {
    SCOPED_TRACE(kept[i].first);
    const WBronnen& b = f.book.Bronnen[bronnen[i]];
    EXPECT_EQ(b.IBANRekeningnummer, kept[i].first);
    EXPECT_EQ(b.Rekeningnummer, kept[i].second);
    f.host.Clear();
    model.FormShow(bronnen[i]);
    EXPECT_TRUE(model.Store());
    EXPECT_EQ(f.host.Count(), 0u) << f.host.LastBox().message;
    EXPECT_EQ(b.IBANRekeningnummer, kept[i].first);
    EXPECT_EQ(b.Rekeningnummer, kept[i].second);
  }
  ImportRec rec;
  rec.EigenRekening = "TRIODOSBANK/0390123456";
  EXPECT_EQ(FindOwnSource(f.book, rec, 2024, 0), bronnen[0]);
}

}  // namespace
}  // namespace kv
