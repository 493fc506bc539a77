#include "engine/mainwindow/KZHelp.h"

#include <fstream>

#include "engine/platform/KVShell.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

void ReportHelpError(const std::string& message, const std::string& fileName) {
  ReportError(ekRead, "KZMainform", "ApplOnHelp", message, fileName);
}

}  // namespace

std::string HelpPageURL(const std::string& settingsFolder, const std::string& helpBase, int context) {
  const std::string fileName = settingsFolder + kHelpIDsFile;
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    ReportHelpError("Bestand niet gevonden", fileName);
    return "";
  }
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::size_t tab = line.find('\t');
    const std::string number = line.substr(0, tab);
    int id = 0;
    try {
      std::size_t used = 0;
      id = std::stoi(number, &used);
      if (used != number.size()) throw std::invalid_argument(number);
    } catch (...) {
      ReportHelpError("'" + number + "' is geen geldig getal", fileName);
      return "";
    }
    if (id == context) return helpBase + (tab == std::string::npos ? "" : line.substr(tab + 1)) + ".html";
  }
  ShowWarning("Onbekende Hulp ID \"" + std::to_string(context) +
              "\". Hulpfile wordt geopend met standaard instellingen.");
  return helpBase + kGeneralHelpPage;
}

std::string ApplOnHelp(const std::string& settingsFolder, const std::string& helpBase, int context) {
  const std::string url = HelpPageURL(settingsFolder, helpBase, context);
  if (!url.empty()) OpenURL(url);
  return url;
}

}  // namespace kv
