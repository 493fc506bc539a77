// The import window in the running program, offscreen: opened with "Importeren" on the main
// window's ribbon, its first look without saved window data, real statement files chosen with
// "Zoeken" and read in place, the lines walked with the keys and the bar, the standard sources
// and the options kept in the book between two openings.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <map>
#include <set>

#include "ImportFormFixture.h"
#include "TestPaths.h"
#include "engine/core/KVOverschrijvingen.h"
#include "BookBuilder.h"
#include "engine/import/KVImpFormData.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/import/TGTImpForm.h"
#include "ui/import/TImpVanNaarBronForm.h"
#include "ui/import/TStdImpBronsForm.h"

namespace kv {
namespace {

TEST_F(ImportForm, OpensFromTheRibbonWithTheDefaultsOfAFirstOpening) {
  auto form = Start({book});
  QAction* command = Action(*form, "IBStartImport");
  EXPECT_EQ(command->shortcut(), QKeySequence("Ctrl+I"));
  OpenImport(*form, [&](TGTImpForm* w) {
    EXPECT_TRUE(w->isModal());
    EXPECT_EQ(w->Tag(), 39);
    EXPECT_TRUE(w->AutoBronAction->isChecked());
    EXPECT_TRUE(w->ScoreModeAction->isChecked());
    EXPECT_FALSE(w->VergelijkingAction->isChecked());
    EXPECT_EQ(w->Opties.MinOvereenkomst, 20);
    EXPECT_TRUE(w->DubbeleSpatiesAction->isChecked());
    EXPECT_TRUE(w->AlleenNieuweAction->isChecked());
    EXPECT_TRUE(w->SEPAVeldenAction->isChecked());
    EXPECT_TRUE(w->DubbeleNietAction->isChecked());
    EXPECT_TRUE(w->Opties.AutoFormaat);
    EXPECT_EQ(w->File->BankCB2b->currentText(), "Automatisch");
    EXPECT_EQ(w->Opties.OmschrijvingVolgorde, 1);
    EXPECT_EQ(Fill(w->LegendShapes[0]), QColor(0, 128, 0));
    EXPECT_EQ(Fill(w->LegendShapes[1]), QColor(255, 0, 0));
    EXPECT_EQ(Fill(w->LegendShapes[2]), QColor(128, 128, 0));
    EXPECT_EQ(w->findChild<QLabel*>("ShapeNietGeimporteerdText")->text(), QString::fromUtf8(": Niet geïmporteerd"));
    EXPECT_EQ(w->findChild<QLabel*>("ShapeGeimporteerdText")->text(), QString::fromUtf8(": Geïmporteerd"));
    EXPECT_EQ(w->findChild<QLabel*>("ShapeDubbelText")->text(), ": Mogelijk dubbele overschrijving");
    EXPECT_EQ(w->Recognition->GBR->text(), "-");
    // Without a file there is nothing to book.
    EXPECT_FALSE(w->Booking->Importeer1->isEnabled());
    EXPECT_FALSE(w->Booking->AlleImporteren->isEnabled());
    // The bank box lists the formats of the table after "Automatisch".
    EXPECT_GT(w->File->BankCB2b->count(), 10);
  });
}

// A statement read while the ribbon shows the statement files' page ("Importbestand") turns it
// to the booking commands ("Importeren"), whichever page the window was closed on: a new user's
// window opens on the statement files, one closed on "Importeren" opens there too while it has
// no lines. A page the user turns to stays: "Instellingen" chosen before the reading, or the
// window closed on it.
TEST_F(ImportForm, AStatementReadOnTheStatementFilesPageTurnsTheRibbonToTheBookingCommands) {
  auto form = Start({book});
  PrepareBook(*form, 21);
  if (HasFailure()) return;
  const auto pageTitle = [](TGTImpForm* w) { return w->RibPageControl->tabText(w->RibPageControl->currentIndex()); };
  struct TPageCase {
    const char* what;
    uint8_t closedOn;    // the page the window was closed on last time
    const char* chosen;  // the page the user clicks before reading, or none
    const char* opensOn;
    const char* afterReading;
  };
  const TPageCase cases[] = {
      {"closed on the statement files", 0, nullptr, "Importbestand", "Importeren"},
      {"closed on the booking commands", 1, nullptr, "Importbestand", "Importeren"},
      {"the statement files clicked", 1, "Importbestand", "Importbestand", "Importeren"},
      {"\"Instellingen\" clicked", 1, "Instellingen", "Importbestand", "Instellingen"},
      {"closed on \"Instellingen\"", 2, nullptr, "Instellingen", "Instellingen"},
  };
  for (const TPageCase& c : cases) {
    SCOPED_TRACE(c.what);
    form->run.book.Opties.GirotelImpRibbonTabSel = c.closedOn;
    OpenImport(*form, [&](TGTImpForm* w) {
      EXPECT_EQ(pageTitle(w), c.opensOn);
      if (c.chosen) {
        QTabBar* tabs = w->RibPageControl->tabBar();
        for (int i = 0; i < tabs->count(); ++i)
          if (tabs->tabText(i) == c.chosen) QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        ASSERT_EQ(pageTitle(w), c.chosen);
      }
      ChooseStatement(w, test::DataDir() / "import" / "21" / "NL91ABNA0417164300_01-03-2024_05-03-2024.csv");
      ASSERT_GE(w->ctx.ImportRecCount, 0);
      EXPECT_EQ(pageTitle(w), c.afterReading);
      EXPECT_TRUE(w->Booking->Importeer1->isEnabled());
      test::SaveShot(w, "import_read_page");
    });
  }
  form->run.SaveOnClose = false;
  form->close();
}

// The ribbon's pages hold more buttons than a laptop's screen is wide: the window still fits such a
// screen, and the ribbon scrolls sideways to its last button instead.
TEST_F(ImportForm, TheWindowFitsASmallScreenAndItsRibbonScrolls) {
  auto form = Start({book});
  OpenImport(*form, [&](TGTImpForm* w) {
    EXPECT_LE(w->minimumSizeHint().width(), 1366 - 16);
    w->RibPageControl->setCurrentIndex(1);
    w->resize(1100, w->height());
    QApplication::processEvents();
    QScrollBar* bar = w->RibScroller->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Every button of the page can be brought into view.
    QWidget* page = w->RibPageControl->currentWidget();
    QToolButton* last = nullptr;
    for (QToolButton* b : page->findChildren<QToolButton*>())
      if (!last || b->mapTo(page, QPoint(0, 0)).x() > last->mapTo(page, QPoint(0, 0)).x()) last = b;
    ASSERT_NE(last, nullptr);
    w->RibScroller->ensureWidgetVisible(last);
    const QRect shown = w->RibScroller->viewport()->rect();
    EXPECT_TRUE(shown.contains(QRect(last->mapTo(w->RibScroller->viewport(), QPoint(0, 0)), last->size())))
        << last->objectName().toStdString();
  });
}

// The bank is shown by the name the format table gives it, a line the book holds already is
// asked about once, and the messages name the window's commands by their own captions.
TEST_F(ImportForm, TheBankShowsByItsNameADuplicateIsAskedOnceAndMessagesNameTheWindowsCommands) {
  auto form = Start({book});
  PrepareBook(*form, 21);
  if (HasFailure()) return;
  // The book holds the file's first line already.
  Book& b = form->run.book;
  ASSERT_TRUE(b.Bronnen[expense].ActiveIn(2024));
  ASSERT_TRUE(InsertWOSBlock(b, form->run.session, BookBuilder::Tx(bank, expense, EncodeDate(2024, 3, 1), 12.5)));
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, test::DataDir() / "import" / "21" / "NL91ABNA0417164300_01-03-2024_05-03-2024.csv");
    ASSERT_EQ(w->ctx.FormatId, 21);
    const WBankFormat& format = form->run.session.BankFormats[21];
    ASSERT_NE(format.Weergavenaam, format.KorteNaam);
    EXPECT_EQ(w->File->BankLab->text(), QString::fromStdString(format.Weergavenaam));
    EXPECT_TRUE(w->windowTitle().startsWith("Importeren -\"" + QString::fromStdString(format.KorteNaam) + "\""));
    // The counter account is wider than its box: its beginning shows.
    EXPECT_EQ(w->Line->TegenRekEd->text(), "NL20INGB0001234567");
    EXPECT_EQ(w->Line->TegenRekEd->cursorPosition(), 0);
    test::SaveShot(w, "import_format21");

