// Booking from the import window in the running program, offscreen: real statement files read in
// place, lines booked one by one and the rest with "Alle", through the entry window one at a
// time or in a series, a line marked "Niet"; the worksheet follows, and reading the file again
// finds every line imported. Equal lines of one statement are booked in its order through the
// entry window without a question, and keep their place when one is opened from the list.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <fstream>

#include "../mainwindow/MainListFixture.h"
#include "../tools/GridClicks.h"
#include "ImportFormFixture.h"
#include "KeyUtil.h"
#include "TypedLetters.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZUtilsRekNr.h"
#include "ui/components/controls/TKasvoloButton.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/tools/bookyears/TClosedYearForm.h"
#include "ui/tools/search/TZoekOmschrForm.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TOverschrForm2.h"

namespace kv {
namespace {

class ImportBooking : public ImportForm {
protected:
  TKasvoloButton* ButtonOf(TKasvoloMainForm& form, int bron) {
    TWerkblad* w = form.MainView->Werkblad;
    for (int i = 1; i <= w->ButtonCount(); ++i)
      if (w->Button(i)->Kind == bkBron && w->Button(i)->Index == bron) return w->Button(i);
    return nullptr;
  }
  // "Alle" clicked on its ribbon page, brought into view as the user scrolls to it.
  static void ClickAlle(TGTImpForm* w) {
    auto* alle = w->findChild<QToolButton*>("AlleImporterenButton");
    ASSERT_NE(alle, nullptr);
    for (int i = 0; i < w->RibPageControl->count(); ++i)
      if (w->RibPageControl->widget(i)->isAncestorOf(alle)) w->RibPageControl->setCurrentIndex(i);
    w->RibScroller->ensureWidgetVisible(alle);
    ASSERT_TRUE(test::RunUntil([alle] { return alle->isVisible(); }));
    QTest::mouseClick(alle, Qt::LeftButton);
  }
  // The transactions of the list booked from the line (its import code, format and account).
  static int BookedFrom(const Book& b, const ImportRec& rec) {
    int n = 0;
    for (WOSPointer p = b.FirstWOS(); p; p = p->Next())
      n += p->ImportCode == rec.ImportCode && p->ImportBanknummer == rec.Formaat && p->Rekeningnummer == rec.EigenRekNr;
    return n;
  }
  // Searches the descriptions for `text` as the user does (the ribbon's "Omschrijving", the
  // text typed over the last one, "Zoeken"): the number of transactions the list that opens shows.
  int SearchedDescriptions(TKasvoloMainForm& form, const QString& text) {
    int found = -1;
    test::WhenShown<TZoekOmschrForm>([&](TZoekOmschrForm* ask) {
      // Typed once the window has the keys: the search field holds the focus when it opens.
      ASSERT_TRUE(test::RunUntil([ask] { return ask->isActiveWindow() && QApplication::focusWidget() == ask->ZoekEd; }));
      test::PressAsUser(Qt::Key_A, Qt::ControlModifier);
      ASSERT_TRUE(test::TypeAsUser(text));
      ASSERT_EQ(ask->ZoekEd->text(), text);
      test::WhenShown<TKZOverlijstForm>([&](TKZOverlijstForm* list) {
        found = form.run.book.ListWOSCount;
        list->reject();
      });
      QTest::mouseClick(ask->OKBut, Qt::LeftButton);
    });
    Run(form, "SearchDescription");
    EXPECT_TRUE(test::RunUntil([&] { return found >= 0; }, test::kPatienceMs));
    QApplication::processEvents();
    return found;
  }
};

TEST_F(ImportBooking, TwoLinesOneByOneTheRestWithAlleAndTheFileReadAgainIsImported) {
  if (!HaveSamples()) GTEST_SKIP() << "no statement samples";
  struct Case {
    const char* folder;
    const char* file;
    int slot;
  } cases[] = {{"camt053", "kedder__simple.xml", 63}, {"mt940", "zilverline__sns.txt", 57}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    host.Clear();
    auto form = Start({book});
    Book& b = form->run.book;
    PrepareBook(*form, c.slot);
    if (HasFailure()) return;
    TKasvoloButton* bankButton = ButtonOf(*form, bank);
    ASSERT_NE(bankButton, nullptr);
    const double bankBefore = bankButton->Bedrag();
    const int listedBefore = b.WOS.Count();
    std::vector<ImportRec> lines;
    double net = 0;

    OpenImport(*form, [&](TGTImpForm* w) {
      ChooseStatement(w, Sample(c.folder, c.file));
      GiveBankTheStatementsAccount(*form, w);
      ASSERT_EQ(w->ctx.FormatId, c.slot);
      ASSERT_EQ(w->ctx.ImportRecCount, 3);
      for (int i = 0; i <= 3; ++i) {
        lines.push_back(w->ctx.ImportRecs[static_cast<std::size_t>(i)]);
        net += lines.back().Bij ? lines.back().Bedrag : -lines.back().Bedrag;
      }
      // The own source is known: the balance line runs from it; the description's length shows.
      EXPECT_EQ(Count(host, "Kasvolo kan geen bron vinden"), 0);
      EXPECT_NE(w->Line->SaldoLab->text(), "?");
      EXPECT_TRUE(w->Line->SaldoLab->text().contains(" = ")) << w->Line->SaldoLab->text().toStdString();
      EXPECT_EQ(w->Line->KarLab->text().toInt(), QString::fromStdString(w->Imp.OSOmschrijving).length());
      EXPECT_EQ(w->File->NieuwLab->text(), "4");
      ASSERT_TRUE(w->Booking->Importeer1->isEnabled());
      test::SaveShot(w, QString("import_booking_") + c.folder);

      // "1 voor 1" (Shift+Enter): the lines lie before the first book year; "Ja" books them on
      // 1 January, and the question comes once.
      host.Answer(mrYes);
      Key(w, Qt::Key_Return, Qt::ShiftModifier);
      EXPECT_EQ(b.WOS.Count(), listedBefore + 1);
      EXPECT_EQ(BookedFrom(b, lines[0]), 1);
      EXPECT_EQ(w->LineState(0), TImportLineState::Imported);
      EXPECT_EQ(w->ctx.CurIndex, 1);  // the next new line is shown
      EXPECT_EQ(w->File->NieuwLab->text(), "3");
      Key(w, Qt::Key_Return, Qt::ShiftModifier);
      EXPECT_EQ(BookedFrom(b, lines[1]), 1);
      EXPECT_EQ(Count(host, "voor het eerste boekjaar valt"), 1);
      const WOSPointer last = b.LastWOS();
      ASSERT_NE(last, nullptr);

      // "Alle" (Ctrl+Enter): the rest, with its question and its end text. Lines of one statement
      // are no doubles of each other, also where two equal ones come to stand on 1 January.
      host.Answer(mrYes);
      Key(w, Qt::Key_Return, Qt::ControlModifier);
      EXPECT_EQ(Count(host, "worden automatisch geïmporteerd!"), 1);
      EXPECT_EQ(Count(host, "2 overschrijving(en) automatisch geïmporteerd"), 1);
      EXPECT_EQ(b.WOS.Count(), listedBefore + 4);
      for (const ImportRec& r : lines) EXPECT_EQ(BookedFrom(b, r), 1);
      for (WOSPointer p = b.FirstWOS(); p; p = p->Next()) {
        if (p->ImportBanknummer != c.slot || p->ImportCode == 0) continue;
        EXPECT_EQ(p->Geimporteerd, 2);
        EXPECT_EQ(p->Datum, EncodeDate(b.FirstBoekjaar, 1, 1));
        EXPECT_TRUE(p->VanBron == bank || p->NaarBron == bank);
      }
      EXPECT_EQ(w->File->NieuwLab->text(), "0");
      EXPECT_FALSE(w->Booking->Importeer1->isEnabled());
      EXPECT_TRUE(host.AllAnswersUsed());
    });
    // The worksheet shows the bank's new balance.
    EXPECT_NEAR(ButtonOf(*form, bank)->Bedrag(), bankBefore + net, 0.001);

    // Read again in a new window: every line is known, the fields stay empty with the text, and
    // Ctrl+click shows a line anyway.
    OpenImport(*form, [&](TGTImpForm* w) {
      // (A plain key first: the test's key presses leave the application's idea of the held
      // modifiers at the last combination, and Ctrl shows a line anyway.)
      QTest::keyClick(w->Line->BoekDatumEd, Qt::Key_Right);
      const int before = Count(host, "Geen nieuwe overschrijvingen gevonden!");
      ChooseStatement(w, Sample(c.folder, c.file));
      ASSERT_EQ(w->ctx.ImportRecCount, 3);
      EXPECT_EQ(Count(host, "Geen nieuwe overschrijvingen gevonden!"), before + 1);
      for (int i = 0; i <= 3; ++i) EXPECT_EQ(w->LineState(i), TImportLineState::Imported) << i;
      EXPECT_EQ(w->File->NieuwLab->text(), "0");
      EXPECT_TRUE(w->Line->BoekDatumEd->text().isEmpty());
      EXPECT_FALSE(w->Booking->Importeer1->isEnabled());
      w->PGB2->setFixedWidth(402);
      ASSERT_TRUE(test::RunUntil([w]() { return w->PGB2->width() == 402; }));
      w->PGB2->repaint();
      QTest::mouseClick(w->PGB2, Qt::LeftButton, Qt::ControlModifier, QPoint(250, 10));
      EXPECT_EQ(w->ctx.CurIndex, 2);
      EXPECT_FALSE(w->Line->BoekDatumEd->text().isEmpty());
      EXPECT_TRUE(w->StatusLab->text().startsWith(QString::fromUtf8("Reeds geïmporteerd: ")))
          << w->StatusLab->text().toStdString();
    });
    form->run.SaveOnClose = false;
    form->close();
  }
}

// Letters the book lacks, typed into the fields of a line (its description and its remark): each
// field tells once, when it is left, what the book keeps, and the line booked keeps what the
// notices said.
TEST_F(ImportBooking, LettersTheBookLacksTypedIntoALineAreToldOncePerFieldAndBooked) {
  if (!HaveSamples()) GTEST_SKIP() << "no statement samples";
  auto form = Start({book});
  Book& b = form->run.book;
  PrepareBook(*form, 63);
  if (HasFailure()) return;
  b.Opties.ImporterenOpmerkingVeld = true;
  ImportRec line;
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, Sample("camt053", "kedder__simple.xml"));
    GiveBankTheStatementsAccount(*form, w);
    ASSERT_TRUE(w->Line->RegelGetoond);
    ASSERT_FALSE(w->Line->OpmPanel->isHidden());
    line = w->ctx.ImportRecs[static_cast<std::size_t>(w->ctx.CurIndex)];
    w->activateWindow();
    ASSERT_TRUE(test::RunUntil([w] { return w->isActiveWindow(); }, test::kPatienceMs));
    host.Clear();
    // The description as it shows: the memo, else its first line of parts.
    QWidget* description = w->Line->OmschrMemo;
    if (w->Line->OmschrMemo->isHidden() || w->Line->OmschrMemo->isReadOnly()) description = w->Line->OmsEd[0];
    ASSERT_TRUE(description->isVisible());
    QTest::mouseClick(description, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), description);
    test::PressAsUser(Qt::Key_End, Qt::ControlModifier);
    ASSERT_TRUE(test::TypeAsUser(QString(" ") + test::kLodz));
    QTest::mouseClick(w->Line->OpmEd, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(test::TypeAsUser(test::kLodz));
    EXPECT_EQ(test::LettersNotices(host).size(), 1u) << "the description, left for the remark";
    QTest::mouseClick(w->Line->BoekDatumEd, Qt::LeftButton);
    QApplication::processEvents();
    // "1 voor 1": the line lies before the first book year; "Ja" books it on 1 January.
    host.Answer(mrYes);
    Key(w, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(w->LineState(0), TImportLineState::Imported);
  });
  const auto notices = test::LettersNotices(host);
  ASSERT_EQ(notices.size(), 2u) << ::testing::PrintToString(host.Messages());
  EXPECT_NE(notices[0].typed.find(test::kLodzUtf8), std::string::npos) << notices[0].typed;
  EXPECT_EQ(notices[0].kept, AsStoredInCp1252(notices[0].typed));
  EXPECT_EQ(notices[1].typed, test::kLodzUtf8);
  EXPECT_EQ(notices[1].kept, test::kLodzKept);
  WOSPointer booked = nullptr;
  for (WOSPointer p = b.FirstWOS(); p; p = p->Next())
    if (p->ImportCode == line.ImportCode && p->ImportBanknummer == line.Formaat) booked = p;
  ASSERT_NE(booked, nullptr);
  // The line holds what the notice said from the moment the field was left; the notice quotes
  // the words around the letter, "…" where the description goes on.
  EXPECT_NE(booked->Omschrijving.find(" " + test::kLodzKept), std::string::npos) << booked->Omschrijving;
  std::string quoted = notices[0].kept;
  for (const std::string cut = "\xE2\x80\xA6"; quoted.rfind(cut, 0) == 0;) quoted.erase(0, cut.size());
  EXPECT_NE(booked->Omschrijving.find(quoted), std::string::npos) << quoted;
  const int remark = FindRemarkIndex(b, booked->OpmerkingNummer);
  ASSERT_GT(remark, 0);
  EXPECT_EQ(AsStoredInCp1252(b.WOSRemarks[remark].Opmerking), notices[1].kept);
  form->run.SaveOnClose = false;
  form->close();
}

