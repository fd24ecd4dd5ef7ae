#pragma once
// What "server.json" says about the player requests: the stamina purchase
// ("fill_power": power per purchase and the price curve of the day's nth
// purchase), the sharing reward ("share_gift": purchases a day; the power
// is "user_share_power" of "config_info") and the bound of a player's own
// brokerage price.
#include <cstdint>
#include <string>

struct json_object;

class CPlayerSettings {
 public:
  // Reads the keys of the settings' root object; absent keys keep their
  // defaults. False with a message naming the bad key.
  bool Parse(json_object* root, std::string& error);

  int32_t powerPerBuy = 20;
  float staminaPriceA = 0.5f;
  float staminaPriceB = 4.5f;
  float staminaPriceC = 20.0f;
  int32_t shareDailyLimit = 1;
  int32_t sharePower = 10;
  int32_t brokeragePriceMax = 100000;
};
