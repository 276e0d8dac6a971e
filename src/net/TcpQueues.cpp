/*
 * Reads both figures from the kernel without touching the stream, and gives nothing if either
 * query fails.
 */
#include "net/TcpQueues.h"

#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <cstddef>

namespace Net {

std::optional<TcpQueues> ReadTcpQueues(int fd) {
  if (fd < 0) return std::nullopt;
  tcp_info info{};
  socklen_t length = sizeof info;
  if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) != 0) return std::nullopt;
  // An older kernel fills less of the record.
  if (length < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received) return std::nullopt;
  int unsent = 0;
  // SIOCOUTQNSD counts only bytes not yet sent; bytes sent but still unacknowledged are left out.
  if (::ioctl(fd, SIOCOUTQNSD, &unsent) != 0 || unsent < 0) return std::nullopt;
  return TcpQueues{info.tcpi_bytes_received, static_cast<uint64_t>(unsent)};
}

}  // namespace Net
