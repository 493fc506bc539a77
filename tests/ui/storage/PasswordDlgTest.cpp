/*
 * Checks the dialog that asks for an existing password, the one that sets a new password, and the
 * bar that draws its strength. The `Ask` functions run a modal loop, so those tests register their
 * steps first and look at the returned values afterwards. The other new-password tests work on a
 * window that is shown without a modal loop and read its fields directly. Message boxes go to the
 * scripted host, which supplies queued answers and records the texts. Length limits and the
 * treatment of capitals depend on the AES check box, which is why many cases run both with and
 * without it.
 */
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "GuiTestUtil.h"
#include "ScriptedDialogHost.h"
#include "engine/storage/KVPasswords.h"
#include "ui/storage/TPasswordDlg.h"
#include "ui/storage/TPasswordDlg1.h"

namespace kv {

namespace {

// Sends the key straight to the widget and returns when it has been handled, so the effect can be
// checked on the next line. It does not depend on which window is active or has the focus.
void PressEnter(QWidget* w) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(w, &press);
}

// The window is shown in the constructor because a change of the AES box asks for confirmation
// only in a visible window. The host is declared before the dialog, so it exists before the dialog
// is built and outlives it.
class NewPassword : public ::testing::Test {
protected:
  NewPassword() { dlg.show(); }
  void Type(const QString& password, const QString& confirmation) {
    dlg.Password->setText(password);
    dlg.ConfPswd->setText(confirmation);
  }

  ScriptedDialogHost host;
  TPasswordDlg1 dlg{"Huishouden.KVD", false};
};

}  // namespace

// Covers both ways out of the dialog: Enter in the field gives the typed text back, and Cancel
// gives false. The second call passes an empty prompt and gets the standard one.
TEST(PasswordDlg, AsksThePasswordOfAFileAndTakesEnterAsOK) {
  ScriptedDialogHost host;
  std::string password;
  test::WhenModalShows([](QWidget* w) {
    auto* dlg = qobject_cast<TPasswordDlg*>(w);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), "Beveiligde File");
    EXPECT_EQ(dlg->Label1->text(), "Geef het oude wachtwoord");
    EXPECT_EQ(dlg->Label2->text(), "Budget.KVD:");
    EXPECT_EQ(dlg->Password->echoMode(), QLineEdit::Password);
    dlg->Password->setText("Geheim en lang genoeg voor AES");
    test::SaveShot(dlg, "password_dlg");
    PressEnter(dlg->Password);
  });
  EXPECT_TRUE(TPasswordDlg::Ask("Geef het oude wachtwoord", "Budget.KVD", 256, password));
  EXPECT_EQ(password, "Geheim en lang genoeg voor AES");

  // A recognisable value, so that the check after Cancel proves the caller's string was not
  // written to.
  password = "onveranderd";
  test::WhenModalShows([](QWidget* w) {
    auto* dlg = qobject_cast<TPasswordDlg*>(w);
    EXPECT_EQ(dlg->Label1->text(), "Geef het wachtwoord voor");
    dlg->Password->setText("iets");
    dlg->CancelBut->click();
  });
  EXPECT_FALSE(TPasswordDlg::Ask("", "Budget.KVD", 16, password));
  EXPECT_EQ(password, "onveranderd");
}

// The field takes every key typed; a text longer than any password of the file is refused with a
// word at OK and at Enter, and the window stays with what was typed.
TEST(PasswordDlg, TakesWhatIsTypedWholeAndRefusesWhatNoPasswordCanBe) {
  ScriptedDialogHost host;
  std::string password;
  // The piece is 21 characters long, so 13 of them make 273, which is 17 more than the 256 passed
  // to `Ask`.
  const QString typed = QString("Huishouden-2025-lang!").repeated(13);  // 273 characters
  bool stayed = false, keptWhole = false;
  test::WhenModalShows([&](QWidget* w) {
    auto* dlg = qobject_cast<TPasswordDlg*>(w);
    ASSERT_NE(dlg, nullptr);
    // Real key presses, unlike `setText`, go through the field's key handling. With 21 of them the
    // text runs past 16, the limit of the scrambler.
    QTest::keyClicks(dlg->Password, typed.left(21));
    keptWhole = dlg->Password->text() == typed.left(21);
    dlg->Password->setText(typed);  // pasted
    // The click and the Enter after it must each be refused, which accounts for the same message
    // being expected twice. The state is read only after both.
    QTest::mouseClick(dlg->OKBut, Qt::LeftButton);
    PressEnter(dlg->Password);
    stayed = dlg->isVisible() && dlg->Password->text() == typed;
    // Exactly 256 characters is the longest text allowed, and accepting it also ends the modal
    // loop so that `Ask` can return.
    dlg->Password->setText(typed.left(256));
    PressEnter(dlg->Password);
  });
  EXPECT_TRUE(TPasswordDlg::Ask("", "Budget.KVD", 256, password));
  EXPECT_TRUE(keptWhole) << "keys past the 16th were dropped";
  EXPECT_TRUE(stayed);
  const std::string refusal = "Een wachtwoord is hoogstens 256 tekens lang; het getypte wachtwoord heeft er 273.";
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{refusal, refusal}));
  EXPECT_EQ(password, typed.left(256).toStdString());
}