// A CAMT.053 statement whose texts hold letters the book's code page lacks ("S\u0105skaitos",
// "L\u0117\u0161\u0173"; tests/data/import/statements/camt_letters.xml, every field filled), booked with
// "Alle" without an edit: the book holds what the window's notice said from the moment it is
// booked, so a search in the same session finds the lines by the kept text and not by the letters
// the book cannot keep, as it does after saving and opening the book again.
TEST_F(ImportBooking, AStatementsLettersTheBookLacksAreBookedAsTheNoticeSaid) {
  const std::string lacking = "S\u0105skaitos aptarnavimo", kept = "Saskaitos aptarnavimo";
  ASSERT_EQ(AsStoredInCp1252(lacking), kept);
  const std::string otherKept = AsStoredInCp1252("L\u0117\u0161\u0173 pervedimas");  // the code page holds "\u0161"
  int inSession = 0;
  {
    auto form = Start({book});
    Book& b = form->run.book;
    PrepareBook(*form, 63);
    if (HasFailure()) return;
    std::vector<ImportRec> lines;
    OpenImport(*form, [&](TGTImpForm* w) {
      ChooseStatement(w, test::DataDir() / "import" / "statements" / "camt_letters.xml");
      GiveBankTheStatementsAccount(*form, w);
      ASSERT_EQ(w->ctx.ImportRecCount, 1);
      lines.assign(w->ctx.ImportRecs.begin(), w->ctx.ImportRecs.begin() + 2);
      EXPECT_EQ(Count(host, "als \"" + kept), 1) << ::testing::PrintToString(host.Messages());
      host.Answer(mrYes);  // "Wilt u doorgaan?"
      Key(w, Qt::Key_Return, Qt::ControlModifier);
      EXPECT_EQ(w->File->NieuwLab->text(), "0");
    });
    for (const ImportRec& r : lines) {
      WOSPointer booked = nullptr;
      for (WOSPointer p = b.FirstWOS(); p; p = p->Next())
        if (p->ImportCode == r.ImportCode && p->ImportBanknummer == r.Formaat) booked = p;
      ASSERT_NE(booked, nullptr) << r.Omschrijving;
      EXPECT_TRUE(FitsCp1252(booked->Omschrijving)) << booked->Omschrijving;
      EXPECT_EQ(booked->Omschrijving, AsStoredInCp1252(booked->Omschrijving));
    }
    inSession = SearchedDescriptions(*form, QString::fromStdString(kept));
    EXPECT_EQ(inSession, 1);
    // (The book holds no letter it cannot keep, above.) Typed with the letters the book lacks, a
    // search finds what the book keeps of them.
    EXPECT_EQ(SearchedDescriptions(*form, QString::fromStdString(lacking)), inSession);
    EXPECT_EQ(SearchedDescriptions(*form, QString::fromStdString(otherKept)), 1);
    form->close();  // closing saves the book
  }
  auto again = Start({book});
  EXPECT_EQ(SearchedDescriptions(*again, QString::fromStdString(kept)), inSession);
  EXPECT_EQ(SearchedDescriptions(*again, QString::fromStdString(otherKept)), 1);
  again->run.SaveOnClose = false;
  again->close();
}

