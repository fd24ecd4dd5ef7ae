#pragma once
// The settings' "gifts": the sign-in week (eight days, the eighth the big
// gift after the other seven) and the credits a missed day costs; the
// login ladder (one entry per day in a row); the online ladder (steps with
// the online seconds each needs, counted from the last step taken, rising);
// the download gift. Sign-in and download gifts are typed 101 coins, 102
// credits, 103 pops, 201 merchandise; ladder gifts 0 coins, 1 pops,
// 2 merchandise, 3 experience, 4 credits.
#include <cstdint>
#include <string>
#include <vector>

struct json_object;

class CGiftSettings {
 public:
  static constexpr int64_t kMaxCount = 1000000;
  static constexpr int32_t kDefaultSignPayPoint = 10;

  struct SGift {
    int32_t type = -1;
    int32_t count = 0;
    int32_t resId = 0;
  };
  struct SLoginStep {
    SGift gift;
    int32_t imgId = 1;
    int32_t red = 255;
    int32_t green = 255;
    int32_t blue = 255;
  };
  struct SOnlineStep {
    int32_t seconds = 0;
    SGift gift;
  };
  // The gifts of one VIP level: the day's and the level's own (type -1 none).
  struct SVipStep {
    int32_t level = 0;
    SGift dayGift;
    SGift lvlGift;
  };

  // Reads "gifts" of the settings' root (absent: no gifts). False with a
  // message.
  bool Parse(json_object* root, std::string& error);

  // Online steps [{"gift_sec", "gift_type", "cnt", "res_id"}] of rising
  // seconds, each with a gift of type 0 to 4; false (`ladder` empty) for
  // anything else.
  static bool ReadOnlineLadder(json_object* list, std::vector<SOnlineStep>& ladder);
  // A 101/102/103/201 type as a gift record's 0 to 4; -1 for none.
  static int32_t RecordType(int32_t paidType);

  // Week days 1 to 8 in order; empty when the settings have none.
  std::vector<SGift> signDays;
  int32_t signPayPoint = kDefaultSignPayPoint;
  std::vector<SLoginStep> loginLadder;
  std::vector<SOnlineStep> onlineLadder;
  SGift downloadGift;
  // Rising VIP levels 1 or more; a level without a step has no gifts.
  std::vector<SVipStep> vipGifts;
  const SVipStep* VipStepOf(int32_t level) const;

 private:
  // A gift of the object's `typeKey`, `countKey` and "res_id"; `paid`
  // chooses the 101.. types over 0 to 4.
  static bool ReadGift(json_object* object, const char* countKey, bool paid, SGift& gift);
  bool ParseSignDays(json_object* gifts, std::string& error);
  bool ParseLoginLadder(json_object* gifts, std::string& error);
  bool ParseOnlineLadder(json_object* gifts, std::string& error);
  bool ParseVipGifts(json_object* gifts, std::string& error);
};
