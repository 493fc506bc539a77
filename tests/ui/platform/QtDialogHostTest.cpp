#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "GuiTestUtil.h"
#include "engine/platform/ODialog.h"
#include "ui/platform/TODLGInputDlg.h"
#include "ui/platform/QtDialogHost.h"

namespace kv {

namespace {
QStringList Captions(QMessageBox& box) {
  QStringList out;
  for (QAbstractButton* b : box.buttons()) out << b->text();
  return out;
}

// Clicks the button with this caption on the modal box that shows next.
void ClickWhenShown(const QString& caption) {
  test::WhenModalShows([caption](QWidget* w) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->text() == caption) b->click();
  });
}
}  // namespace

TEST(QtDialogHost, BoxesHaveDutchButtonsAndStayOnTop) {
  auto box = TQtDialogHost::CreateMessageBox("a\rb", "Bevestiging", TMsgDlgType::mtConfirmation,
                                             mbYes | mbNo | mbCancel);
  EXPECT_EQ(box->windowTitle(), "Bevestiging");
  EXPECT_EQ(box->text(), "a\nb");
  EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
  QStringList captions = Captions(*box);
  captions.sort();
  EXPECT_EQ(captions, (QStringList{"Annuleren", "Ja", "Nee"}));
  EXPECT_EQ(box->defaultButton()->text(), "Ja");

  auto abortBox = TQtDialogHost::CreateMessageBox("x", "Fout", TMsgDlgType::mtError, mbOK | mbAbort);
  EXPECT_TRUE(Captions(*abortBox).contains("Afbreken"));
  EXPECT_EQ(abortBox->defaultButton()->text(), "OK");
  EXPECT_EQ(abortBox->icon(), QMessageBox::Critical);
}

TEST(QtDialogHost, ResultsAreThoseOfTheButtonPressed) {
  TQtDialogHost host;
  InstallDialogHost(&host);
  ClickWhenShown("Ja");
  EXPECT_TRUE(AskConfirmation("Doorgaan?"));
  ClickWhenShown("Nee");
  EXPECT_EQ(AskYesNoCancel("Opslaan?"), mrNo);
  ClickWhenShown("Annuleren");
  EXPECT_EQ(AskYesNoCancel("Opslaan?"), mrCancel);
  ClickWhenShown("OK");
  EXPECT_EQ(ShowMessageBox("x", "Fout", TMsgDlgType::mtError, mbOK | mbAbort), mrOk);
  ClickWhenShown("Afbreken");
  EXPECT_EQ(ShowMessageBox("x", "Fout", TMsgDlgType::mtError, mbOK | mbAbort), mrAbort);
  InstallDialogHost(nullptr);
}

// A question whose "Ja" may do what cannot be seen undone has "Nee" as its default: the focus is on
// "Nee" and Enter answers it, with and without Cancel; "Ja" stays one click away.
TEST(QtDialogHost, AQuestionAskedWithNeeAsDefaultAnswersNeeOnEnter) {
  TQtDialogHost host;
  InstallDialogHost(&host);
  const auto pressEnter = [](QString& focused) {
    test::WhenModalShows([&focused](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      ASSERT_NE(box->defaultButton(), nullptr);
      focused = box->defaultButton()->text();
      QTest::keyClick(box, Qt::Key_Return);
    });
  };
  QString focused;
  pressEnter(focused);
  EXPECT_FALSE(AskConfirmation("Toch boeken?", TDefaultAnswer::Nee));
  EXPECT_EQ(focused, "Nee");
  pressEnter(focused);
  EXPECT_EQ(AskYesNoCancel("Toch boeken?", TDefaultAnswer::Nee), mrNo);
  EXPECT_EQ(focused, "Nee");
  pressEnter(focused);
  EXPECT_TRUE(AskConfirmation("Doorgaan?"));  // the other questions keep "Ja"
  EXPECT_EQ(focused, "Ja");
  ClickWhenShown("Ja");
  EXPECT_EQ(AskYesNoCancel("Toch boeken?", TDefaultAnswer::Nee), mrYes);
  InstallDialogHost(nullptr);
}

namespace {
// A window that counts how often it is painted.
class TPaintCounter : public QWidget {
public:
  int Paints = 0;

protected:
  void paintEvent(QPaintEvent*) override { ++Paints; }
};
}  // namespace

