#include "ui/mainwindow/TKasvoloMainForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

#include "BookBuilder.h"
#include "GuiTestUtil.h"
#include "ScopedEnv.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "ui/mainwindow/TWerkblad.h"
#include "engine/platform/KVRegistry.h"
#include "engine/storage/KVBackups.h"
#include "ui/tools/TFirstUseForm.h"
#include "ui/tools/TOpstartForm.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

// Runs the event loop until `done` holds or five seconds have passed.
bool RunUntil(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 5000) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return done();
}

// A user's machine in a scratch folder: the home folder with its documents, the config folder
// that holds the settings key, and the program's own folder.
class MainForm : public ::testing::Test {
protected:
  MainForm()
      : home_("HOME", (dir / "home").string()),
        config_("XDG_CONFIG_HOME", (dir / "config").string()),
        docsEnv_("XDG_DOCUMENTS_DIR", nullptr) {
    fs::create_directories(dir / "home" / "Documents");
    fs::create_directories(dir / "config");
    fs::create_directories(dir / "prog");
  }

  TStartArguments Args(std::vector<std::string> params = {}) {
    TStartArguments a;
    a.Params = std::move(params);
    a.ExeFolder = (dir / "prog").string() + "/";
    a.BuildShareFolder = test::ShareDir().string() + "/";
    a.RegistryFile = RegistryFile();
    a.Clock = &clock;
    return a;
  }
  std::string RegistryFile() const { return (dir / "config" / "Kasvolo" / "registry.ini").string(); }
  std::string Documents() const { return (dir / "home" / "Documents").string(); }

  // Shows the window and waits until its show handler has run.
  static void Show(TKasvoloMainForm& form) {
    form.show();
    RunUntil([&form]() { return !form.StartupInfo->text().isEmpty() || form.OpstartForm; });
    QApplication::processEvents();
  }

  // A portable start on a stick that holds a settings folder, past its opening window: the
  // default book is current.
  std::unique_ptr<TKasvoloMainForm> StartPortable() {
    fs::create_directories(Usb() / "KVData");
    // The stick's settings folder holds the ribbon settings, as an installation leaves them.
    fs::copy_file(test::ShareDir() / "ribbonSettings_orig.csv", Usb() / "KVData" / "ribbonSettings.csv",
                  fs::copy_options::overwrite_existing);
    auto form = std::make_unique<TKasvoloMainForm>(Args({"/USB", Usb().string()}));
    Show(*form);
    form->OpstartForm->close();
    return form;
  }
  fs::path Usb() const { return dir / "stick"; }

  ~MainForm() override {
    // A portable start moves where Qt keeps its settings; later tests get the usual place.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(format, QSettings::UserScope, originalConfig_);
  }

  QString originalConfig_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  test::TempDir dir;
  test::ScopedEnv home_;
  test::ScopedEnv config_;
  test::ScopedEnv docsEnv_;
  TFixedClock clock{EncodeDate(2024, 6, 15) + 0.5};
  ScriptedDialogHost host;
};

}  // namespace

TEST_F(MainForm, PortableModeLeavesTheUsersSettingsKeyAlone) {
  const fs::path usb = Usb();
  fs::create_directories(usb / "KVData");
  {
    TKasvoloMainForm form(Args({"/USB", usb.string()}));
    ASSERT_FALSE(form.Terminated());
    EXPECT_TRUE(form.run.Startup.NoRegistryMode);
    EXPECT_EQ(form.run.Folders.StdDataFolder, usb.string() + "/");
    Show(form);
    EXPECT_EQ(form.StartupInfo->text(), "Kasvolo opstart info: Kasvolo Geen registry modus");
    // The opening window says so too; closing it makes the default book current.
    ASSERT_TRUE(form.OpstartForm);
    EXPECT_TRUE(form.OpstartForm->Label3->isVisible());
    test::SaveShot(form.OpstartForm, "main_usb_opstart");
    form.OpstartForm->close();
    EXPECT_EQ(form.run.session.DataFolder + form.run.session.DataFileName, usb.string() + "/KASVOLO.KVD");
    EXPECT_EQ(form.windowTitle().toStdString(), "Kasvolo - KASVOLO.KVD");
    // A file dialog keeps its history on the stick as well.
    test::WhenModalShows([](QWidget* w) { w->close(); });
    BrowseFolder("Kies een map", usb.string());
    form.close();
  }
  EXPECT_FALSE(fs::exists(dir / "config" / "Kasvolo"));
  EXPECT_TRUE(fs::is_empty(dir / "config"));
}

