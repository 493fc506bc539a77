// Chart pictures, the data view, the options dialog, the series order and the picture windows,
// driven as a person would from a chart control: the files written, what the dialogs change and
// what they leave alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "GuiTestUtil.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/components/chart/GrafItExport.h"
#include "engine/components/chart/KVImageSizes.h"
#include "ui/components/chart/GrafItPicture.h"
#include "ui/components/chart/TGrafDataUnit.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/chart/TLoadImageForm.h"
#include "ui/components/chart/TOptionsForm.h"
#include "ui/components/chart/TSerieOrderForm.h"
#include "ui/components/chart/TThumbNailForm.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/grid/TKVGrid.h"

namespace kv {
namespace {

using test::WhenModalShows;

// The program around the dialogs keeps the chart settings in this test's own folder.
class TChartFolderHost final : public TFormHost {
public:
  // SetUp fills it with a trailing slash, and it is handed out exactly as stored.
  std::string Folder;
  std::string ChartSettingsFolder() const override { return Folder; }
};

// Every test starts from a shown line chart of three series with six points. The call that opens a
// dialog returns only once that dialog is closed, so a test first registers its steps with
// WhenModalShows and those steps must also close the dialog.
class ChartDialogs : public ::testing::Test {
protected:
  void SetUp() override {
    host_.Folder = dir.Path().string() + "/";
    // Read before the new host goes in, so that TearDown can put it back. host_ dies with the
    // fixture, and leaving it installed would leave the program pointing at a dead object.
    previousHost_ = &FormHost();
    InstallFormHost(&host_);
    box = std::make_unique<TGrafitBox>();
    box->resize(500, 350);
    box->SetGraphType(TGChartType::Line);
    box->SetSerieNames({"Inkomsten", "Uitgaven", "Saldo"});
    ASSERT_TRUE(box->InitData(3, 6, false));
    TGrafIt& g = box->GrafIt();
    // Each value tells its series and point: series 2 at point 3 is 2 * 100 + 3 * 10 = 230. Both
    // count from 1, and no two values are equal, so a moved or swapped series can be recognised by
    // its numbers.
    for (int s = 1; s <= 3; ++s)
      for (int p = 1; p <= 6; ++p) g.SetValue(s, p, s * 100 + p * 10);
    g.Data.DefaultTitles.Header1 = "Saldo verloop";
    box->UpdateTitles();
    box->PrepareGraph(true);
    box->show();
    box->repaint();
  }
  void TearDown() override { InstallFormHost(previousHost_); }
  TGrafIt& G() { return box->GrafIt(); }

