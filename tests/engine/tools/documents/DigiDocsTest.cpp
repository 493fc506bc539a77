// The digital documents editor in a book of 2023 to 2026 (current year 2024): the type box, the
// display texts that must stay unique whatever the numbering, the refusals of a store, what a
// new document takes over from its namesake, the new-document dialog's numbering, deleting with
// every link to the document, and file links that keep working when the book's folder moves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BookBuilder.h"
#include "FakeOpener.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRemarkText.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/storage/KVBookFile.h"
#include "engine/tools/documents/KVEditDigiDoc.h"

namespace kv {
namespace {

class DigiDocs : public ::testing::Test {
protected:
  DigiDocs() : clock(D(2024, 6, 15) + 0.5), session(clock), build(book, 2023, 2026) {
    host.Attach(book);
    session.CurBoekjaar = 2024;
    session.SelBoekjaar = 2024;
    for (std::size_t k = 0; k < book.DigiDocSoorten.size(); ++k) book.DigiDocSoorten[k] = kDefaultDigiDocSoorten[k];
    bank = build.Bron("Betaalrekening", 1);
    verzekering = build.Bron("Verzekering", 4, {2023, 2024});
    book.Opties.Standardbron = bank;
  }
  // A document through "&Nieuw", as the dialog answers it.
  int NewDoc(TEditDigiDoc& edit, const std::string& naam, int nummer, bool volgnummer, int firstNaarBron = 0) {
    edit.New(naam, nummer, volgnummer, edit.Fields(edit.Current()), firstNaarBron);
    return edit.Current();
  }

  ScriptedDialogHost host;
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  int bank = 0, verzekering = 0;
};

TEST_F(DigiDocs, TheTypeBoxListsTheNamedTypesAlphabeticallyThenUnused) {
  const std::vector<std::string> items = DigiDocTypeBoxItems(book);
  ASSERT_EQ(items.size(), 21u);
  EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 10),
            (std::vector<std::string>{"<Geen>", "Afschrift", "Akte", "Belastingaanslag", "Contract", "Factuur", "Foto",
                                      "Jaarafrekening", "Offerte", "Overige"}));
  for (std::size_t k = 10; k < items.size(); ++k) EXPECT_EQ(items[k], "-");

  // Renaming a type to one blank makes it unused: it leaves the list and its documents lose it
  // when they are stored again.
  TEditDigiDoc edit(book, session, 0);
  const int doc = NewDoc(edit, "Polis", 2024, false);
  TDigiDocFields f = edit.Fields(doc);
  f.TypeText = "Contract";
  ASSERT_TRUE(edit.Store(f));
  EXPECT_EQ(book.DigiDocs[doc].DocumentType, 3);
  EXPECT_FALSE(edit.TypeRenamable("<Geen>"));
  EXPECT_TRUE(edit.TypeRenamable("Contract"));
  host.AnswerInput("Overeenkomst", true);
  EXPECT_EQ(edit.RenameType("Contract"), "Overeenkomst");
  EXPECT_EQ(edit.Fields(doc).TypeText, "Overeenkomst");
  host.AnswerInput(" ", true);
  EXPECT_EQ(edit.RenameType("Overeenkomst"), "-");
  EXPECT_EQ(DigiDocTypeBoxItems(book)[4], "Factuur");
  ASSERT_TRUE(edit.Store(edit.Fields(doc)));
  EXPECT_EQ(book.DigiDocs[doc].DocumentType, 0);
}

TEST_F(DigiDocs, DisplayTextsStayUniqueWhateverTheNumberingAndTheCase) {
  TEditDigiDoc edit(book, session, 0);
  const int polis = NewDoc(edit, "Polis", 2020, false);
  EXPECT_EQ(GetDigiDocText(book, book.DigiDocs[polis].DigiDocNr), "Polis - 2020");

  // The new-document dialog refuses the text in any case and numbering, and shows itself again.
  TNewDigiDoc dialog(book, 2024);
  dialog.Running();
  dialog.SetNummer(2020);
  EXPECT_FALSE(dialog.Accept("polis"));
  EXPECT_EQ(host.LastBox().message,
            "Er bestaat al een Digitale document met de naam \"polis - 2020\" ! Kies een andere Naam of Volgnummer.");
  const std::size_t boxes = host.Count();
  EXPECT_FALSE(dialog.Accept(""));
  EXPECT_EQ(host.Count(), boxes);  // an empty name: asked again without a message
  dialog.SetNummer(2021);
  EXPECT_TRUE(dialog.Accept("polis"));

  // Storing a second document under the first one's text is refused; the record stays.
  const int other = NewDoc(edit, "Brief", 1, true);
  TDigiDocFields f = edit.Fields(other);
  f.Naam = "polis";
  f.Nummer = 2020;
  f.Volgnummer = true;
  EXPECT_FALSE(edit.Store(f));
  EXPECT_EQ(host.LastBox().message,
            "Er bestaat al een Digitale document met de Omschrijving \"polis\" in het jaar 2020! Kies een andere naam.");
  EXPECT_EQ(DigiDocDisplayText(book.DigiDocs[other]), "Brief - 1");
  // The document may keep its own text.
  EXPECT_TRUE(edit.Select("Polis - 2020", edit.Fields(other)));
  EXPECT_EQ(edit.Current(), polis);
  EXPECT_TRUE(edit.Store(edit.Fields(polis)));
}

