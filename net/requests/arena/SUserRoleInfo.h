#pragma once
// The public profile of another player as the arena lists, the player card
// and the protector choice read it from a reply entry. The uid is read
// whole (64 bits); a portrait address that is not http or https is left
// empty.
#include <cstdint>
#include <string>

class CReplyFieldReader;

struct SUserRoleInfo {
  int64_t uid = -1;
  std::string portrait_url;
  std::string clan_name;
  std::string nick_name;
  int32_t rank_level = 1;
  int32_t game_lvl = 1;  // the player's level-data version; 0 or less reads as 1
  int32_t challenge_win = 0;
  int32_t challenge_lost = 0;
  int32_t pvp_kill = 0;
  int32_t pvp_death = 0;
  int32_t hero_rank = -1;
  int32_t last_hero_rank = -1;
  int32_t brokerage_price = 0;
  uint8_t is_friend = 0;
  uint8_t is_enmey = 0;
  uint8_t is_bodyguard = 0;
  uint8_t is_hirer = 0;
};

// Fills `info` from the entry; members absent or refused keep their values.
void FillUserRoleInfo(const CReplyFieldReader& entry, SUserRoleInfo* info);