TEST_F(ImportBooking, TheEntryWindowRoadOneLineAndTheSeriesAndALineMarkedNiet) {
  if (!HaveSamples()) GTEST_SKIP() << "no statement samples";
  auto form = Start({book});
  Book& b = form->run.book;
  PrepareBook(*form, 63);
  if (HasFailure()) return;
  const int listedBefore = b.WOS.Count();
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, Sample("camt053", "kedder__simple.xml"));
    ASSERT_EQ(w->ctx.ImportRecCount, 3);
    GiveBankTheStatementsAccount(*form, w);
    std::vector<ImportRec> lines(w->ctx.ImportRecs.begin(), w->ctx.ImportRecs.begin() + 4);

    // "Met overschrijvingscherm" (Alt+Enter): the entry window shows the composed description as
    // the book keeps it (the file's letters the code page lacks as the nearest ones); OK books it
    // with the line's import fields.
    const std::string composed = AsStoredInCp1252(w->Imp.OSOmschrijving);
    ASSERT_FALSE(composed.empty());
    int entries = 0;
    host.Answer(mrYes);  // before the first book year: on 1 January
    test::WhenShown<TOverschrForm2>([&](TOverschrForm2* entry) {
      ++entries;
      EXPECT_EQ(entry->OmschrMemo->toPlainText().toStdString(), composed);
      entry->OKBut->click();
    });
    Key(w, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(BookedFrom(b, lines[0]), 1);
    EXPECT_EQ(w->ctx.CurIndex, 1);

    // "Niet" (Shift+Delete): the line is marked, nothing is booked.
    Key(w, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(BookedFrom(b, lines[1]), 0);
    EXPECT_EQ(w->LineState(1), TImportLineState::Imported);
    EXPECT_EQ(w->ctx.CurIndex, 2);
    EXPECT_EQ(b.WOS.Count(), listedBefore + 1);

    // "Alle importeren met overschrijvingenscherm" (Ctrl+Alt+Enter): the entry window for each
    // line still new; the first is stored, the second cancelled.
    int series = 0;
    std::function<void(TOverschrForm2*)> answer = [&](TOverschrForm2* entry) {
      ++series;
      if (series == 1) {
        entry->OKBut->click();
        test::WhenShown<TOverschrForm2>(answer);
      } else {
        entry->CancelBut->click();
      }
    };
    test::WhenShown<TOverschrForm2>(answer);
    Key(w, Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(series, 2);
    EXPECT_EQ(BookedFrom(b, lines[2]), 1);
    EXPECT_EQ(BookedFrom(b, lines[3]), 0);
    EXPECT_EQ(b.WOS.Count(), listedBefore + 2);
    EXPECT_EQ(w->File->NieuwLab->text(), "1");
    EXPECT_EQ(w->ctx.CurIndex, 3);  // the one line left
    EXPECT_TRUE(host.AllAnswersUsed());
  });
  form->run.SaveOnClose = false;
  form->close();
}


