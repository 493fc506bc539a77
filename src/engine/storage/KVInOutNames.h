// The words the overviews use for money flowing into and out of a source or a group, and the
// settings-folder file "InOutNames.txt" that keeps the user's own words: 57 lines, the 14
// source-type rows and then the 5 group-type rows, each as name, into, out of.
#pragma once

#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"

namespace kv {

inline constexpr const char* kInOutNamesFile = "InOutNames.txt";

// The word for money into (`into`) or out of a source; "" for a number outside 1..count. In
// source-type mode the types below 8 say "Inkomsten" or "Uitgaven".
std::string InOutName(const Book& book, const Session& session, int bron, bool into);
// The same for the group at `groupIndex` in the group list.
std::string GroupInOutName(const Book& book, const Session& session, int groupIndex, bool into);

// Replaces the caption tables by the file's lines when the file exists in `settingsFolder`;
// each line gives at most 20 characters. The group rows are read only as far as the file goes.
// A read failure is reported; the cells read before it keep their new values.
void LoadInOutName(Session& session, const std::string& settingsFolder);
// Writes both tables, one cell a line (Windows-1252, CR LF). A failure is reported and leaves
// the old file.
bool StoreInOutNames(const Session& session, const std::string& settingsFolder);

}  // namespace kv
