// The options window's page "KNMI data": the weather station, the monthly download, the two
// downloads and the conversion of a local weather-service file (Shift), and the test chart of a
// year. Without the program's call-ups their buttons stay disabled.
#pragma once

#include <functional>
#include <string>

#include "ui/mainwindow/TOptiesFormParts.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace kv {

class TYearSelector;

class TOptiesKNMIPage : public TOptiesFormPage {
public:
  TOptiesKNMIPage(TOptiesContext& ctx, QDialog* form, bool& loading, TOptiesPicks picks, QWidget* page);

  void Load(const TOptiesFormValues& v);
  void Read(TOptiesFormValues& v) const;

  // The file dialog of the conversion; tests answer it here. Unset: the toolkit's.
  std::function<bool(std::string& fileName)> ChooseWeatherFile;

  QComboBox* StationCB = nullptr;
  QCheckBox* AutoWeatherCB = nullptr;
  QPushButton* HistoricBut = nullptr;
  QPushButton* CurrentBut = nullptr;
  TYearSelector* WeatherYS = nullptr;
  QPushButton* TestChartBut = nullptr;

private:
  void StationCBChange();
  void CurrentButClick();
};

}  // namespace kv
