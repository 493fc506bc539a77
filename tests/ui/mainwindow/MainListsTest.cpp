// The transaction list in the running program: the ribbon's list commands, the source button's
// popup item and a click in the list mode open it on the sample book under the list's mode, and
// the window's column switches and the description search work there.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "MainCommandsFixture.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/tools/search/TZoekOmschrForm.h"
#include "ui/transactions/TKZOverlijstForm.h"

namespace kv {
using test::MainCommands;

namespace {

// What the list window showed while it was open.
struct TSeenList {
  std::string window, title;
  int appState = -1;
  int rows = 0, columns = 0;
  int bron = 0;
};

// Looks at the next list window and closes it; `also` may act on it first.
void WhenListShows(TSeenList& seen, const Session& s, const char* shot,
                   std::function<void(TKZOverlijstForm*)> also = nullptr) {
  test::WhenModalShows([&seen, &s, shot, also](QWidget* w) {
    seen.window = w->metaObject()->className();
    if (auto* list = qobject_cast<TKZOverlijstForm*>(w)) {
      if (also) also(list);
      seen.title = list->windowTitle().toStdString();
      seen.rows = list->DataGrid1->Model().GetRows();
      seen.columns = list->DataGrid1->Model().GetColumns();
      seen.bron = list->List.BronNr;
      if (shot) test::SaveShot(list, shot);
    }
    seen.appState = s.AppState;
    static_cast<QDialog*>(w)->reject();
  });
}

TKasvoloButton* MainListsFirstSourceButton(TKasvoloMainForm& form) {
  for (int i = 1; i <= form.Werkblad->ButtonCount(); ++i)
    if (TKasvoloButton* b = form.Werkblad->Button(i); b->Kind == bkBron && b->isVisible()) return b;
  return nullptr;
}

}  // namespace

TEST_F(MainCommands, TheTransactionListsOpenFromTheirCommandsUnderTheirListMode) {
  auto form = Start({book});
  Session& s = form->run.session;
  const Book& bk = form->run.book;
  const uint8_t before = s.AppState;
  // Without an imported transaction the list of imported ones is not opened: its box says so,
  // and no empty window stays behind it.
  TSeenList none;
  WhenListShows(none, s, nullptr);
  host.Clear();  // what the opening of the book said
  Run(*form, "ShowImportedOs");
  QApplication::processEvents();
  EXPECT_EQ(none.window, "") << "an empty list window opened";
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Geen overschrijvingen ge\xC3\xAFmporteerd"});
  EXPECT_EQ(s.AppState, before);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  ++test::WatcherGeneration();  // the watch that saw no window ends
  host.Clear();
  // One transaction came from a statement.
  form->run.book.FirstWOS()->Geimporteerd = 2;
  const struct {
    const char* action;
    uint8_t mode;
    const char* title;  // how the caption starts
    bool enabled;
  } cases[] = {
      {"Bron_OSList", asOverzichtLijst, "Bron overschrijvingenlijst \"", true},
      {"All_OSList", asLijstAlles, "Alle Overschrijvingen Lijst, Boekjaar: ", true},
      {"Groep_OSList", asLijstGroep, "Groep overschrijvingenlijst \"", bk.Groepen.Count() > 0},
      {"OSPerCode", asLijstCode, "Code overschrijvingenlijst \"", true},
      {"OSPerRelatie", asLijstRelatie, "Relatie overschrijvingenlijst \"", bk.Relaties.Count() > 0},
      {"ShowImportedOs", asLijstImport, "Geimporteerde Overschrijvingen Lijst", true},
  };
  for (const auto& c : cases) {
    QAction* a = Action(*form, c.action);
    EXPECT_EQ(a->isEnabled(), c.enabled) << c.action;
    if (!c.enabled) continue;
    TSeenList seen;
    WhenListShows(seen, s, (std::string("list_") + c.action).c_str());
    a->trigger();
    ASSERT_TRUE(test::RunUntil([&]() { return !seen.window.empty(); }, test::kPatienceMs)) << c.action;
    EXPECT_EQ(seen.window, "kv::TKZOverlijstForm") << c.action;
    EXPECT_EQ(seen.appState, c.mode) << c.action;
    EXPECT_EQ(seen.title.substr(0, std::string(c.title).size()), c.title) << c.action;
    EXPECT_GE(seen.rows, 2) << c.action << ": a header and at least one (maybe empty) row";
    EXPECT_EQ(s.AppState, before) << c.action << ": the state comes back";
    EXPECT_TRUE(host.ErrorReports().empty()) << c.action << ": " << host.ErrorReports().front();
    host.Clear();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.action;
  }
  // The sample book's all-transactions list of the year holds its transactions of that year.
  TSeenList all;
  WhenListShows(all, s, nullptr);
  Run(*form, "All_OSList");
  ASSERT_TRUE(test::RunUntil([&]() { return !all.window.empty(); }, test::kPatienceMs));
  int inYear = 0;
  const int y = std::min(s.CurBoekjaar, s.SelBoekjaar);
  for (WOSPointer w = bk.FirstWOS(); w; w = w->Next())
    if (YearOf(w->Datum) == y && w->Datum <= s.Today()) ++inYear;
  EXPECT_EQ(all.rows, std::max(inYear, 1) + 1);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, ASourceButtonOpensItsListFromItsMenuAndFromAClickInTheListMode) {
  auto form = Start({book});
  Session& s = form->run.session;
  TKasvoloButton* b = MainListsFirstSourceButton(*form);
  ASSERT_NE(b, nullptr);
  const int bron = b->Index;
  const std::string naam = form->run.book.Bronnen[bron].Naam;

  // The popup item "Overschrijvingenlijst".
  TSeenList fromMenu;
  WhenListShows(fromMenu, s, "list_from_source_menu");
  bool chosen = false;
  QTimer::singleShot(10, [&]() {
    std::function<void(int)> look = [&](int tries) {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu || !menu->isVisible()) {
        if (tries > 0) QTimer::singleShot(10, [&look, tries]() { look(tries - 1); });
        return;
      }
      for (QAction* a : menu->actions())
        if (a->text() == "Overschrijvingenlijst") {
          EXPECT_TRUE(a->isEnabled());
          a->trigger();
        }
      menu->close();
      chosen = true;
    };
    look(3000);
  });
  test::SendMouse(b, QEvent::MouseButtonPress, QPoint(8, 8), Qt::RightButton);
  test::SendMouse(b, QEvent::MouseButtonRelease, QPoint(8, 8), Qt::RightButton);
  ASSERT_TRUE(test::RunUntil([&]() { return chosen && !fromMenu.window.empty(); }, test::kPatienceMs));
  EXPECT_EQ(fromMenu.appState, asOverzichtLijst);
  EXPECT_EQ(fromMenu.bron, bron);
  EXPECT_EQ(fromMenu.title.substr(0, 28 + naam.size() + 1), "Bron overschrijvingenlijst \"" + naam + "\"");

