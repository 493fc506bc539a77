// The report window's files, favourites, rows and columns, size and charts, each command run
// from the window that "Rapporten" opens in the running program.
#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QSpinBox>
#include <QTest>

#include "FileDialogUtil.h"
#include "ReportFormTestUtil.h"
#include "engine/reports/KVReportFile.h"
#include "engine/reports/KVReportShape.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/reports/TRepGraphOptionsForm.h"
#include "ui/storage/TPasswordDlg.h"
#include "ui/storage/TPasswordDlg1.h"

namespace kv {
using test::MainCommands;

namespace {

// The next file dialog gets `file` (empty: it is cancelled); its name is kept in `seen`.
void ReportFileDialogAnswers(const std::string& file, std::string* seen = nullptr) {
  // Register this before triggering the command that opens the dialog: the trigger does not return
  // until the dialog closes. `file` is captured by value because the handler runs after this
  // function has returned; the string behind `seen` must still exist by then.
  test::WhenModalShows([file, seen](QWidget* m) {
    auto* dialog = qobject_cast<QFileDialog*>(m);
    ASSERT_NE(dialog, nullptr);
    if (seen) *seen = dialog->objectName().toStdString();
    if (file.empty()) {
      dialog->reject();
      return;
    }
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(file));
    // The cast is needed because QFileDialog declares accept() protected, while it is public in
    // QDialog. The call is virtual, so the file dialog's own accept still runs.
    static_cast<QDialog*>(dialog)->accept();
  });
}

// A chart over `area` made with the series editor: a line chart of labels in A2..A13, values
// in B and C from row 2, or (`empty`) an XY chart without series.
void ReportAddChart(TReportForm& w, const TGridRect& area, bool empty) {
  // AddGraph takes its area from the selection, so the area is selected first. Columns and rows
  // count from 1: {5, 2, 9, 14} is E2..I14.
  ReportSelect(w, area.Left, area.Top, area.Right, area.Bottom);
  w.Command("AddGraph")->trigger();
  TRepGraphOptionsForm* e = w.ChartPart->SerieEditor;
  ASSERT_TRUE(e->isVisible());
  if (!empty) {
    // The editor stays open beside the sheet. Each of its select buttons takes the selection of
    // that moment, so every ReportSelect must come just before the button it is meant for.
    e->LijnBut->click();
    ReportSelect(w, 1, 2, 1, 13);
    e->XSelectBut->click();
    ReportSelect(w, 2, 2, 2, 13);
    e->YSelectBut->click();
    ReportSelect(w, "B1");
    e->NameSelectBut->click();
    // From here the select buttons fill series 2. It gets only values, from C2..C13, and no name.
    e->SerieBox->setValue(2);
    EXPECT_FALSE(e->XLine->isEnabled()) << "a line chart's later series take series 1's X values";
    ReportSelect(w, 3, 2, 3, 13);
    e->YSelectBut->click();
  }
  e->OKBut->click();
}

}  // namespace

// "Opslaan als" proposes the report folder, made again when the user removed it, and not the
// folder of the user's last file dialog (the bank statements of an import).
TEST_F(MainCommands, SavingAReportProposesTheReportFolderEvenWhenItIsGone) {
  auto form = Start({book});
  TReportForm* w = OpenReportWindow(*form);
  ASSERT_NE(w, nullptr);
  // The folder's path ends in a separator: file names are glued straight onto it here, and
  // "../Afschriften" makes a folder beside it.
  const std::string dir = form->run.Folders.RapportenDir;
  const fs::path statements = dir + "../Afschriften";
  fs::create_directories(statements);
  test::WriteFileBytes(statements / "ing.csv", "\"Datum\"\n");
  test::ChooseFileIn(statements, "ing.csv", w);
  // Removed only now, after the window is open and the other folder has been visited, so that the
  // save command itself has to make the folder again.
  fs::remove_all(dir);
  ReportType(*w, "A1", "Maand");
  QString folder;
  test::WhenModalShows([&folder](QWidget* d) {
    auto* files = qobject_cast<QFileDialog*>(d);
    ASSERT_NE(files, nullptr);
    folder = files->directory().absolutePath();
    auto* name = files->findChild<QLineEdit*>("fileNameEdit");
    // Selecting all makes the typed name replace the proposed one. It is typed without an
    // extension, yet the file is expected as Kwartalen.KRP, so saving has to add it.
    name->selectAll();
    QTest::keyClicks(name, "Kwartalen");
    QTest::keyClick(name, Qt::Key_Return);
  });
  QTest::mouseClick(w->findChild<TRibSpeedButton*>("FileSaveAsButton"), Qt::LeftButton);
  // The trailing separator explains parent_path(): for "x/Rapporten/" it gives "x/Rapporten", the
  // form in which absolutePath() reports the same folder.
  EXPECT_EQ(fs::path(folder.toStdString()), fs::path(dir).parent_path());
  EXPECT_TRUE(fs::exists(dir + "Kwartalen.KRP"));
  EXPECT_FALSE(fs::exists(statements / "Kwartalen.KRP"));
  w->close();
  form->run.SaveOnClose = false;
  form->close();
}

