// The list of possessions and the digital documents overview in the running program, opened
// from the "Bezittingen" and "Digitale documenten" pages' "Overzicht" (the latter with its key
// Ctrl+Alt+W): residual values, the red guarantee, the totals row, old possessions, the editor
// opened with Enter, deleting marked rows and the choices kept for the next opening; the
// documents' views, the link import from remarks, the links table and the possession editor it
// opens, the active documents, the replacement in links and a linked file handed to the desktop
// (a stand-in "xdg-open" records it), with screenshots; the three list windows under a dark
// style, and the keys pressed on the documents overview's ribbon.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../mainwindow/MainCommandsFixture.h"
#include "PdfTools.h"
#include "TestPaths.h"
#include "TypedLetters.h"
#include "engine/core/KVRemarkText.h"
#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/overviews/KVBezOverzicht.h"
#include "engine/overviews/KVDigiDocOverzicht.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/investments/TEditBezForm.h"
#include "ui/overviews/TBezForm.h"
#include "ui/overviews/TChangeRelGroupForm.h"
#include "ui/overviews/TDigiDocForm.h"
#include "ui/overviews/TRelForm.h"
#include "ui/tools/documents/TEditDigiDocForm.h"
#include "ui/transactions/TOverschrForm2.h"

namespace kv {
using test::MainCommands;

namespace {

int BezFormAdd(Book& b, const char* naam, double aanschaf, TDateTime datum, uint8_t afschrijving = 0,
               double huidig = 0) {
  WBezittingen p;
  p.Omschrijving = naam;
  p.Aanschafwaarde = aanschaf;
  p.HuidigeWaarde = huidig;
  p.Datum = datum;
  p.Afschrijving = afschrijving;
  return b.Bezittingen.Add(p);
}

// The stored row whose column `col` reads `text`; -1 when none.
int BezDocStoredRow(const TKVGridModel& m, int col, const std::string& text) {
  for (int r = 1; r < m.GetRows(); ++r)
    if (VarToStr(m.CellData(col, r), m.FormatSettings) == text) return r;
  return -1;
}

double BezDocNumber(const TKVGridModel& m, int col, int row) {
  double d = 0;
  VarToNumber(m.CellData(col, row), m.FormatSettings, d);
  return d;
}

// Opens window W from the main window's command `command` (or its key), runs `act` in it and
// closes it as the user does.
template <typename W>
void InBezDocForm(TKasvoloMainForm& form, const char* command, std::function<void(W&)> act, int key = 0) {
  QAction* a = MainAction(&form, command);
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->isEnabled()) << command;
  bool done = false;
  test::WhenShown<W>([&](W* w) {
    act(*w);
    done = true;
    if (w->isVisible()) w->reject();
  });
  if (key) {
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 5000));
    QTest::keyClick(&form, static_cast<Qt::Key>(key), Qt::ControlModifier | Qt::AltModifier);
  } else {
    a->trigger();
  }
  ASSERT_TRUE(test::RunUntil([&] { return done && !QApplication::activeModalWidget(); }, test::kPatienceMs));
}

// How a list window looks: its ribbon pictures in order, its two-line captions by action name,
// whether the ribbon centred them for the dark style, and the folded options panel's picture.
struct TBezDocLook {
  std::vector<QImage> Pictures;
  std::map<std::string, std::string> Captions;
  bool CentredDark = false;
  int FoldedOptions = -1;
};

TBezDocLook BezDocLookOf(QWidget& w) {
  TBezDocLook look;
  if (auto* list = w.findChild<TPNGImageList_GrayDisable*>("PNGImageList"))
    for (int i = 0; i < list->Count(); ++i) look.Pictures.push_back(list->Image(i));
  for (QAction* a : w.findChildren<QAction*>())
    if (a->text().contains('\r')) look.Captions[a->objectName().toStdString()] = a->text().toStdString();
  if (auto* ribbon = w.findChild<TRibPageControl*>()) look.CentredDark = ribbon->CaptionsCentredDark();
  if (auto* opties = w.findChild<TRibPanel*>("Opties_Panel")) look.FoldedOptions = opties->CollapsedImageNumber();
  return look;
}

