// The outbox sender on libcurl's SMTP client.
#include "Mailer.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "Store.h"

namespace coinpath::web {

namespace {

// Sends queued mail from a background thread, using libcurl's SMTP client. Wake sets a flag that
// Loop waits for; each pass fetches unsent mails from the store, passes them to Send and records
// the outcome. Send builds the whole message in memory and ReadMessage feeds it to libcurl piece
// by piece. The mutex guards only the two flags and is not held while mail is being sent.
struct Reader {
  const std::string* text;
  size_t offset = 0;
};

// libcurl calls this until it returns 0, which marks the end of the message. With a 64-byte
// buffer, a 100-byte message goes out as 64, 36 and then 0 bytes.
size_t ReadMessage(char* buffer, size_t size, size_t count, void* user) {
  auto* r = static_cast<Reader*>(user);
  size_t n = std::min(size * count, r->text->size() - r->offset);
  std::memcpy(buffer, r->text->data() + r->offset, n);
  r->offset += n;
  return n;
}

std::string MailDate() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S +0000", &tm);
  return text;
}

}  // namespace

Mailer::Mailer(Store& store, SmtpOptions options) : store_(store), options_(std::move(options)) {}

Mailer::~Mailer() { Stop(); }

void Mailer::Start() {
  // Without a URL no thread is started. The joinable test also makes a second Start harmless:
  // assigning to a running std::thread would terminate the process.
  if (options_.url.empty() || thread_.joinable()) return;
  thread_ = std::thread([this] { Loop(); });
}

void Mailer::Wake() {
  std::lock_guard lock(mutex_);
  pending_ = true;
  wake_.notify_one();
}

void Mailer::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    wake_.notify_one();
  }
  // Joins after the lock is released, since Loop needs the mutex to see stop_. A batch already
  // under way is finished first.
  if (thread_.joinable()) thread_.join();
}

void Mailer::Loop() {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait_for(lock, std::chrono::seconds(30), [this] { return pending_ || stop_; });
      if (stop_) return;
      // Cleared before the store is read, so a Wake during the pass leads to another pass.
      pending_ = false;
    }
    // A store exception abandons the rest of this pass but not the thread.
    try {
      for (const Mail& mail : store_.UnsentMail(20)) {
        std::string error;
        if (Send(mail, &error)) {
          store_.MarkMailSent(mail.id);
        } else {
          store_.MarkMailFailed(mail.id, error);
          std::fprintf(stderr, "coinpath-web level=warning mail=%lld error=\"%s\"\n", static_cast<long long>(mail.id),
                       error.c_str());
        }
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "coinpath-web level=error mailer error=\"%s\"\n", e.what());
    }
  }
}

bool Mailer::Send(const Mail& mail, std::string* error) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    *error = "curl_easy_init failed";
    return false;
  }
  std::string message = "Date: " + MailDate() + "\r\nTo: <" + mail.recipient + ">\r\nFrom: <" + options_.from +
                        ">\r\nSubject: " + mail.subject +
                        "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" + mail.body;
  Reader reader{&message};
  curl_slist* recipients = curl_slist_append(nullptr, ("<" + mail.recipient + ">").c_str());
  curl_easy_setopt(curl, CURLOPT_URL, options_.url.c_str());
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, ("<" + options_.from + ">").c_str());
  // libcurl copies the string options but not this list, which must therefore live until the
  // transfer is over.
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadMessage);
  curl_easy_setopt(curl, CURLOPT_READDATA, &reader);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
  // Keeps libcurl from using signals for its time-outs, which is needed in a process with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  if (!options_.user.empty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, options_.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, options_.password.c_str());
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  }
  CURLcode rc = curl_easy_perform(curl);
  curl_slist_free_all(recipients);
  curl_easy_cleanup(curl);
  if (rc != CURLE_OK) *error = curl_easy_strerror(rc);
  return rc == CURLE_OK;
}

}  // namespace coinpath::web
