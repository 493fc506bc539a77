// libFuzzer target for chart settings files (".gof", current and old layout): any bytes as a
// file. Reading may refuse the input; it may never crash or read out of bounds. Settings that
// were taken are written again and must read back to the same bytes, and a chart is scaled and
// fitted with them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/components/chart/GrafItComp.h"
#include "engine/platform/KVDialogHost.h"

namespace {

// Answers every question with "Ja", so the scaling runs to its end.
struct TYesHost : kv::TDialogHost {
  int MessageDlg(const std::string&, const std::string&, kv::TMsgDlgType, kv::TMsgDlgButtons) override {
    return kv::mrYes;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TYesHost host;
  kv::InstallDialogHost(&host);
  const std::vector<uint8_t> bytes(data, data + size);
  kv::TGrafIt g;
  g.Setup(kv::TRect{0, 0, 300, 200}, kv::TGChartType::XY, kv::TGChartSubType::Standard, 3, 6);
  if (!g.LoadSettingsBytes(bytes, "fuzz.gof", g.Settings, g.FitSettings, g.Background, g.Data.UserTitles)) return 0;
  const auto written = g.SettingsFileBytes(g.Settings, g.FitSettings, g.Background, g.Data.UserTitles);
  kv::TGrafIt again;
  if (!again.LoadSettingsBytes(written, "again.gof", again.Settings, again.FitSettings, again.Background,
                               again.Data.UserTitles) ||
      again.SettingsFileBytes(again.Settings, again.FitSettings, again.Background, again.Data.UserTitles) != written)
    std::abort();
  g.CheckAndScale(true);
  for (int s = 1; s <= 3; ++s) g.CalcFit(s, g.FitSettings.Degree(s), true, static_cast<uint8_t>(1 + s % 5));
  return 0;
}
