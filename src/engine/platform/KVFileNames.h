// Finding a file the program names in one spelling while the disk may hold another
// ("RibbonQA.CSV" next to "RIBBONQA.CSV"): the exact name first, then a scan of the folder
// that ignores the case of ASCII letters.
#pragma once

#include <string>

namespace kv {

// The full name of the file `name` in `folder` (a folder with or without its trailing
// separator): `folder` + `name` when that exists, else the first entry of the folder whose
// name equals `name` ignoring case; "" when there is none or the folder cannot be read.
// Folders are not found, only files (or links to files).
std::string FindFileAnyCase(const std::string& folder, const std::string& name);

// True when FindFileAnyCase finds the file.
bool FileExistsAnyCase(const std::string& folder, const std::string& name);

}  // namespace kv
