#include "engine/platform/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>

namespace ink::Platform {

namespace {
// Link-local addresses (169.254/16, fe80::/10) come without any router: no internet.
bool Routable(const sockaddr* addr) {
  if (addr->sa_family == AF_INET) {
    auto* in = reinterpret_cast<const sockaddr_in*>(addr);
    std::uint32_t a = ntohl(in->sin_addr.s_addr);
    return (a >> 16) != 0xA9FE && a != 0;
  }
  if (addr->sa_family == AF_INET6) {
    auto* in6 = reinterpret_cast<const sockaddr_in6*>(addr);
    const unsigned char* b = in6->sin6_addr.s6_addr;
    return !(b[0] == 0xfe && (b[1] & 0xc0) == 0x80) && !IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr);
  }
  return false;
}
}  // namespace

// Some network interface other than loopback is up with a routable address.
bool detail::SystemSaysReachable() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
    if (!i->ifa_addr) continue;
    bool up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
    found = up && !(i->ifa_flags & IFF_LOOPBACK) && Routable(i->ifa_addr);
  }
  freeifaddrs(list);
  return found;
}

}  // namespace ink::Platform
