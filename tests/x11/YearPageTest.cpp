// A book opened in a year it has no page for yet, on a real desktop: the program asks whether to
// make the page. "Ja" brings the book-years window in front of the main window before anything
// else the opening asks, and the years the user adds there show on the year tabs at once; the
// book opened again asks no more. "Nee" leaves the tabs as they were and asks again next time.
#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "../ui/mainwindow/MainCommandsFixture.h"
#include "X11Desktop.h"
#include "engine/platform/KVDateCore.h"
#include "ui/mainwindow/KZDialogHost.h"
#include "ui/planning/TFullAutoOSForm.h"
#include "ui/tools/bookyears/TNewYearForm.h"

namespace kv {
namespace {

constexpr const char* kYearQuestion =
    "De pagina met het jaar 2026 bestaat nog niet. Wilt U deze aanmaken? (Kies Annuleren om deze controle in het "
    "vervolg uit te schakelen)";

struct TYearPageCase {
  const char* name;
  const char* answer;  // the button the user clicks
  std::vector<std::string> tabs;  // the year tabs once the opening is over
};
void PrintTo(const TYearPageCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> YearTabs(const TKasvoloMainForm& form) {
  std::vector<std::string> tabs;
  const QTabBar* bar = form.Werkblad->MFTabs;
  for (int i = 0; i < bar->count(); ++i) tabs.push_back(bar->tabText(i).toStdString());
  return tabs;
}

// The modal windows the opening shows, in the order they come, by their titles (a box by its
// text). The month's backup is declined and the list of what fell due put off, as a user who only
// came for the year page.
class ModalLog {
public:
  ModalLog() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
  }
  std::vector<std::string> seen;

private:
  void Look() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) return;
    if (w != last_) {
      last_ = w;
      auto* box = qobject_cast<QMessageBox*>(w);
      seen.push_back(box ? box->text().toStdString() : w->windowTitle().toStdString());
    }
    if (auto* dlg = qobject_cast<QFileDialog*>(w); dlg && dlg->windowTitle() == "Back-up opslaan als") dlg->reject();
    if (auto* due = qobject_cast<TFullAutoOSForm*>(w)) due->FAS_Uitstellen->trigger();
  }
  QTimer timer_;
  QPointer<QWidget> last_;
};

// The box on the screen clicked on its button `caption`, with the real pointer.
void ClickBoxButton(QMessageBox* box, const char* caption) {
  ASSERT_TRUE(test::OnScreen(box));
  QAbstractButton* button = nullptr;
  for (QAbstractButton* b : box->buttons())
    if (b->text() == caption) button = b;
  ASSERT_NE(button, nullptr) << caption << " on " << box->text().toStdString();
  test::ClickOn(button);
}

class YearPageOnTheDesktop : public test::MainCommands, public ::testing::WithParamInterface<TYearPageCase> {};

TEST_P(YearPageOnTheDesktop, TheAnswerToTheNewYearQuestionIsWhatTheUserSees) {
  const TYearPageCase c = GetParam();
  const bool yes = std::string(c.answer) == "Ja";
  clock.Set(EncodeDate(2026, 12, 16) + 0.4);
  declineBackups_.stop();
  TKZDialogHost desktop;
  InstallDialogHost(&desktop);

  ModalLog log;
  std::string question;
  test::WhenShown<QMessageBox>([&](QMessageBox* box) {
    question = box->text().toStdString();
    test::SaveShot(box, QString("x11_year_question_%1").arg(c.name));
    ClickBoxButton(box, c.answer);
  });
  int page = -1, yearsPlace = -1, mainPlace = -1;
  std::vector<std::vector<std::string>> tabsWhileOpen;
  if (yes) {
    test::WhenShown<TNewYearForm>([&](TNewYearForm* w) {
      ASSERT_TRUE(test::OnScreen(w));
      page = w->PageControl1->currentIndex();
      // In front of the main window, as the window manager stacks it a moment after it shows.
      test::RunUntil([&] {
        yearsPlace = test::StackPlace(w);
        mainPlace = test::StackPlace(w->parentWidget()->window());
        return mainPlace >= 0 && yearsPlace > mainPlace;
      }, test::kPatienceMs);
      test::SaveShot(w, "x11_year_window");
      // Two years added, each answered with OK; the tabs follow while the window stays open.
      for (int i = 0; i < 2; ++i) {
        test::WhenShown<QMessageBox>([](QMessageBox* box) { ClickBoxButton(box, "OK"); });
        test::ClickOn(w->AddBut);
        ASSERT_TRUE(test::RunUntil([&] { return QApplication::activeModalWidget() == w; }, test::kPatienceMs));
        test::TakeEvents();
        tabsWhileOpen.push_back(YearTabs(*static_cast<TKasvoloMainForm*>(w->parentWidget()->window())));
      }
      test::ClickOn(w->Button1);
    });
  }
  {
    auto form = Start({book});
    ASSERT_TRUE(test::RunUntil([&] { return !QApplication::activeModalWidget(); }, test::kPatienceMs));
    test::SaveShot(form.get(), QString("x11_year_after_%1").arg(c.name));
    EXPECT_EQ(question, kYearQuestion);
    ASSERT_FALSE(log.seen.empty());
    EXPECT_EQ(log.seen[0], kYearQuestion) << "the question comes first";
    if (yes) {
      ASSERT_GE(log.seen.size(), 2u);
      EXPECT_EQ(log.seen[1], "Boekjaren bewerken") << "the book-years window follows the answer at once";
      EXPECT_EQ(page, 0);
      ASSERT_GE(mainPlace, 0) << "the main window is on the screen";
      EXPECT_GT(yearsPlace, mainPlace) << "the book-years window stands in front of the main window";
      const std::vector<std::vector<std::string>> expected{{"2023", "2024", "2025"}, {"2023", "2024", "2025", "2026"}};
      EXPECT_EQ(tabsWhileOpen, expected);
    } else {
      EXPECT_EQ(std::count(log.seen.begin(), log.seen.end(), "Boekjaren bewerken"), 0);
    }
    EXPECT_EQ(YearTabs(*form), c.tabs);
    form->close();  // saves the book
  }
  // Opened again: only a book still without the page asks.
  std::string again;
  test::WhenShown<QMessageBox>([&](QMessageBox* box) {
    again = box->text().toStdString();
    ClickBoxButton(box, "Nee");
  });
  auto form = Start({book});
  ASSERT_TRUE(test::RunUntil([&] { return !QApplication::activeModalWidget(); }, test::kPatienceMs));
  EXPECT_EQ(again, yes ? "" : kYearQuestion);
  EXPECT_EQ(YearTabs(*form), c.tabs);
  form->run.SaveOnClose = false;
  form->close();
  InstallDialogHost(&host);
}

INSTANTIATE_TEST_SUITE_P(Desktop, YearPageOnTheDesktop,
                         ::testing::Values(TYearPageCase{"ja", "Ja", {"2023", "2024", "2025", "2026"}},
                                           TYearPageCase{"nee", "Nee", {"2023", "2024"}}),
                         [](const ::testing::TestParamInfo<TYearPageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