  TChartFolderHost host_;
  TFormHost* previousHost_ = nullptr;
  // Not to be confused with host_, which only supplies the settings folder. This one stands in for
  // the message boxes: it gives the answers queued by a test and keeps the messages for checking.
  ScriptedDialogHost host;
  test::TempDir dir;
  // Declared last, so it is destroyed before the other members, though after TearDown has already
  // put the previous form host back.
  std::unique_ptr<TGrafitBox> box;
};

TEST_F(ChartDialogs, PicturesOpenInAnImageViewer) {
  struct Case { const char* name; uint8_t format; const char* reader; };
  // The pictures are asked for at 960 by 480 while the chart on screen is 500 by 350, so the size
  // check below fails if an export takes the widget's size instead of the requested one.
  const Case cases[] = {{"grafiek.png", cpfPng, "png"}, {"grafiek.bmp", cpfBitmap, "bmp"}, {"grafiek.gif", cpfGif, "gif"}};
  for (const Case& c : cases) {
    const std::string file = (dir / c.name).string();
    ASSERT_TRUE(ExportChartPicture(*box, file, c.format, 960, 480, 100, false)) << c.name;
    QImageReader reader(QString::fromStdString(file));
    EXPECT_EQ(reader.format().toStdString(), c.reader) << c.name;
    const QImage img = reader.read();
    ASSERT_FALSE(img.isNull()) << c.name;
    EXPECT_EQ(img.size(), QSize(960, 480)) << c.name;
    // The chart is in the picture: the navy title font and more than the white background.
    int notWhite = 0;
    // Looks at every fourth pixel both ways, 240 * 120 = 28800 samples. The mask drops the alpha
    // byte, so only colour counts; a blank white picture would give 0.
    for (int y = 0; y < img.height(); y += 4)
      for (int x = 0; x < img.width(); x += 4) notWhite += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(notWhite, 200) << c.name;
    // Checked inside the loop, so each export has to report its own file and not merely the last
    // one.
    EXPECT_EQ(host.LastBox().message, "Grafiek bewaard als " + file);
  }
  test::SaveShot(box.get(), "chart_export_screen");
}

TEST_F(ChartDialogs, VectorPictureIsSvgSizedInMillimetres) {
  const std::string file = (dir / "grafiek.emf").string();
  // The file holds SVG text although its name ends in .emf. At 96 pixels to the inch, 960 pixels
  // are 10 inches or 254 mm, and 480 are 5 inches or 127 mm.
  ASSERT_TRUE(ExportChartPicture(*box, file, cpfMetafile, 960, 480, 50, false));
  QFile f(QString::fromStdString(file));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString svg = QString::fromUtf8(f.readAll());
  // The pattern takes "254mm" as well as "254.000mm", so the number of decimals written does not
  // matter.
  EXPECT_TRUE(svg.contains(QRegularExpression("width=\"254(\\.0*)?mm\""))) << svg.left(400).toStdString();
  EXPECT_TRUE(svg.contains(QRegularExpression("height=\"127(\\.0*)?mm\""))) << svg.left(400).toStdString();
  EXPECT_TRUE(svg.contains("Saldo verloop"));
  QSvgRenderer renderer(QString::fromStdString(file));
  EXPECT_TRUE(renderer.isValid());
  // The viewer reads what the program writes under the metafile name.
  EXPECT_FALSE(LoadPictureFile(file).isNull());
}

TEST_F(ChartDialogs, ClipboardExportTellsTheUser) {
  // The empty file name is what sends the picture to the clipboard instead of a file.
  ASSERT_TRUE(ExportChartPicture(*box, "", cpfPng, 300, 200, 100, false));
  EXPECT_EQ(host.LastBox().message, "Grafiek naar het klembord gekopieerd.");
}

// ---- The options dialog ----

TEST_F(ChartDialogs, EscapeAndAnnulerenDiscardOkApplies) {
  // "Escape" is sent as a key press; the other two are object names by which the button is looked
  // up in the dialog.
  struct Case { const char* how; bool applied; };
  const Case cases[] = {{"Escape", false}, {"AnnulerenBut", false}, {"OKBut", true}};
  for (const Case& c : cases) {
    // Set again in each round, so that unticking the box is a real change from 1 to 0 whatever the
    // round before left behind.
    G().Settings.HorGridLines = 1;
    // A failing ASSERT inside the handler leaves only the handler, not the test. This flag,
    // checked after the dialog has closed, shows that the steps ran to their end.
    bool answered = false;
    WhenModalShows([&](QWidget* w) {
      auto* form = qobject_cast<TOptionsForm*>(w);
      ASSERT_NE(form, nullptr);
      EXPECT_EQ(form->PageControl1->currentIndex(), int{opGrid});
      form->HorizontaalCB->setChecked(false);
      form->TitleEdits[0]->setText("Mijn titel");
      // setText alone does not emit editingFinished; Qt does that when the user presses Enter or
      // leaves the field. The test emits it so that the form takes the title over.
      emit form->TitleEdits[0]->editingFinished();
      if (std::string(c.how) == "Escape") QTest::keyClick(form, Qt::Key_Escape);
      else form->findChild<QPushButton*>(c.how)->click();
      answered = true;
    });
    const bool ok = ShowChartOptions(*box, opGrid);
    ASSERT_TRUE(answered) << c.how;
    EXPECT_EQ(ok, c.applied) << c.how;
    EXPECT_EQ(G().Settings.HorGridLines, c.applied ? 0 : 1) << c.how;
    // The title from SetUp sits in DefaultTitles, so UserTitles must still be empty after a
    // discarded edit and holds the typed text only after OK.
    EXPECT_EQ(G().Data.UserTitles.Header1, c.applied ? "Mijn titel" : "") << c.how;
    G().Data.UserTitles.Header1.clear();
  }
}

// Every plain settings control shows its own field and stores what the user enters into that
// field and no other: a control bound to the wrong field, or a field of the wrong size, shows.
TEST_F(ChartDialogs, EachSettingsControlShowsAndStoresItsOwnField) {
  struct Case {
    // The name by which the control is looked up in the dialog; it also labels a failure.
    const char* control;
    // The accessors work in int, so that fields of different types fit in one table.
    std::function<int(const TGraphSettings&)> get;
    std::function<void(TGraphSettings&, int)> set;
    int before;   // the field when the dialog opens
    int shows;    // what the control shows then (a list: its index)
    int entered;  // what the user puts in the control
    int after;    // the field after "OK"
  };
  // Takes a pointer to a member of any plain type and returns a getter and a setter for it. The
  // two lambdas below do the same for a part of a grid pen and for one entry of a per-series
  // array.
  const auto field = [](auto TGraphSettings::*f) {
    return std::pair{std::function<int(const TGraphSettings&)>([f](const TGraphSettings& s) { return int(s.*f); }),
                     std::function<void(TGraphSettings&, int)>([f](TGraphSettings& s, int v) {
                       // decltype of s.*f is a reference type here, so the reference is stripped
                       // to cast the int to the field's own type.
                       s.*f = static_cast<std::remove_reference_t<decltype(s.*f)>>(v);
                     })};
  };
  // With style true the accessors work on the pen's Style, otherwise on its Width.
  const auto pen = [](TGridPen TGraphSettings::*p, bool style) {
    return std::pair{std::function<int(const TGraphSettings&)>(
                         [p, style](const TGraphSettings& s) { return int(style ? (s.*p).Style : (s.*p).Width); }),
                     std::function<void(TGraphSettings&, int)>([p, style](TGraphSettings& s, int v) {
                       (style ? (s.*p).Style : (s.*p).Width) = static_cast<uint8_t>(v);
                     })};
  };
  // Entry 1 belongs to the first series. The test never selects another one, so the dialog has to
  // open with the first series in its marker and label controls.
  const auto ofSerie1 = [](TSeriesArray<uint8_t> TGraphSettings::*t) {
    return std::pair{std::function<int(const TGraphSettings&)>([t](const TGraphSettings& s) { return int((s.*t)[1]); }),
                     std::function<void(TGraphSettings&, int)>(
                         [t](TGraphSettings& s, int v) { (s.*t)[1] = static_cast<uint8_t>(v); })};
  };
  const auto make = [](const char* control, auto access, int before, int shows, int entered, int after) {
    return Case{control, access.first, access.second, before, shows, entered, after};
  };
  // In each row the field ends on another value than it began with, so a control that stores
  // nothing fails. On and off alternate between neighbouring check boxes, which exposes two that
  // are swapped. The style lists are one off from their field: style 3 shows as index 2, and
  // choosing index 5 stores 6.
  const Case cases[] = {
      make("TicksXCB", field(&TGraphSettings::MinorTicksX), 1, 1, 0, 0),
      make("TicksYCB", field(&TGraphSettings::MinorTicksY), 0, 0, 1, 1),
      make("TicksY2CB", field(&TGraphSettings::MinorTicksY2), 1, 1, 0, 0),
      make("HorDikteEdit", pen(&TGraphSettings::HorGridPen, false), 2, 2, 4, 4),
      make("VertDikteEdit", pen(&TGraphSettings::VertGridPen, false), 3, 3, 5, 5),
      make("HorStijlBox", pen(&TGraphSettings::HorGridPen, true), 3, 2, 5, 6),
      make("VertStijlBox", pen(&TGraphSettings::VertGridPen, true), 2, 1, 6, 7),
      make("VolledigeRandCB", field(&TGraphSettings::FullFrame), 0, 0, 1, 1),
      make("RandDikteEdit", field(&TGraphSettings::BorderWidth), 2, 2, 3, 3),
      make("KolommenEdit", field(&TGraphSettings::LegendColumns), 2, 2, 7, 7),
      make("LegendBovenEdit", field(&TGraphSettings::LegendTopPct), 15, 15, 40, 40),
      make("LegendLinksEdit", field(&TGraphSettings::LegendLeftPct), 25, 25, 60, 60),
      make("TaartLabelCB", field(&TGraphSettings::PieShowLabel), 1, 1, 0, 0),
      make("TaartTotaalCB", field(&TGraphSettings::PieShowTotal), 0, 0, 1, 1),
      make("PieXTitleCB", field(&TGraphSettings::PieShowXTitle), 1, 1, 0, 0),
      make("PieYTitleCB", field(&TGraphSettings::PieShowYTitle), 0, 0, 1, 1),
      make("SortPieCB", field(&TGraphSettings::SortPieValues), 1, 1, 0, 0),
      make("PieDecEdit", field(&TGraphSettings::PieDecimals), 1, 1, 3, 3),
      make("PieTotDecEdit", field(&TGraphSettings::PieTotalDecimals), 2, 2, 4, 4),
      make("FitDetailsCB", field(&TGraphSettings::ShowFitDetails), 0, 0, 1, 1),
      make("VertYTitlesCB", field(&TGraphSettings::VerticalYTitles), 1, 1, 0, 0),
      make("VertXLabelsCB", field(&TGraphSettings::VerticalXLabels), 0, 0, 1, 1),
      make("MarkerGrootteEdit", ofSerie1(&TGraphSettings::MarkerSize), 6, 6, 9, 9),
      make("LabelDecEdit", ofSerie1(&TGraphSettings::LabelDecimals), 1, 1, 5, 5),
  };
  // All fields are set before the dialog opens and read back only after OK. A control that writes
  // into another's field therefore leaves its own at the old value, which the last loop reports.
  for (const Case& c : cases) c.set(G().Settings, c.before);
  bool shown = false;
  WhenModalShows([&](QWidget* w) {
    auto* form = qobject_cast<TOptionsForm*>(w);
    ASSERT_NE(form, nullptr);
    shown = true;
    for (const Case& c : cases) {
      // Looked up as a plain QWidget because the kind of control differs per row; the casts below
      // find out which it is. The lookup does not depend on the page that is in front.
      QWidget* control = form->findChild<QWidget*>(c.control);
      ASSERT_NE(control, nullptr) << c.control;
      if (auto* check = qobject_cast<QCheckBox*>(control)) {
        EXPECT_EQ(int{check->isChecked()}, c.shows) << c.control;
        check->setChecked(c.entered != 0);
      } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        EXPECT_EQ(spin->value(), c.shows) << c.control;
        spin->setValue(c.entered);
      } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        EXPECT_EQ(list->currentIndex(), c.shows) << c.control;
        list->setCurrentIndex(c.entered);
      } else {
        ADD_FAILURE() << c.control << " is no check box, spin box or list";
      }
    }
    form->OKBut->click();
  });
  ASSERT_TRUE(ShowChartOptions(*box, opGrid));
  ASSERT_TRUE(shown);
  for (const Case& c : cases) EXPECT_EQ(c.get(G().Settings), c.after) << c.control;
}

