// The edit distance the import uses to compare a statement line's description with the
// descriptions of earlier transactions: the classic distance, and a bounded one that stops as
// soon as the distance is known to exceed a limit.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// The classic edit distance between two texts (cost 1 for an insertion, a deletion and a
// substitution; characters, not bytes, compared exactly).
int LevenshteinDistance(const std::string& a, const std::string& b);

// The same over texts already decoded into characters.
int LevenshteinDistance32(std::u32string_view a, std::u32string_view b);

// The distance when it is at most `limit`, otherwise some number above `limit`: every distance
// that is not above the limit comes out exactly as LevenshteinDistance32 gives it.
int BoundedLevenshtein32(std::u32string_view a, std::u32string_view b, int limit);

// The characters of a UTF-8 text.
std::u32string ToChars32(std::string_view utf8);

}  // namespace kv
