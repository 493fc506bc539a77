// File helpers of the platform layer: copying a file into a folder, a file's date as the
// program's date value, the attributes the program asks about, and finding a file whose name
// the program spells in more than one way.
#pragma once

#include <string>

#include "engine/platform/KVDateCore.h"

namespace kv {

// Copies `source` to `target`; when `target` is an existing folder the file keeps its own name
// there. Nothing happens when both name the same file. The copy replaces the target only when
// complete and gets the current date. Throws std::system_error when the source cannot be read
// or the target cannot be written.
void CopyFileInto(const std::string& source, const std::string& target);

// The file's last-change moment in local time; 0 when it does not exist or cannot be asked.
TDateTime FileDateIfExists(const std::string& fileName);
// The same; kept apart because callers know the file exists.
TDateTime FileDateOrZero(const std::string& fileName);
// The file's last-change moment in local time to the whole second, as the import compares it
// with the moment of its last check; 0 when it does not exist or cannot be asked.
TDateTime FileDateToTheSecond(const std::string& fileName);

// Attribute bits as the program tests them.
constexpr int faReadOnly = 0x01;  // the user may not write the file
constexpr int faHidden = 0x02;    // the name starts with a point
constexpr int faDirectory = 0x10;
// True when every bit of `attributes` is set; a file that cannot be asked has none.
bool HasFileAttr(const std::string& fileName, int attributes);

// `folder` + `name` when that exists; otherwise the entry of `folder` whose name equals `name`
// ignoring case ("KVVOORBEELD.KVD" finds "KVVoorbeeld.KVD"); "" when there is none. `folder`
// ends in "/".
std::string FindFileIgnoringCase(const std::string& folder, const std::string& name);

}  // namespace kv