TEST_F(ChartDialogs, ToepassenAppliesAndKeepsTheDialog) {
  bool stillOpen = false;
  WhenModalShows([&](QWidget* w) {
    auto* form = qobject_cast<TOptionsForm*>(w);
    ASSERT_NE(form, nullptr);
    form->TypeButton(tbBarNormaal)->click();
    form->ToepassenBut->click();
    // Read while the dialog is still open: only then is it certain that the button applied the
    // type and not the closing of the dialog.
    EXPECT_EQ(G().Settings.GraphType, static_cast<uint8_t>(TGChartType::Bar));
    // Kept in a variable because the Escape below closes the dialog before the test can look at
    // it.
    stillOpen = form->isVisible();
    test::SaveShot(box.get(), "chart_options_applied");
    QTest::keyClick(form, Qt::Key_Escape);
  });
  ShowChartOptions(*box, opType);
  EXPECT_TRUE(stillOpen);
  // Escape after "&Toepassen" drops only what came after it.
  EXPECT_EQ(G().Settings.GraphType, static_cast<uint8_t>(TGChartType::Bar));
}

TEST_F(ChartDialogs, AlleSeriesChangesEverySeriesThroughTheControls) {
  WhenModalShows([&](QWidget* w) {
    auto* form = qobject_cast<TOptionsForm*>(w);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->PageControl1->currentIndex(), int{opSeries});
    test::SaveShot(form, "chart_options_series");
    // Three series plus the row "Alle Series", which comes last and so has index 3.
    ASSERT_EQ(form->SerieList->count(), 4);
    EXPECT_EQ(form->SerieList->item(3)->text().toStdString(), "Alle Series");
    form->SerieList->setCurrentRow(3);
    form->LijnDikteEdit->setValue(4);
    form->OKBut->click();
  });
  ASSERT_TRUE(ShowChartOptions(*box, opSeries));
  // The chart has only three series, yet all hundred entries must take the width, not just those
  // in use.
  for (int s = 1; s <= 100; ++s) EXPECT_EQ(G().Settings.SerieLine[static_cast<std::size_t>(s)].Width, 4) << s;
}

