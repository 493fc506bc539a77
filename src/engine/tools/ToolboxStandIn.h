// File helpers the calculator and notes need until the shared file routines land; removed
// again once they do.
#pragma once

#include <filesystem>
#include <string>

#include "core/ODialog.h"

namespace kv::detail {

inline std::string RemoveExtension(const std::string& name) {
  const auto p = name.rfind('.');
  if (p == std::string::npos || p == 0) return name;
  return name.substr(0, p);
}

inline bool DPCopyFileWinAPI(const std::string& source, const std::string& target, bool ask) {
  std::error_code ec;
  if (!std::filesystem::exists(source, ec)) {
    ShowError(source + " niet gevonden! Geen kopie gemaakt naar " + target + "!");
    return false;
  }
  if (ask && std::filesystem::exists(target, ec) &&
      !AskConfirmation("Doelbestand \"" + target + "\" bestaat reeds! Overschrijven?"))
    return false;
  std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    ReportError(ekCopy, "KZUtils", "DPCopyFileWinAPI", "", source + " naar " + target);
    return false;
  }
  return true;
}

}  // namespace kv::detail
