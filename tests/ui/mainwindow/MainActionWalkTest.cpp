// Every command a user can click on the main window's ribbon and mode bar does something on the
// sample book: it opens a window, asks or tells something, changes the program's state, opens a
// page or a file, or writes the book. A command that is enabled and does none of these is a
// command that leads nowhere.
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "MainCommandsFixture.h"
#include "engine/storage/KVBookFormat.h"
#include "ui/components/controls/RibActions.h"
#include "engine/mainwindow/KZModeActions.h"
#include "ui/components/ribbon/TRibButton.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/components/ribbon/TRibToolbar.h"
#include "ui/tools/TCalForm.h"
#include "ui/tools/TCalcForm.h"
#include "ui/tools/TMemoForm.h"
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

}  // namespace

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
  // The program's windows that live as long as the main window, as the program makes them.
  form->OverschrForm2 = new TOverschrForm2(form->run.book, form->run.session, form->KalenderContext(), form.get());
  TKasvoloMainForm* main = form.get();
  form->TakeToolWindows(new TMemoForm(main),
                        new TCalcForm(form->run.session.DataFolder, form->run.Folders.GrafOptFolder, main),
                        new TCalForm(form->KalenderContext(), form->run.book,
                                     [main]() { return main->run.session.SelBoekjaar; }, main));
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
