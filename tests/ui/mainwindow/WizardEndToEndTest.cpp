// A first start on a clean machine through the welcome window and the new-book wizard to a
// saved book, which the next start opens from disk and shows on the worksheet.
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

#include "GuiTestUtil.h"
#include "ScopedEnv.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/core/KZSaldos.h"
#include "ui/components/controls/TKasvoloButton.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/components/controls/TNBGroupBut.h"
#include "ui/mainwindow/TKVWizForm.h"
#include "ui/tools/startup/TFirstUseForm.h"
#include "ui/tools/startup/TOpstartForm.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

// Runs `act` once a modal window of type W is the active one; a watch still waiting when its
// test ends stops then (test::WatcherGeneration), so that it never takes a later test's window.
template <class W>
void WhenShown(std::function<void(W*)> act, int tries = 500, unsigned generation = test::WatcherGeneration()) {
  QTimer::singleShot(10, [act, tries, generation]() {
    if (generation != test::WatcherGeneration()) return;
    if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()); w && w->isVisible())
      act(w);
    else if (tries > 0)
      WhenShown<W>(act, tries - 1, generation);
  });
}

class WizardEndToEnd : public ::testing::Test {
protected:
  WizardEndToEnd()
      : home_("HOME", (dir / "home").string()),
        config_("XDG_CONFIG_HOME", (dir / "config").string()),
        docsEnv_("XDG_DOCUMENTS_DIR", nullptr) {
    fs::create_directories(dir / "home" / "Documents");
    fs::create_directories(dir / "config");
    fs::create_directories(dir / "prog");
  }
  TStartArguments Args() {
    TStartArguments a;
    a.ExeFolder = (dir / "prog").string() + "/";
    a.BuildShareFolder = test::ShareDir().string() + "/";
    a.RegistryFile = (dir / "config" / "Kasvolo" / "registry.ini").string();
    a.Clock = &clock;
    return a;
  }
  std::string Documents() const { return (dir / "home" / "Documents").string(); }
  static void UseWizard(TKasvoloMainForm& form) {
    form.NewBookWizard = [&form](const std::string& name) { return ShowKVWizard(form.run.OpenContext, name, &form); };
  }

  test::TempDir dir;
  test::ScopedEnv home_;
  test::ScopedEnv config_;
  test::ScopedEnv docsEnv_;
  TFixedClock clock{EncodeDate(2024, 6, 15) + 0.5};
  ScriptedDialogHost host;
};