    // A caption as a message quotes it: its lines joined by a blank.
    QStringList captions;
    for (QAction* a : w->findChildren<QAction*>()) captions << a->text().replace('\n', ' ').trimmed();
    host.Answer(mrNo);
    w->SEPAVeldenAction->trigger();
    EXPECT_TRUE(host.Messages().back().find(" SEPA velden ") != std::string::npos) << host.Messages().back();
    EXPECT_TRUE(captions.contains("SEPA velden importeren"));

    for (int i = 0; i < 8; ++i) host.Answer(mrYes);
    w->Booking->AlleImporteren->trigger();
    // The equal booking is asked about once, and "Ja" books the line.
    EXPECT_EQ(Count(host, "Er bestaat reeds een overschrijving van"), 1);
    int equal = 0;
    for (WOSPointer p = b.FirstWOS(); p; p = p->Next())
      equal += p->VanBron == bank && p->NaarBron == expense && p->Bedrag == 12.5 && p->Datum == EncodeDate(2024, 3, 1);
    EXPECT_EQ(equal, 2);
    const std::string end = host.Messages().back();
    const std::size_t open = end.find("Kies voor \"");
    ASSERT_NE(open, std::string::npos) << end;
    const std::size_t from = open + 11;
    const QString named = QString::fromStdString(end.substr(from, end.find('"', from) - from));
    EXPECT_TRUE(captions.contains(named)) << named.toStdString();
  });
}

