/*
 * Prints grids to PDF through the dialogs a user would see and checks the written file, then
 * checks the print options form and the progress window by themselves. A modal dialog holds up the
 * call that opens it, so a test first tells WhenModalShows what to do in the dialog and only then
 * makes that call; for a dialog opened from a dialog, the second handler is set inside the first.
 * Handlers store what they saw in local variables, which are checked after the dialogs have
 * closed. The PDF itself is read back with the command line tools pdfinfo, pdftotext and pdftoppm.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "GridViewTestUtil.h"
#include "FileDialogUtil.h"
#include "GuiTestUtil.h"
#include "PdfTools.h"
#include "RecordingPrintDevice.h"
#include "ScopedEnv.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/components/grid/KVGridPrint.h"
#include "engine/core/KVBook.h"
#include "engine/platform/KVWinUtil.h"
#include "ui/components/grid/TKVDGOptiesForm.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/platform/KVQtText.h"

namespace kv {
namespace {

using test::RunTool;

// The program's printer as a desktop without printers gives it: PDF on A4, no file chosen yet.
void PdfPrinterWithoutFile(QPrinter& printer) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  // Without a file name PrintTable asks for one in a file dialog, which is what the tests using
  // this printer are about.
  printer.setOutputFileName(QString());
  printer.setPageSize(QPageSize(QPageSize::A4));
}

// A home folder of its own whose desktop names its documents folder in `userDirs` (the line of
// "user-dirs.dirs").
struct TDocumentsHome {
  explicit TDocumentsHome(const std::string& userDirs)
      : homeEnv("HOME", home.Path().string()), configEnv("XDG_CONFIG_HOME", (home / "cfg").string()) {
    std::filesystem::create_directories(home / "cfg");
    // Both variables already point into the new home here, so a lookup made after construction
    // finds this file. XDG_CONFIG_HOME has to be set too, because a value inherited from the
    // machine would win over the .config folder under HOME.
    test::WriteFileBytes(home / "cfg" / "user-dirs.dirs", userDirs + "\n");
  }
  // Must stay the first member: members are built in order of declaration, and the two variables
  // below take their paths from it.
  test::TempDir home;
  test::ScopedEnv homeEnv;
  test::ScopedEnv configEnv;
};

// A table of household costs over 9 columns and 150 rows: too wide and too long for one page.
std::unique_ptr<TKVGrid> CostsGrid() {
  // MakeGridView adds the fixed row and column itself, so 150 and 8 give 151 rows and 9 columns.
  auto g = test::MakeGridView(150, 8, cfCurrency, 700, 400);
  TKVGridModel& m = g->Model();
  // MakeGridView typed column 0 as currency as well, but it holds the row names.
  m.SetColumnType(0, cfText);
  const char* months[] = {"Januari", "Februari", "Maart", "April", "Mei", "Juni", "Juli", "Augustus"};
  m.CellData(0, 0) = "Post";
  for (int c = 1; c <= 8; ++c) m.CellData(c, 0) = months[c - 1];
  for (int r = 1; r <= 150; ++r) {
    m.CellData(0, r) = "Kostenpost " + std::to_string(r);
    // Each amount is unique, since c stays below 100, and every third row is negative: row 1 has
    // 101.25 in column 1, row 3 has -301.25.
    for (int c = 1; c <= 8; ++c) m.CellData(c, r) = (r % 3 == 0 ? -1 : 1) * (100.0 * r + c + 0.25);
  }
  // With the 180 below, the columns add up to 180 + 8 * 150 = 1380 pixels, about twice the width
  // of the view.
  m.ColWidths.assign(9, 150);
  m.ColWidths[0] = 180;
  g->Invalidate();
  return g;
}

TEST(GridPrinting, TableFromTheGridsOptionsDialogToPdfLooksLikeAPrintedTable) {
  ScriptedDialogHost host;
  auto g = CostsGrid();
  const std::filesystem::path pdf = test::ShotPath("grid_print.pdf");
  // A file left by an earlier run would make the existence check below pass without any printing.
  std::filesystem::remove(pdf);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  printer.setPageSize(QPageSize(QPageSize::A4));
  g->Printer = &printer;
  // The footer shows the print date and year, so a fixed clock is needed to compare its text.
  TFixedClock clock(EncodeDate(2026, 3, 5));
  g->Model().Clock = &clock;

  // F8 opens "Tabel Opties"; on "Printen", "&Tabel printen" opens "Print Opties".
  bool printEnabled = false;
  // Copied out while the dialog is open, because the checks run after it has closed.
  QString caption;
  QString estimate;
  test::WhenModalShows([&](QWidget* w) {
    auto* options = qobject_cast<TKVDGOptiesForm*>(w);
    ASSERT_NE(options, nullptr);
    options->PageControl1->setCurrentIndex(gopPrint);
    printEnabled = options->PrintButton->isEnabled();
    // Set before the click below, which does not return until the print dialog has been dealt
    // with.
    test::WhenModalShows([&, options](QWidget* d) {
      auto* dialog = qobject_cast<TPrintOptionsForm*>(d);
      ASSERT_NE(dialog, nullptr);
      caption = dialog->windowTitle();
      estimate = dialog->EstimateLabel->text();
      test::SaveShot(dialog, "print_opties");
      dialog->PrintBut->click();
      // The options dialog is still busy with its own button click here, so its closing is queued
      // for an event loop to pick up. Passing the dialog as context drops the call if the dialog
      // is gone by then.
      QTimer::singleShot(0, options, [options] { options->reject(); });
    });
    options->PrintButton->click();
  });
  // Returns only after both dialogs have closed, so the values captured above are ready to check.
  QTest::keyClick(g.get(), Qt::Key_F8);
  EXPECT_TRUE(printEnabled);
  EXPECT_EQ(caption, "Print Opties");
  // The label starts at the percent sign because the number itself stands in the PageUD box in
  // front of it.
  EXPECT_TRUE(estimate.startsWith("% (")) << estimate.toStdString();
  // The printer came with a file name, so there is nothing to ask or report.
  EXPECT_TRUE(host.Boxes().empty());
  ASSERT_TRUE(std::filesystem::exists(pdf));

  // The pages as pictures, to look at.
  const QString prefix = QString::fromStdString(test::ShotPath("grid_print_page").string());
  RunTool("pdftoppm", {"-png", "-r", "60", QString::fromStdString(pdf.string()), prefix});
  // pdftoppm adds the page number to the prefix, padded to the digits of the page count, so page 1
  // is "-1" only while there are fewer than ten pages.
  EXPECT_TRUE(std::filesystem::exists(test::ShotPath("grid_print_page-1.png")));

  const QString info = RunTool("pdfinfo", {QString::fromStdString(pdf.string())});
  const QRegularExpression pagesRe("Pages:\\s+(\\d+)");
  // If the tool gives no output, the capture is empty and becomes 0, which fails the check below.
  const int pages = pagesRe.match(info).captured(1).toInt();
  EXPECT_GE(pages, 2) << "150 rows do not fit one A4 page";

  const QString text = RunTool("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
  // pdftotext closes each page with a form feed, so a plain split would end in an empty part that
  // the page loop below would take for another page.
  const QStringList pageTexts = text.split('\f', Qt::SkipEmptyParts);
  // Fatal on failure, because pages 0 and 1 are indexed directly below.
  ASSERT_GE(pageTexts.size(), 2);
  EXPECT_TRUE(pageTexts[0].contains("Kasvolo Printopdracht")) << "the title on page 1";
  EXPECT_FALSE(pageTexts[1].contains("Kasvolo Printopdracht"));
  EXPECT_TRUE(pageTexts[0].contains("Januari"));
  EXPECT_TRUE(pageTexts[0].contains("Augustus")) << "one page wide: every column on the first page";
  EXPECT_TRUE(pageTexts[0].contains("Kostenpost 1"));
  // 101,25 is January's amount in row 1, written with the Dutch decimal comma.
  EXPECT_TRUE(pageTexts[0].contains("100,25") || pageTexts[0].contains("101,25"));
  EXPECT_TRUE(pageTexts[1].contains("Januari")) << "column headers repeat on every page";
  // The last row is present, so the printing ran on to the end of the table.
  EXPECT_TRUE(text.contains("Kostenpost 150"));
  EXPECT_TRUE(test::MissingColumnHeaders(g->Model(), text).isEmpty());
  for (int p = 0; p < pageTexts.size(); ++p) {
    EXPECT_TRUE(pageTexts[p].contains(QString("Pagina -%1-").arg(p + 1))) << "page " << p + 1;
    EXPECT_TRUE(pageTexts[p].contains("Geprint op 05-03-2026 met Kasvolo, (C)2026"));
  }
}

// A table far wider than the page, printed "Naar 1 pagina breed schalen" with "Kolombreedtes
// optimaliseren" and the automatic font as the print dialog offers them, on a standing and on a
// lying page: on the rendered page every text lies whole inside its own cell: no amount cut to
// its last digits or printed over its euro sign, no row over the next.
TEST(GridPrinting, AWideTableFittedToOnePageKeepsEveryTextInsideItsCell) {
  ScriptedDialogHost host;
  auto g = test::MakeGridView(12, 15, cfCurrency, 900, 400);
  TKVGridModel& m = g->Model();
  m.SetColumnType(0, cfText);
  m.CellData(0, 0) = "Kostenpost";
  for (int c = 1; c <= 15; ++c) m.CellData(c, 0) = "Periode " + std::to_string(c);
  for (int r = 1; r <= 12; ++r) {
    m.CellData(0, r) = "Vaste lasten " + std::to_string(r);
    // Odd rows are positive and even rows negative: column 1 has 3280 + 125.5 + 1 = 3406.50 in row
    // 1 and -3407.50 in row 2. The minus sign makes the texts wider still.
    for (int c = 1; c <= 15; ++c) m.CellData(c, r) = (r % 2 == 0 ? -1 : 1) * (3280.0 + 125.5 * c + r);
  }
  m.CellData(3, 4) = -3280.0;
  // The table is 130 + 15 * 90 = 1480 pixels wide.
  m.ColWidths.assign(16, 90);
  m.ColWidths[0] = 130;
  g->Invalidate();
  TFixedClock clock(EncodeDate(2026, 3, 5));
  // Each orientation gets its own printer, book and list of cells, so nothing carries over from
  // the first round to the second.
  for (const bool portrait : {true, false}) {
    SCOPED_TRACE(portrait ? "staand" : "liggend");
    const std::string name = portrait ? "grid_print_wide_staand" : "grid_print_wide_liggend";
    const std::filesystem::path pdf = test::ShotPath(name + ".pdf");
    std::filesystem::remove(pdf);
    QPrinter paper(QPrinter::HighResolution);
    paper.setOutputFormat(QPrinter::PdfFormat);
    paper.setOutputFileName(QString::fromStdString(pdf.string()));
    paper.setPageSize(QPageSize(QPageSize::A4));
    paper.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    // The page's orientation is the one the window's print settings keep.
    Book book;
    TPrintSettingsRec kept;
    kept.Portrait = portrait ? 1 : 0;
    // Stored under 1, the same number the job below passes as its Tag.
    PutPrintSettings(book.Tables, 1, kept);
    TQtPrinting printing(g.get(), clock, m.FormatSettings, &paper);
    TKVGridPrinter printer(m, printing.Engine);
    printer.ScreenPixelsPerInch = g->logicalDpiX();
    std::vector<test::TPrintedCell> cells;
    // Has to be set up before the job runs: the cells are noted while they are printed, and the
    // list must live until the comparison at the end.
    test::RecordPrintedCells(printer, m, paper, cells);
    // Shows that the dialog did appear; otherwise the checks inside the handler would be skipped
    // without a failure.
    bool asked = false;
    test::WhenModalShows([&](QWidget* w) {
      auto* d = qobject_cast<TPrintOptionsForm*>(w);
      ASSERT_NE(d, nullptr);
      asked = true;
      // A radio button or check box reacts only on its mark and text, so the click goes near the
      // left edge; the middle of a wide control could miss both. This choice comes first because
      // AutoFitCB is disabled until one page wide is chosen.
      QTest::mouseClick(d->OnePageRB, Qt::LeftButton, {}, QPoint(4, d->OnePageRB->height() / 2));
      // A click on a check box toggles it, so it is clicked only when it is off. The radio buttons
      // need no such test, as a second click leaves them on.
      if (!d->AutoFitCB->isChecked()) QTest::mouseClick(d->AutoFitCB, Qt::LeftButton, {}, QPoint(4, d->AutoFitCB->height() / 2));
      QTest::mouseClick(d->FontAutoRB, Qt::LeftButton, {}, QPoint(4, d->FontAutoRB->height() / 2));
      EXPECT_TRUE(d->OnePageRB->isChecked());
      EXPECT_TRUE(d->AutoFitCB->isChecked());
      EXPECT_TRUE(d->FontAutoRB->isChecked());
      d->PrintBut->click();
    });
    ASSERT_TRUE(PrintGridJob(book, printing.Engine, {.Tag = 1, .Module = "Test", .Title = "Kosten per periode"}, m, printer));
    EXPECT_TRUE(asked);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // pdfinfo gives width x height in points, 595 x 842 for a standing A4. The longer side is
    // therefore the second number when standing and the first when lying.
    const QString size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)")
                             .match(RunTool("pdfinfo", {QString::fromStdString(pdf.string())}))
                             .captured(portrait ? 2 : 1);
    EXPECT_EQ(size.toDouble(), 842) << "the longer side upright when standing, across when lying";
    RunTool("pdftoppm", {"-png", "-r", "90", "-f", "1", "-l", "1", QString::fromStdString(pdf.string()),
                         QString::fromStdString(test::ShotPath(name).string())});
    // 12 rows and 15 columns plus the fixed ones make 13 * 16 = 208 cells. With fewer recorded,
    // the comparison below would not cover the whole table.
    ASSERT_GE(cells.size(), 13u * 16u) << "every cell of the table printed";
    // Compares where the words stand in the finished PDF with the cell areas noted during
    // printing.
    const QStringList faults = test::TextsOutsideTheirCells(test::PdfWords(pdf), cells);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first: " << faults.mid(0, 6).join("\n").toStdString();
  }
}

// A PDF print without a file asks for one every time, and always in the desktop's documents
// folder (the folder the exports use), under the window's title; a name the user types lands in
// that folder too, and the box afterwards names the file written. Nothing of one job's file is
// kept for the next.
TEST(GridPrinting, EveryPdfPrintAsksForItsFileInTheDocumentsFolder) {
  namespace fs = std::filesystem;
  ScriptedDialogHost host;
  // In the file the space is written with a backslash before it, which the lookup has to take out
  // to arrive at "Mijn papieren".
  TDocumentsHome machine("XDG_DOCUMENTS_DIR=\"$HOME/Mijn\\ papieren\"");
  const fs::path& home = machine.home.Path();
  fs::create_directories(home / "Mijn papieren");
  const QString docs = QString::fromStdString((home / "Mijn papieren").string());
  // Fatal on failure: if the lookup did not follow the test's own home, the prints below would
  // land in the real documents folder.
  ASSERT_EQ(QString::fromStdString(GetSpecialFolder(TSpecialFolder::Personal)), docs);

  auto g = CostsGrid();
  g->setWindowTitle("Kosten per maand");
  QPrinter printer(QPrinter::HighResolution);
  PdfPrinterWithoutFile(printer);
  // The same printer serves both rounds, so a file name left behind by the first would show up in
  // the second.
  g->Printer = &printer;

  // The first time the user takes the name offered, the second time types another.
  const QStringList typed{QString(), "Tweede afdruk"};
  QStringList asked;
  for (const QString& name : typed) {
    test::WhenModalShows([&](QWidget* w) {
      auto* options = qobject_cast<TPrintOptionsForm*>(w);
      ASSERT_NE(options, nullptr);
      test::WhenModalShows([&](QWidget* d) {
        auto* files = qobject_cast<QFileDialog*>(d);
        ASSERT_NE(files, nullptr);
        // value(0) gives an empty text when nothing is selected, so that case fails in the
        // comparison below instead of crashing here.
        asked << files->windowTitle() + " | " + files->directory().absolutePath() + " | " +
                     files->selectedFiles().value(0);
        // This is the object name of the name box in Qt's own file dialog; a native dialog would
        // have no such child.
        auto* edit = files->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        if (!name.isEmpty()) {
          // The offered name is selected first so that typing replaces it.
          edit->selectAll();
          QTest::keyClicks(edit, name);
        }
        QTest::keyClick(edit, Qt::Key_Return);
      });
      options->PrintBut->click();
    });
    EXPECT_TRUE(g->PrintTable());
  }
  const QString offered = "PDF opslaan als | " + docs + " | " + docs + "/Kosten per maand.pdf";
  // The second offer equals the first, so the name typed in round two did not depend on, or
  // change, what is proposed.
  EXPECT_EQ(asked, (QStringList{offered, offered}));
  EXPECT_TRUE(fs::exists(home / "Mijn papieren" / "Kosten per maand.pdf"));
  // The user typed no extension; ".pdf" was added to the name.
  EXPECT_TRUE(fs::exists(home / "Mijn papieren" / "Tweede afdruk.pdf"));
  EXPECT_EQ(host.Messages(),
            (std::vector<std::string>{
                "De afdruk is als PDF opgeslagen in \"" + (home / "Mijn papieren" / "Kosten per maand.pdf").string() + "\".",
                "De afdruk is als PDF opgeslagen in \"" + (home / "Mijn papieren" / "Tweede afdruk.pdf").string() + "\"."}));
  // Still empty after two prints, which is why the next one will ask again.
  EXPECT_TRUE(printer.outputFileName().isEmpty());
}

// A desktop whose documents folder is named but not made yet: the PDF's file dialog proposes that
// folder, made now, and not the folder the user's last file dialog showed (the bank statements of
// an import).
TEST(GridPrinting, APdfIsProposedInTheDocumentsFolderAlsoBeforeItExists) {
  namespace fs = std::filesystem;
  ScriptedDialogHost host;
  TDocumentsHome machine("XDG_DOCUMENTS_DIR=\"$HOME/Documenten\"");
  const fs::path& home = machine.home.Path();
  const fs::path statements = home / "Afschriften";
  fs::create_directories(statements);
  test::WriteFileBytes(statements / "ing.csv", "\"Datum\"\n");
  // Makes the folder of the bank statements the one last used in a file dialog, the wrong answer
  // this test has to tell apart from the right one.
  test::ChooseFileIn(statements, "ing.csv");
  // The test means nothing if the folder already exists, so this is checked before printing.
  ASSERT_FALSE(fs::exists(home / "Documenten"));

  auto g = CostsGrid();
  g->setWindowTitle("Kosten per maand");
  QPrinter printer(QPrinter::HighResolution);
  PdfPrinterWithoutFile(printer);
  g->Printer = &printer;
  QString folder;
  test::WhenModalShows([&](QWidget* w) {
    auto* options = qobject_cast<TPrintOptionsForm*>(w);
    ASSERT_NE(options, nullptr);
    test::WhenModalShows([&](QWidget* d) {
      auto* files = qobject_cast<QFileDialog*>(d);
      ASSERT_NE(files, nullptr);
      folder = files->directory().absolutePath();
      // Return straight away accepts the folder and name as proposed.
      QTest::keyClick(files->findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
    });
    QTest::mouseClick(options->PrintBut, Qt::LeftButton);
  });
  EXPECT_TRUE(g->PrintTable());
  EXPECT_EQ(folder.toStdString(), (home / "Documenten").string());
  EXPECT_TRUE(fs::exists(home / "Documenten" / "Kosten per maand.pdf"));
  EXPECT_FALSE(fs::exists(statements / "Kosten per maand.pdf"));
}

// The printer has its file name already, so the options dialog is the only one to answer, and
// PrintTable must report the refusal by returning false.
TEST(GridPrinting, CancelInThePrintDialogWritesNothing) {
  ScriptedDialogHost host;
  auto g = CostsGrid();
  const std::filesystem::path pdf = test::ShotPath("grid_print_cancelled.pdf");
  // Cleared first, so that a file found afterwards can only come from this print.
  std::filesystem::remove(pdf);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  g->Printer = &printer;
  test::WhenModalShows([](QWidget* d) { qobject_cast<QDialog*>(d)->reject(); });
  EXPECT_FALSE(g->PrintTable());
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST(PrintOptionsForm, ShowsTheSettingsItIsGivenAndTakesTypedPercentages) {
  test::RecordingPrintDevice device;
  TPrintOptionsJob job;
  job.Settings.FontScale = 25;
  job.Settings.PageScale = 20;
  job.Settings.ShowFontScale = 1;
  job.Settings.ShowPageScale = 1;
  job.Settings.ShowPrintSelection = 0;
  job.Settings.OnePageWide = 0;
  job.Settings.AutoFontScale = 0;
  int estimates = 0;
  // A stand-alone estimate that is easy to predict: a tenth of the page percentage in height and
  // one page in width, so 20 % gives 2 pages high and 150 % gives 15.
  job.Estimator = [&](int, int, const TPrintSettingsRec& s, int& high, int& wide, int, int, int) {
    ++estimates;
    high = s.PageScale / 10;
    wide = 1;
  };
  TPrintOptionsForm form(device, job);
  form.show();
  QApplication::processEvents();
  EXPECT_EQ(form.FontUD->value(), 100) << "25 % lies outside the font range";
  EXPECT_EQ(form.PageUD->value(), 20);
  EXPECT_TRUE(form.FontPanel->isVisible());
  EXPECT_FALSE(form.SelectionPanel->isVisible());
  EXPECT_TRUE(form.ManualRB->isChecked());
  EXPECT_TRUE(form.PageUD->isEnabled());
  EXPECT_TRUE(form.FontUD->isEnabled());
  EXPECT_FALSE(form.AutoFitCB->isEnabled());
  // The label puts width before height, here 1 wide and 20 / 10 = 2 high.
  EXPECT_EQ(form.EstimateLabel->text(), "% (1 x 2 pagina's [bxh])");
  EXPECT_EQ(form.PrinterName->text(), "Testprinter");
  EXPECT_EQ(form.Orientation->text(), "Staand");

  // Typing 25 changes nothing, 150 moves the up-down and recomputes, letters are ignored.
  QLineEdit* edit = form.PageUD->findChild<QLineEdit*>();
  // Sends real key presses to the line edit inside the box, so the form sees the text grow one
  // character at a time.
  auto type = [&](const QString& text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
  };
  // Taken after the form is shown, because opening it already asked for an estimate.
  const int before = estimates;
  form.PageUD->setFocus();
  type("25");
  EXPECT_EQ(form.PageUD->value(), 20);
  EXPECT_EQ(form.EstimateLabel->text(), "% (1 x 2 pagina's [bxh])");
  type("150");
  EXPECT_EQ(form.PageUD->value(), 150);
  EXPECT_EQ(form.EstimateLabel->text(), "% (1 x 15 pagina's [bxh])");
  // Only more, not an exact number: the text arrives per character, and the count of
  // recalculations on the way does not matter.
  EXPECT_GT(estimates, before);
  type("ab");
  EXPECT_EQ(form.PageUD->value(), 150);

  form.OnePageRB->setChecked(true);
  // One page wide leaves no percentage to choose, while optimizing the column widths becomes
  // possible only now.
  EXPECT_FALSE(form.PageUD->isEnabled());
  EXPECT_TRUE(form.AutoFitCB->isEnabled());
  form.FontAutoRB->setChecked(true);
  EXPECT_FALSE(form.FontUD->isEnabled());
  form.LMarginUD->setValue(35);
  form.PrintBut->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.Settings.LeftMargin, 35);
  EXPECT_EQ(form.Settings.OnePageWide, 1);
  EXPECT_EQ(form.Settings.AutoFontScale, 1);
  // The corrected 100 is what comes back, not the 25 the form was given.
  EXPECT_EQ(form.Settings.FontScale, 100);
}

TEST(PrintOptionsForm, ProgressWindowFollowsThePages) {
  QWidget owner;
  TQtPrintWindows windows(&owner);
  windows.ShowProgress();
  ASSERT_NE(windows.Progress(), nullptr);
  EXPECT_EQ(windows.Progress()->windowTitle(), "Afdrukken");
  EXPECT_TRUE(windows.Progress()->isVisible());
  EXPECT_EQ(windows.Progress()->PageLabel->text(), "1");
  EXPECT_EQ(windows.Progress()->Label1->text(), "Even geduld A.U.B.");
  windows.ProgressPage(3);
  EXPECT_EQ(windows.Progress()->PageLabel->text(), "3");
  // A QPointer becomes null when its object is deleted, so it can be checked after the window is
  // gone.
  QPointer<TPrintForm> progress = windows.Progress();
  windows.CloseProgress();
  QApplication::processEvents();
  // processEvents leaves deferred deletions waiting when no event loop is running, so they are
  // delivered here by hand.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(progress.isNull()) << "the window lives exactly as long as the job";
}

}  // namespace
}  // namespace kv
