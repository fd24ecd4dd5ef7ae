#pragma once
// What "server.json" says about fights ("fight") and the gift drawn after a
// won campaign fight ("fight_gift"): how long a fight may last, what a
// minute of fighting can earn beside the level's reward, and the gift
// pools and prices of the three card rows. Absent keys keep the defaults.
#include <cstdint>
#include <string>
#include <vector>

struct json_object;

class CFightSettings {
 public:
  static constexpr int32_t kRows = 3;

  struct SGift {
    int32_t merchandiseId = 0;
    int32_t weight = 1;
  };

  // False with a message naming the bad key.
  bool Parse(json_object* root, std::string& error);

  // "fight".
  int32_t minSeconds = 5;
  // Beyond the level's time limit.
  int32_t marginSeconds = 60;
  // For levels without a time limit.
  int32_t maxSeconds = 3600;
  int32_t goldPerMinute = 600;
  int32_t popPerMinute = 30;
  int32_t expPerMinute = 600;
  int32_t killsPerMinute = 60;
  // "fight_gift": the credits of a card of each row (1 free, 2, 3) and its
  // pool.
  int32_t giftPrices[kRows] = {0, 10, 100};
  std::vector<SGift> giftPools[kRows];

 private:
  bool ParseFight(json_object* fight, std::string& error);
  bool ParseGift(json_object* gift, std::string& error);
};