TEST_F(DigiDocs, AStoreRefusesAnEndBeforeTheStartAndAnEmptyName) {
  TEditDigiDoc edit(book, session, 0);
  const int doc = NewDoc(edit, "Huurcontract", 2024, false);
  const WDigiDoc before = book.DigiDocs[doc];
  struct Case {
    std::string naam;
    TDateTime start, eind;
    std::string message;
  };
  const Case cases[] = {
      {"Huur", D(2024, 5, 1), D(2024, 4, 30), "De einddatum mag niet voor de startdatum vallen! Wijzigingen niet opgeslagen!"},
      {"", D(2024, 5, 1), D(2024, 5, 1), "De omschrijving moet minstens 1 teken lang zijn! Wijzigingen niet opgeslagen!"},
  };
  for (const Case& c : cases) {
    TDigiDocFields f = edit.Fields(doc);
    f.Naam = c.naam;
    f.Start = c.start;
    f.Eind = c.eind;
    f.BedragText = "12,50";
    EXPECT_FALSE(edit.Store(f));
    EXPECT_EQ(host.LastBox().message, c.message);
    EXPECT_EQ(book.DigiDocs[doc].Omschrijving, before.Omschrijving);
    EXPECT_EQ(book.DigiDocs[doc].EindDatum, before.EindDatum);
    EXPECT_DOUBLE_EQ(book.DigiDocs[doc].Bedrag, 0);
  }
  // A link longer than its field is refused whole: cut, it would name another file.
  for (int k = 1; k <= 3; ++k) {
    TDigiDocFields f = edit.Fields(doc);
    const std::string fits = "\\scans\\" + std::string(189, 'b') + ".pdf";  // 200 characters
    const std::string tooLong = "C:\\Archief\\" + std::string(190, 'e') + "\\polis.pdf";
    ASSERT_EQ(fits.size(), 200u);
    f.Link1 = f.Link2 = f.Link3 = fits;
    (k == 1 ? f.Link1 : k == 2 ? f.Link2 : f.Link3) = tooLong;
    f.BedragText = "12,50";
    EXPECT_FALSE(edit.Store(f)) << k;
    EXPECT_EQ(host.LastBox().message, "Document link " + std::to_string(k) +
                                          " is 211 tekens lang; er passen er 200 in. Kies een bestand met een kortere "
                                          "naam of in een map dichter bij de boekhouding. Wijzigingen niet opgeslagen!");
    EXPECT_TRUE(book.DigiDocs[doc].Link1.empty() && book.DigiDocs[doc].Link2.empty() && book.DigiDocs[doc].Link3.empty());
    EXPECT_DOUBLE_EQ(book.DigiDocs[doc].Bedrag, 0);
  }
  // A link with a letter the book's code page lacks is refused with that letter named: kept as
  // the nearest letter it would name another file. So is a letter spelt with a combining mark.
  {
    const struct {
      const char* link;
      const char* letter;
    } letters[] = {{"\\Reizen\\\xC5\x81\xC3\xB3" "d\xC5\xBA.pdf", "\xC5\x81"},  // \Reizen\Łódź.pdf
                   {"Cafe\xCC\x81.pdf", "\xCC\x81"}};                          // Café with its accent apart
    for (int k = 1; k <= 3; ++k)
      for (const auto& l : letters) {
        SCOPED_TRACE(l.link);
        TDigiDocFields f = edit.Fields(doc);
        (k == 1 ? f.Link1 : k == 2 ? f.Link2 : f.Link3) = l.link;
        f.BedragText = "12,50";
        EXPECT_FALSE(edit.Store(f)) << k;
        EXPECT_EQ(host.LastBox().message,
                  "Document link " + std::to_string(k) + ": De link \"" + l.link + "\" bevat de letter \"" + l.letter +
                      "\", die de boekhouding niet kan bewaren: met een andere letter zou de link een ander bestand "
                      "noemen. Kies een bestand zonder die letter in de naam of de map. Wijzigingen niet opgeslagen!");
        EXPECT_TRUE(book.DigiDocs[doc].Link1.empty() && book.DigiDocs[doc].Link2.empty() &&
                    book.DigiDocs[doc].Link3.empty());
      }
  }
  {  // Characters, not bytes, count: 200 accented letters fit.
    TDigiDocFields f = edit.Fields(doc);
    std::string accents;
    for (int i = 0; i < 200; ++i) accents += "\xC3\xA9";
    f.Link1 = accents;
    EXPECT_TRUE(edit.Store(f));
    EXPECT_EQ(book.DigiDocs[doc].Link1, accents);
  }
  // A refused store keeps the window on the document that needs correcting.
  NewDoc(edit, "Ander", 2024, false);
  TDigiDocFields bad = edit.Fields(edit.Current());
  bad.Naam = "";
  const int shown = edit.Current();
  EXPECT_FALSE(edit.Select("Huurcontract - 2024", bad));
  EXPECT_EQ(edit.Current(), shown);
}

