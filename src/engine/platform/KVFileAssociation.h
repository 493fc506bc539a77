// Tying a file extension to the program on the user's desktop, so that opening such a file
// starts the program with the file as its parameter: a desktop entry in the user's data folder
// and the user's default for the extension's MIME type. Only the user's own files are written;
// the system's MIME database and associations stay as they are.
#pragma once

#include <string>
#include <vector>

namespace kv {

// Where the user's desktop files live ($XDG_DATA_HOME, $XDG_CONFIG_HOME, $XDG_DATA_DIRS and
// $XDG_CONFIG_DIRS, with their defaults), each ending in "/".
struct TDesktopFolders {
  std::string DataHome;
  std::string ConfigHome;
  std::vector<std::string> DataDirs;
  std::vector<std::string> ConfigDirs;
};
TDesktopFolders DesktopFoldersFromEnvironment();

// The MIME type the shared database gives "*.<extension>" (ignoring case where the database
// allows), the user's own definitions first; "" when none is known.
std::string MimeTypeOfExtension(const std::string& extension, const TDesktopFolders& folders);

// The desktop file name of a file type: its name in small letters + ".desktop".
std::string DesktopFileId(const std::string& typeName);

// Only for an extension longer than one character. An extension known to the MIME database
// keeps its type; an unknown one gets a type of the program's own in the user's MIME folder.
// The desktop entry <type name>.desktop (Name = the description, Exec = the program with the
// file) lists the type, and the user's mimeapps.list makes it the default. "exe", "com",
// "dll" and "bat" are refused with the program's warning; any failure shows the plain box
// "Fout bij het koppelen van de extensie ..." with the reason. True when the tie was made.
bool RegisterFileExtension(const std::string& extension, const std::string& programPath, const std::string& typeName,
                           const std::string& typeDescription, const TDesktopFolders& folders);
bool RegisterFileExtension(const std::string& extension, const std::string& programPath, const std::string& typeName,
                           const std::string& typeDescription);

}  // namespace kv
