/*
 * Fetches one document into a file through libcurl and tells from the network interfaces whether
 * the computer is on line. DownloadToFile opens the output and sets up a transfer handle, and
 * during the blocking easy_perform libcurl calls back into WriteBlock and CancelCheck. WriteBlock
 * leaves its byte count and failure flags in a TDownloadSink, which DownloadToFile reads
 * afterwards, with the result code and status, to choose a message and decide whether to commit.
 * The calls into libcurl go through the table from Curl(), which must be non-null first.
 */
#include "engine/platform/KVInternet.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KVDialogHost.h"

namespace kv {
namespace detail {
namespace {

// The transfer library is loaded at the first download, not with the program: with the
// libraries it pulls in (TLS, Kerberos, LDAP, SSH, ...) it would add to every start.
struct TCurl {
  // decltype takes only the type from the header, so no field makes the program link against
  // libcurl.
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_perform) easy_perform = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_slist_append) slist_append = nullptr;
  decltype(&::curl_slist_free_all) slist_free_all = nullptr;
};

template <class F>
bool LoadCurlSymbol(void* lib, const char* name, F& f) {
  f = reinterpret_cast<F>(dlsym(lib, name));
  return f != nullptr;
}

// The library, initialised once; nullptr when it cannot be loaded (the download fails).
const TCurl* Curl() {
  // The outcome is kept for the whole run, a failure included: after one failed load every later
  // call gives nullptr without trying again. Threads that arrive together wait for the one that
  // loads.
  static const TCurl* const curl = []() -> const TCurl* {
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    // Static because its address outlives the lambda.
    static TCurl c;
    if (!LoadCurlSymbol(lib, "curl_global_init", c.global_init) ||
        !LoadCurlSymbol(lib, "curl_easy_init", c.easy_init) ||
        !LoadCurlSymbol(lib, "curl_easy_cleanup", c.easy_cleanup) ||
        !LoadCurlSymbol(lib, "curl_easy_setopt", c.easy_setopt) ||
        !LoadCurlSymbol(lib, "curl_easy_perform", c.easy_perform) ||
        !LoadCurlSymbol(lib, "curl_easy_getinfo", c.easy_getinfo) ||
        !LoadCurlSymbol(lib, "curl_slist_append", c.slist_append) ||
        !LoadCurlSymbol(lib, "curl_slist_free_all", c.slist_free_all))
      return nullptr;
    if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return &c;
  }();
  return curl;
}

// Borrowed state on DownloadToFile's stack, so it must live until easy_perform returns.
struct TDownloadSink {
  TSafeFileWriter* out = nullptr;
  curl_off_t received = 0;
  curl_off_t maxBytes = 0;  // 0: no cap
  bool writeFailed = false;
  bool tooLarge = false;
};

// Returning anything but n makes libcurl stop with a write error, so the flags record the real
// cause. With a cap of 1000 and 900 received, a block of 100 is still written, while one of 200 is
// refused whole.
size_t WriteBlock(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<TDownloadSink*>(user);
  const size_t n = size * count;
  // An answer without a length, or one that sends more than it announced, stops at the cap.
  if (sink->maxBytes > 0 && sink->received + static_cast<curl_off_t>(n) > sink->maxBytes) {
    sink->tooLarge = true;
    return 0;
  }
  // An exception must not travel through libcurl's C frames, so it becomes a flag here.
  try {
    sink->out->Write(data, n);
  } catch (const std::exception&) {
    sink->writeFailed = true;
    return 0;  // ends the transfer
  }
  sink->received += static_cast<curl_off_t>(n);
  return n;
}

// Asked by the transfer now and then, also while nothing arrives: a set flag ends it.
int CancelCheck(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* cancel = static_cast<const std::atomic<bool>*>(user);
  // Without a flag the transfer simply goes on; a 1 makes easy_perform return
  // CURLE_ABORTED_BY_CALLBACK.
  return cancel && cancel->load() ? 1 : 0;
}

struct TCurlDeleter {
  void operator()(CURL* c) const { Curl()->easy_cleanup(c); }
};
struct TSlistDeleter {
  void operator()(curl_slist* l) const { Curl()->slist_free_all(l); }
};

}  // namespace
}  // namespace detail

std::string DownloadRedirectProtocols(const std::string& address) {
  std::string scheme = address.substr(0, 8);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "https://" ? "https" : "http,https";
}

std::string DownloadTooLargeText(const std::string& address, uint64_t maxBytes) {
  return "De download van " + address + " is groter dan " + std::to_string(maxBytes / 1024) +
         " kB, meer dan dit bestand kan bevatten. De download is afgebroken.";
}

std::string DownloadInsecureRedirectText(const std::string& address) {
  return "De server stuurde de beveiligde download van " + address +
         " door naar een onbeveiligd (http) adres. De download is geweigerd.";
}

std::string DownloadTimeLimitText(const std::string& address, long seconds) {
  return "De download van " + address + " duurde langer dan " + std::to_string(seconds) +
         (seconds == 1 ? " seconde" : " seconden") + " en is afgebroken. Probeer het later nog eens.";
}

namespace detail {
// Other refusals begin with the same words, so only the ending tells a cancel apart.
// DownloadCancelledText and IsDownloadCancelled share both parts and must keep doing so.
constexpr std::string_view kDownloadCancelledStart = "De download van ";
constexpr std::string_view kDownloadCancelledEnd = " is geannuleerd.";
}  // namespace detail

std::string DownloadCancelledText(const std::string& address) {
  return std::string(detail::kDownloadCancelledStart) + address + std::string(detail::kDownloadCancelledEnd);
}

