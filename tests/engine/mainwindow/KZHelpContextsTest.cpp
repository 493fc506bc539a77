// Every help context the windows can ask for is in the shipped help table, and its page ships.
// The contexts are collected from the interface's sources as a developer writes them: the
// argument of every place a window sets or asks a context (the property "HelpContext",
// SetHelpContext, ShowHelp, ApplOnHelp), with each constant named k...Help... that such a place
// names resolved through its declaration anywhere in the tree (a number, or a table of them), and
// each function named ...Help... through the numbers of its body.
// A context computed from something else (a loop variable over such a table, a function's
// argument) is the table's, which is collected where it is declared.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TestPaths.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

fs::path SourceDir() { return DataDir().parent_path().parent_path() / "src"; }

// Comments say why, not what a window asks: each "//" to the end of its line is left out.
std::string WithoutComments(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t slashes = text.find("//", at);
    if (slashes == std::string::npos) {
      out.append(text, at, std::string::npos);
      break;
    }
    out.append(text, at, slashes - at);
    at = text.find('\n', slashes);
    if (at == std::string::npos) break;
  }
  return out;
}

// The text of every source file under `root` that names a help context at all: every site,
// constant and function the collection looks for has "Help" in its name, so a file without
// that word has none of them (and the patterns are not run over the other nine tenths).
std::vector<std::pair<fs::path, std::string>> HelpSources(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && (e.path().extension() == ".h" || e.path().extension() == ".cpp"))
      files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<std::pair<fs::path, std::string>> sources;
  for (const fs::path& file : files) {
    std::string text = WithoutComments(ReadFileBytes(file));
    if (text.find("Help") != std::string::npos) sources.emplace_back(file, std::move(text));
  }
  return sources;
}

// The numbers of three or four digits in an expression, not inside a string.
std::set<int> NumbersIn(const std::string& expression) {
  const std::string bare = std::regex_replace(expression, std::regex(R"("[^"]*")"), "\"\"");
  std::set<int> numbers;
  static const std::regex number(R"((^|[^\w.])(\d{3,4})(?![\w.]))");
  for (auto it = std::sregex_iterator(bare.begin(), bare.end(), number); it != std::sregex_iterator(); ++it)
    numbers.insert(std::stoi((*it)[2]));
  return numbers;
}

// The numbers of the body of the function `name` defined in `text`; false when it is not there.
bool FunctionNumbers(const std::string& text, const std::string& name, std::set<int>& numbers) {
  const std::regex head("\\bint\\s+" + name + "\\s*\\([^;{)]*\\)\\s*\\{");
  std::smatch m;
  if (!std::regex_search(text, m, head)) return false;
  std::size_t at = static_cast<std::size_t>(m.position(0) + m.length(0));
  const std::size_t start = at;
  for (int depth = 1; at < text.size() && depth > 0; ++at) depth += text[at] == '{' ? 1 : text[at] == '}' ? -1 : 0;
  const std::set<int> found = NumbersIn(text.substr(start, at - start));
  numbers.insert(found.begin(), found.end());
  return true;
}

struct TCollected {
  std::set<int> contexts;
  std::vector<std::string> unresolved;  // constants a help site names that are declared nowhere
  int sites = 0;
};

TCollected CollectHelpContexts() {
  // Every constant named k...Help... with the numbers of its initialiser.
  std::map<std::string, std::set<int>> constants;
  std::string everything;
  static const std::regex declaration(R"(\b(k\w*Help\w*)\s*(\[[^\]]*\])?\s*=\s*(\{[^;]*\}|[^;{]*);)");
  const std::vector<std::pair<fs::path, std::string>> sources = HelpSources(SourceDir());
  for (const auto& [file, text] : sources) {
    everything += text;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration); it != std::sregex_iterator(); ++it) {
      const std::set<int> numbers = NumbersIn((*it)[3]);
      constants[(*it)[1]].insert(numbers.begin(), numbers.end());
    }
  }
  TCollected out;
  static const std::regex site(
      R"((setProperty\(\s*"HelpContext"\s*,|SetHelpContext\([^,();]*,|ShowHelp\(|ApplOnHelp\()([^;]*);)");
  static const std::regex helpName(R"(\b(k\w*Help\w*|\w*HelpContext)\b)");
  const fs::path ui = SourceDir() / "ui";
  for (const auto& [file, text] : sources) {
    if (file.lexically_relative(ui).begin()->string() == "..") continue;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), site); it != std::sregex_iterator(); ++it) {
      const std::string argument = (*it)[2];
      ++out.sites;
      const std::set<int> numbers = NumbersIn(argument);
      out.contexts.insert(numbers.begin(), numbers.end());
      for (auto c = std::sregex_iterator(argument.begin(), argument.end(), helpName); c != std::sregex_iterator(); ++c) {
        // A constant without numbers (the property's name) sets no context.
        const auto found = constants.find(c->str());
        if (found != constants.end())
          out.contexts.insert(found->second.begin(), found->second.end());
        else if (!FunctionNumbers(everything, c->str(), out.contexts))
          out.unresolved.push_back(file.filename().string() + ": " + c->str());
      }
    }
    // A table of help commands is read by a loop: its numbers are the contexts it asks.
    static const std::regex table(R"(\b(k\w*Help\w*)\s*\[\s*\]\s*=\s*(\{[^;]*\});)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), table); it != std::sregex_iterator(); ++it) {
      const std::set<int> numbers = NumbersIn((*it)[2]);
      out.contexts.insert(numbers.begin(), numbers.end());
    }
  }
  return out;
}

std::map<int, std::string> ShippedHelpTable() {
  std::map<int, std::string> table;
  std::ifstream in(ShareDir() / "HelpIDs.txt", std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    table.emplace(std::stoi(line.substr(0, tab)), line.substr(tab + 1));
  }
  return table;
}

TEST(HelpContexts, EveryContextAWindowGivesIsInTheShippedTableWithItsPage) {
  const TCollected collected = CollectHelpContexts();
  EXPECT_TRUE(collected.unresolved.empty()) << ::testing::PrintToString(collected.unresolved);
  // The collection reads what it should: the main window, a window's own constant, a page's
  // context from a table, a ribbon's help command, the options window's pages.
  EXPECT_GE(collected.sites, 60);
  for (int known : {3110, 3201, 6100, 6410, 7240, 7630, 3685, 5040, 3634})
    EXPECT_TRUE(collected.contexts.count(known)) << known;

  const std::map<int, std::string> table = ShippedHelpTable();
  ASSERT_FALSE(table.empty());
  for (int context : collected.contexts) {
    const auto entry = table.find(context);
    if (entry == table.end()) {
      ADD_FAILURE() << "help context " << context << " is not in HelpIDs.txt";
      continue;
    }
    EXPECT_TRUE(fs::is_regular_file(ShareDir() / "help" / (entry->second + ".html")))
        << context << " -> " << entry->second;
  }
}

}  // namespace
}  // namespace kv::test
