// Plain blocking HTTP calls for the service tests (libcurl's easy interface).
#pragma once

#include <curl/curl.h>

#include <map>
#include <string>
#include <vector>

namespace coinpath::test {

// Performs one blocking HTTP request and gathers status, body, headers and any transport error
// into a single value. Each call uses its own curl handle, so no connection or setting carries
// over to the next. An HTTP status such as 404 is an ordinary answer with an empty error; a
// request that got no response leaves the status at 0.
struct HttpAnswer {
  long status = 0;
  std::string body;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string error;                           // the transport's text when it failed
};

inline HttpAnswer Call(const std::string& method, const std::string& url, const std::string& body = "",
                       const std::vector<std::string>& headers = {}) {
  HttpAnswer answer;
  CURL* curl = curl_easy_init();
  // An empty "Expect:" stops curl from adding "Expect: 100-continue", which would make it wait
  // before sending a larger body.
  curl_slist* list = curl_slist_append(nullptr, "Expect:");
  for (auto& h : headers) list = curl_slist_append(list, h.c_str());
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
  // Tests call this from several threads, and curl's timeouts must not use signals there.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
  if (method == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // curl keeps this pointer without copying, so the body must live until the transfer ends; the
    // explicit size lets it hold zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  } else if (method != "GET") {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
  }
  // The plus turns the lambda into a plain function pointer, which the variadic setopt needs.
  // Returning less than s * n would abort the transfer.
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* d, size_t s, size_t n, void* u) {
    static_cast<std::string*>(u)->append(d, s * n);
    return s * n;
  });
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, +[](char* d, size_t s, size_t n, void* u) {
    std::string line(d, s * n);
    auto colon = line.find(':');
    // The status line and the closing blank line have no colon and are skipped. For a repeated
    // header the last value wins.
    if (colon != std::string::npos) {
      std::string name = line.substr(0, colon);
      for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      std::string value = line.substr(colon + 1);
      while (!value.empty() && (value.front() == ' ')) value.erase(value.begin());
      while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
      (*static_cast<std::map<std::string, std::string>*>(u))[name] = value;
    }
    return s * n;
  });
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer.headers);
  CURLcode rc = curl_easy_perform(curl);
  if (rc != CURLE_OK) answer.error = curl_easy_strerror(rc);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
  curl_slist_free_all(list);
  curl_easy_cleanup(curl);
  return answer;
}

}  // namespace coinpath::test
