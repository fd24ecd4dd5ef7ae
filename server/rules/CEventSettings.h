#pragma once
// The settings' "capsule_toy" and "lucky_house": what the capsule machine
// holds (merchandise with draw weights), the seconds between free draws
// and the credits of one paid draw; the two lucky houses' gifts
// (merchandise, coins, credits, pops, and in the senior house the jackpot,
// each with its weight and its place among the top prizes), the junior
// house's free draws a day, the seconds between free senior draws, the
// price of a senior draw, the share of it that feeds the jackpot pool and
// the pool's starting points, and the periods the houses run in. Absent
// keys keep the defaults; an absent section leaves that event empty.
#include <cstdint>
#include <string>
#include <vector>

struct json_object;

class CEventSettings {
 public:
  static constexpr size_t kMaxGifts = 100;
  static constexpr int32_t kMaxCount = 99;
  static constexpr int32_t kTopPlaces = 3;

  struct SGift {
    int32_t giftId = 0;
    int32_t giftType = 0;  // the lucky-house types; capsule gifts are merchandise
    int32_t resId = 0;     // merchandise id, or the amount of coins, credits or pops
    int32_t count = 1;     // merchandise units
    int32_t weight = 1;
    int32_t top = 0;       // place 1 to 3 among the top prizes, 0 none
  };
  struct SCapsule {
    int32_t intervalSeconds = 86400;
    int32_t price = 10;
    std::vector<SGift> gifts;
  };
  struct SLucky {
    int32_t juniorFreePerDay = 1;
    int32_t seniorFreeSeconds = 86400;
    int32_t price = 20;
    int32_t poolSharePercent = 10;
    int32_t poolStart = 1000;
    // Periods of periodDays days from periodStart (server seconds).
    int64_t periodStart = 0;
    int32_t periodDays = 7;
    std::vector<SGift> junior;
    std::vector<SGift> senior;
  };

  // False with a message naming the bad key.
  bool Parse(json_object* root, std::string& error);

  // The gift a roll in [0, TotalWeight(gifts)) lands on.
  static const SGift& Pick(const std::vector<SGift>& gifts, int64_t roll);
  static int64_t TotalWeight(const std::vector<SGift>& gifts);
  // The gifts with a top place, by place.
  static std::vector<SGift> TopGifts(const std::vector<SGift>& gifts);

  SCapsule capsule;
  SLucky lucky;

 private:
  bool ParseCapsule(json_object* object, std::string& error);
  bool ParseLucky(json_object* object, std::string& error);
  // `jackpot`: whether the list may hold the jackpot.
  static bool ParseGifts(json_object* list, const std::string& where, bool luckyTypes, bool jackpot,
                         std::vector<SGift>& gifts, std::string& error);
};
