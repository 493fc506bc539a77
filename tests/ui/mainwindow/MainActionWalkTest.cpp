// Every command a user can click on the main window's ribbon and mode bar does something on the
// sample book: it opens a window, asks or tells something, changes the program's state, opens a
// page or a file, or writes the book. A command that is enabled and does none of these is a
// command that leads nowhere.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTranslator>
#include <QStatusBar>
#include <QToolBar>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "MainCommandsFixture.h"
#include "engine/storage/KVBookFormat.h"
#include "ui/platform/KVQtTranslations.h"
#include "ui/components/controls/RibActions.h"
#include "engine/mainwindow/KZModeActions.h"
#include "ui/components/ribbon/TRibButton.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/components/ribbon/TRibToolbar.h"
#include "ui/mainwindow/TBookingRoad.h"
#include "ui/tools/calendar/TCalForm.h"
#include "ui/tools/calculator/TCalcForm.h"
#include "ui/tools/notes/TMemoForm.h"
#include "ui/transactions/TOverschrForm2.h"

namespace kv {
namespace fs = std::filesystem;
using test::MainCommands;

namespace {

// Says no (or cancel) to every question and records what it was asked; input dialogs are
// cancelled. A walk over every command cannot know the answers in advance.
class DecliningHost : public ScriptedDialogHost {
public:
  int MessageDlg(const std::string& message, const std::string&, TMsgDlgType type, TMsgDlgButtons buttons) override {
    // An error box is a command that failed, never one that did something.
    if (type == TMsgDlgType::mtError)
      failures.push_back(message);
    else
      ++shown;
    if (agree && (buttons & mbYes)) return mrYes;
    return CarefulAnswer(buttons);
  }
  bool InputText(const std::string&, const std::string&, std::string&, int) override {
    ++shown;
    return false;
  }
  bool agree = false;  // says yes where it can
  int shown = 0;                      // the boxes and questions shown, error boxes left out
  std::vector<std::string> failures;  // the error boxes: a command that failed
};

// What a user can see of the program's state between two commands.
std::string WalkStateOf(TKasvoloMainForm& form) {
  std::ostringstream s;
  const Session& session = form.run.session;
  s << session.AppState << '|' << int(session.ValutaMode) << '|' << session.BookLoaded << '|'
    << session.DataFileName << '|' << session.CurBoekjaar << '|' << int(session.DefaultSubPagina) << '|'
    << form.windowTitle().toStdString() << '|' << form.Ribbon->ActivePageIndex() << '|' << form.isVisible() << '|';
  for (QAction* a : form.findChildren<QAction*>(Qt::FindDirectChildrenOnly))
    s << a->objectName().toStdString() << a->isChecked() << a->text().toStdString() << ActionImageIndex(a) << ';';
  for (QLabel* panel : form.MainView->StatusPanels)
    if (panel) s << panel->text().toStdString() << '|';
  for (int i = 1; i <= form.Werkblad->ButtonCount(); ++i) {
    const TKasvoloButton* b = form.Werkblad->Button(i);
    s << b->isVisible() << b->x() << ',' << b->y() << b->Line1() << ';';
  }
  s << form.MainView->InfoPanel->isVisible() << form.statusBar()->isVisible();
  return s.str();
}

// The program's windows that live as long as the main window, as the program makes them.
void MakeLongLivedWindows(TKasvoloMainForm& form) {
  form.OverschrForm2 = form.Road->MakeEntryWindow();
  TKasvoloMainForm* main = &form;
  form.TakeToolWindows(new TMemoForm(main, &form.run.session),
                       new TCalcForm(main, [main]() { return &main->run.book; }),
                       new TCalForm(form.KalenderContext(), form.run.book,
                                    [main]() { return main->run.session.SelBoekjaar; }, main));
}

std::set<QWidget*> ShownTopLevels() {
  std::set<QWidget*> shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) shown.insert(w);
  return shown;
}

// The commands of the ribbon's buttons and quick-access toolbar and of the mode bar, each with
// the control a user clicks.
std::vector<std::pair<QAction*, QWidget*>> MainActionButtons(TKasvoloMainForm& form) {
  std::set<QAction*> seen;
  std::vector<std::pair<QAction*, QWidget*>> actions;
  auto take = [&](QAction* a, QWidget* control) {
    if (a && a->parent() == &form && !a->objectName().isEmpty() && seen.insert(a).second)
      actions.emplace_back(a, control);
  };
  for (TRibButton* b : form.Ribbon->findChildren<TRibButton*>()) take(b->Action(), b);
  for (TRibSpeedButton* b : form.Ribbon->findChildren<TRibSpeedButton*>()) take(b->Action(), b);
  for (TRibToolButton* b : form.Ribbon->findChildren<TRibToolButton*>()) take(b->Action(), b);
  for (QAction* a : form.MainView->Toolbar0->actions()) take(a, form.MainView->Toolbar0->widgetForAction(a));
  return actions;
}

// A control a user can reach: shown in its panel (the ribbon's pages are shown one at a time).
bool Reachable(QWidget* control) {
  if (!control) return false;
  QWidget* page = control;
  while (page->parentWidget() && !qobject_cast<TRibPage*>(page)) page = page->parentWidget();
  return qobject_cast<TRibPage*>(page) ? control->isVisibleTo(page) : control->isVisible();
}

// Qt's own English texts that must not reach the user: the words of its default buttons, boxes,
// print options and months (April, September, November and December are Dutch as well; "OK" is
// the program's own caption of its buttons, in Dutch as in English). The status bar's
// "File: " + the book's name is the program's own text and stays.
const QRegularExpression& EnglishWord() {
  static const QRegularExpression re(
      "\\b(Cancel|Yes|No|Information|Warning|Printing|Landscape|Portrait|File(?!: .*\\.KV[DU]$)|Finish|Abort|"
      "January|February|March|May|June|July|August|October)\\b");
  return re;
}

// Every text a user sees in `window`: its title, and the texts of its visible labels, buttons,
// group boxes, tabs, drop-down items, menus and ribbon buttons; each as "where: text".
QStringList VisibleTexts(QWidget* window) {
  QStringList texts;
  const auto add = [&texts](QObject* o, const QString& text) {
    QString t = text;
    t.remove('&');
    t.replace("\r\n", " ").replace('\n', ' ');
    if (!t.trimmed().isEmpty()) texts << (o->metaObject()->className() + QString(" ") + o->objectName() + ": " + t);
  };
  add(window, window->windowTitle());
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window)) continue;
    if (auto* l = qobject_cast<QLabel*>(w)) add(l, l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b, b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) add(g, g->title());
    if (auto* t = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < t->count(); ++i) add(t, t->tabText(i));
    if (auto* c = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) add(c, c->itemText(i));
    if (auto* b = qobject_cast<TRibButton*>(w)) add(b, QString::fromStdString(b->Caption()));
    if (auto* m = qobject_cast<QMenu*>(w)) add(m, m->title());
    for (QAction* a : w->actions())
      if (a->isVisible()) add(a, a->text());
  }
  return texts;
}

}  // namespace

