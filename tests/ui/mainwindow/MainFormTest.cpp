#include "ui/mainwindow/TKasvoloMainForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QDialog>
#include <map>
#include <memory>
#include <QPushButton>
#include <QSettings>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QStandardPaths>
#include <QStatusBar>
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
#include "ui/tools/startup/TFirstUseForm.h"
#include "ui/tools/startup/TOpstartForm.h"
#include "ui/tools/bookyears/TNewYearForm.h"
#include "ui/mainwindow/KZDialogHost.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

// Runs the event loop until `done` holds or five seconds have passed.
bool MainFormRunUntil(const std::function<bool()>& done) {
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
    MainFormRunUntil([&form]() { return form.StartupInfo->text().startsWith("Kasvolo opstart info") || form.OpstartForm; });
    QApplication::processEvents();
  }

  // A portable start on a stick that holds a settings folder, past its opening window: the
  // default book is current.
  std::unique_ptr<TKasvoloMainForm> StartPortable() {
    fs::create_directories(Usb() / "KVData");
    // The stick's settings folder holds the ribbon settings and the bank-format table, as an
    // installation leaves them.
    fs::copy_file(test::ShareDir() / "ribbonSettings_orig.csv", Usb() / "KVData" / "ribbonSettings.csv",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(test::ShareDir() / "bankformaten300.csv", Usb() / "KVData" / "bankformaten300.csv",
                  fs::copy_options::overwrite_existing);
    auto form = std::make_unique<TKasvoloMainForm>(Args({"/USB", Usb().string()}));
    Show(*form);
    form->OpstartForm->close();
    return form;
  }
  fs::path Usb() const { return dir / "stick"; }

  // An installed machine whose data folder holds the sample book as "Jansen.KVD"; no opening
  // window at start. Gives the book's full name.
  std::string InstalledWithSampleBook() {
    const std::string data = Documents() + "/Kasvolo/";
    fs::create_directories(data + "KVData");
    fs::create_directories(data + "Backups");
    test::WriteFileBytes(data + "KVData/Filesversion.txt", KV_VERSION "\r\n");
    fs::copy_file(test::ShareDir() / "ribbonSettings_orig.csv", data + "KVData/ribbonSettings.csv");
    fs::copy_file(test::ShareDir() / "bankformaten300.csv", data + "KVData/bankformaten300.csv");
    fs::create_directories(fs::path(RegistryFile()).parent_path());
    test::WriteFileBytes(RegistryFile(), "[SOFTWARE\\Kasvolo]\nFirst Run=0\nShow Startup Screen=0\n"
                                         "Data directory=" + data + "\nMainform Left=10\nMainform Top=10\n"
                                         "Mainform Width=1000\nMainform Height=650\nMainform maximized=0\n");
    fs::copy_file(test::ShareDir() / "data" / "KVVoorbeeld.KVD", data + "Jansen.KVD");
    return data + "Jansen.KVD";
  }

  // Closes every modal window that shows from now on (the month's backup dialog, ...) until
  // `stop` is set.
  static void CloseEveryModal(const std::shared_ptr<bool>& stop) {
    QTimer::singleShot(20, [stop]() {
      if (*stop) return;
      if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) w->close();
      CloseEveryModal(stop);
    });
  }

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
  fs::copy_file(test::ShareDir() / "bankformaten300.csv", usb / "KVData" / "bankformaten300.csv");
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
    // Captions are the program's own: with a display name set the window system would show
    // "Kasvolo - KASVOLO.KVD — Kasvolo" and append the name to every dialog's caption too.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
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
  fs::copy_file(test::ShareDir() / "bankformaten300.csv", data + "KVData/bankformaten300.csv");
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
    EXPECT_EQ(form.pos(), QPoint(10, 10)) << "the frame's corner";
    // In a window of about 1000 pixels the five panels stand in their order side by side: the
    // first four as wide as their texts, the note in the fifth, cut off where the bar ends.
    form.resize(1000, 700);
    QApplication::processEvents();
    const auto* bar = form.statusBar();
    int right = 0;
    for (int i = 0; i < 5; ++i) {
      const auto* panel = bar->findChild<QLabel*>(QString("MFStatusBarPanel%1").arg(i));
      ASSERT_NE(panel, nullptr);
      ASSERT_TRUE(panel->isVisible()) << i;
      const QRect g = panel->geometry();
      EXPECT_GE(g.left(), right) << "panel " << i << " lies over the one before it";
      if (i < 4) {
        EXPECT_GE(g.width(), panel->fontMetrics().horizontalAdvance(panel->text())) << "panel " << i;
      }
      right = g.right() + 1;
    }
    EXPECT_LE(right, bar->width());
    EXPECT_EQ(form.StartupInfo, bar->findChild<QLabel*>("MFStatusBarPanel4"));
    EXPECT_TRUE(bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size() <= 5)
        << "no panel of its own for the start-up note";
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
    // It starts in the user's documents and shows its whole instruction, not a cut-off caption.
    EXPECT_EQ(browse->directory().absolutePath().toStdString(), Documents());
    auto* instruction = browse->findChild<QLabel*>("InstructionLabel");
    ASSERT_NE(instruction, nullptr);
    EXPECT_EQ(instruction->text().toStdString(),
              "Dank u voor het installeren van Kasvolo. Kies nu de directory waarin u uw boekhouding wilt gaan "
              "opslaan. Hierin wordt automatisch een Kasvolo subdirectory aangemaakt.");
    EXPECT_TRUE(instruction->isVisible());
    EXPECT_TRUE(instruction->wordWrap());
    EXPECT_GE(instruction->width(), instruction->fontMetrics().horizontalAdvance("Dank u voor het installeren"));
    test::SaveShot(browse, "main_first_folder");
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
    ASSERT_TRUE(MainFormRunUntil([&form]() { return form.run.session.BookLoaded && form.isVisible() && !QApplication::activeModalWidget() && form.run.session.DataFileName == "KVVoorbeeld.KVD"; }));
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

