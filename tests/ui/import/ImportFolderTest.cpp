// The import folder, direct import and the statement viewer in the running program: a book
// opened with new statement files in its import folder, a statement file named on the command
// line, the viewer and the direct-import settings opened from the import window's ribbon, and
// the folder chosen on the tab "Importeerbestanden".
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <filesystem>

#include "../mainwindow/MainCommandsFixture.h"
#include "engine/components/grid/KVGridFlags.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/import/TDirectImpSettingsForm.h"
#include "ui/import/TGTImpForm.h"
#include "ui/import/TImpFilePanel.h"
#include "ui/import/TImpFolderPanel.h"
#include "ui/import/TImpLinePanel.h"
#include "ui/import/TViewImportFileForm.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/tools/calendar/TCalForm.h"

namespace kv {
namespace {

const char* const kQif = "!Type:Bank\r\nD1/10'2024\r\nT-10\r\nPBakker\r\n^\r\nD1/30'2024\r\nT-30\r\nPSlager\r\n^\r\n";
const char* const kMt940 =
    ":20:X\r\n:25:NL91ABNA0417164300EUR\r\n:28C:1\r\n"
    ":61:2401050105D5,00NTRFNONREF\r\n:86:Kapper\r\n"
    ":61:2401200120C20,00NTRFNONREF\r\n:86:Salaris\r\n"
    ":62F:C240120EUR0,00\r\n";

class ImportFolder : public test::MainCommands {
protected:
  ImportFolder() {
    folder = data + "Import/";
    fs::create_directories(folder);
    AddSettings("Import directory=" + folder + "\n");
  }
  void AddSettings(const std::string& lines) {
    test::WriteFileBytes(registry(), test::ReadFileBytes(registry()) + lines);
  }
  // Saves the import settings into the sample book, as a user who set them before.
  void BookSettings(bool onOpen, bool checkFolder) {
    auto form = Start({book});
    form->run.book.Opties.AutoImportOnOpen = onOpen;
    form->run.book.Opties.CheckImportFolder = checkFolder;
    form->run.book.Opties.LastImportCheck = EncodeDate(2000, 1, 1);
    ASSERT_TRUE(form->run.Save(false, false, false));
    form->close();
  }
  // Opens the import window from the ribbon and runs `act` once it has chosen its format.
  void OpenImport(TKasvoloMainForm& form, std::function<void(TGTImpForm*)> act) {
    bool ran = false;
    test::WhenShown<TGTImpForm>([&](TGTImpForm* w) {
      EXPECT_TRUE(test::RunUntil([w]() { return w->SwitchedOnce || w->ShowingFileList; }, test::kPatienceMs));
      act(w);
      ran = true;
      w->reject();
    });
    Run(form, "IBStartImport");
    EXPECT_TRUE(ran);
  }
  static int RowsInRed(TKVGrid* grid) {
    int n = 0;
    for (int r = 1; r < grid->Model().GetRows(); ++r) n += (grid->Model().CellFlags(0, r) & cfAltFont1) ? 1 : 0;
    return n;
  }
  std::string folder;
};

TEST_F(ImportFolder, OpeningABookWithNewStatementFilesOpensTheImportWindowOnThem) {
  BookSettings(true, true);
  test::WriteFileBytes(folder + "ing.qif", kQif);
  test::WriteFileBytes(folder + "abn.sta", kMt940);
  test::WriteFileBytes(folder + "raar.csv", "wat is dit\r\n");
  bool shown = false;
  int lastBank = 0;
  test::WhenShown<TGTImpForm>([&](TGTImpForm* w) {
    ASSERT_TRUE(test::RunUntil([w]() { return w->ShowingFileList; }, test::kPatienceMs));
    shown = true;
    lastBank = w->ctx.book.Opties.LastBankNr;
    EXPECT_EQ(w->Folder->ImportScan.FilesRead, 2);
    ASSERT_EQ(w->ctx.ImportRecCount, 3);
    EXPECT_TRUE(w->BestandGeladen);
    // One list of both banks in date order, each line with its own format.
    EXPECT_EQ(w->ctx.ImportRecs[0].Formaat, 57);
    EXPECT_EQ(w->ctx.ImportRecs[1].Formaat, 25);
    EXPECT_EQ(w->ctx.ImportRecs[0].BoekDatum, EncodeDate(2024, 1, 5));
    EXPECT_EQ(w->ctx.ImportRecs[3].BoekDatum, EncodeDate(2024, 1, 30));
    EXPECT_EQ(w->Line->BoekDatumEd->text().isEmpty(), false);
    // The tab lists the three files; the unknown one in red with "?" and 0.
    TKVGrid* grid = w->Folder->ImpFilesGrid;
    ASSERT_EQ(grid->Model().GetRows(), 4);
    EXPECT_EQ(grid->Model().CellData(0, 0).AsString(), "Bestand");
    EXPECT_EQ(grid->Model().CellData(0, 3).AsString(), "raar.csv");
    EXPECT_EQ(grid->Model().CellData(2, 3).AsString(), "?");
    EXPECT_EQ(grid->Model().CellData(3, 3).AsString(), "0");
    EXPECT_EQ(grid->Model().CellData(3, 1).AsString(), "2");
    EXPECT_EQ(RowsInRed(grid), 1);
    EXPECT_TRUE(w->Folder->AutoImpCB->isChecked());
    EXPECT_TRUE(w->Folder->AutoOSimp->isChecked());
    EXPECT_TRUE(w->Folder->CheckOnOpenCB->isChecked());
    w->ImpPageControl->setCurrentWidget(w->findChild<QWidget*>("ImpFilesTab"));
    test::SaveShot(w, "import_folder_at_opening");
    w->reject();
  });
  auto form = Start({book});
  EXPECT_TRUE(shown);
  EXPECT_EQ(form->run.book.Opties.LastBankNr, lastBank) << "the file list does not choose the bank used last";
}

TEST_F(ImportFolder, AStatementFileOnTheCommandLineOpensTheImportWindowOnIt) {
  const std::string statement = data + "afschrift.sta";
  test::WriteFileBytes(statement, kMt940);
  AddSettings("DI Use Default KVD=1\nDI Standard KVD=" + book + "\nDI Standard Bank New=57\n");
  host.Answer(mrYes);
  bool shown = false;
  test::WhenShown<TGTImpForm>([&](TGTImpForm* w) {
    ASSERT_TRUE(test::RunUntil([w]() { return w->SwitchedOnce; }, test::kPatienceMs));
    shown = true;
    EXPECT_EQ(w->ctx.FormatId, 57);
    EXPECT_EQ(w->ctx.ImportRecCount, 1);
    EXPECT_TRUE(w->windowTitle().endsWith("afschrift.sta\"")) << w->windowTitle().toStdString();
    w->reject();
  });
  auto form = Start({statement});
  EXPECT_TRUE(shown);
  EXPECT_EQ(Current(*form), book);
  // The sample book read on the tests' day (15 June 2024) says once that the computer's date lies
  // before its last booking; the statement's message is the first after that.
  std::vector<std::string> messages = host.Messages();
  std::erase_if(messages, [](const std::string& m) { return m.rfind("De datum van deze computer", 0) == 0; });
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front().rfind("Het importbestand \"" + statement + "\"", 0), 0u);
}

TEST_F(ImportFolder, WeergevenShowsTheFileReadWithItsLineAndPosition) {
  const std::string statement = data + "afschrift.sta";
  test::WriteFileBytes(statement, kMt940);
  auto form = Start({book});
  // The calendar the program's main block gives the main window.
  form->TakeToolWindows(nullptr, nullptr, new TCalForm(form->KalenderContext(), form.get()));
  OpenImport(*form, [&](TGTImpForm* w) {
    // Without a file there is nothing to show.
    w->ctx.FileName.clear();
    host.Clear();
    w->File->Weergeven->trigger();
    ASSERT_EQ(host.Count(), 1u);
    EXPECT_EQ(host.LastBox().message, "Geen importeerbestand geselecteerd!");

    ChooseFile(statement);
    w->File->ZoekAction->trigger();
    ASSERT_EQ(w->ctx.ImportRecCount, 1);
    bool viewed = false;
    test::WhenShown<TViewImportFileForm>([&](TViewImportFileForm* v) {
      viewed = true;
      EXPECT_EQ(v->windowTitle().toStdString(), "Bekijk Importbestand \"" + statement + "\"");
      EXPECT_EQ(v->Memo1->document()->blockCount(), 8);
      EXPECT_EQ(v->Memo1->document()->findBlockByNumber(3).text(), ":61:2401050105D5,00NTRFNONREF");
      // The caret on line 4, before its sixth character, as a click leaves it.
      QTextCursor c(v->Memo1->document()->findBlockByNumber(3));
      c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 5);
      v->Memo1->setTextCursor(c);
      QTest::mouseRelease(v->Memo1->viewport(), Qt::LeftButton, {}, v->Memo1->cursorRect(c).center());
      EXPECT_EQ(v->RegelLab->text(), "4");
      EXPECT_EQ(v->PositieLab->text(), "6");
      QTest::keyClick(v->Memo1, Qt::Key_End);
      EXPECT_EQ(v->RegelLab->text(), "4");
      EXPECT_EQ(v->PositieLab->text(), "30");  // after its 29 characters
      test::SaveShot(v, "view_import_file");
      // F7 in the text shows the calendar, a second F7 hides it: the key acts once.
      const auto f7 = [v]() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F7, Qt::NoModifier);
        QApplication::sendEvent(v->Memo1, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F7, Qt::NoModifier);
        QApplication::sendEvent(v->Memo1, &release);
      };
      QApplication::setActiveWindow(v);
      v->Memo1->setFocus();
      QApplication::processEvents();
      EXPECT_EQ(QApplication::focusWidget(), v->Memo1);
      const auto calendarShown = []() { return Windows() && Windows()->Calendar && Windows()->Calendar->isVisible(); };
      f7();
      EXPECT_TRUE(calendarShown());
      f7();
      EXPECT_FALSE(calendarShown());
      v->accept();
    });
    w->File->Weergeven->trigger();
    EXPECT_TRUE(viewed);
  });
}

