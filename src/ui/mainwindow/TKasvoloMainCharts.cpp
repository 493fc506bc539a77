// The main window's own chart: the options window's weather demonstration ("Test Grafiek").
#include "ui/mainwindow/TKasvoloMainCharts.h"

#include "engine/consumption/KVWeather.h"
#include "engine/platform/KVDateCore.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/mainwindow/TKasvoloMainForm.h"

#include <QAction>
#include <QGroupBox>

namespace kv {

// Reads the weather rows first, then builds the form from a finished setup, fills its graph box
// and stays in exec until the user closes the window.
void ShowWeatherChart(TKasvoloMainForm& main, int year) {
  TKVRun& run = main.run;
  const int32_t from = static_cast<int32_t>(EncodeDate(year, 1, 1));
  const int32_t to = static_cast<int32_t>(EncodeDate(year, 12, 31));
  const TWeatherDays days = GetWeatherData(run.Folders.GrafOptFolder, run.book.Opties.WeatherStation, from, to);

  TGrafFormSetup setup;
  setup.Title = "KNMI data demo grafiek";
  setup.SettingsFile = run.Folders.GrafOptFolder + "weatherdemo.gof";
  setup.SeriesPanel = true;
  const char* const captions[4] = {"Temperatuur", "Wind", "Zonneschijn", "-"};
  for (std::size_t k = 0; k < 4; ++k) setup.Series[k].Caption = captions[k];
  // The demo has three series: the fourth switch is off and cannot be used.
  setup.Series[3].On = false;
  setup.Series[3].Enabled = false;
  // The form lives on the stack, so the box and graph references below hold only until this
  // function returns.
  TGrafForm form(&main, {run.book, run.session}, setup);
  TGrafitBox& box = *form.GrafitBox1;
  // Both end days count: 1 January to 31 December differ by 364 in a common year, which gives 365
  // points.
  const int n = to - from + 1;
  box.InitData(3, n, false);
  for (int i = 1; i <= n; ++i) {
    // Points count from 1 and rows from 0: i = 1 reads Rows[0] and is plotted at 1 January.
    const TWeatherDay& day = days.Rows[static_cast<std::size_t>(i) - 1];
    // A stored 123 is plotted as 12.3.
    for (int s = 0; s < 3; ++s) box.SetXYValue(s + 1, i, from + i - 1, day[static_cast<std::size_t>(s)] / 10.0);
  }
  TGrafIt& g = box.GrafIt();
  // The literal is split because the compiler would otherwise read the C as another hex digit of
  // the escape.
  g.Data.SerieNames[1] = "Temperatuur (\xC2\xB0" "C)";
  g.Data.SerieNames[2] = "Wind (m/s)";
  g.Data.SerieNames[3] = "Zonneschijn (uren)";
  g.Data.DefaultTitles.XTitle = "Datum";
  g.Data.DefaultTitles.YTitle = "Temperatuur, Wind, Zonneschijn";
  box.UpdateTitles();
  box.PrepareGraph(true);
  form.exec();
}

}  // namespace kv
