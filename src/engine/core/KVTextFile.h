// Reading the program's own small text files (wizard data, label exchange files): the lines of
// a file in the 8-bit code page, as UTF-8 text.
#pragma once

#include <string>
#include <vector>

namespace kv {

// The lines of the file without their line ends (LF or CR LF). Throws std::system_error when
// the file cannot be opened or read.
std::vector<std::string> ReadTextFileLines(const std::string& fileName);

// The lines of `bytes` without their line ends (LF or CR LF), as they stand; a last line end
// gives no empty line after it.
std::vector<std::string> SplitTextLines(const std::string& bytes);

}  // namespace kv
