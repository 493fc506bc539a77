// The options window's page "KNMI data" (TOptiesKNMIPage.h).
#include "ui/mainwindow/opties/TOptiesKNMIPage.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TYearSelector.h"
#include "ui/platform/KVQtText.h"

namespace kv {

using detail::OptiesLabel;

// Lets the user choose a weather station, switch the automatic download, start the weather
// call-ups and open a test chart for a year. The station is written into the book's options as
// soon as the selection changes, whereas the automatic download passes through the form values in
// Load and Read. The download, conversion and chart work lies in the functions of ctx_.callUps,
// and the constructor enables each button according to which of them are set.
TOptiesKNMIPage::TOptiesKNMIPage(TOptiesContext& ctx, QDialog* form, bool& loading, TOptiesPicks picks, QWidget* page)
    : TOptiesFormPage(ctx, form, loading, std::move(picks)) {
  auto* grid = new QGridLayout(page);
  StationCB = Named<QComboBox>(page, "StationCB");
  for (const char* line : kWeatherStations) StationCB->addItem(QString::fromUtf8(line));
  AutoWeatherCB = Named<QCheckBox>(page, "AutoWeatherCB", "Automatisch 1 keer per maand ophalen");
  HistoricBut = NoDefaultButton(page, "HistoricBut", "Download KNMI gegevens 1980-2010 (~1.3 MB)");
  CurrentBut = NoDefaultButton(page, "CurrentBut", "Download actuele KNMI gegevens: 2011- nu");
  WeatherYS = new TYearSelector(ctx_.session.Clock(), page);
  WeatherYS->setObjectName("WeatherYS");
  TestChartBut = NoDefaultButton(page, "TestChartBut", "Test Grafiek");
  grid->addWidget(OptiesLabel("Weerstation", page), 0, 0);
  grid->addWidget(StationCB, 0, 1);
  grid->addWidget(AutoWeatherCB, 1, 0, 1, 2);
  grid->addWidget(HistoricBut, 2, 0, 1, 2);
  grid->addWidget(CurrentBut, 3, 0, 1, 2);
  grid->addWidget(WeatherYS, 4, 0);
  grid->addWidget(TestChartBut, 4, 1);
  grid->setRowStretch(5, 1);
  grid->setColumnStretch(2, 1);

  // The downloads, the conversion and the chart belong to the weather data and the chart
  // window; without them their buttons stay disabled.
  HistoricBut->setEnabled(static_cast<bool>(ctx_.callUps.DownloadHistoricWeather));
  // One button serves two call-ups, so either is enough to enable it; CurrentButClick checks again
  // for the one it needs.
  CurrentBut->setEnabled(ctx_.callUps.DownloadCurrentWeather || ctx_.callUps.ConvertWeatherFile);
  TestChartBut->setEnabled(static_cast<bool>(ctx_.callUps.ShowWeatherChart));
  // Connected after the list is filled: the first line added to an empty combo box becomes the
  // current one, and that change would already write a station into the book.
  connect(StationCB, qOverload<int>(&QComboBox::currentIndexChanged), this, [this]() { StationCBChange(); });
  // No check for an empty function is needed in the handler, because the button is disabled when
  // it is unset and a disabled button sends no clicks.
  connect(HistoricBut, &QPushButton::clicked, this, [this]() { ctx_.callUps.DownloadHistoricWeather(); });
  connect(CurrentBut, &QPushButton::clicked, this, [this]() { CurrentButClick(); });
  connect(TestChartBut, &QPushButton::clicked, this, [this]() { ctx_.callUps.ShowWeatherChart(WeatherYS->Yearsel()); });
}

void TOptiesKNMIPage::Load(const TOptiesFormValues& v) {
  {
    // Showing the stored station must not count as a choice: without the block, the index change
    // would run StationCBChange and write the station back into the book.
    const QSignalBlocker block(StationCB);
    StationCB->setCurrentIndex(WeatherStationLine(ctx_.book.Opties.WeatherStation));
  }
  AutoWeatherCB->setChecked(v.AutoDownloadWeather);
  WeatherYS->SetStartYear(1980);
  // Keeps the end from falling before the start: a selected year of 1975 gives 1980 to 1980, and
  // 2024 gives 1980 to 2024.
  WeatherYS->SetEndYear(std::max(1980, ctx_.session.SelBoekjaar));
  WeatherYS->SetYearsel(ctx_.session.SelBoekjaar);
}

// The station is absent here because StationCBChange has already stored it in the book.
void TOptiesKNMIPage::Read(TOptiesFormValues& v) const { v.AutoDownloadWeather = AutoWeatherCB->isChecked(); }

void TOptiesKNMIPage::StationCBChange() {
  ctx_.book.Opties.WeatherStation = WeatherStationOfLine(StdStr(StationCB->currentText()));
}

// A plain click downloads; a click with Shift held converts a local file instead. Either way
// nothing happens when the call-up concerned is unset, which is possible because the other one
// alone enables the button.
void TOptiesKNMIPage::CurrentButClick() {
  if (!(QApplication::keyboardModifiers() & Qt::ShiftModifier)) {
    if (ctx_.callUps.DownloadCurrentWeather) ctx_.callUps.DownloadCurrentWeather();
    return;
  }
  if (!ctx_.callUps.ConvertWeatherFile) return;
  std::string fileName;
  bool chosen = false;
  if (ChooseWeatherFile) {
    chosen = ChooseWeatherFile(fileName);
  } else {
    const QString name =
        QFileDialog::getOpenFileName(form_, QString(), QStr(ctx_.folders.StdDataFolder), "KNMI txt data file (*.txt)");
    // The Qt dialog reports a cancel as an empty name.
    chosen = !name.isEmpty();
    fileName = StdStr(name);
  }
  if (chosen) ctx_.callUps.ConvertWeatherFile(fileName);
}

}  // namespace kv