// Opening a book in a year it has no page for asks whether to make it; "Ja" opens the book-years
// window on its first page, over the main window.
TEST_F(MainForm, YesToTheNewYearQuestionAtOpeningOpensTheBookYearsWindow) {
  const std::string book = InstalledWithSampleBook();
  clock.Set(EncodeDate(2025, 1, 10) + 0.5);
  host.Answer(mrYes);
  int shownPage = -1;
  auto stop = std::make_shared<bool>(false);
  test::WhenModalShows([&shownPage, stop](QWidget* w) {
    auto* years = qobject_cast<TNewYearForm*>(w);
    ASSERT_NE(years, nullptr) << w->metaObject()->className();
    shownPage = years->PageControl1->currentIndex();
    test::SaveShot(years, "main_new_year_question_yes");
    years->close();
    CloseEveryModal(stop);
  });
  TKasvoloMainForm form(Args({book}));
  form.show();
  ASSERT_TRUE(MainFormRunUntil([&]() { return form.run.session.BookLoaded && shownPage >= 0 && !QApplication::activeModalWidget(); }));
  *stop = true;
  EXPECT_EQ(shownPage, 0);
  ASSERT_GE(host.Count(), 1u);
  EXPECT_EQ(host.Boxes()[0].message, "De pagina met het jaar 2025 bestaat nog niet. Wilt U deze aanmaken? (Kies "
                                     "Annuleren om deze controle in het vervolg uit te schakelen)");
  EXPECT_TRUE(host.AllAnswersUsed());
  form.close();
}

// The work an opening leaves until the worksheet has been painted is done in the events right
// after the opening, although the run told the channel that the book was replaced meanwhile: the
// first window the user opens finds the index of the transactions by source made for the book as
// it was opened, and does not walk it.
TEST_F(MainForm, TheIndexOfTheOpenedBookIsMadeRightAfterTheOpening) {
  const std::string book = InstalledWithSampleBook();
  auto stop = std::make_shared<bool>(false);
  CloseEveryModal(stop);
  TKasvoloMainForm form(Args({book}));
  form.show();
  ASSERT_TRUE(MainFormRunUntil([&]() {
    return form.run.session.BookLoaded == 1 && !form.StartupInfo->text().isEmpty() && !QApplication::activeModalWidget();
  }));
  QApplication::processEvents();
  QApplication::processEvents();
  *stop = true;
  EXPECT_TRUE(form.run.book.SaldoIndex.IsMade(form.run.book));
  form.run.SaveOnClose = false;
  form.close();
}

// The progress window while the main window opens a book: its caption, general line, the book's
// file and the current action, over the bar.
TEST_F(MainForm, TheProgressWindowShowsItsLinesWhileABookOpens) {
  const std::string book = InstalledWithSampleBook();
  struct TWatchingHost : TKZDialogHost {
    std::map<std::string, std::string> seen;  // object name -> text, when the bar reached 95
    bool visible = false;
    int MessageDlg(const std::string&, const std::string&, TMsgDlgType, TMsgDlgButtons) override { return mrNo; }
    void ProgressPosition(int position) override {
      TKZDialogHost::ProgressPosition(position);
      if (position != 95 || !ProgressWindow() || !seen.empty()) return;
      QDialog* w = ProgressWindow();
      visible = w->isVisible();
      seen["caption"] = w->windowTitle().toStdString();
      for (const char* name : {"GeneralLabel", "Label2", "FilenaamLabel", "Label4", "AktieLabel"})
        if (auto* l = w->findChild<QLabel*>(name); l && l->isVisible()) seen[name] = l->text().toStdString();
      if (auto* bar = w->findChild<QProgressBar*>("PBar"); bar && bar->isVisible())
        seen["PBar"] = std::to_string(bar->value());
      test::SaveShot(w, "main_load_progress");
    }
  } watching;
  InstallDialogHost(&watching);
  auto stop = std::make_shared<bool>(false);
  CloseEveryModal(stop);
  {
    TKasvoloMainForm form(Args({book}));
    form.show();
    EXPECT_TRUE(MainFormRunUntil([&]() { return form.run.session.BookLoaded && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(watching.ProgressWindow(), nullptr) << "closed after the opening";
    form.close();
  }
  *stop = true;
  InstallDialogHost(&host);
  EXPECT_TRUE(watching.visible);
  const std::map<std::string, std::string> expected{
      {"caption", "Boekhouding laden"},
      {"GeneralLabel", "Kasvolo Boekhouding wordt geladen."},
      {"Label2", "Bestand:"},
      {"FilenaamLabel", book},
      {"Label4", "Actie:"},
      {"AktieLabel", "Backup maken van huidige boekhouding"},
      {"PBar", "95"},
  };
  EXPECT_EQ(watching.seen, expected);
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
