// Changing what a list shows in the running program: a click on the search panel of a
// description search asks a new text, of a search result opens the search window (whose source
// tree picks the source), of a selection list opens the selections editor; and the balance
// chart of a search result in the chart window.
#include <algorithm>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "MainCommandsFixture.h"
#include "engine/core/KVBookEvents.h"
#include "engine/platform/KZUtilsText.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/components/controls/TDDBTForm.h"
#include "ui/components/controls/TKVBronTree.h"
#include "ui/tools/choosers/TSelSelForm.h"
#include "ui/tools/search/TZoekOmschrForm.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TZoekOverForm.h"

namespace kv {
using test::MainCommands;

namespace {

bool Holds(const std::string& text, const std::string& word) {
  return AnsiUpperCase(text).find(AnsiUpperCase(word)) != std::string::npos;
}

// The listed transactions, in list order.
std::vector<WOSPointer> Rows(const Book& book) {
  std::vector<WOSPointer> rows;
  for (int r = 1; r <= book.ListWOSCount; ++r) rows.push_back(ListWOSAt(book, r));
  return rows;
}

// A click on a label of the search panel, as the user gives it.
void ClickLabel(QLabel* label) {
  test::SendMouse(label, QEvent::MouseButtonPress, QPoint(2, 2));
  test::SendMouse(label, QEvent::MouseButtonRelease, QPoint(2, 2));
}

}  // namespace

TEST_F(MainCommands, ClickingTheSearchTextOfADescriptionSearchAsksANewTextAndListsItsRows) {
  auto form = Start({book});
  Book& bk = form->run.book;
  std::string first;
  for (WOSPointer w = bk.FirstWOS(); w && first.empty(); w = w->Next())
    if (w->Omschrijving.size() >= 4 && YearOf(w->Datum) == form->run.session.CurBoekjaar)
      first = w->Omschrijving.substr(0, 4);
  ASSERT_FALSE(first.empty());
  std::string second, label, title;
  std::vector<WOSPointer> before, after;
  bool done = false;
  test::WhenShown<TZoekOmschrForm>([&](TZoekOmschrForm* dlg) {
    dlg->ZoekEd->setText(QString::fromStdString(first));
    test::WhenShown<TKZOverlijstForm>([&](TKZOverlijstForm* list) {
      before = Rows(bk);
      // A word of a transaction of the period that the first search did not find.
      for (WOSPointer w = bk.FirstWOS(); w && second.empty(); w = w->Next())
        if (w->Datum >= list->List.StartDatum && w->Datum <= list->List.EindDatum && w->Omschrijving.size() >= 4 &&
            !Holds(w->Omschrijving, first))
          second = w->Omschrijving.substr(0, 4);
      EXPECT_EQ(list->ZoekSelName->toolTip(), "Klik om te wijzigen");
      host.AnswerInput(second, true);
      ClickLabel(list->ZoekSelName);
      after = Rows(bk);
      label = list->ZoekSelName->text().toStdString();
      title = list->windowTitle().toStdString();
      test::SaveShot(list, "list_search_changed");
      list->reject();
      done = true;
    });
    dlg->OKBut->click();
  });
  Run(*form, "SearchDescription");
  ASSERT_TRUE(test::RunUntil([&]() { return done; }, test::kPatienceMs));
  ASSERT_FALSE(second.empty());
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(after.empty());
  for (WOSPointer w : after) EXPECT_TRUE(Holds(w->Omschrijving, second)) << w->Omschrijving;
  EXPECT_NE(before, after);
  EXPECT_EQ(label, second);
  EXPECT_EQ(title.substr(0, 26 + second.size()), "Zoek Omschrijving Lijst \"" + second + "\"");
  const TShownBox& asked = host.Boxes().back();
  EXPECT_EQ(asked.caption, "Wijzig ZoekOpdracht");
  EXPECT_EQ(asked.message, "Zoekopdracht:");
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, ASearchResultChangesItsSearchThroughTheSearchWindowsSourceTreeAndChartsItsRunningTotal) {
  auto form = Start({book});
  Book& bk = form->run.book;
  int bron = 0, treeBron = -1, chartSeries = 0;
  std::string chartTitle, chartHeader, chartFile;
  std::vector<WOSPointer> before, after;
  bool done = false;
  test::WhenShown<TZoekOverForm>([&](TZoekOverForm* dlg) {
    // No criteria: every transaction of the period.
    dlg->ZoekOpdrEd->clear();
    dlg->BedragEd->setText("0");
    test::WhenShown<TKZOverlijstForm>([&](TKZOverlijstForm* list) {
      before = Rows(bk);
      if (before.size() >= 2) {
        test::WhenShown<TGrafForm>([&](TGrafForm* chart) {
          chartTitle = chart->windowTitle().toStdString();
          const TGrafIt& g = chart->GrafitBox1->GrafIt();
          chartHeader = g.Data.ShownTitles.Header1;
          chartFile = g.SettingsFileName;
          chartSeries = g.Data.NumberOfSeries;
          test::SaveShot(chart, "chart_search_running_total");
          chart->reject();
        });
        list->SladoVerloopGrafiek->trigger();
      }
      bron = before.empty() ? 0 : before.front()->VanBron;
      // The search panel's label opens the search window again; its tree picks the from-source.
      test::WhenShown<TZoekOverForm>([&](TZoekOverForm* again) {
        test::WhenModalShows([&](QWidget* w) {
          auto* drop = qobject_cast<TDDBTForm*>(w);
          ASSERT_NE(drop, nullptr);
          EXPECT_TRUE(drop->SpecialItemCB->isChecked()) << "the tree opens on the box's \"Alle bronnen\"";
          drop->KVBronTree1->SelectBron(bron, true);
          drop->OKBut->click();
        });
        again->VanBronTree->click();
        treeBron = again->VanBronCB->BronNrSelected();
        again->ZoekBtn->click();
      });
      ClickLabel(list->SelZoeklabel);
      after = Rows(bk);
      list->reject();
      done = true;
    });
    dlg->ZoekBtn->click();
  });
  Run(*form, "SearchTrans");
  ASSERT_TRUE(test::RunUntil([&]() { return done; }, test::kPatienceMs));
  ASSERT_GE(before.size(), 2u) << "the sample book's year has too few transactions";
  EXPECT_EQ(chartTitle, "Saldo verloop");
  EXPECT_EQ(chartHeader, "Overschrijvingen volgens Zoekopdracht");
  EXPECT_NE(chartFile.find("ZoekEnSelectie.gof"), std::string::npos);
  EXPECT_EQ(chartSeries, 2);
  EXPECT_EQ(treeBron, bron);
  EXPECT_EQ(bk.Selecties[0].VanBron, bron);
  // The changed search lists only the chosen source, and every row of it the first list showed
  // (it may show more: the first list stopped at today, the search runs to its own end date).
  std::size_t shownBefore = 0;
  for (WOSPointer w : before)
    if (w->VanBron == bron) {
      ++shownBefore;
      EXPECT_NE(std::find(after.begin(), after.end(), w), after.end());
    }
  EXPECT_GT(shownBefore, 0u);
  EXPECT_TRUE(std::all_of(after.begin(), after.end(), [&](WOSPointer w) { return w->VanBron == bron; }));
  EXPECT_LT(shownBefore, before.size());
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, ASelectionListFollowsTheSelectionsEditorAndShowsNothingWhenItsSelectionIsDeleted) {
  auto form = Start({book});
  Book& bk = form->run.book;
  bk.Selecties.Clear();
  for (const char* naam : {"Alles", "Ook alles"}) {
    WSelecties s;
    s.Naam = naam;
    s.MaxBedrag = 100000000;
    s.StartDatum = EncodeDate(bk.FirstBoekjaar, 1, 1);
    s.EindDatum = EncodeDate(bk.LastBoekjaar, 12, 31);
    bk.Selecties.Add(s);
  }
  // Stored as the selections editor stores them: the book tells its channel.
  NotifyRecordsChanged(bk, TRecordKind::Selections);
  // Closing the selections editor leaves "Selectie" usable now that the book has selections.
  bool closed = false;
  test::WhenShown<TMaakSelForm>([&](TMaakSelForm* editor) {
    editor->CancelBut->click();
    closed = true;
  });
  Run(*form, "BewerkSelecties");
  ASSERT_TRUE(test::RunUntil([&]() { return closed; }, test::kPatienceMs));
  std::string word;
  for (WOSPointer w = bk.FirstWOS(); w && word.empty(); w = w->Next())
    if (w->Omschrijving.size() >= 4) word = w->Omschrijving.substr(0, 4);
  ASSERT_FALSE(word.empty());
  std::vector<WOSPointer> all, changed;
  std::string renamed, afterDelete;
  int rowsAfterDelete = -1;
  bool done = false;
  test::WhenShown<TSelSelForm>([&](TSelSelForm* chooser) {
    chooser->ListBox1->setCurrentRow(0);
    test::WhenShown<TKZOverlijstForm>([&](TKZOverlijstForm* list) {
      all = Rows(bk);
      // The editor on the list's selection: another name and a search text.
      test::WhenShown<TMaakSelForm>([&](TMaakSelForm* editor) {
        EXPECT_EQ(editor->OmschrEd->text(), "Alles");
        EXPECT_TRUE(editor->VanBronTree->isEnabled());
        editor->OmschrEd->setText("Woord");
        editor->ZoekOpdrEd->setText(QString::fromStdString(word));
        editor->OKBut->click();
      });
      ClickLabel(list->ZoekSelName);
      changed = Rows(bk);
      renamed = list->ZoekSelName->text().toStdString();
      // Deleting it: the list does not go on with the selection that moved into its place.
      test::WhenShown<TMaakSelForm>([&](TMaakSelForm* editor) {
        editor->OmschrComboBox->setCurrentIndex(editor->OmschrComboBox->findText("Woord"));
        host.Answer(mrYes);
        editor->DelBut->click();
        editor->CancelBut->click();
      });
      ClickLabel(list->SelZoeklabel);
      rowsAfterDelete = bk.ListWOSCount;
      afterDelete = list->ZoekSelName->text().toStdString();
      list->reject();
      done = true;
    });
    chooser->OKBut->click();
  });
  Run(*form, "Selectie");
  ASSERT_TRUE(test::RunUntil([&]() { return done; }, test::kPatienceMs));
  ASSERT_FALSE(all.empty());
  ASSERT_FALSE(changed.empty());
  for (WOSPointer w : changed) EXPECT_TRUE(Holds(w->Omschrijving, word)) << w->Omschrijving;
  EXPECT_LT(changed.size(), all.size());
  EXPECT_EQ(renamed, "Woord");
  ASSERT_EQ(bk.Selecties.Count(), 1);
  EXPECT_EQ(bk.Selecties[1].Naam, "Ook alles");
  EXPECT_EQ(rowsAfterDelete, 0);
  EXPECT_EQ(afterDelete, "");
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
