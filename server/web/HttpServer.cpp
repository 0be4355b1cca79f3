// The HTTP server on Boost.Beast. This is the service's only Beast translation unit: Beast is slow
// to compile, so everything else sees the small interface of HttpServer.h.
#include <utility>  // Boost 1.74's Asio needs it first under C++20

#include "HttpServer.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace coinpath::web {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// Runs an HTTP server as chains of asynchronous steps on one io_context shared by a pool of
// threads. Listen must succeed before Run, which starts accepting; each accepted socket becomes a
// Session that cycles through Read, OnRead, the handler, Answer and OnWrite until Close. Pending
// operations hold the shared pointers that keep a Session alive, so it dies once it starts no new
// one. Stopping sets a flag, closes the acceptor and cancels idle reads; Run returns when the
// io_context has no work left.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The answer to a request the server could not even read as HTTP.
std::string BadRequestEnvelope(int code, const std::string& message) {
  return "{\"Status\":false,\"code\":" + std::to_string(code) + ",\"Errors\":[\"" + message + "\"],\"Message\":\"" +
         message + "\",\"Result\":{}}";
}

}  // namespace

class Session;

struct HttpServer::Impl {
  Impl(HttpServerOptions o, Handler h) : options(std::move(o)), handler(std::move(h)) {}

  HttpServerOptions options;
  Handler handler;
  // Declared before the acceptor and the signal set, which are built on it.
  asio::io_context ioc{std::max(1, options.threads)};
  tcp::acceptor acceptor{ioc};
  asio::signal_set signals{ioc};
  std::atomic<bool> stopping{false};
  uint16_t port = 0;

  std::mutex liveMutex;
  // Weak pointers, so that the registry keeps no connection alive. The raw pointer is the key
  // because a destructor can no longer obtain its own shared pointer.
  std::unordered_map<Session*, std::weak_ptr<Session>> live;

  void Accept();
  void BeginStop();
};

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket&& socket, HttpServer::Impl& server) : stream_(std::move(socket)), server_(server) {
    beast::error_code ec;
    auto endpoint = stream_.socket().remote_endpoint(ec);
    if (!ec) peer_ = endpoint.address().to_string();
  }
  ~Session() {
    std::lock_guard lock(server_.liveMutex);
    server_.live.erase(this);
  }

  // Separate from the constructor because weak_from_this and shared_from_this work only once
  // make_shared has taken ownership.
  void Start() {
    {
      std::lock_guard lock(server_.liveMutex);
      server_.live[this] = weak_from_this();
    }
    asio::dispatch(stream_.get_executor(), beast::bind_front_handler(&Session::Read, shared_from_this()));
  }

  // From Stop(): a connection waiting for its next request closes now; one whose request is being
  // handled or answered closes after its reply.
  void CloseIfIdle() {
    // Posted to the connection's own strand, where its other handlers run, so busy_ needs no lock.
    // The cancelled read ends in OnRead with operation_aborted, which closes the connection. If
    // busy_ is set, the stopping checks in OnRead and Read close it later.
    asio::post(stream_.get_executor(), [self = shared_from_this()] {
      if (!self->busy_) self->stream_.cancel();
    });
  }

 private:
  void Read() {
    busy_ = false;
    if (server_.stopping) return Close();
    // A parser serves one message only, so each request gets a new one. buffer_ is kept, as it may
    // already hold the start of the next request.
    parser_.emplace();
    parser_->body_limit(server_.options.maxBodyBytes);
    parser_->header_limit(32 * 1024);
    // One deadline covers both the wait for a request and its arrival, so with the default of 30
    // seconds an idle keep-alive connection closes after 30 seconds.
    stream_.expires_after(std::chrono::seconds(server_.options.readTimeoutSeconds));
    http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&Session::OnRead, shared_from_this()));
  }

  void OnRead(beast::error_code ec, std::size_t) {
    if (ec == http::error::end_of_stream || ec == asio::error::operation_aborted || ec == beast::error::timeout)
      return Close();
    busy_ = true;
    stream_.expires_never();
    WebRequest request;
    request.peer = peer_;
    bool keepAlive = false;
    if (ec == http::error::body_limit) {
      // The header was read: the handler answers for the route; the rest of the body is not read,
      // so the connection closes after the reply.
      FillHeader(parser_->get(), request);
      request.bodyTooLarge = true;
    } else if (ec) {
      // Other read errors, such as a header over its limit, get a 400 and end the connection,
      // since the place where a next request would begin is unknown.
      return Answer(BadRequest(ec.message()), false);
    } else {
      auto& message = parser_->get();
      FillHeader(message, request);
      request.body = std::move(message.body());
      keepAlive = message.keep_alive();
    }
    WebReply reply;
    // The handler runs on a pool thread and holds it until it returns. An exception that got past
    // here would leave io_context::run and, on a spawned thread, end the process.
    try {
      reply = server_.handler(request);
    } catch (...) {
      reply.status = 500;
      reply.body = BadRequestEnvelope(500, "internal error");
    }
    Answer(std::move(reply), keepAlive && !server_.stopping);
  }

  static void FillHeader(const http::request<http::string_body>& message, WebRequest& request) {
    request.method = std::string(message.method_string().data(), message.method_string().size());
    std::string_view target(message.target().data(), message.target().size());
    // "/a/b?x=1" gives the path "/a/b" and the query "x=1". Without a "?" q is npos, and substr(0,
    // npos) takes the whole target.
    auto q = target.find('?');
    request.path = std::string(target.substr(0, q));
    request.query = q == std::string_view::npos ? std::string() : std::string(target.substr(q + 1));
    // Lower-case keys make WebRequest::Header independent of the client's spelling; when a header
    // is repeated, the last value stays.
    for (const auto& field : message) request.headers[Lower({field.name_string().data(), field.name_string().size()})] =
          std::string(field.value().data(), field.value().size());
  }

  static WebReply BadRequest(const std::string& why) {
    WebReply r;
    r.status = 400;
    r.body = BadRequestEnvelope(400, "the request is not valid HTTP: " + why);
    return r;
  }

  void Answer(WebReply reply, bool keepAlive) {
    // The response is a member because async_write only refers to it, and it must stay in place
    // until OnWrite.
    response_ = {};
    response_.version(11);
    response_.result(static_cast<http::status>(reply.status));
    response_.set(http::field::server, "coinpath-web");
    response_.set(http::field::content_type, reply.contentType);
    // set replaces a field of the same name, so the handler's headers can override the two above.
    for (auto& [name, value] : reply.headers) response_.set(name, value);
    response_.body() = std::move(reply.body);
    response_.keep_alive(keepAlive);
    // Derives Content-Length from the body, so it must come after the body is assigned.
    response_.prepare_payload();
    keepAlive_ = keepAlive;
    stream_.expires_after(std::chrono::seconds(server_.options.readTimeoutSeconds));
    http::async_write(stream_, response_, beast::bind_front_handler(&Session::OnWrite, shared_from_this()));
  }

  void OnWrite(beast::error_code ec, std::size_t) {
    if (ec || !keepAlive_) return Close();
    Read();
  }

  void Close() {
    beast::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    stream_.close();
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> response_;
  HttpServer::Impl& server_;
  std::string peer_;
  bool busy_ = false;
  bool keepAlive_ = false;
};

