// The running game rates guns with the weapon code's own spread and recoil
// models: the game system installs them, and the content's guns get real
// accuracy and recoil figures from them.
#include <gtest/gtest.h>

#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/weapons/EquipAttributes.h"
#include "GameSystem/src/weapons/SGunAttribute.h"
#include "tests/support/CContentScreen2D.h"

namespace {

// A gun whose content has both a spread curve and recoil kicks.
constexpr int32_t kAssaultMerchandise = 100200;

TEST(GunRatingTest, TheGameSystemInstallsTheGunModelsAndTheContentsGunsAreRated) {
  auto screen = std::make_unique<CContentScreen2D>();
  ASSERT_NO_FATAL_FAILURE(screen->Open(16, 16));
  ASSERT_NE(g_GameNeighbours.gunMeasures, nullptr);

  SGunAttribute rifle;
  BuildGunAttribute(&rifle, kAssaultMerchandise, 1, -1, -1, -1, -1, -1, -1, -1, -1);
  // Neither figure at an end of its range: both models ran on real values.
  EXPECT_GT(rifle.m_nAccuracy, 0);
  EXPECT_LT(rifle.m_nAccuracy, 100);
  EXPECT_GT(rifle.m_nRecoil, 12);
  EXPECT_LT(rifle.m_nRecoil, 100);
  SGunAttribute again;
  BuildGunAttribute(&again, kAssaultMerchandise, 1, -1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(again.m_nAccuracy, rifle.m_nAccuracy);
  EXPECT_EQ(again.m_nRecoil, rifle.m_nRecoil);
}

}  // namespace
