// The display boxes of item and reward pictures, and the remaining time
// of a timed item in whole days, hours and minutes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "screens/framework/util/items/ItemImageSize.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/labels/TimeSplit.h"
#include "tests/screens/support/CTestUIKit.h"

namespace {

// The armour box is chosen by finding "armor" anywhere in the name, in lower case only:
// "icon_Armor_vest.png" gets the default 360 x 160, as do an empty name and null. Reward kinds 0
// and 4 are 256 wide, 1 and 3 are 88, and every other value listed falls back to 50.
TEST(PictureSizeTest, ItemAndRewardBoxes) {
  const struct {
    const char* picture;
    float wide, high;
  } items[] = {{"icon_armor_vest.png", 240, 180}, {"armor", 240, 180}, {"icon_Armor_vest.png", 360, 160},
               {"icon_rifle.png", 360, 160},      {"", 360, 160},      {nullptr, 360, 160}};
  for (const auto& c : items) {
    const cocos2d::CCSize box = GetItemImageSize(c.picture);
    EXPECT_EQ(box.width, c.wide) << (c.picture ? c.picture : "null");
    EXPECT_EQ(box.height, c.high) << (c.picture ? c.picture : "null");
  }
  const struct {
    uint32_t kind;
    float side;
  } rewards[] = {{0, 256}, {4, 256}, {1, 88}, {3, 88}, {2, 50}, {255, 50}, {5, 50}, {UINT32_MAX, 50}};
  for (const auto& c : rewards) {
    const cocos2d::CCSize box = GetRewardIconSize(c.kind);
    EXPECT_EQ(box.width, c.side) << c.kind;
    EXPECT_EQ(box.height, c.side) << c.kind;
  }
}

// Seconds are dropped, not rounded, and a negative time reads as zero: 90061 s is 86400 + 3600 +
// 60 + 1, so 1d 1h 1m. The last case has 32 zero low bits, so cutting it to 32 bits would read as
// nothing left.
TEST(RemainTimeTest, WholeDaysHoursMinutesOfWhatIsLeft) {
  CTestUIKit kit("");
  kit.texts["GAME_UI_ITEM_LAB_MY_TIME_DHM"] = "%dd %dh %dm";
  SetUIKit(&kit);
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {{0, "0d 0h 0m"},           {59, "0d 0h 0m"},     {60, "0d 0h 1m"},
               {90061, "1d 1h 1m"},        {86399, "0d 23h 59m"}, {-3600, "0d 0h 0m"},
               {int64_t(3) << 32, "149130d 19h 24m"}};
  for (const auto& c : cases) EXPECT_EQ(FormatRemainingTimeDHM(c.seconds), c.text) << c.seconds;
  // A broken translation is left unformatted by the checked formatter.
  kit.texts["GAME_UI_ITEM_LAB_MY_TIME_DHM"] = "%s left";
  EXPECT_EQ(FormatRemainingTimeDHM(60), "%s left");
  // The kit lives on this test's stack, so the global pointer to it must be cleared before it
  // goes.
  SetUIKit(nullptr);
}

}  // namespace
