// Downloading one whole file over HTTP(S), and the question whether the computer is on line.
// A download lands in a temporary file beside the target and replaces the target only when
// the server answered with a 2xx status and every announced byte arrived.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace kv {

// How long a whole download may take, connecting included, unless the caller gives less.
inline constexpr long kDownloadMaxSeconds = 30;

// True when `fileName` now holds the document at `address`. On any failure (no connection,
// a status outside 200..299, a body shorter than announced, a write error) the result is
// false and an existing `fileName` is left as it was. The whole transfer, connecting included,
// gives up after `maxSeconds` (kDownloadMaxSeconds when 0 or less): a server that answers
// slowly never keeps the program waiting longer. It stops as soon as it can once `cancel` is
// set (by another thread: the window that shows the download). The body goes straight to a
// temporary file beside the target, never whole into memory; with `maxBytes` above 0 an answer
// larger than that is refused (announced or not), and a download that started on https never
// follows a redirect to plain http. A download refused, given up at its time limit or
// cancelled puts its Dutch message in `refusal`.
bool DownloadToFile(const std::string& address, const std::string& fileName, long maxSeconds = 0,
                    uint64_t maxBytes = 0, std::string* refusal = nullptr, const std::atomic<bool>* cancel = nullptr);

// A download as DownloadToFile makes it (without its cancel flag). The engine's routines that
// download take one, so that a window can run the transfer while it offers to cancel it.
using TDownloadFunction = std::function<bool(const std::string& address, const std::string& fileName,
                                             long maxSeconds, uint64_t maxBytes, std::string* refusal)>;

// The protocols a redirect of a download from `address` may lead to: only "https" for a
// download that started secure, else "http,https".
std::string DownloadRedirectProtocols(const std::string& address);

// The messages of a refused, given up or cancelled download.
std::string DownloadTooLargeText(const std::string& address, uint64_t maxBytes);
std::string DownloadInsecureRedirectText(const std::string& address);
std::string DownloadTimeLimitText(const std::string& address, long seconds);
std::string DownloadCancelledText(const std::string& address);
// Whether a download's refusal is the cancel the user chose (DownloadCancelledText): that is no
// failure, so nobody reports it as one.
bool IsDownloadCancelled(const std::string& refusal);

// DownloadToFile; on failure, with `showError`, the plain box "Error tijdens het downloaden
// van " + address + "!".
bool DownloadToFileMsg(const std::string& address, const std::string& fileName, bool showError, long maxSeconds = 0);

// Whether the computer counts as on line: a network interface other than the loopback one is
// up and has an address. `text` becomes "LAN " when on line and "Off line" otherwise.
bool GetConnectionState(std::string& text);

}  // namespace kv
