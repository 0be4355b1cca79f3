// A loopback HTTP server that answers every request with one fixed reply: for tests of how the
// game's client takes answers that the real service never gives (a 500, an empty body, a page
// that is not JSON). It reads each request whole before answering and closes the connection.
#pragma once

#include <poll.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "server/Loopback.h"

namespace coinpath::test {

class CannedHttpServer {
 public:
  CannedHttpServer(int status, std::string body) : status_(status), body_(std::move(body)) {
    listener_ = ListenOnLoopback(&port_);
    thread_ = std::thread([this] { Serve(); });
  }
  ~CannedHttpServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }
  CannedHttpServer(const CannedHttpServer&) = delete;
  CannedHttpServer& operator=(const CannedHttpServer&) = delete;

  std::string Root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  int Requests() const { return requests_; }
  // The whole text of the last request (request line, headers and body).
  std::string LastRequest() {
    std::lock_guard lock(mutex_);
    return last_;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      int c = accept(listener_, nullptr, nullptr);
      if (c < 0) continue;
      std::string request = ReadRequest(c);
      {
        std::lock_guard lock(mutex_);
        last_ = std::move(request);
      }
      ++requests_;
      std::string reply = "HTTP/1.1 " + std::to_string(status_) + " Canned\r\nContent-Type: application/json\r\n"
                          "Content-Length: " + std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
      (void)!write(c, reply.data(), reply.size());
      close(c);
    }
  }
  static std::string ReadRequest(int c) {
    std::string data;
    char buffer[4096];
    size_t need = std::string::npos;
    while (data.size() < need) {
      pollfd p{c, POLLIN, 0};
      if (poll(&p, 1, 5000) <= 0) return data;
      ssize_t n = read(c, buffer, sizeof buffer);
      if (n <= 0) return data;
      data.append(buffer, static_cast<size_t>(n));
      auto end = data.find("\r\n\r\n");
      if (end != std::string::npos && need == std::string::npos) {
        size_t length = 0;
        auto at = data.find("Content-Length: ");
        if (at == std::string::npos) at = data.find("content-length: ");
        if (at != std::string::npos && at < end) length = std::strtoul(data.c_str() + at + 16, nullptr, 10);
        need = end + 4 + length;
      }
    }
    return data;
  }

  int status_;
  std::string body_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::string last_;
  std::thread thread_;
};

}  // namespace coinpath::test
