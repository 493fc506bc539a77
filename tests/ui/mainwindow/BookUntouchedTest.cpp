// A book the user only looks at is not written: opened and closed without a change, its file
// holds the bytes and the time it had, also a book the program saved in another home folder
// (other folders named in it, another screen) and one whose last session booked a transaction
// before the last. While it is open only its open marker is set. A change the user makes is saved
// at the close as before; a book whose file was deleted while it was open is written again by
// "Afsluiten en opslaan", with a word, and a FIFO put in its place never holds the close.
#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FifoGuard.h"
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
    const fs::file_time_type time = fs::last_write_time(file);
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
    EXPECT_TRUE(fs::last_write_time(file) == time) << "the file's time changed";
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

// The session before booked a transaction in the middle of the book and the program saved it at
// its close: the file numbers its transactions otherwise than the reading does, and the book is
// still not written when it is only looked at.
TEST_F(BookUntouched, ABookWhoseLastSessionBookedBeforeTheLastKeepsItsBytesAndTime) {
  {
    auto form = Start({book});
    Book& b = form->run.book;
    WOSPointer middle = b.FirstWOS();
    for (int i = 0; i < b.WOS.Count() / 2; ++i) middle = middle->Next();
    ASSERT_TRUE(InsertWOS(b, form->run.session,
                          BookBuilder::Filled(middle->VanBron, middle->NaarBron, middle->Datum, 4.75, "Tussendoor")));
    form->close();
  }
  ASSERT_NE(FileBytes(book), FileBytes((test::ShareDir() / "data" / "KVVoorbeeld.KVD").string())) << "saved";
  LookAndClose(book);
}

// The book's file deleted by another program while the book is open and unchanged: "Afsluiten en
// opslaan" writes the book at its place again and says so. A FIFO put in its place: the close
// says why it cannot write there and, "Nee" to another place, ends without waiting on it.
TEST_F(BookUntouched, AFileGoneWhileTheBookIsOpenIsWrittenOrTheUserIsTold) {
  const int transactions = [&] {
    auto form = Start({book});
    const int n = form->run.book.WOS.Count();
    form->run.SaveOnClose = false;
    form->close();
    return n;
  }();
  for (const bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "a FIFO in its place" : "deleted");
    fs::remove(book);
    fs::copy_file(test::ShareDir() / "data" / "KVVoorbeeld.KVD", book);
    std::unique_ptr<test::FifoGuard> guard;
    {
      auto form = Start({book});
      form->QuitApplication = []() {};
      ASSERT_TRUE(test::RunUntil([]() { return QApplication::activeModalWidget() == nullptr; }));
      fs::remove(book);
      if (fifo) guard = std::make_unique<test::FifoGuard>(book);
      host.Clear();
      host.Answer(mrYes);  // "Uw boekhouding wordt opgeslagen en Kasvolo wordt afgesloten."
      if (fifo) host.Answer(mrNo);  // another place for the book
      host.ExpectErrorReports(fifo ? 1 : 0);
      Run(*form, "ExitKasvolo");
      ASSERT_TRUE(test::RunUntil([&form]() { return !form->isVisible(); }));
      const std::vector<std::string> told = host.MessagesWithout(kClockBehindBook);
      const auto said = [&told](const std::string& text) {
        return std::any_of(told.begin(), told.end(), [&](const std::string& m) { return m.find(text) != std::string::npos; });
      };
      EXPECT_TRUE(said(fifo ? "staat geen gewoon bestand" : "stond niet meer op haar plaats")) << told.size();
      EXPECT_TRUE(host.AllAnswersUsed());
    }
    if (fifo) {
      EXPECT_FALSE(guard->Blocked()) << "the close waited on the FIFO";
      EXPECT_TRUE(guard->StillThere());
      guard.reset();
      continue;
    }
    ASSERT_TRUE(fs::is_regular_file(book));
    EXPECT_EQ(FileBytes(book)[kMarkerByte], 0) << "left unmarked";
    auto form = Start({book});
    EXPECT_EQ(form->run.book.WOS.Count(), transactions);
    form->run.SaveOnClose = false;
    form->close();
  }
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
