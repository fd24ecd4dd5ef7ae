/*
 * Checks how a list of network interfaces is reduced to one kind of connection, and which
 * addresses are handed to the launcher. Both run on made-up input, with a recording function in
 * place of a real browser.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/CNetworkStatus.h"
#include "platform/services/COpenURL.h"

using platform::CNetworkStatus;
using platform::COpenURL;

namespace {

// Builds an interface that meets every condition, so a test can switch off a single field and show
// that it matters.
CNetworkStatus::SInterface Up(const char* name, bool loopback = false) {
  CNetworkStatus::SInterface interface;
  interface.name = name;
  interface.up = true;
  interface.running = true;
  interface.loopback = loopback;
  interface.hasAddress = true;
  return interface;
}

TEST(NetworkStatusTest, TheLocalNetworkWinsOverTheModem) {
  CNetworkStatus::SInterface down = Up("eth0");
  down.running = false;
  CNetworkStatus::SInterface noAddress = Up("wlan0");
  noAddress.hasAddress = false;
  struct SCase {
    std::vector<CNetworkStatus::SInterface> interfaces;
    int expected;
  };
  // Loopback never counts. The case with ppp0 listed before wlp2s0 shows that the kind decides,
  // not the position in the list.
  const SCase cases[] = {
      {{}, CNetworkStatus::kNotReachable},
      {{Up("lo", true)}, CNetworkStatus::kNotReachable},
      {{Up("lo", true), down, noAddress}, CNetworkStatus::kNotReachable},
      {{Up("lo", true), Up("wwan0")}, CNetworkStatus::kMobileNetwork},
      {{Up("ppp0"), Up("wlp2s0")}, CNetworkStatus::kLocalNetwork},
      {{Up("enp3s0")}, CNetworkStatus::kLocalNetwork},
  };
  for (const SCase& c : cases) EXPECT_EQ(CNetworkStatus::Classify(c.interfaces), c.expected);
  const int now = CNetworkStatus::Get();
  // The real machine's connection is unknown here, so only the range is checked.
  EXPECT_TRUE(now >= 0 && now <= 2);
}

TEST(OpenURLTest, OnlyPlainWebAddressesReachTheLauncher) {
  std::vector<std::string> launched;
  // The function holds a reference to the local vector, so it is removed at the end of the test.
  COpenURL::SetLauncher([&](const std::string& url) {
    launched.push_back(url);
    return true;
  });
  const char* allowed[] = {"http://example.com", "HTTPS://example.com/a?b=c#d", "https://127.0.0.1:8080/x"};
  const char* refused[] = {
      nullptr,
      "",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "http://",
      "https:///path",
      "http://a b",
      "http://host/$(reboot)\n",
      "ftp://example.com",
      " http://example.com",
      "http://ex\xC3\xA4mple.com",
      "mailto:a@b",
  };
  for (const char* url : allowed) EXPECT_TRUE(COpenURL::Open(url)) << url;
  // Streaming a null char pointer is undefined, hence the substitute text.
  for (const char* url : refused) EXPECT_FALSE(COpenURL::Open(url)) << (url ? url : "null");
  // The 9 characters of the prefix push the address past kMaxLength.
  EXPECT_FALSE(COpenURL::IsAllowed(("http://x/" + std::string(COpenURL::kMaxLength, 'a')).c_str()));
  // Three allowed addresses, three launches: a refused one never gets as far as the launcher.
  EXPECT_EQ(launched.size(), 3u);
  COpenURL::SetLauncher(nullptr);
}

}  // namespace
