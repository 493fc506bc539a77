// The general options window driven offscreen: fields changed, OK or Cancel pressed, and the
// settings record, the program's values and the book's tables read back. Every page is saved
// as a picture.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "GuiTestUtil.h"
#include "OptiesWorld.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TNBGroupBut.h"
#include "ui/components/controls/TYearSelector.h"
#include "engine/platform/KVBinary.h"
#include "ui/platform/KVQtText.h"
#include "engine/storage/KVBookChecks.h"
#include "engine/storage/KVOptiesDefaults.h"
#include "ui/mainwindow/TOptiesForm.h"
#include "ui/mainwindow/opties/TOptiesAlgemeenPage.h"
#include "ui/mainwindow/opties/TOptiesBenamingPage.h"
#include "ui/mainwindow/opties/TOptiesButtonsPage.h"
#include "ui/mainwindow/opties/TOptiesDirectoriesPage.h"
#include "ui/mainwindow/opties/TOptiesKNMIPage.h"
#include "ui/mainwindow/opties/TOptiesPrintenPage.h"
#include "ui/mainwindow/opties/TOptiesRibbonsPage.h"
#include "ui/mainwindow/opties/TOptiesTabellenPage.h"
#include "ui/mainwindow/opties/TOptiesWeergavePage.h"
#include "ui/components/controls/HexaColorPicker_Dialog.h"
#include "ui/components/controls/THexaColorPicker.h"
#include "ui/components/grid/TKVDGOptiesForm.h"
#include "ui/components/grid/TKVGrid.h"

namespace kv {
namespace {

// Checks at which moment the options window writes what is entered: some controls act at the
// click, others wait for OK, and Cancel takes back part of what was written at once. The fixture
// builds a book of two years and hands its records to the window through ctx, and Open shows a
// form whose colour and font choices come from nextColor and nextFont. Messages and questions end
// up in host, so an answer has to be queued before the click that asks for it. The forms are
// locals of the tests and are gone before the fixture withdraws its window registration.
constexpr int kYear = 2024;
// Index of a year in the per-year arrays of the book and the tables; the cast keeps signed values
// out of the subscripts.
std::size_t Slot(int year) { return static_cast<std::size_t>(YearSlot(year)); }

// OptiesWorld is a base and not a member, so its records exist before the constructor body fills
// them and outlive the fixture's own fields.
class OptiesFormTest : public ::testing::Test, protected test::OptiesWorld {
protected:
  // The world's date is 20 May 2024, inside the book's last year, and both the current and the
  // selected year are set to that year.
  OptiesFormTest() : OptiesWorld(EncodeDate(kYear, 5, 20)) {
    session.CurBoekjaar = kYear;
    session.SelBoekjaar = kYear;
    // The book runs from 2023 to 2024. The button page tests need both: a second year to switch
    // to, and 2024 as the last one.
    BookBuilder b(book, 2023, kYear);
    betaal = b.Bron("Betaalrekening", 1);
    boodschappen = b.Bron("Boodschappen", 6);
    salaris = b.Bron("Salaris", 3);
    // A known height for one button, so that the move after a change of button style can be
    // computed: 400 becomes 420 in the button page test.
    book.Bronnen[salaris].ButtonY[Slot(kYear)] = 400;
    GroepBuilder g(book);
    groep = g.Groep("Huishouden", kYear, {betaal, boodschappen, salaris, betaal});
    book.Groepen[groep].Hoofdgroep = 1;
    book.Groepen[groep].SubPagina = 1;
    g.Groep("Vaste lasten", kYear, {boodschappen});
    book.SubPagNames[Slot(kYear)][0] = "Hoofdpagina";
    book.SubPagNames[Slot(kYear)][1] = "Sparen";
    // Gives the years their button styles from the options record. The button page test relies on
    // style 1 being the checked one for 2024 as well as 2023.
    ResetYearButtonStyles(tables, book.Opties);
    // The closing slash is part of the folder value, because file names are put straight behind
    // it. The folder itself has to exist before the defaults button writes its file there.
    folders.GrafOptFolder = (dir.Path() / "KVData").string() + "/";
    std::filesystem::create_directories(folders.GrafOptFolder);
    folders.StdDataFolder = dir.Path().string() + "/";
    // The order of these four counts, as the ribbon test reads them by index: 0 is the hints
    // setting of ribbon 1, 2 and 3 are the toolbar locations of ribbons 1 and 12.
    ribbons.AddRibSetting(1, rskOption, kRibOptHints, 1);
    ribbons.AddRibSetting(1, rskOption, kRibOptToolbarShow, 1);
    ribbons.AddRibSetting(1, rskOption, kRibOptToolbarLocation, 0);
    ribbons.AddRibSetting(12, rskOption, kRibOptToolbarLocation, 0);
    // The skin list shows three items for these names, with kNoSkinItem as the first and "Carbon"
    // at index 2.
    program.InstalledStyles = {"Windows", "Luna", "Carbon"};
    windows.FormData = &tables.FormDataTable;
    windows.Opties = &book.Opties;
    // What is installed is a pointer to a field of this fixture, filled in the two lines before.
    InstallWindows(&windows);
  }
  // The destructor body runs before the fields are destroyed, so the installed pointer is
  // withdrawn while windows still exists.
  ~OptiesFormTest() override { InstallWindows(nullptr); }

