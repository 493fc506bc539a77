// The main window's command tests share one machine: the data folder in the settings key,
// the sample book in it as "Jansen.KVD" and the program's shipped ribbon settings installed;
// the main window is started on it as the program starts, and commands run through their
// actions as a click on their ribbon buttons runs them.
#pragma once

#include <fstream>
#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QLabel>
#include <QMenu>

#include "ui/components/chart/TLoadImageForm.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

#include "BookBuilder.h"
#include "GuiTestUtil.h"
#include "MouseUtil.h"
#include "RecordingOpener.h"
#include "ScopedEnv.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "UserMachine.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZAppState.h"
#include "engine/storage/KVRecentFiles.h"
#include "ui/components/controls/TKasvoloButton.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/planning/TPlanningLaunchers.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/mainwindow/TNewFileDlgForm.h"
#include "ui/mainwindow/TWorksheetCommands.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/mainwindow/ribbon/MainRibbon.h"
#include "ui/components/ribbon/TRibPageControl.h"


namespace kv {
namespace fs = std::filesystem;

namespace test {

// Runs `act` once a modal window of type W is the active one (not the one still closing).
template <class W>
void WhenShown(std::function<void(W*)> act, int tries = 6000, unsigned generation = WatcherGeneration()) {
  QTimer::singleShot(10, [act, tries, generation]() {
    if (generation != WatcherGeneration()) return;
    if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()); w && w->isVisible())
      act(w);
    else if (tries > 0)
      WhenShown<W>(act, tries - 1, generation);
  });
}

// How long a step may take on a machine that runs many tests at once.
inline constexpr int kPatienceMs = 60000;

// Opens a modal window of type W the way `open` does (a command, a menu choice) and lets `act`
// drive it once it shows; true when it showed in time, after the events its closing left ran.
template <class W>
[[nodiscard]] bool DriveWindow(const std::function<void()>& open, std::function<void(W*)> act) {
  auto seen = std::make_shared<bool>(false);
  WhenShown<W>([seen, act](W* w) {
    *seen = true;
    act(w);
  });
  open();
  if (!RunUntil([seen]() { return *seen; }, kPatienceMs)) return false;
  QApplication::processEvents();
  return true;
}

// Opens the "Speciale Tools" item `name` as the user does: the command, its warning, then the
// menu's item; `act` drives the window of type W it opens. The item's action is handed to
// `checkItem` first (its caption, its state).
template <class W>
void OpenSpecialTool(TKasvoloMainForm& form, const char* name, std::function<void(W*)> act,
                     std::function<void(QAction*)> checkItem = {}) {
  QAction* tools = MainAction(&form, "SpecialTools");
  ASSERT_NE(tools, nullptr);
  ASSERT_TRUE(tools->isEnabled());
  tools->trigger();
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QAction* item = nullptr;
  for (QAction* a : menu->actions())
    if (a->objectName() == name) item = a;
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isEnabled());
  if (checkItem) checkItem(item);
  ASSERT_TRUE(DriveWindow<W>(
      [menu, item]() {
        menu->close();
        item->trigger();
      },
      act));
  ASSERT_TRUE(RunUntil([]() { return QApplication::activeModalWidget() == nullptr; }, kPatienceMs));
}

// A user's machine: the data folder in the settings key, the sample book in it as "Jansen.KVD"
// and the program's shipped ribbon settings installed.
// The picture viewer shows and opens its file dialog at once: `check` looks at the viewer, then
// the file dialog and the viewer are closed.
inline void WhenViewerShows(std::function<void(TLoadImageForm*)> check) {
  test::WhenModalShows([check](QWidget* w) {
    auto* open = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(open, nullptr);
    TLoadImageForm* viewer = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TLoadImageForm*>(t); f && f->isVisible()) viewer = f;
    ASSERT_NE(viewer, nullptr);
    check(viewer);
    static_cast<QDialog*>(open)->reject();
    QTimer::singleShot(0, viewer, [viewer]() { viewer->reject(); });
  });
}

