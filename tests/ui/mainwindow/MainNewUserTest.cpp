// What a new household meets in the running program, each driven from the main window as the
// user does it: printing a list to the PDF printer, opening a protected book, closing the list
// with Escape and exporting the list to a spreadsheet on a desktop without a spreadsheet program.
#include <QMessageBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <map>

#include "MainListFixture.h"
#include "PdfTools.h"
#include "engine/components/grid/KVGridDefaults.h"
#include "engine/platform/KVColors.h"
#include "engine/core/records/KVOpties.h"
#include "engine/storage/KVBookFormat.h"
#include "engine/storage/KVOptiesDefaults.h"
#include "ui/components/grid/TKVDGOptiesForm.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/QtPrintDevice.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/mainwindow/KZDialogHost.h"
#include "ui/mainwindow/TKVWizForm.h"
#include "ui/storage/TPasswordDlg.h"
#include "ui/storage/TPasswordDlg1.h"

namespace kv {
using test::InList;
using test::ListAction;
using test::MainCommands;

namespace {

// The program's printer as a desktop without printers has it: the PDF printer with no file.
class NewUserPdfPrinter {
public:
  NewUserPdfPrinter() {
    QPrinter& p = ProgramPrinter();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QString());
    p.setPageSize(QPageSize(QPageSize::A4));
  }
  ~NewUserPdfPrinter() { ProgramPrinter().setOutputFileName(QString()); }
  NewUserPdfPrinter(const NewUserPdfPrinter&) = delete;
  NewUserPdfPrinter& operator=(const NewUserPdfPrinter&) = delete;
};

// Pixels of a light blue (much green and blue, little red) on a rendered page.
int NewUserLightBluePixels(const QImage& page) {
  int n = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      if (c.red() < 120 && c.green() > 170 && c.blue() > 170) ++n;
    }
  return n;
}

// Escape as the user presses it, on whatever has the keys in the window once it is active.
void NewUserPressEscape(QWidget* window) {
  test::RunUntil([window]() { return window->isActiveWindow(); }, 5000);
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key_Escape);
}

// The contrast of the text painted in `area` of `img`, as the accessibility guidelines measure
// it: the area's most common colour is the background, the pixel that stands out most from it
// belongs to the text. 0 for an area without text.
double NewUserTextContrast(const QImage& img, const QRect& area) {
  std::map<QRgb, int> counts;
  const QRect r = area.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) ++counts[img.pixel(x, y) & 0xFFFFFF];
  if (counts.empty()) return 0;
  QRgb background = 0;
  int most = -1;
  for (const auto& [rgb, n] : counts)
    if (n > most) most = n, background = rgb;
  const auto colour = [](QRgb c) { return static_cast<TColor>(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16)); };
  double best = 0;
  for (const auto& [rgb, n] : counts) best = std::max(best, ContrastRatio(colour(rgb), colour(background)));
  return best;
}

// The colours of the list window as the program's own settings give them.
void NewUserDefaultListColours(TOpties& o) {
  TOpties d;
  SetDefaultOptions(d);
  o.GridFont = d.GridFont;
  o.GridFixedFont = d.GridFixedFont;
  o.ColorGridcell = d.ColorGridcell;
  o.ColorGridSelCell = d.ColorGridSelCell;
  o.ColorFixedCell = d.ColorFixedCell;
  o.GridPosCurrencyColor = d.GridPosCurrencyColor;
  o.GridNegCurrencyColor = d.GridNegCurrencyColor;
  o.PrintCurrenciesInBW = d.PrintCurrenciesInBW;
  o.GridBgColor1 = d.GridBgColor1;
  o.GridBgColor2 = d.GridBgColor2;
  o.GridSelRowColor = d.GridSelRowColor;
  o.DefGridFixedMarkedColor = d.DefGridFixedMarkedColor;
  o.UseFixedGridBM = d.UseFixedGridBM;
  o.FixedGridCellShadow = d.FixedGridCellShadow;
  o.GridLineColor = d.GridLineColor;
}

}  // namespace

