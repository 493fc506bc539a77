// The chart window in the running program: the options window's "Test Grafiek" shows a year of
// the weather station's days in it, its series switches are kept in the book's window data,
// "Opslaan als PNG" writes a PNG picture whatever the name's extension, a pie chart offers
// neither grid lines nor zoom; the transaction list's "Saldoverloop" shows a source's balance
// course in it; the window's ribbon, its keyboard key, page and stored state.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "MainCommandsFixture.h"
#include "engine/components/chart/KVGrafForm.h"
#include "engine/consumption/KVWeather.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/chart/TGrafDataUnit.h"
#include "ui/components/chart/TLoadImageForm.h"
#include "ui/components/chart/TOptionsForm.h"
#include "ui/components/chart/TSerieOrderForm.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/controls/TYearSelector.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/mainwindow/TOptiesForm.h"
#include "ui/mainwindow/opties/TOptiesKNMIPage.h"
#include "ui/transactions/TKZOverlijstForm.h"

namespace kv {
using test::MainCommands;

namespace {

// Writes the current weather file of the settings folder with De Bilt's days of `year`: day d
// (from 0) has a temperature of d tenths, wind 30 and sunshine 55 tenths.
void WriteWeatherYear(const std::string& folder, int year) {
  const int32_t from = static_cast<int32_t>(EncodeDate(year, 1, 1));
  std::vector<TWeatherDay> days;
  for (int d = 0; d < DaysInAYear(year); ++d) days.push_back({static_cast<int16_t>(d), 30, 55});
  ASSERT_TRUE(WriteWeatherFile(folder + (year >= 2011 ? "tempdata.dat" : "tempdata19802010.dat"), {{260, {from, days}}}));
}

// Opens the options window from "&Instellingen", clicks "Test Grafiek" and hands the chart
// window to `act` (which closes it); the options window is cancelled afterwards.
void TestGrafiek(TKasvoloMainForm& form, std::function<void(TGrafForm*)> act, int* year = nullptr) {
  bool chartShown = false;
  test::WhenModalShows([&, act](QWidget* w) {
    auto* options = qobject_cast<TOptiesForm*>(w);
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->KNMI->TestChartBut->isEnabled());
    if (year) *year = options->KNMI->WeatherYS->Yearsel();
    test::WhenModalShows([&, act](QWidget* c) {
      auto* chart = qobject_cast<TGrafForm*>(c);
      ASSERT_NE(chart, nullptr);
      chartShown = true;
      act(chart);
      if (chart->isVisible()) chart->reject();
    });
    options->KNMI->TestChartBut->click();
    options->CancelBut->click();
  });
  MainAction(&form, "ChangeSettings")->trigger();
  EXPECT_TRUE(chartShown);
}

}  // namespace