class MainCommands : public ::testing::Test {
protected:
  MainCommands() {
    // Opening a book in a new month offers the month's backup; this user declines it each time.
    declineBackups_.setInterval(10);
    QObject::connect(&declineBackups_, &QTimer::timeout, []() {
      auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dlg && dlg->isVisible() && dlg->windowTitle() == "Back-up opslaan als") dlg->reject();
    });
    declineBackups_.start();
  }
  std::string registry() const { return machine.RegistryFile(); }

  // The main window shown with `params` on the command line, its first book chosen.
  std::unique_ptr<TKasvoloMainForm> Start(std::vector<std::string> params) {
    TStartArguments a;
    a.Params = std::move(params);
    a.ExeFolder = (dir / "prog").string() + "/";
    a.BuildShareFolder = test::ShareDir().string() + "/";
    a.RegistryFile = registry();
    a.Clock = &clock;
    a.DownloadArea = downloadArea;
    auto form = std::make_unique<TKasvoloMainForm>(a);
    form->show();
    // Started as a user finds it: the book open and the opening's check of what fell due done
    // (it waits for the month's backup question; a window opened before it ran would get the due
    // list on top when it closes).
    EXPECT_TRUE(test::RunUntil([&form]() {
      return form->run.session.BookLoaded != 0 && !form->StartupInfo->text().isEmpty() &&
             !form->Planning->DueCheckWaiting();
    }, kPatienceMs));
    QApplication::processEvents();
    return form;
  }

  static QAction* Action(TKasvoloMainForm& form, const char* name) {
    QAction* a = MainAction(&form, name);
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  // Runs the command as its ribbon button or key does: through its action, which must be enabled.
  static void Run(TKasvoloMainForm& form, const char* name) {
    QAction* a = Action(form, name);
    ASSERT_TRUE(a->isEnabled()) << name;
    a->trigger();
  }
  std::string Current(const TKasvoloMainForm& form) const {
    return form.run.session.DataFolder + form.run.session.DataFileName;
  }
  // A picture folder of this user's own (the program's shipped pictures copied into it), so
  // that a test that adds pictures leaves the shipped folder alone; for Start to take.
  std::string OwnPictureFolder() {
    const fs::path folder = dir / "plaatjes";
    fs::create_directories(folder);
    for (const auto& e : fs::directory_iterator(test::ShareDir() / "Bitmaps"))
      if (e.is_regular_file()) fs::copy_file(e.path(), folder / e.path().filename(), fs::copy_options::skip_existing);
    std::ofstream(registry(), std::ios::app) << "Bitmap directory=" << folder.string() << "/\n";
    return folder.string() + "/";
  }
  // Answers the next file dialog with `file`.
  static void ChooseFile(const std::string& file, std::string* title = nullptr) {
    test::WhenModalShows([file, title](QWidget* w) {
      auto* dlg = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(dlg, nullptr);
      if (title) *title = dlg->windowTitle().toStdString();
      // Typed into the name field, as a user does (a selection made while the field has the
      // focus does not reach it).
      auto* name = dlg->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->setText(QString::fromStdString(file));
      static_cast<QDialog*>(dlg)->accept();
    });
  }

  QTimer declineBackups_;
  test::UserMachine machine;
  const fs::path& dir = machine.dir.Path();
  const std::string& data = machine.data;
  const std::string& book = machine.book;
  TFixedClock clock{EncodeDate(2024, 6, 15) + 0.5};
  std::string downloadArea;  // where Start's program downloads from; "" for its own
  ScriptedDialogHost host;
  // The desktop's opener: every page, file and folder the program hands to the desktop.
  RecordingOpener desktop{host};
  std::vector<std::string>& helpPages = desktop.opened;
};

}  // namespace test

}  // namespace kv