TEST_F(ImportFolder, DirectImportSettingsStoreTheExtensionAndTieItForTheUserOnly) {
  test::ScopedEnv dataHome("XDG_DATA_HOME", (dir / "xdgdata").string());
  auto form = Start({book});
  OpenImport(*form, [&](TGTImpForm* w) {
    bool done = false;
    test::WhenShown<TDirectImpSettingsForm>([&](TDirectImpSettingsForm* d) {
      done = true;
      EXPECT_EQ(d->windowTitle(), "Direct importeren");
      EXPECT_GT(d->StdBankCB->count(), 10);
      EXPECT_FALSE(d->RegExtED->isEnabled());
      d->ProgramPath = "/opt/kasvolo/bin/kasvolo";
      host.Answer(mrYes);  // the warning about the tie
      d->RegExtCB->click();
      EXPECT_TRUE(d->RegExtCB->isChecked());
      EXPECT_TRUE(d->RegExtED->isEnabled());
      d->RegExtED->setText(".CSV");
      d->StdBankCB->setCurrentIndex(d->StdBankCB->findText(QString::fromStdString(form->run.session.BankFormats[57].Weergavenaam)));
      d->StdKVDCB->click();  // ticked without a name
      d->OKBut->click();
    });
    w->Folder->DirectImporterenInstellingen->trigger();
    EXPECT_TRUE(done);
  });
  EXPECT_EQ(form->run.MainFormSettings.DIExtension, "csv");
  EXPECT_TRUE(form->run.MainFormSettings.DIRegisterExt);
  EXPECT_EQ(form->run.Startup.DIStandardBankNew, 57);
  EXPECT_FALSE(form->run.Startup.DIUseDefaultKVD);
  const std::vector<std::string> messages = host.MessagesWithout(kClockBehindBook);
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages[0].rfind("Waarschuwing! Door deze optie te activeren", 0), 0u);
  EXPECT_EQ(messages.back().rfind("Geen volledige bestandsnaam opgegeven", 0), 0u);
  // The user's own desktop entry and default; nothing outside the user's folders.
  EXPECT_TRUE(fs::exists(dir / "xdgdata" / "applications" / "kasvoloimport.desktop"));
  EXPECT_NE(test::ReadFileBytes(dir / "config" / "mimeapps.list").find("kasvoloimport.desktop"), std::string::npos);
}