TEST_F(ImportForm, ReadsACamtAndAnMt940StatementAndWalksTheirLines) {
  if (!HaveSamples()) GTEST_SKIP() << "no statement samples";
  auto form = Start({book});
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, Sample("camt053", "kedder__simple.xml"));
    ASSERT_EQ(w->ctx.FormatId, 63);
    EXPECT_EQ(w->FormaatSlot, 63);
    ASSERT_EQ(w->ctx.ImportRecCount, 3);
    EXPECT_TRUE(w->BestandGeladen);
    EXPECT_EQ(w->ctx.CurIndex, 0);
    EXPECT_FALSE(w->Line->BoekDatumEd->text().isEmpty());
    EXPECT_FALSE(w->Line->BedragEd->text().isEmpty());
    EXPECT_EQ(w->File->AantalLab->text(), "4");
    EXPECT_EQ(w->File->OSNummerLab->text(), "1");
    EXPECT_EQ(w->File->BestandLab->text(), "kedder__simple.xml");
    EXPECT_TRUE(w->windowTitle().startsWith("Importeren -\"")) << w->windowTitle().toStdString();
    EXPECT_TRUE(w->windowTitle().endsWith("kedder__simple.xml\"")) << w->windowTitle().toStdString();
    // The sample book has no source with the statement's account: "?" and the information once.
    EXPECT_EQ(w->Line->SaldoLab->text(), "?");
    EXPECT_EQ(Count(host, "Kasvolo kan geen bron vinden met rekeningnummer"), 1);
    test::SaveShot(w, "import_camt053");

    Key(w, Qt::Key_PageDown);
    EXPECT_EQ(w->ctx.CurIndex, 1);
    EXPECT_EQ(w->File->OSNummerLab->text(), "2");
    Key(w, Qt::Key_End);
    EXPECT_EQ(w->ctx.CurIndex, 3);
    Key(w, Qt::Key_PageDown);  // not past the last line
    EXPECT_EQ(w->ctx.CurIndex, 3);
    Key(w, Qt::Key_PageUp);
    EXPECT_EQ(w->ctx.CurIndex, 2);
    Key(w, Qt::Key_Home);
    EXPECT_EQ(w->ctx.CurIndex, 0);
    QTest::mouseClick(w->findChild<QPushButton*>("LastBut"), Qt::LeftButton);
    EXPECT_EQ(w->ctx.CurIndex, 3);

    ChooseStatement(w, Sample("mt940", "zilverline__sns.txt"));
    ASSERT_EQ(w->ctx.FormatId, 57);
    ASSERT_EQ(w->ctx.ImportRecCount, 3);
    EXPECT_EQ(w->ctx.CurIndex, 0);
    EXPECT_EQ(w->File->BestandLab->text(), "zilverline__sns.txt");
    // Once per window, not once per file.
    EXPECT_EQ(Count(host, "Kasvolo kan geen bron vinden met rekeningnummer"), 1);
    test::SaveShot(w, "import_mt940");
  });
}