TEST_F(MainForm, AStartWithTheSettingsKeyReadsItAndWritesItBackAtClose) {
  const std::string data = Documents() + "/Kasvolo/";
  fs::create_directories(data + "KVData");
  fs::create_directories(test::ShareDir() / "Bitmaps");
  test::WriteFileBytes(data + "KVData/Filesversion.txt", KV_VERSION "\r\n");
  fs::create_directories(fs::path(RegistryFile()).parent_path());
  test::WriteFileBytes(RegistryFile(), "[SOFTWARE\\Kasvolo]\n"
                                       "First Run=0\n"
                                       "Show Startup Screen=1\n"
                                       "Data directory=" + data + "\n"
                                       "Mainform Left=-5000\nMainform Top=20\nMainform Width=900\n"
                                       "Mainform Height=600\nMainform maximized=0\n"
                                       "FullPathNames=0\n");
  {
    TKasvoloMainForm form(Args());
    ASSERT_FALSE(form.Terminated());
    EXPECT_FALSE(form.run.FirstUse);
    EXPECT_FALSE(form.run.MainFormSettings.FullPathNames);
    Show(form);
    // Bounds far off the desktop are put back, and the status bar says what was stored.
    EXPECT_EQ(form.StartupInfo->text(),
              "Kasvolo opstart info: Opgeslagen hoofdschermlocatie buiten beeld (l=-5000, t=20, w=900, h=600)! "
              "Standaard waarden teruggezet.");
    EXPECT_EQ(form.geometry().topLeft(), QPoint(10, 10));
    // No opening window: the default book is current at once.
    EXPECT_FALSE(form.OpstartForm);
    EXPECT_EQ(form.run.session.DataFileName, "KASVOLO.KVD");
    test::SaveShot(&form, "main_form");
    form.close();
  }
  TKVRegistry reg(RegistryFile());
  ASSERT_TRUE(reg.OpenKeyReadOnly());
  // Every value of the key; "DI Standard Bank New" only once a bank was chosen.
  EXPECT_EQ(reg.ValueNames().size(), 36u);
  EXPECT_EQ(reg.ReadInteger("First Run"), 0);
  EXPECT_EQ(reg.ReadString("Data directory"), data);
  EXPECT_EQ(reg.ReadInteger("Mainform Left"), 10);
  EXPECT_FALSE(reg.ReadBool("FullPathNames"));
  EXPECT_TRUE(reg.ReadBool("Show Startup Screen"));
  EXPECT_EQ(reg.ReadString("Kasvolo Exe Path"), (dir / "prog").string() + "/");
}