// The cases share one window, since a refusal keeps it open. They are ordered so that AES goes on
// once, at the fourth case. "Kasboek1" against "kasboek1" is refused there because capitals count
// with AES.
TEST_F(NewPassword, RefusesShortAndDifferentPasswords) {
  struct Case {
    QString password, confirmation;
    bool aes;
    std::string message;
  } cases[] = {
      {"", "", false, "Een wachtwoord moet minstens 5 tekens lang zijn!"},
      {"abcd", "abcd", false, "Een wachtwoord moet minstens 5 tekens lang zijn!"},
      {"kasboek1", "kasboek2", false, "De twee ingevoerde wachtworden zijn niet gelijk! Probeer het opnieuw."},
      {"Kasboek1", "kasboek1", true,
       "De twee ingevoerde wachtworden zijn niet gelijk! Let op RijnDael wachtwoorden zijn hoofdletter gevoelig! "
       "Probeer het opnieuw."},
      {"Kasboek-2025-lang!", "Kasboek-2025-lang?", true,
       "De twee ingevoerde wachtworden zijn niet gelijk! Let op RijnDael wachtwoorden zijn hoofdletter gevoelig! "
       "Probeer het opnieuw."},
  };
  for (const Case& c : cases) {
    // Changing the box in a visible window raises a question, so an answer is queued only when the
    // state really changes. An answer queued without a change would be left over for a later
    // question.
    if (c.aes != dlg.AESCB->isChecked()) {
      host.Answer(mrYes);
      dlg.AESCB->setChecked(c.aes);
    }
    // Drops the texts of the AES question, so that the comparison below sees just the message of
    // this OK.
    host.Clear();
    Type(c.password, c.confirmation);
    dlg.OKBut->click();
    EXPECT_EQ(host.Messages(), std::vector<std::string>{c.message}) << c.password.toStdString();
    EXPECT_FALSE(dlg.Accepted);
    EXPECT_TRUE(dlg.isVisible());
    // Both fields start again.
    EXPECT_TRUE(dlg.Password->text().isEmpty());
    EXPECT_TRUE(dlg.ConfPswd->text().isEmpty());
  }
}

// A password longer than the protection takes is refused with a word, and what was typed stays:
// the scrambler takes 16 characters, AES 256. OK with AES then takes the same text.
TEST_F(NewPassword, APasswordTooLongForItsProtectionIsRefusedAndKept) {
  // The lengths lie on both sides of each limit: 16 and 17 for the scrambler, 256 and 257 for AES.
  // 64 is too long for the scrambler but fits AES.
  struct Case {
    int length;
    bool aes;
    bool accepted;
  } cases[] = {{16, false, true}, {17, false, false}, {64, false, false}, {256, true, true}, {257, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + (c.aes ? " AES" : " scrambler"));
    // A fresh window for each case, hiding the fixture's one of the same name, because an accepted
    // password closes the window.
    TPasswordDlg1 dlg{"Huishouden.KVD", c.aes};
    dlg.show();
    host.Clear();
    // The piece has 13 characters and 20 of them make 260, enough to cut the longest case of 257
    // from.
    const QString typed = QString("Kasboek#2025-").repeated(20).left(c.length);
    dlg.Password->setText(typed);
    dlg.ConfPswd->setText(typed);
    dlg.OKBut->click();
    EXPECT_EQ(dlg.Accepted, c.accepted);
    EXPECT_EQ(dlg.isVisible(), !c.accepted);
    if (c.accepted) {
      EXPECT_TRUE(host.Messages().empty());
      EXPECT_EQ(dlg.Password->text(), typed);
      continue;
    }
    EXPECT_EQ(host.Messages(),
              std::vector<std::string>{
                  c.aes ? "Een AES/Rijndael wachtwoord mag hoogstens 256 tekens lang zijn; dit wachtwoord heeft er " +
                              std::to_string(c.length) + ". Kies een korter wachtwoord."
                        : "Zonder AES/Rijndael encryptie mag een wachtwoord hoogstens 16 tekens lang zijn; dit "
                          "wachtwoord heeft er " +
                              std::to_string(c.length) +
                              ". Kies een korter wachtwoord of vink \"Gebruik AES/Rijndael encryptie\" aan."});
    EXPECT_EQ(dlg.Password->text(), typed);
    EXPECT_EQ(dlg.ConfPswd->text(), typed);
    // For 17 and 64 the advice in the message is followed: AES goes on, and OK must take the text
    // that is still in both fields without retyping.
    if (!c.aes) {
      host.Answer(mrYes);
      dlg.AESCB->setChecked(true);
      host.Clear();
      dlg.OKBut->click();
      EXPECT_TRUE(dlg.Accepted) << ::testing::PrintToString(host.Messages());
      EXPECT_EQ(dlg.Password->text(), typed);
    }
  }
}

