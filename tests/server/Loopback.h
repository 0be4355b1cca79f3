// Loopback sockets for the tests' own stand-in servers.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace coinpath::test {

// A listening socket on a free loopback port; the port goes to `port`.
inline int ListenOnLoopback(int* port, int backlog = 16) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  if (backlog > 0) listen(s, backlog);
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  *port = ntohs(a.sin_port);
  return s;
}

// A loopback port on which nothing listens (bound for a moment, then released).
inline int ClosedPort() {
  int port = 0;
  close(ListenOnLoopback(&port, 0));
  return port;
}

}  // namespace coinpath::test
