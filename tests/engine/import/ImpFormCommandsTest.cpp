// The import window's commands without the window: the label rows of a source and their
// write-back, the selection made into labels, the website opened only as a web address or a
// plain document, the standard file's folder, the creditor and mandate IDs, the history's
// actions on a whole file, and the two small settings.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "ImportSessionFixture.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/import/KVImpFormCommands.h"
#include "engine/import/KVImportLabels.h"
#include "engine/platform/KVDocumentOpen.h"

namespace kv {
namespace {

using ImpFormCommands = ImportSessionFixture;

// Appends at the end of the list and takes the position as given, so the order of the calls is the
// order in the book. The tests use this to place other sources' labels before and after the run
// under test.
void AddLabel(Book& book, int bron, int positie, const std::string& text) {
  ImportLabel l;
  l.BronNummer = bron;
  l.Positie = positie;
  l.Importeerlabel = text;
  book.ImportLabels.Add(l);
}

// The book starts with four labels: one of salaris, two of boodschappen, one of bank. Storing a
// grid replaces the whole run of one source, so the two old labels go and three new ones come: 4 -
// 2 + 3 = 5.
TEST_F(ImpFormCommands, AGridWrittenBackKeepsTheLabelsOfTwoCharactersOrMoreInTheirOrder) {
  AddLabel(book, salaris, 1, "LOON");
  AddLabel(book, boodschappen, 1, "OUD1");
  AddLabel(book, boodschappen, 2, "OUD2");
  AddLabel(book, bank, 1, "RKNR 1");
  std::vector<std::string> rows = ImpLabelRows(book, boodschappen);
  ASSERT_EQ(rows.size(), 201u);
  EXPECT_EQ(rows[1], "OUD1");
  EXPECT_EQ(rows[2], "OUD2");
  // Index 0 is not used, so 201 entries give the rows 1 to 200. Blanking them all first makes sure
  // that only the texts set below can reach the book.
  rows.assign(201, "");
  rows[1] = "AB";
  rows[2] = "";
  // One character is too short to be kept, and so are the blanks in row 6. Row 5 is trimmed to
  // "CD" before it is stored. What remains of rows 1, 4 and 7 moves up to positions 1, 2 and 3,
  // without the gaps.
  rows[3] = "X";
  rows[4] = "  CD  ";
  rows[5] = "   ";
  rows[7] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";  // cut to 20
  StoreImpLabels(book, boodschappen, rows);
  // The other sources' runs close up in their order; the new run stands at the end.
  ASSERT_EQ(book.ImportLabels.Count(), 5);
  // The list counts from 1. With the old run gone from between them, "LOON" and "RKNR 1" are
  // neighbours, and the new labels take 3 to 5.
  EXPECT_EQ(book.ImportLabels[1].Importeerlabel, "LOON");
  EXPECT_EQ(book.ImportLabels[2].Importeerlabel, "RKNR 1");
  const std::vector<std::string> back = ImpLabelRows(book, boodschappen);
  EXPECT_EQ(back[1], "AB");
  EXPECT_EQ(back[2], "CD");
  EXPECT_EQ(back[3], "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(back[4], "");
  int first = 0, last = 0;
  // Both bounds are inclusive, so a difference of 2 means three labels.
  FindBronImportLabels(book, boodschappen, first, last);
  EXPECT_EQ(last - first, 2);
  // Source 0 is no source: nothing changes.
  StoreImpLabels(book, 0, rows);
  EXPECT_EQ(book.ImportLabels.Count(), 5);
}

// An empty cell is not "too short", because emptying a cell is the normal way to remove a label.
// The length counts characters and not bytes: the accented letter takes two bytes in UTF-8 and
// still counts as one.
TEST(ImpLabelCell, OneCharacterOrOnlyBlanksIsNoLabel) {
  EXPECT_TRUE(ImpLabelCellTooShort("X"));
  EXPECT_TRUE(ImpLabelCellTooShort("   "));
  EXPECT_TRUE(ImpLabelCellTooShort("\xC3\xA9"));  // one accented letter
  EXPECT_FALSE(ImpLabelCellTooShort(""));
  EXPECT_FALSE(ImpLabelCellTooShort("AB"));
}

// The result is the row that received the text, or 0 when nothing was placed. The rows array is
// changed in place and carried from step to step, so each expected row depends on what the steps
// before it filled.
TEST_F(ImpFormCommands, ASelectionBecomesOneOrTwoLabelsInTheFirstFreeRows) {
  std::vector<std::string> rows(201);
  rows[1] = "BEZET";
  std::string sel = "  KPN TELEFOON  ";
  EXPECT_EQ(SelToImportLabel(rows, sel), 2);
  EXPECT_EQ(rows[2], "KPN TELEFOON");

  // 25 characters: the first 20, then "+" and the other 5; row 3 is free but row 4 is not, so
  // the pair goes to 5 and 6.
  rows[4] = "NOG EEN";
  sel = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  EXPECT_EQ(SelToImportLabel(rows, sel), 5);
  EXPECT_EQ(rows[5], "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(rows[6], "+UVWXY");
  EXPECT_TRUE(rows[3].empty());

  host.Clear();
  // The limit is 39 characters: 20 in the first row, and 19 in the second because its "+" takes
  // one of the 20 places. With 40 the text is refused, and the selection is emptied through the
  // reference.
  sel = std::string(40, 'A');
  EXPECT_EQ(SelToImportLabel(rows, sel), 0);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.Boxes()[0].message.rfind("Te lange tekst geselecteerd! Selecteer bij voorkeur <20 karakters.", 0), 0u);
  EXPECT_TRUE(sel.empty());  // forgotten
  // The longest text that still fits. Rows 5 and 6 were filled by the pair above, so the first two
  // free rows next to each other are 7 and 8.
  sel = std::string(39, 'B');
  EXPECT_EQ(SelToImportLabel(rows, sel), 3 + 4);  // 3 is free but 4 holds "NOG EEN": rows 7 and 8
  EXPECT_EQ(rows[8], "+" + std::string(19, 'B'));

  host.Clear();
  sel = "   ";
  EXPECT_EQ(SelToImportLabel(rows, sel), 0);
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Geen tekst geselecteerd!"});

  // Rows 199 and 200 are never chosen.
  std::vector<std::string> full(201, "X1");
  // Only the last two rows are free here, and even a two-character label that needs a single row
  // is turned away. A search that ran to the end of the table would return 199.
  full[199] = full[200] = "";
  host.Clear();
  sel = "AB";
  EXPECT_EQ(SelToImportLabel(full, sel), 0);
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Geen vrije regel gevonden in Importeerlabel tabel"});
}

// The website: a web address goes to the browser, anything else only as a plain document.
TEST_F(ImpFormCommands, AWebsiteTextIsOpenedAsAnAddressOrAPlainDocumentAndNeverRun) {
  // The folder is passed with its closing slash, and the files are really written to disk, since
  // the decision depends on their content and mode as well as on their names.
  const std::string data = (dir.Path() / "data").string() + "/";
  std::filesystem::create_directories(data);
  const std::string doc = Write("data/bank.html", "<html></html>");
  const std::string tool = Write("data/tool", "#!/bin/sh\necho hi\n");
  const std::string script = Write("data/run.sh", "echo hi\n");
  const std::string entry = Write("data/bank.desktop", "[Desktop Entry]\nExec=xterm\n");
  // The extension says text but the content is a desktop entry, so a check of the name alone would
  // let it through.
  const std::string hidden = Write("data/bank.txt", "[Desktop Entry]\nExec=xterm\n");
  // The literal is split after \x7F because the E that follows is itself a hex digit and would be
  // read as part of the escape. The explicit length of 6 counts the bytes 7F, E, L, F, 02 and 01.
  const std::string elf = Write("data/plain.dat", std::string("\x7F" "ELF\x02\x01", 6));
  chmod(tool.c_str(), 0755);
  const std::string plainExec = Write("data/notes.pdf", "%PDF-1.4");
  // Name and content are those of an ordinary PDF; the execute bit alone makes this one refused.
  chmod(plainExec.c_str(), 0700);

  std::vector<std::string> urls, docs;
  // The openers only record what they are given, so the test starts no browser or viewer and can
  // see which of the two was called, and with what text.
  TWebsiteOpeners o;
  o.OpenURL = [&](const std::string& u) { urls.push_back(u); };
  o.OpenDocument = [&](const std::string& p) {
    docs.push_back(p);
    return true;
  };
  // A row with neither an address nor a document expects a refusal. The address must arrive
  // exactly as typed, with its capitals and without an added scheme, while a document must arrive
  // as its full path.
  struct Case {
    std::string text;
    bool opened;
    const char* url;   // expected address, or nullptr
    std::string doc;   // expected document, or ""
  } cases[] = {
      {"www.mijnbank.nl", true, "www.mijnbank.nl", ""},
      {"HTTPS://bank.example/login", true, "HTTPS://bank.example/login", ""},
      {"http://bank.example", true, "http://bank.example", ""},
      {doc, true, nullptr, doc},
      {"bank.html", true, nullptr, doc},                       // relative to the data folder
      {"D:\\Mijn documenten\\bank.html", true, nullptr, doc},  // a drive path by its file name
      {tool, false, nullptr, ""},
      {script, false, nullptr, ""},
      {entry, false, nullptr, ""},
      {hidden, false, nullptr, ""},
      {elf, false, nullptr, ""},
      {plainExec, false, nullptr, ""},
      {"/bin/sh", false, nullptr, ""},
      {"mijnbank.nl", false, nullptr, ""},   // no such file: refused, not guessed
      {"steam://run/1", false, nullptr, ""},  // a scheme of some program
      {data, false, nullptr, ""},             // a folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The lists and the dialog host are shared by all rows, so they are emptied each time;
    // otherwise a call or message from an earlier row would be counted again.
    urls.clear();
    docs.clear();
    host.Clear();
    EXPECT_EQ(LoadWebsite(c.text, data, o), c.opened);
    // Both lists are compared in full, so a text passed to both openers, or twice to one, fails as
    // well.
    EXPECT_EQ(urls, c.url ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    EXPECT_EQ(docs, c.doc.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.doc});
    // A refusal is reported under LoadWebsite with the text.
    if (!c.opened) {
      ASSERT_EQ(host.Count(), 1u);
      EXPECT_NE(host.Boxes()[0].message.find("LoadWebsite"), std::string::npos);
      EXPECT_NE(host.Boxes()[0].message.find(c.text), std::string::npos);
    } else {
      EXPECT_EQ(host.Count(), 0u);
    }
  }
}

// A folder comes back without a closing slash and only if it exists, which is why "bank" is
// created first. Backslashes count as separators, and a path on a drive that is not here falls
// back to the data folder. An empty text gives an empty answer, not the data folder.
TEST_F(ImpFormCommands, TheStandardFilesFolderIsResolvedAsAStoredPath) {
  const std::string data = (dir.Path() / "data").string() + "/";
  std::filesystem::create_directories(data + "bank");
  EXPECT_EQ(StandardFileFolder("D:\\Mijn documenten\\Kasvolo\\*.CSV", data), data.substr(0, data.size() - 1));
  EXPECT_EQ(StandardFileFolder("bank\\*.csv", data), data + "bank");
  EXPECT_EQ(StandardFileFolder(data + "bank/export.tab", data), data + "bank");
  EXPECT_EQ(StandardFileFolder("/no/such/folder/x.csv", data), "");
  EXPECT_EQ(StandardFileFolder("", data), "");
}

TEST_F(ImpFormCommands, TheStandardFileIsAskedAndStoredWithoutTheDataFolder) {
  const std::string data = "/home/u/Kasvolo/";
  std::string remembered;
  host.AnswerInput(data + "bank/*.csv", true);
  ASSERT_TRUE(StandaardBestandExecute(book, 5, false, false, "", data, remembered));
  EXPECT_EQ(book.IBImportFiles2[5], "bank/*.csv");
  EXPECT_EQ(remembered, "bank/*.csv");
  EXPECT_EQ(host.Boxes().back().caption, "Standaard importbestand of zoekopdracht");
  // The open file, shown without the data folder; with the automatic format slot 1 gets it.
  host.AnswerInput("", false);
  EXPECT_FALSE(StandaardBestandExecute(book, 5, true, true, data + "x.sta", data, remembered));
  host.Clear();
  // Here the automatic format is on but no file is open, so the command stops with a message.
  // Format 0 below stops it in the same way, and in both cases that message is the only box shown.
  EXPECT_FALSE(StandaardBestandExecute(book, 5, false, true, "", data, remembered));
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Geen importbestand geopend!"});
  host.Clear();
  EXPECT_FALSE(StandaardBestandExecute(book, 0, false, false, "", data, remembered));
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Geen bankformaat geselecteerd!"});
}

// An ID belongs to one counterparty at a time, so giving it to another must also take it from the
// present holder. The box's counterparty is offered first, and the chooser opens only when that
// offer is declined.
TEST_F(ImpFormCommands, ACreditorIdGoesToTheCounterpartyOfTheBoxOrTheChosenOne) {
  KVRelaties a, b;
  a.Nummer = 1;
  a.Naam = "Energie";
  b.Nummer = 2;
  b.Naam = "Water";
  b.IncassantID = "NL99ZZZ";
  book.Relaties.Add(a);
  book.Relaties.Add(b);
  bool chooserOpened = false;
  const auto choose = [&]() {
    chooserOpened = true;
    return std::string("Energie");
  };

  // Answers are queued and used in the order of the questions. The numbers are the Windows message
  // box results: 6 is Yes, 7 is No and 2 is Cancel.
  host.Answer(6);  // move it away from Water
  host.Answer(7);  // not to the box's counterparty
  EXPECT_TRUE(AssignIncassantID(book, "NL99ZZZ", "Water", choose));
  EXPECT_TRUE(chooserOpened);
  EXPECT_EQ(book.Relaties[1].IncassantID, "NL99ZZZ");
  EXPECT_EQ(book.Relaties[2].IncassantID, "");
  EXPECT_EQ(host.Messages()[0],
            "Incassant ID \"NL99ZZZ\" is reeds toegekend aan relatie \"Water\". Wilt u deze toekenning verwijderen "
            "en toevoegen aan een andere relatie?");

  // The box on "<Geen>": the question names it, and "Ja" ends with the error.
  host.Clear();
  chooserOpened = false;
  // Yes accepts the name in the box, so the chooser stays closed; as no counterparty is called
  // "<Geen>", the search fails and the result is false.
  host.Answer(6);
  EXPECT_FALSE(AssignIncassantID(book, "NL11AAA", "<Geen>", choose));
  EXPECT_FALSE(chooserOpened);
  const std::vector<std::string> m = host.Messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0], "Wilt u de incassant ID \"NL11AAA\" toekennen aan de relatie \"<Geen>\"?");
  EXPECT_EQ(m[1], "Relatie \"<Geen> niet gevonden!");
  EXPECT_TRUE(host.AllAnswersUsed());

