// The program's form host with the run's folders of the test's choosing: a window made without
// a main window takes its chart layouts (the program's settings folder), saved charts and the
// open book's folder from here. Installed while the object lives; the host installed before
// comes back after it.
#pragma once

#include <string>
#include <utility>

#include "ui/mainwindow/KZFormHost.h"

namespace kv::test {

class ChartFoldersHost final : public TProgramFormHost {
public:
  ChartFoldersHost(std::string layouts, std::string savedCharts, std::string dataFolder = {})
      : layouts_(std::move(layouts)),
        savedCharts_(std::move(savedCharts)),
        dataFolder_(std::move(dataFolder)),
        previous_(&FormHost()) {
    InstallFormHost(this);
  }
  ~ChartFoldersHost() override { InstallFormHost(previous_); }
  ChartFoldersHost(const ChartFoldersHost&) = delete;
  ChartFoldersHost& operator=(const ChartFoldersHost&) = delete;

  std::string ChartLayoutFolder() const override { return layouts_; }
  std::string SavedChartsFolder() const override { return savedCharts_; }
  std::string DataFolder() const override { return dataFolder_; }

private:
  std::string layouts_;
  std::string savedCharts_;
  std::string dataFolder_;
  TFormHost* previous_;
};

}  // namespace kv::test