bool IsDownloadCancelled(const std::string& refusal) {
  const std::size_t start = detail::kDownloadCancelledStart.size(), end = detail::kDownloadCancelledEnd.size();
  // The size test comes first: it keeps size() - end from wrapping below zero and asks for at
  // least one character of address between the two parts.
  return refusal.size() > start + end && refusal.compare(0, start, detail::kDownloadCancelledStart) == 0 &&
         refusal.compare(refusal.size() - end, end, detail::kDownloadCancelledEnd) == 0;
}

bool DownloadToFile(const std::string& address, const std::string& fileName, long maxSeconds, uint64_t maxBytes,
                    std::string* refusal, const std::atomic<bool>* cancel) {
  // Must precede the options, since libcurl takes a CURLOPT_TIMEOUT of 0 as no limit at all.
  if (maxSeconds <= 0) maxSeconds = kDownloadMaxSeconds;
  const detail::TCurl* api = detail::Curl();
  if (!api) return false;
  std::unique_ptr<CURL, detail::TCurlDeleter> curl(api->easy_init());
  if (!curl) return false;
  std::unique_ptr<TSafeFileWriter> out;
  try {
    out = std::make_unique<TSafeFileWriter>(fileName);
  } catch (const std::exception&) {
    return false;
  }
  detail::TDownloadSink sink;
  sink.out = out.get();
  sink.maxBytes = static_cast<curl_off_t>(maxBytes);

  // Always a fresh copy from the server, never one from a cache on the way.
  curl_slist* headers = api->slist_append(nullptr, "Cache-Control: no-cache");
  headers = api->slist_append(headers, "Pragma: no-cache");
  std::unique_ptr<curl_slist, detail::TSlistDeleter> headerList(headers);

  const std::string redirects = DownloadRedirectProtocols(address);
  CURL* c = curl.get();
  api->easy_setopt(c, CURLOPT_URL, address.c_str());
  api->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  api->easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, redirects.c_str());
  // easy_setopt is variadic, so the compiler converts nothing: number options need a real long
  // (the L) or curl_off_t.
  api->easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  api->easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  api->easy_setopt(c, CURLOPT_USERAGENT, "kasvolo");
  api->easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());
  // Keeps libcurl from using signals for its timeouts, which would disturb a program with several
  // threads.
  api->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // libcurl's own connect limit of 300 seconds would otherwise cut short a longer allowance.
  api->easy_setopt(c, CURLOPT_CONNECTTIMEOUT, maxSeconds);
  api->easy_setopt(c, CURLOPT_TIMEOUT, maxSeconds);
  // An announced length above the cap is refused before the body comes.
  if (maxBytes > 0) api->easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  // A server that stops sending ends the download instead of keeping the program waiting.
  api->easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // Matters only when maxSeconds is above 60; with the default of 30 the total limit ends the
  // transfer first.
  api->easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
  // Progress is off by default, and then CancelCheck would not be called.
  api->easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  api->easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &detail::CancelCheck);
  api->easy_setopt(c, CURLOPT_XFERINFODATA, cancel);
  api->easy_setopt(c, CURLOPT_WRITEFUNCTION, &detail::WriteBlock);
  api->easy_setopt(c, CURLOPT_WRITEDATA, &sink);

  const CURLcode rc = api->easy_perform(c);
  long status = 0;
  api->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // Stays negative when the server names no length.
  curl_off_t announced = -1;
  api->easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);

  if (refusal) {
    // The flag is tested beside the code because a stop by WriteBlock arrives as a plain write
    // error. Failures outside these four leave `refusal` untouched.
    if (sink.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) *refusal = DownloadTooLargeText(address, maxBytes);
    else if (rc == CURLE_UNSUPPORTED_PROTOCOL && redirects == "https") *refusal = DownloadInsecureRedirectText(address);
    else if (rc == CURLE_OPERATION_TIMEDOUT) *refusal = DownloadTimeLimitText(address, maxSeconds);
    else if (rc == CURLE_ABORTED_BY_CALLBACK) *refusal = DownloadCancelledText(address);
  }
  // A 404 page also ends in CURLE_OK, hence the status test. Lengths compare because no content
  // decoding is requested; with it, `received` would count decoded bytes and differ from the
  // announced length.
  const bool complete = rc == CURLE_OK && !sink.writeFailed && !sink.tooLarge && status >= 200 && status <= 299 &&
                        (announced < 0 || announced == sink.received);
  if (!complete) return false;  // the temporary file goes with `out`
  try {
    out->Commit();
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool DownloadToFileMsg(const std::string& address, const std::string& fileName, bool showError, long maxSeconds) {
  // Passes no cap, refusal or cancel flag, so the box cannot name a cause.
  const bool ok = DownloadToFile(address, fileName, maxSeconds);
  if (!ok && showError)
    DialogHost().MessageDlg("Error tijdens het downloaden van " + address + "!", "Kasvolo", TMsgDlgType::mtCustom, mbOK);
  return ok;
}

// Looks at local interfaces only and contacts no server.
bool GetConnectionState(std::string& text) {
  ifaddrs* list = nullptr;
  bool online = false;
  if (getifaddrs(&list) == 0) {
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
      // The null test must come first, as an interface without an address has a null ifa_addr.
      if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING))
        continue;
      // The list also holds link-layer entries, which do not count as an address.
      const int family = a->ifa_addr->sa_family;
      if (family == AF_INET || family == AF_INET6) {
        online = true;
        break;
      }
    }
    freeifaddrs(list);
  }
  text = online ? "LAN " : "Off line";
  return online;
}

}  // namespace kv
