// The hero ranking's decisions as tables: the trend picture of a place, the
// challenge a card offers from my place, its price, and the row texts made
// from a hero record (other players' texts cleaned and bounded, numbers
// through checked formats).
#include <gtest/gtest.h>

#include <string>

#include "net/requests/arena/SArenaPlayerInfo.h"
#include "screens/social/ranking/HeroRankRules.h"

namespace {

// Calls the hero ranking's rule functions directly with literal values, with no dialog or server
// behind them. The first three tests walk a table of inputs and expected results, and a scoped
// trace names the row's inputs so that a failing row can be found. The last test fills one
// SArenaPlayerInfo and changes it between calls, so its later checks run on what the earlier steps
// left in it.
constexpr const char* kRulesUp = "GameUI_icon_rankUp_0.png";
constexpr const char* kRulesKeep = "GameUI_icon_rankKeep_0.png";
constexpr const char* kRulesDown = "GameUI_icon_rankDown_0.png";

TEST(HeroRankRulesTest, TrendPictureFollowsThePlaceSinceTheLastRanking) {
  const struct {
    int32_t rank;
    int32_t last;
    const char* picture;
  } cases[] = {{3, -1, kRulesUp},  {1, 0, kRulesUp},    {-1, -1, kRulesKeep}, {0, 0, kRulesKeep},
               {2, 2, kRulesKeep}, {4, 2, kRulesDown},  {2, 4, kRulesUp},     {-1, 5, kRulesUp},
               {INT32_MAX, 1, kRulesDown}, {INT32_MIN, INT32_MAX, kRulesUp}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rank) + " after " + std::to_string(c.last));
    // A former place of 0 or below counts as none, so 3 after -1 is a rise although 3 is the
    // larger number. INT32_MIN after INT32_MAX needs a comparison, as their difference does not
    // fit in 32 bits.
    EXPECT_STREQ(HeroRankTrendPicture(c.rank, c.last), c.picture);
  }
}

TEST(HeroRankRulesTest, ChallengeOfferedByMyPlaceNeverToMyself) {
  constexpr int64_t kMe = (int64_t(1) << 32) + 7;
  // Same low 32 bits as mine: only a whole comparison tells us apart.
  constexpr int64_t kTwin = (int64_t(1) << 33) + 7;
  // The rows bracket two limits. From 7 a hero at 2 is in reach and one at 1 is not, five places
  // up being the most; from 10 a challenge is offered, while from 11 even the hero at 10 is
  // refused. A hero behind me or at my own place is allowed, an unranked one is not.
  const struct {
    int32_t mine;
    int64_t hero;
    int32_t heroRank;
    bool offered;
  } cases[] = {{7, kTwin, 2, true},   {7, kTwin, 1, false},  {6, kTwin, 1, true},   {10, kTwin, 5, true},
               {10, kTwin, 4, false}, {11, kTwin, 5, false}, {11, kTwin, 10, false}, {0, kTwin, 3, false},
               {-1, kTwin, 3, false}, {1, kTwin, 5, true},   {5, kTwin, 1, true},   {3, kTwin, 3, true},
               {3, kMe, 3, false},    {7, kMe, 2, false},    {7, kTwin, -1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("me at " + std::to_string(c.mine) + ", hero at " + std::to_string(c.heroRank));
    EXPECT_EQ(CanChallengeHero(kMe, c.mine, c.hero, c.heroRank), c.offered);
  }
}

TEST(HeroRankRulesTest, PriceOnlyOnceTheFreeChallengesAreUsed) {
  // A count below zero charges the full price just as 0 does; one free challenge left makes it 0.
  const struct {
    int32_t remaining;
    int32_t price;
  } cases[] = {{0, 10}, {-2, 10}, {1, 0}, {5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remaining);
    EXPECT_EQ(HeroChallengePrice(c.remaining, 10), c.price);
  }
}

TEST(HeroRankRulesTest, CellTextsAreCleanedBoundedAndFormattedChecked) {
  SArenaPlayerInfo hero;
  hero.hero_rank = 4;
  hero.last_hero_rank = 2;
  hero.challenge_win = 12;
  hero.challenge_lost = 3;
  hero.rank_level = -4;
  hero.nick_name = "%s%n\xff";
  // 254 bytes and a three-byte character make 257, and a cut inside the character would leave
  // broken UTF-8.
  hero.clan_name = std::string(254, 'c') + "\xe4\xb8\xad";
  hero.portrait_url = "https://portraits.example/h.png";
  // The losses are a number, so "%s" would make printf read 3 as a pointer.
  SHeroRankCellTexts texts = MakeHeroRankCellTexts(hero, "%d won", "%s lost");
  EXPECT_EQ(texts.place, "4");
  EXPECT_EQ(texts.wins, "12 won");
  EXPECT_EQ(texts.losses, "%s lost") << "a mismatching format shows as written";
  EXPECT_STREQ(texts.trendPicture, kRulesDown);
  EXPECT_EQ(texts.nickname, "%s%n\xef\xbf\xbd") << "a label text, never a format";
  EXPECT_EQ(texts.clanName, std::string(254, 'c')) << "cut before the character that does not fit";
  EXPECT_EQ(texts.portraitUrl, hero.portrait_url);
  // A level of -4 is raised to 1.
  EXPECT_EQ(texts.rankLevel, 1);

  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "http:///x", "ftp://a/b"}) {
    SCOPED_TRACE(refused);
    hero.portrait_url = refused;
    EXPECT_EQ(MakeHeroRankCellTexts(hero).portraitUrl, "");
  }
  hero.challenge_win = -3;
  EXPECT_EQ(MakeHeroRankCellTexts(hero).wins, "-3") << "no format, the bare number";
}

}  // namespace
