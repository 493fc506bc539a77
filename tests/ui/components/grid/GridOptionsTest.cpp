/*
 * Exercises the grid's options dialog and its clipboard keys. Where opening is the subject, the
 * grid shows the dialog modally and the call returns only once it has closed, so a callback or a
 * timer-driven watch has to be in place beforehand to close it. Where a page is the subject, the
 * dialog is built directly on a grid and its buttons are pressed in turn while the test keeps
 * control. The tests share a grid whose amounts follow from the row number, so the expected texts
 * can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <filesystem>

#include "GridViewTestUtil.h"
#include "GuiTestUtil.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "ui/components/grid/TKVDGForm.h"
#include "ui/components/grid/TKVDGOptiesForm.h"
#include "ui/platform/KVQtText.h"

namespace kv {

using test::ClickCell;
using test::Key;

namespace {

// A grid of amounts with a header row: "Bedrag 1", "Bedrag 2".
std::unique_ptr<TKVGrid> AmountGrid() {
  auto g = test::MakeGridView(4, 2, cfCurrency);
  TKVGridModel& m = g->Model();
  // Column 0 holds the row labels, so it must not keep the currency type that the grid was made
  // with.
  m.SetColumnType(0, cfText);
  m.CellData(1, 0) = "Bedrag 1";
  m.CellData(2, 0) = "Bedrag 2";
  // Row r holds the label "r" + r, 10 * r and -1.5 * r. Row 3, for example, reads r3, 30,00 and
  // -4,50 on the screen.
  for (int r = 1; r <= 4; ++r) {
    m.CellData(0, r) = "r" + std::to_string(r);
    m.CellData(1, r) = 10.0 * r;
    m.CellData(2, r) = -1.5 * r;
  }
  // Nothing of the tests reaches the desktop.
  g->OpenDocument = [](const std::string&) {
    // Marks the test as failed but lets it run on. A test that expects a document to be opened
    // puts its own handler in place.
    ADD_FAILURE() << "the desktop was asked";
    return false;
  };
  return g;
}

// Closes every modal window that shows until stopped, noting its name and the page it shows.
class TModalWatch {
public:
  TModalWatch() { Arm(); }
  // Only raises the flag, as a timer shot may still be pending. That shot finds the flag set and
  // ends without touching the object, which is gone by then.
  ~TModalWatch() { *stop_ = true; }
  std::vector<std::string> Seen;
  // Runs parallel to Seen, with -1 for a window that is not the options dialog.
  std::vector<int> Pages;

private:
  // Plans one look in 10 ms, and each look plans the next. The timer also fires inside the event
  // loop of a modal dialog, which is how a dialog can be closed while the call that opened it is
  // still waiting.
  void Arm() {
    // The lambda takes its own share of the flag next to `this`, so the flag outlives the watch
    // for as long as a shot is pending.
    QTimer::singleShot(10, [this, stop = stop_] {
      // Must stay ahead of everything that uses a member, since `this` may no longer exist once
      // the flag is set.
      if (*stop) return;
      if (auto* w = QApplication::activeModalWidget(); w && w->isVisible()) {
        Seen.push_back(w->objectName().toStdString());
        auto* options = qobject_cast<TKVDGOptiesForm*>(w);
        Pages.push_back(options ? options->PageControl1->currentIndex() : -1);
        // Ends the dialog as Escape would, so nothing of it counts as confirmed by OK.
        qobject_cast<QDialog*>(w)->reject();
      }
      Arm();
    });
  }
  std::shared_ptr<bool> stop_ = std::make_shared<bool>(false);
};

// Runs `act` on the options dialog once it shows.
void OnOptionsDialog(std::function<void(TKVDGOptiesForm&)> act) {
  test::WhenModalShows([act](QWidget* w) {
    auto* dialog = qobject_cast<TKVDGOptiesForm*>(w);
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
}

std::string Clipboard() { return StdStr(QGuiApplication::clipboard()->text()); }

}  // namespace

// ---- Opening the dialog ---------------------------------------------------------------------------

TEST(GridOptions, F8RightClickAndCtrlFOpenTheDialog) {
  ScriptedDialogHost host;
  auto g = AmountGrid();
  TModalWatch watch;
  // Each of these three calls returns only after the watch has closed its dialog, so the entries
  // come in the order of the calls.
  Key(*g, Qt::Key_F8);
  ClickCell(*g, 1, 2, Qt::RightButton);
  Key(*g, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(watch.Seen, (std::vector<std::string>{"KVDGOptiesForm", "KVDGOptiesForm", "KVDGOptiesForm"}));
  // The statistics page at first; Ctrl+F on the search page.
  EXPECT_EQ(watch.Pages, (std::vector<int>{gopStatistics, gopStatistics, gopSearch}));
}

TEST(GridOptions, RightClicksOpenNothingWhenSwitchedOffOrOnAFilterHeader) {
  ScriptedDialogHost host;
  auto g = AmountGrid();
  g->Model().RightMouseOptions = false;
  {
    // The inner scope ends this watch before the next one starts, so that two of them never
    // compete for the same window.
    TModalWatch watch;
    ClickCell(*g, 1, 2, Qt::RightButton);
    QApplication::processEvents();
    // A dialog would have held the click until the watch had noted and closed it, so an empty list
    // means that none opened.
    EXPECT_TRUE(watch.Seen.empty());
  }
  g->Model().RightMouseOptions = true;
  g->Model().FiltersAllowed = true;
  // The sizes include the header row and the label column: 4 + 1 rows and 2 + 1 columns.
  g->Model().CreateDataArrays(5, 3);  // filters exist for grids sized with them allowed
  TModalWatch watch;
  ClickCell(*g, 1, 0, Qt::RightButton);
  EXPECT_EQ(watch.Seen, (std::vector<std::string>{"KVDGForm"})) << "the filter dialog, not the options";
}

TEST(GridOptions, OkRemembersThePageAndTheSortBands) {
  ScriptedDialogHost host;
  auto g = AmountGrid();
  TKVGridModel& m = g->Model();
  m.ColorSortedAllowed = true;
  m.SortingAllowed = true;
  m.SetSortColumn(1);
  m.SetSortMode(1);
  bool bandVisible = false;
  OnOptionsDialog([&](TKVDGOptiesForm& d) {
    // The switch for the bands depends on the grid, so its visibility is noted while the dialog
    // still exists and checked after it has closed.
    bandVisible = !d.ColorSortedCB->isHidden();
    d.PageControl1->setCurrentIndex(gopTools);
    d.ColorSortedCB->setChecked(true);
    d.OKButton->click();
  });
  g->ShowOptionsDialog(false);
  EXPECT_TRUE(bandVisible);
  EXPECT_TRUE(m.ColorSorted);
  EXPECT_EQ(g->LastOptionsPage, gopTools);
  // Rows 1 and 2 hold 10 and 20; the flag on the second row only is what makes the bands visible.
  EXPECT_FALSE(m.CellFlags(1, 1) & cfBackground1) << "the bands are coloured after OK";
  EXPECT_TRUE(m.CellFlags(1, 2) & cfBackground1);

  // Escape keeps the page of the last OK.
  OnOptionsDialog([](TKVDGOptiesForm& d) {
    // The dialog turns to another page but is not confirmed, so this page must not replace the
    // remembered one.
    d.PageControl1->setCurrentIndex(gopExport);
    d.reject();
  });
  g->ShowOptionsDialog(false);
  EXPECT_EQ(g->LastOptionsPage, gopTools);
}

TEST(GridOptions, RowSelectionSwitchOnlyForRowSelectingGrids) {
  ScriptedDialogHost host;
  auto g = AmountGrid();
  g->Options |= goRowSelect;
  bool visible = false;
  OnOptionsDialog([&](TKVDGOptiesForm& d) {
    visible = !d.RowSelectButton->isHidden();
    // Takes effect at once: the option is off afterwards although the dialog is then rejected.
    d.RowSelectButton->click();
    d.reject();
  });
  g->ShowOptionsDialog(false);
  EXPECT_TRUE(visible);
  EXPECT_FALSE(g->Options & goRowSelect) << "switched off for a range of the user's own";
  // The grid is remembered as a row-selecting one.
  OnOptionsDialog([&](TKVDGOptiesForm& d) {
    visible = !d.RowSelectButton->isHidden();
    d.reject();
  });
  // goRowSelect is off by now, so the button can only still show because the grid remembers that
  // it once selected rows.
  g->ShowOptionsDialog(false);
  EXPECT_TRUE(visible);

  // A grid that never had the option. `visible` is still true from before, so the callback must
  // really run and set it to false.
  auto other = AmountGrid();
  OnOptionsDialog([&](TKVDGOptiesForm& d) {
    visible = !d.RowSelectButton->isHidden();
    d.reject();
  });
  other->ShowOptionsDialog(false);
  EXPECT_FALSE(visible);
}

TEST(GridOptions, ChangedDecimalsCountEvenAfterEscape) {
  ScriptedDialogHost host;
  auto g = AmountGrid();
  TKVGridModel& m = g->Model();
  // A value of its own for column 1, to show that the dialog's setting overrules it.
  m.CurDecimals[1] = 0;  // a column a window gave its own decimals
  OnOptionsDialog([](TKVDGOptiesForm& d) {
    d.CurDecEdit->setValue(3);
    d.reject();
  });
  g->ShowOptionsDialog(false);
  EXPECT_EQ(m.CurFixX(), 3);
  // Round brackets make this three entries of value 3, one for each column with the label column
  // included; column 1's 0 has been replaced too.
  EXPECT_EQ(m.CurDecimals, std::vector<uint8_t>(3, 3));
  EXPECT_EQ(m.RealFixX(), 2) << "the number decimals were not touched";
  // Ten with three decimals behind a Dutch decimal comma, not ten thousand.
  EXPECT_EQ(m.GetCellText(ctmScreen, 1, 1), "10,000");
}

// ---- Clipboard -------------------------------------------------------------------------------------

TEST(GridClipboardKeys, CtrlCAndCtrlInsertCopyTheSelection) {
  auto g = AmountGrid();
  for (int key : {Qt::Key_C, Qt::Key_Insert}) {
    // Without this the second key would pass on the text the first one left behind.
    QGuiApplication::clipboard()->clear();
    // Rows come first, then columns: rows 2 to 3 of columns 1 to 2, which gives the two lines of
    // two amounts below.
    g->SelectRange(2, 3, 1, 2);
    Key(*g, key, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), "20,00\t-3,00\r\n30,00\t-4,50") << key;
  }
}

TEST(GridClipboardKeys, PasteTakesTextWithEitherLineEnd) {
  auto g = AmountGrid();
  QGuiApplication::clipboard()->clear();
  // An empty clipboard is refused, and the cell keeps its 10.
  EXPECT_FALSE(g->PasteFromClipboard(1, 1));
  EXPECT_EQ(g->Model().CellData(1, 1), TCellValue(10.0));

  // The lines end in a bare LF, where the grid's own copy writes CR LF. The final LF closes row 2
  // and does not start a third, so row 3 keeps its 30.
  QGuiApplication::clipboard()->setText("a\tb\nc\td\n");
  EXPECT_TRUE(g->PasteFromClipboard(1, 1));
  // The column is typed as currency, yet a pasted text that is no number is stored as text.
  EXPECT_EQ(g->Model().CellData(1, 1), TCellValue("a"));
  EXPECT_EQ(g->Model().CellData(2, 1), TCellValue("b"));
  EXPECT_EQ(g->Model().CellData(1, 2), TCellValue("c"));
  EXPECT_EQ(g->Model().CellData(2, 2), TCellValue("d"));
  EXPECT_EQ(g->Model().CellData(1, 3), TCellValue(30.0));
}

// ---- The pages ---------------------------------------------------------------------------------------

TEST(GridOptionsPages, ExportToClipboardAndTextFiles) {
  ScriptedDialogHost host;
  test::TempDir dir;
  auto g = AmountGrid();
  g->Model().DataGridName = "Bedragen";
  g->ExportFileName = (dir / "Export.txt").string();
  // Row 1 of column 2 only, so an export of the selection is easily told from one of the whole
  // table.
  g->SelectRange(1, 1, 2, 2);
  TKVDGOptiesForm d(*g);
  d.show();
  d.PageControl1->setCurrentIndex(gopExport);
  test::SaveShot(&d, "grid_options_export");
  EXPECT_EQ(d.TableNameEdit->text(), "Bedragen");
  EXPECT_EQ(d.FileNameEdit->text(), QStr(g->ExportFileName));

  struct Case {
    int item;
    bool fileControls;
  };
  // Items 0 and 2 go to the clipboard and need no file, so the file controls are off; items 3 and
  // 4 write a file.
  for (const Case& c : {Case{0, false}, Case{2, false}, Case{3, true}, Case{4, true}}) {
    d.ExportItems[static_cast<std::size_t>(c.item)]->click();
    EXPECT_EQ(d.FileNameEdit->isEnabled(), c.fileControls) << c.item;
    EXPECT_EQ(d.BrowseButton->isEnabled(), c.fileControls) << c.item;
    EXPECT_EQ(d.FileNameLabel->isEnabled(), c.fileControls) << c.item;
  }

  d.ExportItems[2]->click();
  d.TableNameCB->setChecked(true);
  d.ExportButton->click();
  // The table name stands on its own line, then the heading with an empty corner cell, then the
  // row with its label. The last line has no line end, unlike in the file below.
  EXPECT_EQ(Clipboard(), "Bedragen\r\n\tBedrag 2\r\nr1\t-1,50");
  EXPECT_EQ(host.LastBox().message,
            "Geselecteerd deel met kolom- en rij-koppen naar Klembord/Clipboard geexporteerd.");

  d.ExportItems[4]->click();
  d.TableNameCB->setChecked(false);
  d.ExportButton->click();
  // The whole table this time, whatever is selected. Texts are quoted and amounts are not, and
  // each line ends in CR LF.
  EXPECT_EQ(test::ReadFileBytes(dir / "Export.txt"),
            "\t\"Bedrag 1\"\t\"Bedrag 2\"\r\n\"r1\"\t10,00\t-1,50\r\n\"r2\"\t20,00\t-3,00\r\n\"r3\"\t30,00\t-4,50\r\n"
            "\"r4\"\t40,00\t-6,00\r\n");
  EXPECT_EQ(host.LastBox().message, "Hele tabel naar tab gescheiden/delimited bestand geexporteerd.");

  // Without a file name nothing happens.
  host.Clear();
  // The item that writes a file is still chosen, so the export cannot go on without a name; it
  // stops without a message.
  d.FileNameEdit->clear();
  d.ExportButton->click();
  EXPECT_EQ(host.Count(), 0u);
}

TEST(GridOptionsPages, OpenInASpreadsheetProgram) {
  ScriptedDialogHost host;
  test::TempDir dir;
  auto g = AmountGrid();
  g->SpreadsheetFolder = dir.Path().string();
  std::vector<std::string> opened;
  // Replaces the handler that fails the test. Returning true reports the document as opened, and
  // the list keeps the order of the two buttons.
  g->OpenDocument = [&](const std::string& file) {
    opened.push_back(file);
    return true;
  };
  TKVDGOptiesForm d(*g);
  d.show();
  EXPECT_FALSE(d.SkipFixedCB->isChecked());
  d.SkipFixedCB->setChecked(true);
  d.ExcelButton->click();
  // The tick reaches the grid's model, not only the dialog.
  EXPECT_TRUE(g->Model().ExportSkipFixed);
  d.OOButton->click();
  EXPECT_EQ(opened, (std::vector<std::string>{(dir / "Kasvolo.xlsx").string(), (dir / "Kasvolo.ods").string()}));
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{
                                 "Tabel geëxporteerd naar Excel.\r\rBestand: " + (dir / "Kasvolo.xlsx").string(),
                                 "Tabel geëxporteerd naar Open Office Calc.\r\rBestand: " +
                                     (dir / "Kasvolo.ods").string()}));
  EXPECT_TRUE(d.PrintButton->isEnabled()) << "the table prints from here";
}

TEST(GridOptionsPages, StatisticsOfTheSelection) {
  ScriptedDialogHost host;
  auto g = AmountGrid();
  // Rows 1 and 2 of column 1: two cells, 10 + 20 = 30.
  g->SelectRange(1, 2, 1, 1);
  TKVDGOptiesForm d(*g);
  d.PageControl1->setCurrentIndex(gopStatistics);
  d.show();
  test::SaveShot(&d, "grid_options_statistics");
  const QStringList lines = d.StatsMemo->toPlainText().split('\n');
  // Stops the test here if the text is too short, since the lines are read by index below.
  ASSERT_GE(lines.size(), 7);
  EXPECT_EQ(lines[0], "Aantal cellen     : 2");
  EXPECT_EQ(lines[5], "Totaal            : 30,00");
  // The text is rebuilt as soon as the value changes, without a button: 30,00 becomes 30.
  d.StatDecEdit->setValue(0);
  EXPECT_EQ(d.StatsMemo->toPlainText().split('\n')[5], "Totaal            : 30");
}

TEST(GridOptionsPages, SearchFromTheDialog) {
  ScriptedDialogHost host;
  auto g = AmountGrid();
  TKVDGOptiesForm d(*g);
  d.PageControl1->setCurrentIndex(gopSearch);
  d.show();
  EXPECT_TRUE(d.SelectRowsCB->isHidden()) << "no mark column";
  d.SearchEdit->setText("-3,00");
  d.MarkCB->setChecked(true);
  // Enter in a line edit normally presses a dialog's default button; here it must start the search
  // and leave the dialog open.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(d.SearchEdit, &enter);
  EXPECT_TRUE(d.isVisible()) << "Enter searches and keeps the dialog open";
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{"\"-3,00\" is 1 keer gevonden en gemarkeerd."}));
  // "-3,00" is the text of -1.5 * 2, so the hit is row 2 of column 2. The search compares what the
  // cell shows, not the stored number.
  EXPECT_TRUE(g->Model().CellFlags(2, 2) & cfMarked);

  // "Zoek Volgende" goes on after the hit, without marking.
  d.MarkCB->setChecked(false);
  // Among the cells only the labels "r1" to "r4" and the "Bedrag" headings contain an r, and all
  // of those are fixed. The search therefore fails until fixed cells are included.
  d.SearchEdit->setText("r");
  d.SearchButton->click();
  EXPECT_EQ(std::make_pair(g->Model().Col, g->Model().Row), std::make_pair(2, 2)) << "still at the last hit";
  EXPECT_EQ(host.LastBox().message, "\"r\" niet gevonden.");
  d.FixedCellsCB->setChecked(true);
  d.SearchButton->click();
  // Pairs are column, then row. The search runs along each row before going down: "Bedrag 1", then
  // "Bedrag 2", then the label "r1" at the start of row 1.
  EXPECT_EQ(std::make_pair(g->Search.LastHitCol, g->Search.LastHitRow), std::make_pair(1, 0));
  d.SearchNextButton->click();
  EXPECT_EQ(std::make_pair(g->Search.LastHitCol, g->Search.LastHitRow), std::make_pair(2, 0));
  d.SearchNextButton->click();
  EXPECT_EQ(std::make_pair(g->Search.LastHitCol, g->Search.LastHitRow), std::make_pair(0, 1));
}

}  // namespace kv