// "Alle" clicked on a statement with three equal lines and two more equal lines on another day,
// every question answered "Nee": the lines are no doubles of each other, so nothing is asked
// about them and each is booked, except the one line a transaction entered by hand already
// stands for, which stays out as a suspected double; the end text counts it, and the day's
// lines stand in the list in the statement's order.
TEST_F(ImportBooking, AlleOnEqualLinesAnsweredNeeBooksEveryLineAndCountsWhatIsLeft) {
  auto form = Start({book});
  Book& b = form->run.book;
  PrepareBook(*form, 57);
  if (HasFailure()) return;
  WBronnen& bankSource = b.Bronnen[bank];
  bankSource.IBANRekeningnummer = "NL10BUNQ2290325473";
  bankSource.Rekeningnummer = RekNrToNumber("NL10BUNQ2290325473");
  const TDateTime day = EncodeDate(2024, 5, 17);
  ASSERT_TRUE(bankSource.ActiveIn(2024));
  Overschrijvingen hand;
  hand.VanBron = static_cast<uint16_t>(bank);
  hand.NaarBron = static_cast<uint16_t>(expense);
  hand.Datum = hand.BoekDatum = hand.RenteDatum = day;
  hand.Boekjaar = 2024;
  hand.Bedrag = hand.OrigineelBedrag = 1.0;
  hand.Valuta = 1;
  hand.Omschrijving = "Fooi (met de hand)";
  hand.Rekeningnummer = bankSource.Rekeningnummer;
  hand.Tegenrekeningnummer = RekNrToNumber("NL26BUNQ2033414477");
  ASSERT_NE(InsertWOSBlock(b, form->run.session, hand), nullptr);
  const int listed = b.WOS.Count();
  const std::filesystem::path file = test::DataDir() / "import" / "statements" / "bunq_same_day.sta";
  // The bank's transactions of the day as the list shows them, as signed amounts.
  const auto theDay = [&] {
    std::vector<double> out;
    for (WOSPointer p = b.FirstWOS(); p; p = p->Next())
      if (p->Datum == day && (p->VanBron == bank || p->NaarBron == bank)) out.push_back(p->NaarBron == bank ? p->Bedrag : -p->Bedrag);
    return out;
  };
  std::vector<double> dayInTheList = theDay();

  std::vector<ImportRec> lines;
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, file);
    ASSERT_EQ(w->ctx.FormatId, 57);
    ASSERT_EQ(w->ctx.ImportRecCount, 6);
    for (int i = 0; i <= 6; ++i) lines.push_back(w->ctx.ImportRecs[static_cast<std::size_t>(i)]);
    EXPECT_EQ(w->File->NieuwLab->text(), "6");
    host.Clear();
    host.Answer(mrYes);      // "Wilt u doorgaan?"
    host.AnswerEvery(mrNo);  // every other question: "Nee"
    ClickAlle(w);
    host.AnswerEvery(0);
    EXPECT_EQ(Count(host, "Er bestaat reeds een overschrijving"), 0) << ::testing::PrintToString(host.Messages());
    EXPECT_EQ(Count(host, "6 overschrijving(en) automatisch geïmporteerd\r1 overschrijving(en) overgeslagen als "
                          "mogelijk dubbel"),
              1)
        << ::testing::PrintToString(host.Messages());
    EXPECT_EQ(host.Messages().size(), 2u) << ::testing::PrintToString(host.Messages());
    EXPECT_EQ(w->File->NieuwLab->text(), "0");
    EXPECT_EQ(w->LineState(2), TImportLineState::Double);
    test::SaveShot(w, "import_alle_equal_lines");
  });
  EXPECT_EQ(b.WOS.Count(), listed + 6);
  for (int i : {0, 1, 3, 4, 5, 6}) EXPECT_EQ(BookedFrom(b, lines[static_cast<std::size_t>(i)]), 1) << i;
  EXPECT_EQ(BookedFrom(b, lines[2]), 0);
  // The day in the list: what stood there (the hand-entered one among it), then the statement's
  // lines in its order.
  ASSERT_NE(std::find(dayInTheList.begin(), dayInTheList.end(), -1.0), dayInTheList.end());
  for (const double x : {25.0, -26.0, -1.0, -1.0}) dayInTheList.push_back(x);
  EXPECT_EQ(theDay(), dayInTheList);
  form->run.SaveOnClose = false;
  form->close();
}

