// The consumption windows as the program opens them: the window of the locations' meters with
// the weather downloads, and the car window with its refuellings and charges. Both may open the
// general options window on a page, which the program gives in the constructor.
#pragma once

#include <functional>

#include "engine/consumption/KVWeatherDownload.h"
#include "engine/core/KVRunBook.h"

class QWidget;

namespace kv {

struct TKalenderContext;

class TConsumptionLaunchers {
public:
  // The windows show over `owner` and work on the run's book; `weatherDownload` gives the run's
  // weather downloads as they stand; `openSettings` opens the general options window on a page.
  TConsumptionLaunchers(QWidget& owner, TRunBook run, std::function<TWeatherDownload()> weatherDownload,
                        TKalenderContext& kalender,
                        std::function<void(int page)> openSettings);

  void ShowGLWVerbruik();
  void ShowAutoVerbruik();

private:
  QWidget& owner_;
  TRunBook run_;
  std::function<TWeatherDownload()> weatherDownload_;
  TKalenderContext& kalender_;
  std::function<void(int page)> openSettings_;
};

}  // namespace kv
