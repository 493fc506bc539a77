/*
 * Turns a help context number into the address of a help page and opens it. The number is looked
 * up in a tab-separated table in the settings folder, and the page name found there becomes a file
 * link when the page exists locally, otherwise a web address. An unknown number falls back to the
 * general page after a warning, while an unreadable table or a malformed number gives an empty
 * address, which opens nothing.
 */
#include "engine/mainwindow/KZHelp.h"

#include <filesystem>
#include <fstream>

#include "engine/platform/KVShell.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

void ReportHelpError(const std::string& message, const std::string& fileName) {
  ReportError(ekRead, "KZMainform", "ApplOnHelp", message, fileName);
}

// The name of the page of `context` without ".html"; "" when the table is missing or broken.
std::string HelpPageName(const std::string& settingsFolder, int context) {
  const std::string fileName = settingsFolder + kHelpIDsFile;
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    ReportHelpError("Bestand niet gevonden", fileName);
    return "";
  }
  std::string line;
  while (std::getline(in, line)) {
    // Binary mode keeps the '\r' of a CRLF line end, which would otherwise end up in the page
    // name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::size_t tab = line.find('\t');
    const std::string number = line.substr(0, tab);
    int id = 0;
    try {
      std::size_t used = 0;
      id = std::stoi(number, &used);
      // stoi stops quietly at the first non-digit, so "12x" would pass as 12; the throw sends it
      // to the catch below.
      if (used != number.size()) throw std::invalid_argument(number);
    } catch (...) {
      ReportHelpError("'" + number + "' is geen geldig getal", fileName);
      return "";
    }
    // The first match wins and later lines are not checked. A matching line without a tab gives an
    // empty name.
    if (id == context) return tab == std::string::npos ? "" : line.substr(tab + 1);
  }
  ShowWarning("Onbekende Hulp ID \"" + std::to_string(context) +
              "\". Hulpfile wordt geopend met standaard instellingen.");
  const std::string general = kGeneralHelpPage;
  // Drops the five characters of ".html", which the callers append again.
  return general.substr(0, general.size() - 5);
}

}  // namespace

std::string HelpPageURL(const std::string& settingsFolder, const std::string& helpBase, int context) {
  const std::string name = HelpPageName(settingsFolder, context);
  return name.empty() ? "" : helpBase + name + ".html";
}

std::string HelpPageURL(const std::string& settingsFolder, const std::string& helpFolder, const std::string& webBase,
                        int context) {
  const std::string name = HelpPageName(settingsFolder, context);
  if (name.empty()) return "";
  // The name is joined on directly, so helpFolder has to end with its separator.
  const std::string local = helpFolder + name + ".html";
  std::error_code ec;
  if (!helpFolder.empty() && std::filesystem::is_regular_file(local, ec)) return FileURL(local);
  return webBase + name + ".html";
}

std::string FileURL(const std::string& path) {
  // Each part between the slashes encoded as any link text is; the slashes stay.
  std::string out = "file://";
  std::size_t from = 0;
  for (;;) {
    const std::size_t slash = path.find('/', from);
    out += PercentEncode(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
    if (slash == std::string::npos) return out;
    out += '/';
    from = slash + 1;
  }
}

std::string ApplOnHelp(const std::string& settingsFolder, const std::string& helpFolder, const std::string& webBase,
                       int context) {
  const std::string url = HelpPageURL(settingsFolder, helpFolder, webBase, context);
  if (!url.empty()) OpenURL(url);
  return url;
}

}  // namespace kv
