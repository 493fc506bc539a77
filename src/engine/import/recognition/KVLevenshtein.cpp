#include "engine/import/recognition/KVLevenshtein.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/platform/KVCp1252.h"

namespace kv {

std::u32string ToChars32(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) out.push_back(NextCodePoint(utf8, i));
  return out;
}

int LevenshteinDistance32(std::u32string_view a, std::u32string_view b) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  std::vector<int> prev(m + 1), cur(m + 1);
  for (std::size_t j = 0; j <= m; ++j) prev[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= n; ++i) {
    cur[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= m; ++j) {
      const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
    }
    std::swap(prev, cur);
  }
  return prev[m];
}

int LevenshteinDistance(const std::string& a, const std::string& b) {
  return LevenshteinDistance32(ToChars32(a), ToChars32(b));
}

// Only the diagonal band |i - j| <= limit can hold a value within the limit: a cell outside it
// needs more than `limit` insertions or deletions. Cells outside the band count as limit + 1,
// which keeps every value inside the band exact as long as it is within the limit. When a whole
// row of the band lies above the limit, so does every later row and the result.
int BoundedLevenshtein32(std::u32string_view a, std::u32string_view b, int limit) {
  const int n = static_cast<int>(a.size());
  const int m = static_cast<int>(b.size());
  if (limit < 0) return n + m + 1;  // no distance can pass: one above any real distance
  const int over = limit + 1;
  if (std::abs(n - m) > limit) return over;
  if (n == 0) return m;
  if (m == 0) return n;
  std::vector<int> prev(static_cast<std::size_t>(m) + 1, over), cur(static_cast<std::size_t>(m) + 1, over);
  for (int j = 0; j <= std::min(m, limit); ++j) prev[static_cast<std::size_t>(j)] = j;
  for (int i = 1; i <= n; ++i) {
    const int lo = std::max(1, i - limit);
    const int hi = std::min(m, i + limit);
    std::fill(cur.begin(), cur.end(), over);
    cur[0] = i <= limit ? i : over;
    int rowMin = cur[0];
    for (int j = lo; j <= hi; ++j) {
      const int cost = a[static_cast<std::size_t>(i - 1)] == b[static_cast<std::size_t>(j - 1)] ? 0 : 1;
      int v = prev[static_cast<std::size_t>(j - 1)] + cost;
      v = std::min(v, prev[static_cast<std::size_t>(j)] + 1);
      v = std::min(v, cur[static_cast<std::size_t>(j - 1)] + 1);
      v = std::min(v, over);
      cur[static_cast<std::size_t>(j)] = v;
      rowMin = std::min(rowMin, v);
    }
    if (rowMin > limit) return over;
    std::swap(prev, cur);
  }
  return prev[static_cast<std::size_t>(m)];
}

}  // namespace kv
