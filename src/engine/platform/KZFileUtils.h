// The file half of the toolbox: copying files with or without questions and with a log for
// the installation, wiping temporary plain copies of protected books, free space, and path
// and file-name helpers. Paths may be Windows paths read from books and settings: "\" counts
// as a separator next to "/".
#pragma once

#include <cstdint>
#include <string>

namespace kv {

// Paths and names.
std::string WithBackslash(const std::string& path);      // adds the separator the path uses ("/" unless it has only "\")
std::string LastFolderName(const std::string& path);     // "C:\Data\Books\" gives "Books", "C:\" gives "C:"
// The bare name when the file's folder (with its separator) is exactly `folder`, else `fileName`.
std::string StripFolderIfSame(const std::string& fileName, const std::string& folder);
// `folder` + name for a bare name; an empty name, or one with a folder, comes back unchanged.
std::string AddFolderIfNone(const std::string& fileName, const std::string& folder);
// The name without its last extension; a name whose only point is its first character keeps it.
std::string RemoveExtension(const std::string& name);
// With `shorten`: a name of more than 40 characters becomes its first 3, "..." and its last 37.
// Without: the bare file name.
std::string ShortFileCaption(const std::string& fileName, bool shorten);
// False, after a warning, for an empty name or one holding a forbidden character: the strict
// set " ' * + / : < = > ? [ \ ] |, or with `lenient` the set " / < > \ |.
bool ValidFileNameChars(const std::string& name, bool lenient);

// Folders and files.
bool ForceFolder(const std::string& folder);  // creates it with any missing parents
bool EraseFileIfExists(const std::string& fileName);
// A folder only this user can enter (0700): created when missing; refused when it is a link or
// belongs to someone else. Plain copies of protected books live in such a folder.
bool ForcePrivateFolder(const std::string& folder);
// The user's private folder for temporary plain copies (below $XDG_RUNTIME_DIR, else below the
// system's temporary folder), made with ForcePrivateFolder; "" when it cannot be made.
std::string PrivateTempFolder();

// Free bytes on the file system that holds `folder` (for the user, not root's reserve);
// -1 when it cannot be asked.
int64_t DriveFreeBytes(const std::string& folder);
// The mount point of the file system that holds `path` (or its nearest existing parent).
std::string MountPointOf(const std::string& path);

// Copying. Each writes a temporary file next to the target and renames it over the target
// only when the copy is complete, so a failed copy leaves the old target as it was.
bool DPCopyFile(const std::string& source, const std::string& target, bool askOverwrite);
bool DPCopyFileWinAPI(const std::string& source, const std::string& target, bool askOverwrite);
// A copy step of the installation; `log` receives the step's line.
bool CopyFileWithCheck(const std::string& source, const std::string& target, bool createFolder,
                       bool overwrite, bool compareDates, std::string& log, bool useSystemCopy);

// Overwrites the whole file three times with pseudo-random bytes, flushing each pass to disk,
// and deletes it. Throws std::system_error; the callers report.
void WipeFile(const std::string& fileName);

}  // namespace kv