TEST_F(MainCommands, EveryTextOfTheListWindowIsReadableInTheProgramsColours) {
  auto form = Start({book});
  NewUserDefaultListColours(form->run.book.Opties);
  struct TSeen {
    std::string where;
    double contrast;
  };
  std::vector<TSeen> seen;
  InList(*form, "All_OSList", [&](TKZOverlijstForm& list) {
    TKVGrid* grid = list.DataGrid1;
    TKVGridModel& m = grid->Model();
    ASSERT_GE(m.GetRows(), 4);
    const int selected = 2;
    m.SetCurrentRow(selected);
    grid->setFocus();
    grid->viewport()->repaint();
    const QImage shot = grid->viewport()->grab().toImage();
    test::SaveShot(&list, "list_all_default_colours");
    for (int row = 0; row < std::min(m.GetRows(), 8); ++row)
      for (int col = 1; col < m.GetColumns(); ++col) {
        TRect r;
        if (m.GetCellText(ctmScreen, m.GetDataRow(row), col).empty() || !grid->CellRect(col, row, r)) continue;
        const std::string where = (row == 0 ? "header" : row == selected ? "selected row" : "row " + std::to_string(row)) +
                                  ", column " + std::to_string(col) + " \"" + m.GetCellText(ctmScreen, m.GetDataRow(row), col) + "\"";
        seen.push_back({where, NewUserTextContrast(shot, QRect(r.Left + 1, r.Top + 1, r.Width() - 2, r.Height() - 2))});
      }
    // The totals and the count below the list.
    for (const char* name : {"TotInkStr", "TotUitStr", "HSaldoStr", "StartSaldoStr", "NrsLabel", "SaldoInfoLabel"}) {
      auto* label = list.findChild<QLabel*>(name);
      if (!label || !label->isVisible() || label->text().isEmpty()) continue;
      const QImage img = label->grab().toImage();
      seen.push_back({name, NewUserTextContrast(img, img.rect())});
    }
  });
  ASSERT_GT(seen.size(), 10u);
  bool header = false, selectedRow = false;
  for (const auto& s : seen) {
    EXPECT_GE(s.contrast, kGridTextContrast) << s.where;
    header = header || s.where.rfind("header", 0) == 0;
    selectedRow = selectedRow || s.where.rfind("selected row", 0) == 0;
  }
  EXPECT_TRUE(header);
  EXPECT_TRUE(selectedRow);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheListWindowFitsTheScreenShowsTheDetailsOfItsRowAndCountsTheCellsOfItsSelection) {
  auto form = Start({book});
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QRect frame;
  std::string detail, highlighted;
  std::vector<std::string> statistics;
  InList(*form, "Bron_OSList", [&](TKZOverlijstForm& list) {
    QApplication::processEvents();
    frame = list.frameGeometry();
    // The source list opens on its latest transaction; the details are those of that row.
    list.List.Settings.ShowDetails = true;
    TKVGridModel& m = list.DataGrid1->Model();
    const int descriptionCol = list.List.GridColumnOf(1);
    highlighted = m.GetCellText(ctmScreen, m.GetDataRow(m.Row), descriptionCol);
    if (auto* l = list.findChild<QLabel*>("OmschrLab")) detail = l->text().toStdString();
    // A right-aligned account number wider than its column shows its beginning: the dense
    // start of a text paints far more than its sparse end would.
    const int accountCol = list.List.GridColumnOf(list.List.Kind() == TOverLijstKind::Bron ? 9 : 10);
    ASSERT_GT(accountCol, 0);
    const int stored = m.GetDataRow(1);
    m.ColWidths[static_cast<std::size_t>(accountCol)] = 60;
    const auto inked = [&](const std::string& text) {
      m.CellData(accountCol, stored) = text;
      list.DataGrid1->Invalidate();
      list.DataGrid1->ScrollIntoView(accountCol, 1);
      list.DataGrid1->viewport()->repaint();
      TRect r;
      if (!list.DataGrid1->CellRect(accountCol, 1, r)) {
        ADD_FAILURE() << "the account column is not on the screen";
        return 0;
      }
      const QImage img = list.DataGrid1->viewport()->grab().toImage();
      const QRgb background = img.pixel(r.Left + 2, r.Top + 1);
      int n = 0;
      for (int y = r.Top + 1; y < r.Bottom - 1; ++y)
        for (int x = r.Left + 1; x < r.Right - 1; ++x)
          if (qGray(img.pixel(x, y)) < qGray(background) - 60) ++n;
      return n;
    };
    const std::string dots(40, '.');
    const int sparse = inked(dots + dots);
    const int dense = inked("MMMMMMMMMMMM" + dots);
    EXPECT_GT(sparse, 0);
    EXPECT_GT(dense, 2 * sparse) << "the number is cut at its left: " << dense << " / " << sparse;
    // "Tabel Opties" on its statistics page counts the selected row's cells by kind.
    test::WhenShown<TKVDGOptiesForm>([&](TKVDGOptiesForm* options) {
      options->PageControl1->setCurrentIndex(4);
      QApplication::processEvents();
      for (const QString& line : options->StatsMemo->toPlainText().split('\n')) statistics.push_back(line.toStdString());
      options->OKButton->click();
    });
    list.DataGrid1->setFocus();
    QTest::keyClick(list.DataGrid1, Qt::Key_F8);
  });
  EXPECT_TRUE(area.contains(frame)) << "window " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                    << frame.height() << " on " << area.width() << "x" << area.height();
  EXPECT_FALSE(highlighted.empty());
  EXPECT_EQ(detail, highlighted);
  ASSERT_GE(statistics.size(), 5u);
  const auto number = [](const std::string& line) { return std::atoi(line.substr(line.find(':') + 1).c_str()); };
  const int cells = number(statistics[0]);
  EXPECT_GE(cells, 1) << statistics[0];
  // Empty, numbers and text make up every cell (whole numbers are among the numbers).
  EXPECT_EQ(number(statistics[1]) + number(statistics[3]) + number(statistics[4]), cells)
      << statistics[0] << " / " << statistics[1] << " / " << statistics[3] << " / " << statistics[4];
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, APrintToThePdfPrinterAsksForItsFileSaysWhereItWentAndPrintsReadably) {
  auto form = Start({book});
  NewUserPdfPrinter pdfPrinter;
  const fs::path pdf = fs::path(test::ShotPath("list_all_print_asked.pdf"));
  fs::remove(pdf);
  std::string title, proposedFolder, proposedName;
  bool asked = false;
  InList(*form, "All_OSList", [&](TKZOverlijstForm& list) {
    title = list.windowTitle().toStdString();
    test::WhenShown<TPrintOptionsForm>([&](TPrintOptionsForm* d) {
      test::WhenModalShows([&](QWidget* w) {
        auto* save = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(save, nullptr) << w->metaObject()->className();
        asked = true;
        proposedFolder = save->directory().absolutePath().toStdString();
        proposedName = save->findChild<QLineEdit*>("fileNameEdit")->text().toStdString();
        save->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(pdf.string()));
        static_cast<QDialog*>(save)->accept();
      });
      d->PrintBut->click();
    });
    ListAction(list, "PrintTable")->trigger();
  });
  ASSERT_TRUE(asked) << "the PDF printer printed without asking where to";
  EXPECT_EQ(proposedFolder, (dir / "home" / "Documents").string());
  // The title without what a file name cannot hold (its colon).
  std::string bareTitle = title;
  std::erase(bareTitle, ':');
  EXPECT_EQ(proposedName, bareTitle + ".pdf");
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(host.LastBox().message, "De afdruk is als PDF opgeslagen in \"" + pdf.string() + "\".");
  EXPECT_EQ(ProgramPrinter().outputFileName(), QString()) << "the next print asks again";

  const QString pdfName = QString::fromStdString(pdf.string());
  const QString text = test::RunTool("pdftotext", {"-layout", pdfName, "-"});
  EXPECT_TRUE(text.contains(QString::fromStdString(title.substr(0, 20)))) << text.toStdString();
  // The first page as paper shows it: its texts are dark, none in the screen's light blue.
  const QString png = QString::fromStdString(test::ShotPath("list_all_print_asked_page").string());
  test::RunTool("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", pdfName, png});
  QImage page(png + ".png");
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(NewUserLightBluePixels(page), 0);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, APrintToThePdfPrinterCancelledAtItsFileWritesNothing) {
  auto form = Start({book});
  NewUserPdfPrinter pdfPrinter;
  bool asked = false;
  InList(*form, "All_OSList", [&](TKZOverlijstForm& list) {
    test::WhenShown<TPrintOptionsForm>([&](TPrintOptionsForm* d) {
      test::WhenModalShows([&](QWidget* w) {
        asked = qobject_cast<QFileDialog*>(w) != nullptr;
        static_cast<QDialog*>(w)->reject();
      });
      d->PrintBut->click();
    });
    ListAction(list, "PrintTable")->trigger();
  });
  EXPECT_TRUE(asked);
  for (const auto& b : host.Boxes()) EXPECT_EQ(b.message.find("PDF"), std::string::npos) << b.message;
  for (const auto& e : fs::recursive_directory_iterator(dir / "home"))
    EXPECT_NE(e.path().extension(), ".pdf") << e.path();
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, AProtectedBooksPasswordWindowComesInFrontOfTheProgressWindow) {
  {
    auto form = Start({book});
    form->run.FileState.CurrentPassword = "geheim";
    form->run.FileState.FullPassword = "geheim";
    form->run.FileState.IsAESBook = true;
    form->close();
  }
  // The program's own dialog host, with its progress window, while the book opens.
  TKZDialogHost programHost;
  InstallDialogHost(&programHost);
  bool asked = false, progressShown = false, progressOnTop = true, passwordActive = false, fieldHasKeys = false;
  test::WhenModalShows([&](QWidget* w) {
    auto* dlg = qobject_cast<TPasswordDlg*>(w);
    ASSERT_NE(dlg, nullptr) << w->metaObject()->className();
    asked = true;
    test::RunUntil([&]() { return QApplication::activeWindow() == dlg; }, 5000);
    QDialog* progress = programHost.ProgressWindow();
    progressShown = progress && progress->isVisible();
    progressOnTop = progress && (progress->windowFlags() & Qt::WindowStaysOnTopHint);
    passwordActive = QApplication::activeWindow() == dlg;
    fieldHasKeys = QApplication::focusWidget() == dlg->Password;
    test::SaveShot(dlg, "password_over_progress");
    // Then the reading says once that the book holds bookings after the computer's date.
    test::WhenModalShows([](QWidget* box) {
      auto* mb = qobject_cast<QMessageBox*>(box);
      ASSERT_NE(mb, nullptr) << box->metaObject()->className();
      EXPECT_TRUE(mb->text().contains(QString::fromUtf8(kClockBehindBook.data(), kClockBehindBook.size())));
      mb->accept();
    });
    dlg->Password->setText("geheim");
    dlg->OKBut->click();
  });
  auto again = Start({book});
  InstallDialogHost(&host);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(progressShown) << "the password is asked while the book is being opened";
  EXPECT_FALSE(progressOnTop) << "the progress window stays in front of the password window";
  EXPECT_TRUE(passwordActive);
  EXPECT_TRUE(fieldHasKeys);
  EXPECT_EQ(Current(*again), book);
  EXPECT_GT(again->run.book.WOS.Count(), 0);
  again->run.SaveOnClose = false;
  again->close();
}