// Work that asks a question and goes on without an event loop: what lay under the box is
// painted before the work goes on, not when it ends.
TEST(QtDialogHost, WindowsAreRepaintedAsSoonAsABoxCloses) {
  TQtDialogHost host;
  InstallDialogHost(&host);
  TPaintCounter under;
  under.resize(200, 100);
  under.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&under));
  QApplication::processEvents();
  for (bool input : {false, true}) {
    const int before = under.Paints;
    test::WhenModalShows([&under](QWidget* w) {
      under.update();
      if (auto* dlg = qobject_cast<TODLGInputDlg*>(w)) {
        dlg->Button1->click();
        return;
      }
      for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == "OK") b->click();
    });
    std::string text = "x";
    if (input) InputText("Invoer", "?", text, 10);
    else ShowInformation("Klaar");
    EXPECT_GT(under.Paints, before) << (input ? "input box" : "message box");
  }
  InstallDialogHost(nullptr);
}

// A box or input asked while a modal window that stays on top stands on the screen belongs to
// that window, also before the window manager made it the active one (another window still
// is): as its child it is stacked above it, never under it.
TEST(QtDialogHost, ABoxBelongsToTheModalWindowOnTopAlsoBeforeItIsActive) {
  TQtDialogHost host;
  InstallDialogHost(&host);
  QWidget main;
  main.resize(300, 200);
  main.show();
  main.activateWindow();
  ASSERT_TRUE(test::RunUntil([&main]() { return main.isActiveWindow(); }));
  QDialog over(&main);
  over.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  over.resize(200, 100);
  QList<QWidget*> owners;
  const auto answer = [&owners]() {
    test::WhenModalShows([&owners](QWidget* w) {
      owners << w->parentWidget();
      if (auto* dlg = qobject_cast<TODLGInputDlg*>(w)) {
        dlg->Button1->click();
        return;
      }
      for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == "OK") b->click();
    });
  };
  // The work runs as the window shows, before it is activated.
  QTimer::singleShot(0, &over, [&]() {
    answer();
    ShowError("Fout bij het downloaden");
    answer();
    std::string text;
    InputText("Invoer", "?", text, 10);
    over.accept();
  });
  over.exec();
  ASSERT_EQ(owners.size(), 2);
  EXPECT_EQ(owners[0], &over) << "the error box";
  EXPECT_EQ(owners[1], &over) << "the input dialog";
  InstallDialogHost(nullptr);
}

TEST(InputDialog, CancelHandsBackTheEditedTextAndFalse) {
  TQtDialogHost host;
  InstallDialogHost(&host);
  test::WhenModalShows([](QWidget* w) {
    auto* dlg = qobject_cast<TODLGInputDlg*>(w);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), "Nieuwe naam");
    EXPECT_EQ(dlg->Label1->text(), "Geef de naam:");
    EXPECT_EQ(dlg->Edit1->text(), "oud");
    dlg->Edit1->setText("gewijzigd");
    dlg->Button2->click();
  });
  std::string text = "oud";
  EXPECT_FALSE(InputText("Nieuwe naam", "Geef de naam:", text, 40));
  EXPECT_EQ(text, "gewijzigd");

  test::WhenModalShows([](QWidget* w) {
    auto* dlg = qobject_cast<TODLGInputDlg*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->Edit1->setText("akkoord");
    dlg->Button1->click();
  });
  EXPECT_TRUE(InputText("Invoer", "?", text, 255));
  EXPECT_EQ(text, "akkoord");
  InstallDialogHost(nullptr);
}

TEST(InputDialog, MaximumLengthShowsOnlyBelow255) {
  TODLGInputDlg dlg;
  EXPECT_EQ(dlg.windowTitle(), "Invoer");
  EXPECT_EQ(dlg.Button1->text(), "&OK");
  EXPECT_EQ(dlg.Button2->text(), "&Annuleren");
  dlg.SetMaxLength(40);
  dlg.show();
  EXPECT_TRUE(dlg.Label2->isVisible());
  EXPECT_EQ(dlg.Label2->text(), "Maximale lengte: ");
  EXPECT_EQ(dlg.Label3->text(), "40");
  EXPECT_EQ(dlg.Edit1->maxLength(), 40);
  test::SaveShot(&dlg, "input_dialog");
  dlg.hide();
  dlg.SetMaxLength(255);
  dlg.show();
  EXPECT_FALSE(dlg.Label2->isVisible());
  EXPECT_FALSE(dlg.Label3->isVisible());
}

}  // namespace kv