// Three coffees of one day at one shop (2,50, 2,50 and 3,34: the second 2,50, marked "#1", had
// the 3,34's code): "Alle" clicked books the three, the file shows none new; the 3,34 opened from
// the import bar (Shift+click) and its amount typed over stays the line booked, read again too.
TEST_F(ImportBooking, ThreeCoffeesAreEachBookedAndOneChangedInTheEntryWindowStaysImported) {
  auto form = Start({book});
  Book& b = form->run.book;
  PrepareBook(*form, 57);
  if (HasFailure()) return;
  b.Bronnen[bank].IBANRekeningnummer = "NL91ABNA0417164300";
  b.Bronnen[bank].Rekeningnummer = RekNrToNumber("NL91ABNA0417164300");
  ASSERT_TRUE(b.Bronnen[bank].ActiveIn(2024));
  const int listed = b.WOS.Count();
  const std::filesystem::path file = test::DataDir() / "import" / "codes" / "drie_koffie.sta";
  WOSPointer changed = nullptr;
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, file);
    ASSERT_EQ(w->ctx.FormatId, 57);
    ASSERT_EQ(w->ctx.ImportRecCount, 2);
    EXPECT_EQ(w->File->NieuwLab->text(), "3");
    host.Clear();
    host.AnswerEvery(mrYes);
    ClickAlle(w);
    host.AnswerEvery(0);
    EXPECT_EQ(Count(host, "3 overschrijving(en) automatisch geïmporteerd"), 1) << ::testing::PrintToString(host.Messages());
    EXPECT_EQ(w->File->NieuwLab->text(), "0");
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(w->LineState(i), TImportLineState::Imported) << i;
    test::SaveShot(w, "import_three_coffees");

    // Shift+click on the third cell of the bar opens the 3,34's transaction; the user types
    // 3,40 over its amount and clicks OK.
    test::WhenShown<TOverschrForm2>([&](TOverschrForm2* entry) {
      ASSERT_TRUE(test::RunUntil([entry] { return entry->isActiveWindow(); }));
      entry->EditBedrag->setFocus();
      QTest::keyClick(entry->EditBedrag, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(entry->EditBedrag, "3,40");
      QTest::mouseClick(entry->OKBut, Qt::LeftButton);
    });
    QTest::mouseClick(w->PGB2, Qt::LeftButton, Qt::ShiftModifier, QPoint(w->PGB2->width() - 4, 5));
    for (WOSPointer p = b.FirstWOS(); p; p = p->Next())
      if (p->ImportCode == w->ctx.ImportRecs[2].ImportCode && p->ImportBanknummer == 57) changed = p;
    ASSERT_NE(changed, nullptr);
    EXPECT_DOUBLE_EQ(changed->Bedrag, 3.40);
    EXPECT_EQ(w->LineState(2), TImportLineState::Imported);
    EXPECT_EQ(w->File->NieuwLab->text(), "0");
  });
  EXPECT_EQ(b.WOS.Count(), listed + 3);
  // Read again: nothing new, nothing to book.
  OpenImport(*form, [&](TGTImpForm* w) {
    host.Clear();
    ChooseStatement(w, file);
    EXPECT_EQ(w->File->NieuwLab->text(), "0");
    EXPECT_EQ(Count(host, "Geen nieuwe overschrijvingen gevonden!"), 1) << ::testing::PrintToString(host.Messages());
    EXPECT_FALSE(w->Booking->AlleImporteren->isEnabled());
  });
  EXPECT_EQ(b.WOS.Count(), listed + 3);
  form->run.SaveOnClose = false;
  form->close();
}