TEST_F(MainCommands, TestGrafiekShowsTheStationsYearInTheChartWindowAndKeepsItsSeriesSwitches) {
  auto form = Start({book});
  const std::string folder = form->run.Folders.GrafOptFolder;
  const int year = form->run.session.SelBoekjaar;
  WriteWeatherYear(folder, year);
  form->run.book.Opties.WeatherStation = 260;
  const std::size_t boxesBefore = host.Boxes().size();

  TestGrafiek(*form, [&](TGrafForm* chart) {
    EXPECT_EQ(chart->windowTitle(), "KNMI data demo grafiek");
    const TGrafIt& g = chart->GrafitBox1->GrafIt();
    EXPECT_NE(g.SettingsFileName.find("weatherdemo.gof"), std::string::npos);
    ASSERT_EQ(g.Data.NumberOfSeries, 3);
    ASSERT_EQ(g.Data.PointsPerSeries, DaysInAYear(year));
    // Day 41 (10 February): 4.1 degrees, 3 m/s wind, 5.5 hours of sun.
    EXPECT_DOUBLE_EQ(g.Data.X(1, 42), EncodeDate(year, 2, 11));
    EXPECT_DOUBLE_EQ(g.Data.Y(1, 42), 4.1);
    EXPECT_DOUBLE_EQ(g.Data.Y(2, 42), 3.0);
    EXPECT_DOUBLE_EQ(g.Data.Y(3, 42), 5.5);
    EXPECT_EQ(g.Data.SerieNames[1], "Temperatuur (\xC2\xB0" "C)");
    EXPECT_EQ(g.Data.ShownTitles.YTitle, "Temperatuur, Wind, Zonneschijn");
    EXPECT_EQ(g.Data.ShownTitles.XTitle, "Datum");
    EXPECT_TRUE(chart->SeriesPanel->isVisible());
    EXPECT_EQ(chart->SerieCheckBoxes[2]->text(), "Zonneschijn");
    EXPECT_EQ(chart->SerieCheckBoxes[3]->text(), "-");
    EXPECT_FALSE(chart->SerieCheckBoxes[3]->isEnabled());
    test::SaveShot(chart, "chart_weather");
    // Switching "Zonneschijn" off hides series 3 at once.
    chart->SerieCheckBoxes[2]->click();
    EXPECT_EQ(g.Settings.SerieVisible[3], 0);
    EXPECT_TRUE(test::RunUntil([&]() { return !chart->GrafitBox1->Bitmap().isNull(); }));
  });
  // No box: the layout file and the weather file were found.
  EXPECT_EQ(host.Boxes().size(), boxesBefore) << host.Messages().back();
  // The window's entry (window 4) keeps the switches: the next chart opens with series 3 off.
  const TFormDataEntry& entry = FormDataEntry(form->run.book.Tables.FormDataTable, kGrafFormTag);
  EXPECT_EQ(entry[kFdInUse], 1);
  EXPECT_EQ(entry[21], 0);
  EXPECT_EQ(entry[17], 1);
  TestGrafiek(*form, [&](TGrafForm* chart) {
    EXPECT_FALSE(chart->SerieCheckBoxes[2]->isChecked());
    EXPECT_TRUE(chart->SerieCheckBoxes[0]->isChecked());
    EXPECT_EQ(chart->GrafitBox1->GrafIt().Settings.SerieVisible[3], 0);
    // All four off: the next opening shows "Inkomsten" (here "Temperatuur").
    chart->SerieCheckBoxes[0]->click();
    chart->SerieCheckBoxes[1]->click();
  });
  TestGrafiek(*form, [&](TGrafForm* chart) {
    EXPECT_TRUE(chart->SerieCheckBoxes[0]->isChecked());
    EXPECT_FALSE(chart->SerieCheckBoxes[1]->isChecked());
    EXPECT_EQ(chart->GrafitBox1->GrafIt().Settings.SerieVisible[1], 1);
  });
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheChartWindowSavesItsVectorPictureAsTheSvgItIs) {
  auto form = Start({book});
  WriteWeatherYear(form->run.Folders.GrafOptFolder, form->run.session.SelBoekjaar);
  std::string caption, proposed;
  fs::path written;
  TestGrafiek(*form, [&](TGrafForm* chart) {
    caption = chart->Graf_Opslaan_EMF->text().toStdString();
    test::WhenModalShows([&](QWidget* w) {
      auto* save = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(save, nullptr);
      proposed = save->findChild<QLineEdit*>("fileNameEdit")->text().toStdString();
      written = dir / ("weer" + proposed);
      save->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(written.string()));
      static_cast<QDialog*>(save)->accept();
    });
    chart->Graf_Opslaan_EMF->trigger();
  });
  EXPECT_EQ(caption, "Opslaan\r\nals SVG");
  ASSERT_GE(proposed.size(), 4u);
  EXPECT_EQ(proposed.substr(proposed.size() - 4), ".svg") << proposed;
  ASSERT_TRUE(fs::exists(written)) << written;
  QFile f(QString::fromStdString(written.string()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("<svg")) << "the file is the SVG its name says";
  // The desktop's own programs are named as this desktop has them.
  for (const char* name : {"StartKladBlok", "StartWinExplorer"})
    EXPECT_FALSE(Action(*form, name)->text().contains("Windows")) << name << ": " << Action(*form, name)->text().toStdString();
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheChartWindowSavesAPngUnderAnyNameAndAPieChartHasNoGridLinesNorZoom) {
  auto form = Start({book});
  WriteWeatherYear(form->run.Folders.GrafOptFolder, form->run.session.SelBoekjaar);
  const fs::path picture = dir / "weer.jpg";
  TestGrafiek(*form, [&](TGrafForm* chart) {
    EXPECT_TRUE(chart->Graf_Opslaan_PNG->isEnabled());
    ChooseFile(picture.string());
    chart->Graf_Opslaan_PNG->trigger();
    ASSERT_TRUE(fs::exists(picture));
    QFile f(QString::fromStdString(picture.string()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    // Saving again under the same name asks first; "Nee" leaves the file.
    const auto size = fs::file_size(picture);
    host.Answer(mrNo);
    ChooseFile(picture.string());
    chart->Graf_Opslaan_BMP->trigger();
    EXPECT_EQ(fs::file_size(picture), size);
    EXPECT_EQ(host.LastBox().message, "Het bestand " + picture.string() + " bestaat al! Wilt u deze overschrijven?");

    EXPECT_TRUE(chart->GridlijnenPanel->isVisible());
    EXPECT_TRUE(chart->ZoomTab->TabVisible());
    chart->GrafitBox1->GrafIt().Settings.GraphType = static_cast<uint8_t>(TGChartType::Pie);
    chart->UpdateActions();
    EXPECT_FALSE(chart->GridlijnenPanel->isVisible());
    EXPECT_FALSE(chart->ZoomTab->TabVisible());
    EXPECT_TRUE(chart->Graf_Opties_Taart->property("Tag").toInt() == 8);
    // The line/bar switch without a settings file of that kind does nothing.
    chart->Graf_type_bar->trigger();
    EXPECT_FALSE(chart->Graf_type_bar->isChecked());
  });
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, SaldoverloopOfASourceListShowsItsBalanceCourseInTheChartWindow) {
  auto form = Start({book});
  bool chartShown = false, listShown = false;
  int rows = 0;
  double lastBalance = 0, listEnd = 0;
  test::WhenModalShows([&](QWidget* w) {
    auto* list = qobject_cast<TKZOverlijstForm*>(w);
    ASSERT_NE(list, nullptr);
    listShown = true;
    rows = list->List.RowCount();
    listEnd = list->List.EindSaldo;
    if (rows >= 2) {
      test::WhenModalShows([&](QWidget* c) {
        auto* chart = qobject_cast<TGrafForm*>(c);
        ASSERT_NE(chart, nullptr);
        chartShown = true;
        EXPECT_EQ(chart->windowTitle(), "Saldo verloop");
        const TGrafIt& g = chart->GrafitBox1->GrafIt();
        EXPECT_NE(g.SettingsFileName.find("BronSaldoVerl.gof"), std::string::npos);
        EXPECT_EQ(g.Data.NumberOfSeries, 4);
        EXPECT_EQ(g.Data.ShownTitles.Header1, "Bron " + list->List.book.Bronnen[list->List.BronNr].Naam);
        lastBalance = g.Data.Y(3, g.Data.LastPoint[3]);
        EXPECT_EQ(chart->SerieCheckBoxes[3]->text(), "Bedragen");
        test::SaveShot(chart, "chart_saldoverloop");
        chart->reject();
      });
      list->SladoVerloopGrafiek->trigger();
    }
    list->reject();
  });
  MainAction(form.get(), "Bron_OSList")->trigger();
  ASSERT_TRUE(test::RunUntil([&]() { return listShown; }, test::kPatienceMs));
  ASSERT_GE(rows, 2) << "the sample book's first source has too few transactions";
  EXPECT_TRUE(chartShown);
  EXPECT_NEAR(lastBalance, listEnd, 0.005);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheChartWindowsOptionDataAndOpenCommandsOpenTheirDialogs) {
  auto form = Start({book});
  WriteWeatherYear(form->run.Folders.GrafOptFolder, form->run.session.SelBoekjaar);
  std::vector<std::string> seen;
  TestGrafiek(*form, [&](TGrafForm* chart) {
    // An option command opens the options dialog on its own page; Escape leaves the chart as it was.
    const std::string title = chart->GrafitBox1->GrafIt().Data.ShownTitles.Header1;
    test::WhenModalShows([&](QWidget* w) {
      auto* options = qobject_cast<TOptionsForm*>(w);
      ASSERT_NE(options, nullptr);
      seen.push_back("opties");
      EXPECT_EQ(options->PageControl1->currentIndex(), chart->Graf_Opties_Titels->property("Tag").toInt());
      // Its "Volgorde" shows the chart's series in their order.
      test::WhenModalShows([&](QWidget* d) {
        auto* order = qobject_cast<TSerieOrderForm*>(d);
        ASSERT_NE(order, nullptr);
        seen.push_back("volgorde");
        ASSERT_GE(order->ListBox1->count(), 3);
        EXPECT_EQ(order->ListBox1->item(0)->text().toStdString().rfind("Temperatuur", 0), 0u);
        order->Button1->click();
      });
      options->VolgordeBut->click();
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(options, &escape);
      if (options->isVisible()) options->reject();
    });
    chart->Graf_Opties_Titels->trigger();
    EXPECT_EQ(chart->GrafitBox1->GrafIt().Data.ShownTitles.Header1, title);
    // "Gegevens" shows the chart's data.
    test::WhenModalShows([&](QWidget* w) {
      auto* data = qobject_cast<TGrafDataUnit*>(w);
      ASSERT_NE(data, nullptr);
      seen.push_back("gegevens");
      EXPECT_GT(data->DataGrid->Model().GetRows(), 1);
      data->SluitenBut->click();
    });
    chart->Graf_Show_data->trigger();
    // "Openen" shows the picture viewer without its import button.
    test::WhenViewerShows([&](TLoadImageForm* viewer) {
      seen.push_back("openen");
      EXPECT_FALSE(viewer->ImpBut->isVisible());
      EXPECT_FALSE(viewer->ImpInfoPanel->isVisible());
    });
    chart->Graf_openen->trigger();
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"opties", "volgorde", "gegevens", "openen"}));
  form->run.SaveOnClose = false;
  form->close();
}

namespace {

// The key that goes to the chart window as a person presses it: to its focused control, or to
// the window when none has the focus.
void MainChartsReleaseKey(TGrafForm* chart, int key) {
  QWidget* target = QApplication::focusWidget();
  if (!target || target->window() != chart) target = chart;
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

std::vector<std::string> MainChartsGroups(const TRibPage* page) {
  std::vector<std::string> groups;
  for (const TRibPanel* p : page->Panels()) groups.push_back(p->RibGroupName() + (p->isHidden() ? " -" : ""));
  return groups;
}

}  // namespace

TEST_F(MainCommands, TheChartWindowsRibbonHasItsPagesGroupsAndKeyboardKeyAndKeepsItsPageAndState) {
  auto form = Start({book});
  WriteWeatherYear(form->run.Folders.GrafOptFolder, form->run.session.SelBoekjaar);
  TOpties& o = form->run.book.Opties;
  o.KeyControl = true;
  o.KeyNr = 0x4B;  // K
  o.GrafFormRibbonTabsel = 0;
  TestGrafiek(*form, [&](TGrafForm* chart) {
    TRibPageControl& ribbon = *chart->RibPageControl1;
    ASSERT_EQ(ribbon.PageCount(), 2);
    EXPECT_EQ(chart->GrafiekTab->Caption(), "Grafiek");
    EXPECT_EQ(chart->ZoomTab->Caption(), "Zoom");
    EXPECT_EQ(ribbon.ActivePageIndex(), 0);
    // The weather demo shows its series; the chart type and the distribution are not its own.
    EXPECT_EQ(MainChartsGroups(chart->GrafiekTab), (std::vector<std::string>{"Opties", "Instellingen", "Gridlijnen", "Grafiek",
                                                                    "Grafiektype -", "Series", "Verdeling -"}));
    EXPECT_EQ(MainChartsGroups(chart->ZoomTab), std::vector<std::string>{"Zoom en Schuiven"});
    // The buttons run the window's actions; "Opties" and "Opslaan als EMF" drop down their lists.
    auto* optionsBut = chart->findChild<TRibSpeedButton*>("Graf_Opties_OptiesButton");
    ASSERT_NE(optionsBut, nullptr);
    EXPECT_EQ(optionsBut->Action(), chart->Graf_Opties_Opties);
    EXPECT_EQ(optionsBut->RibPopupActionlist().size(), 10u);
    auto* saveBut = chart->findChild<TRibSpeedButton*>("Graf_Opslaan_EMFButton");
    ASSERT_NE(saveBut, nullptr);
    EXPECT_EQ(saveBut->RibPopupActionlist().back(), chart->Graf_Opslaan_Opties);
    EXPECT_EQ(chart->SerieCheckBoxes[0]->parentWidget(), chart->SeriesPanel);
    EXPECT_EQ(ControlAction(chart->SerieCheckBoxes[0]), chart->Graf_series[0]);
    // The settings' ribbon colours and key are on the ribbon; the program runs light, so the
    // actions show their light pictures.
    EXPECT_TRUE(ribbon.KeyBoardControl());
    EXPECT_TRUE(ribbon.IsKeyBoardControlKey(Qt::Key_K));
    EXPECT_LT(ActionImageIndex(chart->Graf_Printen), chart->PNGImageList->Count() / 2);
    test::SaveShot(chart, "chart_ribbon");
    // The key switches the ribbon's keyboard control on and, released again, off.
    MainChartsReleaseKey(chart, Qt::Key_K);
    EXPECT_TRUE(ribbon.KeyboardMode());
    MainChartsReleaseKey(chart, Qt::Key_K);
    EXPECT_FALSE(ribbon.KeyboardMode());
    // The user hides "Instellingen" and leaves on the "Zoom" page.
    host.Answer(mrYes);
    ribbon.AskHidePanel(chart->InstellingenPanel);
    EXPECT_TRUE(chart->InstellingenPanel->isHidden());
    ribbon.SetActivePageIndex(1);
  });
  EXPECT_EQ(o.GrafFormRibbonTabsel, 1);
  // The ribbon's state is in the program's table under the window's number; the groups the
  // chart hid itself are not.
  std::vector<std::string> hidden;
  for (const RibSetting& e : form->run.RibSettings.EntriesOf(kGrafFormTag))
    if (e.Kind == rskHiddenPanel) hidden.push_back(e.Name);
  EXPECT_EQ(hidden, std::vector<std::string>{"InstellingenPanel"});
  TestGrafiek(*form, [&](TGrafForm* chart) {
    EXPECT_EQ(chart->RibPageControl1->ActivePageIndex(), 1);
    EXPECT_TRUE(chart->InstellingenPanel->isHidden());
    EXPECT_FALSE(chart->SeriesPanel->isHidden());
    test::SaveShot(chart, "chart_ribbon_zoom");
    // A pie chart hides the "Zoom" page; that is the chart's doing, not stored as the user's.
    chart->GrafitBox1->GrafIt().Settings.GraphType = static_cast<uint8_t>(TGChartType::Pie);
    chart->UpdateActions();
    EXPECT_FALSE(chart->ZoomTab->TabVisible());
    EXPECT_EQ(chart->RibPageControl1->ActivePageIndex(), 0);
  });
  for (const RibSetting& e : form->run.RibSettings.EntriesOf(kGrafFormTag)) EXPECT_NE(e.Kind, rskHiddenPage) << e.Name;
  TestGrafiek(*form, [&](TGrafForm* chart) { EXPECT_TRUE(chart->ZoomTab->TabVisible()); });
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
