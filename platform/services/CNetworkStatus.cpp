/*
 * Reduces the kernel's interface list to one of three status values. ListInterfaces makes the
 * system call and Classify judges the result without any, so it works on a hand-made list as well.
 * The answer rests on interface state alone; no remote host is contacted.
 */
#include "platform/services/CNetworkStatus.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace platform {

int CNetworkStatus::Get() { return Classify(ListInterfaces()); }

int CNetworkStatus::Classify(const std::vector<SInterface>& interfaces) {
  bool mobile = false;
  for (const SInterface& interface : interfaces) {
    // Without the loopback test, "lo" would count as a local network on a machine with no
    // connection.
    if (!interface.up || !interface.running || interface.loopback || !interface.hasAddress) continue;
    // The first usable interface that is not a modem decides at once. A modem is only remembered,
    // since a later entry may still win: "wwan0" then "eth0" gives kLocalNetwork.
    if (!IsMobileInterfaceName(interface.name)) return kLocalNetwork;
    mobile = true;
  }
  return mobile ? kMobileNetwork : kNotReachable;
}

std::vector<CNetworkStatus::SInterface> CNetworkStatus::ListInterfaces() {
  std::vector<SInterface> out;
  ifaddrs* list = nullptr;
  // A failed query gives an empty list, which Classify reports as not reachable.
  if (getifaddrs(&list) != 0) return out;
  // getifaddrs gives one entry per address; fold them into one per name.
  for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_name == nullptr) continue;
    SInterface* interface = nullptr;
    for (SInterface& known : out) {
      if (known.name == entry->ifa_name) interface = &known;
    }
    if (interface == nullptr) {
      out.emplace_back();
      // Adding to the vector may move its elements, so the pointer is taken after that and used
      // only within this pass.
      interface = &out.back();
      interface->name = entry->ifa_name;
    }
    interface->up = interface->up || (entry->ifa_flags & IFF_UP) != 0;
    interface->running = interface->running || (entry->ifa_flags & IFF_RUNNING) != 0;
    interface->loopback = interface->loopback || (entry->ifa_flags & IFF_LOOPBACK) != 0;
    // ifa_addr may be null. Entries of other families, such as link-level ones, still add their
    // flags.
    if (entry->ifa_addr != nullptr &&
        (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6)) {
      interface->hasAddress = true;
    }
  }
  freeifaddrs(list);
  return out;
}

bool CNetworkStatus::IsMobileInterfaceName(const std::string& name) {
  for (const char* prefix : {"wwan", "wwp", "ppp", "rmnet"}) {
    // Searching backwards from position 0 can match only at the start of the name: "ppp0" fits,
    // "xppp0" does not.
    if (name.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

}  // namespace platform