// Follows one worksheet through its life: saved under a new name, saved in place, opened again,
// opened from its backup, and opened by itself with the next report window. BestandNieuw empties
// the sheet between steps, so that what is read afterwards must have come from a file.
TEST_F(MainCommands, TheReportFileCommandsSaveOpenAndBackUpTheWorksheet) {
  auto form = Start({book});
  TReportForm* w = OpenReportWindow(*form);
  ASSERT_NE(w, nullptr);
  const std::string dir = form->run.Folders.RapportenDir;
  const std::string file = dir + "Maanden.KRP";
  ReportType(*w, "A1", "Maand");
  ReportType(*w, "B1", "=2*21");
  // Index 2 is column B, since index 0 is the header column. The width is set in the model and
  // checked again after opening, which shows that the file carries widths as well as cells.
  w->RGrid->Model().ColWidths[2] = 140;
  EXPECT_TRUE(w->ReportChanged());

  // "Opslaan" of a new worksheet asks its name.
  std::string dialog;
  ReportFileDialogAnswers(file, &dialog);
  w->Command("FileSave")->trigger();
  EXPECT_EQ(dialog, "SaveDialog1");
  ASSERT_TRUE(fs::exists(file));
  EXPECT_FALSE(w->ReportChanged());
  EXPECT_EQ(w->ReportFileName, file);
  EXPECT_NE(w->windowTitle().toStdString().find("Maanden.KRP"), std::string::npos);
  // A named report is saved in place.
  w->Command("FileSave")->trigger();
  EXPECT_EQ(host.Boxes().back().message, file + " opgeslagen.");

  w->Command("BestandNieuw")->trigger();
  EXPECT_EQ(ReportText(*w, "A1"), "");
  // A new worksheet does have a file name: the report folder followed by kReportNewName. Code that
  // wants to know whether a report was saved cannot test for an empty name.
  EXPECT_EQ(w->ReportFileName, dir + kReportNewName);

  // "Openen" brings it back, calculated, and leaves a backup.
  ReportFileDialogAnswers(file, &dialog);
  w->Command("OpenReportFile")->trigger();
  EXPECT_EQ(dialog, "OpenDialog1");
  EXPECT_EQ(ReportText(*w, "A1"), "Maand");
  // ReportText gives what was typed in a cell, ReportShown its result: "=2*21" has to show 42
  // after loading, without the cell being touched.
  EXPECT_EQ(ReportShown(*w, "B1"), "42");
  EXPECT_EQ(w->RGrid->Model().ColWidths[2], 140);
  const std::string backup = form->run.Folders.BackupDir + "Maanden_Backup.KRP";
  ASSERT_TRUE(fs::exists(backup));

  // "Backup openen" opens that copy; a backup is saved only under a new name.
  w->Command("OpenBackup")->trigger();
  EXPECT_EQ(w->ReportFileName, backup);
  EXPECT_EQ(ReportText(*w, "A1"), "Maand");
  ReportType(*w, "A2", "gewijzigd");
  // The empty name cancels the dialog. The backup has a file name too, but unlike the named report
  // above it must not be saved in place, so the save dialog has to appear.
  ReportFileDialogAnswers("", &dialog);
  w->Command("FileSave")->trigger();
  EXPECT_EQ(dialog, "SaveDialog1");
  EXPECT_TRUE(w->ReportChanged()) << "a cancelled save leaves the report changed";
  w->Command("BestandNieuw")->trigger();
  w->Command("OpenBackup")->trigger();
  EXPECT_EQ(host.Boxes().back().message, "Van dit nieuwe bestand bestaat nog geen Back-up.");

  // The window remembers the report it closed on and opens it the next time.
  ReportFileDialogAnswers(file);
  w->Command("OpenReportFile")->trigger();
  // Closing does not destroy the window at once. The QPointer turns null when it is gone, and
  // RunUntil keeps events running until then. `w` dangles from that moment and may not be used
  // before it gets the new window.
  QPointer<TReportForm> first = w;
  w->close();
  ASSERT_TRUE(test::RunUntil([&first]() { return first.isNull(); }, test::kPatienceMs));
  const std::string favourites = form->run.session.DataFolder + "Jansen.KRF";
  ASSERT_TRUE(fs::exists(favourites));
  // The favourites file has one fixed size, however many entries are in use; here none has been
  // added.
  EXPECT_EQ(fs::file_size(favourites), kReportFavoritesSize);
  w = OpenReportWindow(*form);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->ReportFileName, file);
  EXPECT_EQ(ReportShown(*w, "B1"), "42");
  w->RibPageControl1->SetActivePageIndex(0);
  test::SaveShot(w, "report_opened");
  w->close();
  form->run.SaveOnClose = false;
  form->close();
}