TEST_F(ImportFolder, TheBooksOwnSubFolderChosenStoresTheParentAndTheDetectionLoadsIt) {
  fs::create_directories(folder + "Jansen");
  test::WriteFileBytes(folder + "Jansen/ing.qif", kQif);
  auto form = Start({book});
  OpenImport(*form, [&](TGTImpForm* w) {
    EXPECT_EQ(w->Folder->AutoImpDirEd->text().toStdString(), folder);
    EXPECT_FALSE(w->Folder->ReloadBut->isEnabled());
    ChooseFile(folder + "Jansen");
    w->Folder->BitBtn4->click();
    EXPECT_EQ(form->run.Folders.ImportFolder, folder);
    // A folder typed that does not exist is refused.
    host.Clear();
    w->Folder->AutoImpDirEd->setText(QString::fromStdString(data + "Weg"));
    w->Folder->AutoImpDirEdExit();
    ASSERT_EQ(host.Count(), 1u);
    EXPECT_EQ(host.LastBox().message, "\"" + data + "Weg\" niet gevonden! Kies een bestaande directory");
    EXPECT_EQ(w->Folder->AutoImpDirEd->text().toStdString(), folder);
    // Switched on from the ribbon: the question, and "Ja" loads the book's sub-folder.
    host.Clear();
    host.Answer(mrYes);
    w->Folder->AutoOSimp->trigger();
    EXPECT_TRUE(form->run.book.Opties.CheckImportFolder);
    EXPECT_TRUE(w->Folder->AutoImpCB->isChecked());
    EXPECT_TRUE(w->Folder->ReloadBut->isEnabled());
    ASSERT_GE(host.Count(), 1u);
    EXPECT_EQ(host.Messages().front(), "Wilt u de alle importeerbestanden in \"" + folder + "Jansen/\" nu laden?");
    EXPECT_EQ(w->Folder->ImportScan.FilesRead, 1);
    EXPECT_EQ(w->ctx.ImportRecCount, 1);
  });
}

}  // namespace
}  // namespace kv