TEST_F(ChartDialogs, MissingSetFileGivesTheDefaultsAndClosingWritesIt) {
  // The folder from SetUp is new and empty, so the dialog finds no saved settings and has to show
  // its defaults.
  WhenModalShows([&](QWidget* w) {
    auto* form = qobject_cast<TOptionsForm*>(w);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->FormatRB[2]->isChecked());  // EMF
    EXPECT_TRUE(form->InKleurRB->isChecked());
    EXPECT_TRUE(form->NaarBestandRB->isChecked());
    EXPECT_TRUE(form->VerhoudingCB->isChecked());
    EXPECT_EQ(form->HoogteEdit->value(), 125);
    EXPECT_EQ(form->BreedteEdit->value(), 175);
    EXPECT_EQ(form->MargeBovenEdit->value(), 15);
    EXPECT_EQ(form->MargeLinksEdit->value(), 15);
    EXPECT_TRUE(form->PrintZwartWitCB->isChecked());
    // The export page takes the chart's size and keeps its proportion.
    EXPECT_EQ(form->HorResEdit->value(), G().OuterRect.Width());
    // With VerhoudingCB ticked, entering a width makes the dialog work out the height. The
    // expected height comes from ProportionalOther with the chart's own size, so no rounded number
    // is fixed here.
    form->HorResEdit->setValue(1000);
    EXPECT_EQ(form->VertResEdit->value(), ProportionalOther(1000, G().OuterRect.Width(), G().OuterRect.Height()));
    // Moves away from the default at index 2, so that the file read back below can be told from
    // one holding defaults.
    form->FormatRB[4]->setChecked(true);
    // Escape discards changes to the chart, but the export choices and the current page are still
    // written on closing.
    QTest::keyClick(form, Qt::Key_Escape);
  });
  ShowChartOptions(*box, opExporteren);
  TGrafitSet set;
  ASSERT_TRUE(ReadGrafitSet(TOptionsForm::SetFileName(), set));
  // The file stores the format as a code of its own, which has to be translated before it can be
  // compared with a cpf value.
  EXPECT_EQ(PictureFormatOfSetCode(set.PictureFormat), cpfPng);
  EXPECT_EQ(set.Page, int{opExporteren});
}