// The counterpart of the "Kasboek1" case with AES: here the two fields differ in capitals alone
// and are accepted. The password keeps the spelling of the first field.
TEST_F(NewPassword, WithoutAesTheCaseOfTheConfirmationDoesNotMatter) {
  Type("kasboek2025", "KASBOEK2025");
  dlg.OKBut->click();
  EXPECT_TRUE(host.Messages().empty());
  EXPECT_TRUE(dlg.Accepted);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.Password->text(), "kasboek2025");
}

// The window was opened for "Huishouden.KVD", and the name is found although the password writes
// it in small letters. Unlike the refusals, this message still lets the password through.
TEST_F(NewPassword, TheBookNameInThePasswordIsOnlyAWarning) {
  Type("huishouden99", "huishouden99");
  dlg.OKBut->click();
  EXPECT_EQ(host.Messages(),
            std::vector<std::string>{"Het is niet verstandig om de naam van het bestand in het wachtwoord op te nemen!"});
  EXPECT_TRUE(dlg.Accepted);
}

TEST_F(NewPassword, NoPasswordGivesTheNoPasswordValueAndTheScrambler) {
  host.Answer(mrYes);
  dlg.AESCB->setChecked(true);
  // The confirmation is left empty on purpose: the no-password button does not compare the fields,
  // and it replaces what was typed.
  Type("Kasboek-2025!", "");
  dlg.NoPWBut->click();
  EXPECT_TRUE(dlg.Accepted);
  EXPECT_EQ(dlg.Password->text(), kGeenWachtwoord);
  EXPECT_FALSE(dlg.AESCB->isChecked());
  EXPECT_TRUE(host.AllAnswersUsed());
}

// After Cancel the field holds the no-password value, so `Accepted` is what tells a cancelled
// window from a deliberate choice for no password.
TEST_F(NewPassword, CancelLeavesNothingAcceptedAndAnEmptyFieldMeansNoPassword) {
  dlg.CancelBut->click();
  EXPECT_FALSE(dlg.Accepted);
  EXPECT_EQ(dlg.Password->text(), kGeenWachtwoord);
}

TEST_F(NewPassword, SwitchingAesAsksAndSwitchingItOffEmptiesLongPasswordsWithAWord) {
  EXPECT_EQ(dlg.Label4->text(),
            "Gebruik minstens 1 letter, 1 getal en 1 symbool. Maak het wachtwoord minstens 6 tekens lang. Scores "
            "boven de 50 zijn goed.");
  // "Nee" leaves the scrambler.
  host.Answer(mrNo);
  dlg.AESCB->setChecked(true);
  EXPECT_FALSE(dlg.AESCB->isChecked());
  // `rfind` with position 0 tests only whether the message starts with this text, so the rest of
  // the question may change freely.
  EXPECT_EQ(host.LastBox().message.rfind("Rijndael encryptie geeft een zeer sterke beveiliging.", 0), 0u);

  host.Answer(mrYes);
  dlg.AESCB->setChecked(true);
  EXPECT_EQ(dlg.Label4->text(),
            "Gebruik minstens 1 letter, 1 hoofdletter, 1 getal en 1 symbool. Maak het wachtwoord minstens 6 tekens "
            "lang. Scores boven de 50 zijn goed.");
  // These are 20 characters: fine with AES, but over the 16 of the scrambler, so switching AES off
  // cannot keep them.
  Type("Twintig tekens lang!", "Twintig tekens lang!");
  host.Clear();
  dlg.AESCB->setChecked(false);
  // Switching off only informs and asks nothing, so no answer is queued for it. The log was
  // cleared just before, which leaves this as the single text.
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Niet Rijndael encrypted wachtwoorden mogen maar 16 karakters "
                                                      "lang zijn. Geef een nieuw wachtwoord op!"});
  EXPECT_TRUE(dlg.Password->text().isEmpty());
  EXPECT_TRUE(dlg.ConfPswd->text().isEmpty());
  EXPECT_TRUE(host.AllAnswersUsed());
}

