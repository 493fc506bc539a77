// A chart engine set up for a chart type, with the series and points a test fills, and a few
// helpers to write files of a given size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/components/chart/GrafItComp.h"

namespace kv::test {

// An engine after Setup and ResetDataArray(series, points) without demonstration values.
inline void PrepareChart(TGrafIt& g, TGChartType type, int series, int points,
                         TGChartSubType sub = TGChartSubType::Standard) {
  g.Setup(TRect{0, 0, 600, 400}, type, sub, 2, 5);
  g.ResetDataArray(series, points, false);
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace kv::test
