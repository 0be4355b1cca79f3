// The App's HTTP client, on libcurl's multi interface. Transfers run while the frames go on: the
// client is an AppSystem polled at the start of every frame, which moves data without waiting and
// completes the transfers that ended; routines wait for one with `co_await transfer->done`.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/App.h"
#include "platform/Routine.h"

namespace coinpath {

// How a transfer ended, in the terms the web-service client reports.
enum class HttpOutcome { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
std::string_view ToString(HttpOutcome outcome);

struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // sent with a POST
};

// One transfer as its starter sees it; the client fills it in when the transfer ends.
struct HttpTransfer {
  HttpOutcome outcome = HttpOutcome::InProgress;
  long status = 0;           // the HTTP status, 0 when none arrived
  std::string statusLine;    // "HTTP/1.1 500 Internal Server Error"
  std::string body;
  std::string error;         // the transport's text when not a success
  std::map<std::string, std::string> headers;  // names in lower case
  Completion done;
};

class HttpClient : public AppSystem {
 public:
  // The text of a connection error for a host that cannot be reached (nothing listens, no such
  // host): the account windows compare failures with it.
  static constexpr const char* kCannotConnect = "Cannot connect to destination host";
  static constexpr size_t kDefaultMaxBodyBytes = 16u * 1024u * 1024u;

  HttpClient();
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The App's client, added to its systems on first use. The setting "http.frameWaitMs" lets a
  // frame wait that long for network activity while transfers are in flight (tests against a
  // real server use it so that their frames do not outrun it; the game leaves it 0).
  static HttpClient& Of(App& app);

  std::shared_ptr<HttpTransfer> Send(HttpRequest request);
  void Poll() override;
  size_t InFlight() const;

  int frameWaitMs = 0;
  size_t maxBodyBytes = kDefaultMaxBodyBytes;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace coinpath