// Every window the main window's commands open speaks Dutch: no visible text of it, and no box
// it asks, holds one of Qt's English default words.
TEST_F(MainCommands, EveryWindowTheMainWindowOpensSpeaksDutch) {
  // Qt's Dutch catalogue, as the program loads it at start.
  std::unique_ptr<QTranslator> dutch(LoadQtTranslations(*qApp));
  auto form = Start({book});
  MakeLongLivedWindows(*form);
  struct TRecordingHost : DecliningHost {
    int MessageDlg(const std::string& message, const std::string& caption, TMsgDlgType type,
                   TMsgDlgButtons buttons) override {
      asked << QString::fromStdString(caption + ": " + message);
      return DecliningHost::MessageDlg(message, caption, type, buttons);
    }
    QStringList asked;
  } answers;
  form->QuitApplication = []() {};
  form->OpenLink = [](const std::string&) {};
  form->run.session.WebBaseAddress = "http://127.0.0.1:9/";
  test::ScopedEnv path("PATH", (dir / "geen").string());

  std::map<QString, QStringList> english;  // command -> "where: text"
  QString command;
  const auto look = [&english, &command](QWidget* window) {
    for (const QString& t : VisibleTexts(window))
      if (EnglishWord().match(t).hasMatch()) english[command] << t;
  };
  look(form.get());
  QTimer closer;
  closer.setInterval(15);
  QObject::connect(&closer, &QTimer::timeout, [&]() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      look(popup);
      popup->close();
    } else if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
      look(modal);
      if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
      else
        modal->close();
    }
  });
  closer.start();
  int walked = 0;
  for (const auto& [a, control] : MainActionButtons(*form)) {
    const std::string name = a->objectName().toStdString();
    if (name == "ExitKasvolo" || name == "ExitWithoutSave") continue;
    if (!a->isEnabled() || !Reachable(control) || !form->isVisible()) continue;
    command = a->objectName();
    const std::set<QWidget*> shownBefore = ShownTopLevels();
    const int asked = static_cast<int>(answers.asked.size());
    a->trigger();
    QApplication::processEvents();
    for (QWidget* w : ShownTopLevels())
      if (!shownBefore.count(w)) {
        look(w);
        w->close();
      }
    QApplication::processEvents();
    for (int i = asked; i < answers.asked.size(); ++i)
      if (EnglishWord().match(answers.asked[i]).hasMatch()) english[command] << "box " + answers.asked[i];
    ++walked;
  }
  closer.stop();
  EXPECT_GE(walked, 60);
  QStringList found;
  for (const auto& [c, texts] : english) found << c + " -> " + texts.join(" | ");
  EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, EveryEnabledCommandOfTheRibbonAndTheModeBarDoesSomething) {
  // The desktop's opener of pages, folders and programs, standing in for the real ones.
  const fs::path bin = dir / "bin";
  fs::create_directories(bin);
  const fs::path opened = dir / "geopend.txt";
  {
    std::ofstream script(bin / "xdg-open");
    script << "#!/bin/sh\necho \"$*\" >> '" << opened.string() << "'\n";
  }
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  test::ScopedEnv path("PATH", bin.string() + ":/usr/bin:/bin");

  auto form = Start({book});
  MakeLongLivedWindows(*form);
  DecliningHost answers;
  form->QuitApplication = []() {};
  std::vector<std::string> links;
  form->OpenLink = [&links](const std::string& link) { links.push_back(link); };
  // No page of the web site is fetched.
  form->run.session.WebBaseAddress = "http://127.0.0.1:9/";

  // Whatever a command opens is seen and closed: modal windows, menus, and windows of their own.
  int modalsSeen = 0;
  QTimer closer;
  closer.setInterval(15);
  QObject::connect(&closer, &QTimer::timeout, [&modalsSeen]() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      ++modalsSeen;
      popup->close();
    } else if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
      ++modalsSeen;
      if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
      else
        modal->close();
    }
  });
  closer.start();

  const std::string bookFile = form->run.session.DataFolder + form->run.session.DataFileName;
  const auto openedSize = [&opened]() { return fs::exists(opened) ? fs::file_size(opened) : 0; };
  std::vector<std::string> idle;
  std::vector<std::string> walked;
  for (const auto& [a, control] : MainActionButtons(*form)) {
    const std::string name = a->objectName().toStdString();
    // Ending the program comes last.
    if (name == "ExitKasvolo" || name == "ExitWithoutSave") continue;
    if (!a->isEnabled() || !Reachable(control) || !form->isVisible()) continue;
    const std::string before = WalkStateOf(*form);
    const std::set<QWidget*> shownBefore = ShownTopLevels();
    const int modals = modalsSeen;
    const int boxes = answers.shown;
    const std::size_t pages = helpPages.size() + links.size();
    const auto openedBefore = openedSize();
    const auto written = fs::last_write_time(bookFile);
    const TModeAction* mode = FindModeAction(name.c_str());
    // A mode that keeps the state clears what was chosen on the worksheet.
    if (mode && mode->AppState < 0) form->run.session.SelVanBron = 1;
    a->trigger();
    QApplication::processEvents();
    const std::set<QWidget*> shownAfter = ShownTopLevels();
    bool windows = shownAfter != shownBefore;
    for (QWidget* w : shownAfter)
      if (!shownBefore.count(w)) w->close();
    QApplication::processEvents();
    bool did = windows || modalsSeen > modals || answers.shown > boxes || helpPages.size() + links.size() > pages ||
               fs::last_write_time(bookFile) != written || WalkStateOf(*form) != before;
    // A mode shows as the state it stands for, also when it was the state already.
    if (mode) did = mode->AppState >= 0 ? form->run.session.AppState == mode->AppState : form->run.session.SelVanBron == 0;
    // What the desktop opens is started beside the program.
    if (!did) did = test::RunUntil([&]() { return openedSize() > openedBefore; }, 3000);
    if (!did) idle.push_back(name);
    walked.push_back(name);
  }
  closer.stop();
  EXPECT_GE(walked.size(), 60u);
  EXPECT_EQ(idle, std::vector<std::string>{}) << "enabled, and nothing happens";
  EXPECT_EQ(answers.failures, std::vector<std::string>{});

  // The last command ends the program, the book saved.
  ASSERT_TRUE(form->isVisible());
  const auto written = fs::last_write_time(bookFile);
  answers.agree = true;
  Run(*form, "ExitKasvolo");
  QApplication::processEvents();
  EXPECT_FALSE(form->isVisible());
  EXPECT_NE(fs::last_write_time(bookFile), written);
}

// Ending without saving writes nothing of the book but its closing mark.
TEST_F(MainCommands, EndingWithoutSavingLeavesTheBookAsItWas) {
  auto form = Start({book});
  form->QuitApplication = []() {};
  const std::string bookFile = form->run.session.DataFolder + form->run.session.DataFileName;
  const std::string bytes = test::ReadFileBytes(bookFile);
  host.Answer(mrYes);
  Run(*form, "ExitWithoutSave");
  QApplication::processEvents();
  EXPECT_FALSE(form->isVisible());
  std::string after = test::ReadFileBytes(bookFile);
  ASSERT_EQ(after.size(), bytes.size());
  ASSERT_GT(after.size(), kOpenMarkerOffset);
  EXPECT_EQ(after[kOpenMarkerOffset], 0) << "marked closed";
  after[kOpenMarkerOffset] = bytes[kOpenMarkerOffset];
  EXPECT_TRUE(after == bytes);
}

}  // namespace kv
