// The transaction list window's boxes in the running program, opened from the ribbon's list
// commands: the six date boxes of the period, the source box of a source list, the group and
// counterparty boxes, the month bands of a date-sorted list and the future transactions' panel
// whose height follows their count.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSplitter>

#include "MainCommandsFixture.h"
#include "MainListFixture.h"
#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/transactions/KZOverLijstNav.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/tools/choosers/TKiesBronnenForm.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TOverlijstInfo.h"
#include "ui/transactions/TOverlijstPeriod.h"
#include "ui/transactions/TOverlijstRibbon.h"

namespace kv {
using test::InList;
using test::ListAction;
using test::MainCommands;

namespace {

std::string Date(TDateTime d) { return FormatDateTime("dd-mm-yyyy", d, DutchFormatSettings()); }
std::string MainListBoxesText(const QComboBox* b) { return b->currentText().toStdString(); }

// Chooses the item with this text as a user does (the box's change follows).
void MainListBoxesChoose(QComboBox* box, const std::string& text) {
  const int i = box->findText(QString::fromStdString(text));
  ASSERT_GE(i, 0) << text << " not in " << box->objectName().toStdString();
  box->setCurrentIndex(i);
  emit box->activated(i);
}

}  // namespace

TEST_F(MainCommands, TheListsDateBoxesSetThePeriodAndMendADayOrAStartTheyCannotHold) {
  auto form = Start({book});
  const Book& bk = form->run.book;
  InList(*form, "All_OSList", [&](TKZOverlijstForm& list) {
    ListAction(list, "VanafStartBoekhouding")->trigger();
    const int first = bk.FirstBoekjaar;
    // The range ends today, or at the book's last day when that comes first.
    const TDateTime today = std::min(DateOf(form->run.session.Today()), EncodeDate(bk.LastBoekjaar, 12, 31));
    EXPECT_EQ(list.List.RibbonMaxDatum, today);
    ASSERT_LT(first, YearOf(today)) << "the sample book spans more than one year";
    // The boxes show the period; their range runs from the book's first day to today.
    EXPECT_EQ(MainListBoxesText(list.Period->StartJaarCB), std::to_string(first));
    EXPECT_EQ(MainListBoxesText(list.Period->StartMaandCB), "Januari");
    EXPECT_EQ(MainListBoxesText(list.Period->StartDagCB), "1");
    EXPECT_EQ(list.Period->StartJaarCB->itemText(0).toStdString(), std::to_string(first));
    EXPECT_EQ(list.Period->EindJaarCB->itemText(list.Period->EindJaarCB->count() - 1).toStdString(),
              std::to_string(YearOf(today)));
    EXPECT_EQ(MainListBoxesText(list.Period->EindDagCB), std::to_string(DayOf(today)));
    EXPECT_EQ(list.Period->StartDatumPanel->text().toStdString(),
              "Start: " + ShortDateCaption(list.List.StartDatum, DutchFormatSettings()));

    // Day 31 of January, then February: the day beyond February's end becomes its last day.
    MainListBoxesChoose(list.Period->StartDagCB, "31");
    EXPECT_EQ(Date(list.List.StartDatum), Date(EncodeDate(first, 1, 31)));
    MainListBoxesChoose(list.Period->StartMaandCB, "Februari");
    const int lastFeb = DaysInAMonth(first, 2);
    EXPECT_EQ(Date(list.List.StartDatum), Date(EncodeDate(first, 2, lastFeb)));
    EXPECT_EQ(MainListBoxesText(list.Period->StartDagCB), std::to_string(lastFeb));
    EXPECT_EQ(list.Period->StartDagCB->count(), lastFeb) << "February offers its own days only";
    // A period set in the boxes is the user's own; the list holds exactly its transactions.
    EXPECT_TRUE(ListAction(list, "Variabel")->isChecked());
    int inPeriod = 0;
    for (WOSPointer w = bk.FirstWOS(); w; w = w->Next())
      if (w->Datum >= list.List.StartDatum && w->Datum <= list.List.EindDatum) ++inPeriod;
    EXPECT_EQ(list.List.RowCount(), inPeriod);

    // A start in a month after the end's, moved into the end's year, becomes the end.
    const int endMonth = MonthOf(today);
    ASSERT_LT(endMonth, 12);
    MainListBoxesChoose(list.Period->StartMaandCB,
                        MaandNamen[static_cast<std::size_t>(endMonth)]);  // the month after the end's
    MainListBoxesChoose(list.Period->StartJaarCB, std::to_string(YearOf(today)));
    EXPECT_EQ(Date(list.List.StartDatum), Date(DateOf(today)));
    EXPECT_EQ(Date(list.List.EindDatum), Date(DateOf(today)));

    // "1 Jan" and "31 Dec" stay within the range: the end of this year is the range's end.
    ListAction(list, "Date1Jan")->trigger();
    EXPECT_EQ(Date(list.List.StartDatum), Date(EncodeDate(YearOf(today), 1, 1)));
    ListAction(list, "Date31Dec")->trigger();
    EXPECT_EQ(Date(list.List.EindDatum), Date(DateOf(today)));
    EXPECT_EQ(MainListBoxesText(list.Period->StartMaandCB), "Januari");
    test::SaveShot(&list, "list_date_boxes");
  });
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheSourceListsBoxAndItsChooserChangeTheSourceListed) {
  auto form = Start({book});
  Book& bk = form->run.book;
  InList(*form, "Bron_OSList", [&](TKZOverlijstForm& list) {
    EXPECT_TRUE(list.Ribbon->BronPanel->isVisible());
    EXPECT_FALSE(list.Ribbon->GroupPanel->isVisible());
    EXPECT_EQ(list.BronBox->BronNrSelected(), list.List.BronNr);
    // Another source that has transactions in the period.
    int other = 0;
    for (WOSPointer w = bk.FirstWOS(); w && !other; w = w->Next())
      if (w->Datum >= list.List.StartDatum && w->Datum <= list.List.EindDatum)
        for (int b : {int(w->VanBron), int(w->NaarBron)})
          if (b != list.List.BronNr && !other && list.BronBox->findText(QString::fromStdString(bk.Bronnen[b].Naam), Qt::MatchStartsWith) >= 0)
            other = b;
    ASSERT_GT(other, 0);
    // The user picks its line in the box.
    int line = -1;
    for (int i = 0; i < list.BronBox->count(); ++i)
      if (const int item = list.BronBox->Model().LineItem(i);
          item >= 0 && list.BronBox->Model().List[static_cast<std::size_t>(item)].BronNr == other)
        line = i;
    ASSERT_GE(line, 0);
    list.BronBox->setCurrentIndex(line);
    EXPECT_EQ(list.List.BronNr, other);
    EXPECT_NE(list.windowTitle().toStdString().find("\"" + bk.Bronnen[other].Naam + "\""), std::string::npos)
        << list.windowTitle().toStdString();
    int expected = 0;
    for (WOSPointer w = bk.FirstWOS(); w; w = w->Next())
      if ((w->VanBron == other || w->NaarBron == other) && w->Datum >= list.List.StartDatum &&
          w->Datum <= list.List.EindDatum)
        ++expected;
    EXPECT_EQ(list.List.RowCount(), expected);
    EXPECT_EQ(list.DataGrid1->Model().Row, expected) << "the list goes to its last row";

    // "Bron-boom" (Ctrl+S) asks with the source chooser; its choice is listed.
    const int back = CurrentBronIndex(bk, form->run.session);
    std::string caption;
    // The chooser opens on the box's source; the user ticks another one.
    int preselected = 0;
    bool allYearsOffered = true;
    test::WhenShown<TKiesBronnenForm>([&](TKiesBronnenForm* d) {
      caption = d->Line1->text().toStdString();
      preselected = d->BronTree->FirstCheckedBron();
      allYearsOffered = d->AllBronsCheck->isVisible();
      d->BronTree->ResetStates();
      d->BronTree->SelectBron(back, true);
      d->Button1->click();
    });
    ListAction(list, "BronTreeAc")->trigger();
    EXPECT_EQ(caption, "Selecteer een bron");
    EXPECT_EQ(preselected, other);
    EXPECT_FALSE(allYearsOffered) << "one source is chosen from the current book year";
    EXPECT_EQ(list.List.BronNr, back);
    EXPECT_EQ(list.BronBox->BronNrSelected(), back);

    // "Alleen bronnen uit <year>" keeps the sources of the current book year in the box.
    QAction* yearOnly = ListAction(list, "BJOnly");
    EXPECT_EQ(yearOnly->text().toStdString(), "Alleen bronnen uit " + std::to_string(form->run.session.CurBoekjaar));
    const int all = list.BronBox->count();
    yearOnly->trigger();
    EXPECT_TRUE(yearOnly->isChecked());
    EXPECT_LE(list.BronBox->count(), all);
    EXPECT_EQ(list.BronBox->BronNrSelected(), back);
    test::SaveShot(&list, "list_source_box");
  });
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheGroupAndCounterpartyBoxesChangeWhatTheListShows) {
  auto form = Start({book});
  Book& bk = form->run.book;
  InList(*form, "Groep_OSList", [&](TKZOverlijstForm& list) {
    EXPECT_TRUE(list.Ribbon->GroupPanel->isVisible());
    EXPECT_FALSE(list.Ribbon->BronPanel->isVisible());
    ASSERT_GT(list.SourceCB->count(), 1);
    EXPECT_EQ(MainListBoxesText(list.SourceCB), bk.Groepen[list.List.GroepNr].Naam);
    const int other = list.SourceCB->currentIndex() == 0 ? 1 : 0;
    const std::string name = list.SourceCB->itemText(other).toStdString();
    MainListBoxesChoose(list.SourceCB, name);
    EXPECT_EQ(bk.Groepen[list.List.GroepNr].Naam, name);
    EXPECT_NE(list.windowTitle().toStdString().find("\"" + name + "\""), std::string::npos);
  });
  InList(*form, "OSPerRelatie", [&](TKZOverlijstForm& list) {
    EXPECT_TRUE(list.Ribbon->GroupPanel->isVisible());
    ASSERT_GT(list.SourceCB->count(), 1);
    EXPECT_EQ(MainListBoxesText(list.SourceCB), GetRelatieName(bk, list.List.RelatieNr));
    const std::string name = list.SourceCB->itemText(list.SourceCB->count() - 1).toStdString();
    MainListBoxesChoose(list.SourceCB, name);
    EXPECT_EQ(GetRelatieName(bk, list.List.RelatieNr), name);
    int expected = 0;
    for (WOSPointer w = bk.FirstWOS(); w; w = w->Next())
      if (w->RelatieNummer == list.List.RelatieNr && w->Datum >= list.List.StartDatum && w->Datum <= list.List.EindDatum)
        ++expected;
    EXPECT_EQ(list.List.RowCount(), expected);
    // "Alle Relaties" adds the old counterparties and keeps the one shown.
    QAction* all = ListAction(list, "SJOnly");
    EXPECT_EQ(all->text().toStdString(), "Alle Relaties");
    const int before = list.SourceCB->count();
    all->trigger();
    EXPECT_GE(list.SourceCB->count(), before);
    EXPECT_EQ(MainListBoxesText(list.SourceCB), name);
    EXPECT_TRUE(list.List.Settings.OudeRelaties);
  });
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, ADateSortedListIsBandedByMonthUntilTheSwitchIsTurnedOff) {
  auto form = Start({book});
  const Book& bk = form->run.book;
  InList(*form, "All_OSList", [&](TKZOverlijstForm& list) {
    ListAction(list, "VanafStartBoekhouding")->trigger();
    TKVGridModel& m = list.DataGrid1->Model();
    ASSERT_GT(list.List.RowCount(), 3);
    QAction* bands = ListAction(list, "ColorSorted");
    EXPECT_EQ(bands->text().toStdString(), "Achtergrond kleuren\r\nna sortering");
    EXPECT_FALSE(bands->isChecked());
    bands->trigger();
    EXPECT_TRUE(m.ColorSorted);
    m.SetSortColumn(1);
    m.SetSortMode(1);
    m.Sort(false);
    for (int r = 1; r <= list.List.RowCount(); ++r) {
      const bool odd = MonthOf(ListWOSAt(bk, r)->Datum) % 2 == 1;
      ASSERT_EQ((m.CellFlags(2, r) & cfBackground1) != 0, odd) << "row " << r;
    }
    test::SaveShot(&list, "list_month_bands");
    bands->trigger();
    for (int r = 1; r <= list.List.RowCount(); ++r) ASSERT_EQ(m.CellFlags(2, r) & cfBackground1, 0u) << r;
  });
  // The switch is the window's own setting: the next list opens with it as it was left.
  InList(*form, "All_OSList", [&](TKZOverlijstForm& list) {
    EXPECT_FALSE(ListAction(list, "ColorSorted")->isChecked());
    ListAction(list, "ColorSorted")->trigger();
  });
  InList(*form, "All_OSList", [&](TKZOverlijstForm& list) {
    EXPECT_TRUE(ListAction(list, "ColorSorted")->isChecked());
    EXPECT_TRUE(list.DataGrid1->Model().ColorSorted);
  });
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheFuturePanelsHeightFollowsItsRowsOrWhereTheUserLeftTheSplitter) {
  auto form = Start({book});
  Book& bk = form->run.book;
  InList(*form, "Bron_OSList", [&](TKZOverlijstForm& list) {
    if (!list.List.Settings.ShowToekOS) ListAction(list, "ToekOsPanel")->trigger();
    ASSERT_TRUE(list.TOPanel->isVisible());
    EXPECT_TRUE(list.TOPanelAutoHeightCB->isChecked());
    QApplication::processEvents();
    const int rows = bk.ToekWOSRowCount;
    const int caption = list.TOPanel->findChild<QWidget*>("Panel5")->sizeHint().height();
    QList<int> sizes = list.Splitter1->sizes();
    const int total = sizes[0] + sizes[1];
    if (rows == 0) EXPECT_EQ(list.ToekPanelHoogte(), caption) << "only the caption";
    else EXPECT_GT(list.ToekPanelHoogte(), caption + rows * 10);
    EXPECT_LE(list.ToekPanelHoogte(), total * 8 / 10) << "never more than four fifths";
    EXPECT_EQ(list.TOGrid->isVisible(), rows > 0) << "without future transactions only the caption shows";
    test::SaveShot(&list, "list_future_panel");

    // By hand: the splitter's place is the height, and it stays when the list is refilled.
    list.TOPanelAutoHeightCB->click();
    EXPECT_FALSE(list.List.Settings.ToekPanelAutoHoogte);
    const int detail = list.Info->DetailPanel->isVisible() ? list.Info->DetailPanel->height() : 0;
    list.Splitter1->setSizes({total - 150 - detail, 150 + detail});
    QApplication::processEvents();
    emit list.Splitter1->splitterMoved(total - 150 - detail, 1);
    const int byHand = list.ToekPanelHoogte();
    EXPECT_NEAR(byHand, 150, 6);
    ListAction(list, "DitBoekjaar")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(list.ToekPanelHoogte(), byHand);
    EXPECT_NEAR(list.TOPanel->height(), byHand, 4);
  });
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