// The favourites commands work on the report that is open, so each step depends on which file the
// previous one left in the window. The list starts empty, and it is empty again before it is
// filled to its limit.
TEST_F(MainCommands, TheReportFavouritesAreAddedOpenedAndRemoved) {
  auto form = Start({book});
  TReportForm* w = OpenReportWindow(*form);
  ASSERT_NE(w, nullptr);
  const std::string dir = form->run.Folders.RapportenDir;
  const std::string file = dir + "Fav.KRP";
  ReportType(*w, "A1", "favoriet");
  ReportFileDialogAnswers(file);
  w->Command("FileSaveAs")->trigger();
  ASSERT_TRUE(fs::exists(file));

  // The name is asked for in an input box while the command runs, so its answer has to be queued
  // before the trigger.
  host.AnswerInput("Mijn favoriet", true);
  w->Command("AddToFavorites")->trigger();
  QAction* fav1 = w->Command("FavRap1");
  EXPECT_TRUE(w->Command("FavoriteOpen")->isEnabled());
  EXPECT_TRUE(fav1->isVisible());
  EXPECT_EQ(fav1->text().toStdString(), "Mijn favoriet");
  EXPECT_EQ(fav1->toolTip().toStdString(), "Fav.KRP") << "a report in the report folder is kept without it";
  // Starting at -1 tells a menu that never appeared from one that appeared empty. The handler
  // closes the menu itself, as nobody is there to choose from it.
  int entries = -1;
  test::WhenPopupShows([&entries](QMenu* menu) {
    entries = static_cast<int>(menu->actions().size());
    menu->close();
  });
  w->Command("FavoriteOpen")->trigger();
  EXPECT_EQ(entries, 1);

  w->Command("BestandNieuw")->trigger();
  // The sheet was emptied just before, so both the file name and the text in A1 can only come from
  // opening the favourite.
  fav1->trigger();
  EXPECT_EQ(w->ReportFileName, file);
  EXPECT_EQ(ReportText(*w, "A1"), "favoriet");

  w->Command("DeleteReport")->trigger();
  EXPECT_FALSE(fav1->isVisible());
  EXPECT_FALSE(w->Command("FavoriteOpen")->isEnabled());
  // The first DeleteReport took the open report off the list but left it open in the window. The
  // second one therefore looks for the same file and reports that it is not listed.
  w->Command("DeleteReport")->trigger();
  EXPECT_EQ(host.Boxes().back().message, "Rapport \"" + file + "\" niet gevonden in favorietenlijst!");

  // A favourite whose file has gone asks to be removed.
  host.AnswerInput("weg", true);
  w->Command("AddToFavorites")->trigger();
  fs::remove(file);
  // The answer is queued first, because the question comes up while the favourite is being opened.
  // "Ja" brings the count back to 0, which the filling loop below builds on.
  host.Answer(mrYes);
  fav1->trigger();
  EXPECT_EQ(host.Boxes().back().message,
            "Het rapport \"" + file + "\" is niet gevonden! Wilt u dit rapport uit de favorietenlijst verwijderen?");
  EXPECT_EQ(w->Files->Favorites.Count, 0);

  // Twenty-five favourites at most.
  for (int k = 0; k < kReportMaxFavorites; ++k) {
    host.AnswerInput("f" + std::to_string(k), true);
    w->Command("AddToFavorites")->trigger();
  }
  EXPECT_TRUE(w->Command("FavRap15")->isVisible());
  w->Command("AddToFavorites")->trigger();
  EXPECT_EQ(host.Boxes().back().message, MaxFavoritesText());
  EXPECT_EQ(w->Files->Favorites.Count, 25);
  EXPECT_TRUE(host.AllAnswersUsed());
  // Quitting the program with a changed worksheet asks about it first; the favourites stay.
  ReportType(*w, "A2", "niet bewaard");
  host.Answer(mrNo);
  form->run.SaveOnClose = false;
  form->close();
  EXPECT_TRUE(host.AllAnswersUsed());
  EXPECT_EQ(host.Boxes().back().message, "Het huidige rapport is veranderd! Wilt u de veranderingen opslaan?");
  TReportFavorites kept;
  ASSERT_TRUE(ReadReportFavorites(form->run.session.DataFolder + "Jansen.KRF", kept));
  EXPECT_EQ(kept.Count, 25);
}