TEST_F(ChartDialogs, ExportPageSavesThePictureWithScaledFonts) {
  const std::string file = (dir / "export.png").string();
  WhenModalShows([&](QWidget* w) {
    auto* form = qobject_cast<TOptionsForm*>(w);
    ASSERT_NE(form, nullptr);
    // Switched off first, so that entering the height cannot change the width already entered, or
    // the other way round.
    form->VerhoudingCB->setChecked(false);
    form->HorResEdit->setValue(1000);
    form->VertResEdit->setValue(700);
    // The name is passed straight in, so no file dialog has to be played here.
    EXPECT_TRUE(form->SaveChart(file));
    QTest::keyClick(form, Qt::Key_Escape);
  });
  ShowChartOptions(*box, opExporteren);
  const QImage img(QString::fromStdString(file));
  EXPECT_EQ(img.size(), QSize(1000, 700));
  EXPECT_EQ(G().Settings.TitleFont.Size, 14);  // the screen chart keeps its fonts
}

TEST_F(ChartDialogs, PieQuestionsFromTheTypePage) {
  // Replaces the chart from SetUp by an XY chart of one series with 20 points, each with x equal
  // to y, from which a pie raises the questions this test needs.
  box->SetGraphType(TGChartType::XY);
  ASSERT_TRUE(box->InitData(1, 20, false));
  for (int p = 1; p <= 20; ++p) G().SetXYValue(1, p, p, p);
  box->PrepareGraph(true);
  // Queued before the dialog opens and used in order: yes to the first question, no to the second.
  // The no is what refuses the pie.
  host.Answer(mrYes);
  host.Answer(mrNo);
  WhenModalShows([&](QWidget* w) {
    auto* form = qobject_cast<TOptionsForm*>(w);
    ASSERT_NE(form, nullptr);
    form->TypeButton(tbPie)->click();
    EXPECT_FALSE(form->TypeButton(tbPie)->isChecked());
    // Any of the three XY buttons will do, since lines and markers are not what this test is
    // about; what counts is that the selection went back to an XY type.
    EXPECT_TRUE(form->TypeButton(tbXYLines)->isChecked() || form->TypeButton(tbXYLinesMarkers)->isChecked() ||
                form->TypeButton(tbXYMarkers)->isChecked());
    // Closed with OK and not Escape: the chart staying XY then proves that the page itself dropped
    // the pie, not that the changes were thrown away.
    form->OKBut->click();
  });
  ShowChartOptions(*box, opType);
  // Exactly the two questions were asked, and pressing OK added no further box.
  EXPECT_EQ(host.Count(), 2u);
  EXPECT_EQ(G().Settings.GraphType, static_cast<uint8_t>(TGChartType::XY));
}

