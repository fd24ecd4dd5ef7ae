#pragma once
// The settings of the chat: the world shouts free each local day ("chat":
// "free_world_shouts") and the credits of each one after them
// ("config_info": "chat_global_pay_point", which the client reads too).
#include <cstdint>
#include <string>

struct json_object;

class CChatSettings {
 public:
  static constexpr int32_t kDefaultFreeShouts = 3;
  static constexpr int32_t kDefaultShoutPrice = 5;

  // Absent keys keep the defaults; false with a message.
  bool Parse(json_object* root, std::string& error);

  int32_t freeShouts = kDefaultFreeShouts;
  int32_t shoutPrice = kDefaultShoutPrice;
};
