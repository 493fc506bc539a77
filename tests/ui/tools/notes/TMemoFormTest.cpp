#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QPlainTextEdit>
#include <QApplication>
#include <QTest>
#include <QTextDocument>
#include <filesystem>
#include <gtest/gtest.h>

#include "FifoGuard.h"
#include "GuiTestUtil.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "../TypingUtil.h"
#include "KeyUtil.h"
#include "TypedLetters.h"
#include "engine/platform/KVCp1252.h"
#include "engine/tools/notes/KVMemo.h"
#include "ui/tools/notes/TMemoForm.h"

namespace kv {

namespace {

// The notes window of a book "Huis.KVD" in a fresh folder.
struct MemoFixture {
  test::TempDir dir;
  TMemoForm form;
  MemoFixture() {
    form.Note.DataFolder = dir.Path().string() + "/";
    form.Note.DataFileName = "Huis.KVD";
  }
  std::string File(const std::string& name) const { return (dir / name).string(); }
};

// Types the name into the dialog's file name field and accepts once the dialog has taken it
// (the dialog loads its folder in the background and selects its proposal when it has).
void AcceptWhenTaken(QFileDialog* dlg, const QString& file, int tries) {
  for (QAbstractItemView* view : dlg->findChildren<QAbstractItemView*>())
    if (view->selectionModel()) view->selectionModel()->clear();
  if (auto* edit = dlg->findChild<QLineEdit*>("fileNameEdit")) edit->setText(QFileInfo(file).fileName());
  if (dlg->selectedFiles() == QStringList{file} || tries == 0) {
    QMetaObject::invokeMethod(dlg, "accept");
    return;
  }
  QTimer::singleShot(20, dlg, [dlg, file, tries] { AcceptWhenTaken(dlg, file, tries - 1); });
}

// Picks a file in the file dialog that shows next.
void ChooseInFileDialog(const std::string& file) {
  test::WhenModalShows([file](QWidget* w) {
    auto* dlg = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dlg, nullptr);
    AcceptWhenTaken(dlg, QString::fromStdString(file), 500);
  });
}

// Shows the window, waits until it has the keyboard and clicks into its editor.
void OpenAndClickInto(TMemoForm& form) {
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 5000));
  QTest::mouseClick(form.Memo1->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
  ASSERT_EQ(QApplication::focusWidget(), form.Memo1);
}

// Opens the menu "Notitiebestand" with a click on the menu bar and clicks its item `item`.
void ClickMenuItem(TMemoForm& form, QAction* item) {
  QTest::mouseClick(form.MainMenu, Qt::LeftButton, Qt::NoModifier,
                    form.MainMenu->actionGeometry(form.Notitiebestand->menuAction()).center());
  ASSERT_TRUE(test::RunUntil([&form] { return form.Notitiebestand->isVisible(); }, 5000));
  QTest::mouseClick(form.Notitiebestand, Qt::LeftButton, Qt::NoModifier,
                    form.Notitiebestand->actionGeometry(item).center());
  ASSERT_TRUE(test::RunUntil([&form] { return !form.Notitiebestand->isVisible(); }, 5000));
}

}  // namespace

TEST(MemoForm, ShowsTheBooksNoteAndNeverEmptiesItAtClosing) {
  MemoFixture f;
  test::WriteFileBytes(f.File("Huis.TXT"), "boodschappen\r\nmelk\r\n");
  f.form.show();
  EXPECT_EQ(f.form.windowTitle(), "Huis.TXT");
  EXPECT_EQ(f.form.Memo1->toPlainText(), "boodschappen\nmelk");
  EXPECT_FALSE(f.form.Note.MemoChanged);
  EXPECT_TRUE(f.form.windowFlags() & Qt::WindowStaysOnTopHint);
  test::SaveShot(&f.form, "notes_window");

  f.form.Memo1->clear();
  f.form.close();
  EXPECT_EQ(test::ReadFileBytes(f.File("Huis.TXT")), "boodschappen\r\nmelk\r\n");

  // The block now names the note file.
  std::string name;
  bool wrap = true;
  ASSERT_TRUE(ReadMemoFormData(f.form.FormDataBuf, name, wrap));
  EXPECT_EQ(name, f.File("Huis.TXT"));
  EXPECT_FALSE(wrap);
}

TEST(MemoForm, TypedTextIsSavedAtClosing) {
  MemoFixture f;
  f.form.show();
  EXPECT_EQ(f.form.windowTitle(), "Huis.TXT");
  test::TypeKeys(f.form.Memo1, "bel de loodgieter");
  EXPECT_TRUE(f.form.Note.MemoChanged);
  f.form.close();
  EXPECT_EQ(test::ReadFileBytes(f.File("Huis.TXT")), "bel de loodgieter\r\n");
}

