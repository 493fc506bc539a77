// The consumption windows as the program opens them: the window of the locations' meters with
// the weather downloads, and the car window with its refuellings and charges. Both may open the
// general options window on a page, which the program gives in the constructor.
#pragma once

#include <functional>

class QWidget;

namespace kv {

struct TKalenderContext;
class TKVRun;

class TConsumptionLaunchers {
public:
  // The windows show over `owner` and work on the run's book; `openSettings` opens the general
  // options window on a page.
  TConsumptionLaunchers(QWidget& owner, TKVRun& run, TKalenderContext& kalender,
                        std::function<void(int page)> openSettings);

  void ShowGLWVerbruik();
  void ShowAutoVerbruik();

private:
  QWidget& owner_;
  TKVRun& run_;
  TKalenderContext& kalender_;
  std::function<void(int page)> openSettings_;
};

}  // namespace kv