TEST_F(DigiDocs, AnAmountTypedInGuildersIsStoredInEuro) {
  TEditDigiDoc edit(book, session, 0);
  const int doc = NewDoc(edit, "Aanslag", 2024, false);
  session.InputEuro = 0;
  TDigiDocFields f = edit.Fields(doc);
  f.BedragText = "220,37";
  ASSERT_TRUE(edit.Store(f));
  EXPECT_DOUBLE_EQ(book.DigiDocs[doc].Bedrag, 220.37 / session.Regional.GuldenRate);
  EXPECT_EQ(edit.Fields(doc).BedragText, "220,37");
}

TEST_F(DigiDocs, ANewDocumentTakesOverFromItsNamesake) {
  TEditDigiDoc edit(book, session, 0);
  // The namesake: numbered by year, from the bank to the insurance, with its interval and type.
  const int first = NewDoc(edit, "Polis", 2023, false);
  {
    TDigiDocFields f = edit.Fields(first);
    f.VanBron = verzekering;
    f.NaarBron = bank;
    f.RelatieNr = 5;
    f.PeriodeNr = 1;
    f.PeriodeCounter = 3;
    f.TypeText = "Contract";
    ASSERT_TRUE(edit.Store(f));
  }
  struct Case {
    int nummer;
    bool volgnummer;
    int van, naar;  // expected
  };
  // The insurance is active up to 2024: carried into 2024, not into 2025, where the standard
  // source and the to-source box's first source (the bank, given as 0: none listed) take over.
  const Case cases[] = {{2024, false, verzekering, bank}, {2025, false, bank, bank}};
  for (const Case& c : cases) {
    const int doc = NewDoc(edit, "POLIS", c.nummer, c.volgnummer);
    const WDigiDoc& d = book.DigiDocs[doc];
    EXPECT_EQ(d.VanBron, c.van) << c.nummer;
    EXPECT_EQ(d.NaarBron, c.naar) << c.nummer;
    EXPECT_EQ(d.RelatieNr, 5);
    EXPECT_EQ(d.PeriodeNr, 1);
    EXPECT_EQ(d.PeriodeCounter, 3);
    EXPECT_EQ(d.DocumentType, 3);
    EXPECT_EQ(d.StartDatum, D(c.nummer, 1, 1));
    EXPECT_EQ(d.EindDatum, D(c.nummer, 12, 31));
    EXPECT_EQ(d.DigiDocNr, book.DigiDocIdCounter);
  }
  // A number outside the book years: the period of the current book year.
  const int old = NewDoc(edit, "Akte", 1995, false, verzekering);
  EXPECT_EQ(book.DigiDocs[old].StartDatum, D(2024, 1, 1));
  EXPECT_EQ(book.DigiDocs[old].VanBron, bank);
  EXPECT_EQ(book.DigiDocs[old].NaarBron, verzekering);
}

TEST_F(DigiDocs, TheNewDocumentDialogFollowsARunningSeries) {
  TEditDigiDoc edit(book, session, 0);
  NewDoc(edit, "Loonstrook", 6, true);
  NewDoc(edit, "Loonstrook", 7, true);
  TNewDigiDoc dialog(book, 2024);
  dialog.ByYear();
  EXPECT_EQ(dialog.Nummer(), 2024);
  EXPECT_EQ(dialog.Max(), kDigiDocYearMax);
  dialog.NameLeft("loonstrook");
  EXPECT_TRUE(dialog.Volgnummer());
  EXPECT_EQ(dialog.Nummer(), 8);
  EXPECT_EQ(dialog.Max(), kDigiDocVolgNrMax);
  // A new name with running numbers starts at 1; by year it keeps the year.
  dialog.NameLeft("Dagboek");
  EXPECT_EQ(dialog.Nummer(), 1);
  dialog.ByYear();
  dialog.NameLeft("Dagboek");
  EXPECT_FALSE(dialog.Volgnummer());
  EXPECT_EQ(dialog.Nummer(), 2024);
}