// A note file keeps the code page's letters: typed letters it lacks are told once, when the
// window closes with the text still in focus, quoting the line they were typed in; the file then
// holds that line as the notice said.
TEST(MemoForm, TypedLettersTheFileLacksAreToldOnceAndSavedAsTold) {
  ScriptedDialogHost host;
  MemoFixture f;
  test::WriteFileBytes(f.File("Huis.TXT"), "boodschappen\r\n");
  f.form.show();
  f.form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
  f.form.Memo1->setFocus();
  ASSERT_TRUE(test::RunUntil([&f] { return QApplication::focusWidget() == f.form.Memo1; }));
  test::PressAsUser(Qt::Key_End, Qt::ControlModifier);
  test::PressAsUser(Qt::Key_Return);
  ASSERT_TRUE(test::TypeAsUser(QString("Pierogi uit ") + test::kLodz));
  EXPECT_EQ(test::LettersNoticeCount(host), 0u) << "nothing while typing";
  f.form.close();
  QApplication::processEvents();
  const auto notices = test::LettersNotices(host);
  ASSERT_EQ(notices.size(), 1u) << ::testing::PrintToString(host.Messages());
  EXPECT_EQ(notices[0].typed, "Pierogi uit " + test::kLodzUtf8);
  EXPECT_EQ(notices[0].kept, "Pierogi uit " + test::kLodzKept);
  EXPECT_EQ(Cp1252ToUtf8(test::ReadFileBytes(f.File("Huis.TXT"))), "boodschappen\r\n" + notices[0].kept + "\r\n");
  EXPECT_EQ(host.Count(), 1u) << "no other box";
}

TEST(MemoForm, CloseWithoutSavingKeepsTheFile) {
  MemoFixture f;
  test::WriteFileBytes(f.File("Huis.TXT"), "oud\r\n");
  f.form.show();
  test::TypeKeys(f.form.Memo1, " en nieuw");
  f.form.CancelBut->trigger();
  EXPECT_FALSE(f.form.isVisible());
  EXPECT_EQ(test::ReadFileBytes(f.File("Huis.TXT")), "oud\r\n");

  // Until the stored data are taken again, closing does not save either.
  f.form.show();
  f.form.close();
  EXPECT_EQ(test::ReadFileBytes(f.File("Huis.TXT")), "oud\r\n");
  f.form.TakeBookNoteAgain();
  f.form.show();
  EXPECT_TRUE(f.form.Note.SaveOnClose);
  EXPECT_EQ(f.form.Memo1->toPlainText(), "oud");
  f.form.close();
}

