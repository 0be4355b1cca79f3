// libcurl multi transfers, moved along once per frame.
#include "platform/Http.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>
#include <unordered_map>

#include "platform/Settings.h"

namespace coinpath {

std::string_view ToString(HttpOutcome outcome) {
  switch (outcome) {
    case HttpOutcome::InProgress: return "InProgress";
    case HttpOutcome::Success: return "Success";
    case HttpOutcome::ConnectionError: return "ConnectionError";
    case HttpOutcome::ProtocolError: return "ProtocolError";
    case HttpOutcome::DataProcessingError: return "DataProcessingError";
  }
  return "";
}

namespace {

// What one transfer needs until it ends. libcurl holds raw pointers to this object and into its
// fields, so it lives behind a unique_ptr and must neither move nor be freed before its easy
// handle is cleaned up.
struct Running {
  std::shared_ptr<HttpTransfer> transfer;
  curl_slist* headers = nullptr;
  // CURLOPT_POSTFIELDS does not copy the data, so the body is kept here while it is sent.
  std::string requestBody;
  char errorText[CURL_ERROR_SIZE] = {};
  size_t maxBody = 0;
  bool bodyTooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<Running*>(user);
  size_t n = size * count;
  // Checked before appending, so the body held never exceeds the limit; one of exactly `maxBody`
  // bytes still passes.
  if (r->transfer->body.size() + n > r->maxBody) {
    r->bodyTooLarge = true;
    return 0;  // makes libcurl end the transfer with a write error
  }
  r->transfer->body.append(data, n);
  return n;
}

// libcurl calls this once per header line, without a terminating zero. The blank line that closes
// the headers has no colon and falls through.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<Running*>(user);
  std::string line(data, size * count);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  if (line.rfind("HTTP/", 0) == 0) {
    // A new status line (after a redirect or a 100 Continue) starts the headers again.
    r->transfer->statusLine = line;
    r->transfer->headers.clear();
  } else if (auto colon = line.find(':'); colon != std::string::npos) {
    std::string name = line.substr(0, colon);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t start = line.find_first_not_of(' ', colon + 1);
    // When a name comes more than once, the last value stays.
    r->transfer->headers[name] = start == std::string::npos ? "" : line.substr(start);
  }
  return size * count;
}

bool IsUnreachable(CURLcode rc) {
  return rc == CURLE_COULDNT_CONNECT || rc == CURLE_COULDNT_RESOLVE_HOST || rc == CURLE_COULDNT_RESOLVE_PROXY;
}

}  // namespace

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  std::unordered_map<CURL*, std::unique_ptr<Running>> running;

  // Turns libcurl's result into the transfer's outcome, then releases everything held for it. The
  // entry leaves `running` first and `done` completes last, so whoever waits sees a filled-in
  // transfer that InFlight no longer counts.
  void Finish(CURL* easy, CURLcode rc) {
    auto it = running.find(easy);
    if (it == running.end()) return;
    std::unique_ptr<Running> r = std::move(it->second);
    running.erase(it);
    HttpTransfer& t = *r->transfer;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    t.status = status;
    if (rc == CURLE_OK) {
      // A 3xx reply counts as success too: Send does not turn on following redirects, so it
      // arrives here as the final answer.
      t.outcome = status < 400 ? HttpOutcome::Success : HttpOutcome::ProtocolError;
      if (t.outcome == HttpOutcome::ProtocolError)
        t.error = t.statusLine.empty() ? "HTTP " + std::to_string(status) : t.statusLine;
    } else if (r->bodyTooLarge) {
      t.outcome = HttpOutcome::DataProcessingError;
      t.error = "the reply is larger than " + std::to_string(r->maxBody) + " bytes";
    } else if (rc == CURLE_BAD_CONTENT_ENCODING || rc == CURLE_WRITE_ERROR) {
      t.outcome = HttpOutcome::DataProcessingError;
      t.error = r->errorText[0] ? r->errorText : curl_easy_strerror(rc);
    } else {
      t.outcome = HttpOutcome::ConnectionError;
      // The error buffer can stay empty on a failure; libcurl's general text for the code then
      // stands in.
      t.error = IsUnreachable(rc) ? kCannotConnect : (r->errorText[0] ? r->errorText : curl_easy_strerror(rc));
    }
    // The order matters: the handle leaves the multi before its cleanup, and the header list is
    // freed only once no handle uses it.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(r->headers);
    t.done.Complete();
  }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
  static std::once_flag once;
  // libcurl's global set-up belongs to the process, so clients of several Apps share one call.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
  for (auto& [easy, r] : impl_->running) {
    curl_multi_remove_handle(impl_->multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(r->headers);
  }
  // The Running objects go only after their easy handles, which point into them.
  impl_->running.clear();
  curl_multi_cleanup(impl_->multi);
}

