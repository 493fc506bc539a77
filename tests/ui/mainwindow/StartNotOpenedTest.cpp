// The book the program is to open at start, not opened: the question about the marker a crash
// left answered "Nee", its password not given (Escape, "Annuleren", a wrong one and "Nee" to
// trying again) or the book cut short and opened with the right password. The user hears which
// book was not opened, why, and which book is open instead (the empty default book), neither book
// is written, and the next start asks again.
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "BookFileTestUtil.h"
#include "MainCommandsFixture.h"
#include "engine/storage/KVBackups.h"
#include "ui/mainwindow/KZDialogHost.h"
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
        EXPECT_NE(m.find("er is geen wachtwoord ingevoerd"), std::string::npos) << m;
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

// Answers the program's own boxes and its password window as they come, clicking their buttons,
// until it goes; keeps what every box said.
class StartBoxes {
public:
  // The caption of the button to click on a box saying `text`; "OK" where not said otherwise.
  std::function<QString(const QString& text)> Button = [](const QString&) { return QString("OK"); };
  // What the user does in the password window.
  std::function<void(TPasswordDlg*)> Password;
  QStringList Texts;
  QString ShotName = "start_not_opened";  // the screenshot of the box that says the book was not opened

  StartBoxes() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this]() { Look(); });
    timer_.start();
  }

private:
  void Look() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible() || w == handled_) return;
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      handled_ = w;
      Texts << box->text();
      if (box->text().contains("is niet geopend")) test::SaveShot(box, ShotName);
      const QString caption = Button(box->text());
      auto* button = box->findChild<QPushButton*>(caption);
      EXPECT_NE(button, nullptr) << caption.toStdString() << " on " << box->text().toStdString();
      if (button) QTest::mouseClick(button, Qt::LeftButton);
    } else if (auto* dlg = qobject_cast<TPasswordDlg*>(w); dlg && Password) {
      handled_ = w;
      Password(dlg);
    }
  }

  QTimer timer_;
  QPointer<QWidget> handled_;
};

enum class TStartCase { MarkedNee, MarkedJa, WrongThenNee, CutShortRightPassword };

class StartNotOpened : public MainCommands, public ::testing::WithParamInterface<TStartCase> {};

// Each start as the user meets it in the program's own boxes, its buttons clicked: the question
// about the marker a crash left ("Nee" and "Ja"), a wrong password with "Nee" to trying again,
// and the right password to a book a sync cut short. Where the book was not opened, one box says
// which one, why, and which one is open; neither book is written.
TEST_P(StartNotOpened, TheStartSaysWhichBookWasNotOpenedWhyAndWhichIsOpen) {
  const TStartCase c = GetParam();
  const bool password = c == TStartCase::WrongThenNee || c == TStartCase::CutShortRightPassword;
  {
    auto form = Start({book});
    if (password) {
      form->run.FileState.CurrentPassword = "geheim";
      form->run.FileState.FullPassword = "geheim";
      form->run.FileState.IsAESBook = true;
    }
    form->close();  // saves the book (with its password)
  }
  if (c == TStartCase::MarkedNee || c == TStartCase::MarkedJa) MarkFileAs(book, true);  // as a crash leaves it
  if (c == TStartCase::CutShortRightPassword) {
    const std::string whole = test::ReadFileBytes(book);
    test::WriteFileBytes(book, whole.substr(0, whole.size() * 2 / 3));
  }
  const std::string before = test::ReadFileBytes(book);
  const fs::path defaultBook = fs::path(data) / "KASVOLO.KVD";

  TKZDialogHost programHost;
  InstallDialogHost(&programHost);
  StartBoxes boxes;
  boxes.ShotName = QString("start_not_opened_%1").arg(static_cast<int>(c));
  bool markerAsked = false, retryAsked = false;
  boxes.Button = [&](const QString& text) {
    if (text.contains("staat gemarkeerd als geopend")) {
      markerAsked = true;
      return QString(c == TStartCase::MarkedJa ? "Ja" : "Nee");
    }
    if (text.contains("Nogmaals proberen?")) {
      retryAsked = true;
      return QString("Nee");
    }
    return QString("OK");
  };
  boxes.Password = [&](TPasswordDlg* dlg) {
    QTest::keyClicks(dlg->Password, c == TStartCase::WrongThenNee ? "Geheim" : "geheim");
    QTest::mouseClick(dlg->OKBut, Qt::LeftButton);
  };
  auto form = Start({book});
  InstallDialogHost(&host);

  QStringList told;
  for (const QString& t : boxes.Texts)
    if (t.contains("is niet geopend")) told << t;
  if (c == TStartCase::MarkedNee || c == TStartCase::MarkedJa) {
    EXPECT_TRUE(markerAsked);
  }
  if (c == TStartCase::WrongThenNee) {
    EXPECT_TRUE(retryAsked);
  }
  if (c == TStartCase::MarkedJa) {
    EXPECT_EQ(Current(*form), book);
    EXPECT_TRUE(told.isEmpty()) << told.join(" | ").toStdString();
    form->run.SaveOnClose = false;
    form->close();
    return;
  }
  EXPECT_EQ(form->run.session.DataFileName, "KASVOLO.KVD");
  EXPECT_EQ(form->run.book.WOS.Count(), 0);
  ASSERT_EQ(told.size(), 1) << boxes.Texts.join(" | ").toStdString();
  const QString message = told.first();
  EXPECT_TRUE(message.contains(QString::fromStdString(book))) << "names the book not opened";
  EXPECT_TRUE(message.contains(QString::fromStdString(defaultBook.string()))) << "names the book open instead";
  const char* reason = c == TStartCase::MarkedNee       ? "omdat die gemarkeerd staat als geopend"
                       : c == TStartCase::WrongThenNee ? "er is geen juist wachtwoord ingevoerd"
                                                       : "de boekhouding kon niet worden gelezen";
  EXPECT_TRUE(message.contains(reason)) << message.toStdString();
  if (c == TStartCase::CutShortRightPassword) {
    EXPECT_FALSE(message.contains("wachtwoord")) << "the right password was given: " << message.toStdString();
  }
  EXPECT_EQ(boxes.Texts.last(), message) << "the word comes last, once the default book is open";
  form->close();
  EXPECT_EQ(test::ReadFileBytes(book), before) << "the book not opened was written";
  EXPECT_FALSE(fs::exists(defaultBook)) << "the empty default book was written";
}

INSTANTIATE_TEST_SUITE_P(Starts, StartNotOpened,
                         ::testing::Values(TStartCase::MarkedNee, TStartCase::MarkedJa, TStartCase::WrongThenNee,
                                           TStartCase::CutShortRightPassword),
                         [](const ::testing::TestParamInfo<TStartCase>& info) {
                           switch (info.param) {
                             case TStartCase::MarkedNee: return std::string("MarkedNee");
                             case TStartCase::MarkedJa: return std::string("MarkedJa");
                             case TStartCase::WrongThenNee: return std::string("WrongThenNee");
                             case TStartCase::CutShortRightPassword: break;
                           }
                           return std::string("CutShortRightPassword");
                         });

}  // namespace
}  // namespace kv