// Changes the sheet's shape and checks that texts, formulas, formats, heights and widths move with
// it. Row 0 and column 0 are headers, so GetRows() and GetColumns() are one higher than the
// numbers in the boxes.
TEST_F(MainCommands, TheReportsRowsColumnsAndSizeFollowTheirCommands) {
  auto form = Start({book});
  TReportForm* w = OpenReportWindow(*form);
  ASSERT_NE(w, nullptr);
  ReportType(*w, "A3", "drie");
  ReportType(*w, "A10", "5");
  ReportType(*w, "B1", "=A10*2");
  ReportType(*w, "B2", "=$A$10");
  ReportSelect(*w, "A3");
  w->Command("FontBold")->trigger();
  // This reference is used to the end, through resizing and BestandNieuw as well. That holds only
  // as long as the grid keeps the same model object and refills it.
  TKVGridModel& m = w->RGrid->Model();
  m.RowHeights[3] = 40;

  // Two rows are selected, so two are inserted above row 3. A3 moves to A5, and the 5 in A10 moves
  // to A12. "=A10*2" becomes "=A12*2" and still shows 10, while the absolute "=$A$10" keeps
  // pointing at row 10.
  ReportSelect(*w, 1, 3, 1, 4);
  w->Command("RijNieuw")->trigger();
  EXPECT_EQ(ReportText(*w, "A5"), "drie");
  EXPECT_EQ(ReportText(*w, "B1"), "=A12*2");
  EXPECT_EQ(ReportText(*w, "B2"), "=$A$10");
  EXPECT_EQ(ReportShown(*w, "B1"), "10");
  EXPECT_TRUE(ReportFlags(*w, "A3") & cfBold) << "the new rows keep the formats of the row below them";
  EXPECT_EQ(m.RowHeights[5], 40);
  // Deleting the same two rows has to undo the insertion exactly, including the shift in the
  // formula.
  ReportSelect(*w, 1, 3, 1, 4);
  w->Command("RijDelete")->trigger();
  EXPECT_EQ(ReportText(*w, "A3"), "drie");
  EXPECT_EQ(ReportText(*w, "B1"), "=A10*2");

  // One column is inserted before A: the formula in B1 moves to C1, and its reference changes from
  // A10 to B10, so the result stays 10.
  ReportSelect(*w, "A1");
  w->Command("KolomNieuw")->trigger();
  EXPECT_EQ(ReportText(*w, "C1"), "=B10*2");
  EXPECT_EQ(ReportShown(*w, "C1"), "10");
  ReportSelect(*w, "A1");
  w->Command("KolomDelete")->trigger();
  EXPECT_EQ(ReportText(*w, "B1"), "=A10*2");

  // Widths: a number of pixels, 0 fits the texts, anything else is refused.
  ReportSelect(*w, 2, 1, 3, 1);
  const int widthD = m.ColWidths[4];
  host.AnswerInput("120", true);
  w->Command("KolomBreedte")->trigger();
  EXPECT_EQ(m.ColWidths[2], 120);
  EXPECT_EQ(m.ColWidths[3], 120);
  EXPECT_EQ(m.ColWidths[4], widthD);
  host.AnswerInput("breed", true);
  w->Command("KolomBreedte")->trigger();
  EXPECT_EQ(host.Boxes().back().message, "'breed' is geen geldige integerwaarde");
  EXPECT_EQ(m.ColWidths[2], 120);
  host.AnswerInput("33", true);
  ReportSelect(*w, "A3");
  w->Command("RijHoogte")->trigger();
  EXPECT_EQ(m.RowHeights[3], 33);

  // The size: shrinking over data asks; "Nee" puts the boxes back.
  ReportType(*w, "A45", "onderaan");
  w->RowsColumns->RowsBox->setValue(40);
  host.Answer(mrNo);
  w->Command("AdjustRowsAndColumns")->trigger();
  EXPECT_EQ(w->RowsColumns->RowsBox->value(), 50);
  EXPECT_EQ(m.GetRows(), 51);
  w->RowsColumns->RowsBox->setValue(40);
  w->RowsColumns->ColsBox->setValue(8);
  host.Answer(mrYes);
  w->Command("AdjustRowsAndColumns")->trigger();
  EXPECT_EQ(m.GetRows(), 41);
  EXPECT_EQ(m.GetColumns(), 9);
  EXPECT_EQ(m.ColWidths[2], 120) << "widths set since the last save survive the new size";
  // Growing back to 50 rows brings A45 back with its text, so shrinking hides the cells outside
  // the new size without erasing them.
  w->RowsColumns->RowsBox->setValue(50);
  w->Command("AdjustRowsAndColumns")->trigger();
  EXPECT_EQ(ReportText(*w, "A45"), "onderaan");

  // Fixed rows and columns follow their boxes while switched on.
  w->RowsColumns->FixedRowsBox->setValue(3);
  w->RowsColumns->FixedColsBox->setValue(2);
  // Entering numbers in the boxes has no effect yet: only the header row is fixed until the switch
  // is turned on. Once it is on, a changed box works at once, and turning it off goes back to the
  // header row.
  EXPECT_EQ(m.FixedRows(), 1);
  w->Command("FixedColRijAanUit")->trigger();
  EXPECT_EQ(m.FixedRows(), 3);
  EXPECT_EQ(m.FixedCols(), 2);
  w->RowsColumns->FixedRowsBox->setValue(4);
  EXPECT_EQ(m.FixedRows(), 4);
  w->RibPageControl1->SetActivePageIndex(2);
  test::SaveShot(w, "report_rows_fixed");
  w->Command("FixedColRijAanUit")->trigger();
  EXPECT_EQ(m.FixedRows(), 1);
  EXPECT_TRUE(host.AllAnswersUsed());
  // These settings become those of every new worksheet.
  w->Command("RPSToStandard")->trigger();
  EXPECT_EQ(host.Boxes().back().message,
            "Instellingen als standaard instellingen voor nieuwe rapporten opgeslagen.");
  const std::string defaults = form->run.Folders.GrafOptFolder + kReportDefaultsFile;
  ASSERT_TRUE(fs::exists(defaults));
  // Only a report header is written, without cells. The new worksheet below therefore takes over
  // the 8 columns chosen above, which makes 9 with the header, but none of the texts.
  EXPECT_EQ(fs::file_size(defaults), kReportHeaderSize);
  w->Command("BestandNieuw")->trigger();
  EXPECT_EQ(m.GetColumns(), 9);
  EXPECT_EQ(ReportText(*w, "A3"), "");
  w->close();
  form->run.SaveOnClose = false;
  form->close();
}

