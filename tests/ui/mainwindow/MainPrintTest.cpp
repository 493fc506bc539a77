// The main window's printing commands as a user runs them from the ribbon: "Subpagina afdrukken"
// prints the sub-page shown through the print-options window into the program's printer (here a
// PDF file), "Printer setup" opens the set-up of that printer.
#include <QGroupBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabBar>
#include <cmath>

#include "MainCommandsFixture.h"
#include "PdfTools.h"
#include "engine/components/print/KVPrintEngine.h"
#include "ui/components/print/QtPrintDevice.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/mainwindow/TOptiesForm.h"
#include "ui/mainwindow/opties/TOptiesPrintenPage.h"

namespace kv {
using test::MainCommands;

namespace {

using test::PrinterToPdf;
using test::RunTool;

}  // namespace

// Reads the stored print settings before and after the command, takes the sheet's pixel size from
// the screen, and checks both against what the PDF tools report about the printed file.
TEST_F(MainCommands, SubpaginaAfdrukkenPrintsTheShownSubPageWithTitlesOnOnePageInItsOwnProportions) {
  auto form = Start({book});
  const fs::path pdf = test::ShotPath("subpagina_print.pdf");
  PrinterToPdf toPdf(pdf);
  // The main window's stored print settings offer every option; this print offers none.
  TPrintSettingsRec stored = GetPrintSettings(form->run.book.Tables, 1);
  // Every flag starts at 1, so the zeros found after printing can only come from the command
  // itself and not from settings that were already off.
  stored.ShowFontScale = stored.ShowPrintSelection = stored.ShowAutoFitColumns = stored.ShowPageScale = 1;
  stored.ShowPrintHeaders = 1;
  PutPrintSettings(form->run.book.Tables, 1, stored);

  const QTabBar* tabs = form->Werkblad->SubPagTabs;
  const QString subPage = tabs->tabText(tabs->currentIndex());
  ASSERT_FALSE(subPage.isEmpty());
  // Taken before printing, because this pixel size is what the picture in the PDF is compared
  // with.
  const QSize sheet = form->Werkblad->MFPaintbox->size();

  bool optionsShown = false;
  // Starts as true so that the test also fails when the options window never appears.
  bool anyOptionOffered = true;
  // Set up before the command runs, because the window opens while the command is still busy.
  test::WhenModalShows([&](QWidget* w) {
    auto* dialog = qobject_cast<TPrintOptionsForm*>(w);
    ASSERT_NE(dialog, nullptr);
    optionsShown = true;
    // Read while the window is still up: isVisible is false for every child of a hidden window, so
    // after the click this would prove nothing.
    anyOptionOffered = dialog->FontPanel->isVisible() || dialog->SelectionPanel->isVisible() ||
                       dialog->PagePanel->isVisible() || dialog->HeadersPanel->isVisible();
    dialog->PrintBut->click();
  });
  Run(*form, "PrintScreen");
  EXPECT_TRUE(optionsShown);
  EXPECT_FALSE(anyOptionOffered);
  const TPrintSettingsRec after = GetPrintSettings(form->run.book.Tables, 1);
  EXPECT_EQ(after.ShowFontScale + after.ShowPrintSelection + after.ShowAutoFitColumns + after.ShowPageScale +
                after.ShowPrintHeaders,
            0);
  ASSERT_TRUE(fs::exists(pdf));

  const QString pdfName = QString::fromStdString(pdf.string());
  const QString info = RunTool("pdfinfo", {pdfName});
  // Without a match captured(1) is empty and toInt gives 0, so missing output from the tool fails
  // here too.
  EXPECT_EQ(QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt(), 1) << info.toStdString();
  const QString text = RunTool("pdftotext", {"-layout", pdfName, "-"});
  EXPECT_TRUE(text.contains("Kasvolo Boekhouding: Jansen.KVD")) << text.toStdString();
  EXPECT_TRUE(text.contains(QString("Boekjaar: %1/Subpagina: %2").arg(form->run.session.CurBoekjaar).arg(subPage)))
      << text.toStdString();
  EXPECT_TRUE(text.contains("Pagina -1-"));

  // One picture of the worksheet, as large as on the screen, and as many dots per inch across
  // as down: the proportions are kept.
  const QStringList lines = RunTool("pdfimages", {"-list", pdfName}).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3) << "a header, a rule and one picture";
  // The listing pads its columns with spaces; simplified reduces each run to one, so the split
  // gives fixed positions: 3 and 4 are width and height in pixels, 12 and 13 the dots per inch
  // across and down.
  const QStringList cols = lines[2].simplified().split(' ');
  ASSERT_GE(cols.size(), 14);
  EXPECT_EQ(cols[3].toInt(), sheet.width());
  EXPECT_EQ(cols[4].toInt(), sheet.height());
  const double xppi = cols[12].toDouble();
  const double yppi = cols[13].toDouble();
  EXPECT_NEAR(xppi / yppi, 1.0, 0.01) << lines[2].toStdString();
  // It fills the width between the margins of the A4 page in its orientation, or its height.
  const double widthMM = sheet.width() / xppi * 25.4;
  // Pixels divided by dots per inch are inches, times 25.4 millimetres: 1000 pixels at 150 dots
  // per inch are about 169 mm.
  const double heightMM = sheet.height() / yppi * 25.4;
  const double pageWidthMM = after.Portrait ? 210 : 297;
  const double pageHeightMM = after.Portrait ? 297 : 210;
  const double areaWidthMM = pageWidthMM - after.LeftMargin - after.RightMargin;
  // A tall sheet is limited by the page height and stays narrower than the area, so a picture over
  // half the page high passes as well.
  EXPECT_TRUE(std::abs(widthMM - areaWidthMM) < 2 || heightMM > pageHeightMM / 2)
      << widthMM << " x " << heightMM << " mm";
  // The listing gives whole dots per inch; at 150 that rounding alone can shift a width of 190 mm
  // by about 0.6 mm, hence the spare millimetre.
  EXPECT_LE(widthMM, areaWidthMM + 1);
  EXPECT_LE(heightMM, pageHeightMM - after.BottomMargin);

