#include "engine/platform/KVInternet.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KVDialogHost.h"

namespace kv {
namespace detail {
namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TDownloadSink {
  TSafeFileWriter* out = nullptr;
  curl_off_t received = 0;
  bool writeFailed = false;
};

size_t WriteBlock(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<TDownloadSink*>(user);
  const size_t n = size * count;
  try {
    sink->out->Write(data, n);
  } catch (const std::exception&) {
    sink->writeFailed = true;
    return 0;  // ends the transfer
  }
  sink->received += static_cast<curl_off_t>(n);
  return n;
}

struct TCurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct TSlistDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace
}  // namespace detail

bool DownloadToFile(const std::string& address, const std::string& fileName, long maxSeconds) {
  detail::InitCurlOnce();
  std::unique_ptr<CURL, detail::TCurlDeleter> curl(curl_easy_init());
  if (!curl) return false;
  std::unique_ptr<TSafeFileWriter> out;
  try {
    out = std::make_unique<TSafeFileWriter>(fileName);
  } catch (const std::exception&) {
    return false;
  }
  detail::TDownloadSink sink;
  sink.out = out.get();

  // Always a fresh copy from the server, never one from a cache on the way.
  curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
  headers = curl_slist_append(headers, "Pragma: no-cache");
  std::unique_ptr<curl_slist, detail::TSlistDeleter> headerList(headers);

  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, address.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "kasvolo");
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, maxSeconds > 0 ? std::min(maxSeconds, 30L) : 30L);
  if (maxSeconds > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT, maxSeconds);
  // A server that stops sending ends the download instead of keeping the program waiting.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &detail::WriteBlock);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);

  const CURLcode rc = curl_easy_perform(c);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  curl_off_t announced = -1;
  curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);

  const bool complete = rc == CURLE_OK && !sink.writeFailed && status >= 200 && status <= 299 &&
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
  const bool ok = DownloadToFile(address, fileName, maxSeconds);
  if (!ok && showError)
    DialogHost().MessageDlg("Error tijdens het downloaden van " + address + "!", "Kasvolo", TMsgDlgType::mtCustom, mbOK);
  return ok;
}

bool GetConnectionState(std::string& text) {
  ifaddrs* list = nullptr;
  bool online = false;
  if (getifaddrs(&list) == 0) {
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
      if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING))
        continue;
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
