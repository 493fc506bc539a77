// Opening a file a book or the user names (an attachment, a document's link, a bank's "website"
// that is no web address, a "file:" address) as a document: only an existing, plain file goes to
// the desktop's default handler. Programs, scripts, desktop entries and texts that name no file
// are refused, so that a book can never make the program start something. Stored Windows paths
// are resolved as the rest of the program resolves them.
#pragma once

#include <functional>
#include <string>

namespace kv {

class TMimeDataCache;

// A stored path on this machine: "\" becomes "/", a path with a drive letter ("D:\...") is
// rebased by its file name into `dataFolder`, a relative path is taken inside `dataFolder`
// (which ends in "/"); a path starting with "/" or "~/" stays where it is ("~" is the home folder).
std::string ResolveStoredPath(const std::string& text, const std::string& dataFolder);

// Why `path` may not go to the desktop as a document; "" when it may: it must be an existing
// regular file that nobody may execute, with no program's extension ("exe", "desktop", "sh",
// ...), whose start can be read and does not start as a program ("#!", an ELF or "MZ" header) or
// hold a desktop entry's group line (UTF-16 too), and that the desktop's MIME data, by its name
// or any of its magic rules, cannot take for a desktop entry or a program (KVMimeMagic); a file
// whose look takes the magic past its bound of work is refused too.
std::string DocumentRefusal(const std::string& path);

// The desktop's MIME data as the documents' road reads it in this run: read at the first
// document and kept, read again only when one of its files changed (TMimeDataCache).
TMimeDataCache& DocumentMimeData();

// Hands `path` to the desktop's default handler (`open`, for tests) when DocumentRefusal allows
// it. False, with the reason in `refusal`, when it does not or the handler cannot be started.
bool ShellOpenAsDocument(const std::string& path, std::string* refusal = nullptr,
                         const std::function<bool(const std::string&)>& open = {});

// The warning for a file that is not opened as a document: "Bestand "<path>" niet geopend: " and
// the reason.
std::string DocumentNotOpenedText(const std::string& path, const std::string& why);

// The documents' road: `path` goes to the desktop (ShellHandOver) when DocumentRefusal allows
// it; otherwise the warning DocumentNotOpenedText says why. True when a program took it.
bool OpenDocumentFile(const std::string& path);

// The file on this computer that a "file:" address (in any case) names: "file:///a",
// "file://localhost/a" and "file:/a" name "/a", with every %XX decoded. A file on another host
// gives "//host/a", which names no file here. False for an address that is no "file:" address.
bool LocalFileOfURL(const std::string& address, std::string& path);

}  // namespace kv