// A statement with every way of writing its currency, walked line by line: each line shows the
// amount the file states (12,50) with the sign of its currency, a guilder line of 1998 as much as
// a line whose currency field is empty or reads "Euro"; the two lines the reading refused (guilders
// in 2024, "Dollar") were asked about and are not shown.
TEST_F(ImportForm, EveryLineShowsTheAmountOfTheFileWithItsCurrency) {
  auto form = Start({book});
  const std::map<std::string, QString> sign = {
      {"Munt EUR", "\xE2\x82\xAC"},  {"Munt leeg", "\xE2\x82\xAC"}, {"Munt euroteken", "\xE2\x82\xAC"},
      {"Munt Euro", "\xE2\x82\xAC"}, {"Munt EURO", "\xE2\x82\xAC"}, {"Munt 978", "\xE2\x82\xAC"},
      {"Munt EU", "\xE2\x82\xAC"},   {"Munt Eur.", "\xE2\x82\xAC"}, {"Munt NLG", "\xC6\x92"},
      {"Munt HFL", "\xC6\x92"},      {"Munt guldenteken", "\xC6\x92"}, {"Munt USD", "USD"}};
  OpenImport(*form, [&](TGTImpForm* w) {
    host.Answer(mrYes);  // go on after the line in guilders of 2024
    host.Answer(mrYes);  // and after the line in "Dollar"
    ChooseStatement(w, test::DataDir() / "import" / "statements" / "munt_formaat7.csv");
    ASSERT_EQ(w->ctx.FormatId, 7);
    ASSERT_EQ(w->ctx.ImportRecCount, 11);
    EXPECT_EQ(Count(host, "Wilt u doorgaan met het importeren"), 2);
    std::set<std::string> seen;
    for (int i = 0; i <= 11; ++i) {
      if (i > 0) Key(w, Qt::Key_PageDown);
      ASSERT_EQ(w->ctx.CurIndex, i);
      const std::string oms = w->Line->OmschrMemo->toPlainText().toStdString();
      SCOPED_TRACE(oms);
      ASSERT_EQ(sign.count(oms), 1u);
      seen.insert(oms);
      EXPECT_EQ(w->Line->BedragEd->text(), "12,50");
      EXPECT_EQ(w->Line->ValutaLab->text(), sign.at(oms));
      if (oms == "Munt guldenteken") test::SaveShot(w, "import_gulden");
      if (oms == "Munt leeg") test::SaveShot(w, "import_munt_leeg");
    }
    EXPECT_EQ(seen.size(), sign.size());
  });
}

TEST_F(ImportForm, TheBarShowsEveryLineAndAClickShowsTheLineUnderIt) {
  if (!HaveSamples()) GTEST_SKIP() << "no statement samples";
  auto form = Start({book});
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, Sample("mt940", "php-mt940__Bunq_sample.sta"));
    ASSERT_EQ(w->ctx.ImportRecCount, 110);
    w->PGB2->setFixedWidth(402);
    ASSERT_TRUE(test::RunUntil([w]() { return w->PGB2->width() == 402; }));
    const QImage before = w->PGB2->grab().toImage();
    EXPECT_DOUBLE_EQ(w->BalkStap, 400.0 / 111);
    QTest::mouseClick(w->PGB2, Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_EQ(w->ctx.CurIndex, static_cast<int>(200 / (400.0 / 111)));
    EXPECT_EQ(w->File->OSNummerLab->text(), QString::number(w->ctx.CurIndex + 1));
    // The current cell is framed in yellow, a line that is not current is not.
    const std::vector<TImportBarCell> cells =
        ImportBarCells(402, w->LineStates(), w->ctx.CurIndex, w->Opties);
    const QImage bar = w->PGB2->grab().toImage();
    const TImportBarCell& cur = cells[static_cast<std::size_t>(w->ctx.CurIndex)];
    EXPECT_EQ(bar.pixelColor(cur.Left + 1, 1), QColor(255, 255, 0));
    EXPECT_EQ(before.pixelColor(cur.Left + 1, 1), QColor(0, 0, 0));  // cells this wide keep a black frame
    EXPECT_EQ(before.pixelColor(cur.Left + 2, 5), QColor(0, 128, 0));
    QApplication::processEvents();  // the labels take their new widths
    test::SaveShot(w, "import_bar");
  });
}

