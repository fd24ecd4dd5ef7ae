/*
 * Pins down which sound key a combo count gives and how a sound name is hashed, with null and very
 * long names included.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameSystem/src/system/GameKeywords.h"

namespace {

TEST(GameKeywordsTest, ComboCountsPickTheirRewardSound) {
  struct SCase {
    int count;
    uint32_t sound;
  };
  // Count 7 shares the sound of 6, while 1, 0 and -3 give the error sound.
  const SCase cases[] = {{0, kKeyword_ui_error_ogg},           {1, kKeyword_ui_error_ogg},
                         {2, kKeyword_ui_rewards_combo_2_ogg}, {5, kKeyword_ui_rewards_combo_5_ogg},
                         {6, kKeyword_ui_rewards_combo_6_ogg}, {7, kKeyword_ui_rewards_combo_6_ogg},
                         {-3, kKeyword_ui_error_ogg}};
  for (const SCase& c : cases) EXPECT_EQ(GetComboRewardSound(c.count), c.sound) << c.count;
}

TEST(GameKeywordsTest, SoundNamesHashWithTheirExtensionWhateverTheirLength) {
  EXPECT_EQ(GetSoundNameHash("ui_click"), kKeyword_ui_click_ogg);
  EXPECT_EQ(GetSoundNameHash(nullptr), kKeyword_ui_error_ogg);
  // Long enough to expose a fixed buffer that would cut the name before its extension.
  const std::string longName(2000, 'x');
  EXPECT_EQ(GetSoundNameHash(longName.c_str()), Engine::HashName((longName + ".ogg").c_str()));
  EXPECT_EQ(kKeyword_root, kKeyword_root2);
  EXPECT_EQ(kKeyword_Empty, 0u);
}

}  // namespace