// The statement with equal lines set up in the sample book: the bank carries its account, and
// the day's bank transactions as the list shows them, as signed amounts.
class EqualLines : public ImportBooking {
protected:
  void Prepare(TKasvoloMainForm& form) {
    PrepareBook(form, 57);
    WBronnen& bankSource = form.run.book.Bronnen[bank];
    bankSource.IBANRekeningnummer = "NL10BUNQ2290325473";
    bankSource.Rekeningnummer = RekNrToNumber("NL10BUNQ2290325473");
    ASSERT_TRUE(bankSource.ActiveIn(2024));
  }
  std::vector<double> TheDay(const Book& b, TDateTime day) const {
    std::vector<double> out;
    for (WOSPointer p = b.FirstWOS(); p; p = p->Next())
      if (p->Datum == day && (p->VanBron == bank || p->NaarBron == bank)) out.push_back(p->NaarBron == bank ? p->Bedrag : -p->Bedrag);
    return out;
  }
  std::vector<int32_t> Numbers(const Book& b, TDateTime day) const {
    std::vector<int32_t> out;
    for (WOSPointer p = b.FirstWOS(); p; p = p->Next())
      if (p->Datum == day) out.push_back(p->OSNummer);
    return out;
  }
  const std::filesystem::path file = test::DataDir() / "import" / "statements" / "bunq_same_day.sta";
  const TDateTime day17 = EncodeDate(2024, 5, 17), day18 = EncodeDate(2024, 5, 18);
};

// "Alle importeren met overschrijvingenscherm" (Ctrl+Alt+Enter) on a statement with three equal
// lines on one day and two on the next, OK clicked in every entry window and "Nee" the answer to
// any question: every line is booked, none is asked about for an equal line booked a moment
// before, and each day stands in the statement's order behind what it held.
TEST_F(EqualLines, TheEntryWindowSeriesBooksEveryLineWithoutAskingInTheStatementsOrder) {
  auto form = Start({book});
  Book& b = form->run.book;
  Prepare(*form);
  if (HasFailure()) return;
  std::vector<double> day17Before = TheDay(b, day17), day18Before = TheDay(b, day18);
  const int listed = b.WOS.Count();
  std::vector<ImportRec> lines;
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, file);
    ASSERT_EQ(w->ctx.ImportRecCount, 6);
    for (int i = 0; i <= 6; ++i) lines.push_back(w->ctx.ImportRecs[static_cast<std::size_t>(i)]);
    host.Clear();
    host.AnswerEvery(mrNo);
    int entries = 0;
    std::function<void(TOverschrForm2*)> ok = [&](TOverschrForm2* entry) {
      ++entries;
      if (entries < 7) test::WhenShown<TOverschrForm2>(ok);
      QTest::mouseClick(entry->OKBut, Qt::LeftButton);
    };
    test::WhenShown<TOverschrForm2>(ok);
    Key(w, Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
    host.AnswerEvery(0);
    EXPECT_EQ(entries, 7);
    EXPECT_EQ(Count(host, "Er bestaat reeds een overschrijving"), 0) << ::testing::PrintToString(host.Messages());
    EXPECT_EQ(w->File->NieuwLab->text(), "0");
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(w->LineState(i), TImportLineState::Imported) << i;
    test::SaveShot(w, "import_equal_lines_entry_window");
  });
  EXPECT_EQ(b.WOS.Count(), listed + 7);
  for (const ImportRec& r : lines) EXPECT_EQ(BookedFrom(b, r), 1);
  for (const double x : {25.0, -26.0, -1.0, -1.0, -1.0}) day17Before.push_back(x);
  for (const double x : {-12.5, -12.5}) day18Before.push_back(x);
  EXPECT_EQ(TheDay(b, day17), day17Before);
  EXPECT_EQ(TheDay(b, day18), day18Before);
  form->run.SaveOnClose = false;
  form->close();
}

