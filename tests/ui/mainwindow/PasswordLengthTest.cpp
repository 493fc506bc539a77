// The password the user types is the password the book keeps: "Wachtwoord wijzigen" typed as a
// user types it, before and after the choice of AES, with each protection and lengths around the
// scrambler's 16 characters. A password the chosen protection cannot hold is refused with a word
// and the window stays; every other one opens the saved book as typed. A book an earlier version
// saved with the first 16 characters of a longer password opens with the whole password, says
// so, and offers to set it again ("Ja" and "Nee").
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "BookFileTestUtil.h"
#include "MainCommandsFixture.h"
#include "engine/storage/KVPasswords.h"
#include "ui/storage/TPasswordDlg.h"
#include "ui/storage/TPasswordDlg1.h"

namespace kv {
namespace {

using test::MainCommands;

// A password of `length` characters, the issue's own at 21.
QString PasswordOf(int length) {
  return QString("Huishouden-2025-lang!Kasboek#Spaarpot&Rekening%Begroting@Jaar2026+Extra").left(length);
}

// Clicks the AES box on the box itself (the widget reaches further than its text).
void ClickAes(TPasswordDlg1* dlg) {
  QTest::mouseClick(dlg->AESCB, Qt::LeftButton, {}, QPoint(8, dlg->AESCB->height() / 2));
}

void TypeBoth(TPasswordDlg1* dlg, const QString& password) {
  QTest::mouseClick(dlg->Password, Qt::LeftButton);
  QTest::keyClicks(dlg->Password, password);
  QTest::mouseClick(dlg->ConfPswd, Qt::LeftButton);
  QTest::keyClicks(dlg->ConfPswd, password);
}

bool Holds(const ScriptedDialogHost& host, const std::string& text) {
  return host.CountHolding(text) > 0;
}

// The window of a protected book's password: `password` typed and OK clicked.
void AnswerPasswordWindow(const QString& password, bool* asked = nullptr) {
  test::WhenModalShows([password, asked](QWidget* w) {
    auto* dlg = qobject_cast<TPasswordDlg*>(w);
    ASSERT_NE(dlg, nullptr) << w->metaObject()->className();
    if (asked) *asked = true;
    QTest::keyClicks(dlg->Password, password);
    EXPECT_EQ(dlg->Password->text(), password) << "the field dropped keys";
    QTest::mouseClick(dlg->OKBut, Qt::LeftButton);
  });
}

const char* const kCutWord = "de eerste 16 tekens ervan wel";

TEST_F(MainCommands, ThePasswordTypedIsThePasswordTheSavedBookOpensWith) {
  const std::string original = test::ReadFileBytes(book);
  struct Case {
    bool aes;
    int length;
    bool typedFirst;  // typed before the protection was chosen (the box clicked), else after
    bool kept;        // the protection holds it
  };
  std::vector<Case> cases;
  for (const bool aes : {false, true})
    for (const int length : {6, 16, 17, 21, 64})
      for (const bool typedFirst : {true, false}) cases.push_back({aes, length, typedFirst, aes || length <= 16});

  for (const Case& c : cases) {
    const QString password = PasswordOf(c.length);
    SCOPED_TRACE(std::string(c.aes ? "AES" : "scrambler") + ", " + std::to_string(c.length) + " characters, typed " +
                 (c.typedFirst ? "before" : "after") + " the choice");
    test::WriteFileBytes(book, original);
    host.Clear();
    bool asked = false, stayed = false, keptWhole = false;
    {
      auto form = Start({book});
      test::WhenModalShows([&](QWidget* w) {
        auto* dlg = qobject_cast<TPasswordDlg1*>(w);
        ASSERT_NE(dlg, nullptr) << w->metaObject()->className();
        asked = true;
        if (c.typedFirst) {
          TypeBoth(dlg, password);
          keptWhole = dlg->Password->text() == password && dlg->ConfPswd->text() == password;
        }
        // AES: "Ja" to its warning. The scrambler: the box clicked and "Nee" to the warning, so
        // that it stays empty (typed after: the box left alone).
        if (c.aes || c.typedFirst) {
          host.Answer(c.aes ? mrYes : mrNo);
          ClickAes(dlg);
        }
        ASSERT_EQ(dlg->AESCB->isChecked(), c.aes);
        if (!c.typedFirst) {
          TypeBoth(dlg, password);
          keptWhole = dlg->Password->text() == password && dlg->ConfPswd->text() == password;
        }
        QTest::mouseClick(dlg->OKBut, Qt::LeftButton);
        stayed = dlg->isVisible();
        if (stayed) QTest::mouseClick(dlg->CancelBut, Qt::LeftButton);
      });
      Run(*form, "ChangePassword2");
      ASSERT_TRUE(test::RunUntil([&] { return asked && QApplication::activeModalWidget() == nullptr; }));
      EXPECT_TRUE(host.AllAnswersUsed());
      EXPECT_TRUE(keptWhole) << "a field dropped keys";
      EXPECT_EQ(stayed, !c.kept) << ::testing::PrintToString(host.Messages());
      EXPECT_EQ(Holds(host, "Wachtwoord is niet veranderd!"), !c.kept);
      if (!c.kept) {
        // Refused with a word that says why: the untick's warning, or OK's refusal of the length.
        EXPECT_TRUE(c.typedFirst ? Holds(host, "mogen maar 16 karakters lang zijn")
                                 : Holds(host, "hoogstens 16 tekens lang zijn; dit wachtwoord heeft er " +
                                                   std::to_string(c.length)))
            << ::testing::PrintToString(host.Messages());
        form->run.SaveOnClose = false;
      }
      form->close();  // a kept password is saved by the close
    }
    // Opened again: with the password as typed, and nothing said about a cut password; a refused
    // one left the book without a password.
    host.Clear();
    bool passwordAsked = false;
    if (c.kept) AnswerPasswordWindow(password, &passwordAsked);
    auto again = Start({book});
    EXPECT_EQ(passwordAsked, c.kept);
    EXPECT_EQ(Current(*again), book);
    EXPECT_GT(again->run.book.WOS.Count(), 0);
    EXPECT_EQ(again->run.FileState.IsAESBook, c.kept && c.aes);
    if (c.kept && c.aes) {
      EXPECT_EQ(again->run.FileState.FullPassword, password.toStdString());
    }
    EXPECT_FALSE(Holds(host, kCutWord));
    again->run.SaveOnClose = false;
    again->close();
  }
}

// A password of exactly 16 characters, set in "Wachtwoord wijzigen" and saved by this program,
// opens the book with itself only: typed with more behind it, it is a wrong password (the retry
// question, "Nee"), with the scrambler and with AES, and nothing speaks of 16 characters.
TEST_F(MainCommands, ASixteenCharacterPasswordOpensTheBookWithItselfOnly) {
  const std::string original = test::ReadFileBytes(book);
  const QString password = PasswordOf(16);
  for (const bool aes : {false, true}) {
    SCOPED_TRACE(aes ? "AES" : "scrambler");
    test::WriteFileBytes(book, original);
    host.Clear();
    {
      auto form = Start({book});
      test::WhenModalShows([&](QWidget* w) {
        auto* dlg = qobject_cast<TPasswordDlg1*>(w);
        ASSERT_NE(dlg, nullptr) << w->metaObject()->className();
        if (aes) {
          host.Answer(mrYes);
          ClickAes(dlg);
        }
        TypeBoth(dlg, password);
        QTest::mouseClick(dlg->OKBut, Qt::LeftButton);
      });
      Run(*form, "ChangePassword2");
      ASSERT_TRUE(test::RunUntil([&] { return QApplication::activeModalWidget() == nullptr; }));
      ASSERT_EQ(form->run.FileState.IsAESBook, aes);
      form->close();  // saved with the new password
    }
    for (const QString& typed : {password + "x", password + "-en nog wat"}) {
      SCOPED_TRACE(typed.toStdString());
      host.Clear();
      host.Answer(mrNo);  // no further try
      bool asked = false;
      AnswerPasswordWindow(typed, &asked);
      auto wrong = Start({book});
      EXPECT_TRUE(asked);
      EXPECT_NE(Current(*wrong), book) << "more typed behind the password does not open the book";
      EXPECT_TRUE(Holds(host, "Foutief wachtwoord ingevoerd!")) << ::testing::PrintToString(host.Messages());
      EXPECT_FALSE(Holds(host, "16 tekens"));
      wrong->run.SaveOnClose = false;
      wrong->close();
    }
    host.Clear();
    bool asked = false;
    AnswerPasswordWindow(password, &asked);
    auto right = Start({book});
    EXPECT_TRUE(asked);
    EXPECT_EQ(Current(*right), book);
    EXPECT_FALSE(Holds(host, "16 tekens"));
    right->run.SaveOnClose = false;
    right->close();
  }
}

// A book saved as the version before saved it after "Huishouden-2025-lang!" was typed with the
// box still empty: the password field and the key hold its first 16 characters. The whole
// password opens it, the user hears so and is offered to set the password again: "Ja" sets it
// at once (the whole password, with AES where the scrambler cannot hold it); "Nee" leaves the
// book as it is, and "Wachtwoord wijzigen" then takes the whole password as the old one.
TEST_F(MainCommands, ABookSavedWithACutPasswordOpensWithTheWholePasswordAndAsksForANewOne) {
  const std::string original = test::ReadFileBytes(book);
  const QString whole = PasswordOf(21);
  const std::string cut = whole.left(16).toStdString();
  for (const bool aes : {false, true}) {
    for (const bool setAgain : {true, false}) {
      SCOPED_TRACE(std::string(aes ? "AES" : "scrambler") + (setAgain ? ", Ja" : ", Nee"));
      test::WriteFileBytes(book, original);
      {
        auto form = Start({book});
        form->run.FileState.CurrentPassword = cut;
        form->run.FileState.FullPassword = aes ? cut : std::string();
        form->run.FileState.IsAESBook = aes;
        // Saved as the version before saved it: without the stamp that its password is whole.
        form->run.FileState.PasswordMayBeCut = true;
        form->close();  // saved with the cut password
      }
      const std::string saved = test::ReadFileBytes(book);
      host.Clear();
      // "Ja" or "Nee" to setting it again.
      host.Answer(setAgain ? mrYes : mrNo);
      bool newAsked = false, refusedForTheScrambler = false;
      if (setAgain) {
        test::WhenShown<TPasswordDlg1>([&](TPasswordDlg1* dlg) {
          newAsked = true;
          EXPECT_EQ(dlg->AESCB->isChecked(), aes) << "the book's protection is the first choice";
          TypeBoth(dlg, whole);
          QTest::mouseClick(dlg->OKBut, Qt::LeftButton);
          if (!aes) {
            // Too long for the scrambler: refused with a word, the typed password kept; AES then.
            refusedForTheScrambler = dlg->isVisible() && dlg->Password->text() == whole;
            host.Answer(mrYes);
            ClickAes(dlg);
            QTest::mouseClick(dlg->OKBut, Qt::LeftButton);
          }
        });
      }
      bool asked = false;
      AnswerPasswordWindow(whole, &asked);
      {
        auto form = Start({book});
        ASSERT_TRUE(asked);
        EXPECT_EQ(Current(*form), book) << "the whole password opens the book";
        EXPECT_GT(form->run.book.WOS.Count(), 0);
        EXPECT_TRUE(Holds(host, kCutWord)) << ::testing::PrintToString(host.Messages());
        EXPECT_EQ(newAsked, setAgain);
        if (!aes && setAgain) {
          EXPECT_TRUE(refusedForTheScrambler);
        }
        EXPECT_TRUE(host.AllAnswersUsed());
        if (!setAgain) {
          // "Wachtwoord wijzigen": the whole password is the old one.
          bool oldAsked = false, newShown = false;
          test::WhenModalShows([&](QWidget* w) {
            auto* dlg = qobject_cast<TPasswordDlg*>(w);
            ASSERT_NE(dlg, nullptr) << w->metaObject()->className();
            oldAsked = true;
            test::WhenShown<TPasswordDlg1>([&](TPasswordDlg1* next) {
              newShown = true;
              QTest::mouseClick(next->CancelBut, Qt::LeftButton);
            });
            QTest::keyClicks(dlg->Password, whole);
            QTest::mouseClick(dlg->OKBut, Qt::LeftButton);
          });
          host.Clear();
          Run(*form, "ChangePassword2");
          EXPECT_TRUE(oldAsked);
          EXPECT_TRUE(newShown) << ::testing::PrintToString(host.Messages());
          EXPECT_FALSE(Holds(host, "Foutief wachtwoord"));
        }
        form->close();
      }
      if (!setAgain) {
        EXPECT_TRUE(test::ReadFileBytes(book) == saved) << "a book left as it was is not written";
        continue;
      }
      // Set again: the whole password opens it with AES, and nothing more is said.
      host.Clear();
      asked = false;
      AnswerPasswordWindow(whole, &asked);
      auto again = Start({book});
      EXPECT_TRUE(asked);
      EXPECT_EQ(Current(*again), book);
      EXPECT_TRUE(again->run.FileState.IsAESBook);
      EXPECT_EQ(again->run.FileState.FullPassword, whole.toStdString());
      EXPECT_FALSE(Holds(host, kCutWord));
      again->run.SaveOnClose = false;
      again->close();
    }
  }
}

}  // namespace
}  // namespace kv
