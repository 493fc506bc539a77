// The tool windows as a user reaches them in the running program: the main window on the sample
// book with its long-lived calculator, notes window and calendar, each tool opened from its
// ribbon command (the calculator, the date calculator, the calendar and from there the holiday
// editor with its day dialog), worked through the program's own table and date field, with
// the program's default settings. Also the welcome window's pointer to the ribbon's file tab.
#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include "GridClicks.h"
#include "GuiTestUtil.h"
#include "PdfTools.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "TypingUtil.h"
#include "UserMachine.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/tools/holidays/KVFeestdagenEdit.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/mainwindow/KVProgramMain.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/planning/TPlanningLaunchers.h"
#include "ui/mainwindow/ribbon/MainRibbon.h"
#include "ui/components/ribbon/TRibButton.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/tools/calendar/TCalForm.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/tools/calculator/TCalcForm.h"
#include "ui/tools/calculator/TCalcOptiesForm.h"
#include "ui/tools/calendar/TDateDeltasForm.h"
#include "ui/tools/connections/TEditVerbForm.h"
#include "ui/tools/export/TExportOSForm.h"
#include "ui/tools/connections/TMaakVerbForm.h"
#include "ui/components/controls/TBronBox.h"
#include <QMenu>
#include "ui/tools/holidays/TEditFeestdagenForm.h"
#include "ui/tools/holidays/TFDEditForm.h"
#include "ui/tools/startup/TFirstUseForm.h"
#include "ui/tools/notes/TMemoForm.h"

namespace kv {
namespace {

class ToolWindowsFromMain : public ::testing::Test {
protected:
  ToolWindowsFromMain() {
    // Opening a book in a new month offers the month's backup; this user declines it.
    declineBackups_.setInterval(10);
    QObject::connect(&declineBackups_, &QTimer::timeout, []() {
      auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dlg && dlg->isVisible() && dlg->windowTitle() == "Back-up opslaan als") dlg->reject();
    });
    declineBackups_.start();
    // The installation leaves the shipped holidays in the settings folder.
    std::filesystem::copy_file(test::ShareDir() / "Feestdagen.txt", machine.data + "KVData/Feestdagen.txt");
  }

  // The program as its main block starts it on the sample book: the main window with its
  // calculator, notes window and calendar.
  std::unique_ptr<TKasvoloMainForm> Start() {
    auto form = std::make_unique<TKasvoloMainForm>(Arguments());
    auto* memo = new TMemoForm(form.get(), &form->run.session);
    TKasvoloMainForm* main = form.get();
    auto* calculator = new TCalcForm(main, [main]() { return &main->run.book; });
    auto* calendar = new TCalForm(form->KalenderContext(), form.get());
    form->TakeToolWindows(memo, calculator, calendar);
    form->show();
    EXPECT_TRUE(test::RunUntil([&form]() { return form->run.session.BookLoaded != 0 && !form->Planning->DueCheckWaiting(); }));
    QApplication::processEvents();
    return form;
  }

  // The program started on the sample book.
  TStartArguments Arguments() {
    TStartArguments a;
    a.Params = {machine.book};
    a.ExeFolder = machine.ProgramFolder();
    a.BuildShareFolder = test::ShareDir().string() + "/";
    a.RegistryFile = machine.RegistryFile();
    a.Clock = &clock;
    return a;
  }

  static void Run(TKasvoloMainForm& form, const char* name) {
    QAction* a = MainAction(&form, name);
    ASSERT_NE(a, nullptr) << name;
    ASSERT_TRUE(a->isEnabled()) << name;
    a->trigger();
  }

  QTimer declineBackups_;
  test::UserMachine machine;
  TFixedClock clock{EncodeDate(2024, 6, 15) + 0.5};
  ScriptedDialogHost host;
};

}  // namespace