TEST(MemoForm, StoredFileAndWrapComeBackAfterAReload) {
  MemoFixture f;
  test::WriteFileBytes(f.File("lijst.txt"), "a\r\nb\r\n");
  ASSERT_TRUE(WriteMemoFormData(f.form.FormDataBuf, "C:\\Oude map\\lijst.txt", true));
  f.form.FormDataBuf[617] = 1;
  f.form.show();
  EXPECT_EQ(f.form.windowTitle(), "lijst.txt");
  EXPECT_EQ(f.form.Memo1->toPlainText(), "a\nb");
  EXPECT_TRUE(f.form.Wrapzinnen->isChecked());
  EXPECT_EQ(f.form.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  f.form.close();
}

TEST(MemoForm, NewNoteFile) {
  MemoFixture f;
  ScriptedDialogHost host;
  f.form.show();
  test::TypeKeys(f.form.Memo1, "eerst");
  host.AnswerInput("lijst", true);
  host.Answer(mrYes);  // save the current note first
  f.form.Nieuw1->trigger();
  EXPECT_EQ(test::ReadFileBytes(f.File("Huis.TXT")), "eerst\r\n");
  EXPECT_TRUE(std::filesystem::is_regular_file(f.File("lijst.txt")));
  EXPECT_EQ(f.form.windowTitle(), "lijst.txt");
  EXPECT_EQ(f.form.Memo1->toPlainText(), "");
  EXPECT_FALSE(f.form.Note.MemoChanged);
  EXPECT_TRUE(host.AllAnswersUsed());
  f.form.close();
}

// The name of a new note file is a name of the file system, kept as typed: typed with letters
// the book's code page lacks it tells nothing of them, and the file bears the name as typed.
TEST(MemoForm, ANewNoteFileNamedWithLettersTheBookLacksTellsNothing) {
  MemoFixture f;
  ScriptedDialogHost host;
  f.form.show();
  host.ShowNextInput(test::TypeIntoQuestionBox(test::kLodz));
  f.form.Nieuw1->trigger();
  QApplication::processEvents();
  EXPECT_EQ(test::LettersNoticeCount(host), 0u) << ::testing::PrintToString(host.Messages());
  EXPECT_TRUE(std::filesystem::is_regular_file(f.File(test::kLodzUtf8 + ".txt")));
  EXPECT_EQ(f.form.windowTitle().toStdString(), test::kLodzUtf8 + ".txt");
  EXPECT_TRUE(host.AllAnswersUsed());
  f.form.close();
}

TEST(MemoForm, WrappedLinesAreSavedAsTheyWereTyped) {
  MemoFixture f;
  f.form.resize(200, 200);
  f.form.show();
  f.form.Wrapzinnen->trigger();
  EXPECT_EQ(f.form.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  const std::string longLine(200, 'w');
  f.form.Memo1->setPlainText(QString::fromStdString("kort\n" + longLine + " " + longLine));
  EXPECT_GT(f.form.Memo1->document()->documentLayout()->documentSize().height(), 3);
  test::SaveShot(&f.form, "notes_wrapped");
  f.form.SaveBut->trigger();
  EXPECT_EQ(test::ReadFileBytes(f.File("Huis.TXT")), "kort\r\n" + longLine + " " + longLine + "\r\n");
  f.form.close();
  std::string name;
  bool wrap = false;
  ASSERT_TRUE(ReadMemoFormData(f.form.FormDataBuf, name, wrap));
  EXPECT_TRUE(wrap);
}

TEST(MemoForm, OpenAndSaveAsThroughTheFileDialogs) {
  MemoFixture f;
  test::WriteFileBytes(f.File("ander.txt"), "andere notitie\r\n");
  f.form.show();
  ChooseInFileDialog(f.File("ander.txt"));
  f.form.NewBut->trigger();
  EXPECT_EQ(f.form.windowTitle(), "ander.txt");
  EXPECT_EQ(f.form.Memo1->toPlainText(), "andere notitie");
  EXPECT_EQ(f.form.Note.MemoFile, f.File("ander.txt"));

  ChooseInFileDialog(f.File("kopie.txt"));
  f.form.Opslaanals1->trigger();
  EXPECT_EQ(f.form.windowTitle(), "kopie.txt");
  EXPECT_EQ(test::ReadFileBytes(f.File("kopie.txt")), "andere notitie\r\n");
  f.form.close();
}

// A note file the book names outside its folder (here a script) is only read: shown and closed,
// also with "Sluiten zonder opslaan", it stays byte for byte; a note typed in goes to the book's
// own note beside the book and the user is told where.
TEST(MemoForm, ANoteFileTheBookNamesIsOnlyRead) {
  MemoFixture f;
  ScriptedDialogHost host;
  const std::string script = "#!/bin/sh\necho hallo\n";
  std::filesystem::create_directories(f.dir / "buiten");
  const std::string outside = f.File("buiten/notities.sh");
  test::WriteFileBytes(outside, script);
  ASSERT_TRUE(WriteMemoFormData(f.form.FormDataBuf, outside, false));
  f.form.FormDataBuf[617] = 1;

  f.form.show();
  EXPECT_EQ(f.form.windowTitle(), "notities.sh");
  EXPECT_EQ(f.form.Memo1->toPlainText(), "#!/bin/sh\necho hallo");
  f.form.close();
  EXPECT_EQ(test::ReadFileBytes(outside), script);

  f.form.TakeBookNoteAgain();
  f.form.show();
  f.form.CancelBut->trigger();
  EXPECT_EQ(test::ReadFileBytes(outside), script);
  EXPECT_FALSE(std::filesystem::exists(f.File("Huis.TXT")));
  EXPECT_EQ(host.Count(), 0u);

  f.form.TakeBookNoteAgain();
  f.form.show();
  test::PressKey(f.form.Memo1, Qt::Key_End, Qt::ControlModifier);
  test::TypeKeys(f.form.Memo1, " melk");
  f.form.close();
  EXPECT_EQ(test::ReadFileBytes(outside), script);
  EXPECT_EQ(test::ReadFileBytes(f.File("Huis.TXT")), "#!/bin/sh\r\necho hallo melk\r\n");
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "De notitie is opgeslagen in " + f.File("Huis.TXT") + ". Het bestand " + outside +
                                        " dat de boekhouding noemt, wordt alleen gelezen en is niet veranderd.");
  std::string name;
  bool wrap = true;
  ASSERT_TRUE(ReadMemoFormData(f.form.FormDataBuf, name, wrap));
  EXPECT_EQ(name, f.File("Huis.TXT")) << "the book names its own note from now on";
}

// The book names a note that is not on this computer: the window says so and opens empty; what
// the user types there is found beside the book after "Opslaan" and after closing with Escape,
// and the user is told where it went.
TEST(MemoForm, ANoteTypedWhileItsFileIsMissingIsFoundBesideTheBook) {
  for (const bool byOpslaan : {false, true}) {
    SCOPED_TRACE(byOpslaan ? "Opslaan" : "Escape");
    MemoFixture f;
    ScriptedDialogHost host;
    const std::string named = "/oude/computer/Huis.TXT";
    ASSERT_TRUE(WriteMemoFormData(f.form.FormDataBuf, named, false));
    f.form.FormDataBuf[617] = 1;
    OpenAndClickInto(f.form);
    EXPECT_EQ(host.Messages(), std::vector<std::string>{f.File("Huis.TXT") + " niet gevonden!"});
    EXPECT_EQ(f.form.Memo1->toPlainText(), "");
    QTest::keyClicks(QApplication::focusWidget(), "Bel de loodgieter");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "melk: 2 pakken");
    if (byOpslaan) {
      ClickMenuItem(f.form, f.form.SaveBut);
      EXPECT_TRUE(f.form.isVisible());
      EXPECT_FALSE(f.form.Note.MemoChanged);
    } else {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      ASSERT_TRUE(test::RunUntil([&f] { return !f.form.isVisible(); }, 5000));
    }
    EXPECT_EQ(test::ReadFileBytes(f.File("Huis.TXT")), "Bel de loodgieter\r\nmelk: 2 pakken\r\n");
    EXPECT_EQ(host.Messages(), (std::vector<std::string>{
                                   f.File("Huis.TXT") + " niet gevonden!",
                                   "De notitie is opgeslagen in " + f.File("Huis.TXT") + ". Het bestand " + named +
                                       " dat de boekhouding noemt, wordt alleen gelezen en is niet veranderd."}));
    EXPECT_EQ(f.form.windowTitle(), "Huis.TXT");
    f.form.close();
  }
}

