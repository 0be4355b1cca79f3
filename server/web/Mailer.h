// Sends the mail outbox (password-reset links) by SMTP when a mail server is configured: a thread
// that wakes when mail is queued (and every half minute), sends what is unsent and marks it.
// Without a mail server the mails stay in the outbox, where `coinpath-web outbox` shows them.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace coinpath::web {

class Store;
struct Mail;

struct SmtpOptions {
  std::string url;   // "smtp://host:25", "smtps://host:465"; empty: no mail is sent
  std::string from;  // the sender's address
  std::string user;
  std::string password;
};

class Mailer {
 public:
  Mailer(Store& store, SmtpOptions options);
  ~Mailer();
  Mailer(const Mailer&) = delete;
  Mailer& operator=(const Mailer&) = delete;

  void Start();
  void Wake();
  void Stop();

 private:
  void Loop();
  bool Send(const Mail& mail, std::string* error);

  Store& store_;
  SmtpOptions options_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool pending_ = false;
  bool stop_ = false;
};

}  // namespace coinpath::web