TEST_F(ToolWindowsFromMain, TheCalculatorCommandShowsTheHistoryInTheProgramsTable) {
  auto form = Start();
  Run(*form, "ToolsCalculator");
  TCalcForm* calc = Windows()->Calculator;
  ASSERT_NE(calc, nullptr);
  ASSERT_TRUE(test::RunUntil([calc]() { return calc->isVisible(); }));
  const TKVGrid& grid = *calc->CalcGrid;
  EXPECT_EQ(grid.Model().GetRows(), 5);
  test::TypeKeys(calc->CalcGrid, "12+30");
  test::PressKey(calc->CalcGrid, Qt::Key_Return);
  EXPECT_EQ(calc->Reslabel->text(), "42");
  EXPECT_EQ(test::ShownRow(grid, 2, 0, 1), (QStringList{"12", "+"}));
  EXPECT_EQ(test::ShownRow(grid, 3, 0, 1), (QStringList{"30", "="}));
  EXPECT_EQ(test::ShownText(grid, 0, 4), "42");
  // Every history row has room on screen, the operators too.
  EXPECT_EQ(calc->CalcGrid->VisibleRowCount(), 5);
  TRect op;
  ASSERT_TRUE(calc->CalcGrid->CellRect(1, 4, op));
  EXPECT_LE(op.Right, calc->CalcGrid->viewport()->width());
  QApplication::processEvents();
  test::SaveShot(calc, "calculator_from_main");

  // A click on the first number makes it the one being edited.
  test::ClickGridCell(*calc->CalcGrid, 0, 2);
  EXPECT_EQ(calc->Calc.Cursor, 1);
  test::TypeKeys(calc->CalcGrid, "20");
  EXPECT_EQ(calc->Reslabel->text(), "50");
  Run(*form, "ToolsCalculator");  // the command hides it again
  EXPECT_FALSE(calc->isVisible());
  form->close();
}

TEST_F(ToolWindowsFromMain, TheMainBlockHasTheMainWindowMakeTheEntryWindowTheToolsAndTheWizard) {
  auto form = std::make_unique<TKasvoloMainForm>(Arguments());
  CreateProgramWindows(*form);
  form->show();
  ASSERT_TRUE(test::RunUntil([&form]() { return form->run.session.BookLoaded != 0 && !form->Planning->DueCheckWaiting(); }));
  QApplication::processEvents();
  EXPECT_FALSE(form->OverschrForm2.isNull());
  QAction* wizard = MainAction(form.get(), "Wizard");
  ASSERT_NE(wizard, nullptr);
  EXPECT_TRUE(wizard->isEnabled()) << "the main window offers the new-book wizard";

  Run(*form, "Notities");
  ASSERT_NE(Windows()->Memo, nullptr);
  EXPECT_TRUE(test::RunUntil([&]() { return Windows()->Memo->isVisible(); }));
  Run(*form, "ToolsCalculator");
  TCalcForm* calc = Windows()->Calculator;
  ASSERT_NE(calc, nullptr);
  ASSERT_TRUE(test::RunUntil([calc]() { return calc->isVisible(); }));
  // The options start from the calculator's settings, and with the book open its calculation prints.
  bool printable = false, copyable = false;
  int rows = 0;
  test::WhenModalShows([&](QWidget* w) {
    auto* options = qobject_cast<TCalcOptiesForm*>(w);
    ASSERT_NE(options, nullptr);
    printable = options->PrintBut->isEnabled();
    copyable = options->ClipBut->isEnabled();
    rows = options->GrRowEd->value();
    options->CancelBut->click();
  });
  QTest::mouseClick(calc->SpeedButton30, Qt::LeftButton);
  EXPECT_TRUE(printable);
  EXPECT_TRUE(copyable);
  EXPECT_EQ(rows, calc->Calc.HistoryRows);
  form->close();
}

