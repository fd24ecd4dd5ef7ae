#pragma once
// The settings' "arena": free challenges a day, the credit prices of the
// nth challenge and cooldown bought today (the last price repeats), the
// length of a rank-rewards period (periods start at local midnight), the
// rank gifts by rank band, and the bots that stand in the lists beside the
// accounts. Bot uids lie below the first account uid. A bot's portrait is an
// http address or a picture this server hands out under kOwnPortraitPrefix.
#include <cstdint>
#include <string>
#include <vector>

struct json_object;

class CArenaSettings {
 public:
  static constexpr int32_t kDefaultFreeFights = 5;
  static constexpr int64_t kDefaultPeriodSeconds = 86400;
  static constexpr size_t kMaxBots = 200;
  static constexpr const char* kOwnPortraitPrefix = "/down/portrait/";

  struct SRankGift {
    int32_t maxRank = 0;  // for ranks up to this one (bands in rising order)
    int32_t coins = 0;
    int32_t pops = 0;
  };
  struct SBot {
    int64_t uid = 0;
    std::string nickname;
    std::string clanName;
    std::string portraitUrl;
    int32_t level = 1;
    int32_t heroRank = -1;
    // Its kill text and sound (merchandise ids; 0: the record's own) and
    // the gun in its main hand (0: none added).
    int32_t killText = 0;
    int32_t killSound = 0;
    int32_t gun = 0;
  };

  // Reads "arena" of the settings' root (absent: the defaults, no bots);
  // `firstUid` is the first account uid. False with a message.
  bool Parse(json_object* root, int64_t firstUid, std::string& error);

  // The price of one more purchase after `boughtToday` (prices empty: 0).
  static int32_t PriceAfter(const std::vector<int32_t>& prices, int64_t boughtToday);
  // The gift of a rank; null for an unranked player or one past every band.
  const SRankGift* GiftFor(int64_t rank) const;
  const SBot* FindBot(int64_t uid) const;
  // Portraits on this server get its address ("http://host:port") in
  // front, once the port is known.
  void ResolveOwnPortraits(const std::string& serverRoot);
  // "portrait<number>.png": the pictures of kOwnPortraitPrefix.
  static bool IsOwnPortraitName(const std::string& name);

  int32_t freeFights = kDefaultFreeFights;
  std::vector<int32_t> fightPrices;
  std::vector<int32_t> unfreezePrices;
  int64_t periodSeconds = kDefaultPeriodSeconds;
  std::vector<SRankGift> rankGifts;
  std::vector<SBot> bots;

 private:
  bool ParsePrices(json_object* arena, const char* key, std::vector<int32_t>& prices, std::string& error);
  bool ParseGifts(json_object* arena, std::string& error);
  bool ParseBots(json_object* arena, int64_t firstUid, std::string& error);
};
