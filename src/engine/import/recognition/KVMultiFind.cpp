/*
 * Finds which of a set of patterns occur in a text in one pass, using a trie completed into an
 * automaton. Add collects the patterns, Build turns them into transition tables, and FindAll only
 * reads those tables, so Build must follow the last new pattern. Until then FindAll returns an
 * empty list.
 */
#include "engine/import/recognition/KVMultiFind.h"

#include <algorithm>
#include <cstddef>

namespace kv {

int TMultiFind::Add(const std::string& pattern) {
  if (pattern.empty()) return -1;
  const auto [it, added] = ids_.emplace(pattern, static_cast<int>(patterns_.size()));
  if (added) {
    patterns_.push_back(pattern);
    // Only a new text makes the tables stale; adding a known one leaves the automaton usable.
    built_ = false;
  }
  return it->second;
}

void TMultiFind::Clear() {
  ids_.clear();
  patterns_.clear();
  built_ = false;
  next_.clear();
  output_.clear();
  outLink_.clear();
}

void TMultiFind::Build() {
  classOf_.assign(256, 0);
  classes_ = 1;
  for (const std::string& p : patterns_)
    for (const char ch : p) {
      // Bytes get class numbers in order of first use, which keeps the table narrow: "AB" and "BC"
      // give A=1, B=2, C=3 and four columns, with column 0 for all other bytes.
      uint16_t& c = classOf_[static_cast<unsigned char>(ch)];
      if (c == 0) c = static_cast<uint16_t>(classes_++);
    }
  const std::size_t k = static_cast<std::size_t>(classes_);
  // The trie; -1 marks a missing edge until the automaton is completed.
  next_.assign(k, -1);
  output_.assign(1, -1);
  for (std::size_t id = 0; id < patterns_.size(); ++id) {
    std::size_t node = 0;
    for (const char ch : patterns_[id]) {
      const std::size_t c = classOf_[static_cast<unsigned char>(ch)];
      if (next_[node * k + c] < 0) {
        next_[node * k + c] = static_cast<int32_t>(output_.size());
        output_.push_back(-1);
        next_.resize(next_.size() + k, -1);
      }
      node = static_cast<std::size_t>(next_[node * k + c]);
    }
    output_[node] = static_cast<int32_t>(id);
  }
  // Breadth first: each node's longest proper suffix in the trie, and every missing edge
  // replaced by the edge of that suffix, so that the scan never goes back.
  const std::size_t nodes = output_.size();
  std::vector<int32_t> fail(nodes, 0);
  outLink_.assign(nodes, -1);
  std::vector<std::size_t> queue;
  queue.reserve(nodes);
  for (std::size_t c = 0; c < k; ++c) {
    int32_t& to = next_[c];
    if (to < 0) {
      to = 0;
    } else {
      queue.push_back(static_cast<std::size_t>(to));
    }
  }
  // The queue runs from short to long prefixes, so the suffix node f is complete before u needs
  // it. With "AB" and "BC", node "AB" falls back to "B" and takes over its edge on C, so "ABC"
  // yields both patterns.
  for (std::size_t q = 0; q < queue.size(); ++q) {
    const std::size_t u = queue[q];
    const std::size_t f = static_cast<std::size_t>(fail[u]);
    outLink_[u] = output_[f] >= 0 ? static_cast<int32_t>(f) : outLink_[f];
    for (std::size_t c = 0; c < k; ++c) {
      int32_t& to = next_[u * k + c];
      const int32_t viaFail = next_[f * k + c];
      if (to < 0) {
        to = viaFail;
      } else {
        fail[static_cast<std::size_t>(to)] = viaFail;
        queue.push_back(static_cast<std::size_t>(to));
      }
    }
  }
  outLink_[0] = -1;
  built_ = true;
}

void TMultiFind::FindAll(const std::string& text, std::vector<int>& ids) const {
  ids.clear();
  if (!built_ || patterns_.empty()) return;
  const std::size_t k = static_cast<std::size_t>(classes_);
  std::size_t node = 0;
  for (const char ch : text) {
    node = static_cast<std::size_t>(next_[node * k + classOf_[static_cast<unsigned char>(ch)]]);
    // Several patterns can end at the same byte; the links lead from the longest to ever shorter
    // ones.
    for (int32_t n = output_[node] >= 0 ? static_cast<int32_t>(node) : outLink_[node]; n >= 0;
         n = outLink_[static_cast<std::size_t>(n)])
      ids.push_back(output_[static_cast<std::size_t>(n)]);
  }
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

}  // namespace kv
