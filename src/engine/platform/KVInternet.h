// Downloading one whole file over HTTP(S), and the question whether the computer is on line.
// A download lands in a temporary file beside the target and replaces the target only when
// the server answered with a 2xx status and every announced byte arrived.
#pragma once

#include <string>

namespace kv {

// True when `fileName` now holds the document at `address`. On any failure (no connection,
// a status outside 200..299, a body shorter than announced, a write error) the result is
// false and an existing `fileName` is left as it was. With `maxSeconds` above 0 the whole
// transfer, connecting included, gives up after that many seconds.
bool DownloadToFile(const std::string& address, const std::string& fileName, long maxSeconds = 0);

// DownloadToFile; on failure, with `showError`, the plain box "Error tijdens het downloaden
// van " + address + "!".
bool DownloadToFileMsg(const std::string& address, const std::string& fileName, bool showError, long maxSeconds = 0);

// Whether the computer counts as on line: a network interface other than the loopback one is
// up and has an address. `text` becomes "LAN " when on line and "Off line" otherwise.
bool GetConnectionState(std::string& text);

}  // namespace kv
