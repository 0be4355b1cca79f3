// The web service's HTTP/1.1 server: a small pool of threads accepting connections on one
// address, reading each request whole (with a body size limit and read time-outs), handing it to
// one handler and writing its reply; keep-alive connections are reused. Stop() is graceful:
// listening ends, requests being handled finish and get their replies, idle connections close.
// The handler is called from several threads at once and must be safe for that.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace coinpath::web {

struct WebRequest {
  std::string method;   // "GET", "POST", ...
  std::string path;     // the target without its query, still percent-encoded
  std::string query;    // after "?", "" when none
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  std::string peer;     // the client's address
  bool bodyTooLarge = false;  // the body was over the limit and was not read
  std::string Header(const std::string& lowerName) const {
    auto it = headers.find(lowerName);
    return it == headers.end() ? std::string() : it->second;
  }
};

struct WebReply {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

struct HttpServerOptions {
  std::string host = "127.0.0.1";
  uint16_t port = 0;  // 0: any free port
  int threads = 4;
  size_t maxBodyBytes = 4u * 1024u * 1024u;
  int readTimeoutSeconds = 30;
};

class HttpServer {
 public:
  using Handler = std::function<WebReply(const WebRequest&)>;
  HttpServer(HttpServerOptions options, Handler handler);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds and listens; false with a reason when the address cannot be used.
  bool Listen(std::string* error);
  uint16_t Port() const;
  // Serves until Stop() or, when `stopOnSignals`, until SIGTERM or SIGINT; then finishes the
  // requests in flight and returns.
  void Run(bool stopOnSignals);
  // May be called from any thread.
  void Stop();

  struct Impl;  // the Beast side, known only to the server's own source

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace coinpath::web
