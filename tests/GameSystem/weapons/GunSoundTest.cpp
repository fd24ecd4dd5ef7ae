// The sounds a gun plays itself: the closing sound of automatic fire, the
// click of an empty gun, played through the process's game system.
#include <gtest/gtest.h>

#include "GameSystem/src/player/SGunInit.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/weapons/BaseEquip.h"
#include "GameSystem/src/weapons/CGun.h"
#include "GameSystem/system/GameSystemFixture.h"
#include "GameSystem/weapons/RecordingWeaponHolder.h"

namespace {

class GunSoundTest : public GameSystemTest {
 protected:
  // The game system and the tone files come first, then the demo tables, which are registered only
  // once they are loaded.
  void SetUp() override {
    GameSystemTest::SetUp();
    g_GameNeighbours.battle = &m_battle;
    UseProcessGameSystem();
    // The demo rifle's closing and general sounds.
    WriteTones(m_sounds, {"w_ar7_fire_end.ogg", "w_ar7_draw.ogg"});
    ASSERT_EQ(m_tables.LoadAll(ZORVO_CONTENT_DIR "/"), 1);
    SetRecordTables(&m_tables);
  }
  // The gun is destroyed first, while the tables and the game system it uses are still there.
  void TearDown() override {
    DestroyEquip(&m_pEquip);
    SetRecordTables(nullptr);
    LeaveProcessGameSystem();
    GameSystemTest::TearDown();
  }
  // Hands back a rifle that has finished drawing, so that StartFire is answered by the trigger
  // logic and not held up by the draw.
  CGun* Rifle(int32_t clip, int32_t reserve) {
    SGunInit init;
    init.m_dwEquipID = 10002;
    init.m_nClipAmmo = clip;
    init.m_nReserveAmmo = reserve;
    init.m_Parts.m_anValues[1] = 650;
    CGun* gun = BuildGun(&m_pEquip, init, &m_holder, &m_launcher);
    RunUntilIdle(gun, 0.05f, 20);
    return gun;
  }

  TempFolder m_sounds{"sounds"};
  CTableMng m_tables;
  CRecordingWeaponHolder m_holder;
  CRecordingLauncher m_launcher;
  CBaseEquip* m_pEquip = nullptr;
};

TEST_F(GunSoundTest, AutomaticFireEndsWithItsClosingSound) {
  CGun* gun = Rifle(30, 120);
  ASSERT_EQ(gun->StartFire(0), 0);
  gun->Update(0.01f);
  ASSERT_EQ(m_launcher.m_Points.size(), 1u);
  // No voice is playing after the first shot, so the one counted after StopFire is the closing
  // sound.
  EXPECT_EQ(PlayingVoices(), 0);
  EXPECT_EQ(gun->StopFire(0), 1);
  EXPECT_EQ(PlayingVoices(), 1);
}

TEST_F(GunSoundTest, AnEmptyGunClicks) {
  // Clip and reserve are both empty. StartFire then reports failure, but it still moves the gun to
  // the empty state and plays one sound.
  CGun* gun = Rifle(0, 0);
  EXPECT_EQ(gun->StartFire(0), static_cast<int32_t>(0x80004005u));
  EXPECT_EQ(gun->GetState(), CBaseWeapon::kStateEmpty);
  EXPECT_EQ(PlayingVoices(), 1);
}

}  // namespace