// ---- Data view and series order, opened from the options dialog ----

TEST_F(ChartDialogs, DataViewFromTheExportPage) {
  const std::string csv = (dir / "data.csv").string();
  bool seen = false;
  WhenModalShows([&](QWidget* w) {
    auto* form = qobject_cast<TOptionsForm*>(w);
    ASSERT_NE(form, nullptr);
    // Registered from within the first handler, just before the click that opens the second
    // dialog. That click returns only when the data view is closed, so the Escape after it reaches
    // the options dialog.
    WhenModalShows([&](QWidget* d) {
      auto* data = qobject_cast<TGrafDataUnit*>(d);
      ASSERT_NE(data, nullptr);
      EXPECT_EQ(data->windowTitle().toStdString(), "Grafiek data");
      // One column for each of the three series and one more.
      EXPECT_EQ(data->DataGrid->Model().GetColumns(), 4);
      EXPECT_EQ(data->DecimalenEdit->minimum(), 0);
      EXPECT_EQ(data->DecimalenEdit->maximum(), 15);
      EXPECT_EQ(data->DecimalenEdit->value(), 2);
      // The change from 2 to 0 decimals must reach the grid at once, without closing the data
      // view.
      data->DecimalenEdit->setValue(0);
      EXPECT_EQ(data->DataGrid->Model().RealFixX(), 0);
      test::SaveShot(data, "chart_data_view");
      EXPECT_TRUE(data->SaveCSV(csv));
      seen = true;
      data->SluitenBut->click();
    });
    form->DataBut->click();
    QTest::keyClick(form, Qt::Key_Escape);
  });
  ShowChartOptions(*box, opExporteren);
  ASSERT_TRUE(seen);
  // Opened as binary, so that the line ends are compared exactly as written.
  std::ifstream in(csv, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // rfind with start position 0 can match only at the very beginning, which makes this a test of
  // how the text starts, including the leading space.
  EXPECT_EQ(text.rfind(" Saldo verloop\r\n", 0), 0u) << text;  // the title first
  EXPECT_NE(text.find("Inkomsten"), std::string::npos);
}

TEST_F(ChartDialogs, DataViewOfAnEmptyChartSaysGeenData) {
  // With no series and no points there is nothing to list, so the grid has to put its message in
  // the first cell.
  ASSERT_TRUE(box->InitData(0, 0, false));
  TGrafDataUnit data(G());
  EXPECT_EQ(data.DataGrid->Model().CellData(0, 0).AsString(), "Geen data");
}

TEST_F(ChartDialogs, SeriesOrderFromVolgorde) {
  WhenModalShows([&](QWidget* w) {
    auto* form = qobject_cast<TOptionsForm*>(w);
    ASSERT_NE(form, nullptr);
    WhenModalShows([&](QWidget* d) {
      auto* order = qobject_cast<TSerieOrderForm*>(d);
      ASSERT_NE(order, nullptr);
      EXPECT_EQ(order->windowTitle().toStdString(), "Change Series Order");
      // Row 0 is "Inkomsten". Up leaves it there and down swaps it with "Uitgaven", giving
      // Uitgaven, Inkomsten, Saldo.
      order->ListBox1->setCurrentRow(0);
      order->MoveUp->click();  // the first does not move
      order->MoveDown->click();
      EXPECT_EQ(order->ListBox1->item(1)->text().toStdString(), "Inkomsten");
      order->Button1->click();
    });
    form->VolgordeBut->click();
    // The list was refreshed when the order dialog closed. The number is the place counted from 1,
    // so row index 1 reads "2:".
    EXPECT_EQ(form->SerieList->item(1)->text().toStdString(), "2: Inkomsten");
    form->OKBut->click();
  });
  ASSERT_TRUE(ShowChartOptions(*box, opSeries));
  EXPECT_EQ(G().Data.SerieNames[1], "Uitgaven");
  EXPECT_EQ(G().Data.SerieNames[2], "Inkomsten");
  // The values must move along with the name: 110 is 1 * 100 + 1 * 10, the first point SetUp gave
  // to series 1, now found under series 2.
  EXPECT_DOUBLE_EQ(G().Data.Y(2, 1), 110);
}

// ---- Picture windows ----

TEST_F(ChartDialogs, ViewerFitsASmallPictureAndMakesAThumbnail) {
  QImage small(300, 200, QImage::Format_RGB32);
  small.fill(Qt::red);
  const std::string file = (dir / "klein.png").string();
  ASSERT_TRUE(small.save(QString::fromStdString(file)));
  TLoadImageForm viewer(nullptr, {"", dir.Path().string(), true, false});
  viewer.show();
  // The open dialog comes at once: choose the file there.
  WhenModalShows([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    // Typed into the name field, as a user does.
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    // fileNameEdit is the name field in Qt's own file dialog; a dialog of the desktop would have
    // no such child.
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(file));
    // QFileDialog makes accept protected, while it is public in QDialog, hence the cast. The
    // function is virtual, so the file dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();
  });
  // The file dialog is played while this wait runs the event loop, so registering the steps after
  // show is still in time. The wait ends once the viewer has taken the name.
  ASSERT_TRUE(test::RunUntil([&]() { return viewer.ImageFileName == file; }));
  // Handles what is still pending, so that the window has its final size before it is checked.
  QApplication::processEvents();
  // The window is 172 wider and 37 higher than the picture of 300 by 200.
  EXPECT_EQ(viewer.size(), QSize(472, 237));
  EXPECT_EQ(viewer.windowTitle().toStdString(), file);
  WhenModalShows([&](QWidget* w) {
    auto* thumb = qobject_cast<TThumbNailForm*>(w);
    ASSERT_NE(thumb, nullptr);
    // Called before the area is measured, so that the thumbnail and the expected size go by the
    // same Image2.
    thumb->FitPicture();
    const QSize area = thumb->Image2->size();
    // The picture is given as width, height, but the area as height, width; swapping the last two
    // would change the expected size.
    const TSize want = ThumbnailSize(300, 200, area.height(), area.width());
    EXPECT_EQ(thumb->Bitmap().size(), QSize(want.Width, want.Height));
    EXPECT_EQ(thumb->BrLabel->text().toInt(), want.Width);
    thumb->CancelBut->click();
  });
  // Opens the thumbnail window and returns after its CancelBut has closed it, so the steps above
  // must be registered first.
  viewer.ImpBut->click();
  viewer.CheckBox1->setChecked(true);
  viewer.close();
}

}  // namespace
}  // namespace kv