TEST_F(ImportForm, AStandardBankSourceTakesTheFormatFromEveryOtherSource) {
  if (!HaveSamples()) GTEST_SKIP() << "no statement samples";
  auto form = Start({book});
  Book& b = form->run.book;
  // Two bank sources of the book; the first is the standard source of CAMT.053 so far.
  std::vector<int> banks;
  for (int i = 1; i <= b.Bronnen.Count() && banks.size() < 2; ++i)
    if (b.Bronnen[i].ActiveIn(form->run.session.CurBoekjaar)) banks.push_back(i);
  ASSERT_EQ(banks.size(), 2u);
  b.Bronnen[banks[0]].StandaardImportBron = 63;
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, Sample("camt053", "kedder__simple.xml"));
    ASSERT_EQ(w->FormaatSlot, 63);
    bool shown = false;
    test::WhenShown<TStdImpBronsForm>([&](TStdImpBronsForm* d) {
      shown = true;
      EXPECT_EQ(d->windowTitle(), "Standaard bronnen wijzigen");
      EXPECT_EQ(d->BRFLabel->text().toStdString(), form->run.session.BankFormats[63].Weergavenaam);
      EXPECT_TRUE(d->BRFCB->isChecked());
      EXPECT_EQ(d->BRFBronBox->BronNrSelected(), banks[0]);
      d->BRFBronBox->SelectBron(banks[1]);
      d->VBCB->setChecked(false);
      d->accept();
    });
    w->StandaardBronnenWijzigen->trigger();
    EXPECT_TRUE(shown);
  });
  EXPECT_EQ(b.Bronnen[banks[0]].StandaardImportBron, 0);
  EXPECT_EQ(b.Bronnen[banks[1]].StandaardImportBron, 63);
  EXPECT_EQ(b.Opties.DefaultVanBronImportBron, 0);
}

TEST_F(ImportForm, OptionsAreKeptInTheBookBetweenTwoOpenings) {
  auto form = Start({book});
  OpenImport(*form, [&](TGTImpForm* w) {
    w->AlleenNieuweAction->trigger();
    w->VergelijkingAction->trigger();
    EXPECT_FALSE(w->AlleenNieuweAction->isChecked());
  });
  OpenImport(*form, [&](TGTImpForm* w) {
    EXPECT_FALSE(w->AlleenNieuweAction->isChecked());
    EXPECT_TRUE(w->VergelijkingAction->isChecked());
    EXPECT_TRUE(w->ScoreModeAction->isChecked());
    EXPECT_TRUE(w->SEPAVeldenAction->isChecked());
  });
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The filter editor's import asks for the two sources of a line it cannot place; OK refuses an
// empty or equal pair with each warning in turn and keeps the dialog open.
TEST_F(ImportForm, TheSourcesOfOneLineAreCheckedOneAfterTheOther) {
  auto form = Start({book});
  TImpVanNaarBronForm dlg(form->run.book, form->run.session, form->run.session.CurBoekjaar,
                          {"15-06-2024", "12,50", "Bakker"}, form.get());
  EXPECT_FALSE(dlg.CheckSources());
  const std::vector<std::string> all = host.Messages();
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all[all.size() - 3], "U heeft geen Vanbron geselecteerd!");
  EXPECT_EQ(all[all.size() - 2], "U heeft geen Naarbron geselecteerd!");
  EXPECT_EQ(all[all.size() - 1], "Vanbron en naarbron mogen niet gelijk zijn!");
  ASSERT_GE(dlg.VanBronBox->List().size(), 2u);
  const int a = dlg.VanBronBox->List()[0].BronNr;
  const int b = dlg.VanBronBox->List()[1].BronNr;
  dlg.VanBronBox->SelectBron(a);
  dlg.NaarBronBox->SelectBron(a);
  host.Clear();
  EXPECT_FALSE(dlg.CheckSources());
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Vanbron en naarbron mogen niet gelijk zijn!"});
  dlg.NaarBronBox->SelectBron(b);
  host.Clear();
  EXPECT_TRUE(dlg.CheckSources());
  EXPECT_TRUE(host.Messages().empty());
}

}  // namespace
}  // namespace kv