// A caller can preset the box before the window appears without the user being questioned, while
// the hint text still follows the new state.
TEST(NewPasswordHidden, SettingAesBeforeShowingAsksNothing) {
  ScriptedDialogHost host;
  TPasswordDlg1 dlg{"Huishouden.KVD", false};
  dlg.AESCB->setChecked(true);
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_TRUE(dlg.Label4->text().contains("1 hoofdletter"));
}

TEST_F(NewPassword, TheScoreFollowsTheTypedPassword) {
  dlg.Password->setText("aaaa");
  EXPECT_EQ(dlg.ScoreLabel->text(), "2");
  // Without AES the capitals are scored: the small letters and their bonus count only with AES.
  dlg.Password->setText("Ab1!cd");
  const int scrambler = dlg.Score;
  // Without AES the score equals that of the same text in capitals, in line with a comparison that
  // ignores case.
  EXPECT_EQ(scrambler, PasswordStrengthScore("AB1!CD"));
  host.Answer(mrYes);
  // The text is not touched here: switching the box alone must recompute the score, and the label
  // and the bar must follow it.
  dlg.AESCB->setChecked(true);
  EXPECT_EQ(dlg.Score, PasswordStrengthScore("Ab1!cd"));
  EXPECT_GT(dlg.Score, scrambler);
  EXPECT_EQ(dlg.ScoreLabel->text(), QString::number(dlg.Score));
  EXPECT_EQ(dlg.PaintBox1->Score(), dlg.Score);
  test::SaveShot(&dlg, "new_password_dlg");
}

// Samples single pixels of the drawn bar. Column 0 and the last column belong to the black
// outline, so the fill runs from column 1 to width - 2. Score 0 leaves the inside white, and 100
// fills it up to the last inner column. The colours have a margin of 15 because the ends of the
// gradient need not be pure red and green.
TEST(StrengthBar, RunsFromRedToGreenInsideTheOutline) {
  TStrengthBar bar;
  bar.SetScore(0);
  QImage empty = bar.grab().toImage();
  EXPECT_EQ(QColor(empty.pixel(0, 5)), QColor(Qt::black));
  EXPECT_EQ(QColor(empty.pixel(1, 5)), QColor(Qt::white));
  EXPECT_EQ(QColor(empty.pixel(bar.width() / 2, 5)), QColor(Qt::white));

  bar.SetScore(100);
  QImage full = bar.grab().toImage();
  const QColor first(full.pixel(1, 5));
  const QColor last(full.pixel(bar.width() - 2, 5));
  EXPECT_GT(first.red(), 240);
  EXPECT_LT(first.green(), 15);
  EXPECT_LT(last.red(), 15);
  EXPECT_GT(last.green(), 240);
  EXPECT_EQ(QColor(full.pixel(bar.width() - 1, 5)), QColor(Qt::black));
  EXPECT_EQ(QColor(full.pixel(5, 0)), QColor(Qt::black));
}

TEST(NewPasswordAsk, GivesTheChoiceBack) {
  ScriptedDialogHost host;
  // Goes in as the initial state of the check box and comes back as the user's choice, so the same
  // variable is checked on both sides of the call.
  bool aes = true;
  std::string password;
  test::WhenModalShows([](QWidget* w) {
    auto* dlg = qobject_cast<TPasswordDlg1*>(w);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->AESCB->isChecked());
    dlg->Password->setText("Lang-Geheim-2025");
    PressEnter(dlg->Password);  // Enter moves on to the confirmation
    EXPECT_EQ(dlg->focusWidget(), dlg->ConfPswd);  // the window need not be active yet
    dlg->ConfPswd->setText("Lang-Geheim-2025");
    dlg->OKBut->click();
  });
  EXPECT_TRUE(TPasswordDlg1::Ask(aes, password, "Budget.KVD"));
  EXPECT_TRUE(aes);
  EXPECT_EQ(password, "Lang-Geheim-2025");
  EXPECT_TRUE(host.Messages().empty());
}

}  // namespace kv