TEST_F(ToolWindowsFromMain, TheCalculatorsOptionsPrintTheCalculationOnOnePage) {
  auto form = Start();
  Run(*form, "ToolsCalculator");
  TCalcForm* calc = Windows()->Calculator;
  ASSERT_NE(calc, nullptr);
  ASSERT_TRUE(test::RunUntil([calc]() { return calc->isVisible(); }));
  test::TypeKeys(calc->CalcGrid, "1250+30");
  test::PressKey(calc->CalcGrid, Qt::Key_Return);
  ASSERT_EQ(calc->Reslabel->text(), "1280");
  // The calculator's stored print settings offer every option; its print offers none.
  TBookTables& tables = form->run.book.Tables;
  TPrintSettingsRec stored = GetPrintSettings(tables, kCalcFormTag);
  stored.ShowFontScale = stored.ShowPrintSelection = stored.ShowAutoFitColumns = stored.ShowPageScale = 1;
  stored.ShowPrintHeaders = 1;
  stored.OnePageWide = 0;
  PutPrintSettings(tables, kCalcFormTag, stored);

  const std::filesystem::path pdf = test::ShotPath("calculator_print.pdf");
  test::PrinterToPdf toPdf(pdf);
  bool enabled = false;
  bool anyOptionOffered = true;
  test::WhenModalShows([&](QWidget* w) {
    auto* options = qobject_cast<TCalcOptiesForm*>(w);
    ASSERT_NE(options, nullptr);
    enabled = options->PrintBut->isEnabled();
    test::WhenModalShows([&](QWidget* d) {
      auto* print = qobject_cast<TPrintOptionsForm*>(d);
      ASSERT_NE(print, nullptr);
      anyOptionOffered = print->FontPanel->isVisible() || print->SelectionPanel->isVisible() ||
                         print->PagePanel->isVisible() || print->HeadersPanel->isVisible();
      print->PrintBut->click();
    });
    options->PrintBut->click();
    options->CancelBut->click();
  });
  calc->SpeedButton30->click();
  EXPECT_TRUE(enabled);
  EXPECT_FALSE(anyOptionOffered);
  const TPrintSettingsRec after = GetPrintSettings(tables, kCalcFormTag);
  EXPECT_EQ(after.ShowFontScale + after.ShowPrintSelection + after.ShowAutoFitColumns + after.ShowPageScale +
                after.ShowPrintHeaders,
            0);
  EXPECT_EQ(after.OnePageWide, 1);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const QString name = QString::fromStdString(pdf.string());
  const QString info = test::RunTool("pdfinfo", {name});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\b"))) << info.toStdString();
  const QStringList lines =
      test::RunTool("pdftotext", {"-layout", name, "-"}).split('\n', Qt::SkipEmptyParts);
  QStringList body;
  for (const QString& l : lines)
    if (!l.trimmed().isEmpty()) body << l.simplified();
  ASSERT_GE(body.size(), 4) << body.join("|").toStdString();
  // The rows as the history shows them: each number with the operator after it, then the result.
  EXPECT_EQ(body[0], "1250 +");
  EXPECT_EQ(body[1], "30 =");
  EXPECT_EQ(body[2], "1280");
  EXPECT_TRUE(body.back().contains("Pagina -1-")) << body.join("|").toStdString();
  form->close();
}

TEST_F(ToolWindowsFromMain, TheDateCalculatorCommandTakesTypedDates) {
  auto form = Start();
  Run(*form, "DeltaDateCalculator");
  TDateDeltasForm* dates = DateDeltasForm();
  ASSERT_NE(dates, nullptr);
  ASSERT_TRUE(dates->isVisible());
  EXPECT_EQ(dates->Enterdate1->text(), "15-06-2024");
  EXPECT_EQ(dates->Enterdate2->text(), "15-06-2024");
  QApplication::setActiveWindow(dates);
  dates->Enterdate1->setFocus(Qt::TabFocusReason);
  test::TypeKeys(dates->Enterdate1, "1-1-2024");
  EXPECT_EQ(dates->DagenLabel->text(), "+166 dagen");
  EXPECT_EQ(dates->MaandenLabel->text(), "+5 maanden + 14 dagen");
  dates->Enterdate2->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(dates->Enterdate1->text(), "01-01-2024");
  QApplication::processEvents();
  test::SaveShot(dates, "date_calculator_from_main");
  delete dates;  // it works on this test's program state
  form->close();
}

