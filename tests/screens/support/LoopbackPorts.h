#pragma once
// A loopback port that nothing listens on: bound once to learn a free one,
// then closed, so a request sent there fails as a dropped connection.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace shell_test {

inline int ClosedLoopbackPort() {
  const int sock = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
  close(sock);
  return ntohs(address.sin_port);
}

}  // namespace shell_test
