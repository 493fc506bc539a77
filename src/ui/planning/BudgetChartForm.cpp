/*
 * Prepares the chart window for the budget windows, runs it modally and copies a budget's figures
 * into its chart. The setup comes first, so that the caller can still add its switch call-back
 * before ShowBudgetChart takes it over.
 */
#include "ui/planning/BudgetChartForm.h"

#include "engine/planning/KVWijzigBudget.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

TGrafFormSetup BudgetChartSetup(int year, bool cumulative, const std::string& file) {
  TGrafFormSetup setup;
  setup.Title = "Maandsaldoverloop versus Budget";
  setup.Captions.Boekjaar = year;
  setup.SettingsFile = FormHost().ChartLayoutFolder() + file;
  setup.CumulativeShown = true;
  setup.CumulativeChecked = cumulative;
  return setup;
}

void ShowBudgetChart(QWidget* owner, const TGrafFormContext& ctx, TGrafFormSetup setup, TGrafForm*& chart,
                     const std::function<void()>& draw) {
  TGrafForm form(owner, ctx, std::move(setup));
  // Set before draw runs, which may need the window through it, and cleared after exec because
  // form ends with this function.
  chart = &form;
  form.GrafitBox1->InitData(3, 12, false);
  draw();
  HideFloatingWindows();
  form.exec();
  chart = nullptr;
}

void BudgetChartInto(TGrafitBox& box, const TBudgetChart& c) {
  TGrafIt& g = box.GrafIt();
  for (int s = 0; s < 3; ++s) {
    // The chart counts series and months from 1, the arrays of c from 0: Values[2][11] becomes
    // series 3, month 12.
    g.Data.SerieNames[static_cast<std::size_t>(s + 1)] = c.Names[static_cast<std::size_t>(s)];
    for (int m = 1; m <= 12; ++m)
      box.SetValue(s + 1, m, c.Values[static_cast<std::size_t>(s)][static_cast<std::size_t>(m - 1)]);
  }
  g.Data.DefaultTitles.Header1 = c.Header1;
  g.Data.DefaultTitles.Header2 = c.Header2;
  g.Data.DefaultTitles.YTitle = c.YTitle;
  g.Data.DefaultTitles.Y2Title.clear();
  g.Data.DefaultTitles.XTitle = c.XTitle;
}

}  // namespace kv