TEST_F(ToolWindowsFromMain, TheCalendarOpensTheHolidayEditorAndItsDayDialog) {
  auto form = Start();
  Run(*form, "ToolsKalender");
  TCalForm* calendar = Windows()->Calendar;
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(calendar->isVisible());
  QAction* entry = nullptr;
  for (QAction* a : calendar->PopupMenu1->actions())
    if (a->text() == "Feestdagen") entry = a;
  ASSERT_NE(entry, nullptr);

  bool dayAdded = false;
  test::WhenModalShows([&](QWidget* w) {
    auto* editor = qobject_cast<TEditFeestdagenForm*>(w);
    ASSERT_NE(editor, nullptr);
    // However the checks below end, the editor closes and the calendar's run goes on.
    struct TCloser {
      QWidget* w;
      ~TCloser() { w->close(); }
    } closer{editor};
    EXPECT_EQ(editor->ShownYear(), 2024);
    TKVGrid& grid = *editor->FGrid;
    const int koningsdag = test::ShownRowOf(grid, 2, "Koningsdag");
    ASSERT_GE(koningsdag, 1);
    EXPECT_EQ(test::ShownRow(grid, koningsdag, 1, 6),
              (QStringList{"27-04-2024", "Koningsdag", "Nee", "Ja", "Nee", "Nee"}));
    // Every column fits its texts: the widest date and the headers are not cut off.
    const TKVGridModel& m = grid.Model();
    for (int c = 1; c < 7; ++c)
      EXPECT_GE(m.ColWidths[static_cast<std::size_t>(c)], grid.MeasureCellWidth(c, 0)) << c;
    QApplication::processEvents();
    test::SaveShot(editor, "holiday_editor_from_main");

    editor->TabControl1->setCurrentIndex(ftEigen);
    test::WhenModalShows([&](QWidget* d) {
      auto* day = qobject_cast<TFDEditForm*>(d);
      ASSERT_NE(day, nullptr);
      EXPECT_EQ(day->Enterdate->text(), "15-06-2024");
      day->OmschrEd->setText("Jubileum");
      day->Enterdate->setFocus(Qt::TabFocusReason);
      test::TypeKeys(day->Enterdate, "3-9");  // day and month: the year is completed
      day->OmschrEd->setFocus(Qt::TabFocusReason);
      EXPECT_EQ(day->Enterdate->text(), "03-09-2024");
      QApplication::processEvents();
      test::SaveShot(day, "holiday_day_dialog_from_main");
      day->OKBut->click();
    });
    editor->ToolButton1->click();
    const int row = test::ShownRowOf(grid, 2, "Jubileum");
    dayAdded = row >= 1 && test::ShownText(grid, 1, row) == "03-09-2024";
  });
  entry->trigger();
  EXPECT_TRUE(dayAdded);
  calendar->hide();
  form->close();
}

TEST_F(ToolWindowsFromMain, TheConnectionsAndExportCommandsOpenTheirWindowsWithTheProgramsControls) {
  auto form = Start();
  bool listed = false, picked = false;
  test::WhenModalShows([&](QWidget* w) {
    auto* list = qobject_cast<TEditVerbForm*>(w);
    ASSERT_NE(list, nullptr);
    struct TCloser {
      QWidget* w;
      ~TCloser() { w->close(); }
    } closer{list};
    listed = list->VGrid->Model().GetColumns() == 5 && test::ShownText(*list->VGrid, 1, 0) == "Van";
    QApplication::processEvents();
    test::SaveShot(list, "connections_from_main");
    test::WhenModalShows([&](QWidget* m) {
      auto* maak = qobject_cast<TMaakVerbForm*>(m);
      ASSERT_NE(maak, nullptr);
      // The source picker offers the year's sources with its right-click menu.
      picked = maak->VanBronBox->count() > 0 && maak->VanBronBox->BronNrSelected() > 0 &&
               !maak->VanBronBox->PopupMenu()->actions().isEmpty();
      QApplication::processEvents();
      test::SaveShot(maak, "make_connection_from_main");
      maak->CancelBut->click();
    });
    list->ToolButton1->click();
  });
  Run(*form, "BewerkVerbindingen");
  EXPECT_TRUE(listed);
  EXPECT_TRUE(picked);

  TExportOSSettings chosen;
  test::WhenModalShows([&](QWidget* w) {
    auto* exp = qobject_cast<TExportOSForm*>(w);
    ASSERT_NE(exp, nullptr);
    exp->StartDateEd->setFocus(Qt::TabFocusReason);
    test::TypeKeys(exp->StartDateEd, "1-3-2024");
    exp->EndDateEd->setFocus(Qt::TabFocusReason);
    chosen = exp->Settings();
    QApplication::processEvents();
    test::SaveShot(exp, "export_settings_from_main");
    exp->Button2->click();
  });
  Run(*form, "ExportOS");
  EXPECT_EQ(chosen.StartDate, EncodeDate(2024, 3, 1));
  form->run.SaveOnClose = false;
  form->close();
}

