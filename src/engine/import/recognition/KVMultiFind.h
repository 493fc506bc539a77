// Many texts looked for in one text at once: which of the names, account texts or labels of
// the book occur in an import line. One pass over the line finds them all (an automaton over
// the patterns), where looking for each pattern in turn costs a pass per pattern. It answers
// exactly what std::string::find answers for each pattern: byte for byte, case as given.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace kv {

class TMultiFind {
public:
  // Adds a pattern and returns its id; the same text gets the same id. An empty text is never
  // found and gets -1. Patterns added after Build need another Build.
  int Add(const std::string& pattern);
  void Build();
  void Clear();
  int Count() const { return static_cast<int>(patterns_.size()); }
  // The ids of the patterns that occur in `text`, each once, in ascending order.
  void FindAll(const std::string& text, std::vector<int>& ids) const;

private:
  std::unordered_map<std::string, int> ids_;
  std::vector<std::string> patterns_;
  bool built_ = false;
  int classes_ = 1;                 // byte classes: 0 for a byte no pattern holds
  std::vector<uint16_t> classOf_;   // 256 entries; up to 257 classes
  std::vector<int32_t> next_;       // node * classes_ + class -> node (complete automaton)
  std::vector<int32_t> output_;     // per node: the pattern ending there, or -1
  std::vector<int32_t> outLink_;    // per node: the nearest shorter suffix node with an output, or -1
};

}  // namespace kv
