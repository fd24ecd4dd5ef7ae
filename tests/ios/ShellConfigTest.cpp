/*
 * Sets ZORVO_* environment variables, has CShellConfig::Reload turn them into the shared
 * configuration, and checks what comes out through the bridge getters and the request layer.
 * Environment, configuration, CGameHttpConfig and g_GameNeighbours belong to the whole process, so
 * what one test leaves behind reaches the next. Every setenv is therefore followed by Reload
 * before anything is read.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "GameSystem/src/records/functions/CRecordAchievementSync.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "ios/CGameServices.h"
#include "ios/CShellConfig.h"
#include "ios/IOSBridge.h"
#include "net/http/CGameHttpConfig.h"

namespace {

class ShellConfigTest : public ::testing::Test {
 protected:
  // Reload must come after the unsetenv calls, or the shared configuration would keep this test's
  // values. A test that sets a further variable has to add it to the list.
  void TearDown() override {
    for (const char* name : {"ZORVO_APP_KEY", "ZORVO_GAME_SERVER_URL", "ZORVO_RESOURCE_HOST_URL", "ZORVO_SIGNING_SECRET",
                             "ZORVO_HTTP_TIMEOUT_MS", "ZORVO_HTTP_CONNECT_TIMEOUT_MS"}) {
      unsetenv(name);
    }
    CShellConfig::Reload();
  }
};

TEST_F(ShellConfigTest, KeysAndAddressesComeFromTheEnvironmentWithDefaults) {
  // The defaults expected below hold only if the process was started without these variables.
  CShellConfig::Reload();
  EXPECT_STREQ(GetAppKey(), CShellConfig::kDefaultAppKey);
  EXPECT_EQ(std::string(GetGameInfoUrl()), "http://127.0.0.1:8080/api/v1/server/game_info");

  setenv("ZORVO_APP_KEY", "local-key", 1);
  setenv("ZORVO_GAME_SERVER_URL", "https://games.example.test:9443/", 1);
  CShellConfig::Reload();
  EXPECT_STREQ(GetAppKey(), "local-key");
  // The address was set with a trailing slash, yet only one slash stands before cover.php.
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

TEST_F(ShellConfigTest, AServerOnThisMachineCountsAsReachableWithoutANetwork) {
  const struct {
    const char* url;
    bool local;
  } cases[] = {{"http://127.0.0.1:8080", true},
               {"http://127.8.9.1", true},
               {"http://localhost:80/api", true},
               {"http://[::1]:9000", true},
               {"http://10.0.0.2:8080", false},
               {"http://127.0.0.1.example.com", false},
               {"https://localhost.example.com", false},
               {"[::1]", false}};
  for (const auto& c : cases) EXPECT_EQ(CShellConfig::IsLoopbackUrl(c.url), c.local) << c.url;

  setenv("ZORVO_GAME_SERVER_URL", "http://127.0.0.1:1234", 1);
  CShellConfig::Reload();
  EXPECT_NE(GetNetworkStatus(), 0) << "the machine may have no network up, the local server is still there";
}

TEST_F(ShellConfigTest, TheServerAddressSecretAndTimeOutsReachTheRequestLayer) {
  CShellConfig::Reload();
  CGameHttpConfig& http = CGameHttpConfig::Shared();
  {
    // The inner scope ends the services' life, after which the request layer must no longer point
    // at them.
    CGameServices services;
    services.ConnectGameServer(CShellConfig::Shared());
    EXPECT_EQ(http.GetSecret(), CShellConfig::kDefaultSigningSecret);
    EXPECT_EQ(http.GetSecret().size(), 12u);
    EXPECT_EQ(http.GetShell(), &services);
    EXPECT_EQ(g_GameNeighbours.serverRequests, nullptr) << "no address configured: no server requests";
  }
  EXPECT_EQ(http.GetShell(), nullptr);

  setenv("ZORVO_GAME_SERVER_URL", "https://games.example.test", 1);
  setenv("ZORVO_SIGNING_SECRET", "k3y-0f-12chr", 1);
  setenv("ZORVO_HTTP_TIMEOUT_MS", "3000", 1);
  // Digits followed by a letter are refused whole, not read as 15.
  setenv("ZORVO_HTTP_CONNECT_TIMEOUT_MS", "15s", 1);
  CShellConfig::Reload();
  CGameServices services;
  services.ConnectGameServer(CShellConfig::Shared());
  EXPECT_EQ(http.GetSecret(), "k3y-0f-12chr");
  EXPECT_EQ(http.GetBootstrapUrl(), "https://games.example.test");
  EXPECT_EQ(http.GetTotalTimeoutMs(), 3000);
  EXPECT_EQ(http.GetConnectTimeoutMs(), CGameHttpConfig::kConnectTimeoutMs) << "a malformed time-out is ignored";
  EXPECT_NE(g_GameNeighbours.serverRequests, nullptr);
  // The server entry carries the prologue levels into the record with it.
  EXPECT_NE(dynamic_cast<CRecordAchievementSync*>(IAchievementSync::Get()), nullptr);
  // Disconnecting takes back both things that connecting installed.
  services.DisconnectGameServer();
  EXPECT_EQ(g_GameNeighbours.serverRequests, nullptr);
  EXPECT_EQ(dynamic_cast<CRecordAchievementSync*>(IAchievementSync::Get()), nullptr);

  // The lengths are 5, 13 and 12: the last has the right length but fails for its space.
  for (const char* bad : {"short", "thirteen-char", "twelve chars"}) {
    setenv("ZORVO_SIGNING_SECRET", bad, 1);
    CShellConfig::Reload();
    EXPECT_EQ(CShellConfig::Shared().GetSigningSecret(), CShellConfig::kDefaultSigningSecret) << bad;
  }
  // The 3000 sits in the process-wide object and would outlast this test.
  http.SetTotalTimeoutMs(0);
}

}  // namespace