// The windows that need the open book's folder get it from the program: the export's file
// dialog starts in it, and the notes window shows the note kept beside the book.
TEST_F(ToolWindowsFromMain, TheExportAndTheNotesWindowWorkInTheOpenBooksFolder) {
  auto form = Start();
  const std::string folder = form->run.session.DataFolder;
  ASSERT_FALSE(folder.empty());
  std::string startedIn;
  test::WhenModalShows([&](QWidget* w) {
    auto* exp = qobject_cast<TExportOSForm*>(w);
    ASSERT_NE(exp, nullptr);
    test::WhenModalShows([&](QWidget* d) {
      auto* dialog = qobject_cast<QFileDialog*>(d);
      ASSERT_NE(dialog, nullptr);
      startedIn = dialog->directory().absolutePath().toStdString();
      dialog->reject();
    });
    QTest::mouseClick(exp->BitBtn5, Qt::LeftButton);
    exp->Button2->click();
  });
  Run(*form, "ExportOS");
  EXPECT_EQ(startedIn, QDir(QString::fromStdString(folder)).absolutePath().toStdString());

  const std::string book = form->run.session.DataFileName;
  test::WriteFileBytes(std::filesystem::path(folder) / (book.substr(0, book.rfind('.')) + ".TXT"), "Boodschappen\r\nmelk\r\n");
  Run(*form, "Notities");
  TMemoForm* memo = Windows()->Memo;
  ASSERT_NE(memo, nullptr);
  ASSERT_TRUE(test::RunUntil([memo]() { return memo->isVisible(); }));
  EXPECT_EQ(memo->Memo1->toPlainText().toStdString(), "Boodschappen\nmelk");
  Run(*form, "Notities");
  form->run.SaveOnClose = false;
  form->close();
}