// The grey of a picture's tile beside its symbol, halfway down its left edge.
int BezDocTileGrey(const QImage& img) { return qGray(img.pixel(img.width() / 5, img.height() / 2)); }

std::string BezDocWithoutBlanks(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

}  // namespace

TEST_F(MainCommands, BezOverzichtShowsResidualValuesTotalsAndOldPossessionsAndKeepsItsChoices) {
  {
    auto form = Start({book});
    Book& b = form->run.book;
    // The sample book's own possessions, as the program shows them by default.
    if (b.Bezittingen.Count() > 0)
      InBezDocForm<TBezForm>(*form, "BezOverzicht", [](TBezForm& w) { test::SaveShot(&w, "bezform_sample"); });
    b.Bezittingen.Clear();
    // Today is 15 June 2024: six whole months after 15 December 2023.
    const int was = BezFormAdd(b, "Wasmachine", 1000, EncodeDate(2023, 12, 15), 24);
    b.Bezittingen[was].Garantie = 24;
    const int koelkast = BezFormAdd(b, "Koelkast", 400, EncodeDate(2023, 1, 1), 0, 300);
    b.Bezittingen[koelkast].Garantie = 12;
    const int fiets = BezFormAdd(b, "Oude fiets", 200, EncodeDate(2015, 5, 1), 0, 20);
    b.Bezittingen[fiets].NietInBezit = 1;
    BezFormAdd(b, "Bank", 900, EncodeDate(2024, 6, 1), 0, 850);
    form->close();  // saves the book
  }
  auto form = Start({book});
  Book& b = form->run.book;
  InBezDocForm<TBezForm>(*form, "BezOverzicht", [&](TBezForm& w) {
    const TKVGridModel& m = w.BezGrid->Model();
    EXPECT_EQ(w.windowTitle().toStdString(), "Bezittingen: Groep \"" + b.BezittingSoorten[0] + "\"");
    EXPECT_EQ(m.GetColumns(), 1 + kBezFieldCount);
    EXPECT_EQ(w.BezCount(), 3) << "the old bicycle waits for \"Oude bezittingen tonen\"";
    const int rest = 1 + bfRestwaarde, verloopt = 1 + bfVerloopt;
    const int was = BezDocStoredRow(m, 1, "Wasmachine"), koel = BezDocStoredRow(m, 1, "Koelkast");
    ASSERT_GT(was, 0);
    ASSERT_GT(koel, 0);
    EXPECT_DOUBLE_EQ(BezDocNumber(m, rest, was), 750);
    EXPECT_DOUBLE_EQ(BezDocNumber(m, rest, koel), 300);
    EXPECT_NE(m.CellFlags(verloopt, koel) & cfAltFont1, 0u) << "the guarantee ended on 1 January";
    EXPECT_EQ(m.CellFlags(verloopt, was) & cfAltFont1, 0u);

    // The totals row under the table, summing what is shown.
    w.BezittingenTotalen->trigger();
    ASSERT_EQ(m.GetRows(), 5);
    EXPECT_EQ(VarToStr(m.CellData(1, 4), m.FormatSettings), "Totaal");
    EXPECT_DOUBLE_EQ(BezDocNumber(m, 1 + bfAanschaf, 4), 2300);
    EXPECT_DOUBLE_EQ(BezDocNumber(m, rest, 4), 1900);
    w.BezittingenOudTonen->trigger();
    EXPECT_EQ(w.BezCount(), 4);
    EXPECT_DOUBLE_EQ(BezDocNumber(m, 1 + bfAanschaf, 5), 2500);
    test::SaveShot(&w, "bezform");

    // Enter opens the highlighted possession in the possession editor.
    std::string edited;
    test::WhenShown<TEditBezForm>([&edited](TEditBezForm* e) {
      edited = e->OmschrEd->text().toStdString();
      e->CancelBut->click();
    });
    w.BezGrid->Model().SetCurrentCell(1, w.BezGrid->Model().ShownRowOf(koel));
    w.BezGrid->setFocus();
    QTest::keyClick(w.BezGrid, Qt::Key_Return);
    EXPECT_EQ(edited, "Koelkast");

    // Enter on the totals row opens nothing.
    edited.clear();
    w.BezGrid->Model().SetCurrentCell(1, w.BezGrid->Model().GetRows() - 1);
    QTest::keyClick(w.BezGrid, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), &w);

    // No document linked: the information says so.
    w.BezGrid->Model().SetCurrentCell(1, w.BezGrid->Model().ShownRowOf(BezDocStoredRow(m, 1, "Wasmachine")));
    w.bz_EditDigidocs->trigger();
    EXPECT_EQ(host.LastBox().message, "Er zijn geen digitale documenten gelinkt aan de geselecteerde bezitting.");

    // Two marked possessions deleted with the Delete key.
    TKVGridModel& mm = w.BezGrid->Model();
    mm.MarkRow(BezDocStoredRow(m, 1, "Oude fiets"));
    mm.MarkRow(BezDocStoredRow(m, 1, "Bank"));
    host.Answer(mrYes);
    QTest::keyClick(w.BezGrid, Qt::Key_Delete);
    EXPECT_EQ(host.LastBox().message, "Alle geselecteerde bezittingen worden verwijderd! Wilt u doorgaan?");
    ASSERT_EQ(b.Bezittingen.Count(), 2);
    EXPECT_EQ(b.Bezittingen[1].Omschrijving, "Wasmachine");
    EXPECT_EQ(b.Bezittingen[2].Omschrijving, "Koelkast");
    EXPECT_EQ(w.BezCount(), 2);

    // A possession made elsewhere shows without a click in the list.
    BezFormAdd(b, "Elders", 10, EncodeDate(2024, 2, 2));
    NotifyRecordsChanged(b, TRecordKind::Possessions);
    ASSERT_TRUE(test::RunUntil([&]() { return w.BezCount() == 3; }, test::kPatienceMs));

    // The highlighted one into group 2 through the group dialog, which starts on its group.
    w.BezGrid->Model().SetCurrentCell(1, w.BezGrid->Model().ShownRowOf(BezDocStoredRow(m, 1, "Elders")));
    int offered = -1;
    std::string caption;
    test::WhenShown<TChangeRelGroupForm>([&](TChangeRelGroupForm* d) {
      offered = d->CodeCB->currentIndex();
      caption = d->windowTitle().toStdString();
      EXPECT_EQ(d->CodeCB->count(), 13);
      d->CodeCB->setCurrentIndex(2);
      d->OKBut->click();
    });
    w.BezittingenGroepWijzigen->trigger();
    EXPECT_EQ(caption, "Bezittingengroep wijzigen");
    EXPECT_EQ(offered, 0);
    EXPECT_EQ(b.Bezittingen[3].BezittingenGroep, 2);
    EXPECT_EQ(b.Bezittingen[2].BezittingenGroep, 0);
    EXPECT_EQ(w.BezCount(), 2) << "group 0 no longer holds it";
  });
  host.Clear();

  // The next opening keeps the totals and the old possessions.
  InBezDocForm<TBezForm>(*form, "BezOverzicht", [&](TBezForm& w) {
    EXPECT_TRUE(w.State.ShowTotals);
    EXPECT_TRUE(w.State.ShowOld);
    EXPECT_TRUE(w.BezittingenTotalen->isChecked());
    EXPECT_EQ(VarToStr(w.BezGrid->Model().CellData(1, w.BezGrid->Model().GetRows() - 1),
                       w.BezGrid->Model().FormatSettings),
              "Totaal");
  });
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, DigiDocOverzichtImportsLinksShowsWhatLinksAndReplacesInLinks) {
  {
    auto form = Start({book});
    Book& b = form->run.book;
    InBezDocForm<TDigiDocForm>(*form, "DigiDocOverzicht", [](TDigiDocForm& w) {
      w.PerBron->trigger();  // every document of the sample book
      test::SaveShot(&w, "digidocform_sample");
      w.PerBron->trigger();
    });
    b.Bezittingen.Clear();
    b.DigiDocs.Clear();
    for (const char* opm : {"[C:\\Oud\\was.pdf] en [C:\\Oud\\garantie.pdf]", "[C:\\Oud\\was2.pdf]"}) {
      const int i = BezFormAdd(b, "Wasmachine", 600, EncodeDate(2021, 3, 3));
      b.Bezittingen[i].Opmerkingen = opm;
    }
    WDigiDoc today;
    today.DigiDocNr = ++b.DigiDocIdCounter;
    today.Omschrijving = "Dagkaart";
    today.JaarVolgNr = 2024;
    today.StartDatum = EncodeDate(2024, 6, 15);
    today.EindDatum = EncodeDate(2024, 6, 15);
    today.Link1 = "scan.pdf";
    b.DigiDocs.Add(today);
    form->close();
  }
  auto form = Start({book});
  Book& b = form->run.book;
  test::WriteFileBytes(fs::path(form->run.session.DataFolder) / "scan.pdf", "%PDF");
  InBezDocForm<TDigiDocForm>(
      *form, "DigiDocOverzicht",
      [&](TDigiDocForm& w) {
        const TKVGridModel& m = w.CGrid->Model();
        // Without stored choices the per-source view starts; none of these names a source.
        EXPECT_TRUE(w.PerBron->isChecked());
        EXPECT_EQ(w.DocCount(), 0);
        EXPECT_FALSE(w.DigiDocBewerken->isEnabled());
        w.PerBron->trigger();
        EXPECT_FALSE(w.PerBron->isChecked());
        EXPECT_EQ(w.DocCount(), 1);
        EXPECT_TRUE(w.DigiDocBewerken->isEnabled());

        // A document nothing links to: one row "-" with today's date below.
        const TKVGridModel& l = w.LGrid->Model();
        ASSERT_EQ(l.GetRows(), 2);
        EXPECT_EQ(VarToStr(l.CellData(0, 1), l.FormatSettings), "-");
        EXPECT_EQ(l.GetCellText(ctmScreen, 1, 1), "15-06-2024");

        // Its link goes to the desktop.
        w.CGrid->Model().SetCurrentCell(1, 1);
        w.OpenAll->trigger();
        EXPECT_EQ(desktop.opened, std::vector<std::string>{form->run.session.DataFolder + "scan.pdf"});

        // The links in the possessions' remarks become documents, once.
        host.Answer(mrYes);
        w.ImpLinks->trigger();
        EXPECT_EQ(host.LastBox().message,
                  "Alle Bijlages in de opmerkingen van Overschrijvingen, Bezittingen en Automatische overschrijvingen "
                  "worden als Digitale documenten ge\xC3\xAFmporteerd. Wilt u doorgaan?");
        EXPECT_EQ(w.DocCount(), 3);
        const int first = BezDocStoredRow(m, 1, "Wasmachine");
        ASSERT_GT(first, 0);
        EXPECT_GT(BezDocStoredRow(m, 1, "Wasmachine #2"), 0);
        EXPECT_EQ(VarToStr(m.CellData(2, first), m.FormatSettings), "2021");
        EXPECT_EQ(VarToStr(m.CellData(12, first), m.FormatSettings), "was.pdf");
        host.Answer(mrYes);
        w.ImpBezLinks->trigger();
        EXPECT_EQ(w.DocCount(), 3) << "nothing made twice";

        // The links table of the first washing machine names the transaction that links to it
        // and its possession, and opens each in its own window.
        WOSPointer paid = b.FirstWOS();
        ASSERT_NE(paid, nullptr);
        paid->DigiDocNr = b.Bezittingen[1].DigiDocNr;
        w.CGrid->Model().SetCurrentCell(1, w.CGrid->Model().ShownRowOf(first));
        w.GridClick();
        ASSERT_EQ(l.GetRows(), 3);
        EXPECT_EQ(VarToStr(l.CellData(0, 1), l.FormatSettings), "Overschrijving");
        EXPECT_EQ(VarToStr(l.CellData(2, 1), l.FormatSettings), paid->Omschrijving);
        EXPECT_EQ(VarToStr(l.CellData(0, 2), l.FormatSettings), "Bezitting");
        EXPECT_EQ(VarToStr(l.CellData(2, 2), l.FormatSettings), "Wasmachine");
        int entries = 0;
        test::WhenShown<TOverschrForm2>([&entries](TOverschrForm2* e) {
          ++entries;
          e->CancelBut->click();
        });
        w.LGrid->Model().SetCurrentCell(0, 1);
        w.LGrid->setFocus();
        QTest::keyClick(w.LGrid, Qt::Key_Return);
        ASSERT_TRUE(test::RunUntil([&]() { return entries == 1 && QApplication::activeModalWidget() == &w; },
                                   test::kPatienceMs));
        std::string opened;
        test::WhenShown<TEditBezForm>([&opened](TEditBezForm* e) {
          opened = e->OpmEd->text().toStdString();
          e->CancelBut->click();
        });
        w.LGrid->Model().SetCurrentCell(0, w.LGrid->Model().ShownRowOf(2));
        QTest::keyClick(w.LGrid, Qt::Key_Return);
        EXPECT_EQ(opened, b.Bezittingen[1].Opmerkingen);

        // "Actief": only the document valid today.
        w.Filter_actief->trigger();
        EXPECT_EQ(w.DocCount(), 1);
        EXPECT_EQ(VarToStr(m.CellData(1, 1), m.FormatSettings), "Dagkaart");
        w.Filter_actief->trigger();
        EXPECT_EQ(w.DocCount(), 3);
        test::SaveShot(&w, "digidocform");

        // The whole path, and the drive replaced in every document's links.
        w.FullPath->trigger();
        host.Answer(mrYes);
        host.AnswerInput("c:\\oud", true);
        host.AnswerInput("D:\\nieuw", true);
        w.SRlinks->trigger();
        EXPECT_EQ(host.LastBox().message, "C:\\OUD vervangen door D:\\nieuw");
        EXPECT_EQ(b.DigiDocs[FindDigiDocByText(b, "Wasmachine #2 - 2021")].Link1, "D:\\nieuw\\was2.pdf");
        EXPECT_GT(BezDocStoredRow(m, 12, "D:\\nieuw\\was.pdf"), 0);
        host.Answer(mrYes);
        host.AnswerInput("", true);
        host.AnswerInput("x", true);
        w.SRlinks->trigger();
        EXPECT_EQ(host.LastBox().message, "De tekst mag niet leeg zijn!");
        // Typed with a letter the book lacks, the new text is refused whole, the letter named; the
        // two questions (a search, a text refused whole) tell nothing of letters kept otherwise.
        host.Answer(mrYes);
        host.ShowNextInput(test::TypeIntoQuestionBox("nieuw"));
        host.ShowNextInput(test::TypeIntoQuestionBox(test::kLodz));
        w.SRlinks->trigger();
        QApplication::processEvents();
        EXPECT_EQ(host.LastBox().message, LinkCharacterRefusal(test::kLodzUtf8));
        EXPECT_EQ(test::LettersNoticeCount(host), 0u) << ::testing::PrintToString(host.Messages());

        // The highlighted document alone gets another type through the type dialog.
        const int dag = BezDocStoredRow(m, 1, "Dagkaart");
        w.CGrid->Model().SetCurrentCell(1, w.CGrid->Model().ShownRowOf(dag));
        std::string chosen;
        test::WhenShown<TChangeRelGroupForm>([&](TChangeRelGroupForm* d) {
          EXPECT_EQ(d->windowTitle().toStdString(), "Document type wijzigen");
          ASSERT_GT(d->CodeCB->count(), 1);
          d->CodeCB->setCurrentIndex(1);
          chosen = d->CodeCB->currentText().toStdString();
          d->OKBut->click();
        });
        w.ChangeType->trigger();
        ASSERT_FALSE(chosen.empty());
        for (const WDigiDoc& d : b.DigiDocs)
          EXPECT_EQ(d.DocumentType, d.Omschrijving == "Dagkaart" ? FindDigiDocCategorie(b, chosen) : 0) << d.Omschrijving;

        // Opened again on that document, the type dialog starts on its new type.
        w.CGrid->Model().SetCurrentCell(1, w.CGrid->Model().ShownRowOf(BezDocStoredRow(m, 1, "Dagkaart")));
        std::string offered;
        test::WhenShown<TChangeRelGroupForm>([&](TChangeRelGroupForm* d) {
          offered = d->CodeCB->currentText().toStdString();
          d->CancelBut->click();
        });
        w.ChangeType->trigger();
        EXPECT_EQ(offered, chosen);

        // The highlighted document alone is deleted; its possession loses the link.
        w.CGrid->Model().MarkAllRows(false);
        w.CGrid->Model().SetCurrentCell(1, w.CGrid->Model().ShownRowOf(BezDocStoredRow(m, 1, "Wasmachine #2")));
        host.Answer(mrYes);
        w.CGrid->setFocus();
        QTest::keyClick(w.CGrid, Qt::Key_Delete);
        EXPECT_EQ(w.DocCount(), 2);
        EXPECT_EQ(b.Bezittingen[2].DigiDocNr, 0);
        EXPECT_GT(b.Bezittingen[1].DigiDocNr, 0);
      },
      Qt::Key_W);
  host.Clear();

  // The next opening keeps the view (none) and the whole path.
  InBezDocForm<TDigiDocForm>(*form, "DigiDocOverzicht", [&](TDigiDocForm& w) {
    EXPECT_FALSE(w.PerBron->isChecked());
    EXPECT_TRUE(w.FullPath->isChecked());
    EXPECT_FALSE(w.Filter_actief->isChecked());
    EXPECT_EQ(w.DocCount(), 2);
  });
  form->run.SaveOnClose = false;
  form->close();
}