void HttpServer::Impl::Accept() {
  // A strand for each socket keeps one connection's handlers from running at the same time, while
  // different connections still run in parallel.
  acceptor.async_accept(asio::make_strand(ioc), [this](beast::error_code ec, tcp::socket socket) {
    if (stopping || !acceptor.is_open()) return;
    if (!ec) std::make_shared<Session>(std::move(socket), *this)->Start();
    // Accepts again even after an error, so one failed connection does not end listening.
    Accept();
  });
}

void HttpServer::Impl::BeginStop() {
  // A signal and Stop may both arrive here; the exchange lets only the first go on.
  if (stopping.exchange(true)) return;
  beast::error_code ec;
  acceptor.close(ec);
  // A signal wait left pending would count as work and keep Run from returning.
  signals.cancel(ec);
  // The strong pointers outlive the lock below on purpose: if one of them is the last, ~Session
  // locks liveMutex itself and would deadlock inside that block.
  std::vector<std::shared_ptr<Session>> sessions;
  {
    std::lock_guard lock(liveMutex);
    for (auto& [raw, weak] : live)
      if (auto s = weak.lock()) sessions.push_back(std::move(s));
  }
  for (auto& s : sessions) s->CloseIfIdle();
}

HttpServer::HttpServer(HttpServerOptions options, Handler handler)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(handler))) {}

HttpServer::~HttpServer() = default;

bool HttpServer::Listen(std::string* error) {
  beast::error_code ec;
  // make_address reads only numeric addresses, so this one name is translated by hand.
  std::string host = impl_->options.host == "localhost" ? "127.0.0.1" : impl_->options.host;
  auto address = asio::ip::make_address(host, ec);
  if (ec) {
    if (error) *error = "'" + impl_->options.host + "' is not an IP address";
    return false;
  }
  tcp::endpoint endpoint(address, impl_->options.port);
  auto& a = impl_->acceptor;
  a.open(endpoint.protocol(), ec);
  if (!ec) a.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) a.bind(endpoint, ec);
  if (!ec) a.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    if (error) *error = "cannot listen on " + host + ":" + std::to_string(impl_->options.port) + ": " + ec.message();
    return false;
  }
  // With port 0 the system picks a port at bind, so the real number is read back from the socket.
  impl_->port = a.local_endpoint().port();
  return true;
}

uint16_t HttpServer::Port() const { return impl_->port; }

void HttpServer::Run(bool stopOnSignals) {
  Impl& s = *impl_;
  if (stopOnSignals) {
    s.signals.add(SIGTERM);
    s.signals.add(SIGINT);
    s.signals.async_wait([&s](beast::error_code ec, int) {
      if (!ec) s.BeginStop();
    });
  }
  s.Accept();
  std::vector<std::thread> threads;
  // Counts from 1 because the calling thread serves too: 4 threads means three spawned here and
  // the caller.
  for (int i = 1; i < s.options.threads; ++i) threads.emplace_back([&s] { s.ioc.run(); });
  s.ioc.run();
  for (auto& t : threads) t.join();
}

void HttpServer::Stop() {
  // Only queues the stop and returns at once; Run returning is the sign that it has finished.
  asio::post(impl_->ioc, [impl = impl_.get()] { impl->BeginStop(); });
}

}  // namespace coinpath::web
