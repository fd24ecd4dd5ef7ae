// The gun's row groups the firing code runs on: the bullets' flight, the
// posture spread table, the recoil table and the sight type, from a row's
// raw groups and from the demo rifle's row.
#include <gtest/gtest.h>

#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"
#include "GameSystem/src/weapons/SGunWeaponDesc.h"
#include "support/Quietly.h"

namespace {

// Every value of the groups distinct: group * 100 + index.
SGunDesc NumberedRow() {
  SGunDesc row;
  for (int i = 0; i < 9; ++i) row.m_afCol97[i] = 97.0f + i;
  for (int b = 0; b < 4; ++b) {
    for (int i = 0; i < 4; ++i) row.m_aBlocks[b].m_afFirst[i] = b * 100.0f + i;
    for (int i = 0; i < 5; ++i) row.m_aBlocks[b].m_afSecond[i] = b * 100.0f + 4 + i;
  }
  row.m_nCol146 = 3;
  for (int i = 0; i < 4; ++i) row.m_afCol147[i] = 147.0f + i;
  for (int g = 0; g < 5; ++g) {
    for (int i = 0; i < 5; ++i) row.m_aafCol151[g][i] = g * 100.0f + i;
  }
  row.m_afCol176[0] = 0.5f;
  row.m_afCol176[1] = 0.25f;
  for (int g = 0; g < 6; ++g) {
    for (int i = 0; i < 4; ++i) row.m_aafCol178[g][i] = g * 100.0f + i;
    row.m_afCol178Companion[g] = row.m_aafCol178[g][3];
  }
  row.m_aafCol178[5][0] = 6.0f;
  row.m_nCol250 = 2;
  return row;
}

TEST(GunWeaponDesc, TheRowGroupsBecomeFlightSpreadRecoilAndSight) {
  SGunWeaponDesc desc;
  desc.FromRow(NumberedRow());
  EXPECT_EQ(desc.m_fMuzzleSpeed, 99.0f);
  EXPECT_EQ(desc.m_fBulletAcceleration, 100.0f);
  EXPECT_EQ(desc.m_nSightType, 2);

  // Posture spread: [move][stance][aim] from the four blocks in order.
  const SPostureSpreadTable& spread = desc.m_PostureSpread;
  EXPECT_EQ(spread.m_aPairs[0][0][0].m_fScale, 0.0f);
  EXPECT_EQ(spread.m_aPairs[0][1][1].m_fScale, 4.0f) << "crouching, sights";
  EXPECT_EQ(spread.m_aPairs[0][2][2].m_fScale, 8.0f);
  EXPECT_EQ(spread.m_aPairs[0][2][2].m_fOffset, 108.0f);
  EXPECT_EQ(spread.m_aPairs[1][0][2].m_fScale, 202.0f) << "moving, standing, scope";
  EXPECT_EQ(spread.m_aPairs[1][1][0].m_fOffset, 303.0f);
  EXPECT_EQ(spread.m_bIgnoreStance, 1);
  EXPECT_EQ(spread.m_Default.m_fScale, 147.0f);
  EXPECT_EQ(spread.m_Default.m_fOffset, 148.0f);
  EXPECT_EQ(spread.m_fCap, 149.0f);

  // Recoil: pitch by stance for every aim, then moving; yaw likewise.
  const SRecoilTable& recoil = desc.m_Recoil;
  for (int aim = 0; aim < 3; ++aim) {
    EXPECT_EQ(recoil.m_aStillPitch[aim][0].m_fA, 0.0f) << aim;
    EXPECT_EQ(recoil.m_aStillPitch[aim][3].m_fB, 301.0f) << aim;
    EXPECT_EQ(recoil.m_aMovingPitch[aim].m_fLimit, 404.0f) << aim;
  }
  EXPECT_EQ(recoil.m_aStillPitch[1][2].m_fD, 203.0f);
  EXPECT_EQ(recoil.m_aStillYaw[2].m_fC, 202.0f);
  EXPECT_EQ(recoil.m_aStillYaw[3].m_fLimit, 303.0f);
  EXPECT_EQ(recoil.m_MovingYaw.m_fB, 401.0f);
  EXPECT_EQ(recoil.m_MovingYaw.m_nFlip, 6);
  EXPECT_EQ(recoil.m_aStillYaw[0].m_nFlip, 6);
  EXPECT_EQ(recoil.m_fAimPitchFactor, 0.5f);
  EXPECT_EQ(recoil.m_fAimYawFactor, 0.25f);
  EXPECT_EQ(recoil.m_afCarried[0], 501.0f);
  EXPECT_EQ(recoil.m_afCarried[1], 502.0f);
  EXPECT_EQ(recoil.m_bSameInEveryPosture, 1);
}

// The demo tables: the defaults row keeps the weapon's own defaults (no
// recoil, unscaled spread, 800 a second) for guns that leave the cells
// empty; the demo rifle carries its own.
TEST(GunWeaponDesc, TheDemoTablesFillTheFiringValues) {
  CTableMng tables;
  Quietly([&] { ASSERT_EQ(tables.LoadAll(ZORVO_CONTENT_DIR "/"), 1); });
  SGunDesc pistolRow;
  ASSERT_EQ(GetGunDescById(&tables, 10001, &pistolRow, nullptr), 0);
  SGunWeaponDesc pistol;
  pistol.FromRow(pistolRow);
  const SGunWeaponDesc plain;
  EXPECT_EQ(pistol.m_fMuzzleSpeed, plain.m_fMuzzleSpeed);
  EXPECT_EQ(pistol.m_fBulletAcceleration, plain.m_fBulletAcceleration);
  EXPECT_EQ(pistol.m_nSightType, 0);
  EXPECT_EQ(pistol.m_PostureSpread.m_aPairs[1][2][1].m_fScale, 1.0f);
  EXPECT_EQ(pistol.m_PostureSpread.m_aPairs[1][2][1].m_fOffset, 0.0f);
  EXPECT_EQ(pistol.m_Recoil.m_aStillPitch[0][0].m_fB, 0.0f);
  EXPECT_EQ(pistol.m_Recoil.m_aStillPitch[0][0].m_fLimit, -1.0f);
  EXPECT_EQ(pistol.m_Recoil.m_MovingYaw.m_nFlip, plain.m_Recoil.m_MovingYaw.m_nFlip);
  EXPECT_EQ(pistol.m_Recoil.m_fAimPitchFactor, plain.m_Recoil.m_fAimPitchFactor);

  SGunDesc rifleRow;
  ASSERT_EQ(GetGunDescById(&tables, 10007, &rifleRow, nullptr), 0);
  SGunWeaponDesc rifle;
  rifle.FromRow(rifleRow);
  EXPECT_EQ(rifle.m_ModelName, "rg5");
  EXPECT_EQ(rifle.m_nSightType, 2);
  EXPECT_TRUE(rifle.GetFlag(SGunWeaponDesc::kFlagLaser));
  EXPECT_EQ(rifle.m_fMuzzleSpeed, 800.0f);
  EXPECT_FLOAT_EQ(rifle.m_Recoil.m_aStillPitch[1][0].m_fB, 0.5f);
  EXPECT_FLOAT_EQ(rifle.m_Recoil.m_aStillPitch[0][0].m_fLimit, 4.0f);
  EXPECT_FLOAT_EQ(rifle.m_Recoil.m_MovingYaw.m_fB, 0.25f);
  EXPECT_FLOAT_EQ(rifle.m_PostureSpread.m_aPairs[0][0][1].m_fScale, 0.6f);
  EXPECT_FLOAT_EQ(rifle.m_PostureSpread.m_Default.m_fOffset, 300.0f);
}

}  // namespace