// With the totals row at the top of the selection, the commands on one possession do nothing,
// also while other rows carry check marks; on a possession's row they work on the first marked one.
// "Tabel printen" of the possessions and of the documents: every column header of the list and
// the window's title whole on paper.
TEST_F(MainCommands, ThePossessionsAndDocumentsListsPrintEveryColumn) {
  {
    auto form = Start({book});
    Book& b = form->run.book;
    b.Bezittingen.Clear();
    const int was = BezFormAdd(b, "Wasmachine op papier", 1000, EncodeDate(2023, 12, 15), 24, 800);
    b.Bezittingen[was].Garantie = 24;
    b.Bezittingen[was].Opmerkingen = "Bon in de map";
    form->close();  // saves the book
  }
  auto form = Start({book});
  QStringList missing;
  const auto print = [&missing](QWidget& w, QAction* action, const TKVGrid* grid, const char* file) {
    const fs::path pdf = test::ShotPath(file);
    test::PrinterToPdf toPdf(pdf);
    test::WhenShown<TPrintOptionsForm>([](TPrintOptionsForm* d) { d->PrintBut->click(); });
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    for (const QString& m : test::MissingFromPrint(pdf, {&grid->Model()}, {w.windowTitle()})) missing << file + (": " + m);
  };
  InBezDocForm<TBezForm>(*form, "BezOverzicht", [&](TBezForm& w) {
    print(w, w.BezittingenTabelPrinten, w.BezGrid, "possessions_print.pdf");
  });
  InBezDocForm<TDigiDocForm>(*form, "DigiDocOverzicht", [&](TDigiDocForm& w) {
    if (w.PerBron->isChecked()) w.PerBron->trigger();  // every document of the sample book
    print(w, w.BezittingenTabelPrinten, w.CGrid, "documents_print.pdf");
  });
  EXPECT_TRUE(missing.isEmpty()) << missing.join("\n").toStdString();
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheCommandsOnOnePossessionDoNothingFromTheTotalsRow) {
  {
    auto form = Start({book});
    Book& b = form->run.book;
    b.Bezittingen.Clear();
    BezFormAdd(b, "Fiets", 300, EncodeDate(2022, 4, 1));
    BezFormAdd(b, "Laptop", 900, EncodeDate(2023, 9, 1));
    form->close();
  }
  auto form = Start({book});
  InBezDocForm<TBezForm>(*form, "BezOverzicht", [&](TBezForm& w) {
    if (!w.State.ShowTotals) w.BezittingenTotalen->trigger();
    TKVGridModel& m = w.BezGrid->Model();
    ASSERT_EQ(w.BezCount(), 2);
    const int totals = m.GetRows() - 1;
    ASSERT_EQ(VarToStr(m.CellData(1, totals), m.FormatSettings), "Totaal");
    std::vector<std::string> edited;
    const auto watchEditor = [&edited]() {
      test::WhenShown<TEditBezForm>([&edited](TEditBezForm* e) {
        edited.push_back(e->OmschrEd->text().toStdString());
        e->CancelBut->click();
      });
    };
    m.MarkRow(BezDocStoredRow(m, 1, "Laptop"));
    m.CountMarkedRows();
    m.SetCurrentCell(1, totals);
    const std::size_t boxes = host.Count();
    watchEditor();
    w.BezittingenBewerken->trigger();
    w.bz_EditDigidocs->trigger();
    w.bz_OpenDigiDoc->trigger();
    QTest::qWait(200);
    EXPECT_TRUE(edited.empty());
    EXPECT_EQ(host.Count(), boxes) << "nothing was asked or told";
    EXPECT_EQ(QApplication::activeModalWidget(), &w);

    // From a possession's row the marked one is changed.
    m.SetCurrentCell(1, m.ShownRowOf(BezDocStoredRow(m, 1, "Fiets")));
    w.BezittingenBewerken->trigger();
    ASSERT_TRUE(test::RunUntil([&]() { return !edited.empty() && QApplication::activeModalWidget() == &w; },
                               test::kPatienceMs));
    EXPECT_EQ(edited, std::vector<std::string>{"Laptop"});
  });
  form->run.SaveOnClose = false;
  form->close();
}

