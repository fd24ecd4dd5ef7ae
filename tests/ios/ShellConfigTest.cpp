#include <gtest/gtest.h>

#include <cstdlib>

#include "ios/CShellConfig.h"
#include "ios/IOSBridge.h"

namespace {

class ShellConfigTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const char* name : {"ZORVO_APP_KEY", "ZORVO_GAME_SERVER_URL", "ZORVO_RESOURCE_HOST_URL"}) unsetenv(name);
    CShellConfig::Reload();
  }
};

TEST_F(ShellConfigTest, KeysAndAddressesComeFromTheEnvironmentWithDefaults) {
  CShellConfig::Reload();
  EXPECT_STREQ(GetAppKey(), CShellConfig::kDefaultAppKey);
  EXPECT_EQ(std::string(GetGameInfoUrl()), "http://127.0.0.1:8080/api/v1/server/game_info");

  setenv("ZORVO_APP_KEY", "local-key", 1);
  setenv("ZORVO_GAME_SERVER_URL", "https://games.example.test:9443/", 1);
  CShellConfig::Reload();
  EXPECT_STREQ(GetAppKey(), "local-key");
  EXPECT_EQ(std::string(GetCoverPageUrl()),
            "https://games.example.test:9443/cover.php?appid=zorvo&channelid=DOZIZAD_oDA_DA&clienttype=0");
}

TEST_F(ShellConfigTest, InvalidValuesFallBackToTheDefaults) {
  setenv("ZORVO_APP_KEY", "two words", 1);
  setenv("ZORVO_GAME_SERVER_URL", "file:///etc/passwd", 1);
  // A '%' would turn the picture address into a different format.
  setenv("ZORVO_RESOURCE_HOST_URL", "http://host/%n", 1);
  CShellConfig::Reload();
  EXPECT_STREQ(GetAppKey(), CShellConfig::kDefaultAppKey);
  EXPECT_EQ(CShellConfig::Shared().GetGameServerUrl(), CShellConfig::kDefaultServerUrl);
  EXPECT_EQ(std::string(GetMoreGamesImageUrlFormat()), "http://127.0.0.1:8080/down/moregame/moregame%d.jpg");
}

}  // namespace
