#pragma once
// Whether the network can be reached, from the interfaces the kernel lists
// (getifaddrs): an interface that is up, running and has an address.
// Wired and wireless local networks both count as the local network; mobile
// broadband modems (wwan, ppp, rmnet) count as the mobile network.
#include <string>
#include <vector>

namespace platform {

class CNetworkStatus {
 public:
  // The values the game expects.
  static constexpr int kNotReachable = 0;
  static constexpr int kLocalNetwork = 1;
  static constexpr int kMobileNetwork = 2;

  struct SInterface {
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    bool hasAddress = false;  // an IPv4 or IPv6 address
  };

  // The status of this machine now.
  static int Get();
  // The status for a list of interfaces: the local network when any usable
  // interface is not a modem, else the mobile network when a modem is
  // usable, else not reachable.
  static int Classify(const std::vector<SInterface>& interfaces);
  static std::vector<SInterface> ListInterfaces();
  static bool IsMobileInterfaceName(const std::string& name);
};

}  // namespace platform
