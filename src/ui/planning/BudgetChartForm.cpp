#include "ui/planning/BudgetChartForm.h"

#include "ui/components/controls/TFormHost.h"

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

}  // namespace kv