TEST_F(MainForm, FirstStartOnACleanMachineToTheSampleBookAndBack) {
  // The installation asks for the folder of the books.
  test::WhenModalShows([this](QWidget* w) {
    auto* browse = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(browse, nullptr);
    browse->setDirectory(QString::fromStdString(Documents()));
    // An empty name field chooses the folder the dialog shows.
    if (auto* name = browse->findChild<QLineEdit*>("fileNameEdit")) name->clear();
    EXPECT_EQ(browse->selectedFiles().value(0).toStdString(), Documents());
    static_cast<QDialog*>(browse)->accept();
  });
  const std::string data = Documents() + "/Kasvolo/";
  {
    TKasvoloMainForm form(Args());
    ASSERT_FALSE(form.Terminated());
    EXPECT_TRUE(form.run.FirstUse);
    EXPECT_EQ(form.run.Folders.StdDataFolder, data);
    ASSERT_TRUE(fs::exists(data + "KVVoorbeeld.KVD"));
    // The welcome window comes when the main window shows.
    test::WhenModalShows([](QWidget* w) {
      auto* welcome = qobject_cast<TFirstUseForm*>(w);
      ASSERT_NE(welcome, nullptr);
      test::SaveShot(welcome, "main_welcome");
      welcome->CheckBox1->setChecked(true);
      // Opening it makes the month's periodic backup, under a name the user confirms.
      test::WhenModalShows(
          [](QWidget* w2) {
            auto* backup = qobject_cast<QFileDialog*>(w2);
            ASSERT_NE(backup, nullptr);
            EXPECT_TRUE(backup->selectedFiles().value(0).endsWith("KVVoorbeeld jun-2024.KVU"));
            static_cast<QDialog*>(backup)->accept();
          },
          500);
      welcome->Button1->click();  // the sample book
    });
    form.show();
    ASSERT_TRUE(RunUntil([&form]() { return form.run.session.BookLoaded && form.isVisible() && !QApplication::activeModalWidget() && form.run.session.DataFileName == "KVVoorbeeld.KVD"; }));
    EXPECT_TRUE(fs::exists(form.run.Folders.BackupDir + "KVVoorbeeld jun-2024.KVU"));
    EXPECT_EQ(form.windowTitle().toStdString(), "Kasvolo - " + data + "KVVoorbeeld.KVD");
    EXPECT_FALSE(form.run.FirstUse);
    EXPECT_TRUE(IsMarkedOpen(data + "KVVoorbeeld.KVD"));
    form.close();
    // Closing saved the book and left it unmarked.
    EXPECT_FALSE(IsMarkedOpen(data + "KVVoorbeeld.KVD"));
    EXPECT_EQ(form.run.session.BookLoaded, 0);
  }
  {
    TKVRegistry reg(RegistryFile());
    ASSERT_TRUE(reg.OpenKeyReadOnly());
    EXPECT_EQ(reg.ReadInteger("First Run"), 0);  // the welcome window is not wanted again
    EXPECT_EQ(reg.ReadString("File 1"), "KVVoorbeeld.KVD");
  }

  // The next start offers the last book in the opening window; ticked, closing opens it.
  TKasvoloMainForm again(Args());
  ASSERT_FALSE(again.Terminated());
  EXPECT_FALSE(again.run.FirstUse);
  Show(again);
  ASSERT_TRUE(again.OpstartForm);
  EXPECT_EQ(again.OpstartForm->OpenLastFileCB->text().toStdString(), "Open " + data + "KVVoorbeeld.KVD");
  again.OpstartForm->OpenLastFileCB->setChecked(true);
  again.OpstartForm->close();
  EXPECT_EQ(again.run.session.DataFolder + again.run.session.DataFileName, data + "KVVoorbeeld.KVD");
  EXPECT_EQ(again.run.session.BookLoaded, 1);
  // The worksheet of the book's current year: its sixteen sources and three groups.
  EXPECT_EQ(again.Werkblad->MFTabs->count(), 2);
  EXPECT_EQ(again.Werkblad->ButtonCount(), 19);
  QApplication::processEvents();
  EXPECT_GT(again.Werkblad->MFScrollBox->horizontalScrollBar()->maximum(), 0) << "the sheet is wider than the window";
  test::SaveShot(&again, "main_sample_book");
  again.close();
  TKVRegistry reg(RegistryFile());
  ASSERT_TRUE(reg.OpenKeyReadOnly());
  EXPECT_TRUE(reg.ReadBool("AutoOpen Last file"));
}

TEST_F(MainForm, ASignalEndsTheProgramWithoutQuestions) {
  auto form = StartPortable();
  // A book with data under the default name would ask for a name; nobody can answer, so the
  // proposed name is taken rather than the data lost.
  form->run.FileState.CurrentPassword = "GEENWACHTWRD";
  BookBuilder(form->run.book, 2024, 2024).Bron("Kas");
  test::WriteFileBytes(Usb() / "Nieuw.KVD", "iemands boek");
  bool quit = false;
  form->QuitApplication = [&quit]() { quit = true; };  // the test program goes on
  form->EndSession(TSessionEndKind::Terminate);
  EXPECT_TRUE(quit);
  EXPECT_TRUE(form->Terminated());
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->run.session.BookLoaded, 0);
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_EQ(test::ReadFileBytes(Usb() / "Nieuw.KVD"), "iemands boek");
  EXPECT_TRUE(fs::exists(Usb() / "Nieuw (2).KVD"));
}

TEST_F(MainForm, TheEndOfTheSessionAsksOnlyForABookWithData) {
  auto form = StartPortable();
  form->EndSession(TSessionEndKind::Interactive);
  form->EndSession(TSessionEndKind::Silent);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(host.Count(), 0u);

  // With data: "Nee" closes without saving.
  BookBuilder(form->run.book, 2024, 2024).Bron("Kas");
  host.Answer(mrNo);
  form->EndSession(TSessionEndKind::Interactive);
  EXPECT_EQ(host.LastBox().message,
            "Windows wordt afgesloten. Moet de Kasvolo boekhouding KASVOLO.KVD opgeslagen worden");
  EXPECT_FALSE(form->run.SaveOnClose);
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(fs::exists(Usb() / "KASVOLO.KVD"));
  EXPECT_TRUE(host.AllAnswersUsed());
}

}  // namespace kv
