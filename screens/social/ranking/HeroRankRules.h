#pragma once
// What the arena hero ranking decides for each listed hero, apart from the
// screen: the trend picture of his place, whether his card offers me a
// challenge and at what price, and the texts his row shows. Pure functions.
#include <cstddef>
#include <cstdint>
#include <string>

struct SArenaPlayerInfo;

// Server texts are shown from row fields of 256 bytes.
constexpr size_t kHeroRankTextBytes = 255;

// The rise, hold or fall of a place since the last ranking (a smaller
// number is a rise); a hero without a last place rose when he holds one now.
const char* HeroRankTrendPicture(int32_t heroRank, int32_t lastHeroRank);
// Never for myself nor while I hold no place; from the five best places
// anyone, from places 6 to 10 those less than six places above me.
bool CanChallengeHero(int64_t myUid, int32_t myHeroRank, int64_t heroUid, int32_t heroRank);
// A further challenge costs the lobby's price only once the free ones are
// used up.
int32_t HeroChallengePrice(int32_t remainingChallenges, int32_t currentPrice);

struct SHeroRankCellTexts {
  std::string place;
  // Through the language's formats, checked; a mismatching one shows as
  // written.
  std::string wins;
  std::string losses;
  const char* trendPicture = nullptr;
  // The hero's own texts, cleaned and bounded; label texts only.
  std::string nickname;
  std::string clanName;
  std::string portraitUrl;
  // Below 1 shows as 1.
  int32_t rankLevel = 1;
};

// Null formats show the bare numbers.
SHeroRankCellTexts MakeHeroRankCellTexts(const SArenaPlayerInfo& hero, const char* winFormat = nullptr,
                                         const char* lossFormat = nullptr);
