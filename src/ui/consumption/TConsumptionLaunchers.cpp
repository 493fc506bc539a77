/*
 * Opens the two consumption windows as modal dialogs on the run's book and session. Each launcher
 * hides the floating windows, fills a context with the settings callback and the calendar, and
 * blocks in exec() until the form closes. The owner and calendar are held by reference, so they
 * must outlive this object.
 */
#include "ui/consumption/TConsumptionLaunchers.h"

#include "ui/consumption/KVWeatherQt.h"
#include "ui/consumption/TAutoVerbruikForm.h"
#include "ui/consumption/TGLWVerbruikForm.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

TConsumptionLaunchers::TConsumptionLaunchers(QWidget& owner, TRunBook run,
                                             std::function<TWeatherDownload()> weatherDownload,
                                             TKalenderContext& kalender, std::function<void(int page)> openSettings)
    : owner_(owner), run_(run), weatherDownload_(std::move(weatherDownload)), kalender_(kalender), openSettings_(std::move(openSettings)) {}

void TConsumptionLaunchers::ShowGLWVerbruik() {
  HideFloatingWindows();
  TGLWVerbruikContext context;
  context.OpenAlgemeneInstellingen = openSettings_;
  // The weather source is asked again at each download, so a change made while the window is open
  // counts.
  context.DownloadWeather = [this](bool historic) { return DownloadWeatherFile(weatherDownload_(), historic); };
  context.Kalender = &kalender_;
  TGLWVerbruikForm form(&owner_, run_.book, run_.session, context);
  form.exec();
}

void TConsumptionLaunchers::ShowAutoVerbruik() {
  HideFloatingWindows();
  TAutoVerbruikContext context;
  context.OpenAlgemeneInstellingen = openSettings_;
  context.Kalender = &kalender_;
  TAutoVerbruikForm form(&owner_, run_.book, run_.session, context);
  form.exec();
}

}  // namespace kv