  host.Clear();
  EXPECT_FALSE(AssignIncassantID(book, "", "Water", choose));
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Geen Incassant ID om toe te kennen!"});
}

// The result is the number of transactions that received the ID. Names are compared without regard
// to case, and only within the given year, so "huur" finds "Huur" and "HUUR" of 2026 but not the
// one of 2025.
TEST_F(ImpFormCommands, AMandateIdGoesToEveryRecurringTransactionOfTheYearWithTheChosenName) {
  const auto aos = [&](int jaar, const std::string& naam, const std::string& mandaat = "") {
    AutoOverschrijvingen a;
    a.Jaar = static_cast<uint16_t>(jaar);
    a.Omschrijving = naam;
    a.MandaatID = mandaat;
    return book.AutoWOS.Add(a);
  };
  const int huur = aos(2026, "Huur");
  const int huur2 = aos(2026, "HUUR");
  const int huurOud = aos(2025, "Huur");
  const int gas = aos(2026, "Gas", "M-1");
  int askedYear = 0;
  // Yes to moving the ID away from "Gas", which holds it at the start and must be blank
  // afterwards.
  host.Answer(6);
  EXPECT_EQ(AssignMachtigingID(book, "M-1", gas, 2026,
                               [&](int year) {
                                 askedYear = year;
                                 return std::string("huur");
                               }),
            2);
  EXPECT_EQ(askedYear, 2026);
  EXPECT_EQ(book.AutoWOS[huur].MandaatID, "M-1");
  EXPECT_EQ(book.AutoWOS[huur2].MandaatID, "M-1");
  EXPECT_EQ(book.AutoWOS[huurOud].MandaatID, "");
  EXPECT_EQ(book.AutoWOS[gas].MandaatID, "");
  EXPECT_EQ(host.Messages()[0],
            "Machtiging ID \"M-1\" is reeds toegekend aan Automatische overschrijving \"Gas\". Wilt u deze toewijzing "
            "verwijderen en toekennen aan een andere Automatische overschrijving?");
  // "Nee" keeps everything.
  host.Answer(7);
  // The transaction passed here already has "M-1". After No the result is 0 and that ID is not
  // replaced by "M-2".
  EXPECT_EQ(AssignMachtigingID(book, "M-2", huur, 2026, [](int) { return std::string("Gas"); }), 0);
  EXPECT_EQ(book.AutoWOS[huur].MandaatID, "M-1");
}

TEST_F(ImpFormCommands, MarkingAllMarksOnlyTheNewLinesAndWipingAsksPerBank) {
  Add(Line(D(2026, 5, 1), -10, "Een"));
  Add(Line(D(2026, 5, 2), -20, "Twee"));
  Add(Line(D(2026, 5, 3), -30, "Drie"));
  Add(Line(D(2026, 5, 3), -30, "Vier", kOwn, 2));
  Loaded();
  BookedFrom(1, bank, boodschappen);
  ASSERT_TRUE(AddImportedMark(book, session, Rec(2)));
  EXPECT_EQ(MarkAllAsImported(book, session, ctx), 2);  // lines 0 and 3
  // Two new marks and the earlier one make 3, yet all four lines are recognised below: a line can
  // be known as imported without a mark of its own.
  EXPECT_EQ(book.ImportedRecs.Count(), 3);
  for (int i = 0; i < 4; ++i) EXPECT_NE(IsRecImported(book, session, Rec(i).EigenRekNr, Rec(i).ImportCode, Rec(i).Formaat), -1);
  // A second run finds nothing new, so repeating the action adds no double marks.
  EXPECT_EQ(MarkAllAsImported(book, session, ctx), 0);

  // The function returns the answer itself: 2 for Cancel, 7 for this bank, 6 for all banks. Only
  // after 6 does the list become empty.
  host.Answer(2);
  EXPECT_EQ(ImporteergeschiedenisWissen(book, 1), 2);
  EXPECT_EQ(book.ImportedRecs.Count(), 3);
  host.Answer(7);  // this bank only: blanked, still counted
  EXPECT_EQ(ImporteergeschiedenisWissen(book, 1), 7);
  EXPECT_EQ(book.ImportedRecs.Count(), 3);
  // Both lines carry the same own account number, so it is the format that decides which marks are
  // wiped: the one of format 1 is gone, the one of format 2 is still found.
  EXPECT_EQ(IsRecImported(book, session, kOwn, Rec(0).ImportCode, 1), -1);
  EXPECT_NE(IsRecImported(book, session, kOwn, Rec(3).ImportCode, 2), -1);
  host.Answer(6);
  EXPECT_EQ(ImporteergeschiedenisWissen(book, 1), 6);
  EXPECT_EQ(book.ImportedRecs.Count(), 0);
  const std::vector<std::string> m = host.Messages();
  EXPECT_EQ(m[0].rfind("Vanaf versie 2.5.0 wist deze functie alleen de", 0), 0u);
  EXPECT_EQ(m[1],
            "Importeergeschiedenis van alle banken wissen kies JA/YES.\rAlleen de geschiedenis van de huidige bank "
            "wissen kies NEE/NO.\rOm deze functie niet uit te voeren kies Annuleren/Cancel.");
}

// The value carries over from case to case: 3 becomes 0, then 4, then 2, and the three wrong
// answers must leave that 2 in place. They cover a number above the range, a text and a number
// below it.
TEST_F(ImpFormCommands, TheDaysOfDoublesAndTheQifDateFormatAcceptOnlyTheirValues) {
  struct Case {
    const char* answer;
    bool ok;
    int dagen;
  } cases[] = {{"0", true, 0}, {"4", true, 4}, {"2", true, 2}, {"7", false, 2}, {"abc", false, 2}, {"-1", false, 2}};
  int dagen = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    host.Clear();
    host.AnswerInput(c.answer, true);
    EXPECT_EQ(DubbeleDagenExecute(dagen), c.ok);
    EXPECT_EQ(dagen, c.dagen);
    EXPECT_EQ(host.Boxes()[0].caption, "Dubbele overschrijving dagen");
    if (!c.ok) {
      // The input box counts as the first box, so the error is the second.
      ASSERT_EQ(host.Count(), 2u);
      EXPECT_EQ(host.Boxes()[1].message, "Getal tussen 0 en 4 verwacht!");
    }
  }
  host.AnswerInput("1", false);  // cancel
  EXPECT_FALSE(DubbeleDagenExecute(dagen));
  EXPECT_EQ(dagen, 2);

