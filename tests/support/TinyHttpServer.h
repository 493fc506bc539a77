// A tiny HTTP server on 127.0.0.1 for the download tests: it answers each request path with a
// fixed raw response (an unknown path gets 404) and counts the requests. A silent server
// accepts connections and never answers, as a server that hangs does; a slow one sends the body
// of its answers a few bytes a second, until the client goes or the server does. No test
// reaches the internet.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>

namespace kv::test {

class TinyHttpServer {
public:
  explicit TinyHttpServer(std::map<std::string, std::string> responses, bool silent = false)
      : responses_(std::move(responses)), silent_(silent) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 8) != 0) {
      ADD_FAILURE() << "cannot listen on 127.0.0.1";
      return;
    }
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~TinyHttpServer() {
    stop_ = true;
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    if (thread_.joinable()) thread_.join();
  }
  TinyHttpServer(const TinyHttpServer&) = delete;
  TinyHttpServer& operator=(const TinyHttpServer&) = delete;

  // From now on the body of every answer goes out `bytesPerSecond` bytes a second, one byte at a
  // time (the head at once).
  void SendSlowly(int bytesPerSecond) { bytesPerSecond_ = bytesPerSecond; }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Requests() const { return requests_; }

  // A whole answer of 200 with the body.
  static std::string Ok(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
  }

private:
  void Serve() {
    while (!stop_) {
      const int c = accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      ++requests_;
      if (silent_) {  // holds the connection until the client gives up or the server goes
        char buf[256];
        while (!stop_ && recv(c, buf, sizeof buf, 0) > 0) {
        }
        close(c);
        continue;
      }
      std::string request;
      char buf[1024];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<std::size_t>(n));
      }
      const std::size_t sp1 = request.find(' ');
      const std::size_t sp2 = request.find(' ', sp1 + 1);
      const std::string path = sp1 == std::string::npos ? "" : request.substr(sp1 + 1, sp2 - sp1 - 1);
      const auto it = responses_.find(path);
      const std::string response =
          it != responses_.end() ? it->second : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      if (bytesPerSecond_ > 0) {
        SendSlowly(c, response);
      } else {
        send(c, response.data(), response.size(), MSG_NOSIGNAL);
      }
      close(c);
    }
  }

  // Sends the head, then the body a byte at a time; each wait is short, so that the server's end
  // is not held up.
  void SendSlowly(int c, const std::string& response) {
    const std::size_t head = response.find("\r\n\r\n");
    const std::size_t bodyAt = head == std::string::npos ? response.size() : head + 4;
    if (send(c, response.data(), bodyAt, MSG_NOSIGNAL) < 0) return;
    const auto step = std::chrono::milliseconds(1000 / bytesPerSecond_);
    for (std::size_t i = bodyAt; i < response.size() && !stop_; ++i) {
      for (auto waited = std::chrono::milliseconds(0); waited < step && !stop_; waited += std::chrono::milliseconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (send(c, response.data() + i, 1, MSG_NOSIGNAL) < 0) return;
    }
  }

  std::map<std::string, std::string> responses_;
  bool silent_ = false;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::atomic<int> bytesPerSecond_{0};
  std::thread thread_;
};

// A port on 127.0.0.1 on which nobody listens.
inline int ClosedLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

}  // namespace kv::test
