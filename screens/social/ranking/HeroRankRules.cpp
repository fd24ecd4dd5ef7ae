/*
 * Turns an arena hero's numbers and texts into what his ranking row and card show. The functions
 * keep no state and answer from their arguments alone. MakeHeroRankCellTexts gathers a whole row
 * and takes its picture from HeroRankTrendPicture, while the challenge rule and the price are
 * asked for separately.
 */
#include "screens/social/ranking/HeroRankRules.h"

#include <algorithm>

#include "GameSystem/src/text/CheckedFormat.h"
#include "net/requests/arena/SArenaPlayerInfo.h"
#include "net/wire/CHttpAddress.h"
#include "screens/framework/util/labels/PlayerTexts.h"

namespace {

constexpr int32_t kHeroRankOpenToAll = 5;
constexpr int32_t kHeroRankChallengeReach = 10;
constexpr int32_t kHeroRankMaxDistance = 6;

std::string HeroRankCount(const char* format, int32_t count) {
  if (format == nullptr) return std::to_string(count);
  std::string text;
  CheckedFormat(&text, format, {count});
  return text;
}

}  // namespace

const char* HeroRankTrendPicture(int32_t heroRank, int32_t lastHeroRank) {
  // String literals, so the returned pointer stays valid for as long as SHeroRankCellTexts holds
  // it.
  static const char* const kUp = "GameUI_icon_rankUp_0.png";
  static const char* const kKeep = "GameUI_icon_rankKeep_0.png";
  static const char* const kDown = "GameUI_icon_rankDown_0.png";
  if (lastHeroRank < 1) return heroRank >= 1 ? kUp : kKeep;
  // 64 bits: the difference of two extreme places does not overflow.
  const int64_t change = static_cast<int64_t>(heroRank) - lastHeroRank;
  // Places count downwards: from 3 to 5 is a change of +2 and so a fall.
  if (change > 0) return kDown;
  return change == 0 ? kKeep : kUp;
}

bool CanChallengeHero(int64_t myUid, int32_t myHeroRank, int64_t heroUid, int32_t heroRank) {
  if (heroUid == myUid || myHeroRank < 1) return false;
  if (myHeroRank <= kHeroRankOpenToAll) return true;
  // From place 8, hero 3 is within reach (8 - 3 = 5) and hero 2 is not (6). Heroes placed behind
  // me give a negative difference and pass; a hero rank below 1 gives at least 6 here and fails.
  return myHeroRank <= kHeroRankChallengeReach &&
         static_cast<int64_t>(myHeroRank) - heroRank < kHeroRankMaxDistance;
}

int32_t HeroChallengePrice(int32_t remainingChallenges, int32_t currentPrice) {
  return remainingChallenges < 1 ? currentPrice : 0;
}

SHeroRankCellTexts MakeHeroRankCellTexts(const SArenaPlayerInfo& hero, const char* winFormat,
                                         const char* lossFormat) {
  SHeroRankCellTexts texts;
  texts.place = std::to_string(hero.hero_rank);
  texts.wins = HeroRankCount(winFormat, hero.challenge_win);
  texts.losses = HeroRankCount(lossFormat, hero.challenge_lost);
  texts.trendPicture = HeroRankTrendPicture(hero.hero_rank, hero.last_hero_rank);
  texts.nickname = CleanPlayerText(hero.nick_name, kHeroRankTextBytes);
  texts.clanName = CleanPlayerText(hero.clan_name, kHeroRankTextBytes);
  // The portrait loads only over http or https; anything else shows the
  // default picture.
  if (CHttpAddress::IsHttp(hero.portrait_url)) texts.portraitUrl = hero.portrait_url;
  texts.rankLevel = std::max(hero.rank_level, 1);
  return texts;
}