HttpClient& HttpClient::Of(App& app) {
  if (auto* client = app.GetSystem<HttpClient>()) return *client;
  auto client = std::make_unique<HttpClient>();
  // Read once, when the client is made; a later change of the setting does not reach it.
  client->frameWaitMs = app.GetSettings().GetInt("http.frameWaitMs", 0);
  HttpClient& ref = *client;
  app.AddSystem(std::move(client));
  return ref;
}

// Only prepares the transfer and hands it to the multi; Poll moves the data. If no handle can be
// made, the transfer returned is already completed, with ConnectionError.
std::shared_ptr<HttpTransfer> HttpClient::Send(HttpRequest request) {
  auto transfer = std::make_shared<HttpTransfer>();
  CURL* easy = curl_easy_init();
  if (!easy) {
    transfer->outcome = HttpOutcome::ConnectionError;
    transfer->error = "the transfer could not be created";
    transfer->done.Complete();
    return transfer;
  }
  auto r = std::make_unique<Running>();
  r->transfer = transfer;
  r->maxBody = maxBodyBytes;
  r->requestBody = std::move(request.body);
  // curl_slist_append copies the string, so a temporary will do.
  for (auto& [name, value] : request.headers) r->headers = curl_slist_append(r->headers, (name + ": " + value).c_str());
  // A POST waits for no "100 Continue": the body goes with the request.
  r->headers = curl_slist_append(r->headers, "Expect:");
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, r->headers);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r->errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, r.get());
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  if (request.method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r->requestBody.data());
    // The size is given explicitly, so a body may contain zero bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r->requestBody.size()));
  } else if (request.method != "GET") {
    // Changes only the method's name in the request; `body` is not sent.
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  // Moving the unique_ptr leaves the Running object at its address, so the pointers given to
  // libcurl above stay good.
  impl_->running.emplace(easy, std::move(r));
  curl_multi_add_handle(impl_->multi, easy);
  return transfer;
}

void HttpClient::Poll() {
  if (impl_->running.empty()) return;
  int active = 0;
  curl_multi_perform(impl_->multi, &active);
  // Waits only if no transfer has ended yet: with three running and two active, one is ready to
  // finish and the frame goes straight on. The wait ends early on network activity, and the second
  // perform takes in what arrived.
  if (frameWaitMs > 0 && active == static_cast<int>(impl_->running.size())) {
    curl_multi_poll(impl_->multi, nullptr, 0, frameWaitMs, nullptr);
    curl_multi_perform(impl_->multi, &active);
  }
  int left = 0;
  // A message is no longer valid once its handle leaves the multi, so Finish receives the handle
  // and the result by value.
  while (CURLMsg* m = curl_multi_info_read(impl_->multi, &left))
    if (m->msg == CURLMSG_DONE) impl_->Finish(m->easy_handle, m->data.result);
}

size_t HttpClient::InFlight() const { return impl_->running.size(); }

}  // namespace coinpath