  // Without -singlefile the tool adds the page number to the name, which is why the file looked
  // for ends in "-1.png".
  RunTool("pdftoppm",
          {"-png", "-r", "60", pdfName, QString::fromStdString(test::ShotPath("subpagina_print_page").string())});
  EXPECT_TRUE(fs::exists(test::ShotPath("subpagina_print_page-1.png")));
  form->close();
}

TEST_F(MainCommands, SubpaginaAfdrukkenCancelledInThePrintOptionsPrintsNothing) {
  auto form = Start({book});
  const fs::path pdf = test::ShotPath("subpagina_print_cancelled.pdf");
  PrinterToPdf toPdf(pdf);
  bool cancelled = false;
  test::WhenModalShows([&](QWidget* w) {
    auto* dialog = qobject_cast<TPrintOptionsForm*>(w);
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    // Reached only when the window was the print-options one, since a failed ASSERT leaves just
    // this lambda and the test body runs on.
    cancelled = true;
  });
  Run(*form, "PrintScreen");
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(fs::exists(pdf));
  form->close();
}

TEST_F(MainCommands, PrinterSetupOpensTheSetUpOfTheProgramsPrinter) {
  auto form = Start({book});
  QPrinter* shown = nullptr;
  test::WhenModalShows([&](QWidget* w) {
    auto* dialog = qobject_cast<QPrintDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    shown = dialog->printer();
    dialog->reject();
  });
  Run(*form, "ChangePrinterSettings");
  // Compares addresses: the dialog must work on the program's own printer object, not on a copy
  // with equal settings.
  EXPECT_EQ(shown, &ProgramPrinter());
  form->close();
}

TEST_F(MainCommands, TheOptionsWindowsPrinterButtonOpensTheSameSetUp) {
  auto form = Start({book});
  QPrinter* shown = nullptr;
  bool enabled = false;
  test::WhenModalShows([&](QWidget* w) {
    auto* options = qobject_cast<TOptiesForm*>(w);
    ASSERT_NE(options, nullptr);
    enabled = options->Printen->PrinterBut->isEnabled();
    // A second handler, set up inside the first, because the set-up window opens on top of the
    // options window during the click below.
    test::WhenModalShows([&](QWidget* d) {
      auto* dialog = qobject_cast<QPrintDialog*>(d);
      ASSERT_NE(dialog, nullptr);
      shown = dialog->printer();
      dialog->reject();
    });
    // A disabled button ignores click(), and then shown stays null.
    options->Printen->PrinterBut->click();
    options->CancelBut->click();
  });
  Run(*form, "ChangeSettings");
  EXPECT_TRUE(enabled);
  EXPECT_EQ(shown, &ProgramPrinter());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