// Takes one real chart through the commands that touch it: adding, recalculating, shifting,
// saving, selecting, editing, pasting and deleting. The steps build on each other, since chart 1
// keeps its place in the list until it is deleted at the end.
TEST_F(MainCommands, TheReportsChartsAreAddedFromTheSelectionAndFollowTheSheet) {
  auto form = Start({book});
  TReportForm* w = OpenReportWindow(*form);
  ASSERT_NE(w, nullptr);
  const char* const months[] = {"jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec"};
  ReportType(*w, "B1", "Uitgaven");
  // Fills rows 2 to 13. Column B rises from 100 to 210 and column C falls from 300 to 135, so the
  // last point of series 2 can be checked as 300 - 15 * 11 = 135.
  for (int k = 0; k < 12; ++k) {
    const std::string row = std::to_string(k + 2);
    ReportType(*w, "A" + row, months[k]);
    ReportType(*w, "B" + row, std::to_string(100 + 10 * k));
    ReportType(*w, "C" + row, std::to_string(300 - 15 * k));
  }
  // Too small an area is refused.
  ReportSelect(*w, 5, 2, 6, 7);
  w->Command("AddGraph")->trigger();
  EXPECT_EQ(host.Boxes().back().message, kReportChartAreaTooSmall);
  EXPECT_FALSE(w->ChartPart->SerieEditor->isVisible());
  // An editor closed without OK adds nothing.
  ReportSelect(*w, 5, 2, 9, 14);
  w->Command("AddGraph")->trigger();
  ASSERT_TRUE(w->ChartPart->SerieEditor->isVisible());
  w->ChartPart->SerieEditor->close();
  EXPECT_TRUE(w->ChartPart->Charts.empty());

  ReportAddChart(*w, TGridRect{5, 2, 9, 14}, false);
  ASSERT_EQ(w->ChartPart->Charts.size(), 1u);
  ASSERT_EQ(w->ChartPart->ChartBoxes.size(), 1u);
  // Series and points are numbered from 1 in the chart's data, whereas Charts and ChartBoxes are
  // ordinary vectors that start at 0.
  const TGrafIt& g = w->ChartPart->ChartBoxes[0]->GrafIt();
  EXPECT_EQ(g.Data.NumberOfSeries, 2);
  EXPECT_EQ(g.Data.PointsPerSeries, 12);
  EXPECT_EQ(g.Data.PointLabels[1], "jan");
  EXPECT_EQ(g.Data.SerieNames[1], "Uitgaven");
  EXPECT_EQ(g.Data.Y(2, 12), 135);
  EXPECT_TRUE(w->ChartPart->ChartBoxes[0]->isVisible());
  EXPECT_TRUE(ReportFlags(*w, "E2") & 0x20000000u) << "the area's cells are marked";
  test::SaveShot(w, "report_chart");
  // A value that is not a number stops the chart with a question; "Ja" silences the next ones.
  host.Answer(mrYes);
  ReportType(*w, "C5", "tekst");
  EXPECT_NE(host.Boxes().back().message.find("Fout tijdens het aanmaken van grafiek 1! Interne foutmelding"),
            std::string::npos)
      << host.Boxes().back().message;
  EXPECT_FALSE(w->ChartPart->ChartMessagesOn);
  // The number of boxes is compared because a second bad value has to pass in silence, now that
  // the messages are off.
  const std::size_t boxes = host.Boxes().size();
  ReportType(*w, "C6", "ook tekst");
  EXPECT_EQ(host.Boxes().size(), boxes);
  // These are the values the loop gave rows 5 and 6: 300 - 15 * 3 = 255 and 300 - 15 * 4 = 240.
  // With them the series is numeric again for the steps below.
  ReportType(*w, "C5", "255");
  ReportType(*w, "C6", "240");

  // A row inserted above it moves the chart and its references.
  ReportSelect(*w, "A1");
  w->Command("RijNieuw")->trigger();
  // The area's top goes from 2 to 3 and the name's reference from "=B1" to "=B2". The twelfth
  // label is still "dec", so the label range has moved down with its cells.
  EXPECT_EQ(w->ChartPart->Charts[0].AreaTop, 3);
  EXPECT_EQ(w->ChartPart->Charts[0].SerieNames[1], "=B2");
  EXPECT_EQ(w->ChartPart->ChartBoxes[0]->GrafIt().Data.PointLabels[12], "dec");
  // The sheet cannot shrink under it (the figures end in row 14, the chart in row 15).
  w->RowsColumns->RowsBox->setValue(14);
  w->Command("AdjustRowsAndColumns")->trigger();
  EXPECT_EQ(host.Boxes().back().message, kReportShrinkUnderChart);
  // The box gets the smallest number of rows that still holds the chart, not the present number.
  // The sheet itself is untouched and keeps its 50 rows plus the header.
  EXPECT_EQ(w->RowsColumns->RowsBox->value(), 15);
  EXPECT_EQ(w->RGrid->Model().GetRows(), 51);

  // Eight charts at most.
  for (int k = 2; k <= kReportMaxCharts; ++k) ReportAddChart(*w, TGridRect{11, 3 * k, 13, 3 * k + 5}, true);
  ASSERT_EQ(w->ChartPart->Charts.size(), 8u);
  ReportSelect(*w, 5, 20, 9, 30);
  w->Command("AddGraph")->trigger();
  EXPECT_EQ(host.Boxes().back().message, kReportTooManyCharts);
  EXPECT_FALSE(w->ChartPart->SerieEditor->isVisible());

  // Saved and opened again, the charts come back.
  const std::string file = form->run.Folders.RapportenDir + "Grafieken.KRP";
  // The same answer is prepared twice, because each one serves a single dialog: first the save,
  // then the open.
  ReportFileDialogAnswers(file);
  w->Command("FileSaveAs")->trigger();
  w->Command("BestandNieuw")->trigger();
  EXPECT_TRUE(w->ChartPart->ChartBoxes.empty());
  ReportFileDialogAnswers(file);
  w->Command("OpenReportFile")->trigger();
  ASSERT_EQ(w->ChartPart->Charts.size(), 8u);
  EXPECT_EQ(w->ChartPart->ChartBoxes[0]->GrafIt().Data.PointsPerSeries, 12);

  // A click selects a chart; its series are edited, it moves, its layout opens.
  w->Command("DelGraph")->trigger();
  EXPECT_EQ(host.Boxes().back().message, kReportNoChartSelected);
  w->Command("ChangeSeries")->trigger();
  EXPECT_EQ(host.Boxes().back().message, kReportNoChartSelected);
  QTest::mouseClick(w->ChartPart->ChartBoxes[0], Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(w->ChartPart->SelectedChart, 1);
  ASSERT_NE(w->findChild<QWidget*>("ChartMark"), nullptr);
  EXPECT_TRUE(w->findChild<QWidget*>("ChartMark")->isVisible());
  w->Command("ChangeSeries")->trigger();
  ASSERT_TRUE(w->ChartPart->SerieEditor->isVisible());
  // The editor shows the name as the reference "=B2", not as the text of that cell. Typing a plain
  // text over it cuts the tie to the sheet.
  EXPECT_EQ(w->ChartPart->SerieEditor->NameEdit->text().toStdString(), "=B2");
  w->ChartPart->SerieEditor->NameEdit->setText("Eigen naam");
  w->ChartPart->SerieEditor->OKBut->click();
  EXPECT_EQ(w->ChartPart->ChartBoxes[0]->GrafIt().Data.SerieNames[1], "Eigen naam");
  bool optionsShown = false;
  test::WhenModalShows([&optionsShown](QWidget* m) {
    // The class is compared by its name, namespace included, so the dialog's header is not needed
    // here. It is then closed with reject(), because the trigger waits for it.
    optionsShown = m->inherits("kv::TOptionsForm");
    static_cast<QDialog*>(m)->reject();
  });
  w->Command("GraphSettings")->trigger();
  EXPECT_TRUE(optionsShown);
  // The figures cut and pasted elsewhere take the chart's series along; its area stays.
  ReportSelect(*w, 1, 1, 3, 14);
  w->Command("Knippen")->trigger();
  ReportSelect(*w, "J1");
  w->Command("Plakken")->trigger();
  EXPECT_EQ(w->ChartPart->Charts[0].XRange[1].Line, 10);
  EXPECT_EQ(w->ChartPart->Charts[0].YRange[2].Line, 12);
  EXPECT_EQ(w->ChartPart->Charts[0].AreaLeft, 5);
  EXPECT_EQ(w->ChartPart->ChartBoxes[0]->GrafIt().Data.PointLabels[1], "jan");
  // Moving works on the selected chart and the selected cells together. The area becomes E20..I30,
  // so E25 has to gain the mark and E4, inside the old area from row 3 to 15, has to lose it.
  host.Answer(mrYes);
  ReportSelect(*w, 5, 20, 9, 30);
  w->Command("MoveGraph")->trigger();
  EXPECT_EQ(host.Boxes().back().message, "Wilt u de grafiek verplaatsen naar het geselecteerde gebied?");
  EXPECT_EQ(w->ChartPart->Charts[0].AreaTop, 20);
  EXPECT_TRUE(ReportFlags(*w, "E25") & kReportChartAreaMark);
  EXPECT_FALSE(ReportFlags(*w, "E4") & kReportChartAreaMark);

  host.Answer(mrYes);
  // Deletion has to clear the selection and the marks in the chart's cells too; a mark left behind
  // would still show E25 as part of a chart.
  w->Command("DelGraph")->trigger();
  EXPECT_EQ(w->ChartPart->Charts.size(), 7u);
  EXPECT_EQ(w->ChartPart->SelectedChart, 0);
  EXPECT_FALSE(ReportFlags(*w, "E25") & kReportChartAreaMark);
  EXPECT_TRUE(host.AllAnswersUsed());
  w->Command("BestandNieuw")->trigger();
  w->close();
  form->run.SaveOnClose = false;
  form->close();
}

// Prints to a PDF and searches its text for a word that only the chart can have put there.
TEST_F(MainCommands, APrintedReportCarriesItsChartOnThePageOfItsArea) {
  auto form = Start({book});
  TReportForm* w = OpenReportWindow(*form);
  ASSERT_NE(w, nullptr);
  const char* const months[] = {"jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec"};
  ReportType(*w, "B1", "Uitgaven");
  for (int k = 0; k < 12; ++k) {
    const std::string row = std::to_string(k + 2);
    ReportType(*w, "A" + row, months[k]);
    ReportType(*w, "B" + row, std::to_string(100 + 10 * k));
    ReportType(*w, "C" + row, std::to_string(300 - 15 * k));
  }
  ReportAddChart(*w, TGridRect{5, 2, 9, 14}, false);
  ASSERT_EQ(w->ChartPart->ChartBoxes.size(), 1u);
  QTest::mouseClick(w->ChartPart->ChartBoxes[0], Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  w->Command("ChangeSeries")->trigger();
  // Series 2 gets a name that stands in no cell. "Uitgaven" would prove nothing, because it is
  // printed with cell B1 even if the chart is left out.
  w->ChartPart->SerieEditor->SerieBox->setValue(2);
  w->ChartPart->SerieEditor->NameEdit->setText("Trendlijn");
  w->ChartPart->SerieEditor->OKBut->click();
  const fs::path pdf = test::ShotPath("report_chart_print.pdf");
  // A PDF from an earlier run would satisfy the check on its existence, so it is removed first.
  fs::remove(pdf);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  // The window only borrows this printer, which is a local of the test. The pointer is set back to
  // null below, before the printer goes out of scope.
  w->Printer = &printer;
  ASSERT_TRUE(test::DriveWindow<TPrintOptionsForm>([w]() { w->Command("BestandPrint")->trigger(); },
                                                   [](TPrintOptionsForm* d) { d->PrintBut->click(); }));
  ASSERT_TRUE(fs::exists(pdf));
  QProcess text;
  // pdftotext must be installed: if it cannot start, waitForFinished() returns false and the test
  // stops there. The final "-" sends the text to standard output, where it is read.
  text.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
  ASSERT_TRUE(text.waitForFinished(30000));
  const std::string printed = text.readAllStandardOutput().toStdString();
  EXPECT_NE(printed.find("Trendlijn"), std::string::npos) << "the chart's legend is on the page: " << printed;
  w->Printer = nullptr;
  w->Command("BestandNieuw")->trigger();
  w->close();
  form->run.SaveOnClose = false;
  form->close();
}

// Gives a report a password, opens it again through one wrong and one right attempt, and then
// abandons a change of that password.
TEST_F(MainCommands, AReportWithItsOwnPasswordAsksItWhenOpened) {
  auto form = Start({book});
  TReportForm* w = OpenReportWindow(*form);
  ASSERT_NE(w, nullptr);
  const std::string file = form->run.Folders.RapportenDir + "Geheim.KRP";
  ReportType(*w, "A1", "geheim");
  // The report has no password yet, so the dialog for a new one appears straight away, with a
  // second field to confirm it.
  test::WhenModalShows([](QWidget* m) {
    auto* dlg = qobject_cast<TPasswordDlg1*>(m);
    ASSERT_NE(dlg, nullptr);
    dlg->AESCB->setChecked(true);
    dlg->Password->setText("Rapport-Sleutel-9");
    dlg->ConfPswd->setText("Rapport-Sleutel-9");
    dlg->OKBut->click();
  });
  host.Answer(mrYes);  // the warning that comes with the AES box
  w->Command("ChangeReportPassword")->trigger();
  EXPECT_EQ(w->Header.UseRijndael, 1);
  EXPECT_EQ(w->Files->ReportPassword, "Rapport-Sleutel-9");
  ReportFileDialogAnswers(file);
  w->Command("FileSaveAs")->trigger();
  ASSERT_TRUE(fs::exists(file));
  w->Command("BestandNieuw")->trigger();

  // Opening it asks the password: a wrong one, "Ja" to try again, then the right one.
  std::vector<std::string> asked;
  // The handlers below hold this function and `asked` by reference, so both must outlive the
  // dialogs. That is why the test waits for the report to be open before going on.
  const auto typePassword = [&asked](QWidget* m, const std::string& password) {
    auto* dlg = qobject_cast<TPasswordDlg*>(m);
    ASSERT_NE(dlg, nullptr);
    asked.push_back(dlg->FileCaption);
    dlg->Password->setText(QString::fromStdString(password));
    dlg->OKBut->click();
  };
  test::WhenModalShows([&](QWidget* m) {
    auto* dialog = qobject_cast<QFileDialog*>(m);
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(file));
    // Three dialogs follow each other, and each handler registers the next one before closing its
    // own. Registered later, the next dialog would open with nobody to answer it. The first
    // attempt differs from the password only in its capitals, so it also shows that case counts.
    test::WhenModalShows([&](QWidget* first) {
      test::WhenModalShows([&](QWidget* second) { typePassword(second, "Rapport-Sleutel-9"); });
      typePassword(first, "rapport-sleutel-9");
    });
    static_cast<QDialog*>(dialog)->accept();
  });
  host.Answer(mrYes);
  w->Command("OpenReportFile")->trigger();
  // The file name is awaited because the trigger may return before the report is open.
  ASSERT_TRUE(test::RunUntil([w]() { return w->ReportFileName.find("Geheim") != std::string::npos; },
                             test::kPatienceMs));
  // Two entries mean that the password was asked exactly once more after the wrong attempt.
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(host.Boxes().back().message, kReportWrongAesPassword);
  EXPECT_EQ(ReportText(*w, "A1"), "geheim");
  EXPECT_EQ(w->Files->ReportPassword, "Rapport-Sleutel-9");
  EXPECT_TRUE(host.AllAnswersUsed());

  // "Wachtwoord wijzigen" given up at the old password changes nothing, and the report does not
  // count as changed for it.
  ASSERT_FALSE(w->ReportChanged());
  // With a password in place, ChangeReportPassword first asks for the old one, in the dialog that
  // opening uses. Cancelling there must leave the header and the stored password as they were.
  test::WhenModalShows([](QWidget* m) {
    auto* dlg = qobject_cast<TPasswordDlg*>(m);
    ASSERT_NE(dlg, nullptr);
    QTest::mouseClick(dlg->CancelBut, Qt::LeftButton);
  });
  w->Command("ChangeReportPassword")->trigger();
  EXPECT_EQ(host.Boxes().back().message, "Wachtwoord is niet veranderd!");
  EXPECT_FALSE(w->ReportChanged());
  EXPECT_EQ(w->Header.UseRijndael, 1);
  EXPECT_EQ(w->Files->ReportPassword, "Rapport-Sleutel-9");
  w->Command("BestandNieuw")->trigger();
  w->close();
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
