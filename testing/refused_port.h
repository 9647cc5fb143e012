#pragma once
// Test support: a port on 127.0.0.1 where a connection is refused at once. A socket bound to it
// that does not listen holds it for the object's life, so no other test's server can take it
// meanwhile (as it could take the port of a server that was started and stopped).
// Thread-safety: one object per test.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace qev_testing {

class RefusedPort {
 public:
  RefusedPort() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      if (socket_ >= 0) ::close(socket_);
      throw std::runtime_error("cannot hold a port on 127.0.0.1");
    }
    port_ = ntohs(addr.sin_port);
  }
  ~RefusedPort() { ::close(socket_); }
  RefusedPort(const RefusedPort&) = delete;
  RefusedPort& operator=(const RefusedPort&) = delete;

  int port() const { return port_; }

 private:
  int socket_ = -1;
  int port_ = 0;
};

}  // namespace qev_testing