// A booked line of the statement opened from the transaction list with a double click and closed
// with OK, nothing changed: the day keeps its order.
TEST_F(EqualLines, AnImportedLineOpenedFromTheListAndClosedWithOKKeepsItsPlace) {
  auto form = Start({book});
  Book& b = form->run.book;
  Prepare(*form);
  if (HasFailure()) return;
  ImportRec middle;
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, file);
    ASSERT_EQ(w->ctx.ImportRecCount, 6);
    middle = w->ctx.ImportRecs[3];  // the second of the three equal lines
    host.Answer(mrYes);             // "Wilt u doorgaan?"
    Key(w, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Count(host, "7 overschrijving(en) automatisch geïmporteerd"), 1) << ::testing::PrintToString(host.Messages());
  });
  WOSPointer booked = nullptr;
  for (WOSPointer p = b.FirstWOS(); p; p = p->Next())
    if (p->ImportCode == middle.ImportCode && p->ImportBanknummer == middle.Formaat) booked = p;
  ASSERT_NE(booked, nullptr);
  const int32_t number = booked->OSNummer;
  const std::vector<int32_t> order = Numbers(b, day17);
  ASSERT_GE(order.size(), 5u);

  bool done = false;
  test::WhenShown<TKZOverlijstForm>([&](TKZOverlijstForm* list) {
    test::ListAction(*list, "VanafStartBoekhouding")->trigger();
    TKVGrid& grid = *list->DataGrid1;
    const TKVGridModel& m = grid.Model();
    int row = -1;
    for (int r = m.FixedRows(); r < m.GetRows(); ++r)
      if (ListWOSAt(b, m.GetDataRow(r)) && ListWOSAt(b, m.GetDataRow(r))->OSNummer == number) row = r;
    ASSERT_GE(row, m.FixedRows());
    int entries = 0;
    test::WhenShown<TOverschrForm2>([&](TOverschrForm2* entry) {
      ++entries;
      EXPECT_EQ(entry->windowTitle(), "Wijzig Overschrijving");
      QTest::mouseClick(entry->OKBut, Qt::LeftButton);
    });
    test::DoubleClickGridCell(grid, 1, row);
    ASSERT_TRUE(test::RunUntil([&] { return entries == 1 && QApplication::activeModalWidget() == list; }, test::kPatienceMs));
    done = true;
    list->reject();
  });
  Run(*form, "All_OSList");
  ASSERT_TRUE(test::RunUntil([&] { return done && !QApplication::activeModalWidget(); }, test::kPatienceMs));
  EXPECT_EQ(Numbers(b, day17), order);
  form->run.SaveOnClose = false;
  form->close();
}

