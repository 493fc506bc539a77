#include "ui/components/controls/TFormHost.h"

namespace kv {

namespace {
TFormHost fallbackHost;
TFormHost* installedHost = nullptr;
}  // namespace

void InstallFormHost(TFormHost* host) { installedHost = host; }

TFormHost& FormHost() { return installedHost ? *installedHost : fallbackHost; }

}  // namespace kv
