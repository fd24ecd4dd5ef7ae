/*
 * Fills a player profile from one reply entry, for the opponent lists, the hero ranking and the
 * attackers in defence records alike. The portrait address is checked before it is kept, names are
 * read with a byte limit, and counts and flags go through tables of key and target.
 */
#include "net/requests/arena/SUserRoleInfo.h"

#include "net/requests/CPlayerRecordReader.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/requests/CReplyValues.h"
#include "net/wire/ApiNames.h"

void FillUserRoleInfo(const CReplyFieldReader& entry, SUserRoleInfo* info) {
  namespace Arena = ApiNames::Arena;
  entry.Int64(Arena::kUid, &info->uid);
  // Read into a local so that a refused address never reaches the profile.
  std::string portrait;
  if (entry.Text(Arena::kPortraitUrl, CPlayerRecordReader::kMaxAddressBytes, &portrait)) {
    // An empty address is accepted and clears the portrait.
    if (portrait.empty() || CReplyValues::IsHttpAddress(portrait)) {
      info->portrait_url = portrait;
    } else {
      entry.Refuse(Arena::kPortraitUrl, "not an http or https address");
    }
  }
  entry.Text(Arena::kClanName, CPlayerRecordReader::kMaxNameBytes, &info->clan_name);
  entry.Text(Arena::kNickName, CPlayerRecordReader::kMaxNameBytes, &info->nick_name);
  struct {
    const char* key;
    int32_t* value;
  } const counts[] = {{Arena::kRankLevel, &info->rank_level},
                      {Arena::kGameLvl, &info->game_lvl},
                      {Arena::kChallengeWin, &info->challenge_win},
                      {Arena::kChallengeLost, &info->challenge_lost},
                      {Arena::kPvpKill, &info->pvp_kill},
                      {Arena::kPvpDeath, &info->pvp_death},
                      {Arena::kHeroRank, &info->hero_rank},
                      {Arena::kLastHeroRank, &info->last_hero_rank},
                      {Arena::kBrokeragePrice, &info->brokerage_price}};
  for (const auto& count : counts) entry.Int32(count.key, count.value);
  // Must follow the loop that reads the level; a level of 0 or -3 becomes 1.
  if (info->game_lvl <= 0) info->game_lvl = 1;
  struct {
    const char* key;
    uint8_t* value;
  } const flags[] = {{Arena::kIsFriend, &info->is_friend},
                     {Arena::kIsEnemy, &info->is_enmey},
                     {Arena::kIsBodyguard, &info->is_bodyguard},
                     {Arena::kIsHirer, &info->is_hirer}};
  for (const auto& flag : flags) {
    // The flags are single bytes, so the integer is read into a local and reduced to 0 or 1; a
    // plain cast would turn 256 into 0. A flag that is not read keeps its value.
    int32_t value = 0;
    if (entry.Int32(flag.key, &value)) *flag.value = value != 0 ? 1 : 0;
  }
}
