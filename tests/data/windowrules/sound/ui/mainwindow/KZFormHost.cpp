#include "ui/mainwindow/KZFormHost.h"

// The program's form host gives the run's chart folders.
std::string TProgramFormHost::ChartLayoutFolder() const { return folders_.GrafOptFolder; }
std::string TProgramFormHost::SavedChartsFolder() const { return folders_.GrafiekenDir; }