  // A shown window on `page`, with its dialogs answered by the test.
  std::unique_ptr<TOptiesForm> Open(int page) {
    // The two choosers are replaced after construction and before the window shows, so no real
    // dialog opens from a colour or font button unless a test clears the hook.
    auto form = std::make_unique<TOptiesForm>(ctx, page);
    // Reads nextColor at the click and not at Open, so a test can set another colour between two
    // clicks. Returning true stands for a dialog closed with OK.
    form->ChooseColor = [this](TColor& c) {
      c = nextColor;
      return true;
    };
    form->ChooseFont = [this](FontRecord& f) {
      f = nextFont;
      return true;
    };
    form->show();
    // Lets the pending show and layout events arrive, so that widgets have their real size when a
    // test clicks on a position in them.
    QApplication::processEvents();
    return form;
  }

  test::TempDir dir;
  TKZWindows windows;
  // Keeps the messages shown and hands out the queued answers. Count runs on through a test, so a
  // test that expects one more box compares with an earlier count.
  ScriptedDialogHost host;
  int betaal = 0, boodschappen = 0, salaris = 0, groep = 0;
  TColor nextColor = 0x0000FF;
  FontRecord nextFont{"Verdana", 11, 0x000080, 1};
};

// The button's state is settled when the window opens, from whether ManualVersionCheck is set.
// That is why the first window is closed and a second one opened after the hook is filled in.
TEST_F(OptiesFormTest, TheManualVersionCheckIsOfferedOnlyWhenTheProgramHasOne) {
  auto form = Open(-1);
  EXPECT_FALSE(form->Algemeen->Button6->isEnabled()) << "no version check: the button would do nothing";
  form->reject();
  form.reset();
  int checks = 0;
  ctx.callUps.ManualVersionCheck = [&checks]() {
    ++checks;
    return false;
  };
  form = Open(-1);
  ASSERT_TRUE(form->Algemeen->Button6->isEnabled());
  form->Algemeen->Button6->click();
  EXPECT_EQ(checks, 1);
  form->reject();
}

// Open(-1) asks for no particular page: the first window then starts on the general page, a later
// one on the page that was last in front, even after Cancel.
TEST_F(OptiesFormTest, ShowsEveryPageButTheImportPageAndRemembersTheLastOne) {
  auto form = Open(-1);
  EXPECT_EQ(form->windowTitle(), "Algemene Instellingen");
  EXPECT_EQ(form->PageControl1->count(), kOptiesPageCount);
  EXPECT_FALSE(form->PageControl1->isTabVisible(opImporteren));
  EXPECT_EQ(form->PageControl1->currentIndex(), opAlgemeen);
  // Indexed by page number, so it needs an entry for each of the kOptiesPageCount pages. The
  // nullptr at index 3 is the hidden import page, which the loop skips.
  const char* shots[] = {"opties_algemeen", "opties_tabellen", "opties_directories", nullptr, "opties_printen",
                         "opties_ribbons",  "opties_weergave", "opties_benaming",    "opties_buttons", "opties_knmi"};
  for (int page = 0; page < kOptiesPageCount; ++page) {
    if (!shots[page]) continue;
    form->PageControl1->setCurrentIndex(page);
    QApplication::processEvents();
    test::SaveShot(form.get(), shots[page]);
  }
  form->PageControl1->setCurrentIndex(opRibbons);
  form->CancelBut->click();
  // The reset must come before the next Open. In a plain form = Open(-1) the new window is built
  // first and the old one destroyed after it, so the new one would not yet find the stored page.
  form.reset();  // the placement and the page are written as the window goes

  form = Open(-1);
  EXPECT_EQ(form->PageControl1->currentIndex(), opRibbons);
  form->reject();
  form.reset();
  form = Open(opImporteren);  // the hidden page opens the first
  EXPECT_EQ(form->PageControl1->currentIndex(), opAlgemeen);
  form->reject();
  form.reset();
  form = Open(opKNMI);
  EXPECT_EQ(form->PageControl1->currentIndex(), opKNMI);
  EXPECT_EQ(host.Count(), 0u);
}

// Fills fields on several pages in one window, to show that a single OK stores pages that were
// never brought to the front too.
TEST_F(OptiesFormTest, OkStoresTheGeneralPages) {
  auto form = Open(opAlgemeen);
  EXPECT_FALSE(form->Algemeen->BUTUD->isEnabled());  // automatic saving is off
  form->Algemeen->AutoBackupCB->setChecked(true);
  EXPECT_TRUE(form->Algemeen->BUTUD->isEnabled());
  form->Algemeen->BUTUD->setValue(30);
  form->Algemeen->FlEd->setText("Fl");
  // Typed with a decimal comma, as the window shows it; the stored rate is the number 2.5.
  form->Algemeen->EenEuroEd->setText("2,5");
  form->Algemeen->AltCurEd->setText("Franken");
  EXPECT_EQ(form->Algemeen->AltCurTekenLabel->text(), "Franken teken");
  // The control holds a step and not the amount: step 5 shows as 100.000 in the field beside it
  // and is stored as 100000.
  form->Algemeen->MaxBedrUD->setValue(5);
  EXPECT_EQ(form->Algemeen->MaxBedrEd->text(), QString::fromUtf8("€ 100.000"));
  form->Algemeen->StdGroupCB->setCurrentText("Vaste lasten");
  form->Algemeen->SUSCB->setChecked(true);
  form->Algemeen->FPNCB->setChecked(false);
  form->Directories->DirEds[4]->setText("/backups/kasboek");
  form->Printen->PrintColorCB->setChecked(false);
  form->Printen->LMarginUD->setValue(35);
  form->Weergave->MenuIconsCB->setChecked(false);
  form->Weergave->StatusbarCB->setChecked(false);
  form->Weergave->FDEDCB->setChecked(true);
  form->KNMI->AutoWeatherCB->setChecked(true);
  form->KNMI->StationCB->setCurrentIndex(33);  // at once
  EXPECT_EQ(book.Opties.WeatherStation, 380);
  // Starts as true, so the false found after OK can only come from a call of the hook.
  bool menuIcons = true;
  ctx.callUps.SwitchMenuImages = [&](bool on) { menuIcons = on; };
  form->OKBut->click();
  EXPECT_EQ(form->result(), QDialog::Accepted);

  const TOpties& o = book.Opties;
  EXPECT_TRUE(o.AutoBackup);
  EXPECT_EQ(o.BackupTime, 30);
  EXPECT_DOUBLE_EQ(run.GuldenRate, 2.5);
  EXPECT_EQ(o.AltCurString, "Franken");
  EXPECT_EQ(run.MaxTestAmount, 100000);
  // Put together from two fields: the sign typed in FlEd and the amount of step 5, in Dutch
  // notation with two decimals.
  EXPECT_EQ(o.TestAmountStr, "Fl 100.000,00");
  // StandardGroup holds an index into Groepen, while the list was set by name; reading the name
  // back through the index checks the translation.
  EXPECT_EQ(book.Groepen[o.StandardGroup].Naam, "Vaste lasten");
  EXPECT_TRUE(startup.ShowStartupScreen);
  EXPECT_FALSE(program.FullPathNames);
  // The folder was typed without a closing slash and is stored with one.
  EXPECT_EQ(folders.BackupDir, "/backups/kasboek/");
  // The box and the record have opposite senses: colour printing unticked is stored as black and
  // white ticked.
  EXPECT_TRUE(o.PrintCurrenciesInBW);
  EXPECT_EQ(o.PrintLMargin, 35);
  EXPECT_EQ(o.MenuIcons, 0);
  EXPECT_FALSE(menuIcons);
  EXPECT_FALSE(o.Statusbar);
  EXPECT_EQ(book.Kalender.FeestdagenInDatumveld, 1);
  EXPECT_TRUE(program.AutoDownloadWeather);
  EXPECT_GT(o.DefGridRowHeight, 5);  // measured from the table font
}

// A standard source of 0 means none. The list shows a source even then, so OK must tell a choice
// by the user from the item that happens to be in view.
TEST_F(OptiesFormTest, TheStandardSourceChangesOnlyByAChoice) {
  auto form = Open(opAlgemeen);
  ASSERT_GT(form->Algemeen->StdBronCB->count(), 0);  // the list shows a source, none is stored
  form->OKBut->click();
  EXPECT_EQ(book.Opties.Standardbron, 0);

  form = Open(opAlgemeen);
  form->Algemeen->StdBronCB->setCurrentIndex(form->Algemeen->StdBronCB->count() - 1);
  form->OKBut->click();
  EXPECT_NE(book.Opties.Standardbron, 0);
}

// One unreadable field stops OK: the rate keeps its old value, the message names the field and
// quotes the text, and the window stays so that it can be corrected.
TEST_F(OptiesFormTest, AnUnreadableRateIsRefusedWithItsNameAndTheWindowStays) {
  auto form = Open(opAlgemeen);
  EXPECT_EQ(form->Algemeen->EenEuroEd->text(), "2,20371");
  form->Algemeen->EenEuroEd->setText("2,2x");
  form->OKBut->click();
  EXPECT_DOUBLE_EQ(run.GuldenRate, 2.20371);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Het veld \"1 Euro =\" bevat geen geldig getal: \"2,2x\".");
  EXPECT_TRUE(form->isVisible());
  form->Algemeen->EenEuroEd->setText("2,2");
  form->OKBut->click();
  EXPECT_DOUBLE_EQ(run.GuldenRate, 2.2);
  EXPECT_FALSE(form->isVisible());
}

// The minutes between automatic saves typed outside 5 to 60 ("1") are refused with the field's
// range when OK is pressed, the window stays with what was typed and nothing becomes 15 without a
// word; a number in range typed over it is stored.
TEST_F(OptiesFormTest, AnAutomaticSaveIntervalOutsideItsRangeIsRefusedWithTheRange) {
  // A start value other than the typed ones, so that a silent return to the old number would show
  // in the field as 15 instead of "1".
  book.Opties.BackupTime = 15;
  auto form = Open(opAlgemeen);
  QSpinBox* minutes = form->Algemeen->BUTUD;
  // Clicks near the left edge, on the box itself. A click without a position lands in the middle
  // of the widget, which can lie beyond the box and its text.
  QTest::mouseClick(form->Algemeen->AutoBackupCB, Qt::LeftButton, {},
                    QPoint(8, form->Algemeen->AutoBackupCB->height() / 2));
  ASSERT_TRUE(minutes->isEnabled());
  // Ctrl+A selects the old number, so the keys replace it instead of being added to it. Real keys
  // are needed here, because setValue would pull a number outside the range back to its limit.
  const auto typeOver = [&](const QString& text) {
    QTest::mouseClick(minutes, Qt::LeftButton);
    minutes->setFocus();
    QTest::keyClick(minutes, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(minutes, text);
  };
  typeOver("1");
  QTest::mouseClick(form->OKBut, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(minutes->text(), "1") << "what was typed stays";
  // An ASSERT, because LastBox on the next line needs a box to have been shown.
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "Het veld \"Frequentie (minuten)\" vraagt een getal van 5 tot en met 60: \"1\" valt daarbuiten.");
  EXPECT_EQ(book.Opties.BackupTime, 15);
  test::SaveShot(form.get(), "options_backup_interval_refused");
  typeOver("20");
  QTest::mouseClick(form->OKBut, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(book.Opties.BackupTime, 20);
  EXPECT_TRUE(book.Opties.AutoBackup);
}

TEST_F(OptiesFormTest, CancelPutsBackTheTableColoursButNotTheOthers) {
  auto form = Open(opTabellen);
  // A full copy of the record and not a reference, since the clicks below write into book.Opties
  // directly.
  const TOpties before = book.Opties;
  form->Tabellen->TabColorCB->setCurrentIndex(0);  // fixed cells: a working copy
  form->Tabellen->TabColorBut->click();
  EXPECT_EQ(book.Opties.ColorFixedCell, 0x0000FF);  // at once
  nextColor = 0x00AA00;
  // The edge colour is written to the record at the click like the fixed cell colour, but Cancel
  // does not restore it. Choosing it also ticks EdgeColorCB and sets UseGridEdgeColor, so the
  // colour takes effect without a second click.
  form->Tabellen->TabColorCB->setCurrentIndex(10);  // cell edges: not a working copy
  EXPECT_FALSE(form->Tabellen->EdgeColorCB->isChecked());
  form->Tabellen->TabColorBut->click();
  EXPECT_TRUE(form->Tabellen->EdgeColorCB->isChecked());
  EXPECT_TRUE(book.Opties.UseGridEdgeColor);
  form->Tabellen->TabFontCB->setCurrentIndex(1);
  form->Tabellen->TabFontBut->click();
  EXPECT_EQ(book.Opties.GridFont, nextFont);
  test::SaveShot(form.get(), "opties_tabellen_changed");
  form->CancelBut->click();
  EXPECT_EQ(book.Opties.ColorFixedCell, before.ColorFixedCell);
  EXPECT_EQ(book.Opties.GridFont, before.GridFont);
  EXPECT_EQ(book.Opties.GridEdgeColor, 0x00AA00);
}

TEST_F(OptiesFormTest, TableColoursComeFromTheProgramsColourDialogAndTheSampleTablePrints) {
  auto form = Open(opTabellen);
  // Without the hook the window falls back on the program's own TColorDialogForm.
  form->ChooseColor = nullptr;  // as in the running program
  // A recognisable value in the standard colours, to see that they reach the dialog's list and
  // that a change to the list comes back from it.
  tables.CustomColors.fill(0x00123456);
  form->Tabellen->TabColorCB->setCurrentIndex(0);
  const int cell = 40;
  std::string caption;
  // Has to be arranged before the click on TabColorBut: the dialog is modal, so that click returns
  // only once this function has closed it. The ASSERT inside leaves the function, not the test.
  test::WhenModalShows([&](QWidget* w) {
    auto* dialog = qobject_cast<TColorDialogForm*>(w);
    ASSERT_NE(dialog, nullptr);
    caption = dialog->windowTitle().toStdString();
    EXPECT_EQ(dialog->State.List[15], 0x00123456) << "the book's standard colours";
    // Picks the colour of cell 40, then puts it in row 15 of the list with NCol. After OK the same
    // colour is expected in two places: the table option and CustomColors[15].
    QTest::mouseClick(dialog->HexaColorPicker1, Qt::LeftButton, Qt::NoModifier,
                      dialog->HexaColorPicker1->CellCentre(cell).toPoint());
    dialog->ColorList->setCurrentRow(15);
    QTest::mouseClick(dialog->NCol, Qt::LeftButton);
    dialog->OKButton->click();
  });
  form->Tabellen->TabColorBut->click();
  EXPECT_EQ(caption, "Selecteer een kleur");
  EXPECT_EQ(book.Opties.ColorFixedCell, HexaCells()[cell].Color);
  EXPECT_EQ(tables.CustomColors[15], HexaCells()[cell].Color);

  // F8 on the sample table opens its options, whose "Printen" page prints the table.
  bool printEnabled = false;
  test::WhenModalShows([&](QWidget* w) {
    auto* options = qobject_cast<TKVDGOptiesForm*>(w);
    ASSERT_NE(options, nullptr);
    options->PageControl1->setCurrentIndex(gopPrint);
    // isVisibleTo asks whether the button would show within the dialog, so a button hidden on
    // purpose is told from one whose window is not on screen.
    printEnabled = options->PrintButton->isEnabled() && options->PrintButton->isVisibleTo(options);
    // Closes the modal window; without it the F8 key click below would not return.
    options->reject();
  });
  form->Tabellen->SampleGrid->setFocus();
  QTest::keyClick(form->Tabellen->SampleGrid, Qt::Key_F8);
  EXPECT_TRUE(printEnabled);
  form->CancelBut->click();
}

// Both boxes write at the click. Variant 1 stands for FixedGridCellShadow and variant 2 for
// UseFixedGridBM, and ticking one clears the box and the option of the other.
TEST_F(OptiesFormTest, TheTwo3DVariantsExcludeEachOther) {
  auto form = Open(opTabellen);
  ASSERT_TRUE(form->Tabellen->Grid3D2CB->isChecked());  // the defaults use variant 2
  form->Tabellen->Grid3D1CB->click();
  EXPECT_TRUE(book.Opties.FixedGridCellShadow);
  EXPECT_FALSE(book.Opties.UseFixedGridBM);
  EXPECT_FALSE(form->Tabellen->Grid3D2CB->isChecked());
  form->Tabellen->Grid3D2CB->click();
  EXPECT_FALSE(form->Tabellen->Grid3D1CB->isChecked());
  EXPECT_FALSE(book.Opties.FixedGridCellShadow);
}

TEST_F(OptiesFormTest, RibbonPageChangesOptionsColoursAndTheKey) {
  // Two different colours make a gradient, so the box opens ticked. There is no separate flag in
  // this test: equal colours mean no gradient.
  program.RibGradientColor1 = 0xFFFFFF;
  program.RibGradientColor2 = 0xE0E0E0;
  auto form = Open(opRibbons);
  EXPECT_TRUE(form->Ribbons->RibGradientCB->isChecked());
  EXPECT_EQ(form->Ribbons->KeyLabel->text(), "32");

  form->Ribbons->ToolbarLocBut->click();  // nothing chosen
  EXPECT_EQ(host.LastBox().message, kNoToolbarLocationWarning);
  // The list is one ahead of the stored value: index 4 is stored as 3, for ribbon 1 and ribbon 12
  // alike.
  form->Ribbons->ToolbarLocCB->setCurrentIndex(4);  // "Rechts"
  form->Ribbons->ToolbarLocBut->click();
  EXPECT_EQ(ribbons[2].Value, 3);
  EXPECT_EQ(ribbons[3].Value, 3);  // every ribbon
  form->Ribbons->HintsOffRB->click();
  EXPECT_EQ(ribbons[0].Value, 0);

  nextColor = 0x00C0C0;
  form->Ribbons->RibColor2But->click();
  EXPECT_EQ(program.RibGradientColor2, 0x00C0C0);
  EXPECT_EQ(program.RibGradientColor1, 0xFFFFFF);
  // Switching the gradient off copies the first colour over the second, so the 0x00C0C0 chosen
  // just before is replaced by 0xFFFFFF.
  form->Ribbons->RibGradientCB->click();  // off: one colour
  EXPECT_EQ(program.RibGradientColor2, 0xFFFFFF);
  EXPECT_FALSE(form->Ribbons->BBarGradientCB->isChecked());

  form->Ribbons->KeyEd->setFocus();
  // The label shows the key's code: 32 is the space bar, 75 the letter K. An arrow key has no
  // printable character, so it brings a message and leaves 75 in place.
  QTest::keyClick(form->Ribbons->KeyEd, Qt::Key_K, Qt::NoModifier);
  EXPECT_EQ(form->Ribbons->KeyLabel->text(), "75");
  const std::size_t boxes = host.Count();
  QTest::keyClick(form->Ribbons->KeyEd, Qt::Key_Left, Qt::NoModifier);
  EXPECT_EQ(host.Count(), boxes + 1);
  EXPECT_EQ(host.LastBox().message, kPrintableKeysOnly);
  EXPECT_EQ(form->Ribbons->KeyLabel->text(), "75");
  test::SaveShot(form.get(), "opties_ribbons_changed");
  form->OKBut->click();
  EXPECT_EQ(book.Opties.KeyNr, 75);
}

TEST_F(OptiesFormTest, NamesChangeOnlyWithOk) {
  auto form = Open(opBenaming);
  EXPECT_EQ(form->Benaming->BronNamesGrid->rowCount(), 14);
  EXPECT_EQ(form->Benaming->GroepNamesGrid->rowCount(), 5);
  // AllNamesBut asks two questions, the name for In and the one for Uit. The flag says whether the
  // question is closed with OK, and a Cancel on the second also drops the answer to the first.
  host.AnswerInput("Erbij", true);
  host.AnswerInput("Eraf", false);
  form->Benaming->AllNamesBut->click();  // the second question cancelled: nothing changes
  EXPECT_EQ(form->Benaming->BronNamesGrid->item(1, 1)->text(), QStr(session.BrontypeInUitNamen[1].In));
  host.AnswerInput("Erbij", true);
  host.AnswerInput("Eraf", true);
  form->Benaming->AllNamesBut->click();
  EXPECT_EQ(form->Benaming->GroepNamesGrid->item(4, 2)->text(), "Eraf");
  // The grids are a working copy; the session's names are written by OK.
  EXPECT_NE(session.BrontypeInUitNamen[1].In, "Erbij");  // not before OK
  // Typed over the "Eraf" just filled in. The name is cut to 20 characters on storing, which
  // leaves "Aflossing van de hyp".
  form->Benaming->BronNamesGrid->item(2, 2)->setText("Aflossing van de hypotheek");
  form->OKBut->click();
  EXPECT_EQ(session.BrontypeInUitNamen[1].In, "Erbij");
  EXPECT_EQ(session.BrontypeInUitNamen[2].Uit, "Aflossing van de hyp");
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(OptiesFormTest, ButtonPageStoresAYearWhenAnotherIsChosen) {
  auto form = Open(opButtons);
  EXPECT_EQ(form->Buttons->ShownYear(), kYear);
  EXPECT_TRUE(form->Buttons->MBSRG->button(1)->isChecked());
  form->Buttons->MBSRG->button(2)->click();  // 44 + 4 x 19 becomes 50 + 4 x 19 on sub-page 1
  EXPECT_EQ(form->Buttons->SampleBut1->Look().ButtonStyle, 2);
  form->Buttons->ButColorCB->setCurrentIndex(5);  // the worksheet
  nextColor = 0x203040;
  form->Buttons->ButColorBut->click();
  test::SaveShot(form.get(), "opties_buttons_changed");
  // Queued before the year changes, because leaving 2024 with a changed style raises the question
  // whether the buttons should move along.
  host.Answer(mrYes);
  // Sets the year and then calls the handler by hand, in place of a click on the selector.
  form->Buttons->BJYS->SetYearsel(2023);
  form->Buttons->BJYS->OnClick();
  EXPECT_EQ(host.LastBox().message, kMoveButtonsQuestion);
  EXPECT_EQ(form->Buttons->ShownYear(), 2023);
  EXPECT_EQ(YearButtonStyleOf(tables, kYear).ButtonStyle, 2);
  EXPECT_EQ(YearButtonStyleOf(tables, kYear).BackgroundColor, 0x203040);
  // Positions grow with the height of the buttons: 44 + 4 x 19 = 120 becomes 50 + 4 x 19 = 126,
  // and 400 x 126 / 120 = 420.
  EXPECT_EQ(book.Bronnen[salaris].ButtonY[Slot(kYear)], 420);
  EXPECT_EQ(book.Opties.ColorBackGround, 0x203040);  // 2024 is the last year
  EXPECT_TRUE(form->Buttons->MBSRG->button(1)->isChecked());    // 2023 as it was

  // A change to 2023, the year now shown. It has not been stored by a change of year, so Cancel
  // drops it and the width stays 1800.
  form->Buttons->XUD->setValue(2500);
  form->CancelBut->click();  // a year stored by choosing another stays stored
  EXPECT_EQ(YearButtonStyleOf(tables, kYear).ButtonStyle, 2);
  EXPECT_EQ(tables.YearSheetSizes[Slot(2023)].Breedte, 1800);
}

TEST_F(OptiesFormTest, AllButtonsIsAskedOnceAndOkStoresTheShownYear) {
  auto form = Open(opButtons);
  // "Nee" puts the choice back on new buttons. The second click is not asked again and stands, so
  // the font below goes to existing buttons as well.
  host.Answer(mrNo);
  form->Buttons->AllButRB->click();
  EXPECT_TRUE(form->Buttons->NewOnlyRB->isChecked());
  form->Buttons->AllButRB->click();  // asked once per window
  EXPECT_TRUE(form->Buttons->AllButRB->isChecked());
  EXPECT_EQ(host.Count(), 1u);
  form->Buttons->ButFontCB->setCurrentIndex(0);
  form->Buttons->ButFontBut->click();
  form->Buttons->YUD->setValue(1400);
  form->OKBut->click();
  EXPECT_EQ(book.Opties.DefButFont, nextFont);
  // Fonts of buttons are kept as raw bytes, per year for a source and once for a group, so they
  // are decoded before the comparison.
  EXPECT_EQ(ReadFontRecord(book.Bronnen[betaal].ButtonFont[Slot(kYear)].data()), nextFont);
  EXPECT_EQ(ReadFontRecord(book.Groepen[groep].ButtonFont.data()), nextFont);
  EXPECT_EQ(tables.YearSheetSizes[Slot(kYear)].Hoogte, 1400);
}

TEST_F(OptiesFormTest, DesignResolutionWarnsOnLeavingAndOkKeepsBadValuesOut) {
  auto form = Open(opButtons);
  form->Buttons->PPIEd->setText("500");
  // Return ends the editing of the field, which brings the warning before OK is pressed. OK then
  // leaves the stored value at 0 instead of taking over 500.
  QTest::keyClick(form->Buttons->PPIEd, Qt::Key_Return);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, kDesignPPIWarning);
  form->OKBut->click();
  EXPECT_EQ(book.Opties.DesignPPI, 0);
}

TEST_F(OptiesFormTest, ChoosingASkinSwitchesTheStyleAndAdaptsTheColours) {
  std::string switched;
  // Plays the part of the real style switch: it fills in the dark mode and the theme colours,
  // which the window reads after the call to adapt the table and ribbon colours.
  ctx.callUps.SwitchStyle = [&](const std::string& style) {
    switched = style;
    session.Regional.DarkMode = 1;
    session.Regional.DarkModeSetting = 1;
    session.Regional.ThemeColors = {0xF0F0F0, 0x303030, 0x505050, 0x202020, 0x404040};
  };
  auto form = Open(opWeergave);
  ASSERT_EQ(form->Weergave->SkinCB->count(), 3);
  EXPECT_EQ(form->Weergave->SkinCB->itemText(0), kNoSkinItem);
  // Ticked before the skin is chosen, since the colours are adapted during that choice and not at
  // OK.
  form->Weergave->AdjustTabColorsCB->setChecked(true);
  form->Weergave->SkinCB->setCurrentIndex(2);
  EXPECT_EQ(switched, "Carbon");
  // Stays set while the window is open after a switch of style; OK clears it.
  EXPECT_TRUE(program.StyleSwitching);
  EXPECT_EQ(program.Skin, "Carbon");
  EXPECT_EQ(book.Opties.ColorGridcell, 0x202020);  // the style's window colour
  EXPECT_EQ(book.Opties.ColorGridSelCell, 0x800000);  // light text: the dark set
  EXPECT_EQ(program.RibGradientColor2, 0x404040);
  EXPECT_FALSE(form->Ribbons->RibFontBut->isEnabled());
  test::SaveShot(form.get(), "opties_weergave_skin");
  form->OKBut->click();
  EXPECT_FALSE(program.StyleSwitching);
}

TEST_F(OptiesFormTest, DefaultsButtonWritesTheFileAndKeepsTheWindowOpen) {
  auto form = Open(opAlgemeen);
  // Changed in the window without OK, to show that the defaults file takes the values as they
  // stand on the pages.
  form->Algemeen->SnapOnCB->setChecked(false);
  form->DefaultBut->click();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(host.LastBox().message, "Standaard instellingen opgeslagen.");
  const std::string bytes = test::ReadFileBytes(folders.GrafOptFolder + "KVDEFHC.SET");
  // The file is exactly one options record. The size is checked with an ASSERT because ReadOpties
  // gets a bare pointer without a length.
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kOptiesSize));
  const TOpties stored = ReadOpties(reinterpret_cast<const uint8_t*>(bytes.data()));
  EXPECT_FALSE(stored.SnapOn);
  form->reject();
}

TEST_F(OptiesFormTest, ClearingTheRecentListAndTheMarginsOfAllWindows) {
  // Neither entry is the open book. Clearing empties the list and then puts the open book in it,
  // so Count ends at 1 and not at 0.
  recent.Count = 2;
  recent.Files = {"Oud.KVD", "Ouder.KVD", "", ""};
  session.DataFolder = folders.StdDataFolder;
  session.DataFileName = "Huis.KVD";
  int refills = 0;
  ctx.callUps.RecentFilesChanged = [&]() { ++refills; };
  auto form = Open(opAlgemeen);
  form->Algemeen->Button11->click();
  EXPECT_EQ(recent.Count, 1);
  EXPECT_EQ(recent.Files[0], "Huis.KVD");
  EXPECT_EQ(refills, 1);
  EXPECT_EQ(host.LastBox().message, kRecentListCleared);

  form->PageControl1->setCurrentIndex(opPrinten);
  form->Printen->TMarginUD->setValue(40);
  form->Printen->AllMarginsBut->click();
  // Reads the margin straight from the raw record of one other window: a 32-bit number from byte
  // 27 on. It is there before the window closes, so the Cancel below comes too late for it.
  EXPECT_EQ(GetInt32(tables.PrintSettingsTable[37].data() + 27), 40);  // the top margin
  form->Printen->HeaderFontBut->click();  // at once, not undone by Cancel
  form->CancelBut->click();
  EXPECT_EQ(book.Opties.PrintHeaderFont, nextFont);
}

}  // namespace
}  // namespace kv
