/*
 * Drives the start-up, first-use and about windows with synthetic events and checks their texts,
 * which controls show, and what they report back. Each window gets its input in an info struct
 * holding values, pointers or callbacks, and the tests watch the variables behind those to see
 * what it did. Modal windows need their action scheduled before exec(), which blocks until they
 * close. Events are sent directly, so their effects can be checked on the next line.
 */
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

#include "GuiTestUtil.h"
#include "RecordingOpener.h"
#include "ScriptedDialogHost.h"
#include "ui/tools/version/TAboutForm.h"
#include "ui/tools/startup/TFirstUseForm.h"
#include "ui/tools/startup/TOpstartForm.h"

namespace kv {

namespace {

// Sends both halves of a key stroke straight to the widget, so it needs no keyboard focus. The
// release matters: a check box reacts to Space only when the key comes up.
void Stroke(QWidget* w, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

// A start-up window that counts the openings it starts.
struct Opstart {
  // Overwrites three fields of the caller's info. The window then holds a pointer to autoOpen and
  // a callback on this object, so an Opstart must stay at its address while its window lives.
  explicit Opstart(TOpstartInfo info = {}) {
    info.ProgramVersion = "0.1.0.0";
    info.AutoOpenLastFile = &autoOpen;
    info.OpenStartupFile = [this]() { ++openings; };
    form = new TOpstartForm(std::move(info));
  }
  // A closed window may have freed itself already. The QPointer is then null and the delete does
  // nothing.
  ~Opstart() { delete form.data(); }
  QPointer<TOpstartForm> form;
  bool autoOpen = true;
  int openings = 0;
};

}  // namespace

TEST(OpstartForm, OffersTheLastBookAndOpensOnClosing) {
  TOpstartInfo info;
  info.LastBook = "/home/anne/Documenten/Kasvolo/Thuis.KVD";
  Opstart o(info);
  o.form->show();
  QCheckBox* box = o.form->OpenLastFileCB;
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(box->text(), "Open /home/anne/Documenten/Kasvolo/Thuis.KVD");
  EXPECT_EQ(box->x(), (o.form->width() - box->width()) / 2);
  EXPECT_EQ(o.form->Label1->text(), "Kasvolo Huishoudboekhouding 0.1.0.0    Uw huishoudboekje op de computer");
  EXPECT_FALSE(o.form->Label3->isVisible());
  QApplication::processEvents();
  test::SaveShot(o.form, "opstart_form");

  // A space on the box ticks it and leaves the window; unticking turns the setting off.
  box->setFocus();
  Stroke(box, Qt::Key_Space, " ");
  EXPECT_TRUE(o.form->isVisible());
  // Leaves the box unticked whichever state the space put it in, so the setting must be false from
  // here on.
  box->setChecked(false);
  EXPECT_FALSE(o.autoOpen);
  EXPECT_EQ(o.openings, 0);

  // Any other key closes it, and the start-up opening runs once.
  Stroke(box, Qt::Key_A, "a");
  EXPECT_FALSE(o.form->isVisible());
  EXPECT_EQ(o.openings, 1);
  // A pending deleteLater is not carried out by ordinary event processing here, so it is delivered
  // explicitly before the pointer is checked.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(o.form.isNull());  // it frees itself
}

TEST(OpstartForm, NoRecentBookShowsNoBox) {
  TOpstartInfo info;
  info.NoRegistryMode = true;
  Opstart o(info);
  o.form->show();
  EXPECT_FALSE(o.form->OpenLastFileCB->isVisible());
  EXPECT_TRUE(o.form->Label3->isVisible());
  EXPECT_EQ(o.form->Label3->text(), "USB modus");
  o.form->close();
  EXPECT_EQ(o.openings, 1);
}

TEST(OpstartForm, ALongNameShowsOnlyItsFilePart) {
  TOpstartInfo info;
  // This path is 151 characters long and is cut to its file name, while the 39 characters in the
  // first test are shown in full.
  info.LastBook = "/home/anne/" + std::string(120, 'm') + "/Huishouden 2025.KVD";
  Opstart o(info);
  o.form->show();
  QCheckBox* box = o.form->OpenLastFileCB;
  EXPECT_EQ(box->text(), "Open Huishouden 2025.KVD");
  EXPECT_EQ(box->x(), (o.form->width() - box->width()) / 2);
  // A click on the picture closes it too.
  QMouseEvent click(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
  QApplication::sendEvent(o.form->Image3, &click);
  EXPECT_EQ(o.openings, 1);
}

TEST(FirstUseForm, EachButtonIsAChoiceAndEscapeIsAnOrdinaryStart) {
  ScriptedDialogHost host;
  struct Case {
    const char* button;
    uint8_t choice;
  } cases[] = {{"Button4", 1}, {"Button3", 2}, {"Button1", 3}, {nullptr, 2}};
  for (const Case& c : cases) {
    TFirstUseForm form;
    // No case expects 0, so a window that leaves Choice alone fails.
    form.Choice = 0;
    test::WhenModalShows([&c](QWidget* w) {
      if (c.button) {
        w->findChild<QPushButton*>(c.button)->click();
      } else {
        QWidget* focus = QApplication::focusWidget();
        // The focus may be absent or in another window; the key then goes to the window itself.
        Stroke(focus && focus->window() == w ? focus : w, Qt::Key_Escape);
      }
    });
    form.exec();
    EXPECT_EQ(form.Choice, c.choice) << (c.button ? c.button : "Escape");
  }
}

TEST(FirstUseForm, NotShowingItAgainSticksOnceTicked) {
  TFirstUseForm form;
  form.show();
  EXPECT_EQ(form.windowTitle(), "Welkom");
  EXPECT_EQ(form.Button3->text(), "&Start Kasvolo");
  EXPECT_EQ(form.Button4->text(), "Start &Wizard");
  EXPECT_EQ(form.Button1->text(), "&Open Voorbeeld-Bestand");
  EXPECT_EQ(form.CheckBox1->text(), "Introductiescherm niet meer weergeven");
  // Without help pages there is nothing to read.
  EXPECT_FALSE(form.Button2->isVisible());
  QApplication::processEvents();
  test::SaveShot(&form, "first_use_form");
  EXPECT_EQ(form.FirstRun, 1);
  form.CheckBox1->setChecked(true);
  // Unticking must not undo the tick: a FirstRun that merely followed the box would be back at 1.
  form.CheckBox1->setChecked(false);
  EXPECT_EQ(form.FirstRun, 0);
}

TEST(FirstUseForm, TheHelpButtonOpensTheStartChapter) {
  int context = 0;
  TFirstUseForm form({1, [&context](int c) { context = c; }, true});
  form.show();
  ASSERT_TRUE(form.Button2->isVisible());
  form.Button2->click();
  EXPECT_EQ(context, 1001);
  EXPECT_TRUE(form.isVisible());
}

TEST(AboutForm, ShowsTheProgramAndOffersTheVersionCheck) {
  TAboutInfo info;
  info.ProgramVersion = "0.1.0.0";
  info.ProgramFile = QApplication::applicationFilePath().toStdString();
  info.DownloadArea = "https://www.kasvolo.nl/";
  info.SupportAddress = "fouten@kasvolo.nl";
  TAboutForm about(info);
  about.show();
  EXPECT_EQ(about.windowTitle(), "Programma Info");
  EXPECT_EQ(about.Label3->text(), "Versie: 0.1.0.0");
  EXPECT_TRUE(about.Label2->text().startsWith("Versie-datum: "));
  // Compares only the length, 14 characters of label plus 10 of date, so the test holds for
  // whatever date is shown.
  EXPECT_EQ(about.Label2->text().size(), QString("Versie-datum: dd-mm-jjjj").size());
  EXPECT_EQ(about.Label7->text(), "https://www.kasvolo.nl/");
  EXPECT_EQ(about.Label9->text(), "fouten@kasvolo.nl");
  EXPECT_EQ(about.MailAddress(), "fouten@kasvolo.nl?subject=Kasvolo%200.1.0.0");
  {
    // The program's own link keeps its subject on the way to the mail program.
    ScriptedDialogHost host;
    test::RecordingOpener opener{host};
    QTest::mouseClick(about.Label9, Qt::LeftButton);
    EXPECT_EQ(opener.opened, std::vector<std::string>{"mailto:fouten@kasvolo.nl?subject=Kasvolo%200.1.0.0"});
    EXPECT_EQ(host.Count(), 0u);
  }
  EXPECT_EQ(about.Label5->text().size(), 4);
  // No VersionCheck was given, so there is no button to run one.
  EXPECT_FALSE(about.Button1->isVisible());
  QApplication::processEvents();
  test::SaveShot(&about, "about_form");
  about.hide();

  int checks = 0;
  // Returns false on the first click, which must leave the window open, and true on the second,
  // which must close it and set CloseProgram.
  info.VersionCheck = [&checks]() { return ++checks == 2; };
  TAboutForm checking(info);
  checking.show();
  ASSERT_TRUE(checking.Button1->isVisible());
  checking.Button1->click();
  EXPECT_TRUE(checking.isVisible());
  EXPECT_FALSE(checking.CloseProgram);
  checking.Button1->click();
  EXPECT_FALSE(checking.isVisible());
  EXPECT_TRUE(checking.CloseProgram);
}

}  // namespace kv
