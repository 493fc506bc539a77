// The main window's own chart: the options window's weather demonstration ("Test Grafiek").
#pragma once

namespace kv {

class TKasvoloMainForm;

// A year's weather of the book's station in the chart window, modally over the main window.
void ShowWeatherChart(TKasvoloMainForm& form, int year);

}  // namespace kv
