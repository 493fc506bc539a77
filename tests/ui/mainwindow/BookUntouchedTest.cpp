// A book the user only looks at is not written: opened and closed without a change, its file
// holds the bytes it had, also a book the program saved in another home folder (other folders
// named in it, another screen). While it is open only its open marker is set. A change the user
// makes is saved at the close as before.
#include <QApplication>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "MainCommandsFixture.h"
#include "engine/core/records/KVOpties.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

std::string FileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The places where two images differ (the first 20), for a readable failure.
std::vector<std::size_t> Differences(const std::string& a, const std::string& b) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()) && at.size() < 20; ++i)
    if (i >= a.size() || i >= b.size() || a[i] != b[i]) at.push_back(i);
  return at;
}

// The open marker's byte: the version, then the settings block.
constexpr std::size_t kMarkerByte = 4 + 935;

class BookUntouched : public test::MainCommands {
protected:
  // The program started on `machine` with `params` on the command line, its book open.
  std::unique_ptr<TKasvoloMainForm> StartOn(test::UserMachine& on, std::vector<std::string> params) {
    TStartArguments a;
    a.Params = std::move(params);
    a.ExeFolder = on.ProgramFolder();
    a.BuildShareFolder = test::ShareDir().string() + "/";
    a.RegistryFile = on.RegistryFile();
    a.Clock = &clock;
    auto form = std::make_unique<TKasvoloMainForm>(a);
    form->show();
    EXPECT_TRUE(test::RunUntil([&form]() {
      return form->run.session.BookLoaded != 0 && !form->StartupInfo->text().isEmpty() &&
             !form->Planning->DueCheckWaiting();
    }, test::kPatienceMs));
    QApplication::processEvents();
    return form;
  }

  // Opens `file` in the program, looks at it and closes the program; the file's bytes must
  // then be what they were, and while open differ only in the open marker.
  void LookAndClose(const std::string& file) {
    const std::string before = FileBytes(file);
    ASSERT_GT(before.size(), kMarkerByte);
    ASSERT_EQ(before[kMarkerByte], 0) << "the book is not marked open";
    {
      auto form = Start({file});
      ASSERT_EQ(Current(*form), file);
      // A look around: another year's tab and back, the worksheet repainted.
      QTabBar* years = form->Werkblad->MFTabs;
      const int shown = years->currentIndex();
      if (years->count() > 1) {
        years->setCurrentIndex(shown == 0 ? 1 : 0);
        QApplication::processEvents();
        years->setCurrentIndex(shown);
      }
      form->repaint();
      QApplication::processEvents();
      const std::string open = FileBytes(file);
      std::string unmarked = open;
      if (unmarked.size() > kMarkerByte) unmarked[kMarkerByte] = before[kMarkerByte];
      EXPECT_EQ(open.size() > kMarkerByte ? open[kMarkerByte] : 0, 1) << "marked open while open";
      EXPECT_EQ(Differences(unmarked, before), std::vector<std::size_t>{}) << "written while open";
      form->close();
    }
    const std::string after = FileBytes(file);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(Differences(after, before), std::vector<std::size_t>{}) << "written at the close";
  }
};

TEST_F(BookUntouched, TheSampleBookOpenedAndClosedWithoutAChangeKeepsItsBytes) {
  // The copy of the sample book the machine holds, byte for byte the shipped one.
  ASSERT_EQ(FileBytes(book), FileBytes((test::ShareDir() / "data" / "KVVoorbeeld.KVD").string()));
  LookAndClose(book);
}

TEST_F(BookUntouched, ABookSavedInAnotherHomeOpenedAndClosedWithoutAChangeKeepsItsBytes) {
  const std::string received = data + "Ontvangen.KVD";
  {
    // Another user's machine: its own home, folders and screen; the sample book opened there,
    // "Snap" switched on, and the program closed, which saves it.
    test::UserMachine other;
    {
      auto form = StartOn(other, {other.book});
      ASSERT_EQ(form->run.session.DataFolder + form->run.session.DataFileName, other.book);
      form->resize(1180, 760);
      QAction* snap = Action(*form, "Snap");
      ASSERT_NE(snap, nullptr);
      const bool was = form->run.book.Opties.SnapOn;
      snap->trigger();
      ASSERT_NE(form->run.book.Opties.SnapOn, was);
      form->close();
    }
    ASSERT_NE(FileBytes(other.book), FileBytes((test::ShareDir() / "data" / "KVVoorbeeld.KVD").string()))
        << "the other user's change was saved";
    fs::copy_file(other.book, received);
  }
  LookAndClose(received);
}

TEST_F(BookUntouched, AChangeTheUserMakesIsSavedAtTheClose) {
  const std::string before = FileBytes(book);
  bool snapOn = false;
  {
    auto form = Start({book});
    Action(*form, "Snap")->trigger();
    snapOn = form->run.book.Opties.SnapOn;
    form->close();
  }
  EXPECT_NE(FileBytes(book), before);
  EXPECT_EQ(FileBytes(book)[kMarkerByte], 0) << "left unmarked";
  auto form = Start({book});
  EXPECT_EQ(form->run.book.Opties.SnapOn, snapOn);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace
}  // namespace kv
