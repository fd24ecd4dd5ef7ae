// The player requests' part of "server.json": the content's values read,
// defaults when absent, every bad value refused with a message naming it.
#include <gtest/gtest.h>

#include "server/CServerConfig.h"

namespace {

std::string PlayerSettings(const std::string& extra) {
  return R"({"secret":"zorvo-secret","zones":[{"zone_id":1,"zone_name":"one"}])" + extra + "}";
}

TEST(PlayerSettingsTest, TheContentsValuesAndTheDefaults) {
  CServerConfig content;
  std::string error;
  ASSERT_TRUE(content.Load(std::string(ZORVO_SERVER_CONTENT) + "/server.json", error)) << error;
  CServerConfig bare;
  ASSERT_TRUE(bare.Parse(PlayerSettings(""), error)) << error;
  for (const CPlayerSettings* settings : {&content.player, &bare.player}) {
    EXPECT_EQ(settings->powerPerBuy, 20);
    EXPECT_FLOAT_EQ(settings->staminaPriceA, 0.5f);
    EXPECT_FLOAT_EQ(settings->staminaPriceB, 4.5f);
    EXPECT_FLOAT_EQ(settings->staminaPriceC, 20.0f);
    EXPECT_EQ(settings->sharePower, 10);
    EXPECT_EQ(settings->brokeragePriceMax, 100000);
  }
  // The game offers three rewarded invitations a day; a bare setting allows one.
  EXPECT_EQ(content.player.shareDailyLimit, 3);
  EXPECT_EQ(bare.player.shareDailyLimit, 1);
}

TEST(PlayerSettingsTest, BadValuesAreRefusedByName) {
  const struct {
    const char* extra;
    const char* named;
  } cases[] = {
      {R"(,"fill_power":{"power_per_buy":0})", "power_per_buy"},
      {R"(,"fill_power":{"price_b":-1})", "price_b"},
      {R"(,"fill_power":{"price_c":"20"})", "price_c"},
      {R"(,"share_gift":{"daily_limit":1.5})", "daily_limit"},
      {R"(,"config_info":{"user_share_power":-3})", "user_share_power"},
      {R"(,"prices":{"brokerage_price_max":-1})", "brokerage_price_max"},
  };
  for (const auto& c : cases) {
    CServerConfig config;
    std::string error;
    EXPECT_FALSE(config.Parse(PlayerSettings(c.extra), error)) << c.extra;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
}

}  // namespace