// The three list windows under a dark style: every picture of their ribbons in the dark set, their
// two-line captions centred, and the documents overview's folded options with the import's
// picture.
TEST_F(MainCommands, UnderADarkStyleTheListWindowsTakeTheirDarkPicturesAndCentreTheirCaptions) {
  {
    auto form = Start({book});
    BezFormAdd(form->run.book, "Wasmachine", 600, EncodeDate(2021, 3, 3));
    form->close();
  }
  auto form = Start({book});
  TRegionalSettings& regional = form->run.session.Regional;
  const auto lookOf = [&](const char* command) {
    TBezDocLook look;
    QAction* a = MainAction(form.get(), command);
    EXPECT_NE(a, nullptr);
    if (!a) return look;
    EXPECT_TRUE(a->isEnabled()) << command;
    EXPECT_TRUE(test::DriveWindow<QDialog>([a]() { a->trigger(); }, [&look](QDialog* w) {
      look = BezDocLookOf(*w);
      w->reject();
    }));
    EXPECT_TRUE(test::RunUntil([]() { return !QApplication::activeModalWidget(); }, test::kPatienceMs));
    return look;
  };
  for (const char* command : {"RelOverzicht", "BezOverzicht", "DigiDocOverzicht"}) {
    SCOPED_TRACE(command);
    regional.DarkMode = 0;
    regional.DarkModeSetting = 0;
    const TBezDocLook light = lookOf(command);
    regional.DarkMode = 1;
    regional.DarkModeSetting = 1;
    const TBezDocLook dark = lookOf(command);
    regional.DarkMode = 0;
    regional.DarkModeSetting = 0;

    ASSERT_FALSE(light.Pictures.empty());
    ASSERT_EQ(dark.Pictures.size(), light.Pictures.size());
    for (std::size_t i = 0; i < light.Pictures.size(); ++i)
      EXPECT_LT(BezDocTileGrey(dark.Pictures[i]) + 40, BezDocTileGrey(light.Pictures[i])) << "picture " << i;

    EXPECT_FALSE(light.CentredDark);
    EXPECT_TRUE(dark.CentredDark);
    ASSERT_FALSE(light.Captions.empty());
    ASSERT_EQ(dark.Captions.size(), light.Captions.size());
    int moved = 0;
    for (const auto& [name, caption] : light.Captions) {
      ASSERT_TRUE(dark.Captions.count(name)) << name;
      EXPECT_EQ(BezDocWithoutBlanks(dark.Captions.at(name)), BezDocWithoutBlanks(caption)) << name;
      moved += dark.Captions.at(name) != caption;
    }
    EXPECT_GT(moved, 0) << "a shorter line is moved in under the longer one";
    if (std::string(command) == "DigiDocOverzicht") {
      EXPECT_NE(dark.FoldedOptions, light.FoldedOptions);
    }
  }
  form->run.SaveOnClose = false;
  form->close();
}