// "Alle" on a statement with two lines in a closed book year and one in the open year: the user
// is asked once whether lines in closed years may be booked, and "Ja" books all three without
// the closed-year window for each line.
TEST_F(ImportBooking, AlleAsksOnceAboutTheClosedYearAndBooksItsLines) {
  auto form = Start({book});
  Book& b = form->run.book;
  PrepareBook(*form, 57);
  if (HasFailure()) return;
  for (const int year : {2023, 2024})
    for (const int bron : {bank, income, expense})
      ASSERT_TRUE(b.Bronnen[bron].ActiveIn(year)) << bron << " " << year;
  b.Opties.LastClosedYear = 2023;
  test::TempDir dir;
  const std::filesystem::path file = dir / "afgesloten_mt940.sta";
  std::ofstream(file, std::ios::binary)
      << ":20:STARTUMS\r\n:25:NL91ABNA0417164300EUR\r\n:28C:00007\r\n:60F:C230301EUR1000,00\r\n"
         ":61:2303100310D17,31NTRFNONREF\r\n"
         ":86:/TRTP/SEPA OVERBOEKING/IBAN/NL02RABO0123456789/BIC/RABONL2U/NAME/BAKKERIJ/REMI/Brood maart/EREF/NOTPROVIDED\r\n"
         ":61:2305110511D23,47NTRFNONREF\r\n"
         ":86:/TRTP/SEPA OVERBOEKING/IBAN/NL02RABO0123456789/BIC/RABONL2U/NAME/BAKKERIJ/REMI/Brood mei/EREF/NOTPROVIDED\r\n"
         ":61:2402120212D31,59NTRFNONREF\r\n"
         ":86:/TRTP/SEPA OVERBOEKING/IBAN/NL02RABO0123456789/BIC/RABONL2U/NAME/BAKKERIJ/REMI/Brood februari/EREF/NOTPROVIDED\r\n"
         ":62F:C240212EUR927,63\r\n";

  // Every closed-year window that shows is counted and cancelled.
  int closedYearWindows = 0;
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&closedYearWindows] {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TClosedYearForm*>(t); f && f->isVisible()) {
        ++closedYearWindows;
        f->findChild<QPushButton*>("ABut")->click();
      }
  });
  watch.start();

  const int listed = b.WOS.Count();
  std::vector<ImportRec> lines;
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, file);
    GiveBankTheStatementsAccount(*form, w);
    ASSERT_EQ(w->ctx.ImportRecCount, 2);
    for (int i = 0; i <= 2; ++i) lines.push_back(w->ctx.ImportRecs[static_cast<std::size_t>(i)]);
    auto* alle = w->findChild<QToolButton*>("AlleImporterenButton");
    ASSERT_NE(alle, nullptr);
    ASSERT_TRUE(alle->isEnabled());
    for (int i = 0; i < w->RibPageControl->count(); ++i)
      if (w->RibPageControl->widget(i)->isAncestorOf(alle)) w->RibPageControl->setCurrentIndex(i);
    w->RibScroller->ensureWidgetVisible(alle);
    ASSERT_TRUE(test::RunUntil([alle] { return alle->isVisible(); }));
    host.Clear();
    host.Answer(mrYes);  // "Wilt u doorgaan?"
    host.Answer(mrYes);  // the lines in closed years
    QTest::mouseClick(alle, Qt::LeftButton);
    EXPECT_EQ(host.Messages().size(), 3u);
    EXPECT_EQ(Count(host, "worden automatisch geïmporteerd!"), 1);
    EXPECT_EQ(Count(host, "Het importeerbestand bevat 2 overschrijvingen met een datum in een afgesloten boekjaar."), 1);
    EXPECT_EQ(Count(host, "3 overschrijving(en) automatisch geïmporteerd"), 1);
    EXPECT_TRUE(host.AllAnswersUsed());
  });
  watch.stop();
  EXPECT_EQ(closedYearWindows, 0);
  EXPECT_EQ(b.WOS.Count(), listed + 3);
  for (const ImportRec& r : lines) EXPECT_EQ(BookedFrom(b, r), 1);

  // The permission was the series' own: the session keeps none for later changes.
  EXPECT_EQ(form->run.session.ClosedYearAllowOnce, 0);
  EXPECT_EQ(form->run.session.ClosedYearAllowSession, 0);
  form->run.SaveOnClose = false;
  form->close();
}


// The balance guard after the import window: a line booked one by one that keeps the guarded
// account far above its minimum brings no question when the window closes; "Alle" taking it
// below asks nothing while the window is open and the guard's question once it is closed.
TEST_F(ImportBooking, TheBalanceGuardAsksAfterTheWindowClosesWhenTheLinesTookTheBalanceBelowItsMinimum) {
  auto form = Start({book});
  Book& b = form->run.book;
  PrepareBook(*form, 57);
  if (HasFailure()) return;
  const std::string guard = "De Saldo bewaker voor rekening ";
  const TDateTime today = DateOf(form->run.session.Today());
  ASSERT_TRUE(b.Bronnen[bank].ActiveIn(YearOf(today)));
  b.Bronnen[bank].SaldoBewakingDagen = 7;
  b.Bronnen[bank].SBMinimumSaldo = static_cast<float>(BronSaldoOnDate(b, bank, today, true) - 20000);
  b.Bronnen[bank].SBOverslaan = 0;
  const std::filesystem::path file = test::DataDir() / "import" / "bewaker_mt940.sta";

  // "1 voor 1" (Shift+Enter): 5 euro.
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, file);
    GiveBankTheStatementsAccount(*form, w);
    ASSERT_EQ(w->ctx.ImportRecCount, 1);
    Key(w, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(w->LineState(0), TImportLineState::Imported);
  });
  EXPECT_EQ(Count(host, guard), 0);

  // "Alle" (Ctrl+Enter): 50,000 euro.
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, file);
    ASSERT_EQ(w->ctx.ImportRecCount, 1);
    const int width = w->width();
    host.Answer(mrYes);  // "Wilt u doorgaan?"
    Key(w, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(w->LineState(1), TImportLineState::Imported);
    EXPECT_EQ(Count(host, guard), 0);
    // A booked line shown anyway (Ctrl+click on the bar) says why in the status line: a long
    // text is elided, the window keeps its width.
    QTest::keyClick(w->Line->BoekDatumEd, Qt::Key_Right);
    QTest::mouseClick(w->PGB2, Qt::LeftButton, Qt::ControlModifier, QPoint(w->PGB2->width() * 3 / 4, 5));
    QApplication::processEvents();
    EXPECT_TRUE(w->StatusLab->text().startsWith(QString::fromUtf8("Reeds geïmporteerd: ")))
        << w->StatusLab->text().toStdString();
    EXPECT_EQ(w->width(), width);
    EXPECT_LE(w->StatusLab->minimumSizeHint().width(), 100);
    host.Answer(mrNo);  // the guard's question, after the window: the forecaster stays closed
  });
  EXPECT_EQ(Count(host, guard), 1);
  EXPECT_TRUE(host.AllAnswersUsed());
  EXPECT_EQ(b.Bronnen[bank].SBOverslaan, 1);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace
}  // namespace kv
