// The settings' "arena": what the server reads, and what it refuses to
// start with.
#include <gtest/gtest.h>

#include "net/wire/CWireReader.h"
#include "server/rules/CArenaSettings.h"

namespace {

// Given to Parse as the first uid of real accounts. Bots must stay below it: uid 7 is accepted,
// this very number is refused.
constexpr int64_t kArenaFirstUid = 4294967297LL;

// Wraps the fragment as the "arena" member of a settings root and returns Parse's verdict. The
// JSON tree is freed on return, so what a test reads from the settings afterwards must not point
// into it.
bool ParseArena(const std::string& arena, CArenaSettings& settings, std::string& error) {
  CWireReader::JsonPtr root = CWireReader::Parse("{\"arena\":" + arena + "}");
  EXPECT_TRUE(root) << arena;
  return settings.Parse(root.get(), kArenaFirstUid, error);
}

TEST(ArenaSettingsTest, PricesRepeatTheirLastAndGiftsFollowRankBands) {
  CArenaSettings settings;
  std::string error;
  ASSERT_TRUE(ParseArena(R"({"free_fights":3,"fight_prices":[10,20],"rank_gifts":[{"max_rank":1,"coins":9,)"
                         R"("pops":1},{"max_rank":10,"coins":5,"pops":0}],"bots":[{"uid":7,"nick_name":"B",)"
                         R"("level":2,"hero_rank":1}]})",
                         settings, error))
      << error;
  EXPECT_EQ(settings.freeFights, 3);
  const struct {
    int64_t bought;
    // The count already bought picks the price: 0 gives 10, 1 gives 20, and 5 is past the end and
    // stays at 20. A negative count is taken as the first.
    int32_t price;
  } prices[] = {{-1, 10}, {0, 10}, {1, 20}, {5, 20}};
  for (const auto& row : prices) EXPECT_EQ(CArenaSettings::PriceAfter(settings.fightPrices, row.bought), row.price);
  // No unfreeze prices were given, and an empty list costs 0.
  EXPECT_EQ(CArenaSettings::PriceAfter(settings.unfreezePrices, 0), 0);
  const struct {
    int64_t rank;
    int32_t coins;  // -1 none
  } gifts[] = {{-1, -1}, {0, -1}, {1, 9}, {2, 5}, {10, 5}, {11, -1}};
  for (const auto& row : gifts) {
    const CArenaSettings::SRankGift* gift = settings.GiftFor(row.rank);
    // -1 can stand for no gift because settings with negative coins don't parse.
    EXPECT_EQ(gift != nullptr ? gift->coins : -1, row.coins) << row.rank;
  }
  ASSERT_NE(settings.FindBot(7), nullptr);
  EXPECT_EQ(settings.FindBot(7)->nickname, "B");
}

TEST(ArenaSettingsTest, BadValuesStopTheStart) {
  // The bots and bands here are valid but for one fault each, so a row tests a single rule. Among
  // them are a band limit that doesn't rise, a uid used twice, portraits outside /down/portrait/,
  // and a number written as text.
  const char* const bad[] = {
      R"([])",
      R"({"free_fights":-1})",
      R"({"period_seconds":10})",
      R"({"fight_prices":[10,0]})",
      R"({"unfreeze_prices":"5"})",
      R"({"rank_gifts":[{"max_rank":5,"coins":1,"pops":1},{"max_rank":5,"coins":1,"pops":1}]})",
      R"({"rank_gifts":[{"max_rank":1,"coins":-1,"pops":1}]})",
      R"({"bots":[{"uid":4294967297,"nick_name":"B","hero_rank":1}]})",
      R"({"bots":[{"uid":7,"nick_name":"","hero_rank":1}]})",
      R"({"bots":[{"uid":7,"nick_name":"B","hero_rank":0}]})",
      R"({"bots":[{"uid":7,"nick_name":"B","hero_rank":1},{"uid":7,"nick_name":"C","hero_rank":2}]})",
      R"({"bots":[{"uid":7,"nick_name":"B","hero_rank":1,"portrait_url":"file:///etc/passwd"}]})",
      R"({"bots":[{"uid":7,"nick_name":"B","hero_rank":1,"portrait_url":"/down/portrait/../server.json"}]})",
      R"({"bots":[{"uid":7,"nick_name":"B","hero_rank":1,"portrait_url":"/down/moregame/moregame0.jpg"}]})",
      R"({"bots":[{"uid":7,"nick_name":"B","hero_rank":1,"spf_txt_rid":0}]})",
      R"({"bots":[{"uid":7,"nick_name":"B","hero_rank":1,"gun_rid":"100201"}]})",
  };
  for (const char* arena : bad) {
    CArenaSettings settings;
    std::string error;
    EXPECT_FALSE(ParseArena(arena, settings, error)) << arena;
    // The message must name the section, so that whoever starts the server knows where to look.
    EXPECT_NE(error.find("arena"), std::string::npos) << arena;
  }
}

TEST(ArenaSettingsTest, ABotsPortraitOnThisServerTakesItsAddressOnceKnown) {
  CArenaSettings settings;
  std::string error;
  ASSERT_TRUE(ParseArena(R"({"bots":[{"uid":7,"nick_name":"B","hero_rank":1,"portrait_url":"/down/portrait/)"
                         R"(portrait1.png","spf_txt_rid":100540,"spf_sound_rid":100541,"gun_rid":100201},)"
                         R"({"uid":8,"nick_name":"C","hero_rank":2,"portrait_url":"https://example.org/c.png"}]})",
                         settings, error))
      << error;
  // Puts the address in front of the path that begins with "/"; the full https address is left
  // alone.
  settings.ResolveOwnPortraits("http://127.0.0.1:4000");
  EXPECT_EQ(settings.FindBot(7)->portraitUrl, "http://127.0.0.1:4000/down/portrait/portrait1.png");
  EXPECT_EQ(settings.FindBot(8)->portraitUrl, "https://example.org/c.png");
  EXPECT_EQ(settings.FindBot(7)->killText, 100540);
  EXPECT_EQ(settings.FindBot(7)->killSound, 100541);
  EXPECT_EQ(settings.FindBot(7)->gun, 100201);
  // A bot without a gun_rid parses and keeps 0.
  EXPECT_EQ(settings.FindBot(8)->gun, 0);
}

}  // namespace
