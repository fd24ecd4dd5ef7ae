// The shops' small helpers: the label pulse in a colour, the live layer
// counts by screen name, the bounded text and the effect lines built on it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/actions/LiveLayerCount.h"
#include "screens/framework/util/items/ItemEffectsText.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/CBoundedText.h"
#include "screens/framework/util/labels/LabelPulse.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace {

class ShopWidgetsTest : public screens_test::ScreensTest {};

TEST_F(ShopWidgetsTest, ALabelPulsesOnceInItsColourAndStopsStillAndShown) {
  cocos2d::CCLabelTTF* label = CreateUILabel("x", 0, 12);
  m_scene->addChild(label);
  const struct {
    // Red sits in the lowest byte of the number: 0xFF8040 gives red 0x40 = 64, green 0x80 = 128
    // and blue 0xFF = 255.
    uint32_t color;
    cocos2d::ccColor3B shown;
  } cases[] = {{0x00FF00, {0, 255, 0}}, {0x0000FF, {255, 0, 0}}, {0xFF8040, {64, 128, 255}}};
  for (const auto& c : cases) {
    PulseLabelWithColor(label, c.color);
    // Pulsing again must replace the running action, or two would fight over the scale; the count
    // stays 1.
    PulseLabelWithColor(label, c.color);
    EXPECT_EQ(label->numberOfRunningActions(), 1u) << std::hex << c.color;
    EXPECT_TRUE(cocos2d::ccc3BEqual(label->getColor(), c.shown)) << std::hex << c.color;
  }
  // The first step of a cocos2d interval action only starts its clock, so a frame of no length
  // comes before the timed one.
  Frame(0.0);
  Frame(0.3);
  EXPECT_NEAR(label->getScale(), 1.02f, 1e-3) << "the pulse runs";
  // Hidden and caught at scale 1.02, the label leaves the stop something to restore: visibility,
  // scale and colour.
  label->setVisible(false);
  StopLabelPulse(label, 0xFFFFFF);
  EXPECT_EQ(label->numberOfRunningActions(), 0u);
  EXPECT_TRUE(cocos2d::ccc3BEqual(label->getColor(), cocos2d::ccc3(255, 255, 255)));
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->getScale(), 1.0f);
  PulseLabelWithColor(nullptr, 0);
  StopLabelPulse(nullptr, 0);
}

TEST(LiveLayerCount, CountsByNameAndNeverGoesBelowNothing) {
  const char* a = "ShopWidgetsTest_A";
  const char* b = "ShopWidgetsTest_B";
  AddLiveLayer(a);
  AddLiveLayer(a);
  AddLiveLayer(b);
  EXPECT_EQ(GetLiveLayerCount(a), 2);
  EXPECT_EQ(GetLiveLayerCount(b), 1);
  RemoveLiveLayer(a);
  RemoveLiveLayer(b);
  // One removal more than was added: the count of b has to stay at 0.
  RemoveLiveLayer(b);
  EXPECT_EQ(GetLiveLayerCount(a), 1);
  EXPECT_EQ(GetLiveLayerCount(b), 0);
  // Takes the last a away (2 - 1 - 1 = 0), so the test leaves no count behind.
  RemoveLiveLayer(a);
  EXPECT_EQ(GetLiveLayerCount("ShopWidgetsTest_never"), 0);
  EXPECT_EQ(GetLiveLayerCount(nullptr), 0);
  AddLiveLayer(nullptr);
  RemoveLiveLayer(nullptr);
}

TEST(BoundedText, PiecesPastTheLimitAreLeftOutWhole) {
  const std::string line(500, 'x');
  const struct {
    size_t limit;
    // The list ends at the null pointer, which stops the append loop below.
    const char* pieces[4];
    // With limit 10, "\r\n1234567" takes 9 bytes, "\r\n123" would make 14 and is dropped, and "a"
    // still fits as the tenth. An earlier piece of exactly 10 bytes leaves room for nothing.
    std::string text;
  } cases[] = {
      {1023, {"\r\n", "\r\nab", nullptr}, "\r\n\r\nab"},
      {10, {"\r\n12345678", "\r\n", "a", nullptr}, "\r\n12345678"},
      {10, {"\r\n1234567", "\r\n123", "a", nullptr}, "\r\n1234567a"},
      {0, {"a", nullptr}, ""},
  };
  for (const auto& c : cases) {
    CBoundedText text(c.limit);
    for (const char* const* piece = c.pieces; *piece != nullptr; ++piece) text.Append(*piece);
    EXPECT_EQ(text.Get(), c.text) << c.limit;
  }
  CBoundedText effects(1023);
  // Each line is 502 bytes, so two make 1004 and a third is refused. The 19 bytes of the last
  // piece then fill the limit exactly: 1004 + 19 = 1023.
  EXPECT_TRUE(effects.Append("\r\n" + line));
  EXPECT_TRUE(effects.Append("\r\n" + line));
  EXPECT_FALSE(effects.Append("\r\n" + line));
  EXPECT_TRUE(effects.Append("\r\n" + std::string(17, 'y')));
  EXPECT_EQ(effects.Get().size(), 1023u);
}

TEST_F(ShopWidgetsTest, EffectLinesAreCheckedFormatsLeftOutWholePastTheLimit) {
  // 300 two-byte characters and the value: a line of 604 bytes with its break.
  std::string wide;
  for (int i = 0; i < 300; ++i) wide += "\xC3\xA9";
  m_kit->texts["GAME_ITEM_EFFECT_1"] = wide + "%d";
  m_kit->texts["GAME_ITEM_EFFECT_2"] = "Damage +%d%%";
  // Not a format for one number, so the line is expected to show these characters as written.
  m_kit->texts["GAME_ITEM_EFFECT_3"] = "%s%n";
  const struct {
    std::vector<std::pair<int32_t, int32_t>> skills;
    // A skill listed here adds its line break but no text, which is why the second case has an
    // empty line between its two damage lines.
    std::vector<int32_t> silent;
    std::string text;
  } cases[] = {
      {{{2, 5}, {3, 7}}, {}, "\r\nDamage +5%\r\n%s%n"},
      {{{2, 5}, {6, 1}, {2, 9}}, {6}, "\r\nDamage +5%\r\n\r\nDamage +9%"},
      // The second wide line would pass the limit: left out whole, the short
      // one after it still fits.
      {{{1, 10}, {1, 20}, {2, 1}}, {}, "\r\n" + wide + "10\r\nDamage +1%"},
      {{}, {}, ""},
  };
  for (const auto& c : cases) {
    const std::string text = BuildItemEffectsText(c.skills, c.silent);
    EXPECT_EQ(text, c.text);
    EXPECT_LE(text.size(), kItemEffectsLimit);
  }
}

}  // namespace