  // The mode "Lijst met overschrijvingen", then a click on the button.
  Run(*form, "st_OverzichtLijst");
  EXPECT_EQ(s.AppState, asOverzichtLijst);
  b = form->Werkblad->ButtonOfBron(bron);
  ASSERT_NE(b, nullptr);
  TSeenList fromClick;
  WhenListShows(fromClick, s, nullptr);
  test::SendMouse(b, QEvent::MouseButtonPress, QPoint(8, 8), Qt::LeftButton);
  test::SendMouse(b, QEvent::MouseButtonRelease, QPoint(8, 8), Qt::LeftButton);
  ASSERT_TRUE(test::RunUntil([&]() { return !fromClick.window.empty(); }, test::kPatienceMs));
  EXPECT_EQ(fromClick.bron, bron);
  EXPECT_EQ(s.AppState, asOverzichtLijst) << "the list mode stays for the next click";
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheListsColumnSwitchesAndTheDescriptionSearchWorkInTheRunningProgram) {
  auto form = Start({book});
  Session& s = form->run.session;
  // The code column switched on in the all-transactions list.
  int columnsBefore = 0, columnsAfter = 0;
  TSeenList seen;
  WhenListShows(seen, s, "list_code_column", [&](TKZOverlijstForm* list) {
    columnsBefore = list->DataGrid1->Model().GetColumns();
    QAction* code = list->findChild<QAction*>("ShowCodeVeld");
    ASSERT_NE(code, nullptr);
    EXPECT_FALSE(code->isChecked());
    code->trigger();
    EXPECT_TRUE(code->isChecked());
    columnsAfter = list->DataGrid1->Model().GetColumns();
    EXPECT_EQ(VarToStr(list->DataGrid1->Model().CellData(columnsAfter - 3, 0), list->DataGrid1->Model().FormatSettings),
              "Code");
  });
  Run(*form, "All_OSList");
  ASSERT_TRUE(test::RunUntil([&]() { return !seen.window.empty(); }, test::kPatienceMs));
  EXPECT_EQ(columnsAfter, columnsBefore + 1);

  // "Omschrijving" search: the dialog, then the list of what it found.
  std::string word;
  for (WOSPointer w = form->run.book.FirstWOS(); w && word.empty(); w = w->Next())
    if (w->Omschrijving.size() >= 4) word = w->Omschrijving.substr(0, 4);
  ASSERT_FALSE(word.empty());
  TSeenList found;
  test::WhenModalShows([&](QWidget* w) {
    auto* dlg = qobject_cast<TZoekOmschrForm*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->ZoekEd->setText(QString::fromStdString(word));
    WhenListShows(found, s, "list_description_search");
    dlg->OKBut->click();
  });
  Run(*form, "SearchDescription");
  ASSERT_TRUE(test::RunUntil([&]() { return !found.window.empty(); }, test::kPatienceMs));
  EXPECT_EQ(found.appState, asLijstOmschrijving);
  EXPECT_EQ(found.title.substr(0, 26 + word.size()), "Zoek Omschrijving Lijst \"" + word + "\"");
  EXPECT_GE(found.rows, 2);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