// The notes window open while the user leaves with "Afsluiten en opslaan": "Nee" to its
// question keeps the program and nothing is written yet; "Ja" closes it, and what was typed is
// found beside the book, also when the book named a note that is not on this computer (then
// with the word where it went).
TEST_F(ToolWindowsFromMain, ANoteTypedInTheOpenNotesWindowIsSavedWhenTheProgramCloses) {
  for (const bool namedElsewhere : {false, true}) {
    SCOPED_TRACE(namedElsewhere ? "a note on another computer" : "the book's own note");
    auto form = Start();
    ASSERT_TRUE(test::RunUntil([]() { return QApplication::activeModalWidget() == nullptr; }));
    const std::string book = form->run.session.DataFileName;
    const std::string note = form->run.session.DataFolder + book.substr(0, book.rfind('.')) + ".TXT";
    std::filesystem::remove(note);
    const std::string named = "/oude/computer/" + book.substr(0, book.rfind('.')) + ".TXT";
    if (namedElsewhere) {
      TFormDataEntry& stored = FormDataEntry(form->run.book.Tables.FormDataTable, kMemoFormTag);
      ASSERT_TRUE(WriteMemoFormData(stored, named, false));
      MarkFormDataInUse(stored);
    }
    Windows()->Memo->TakeBookNoteAgain();
    form->activateWindow();
    ASSERT_TRUE(test::RunUntil([&form]() { return form->isActiveWindow(); }));
    host.Clear();
    Run(*form, "Notities");
    TMemoForm* memo = Windows()->Memo;
    ASSERT_TRUE(test::RunUntil([memo]() { return memo->isVisible() && memo->isActiveWindow(); }));
    QTest::mouseClick(memo->Memo1->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    QTest::keyClicks(QApplication::focusWidget(), "Afspraak tandarts");

    host.Answer(mrNo);
    Run(*form, "ExitKasvolo");
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(std::filesystem::exists(note));
    host.Answer(mrYes);
    Run(*form, "ExitKasvolo");
    ASSERT_TRUE(test::RunUntil([&form]() { return !form->isVisible(); }));
    EXPECT_EQ(test::ReadFileBytes(note), "Afspraak tandarts\r\n");
    std::vector<std::string> told = host.MessagesWithout(kClockBehindBook);
    const std::string question = "Uw boekhouding wordt opgeslagen en Kasvolo wordt afgesloten. Wilt u doorgaan?";
    std::vector<std::string> expected;
    if (namedElsewhere) expected.push_back(note + " niet gevonden!");
    expected.push_back(question);
    expected.push_back(question);
    if (namedElsewhere)
      expected.push_back("De notitie is opgeslagen in " + note + ". Het bestand " + named +
                         " dat de boekhouding noemt, wordt alleen gelezen en is niet veranderd.");
    EXPECT_EQ(told, expected);
  }
}

TEST_F(ToolWindowsFromMain, TheWelcomeTextNamesTheTabThatHoldsTheWizard) {
  auto form = Start();
  // The page of the ribbon whose buttons hold the wizard's command.
  QAction* wizard = MainAction(form.get(), "Wizard");
  ASSERT_NE(wizard, nullptr);
  std::string tab;
  for (int p = 0; p < form->Ribbon->PageCount() && tab.empty(); ++p) {
    for (const TRibButton* b : form->Ribbon->Page(p)->findChildren<TRibButton*>())
      if (b->Action() == wizard) tab = form->Ribbon->Page(p)->Caption();
    for (const TRibSpeedButton* b : form->Ribbon->Page(p)->findChildren<TRibSpeedButton*>())
      if (b->Action() == wizard) tab = form->Ribbon->Page(p)->Caption();
  }
  EXPECT_EQ(tab, "Bestand");
  EXPECT_EQ(form->Ribbon->Page(0)->Caption(), tab) << "the wizard is on the ribbon's first tab";
  TFirstUseForm welcome;
  EXPECT_TRUE(welcome.Memo1->toPlainText().contains(QString::fromStdString("op het tabblad " + tab + ".")));
  welcome.show();
  QApplication::processEvents();
  test::SaveShot(&welcome, "welcome");
  welcome.close();
  form->close();
}

// The small windows open at the size their content needs, over the window they belong to,
// with the keyboard in their first field: the calculator (F6) and the notes window (F12) over
// the main window, "Omschrijving zoeken" (Ctrl+F) as a dialog of the main window. Typing goes
// straight into them.
// The calculator and the notes window, opened by their commands and closed with Escape by the
// user: the command's tick goes off, so that the same command shows the window again.
TEST_F(ToolWindowsFromMain, EscapeInTheCalculatorOrTheNotesUnticksItsCommandAndTheCommandShowsItAgain) {
  auto form = Start();
  ASSERT_TRUE(test::RunUntil([]() { return QApplication::activeModalWidget() == nullptr; }));
  struct TCase {
    const char* command;
    QWidget* window;
  };
  for (const TCase& c : {TCase{"ToolsCalculator", Windows()->Calculator}, TCase{"Notities", Windows()->Memo}}) {
    SCOPED_TRACE(c.command);
    ASSERT_NE(c.window, nullptr);
    QAction* action = MainAction(form.get(), c.command);
    ASSERT_NE(action, nullptr);
    form->activateWindow();
    ASSERT_TRUE(test::RunUntil([&form]() { return form->isActiveWindow(); }));
    Run(*form, c.command);
    ASSERT_TRUE(test::RunUntil([&c]() { return c.window->isVisible() && c.window->isActiveWindow(); }));
    EXPECT_TRUE(action->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(test::RunUntil([&c]() { return !c.window->isVisible(); })) << "Escape left the window open";
    EXPECT_FALSE(action->isChecked());
    Run(*form, c.command);
    ASSERT_TRUE(test::RunUntil([&c]() { return c.window->isVisible(); })) << "the command did not show it again";
    EXPECT_TRUE(action->isChecked());
    Run(*form, c.command);
  }
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(ToolWindowsFromMain, SmallWindowsOpenAtTheirSizeOnTopWithTheKeyboardInThem) {
  auto form = Start();
  ASSERT_TRUE(test::RunUntil([]() { return QApplication::activeModalWidget() == nullptr; }));
  form->activateWindow();
  ASSERT_TRUE(test::RunUntil([&form]() { return form->isActiveWindow(); }));

  Run(*form, "ToolsCalculator");
  TCalcForm* calc = Windows()->Calculator;
  ASSERT_NE(calc, nullptr);
  ASSERT_TRUE(test::RunUntil([calc]() { return calc->isVisible() && calc->isActiveWindow(); }))
      << "the calculator has no keyboard";
  EXPECT_EQ(calc->width(), 240);
  EXPECT_LE(calc->height(), calc->sizeHint().height()) << "a calculator of " << calc->height() << " high";
  EXPECT_LT(calc->height(), 480);
  EXPECT_EQ(calc->parentWidget(), form.get());
  QTest::keyClicks(QApplication::focusWidget(), "7*6");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(calc->Reslabel->text(), "42");
  Run(*form, "ToolsCalculator");
  ASSERT_FALSE(calc->isVisible());

  form->activateWindow();
  ASSERT_TRUE(test::RunUntil([&form]() { return form->isActiveWindow(); }));
  Run(*form, "Notities");
  TMemoForm* memo = Windows()->Memo;
  ASSERT_NE(memo, nullptr);
  ASSERT_TRUE(test::RunUntil([memo]() { return memo->isVisible() && memo->isActiveWindow(); }))
      << "the notes window has no keyboard";
  EXPECT_EQ(QApplication::focusWidget(), memo->Memo1);
  const QRect screen = memo->screen()->availableGeometry();
  EXPECT_LE(memo->width(), std::max(480, screen.width() / 2));
  EXPECT_LE(memo->height(), std::max(400, screen.height() * 2 / 3));
  QTest::keyClicks(QApplication::focusWidget(), "Boodschappen");
  EXPECT_EQ(memo->Memo1->toPlainText(), "Boodschappen");
  memo->Memo1->clear();
  Run(*form, "Notities");

  form->activateWindow();
  ASSERT_TRUE(test::RunUntil([&form]() { return form->isActiveWindow(); }));
  QSize zoekSize, zoekHint;
  QWidget *zoekFocus = nullptr, *zoekField = nullptr, *zoekParent = nullptr;
  test::WhenModalShows([&](QWidget* w) {
    zoekSize = w->size();
    zoekHint = w->sizeHint();
    zoekFocus = QApplication::focusWidget();
    zoekField = w->findChild<QWidget*>("ZoekEd");
    zoekParent = w->parentWidget();
    test::SaveShot(w, "zoek_omschrijving");
    static_cast<QDialog*>(w)->reject();
  });
  Run(*form, "SearchDescription");
  ASSERT_TRUE(test::RunUntil([&]() { return zoekField != nullptr; }));
  EXPECT_EQ(zoekParent, form.get());
  EXPECT_EQ(zoekFocus, zoekField);
  EXPECT_LE(zoekSize.height(), zoekHint.height() + 1) << zoekSize.height() << " high";
  EXPECT_LE(zoekSize.width(), 480);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
