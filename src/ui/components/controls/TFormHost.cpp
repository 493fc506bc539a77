#include "ui/components/controls/TFormHost.h"

#include "engine/platform/KVWinUtil.h"

namespace kv {

namespace {
TFormHost fallbackHost;
TFormHost* installedHost = nullptr;
}  // namespace

std::string TFormHost::ChartSettingsFolder() const {
  return GetSpecialFolder(TSpecialFolder::AppData) + "/Kasvolo/";
}

void InstallFormHost(TFormHost* host) { installedHost = host; }

TFormHost& FormHost() { return installedHost ? *installedHost : fallbackHost; }

}  // namespace kv