  book.Opties.QuickenDateFormat = "MDY";
  // Three characters are accepted in small letters and stored in capitals.
  host.AnswerInput("dmy", true);
  EXPECT_TRUE(QIFDatumFormaatWijzigen(book));
  EXPECT_EQ(book.Opties.QuickenDateFormat, "DMY");
  for (const char* wrong : {"DM", ""}) {
    host.Clear();
    host.AnswerInput(wrong, true);
    EXPECT_FALSE(QIFDatumFormaatWijzigen(book));
    EXPECT_EQ(host.Messages().back(), "Een string van 3 karakters verwacht!");
  }
  EXPECT_EQ(book.Opties.QuickenDateFormat, "DMY");
}

// The place in the table fixes the order number: index 0 gives order 1 and index 5 gives order 6.
// A tag that belongs to none of the actions gives 0.
TEST(OmschrijvingVolgorde, TheSixActionsCarryTheirCaptionsAndOrders) {
  ASSERT_EQ(kOmschrijvingVolgordes.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(OmschrijvingVolgordeVanTag(kOmschrijvingVolgordes[static_cast<std::size_t>(i)].Tag), i + 1);
  EXPECT_STREQ(kOmschrijvingVolgordes[3].Caption, "Tegenrekeningnummer-Relatie-Omschrijving1");
  EXPECT_EQ(OmschrijvingVolgordeVanTag(2000), 0);
  EXPECT_EQ(OmschrijvingVolgordeVanTag(2007), 0);
}

}  // namespace
}  // namespace kv
