// The report window in the running program, opened by the main window's "Rapporten": a new
// worksheet, typing and committing in the edit bar, the formats, copy and paste inside the sheet
// and from the clipboard, search and replace, the formula wizard, the list dialog, and the
// worksheet following a booking made while it is open.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <vector>

#include "../mainwindow/MainCommandsFixture.h"
#include "KeyUtil.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/mainwindow/KZHelp.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/reports/KVReportEdit.h"
#include "engine/reports/KVReportTables.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/components/controls/HexaColorPicker_Dialog.h"
#include "ui/components/controls/THexaColorPicker.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/TRibToolbar.h"
#include "ui/overviews/TBHOverzichtenForm.h"
#include "ui/reports/TInsertListsForm.h"
#include "ReportFormTestUtil.h"
#include "ui/reports/TReportForm.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/transactions/TOverlijstZoek.h"
#include "ui/transactions/TSearchAndReplaceForm.h"

namespace kv {
using test::MainCommands;


TEST_F(MainCommands, TheReportCommandOpensOneModelessWindowWithANewWorksheet) {
  auto form = Start({book});
  TReportForm* w = OpenReportWindow(*form);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->isModal());
  EXPECT_EQ(w->windowTitle().toStdString(),
            "Kasvolo rapport - " + form->run.Folders.RapportenDir + "Nieuw.KRP (Jansen.KVD)");
  EXPECT_EQ(w->Sheet.RowCount, 50);
  EXPECT_EQ(w->Sheet.ColCount, 15);
  const TKVGridModel& m = w->RGrid->Model();
  EXPECT_EQ(m.GetRows(), 51);
  EXPECT_EQ(m.GetColumns(), 16);
  EXPECT_EQ(m.CellData(1, 0).AsString(), "A");
  EXPECT_EQ(m.CellData(15, 0).AsString(), "O");
  EXPECT_EQ(m.CellData(0, 50).AsString(), "50");
  EXPECT_TRUE(w->WizardPanel->isVisible()) << "the wizard shows when the window has no data of its own";
  EXPECT_EQ(w->StatusPanel0->text().toStdString(), "A1");
  for (const char* name : {"Plakken", "FontBold", "InsertList", "Recalc", "ZK_SenR", "BestandPrint", "Merge", "FileSave",
                           "OpenReportFile", "AddGraph", "RijNieuw", "KolomDelete", "AdjustRowsAndColumns"})
    EXPECT_TRUE(w->Command(name)->isEnabled()) << name;
  EXPECT_FALSE(w->Command("FavoriteOpen")->isEnabled()) << "no favourites yet";
  test::SaveShot(w, "report_new");
  // The four help commands open the shipped page on reports through the installed help table,
  // without a warning of an unknown help context.
  const std::size_t boxes = host.Count();
  for (const char* help : {"HelpGeneral", "HelpFormulas", "HelpGraphs", "Errors"}) w->Command(help)->trigger();
  EXPECT_EQ(helpPages, std::vector<std::string>(4, FileURL(form->run.Folders.ShippedHelpFolder() + "Rapporten.html")));
  EXPECT_EQ(host.Count(), boxes);
  // A modal window of the main window: the report window makes way while it opens and floats
  // beside it, and is still there once it is closed.
  bool shownBeside = false;
  ASSERT_TRUE(test::DriveWindow<TBHOverzichtenForm>([&form]() { MainAction(form.get(), "AllOverzicht")->trigger(); },
                                                    [&](TBHOverzichtenForm* o) {
                                                      shownBeside = w->isVisible();
                                                      o->reject();
                                                    }));
  EXPECT_TRUE(shownBeside);
  ASSERT_TRUE(test::RunUntil([w]() { return w->isVisible(); }, test::kPatienceMs));
  // The command again brings the same window forward; a closed window is made anew.
  QPointer<TReportForm> first = w;
  EXPECT_EQ(OpenReportWindow(*form), first.data());
  w->close();
  ASSERT_TRUE(test::RunUntil([&first]() { return first.isNull(); }, test::kPatienceMs));
  TReportForm* second = OpenReportWindow(*form);
  ASSERT_NE(second, nullptr);
  second->close();
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheEditBarCommitsWhatIsTypedAndMovesOn) {
  auto form = Start({book});
  TReportForm* w = OpenReportWindow(*form);
  ASSERT_NE(w, nullptr);
  ReportType(*w, "B1", "4");
  ReportType(*w, "C1", "=B1*2");
  EXPECT_EQ(ReportShown(*w, "C1"), "8");
  EXPECT_EQ(w->RGrid->Model().Row, 2) << "Enter moves to the next row";
  ReportType(*w, "A1", "Totaal");
  EXPECT_EQ(ReportShown(*w, "A1"), "Totaal");
  EXPECT_EQ(ReportFlags(*w, "A1") & (cfText | cfFloat), cfText);
  ReportType(*w, "B1", "abc");
  EXPECT_EQ(ReportShown(*w, "C1"), "Error: 36") << "a formula names B1: the sheet is calculated";
  ReportSelect(*w, "C1");
  EXPECT_EQ(w->StatusPanel0->text().toStdString(), "Fout: " + GetErrorText(36, w->Sheet.Cell(3, 1).ErrorDetail));
  // Escape gives the cell's text back.
  ReportSelect(*w, "B1");
  QTest::keyClick(w->RGrid, 'x');
  EXPECT_EQ(w->EditBar->text().toStdString(), "x");
  QTest::keyClick(w->EditBar, Qt::Key_Escape);
  EXPECT_EQ(w->EditBar->text().toStdString(), "abc");
  EXPECT_EQ(ReportText(*w, "B1"), "abc");
  // Ctrl+Right and Up commit too and move to the next column or the row above; Tab does not commit.
  ReportSelect(*w, "E5");
  QTest::keyClick(w->RGrid, 'x');
  QTest::keyClick(w->EditBar, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(ReportText(*w, "E5"), "x");
  EXPECT_EQ(w->EditCol, 6);
  QTest::keyClick(w->RGrid, 'y');
  QTest::keyClick(w->EditBar, Qt::Key_Up);
  EXPECT_EQ(ReportText(*w, "F5"), "y");
  EXPECT_EQ(w->EditRow, 4);
  QTest::keyClick(w->RGrid, 'z');
  QTest::keyClick(w->EditBar, Qt::Key_Tab);
  EXPECT_EQ(ReportText(*w, "F4"), "");
  EXPECT_EQ(w->EditBar->text().toStdString(), "");
  // Enter on the last row commits and stays there.
  ReportType(*w, "A50", "laatste");
  EXPECT_EQ(w->RGrid->Model().Row, 50);
  // Ctrl and a click on C3 while a formula is typed puts the address at the caret.
  ReportSelect(*w, "D5");
  QTest::keyClick(w->RGrid, '=');
  QTest::keyClicks(w->EditBar, "A1+");
  TRect r;
  ASSERT_TRUE(w->RGrid->CellRect(3, 3, r));
  const QPoint c3((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  QTest::mousePress(w->RGrid->viewport(), Qt::LeftButton, Qt::ControlModifier, c3);
  QTest::mouseRelease(w->RGrid->viewport(), Qt::LeftButton, Qt::ControlModifier, c3);
  EXPECT_EQ(w->EditBar->text().toStdString(), "=A1+C3");
  EXPECT_EQ(w->EditCol, 4);
  EXPECT_EQ(w->EditRow, 5);
  QTest::keyClick(w->EditBar, Qt::Key_Return);
  EXPECT_EQ(ReportText(*w, "D5"), "=A1+C3");
  // Delete empties the selected cells.
  ReportSelect(*w, 1, 1, 2, 1);
  QTest::keyClick(w->RGrid, Qt::Key_Delete);
  EXPECT_EQ(ReportText(*w, "A1"), "");
  EXPECT_EQ(ReportText(*w, "B1"), "");
  EXPECT_EQ(ReportShown(*w, "C1"), "0");
  test::SaveShot(w, "report_typed");
  CloseReportUnsaved(w, host);
  form->run.SaveOnClose = false;
  form->close();
}

// Typed as a user types: a click on the cell, then every key to the widget that has the focus
// at that moment (the first on the grid, the rest in the edit bar the grid handed the focus to).
TEST_F(MainCommands, WhatIsTypedIntoACellIsItsTextSpacesAndAll) {
  auto form = Start({book});
  Book& b = form->run.book;
  TReportForm* w = OpenReportWindow(*form);
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  ASSERT_TRUE(test::RunUntil([w]() { return w->isActiveWindow(); }, test::kPatienceMs));
  const auto clickCell = [w](int col, int row) {
    TRect r;
    ASSERT_TRUE(w->RGrid->CellRect(col, row, r));
    QTest::mouseClick(w->RGrid->viewport(), Qt::LeftButton, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
  };
  // The book's first bank account goes by a name with a space, as many do.
  int bank = 0;
  for (int i = 1; i <= b.Bronnen.Count() && bank == 0; ++i)
    if (b.Bronnen[i].ActiveIn(2024) && b.Bronnen[i].Brontype == 1) bank = i;
  ASSERT_GT(bank, 0);
  b.Bronnen[bank].Naam = "Bunq betaalrekening";
  const std::string spaced = b.Bronnen[bank].Naam;

  clickCell(1, 1);
  ASSERT_TRUE(test::TypeAsUser("Saldo Bunq"));
  ASSERT_TRUE(test::PressAsUser(Qt::Key_Return));
  EXPECT_EQ(ReportText(*w, "A1"), "Saldo Bunq");
  EXPECT_EQ(ReportShown(*w, "A1"), "Saldo Bunq");
  EXPECT_EQ(w->RGrid->Model().Row, 2) << "Enter moves to the next row";
  EXPECT_EQ(QApplication::focusWidget(), w->RGrid);

  // A formula over a source whose name has a space.
  const std::string formula = "=Bron[" + spaced + "].Saldo[Datum(31,12,2024)]";
  clickCell(2, 1);
  ASSERT_TRUE(test::TypeAsUser(QString::fromStdString(formula)));
  ASSERT_TRUE(test::PressAsUser(Qt::Key_Return));
  EXPECT_EQ(ReportText(*w, "B1"), formula);
  EXPECT_EQ(w->Sheet.Cell(2, 1).ErrorCode, 0);
  EXPECT_TRUE(w->Sheet.Cell(2, 1).IsFormula);

  // The edit bar takes typing: clicked into, the keys go on after the cell's text.
  clickCell(1, 1);
  QTest::mouseClick(w->EditBar, Qt::LeftButton, {}, QPoint(w->EditBar->width() - 4, w->EditBar->height() / 2));
  ASSERT_EQ(QApplication::focusWidget(), w->EditBar);
  ASSERT_TRUE(test::TypeAsUser(" 2026"));
  ASSERT_TRUE(test::PressAsUser(Qt::Key_Return));
  EXPECT_EQ(ReportText(*w, "A1"), "Saldo Bunq 2026");
  // F2 ("Bewerken") likewise, and Up commits and moves to the row above.
  clickCell(1, 2);
  ASSERT_TRUE(test::PressAsUser(Qt::Key_F2));
  ASSERT_TRUE(test::TypeAsUser("Rente en kosten"));
  ASSERT_TRUE(test::PressAsUser(Qt::Key_Up));
  EXPECT_EQ(ReportText(*w, "A2"), "Rente en kosten");
  EXPECT_EQ(w->RGrid->Model().Row, 1);
  // "Bewerken" on the ribbon does the same.
  clickCell(1, 2);
  w->Command("EditFormula")->trigger();
  ASSERT_TRUE(test::TypeAsUser(" 2026"));
  ASSERT_TRUE(test::PressAsUser(Qt::Key_Down));
  EXPECT_EQ(ReportText(*w, "A2"), "Rente en kosten 2026");
  EXPECT_EQ(w->RGrid->Model().Row, 3);
  // Escape in the edit bar gives the cell's text back and keeps the window open.
  clickCell(1, 1);
  ASSERT_TRUE(test::TypeAsUser("weg ermee"));
  EXPECT_EQ(w->EditBar->text().toStdString(), "weg ermee");
  ASSERT_TRUE(test::PressAsUser(Qt::Key_Escape));
  EXPECT_EQ(w->EditBar->text().toStdString(), "Saldo Bunq 2026");
  EXPECT_EQ(ReportText(*w, "A1"), "Saldo Bunq 2026");
  EXPECT_TRUE(w->isVisible());
  // Ctrl+Right commits and moves to the next column.
  clickCell(3, 4);
  ASSERT_TRUE(test::TypeAsUser("12,5"));
  ASSERT_TRUE(test::PressAsUser(Qt::Key_Right, Qt::ControlModifier));
  EXPECT_EQ(w->Sheet.Cell(3, 4).Value, 12.5);
  EXPECT_EQ(w->EditCol, 4);
  test::SaveShot(w, "report_typed_by_user");
  // Escape on the grid closes the window as the other overviews close, asking first about the
  // changed report.
  clickCell(2, 2);
  ASSERT_EQ(QApplication::focusWidget(), w->RGrid);
  ASSERT_TRUE(w->ReportChanged());
  host.Answer(mrNo);
  const std::size_t asked = host.Count();
  QPointer<TReportForm> open(w);
  ASSERT_TRUE(test::PressAsUser(Qt::Key_Escape));
  EXPECT_TRUE(test::RunUntil([&open]() { return !open || !open->isVisible(); }, test::kPatienceMs));
  ASSERT_EQ(host.Count(), asked + 1);
  EXPECT_EQ(host.LastBox().message, "Het huidige rapport is veranderd! Wilt u de veranderingen opslaan?");
  form->run.SaveOnClose = false;
  form->close();
}

// The first key typed on the grid starts the cell's text whatever character it types: an
// apostrophe, the euro sign, an accented letter, a blank. Each key goes to the widget that has
// the focus, as a user's keys do.
TEST_F(MainCommands, TheFirstKeyTypedIntoACellIsKeptWhateverCharacterItIs) {
  auto form = Start({book});
  TReportForm* w = OpenReportWindow(*form);
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  ASSERT_TRUE(test::RunUntil([w]() { return w->isActiveWindow(); }, test::kPatienceMs));
  struct TCase {
    int col, row;
    QString typed;
  };
  const TCase cases[] = {
      {1, 1, QString::fromUtf8("'s-Hertogenbosch")},
      {1, 2, QString::fromUtf8("\u20AC 5 korting")},
      {1, 3, QString::fromUtf8("\u00E9\u00E9n")},
      {2, 1, QString::fromUtf8("\u00C9\u00E9n keer per jaar")},
      {2, 2, QString::fromUtf8(" ingesprongen")},
  };
  for (const TCase& c : cases) {
    TRect r;
    ASSERT_TRUE(w->RGrid->CellRect(c.col, c.row, r));
    QTest::mouseClick(w->RGrid->viewport(), Qt::LeftButton, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    ASSERT_EQ(QApplication::focusWidget(), w->RGrid) << c.typed.toStdString();
    ASSERT_TRUE(test::TypeAsUser(c.typed));
    ASSERT_TRUE(test::PressAsUser(Qt::Key_Return));
    EXPECT_EQ(w->Sheet.Cell(c.col, c.row).Text, c.typed.toStdString());
    EXPECT_EQ(ReportShown(*w, CellAddress(c.col, c.row)), c.typed.toStdString());
  }
  CloseReportUnsaved(w, host);
  form->run.SaveOnClose = false;
  form->close();
}

// A dead accent and its letter (a US-International keyboard) reach the widget with the focus
// composed by the desktop's input method. The grid asks for composed text as the edit bar does,
// and a composed letter starts the cell's text like a typed key, the first key of the cell too:
// "´ e ´ e n" is "één", "' (space) s-Hertogenbosch" is "'s-Hertogenbosch".
TEST_F(MainCommands, AReportCellTakesComposedLettersFromItsFirstKeyOn) {
  auto form = Start({book});
  TReportForm* w = OpenReportWindow(*form);
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  ASSERT_TRUE(test::RunUntil([w]() { return w->isActiveWindow(); }, test::kPatienceMs));
  // What the input method asks of the widget with the focus, and how it hands composed text over.
  const auto takesComposed = [](QWidget* target) {
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(target, &query);
    return query.value(Qt::ImEnabled).toBool();
  };
  const auto commit = [](const QString& text) {
    QInputMethodEvent composed;
    composed.setCommitString(text);
    QApplication::sendEvent(QApplication::focusWidget(), &composed);
  };
  struct TStep {
    bool composed;  // composed by the input method, else plain keys
    QString text;
  };
  const struct {
    const char* cell;
    std::vector<TStep> steps;
    const char* kept;
  } cases[] = {
      {"A1", {{true, QString::fromUtf8("\u00E9")}, {true, QString::fromUtf8("\u00E9")}, {false, "n"}}, "\u00E9\u00E9n"},
      {"A2", {{true, "'"}, {false, "s-Hertogenbosch"}}, "'s-Hertogenbosch"},
      {"B1", {{true, QString::fromUtf8("\u00EF")}, {false, "dee"}}, "\u00EFdee"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    int col = 1, row = 1;
    ASSERT_TRUE(ParseCellAddress(c.cell, row, col));
    TRect r;
    ASSERT_TRUE(w->RGrid->CellRect(col, row, r));
    QTest::mouseClick(w->RGrid->viewport(), Qt::LeftButton, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    ASSERT_EQ(QApplication::focusWidget(), w->RGrid);
    EXPECT_TRUE(takesComposed(w->RGrid));
    for (const TStep& step : c.steps) {
      if (step.composed)
        commit(step.text);
      else
        ASSERT_TRUE(test::TypeAsUser(step.text));
    }
    EXPECT_EQ(QApplication::focusWidget(), w->EditBar);
    ASSERT_TRUE(test::PressAsUser(Qt::Key_Return));
    EXPECT_EQ(ReportText(*w, c.cell), c.kept);
  }
  CloseReportUnsaved(w, host);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheReportFormatsAndClipboardWorkOnTheSelection) {
  auto form = Start({book});
  TReportForm* w = OpenReportWindow(*form);
  ASSERT_NE(w, nullptr);
  ReportSelect(*w, 2, 2, 4, 4);
  w->Command("SLAll")->trigger();
  EXPECT_EQ(ReportFlags(*w, "B2") & kReportLineFlags, cfLineTop | cfLineLeft);
  EXPECT_EQ(ReportFlags(*w, "C3") & kReportLineFlags, 0u);
  EXPECT_EQ(ReportFlags(*w, "D4") & kReportLineFlags, cfLineBottom | cfLineRight);
  w->Command("FontBold")->trigger();
  EXPECT_TRUE(ReportFlags(*w, "C3") & cfBold);
  w->Command("FontBold")->trigger();
  EXPECT_FALSE(ReportFlags(*w, "C3") & cfBold);
  ReportSelect(*w, 2, 2, 4, 2);
  w->Command("Merge")->trigger();
  EXPECT_EQ(ReportFlags(*w, "D2") & (cfMerged | cfMergeEnd), cfMergeEnd);
  // Decimals: a text is refused.
  host.AnswerInput("x", true);
  w->Command("FormatDecimalen")->trigger();
  EXPECT_EQ(host.LastBox().message, "Geheel getal verwacht!");

  // Copy A1 and paste it down A2:A5.
  ReportType(*w, "B1", "1");
  ReportType(*w, "A1", "=B1*2");
  ReportSelect(*w, "A1");
  w->Command("FontItalic")->trigger();
  w->Command("CopyData")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "2");
  test::SaveShot(w, "report_copied");
  ReportSelect(*w, 1, 2, 1, 5);
  w->Command("Plakken")->trigger();
  EXPECT_EQ(ReportText(*w, "A2"), "=B2*2");
  EXPECT_EQ(ReportText(*w, "A5"), "=B5*2");
  EXPECT_TRUE(ReportFlags(*w, "A5") & cfItalic);
  // A cut is pasted once; then the clipboard's text is pasted.
  ReportSelect(*w, "A1");
  w->Command("Knippen")->trigger();
  ReportSelect(*w, "F10");
  w->Command("Plakken")->trigger();
  EXPECT_EQ(ReportText(*w, "F10"), "=G10*2");
  EXPECT_EQ(ReportText(*w, "A1"), "");
  QGuiApplication::clipboard()->setText("1\t2\r\n3");
  ReportSelect(*w, "B2");
  w->Command("Plakken")->trigger();
  EXPECT_EQ(ReportText(*w, "B2"), "1");
  EXPECT_EQ(ReportText(*w, "C2"), "2");
  EXPECT_EQ(ReportText(*w, "B3"), "3");
  QGuiApplication::clipboard()->clear();
  w->Command("Plakken")->trigger();
  EXPECT_EQ(host.LastBox().message, kReportNothingToPaste);
  // Colour 2 for B6:C6, then another colour 2 from the colour dialog on a right click.
  ReportSelect(*w, 2, 6, 3, 6);
  auto* colour2 = w->findChild<QPushButton*>("BGCol2But");
  ASSERT_NE(colour2, nullptr);
  colour2->click();
  EXPECT_EQ(ReportFlags(*w, "C6") & kReportColourFlags, cfBackground1);
  const int32_t before = w->RGrid->Model().BackgroundColor1;
  test::WhenModalShows([](QWidget* d) {
    auto* dialog = qobject_cast<TColorDialogForm*>(d);
    ASSERT_NE(dialog, nullptr);
    dialog->HexaColorPicker1->SetSelectedColor(0x00FF00, true);
    dialog->OKButton->click();
  });
  QTest::mouseClick(colour2, Qt::RightButton);
  ASSERT_TRUE(test::RunUntil([&]() { return w->RGrid->Model().BackgroundColor1 != before; }, test::kPatienceMs));
  EXPECT_EQ(w->RGrid->Model().BackgroundColor1, 0x00FF00);
  // With Shift the colour's command goes onto the quick-access toolbar after a "Ja".
  host.Answer(mrYes);
  QTest::mouseClick(colour2, Qt::RightButton, Qt::ShiftModifier);
  ASSERT_TRUE(test::RunUntil([&]() { return host.LastBox().message == "Toevoegen aan buttonbar ?"; }, test::kPatienceMs));
  bool onToolbar = false;
  for (TRibToolButton* b : w->RibPageControl1->Toolbar()->Buttons())
    if (!b->IsSeparator() && b->Action() == w->Command("BGCol2")) onToolbar = true;
  EXPECT_TRUE(onToolbar);
  // The grid's right click offers the clipboard commands and the grid's options.
  std::vector<std::string> items;
  test::WhenPopupShows([&items](QMenu* menu) {
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) items.push_back(a->text().toStdString());
    menu->close();
  });
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(120, 60), w->RGrid->viewport()->mapToGlobal(QPoint(120, 60)));
  QApplication::sendEvent(w->RGrid->viewport(), &rightClick);
  ASSERT_TRUE(test::RunUntil([&items]() { return !items.empty(); }, test::kPatienceMs));
  EXPECT_EQ(items, (std::vector<std::string>{"Kopi\xC3\xABren", "Knippen", "Plakken", "Formules Plakken",
                                             "Formaten Plakken", "Waarden Plakken", "Verwijderen",
                                             "Grafiek\r\ninvoegen", "Tabel Opties"}));
  test::SaveShot(w, "report_formats");
  CloseReportUnsaved(w, host);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheReportsSearchAndReplaceChangesTheFormulas) {
  auto form = Start({book});
  TReportForm* w = OpenReportWindow(*form);
  ASSERT_NE(w, nullptr);
  ReportType(*w, "A1", "1");
  ReportType(*w, "B1", "2");
  ReportType(*w, "A10", "10");
  ReportType(*w, "B10", "20");
  ReportType(*w, "C1", "=A1+A10");
  // "Zoeken" finds the formula that holds the text, though the cell shows a number.
  ReportSelect(*w, "A1");
  ASSERT_TRUE(test::DriveWindow<TOverlijstZoek>([w]() { w->Command("ZK_Zoek")->trigger(); },
                                                [](TOverlijstZoek* d) {
                                                  EXPECT_EQ(d->windowTitle().toStdString(), "Zoek in rapport");
                                                  d->Edit1->setText("A10");
                                                  d->OKBut->click();
                                                }));
  EXPECT_EQ(w->RGrid->Model().Col, 3);
  EXPECT_EQ(w->RGrid->Model().Row, 1);
  EXPECT_EQ(form->run.book.Opties.SearchStr, "A10");
  ASSERT_TRUE(test::DriveWindow<TSearchAndReplaceForm>(
      [w]() { w->Command("ZK_SenR")->trigger(); },
      [](TSearchAndReplaceForm* d) {
        EXPECT_TRUE(d->ConfirmCB->isVisible());
        d->VanEd->setText("A1");
        d->NaarEd->setText("B1");
        d->ConfirmCB->setChecked(false);
        d->OKBut->click();
      }));
  EXPECT_EQ(ReportText(*w, "C1"), "=B1+B10");
  EXPECT_EQ(ReportShown(*w, "C1"), "22");
  EXPECT_EQ(host.LastBox().message, "1 x \"A1\" vervangen door \"B1\"");
  CloseReportUnsaved(w, host);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheFormulaWizardWritesTheChosenFunctionIntoTheEditBar) {
  auto form = Start({book});
  TReportForm* w = OpenReportWindow(*form);
  ASSERT_NE(w, nullptr);
  const Book& b = form->run.book;
  // Bron, its first source, Saldo on 31-12-2023.
  ReportSelect(*w, "B3");
  ReportChoose(w->WizardPanel->FunctionsCB, "Bron");
  EXPECT_TRUE(w->WizardPanel->BronBox->isVisible());
  EXPECT_FALSE(w->WizardPanel->BronBox2->isVisible());
  ReportChoose(w->WizardPanel->SubFunctionsCB, "BudgetPerMaand");
  EXPECT_TRUE(w->WizardPanel->MonthCB->isVisible());
  EXPECT_EQ(w->WizardPanel->DateLab->text().toStdString(), "[Maand][Jaar]");
  ReportChoose(w->WizardPanel->SubFunctionsCB, "Saldo");
  EXPECT_TRUE(w->WizardPanel->DateField->isVisible());
  EXPECT_FALSE(w->WizardPanel->MonthCB->isVisible());
  EXPECT_TRUE(w->WizardPanel->BronTree->isVisible());
  EXPECT_FALSE(w->WizardPanel->BronTree2->isVisible());
  ASSERT_GT(w->WizardPanel->BronBox->count(), 1);
  // A source picked in the tree becomes the box's source; the box's choice opens the tree.
  w->WizardPanel->BronBox->setCurrentIndex(1);
  const int second = w->WizardPanel->BronBox->BronNrSelected();
  w->WizardPanel->BronBox->setCurrentIndex(0);
  emit w->WizardPanel->BronBox->activated(0);
  const int bron = w->WizardPanel->BronBox->BronNrSelected();
  EXPECT_EQ(w->WizardPanel->BronTree->BronSelected, bron);
  w->WizardPanel->BronTree->OnSelectionChanged(second);
  EXPECT_EQ(w->WizardPanel->BronBox->BronNrSelected(), second);
  w->WizardPanel->BronTree->OnSelectionChanged(bron);
  ASSERT_EQ(w->WizardPanel->BronBox->BronNrSelected(), bron);
  ASSERT_TRUE(b.Bronnen.Valid(bron));
  const std::string name = b.Bronnen[bron].Naam;
  w->WizardPanel->DateField->SetDateEntered(EncodeDate(2023, 12, 31));
  w->WizardPanel->SpeedButton7->click();
  EXPECT_EQ(w->EditBar->text().toStdString(), "=Bron[" + name + "].Saldo[Datum(31,12,2023)]");
  w->WizardPanel->HuidigCB->setChecked(true);
  w->EditBar->clear();
  w->WizardPanel->SpeedButton7->click();
  EXPECT_EQ(w->EditBar->text().toStdString(), "=Bron[" + name + "].Saldo[HDatum]");
  test::SaveShot(w, "report_wizard");
  QTest::keyClick(w->EditBar, Qt::Key_Return);
  EXPECT_EQ(ReportText(*w, "B3"), "=Bron[" + name + "].Saldo[HDatum]");
  EXPECT_EQ(w->Sheet.Cell(2, 3).ErrorCode, 0);
  EXPECT_TRUE(w->Sheet.Cell(2, 3).IsNumber);
  // Som over a range chosen with two clicks.
  ReportSelect(*w, "C8");
  ReportChoose(w->WizardPanel->FunctionsCB, "Som");
  EXPECT_TRUE(w->WizardPanel->SelectRangeBut->isVisible());
  EXPECT_FALSE(w->WizardPanel->BronBox->isVisible());
  w->WizardPanel->SelectRangeBut->click();
  EXPECT_TRUE(w->WizardPanel->RangeSelectMode);
  w->RGrid->SelectRange(1, 5, 1, 2);
  w->WizardPanel->SelectRangeBut->click();
  EXPECT_EQ(w->WizardPanel->SelectRangeBut->text().toStdString(), "A1,B5");
  ReportSelect(*w, "C8");
  w->EditBar->clear();
  w->WizardPanel->SpeedButton7->click();
  EXPECT_EQ(w->EditBar->text().toStdString(), "=Som(A1,B5)");
  // The wizard button hides the panel.
  w->WizardBut->click();
  EXPECT_FALSE(w->WizardPanel->isVisible());
  EXPECT_FALSE(w->Command("FormulaWizard")->isChecked());
  // The window remembers it: the next one opens without the wizard.
  QPointer<TReportForm> closing = w;
  CloseReportUnsaved(w, host);
  ASSERT_TRUE(test::RunUntil([&closing]() { return closing.isNull(); }, test::kPatienceMs));
  w = OpenReportWindow(*form);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->WizardPanel->isVisible());
  EXPECT_FALSE(w->WizardBut->isChecked());
  w->Command("FormulaWizard")->trigger();
  EXPECT_TRUE(w->WizardPanel->isVisible());
  CloseReportUnsaved(w, host);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheListDialogWritesAListIntoTheCurrentCell) {
  auto form = Start({book});
  TReportForm* w = OpenReportWindow(*form);
  ASSERT_NE(w, nullptr);
  ReportSelect(*w, "A2");
  ASSERT_TRUE(test::DriveWindow<TInsertListsForm>([w]() { w->Command("InsertList")->trigger(); },
                                                  [](TInsertListsForm* d) {
                                                    EXPECT_EQ(d->windowTitle().toStdString(), "Lijst bewerken");
                                                    EXPECT_TRUE(d->ModeButtons[0]->isChecked());
                                                    EXPECT_TRUE(d->BrTypeCB->isVisible());
                                                    EXPECT_FALSE(d->GroupCB->isVisible());
                                                    d->BrTypeCB->setCurrentIndex(0);  // "Alle"
                                                    d->AYCB->setChecked(true);
                                                    test::SaveShot(d, "report_list_dialog");
                                                    d->OKBut->click();
                                                  }));
  EXPECT_EQ(ReportText(*w, "A2"), "#LIJST(1,0,0,0)");
  EXPECT_EQ(ReportShown(*w, "A2"), "Bronnen");
  // Every source of the book, sorted without regard to case.
  const Book& b = form->run.book;
  std::vector<std::string> listed;
  for (int r = 3; r <= w->Sheet.RowCount && !ReportText(*w, "A" + std::to_string(r)).empty(); ++r)
    listed.push_back(ReportText(*w, "A" + std::to_string(r)));
  EXPECT_EQ(static_cast<int>(listed.size()), std::min(b.Bronnen.Count(), 48));
  for (std::size_t i = 1; i < listed.size(); ++i) EXPECT_LE(AnsiUpperCase(listed[i - 1]), AnsiUpperCase(listed[i]));
  // The dialog starts from the list the cell holds: groups of this year, main groups only.
  w->Sheet.Cell(1, 2).Text = "#LIJST(2,2024,1,1)";
  ASSERT_TRUE(test::DriveWindow<TInsertListsForm>([w]() { w->Command("InsertList")->trigger(); },
                                                  [](TInsertListsForm* d) {
                                                    EXPECT_TRUE(d->ModeButtons[1]->isChecked());
                                                    EXPECT_TRUE(d->HGCB->isChecked());
                                                    EXPECT_TRUE(d->ALCB->isChecked());
                                                    EXPECT_FALSE(d->AYCB->isVisible());
                                                    d->ModeButtons[3]->click();
                                                    EXPECT_TRUE(d->GroupCB->isVisible());
                                                    EXPECT_EQ(d->BrTypeLabel->text().toStdString(), "Groep");
                                                    d->CancelBut->click();
                                                  }));
  EXPECT_EQ(ReportText(*w, "A2"), "#LIJST(2,2024,1,1)");
  CloseReportUnsaved(w, host);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheReportIsPrintedUnderItsTitleWithItsFigures) {
  auto form = Start({book});
  TReportForm* w = OpenReportWindow(*form);
  ASSERT_NE(w, nullptr);
  ReportType(*w, "A1", "Rapporttekst");
  ReportType(*w, "B2", "=1234/2");
  const fs::path pdf = test::ShotPath("report_print.pdf");
  fs::remove(pdf);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  w->Printer = &printer;
  ASSERT_TRUE(test::DriveWindow<TPrintOptionsForm>([w]() { w->Command("BestandPrint")->trigger(); },
                                                   [](TPrintOptionsForm* d) { d->PrintBut->click(); }));
  ASSERT_TRUE(fs::exists(pdf));
  QProcess text;
  text.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
  ASSERT_TRUE(text.waitForFinished(30000));
  const std::string printed = text.readAllStandardOutput().toStdString();
  EXPECT_NE(printed.find("Kasvolo rapport"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Rapporttekst"), std::string::npos) << printed;
  EXPECT_NE(printed.find("617"), std::string::npos) << printed;
  w->Printer = nullptr;
  CloseReportUnsaved(w, host);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheWizardsListsFollowTheBookYearWhenTheWindowIsActivatedAgain) {
  auto form = Start({book});
  Book& b = form->run.book;
  Session& session = form->run.session;
  TReportForm* w = OpenReportWindow(*form);
  ASSERT_NE(w, nullptr);
  const auto boxTexts = [](QComboBox* box) {
    TStringList texts;
    for (int i = 0; i < box->count(); ++i) texts.push_back(box->itemText(i).toStdString());
    return texts;
  };
  const auto funds = [&b](int year) {
    TStringList list;
    FillBelfondsList(b, list, year);
    return list;
  };
  const auto formulas = [&b](int year) {
    TStringList list;
    FillFormulaList(b, list, year);
    return list;
  };
  EXPECT_EQ(boxTexts(w->WizardPanel->FormuleCB), formulas(session.CurBoekjaar));
  // Another book year with a formula of its own.
  const int other = session.CurBoekjaar == b.FirstBoekjaar ? b.LastBoekjaar : b.FirstBoekjaar;
  ASSERT_NE(other, session.CurBoekjaar);
  WFormula own;
  own.Naam = "Alleen in dit jaar";
  own.Jaar = static_cast<decltype(own.Jaar)>(other);
  b.Formules.Add(own);
  ASSERT_NE(formulas(other), formulas(session.CurBoekjaar));
  form->activateWindow();
  ASSERT_TRUE(test::RunUntil([&form]() { return form->isActiveWindow(); }, test::kPatienceMs));
  session.CurBoekjaar = other;
  w->activateWindow();
  ASSERT_TRUE(test::RunUntil([&]() { return boxTexts(w->WizardPanel->FormuleCB) == formulas(other) && boxTexts(w->WizardPanel->BelfondsCB) == funds(other); },
                             test::kPatienceMs));
  CloseReportUnsaved(w, host);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheReportFollowsABookingMadeWhileItIsOpen) {
  auto form = Start({book});
  Book& b = form->run.book;
  TReportForm* w = OpenReportWindow(*form);
  ASSERT_NE(w, nullptr);
  int bron = 0, other = 0;
  for (int i = 1; i <= b.Bronnen.Count(); ++i) {
    if (!b.Bronnen[i].ActiveIn(2024)) continue;
    if (bron == 0 && b.Bronnen[i].Brontype == 1) bron = i;
    if (other == 0 && b.Bronnen[i].Brontype >= 3 && b.Bronnen[i].Brontype <= 7) other = i;
  }
  ASSERT_GT(bron, 0);
  ASSERT_GT(other, 0);
  ReportType(*w, "A1", "=Bron[" + b.Bronnen[bron].Naam + "].Saldo[Datum(31,12,2024)]");
  ASSERT_EQ(w->Sheet.Cell(1, 1).ErrorCode, 0);
  const double before = w->Sheet.Cell(1, 1).Value;
  Overschrijvingen tx = BookBuilder::Tx(other, bron, EncodeDate(2024, 1, 10), 123, "Rapport volgt");
  ASSERT_TRUE(InsertWOS(b, form->run.session, tx));
  ASSERT_TRUE(test::RunUntil([&]() { return std::abs(w->Sheet.Cell(1, 1).Value - before - 123) < 0.005; }, 5000))
      << before << " " << w->Sheet.Cell(1, 1).Value;
  EXPECT_EQ(ReportShown(*w, "A1"), FloatToStr(w->Sheet.Cell(1, 1).Value, w->RGrid->Model().FormatSettings));
  CloseReportUnsaved(w, host);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