// A FIFO where the book's own note belongs: the window opens, takes what is typed and closes
// without hanging; the FIFO stays and the note lands beside it.
TEST(MemoForm, AFifoInPlaceOfTheBooksNoteNeverHangsTheWindow) {
  MemoFixture f;
  ScriptedDialogHost host;
  test::FifoGuard fifo(f.File("Huis.TXT"));
  ASSERT_TRUE(fifo.Made());
  OpenAndClickInto(f.form);
  QTest::keyClicks(QApplication::focusWidget(), "Huur betalen");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  ASSERT_TRUE(test::RunUntil([&f] { return !f.form.isVisible(); }, 5000));
  EXPECT_FALSE(fifo.Blocked()) << "the window hung on the FIFO";
  EXPECT_TRUE(fifo.StillThere());
  EXPECT_EQ(test::ReadFileBytes(f.File("Huis (2).TXT")), "Huur betalen\r\n");
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"De notitie is opgeslagen in " + f.File("Huis (2).TXT") +
                                                      ". Het bestand " + f.File("Huis.TXT") +
                                                      " dat de boekhouding noemt, wordt alleen gelezen en is niet veranderd."});
}

// The book's own note is a link: three sessions of the program, each typing a line into the
// notes window and closing it with Esc. The note lives in one file beside the book, told once in
// the first session; the later ones write it again without a word.
TEST(MemoForm, TheNoteBesideTheBookStaysTheBooksNoteOverSessions) {
  test::TempDir dir;
  std::filesystem::create_directories(dir / "elders");
  test::WriteFileBytes(dir / "elders" / "profiel", "export PATH=/usr/bin\n");
  std::filesystem::create_symlink(dir / "elders" / "profiel", dir / "Huis.TXT");
  const std::string second = (dir / "Huis (2).TXT").string();
  TFormDataBlock stored{};  // what the book keeps of the window between sessions
  std::string want = "export PATH=/usr/bin\r\n";
  for (int session = 1; session <= 3; ++session) {
    SCOPED_TRACE("session " + std::to_string(session));
    ScriptedDialogHost host;
    TMemoForm form;
    form.Note.DataFolder = dir.Path().string() + "/";
    form.Note.DataFileName = "Huis.KVD";
    form.FormDataBuf = stored;
    OpenAndClickInto(form);
    EXPECT_EQ(form.windowTitle(), session == 1 ? "Huis.TXT" : "Huis (2).TXT");
    QTest::keyClick(form.Memo1, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(form.Memo1, Qt::Key_Return);
    QTest::keyClicks(form.Memo1, "regel " + QString::number(session));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(test::RunUntil([&form] { return !form.isVisible(); }, 5000));
    stored = form.FormDataBuf;
    want += "regel " + std::to_string(session) + "\r\n";
    EXPECT_EQ(test::ReadFileBytes(second), want);
    EXPECT_EQ(host.Count(), session == 1 ? 1u : 0u) << (host.Count() ? host.LastBox().message : "");
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) files += e.is_regular_file() && !e.is_symlink();
    EXPECT_EQ(files, 1u) << "one note beside the book";
    EXPECT_EQ(test::ReadFileBytes(dir / "elders" / "profiel"), "export PATH=/usr/bin\n");
  }
}

}  // namespace kv
