#pragma once
// The shell's platform double with the build channel, the partner's own
// channel and the social networks' bound states a test sets; it records the
// social-network calls and posts beside the shell's device calls.
#include <string>

#include "tests/screens/support/ShellDoubles.h"

namespace shell_test {

class CSnsShellPlatform : public CShellPlatform {
 public:
  const char* GetChannelName() override { return channel.c_str(); }
  const char* GetPartnerChannelName() override { return partnerChannel.c_str(); }
  int IsSnsBound(int type) override { return type >= 1 && type <= 3 ? bound[type] : 0; }
  void SnsAuthorize(int type, int option) override {
    calls.push_back("authorize " + std::to_string(type) + " " + std::to_string(option));
  }
  void SnsCancelAuthorize(int type) override { calls.push_back("revoke " + std::to_string(type)); }
  bool IsWeChatAvailable() override { return weChat; }
  void PostToSocialNetwork(int type, const char*, const char*, const char*) override {
    calls.push_back("post " + std::to_string(type));
  }

  std::string channel = "channel-7";
  std::string partnerChannel = "CHANNEL_iOS_Partner";
  int bound[4] = {};
  bool weChat = false;
};

}  // namespace shell_test