TEST_F(DigiDocs, DeletingClearsTheNumberWhereverItWasLinked) {
  TEditDigiDoc edit(book, session, 0);
  const int doc = NewDoc(edit, "Polis", 2024, false);
  const int keep = NewDoc(edit, "Brief", 2024, false);
  const int nr = book.DigiDocs[doc].DigiDocNr;
  const int keepNr = book.DigiDocs[keep].DigiDocNr;
  WBezittingen b;
  b.Omschrijving = "Fiets";
  b.DigiDocNr = static_cast<uint16_t>(nr);
  book.Bezittingen.Add(b);
  b.DigiDocNr = static_cast<uint16_t>(keepNr);
  book.Bezittingen.Add(b);
  AutoOverschrijvingen a;
  a.DigiDocNr = static_cast<uint16_t>(nr);
  book.AutoWOS.Add(a);
  Overschrijvingen t = BookBuilder::Tx(bank, verzekering, D(2024, 3, 1), 80, "Premie");
  t.DigiDocNr = static_cast<uint16_t>(nr);
  book.WOS.Append(book.WOS.NewBlock(t));

  edit.Select("Polis - 2024", edit.Fields(edit.Current()));
  ASSERT_EQ(edit.Current(), doc);
  host.Answer(mrYes);
  ASSERT_TRUE(edit.Delete());
  EXPECT_EQ(host.LastBox().message, "Digitale document wordt verwijderd! Doorgaan?");
  EXPECT_EQ(book.DigiDocs.Count(), 1);
  EXPECT_EQ(book.Bezittingen[1].DigiDocNr, 0);
  EXPECT_EQ(book.Bezittingen[2].DigiDocNr, keepNr);
  EXPECT_EQ(book.AutoWOS[1].DigiDocNr, 0);
  EXPECT_EQ(book.FirstWOS()->DigiDocNr, 0);
  EXPECT_EQ(edit.Current(), 1);

  // A number beyond 16 bits shares its low bits with another: only full widths are cleared.
  WDigiDoc wide;
  wide.Omschrijving = "Groot";
  wide.DigiDocNr = 65536 + keepNr;
  book.DigiDocs.Add(wide);
  DeleteDigiDoc(book, 2);
  EXPECT_EQ(book.Bezittingen[2].DigiDocNr, keepNr);
  EXPECT_FALSE(DigiDocLinkFits(wide.DigiDocNr));
  EXPECT_TRUE(DigiDocLinkFits(kDigiDocLinkMax));

  // Deleting the last one leaves the empty state.
  host.Answer(mrYes);
  ASSERT_TRUE(edit.Delete());
  EXPECT_EQ(edit.Current(), 0);
  EXPECT_TRUE(edit.Texts().empty());
}

TEST_F(DigiDocs, LinksKeepWorkingWhenTheBookAndItsFilesMoveTogether) {
  test::FakeOpener desktop;
  test::TempDir root;
  const std::filesystem::path before = root / "Administratie";
  std::filesystem::create_directories(before / "scans" / "2019");
  test::WriteFileBytes(before / "polis.pdf", "%PDF");
  test::WriteFileBytes(before / "scans" / "2019" / "polis.pdf", "%PDF");
  const std::string oldFolder = before.string() + "/";
  const std::string bare = AttachmentLinkText(oldFolder, oldFolder + "polis.pdf");
  const std::string below = AttachmentLinkText(oldFolder, oldFolder + "scans/2019/polis.pdf");
  const std::string elsewhere = AttachmentLinkText(oldFolder, "/srv/archief/polis.pdf");
  EXPECT_EQ(bare, "polis.pdf");
  EXPECT_EQ(below, "\\scans\\2019\\polis.pdf");
  EXPECT_EQ(elsewhere, "/srv/archief/polis.pdf");

  TEditDigiDoc edit(book, session, 0);
  const int doc = NewDoc(edit, "Polis", 2019, false);
  TDigiDocFields f = edit.Fields(doc);
  f.Link1 = bare;
  f.Link2 = below;
  ASSERT_TRUE(edit.Store(f));

  const std::filesystem::path after = root / "Verhuisd";
  std::filesystem::rename(before, after);
  const std::string newFolder = after.string() + "/";
  EXPECT_TRUE(OpenDigiDoc(book, newFolder, book.DigiDocs[doc].DigiDocNr));
  EXPECT_EQ(desktop.Opened(2),
            (std::vector<std::string>{newFolder + "polis.pdf", newFolder + "scans/2019/polis.pdf"}));
  EXPECT_EQ(host.Count(), 0u);
}

}  // namespace
}  // namespace kv
