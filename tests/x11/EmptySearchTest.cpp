// "Overschrijving zoeken" on a real desktop, typed and clicked as a user does: a search that finds
// nothing says "Geen overschrijvingen gevonden die voldoen aan de opgegeven zoekopdracht" and
// opens no list window, so the next clicks on the worksheet book as always (an empty list window
// once opened behind the box and caught them). A search that finds something opens its list.
#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "../ui/mainwindow/MainCommandsFixture.h"
#include "MainWindowClicks.h"
#include "X11Desktop.h"
#include "ui/mainwindow/KZDialogHost.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TOverschrForm2.h"
#include "ui/transactions/TZoekOverForm.h"

namespace kv {
namespace {

using test::MainCommands;

struct TSearchCase {
  const char* name;
  const char* word;  // typed as the search; none: a word of a transaction of the book
  bool finds;
};
void PrintTo(const TSearchCase& c, std::ostream* os) { *os << c.name; }

class SearchOnTheDesktop : public MainCommands, public ::testing::WithParamInterface<TSearchCase> {};

TEST_P(SearchOnTheDesktop, ASearchThatFindsNothingSaysSoAndOpensNoWindow) {
  const TSearchCase c = GetParam();
  auto form = Start({book});
  ASSERT_TRUE(test::OnScreen(form.get()));
  form->run.SaveOnClose = false;
  QString word = c.word ? QString::fromUtf8(c.word) : QString();
  for (WOSPointer w = form->run.book.FirstWOS(); w && word.isEmpty(); w = w->Next())
    if (w->Omschrijving.size() >= 5 && w->Omschrijving.find(' ') == std::string::npos)
      word = QString::fromStdString(w->Omschrijving.substr(0, 5));
  ASSERT_FALSE(word.isEmpty());
  TKZDialogHost desktop;
  InstallDialogHost(&desktop);
  bool listOpened = false;
  int listRows = -1;
  QString said;
  // Whatever opens is looked at and closed, so that the test goes on either way.
  test::WhenShown<TKZOverlijstForm>([&](TKZOverlijstForm* list) {
    listOpened = true;
    listRows = list->List.RowCount();
    test::SaveShot(list, QString("x11_search_list_%1").arg(c.name));
    list->reject();
  });
  test::WhenShown<QMessageBox>([&](QMessageBox* box) {
    said = box->text();
    ASSERT_TRUE(test::OnScreen(box));
    ASSERT_FALSE(box->buttons().isEmpty());
    test::ClickOn(box->buttons().front());
  });
  ASSERT_TRUE(test::DriveWindow<TZoekOverForm>([&] { test::ClickRibbonCommand(*form, "SearchTrans"); },
                                               [&](TZoekOverForm* d) { test::SearchFor(d, word); }));
  ASSERT_TRUE(test::RunUntil([] { return !QApplication::activeModalWidget(); }, test::kPatienceMs));
  test::TakeEvents(300);
  if (c.finds) {
    EXPECT_TRUE(listOpened);
    EXPECT_GT(listRows, 0);
    EXPECT_TRUE(said.isEmpty()) << said.toStdString();
  } else {
    EXPECT_EQ(said.toStdString(), "Geen overschrijvingen gevonden die voldoen aan de opgegeven zoekopdracht");
    EXPECT_FALSE(listOpened) << "an empty list window opened after the box";
  }
  // The next clicks book as always: a source, then another, open the entry window.
  TKasvoloButton* bank = test::WorksheetSourceButton(*form, "Betaalrekening");
  TKasvoloButton* boodschappen = test::WorksheetSourceButton(*form, "Boodschappen");
  ASSERT_TRUE(bank && boodschappen);
  bool entry = false;
  test::WhenShown<TOverschrForm2>([&](TOverschrForm2* w) {
    entry = true;
    w->reject();
  });
  test::ClickOn(bank);
  test::ClickOn(boodschappen);
  EXPECT_TRUE(test::RunUntil([&] { return entry; }, test::kPatienceMs)) << "the clicks after the search were caught";
  ASSERT_TRUE(test::RunUntil([] { return !QApplication::activeModalWidget(); }, test::kPatienceMs));
  InstallDialogHost(&host);
  form->close();
}

INSTANTIATE_TEST_SUITE_P(Desktop, SearchOnTheDesktop,
                         ::testing::Values(TSearchCase{"nothing_found", "Zwembadabonnement", false},
                                           TSearchCase{"found", nullptr, true}),
                         [](const ::testing::TestParamInfo<TSearchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