// A key pressed while the documents overview's ribbon has the focus goes to the documents, which
// take the focus; the ribbon's keyboard key, and the keys of a list on the ribbon, stay where they
// are.
TEST_F(MainCommands, TheDocumentsOverviewTakesTheKeysPressedOnItsRibbon) {
  {
    auto form = Start({book});
    Book& b = form->run.book;
    b.DigiDocs.Clear();
    for (const char* naam : {"Polis", "Contract", "Factuur"}) {
      WDigiDoc d;
      d.DigiDocNr = ++b.DigiDocIdCounter;
      d.Omschrijving = naam;
      d.JaarVolgNr = 2024;
      b.DigiDocs.Add(d);
    }
    form->close();
  }
  auto form = Start({book});
  Book& b = form->run.book;
  // The user works the ribbons with the keyboard on the key K.
  b.Opties.KeyControl = true;
  b.Opties.KeyNr = 'K';
  InBezDocForm<TDigiDocForm>(*form, "DigiDocOverzicht", [&](TDigiDocForm& w) {
    if (w.PerBron->isChecked()) w.PerBron->trigger();
    ASSERT_EQ(w.DocCount(), 3);
    TKVGridModel& m = w.CGrid->Model();
    QApplication::setActiveWindow(&w);
    const auto toRibbon = [&](QWidget* on) {
      QApplication::setActiveWindow(&w);
      on->setFocus();
      QApplication::processEvents();
      ASSERT_EQ(QApplication::focusWidget(), on);
    };
    m.SetCurrentCell(1, 1);

    // One key as the keyboard sends it: pressed on the control with the focus, released on the
    // one that has it then.
    const auto target = [&w]() { return QApplication::focusWidget() ? QApplication::focusWidget() : &w; };
    const auto stroke = [&target](int key) {
      QTest::keyPress(target(), static_cast<Qt::Key>(key));
      QTest::keyRelease(target(), static_cast<Qt::Key>(key));
    };

    // Down on the ribbon moves to the next document, whose links show below.
    toRibbon(w.RibPageControl1);
    stroke(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), w.CGrid);
    EXPECT_EQ(m.Row, 2);
    const int second = DocIndexOfRow(w.Rows(), m.GetDataRow(2));
    ASSERT_GT(second, 0);
    EXPECT_EQ(w.LinkedDocId(), b.DigiDocs[second].DigiDocNr);

    // Insert on the ribbon adds a document: the editor opens on a new one, once.
    std::vector<std::string> opened;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&]() {
      QWidget* top = QApplication::activeModalWidget();
      if (auto* n = qobject_cast<TNewDigiDocForm*>(top)) {
        opened.push_back("nieuw");
        n->CancelBut->click();
      } else if (auto* e = qobject_cast<TEditDigiDocForm*>(top)) {
        opened.push_back("editor");
        e->CancelBut->click();
      }
    });
    closer.start();
    toRibbon(w.RibPageControl1);
    stroke(Qt::Key_Insert);
    ASSERT_TRUE(test::RunUntil([&]() { return QApplication::activeModalWidget() == &w; }, test::kPatienceMs));
    QTest::qWait(100);
    closer.stop();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(std::count(opened.begin(), opened.end(), opened.front()), 1) << "the key acted once";
    EXPECT_EQ(b.DigiDocs.Count(), 3);

    // The ribbon's keyboard key is the ribbon's.
    toRibbon(w.RibPageControl1);
    stroke(Qt::Key_K);
    EXPECT_EQ(QApplication::focusWidget(), w.RibPageControl1);
    EXPECT_TRUE(w.RibPageControl1->KeyboardMode());
    stroke(Qt::Key_K);
    EXPECT_FALSE(w.RibPageControl1->KeyboardMode());

    // A list on the ribbon keeps its keys: Down chooses the next type.
    w.PerType->trigger();
    ASSERT_TRUE(w.TypesCB->isEnabled());
    ASSERT_GT(w.TypesCB->count(), 1);
    w.TypesCB->setCurrentIndex(0);
    toRibbon(w.TypesCB);
    stroke(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), w.TypesCB);
    EXPECT_EQ(w.TypesCB->currentIndex(), 1);
  });
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
