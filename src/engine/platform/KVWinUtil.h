// Small questions about the program and the system: the program's version, the user's special
// folders (the documents folder of the desktop, the folder for temporary files), the processors
// the program may use and the spreadsheet letters of a column number.
#pragma once

#include <cstddef>
#include <string>

namespace kv {

// The program's version as four numbers separated by points ("0.1.0.0").
std::string GetExeVersion();

// The shell folders the program asks for.
enum class TSpecialFolder {
  Personal,  // the user's documents folder
  AppData,   // the user's folder for program settings
};
// The folder's path without a trailing separator. Documents: the desktop's own setting
// (XDG_DOCUMENTS_DIR in user-dirs.dirs, as `xdg-user-dir DOCUMENTS` gives it), else
// $HOME/Documents. Every part of the program that offers or writes into the documents
// folder asks here.
std::string GetSpecialFolder(TSpecialFolder folder);

// The folder for temporary files ($TMPDIR or /tmp), ending in "/".
std::string GetTempFolder();

// The processors this process may run on (its affinity mask, which a container or `taskset`
// narrows), not the machine's count: more threads than that only take turns. At least 1.
std::size_t UsableProcessors();

// Spreadsheet column letters: 1 "A", 26 "Z", 27 "AA", 703 "AAA"; 0 or less gives "".
std::string ColumnNumberToLetters(int n);

}  // namespace kv