TEST_F(WizardEndToEnd, TheWelcomeWindowsWizardMakesABookThatOpensOnItsWorksheet) {
  // The installation asks for the folder of the books (waited for as a file dialog: a window
  // another test left a watch for must not be taken for it).
  WhenShown<QFileDialog>([this](QFileDialog* browse) {
    browse->setDirectory(QString::fromStdString(Documents()));
    browse->selectFile(QString::fromStdString(Documents()));
    static_cast<QDialog*>(browse)->accept();
  });
  std::string data, bookFile;
  {
    TKasvoloMainForm form(Args());
    ASSERT_FALSE(form.Terminated());
    ASSERT_TRUE(form.run.FirstUse);
    data = form.run.Folders.StdDataFolder;
    bookFile = data + "Huishouden.KVD";
    UseWizard(form);
    bool wizardSeen = false;
    WhenShown<TFirstUseForm>([&wizardSeen](TFirstUseForm* welcome) {
      ASSERT_TRUE(welcome->Button4->isVisible());
      // As a new user does: "Introductiescherm niet meer weergeven" stays unticked.
      EXPECT_FALSE(welcome->CheckBox1->isChecked());
      WhenShown<TKVWizForm>([&wizardSeen](TKVWizForm* wiz) {
        wizardSeen = true;
        EXPECT_EQ(wiz->FileNameEd->text().toStdString(), "Boekhouding");
        wiz->VolgendeBut->click();
        wiz->RekNaamEd->setText("Betaalrekening");
        wiz->RekNrEd->setText("NL91ABNA0417164300");
        wiz->SaldoEd->setText("1.845,20");
        wiz->RekVolgendeBut->click();
        wiz->RekNaamEd->setText("Spaarrekening");
        wiz->SaldoEd->setText("5000");
        wiz->VolgendeBut->click();  // "Type boekhouding": "Gemiddeld"
        wiz->VolgendeBut->click();  // "Groepen"
        wiz->GroepCBs[6]->setChecked(true);  // "Vrije tijd" as well
        wiz->VolgendeBut->click();  // "Bronnen"
        wiz->VolgendeBut->click();  // "Uiterlijk"
        wiz->SchemaSE->setValue(2);
        wiz->PlaatjesCB->setChecked(true);
        test::SaveShot(wiz, "wizard_page_uiterlijk");
        wiz->FinishBut->click();
        wiz->FileNameEd->setText("Huishouden");
        wiz->BoekjaarSE->setValue(2024);
        wiz->OKBut->click();
      });
      welcome->Button4->click();
    });
    form.show();
    ASSERT_TRUE(test::RunUntil([&form]() {
      return form.run.session.BookLoaded && !QApplication::activeModalWidget() &&
             form.run.session.DataFileName == "Huishouden.KVD";
    }));
    EXPECT_TRUE(wizardSeen);
    EXPECT_EQ(form.run.session.DataFolder, data);
    EXPECT_FALSE(fs::exists(bookFile));  // the wizard builds in memory

    // The first save offers a password; the book is kept without one.
    host.Answer(mrNo);
    ASSERT_TRUE(form.BewaarFiles(false, false, false));
    ASSERT_TRUE(fs::exists(bookFile));
    form.close();
  }

  // The next start does not greet the user again: its opening window offers the new book,
  // ticked, and closing it opens the book from disk.
  TKasvoloMainForm again(Args());
  ASSERT_FALSE(again.Terminated());
  EXPECT_FALSE(again.run.FirstUse);
  bool welcomedAgain = false;
  WhenShown<TFirstUseForm>([&welcomedAgain](TFirstUseForm* welcome) {
    welcomedAgain = true;
    welcome->Button3->click();  // "Start Kasvolo"
  });
  again.show();
  ASSERT_TRUE(test::RunUntil([&again, &welcomedAgain]() { return welcomedAgain || static_cast<bool>(again.OpstartForm); }));
  ASSERT_FALSE(welcomedAgain);
  EXPECT_EQ(again.OpstartForm->OpenLastFileCB->text().toStdString(), "Open " + bookFile);
  EXPECT_TRUE(again.OpstartForm->OpenLastFileCB->isChecked());
  again.OpstartForm->close();
  ASSERT_TRUE(test::RunUntil([&again]() { return again.run.session.BookLoaded == 1; }));
  ASSERT_EQ(again.run.session.DataFolder + again.run.session.DataFileName, bookFile);
  Book& book = again.run.book;
  const std::size_t ys = static_cast<std::size_t>(YearSlot(2024));
  EXPECT_EQ(book.FirstBoekjaar, 2024);
  EXPECT_EQ(book.LastBoekjaar, 2024);
  int betaal = 0, boodschappen = 0;
  for (int s = 1; s <= book.Bronnen.Count(); ++s) {
    if (book.Bronnen[s].Naam == "Betaalrekening") betaal = s;
    if (book.Bronnen[s].Naam == "Boodschappen") boodschappen = s;
  }
  ASSERT_GT(betaal, 0);
  ASSERT_GT(boodschappen, 0);
  EXPECT_EQ(book.Bronnen[betaal].Startsaldo[ys], 1845.20);
  EXPECT_EQ(book.Bronnen[betaal].Rekeningnummer, 417164300);
  EXPECT_EQ(book.Opties.Standardbron, betaal);
  std::vector<std::string> groups;
  for (const WGroepen& g : book.Groepen) groups.push_back(g.Naam);
  EXPECT_EQ(groups, (std::vector<std::string>{"Inkomsten", "Vermogen", "Wonen", "Verzekeringen", "Huishouden",
                                              "Vervoer", "Communicatie", "Vrije tijd", "Diversen"}));
  bool ah = false;
  for (const ImportLabel& l : book.ImportLabels) ah = ah || (l.BronNummer == boodschappen && l.Importeerlabel == "ALBERT HEIJN");
  EXPECT_TRUE(ah);
  EXPECT_EQ(book.SubPagNames[ys][0], "Hoofdbronnen");
  EXPECT_TRUE(book.Opties.RelatiesRibbon);
  EXPECT_TRUE(book.Opties.BronTypeMode);
  EXPECT_GE(book.Bitmaps.Count(), 3);
  // The main window shows the book with its balances.
  TKasvoloButton* shown = again.Werkblad->ButtonOfBron(betaal);
  ASSERT_NE(shown, nullptr);
  EXPECT_DOUBLE_EQ(shown->Bedrag(), 1845.20);

  // Its worksheet: every source of the year on a button or a group's line.
  TWerkblad sheet(book, again.run.session, again.run.RunSettings, nullptr, again.run.Folders);
  sheet.resize(1200, 760);
  sheet.InitYearTabs();
  sheet.SizeWerkblad();
  sheet.MaakJaarButtons(again.run.session.CurBoekjaar);
  sheet.show();
  QApplication::processEvents();
  EXPECT_EQ(again.run.session.CurBoekjaar, 2024);
  EXPECT_EQ(sheet.SubPagTabs->tabText(0).toStdString(), "Hoofdbronnen");
  for (int bron = 1; bron <= book.Bronnen.Count(); ++bron) {
    TKasvoloButton* b = sheet.ButtonOfBron(bron);
    ASSERT_NE(b, nullptr) << book.Bronnen[bron].Naam;
    EXPECT_TRUE(b->isVisible()) << book.Bronnen[bron].Naam;
  }
  TKasvoloButton* bank = sheet.ButtonOfBron(betaal);
  EXPECT_EQ(bank->Line1(), "Betaalrekening");
  EXPECT_DOUBLE_EQ(bank->Bedrag(), 1845.20);
  EXPECT_FALSE(bank->Bitmap().Empty());  // "munten 2-32.png"
  // The buttons of a column do not overlap.
  for (int i = 1; i <= sheet.ButtonCount(); ++i)
    for (int j = i + 1; j <= sheet.ButtonCount(); ++j) {
      TKasvoloButton* a = sheet.Button(i);
      TKasvoloButton* c = sheet.Button(j);
      if (a->isVisible() && c->isVisible()) {
        EXPECT_FALSE(a->geometry().intersects(c->geometry())) << a->Line1() << " / " << c->Line1();
      }
    }
  test::SaveShot(&sheet, "wizard_new_book_worksheet");
  again.close();
}

}  // namespace
}  // namespace kv
