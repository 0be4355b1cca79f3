// The outbox sender: with a mail server configured, a queued reset mail is sent by SMTP and
// marked sent; a server that refuses leaves it in the outbox with the reason.
#include <gtest/gtest.h>

#include <poll.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "Crypto.h"
#include "Mailer.h"
#include "Store.h"
#include "server/Loopback.h"
#include "server/WebServerProcess.h"

namespace coinpath::web {
namespace {

// Just enough of an SMTP server to take one mail: it keeps what came after DATA.
class FakeSmtp {
 public:
  // The listener is opened before the thread starts, so Serve finds a valid socket and Url already
  // knows the port.
  explicit FakeSmtp(bool acceptRecipient = true) : accept_(acceptRecipient) {
    listener_ = test::ListenOnLoopback(&port_);
    thread_ = std::thread([this] { Serve(); });
  }
  ~FakeSmtp() {
    // The thread must end before its listener is closed. If nobody connects, the poll in Serve
    // gives up after 30 seconds, so the join still returns.
    thread_.join();
    close(listener_);
  }
  std::string Url() const { return "smtp://127.0.0.1:" + std::to_string(port_); }
  // Waits (at most half a minute) until a session has ended; returns the mail text, "" if none.
  std::string WaitForSession() {
    std::unique_lock lock(mutex_);
    // The predicate is checked before waiting, so a session that ended earlier is not missed.
    done_.wait_for(lock, std::chrono::seconds(30), [this] { return finished_; });
    return mail_;
  }

 private:
  void Serve() {
    pollfd p{listener_, POLLIN, 0};
    if (poll(&p, 1, 30000) <= 0) return Finish("");
    int c = accept(listener_, nullptr, nullptr);
    auto say = [c](const std::string& s) { (void)!write(c, s.data(), s.size()); };
    say("220 fake ready\r\n");
    std::string buffer, mail;
    bool inData = false;
    char chunk[1024];
    for (;;) {
      pollfd q{c, POLLIN, 0};
      if (poll(&q, 1, 10000) <= 0) break;
      ssize_t n = read(c, chunk, sizeof chunk);
      if (n <= 0) break;
      buffer.append(chunk, static_cast<size_t>(n));
      // The end mark may be split across reads, so the whole buffer is searched each time. The
      // mail is kept without the mark, whose five characters are removed with it.
      if (inData) {
        auto end = buffer.find("\r\n.\r\n");
        if (end == std::string::npos) continue;
        mail = buffer.substr(0, end);
        buffer.erase(0, end + 5);
        inData = false;
        say("250 queued\r\n");
        continue;
      }
      size_t eol;
      // One read can carry several commands or part of one; whole lines are answered in turn and a
      // partial line stays in the buffer for the next read.
      while ((eol = buffer.find("\r\n")) != std::string::npos) {
        std::string line = buffer.substr(0, eol);
        buffer.erase(0, eol + 2);
        if (line.rfind("EHLO", 0) == 0 || line.rfind("HELO", 0) == 0) say("250 fake\r\n");
        else if (line.rfind("MAIL FROM", 0) == 0) say("250 ok\r\n");
        else if (line.rfind("RCPT TO", 0) == 0) say(accept_ ? "250 ok\r\n" : "550 no such mailbox\r\n");
        else if (line == "DATA") {
          say("354 go on\r\n");
          inData = true;
          // Leaving the line loop here keeps mail text from being parsed as commands.
          break;
        } else if (line == "QUIT") {
          say("221 bye\r\n");
          close(c);
          return Finish(mail);
        } else say("250 ok\r\n");
      }
    }
    close(c);
    Finish(mail);
  }
  // Runs on the server thread at every end of a session, so the mail and the flag are set under
  // the lock before waiters wake.
  void Finish(std::string mail) {
    std::lock_guard lock(mutex_);
    mail_ = std::move(mail);
    finished_ = true;
    done_.notify_all();
  }

  bool accept_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::string mail_;
};

// A store in a temporary folder with one user and one password reset, which leaves one mail
// waiting in the outbox.
struct MailStore {
  std::filesystem::path folder = test::NewTempFolder("mail");
  std::unique_ptr<Store> store;
  MailStore() {
    InitCrypto();
    std::string error;
    store = Store::Open(folder / "m.db", &error);
    NewUser u{"lina@example.com", "Lina", "hash", "p", "en", "v3.0"};
    Refusal why;
    store->CreateUser(u, why);
    store->CreatePasswordReset("lina@example.com", "http://127.0.0.1/reset?token=", 3600);
  }
  ~MailStore() {
    // The store is released before its folder is deleted, so the database file is not open at that
    // moment.
    store.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

TEST(Mailer, AQueuedResetMailIsSentBySmtpAndMarkedSent) {
  MailStore m;
  FakeSmtp smtp;
  Mailer mailer(*m.store, {smtp.Url(), "noreply@coinpath.test", "", ""});
  mailer.Start();
  mailer.Wake();
  std::string mail = smtp.WaitForSession();
  // The fake's session can end before the mailer has recorded the result, so the mailer is stopped
  // before the outbox is read.
  mailer.Stop();
  EXPECT_NE(mail.find("To: <lina@example.com>"), std::string::npos) << mail;
  EXPECT_NE(mail.find("Subject: Your Coinpath password"), std::string::npos);
  EXPECT_NE(mail.find("http://127.0.0.1/reset?token="), std::string::npos);
  EXPECT_TRUE(m.store->UnsentMail(10).empty());
}

TEST(Mailer, AMailTheServerRefusesStaysInTheOutbox) {
  MailStore m;
  FakeSmtp smtp(false);
  Mailer mailer(*m.store, {smtp.Url(), "noreply@coinpath.test", "", ""});
  mailer.Start();
  mailer.Wake();
  // The refused recipient means DATA is never accepted as a mail, so the session ends with an
  // empty text.
  EXPECT_EQ(smtp.WaitForSession(), "");
  mailer.Stop();
  EXPECT_EQ(m.store->UnsentMail(10).size(), 1u);
}

}  // namespace
}  // namespace coinpath::web