// "Wachtwoord wijzigen" as the user does it: the new password typed twice, the AES box ticked
// ("Nee" to the warning first, then "Ja"), OK, and the program closed with saving. The book is an
// AES book from then on: its password as typed opens it, the same letters in small ones do not.
TEST_F(MainCommands, AnAesPasswordChosenInWachtwoordWijzigenIsKeptWhenTheBookIsSaved) {
  const QString typed = "Geheim#2027";
  {
    auto form = Start({book});
    bool asked = false, checkedAfterNee = true, checkedAfterJa = false;
    test::WhenModalShows([&](QWidget* w) {
      auto* dlg = qobject_cast<TPasswordDlg1*>(w);
      ASSERT_NE(dlg, nullptr) << w->metaObject()->className();
      asked = true;
      QTest::mouseClick(dlg->Password, Qt::LeftButton);
      QTest::keyClicks(dlg->Password, typed);
      QTest::mouseClick(dlg->ConfPswd, Qt::LeftButton);
      QTest::keyClicks(dlg->ConfPswd, typed);
      // On the box itself: the widget reaches further than its text.
      const QPoint box(8, dlg->AESCB->height() / 2);
      host.Answer(mrNo);
      QTest::mouseClick(dlg->AESCB, Qt::LeftButton, {}, box);
      checkedAfterNee = dlg->AESCB->isChecked();
      host.Answer(mrYes);
      QTest::mouseClick(dlg->AESCB, Qt::LeftButton, {}, box);
      checkedAfterJa = dlg->AESCB->isChecked();
      QTest::mouseClick(dlg->OKBut, Qt::LeftButton);
    });
    Run(*form, "ChangePassword2");
    EXPECT_TRUE(asked);
    EXPECT_FALSE(checkedAfterNee) << "\"Nee\" to the warning leaves the box empty";
    EXPECT_TRUE(checkedAfterJa);
    EXPECT_TRUE(host.AllAnswersUsed());
    for (const std::string& m : host.Messages()) EXPECT_NE(m, "Wachtwoord is niet veranderd!");
    form->close();  // closing saves the book
  }
  const std::string bytes = test::ReadFileBytes(book);
  ASSERT_GT(bytes.size(), 1700u);
  EXPECT_TRUE(ReadOpties(reinterpret_cast<const uint8_t*>(bytes.data()) + kSettingsOffset).UseRijndael);

  for (const QString& password : {QString("geheim#2027"), typed}) {
    SCOPED_TRACE(password.toStdString());
    const bool right = password == typed;
    if (!right) host.Answer(mrNo);  // "Nogmaals proberen?"
    test::WhenModalShows([password](QWidget* w) {
      auto* dlg = qobject_cast<TPasswordDlg*>(w);
      ASSERT_NE(dlg, nullptr) << w->metaObject()->className();
      QTest::keyClicks(dlg->Password, password);
      QTest::mouseClick(dlg->OKBut, Qt::LeftButton);
    });
    auto again = Start({book});
    EXPECT_EQ(Current(*again) == book, right);
    EXPECT_EQ(again->run.FileState.IsAESBook, right);
    again->run.SaveOnClose = false;
    again->close();
  }
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(MainCommands, EscapeClosesTheListWindowUnlessTheBookSwitchedThatOff) {
  // The shipped settings, as the installation puts them in the settings folder.
  fs::copy_file(test::ShareDir() / "KVDEFHC.SET", data + "KVData/KVDEFHC.SET");
  auto form = Start({book});
  // A new book takes the shipped settings; the sample book was kept with closing by Escape off.
  // Made with the wizard, as a new user does: a paying and a savings account.
  form->NewBookWizard = [&form](const std::string& name) {
    return ShowKVWizard(form->run.OpenContext, name, form.get());
  };
  test::WhenModalShows([](QWidget* w) {
    auto* dlg = qobject_cast<TNewFileDlgForm*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->NameEd->setText("Nieuw huishouden");
    test::WhenShown<TKVWizForm>([](TKVWizForm* wiz) {
      wiz->VolgendeBut->click();
      wiz->RekNaamEd->setText("Betaalrekening");
      wiz->SaldoEd->setText("250");
      wiz->RekVolgendeBut->click();
      wiz->RekNaamEd->setText("Spaarrekening");
      wiz->SaldoEd->setText("1000");
      wiz->RekVolgendeBut->click();
      wiz->FinishBut->click();
      wiz->OKBut->click();
    });
    dlg->WizardBut->click();
  });
  host.Answer(mrNo);  // no password for the new book
  Run(*form, "NewFile");
  ASSERT_EQ(Current(*form), data + "Nieuw huishouden.KVD");
  ASSERT_TRUE(form->run.book.Opties.EscCloseOverzicht);

  const struct {
    const char* what;
    bool escCloses;
    bool closes;
  } cases[] = {{"the settings of a new book", true, true}, {"the setting switched off", false, false}};
  for (const auto& c : cases) {
    form->run.book.Opties.EscCloseOverzicht = c.escCloses;
    bool stillOpen = false;
    const bool shown = test::DriveWindow<TKZOverlijstForm>([&form]() { Run(*form, "All_OSList"); },
                                                           [&](TKZOverlijstForm* list) {
                                                             NewUserPressEscape(list);
                                                             QApplication::processEvents();
                                                             stillOpen = list->isVisible();
                                                             if (stillOpen) list->reject();
                                                           });
    ASSERT_TRUE(shown) << c.what;
    EXPECT_EQ(!stillOpen, c.closes) << c.what;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.what;
  }
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, ASpreadsheetExportTheDesktopCannotOpenSaysWhereTheFileIs) {
  auto form = Start({book});
  std::string message;
  TMsgDlgType type = TMsgDlgType::mtCustom;
  InList(*form, "All_OSList", [&](TKZOverlijstForm& list) {
    // This desktop has no program for spreadsheets.
    list.DataGrid1->OpenDocument = [](const std::string&) { return false; };
    test::WhenShown<TKVDGOptiesForm>([&](TKVDGOptiesForm* options) {
      host.Clear();
      options->ExcelButton->click();
      if (host.Count() > 0) {
        message = host.LastBox().message;
        type = host.LastBox().type;
      }
      options->OKButton->click();
    });
    list.DataGrid1->setFocus();
    QTest::keyClick(list.DataGrid1, Qt::Key_F8);
  });
  const std::string file = (dir / "home" / "Documents" / "Kasvolo.xlsx").string();
  EXPECT_TRUE(fs::exists(file));
  EXPECT_NE(message.find("Bestand: " + file), std::string::npos) << message;
  EXPECT_NE(message.find("kon niet worden geopend"), std::string::npos) << message;
  EXPECT_EQ(message.find("OLE"), std::string::npos) << message;
  EXPECT_NE(type, TMsgDlgType::mtError) << "the export itself worked";
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheWizardWarnsOnLeavingAWrongIbanRefusesItAndWritesAmountsWithTheDecimalComma) {
  auto form = Start({book});
  form->NewBookWizard = [&form](const std::string& name) {
    return ShowKVWizard(form->run.OpenContext, name, form.get());
  };
  std::string secondAmount;
  int warnings = -1;
  test::WhenModalShows([&](QWidget* w) {
    auto* dlg = qobject_cast<TNewFileDlgForm*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->NameEd->setText("Met wizard");
    test::WhenShown<TKVWizForm>([&](TKVWizForm* wiz) {
      wiz->VolgendeBut->click();
      wiz->RekNaamEd->setText("Betaalrekening");
      // A typing error in the IBAN, then on to the amount as the user does: Tab, then Enter.
      wiz->RekNrEd->setFocus();
      wiz->RekNrEd->setText("NL91ABNA0417164301");
      QApplication::processEvents();
      QTest::keyClick(wiz->RekNrEd, Qt::Key_Tab);
      QApplication::processEvents();
      wiz->SaldoEd->setFocus();
      wiz->SaldoEd->setText("250");
      // Enter would store the account: the mistyped IBAN is refused then, and the page stays.
      QTest::keyClick(wiz->SaldoEd, Qt::Key_Return);
      QApplication::processEvents();
      EXPECT_EQ(wiz->SaldoEd->text().toStdString(), "250");
      warnings = 0;
      for (const auto& m : host.Messages())
        if (m.find("bevat geen geldig IBAN") != std::string::npos) ++warnings;
      // Corrected, Enter goes on to the next account.
      wiz->RekNrEd->setFocus();
      QTest::keyClick(wiz->RekNrEd, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(wiz->RekNrEd, "NL91ABNA0417164300");
      wiz->SaldoEd->setFocus();
      QApplication::processEvents();
      QTest::keyClick(wiz->SaldoEd, Qt::Key_Return);
      QApplication::processEvents();
      secondAmount = wiz->SaldoEd->text().toStdString();
      wiz->reject();
    });
    dlg->WizardBut->click();
  });
  Run(*form, "NewFile");
  ASSERT_TRUE(test::RunUntil([&]() { return warnings >= 0 && !QApplication::activeModalWidget(); }, test::kPatienceMs));
  EXPECT_EQ(warnings, 2) << "once as the field is left, once as the account is refused";
  EXPECT_EQ(secondAmount, "0,00");
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
