// Help on a desktop whose opener answers late: the program's own dialog host and a stand-in
// "xdg-open" that finds no program and says so only when the test lets it, after the test has
// seen the window free again (an opener that starts a browser in the foreground answers only
// when the browser ends). F1 in the main window and the Tools ribbon's "Help" each leave the
// window free at once, and when the opener ends the user is told in Dutch that no program was
// found for the page.
#include <QMessageBox>
#include <QTest>

#include "../ui/mainwindow/MainCommandsFixture.h"
#include "X11Desktop.h"
#include "engine/mainwindow/KZHelp.h"
#include "ui/mainwindow/KZDialogHost.h"

namespace kv {
namespace {

using test::MainCommands;

TEST_F(MainCommands, HelpTellsTheUserWhenTheDesktopsOpenerFailsLate) {
  test::TempDir bin;
  const std::filesystem::path opener = bin.Path() / "xdg-open";
  // It notes the page, waits until the test puts "answer" beside it (a minute at most), takes it
  // away and fails.
  const std::string answer = (bin.Path() / "answer").string();
  test::WriteFileBytes(opener, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + (bin.Path() / "asked").string() +
                                   "'\ni=0\nwhile [ ! -e '" + answer + "' ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done\n"
                                   "rm -f '" + answer + "'\nexit 3\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  const std::string path = bin.Path().string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
  test::ScopedEnv pathEnv("PATH", path.c_str());

  auto form = Start({book});
  ASSERT_TRUE(test::OnScreen(form.get()));
  const std::string page = FileURL(form->run.Folders.ShippedHelpFolder() + "Hoofdscherm.html");
  const std::string told = "Er is op deze computer geen programma gevonden om \"" + page +
                           "\" te openen. Kies in de instellingen van het bureaublad een standaardprogramma.";
  // The program's own boxes from here on.
  TKZDialogHost desktop;
  InstallDialogHost(&desktop);

  struct TRoad {
    const char* name;
    std::function<void()> ask;
  };
  const TRoad roads[] = {
      {"F1", [&] {
         form->activateWindow();
         form->Werkblad->setFocus();
         // The key goes where the window manager has put the focus: wait until it is here.
         ASSERT_TRUE(test::RunUntil([&] { return form->isActiveWindow() && form->Werkblad->hasFocus(); }, test::kPatienceMs));
         ASSERT_TRUE(test::Xdo({"key", "F1"}));
       }},
      {"Tools Help", [&] { Run(*form, "StartHelp"); }},
  };
  int asked = 0;
  for (const TRoad& road : roads) {
    std::string shown;
    test::WhenModalShows([&](QWidget* w) {
      if (auto* box = qobject_cast<QMessageBox*>(w)) {
        shown = box->text().toStdString();
        box->accept();
      }
    }, 6000);
    road.ask();
    // The opener has the page; the window is free while it works.
    ASSERT_TRUE(test::RunUntil([&] {
      if (!std::filesystem::exists(bin.Path() / "asked")) return false;
      const std::string pages = test::ReadFileBytes(bin.Path() / "asked");
      return std::count(pages.begin(), pages.end(), '\n') > asked && pages.find(page) != std::string::npos;
    }, test::kPatienceMs)) << road.name;
    ++asked;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << road.name << ": the window waits for the opener";
    EXPECT_EQ(shown, "") << road.name;
    test::WriteFileBytes(answer, "");
    ASSERT_TRUE(test::RunUntil([&] { return !shown.empty(); }, test::kPatienceMs)) << road.name << ": nothing told";
    EXPECT_EQ(shown, told) << road.name;
    test::TakeEvents(100);
  }
  InstallDialogHost(&host);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace
}  // namespace kv
