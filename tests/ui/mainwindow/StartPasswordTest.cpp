// The password of the book the program opens at start, not given: Escape in its window, or
// "Annuleren". The user hears that the book was not opened and which book is open instead (the
// empty default book), neither book is written, and the next start asks for the password again.
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "BookFileTestUtil.h"
#include "MainCommandsFixture.h"
#include "ui/storage/TPasswordDlg.h"

namespace kv {
namespace {

using test::MainCommands;

enum class TNotGiven { Escape, Annuleren };

class StartPassword : public MainCommands, public ::testing::WithParamInterface<TNotGiven> {};

TEST_P(StartPassword, APasswordNotGivenAtStartIsToldAndWritesNeitherBook) {
  {
    auto form = Start({book});
    form->run.FileState.CurrentPassword = "geheim";
    form->run.FileState.FullPassword = "geheim";
    form->run.FileState.IsAESBook = true;
    form->close();  // saves the book with its password
  }
  const std::string protectedBytes = test::ReadFileBytes(book);
  const fs::path defaultBook = fs::path(data) / "KASVOLO.KVD";
  ASSERT_FALSE(fs::exists(defaultBook));
  host.Clear();

  bool asked = false;
  test::WhenModalShows([&](QWidget* w) {
    auto* dlg = qobject_cast<TPasswordDlg*>(w);
    ASSERT_NE(dlg, nullptr) << w->metaObject()->className();
    asked = true;
    QTest::keyClicks(dlg->Password, "geh");
    if (GetParam() == TNotGiven::Escape)
      QTest::keyClick(dlg->Password, Qt::Key_Escape);
    else
      QTest::mouseClick(dlg->CancelBut, Qt::LeftButton);
  });
  {
    auto form = Start({book});  // the book the desktop opens, as a double click on it does
    ASSERT_TRUE(asked);
    EXPECT_EQ(form->run.session.DataFileName, "KASVOLO.KVD");
    EXPECT_EQ(form->run.book.WOS.Count(), 0);
    bool told = false;
    for (const std::string& m : host.Messages())
      if (m.find("is niet geopend") != std::string::npos) {
        told = true;
        EXPECT_NE(m.find(book), std::string::npos) << "names the book not opened: " << m << " / " << book;
        EXPECT_NE(m.find("KASVOLO.KVD"), std::string::npos) << "names the book open instead: " << m;
      }
    EXPECT_TRUE(told) << "nothing said";
    form->close();
  }
  EXPECT_EQ(test::ReadFileBytes(book), protectedBytes) << "the protected book was written";
  EXPECT_FALSE(fs::exists(defaultBook)) << "the empty default book was written";

  // The next start asks for the password of the same book again.
  bool askedAgain = false;
  test::WhenModalShows([&](QWidget* w) {
    auto* dlg = qobject_cast<TPasswordDlg*>(w);
    ASSERT_NE(dlg, nullptr) << w->metaObject()->className();
    askedAgain = true;
    QTest::keyClicks(dlg->Password, "geheim");
    QTest::mouseClick(dlg->OKBut, Qt::LeftButton);
  });
  auto again = Start({book});
  EXPECT_TRUE(askedAgain);
  EXPECT_EQ(Current(*again), book);
  EXPECT_GT(again->run.book.WOS.Count(), 0);
  again->run.SaveOnClose = false;
  again->close();
}

INSTANTIATE_TEST_SUITE_P(NotGiven, StartPassword, ::testing::Values(TNotGiven::Escape, TNotGiven::Annuleren),
                         [](const ::testing::TestParamInfo<TNotGiven>& info) {
                           return std::string(info.param == TNotGiven::Escape ? "Escape" : "Annuleren");
                         });

}  // namespace
}  // namespace kv
